/*
 * Treats a fixed table as a least-recently-used store: each save stamps its entry above all
 * others, and a key without an entry takes over the one with the lowest stamp.
 */
#include "editor/file_settings.h"

#include <algorithm>

namespace editor {

namespace {

constexpr std::size_t kKeyLength = 96;

}  // namespace

std::string FileSettingsKey(std::string_view canonicalName) {
  // Only the first separator counts, so `/home/a.txt` gives `home/a.txt`; a name without one is
  // used whole.
  const std::size_t separator = canonicalName.find_first_of("/\\");
  std::string_view key = separator == std::string_view::npos ? canonicalName : canonicalName.substr(separator + 1);
  return std::string(key.substr(0, kKeyLength));
}

FileSettingsRecord* FindFileSettings(FileSettingsTable& table, std::string_view key) {
  for (FileSettingsRecord& entry : table)
    if (!entry.FileName.empty() && entry.FileName == key) return &entry;
  return nullptr;
}

std::uint32_t NextUsageStamp(const FileSettingsTable& table) {
  std::uint32_t largest = 0;
  for (const FileSettingsRecord& entry : table) largest = std::max(largest, entry.UsageStamp);
  return largest + 1;
}

FileSettingsRecord& StoreFileSettings(FileSettingsTable& table, std::string_view key) {
  const std::uint32_t stamp = NextUsageStamp(table);
  FileSettingsRecord* entry = FindFileSettings(table, key);
  if (entry == nullptr) {
    // Stamps start at 1 in an unused table, so entries still at 0 are given away before those
    // already stored.
    entry = &*std::min_element(table.begin(), table.end(), [](const FileSettingsRecord& a, const FileSettingsRecord& b) {
      return a.UsageStamp < b.UsageStamp;
    });
    *entry = FileSettingsRecord{};
  }
  entry->FileName = std::string(key);
  entry->UsageStamp = stamp;
  return *entry;
}

}  // namespace editor
