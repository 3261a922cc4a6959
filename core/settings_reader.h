// The settings file reader and the small value parsers it shares with the
// settings notebook and the project-file reader.
//
// A settings file is lines of key, "=" and value.  The first line is always
// skipped; empty lines and lines that begin with "[", ";", "/" or code 26 are
// ignored; "//" starts a comment, except in "://" of an address, which belongs
// to the value.  A line's key is the last entry of `IniKeyTable` whose key word
// occurs before the "=".
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/settings_record.h"
#include "core/short_string.h"

struct Core;

// The readers take at most this much of a settings or project line, and of
// the value on it; the writers keep within both.
inline constexpr std::size_t kSettingsLineLength = 255;
inline constexpr std::size_t kSettingsValueLength = 199;

constexpr int kIniKeyCount = 58;

// Entries 1 to 58 (entry 0 is unused): the notebook page character, a blank
// and the key word.  The page character is "1" to "9", ":" for page 10, ";"
// for page 11 and "0" for the keys that the project file takes over.
inline constexpr std::array<std::string_view, kIniKeyCount + 1> IniKeyTable = {
    "",
    "1 language",                       // 1
    "2 source format",                  // 2
    "3 list chars",                     // 3
    "3 index char",                     // 4
    "5 no more links in",               // 5
    "4 font",                           // 6
    "3 toggles",                        // 7
    "5 ending of words",                // 8
    "5 text for link to subchapters",   // 9
    "5 text for link to next chapter",  // 10
    "; help subtable start id",         // 11
    "; helptable filename",             // 12
    "; panel id filename",              // 13
    "3 extended letters",               // 14
    "3 index filter",                   // 15
    "0 target",                         // 16
    "7 new file level",                 // 17
    "7 function for first line",        // 18
    "7 function for last line",         // 19
    "7 text for first line",            // 20
    "7 text for last line",             // 21
    "7 title in every file",            // 22
    "7 horizontal rule level",          // 23
    "5 text for link to main chapter",  // 24
    "1 beep",                           // 25
    "0 pre filename",                   // 26
    "7 buttons",                        // 27
    "7 body tags",                      // 28
    "7 entries for extended index",     // 29
    "2 source codepage",                // 30
    "7 content level",                  // 31
    "8 filename appearance",            // 32
    "8 default frame",                  // 33
    "8 file title",                     // 34
    "8 meta content",                   // 35
    "8 notes text",                     // 36
    "9 list indention",                 // 37
    "9 default font size",              // 38
    "9 heading fonts",                  // 39
    "9 contents creation",              // 40
    "9 contents general text",          // 41
    "9 keep heading",                   // 42
    "9 printed listchars",              // 43
    "8 footnotes",                      // 44
    "5 url graphics file",              // 45
    "0 graphic path",                   // 46
    "0 search graphic files",           // 47
    "8 filenames",                      // 48
    "7 contents tree",                  // 49
    "8 statusbar mouseover",            // 50
    "8 statusbar default",              // 51
    "8 contents frame",                 // 52
    "7 contents tags",                  // 53
    "1 create contents",                // 54
    "1 create index",                   // 55
    "6 winhelp fonts for html heading", // 56
    ": color correction",               // 57
    ": automatic heading enumeration",  // 58
};

// The key word of entry n (1 to 58).
inline std::string_view IniKeyWord(int n) { return IniKeyTable[n].substr(2); }
// The notebook page of entry n: 0 to 11.
inline int IniKeyPage(int n) { return IniKeyTable[n][0] - '0'; }

// Keys that a settings file may leave out.
inline constexpr std::array<int, 8> OptionalIniKeys = {46, 47, 53, 54, 55, 56, 57, 58};
bool IsOptionalIniKey(int n);

// Reads the settings file named by `ProjectSettings.IniFileName` (or the
// default file) into `IniSettings`.  With `abortOnError` 1 a missing file ends
// the job with code 11, and so do missing keys and character conflicts; with 0
// they are only reported.
void ReadIniFile(Core& c, Byte abortOnError);

// Reports `IniLine` as a bad line with the reason of the message language; in
// silent mode only notes `IniErrorSeen`.
void IniLineError(Core& c, std::string_view german, std::string_view english);

// A value that may end in "(Font " + letter + ")": the text before it (one
// trailing blank removed) and the letter; otherwise the whole value and "@".
void ParseTextWithFont(std::string_view value, std::string& textField, char& fontField);
// The inverse: the text alone for font "@", else text + " (Font " + letter + ")".
std::string FormatTextWithFont(const TextWithFont& pair);
// The template's text and the positions (from 1) of DOCTITLE, HEADING and
// FILENAME; the exact text "NO" empties the text and leaves the positions.
void ParseTitleFlags(std::string_view value, TextTemplate& tmpl);
// Rebuilds `GraphicDirList` from `GraphicPath`, with [QMARKDIR] and
// [PROJECTDIR] put in, and `GraphicDirNames` as the path writes them.
void ParseGraphicPath(Core& c);
// Appends the directories of `text` (separated by ";") to both lists.
void AddGraphicPath(Core& c, std::string_view text);

// Removes a comment from a settings or project line: from the first "//" on,
// the "//" and at most 197 characters after it.  Slashes right after a ":"
// ("http://", "file:///") belong to an address, and slashes between double
// quotes to a quoted text ("//host/x.gif" of a body tag): they start no
// comment.
void CutSettingsComment(std::string& line);
// True when a value written after "key = " loses nothing to that rule.
bool SurvivesCommentRule(std::string_view value);

// Line-by-line reading of a settings or project file.  The name may use "\"
// or "/"; a name missing under its exact spelling is looked up without regard
// to letter case.  CR LF, a bare LF and a bare CR each end a line; a line is
// read up to 255 characters and the rest of a longer line is skipped.
class SettingsFileReader {
 public:
  // True when the file exists, is a plain file and could be read.
  bool Open(std::string_view name);
  // After a failed `Open`: the name is there but is no plain file (a FIFO,
  // a device), which is not read.
  bool OpenedSpecialFile() const { return special_; }
  // The next line, false at the end of the file.
  bool NextLine(std::string& line);

 private:
  std::string bytes_;
  std::size_t pos_ = 0;
  bool open_ = false;
  bool special_ = false;
};
