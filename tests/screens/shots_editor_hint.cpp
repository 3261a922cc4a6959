// The editor window's hint under the mouse pointer: over a toggle character
// of the running text and over a table command, each drawn with its bubble
// where the pointer rests.
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <string_view>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "editor/text_view.h"
#include "tests/screens/screens.h"

namespace {

// The first line of the text that holds `part` (from 0), or -1.
int LineHolding(const editor::TBothEditor& text, std::string_view part) {
  for (int line = 0; line < text.LineCount(); ++line)
    if (text.LineText(line).find(part) != std::string_view::npos) return line;
  return -1;
}

// The shown bubble of the tool tips, or none.
QWidget* ShownBubble() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->inherits("QTipLabel") && widget->isVisible()) return widget;
  return nullptr;
}

// Rests the pointer on the character at `pos` until its bubble shows, and
// saves the window with the bubble drawn where it stands.
void SaveWithHint(ShotSession& session, tQuEd* editor, editor::TextPos pos, const QString& name) {
  editor::TextView* view = editor->View();
  QWidget* viewport = view->viewport();
  QPoint at;
  for (int y = 0; y < viewport->height() && at.isNull(); y += 2)
    for (int x = 0; x < viewport->width(); ++x)
      if (view->CharacterAt(QPoint(x, y)) == pos) {
        at = QPoint(x + 2, y + 2);
        break;
      }
  if (at.isNull()) return;
  QMouseEvent move(QEvent::MouseMove, QPointF(at), viewport->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QCoreApplication::sendEvent(viewport, &move);
  QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
  QCoreApplication::sendEvent(viewport, &help);
  session.WaitFor([] { return ShownBubble() != nullptr; }, 3000);
  session.Settle(300);
  QPixmap picture = editor->grab();
  if (QWidget* bubble = ShownBubble()) {
    QPainter painter(&picture);
    painter.drawPixmap(editor->mapFromGlobal(bubble->pos()), bubble->grab());
    bubble->hide();
  }
  QLabel shown;
  shown.setPixmap(picture);
  shown.setFixedSize(picture.size());
  session.Save(&shown, name);
}

}  // namespace

QUILLO_SHOT(340, "editor hints") {
  TForm1& main = session.Program().MainWindow();
  if (main.SourceMenuList().empty()) return;
  main.FORM1ONCOMMAND(main.SourceMenuList().front().CommandId);
  EditorWindows& editors = session.Program().Editors();
  if (!session.WaitFor([&] { return editors.CurrentEditor != nullptr; })) return;
  tQuEd* editor = editors.CurrentEditor;
  editor->resize(900, 520);
  session.Settle(600);
  editor::TBothEditor& text = editor->Text();

  const int toggles = LineHolding(text, "^bold^");
  const int table = LineHolding(text, ".TA Commands");
  if (toggles >= 0) {
    text.SetTopLine(std::max(0, toggles - 4));
    editor->View()->Refresh();
    session.Settle(100);
    SaveWithHint(session, editor, {toggles, 1}, "editor_hint_toggle");
  }
  if (table >= 0) {
    text.SetTopLine(std::max(0, table - 4));
    editor->View()->Refresh();
    session.Settle(100);
    SaveWithHint(session, editor, {table, 3}, "editor_hint_command");
  }
  editor->close();
}
