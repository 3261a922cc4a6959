/*
 * Tests the program data file against byte images that the tests assemble themselves, so that a
 * wrong offset cannot cancel out between encoder and decoder. HandImage puts bytes at literal
 * offsets. DefaultsImage and ForeignFile build whole files with it, and Fixture supplies a Core, a
 * directory of its own and a list that catches the error boxes. Most file tests run in the order
 * of a program session: place a file or none, read it, perhaps change the record, then write. The
 * read has to come first, because the write's result depends on what was found there.
 */
#include "external/program_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "platform/paths.h"
#include "platform/text_files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace {

// --- a record image built by hand, field by field --------------------------

class HandImage {
 public:
  // The image has the full record size and starts as zeros, so an offset that no test line sets is
  // also checked: the encoder has to leave it zero.
  HandImage() : bytes_(12140, '\0') {}
  // An offset outside the 12140 bytes throws through at() instead of making the image longer.
  void Byte(std::size_t at, unsigned value) { bytes_.at(at) = static_cast<char>(value); }
  // Low byte first: 1000 is 0x03E8 and becomes E8 03. Negative fields are passed as their 16-bit
  // two's complement.
  void Le16(std::size_t at, unsigned value) {
    Byte(at, value & 0xFF);
    Byte(at + 1, (value >> 8) & 0xFF);
  }
  void Le32(std::size_t at, unsigned long value) {
    for (int i = 0; i < 4; ++i) Byte(at + i, (value >> (8 * i)) & 0xFF);
  }
  // A length byte, then the characters without a terminator: "4.20" at 7742 gives 04 '4' '.' '2'
  // '0' up to offset 7746. Bytes behind the text keep what they held.
  void Text(std::size_t at, std::string_view text) {
    Byte(at, static_cast<unsigned>(text.size()));
    for (std::size_t i = 0; i < text.size(); ++i) Byte(at + 1 + i, static_cast<unsigned char>(text[i]));
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// The file as a program writes it that found no file at start: the start
// values, the missing-file defaults and the version.
std::string DefaultsImage(int language) {
  HandImage h;
  h.Text(242, "chmcmd");    // the HTML Help compiler
  h.Text(484, "WINHELP.EXE");
  h.Text(605, "WINHLP32.EXE");
  h.Text(726, "xchm");
  h.Text(847, "VIEW.EXE");
  h.Text(970, "xdg-open");
  h.Byte(1091, 3);          // thread priority
  h.Byte(1273, 2);          // key table mixed
  h.Le32(1274, 0xFFFFFF);   // white editor background
  h.Le32(7738, language);   // language of the windows
  h.Text(7742, "4.20");
  h.Le16(8138, 1000);       // undo depth
  h.Byte(8140, 1);          // bubble help
  return h.Bytes();
}

// The explicit size matters: the image is full of zero bytes, and a string built from the pointer
// alone would end at the first one.
std::string ToString(const ProgramSettingsImage& image) {
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// EXPECT is used because ASSERT can only stand in a function returning void. After a failed read
// the test goes on with whatever is in bytes.
std::string ReadFile(const std::string& path) {
  std::string bytes;
  EXPECT_TRUE(platform::ReadWholeFile(path, bytes).ok()) << path;
  return bytes;
}

// The ShowError callback holds this object's address, so a Fixture has to stay where it was built;
// a copy would report into the boxes of the first one.
struct Fixture {
  TempDir dir;
  Core c;
  std::vector<std::string> boxes;
  ProgramDataOptions options;

  Fixture() {
    InitCoreUnit(c);
    c.GuiPresent = 1;
    InitUnit7(c);
    // The directory is only named here, not created. Tests that place a file create it first, and
    // the others also cover a missing directory.
    options.Directory = dir.Path() + "/config";
    options.ShowError = [this](const std::string& text) { boxes.push_back(text); };
  }
  std::string FilePath() const { return options.Directory + "/Quillo.dta"; }
};

TEST(ProgramDataFile, WithoutFileTheDefaultsAreWrittenAsTheGoldenImage) {
  struct Case {
    bool hasParameters;
    bool germanSystem;
    int language;
  } cases[] = {
      {false, false, 0},
      {false, true, 1},  // a German system, started without parameters
      {true, true, 0},   // with a project on the command line: English
  };
  for (const Case& k : cases) {
    Fixture f;
    f.options.HasParameters = k.hasParameters;
    f.options.GermanSystem = k.germanSystem;
    EXPECT_FALSE(ReadProgramDataFile(f.c, f.options));
    EXPECT_TRUE(f.boxes.empty());  // a missing file is no error
    // The pointer leads into the record itself, so a path changed through ProgramPaths is a change
    // of the record that gets written.
    EXPECT_EQ(f.c.ProgramPaths, &f.c.ProgramSettings.Programs);
    EXPECT_EQ(f.c.ProgramPaths->Paths[kIpfViewer], "VIEW.EXE");

    // Nothing was changed since the read, yet the result is Written, because there was no file
    // holding these values.
    EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Written);
    const std::string written = ReadFile(f.FilePath());
    // The size is asserted before the loop, which indexes both strings by the length of the
    // expected one.
    ASSERT_EQ(written.size(), 12140u);
    const std::string expected = DefaultsImage(k.language);
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(written[i], expected[i]) << "offset " << i << " language " << k.language;
    EXPECT_FALSE(std::filesystem::exists(f.FilePath() + ".tmp"));
  }
}

TEST(ProgramDataFile, EveryFieldLiesAtItsOffset) {
  ProgramSettingsRecord s;
  const char* programs[8] = {"hc31", "hcrtf", "hhc", "ipfc /inf", "wh3", "wh4", "hh", "view"};
  for (int i = 0; i < 8; ++i) s.Programs.Paths[i] = programs[i];
  s.HtmlBrowser = "firefox";
  s.ThreadPriority = 5;
  s.PassPageLocation = 1;
  s.FormPlacementTable[0] = {10, 20, 300, 400, 1};
  // First and last entries together pin the table's stride of 9 bytes, four 16-bit numbers and one
  // byte. Entry 19 starts at 1093 + 171 = 1264 and ends at 1272, directly before the key mode at
  // 1273.
  s.FormPlacementTable[19] = {-5, 6, 7, 8, 0};
  s.KeyMode = 1;
  s.EditorBackgroundColour = 0x102030;
  s.EditorFontColour = 0x405060;
  s.EditorFontIndex = 7;
  s.OpenEditorsOnLoad = 1;
  s.Toolbar1Height = 123;
  s.Toolbar2Height = -2;
  FileSettingsRecord& first = s.FileSettingsTable[0];
  first = {"\\WORK\\A.TXT", 0xA1B2C3D4, 11, 12, 13, 14, 3, {0x1, 0x2, 0x3, 0x4}, 1};
  // The last of 30 entries of 215 bytes starts at 1288 + 29 * 215 = 7523 and ends at 7737,
  // directly before the language at 7738.
  s.FileSettingsTable[29].FileName = "LAST";
  s.Language = 1;
  s.Version = "4.20";
  s.UseExternalEditor = 1;
  s.ExternalEditor = "vi";
  s.SpellDictionaryFile = "spell.dct";
  s.BubbleTranslationFile = "bubble.txt";
  s.DialogTranslationFile = "dialog.txt";
  s.CursorInTextArea = 1;
  s.DeleteWordMode = 2;
  s.WordWrapMode = 3;
  s.WrapDelay = 9;
  s.HtmlHighlighting = 1;
  s.MaxUndoSteps = 10000;
  s.BubbleHelp = 1;
  s.HelpKind = 1;
  s.EditorMenuBarHidden = 1;
  s.WindowsLikePopup = 1;

  HandImage h;
  for (int i = 0; i < 8; ++i) h.Text(121 * i, programs[i]);
  h.Text(970, "firefox");
  h.Byte(1091, 5);
  h.Byte(1092, 1);
  h.Le16(1093, 10);
  h.Le16(1095, 20);
  h.Le16(1097, 300);
  h.Le16(1099, 400);
  h.Byte(1101, 1);
  // -5 as a 16-bit number; the matching check after decoding shows that the sign comes back.
  h.Le16(1093 + 19 * 9, 0xFFFB);
  h.Le16(1095 + 19 * 9, 6);
  h.Le16(1097 + 19 * 9, 7);
  h.Le16(1099 + 19 * 9, 8);
  h.Byte(1273, 1);
  h.Le32(1274, 0x102030);
  h.Le32(1278, 0x405060);
  h.Byte(1282, 7);
  h.Byte(1283, 1);
  h.Le16(1284, 123);
  h.Le16(1286, 0xFFFE);
  h.Text(1288, "\\WORK\\A.TXT");
  h.Le32(1288 + 97, 0xA1B2C3D4);
  h.Le32(1288 + 101, 11);
  h.Le32(1288 + 105, 12);
  h.Le32(1288 + 109, 13);
  h.Le32(1288 + 113, 14);
  h.Byte(1288 + 117, 3);
  h.Le32(1288 + 118, 1);
  h.Le32(1288 + 122, 2);
  h.Le32(1288 + 126, 3);
  h.Le32(1288 + 130, 4);
  h.Byte(1288 + 134, 1);
  h.Text(1288 + 29 * 215, "LAST");
  h.Le32(7738, 1);
  h.Text(7742, "4.20");
  h.Byte(7748, 1);
  h.Text(7749, "vi");
  h.Text(7830, "spell.dct");
  h.Text(7931, "bubble.txt");
  h.Text(8032, "dialog.txt");
  h.Byte(8133, 1);
  h.Byte(8134, 2);
  h.Byte(8135, 3);
  h.Byte(8136, 9);
  h.Byte(8137, 1);
  h.Le16(8138, 10000);
  h.Byte(8140, 1);
  h.Byte(8141, 1);
  h.Byte(8143, 1);
  h.Byte(8144, 1);

  const std::string encoded = ToString(EncodeProgramSettings(s));
  ASSERT_EQ(encoded.size(), 12140u);
  for (std::size_t i = 0; i < encoded.size(); ++i) ASSERT_EQ(encoded[i], h.Bytes()[i]) << "offset " << i;

  // And back: the hand-made image gives the same fields.
  ProgramSettingsRecord back;
  ASSERT_EQ(DecodeProgramSettings(h.Bytes(), back), ProgramDataFault::None);
  EXPECT_EQ(back.Programs, s.Programs);
  EXPECT_EQ(back.FormPlacementTable[19].Left, -5);
  EXPECT_EQ(back.Toolbar2Height, -2);
  EXPECT_EQ(back.FileSettingsTable[0].UsageStamp, 0xA1B2C3D4u);
  EXPECT_EQ(back.FileSettingsTable[0].Colours[3], 4u);
  EXPECT_EQ(back.DialogTranslationFile, "dialog.txt");
  EXPECT_EQ(back.MaxUndoSteps, 10000);
  // Encoding the decoded record again compares the whole image, which also covers the fields
  // without a check of their own above.
  EXPECT_EQ(ToString(EncodeProgramSettings(back)), h.Bytes());
}

// A file as another installation may have written it: garbage in the
// reserved areas and behind the texts.
std::string ForeignFile() {
  HandImage h;
  // The multiplier is odd, so the filler runs through all 256 byte values before it repeats: 11,
  // 48, 85 and so on. A lost or shifted byte therefore shows up. The lines below then overwrite
  // length bytes and numbers with values the reader accepts.
  for (std::size_t i = 0; i < 12140; ++i) h.Byte(i, (i * 37 + 11) & 0xFF);
  // Only the length is set, so the text is three filler bytes and the remaining 117 bytes of the
  // entry are the tail that has to survive.
  for (int i = 0; i < 8; ++i) h.Byte(121 * i, 3);  // short program entries
  h.Byte(970, 7);
  h.Byte(1091, 2);
  h.Byte(1273, 0);
  for (int n = 0; n < 30; ++n) h.Byte(1288 + n * 215, 5);
  h.Le32(7738, 0);
  h.Text(7742, "4.20");
  h.Byte(7749, 4);
  h.Byte(7830, 9);
  h.Byte(7931, 9);
  h.Byte(8032, 9);
  h.Byte(8134, 1);
  h.Byte(8135, 2);
  h.Le16(8138, 500);
  h.Byte(8141, 0);
  return h.Bytes();
}

TEST(ProgramDataFile, RoundTripKeepsReservedBytesAndTextTails) {
  Fixture f;
  const std::string original = ForeignFile();
  std::filesystem::create_directories(f.options.Directory);
  ASSERT_TRUE(platform::WriteWholeFile(f.FilePath(), original).ok());

  ASSERT_TRUE(ReadProgramDataFile(f.c, f.options));
  EXPECT_TRUE(f.boxes.empty());
  EXPECT_EQ(f.c.ProgramSettings.ThreadPriority, 2);
  // Unchanged: not written again.
  EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Unchanged);

  // One change: only its byte differs in the new file.
  f.c.ProgramSettings.ThreadPriority = 4;
  EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Written);
  const std::string written = ReadFile(f.FilePath());
  ASSERT_EQ(written.size(), 12140u);
  // The filler has no field to live in, so this holds only if the bytes read from the file are the
  // base of the new one.
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (i == 1091) {
      EXPECT_EQ(written[i], 4);
    } else {
      ASSERT_EQ(written[i], original[i]) << "offset " << i;
    }
  }
  // Written once; the next end of the program writes nothing.
  EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Unchanged);
}

