// The source scanner: the characters the passes see, dot-command lines and
// their arguments, conditional text, the page and heading counters with their
// overrides, and the text of a paragraph at a saved position.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"
#include "core/source_buffer.h"

struct Core;
class tOutputFile;

// An override of the page or heading counter that took effect in the output
// pass.
struct CounterOverride {
  std::uint32_t Expected = 0;   // the value the counter would have had
  std::uint32_t Actual = 0;     // the value after the override
  std::uint32_t Requested = 0;  // the number given
  std::int32_t Line = 0;        // where it took effect
  Byte Kind = 0;                // 1 page number (.NR), 0 heading number (.HD)
};

enum CounterOverrideKind : Byte {
  kHeadingNumberOverride = 0,
  kPageNumberOverride = 1,
};

// The highest number ".NR" and ".HD" take.
constexpr std::uint32_t kLargestCounterRequest = 999999999;

struct ScannerGlobals {
  // The argument of the dot command being handled (255).
  std::string CommandArgument;

  // Conditional text.
  Byte ConditionTrue = 1;
  Byte InsideIf = 0;

  // Counters and their pending overrides (0 = none).
  // The counters are the run's own: they grow with the source (a target
  // whose format has a narrower number space stops the run where it ends).
  std::uint32_t PendingNr = 0;
  std::uint32_t PendingHd = 0;
  std::uint32_t HeadingCounter = 0;
  std::int32_t CurrentPage = -1;
  std::vector<CounterOverride> CounterOverrideList;

  // Frame-split state.
  Byte SplitPending = 0;
  Byte SplitActive = 0;
  std::int32_t SplitPage = 0;
  Byte SplitBaseLevel = 0;

  // What the hard space of WordStar source becomes, and the switch that makes
  // it a plain blank.
  char HardSpaceChar = ' ';
  Byte HardSpaceAsBlank = 0;
  // 1 while the heading and link passes run.
  Byte Prescan = 0;
};

// The characters that end a sentence (a paragraph, with soft line ends).
inline constexpr std::string_view SentenceEndChars = ".!?:;\xE3\r";
// Per character code, whether it is one of them: the reader asks at every
// line end.
inline constexpr std::array<bool, 256> SentenceEndTable = [] {
  std::array<bool, 256> table{};
  for (const char ch : SentenceEndChars) table[static_cast<unsigned char>(ch)] = true;
  return table;
}();

// Reads the next character into `CurChar`.  The caller tests `AtSourceEnd`
// first.
void ReadSourceChar(Core& c);

// Reads on, exactly as `ReadSourceChar` would, over the characters up to the
// next line end (which stays unread), the next `stop` character (with
// `useStop`), the next of `otherStops` or the end of the source.  For the
// passes that only look at line starts and a few characters: nothing is read
// while `CurChar` is a line end, in WordStar source or while characters are
// traced.
void SkipPlainText(Core& c, bool useStop, char stop, std::string_view otherStops = {});
// Moves the reader to `end`, leaving it as `ReadSourceChar` would after
// taking each character before it; the caller has made sure that none of
// them is a line end and that the source is not WordStar text.
void TakePlainTextTo(Core& c, SourcePos end);

// A dot-command line begins at `CurChar` ("." after a line end).
bool AtDotCommandLine(const Core& c);
// Reads the two characters of the code after the dot, "a" to "z" made upper
// case.  It stops at a line end or the end of the source, so the code of a
// short line is shorter and the next line is never taken in.
std::string ReadCommandCode(Core& c);
// Reads up to the end of the current line (its CR is then `CurChar`).
void SkipRestOfLine(Core& c);
// Reads the rest of the current line into `CommandArgument`, blanks before it
// dropped.  A line too long for it stops the job (31).
void ReadCommandArgument(Core& c);
// The argument of the command in `CommandArgument`: the whole of it when it
// was read with `ReadCommandArgument`, else (the output pass keeps the whole
// line after the dot) the text after the two-letter code with the blanks
// before it dropped, so that every pass sees the same argument.
std::string_view CommandArgumentText(const Core& c, bool readArgument);

// Handles ".IF", ".ELSE", ".END", ".NR" and ".HD"; false for any other code
// (then nothing is read).  `readArgument`: the argument is still in the source
// (heading and link passes); clear: `CommandArgument` holds the line after the
// dot (output pass).
bool HandleConditionalCommand(Core& c, std::string_view code, bool readArgument);
// The value of an ".IF" condition over the condition words of `DefineList`.
bool EvaluateIfCondition(Core& c, std::string_view text);
bool IsConditionSymbolSet(const Core& c, std::string_view word);
void ReportConditionSyntaxError(Core& c);

// The start of every pass: split flags, `HeadingCounter` and the pending
// overrides to 0.
void ResetNumberingState(Core& c);
// The start of every pass: numbering, condition state true outside any ".IF",
// the reader at the first byte with `CurChar` a line end.
void StartSourcePass(Core& c);
// Every pass, for each heading it takes, before the heading is used.
void OnHeadingNumbering(Core& c, int level);
// Every pass, for each heading that starts a new output page.
void ApplyPageNumberOverride(Core& c);
void ApplyHeadingNumberOverride(Core& c);
// Appends a record to `CounterOverrideList` and gives it to the caller.
CounterOverride& AppendNumberOverride(Core& c, std::uint32_t expected);

// The text of the paragraph at `position` (the line, and with soft line ends
// the following lines of the paragraph joined by blanks), at most 254
// characters.  The reader is left as it was.
std::string ReadSourceLineAt(Core& c, SourcePos position);
// How `CopySourceTextAt` writes a text.  Every form but `Running` is plain
// text: the toggles' markers (and the zero bytes of doubled toggles) are left
// out, so that nothing of the compiler's own bytes and no markup reaches a
// title, an attribute, a contents or index file or a comment.
enum class SourceTextForm {
  // Through the character writer: toggles become the target's markup,
  // special characters its escapes (link texts, the RTF contents page).
  Running,
  // The target's escapes of the characters, no markup (page titles and the
  // attributes and texts built from the heading templates).
  Escaped,
  // The bytes as files read by Windows or HTML tools take them: through
  // `Cp850ToIsoTable` for an IBM 850 source (contents files); the caller
  // adds the file's own escapes.
  Iso,
  // The bytes in the source's code page (comments of the help table).
  Source,
};
// Writes the text of the paragraph at `position` into `file` in `form`;
// `limit` stops after 51 characters; `dropQuotes` leaves out double quotes
// and apostrophes.  The reader is left as it was.  During a run a text that
// goes through the character writer (`Running`, `Escaped`) is collected once
// into `kept`, when given, and written from there while it was collected in
// the same manner.
void CopySourceTextAt(Core& c, tOutputFile& file, SourcePos position, bool limit, SourceTextForm form,
                      bool dropQuotes, CollectedText* kept = nullptr);
