// The editor's numbering of the joined project source agrees with the
// compiler's for every line; per-file settings keep the 30 files used last;
// the menus carry the captions and shortcut texts of the key table.
#include <gtest/gtest.h>

#include <string>

#include "core/core_state.h"
#include "core/source_buffer.h"
#include "editor/editor_menus.h"
#include "editor/file_settings.h"
#include "editor/source_lines.h"
#include "tests/support/files.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace editor;

std::string Lines(int count, std::string_view end) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + std::string(end);
  return text;
}

TEST(SourceLines, EveryJoinedLineMapsToTheFileAndLineTheCompilerCounts) {
  TempDir dir;
  ScopedCurrentDir cwd(dir.Path());
  // Files ending in CR LF, without a final line end, with an end-of-file
  // mark, and empty.
  const std::vector<std::string> texts = {Lines(10, "\r\n"), Lines(5, "\r\n") + "last", Lines(7, "\r\n") + "\x1A", "",
                                          Lines(3, "\r\n")};
  Core c;
  RecordingReporter reporter(c);
  InitCoreUnit(c);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::string name = "part" + std::to_string(i) + ".txt";
    dir.WriteFile(name, texts[i]);
    c.SourceFileList.push_back(SourceFileNode{0, name});
  }
  try {
    LoadSourceFiles(c);
  } catch (const JobStop& stop) {
    FAIL() << "the load stopped with " << stop.code;
  }
  ASSERT_EQ(c.SourceLoaded, 1);
  std::vector<SourceFileNode> sources = c.SourceFileList;
  // 11 + 7 + 9 + 2 + 4 lines.
  for (std::int32_t joined = 1; joined <= 33; ++joined) {
    SCOPED_TRACE(joined);
    const SourceLocation compiler = MapJoinedLine(c, joined);
    const std::optional<SourceLine> editor = LocateSourceLine(sources, joined, dir.Path());
    ASSERT_TRUE(editor.has_value());
    EXPECT_EQ(editor->fileName, compiler.FileName);
    EXPECT_EQ(editor->line, compiler.Line);
    EXPECT_EQ(ProjectSourceLine(sources, dir / editor->fileName, editor->line, dir.Path()), joined);
  }
  // Three files of 10, 5 and 7 lines ending in CR LF count 11, 6 and 8.
  EXPECT_EQ(sources[0].LineCount, 11);
  EXPECT_FALSE(LocateSourceLine(sources, 1000, dir.Path()));
  EXPECT_FALSE(ProjectSourceLine(sources, dir / "other.txt", 3, dir.Path()));
}

TEST(SourceLines, OneSourceFileMapsEveryLineToItself) {
  TempDir dir;
  std::vector<SourceFileNode> sources = {{0, "only.txt"}};
  EXPECT_EQ(LocateSourceLine(sources, 77, dir.Path())->line, 77);
  EXPECT_EQ(ProjectSourceLine(sources, "anything.txt", 5, dir.Path()), 5);
  std::vector<SourceFileNode> none;
  EXPECT_FALSE(LocateSourceLine(none, 1, dir.Path()));
  EXPECT_FALSE(ProjectSourceLine(none, "x.txt", 1, dir.Path()));
}

TEST(SourceLines, FileNamesAreComparedAsTheFileSystemKnowsThem) {
  TempDir dir;
  dir.WriteFile("a.txt", "x");
  dir.WriteFile("A.TXT", "y");
  dir.WriteFile("sub/b.txt", "z");
  EXPECT_NE(CanonicalFileName("a.txt", dir.Path()), CanonicalFileName("A.TXT", dir.Path()));
  EXPECT_EQ(CanonicalFileName("./sub/../a.txt", dir.Path()), CanonicalFileName(dir / "a.txt", "/"));
  // A name missing under its own spelling is found without regard to case.
  EXPECT_EQ(CanonicalFileName("SUB\\B.TXT", dir.Path()), CanonicalFileName(dir / "sub/b.txt", "/"));
}

TEST(FileSettings, ThirtyFilesAreRememberedTheLeastRecentlyUsedGoesFirst) {
  FileSettingsTable table{};
  EXPECT_EQ(FileSettingsKey("/home/author/a.txt"), "home/author/a.txt");
  for (int i = 0; i < kFileSettingsCount; ++i) {
    FileSettingsRecord& entry = StoreFileSettings(table, "file" + std::to_string(i));
    entry.Width = 100 + i;
  }
  // Using file 0 again makes file 1 the least recently used.
  EXPECT_EQ(StoreFileSettings(table, "file0").Width, 100);
  FileSettingsRecord& newcomer = StoreFileSettings(table, "new");
  EXPECT_EQ(newcomer.Width, 0);
  EXPECT_EQ(FindFileSettings(table, "file1"), nullptr);
  EXPECT_NE(FindFileSettings(table, "file0"), nullptr);
  // An entry with stamp 0 goes before any used one; keys are exact.
  table[7].UsageStamp = 0;
  const std::string seventh = table[7].FileName;
  StoreFileSettings(table, "FILE0");
  EXPECT_EQ(FindFileSettings(table, seventh), nullptr);
  EXPECT_NE(FindFileSettings(table, "file0"), nullptr);
  EXPECT_NE(FindFileSettings(table, "FILE0"), nullptr);
}

const EditorMenuItem* FindItem(const std::vector<EditorMenuItem>& items, CommandId id) {
  for (const EditorMenuItem& item : items) {
    if (item.command == id) return &item;
    if (const EditorMenuItem* inner = FindItem(item.items, id)) return inner;
  }
  return nullptr;
}

TEST(EditorMenus, CaptionsAndShortcutsFollowLanguageAndKeyTable) {
  EditorMenuOptions options;
  options.german = true;
  options.keyMode = 2;
  std::vector<EditorMenuItem> menus = BuildEditorMenus(options);
  ASSERT_EQ(menus.size(), 9u);
  EXPECT_EQ(menus[0].caption, "Datei");
  EXPECT_EQ(FindItem(menus, MenuIdSave)->caption, "Sichern\tStrng-S, F2");
  EXPECT_EQ(FindItem(menus, MenuIdFind)->caption, "suchen\tStrng-F");
  EXPECT_EQ(FindItem(menus, MenuIdCompile)->caption, "Verarbeiten\t");
  EXPECT_EQ(FindItem(menus, MenuIdFont + 1)->caption, "System 1");
  options.german = false;
  options.keyMode = 0;
  menus = BuildEditorMenus(options);
  EXPECT_EQ(FindItem(menus, MenuIdSave)->caption, "Save\tCtrl-KS, F2");
  EXPECT_EQ(FindItem(menus, MenuIdFont + 1)->caption, "System1");
  EXPECT_EQ(FindItem(menus, MenuIdFont + 7)->caption, "Courier 1");
  EXPECT_EQ(FindItem(menus, MenuIdHeading + 5)->caption, "level 6");
  EXPECT_EQ(FindItem(menus, MenuIdTreeView)->caption, "tree view");
  // The Windows-like popup begins with the thirteen edit commands.
  options.popup = true;
  options.windowsLikePopup = true;
  menus = BuildEditorMenus(options);
  ASSERT_EQ(menus.size(), 14u);
  EXPECT_EQ(menus[0].command, MenuIdUndo);
  EXPECT_EQ(menus[13].caption, "editor menu");
  EXPECT_EQ(menus[13].items.size(), 8u);
}

}  // namespace
