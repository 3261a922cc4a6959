/*
 * Shows a grid of codes, tracks which one is chosen in `NEWCH` and hands it back after OK.
 * `ChooseFontLetter` and `ChooseCharacter` fill the public fields and call `BILDAUFBAU`, which
 * lays out and styles the buttons and blocks until the picker closes; `Chosen` then reads the
 * result. A click runs through `FORM5ONCOMMAND`, which updates `NEWCH`, the label and the pressed
 * button together. Grid buttons are shared by both modes, so each showing must restyle the ones it
 * uses.
 */
#include "Graphical/character_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Graphical/character_drawing.h"
#include "Graphical/form_captions.h"
#include "core/core_state.h"
#include "gui/command_message.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"

namespace {

constexpr int kWindowNumber = 5;
// The grid's width: sixteen characters or six font samples a row.
constexpr int kCharacterAreaWidth = 5 + 16 * 26;
// Six samples of 76 plus 5 make 461, against 421 for sixteen characters of 26.
constexpr int kFontAreaWidth = 5 + 6 * 76;

const CaptionRow kCaptions[] = {
    {"BUTTON1", "OK", nullptr, nullptr, nullptr},
    {"BUTTON2", "Cancel", "verwerfen", nullptr, nullptr},
};

editor::PickerMode ModeOf(bool fontMode) {
  return fontMode ? editor::PickerMode::Font : editor::PickerMode::Character;
}

std::optional<char> Chosen(const TForm5& picker) {
  // OK with `NEWCH` still 0 counts as no choice, so callers never receive a zero character.
  if (!picker.OK || picker.NEWCH == 0) return std::nullopt;
  return static_cast<char>(picker.NEWCH);
}

}  // namespace

TForm5::TForm5(const Core& core, QWidget* mainWindow) : QDialog(mainWindow), core_(core), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm5"));
  auto* layout = new QVBoxLayout(this);
  LABEL1 = new QLabel(this);
  LABEL1->setObjectName(QStringLiteral("LABEL1"));
  layout->addWidget(LABEL1);
  gridArea_ = new QWidget(this);
  gridArea_->setObjectName(QStringLiteral("GRIDAREA"));
  layout->addWidget(gridArea_);
  BUTTON1 = NamedButton(this, "BUTTON1");
  BUTTON1->setDefault(true);
  BUTTON2 = NamedButton(this, "BUTTON2");
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(BUTTON1);
  buttons->addWidget(BUTTON2);
  layout->addLayout(buttons);
  // Lets the dialog shrink or grow with the grid area, whose size changes from showing to showing.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  connect(BUTTON1, &QPushButton::clicked, this, [this] {
    OK = true;
    accept();
  });
  connect(BUTTON2, &QPushButton::clicked, this, [this] {
    OK = false;
    reject();
  });
  SetCaptions(0);
  AssignHints(0);
}

void TForm5::SetCaptions(int language) { ApplyCaptions(this, kCaptions, language); }

void TForm5::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

void TForm5::BILDAUFBAU(const QString& caption) {
  OK = false;
  setWindowTitle(caption);
  LABELTEXT();
  // Buttons of earlier showings still exist and may belong to codes not offered now; those in the
  // new layout are shown again below.
  for (QPushButton* button : gridButtons_)
    if (button != nullptr) button->hide();

  const editor::PickerMode mode = ModeOf(FONTAUSWAHL);
  const int areaWidth = FONTAUSWAHL ? kFontAreaWidth : kCharacterAreaWidth;
  const std::vector<editor::PickerCell> cells =
      editor::LayOutPickerGrid(mode, BUTTONEXISTIERT, STANDARD_FONT, areaWidth);
  int areaHeight = 0;
  for (const editor::PickerCell& cell : cells) {
    QPushButton* button = gridButtons_[cell.Code] != nullptr ? gridButtons_[cell.Code] : MakeGridButton(cell.Code);
    // Has to come before the font branch: the blank lies outside "@" to "z" and has no definition
    // to sample. Without `STANDARD_FONT` the code is treated like any other.
    if (cell.Code == editor::kDefaultFontCode && STANDARD_FONT) {
      // Clears colours that this button may have kept from an earlier showing.
      PaintSampleButton(button, QColor(), QColor());
      button->setFont(BUTTON1->font());
      button->setText(FromCodePage(editor::DefaultFontButtonCaption(core_)));
      button->setToolTip(FromCodePage(editor::DefaultFontButtonHint(core_)));
    } else if (FONTAUSWAHL) {
      StyleFontSample(button, static_cast<char>(cell.Code));
    } else {
      StyleCharacter(button, cell.Code);
    }
    button->setGeometry(cell.Left, cell.Top, cell.Width, cell.Height);
    button->show();
    areaHeight = std::max(areaHeight, cell.Top + cell.Height);
  }
  // The height is the lowest cell's bottom edge plus 1; with no cells it is 1.
  gridArea_->setFixedSize(areaWidth, areaHeight + 1);
  // Needs the buttons created above, so that the initial choice appears pressed.
  MarkChoice();
  ShowModalReturning(this, kWindowNumber);
}

