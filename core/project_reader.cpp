/*
 * Turns a project file's "key = value" lines into settings spread over the shared Core state:
 * upload account, program paths, sources, target, switches and picture directories.
 * ReadProjectFile resets that state first, so that nothing leaks from an earlier project, then
 * matches each lower-cased key against an ordered table and stores the value by the entry found.
 * Lists of sources are split with quotes respected, while conditions and parameters become words
 * for the parameter parser. A bad line is reported with its password hidden, and reading goes on
 * with the next one.
 */
#include "core/project_reader.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/core_state.h"
#include "core/settings_reader.h"
#include "platform/paths.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

enum class Entry {
  SourceFile, IniFile, ServerName, UserName, Password, ServerDir, FtpCommand, Target,
  Condition, Parameter, WinHelp3Comp, WinHelp4Comp, HtmlHelpComp, IpfComp, CommandLines,
  Processor, Compile, View, WinHelp3View, WinHelp4View, HtmlHelpView, IpfView,
  SearchGraphicFiles, GraphicPath, PreFileName, None,
};

// With wholeKey set the key must equal the word instead of containing it. "view" needs this: it
// stands before "winhelp3 view" in the table and would otherwise catch that key too.
struct KeyWord {
  std::string_view word;
  Entry entry;
  bool wholeKey;
};

// In the order in which they are tried; the first that occurs in the key wins.
constexpr std::array<KeyWord, 25> kProjectKeys = {{
    {"source file", Entry::SourceFile, false},
    {"ini file", Entry::IniFile, false},
    {"server name", Entry::ServerName, false},
    {"user name", Entry::UserName, false},
    {"password", Entry::Password, false},
    {"server dir", Entry::ServerDir, false},
    {"ftp command", Entry::FtpCommand, false},
    {"target", Entry::Target, false},
    {"condition", Entry::Condition, false},
    {"parameter", Entry::Parameter, false},
    {"winhelp3 comp", Entry::WinHelp3Comp, false},
    {"winhelp4 comp", Entry::WinHelp4Comp, false},
    {"htmlhelp comp", Entry::HtmlHelpComp, false},
    {"ipf comp", Entry::IpfComp, false},
    {"command lines", Entry::CommandLines, false},
    {"processor", Entry::Processor, false},
    {"compile", Entry::Compile, true},
    {"view", Entry::View, true},
    {"winhelp3 view", Entry::WinHelp3View, false},
    {"winhelp4 view", Entry::WinHelp4View, false},
    {"htmlhelp view", Entry::HtmlHelpView, false},
    {"ipf view", Entry::IpfView, false},
    {"search graphic files", Entry::SearchGraphicFiles, false},
    {"graphic path", Entry::GraphicPath, false},
    {"pre filename", Entry::PreFileName, false},
}};

// Expects a lower-case key. Matching by content accepts longer spellings: "winhelp4 compiler"
// finds "winhelp4 comp". An empty key, from a line such as "=x", gives None.
Entry FindEntry(std::string_view key) {
  for (const KeyWord& k : kProjectKeys)
    if (k.wholeKey ? key == k.word : Contains(key, k.word)) return k.entry;
  return Entry::None;
}

bool YesOrJa(std::string_view lower) { return lower == "yes" || lower == "ja"; }

// The words of a list value ("source file", "condition", "parameter"): every
// ";" a blank, split at blanks.  A copy, since `ParseParameter` may split
// words of its own.
std::vector<std::string> ListWords(Core& c, std::string lower) {
  std::replace(lower.begin(), lower.end(), ';', ' ');
  SplitWords(c, lower);
  std::vector<std::string> words;
  for (const std::string& word : c.WordArray) {
    // The first empty entry ends the words of this value; the entries behind it are not looked at.
    if (word.empty()) break;
    words.push_back(word);
  }
  return words;
}

