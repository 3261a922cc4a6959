/*
 * Lets the user edit the project's upload settings and stores them only on OK. Confirm fills the
 * fields from core_.ProjectSettings, runs the dialog and reports whether it was accepted. The OK
 * handler gathers the fields into one UploadDialogValues and passes it to StoreUploadDialogValues,
 * whose answer decides whether the dialog may close. Most fields are converted to and from code
 * page 850, while the password stays UTF-8 throughout.
 */
#include "Graphical/upload_settings_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "Graphical/form_captions.h"
#include "core/core_state.h"
#include "external/upload_settings.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"
#include "platform/code_page_unicode.h"

namespace {

// The texts are code page 850 bytes. No literal needs splitting as long as the letter after a hex
// escape is not a hex digit, as in "f\x81r"; before a digit or a letter from a to f the literal
// must be broken in two.
const CaptionRow kCaptions[] = {
    {nullptr, "Preparing Upload", "Upload vorbereiten", nullptr, nullptr},
    {"LABEL1", "server name (e.g. ftp.example.org)", "Server-Name (z. B. ftp.beispiel.de)", nullptr, nullptr},
    {"EDIT1", nullptr, nullptr, "the host name of the ftp server; a port number may follow after a blank",
     "der Host-Name des ftp-Servers; nach einem Leerzeichen darf eine Port-Nummer folgen"},
    {"LABEL2", "user name", "User Name", nullptr, nullptr},
    {"LABEL3", "server directory (e.g. /home)", "Server Verzeichnis (z. B. /home)", nullptr, nullptr},
    {"EDIT3", nullptr, nullptr, "the directory on the server that receives the HTML pages",
     "das Verzeichnis auf dem Server, das die HTML-Seiten aufnimmt"},
    {"LABEL4", "additional ftp commands (separated by semicolon)",
     "zus\x84tzliche ftp Befehle (getrennt durch Semikolon)", nullptr, nullptr},
    {"EDIT4", nullptr, nullptr, "allowed are binary, ascii, passive, hash, trace and verbose",
     "erlaubt sind binary, ascii, passive, hash, trace und verbose"},
    {"LABEL5", "password", "Passwort", nullptr, nullptr},
    {"CHECKBOX1", "remember the password for this server and user", "Passwort f\x81r diesen Server und User merken",
     "kept in a file of your own that only you can read; untick it to forget the password",
     "steht in einer Datei, die nur Sie lesen k\x94nnen; abw\x84hlen vergisst das Passwort"},
    {"BUTTON1", "OK", nullptr, nullptr, nullptr},
    {"BUTTON2", "?", nullptr, "help on the upload", "Hilfe zum Upload"},
    {"BUTTON3", "Cancel", "Abbrechen", nullptr, nullptr},
};

// Used for the password alone, so its characters are not squeezed through code page 850.
QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }
std::string ToCodePage(const QLineEdit* edit) { return platform::Utf8ToCp850(edit->text().toStdString()); }

}  // namespace