TEST(ProgramDataFile, AnUnchangedRecordIsNotRewritten) {
  Fixture f;
  std::filesystem::create_directories(f.options.Directory);
  ASSERT_TRUE(platform::WriteWholeFile(f.FilePath(), DefaultsImage(0)).ok());
  const auto stamp = std::filesystem::last_write_time(f.FilePath());
  // Make a rewrite visible: the file becomes read-only together with its
  // directory, so any write attempt would fail with a box.
  std::filesystem::permissions(f.options.Directory, std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::owner_exec);
  ASSERT_TRUE(ReadProgramDataFile(f.c, f.options));
  EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Unchanged);
  EXPECT_TRUE(f.boxes.empty());
  EXPECT_EQ(std::filesystem::last_write_time(f.FilePath()), stamp);
  // Without write permission on the directory its entries could not be deleted afterwards.
  std::filesystem::permissions(f.options.Directory, std::filesystem::perms::owner_all);
}

TEST(ProgramDataFile, OlderVersionsClearUsageStampsAndAreRewrittenOnce) {
  struct Case {
    const char* version;
    bool stampsKept;
  } cases[] = {{"4.20", true}, {"4.1", true}, {"410", false}, {"", false}};
  for (const Case& k : cases) {
    Fixture f;
    HandImage h;
    h.Text(0, "");
    h.Byte(1091, 3);
    h.Text(7742, k.version);
    h.Text(1288, "\\A.TXT");
    // A nonzero stamp, so that a cleared one can be told from a kept one.
    h.Le32(1288 + 97, 77);
    h.Le32(1288 + 101, 500);  // height
    std::filesystem::create_directories(f.options.Directory);
    ASSERT_TRUE(platform::WriteWholeFile(f.FilePath(), h.Bytes()).ok());

    ASSERT_TRUE(ReadProgramDataFile(f.c, f.options)) << k.version;
    const FileSettingsRecord& entry = f.c.ProgramSettings.FileSettingsTable[0];
    EXPECT_EQ(entry.FileName, "\\A.TXT");
    // Only the stamp depends on the version; the rest of the entry is taken over from an older
    // file too.
    EXPECT_EQ(entry.Height, 500);
    EXPECT_EQ(entry.UsageStamp, k.stampsKept ? 77u : 0u) << k.version;

    const bool current = std::string_view(k.version) == "4.20";
    // "4.1" keeps its stamps but is still written, since the version text in the file changes to
    // "4.20".
    EXPECT_EQ(WriteProgramDataFile(f.c, f.options),
              current ? ProgramDataWrite::Unchanged : ProgramDataWrite::Written)
        << k.version;
    EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Unchanged);
    // The literal is split because a hex escape takes in every hex digit that follows: "\x044.20"
    // would swallow the first 4 of the version.
    EXPECT_EQ(ReadFile(f.FilePath()).substr(7742, 5), std::string("\x04" "4.20", 5));
  }
}

