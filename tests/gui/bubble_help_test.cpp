// The bubble help: a control's plain hint is shown in lines of a readable
// width with every word kept, and no bubble shows while the bubble help is
// off.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QLabel>
#include <QTextDocumentFragment>
#include <QToolTip>

#include "gui/bubble_help.h"
#include "tests/gui/window_test_support.h"

namespace {

QString PlainTextOf(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText(); }

TEST(BubbleHelp, ALongHintIsShownInLinesWithEveryWordKept) {
  const QString hint = QStringLiteral(
      "Success Window - While compiling, Quillmark tells you what it is doing. Double click starts compiling. "
      "Drag and drop QLP files <opens> a project & more.");
  const QString wrapped = WrappedHint(hint);
  const QStringList lines = PlainTextOf(wrapped).split(QLatin1Char('\n'));
  EXPECT_GT(lines.size(), 2);
  for (const QString& line : lines) EXPECT_LE(line.size(), 64) << line.toStdString();
  EXPECT_EQ(lines.join(QLatin1Char(' ')), hint);
  // A word longer than a line keeps its line; a line end of the hint stays.
  const QString word(80, QLatin1Char('x'));
  EXPECT_EQ(PlainTextOf(WrappedHint("a " + word + " b\nc")).split(QLatin1Char('\n')),
            (QStringList{"a", word, "b", "c"}));
}

TEST(BubbleHelp, TheBubbleShowsTheWrappedHintOnlyWhileTheBubbleHelpIsOn) {
  TestApplication();
  QLabel control(QStringLiteral("control"));
  control.setToolTip(QString(30, QLatin1Char('w')).replace(QLatin1Char('w'), QStringLiteral("word ")).trimmed());
  control.show();
  ShowBubbleHelp(true);
  QHelpEvent ask(QEvent::ToolTip, QPoint(2, 2), control.mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(&control, &ask);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), WrappedHint(control.toolTip()));
  QToolTip::hideText();
  ProcessEventsFor(50);

  ShowBubbleHelp(false);
  QCoreApplication::sendEvent(&control, &ask);
  EXPECT_FALSE(QToolTip::isVisible());
  ShowBubbleHelp(true);
}

}  // namespace
