/*
 * Runs the main window: it builds the menus and panes, turns user actions into posted command
 * messages and runs one job at a time on a worker thread. The messages arrive in event and go to
 * BEARBEITEUSERMESSAGE, where a code without a case of its own becomes a job for
 * VERARBEITENSTARTEN. The job works on the window through the hooks of InstallJobHooks, and
 * JobThreadFinished takes over its result and ends the busy state. Other windows are reached
 * through WindowHooks, whose members may be empty. Closing during a job is put off until the job
 * has ended.
 */
#include "Graphical/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

#include "Graphical/form_captions.h"
#include "external/project_programs.h"
#include "gui/command_message.h"
#include "gui/form_placement.h"
#include "gui/function_keys.h"
#include "gui/message_dialogs.h"
#include "gui/path_helpers.h"
#include "gui/processing_thread.h"
#include "gui/qt_texts.h"
#include "gui/ticker.h"
#include "platform/paths.h"

namespace {

// Longest line in characters that the message panes take: AddLine cuts a new line to it, and
// AppendToLastLine fills a line up to it.
constexpr int kMemoLineLength = 255;

// Command identifiers of the menu items made at run time.
constexpr int kFirstTargetItemId = 39857;
// Source items count up from 39865, so this range has room for 500 of them. The six target items
// end at 39862, below the first source item.
constexpr int kLastSourceItemId = 40364;
constexpr int kFirstEditorCommandId = 40864;
constexpr int kLastEditorCommandId = 41364;

// The menu of the window in its design order.  Captions are code page 850
// texts; a tab before a key name shows the key at the item's right.
struct MenuDesign {
  const char* name;
  // A parent has to stand earlier in the table than its items, because BuildMenus looks it up
  // among the menus already made.
  const char* parent;  // none: the menu bar
  const char* english;
  const char* german;  // none: the English caption stays
  // True makes a QMenu, which can hold other items; false makes a plain action, which needs a
  // parent menu.
  bool subMenu;
  bool project;  // disabled until a project is opened
};

const MenuDesign kMenuDesign[] = {
    {"MENUITEM1", nullptr, "Project", "Projekt", true, false},
    {"MENUITEM2", "MENUITEM1", "New", "Neu", false, false},
    {"MENUITEM3", "MENUITEM1", "Open", "\x99" "ffnen", false, false},
    {"MENUITEM4", "MENUITEM1", "Save", "Sichern", false, true},
    {"MENUITEM5", "MENUITEM1", "Save as", "Sichern unter", false, true},
    {"MENUITEM6", "MENUITEM1", "Compile to\tF9", "Verarbeiten zu", true, false},
    {"MENUITEM7", "MENUITEM1", "2nd Compile", "2ter Compiler", false, true},
    {"MENUITEM16", "MENUITEM1", "Open text/HTML file", "Text/HTML-Datei \x94" "ffnen", false, false},
    {"MENUITEM20", "MENUITEM1", "Import RTF/IPF", "RTF/IPF importieren", true, false},
    {"MENUITEM22", "MENUITEM20", "RTF (Winhelp source)", "RTF (Winhelp Quelltext)", false, false},
    {"MENUITEM23", "MENUITEM20", "RTF (normal text)", "RTF (normaler Text)", false, false},
    {"MENUITEM24", "MENUITEM20", "IPF (IBM help source)", "IPF (IBM Hilfe Quelltext)", false, false},
    {"MENUITEM21", "MENUITEM1", "Prepare Upload", "Upload vorbereiten", false, true},
    {"MENUITEM29", "MENUITEM1", "Compare HTML dir", "HTML-Verz. vergleichen", false, true},
    {"MENUITEM30", "MENUITEM1", "Exit", "Beenden", false, false},
    {"MENUITEM8", nullptr, "View", "Ansicht", true, false},
    {"MENUITEM9", "MENUITEM8", "Project Settings\tF5", "Projekt-Einstellungen\tF5", false, true},
    {"MENUITEM10", "MENUITEM8", "Source text", "Quelltext", true, true},
    {"MENUITEM11", "MENUITEM8", "Contents\tF3", "Inhaltsverzeichnis\tF3", false, false},
    {"MENUITEM12", "MENUITEM8", "Index\tF4", "Stichwortverzeichnis\tF4", false, false},
    {"MENUITEM14", "MENUITEM8", "Program Settings\tF8", "Programm-Einstellungen\tF8", false, false},
    {"MENUITEM19", "MENUITEM8", "Functions tree view\tF11", "Funktions-Baumansicht\tF11", false, false},
    {"MENUITEM15", "MENUITEM8", "Final Output", "Endergebnis", false, true},
    {"MENUITEM13", nullptr, "Edit", nullptr, true, false},
    {"MENUITEM25", "MENUITEM13", "Edit", nullptr, false, false},
    {"MENUITEM17", nullptr, "Help", "Hilfe", true, false},
    {"MENUITEM18", "MENUITEM17", "About", "Produktinfo", false, false},
    {"MENUITEM26", "MENUITEM17", "Main Window", "Hauptfenster", false, false},
    {"MENUITEM27", "MENUITEM17", "Contents", "Inhalt", false, false},
    {"MENUITEM28", "MENUITEM17", "Index", "Index", false, false},
};

// The hints of the window's controls; code page 850.
const CaptionRow kHints[] = {
    {"GROUPBOX1", nullptr, nullptr,
     "Here you can see the success while compiling. Double clicking starts compiling.",
     "Hier k\x94nnen Sie den Fortschritt beim Verarbeiten verfolgen. Ein Doppelklick startet die Verarbeitung."},
    {"MEMO1", nullptr, nullptr,
     "Success Window - While compiling, Quillmark tells you what it is doing. Double click starts compiling. Drag "
     "and drop QLP files opens a project. Drag and drop of directory icons starts file comparison mode which helps "
     "you uploading HTML files.",
     "Fortschrittsfenster - W\x84hrend des Verarbeitens teilt Ihnen Quillmark mit, was es gerade macht. Doppelklick "
     "startet das Verarbeiten. Fallenlassen von QLP-Dateien entspricht Projekt-\x94" "ffnen. Fallenlassen von "
     "Verzeichnissen startet den Dateienvergleich."},
    {"MEMO2", nullptr, nullptr, "General Error Window - When compiling, Errors and Warnings are listed here",
     "Allgemeines Fehlerfenster - W\x84hrend des Verarbeitens erscheinen hier Fehler und Warnungen"},
    {"LISTBOX1", nullptr, nullptr,
     "Editor Error Window - Quillmark lists here errors and warnings which refers to a specific line of the source "
     "text. Double clicking starts the editor with the related line.",
     "Quelltext-Fehlerfenster - Quillmark listet hier Fehler und Warnungen auf, die sich auf eine bestimmte Zeile "
     "im Quelltext beziehen. Mit Doppelklick gelangt man zum Editor."},
    {"LED1", nullptr, nullptr,
     "The Compile Thread LED glows while Quillmark compiles a job. These jobs are running inside a thread, so you "
     "can use the program nevertheless.",
     "W\x84hrend Quillmark Daten verarbeitet, leuchtet die LED. Das Verarbeiten geschieht in einem Thread, d.h. "
     "Quillmark kann w\x84hrend des Verarbeitens weiter benutzt werden."},
    {"BUTTON1", nullptr, nullptr, "aborts the compile thread ", "bricht den Verarbeitungsvorgang ab"},
    {"COMBOBOX1", nullptr, nullptr,
     "Shows the source file(s) of the QLP project currently open (in opposite to View - Source text which also "
     "shows the source files of former QLP projects) Double clicking or selecting starts the Editor.",
     "Zeigt den Quelltext / die Quelltexte des aktuellen QLP Projekts. (W\x84hrend Ansicht - Quelltext auch die der "
     "vorherigen QLP Projekte anzeigt.) Doppelklick oder Auswahl startet den Editor."},
    {"LABEL1", nullptr, nullptr,
     "numbers the compiled chapters. There are three parts of counting: for indexing headings (fast), indexing "
     "links (fast) and writing the target format (slow).",
     "z\x84hlt beim Verarbeiten die Kapitel des Projekts hoch. Dabei gibt es drei Durchg\x84nge: Indizieren der "
     "\x9A" "berschriften (schnell), Indizieren Stichwortverzeichnis (schnell), Schreiben des Zielformats "
     "(langsam)."},
    {"PROGRESSBAR1", nullptr, nullptr,
     "shows the working progress in percent while writing the target format and shows the current target format "
     "selected in the settings notebook (page main)",
     "zeigt den Arbeitsfortschritt beim Schreiben des Zielformates in Prozent an und zeigt das derzeit im "
     "Einstellungen-Buch (Seite Main) gew\x84hlte Zielformat an."},
};

// The items that a project enables.
const char* const kProjectItems[] = {"MENUITEM4",  "MENUITEM5",  "MENUITEM7",  "MENUITEM9", "MENUITEM10",
                                     "MENUITEM15", "MENUITEM21", "MENUITEM29"};

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

// A memo line never holds a line end of its own.
QString OneLine(QString text) {
  // Each character is replaced by one space, so "\r\n" becomes two spaces and the length stays the
  // same. A text cut to the line limit beforehand therefore still fits afterwards.
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

// The test ignores case and looks for the extension anywhere in the first argument: "book.qlp"
// counts, and so does "book.qlp.old". Later arguments are not looked at.
bool FirstArgumentNamesProject(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  return UpperCaseStr(arguments.front()).find(".QLP") != std::string::npos;
}

}  // namespace

void ShowPartMissing(const Core& c) {
  ShowMessageDialog(Msg(c, kPartMissingGerman, kPartMissingEnglish), kMsgInformation);
}

// Gives pairs of frequency in hertz and length in milliseconds. Four rising tones, 270 ms in all,
// need both success and no earlier error; a job that succeeded after reporting an error gets the
// single low tone.
std::vector<std::pair<int, int>> JobEndTones(bool beepWanted, bool success, bool noErrorSoFar) {
  if (!beepWanted) return {};
  if (success && noErrorSoFar) return {{523, 90}, {659, 60}, {784, 60}, {1047, 60}};
  return {{100, 500}};
}

// --- Creation and start-up ---

TForm1::TForm1(Core& core, JobHooks& hooks, QWidget* parent)
    : QMainWindow(parent), core_(core), hooks_(hooks), lastRun_(std::make_unique<Core>()) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quillmark"));
  core_.GuiPresent = 1;
  guiLanguage_ = 0;
  resizeBusy_ = false;

