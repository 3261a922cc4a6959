// The font dialog's values of a definition and the definition built from
// them: the texts that choices in the dialog write, stable round trips, and
// the words the controls do not show kept as written.
#include "core/font_definition_values.h"

#include <gtest/gtest.h>

#include "core/fonts.h"
#include "tests/support/test_core.h"

namespace {

// Indexes into the colour table. The HTML and IPF names of a colour share one index, so 15 is Aqua
// in HTML and cyan in IPF.
constexpr int kRed = 10;
constexpr int kNavy = 9;
constexpr int kWhite = 6;
constexpr int kAqua = 15;

// The values of a definition of letter "A" in a fresh state.
FontDialogValues Read(std::string_view definition) {
  // Each reading gets its own state, so a switch found in one definition cannot show up in the
  // next.
  TestCore t;
  return ReadFontDefinition(t.c, 'A', definition);
}

// The dialog's values after the user made the choices of `choose` on an
// empty definition.
template <class Choose>
std::string Built(Choose&& choose) {
  // Starts from what the dialog shows for an empty text, for example size "no" and phrase elements
  // on, so a case sets only what the user would touch.
  FontDialogValues values = Read("");
  choose(values);
  return BuildFontDefinition(values);
}

// The expected texts also fix the order of the words: faces, relative size, point size,
// foreground, background, code page, then the switches.
TEST(FontDefinitionValues, ChoicesInTheDialogWriteTheirWords) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*choose)(FontDialogValues&);
    const char* text;
  };
  const Case cases[] = {
      {"swiss family, phrase elements, 12 (+1), Red",
       [](FontDialogValues& v) {
         // The flag marks the family as a choice of the user. The family's own words are written
         // then, in place of the words kept in `FaceWords`.
         v.FamilyChosen = true;
         v.Family = 1;
         // The shown size is taken apart and turned round: "12 (+1)" is written as "+1 12".
         v.Size = "12 (+1)";
         v.ForeColorChosen = true;
         // Red has a name in both tables, so two words are written: "Red" for HTML and "red" for
         // IPF.
         v.ForeColor = kRed;
       },
       "fswiss:Helvetica Helv +1 12 Red red"},
      {"the same without phrase elements",
       [](FontDialogValues& v) {
         v.FamilyChosen = true;
         v.Family = 1;
         // Without phrase elements a comma-separated face list for HTML is added after the RTF and
         // IPF words.
         v.UsePhraseElements = false;
         v.Size = "12 (+1)";
         v.ForeColorChosen = true;
         v.ForeColor = kRed;
       },
       "fswiss:Helvetica Helv Arial,Helv,Helvetica,Univers +1 12 Red red"},
      {"roman and modern face lists",
       [](FontDialogValues& v) {
         v.FamilyChosen = true;
         v.Family = 2;
         v.UsePhraseElements = false;
       },
       "froman:Times_Roman Tms_Rmn Times_Roman,Tms_Rmn,Times_New_Roman,Garamond"},
      {"the default family writes no face",
       [](FontDialogValues& v) {
         // The old face word must vanish, because choosing family 0 replaces it with nothing.
         v.FaceWords = "Helv";
         v.FamilyChosen = true;
         v.Family = 0;
       },
       ""},
      {"Navy has no IPF name",
       [](FontDialogValues& v) {
         v.ForeColorChosen = true;
         v.ForeColor = kNavy;
       },
       "Navy"},
      {"background Aqua is IPF cyan in capitals", [](FontDialogValues& v) { v.BackColor = kAqua; }, "CYAN"},
      {"background White writes nothing", [](FontDialogValues& v) { v.BackColor = kWhite; }, ""},
      {"Pre Formatted wins over the phrase element",
       [](FontDialogValues& v) {
         v.PreFormatted = true;
         v.PhraseElement = 4;
       },
       "PRE"},
      {"a phrase element", [](FontDialogValues& v) { v.PhraseElement = 8; }, "CITE"},
      {"size no writes no size", [](FontDialogValues& v) { v.Size = "no"; }, ""},
      {"a relative size without a point size", [](FontDialogValues& v) { v.Size = "no (-1)"; }, "-1"},
      {"10 (0) puts the relative size first", [](FontDialogValues& v) { v.Size = "10 (0)"; }, "0 10"},
      {"the code page after the colours",
       [](FontDialogValues& v) {
         v.ForeColorChosen = true;
         v.ForeColor = kRed;
         v.BackColor = 11;
         v.CodePage = "850";
       },
       "Red red BLUE 850"},
      {"the switches in their order",
       [](FontDialogValues& v) {
         // Set in another order than written, so the text shows that the order is fixed by the
         // builder.
         v.Center = true;
         v.OmitLinks = true;
         v.LineStandard = true;
       },
       "LineStandard OmitLinks Center"},
  };
  for (const Case& c : cases) EXPECT_EQ(Built(c.choose), c.text) << c.what;
}

