/*
 * Tells whether a program entry still holds what a project put there, and lets such a program run
 * only with the user's agreement. The record in c.ProgramsFromProject carries the value set, the
 * project file and the value replaced. ProjectThatSetProgram checks it against the path in force;
 * MayRunProgram and KeepProjectProgramsOutOfDataFile act on that answer, and TakeOverProgramEntry
 * empties the record.
 */
#include "external/project_programs.h"

#include <array>

#include "core/core_state.h"

namespace {

// The kinds of program entry as the program settings name them.
constexpr std::array<std::string_view, 8> kEntryNames = {
    "Winhelp3 Compiler", "Winhelp4 Compiler", "HTML-Help Compiler", "IPF Compiler",
    "Winhelp3 Viewer",   "Winhelp4 Viewer",   "HTML-Help Viewer",   "IPF Viewer",
};

// This one range guards the index into the names, the records and the paths alike.
bool ValidEntry(int entry) { return entry >= 0 && entry < static_cast<int>(kEntryNames.size()); }

std::string Question(const Core& c, int entry, const std::string& fullPath, const std::string& project) {
  const std::string kind(kEntryNames[static_cast<std::size_t>(entry)]);
  // The program first: a long question is cut at its end.
  return std::string(Msg(c, "Das Projekt nennt als " + kind + " das Programm " + fullPath +
                                ". Soll es gestartet werden? (Projekt " + project + ")",
                         "The project names " + fullPath + " as its " + kind +
                             ". Do you want to run this program? (Project " + project + ")"));
}

}  // namespace

std::optional<std::string> ProjectThatSetProgram(const Core& c, int entry) {
  if (!ValidEntry(entry)) return std::nullopt;
  const ProgramFromProject& origin = c.ProgramsFromProject[static_cast<std::size_t>(entry)];
  // An empty value means no record. A record also lapses by itself once the path differs, so code
  // that changes a path need not clear it.
  if (origin.Value.empty() || origin.Value != c.ProgramPaths->Paths[static_cast<std::size_t>(entry)])
    return std::nullopt;
  return origin.ProjectFile;
}

bool ProgramAgreements::Agreed(const std::string& project, const std::string& program) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return agreed_.count({project, program}) != 0;
}

void ProgramAgreements::Agree(const std::string& project, const std::string& program) {
  std::lock_guard<std::mutex> lock(mutex_);
  agreed_.insert({project, program});
}

bool MayRunProgram(const Core& c, int entry, const std::string& fullPath, ProgramAgreements& agreements,
                   const std::function<bool(const std::string&)>& askYesNo) {
  const std::optional<std::string> project = ProjectThatSetProgram(c, entry);
  if (!project || agreements.Agreed(*project, fullPath)) return true;
  // A No is not remembered, so the next run asks again. No lock is held during the question, as
  // Agreed and Agree each lock for themselves.
  if (!askYesNo || !askYesNo(Question(c, entry, fullPath, *project))) return false;
  agreements.Agree(*project, fullPath);
  return true;
}

void TakeOverProgramEntry(Core& c, int entry) {
  if (ValidEntry(entry)) c.ProgramsFromProject[static_cast<std::size_t>(entry)] = ProgramFromProject{};
}

void KeepProjectProgramsOutOfDataFile(Core& c) {
  for (int entry = 0; entry < static_cast<int>(kEntryNames.size()); ++entry) {
    // The path must be put back before the record is emptied, since Replaced is lost with it. A
    // path changed since the project set it stays as it is.
    if (ProjectThatSetProgram(c, entry))
      c.ProgramPaths->Paths[static_cast<std::size_t>(entry)] =
          c.ProgramsFromProject[static_cast<std::size_t>(entry)].Replaced;
    TakeOverProgramEntry(c, entry);
  }
}
