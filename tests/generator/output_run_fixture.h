// A compile run's state for tests of the output pass's writers: a fresh core,
// a run state, an in-memory output file and footnote page, one target.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "core/settings_record.h"
#include "core/startup.h"
#include "generator/run_state.h"
#include "tests/support/recording_reporter.h"

enum class OutTarget { Html, HtmlHelp, Ipf, WinHelp3, WinHelp4, RtfText };

inline const char* TargetName(OutTarget t) {
  switch (t) {
    case OutTarget::Html: return "html";
    case OutTarget::HtmlHelp: return "htmlhelp";
    case OutTarget::Ipf: return "ipf";
    case OutTarget::WinHelp3: return "winhelp3";
    case OutTarget::WinHelp4: return "winhelp4";
    case OutTarget::RtfText: return "rtftext";
  }
  return "?";
}

struct OutputRun {
  Core c;
  RecordingReporter rep{c};
  GeneratorRunState g;

  OutputRun() {
    InitCoreUnit(c);
    BuildWordCharTable(c);
    c.Run = &g;
    c.OutFile.CreateInMemory();
    g.NotesFile->CreateInMemory();
    c.KeywordMarkerChar = '~';
    c.IniSettings.FirstLetterUpper = 0;
    c.IniSettings.OtherLettersUpper = 0;
    c.HtmlExtension = ".html";
    c.LineNumber = 10;
    Use(OutTarget::Html);
  }

  // The target's flags and the start value of the footnote reference text.
  void Use(OutTarget t) {
    TargetFlagsRecord& f = c.TargetFlags;
    f = TargetFlagsRecord{};
    switch (t) {
      case OutTarget::HtmlHelp: f.TargetHtmlHelp = 1; [[fallthrough]];
      case OutTarget::Html: f.TargetHtml = 1; break;
      case OutTarget::Ipf: f.TargetIpf = 1; break;
      case OutTarget::WinHelp3: f.TargetRtf = 1; f.TargetWinHelp3 = 1; break;
      case OutTarget::WinHelp4: f.TargetRtf = 1; f.TargetWinHelp4 = 1; break;
      case OutTarget::RtfText: f.TargetRtf = 1; f.TargetRtfText = 1; break;
    }
    g.FootnoteRefText = t == OutTarget::Ipf ? "*" : "**";
  }

  // The source as the reader sees it, from its first byte.
  void Source(std::string_view text) {
    c.SourceBuffer.Bytes = std::string(text);
    c.SourceBuffer.ReadPos = 0;
    c.SourceLoaded = 1;
    c.CurChar = '\r';
    c.PrevChar = 0;
  }

  std::string Out() const { return c.OutFile.Contents(); }
  std::string Notes() const { return g.NotesFile->Contents(); }

  // The texts of the recorded errors and warnings, in the message language.
  std::vector<std::string> Errors() const {
    std::vector<std::string> texts;
    for (const ErrorEntry& e : rep.errorList) texts.push_back(e.Text);
    return texts;
  }
  void ClearOutput() {
    c.OutFile.CreateInMemory();
    g.NotesFile->CreateInMemory();
    rep.errorList.clear();
  }
};

struct OutputRunFixture : ::testing::Test, OutputRun {};
