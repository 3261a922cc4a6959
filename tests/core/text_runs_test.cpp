// The character writers take runs of text at once where they can: what they
// write, the state they leave and what they report must be what the
// characters written one by one give, for every target and state.
#include "core/char_writers.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/output.h"
#include "tests/support/targets.h"
#include "tests/support/test_core.h"

namespace {

// Letters, blanks and every kind of character the writers treat on its own.
const std::string kAlphabet = std::string("abcXYZ019  ..::&&<>\"\\{}|'") + "\x84\x94\xFA\xA0\xE1" +
                              std::string("\x01\x15\x1A\r\n\t\x7F", 8) + std::string(1, '\0');

// One starting point for a writer, kept as a plain value so that the same state can be applied to
// two separate cores and their outcomes compared.
struct WriterState {
  OutTarget target = OutTarget::Ipf;
  bool iso = false;
  std::string markers;
  Byte skipBlank = 0;
  Byte lineDrawing = 0;
  Byte javaScript = 0;
  Byte popup = 0;
  Byte passThrough = 0;
  Byte insideTag = 0;
};

void Apply(Core& c, const WriterState& s) {
  UseTarget(c, s.target);
  c.IniSettings.IsoCodepage = s.iso ? 1 : 0;
  c.MarkerString = s.markers;
  c.SkipBlankAfterMarkup = s.skipBlank;
  c.LineDrawing = s.lineDrawing;
  c.InJavaScriptString = s.javaScript;
  c.InTextPopupCall = s.popup;
  c.HtmlPassThrough = s.passThrough;
  c.InsideHtmlTag = s.insideTag;
}

// What a writer leaves behind.
struct Outcome {
  std::string bytes;
  Byte skipBlank = 0;
  Byte insideTag = 0;
  Byte togglesChanged = 0;
  std::string toggles;
  std::vector<std::string> errors;

  // Compares all members, so a field added here takes part in the tests' comparisons once Written
  // fills it.
  bool operator==(const Outcome&) const = default;
};

// Each call builds a fresh core, so nothing from one writing reaches the next, and two outcomes
// for the same state differ only through what `write` did. The state fields are read after the
// writing has ended.
template <class Write>
Outcome Written(const WriterState& state, Write&& write) {
  TestCore t;
  Apply(t.c, state);
  Outcome o;
  o.bytes = WrittenBy(t.c, [&] { write(t.c); });
  o.skipBlank = t.c.SkipBlankAfterMarkup;
  o.insideTag = t.c.InsideHtmlTag;
  o.togglesChanged = t.c.TogglesChanged;
  // One digit for each toggle, in order: a closed one (0) adds '0' and one holding 1 adds '1', so
  // the position of a difference tells which toggle it is.
  for (Byte open : t.c.ToggleOpen) o.toggles += static_cast<char>('0' + open);
  for (const auto& e : t.rep.errorList) o.errors.push_back(e.Text);
  return o;
}

// Makes a text readable in failure messages; the comparisons use the raw bytes. Code 0x84, for
// example, becomes \x84: the high half 8 and the low half 4 each pick a digit.
std::string Printable(std::string_view text) {
  std::string s;
  for (char ch : text) {
    const unsigned code = Code(ch);
    if (code >= 32 && code < 127) {
      s += ch;
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      s += "\\x";
      s += kHex[code >> 4];
      s += kHex[code & 15];
    }
  }
  return s;
}

class TextRuns : public ::testing::Test {
 protected:
  // The seed is fixed and the fixture is built anew for each test, so a failing case comes back on
  // the next run, whichever tests run with it.
  std::mt19937 random{20241226};

  // Every other text is made of letters and blanks only.
  std::string RandomText(const std::string& markers) {
    static const std::string kLettersAndBlanks = "abcXYZ019 ";
    // Decided once for the whole text. If it were drawn for each character, long texts without a
    // special character would be rare and the plain writers would seldom be exercised.
    const bool plain = random() % 2 == 0;
    std::string text;
    // Lengths run from 0 to 23, so empty texts are among the cases.
    const std::size_t length = random() % 24;
    for (std::size_t i = 0; i < length; ++i) {
      if (plain)
        text += kLettersAndBlanks[random() % kLettersAndBlanks.size()];
      else if (!markers.empty() && random() % 10 == 0)
        text += markers[random() % markers.size()];
      else
        text += kAlphabet[random() % kAlphabet.size()];
    }
    return text;
  }

