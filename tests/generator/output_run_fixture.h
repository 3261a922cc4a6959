// A compile run's state for tests of the output pass's writers: a fresh core,
// a run state, an in-memory output file and footnote page, one target.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "core/settings_record.h"
#include "tests/support/targets.h"
#include "tests/support/test_core.h"

struct OutputRun : TestRun {
  OutputRun() {
    BuildWordCharTable(c);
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
    UseTarget(c, t);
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
  std::vector<std::string> Errors() const { return rep.ErrorTexts(); }
  void ClearOutput() {
    c.OutFile.CreateInMemory();
    g.NotesFile->CreateInMemory();
    rep.errorList.clear();
  }
};

struct OutputRunFixture : ::testing::Test, OutputRun {};
