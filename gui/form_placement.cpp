/*
 * Converts window frames between Qt's coordinates and the stored ones, and moves them between live
 * forms and the placement table in `c.ProgramSettings`. Saving and restoring use a pair of inverse
 * conversions, so both need the same screen for a window to come back where it was. Only the table
 * in memory changes here.
 */
#include "gui/form_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>

#include "core/core_state.h"
#include "gui/command_message.h"

namespace {

std::int16_t To16(long long value) {
  return static_cast<std::int16_t>(std::clamp<long long>(value, std::numeric_limits<std::int16_t>::min(),
                                                        std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

QRect PlacementToFrameGeometry(const FormPlacement& p, const QRect& screen) {
  // On a screen 768 high with top 0, Bottom 100 and Height 300 give a top of 368.
  const int top = screen.top() + screen.height() - p.Bottom - p.Height;
  return QRect(screen.left() + p.Left, top, p.Width, p.Height);
}

FormPlacement FrameGeometryToPlacement(const QRect& frame, const QRect& screen) {
  FormPlacement p;
  // QRect::bottom() is top plus height minus 1, so the edge is added up by hand.
  const long long bottomEdge = static_cast<long long>(frame.top()) + frame.height();
  p.Left = To16(static_cast<long long>(frame.left()) - screen.left());
  p.Bottom = To16(static_cast<long long>(screen.top()) + screen.height() - bottomEdge);
  p.Width = To16(frame.width());
  p.Height = To16(frame.height());
  return p;
}

QRect PlacementScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->virtualGeometry() : QRect(0, 0, 1024, 768);
}

FormPlacement* PlacementEntry(Core& c, int windowNumber) {
  if (windowNumber < 1 || windowNumber > kFormPlacementCount) return nullptr;
  return &c.ProgramSettings.FormPlacementTable[windowNumber - 1];
}

void SaveFormPlacement(Core& c, QWidget* form, int windowNumber, const QRect& screen) {
  FormPlacement* entry = PlacementEntry(c, windowNumber);
  if (entry == nullptr || form == nullptr) return;
  const bool minimised = form->isMinimized();
  const FormPlacement now = FrameGeometryToPlacement(form->frameGeometry(), screen);
  // A frame that touches or crosses the left or bottom edge of the screen fails this test, and the
  // entry then keeps its older four numbers as a set.
  if (!minimised && now.Left > 0 && now.Bottom > 0 && now.Width > 0 && now.Height > 0) {
    entry->Left = now.Left;
    entry->Bottom = now.Bottom;
    entry->Width = now.Width;
    entry->Height = now.Height;
  }
  entry->Maximised = form->isVisible() && !minimised ? 1 : 0;
}

void RestoreFormPlacement(Core& c, QWidget* form, int windowNumber, const QRect& screen) {
  const FormPlacement* entry = PlacementEntry(c, windowNumber);
  if (entry == nullptr || form == nullptr) return;
  if (entry->Left <= 0 || entry->Bottom <= 0 || entry->Width <= 0 || entry->Height <= 0) return;
  const QRect frame = PlacementToFrameGeometry(*entry, screen);
  const bool fixedSize = form->minimumSize() == form->maximumSize();
  if (!fixedSize) {
    // The stored numbers are the frame's; the window's own size leaves the
    // frame's borders out.
    const QSize borders = form->frameGeometry().size() - form->geometry().size();
    // resize() takes the size without borders, while move() below takes the frame's corner. A
    // frame width of 400 with borders of 8 gives 392.
    form->resize(std::max(1, frame.width() - borders.width()), std::max(1, frame.height() - borders.height()));
  }
  form->move(frame.topLeft());
}

void NoteMinimisedForm(Core& c, QWidget* form, QObject* mainWindow, int windowNumber) {
  if (!form->isMinimized()) return;
  // The form is minimised, so this leaves the four numbers alone and only sets the visible byte to
  // 0.
  SaveFormPlacement(c, form, windowNumber);
  if (mainWindow != nullptr) PostCommandMessage(mainWindow, kCmdWindowClosed, windowNumber);
}
