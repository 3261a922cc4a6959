// The message strip: its ring buffer of the newest 8192 characters, the
// breaking of lines at the usable width, the scrolling when the bottom line
// is full, and a redraw that shows the same lines.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <memory>

#include "gui/ticker.h"
#include "tests/gui/window_test_support.h"

namespace {

class TickerTest : public ::testing::Test {
 protected:
  // app_ is declared first and so initialised first: Qt needs the application object before the
  // first widget is made.
  TickerTest() : app_(TestApplication()), ticker(*new tTicker) {
    // owner_ already exists here and takes over the widget; the reference only spares the tests a
    // pointer.
    owner_.reset(&ticker);
    ticker.setFont(QFont(QStringLiteral("Monospace"), 10));
    ticker.resize(200, 60);
    ticker.SetColours(Qt::white, Qt::black);
    // Comes last, because the pen's start position depends on the height and the font set above.
    ticker.TickerReset();
  }

  // Adds up single characters rather than measuring the whole string, whose width may differ, for
  // instance by kerning.
  int Advance(const QString& text) const {
    const QFontMetrics metrics(ticker.font());
    int width = 0;
    for (const QChar ch : text) width += metrics.horizontalAdvance(ch);
    return width;
  }
  // Whole lines only. With a margin of 2 and a font height of 16, a height of 60 gives 56 / 16 = 3
  // lines.
  int LinesOnScreen() const { return (ticker.height() - 2 * ticker.MARGIN) / ticker.FontHeight(); }
  // The pen's y counts upwards from the lower edge, so the bottom line has the smallest value; in
  // the same example 60 - 2 - 48 = 10.
  int BottomY() const { return ticker.height() - ticker.MARGIN - LinesOnScreen() * ticker.FontHeight(); }

  QApplication& app_;
  std::unique_ptr<tTicker> owner_;
  tTicker& ticker;
};

TEST_F(TickerTest, ResetEmptiesTheBufferAndPutsThePenOnTheTopLine) {
  ticker.TickerAppend(QStringLiteral("abc"));
  ticker.TickerReset();
  EXPECT_TRUE(ticker.BufferEmpty());
  // Positions count from 1; oldest 1 with newest 0 means that no character is held.
  EXPECT_EQ(ticker.Oldest(), 1);
  EXPECT_EQ(ticker.Newest(), 0);
  EXPECT_EQ(ticker.FirstVisible(), 1);
  EXPECT_EQ(ticker.PenX(), ticker.MARGIN);
  EXPECT_EQ(ticker.PenY(), ticker.height() - ticker.MARGIN - ticker.FontHeight());
  EXPECT_TRUE(ticker.BufferText().isEmpty());
}

TEST_F(TickerTest, TextRunsOnInTheLineAndBreaksAtTheUsableWidth) {
  ticker.TickerAppend(QStringLiteral("a - "));
  ticker.TickerAppend(QStringLiteral("b - "));
  EXPECT_EQ(ticker.BufferText(), QStringLiteral("a - b - "));
  EXPECT_EQ(ticker.PenX(), ticker.MARGIN + Advance(QStringLiteral("a - b - ")));

  ticker.TickerReset();
  const QString text(60, QLatin1Char('x'));
  ticker.TickerAppend(text);
  // Breaks made by the strip are kept in the buffer as '\r', so splitting there gives the lines as
  // they were broken.
  const QStringList lines = ticker.BufferText().split(QLatin1Char('\r'));
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.join(QString()), text);
  // A full line is one character past the usable width, and no more.
  const int usable = ticker.width() - 3 * ticker.MARGIN;
  // Leaves out the last line, which may be short. A break follows the character that reaches the
  // usable width: with it the line is at or past the limit, without it still below.
  for (int i = 0; i + 1 < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GE(ticker.MARGIN + Advance(lines[i]), usable);
    EXPECT_LT(ticker.MARGIN + Advance(lines[i].chopped(1)), usable);
  }
}