TForm14::TForm14(Core& core, QWidget* parent) : QDialog(parent), core_(core) {
  setObjectName(QStringLiteral("TForm14"));
  auto* layout = new QVBoxLayout(this);
  // The label and edit parameters are references to the member pointers, so each call also fills
  // in two members. Rows appear in the order of the calls.
  auto field = [this, layout](QLabel*& label, QLineEdit*& edit, const char* labelName, const char* editName,
                              int capacity) {
    label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(labelName));
    edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(editName));
    // The limit counts Unicode units before the conversion to code page 850, and it also cuts text
    // that setText puts in. With 0 Qt's own default limit stays.
    if (capacity > 0) edit->setMaxLength(capacity);
    label->setBuddy(edit);
    layout->addWidget(label);
    layout->addWidget(edit);
  };
  field(LABEL1, EDIT1, "LABEL1", "EDIT1", 70);
  field(LABEL2, EDIT2, "LABEL2", "EDIT2", 70);
  field(LABEL3, EDIT3, "LABEL3", "EDIT3", 140);
  field(LABEL4, EDIT4, "LABEL4", "EDIT4", 250);
  // No capacity: a password longer than it may be is refused, not cut.
  field(LABEL5, EDIT5, "LABEL5", "EDIT5", 0);
  EDIT5->setEchoMode(QLineEdit::Password);
  CHECKBOX1 = new QCheckBox(this);
  CHECKBOX1->setObjectName(QStringLiteral("CHECKBOX1"));
  layout->addWidget(CHECKBOX1);

  BUTTON1 = NamedButton(this, "BUTTON1");
  // Enter in one of the edit fields therefore acts as OK.
  BUTTON1->setDefault(true);
  BUTTON2 = NamedButton(this, "BUTTON2");
  BUTTON3 = NamedButton(this, "BUTTON3");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUTTON2);
  buttons->addStretch(1);
  buttons->addWidget(BUTTON1);
  buttons->addWidget(BUTTON3);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  connect(BUTTON1, &QPushButton::clicked, this, [this] { BUTTON1ONCLICK(); });
  connect(BUTTON2, &QPushButton::clicked, this, [this] {
    if (ShowOwnDocumentation) ShowOwnDocumentation("P_upload", 112);
  });
  // Cancel bypasses BUTTON1ONCLICK, so the project settings stay untouched.
  connect(BUTTON3, &QPushButton::clicked, this, &QDialog::reject);

  // The setup before showing rewrites only LABEL5, so other languages need SetCaptions and
  // AssignHints to be called from outside.
  SetCaptions(0);
  AssignHints(0);
  setMinimumWidth(420);
}

void TForm14::SetCaptions(int language) { ApplyCaptions(this, kCaptions, language); }

void TForm14::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

bool TForm14::Confirm() {
  // Filling the fields on every call discards edits left over from an earlier cancelled showing.
  FORM14ONSETUPSHOW();
  // Accepted is reached through BUTTON1ONCLICK after storing succeeded, so true means the settings
  // now hold the entered values.
  return ShowModalReturning(this, 0) == QDialog::Accepted;
}

void TForm14::FORM14ONSETUPSHOW() {
  const UploadDialogValues values = UploadDialogValuesOf(core_.ProjectSettings);
  EDIT1->setText(FromCodePage(values.ServerName));
  EDIT2->setText(FromCodePage(values.UserName));
  EDIT3->setText(FromCodePage(values.ServerDir));
  EDIT4->setText(FromCodePage(values.FtpCommands));
  EDIT5->setText(FromUtf8(values.Password));
  CHECKBOX1->setChecked(values.RememberPassword);
  // This replaces the short caption from kCaptions; calling SetCaptions afterwards would bring the
  // short one back.
  LABEL5->setText(FromCodePage(Msg(core_, "Passwort (ftp fragt danach, wenn es nicht gemerkt ist)",
                                   "Password (ftp asks for it when it is not remembered)")));
  EDIT1->setFocus();
}

void TForm14::BUTTON1ONCLICK() {
  UploadDialogValues values;
  values.ServerName = ToCodePage(EDIT1);
  values.UserName = ToCodePage(EDIT2);
  values.ServerDir = ToCodePage(EDIT3);
  values.FtpCommands = ToCodePage(EDIT4);
  values.Password = EDIT5->text().toStdString();
  values.RememberPassword = CHECKBOX1->isChecked();
  // A returned problem means the values were refused. The message is shown and the dialog stays
  // open with every entry, including the password, ready for correction.
  if (const std::optional<UploadProblem> problem = StoreUploadDialogValues(values, core_.ProjectSettings)) {
    ShowMessageDialog(Msg(core_, problem->German, problem->English), kMsgError);
    return;
  }
  // Must come after storing, because accept() leads to done(), which empties the password field.
  accept();
}

// Qt routes accept(), reject(), Escape and the window's close button through this method, so one
// override covers every way out.
void TForm14::done(int result) {
  // The password stays in the dialog no longer than it is open.
  EDIT5->clear();
  QDialog::done(result);
}
