// Programs that a project file named.
//
// A project file may name the help compilers and viewers that a compile
// starts, and the project reader puts such a program in force when the
// program settings have no working one (`Core::ProgramsFromProject` keeps
// which).  A project comes from anywhere, so its program runs only after the
// user has seen the program's full path and agreed, once per project and
// program in a run of Quillo.  The entries a project set are the project's:
// the program data file keeps the installation's own programs.
//
// No window code: the question is asked through the caller's function.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

struct Core;

// The project file that set program entry `entry` (a ProgramPathIndex) as
// it stands now; nothing when the entry is the installation's own.
std::optional<std::string> ProjectThatSetProgram(const Core& c, int entry);

// The programs the user allowed, by project and full program path.  Safe to
// use from any thread.
class ProgramAgreements {
 public:
  bool Agreed(const std::string& project, const std::string& program) const;
  void Agree(const std::string& project, const std::string& program);

 private:
  mutable std::mutex mutex_;
  std::set<std::pair<std::string, std::string>> agreed_;
};

// Whether the program of entry `entry`, which starts the file `fullPath`,
// may run: always when the entry is the installation's; for a project's
// program when the user agreed before or agrees now (`askYesNo` gets the
// question as code page 850 text; without it the answer is No).
bool MayRunProgram(const Core& c, int entry, const std::string& fullPath, ProgramAgreements& agreements,
                   const std::function<bool(const std::string&)>& askYesNo);

// The user made the entry their own in the program settings: it no longer
// counts as the project's.
void TakeOverProgramEntry(Core& c, int entry);

// Puts every entry that a project set back to what it replaced, so that the
// program data file written next keeps the installation's own programs.
void KeepProjectProgramsOutOfDataFile(Core& c);
