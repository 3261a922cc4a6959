/*
 * Turns a block of the editor's text into plain text for other programs, and incoming clipboard
 * bytes into code page 850 text to insert. Both functions work on bytes alone and keep no state
 * between calls.
 */
#include "editor/clipboard_text.h"

#include "editor/char_tables.h"

namespace editor {

namespace {

constexpr unsigned char kSingleBoxLine = 0xC4;
constexpr unsigned char kDoubleBoxLine = 0xCD;

bool KeptInPlainText(unsigned char ch) { return ch == '\t' || ch == '\n' || ch == '\r' || ch >= 32; }

}  // namespace

std::string PlainTextOfBlock(std::string_view block, unsigned char indentChar) {
  std::string plain;
  plain.reserve(block.size());
  bool lineStart = true;
  bool inDotLine = false;
  // A run of indentation characters sets this and the next kept character writes the tab: with
  // 0xB0 as `indentChar`, 0xB0 0xB0 "a" becomes a tab and "a". A run at the block's end writes
  // nothing.
  bool tabDue = false;
  for (const char byte : block) {
    unsigned char ch = static_cast<unsigned char>(byte);
    if (lineStart) {
      inDotLine = ch == '.';
      lineStart = false;
    }
    if (inDotLine) {
      lineStart = ch == '\n';
      inDotLine = !lineStart;
      continue;
    }
    if (indentChar != 0 && ch == indentChar) {
      tabDue = true;
      continue;
    }
    if (!KeptInPlainText(ch)) continue;
    if (ch == kSingleBoxLine || ch == kDoubleBoxLine) ch = '-';
    if (tabDue) plain += '\t';
    tabDue = false;
    plain += static_cast<char>(ch);
    lineStart = ch == '\n';
  }
  return plain;
}

std::string PastedText(std::string_view bytes, ClipboardSource source, bool isoWindow, unsigned char indentChar) {
  std::string text(bytes);
  switch (source) {
    case ClipboardSource::OwnOem:
      if (isoWindow && indentChar != 0)
        for (char& ch : text)
          if (static_cast<unsigned char>(ch) == indentChar) ch = ' ';
      break;
    case ClipboardSource::OwnAnsi: ConvertBytesInPlace(text, IsoToCp850()); break;
    case ClipboardSource::Plain:
      // Without this test the tabs of a text file would become zero bytes.
      if (indentChar != 0)
        for (char& ch : text)
          if (ch == '\t') ch = static_cast<char>(indentChar);
      break;
  }
  return text;
}

}  // namespace editor
