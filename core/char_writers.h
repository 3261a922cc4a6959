// The character writers: every character of running text, headings, titles
// and index words goes into a target through them.  They write a source
// character in the escape form of the target (IPF symbols, RTF hexadecimal
// escapes, HTML entities), switch the text toggles when a marker character
// comes by, and convert between the two source code pages.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/code_pages.h"
#include "core/short_string.h"

struct Core;
class tOutputFile;

struct SpecialCharGlobals {
  // Set by the command for HTML tags in running text: text between "<" and
  // ">" goes into an HTML page unchanged.
  Byte HtmlPassThrough = 0;
  // 1 while such passed-through text is between a "<" and the next ">".
  Byte InsideHtmlTag = 0;
  // Set each time a marker character switches a toggle; the running-text
  // writer rewrites the IPF highlight and clears it.
  Byte TogglesChanged = 0;
  // A line-drawing block is open (owned by the line-drawing writer; blanks
  // after markup are then kept).
  Byte LineDrawing = 0;
};

// The character in the escape form of the current target.  The character 0
// (the end-of-word signal of the running-text layers) writes nothing.
void WriteSpecialChar(Core& c, tOutputFile& f, char ch);
// One character of running text: a marker character switches its toggle,
// passed-through HTML tags go out unchanged, any other character goes to
// `WriteSpecialChar`.
void WriteTextChar(Core& c, tOutputFile& f, char ch);
// `WriteTextChar` for every character of the text.
void WriteRunningText(Core& c, tOutputFile& f, std::string_view text);
// Writes the text at once and returns true when `WriteTextChar` would write
// each of its characters as it stands (no escape, marker, passed-through tag
// or dropped blank); otherwise writes nothing and returns false.
bool WritePlainText(Core& c, tOutputFile& f, std::string_view text);
// The characters other than the blank that `WritePlainText` takes in the
// current target and code page with the run's markers, whatever the rest of
// the state; null when it takes none.
const std::array<bool, 256>* PlainTextChars(const Core& c);
// `WritePlainText` for a word whose characters are all in `PlainTextChars`
// and the blank after it.
bool WritePlainWordAndBlank(Core& c, tOutputFile& f, std::string_view wordAndBlank);
// Whether `WritePlainWordAndBlank` takes a word and its blank in the current
// state (it then does whatever the word is).
bool PlainWordAndBlankTaken(const Core& c);
// `WriteSpecialChar` for every character of the text (markers are not
// interpreted).
void WriteLiteralText(Core& c, tOutputFile& f, std::string_view text);
// The word without every character of `IniSettings.IndexFilter`.
std::string FilterIndexWord(const Core& c, std::string_view word);
// The HTML writer's fallback: a blank is dropped right after markup (outside
// line drawings), other characters below 128 are written as they are, and
// characters of 128 or above as a blank.
void WriteBlankOrChar(Core& c, tOutputFile& f, char ch);
