// The upload settings dialog (TForm14): the project's ftp server, user,
// server directory and additional ftp commands, and the password, which is
// remembered for the server and user only when the user asks for it.  The
// "Prepare Upload" command shows it before the upload job; only OK stores the
// settings in the project (external/upload_settings.h) and lets the job run.
#pragma once

#include <QDialog>

#include <functional>
#include <string>

struct Core;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TForm14 : public QDialog {
  Q_OBJECT

 public:
  // `core` holds the project settings the dialog shows and stores.
  explicit TForm14(Core& core, QWidget* parent = nullptr);

  // Shows the project's settings modally; true when the dialog was closed
  // with OK (the settings are then stored).
  bool Confirm();
  // The fields from the project, each time the dialog is shown.
  void FORM14ONSETUPSHOW();
  // OK: stores the fields and closes; what cannot be taken is shown as an
  // error and the dialog stays open.
  void BUTTON1ONCLICK();
  void SetCaptions(int language);
  void AssignHints(int language);

  QLabel* LABEL1 = nullptr;
  QLabel* LABEL2 = nullptr;
  QLabel* LABEL3 = nullptr;
  QLabel* LABEL4 = nullptr;
  QLabel* LABEL5 = nullptr;
  QLineEdit* EDIT1 = nullptr;  // server name
  QLineEdit* EDIT2 = nullptr;  // user name
  QLineEdit* EDIT3 = nullptr;  // server directory
  QLineEdit* EDIT4 = nullptr;  // additional ftp commands
  QLineEdit* EDIT5 = nullptr;  // password, masked
  QCheckBox* CHECKBOX1 = nullptr;  // remember the password
  QPushButton* BUTTON1 = nullptr;  // OK
  QPushButton* BUTTON2 = nullptr;  // ?
  QPushButton* BUTTON3 = nullptr;  // Cancel

  // Shows a page of the program's own documentation (the "?" button).
  std::function<void(const std::string& page, int panel)> ShowOwnDocumentation;

 protected:
  void done(int result) override;

 private:
  Core& core_;
};
