// The radio group: a titled group of exclusive choices, numbered from 0,
// with "no choice" (-1) as a state of its own, so that a setting that names
// none of the items leaves the group without a selection.
// Window thread only.
#pragma once

#include <QGroupBox>
#include <QStringList>

#include <vector>

class QButtonGroup;
class QRadioButton;

class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  explicit TRadioGroup(QWidget* parent = nullptr);

  // One button per item, in `columns` columns filled from top to bottom;
  // the selection is cleared.  The buttons are named for the group and
  // their number: "RADIOGROUP3:0", "RADIOGROUP3:1" ...
  void SetItems(const QStringList& items, int columns = 1);
  void SetItemText(int index, const QString& text);
  int ItemCount() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* Item(int index) const;

  // The chosen item, -1 for none.
  int ItemIndex() const;
  // Chooses item `index`; any other number clears the choice.  No `Clicked`.
  void SetItemIndex(int index);

 signals:
  // The user chose item `index`.
  void Clicked(int index);

 private:
  QButtonGroup* group_ = nullptr;
  std::vector<QRadioButton*> buttons_;
};
