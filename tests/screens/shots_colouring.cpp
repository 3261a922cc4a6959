// The coloured source: the example opened in the editor with spell checking
// on and a misspelt word typed into it, in the normal and in the alternate
// colour scheme.
#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "core/core_state.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "tests/screens/screens.h"

QUILLO_SHOT(335, "coloured source") {
  TForm1& main = session.Program().MainWindow();
  if (main.SourceMenuList().empty()) return;
  Core& core = session.Program().State();
  const std::int32_t language = core.IniSettings.Language;
  core.IniSettings.Language = session.Language();
  main.FORM1ONCOMMAND(main.SourceMenuList().front().CommandId);
  EditorWindows& editors = session.Program().Editors();
  if (!session.WaitFor([&] { return editors.CurrentEditor != nullptr; })) return;
  tQuEd* editor = editors.CurrentEditor;
  editor->resize(900, 940);
  session.Settle(600);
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
  core.IniSettings.Language = language;
}
