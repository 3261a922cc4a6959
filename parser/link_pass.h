// The link pass: the second pass of a compile run.
//
// After the heading pass has built the heading tree and before the output
// pass writes anything, the link pass reads the whole source once and
// collects what the output pass must know in advance: every link target and
// index word (into the keyword table), the external link sections with their
// targets, the document title, the ".DP" options, the addresses of the
// author's own navigation buttons, and a few switches.  It writes no output.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/short_string.h"

struct Core;

// The ".DP" options of one heading level.
struct DuplicateHeadingOption {
  char FontLetter = 0;  // the font in which the heading text is written again
  Byte WriteAgain = 0;  // the heading text is written again as a paragraph
  Byte LinkTarget = 0;  // the heading text becomes a keyword
  Byte Indexed = 0;     // that keyword is listed in the index
  Byte CommaTurn = 0;   // "surname, first name": the words before the comma go behind
  bool operator==(const DuplicateHeadingOption&) const = default;
};

constexpr int kButtonUrlCount = 15;

struct LinkPassGlobals {
  // The character that marks keyword expressions in running text.
  char KeywordMarkerChar = 0;
  std::string DocumentTitle;  // 255
  // Per heading level 1..6 (entry 0 unused).
  std::array<DuplicateHeadingOption, 7> DuplicateHeadingOptions{};
  // Per navigation button code 1..15 (entry 0 unused): the address a ".URL"
  // section gives to the author's own button.
  std::array<std::shared_ptr<const std::string>, kButtonUrlCount + 1> ButtonUrl{};
  Byte PanelIdsUsed = 0;
  Byte BitmapDirUsed = 0;
  Byte UrlGraphicPending = 0;
  // Level of the current heading.
  Byte CurrentLevel = 1;
};

// The link pass.
void PrescanSource(Core& c);
// The start of every run: the keyword table and the lists of the link pass's
// users emptied.
void ResetPrescanState(Core& c);
// `KeywordMarkerChar` from the settings.
void InitKeywordMarkerChar(Core& c);
// At program start.
void InitParserUnit(Core& c);
// When the user has cancelled: "User Break" and the job stops (98).
void CheckUserBreak(Core& c);
// Reads the ".DP" options from `CommandArgument` ("DP" and the argument).
void ParseDuplicateHeadingCommand(Core& c);
// False for Windows help 3.
bool UrlLinksSupported(const Core& c);
// The lower-cased name contains ".exe", ".com", ".cmd" or ".bat".
bool IsProgramFileName(const Core& c, std::string_view name);
// The lower-cased name contains ".hlp" or ".inf".
bool IsHelpFileName(const Core& c, std::string_view name);
