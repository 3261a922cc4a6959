/*
 * Turns one body-tag text into editable colours and a file name, and builds a new text from them.
 * `EditBodyTags` runs the round trip: `LADEWERTE` fills `Values` and the file field, the modal
 * showing lets the buttons change `Values`, and `GESETZTEWERTE` rebuilds the text if `OK` was set.
 * Each colour change goes into `Values` first and is then drawn by `SAMPLE`, which reads nothing
 * else but the palette. The file name takes another path: it stays in `EDIT1` and is read back
 * only when the text is built.
 */
#include "Graphical/body_tag_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Graphical/character_drawing.h"
#include "Graphical/form_captions.h"
#include "core/core_state.h"
#include "gui/command_message.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"
#include "platform/code_page_unicode.h"

namespace {

constexpr int kWindowNumber = 12;

const char kNoColorHint[] = "deleting the color definition";
const char kNoColorHintGerman[] = "l\x94schen der Farb-Definition";

// Each row holds a control's object name, its English and German caption, then its English and
// German hint. The names are the only link to the controls, so they must match the object names
// given in the constructor. The German texts are code page 850 bytes, for example \x94 for o
// umlaut.
const CaptionRow kCaptions[] = {
    {"LABEL1", "you can select a", "Sie k\x94nnen eine", nullptr, nullptr},
    {"BUTTON2", "foreground color", "Vordergrundfarbe", nullptr, nullptr},
    {"BUTTON8", "no", nullptr, kNoColorHint, kNoColorHintGerman},
    {"LABEL2", "and a", "und eine", nullptr, nullptr},
    {"BUTTON3", "background color", "Hintergrundfarbe", nullptr, nullptr},
    {"BUTTON9", "no", nullptr, kNoColorHint, kNoColorHintGerman},
    {"LABEL3", "or a graphics file instead of a background color",
     "festlegen oder statt der Hintergrundfarbe eine Grafikdatei", nullptr, nullptr},
    {"EDIT1", nullptr, nullptr, "Enter a graphics file name without directory, but with extension, e.g. BACKGRND.GIF",
     "Geben Sie einen Grafikdateinamen ohne Verzeichnis, aber mit Erweiterung an. Z. B. HINTERGR.GIF"},
    {"BITBTN1", "Sample", "Beispiel", nullptr, nullptr},
    {"BUTTON10", "?", nullptr, nullptr, nullptr},
    {"BUTTON5", "OK", nullptr, nullptr, nullptr},
    {"BUTTON4", "Cancel", nullptr, nullptr, nullptr},
};

// Unpacks red, green and blue from the high to the low byte: 0xFF8000 gives 255, 128, 0. The masks
// turn every number into a valid colour, so callers must test for `kNoBodyColor` first.
QColor ColorOf(std::int32_t rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// The inverse of `ColorOf`; an alpha value is dropped.
std::int32_t RgbOf(const QColor& color) { return (color.red() << 16) | (color.green() << 8) | color.blue(); }

}  // namespace

TForm12::TForm12(const Core& core, QWidget* mainWindow) : QDialog(mainWindow), core_(core), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm12"));
  auto label = [this](const char* name) {
    auto* text = new QLabel(this);
    text->setObjectName(QString::fromLatin1(name));
    return text;
  };
  LABEL1 = label("LABEL1");
  LABEL2 = label("LABEL2");
  LABEL3 = label("LABEL3");
  LABEL3->setWordWrap(true);
  BUTTON2 = NamedButton(this, "BUTTON2");
  BUTTON3 = NamedButton(this, "BUTTON3");
  BUTTON8 = NamedButton(this, "BUTTON8");
  BUTTON9 = NamedButton(this, "BUTTON9");
  EDIT1 = new QLineEdit(this);
  EDIT1->setObjectName(QStringLiteral("EDIT1"));
  // The name stands between double quotes in the tag.
  EDIT1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"]*")), EDIT1));
  BITBTN1 = NamedButton(this, "BITBTN1");
  // The button only displays the sample and gets no click handler here; without focus, Tab passes
  // over it.
  BITBTN1->setFocusPolicy(Qt::NoFocus);
  BITBTN1->setMinimumHeight(48);
  BUTTON10 = NamedButton(this, "BUTTON10");
  BUTTON5 = NamedButton(this, "BUTTON5");
  BUTTON5->setDefault(true);
  BUTTON4 = NamedButton(this, "BUTTON4");

  auto* layout = new QVBoxLayout(this);
  auto colorRow = [layout](QPushButton* choose, QPushButton* none) {
    auto* row = new QHBoxLayout;
    row->addWidget(choose, 1);
    row->addWidget(none);
    layout->addLayout(row);
  };
  layout->addWidget(LABEL1);
  colorRow(BUTTON2, BUTTON8);
  layout->addWidget(LABEL2);
  colorRow(BUTTON3, BUTTON9);
  layout->addWidget(LABEL3);
  layout->addWidget(EDIT1);
  layout->addSpacing(6);
  layout->addWidget(BITBTN1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUTTON10);
  buttons->addStretch(1);
  buttons->addWidget(BUTTON5);
  buttons->addWidget(BUTTON4);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  setMinimumWidth(360);

  connect(BUTTON2, &QPushButton::clicked, this, [this] { ChooseColor(true); });
  connect(BUTTON3, &QPushButton::clicked, this, [this] { ChooseColor(false); });
  connect(BUTTON8, &QPushButton::clicked, this, [this] {
    // Changing `Values` repaints nothing, so `SAMPLE` has to follow.
    SetBodyTextColor(Values, kNoBodyColor);
    SAMPLE();
  });
  connect(BUTTON9, &QPushButton::clicked, this, [this] {
    SetBodyBackgroundColor(Values, kNoBodyColor);
    SAMPLE();
  });
  connect(BUTTON10, &QPushButton::clicked, this, [this] {
    // Calling an empty `std::function` throws, so without a handler the button does nothing.
    if (ShowDocumentation) ShowDocumentation(TopicOf(HelpTopic::BodyTag));
  });
  connect(BUTTON5, &QPushButton::clicked, this, [this] {
    // Set before `accept`, because the caller decides by `OK` and not by the dialog's result code.
    // Escape and the title bar's close button skip both handlers and leave the false from
    // `LADEWERTE`.
    OK = true;
    accept();
  });
  connect(BUTTON4, &QPushButton::clicked, this, [this] {
    OK = false;
    reject();
  });
  // Comes last because the tables address controls by name, so these must exist already.
  SetCaptions(0);
  AssignHints(0);
}

