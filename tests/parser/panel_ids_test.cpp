/*
 * Checks the panel ID files in both directions, and the help table written beside them. The
 * reading tests load a file of constants into the core's list and look names up there. The writing
 * tests use a run in its own directory: .ID commands write their line as they come, .RC commands
 * are collected in a list, and FinishHelpIdFiles then completes the output. The current heading
 * and its number have to be set before each command, since the written lines take their values
 * from them.
 */
#include "parser/panel_ids.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/core_state.h"
#include "core/settings_record.h"
#include "core/startup.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "tests/support/files.h"
#include "tests/support/targets.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

using Constants = std::vector<std::pair<std::string, std::uint16_t>>;

// Flattens the list to name and value pairs in file order, so one comparison covers names,
// numbers, order and the absence of further entries.
Constants Listed(const Core& c) {
  Constants out;
  for (const PanelIdEntry& e : c.PanelIdList) out.emplace_back(e.Name, e.Value);
  return out;
}

TEST(PanelIds, ReadsBothSyntaxes) {
  TempDir dir;
  // C and Pascal lines may be mixed in one file, with tabs or blanks between the parts and with CR
  // LF or a bare LF at the end. "#define BROKEN" has no value and gives no entry, while "Q = abc"
  // is kept with 0; the job goes on and the error names the file.
  const std::string name = dir.WriteFile(
      "doc.pan",
      "/*****Help Panel ID's created by Quillmark*****/\r\n"
      "\r\n"
      "#define HELP_MAIN\t    7\r\n"
      "#define\tZ\t5\n"
      "  X = 12;\r\n"
      "const\r\n"
      "  Y = 13;  \r\n"
      "#define BROKEN\r\n"
      "Q = abc\r\n");
  TestCore f;
  // An entry from an earlier load. Loading replaces the list, so "old" must not be found
  // afterwards.
  f.c.PanelIdList.push_back({99, "old"});
  ASSERT_EQ(RunAsJob(f.c, [&] { LoadPanelIdFile(f.c, name); }), kJobNormalEnd);
  EXPECT_EQ(Listed(f.c), (Constants{{"HELP_MAIN", 7}, {"Z", 5}, {"X", 12}, {"Y", 13}, {"Q", 0}}));
  EXPECT_TRUE(f.rep.ErrorsContain("error reading " + name));
  ASSERT_NE(FindPanelId(f.c, "HELP_MAIN"), nullptr);
  EXPECT_EQ(FindPanelId(f.c, "HELP_MAIN")->Value, 7);
  EXPECT_EQ(FindPanelId(f.c, "help_main"), nullptr);
  EXPECT_EQ(FindPanelId(f.c, "old"), nullptr);
}

TEST(PanelIds, MissingFileStops) {
  TestCore f;
  // A missing file ends the job as missing input; it is not treated like an empty list.
  EXPECT_EQ(RunAsJob(f.c, [&] { LoadPanelIdFile(f.c, "/nonexistent/x.pan"); }), kJobMissingInput);
  EXPECT_TRUE(f.rep.ErrorsContain("file /nonexistent/x.pan not found"));
}

// --- the files a run writes ---------------------------------------------------

// The output pass of a run in a directory of its own, source DOC.TXT.
struct HelpIdRun : TestRun {
  // A directory for each run, so that names like DOC.PAN from one case cannot be mistaken for
  // those of another.
  TempDir dir;
  // Two headings: the seventh and the eighth of the document.
  HeadingNode seventh;
  HeadingNode eighth;

