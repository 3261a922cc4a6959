// The run driver: a whole compile from the source to the target's file, the
// target's opening and ending bytes, the stops of a run and what every exit
// leaves behind (no run state, no condition word of the target).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/settings_reader.h"
#include "generator/generate.h"
#include "generator/run_state.h"
#include "parser/link_pass.h"
#include "tests/support/compile_run.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Notes, at every heading of a run, the condition words in force and whether
// the run state is there.
class SnoopingReporter : public RecordingReporter {
 public:
  using RecordingReporter::RecordingReporter;
  void ProgressStep() override {
    RecordingReporter::ProgressStep();
    const Core& c = State();
    std::vector<std::string> words;
    for (int i = 1; i <= c.DefineCount; ++i) words.push_back(c.DefineList[static_cast<std::size_t>(i)]);
    wordsSeen.push_back(words);
    if (c.Run != nullptr) ++stepsInRun;
  }
  std::vector<std::vector<std::string>> wordsSeen;
  int stepsInRun = 0;
};

std::vector<std::string> DirectoryListing(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(dir))
    names.push_back(fs::relative(entry.path(), dir).string());
  std::sort(names.begin(), names.end());
  return names;
}

constexpr std::string_view kSmallSource =
    ".TI A small manual\r\n"
    ".1\r\n"
    "Introduction\r\n"
    "\r\n"
    "Hello world. This is #running text.\r\n"
    "\r\n"
    ".2\r\n"
    "Details\r\n"
    "\r\n"
    "More running text.\r\n";

// One compile in a directory of its own: the test settings file and a source
// "doc.txt".
struct Compile : BasicCompileRun<SnoopingReporter> {
  explicit Compile(std::string_view target, std::string_view source = kSmallSource) {
    ReadSettings(ReadFixture("generate_settings.ini"));
    rep.messages.clear();
    AddSource(source);
    SetTarget(target);
  }

  std::int32_t Run() {
    const Byte defines = c.DefineCount;
    const std::int32_t code = BasicCompileRun::Run();
    // Every exit leaves no run state and no condition word of the target.
    EXPECT_EQ(c.Run, nullptr);
    EXPECT_EQ(c.DefineCount, defines);
    for (int i = defines + 1; i <= kDefinePlaces; ++i)
      EXPECT_EQ(c.DefineList[static_cast<std::size_t>(i)], "") << "place " << i;
    return code;
  }
};

TEST(GenerateTest, IpfRunWritesTheIpfFrame) {
  Compile run("ipf");
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_TRUE(run.rep.MessagesContain("Reading source file...")) << run.rep.AllMessages();
  EXPECT_TRUE(run.rep.MessagesContain("Indexing headings"));
  EXPECT_TRUE(run.rep.MessagesContain("Indexing links"));
  EXPECT_TRUE(run.rep.MessagesContain("Writing IPF file"));
  EXPECT_TRUE(run.rep.MessagesContain(run.c.MainSourceName + " --> " + (run.dir / "doc.IPF")));
  EXPECT_EQ(run.rep.messages.back(), "Successful creation of IPF file.");
  EXPECT_EQ(run.c.JobSucceeded, 1);
  EXPECT_EQ(run.rep.successShown, 1);
  EXPECT_EQ(run.rep.progressDone, 1);
  // Each of the three passes steps the progress at both headings.
  EXPECT_EQ(run.rep.stepsInRun, 6);
  EXPECT_EQ(run.c.IpfFileName, run.dir / "doc.IPF");

  const std::string ipf = run.File("doc.IPF");
  EXPECT_TRUE(ipf.starts_with(":userdoc.\r\n:docprof toc=123456.\r\n")) << ipf;
  EXPECT_TRUE(ipf.ends_with("\r\n.br\r\n:euserdoc.\r\n")) << ipf;
  EXPECT_NE(ipf.find(":h1 res=1.Introduction"), std::string::npos) << ipf;
  EXPECT_NE(ipf.find(":h2 res=2.Details"), std::string::npos) << ipf;
  // The source buffer goes with the run when no window shows its contents.
  EXPECT_EQ(run.c.SourceLoaded, 0);

  // A second run that stops does not keep the first one's success.
  fs::remove(run.dir / "doc.IPF");
  fs::create_directory(run.dir / "doc.IPF");
  EXPECT_EQ(run.Run(), kJobCannotCreateOutput);
  EXPECT_EQ(run.c.JobSucceeded, 0);
}

