/*
 * Turns requests for messages, questions, choosers and text entry into modal Qt dialogs and hands
 * back the answers. A typical request cuts its text, moves to the window thread, notes the active
 * window and then asks the provider in use, which is either the Qt one here or one put in by a
 * test. Cancelling a chooser travels back as an empty optional, which callers must tell apart from
 * a value. The two functions that show ready-made forms do not change threads, so they have to be
 * called in the window thread.
 */
#include "gui/message_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPointer>
#include <QThread>
#include <QWidget>

#include <type_traits>
#include <utility>

#include "platform/code_page_unicode.h"
#include "platform/paths.h"

namespace {

// The limit counts code page 850 bytes in FromCp850 and QChar units in CutMessage. The two agree,
// because each code page 850 byte stands for one character.
constexpr int kMessageCapacity = 255;

// Holds no state of its own. Each box takes the window active at that moment as its parent, so it
// stays in front of that window and blocks it.
class ToolkitDialogs : public DialogProvider {
 public:
  void Message(const QString& caption, const QString& text, int kind) override {
    QMessageBox box(IconOf(kind), caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
  }
  bool YesNo(const QString& caption, const QString& text, int kind) override {
    QMessageBox box(IconOf(kind), caption, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    // Enter answers Yes. Escape and closing the box pick No, the only button with a rejecting
    // role, so the result is then false.
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
  }
  DialogAnswer YesNoCancel(const QString& caption, const QString& text, int kind) override {
    QMessageBox box(IconOf(kind), caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                    QApplication::activeWindow());
    box.setDefaultButton(QMessageBox::Yes);
    // Without a choice, Escape and the close button give Cancel, which the default branch below
    // turns into the answer.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
      case QMessageBox::Yes: return DialogAnswer::Yes;
      case QMessageBox::No: return DialogAnswer::No;
      default: return DialogAnswer::Cancel;
    }
  }
  std::optional<QString> ChooseDirectory(const QString& caption, const QString& start) override {
    return NonEmpty(QFileDialog::getExistingDirectory(QApplication::activeWindow(), caption, start));
  }
  std::optional<QString> OpenFileName(const QString& caption, const QString& start,
                                      const QString& filter) override {
    return NonEmpty(QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, start, filter));
  }
  std::optional<QString> SaveFileName(const QString& caption, const QString& start,
                                      const QString& filter) override {
    // The callers ask about an existing file themselves, in the program's
    // own words.
    return NonEmpty(QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, start, filter,
                                                 nullptr, QFileDialog::DontConfirmOverwrite));
  }
  std::optional<QColor> ChooseColor(const QString& caption, const QColor& initial) override {
    const QColor chosen = QColorDialog::getColor(initial, QApplication::activeWindow(), caption);
    // The colour dialog has no separate flag for cancelling; it returns an invalid colour instead.
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
  }
  std::optional<QFont> ChooseFont(const QString& caption, const QFont& initial) override {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, QApplication::activeWindow(), caption);
    // On cancel the returned font is the initial one, so only the flag tells a cancelled dialog
    // from the same font chosen again.
    if (!ok) return std::nullopt;
    return chosen;
  }
  std::optional<QString> InputText(const QString& caption, const QString& label,
                                   const QString& initial) override {
    bool ok = false;
    const QString text =
        QInputDialog::getText(QApplication::activeWindow(), caption, label, QLineEdit::Normal, initial, &ok);
    // An empty text confirmed with OK is still an answer and comes back as an empty string, not as
    // nullopt.
    if (!ok) return std::nullopt;
    return text;
  }
  int ExecDialog(QDialog* dialog) override { return dialog->exec(); }

 private:
  // The Qt file and directory choosers report cancelling as an empty string; this makes it an
  // empty optional.
  static std::optional<QString> NonEmpty(const QString& chosen) {
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
  }
  // Kinds 1 and 5 share one icon and differ only in their caption. A value without a case, such as
  // 4, gets the information icon.
  static QMessageBox::Icon IconOf(int kind) {
    switch (kind) {
      case kMsgWarning: return QMessageBox::Warning;
      case kMsgError:
      case kMsgCriticalError: return QMessageBox::Critical;
      case kMsgConfirmation: return QMessageBox::Question;
      default: return QMessageBox::Information;
    }
  }
};

