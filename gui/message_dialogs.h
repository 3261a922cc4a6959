// The program's own dialogs: information, error and yes/no messages, the
// directory chooser, and showing a window so that the window that was active
// before becomes active again.
//
// Every dialog goes through one `DialogProvider`: by default the toolkit's
// real dialogs; tests put in their own provider to answer them.  The dialogs
// are modal.  Called from another thread than the window thread, the calling
// thread waits while the window thread shows the dialog.
//
// Texts given as std::string are code page 850 bytes, as the compiler's
// messages are; they are cut to 255 characters.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QDialog;
class QWidget;

// The kinds of message dialog.  Any other value is shown as information.
enum MessageDialogKind : int {
  kMsgWarning = 0,
  kMsgError = 1,
  kMsgInformation = 2,
  kMsgConfirmation = 3,
  kMsgCriticalError = 5,
};

// The caption of a kind: "Warning", "Error", "Information", "Confirm",
// "Critical Error".
QString MessageDialogCaption(int kind);

// The answer of a Yes/No/Cancel question.
enum class DialogAnswer { Yes, No, Cancel };

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  // A modal message with an OK button.
  virtual void Message(const QString& caption, const QString& text, int kind) = 0;
  // A modal question with Yes and No; true for Yes.
  virtual bool YesNo(const QString& caption, const QString& text, int kind) = 0;
  // A modal question with Yes, No and Cancel (closing the box is Cancel).
  virtual DialogAnswer YesNoCancel(const QString& caption, const QString& text, int kind) = 0;
  // A modal directory chooser that starts at `start`; the chosen directory as
  // the dialog gives it, or nothing when it was cancelled.
  virtual std::optional<QString> ChooseDirectory(const QString& caption, const QString& start) = 0;
  // Modal file choosers.  `start` is a directory or a file name in one;
  // `filter` is in the toolkit's form ("Projects (*.qlp);;All files (*)").
  // The chosen name as the dialog gives it, or nothing when cancelled.  The
  // save chooser asks nothing about an existing file: the caller does.
  virtual std::optional<QString> OpenFileName(const QString& caption, const QString& start,
                                              const QString& filter) = 0;
  virtual std::optional<QString> SaveFileName(const QString& caption, const QString& start,
                                              const QString& filter) = 0;
  // A modal colour chooser that starts at `initial`.
  virtual std::optional<QColor> ChooseColor(const QString& caption, const QColor& initial) = 0;
  // A modal font chooser that starts at `initial`.
  virtual std::optional<QFont> ChooseFont(const QString& caption, const QFont& initial) = 0;
  // A modal one-line text entry; nothing when cancelled.
  virtual std::optional<QString> InputText(const QString& caption, const QString& label,
                                           const QString& initial) = 0;
  // Runs one of the program's own modal dialogs (a form shown modally) and
  // returns its result (QDialog::Accepted or Rejected).  The real provider
  // calls `exec()`; a test's provider works the dialog's controls instead.
  virtual int ExecDialog(QDialog* dialog) = 0;
};

// The provider in use.
DialogProvider& Dialogs();
// Puts in `provider` (nullptr: the real dialogs again); returns the one it
// replaces (nullptr for the real dialogs).  Window thread only.
DialogProvider* SetDialogProvider(DialogProvider* provider);

// A modal message dialog of `kind`; afterwards the window that was active
// before is shown and active again.
void ShowMessageDialog(const QString& text, int kind);
void ShowMessageDialog(std::string_view cp850Text, int kind);
// `ShowMessageDialog(text, kMsgInformation)`: the notes and error reports of
// the windows appear as information.
void ShowErrorMessage(const QString& text);
void ShowErrorMessage(std::string_view cp850Text);
// A modal Yes/No question (kind 0 or 2 in use); true when the answer is Yes.
// The window that was active before is shown and active again.
bool AskYesNo(const QString& text, int kind);
bool AskYesNo(std::string_view cp850Text, int kind);
// A modal Yes/No/Cancel question; the window that was active before is
// shown and active again.
DialogAnswer AskYesNoCancel(const QString& text, int kind);
DialogAnswer AskYesNoCancel(std::string_view cp850Text, int kind);

// The file, colour, font and text choosers of the provider in use, from any
// thread (another thread waits while the window thread shows them).
std::optional<QString> ChooseOpenFileName(const QString& caption, const QString& start,
                                          const QString& filter);
std::optional<QString> ChooseSaveFileName(const QString& caption, const QString& start,
                                          const QString& filter);
std::optional<QColor> ChooseColorDialog(const QString& caption, const QColor& initial);
std::optional<QFont> ChooseFontDialog(const QString& caption, const QFont& initial);
std::optional<QString> AskText(const QString& caption, const QString& label, const QString& initial);

// Restores `form` to its normal size, shows it modelessly and brings it to
// the front.  `windowNumber` is the form's number (0 for editor windows).
void ShowFormReturning(QWidget* form, int windowNumber);
// Restores `dialog` to its normal size and shows it modally; afterwards the
// window that was active before is shown and active again.  Returns the
// dialog's result.
int ShowModalReturning(QDialog* dialog, int windowNumber);

// The directory chooser.
class TSelectDirDialog {
 public:
  TSelectDirDialog() = default;

  QString Caption;
  // The directory the dialog shows first (file-system form); the current
  // directory when empty.
  std::string Directory;
  // The chosen directory after EXECUTE returned true: the dialog's choice
  // made absolute against the directory it showed, in file-system form.
  std::string VERZEICHNIS;

  // Shows the dialog; true when a directory was chosen.
  bool EXECUTE();
};