  explicit HelpIdRun(OutTarget t, bool pascal = false) {
    const std::string source = ".1\r\nStart of the manual\r\n\r\n.2\r\nDetails */ here\r\n\r\ntext\r\n";
    c.MainSourceName = dir.WriteFile("DOC.TXT", source);
    c.SourceFileList.push_back(SourceFileNode{7, c.MainSourceName});
    c.SourceBuffer.Bytes = source;
    c.SourceLoaded = 1;
    // ".1" with its CR LF takes offsets 0 to 3, so the heading's text begins at 4.
    seventh.TextPos = 4;
    seventh.Number = 7;
    eighth.TextPos = source.find("Details");
    eighth.Number = 8;
    c.IniSettings.PascalSyntax = pascal ? 1 : 0;
    c.IniSettings.PanelIdFileName = "*.PAN";
    c.IniSettings.HelptableFileName = "*.RC";
    c.IniSettings.HelpSubtableStartId = 1000;
    // Without local mode no .ID line is written at all, so the runs need it switched on.
    c.LocalMode = 1;
    c.HtmlExtension = ".html";
    c.ChmName = "DOC.CHM";
    UseTarget(c, t);
  }

  // ".ID" commands under headings: {heading number, argument}.
  std::int32_t WriteIds(const std::vector<std::pair<int, std::string>>& ids) {
    // HeadingCounter is set before each command because it supplies the number when the argument
    // gives none. FinishHelpIdFiles belongs to the same job, so a stop there shows in the returned
    // code as well, and the tests read the files after it.
    return RunAsJob(c, [&] {
      for (const auto& [heading, argument] : ids) {
        c.HeadingCounter = static_cast<std::uint16_t>(heading);
        WritePanelIdEntry(c, argument);
      }
      FinishHelpIdFiles(c);
    });
  }
  std::string File(std::string_view name) const { return ReadFile(dir / name); }
};

// What each written file starts with, byte for byte. The Pascal form ends in "const", which makes
// the lines below it one constant section.
constexpr std::string_view kCHeader = "/*****Help Panel ID's created by Quillmark*****/\r\n\r\n";
constexpr std::string_view kPascalHeader = "{     Help Panel ID's created by Quillmark     }\r\n\r\nconst\r\n";

TEST(PanelIdFile, ConstantsPerTargetAndSyntax) {
  struct Case {
    OutTarget target;
    bool pascal;
    std::vector<std::pair<int, std::string>> ids;
    std::string lines;
  };
  // IPF uses the heading's number and ignores a number in the command, so "HELP_MORE 99" under
  // heading 8 gives 8. The Windows help targets take the given number, 500 here, and fall back to
  // the heading's. HTML Help writes a string with the page's address instead, quoted as the syntax
  // demands.
  const std::vector<Case> cases = {
      {OutTarget::Ipf, false, {{7, "HELP_MAIN"}, {8, "HELP_MORE 99"}},
       "#define HELP_MAIN\t    7\r\n#define HELP_MORE\t    8\r\n"},
      {OutTarget::Ipf, true, {{7, "HELP_MAIN"}}, "  HELP_MAIN = 7;\r\n"},
      {OutTarget::WinHelp4, false, {{7, "HELP_MAIN 500"}, {8, "HELP_MORE"}},
       "#define HELP_MAIN\t    500\r\n#define HELP_MORE\t    8\r\n"},
      {OutTarget::RtfText, true, {{3, "A 12"}}, "  A = 12;\r\n"},
      // The address of the page as it was written: its own name in the
      // letter case of the settings ("filename appearance" lower case here),
      // or its number when it has none.
      {OutTarget::HtmlHelp, false, {{2, "INTRO"}}, "#define INTRO\t    \"DOC.CHM::/intro.html\"\r\n"},
      {OutTarget::HtmlHelp, true, {{2, "INTRO"}}, "  INTRO = 'DOC.CHM::/intro.html';\r\n"},
      {OutTarget::HtmlHelp, false, {{3, "LATER"}}, "#define LATER\t    \"DOC.CHM::/n003.html\"\r\n"},
  };
  for (const Case& k : cases) {
    HelpIdRun run(k.target, k.pascal);
    // The page named by the ".ID" of heading 2 in the heading pass; heading 3
    // stands on a page of its own without a name.
    run.c.PageNameList.push_back(PageNameNode{2, "INTRO"});
    // The list was changed directly, so this has to follow before page names are looked up.
    PageNamesChanged(run.c);
    // For HTML Help the address comes from the current page: page 2 has the name INTRO and becomes
    // intro.html, page 3 has none and becomes n003.html.
    run.c.CurrentPage = k.ids.front().first;
    ASSERT_EQ(run.WriteIds(k.ids), kJobNormalEnd) << run.rep.AllErrors();
    EXPECT_EQ(run.File("DOC.PAN"), std::string(k.pascal ? kPascalHeader : kCHeader) + k.lines) << k.lines;
    EXPECT_EQ(run.c.PanelIdFileWritten, 1);
    EXPECT_EQ(run.c.PanelIdFilePath, run.dir / "DOC.PAN");
    // The '/' binds tighter than '+', so the path is joined first and the message is put together
    // around it.
    EXPECT_TRUE(run.rep.MessagesContain("Writing Panel ID's in file " + run.dir / "DOC.PAN" + " ..."));
    EXPECT_TRUE(run.rep.errorList.empty()) << k.lines;
  }
}