  // FORM1ONCREATE.
  sourceMenuList_.clear();
  // 0 means that no height has been recorded yet, so the first RESIZEITEMS only stores the pane
  // heights and does not scale them.
  LETZTEFORM1HEIGHT = 0;
  COMBOBOXLADEN = false;
  BuildMenus();
  BuildPanes();
  EDITMENUVORHANDEN = false;
  MEMOBALDAKTUALISIEREN = false;
  PROJEKTGEOEFFNET = false;
  // MENUEPUNKTSETZEN raises the counter before it uses it, so the first source item gets 39865.
  MENUZAEHLER = 39864;

  // The one reporter of the program, before any job runs.
  reporter_ = std::make_unique<GuiReporter>(core_, *this, logFiles_);
  core_.Reporter = reporter_.get();

  FRISCHERZEUGT = true;
  BUTTON1->setEnabled(false);
  jobParameters_.ImportFileName.clear();

  TIMER1 = new QTimer(this);
  TIMER1->setObjectName(QStringLiteral("TIMER1"));
  TIMER1->setInterval(500);
  connect(TIMER1, &QTimer::timeout, this, [this] { TIMER1ONTIMER(); });

  SetLed(false);
  // The design's English captions and hints.
  ApplyMenuCaptions(0);
  BUTTON1->setText(QStringLiteral("Stop"));
  // Hints are applied by object name, so the panes must have been built by now.
  ApplyHints(this, kHints, 0);
  InstallJobHooks();
}

TForm1::~TForm1() {
  // Set before anything else is taken down: the steps that a job waits for test it and return
  // without touching the other windows.
  closing_ = true;
  TIMER1->stop();
  // Qt's own dialogs speak English again without the window that switched
  // them.
  if (guiLanguage_ == 1) UseQtGermanTexts(false);
  // FORM1ONDESTROY: a running job is asked to stop, and no job may outlive
  // the window, its reporter or the hooks it was given.  While it ends, the
  // window's own queued calls go on being handled (the steps a job waits
  // for give up at once), so that the job never waits for this thread.
  if (tBearbeitungsThread* thread = processingThread_) {
    // This only asks the job to stop. The loop below waits in short turns of 10 ms and delivers
    // queued calls in between, because a job blocked in InWindowThread could otherwise never go on
    // to its end.
    core_.UserCancel = 1;
    while (!thread->wait(10)) QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // The wait has succeeded by now; a QThread must not be deleted while it is still running.
    delete thread;
    processingThread_ = nullptr;
  }
  // The hooks belong to the caller and may live longer than this window, while the functions in
  // them hold its address. The ProgramDirectory function that InstallJobHooks may set captures
  // nothing, so it can stay.
  hooks_.LogFiles = nullptr;
  hooks_.PostCommand = nullptr;
  hooks_.ShowError = nullptr;
  hooks_.SaveModifiedEditors = nullptr;
  hooks_.ReadNotebook = nullptr;
  hooks_.ProgramSettingsFromControls = nullptr;
  hooks_.ShowDocumentationWizard = nullptr;
  hooks_.OpenProject = nullptr;
  hooks_.AskYesNo = nullptr;
  hooks_.ShowTicker = nullptr;
  hooks_.AddMessageLine = nullptr;
  hooks_.SetProgressPosition = nullptr;
  hooks_.ShowProjectTitle = nullptr;
  hooks_.SetCaptions = nullptr;
  hooks_.RebuildSourceList = nullptr;
  hooks_.ShowNotebookSettings = nullptr;
  hooks_.EnableProjectMenus = nullptr;
  hooks_.OpenEditorsOnLoad = nullptr;
  // Another reporter may have been put in place meanwhile; only the window's own one, which is
  // destroyed with it, is taken out.
  if (core_.Reporter == reporter_.get()) core_.Reporter = nullptr;
}

void TForm1::BuildMenus() {
  MAINMENU1 = menuBar();
  MAINMENU1->setObjectName(QStringLiteral("MAINMENU1"));
  for (const MenuDesign& item : kMenuDesign) {
    QMenu* parentMenu = item.parent ? findChild<QMenu*>(QString::fromLatin1(item.parent)) : nullptr;
    const QString name = QString::fromLatin1(item.name);
    QAction* action = nullptr;
    if (item.subMenu) {
      auto* menu = new QMenu(this);
      menu->setObjectName(name);
      action = parentMenu ? parentMenu->addMenu(menu) : MAINMENU1->addMenu(menu);
    } else {
      action = new QAction(parentMenu ? static_cast<QObject*>(parentMenu) : this);
      // A plain item must name its parent menu in the table, since it is added through that
      // pointer without a test.
      parentMenu->addAction(action);
    }
    // For a sub-menu this names its menu action as well as the QMenu, so MenuItem finds both kinds
    // of entry by the same name.
    action->setObjectName(name);
    if (item.project) action->setEnabled(false);
  }
  MENUITEM1 = findChild<QMenu*>(QStringLiteral("MENUITEM1"));
  MENUITEM6 = findChild<QMenu*>(QStringLiteral("MENUITEM6"));
  MENUITEM8 = findChild<QMenu*>(QStringLiteral("MENUITEM8"));
  MENUITEM10 = findChild<QMenu*>(QStringLiteral("MENUITEM10"));
  MENUITEM13 = findChild<QMenu*>(QStringLiteral("MENUITEM13"));
  MENUITEM17 = findChild<QMenu*>(QStringLiteral("MENUITEM17"));
  MENUITEM20 = findChild<QMenu*>(QStringLiteral("MENUITEM20"));
  // The contents and index follow the project's source files.
  MenuItem("MENUITEM11")->setEnabled(false);
  MenuItem("MENUITEM12")->setEnabled(false);

  // "Compile to" posts the compile when the item itself is clicked; its
  // sub-menu holds the targets.
  MENUITEM1->installEventFilter(this);
  // Posting lets the menu finish its own click handling before the command runs. The name must be
  // one from kMenuDesign, because MenuItem returns null for an unknown one and connect needs an
  // object.
  auto post = [this](const char* name, int code) {
    connect(MenuItem(name), &QAction::triggered, this, [this, code] { PostCommandMessage(this, code); });
  };
  post("MENUITEM7", kJobSecondCompiler);
  post("MENUITEM15", kJobViewResult);
  post("MENUITEM9", kCmdViewSettings);
  post("MENUITEM11", kCmdViewContents);
  post("MENUITEM12", kCmdViewIndex);
  post("MENUITEM14", kCmdViewProgramSettings);
  post("MENUITEM19", kCmdShowDotCommandTree);
  connect(MenuItem("MENUITEM30"), &QAction::triggered, this, &QWidget::close);
}

