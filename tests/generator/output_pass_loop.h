// A cut-down output pass for the tests of tables and line drawings: dot
// command lines go to the interpreter at their line end, every other
// character to the table scanner while a table is open and otherwise to the
// running-text column layer, the way the run driver's main loop hands them
// on (a line end outside a dot line reaches the table scanner twice, as in
// the driver's loop).
#pragma once

#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/fonts.h"
#include "core/output.h"
#include "generator/dot_commands.h"
#include "generator/run_state.h"
#include "generator/running_text.h"
#include "generator/tables.h"
#include "parser/scanner.h"
#include "tests/support/targets.h"
#include "tests/support/test_core.h"

class OutputPassLoop : public TestRun {
 public:
  explicit OutputPassLoop(OutTarget t) {
    c.OutFile.CreateInMemory();
    BuildWordCharTable(c);
    // The standard font in RTF: font 0, 10 points, no colour.
    FontRecord& standard = FontRecordOf(c, '@');
    standard.RtfFontNumber = 0;
    standard.RtfSize = 10;
    standard.ForeColor = 255;
    UseTarget(c, t);
  }

  // Runs the text ("\n" stands for CR LF) and returns what was written.
  std::string Compile(std::string_view text) {
    c.SourceLoaded = 1;
    Start(text);
    bool dotLine = false;
    while (!AtSourceEnd(c)) {
      ReadSourceChar(c);
      if (c.CurChar == '\r') {
        if (dotLine) {
          DoDotCommand(c, DotCommandCode(c.CommandArgument));
          dotLine = false;
          c.CommandArgument.clear();
        } else if (g.TableOpen) {
          ScanTableLine(c);
        }
      }
      if (dotLine)
        c.CommandArgument += c.CurChar;
      else if (c.CurChar == '.' && c.PrevChar == '\r')
        dotLine = true;
      else if (g.TableOpen)
        ScanTableLine(c);
      else
        WriteBodyChar(c, c.CurChar);
    }
    return c.OutFile.Contents();
  }

  // `Compile` as a job: returns the job-end code.
  int CompileAsJob(std::string_view text) {
    return RunAsJob(c, [&] { Compile(text); });
  }

 protected:
  // Puts the text into the source buffer ("\n" as CR LF) and the reader at
  // its start, as after a line end.
  void Start(std::string_view text) {
    std::string source;
    for (char ch : text) source += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    c.SourceBuffer.Bytes = source;
    ResetReader(c);
    c.CurChar = '\r';
    c.PrevChar = 0;
  }
};
