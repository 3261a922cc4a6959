// Program entries: how an entry splits into the program and its options,
// how the program settings dialog judges a field, and the take-over of the
// dialog's fields after a project load.
#include "external/program_entries.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

TEST(ProgramEntries, AnEntrySplitsIntoTheProgramAndItsOptions) {
  TempDir dir;
  dir.WriteFile("my tools/hcw", "");
  const std::string withBlanks = dir / "my tools/hcw";
  const struct {
    std::string entry;
    std::string program;
    std::vector<std::string> options;
  } cases[] = {
      {"IPFC.EXE /INF", "IPFC.EXE", {"/INF"}},
      {"  ipfc /Inf  ", "ipfc", {"/Inf"}},
      {"C:\\Program Files\\HTML Help Workshop\\hhc.exe", "C:\\Program Files\\HTML Help Workshop\\hhc.exe", {}},
      {"C:\\Tools\\Hcw.Exe /c /e", "C:\\Tools\\Hcw.Exe", {"/c", "/e"}},
      {"chmcmd --verbosity 1", "chmcmd", {"--verbosity", "1"}},
      {"\"/opt/my tools/hc\" -x \"two words\"", "/opt/my tools/hc", {"-x", "two words"}},
      {withBlanks + " /c /e", withBlanks, {"/c", "/e"}},  // an existing path needs no quotes
      {dir / "no such/hcw /c", dir.Path() + "/no", {"such/hcw", "/c"}},
      {"xdg-open", "xdg-open", {}},
      {"", "", {}},
  };
  for (const auto& k : cases) {
    const ProgramCommand command = SplitProgramEntry(k.entry);
    EXPECT_EQ(command.Program, k.program) << k.entry;
    EXPECT_EQ(command.Options, k.options) << k.entry;
  }
}

TEST(ProgramEntries, AFieldShowsWhetherItsProgramExists) {
  TempDir dir;
  dir.WriteFile("IBMC/IPFC.EXE", "");
  dir.WriteFile("Help Workshop/hhc", "");
  const struct {
    std::string text;
    ProgramFieldState state;
  } cases[] = {
      {"", ProgramFieldState::Unchecked},
      {"HC.EXE", ProgramFieldState::Unchecked},  // found through $PATH, not looked at
      {"chmcmd --verbosity 1", ProgramFieldState::Unchecked},
      {dir / "IBMC/IPFC.EXE /INF", ProgramFieldState::Found},  // the path up to ".EXE"
      {dir / "ibmc/ipfc.exe", ProgramFieldState::Found},        // in any letter case
      {dir / "Help Workshop/hhc -v", ProgramFieldState::Found},
      {dir / "IBMC/IPFC2.EXE /INF", ProgramFieldState::Missing},
      {"D:\\NOSUCH\\CMD.EXE", ProgramFieldState::Missing},
  };
  for (const auto& k : cases) EXPECT_EQ(CheckProgramField(k.text), k.state) << k.text;
}

TEST(ProgramEntries, NonEmptyFieldsWinOverTheProjectsProgramsAfterALoad) {
  TestCore t;
  Core& c = t.c;
  auto& paths = c.ProgramPaths->Paths;
  paths[kWinHelp3Compiler] = "project-hc";
  paths[kHtmlHelpViewer] = "project-viewer";
  c.CommandProcessor = "/bin/sh";
  c.ProgramSettings.HtmlBrowser = "firefox";
  ProgramPathEdits edits;  // EDIT1..EDIT4, EDIT12, EDIT5..EDIT8
  edits[0] = "";
  edits[2] = std::string(130, 'h');
  edits[4] = "/bin/bash";
  edits[7] = "xchm";
  ApplyProgramPathEdits(c, edits);
  EXPECT_EQ(paths[kWinHelp3Compiler], "project-hc");  // an empty field changes nothing
  EXPECT_EQ(paths[kHtmlHelpCompiler], std::string(120, 'h'));
  EXPECT_EQ(c.CommandProcessor, "/bin/bash");
  EXPECT_EQ(paths[kHtmlHelpViewer], "xchm");
  EXPECT_EQ(c.ProgramSettings.HtmlBrowser, "firefox");  // the browser is not taken over
  // A dialog that was never shown has empty fields: nothing changes.
  const ProgramPathRecord before = *c.ProgramPaths;
  ApplyProgramPathEdits(c, ProgramPathEdits{});
  EXPECT_EQ(*c.ProgramPaths, before);
}

TEST(ProgramEntries, ArgumentsAreShownQuotedWhereTheyHoldBlanks) {
  EXPECT_EQ(ShowArguments({"chmcmd", "/doc/My Manual/m.hhp", "it's", ""}),
            "chmcmd \"/doc/My Manual/m.hhp\" \"it's\" \"\"");
}

}  // namespace