TEST(PanelIdFile, MalformedNumberIsReportedAndTheLineStillWritten) {
  HelpIdRun run(OutTarget::WinHelp4);
  // "5a" is not a number. The line falls back to the heading's number 8, and the job still ends
  // normally.
  ASSERT_EQ(run.WriteIds({{8, "HELP_X 5a"}}), kJobNormalEnd);
  EXPECT_EQ(run.File("DOC.PAN"), std::string(kCHeader) + "#define HELP_X\t    8\r\n");
  ASSERT_EQ(run.rep.errorList.size(), 1u);
  EXPECT_EQ(run.rep.errorList[0].Text, "Wrong usage of .ID command. Correct is: .ID WORD NUMBER");
}

TEST(PanelIdFile, NothingOutsideLocalLinksAndWithoutId) {
  HelpIdRun run(OutTarget::Ipf);
  run.c.LocalMode = 0;
  ASSERT_EQ(run.WriteIds({{7, "HELP_MAIN"}}), kJobNormalEnd);
  // The file must not exist at all, not even with just its header, and no message may announce it.
  EXPECT_FALSE(platform::FileExists(run.dir / "DOC.PAN"));
  EXPECT_EQ(run.c.PanelIdFileWritten, 0);
  EXPECT_FALSE(run.rep.MessagesContain("Writing Panel ID's"));
}

TEST(PanelIdFile, FileNameRule) {
  struct Case {
    std::string setting;
    std::int32_t code;
    std::string written;  // relative to the run's directory; empty: none
    std::string error;
  };
  // A leading '*' stands for the source's name without extension, so "*.h" becomes DOC.h, and a
  // name without '*' is used as it is. A '*' in another place, or one with nothing behind it,
  // stops the job.
  const std::vector<Case> cases = {
      {"*.h", kJobNormalEnd, "DOC.h", ""},
      {"ids.h", kJobNormalEnd, "ids.h", ""},
      {"x*.h", kJobBadHelpFileName, "", "wrong Panel ID filename in Ini file"},
      {"*", kJobBadHelpFileName, "", "wrong Panel ID filename in Ini file"},
  };
  for (const Case& k : cases) {
    HelpIdRun run(OutTarget::Ipf);
    // A plain name such as "ids.h" is expected in the run's directory, so that directory is made
    // the current one first.
    ASSERT_TRUE(platform::SetCurrentDirectory(run.dir.Path()).ok());
    run.c.IniSettings.PanelIdFileName = k.setting;
    EXPECT_EQ(run.WriteIds({{7, "HELP_MAIN"}}), k.code) << k.setting;
    if (!k.written.empty()) {
      EXPECT_TRUE(platform::FileExists(run.dir / k.written)) << k.setting;
    }
    if (!k.error.empty()) {
      ASSERT_EQ(run.rep.errorList.size(), 1u) << k.setting;
      EXPECT_EQ(run.rep.errorList[0].Text, k.error);
    }
    // Leaves the run's directory before the run goes out of scope, so the next case does not start
    // in it.
    ASSERT_TRUE(platform::SetCurrentDirectory("/").ok());
  }
}