// Searches the window's whole tree of children, first for an action and then for a menu whose
// action it returns. Each loop ends at its first hit, and null means that nothing has the name.
QAction* TForm1::MenuItem(const char* name) const {
  const QString wanted = QString::fromLatin1(name);
  for (QAction* action : findChildren<QAction*>(wanted)) return action;
  for (QMenu* menu : findChildren<QMenu*>(wanted)) return menu->menuAction();
  return nullptr;
}

void TForm1::BuildPanes() {
  SIZEBORDERS = new QSplitter(Qt::Vertical, this);
  SIZEBORDERS->setObjectName(QStringLiteral("SIZEBORDERS"));
  // Keeps a pane from being dragged down to nothing, which would also store a height of 0 for it.
  SIZEBORDERS->setChildrenCollapsible(false);

  TOOLBAR1 = new QWidget(SIZEBORDERS);
  TOOLBAR1->setObjectName(QStringLiteral("TOOLBAR1"));
  auto* topLayout = new QVBoxLayout(TOOLBAR1);
  topLayout->setContentsMargins(1, 1, 1, 1);
  topLayout->setSpacing(1);

  GROUPBOX1 = new QGroupBox(TOOLBAR1);
  GROUPBOX1->setObjectName(QStringLiteral("GROUPBOX1"));
  auto* groupLayout = new QHBoxLayout(GROUPBOX1);
  groupLayout->setContentsMargins(4, 2, 4, 2);
  PROGRESSBAR1 = new QProgressBar(GROUPBOX1);
  PROGRESSBAR1->setObjectName(QStringLiteral("PROGRESSBAR1"));
  PROGRESSBAR1->setRange(0, 100);
  PROGRESSBAR1->setValue(0);
  PROGRESSBAR1->setTextVisible(true);
  // A lone space replaces Qt's percent text; the name of the target takes its place when
  // kCmdShowTargetName arrives.
  PROGRESSBAR1->setFormat(QStringLiteral(" "));
  LED1 = new QLabel(GROUPBOX1);
  LED1->setObjectName(QStringLiteral("LED1"));
  LED1->setFixedSize(14, 14);
  BUTTON1 = new QPushButton(GROUPBOX1);
  BUTTON1->setObjectName(QStringLiteral("BUTTON1"));
  connect(BUTTON1, &QPushButton::clicked, this, [this] { BUTTON1ONCLICK(); });
  COMBOBOX1 = new QComboBox(GROUPBOX1);
  COMBOBOX1->setObjectName(QStringLiteral("COMBOBOX1"));
  COMBOBOX1->setMinimumContentsLength(12);
  COMBOBOX1->installEventFilter(this);
  // activated is sent for a choice by the user, not for a change made by the program; the flag
  // also holds it back while the list is being filled.
  connect(COMBOBOX1, &QComboBox::activated, this, [this](int) {
    if (!COMBOBOXLADEN) STARTESELECTEDQUELLTEXT();
  });
  LABEL1 = new QLabel(GROUPBOX1);
  LABEL1->setObjectName(QStringLiteral("LABEL1"));
  LABEL1->setMinimumWidth(50);
  groupLayout->addWidget(PROGRESSBAR1, 1);
  groupLayout->addWidget(LED1);
  groupLayout->addWidget(BUTTON1);
  groupLayout->addWidget(COMBOBOX1);
  groupLayout->addWidget(LABEL1);
  topLayout->addWidget(GROUPBOX1);

  MEMO1 = MakeMemo(TOOLBAR1, "MEMO1");
  topLayout->addWidget(MEMO1, 1);
  TICKER1 = new tTicker(TOOLBAR1);
  TICKER1->setObjectName(QStringLiteral("TICKER1"));
  topLayout->addWidget(TICKER1, 1);
  // The ticker shares its place with MEMO1, and ShowMessagePane shows one of the two at a time.
  TICKER1->hide();

  MEMO2 = MakeMemo(SIZEBORDERS, "MEMO2");

  TOOLBAR2 = new QWidget(SIZEBORDERS);
  TOOLBAR2->setObjectName(QStringLiteral("TOOLBAR2"));
  auto* bottomLayout = new QVBoxLayout(TOOLBAR2);
  bottomLayout->setContentsMargins(1, 0, 1, 0);
  LISTBOX1 = new QListWidget(TOOLBAR2);
  LISTBOX1->setObjectName(QStringLiteral("LISTBOX1"));
  bottomLayout->addWidget(LISTBOX1);
  connect(LISTBOX1, &QListWidget::itemDoubleClicked, this, [this] { LISTBOX1ONDBLCLICK(); });

  // The order matters: PaneHeights, SetPaneHeights and the stretch factors count on the top pane
  // being 0, the error memo 1 and the bottom pane 2.
  SIZEBORDERS->addWidget(TOOLBAR1);
  SIZEBORDERS->addWidget(MEMO2);
  SIZEBORDERS->addWidget(TOOLBAR2);
  SIZEBORDERS->setStretchFactor(0, 0);
  SIZEBORDERS->setStretchFactor(1, 1);
  SIZEBORDERS->setStretchFactor(2, 0);
  // QSplitter keeps a hidden handle at index 0, so the two visible borders are handles 1 and 2.
  SIZEBORDERS->handle(1)->setObjectName(QStringLiteral("SIZEBORDER1"));
  SIZEBORDERS->handle(2)->setObjectName(QStringLiteral("SIZEBORDER2"));
  // Dragging a border leaves the window height unchanged, so RESIZEITEMS only records the new
  // heights as the ones to scale from.
  connect(SIZEBORDERS, &QSplitter::splitterMoved, this, [this](int, int) { RESIZEITEMS(); });
  setCentralWidget(SIZEBORDERS);

  // Double clicks in the message panes compile; function keys reach the
  // handler from every pane.
  for (QPlainTextEdit* memo : {MEMO1, MEMO2}) {
    // Mouse events of a text pane arrive at its viewport and key events at the pane itself, so the
    // filter is needed on both.
    memo->viewport()->installEventFilter(this);
    memo->installEventFilter(this);
  }
  LISTBOX1->installEventFilter(this);

  // The design's size and pane heights: a third and a sixth of the window.
  resize(640, 480);
  SIZEBORDERS->setSizes({160, 240, 80});
}

