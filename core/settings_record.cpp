/*
 * Fills the tables and navigation rows that derive from the settings, and offers file-name and
 * lower-case helpers on the side. The steps share state in `Core`, so order matters. A case table
 * must be built before `ParseButtons`, which lower-cases its words through it. For each row
 * `ParseButtons` comes before `ParseFirstLastLineItems`, which compares its texts with the codes
 * already stored there. Both parsers pick up their words from the shared `WordArray`, right after
 * splitting.
 */
#include "core/settings_record.h"

#include <utility>

#include "core/core_state.h"
#include "platform/paths.h"

namespace {

// Capitals of code page 850 beside "A" to "Z" and their small letters.
// 80, D1, DE and E8 have no small letter in this table and stay as they are.
constexpr std::pair<Byte, Byte> kCp850Capitals[] = {
    {0x8E, 0x84}, {0x8F, 0x86}, {0x90, 0x82}, {0x92, 0x91}, {0x99, 0x94}, {0x9A, 0x81},
    {0x9D, 0x9B}, {0xA5, 0xA4}, {0xB5, 0xA0}, {0xB6, 0x83}, {0xB7, 0x85}, {0xC7, 0xC6},
    {0xD2, 0x88}, {0xD3, 0x89}, {0xD4, 0x8A}, {0xD6, 0xA1}, {0xD7, 0x8C}, {0xD8, 0x8B},
    {0xE0, 0xA2}, {0xE2, 0x93}, {0xE3, 0x95}, {0xE5, 0xE4}, {0xE9, 0xA3}, {0xEA, 0x96},
    {0xEB, 0x97}, {0xED, 0xEC},
};

void IdentityWithAsciiLetters(std::array<Byte, 256>& table) {
  for (unsigned i = 0; i < 256; ++i) table[i] = static_cast<Byte>(i);
  for (unsigned i = 'A'; i <= 'Z'; ++i) table[i] = static_cast<Byte>(i + 32);
}

Byte NavigationCode(std::string_view word) {
  if (word == "back") return 1;
  if (word == "forward") return 2;
  if (word == "content") return 3;
  if (word == "index") return 4;
  if (word == "homef") return 6;
  if (word == "max") return 7;
  return 0;
}

// The words `SplitWords` left in `WordArray`, at most one row's worth.
int WordsForRow(const Core& c) {
  // Stops at the first empty entry, so the words must lie without gaps from index 0.
  int n = 0;
  while (n < kNavigationItems && n < kWordArrayItems && !c.WordArray[n].empty()) ++n;
  return n;
}

}  // namespace

void SetIniDefaults(Core& c) {
  // The row parsers write only the positions they have words for. Without this reset, items of an
  // earlier load would survive behind a shorter list and upset the count comparison.
  for (auto& row : c.FirstLastLineItems) row.fill(NavigationItem{});
  for (auto& definition : c.IniSettings.FontDefinitions) definition.clear();
  for (auto& line : c.FontDefinitionLines) line.clear();
  c.FontOmitLinks.fill(0);
  c.LineStandardFont = 0;
  c.IniSettings.ContentsTags.clear();
  c.IniSettings.CreateContents = 1;
  c.IniSettings.CreateIndex = 1;
  c.IniSettings.WinhelpFontsForHtmlHeading = 0;
  c.IniSettings.ColorCorrection = 0;
  c.IniSettings.AutomaticHeadingEnumeration = 1;
}

// Reads `ExtendedLetters`, so it has to run again whenever that setting changes.
void BuildWordCharTable(Core& c) {
  c.WordCharTable.fill(0);
  for (unsigned i = '0'; i <= '9'; ++i) c.WordCharTable[i] = 1;
  for (unsigned i = 'A'; i <= 'Z'; ++i) c.WordCharTable[i] = 1;
  for (unsigned i = 'a'; i <= 'z'; ++i) c.WordCharTable[i] = 1;
  for (char ch : c.IniSettings.ExtendedLetters) c.WordCharTable[Code(ch)] = 1;
}

