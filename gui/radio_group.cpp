/*
 * Builds radio buttons in a grid and ties each to its position through its id in the button group.
 * `SetItems` fills the button list, the group and the grid together, so a clicked id and the index
 * read or set by code mean the same item. Clicks are passed on as a signal.
 */
#include "gui/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), group_(new QButtonGroup(this)) {
  group_->setExclusive(true);
  // `SetItems` casts `layout()` back to this type, so no other layout may take its place.
  new QGridLayout(this);
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) { emit Clicked(id); });
}

void TRadioGroup::SetItems(const QStringList& items, int columns) {
  for (QRadioButton* button : buttons_) {
    group_->removeButton(button);
    delete button;
  }
  buttons_.clear();
  auto* grid = static_cast<QGridLayout*>(layout());
  // Rounded up: 7 items in 3 columns give (7 + 2) / 3 = 3 per column, and item 4 stands in row 1,
  // column 1.
  const int perColumn = columns > 1 ? (static_cast<int>(items.size()) + columns - 1) / columns : items.size();
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    // The group's name is read at this moment, so it must be set before the items.
    button->setObjectName(objectName() + QStringLiteral(":%1").arg(i));
    group_->addButton(button, i);
    grid->addWidget(button, perColumn > 0 ? i % perColumn : 0, perColumn > 0 ? i / perColumn : 0);
    buttons_.push_back(button);
  }
}

void TRadioGroup::SetItemText(int index, const QString& text) {
  if (QRadioButton* button = Item(index)) button->setText(text);
}

QRadioButton* TRadioGroup::Item(int index) const {
  return index >= 0 && index < ItemCount() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (QRadioButton* button = Item(index)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group keeps one button checked: clearing takes a pause.
  group_->setExclusive(false);
  for (QRadioButton* button : buttons_) button->setChecked(false);
  group_->setExclusive(true);
}
