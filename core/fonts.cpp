// The font compiler and the colour and style tables.
#include "core/fonts.h"

#include <cmath>
#include <limits>

#include "core/core_state.h"
#include "core/settings_reader.h"

// The position is the colour number that ForeColor and BackColor hold, and IpfColorNames and
// ColorRgbTable use the same positions, so a change of order must be made in all three. The font
// dialog also counts on White being 6.
const std::array<std::string_view, kColorCount> HtmlColorNames = {
    "Black", "Green", "Silver", "Lime", "Gray",   "Olive",   "White", "Yellow",
    "Maroon", "Navy", "Red",    "Blue", "Purple", "Teal",    "Fuchsia", "Aqua"};

// An empty entry means IPF has no word for that colour. The same word can differ between the
// tables: IPF "green" is 3, the place of HTML "Lime", while HTML "Green" is 1.
const std::array<std::string_view, kColorCount> IpfColorNames = {
    "black", "", "", "green", "", "neutral", "white", "yellow",
    "",      "", "red", "blue", "", "",      "",      "cyan"};

const std::array<RgbColor, kColorCount> ColorRgbTable = {{
    {0x00, 0x00, 0x00}, {0x00, 0x80, 0x00}, {0xC0, 0xC0, 0xC0}, {0x00, 0xFF, 0x00},
    {0x80, 0x80, 0x80}, {0x80, 0x80, 0x00}, {0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0x00},
    {0x80, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0xFF, 0x00, 0x00}, {0x00, 0x00, 0xFF},
    {0x80, 0x00, 0x80}, {0x00, 0x80, 0x80}, {0xFF, 0x00, 0xFF}, {0x00, 0xFF, 0xFF},
}};

const std::array<std::string_view, 8> HtmlStyleNames = {
    "EM", "STRONG", "DFN", "CODE", "SAMP", "VAR", "ADDRESS", "CITE"};

