// The link emitter: running text with automatic links.
//
// Every character of running text in the output pass goes through
// `EmitTextChar`.  It collects words, looks each finished word up in the
// keyword table that the link pass built, follows keywords of several words
// ahead in the source, and writes a word inside a link of the current target
// when its keyword leads to another chapter, an address, a program or another
// help file.  Addresses typed in the text ("http:", "mailto:" ...) become
// links of their own, and the index expressions that the author marks with
// the keyword marker go to the index writer.
//
// Beside it stand the small pieces that other writers share: the list of
// keywords already linked in the current chapter or paragraph, the anchor
// name and window suffix of Windows help jumps, the text templates with their
// DOCTITLE, HEADING and FILENAME words, the list of external links for the
// project report, and the escapes that keep a link target inside its markup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"
#include "core/source_buffer.h"

struct Core;
struct HeadingNode;
struct KeywordEntry;
struct TextTemplate;
class tOutputFile;

// The colour of link text in RTF output: the second entry of the colour table.
constexpr int kRtfLinkColour = 1;

struct LinkEmitterGlobals {
  // The keywords linked since the list was last cleared (at every heading,
  // and with "no more links in" set to "para" at every paragraph and list
  // line), in the order they were linked.
  std::vector<const KeywordEntry*> LinkedOnceList;

  // The word being collected: an ordinary word, a marked index expression or
  // an address typed in the text; empty between words.  It is not cut: a
  // word of any length is written whole.
  std::string MarkedText;
  Byte InsideMarkedKeyword = 0;  // a marked expression is being collected
  Byte MarkedColonForm = 0;      // it began with the marker and ":"
  Byte CollectingUrl = 0;        // the word is an address typed in the text
  char LastEmittedChar = '\r';   // the character of the previous call

  // The RTF text that ends the link opened last: written at once after a
  // one-word keyword, kept for the running-text writer's `CloseLinkSpan`
  // after the first word of a keyword of several words.
  std::string RtfLinkEnd;

  // Every address typed in the text, and every remote graphic, once each in
  // order of first use (`AddExternalLink`); the project report lists them.
  std::vector<std::string> ExternalLinkList;

  // Read here, owned elsewhere.
  // Topic start: the frame group of the split main chapter's own frame, -1
  // when none.
  std::int32_t SplitFrameGroup = -1;
  // HTML pages: the name, without directory, of the page file opened last.
  std::string StatusText;
};

// The start of every run: the linked-once list, the external-link list and
// the collection state emptied, `LastEmittedChar` a carriage return.
void ResetLinkEmitterState(Core& c);

// One character of running text into `OutFile` with automatic links.  The
// character 0 ends the word being collected and writes nothing itself.
void EmitTextChar(Core& c, char ch);

// What `EmitTextChar` does with the letters (word characters that are no
// toggle marker, keyword marker or colon) and then the blank that ends
// `lettersAndBlank`, a blank that is no word character and no keyword marker,
// taken one by one while no marked index expression, link over several words
// or footnote is open: the letters join the word being collected, which the
// blank ends.  `lettersPlain`: every letter is one of `PlainTextChars`.
void EmitWordAndBlank(Core& c, std::string_view lettersAndBlank, bool lettersPlain);
// Whether `EmitWordAndBlank` now writes a word of letters that are all in
// `PlainTextChars`, with its blank, as they stand when no keyword bucket holds
// the word: no word is being collected and the character writers take such a
// word and blank at once.  Writing it leaves this unchanged.
bool PlainWordsWrittenAsTheyStand(const Core& c);

// The linked-once list.  `IsAlreadyLinked` is false at every occurrence when
// the settings say "no more links in: no" or "always".
bool IsAlreadyLinked(const Core& c, const KeywordEntry* entry);
void AddLinkedTarget(Core& c, const KeywordEntry* entry);
void ClearLinkedOnceList(Core& c);

// Reads ahead from the reader's position whether the following words of the
// keyword `entry` stand in the source.  The reader is not restored here; on a
// match `endPos` is the reader position after the character that ended the
// last word.
bool MatchPhraseContinuation(Core& c, const KeywordEntry& entry, SourcePos& endPos);

// ">navi" for a heading that starts a frame split and ">main" for any other,
// but only when the document has a frame split; otherwise empty.
std::string WindowSuffix(const Core& c, Byte startsSplit);
// The Windows help topic name: the identifier when there is one (and not
// empty), else "h" and the heading number.
std::string AnchorName(std::uint32_t headingNumber, const std::string* identifier);

// The start of a link to an address, in the current target, into `OutFile`.
void WriteUrlLinkStart(Core& c, std::string_view address);
// The address without a leading "file:" and then up to three leading "/".
std::string StripFileUrlPrefix(std::string_view address);
// `StripFileUrlPrefix`, then "file:///" in front unless the rest is an
// address or another link.
std::string MakeFileUrl(std::string_view address);

// A marker picture before a link to an address.
void EmitTextGraphic(Core& c, const std::string& name);

// Writes the template's text into `file` with DOCTITLE, HEADING and FILENAME
// filled in: the document title, the heading's text (`node`; without a node
// the notes text for kind 5 or the label of the navigation button of kind 3
// or 4) and `fileName`.  `shortHeading` cuts the heading after 51 characters,
// `dropQuotes` leaves out double quotes and apostrophes.
void WriteTemplateText(Core& c, tOutputFile& file, const TextTemplate& text, HeadingNode* node,
                       int kind, bool shortHeading, bool dropQuotes, std::string_view fileName);
// The label of the first navigation button of the code, first line before
// last line; empty when there is none.
std::string NavigationButtonLabel(const Core& c, int kind);

// Appends an address to `ExternalLinkList` unless it is listed already.
void AddExternalLink(Core& c, std::string_view url);
// The HTML list of every external address of the run into `OutFile`: the
// addresses of the keyword table (each section's once), then those of
// `ExternalLinkList`.
void WriteExternalLinkList(Core& c);

// Escapes for link targets.  What the author wrote as an address or a file
// name stays exactly that: each escape only encodes the characters that
// would end the value or open markup of their own.
// A double-quoted HTML attribute value: "&" and the double quote as entities.
std::string HtmlAttributeText(std::string_view value);
// HTML text between tags: "&", "<" and ">" as entities.
std::string HtmlPlainText(std::string_view value);
// A single-quoted IPF attribute value: an apostrophe becomes "%27" in an
// address and the symbol "&apos." in a file name or parameter.
std::string IpfAttributeText(std::string_view value, bool address);
// Text inside an RTF group: backslash and braces escaped.
std::string RtfGroupText(std::string_view value);
// A double-quoted string argument of a Windows help macro inside RTF hidden
// text: backslash and double quote escaped for the macro, then for RTF.
std::string WinHelpMacroString(std::string_view value);
