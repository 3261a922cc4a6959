/*
 * Checks the path functions, first those that work on the text of a name alone, then those that
 * ask the file system or the environment. Names may use slash or backslash as separator, and an
 * input file is also found when its letter case differs from the name on disk. The file tests
 * build their own small trees in a temporary directory. The working directory belongs to the whole
 * process, so the tests that change it put the old one back as their last step.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/environment_variable.h"
#include "tests/support/temp_dir.h"

using namespace platform;

namespace {

TEST(PathsText, ToFsPathTurnsBackslashesAndDropsTheDrive) {
  struct Case {
    const char* name;
    const char* expected;
  } cases[] = {
      {"dir\\sub\\a.txt", "dir/sub/a.txt"},
      {"dir/sub\\a.txt", "dir/sub/a.txt"},
      {"C:\\OS2\\CMD.EXE", "/OS2/CMD.EXE"},
      {"d:x.txt", "x.txt"},
      {"/abs/x", "/abs/x"},
      {"1:x", "1:x"},    // no drive letter
      {"ab:x", "ab:x"},  // neither
      {"", ""},
  };
  // Only a single letter before the colon counts as a drive. Without a separator after it the rest
  // stays relative, so "d:x.txt" becomes "x.txt", while "C:\OS2\CMD.EXE" becomes an absolute path.
  for (const Case& c : cases) EXPECT_EQ(ToFsPath(c.name), c.expected) << c.name;
}

// The name is cut at the last separator of either kind, and the directory keeps its separators as
// written. The cut drops that separator unless it marks the root, as in "/c.txt" or "C:\c.txt". A
// colon alone does not separate, so "C:c.txt" is all file name.
TEST(PathsText, SplitAcceptsBothSeparators) {
  struct Case {
    const char* name;
    const char* dir;
    const char* file;
  } cases[] = {
      {"a\\b/c.txt", "a\\b", "c.txt"},
      {"a/b\\c.txt", "a/b", "c.txt"},
      {"c.txt", "", "c.txt"},
      {"/c.txt", "/", "c.txt"},
      {"\\c.txt", "\\", "c.txt"},
      {"C:\\c.txt", "C:\\", "c.txt"},
      {"C:c.txt", "", "C:c.txt"},
      {"dir/", "dir", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    DirAndName parts = SplitDirAndName(c.name);
    EXPECT_EQ(parts.dir, c.dir) << c.name;
    EXPECT_EQ(parts.name, c.file) << c.name;
    EXPECT_EQ(DirectoryPart(c.name), c.dir) << c.name;
    EXPECT_EQ(FileNamePart(c.name), c.file) << c.name;
  }
}

// A slash is added only when the directory ends in neither separator, and an empty part leaves the
// other one unchanged.
TEST(PathsText, JoinPath) {
  EXPECT_EQ(JoinPath("out", "x.html"), "out/x.html");
  EXPECT_EQ(JoinPath("out/", "x.html"), "out/x.html");
  EXPECT_EQ(JoinPath("out\\", "x.html"), "out\\x.html");
  EXPECT_EQ(JoinPath("", "x.html"), "x.html");
  EXPECT_EQ(JoinPath("out", ""), "out");
  EXPECT_EQ(JoinPath("/", "x"), "/x");
}

// Any part that is exactly ".." is refused, even where the result would stay inside, as in
// "sub/../x"; dots within a name, as in "a..b.html", do no harm. Parts that are "." or empty drop
// out, so "./sub//x.html" gives "/out/sub/x.html". A name that is absolute, has a drive, ends in a
// separator or leaves no file name gives nullopt.
TEST(PathsText, SafeOutputNameKeepsNamesInsideTheTarget) {
  struct Case {
    const char* name;
    std::optional<std::string> expected;
  } cases[] = {
      {"x.html", "/out/x.html"},
      {"sub/x.html", "/out/sub/x.html"},
      {"sub\\x.html", "/out/sub/x.html"},
      {"./sub//x.html", "/out/sub/x.html"},
      {"a..b.html", "/out/a..b.html"},
      {"../x", std::nullopt},
      {"..\\x", std::nullopt},
      {"a/../../x", std::nullopt},
      {"sub/../x", std::nullopt},
      {"sub/..", std::nullopt},
      {"/etc/x", std::nullopt},
      {"\\etc\\x", std::nullopt},
      {"C:\\x", std::nullopt},
      {"c:x", std::nullopt},
      {"", std::nullopt},
      {".", std::nullopt},
      {"sub/", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SafeOutputName("/out", c.name), c.expected) << c.name;
    // Both functions must agree on every row, so a caller may use either to decide whether a name
    // is accepted.
    EXPECT_EQ(IsSafeRelativeName(c.name), c.expected.has_value()) << c.name;
  }
  EXPECT_EQ(SafeOutputName("", "x.html"), "x.html");
  EXPECT_EQ(SafeOutputName("out\\html", "x.html"), "out/html/x.html");
  // The length is given because a plain C string would end at the NUL and only "a" would be
  // tested.
  EXPECT_FALSE(IsSafeRelativeName(std::string("a\0b", 3)));
}

// Each part of the path is matched on its own: for "/docs/PICS/logo.bmp" docs finds Docs, PICS
// finds Pics and not pics.txt beside it, and logo.bmp finds Logo.BMP. Parts "." and ".." stay in
// the result as written. Whole names are compared, so "manual.tx" finds nothing, and neither does
// a path that goes on below a file.
TEST(PathsFiles, ResolveInputPathFindsOtherLetterCase) {
  TempDir tmp;
  tmp.WriteFile("Manual.TXT", "m");
  tmp.WriteFile("Docs/Pics/Logo.BMP", "p");
  tmp.WriteFile("Docs/pics.txt", "file, not the directory");
  const std::string root = tmp.Path();
  struct Case {
    std::string name;
    std::optional<std::string> expected;
  } cases[] = {
      {root + "/Manual.TXT", root + "/Manual.TXT"},
      {root + "/manual.txt", root + "/Manual.TXT"},
      {root + "/MANUAL.txt", root + "/Manual.TXT"},
      {root + "\\MANUAL.TXT", root + "/Manual.TXT"},
      {root + "/docs/PICS/logo.bmp", root + "/Docs/Pics/Logo.BMP"},
      {root + "\\DOCS\\pics\\LOGO.bmp", root + "/Docs/Pics/Logo.BMP"},
      {root + "/docs/pics", root + "/Docs/Pics"},
      {root + "/docs/PICS.TXT", root + "/Docs/pics.txt"},
      {root + "/Docs/./pics/../Pics/logo.bmp", root + "/Docs/./Pics/../Pics/Logo.BMP"},
      {root + "/manual.tx", std::nullopt},
      {root + "/nodir/manual.txt", std::nullopt},
      {root + "/manual.txt/x", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ResolveInputPath(c.name), c.expected) << c.name;
}

TEST(PathsFiles, ResolveInputPathPrefersTheExactNameAndWorksRelative) {
  TempDir tmp;
  tmp.WriteFile("a.txt", "lower");
  tmp.WriteFile("A.txt", "upper");
  tmp.WriteFile("Sub/B.txt", "b");
  EXPECT_EQ(ResolveInputPath(tmp / "A.txt"), tmp / "A.txt");
  // Both files match when case is ignored; "A" (0x41) sorts before "a" (0x61), so A.txt is taken
  // whatever order the directory lists them in.
  EXPECT_EQ(ResolveInputPath(tmp / "a.TXT"), tmp / "A.txt");  // first in byte order

  std::string old = CurrentDirectory();
  ASSERT_TRUE(SetCurrentDirectory(tmp.Path()));
  // A relative name gives a relative result, with a leading "./" kept if there was one.
  EXPECT_EQ(ResolveInputPath("sub\\b.txt"), "Sub/B.txt");
  EXPECT_EQ(ResolveInputPath("./sub/b.txt"), "./Sub/B.txt");
  ASSERT_TRUE(SetCurrentDirectory(old));
}

TEST(PathsFiles, ExistenceSizeAndDirectories) {
  TempDir tmp;
  tmp.WriteFile("f.txt", "12345");
  tmp.WriteFile("empty", "");
  EXPECT_TRUE(FileExists(tmp / "f.txt"));
  EXPECT_TRUE(FileExists(tmp.Path() + "\\f.txt"));
  EXPECT_FALSE(FileExists(tmp / "F.TXT"));  // exact name only
  EXPECT_FALSE(FileExists(tmp.Path()));
  EXPECT_EQ(FileSize(tmp / "f.txt"), 5);
  EXPECT_EQ(FileSize(tmp / "empty"), 0);
  // A missing file and a directory both give -1, which keeps them apart from an empty file with
  // size 0.
  EXPECT_EQ(FileSize(tmp / "missing"), -1);
  EXPECT_EQ(FileSize(tmp.Path()), -1);
  EXPECT_TRUE(IsDirectory(tmp.Path()));
  EXPECT_FALSE(IsDirectory(tmp / "f.txt"));

  // Missing parents are created too, with mixed separators and one at the end.
  EXPECT_TRUE(MakeDirectories(tmp.Path() + "\\new\\deeper/deepest/"));
  EXPECT_TRUE(IsDirectory(tmp / "new/deeper/deepest"));
  EXPECT_TRUE(MakeDirectories(tmp / "new"));  // existing is fine
  IoStatus blocked = MakeDirectories(tmp / "f.txt/sub");
  EXPECT_FALSE(blocked);
  EXPECT_EQ(blocked.error, ENOTDIR);
  // An existing directory counts as success, but an ordinary file at that name does not.
  EXPECT_FALSE(MakeDirectories(tmp / "f.txt"));
}

TEST(PathsFiles, CurrentDirectoryChanges) {
  TempDir tmp;
  std::string old = CurrentDirectory();
  ASSERT_FALSE(old.empty());
  ASSERT_TRUE(SetCurrentDirectory(tmp.Path()));
  // The temporary directory may be reached through a symbolic link, while the system reports the
  // resolved path, so the expected value is resolved as well. realpath allocates the result when
  // given a null buffer, hence the free.
  char* real = ::realpath(tmp.Path().c_str(), nullptr);
  EXPECT_EQ(CurrentDirectory(), real);
  std::free(real);
  IoStatus missing = SetCurrentDirectory(tmp / "missing");
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_FALSE(missing.Message().empty());
  ASSERT_TRUE(SetCurrentDirectory(old));
}

TEST(PathsFiles, ExecutableDirIsTheTestProgramsDirectory) {
  std::string dir = ExecutableDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_TRUE(IsDirectory(dir));
  EXPECT_NE(dir.back(), '/');
}

TEST(PathsFiles, UserDataDirFollowsXdg) {
  EnvironmentVariable xdg("XDG_DATA_HOME");
  EnvironmentVariable home("HOME");
  // HOME is set to a known value because the fallback path is built from it.
  home.Set("/home/someone");
  struct Case {
    const char* xdg;
    const char* dir;
  };
  const Case cases[] = {
      {nullptr, "/home/someone/.local/share/quillo"},
      {"", "/home/someone/.local/share/quillo"},
      {"relative/dir", "/home/someone/.local/share/quillo"},  // not absolute: ignored
      {"/srv/data", "/srv/data/quillo"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.xdg ? test.xdg : "unset");
    xdg.Set(test.xdg);
    EXPECT_EQ(UserDataDir(), test.dir);
  }
}

TEST(PathsFiles, UserConfigDirFollowsXdg) {
  EnvironmentVariable xdg("XDG_CONFIG_HOME");
  EnvironmentVariable home("HOME");
  TempDir tmp;
  home.Set("/home/someone");
  xdg.Set(nullptr);
  EXPECT_EQ(UserConfigDir(), "/home/someone/.config/quillo");
  xdg.Set("");
  EXPECT_EQ(UserConfigDir(), "/home/someone/.config/quillo");
  xdg.Set("relative/dir");  // not absolute: ignored
  EXPECT_EQ(UserConfigDir(), "/home/someone/.config/quillo");
  xdg.Set((tmp / "cfg").c_str());
  EXPECT_EQ(UserConfigDir(), tmp / "cfg/quillo");

  // UserConfigDir only works out the name. The directory appears with CreateUserConfigDir, which
  // also has to make the missing parent "cfg".
  EXPECT_FALSE(IsDirectory(UserConfigDir()));
  ASSERT_TRUE(CreateUserConfigDir());
  EXPECT_TRUE(IsDirectory(tmp / "cfg/quillo"));
  struct stat st;
  ASSERT_EQ(::stat((tmp / "cfg/quillo").c_str(), &st), 0);
  // The mask leaves the permission bits without the file type: only the owner may enter, read or
  // change the directory.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

}  // namespace