namespace {

constexpr std::size_t kFaceWordLength = 70;

bool IsCapital(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsSmall(char ch) { return ch >= 'a' && ch <= 'z'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Text beyond the capacity is cut off without a report, even in the middle of a word.
void Append(std::string& field, std::string_view text, std::size_t capacity) {
  field.append(text);
  if (field.size() > capacity) field.resize(capacity);
}

// Rounded to the nearest whole number, halves away from zero.
long RoundHalfAway(double x) { return std::lround(x); }

// A whole decimal number with an optional sign, within the 16-bit range of
// the fields that receive it.
bool ReadWholeNumber(std::string_view word, long& number) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < word.size() && (word[pos] == '+' || word[pos] == '-')) {
    negative = word[pos] == '-';
    ++pos;
  }
  if (pos == word.size()) return false;
  long value = 0;
  for (; pos < word.size(); ++pos) {
    if (!IsDigit(word[pos])) return false;
    value = value * 10 + (word[pos] - '0');
    // Stopping here keeps a long row of digits from overflowing `value`; the exact 16-bit limits
    // are tested once the sign is applied.
    if (value > 40000) return false;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max())
    return false;
  number = value;
  return true;
}

// A word of class other: a point size, a relative size or a code page.
void CompileSizeWord(Core& c, FontRecord& font, const std::string& word, bool sizeMark) {
  long n = 0;
  if (!ReadWholeNumber(word, n)) {
    IniLineError(c, "Zahl erwartet", "number expected");
    n = 0;
  }
  // A plus sign, zero or a negative number makes the size relative: "+1", "0" and "-1" are
  // relative, "1" is a point size. A word that was no number goes on as relative size 0.
  const bool relative = (!word.empty() && word[0] == '+') || n < 1;
  if (relative) font.HtmlRelSize = static_cast<std::int16_t>(n);
  // Numbers from 200 up are code pages: "850" adds " codepage=850" and leaves the point size
  // alone.
  if (n >= 200) {
    Append(font.IpfFont, " codepage=" + word, kIpfFontCapacity);
    font.IpfCodepage = static_cast<std::int16_t>(n);
    return;
  }
  const double factor = c.ProjectSettings.FontFactor;
  long size = n;
  // With a factor of 1, "12" gives height 12 and width 7 (7.2 rounded), so the IPF text is "
  // size=12x7".
  if (!relative) {
    font.PointSize = static_cast<std::int16_t>(n);
    const long height = RoundHalfAway(factor * static_cast<double>(n));
    // The factor is applied a second time for the width.
    const long width =
        RoundHalfAway(static_cast<double>(RoundHalfAway(factor * static_cast<double>(height))) * 0.6);
    Append(font.IpfFont, " size=" + std::to_string(height) + "x" + std::to_string(width),
           kIpfFontCapacity);
    size = height;
  }
  long htmlSize = size;
  // Without the size mark the height is turned into an HTML size: 14 gives the root of 9, so 3.
  // Heights up to 5 give 0, which also keeps the root from getting a negative number.
  if (!sizeMark) htmlSize = size <= 5 ? 0 : RoundHalfAway(std::sqrt(static_cast<double>(size - 5)));
  // The first size word wins in the HTML tag, while RtfSize below takes the last.
  // BuildFontDefinition therefore writes the relative size first: "+1 12" gives HTML " size=+1"
  // and RTF size 12 at factor 1.
  if (!Contains(font.HtmlFont, "size=")) {
    if (relative)
      Append(font.HtmlFont, (n >= 0 ? " size=+" : " size=") + std::to_string(n), kHtmlFontCapacity);
    else
      Append(font.HtmlFont, " size=" + std::to_string(htmlSize), kHtmlFontCapacity);
  }
  font.RtfSize = static_cast<std::int16_t>(size);
}

// Sorts one word by the first test that fits, so the order of the tests decides what an ambiguous
// word means. `sizeMark` belongs to the caller and stays set for the words that follow.
void CompileWord(Core& c, char letter, FontRecord& font, std::string w, bool& sizeMark) {
  // A size mark: "S" or "s" before a digit marks the sizes of the rest of the
  // definition as HTML sizes.
  if (w.size() >= 2 && (w[0] == 'S' || w[0] == 's') && IsDigit(w[1])) {
    w.erase(0, 1);
    sizeMark = true;
  }
  const bool capital = IsCapital(w[0]);
  const bool small = IsSmall(w[0]);
  const std::string lower = LowerCaseStr(c, w);

  if (lower == "center") {
    font.Center = 1;
    return;
  }
  const int ipfColor = FindIpfColor(c, w);
  const bool htmlSpelling = w.size() >= 2 && capital && IsSmall(w[1]);  // such as "Red"
  // The spelling selects the use: "red" is the IPF foreground, "RED" the IPF background, and "Red"
  // falls through to the HTML colours.
  if (ipfColor >= 0 && !htmlSpelling) {
    if (small) {
      Append(font.IpfColor, " fc=" + lower, kIpfColorCapacity);
      // An IPF word only fills an empty ForeColor, whereas an HTML colour overwrites it, so "red
      // Blue" and "Blue red" both end with 11, blue.
      if (font.ForeColor == kNoColor) font.ForeColor = static_cast<Byte>(ipfColor);
      SetCut(c.FontForeColorWord, w, kFontForeColorWordCapacity);
    } else {
      Append(font.IpfColor, " bc=" + lower, kIpfColorCapacity);
      font.BackColor = static_cast<Byte>(ipfColor);
    }
    return;
  }
  const int htmlColor = FindHtmlColor(w);
  if (htmlColor >= 0) {
    Append(font.HtmlFont, " color=" + w, kHtmlFontCapacity);
    font.ForeColor = static_cast<Byte>(htmlColor);
    return;
  }
  // A comma marks an HTML face list. The family tests run in fixed order, not in list order, so
  // "Times_Roman,Helv" counts as family 1.
  if (Contains(w, ",")) {
    Append(font.HtmlFont, " face=" + w, kHtmlFontCapacity);
    if (Contains(lower, "arial") || Contains(lower, "helv"))
      font.FaceFamily = 1;
    else if (Contains(lower, "times") || Contains(lower, "tms"))
      font.FaceFamily = 2;
    else if (Contains(lower, "courier") || Contains(lower, "system"))
      font.FaceFamily = 3;
    Append(c.FontFaceWords, " " + w, kFontFaceWordsCapacity);
    return;
  }
  // Only capitals match; "em" would pass on and end as an IPF face name. A later style word
  // replaces an earlier one.
  if (IsHtmlStyle(w) || w == "PRE") {
    SetCut(font.HtmlStyle, w, kHtmlStyleCapacity);
    return;
  }
  const int index = FontLetterIndex(letter);
  if (lower == "omitlinks") {
    // This flag and LineStandardFont lie outside the font record and are not reset by
    // TranslateFontDefinition, which is why TranslateAlone clears them itself.
    c.FontOmitLinks[index] = 1;
    return;
  }
  if (lower == "linestandard") {
    // There is one such font for all letters, so the last definition compiled with this word wins.
    c.LineStandardFont = letter;
    return;
  }
  if (!capital && !small) {
    CompileSizeWord(c, font, w, sizeMark);
    return;
  }
  const std::size_t colon = lower.find(':');
  if (colon != std::string::npos) {
    std::string face = lower;
    // "froman:Times_Roman" becomes the RTF face "froman times roman".
    face[colon] = ' ';
    for (char& ch : face)
      if (ch == '_') ch = ' ';
    SetCut(font.RtfFace, face, kRtfFaceCapacity);
    if (Contains(lower, "fswiss"))
      font.FaceFamily = 1;
    else if (Contains(lower, "froman"))
      font.FaceFamily = 2;
    else if (Contains(lower, "fmodern"))
      font.FaceFamily = 3;
    Append(c.FontFaceWords, " " + w, kFontFaceWordsCapacity);
    return;
  }
  // Any other word names an IPF face.
  if (small) w[0] = static_cast<char>(w[0] - 'a' + 'A');
  // Noted before the underscore is replaced, so that the noted word keeps the spelling of a
  // definition: "Tms_Rmn" here, 'Tms Rmn' in single quotes in the IPF text.
  Append(c.FontFaceWords, " " + w, kFontFaceWordsCapacity);
  const std::size_t underscore = w.find('_');
  if (underscore != std::string::npos) {
    w[underscore] = ' ';
    w = "'" + w + "'";
  }
  if (w.size() > kFaceWordLength) w.resize(kFaceWordLength);
  Append(font.IpfFont, " facename=" + w, kIpfFontCapacity);
}

}  // namespace