// Steps of a job that the window does: the ones the job waits for run in
// this thread while it waits, the others are handed over.
void TForm1::InstallJobHooks() {
  hooks_.LogFiles = &logFiles_;
  hooks_.PostCommand = [this](int code, int argument) { PostCommandMessage(this, code, argument); };
  // The lambda takes a copy of the text, because the job goes on at once and its string may be
  // gone when the message is shown.
  hooks_.ShowError = [this](const std::string& text) {
    QMetaObject::invokeMethod(this, [this, text] { ShowMessage(text, 1); }, Qt::QueuedConnection);
  };
  // Takes a pointer to the member instead of the hook itself, so each call uses what WindowHooks
  // holds at that moment. An empty hook makes the step do nothing, and the job still goes on.
  auto waited = [this](std::function<void()> MainWindowHooks::*member) {
    return [this, member](Core&) {
      InWindowThread([this, member] {
        if (!closing_ && WindowHooks.*member) (WindowHooks.*member)();
      });
    };
  };
  hooks_.SaveModifiedEditors = waited(&MainWindowHooks::SaveModifiedEditors);
  hooks_.ReadNotebook = waited(&MainWindowHooks::ReadNotebook);
  hooks_.ProgramSettingsFromControls = waited(&MainWindowHooks::ProgramSettingsFromControls);
  // Stays empty when no wizard is installed, so the hook itself tells whether there is one. During
  // closing the caller gets a WizardAnswer with its default values.
  hooks_.ShowDocumentationWizard = nullptr;
  if (WindowHooks.ShowDocumentationWizard) {
    hooks_.ShowDocumentationWizard = [this](Core&) {
      WizardAnswer answer;
      InWindowThread([this, &answer] {
        if (!closing_ && WindowHooks.ShowDocumentationWizard) answer = WindowHooks.ShowDocumentationWizard();
      });
      return answer;
    };
  }
  // The answer is written through a reference, which works because InWindowThread returns only
  // after the step has run. While the window is closing the answer is no.
  hooks_.AskYesNo = [this](const std::string& question) {
    bool yes = false;
    InWindowThread([this, &question, &yes] {
      if (!closing_) yes = AskYesNo(std::string_view(question), kMsgConfirmation);
    });
    return yes;
  };
  hooks_.OpenProject = nullptr;
  if (WindowHooks.OpenProject) {
    hooks_.OpenProject = [this](Core&, const std::string& name) {
      InWindowThread([this, &name] {
        if (!closing_ && WindowHooks.OpenProject) WindowHooks.OpenProject(name);
      });
    };
  }

  // For steps whose result the job does not need. They run later in the window thread, so they
  // must hold copies and no references to the job's data.
  auto posted = [this](auto step) {
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
  };
  hooks_.ShowTicker = [this, posted](bool ticker) { posted([this, ticker] { ShowMessagePane(ticker); }); };
  hooks_.AddMessageLine = [this, posted](const std::string& text) {
    const QString line = FromCodePage(text);
    posted([this, line] { AddLine(OutputPane::Messages, line); });
  };
  hooks_.SetProgressPosition = [this, posted](int position) {
    posted([this, position] { ShowProgressPercent(position); });
  };
  hooks_.ShowProjectTitle = [this, posted](const std::string& name) {
    const QString title = QStringLiteral("Quillmark - ") + FromCodePage(name);
    posted([this, title] { setWindowTitle(title); });
  };
  hooks_.SetCaptions = [this, posted](int language) { posted([this, language] { SetCaptions(language); }); };
  hooks_.RebuildSourceList = [this, posted](const std::vector<std::string>& names) {
    posted([this, names] { RebuildSourceList(names); });
  };
  hooks_.ShowNotebookSettings = [this, posted](Core&) {
    posted([this] {
      if (WindowHooks.ShowNotebookSettings) WindowHooks.ShowNotebookSettings();
    });
  };
  // Contents and index need source files and not just an open project, so they follow hasSources
  // instead of being enabled with the other project items.
  hooks_.EnableProjectMenus = [this, posted](bool hasSources) {
    posted([this, hasSources] {
      PROJEKTFREIGEBEN();
      MenuItem("MENUITEM11")->setEnabled(hasSources);
      MenuItem("MENUITEM12")->setEnabled(hasSources);
      GGFSEDITMENUERZEUGEN();
    });
  };
  // Runs directly in the caller's thread and only reads a setting, so it needs no step in the
  // window thread.
  hooks_.OpenEditorsOnLoad = [this] { return core_.ProgramSettings.OpenEditorsOnLoad != 0; };
  // A function that the caller has already set is kept.
  if (!hooks_.ProgramDirectory) hooks_.ProgramDirectory = [](const Core& c) { return ProgramDirectory(c); };
}

void TForm1::InWindowThread(const std::function<void()>& step) {
  // In the window's own thread the step is called directly: a blocking queued call to the same
  // thread would wait for itself for ever.
  if (QThread::currentThread() == thread()) {
    step();
    return;
  }
  // Blocks the job until the window thread has run the step, so the reference to step and those
  // held inside it stay valid. The window thread must therefore go on handling events while it
  // waits for a job.
  QMetaObject::invokeMethod(this, [&step] { step(); }, Qt::BlockingQueuedConnection);
}

void TForm1::InitHelp(const std::string& dataDirectory) {
  exeDirectory_ = ProgramDirectory(core_);
  programDataOptions_ = ProgramDataOptions{};
  programDataOptions_.Directory = dataDirectory;
  programDataOptions_.HasParameters = !hooks_.Arguments.empty();
  programDataOptions_.GermanSystem = GermanSystemLocale();
  programDataOptions_.ShowError = [](const std::string& text) { ShowMessageDialog(text, kMsgError); };
  // The result decides whether the first show restores the window placement. initHelpDone_ is set
  // either way, and closing writes the data file back because of it.
  programDataRead_ = ReadProgramDataFile(core_, programDataOptions_);
  initHelpDone_ = true;
  // Set for a moment only, because GuiLanguageName reads it for the help path: language 1 gives
  // the "German" directory. Going back to 0 at the end lets SetCaptions see the change from
  // English to German and apply the captions.
  guiLanguage_ = core_.ProgramSettings.Language == 1 ? 1 : 0;
  core_.IniSettings.Language = guiLanguage_;
  helpFileName_ = platform::JoinPath(platform::JoinPath(exeDirectory_, GuiLanguageName()), "Quillo.hlp");
  helpTitle_ = std::string("Quillmark 4.20") + (guiLanguage_ == 1 ? " Dokumentation" : " Documentation");
  // The captions still show the English design until they are switched.
  guiLanguage_ = 0;
}

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // Qt sends a show event again when the window is hidden and shown later; the set-up below may
  // run only once.
  if (!shownOnce_) {
    shownOnce_ = true;
    FORM1ONSETUPSHOW();
  }
}

void TForm1::FORM1ONSETUPSHOW() {
  COMPILEMENUEPUNKTE();
  // Posted instead of called, so the start-up job begins after this set-up has ended and control
  // is back in the event loop.
  PostCommandMessage(this, kJobStartup);
  TICKER1->setFont(MEMO1->font());
  TICKER1->SetColours(MEMO1->palette().color(QPalette::Base), MEMO1->palette().color(QPalette::Text));
  RESIZEITEMS();
  SampleFonts = {QFont(QStringLiteral("Helv"), 10), QFont(QStringLiteral("Times New Roman"), 10),
                 QFont(QStringLiteral("Courier"), 10)};
  TIMER1->start();
  if (programDataRead_) {
    // The placement comes first because it can change the window height, from which the default
    // pane heights below are worked out.
    RestoreFormPlacement(core_, this, 1);
    const ProgramSettingsRecord& s = core_.ProgramSettings;
    const int h = height();
    // A stored height of 0 or less means that there is none. A window 600 high then gets 200 for
    // the top pane and 100 for the bottom one, and the error memo takes the rest.
    SetPaneHeights(s.Toolbar1Height > 0 ? s.Toolbar1Height : h / 3, s.Toolbar2Height > 0 ? s.Toolbar2Height : h / 6);
    RESIZEITEMS();
    for (int number : {2, 3, 4, 6, 7, 8})
      if (QWidget* form = forms_[static_cast<std::size_t>(number)]) RestoreFormPlacement(core_, form, number);
  }
  // With a project on the command line its settings file gives the language.
  if (!FirstArgumentNamesProject(hooks_.Arguments)) SetCaptions(core_.ProgramSettings.Language);
  // The design's "Edit" menu is not used.
  if (MENUITEM13) {
    // The menu takes its own item with it. Their rows stay in kMenuDesign, so MenuItem returns
    // null for these two names from here on.
    MAINMENU1->removeAction(MENUITEM13->menuAction());
    delete MENUITEM13;
    MENUITEM13 = nullptr;
  }
}

