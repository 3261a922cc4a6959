/*
 * Turns the position of a scroll bar into relative undo and redo steps for an editor. The owner
 * sets LOCALUNDOCOUNT and SendEditorCode and calls FORM8ONSETUPSHOW before showing the dialog.
 * Each change then sends the distance from OLDPOSITION. The flag frozen_ records that a
 * begin-update was sent and its end-update is still owed; losing the focus or hiding the dialog
 * pays it.
 */
#include "Graphical/undo_slider_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QVBoxLayout>

#include "Graphical/form_captions.h"
#include "gui/command_message.h"

namespace {

const CaptionRow kCaptions[] = {
    {nullptr, "Undo", "Undo", nullptr, nullptr},
    {"SCROLLBAR1", nullptr, nullptr, "to the left undoes, to the right redoes, one step per position",
     "nach links r\x81" "ckg\x84ngig machen, nach rechts wiederherstellen, ein Schritt je Position"},
    {"LABEL1", nullptr, nullptr, "the slider's position: the undo steps that are kept",
     "die Stellung des Schiebers: die behaltenen Undo-Schritte"},
    {"LABEL2", nullptr, nullptr, "the undo steps the editor held when the slider was opened",
     "die Undo-Schritte, die der Editor beim \x99" "ffnen des Schiebers hielt"},
    {"BUTTON1", "Close", "Schlie\xE1" "en", "close the slider", "den Schieber schlie\xE1" "en"},
};

}  // namespace

TForm10::TForm10(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm10"));
  SCROLLBAR1 = new QScrollBar(Qt::Horizontal, this);
  SCROLLBAR1->setObjectName(QStringLiteral("SCROLLBAR1"));
  // Scroll bars take no focus by default. Without this neither the key presses nor the FocusOut
  // that releases the display would reach the event filter.
  SCROLLBAR1->setFocusPolicy(Qt::StrongFocus);
  // A click beside the handle moves one step instead of Qt's default page of ten.
  SCROLLBAR1->setPageStep(1);
  SCROLLBAR1->setMinimumWidth(300);
  SCROLLBAR1->installEventFilter(this);
  LABEL1 = new QLabel(this);
  LABEL1->setObjectName(QStringLiteral("LABEL1"));
  LABEL2 = new QLabel(this);
  LABEL2->setObjectName(QStringLiteral("LABEL2"));
  BUTTON1 = NamedButton(this, "BUTTON1");
  connect(SCROLLBAR1, &QScrollBar::valueChanged, this, [this](int position) {
    if (!settingUp_) SCROLLBAR1ONCHANGE(position);
  });
  connect(BUTTON1, &QPushButton::clicked, this, [this] { BUTTON1ONCLICK(); });

  auto* row = new QHBoxLayout;
  row->addWidget(LABEL1);
  row->addStretch(1);
  row->addWidget(LABEL2);
  row->addSpacing(12);
  row->addWidget(BUTTON1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->addWidget(SCROLLBAR1);
  layout->addLayout(row);

  SetCaptions(0);
  AssignHints(0);
}

void TForm10::SetCaptions(int language) { ApplyCaptions(this, kCaptions, language); }

void TForm10::AssignHints(int language) { ApplyHints(this, kCaptions, language); }

void TForm10::FORM8ONSETUPSHOW() {
  // setRange and setValue can both emit valueChanged. Without the flag, going from an old value of
  // 3 to a new count of 8 would send the editor undo or redo steps nobody asked for.
  settingUp_ = true;
  SCROLLBAR1->setRange(0, LOCALUNDOCOUNT);
  SCROLLBAR1->setValue(LOCALUNDOCOUNT);
  settingUp_ = false;
  OLDPOSITION = LOCALUNDOCOUNT;
  LABEL1->setText(QString::number(LOCALUNDOCOUNT));
  LABEL2->setText(QStringLiteral("max") + QString::number(LOCALUNDOCOUNT));
  SOEBENEXIT = false;
}

void TForm10::SCROLLBAR1ONCHANGE(int position) {
  // The first change after the focus was lost is sent without freezing, since no later FocusOut
  // need follow to release the display. The flag is then cleared, so the next change freezes
  // again.
  if (!frozen_ && !SOEBENEXIT) {
    Send(kEdCmdBeginUpdate, 0);
    frozen_ = true;
  }
  SOEBENEXIT = false;
  // The argument is an offset around kUndoRedoZero. Moving from 8 to 5 sends kUndoRedoZero - 3,
  // three undos; moving on to 7 sends kUndoRedoZero + 2, two redos.
  Send(kEdCmdUndoRedo, kUndoRedoZero + position - OLDPOSITION);
  OLDPOSITION = position;
  LABEL1->setText(QString::number(position));
}

void TForm10::SCROLLBAR1ONEXIT() {
  Unfreeze();
  SOEBENEXIT = true;
}

void TForm10::BUTTON1ONCLICK() { close(); }

void TForm10::Send(int code, int argument) {
  if (SendEditorCode) SendEditorCode(code, argument);
}

void TForm10::Unfreeze() {
  if (!frozen_) return;
  // Cleared before sending, so a nested call finds nothing left to release and each begin-update
  // gets one end-update.
  frozen_ = false;
  Send(kEdCmdEndUpdate, 0);
}

void TForm10::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  SCROLLBAR1->setFocus();
}

void TForm10::hideEvent(QHideEvent* event) {
  // However the slider goes, the editor is drawn again.
  Unfreeze();
  QDialog::hideEvent(event);
}

bool TForm10::eventFilter(QObject* watched, QEvent* event) {
  if (watched != SCROLLBAR1) return QDialog::eventFilter(watched, event);
  // The event is only observed here; it still goes on to the scroll bar below.
  if (event->type() == QEvent::FocusOut) SCROLLBAR1ONEXIT();
  // The arrow keys move the slider one step, Home and End to its ends.
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int value = SCROLLBAR1->value();
    // The result may lie one step outside the range, but setValue clamps it: Left at 0 asks for
    // -1, stays at 0 and sends nothing.
    const int moved = key == Qt::Key_Left || key == Qt::Key_Down ? value - 1
                      : key == Qt::Key_Right || key == Qt::Key_Up ? value + 1
                      : key == Qt::Key_Home                       ? SCROLLBAR1->minimum()
                      : key == Qt::Key_End                        ? SCROLLBAR1->maximum()
                                                                  : value;
    if (moved != value) {
      SCROLLBAR1->setValue(moved);
      // Consuming the key keeps the scroll bar from handling it as well and moving a second step.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
