/*
 * Turns font-table numbers and code page 850 text into Qt colours, fonts and strings, and colours
 * buttons through style sheets. The functions keep no state and can be called in any order. Their
 * results fit together: the invalid colour that `FontTableColor` returns for a bad index is what
 * `PaintSampleButton` takes as "leave this colour alone".
 */
#include "Graphical/character_drawing.h"

#include <QApplication>
#include <QPushButton>

#include "core/fonts.h"
#include "gui/gui_reporter.h"

namespace {

// The glyphs that code page 850 shows for the control codes 1 to 31.
constexpr char16_t kControlGlyphs[32] = {
    u' ',      u'\u263A', u'\u263B', u'\u2665', u'\u2666', u'\u2663', u'\u2660', u'\u2022',
    u'\u25D8', u'\u25CB', u'\u25D9', u'\u2642', u'\u2640', u'\u266A', u'\u266B', u'\u263C',
    u'\u25BA', u'\u25C4', u'\u2195', u'\u203C', u'\u00B6', u'\u00A7', u'\u25AC', u'\u21A8',
    u'\u2191', u'\u2193', u'\u2192', u'\u2190', u'\u221F', u'\u2194', u'\u25B2', u'\u25BC'};

}  // namespace

QColor FontTableColor(int index) {
  // Keeps a negative or too large index from reaching the table.
  if (index < 0 || index >= kColorCount) return {};
  const RgbColor& rgb = ColorRgbTable[static_cast<std::size_t>(index)];
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

// Qt tries the listed families in order, and the style hint guides the substitute if none is
// installed.
QFont FamilySampleFont(int family, int pointSize) {
  QFont font = QApplication::font();
  switch (family) {
    case 1:
      font.setFamilies({QStringLiteral("Helvetica"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
      font.setStyleHint(QFont::SansSerif);
      break;
    case 2:
      font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Times"), QStringLiteral("DejaVu Serif")});
      font.setStyleHint(QFont::Serif);
      break;
    case 3:
      font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Courier"), QStringLiteral("DejaVu Sans Mono")});
      font.setStyleHint(QFont::TypeWriter);
      break;
    default:
      break;
  }
  // Qt accepts only point sizes above 0, so 0 or less keeps the application font's size.
  if (pointSize > 0) font.setPointSize(pointSize);
  return font;
}

void PaintSampleButton(QPushButton* button, const QColor& text, const QColor& background) {
  QString style;
  if (text.isValid()) style += QStringLiteral("color: %1;").arg(text.name());
  // The border is needed with the background: many native styles ignore a button's background
  // colour unless a border is set too.
  if (background.isValid())
    style += QStringLiteral("background-color: %1; border: 1px solid #808080; padding: 2px;").arg(background.name());
  // With both colours invalid the sheet is emptied, which also removes colours from an earlier
  // call.
  button->setStyleSheet(style.isEmpty() ? QString()
                                        : QStringLiteral("QPushButton { %1 } QPushButton:checked { border: 3px solid "
                                                         "#000080; }")
                                              .arg(style));
}

QString LiteralCaption(const QString& text) {
  QString literal = text;
  // Qt shows a doubled "&" as one: "R&D" becomes "R&&D" and appears as "R&D".
  literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return literal;
}

QString VisibleCharacters(std::string_view cp850) {
  QString text = FromCodePage(cp850);
  for (QChar& ch : text) {
    // Replaces characters after the conversion to Unicode: code 1 becomes U+263A. Code 0 is left
    // as it is, so the table's first entry only keeps the indexes aligned.
    if (ch.unicode() >= 1 && ch.unicode() < 32) ch = QChar(kControlGlyphs[ch.unicode()]);
    if (ch.unicode() == 127) ch = QChar(u'\u2302');
  }
  return text;
}
