/*
 * Keeps a definition text and a set of controls in step, in both directions. SETZEBUTTONS parses
 * the text into `read_` and sets the controls from it; LESEBUTTONS gathers the controls over a
 * copy of `read_` and writes the text anew. Two flags stop the echo: KEINBUTTONSETZEN while the
 * dialog writes the text, settingControls_ while it sets the controls. EditFontDefinitionLine
 * stores the line and the definitions, BILDAUFBAU loads and shows them, and done() puts letter and
 * text together again on every way out.
 */
#include "Graphical/font_definition_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Graphical/character_picker.h"
#include "Graphical/character_drawing.h"
#include "Graphical/form_captions.h"
#include "core/core_state.h"
#include "gui/command_message.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"
#include "gui/radio_group.h"
#include "platform/code_page_unicode.h"

namespace {

constexpr int kWindowNumber = 6;
constexpr int kForeground = 0;
constexpr int kBackground = 1;
// A colour command is this base plus 100 times the kind plus the colour index, so background
// colour 3 is 5103. The index must stay below 100, or the kinds would run into each other.
constexpr int kColorCommandBase = 5000;
// The colour groups' inner size: four colour squares a row.
constexpr int kColorGroupWidth = 130;
constexpr int kColorGroupHeight = 136;
// The sample's largest size, so that it stays inside the dialog.
constexpr int kLargestSample = 40;

// Shared by CHECKBOX1 and LABEL2, which together act as one control and so show the same hint.
const char kPhraseHint[] =
    "If set (recommended!), the reader can choose how the information is shown - the author only defines the "
    "purpose of the text. The browser of the reader chooses a font which harmonizes with the purpose.";
const char kPhraseHintGerman[] =
    "Wenn gesetzt (empfohlen!), kann der Leser die Schrift selbst einstellen. Als Autor des HTML-Textes k\x94nnen "
    "Sie stattdessen den Zweck des Textes angeben: Der Browser des Lesers w\x84hlt dann eine passende Schrift dazu aus.";

// Code page 850 texts. Some literals are split in two, as in "\xe1" "e", because a \x escape takes
// in every hex digit that follows: joined, the compiler would read \xe1e as one number too large
// for a char. The rows "RADIOGROUP1:0" to "RADIOGROUP1:8" stand for the items of the radio group,
// not for controls of their own.
const CaptionRow kCaptions[] = {
    {nullptr, "Change Font", "Schrift ver\x84ndern", nullptr, nullptr},
    {"BUTTON1", "OK", nullptr, "Save the changed font", "Sichern der ge\x84nderten Schrift"},
    {"BUTTON2", "Cancel", "verwerfen", "Loose font changes", "Verwerfen der \x8e" "nderungen an der Schrift"},
    {"BUTTON3", "Font Character", "Schrift-Buchstabe",
     "The font characters \"A\" to \"Z\" and \"a\" to \"z\" (case sensitive) each stand for one font; choose "
     "another one that is still free",
     "Die Schrift-Buchstaben \"A\" bis \"Z\" und \"a\" bis \"z\" (Gro\xe1- und Kleinschreibung wird "
     "unterschieden) stehen f\x81r je eine Schrift; w\x84hlen Sie einen anderen, noch freien"},
    {"EDIT1", nullptr, nullptr,
     "The font attributes selected in this dialog window are put together in this text line. This line is used "
     "to save the font in the ini file. You can edit this field directly.",
     "Die in diesem Dialogfenster eingestellten Schrift-Eigenschaften werden in einer Zeile zusammengefa\xe1t. "
     "Die Schrift wird dann genau so in der Ini-Datei abgespeichert. Dieses Feld l\x84\xe1t sich auch direkt "
     "editieren."},
    {"GROUPBOX1", "Foreground", "Vordergrund",
     "for HTML and Winhelp. For IPF choose only the color which are also available in the \"Backgrond\" box.",
     "for HTML and Winhelp. For IPF choose only the color which are also available in the \"Backgrond\" box."},
    {"GROUPBOX2", "(IPF) Backgr.", "(IPF) Hintergr.", nullptr, nullptr},
    {"LABEL3", "Size", "Gr\x94\xe1" "e", nullptr, nullptr},
    {"COMBOBOX1", nullptr, nullptr,
     "Here you can select or type a font size. The value in parenthesis is a relative size for HTML. The "
     "absolute size is no more relevant for HTML in this case.",
     "Hier k\x94nnen Sie die Schriftgr\x94\xe1" "e ausw\x84hlen, aber auch Selbst Werte eingeben. Die Zahl in "
     "Klammern gilt nur f\x81r HTML und sind relative Gr\x94\xe1" "enangaben. Die absolute Zahl wird dann bei "
     "HTML nicht verwendet."},
    {"BUTTON5", "XXXX", nullptr, "proportional font without serifs", "Proportionalschrift ohne Serifen"},
    {"BUTTON6", "Times", nullptr, "proportional font with serifs", "Proportionalschrift mit Serifen"},
    {"BUTTON7", "Courier", nullptr, "fixed font", "Schrift mit fester Zeichenbreite"},
    {"BUTTON8", "Default", "Standard", "the default font of the viewer or browser",
     "die Standardschrift des Betrachters oder Browsers"},
    {"CHECKBOX1", nullptr, nullptr, kPhraseHint, kPhraseHintGerman},
    {"LABEL2", "(HTML) Use Phrase Elements instead of concrete Fonts",
     "(HTML) Phrase Elements statt konkreter Schriften benutzen", kPhraseHint, kPhraseHintGerman},
    {"RADIOGROUP1", "HTML Phrase Elements", nullptr,
     "Phrase elements state the purpose of the text; they can be chosen only when the box above is checked",
     "Phrase Elements geben den Zweck des Textes an; sie sind nur w\x84hlbar, wenn das K\x84stchen dar\x81" "ber "
     "gesetzt ist"},
    {"RADIOGROUP1:0", "no (default)", "no (Standarddarstellung)", nullptr, nullptr},
    {"RADIOGROUP1:1", "Emphasis (normally italic)", "Emphasis (meist kursiv)", nullptr, nullptr},
    {"RADIOGROUP1:2", "Strong (normally bold)", "Strong (meist Fett)", nullptr, nullptr},
    {"RADIOGROUP1:3", "Definition", nullptr, nullptr, nullptr},
    {"RADIOGROUP1:4", "Code (for program source)", "Code (f\x81r Quelltext)", nullptr, nullptr},
    {"RADIOGROUP1:5", "Sample (for sample output)", "Sample (f\x81r Beispielstext)", nullptr, nullptr},
    {"RADIOGROUP1:6", "Variable (for parameters)", "Variable (f\x81r Parameter)", nullptr, nullptr},
    {"RADIOGROUP1:7", "Address", "Address (Autorenadresse)", nullptr, nullptr},
    {"RADIOGROUP1:8", "Cite", "Cite (Zitat)", nullptr, nullptr},
    {"CHECKBOX2", "Line Standard", nullptr, "the one font used for line drawing with .LI",
     "die eine Schrift, die zum Linienziehen mit .LI verwendet wird"},
    {"CHECKBOX3", "Omit Links", nullptr,
     "no automatic links in text of this font; useful for sample and heading text",
     "keine automatischen Links in Text dieser Schrift; n\x81tzlich f\x81r Beispiel- und \x9a" "berschriftstext"},
    {"CHECKBOX4", "Pre Formatted", "Pre Formatted (fester Zeilenumbr.)",
     "PRE keeps every line end of the source text", "PRE \x81" "bernimmt jedes Zeilenende des Quelltextes"},
    {"GROUPBOX3", "(IPF) Codepage", "(IPF) Zeichensatztabelle",
     "(only IBM IPF) If line drawing with double lines is used, you need a font with Codepage 437",
     "(nur IBM IPF) Bei Linienziehen mit Doppelstrichen ist eine Schrift mit Codepage (Zeichensatztabelle) 437 "
     "erforderlich"},
    {"BUTTON9", "850", nullptr, nullptr, nullptr},
    {"BUTTON10", "437", nullptr, nullptr, nullptr},
    {"CHECKBOX5", "Center", nullptr, "the center attribute replaces the dot command for centring",
     "das Attribut Center ersetzt den Punktbefehl zum Zentrieren"},
    {"BUTTON11", "?", nullptr, "help on font definitions", "Hilfe zu den Schrift-Definitionen"},
    {"BITBTN1", "Sample", "Beispiel", "an approximate sample of the font; phrase elements are not shown",
     "ein ungef\x84hres Beispiel der Schrift; Phrase Elements werden nicht gezeigt"},
};

// The widgets hold Unicode, the definition functions take code page 850 bytes; text read from a
// widget passes through here, and FromCodePage is the way back.
std::string ToCodePage(const QString& text) { return platform::Utf8ToCp850(text.toStdString()); }

// The button is lettered in the family it selects, so it serves as its own preview.
QPushButton* FamilyButton(QWidget* parent, const char* name, int family) {
  QPushButton* button = NamedButton(parent, name);
  button->setFont(FamilySampleFont(family));
  return button;
}

QCheckBox* NamedCheckBox(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

QGroupBox* NamedGroup(QWidget* parent, const char* name) {
  auto* group = new QGroupBox(parent);
  group->setObjectName(QString::fromLatin1(name));
  return group;
}

// A click on the label works its check box.
class LabelClicks : public QObject {
 public:
  // The label becomes the parent of the filter and deletes it, which is why the caller can drop
  // the pointer. The box is only borrowed.
  LabelClicks(QLabel* label, QCheckBox* box) : QObject(label), box_(box) { label->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    // Acts on the release, as a button does. Every mouse release over the label is consumed,
    // whichever button it was; other events pass on.
    if (e->type() != QEvent::MouseButtonRelease) return false;
    // click() rather than setChecked(): it emits `clicked`, to which the check box's handler is
    // connected, so the label has the same effect as the box itself.
    if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && box_->isEnabled()) box_->click();
    return true;
  }

 private:
  QCheckBox* box_;
};

}  // namespace

