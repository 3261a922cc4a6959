/*
 * Turns the program's arguments into run options in `Core`. `ProcessCommandLine` hands the
 * arguments one by one to `ParseParameter`, which tries switches, log names, target words and
 * condition words in a fixed order and takes what is left as a file name. The first source file
 * also gives the directory and the stem from which later names are derived. The options add up
 * from call to call, so `ResetRunOptions` has to run before the arguments of a new run are read.
 * Helpers for word lists, graphics directories and program paths fill further lists of the same
 * state.
 */
#include "core/command_line.h"

#include <cstdint>
#include <utility>

#include "core/core_state.h"
#include "platform/paths.h"

namespace {

constexpr std::size_t kArgumentLength = 255;

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// `substr` stops at the end of the text, so a text shorter than the prefix simply compares
// unequal.
bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The decimal number that the whole text spells, 0 when it is none (or does
// not fit 32 bits).
std::int32_t DecimalOrZero(std::string_view text) {
  if (text.empty()) return 0;
  // 64 bits hold the step beyond the limit: the value is at most 2147483647 before it is
  // multiplied by ten, and the test after each digit turns "2147483648" into 0.
  std::int64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return 0;
    value = value * 10 + (ch - '0');
    if (value > INT32_MAX) return 0;
  }
  return static_cast<std::int32_t>(value);
}

// Switches that set a flag when the whole argument equals them.
bool ExactSwitch(Core& c, std::string_view lower) {
  ProjectSettingsRecord& p = c.ProjectSettings;
  // Switches with an empty branch, such as "/dots", are accepted without effect. Returning true
  // for them keeps them from reaching `AddSourceFile` as file names.
  if (lower == "/newipfc") p.NewIpfc = 1;
  else if (lower == "/count") c.ShowLineCount = 1;
  else if (lower == "/q") c.Quiet = 1;
  else if (lower == "/noframes") p.NoFrames = 1;
  else if (lower == "/noid") p.NoId = 1;
  else if (lower == "/istext") c.PlainRtfImport = 1;
  else if (lower == "/isprog") c.IsProgramText = 1;
  else if (lower == "/bigfont") p.FontFactor = 1.33;
  else if (lower == "/smallfont") p.FontFactor = 0.8;
  else if (lower == "/dots" || lower == "/quit" || lower == "/hold" || lower == "/compare" ||
           lower == "/prepareupload") {
  } else {
    return false;
  }
  return true;
}

bool LaterExactSwitch(Core& c, std::string_view lower) {
  ProjectSettingsRecord& p = c.ProjectSettings;
  if (lower == "/internal") c.InternalMode = 1;
  else if (lower == "/test_if_here") {
  } else if (lower == "/fat") p.FatNames = 1;
  else if (lower == "/pre") p.PrefixFileNames = 1;
  else if (lower == "/_") p.AltGraphics = 1;
  else return false;
  return true;
}

// Expects a word of "#" and at least one more character, which `ParseParameter` checks. With 19
// words stored, the next one is reported and ends the job.
void AddConditionWord(Core& c, std::string_view lower) {
  if (c.DefineCount >= kDefinePlaces - 1) {
    Report(c, "Zu viele Def-Parameter.", "Too much define parameters", true);
    c.Reporter->JobFinished(kJobMissingInput);
  }
  // The count goes up before the word is stored, because place 0 stays unused: a first "#draft" is
  // stored as "draft" in place 1.
  ++c.DefineCount;
  ++c.ProjectDefineCount;
  SetCut(c.DefineList[c.DefineCount], lower.substr(1), kDefineWordLength);
}

// One trailing separator goes; the root directory "/" keeps its own.
std::string WithoutTrailingSeparator(std::string_view directory) {
  std::string name = Cut(directory, 255);
  // The size test keeps "/" whole, while a lone backslash becomes the empty name. Only one
  // separator goes, so "pics//" becomes "pics/".
  if (name.size() > 1 && (name.back() == '\\' || name.back() == '/')) name.pop_back();
  else if (name == "\\") name.clear();
  return name;
}

}  // namespace

void ResetRunOptions(Core& c) {
  ProjectSettingsRecord& p = c.ProjectSettings;
  c.ProjectLoaded = 0;
  c.ReverseIpf = 0;
  c.ReverseRtf = 0;
  c.PlainRtfImport = 0;
  c.IsProgramText = 0;
  p.AltGraphics = 0;
  // With the list empty, the next `AddSourceFile` counts as the first again and derives the source
  // names anew. `SourceDir` and `SourceStem` keep their old values until then.
  c.SourceFileList.clear();
  c.MainSourceName.clear();
  p.IniFileName.clear();
  c.ProjectFileName.clear();
  p.PrefixFileNames = 0;
  c.IniSettings.WordStarFormat = 1;
  c.IniSettings.SoftReturns = 1;
  c.Quiet = 0;
  c.TraceChars = 0;
  c.ShowLineCount = 0;
  c.DebugMain = 0;
  p.NoFrames = 0;
  p.NoId = 0;
  p.NewIpfc = 0;
  p.FatNames = 0;
  p.Html = p.HtmlHelp = p.Ipf = p.WinHelp3 = p.WinHelp4 = p.RtfText = p.RtfTextCc = 0;
  c.InternalMode = 0;
  c.DefineCount = 0;
  c.ProjectDefineCount = 0;
  for (auto& word : c.DefineList) word.clear();
  p.FontFactor = 1.0;
  c.IniSettings.ContentLevel = 6;
  // `TargetCode` is not reset, so only this flag tells whether a target was chosen since.
  c.TargetGiven = 0;
  c.HtmlPrefix.clear();
}

