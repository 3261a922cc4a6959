// The clipboard's texts: the plain text other programs get leaves out the
// editor's private marks (dot-command lines, indentation characters,
// control characters), and a paste turns each source's bytes into the
// editor's code page 850 text.
#include <gtest/gtest.h>

#include <string>

#include "editor/clipboard_text.h"

namespace {

using namespace editor;

// Checks both ways across the clipboard with tables of byte strings: PlainTextOfBlock for a block
// going out, PastedText for bytes coming in. Both take the indentation character, and 0 stands for
// a text file, where 0xB0 and tabs are ordinary characters. The two ways do not mirror each other:
// a run of indentation goes out as one tab, while each tab comes in as one indentation character.
constexpr unsigned char kIndent = 0xB0;

// A dot line goes together with its own line end. One at the block's end has none, so the line end
// in front of it stays.
TEST(ClipboardText, PlainTextLeavesOutTheEditorsPrivateMarks) {
  struct Case {
    const char* what;
    // Some literals are split after an escape such as \x1F, because a following b or e would be
    // read as another hex digit.
    std::string block;
    unsigned char indent;
    std::string plain;
  } cases[] = {
      {"a dot line with text", ".HE1 Title\r\nSome text", kIndent, "Some text"},
      {"a dot line between two lines", "one\r\n.BD\r\ntwo\r\n", kIndent, "one\r\ntwo\r\n"},
      {"a dot line at the block's end", "one\r\n.XX value", kIndent, "one\r\n"},
      {"a dot that does not begin its line", "end. .Not a command", kIndent, "end. .Not a command"},
      {"a run of indentation becomes one tab", "\xB0\xB0item\r\n\xB0next", kIndent, "\titem\r\n\tnext"},
      {"indentation in a text file is a character", "\xB0\xB0item", 0, "\xB0\xB0item"},
      {"box lines become dashes", "\xC4\xC4\xCD+", kIndent, "---+"},
      {"control characters go, tabs stay", "a\x01\x1F" "b\tc\x0C", kIndent, "ab\tc"},
      {"code page 850 letters stay", "Gr\x94\xE1" "e", kIndent, "Gr\x94\xE1" "e"},
  };
  for (const Case& k : cases) EXPECT_EQ(PlainTextOfBlock(k.block, k.indent), k.plain) << k.what;
}

TEST(ClipboardText, APasteTakesEachSourceInto850) {
  struct Case {
    const char* what;
    std::string bytes;
    ClipboardSource source;
    // An ISO window takes no indentation characters, so 0xB0 arrives there as a space.
    bool isoWindow;
    unsigned char indent;
    std::string text;
  } cases[] = {
      {"own form, whole", ".HE1 T\r\n\xB0x\x01", ClipboardSource::OwnOem, false, kIndent, ".HE1 T\r\n\xB0x\x01"},
      {"own form into an ISO window: no indentation", "\xB0x\x84", ClipboardSource::OwnOem, true, kIndent, " x\x84"},
      {"own ISO form", "Gr\xF6\xDF" "e", ClipboardSource::OwnAnsi, false, kIndent, "Gr\x94\xE1" "e"},
      {"own ISO form into an ISO window", "\xE4", ClipboardSource::OwnAnsi, true, kIndent, "\x84"},
      {"plain text: tabs become indentation", "\ta\tb", ClipboardSource::Plain, false, kIndent, "\xB0" "a\xB0" "b"},
      {"plain text into a text file keeps its tabs", "\ta", ClipboardSource::Plain, false, 0, "\ta"},
  };
  for (const Case& k : cases) EXPECT_EQ(PastedText(k.bytes, k.source, k.isoWindow, k.indent), k.text) << k.what;
}

}  // namespace
