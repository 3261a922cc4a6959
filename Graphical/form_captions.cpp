/*
 * Writes a form's table of captions and hints into its widgets. Control finds each row's widget by
 * object name, so the widgets must exist and be named before a table is applied.
 */
#include "Graphical/form_captions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "gui/gui_reporter.h"

namespace {

QWidget* Control(QWidget* form, const char* name) {
  if (name == nullptr) return form;
  return form->findChild<QWidget*>(QString::fromLatin1(name));
}

}  // namespace

void ApplyCaptions(QWidget* form, std::span<const CaptionRow> rows, int language) {
  for (const CaptionRow& row : rows) {
    // Only captions fall back to English; a missing German hint leaves the control's tool tip as
    // it was.
    const char* caption = language == 1 && row.german != nullptr ? row.german : row.english;
    if (caption == nullptr) continue;
    const QString text = FromCodePage(caption);
    QWidget* control = Control(form, row.control);
    // A name that matches no widget gives a null control; the casts below then yield null too, and
    // the row is passed over.
    if (control == form) {
      form->setWindowTitle(text);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      button->setText(text);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      label->setText(text);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      group->setTitle(text);
    }
  }
}

void ApplyHints(QWidget* form, std::span<const CaptionRow> rows, int language) {
  for (const CaptionRow& row : rows) {
    const char* hint = language == 1 ? row.hintGerman : row.hintEnglish;
    QWidget* control = Control(form, row.control);
    if (hint != nullptr && control != nullptr && control != form) control->setToolTip(FromCodePage(hint));
  }
}

QPushButton* NamedButton(QWidget* parent, const char* objectName) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(objectName));
  button->setAutoDefault(false);
  return button;
}
