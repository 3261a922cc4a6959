// Source texts for tests: lines joined with CR LF, and a source put into the
// buffer the way the passes find it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "core/reporter.h"
#include "core/source_buffer.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "parser/scanner.h"
#include "tests/support/recording_reporter.h"

// Every line followed by CR LF.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

// The lines of a CR LF text, without their line ends.
inline std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// A manual that makes every kind of a project's outputs: pages, a picture
// ("logo"), panel identifiers, a help table (IPF) and the contents files.
inline constexpr std::string_view kProjectFilesManual =
    ".TI A small manual\r\n"
    ".1\r\n"
    "Introduction\r\n"
    "\r\n"
    ".ID INTRO\r\n"
    ".RC 100\r\n"
    "\r\n"
    "Hello world. This is #running text.\r\n"
    "\r\n"
    ".BM logo\r\n"
    "\r\n"
    ".2\r\n"
    "Details\r\n"
    "\r\n"
    ".ID DETAILS\r\n"
    ".RC 100,101\r\n"
    "\r\n"
    "More running text.\r\n"
    "\r\n"
    ".2\r\n"
    "Further details\r\n"
    "\r\n"
    "The end.\r\n";

// The lines (joined with CR LF) as the loaded source, read from its start.
inline void LoadSourceLines(Core& c, const std::vector<std::string>& lines) {
  c.SourceBuffer.Bytes = CrLfLines(lines);
  c.SourceBuffer.ReadPos = 0;
  c.SourceLoaded = 1;
}

// Loads the lines and runs the heading pass over them, then prepares the
// output pass the way the run driver does: no level cursors, numbering from
// the start, the reader at the first byte, no heading written yet.
inline void LoadForOutputPass(Core& c, const std::vector<std::string>& lines) {
  LoadSourceLines(c, lines);
  ASSERT_EQ(RunAsJob(c, [&] { IndexHeadings(c); }), kJobNormalEnd);
  c.LevelCursor.fill(nullptr);
  ResetNumberingState(c);
  ResetReader(c);
  GeneratorRunState& g = *c.Run;
  g.PageStarts.clear();
  g.CurrentHeading = nullptr;
  g.HeadingLevelChar = '0';
}
