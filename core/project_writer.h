// The project-file writer and the test whether the project settings changed.
//
// The writer puts the open project back into its project file, line by line
// in a fixed order, so that `ReadProjectFile` gives back what was written:
// one "source files" line per file, a name with blanks, ";" or "//" in
// double quotes; "conditions" and "graphic path" on as many lines as the
// reader's 199 characters of a value need; the graphics directories as the
// project gave them (placeholders kept), with "search graphic files = NO"
// when the search is off.  It never writes the ftp password: an old
// project's password stays in memory for the upload settings and leaves the
// file at its next write.  The file goes through a temporary file beside it
// (`platform::ReplaceFile`), so a failed write leaves the old file whole.
// No window code: the notebook and the project commands call it.
#pragma once

#include <string>
#include <string_view>

#include "platform/io_status.h"

struct Core;
struct ProjectSettingsRecord;

// The first line of a project file.
inline constexpr std::string_view kProjectFileTitle = ";Quillmark 4.20 Project file";

// The target word of the project file's "target" line: the first target
// that the project's switches name, in the file's order; empty for none.
std::string_view ProjectTargetWord(const ProjectSettingsRecord& p);

// The bytes of the project file for the state as it stands (CR LF lines).
std::string ProjectFileText(const Core& c);

enum class FileWriteOutcome { NothingToWrite, Written, Failed };
struct FileWriteResult {
  FileWriteOutcome Outcome = FileWriteOutcome::NothingToWrite;
  platform::IoStatus Status;  // the system's reason of a failure
};

// Replaces the file `name` with `bytes` through a temporary file beside it;
// an existing file that the readers find under another letter case is the
// one replaced, not doubled.
platform::IoStatus ReplaceSettingsFile(std::string_view name, std::string_view bytes);

// Writes the project file `ProjectFileName` when a project is loaded.
// Reports "Writing QLP file" with the name to the messages first.  After a
// write the compare copy is the record and `ProjectDirty` is clear; after a
// failure both stay, so that the project still counts as modified.
FileWriteResult WriteProjectFile(Core& c);
// The text of the error dialog of a failed write: the file's name and the
// system's reason, in the message language (code page 850).
std::string ProjectWriteErrorText(const Core& c, const platform::IoStatus& status);

// True when a project is loaded and its settings differ from the compare
// copy, or the notebook changed its lists (`ProjectDirty`).
bool ProjectSettingsModified(const Core& c);

// The lists of the project file that the notebook edits.
enum class ProjectList { SourceFiles, GraphicDirs, Conditions };
// Whether `entry` can stand in that list of the project file so that the
// reader gives it back unchanged: no double quote, CR, LF or code 26; a
// source name of at most 197 characters (quotes added when needed); a
// directory of at most 199 characters without ";", without a blank at either
// end and without a "//" that would start a comment; a condition word
// without blanks, ";" or "//".  An empty entry is fine (it is dropped).
bool ProjectEntryReadsBack(ProjectList list, std::string_view entry);
