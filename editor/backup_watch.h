// What an editor window does for its file on disk while it is open: a
// backup copy of a modified text once the author has paused, and the watch
// for a file that another program saved meanwhile.
//
// Both count in the ticks of the window's 250 ms timer and see the disk
// only through a file's stamp (the time of its last write and its size), so
// a test drives them with its own ticks and stamps and never waits.  Nothing
// here reads or writes a file's bytes: the text model (editor/both_editor.h)
// does that and asks these two when.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

// The window's timer ticks four times a second.
inline constexpr int kTicksPerSecond = 4;

// The time of a file's last write (nanoseconds since the epoch) and its size.
struct FileStamp {
  std::int64_t modified = 0;
  std::int64_t size = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the regular file `name` (either separator); nothing when there
// is no regular file under that name.
std::optional<FileStamp> ReadFileStamp(std::string_view name);

// The backup copy of `fileName`: beside it, its name with ".bak" appended,
// so that every edited file has a copy of its own.  Empty for an empty name.
std::string BackupFileName(std::string_view fileName);

// A text worth a copy: it is not empty, and a text of fewer than 100
// characters holds at least one letter A to Z or a to z.
bool WorthABackup(std::string_view text);

// When the backup copy of a window is due.
class BackupSchedule {
 public:
  bool On = true;
  int IntervalSeconds = 180;
  int IdleSeconds = 5;

  // The saved text changed (typing, a paste, a deletion, an undo).
  void TextChanged() { changed_ = true; }
  // The text was saved or copied: the interval starts again.
  void Restart() {
    ticks_ = 0;
    changed_ = false;
  }
  // One tick.  True when the copy is to be written now: the text is
  // modified and changed since the last copy, more than the interval has
  // passed since then and more than the idle time since the last key.  The
  // interval then starts again, also while backups are off (and the result
  // is false).
  bool Tick(bool modified, int ticksSinceKey);

 private:
  int ticks_ = 0;
  bool changed_ = false;
};

// What a check of the file on disk asks the window to do.
enum class DiskChange {
  None,      // nothing changed, or the file is not there
  Reload,    // read the file again
  AskFirst,  // the window holds changes of its own: ask before reloading
};

// The watch of a window's file: compares each check's stamp with the one
// of the version the window holds.
class ChangeWatch {
 public:
  // `now` is the file's stamp at this check (nothing: not there).  The
  // first stamp seen is only recorded; a missing file changes nothing.  A
  // changed stamp asks for a reload, at once for a text without changes,
  // after a question for a modified one (unless the user already agreed to
  // this change and the text has not changed since).
  DiskChange Check(const std::optional<FileStamp>& now, bool modified);
  // The version of `stamp` is the window's now (loaded, reloaded or saved),
  // or the user declined it: no reload until the file changes again.
  void Seen(const std::optional<FileStamp>& stamp);
  // The user agreed to reload; a reload that found the file still being
  // written is tried again at the next check without asking.
  void Agreed() { agreed_ = true; }
  // The saved text changed: a later reload asks again.
  void TextChanged() { agreed_ = false; }

 private:
  std::optional<FileStamp> known_;
  bool agreed_ = false;
};

}  // namespace editor
