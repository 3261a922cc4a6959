// The word-wrapping layer of the text model: paragraphs shown as display
// lines that end soft, reflowed while the author types, deletes, joins and
// pastes, when the window's width changes and on request.
//
// `TWrapEditor` keeps the wrap margin of the window (its visible columns
// less 5, held to 40..250), the wrap mode of the program settings, the
// cursor-in-text-area switch and the hanging-indentation character.  The
// breaking itself is the layout rule of editor/layout.h, so that a reflow
// never changes the saved text and is never an undo step.  `TBothEditor`
// builds on it; no window code is here.
#pragma once

#include "editor/text_editor.h"

namespace editor {

// The wrap modes of the program setting `WordWrapMode`.
enum class WrapMode : std::uint8_t {
  Delayed = 0,   // after a pause of the typing (the window's timer)
  EveryKey = 1,  // after every key
  ByHand = 2,    // only on request (and when a line grows past 250)
  None = 3,      // not at all; text coming in is still broken at the margin
};

class TWrapEditor : public TextEditor {
 public:
  TWrapEditor();

  // --- Fields of the layer ---
  // Set by every change of the saved text; cleared at the start of each key.
  bool TextChangedInKey = false;
  // The cursor keys and the line end keep the cursor in the text.
  bool CursorInTextArea = true;
  // The wrap margin of the window, and the one of the paragraph at hand.
  int WindowMargin = 75;
  mutable int WorkingMargin = 75;
  // The hanging-indentation character (0: none).
  unsigned char IndentChar = 0;
  // A delayed reflow of the cursor's paragraph is due.
  bool WrapPending = false;
  bool DelayedWrap = false;
  bool ManualWrap = false;
  bool NoWrap = false;
  // Where the last moved block began (line -1: none).
  TextPos OldBlockStart{-1, 1};

  // Sets the three wrap flags from a `WordWrapMode` value (0 to 3).
  void SetWrapMode(int mode);
  WrapMode CurrentWrapMode() const;

  // The view's size: a new margin reflows the text (`ReformatAll`).
  void SetViewSize(int rows, int columns) override;
  // `WindowMargin` from the visible columns.
  void ComputeWrapMargin();
  // Reflows the paragraph of `line` (nothing in mode 3).
  void WrapParagraph(int line);
  // The reflow that typing asks for, by the wrap mode (`typed`: a character).
  void WrapAfterEdit(bool typed);
  // Reflows the whole text; `TBothEditor` only asks its timer for it.
  virtual void ReformatAll();

  // The file line (paragraph, from 1) of a position, and the cursor to the
  // first display line of file line `n` (the last paragraph when the text
  // has fewer).
  int LogicalLineOf(TextPos pos) const { return ParagraphIndexOf(pos.line) + 1; }
  void GotoLogicalLine(int n);

 protected:
  // The working margin of the paragraph at `line` (`TBothEditor`: wrap regions).
  virtual int SetWorkingMargin(int line) const;
  int ParagraphMargin(int firstLine) const override;
  int MaxLineLength() const override { return kMaxLineLength; }
  unsigned char IndentCharacter() const override { return IndentChar; }
  void ParagraphsEdited(int firstLine, int lastLine) override;
  void BeforeKey() override { TextChangedInKey = false; }
  void AfterKey(KeyCode key) override;
  void CharTyped() override { WrapAfterEdit(true); }
  void TextChanged() override { TextChangedInKey = true; }
  void CursorLeft() override;
  void CursorRight() override;
  void MoveBlock() override;

  // Reflows the whole text now.
  void ReformatNow();
};

}  // namespace editor
