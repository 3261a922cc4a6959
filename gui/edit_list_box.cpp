/*
 * Edits a list of byte strings through a list widget whose items carry both the shown text and the
 * bytes behind it. Lines enter through MakeItem, which decodes them for display, and Lines reads
 * back only the stored bytes. Typing changes the shown text first; LineEdited then checks it,
 * encodes it and brings bytes and text into step. Changes made by the code itself are bracketed by
 * filling_, so that they don't pass for typing. Buttons and keys share the same methods, which end
 * in Changed.
 */
#include "gui/edit_list_box.h"

#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "gui/message_dialogs.h"
#include "platform/code_page_unicode.h"

namespace {

// Item data role of a line's bytes, kept apart from the display text because decoding may not be
// reversible.
constexpr int kBytesRole = Qt::UserRole;

// The in-place editor of a line, with the length limit of the list.
class LineDelegate : public QStyledItemDelegate {
 public:
  // Holds a reference to the box's limit, not a copy: the delegate is made in the constructor,
  // before SetMaxLength can be called.
  LineDelegate(QObject* parent, const int& maxLength) : QStyledItemDelegate(parent), maxLength_(maxLength) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && maxLength_ > 0) line->setMaxLength(maxLength_);
    return editor;
  }

 private:
  const int& maxLength_;
};

struct ButtonCaption {
  const char* english;
  const char* german;  // code page 850
};
// Same order as the button array in SetButtonCaptions, which pairs them by index. The "s" after
// \x94 is no hex digit and so ends the escape.
constexpr ButtonCaption kButtonCaptions[] = {
    {"New", "Neu"}, {"Delete", "L\x94schen"}, {"Up", "Auf"}, {"Down", "Ab"}};

}  // namespace

TEditListBox::TEditListBox(QWidget* parent) : QFrame(parent) {
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(3);
  title_ = new QLabel(this);
  title_->setObjectName(QStringLiteral("TITLE"));
  layout->addWidget(title_);
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("LIST"));
  list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
  list_->setItemDelegate(new LineDelegate(list_, maxLength_));
  list_->installEventFilter(this);
  layout->addWidget(list_, 1);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(3);
  auto makeButton = [this, buttons](const char* name) {
    auto* button = new QPushButton(this);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button would be clicked by Enter, the key that also ends the
    // typing of a line.
    button->setAutoDefault(false);
    button->installEventFilter(this);
    buttons->addWidget(button);
    return button;
  };
  newButton_ = makeButton("NEW");
  deleteButton_ = makeButton("DELETE");
  upButton_ = makeButton("UP");
  downButton_ = makeButton("DOWN");
  buttons->addStretch(1);
  layout->addLayout(buttons);
  SetButtonCaptions(0);

  connect(newButton_, &QPushButton::clicked, this, [this] { NewLine(); });
  connect(deleteButton_, &QPushButton::clicked, this, [this] { DeleteLine(); });
  connect(upButton_, &QPushButton::clicked, this, [this] { MoveLine(-1); });
  connect(downButton_, &QPushButton::clicked, this, [this] { MoveLine(1); });
  connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) { LineEdited(item); });
  connect(list_, &QListWidget::currentRowChanged, this, [this](int) { UpdateButtons(); });
  UpdateButtons();
}

void TEditListBox::SetTitle(const QString& title) { title_->setText(title); }

QString TEditListBox::Title() const { return title_->text(); }

// The bytes stay as they are; filling the list again decodes them under the new kind. The
// selection is lost with the old items.
void TEditListBox::SetTextKind(TextKind kind) {
  const std::vector<std::string> lines = Lines();
  kind_ = kind;
  SetLines(lines);
}

void TEditListBox::SetButtonCaptions(int language) {
  QPushButton* const buttons[] = {newButton_, deleteButton_, upButton_, downButton_};
  for (int i = 0; i < 4; ++i) {
    const char* caption = language == 1 ? kButtonCaptions[i].german : kButtonCaptions[i].english;
    buttons[i]->setText(QString::fromStdString(platform::Cp850ToUtf8(caption)));
  }
}

void TEditListBox::SetHint(const QString& hint) {
  for (QWidget* widget : std::initializer_list<QWidget*>{title_, list_, newButton_, deleteButton_, upButton_,
                                                         downButton_})
    widget->setToolTip(hint);
}

QString TEditListBox::Shown(const std::string& bytes) const {
  if (kind_ == TextKind::FileNames) return QFile::decodeName(QByteArray::fromStdString(bytes));
  return QString::fromStdString(platform::Cp850ToUtf8(bytes));
}

std::string TEditListBox::Typed(const QString& text) const {
  if (kind_ == TextKind::FileNames) return QFile::encodeName(text).toStdString();
  return platform::Utf8ToCp850(text.toStdString());
}

QListWidgetItem* TEditListBox::MakeItem(const std::string& bytes) {
  auto* item = new QListWidgetItem(Shown(bytes));
  item->setData(kBytesRole, QByteArray::fromStdString(bytes));
  item->setFlags(item->flags() | Qt::ItemIsEditable);
  return item;
}

