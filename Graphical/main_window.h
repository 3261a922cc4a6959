// The main window: the menus that reach every command, the messages, errors
// and progress of the current job, the busy indicator and the stop button,
// the project's source-file list, and the command messages that start the
// jobs.  One job runs at a time, in its own processing thread.
#pragma once

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QPalette>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "gui/gui_reporter.h"
#include "gui/jobs.h"

class QAction;
class QCloseEvent;
class QComboBox;
class QEvent;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QSplitter;
class QTimer;
class tBearbeitungsThread;
class tTicker;

// The windows and parts of the environment that the main window reaches but
// that are not part of it: the editor windows, the contents and index
// windows, the notebook, the program settings, the reference.  Every member
// may be empty (that window is not there); all run in the window thread.
struct MainWindowHooks {
  // Opens a file in an editor window at a line (0: none), with colouring.
  std::function<void(const std::string& file, std::int32_t line, bool colouring)> OpenEditorWindow;
  // An editor window has had the focus.
  std::function<bool()> HasCurrentEditor;
  // The editor window that last had the focus comes to the front and runs
  // the editor command identifier.
  std::function<void(int commandId)> RunEditorCommand;
  // That editor takes an editor command message (code, argument).
  std::function<void(int code, int argument)> HandleEditorCode;
  // Gives the focus to the editor window last opened from the source list
  // or last given a dot command, when there is one, and forgets it.
  std::function<void()> FocusLastFunctionEditor;
  std::function<void()> CloseAllEditors;
  // An editor window holds changes that are not saved.
  std::function<bool()> AnyEditorModified;
  // The editors' part of the question before the project is closed ("Text
  // files were modified. Save ?"): false when the user cancels or a save
  // failed; after No the windows close without asking again.
  std::function<bool()> EditorsSaveChangesQuery;
  // Opens any text file in an editor window ("Open text/HTML file"): without
  // colouring, a name with ".WS" read as a WordStar document.
  std::function<void(const std::string& file)> OpenAnyTextFile;
  // The notebook's, the editors' and the settings' part of the question
  // before the project is closed: false when the user cancels.
  std::function<bool()> SaveChangesQuery;
  std::function<void()> ViewContents;
  std::function<void()> ViewIndex;
  std::function<void()> ViewSettings;
  std::function<void(bool editorPage)> ViewProgramSettings;
  std::function<void()> ShowDotCommandTree;
  std::function<void()> OpenAllSources;
  // Closes the contents and the index window when they exist (another
  // project is opened).
  std::function<void()> CloseRunWindows;
  // The contents window (when it exists) and the index window (when it is
  // shown) rebuild from the last finished run.
  std::function<void()> RefreshContents;
  std::function<void()> RefreshIndex;
  // The notebook takes a target code chosen in the target menu.
  std::function<void(int targetCode)> NotebookSetTarget;
  // Inserts a text at the cursor of the editor window that last had the
  // focus (the index window's Copy).
  std::function<void(const QString& text)> InsertIntoCurrentEditor;
  // Shows a page of the program's own documentation (page name, help panel).
  std::function<void(const std::string& page, int panel)> ShowOwnDocumentation;
  // The upload commands call it before they post the upload job: shows the
  // project's upload settings dialog modally; true when it was closed with
  // OK, and the settings it shows are then stored in the project.
  std::function<bool()> ConfirmUploadSettings;
  // The language switch in the other windows: `SetCaptions` gives them
  // their German captions (it is called with 1 only: captions go back to
  // English with the next start), `AssignHints` their hints in the language
  // given, which is the message language by then.
  std::function<void(int language)> SetCaptions;
  std::function<void(int language)> AssignHints;