void TForm1::COMPILEMENUEPUNKTE() {
  for (int code = 0; code < 6; ++code) {
    // Items that exist are kept, so a second call adds none twice.
    if (COMPILEMENUITEM[code]) continue;
    auto* item = new QAction(FromCodePage(TargetNames[code].data()), MENUITEM6);
    item->setObjectName(QString::fromLatin1(TargetNames[code].data()));
    item->setData(kFirstTargetItemId + code);
    // A project may have been opened before these items were made; PROJEKTFREIGEBEN could not
    // enable them then, so the state is taken over here.
    item->setEnabled(PROJEKTGEOEFFNET);
    MENUITEM6->addAction(item);
    connect(item, &QAction::triggered, this, [this, code] { FORM1ONCOMMAND(kFirstTargetItemId + code); });
    COMPILEMENUITEM[code] = item;
  }
}

// --- Layout ---

std::vector<int> TForm1::PaneHeights() const {
  // value gives 0 for a missing entry, so the result has three heights in any case.
  const QList<int> sizes = SIZEBORDERS->sizes();
  return {sizes.value(0), sizes.value(1), sizes.value(2)};
}

void TForm1::SetPaneHeights(int toolbar1, int toolbar2) {
  const std::vector<int> now = PaneHeights();
  const int total = now[0] + now[1] + now[2];
  // The error memo gets what the two tool bars leave: 480 - 160 - 80 = 240. If they ask for more
  // than there is, it gets 0 and the splitter settles the sizes.
  const int middle = std::max(0, total - toolbar1 - toolbar2);
  SIZEBORDERS->setSizes({toolbar1, middle, toolbar2});
}

void TForm1::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  RESIZEITEMS();
}

void TForm1::RESIZEITEMS() {
  // A splitter without height has no shares to keep yet. resizeBusy_ stops a second entry through
  // an event that setting the sizes may cause.
  if (SIZEBORDERS->height() == 0 || resizeBusy_) return;
  resizeBusy_ = true;
  const int windowHeight = height();
  // Scales from the last recorded height: when the window grows from 480 to 600, a top pane of 160
  // becomes 160 * 600 / 480 = 200 and a bottom pane of 80 becomes 100. The multiplication comes
  // first so that the integer division loses less than one pixel.
  if (windowHeight != LETZTEFORM1HEIGHT && LETZTEFORM1HEIGHT != 0) {
    // Both tool bars keep their share of the window.
    const int toolbar1 = toolbarHeights_[0] * windowHeight / LETZTEFORM1HEIGHT;
    const int toolbar2 = toolbarHeights_[1] * windowHeight / LETZTEFORM1HEIGHT;
    SetPaneHeights(toolbar1, toolbar2);
  }
  LETZTEFORM1HEIGHT = windowHeight;
  // The heights are read back from the splitter because it may have adjusted the requested ones to
  // the minimum sizes of its panes.
  const std::vector<int> heights = PaneHeights();
  toolbarHeights_ = {heights[0], heights[2]};
  resizeBusy_ = false;
}

void TForm1::ShowMessagePane(bool ticker) {
  MEMO1->setVisible(!ticker);
  TICKER1->setVisible(ticker);
}

// --- Captions and menus ---

void TForm1::SetCaptions(int language) {
  // Any value other than 1 counts as English.
  const int wanted = language == 1 ? 1 : 0;
  // Only a change of language gets into one of the two branches; a repeated call with the same
  // language just assigns the hints again.
  if (guiLanguage_ != 1 && wanted == 1) {
    ApplyMenuCaptions(1);
    if (WindowHooks.SetCaptions) WindowHooks.SetCaptions(1);
    // The flag is touched only when loading the German texts has failed, and exchange sets it in
    // the same step, so the message appears at most once for this window.
    if (!UseQtGermanTexts(true) && !std::exchange(qtTextsMissingTold_, true)) {
      ShowMessage("Die deutschen Texte von Qt (Debian-Paket qt6-translations-l10n) sind nicht installiert; die "
                  "Standard-Dialoge von Qt bleiben englisch.",
                  2);
    }
  } else if (guiLanguage_ != 0 && wanted == 0) {
    UseQtGermanTexts(false);
    // The captions stay German until the program starts again.
    ShowMessage("Please restart Quillmark to get all dialogs in English", 2);
  }
  guiLanguage_ = wanted;
  // AssignHints reads the language from this setting and not from guiLanguage_, so it must be
  // stored before the call.
  core_.IniSettings.Language = wanted;
  AssignHints();
}

// Hints are switched in both directions, so they turn English at once while German captions
// remain.
void TForm1::AssignHints() {
  const int language = core_.IniSettings.Language == 1 ? 1 : 0;
  ApplyHints(this, kHints, language);
  if (WindowHooks.AssignHints) WindowHooks.AssignHints(language);
}

void TForm1::ApplyMenuCaptions(int language) {
  const bool german = language == 1;
  for (const MenuDesign& item : kMenuDesign) {
    QAction* action = MenuItem(item.name);
    // The "Edit" menu and its item are deleted at the first show, so a later switch finds no
    // action for their rows.
    if (!action) continue;
    const char* caption = german && item.german ? item.german : item.english;
    action->setText(FromCodePage(caption));
    if (item.subMenu) {
      if (QMenu* menu = action->menu()) menu->setTitle(FromCodePage(caption));
    }
  }
}

std::string TForm1::GuiLanguageName() const { return guiLanguage_ == 1 ? "German" : "English"; }

void TForm1::TITELZEILEAKTUALISIEREN() {
  setWindowTitle(QStringLiteral("Quillmark - ") + FromCodePage(platform::FileNamePart(core_.ProjectFileName)));
}

void TForm1::PROJEKTFREIGEBEN() {
  // The flag is set as well as the items, because the target items may not exist yet;
  // COMPILEMENUEPUNKTE reads it when it makes them.
  PROJEKTGEOEFFNET = true;
  for (const char* name : kProjectItems) MenuItem(name)->setEnabled(true);
  for (QAction* item : COMPILEMENUITEM)
    if (item) item->setEnabled(true);
}

void TForm1::QUELLDATEIMENUITEMS() {
  const bool hasSources = !core_.SourceFileList.empty();
  MenuItem("MENUITEM11")->setEnabled(hasSources);
  MenuItem("MENUITEM12")->setEnabled(hasSources);
}

void TForm1::QUELLTEXTMENUEPUNKTE() {
  std::vector<std::string> names;
  for (const SourceFileNode& node : core_.SourceFileList) names.push_back(node.FileName);
  RebuildSourceList(names);
}

void TForm1::RebuildSourceList(const std::vector<std::string>& names) {
  // Held for the whole refill, so that a selection made by the program does not open an editor.
  COMBOBOXLADEN = true;
  // Only the combo box starts afresh. The menu keeps its earlier entries, so files of former
  // projects stay reachable there.
  COMBOBOX1->clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // With several files the first one opens a new group in the menu. The menu gets the absolute
    // path, while the combo box keeps the name as it was given.
    MENUEPUNKTSETZEN(AbsolutePath(names[i]), i == 0 && names.size() > 1);
    COMBOBOX1->addItem(FromCodePage(platform::FileNamePart(names[i])), QString::fromStdString(names[i]));
  }
  if (!names.empty()) COMBOBOX1->setCurrentIndex(0);
  COMBOBOXLADEN = false;
}

