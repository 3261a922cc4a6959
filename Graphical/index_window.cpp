/*
 * Shows the keyword index of the last finished run and leads from an entry to its source, its
 * browser page or the editor. INDEXAKTUALISIEREN fills rows_ and the list together, and the run
 * number kept in builtFrom_ tells whether they still belong to the last run. The buttons reach
 * their entry through CurrentEntry, which rebuilds an outdated list before it reads a pointer from
 * it. The letter buttons are made at the first show, so code that touches them has to allow for
 * null entries before that.
 */
#include "Graphical/index_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

#include "Graphical/form_captions.h"
#include "Graphical/main_window.h"
#include "Graphical/run_views.h"
#include "core/core_state.h"
#include "gui/gui_reporter.h"

namespace {

constexpr int kWindowNumber = 4;
// 'A' is 65, so the letter commands start at 5065 and follow the alphabet.
constexpr int kFirstLetterCommand = 5000 + 'A';

const CaptionRow kCaptions[] = {
    {nullptr, "Index", "Stichwortverzeichnis", nullptr, nullptr},
    {"BUTTON3", "Go to source", "Quelltext", "opens the source text at the heading of the chosen expression",
     "\x94" "ffnet den Quelltext an der \x9A" "berschrift des gew\x84hlten Stichworts"},
    {"BUTTON4", "Copy", "Kopiere", "copies the expression to the cursor position of the editor",
     "kopiert das Stichwort an die Cursorposition des Editors"},
    {"BUTTON5", "go to HTML", "Browser", "shows the page of the chosen expression in the browser",
     "zeigt die Seite des gew\x84hlten Stichworts im Browser"},
    {"BUTTON1", "Update", "Aktualis.", "indexes the project again and shows its new index",
     "indiziert das Projekt neu und zeigt das neue Stichwortverzeichnis"},
    {"BUTTON2", "Close", "Schlie\xE1" "en", "close this window", "dieses Fenster schlie\xE1" "en"},
    {"BUTTON6", "?", nullptr, "help on this window", "Hilfe zu diesem Fenster"},
};

const char* const kChooseExpression[] = {"W\x84hlen Sie zuerst ein Stichwort aus", "Choose an index expression first"};

QRect ToRect(const PixelRect& r) { return QRect(r.X, r.Y, r.Width, r.Height); }

}  // namespace

TForm4::TForm4(RunViews& views, QWidget* parent) : QWidget(parent, Qt::Window), views_(views) {
  setObjectName(QStringLiteral("TForm4"));
  // 0 would be a real row, so -1 has to mark letters without entries even before the first build.
  rows_.LetterFirstRow.fill(-1);
  LISTBOX1 = new QListWidget(this);
  LISTBOX1->setObjectName(QStringLiteral("LISTBOX1"));
  LISTBOX1->setUniformItemSizes(true);
  // A double click goes straight to the heading and shows no error dialog without an entry; the
  // buttons below ask ChosenEntry first, which does.
  connect(LISTBOX1, &QListWidget::itemDoubleClicked, this, [this] { AKTIVIEREEDITOR(); });

  buttonBar_ = new QWidget(this);
  BUTTON1 = NamedButton(buttonBar_, "BUTTON1");
  BUTTON2 = NamedButton(buttonBar_, "BUTTON2");
  BUTTON3 = NamedButton(buttonBar_, "BUTTON3");
  BUTTON4 = NamedButton(buttonBar_, "BUTTON4");
  BUTTON5 = NamedButton(buttonBar_, "BUTTON5");
  BUTTON6 = NamedButton(buttonBar_, "BUTTON6");
  connect(BUTTON1, &QPushButton::clicked, this, [this] { views_.Analyse(); });
  connect(BUTTON2, &QPushButton::clicked, this, &QWidget::close);
  connect(BUTTON3, &QPushButton::clicked, this, [this] {
    if (ChosenEntry() != nullptr) AKTIVIEREEDITOR();
  });
  connect(BUTTON4, &QPushButton::clicked, this, [this] { CopyToEditor(); });
  connect(BUTTON5, &QPushButton::clicked, this, [this] {
    if (ChosenEntry() != nullptr) AKTIVIEREBROWSER();
  });
  connect(BUTTON6, &QPushButton::clicked, this, [this] { views_.ShowDocumentation("P_contentwindow", 23); });
  auto* grid = new QGridLayout(buttonBar_);
  grid->setContentsMargins(3, 3, 3, 3);
  grid->addWidget(BUTTON3, 0, 0);
  grid->addWidget(BUTTON4, 0, 1);
  grid->addWidget(BUTTON5, 0, 2);
  grid->addWidget(BUTTON1, 1, 0);
  grid->addWidget(BUTTON2, 1, 1);
  grid->addWidget(BUTTON6, 1, 2);

  SetCaptions(0);
  AssignHints(0);
  resize(340, 520);
}