TEST(GenerateTest, RtfRunsWriteTheRtfFrame) {
  struct Case {
    std::string_view target;
    std::string_view opening;
    std::string_view message;
    bool projectFile;
  };
  const Case cases[] = {
      {"winhelp4",
       "{\\rtf1 \\ri50{\\ansi {\\info{\\generator Quillmark 4.20}}\r\n{\\colortbl;\\red0\\green0\\blue0\\;",
       "Successful creation of RTF and HPJ file.", true},
      {"winhelp3", "{\\rtf1 \\ri50{\\ansi {\\info{\\generator Quillmark 4.20}}\r\n{\\colortbl;",
       "Successful creation of RTF and HPJ file.", true},
      {"rtftext",
       "{\\rtf1 \\ri50{\\ansi {\\info{\\comment created by Quillmark 4.20 http://quillmark.example/}}\r\n"
       "{\\colortbl;",
       "Successful creation of RTF file.", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.target);
    Compile run(test.target);
    ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
    EXPECT_TRUE(run.rep.MessagesContain("Writing RTF file"));
    EXPECT_EQ(run.rep.messages.back(), test.message);
    const std::string rtf = run.File("doc.RTF");
    EXPECT_TRUE(rtf.starts_with(test.opening)) << rtf.substr(0, 200);
    EXPECT_TRUE(rtf.ends_with("}}}")) << rtf.substr(rtf.size() > 200 ? rtf.size() - 200 : 0);
    EXPECT_NE(rtf.find("{\\fonttbl{\\f0\\fnil;}"), std::string::npos);
    EXPECT_NE(rtf.find("Introduction"), std::string::npos);
    EXPECT_NE(rtf.find("Details"), std::string::npos);
    const std::string hpj = run.File("doc.HPJ");
    if (test.projectFile) {
      EXPECT_TRUE(hpj.starts_with("; HPJ file created by Quillmark 4.20\r\n")) << hpj;
      EXPECT_EQ(run.c.HpjFileName, run.dir / "doc.HPJ");
    } else {
      EXPECT_EQ(hpj, "");
    }
  }
}

TEST(GenerateTest, HtmlRunNamesOnlyFilesThatExist) {
  Compile run("html");
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_TRUE(run.rep.MessagesContain("Writing HTML files")) << run.rep.AllMessages();
  EXPECT_EQ(run.rep.refreshes, 1);
  const std::string& last = run.rep.messages.back();
  const std::string prefix = "Info file ";
  ASSERT_TRUE(last.starts_with(prefix)) << last;
  ASSERT_TRUE(last.ends_with(" created."));
  const std::string report = last.substr(prefix.size(), last.size() - prefix.size() - 9);
  EXPECT_TRUE(fs::is_regular_file(report)) << report;
  EXPECT_TRUE(ReadFile(report).starts_with("<HTML>"));
  EXPECT_TRUE(fs::is_directory(run.dir / "doc"));
  EXPECT_TRUE(run.rep.MessagesContain("HTML files")) << run.rep.AllMessages();
}

// A page written earlier in the run and included in a later one is read whole,
// although the pages go to disk in the background.
TEST(GenerateTest, APageOfTheRunIncludedLaterIsReadWhole) {
  Compile run("html");
  run.dir.WriteFile("doc.txt",
                    ".TI A small manual\r\n"
                    ".1\r\n"
                    "Introduction\r\n"
                    "\r\n"
                    "Hello world.\r\n"
                    "\r\n"
                    ".1\r\n"
                    "Details\r\n"
                    "\r\n"
                    ".HF " + (run.dir / "doc/N000.html") + "\r\n"
                    "More text.\r\n");
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_FALSE(run.rep.ErrorsContain("not found")) << run.rep.AllErrors();
  const std::string first = ReadFile(run.dir / "doc/N000.html");
  const std::string second = ReadFile(run.dir / "doc/N001.html");
  ASSERT_NE(first.find("Hello world."), std::string::npos) << first;
  EXPECT_NE(second.find(first), std::string::npos) << second;
}