void TForm12::SetCaptions(int language) { ApplyCaptions(this, kCaptions, language); }

void TForm12::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

void TForm12::SetTitleFor(BodyTagsFor field) {
  setWindowTitle(FromCodePage(field == BodyTagsFor::ContentsWindow
                                  ? Msg(core_, "Body Tags f\x81r Inhaltsverz.-Fenster", "Body Tags for contents window")
                                  : Msg(core_, "Body Tags f\x81r sonstige Fenster", "Body Tags for other windows")));
}

// Resets `OK` first: the dialog object can be shown again, and an earlier confirmation must not
// count for the new text.
void TForm12::LADEWERTE(const std::string& tags) {
  OK = false;
  Values = ReadBodyTags(tags);
  EDIT1->setText(FromCodePage(Values.BackgroundFile));
  SAMPLE();
}

// Works on a copy, so `Values` keeps the file name as loaded; typing in `EDIT1` never updates it.
// The field's text goes back to code page 850, the encoding `LADEWERTE` converted it from.
std::string TForm12::GESETZTEWERTE() const {
  BodyTagValues values = Values;
  values.BackgroundFile = platform::Utf8ToCp850(EDIT1->text().toStdString());
  return BuildBodyTags(values);
}

// A colour that is not set falls back to the dialog's palette, so the sample stays readable with
// one or both missing. The graphics file is not drawn.
void TForm12::SAMPLE() {
  const QColor text = Values.TextColor != kNoBodyColor ? ColorOf(Values.TextColor) : palette().color(QPalette::WindowText);
  const QColor background =
      Values.BackgroundColor != kNoBodyColor ? ColorOf(Values.BackgroundColor) : palette().color(QPalette::Window);
  PaintSampleButton(BITBTN1, text, background);
}

void TForm12::ChooseColor(bool text) {
  const std::int32_t current = text ? Values.TextColor : Values.BackgroundColor;
  // With no colour set, the choice starts at black for text and white for the background. These
  // are starting points only and reach `Values` only if the user confirms them.
  const QColor start = current != kNoBodyColor ? ColorOf(current) : (text ? QColor(Qt::black) : QColor(Qt::white));
  const std::optional<QColor> chosen = ChooseColorDialog((text ? BUTTON2 : BUTTON3)->text(), start);
  // A cancelled choice leaves `Values` and the sample as they were.
  if (chosen && chosen->isValid()) {
    if (text) {
      SetBodyTextColor(Values, RgbOf(*chosen));
    } else {
      SetBodyBackgroundColor(Values, RgbOf(*chosen));
    }
    SAMPLE();
  }
  // Runs after a cancelled choice too, since the colour dialog has taken the activation either
  // way.
  raise();
  activateWindow();
}

// `accept`, `reject` and the close button all end here, so one place reports every way of closing.
// The base call comes first: the dialog is already hidden and its result set when the message goes
// out.
void TForm12::done(int result) {
  QDialog::done(result);
  if (mainWindow_ != nullptr) PostCommandMessage(mainWindow_, kCmdWindowClosed, kWindowNumber);
}

std::optional<std::string> EditBodyTags(TForm12& dialog, BodyTagsFor field, const std::string& tags) {
  dialog.SetTitleFor(field);
  // Must run before the showing, as it fills the controls and clears `OK`. The controls outlive
  // the showing, so their contents can still be read afterwards.
  dialog.LADEWERTE(tags);
  ShowModalReturning(&dialog, kWindowNumber);
  if (!dialog.OK) return std::nullopt;
  return dialog.GESETZTEWERTE();
}
