// The upload settings dialog in the running program, worked through its
// controls as the "Prepare Upload" command shows it: OK stores the fields in
// the project and remembers the password only when asked, what cannot be
// taken keeps the dialog open with its error, Cancel stores nothing, and the
// password is never kept in the project nor left in the dialog.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "Graphical/upload_settings_dialog.h"
#include "core/core_state.h"
#include "external/ftp_passwords.h"
#include "tests/Graphical/program_fixture.h"

namespace {

using UploadSettingsDialog = ProgramTest;

// A user's turn in the dialog: fills the fields, clicks OK, and the result.
struct Filling {
  QString server, user, dir, commands, password;
  bool remember;
};
int Fill(QDialog* dialog, const Filling& f) {
  auto* form = static_cast<TForm14*>(dialog);
  form->EDIT1->setText(f.server);
  form->EDIT2->setText(f.user);
  form->EDIT3->setText(f.dir);
  form->EDIT4->setText(f.commands);
  form->EDIT5->setText(f.password);
  form->CHECKBOX1->setChecked(f.remember);
  form->BUTTON1->click();
  return dialog->result();
}

TEST_F(UploadSettingsDialog, OkStoresTheFieldsAndRemembersThePasswordOnlyWhenAsked) {
  TForm14& form = program->UploadSettingsDialog();
  QString shownCommands;
  QString passwordLabel;
  bool masked = false;
  dialogs.dialogScripts.push_back([&](QDialog* dialog) {
    shownCommands = form.EDIT4->text();
    passwordLabel = form.LABEL5->text();
    masked = form.EDIT5->echoMode() == QLineEdit::Password;
    return Fill(dialog, {"ftp.example.org", "author", "/www", "binary;trace", "s3cr3t", true});
  });
  ASSERT_TRUE(Main().WindowHooks.ConfirmUploadSettings());
  EXPECT_EQ(shownCommands, QStringLiteral("binary;trace"));
  EXPECT_EQ(passwordLabel, QStringLiteral("Password (ftp asks for it when it is not remembered)"));
  EXPECT_TRUE(masked);
  const ProjectSettingsRecord& p = State().ProjectSettings;
  EXPECT_EQ(p.ServerName, "ftp.example.org");
  EXPECT_EQ(p.UserName, "author");
  EXPECT_EQ(p.ServerDir, "/www");
  EXPECT_EQ(p.FtpCommands, "");
  EXPECT_EQ(p.Password, "");
  EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "author"), "s3cr3t");
  EXPECT_TRUE(form.EDIT5->text().isEmpty());  // not left in the dialog

  // Shown again: the remembered password, ticked; unticked it is forgotten.
  bool ticked = false;
  dialogs.dialogScripts.push_back([&](QDialog* dialog) {
    ticked = form.CHECKBOX1->isChecked() && form.EDIT5->text() == QStringLiteral("s3cr3t");
    return Fill(dialog, {"ftp.example.org", "author", "/www", "binary;hash", "", false});
  });
  ASSERT_TRUE(Main().WindowHooks.ConfirmUploadSettings());
  EXPECT_TRUE(ticked);
  EXPECT_EQ(State().ProjectSettings.FtpCommands, "binary;hash");
  EXPECT_FALSE(LookUpFtpPassword("ftp.example.org", "author"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(UploadSettingsDialog, WhatCannotBeTakenKeepsTheDialogOpenAndCancelStoresNothing) {
  TForm14& form = program->UploadSettingsDialog();
  const ProjectSettingsRecord before = State().ProjectSettings;
  int firstTry = -1;
  dialogs.dialogScripts.push_back([&](QDialog* dialog) {
    firstTry = Fill(dialog, {"ftp.example.org", "author", "/www", "binary;!sh", "", false});
    EXPECT_EQ(State().ProjectSettings, before);
    // The user corrects the commands and tries again.
    form.EDIT4->setText(QStringLiteral("binary;passive on"));
    form.BUTTON1->click();
    return dialog->result();
  });
  ASSERT_TRUE(Main().WindowHooks.ConfirmUploadSettings());
  EXPECT_NE(firstTry, QDialog::Accepted);
  EXPECT_EQ(DialogTexts(), QStringList{QStringLiteral(
                               "The ftp command \"!sh\" is not allowed (allowed are binary, ascii, passive, hash, "
                               "trace and verbose).")});
  EXPECT_EQ(State().ProjectSettings.FtpCommands, "binary;passive on");

  // Cancel after changing every field: the project stays as it was.
  const ProjectSettingsRecord stored = State().ProjectSettings;
  dialogs.dialogScripts.push_back([&](QDialog* dialog) {
    form.EDIT1->setText(QStringLiteral("other.example.org"));
    form.EDIT5->setText(QStringLiteral("pw"));
    form.CHECKBOX1->setChecked(true);
    form.BUTTON3->click();
    return dialog->result();
  });
  EXPECT_FALSE(Main().WindowHooks.ConfirmUploadSettings());
  EXPECT_EQ(State().ProjectSettings, stored);
  EXPECT_FALSE(LookUpFtpPassword("other.example.org", "author"));
}

TEST_F(UploadSettingsDialog, CaptionsSwitchToGermanAndHelpOpensTheUploadPage) {
  TForm14& form = program->UploadSettingsDialog();
  form.SetCaptions(1);
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Upload vorbereiten"));
  EXPECT_EQ(form.LABEL3->text(), QStringLiteral("Server Verzeichnis (z. B. /home)"));
  EXPECT_EQ(form.LABEL4->text(), QStringLiteral("zus\u00E4tzliche ftp Befehle (getrennt durch Semikolon)"));
  EXPECT_EQ(form.BUTTON3->text(), QStringLiteral("Abbrechen"));
  form.SetCaptions(0);
  EXPECT_EQ(form.LABEL2->text(), QStringLiteral("user name"));
  form.BUTTON2->click();
  EXPECT_EQ(documentation, std::vector<std::string>{"P_upload 112"});
}

}  // namespace
