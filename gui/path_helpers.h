// Small operations on names, words and bits that the windows, the program
// settings, the external-program runner and the editor share.
//
// The file-name and directory parts of a name are `platform::FileNamePart`
// and `platform::DirectoryPart` (both separators count).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Core;

inline constexpr int kSplitFieldCount = 30;
inline constexpr int kSplitFieldLength = 70;
using SplitFieldArray = std::array<std::string, kSplitFieldCount>;

// Cuts `text` at `separator` into `fields` (all emptied first): runs of
// separators count as one, separators at the start give no empty field.
// Fields are cut to 70 characters; text after the 30th field is dropped.
void SplitFields(SplitFieldArray& fields, std::string_view text, char separator);

// Bit n (0 to 31) of `set`; false for any other n.
bool BitIsSet(int n, std::uint32_t set);

// The directory of the running program: the directory of the program file
// as the system knows it, or else the directory part of the program's name
// on the command line.
std::string ProgramDirectory(const Core& c);

// A name as it stands when it is absolute (a leading separator or a drive
// letter); otherwise the current directory, "/" and the name.
std::string AbsolutePath(std::string_view name);
std::string AbsolutePath(std::string_view name, std::string_view currentDir);

// A name without any separator (also an empty one) in the program's
// directory; any other name as it stands.
std::string InProgramDir(const Core& c, std::string_view name);

// "a" to "z" upper-cased, every other character unchanged.
std::string UpperAscii(std::string_view text);

// The file-name part alone when the name's directory part is the current
// directory; otherwise the name unchanged.  The directories are compared with
// either separator and without a final separator; names that differ only in
// letter case (through the core's lower-case table) count as equal when they
// lead to the same directory on disk.
std::string RelativeToCurrentDir(const Core& c, std::string_view name);
std::string RelativeToCurrentDir(const Core& c, std::string_view name, std::string_view currentDir);

// Waits `ms` milliseconds.
void SleepMs(int ms);