TEST(FontDefinitionValues, TheControlsShowWhatTheCompilerMadeOfTheText) {
  // The words stand in mixed order on purpose, since each is recognised by its form. The comma
  // list turns phrase elements off, "RED" in capitals is the background, and "center" and
  // "omitlinks" count in small letters too.
  const FontDialogValues v = Read("12 Red red Arial,Helvetica fswiss:Arial center +1 RED 437 omitlinks PRE");
  EXPECT_EQ(v.Size, "12 (+1)");
  EXPECT_EQ(v.ForeColor, kRed);
  EXPECT_EQ(v.BackColor, kRed);
  EXPECT_EQ(v.Family, 1);
  EXPECT_FALSE(v.UsePhraseElements);
  EXPECT_TRUE(v.PreFormatted);
  // PRE has its own control, so no phrase element is selected, which is -1.
  EXPECT_EQ(v.PhraseElement, -1);
  EXPECT_EQ(v.CodePage, "437");
  EXPECT_TRUE(v.Center);
  EXPECT_TRUE(v.OmitLinks);
  EXPECT_FALSE(v.LineStandard);
  EXPECT_EQ(v.FaceWords, "Arial,Helvetica fswiss:Arial");
  // The colour words are kept in the order HTML, then IPF, besides the index.
  EXPECT_EQ(v.ForeColorWords, "Red red");

  const FontDialogValues plain = Read("8 EM LineStandard");
  EXPECT_EQ(plain.Size, "8");
  EXPECT_TRUE(plain.UsePhraseElements);
  EXPECT_EQ(plain.PhraseElement, 1);
  EXPECT_TRUE(plain.LineStandard);
  // -1 stands for no colour, as 0 is a valid index.
  EXPECT_EQ(plain.ForeColor, -1);
  EXPECT_EQ(plain.BackColor, -1);
  EXPECT_EQ(plain.CodePage, "");

  EXPECT_EQ(Read("").Size, "no");
  EXPECT_EQ(Read("").ForeColor, -1);
  EXPECT_EQ(Read("-2").Size, "no (-2)");
  // A relative size of 0 is still a size and is shown with a sign, unlike a missing one, which
  // shows no brackets.
  EXPECT_EQ(Read("0 10").Size, "10 (+0)");
}

// Building may move words, as "Navy 10" becomes "10 Navy", but it must not change their spelling
// or add any.
TEST(FontDefinitionValues, AnUnchangedDefinitionKeepsItsColourAndFaceWordsWhenASwitchIsTicked) {
  struct Case {
    const char* definition;
    const char* withCenter;
  };
  const Case cases[] = {
      {"14 Red", "14 Red Center"},
      {"Navy 10", "10 Navy Center"},
      {"14 red Red Helv Arial,Helvetica fswiss:Arial", "Helv Arial,Helvetica fswiss:Arial 14 Red red Center"},
      {"helv 10 blue", "helv 10 blue Center"},
      {"\"Times New Roman\" 12", "\"Times New Roman\" 12 Center"},
      {"S3 Arial,Helv", "Arial,Helv S3 Center"},
      {"+1", "+1 Center"},
  };
  for (const Case& c : cases) {
    FontDialogValues values = Read(c.definition);
    // Neither chosen flag is set here, so "14 Red" keeps its single colour word. Choosing Red in
    // the dialog would write "Red red".
    values.Center = true;
    EXPECT_EQ(BuildFontDefinition(values), c.withCenter) << c.definition;
  }
}