void ProcessCommandLine(Core& c, const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) ParseParameter(c, argument);
  // This waits until every argument is read, because "/pre" may stand before or after the source
  // file that gives the stem. For "docs/manual.txt" the prefix is "manual".
  if (c.ProjectSettings.PrefixFileNames)
    SetCut(c.HtmlPrefix, platform::FileNamePart(c.SourceStem), 40);
  // The two reverse conversions need their own tests, because an ".ipf" or ".rtf" argument adds
  // nothing to `SourceFileList`.
  if (c.ProjectFileName.empty() && c.SourceFileList.empty() && !c.ReverseIpf && !c.ReverseRtf) {
    ShowBanner(c);
    c.Reporter->NothingToDo();
  }
}

// The first test that matches decides, and the file names come last because any text could be one.
// Switches are compared in lower case; a source file name is passed on as typed.
void ParseParameter(Core& c, std::string_view argument) {
  std::string typed = Cut(argument, kArgumentLength);
  if (!typed.empty() && typed.front() == '"') typed.erase(0, 1);
  if (!typed.empty() && typed.back() == '"') typed.pop_back();
  // An empty argument names nothing; it must not become a nameless source file.
  if (typed.empty()) return;
  const std::string lower = LowerCaseStr(c, typed);

  // Only at the start: a path such as "docs/debugging/manual.txt" is a name.
  if (StartsWith(lower, "/debug")) {
    c.DebugLevel = 1;
    c.TraceChars = 1;
    const bool main = Contains(lower, "main");
    if (main) c.DebugMain = 1;
    // The number begins after "/debug" (6 characters) or "/debugmain" (10): "/debugmain3" gives
    // level 3, "/debug2" level 2, and "/debug" alone level 0 with `TraceChars` on.
    const std::size_t from = main ? 10 : 6;
    c.DebugLevel = from < lower.size() ? DecimalOrZero(std::string_view(lower).substr(from)) : 0;
    return;
  }
  if (ExactSwitch(c, lower)) return;
  if (StartsWith(lower, "/messages:")) {
    SetCut(c.MessageLogName, std::string_view(lower).substr(10), 255);
    c.Reporter->OpenLogFiles();
    return;
  }
  if (StartsWith(lower, "/errors:")) {
    SetCut(c.ErrorLogName, std::string_view(lower).substr(8), 255);
    c.Reporter->OpenLogFiles();
    return;
  }
  if (StartsWith(lower, "/fu")) {
    // Exactly two characters must follow "/fu": "/fu[]" makes "[" the begin and "]" the end
    // character. Any other length is reported and changes neither.
    if (lower.size() == 5) {
      c.FootnoteBeginChar = lower[3];
      c.FootnoteEndChar = lower[4];
    } else {
      Report(c, "Falsche Verwendung des Schalters /fu[]", "Wrong usage of parameter /fu[]", true);
    }
    return;
  }
  // The slash is optional here, so a bare "html" selects a target and never becomes a source file.
  if (SetTargetFormat(c, lower)) return;
  if (LaterExactSwitch(c, lower)) return;
  if (lower.size() > 1 && lower.front() == '#') {
    AddConditionWord(c, lower);
    return;
  }
  // The extension is searched for in the whole name, and the first hit in this order decides.
  if (Contains(lower, ".ini")) {
    SetCut(c.ProjectSettings.IniFileName, lower, 140);
  } else if (Contains(lower, ".qlp")) {
    SetCut(c.ProjectFileName, lower, 255);
  } else if (Contains(lower, ".ipf")) {
    c.ReverseIpf = 1;
    SetCut(c.IpfFileName, lower, 120);
    SetCut(c.MainSourceName, lower, 255);
  } else if (Contains(lower, ".rtf")) {
    c.ReverseRtf = 1;
    SetCut(c.RtfFileName, lower, 140);
    SetCut(c.MainSourceName, lower, 255);
  } else {
    AddSourceFile(c, typed);
  }
}

