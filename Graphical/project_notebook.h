// The project settings notebook (window 2): twelve pages, page 0 ("Main")
// with the settings of the project file, pages 1 to 11 with those of the
// settings file; the settings file's commands New, Open and Save as; the
// writers of both files as the window calls them.
//
// The notebook never edits the settings records directly.  Each page has a
// transfer routine with a direction (1 settings into the page's controls, 0
// the controls back into the settings); `EINSTELLUNGSBUCHSETZEN` runs all
// with 1, `EINSTELLUNGSBUCHLESEN` all with 0, and callers outside the
// notebook take the pages back before they use or write the settings.  A
// page without an edit gives back exactly what it was given, so opening and
// closing the notebook changes nothing.  Page 0 is built here; pages 1 to 11
// are `TNotebookPages` (Graphical/notebook_pages.h), built into
// `PageFrame(page)`, and `TNotebookPages::Transfer` is their transfer.
//
// Texts are bytes of code page 850 (or file-system names) in the records and
// Unicode only in the controls.  Window thread only.
#pragma once

#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "core/core_state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class TEditListBox;
class TForm1;
class TNotebookPages;

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  // A window of `mainWindow`, which receives its command messages and tells
  // whether a job runs; its `WindowHooks` reach the upload settings and the
  // program's documentation.
  TForm2(Core& core, TForm1& mainWindow);

  // --- Showing and the page transfers ---
  // Shows the notebook as window 2, on `page` when it is 0 or more; a
  // notebook that is not set up is set up from the settings first.
  void ShowNotebook(int page = -1);
  // The set-up of a showing: the hints and every page from the settings.
  void FORM2ONSETUPSHOW();
  // The notebook has been set up since it was last closed: its controls
  // hold the settings, and only then are pages ever taken back.
  bool NotebookReady() const { return notebookReady_; }
  // Every page from the settings, in page order.
  void EINSTELLUNGSBUCHSETZEN();
  // Every page back into the settings (when the notebook is set up), then the
  // word-character table.  While a job runs the pages are left in their
  // controls (false), unless `forTheJob`: the job itself waits for them.
  bool EINSTELLUNGSBUCHLESEN(bool forTheJob = false);
  // The transfer of the Main page: 1 settings into controls, 0 back.
  void SEITEMAIN(int direction);
  // Sets the project's target from an entry of the target list (0 HTML, 1
  // Windows help 3, 2 Windows help 4, 3 IPF, 4 HTML Help, 5 RTF text) and
  // shows it selected; any other entry sets none.
  void SETZEZIELFORMATPARAMETER(int entry);
  // Chooses a target in the list as a click does: the project's target,
  // and the main window shows its name (while a job runs, the list keeps
  // the choice until the pages are taken back).
  void ChooseTarget(int entry);
  // The page frame of page `page` (0 to 11), into which its controls go.
  QWidget* PageFrame(int page) const;
  // The controls of pages 1 to 11 with their transfers and handlers.
  TNotebookPages& SettingsPages() { return *settingsPages_; }

  // --- The two files ---
  // Writes the project file (after the Main page is taken back); a failure
  // is shown with the file's name.  False only when writing failed.
  bool QLPDATEISCHREIBEN();
  // Writes the settings file (after every page is taken back); false only
  // when writing failed.
  bool INIDATEISCHREIBEN();
  // The settings file's New: the settings of an old file under a new name;
  // `NEUEINIDATEIGELESEN` tells whether a new file name resulted (the caller
  // writes it).  Cancelled, the project keeps its settings file's name.
  void NEUEINIDATEI();
  // The settings file's Open: another settings file, read by job 6.
  void BUTTON2ONCLICK();
  // The settings file's Save as.
  void BUTTON32ONCLICK();

  // --- Language ---
  // With 1 the German captions; any other value changes nothing.
  void NEUEBEDIENERSPRACHE(int language);
  // The language the captions show (0 English, 1 German): the page hints of
  // a settings file written now are in it.
  int CaptionLanguage() const { return captionLanguage_; }
  // The bubble help of the controls, in the message language.
  void SETZEHINTS();

  // When the notebook closes: start the reverse conversion into the first
  // source file; have the main window rebuild its source-text items.
  bool BEICLOSEKONVERTIEREREVERS = false;
  bool BEICLOSEMENUE = false;
  // The settings file's New ended with a new file name.
  bool NEUEINIDATEIGELESEN = false;

  // --- Controls ---
  QTabWidget* TABBEDNOTEBOOK1 = nullptr;
  // Page 0.
  TEditListBox* EDITLISTBOX1 = nullptr;  // source files
  TEditListBox* EDITLISTBOX2 = nullptr;  // graphics directories
  TEditListBox* EDITLISTBOX3 = nullptr;  // condition words
  QListWidget* LISTBOX1 = nullptr;       // target list
  QLabel* LABEL2 = nullptr;              // "Target"
  QLabel* LABEL71 = nullptr;             // "also...", above the switches
  QGroupBox* GROUPBOX2 = nullptr;        // "Ini File"
  QLineEdit* EDIT1 = nullptr;            // the settings file's name, shown only
  QPushButton* BUTTON1 = nullptr;        // New
  QPushButton* BUTTON2 = nullptr;        // Open
  QPushButton* BUTTON32 = nullptr;       // Save as
  QPushButton* BUTTON58 = nullptr;       // Upload Settings
  QCheckBox* CHECKBOX1 = nullptr;   // No Frames
  QCheckBox* CHECKBOX2 = nullptr;   // No ID
  QCheckBox* CHECKBOX3 = nullptr;   // Pre Filename
  QCheckBox* CHECKBOX4 = nullptr;   // Alt Graphic File
  QCheckBox* CHECKBOX5 = nullptr;   // Big Font
  QCheckBox* CHECKBOX6 = nullptr;   // Small Font
  QCheckBox* CHECKBOX7 = nullptr;   // New IPFC
  QCheckBox* CHECKBOX8 = nullptr;   // FAT Filenames
  QCheckBox* CHECKBOX18 = nullptr;  // Search Graphic Files
  QCheckBox* CHECKBOX19 = nullptr;  // start 2nd compiler
  QCheckBox* CHECKBOX20 = nullptr;  // start viewer
  // The "?" button of each page (BUTTON43 on page 0 ...).
  std::array<QPushButton*, 12> HelpButtons{};

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildPages();
  void BuildMainPage(QWidget* page);
  // Every page's transfer in page order, in `direction`.
  void TransferPages(int direction);
  // FORM2ONCLOSEQUERY: false when the close is refused.
  bool FORM2ONCLOSEQUERY();
  // The list's entry of the project's target, or of the settings file's
  // when the project names none; -1 for none.
  int ShownTargetEntry() const;
  void TakeBackSources();
  void TakeBackGraphicDirs();
  void TakeBackConditions();
  void TakeBackSwitches();
  void ShowIniFileName();
  // Asks for a settings file; its file-system name, empty when cancelled.
  std::string ChooseIniFile(bool save, std::string_view german, std::string_view english);
  void ShowHelp(int page);
  void Post(int code, int argument = 0);

  Core& core_;
  TForm1& mainWindow_;
  std::array<QWidget*, 12> pages_{};
  TNotebookPages* settingsPages_ = nullptr;
  bool notebookReady_ = false;
  bool settingUp_ = false;    // controls are being set from the settings
  int shownTarget_ = -1;      // the target entry the Main page was given
  int captionLanguage_ = 0;
};
