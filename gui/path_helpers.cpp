/*
 * Turns names into paths, cuts text into fields and tests bits, holding no state of its own. The
 * overloads without a directory argument ask the platform for the current directory and pass it to
 * the ones that do the work. The program's directory comes from the executable's own location,
 * with the core's answer as the fallback.
 */
#include "gui/path_helpers.h"

#include <chrono>
#include <thread>

#include "core/core_state.h"
#include "platform/paths.h"

namespace {

// The file-system form of a directory, without final separators (the root
// keeps its own).
std::string NormalDir(std::string_view dir) {
  std::string result = platform::ToFsPath(dir);
  while (result.size() > 1 && result.back() == '/') result.pop_back();
  return result;
}

}  // namespace

void SplitFields(SplitFieldArray& fields, std::string_view text, char separator) {
  for (std::string& field : fields) field.clear();
  int index = 0;
  for (char ch : text) {
    if (ch == separator) {
      // The index moves on only from a field that has text, so "/a//b" cut at "/" gives "a" and
      // "b".
      if (!fields[index].empty()) {
        // Leaving here keeps `index` below 30; one more step would go past the array.
        if (index + 1 == kSplitFieldCount) return;
        ++index;
      }
    } else if (fields[index].size() < static_cast<std::size_t>(kSplitFieldLength)) {
      fields[index] += ch;
    }
  }
}

// The range is tested first because a shift by a negative count, or by 32 and more, is undefined.
bool BitIsSet(int n, std::uint32_t set) { return n >= 0 && n < 32 && ((set >> n) & 1u) != 0; }

std::string ProgramDirectory(const Core& c) {
  std::string dir = platform::ExecutableDir();
  if (dir.empty()) dir = ProgramDir(c);
  return dir;
}

std::string AbsolutePath(std::string_view name, std::string_view currentDir) {
  if ((!name.empty() && platform::IsSeparator(name.front())) || platform::HasDriveLetter(name))
    return std::string(name);
  return platform::JoinPath(currentDir, name);
}

std::string AbsolutePath(std::string_view name) { return AbsolutePath(name, platform::CurrentDirectory()); }

std::string InProgramDir(const Core& c, std::string_view name) {
  for (char ch : name) {
    // A relative name such as "sub/x" also comes back unchanged and does not get the program's
    // directory.
    if (platform::IsSeparator(ch)) return std::string(name);
  }
  return platform::JoinPath(ProgramDirectory(c), name);
}

std::string UpperAscii(std::string_view text) { return UpperCaseStr(text); }

std::string RelativeToCurrentDir(const Core& c, std::string_view name, std::string_view currentDir) {
  const platform::DirAndName parts = platform::SplitDirAndName(name);
  const std::string dir = NormalDir(parts.dir);
  const std::string current = NormalDir(currentDir);
  if (parts.dir.empty() || current.empty()) return std::string(name);
  if (dir == current) return parts.name;
  // The names are compared first, so the disk is asked only about paths that differ in letter case
  // alone.
  if (LowerCaseStr(c, dir) == LowerCaseStr(c, current) && platform::SameFile(dir, current)) return parts.name;
  return std::string(name);
}

std::string RelativeToCurrentDir(const Core& c, std::string_view name) {
  return RelativeToCurrentDir(c, name, platform::CurrentDirectory());
}

void SleepMs(int ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
