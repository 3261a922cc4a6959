/*
 * Fills a tree with the headings of the last run and sends the chosen one to the source editor,
 * the browser or the text view through `RunViews`. `CONTENTSAKTUALISIEREN` builds the tree and,
 * beside it, `nodes_`, whose pointers belong to the run's contents and not to this window.
 * `builtFrom_` records the run they came from, and `FollowLastRun` and `CurrentHeading` compare it
 * with the present run number before old pointers can be used. Closing the window empties
 * everything, and showing it starts an analysis if there is no heading tree.
 */
#include "Graphical/contents_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Graphical/form_captions.h"
#include "Graphical/main_window.h"
#include "Graphical/run_views.h"
#include "core/core_state.h"
#include "gui/contents_index.h"
#include "gui/gui_reporter.h"

namespace {

constexpr int kWindowNumber = 3;

// Some German literals are split after an escape because C++ reads as many hex digits as follow:
// in "\x94" "ffnet" the two letters f would otherwise join the number. The row without a name
// carries the window's own title.
const CaptionRow kCaptions[] = {
    {nullptr, "Contents", "Inhaltsverzeichnis", nullptr, nullptr},
    {"BUTTON5", "go to source", "Quelltext", "opens the source text at the chosen heading in the editor",
     "\x94" "ffnet den Quelltext an der gew\x84hlten \x9A" "berschrift im Editor"},
    {"BUTTON6", "go to html", "Browser", "shows the HTML page of the chosen heading in the browser",
     "zeigt die HTML-Seite der gew\x84hlten \x9A" "berschrift im Browser"},
    {"BUTTON7", "html Ascii", nullptr, "opens the HTML page of the chosen heading as text in the editor",
     "\x94" "ffnet die HTML-Seite der gew\x84hlten \x9A" "berschrift als Text im Editor"},
    {"BUTTON3", "Update", "Aktualis.", "indexes the project again and shows its new contents",
     "indiziert das Projekt neu und zeigt das neue Inhaltsverzeichnis"},
    {"BUTTON4", "Close", "Schlie\xE1" "en", "close this window", "dieses Fenster schlie\xE1" "en"},
    {"BUTTON8", "?", nullptr, "help on this window", "Hilfe zu diesem Fenster"},
};

}  // namespace