// The condition words of each target, in force while the run lasts.
TEST(GenerateTest, TargetConditionWordsHoldForTheRunOnly) {
  struct Case {
    std::string_view target;
    std::vector<std::string> words;
  };
  const Case cases[] = {
      {"html", {"draft", "html"}},
      {"htmlhelp", {"draft", "html", "htmlhelp"}},
      {"ipf", {"draft", "ipf"}},
      {"winhelp3", {"draft", "winhelp", "winhelp3"}},
      {"winhelp4", {"draft", "winhelp", "winhelp4"}},
      {"rtftext", {"draft", "winhelp", "winhelp4"}},
  };
  Compile run("ipf");
  ASSERT_EQ(RunAsJob(run.c, [&] { ParseParameter(run.c, "#draft"); }), kJobNormalEnd);
  // One program run, one target after the other: no run sees the words of
  // the one before.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.target);
    run.SetTarget(test.target);
    run.rep.wordsSeen.clear();
    ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
    ASSERT_FALSE(run.rep.wordsSeen.empty());
    for (const auto& seen : run.rep.wordsSeen) EXPECT_EQ(seen, test.words);
    EXPECT_EQ(run.c.DefineCount, 1);
  }
}

TEST(GenerateTest, ConditionalTextFollowsTheTargetWords) {
  const std::string source = std::string(kSmallSource) +
                             ".IF ipf\r\nIPFONLY\r\n.END\r\n"
                             ".IF winhelp\r\nWINONLY\r\n.END\r\n";
  Compile run("ipf", source);
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  const std::string ipf = run.File("doc.IPF");
  EXPECT_NE(ipf.find("IPFONLY"), std::string::npos);
  EXPECT_EQ(ipf.find("WINONLY"), std::string::npos);
}

TEST(GenerateTest, TargetWordsFindNoPlaceAfterNineteenWords) {
  Compile run("htmlhelp");
  ASSERT_EQ(RunAsJob(run.c,
                     [&] {
                       for (char letter = 'a'; letter < 'a' + 19; ++letter)
                         ParseParameter(run.c, std::string("#") + letter);
                     }),
            kJobNormalEnd);
  ASSERT_EQ(run.c.DefineCount, 19);
  EXPECT_EQ(run.Run(), kJobMissingInput);
  EXPECT_TRUE(run.rep.ErrorsContain("Too much define parameters"));
  EXPECT_EQ(run.c.DefineList[19], "s");
  EXPECT_EQ(run.c.JobSucceeded, 0);
}

