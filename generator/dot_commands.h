// The dot-command interpreter of the output pass.
//
// A source line that begins with a dot is a command line; its code is the
// two characters after the dot, "a" to "z" upper-cased, and the rest of the
// line is its argument.  The main loop of the output pass collects the line
// after the dot in `CommandArgument` and hands it here at the line's end.
// `DoDotCommand` closes a heading line still open, finds the first row of its
// table that takes the code (a row whose condition on the target or the
// argument fails lets the search go on), carries it out, and reports a code
// that neither a row nor the conditional commands take.
//
// Argument forms, all read from `CommandArgument` without its trailing
// blanks (position 3 is the first character after the code; one blank after
// the code is skipped):
//   argument character n  `DotArgChar`;
//   number                 one or two digits at positions 3 and 4, else 100;
//   no argument            nothing but blanks after the code;
//   rest                   the line from position 3 (4 after a blank), 199 at most;
//   on/off                 argument character 4 upper-cased: "N" on (ON, AN),
//                          "F" or "U" off (OFF, AUS); anything else matches no row.
#pragma once

#include <string>
#include <string_view>

struct Core;

// The number that stands for "no number given".
constexpr int kNoNumber = 100;

// The code of a command line: the first two characters of `argument` (the
// line after the dot), "a" to "z" upper-cased.  A line with fewer characters
// gives a shorter code ("7" for ".7", "" for a lone ".").
std::string DotCommandCode(std::string_view argument);

// Carries out the command line held in `CommandArgument`; `code` is its code
// (`DotCommandCode`).  Also called for lines too short for a two-letter code,
// which end in the unknown-command warning unless they are headings.
void DoDotCommand(Core& c, std::string_view code);

// Argument character n of `CommandArgument` (n = 3 is the first character
// after the code): 0 when the line is only the code or shorter, or when the
// position lies beyond the line; when the character after the code is a
// blank, position n + 1 is taken.  Trailing blanks of the line do not count.
char DotArgChar(const Core& c, int n);
// The number argument: a digit at position 3 (and a second one at 4), else
// `kNoNumber`.
int DotArgNumber(const Core& c);
// The line has no non-blank character after the code.
bool DotArgMissing(const Core& c);
// The line from position 3 on (4 when position 3 is a blank), at most 199
// characters.
std::string DotArgRest(const Core& c);
// The on/off argument: 1 on, 0 off, -1 neither.
int DotArgOnOff(const Core& c);

// Leave and enter the no-wrap line mode of IPF and RTF (HTML has none).
void EndLineMode(Core& c);
void BeginLineMode(Core& c);
// Reports a font letter without a definition in the settings.
void CheckFontDefined(Core& c, char letter);