// `Qt::Window` makes this a window of its own even when it has a parent.
TForm3::TForm3(RunViews& views, QWidget* parent) : QWidget(parent, Qt::Window), views_(views) {
  setObjectName(QStringLiteral("TForm3"));
  OUTLINE1 = new QTreeWidget(this);
  OUTLINE1->setObjectName(QStringLiteral("OUTLINE1"));
  OUTLINE1->setHeaderHidden(true);
  OUTLINE1->setColumnCount(1);
  OUTLINE1->header()->setStretchLastSection(true);
  // The first press of the double click has already made the item current, so the handler needs no
  // item argument.
  connect(OUTLINE1, &QTreeWidget::itemDoubleClicked, this, [this] { AKTIVIEREEDITOR(); });

  BUTTON3 = NamedButton(this, "BUTTON3");
  BUTTON4 = NamedButton(this, "BUTTON4");
  BUTTON5 = NamedButton(this, "BUTTON5");
  BUTTON6 = NamedButton(this, "BUTTON6");
  BUTTON7 = NamedButton(this, "BUTTON7");
  BUTTON8 = NamedButton(this, "BUTTON8");
  // Only starts the job; the tree is not rebuilt here.
  connect(BUTTON3, &QPushButton::clicked, this, [this] { views_.Analyse(); });
  connect(BUTTON4, &QPushButton::clicked, this, &QWidget::close);
  connect(BUTTON5, &QPushButton::clicked, this, [this] {
    if (const HeadingNode* node = ChosenHeading()) views_.OpenHeadingSource(*node);
  });
  connect(BUTTON6, &QPushButton::clicked, this, [this] {
    if (const HeadingNode* node = ChosenHeading()) views_.ShowHeadingInBrowser(*node);
  });
  connect(BUTTON7, &QPushButton::clicked, this, [this] {
    if (const HeadingNode* node = ChosenHeading()) views_.OpenHeadingPageText(*node);
  });
  connect(BUTTON8, &QPushButton::clicked, this, [this] { views_.ShowDocumentation("P_contentwindow", 23); });

  auto* buttons = new QGridLayout;
  buttons->addWidget(BUTTON5, 0, 0);
  buttons->addWidget(BUTTON6, 0, 1);
  buttons->addWidget(BUTTON7, 0, 2);
  buttons->addWidget(BUTTON3, 1, 0);
  buttons->addWidget(BUTTON4, 1, 1);
  buttons->addWidget(BUTTON8, 1, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(OUTLINE1, 1);
  layout->addLayout(buttons);

  SetCaptions(0);
  AssignHints(0);
  resize(380, 520);
}

void TForm3::SetCaptions(int language) { ApplyCaptions(this, kCaptions, language); }

void TForm3::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

void TForm3::CONTENTSAKTUALISIEREN() {
  OUTLINE1->clear();
  nodes_.clear();
  // Set even if there turns out to be nothing to show, so that `FollowLastRun` fills the tree once
  // the run number changes.
  built_ = true;
  builtFrom_ = views_.RunNumber();
  // Without contents yet the editor's request waits for the analysis.
  Core* run = views_.Run();
  if (run == nullptr || run->HeadingTree == nullptr) return;
  const std::int32_t target = ContentsTargetLine;
  const bool browse = ContentsShowInBrowser;
  // The request is copied and cleared before it is carried out, so it works once. The early return
  // above leaves it untouched for a later call.
  ContentsTargetLine = 0;
  ContentsShowInBrowser = false;

  const ContentsOutline outline = BuildContentsOutline(*run, target);
  std::vector<QTreeWidgetItem*> items;
  items.reserve(outline.Items.size());
  for (const OutlineItem& entry : outline.Items) {
    // A parent is looked up among the items already made, so the outline must list each parent
    // before its children. A negative parent means a top-level heading.
    QTreeWidgetItem* item = entry.Parent < 0 ? new QTreeWidgetItem(OUTLINE1)
                                             : new QTreeWidgetItem(items[static_cast<std::size_t>(entry.Parent)]);
    item->setText(0, FromCodePage(entry.Text));
    // The number stored is the position the node takes on the next line. `items`, `nodes_` and
    // `outline.Items` therefore share one index, which is why `outline.Selected` can be used on
    // `nodes_` below.
    item->setData(0, Qt::UserRole, static_cast<int>(nodes_.size()));
    nodes_.push_back(entry.Node);
    items.push_back(item);
  }
  // Done after the loop, when each item has its children.
  for (int expanded : outline.Expanded) items[static_cast<std::size_t>(expanded)]->setExpanded(true);
  // With no heading to select, a request to show one in the browser ends here without effect.
  if (outline.Selected < 0) return;
  QTreeWidgetItem* selected = items[static_cast<std::size_t>(outline.Selected)];
  OUTLINE1->setCurrentItem(selected);
  OUTLINE1->scrollToItem(selected);
  if (browse) views_.ShowHeadingInBrowser(*nodes_[static_cast<std::size_t>(outline.Selected)]);
}

void TForm3::FollowLastRun() {
  // While the window is closed `built_` is false, so a finished run does not fill a hidden tree.
  if (built_ && builtFrom_ != views_.RunNumber()) CONTENTSAKTUALISIEREN();
}

const HeadingNode* TForm3::CurrentHeading() {
  // An outline of an earlier run points into contents that are gone.
  if (built_ && builtFrom_ != views_.RunNumber()) CONTENTSAKTUALISIEREN();
  const QTreeWidgetItem* item = OUTLINE1->currentItem();
  // An item can be current without being selected, for example after Ctrl and a click on it; that
  // counts as no choice. After a rebuild the old choice is gone as well.
  if (item == nullptr || !item->isSelected()) return nullptr;
  const int index = item->data(0, Qt::UserRole).toInt();
  return index >= 0 && index < static_cast<int>(nodes_.size()) ? nodes_[static_cast<std::size_t>(index)] : nullptr;
}

// Used by the three heading buttons, which so need only a null test; a double click goes through
// `CurrentHeading` and stays silent.
const HeadingNode* TForm3::ChosenHeading() {
  const HeadingNode* node = CurrentHeading();
  if (node == nullptr) views_.ShowError("W\x84hlen Sie zuerst eine \x9A" "berschrift aus", "Choose a heading first");
  return node;
}

void TForm3::AKTIVIEREEDITOR() {
  if (const HeadingNode* node = CurrentHeading()) views_.OpenHeadingSource(*node);
}

// Checks for the tree as well as the run, since a run can exist without one. With contents
// present, showing the window again starts nothing.
void TForm3::FORM3ONSETUPSHOW() {
  if (views_.Run() == nullptr || views_.Run()->HeadingTree == nullptr) views_.Analyse();
}

void TForm3::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FORM3ONSETUPSHOW();
}

void TForm3::closeEvent(QCloseEvent* e) {
  // Items and node pointers go together, so no item is left with an index into an empty list.
  // Clearing `built_` makes `FollowLastRun` ignore this window until the next build.
  OUTLINE1->clear();
  nodes_.clear();
  built_ = false;
  views_.WindowClosed(kWindowNumber);
  QWidget::closeEvent(e);
}

void TForm3::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  // Passes on minimising, maximising and restoring; other change events get only the base
  // handling.
  if (e->type() == QEvent::WindowStateChange) views_.WindowStateChanged(this, kWindowNumber);
}

void TForm3::keyPressEvent(QKeyEvent* e) {
  // `RunViews` sees the key first, and what it does not take goes on to Qt's normal handling.
  if (!views_.FunctionKey(*e)) QWidget::keyPressEvent(e);
}