void TForm1::MENUEPUNKTSETZEN(const std::string& fileName, bool newColumn) {
  // File names are compared without regard to case. A file already in the menu returns before the
  // counter is raised, so it uses up no command number.
  const std::string wanted = UpperCaseStr(fileName);
  for (const SourceMenuEntry& entry : sourceMenuList_)
    if (UpperCaseStr(entry.FileName) == wanted) return;
  ++MENUZAEHLER;
  const std::string caption = platform::FileNamePart(fileName);
  // The menu has no columns of its own: a separator starts the new group.
  if (newColumn && !MENUITEM10->actions().isEmpty()) MENUITEM10->addSeparator();
  auto* item = new QAction(FromCodePage(caption), MENUITEM10);
  item->setObjectName(FromCodePage(caption));
  item->setData(MENUZAEHLER);
  MENUITEM10->addAction(item);
  // The lambda needs the number of this item; MENUZAEHLER itself moves on with the next one.
  const int id = MENUZAEHLER;
  connect(item, &QAction::triggered, this, [this, id] { FORM1ONCOMMAND(id); });
  sourceMenuList_.push_back(SourceMenuEntry{Cut(fileName, 255), item, MENUZAEHLER});
}

void TForm1::STARTESELECTEDQUELLTEXT() {
  if (COMBOBOXLADEN) return;
  const int index = COMBOBOX1->currentIndex();
  // An empty combo box has index -1.
  if (index < 0) return;
  const std::string name = COMBOBOX1->itemData(index).toString().toStdString();
  OpenInEditor(name, 0);
}

void TForm1::GGFSEDITMENUERZEUGEN() { EDITMENUVORHANDEN = true; }

// Sorts a command by its number range: targets, source files, editor commands. A number outside
// these ranges, or one whose source entry is not found, has no effect.
void TForm1::FORM1ONCOMMAND(int commandId) {
  if (commandId >= kFirstTargetItemId && commandId < kFirstTargetItemId + 6) {
    const int target = commandId - kFirstTargetItemId;
    // The target has to be set before the compile starts. The two messages are handled in the
    // order they are posted, so its name is shown before the job begins.
    if (WindowHooks.NotebookSetTarget) WindowHooks.NotebookSetTarget(target);
    PostCommandMessage(this, kCmdShowTargetName, target);
    PostCommandMessage(this, kJobCompile);
    return;
  }
  if (commandId > 39864 && commandId <= kLastSourceItemId) {
    for (const SourceMenuEntry& entry : sourceMenuList_) {
      if (entry.CommandId != commandId) continue;
      OpenInEditor(entry.FileName, 0);
      return;
    }
    return;
  }
  if (commandId >= kFirstEditorCommandId && commandId <= kLastEditorCommandId) {
    // Editor commands need a current editor; without one they are dropped silently, unlike
    // kCmdEditorFunction, which shows a message.
    if (WindowHooks.HasCurrentEditor && WindowHooks.HasCurrentEditor() && WindowHooks.RunEditorCommand)
      WindowHooks.RunEditorCommand(commandId);
  }
}

// --- Command messages ---

bool TForm1::event(QEvent* e) {
  // The event type is checked before the cast, since it alone tells which class the event really
  // has.
  if (e->type() == kCommandMessage) {
    const auto* message = static_cast<CommandMessageEvent*>(e);
    BEARBEITEUSERMESSAGE(message->Code(), message->Argument());
    return true;
  }
  if (e->type() == kEditorCommandMessage) {
    const auto* message = static_cast<EditorCommandMessageEvent*>(e);
    BEARBEITEQUEDITORMESSAGE(message->Code(), message->Argument());
    return true;
  }
  return QMainWindow::event(e);
}

void TForm1::RegisterForm(int number, QWidget* form) {
  // The number is the index into forms_; number 1 is this window and is never stored there.
  if (number >= 2 && number <= 13) forms_[static_cast<std::size_t>(number)] = form;
}

void TForm1::ShowWindowByNumber(int number) {
  QWidget* form = number == 1 ? this : (number >= 2 && number <= 13 ? forms_[static_cast<std::size_t>(number)] : nullptr);
  if (!form) return;
  // showNormal also brings back a minimised window, which raise alone would not do.
  form->showNormal();
  form->raise();
  form->activateWindow();
}

// Commands with a case of their own are carried out even while a job runs; only the codes that
// reach the end of the switch are refused during one.
void TForm1::BEARBEITEUSERMESSAGE(int code, int argument) {
  // A window that is not there yet says so.
  auto call = [this](const std::function<void()>& hook) {
    if (hook)
      hook();
    else
      ShowPartMissing(core_);
  };
  switch (code) {
    case kCmdResizeItems:
      RESIZEITEMS();
      return;
    case kCmdShowWindow:
      if (argument >= 1 && argument <= 13) ShowWindowByNumber(argument);
      return;
    // Nothing is done for these here, but they must be listed: otherwise they would reach the
    // default and be taken for jobs.
    case kCmdWindowClosed:
    case kCmdEditorOpened:
    case kCmdEditorClosed:
    case kCmdEditMenusBuilt:
      return;
    case kCmdShowMainWindow:
      ShowWindowByNumber(1);
      return;
    case kCmdSourceFilesChanged:
    case kCmdSourceMenuChanged:
      // A running job may be changing the source files: the menus follow
      // when it has ended.
      if (processingThread_) {
        (code == kCmdSourceMenuChanged ? sourceMenuPending_ : sourceItemsPending_) = true;
      } else if (code == kCmdSourceMenuChanged) {
        QUELLTEXTMENUEPUNKTE();
      } else {
        QUELLDATEIMENUITEMS();
      }
      return;
    case kCmdViewContents:
      call(WindowHooks.ViewContents);
      return;
    case kCmdViewIndex:
      call(WindowHooks.ViewIndex);
      return;
    case kCmdViewSettings:
      call(WindowHooks.ViewSettings);
      return;
    case kCmdViewProgramSettings:
    case kCmdViewEditorSettings:
      if (WindowHooks.ViewProgramSettings)
        WindowHooks.ViewProgramSettings(code == kCmdViewEditorSettings);
      else
        ShowPartMissing(core_);
      return;
    case kCmdShowDotCommandTree:
      call(WindowHooks.ShowDotCommandTree);
      return;
    case kCmdOpenAllSources:
      call(WindowHooks.OpenAllSources);
      return;
    case kCmdSetLanguage:
      SetCaptions(argument);
      return;
    case kCmdEditorFunction:
      if (!WindowHooks.HasCurrentEditor || !WindowHooks.HasCurrentEditor()) {
        ShowMessage(Msg(core_,
                        "Es war gerade eben kein Editor aktiv, deshalb kann die Funktion nicht ausgef\x81hrt werden. "
                        "Achten Sie bitte auch auf die Cursorposition im Editor!",
                        "Because no editor had the focus, the function can't be executed. Also take a look at the "
                        "cursor position in the editor!"),
                    1);
      } else if (WindowHooks.RunEditorCommand) {
        WindowHooks.RunEditorCommand(argument);
      }
      return;
    case kCmdShowTargetName: {
      // Any argument outside 0 to 5 clears the name instead of reading past the target table.
      const char* name = argument >= 0 && argument < 6 ? TargetNames[argument].data() : "";
      PROGRESSBAR1->setFormat(QStringLiteral(" ") + QString::fromLatin1(name));
      return;
    }
    case kCmdShowLoadProgress:
      core_.Reporter->WriteLine(LoadProgressText, false);
      return;
    default:
      break;
  }
  // Only the low byte of the code is the job number, so a code of 0x0203 would start job 3.
  const int job = code & 0xFF;
  if (!RefusedWhileBusy()) VERARBEITENSTARTEN(job);
}

bool TForm1::RefusedWhileBusy() {
  // ledCondition_ is the window's busy flag and not just the colour of the lamp: it is set as a
  // job starts and cleared in JobThreadFinished.
  if (!ledCondition_) return false;
  ShowMessage(Msg(core_, "Verarbeitung l\x84uft noch. Vor einem erneuten Job mu\xE1 der alte erst beendet sein!",
                  "Quillmark is still processing. Before starting the next process, you need to stop the old one."),
              1);
  return true;
}

