/*
 * Shows a modal form with five check boxes and hands the ticks back as a plain value. One table
 * holds the texts in both languages, and captions and hints reach the controls through a lookup by
 * object name, so table names and object names must agree. RunDocumentationWizard builds the form,
 * prepares it with CHECKBOX4ONSETUPSHOW, shows it and reads Answer before the form is destroyed.
 * `OK` carries the outcome: it is cleared before the showing and set only by BUTTON2's handler.
 */
#include "Graphical/documentation_wizard.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Graphical/main_window.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"

namespace {

constexpr int kWindowNumber = 13;

// The texts of the form: the captions, English as designed and German as
// set at the showing, and the bubble hints of the subjects in both
// languages; code page 850 texts.
struct FormText {
  // SetCaptions takes a null name as the window title. AssignHints never looks at the name of such
  // a row, because the row has no hint.
  const char* name;  // the control's object name; none for the form
  const char* english;
  const char* german;
  // This pointer alone decides whether a row has a hint, so a row with an English hint needs the
  // German one too.
  const char* hintEnglish = nullptr;  // none: no hint
  const char* hintGerman = nullptr;
};

// The \x81 and \x94 escapes are code page 850 umlauts. A \x escape swallows every hex digit after
// it, so a text in which a digit or a letter from a to f follows one must be split into two
// literals there.
const FormText kTexts[] = {
    {nullptr, "Initial creation of help document", "Erstmalige Erstellung der Hilfe"},
    {"LABEL1",
     "Quillmark creates now a specific documentation for you in HTML format.  Please deselect the subjects in "
     "which you are not interested in.",
     "Quillmark erzeugt nun einen speziell auf Ihre Bed\x81rfnisse zugeschnittenen Hilfetext im HTML-Format. "
     "Deaktivieren Sie die Themen, die Sie nicht interessieren."},
    {"CHECKBOX1", "Creating HTML", "HTML erzeugen",
     "HTML is the hypertext format of internet-based documents: web pages, Homepages, intranet documents and so "
     "on. They are viewed by a browser like Netscape or MS Internet Explorer.",
     "HTML ist das Hypertextformat aller Internet-basierten Dokumente: Internetseiten, Homepages, Intranet "
     "Dokumente usw. Sie werden in einem Browser (Netscape, MS Internet Explorer) angezeigt."},
    {"CHECKBOX2", "Creating Winhelp or RTF text", "Winhelp oder RTF-Text erzeugen",
     "The Winhelp format is the mostly used program help format in Windows and it is the only program help format "
     "for Windows 3.1, 95, NT 3.5 and NT 4. Quillmark creates a RTF files which is the input for the Microsoft "
     "Winhelp compiler.",
     "Das Winhelp Format ist das Hilfeformat der meisten Windows-Programme und ist f\x81r Windows 3.1, 95, NT 3.5 "
     "und NT 4 das einzige verf\x81gbare Programmhilfe-Format. Quillmark erzeugt eine RTF-Datei, die im "
     "Windows-Hilfecompiler weiter verarbeitet wird."},
    {"CHECKBOX3", "Creating MS HTML-Help", "MS HTML-Help erzeugen",
     "Microsoft HTML-Help is a new format for program help in Windows 98, 2000 and later. It corresponds to HTML, "
     "but like Winhelp, it has to be compiled with a second compiler to get the program help file.",
     "Microsoft HTML-Help ist das neue Format f\x81r Programmhilfe seit Windows 98 und 2000. Es entspricht "
     "weitgehend HTML, wird aber wie Winhelp mit einem zweiten Compiler zu einer Programmhilfe-Datei "
     "weiterverarbeitet."},
    {"CHECKBOX4", "Creating IBM Help", "IBM Hilfe erzeugen",
     "IBM Help is the default help format of the OS/2 operating system and is also used in OS/2 and Windows dual "
     "platform applications. A Windows viewer is available.",
     "IBM Hilfe ist das Hilfeformat des OS/2 Betriebssystems. Es wird auch bei Programmen verwendet, die sowohl "
     "f\x81r OS/2 als auch f\x81r Windows geschrieben worden sind. Es gibt einen Windows-Viewer."},
    {"CHECKBOX5", "Creating context sensitive program help", "kontext-sensitive Programmhilfe erzeugen",
     "If you write programs and want to create context-sensitive help (pressing F1 or help in your application "
     "will activate a specific page of the help file), you will need this information.",
     "Wenn Sie selbst Programme schreiben und eine kontext-sensitive Hilfe (F1 oder \"Hilfe\" ruft eine bestimmte "
     "Seite des Hilfetextes auf) f\x81r Ihre Programme schreiben wollen, ben\x94tigten Sie diese Informationen."},
    {"BUTTON1", "Cancel", "abbrechen"},
    {"BUTTON2", "Create Help", "Hilfe erzeugen"},
};

}  // namespace

