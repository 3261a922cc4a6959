#include "Graphical/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>

#include "gui/command_message.h"
#include "gui/processing_thread.h"

namespace {

constexpr int kMemoLineLength = 255;

const char* const kTargetNames[] = {"HTML", "Winhelp3", "Winhelp4", "IBM IPF", "HTML-Help", "RTF-Text"};

QPlainTextEdit* MakeMemo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(QString::fromLatin1(name));
  memo->setReadOnly(true);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  return memo;
}

// A memo line never holds a line end of its own.
QString OneLine(QString text) {
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

bool ContainsProjectExtension(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return false;
  return UpperCaseStr(arguments.front()).find(".QLP") != std::string::npos;
}

}  // namespace

TForm1::TForm1(Core& core, JobHooks& hooks, QWidget* parent)
    : QMainWindow(parent), core_(core), hooks_(hooks) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Quillmark"));

  // Menu bar.
  MENUITEM1 = menuBar()->addMenu(QString());
  MENUITEM1->setObjectName(QStringLiteral("MENUITEM1"));
  MENUITEM30 = MENUITEM1->addAction(QString());
  MENUITEM30->setObjectName(QStringLiteral("MENUITEM30"));
  connect(MENUITEM30, &QAction::triggered, this, &QWidget::close);

  // The upper pane: progress, busy indicator, stop button and the messages.
  auto* splitter = new QSplitter(Qt::Vertical, this);
  auto* top = new QWidget(splitter);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(1, 1, 1, 1);

  auto* group = new QGroupBox(top);
  group->setObjectName(QStringLiteral("GROUPBOX1"));
  auto* groupLayout = new QHBoxLayout(group);
  PROGRESSBAR1 = new QProgressBar(group);
  PROGRESSBAR1->setObjectName(QStringLiteral("PROGRESSBAR1"));
  PROGRESSBAR1->setRange(0, 100);
  PROGRESSBAR1->setValue(0);
  PROGRESSBAR1->setTextVisible(true);
  PROGRESSBAR1->setFormat(QStringLiteral(" "));
  LED1 = new QLabel(group);
  LED1->setObjectName(QStringLiteral("LED1"));
  LED1->setFixedSize(14, 14);
  BUTTON1 = new QPushButton(group);
  BUTTON1->setObjectName(QStringLiteral("BUTTON1"));
  connect(BUTTON1, &QPushButton::clicked, this, [this] { BUTTON1ONCLICK(); });
  LABEL1 = new QLabel(group);
  LABEL1->setObjectName(QStringLiteral("LABEL1"));
  LABEL1->setMinimumWidth(50);
  groupLayout->addWidget(LED1);
  groupLayout->addWidget(BUTTON1);
  groupLayout->addWidget(LABEL1);
  groupLayout->addWidget(PROGRESSBAR1, 1);
  topLayout->addWidget(group);

  MEMO1 = MakeMemo(top, "MEMO1");
  topLayout->addWidget(MEMO1, 1);
  MEMO2 = MakeMemo(splitter, "MEMO2");
  LISTBOX1 = new QListWidget(splitter);
  LISTBOX1->setObjectName(QStringLiteral("LISTBOX1"));
  splitter->addWidget(top);
  splitter->addWidget(MEMO2);
  splitter->addWidget(LISTBOX1);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  splitter->setStretchFactor(2, 1);
  setCentralWidget(splitter);
  resize(640, 480);

  SetLed(false);
  BUTTON1->setEnabled(false);
  SetCaptions(0);

  // The one reporter of the program, before any job runs.
  reporter_ = std::make_unique<GuiReporter>(core_, *this);
  core_.Reporter = reporter_.get();

  hooks_.PostCommand = [this](int code, int argument) { PostCommandMessage(this, code, argument); };
  hooks_.ShowError = [this](const std::string& text) {
    const QString message = FromCodePage(text);
    QMetaObject::invokeMethod(this, [this, message] { ShowMessageDialog(message); }, Qt::QueuedConnection);
  };
}

