#include "external/second_compiler.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <deque>
#include <string_view>
#include <thread>

#include "core/core_state.h"
#include "external/program_entries.h"
#include "platform/code_page_unicode.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {

// The largest piece of output read and handed over at once.
constexpr std::size_t kReadBufferSize = 2000;
// How often a run whose compiler says nothing looks at the stop button.
constexpr int kPollMs = 100;
// How long a stopped compiler may take to end before it is killed.
constexpr int kStopGraceMs = 500;
// The lines of standard error that a failed compiler's report repeats.
constexpr std::size_t kErrorLinesShown = 20;
constexpr std::size_t kErrorLineLength = 255;

enum Stream : std::size_t { kStandardOutput = 0, kStandardError = 1 };

bool ValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

// Programs of this system write UTF-8; the messages are code page 850.
// Other bytes stay as they are.
std::string MessageText(std::string_view output) {
  return ValidUtf8(output) ? platform::Utf8ToCp850(output) : std::string(output);
}

// The length of `text` without a UTF-8 sequence that its end cuts off.
std::size_t WholeCharacters(std::string_view text) {
  std::size_t start = text.size();
  int continuation = 0;
  while (start > 0 && continuation < 3 && (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
    --start;
    ++continuation;
  }
  if (start == 0) return text.size();
  const unsigned char lead = static_cast<unsigned char>(text[start - 1]);
  const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  return length > continuation + 1 ? start - 1 : text.size();
}

// Hands the compiler's output to the messages.  Each line end (CR LF, LF or
// CR) becomes one CR; the whole lines of a read go over as one text, and a
// line that reaches 2,000 bytes without an end goes over as far as it came.
// A line that one stream left open is ended before the other stream writes.
class OutputFeed {
 public:
  explicit OutputFeed(tReporter& reporter) : reporter_(reporter) {}

  void Take(Stream stream, std::string_view bytes) {
    Pending& p = pending_[stream];
    std::string out;
    for (char ch : bytes) {
      if (p.skipLf) {
        p.skipLf = false;
        if (ch == '\n') continue;
      }
      if (ch == '\r' || ch == '\n') {
        EndLine(stream, out);
        p.skipLf = ch == '\r';
        continue;
      }
      p.text += ch;
      if (p.text.size() >= kReadBufferSize) Piece(stream, out);
    }
    if (!out.empty()) reporter_.WriteText(out, false);
  }

  // The output has ended: what is left, and an end for an open line.
  void Finish() {
    std::string out;
    for (Stream stream : {kStandardOutput, kStandardError})
      if (!pending_[stream].text.empty()) EndLine(stream, out);
    if (openStream_ >= 0) {
      out += '\r';
      openStream_ = -1;
    }
    if (!out.empty()) reporter_.WriteText(out, false);
  }

  // The last lines the compiler wrote on standard error.
  const std::deque<std::string>& ErrorLines() const { return errorLines_; }

 private:
  struct Pending {
    std::string text;     // the line so far, not handed over yet
    bool skipLf = false;  // the last byte was a CR
  };

  // A line of the other stream stays open no longer.
  void Claim(Stream stream, std::string& out) {
    if (openStream_ >= 0 && openStream_ != static_cast<int>(stream)) out += '\r';
    openStream_ = -1;
  }

  void EndLine(Stream stream, std::string& out) {
    Claim(stream, out);
    Pending& p = pending_[stream];
    out += MessageText(p.text);
    out += '\r';
    if (stream == kStandardError) KeepErrorLine(errorLine_ + p.text);
    errorLine_.clear();
    p.text.clear();
  }

  void Piece(Stream stream, std::string& out) {
    Claim(stream, out);
    Pending& p = pending_[stream];
    const std::size_t whole = WholeCharacters(p.text);
    out += MessageText(std::string_view(p.text).substr(0, whole));
    if (stream == kStandardError && errorLine_.size() < kErrorLineLength) errorLine_ += p.text.substr(0, whole);
    p.text.erase(0, whole);
    openStream_ = static_cast<int>(stream);
  }

  void KeepErrorLine(const std::string& line) {
    errorLines_.push_back(MessageText(line).substr(0, kErrorLineLength));
    if (errorLines_.size() > kErrorLinesShown) errorLines_.pop_front();
  }

  tReporter& reporter_;
  std::array<Pending, 2> pending_{};
  int openStream_ = -1;     // the stream whose line was handed over unended
  std::string errorLine_;   // the start of a long error line handed over
  std::deque<std::string> errorLines_;
};

// The read ends of the compiler's two output pipes.
class OutputPipes {
 public:
  OutputPipes() {
    for (std::array<int, 2>& pipe : pipes_)
      if (::pipe2(pipe.data(), O_CLOEXEC) != 0) error_ = errno;
  }
  ~OutputPipes() {
    for (std::array<int, 2>& pipe : pipes_)
      for (int& fd : pipe) Close(fd);
  }
  OutputPipes(const OutputPipes&) = delete;
  OutputPipes& operator=(const OutputPipes&) = delete;

  int Error() const { return error_; }
  int WriteEnd(Stream stream) const { return pipes_[stream][1]; }
  // After the start: only the compiler writes; this side reads without
  // waiting.
  void Started() {
    for (std::array<int, 2>& pipe : pipes_) {
      Close(pipe[1]);
      ::fcntl(pipe[0], F_SETFL, ::fcntl(pipe[0], F_GETFL) | O_NONBLOCK);
    }
  }
  int& ReadEnd(Stream stream) { return pipes_[stream][0]; }
  bool Open() const { return pipes_[0][0] >= 0 || pipes_[1][0] >= 0; }
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

 private:
  std::array<std::array<int, 2>, 2> pipes_{{{-1, -1}, {-1, -1}}};
  int error_ = 0;
};

// A started compiler that has not been waited for is stopped, with its
// group, when the run leaves early.
class RunningCompiler {
 public:
  explicit RunningCompiler(platform::ProgramHandle handle) : handle_(handle) {}
  ~RunningCompiler() {
    if (handle_.Started()) platform::StopProgramGroup(handle_, kStopGraceMs);
  }
  RunningCompiler(const RunningCompiler&) = delete;
  RunningCompiler& operator=(const RunningCompiler&) = delete;

  platform::ProgramHandle& Handle() { return handle_; }

 private:
  platform::ProgramHandle handle_;
};

[[noreturn]] void StopForUserBreak(Core& c, RunningCompiler& compiler, OutputPipes& pipes, OutputFeed& feed) {
  platform::StopProgramGroup(compiler.Handle(), kStopGraceMs);
  for (Stream stream : {kStandardOutput, kStandardError}) OutputPipes::Close(pipes.ReadEnd(stream));
  feed.Finish();
  c.ExternalStarted = 0;
  Report(c, "Benutzerabbruch (externes Programm beendet)", "User Break (external program stopped)", false);
  c.Reporter->JobFinished(kJobUserBreak);
}

// Copies the output until the compiler has ended and its pipes are closed
// or have nothing more (a program it left behind may keep them open).
void CopyOutput(Core& c, RunningCompiler& compiler, OutputPipes& pipes, OutputFeed& feed) {
  std::array<char, kReadBufferSize> buffer;
  bool ended = false;
  while (pipes.Open()) {
    if (c.UserCancel) StopForUserBreak(c, compiler, pipes, feed);
    std::array<pollfd, 2> fds{{{pipes.ReadEnd(kStandardOutput), POLLIN, 0},
                               {pipes.ReadEnd(kStandardError), POLLIN, 0}}};
    if (::poll(fds.data(), fds.size(), ended ? 0 : kPollMs) < 0 && errno != EINTR) break;
    bool delivered = false;
    for (Stream stream : {kStandardOutput, kStandardError}) {
      int& fd = pipes.ReadEnd(stream);
      if (fd < 0 || (fds[stream].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t got = ::read(fd, buffer.data(), buffer.size());
      if (got > 0) {
        feed.Take(stream, std::string_view(buffer.data(), static_cast<std::size_t>(got)));
        delivered = true;
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        OutputPipes::Close(fd);  // a failed read ends the output like its end
      }
    }
    if (c.UserCancel) StopForUserBreak(c, compiler, pipes, feed);
    if (!delivered) {
      if (ended) break;
      ended = platform::ProgramHasEnded(compiler.Handle());
    }
  }
  feed.Finish();
  // A compiler that closed its output may still run.
  while (!platform::ProgramHasEnded(compiler.Handle())) {
    if (c.UserCancel) StopForUserBreak(c, compiler, pipes, feed);
    std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs / 2));
  }
}

void ReportFailure(Core& c, const std::string& program, const platform::ProgramStatus& status,
                   const OutputFeed& feed) {
  const std::string number = std::to_string(status.signal != 0 ? status.signal : status.exitCode);
  if (status.signal != 0)
    Report(c, "Programm " + program + " wurde durch das Signal " + number + " beendet.",
           "Program " + program + " was ended by signal " + number + ".", true);
  else
    Report(c, "Programm " + program + " endete mit dem Status " + number + ".",
           "Program " + program + " ended with status " + number + ".", true);
  for (const std::string& line : feed.ErrorLines()) c.Reporter->WriteLine(line, true);
  c.JobSucceeded = 0;
  c.ExternalStarted = 0;
}

}  // namespace