// The controls are children of the dialog and are deleted with it. SetCaptions finds them by
// object name, so it can run only after all of them are created and named.
TForm13::TForm13(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("TForm13"));
  setModal(true);

  LABEL1 = new QLabel(this);
  LABEL1->setObjectName(QStringLiteral("LABEL1"));
  LABEL1->setWordWrap(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(6);
  layout->addWidget(LABEL1);
  layout->addSpacing(6);

  // Addresses of the members, so that the loop can fill them. The index is one behind the name: i
  // = 0 creates "CHECKBOX1" and stores it in CHECKBOX1.
  QCheckBox** boxes[] = {&CHECKBOX1, &CHECKBOX2, &CHECKBOX3, &CHECKBOX4, &CHECKBOX5};
  for (int i = 0; i < 5; ++i) {
    auto* box = new QCheckBox(this);
    box->setObjectName(QStringLiteral("CHECKBOX%1").arg(i + 1));
    box->setChecked(true);
    layout->addWidget(box);
    *boxes[i] = box;
  }
  layout->addSpacing(10);

  BUTTON1 = new QPushButton(this);
  BUTTON1->setObjectName(QStringLiteral("BUTTON1"));
  // Without this, Cancel would become the default button whenever it has the focus, and Enter
  // would press it. Now Enter stays with BUTTON2.
  BUTTON1->setAutoDefault(false);
  BUTTON2 = new QPushButton(this);
  BUTTON2->setObjectName(QStringLiteral("BUTTON2"));
  BUTTON2->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BUTTON1);
  buttons->addWidget(BUTTON2);
  layout->addLayout(buttons);
  connect(BUTTON1, &QPushButton::clicked, this, [this] { BUTTON1ONCLICK(); });
  connect(BUTTON2, &QPushButton::clicked, this, [this] { BUTTON2ONCLICK(); });

  SetCaptions(0);
  // The fixed width gives the wrapping text of LABEL1 a known line length in both languages; the
  // height stays free to follow the text.
  setFixedWidth(470);
}

// English needs no call, because the constructor has already set those captions. This counts on a
// newly built dialog: one that was switched to German would keep its German captions here. The
// hints are set in either case, as the constructor sets none.
void TForm13::CHECKBOX4ONSETUPSHOW(int language) {
  OK = false;
  if (language == 1) SetCaptions(1);
  AssignHints(language);
}

// Each row is tried first as a label, then as a button. QAbstractButton covers both the check
// boxes and the push buttons, so one lookup serves them all. A name that matches no child is
// passed over silently, and a language other than 1 gives English.
void TForm13::SetCaptions(int language) {
  const bool german = language == 1;
  for (const FormText& text : kTexts) {
    const QString caption = FromCodePage(german ? text.german : text.english);
    if (text.name == nullptr) {
      setWindowTitle(caption);
    } else if (auto* label = findChild<QLabel*>(QLatin1String(text.name))) {
      label->setText(caption);
    } else if (auto* button = findChild<QAbstractButton*>(QLatin1String(text.name))) {
      button->setText(caption);
    }
  }
}

void TForm13::AssignHints(int language) {
  for (const FormText& text : kTexts) {
    if (text.hintEnglish == nullptr) continue;
    // The lookup by QWidget accepts a control of whatever type, since a tool tip needs no more
    // than that.
    if (auto* control = findChild<QWidget*>(QLatin1String(text.name)))
      control->setToolTip(FromCodePage(language == 1 ? text.hintGerman : text.hintEnglish));
  }
}

// Reads the live check boxes, so it must be called while the dialog still exists. The ticks are
// filled in after a cancel as well; `Ok` tells whether they count.
WizardAnswer TForm13::Answer() const {
  WizardAnswer answer;
  answer.Ok = OK;
  const std::array<QCheckBox*, 6> boxes = Boxes();
  // Starts at 1 because Boxes() has a null pointer at 0; the index then equals the number in the
  // control's name.
  for (std::size_t i = 1; i < boxes.size(); ++i) answer.CheckBox[i] = boxes[i]->isChecked();
  return answer;
}

// `OK` needs no change: it is false from the preparation on. Closing the window or pressing Escape
// also ends in reject() and gives the same result.
void TForm13::BUTTON1ONCLICK() { reject(); }

void TForm13::BUTTON2ONCLICK() {
  OK = true;
  accept();
}

// The null at the front shifts the boxes so that CHECKBOX1 stands at index 1, matching the layout
// of WizardAnswer::CheckBox.
std::array<QCheckBox*, 6> TForm13::Boxes() const {
  return {nullptr, CHECKBOX1, CHECKBOX2, CHECKBOX3, CHECKBOX4, CHECKBOX5};
}

// The wizard is a local object although it has a parent. That is sound in Qt, because its
// destructor takes it off the parent's child list before the main window could delete it.
WizardAnswer RunDocumentationWizard(TForm1& mainWindow, int language) {
  TForm13 wizard(&mainWindow);
  mainWindow.RegisterForm(kWindowNumber, &wizard);
  wizard.CHECKBOX4ONSETUPSHOW(language);
  ShowModalReturning(&wizard, kWindowNumber);
  const WizardAnswer answer = wizard.Answer();
  // Replaces the registered pointer while the wizard is still alive; otherwise the main window
  // would be left with the address of a destroyed local.
  mainWindow.RegisterForm(kWindowNumber, nullptr);
  return answer;
}
