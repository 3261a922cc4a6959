/*
 * Checks the steps that turn raw settings into lookup tables and navigation rows: letter tables
 * for two code pages, the word character table, the start values, the two rows of first/last line
 * items, and the file extension helper. The tables and rows live in the core, so most tests
 * prepare a core, run one builder or parser on it and read the fields it left behind. For the rows
 * the order matters: defaults first, then the functions, then the texts, which are counted against
 * the functions already stored. Several tests put odd values in beforehand, so that a field left
 * untouched can be told from one that was written.
 */
#include "core/settings_record.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "tests/support/test_core.h"

namespace {

using Fixture = TestCore;

// The map holds just the codes that change, and the loop expects a code missing from it to map to
// itself. This catches a wrong pair as well as a pair too many.
TEST(LowerCaseTable, CodePage850OverAllCodes) {
  // Capital to small letter, written from the code page's letter pairs.
  std::map<unsigned, unsigned> expected = {
      {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82}, {0x92, 0x91}, {0x99, 0x94}, {0x9A, 0x81},
      {0x9D, 0x9B}, {0xA5, 0xA4}, {0xB5, 0xA0}, {0xB6, 0x83}, {0xB7, 0x85}, {0xC7, 0xC6},
      {0xD2, 0x88}, {0xD3, 0x89}, {0xD4, 0x8A}, {0xD6, 0xA1}, {0xD7, 0x8C}, {0xD8, 0x8B},
      {0xE0, 0xA2}, {0xE2, 0x93}, {0xE3, 0x95}, {0xE5, 0xE4}, {0xE9, 0xA3}, {0xEA, 0x96},
      {0xEB, 0x97}, {0xED, 0xEC}};
  for (unsigned ch = 'A'; ch <= 'Z'; ++ch) expected[ch] = ch + 32;
  Core c;
  // With zeros in place, an entry the builder skips shows up as 0 instead of its own code.
  c.LowerCaseTable.fill(0);
  BuildCaseTable(c);
  for (unsigned code = 0; code < 256; ++code) {
    const auto it = expected.find(code);
    EXPECT_EQ(c.LowerCaseTable[code], it == expected.end() ? code : it->second) << "code " << code;
  }
  // Capital C cedilla and the three other capitals without a pair stay.
  for (unsigned code : {0x80u, 0xD1u, 0xDEu, 0xE8u}) EXPECT_EQ(c.LowerCaseTable[code], code);
}

// In this table the small letter is the capital plus 32 over the whole run 192 to 222, so 0xC4
// (196) becomes 0xE4 (228). Code 223 lies just past the run and stays.
TEST(LowerCaseTable, Iso8859OverAllCodes) {
  Core c;
  BuildIsoCaseTable(c);
  for (unsigned code = 0; code < 256; ++code) {
    unsigned expected = code;
    if ((code >= 'A' && code <= 'Z') || (code >= 192 && code <= 222)) expected = code + 32;
    EXPECT_EQ(c.LowerCaseTable[code], expected) << "code " << code;
  }
  EXPECT_EQ(c.LowerCaseTable[215], 247);  // multiplication sign to division sign
}

TEST(LowerCaseStr, GoesThroughTheTable) {
  Fixture f;
  // The literals are split because a hex escape takes in all hex digits that follow; without the
  // split, B and C would become part of the escape.
  EXPECT_EQ(LowerCaseStr(f.c, "\x8E" "BC\x80z."), "\x84" "bc\x80z.");
  BuildIsoCaseTable(f.c);
  EXPECT_EQ(LowerCaseStr(f.c, "\xC4Xy\xD7"), "\xE4xy\xF7");
  EXPECT_EQ(LowerCaseStr(f.c, ""), "");
}

TEST(WordCharTable, LettersDigitsAndExtendedLettersOnly) {
  Core c;
  c.IniSettings.ExtendedLetters = "\x84\x94\x81";  // the three small umlauts in code page 850
  BuildWordCharTable(c);
  for (unsigned code = 0; code < 256; ++code) {
    const bool word = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                      (code >= 'a' && code <= 'z') || code == 0x84 || code == 0x94 || code == 0x81;
    EXPECT_EQ(c.WordCharTable[code], word ? 1 : 0) << "code " << code;
  }
  EXPECT_EQ(c.WordCharTable['_'], 0);
  // Rebuilding drops letters no longer listed.
  c.IniSettings.ExtendedLetters.clear();
  // The builder has to write zeros as well as ones, or a letter from the earlier list would still
  // count as part of a word.
  BuildWordCharTable(c);
  EXPECT_EQ(c.WordCharTable[0x84], 0);
}

// Fields are set away from their defaults first, so a passing check proves that SetIniDefaults
// wrote them and not that the core started that way.
TEST(SetIniDefaults, EmptiesTablesAndSetsOptionalKeys) {
  Fixture f;
  auto& ini = f.c.IniSettings;
  f.c.FirstLastLineItems[1][3] = NavigationItem{8, "help", "Hilfe", 1};
  ini.FontDefinitions[5] = "Arial 12";
  f.c.FontOmitLinks[2] = 1;
  f.c.LineStandardFont = 'L';
  ini.ContentsTags = "bgcolor=white";
  ini.AutomaticHeadingEnumeration = 0;
  ini.ColorCorrection = 1;
  ini.WinhelpFontsForHtmlHeading = 1;
  ini.CreateContents = ini.CreateIndex = 0;
  ini.Toggles = "*/_";  // a field without a default keeps its value
  SetIniDefaults(f.c);
  EXPECT_EQ(f.c.FirstLastLineItems[1][3], NavigationItem{});
  EXPECT_TRUE(ini.FontDefinitions[5].empty());
  EXPECT_EQ(f.c.FontOmitLinks[2], 0);
  EXPECT_EQ(f.c.LineStandardFont, 0);
  EXPECT_TRUE(ini.ContentsTags.empty());
  EXPECT_EQ(ini.CreateContents, 1);
  EXPECT_EQ(ini.CreateIndex, 1);
  EXPECT_EQ(ini.WinhelpFontsForHtmlHeading, 0);
  EXPECT_EQ(ini.ColorCorrection, 0);
  EXPECT_EQ(ini.AutomaticHeadingEnumeration, 1);
  EXPECT_EQ(ini.Toggles, "*/_");
}

// Items with code 0 are skipped, so the result is the codes in row order without gaps; it can't
// show at which index a code stood.
std::vector<int> RowCodes(const Core& c, int row) {
  std::vector<int> codes;
  for (const auto& item : c.FirstLastLineItems[row])
    if (item.Code) codes.push_back(item.Code);
  return codes;
}

// Known words have fixed codes, such as back 1 and max 7. Any other word, help included, takes the
// next number above ButtonCount, which stands at 7 when there are none: "own1 back own2 own3"
// gives 8, 1, 9, 10 and a count of 10. Quotes keep words with a space together as one item, and
// letter case doesn't matter.
TEST(ParseButtons, CodesNamesAndButtonCount) {
  struct Case {
    std::string functions;
    std::vector<int> codes;
    int buttonCount;
  } cases[] = {
      {"back forward content index help", {1, 2, 3, 4, 8}, 8},
      {"back  max", {1, 7}, 7},
      {"BACK Index homef", {1, 4, 6}, 7},
      {"own1 back own2 own3", {8, 1, 9, 10}, 10},
      {"\"my help\" back", {8, 1}, 8},
      {"", {}, 7},
      {"backward maxi", {8, 9}, 9},  // only the exact words are known functions
  };
  for (const auto& k : cases) {
    Fixture f;
    SetIniDefaults(f.c);
    ParseButtons(f.c, 0, k.functions);
    EXPECT_EQ(RowCodes(f.c, 0), k.codes) << k.functions;
    EXPECT_EQ(f.c.ButtonCount, k.buttonCount) << k.functions;
    EXPECT_TRUE(RowCodes(f.c, 1).empty());
  }
}

// A name is cut to 20 characters, so the alphabet ends at t. Parsing also clears ImageCopied for
// an item it fills.
TEST(ParseButtons, NamesAreLowerCaseAndCut) {
  Fixture f;
  SetIniDefaults(f.c);
  f.c.FirstLastLineItems[0][0].ImageCopied = 1;
  ParseButtons(f.c, 0, "Back \"My Help\" ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  const auto& row = f.c.FirstLastLineItems[0];
  EXPECT_EQ(row[0].Name, "back");
  EXPECT_EQ(row[0].ImageCopied, 0);
  EXPECT_EQ(row[1].Name, "my help");
  EXPECT_EQ(row[2].Name, "abcdefghijklmnopqrst");
  EXPECT_EQ(row[2].Code, 9);
}

// The second call writes item 0 alone, turning 1, 2, 3 into 4, 2, 3. A caller that wants a clean
// row has to empty it first, as SetIniDefaults does.
TEST(ParseButtons, ItemsAfterTheLastWordKeepTheirValues) {
  Fixture f;
  SetIniDefaults(f.c);
  ParseButtons(f.c, 1, "back forward content");
  ParseButtons(f.c, 1, "index");
  EXPECT_EQ(RowCodes(f.c, 1), (std::vector<int>{4, 2, 3}));
}

// The first fifteen words take the numbers 8 to 22. A count of 22, not 27, shows that the ignored
// words use up no number, and the empty second row shows that nothing runs over into it.
TEST(ParseButtons, WordsBeyondFifteenAreIgnored) {
  Fixture f;
  SetIniDefaults(f.c);
  std::string functions;
  for (int i = 1; i <= 20; ++i) functions += "own" + std::to_string(i) + " ";
  ParseButtons(f.c, 0, functions);
  const auto codes = RowCodes(f.c, 0);
  ASSERT_EQ(codes.size(), 15u);
  EXPECT_EQ(codes.back(), 22);
  EXPECT_EQ(f.c.ButtonCount, 22);
  EXPECT_EQ(f.c.FirstLastLineItems[0][14].Name, "own15");
  EXPECT_TRUE(RowCodes(f.c, 1).empty());
}

// A homef item turns frames on when the default frame differs from the contents frame and isn't
// "_top". An empty default frame counts as different.
TEST(ParseButtons, HomefDecidesFramesUsed) {
  struct Case {
    std::string defaultFrame, contentsFrame;
    int framesUsed;
  } cases[] = {
      {"main", "contents", 1}, {"main", "main", 0}, {"_top", "contents", 0}, {"", "contents", 1},
  };
  for (const auto& k : cases) {
    Fixture f;
    f.c.IniSettings.DefaultFrame = k.defaultFrame;
    f.c.IniSettings.ContentsFrame = k.contentsFrame;
    // 7 is neither of the two results, so a missing write can't pass by chance.
    f.c.FramesUsed = 7;
    ParseButtons(f.c, 0, "back homef");
    EXPECT_EQ(f.c.FramesUsed, k.framesUsed) << k.defaultFrame << "/" << k.contentsFrame;
  }
  Fixture f;
  f.c.FramesUsed = 7;
  ParseButtons(f.c, 0, "back max");
  EXPECT_EQ(f.c.FramesUsed, 7);  // only a homef item touches it
}

constexpr const char* kCountMessage =
    "The number of items differs between Text and function for first/last line.";

// A mismatch is reported in both directions, too few texts or too many. An empty text with
// functions present is accepted, while a text without functions is not.
TEST(ParseFirstLastLineItems, ChecksTheItemCount) {
  struct Case {
    std::string functions, texts;
    bool message;
  } cases[] = {
      {"back forward content index", "Back Forward Contents", true},
      {"back forward content index", "Back Forward Contents Index", false},
      {"back forward content index", "", false},
      {"back forward content", "Back Forward Contents Index", true},
      {"", "Back", true},
      {"back", "\"Go back\"", false},
  };
  for (const auto& k : cases) {
    Fixture f;
    SetIniDefaults(f.c);
    ParseButtons(f.c, 0, k.functions);
    ParseFirstLastLineItems(f.c, 0, k.texts);
    EXPECT_EQ(f.rep.ErrorsContain(kCountMessage), k.message) << k.functions << " | " << k.texts;
    EXPECT_TRUE(f.rep.messages.empty());
  }
}

// Labels are cut to 30 characters: "Hilfe und Index " takes 16, which leaves room for 14 of the
// digits.
TEST(ParseFirstLastLineItems, LabelsKeepCaseAndAreCut) {
  Fixture f;
  SetIniDefaults(f.c);
  ParseButtons(f.c, 1, "back help");
  ParseFirstLastLineItems(f.c, 1, "Zur\x81" "ck \"Hilfe und Index 0123456789012345678\"");
  const auto& row = f.c.FirstLastLineItems[1];
  EXPECT_EQ(row[0].Label, "Zur\x81" "ck");
  EXPECT_EQ(row[1].Label, "Hilfe und Index 01234567890123");
  EXPECT_EQ(row[1].Label.size(), 30u);
  EXPECT_TRUE(f.rep.errors.empty());
}

TEST(ParseFirstLastLineItems, GermanMessage) {
  Fixture f;
  f.c.IniSettings.Language = 1;
  // The defaults are set after the language, and must leave it alone for the German message to
  // appear.
  SetIniDefaults(f.c);
  ParseButtons(f.c, 0, "back forward");
  ParseFirstLastLineItems(f.c, 0, "Zur\x81" "ck");
  ASSERT_EQ(f.rep.errors.size(), 1u);
  EXPECT_EQ(f.rep.errors[0],
            "Bei erste/letzte Zeile (Text/function for first/last line) weicht die Anzahl von "
            "Funktionen und Text voneinander ab.");
}

// Eighteen texts against fifteen functions raise no error, because words past the last item aren't
// counted. Below that limit a surplus text is an error.
TEST(ParseFirstLastLineItems, WordsBeyondFifteenAreIgnored) {
  Fixture f;
  SetIniDefaults(f.c);
  std::string functions, texts;
  for (int i = 1; i <= 15; ++i) functions += "f" + std::to_string(i) + " ";
  for (int i = 1; i <= 18; ++i) texts += "T" + std::to_string(i) + " ";
  ParseButtons(f.c, 0, functions);
  ParseFirstLastLineItems(f.c, 0, texts);
  EXPECT_EQ(f.c.FirstLastLineItems[0][14].Label, "T15");
  EXPECT_TRUE(f.c.FirstLastLineItems[1][0].Label.empty());
  EXPECT_TRUE(f.rep.errors.empty());
}

// A dot counts as the start of an extension only after the last separator, with either kind of
// slash, so the dot in DOCS.V2 survives. An empty extension still leaves the dot, and the result
// is limited to 255 characters.
TEST(ChangeFileExt, ReplacesOrAppendsTheExtensionOfTheFileName) {
  const std::pair<std::string, std::string> cases[] = {
      {"manual.txt", "manual.INI"},
      {"manual", "manual.INI"},
      {"manual.", "manual.INI"},
      {"a.b.txt", "a.b.INI"},
      {"C:\\DOCS.V2\\MANUAL", "C:\\DOCS.V2\\MANUAL.INI"},
      {"C:\\DOCS.V2\\MANUAL.TXT", "C:\\DOCS.V2\\MANUAL.INI"},
      {"/home/u/docs.v2/manual", "/home/u/docs.v2/manual.INI"},
      {"../manual", "../manual.INI"},
      {"", ".INI"},
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(ChangeFileExt(name, "INI"), expected) << name;
  EXPECT_EQ(ChangeFileExt("x.rtf", ""), "x.");
  EXPECT_EQ(ChangeFileExt(std::string(300, 'a'), "INI").size(), 255u);
}

}  // namespace