// A log file that a project names: only inside the project's folder.  (The
// log files given on the command line, typed by the user, may lie anywhere;
// a project that comes from elsewhere must not make the program empty a file
// of the user's.)
bool LogFileOutsideProject(Core& c, const std::string& word) {
  // True tells the caller to drop the word, which has then been reported. A word with neither
  // prefix names no log file here and gives false.
  for (const std::string_view prefix : {std::string_view("/messages:"), std::string_view("/errors:")}) {
    if (word.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string name = word.substr(prefix.size());
    if (platform::IsSafeRelativeName(name)) return false;
    Report(c, "Protokolldatei " + name + " au\xE1" "erhalb des Projektverzeichnisses wird nicht angelegt.",
           "Log file " + name + " outside the project's folder is not created.", true);
    return true;
  }
  return false;
}

}  // namespace

// Quotes are removed and protect blanks and semicolons: a.txt;"my file.txt" gives two names. Empty
// names are dropped, so "a;;b" gives two as well, and an unclosed quote runs to the end of the
// value.
std::vector<std::string> SplitListValue(std::string_view value) {
  std::vector<std::string> names;
  std::string name;
  bool quoted = false;
  auto finishName = [&] {
    if (!name.empty()) names.push_back(Cut(name, 255));
    name.clear();
  };
  for (char ch : value) {
    if (ch == '"') quoted = !quoted;
    else if (!quoted && (ch == ' ' || ch == ';')) finishName();
    else name += ch;
  }
  finishName();
  return names;
}

namespace {

void ParseListWords(Core& c, const std::string& lower, char mark) {
  for (std::string word : ListWords(c, lower)) {
    // The mark may be left out in the project file. It is added before the log file test, because
    // that test compares with the slash: "errors:x" must already be "/errors:x". ListWords returns
    // no empty words, so front() is valid.
    if (word.front() != mark) word.insert(word.begin(), mark);
    if (LogFileOutsideProject(c, word)) continue;
    ParseParameter(c, word);
  }
}

}  // namespace

std::string MaskProjectLine(const Core& c, std::string_view line) {
  const std::string lower = LowerCaseStr(c, line);
  const std::size_t equals = lower.find('=');
  // Without "=" the whole line counts as the key. With one, only the part before it is searched,
  // so a value that holds "pas" does not hide the line.
  const std::string_view key = std::string_view(lower).substr(0, equals);
  // "pas" and "pw" also catch a misspelt password key; no other key holds them.
  std::size_t word = key.find("pas");
  if (word == std::string_view::npos) word = key.find("pw");
  if (word == std::string_view::npos) return std::string(line);
  // "Password=abc" becomes "Password= ***". Positions found in the lower-case copy are used on the
  // original, so both must have the same length.
  if (equals != std::string::npos) return std::string(line.substr(0, equals + 1)) + " ***";
  // Without "=" the text is kept up to the blank after the password word: "password abc" becomes
  // "password ***".
  std::size_t end = word;
  while (end < line.size() && line[end] != ' ') ++end;
  return std::string(line.substr(0, end)) + " ***";
}

void ProjectLineError(Core& c, std::string_view line, std::string_view german,
                      std::string_view english) {
  tReporter& r = *c.Reporter;
  r.WriteLine(Msg(c, "Fehler in QLP-Datei Zeile:", "Error in QLP file line:"), true);
  r.WriteLine("\"" + MaskProjectLine(c, line) + "\"", true);
  r.WriteText(Msg(c, german, english), true);
  r.WriteLine("!", true);
  r.WriteLine("", true);
}

