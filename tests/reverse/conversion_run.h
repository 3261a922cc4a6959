// A reverse conversion for tests: a fresh core in a temporary directory with
// the settings of reverse.ini (the example project's), the input written as a
// file there and the converted source read back.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/settings_reader.h"
#include "reverse/ipf_to_source.h"
#include "reverse/rtf_to_source.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

struct ConversionRun : TestCore {
  TempDir dir;

  // `settingsChange` is appended to the settings file: its keys win.
  explicit ConversionRun(std::string_view settingsChange = {}) {
    dir.WriteFile("reverse.ini", ReadFixture("reverse.ini") + "\r\n" + std::string(settingsChange));
    c.ProjectSettings.IniFileName = dir / "reverse.ini";
    EXPECT_EQ(RunAsJob(c, [&] { ReadIniFile(c, 1); }), kJobNormalEnd) << rep.AllErrors();
    c.ImportTargetName = dir / "out.txt";
  }

  std::int32_t Rtf(std::string_view rtf, bool plain, const std::string& name = "in.rtf") {
    c.RtfFileName = dir.WriteFile(name, rtf);
    c.PlainRtfImport = plain ? 1 : 0;
    return RunAsJob(c, [&] { ConvertRtfFile(c); });
  }
  std::int32_t Ipf(std::string_view ipf) {
    c.IpfFileName = dir.WriteFile("in.ipf", ipf);
    return RunAsJob(c, [&] { IpfToSource(c); });
  }

  std::string Output() const { return ReadFile(dir / "out.txt"); }
};
