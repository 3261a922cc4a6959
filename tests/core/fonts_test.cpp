/*
 * Compiles font definitions, which are texts of words such as "12 red Helv", and checks the IPF,
 * HTML and RTF values that come out, together with the words kept for the dialog. Most tests use
 * the fixture's `Compile`, which stores a text for letter "A", runs the table compiler and hands
 * back a reference to that letter's record. Such a reference should be read before the next
 * `Compile`, which works on the same letter. Some results, such as the face words and the link
 * switch, are found in the core state `c` and not in the record.
 */
#include "core/fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "tests/support/test_core.h"

namespace {

class Fonts : public ::testing::Test, public TestCore {
 protected:

  // Compiles one definition of letter "A" the way a run does.
  const FontRecord& Compile(const std::string& definition, double factor = 1.0) {
    // Set on each call, so a scale used by an earlier call does not carry over to one that relies
    // on the default of 1.0.
    c.ProjectSettings.FontFactor = factor;
    // Clears every letter, "@" included, so the result depends on the one definition alone.
    for (auto& d : c.IniSettings.FontDefinitions) d.clear();
    c.IniSettings.FontDefinitions[FontLetterIndex('A')] = definition;
    CompileFontTable(c);
    return FontRecordOf(c, 'A');
  }
};

TEST_F(Fonts, DefinitionInEveryFormAndScale) {
  struct Scaled {
    double factor;
    const char* ipfFont;
    const char* htmlFont;
    int rtfSize;
  };
  // The height is scaled and rounded: 12 at 1.33 is 15.96, so 16, and at 0.8 it is 9.6, so 10. The
  // HTML size follows the scaled height, which is why 0.8 drops it from 3 to 2.
  const std::vector<Scaled> cases = {
      {1.0, " size=12x7 facename=Helv", "<font size=3 color=Red face=Arial,Helvetica>", 12},
      {1.33, " size=16x13 facename=Helv", "<font size=3 color=Red face=Arial,Helvetica>", 16},
      {0.8, " size=10x5 facename=Helv", "<font size=2 color=Red face=Arial,Helvetica>", 10},
  };
  for (const Scaled& k : cases) {
    const FontRecord& f = Compile("12 red Red helv Arial,Helvetica", k.factor);
    EXPECT_EQ(f.IpfFont, k.ipfFont) << k.factor;
    EXPECT_EQ(f.IpfColor, " fc=red bc=default");
    EXPECT_EQ(f.HtmlFont, k.htmlFont) << k.factor;
    EXPECT_EQ(f.RtfSize, k.rtfSize) << k.factor;
    // The point size stays as written for the dialog, while `RtfSize` above is scaled.
    EXPECT_EQ(f.PointSize, 12);
    EXPECT_EQ(f.ForeColor, 10);
    EXPECT_EQ(f.BackColor, kNoColor);
    EXPECT_EQ(f.HtmlRelSize, kNoRelSize);
    EXPECT_EQ(f.FaceFamily, 1);
    // Only a word with an RTF family prefix, such as "fswiss:", sets the RTF face. The family
    // number is found from the other face words as well.
    EXPECT_EQ(f.RtfFace, "fnil");
    EXPECT_EQ(f.IpfCodepage, 0);
    EXPECT_EQ(f.Center, 0);
    EXPECT_EQ(f.HtmlStyle, "");
    // The IPF face appears as "Helv" although the definition says "helv".
    EXPECT_EQ(c.FontFaceWords, "Helv Arial,Helvetica");
    EXPECT_EQ(c.FontForeColorWord, "red");
  }
  EXPECT_TRUE(rep.errors.empty());
}

// The case of a colour word decides its role: all capitals set the IPF background, all small
// letters the IPF foreground, and a capital first letter the HTML colour.
TEST_F(Fonts, ColourWordsByLetterCase) {
  const FontRecord& upper = Compile("RED");
  // The part that was given comes first and the default for the missing part is appended, so the
  // order differs from the other cases.
  EXPECT_EQ(upper.IpfColor, " bc=red fc=default");
  EXPECT_EQ(upper.BackColor, 10);
  EXPECT_EQ(upper.ForeColor, kNoColor);
  EXPECT_EQ(upper.HtmlFont, "<font>");

  const FontRecord& html = Compile("Red");
  EXPECT_EQ(html.IpfColor, " fc=default bc=default");
  EXPECT_EQ(html.HtmlFont, "<font color=Red>");
  EXPECT_EQ(html.ForeColor, 10);

  // The first small colour word sets the colour index; the last is kept for the dialog.
  const FontRecord& both = Compile("blue red Navy");
  // Both foreground words are written one after the other; the second does not replace the first.
  EXPECT_EQ(both.IpfColor, " fc=blue fc=red bc=default");
  EXPECT_EQ(both.ForeColor, 9);  // the HTML colour sets it always
  EXPECT_EQ(c.FontForeColorWord, "red");
  EXPECT_EQ(Compile("blue red").ForeColor, 11);
}

TEST_F(Fonts, WorkedSizes) {
  struct Size {
    const char* word;
    const char* ipf;
    const char* html;
    int rtf;
  };
  // Widths are about 0.6 of the height, rounded: 8 gives 4.8, so 5, and 24 gives 14.4, so 14. A
  // size with the S mark goes to HTML as it is, a signed number is a relative size and leaves the
  // IPF size at 0x0, and 850 is taken as a code page.
  const std::vector<Size> cases = {
      {"8", " size=8x5 facename=default", "<font size=2>", 8},
      {"10", " size=10x6 facename=default", "<font size=2>", 10},
      {"12", " size=12x7 facename=default", "<font size=3>", 12},
      {"14", " size=14x8 facename=default", "<font size=3>", 14},
      {"24", " size=24x14 facename=default", "<font size=4>", 24},
      {"36", " size=36x22 facename=default", "<font size=6>", 36},
      {"50", " size=50x30 facename=default", "<font size=7>", 50},
      {"5", " size=5x3 facename=default", "<font size=0>", 5},
      {"S3", " size=3x2 facename=default", "<font size=3>", 3},
      {"+1", " size=0x0 facename=default", "<font size=+1>", 1},
      {"-1", " size=0x0 facename=default", "<font size=-1>", -1},
      {"850", " codepage=850 size=0x0 facename=default", "<font>", 0},
  };
  for (const Size& k : cases) {
    const FontRecord& f = Compile(k.word);
    EXPECT_EQ(f.IpfFont, k.ipf) << k.word;
    EXPECT_EQ(f.HtmlFont, k.html) << k.word;
    EXPECT_EQ(f.RtfSize, k.rtf) << k.word;
  }
  EXPECT_EQ(Compile("+1").HtmlRelSize, 1);
  EXPECT_EQ(Compile("-1").HtmlRelSize, -1);
  EXPECT_EQ(Compile("850").IpfCodepage, 850);
  // The special value tells no relative size apart from a relative size of 0.
  EXPECT_EQ(Compile("850").HtmlRelSize, kNoRelSize);
  // The size mark holds for the rest of the definition; only the first size reaches HTML.
  const FontRecord& marked = Compile("s2 20");
  // IPF lists both sizes, RTF takes the last one, 20, and HTML keeps the first, 2.
  EXPECT_EQ(marked.IpfFont, " size=2x1 size=20x12 facename=default");
  EXPECT_EQ(marked.HtmlFont, "<font size=2>");
  EXPECT_EQ(marked.RtfSize, 20);
  // The small scale: the factor is applied to the width a second time.
  const FontRecord& small = Compile("10", 0.8);
  // The height is 10 * 0.8 = 8, and the width is 8 * 0.6 * 0.8 = 3.84, so 4. With the factor
  // applied once it would be 5.
  EXPECT_EQ(small.IpfFont, " size=8x4 facename=default");
  EXPECT_EQ(small.RtfSize, 8);
  EXPECT_EQ(small.PointSize, 10);
  // Here the height is 13.3, so 13, and the width is 13 * 0.6 * 1.33 = 10.37, so 10.
  EXPECT_EQ(Compile("10", 1.33).IpfFont, " size=13x10 facename=default");
  EXPECT_TRUE(rep.errors.empty());
}

TEST_F(Fonts, FaceWords) {
  // The word with a colon is for RTF only: underscores become spaces and capitals small letters,
  // while the IPF face stays at its default.
  const FontRecord& rtf = Compile("fswiss:Arial_Narrow");
  EXPECT_EQ(rtf.RtfFace, "fswiss arial narrow");
  EXPECT_EQ(rtf.FaceFamily, 1);
  EXPECT_EQ(rtf.IpfFont, " size=0x0 facename=default");
  EXPECT_EQ(c.FontFaceWords, "fswiss:Arial_Narrow");
  EXPECT_EQ(Compile("froman:Times").FaceFamily, 2);

  const FontRecord& ipf = Compile("Tms_Rmn");
  // A name with a space needs quotes in IPF. The word kept for the dialog still has its
  // underscore, because a space would split it in two when read again.
  EXPECT_EQ(ipf.IpfFont, " facename='Tms Rmn' size=0x0");
  EXPECT_EQ(c.FontFaceWords, "Tms_Rmn");
  EXPECT_EQ(Compile("bold").IpfFont, " facename=Bold size=0x0");
  // The quotes hold a name with a space together as one word, and the comma makes it an HTML face
  // list.
  EXPECT_EQ(Compile("\"Courier New,Mono\"").HtmlFont, "<font face=Courier New,Mono>");
  EXPECT_EQ(FontRecordOf(c, 'A').FaceFamily, 3);
  EXPECT_EQ(Compile("Times,Serif").FaceFamily, 2);
}

TEST_F(Fonts, KeyWordsAndStyles) {
  const FontRecord& f = Compile("center PRE omitlinks");
  EXPECT_EQ(f.Center, 1);
  EXPECT_EQ(f.HtmlStyle, "PRE");
  // This switch is kept per letter in the core state, outside the record.
  EXPECT_EQ(c.FontOmitLinks[FontLetterIndex('A')], 1);
  EXPECT_EQ(c.FontOmitLinks[FontLetterIndex('B')], 0);
  EXPECT_EQ(Compile("CITE").HtmlStyle, "CITE");
  EXPECT_EQ(Compile("cite").HtmlStyle, "");  // styles are exact case
  c.IniSettings.FontDefinitions[FontLetterIndex('C')] = "LineStandard 10";
  // Translates the one letter directly, without going through the whole table. `LineStandardFont`
  // then holds the letter itself and not its index.
  TranslateFontDefinition(c, 'C');
  EXPECT_EQ(c.LineStandardFont, 'C');
  // Only the settings reader clears these two.
  Compile("");
  // The text is empty now, yet the switch from the first definition is still on.
  EXPECT_EQ(c.FontOmitLinks[FontLetterIndex('A')], 1);
  SetIniDefaults(c);
  EXPECT_EQ(c.FontOmitLinks[FontLetterIndex('A')], 0);
  EXPECT_EQ(c.LineStandardFont, 0);
}

TEST_F(Fonts, EmptyDefinitionsAndTheStandardFont) {
  const FontRecord& empty = Compile("");
  // A letter without a definition gets a wholly empty record, not the explicit defaults that "@"
  // has below.
  EXPECT_EQ(empty, FontRecord{});
  const FontRecord& standard = FontRecordOf(c, '@');
  EXPECT_EQ(standard.IpfFont, " facename=default size=0x0");
  EXPECT_EQ(standard.IpfColor, " fc=default bc=default");
  EXPECT_EQ(standard.HtmlFont, "");
  // A definition of "@" is appended to the defaults.
  c.IniSettings.FontDefinitions[0] = "10 Helv";
  CompileFontTable(c);
  // The size and face appear twice: first the defaults, then those of the definition.
  EXPECT_EQ(FontRecordOf(c, '@').IpfFont, " facename=default size=0x0 size=10x6 facename=Helv");
  EXPECT_EQ(FontRecordOf(c, '@').HtmlFont, "<font size=2>");
  // The last letter is compiled as well.
  c.IniSettings.FontDefinitions[FontLetterIndex('z')] = "white";
  CompileFontTable(c);
  EXPECT_EQ(FontRecordOf(c, 'z').IpfColor, " fc=white bc=default");
}

TEST_F(Fonts, NumberExpected) {
  c.IniLine = "font a = 12x";
  // The word begins like a number, so it is reported and not taken for a face name.
  const FontRecord& f = Compile("12x");
  EXPECT_TRUE(rep.ErrorsContain("number expected!"));
  EXPECT_EQ(f.HtmlRelSize, 0);  // counts as 0, a relative size
  EXPECT_EQ(f.HtmlFont, "<font size=+0>");
  EXPECT_EQ(f.IpfFont, " size=0x0 facename=default");

  // The report of the first part must go, or the check for silence below would fail.
  rep.errors.clear();
  c.SilentIniErrors = 1;
  c.IniErrorSeen = 0;
  Compile("1.5");
  EXPECT_TRUE(rep.errors.empty());
  // In silent mode the error is still noted in this flag, so a caller can learn of it without a
  // message.
  EXPECT_EQ(c.IniErrorSeen, 1);
}

// Feeds in more text than the record fields may hold and checks that they are cut.
TEST_F(Fonts, FieldsKeepTheirCapacities) {
  std::string definition;
  // Words with a comma go to the HTML face list. Each adds 22 characters plus a space, 138 in all.
  for (int i = 0; i < 6; ++i) definition += " Face" + std::to_string(i) + ",abcdefghijklmnop";
  for (int i = 0; i < 6; ++i) definition += " Ipfface" + std::to_string(i) + "xxxxxxxxxx";
  // Three foreground colours, since each one is appended to the IPF colour field.
  definition += " red green blue";
  c.IniSettings.FontDefinitions[FontLetterIndex('A')] = definition;
  CompileFontTable(c);
  const FontRecord& f = FontRecordOf(c, 'A');
  EXPECT_LE(f.IpfFont.size(), kIpfFontCapacity);
  EXPECT_LE(f.IpfColor.size(), kIpfColorCapacity);
  // Equality, not just a limit: the HTML field is filled to its last character, and the closing
  // bracket has its place within that length.
  EXPECT_EQ(f.HtmlFont.size(), kHtmlFontCapacity);
  EXPECT_EQ(f.HtmlFont.substr(0, 11), "<font face=");
  EXPECT_EQ(f.HtmlFont.back(), '>');  // the tag stays closed
}

TEST(FontTables, ColoursAndStyles) {
  // HTML names must match in exact case, and -1 means not found.
  EXPECT_EQ(FindHtmlColor("Aqua"), 15);
  EXPECT_EQ(FindHtmlColor("aqua"), -1);
  // The name table and the RGB table use the same index: entry 2 is Silver here and has 0xC0 as
  // red part below.
  EXPECT_EQ(HtmlColorNames[2], "Silver");
  EXPECT_EQ(ColorRgbTable[5].Red, 0x80);
  EXPECT_EQ(ColorRgbTable[5].Green, 0x80);
  EXPECT_EQ(ColorRgbTable[5].Blue, 0x00);
  EXPECT_EQ(ColorRgbTable[2].Red, 0xC0);
  EXPECT_TRUE(IsHtmlStyle("ADDRESS"));
  // PRE is accepted in a definition but is not in this list of styles.
  EXPECT_FALSE(IsHtmlStyle("PRE"));
  Core c;
  RecordingReporter rep(c);
  // The IPF names are looked up through the core state, so it is set up before the first search.
  InitCoreUnit(c);
  // IPF names are found in capitals and in small letters. The index is the one that Aqua has in
  // the HTML table, which lets one number stand for both.
  EXPECT_EQ(FindIpfColor(c, "CYAN"), 15);
  EXPECT_EQ(FindIpfColor(c, "neutral"), 5);
  EXPECT_EQ(FindIpfColor(c, "gray"), -1);
  EXPECT_EQ(FindIpfColor(c, ""), -1);
}

}  // namespace
