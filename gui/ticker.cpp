/*
 * Shows running text on an off-screen pixmap that the paint event copies to the window. Appended
 * characters go into the ring buffer and, in pieces, onto the pixmap, so the two must stay in
 * step; a new size, new colours or a reset rebuilds the pixmap from the buffer. Line ends move the
 * pen down until the strip is full, then scroll the picture and move `firstVisible_` on.
 */
#include "gui/ticker.h"

#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStringList>
#include <qdrawutil.h>

tTicker::tTicker(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Ticker"));
  resize(200, 60);
  background_ = palette().color(QPalette::Window);
  pen_ = QColor(0, 0, 0);
  x_ = MARGIN;
  y_ = height() - MARGIN - FontHeight();
}

int tTicker::FontHeight() const { return QFontMetrics(font()).height(); }

int tTicker::LineTop(int y) const { return height() - y - FontHeight(); }

void tTicker::SetColours(const QColor& background, const QColor& pen) {
  background_ = background;
  pen_ = pen;
  TickerRedraw();
}

void tTicker::EnsureCanvas() {
  if (canvas_.size() == size()) return;
  // At least one pixel each way, because a painter cannot draw on the null pixmap that an empty
  // size gives.
  canvas_ = QPixmap(size().expandedTo(QSize(1, 1)));
  canvas_.fill(background_);
}

void tTicker::TickerReset() {
  oldest_ = 1;
  firstVisible_ = 1;
  // Place 0 is never filled: from here the first `Store` steps to place 1, where `oldest_` and
  // `firstVisible_` already point.
  newest_ = 0;
  count_ = 0;
  x_ = MARGIN;
  y_ = height() - MARGIN - FontHeight();
  TickerRedraw();
}

void tTicker::Store(QChar ch) {
  if (count_ == kBufferSize) {
    // Full: the oldest character gives way, and the screen's first line
    // cannot begin before the oldest character there is.
    if (firstVisible_ == oldest_) firstVisible_ = Next(firstVisible_);
    oldest_ = Next(oldest_);
  } else {
    ++count_;
  }
  // After place 8192 comes place 1: a full buffer with its oldest character at 1 overwrites that
  // one, and 2 is then the oldest.
  newest_ = Next(newest_);
  if (count_ == 1) oldest_ = newest_;
  buffer_[newest_] = ch;
}

void tTicker::DrawPiece(const QString& piece, int x, int y) {
  if (piece.isEmpty()) return;
  EnsureCanvas();
  QPainter painter(&canvas_);
  painter.setFont(font());
  painter.setPen(pen_);
  // `drawText` takes the baseline, hence the ascent on top of the line's upper edge.
  painter.drawText(QPoint(x, LineTop(y) + QFontMetrics(font()).ascent()), piece);
  update(QRect(x, LineTop(y), QFontMetrics(font()).horizontalAdvance(piece) + 1, FontHeight()));
}

void tTicker::NewLine(bool store) {
  // Stored before the scan below, which can then find the end of this line.
  if (store) Store(QLatin1Char('\r'));
  x_ = MARGIN;
  const int fh = FontHeight();
  // With height 60, margin 5 and font height 15 the pen stands at 40, 25 and 10 (tops at 5, 20 and
  // 35); 10 - 15 is below 5, so the next line end scrolls.
  if (y_ - fh >= MARGIN) {
    y_ -= fh;
    return;
  }
  // The strip is full: the picture inside the margins moves up one line and
  // the bottom line is emptied.
  EnsureCanvas();
  const QRect inner(MARGIN, MARGIN, width() - 2 * MARGIN, height() - 2 * MARGIN);
  if (inner.isValid()) {
    canvas_.scroll(0, -fh, inner);
    QPainter painter(&canvas_);
    painter.fillRect(QRect(MARGIN, LineTop(y_), inner.width(), fh).intersected(inner), background_);
  }
  update();
  // The top line is now the one after the first line end on screen.
  if (count_ == 0) return;
  for (std::uint16_t i = firstVisible_;; i = Next(i)) {
    // Tested before the CR, so that the first visible place never runs ahead of the newest
    // character.
    if (i == newest_) {
      firstVisible_ = newest_;
      return;
    }
    if (buffer_[i] == QLatin1Char('\r')) {
      firstVisible_ = Next(i);
      return;
    }
  }
}

void tTicker::TickerNewLine() { NewLine(true); }

void tTicker::TickerAppend(const QString& text) {
  const QFontMetrics metrics(font());
  // The last character of a line may cross this limit, and the third margin gives it room. At
  // width 200 the limit is 185: characters 7 pixels wide, starting at 5, break after 26 of them at
  // 187, still left of the right margin at 195.
  const int usable = width() - 3 * MARGIN;
  qsizetype i = 0;
  while (i < text.size()) {
    int pos = x_;
    QString piece;
    // At least one character per piece, so that a strip narrower than a
    // character still takes the text.
    while (i < text.size() && (pos < usable || piece.isEmpty())) {
      const QChar ch = text[i++];
      Store(ch);
      piece += ch;
      pos += metrics.horizontalAdvance(ch);
    }
    DrawPiece(piece, x_, y_);
    if (pos >= usable)
      NewLine(true);
    else
      x_ = pos;
  }
}

QString tTicker::BufferText() const {
  QString text;
  // `Next` never yields 0, the value of `newest_` in an empty buffer, so the loop below would not
  // end.
  if (count_ == 0) return text;
  for (std::uint16_t i = oldest_;; i = Next(i)) {
    text += buffer_[i];
    if (i == newest_) break;
  }
  return text;
}

QStringList tTicker::VisibleLines() const {
  QStringList lines;
  if (count_ == 0) return lines;
  QString line;
  for (std::uint16_t i = firstVisible_;; i = Next(i)) {
    if (buffer_[i] == QLatin1Char('\r')) {
      lines << line;
      line.clear();
    } else {
      line += buffer_[i];
    }
    if (i == newest_) break;
  }
  // The line the pen stands on, perhaps empty: "ab" and a CR give "ab" and "".
  lines << line;
  return lines;
}

// Lines break only at the stored CRs, so a new width does not wrap the old text again.
void tTicker::TickerRedraw() {
  canvas_ = QPixmap(size().expandedTo(QSize(1, 1)));
  canvas_.fill(background_);
  x_ = MARGIN;
  y_ = height() - MARGIN - FontHeight();
  if (count_ > 0) {
    const QFontMetrics metrics(font());
    QString piece;
    int pieceX = x_;
    for (std::uint16_t i = firstVisible_;; i = Next(i)) {
      const QChar ch = buffer_[i];
      if (ch == QLatin1Char('\r')) {
        DrawPiece(piece, pieceX, y_);
        piece.clear();
        // The CR is already in the buffer. If the lines no longer fit, this call scrolls and moves
        // `firstVisible_`, while the loop goes on with its own `i`.
        NewLine(false);
        pieceX = x_;
      } else {
        piece += ch;
        x_ += metrics.horizontalAdvance(ch);
      }
      if (i == newest_) break;
    }
    DrawPiece(piece, pieceX, y_);
  }
  update();
}

void tTicker::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  TickerRedraw();
}

void tTicker::paintEvent(QPaintEvent* event) {
  EnsureCanvas();
  QPainter painter(this);
  painter.drawPixmap(event->rect(), canvas_, event->rect());
  // Drawn on the window and not on the pixmap, so scrolling the picture never moves the frame.
  qDrawShadePanel(&painter, rect(), palette(), true, 1);
}