TEST(ProgramDataFile, ShortOrDamagedFilesGiveTheDefaultsAndAMessage) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", ""});
  // One byte less than the record is already too short.
  cases.push_back({"short", ForeignFile().substr(0, 12139)});
  std::string longText = ForeignFile();
  // The browser's field runs from 970 to 1090, one length byte and 120 characters, so 121 would
  // reach into the thread priority at 1091.
  longText[970] = static_cast<char>(121);  // the browser's length byte above 120
  cases.push_back({"text length", longText});
  std::string badName = ForeignFile();
  // This is the second entry of the table, so the check has to go beyond the first one.
  badName[1288 + 215] = static_cast<char>(97);  // a file name above 96
  cases.push_back({"file name length", badName});
  std::string badPriority = ForeignFile();
  badPriority[1091] = 6;
  cases.push_back({"priority", badPriority});
  std::string badUndo = ForeignFile();
  // 10001 is 0x2711, stored low byte first. It is one above 10000, which the offset test decodes
  // without a fault.
  badUndo[8138] = static_cast<char>(0x11);  // 10001
  badUndo[8139] = static_cast<char>(0x27);
  cases.push_back({"undo depth", badUndo});
  std::string badLanguage = ForeignFile();
  badLanguage[7738] = 2;
  cases.push_back({"language", badLanguage});

  for (const Case& k : cases) {
    Fixture f;
    std::filesystem::create_directories(f.options.Directory);
    ASSERT_TRUE(platform::WriteWholeFile(f.FilePath(), k.bytes).ok());
    EXPECT_FALSE(ReadProgramDataFile(f.c, f.options)) << k.what;
    EXPECT_EQ(f.boxes, std::vector<std::string>{"Error reading Quillo.dta: the damaged file is kept as "
                                                "Quillo.dta.damaged."})
        << k.what;
    const ProgramSettingsRecord& s = f.c.ProgramSettings;
    EXPECT_EQ(s.Programs.Paths[kWinHelp4Viewer], "WINHLP32.EXE") << k.what;
    EXPECT_EQ(s.HtmlBrowser, "xdg-open") << k.what;
    EXPECT_EQ(s.ThreadPriority, 3) << k.what;
    EXPECT_EQ(s.MaxUndoSteps, 1000) << k.what;
    EXPECT_EQ(s.BubbleHelp, 1) << k.what;
    EXPECT_EQ(s.KeyMode, 2) << k.what;
    // The damaged file is kept aside whole, and the defaults take its place
    // at the end even though nothing was changed.
    EXPECT_FALSE(std::filesystem::exists(f.FilePath())) << k.what;
    EXPECT_EQ(ReadFile(f.FilePath() + ".damaged"), k.bytes) << k.what;
    EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Written) << k.what;
    // The write puts a new file in place and leaves the one kept aside as it was.
    EXPECT_EQ(ReadFile(f.FilePath() + ".damaged"), k.bytes) << k.what;
    // Emptied so that the next check sees only boxes from the second read.
    f.boxes.clear();
    EXPECT_TRUE(ReadProgramDataFile(f.c, f.options)) << k.what;
    EXPECT_TRUE(f.boxes.empty()) << k.what;
    EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Unchanged) << k.what;
  }
}

