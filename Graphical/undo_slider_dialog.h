// The undo slider (TForm10, window 10): a scroll bar over the undo steps
// that an editor window holds.  Moving it left undoes, moving it right
// redoes, one step per position; while the slider has the focus the editor's
// display is frozen, so that a long move is drawn once.
//
// The slider speaks to the one editor window it was opened for through the
// editor codes of gui/command_message.h (`SendEditorCode`, handled before
// it returns); the editor window sets it up before it shows it modally
// (`tQuEd::UNDODIALOGANZEIGEN`).  Leaving the scroll bar, and closing the
// slider in any way, releases the display again.
#pragma once

#include <QDialog>

#include <functional>

class QHideEvent;
class QLabel;
class QPushButton;
class QScrollBar;
class QShowEvent;

class TForm10 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm10(QWidget* parent = nullptr);

  QScrollBar* SCROLLBAR1 = nullptr;  // 0 to the undo count
  QLabel* LABEL1 = nullptr;          // the slider's position
  QLabel* LABEL2 = nullptr;          // "max" and the undo count
  QPushButton* BUTTON1 = nullptr;    // close

  // The slider's position at its last change.
  int OLDPOSITION = 0;
  // The undo steps the editor holds, given before the slider is shown.
  int LOCALUNDOCOUNT = 0;
  // The scroll bar has just lost the focus.
  bool SOEBENEXIT = false;
  // Hands an editor code and its argument to the slider's editor window.
  std::function<void(int code, int argument)> SendEditorCode;

  // The editor's display is frozen by the slider.
  bool Frozen() const { return frozen_; }

  // Before showing: the scroll bar's range and position become the undo
  // count, the labels show it.
  void FORM8ONSETUPSHOW();
  // A change of the scroll bar: freezes the display (unless it is frozen or
  // the scroll bar was just left), then undoes or redoes the difference.
  void SCROLLBAR1ONCHANGE(int position);
  // The scroll bar lost the focus: the display is released.
  void SCROLLBAR1ONEXIT();
  void BUTTON1ONCLICK();

  // The captions and hints of the interface language (0 English, 1 German).
  void SetCaptions(int language);
  void AssignHints(int language);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Send(int code, int argument);
  // Releases the display when the slider froze it.
  void Unfreeze();

  bool frozen_ = false;
  // The range is being set: no change to hand on.
  bool settingUp_ = false;
};
