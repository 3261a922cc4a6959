// The program settings dialog (window 7, `TForm7`): the installation's
// settings of the program data file on six pages: the processing priority
// and the editor's start options, the help, the help compilers and the
// command processor, the viewers and the browser, the dictionaries, and the
// editor's other options.
//
// The dialog is shown modelessly.  While it is open its controls are the
// master copy of those settings: every `ProgramSettingsFromControls` copies
// them into the record; each opening fills them from the record again.  A
// program field's background shows whether its program exists (green), is
// missing (red) or is left to $PATH (normal), and its search button picks
// the program with a file dialog.  The rules of the fields live in
// external/program_entries.h; this window only shows and hands over.
#pragma once

#include <QWidget>

#include <array>
#include <bitset>
#include <functional>
#include <mutex>
#include <string>

#include "external/own_documentation.h"
#include "external/program_entries.h"
#include "gui/radio_group.h"

struct Core;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

class TForm7 : public QWidget {
 public:
  // `mainWindow` receives the dialog's command messages; the dialog is a
  // window of its own above it.
  TForm7(Core& core, QWidget* mainWindow);
  ~TForm7() override;

  // Opens a page of Quillo's own documentation (the "?" buttons).
  std::function<void(const DocumentationTopic&)> ShowDocumentation;

  // The dialog is open: from its showing to its closing.
  bool Form7Shown() const { return shown_; }
  // While the dialog is open: every page into the program settings (and the
  // command processor).  Otherwise nothing.
  void ProgramSettingsFromControls();
  // Every page from the program settings.
  void ProgramSettingsToControls();
  // The texts of the program fields that a project load takes over, as the
  // dialog last showed them; safe to call from any thread.
  ProgramPathEdits PathEdits() const;
  // Turns the notebook to a page (0 to 5; 5 is the editor's page).
  void ShowPage(int page);
  // The captions in a language (0 English, 1 German); the tab labels stay.
  void SetCaptions(int language);
  // The bubble hints in the message language.
  void SETZEHINTS();

  // --- Controls ---
  QTabWidget* TABBEDNOTEBOOK1 = nullptr;
  // Page "Prog".
  QSlider* TRACKBAR1 = nullptr;
  QPushButton* BUTTON1 = nullptr;  // default value
  QCheckBox* CHECKBOX2 = nullptr;  // open editors with a project
  QCheckBox* CHECKBOX3 = nullptr;  // external editor
  // Page "Help".
  QCheckBox* CHECKBOX6 = nullptr;  // bubble help
  TRadioGroup* RADIOGROUP3 = nullptr;  // help kind
  // Page "View".
  QCheckBox* CHECKBOX1 = nullptr;  // pass page location
  // Page "Edit1".
  QLineEdit* EDIT11 = nullptr;
  QLineEdit* EDIT13 = nullptr;
  QLineEdit* EDIT14 = nullptr;
  // Page "Edit2".
  TRadioGroup* RADIOGROUP1 = nullptr;  // word wrapping
  QSpinBox* SPINEDIT1 = nullptr;       // wrap delay
  QCheckBox* CHECKBOX4 = nullptr;      // cursor in text area
  TRadioGroup* RADIOGROUP2 = nullptr;  // delete word
  QSpinBox* SPINEDIT2 = nullptr;       // undo depth
  QCheckBox* CHECKBOX5 = nullptr;      // HTML highlighting
  // The program fields and their search buttons in `kProgramFields` order.
  std::array<QLineEdit*, kProgramFields.size()> ProgramEdits{};
  std::array<QToolButton*, kProgramFields.size()> SearchButtons{};
  // The "?" buttons of the pages, first page first (BUTTON2, BUTTON7,
  // BUTTON3, BUTTON4, BUTTON5, BUTTON6).
  std::array<QPushButton*, 6> HelpButtons{};

  // The program field of a control name ("EDIT4"), or none.
  QLineEdit* ProgramEdit(std::string_view name) const;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  QWidget* BuildProgPage();
  QWidget* BuildHelpPage();
  // A page of five program fields from `firstField` on, with their labels.
  QWidget* BuildProgramFieldsPage(std::size_t firstField, const std::array<const char*, 5>& labels);
  QWidget* BuildCompilerPage();
  QWidget* BuildViewerPage();
  QWidget* BuildDictionaryPage();
  QWidget* BuildEditorPage();
  // A page with its title above the controls and its "?" button below.
  QWidget* NewPage(int page, QWidget* body);
  // A program field's row: label, field, search button.
  void AddProgramField(class QGridLayout* grid, int row, std::size_t field, const char* label);
  QLabel* NewLabel(const char* name, QWidget* parent);
  void ColourProgramField(std::size_t field);
  void ColourPage(int page);
  void SUCHEDATEINAME(std::size_t field);
  void NotePathEdit(std::size_t field);

  Core& core_;
  QWidget* mainWindow_;
  bool shown_ = false;
  // Program entries whose field the user changed since the dialog opened.
  std::bitset<kProgramFields.size()> edited_;
  mutable std::mutex editsMutex_;
  ProgramPathEdits pathEdits_{};
};
