// The RTF reverse conversion of plain documents and help sources: the RTF
// grammar, the switches of groups, the character output and the stops.
#include <gtest/gtest.h>

#include <string>

#include "tests/reverse/conversion_run.h"
#include "tests/support/file_size_limit.h"

namespace {

// The title of a plain document is the base name of the input, here in.rtf, the default name in
// ConversionRun::Rtf.
constexpr std::string_view kPlainHeader = ".TI\r\nin\r\n";

struct PlainCase {
  const char* what;
  std::string rtf;
  std::string expected;  // after the header
};

// Some results need counting. "\bin3" takes the three bytes "{}x" as data, so these braces open
// and close no group. Code 196 fits the 8-bit range and becomes 0x8E in the IBM code page, while
// 8364 does not and leaves its substitute "?". The number "1.2." gives level 2 and "3" level 1.
// Outline and list levels count from 0, so "\ilvl1" is heading level 2, and "\ilvl8" would be 9
// and is cut to 6.
TEST(RtfPlainDocument, ConvertsEachPieceOfTheGrammar) {
  const PlainCase cases[] = {
      {"a bold group writes its toggle around its text, an empty one nothing",
       "{\\rtf1 Hello {\\b bold} and {\\b}empty\\par}", "Hello ^bold^ and empty\r\n"},
      {"line ends of the file are no text and a control word ends at its delimiter",
       "{\\rtf1\\ansi\n{\\loch\nText}\r\n\\par\n}", "Text\r\n"},
      {"escaped backslash and braces are text; toggle characters are doubled",
       "{\\rtf1 a\\\\b \\{c\\} 2^3\\par}", "a\\\\b {{c}} 2^^3\r\n"},
      {"tables of fonts and colours, unknown destinations, pictures and binary data are passed over",
       "{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0;}{\\*\\unknown text}{\\pict\\bin3 {}x}"
       "{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt Kept}}\\par}",
       "Kept\r\n"},
      {"a hexadecimal character in the IBM code page", "{\\rtf1 caf\\'e9\\par}", "caf\x82\r\n"},
      {"a Unicode character of the 8-bit range replaces its substitute, another keeps it",
       "{\\rtf1 \\u196?rger \\u8364?\\par}", "\x8Erger ?\r\n"},
      {"a tab at a line start indents, in a line it starts an indented line",
       "{\\rtf1\\tab a\\tab b\\par}", "    a\r\n    b\r\n"},
      {"a table between two table commands, its cells three blanks apart",
       "{\\rtf1\\trowd\\cellx100\\cellx200\\pard\\intbl x\\cell y\\cell\\row\\pard after\\par}",
       "\r\n.TA Table\r\nx   y\r\n.TA\r\nafter\r\n"},
      {"paragraph numbers give headings by their dots",
       "{\\rtf1{\\pntext 1.2.\\tab}Sub\\par{\\pntext 3\\tab}Top\\par{\\pntext\\'b7\\tab}Bullet\\par}",
       ".2\r\nSub\r\n\r\n.1\r\nTop\r\n\r\nBullet\r\n"},
      {"an outline level gives a heading whose text stands alone, without toggles",
       "{\\rtf1\\pard\\outlinelevel0\\b  Title\\par\\pard\\plain Body\\par}", "\r\n.1\r\nTitle\r\n\r\nBody\r\n"},
      {"a list level gives a heading; levels beyond six are six",
       "{\\rtf1\\pard\\ilvl1 Two\\par\\pard\\ilvl8 Deep\\par}", "\r\n.2\r\nTwo\r\n\r\n\r\n.6\r\nDeep\r\n\r\n"},
      {"a toggle open at a paragraph end is closed before it", "{\\rtf1\\i one\\par two\\i0\\par}",
       "~one~\r\n~two~\r\n"},
      {"deep nesting and closing braces without their opening one",
       "}}" + std::string(3000, '{') + "deep" + std::string(3000, '}') + "}}", "deep"},
  };
  // The case of deep nesting has no "\par", so its output ends without a line end. Its surplus
  // closing braces, before and after the text, are passed over.
  for (const PlainCase& test : cases) {
    ConversionRun run;
    EXPECT_EQ(run.Rtf(test.rtf, true), kJobNormalEnd) << test.what << run.rep.AllErrors();
    EXPECT_EQ(run.Output(), std::string(kPlainHeader) + test.expected) << test.what;
  }
}

// The footnote characters must be neither toggles nor used in the text. They are tried in pairs:
// brackets, braces, angle brackets, and then codes of the code page. In the second case "<a>"
// rules out the last pair, so 220 and 223 (0xDC and 0xDF) are taken. The ".fu" line that names
// them stands before the text that decides the choice.
TEST(RtfPlainDocument, FootnotesGetCharactersTheTextDoesNotUse) {
  struct Case {
    const char* what;
    std::string rtf;
    std::string expected;
  } cases[] = {
      {"the brackets and braces are toggles, so the angle brackets enclose the footnote",
       "{\\rtf1 Word{\\super\\chftn}{\\*\\footnote\\chftn\\pard Note text.\\par}.\\par}",
       ".fu<>\r\nWord<Note text.>.\r\n"},
      {"when all three pairs are taken, two codes of the code page are chosen",
       "{\\rtf1 <a> x{\\footnote n}\\par}", "..footnote chars: Alt-220, Alt-223\r\n.fu\xDC\xDF\r\n<a> x\xDCn\xDF\r\n"},
  };
  for (const Case& test : cases) {
    ConversionRun run;
    EXPECT_EQ(run.Rtf(test.rtf, true), kJobNormalEnd) << test.what;
    EXPECT_EQ(run.Output(), std::string(kPlainHeader) + test.expected) << test.what;
  }
  // Toggles without brackets and braces: "[" is used, so the braces are chosen.
  ConversionRun braces("toggles = `~^_@|$%\"+=\\\r\n");
  // One character of a pair in the text is enough to rule out the whole pair: "]" does not occur
  // here.
  EXPECT_EQ(braces.Rtf("{\\rtf1 a[b x{\\footnote n}\\par}", true), kJobNormalEnd) << braces.rep.AllErrors();
  EXPECT_EQ(braces.Output(), std::string(kPlainHeader) + ".fu{}\r\na[b x{n}\r\n");
  ConversionRun given;
  // Characters set beforehand are taken as they are, without a search. They are set after the
  // constructor, which reads the settings file.
  given.c.FootnoteBeginChar = '(';
  given.c.FootnoteEndChar = ')';
  EXPECT_EQ(given.Rtf("{\\rtf1 x{\\footnote n}\\par}", true), kJobNormalEnd);
  EXPECT_EQ(given.Output(), std::string(kPlainHeader) + ".fu()\r\nx(n)\r\n");
}

TEST(RtfPlainDocument, IsoSourceCodePageKeepsTheCharacterCodes) {
  ConversionRun run("source codepage = ISO\r\n");
  ASSERT_EQ(run.Rtf("{\\rtf1 caf\\'e9\\par}", true), kJobNormalEnd) << run.rep.AllErrors();
  // The same input gives 0x82 with the IBM code page; here the code 0xE9 passes through.
  EXPECT_EQ(run.Output(), std::string(kPlainHeader) + "caf\xE9\r\n");
}

TEST(RtfPlainDocument, ATextWithoutHeadingsAsksForThem) {
  ConversionRun run;
  ASSERT_EQ(run.Rtf("{\\rtf1 text\\par}", true), kJobNormalEnd);
  EXPECT_TRUE(run.rep.MessagesContain("The text has no headings, but they are obligated in Quillmark."));
  // The message names the target without its folder: with the full path this text would not be
  // found.
  EXPECT_TRUE(run.rep.MessagesContain("in.rtf --> out.txt"));
}

// In a help source the character before a footnote tells its kind: "$" marks the title of a topic.
// The mark itself is not written. Without a contents file the heading gets level 1 and the
// hypertext a default title.
TEST(RtfHelpSource, AnEmptyTitleFootnoteStillGivesAHeading) {
  ConversionRun run;
  ASSERT_EQ(run.Rtf("{\\rtf1 ${\\footnote}text\\par}", false), kJobNormalEnd);
  EXPECT_EQ(run.Output(), ".TI\r\ntitle of hypertext\r\n\r\n\r\n.1\r\n\r\n\r\ntext\r\n");
  EXPECT_TRUE(run.rep.MessagesContain("File " + run.dir / "in.CNT" + " not found. All headings"));
}

// A topic that has a "#" context name but no "$" title is no chapter. It goes to QLPOPUP.TXT under
// its name in capitals, and the main output holds only the header. The job still ends normally,
// with the doubt given as messages.
TEST(RtfHelpSource, WithoutTitleFootnotesItSaysSoAndKeepsTheTextAsAPopupTopic) {
  ConversionRun run;
  ASSERT_EQ(run.Rtf("{\\rtf1 #{\\footnote lone}just text\\par\\page}", false), kJobNormalEnd);
  EXPECT_EQ(run.Output(), ".TI\r\ntitle of hypertext\r\n.fu<>\r\n");
  EXPECT_EQ(ReadFile(run.dir / "QLPOPUP.TXT"), "\r\n\r\n\r\nfootnote LONE\r\n\r\njust text\r\n");
  EXPECT_TRUE(run.rep.MessagesContain("This is not a correct RTF help format"));
  EXPECT_TRUE(run.rep.MessagesContain("Also try the /RTFTEXT parameter please"));
}

TEST(RtfHelpSource, ATopicLongerThanTheBufferStopsWithoutWriting) {
  ConversionRun run;
  // The old target shows that the stop comes before anything is written: it must still read "old"
  // afterwards.
  run.dir.WriteFile("out.txt", "old");
  const std::string rtf = "{\\rtf1 " + std::string(20001, 'x') + "${\\footnote T}\\page}";
  EXPECT_EQ(run.Rtf(rtf, false), kJobSourceError);
  EXPECT_TRUE(run.rep.ErrorsContain("Error: This is not a correct RTF help format"));
  EXPECT_TRUE(run.rep.ErrorsContain("Try the /RTFTEXT parameter please"));
  EXPECT_EQ(run.Output(), "old");
  ConversionRun fits;
  // The edge from the other side: 20000 characters before the title footnote are accepted, one
  // more stops the job.
  EXPECT_EQ(fits.Rtf("{\\rtf1 " + std::string(20000, 'x') + "${\\footnote T}\\page}", false), kJobNormalEnd);
}

// The topic "ab" is missing from the popup file, while "abc" is kept. Three characters are thus
// the least that makes a popup topic.
TEST(RtfHelpSource, ATopicOfTwoCharactersIsNoPopupTopic) {
  ConversionRun run;
  ASSERT_EQ(run.Rtf("{\\rtf1 #{\\footnote a}ab\\page #{\\footnote b}abc\\page}", false), kJobNormalEnd);
  EXPECT_EQ(ReadFile(run.dir / "QLPOPUP.TXT"), "\r\n\r\n\r\nfootnote B\r\n\r\nabc");
}

TEST(RtfHelpSource, ContentsLevelsBeyondSixBecomeSix) {
  ConversionRun run;
  // The contents file gives the title and the levels, and topics find their level by their heading
  // text. What follows "=" is not part of the heading. The line with 12 is not taken as a heading,
  // so only level 7 is reported and lowered. The file is found although the program's messages
  // write its extension in capitals.
  run.dir.WriteFile("in.cnt", ":Title Levels\r\n1 One\r\n7 Seven=ctx\r\n12 Not a heading\r\n");
  ASSERT_EQ(run.Rtf("{\\rtf1 ${\\footnote One}a\\page ${\\footnote Seven}b\\page}", false), kJobNormalEnd);
  EXPECT_EQ(run.Output(), ".TI\r\nLevels\r\n\r\n\r\n.1\r\nOne\r\n\r\na\r\n\r\n.6\r\nSeven\r\n\r\nb");
  EXPECT_TRUE(run.rep.MessagesContain("Contents level 7 becomes level 6: Seven"));
}

TEST(RtfConversion, StopsAndTheirCodes) {
  {
    ConversionRun run;
    run.c.RtfFileName = run.dir / "missing.rtf";
    // Called directly, because run.Rtf would create the input file that has to be missing here.
    EXPECT_EQ(RunAsJob(run.c, [&] { ConvertRtfFile(run.c); }), kJobMissingInput);
    EXPECT_TRUE(run.rep.ErrorsContain("RTF file not found."));
  }
  {
    // The source would overwrite the file being converted, or the contents file.
    for (const char* target : {"in.rtf", "in.cnt"}) {
      ConversionRun run;
      run.dir.WriteFile("in.cnt", "1 A\r\n");
      run.c.ImportTargetName = run.dir / target;
      // The contents file is an input too, though no setting names it: it is derived from the name
      // of the RTF file and must be protected in the same way.
      EXPECT_EQ(run.Rtf("{\\rtf1 ${\\footnote A}text\\page}", false), kJobCannotCreateOutput) << target;
      EXPECT_EQ(ReadFile(run.dir / "in.cnt"), "1 A\r\n");
      EXPECT_EQ(ReadFile(run.dir / "in.rtf"), "{\\rtf1 ${\\footnote A}text\\page}");
    }
  }
  {
    ConversionRun run;
    run.c.ImportTargetName = run.dir / "no/such/dir/out.txt";
    // A missing folder shows as a failed write of the target and gives the same code as a target
    // that equals an input.
    EXPECT_EQ(run.Rtf("{\\rtf1 text}", true), kJobCannotCreateOutput);
    EXPECT_TRUE(run.rep.ErrorsContain("Error while writing target file"));
  }
}

TEST(RtfConversion, AFullDiskEndsTheJobWithCode12AndKeepsTheOldSource) {
  ConversionRun run;
  run.dir.WriteFile("out.txt", "old source");
  // The input is written before the limit applies, since its more than 500 bytes would break the
  // limit of 100 themselves. That is why run.Rtf, which writes and converts in one call, is not
  // used.
  run.c.RtfFileName = run.dir.WriteFile("in.rtf", "{\\rtf1 " + std::string(500, 'a') + "\\par}");
  run.c.PlainRtfImport = 1;
  std::int32_t code = 0;
  {
    // The limit covers only the conversion; the block ends before the old source is read back.
    FileSizeLimit full(100);
    code = RunAsJob(run.c, [&] { ConvertRtfFile(run.c); });
  }
  EXPECT_EQ(code, kJobCannotCreateOutput);
  EXPECT_EQ(run.Output(), "old source");
}

// Both conversions run on one core, so popup topics, titles or toggles left from the first would
// show as a difference in the second.
TEST(RtfConversion, ASecondConversionStartsAfresh) {
  ConversionRun run;
  run.dir.WriteFile("in.cnt", "1 Popup user\r\n");
  const std::string help = "{\\rtf1 #{\\footnote pop}Popup text.\\page ${\\footnote Popup user}{\\ul x}{\\v pop}\\page}";
  ASSERT_EQ(run.Rtf(help, false), kJobNormalEnd);
  // A copy is needed because the second run writes to the same file.
  const std::string first = run.Output();
  ASSERT_EQ(run.Rtf(help, false), kJobNormalEnd);
  EXPECT_EQ(run.Output(), first);
  // Underlined text followed by a hidden context name is a popup link. The topic text of that name
  // is put in as a footnote right after the link text.
  EXPECT_TRUE(Contains(first, "_x_<Popup text.>")) << first;
}

TEST(RtfHelpSource, ConvertsTheFixtureAsWrittenByHand) {
  ConversionRun run;
  run.dir.WriteFile("help.cnt", ReadFixture("help.cnt"));
  // The input is named help.rtf, not in.rtf, so that the conversion finds help.cnt beside it.
  ASSERT_EQ(run.Rtf(ReadFixture("help.rtf"), false, "help.rtf"), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_EQ(run.Output(), ReadFixture("help_expected.txt"));
  EXPECT_EQ(ReadFile(run.dir / "QLPOPUP.TXT"), ReadFixture("help_popup_expected.txt"));
  EXPECT_TRUE(run.rep.MessagesContain("file " + run.dir / "help.CNT" + " found"));
  EXPECT_TRUE(run.rep.errors.empty()) << run.rep.AllErrors();
}

TEST(RtfHelpSource, ContextNamesBecomeIdLinesForProgramText) {
  ConversionRun run;
  run.c.IsProgramText = 1;
  // With IsProgramText set, the context name becomes an ".ID" line under the heading. The leading
  // "#" and the blanks around the name are dropped, and its letters keep their case, unlike the
  // names of popup topics.
  ASSERT_EQ(run.Rtf("{\\rtf1 #{\\footnote # main }${\\footnote Main}x\\page}", false), kJobNormalEnd);
  EXPECT_EQ(run.Output(), ".TI\r\ntitle of hypertext\r\n\r\n\r\n.1\r\nMain\r\n.ID main\r\n\r\n\r\nx");
}

TEST(RtfHelpSource, LinksToMissingPopupTopicsAreReported) {
  {
    ConversionRun run;
    ASSERT_EQ(run.Rtf("{\\rtf1 ${\\footnote T}{\\ul a}{\\v nowhere}\\page}", false), kJobNormalEnd);
    EXPECT_TRUE(run.rep.ErrorsContain("Link FOOTNOTE \"NOWHERE\" target not found."));
  }
  {
    ConversionRun run;
    ASSERT_EQ(run.Rtf("{\\rtf1 #{\\footnote p}pop\\page ${\\footnote T}{\\ul a}{\\v other}\\page}", false),
              kJobNormalEnd);
    EXPECT_TRUE(run.rep.ErrorsContain("Link FOOTNOTE \"OTHER\" target not found; available targets see QLPOPUP.TXT"));
  }
}

TEST(RtfHelpSource, HeadingsMissingFromTheContentsFileAreMarked) {
  ConversionRun run;
  // A contents file that lacks the headings differs from having none: the level is then unknown
  // and written as ".?" instead of ".1".
  run.dir.WriteFile("in.cnt", "1 Other\r\n");
  ASSERT_EQ(run.Rtf("{\\rtf1 ${\\footnote T\\'e4}x\\page ${\\footnote U}y\\page}", false), kJobNormalEnd);
  EXPECT_EQ(run.Output(), ".TI\r\ntitle of hypertext\r\n\r\n\r\n.?\r\nT\x84\r\n\r\nx\r\n\r\n.?\r\nU\r\n\r\ny");
  // The heading is already converted to the IBM code page in the message, where "\'e4" is 0x84, so
  // it can be searched for as it stands in the output.
  EXPECT_TRUE(run.rep.MessagesContain("Headings not found in CNT file:   T\x84"));
  EXPECT_TRUE(run.rep.MessagesContain("Please search .? in the generated text."));
}

}  // namespace
