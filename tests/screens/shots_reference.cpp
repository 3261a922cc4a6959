// The dot-command reference: opened with its key, a group open and an entry
// with a long help text chosen; then narrow, with the help label grown.
#include <QTreeWidget>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "Graphical/reference_window.h"
#include "core/core_state.h"
#include "gui/command_message.h"
#include "tests/screens/screens.h"

namespace {

QTreeWidgetItem* Entry(QTreeWidget* tree, int topLevel, int child) {
  QTreeWidgetItem* group = tree->topLevelItem(topLevel);
  group->setExpanded(true);
  return child < 0 ? group : group->child(child);
}

}  // namespace

QUILLO_SHOT(400, "dot-command reference") {
  QuilloProgram& program = session.Program();
  // The entries take the message language of the first showing.
  program.State().IniSettings.Language = session.Language();
  TForm8& reference = program.ReferenceWindow();
  PostCommandMessage(&program.MainWindow(), kCmdShowDotCommandTree);
  session.WaitFor([&] { return reference.isVisible(); });
  reference.resize(360, 560);
  QTreeWidget* outline = reference.OUTLINE1;
  Entry(outline, 1, -1);                                  // chapter
  outline->setCurrentItem(Entry(outline, 9, -1));         // if-conditions: the longest text
  Entry(outline, 6, 2)->setExpanded(true);                // table, parameter
  session.Save(&reference, "reference_window");
  outline->setCurrentItem(Entry(outline, 6, 2)->child(0));  // table, parameter, orientation in cells
  reference.resize(220, 560);
  session.Save(&reference, "reference_window_narrow");
  reference.close();
}
