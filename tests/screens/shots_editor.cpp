// The editor window: the example's source opened from the main window's
// source list, with a marked block; the find dialog.
#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "core/core_state.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "editor/search_dialog_window.h"
#include "gui/message_dialogs.h"
#include "tests/screens/screens.h"

QUILLO_SHOT(330, "editor window") {
  TForm1& main = session.Program().MainWindow();
  if (main.SourceMenuList().empty()) return;
  // The editor speaks the project's language: the German run shows a
  // German project.
  Core& core = session.Program().State();
  const std::int32_t language = core.IniSettings.Language;
  core.IniSettings.Language = session.Language();
  main.FORM1ONCOMMAND(main.SourceMenuList().front().CommandId);
  EditorWindows& editors = session.Program().Editors();
  if (!session.WaitFor([&] { return editors.CurrentEditor != nullptr; })) return;
  tQuEd* editor = editors.CurrentEditor;
  editor->resize(900, 640);
  session.Settle(600);  // the new width reflows at a later tick
  editor::TBothEditor& text = editor->Text();
  text.GotoLogicalLine(30);
  text.SetCursor({text.Cursor().line + 1, 12});
  text.UpdateStatusLine(true);
  session.Save(editor, "editor_window");

  // A word of the paragraph marked as the block.
  text.RunCommand(editor::EditorCommand::MarkWord);
  text.UpdateStatusLine(true);
  session.Save(editor, "editor_window_block");

  SearchDialog find(text.LastSearch(), true, session.Language() == 1, editor);
  session.Save(&find, "editor_find");

  // The Edit menu of the menu bar, with the shortcut texts of the key table.
  for (QAction* action : editor->menuBar()->actions()) {
    if (action->menu() == nullptr) continue;
    if (action != editor->menuBar()->actions().value(1)) continue;
    action->menu()->popup(editor->mapToGlobal(QPoint(40, 30)));
    session.Save(action->menu(), "editor_menu_edit");
    action->menu()->close();
  }
  editor->close();
  core.IniSettings.Language = language;
}
