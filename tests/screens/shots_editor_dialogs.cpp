// The editor's dialogs: the undo slider over the steps of a window's
// editing, and the translation dialog with a phrase looked up.
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "Graphical/translation_dialog.h"
#include "Graphical/undo_slider_dialog.h"
#include "core/core_state.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "platform/replace_file.h"
#include "tests/screens/screens.h"

namespace {

// The first source of the example in an editor window, in the tour's language.
tQuEd* OpenExampleSource(ShotSession& session) {
  TForm1& main = session.Program().MainWindow();
  if (main.SourceMenuList().empty()) return nullptr;
  main.FORM1ONCOMMAND(main.SourceMenuList().front().CommandId);
  EditorWindows& editors = session.Program().Editors();
  if (!session.WaitFor([&] { return editors.CurrentEditor != nullptr; })) return nullptr;
  return editors.CurrentEditor;
}

}  // namespace

QUILLO_SHOT(340, "undo slider") {
  Core& core = session.Program().State();
  const std::int32_t language = core.IniSettings.Language;
  core.IniSettings.Language = session.Language();
  tQuEd* editor = OpenExampleSource(session);
  if (editor == nullptr) return;
  editor::TBothEditor& text = editor->Text();
  text.GotoLogicalLine(30);
  for (const char ch : std::string("a few words typed ")) text.HandleChar(static_cast<unsigned char>(ch));
  TForm10& slider = session.Program().Editors().UndoSlider();
  slider.SetCaptions(session.Language());
  slider.AssignHints(session.Language());
  slider.LOCALUNDOCOUNT = text.UndoCount();
  slider.FORM8ONSETUPSHOW();
  // Drawn as it stands after a few steps back (no editor attached: the text
  // keeps its steps).
  slider.SCROLLBAR1->setValue(slider.LOCALUNDOCOUNT - 6);
  session.Save(&slider, "editor_undo_slider");
  slider.hide();
  editor->Text().SetModified(false);
  editor->close();
  core.IniSettings.Language = language;
}

QUILLO_SHOT(350, "translation dialog") {
  Core& core = session.Program().State();
  const std::int32_t language = core.IniSettings.Language;
  core.IniSettings.Language = session.Language();
  const std::string dialogFile = session.ProjectDir() + "/dialog.dic";
  const std::string bubbleFile = session.ProjectDir() + "/bubble.dic";
  platform::ReplaceFile(dialogFile,
                        "house~Haus/Geb\x84ude/Heim\r\nhouse boat~Hausboot\r\nhouse keeper~Haush\x84lter\r\n"
                        "headline~\x9A" "berschrift/Schlagzeile\r\n");
  platform::ReplaceFile(bubbleFile, "Haus~house\r\nGeb\x84ude~building\r\nHeim~home\r\nHausboot~houseboat\r\n");
  core.ProgramSettings.DialogTranslationFile = dialogFile;
  core.ProgramSettings.BubbleTranslationFile = bubbleFile;
  tQuEd* editor = OpenExampleSource(session);
  if (editor == nullptr) return;
  editor->UEBERSETZENEINAUS();  // the bubble dictionary translates back
  editor->UEBERSETZUNGSDIALOGANZEIGEN();
  TForm11& dialog = session.Program().Editors().TranslationDialog();
  dialog.EDIT1->setText(QStringLiteral("house"));
  dialog.LISTBOX1->setCurrentRow(0);
  session.Save(&dialog, "editor_translation_dialog");
  dialog.close();
  editor->UEBERSETZENEINAUS();
  editor->close();
  core.IniSettings.Language = language;
}
