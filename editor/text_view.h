// The widget that shows an editor text model and hands it the user's keys
// and mouse: a fixed-pitch grid of characters in the colours the model's
// colouring gives each column, with the block, the cursor (a bar when
// inserting, a box when overwriting) and the hanging indentation drawn
// lighter.  It keeps no text of its own; every paint
// reads the model.  Key events become the editor's key codes
// (editor/key_codes.h) here and go to the window's key handler.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>

#include <functional>
#include <optional>

#include "editor/key_codes.h"
#include "editor/text_editor.h"

class QKeyEvent;

namespace editor {

// The editor key code of a key event, or nothing for a key the editor
// does not know (a bare modifier, a key of a foreign keyboard ...).  A
// character typed without Ctrl or Alt is no key code but `TypedCharacter`.
std::optional<KeyCode> KeyCodeOf(const QKeyEvent& event);
// The code page 850 character a key event types, or nothing.
std::optional<unsigned char> TypedCharacter(const QKeyEvent& event);

class TextView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TextView(TextEditor& model, QWidget* parent = nullptr);

  // Receives every key event first; true when the event was used.
  std::function<bool(QKeyEvent&)> KeyHandler;
  // A click or drag changed the cursor or the block.
  std::function<void()> MouseMoved;
  // The mouse pointer moved over a character (`CharacterAt`) with no
  // button held.
  std::function<void(TextPos)> PointerMoved;

  void SetTextFont(const QFont& font);
  void SetColours(const QColor& text, const QColor& background);
  QColor TextColour() const { return text_; }
  QColor BackgroundColour() const { return background_; }
  // The rows and columns the widget shows now.
  int Rows() const;
  int Columns() const;
  // The text position under a point of the viewport: the nearest boundary
  // between two characters (where a click puts the cursor).
  TextPos PositionAt(const QPoint& point) const;
  // The character under a point of the viewport.
  TextPos CharacterAt(const QPoint& point) const;
  // Where the last left click went (nothing before the first).
  std::optional<TextPos> LastClick() const { return lastClick_; }
  // Reads the model again: scroll bars, size, paint.
  void Refresh();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;
  bool event(QEvent* event) override;

 private:
  int CharWidth() const;
  int LineHeight() const;
  void UpdateScrollBars();
  void SendViewSize();

  TextEditor& model_;
  QFont font_;
  QColor text_{Qt::black};
  QColor background_{Qt::white};
  bool syncingScrollBars_ = false;
  std::optional<TextPos> lastClick_;
};

}  // namespace editor
