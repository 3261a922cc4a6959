/*
 * Turns the program's colour and font-family numbers into Qt colours and fonts, and shows them on
 * a button. An invalid QColor is the common sign for no colour: an index outside the table returns
 * it, and the button painter leaves that part of the style out.
 */
#include "Graphical/font_samples.h"

#include <QApplication>
#include <QPushButton>

#include "core/fonts.h"

QColor FontTableColor(int index) {
  if (index < 0 || index >= kColorCount) return {};
  const RgbColor& rgb = ColorRgbTable[static_cast<std::size_t>(index)];
  return QColor(rgb.Red, rgb.Green, rgb.Blue);
}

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
  // A size of 0 or less leaves the size of the application font, because setPointSize needs a
  // positive value.
  if (pointSize > 0) font.setPointSize(pointSize);
  return font;
}

void PaintSampleButton(QPushButton* button, const QColor& text, const QColor& background) {
  QString style;
  if (text.isValid()) style += QStringLiteral("color: %1;").arg(text.name());
  if (background.isValid())
    style += QStringLiteral("background-color: %1; border: 1px solid #808080; padding: 2px;").arg(background.name());
  button->setStyleSheet(style.isEmpty() ? QString() : QStringLiteral("QPushButton { %1 }").arg(style));
}

QString LiteralCaption(const QString& text) {
  QString literal = text;
  // Qt takes a single & in a caption as the mark of a shortcut letter, so "R&D" is written as
  // "R&&D".
  literal.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return literal;
}