  WriterState RandomState() {
    static constexpr OutTarget kTargets[] = {OutTarget::Html,     OutTarget::HtmlHelp, OutTarget::Ipf,
                                             OutTarget::WinHelp3, OutTarget::WinHelp4, OutTarget::RtfText};
    WriterState s;
    s.target = kTargets[random() % std::size(kTargets)];
    s.iso = random() % 2 == 0;
    switch (random() % 3) {
      case 0: s.markers = "\xE0\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC"; break;  // as a run chooses them
      case 1: s.markers = "KLMNOPQRSTUV"; break;                                  // 7-bit markers
      default: s.markers = "\xE0\xE2"; break;                                     // fewer than twelve
    }
    s.skipBlank = random() % 2;
    s.lineDrawing = random() % 4 == 0;
    s.javaScript = random() % 4 == 0;
    s.popup = random() % 4 == 0;
    s.passThrough = random() % 3 == 0;
    // A tag can be open only while HTML is passed through. Without pass-through the right side is
    // not evaluated and draws no number, so changing the draws here shifts all the cases that
    // follow.
    s.insideTag = s.passThrough && random() % 2 == 0;
    return s;
  }
};

TEST_F(TextRuns, RunningTextIsWhatItsCharactersGiveOneByOne) {
  for (int i = 0; i < 4000; ++i) {
    // The state is drawn before the text, because the text mixes in that state's own markers.
    const WriterState state = RandomState();
    const std::string text = RandomText(state.markers);
    // Writing character by character is the yardstick; the run writer is measured against it.
    const Outcome byChar = Written(state, [&](Core& c) {
      for (char ch : text) WriteTextChar(c, c.OutFile, ch);
    });
    const Outcome asRun = Written(state, [&](Core& c) { WriteRunningText(c, c.OutFile, text); });
    ASSERT_EQ(asRun, byChar) << TargetName(state.target) << " \"" << Printable(text) << "\" gives \""
                             << Printable(asRun.bytes) << "\", not \"" << Printable(byChar.bytes) << "\"";
  }
}

// A character that is no marker and no passed-through tag is written as the
// target's escape writer writes it.
TEST_F(TextRuns, ACharacterThatIsNoMarkerIsItsEscape) {
  for (int i = 0; i < 300; ++i) {
    WriterState state = RandomState();
    // Both flags are cleared together, since an open tag without pass-through is a state that
    // RandomState never makes.
    state.passThrough = 0;
    state.insideTag = 0;
    for (unsigned code = 0; code < 256; ++code) {
      const char ch = static_cast<char>(code);
      // Markers are left out because the two writers may treat them differently. With the markers
      // K to V, twelve of the 256 codes are skipped.
      if (state.markers.find(ch) != std::string::npos) continue;
      const Outcome text = Written(state, [&](Core& c) { WriteTextChar(c, c.OutFile, ch); });
      const Outcome special = Written(state, [&](Core& c) { WriteSpecialChar(c, c.OutFile, ch); });
      ASSERT_EQ(text, special) << TargetName(state.target) << " code " << code;
    }
  }
}

// Here the yardstick is WriteSpecialChar, not WriteTextChar, though the texts still contain
// markers.
TEST_F(TextRuns, LiteralTextIsWhatItsCharactersGiveOneByOne) {
  for (int i = 0; i < 4000; ++i) {
    const WriterState state = RandomState();
    const std::string text = RandomText(state.markers);
    const Outcome byChar = Written(state, [&](Core& c) {
      for (char ch : text) WriteSpecialChar(c, c.OutFile, ch);
    });
    const Outcome asRun = Written(state, [&](Core& c) { WriteLiteralText(c, c.OutFile, text); });
    ASSERT_EQ(asRun, byChar) << TargetName(state.target) << " \"" << Printable(text) << "\"";
  }
}

// WritePlainText may refuse a text by returning false. A refusal must leave no bytes, or a caller
// that then writes the text another way would output part of it twice.
TEST_F(TextRuns, PlainTextIsWrittenOnlyWhenNothingButTheBytesWouldChange) {
  int written = 0;
  for (int i = 0; i < 4000; ++i) {
    const WriterState state = RandomState();
    const std::string text = RandomText(state.markers);
    const Outcome byChar = Written(state, [&](Core& c) {
      for (char ch : text) WriteTextChar(c, c.OutFile, ch);
    });
    bool taken = false;
    const Outcome plain = Written(state, [&](Core& c) { taken = WritePlainText(c, c.OutFile, text); });
    if (!taken) {
      EXPECT_TRUE(plain.bytes.empty()) << Printable(text);
      continue;
    }
    ++written;
    ASSERT_EQ(plain, byChar) << TargetName(state.target) << " \"" << Printable(text) << "\"";
    // Together with the comparison above, this demands that a text the target would escape or
    // convert is refused, not merely written correctly.
    ASSERT_EQ(plain.bytes, text);
  }
  // The texts of letters and blanks are mostly plain.
  EXPECT_GT(written, 500);
}

TEST_F(TextRuns, AWordOfPlainCharactersAndItsBlank) {
  const std::string letters = "abcXYZ019";
  for (int i = 0; i < 2000; ++i) {
    const WriterState state = RandomState();
    std::string word;
    // The word has 1 to 8 letters and is never empty, so the blank always follows a plain
    // character.
    for (std::size_t n = 1 + random() % 8; n > 0; --n) word += letters[random() % letters.size()];
    const std::string text = word + ' ';
    const Outcome byChar = Written(state, [&](Core& c) {
      for (char ch : text) WriteTextChar(c, c.OutFile, ch);
    });
    bool taken = false;
    const std::array<bool, 256>* plainChars = nullptr;
    const Outcome plain = Written(state, [&](Core& c) {
      // Asked for before the writing, so the table belongs to the starting state and not to the
      // one the writer leaves.
      plainChars = PlainTextChars(c);
      taken = WritePlainWordAndBlank(c, c.OutFile, text);
    });
    // A null table means there is nothing to look up. When there is one, it must list these
    // letters and digits, even if the word itself is then refused.
    if (plainChars != nullptr)
      for (char ch : word) ASSERT_TRUE((*plainChars)[Code(ch)]) << TargetName(state.target) << ' ' << ch;
    if (taken)
      ASSERT_EQ(plain, byChar) << TargetName(state.target) << " \"" << text << "\"";
    else
      EXPECT_TRUE(plain.bytes.empty());
  }
}

}  // namespace