// `core` and `picker` are kept as references and must outlive the dialog. Captions and hints start
// in English; another language needs calls to SetCaptions and AssignHints from outside.
TForm6::TForm6(const Core& core, TForm5& picker, QWidget* mainWindow)
    : QDialog(mainWindow), core_(core), picker_(picker), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm6"));
  BuildControls();
  SetCaptions(0);
  AssignHints(0);
}

// Creates and lays out the controls first and connects the signals last, so filling lists and
// fields here sets off no handler.
void TForm6::BuildControls() {
  // The letter and the text.
  LABEL1 = new QLabel(this);
  LABEL1->setObjectName(QStringLiteral("LABEL1"));
  QFont letterFont = LABEL1->font();
  letterFont.setBold(true);
  letterFont.setPointSize(letterFont.pointSize() + 4);
  LABEL1->setFont(letterFont);
  LABEL1->setMinimumWidth(24);
  BUTTON3 = NamedButton(this, "BUTTON3");
  EDIT1 = new QLineEdit(this);
  EDIT1->setObjectName(QStringLiteral("EDIT1"));
  EDIT1->setMinimumWidth(440);
  auto* letterRow = new QHBoxLayout;
  letterRow->addWidget(LABEL1);
  letterRow->addWidget(BUTTON3);
  letterRow->addWidget(EDIT1, 1);

  // The colours.
  GROUPBOX1 = NamedGroup(this, "GROUPBOX1");
  GROUPBOX2 = NamedGroup(this, "GROUPBOX2");
  // The size must be fixed before the buttons are made, because ERZEUGEFARBBUTTONS works out their
  // edge from the group's width.
  for (QGroupBox* group : {GROUPBOX1, GROUPBOX2}) group->setFixedSize(kColorGroupWidth, kColorGroupHeight);
  ERZEUGEFARBBUTTONS(kForeground, GROUPBOX1);
  ERZEUGEFARBBUTTONS(kBackground, GROUPBOX2);

  // Size, families and the sample.
  LABEL3 = new QLabel(this);
  LABEL3->setObjectName(QStringLiteral("LABEL3"));
  COMBOBOX1 = new QComboBox(this);
  COMBOBOX1->setObjectName(QStringLiteral("COMBOBOX1"));
  COMBOBOX1->setEditable(true);
  // A typed size stays in the field but is not added to the list when Enter is pressed.
  COMBOBOX1->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view size : kFontSizeList) COMBOBOX1->addItem(FromCodePage(size));
  LABEL3->setBuddy(COMBOBOX1);
  BUTTON5 = FamilyButton(this, "BUTTON5", 1);
  BUTTON6 = FamilyButton(this, "BUTTON6", 2);
  BUTTON7 = FamilyButton(this, "BUTTON7", 3);
  BUTTON8 = FamilyButton(this, "BUTTON8", 0);
  BITBTN1 = NamedButton(this, "BITBTN1");
  BITBTN1->setMinimumSize(200, 64);
  // The sample is for looking at only: no click handler is connected, and the Tab key passes over
  // it.
  BITBTN1->setFocusPolicy(Qt::NoFocus);
  auto* sizeRow = new QHBoxLayout;
  sizeRow->addWidget(LABEL3);
  sizeRow->addWidget(COMBOBOX1, 1);
  auto* families = new QGridLayout;
  families->addWidget(BUTTON5, 0, 0);
  families->addWidget(BUTTON6, 0, 1);
  families->addWidget(BUTTON7, 1, 0);
  families->addWidget(BUTTON8, 1, 1);
  auto* fontColumn = new QVBoxLayout;
  fontColumn->addLayout(sizeRow);
  fontColumn->addLayout(families);
  fontColumn->addWidget(BITBTN1, 1);
  auto* upper = new QHBoxLayout;
  upper->addWidget(GROUPBOX1);
  upper->addWidget(GROUPBOX2);
  upper->addLayout(fontColumn, 1);

  // Phrase elements.
  CHECKBOX1 = NamedCheckBox(this, "CHECKBOX1");
  LABEL2 = new QLabel(this);
  LABEL2->setObjectName(QStringLiteral("LABEL2"));
  // CHECKBOX1 has no caption of its own; the text is in LABEL2, where it would otherwise ignore
  // clicks.
  new LabelClicks(LABEL2, CHECKBOX1);
  auto* phraseRow = new QHBoxLayout;
  phraseRow->addWidget(CHECKBOX1);
  phraseRow->addWidget(LABEL2, 1);
  RADIOGROUP1 = new TRadioGroup(this);
  RADIOGROUP1->setObjectName(QStringLiteral("RADIOGROUP1"));
  QStringList items;
  // Empty placeholders: the items must exist before SetCaptions runs, since their texts are in the
  // caption table.
  for (int i = 0; i < kPhraseElementItems; ++i) items << QString();
  RADIOGROUP1->SetItems(items, 2);

  // Switches and the code page.
  CHECKBOX4 = NamedCheckBox(this, "CHECKBOX4");
  CHECKBOX2 = NamedCheckBox(this, "CHECKBOX2");
  CHECKBOX3 = NamedCheckBox(this, "CHECKBOX3");
  CHECKBOX5 = NamedCheckBox(this, "CHECKBOX5");
  GROUPBOX3 = NamedGroup(this, "GROUPBOX3");
  EDIT2 = new QLineEdit(GROUPBOX3);
  EDIT2->setObjectName(QStringLiteral("EDIT2"));
  // Limits typing to at most five digits and lets the field be empty. It does not hold for
  // setText, so a code page read from the definition text is shown as it stands.
  EDIT2->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), EDIT2));
  EDIT2->setMaximumWidth(70);
  BUTTON9 = NamedButton(GROUPBOX3, "BUTTON9");
  BUTTON10 = NamedButton(GROUPBOX3, "BUTTON10");
  auto* codePage = new QHBoxLayout(GROUPBOX3);
  codePage->addWidget(EDIT2);
  codePage->addWidget(BUTTON9);
  codePage->addWidget(BUTTON10);
  auto* switches = new QVBoxLayout;
  for (QCheckBox* box : {CHECKBOX4, CHECKBOX2, CHECKBOX3, CHECKBOX5}) switches->addWidget(box);
  switches->addWidget(GROUPBOX3);
  switches->addStretch(1);
  auto* lower = new QHBoxLayout;
  lower->addWidget(RADIOGROUP1, 1);
  lower->addLayout(switches);

  BUTTON1 = NamedButton(this, "BUTTON1");
  BUTTON1->setDefault(true);
  BUTTON2 = NamedButton(this, "BUTTON2");
  BUTTON11 = NamedButton(this, "BUTTON11");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUTTON11);
  buttons->addStretch(1);
  buttons->addWidget(BUTTON1);
  buttons->addWidget(BUTTON2);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(letterRow);
  layout->addLayout(upper);
  layout->addLayout(phraseRow);
  layout->addLayout(lower);
  layout->addSpacing(4);
  layout->addLayout(buttons);

  // Every change the user makes rebuilds the text; the text sets the controls.
  connect(EDIT1, &QLineEdit::textChanged, this, [this] {
    // textChanged also fires when the program sets the text. Without the test, a rebuilt text
    // would be parsed again at once.
    if (!KEINBUTTONSETZEN) SETZEBUTTONS();
  });
  connect(BUTTON5, &QPushButton::clicked, this, [this] { ChooseFamily(1); });
  connect(BUTTON6, &QPushButton::clicked, this, [this] { ChooseFamily(2); });
  connect(BUTTON7, &QPushButton::clicked, this, [this] { ChooseFamily(3); });
  connect(BUTTON8, &QPushButton::clicked, this, [this] { ChooseFamily(0); });
  connect(COMBOBOX1, &QComboBox::currentTextChanged, this, [this] {
    // SETZEBUTTONS changes this field too. Going on then would rebuild the text from controls that
    // are only half set.
    if (settingControls_) return;
    SETSIZE();
    LESEBUTTONS();
  });
  connect(BUTTON9, &QPushButton::clicked, this, [this] {
    // setText does not emit textEdited, so the rebuild that typing would trigger has to be called
    // here. The button's caption is itself the value, hence it must stay a bare number.
    EDIT2->setText(BUTTON9->text());
    LESEBUTTONS();
  });
  connect(BUTTON10, &QPushButton::clicked, this, [this] {
    EDIT2->setText(BUTTON10->text());
    LESEBUTTONS();
  });
  // textEdited reports only what the user types, not the setText calls of SETZEBUTTONS.
  connect(EDIT2, &QLineEdit::textEdited, this, [this] { LESEBUTTONS(); });
  connect(RADIOGROUP1, &TRadioGroup::Clicked, this, [this] { LESEBUTTONS(); });
  // `clicked` comes from the user alone; setChecked in SETZEBUTTONS emits `toggled`, which is not
  // connected.
  for (QCheckBox* box : {CHECKBOX2, CHECKBOX3, CHECKBOX5})
    connect(box, &QCheckBox::clicked, this, [this] { LESEBUTTONS(); });
  connect(CHECKBOX4, &QCheckBox::clicked, this, [this] {
    // Must come before the rebuild: it resets the chosen phrase element, and LESEBUTTONS reads
    // that choice.
    EnablePhraseElements();
    LESEBUTTONS();
  });
  connect(CHECKBOX1, &QCheckBox::clicked, this, [this] {
    EnablePhraseElements();
    if (!CHECKBOX1->isChecked())
      ShowMessageDialog(
          Msg(core_,
              "In HTML-Texten eine Schriftart anzugeben, ist m\x94glich, aber ein \"schlechter Stil\". Prinzipiell "
              "wird empfohlen, stattdessen mit den Phrase Elements den ZWECK statt eine konkrete Schrift "
              "anzugeben, denn der Rechner-Typ des Betrachters ist unbekannt!",
              "It's no good idea to set Fonts in HTML, better choose the purpose of your text with the \"Phrase "
              "Elements\". Remember that you don't know the type of the user's Computer."),
          kMsgWarning);
    LESEBUTTONS();
  });
  connect(BUTTON3, &QPushButton::clicked, this, [this] { ChooseLetter(); });
  connect(BUTTON11, &QPushButton::clicked, this, [this] {
    // The callback is set from outside and may be missing; calling an empty std::function would
    // throw.
    if (ShowDocumentation) ShowDocumentation(TopicOf(HelpTopic::FontDefinition));
  });
  connect(BUTTON1, &QPushButton::clicked, this, [this] { ConfirmWithOk(); });
  connect(BUTTON2, &QPushButton::clicked, this, [this] {
    OK = false;
    reject();
  });
}