void TForm1::BEARBEITEQUEDITORMESSAGE(int code, int argument) {
  if (WindowHooks.HasCurrentEditor && WindowHooks.HasCurrentEditor() && WindowHooks.HandleEditorCode)
    WindowHooks.HandleEditorCode(code, argument);
}

// --- Jobs ---

void TForm1::VERARBEITENSTARTEN(int job) {
  // Messages are handled one after another in this thread, so this test is enough to keep a second
  // job from starting.
  if (processingThread_) return;  // one job at a time
  SetLed(true);
  MEMO1->clear();
  TICKER1->TickerReset();
  MEMO2->clear();
  LISTBOX1->clear();
  // Cleared together with LISTBOX1, because a row of that list is the index of its record here.
  errorRecords_.clear();
  // Values still in the settings controls are taken over before the thread starts, so that the job
  // works with them.
  if (WindowHooks.ProgramSettingsFromControls) WindowHooks.ProgramSettingsFromControls();

  // Installed again for each job: the wizard and open-project hooks are set only if WindowHooks
  // has them, and that may have changed since the window was made.
  InstallJobHooks();
  auto* thread = new tBearbeitungsThread(core_, hooks_);
  thread->JOB = job;
  thread->Run.Parameters = jobParameters_;
  // finished is sent from the worker thread; the queued connection brings the handler into the
  // window thread, where the widgets may be touched.
  connect(thread, &QThread::finished, this, [this, thread] { JobThreadFinished(thread); }, Qt::QueuedConnection);
  processingThread_ = thread;
  reporter_->BeginJob();
  // Drops a refresh that was asked for during an earlier job which ended without a finished run.
  refreshPending_ = false;
  const Byte level = core_.ProgramSettings.ThreadPriority;
  // Levels 0 to 5 are passed on, and a larger value is replaced by 3.
  thread->PriorityLevel = level <= 5 ? level : 3;
  thread->start();
  BUTTON1->setEnabled(true);
}

void TForm1::JobThreadFinished(tBearbeitungsThread* thread) {
  // A queued call may still arrive while the window closes or after its thread was replaced; it
  // must not touch the current job.
  if (closing_ || thread != processingThread_) return;
  // finished is sent shortly before the thread has really ended, and deleting it earlier would
  // abort the program.
  thread->wait();
  // The code that the reporter recorded goes first; the thread's own code counts only if the
  // reporter saw no end of the job.
  const std::int32_t code = reporter_->JobEnded() ? reporter_->EndCode() : thread->EndCode();
  // The windows read the last finished run, never a half-built one.
  const bool finished = RunFinished(thread->Run, code);
  // A run that did not finish leaves lastRun_ and its number alone, so the other windows go on
  // showing the earlier one.
  if (finished) {
    TakeFinishedRun(core_, *lastRun_);
    hasLastRun_ = true;
    ++lastRunNumber_;
  }
  // The end of the job, once.
  if (core_.CompileRunning) PlayJobEndBeep(core_.JobSucceeded != 0);
  SetLed(false);
  // A request to stop must not carry over to the next job.
  core_.UserCancel = 0;
  BUTTON1->setEnabled(false);
  ShowMessagePane(false);
  // Cleared before the steps below: RefreshViews would otherwise find a running job and put the
  // refresh off again.
  processingThread_ = nullptr;
  delete thread;
  ++jobEndCount_;
  lastJobEndCode_ = code;
  // exchange clears the flag as it reads it, so however many messages came in during the job, the
  // menus are rebuilt once.
  if (std::exchange(sourceMenuPending_, false)) QUELLTEXTMENUEPUNKTE();
  if (std::exchange(sourceItemsPending_, false)) QUELLDATEIMENUITEMS();
  if (finished && refreshPending_) {
    refreshPending_ = false;
    RefreshViews();
  }
  // Sent when the window is idle again. StopJobAndWait ends its loop on this signal, and its
  // caller may then go on as if no job had run.
  emit JobEnded(code);
  if (closeAfterJob_) {
    // The lamp is off by now, so close goes through the whole close query, including the question
    // about unsaved changes.
    closeAfterJob_ = false;
    close();
  }
}

void TForm1::DiscardLastRun() {
  // An empty Core takes the old one's place, so lastRun_ is never null for its readers.
  lastRun_ = std::make_unique<Core>();
  hasLastRun_ = false;
  // The number goes up although there is no new run, so that a window comparing numbers sees that
  // its list points into contents that are gone.
  ++lastRunNumber_;
}

void TForm1::BUTTON1ONCLICK() {
  // The click only sets the request; the job has to notice it and end by itself, and
  // JobThreadFinished then clears up as for any other job.
  core_.UserCancel = 1;
  core_.JobSucceeded = 0;
}

void TForm1::StopJobAndWait() {
  if (!ledCondition_) return;
  core_.UserCancel = 1;
  // A loop of its own keeps events flowing while the caller waits. A plain wait on the thread
  // could block for ever, since the job may itself be waiting for a step in this thread.
  QEventLoop loop;
  connect(this, &TForm1::JobEnded, &loop, &QEventLoop::quit);
  if (ledCondition_) loop.exec();
}

void TForm1::SetLed(bool on) {
  ledCondition_ = on;
  LED1->setStyleSheet(on ? QStringLiteral("background-color: rgb(0,200,0); border-radius: 7px;")
                         : QStringLiteral("background-color: rgb(90,90,90); border-radius: 7px;"));
}

void TForm1::PlayJobEndBeep(bool success) {
  const auto tones = JobEndTones(core_.IniSettings.Beep != 0, success, core_.NoErrorSoFar != 0);
  int at = 0;
  for (const auto& [hz, ms] : tones) {
    if (WindowHooks.Tone) {
      WindowHooks.Tone(hz, ms);
    } else {
      // The toolkit has one system sound: it stands for each tone.
      QTimer::singleShot(at, this, [] { QApplication::beep(); });
    }
    // Spaces the substitute beeps by the lengths of the tones before them: the four success tones
    // start at 0, 90, 150 and 210 ms.
    at += ms;
  }
}

// --- Timer, keys, mouse ---

void TForm1::TIMER1ONTIMER() {
  FRISCHERZEUGT = false;
  MEMOBALDAKTUALISIEREN = true;
  if (WindowHooks.FocusLastFunctionEditor) WindowHooks.FocusLastFunctionEditor();
}

void TForm1::keyPressEvent(QKeyEvent* e) {
  if (FunctionKeyHandler(core_, this, *e)) return;
  QMainWindow::keyPressEvent(e);
}

bool TForm1::eventFilter(QObject* watched, QEvent* e) {
  // A click on an item that opens a sub-menu does not trigger its action, so the mouse release is
  // caught here and compared with the item under the pointer.
  if (watched == MENUITEM1 && e->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(e);
    if (MENUITEM1->actionAt(mouse->position().toPoint()) == MENUITEM6->menuAction()) {
      // "Compile to" itself was chosen.
      MENUITEM1->close();
      PostCommandMessage(this, kJobCompile);
      return true;
    }
  }
  // Returning true keeps the double click from the memo, which would otherwise select a word.
  if (e->type() == QEvent::MouseButtonDblClick && (watched == MEMO1->viewport() || watched == MEMO2->viewport())) {
    PostCommandMessage(this, kJobCompile);
    return true;
  }
  if (e->type() == QEvent::KeyPress && (watched == MEMO1 || watched == MEMO2 || watched == COMBOBOX1 ||
                                        watched == LISTBOX1)) {
    // A key that the handler does not take goes on to the pane, so the cursor keys still work
    // there.
    if (FunctionKeyHandler(core_, this, *static_cast<QKeyEvent*>(e))) return true;
  }
  if (watched == COMBOBOX1 && e->type() == QEvent::MouseButtonDblClick) {
    STARTESELECTEDQUELLTEXT();
    return true;
  }
  return QMainWindow::eventFilter(watched, e);
}

