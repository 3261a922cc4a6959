// The main window: after the start-up, and after a compile of the example.
#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "gui/jobs.h"
#include "tests/screens/screens.h"

QUILLO_SHOT(100, "main window") {
  TForm1& main = session.Program().MainWindow();
  main.resize(900, 600);
  session.Save(&main, "main_window");
  session.RunJob(kJobCompile);
  session.Save(&main, "main_window_compiled");
}