// The group must already have its final width. The squares are placed by hand without a layout, so
// a background colour without an IPF name leaves a gap and the others keep the places they have in
// the foreground group.
void TForm6::ERZEUGEFARBBUTTONS(int kind, QGroupBox* group) {
  // With a group 130 wide the edge is (130 - 8) / 5 = 24 and half of it 12. Colour 5 then lands at
  // x = 12 + 1 * 24 = 36 and y = 24 * 2 - 4 = 44, with a square of 22.
  const int edge = (group->width() - 8) / 5;
  const int half = edge / 2;
  for (int i = 0; i < kColorCount; ++i) {
    if (kind == kBackground && IpfColorNames[static_cast<std::size_t>(i)].empty()) continue;
    const int command = kColorCommandBase + 100 * kind + i;
    auto* button = new QPushButton(group);
    button->setObjectName(QStringLiteral("COLOR%1").arg(command));
    button->setAutoDefault(false);
    // A click on a colour leaves the keyboard focus where it was, for instance in the text field;
    // Tab still reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    const std::string_view name =
        kind == kForeground ? HtmlColorNames[static_cast<std::size_t>(i)] : IpfColorNames[static_cast<std::size_t>(i)];
    button->setToolTip(FromCodePage(name));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid #606060; }")
                              .arg(FontTableColor(i).name()));
    button->setGeometry(half + (i % 4) * edge, edge * (i / 4 + 1) - 4, edge - 2, edge - 2);
    connect(button, &QPushButton::clicked, this, [this, command] { FORM6ONCOMMAND(command); });
    // The places of skipped colours stay null, and FORM6ONCOMMAND relies on that to refuse their
    // commands.
    colorButtons_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(i)] = button;
  }
}