TEST(ProgramDataFile, WhatIsNoPlainFileIsNotRead) {
  // Neither a FIFO nor a device may block the start or be read without end.
  for (const bool fifo : {true, false}) {
    Fixture f;
    std::filesystem::create_directories(f.options.Directory);
    if (fifo)
      ASSERT_EQ(::mkfifo(f.FilePath().c_str(), 0600), 0);
    else
      std::filesystem::create_symlink("/dev/zero", f.FilePath());
    EXPECT_FALSE(ReadProgramDataFile(f.c, f.options));
    EXPECT_EQ(f.boxes, std::vector<std::string>{"Error reading Quillo.dta (Not a regular file)"});
    EXPECT_EQ(f.c.ProgramSettings.MaxUndoSteps, 1000);
    // Unlike a damaged file, this one is not moved aside.
    EXPECT_FALSE(std::filesystem::exists(f.FilePath() + ".damaged"));
  }
}

TEST(ProgramDataFile, OnlyTheRecordIsReadOfALongerFile) {
  Fixture f;
  std::filesystem::create_directories(f.options.Directory);
  ASSERT_TRUE(platform::WriteWholeFile(f.FilePath(), DefaultsImage(0) + std::string(100000, 'x')).ok());
  EXPECT_TRUE(ReadProgramDataFile(f.c, f.options));
  EXPECT_TRUE(f.boxes.empty());
}

