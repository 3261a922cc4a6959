/*
 * Checks the start-up of a Core: that InitCoreUnit overwrites values left in it and reports
 * nothing, what its character tables hold, and where ProgramDir cuts a program name. The tests
 * share no state, since they build their own Core.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "tests/support/recording_reporter.h"

namespace {

TEST(InitCoreUnit, SetsLanguageTablesAndProgramPaths) {
  Core c;
  RecordingReporter rep(c);
  ProgramPathRecord stale;
  // The values set from here to the call differ from those expected after it, so a field that
  // InitCoreUnit left alone would fail its check.
  c.ProgramPaths = &stale;
  c.IniSettings.Language = 1;
  c.IniSettings.PascalSyntax = 1;
  c.UserCancel = 1;
  c.AnalyseOnly = 1;
  c.SilentIniErrors = 1;
  c.SourceLoaded = 1;
  c.ProjectPathGiven.fill(1);
  InitCoreUnit(c);
  EXPECT_EQ(c.ProgramPaths, &c.OwnProgramPaths);
  EXPECT_EQ(c.IniSettings.Language, 0);
  EXPECT_EQ(c.IniSettings.PascalSyntax, 0);
  EXPECT_EQ(c.LowerCaseTable['Q'], 'q');
  EXPECT_EQ(c.LowerCaseTable[0x8E], 0x84);  // code page 850
  EXPECT_EQ(c.CommandProcessor, "/bin/sh");
  EXPECT_EQ(c.ProgramPaths->Paths[kIpfViewer], "VIEW.EXE");
  EXPECT_EQ(c.UserCancel, 0);
  EXPECT_EQ(c.AnalyseOnly, 0);
  EXPECT_EQ(c.SilentIniErrors, 0);
  EXPECT_EQ(c.SourceLoaded, 0);
  for (Byte given : c.ProjectPathGiven) EXPECT_EQ(given, 0);
  EXPECT_TRUE(rep.messages.empty());
  EXPECT_TRUE(rep.errors.empty());
}

TEST(InitCoreUnit, VowelTableHoldsSixSmallVowels) {
  Core c;
  InitCoreUnit(c);
  const std::string vowels = "aeiouy";
  for (unsigned code = 0; code < 256; ++code)
    EXPECT_EQ(c.VowelTable[code], vowels.find(static_cast<char>(code)) != std::string::npos ? 1 : 0)
        << "code " << code;
}

TEST(ProgramDir, UpToTheLastSeparator) {
  // Both separators count and the last one wins. The separator itself is dropped, except in
  // "/quillo", where it is the whole directory; a name without one gives an empty result.
  const std::pair<std::string, std::string> cases[] = {
      {"/usr/local/bin/quillo", "/usr/local/bin"},
      {"C:\\QUILLO\\QUILLO.EXE", "C:\\QUILLO"},
      {"./quillo", "."},
      {"build/x.y\\quillo", "build/x.y"},
      {"quillo", ""},
      {"", ""},
      {"/quillo", "/"},
  };
  for (const auto& [file, dir] : cases) {
    Core c;
    c.ProgramFileName = file;
    EXPECT_EQ(ProgramDir(c), dir) << file;
  }
}

}  // namespace
