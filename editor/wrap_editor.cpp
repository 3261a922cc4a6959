/*
 * Decides when paragraphs are laid out again and at which margin, while the base class does the
 * layout. Edits arrive through ParagraphsEdited, WrapAfterEdit and AfterKey, and a new view size
 * through SetViewSize; the wrap mode then settles whether a reflow happens now, later or not at
 * all. WindowMargin is recomputed before each reflow, and WorkingMargin is set from it when a
 * paragraph's margin is asked for.
 */
#include "editor/wrap_editor.h"

#include <algorithm>

namespace editor {

TWrapEditor::TWrapEditor() {
  RegisterAnchor(&OldBlockStart);
  ComputeWrapMargin();
  WorkingMargin = WindowMargin;
}

// Mode 1 is the state with no flag set, so a value outside 0 to 3 also acts as EveryKey.
void TWrapEditor::SetWrapMode(int mode) {
  DelayedWrap = mode == 0;
  ManualWrap = mode == 2;
  NoWrap = mode == 3;
}

WrapMode TWrapEditor::CurrentWrapMode() const {
  if (NoWrap) return WrapMode::None;
  if (ManualWrap) return WrapMode::ByHand;
  if (DelayedWrap) return WrapMode::Delayed;
  return WrapMode::EveryKey;
}

// For example, 80 columns give 75, 30 give 40 and 300 give 250.
void TWrapEditor::ComputeWrapMargin() { WindowMargin = std::clamp(VisibleColumns() - 5, 40, 250); }

void TWrapEditor::SetViewSize(int rows, int columns) {
  TextEditor::SetViewSize(rows, columns);
  const int old = WindowMargin;
  ComputeWrapMargin();
  // Widths that end at the same margin cost no reflow: 300 and 400 columns both give 250.
  if (WindowMargin != old) ReformatAll();
}

int TWrapEditor::SetWorkingMargin(int /*line*/) const {
  WorkingMargin = WindowMargin;
  return WorkingMargin;
}

int TWrapEditor::ParagraphMargin(int firstLine) const {
  return SetWorkingMargin(firstLine);
}

void TWrapEditor::WrapParagraph(int line) {
  if (NoWrap) return;
  ComputeWrapMargin();
  if (line >= 0 && line < LineCount()) RelayoutParagraph(line, line, line);
  WrapPending = false;
}

void TWrapEditor::ParagraphsEdited(int firstLine, int lastLine) {
  if (NoWrap) return;
  ComputeWrapMargin();
  firstLine = std::clamp(firstLine, 0, LineCount() - 1);
  lastLine = std::clamp(lastLine, firstLine, LineCount() - 1);
  if (ParagraphStart(lastLine) == ParagraphStart(firstLine)) {
    RelayoutParagraph(firstLine, firstLine, lastLine);
  } else {
    // Counted before the first reflow, because line numbers such as lastLine no longer hold once a
    // paragraph grows or shrinks.
    const int paragraphs = ParagraphIndexOf(lastLine) - ParagraphIndexOf(firstLine) + 1;
    int line = ParagraphStart(firstLine);
    for (int i = 0; i < paragraphs && line < LineCount(); ++i) line = RelayoutParagraph(line, line, ParagraphEnd(line)) + 1;
  }
  WrapPending = false;
}

void TWrapEditor::WrapAfterEdit(bool typed) {
  const int line = Cursor().line;
  switch (CurrentWrapMode()) {
    case WrapMode::None:
      return;
    case WrapMode::ByHand:
      if ((typed && Cursor().col > WindowMargin) || LineLength(line) > 250) WrapParagraph(line);
      return;
    case WrapMode::EveryKey:
      WrapParagraph(line);
      return;
    case WrapMode::Delayed:
      // A character typed past the margin cannot wait for the pause; other changes only mark the
      // reflow as due.
      if (typed && Cursor().col > WindowMargin)
        WrapParagraph(line);
      else
        WrapPending = true;
      return;
  }
}

void TWrapEditor::AfterKey(KeyCode key) {
  const bool undoKey = key == Vk(kVkBackspace, kAlt) || key == Vk(kVkBackspace, kAlt | kShift);
  // Alt+Backspace, with or without Shift, asks for no reflow here even when it changed the text.
  if (key != 0 && !undoKey && TextChangedInKey) WrapAfterEdit(false);
  if (key != 0 && CursorInTextArea) {
    // The column just behind the last character is still allowed, since text is appended there.
    const int behind = LineLength(cursor_.line) + 1;
    if (cursor_.col > behind) cursor_.col = behind;
  }
}

void TWrapEditor::CursorRight() {
  if (CursorInTextArea && cursor_.col > LineLength(cursor_.line) && cursor_.line + 1 < LineCount()) {
    SetCursor({cursor_.line + 1, LinePrefix(cursor_.line + 1) + 1});
    return;
  }
  TextEditor::CursorRight();
}

void TWrapEditor::CursorLeft() {
  if (CursorInTextArea && cursor_.col <= LinePrefix(cursor_.line) + 1 && cursor_.line > 0) {
    SetCursor({cursor_.line - 1, LineLength(cursor_.line - 1) + 1});
    return;
  }
  TextEditor::CursorLeft();
}

void TWrapEditor::MoveBlock() {
  // Noted before the base class moves the block, as its beginning may differ afterwards; a column
  // block leaves the old value.
  if (HasBlock() && !ColumnBlockMode()) OldBlockStart = BlockBegin();
  TextEditor::MoveBlock();
}

void TWrapEditor::ReformatAll() { ReformatNow(); }

void TWrapEditor::ReformatNow() {
  ComputeWrapMargin();
  const std::string text = WholeText();
  // The text replaces itself, so the offset mapping is the identity; only the line breaks can come
  // out differently.
  ReplaceRegion(0, LineCount() - 1, text, [](int offset) { return offset; });
  Repaint();
}

void TWrapEditor::GotoLogicalLine(int n) {
  // File lines count from 1 and paragraphs from 0; an n of 0 or less goes to the first paragraph.
  const int paragraph = std::clamp(n - 1, 0, ParagraphCount() - 1);
  SetCursor({FirstLineOfParagraph(paragraph), 1});
  ScrollToCursor();
}

}  // namespace editor
