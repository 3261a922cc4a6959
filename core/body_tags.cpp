// Taking a body-tag text apart and putting it together again.
#include "core/body_tags.h"

#include <vector>

#include "core/fonts.h"
#include "core/reporter.h"

namespace {

bool SameLetters(std::string_view a, std::string_view b) { return UpperCaseStr(a) == UpperCaseStr(b); }

// Follows the quotes of a text: a double or single quote opens a quoted
// stretch that only the same quote closes.
class QuoteState {
 public:
  void Take(char ch) {
    if (open_ == 0 && (ch == '"' || ch == '\'')) {
      open_ = ch;
    } else if (ch == open_) {
      open_ = 0;
    }
  }
  bool Quoted() const { return open_ != 0; }

 private:
  char open_ = 0;
};

// The text without the blanks directly before and after each "=" that
// stands outside quotes.
std::string WithoutBlanksAroundEquals(std::string_view tags) {
  std::string text;
  QuoteState quotes;
  for (std::size_t i = 0; i < tags.size(); ++i) {
    const char ch = tags[i];
    quotes.Take(ch);
    if (ch == '=' && !quotes.Quoted()) {
      while (!text.empty() && text.back() == ' ') text.pop_back();
      text += ch;
      while (i + 1 < tags.size() && tags[i + 1] == ' ') ++i;
      continue;
    }
    text += ch;
  }
  return text;
}

// The words of the text, split at the blanks outside quotes; a word keeps
// its quotes.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  QuoteState quotes;
  for (const char ch : text) {
    quotes.Take(ch);
    if (ch == ' ' && !quotes.Quoted()) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      continue;
    }
    word += ch;
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// An attribute's value without the double quote after the "=" and the one
// at its end; single quotes around the whole value go too.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && value.front() == '\'' && value.back() == '\'') return value.substr(1, value.size() - 2);
  if (!value.empty() && value.front() == '"') value.remove_prefix(1);
  if (!value.empty() && value.back() == '"') value.remove_suffix(1);
  return value;
}

int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  return -1;
}

// "#RRGGBB" in either letter case; `kNoBodyColor` for any other value.
std::int32_t HexColor(std::string_view value) {
  if (value.size() != 7 || value[0] != '#') return kNoBodyColor;
  std::int32_t rgb = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const int digit = HexDigit(value[i]);
    if (digit < 0) return kNoBodyColor;
    rgb = rgb * 16 + digit;
  }
  return rgb;
}

// The RGB of one of the sixteen HTML colour names, any letter case.
std::int32_t NamedColor(std::string_view value) {
  for (int i = 0; i < kColorCount; ++i) {
    if (!SameLetters(value, HtmlColorNames[i])) continue;
    const RgbColor& rgb = ColorRgbTable[i];
    return (rgb.Red << 16) | (rgb.Green << 8) | rgb.Blue;
  }
  return kNoBodyColor;
}

// A TEXT or BGCOLOR attribute: a #RRGGBB colour is taken as a colour, any
// other value keeps the attribute as written.
void TakeColor(const std::string& word, std::string_view value, std::int32_t& color, std::string& attribute) {
  color = HexColor(value);
  if (color != kNoBodyColor) {
    attribute.clear();
    return;
  }
  color = NamedColor(value);
  attribute = word;
}

std::string Hex6(std::int32_t rgb) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string hex(6, '0');
  for (int i = 5; i >= 0; --i) {
    hex[static_cast<std::size_t>(i)] = kDigits[rgb & 15];
    rgb >>= 4;
  }
  return hex;
}

void AddColor(std::string& text, std::string_view name, std::int32_t color, const std::string& attribute) {
  if (!attribute.empty()) {
    text += " " + attribute;
  } else if (color != kNoBodyColor) {
    text += " " + std::string(name) + "=\"#" + Hex6(color) + "\"";
  }
}

}  // namespace

BodyTagValues ReadBodyTags(std::string_view tags) {
  BodyTagValues values;
  for (const std::string& word : Words(WithoutBlanksAroundEquals(tags))) {
    const std::size_t equals = word.find('=');
    const std::string_view name = std::string_view(word).substr(0, equals);
    const std::string_view value =
        equals == std::string::npos ? std::string_view() : Unquoted(std::string_view(word).substr(equals + 1));
    if (equals != std::string::npos && SameLetters(name, "TEXT")) {
      TakeColor(word, value, values.TextColor, values.TextAttribute);
    } else if (equals != std::string::npos && SameLetters(name, "BGCOLOR")) {
      TakeColor(word, value, values.BackgroundColor, values.BackgroundColorAttribute);
    } else if (equals != std::string::npos && SameLetters(name, "BACKGROUND")) {
      values.BackgroundFile = std::string(value);
    } else {
      if (!values.OtherTags.empty()) values.OtherTags += ' ';
      values.OtherTags += word;
    }
  }
  return values;
}

std::string BuildBodyTags(const BodyTagValues& values) {
  std::string text;
  AddColor(text, "TEXT", values.TextColor, values.TextAttribute);
  AddColor(text, "BGCOLOR", values.BackgroundColor, values.BackgroundColorAttribute);
  if (!values.BackgroundFile.empty()) text += " BACKGROUND=\"" + values.BackgroundFile + "\"";
  if (!text.empty()) text.erase(0, 1);
  if (!values.OtherTags.empty()) text += " " + values.OtherTags;
  return text;
}

void SetBodyTextColor(BodyTagValues& values, std::int32_t rgb) {
  values.TextColor = rgb;
  values.TextAttribute.clear();
}

void SetBodyBackgroundColor(BodyTagValues& values, std::int32_t rgb) {
  values.BackgroundColor = rgb;
  values.BackgroundColorAttribute.clear();
}
