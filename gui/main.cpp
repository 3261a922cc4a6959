// The program: the units' initialisation, the windows and the message loop.
#include <QApplication>

#include "Graphical/program.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);

  // The toolkit has taken its own options out of the arguments; the rest are
  // the command line of the start-up job.
  ProgramOptions options;
  if (argc > 0) options.ProgramFileName = argv[0];
  for (int i = 1; i < argc; ++i) options.Arguments.emplace_back(argv[i]);

  QuilloProgram program(options);
  program.Show();
  return app.exec();
}