TForm1::~TForm1() {
  if (ledCondition_) core_.UserCancel = 1;
  // No job may outlive the window, its reporter or the hooks it was given.
  for (tBearbeitungsThread* thread : threads_) {
    thread->wait();
    delete thread;
  }
  threads_.clear();
  processingThread_ = nullptr;
  hooks_.PostCommand = nullptr;
  hooks_.ShowError = nullptr;
  if (core_.Reporter == reporter_.get()) core_.Reporter = nullptr;
}

bool TForm1::event(QEvent* e) {
  if (e->type() == kCommandMessage) {
    const auto* message = static_cast<CommandMessageEvent*>(e);
    BEARBEITEUSERMESSAGE(message->Code(), message->Argument());
    return true;
  }
  return QMainWindow::event(e);
}

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (!shownOnce_) {
    shownOnce_ = true;
    FORM1ONSETUPSHOW();
  }
}

void TForm1::FORM1ONSETUPSHOW() {
  PostCommandMessage(this, kJobStartup);
  // With a project on the command line its settings file gives the language.
  if (!ContainsProjectExtension(hooks_.Arguments)) SetCaptions(core_.IniSettings.Language);
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (ledCondition_) {
    core_.UserCancel = 1;
    QMessageBox::information(
        this, windowTitle(),
        FromCodePage(Msg(core_,
                         "Ein Thread l\x84uft noch. Bitte warten Sie mit dem Klicken auf OK einen kurzen Moment, "
                         "bis die gr\x81ne LED nicht mehr leuchtet!",
                         "Still processing. Before clicking to OK, please wait until the LED expires.")));
  }
  e->accept();
}

void TForm1::SetCaptions(int language) {
  guiLanguage_ = language == 1 ? 1 : 0;
  const bool german = guiLanguage_ == 1;
  MENUITEM1->setTitle(german ? QStringLiteral("Projekt") : QStringLiteral("Project"));
  MENUITEM30->setText(german ? QStringLiteral("Beenden") : QStringLiteral("Exit"));
  BUTTON1->setText(QStringLiteral("Stop"));
}

void TForm1::BEARBEITEUSERMESSAGE(int code, int argument) {
  switch (code) {
    case kCmdShowMainWindow:
      showNormal();
      raise();
      activateWindow();
      return;
    case kCmdSetLanguage:
      SetCaptions(argument);
      return;
    case kCmdEditorFunction:
      // No editor window has had the focus yet.
      ShowMessageDialog(FromCodePage(
          Msg(core_,
              "Es war gerade eben kein Editor aktiv, deshalb kann die Funktion nicht ausgef\x81hrt werden. "
              "Achten Sie bitte auch auf die Cursorposition im Editor!",
              "Because no editor had the focus, the function can't be executed. Also take a look at the cursor "
              "position in the editor!")));
      return;
    case kCmdShowTargetName: {
      const char* name = argument >= 0 && argument < 6 ? kTargetNames[argument] : "";
      PROGRESSBAR1->setFormat(QStringLiteral(" ") + QString::fromLatin1(name));
      return;
    }
    case kCmdResizeItems:
    case kCmdShowWindow:
    case kCmdWindowClosed:
    case kCmdSourceFilesChanged:
    case kCmdViewContents:
    case kCmdViewIndex:
    case kCmdViewSettings:
    case kCmdViewProgramSettings:
    case kCmdViewEditorSettings:
    case kCmdShowDotCommandTree:
    case kCmdEditorOpened:
    case kCmdEditorClosed:
    case kCmdEditMenusBuilt:
    case kCmdOpenAllSources:
    case kCmdSourceMenuChanged:
    case kCmdShowLoadProgress:
      // Commands of windows the environment does not have yet: no action.
      return;
    default:
      break;
  }
  const int job = code & 0xFF;
  if (!ledCondition_) {
    VERARBEITENSTARTEN(job);
  } else {
    ShowMessageDialog(FromCodePage(
        Msg(core_, "Verarbeitung l\x84uft noch. Vor einem erneuten Job mu\xE1 der alte erst beendet sein!",
            "Quillmark is still processing. Before starting the next process, you need to stop the old one.")));
  }
}