  // Steps of a job that the window thread carries out while the job waits.
  std::function<void()> SaveModifiedEditors;
  std::function<void()> ReadNotebook;
  // Copies the program settings dialog into the program settings, when the
  // dialog exists.
  std::function<void()> ProgramSettingsFromControls;
  std::function<WizardAnswer()> ShowDocumentationWizard;
  // Opens a project without posting its load.
  std::function<void(const std::string& name)> OpenProject;
  // Without waiting: the notebook shows the settings (when it exists).
  std::function<void()> ShowNotebookSettings;

  // A tone of the end-of-job sound (frequency in Hz, length in ms).
  std::function<void(int hz, int ms)> Tone;
};

// Says that the window or service a command needs is not part of this run
// (a window built alone, as tests do), in the message language, as
// information.
void ShowPartMissing(const Core& c);

// One entry of the "Source text" menu: every source file added in this run
// of the program.
struct SourceMenuEntry {
  std::string FileName;  // 255
  QAction* MenuItem = nullptr;
  std::int32_t CommandId = 0;
};

// The tones of the end-of-job sound: four rising tones after a good run,
// one low tone otherwise; none when the settings do not ask for it.
std::vector<std::pair<int, int>> JobEndTones(bool beepWanted, bool success, bool noErrorSoFar);

// The colours of the progress bar in a state of the run: its filled part,
// the text over that part, and the text over the empty part (the chapter
// counter's too).  The neutral state keeps the style's own bar.
struct ProgressBarColours {
  QColor chunk;
  QColor textOnChunk;
  QColor text;
};
ProgressBarColours ProgressColours(ProgressColour colour, const QPalette& palette);
// How far two colours stand apart in brightness: 1 (the same) to 21 (black
// and white).
double ContrastRatio(const QColor& a, const QColor& b);

class TForm1 : public QMainWindow, public ReporterView {
  Q_OBJECT

 public:
  // Creates the window and the one window-side reporter, stored in
  // `core.Reporter`.  `hooks` carries the program's arguments for the
  // start-up job and the services of the other parts; the window fills in
  // the window steps.
  TForm1(Core& core, JobHooks& hooks, QWidget* parent = nullptr);
  ~TForm1() override;

  // Services of the windows that come with the other parts.
  MainWindowHooks WindowHooks;

  // --- Start-up ---
  // After the window was created: program directory, program data file,
  // interface language, help file.
  // `dataDirectory`: where the program data file lies (empty: the user's
  // configuration directory).
  void InitHelp(const std::string& dataDirectory = {});
  // First showing: target items, start-up job, layout, timer, placements.
  void FORM1ONSETUPSHOW();

  // --- Command messages ---
  void BEARBEITEUSERMESSAGE(int code, int argument);
  void BEARBEITEQUEDITORMESSAGE(int code, int argument);
  // Starts a job; only while no job runs.
  void VERARBEITENSTARTEN(int job);
  // While a job runs: says that the next one has to wait, and is true.
  bool RefusedWhileBusy();
  // Restores a form to its normal size, shows it and brings it to the front.
  void ShowWindowByNumber(int number);
  // The form of window number n (2 to 13) once it exists.
  void RegisterForm(int number, QWidget* form);

  // --- Layout, captions, menus ---
  void RESIZEITEMS();
  void TITELZEILEAKTUALISIEREN();
  void COMPILEMENUEPUNKTE();
  void PROJEKTFREIGEBEN();
  void QUELLDATEIMENUITEMS();
  void QUELLTEXTMENUEPUNKTE();
  void MENUEPUNKTSETZEN(const std::string& fileName, bool newColumn);
  void STARTESELECTEDQUELLTEXT();
  void GGFSEDITMENUERZEUGEN();
  // The interface language (0 English, 1 German; any other value counts as
  // 0).  Switching to German gives every window its German captions and Qt's
  // own dialogs their German texts; switching back from German gives Qt's
  // texts back and says that the captions follow at the next start.  Either
  // way the message language becomes `language` and every hint follows
  // (`AssignHints`).  The language the captions show already is not set
  // again.
  void SetCaptions(int language);
  // Every window's hints in the message language.
  void AssignHints();
  std::string GuiLanguageName() const;
  // A menu command identifier: a source-file item, an editor command, a
  // target item.
  void FORM1ONCOMMAND(int commandId);