TEST(ProgramDataFile, AFailedWriteKeepsTheOldFileAndShowsTheBox) {
  struct Case {
    int language;
    const char* box;
  } cases[] = {{0, "Error writing Quillo.dta"}, {1, "Fehler Schreiben Quillo.dta"}};
  for (const Case& k : cases) {
    Fixture f;
    // The box follows this language and not the one in the data file: the file read below holds 0
    // in both cases, yet the second case gets the German text.
    f.c.IniSettings.Language = static_cast<Byte>(k.language);
    std::filesystem::create_directories(f.options.Directory);
    const std::string old = DefaultsImage(0);
    ASSERT_TRUE(platform::WriteWholeFile(f.FilePath(), old).ok());
    ASSERT_TRUE(ReadProgramDataFile(f.c, f.options));
    // Without a change the write would return Unchanged and never reach the full disk.
    f.c.ProgramSettings.HtmlBrowser = "firefox";
    {
      // The disk takes no more than 100 bytes: the write fails.
      FileSizeLimit full(100);
      EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Failed);
    }
    EXPECT_EQ(f.boxes, std::vector<std::string>{k.box});
    EXPECT_EQ(ReadFile(f.FilePath()), old);
  }
}

TEST(ProgramDataFile, TheConfigDirectoryIsCreatedOnWrite) {
  Fixture f;
  f.options.Directory = f.dir.Path() + "/a/b";
  // The result is of no interest here, but the call fills the record with the defaults that are
  // written next.
  ReadProgramDataFile(f.c, f.options);
  EXPECT_EQ(WriteProgramDataFile(f.c, f.options), ProgramDataWrite::Written);
  EXPECT_EQ(platform::FileSize(f.dir.Path() + "/a/b/Quillo.dta"), 12140);
}