// The stops of a run: each ends the job with its code, writes no result and
// leaves no condition word of the target behind.
TEST(GenerateTest, StopsEndTheRunWithTheirCode) {
  struct Case {
    std::string_view name;
    std::string_view target;
    std::string_view source;
    std::function<void(Compile&)> prepare;
    std::int32_t code;
    std::string_view error;
  };
  const Case cases[] = {
      {"no source file", "ipf", kSmallSource, [](Compile& r) { r.c.SourceFileList.clear(); },
       kJobMissingInput, "Enter a source file first!"},
      {"missing source", "ipf", kSmallSource, [](Compile& r) { fs::remove(r.dir / "doc.txt"); },
       kJobMissingInput, ""},
      {"no heading", "ipf", "Only running text.\r\n", nullptr, kJobSourceError,
       "You have to write at least one heading (.1) !"},
      {"user break", "winhelp4", kSmallSource, [](Compile& r) { r.c.UserCancel = 1; }, kJobUserBreak, ""},
      {"IPF file cannot be created", "ipf", kSmallSource,
       [](Compile& r) { fs::create_directory(r.dir / "doc.IPF"); }, kJobCannotCreateOutput,
       "Error while creating target file "},
      {"RTF file cannot be created", "rtftext", kSmallSource,
       [](Compile& r) { fs::create_directory(r.dir / "doc.RTF"); }, kJobCannotCreateOutput,
       "Error while creating target file "},
      {"HTML directory cannot be created", "html", kSmallSource,
       [](Compile& r) { r.dir.WriteFile("doc", "a file where the directory should be"); },
       kJobCannotCreateOutput, ". Program stopped."},
      {"project file cannot be created", "winhelp4", kSmallSource,
       [](Compile& r) { fs::create_directory(r.dir / "doc.HPJ"); }, kJobCannotCreateOutput,
       "Error while creating target file "},
      {"output would overwrite the source", "rtftext", kSmallSource,
       [](Compile& r) {
         r.dir.WriteFile("doc.RTF", kSmallSource);
         r.c.SourceFileList.clear();
         AddSourceFile(r.c, r.dir / "doc.RTF");
       },
       kJobCannotCreateOutput, "would overwrite an input file of the run"},
      {"IPF file cannot replace a FIFO", "ipf", kSmallSource,
       [](Compile& r) { ::mkfifo((r.dir / "doc.IPF").c_str(), 0600); }, kJobCannotCreateOutput,
       "doc.IPF (Not a regular file). Program stopped."},
      // The pages after the first one of an HTML run are written in the
      // background; their failures stop the run as they would at once.
      {"HTML page cannot be created", "html", kSmallSource,
       [](Compile& r) { fs::create_directories(r.dir / "doc/N001.html"); }, kJobCannotCreateOutput,
       "/doc/N001.html (Is a directory). Program stopped."},
      {"HTML page cannot replace a FIFO", "html", kSmallSource,
       [](Compile& r) {
         fs::create_directory(r.dir / "doc");
         ::mkfifo((r.dir / "doc/N001.html").c_str(), 0600);
       },
       kJobCannotCreateOutput, "/doc/N001.html (Not a regular file). Program stopped."},
      {"HTML page would overwrite a source", "html", kSmallSource,
       [](Compile& r) {
         r.dir.WriteFile("doc/N001.html", "The second source file.\r\n");
         AddSourceFile(r.c, r.dir / "doc/N001.html");
       },
       kJobCannotCreateOutput, "Target file N001.html would overwrite an input file of the run."},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Compile run(test.target, test.source);
    if (test.prepare) test.prepare(run);
    EXPECT_EQ(run.Run(), test.code) << run.rep.AllErrors();
    ASSERT_EQ(run.rep.jobEnds.size(), 2u);  // the settings job and the run
    EXPECT_EQ(run.rep.jobEnds.back(), test.code);
    if (!test.error.empty()) {
      EXPECT_TRUE(run.rep.ErrorsContain(test.error)) << run.rep.AllErrors();
    }
    EXPECT_FALSE(run.rep.MessagesContain("uccessful creation")) << run.rep.AllMessages();
    EXPECT_EQ(run.c.JobSucceeded, 0);
    EXPECT_FALSE(run.c.OutFile.IsOpen());
    // No source is touched.
    for (const SourceFileNode& node : run.c.SourceFileList)
      if (fs::is_regular_file(node.FileName) && node.FileName.find("doc.") == std::string::npos)
        EXPECT_EQ(ReadFile(node.FileName), "The second source file.\r\n") << node.FileName;
  }
}

TEST(GenerateTest, NoSourceFileGivesTheHintWithTheWindows) {
  Compile run("ipf");
  run.c.SourceFileList.clear();
  run.c.GuiPresent = 1;
  EXPECT_EQ(run.Run(), kJobMissingInput);
  EXPECT_EQ(run.rep.errors,
            (std::vector<std::string>{"Enter a source file first!", "(see View - Settings - Main)"}));
  EXPECT_EQ(DirectoryListing(run.dir.Path()), (std::vector<std::string>{"doc.ini", "doc.txt"}));
}

TEST(GenerateTest, AnalyseOnlyIndexesAndWritesNothing) {
  Compile run("ipf");
  run.c.AnalyseOnly = 1;
  run.c.GuiPresent = 1;
  EXPECT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_EQ(run.rep.refreshes, 1);
  EXPECT_TRUE(run.rep.MessagesContain("Indexing headings"));
  EXPECT_TRUE(run.rep.MessagesContain("Indexing links"));
  EXPECT_FALSE(run.rep.MessagesContain(" --> "));
  EXPECT_FALSE(run.rep.MessagesContain("Writing"));
  EXPECT_EQ(run.rep.stepsInRun, 4);  // two headings, two passes
  for (const auto& seen : run.rep.wordsSeen) EXPECT_TRUE(seen.empty());
  EXPECT_EQ(run.c.StartHour + run.c.StartMinute + run.c.StartSecond + run.c.StartHundredth, 0);
  EXPECT_EQ(DirectoryListing(run.dir.Path()), (std::vector<std::string>{"doc.ini", "doc.txt"}));
  EXPECT_EQ(run.c.JobSucceeded, 0);
  // The windows read the heading tree and the source after the run.
  EXPECT_NE(run.c.HeadingTree, nullptr);
  EXPECT_EQ(run.c.SourceLoaded, 1);
}

