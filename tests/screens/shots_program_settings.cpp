// The program settings dialog: each of its six pages, with the fields of
// the help compilers and viewers coloured by whether their programs exist.
#include <QTabWidget>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "Graphical/program_settings_dialog.h"
#include "gui/command_message.h"
#include "tests/screens/screens.h"

QUILLO_SHOT(300, "program settings") {
  TForm7& settings = session.Program().ProgramSettingsWindow();
  PostCommandMessage(&session.Program().MainWindow(), kCmdViewProgramSettings);
  session.WaitFor([&] { return settings.isVisible(); });
  const char* const pages[] = {"prog", "help", "compilers", "viewers", "dictionaries", "editor"};
  for (int page = 0; page < 6; ++page) {
    settings.ShowPage(page);
    session.Save(&settings, QStringLiteral("program_settings_") + QString::fromLatin1(pages[page]));
  }
  settings.close();
}
