/*
 * Shows the editor's functions as an outline tree with a help text below it, and sends the chosen
 * one to the main window as a message instead of running it itself. The first showing fills the
 * tree, and each entry carries its command number. When an entry gets the focus, its help text
 * appears and its help topic is stored, which the Help button opens later. The do-it button and a
 * double click share one path that first checks that an entry is selected. Positions are
 * recomputed on each resize.
 */
#include "Graphical/reference_window.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

#include "Graphical/form_captions.h"
#include "core/core_state.h"
#include "gui/command_message.h"
#include "gui/dot_command_reference.h"
#include "gui/form_placement.h"
#include "gui/function_keys.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"

namespace {

constexpr int kWindowNumber = 8;
// The outline's and the label's distance from the left edge; the layout
// keeps 15 pixels beside them in all.
constexpr int kLeftMargin = 7;
constexpr int kBottomMargin = 8;

// The German literals are split after \xE1 because a hex escape takes in every hex digit that
// follows it, and the "e" of "en" is one. \x81 before "h" needs no split.
const CaptionRow kCaptions[] = {
    {nullptr, "Functions", "Funktionen", nullptr, nullptr},
    {"BUTTON1", "do it", "Ausf\x81hren",
     "executes the selected function at the cursor position in the editor which had the focus at last; doubleclick "
     "to the function has the same effect",
     "f\x81hrt die ausgew\x84hlte Funktion im zuletzt aktiven Editor an der gew\x84hlten Cursorposition aus; "
     "Doppelklick auf die Funktion hat dieselbe Wirkung"},
    {"BUTTON2", "Help", "Hilfe", nullptr, nullptr},
    {"BUTTON3", "Close", "Schlie\xE1" "en", "close this window", "dieses Fenster schlie\xE1" "en"},
};

constexpr std::string_view kChooseFunctionGerman = "W\x84hlen Sie zuerst eine Funktion aus";
constexpr std::string_view kChooseFunctionEnglish = "Choose a function first";

// Reads back the number that FORM8ONSETUPSHOW stored under Qt::UserRole; the item must not be
// null.
editor::CommandId CommandOf(const QTreeWidgetItem* item) {
  return static_cast<editor::CommandId>(item->data(0, Qt::UserRole).toUInt());
}

}  // namespace

TForm8::TForm8(Core& core, QObject* mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), core_(core), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm8"));
  OUTLINE1 = new QTreeWidget(this);
  OUTLINE1->setObjectName(QStringLiteral("OUTLINE1"));
  OUTLINE1->setHeaderHidden(true);
  OUTLINE1->setColumnCount(1);
  OUTLINE1->header()->setStretchLastSection(true);
  LABEL1 = new QLabel(this);
  LABEL1->setObjectName(QStringLiteral("LABEL1"));
  LABEL1->setWordWrap(true);
  LABEL1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  LABEL1->setTextFormat(Qt::PlainText);
  LABEL1->setContentsMargins(0, 4, 0, 0);  // apart from the outline's frame
  BUTTON1 = NamedButton(this, "BUTTON1");
  BUTTON2 = NamedButton(this, "BUTTON2");
  BUTTON3 = NamedButton(this, "BUTTON3");

  connect(OUTLINE1, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { OUTLINE1ONITEMFOCUS(current); });
  connect(OUTLINE1, &QTreeWidget::itemDoubleClicked, this, [this] { FUNKTIONAUSFUEHREN(); });
  connect(BUTTON1, &QPushButton::clicked, this, [this] { FUNKTIONAUSFUEHREN(); });
  connect(BUTTON2, &QPushButton::clicked, this, [this] { BUTTON2ONCLICK(); });
  connect(BUTTON3, &QPushButton::clicked, this, &QWidget::close);

  // The longest help text keeps its room in the font the window shows, which
  // may be larger than the one the layout's area was measured in.
  const QFontMetrics metrics(LABEL1->font());
  constexpr int kDesignCharWidth = 7;
  constexpr int kDesignLineHeight = 15;
  // The area grows with the size of a character cell: 8 by 18 pixels against 7 by 15 gives
  // 144/105, about 1.37 times the area. The division comes last, since 144/105 alone would be cut
  // to 1. A smaller font never shrinks the area.
  labelTextArea_ = std::max(reference::kLabelTextArea, reference::kLabelTextArea * metrics.averageCharWidth() *
                                                           metrics.lineSpacing() /
                                                           (kDesignCharWidth * kDesignLineHeight));
  OUTLINETOP = kLeftMargin;
  SetCaptions(0);
  AssignHints(0);
  resize(360, 560);
}

void TForm8::SetCaptions(int language) { ApplyCaptions(this, kCaptions, language); }

void TForm8::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

// Every setting other than 1 counts as 0, English.
int TForm8::Language() const { return core_.IniSettings.Language == 1 ? 1 : 0; }