std::optional<SecondCompilerChoice> ChooseSecondCompiler(const Core& c) {
  const TargetFlagsRecord& t = c.TargetFlags;
  const auto& paths = c.ProgramPaths->Paths;
  const struct {
    bool target;
    int entry;
    const std::string& source;
  } candidates[] = {
      {t.TargetWinHelp3 != 0, kWinHelp3Compiler, c.HpjFileName},
      {t.TargetWinHelp4 != 0, kWinHelp4Compiler, c.HpjFileName},
      {t.TargetHtmlHelp != 0, kHtmlHelpCompiler, c.HhpFileName},
      {t.TargetIpf != 0, kIpfCompiler, c.IpfFileName},
  };
  for (const auto& candidate : candidates)
    if (candidate.target && !paths[static_cast<std::size_t>(candidate.entry)].empty())
      return SecondCompilerChoice{candidate.entry, candidate.source};
  return std::nullopt;
}

std::string CompiledOutputName(const Core& c) {
  const TargetFlagsRecord& t = c.TargetFlags;
  std::string_view extension = "HLP";
  if (t.TargetIpf && ContainsIgnoringCase(c.ProgramPaths->Paths[kIpfCompiler], "/inf"))
    extension = "INF";
  else if (t.TargetHtmlHelp)
    extension = "CHM";
  return AbsoluteFileName(ChangeFileExt(c.MainSourceName, extension));
}

