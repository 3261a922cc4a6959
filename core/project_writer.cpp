#include "core/project_writer.h"

#include <array>
#include <optional>
#include <vector>

#include "core/core_state.h"
#include "core/project_reader.h"
#include "core/settings_reader.h"
#include "platform/paths.h"
#include "platform/replace_file.h"

namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

void AddSetting(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += " = ";
  AddLine(out, value);
}

// A name of a list value in double quotes when the reader would split it or
// cut a comment from it.
std::string ListName(std::string_view name) {
  if (Contains(name, " ") || Contains(name, ";") || Contains(name, "//")) return "\"" + std::string(name) + "\"";
  return std::string(name);
}

// "key = " and the items joined by `separator`, on as many lines as the
// reader's value length needs; no line for no items.
void AddJoinedLines(std::string& out, std::string_view key, const std::vector<std::string>& items, char separator) {
  std::string value;
  for (const std::string& item : items) {
    if (!value.empty() && value.size() + 1 + item.size() > kSettingsValueLength) {
      AddSetting(out, key, value);
      value.clear();
    }
    if (!value.empty()) value += separator;
    value += item;
  }
  if (!value.empty()) AddSetting(out, key, value);
}

struct ParameterSwitch {
  std::string_view word;
  bool set;
};

std::array<ParameterSwitch, 8> ParameterSwitches(const ProjectSettingsRecord& p) {
  return {{
      {"noframes", p.NoFrames != 0},
      {"noid", p.NoId != 0},
      {"pre", p.PrefixFileNames != 0},
      {"_", p.AltGraphics != 0},
      {"bigfont", p.FontFactor > 1.0},
      {"smallfont", p.FontFactor < 1.0},
      {"newipfc", p.NewIpfc != 0},
      {"fat", p.FatNames != 0},
  }};
}

// A word of the parameter value that the reader takes as a switch of the
// run and that no other line of the file gives back (the quiet switch, the
// debugging and footnote switches ...).  Targets, condition words, file
// names and the eight switches above are written by lines of their own.
bool IsKeptParameterWord(std::string_view word) {
  std::string lower(word);
  if (lower.empty()) return false;
  if (lower.front() != '/') lower.insert(lower.begin(), '/');
  for (std::string_view exact : {"/q", "/count", "/istext", "/isprog", "/dots", "/quit", "/hold", "/compare",
                                 "/prepareupload", "/internal", "/test_if_here"})
    if (lower == exact) return true;
  for (std::string_view start : {"/debug", "/fu", "/messages:", "/errors:"})
    if (lower.compare(0, start.size(), start) == 0) return true;
  return false;
}

// "parameter =" with one blank and the word of every set switch, then the
// kept words of the project's parameter value that still fit the line.
std::string ParameterLine(const Core& c) {
  std::string value;
  for (const ParameterSwitch& s : ParameterSwitches(c.ProjectSettings))
    if (s.set) value += " " + std::string(s.word);
  for (const std::string& word : SplitListValue(LowerCaseStr(c, c.ParameterValue))) {
    if (!IsKeptParameterWord(word)) continue;
    const std::string written = " " + ListName(word);
    if (value.size() + written.size() <= kSettingsValueLength) value += written;
  }
  if (value.empty()) return {};
  return "parameter =" + value;
}

struct ProgramLine {
  std::string_view key;
  int index;
};

// The file's order: the compilers, then the viewers with the IPF viewer
// second.
constexpr std::array<ProgramLine, 8> kProgramLines = {{
    {"Winhelp3 compiler", kWinHelp3Compiler},
    {"Winhelp4 compiler", kWinHelp4Compiler},
    {"HtmlHelp compiler", kHtmlHelpCompiler},
    {"IPF compiler", kIpfCompiler},
    {"Winhelp3 viewer", kWinHelp3Viewer},
    {"IPF viewer", kIpfViewer},
    {"Winhelp4 viewer", kWinHelp4Viewer},
    {"HtmlHelp viewer", kHtmlHelpViewer},
}};

// The programs the project gave; a viewer of its default name is not
// written.
void AddProgramLines(std::string& out, const Core& c) {
  for (const ProgramLine& line : kProgramLines) {
    const std::string& entry = c.ProgramPathSnapshot.Paths[line.index];
    if (!c.ProjectPathGiven[line.index] || entry.empty() || entry == DefaultViewerName(line.index)) continue;
    AddSetting(out, line.key, entry);
  }
}

}  // namespace

std::string_view ProjectTargetWord(const ProjectSettingsRecord& p) {
  if (p.Html) return "HTML";
  if (p.HtmlHelp) return "HTMLHELP";
  if (p.Ipf) return "IPF";
  if (p.WinHelp3) return "WINHELP3";
  if (p.WinHelp4) return "WINHELP4";
  if (p.RtfTextCc) return "rtftextcc";
  if (p.RtfText) return "rtftext";
  return {};
}

