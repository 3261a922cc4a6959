/*
 * Turns names as sources and settings write them into Linux names and asks the system about the
 * result. The text functions split, join and check without touching the disk. The lookups build on
 * them: `SafeOutputName` rebuilds a name component by component, and `ResolveInputPath` walks down
 * one directory at a time. Nothing is cached, so an answer holds for the moment of the call, and a
 * relative name depends on the current directory of the whole process.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace platform {

namespace {

// Plain range tests keep this independent of the locale; a byte from 0x80 up is not a letter here,
// whether `char` is signed or not.
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The length test comes first so that `b[i]` stays in range. Bytes other than A to Z must match
// exactly: "README.TXT" equals "readme.txt", but accented letters of different case stay
// different.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// The components of `name` between separators, empty ones included.
std::vector<std::string_view> Components(std::string_view name) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  // The loop runs one step past the last character so that the final component is stored too:
  // "a//b/" gives "a", "", "b", "", and an empty name gives one empty component. The views point
  // into the text behind `name`, which must outlive them.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i == name.size() || IsSeparator(name[i])) {
      parts.push_back(name.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool StatName(const std::string& fsName, struct stat& st) {
  return ::stat(fsName.c_str(), &st) == 0;
}

// `MakeDirectories` with the mode for the directories it creates.
IoStatus MakeDirectoriesWithMode(std::string_view name, mode_t mode) {
  std::string path = ToFsPath(name);
  // A bare drive such as "C:" ends up here too, because nothing is left after the drive letter is
  // dropped.
  if (path.empty()) return IoStatus{ENOENT};
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // Create from the top: every prefix that ends before a separator.
  for (std::size_t i = 1; i <= path.size(); ++i) {
    // `i` is the length of the prefix. For "/a/b" the prefixes made are "/a" at 2 and "/a/b" at 4;
    // the root alone is skipped by the next test.
    if (i != path.size() && path[i] != '/') continue;
    if (path[i - 1] == '/') continue;  // doubled separator
    std::string prefix = path.substr(0, i);
    // EEXIST is no failure: the parent may have been there before, or another process may have
    // made it just now. It also comes when a plain file has the name, which the final
    // `IsDirectory` check catches.
    if (::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) return IoStatus{errno};
  }
  return IsDirectory(path) ? Success() : IoStatus{ENOTDIR};
}

}  // namespace

bool HasDriveLetter(std::string_view name) {
  return name.size() >= 2 && IsAsciiLetter(name[0]) && name[1] == ':';
}

std::string ToFsPath(std::string_view name) {
  if (HasDriveLetter(name)) name.remove_prefix(2);
  std::string result(name);
  std::replace(result.begin(), result.end(), '\\', '/');
  return result;
}

DirAndName SplitDirAndName(std::string_view name) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (IsSeparator(name[i])) last = i;
  }
  if (last == std::string_view::npos) return {std::string(), std::string(name)};
  std::string_view dir = name.substr(0, last);
  // The root keeps its separator, with or without a drive letter before it.
  bool root = dir.empty() || (dir.size() == 2 && HasDriveLetter(dir));
  // For "C:\x.txt" the text before the separator is "C:", so the directory becomes "C:\". Without
  // this it would name the drive's current directory instead of its root.
  if (root) dir = name.substr(0, last + 1);
  return {std::string(dir), std::string(name.substr(last + 1))};
}

std::string FileNamePart(std::string_view name) { return SplitDirAndName(name).name; }

std::string DirectoryPart(std::string_view name) { return SplitDirAndName(name).dir; }

std::string JoinPath(std::string_view dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  if (name.empty()) return std::string(dir);
  std::string result(dir);
  if (!IsSeparator(result.back())) result += '/';
  result += name;
  return result;
}

bool IsSafeRelativeName(std::string_view name) {
  if (name.empty() || IsSeparator(name[0]) || HasDriveLetter(name)) return false;
  // The system reads a name only up to its first NUL, so it would see a shorter name than the one
  // checked here.
  if (name.find('\0') != std::string_view::npos) return false;
  // The components between separators, as `Components` gives them.
  std::string_view last;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !IsSeparator(name[i])) continue;
    last = name.substr(start, i - start);
    // Refused wherever it stands, even in "a/../b", which would stay below the target; so no
    // folding is needed to decide.
    if (last == "..") return false;
    start = i + 1;
  }
  // After the loop `last` holds the final component: "dir/" leaves it empty and "dir/." leaves
  // ".", neither of which names a file.
  return !last.empty() && last != ".";
}

std::optional<std::string> SafeOutputName(std::string_view dir, std::string_view name) {
  if (!IsSafeRelativeName(name)) return std::nullopt;
  std::string relative;
  for (std::string_view part : Components(name)) {
    if (part.empty() || part == ".") continue;
    // The first part is joined to an empty text and so stands alone, without a leading "/":
    // ".\sub\\x.html" becomes "sub/x.html".
    relative = JoinPath(relative, part);
  }
  return JoinPath(ToFsPath(dir), relative);
}

std::optional<std::string> ResolveInputPath(std::string_view name) {
  std::string path = ToFsPath(name);
  if (path.empty()) return std::nullopt;
  struct stat st;
  if (StatName(path, st)) return path;

  std::string found = path[0] == '/' ? "/" : "";
  // These views point into `path`, which must stay unchanged while they are used.
  std::vector<std::string_view> parts = Components(path);
  // Drop the empty components of leading, doubled and trailing separators.
  parts.erase(std::remove(parts.begin(), parts.end(), std::string_view()), parts.end());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    bool last = i + 1 == parts.size();
    std::string exact = JoinPath(found, parts[i]);
    // A component before the last must be a directory. A plain file with the exact name does not
    // end the search, since a directory differing only in case may still fit.
    if (StatName(exact, st) && (last || S_ISDIR(st.st_mode))) {
      found = exact;
      continue;
    }
    if (parts[i] == "." || parts[i] == "..") return std::nullopt;
    DIR* dir = ::opendir(found.empty() ? "." : found.c_str());
    if (dir == nullptr) return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(dir)) {
      std::string_view entryName = entry->d_name;
      if (!EqualIgnoringAsciiCase(entryName, parts[i])) continue;
      // `readdir` gives entries in no fixed order, so the smallest name is kept to make the choice
      // repeatable: "README" wins over "Readme".
      if (best && *best <= entryName) continue;
      std::string candidate = JoinPath(found, entryName);
      if (!StatName(candidate, st) || (!last && !S_ISDIR(st.st_mode))) continue;
      best = std::string(entryName);
    }
    ::closedir(dir);
    if (!best) return std::nullopt;
    found = JoinPath(found, *best);
  }
  return found;
}

bool FileExists(std::string_view name) {
  struct stat st;
  return StatName(ToFsPath(name), st) && !S_ISDIR(st.st_mode);
}

std::int64_t FileSize(std::string_view name) {
  struct stat st;
  if (!StatName(ToFsPath(name), st) || S_ISDIR(st.st_mode)) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

bool IsDirectory(std::string_view name) {
  struct stat st;
  return StatName(ToFsPath(name), st) && S_ISDIR(st.st_mode);
}

bool SameFile(std::string_view a, std::string_view b) {
  struct stat sa;
  struct stat sb;
  if (!StatName(ToFsPath(a), sa) || !StatName(ToFsPath(b), sb)) return false;
  // Inode numbers are unique only within one device, so both must agree.
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

IoStatus MakeDirectories(std::string_view name) { return MakeDirectoriesWithMode(name, 0777); }

bool IsSymbolicLink(std::string_view name) {
  struct stat st;
  return ::lstat(ToFsPath(name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::string AbsolutePath(std::string_view name) {
  std::string fsName = ToFsPath(name);
  if (!fsName.empty() && fsName.front() == '/') return fsName;
  const std::string current = CurrentDirectory();
  // An empty name gives the current directory itself; if that is unknown, the name comes back
  // still relative.
  return current.empty() ? fsName : JoinPath(current, fsName);
}

std::string CurrentDirectory() {
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    // Only a buffer that is too small is worth another try; doubling stops once the buffer has
    // passed 1 MiB.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
  return std::string(buffer.data());
}

IoStatus SetCurrentDirectory(std::string_view dir) {
  std::string path = ToFsPath(dir);
  if (path.empty()) return IoStatus{ENOENT};
  return ::chdir(path.c_str()) == 0 ? Success() : IoStatus{errno};
}

std::string ExecutableDir() {
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return std::string();
    // `readlink` neither adds a NUL nor reports a cut, so a completely filled buffer may hold only
    // part of the name and is read again at twice the size.
    if (static_cast<std::size_t>(n) < buffer.size()) {
      std::string exe(buffer.data(), static_cast<std::size_t>(n));
      std::size_t slash = exe.rfind('/');
      if (slash == std::string::npos) return std::string();
      return slash == 0 ? std::string("/") : exe.substr(0, slash);
    }
    if (buffer.size() > (1u << 20)) return std::string();
    buffer.resize(buffer.size() * 2);
  }
}

namespace {

// The XDG folder named by `variable` when it is set to an absolute name,
// otherwise the user's home followed by `fallback`; then "/quillo".
std::string UserDir(const char* variable, std::string_view fallback) {
  const char* xdg = std::getenv(variable);
  if (xdg != nullptr && xdg[0] == '/') return JoinPath(xdg, "quillo");
  std::string home;
  if (const char* env = std::getenv("HOME"); env != nullptr && env[0] != '\0') {
    home = env;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
    // `getpwuid` returns storage that later calls may overwrite, so the text is copied at once.
    home = pw->pw_dir;
  }
  return JoinPath(JoinPath(home, fallback), "quillo");
}

}  // namespace

std::string UserConfigDir() { return UserDir("XDG_CONFIG_HOME", ".config"); }

std::string UserDataDir() { return UserDir("XDG_DATA_HOME", ".local/share"); }

// Directories that already exist keep their mode.
IoStatus CreateUserConfigDir() { return MakeDirectoriesWithMode(UserConfigDir(), 0700); }

}  // namespace platform