ToolkitDialogs& RealDialogs() {
  static ToolkitDialogs dialogs;
  return dialogs;
}

// Null selects the Qt dialogs. The pointer is not owned, so a provider must outlive its use. It
// has no lock; requests from other threads read it only after moving to the window thread.
DialogProvider* g_provider = nullptr;

// Keeps the active window of the moment and makes it active again at the end.
class ActiveWindowKeeper {
 public:
  // Must be built before the dialog opens, or it would note the dialog itself.
  ActiveWindowKeeper() : previous_(QApplication::activeWindow()) {}
  ~ActiveWindowKeeper() {
    // Null when no window of the program was active, or when that window was destroyed while the
    // dialog was open.
    if (!previous_) return;
    previous_->show();
    previous_->raise();
    previous_->activateWindow();
  }
  ActiveWindowKeeper(const ActiveWindowKeeper&) = delete;
  ActiveWindowKeeper& operator=(const ActiveWindowKeeper&) = delete;

 private:
  // A QPointer becomes null by itself when the widget is deleted, so the destructor never touches
  // a dead window.
  QPointer<QWidget> previous_;
};

// Runs `body` in the window thread; a caller of another thread waits for it.
template <class Body>
auto InWindowThread(Body&& body) -> decltype(body()) {
  QCoreApplication* app = QCoreApplication::instance();
  // A blocking queued call to the caller's own thread would deadlock, so the body runs directly
  // there, and also when no application object exists.
  if (app == nullptr || QThread::currentThread() == app->thread()) return body();
  using Result = decltype(body());
  if constexpr (std::is_void_v<Result>) {
    // Blocking is what lets bodies capture the caller's locals by reference. The window thread
    // must be processing events and must not itself be waiting for the caller, or neither goes on.
    QMetaObject::invokeMethod(app, std::forward<Body>(body), Qt::BlockingQueuedConnection);
  } else {
    // The queued call fills this local through a reference, so a result type must be default
    // constructible and assignable.
    Result result{};
    QMetaObject::invokeMethod(
        app, [&result, &body] { result = body(); }, Qt::BlockingQueuedConnection);
    return result;
  }
}

QString FromCp850(std::string_view bytes) {
  // The cut comes before the conversion, while one byte is still one character: 300 bytes become
  // the first 255 characters. Cutting the UTF-8 form could split a character.
  if (bytes.size() > kMessageCapacity) bytes = bytes.substr(0, kMessageCapacity);
  return QString::fromStdString(platform::Cp850ToUtf8(bytes));
}

// Text from FromCp850 already fits and passes through unchanged.
QString CutMessage(const QString& text) { return text.left(kMessageCapacity); }

}  // namespace

QString MessageDialogCaption(int kind) {
  switch (kind) {
    case kMsgWarning: return QStringLiteral("Warning");
    case kMsgError: return QStringLiteral("Error");
    case kMsgConfirmation: return QStringLiteral("Confirm");
    case kMsgCriticalError: return QStringLiteral("Critical Error");
    default: return QStringLiteral("Information");
  }
}

DialogProvider& Dialogs() { return g_provider != nullptr ? *g_provider : RealDialogs(); }

// Returning the previous pointer lets a caller put it back afterwards.
DialogProvider* SetDialogProvider(DialogProvider* provider) { return std::exchange(g_provider, provider); }

void ShowMessageDialog(const QString& text, int kind) {
  const QString message = CutMessage(text);
  InWindowThread([&message, kind] {
    // Declared first so that it is destroyed last: the previous window comes back only after the
    // dialog has closed.
    ActiveWindowKeeper keeper;
    Dialogs().Message(MessageDialogCaption(kind), message, kind);
  });
}

void ShowMessageDialog(std::string_view cp850Text, int kind) { ShowMessageDialog(FromCp850(cp850Text), kind); }

void ShowErrorMessage(const QString& text) { ShowMessageDialog(text, kMsgInformation); }

