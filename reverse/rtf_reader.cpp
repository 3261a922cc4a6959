// The RTF grammar: groups, control words (letters, an optional signed number
// and one delimiter), control symbols, hexadecimal and Unicode characters,
// binary data and the destinations that hold no text, which are passed over
// whole.  Line ends in the file are no text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <iterator>

#include "reverse/rtf_conversion.h"

namespace {

constexpr std::size_t kMaxWordLength = 255;
// Binary data and numbers beyond these are cut: they only bound the reading.
constexpr int kMaxNumberDigits = 10;

bool IsLetter(int ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
bool IsDigit(int ch) { return ch >= '0' && ch <= '9'; }
char Upper(int ch) { return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch); }
int HexDigit(int ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// Reads the rest of a control word whose first letter is `first` (its
// letters upper-cased into `letters`); the delimiter is consumed when it is
// a blank and given back otherwise.
RtfControlWord ReadControlWord(ImportInput& in, int first, std::string& letters) {
  RtfControlWord word;
  letters.clear();
  int ch = first;
  while (IsLetter(ch)) {
    if (letters.size() < kMaxWordLength) letters += Upper(ch);
    ch = in.Next();
  }
  bool negative = false;
  if (ch == '-') {
    const int after = in.Next();
    if (IsDigit(after)) {
      negative = true;
      ch = after;
    } else {
      in.PushBack(after);
    }
  }
  int digits = 0;
  while (IsDigit(ch)) {
    word.hasNumber = true;
    if (digits++ < kMaxNumberDigits) word.value = word.value * 10 + (ch - '0');
    ch = in.Next();
  }
  if (negative) word.value = -word.value;
  if (ch != ' ') in.PushBack(ch);
  word.id = LookUpRtfWord(letters);
  return word;
}

// Passes over `count` bytes of binary data.
void SkipBinary(ImportInput& in, long long count) {
  for (long long i = 0; i < count; ++i)
    if (in.Next() < 0) return;
}

bool SkipsGroup(const RtfConversion& s, const RtfControlWord& word) {
  switch (word.id) {
    case RtfWord::kNonTextDestination:
    case RtfWord::kPnseclvl:
      return true;
    case RtfWord::kListtext:
      return s.PlainMode || s.DestinationMarked;
    case RtfWord::kFootnote:
      return false;  // the one destination behind "\*" that is read
    default:
      return s.DestinationMarked;
  }
}

// Passes over the rest of the current group (its binary data included) and
// closes it.
void SkipGroup(RtfConversion& s) {
  ImportInput& in = s.Input;
  int depth = 1;
  for (int ch = in.Next(); ch >= 0; ch = in.Next()) {
    if (ch == '\\') {
      const int next = in.Next();
      if (!IsLetter(next)) continue;  // "\{", "\}", "\\" and other symbols
      const RtfControlWord word = ReadControlWord(in, next, s.WordLetters);
      if (word.id == RtfWord::kBin && word.value > 0) SkipBinary(in, word.value);
    } else if (ch == '{') {
      ++depth;
    } else if (ch == '}' && --depth == 0) {
      CloseGroup(s);
      return;
    }
  }
}

// After "\{": a graphics reference "bmc", "bml" or "bmr", a blank, the file
// name and "\}".  Returns false (and gives the bytes back) for any other
// text.
bool ReadGraphicsReference(RtfConversion& s) {
  ImportInput& in = s.Input;
  const int b = in.Next();
  const int m = in.Next();
  const int kind = in.Next();
  const char k = Upper(kind);
  if (Upper(b) != 'B' || Upper(m) != 'M' || (k != 'C' && k != 'L' && k != 'R')) {
    in.PushBack(kind);
    in.PushBack(m);
    in.PushBack(b);
    return false;
  }
  std::string name;
  for (int ch = in.Next(); ch >= 0; ch = in.Next()) {
    if (ch == '\r' || ch == '\n') continue;
    if (ch == '{' || ch == '}') {
      in.PushBack(ch);
      break;
    }
    if (ch == '\\') {
      const int next = in.Next();
      if (next == '}') break;
      if (next != '\\') in.PushBack(next);
    }
    if (name.size() < kMaxWordLength) name += Upper(ch);
  }
  while (!name.empty() && name.front() == ' ') name.erase(0, 1);
  const std::size_t extension = name.find(".BMP");
  if (extension != std::string::npos) name.erase(extension);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  GraphicsReference(s, k, name);
  return true;
}

// "\'hh": the character of two hexadecimal digits; "?" when they are none.
void ReadHexChar(RtfConversion& s) {
  const int high = s.Input.Next();
  const int low = s.Input.Next();
  const int h = HexDigit(high);
  const int l = HexDigit(low);
  if (h < 0 || l < 0) {
    if (l < 0) s.Input.PushBack(low);
    if (h < 0) s.Input.PushBack(high);
    CodedChar(s, '?');
    return;
  }
  CodedChar(s, static_cast<unsigned>(h * 16 + l));
}

void ActOnWord(RtfConversion& s, const RtfControlWord& word) {
  switch (word.id) {
    case RtfWord::kBin:
      if (word.value > 0) SkipBinary(s.Input, word.value);
      return;
    case RtfWord::kUc:
      s.UnicodeSubstituteLength = static_cast<int>(word.value < 0 ? 0 : word.value > 8 ? 8 : word.value);
      return;
    case RtfWord::kU:
      if (word.hasNumber) {
        const long long code = word.value < 0 ? word.value + 65536 : word.value;
        // A character of the 8-bit range is taken; for any other the
        // substitute that follows stands in.
        if (code >= 0 && code <= 255) {
          CodedChar(s, static_cast<unsigned>(code));
          s.UnicodeSkip = s.UnicodeSubstituteLength;
        }
      }
      return;
    default:
      break;
  }
  const bool skip = SkipsGroup(s, word);
  s.DestinationMarked = false;
  if (skip && s.GroupFlags.size() > 1) {
    SkipGroup(s);
    return;
  }
  ActOnControlWord(s, word);
}

// After a backslash.
void ReadControl(RtfConversion& s) {
  ImportInput& in = s.Input;
  const int ch = in.Next();
  if (ch < 0) return;
  if (IsLetter(ch)) {
    ActOnWord(s, ReadControlWord(in, ch, s.WordLetters));
    return;
  }
  s.DestinationMarked = false;
  switch (ch) {
    case '\'':
      ReadHexChar(s);
      break;
    case '{':
      if (!ReadGraphicsReference(s)) TextByte(s, '{');
      break;
    case '}':
    case '\\':
      TextByte(s, static_cast<char>(ch));
      break;
    case '*':
      s.DestinationMarked = true;
      break;
    case '~':
      TextByte(s, ' ');
      break;
    case '_':
      TextByte(s, '-');
      break;
    case '\r':
    case '\n':
      ActOnControlWord(s, RtfControlWord{RtfWord::kPar});
      break;
    default:
      break;  // "\-", "\|", "\:" and others: nothing of the text
  }
}

// The bytes that end a run of text.
constexpr std::array<bool, 256> kEndsText = [] {
  std::array<bool, 256> table{};
  for (unsigned char ch : {'{', '}', '\\', '\r', '\n'}) table[ch] = true;
  return table;
}();

}  // namespace

RtfWord LookUpRtfWord(std::string_view letters) {
  struct Entry {
    std::string_view letters;
    RtfWord id;
  };
  // Sorted by letters.  kNonTextDestination: destinations whose content is
  // no text of the document (tables of fonts, colours, styles and lists,
  // document properties, pictures, objects, page headers and footers, field
  // instructions and the like).
  static constexpr Entry kWords[] = {
      {"AFTNSEP", RtfWord::kNonTextDestination},
      {"AFTNSEPC", RtfWord::kNonTextDestination},
      {"B", RtfWord::kB},
      {"BIN", RtfWord::kBin},
      {"CELL", RtfWord::kCell},
      {"CELLX", RtfWord::kCellx},
      {"COLORSCHEMEMAPPING", RtfWord::kNonTextDestination},
      {"COLORTBL", RtfWord::kNonTextDestination},
      {"DATASTORE", RtfWord::kNonTextDestination},
      {"FILETBL", RtfWord::kNonTextDestination},
      {"FLDINST", RtfWord::kNonTextDestination},
      {"FONTTBL", RtfWord::kNonTextDestination},
      {"FOOTER", RtfWord::kNonTextDestination},
      {"FOOTERF", RtfWord::kNonTextDestination},
      {"FOOTERL", RtfWord::kNonTextDestination},
      {"FOOTERR", RtfWord::kNonTextDestination},
      {"FOOTNOTE", RtfWord::kFootnote},
      {"FTNSEP", RtfWord::kNonTextDestination},
      {"FTNSEPC", RtfWord::kNonTextDestination},
      {"GENERATOR", RtfWord::kNonTextDestination},
      {"HEADER", RtfWord::kNonTextDestination},
      {"HEADERF", RtfWord::kNonTextDestination},
      {"HEADERL", RtfWord::kNonTextDestination},
      {"HEADERR", RtfWord::kNonTextDestination},
      {"I", RtfWord::kI},
      {"ILVL", RtfWord::kIlvl},
      {"INFO", RtfWord::kNonTextDestination},
      {"INTBL", RtfWord::kIntbl},
      {"KEEPN", RtfWord::kKeepn},
      {"LATENTSTYLES", RtfWord::kNonTextDestination},
      {"LINE", RtfWord::kLine},
      {"LISTOVERRIDETABLE", RtfWord::kNonTextDestination},
      {"LISTTABLE", RtfWord::kNonTextDestination},
      {"LISTTEXT", RtfWord::kListtext},
      {"NONSHPPICT", RtfWord::kNonTextDestination},
      {"OBJECT", RtfWord::kNonTextDestination},
      {"OUTLINELEVEL", RtfWord::kOutlineLevel},
      {"PAGE", RtfWord::kPage},
      {"PAR", RtfWord::kPar},
      {"PARD", RtfWord::kPard},
      {"PGDSCTBL", RtfWord::kNonTextDestination},
      {"PICT", RtfWord::kNonTextDestination},
      {"PLAIN", RtfWord::kPlain},
      {"PNSECLVL", RtfWord::kPnseclvl},
      {"PNTEXT", RtfWord::kPntext},
      {"REVTBL", RtfWord::kNonTextDestination},
      {"ROW", RtfWord::kRow},
      {"RSIDTBL", RtfWord::kNonTextDestination},
      {"SHPPICT", RtfWord::kNonTextDestination},
      {"STYLESHEET", RtfWord::kNonTextDestination},
      {"SUPER", RtfWord::kSuper},
      {"TAB", RtfWord::kTab},
      {"THEMEDATA", RtfWord::kNonTextDestination},
      {"U", RtfWord::kU},
      {"UC", RtfWord::kUc},
      {"UL", RtfWord::kUl},
      {"ULDB", RtfWord::kUldb},
      {"ULNONE", RtfWord::kUlnone},
      {"USERPROPS", RtfWord::kNonTextDestination},
      {"V", RtfWord::kV},
      {"XMLNSTBL", RtfWord::kNonTextDestination},
  };
  const Entry* found = std::lower_bound(std::begin(kWords), std::end(kWords), letters,
                                        [](const Entry& e, std::string_view key) { return e.letters < key; });
  return found != std::end(kWords) && found->letters == letters ? found->id : RtfWord::kOther;
}

void RunCharacterLoop(RtfConversion& s) {
  ImportInput& in = s.Input;
  for (int ch = in.Next(); ch >= 0; ch = in.Next()) {
    switch (ch) {
      case '{':
        s.UnicodeSkip = 0;
        s.FootnoteMark = Upper(static_cast<unsigned char>(s.LastByte));
        OpenGroup(s);
        break;
      case '}':
        s.UnicodeSkip = 0;
        CloseGroup(s);
        break;
      case '\\':
        ReadControl(s);
        break;
      case '\r':
      case '\n':
        continue;
      default: {
        // The text up to the next brace, backslash or line end at once.
        const std::string_view ahead = in.FromLastByte();
        if (ahead.size() < 2) {
          TextByte(s, static_cast<char>(ch));
          break;
        }
        std::size_t length = 1;
        while (length < ahead.size() && !kEndsText[static_cast<unsigned char>(ahead[length])]) ++length;
        const std::string_view run = ahead.substr(0, length);
        in.Skip(run.size() - 1);
        TextRun(s, run);
        s.LastByte = run.back();
        continue;
      }
    }
    s.LastByte = static_cast<char>(ch);
  }
}
