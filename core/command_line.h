// Run options: the project's switches and names, the target, the condition
// words, the source files and the command line that fills them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"

struct Core;

struct ProjectSettingsRecord {
  Byte Html = 0;
  Byte HtmlHelp = 0;
  Byte Ipf = 0;
  Byte WinHelp3 = 0;
  Byte WinHelp4 = 0;
  Byte RtfText = 0;
  Byte RtfTextCc = 0;
  Byte NoFrames = 0;
  Byte NoId = 0;
  Byte PrefixFileNames = 0;
  Byte AltGraphics = 0;
  double FontFactor = 1.0;
  Byte NewIpfc = 0;
  Byte FatNames = 0;
  Byte SearchGraphicFiles = 0;
  Byte Compile = 0;
  Byte View = 0;
  std::string IniFileName;  // 140
  std::string ServerName;   // 70
  std::string UserName;     // 70
  std::string Password;     // 50, in the upload side's encoded form
  std::string ServerDir;    // 140
  std::string FtpCommands;  // 250

  bool operator==(const ProjectSettingsRecord&) const = default;
};

// The display names of the targets by target code.
inline constexpr std::array<std::string_view, 6> TargetNames = {"HTML",    "Winhelp3",  "Winhelp4",
                                                                "IBM IPF", "HTML-Help", "RTF-Text"};

struct TargetFlagsRecord {
  Byte TargetHtml = 0;
  Byte TargetHtmlHelp = 0;
  Byte TargetIpf = 0;
  Byte TargetRtf = 0;
  Byte TargetWinHelp3 = 0;
  Byte TargetWinHelp4 = 0;
  Byte TargetRtfText = 0;
};

// Target codes as `TargetCode` holds them.
enum TargetCodeValue : Byte {
  kCodeHtml = 0,
  kCodeWinHelp3 = 1,
  kCodeWinHelp4 = 2,
  kCodeIpf = 3,
  kCodeHtmlHelp = 4,
  kCodeRtfText = 5,
};

constexpr int kDefinePlaces = 20;    // places 1..20; place 0 unused
constexpr int kDefineWordLength = 30;
constexpr int kWordArrayItems = 30;
constexpr int kWordLength = 70;

struct SourceFileNode {
  std::int32_t LineCount = 0;
  std::string FileName;  // 255
};

// The eight program paths: compilers of Windows help 3, Windows help 4, HTML
// Help and IPF, then the viewers in the same order.
enum ProgramPathIndex : int {
  kWinHelp3Compiler = 0,
  kWinHelp4Compiler = 1,
  kHtmlHelpCompiler = 2,
  kIpfCompiler = 3,
  kWinHelp3Viewer = 4,
  kWinHelp4Viewer = 5,
  kHtmlHelpViewer = 6,
  kIpfViewer = 7,
};
struct ProgramPathRecord {
  std::array<std::string, 8> Paths{};  // 120 each
  bool operator==(const ProgramPathRecord&) const = default;
};

// A program entry that a project file put in force: the value taken, the
// project file that named it (absolute) and the entry it replaced.  Such a
// program runs only after the user agreed to it (external/project_programs.h).
struct ProgramFromProject {
  std::string Value;
  std::string ProjectFile;
  std::string Replaced;
};

struct CommandLineGlobals {
  ProjectSettingsRecord ProjectSettings;
  // The project settings as the last load read them, and whether the
  // notebook changed the project since.
  ProjectSettingsRecord SavedProjectSettings;
  Byte ProjectDirty = 0;
  TargetFlagsRecord TargetFlags;
  Byte TargetCode = 0;
  Byte TargetGiven = 0;

  std::array<std::string, kDefinePlaces + 1> DefineList{};  // 1..DefineCount in use
  Byte DefineCount = 0;
  Byte ProjectDefineCount = 0;

  std::vector<SourceFileNode> SourceFileList;  // in joining order
  std::string MainSourceName;  // 255
  std::string SourceDir;       // 255
  std::string SourceStem;      // 255
  std::string SourceBareStem;  // 255

  std::string ProjectFileName;  // 255
  Byte ProjectLoaded = 0;
  std::string IpfFileName;  // 120
  Byte ReverseIpf = 0;
  std::string RtfFileName;  // 140
  Byte ReverseRtf = 0;
  Byte PlainRtfImport = 0;
  Byte IsProgramText = 0;
  // The source file that both reverse conversions write (255).
  std::string ImportTargetName = "QLSOURCE.TXT";
  Byte InternalMode = 0;
  Byte TraceChars = 0;
  Byte DebugMain = 0;
  std::int32_t DebugLevel = 0;
  Byte ShowLineCount = 0;
  char FootnoteBeginChar = 0;
  char FootnoteEndChar = 0;
  std::string HtmlPrefix;        // 40
  std::string CommandProcessor;  // 120

  std::vector<std::string> GraphicDirList;  // the cursor is its last node
  // Each directory of `GraphicDirList` as the project or settings file gave
  // it, its [QMARKDIR] or [PROJECTDIR] placeholder kept: what the project
  // file gets back.
  std::vector<std::string> GraphicDirNames;

  std::array<std::string, kWordArrayItems> WordArray{};  // an empty item ends the list

  // The program paths in force.  Without the environment the core owns them;
  // the environment points this at the record of its program data file.
  ProgramPathRecord OwnProgramPaths;
  ProgramPathRecord* ProgramPaths = &OwnProgramPaths;
  std::array<Byte, 8> ProjectPathGiven{};
  // The entries of `ProgramPaths` that a project file set, by entry.
  std::array<ProgramFromProject, 8> ProgramsFromProject{};
  // The program paths as the last project load left them: the project
  // writer writes the programs that the project gave from this copy.
  ProgramPathRecord ProgramPathSnapshot;
};

// The command processor of this system, the default of `CommandProcessor`.
inline constexpr std::string_view kDefaultCommandProcessor = "/bin/sh";

// The banner line of the messages output.
inline constexpr std::string_view kBannerLine = "Quillmark 4.20 (OS/2 - eCS)";

void ResetRunOptions(Core& c);
// `arguments` are the program's arguments without the program's own name.
void ProcessCommandLine(Core& c, const std::vector<std::string>& arguments);
// One argument or one word of the project's "condition" and "parameter"
// entries.  Twenty condition words stop the job with code 11.
void ParseParameter(Core& c, std::string_view argument);
// Sets the target of a lower-case target word, with or without "/".
bool SetTargetFormat(Core& c, std::string_view word);
// Fills `WordArray` with at most 29 words of at most 70 characters; further
// words are dropped, longer words cut.
void SplitWords(Core& c, std::string_view text);
// Appends a source file; the first one also gives `MainSourceName`,
// `SourceDir`, `SourceStem` and `SourceBareStem`.
void AddSourceFile(Core& c, std::string_view name);
// Whether `SourceStem` can name the HTML target directory: its file-name part
// is neither empty nor made of dots only, so that the pages go neither to
// the file system's root nor to the source's own folder.
bool UsableTargetDirectory(const Core& c);
// Appends a directory to `GraphicDirList` (one trailing separator removed)
// and its written form `asWritten` (the directory itself when empty) to
// `GraphicDirNames`.
void AddGraphicDir(Core& c, std::string_view directory, std::string_view asWritten = {});
// The name a viewer entry (`kWinHelp3Viewer` to `kIpfViewer`) starts with
// when nothing set it; empty for a compiler entry.
std::string_view DefaultViewerName(int entry);
// The command processor and every empty viewer entry at their defaults.
void SetDefaultProgramPaths(Core& c);
void ShowBanner(Core& c);