// Writes the same table as `BuildIsoCaseTable`; whichever runs last decides how `LowerCaseStr`
// works.
void BuildCaseTable(Core& c) {
  IdentityWithAsciiLetters(c.LowerCaseTable);
  for (const auto& [capital, small] : kCp850Capitals) c.LowerCaseTable[capital] = small;
}

void BuildIsoCaseTable(Core& c) {
  IdentityWithAsciiLetters(c.LowerCaseTable);
  for (unsigned i = 192; i <= 222; ++i) c.LowerCaseTable[i] = static_cast<Byte>(i + 32);
}

void ParseButtons(Core& c, int row, std::string_view functions) {
  if (row < 0 || row > 1) return;
  SplitWords(c, LowerCaseStr(c, functions));
  NavigationRow& items = c.FirstLastLineItems[row];
  // Own codes start right after 7, the highest fixed code: "back foo max bar" gets 1, 8, 7, 9 and
  // leaves `ButtonCount` at 9.
  Byte nextOwnCode = 8;
  c.ButtonCount = 7;
  const int words = WordsForRow(c);  // words beyond the row's fifteen items are ignored
  for (int i = 0; i < words; ++i) {
    const std::string& word = c.WordArray[i];
    NavigationItem& item = items[i];
    SetCut(item.Name, word, 20);
    item.Code = NavigationCode(word);
    if (item.Code == 0) {
      item.Code = nextOwnCode;
      c.ButtonCount = nextOwnCode;
      ++nextOwnCode;
    }
    item.ImageCopied = 0;
    if (item.Code == 6) {
      const auto& ini = c.IniSettings;
      // Needs both frame names already read; without a "homef" word `FramesUsed` keeps its value.
      c.FramesUsed = (ini.DefaultFrame != ini.ContentsFrame && ini.DefaultFrame != "_top") ? 1 : 0;
    }
  }
}

void ParseFirstLastLineItems(Core& c, int row, std::string_view texts) {
  if (row < 0 || row > 1) return;
  SplitWords(c, texts);
  NavigationRow& items = c.FirstLastLineItems[row];
  const int n = WordsForRow(c);  // words beyond the row's fifteen items are ignored
  for (int i = 0; i < n; ++i) SetCut(items[i].Label, c.WordArray[i], 30);
  if (n == 0) return;
  // Both lists fill from the front, so checking the border is enough. With functions "back forward
  // index" and two texts, item 2 has code 4 but no label, which counts as a difference.
  bool differs = !items[n - 1].Label.empty() && items[n - 1].Code == 0;
  if (n < kNavigationItems) {
    const NavigationItem& next = items[n];
    if (!next.Label.empty() && next.Code == 0) differs = true;
    if (next.Code != 0 && next.Label.empty()) differs = true;
  }
  if (differs)
    Report(c,
           "Bei erste/letzte Zeile (Text/function for first/last line) weicht die Anzahl von "
           "Funktionen und Text voneinander ab.",
           "The number of items differs between Text and function for first/last line.", true);
}

std::size_t FileNamePartStart(std::string_view name) {
  return name.size() - platform::FileNamePart(name).size();
}

std::string ChangeFileExt(std::string_view name, std::string_view ext) {
  const std::size_t dot = name.rfind('.');
  std::string result;
  // A dot in a directory does not count: in "a.b/readme" the dot at 1 lies before the name at 4,
  // so the extension is appended.
  if (dot == std::string_view::npos || dot < FileNamePartStart(name)) {
    result.assign(name);
    result += '.';
  } else {
    result.assign(name.substr(0, dot + 1));
  }
  result += ext;
  return Cut(result, 255);
}

// Until a case table is built, the zeroed table turns every character into code 0.
std::string LowerCaseStr(const Core& c, std::string_view text) {
  std::string result(text);
  for (char& ch : result) ch = static_cast<char>(c.LowerCaseTable[Code(ch)]);
  return result;
}