TEST(PanelIdFile, ANameOfAnInputIsRefusedAndTheInputKept) {
  HelpIdRun run(OutTarget::Ipf);
  const std::string before = run.File("DOC.TXT");
  // "*.TXT" resolves to DOC.TXT, the source itself. The refusal has to come before the file is
  // opened for writing, or the source would already be emptied; comparing its bytes shows that.
  run.c.IniSettings.PanelIdFileName = "*.TXT";
  EXPECT_EQ(run.WriteIds({{7, "HELP_MAIN"}}), kJobCannotCreateOutput);
  EXPECT_EQ(run.File("DOC.TXT"), before);
  EXPECT_TRUE(run.rep.ErrorsContain("would overwrite an input file of the run"));
}

TEST(PanelIdFile, AFileThatCannotBeCreatedStopsTheJob) {
  HelpIdRun run(OutTarget::Ipf);
  // Declared after the run and therefore destroyed before it, while the run's directory still
  // exists.
  ScopedCurrentDir inProject(run.dir.Path());
  // The folder "missing" does not exist and is not created for the setting, so opening the file
  // fails and the system's reason appears in the message.
  run.c.IniSettings.PanelIdFileName = "missing/ids.h";
  EXPECT_EQ(run.WriteIds({{7, "HELP_MAIN"}}), kJobCannotCreateOutput);
  EXPECT_TRUE(run.rep.ErrorsContain(run.dir / "missing/ids.h (No such file or directory). Program stopped."))
      << run.rep.AllErrors();
}