void TForm1::LISTBOX1ONDBLCLICK() {
  const int row = LISTBOX1->currentRow();
  // Guards the lookup against a list without a current row and against a row that has no record.
  if (row < 0 || row >= static_cast<int>(errorRecords_.size())) return;
  const ErrorEntry& record = errorRecords_[static_cast<std::size_t>(row)];
  OpenInEditor(record.FileName, record.FileLine);
}

void TForm1::OpenInEditor(const std::string& fileName, std::int32_t line) {
  // Callers that know no line, such as the combo box and the source menu, pass 0; the error list
  // passes the line of its record.
  if (WindowHooks.OpenEditorWindow)
    WindowHooks.OpenEditorWindow(fileName, line, true);
  else
    ShowPartMissing(core_);
}

// --- Closing ---

bool TForm1::NOTCANCELPROJECT() {
  // Asks a running job to stop, but does not wait for it. The message box keeps events running
  // while it is open, so the job may have ended by the time the user confirms.
  if (ledCondition_) {
    core_.UserCancel = 1;
    ShowMessage(Msg(core_,
                    "Ein Thread l\x84uft noch. Bitte warten Sie mit dem Klicken auf OK einen kurzen Moment, "
                    "bis die gr\x81ne LED nicht mehr leuchtet!",
                    "Still processing. Before clicking to OK, please wait until the LED expires."),
                2);
  }
  // Without the hook there is nothing to ask, and closing may go on. False from the query is the
  // one way in which this method stops it.
  if (WindowHooks.SaveChangesQuery && !WindowHooks.SaveChangesQuery()) return false;
  return true;
}

void TForm1::closeEvent(QCloseEvent* e) {
  // Further attempts to close are swallowed here, so the user is not asked again while the job
  // winds down.
  if (closeAfterJob_ && ledCondition_) {
    // Already closing: the window goes when the job has ended.
    e->ignore();
    return;
  }
  FORM1ONCLOSEQUERY(e);
}

void TForm1::FORM1ONCLOSEQUERY(QCloseEvent* e) {
  if (!NOTCANCELPROJECT()) {
    e->ignore();
    return;
  }
  // Tested again, because the job may have ended while NOTCANCELPROJECT showed its message; the
  // window then closes at once.
  if (ledCondition_) {
    // The job was asked to stop; the window closes when it has ended, so
    // that nothing is taken from under it.
    closeAfterJob_ = true;
    e->ignore();
    return;
  }
  // Sizes and placements are taken while the windows are still open, and they go into the settings
  // before the data file is written below.
  const std::vector<int> heights = PaneHeights();
  core_.ProgramSettings.Toolbar1Height = static_cast<std::int16_t>(heights[0]);
  core_.ProgramSettings.Toolbar2Height = static_cast<std::int16_t>(heights[2]);
  SaveFormPlacement(core_, this, 1);
  for (int number = 2; number <= 8; ++number)
    if (QWidget* form = forms_[static_cast<std::size_t>(number)]) SaveFormPlacement(core_, form, number);
  if (WindowHooks.CloseAllEditors) WindowHooks.CloseAllEditors();
  core_.ProgramSettings.Language = guiLanguage_;
  if (WindowHooks.ProgramSettingsFromControls) WindowHooks.ProgramSettingsFromControls();
  // The programs a project set are not the installation's.
  KeepProjectProgramsOutOfDataFile(core_);
  // Only a program that read its data file at the start writes it back.
  if (initHelpDone_) WriteProgramDataFile(core_, programDataOptions_);
  e->accept();
}

// --- Messages ---

void TForm1::ShowMessage(std::string_view text, int kind) { ShowMessageDialog(text, kind); }

// --- The reporter's view ---

QPlainTextEdit* TForm1::Pane(OutputPane pane) const { return pane == OutputPane::Errors ? MEMO2 : MEMO1; }

void TForm1::AppendToLastLine(OutputPane pane, const QString& text) {
  QPlainTextEdit* memo = Pane(pane);
  QTextDocument* doc = memo->document();
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  // The space makes the document non-empty, so a following AddLine starts a new line instead of
  // joining this one.
  if (doc->isEmpty()) cursor.insertText(QStringLiteral(" "));
  // A block's length counts its end mark, hence the 1. With 250 characters in the last line there
  // is room for 5 more, and the rest of the text is dropped without a new line.
  const int room = kMemoLineLength - (doc->lastBlock().length() - 1);
  if (room > 0) cursor.insertText(OneLine(text.left(room)));
}

void TForm1::AddLine(OutputPane pane, const QString& text) {
  QPlainTextEdit* memo = Pane(pane);
  QTextDocument* doc = memo->document();
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  // The first line goes into the block that an empty document already has; a new block there would
  // leave a blank line at the top.
  if (!doc->isEmpty()) cursor.insertBlock();
  cursor.insertText(OneLine(text.left(kMemoLineLength)));
}

void TForm1::TickerAppend(const QString& text) { TICKER1->TickerAppend(text); }

void TForm1::TickerNewLine() { TICKER1->TickerNewLine(); }

void TForm1::AddErrorRecord(const ErrorEntry& entry, const QString& listLine) {
  // Record and list line are added as a pair, so that LISTBOX1ONDBLCLICK finds the record by its
  // row.
  errorRecords_.push_back(entry);
  LISTBOX1->addItem(listLine);
}

void TForm1::ShowProgressCount(int count) { LABEL1->setText(QString::number(count)); }

void TForm1::ShowProgressPercent(int percent) { PROGRESSBAR1->setValue(std::clamp(percent, 0, 100)); }

// Gives the contrast of two colours from 1 for equal ones up to 21 for black and white, where (1 +
// 0.05) / (0 + 0.05) = 21. The lighter colour always goes on top, so the order of the arguments
// does not matter.
double ContrastRatio(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& c) {
    // Undoes the sRGB curve, since the weights in the next line hold for linear light only. Both
    // parts of the curve work on values from 0 to 1, as redF and its fellows return them.
    auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

ProgressBarColours ProgressColours(ProgressColour colour, const QPalette& palette) {
  // The middle colour, for text on the filled part, depends on the chunk colour and is chosen at
  // the end.
  ProgressBarColours colours{palette.color(QPalette::Highlight), {}, palette.color(QPalette::Text)};
  if (colour == ProgressColour::Success) colours.chunk = colours.text = QColor(0, 128, 0);
  if (colour == ProgressColour::Error) colours.chunk = colours.text = QColor(255, 0, 0);
  // Black or white, whichever stands out more from the filled part.
  const QColor black(0, 0, 0);
  const QColor white(255, 255, 255);
  // For the success green, white has a contrast of about 5.1 and black 4.1, so white is taken; for
  // the error red it is about 4.0 against 5.3, so black is. A tie goes to white.
  colours.textOnChunk = ContrastRatio(black, colours.chunk) > ContrastRatio(white, colours.chunk) ? black : white;
  return colours;
}

void TForm1::ShowProgressColour(ProgressColour colour) {
  progressColour_ = colour;
  const ProgressBarColours colours = ProgressColours(colour, palette());
  // Starts from the window's palette and not from the bar's own, so nothing of an earlier success
  // or error colour remains.
  QPalette bar = palette();
  bar.setColor(QPalette::Highlight, colours.chunk);
  bar.setColor(QPalette::HighlightedText, colours.textOnChunk);
  bar.setColor(QPalette::Text, colours.text);
  bar.setColor(QPalette::WindowText, colours.text);
  PROGRESSBAR1->setPalette(bar);
  QPalette counter = palette();
  counter.setColor(QPalette::WindowText, colours.text);
  LABEL1->setPalette(counter);
}

void TForm1::RefreshViews() {
  // While a job runs its run is not finished yet: the windows are rebuilt
  // when it is.
  if (processingThread_) {
    // However many requests come in during a job, they end in one refresh, and JobThreadFinished
    // makes it only if the run has finished.
    refreshPending_ = true;
    return;
  }
  if (WindowHooks.RefreshContents) WindowHooks.RefreshContents();
  if (WindowHooks.RefreshIndex) WindowHooks.RefreshIndex();
}
