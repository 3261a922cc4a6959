// The target's own help compiler (the "second compiler"): after a compile,
// the Windows help project, the HTML Help project or the IPF file that the
// generator wrote goes through the compiler that the program settings name
// for the target (on this system `chmcmd` for HTML Help), and everything the
// compiler prints reaches the messages.
//
// The compiler is a child process started with an argument vector: the
// entry's program, the options written behind it, and the absolute name of
// the project file, in the project file's directory.  Its standard output
// and standard error are read as they come, in pieces of at most 2,000
// bytes; each line end (CR LF, LF or CR) reaches the messages as one CR, at
// which the window starts a new line.  The stop button ends the compiler and
// every program it started within a second.  Called by jobs 4 and 7 in the
// processing thread; the run returns only after the compiler has ended.
#pragma once

#include <optional>
#include <string>

#include "external/external_programs.h"

struct Core;

// The compiler a run needs: the first of Windows help 3, Windows help 4,
// HTML Help and IPF whose target switch is set and whose compiler entry is
// not empty, with the file it compiles.
struct SecondCompilerChoice {
  int Entry;           // the compiler's ProgramPathIndex
  std::string Source;  // HpjFileName, HhpFileName or IpfFileName
};
std::optional<SecondCompilerChoice> ChooseSecondCompiler(const Core& c);

// The absolute name of the compiled help file of the target: the main
// source's name with the extension "INF" for IPF when the IPF compiler entry
// holds the option "/inf" (any letter case), "CHM" for HTML Help, "HLP"
// otherwise; as it lies on disk when it exists under another letter case.
std::string CompiledOutputName(const Core& c);

// Sets the program, the arguments and the working directory of the run in
// `programs` for the compiler entry and the file it compiles.
void BuildCompilerCommand(ExternalPrograms& programs, const std::string& source, const std::string& compiler);

// Runs the target's help compiler and copies its output to the messages.
// Without a compiler for the target nothing happens and nothing is said.
// Sets `ExternalStarted` when the compiler started and `ExternalResult` to
// its exit status; a compiler that fails (an exit status other than 0, or a
// signal) is reported with its status and what it wrote on standard error,
// and clears `JobSucceeded` and `ExternalStarted`, so that no viewer starts.
// A compiler that cannot be started, or that a project named and the user
// did not allow, is reported; the first ends the job (code 1).  A stop ends
// the compiler and the job (code 98) with "User Break".
void RunSecondCompiler(Core& c, ExternalPrograms& programs, const ExternalCalls& calls);