void SetProgramPath(Core& c, int index, std::string_view value, std::string_view lowerValue) {
  (void)lowerValue;  // ".EXE" is not appended on this system
  std::string& entry = c.ProgramPaths->Paths[index];
  // With the windowed front end the project's program is taken only if it exists and the present
  // one does not; otherwise it is taken unchecked.
  if (c.GuiPresent && !(FileExistsSize(c, value) && !FileExistsSize(c, entry))) return;
  // What the entry held before a project first set it is the installation's.
  ProgramFromProject& origin = c.ProgramsFromProject[index];
  // An entry that differs from the last project value was not put there by a project, so it is
  // kept in Replaced. If A is set to B and then to C, the second call finds B equal to Value and
  // Replaced stays A.
  if (origin.Value != entry) origin.Replaced = entry;
  SetCut(entry, value, 120);
  // Takes the entry after cutting, not the value given; a path cut at 120 characters would
  // otherwise look foreign at the next call.
  origin.Value = entry;
  const bool absolute = !c.ProjectFileName.empty() && platform::IsSeparator(c.ProjectFileName.front());
  origin.ProjectFile = platform::JoinPath(absolute ? "" : platform::CurrentDirectory(), c.ProjectFileName);
}

void ResetProjectFileSettings(Core& c) {
  SetDefaultProgramPaths(c);
  c.CommandLines.clear();
  c.ProjectSettings.FtpCommands.clear();
  c.ProjectSettings.Compile = 0;
  c.ProjectSettings.View = 0;
  c.ProjectSettings.SearchGraphicFiles = 0;
  c.GraphicPath.clear();
  c.GraphicDirList.clear();
  c.GraphicDirNames.clear();
  // What belongs to one project only: another project opened after it must
  // not take over its upload account, its program entries or its switches.
  c.ProjectSettings.ServerName.clear();
  c.ProjectSettings.UserName.clear();
  c.ProjectSettings.Password.clear();
  c.ProjectSettings.ServerDir.clear();
  c.ProjectPathGiven.fill(0);
  c.ParameterValue.clear();
  c.FootnoteBeginChar = 0;
  c.FootnoteEndChar = 0;
  c.MessageLogName.clear();
  c.ErrorLogName.clear();
  c.ProjectPreFileName = "*";
}

