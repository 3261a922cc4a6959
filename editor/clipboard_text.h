// The texts an editor window puts on the clipboard and takes from it.
//
// A copy goes out twice: once in the editor's own form, which keeps every
// character of the block (dot-command lines, indentation characters, control
// characters), and once as plain text for other programs, without the
// editor's private marks.  A paste takes the editor's own form first, so that
// a copy inside the editor comes back whole.  The window (editor/
// editor_window.cpp) puts these bytes on the system's clipboard; here is only
// the conversion, on code page 850 bytes.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// The two own formats: the block's bytes in code page 850, and the same in
// ISO 8859-1 (copied from a window whose file is stored in ISO 8859-1).  They
// travel as private MIME types of the system's clipboard.
inline constexpr const char* kClipboardOemFormat = "application/x-cf_tovrin_oem";
inline constexpr const char* kClipboardAnsiFormat = "application/x-cf_tovrin_ansi";

// The plain text for other programs of a block in saved form (code page 850,
// CR LF between paragraphs): dot-command lines (a line beginning with ".")
// are left out with their line end; indentation characters are dropped, a
// run of them becoming one tab in front of the next character kept; the
// box-drawing lines 0xC4 and 0xCD become "-"; tab, CR, LF and every character
// from 32 up are kept, other control characters dropped.  `indentChar` as for
// `PastedText`.
std::string PlainTextOfBlock(std::string_view block, unsigned char indentChar);

// Where pasted text comes from.
enum class ClipboardSource {
  OwnOem,   // the own format in code page 850
  OwnAnsi,  // the own format in ISO 8859-1
  Plain,    // plain text of another program, already in code page 850
};

// The code page 850 text a paste inserts.  From the own code page 850 form
// into a window whose file is stored in ISO 8859-1 (`isoWindow`), every
// indentation character becomes a blank; from the ISO 8859-1 form the bytes
// are converted; from plain text every tab becomes the indentation
// character.  Otherwise the bytes come as they are.
//
// `indentChar` is the window's indentation character, or 0 where it is an
// ordinary character (a text file keeps its tabs and its 0xB0 bytes; only
// WordStar documents have indentation characters).
std::string PastedText(std::string_view bytes, ClipboardSource source, bool isoWindow, unsigned char indentChar);

}  // namespace editor
