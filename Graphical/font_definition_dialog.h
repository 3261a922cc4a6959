// The font-definition dialog (window 6, "Change Font"): one line of the
// notebook's font list ("A = 12 Red red center") in two coupled views, the
// definition text and controls for face family, size, HTML phrase element,
// colours, IPF code page and the switches "Line Standard", "Omit Links" and
// "Center", with a sample button that shows the font.  A change of a control
// rebuilds the text; a change of the text sets the controls.  The letter
// button moves the definition to another free letter.
//
// `EditFontDefinitionLine` is the way in: it shows the dialog modally
// through `ShowModalReturning`, so that a test script can work its
// controls, and gives the edited line when the user confirmed.  The
// translation runs on values of its own (core/font_definition_values.h):
// the settings are never changed by the dialog.  Window thread only.
#pragma once

#include <QColor>
#include <QDialog>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/font_definition_values.h"
#include "external/own_documentation.h"

struct Core;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TForm5;
class TRadioGroup;

class TForm6 : public QDialog {
  Q_OBJECT

 public:
  // `core` gives the message language and the code page; `picker` chooses
  // another letter.  `mainWindow`, the parent, hears of the dialog's
  // closing.
  TForm6(const Core& core, TForm5& picker, QWidget* mainWindow = nullptr);

  // Shows the dialog modally for the line in `FONTISTST`; afterwards `OK`
  // tells whether it was confirmed and `FONTISTST` holds the line.
  void BILDAUFBAU();
  // The definition text from the controls.
  void LESEBUTTONS();
  // The controls from the definition text.
  void SETZEBUTTONS();
  // The sample takes the size of the size field.
  void SETSIZE();
  // Creates the colour buttons of a group: kind 0 the sixteen foreground
  // colours, kind 1 the background colours that IPF names, each in its place
  // of a four by four square.
  void ERZEUGEFARBBUTTONS(int kind, QGroupBox* group);
  // A colour button's command: 5000 to 5015 foreground, 5100 to 5115
  // background.
  void FORM6ONCOMMAND(int command);
  // The colour button of a kind (0 foreground, 1 background) and colour
  // index; nullptr for a background colour without an IPF name.
  QPushButton* ColorButton(int kind, int index) const;

  void SetCaptions(int language);
  void AssignHints(int language);

  // Shows a page of the program's own documentation (the "?" button).
  std::function<void(const DocumentationTopic&)> ShowDocumentation;

  QPushButton* BUTTON1 = nullptr;   // OK
  QPushButton* BUTTON2 = nullptr;   // Cancel
  QPushButton* BUTTON3 = nullptr;   // Font Character
  QLabel* LABEL1 = nullptr;         // the font letter
  QLineEdit* EDIT1 = nullptr;       // the definition text
  QGroupBox* GROUPBOX1 = nullptr;   // Foreground, sixteen colour buttons
  QGroupBox* GROUPBOX2 = nullptr;   // (IPF) Backgr., eight colour buttons
  QComboBox* COMBOBOX1 = nullptr;   // size
  QLabel* LABEL3 = nullptr;         // "Size"
  QPushButton* BUTTON5 = nullptr;   // swiss family
  QPushButton* BUTTON6 = nullptr;   // roman family
  QPushButton* BUTTON7 = nullptr;   // modern family
  QCheckBox* CHECKBOX1 = nullptr;   // use phrase elements
  QLabel* LABEL2 = nullptr;         // its caption
  TRadioGroup* RADIOGROUP1 = nullptr;  // HTML phrase elements
  QCheckBox* CHECKBOX2 = nullptr;   // Line Standard
  QCheckBox* CHECKBOX3 = nullptr;   // Omit Links
  QPushButton* BUTTON8 = nullptr;   // Default family
  QCheckBox* CHECKBOX4 = nullptr;   // Pre Formatted
  QGroupBox* GROUPBOX3 = nullptr;   // (IPF) Codepage
  QLineEdit* EDIT2 = nullptr;       // the code page, digits only
  QPushButton* BUTTON9 = nullptr;   // 850
  QPushButton* BUTTON10 = nullptr;  // 437
  QCheckBox* CHECKBOX5 = nullptr;   // Center
  QPushButton* BUTTON11 = nullptr;  // ?
  QPushButton* BITBTN1 = nullptr;   // the sample

  // The dialog was closed with OK.
  bool OK = false;
  // A family button, a foreground colour button was pressed since the text
  // was last read, and which colour.
  bool FONTCHANGED = false;
  bool FCOLORCHANGED = false;
  int FCGEMERKT = 0;
  // Set while the dialog writes the text itself.
  bool KEINBUTTONSETZEN = false;
  // The chosen family: 0 default, 1 swiss, 2 roman, 3 modern.
  int AKTFONTNR = 0;
  // The line handed in, and after closing the line handed out.
  std::string FONTISTST;
  // The definitions of every letter while the dialog is open: the font
  // letter button offers the letters without one.
  FontDefinitionArray Definitions{};

 protected:
  void done(int result) override;

 private:
  void BuildControls();
  void ChooseFamily(int family);
  void EnablePhraseElements();
  void ChooseLetter();
  void ConfirmWithOk();
  // The values of the controls, with what the text last read carries.
  FontDialogValues ControlValues() const;
  void ShowSampleColours();
  char Letter() const;
  int Language() const;

  const Core& core_;
  TForm5& picker_;
  QWidget* mainWindow_;
  // What the text last read carries over, and the sample's colours.
  FontDialogValues read_;
  int sampleFore_ = -1;
  int sampleBack_ = -1;
  // Set while the dialog sets its controls itself: their change signals
  // then rebuild no text.
  bool settingControls_ = false;
  bool sampleDefault_ = false;
  std::array<std::array<QPushButton*, 16>, 2> colorButtons_{};
};

// Edits `line` (letter, " = ", definition) with `definitions` as the other
// letters' definitions.  The edited line when the user confirmed; nothing
// when the dialog was cancelled or closed.
std::optional<std::string> EditFontDefinitionLine(TForm6& dialog, const std::string& line,
                                                  const FontDefinitionArray& definitions);
