// The scrolling message strip that stands in the message pane's place while
// a job writes.
//
// The strip keeps the most recent 8192 characters in a ring buffer (a CR at
// the end of every line, also of a line that the width broke) and draws only
// the new characters of each message onto its picture; when the bottom line
// is full the picture is moved up by one line.  A full redraw from the buffer
// happens only in `TickerRedraw` (a new size, a reset).  The pen position is
// kept with its origin at the bottom left, as the strip's geometry is given.
// Window thread only.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <string>

class tTicker : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBufferSize = 8192;

  explicit tTicker(QWidget* parent = nullptr);

  // Empties the buffer and puts the pen on the top line.
  void TickerReset();
  // Writes the text at the pen, breaking lines at the usable width.
  void TickerAppend(const QString& text);
  // Ends the current line.
  void TickerNewLine();
  // Background and pen colour (the font is the widget's font).
  void SetColours(const QColor& background, const QColor& pen);

  // Margin in pixels (5 by default).
  int MARGIN = 5;

  // The state of the buffer and the pen, for those who look at the strip.
  std::uint16_t Newest() const { return newest_; }
  std::uint16_t Oldest() const { return oldest_; }
  std::uint16_t FirstVisible() const { return firstVisible_; }
  bool BufferEmpty() const { return count_ == 0; }
  // The buffer's characters from the oldest to the newest ("\r" ends a line).
  QString BufferText() const;
  // The lines on screen, from `FirstVisible` to `Newest`.
  QStringList VisibleLines() const;
  int PenX() const { return x_; }
  int PenY() const { return y_; }
  int FontHeight() const;
  // The picture as it is drawn.
  const QPixmap& Picture() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The paint operation: the picture drawn again from the buffer.
  void TickerRedraw();
  void Store(QChar ch);
  static std::uint16_t Next(std::uint16_t index) { return index == kBufferSize ? 1 : index + 1; }
  // The Qt top of the text line at pen height `y`.
  int LineTop(int y) const;
  void NewLine(bool store);
  void DrawPiece(const QString& piece, int x, int y);
  void EnsureCanvas();

  std::array<QChar, kBufferSize + 1> buffer_{};  // places 1 to 8192
  std::uint16_t newest_ = 0;
  std::uint16_t oldest_ = 1;
  std::uint16_t firstVisible_ = 1;
  int count_ = 0;
  int x_ = 5;
  int y_ = 0;
  QColor background_;
  QColor pen_;
  QPixmap canvas_;
};
