// A whole compile for tests: a fresh core in a temporary directory of its
// own, with the settings file "doc.ini" and the source "doc.txt" there.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/reporter.h"
#include "core/settings_reader.h"
#include "core/startup.h"
#include "generator/generate.h"
#include "parser/link_pass.h"
#include "tests/support/files.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

// The text of a settings file with the value of `key` replaced by `value`
// (the key's line must be there).
inline std::string WithSetting(std::string settings, std::string_view key, std::string_view value) {
  const std::string start = "\n" + std::string(key) + " = ";
  const std::size_t at = settings.find(start);
  EXPECT_NE(at, std::string::npos) << key;
  if (at == std::string::npos) return settings;
  const std::size_t from = at + start.size();
  settings.replace(from, settings.find('\r', from) - from, value);
  return settings;
}

template <class Reporter = RecordingReporter>
struct BasicCompileRun {
  TempDir dir;
  Core c;
  Reporter rep{c};

  BasicCompileRun() {
    InitCoreUnit(c);
    InitParserUnit(c);
    ResetRunOptions(c);
  }

  // Writes `settings` as "doc.ini" and reads it as the project's settings
  // file; a read that stops fails the test.
  void ReadSettings(std::string_view settings) {
    dir.WriteFile("doc.ini", settings);
    c.ProjectSettings.IniFileName = dir / "doc.ini";
    EXPECT_EQ(RunAsJob(c, [&] { ReadIniFile(c, 1); }), kJobNormalEnd) << rep.AllErrors();
  }

  // Writes `source` as "doc.txt" and adds it to the run's source files under
  // `listed` (its full name when empty).
  void AddSource(std::string_view source, const std::string& listed = {}) {
    dir.WriteFile("doc.txt", source);
    AddSourceFile(c, listed.empty() ? dir / "doc.txt" : listed);
  }

  // The run's one target, as the command line names it.
  void SetTarget(std::string_view target) {
    ProjectSettingsRecord& p = c.ProjectSettings;
    p.Html = p.HtmlHelp = p.Ipf = p.WinHelp3 = p.WinHelp4 = p.RtfText = p.RtfTextCc = 0;
    EXPECT_TRUE(SetTargetFormat(c, target)) << target;
  }

  std::int32_t Run() { return RunAsJob(c, [&] { Generate(c); }); }

  // The bytes of a file of the directory.
  std::string File(std::string_view name) const { return ReadFile(dir / name); }
};

using CompileRun = BasicCompileRun<>;
