// File names and directories.
//
// Names from sources, projects and settings may use "\" or "/" as separator
// and may start with an OS/2 drive letter.  Every function here that touches
// the file system accepts such a name as it stands and turns it into a Linux
// name with `ToFsPath` itself; the pure text functions say what they do with
// separators.  Output bytes that need "\" (help project files ...) are made by
// their writers, not here.
//
// Letter case: only `ResolveInputPath` ignores it, and only for ASCII letters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io_status.h"

namespace platform {

// --- text only, no file-system access ---------------------------------------

// True for "/" and "\".
inline bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// True when `name` starts with a drive letter: an ASCII letter and ":".
bool HasDriveLetter(std::string_view name);

// The Linux form of a name: every "\" becomes "/".  A leading drive letter is
// dropped, because Linux has one file tree: "C:\dir\x" becomes "/dir/x" and
// "C:x" becomes "x".  Nothing else changes (no "." or ".." folding, doubled
// separators stay).
std::string ToFsPath(std::string_view name);

struct DirAndName {
  std::string dir;   // before the last separator, without it; "/" or "\" for a name in the root
  std::string name;  // after the last separator; the whole text when there is none
};

// Splits at the last "/" or "\".  The parts keep the separators they had.
// "a\b/c.txt" -> {"a\b", "c.txt"}; "c.txt" -> {"", "c.txt"}; "/c.txt" ->
// {"/", "c.txt"}; "dir/" -> {"dir", ""}.  A drive letter is no separator.
DirAndName SplitDirAndName(std::string_view name);
// `SplitDirAndName(name).name`.
std::string FileNamePart(std::string_view name);
// `SplitDirAndName(name).dir`.
std::string DirectoryPart(std::string_view name);

// `dir` + "/" + `name`; no second separator when `dir` already ends in one;
// `name` alone when `dir` is empty, `dir` alone when `name` is empty.  Purely
// textual: an absolute `name` is appended like any other.
std::string JoinPath(std::string_view dir, std::string_view name);

// True when `name` may be used below a target directory: it is not empty, not
// absolute, has no drive letter, no NUL byte, no ".." component, and its last
// component is a real name (not empty, not ".").  Both separators count.
bool IsSafeRelativeName(std::string_view name);

// The file-system name of the output file `name` inside `dir`: `dir` joined
// with `name`, "\" turned into "/", "." and empty components removed.
// Nothing when `name` is not `IsSafeRelativeName`, so that an output name
// taken from a source or settings cannot leave its target directory.
// "sub\x.html" -> dir + "/sub/x.html"; "../x", "/etc/x", "C:\x" -> nothing.
std::optional<std::string> SafeOutputName(std::string_view dir, std::string_view name);

// --- file system ------------------------------------------------------------

// The input file `name`: the name itself when it exists; otherwise every
// component that does not exist under its exact name is looked up in its
// directory with ASCII letters compared without regard to case (of several
// matches the first in byte order).  The result is in Linux form; nothing when
// some component is found neither way.  "." and ".." are taken as they stand.
// The last component may name a file or a directory.
std::optional<std::string> ResolveInputPath(std::string_view name);

// True when `name` exists and is not a directory.
bool FileExists(std::string_view name);
// The size in bytes of the file `name`; -1 when it does not exist or is a directory.
std::int64_t FileSize(std::string_view name);
// True when both names lead to one existing file (the same device and inode,
// links followed); false when either does not exist.
bool SameFile(std::string_view a, std::string_view b);
// True when `name` itself is a symbolic link (not followed).
bool IsSymbolicLink(std::string_view name);
// True when `name` is an existing directory (links followed).
bool IsDirectory(std::string_view name);
// Creates the directory `name` and every missing parent (mode 0777 less the
// umask).  Success when the directory exists afterwards.
IoStatus MakeDirectories(std::string_view name);

// The name as an absolute Linux name: `ToFsPath` of it, behind the current
// directory when it is relative.  Nothing is folded or looked up.
std::string AbsolutePath(std::string_view name);

// The current directory; empty when the system cannot tell it.
std::string CurrentDirectory();
// Changes the current directory (of the whole process).
IoStatus SetCurrentDirectory(std::string_view dir);

// The directory of the running program file (from /proc/self/exe), without a
// final "/"; empty when it cannot be read.
std::string ExecutableDir();

// The per-user configuration directory: $XDG_CONFIG_HOME (when set to an
// absolute name) or $HOME/.config, followed by "/quillo".  Not created here.
std::string UserConfigDir();
// Creates `UserConfigDir()` when missing (mode 0700 for the new directories).
IoStatus CreateUserConfigDir();

// The per-user data directory, for what the program learns and builds:
// $XDG_DATA_HOME (when set to an absolute name) or $HOME/.local/share,
// followed by "/quillo".  Not created here.
std::string UserDataDir();

}  // namespace platform
