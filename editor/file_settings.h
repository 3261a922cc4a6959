// What the editor remembers of a file from one run of the program to the
// next: the window's place and size, its font and colours, in the 30
// entries of the per-file table of the program data file.  A file's key is
// its canonical name without the part up to and including the first
// separator; keys are compared exactly.  A file not in the table takes over
// the entry used least recently.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "external/program_data.h"

namespace editor {

using FileSettingsTable = std::array<FileSettingsRecord, kFileSettingsCount>;

// The key of a file (cut to the 96 characters of the table's field).
std::string FileSettingsKey(std::string_view canonicalName);

// The first non-empty entry of `key`, or nullptr.
FileSettingsRecord* FindFileSettings(FileSettingsTable& table, std::string_view key);

// The largest usage stamp of the table plus 1.
std::uint32_t NextUsageStamp(const FileSettingsTable& table);

// The entry that the settings of `key` are stored in: the file's own, or
// the one with the smallest usage stamp (the first of them), which is
// emptied for it.  Its key and a new usage stamp are set.
FileSettingsRecord& StoreFileSettings(FileSettingsTable& table, std::string_view key);

}  // namespace editor