void TForm4::SetCaptions(int language) { ApplyCaptions(this, kCaptions, language); }

void TForm4::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

void TForm4::INDEXAKTUALISIEREN() {
  LISTBOX1->setUpdatesEnabled(false);
  LISTBOX1->clear();
  rows_ = IndexRows{};
  rows_.LetterFirstRow.fill(-1);
  // Set even when there is no run, so that the empty list counts as up to date for this run
  // number.
  built_ = true;
  builtFrom_ = views_.RunNumber();
  if (Core* run = views_.Run()) rows_ = BuildIndexRows(*run);
  // The list can be built before the window is first shown, when there are no letter buttons yet;
  // they take their state from rows_ when they are made.
  for (std::size_t i = 0; i < LetterButtons.size(); ++i)
    if (LetterButtons[i]) LetterButtons[i]->setEnabled(rows_.LetterUsed[i]);
  // One item for each row in the same order: CurrentEntry and FORM4ONCOMMAND use a list row as an
  // index into the same data.
  for (const IndexRow& row : rows_.Rows) LISTBOX1->addItem(FromCodePage(row.Text));
  LISTBOX1->setUpdatesEnabled(true);
}

void TForm4::FollowLastRun() {
  // A list that was never built is left alone here, since showing the window builds it.
  if (Form4Shown && built_ && builtFrom_ != views_.RunNumber()) INDEXAKTUALISIEREN();
}

const KeywordEntry* TForm4::CurrentEntry() {
  // A list of an earlier run points into contents that are gone.
  if (built_ && builtFrom_ != views_.RunNumber()) INDEXAKTUALISIEREN();
  const int row = LISTBOX1->currentRow();
  const QListWidgetItem* item = LISTBOX1->currentItem();
  // After a rebuild the old selection is gone, so this returns null and the user has to choose
  // again. A current item that is not selected does not count as a choice either.
  if (row < 0 || item == nullptr || !item->isSelected() || row >= static_cast<int>(rows_.Rows.size())) return nullptr;
  return rows_.Rows[static_cast<std::size_t>(row)].Entry;
}

const KeywordEntry* TForm4::ChosenEntry() {
  const KeywordEntry* entry = CurrentEntry();
  if (entry == nullptr) views_.ShowError(kChooseExpression[0], kChooseExpression[1]);
  return entry;
}

void TForm4::AKTIVIEREEDITOR() {
  const KeywordEntry* entry = CurrentEntry();
  if (entry != nullptr && entry->Heading != nullptr) views_.OpenHeadingSource(*entry->Heading);
}

void TForm4::AKTIVIEREBROWSER() {
  const KeywordEntry* entry = CurrentEntry();
  if (entry != nullptr && entry->Heading != nullptr) views_.ShowHeadingInBrowser(*entry->Heading);
}

