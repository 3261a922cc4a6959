// The command message of the main window: a command code or a job code and
// an argument, posted to the main window by every window and by the
// processing thread; and the editor command message, which the main window
// passes on to the editor window that last had the focus.  Posting is safe
// from any thread.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QThread>

inline constexpr QEvent::Type kCommandMessage = static_cast<QEvent::Type>(QEvent::User + 7771);
inline constexpr QEvent::Type kEditorCommandMessage = static_cast<QEvent::Type>(QEvent::User + 7774);

// Command codes that are no job codes.
enum CommandCode : int {
  kCmdResizeItems = 1,
  kCmdShowWindow = 99,
  kCmdWindowClosed = 100,
  kCmdShowMainWindow = 101,
  kCmdSourceFilesChanged = 102,
  kCmdViewContents = 103,
  kCmdViewIndex = 104,
  kCmdViewSettings = 105,
  kCmdViewProgramSettings = 108,
  kCmdViewEditorSettings = 109,
  kCmdShowDotCommandTree = 111,
  kCmdEditorOpened = 112,
  kCmdEditorClosed = 113,
  kCmdEditMenusBuilt = 114,
  kCmdOpenAllSources = 115,
  kCmdSetLanguage = 120,
  kCmdEditorFunction = 121,
  kCmdSourceMenuChanged = 122,
  kCmdShowTargetName = 123,
  kCmdShowLoadProgress = 201,
};

// The codes of the editor command message that the editor window acts on.
enum EditorCode : int {
  kEdCmdUndoRedo = 109,       // argument 10000 + n: undo -n steps (n < 0) or redo n
  kEdCmdBeginUpdate = 110,    // freeze the display
  kEdCmdEndUpdate = 111,      // release it
  kEdCmdInsertText = 112,     // offer the text the translation dialog took over
  kEdCmdShowLoadProgress = 201,  // show the dictionary-loading progress in the title
};
// The argument of `kEdCmdUndoRedo` that stands for no steps.
inline constexpr int kUndoRedoZero = 10000;

class CommandMessageEvent : public QEvent {
 public:
  CommandMessageEvent(int code, int argument, QEvent::Type type = kCommandMessage)
      : QEvent(type), code_(code), argument_(argument) {}
  int Code() const { return code_; }
  int Argument() const { return argument_; }

 private:
  int code_;
  int argument_;
};

// Posts the command message to `mainWindow`; the caller goes on at once.
inline void PostCommandMessage(QObject* mainWindow, int code, int argument = 0) {
  QCoreApplication::postEvent(mainWindow, new CommandMessageEvent(code, argument));
}

// The editor command message: an editor code and its argument.
class EditorCommandMessageEvent : public CommandMessageEvent {
 public:
  EditorCommandMessageEvent(int code, int argument) : CommandMessageEvent(code, argument, kEditorCommandMessage) {}
};

inline void PostEditorCommandMessage(QObject* mainWindow, int code, int argument = 0) {
  QCoreApplication::postEvent(mainWindow, new EditorCommandMessageEvent(code, argument));
}

// Sends the editor command message and returns when the main window has
// handled it (at once when there is no editor to take it).  From another
// thread the caller waits for the window thread.
inline void SendEditorCommandMessage(QObject* mainWindow, int code, int argument = 0) {
  if (QThread::currentThread() == mainWindow->thread()) {
    EditorCommandMessageEvent event(code, argument);
    QCoreApplication::sendEvent(mainWindow, &event);
    return;
  }
  QMetaObject::invokeMethod(
      mainWindow,
      [mainWindow, code, argument] {
        EditorCommandMessageEvent event(code, argument);
        QCoreApplication::sendEvent(mainWindow, &event);
      },
      Qt::BlockingQueuedConnection);
}