void TForm1::VERARBEITENSTARTEN(int job) {
  SetLed(true);
  MEMO1->clear();
  MEMO2->clear();
  LISTBOX1->clear();
  errorRecords_.clear();
  // A thread whose job has ended but which is still unwinding is waited for,
  // so that two jobs never run side by side.
  for (tBearbeitungsThread* thread : threads_) thread->wait();
  auto* thread = new tBearbeitungsThread(core_, hooks_);
  thread->JOB = job;
  threads_.push_back(thread);
  connect(thread, &QThread::finished, this, [this, thread] { ReleaseFinishedThread(thread); });
  processingThread_ = thread;
  thread->start();
  BUTTON1->setEnabled(true);
}

void TForm1::ReleaseFinishedThread(tBearbeitungsThread* thread) {
  const auto it = std::find(threads_.begin(), threads_.end(), thread);
  if (it == threads_.end()) return;
  threads_.erase(it);
  thread->wait();
  if (processingThread_ == thread) processingThread_ = nullptr;
  delete thread;
}

void TForm1::BUTTON1ONCLICK() {
  core_.UserCancel = 1;
  core_.JobSucceeded = 0;
}

void TForm1::SetLed(bool on) {
  ledCondition_ = on;
  LED1->setStyleSheet(on ? QStringLiteral("background-color: rgb(0,200,0); border-radius: 7px;")
                         : QStringLiteral("background-color: rgb(90,90,90); border-radius: 7px;"));
}

void TForm1::ShowMessageDialog(const QString& text) {
  auto* box = new QMessageBox(QMessageBox::Critical, windowTitle(), text, QMessageBox::Ok, this);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setModal(false);
  box->show();
}

QPlainTextEdit* TForm1::Pane(OutputPane pane) const { return pane == OutputPane::Errors ? MEMO2 : MEMO1; }

void TForm1::AppendToLastLine(OutputPane pane, const QString& text) {
  QPlainTextEdit* memo = Pane(pane);
  QTextDocument* doc = memo->document();
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  if (doc->isEmpty()) cursor.insertText(QStringLiteral(" "));
  const int room = kMemoLineLength - (doc->lastBlock().length() - 1);
  if (room > 0) cursor.insertText(OneLine(text.left(room)));
}

void TForm1::AddLine(OutputPane pane, const QString& text) {
  QPlainTextEdit* memo = Pane(pane);
  QTextDocument* doc = memo->document();
  QTextCursor cursor(doc);
  cursor.movePosition(QTextCursor::End);
  if (!doc->isEmpty()) cursor.insertBlock();
  cursor.insertText(OneLine(text.left(kMemoLineLength)));
}

void TForm1::AddErrorRecord(const ErrorEntry& entry, const QString& listLine) {
  errorRecords_.push_back(entry);
  LISTBOX1->addItem(listLine);
}

void TForm1::ShowProgressCount(int count) { LABEL1->setText(QString::number(count)); }

void TForm1::ShowProgressPercent(int percent) { PROGRESSBAR1->setValue(std::clamp(percent, 0, 100)); }

void TForm1::ShowProgressColour(ProgressColour colour) {
  progressColour_ = colour;
  QColor pen = palette().color(QPalette::WindowText);
  if (colour == ProgressColour::Success) pen = QColor(0, 128, 0);
  if (colour == ProgressColour::Error) pen = QColor(255, 0, 0);
  for (QWidget* widget : {static_cast<QWidget*>(PROGRESSBAR1), static_cast<QWidget*>(LABEL1)}) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, pen);
    p.setColor(QPalette::Text, pen);
    p.setColor(QPalette::HighlightedText, pen);
    widget->setPalette(p);
  }
}

void TForm1::EndOfJob(std::int32_t code, bool compileRan) {
  ++jobEndCount_;
  lastJobEndCode_ = code;
  if (compileRan) PlayJobEndBeep(core_.JobSucceeded != 0);
  SetLed(false);
  core_.UserCancel = 0;
  BUTTON1->setEnabled(false);
  MEMO1->show();
  // The thread object is released when its thread has finished.
}

void TForm1::PlayJobEndBeep(bool success) {
  if (!core_.IniSettings.Beep) return;
  // The toolkit has one system sound, for a good and for a failed run alike.
  static_cast<void>(success);
  QApplication::beep();
}