// The range check comes first because both numbers index the array directly and FORM6ONCOMMAND
// passes them on from an arbitrary command.
QPushButton* TForm6::ColorButton(int kind, int index) const {
  if (kind < 0 || kind > 1 || index < 0 || index >= kColorCount) return nullptr;
  return colorButtons_[static_cast<std::size_t>(kind)][static_cast<std::size_t>(index)];
}

void TForm6::SetCaptions(int language) {
  ApplyCaptions(this, kCaptions, language);
  // The table's caption for the sample is "Sample"; while the default family is chosen, the other
  // word has to be put back.
  if (sampleDefault_) BITBTN1->setText(FromCodePage(language == 1 ? "Standard" : "Default"));
}

void TForm6::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

int TForm6::Language() const { return core_.IniSettings.Language == 1 ? 1 : 0; }

// The label is the only store of the current letter. It is empty until BILDAUFBAU fills it, and
// '@' then stands in, because an empty string has no first character to give.
char TForm6::Letter() const {
  const std::string letter = ToCodePage(LABEL1->text());
  return letter.empty() ? '@' : letter[0];
}

// `FONTISTST` must hold the line before the call. The label is set first because SETZEBUTTONS
// passes the letter to the parser. The text is set with the handler blocked and then read by a
// direct call: setText sends no signal when the text is unchanged, so a second opening with the
// same definition would otherwise keep old control states.
void TForm6::BILDAUFBAU() {
  OK = false;
  LABEL1->setText(FromCodePage(std::string(1, FontListLetter(FONTISTST))));
  KEINBUTTONSETZEN = true;
  EDIT1->setText(FromCodePage(FontListDefinition(FONTISTST)));
  KEINBUTTONSETZEN = false;
  SETZEBUTTONS();
  EDIT1->setFocus();
  ShowModalReturning(this, kWindowNumber);
}