TEST(ProgramDataFile, ItsDefaultPlaceIsTheUserConfigDirectory) {
  // With Directory left as it is by default, the path falls back to the user's configuration
  // directory.
  ProgramDataOptions options;
  EXPECT_EQ(ProgramDataFilePath(options), platform::UserConfigDir() + "/Quillo.dta");
}

TEST(ProgramDataFile, AGermanLocaleMeansAGermanSystem) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    bool german;
  } cases[] = {
      {"de_DE.UTF-8", nullptr, nullptr, true},
      {nullptr, nullptr, "de_AT", true},
      {nullptr, "de", "en_GB.UTF-8", true},
      {"C", nullptr, "de_DE", false},  // the first that is set decides
      {"", nullptr, "de_CH.UTF-8", true},
      {nullptr, nullptr, "den", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const Case& k : cases) {
    // In order of precedence, and in the same order as the values below.
    const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    const char* values[] = {k.lcAll, k.lcMessages, k.lang};
    for (int i = 0; i < 3; ++i) {
      // Null means unset and "" means set but empty. The case with an empty LC_ALL expects both to
      // pass the decision on to the next variable.
      if (values[i] != nullptr) {
        setenv(names[i], values[i], 1);
      } else {
        // The environment belongs to the whole process, so a value from the previous case or from
        // the caller's shell would otherwise decide this one.
        unsetenv(names[i]);
      }
    }
    EXPECT_EQ(GermanSystemLocale(), k.german) << (k.lang ? k.lang : "-");
  }
}

}  // namespace
