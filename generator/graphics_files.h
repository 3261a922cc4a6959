// The graphics files of a run: references, copies into the target and the
// check for missing files.
//
// Every graphics file a run refers to (pictures of the graphics commands,
// button images, contents-tree images, background images of the body tags)
// passes through `UpdateGraphicsFile`, which brings it into the target: for
// HTML into the target directory, for the other targets into the current
// directory.  The newest copy in the graphic directories is taken, with its
// time stamp; each handled file is listed once per run for the project
// report, and addresses go to the external links instead.
//
// A copy is written under a temporary name beside the target and takes the
// target's name, with the source's time stamp, only when it is complete, so
// an interrupted copy is never taken for a current one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"

struct Core;

// One handled graphics file.
struct GraphicsFile {
  Byte Exists = 0;         // 1: in the target after the copy step; 0: found nowhere
  std::int32_t Size = -1;  // bytes; -1 when missing
  Byte Listed = 0;         // set by the project report while it lists the files
  std::string Name;        // 255: without directory, in the letter case of the settings
};

struct GraphicsFileGlobals {
  // The files of the run in order of first use.
  std::vector<GraphicsFile> GraphicsFileList;
};

// The start of every run: no graphics file handled, no character bound to a
// graphic (`GraphicsTable`, `GraphicsIndex`).
void ResetGraphicsFiles(Core& c);

// Brings one referenced graphics file into the target.  An address
// ("ftp://", "http://", "https://") goes to the external links.  Otherwise,
// when the project searches graphic files and no ".BD" was used, `name` gets
// the letter case of the settings and loses its directory (at either
// separator), and the file is copied from the first graphic directory that
// holds it when the target lacks it or is older.  The caller writes the
// changed `name`.  A target that cannot be written stops the job (12).
void UpdateGraphicsFile(Core& c, std::string& name);
// The size in thousands of bytes (rounded, halves up) of a listed file that
// exists; -1 when it is not listed, is missing, or graphics are not searched.
std::int32_t GraphicsFileSizeKb(Core& c, std::string_view name);
// Takes the background image named in a tag string (`background="..."`)
// into the target.
void ScanBackgroundAttribute(Core& c, std::string_view tags);
// After the result of a run: reports graphics files found nowhere and sets
// `GraphicsMissing`.
void CheckGraphicsFiles(Core& c);

// How `FindProjectInput` ended.
enum class ProjectInputLookup { Found, Missing, Outside };
struct ProjectInput {
  ProjectInputLookup Result = ProjectInputLookup::Missing;
  std::string Path;  // the file-system name when found
};
// An input file that the source names (an included HTML file ...): looked up
// as `platform::ResolveInputPath` does (either separator, relative to the
// current directory, letter case ignored when the exact name is missing),
// and taken only when it lies inside the current directory, the directory
// of a source file or of the project file, or a graphic directory.
ProjectInput FindProjectInput(const Core& c, std::string_view name);
