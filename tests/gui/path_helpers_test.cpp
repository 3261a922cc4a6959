// Names relative to the current directory, absolute names, the program
// directory, field splitting and bits.
#include "gui/path_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/core_state.h"
#include "platform/paths.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// Feeds the path, field and bit helpers literal input and compares the results exactly. Most tests
// are tables whose names need not exist on disk; the letter case test needs real folders and a
// link, which it makes in a TempDir. Functions that take a Core get one set up by InitCoreUnit
// first. The defaults that depend on the process are compared with what the platform layer
// reports.
TEST(PathHelpers, RelativeToCurrentDirTable) {
  Core c;
  InitCoreUnit(c);
  struct Case {
    const char* name;
    const char* current;
    const char* result;
  } cases[] = {
      {"/work/proj/a.txt", "/work/proj", "a.txt"},
      {"/work/proj/a.txt", "/work/proj/", "a.txt"},        // a final separator
      {"\\work\\proj\\a.txt", "/work/proj", "a.txt"},      // either separator
      {"C:\\work\\proj\\a.txt", "/work/proj", "a.txt"},    // an OS/2 drive
      {"/work/proj/sub/a.txt", "/work/proj", "/work/proj/sub/a.txt"},
      {"/work/a.txt", "/work/proj", "/work/a.txt"},
      {"a.txt", "/work/proj", "a.txt"},                    // no directory part
      {"/a.txt", "/", "a.txt"},
      {"/nowhere/Proj/a.txt", "/nowhere/proj", "/nowhere/Proj/a.txt"},  // other case, no such directory
      {"/work/proj/a.txt", "", "/work/proj/a.txt"},
  };
  for (const Case& k : cases) EXPECT_EQ(RelativeToCurrentDir(c, k.name, k.current), k.result) << k.name;
}

TEST(PathHelpers, LetterCaseCountsWhenTheDirectoryIsTheSameOnDisk) {
  Core c;
  InitCoreUnit(c);
  TempDir tmp;
  std::filesystem::create_directories(tmp / "Proj");
  // Through a link the other spelling leads to the same directory.
  std::filesystem::create_directory_symlink(tmp / "Proj", tmp / "proj");
  // On a case-sensitive file system no directory is spelled PROJ, so the name comes back whole;
  // proj is the link, so there the directory part is dropped.
  EXPECT_EQ(RelativeToCurrentDir(c, tmp / "PROJ/x.txt", tmp / "Proj"), tmp / "PROJ/x.txt");
  EXPECT_EQ(RelativeToCurrentDir(c, tmp / "proj/x.txt", tmp / "Proj"), "x.txt");
  // And the current directory of the process is the default.
  const ScopedCurrentDir inProject(tmp / "Proj");
  EXPECT_EQ(RelativeToCurrentDir(c, platform::CurrentDirectory() + "/y.txt"), "y.txt");
}

TEST(PathHelpers, AbsolutePathTable) {
  struct Case {
    const char* name;
    const char* result;
  } cases[] = {
      {"a.txt", "/cur/a.txt"},
      {"sub\\a.txt", "/cur/sub\\a.txt"},
      {"C:\\x\\a.txt", "C:\\x\\a.txt"},  // a drive letter: unchanged
      {"d:a.txt", "d:a.txt"},
      {"/abs/a.txt", "/abs/a.txt"},
      {"\\abs\\a.txt", "\\abs\\a.txt"},
  };
  for (const Case& k : cases) EXPECT_EQ(AbsolutePath(k.name, "/cur"), k.result) << k.name;
  EXPECT_EQ(AbsolutePath("b.txt"), platform::CurrentDirectory() + "/b.txt");
}

TEST(PathHelpers, ProgramDirectoryAndNamesInIt) {
  Core c;
  InitCoreUnit(c);
  const std::string dir = ProgramDirectory(c);
  EXPECT_EQ(dir, platform::ExecutableDir());
  EXPECT_FALSE(dir.empty());
  EXPECT_EQ(InProgramDir(c, "dict.txt"), dir + "/dict.txt");
  // An empty name gives the directory without a final separator.
  EXPECT_EQ(InProgramDir(c, ""), dir);
  // A name with a directory part of its own comes back as it is, even though it is relative.
  EXPECT_EQ(InProgramDir(c, "sub/dict.txt"), "sub/dict.txt");
  EXPECT_EQ(InProgramDir(c, "C:\\dict.txt"), "C:\\dict.txt");
}

TEST(PathHelpers, SplitFieldsTable) {
  struct Case {
    const char* text;
    char separator;
    std::vector<std::string> fields;
  } cases[] = {
      {";;one;;two", ';', {"one", "two"}},
      {"one two  three ", ' ', {"one", "two", "three"}},
      {"", ' ', {}},
      {";;;", ';', {}},
      {"a,b,,c", ',', {"a", "b", "c"}},
  };
  for (const Case& k : cases) {
    SplitFieldArray fields;
    // A leftover from an earlier use: no row fills index 5, so "old" would turn up in `used` if
    // SplitFields did not clear the rest of the array.
    fields[5] = "old";
    SplitFields(fields, k.text, k.separator);
    std::vector<std::string> used;
    for (const std::string& f : fields)
      if (!f.empty()) used.push_back(f);
    EXPECT_EQ(used, k.fields) << k.text;
    // Shows that the fields are packed from index 0; `used` skips empty slots and would hide a
    // gap.
    for (std::size_t i = 0; i < k.fields.size(); ++i) EXPECT_EQ(fields[i], k.fields[i]);
  }
}

TEST(PathHelpers, SplitFieldsHoldsItsCapacity) {
  std::string text;
  for (int i = 0; i < 40; ++i) text += "w" + std::to_string(i) + " ";
  text += std::string(100, 'x');
  SplitFieldArray fields;
  SplitFields(fields, text, ' ');
  EXPECT_EQ(fields[29], "w29");  // fields after the 30th are dropped
  // A field keeps 70 characters. The other 30 of the 100 are dropped and do not spill into the
  // next field, which is "z".
  SplitFields(fields, std::string(100, 'y') + " z", ' ');
  EXPECT_EQ(fields[0], std::string(70, 'y'));
  EXPECT_EQ(fields[1], "z");
}

TEST(PathHelpers, BitIsSetAndUpperAscii) {
  EXPECT_TRUE(BitIsSet(0, 1u));
  EXPECT_FALSE(BitIsSet(1, 1u));
  EXPECT_TRUE(BitIsSet(31, 0x80000000u));
  // Numbers outside 0 to 31 give false even when every bit is set; in C++ a shift of a 32-bit
  // value by 32 or by -1 is undefined.
  EXPECT_FALSE(BitIsSet(32, 0xFFFFFFFFu));
  EXPECT_FALSE(BitIsSet(-1, 0xFFFFFFFFu));
  // The byte 0x84 is outside ASCII and has to pass unchanged.
  EXPECT_EQ(UpperAscii("abc XyZ \x84"), "ABC XYZ \x84");
}

}  // namespace