TEST(PanelIdFile, ANameFromTheSettingsStaysInTheProjectsFolder) {
  const TempDir outside;
  // The last part of the other directory's path, which lets "../" plus this name reach it from the
  // run's directory when both lie in the same parent folder.
  const std::string away = std::filesystem::path(outside.Path()).filename().string();
  // Ways out of the project's folder: an absolute path, climbing with "..", climbing through an
  // existing subfolder, a drive letter before an absolute path, and a '*' pattern whose rest
  // climbs, with either kind of slash.
  for (const std::string& setting :
       {outside / "ids.h", "../" + away + "/ids.h", "sub/../../" + away + "/ids.h", "C:" + outside / "ids.h",
        "*./../" + away + "/ids", "*.\\..\\" + away + "\\ids"}) {
    SCOPED_TRACE(setting);
    HelpIdRun run(OutTarget::Ipf);
    // Makes "sub/../../" a path that really resolves, so the refusal cannot be owed to a missing
    // folder.
    std::filesystem::create_directory(run.dir / "sub");
    ScopedCurrentDir inProject(run.dir.Path());
    run.c.IniSettings.PanelIdFileName = setting;
    EXPECT_EQ(run.WriteIds({{7, "HELP_MAIN"}}), kJobBadHelpFileName);
    EXPECT_TRUE(run.rep.ErrorsContain("wrong Panel ID filename in Ini file (outside the project's folder)"))
        << run.rep.AllErrors();
    EXPECT_EQ(run.c.PanelIdFileWritten, 0);
    // The error alone would not prove that nothing was written, so the other directory is checked
    // as well.
    EXPECT_TRUE(TreeSnapshot(outside.Path()).empty());
  }
  // Inside it, a folder of the project may be named.
  HelpIdRun run(OutTarget::Ipf);
  ScopedCurrentDir inProject(run.dir.Path());
  std::filesystem::create_directory(run.dir / "include");
  // A backslash separates folders here as well, and the file arrives in include/ids.h.
  run.c.IniSettings.PanelIdFileName = "include\\ids.h";
  EXPECT_EQ(run.WriteIds({{7, "HELP_MAIN"}}), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_TRUE(Contains(run.File("include/ids.h"), "#define HELP_MAIN\t    7"));
}

TEST(PanelIdFile, WhatIsWrittenIsReadBack) {
  for (bool pascal : {false, true}) {
    // IPF is used because its constants are plain numbers, which the reader can take back. HTML
    // Help writes address strings.
    HelpIdRun run(OutTarget::Ipf, pascal);
    ASSERT_EQ(run.WriteIds({{7, "HELP_MAIN"}, {8, "HELP_MORE"}}), kJobNormalEnd);
    ASSERT_EQ(RunAsJob(run.c, [&] { LoadPanelIdFile(run.c, run.dir / "DOC.PAN"); }), kJobNormalEnd);
    EXPECT_EQ(Listed(run.c), (Constants{{"HELP_MAIN", 7}, {"HELP_MORE", 8}})) << pascal;
  }
}

// The written files compile where the compilers are installed.
TEST(PanelIdFile, CompilesAsCAndPascal) {
  const auto gcc = platform::FindProgramOnPath("gcc");
  const auto fpc = platform::FindProgramOnPath("fpc");
  if (!gcc && !fpc) GTEST_SKIP() << "neither gcc nor fpc installed";
  for (bool pascal : {false, true}) {
    // Each syntax is checked if its own compiler is there, so one missing compiler does not hide
    // the result of the other.
    if ((pascal && !fpc) || (!pascal && !gcc)) continue;
    TempDir out;
    for (OutTarget t : {OutTarget::Ipf, OutTarget::HtmlHelp}) {
      HelpIdRun run(t, pascal);
      ASSERT_EQ(run.WriteIds({{7, "HELP_MAIN"}, {8, "HELP_MORE 5"}}), kJobNormalEnd);
      // Both runs write a DOC.PAN, so the copies get different names here. The IPF one holds
      // numbers and the HTML Help one strings, and the programs below use each as that type.
      out.WriteFile(t == OutTarget::Ipf ? "ipf.pan" : "chm.pan", run.File("DOC.PAN"));
    }
    std::vector<std::string> argv;
    if (pascal) {
      // Both files define HELP_MAIN, so each is included in a unit of its own and main.pas
      // qualifies the names with the unit. The include stands in the interface part, which makes
      // the constants visible outside.
      out.WriteFile("ids.pas",
                    "unit ids;\ninterface\n{$I ipf.pan}\nvar a: integer;\nimplementation\nend.\n");
      out.WriteFile("chm.pas",
                    "unit chm;\ninterface\n{$I chm.pan}\nimplementation\nend.\n");
      out.WriteFile("main.pas",
                    "program main;\nuses ids, chm;\nbegin\n  a := ids.HELP_MAIN + ids.HELP_MORE;\n"
                    "  writeln(a, chm.HELP_MAIN);\nend.\n");
      argv = {*fpc, "-v0", "-Se", "main.pas"};
    } else {
      // The macros are undefined between the two includes, because a redefinition with another
      // value draws a warning and -Werror turns that into a failure.
      out.WriteFile("main.c",
                    "#include \"ipf.pan\"\nint panels[] = {HELP_MAIN, HELP_MORE};\n"
                    "#undef HELP_MAIN\n#undef HELP_MORE\n#include \"chm.pan\"\n"
                    "const char *pages[] = {HELP_MAIN, HELP_MORE};\n");
      argv = {*gcc, "-fsyntax-only", "-Wall", "-Werror", "main.c"};
    }
    std::string output;
    const platform::ProgramStatus status =
        platform::RunAndCapture(argv, out.Path(), [&](std::string_view line) {
          // Collected so that a failed compile shows the compiler's own messages in the test
          // output.
          output += std::string(line) + "\n";
        });
    EXPECT_TRUE(status.Succeeded()) << (pascal ? "fpc: " : "gcc: ") << output;
  }
}

// --- the help table -----------------------------------------------------------

TEST(HelpTable, RecordsItemsAndSubItems) {
  HelpIdRun run(OutTarget::Ipf);
  HeadingNode fourth;
  HeadingNode fifth;
  fourth.Number = 4;
  fifth.Number = 5;
  const std::int32_t code = RunAsJob(run.c, [&] {
    // "100,101" records sub-item 101 under the fifth heading. The later "100" alone links the main
    // item to the fourth, and ",102" joins the last main identifier, which is still 100.
    run.g.CurrentHeading = &fifth;
    HandleHelpTableCommand(run.c, "100,101");
    run.g.CurrentHeading = &fourth;
    HandleHelpTableCommand(run.c, "100");
    HandleHelpTableCommand(run.c, ",102");
    HandleHelpTableCommand(run.c, "200 201");
  });
  ASSERT_EQ(code, kJobNormalEnd);
  EXPECT_TRUE(run.rep.errorList.empty());
  ASSERT_EQ(run.c.HelpTableList.size(), 2u);
  const HelpTableItem& first = run.c.HelpTableList[0];
  EXPECT_EQ(first.MainId, "100");
  EXPECT_EQ(first.Heading, &fourth);
  ASSERT_EQ(first.SubItems.size(), 2u);
  EXPECT_EQ(first.SubItems[0].SubId, "101");
  EXPECT_EQ(first.SubItems[0].Heading, &fifth);
  EXPECT_EQ(first.SubItems[1].SubId, "102");
  EXPECT_EQ(first.SubItems[1].Heading, &fourth);
  EXPECT_EQ(run.c.HelpTableList[1].MainId, "200");
  // "200 201" names more than the main identifier, and 200 gets no heading although one is
  // current. The command "100" on its own is what linked 100.
  EXPECT_EQ(run.c.HelpTableList[1].Heading, nullptr);
  EXPECT_EQ(run.c.LastMainId, "200");
}

TEST(HelpTable, CommandErrors) {
  HelpIdRun run(OutTarget::Ipf);
  ASSERT_EQ(RunAsJob(run.c, [&] {
              // An empty argument is reported and adds nothing to the list. ",7" is reported
              // because no main identifier came before it.
              HandleHelpTableCommand(run.c, "");
              HandleHelpTableCommand(run.c, ",7");
            }),
            kJobNormalEnd);
  ASSERT_EQ(run.rep.errorList.size(), 2u);
  EXPECT_EQ(run.rep.errorList[0].Text, "parameter behind RC wanted");
  EXPECT_EQ(run.rep.errorList[1].Text, "RC , -command: no Main ID defined yet");
  // The sub-item is kept under an empty main identifier.
  ASSERT_EQ(run.c.HelpTableList.size(), 1u);
  EXPECT_EQ(run.c.HelpTableList[0].MainId, "");
  ASSERT_EQ(run.c.HelpTableList[0].SubItems.size(), 1u);
  EXPECT_EQ(run.c.HelpTableList[0].SubItems[0].SubId, "7");
}

TEST(HelpTable, BytesInBothSyntaxes) {
  const std::string c =
      "/*****HelpTable created by Quillmark*****/\r\n"
      "\r\n"
      "#define SUBTABLE_main 1001\r\n"
      "#define SUBTABLE_lone 1002\r\n"
      "\r\n"
      "HELPTABLE HELP_TABLE {\r\n"
      "  HELPITEM main, SUBTABLE_main, 7  /* Start of the manual*/\r\n"
      "  HELPITEM lone, SUBTABLE_lone, 1  /* no explicit link in Quillmark source file */\r\n"
      "}\r\n"
      "\r\n"
      "HELPSUBTABLE SUBTABLE_main {\r\n"
      "  HELPSUBITEM sub, 8  /* Details * / here*/\r\n"
      "}\r\n"
      "\r\n"
      "HELPSUBTABLE SUBTABLE_lone {\r\n"
      "  HELPSUBITEM extra, 8  /* Details * / here*/\r\n"
      "}\r\n"
      "\r\n";
  // The same table with BEGIN and END, subtable numbers as constants, and the start ID 1000 itself
  // as the table's number. The comments keep their C form.
  const std::string pascal =
      "/*****HelpTable created by Quillmark*****/\r\n"
      "\r\n"
      "CONST\r\n"
      "  SUBTABLE_main = 1001\r\n"
      "  SUBTABLE_lone = 1002\r\n"
      "END\r\n"
      "\r\n"
      "HELPTABLE 1000\r\n"
      "BEGIN\r\n"
      "  HELPITEM main, SUBTABLE_main, 7  /* Start of the manual*/\r\n"
      "  HELPITEM lone, SUBTABLE_lone, 1  /* no explicit link in Quillmark source file */\r\n"
      "END\r\n"
      "\r\n"
      "HELPSUBTABLE SUBTABLE_main\r\n"
      "BEGIN\r\n"
      "  HELPSUBITEM sub, 8  /* Details * / here*/\r\n"
      "END\r\n"
      "\r\n"
      "HELPSUBTABLE SUBTABLE_lone\r\n"
      "BEGIN\r\n"
      "  HELPSUBITEM extra, 8  /* Details * / here*/\r\n"
      "END\r\n"
      "\r\n";
  for (bool usePascal : {false, true}) {
    HelpIdRun run(OutTarget::Ipf, usePascal);
    const std::int32_t code = RunAsJob(run.c, [&] {
      // The heading is switched between the commands: "main" links to heading 7, while both
      // sub-items link to heading 8 and so share its number and text.
      run.g.CurrentHeading = &run.seventh;
      HandleHelpTableCommand(run.c, "main");
      run.g.CurrentHeading = &run.eighth;
      HandleHelpTableCommand(run.c, ",sub");
      HandleHelpTableCommand(run.c, "lone,extra");
      FinishHelpIdFiles(run.c);
    });
    ASSERT_EQ(code, kJobNormalEnd) << run.rep.AllErrors();
    EXPECT_EQ(run.File("DOC.RC"), usePascal ? pascal : c);
    EXPECT_TRUE(run.rep.MessagesContain("Writing Helptable in file " + run.dir / "DOC.RC" + " ..."));
    // The missing link is put on the error list, but the table is complete and the job ends
    // normally.
    EXPECT_TRUE(run.rep.ErrorsContain(
        ".RC lone without subitem missing, it will be linked to the first Panel"));
    EXPECT_FALSE(run.c.OutFile.IsOpen());
  }
}

// The comment of a help-table line holds the heading's words: no marker byte
// of a toggle or font change, no IPF markup, an umlaut as the source has it.
TEST(HelpTable, ACommentHoldsThePlainHeadingText) {
  HelpIdRun run(OutTarget::Ipf);
  // The literal is split before "Courier" because C is a hex digit: in "\xA0C" the escape would
  // swallow it.
  const std::string source = ".1\r\nThe \xA2Save\xA2 \xA0" "Courier\xA0 \x84\r\n\r\ntext\r\n";
  run.c.SourceBuffer.Bytes = source;
  run.seventh.TextPos = 4;
  // Set before BuildMarkerSet, which works from this string. The bytes around "Save" and "Courier"
  // belong to it and must disappear, while the words between them and \x84, which is not in it,
  // stay.
  run.c.MarkerString = "\xA0\xA1\xA2\xA3\xA4\xA5\xA6\xA7\xA8\xA9\xAA\xAB";
  BuildMarkerSet(run.c);
  const std::int32_t code = RunAsJob(run.c, [&] {
    run.g.CurrentHeading = &run.seventh;
    HandleHelpTableCommand(run.c, "main");
    FinishHelpIdFiles(run.c);
  });
  ASSERT_EQ(code, kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_TRUE(Contains(run.File("DOC.RC"), "  HELPITEM main, SUBTABLE_main, 7  /* The Save Courier \x84*/\r\n"))
      << run.File("DOC.RC");
}

TEST(HelpTable, OnlyForIpfAndNotOverThePanelIdFile) {
  {
    // Without file names in the settings ".ID" and ".RC" write no file.
    HelpIdRun run(OutTarget::Ipf);
    run.c.IniSettings.PanelIdFileName.clear();
    run.c.IniSettings.HelptableFileName.clear();
    ASSERT_EQ(RunAsJob(run.c, [&] {
                WritePanelIdEntry(run.c, "HELP_MAIN");
                HandleHelpTableCommand(run.c, "main");
                FinishHelpIdFiles(run.c);
              }),
              kJobNormalEnd);
    EXPECT_EQ(run.c.PanelIdFileWritten, 0);
    const auto files = std::distance(std::filesystem::directory_iterator(run.dir.Path()),
                                     std::filesystem::directory_iterator());
    // Counts the directory's entries instead of testing for names, so an output file under an
    // unexpected name would be noticed too.
    EXPECT_EQ(files, 1);  // the source alone
  }
  {
    HelpIdRun run(OutTarget::WinHelp4);
    ASSERT_EQ(RunAsJob(run.c, [&] {
                // For Windows help the .RC command is accepted without error and leads to no file.
                HandleHelpTableCommand(run.c, "main");
                FinishHelpIdFiles(run.c);
              }),
              kJobNormalEnd);
    EXPECT_FALSE(platform::FileExists(run.dir / "DOC.RC"));
  }
  {
    HelpIdRun run(OutTarget::Ipf);
    // Both settings now resolve to DOC.PAN. The help table is refused, and the panel file written
    // earlier in the run must keep its contents.
    run.c.IniSettings.HelptableFileName = "*.PAN";
    const std::int32_t code = RunAsJob(run.c, [&] {
      WritePanelIdEntry(run.c, "HELP_MAIN");
      HandleHelpTableCommand(run.c, "main");
      FinishHelpIdFiles(run.c);
    });
    EXPECT_EQ(code, kJobCannotCreateOutput);
    // The number is 0 because this job calls WritePanelIdEntry directly and leaves HeadingCounter
    // unset.
    EXPECT_EQ(run.File("DOC.PAN"), std::string(kCHeader) + "#define HELP_MAIN\t    0\r\n");
  }
  {
    HelpIdRun run(OutTarget::Ipf);
    // The '*' is not at the start, so the rule for panel ID names applies here too, with an error
    // text of its own.
    run.c.IniSettings.HelptableFileName = "a*b";
    const std::int32_t code = RunAsJob(run.c, [&] {
      HandleHelpTableCommand(run.c, "main");
      FinishHelpIdFiles(run.c);
    });
    EXPECT_EQ(code, kJobBadHelpFileName);
    EXPECT_TRUE(run.rep.errorList.size() == 1 &&
                run.rep.errorList[0].Text == "wrong helptable filename in Ini file");
  }
}

TEST(HelpIdFiles, TheRunResetEmptiesEverything) {
  HelpIdRun run(OutTarget::Ipf);
  // Each member is filled by hand, so the reset has something to remove. This state lives in the
  // core: a LastMainId left over would let a ",sub" command of the next run join an identifier
  // from the previous one.
  run.c.PanelIdList.push_back({1, "x"});
  run.c.HelpTableList.emplace_back();
  run.c.LastMainId = "m";
  run.c.PanelIdFileWritten = 1;
  ResetHelpIdFiles(run.c);
  EXPECT_TRUE(run.c.PanelIdList.empty());
  EXPECT_TRUE(run.c.HelpTableList.empty());
  EXPECT_EQ(run.c.LastMainId, "");
  EXPECT_EQ(run.c.PanelIdFileWritten, 0);
}

}  // namespace
