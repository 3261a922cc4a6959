/*
 * Checks the bytes that the running-text and literal-text writers give for HTML, IPF and WinHelp 4
 * output under two source code pages. The fixture holds one Core with an in-memory output file; a
 * test picks target and code page with Use, sets mode flags on the Core and compares the bytes
 * captured from a write. Toggles and the inside-a-tag flag live in the Core and outlast a single
 * write, so the order of writes within a test matters. The index-word filter is checked last, as a
 * plain string function.
 */
#include "core/char_writers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/output.h"
#include "tests/support/targets.h"
#include "tests/support/test_core.h"

namespace {

using T = OutTarget;
enum class Cp { Ibm850, Iso };

// Marker characters of the twelve toggles in these tests: "K" + k - 1.
constexpr char kAlternate = 'K';
constexpr char kItalic = 'L';
constexpr char kBold = 'M';

// googletest builds a new fixture for each test, so toggles and flags left set in one test don't
// reach the next.
class Writers : public ::testing::Test, public TestCore {
 protected:
  Writers() {
    // A character's position is its toggle's number: L is the second (italic), M the third (bold),
    // R the eighth (strike), U the eleventh (subscript) and V the twelfth (superscript).
    c.MarkerString = "KLMNOPQRSTUV";
    c.OutFile.CreateInMemory();
  }

  // Has to run before a write, since the same character depends on both settings: a-umlaut is 0x84
  // in code page 850 but 0xE4 in ISO, and HTML writes &auml; for either.
  void Use(T target, Cp codePage) {
    UseTarget(c, target);
    c.IniSettings.IsoCodepage = codePage == Cp::Iso ? 1 : 0;
  }

