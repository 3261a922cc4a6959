/*
 * Converts between a grid of equal-sized character cells and a text model: mouse points become
 * lines and columns, key events become key codes or code page 850 bytes, and painting turns model
 * lines back into cells. Lines count from 0 and columns from 1. Mouse and input method events
 * change the model and then call Refresh, which sets the scroll bars from the model and schedules
 * a paint. Movement of the scroll bars travels the other way, through scrollContentsBy. A new font
 * or widget size is sent to the model before the refresh, because it changes how many rows and
 * columns fit.
 */
#include "editor/text_view.h"

#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

#include "editor/both_editor.h"
#include "platform/code_page_unicode.h"

namespace editor {

namespace {

// Only Ctrl, Shift and Alt are carried over; a held Meta key leaves no trace in the result.
KeyCode ModifiersOf(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  KeyCode modifiers = 0;
  if (held & Qt::ControlModifier) modifiers |= kCtrl;
  if (held & Qt::ShiftModifier) modifiers |= kShift;
  if (held & Qt::AltModifier) modifiers |= kAlt;
  return modifiers;
}

// The character a code page 850 byte is drawn as: control codes as their
// control pictures, so that they stay visible in the text.
QChar Glyph(unsigned char byte) {
  // The pictures for 0 to 31 lie in byte order from U+2400, so a tab (9) becomes U+2409. The one
  // for 127 lies outside that run and needs its own case.
  if (byte < 32) return QChar(static_cast<char16_t>(0x2400 + byte));
  if (byte == 127) return QChar(static_cast<char16_t>(0x2421));
  return QChar(static_cast<char16_t>(platform::Cp850ToUnicode(byte)));
}

// The room between the frame and the first column.
constexpr int kPadding = 4;

QColor Mix(const QColor& a, const QColor& b) {
  return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

}  // namespace

// Named keys are matched first, then function keys, and characters last, where Ctrl or Alt is
// required. An empty result without those two leaves the key to TypedCharacter.
std::optional<KeyCode> KeyCodeOf(const QKeyEvent& event) {
  const KeyCode modifiers = ModifiersOf(event);
  const int key = event.key();
  switch (key) {
    case Qt::Key_Backspace: return Vk(kVkBackspace, modifiers);
    case Qt::Key_Tab: return Vk(kVkTab, modifiers);
    // Qt reports Shift+Tab as a key of its own, so Shift is added here whether or not the event
    // carries it.
    case Qt::Key_Backtab: return Vk(kVkBackTab, modifiers | kShift);
    case Qt::Key_Return: return Vk(kVkNewLine, modifiers);
    case Qt::Key_Enter: return Vk(kVkEnter, modifiers);
    case Qt::Key_Escape: return Vk(kVkEsc, modifiers);
    case Qt::Key_PageUp: return Vk(kVkPageUp, modifiers);
    case Qt::Key_PageDown: return Vk(kVkPageDown, modifiers);
    case Qt::Key_End: return Vk(kVkEnd, modifiers);
    case Qt::Key_Home: return Vk(kVkHome, modifiers);
    case Qt::Key_Left: return Vk(kVkLeft, modifiers);
    case Qt::Key_Up: return Vk(kVkUp, modifiers);
    case Qt::Key_Right: return Vk(kVkRight, modifiers);
    case Qt::Key_Down: return Vk(kVkDown, modifiers);
    case Qt::Key_Insert: return Vk(kVkInsert, modifiers);
    case Qt::Key_Delete: return Vk(kVkDelete, modifiers);
    // A plain space is text and gives no code. Shift+Space gives a code here although
    // TypedCharacter accepts it as well, so a caller that asks both gets two answers.
    case Qt::Key_Space:
      if (modifiers & (kCtrl | kShift | kAlt)) return Vk(kVkSpace, modifiers);
      return std::nullopt;
    default: break;
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return FunctionKey(key - Qt::Key_F1 + 1, modifiers);
  if ((modifiers & (kCtrl | kAlt)) == 0) return std::nullopt;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    const char letter = static_cast<char>('a' + (key - Qt::Key_A));
    // The comparison is exact: Ctrl+A takes this path, while Ctrl+Shift+A becomes 'A' and
    // Ctrl+Alt+A becomes 'a', both through Ch with their modifiers.
    if (modifiers == kCtrl) return CtrlLetter(letter);
    // With Shift the capital letter.
    return Ch(static_cast<unsigned char>((modifiers & kShift) ? letter - 32 : letter), modifiers);
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return Ch(static_cast<unsigned char>('0' + (key - Qt::Key_0)), modifiers);
  // Either character of the pair gives the same code; a held Shift still shows in the modifiers.
  if (key == Qt::Key_Slash || key == Qt::Key_Question) return Ch('/', modifiers);
  if (key == Qt::Key_Backslash || key == Qt::Key_Bar) return Ch('\\', modifiers);
  return std::nullopt;
}

// Shift is allowed, since it only selects the character. Keys such as Return carry control
// characters as their text and are turned away below, as is a character without a code page 850
// equivalent.
std::optional<unsigned char> TypedCharacter(const QKeyEvent& event) {
  if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return std::nullopt;
  const QString text = event.text();
  if (text.isEmpty()) return std::nullopt;
  const char32_t ch = text.at(0).unicode();
  if (ch < 32 || ch == 127) return std::nullopt;
  return platform::UnicodeToCp850(ch);
}

// The model is kept by reference and must outlive the view. It is already used during
// construction, because SetTextFont sends it the view size and reads its scroll position.
TextView::TextView(TextEditor& model, QWidget* parent) : QAbstractScrollArea(parent), model_(model) {
  setObjectName(QStringLiteral("EDITORVIEW"));
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  viewport()->setCursor(Qt::IBeamCursor);
  // Without tracking, Qt sends move events only while a button is held, and PointerMoved would
  // never be called.
  viewport()->setMouseTracking(true);
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPointSize(11);
  SetTextFont(font);
  verticalScrollBar()->setSingleStep(1);
  horizontalScrollBar()->setSingleStep(1);
}

void TextView::SetTextFont(const QFont& font) {
  font_ = font;
  viewport()->setFont(font_);
  SendViewSize();
  Refresh();
}

void TextView::SetColours(const QColor& text, const QColor& background) {
  text_ = text;
  background_ = background;
  viewport()->update();
}

// The width of one 'M' stands for every cell, so the grid relies on a fixed-pitch font. The lower
// limit of 1 here and in LineHeight keeps the divisions by them valid.
int TextView::CharWidth() const { return std::max(1, QFontMetrics(font_).horizontalAdvance(QLatin1Char('M'))); }
int TextView::LineHeight() const { return std::max(1, QFontMetrics(font_).lineSpacing()); }
// Only whole rows count: a height of 205 with lines of 16 gives 12. The result is at least 1 even
// for a collapsed widget.
int TextView::Rows() const { return std::max(1, viewport()->height() / LineHeight()); }
int TextView::Columns() const { return std::max(1, (viewport()->width() - kPadding) / CharWidth()); }

// Half a cell is added before dividing, so the right half of a character leads to the boundary
// after it. With cells 8 wide and left column 1, x = 17 is 13 past the padding: (13 + 4) / 8 = 2,
// hence column 3, where CharacterAt gives column 2. The clamp needs a model with at least one
// line.
TextPos TextView::PositionAt(const QPoint& point) const {
  const int line = model_.TopLine() + std::max(0, point.y()) / LineHeight();
  const int col = model_.LeftColumn() + (std::max(0, point.x() - kPadding) + CharWidth() / 2) / CharWidth();
  return TextPos{std::clamp(line, 0, model_.LineCount() - 1), std::max(1, col)};
}

TextPos TextView::CharacterAt(const QPoint& point) const {
  const int line = model_.TopLine() + std::max(0, point.y()) / LineHeight();
  const int col = model_.LeftColumn() + std::max(0, point.x() - kPadding) / CharWidth();
  return TextPos{std::clamp(line, 0, model_.LineCount() - 1), col};
}

void TextView::SendViewSize() { model_.SetViewSize(Rows(), Columns()); }

void TextView::Refresh() {
  UpdateScrollBars();
  viewport()->update();
}

// Setting a range or value can call scrollContentsBy at once, which would write half-updated
// positions back to the model; the flag blocks that. Ranges are set before values because a scroll
// bar limits its value to its range.
void TextView::UpdateScrollBars() {
  syncingScrollBars_ = true;
  QScrollBar* vertical = verticalScrollBar();
  // The range ends at the last line, not a page earlier, so that line can be scrolled to the top.
  vertical->setRange(0, std::max(0, model_.LineCount() - 1));
  vertical->setPageStep(Rows());
  vertical->setValue(model_.TopLine());
  QScrollBar* horizontal = horizontalScrollBar();
  // Value 0 means column 1. At the maximum the last whole column shown is kMaxLineLength + 1, the
  // cursor's place after a line of full length.
  horizontal->setRange(0, std::max(0, kMaxLineLength + 1 - Columns()));
  horizontal->setPageStep(Columns());
  horizontal->setValue(model_.LeftColumn() - 1);
  syncingScrollBars_ = false;
}

// The distances are ignored: both positions are read from the bars as absolute values and the
// whole viewport is repainted.
void TextView::scrollContentsBy(int, int) {
  if (syncingScrollBars_) return;
  model_.SetTopLine(verticalScrollBar()->value());
  model_.SetLeftColumn(horizontalScrollBar()->value() + 1);
  viewport()->update();
}

void TextView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  SendViewSize();
  Refresh();
}

void TextView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), background_);
  painter.setFont(font_);
  const QFontMetrics metrics(font_);
  const int charWidth = CharWidth();
  const int lineHeight = LineHeight();
  const int ascent = metrics.ascent();
  // One more row and column than fit completely, so that the cells cut off at the bottom and right
  // edges are drawn too.
  const int rows = Rows() + 1;
  const int columns = Columns() + 1;
  const int top = model_.TopLine();
  const int left = model_.LeftColumn();
  const QColor dim = Mix(text_, background_);
  const QColor selection = palette().color(QPalette::Highlight);
  const QColor selected = palette().color(QPalette::HighlightedText);
  // Only a TBothEditor supplies colours per column and an indent character. For another model each
  // column gets a default ColourPair.
  auto* coloured = dynamic_cast<TBothEditor*>(&model_);
  const unsigned char indent = coloured != nullptr ? coloured->IndentChar : 0;
  // The colour of a number: 0 and 1 are the view's own.
  std::array<QColor, kColourTableSize> table;
  for (int n = 0; n < kColourTableSize; ++n) {
    // Red is in the high byte of the three: 0x112233 gives 17, 34, 51.
    const std::uint32_t rgb = coloured != nullptr ? coloured->GetColour(n) : 0;
    table[static_cast<std::size_t>(n)] = QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  // These must follow the loop, which fills every entry, including these two.
  table[kColourText] = text_;
  table[kColourBackground] = background_;
  std::vector<ColourPair> colours;
  for (int row = 0; row < rows; ++row) {
    const int line = top + row;
    if (line >= model_.LineCount()) break;
    const std::string_view text = model_.LineText(line);
    const int prefix = model_.LinePrefix(line);
    const int y = row * lineHeight;
    if (coloured != nullptr)
      coloured->ColourLine(line, left, left + columns - 1, colours);
    else
      colours.assign(static_cast<std::size_t>(columns), ColourPair{});
    for (int c = 0; c < columns; ++c) {
      const int col = left + c;
      const int x = kPadding + c * charWidth;
      const ColourPair pair = colours[static_cast<std::size_t>(c)];
      const bool inBlock = model_.InBlock({line, col});
      const bool hasChar = col - 1 < static_cast<int>(text.size());
      // Beyond the end of a line the selection is painted only for column blocks, which can cover
      // places without text. The block's background takes precedence over the colouring's.
      if (inBlock && (hasChar || model_.ColumnBlockMode()))
        painter.fillRect(x, y, charWidth, lineHeight, selection);
      else if (pair.back != kColourBackground)
        painter.fillRect(x, y, charWidth, lineHeight, table[pair.back]);
      if (!hasChar) continue;
      const unsigned char byte = static_cast<unsigned char>(text[static_cast<std::size_t>(col - 1)]);
      if (byte == ' ') continue;
      // Dimmed are the hanging indentation, the indent character and control codes, but only in
      // the default text colour: a colour from the colouring wins, and the selection wins over
      // both.
      const bool faint = col <= prefix || (indent != 0 && byte == indent) || byte < 32;
      QColor pen = table[pair.fore];
      if (inBlock)
        pen = selected;
      else if (faint && pair.fore == kColourText)
        pen = dim;
      painter.setPen(pen);
      painter.drawText(x, y + ascent, QString(Glyph(byte)));
    }
  }
  // The cursor: a bar while inserting, a box while overwriting.
  const TextPos cursor = model_.Cursor();
  // Counted from the visible corner; a cursor scrolled out of view fails the range check and is
  // not drawn.
  const int row = cursor.line - top;
  const int c = cursor.col - left;
  if (row >= 0 && row < rows && c >= 0 && c < columns) {
    const QRect box(kPadding + c * charWidth, row * lineHeight, charWidth, lineHeight);
    if (!hasFocus()) {
      painter.setPen(dim);
      // An outline is drawn one pixel beyond its rectangle at the right and bottom, so it is
      // reduced to stay within the cell.
      painter.drawRect(box.adjusted(0, 0, -1, -1));
    } else if (model_.InsertMode()) {
      painter.fillRect(box.x(), box.y(), 2, box.height(), text_);
    } else {
      // XOR with white inverts the cell, which keeps the character under the box readable: black
      // on white becomes white on black.
      painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
      painter.fillRect(box, Qt::white);
    }
  }
}

