// The lines of the project's joined source and the files they come from.
//
// The compiler joins the project's source files in list order into one
// text, and its error lines, headings and index entries count lines in that
// joined text.  These functions take such a line to a file and the file's
// own line and back, counting each file exactly as the compiler's loader
// joins it (core/source_buffer.h `JoinedLineCount`).  A file's count is kept
// in its list node (0 = not counted yet; the jobs clear the counts before
// every compile).  File names are compared as the file system's canonical
// names, so "a.txt" and "A.TXT" are two files while "./a.txt" and "a.txt"
// are one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"

namespace editor {

// The canonical name of a file: `name` (either separator) taken relative to
// `currentDirectory` when it is not absolute, a component missing under its
// exact spelling found without regard to letter case, "." and ".." and links
// resolved as far as the file exists.
std::string CanonicalFileName(std::string_view name, std::string_view currentDirectory);

// Counts the node's file for the joined numbering and keeps the count in the
// node; a file that cannot be read counts as an empty one.
void CountSourceLines(SourceFileNode& node, std::string_view currentDirectory);

struct SourceLine {
  std::string fileName;  // as the source-file list names it
  std::int32_t line = 0;
};

// The file and line of line `joinedLine` of the joined source: with one
// source file that file and the line itself; nothing when no file holds the
// line or the project has no source file.
std::optional<SourceLine> LocateSourceLine(std::vector<SourceFileNode>& sources, std::int32_t joinedLine,
                                           std::string_view currentDirectory);

// The line of the joined source of line `line` of the file `fileName`: with
// one source file the line itself; nothing when the file is no source file
// of the project.
std::optional<std::int32_t> ProjectSourceLine(std::vector<SourceFileNode>& sources, std::string_view fileName,
                                              std::int32_t line, std::string_view currentDirectory);

}  // namespace editor