platform::IoStatus ReplaceSettingsFile(std::string_view name, std::string_view bytes) {
  const std::optional<std::string> found = platform::ResolveInputPath(name);
  return platform::ReplaceFile(found && platform::FileExists(*found) ? *found : std::string(name), bytes);
}

std::string ProjectFileText(const Core& c) {
  const ProjectSettingsRecord& p = c.ProjectSettings;
  std::string out;
  AddLine(out, kProjectFileTitle);
  AddLine(out, "");
  if (c.SourceFileList.empty()) AddLine(out, "source files = ");
  for (const SourceFileNode& node : c.SourceFileList) AddSetting(out, "source files", ListName(node.FileName));
  if (!p.IniFileName.empty()) AddSetting(out, "ini file", p.IniFileName);
  if (const std::string_view target = ProjectTargetWord(p); !target.empty()) AddSetting(out, "target", target);
  // The directories as the project gave them; "search graphic files = NO"
  // keeps them when the search is off.
  const std::vector<std::string>& dirs = c.GraphicDirNames.size() == c.GraphicDirList.size() ? c.GraphicDirNames
                                                                                              : c.GraphicDirList;
  if (dirs.empty()) {
    AddLine(out, "");
  } else {
    AddJoinedLines(out, "graphic path", dirs, ';');
    if (!p.SearchGraphicFiles) AddSetting(out, "search graphic files", "NO");
  }
  std::vector<std::string> conditions;
  for (int i = 1; i <= c.ProjectDefineCount && i <= kDefinePlaces; ++i) conditions.push_back(c.DefineList[i]);
  AddJoinedLines(out, "conditions", conditions, ' ');
  if (const std::string parameters = ParameterLine(c); !parameters.empty()) AddLine(out, parameters);
  if (!c.ProjectPreFileName.empty() && c.ProjectPreFileName != "*")
    AddSetting(out, "pre filename", c.ProjectPreFileName);
  AddLine(out, "");
  if (p.Compile) AddLine(out, "compile = YES");
  if (p.View) AddLine(out, "view = YES");
  AddProgramLines(out, c);
  if (!c.CommandLines.empty()) AddSetting(out, "command lines", c.CommandLines);
  if (!c.CommandProcessor.empty() && c.CommandProcessor != kDefaultCommandProcessor)
    AddSetting(out, "processor", c.CommandProcessor);
  // The password is never written: the upload does not use it.
  if (!p.ServerName.empty()) AddSetting(out, "ftp server name", p.ServerName);
  if (!p.UserName.empty()) AddSetting(out, "ftp user name", p.UserName);
  if (!p.ServerDir.empty()) AddSetting(out, "ftp server dir", p.ServerDir);
  if (!p.FtpCommands.empty() && p.FtpCommands != "binary;trace")
    AddSetting(out, "additional ftp commands", p.FtpCommands);
  return out;
}

FileWriteResult WriteProjectFile(Core& c) {
  FileWriteResult result;
  if (!c.ProjectLoaded) return result;
  const std::string& name = c.ProjectFileName;
  Report(c, "Schreiben der QLP-Datei " + name, "Writing QLP file " + name, false);
  result.Status = ReplaceSettingsFile(name, ProjectFileText(c));
  if (!result.Status.ok()) {
    result.Outcome = FileWriteOutcome::Failed;
    return result;
  }
  result.Outcome = FileWriteOutcome::Written;
  c.SavedProjectSettings = c.ProjectSettings;
  c.ProjectDirty = 0;
  return result;
}

std::string ProjectWriteErrorText(const Core& c, const platform::IoStatus& status) {
  const std::string& name = c.ProjectFileName;
  return std::string(Msg(c, "QLP-Datei " + name + " Schreibfehler", "QLP file " + name + " write error")) + " (" +
         status.Message() + ")";
}

bool ProjectSettingsModified(const Core& c) {
  return c.ProjectLoaded && (c.ProjectSettings != c.SavedProjectSettings || c.ProjectDirty);
}

bool ProjectEntryReadsBack(ProjectList list, std::string_view entry) {
  if (entry.empty()) return true;
  for (char ch : entry)
    if (ch == '"' || ch == '\r' || ch == '\n' || ch == 26) return false;
  switch (list) {
    case ProjectList::SourceFiles:
      return entry.size() <= kSettingsValueLength - 2;
    case ProjectList::GraphicDirs:
      return entry.size() <= kSettingsValueLength && !Contains(entry, ";") && entry.front() != ' ' &&
             entry.back() != ' ' && SurvivesCommentRule(entry);
    case ProjectList::Conditions:
      return !Contains(entry, " ") && !Contains(entry, ";") && SurvivesCommentRule(entry);
  }
  return false;
}
