// The editor window: the example's source opened from the main window's
// source list, with a marked block; the find dialog; the coloured source
// with spell checking on and a misspelt word, in both colour schemes.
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

namespace {

// The example's first source in an editor window of `width` by `height`,
// opened from the main window's "Source text" menu with the editor speaking
// the tour's language (the German run shows a German project); nullptr
// when there is none.  `language` keeps the project's language to restore.
tQuEd* OpenExampleSource(ShotSession& session, int width, int height, std::int32_t& language) {
  TForm1& main = session.Program().MainWindow();
  if (main.SourceMenuList().empty()) return nullptr;
  Core& core = session.Program().State();
  language = core.IniSettings.Language;
  core.IniSettings.Language = session.Language();
  main.FORM1ONCOMMAND(main.SourceMenuList().front().CommandId);
  EditorWindows& editors = session.Program().Editors();
  if (!session.WaitFor([&] { return editors.CurrentEditor != nullptr; })) return nullptr;
  tQuEd* editor = editors.CurrentEditor;
  editor->resize(width, height);
  session.Settle(600);  // the new width reflows at a later tick
  return editor;
}

}  // namespace

QUILLO_SHOT(330, "editor window") {
  std::int32_t language = 0;
  tQuEd* editor = OpenExampleSource(session, 900, 640, language);
  if (editor == nullptr) return;
  Core& core = session.Program().State();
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

QUILLO_SHOT(335, "coloured source") {
  std::int32_t language = 0;
  tQuEd* editor = OpenExampleSource(session, 900, 940, language);
  if (editor == nullptr) return;
  EditorWindows& editors = session.Program().Editors();
  editor::TBothEditor& text = editor->Text();
  // The example's words are known (the tour asks nothing), then one
  // misspelt word is typed into a paragraph.
  editors.Spelling.SetLoaded(true);
  editors.Spelling.SetModified(true);
  text.EnableSpellChecking();
  text.AbsorbWords(false);
  // From the chapter on headings down to the toggles of the running text.
  text.GotoLogicalLine(60);
  const int headings = text.Cursor().line;
  text.GotoLogicalLine(66);
  text.InsertText({text.Cursor().line, 7}, "quikly ");
  text.SetTopLine(headings);
  text.SetCursor({headings + 1, 1});
  text.UpdateStatusLine(true);
  session.Save(editor, "editor_coloured");

  editor->QUEDCOMMANDS(editor::MenuIdToggleColours);
  session.Save(editor, "editor_coloured_alternate");
  editor->QUEDCOMMANDS(editor::MenuIdToggleColours);

  editor->SetDiscardConfirmed(true);
  editor->close();
  session.Program().State().IniSettings.Language = language;
}
