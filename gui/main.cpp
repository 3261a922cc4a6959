// The program: the units' initialisation, the main window and the message
// loop.
#include <QApplication>

#include <string>
#include <vector>

#include "Graphical/main_window.h"
#include "core/core_state.h"
#include "external/program_data.h"
#include "gui/jobs.h"

int main(int argc, char** argv) {
  // The compiler's state for the whole program run.
  Core core;
  InitCoreUnit(core);
  InitUnit7(core);
  core.GuiPresent = 1;
  InitExternalDefaults(core);

  QApplication app(argc, argv);

  // The toolkit has taken its own options out of the arguments; the rest are
  // the command line of the start-up job.
  if (argc > 0) core.ProgramFileName = argv[0];
  JobHooks hooks;
  for (int i = 1; i < argc; ++i) hooks.Arguments.emplace_back(argv[i]);

  TForm1 form(core, hooks);
  form.InitHelp();
  form.show();
  return app.exec();
}
