/*
 * Cuts program entries into a program and its options, finds the files that programs name, and
 * carries field texts into the program settings. SplitProgramEntry ends the program at a closing
 * quote or where ProgramEnd says, and Words splits what follows. HasSeparator then decides the way
 * of a name: with a separator it is looked up on disk by ExistingFile, without one it is left to
 * the search path. No state is kept between calls, but how an unquoted entry is split can depend
 * on the files that exist at that moment.
 */
#include "external/program_entries.h"

#include "core/core_state.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The words of `text`, split at blanks; a double quote starts or ends a
// stretch in which blanks belong to the word, and is dropped.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  // Kept apart from word.empty() so that a pair of quotes with nothing between them still gives an
  // empty option. Quotes may also sit inside a word: a"b c"d becomes the one word ab cd.
  bool inWord = false;
  for (char ch : text) {
    if (ch == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (ch == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += ch;
      inWord = true;
    }
  }
  // The last word has no blank behind it; an unclosed quote also ends here, with all blanks since
  // it kept.
  if (inWord) words.push_back(word);
  return words;
}

bool HasSeparator(std::string_view name) {
  for (char ch : name)
    if (platform::IsSeparator(ch)) return true;
  return false;
}

// The existing file a name with a separator leads to, letter case ignored.
std::optional<std::string> ExistingFile(std::string_view program) {
  const std::optional<std::string> found = platform::ResolveInputPath(platform::AbsolutePath(program));
  if (found && platform::FileExists(*found)) return found;
  return std::nullopt;
}

// Where the program of an unquoted entry ends.
std::size_t ProgramEnd(std::string_view entry) {
  // Positions found in the upper-case copy are used on `entry`, so both must have the same length.
  const std::string upper = UpperCaseStr(entry);
  for (std::size_t at = upper.find(".EXE"); at != std::string::npos; at = upper.find(".EXE", at + 1)) {
    const std::size_t end = at + 4;
    // Only an ".EXE" that ends a word counts. In "A.EXEC\HC.EXE /c" the first match ends at 5,
    // before a 'C', and is passed over; the second ends at 13, before a blank. The size test must
    // come first, as entry[end] would otherwise read past the end.
    if (end == entry.size() || entry[end] == ' ') return end;
  }
  // The longest part before a blank, or the whole entry, that is a file.
  std::vector<std::size_t> ends;
  for (std::size_t i = 0; i < entry.size(); ++i)
    if (entry[i] == ' ') ends.push_back(i);
  ends.push_back(entry.size());
  // The ends are in rising order, so walking backwards tries the longest part first. "/opt/My
  // Tools/hcw /c /e" has the ends 7, 17, 20 and 23; if only hcw exists, 23 and 20 fail and 17 is
  // returned.
  for (auto end = ends.rbegin(); end != ends.rend(); ++end) {
    const std::string_view part = entry.substr(0, *end);
    // A part without a separator is not looked up, so a file of that name in the current directory
    // cannot decide the split.
    if (HasSeparator(part) && ExistingFile(part)) return *end;
  }
  // The whole length was added above, so there is a first end even for an empty entry, where it is
  // 0.
  return ends.front();
}

}  // namespace

