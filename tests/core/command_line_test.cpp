/*
 * Checks how command-line arguments turn into targets, switches, file names and condition words in
 * the Core, and how a run starts from them. Most tests build a Fixture with reset run options,
 * pass arguments through Parse, which runs them as a job, and then read the Core and the recording
 * reporter. The rest check the helpers around this: names derived from the first source file, word
 * splitting, graphic directories, default viewer paths and the reset between runs. The
 * ProcessCommandLine tests put the whole argument list through at once and look at the banner, the
 * notice and the HTML prefix.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "tests/support/test_core.h"

namespace {

// Starts from reset options, so a flag found set in a test comes from the argument under test.
// Table tests build one for each row, because options add up within a Core.
struct Fixture : TestCore {
  Fixture() { ResetRunOptions(c); }
  // Parsing runs inside a job because an argument can end the run, as a twentieth condition word
  // does. The result is then that job's end code, and arguments after the failing one are not
  // read.
  std::int32_t Parse(const std::vector<std::string>& arguments) {
    return RunAsJob(c, [&] {
      for (const auto& argument : arguments) ParseParameter(c, argument);
    });
  }
};

// Holds all seven target flags so that one comparison also catches a target that was switched on
// by mistake.
struct TargetState {
  Byte html, htmlHelp, ipf, winHelp3, winHelp4, rtfText, rtfTextCc;
  bool operator==(const TargetState&) const = default;
};
TargetState Targets(const Core& c) {
  const auto& p = c.ProjectSettings;
  return {p.Html, p.HtmlHelp, p.Ipf, p.WinHelp3, p.WinHelp4, p.RtfText, p.RtfTextCc};
}

TEST(ParseParameter, TargetWordsInAnyCaseWithOrWithoutSlash) {
  struct Case {
    std::string argument;
    TargetState targets;
    int code;
  } cases[] = {
      {"html", {1, 0, 0, 0, 0, 0, 0}, 0},         {"/HTML", {1, 0, 0, 0, 0, 0, 0}, 0},
      {"HtmlHelp", {0, 1, 0, 0, 0, 0, 0}, 4},     {"/ipf", {0, 0, 1, 0, 0, 0, 0}, 3},
      {"IPF", {0, 0, 1, 0, 0, 0, 0}, 3},          {"/WinHelp3", {0, 0, 0, 1, 0, 0, 0}, 1},
      {"winhelp4", {0, 0, 0, 0, 1, 0, 0}, 2},     {"/RTFTEXT", {0, 0, 0, 0, 0, 1, 0}, 5},
      {"rtftextcc", {0, 0, 0, 0, 0, 0, 1}, 5},    {"\"/Html\"", {1, 0, 0, 0, 0, 0, 0}, 0},
  };
  for (const auto& k : cases) {
    Fixture f;
    // 77 is the code of none of the rows, so the 0 expected for html proves that the code was
    // really written and is not just its starting value.
    f.c.TargetCode = 77;
    EXPECT_EQ(f.Parse({k.argument}), kJobNormalEnd);
    EXPECT_EQ(Targets(f.c), k.targets) << k.argument;
    EXPECT_EQ(f.c.TargetCode, k.code) << k.argument;
    EXPECT_EQ(f.c.TargetGiven, 1) << k.argument;
    EXPECT_TRUE(f.c.SourceFileList.empty()) << k.argument;
  }
}

TEST(ParseParameter, TargetsAddUpAndTheLastSetsTheCode) {
  Fixture f;
  // Flags of both targets stay on, but there is only one code, and the later argument decides it.
  f.Parse({"ipf", "/winhelp4"});
  EXPECT_EQ(Targets(f.c), (TargetState{0, 0, 1, 0, 1, 0, 0}));
  EXPECT_EQ(f.c.TargetCode, kCodeWinHelp4);
}

TEST(ParseParameter, MisspelledTargetIsASourceFile) {
  Fixture f;
  // Only one leading slash is taken off, so //html is no target, and winhelp without its version
  // number is none either. Such words are not reported: they end up in the list of source files.
  f.Parse({"/htm", "//html", "winhelp"});
  EXPECT_EQ(f.c.TargetGiven, 0);
  ASSERT_EQ(f.c.SourceFileList.size(), 3u);
  EXPECT_EQ(f.c.SourceFileList[0].FileName, "/htm");
  EXPECT_EQ(f.c.SourceFileList[1].FileName, "//html");
}

TEST(SetTargetFormat, ComparesExactly) {
  Fixture f;
  EXPECT_TRUE(SetTargetFormat(f.c, "html"));
  EXPECT_FALSE(SetTargetFormat(f.c, "HTML"));  // callers pass lower case
  EXPECT_FALSE(SetTargetFormat(f.c, "htmlx"));
  EXPECT_FALSE(SetTargetFormat(f.c, ""));
  EXPECT_FALSE(SetTargetFormat(f.c, "/"));
  // The refused calls must leave the flags alone: only the html of the first call is on.
  EXPECT_EQ(Targets(f.c), (TargetState{1, 0, 0, 0, 0, 0, 0}));
}

// Each row carries a small function that reads its flag, since the flags are spread over the Core
// and its project settings.
TEST(ParseParameter, ExactSwitches) {
  struct Case {
    std::string argument;
    std::function<int(const Core&)> flag;
  } cases[] = {
      {"/newipfc", [](const Core& c) { return int(c.ProjectSettings.NewIpfc); }},
      {"/COUNT", [](const Core& c) { return int(c.ShowLineCount); }},
      {"/q", [](const Core& c) { return int(c.Quiet); }},
      {"/NoFrames", [](const Core& c) { return int(c.ProjectSettings.NoFrames); }},
      {"/noid", [](const Core& c) { return int(c.ProjectSettings.NoId); }},
      {"/istext", [](const Core& c) { return int(c.PlainRtfImport); }},
      {"/isprog", [](const Core& c) { return int(c.IsProgramText); }},
      {"/internal", [](const Core& c) { return int(c.InternalMode); }},
      {"/fat", [](const Core& c) { return int(c.ProjectSettings.FatNames); }},
      {"/pre", [](const Core& c) { return int(c.ProjectSettings.PrefixFileNames); }},
      {"/_", [](const Core& c) { return int(c.ProjectSettings.AltGraphics); }},
  };
  for (const auto& k : cases) {
    Fixture f;
    // Checked before parsing as well, so that a flag which is already 1 after the reset can't pass
    // the test.
    EXPECT_EQ(k.flag(f.c), 0) << k.argument;
    f.Parse({k.argument});
    EXPECT_EQ(k.flag(f.c), 1) << k.argument;
    EXPECT_TRUE(f.c.SourceFileList.empty()) << k.argument;
  }
  // For these switches the test asks only that they are recognised: they must neither be reported
  // nor be taken for source files.
  for (const char* accepted : {"/dots", "/quit", "/hold", "/compare", "/prepareupload", "/test_if_here"}) {
    Fixture f;
    f.Parse({accepted});
    EXPECT_TRUE(f.c.SourceFileList.empty()) << accepted;
    EXPECT_TRUE(f.rep.errors.empty()) << accepted;
  }
  // A switch counts only as the whole argument.
  Fixture f;
  f.Parse({"/qq", "/fatx"});
  EXPECT_EQ(f.c.Quiet, 0);
  EXPECT_EQ(f.c.ProjectSettings.FatNames, 0);
  EXPECT_EQ(f.c.SourceFileList.size(), 2u);
}

TEST(ParseParameter, FontFactor) {
  // The last row shows that a longer word is not matched by its beginning: /bigfonts leaves the
  // factor at 1.0.
  const std::pair<std::string, double> cases[] = {{"/bigfont", 1.33}, {"/SmallFont", 0.8}, {"/bigfonts", 1.0}};
  for (const auto& [argument, factor] : cases) {
    Fixture f;
    f.Parse({argument});
    EXPECT_DOUBLE_EQ(f.c.ProjectSettings.FontFactor, factor) << argument;
  }
}

TEST(ParseParameter, FootnoteSwitch) {
  struct Case {
    std::string argument;
    char begin, end;
    bool reported;
  } cases[] = {
      {"/fu{}", '{', '}', false},
      {"/FU[]", '[', ']', false},
      {"/fu{}}", 0, 0, true},
      {"/fu{", 0, 0, true},
      {"/fu", 0, 0, true},
  };
  // Exactly two characters must follow /fu. One, none or three give the error and leave both
  // characters at 0, yet the run goes on and the argument isn't taken for a file name.
  for (const auto& k : cases) {
    Fixture f;
    EXPECT_EQ(f.Parse({k.argument}), kJobNormalEnd);
    EXPECT_EQ(f.c.FootnoteBeginChar, k.begin) << k.argument;
    EXPECT_EQ(f.c.FootnoteEndChar, k.end) << k.argument;
    EXPECT_EQ(f.rep.ErrorsContain("Wrong usage of parameter /fu[]"), k.reported) << k.argument;
    EXPECT_TRUE(f.c.SourceFileList.empty());
  }
  Fixture f;
  f.c.IniSettings.Language = 1;
  // The valid switch comes first on purpose: the faulty second one must be reported without
  // overwriting the < and > already set.
  f.Parse({"/fu<>", "/fuabc"});
  EXPECT_EQ(f.c.FootnoteBeginChar, '<');
  EXPECT_EQ(f.c.FootnoteEndChar, '>');
  EXPECT_EQ(f.rep.errors, std::vector<std::string>{"Falsche Verwendung des Schalters /fu[]"});
}

TEST(ParseParameter, DebugSwitch) {
  struct Case {
    std::string argument;
    int level, main;
  } cases[] = {
      {"/debugmain12", 12, 1},
      {"/DEBUGMAIN12", 12, 1},
      {"/debug3", 3, 0},
      {"/debug", 0, 0},
      {"/debugmain", 0, 1},
      {"/debugxyz", 0, 0},
      {"/debug12x", 0, 0},
      {"/debug99999999999", 0, 0},
  };
  // The rest after /debug or /debugmain must be a whole number that fits: 12x gives 0 and not 12,
  // and 99999999999 is too large for 32 bits and gives 0 as well. Tracing is switched on in each
  // row, even without a usable level.
  for (const auto& k : cases) {
    Fixture f;
    f.Parse({k.argument});
    EXPECT_EQ(f.c.DebugLevel, k.level) << k.argument;
    EXPECT_EQ(f.c.DebugMain, k.main) << k.argument;
    EXPECT_EQ(f.c.TraceChars, 1) << k.argument;
    EXPECT_TRUE(f.c.SourceFileList.empty()) << k.argument;
  }
}

TEST(ParseParameter, PathWithADebugDirectoryIsASourceFile) {
  Fixture f;
  // The switch must stand at the start of the argument. If "debug" were looked for anywhere, this
  // file would be lost and tracing turned on instead.
  f.Parse({"docs/debugging/Manual.txt"});
  EXPECT_EQ(f.c.TraceChars, 0);
  ASSERT_EQ(f.c.SourceFileList.size(), 1u);
  EXPECT_EQ(f.c.MainSourceName, "docs/debugging/Manual.txt");
}

TEST(ParseParameter, LogFileSwitches) {
  Fixture f;
  // The name after the colon is stored in lower case, and each switch opens its log while it is
  // parsed, which gives the two openings counted below.
  f.Parse({"/messages:Run.LOG", "/Errors:err.log"});
  EXPECT_EQ(f.c.MessageLogName, "run.log");
  EXPECT_EQ(f.c.ErrorLogName, "err.log");
  EXPECT_EQ(f.rep.logOpens, 2);
  EXPECT_TRUE(f.c.SourceFileList.empty());
}

TEST(ParseParameter, FileNamesByWhatTheyContain) {
  struct Case {
    std::string argument;
    std::string ini, project, ipf, rtf, main, source;
  } cases[] = {
      {"My.INI", "my.ini", "", "", "", "", ""},
      {"my.ini.txt", "my.ini.txt", "", "", "", "", ""},
      {"Proj.QLP", "", "proj.qlp", "", "", "", ""},
      {"x.ini.qlp", "x.ini.qlp", "", "", "", "", ""},
      {"Help.IPF", "", "", "help.ipf", "", "help.ipf", ""},
      {"old.ipf.bak", "", "", "old.ipf.bak", "", "old.ipf.bak", ""},
      {"Doc.Rtf", "", "", "", "doc.rtf", "doc.rtf", ""},
      {"Manual.Txt", "", "", "", "", "Manual.Txt", "Manual.Txt"},
  };
  // The extension may stand anywhere in the name, and .ini is looked for before .qlp, so x.ini.qlp
  // is an ini file. IPF and RTF names become the main source in lower case but don't enter the
  // source list; a plain source file enters it and keeps its case.
  for (const auto& k : cases) {
    Fixture f;
    f.Parse({k.argument});
    EXPECT_EQ(f.c.ProjectSettings.IniFileName, k.ini) << k.argument;
    EXPECT_EQ(f.c.ProjectFileName, k.project) << k.argument;
    EXPECT_EQ(f.c.IpfFileName, k.ipf) << k.argument;
    EXPECT_EQ(f.c.ReverseIpf, k.ipf.empty() ? 0 : 1) << k.argument;
    EXPECT_EQ(f.c.RtfFileName, k.rtf) << k.argument;
    EXPECT_EQ(f.c.ReverseRtf, k.rtf.empty() ? 0 : 1) << k.argument;
    EXPECT_EQ(f.c.MainSourceName, k.main) << k.argument;
    EXPECT_EQ(f.c.SourceFileList.size(), k.source.empty() ? 0u : 1u) << k.argument;
  }
}

TEST(ParseParameter, QuotedNameKeepsBlanksAndCase) {
  Fixture f;
  // The quotes are removed and the blanks inside stay. Quoting doesn't change how a name is
  // sorted: the second one is still an ini file and is stored in lower case.
  f.Parse({"\"My Docs/Big Manual.txt\"", "\"Two Words.INI\""});
  ASSERT_EQ(f.c.SourceFileList.size(), 1u);
  EXPECT_EQ(f.c.MainSourceName, "My Docs/Big Manual.txt");
  EXPECT_EQ(f.c.SourceStem, "My Docs/Big Manual");
  EXPECT_EQ(f.c.ProjectSettings.IniFileName, "two words.ini");
}

TEST(ParseParameter, NineteenConditionWordsAndNoMore) {
  Fixture f;
  std::vector<std::string> words;
  for (int i = 1; i <= 19; ++i) words.push_back("#Word" + std::to_string(i));
  EXPECT_EQ(f.Parse(words), kJobNormalEnd);
  EXPECT_EQ(f.c.DefineCount, 19);
  EXPECT_EQ(f.c.ProjectDefineCount, 19);
  // Condition words are stored from index 1, so with 19 words the last one stands at index 19.
  EXPECT_EQ(f.c.DefineList[1], "word1");
  EXPECT_EQ(f.c.DefineList[19], "word19");
  EXPECT_TRUE(f.rep.errors.empty());

  // Stays false because ParseParameter doesn't return on the twentieth word: it ends the job, and
  // the code behind the call is skipped. The list and its count must be as they were before.
  bool after = false;
  const auto code = RunAsJob(f.c, [&] {
    ParseParameter(f.c, "#word20");
    after = true;
  });
  EXPECT_EQ(code, kJobMissingInput);
  EXPECT_FALSE(after);
  EXPECT_EQ(f.rep.errors, std::vector<std::string>{"Too much define parameters"});
  EXPECT_EQ(f.c.DefineCount, 19);
  EXPECT_TRUE(f.c.DefineList[20].empty());
  EXPECT_EQ(f.rep.jobEnds.back(), kJobMissingInput);
}

TEST(ParseParameter, TwentiethConditionWordInGerman) {
  Fixture f;
  f.c.IniSettings.Language = 1;
  // Twenty equal words still go over the limit, so repeated words are counted and not merged.
  std::vector<std::string> words(20, "#x");
  EXPECT_EQ(f.Parse(words), kJobMissingInput);
  EXPECT_EQ(f.rep.errors, std::vector<std::string>{"Zu viele Def-Parameter."});
}

TEST(ParseParameter, ConditionWordForm) {
  Fixture f;
  f.Parse({"#OS2", "#" + std::string(40, 'A'), "#", "\"#Quoted\""});
  // Three of the four arguments count. The 40 letters are cut to 30 and lower-cased, and the
  // quotes around #Quoted are taken off before the # is looked for.
  EXPECT_EQ(f.c.DefineCount, 3);
  EXPECT_EQ(f.c.DefineList[1], "os2");
  EXPECT_EQ(f.c.DefineList[2], std::string(30, 'a'));
  EXPECT_EQ(f.c.DefineList[3], "quoted");
  // A lone "#" is no condition word: it is taken as a source file name.
  ASSERT_EQ(f.c.SourceFileList.size(), 1u);
  EXPECT_EQ(f.c.SourceFileList[0].FileName, "#");
}

TEST(SourceNames, DerivedFromTheFirstFile) {
  // A name without a directory part gets the working directory, so the expected value depends on
  // where the tests are started.
  const std::string here = std::filesystem::current_path().string();
  struct Case {
    std::string name, dir, stem, bare;
    bool usable = true;  // the stem can name the HTML target directory
  } cases[] = {
      {"manual.txt", here, "manual", "manual"},
      {"manual", here, "manual.DIR", "manual.DIR"},
      {"man.ual.txt", here, "man", "man"},
      {"docs/manual.txt", "docs", "docs/manual", "manual"},
      {"C:\\DOCS.V2\\MANUAL.TXT", "C:\\DOCS.V2", "C:\\DOCS.V2\\MANUAL", "MANUAL"},
      {"C:\\DOCS.V2\\MANUAL", "C:\\DOCS.V2", "C:\\DOCS.V2\\MANUAL.DIR", "MANUAL.DIR"},
      {"/home/u/v1.2/src/Guide", "/home/u/v1.2/src", "/home/u/v1.2/src/Guide.DIR", "Guide.DIR"},
      {"./a/b.c.d", "./a", "./a/b", "b"},
      {"../x.y/z.txt", "../x.y", "../x.y/z", "z"},
      {"/top.txt", "/", "/top", "top"},
      // A name that begins with a dot: the whole name without its last
      // extension, and no target directory where nothing but dots is left.
      {".notes.txt", here, ".notes", ".notes"},
      {"docs/.x.txt", "docs", "docs/.x", ".x"},
      {".txt", here, "", "", false},
      {"..txt", here, ".", ".", false},
      {"docs/..txt", "docs", "docs/.", ".", false},
      {"/.txt", "/", "/", "", false},
  };
  // The stem ends at the first dot of the file name, man.ual.txt giving man, while dots in
  // directories such as DOCS.V2 don't count. A name without an extension gets .DIR added. Both
  // slashes and backslashes separate directories.
  for (const auto& k : cases) {
    Fixture f;
    AddSourceFile(f.c, k.name);
    // Only the first file sets the names. The second is just added to the list, or the main source
    // and its stem would change with each further file.
    AddSourceFile(f.c, "other/second.txt");
    EXPECT_EQ(f.c.MainSourceName, k.name);
    EXPECT_EQ(f.c.SourceDir, k.dir) << k.name;
    EXPECT_EQ(f.c.SourceStem, k.stem) << k.name;
    EXPECT_EQ(f.c.SourceBareStem, k.bare) << k.name;
    EXPECT_EQ(UsableTargetDirectory(f.c), k.usable) << k.name;
    ASSERT_EQ(f.c.SourceFileList.size(), 2u);
    EXPECT_EQ(f.c.SourceFileList[1].FileName, "other/second.txt");
    EXPECT_EQ(f.c.SourceFileList[1].LineCount, 0);
  }
}

TEST(SplitWords, BlanksAndQuotes) {
  struct Case {
    std::string text;
    std::vector<std::string> words;
  } cases[] = {
      {"a b  c", {"a", "b", "c"}},
      {"  lead trail  ", {"lead", "trail"}},
      {"\"two words\" one", {"two words", "one"}},
      {"x\"y z\"w", {"xy zw"}},
      {"\"\" a", {"a"}},
      {"", {}},
      {"\"open quote  stays", {"open quote  stays"}},
  };
  // Quotes may begin and end inside a word, x"y z"w giving the one word xy zw. An empty pair gives
  // no word, and a quote that isn't closed runs to the end of the text.
  for (const auto& k : cases) {
    Fixture f;
    // Stands for a leftover of an earlier, longer split. It must be cleared, because readers such
    // as the loop below take the first empty entry as the end of the words.
    f.c.WordArray[5] = "old";
    SplitWords(f.c, k.text);
    std::vector<std::string> got;
    for (const auto& item : f.c.WordArray) {
      if (item.empty()) break;
      got.push_back(item);
    }
    EXPECT_EQ(got, k.words) << k.text;
    EXPECT_TRUE(f.c.WordArray[5].empty() || k.words.size() > 5);
  }
}

TEST(SplitWords, AtMostTwentyNineWordsOfSeventyCharacters) {
  Fixture f;
  std::string text;
  // Of the 35 words 29 are kept, at indexes 0 to 28, and the entry after them stays empty to mark
  // the end.
  for (int i = 1; i <= 35; ++i) text += "w" + std::to_string(i) + " ";
  SplitWords(f.c, text);
  EXPECT_EQ(f.c.WordArray[28], "w29");
  EXPECT_TRUE(f.c.WordArray[29].empty());
  // The 30 characters beyond the limit are dropped and don't start a word of their own, so y
  // follows at index 1.
  SplitWords(f.c, std::string(100, 'x') + " y");
  EXPECT_EQ(f.c.WordArray[0], std::string(70, 'x'));
  EXPECT_EQ(f.c.WordArray[1], "y");
}

TEST(AddGraphicDir, OneTrailingSeparatorGoes) {
  Fixture f;
  // Only one separator is removed, so two backslashes leave one. A single slash, the root
  // directory, stays as it is, while a single backslash becomes an empty entry.
  for (const char* dir : {"C:\\PICS\\", "pics/", "a\\\\", "plain", "/", "\\"}) AddGraphicDir(f.c, dir);
  EXPECT_EQ(f.c.GraphicDirList,
            (std::vector<std::string>{"C:\\PICS", "pics", "a\\", "plain", "/", ""}));
}

TEST(SetDefaultProgramPaths, FillsOnlyEmptyViewers) {
  Core c;
  // A path that is already set must survive. The emptied IPF compiler shows the other side:
  // compilers get no default, only viewers do.
  c.ProgramPaths->Paths[kIpfViewer] = "myview";
  c.ProgramPaths->Paths[kIpfCompiler] = "";
  SetDefaultProgramPaths(c);
  const auto& paths = c.ProgramPaths->Paths;
  EXPECT_EQ(c.CommandProcessor, "/bin/sh");
  EXPECT_EQ(paths[kIpfViewer], "myview");
  EXPECT_EQ(paths[kWinHelp3Viewer], "WINHELP.EXE");
  EXPECT_EQ(paths[kWinHelp4Viewer], "WINHLP32.EXE");
  EXPECT_EQ(paths[kHtmlHelpViewer], "xchm");
  for (int i : {kWinHelp3Compiler, kWinHelp4Compiler, kHtmlHelpCompiler, kIpfCompiler})
    EXPECT_TRUE(paths[i].empty());
  // The paths in force are those `ProgramPaths` points at.
  ProgramPathRecord environment;
  // ProgramPaths is a pointer, so the defaults must go into the record it points at now and not
  // into the one the Core started with.
  c.ProgramPaths = &environment;
  SetDefaultProgramPaths(c);
  EXPECT_EQ(environment.Paths[kIpfViewer], "VIEW.EXE");
}

TEST(ResetRunOptions, ResetsRunOptionsAndKeepsTheRest) {
  Fixture f;
  // One argument for nearly every option the reset has to clear, and some it has to keep, such as
  // the debug level, the message log and the footnote characters.
  f.Parse({"html", "/noframes", "/q", "/fat", "/noid", "/newipfc", "/pre", "/_", "/bigfont", "/internal",
           "/istext", "/isprog", "/count", "/debugmain5", "/fu{}", "/messages:m.log", "#a", "x.ini",
           "p.qlp", "h.ipf", "d.rtf", "src.txt"});
  // State that isn't set by the arguments above. The three ini values differ from the 1, 1 and 6
  // expected after the reset, so leaving them untouched would fail.
  f.c.ProjectLoaded = 1;
  f.c.HtmlPrefix = "src";
  f.c.IniSettings.WordStarFormat = 0;
  f.c.IniSettings.SoftReturns = 0;
  f.c.IniSettings.ContentLevel = 2;
  AddGraphicDir(f.c, "pics");
  f.c.ProjectSettings.ServerName = "ftp.example.org";
  ResetRunOptions(f.c);
  const auto& p = f.c.ProjectSettings;
  EXPECT_EQ(Targets(f.c), (TargetState{0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(f.c.TargetGiven, 0);
  EXPECT_EQ(f.c.Quiet, 0);
  // The flags are 0 or 1, so a sum of 0 means that each of them is off.
  EXPECT_EQ(p.FatNames + p.NoId + p.NewIpfc + p.PrefixFileNames + p.AltGraphics, 0);
  EXPECT_EQ(p.NoFrames, 0);  // another project opened later has frames unless it says otherwise
  EXPECT_DOUBLE_EQ(p.FontFactor, 1.0);
  EXPECT_EQ(f.c.InternalMode + f.c.PlainRtfImport + f.c.IsProgramText + f.c.ShowLineCount, 0);
  EXPECT_EQ(f.c.TraceChars + f.c.DebugMain, 0);
  EXPECT_EQ(f.c.DefineCount + f.c.ProjectDefineCount, 0);
  // The words themselves must go along with the count, or old ones would be left behind in the
  // list.
  for (const auto& word : f.c.DefineList) EXPECT_TRUE(word.empty());
  EXPECT_TRUE(p.IniFileName.empty());
  EXPECT_TRUE(f.c.ProjectFileName.empty());
  EXPECT_TRUE(f.c.MainSourceName.empty());
  EXPECT_TRUE(f.c.SourceFileList.empty());
  EXPECT_EQ(f.c.ReverseIpf + f.c.ReverseRtf + f.c.ProjectLoaded, 0);
  EXPECT_TRUE(f.c.HtmlPrefix.empty());
  EXPECT_EQ(f.c.IniSettings.WordStarFormat, 1);
  EXPECT_EQ(f.c.IniSettings.SoftReturns, 1);
  EXPECT_EQ(f.c.IniSettings.ContentLevel, 6);
  // Left as they were.
  EXPECT_EQ(f.c.DebugLevel, 5);
  EXPECT_EQ(f.c.MessageLogName, "m.log");
  EXPECT_EQ(f.c.FootnoteBeginChar, '{');
  EXPECT_EQ(f.c.GraphicDirList, std::vector<std::string>{"pics"});
  EXPECT_EQ(p.ServerName, "ftp.example.org");
}

TEST(ProcessCommandLine, NothingNamedGivesBannerAndNotice) {
  Fixture f;
  const auto code = RunAsJob(f.c, [&] { ProcessCommandLine(f.c, {}); });
  EXPECT_EQ(code, kJobNormalEnd);
  EXPECT_EQ(f.rep.messages, std::vector<std::string>{"Quillmark 4.20 (OS/2 - eCS)"});
  EXPECT_EQ(f.rep.nothingToDo, 1);
  EXPECT_TRUE(f.rep.errors.empty());
  // The job ends once, with the normal code: having nothing to do is no failure.
  EXPECT_EQ(f.rep.jobEnds, std::vector<std::int32_t>{kJobNormalEnd});
}

TEST(ProcessCommandLine, BannerOnlyWhenNothingToDo) {
  struct Case {
    std::vector<std::string> arguments;
    bool banner;
  } cases[] = {
      {{"html", "/q", "#os2", "x.ini"}, true},
      {{"p.qlp"}, false},
      {{"src.txt"}, false},
      {{"a.ipf"}, false},
      {{"a.rtf"}, false},
  };
  for (const auto& k : cases) {
    Fixture f;
    // Targets, switches, condition words and an ini file don't make a run by themselves. A
    // project, source, IPF or RTF file does, and then the banner and the notice are left out.
    RunAsJob(f.c, [&] { ProcessCommandLine(f.c, k.arguments); });
    EXPECT_EQ(f.rep.MessagesContain("Quillmark 4.20 (OS/2 - eCS)"), k.banner) << k.arguments[0];
    EXPECT_EQ(f.rep.nothingToDo, k.banner ? 1 : 0) << k.arguments[0];
  }
}

TEST(ProcessCommandLine, PrefixIsTheStemsFileName) {
  Fixture f;
  RunAsJob(f.c, [&] { ProcessCommandLine(f.c, {"/pre", "docs.v1/Guide.txt"}); });
  EXPECT_EQ(f.c.HtmlPrefix, "Guide");
  Fixture g;
  // The switch stands behind the file name here and before it above: the prefix comes out either
  // way. The 60 characters are cut to 40, and without /pre the prefix stays empty.
  RunAsJob(g.c, [&] { ProcessCommandLine(g.c, {"docs/" + std::string(60, 'n') + ".txt", "/pre"}); });
  EXPECT_EQ(g.c.HtmlPrefix, std::string(40, 'n'));
  Fixture h;
  RunAsJob(h.c, [&] { ProcessCommandLine(h.c, {"docs/Guide.txt"}); });
  EXPECT_TRUE(h.c.HtmlPrefix.empty());
}

TEST(ParseParameter, BadInputIsCutOrIgnored) {
  Fixture f;
  const std::string longName = std::string(300, 'L') + ".txt";
  const std::string longIni = std::string(200, 'i') + ".ini";
  const std::string umlauts = "\x8E" "nderung.txt";  // code page 850 capital A umlaut
  const std::string highBytes = std::string("\xff\xfe\x80", 3);
  // The empty argument, the pair of quotes and the single quote leave nothing behind, so three of
  // the eight arguments become source files.
  EXPECT_EQ(f.Parse({"", "\"\"", "\"", longName, longIni, umlauts, highBytes,
                     "#" + std::string(300, '\xE9')}),
            kJobNormalEnd);
  ASSERT_EQ(f.c.SourceFileList.size(), 3u);
  EXPECT_EQ(f.c.SourceFileList[0].FileName, std::string(255, 'L'));
  // The cut at 255 characters has removed the .txt, so the name counts as one without an
  // extension. The stem is shortened to 251 characters so that .DIR still fits into 255.
  EXPECT_EQ(f.c.SourceStem, std::string(251, 'L') + ".DIR");
  EXPECT_EQ(f.c.SourceFileList[1].FileName, umlauts);  // case as typed
  EXPECT_EQ(f.c.SourceFileList[2].FileName, highBytes);
  // At 204 characters the argument is short enough to be recognised by its .ini; the stored name
  // is cut to 140 afterwards and so no longer shows the extension.
  EXPECT_EQ(f.c.ProjectSettings.IniFileName, std::string(140, 'i'));
  EXPECT_EQ(f.c.DefineList[1], std::string(30, '\xA3'));  // lower-cased through code page 850
  EXPECT_TRUE(f.rep.errors.empty());
}

TEST(ParseParameter, LongArgumentIsCutBeforeItIsRead) {
  // The counterpart to the long ini name above: here the cut comes before the extension is looked
  // for, so 255 letters remain and are taken as a source file.
  Fixture f;
  // ".ini" beyond the 255th character is not part of the argument.
  f.Parse({std::string(260, 'a') + ".ini"});
  EXPECT_TRUE(f.c.ProjectSettings.IniFileName.empty());
  ASSERT_EQ(f.c.SourceFileList.size(), 1u);
  EXPECT_EQ(f.c.MainSourceName.size(), 255u);
}

}  // namespace