void TForm4::CopyToEditor() {
  const KeywordEntry* entry = ChosenEntry();
  if (entry == nullptr) return;
  const MainWindowHooks& hooks = views_.Main().WindowHooks;
  // The hook is tested before it is called, because calling an empty std::function throws.
  if (!hooks.HasCurrentEditor || !hooks.HasCurrentEditor()) {
    views_.ShowError("Setzen Sie zuerst in einem Editorfenster den Cursor an die gew\x81nschte Stelle",
                     "Please set a cursor position in an editor window first");
    return;
  }
  if (hooks.InsertIntoCurrentEditor) hooks.InsertIntoCurrentEditor(FromCodePage(IndexCopyExpression(*entry)));
}

// The window has no layout object for its top level; the positions are computed from its size, so
// this must run after each resize and after the letter buttons are made.
void TForm4::BUTTONPOSITIONIEREN() {
  const IndexLayout layout = LayOutIndexWindow(width(), height());
  for (std::size_t i = 0; i < LetterButtons.size(); ++i)
    if (LetterButtons[i]) LetterButtons[i]->setGeometry(ToRect(layout.Letters[i]));
  LISTBOX1->setGeometry(ToRect(layout.List));
  buttonBar_->setGeometry(ToRect(layout.Buttons));
}

void TForm4::FORM4ONCOMMAND(int command) {
  // Turns the command back into a letter index: 5067 - 5065 = 2, the letter C. Commands outside
  // the letters are ignored.
  const int group = command - kFirstLetterCommand;
  if (group < 0 || group >= kIndexLetterButtons) return;
  const int row = rows_.LetterFirstRow[static_cast<std::size_t>(group)];
  if (row < 0 || row >= LISTBOX1->count()) return;
  LISTBOX1->scrollToItem(LISTBOX1->item(row), QAbstractItemView::PositionAtTop);
}

void TForm4::FORM4ONSETUPSHOW() {
  // Form4Shown makes this block run once; a second pass would put another set of letter buttons
  // over the first.
  if (!Form4Shown) {
    for (int i = 0; i < kIndexLetterButtons; ++i) {
      const char letter = static_cast<char>('A' + i);
      auto* button = new QPushButton(QString(QLatin1Char(letter)), this);
      button->setObjectName(QStringLiteral("LETTER") + QLatin1Char(letter));
      button->setAutoDefault(false);
      button->setFocusPolicy(Qt::TabFocus);
      button->setEnabled(rows_.LetterUsed[static_cast<std::size_t>(i)]);
      // The lambda holds its own copy of the number, so each button keeps its letter after the
      // loop has moved on.
      const int command = kFirstLetterCommand + i;
      connect(button, &QPushButton::clicked, this, [this, command] { FORM4ONCOMMAND(command); });
      LetterButtons[static_cast<std::size_t>(i)] = button;
      // Qt does not show a child by itself when it is added to a parent that is already being
      // shown.
      button->show();
    }
    BUTTONPOSITIONIEREN();
    Form4Shown = true;
  }
  // Without headings there is nothing to index, so an analysis is requested instead. Otherwise the
  // list is rebuilt only if it is missing or comes from another run, which keeps the selection
  // when the same window is shown again.
  Core* run = views_.Run();
  if (run == nullptr || run->HeadingTree == nullptr)
    views_.Analyse();
  else if (!built_ || builtFrom_ != views_.RunNumber())
    INDEXAKTUALISIEREN();
}

void TForm4::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FORM4ONSETUPSHOW();
}

void TForm4::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  BUTTONPOSITIONIEREN();
}

void TForm4::closeEvent(QCloseEvent* e) {
  views_.WindowClosed(kWindowNumber);
  QWidget::closeEvent(e);
}

void TForm4::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) views_.WindowStateChanged(this, kWindowNumber);
}

void TForm4::keyPressEvent(QKeyEvent* e) {
  // Function keys are offered to the shared handler first; only keys it does not take go on to Qt.
  if (!views_.FunctionKey(*e)) QWidget::keyPressEvent(e);
}