ProgramCommand SplitProgramEntry(std::string_view entry) {
  entry = Trim(entry);
  ProgramCommand command;
  std::string_view rest;
  if (!entry.empty() && entry.front() == '"') {
    const std::size_t close = entry.find('"', 1);
    // The text starts at 1, so close - 1 is its length: in "a b" /c the closing quote is at 4 and
    // three characters are taken. Without a closing quote the program takes all that is left and
    // there are no options.
    command.Program = std::string(entry.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    rest = close == std::string_view::npos ? std::string_view() : entry.substr(close + 1);
  } else {
    const std::size_t end = ProgramEnd(entry);
    command.Program = std::string(Trim(entry.substr(0, end)));
    rest = entry.substr(end);
  }
  command.Options = Words(rest);
  return command;
}

std::optional<std::string> ProgramFullPath(std::string_view program) {
  if (program.empty()) return std::nullopt;
  if (HasSeparator(program)) return ExistingFile(program);
  std::optional<std::string> found = platform::FindProgramOnPath(program);
  // A result that does not begin with '/' is relative, as a relative directory in $PATH would
  // give, and is completed here to keep the promise of a full path.
  if (found && found->front() != '/') found = platform::JoinPath(platform::CurrentDirectory(), *found);
  return found;
}

// A missing file still yields its absolute name here, where ProgramFullPath yields nothing.
std::string ProgramStartName(std::string_view program) {
  if (!HasSeparator(program)) return std::string(program);
  return ExistingFile(program).value_or(platform::AbsolutePath(program));
}

// Unlike ExistingFile, this does not ask for a file: a name that resolves to nothing comes back
// merely absolute.
std::string AbsoluteFileName(std::string_view name) {
  const std::string fs = platform::AbsolutePath(name);
  return platform::ResolveInputPath(fs).value_or(fs);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return UpperCaseStr(text).find(UpperCaseStr(part)) != std::string::npos;
}

// When "/opt/My Tools/hcw /c" names no existing file, the split falls back to the first word, so
// "/opt/My" is what is judged.
ProgramFieldState CheckProgramField(std::string_view text) {
  const std::string program = SplitProgramEntry(text).Program;
  if (program.empty() || !HasSeparator(program)) return ProgramFieldState::Unchecked;
  return ExistingFile(program) ? ProgramFieldState::Found : ProgramFieldState::Missing;
}

// The first kTakenOverFieldCount rows are matched by position with ProgramPathEdits, so their
// order must not change alone. An Entry of -1 is no index and may stand only in rows of another
// kind than Entry.
const std::array<ProgramFieldDesign, 11> kProgramFields = {{
    {"EDIT1", "SPEEDBUTTON1", ProgramFieldKind::Entry, kWinHelp3Compiler, "HC.EXE", ""},
    {"EDIT2", "SPEEDBUTTON2", ProgramFieldKind::Entry, kWinHelp4Compiler, "HCW.EXE", " /c /e"},
    {"EDIT3", "SPEEDBUTTON3", ProgramFieldKind::Entry, kHtmlHelpCompiler, "chmcmd", ""},
    {"EDIT4", "SPEEDBUTTON4", ProgramFieldKind::Entry, kIpfCompiler, "IPFC.EXE", ""},
    {"EDIT12", "SPEEDBUTTON10", ProgramFieldKind::CommandProcessor, -1, "sh", ""},
    {"EDIT5", "SPEEDBUTTON5", ProgramFieldKind::Entry, kWinHelp3Viewer, "WINHELP.EXE", ""},
    {"EDIT6", "SPEEDBUTTON6", ProgramFieldKind::Entry, kWinHelp4Viewer, "WINHLP32.EXE", ""},
    {"EDIT7", "SPEEDBUTTON7", ProgramFieldKind::Entry, kHtmlHelpViewer, "xchm", ""},
    {"EDIT8", "SPEEDBUTTON8", ProgramFieldKind::Entry, kIpfViewer, "VIEW.EXE", ""},
    {"EDIT9", "SPEEDBUTTON9", ProgramFieldKind::Browser, -1, "*", ""},
    {"EDIT10", "SPEEDBUTTON11", ProgramFieldKind::ExternalEditor, -1, "*", ""},
}};

void ApplyProgramPathEdits(Core& c, const ProgramPathEdits& edits) {
  for (std::size_t i = 0; i < kTakenOverFieldCount; ++i) {
    if (edits[i].empty()) continue;
    const ProgramFieldDesign& field = kProgramFields[i];
    // The kind is tested before Entry is used, because the command processor's -1 would become a
    // huge index.
    std::string& target = field.Kind == ProgramFieldKind::CommandProcessor
                              ? c.CommandProcessor
                              : c.ProgramPaths->Paths[static_cast<std::size_t>(field.Entry)];
    SetCut(target, edits[i], 120);
  }
}

std::string ShowArguments(const std::vector<std::string>& argv) {
  std::string line;
  for (const std::string& arg : argv) {
    if (!line.empty()) line += ' ';
    // An empty argument is quoted too, or it would vanish from the line: a, an empty argument and
    // b c are shown as a "" "b c".
    const bool quote = arg.empty() || arg.find_first_of(" \"'") != std::string::npos;
    line += quote ? "\"" + arg + "\"" : arg;
  }
  return line;
}