// Runs at opening and on each edit of the text by the user. It never writes the text back, so
// typing and cursor are not disturbed. The whole result stays in `read_` as the base for the next
// rebuild.
void TForm6::SETZEBUTTONS() {
  read_ = ReadFontDefinition(core_, Letter(), ToCodePage(EDIT1->text()));
  settingControls_ = true;
  CHECKBOX5->setChecked(read_.Center);
  CHECKBOX3->setChecked(read_.OmitLinks);
  CHECKBOX2->setChecked(read_.LineStandard);
  CHECKBOX1->setChecked(read_.UsePhraseElements);
  CHECKBOX4->setChecked(read_.PreFormatted);
  RADIOGROUP1->setEnabled(!read_.PreFormatted);
  RADIOGROUP1->SetItemIndex(read_.PhraseElement);
  COMBOBOX1->setCurrentText(FromCodePage(read_.Size));
  EDIT2->setText(FromCodePage(read_.CodePage));
  settingControls_ = false;
  sampleFore_ = read_.ForeColor;
  sampleBack_ = read_.BackColor;
  // Must be set before SETSIZE, which builds the sample font from this family.
  AKTFONTNR = read_.Family;
  sampleDefault_ = false;
  BITBTN1->setText(FromCodePage(Language() == 1 ? "Beispiel" : "Sample"));
  ShowSampleColours();
  SETSIZE();
  // The text is now the source again, so no family or foreground colour counts as chosen by button
  // until one is pressed.
  FONTCHANGED = false;
  FCOLORCHANGED = false;
}