void TForm5::LABELTEXT() {
  LABEL1->setText(VisibleCharacters(editor::PickerLabelText(core_, ModeOf(FONTAUSWAHL), NEWCH)));
}

void TForm5::FORM5ONCOMMAND(int command) {
  const int code = command - editor::kPickerCommandBase;
  // Command 5065 gives code 65, the letter "A". Values outside 1 to 255 are dropped before the
  // cast to `Byte`, where 256 would wrap to 0 and mean "none".
  if (code < 1 || code > 255) return;
  NEWCH = static_cast<Byte>(code);
  LABELTEXT();
  MarkChoice();
}

// Also undoes Qt's own toggling: a click on the button already chosen would release it, and this
// presses it again. `setChecked` does not emit `clicked`, so there is no loop back into
// `FORM5ONCOMMAND`. With `NEWCH` 0 all buttons are released.
void TForm5::MarkChoice() {
  for (std::size_t code = 1; code < gridButtons_.size(); ++code)
    if (gridButtons_[code] != nullptr) gridButtons_[code]->setChecked(code == NEWCH);
}

QPushButton* TForm5::GridButton(int code) const {
  return code >= 1 && code <= 255 ? gridButtons_[static_cast<std::size_t>(code)] : nullptr;
}

QPushButton* TForm5::MakeGridButton(int code) {
  const int command = editor::kPickerCommandBase + code;
  auto* button = new QPushButton(gridArea_);
  button->setObjectName(QStringLiteral("GRID%1").arg(command));
  // Otherwise a focused grid button would become the default button and take Enter away from OK.
  button->setAutoDefault(false);
  button->setFocusPolicy(Qt::TabFocus);
  // The current choice is shown pressed.
  button->setCheckable(true);
  connect(button, &QPushButton::clicked, this, [this, command] { FORM5ONCOMMAND(command); });
  gridButtons_[static_cast<std::size_t>(code)] = button;
  return button;
}

// Shows the letter in its own family, size and colours, with the raw definition as tooltip. A
// negative background index gives white; a text colour index outside the table leaves the style's
// text colour.
void TForm5::StyleFontSample(QPushButton* button, char letter) {
  const std::string& definition = Definitions[static_cast<std::size_t>(FontLetterIndex(letter))];
  const FontDialogValues font = ReadFontDefinition(core_, letter, definition);
  button->setText(LiteralCaption(QString(QLatin1Char(letter)) + QStringLiteral(" Font")));
  button->setToolTip(FromCodePage(definition));
  button->setFont(FamilySampleFont(font.Family, editor::SampleButtonPointSize(font.PointSize)));
  const QColor background = font.BackColor >= 0 ? FontTableColor(font.BackColor) : QColor(Qt::white);
  PaintSampleButton(button, FontTableColor(font.ForeColor), background);
}

void TForm5::StyleCharacter(QPushButton* button, unsigned char code) {
  // The same button may have been a font sample before, so its colours and font are reset, not
  // just its text.
  PaintSampleButton(button, QColor(), QColor());
  button->setFont(BUTTON1->font());
  button->setText(LiteralCaption(VisibleCharacters(std::string(1, static_cast<char>(code)))));
  button->setToolTip(QString::fromStdString(editor::CharacterButtonHint(code)));
}

// Reached by OK, Cancel, Escape and the close button alike, after which the main window is told.
void TForm5::done(int result) {
  QDialog::done(result);
  if (mainWindow_ != nullptr) PostCommandMessage(mainWindow_, kCmdWindowClosed, kWindowNumber);
}

std::optional<char> ChooseFontLetter(TForm5& picker, const QString& caption, char current,
                                     const FontDefinitionArray& definitions, bool defaultFontButton) {
  // The definitions must be in place before `BILDAUFBAU`, which reads them for each sample.
  picker.Definitions = definitions;
  picker.BUTTONEXISTIERT = editor::DefinedFontLetters(definitions);
  picker.STANDARD_FONT = defaultFontButton;
  picker.FONTAUSWAHL = true;
  picker.NEWCH = static_cast<Byte>(current);
  picker.BILDAUFBAU(caption);
  return Chosen(picker);
}

std::optional<char> ChooseCharacter(TForm5& picker, const QString& caption, char current,
                                    const editor::CharacterOffer& offer, bool defaultFontButton) {
  picker.BUTTONEXISTIERT = offer;
  // Code 0 stands for "nothing chosen", so it is never offered, whatever the caller passes.
  picker.BUTTONEXISTIERT[0] = false;
  picker.STANDARD_FONT = defaultFontButton;
  picker.FONTAUSWAHL = false;
  picker.NEWCH = static_cast<Byte>(current);
  picker.BILDAUFBAU(caption);
  return Chosen(picker);
}