// Clears the tree first, so a repeated call rebuilds it instead of appending. The tree owns the
// items; the vector only borrows them to find parents.
void TForm8::FORM8ONSETUPSHOW() {
  OUTLINE1->clear();
  const std::vector<reference::OutlineEntry> outline = reference::BuildOutline(Language());
  std::vector<QTreeWidgetItem*> items;
  items.reserve(outline.size());
  for (const reference::OutlineEntry& entry : outline) {
    // Parent numbers count from 1 and 0 means top level, so parent 3 is items[2]. A parent must
    // therefore come before its children in the outline.
    QTreeWidgetItem* item = entry.parent == 0 ? new QTreeWidgetItem(OUTLINE1)
                                              : new QTreeWidgetItem(items[static_cast<std::size_t>(entry.parent - 1)]);
    item->setText(0, FromCodePage(entry.text));
    item->setData(0, Qt::UserRole, static_cast<uint>(entry.command));
    items.push_back(item);
  }
  built_ = true;
}

// Without an item, the last text and help topic stay as they are.
void TForm8::OUTLINE1ONITEMFOCUS(const QTreeWidgetItem* item) {
  if (item == nullptr) return;
  const editor::CommandId command = CommandOf(item);
  LABEL1->setText(FromCodePage(reference::CommandHelpText(command, Language())));
  // Help opens the page of the entry that has the focus, however it got it.
  const int code = reference::FunctionCode(command);
  SELECTEDHILFE = std::string(reference::ReferenceHelpTopic(code));
  SELECTEDHILFEZAHL = reference::ReferenceHelpPanel(code);
}

// Qt keeps the current item and the selection apart, so an entry can have the focus without being
// selected; both are tested. The message is shown here, so callers just stop on an empty result.
std::optional<editor::CommandId> TForm8::ChosenCommand() {
  const QTreeWidgetItem* item = OUTLINE1->currentItem();
  if (item == nullptr || !item->isSelected()) {
    ShowMessageDialog(Msg(core_, kChooseFunctionGerman, kChooseFunctionEnglish), kMsgError);
    return std::nullopt;
  }
  return CommandOf(item);
}

void TForm8::FUNKTIONAUSFUEHREN() {
  if (const std::optional<editor::CommandId> command = ChosenCommand())
    PostCommandMessage(mainWindow_, kCmdEditorFunction, static_cast<int>(*command));
}

void TForm8::BUTTON2ONCLICK() {
  // Only the check matters here; the topic was stored when the entry got the focus.
  if (!ChosenCommand()) return;
  if (!ShowOwnDocumentation) return;
  // An entry without a page of its own leads to the contents.
  if (SELECTEDHILFE.empty())
    ShowOwnDocumentation("index", 0);
  else
    ShowOwnDocumentation(SELECTEDHILFE, SELECTEDHILFEZAHL);
}

void TForm8::FORM8ONRESIZE() {
  const reference::ReferenceLayout layout = reference::LayOutReference(width(), height(), labelTextArea_);
  OUTLINE1->setGeometry(kLeftMargin, OUTLINETOP, layout.outlineWidth, layout.outlineHeight);
  LABEL1->setGeometry(kLeftMargin, OUTLINETOP + layout.outlineHeight, layout.labelWidth, layout.labelHeight);
  // The buttons share the row along the bottom edge.
  constexpr int kGap = 6;
  const int buttonHeight = BUTTON1->sizeHint().height();
  // Two gaps lie between three buttons: a label width of 345 gives (345 - 12) / 3 = 111, with left
  // edges at 7, 124 and 241. The lower limit of 0 keeps a very narrow window from giving negative
  // widths.
  const int buttonWidth = std::max(0, (layout.labelWidth - 2 * kGap) / 3);
  const int top = height() - kBottomMargin - buttonHeight;
  int left = kLeftMargin;
  for (QPushButton* button : {BUTTON1, BUTTON2, BUTTON3}) {
    button->setGeometry(left, top, buttonWidth, buttonHeight);
    left += buttonWidth + kGap;
  }
}

void TForm8::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Later showings keep the tree as it was left.
  if (!built_) FORM8ONSETUPSHOW();
}

void TForm8::closeEvent(QCloseEvent* e) {
  PostCommandMessage(mainWindow_, kCmdWindowClosed, kWindowNumber);
  QWidget::closeEvent(e);
}

void TForm8::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) NoteMinimisedForm(core_, this, mainWindow_, kWindowNumber);
}

void TForm8::keyPressEvent(QKeyEvent* e) {
  // Keys that the shared handler does not take go on to Qt's normal handling.
  if (!FunctionKeyHandler(core_, mainWindow_, *e)) QWidget::keyPressEvent(e);
}

void TForm8::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  FORM8ONRESIZE();
}