TEST(GenerateTest, RawHtmlSectionsReachOnlyHtmlPages) {
  const std::string source =
      ".HTML\r\n<b>raw</b> text\r\nsecond <i>line</i>\r\n.QUILLMARK end\r\n" + std::string(kSmallSource);
  {
    Compile run("ipf", source);
    ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
    const std::string ipf = run.File("doc.IPF");
    EXPECT_EQ(ipf.find("raw"), std::string::npos) << ipf;
    EXPECT_EQ(ipf.find("QUILLMARK"), std::string::npos) << ipf;
  }
  {
    Compile run("html", source);
    ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
    std::string pages;
    for (const auto& entry : fs::directory_iterator(run.dir / "doc")) pages += ReadFile(entry.path());
    EXPECT_NE(pages.find("<b>raw</b> text\r\nsecond <i>line</i>\r\n"), std::string::npos) << pages;
    EXPECT_EQ(pages.find("QUILLMARK"), std::string::npos) << pages;
  }
}

// What one target's run writes at a place of one of its files.
struct TargetFragment {
  std::string_view target;
  std::string file;
  std::string fragment;
};

// Compiles `source` for each case's target: the run ends without an error
// and the case's file holds its fragment.
void ExpectEachTargetWrites(std::string_view source, const std::vector<TargetFragment>& cases) {
  for (const TargetFragment& test : cases) {
    SCOPED_TRACE(test.target);
    Compile run(test.target, source);
    ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
    EXPECT_TRUE(run.rep.errorList.empty()) << run.rep.AllErrors();
    const std::string out = run.File(test.file);
    EXPECT_NE(out.find(test.fragment), std::string::npos) << out;
  }
}

// A source that ends inside lists: the last page or topic closes each of
// them, the innermost first, with its own end tag.
TEST(GenerateTest, ListsOpenAtTheSourceEndAreClosed) {
  ExpectEachTargetWrites(
      ".TI Lists\r\n"
      ".1\r\n"
      "Introduction\r\n"
      "\r\n"
      ".OL\r\n"
      "- one\r\n"
      ".UL\r\n"
      "  * two\r\n",
      {
          {"html", "doc/N000.html", "two\r\n</ul>\r\n</ol>\r\n<hr>"},
          {"htmlhelp", "doc/N000.html", "two\r\n</ul>\r\n</ol>\r\n<hr>"},
          {"ipf", "doc.IPF", "two\r\n:eul.\r\n:eol.\r\n.br\r\n:euserdoc.\r\n"},
      });
  // An indented paragraph at the end of an HTML page closes its margin list.
  ExpectEachTargetWrites(".TI Lists\r\n.1\r\nIntroduction\r\n\r\nText.\r\n\r\n      indented\r\n",
                         {{"html", "doc/N000.html", "<dl><dd>indented\r\n</dl>\r\n<hr>"}});
}

// ".TI" followed by an empty line: the title is empty in every target, and
// no part of the empty line reaches a title.
TEST(GenerateTest, AnEmptyTitleLineGivesAnEmptyTitle) {
  ExpectEachTargetWrites(
      ".TI\r\n"
      "\r\n"
      ".1\r\n"
      "Introduction\r\n"
      "\r\n"
      "Text.\r\n",
      {
          {"html", "doc/N000.html", "<title> - Introduction </title>"},
          {"htmlhelp", "doc/N000.html", "<title> - Introduction </title>"},
          {"ipf", "doc.IPF", ":title.\r\n\r\n:h1"},
          {"winhelp3", "doc.HPJ", "[OPTIONS]\r\nCOMPRESS="},
          {"winhelp4", "doc.CNT", ".HLP\r\n1 Introduction"},
          {"rtftext", "doc.RTF", "\\cf0 \\par\r\n\r\n\\f0\\fs20\\cf0 \\fi-216"},  // the contents page
      });
}

