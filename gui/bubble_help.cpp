#include "gui/bubble_help.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QObject>
#include <QStringList>
#include <QTextDocument>
#include <QToolTip>
#include <QWidget>

namespace {

// Swallows every tool-tip request of the application while the bubble help
// is off; while it is on, a control's plain hint is shown wrapped into
// lines, as the long hints need.
class ToolTipSwitch : public QObject {
 public:
  bool shown = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QObject::eventFilter(watched, event);
    if (!shown) return true;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A control without a hint of its own hands the request to its parent.
    if (widget == nullptr || widget->toolTip().isEmpty() || Qt::mightBeRichText(widget->toolTip()))
      return QObject::eventFilter(watched, event);
    const auto* help = static_cast<QHelpEvent*>(event);
    QToolTip::showText(help->globalPos(), WrappedHint(widget->toolTip()), widget, QRect(), widget->toolTipDuration());
    return true;
  }
};

ToolTipSwitch* g_switch = nullptr;

}  // namespace

QString WrappedHint(const QString& hint) {
  // Lines of at most this many characters, broken at blanks.
  constexpr int kLineLength = 64;
  QStringList lines;
  for (const QString& paragraph : hint.split(QLatin1Char('\n'))) {
    QString line;
    for (const QString& word : paragraph.split(QLatin1Char(' '))) {
      if (!line.isEmpty() && line.size() + 1 + word.size() > kLineLength) {
        lines << line.toHtmlEscaped();
        line.clear();
      }
      line += line.isEmpty() ? word : QStringLiteral(" ") + word;
    }
    lines << line.toHtmlEscaped();
  }
  return QStringLiteral("<p style=\"white-space:nowrap\">") + lines.join(QStringLiteral("<br>")) +
         QStringLiteral("</p>");
}

void ShowBubbleHelp(bool shown) {
  QCoreApplication* app = QCoreApplication::instance();
  if (app == nullptr) return;
  if (g_switch == nullptr) {
    // Owned by the application: it goes with it.
    g_switch = new ToolTipSwitch;
    g_switch->setParent(app);
    QObject::connect(g_switch, &QObject::destroyed, [] { g_switch = nullptr; });
    app->installEventFilter(g_switch);
  }
  g_switch->shown = shown;
}

bool BubbleHelpShown() { return g_switch == nullptr || g_switch->shown; }
