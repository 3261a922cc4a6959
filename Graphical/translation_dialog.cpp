/*
 * Looks up the typed text in a dictionary at each keystroke and hands the chosen translation to a
 * callback. The owner sets the file name and calls UEBERSETZUNGLADEN itself; showing the dialog
 * does not load anything. Each change of EDIT1 rebuilds the label and the list, and the button and
 * a double click both take over the selected line and close. Widgets hold Unicode while the
 * dictionary side works in code page 850, so text is converted at each crossing.
 */
#include "Graphical/translation_dialog.h"

#include <QApplication>
#include <QHideEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "Graphical/form_captions.h"
#include "core/core_state.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"
#include "gui/translation_lookup.h"
#include "platform/code_page_unicode.h"

namespace {

// The texts are code page 850 bytes. Some literals are split after an escape because a hex escape
// swallows every hex digit that follows: without the split, "\x9A" "bersetzung" would read b and e
// as part of the number.
const CaptionRow kCaptions[] = {
    {nullptr, "Translation", "\x9A" "bersetzung", nullptr, nullptr},
    {"EDIT1", nullptr, nullptr, "the word or the words to look up", "das Wort oder die W\x94rter zum Nachschlagen"},
    {"LABEL1", nullptr, nullptr, "the part of the text that the dictionary knows",
     "der Teil des Textes, den das W\x94rterbuch kennt"},
    {"LISTBOX1", nullptr, nullptr, "the translations, each with its translation back; a double click takes one over",
     "die \x9A" "bersetzungen, jede mit ihrer R\x81" "ck\x81" "bersetzung; ein Doppelklick \x81" "bernimmt eine"},
    {"BUTTON1", "Take over", "\x9A" "bernehmen", "offers the chosen translation to the editor: Ctrl-U inserts it",
     "bietet die gew\x84hlte \x9A" "bersetzung dem Editor an: Strg-U f\x81gt sie ein"},
    {"BUTTON2", "?", nullptr, "help on this window", "Hilfe zu diesem Fenster"},
};

}  // namespace

TForm11::TForm11(const Core& core, QWidget* parent) : QDialog(parent), core_(core) {
  setObjectName(QStringLiteral("TForm11"));
  EDIT1 = new QLineEdit(this);
  EDIT1->setObjectName(QStringLiteral("EDIT1"));
  LABEL1 = new QLabel(this);
  LABEL1->setObjectName(QStringLiteral("LABEL1"));
  LISTBOX1 = new QListWidget(this);
  LISTBOX1->setObjectName(QStringLiteral("LISTBOX1"));
  BUTTON1 = NamedButton(this, "BUTTON1");
  BUTTON2 = NamedButton(this, "BUTTON2");
  connect(EDIT1, &QLineEdit::textChanged, this, [this] { EDIT1ONCHANGE(); });
  connect(LISTBOX1, &QListWidget::itemDoubleClicked, this, [this] { LISTBOX1ONDBLCLICK(); });
  connect(BUTTON1, &QPushButton::clicked, this, [this] { BUTTON1ONCLICK(); });
  connect(BUTTON2, &QPushButton::clicked, this, [this] { BUTTON2ONCLICK(); });

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BUTTON1);
  buttons->addStretch(1);
  buttons->addWidget(BUTTON2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(EDIT1);
  layout->addWidget(LABEL1);
  layout->addWidget(LISTBOX1, 1);
  layout->addLayout(buttons);

  // English serves only until the first showing, when FORM10ONSETUPSHOW applies the language from
  // the settings.
  SetCaptions(0);
  AssignHints(0);
  resize(380, 320);
}

void TForm11::SetCaptions(int language) { ApplyCaptions(this, kCaptions, language); }

void TForm11::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

void TForm11::UEBERSETZUNGLADEN() {
  if (DIALOGUEBERSETZUNGGELADEN) return;
  // The hook is tested at each report, so loading also works with no progress display attached.
  const auto progress = [this](const std::string& text) {
    if (ShowLoadProgress) ShowLoadProgress(text);
  };
  if (!LoadTranslationTable(core_, UEBERSDIALOGANKER, DIALOGUEBERSETZUNGS_DATEINAME,
                            Msg(core_, "W\x94rter eingelesen", "words read"), progress)) {
    ShowMessageDialog(TranslationFileMissingText(core_, DIALOGUEBERSETZUNGS_DATEINAME), kMsgError);
  }
  // A missing file is reported once per dialog.
  DIALOGUEBERSETZUNGGELADEN = true;
}

void TForm11::FORM10ONSETUPSHOW() {
  SetCaptions(core_.IniSettings.Language == 1 ? 1 : 0);
  AssignHints(core_.IniSettings.Language == 1 ? 1 : 0);
  EDIT1->setFocus();
}

void TForm11::EDIT1ONCHANGE() {
  LISTBOX1->clear();
  LABEL1->clear();
  // The table is borrowed for this one lookup. With the flag off the list comes without
  // translations back, even if RUECKUEBERSANKER still holds a table.
  const TranslationTable* reverse = RUECKUEBERSETZUNG ? RUECKUEBERSANKER.get() : nullptr;
  const TranslationList list =
      ListTranslations(UEBERSDIALOGANKER, reverse, platform::Utf8ToCp850(EDIT1->text().toStdString()));
  LABEL1->setText(FromCodePage(list.found));
  for (const std::string& line : list.lines) LISTBOX1->addItem(FromCodePage(line));
}

void TForm11::UEBERNEHMEN() {
  const QListWidgetItem* item = LISTBOX1->currentItem();
  // An item can be current without being selected, for instance after Ctrl-click has removed the
  // selection, so both are required.
  if (item == nullptr || !item->isSelected()) return;
  if (TakeOver) TakeOver(TakeOverText(platform::Utf8ToCp850(item->text().toStdString())));
}

void TForm11::BUTTON1ONCLICK() {
  // Taking over comes before closing, because close() hides the dialog and so runs the Closed
  // callback; the owner thus receives the text first.
  UEBERNEHMEN();
  close();
}

void TForm11::LISTBOX1ONDBLCLICK() {
  UEBERNEHMEN();
  close();
}

void TForm11::BUTTON2ONCLICK() {
  if (ShowHelp) ShowHelp();
}

void TForm11::FORM11ONCLOSE() {
  if (Closed) Closed();
}

void TForm11::showEvent(QShowEvent* event) {
  // The setup runs at every showing, so a changed language takes effect at the next opening. The
  // typed text and its list are left as they were.
  QDialog::showEvent(event);
  FORM10ONSETUPSHOW();
}

void TForm11::hideEvent(QHideEvent* event) {
  // Closed by its button, the window's frame or Escape.
  FORM11ONCLOSE();
  QDialog::hideEvent(event);
}