void ShowErrorMessage(std::string_view cp850Text) { ShowMessageDialog(cp850Text, kMsgInformation); }

bool AskYesNo(const QString& text, int kind) {
  const QString question = CutMessage(text);
  return InWindowThread([&question, kind] {
    ActiveWindowKeeper keeper;
    return Dialogs().YesNo(MessageDialogCaption(kind), question, kind);
  });
}

bool AskYesNo(std::string_view cp850Text, int kind) { return AskYesNo(FromCp850(cp850Text), kind); }

DialogAnswer AskYesNoCancel(const QString& text, int kind) {
  const QString question = CutMessage(text);
  return InWindowThread([&question, kind] {
    ActiveWindowKeeper keeper;
    return Dialogs().YesNoCancel(MessageDialogCaption(kind), question, kind);
  });
}

DialogAnswer AskYesNoCancel(std::string_view cp850Text, int kind) {
  return AskYesNoCancel(FromCp850(cp850Text), kind);
}

std::optional<QString> ChooseOpenFileName(const QString& caption, const QString& start,
                                          const QString& filter) {
  return InWindowThread([&] {
    ActiveWindowKeeper keeper;
    return Dialogs().OpenFileName(caption, start, filter);
  });
}

std::optional<QString> ChooseSaveFileName(const QString& caption, const QString& start,
                                          const QString& filter) {
  return InWindowThread([&] {
    ActiveWindowKeeper keeper;
    return Dialogs().SaveFileName(caption, start, filter);
  });
}

std::optional<QColor> ChooseColorDialog(const QString& caption, const QColor& initial) {
  return InWindowThread([&] {
    ActiveWindowKeeper keeper;
    return Dialogs().ChooseColor(caption, initial);
  });
}

std::optional<QFont> ChooseFontDialog(const QString& caption, const QFont& initial) {
  return InWindowThread([&] {
    ActiveWindowKeeper keeper;
    return Dialogs().ChooseFont(caption, initial);
  });
}

std::optional<QString> AskText(const QString& caption, const QString& label, const QString& initial) {
  return InWindowThread([&] {
    ActiveWindowKeeper keeper;
    return Dialogs().InputText(caption, label, initial);
  });
}

void ShowFormReturning(QWidget* form, int /*windowNumber*/) {
  if (form == nullptr) return;
  // showNormal also shows a hidden form and undoes a minimized or maximized state; raising and
  // activating come after, when the form is visible.
  form->showNormal();
  form->raise();
  form->activateWindow();
}

int ShowModalReturning(QDialog* dialog, int /*windowNumber*/) {
  // A missing dialog counts as a cancelled one.
  if (dialog == nullptr) return QDialog::Rejected;
  ActiveWindowKeeper keeper;
  // Done before the dialog runs, since ExecDialog does not return until it is closed.
  if (dialog->isMinimized() || dialog->isMaximized()) dialog->setWindowState(Qt::WindowNoState);
  return Dialogs().ExecDialog(dialog);
}

// The body reads and writes the members in the window thread. That needs no lock against the
// caller, which waits until it is done.
bool TSelectDirDialog::EXECUTE() {
  return InWindowThread([this] {
    ActiveWindowKeeper keeper;
    const QString start = Directory.empty() ? QDir::currentPath()
                                            : QFile::decodeName(platform::ToFsPath(Directory).c_str());
    const std::optional<QString> chosen = Dialogs().ChooseDirectory(Caption, start);
    // An empty name must stop here: resolved against the start directory it would count as
    // choosing that directory. VERZEICHNIS then keeps its earlier value.
    if (!chosen || chosen->isEmpty()) return false;
    // A name typed into the dialog is taken against the directory it shows.
    const QString absolute = QDir::cleanPath(QDir(start).absoluteFilePath(*chosen));
    // With start "/work/help" and the answer "../doc", the joined "/work/help/../doc" is cleaned
    // to "/work/doc". An absolute answer does not depend on the start directory.
    VERZEICHNIS = QFile::encodeName(absolute).toStdString();
    return true;
  });
}