// The word must already be in lower case. An unknown word returns false and changes nothing, so
// `ParseParameter` can go on testing it.
bool SetTargetFormat(Core& c, std::string_view word) {
  if (!word.empty() && word.front() == '/') word.remove_prefix(1);
  ProjectSettingsRecord& p = c.ProjectSettings;
  Byte* flag = nullptr;
  Byte code = 0;
  if (word == "ipf") flag = &p.Ipf, code = kCodeIpf;
  else if (word == "html") flag = &p.Html, code = kCodeHtml;
  else if (word == "htmlhelp") flag = &p.HtmlHelp, code = kCodeHtmlHelp;
  else if (word == "winhelp3") flag = &p.WinHelp3, code = kCodeWinHelp3;
  else if (word == "winhelp4") flag = &p.WinHelp4, code = kCodeWinHelp4;
  else if (word == "rtftextcc") flag = &p.RtfTextCc, code = kCodeRtfText;
  else if (word == "rtftext") flag = &p.RtfText, code = kCodeRtfText;
  else return false;
  *flag = 1;
  // Flags of earlier target words stay set, while `TargetCode` holds the last one. "rtftext" and
  // "rtftextcc" share a code, so only their flags tell them apart.
  c.TargetGiven = 1;
  c.TargetCode = code;
  return true;
}

// Blanks inside quotes belong to the word and the quotes themselves are dropped: a "b c" d gives
// the three words a, b c and d. An unclosed quote runs to the end of the text.
void SplitWords(Core& c, std::string_view text) {
  for (auto& item : c.WordArray) item.clear();
  int count = 0;
  std::string word;
  bool quoted = false;
  auto finishWord = [&] {
    // The last item is never filled, so an empty item ends even a full list.
    if (!word.empty() && count < kWordArrayItems - 1) SetCut(c.WordArray[count++], word, kWordLength);
    word.clear();
  };
  for (char ch : text) {
    if (ch == '"') quoted = !quoted;
    else if (ch == ' ' && !quoted) finishWord();
    else word += ch;
  }
  finishWord();
}

// An empty name has no character other than a dot either, so one search refuses both "" and "..",
// while "README.DIR" passes.
bool UsableTargetDirectory(const Core& c) {
  const std::string name = platform::FileNamePart(c.SourceStem);
  return name.find_first_not_of('.') != std::string::npos;
}

void AddSourceFile(Core& c, std::string_view name) {
  const std::string fileName = Cut(name, 255);
  const bool first = c.SourceFileList.empty();
  c.SourceFileList.push_back(SourceFileNode{0, fileName});
  // Later files only join the list; the names below belong to the first one.
  if (!first) return;
  c.MainSourceName = fileName;
  const platform::DirAndName parts = platform::SplitDirAndName(fileName);
  SetCut(c.SourceDir, parts.dir.empty() ? platform::CurrentDirectory() : parts.dir, 255);
  // Counting back from the end relies on the name being the tail of `fileName`. In
  // "docs.v2/manual.txt" the name starts at 8 and its dot is at 14, so the stem is
  // "docs.v2/manual"; "README" has no dot and gives "README.DIR".
  const std::size_t nameStart = fileName.size() - parts.name.size();
  // Only a dot of the file-name part ends the stem; a dotted directory does not.
  const std::size_t dot = fileName.find('.', nameStart);
  // A name too long for its ".DIR" is shortened so that the stem never equals
  // the source file's own name.
  if (dot == std::string::npos)
    c.SourceStem = Cut(fileName, 255 - 4) + ".DIR";
  else if (dot > nameStart)
    c.SourceStem = fileName.substr(0, dot);
  else
    // A name that begins with "." (".notes.txt"): the whole name without its
    // last extension, so that the stem is not empty where it can be helped
    // (`UsableTargetDirectory` refuses what is left of ".txt" or "..txt").
    c.SourceStem = fileName.substr(0, fileName.rfind('.'));
  c.SourceBareStem = platform::FileNamePart(c.SourceStem);
}

void AddGraphicDir(Core& c, std::string_view directory, std::string_view asWritten) {
  // Both lists grow together, so an index means the same directory in each. This push comes first
  // because the next line may copy its result.
  c.GraphicDirList.push_back(WithoutTrailingSeparator(directory));
  c.GraphicDirNames.push_back(asWritten.empty() ? c.GraphicDirList.back() : WithoutTrailingSeparator(asWritten));
}

std::string_view DefaultViewerName(int entry) {
  switch (entry) {
    case kIpfViewer: return "VIEW.EXE";
    case kWinHelp3Viewer: return "WINHELP.EXE";
    case kWinHelp4Viewer: return "WINHLP32.EXE";
    case kHtmlHelpViewer: return "xchm";  // Debian's viewer of compiled HTML Help
    default: return {};
  }
}

void SetDefaultProgramPaths(Core& c) {
  // The command processor of this system.
  c.CommandProcessor = kDefaultCommandProcessor;
  // This goes through the pointer, so the defaults land in whichever record is in force, and
  // entries already set are kept.
  auto& paths = c.ProgramPaths->Paths;
  for (const int index : {kIpfViewer, kWinHelp3Viewer, kWinHelp4Viewer, kHtmlHelpViewer})
    if (paths[index].empty()) paths[index] = DefaultViewerName(index);
}

void ShowBanner(Core& c) { c.Reporter->WriteLine(kBannerLine, false); }
