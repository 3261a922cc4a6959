// The font dialog's values of a definition and the definition of its values.
#include "core/font_definition_values.h"

#include <memory>
#include <vector>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/file_names.h"
#include "core/fonts.h"

const std::array<FamilyWords, kFamilyCount> kFamilyWords = {{
    {"", ""},
    {"fswiss:Helvetica Helv", "Arial,Helv,Helvetica,Univers"},
    {"froman:Times_Roman Tms_Rmn", "Times_Roman,Tms_Rmn,Times_New_Roman,Garamond"},
    {"fmodern:Courier Courier", "Courier,Pica,System"},
}};

const std::array<std::string_view, kPhraseElementItems> kPhraseElementWords = {
    "", "EM", "STRONG", "DFN", "CODE", "SAMP", "VAR", "ADDRESS", "CITE"};

const std::array<std::string_view, 18> kFontSizeList = {
    "no", "5", "6 (-2)", "7", "8 (-1)", "9", "10 (0)", "11", "12 (+1)",
    "13", "14 (+2)", "16", "18", "20", "22", "24", "28", "32"};

namespace {

constexpr int kWhite = 6;

// A state of its own for the font compiler, with the caller's code page;
// errors are only noted.
std::unique_ptr<Core> ScratchState(const Core& settings) {
  auto scratch = std::make_unique<Core>();
  scratch->LowerCaseTable = settings.LowerCaseTable;
  scratch->SilentIniErrors = 1;
  return scratch;
}

// Compiles `definition` as the letter's only definition, from a cleared
// record.
const FontRecord& TranslateAlone(Core& c, char letter, std::string_view definition) {
  const int index = FontLetterIndex(letter);
  c.FontTable[index] = FontRecord{};
  c.FontOmitLinks[index] = 0;
  c.LineStandardFont = 0;
  c.IniSettings.FontDefinitions[index] = std::string(definition);
  TranslateFontDefinition(c, letter);
  return c.FontTable[index];
}

// "S" or "s" before a digit: the sizes of the definition are HTML sizes.
bool HasSizeMark(std::string_view word) {
  return word.size() >= 2 && (word[0] == 'S' || word[0] == 's') && IsDigit(word[1]);
}

// A word as the definition needs it written: in double quotes when it holds
// a blank.
std::string AsWritten(const std::string& word) {
  return word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
}

void AddWord(std::string& words, std::string_view word) {
  if (word.empty()) return;
  if (!words.empty()) words += ' ';
  words += word;
}

// The words of the definition that no control shows, each compiled alone:
// the face words in order, the last HTML and the last IPF foreground colour
// word; and whether a size carries the HTML size mark.
void CarriedWords(Core& c, char letter, std::string_view definition, FontDialogValues& values) {
  SplitWords(c, definition);
  const auto words = c.WordArray;
  std::string htmlColor;
  std::string ipfColor;
  for (const std::string& word : words) {
    if (word.empty()) break;
    if (HasSizeMark(word)) values.HtmlSizeMark = true;
    const std::string written = AsWritten(word);
    const FontRecord& alone = TranslateAlone(c, letter, written);
    if (!c.FontFaceWords.empty()) {
      AddWord(values.FaceWords, written);
    } else if (!c.FontForeColorWord.empty()) {
      ipfColor = written;
    } else if (alone.ForeColor != kNoColor) {
      htmlColor = written;
    }
  }
  AddWord(values.ForeColorWords, htmlColor);
  AddWord(values.ForeColorWords, ipfColor);
}

// The size field of a record: "no" or the point size, and the relative size
// in parentheses with its sign.
std::string SizeField(const FontRecord& font) {
  std::string size = font.PointSize == 0 ? "no" : std::to_string(font.PointSize);
  if (font.HtmlRelSize != kNoRelSize)
    size += " (" + std::string(font.HtmlRelSize >= 0 ? "+" : "") + std::to_string(font.HtmlRelSize) + ")";
  return size;
}

int PhraseElementItem(std::string_view style) {
  for (int item = 1; item < kPhraseElementItems; ++item)
    if (style == kPhraseElementWords[item]) return item;
  return 0;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The size words of the size field: the relative size in parentheses first,
// then the point size; "no" stands for no point size.
void AddSizeWords(std::string& words, std::string_view size, bool htmlSizeMark) {
  size = Trimmed(size);
  std::string_view point = size;
  const std::size_t open = size.find(" (");
  if (!size.empty() && size.back() == ')' && open != std::string_view::npos) {
    AddWord(words, Trimmed(size.substr(open + 2, size.size() - open - 3)));
    point = Trimmed(size.substr(0, open));
  }
  if (point.empty() || point == "no") return;
  if (htmlSizeMark && IsDigit(point[0])) {
    AddWord(words, "S" + std::string(point));
  } else {
    AddWord(words, point);
  }
}

}  // namespace

FontDialogValues ReadFontDefinition(const Core& settings, char letter, std::string_view definition) {
  FontDialogValues values;
  if (FontLetterIndex(letter) < 0) letter = '@';
  if (definition.empty()) return values;
  const std::unique_ptr<Core> scratch = ScratchState(settings);
  Core& c = *scratch;
  CarriedWords(c, letter, definition, values);

  const FontRecord& font = TranslateAlone(c, letter, definition);
  values.Family = font.FaceFamily;
  values.UsePhraseElements = definition.find(',') == std::string_view::npos;
  values.PreFormatted = font.HtmlStyle == "PRE";
  values.PhraseElement = values.PreFormatted ? -1 : PhraseElementItem(font.HtmlStyle);
  values.Size = SizeField(font);
  values.PointSize = font.PointSize;
  values.ForeColor = font.ForeColor == kNoColor ? -1 : font.ForeColor;
  values.BackColor = font.BackColor == kNoColor ? -1 : font.BackColor;
  values.CodePage = font.IpfCodepage > 0 ? std::to_string(font.IpfCodepage) : std::string();
  values.LineStandard = c.LineStandardFont == letter;
  values.OmitLinks = c.FontOmitLinks[FontLetterIndex(letter)] != 0;
  values.Center = font.Center != 0;
  return values;
}

std::string BuildFontDefinition(const FontDialogValues& values) {
  std::string words;
  if (values.FamilyChosen && values.Family > 0 && values.Family < kFamilyCount) {
    const FamilyWords& family = kFamilyWords[values.Family];
    AddWord(words, family.Always);
    if (!values.UsePhraseElements) AddWord(words, family.FaceList);
  } else if (!values.FamilyChosen) {
    AddWord(words, values.FaceWords);
  }
  AddSizeWords(words, values.Size, values.HtmlSizeMark);
  if (values.PreFormatted) {
    AddWord(words, "PRE");
  } else if (values.PhraseElement > 0 && values.PhraseElement < kPhraseElementItems) {
    AddWord(words, kPhraseElementWords[values.PhraseElement]);
  }
  if (values.ForeColorChosen && values.ForeColor >= 0 && values.ForeColor < kColorCount) {
    AddWord(words, HtmlColorNames[values.ForeColor]);
    AddWord(words, IpfColorNames[values.ForeColor]);
  } else if (!values.ForeColorChosen) {
    AddWord(words, values.ForeColorWords);
  }
  if (values.BackColor >= 0 && values.BackColor < kColorCount && values.BackColor != kWhite)
    AddWord(words, UpperCaseStr(IpfColorNames[values.BackColor]));
  AddWord(words, Trimmed(values.CodePage));
  if (values.LineStandard) AddWord(words, "LineStandard");
  if (values.OmitLinks) AddWord(words, "OmitLinks");
  if (values.Center) AddWord(words, "Center");
  return words;
}

int SampleSizeOf(std::string_view size) {
  size = Trimmed(size);
  const std::string_view first = size.substr(0, size.find(' '));
  if (first.empty() || first.size() > 3) return 10;
  int points = 0;
  for (char ch : first) {
    if (!IsDigit(ch)) return 10;
    points = points * 10 + (ch - '0');
  }
  return points > 0 ? points : 10;
}

std::string FontListLine(char letter, std::string_view definition) {
  return std::string(1, letter) + " = " + std::string(definition);
}

char FontListLetter(std::string_view line) { return line.empty() ? 0 : line[0]; }

std::string FontListDefinition(std::string_view line) {
  return line.size() > 4 ? std::string(line.substr(4)) : std::string();
}
