// Window placements in the program data file.
//
// The file keeps a window's left edge and bottom edge measured from the
// bottom left corner of the screen, y growing upwards, with the width and
// height of its frame.  Qt measures from the top left corner, y growing
// downwards.  The conversion takes the screen's geometry in Qt's terms.
#pragma once

#include <QRect>

#include "external/program_data.h"

struct Core;
class QObject;
class QWidget;

// The frame geometry in Qt's terms of a stored placement on `screen`.
QRect PlacementToFrameGeometry(const FormPlacement& placement, const QRect& screen);
// The stored form of a frame geometry on `screen`: left, bottom, width and
// height, each held to the range of a 16-bit number.  The visible byte is 0.
FormPlacement FrameGeometryToPlacement(const QRect& frame, const QRect& screen);

// The screen the placements refer to: the primary screen's virtual desktop.
QRect PlacementScreen();

// Entry n of the placement table (window number 1 to 20); nullptr otherwise.
FormPlacement* PlacementEntry(Core& c, int windowNumber);

// Stores the form's frame into entry n when its left, bottom, width and height
// are all positive and it is not minimised; in any case the visible byte
// becomes 1 when the form is visible and not minimised, else 0.
void SaveFormPlacement(Core& c, QWidget* form, int windowNumber, const QRect& screen = PlacementScreen());
// Applies entry n when all four stored numbers are positive: a form of fixed
// size (a dialog frame) gets only its position, any other form also its size.
void RestoreFormPlacement(Core& c, QWidget* form, int windowNumber, const QRect& screen = PlacementScreen());

// After a change of the window state of `form` (window n): a minimised form
// keeps its placement, and `mainWindow` (when there is one) is told that
// window n was closed.  Nothing happens for any other state.
void NoteMinimisedForm(Core& c, QWidget* form, QObject* mainWindow, int windowNumber);
