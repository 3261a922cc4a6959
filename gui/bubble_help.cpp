#include "gui/bubble_help.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace {

// Swallows every tool-tip request of the application while the bubble help
// is off.
class ToolTipSwitch : public QObject {
 public:
  bool shown = true;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!shown && event->type() == QEvent::ToolTip) return true;
    return QObject::eventFilter(watched, event);
  }
};

ToolTipSwitch* g_switch = nullptr;

}  // namespace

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
