// The RTF grammar: groups, control words (letters, an optional signed number
// and one delimiter), control symbols, hexadecimal and Unicode characters,
// binary data and the destinations that hold no text, which are passed over
// whole.  Line ends in the file are no text.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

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

// A control word as read: its letters upper-cased and its number.
struct ControlWord {
  std::string letters;
  std::string number;  // as written, with its sign; empty when none
  bool hasNumber = false;
  long long value = 0;
};

// Reads the rest of a control word whose first letter is `first`; the
// delimiter is consumed when it is a blank and given back otherwise.
ControlWord ReadControlWord(ImportInput& in, int first) {
  ControlWord word;
  int ch = first;
  while (IsLetter(ch)) {
    if (word.letters.size() < kMaxWordLength) word.letters += Upper(ch);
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
  if (word.hasNumber) {
    if (negative) word.value = -word.value;
    word.number = std::to_string(word.value);
  }
  if (ch != ' ') in.PushBack(ch);
  return word;
}

// Passes over `count` bytes of binary data.
void SkipBinary(ImportInput& in, long long count) {
  for (long long i = 0; i < count; ++i)
    if (in.Next() < 0) return;
}

// Destinations whose content is no text of the document: tables of fonts,
// colours, styles and lists, document properties, pictures, objects, page
// headers and footers, and the like.
bool IsNonTextDestination(const std::string& word) {
  static constexpr std::array<std::string_view, 34> kWords = {
      "FONTTBL", "COLORTBL", "STYLESHEET", "INFO", "PGDSCTBL", "LISTTABLE", "LISTOVERRIDETABLE",
      "HEADER", "HEADERL", "HEADERR", "HEADERF", "FOOTER", "FOOTERL", "FOOTERR", "FOOTERF", "PICT",
      "OBJECT", "NONSHPPICT", "SHPPICT", "FILETBL", "REVTBL", "RSIDTBL", "XMLNSTBL", "GENERATOR",
      "USERPROPS", "THEMEDATA", "COLORSCHEMEMAPPING", "DATASTORE", "LATENTSTYLES", "FTNSEP",
      "FTNSEPC", "AFTNSEP", "AFTNSEPC", "FLDINST"};
  for (std::string_view known : kWords)
    if (word == known) return true;
  return false;
}

// The destinations behind "\*" that the converter reads.
bool IsKnownMarkedDestination(const std::string& word) { return word == "FOOTNOTE"; }

bool SkipsGroup(const RtfConversion& s, const std::string& word) {
  if (IsNonTextDestination(word)) return true;
  if (s.DestinationMarked && !IsKnownMarkedDestination(word)) return true;
  if (s.PlainMode && word == "LISTTEXT") return true;
  return word.rfind("PNSECLVL", 0) == 0;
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
      const ControlWord word = ReadControlWord(in, next);
      if (word.letters == "BIN" && word.value > 0) SkipBinary(in, word.value);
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

void ActOnWord(RtfConversion& s, const ControlWord& word) {
  if (word.letters == "BIN") {
    if (word.value > 0) SkipBinary(s.Input, word.value);
    return;
  }
  if (word.letters == "UC") {
    s.UnicodeSubstituteLength = static_cast<int>(word.value < 0 ? 0 : word.value > 8 ? 8 : word.value);
    return;
  }
  if (word.letters == "U" && word.hasNumber) {
    long long code = word.value < 0 ? word.value + 65536 : word.value;
    // A character of the 8-bit range is taken; for any other the substitute
    // that follows stands in.
    if (code >= 0 && code <= 255) {
      CodedChar(s, static_cast<unsigned>(code));
      s.UnicodeSkip = s.UnicodeSubstituteLength;
    }
    return;
  }
  if (SkipsGroup(s, word.letters) && s.GroupFlags.size() > 1) {
    s.DestinationMarked = false;
    SkipGroup(s);
    return;
  }
  s.DestinationMarked = false;
  ActOnControlWord(s, word.letters + word.number);
}

// After a backslash.
void ReadControl(RtfConversion& s) {
  ImportInput& in = s.Input;
  const int ch = in.Next();
  if (ch < 0) return;
  if (IsLetter(ch)) {
    ActOnWord(s, ReadControlWord(in, ch));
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
      ActOnControlWord(s, "PAR");
      break;
    default:
      break;  // "\-", "\|", "\:" and others: nothing of the text
  }
}

}  // namespace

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
      default:
        TextByte(s, static_cast<char>(ch));
        break;
    }
    s.LastByte = static_cast<char>(ch);
  }
}