// Nothing here refreshes after the handler, so a handler that changes the model has to see to the
// repaint. Unused keys go to the base class, where page and arrow keys can move the scroll bars.
void TextView::keyPressEvent(QKeyEvent* event) {
  if (KeyHandler && KeyHandler(*event)) {
    event->accept();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

bool TextView::event(QEvent* event) {
  if (event->type() == QEvent::InputMethod) {
    // Characters composed by the input method (dead keys ...) are typed.
    const QString text = static_cast<QInputMethodEvent*>(event)->commitString();
    // This text bypasses KeyHandler and goes straight to the model. Characters without a code page
    // 850 equivalent are dropped, and an event that commits nothing only causes a refresh.
    for (const QChar ch : text)
      if (const auto byte = platform::UnicodeToCp850(ch.unicode())) model_.HandleChar(*byte);
    Refresh();
    event->accept();
    return true;
  }
  return QAbstractScrollArea::event(event);
}

// Refusing the focus change lets Tab and Shift+Tab arrive in keyPressEvent as ordinary keys.
bool TextView::focusNextPrevChild(bool) { return false; }

void TextView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(event);
    return;
  }
  const bool extend = event->modifiers() & Qt::ShiftModifier;
  // A plain click drops the block, except under the WordStar key map, where it stays. With Shift
  // it is kept so that the move can extend it.
  if (!extend && model_.KeystrokeMap() != KeyMap::WordStar) model_.ClearBlock();
  lastClick_ = PositionAt(event->position().toPoint());
  model_.MoveCursorTo(*lastClick_, extend);
  if (MouseMoved) MouseMoved();
  Refresh();
}

void TextView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) {
    if (PointerMoved) PointerMoved(CharacterAt(event->position().toPoint()));
    return;
  }
  model_.MoveCursorTo(PositionAt(event->position().toPoint()), true);
  // A drag below or to the right of the viewport gives a position outside the visible cells, and
  // this brings it into view.
  model_.ScrollToCursor();
  if (MouseMoved) MouseMoved();
  Refresh();
}

void TextView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // The command is given no position, so the cursor has to be on the word first.
  model_.MoveCursorTo(PositionAt(event->position().toPoint()), false);
  model_.RunCommand(EditorCommand::MarkWord);
  if (MouseMoved) MouseMoved();
  Refresh();
}

void TextView::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch reports 120, which makes three lines. Turning up is positive and therefore
  // lowers the top line.
  const int steps = event->angleDelta().y() / 40;
  model_.SetTopLine(model_.TopLine() - steps);
  Refresh();
  event->accept();
}

}  // namespace editor
