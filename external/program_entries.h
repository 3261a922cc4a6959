// The program entries of the program settings: a program file, named with
// or without a directory, and perhaps options behind it ("IPFC.EXE /INF",
// "chmcmd --verbosity 1", "/opt/My Tools/hcw /c /e").
//
// This file says how an entry becomes the program and the arguments that
// are started, how the program settings dialog judges a field by it, and
// holds the table of the dialog's program fields that the dialog and the
// take-over after a project load share.  No window code; nothing here starts
// a program.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Core;

// An entry taken apart: the program and the options written behind it.
struct ProgramCommand {
  std::string Program;
  std::vector<std::string> Options;
};

// Splits an entry (blanks around it do not count):
// - a program in double quotes is the quoted text;
// - otherwise, when the entry holds ".EXE" (any letter case) at the end of a
//   word, the program runs up to and including it;
// - otherwise the longest part before a blank that names an existing file,
//   so that a path with blanks needs no quotes;
// - otherwise the first word.
// The options are the words behind the program; double quotes group blanks
// into one option and are dropped.
ProgramCommand SplitProgramEntry(std::string_view entry);

// The file a program of an entry starts, for messages and questions: a name
// with a separator made absolute against the current directory and looked up
// without regard to letter case; a bare name searched in $PATH.  Nothing when
// there is no such program.
std::optional<std::string> ProgramFullPath(std::string_view program);
// The program name as the start gets it: a name with a separator in its
// Linux form, absolute and, where it exists under another letter case, as it
// lies on disk; a bare name as it stands (the start searches $PATH).
std::string ProgramStartName(std::string_view program);

// The absolute Linux name of a file named by the generator, a project or a
// window (either separator), as it lies on disk when it exists under another
// letter case.
std::string AbsoluteFileName(std::string_view name);

// True when `text` holds `part`, ASCII letters compared without regard to
// case ("/Inf" holds "/inf").
bool ContainsIgnoringCase(std::string_view text, std::string_view part);

// How the program settings dialog shows a program field.
enum class ProgramFieldState {
  Unchecked,  // empty, or a program without a directory (found through $PATH)
  Found,      // the program file exists
  Missing,    // the program file does not exist
};
// Judges the program of the field's text (`SplitProgramEntry`).
ProgramFieldState CheckProgramField(std::string_view text);

// What a program field of the dialog edits.
enum class ProgramFieldKind { Entry, CommandProcessor, Browser, ExternalEditor };

// One program field of the program settings dialog.
struct ProgramFieldDesign {
  const char* Edit;            // the field's control name
  const char* SearchButton;    // its search button
  ProgramFieldKind Kind;
  int Entry;                   // the program entry (ProgramPathIndex) of kind Entry
  std::string_view OfferedName;       // the file name the search offers
  std::string_view AppendedOptions;   // added behind a chosen file
};

// The dialog's program fields: first, in the order in which a project load
// takes them over, the four compilers, the command processor and the four
// viewers, then the browser and the external editor.
inline constexpr std::size_t kTakenOverFieldCount = 9;
extern const std::array<ProgramFieldDesign, 11> kProgramFields;

// The texts of the fields a project load takes over, in `kProgramFields`
// order.  Empty while the dialog was never shown.
using ProgramPathEdits = std::array<std::string, kTakenOverFieldCount>;

// After a project load: every field that is not empty replaces its program
// entry (or the command processor), cut to 120 characters; the entries of
// empty fields stay as the project set them.
void ApplyProgramPathEdits(Core& c, const ProgramPathEdits& edits);

// An argument vector as a line for messages: arguments that hold blanks or
// quotes are shown in double quotes.
std::string ShowArguments(const std::vector<std::string>& argv);
