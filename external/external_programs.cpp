/*
 * Keeps track of started viewers and reports programs that could not be run. Viewers enter the
 * list through Add and leave it in CloseAll once they have ended, and a mutex guards the list in
 * Add, CloseAll and Count. The two report functions write to the Reporter and clear the same two
 * status fields of Core.
 */
#include "external/external_programs.h"

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <thread>

#include "core/core_state.h"
#include "platform/io_status.h"

// Takes no lock, so no other thread may still be using the object.
StartedViewers::~StartedViewers() {
  // The viewers live on by themselves; those that ended are waited for.
  for (platform::ProgramHandle& viewer : viewers_)
    if (platform::ProgramHasEnded(viewer)) platform::WaitProgram(viewer);
}

void StartedViewers::Add(platform::ProgramHandle viewer) {
  std::lock_guard<std::mutex> lock(mutex_);
  viewers_.push_back(viewer);
}

// The mutex is held during the wait, so Add and Count in other threads can block for about waitMs.
// The result tells whether a viewer ran before the signals went out, not whether one is left.
bool StartedViewers::CloseAll(int waitMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  bool running = false;
  for (const platform::ProgramHandle& viewer : viewers_) {
    // A viewer that has ended may have left programs in its group (a browser
    // that a starter script opened): they are asked to end too.
    if (!platform::ProgramHasEnded(viewer)) running = true;
    platform::SignalProgramGroup(viewer, SIGTERM);
  }
  if (running) {
    // The steady clock keeps the time limit independent of changes to the system time; with waitMs
    // 0 the loop does not sleep.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    auto allEnded = [this] {
      for (const platform::ProgramHandle& viewer : viewers_)
        if (!platform::ProgramHasEnded(viewer)) return false;
      return true;
    };
    while (!allEnded() && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::vector<platform::ProgramHandle> open;
  for (platform::ProgramHandle& viewer : viewers_) {
    if (platform::ProgramHasEnded(viewer))
      platform::WaitProgram(viewer);
    else
      open.push_back(viewer);
  }
  // Viewers that outlasted the wait stay in the list, so the next CloseAll signals them again.
  viewers_.swap(open);
  return running;
}

std::size_t StartedViewers::Count() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return viewers_.size();
}

void ShowExternalError(Core& c, const ExternalCalls& calls, const std::string& text) {
  if (calls.ShowError)
    calls.ShowError(text);
  else
    c.Reporter->WriteLine(text, true);
}

// startError is an errno value: ENOENT leads to the hint about the settings, another such as
// EACCES to the system's own reason.
void ReportProgramNotStarted(Core& c, const std::string& program, int startError) {
  std::string line;
  if (startError == ENOENT) {
    // The copy is made while the temporary texts handed to Msg still exist.
    line = std::string(Msg(c, "Programm " + program +
                                  " nicht gefunden. Geben Sie bitte den korrekten Dateinamen ein "
                                  "(Ansicht - Programmeinstellungen - \"View\" oder \"2nd Cmp\")",
                           "Program " + program +
                               " not found. Please check the correct filename "
                               "(View - Program settings - \"View\" or \"2nd Cmp\")"));
  } else {
    const std::string reason = platform::IoStatus{startError}.Message();
    line = std::string(Msg(c, "Programm " + program + " konnte nicht gestartet werden: " + reason,
                           "Program " + program + " could not be started: " + reason));
  }
  c.Reporter->WriteLine(line, true);
  c.JobSucceeded = 0;
  c.ExternalStarted = 0;
}

void ReportProgramRefused(Core& c, const std::string& program) {
  c.Reporter->WriteLine(Msg(c, "Programm " + program + " wurde nicht gestartet.",
                            "Program " + program + " was not started."),
                        true);
  c.JobSucceeded = 0;
  c.ExternalStarted = 0;
}