  // --- Closing ---
  // True unless the user cancels; while a job runs it is asked to stop.
  bool NOTCANCELPROJECT();
  // Asks a running job to stop and handles events until it has ended.
  void StopJobAndWait();

  // --- State ---
  // The busy indicator: a job runs.
  bool LedCondition() const { return ledCondition_; }
  // Jobs ended since the window was created, and the last job-end code.
  int JobEndCount() const { return jobEndCount_; }
  std::int32_t LastJobEndCode() const { return lastJobEndCode_; }
  // The processing thread of the current job, or none.
  tBearbeitungsThread* ProcessingThread() const { return processingThread_; }
  // The error records behind the error list, in list order.
  const std::vector<ErrorEntry>& ErrorRecordList() const { return errorRecords_; }
  ProgressColour CurrentProgressColour() const { return progressColour_; }
  int GuiLanguage() const { return guiLanguage_; }
  const std::string& ExeDirectory() const { return exeDirectory_; }
  const std::string& HelpFileName() const { return helpFileName_; }
  const std::string& HelpTitle() const { return helpTitle_; }
  const std::vector<SourceMenuEntry>& SourceMenuList() const { return sourceMenuList_; }
  // The contents of the last finished run, which the contents and index
  // windows read: its heading tree, keyword table, index groups, page names
  // and source buffer, with the settings they were built with.
  Core& LastRun() { return *lastRun_; }
  bool HasLastRun() const { return hasLastRun_; }
  // Counts the changes of the last run (another run taken, or the run
  // discarded): a window that keeps places in the last run's contents
  // checks it before it uses them.
  std::uint64_t LastRunNumber() const { return lastRunNumber_; }
  // Forgets the last run's contents (another project is opened).
  void DiscardLastRun();
  // Prepared by the project commands for jobs 9 and 11 (IMPORTRTF,
  // IMPORTNURTEXT, IMPORTDATEINAME and the upload parameters).
  JobParameters& PreparedJobParameters() { return jobParameters_; }

  // --- Controls ---
  QMenuBar* MAINMENU1 = nullptr;
  QWidget* TOOLBAR1 = nullptr;
  QWidget* TOOLBAR2 = nullptr;
  QSplitter* SIZEBORDERS = nullptr;  // its two handles are the size borders
  QGroupBox* GROUPBOX1 = nullptr;
  QPlainTextEdit* MEMO1 = nullptr;  // messages
  QPlainTextEdit* MEMO2 = nullptr;  // error output
  QListWidget* LISTBOX1 = nullptr;  // error list
  QProgressBar* PROGRESSBAR1 = nullptr;
  QLabel* LABEL1 = nullptr;  // chapter counter
  QLabel* LED1 = nullptr;    // busy indicator
  QPushButton* BUTTON1 = nullptr;  // "Stop"
  QComboBox* COMBOBOX1 = nullptr;  // the project's source files
  tTicker* TICKER1 = nullptr;
  QTimer* TIMER1 = nullptr;
  // Menus and items by their names.
  QMenu* MENUITEM1 = nullptr;   // Project
  QMenu* MENUITEM6 = nullptr;   // Compile to
  QMenu* MENUITEM8 = nullptr;   // View
  QMenu* MENUITEM10 = nullptr;  // Source text
  QMenu* MENUITEM13 = nullptr;  // Edit, removed at the first showing
  QMenu* MENUITEM17 = nullptr;  // Help
  QMenu* MENUITEM20 = nullptr;  // Import RTF/IPF
  // The menu item of a name of the menu table ("MENUITEM2" ...), or none.
  QAction* MenuItem(const char* name) const;
  std::array<QAction*, 6> COMPILEMENUITEM{};