// "words<footnote> here": every target keeps the words apart after the
// footnote, the RTF family by the source's own blank.
TEST(GenerateTest, TheWordAfterAFootnoteStaysApart) {
  ExpectEachTargetWrites(
      ".TI Notes\r\n"
      ".FU\xae\xaf\r\n"
      ".1\r\n"
      "Introduction\r\n"
      "\r\n"
      "Some words\xae" "a note\xaf here.\r\n",
      {
          {"html", "doc/N000t.html", "words<a href=\"N000n.html#ft1\" target=\"grFoot0\">**</a> here."},
          {"ipf", "doc.IPF", "a note\r\n:efn.\r\nhere&per."},
          {"winhelp3", "doc.RTF", "words{\\cf1\\ul **}{\\v fn1} here."},
          {"winhelp4", "doc.RTF", "words{\\cf1\\ul **}{\\v fn1} here."},
          {"rtftext", "doc.RTF", "words{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain a note}} here."},
      });
}

TEST(GenerateTest, HeadingTextRunsOnOverOneLineEnd) {
  Compile run("winhelp4",
              ".1\r\nFirst part\r\nsecond part\r\n\r\nText.\r\n");
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  const std::string rtf = run.File("doc.RTF");
  EXPECT_NE(rtf.find("${\\footnote First part second part}"), std::string::npos) << rtf;
  EXPECT_TRUE(run.rep.errorList.empty()) << run.rep.AllErrors();
}

TEST(GenerateTest, HeadingTextErrors) {
  const std::string longText(300, 'x');
  const std::string longer(260, 'y');
  // Two long headings within five lines: the second error is not repeated;
  // an empty heading is reported.
  const std::string source = ".1\r\n" + longText + "\r\n\r\nText.\r\n.2\r\n" + longer +
                             "\r\n\r\nText.\r\n\r\n\r\n\r\n\r\n\r\n.2\r\n\r\nText.\r\n";
  Compile run("ipf", source);
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_EQ(run.rep.ErrorTexts(), (std::vector<std::string>{
                                      "last heading has too much chars or is not seperated from running text",
                                      "heading missing after heading dot command"}));
  EXPECT_EQ(run.c.NoErrorSoFar, 0);
}

TEST(GenerateTest, HtmlPrefixAndExtensionsOfTheRunInitialisation) {
  struct Case {
    std::string_view projectPre;
    std::string_view iniPre;
    std::string_view prefix;
    bool wrongUsage;
  };
  const Case cases[] = {
      {"*", "doc*", "doc", false},
      {"*", "doc", "doc", true},
      {"*", "*", "", false},
      {"*", "", "", false},
      {"pro*", "doc*", "pro", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.projectPre) + " / " + std::string(test.iniPre));
    Compile run("html");
    run.c.ProjectPreFileName = test.projectPre;
    run.c.IniPreFileName = test.iniPre;
    InitRun(run.c);
    EXPECT_EQ(run.c.HtmlPrefix, test.prefix);
    EXPECT_EQ(run.rep.ErrorsContain("wrong usage of \"pre filename\""), test.wrongUsage);
  }

  Compile run("html");
  run.c.IniSettings.OtherLettersUpper = 0;
  run.c.IniSettings.ExtensionLength = 5;
  InitRun(run.c);
  EXPECT_EQ(run.c.HtmlExtension, ".html");
  EXPECT_EQ(run.c.HeadExtension, ".head");
  run.c.ProjectSettings.FatNames = 1;
  InitRun(run.c);
  EXPECT_EQ(run.c.HtmlExtension, ".htm");
  EXPECT_EQ(run.c.HeadExtension, ".hea");
  run.c.IniSettings.OtherLettersUpper = 1;
  InitRun(run.c);
  EXPECT_EQ(run.c.HtmlExtension, ".HTM");
  EXPECT_EQ(run.c.HeadExtension, ".HEA");

  // The compiled HTML Help file: the source's name without its directory.
  run.c.ProjectSettings.FatNames = 0;
  run.c.IniSettings.FirstLetterUpper = 1;
  run.c.IniSettings.OtherLettersUpper = 0;
  run.c.MainSourceName = "sub\\MANUAL.TXT";
  ChmFileName(run.c);
  EXPECT_EQ(run.c.ChmName, "Manual.chm");
}

