// The headless driver's "/reverse INPUT OUTPUT [ARG...]": job 9 on an RTF or
// IPF file with the settings the arguments name.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/driver_run.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// The switch and the extension are accepted in upper case too. Help.cnt is not among the
// arguments: it lies beside the RTF file under the same base name.
TEST(DriverReverse, ConvertsByTheInputsExtensionWithTheNamedSettings) {
  TempDir dir;
  dir.WriteFile("reverse.ini", ReadFixture("reverse.ini"));
  dir.WriteFile("Help.RTF", ReadFixture("help.rtf"));
  dir.WriteFile("Help.cnt", ReadFixture("help.cnt"));
  dir.WriteFile("doc.ipf", ReadFixture("ipf.ipf"));

  const DriverRun rtf = RunDriver(dir.Path(), "/reverse Help.RTF help.txt reverse.ini");
  EXPECT_EQ(rtf.status, 0) << rtf.output;
  EXPECT_EQ(ReadFile(dir / "help.txt"), ReadFixture("help_expected.txt"));

  const DriverRun ipf = RunDriver(dir.Path(), "/REVERSE doc.ipf ipf.txt reverse.ini");
  EXPECT_EQ(ipf.status, 0) << ipf.output;
  EXPECT_EQ(ReadFile(dir / "ipf.txt"), ReadFixture("ipf_expected.txt"));

  // The settings file beside the output, by its name.
  dir.WriteFile("plain.ini", ReadFixture("reverse.ini"));
  dir.WriteFile("plain.rtf", "{\\rtf1 {\\b x}\\par}");
  // No settings file is named here, so plain.ini is found from plain.txt. "/istext" selects the
  // plain document conversion, whose title is the base name of the file.
  const DriverRun plain = RunDriver(dir.Path(), "/reverse plain.rtf plain.txt /istext");
  EXPECT_EQ(plain.status, 0) << plain.output;
  EXPECT_EQ(ReadFile(dir / "plain.txt"), ".TI\r\nplain\r\n^x^\r\n");
}

// Code 11 stands for missing arguments or input files, 12 for an output that cannot be created.
// `line` needs to be only a part of the driver's output.
TEST(DriverReverse, StopsWithTheJobsCodes) {
  TempDir dir;
  dir.WriteFile("in.rtf", "{\\rtf1 x}");
  struct Case {
    const char* arguments;
    int status;
    const char* line;
  } cases[] = {
      {"/reverse in.rtf", 11, "qdriver /reverse INPUT.rtf|INPUT.ipf OUTPUT"},
      {"/reverse in.rtf out.txt", 11, "ini file not found."},
      {"/reverse missing.rtf out.txt in.ini", 11, "RTF file not found."},
      {"/reverse in.rtf in.rtf in.ini", 12, "would overwrite the input file"},
  };
  // The second case still finds no settings although in.ini exists: the name is formed from the
  // output out.txt, not from the input.
  dir.WriteFile("in.ini", ReadFixture("reverse.ini"));
  for (const Case& test : cases) {
    const DriverRun run = RunDriver(dir.Path(), test.arguments);
    EXPECT_EQ(run.status, test.status) << test.arguments << "\n" << run.output;
    EXPECT_NE(run.output.find(test.line), std::string::npos) << test.arguments << "\n" << run.output;
  }
  // The refused conversion onto its own input must leave that file as it was.
  EXPECT_EQ(ReadFile(dir / "in.rtf"), "{\\rtf1 x}");
}

}  // namespace
