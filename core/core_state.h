// The compiler's state: every record and global of the compiler core, the
// parser, the writers and the generator, in one object that a test can create
// fresh.  Each topic declares its globals in a struct of its own header; `Core`
// gathers them.  Procedures take the state as their first argument.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/code_pages.h"
#include "core/command_line.h"
#include "core/file_names.h"
#include "core/fonts.h"
#include "core/output.h"
#include "core/project_reader.h"
#include "core/reporter.h"
#include "core/settings_record.h"
#include "core/short_string.h"
#include "core/source_buffer.h"
#include "core/char_writers.h"
#include "core/startup.h"
#include "external/program_data.h"
#include "generator/frame_split.h"
#include "generator/generate.h"
#include "generator/graphics_files.h"
#include "generator/heading_tree.h"
#include "parser/index_output.h"
#include "parser/keyword_table.h"
#include "parser/link_emitter.h"
#include "parser/link_pass.h"
#include "parser/panel_ids.h"
#include "parser/scanner.h"
#include "writers/report_page.h"

struct GeneratorRunState;  // generator/run_state.h

// Flags the compiler shares with the authoring environment.
struct EnvironmentFlags {
  Byte GuiPresent = 0;              // the windowed environment is part of the program
  std::atomic<Byte> UserCancel{0};  // set by the window side to stop the running job
  Byte CompileRunning = 0;          // job 4 runs
  std::atomic<Byte> JobSucceeded{0};  // the last run ended well; cleared by the stop button
  Byte AnalyseOnly = 0;             // the run only indexes
  Byte GraphicsMissing = 0;         // a graphics file of the run was found nowhere
  std::string HhpFileName;          // 120
  std::string HpjFileName;          // 120
  std::string CurrentDirectory;     // 255, the directory the jobs last changed to
  Byte PipeCreated = 0;             // the compiler-output pipe of the runner exists
  Byte PipeWanted = 1;              // the runner feeds compiler output back through a pipe
  // The target's help compiler runs and its output is being copied to the
  // messages: the window side then splits the text it is given into lines.
  std::atomic<Byte> SecondCompilerStarted{0};
  // The target's help compiler was started by the last compiler run, and
  // that run's result code.
  std::atomic<Byte> ExternalStarted{0};
  std::atomic<std::int32_t> ExternalResult{0};
  // The editor asked to browse the result after a compile: the next analyse
  // job generates the whole target.
  std::atomic<Byte> BrowseWithCompile{0};
  // The working state of the compile run in progress (generator/run_state.h);
  // null outside a run.
  GeneratorRunState* Run = nullptr;
};

struct Core : ReporterGlobals,
              SettingsGlobals,
              CommandLineGlobals,
              SourceBufferGlobals,
              StartupGlobals,
              EnvironmentFlags,
              OutputGlobals,
              FontGlobals,
              CodePageGlobals,
              SpecialCharGlobals,
              ScannerGlobals,
              ProjectReaderGlobals,
              FileNameGlobals,
              HeadingTreeGlobals,
              FrameSplitGlobals,
              GeneratorGlobals,
              GraphicsFileGlobals,
              KeywordGlobals,
              IndexOutputGlobals,
              LinkEmitterGlobals,
              LinkPassGlobals,
              PanelIdGlobals,
              ProgramDataGlobals,
              ReportPageGlobals {
  Core() = default;
  Core(const Core&) = delete;
  Core& operator=(const Core&) = delete;
};