// Only the sample is capped: where SampleSizeOf gives 72, the sample is drawn at 40 while the size
// field and the definition keep what was entered.
void TForm6::SETSIZE() {
  const int points = std::min(SampleSizeOf(ToCodePage(COMBOBOX1->currentText())), kLargestSample);
  BITBTN1->setFont(FamilySampleFont(AKTFONTNR, points));
}

// A negative index means that the definition names no colour; the sample then falls back to black
// on white.
void TForm6::ShowSampleColours() {
  const QColor background = sampleBack_ >= 0 ? FontTableColor(sampleBack_) : QColor(Qt::white);
  const QColor text = sampleFore_ >= 0 ? FontTableColor(sampleFore_) : QColor(Qt::black);
  PaintSampleButton(BITBTN1, text, background);
}

// The order matters: SETSIZE needs the new family, and FONTCHANGED must be set before LESEBUTTONS,
// which hands it on as FamilyChosen.
void TForm6::ChooseFamily(int family) {
  sampleDefault_ = family == 0;
  const bool german = Language() == 1;
  BITBTN1->setText(FromCodePage(sampleDefault_ ? (german ? "Standard" : "Default") : (german ? "Beispiel" : "Sample")));
  AKTFONTNR = family;
  SETSIZE();
  FONTCHANGED = true;
  LESEBUTTONS();
}