  // Main-window fields of the start-up and the timer.
  bool FRISCHERZEUGT = false;
  int LETZTEFORM1HEIGHT = 0;
  bool PROJEKTGEOEFFNET = false;
  bool COMBOBOXLADEN = false;
  std::int32_t MENUZAEHLER = 39864;
  bool EDITMENUVORHANDEN = false;
  bool MEMOBALDAKTUALISIEREN = false;
  // The fonts the font picker draws its samples with.
  std::array<QFont, 3> SampleFonts;
  // The text of the dictionary-loading progress that command 201 shows.
  std::string LoadProgressText;

  // ReporterView, in the window thread.
  QObject* ViewReceiver() override { return this; }
  void AppendToLastLine(OutputPane pane, const QString& text) override;
  void AddLine(OutputPane pane, const QString& text) override;
  void TickerAppend(const QString& text) override;
  void TickerNewLine() override;
  void AddErrorRecord(const ErrorEntry& entry, const QString& listLine) override;
  void ShowProgressCount(int count) override;
  void ShowProgressPercent(int percent) override;
  void ShowProgressColour(ProgressColour colour) override;
  void RefreshViews() override;

 signals:
  // A job has ended and its thread object is released.
  void JobEnded(int code);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildMenus();
  // The menu bar's captions of a language.
  void ApplyMenuCaptions(int language);
  void BuildPanes();
  void InstallJobHooks();
  void BUTTON1ONCLICK();
  void TIMER1ONTIMER();
  void LISTBOX1ONDBLCLICK();
  // Opens a source in an editor window at a line (0: none), with colouring.
  void OpenInEditor(const std::string& fileName, std::int32_t line);
  void FORM1ONCLOSEQUERY(QCloseEvent* e);
  void SetLed(bool on);
  void ShowMessagePane(bool ticker);
  // A message dialog of the kinds of the message dialogs (1 error, 2
  // information).
  void ShowMessage(std::string_view text, int kind);
  void JobThreadFinished(tBearbeitungsThread* thread);
  void PlayJobEndBeep(bool success);
  QPlainTextEdit* Pane(OutputPane pane) const;
  // Runs `step` in the window thread and waits for it.
  void InWindowThread(const std::function<void()>& step);
  void RebuildSourceList(const std::vector<std::string>& names);
  std::vector<int> PaneHeights() const;
  void SetPaneHeights(int toolbar1, int toolbar2);

  Core& core_;
  JobHooks& hooks_;
  JobLogFiles logFiles_;
  std::unique_ptr<GuiReporter> reporter_;
  std::unique_ptr<Core> lastRun_;
  bool hasLastRun_ = false;
  std::uint64_t lastRunNumber_ = 0;
  bool refreshPending_ = false;
  bool sourceMenuPending_ = false;
  bool sourceItemsPending_ = false;
  tBearbeitungsThread* processingThread_ = nullptr;
  JobParameters jobParameters_;
  std::vector<ErrorEntry> errorRecords_;
  std::vector<SourceMenuEntry> sourceMenuList_;
  std::array<QWidget*, 14> forms_{};
  bool ledCondition_ = false;
  bool shownOnce_ = false;
  bool resizeBusy_ = false;
  bool closing_ = false;        // the window is being destroyed
  bool closeAfterJob_ = false;  // a close waits for the job's end
  bool programDataRead_ = false;
  bool initHelpDone_ = false;
  ProgramDataOptions programDataOptions_;
  std::array<int, 2> toolbarHeights_{};
  int jobEndCount_ = 0;
  std::int32_t lastJobEndCode_ = 0;
  ProgressColour progressColour_ = ProgressColour::Neutral;
  int guiLanguage_ = 0;
  bool qtTextsMissingTold_ = false;
  std::string exeDirectory_;
  std::string helpFileName_;
  std::string helpTitle_;
};