void TEditListBox::SetLines(const std::vector<std::string>& lines) {
  filling_ = true;
  list_->clear();
  for (const std::string& line : lines) list_->addItem(MakeItem(line));
  filling_ = false;
  UpdateButtons();
}

std::vector<std::string> TEditListBox::Lines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < list_->count(); ++row)
    lines.push_back(list_->item(row)->data(kBytesRole).toByteArray().toStdString());
  return lines;
}

void TEditListBox::AddLine(const std::string& line) {
  filling_ = true;
  list_->addItem(MakeItem(line));
  filling_ = false;
  // The current row may stay the same while the count grows, so currentRowChanged is not enough:
  // with the last line selected, "Down" becomes possible only now.
  UpdateButtons();
  emit Changed();
}

// Applies to editors opened and lines typed from now on; lines already in the list are not
// shortened.
void TEditListBox::SetMaxLength(int characters) { maxLength_ = characters; }

// Only NewLine checks the count; SetLines and AddLine can go beyond it.
void TEditListBox::SetMaxCount(int count, const QString& refusal) {
  maxCount_ = count;
  countRefusal_ = refusal;
}

void TEditListBox::SetLineCheck(std::function<bool(const std::string&)> accept, const QString& refusal) {
  accept_ = std::move(accept);
  lineRefusal_ = refusal;
}

void TEditListBox::NewLine() {
  if (maxCount_ > 0 && list_->count() >= maxCount_) {
    ShowMessageDialog(countRefusal_, kMsgError);
    return;
  }
  filling_ = true;
  QListWidgetItem* item = MakeItem(std::string());
  list_->addItem(item);
  filling_ = false;
  list_->setCurrentItem(item);
  list_->setFocus();
  list_->editItem(item);
  UpdateButtons();
  // Sent while the new line is still empty; text typed into it brings a second Changed through
  // LineEdited.
  emit Changed();
}

void TEditListBox::DeleteLine() {
  const int row = list_->currentRow();
  if (row < 0) return;
  // takeItem hands the item over to the caller, so it must be deleted here.
  delete list_->takeItem(row);
  UpdateButtons();
  emit Changed();
}

// `to` is the final index, since the insertion follows the removal: of three lines, moving row 0
// by 1 takes it out and inserts it at 1, between the other two. The same item is put back, so its
// bytes travel with it.
void TEditListBox::MoveLine(int by) {
  const int row = list_->currentRow();
  const int to = row + by;
  if (row < 0 || to < 0 || to >= list_->count()) return;
  filling_ = true;
  QListWidgetItem* item = list_->takeItem(row);
  list_->insertItem(to, item);
  filling_ = false;
  list_->setCurrentRow(to);
  emit Changed();
}

void TEditListBox::LineEdited(QListWidgetItem* item) {
  if (filling_) return;
  const std::string before = item->data(kBytesRole).toByteArray().toStdString();
  // An untouched line keeps its own bytes.
  if (item->text() == Shown(before)) return;
  std::string typed = Typed(item->text());
  // The limit counts characters of the shown text, not bytes: with a limit of 8, ten typed
  // characters are cut to the first 8 before encoding.
  if (maxLength_ > 0 && item->text().size() > maxLength_) typed = Typed(item->text().left(maxLength_));
  // The check sees the encoded, already shortened bytes. On refusal the stored bytes are still the
  // old ones, so only the text has to go back.
  if (accept_ && !accept_(typed)) {
    filling_ = true;
    item->setText(Shown(before));
    filling_ = false;
    ShowMessageDialog(lineRefusal_, kMsgError);
    return;
  }
  // Both setters raise itemChanged and would re-enter this method without the flag. The text is
  // decoded again from the new bytes, so the list shows what was really kept.
  filling_ = true;
  item->setData(kBytesRole, QByteArray::fromStdString(typed));
  item->setText(Shown(typed));
  filling_ = false;
  emit Changed();
}

bool TEditListBox::Editing() const {
  // A closed editor may wait for its deletion: only a shown one counts.
  for (const QLineEdit* editor : list_->findChildren<QLineEdit*>())
    if (editor->isVisible()) return true;
  return false;
}

// Without a current line the row is -1 and all three are disabled. With three lines and row 2,
// "Up" is enabled and "Down" is not, as 2 + 1 is not below 3.
void TEditListBox::UpdateButtons() {
  const bool selected = list_->currentRow() >= 0;
  deleteButton_->setEnabled(selected);
  upButton_->setEnabled(selected && list_->currentRow() > 0);
  downButton_->setEnabled(selected && list_->currentRow() + 1 < list_->count());
}

// Watches the list and the four buttons. Insert and Delete count only on the list, and returning
// true keeps the list itself from handling them too.
bool TEditListBox::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusIn) emit Entered();
  if (watched == list_ && e->type() == QEvent::KeyPress && !Editing()) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Insert) {
      NewLine();
      return true;
    }
    if (key == Qt::Key_Delete) {
      DeleteLine();
      return true;
    }
  }
  return QFrame::eventFilter(watched, e);
}