// Phrase elements need CHECKBOX1 ticked and CHECKBOX4 not ticked. The earlier choice is not kept:
// with "Strong" (2) chosen, ticking CHECKBOX4 gives -1, no item, and unticking it gives 0, not 2.
void TForm6::EnablePhraseElements() {
  const bool enabled = CHECKBOX1->isChecked() && !CHECKBOX4->isChecked();
  RADIOGROUP1->setEnabled(enabled);
  RADIOGROUP1->SetItemIndex(enabled ? 0 : -1);
}

void TForm6::FORM6ONCOMMAND(int command) {
  // Reverses the sum made for the button: 5103 - 5000 = 103 gives kind 1 and index 3. A number
  // outside the scheme fails in ColorButton: 5200 gives kind 2, 4999 gives index -1.
  const int kind = (command - kColorCommandBase) / 100;
  const int index = (command - kColorCommandBase) % 100;
  if (ColorButton(kind, index) == nullptr) return;
  if (kind == kForeground) {
    sampleFore_ = index;
    // The foreground needs a flag and a remembered index, because ControlValues tells a pressed
    // colour from one merely read. The background has no such flag; sampleBack_ goes into the
    // values directly.
    FCOLORCHANGED = true;
    FCGEMERKT = index;
  } else {
    sampleBack_ = index;
  }
  ShowSampleColours();
  LESEBUTTONS();
}