void ReadProjectFile(Core& c) {
  // Comes before the test for an empty name, so a run without a project starts from the same
  // defaults.
  ResetProjectFileSettings(c);
  bool searchSeen = false;

  if (c.ProjectFileName.empty()) {
    c.ProjectLoaded = 0;
  } else {
    SettingsFileReader file;
    if (!file.Open(c.ProjectFileName)) {
      if (file.OpenedSpecialFile())
        ReportSpecialInputFile(c, "QLP-Datei", "QLP file", c.ProjectFileName);
      else
        Report(c, "QLP-Datei " + c.ProjectFileName + " nicht gefunden.",
               "QLP file " + c.ProjectFileName + " not found.", false);
      c.ProjectLoaded = 0;
      c.Reporter->JobFinished(kJobMissingInput);
    }
    c.ProjectLoaded = 1;
    Report(c, "Lese QLP-Datei...", "Reading QLP file", false);
    std::string line;
    std::string lastLine;  // the last line read, for the report of a project without sources
    while (file.NextLine(line)) {
      lastLine = line;
      if (line.empty() || line[0] == '[' || line[0] == ';' || line[0] == '/' || line[0] == 26)
        continue;
      CutSettingsComment(line);
      lastLine = line;
      // Used beside the original line with the same positions: keys, switches and list words are
      // compared in lower case, names and passwords keep their case.
      const std::string lower = LowerCaseStr(c, line);
      const std::size_t equals = lower.find('=');
      std::size_t start = equals == std::string::npos ? 0 : equals + 1;
      // At most three blanks are skipped; further ones stay in the value.
      for (int i = 0; i < 3 && start < lower.size() && lower[start] == ' '; ++i) ++start;
      // Rejects a line without "=", with nothing behind it, or with no more than three blanks
      // behind it, so each value stored below has at least one character.
      if (equals == std::string::npos || equals + 1 == lower.size() || start >= lower.size()) {
        ProjectLineError(c, line, "richtig w\x84re: \"Funktion = Wert",
                         "correct input: function = value");
        continue;
      }
      std::string key = lower.substr(0, equals);
      // Just one blank is removed. This matters for the keys compared as a whole: "view ="
      // matches, but two blanks before the "=" leave "view " and the key is reported as unknown.
      if (!key.empty() && key.back() == ' ') key.pop_back();
      const std::string W = line.substr(start, kSettingsValueLength);
      const std::string L = lower.substr(start, kSettingsValueLength);
      ProjectSettingsRecord& p = c.ProjectSettings;
      // The flag tells the project writer that the project names the program,
      // whether or not the value was taken.
      auto programEntry = [&](int index) {
        SetProgramPath(c, index, W, L);
        c.ProjectPathGiven[index] = 1;
      };
      switch (FindEntry(key)) {
        case Entry::SourceFile:
          for (const std::string& name : SplitListValue(W)) AddSourceFile(c, name);
          break;
        case Entry::IniFile: SetCut(p.IniFileName, W, 140); break;
        case Entry::ServerName: SetCut(p.ServerName, W, 70); break;
        case Entry::UserName: SetCut(p.UserName, W, 70); break;
        case Entry::Password: SetCut(p.Password, W, 50); break;
        case Entry::ServerDir: SetCut(p.ServerDir, W, 140); break;
        case Entry::FtpCommand: SetCut(p.FtpCommands, W, 250); break;
        case Entry::Target:
          if (!SetTargetFormat(c, L))
            ProjectLineError(c, line, "Es wurde kein korrektes Zielformat eingegeben",
                             "that's not a correct target format");
          break;
        case Entry::Condition: ParseListWords(c, L, '#'); break;
        case Entry::Parameter:
          ParseListWords(c, L, '/');
          // The words of each parameter line have been applied by now, but this text is replaced
          // each time, so it holds the last such line.
          SetCut(c.ParameterValue, L, 255);
          break;
        case Entry::WinHelp3Comp: programEntry(kWinHelp3Compiler); break;
        case Entry::WinHelp4Comp: programEntry(kWinHelp4Compiler); break;
        case Entry::HtmlHelpComp: programEntry(kHtmlHelpCompiler); break;
        case Entry::IpfComp: programEntry(kIpfCompiler); break;
        case Entry::CommandLines: SetCut(c.CommandLines, W, 30); break;
        case Entry::Processor: SetCut(c.CommandProcessor, W, 120); break;
        case Entry::Compile: p.Compile = YesOrJa(L); break;
        case Entry::View: p.View = YesOrJa(L); break;
        case Entry::WinHelp3View: programEntry(kWinHelp3Viewer); break;
        case Entry::WinHelp4View: programEntry(kWinHelp4Viewer); break;
        case Entry::HtmlHelpView: programEntry(kHtmlHelpViewer); break;
        case Entry::IpfView: programEntry(kIpfViewer); break;
        case Entry::SearchGraphicFiles:
          p.SearchGraphicFiles = YesOrJa(L);
          searchSeen = true;
          break;
        case Entry::GraphicPath:
          // Each line adds its directories: a long path takes several lines.
          SetCut(c.GraphicPath, c.GraphicPath.empty() ? W : c.GraphicPath + ";" + W, 255);
          // Gets only this line's value, not the joined path, so directories of earlier lines are
          // not passed on twice.
          AddGraphicPath(c, W);
          break;
        case Entry::PreFileName: SetCut(c.ProjectPreFileName, W, 40); break;
        case Entry::None:
          ProjectLineError(c, line, "unbekannter Schalter \"" + key + "\"",
                           "unknown setting \"" + key + "\"");
          break;
      }
    }
    // Looks at the list itself, not at whether a source line was seen, so sources already in it
    // count too.
    if (c.SourceFileList.empty())
      ProjectLineError(c, lastLine,
                       "Es mu\xE1 mit \"source file=\" eine Quelldatei angegeben werden!",
                       "It's necessary to enter a \"source file=\"");
  }
  // A graphic path alone turns the search on. An explicit "search graphic files" line wins
  // wherever it stands, so "no" stays 0, which is why this waits until the whole file is read.
  if (!searchSeen && !c.GraphicPath.empty()) c.ProjectSettings.SearchGraphicFiles = 1;
}