TEST(GenerateTest, SetTargetFlagsFollowsTheProjectTarget) {
  struct Case {
    std::string_view target;
    TargetFlagsRecord flags;
  };
  const Case cases[] = {
      {"html", {1, 0, 0, 0, 0, 0, 0}},     {"htmlhelp", {1, 1, 0, 0, 0, 0, 0}},
      {"ipf", {0, 0, 1, 0, 0, 0, 0}},      {"winhelp3", {0, 0, 0, 1, 1, 0, 0}},
      {"winhelp4", {0, 0, 0, 1, 0, 1, 0}}, {"rtftext", {0, 0, 0, 1, 0, 0, 1}},
      {"rtftextcc", {0, 0, 0, 1, 0, 0, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.target);
    Compile run(test.target);
    run.c.TargetFlags = TargetFlagsRecord{1, 1, 1, 1, 1, 1, 1};
    run.c.IniSettings.ColorCorrection = 1;
    SetTargetFlags(run.c);
    const TargetFlagsRecord& t = run.c.TargetFlags;
    const TargetFlagsRecord& e = test.flags;
    EXPECT_EQ((std::vector<int>{t.TargetHtml, t.TargetHtmlHelp, t.TargetIpf, t.TargetRtf, t.TargetWinHelp3,
                                t.TargetWinHelp4, t.TargetRtfText}),
              (std::vector<int>{e.TargetHtml, e.TargetHtmlHelp, e.TargetIpf, e.TargetRtf, e.TargetWinHelp3,
                                e.TargetWinHelp4, e.TargetRtfText}));
    // The settings stay the user's.
    EXPECT_EQ(run.c.IniSettings.ColorCorrection, 1);
  }

  Compile run("winhelp4");
  // Without a target of the project the flags of the settings file stay.
  run.c.TargetGiven = 0;
  run.c.TargetFlags = TargetFlagsRecord{0, 0, 1, 0, 0, 0, 0};
  SetTargetFlags(run.c);
  EXPECT_EQ(run.c.TargetFlags.TargetIpf, 1);
  EXPECT_EQ(run.c.TargetFlags.TargetRtf, 0);
}

// The colour correction of rtftextcc and the contents of "/internal" hold in
// the run that needs them; every exit, a stop too, leaves the settings as the
// user chose them.
TEST(GenerateTest, TheSettingsATargetDecidesHoldForTheRunOnly) {
  struct Case {
    std::string_view target;
    bool internalMode;
    std::string_view rtfPart;   // in the RTF file
    bool internalContentsPage;  // "CONTENTS=INDEX" in the help project
    bool contentsFile;          // the CNT file is written
  };
  const Case cases[] = {
      {"rtftextcc", false, "{\\colortbl;\\red0\\green128\\blue0;", false, false},
      {"rtftext", false, "{\\colortbl;\\red0\\green0\\blue0\\;", false, false},
      {"winhelp4", false, "{\\colortbl;\\red0\\green0\\blue0\\;", false, true},
      {"winhelp4", true, "\\line\r\n", true, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.target) + (test.internalMode ? " /internal" : ""));
    Compile run(test.target);
    run.c.InternalMode = test.internalMode;
    // The user's own choice, the opposite of what either target decides.
    run.c.IniSettings.ColorCorrection = test.target == "rtftext" ? 1 : 0;
    run.c.IniSettings.InternalContents = 0;
    run.c.IniSettings.CntFile = 1;
    const IniSettingsRecord chosen = run.c.IniSettings;
    ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
    EXPECT_TRUE(Contains(run.File("doc.RTF"), test.rtfPart)) << run.File("doc.RTF").substr(0, 300);
    EXPECT_EQ(Contains(run.File("doc.HPJ"), "\r\nCONTENTS=INDEX\r\n"), test.internalContentsPage);
    EXPECT_EQ(fs::exists(run.dir / "doc.CNT"), test.contentsFile);
    EXPECT_TRUE(run.c.IniSettings == chosen);

    // A run that stops gives them back as well.
    fs::remove(run.dir / "doc.RTF");
    fs::create_directory(run.dir / "doc.RTF");
    EXPECT_EQ(run.Run(), kJobCannotCreateOutput);
    EXPECT_TRUE(run.c.IniSettings == chosen);
  }
}

}  // namespace
