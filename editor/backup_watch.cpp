/*
 * Decides when a window's backup copy is due and whether its file changed on disk, from tick
 * counts and file stamps alone. The caller feeds Tick and Check at its own pace, and must report
 * each version it takes over through Seen.
 */
#include "editor/backup_watch.h"

#include <sys/stat.h>

#include <algorithm>

#include "platform/paths.h"

namespace editor {

namespace {

constexpr std::size_t kShortText = 100;

}  // namespace

std::optional<FileStamp> ReadFileStamp(std::string_view name) {
  if (name.empty()) return std::nullopt;
  struct stat info {};
  if (::stat(platform::ToFsPath(name).c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  FileStamp stamp;
  stamp.modified = static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
  stamp.size = static_cast<std::int64_t>(info.st_size);
  return stamp;
}

std::string BackupFileName(std::string_view fileName) {
  if (fileName.empty()) return {};
  return std::string(fileName) + ".bak";
}

bool WorthABackup(std::string_view text) {
  if (text.empty()) return false;
  if (text.size() >= kShortText) return true;
  return std::any_of(text.begin(), text.end(), [](char ch) { return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z'); });
}

bool BackupSchedule::Tick(bool modified, int ticksSinceKey) {
  ++ticks_;
  // Both limits must be exceeded, not just reached: with 180 and 5 seconds the copy comes at tick
  // 721 at the earliest, with ticksSinceKey above 20.
  if (!modified || !changed_ || ticks_ <= IntervalSeconds * kTicksPerSecond ||
      ticksSinceKey <= IdleSeconds * kTicksPerSecond)
    return false;
  Restart();
  return On;
}

DiskChange ChangeWatch::Check(const std::optional<FileStamp>& now, bool modified) {
  if (!now) return DiskChange::None;
  if (!known_) {
    known_ = now;
    return DiskChange::None;
  }
  if (*now == *known_) return DiskChange::None;
  // The new stamp is not recorded here, so later checks give an answer again until Seen is called.
  return modified && !agreed_ ? DiskChange::AskFirst : DiskChange::Reload;
}

void ChangeWatch::Seen(const std::optional<FileStamp>& stamp) {
  known_ = stamp;
  agreed_ = false;
}

}  // namespace editor