void BuildCompilerCommand(ExternalPrograms& programs, const std::string& source, const std::string& compiler) {
  const ProgramCommand command = SplitProgramEntry(compiler);
  const std::string file = AbsoluteFileName(source);
  std::lock_guard<std::mutex> lock(programs.Mutex);
  programs.ExternalProgram = ProgramStartName(command.Program);
  programs.ExternalArguments = command.Options;
  programs.ExternalArguments.push_back(file);
  programs.ExternalDirectory = platform::DirectoryPart(file);
}

void RunSecondCompiler(Core& c, ExternalPrograms& programs, const ExternalCalls& calls) {
  c.ExternalStarted = 0;
  const std::optional<SecondCompilerChoice> choice = ChooseSecondCompiler(c);
  if (!choice) return;
  const std::string compiled = CompiledOutputName(c);
  {
    std::lock_guard<std::mutex> lock(programs.Mutex);
    programs.CompiledName = compiled;
  }
  // The compiler's input comes from a compile of this run of Quillo.
  if (choice->Source.empty() || !platform::FileExists(AbsoluteFileName(choice->Source))) {
    const std::string& name = choice->Source;
    if (!name.empty()) Report(c, name + " nicht gefunden.", name + " not found.", true);
    ShowExternalError(c, calls, std::string(Msg(c, "Der Hypertext wurde bislang noch nicht erzeugt!",
                                                   "Hypertext not created yet!")));
    return;
  }
  const std::string& entry = c.ProgramPaths->Paths[static_cast<std::size_t>(choice->Entry)];
  BuildCompilerCommand(programs, choice->Source, entry);
  std::vector<std::string> argv;
  std::string directory;
  {
    std::lock_guard<std::mutex> lock(programs.Mutex);
    argv.push_back(programs.ExternalProgram);
    argv.insert(argv.end(), programs.ExternalArguments.begin(), programs.ExternalArguments.end());
    directory = programs.ExternalDirectory;
  }
  const std::string program = SplitProgramEntry(entry).Program;
  if (const std::optional<std::string> full = ProgramFullPath(program)) {
    if (!MayRunProgram(c, choice->Entry, *full, programs.Agreements, calls.AskYesNo)) {
      ReportProgramRefused(c, *full);
      return;
    }
  }

  c.Reporter->WriteLine(std::string(Msg(c, "Ausf\x81hren von ", "Executing ")) + ShowArguments(argv), false);
  OutputPipes pipes;
  platform::ProgramHandle handle;
  if (pipes.Error() != 0) {
    handle.startError = pipes.Error();
  } else {
    platform::StartOptions options;
    options.workingDir = directory;
    options.ownProcessGroup = true;
    options.nullInput = true;
    options.outputFd = pipes.WriteEnd(kStandardOutput);
    options.errorFd = pipes.WriteEnd(kStandardError);
    handle = platform::StartProgramWith(argv, options);
  }
  if (!handle.Started()) {
    ReportProgramNotStarted(c, program, handle.startError);
    c.Reporter->JobFinished(kJobNormalEnd);
  }
  c.ExternalStarted = 1;
  pipes.Started();
  RunningCompiler compiler(handle);
  OutputFeed feed(*c.Reporter);
  CopyOutput(c, compiler, pipes, feed);
  const platform::ProgramStatus status = platform::WaitProgram(compiler.Handle());
  c.ExternalResult = status.exitCode;
  if (!status.Succeeded()) ReportFailure(c, program, status, feed);
}