FontDialogValues TForm6::ControlValues() const {
  // Starts from what was last read, so that a value without a control of its own survives the
  // rebuild.
  FontDialogValues values = read_;
  values.FamilyChosen = FONTCHANGED;
  values.Family = AKTFONTNR;
  values.UsePhraseElements = CHECKBOX1->isChecked();
  values.PreFormatted = CHECKBOX4->isChecked();
  values.PhraseElement = RADIOGROUP1->ItemIndex();
  values.Size = ToCodePage(COMBOBOX1->currentText());
  values.ForeColorChosen = FCOLORCHANGED;
  // With no colour button pressed, the index from the text is passed on unchanged: changing only
  // the size leaves the foreground as it was read.
  values.ForeColor = FCOLORCHANGED ? FCGEMERKT : read_.ForeColor;
  values.BackColor = sampleBack_;
  values.CodePage = ToCodePage(EDIT2->text());
  values.LineStandard = CHECKBOX2->isChecked();
  values.OmitLinks = CHECKBOX3->isChecked();
  values.Center = CHECKBOX5->isChecked();
  return values;
}

// The text is written with its handler blocked. Otherwise SETZEBUTTONS would run after every
// click, replace `read_` and clear FONTCHANGED and FCOLORCHANGED; as it is, they last until the
// user edits the text or the dialog is opened again.
void TForm6::LESEBUTTONS() {
  if (settingControls_) return;
  KEINBUTTONSETZEN = true;
  EDIT1->setText(FromCodePage(BuildFontDefinition(ControlValues())));
  KEINBUTTONSETZEN = false;
}

// Changes the label alone. The definition text stays, and done() later joins it to the new letter.
// Without a choice in the picker the old letter remains.
void TForm6::ChooseLetter() {
  const std::optional<char> letter = ChooseCharacter(picker_, FromCodePage(editor::NewFontLetterCaption(core_)),
                                                     Letter(), editor::FreeFontLetters(Definitions));
  if (letter) LABEL1->setText(FromCodePage(std::string(1, *letter)));
  // The picker is a window of its own, so the dialog is brought to the front again afterwards.
  raise();
  activateWindow();
}

void TForm6::ConfirmWithOk() {
  // Counts code page bytes, the form in which the line is handed out, not Unicode characters. A
  // text of exactly the capacity passes; a longer one leaves the dialog open with the text intact,
  // so that it can be shortened.
  if (ToCodePage(EDIT1->text()).size() > kFontDefinitionCapacity) {
    ShowMessageDialog(Msg(core_, "Eine Schrift-Definition darf h\x94" "chstens 100 Zeichen lang sein!",
                          "A font definition may be at most 100 characters long!"),
                      kMsgError);
    return;
  }
  OK = true;
  accept();
}

// accept(), reject(), Escape and the window's close button all end here. The line is therefore put
// together after a cancel too, and `FONTISTST` alone does not show whether the edit counts; `OK`
// does.
void TForm6::done(int result) {
  // Must come before QDialog::done, which ends the showing, so that the line is ready when
  // BILDAUFBAU returns.
  FONTISTST = FontListLine(Letter(), ToCodePage(EDIT1->text()));
  QDialog::done(result);
  // The main window may be null, as the constructor's default allows; then nobody is told.
  if (mainWindow_ != nullptr) PostCommandMessage(mainWindow_, kCmdWindowClosed, kWindowNumber);
}

// `dialog` can be used again for further lines: each call replaces the definitions and the line,
// and BILDAUFBAU clears `OK`. The definitions are copied, so nothing done here reaches the
// caller's array.
std::optional<std::string> EditFontDefinitionLine(TForm6& dialog, const std::string& line,
                                                  const FontDefinitionArray& definitions) {
  dialog.Definitions = definitions;
  dialog.FONTISTST = line;
  dialog.BILDAUFBAU();
  // After a cancel `FONTISTST` may hold edited text, so it must not be returned without this test.
  if (!dialog.OK) return std::nullopt;
  return dialog.FONTISTST;
}
