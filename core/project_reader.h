// The project-file reader.
//
// A project file names the source files, the settings file, the target, the
// condition words and switches, the programs to run after a compile and the
// upload entries, one "key = value" line each.  A line's key is the first key
// word, in a fixed order, that occurs in the text before the "="; "compile"
// and "view" must be the whole key.  Source-file names keep their letter
// case (a name in double quotes may hold blanks and ";"); every "source
// files", "conditions" and "graphic path" line adds to what the lines before
// it gave.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"

struct Core;

struct ProjectReaderGlobals {
  std::string CommandLines;              // 30, carried to the project writer
  std::string ParameterValue;            // 255, the last "parameter" value, lower case
  std::string ProjectPreFileName = "*";  // 40, "*" when the project gives none
};

// What a project file sets, at its start values: the program paths' defaults,
// the switches, graphics directories, upload entries and program entries of
// the project file, the log-file names.  The first step of reading a project;
// a new project starts from it.
void ResetProjectFileSettings(Core& c);

// Reads the project file named by `ProjectFileName`.  A file that cannot be
// opened stops the job with code 11; bad lines are reported and skipped.
// `ResetProjectFileSettings` first: nothing that one project alone gave (its
// graphics directories, upload account, program entries, parameter value)
// stays for the next.
void ReadProjectFile(Core& c);

// The names of a list value in their own letter case: split at blanks and
// ";" outside double quotes, the quotes dropped, each up to 255 characters.
std::vector<std::string> SplitListValue(std::string_view value);

// Reports `line` as a wrong line of the project file with the reason of the
// message language.  The value of a password line is never shown.
void ProjectLineError(Core& c, std::string_view line, std::string_view german,
                      std::string_view english);

// The line as a message may show it: the value of a password line, or all
// behind the key word of one without "=", replaced by "***".
std::string MaskProjectLine(const Core& c, std::string_view line);

// Stores the value (as written, `value`; lower case, `lowerValue`) into program
// path `index` of `ProgramPaths`.  With the environment present the value is
// taken only when it names an existing file and the path in force does not.
void SetProgramPath(Core& c, int index, std::string_view value, std::string_view lowerValue);