// A letter outside the table gets the record of "@", so writing through the result would then
// change that one.
FontRecord& FontRecordOf(Core& c, char letter) {
  const int index = FontLetterIndex(letter);
  return c.FontTable[index < 0 ? 0 : index];
}

const FontRecord& FontRecordOf(const Core& c, char letter) {
  const int index = FontLetterIndex(letter);
  return c.FontTable[index < 0 ? 0 : index];
}

bool IsHtmlStyle(std::string_view word) {
  for (std::string_view name : HtmlStyleNames)
    if (word == name) return true;
  return false;
}

int FindHtmlColor(std::string_view word) {
  for (int i = 0; i < kColorCount; ++i)
    if (word == HtmlColorNames[i]) return i;
  return -1;
}

int FindIpfColor(const Core& c, std::string_view word) {
  if (word.empty()) return -1;
  const std::string lower = LowerCaseStr(c, word);
  for (int i = 0; i < kColorCount; ++i)
    if (!IpfColorNames[i].empty() && lower == IpfColorNames[i]) return i;
  return -1;
}

// Compiles one letter's definition into its record. Only the fields set below are reset; the text
// fields are appended to, so the caller must supply a cleared record, as CompileFontTable and
// TranslateAlone do. An unknown letter or empty definition changes nothing.
void TranslateFontDefinition(Core& c, char letter) {
  const int index = FontLetterIndex(letter);
  if (index < 0) return;
  const std::string definition = c.IniSettings.FontDefinitions[index];
  if (definition.empty()) return;
  // A bad word is reported at the definition's own line: the line it was read
  // from, or, for a definition the settings file did not give as it stands
  // now, the line that would give it.
  const std::string lastLine = c.IniLine;
  const std::string& readFrom = c.FontDefinitionLines[index];
  c.IniLine = readFrom.find(definition) != std::string::npos
                  ? readFrom
                  : "Font " + std::string(1, letter) + " = " + definition;
  FontRecord& font = c.FontTable[index];
  font.RtfSize = 0;
  font.PointSize = 0;
  font.ForeColor = kNoColor;
  font.BackColor = kNoColor;
  font.HtmlRelSize = kNoRelSize;
  font.FaceFamily = 0;
  // These two describe only the definition compiled last; CarriedWords reads them after each
  // single word to tell what kind it was.
  c.FontFaceWords.clear();
  c.FontForeColorWord.clear();
  bool sizeMark = false;

  SplitWords(c, definition);
  // Copied first: a word's error report must not disturb the list.
  const auto words = c.WordArray;
  for (const std::string& word : words) {
    if (word.empty()) break;
    CompileWord(c, letter, font, word, sizeMark);
  }

  // Attributes that no word has set are filled in, so that the IPF texts name both colours, a size
  // and a face.
  if (!Contains(font.IpfColor, "fc=")) Append(font.IpfColor, " fc=default", kIpfColorCapacity);
  if (!Contains(font.IpfColor, "bc=")) Append(font.IpfColor, " bc=default", kIpfColorCapacity);
  if (!Contains(font.IpfFont, "size=")) Append(font.IpfFont, " size=0x0", kIpfFontCapacity);
  if (!Contains(font.IpfFont, "facename="))
    Append(font.IpfFont, " facename=default", kIpfFontCapacity);
  // The attributes give way so that the tag keeps its closing ">".
  const std::size_t room = kHtmlFontCapacity - std::string_view("<font>").size();
  if (font.HtmlFont.size() > room) font.HtmlFont.resize(room);
  font.HtmlFont = "<font" + font.HtmlFont + ">";
  if (font.RtfFace.empty()) font.RtfFace = "fnil";
  // Each face word was appended with a blank in front; the first one is dropped here.
  if (!c.FontFaceWords.empty() && c.FontFaceWords[0] == ' ') c.FontFaceWords.erase(0, 1);
  // Puts back the line saved above, so that later reports do not point to this definition.
  c.IniLine = lastLine;
}

void CompileFontTable(Core& c) {
  c.FontTable.fill(FontRecord{});
  FontRecord& standard = c.FontTable[0];
  // An undefined "@" keeps these defaults, because TranslateFontDefinition returns early on an
  // empty definition; other undefined letters keep a blank record.
  standard.IpfFont = " facename=default size=0x0";
  standard.IpfColor = " fc=default bc=default";
  for (int i = 0; i < kFontLetterCount; ++i) TranslateFontDefinition(c, static_cast<char>('@' + i));
}
