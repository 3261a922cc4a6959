// How the picker, the font-definition dialog and the graphic-characters list
// draw characters and fonts: the code page's control characters as its
// glyphs, the colour of a colour index of the font tables and a sample face
// per face family.  Window thread only.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <string_view>

class QPushButton;

// The colour of index 0 to 15 of the font tables; an invalid colour for any
// other index.
QColor FontTableColor(int index);
// The face of a family (1 swiss, 2 roman, 3 modern; any other: the
// application's font) at `pointSize` (0: the face's own size).
QFont FamilySampleFont(int family, int pointSize = 0);
// Draws `button` with text colour `text` and background `background`; an
// invalid colour keeps the style's own.  A checked button gets a frame.
void PaintSampleButton(QPushButton* button, const QColor& text, const QColor& background);
// A caption shown as it stands: an "&" is no shortcut mark.
QString LiteralCaption(const QString& text);
// A text of code page 850 with its control codes 1 to 31 and 127 drawn as the
// code page's glyphs (a smiling face for 1 ...).
QString VisibleCharacters(std::string_view cp850);