TEST(FontDefinitionValues, DefinitionToControlsToDefinitionIsStable) {
  const char* const definitions[] = {
      "10 Helv Arial,Helvetica fswiss:Arial",
      "10 Courier Courier,monospace fmodern:Courier_New",
      "14 red Red Helv Arial,Helvetica fswiss:Arial center",
      "Helv 10",
      "8 Times",
      "14 red Red center",
      "fswiss:Helvetica Helv Arial,Helv,Helvetica,Univers +1 12 Red red",
      "Navy CYAN 437 LineStandard OmitLinks",
      "PRE 9 Courier",
      "STRONG 12 (+1)",
      "S4 Times",
      "\"Times New Roman\" -1 Green",
      "12pt Lime",
      "",
  };
  for (const char* definition : definitions) {
    // The first pass may reorder the words, so stability is asked of the built text and not of the
    // original one.
    const std::string once = BuildFontDefinition(Read(definition));
    EXPECT_EQ(BuildFontDefinition(Read(once)), once) << definition;
    // The text comparison alone would pass if the first pass lost a word, so the values of the
    // original and of the built text are compared too.
    const FontDialogValues first = Read(definition);
    const FontDialogValues again = Read(once);
    EXPECT_EQ(again.Size, first.Size) << definition;
    EXPECT_EQ(again.ForeColor, first.ForeColor) << definition;
    EXPECT_EQ(again.BackColor, first.BackColor) << definition;
    EXPECT_EQ(again.Family, first.Family) << definition;
  }
}

TEST(FontDefinitionValues, ReadingLeavesTheCompilersStateAlone) {
  TestCore t;
  t.c.IniSettings.FontDefinitions[FontLetterIndex('A')] = "10 Times";
  // Compiled first, so that the record holds something a reading could overwrite.
  CompileFontTable(t.c);
  // This has to be a copy. A reference would compare the record with itself below.
  const FontRecord before = FontRecordOf(t.c, 'A');
  const FontDialogValues values = ReadFontDefinition(t.c, 'A', "20 Red LineStandard OmitLinks center");
  EXPECT_EQ(values.PointSize, 20);
  EXPECT_TRUE(FontRecordOf(t.c, 'A') == before);
  EXPECT_EQ(t.c.IniSettings.FontDefinitions[FontLetterIndex('A')], "10 Times");
  // Compiling the LineStandard word would store the letter here, so 0 shows that the reading left
  // no trace.
  EXPECT_EQ(t.c.LineStandardFont, 0);
  EXPECT_EQ(t.c.FontOmitLinks[FontLetterIndex('A')], 0);
  // A switch taken out of the text is off at the next reading.
  EXPECT_FALSE(ReadFontDefinition(t.c, 'A', "20 Red").OmitLinks);
}

TEST(FontDefinitionValues, TheSampleSizeAndTheListLines) {
  // Where no point size can be read the sample falls back to 10. A relative part in brackets is
  // ignored.
  EXPECT_EQ(SampleSizeOf("no"), 10);
  EXPECT_EQ(SampleSizeOf("12 (+1)"), 12);
  EXPECT_EQ(SampleSizeOf("abc"), 10);
  EXPECT_EQ(SampleSizeOf(""), 10);
  EXPECT_EQ(FontListLine('B', "10 Times"), "B = 10 Times");
  EXPECT_EQ(FontListLetter("B = 10 Times"), 'B');
  EXPECT_EQ(FontListDefinition("B = 10 Times"), "10 Times");
  // An empty definition still has its letter and separator in the list line.
  EXPECT_EQ(FontListDefinition("B = "), "");
  EXPECT_EQ(FontListLetter(""), 0);
}

}  // namespace