TEST_F(TickerTest, AFullStripScrollsAndShowsTheNewestLines) {
  const int onScreen = LinesOnScreen();
  ASSERT_GE(onScreen, 2);
  for (int i = 0; i < onScreen + 3; ++i) {
    ticker.TickerAppend(QStringLiteral("line %1").arg(i));
    ticker.TickerNewLine();
  }
  ticker.TickerAppend(QStringLiteral("last"));
  QStringList expected;
  for (int i = 4; i < onScreen + 3; ++i) expected << QStringLiteral("line %1").arg(i);
  expected << QStringLiteral("last");
  EXPECT_EQ(ticker.VisibleLines(), expected);
  EXPECT_EQ(ticker.PenY(), BottomY());
  EXPECT_GE(ticker.PenY(), ticker.MARGIN);

  // A redraw from the buffer shows the same lines and leaves the pen behind
  // the last character.
  const int penX = ticker.PenX();
  // Setting the same size again would cause no resize, so the height goes to 61 and back to force
  // the redraw.
  ticker.resize(200, 61);
  ticker.resize(200, 60);
  EXPECT_EQ(ticker.VisibleLines(), expected);
  EXPECT_EQ(ticker.PenX(), penX);
  EXPECT_EQ(ticker.PenY(), BottomY());
}

TEST_F(TickerTest, TheBufferKeepsTheNewest8192Characters) {
  QString all;
  // 2000 pieces of 5 characters make 10000, more than the 8192 the buffer holds, so the oldest
  // must be overwritten.
  for (int i = 0; i < 2000; ++i) {
    const QString piece = QStringLiteral("%1 ").arg(i, 4, 10, QLatin1Char('0'));
    ticker.TickerAppend(piece);
    all += piece;
  }
  const QString kept = ticker.BufferText();
  EXPECT_EQ(kept.size(), tTicker::kBufferSize);
  QString withoutBreaks = kept;
  // The breaks take up room in the buffer but were never appended, so they go before the
  // comparison.
  withoutBreaks.remove(QLatin1Char('\r'));
  EXPECT_TRUE(all.endsWith(withoutBreaks));
  // In a full ring the oldest character follows the newest: newest 100 gives oldest 101, and
  // newest 8192 wraps to 1.
  EXPECT_EQ(ticker.Oldest(), ticker.Newest() == tTicker::kBufferSize ? 1 : ticker.Newest() + 1);
  // The screen still shows the newest lines, also after a redraw.
  const QStringList visible = ticker.VisibleLines();
  ASSERT_FALSE(visible.isEmpty());
  EXPECT_TRUE(all.endsWith(visible.join(QString())));
  ticker.resize(200, 61);
  ticker.resize(200, 60);
  EXPECT_EQ(ticker.VisibleLines(), visible);
}

TEST_F(TickerTest, ThePictureShowsTheTextAndMovesUpWithIt) {
  ticker.TickerAppend(QStringLiteral("WWWW"));
  const QImage first = ticker.Picture().toImage();
  const int fh = ticker.FontHeight();
  // Counts the pixels that aren't white in one line's height from `top`, leaving out the side
  // margins. Here y runs downwards, as usual in an image.
  auto inked = [&](const QImage& image, int top) {
    int count = 0;
    for (int y = top; y < top + fh; ++y)
      for (int x = ticker.MARGIN; x < ticker.width() - ticker.MARGIN; ++x)
        if (image.pixelColor(x, y) != QColor(Qt::white)) ++count;
    return count;
  };
  const int topLine = ticker.MARGIN;
  EXPECT_GT(inked(first, topLine), 0);
  EXPECT_EQ(inked(first, topLine + fh), 0);
  // After enough lines the first one has left the picture.
  for (int i = 0; i < LinesOnScreen(); ++i) ticker.TickerNewLine();
  // With 3 lines on screen, two new lines bring the pen to the bottom and the third scrolls the
  // text out, so the top line is blank.
  EXPECT_EQ(inked(ticker.Picture().toImage(), topLine), 0);
}

}  // namespace
