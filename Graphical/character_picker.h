// The character and font-letter picker (window 5): a grid of buttons, one
// per offered character (character mode) or one sample button per offered
// font letter (font mode), from which the user chooses one and confirms it
// with OK.  The notebook's "?" and "Font" buttons, the font dialog's letter
// button and the editor's dot-command insertion open it.
//
// `ChooseFontLetter` and `ChooseCharacter` are the way in: they set the
// picker's fields, show it modally through `ShowModalReturning` (so that a
// test script can work its buttons) and give the choice.  A grid button is
// created the first time its code is offered and kept; the fields keep the
// outcome of the last showing.  Window thread only.
#pragma once

#include <QDialog>

#include <array>
#include <optional>

#include "core/font_definition_values.h"
#include "core/short_string.h"
#include "editor/character_picker_table.h"

struct Core;
class QLabel;
class QPushButton;
class QWidget;

class TForm5 : public QDialog {
  Q_OBJECT

 public:
  // `core` gives the message language and the code page of the font
  // samples.  `mainWindow`, the parent, hears of the picker's closing.
  explicit TForm5(const Core& core, QWidget* mainWindow = nullptr);

  // Builds the grid for the fields as they are set, shows the picker
  // modally with `caption` as its title and returns when it has closed.
  void BILDAUFBAU(const QString& caption);
  // Shows the current choice in `LABEL1`.
  void LABELTEXT();
  // A grid button's command (5001 to 5255): its code becomes the choice.
  void FORM5ONCOMMAND(int command);
  // The grid button of a code once it was created; nullptr otherwise.
  QPushButton* GridButton(int code) const;

  void SetCaptions(int language);
  void AssignHints(int language);

  QPushButton* BUTTON1 = nullptr;  // OK
  QPushButton* BUTTON2 = nullptr;  // Cancel
  QLabel* LABEL1 = nullptr;        // the current choice

  // In: the current character or letter; out: the chosen one; 0 = none.
  Byte NEWCH = 0;
  // The picker was closed with OK.
  bool OK = false;
  // Which codes get a button.
  editor::CharacterOffer BUTTONEXISTIERT{};
  // The two-cell "no" button for code 32, which stands for the default font.
  bool STANDARD_FONT = false;
  // Font mode: the offered codes are font letters shown as samples.
  bool FONTAUSWAHL = false;
  // The definitions the samples of font mode show, "@" to "z".
  FontDefinitionArray Definitions{};

 protected:
  void done(int result) override;

 private:
  QPushButton* MakeGridButton(int code);
  void StyleFontSample(QPushButton* button, char letter);
  void StyleCharacter(QPushButton* button, unsigned char code);
  // Shows the button of the current choice pressed.
  void MarkChoice();

  const Core& core_;
  QWidget* mainWindow_;
  QWidget* gridArea_ = nullptr;
  std::array<QPushButton*, 256> gridButtons_{};
};

// Font mode: offers the letters "@" to "z" whose definition is not empty,
// and with `defaultFontButton` the "no" button, which gives a blank (the
// default font); starts at `current`.  The chosen letter when the user
// confirmed a choice; nothing when the picker was cancelled or closed with
// nothing chosen.
std::optional<char> ChooseFontLetter(TForm5& picker, const QString& caption, char current,
                                     const FontDefinitionArray& definitions, bool defaultFontButton = false);

// Character mode: offers the codes of `offer` (and with `defaultFontButton`
// the "no" button for code 32); starts at `current` (0: none).  The chosen
// character when the user confirmed a choice, else nothing.
std::optional<char> ChooseCharacter(TForm5& picker, const QString& caption, char current,
                                    const editor::CharacterOffer& offer, bool defaultFontButton = false);
