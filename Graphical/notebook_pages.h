// The controls of the project settings notebook's pages 1 to 11 ("General"
// to "Helpfile") and their handlers: the "?" buttons of the special
// characters, the font-letter buttons, the font list with its New, Change
// and Delete, the body-tag buttons, the "no" and word-ending buttons, the
// HTML design presets and the enabling of controls.
//
// The rules of both directions are the window-less ones of
// core/settings_pages.h; this class builds the widgets into the notebook's
// page frames, copies `SettingsPageValues` into them and back, and shows
// the dialogs.  A control keeps the bytes it was given: while the user
// leaves it alone it gives them back unchanged, whatever the screen made of
// them.  Entries that the settings file could not give back are refused
// with a message when the user leaves the field.  Changes the program makes
// to the controls itself never count as the user's (`settingUp_`).
// Window thread only.
#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_pages.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;
class TForm1;
class TForm12;
class TForm2;
class TForm5;
class TForm6;
class TRadioGroup;
struct Core;

// The dialogs the pages open; a missing one says that it is not there yet.
struct NotebookDialogs {
  TForm5* Picker = nullptr;
  TForm6* FontDialog = nullptr;
  TForm12* BodyTagDialog = nullptr;
};

class TNotebookPages : public QObject {
  Q_OBJECT

 public:
  // Builds the controls into the page frames of `notebook`.
  TNotebookPages(Core& core, TForm2& notebook, TForm1& mainWindow);

  NotebookDialogs Dialogs;

  // --- The transfer of page `page` (1 to 11): 1 settings into controls, 0 back ---
  void Transfer(int page, int direction);
  // What the controls of the pages hold now.
  SettingsPageValues Values() const;

  // --- The handlers that open dialogs ---
  // Lets the user choose a special character; `ch` (0: none) is the current
  // one and receives the choice.  False when nothing was chosen.
  bool BUCHSTABEAUSWAEHLEN(const QString& caption, char& ch);
  // Lets the user choose a font letter for the label `label`.
  void FONTFENSTER(const char* label);
  // Edits a line of the font list in the font-definition dialog: the edited
  // line, or the line as it came when the dialog was cancelled.
  std::string FONTBEARBEITEN(const std::string& line);

  // "Check Conflicts": the special-character picker leaves out characters
  // already in use.
  bool CheckConflicts = true;
  // The language of the HTML design presets (0 English, 1 German).
  int SL = 0;

 private:
  // --- Building ---
  void BuildGeneral(QWidget* page);
  void BuildFormat(QWidget* page);
  void BuildSpecialChars(QWidget* page);
  void BuildFontChars(QWidget* page);
  void BuildLink(QWidget* page);
  void BuildHtml0(QWidget* page);
  void BuildHtml1(QWidget* page);
  void BuildHtml2(QWidget* page);
  void BuildWinhelp(QWidget* page);
  void BuildRtfText(QWidget* page);
  void BuildHelpfile(QWidget* page);
  QLineEdit* MakeEdit(QWidget* parent, const char* name, int width = 0);
  QLabel* MakeLabel(QWidget* parent, const char* name);
  QLabel* MakeFontLabel(QWidget* parent, const char* name);
  QCheckBox* MakeCheck(QWidget* parent, const char* name);
  TRadioGroup* MakeRadio(QWidget* parent, const char* name, int items, int columns = 1);
  QSpinBox* MakeSpin(QWidget* parent, const char* name, int low, int high, int step);
  QPushButton* MakeButton(QWidget* parent, const char* name);
  // A "Font" button that chooses the letter of `label`.
  QPushButton* MakeFontButton(QWidget* parent, const char* name, const char* label);

  // --- Controls and values ---
  QWidget* Control(std::string_view name) const;
  // A transfer into the controls: what they show now is what the page holds.
  void ShowValues(const SettingsPageValues& values);
  void ShowFontLines(const std::vector<std::string>& lines);
  void ShowText(const std::string& name, const std::string& bytes);
  std::string TextOf(const std::string& name) const;
  int NumberOf(const std::string& name) const;
  void UpdateEnabling();
  // The user left a text field: an entry the settings file could not give
  // back is refused with a message and the field shows what it held.
  void CheckEntry(const std::string& name);
  void Say(std::string_view german, std::string_view english, int kind) const;

  // --- Handlers ---
  void ChooseSpecialChar(int button);
  void WordStarChosen();
  void ApplyDesign(HtmlDesign design);
  void NewFont();
  void ChangeFont();
  void DeleteFont();
  void AddFontLine(const std::string& line);
  void OpenBodyTagDialog(bool contentsWindow);
  std::vector<std::string> FontLines() const;

  Core& core_;
  TForm2& notebook_;
  TForm1& mainWindow_;
  std::map<std::string, QWidget*, std::less<>> controls_;
  QListWidget* LISTBOX2 = nullptr;
  // What each page held at its last transfer, and what each control showed
  // for it then.
  SettingsPageValues given_;
  std::array<std::vector<std::string>, kLastSettingsPage + 1> pageControls_;
  struct ShownControl {
    std::string bytes;  // the control's text as given
    QString text;       // as the control showed it
    int number = 0;     // the number as given
    int shownNumber = 0;
  };
  std::map<std::string, ShownControl, std::less<>> shown_;
  // The text a field held when the user entered it, for a refused entry.
  std::map<std::string, QString, std::less<>> accepted_;
  bool settingUp_ = false;
  bool checkingEntry_ = false;
};
