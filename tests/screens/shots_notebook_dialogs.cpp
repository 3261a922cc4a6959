// The small dialogs of the notebook and the editor: the character picker,
// the font-letter picker, the font-definition dialog with the example's
// font, the body-tag dialog and the graphic-characters list.  Each is drawn
// as its opener shows it and then cancelled.
#include <QDialog>
#include <QListWidget>

#include <string>
#include <vector>

#include "Graphical/body_tag_dialog.h"
#include "Graphical/character_picker.h"
#include "Graphical/font_definition_dialog.h"
#include "Graphical/graphic_characters_dialog.h"
#include "Graphical/program.h"
#include "core/core_state.h"
#include "gui/gui_reporter.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/screens/screens.h"

namespace {

// Draws each dialog that opens under the next name, then cancels it.
class DialogPictures {
 public:
  DialogPictures(ShotSession& session, std::vector<QString> names) : session_(session) {
    for (const QString& name : names) {
      dialogs_.dialogScripts.push_back([this, name](QDialog* dialog) {
        session_.Save(dialog, name);
        dialog->hide();
        return static_cast<int>(QDialog::Rejected);
      });
    }
  }

 private:
  ShotSession& session_;
  ScriptedDialogs dialogs_;
};

// The run's language for the dialogs' messages (the program's language switch
// gave them their captions and hints).
int UseRunLanguage(ShotSession& session) {
  QuilloProgram& program = session.Program();
  const int language = session.Language();
  program.State().IniSettings.Language = language;
  return language;
}

}  // namespace

QUILLO_SHOT(260, "character picker") {
  const int language = UseRunLanguage(session);
  DialogPictures pictures(session, {"character_picker"});
  const QString caption = language == 1 ? QStringLiteral("w\u00e4hlen Sie neuen \"Bold\" Buchstaben")
                                        : QStringLiteral("choose new Bold character");
  ChooseCharacter(session.Program().CharacterPicker(), caption, '~', editor::SpecialCharacterCandidates());
}

QUILLO_SHOT(261, "font-letter picker") {
  UseRunLanguage(session);
  QuilloProgram& program = session.Program();
  DialogPictures pictures(session, {"font_letter_picker"});
  ChooseFontLetter(program.CharacterPicker(), FromCodePage(editor::NewFontLetterCaption(program.State())), 'A',
                   program.State().IniSettings.FontDefinitions, true);
}

QUILLO_SHOT(262, "font definition") {
  UseRunLanguage(session);
  QuilloProgram& program = session.Program();
  DialogPictures pictures(session, {"font_definition"});
  EditFontDefinitionLine(program.FontDialog(), "C = 14 red Red Helv Arial,Helvetica fswiss:Arial center",
                         program.State().IniSettings.FontDefinitions);
}

QUILLO_SHOT(263, "body tags") {
  UseRunLanguage(session);
  DialogPictures pictures(session, {"body_tags"});
  EditBodyTags(session.Program().BodyTagDialog(), BodyTagsFor::OtherWindows,
               "BGCOLOR=\"#FFFFE0\" TEXT=\"#000080\" link=\"#0000C0\"");
}

QUILLO_SHOT(264, "graphic characters") {
  const int language = UseRunLanguage(session);
  DialogPictures pictures(session, {"graphic_characters"});
  ChooseGraphicCharacter(session.Program().GraphicCharactersDialog(),
                         language == 1 ? QStringLiteral("Grafikzeichen") : QStringLiteral("graphic chars"),
                         {"( \x01 )  images/logo.gif", "( \x02 )  images/arrow.gif", "( \xfe )  images/bullet.gif"});
}
