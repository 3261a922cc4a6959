// The documentation wizard, as the documentation job shows it before it
// builds the program's own documentation.
#include <QCheckBox>

#include "Graphical/documentation_wizard.h"
#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "tests/screens/screens.h"

QUILLO_SHOT(900, "documentation wizard") {
  TForm13 wizard(&session.Program().MainWindow());
  wizard.CHECKBOX4ONSETUPSHOW(session.Language());
  // One subject deselected, as an author who writes no program help would.
  wizard.CHECKBOX5->setChecked(false);
  session.Save(&wizard, "documentation_wizard");
}