  // The bytes that running text gives, from a fresh in-memory file.
  std::string Running(std::string_view text) {
    return WrittenBy(c, [&] { WriteRunningText(c, c.OutFile, text); });
  }
  // The counterpart of Running for text in which marker characters are ordinary letters.
  std::string Literal(std::string_view text) {
    return WrittenBy(c, [&] { WriteLiteralText(c, c.OutFile, text); });
  }
};

struct Case {
  T target;
  Cp codePage;
  std::string input;
  std::string expected;
};

TEST_F(Writers, RunningTextPerTargetAndCodePage) {
  // The marker stands twice so that italic is closed again. The rows below share one Core, and a
  // toggle left open would carry over into the next row.
  const std::string italicRun = std::string("a") + kItalic + "b" + kItalic + "c";
  // Literals such as "a\xFF" "b" are split because b is a hex digit and would be read as part of
  // the escape. Inputs with a null character give their length, as the string would otherwise end
  // there.
  const std::vector<Case> cases = {
      // italic on and off
      {T::Html, Cp::Ibm850, italicRun, "a<I>b</I>c"},
      {T::Ipf, Cp::Ibm850, italicRun, "abc"},
      {T::WinHelp4, Cp::Ibm850, italicRun, "a\\i b\\i0 c"},
      // ampersand and less-than sign
      {T::Html, Cp::Ibm850, "x&y<z>", "x&amp;y&lt;z&gt;"},
      {T::Ipf, Cp::Ibm850, "x&y<z>", "x&amp.y<z>"},
      {T::WinHelp4, Cp::Ibm850, "x&y<z>", "x&y<z>"},
      {T::Html, Cp::Iso, "x&y<z>", "x&amp;y&lt;z&gt;"},
      {T::Ipf, Cp::Iso, "x&y<z>", "x&amp.y<z>"},
      {T::WinHelp4, Cp::Iso, "x&y<z>", "x&y<z>"},
      // a-umlaut in each code page
      {T::Html, Cp::Ibm850, "\x84", "&auml;"},
      {T::Ipf, Cp::Ibm850, "\x84", "\x84"},
      {T::WinHelp4, Cp::Ibm850, "\x84", "\\'e4"},
      {T::Html, Cp::Iso, "\xE4", "&auml;"},
      {T::Ipf, Cp::Iso, "\xE4", "\x84"},
      {T::WinHelp4, Cp::Iso, "\xE4", "\\'e4"},
      // the hard space (no-break space) of each code page
      {T::Html, Cp::Ibm850, "a\xFF" "b", "a&#160;b"},
      {T::Ipf, Cp::Ibm850, "a\xFF" "b", "a\xFF" "b"},
      {T::WinHelp4, Cp::Ibm850, "a\xFF" "b", "a\\'a0b"},
      {T::Html, Cp::Iso, "a\xA0" "b", "a&#160;b"},
      {T::Ipf, Cp::Iso, "a\xA0" "b", "a\xFF" "b"},
      {T::WinHelp4, Cp::Iso, "a\xA0" "b", "a\\'a0b"},
      // IPF symbols
      {T::Ipf, Cp::Ibm850, "1.2:3\xFA", "1&per.2&colon.3&dot."},
      {T::Ipf, Cp::Iso, "\xB7", "&dot."},
      // section sign
      {T::Html, Cp::Ibm850, "\x15", "&#167;"},
      {T::WinHelp4, Cp::Ibm850, "\x15", "\\'a7"},
      {T::Html, Cp::Ibm850, "\xF5", "&#167;"},
      // three-quarters sign
      {T::Html, Cp::Iso, "\xBE", "&frac34;"},
      {T::Html, Cp::Ibm850, "\xF3", "&#190;"},
      // cent sign
      {T::Html, Cp::Ibm850, "\xBD", "&#162;"},
      {T::Html, Cp::Iso, "\xA2", "&#162;"},
      {T::WinHelp4, Cp::Ibm850, "\xBD", "\\'a2"},
      // ISO characters without an entity name
      {T::Html, Cp::Iso, "\xC0\x80", "&#192;&#128;"},
      {T::Html, Cp::Ibm850, "\xB7", "&#192;"},
      // line drawing characters
      {T::Html, Cp::Ibm850, "\xC4\xCD\xB3\xBA\xDA\xC5\xBF", "--||+++"},
      {T::WinHelp4, Cp::Ibm850, "\xC4\xB3\xC5", "\\'2d\\'7c\\'2b"},
      // characters without a Latin-1 form
      {T::Html, Cp::Ibm850, "a\xFE\xB0\x9F" "b", "a   b"},
      // RTF specials
      {T::WinHelp4, Cp::Ibm850, "{\\}", "\\'7b\\'5c\\'7d"},
      {T::WinHelp4, Cp::Iso, "{\\}", "\\'7b\\'5c\\'7d"},
      // the end-of-file mark is left out everywhere
      {T::Html, Cp::Ibm850, "a\x1A" "b", "ab"},
      {T::Ipf, Cp::Ibm850, "a\x1A" "b", "ab"},
      {T::WinHelp4, Cp::Ibm850, "a\x1A" "b", "ab"},
      // the end-of-word signal writes nothing
      {T::Html, Cp::Ibm850, std::string("a\0b", 3), "ab"},
      {T::WinHelp4, Cp::Ibm850, std::string("a\0b", 3), "ab"},
  };
  for (const Case& k : cases) {
    Use(k.target, k.codePage);
    EXPECT_EQ(Running(k.input), k.expected)
        << "target " << static_cast<int>(k.target) << " iso " << static_cast<int>(k.codePage)
        << " input " << k.input;
  }
  // Characters that are dropped or replaced by a blank in these rows count as normal input, so no
  // error may have been reported.
  EXPECT_TRUE(rep.errorList.empty());
}

TEST_F(Writers, EveryIbmCodeHasAVisibleHtmlForm) {
  // Blanks are left only for the characters without a Latin-1 form that are
  // no line-drawing characters.
  Use(T::Html, Cp::Ibm850);
  // The ten codes for which a blank is accepted. Any other code from 0x80 up must give one of the
  // drawing substitutes - | + or an entity from & to a semicolon, so a newly unmapped character
  // fails here.
  const std::string blanks = "\x9F\xB0\xB1\xB2\xD5\xDB\xDC\xDF\xF2\xFE";
  for (unsigned code = 0x80; code < 256; ++code) {
    const std::string out = Running(std::string(1, static_cast<char>(code)));
    if (blanks.find(static_cast<char>(code)) != std::string::npos)
      EXPECT_EQ(out, " ") << std::hex << code;
    else
      EXPECT_TRUE(out.size() == 1 ? out[0] == '-' || out[0] == '|' || out[0] == '+'
                                  : out[0] == '&' && out.back() == ';')
          << std::hex << code << " gives " << out;
  }
}

TEST_F(Writers, RtfControlCharacterIsReportedAndLeftOut) {
  Use(T::WinHelp4, Cp::Ibm850);
  c.LineNumber = 7;
  // Codes 9 and 1 each give their own error, in the order of the text, and writing goes on after
  // them, so b still appears.
  EXPECT_EQ(Running("a\tb\x01"), "ab");
  ASSERT_EQ(rep.errorList.size(), 2u);
  EXPECT_EQ(rep.errorList[0].Text, "Character ASCII decimal 9 not allowed with Winhelp");
  EXPECT_EQ(rep.errorList[1].Text, "Character ASCII decimal 1 not allowed with Winhelp");
  c.IniSettings.Language = 1;
  Running("\t");
  EXPECT_EQ(rep.errorList.back().Text, "Sonderzeichen ASCII dezimal 9 bei Winhelp nicht erlaubt");
}

TEST_F(Writers, BlankAfterMarkupIsDroppedOnlyInIpf) {
  const std::vector<Case> cases = {
      {T::Ipf, Cp::Ibm850, "  x ", " x "},
      {T::Html, Cp::Ibm850, "  x ", "  x "},
      {T::WinHelp4, Cp::Ibm850, "  x ", "  x "},
  };
  for (const Case& k : cases) {
    Use(k.target, k.codePage);
    // The flag is set anew for each row because a write uses it up, also in the targets that keep
    // the blank. Where it acts it removes a single blank: two blanks before x become one.
    c.SkipBlankAfterMarkup = 1;
    EXPECT_EQ(Running(k.input), k.expected) << static_cast<int>(k.target);
    EXPECT_EQ(c.SkipBlankAfterMarkup, 0);
  }
  // The character after the markup is never dropped, and a line drawing keeps the blank.
  Use(T::Ipf, Cp::Ibm850);
  // The first character is x, so nothing is dropped, and the blank behind it stays too: the flag
  // concerns only the character directly after the markup.
  c.SkipBlankAfterMarkup = 1;
  EXPECT_EQ(Running("x "), "x ");
  c.SkipBlankAfterMarkup = 1;
  c.LineDrawing = 1;
  EXPECT_EQ(Running(" "), " ");
}

TEST_F(Writers, ScriptStringsAndTextPopups) {
  Use(T::Html, Cp::Ibm850);
  EXPECT_EQ(Running("say \"a\\b\""), "say \"a\\b\"");
  // Inside a script string, quotes and backslashes get a backslash before them and the line end is
  // left out, so the text after it follows directly.
  c.InJavaScriptString = 1;
  EXPECT_EQ(Running("say \"a\\b\"\r\nend"), "say \\\"a\\\\b\\\"end");
  c.InJavaScriptString = 0;
  // The script flag is cleared first so that this case shows the popup flag alone. It also escapes
  // quotes, and it writes the blank as &#32;.
  c.InTextPopupCall = 1;
  EXPECT_EQ(Running("a \"b\""), "a&#32;\\\"b\\\"");
}

TEST_F(Writers, HtmlTagsPassThroughWhenAsked) {
  Use(T::Html, Cp::Ibm850);
  EXPECT_EQ(Running("<b>x&y</b>"), "&lt;b&gt;x&amp;y&lt;/b&gt;");
  c.HtmlPassThrough = 1;
  // Between < and > the bytes pass unchanged, even the italic marker and 0x84. After the tag 0x84
  // becomes &auml; again, and the single > that closes no tag becomes &gt;.
  const std::string tagWithMarker = std::string("<a ") + kItalic + "\x84>x&y\x84 > z</a>";
  EXPECT_EQ(Running(tagWithMarker), std::string("<a ") + kItalic + "\x84>x&amp;y&auml; &gt; z</a>");
  EXPECT_EQ(c.InsideHtmlTag, 0);
  EXPECT_EQ(c.ToggleOpen[kToggleItalic], 0);
  // A tag may be split over two writes: the flag stays 1 after "<b", and so the next > is written
  // raw and not as &gt;.
  Running("<b");
  EXPECT_EQ(c.InsideHtmlTag, 1);
  EXPECT_EQ(Running(">"), ">");
  // Other targets write the tags as text.
  Use(T::Ipf, Cp::Ibm850);
  EXPECT_EQ(Running("<a:b>"), "<a&colon.b>");
}

TEST_F(Writers, MarkerStandingTwice) {
  // The word-processor mode may use one character for two toggles: HTML
  // takes its last position, the other targets the first.
  c.MarkerString = "K**NOPQRSTUV";
  // The star stands second (italic) and third (bold), hence <B> here and \i for WinHelp below.
  Use(T::Html, Cp::Ibm850);
  EXPECT_EQ(Running("*a*"), "<B>a</B>");
  Use(T::WinHelp4, Cp::Ibm850);
  EXPECT_EQ(Running("*a*"), "\\i a\\i0 ");
}

TEST_F(Writers, TogglesAndTheirMarkup) {
  Use(T::Html, Cp::Ibm850);
  // strike, red (no HTML tag), subscript
  EXPECT_EQ(Running("RaRObOUcU"), "<STRIKE>a</STRIKE>b<SUB>c</SUB>");
  Use(T::WinHelp4, Cp::Ibm850);
  EXPECT_EQ(Running(std::string(1, kBold) + "a" + kBold + "V2V"),
            "\\b a\\b0 \\super 2\\super0 ");
  // A bold marker writes nothing in IPF at this point; it only records the open toggle and sets
  // TogglesChanged.
  Use(T::Ipf, Cp::Ibm850);
  c.TogglesChanged = 0;
  EXPECT_EQ(Running(std::string(1, kBold)), "");
  EXPECT_EQ(c.ToggleOpen[kToggleBold], 1);
  EXPECT_EQ(c.TogglesChanged, 1);
}

TEST_F(Writers, AlternateToggleSwitchesTheFont) {
  Use(T::Html, Cp::Ibm850);
  c.NormalFont = '@';
  c.AlternateFont = 'B';
  c.InJavaScriptString = 1;  // no line ends around the markup
  // The alternate toggle goes through the font record of B, so the markup set here must turn up in
  // the output. The second marker goes back to the normal font @.
  FontRecordOf(c, 'B').HtmlFont = "<font color=Red>";
  const std::string on = Running(std::string(1, kAlternate));
  EXPECT_NE(on.find("<font color=Red>"), std::string::npos) << on;
  EXPECT_EQ(c.CurrentFont, 'B');
  EXPECT_EQ(c.ToggleOpen[kToggleAlternate], 1);
  Running(std::string(1, kAlternate));
  EXPECT_EQ(c.CurrentFont, '@');
  EXPECT_EQ(c.ToggleOpen[kToggleAlternate], 0);
}

TEST_F(Writers, LiteralTextIgnoresMarkers) {
  Use(T::WinHelp4, Cp::Ibm850);
  // The italic marker L comes out as a plain letter, while 0xF1 is still converted from code page
  // 850 to its Latin-1 code b1.
  EXPECT_EQ(Literal(std::string(1, kItalic) + "\xF1"), "L\\'b1");
  EXPECT_EQ(c.ToggleOpen[kToggleItalic], 0);
  Use(T::Html, Cp::Ibm850);
  EXPECT_EQ(Literal("a&b"), "a&amp;b");
}

TEST_F(Writers, FilterIndexWord) {
  // No filter is set yet, so the word passes unchanged. With "-_" each listed character is removed
  // wherever it stands, including the two at the end.
  EXPECT_EQ(FilterIndexWord(c, "a-b_c"), "a-b_c");
  c.IniSettings.IndexFilter = "-_";
  EXPECT_EQ(FilterIndexWord(c, "a-b_c--"), "abc");
  EXPECT_EQ(FilterIndexWord(c, ""), "");
}

}  // namespace
