// The output primitives: exact bytes per target, the file sink and the
// picture sizes.
#include "core/output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>

#include "core/core_state.h"
#include "core/fonts.h"
#include "tests/support/files.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/targets.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// Output goes to a sink in memory, and each test compares exact bytes through Out(). The state
// comes in through the base class TestCore, so it is built with the fixture object, which
// GoogleTest makes anew for each test.
struct OutputFixture : ::testing::Test, TestCore {
  OutputFixture() {
    c.OutFile.CreateInMemory();
    // Covers the 59 records from '@' (64) to 'z' (122). A font then has a colour only where a test
    // sets one: in the RTF test 'A' gets \cf3 and 'B' no colour code.
    for (char letter = '@'; letter <= 'z'; ++letter) FontRecordOf(c, letter).ForeColor = kNoColor;
  }

  // The bytes written since the last call.
  std::string Out() {
    // The copy has to come first, because creating the sink again leaves it empty.
    std::string bytes = c.OutFile.Contents();
    c.OutFile.CreateInMemory();
    return bytes;
  }
};

std::string Word16(unsigned v) {
  // Low byte first, as BMP and GIF files store numbers: 999 is 0x03E7 and becomes E7 03. The brace
  // list keeps zero bytes, which would end a C string.
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// A bitmap file header and the start of its information header.
std::string Bitmap(unsigned width, unsigned height) {
  std::string b = "BM" + std::string(16, '\0');  // up to offset 18
  // Width and height are 32-bit numbers at offsets 18 and 22, each a low word and a zero high
  // word, so a width of 64 gives 40 00 00 00.
  b += Word16(width) + Word16(0) + Word16(height) + Word16(0);
  b += std::string(30, '\0');
  return b;
}

// A GIF: signature, screen size, packed byte, background and aspect; an
// optional colour table and graphic control extension; then the image
// descriptor with the given size.
std::string Gif(unsigned width, unsigned height, int colourBits, bool controlExtension) {
  // The screen size of 999 differs from the picture sizes in the tests, so a reader that took it
  // instead of the image descriptor would be noticed.
  std::string g = "GIF89a" + Word16(999) + Word16(999);
  // A negative colourBits means no table. Otherwise bit 7 announces one and the low bits hold n
  // for 2^(n+1) entries of three bytes: 1 gives 12 bytes, 7 gives 768.
  g += static_cast<char>(colourBits >= 0 ? 0x80 | colourBits : 0x00);
  g += std::string(2, '\0');
  if (colourBits >= 0) g += std::string(3u << (colourBits + 1), '\x7F');
  // These eight bytes move the image descriptor from offset 13 to 21 when there is no colour
  // table, so the reader has to step over them.
  if (controlExtension) g += std::string("\x21\xF9\x04", 3) + std::string(4, '\x01') + '\0';
  g += '\x2C' + Word16(5) + Word16(6) + Word16(width) + Word16(height) + '\0';
  return g;
}

TEST_F(OutputFixture, RawCharDropsTheEndOfFileMark) {
  WriteRawChar(c.OutFile, 'a');
  WriteRawChar(c.OutFile, '\x1A');
  WriteRawChar(c.OutFile, '\x84');
  EXPECT_EQ(Out(), "a\x84");
}

TEST_F(OutputFixture, CodepageTextConvertsIbm850AndQuotes) {
  c.IniSettings.IsoCodepage = 0;
  // With IsoCodepage 0 the bytes are converted from code page 850, so 84 becomes E4. With 1 they
  // pass unchanged. The last argument alone decides whether double quotes become single ones.
  WriteCodepageText(c, c.OutFile, "\x84\x94\x81\xE1 \"x\"", false);
  EXPECT_EQ(Out(), "\xE4\xF6\xFC\xDF \"x\"");
  WriteCodepageText(c, c.OutFile, "\"\x8E\"", true);
  EXPECT_EQ(Out(), "'\xC4'");
  c.IniSettings.IsoCodepage = 1;
  WriteCodepageText(c, c.OutFile, "Title \"One\" \xE4", true);
  EXPECT_EQ(Out(), "Title 'One' \xE4");
}

TEST_F(OutputFixture, LineEndOnlyWhereTextFlows) {
  // HTML needs flowing text outside a popup call and a JavaScript string, and centring does not
  // matter. IPF drops the line end in a centred block, where WinHelp keeps it.
  struct Case {
    OutTarget target;
    Byte flowing, popup, centre, jsString;
    std::string expected;
  } cases[] = {
      {OutTarget::Html, 1, 0, 0, 0, "\r\n"},  {OutTarget::Html, 0, 0, 0, 0, ""},
      {OutTarget::Html, 1, 1, 0, 0, ""},      {OutTarget::Html, 1, 0, 1, 0, "\r\n"},
      {OutTarget::Html, 1, 0, 0, 1, ""},      {OutTarget::Ipf, 1, 0, 0, 0, "\r\n"},
      {OutTarget::Ipf, 1, 0, 1, 0, ""},       {OutTarget::Ipf, 0, 0, 0, 0, ""},
      {OutTarget::WinHelp4, 1, 0, 1, 0, "\r\n"},
  };
  for (const Case& k : cases) {
    UseTarget(c, k.target);
    c.TextFlowing = k.flowing;
    c.InTextPopupCall = k.popup;
    c.CenterOpen = k.centre;
    c.InJavaScriptString = k.jsString;
    WriteLineEnd(c, c.OutFile);
    EXPECT_EQ(Out(), k.expected) << static_cast<int>(k.target) << int{k.flowing} << int{k.popup}
                                 << int{k.centre} << int{k.jsString};
  }
}

TEST_F(OutputFixture, LineAndParagraphBreaksOfHtmlAndIpf) {
  UseTarget(c, OutTarget::Html);
  WriteLineBreak(c);
  WriteParagraphBreak(c);
  EXPECT_EQ(Out(), "<br>\r\n<p>\r\n");
  // The tag is still written and only the line end goes, since in preformatted text it would show
  // as a second break.
  c.TextFlowing = 0;
  WriteLineBreak(c);
  EXPECT_EQ(Out(), "<br>");
  c.TextFlowing = 1;
  UseTarget(c, OutTarget::Ipf);
  WriteLineBreak(c);
  WriteParagraphBreak(c);
  EXPECT_EQ(Out(), ".br\r\n:p.\r\n");
}

TEST_F(OutputFixture, RtfBreaksCloseAndReopenTheIndentGroup) {
  UseTarget(c, OutTarget::WinHelp4);
  c.IniSettings.DefaultFontSize = 10;
  c.CurrentFont = '@';
  c.ParagraphIndent = 1;
  c.LeftMargin = 2;
  c.RtfIndentWritten = 1;
  WriteLineBreak(c);
  // The open group is closed before \par and a new one opened after \li432. Closing an RTF group
  // restores the formatting from before it, so font and size are written again. \fs counts half
  // points, hence 20 for size 10.
  EXPECT_EQ(Out(), "}\\par\r\n\\li432{\r\n\\f0\\fs20 ");
  EXPECT_EQ(c.RtfIndentWritten, 1);

  WriteParagraphBreak(c);
  EXPECT_EQ(Out(), "}\\par\\par\r\n\\li432{\r\n\\f0\\fs20 ");

  c.TextFlowing = 0;  // PRE text: "\line" and no line ends
  WriteParagraphBreak(c);
  EXPECT_EQ(Out(), "}\\line\\line\\li432{\\f0\\fs20 ");

  c.TextFlowing = 1;
  c.ListDepth = 1;  // inside a list the group stays as it is
  WriteLineBreak(c);
  EXPECT_EQ(Out(), "\\par\r\n");
  EXPECT_EQ(c.RtfIndentWritten, 1);
}

TEST_F(OutputFixture, RtfFontToggle) {
  UseTarget(c, OutTarget::RtfText);
  c.IniSettings.DefaultFontSize = 11;
  FontRecord& a = FontRecordOf(c, 'A');
  a.RtfFontNumber = 2;
  a.RtfSize = 12;
  a.ForeColor = 3;
  FontRecord& b = FontRecordOf(c, 'B');
  b.RtfFontNumber = 1;
  // Size 12 is written as \fs24 in half points, but FontRtfSize keeps the 12. 'B' has no size of
  // its own and takes DefaultFontSize 11, giving \fs22.
  WriteFontToggle(c, c.OutFile, 'A', false);
  EXPECT_EQ(Out(), "\r\n\\f2\\fs24\\cf3 ");
  EXPECT_EQ(c.FontRtfSize, 12);
  WriteFontToggle(c, c.OutFile, 'B', true);
  EXPECT_EQ(Out(), "\r\n\\f1\\fs22 ");
  EXPECT_EQ(c.FontRtfSize, 11);
  EXPECT_EQ(c.CurrentFont, 'B');
  EXPECT_EQ(c.SkipBlankAfterMarkup, 1);
}

TEST_F(OutputFixture, IpfFontToggleDefaultsAndPreBlocks) {
  UseTarget(c, OutTarget::Ipf);
  FontRecord& p = FontRecordOf(c, 'P');
  p.IpfFont = " facename=Courier size=10x8";
  p.IpfColor = " fc=blue";
  // HtmlStyle steers IPF output as well: "PRE" opens a :lines. block and switches TextFlowing off;
  // leaving the font writes :elines. and switches it on.
  p.HtmlStyle = "PRE";
  WriteFontToggle(c, c.OutFile, 'Q', false);  // no IPF font: the defaults
  EXPECT_EQ(Out(), "\r\n:font facename=default size=0x0.:color fc=default bc=default.\r\n");

  WriteFontToggle(c, c.OutFile, 'P', false);
  EXPECT_EQ(Out(), "\r\n:font facename=Courier size=10x8.:color fc=blue.:lines.");
  EXPECT_EQ(c.TextFlowing, 0);

  // Inside the PRE block no line end goes before the markup.
  WriteFontToggle(c, c.OutFile, 'Q', false);
  // The leading line end is decided while TextFlowing is still 0, the trailing one after the block
  // has ended and it is 1 again.
  EXPECT_EQ(Out(), ":font facename=default size=0x0.:color fc=default bc=default.:elines.\r\n");
  EXPECT_EQ(c.TextFlowing, 1);

  // A centred IPF block gets no line ends either.
  c.CenterOpen = 1;
  WriteFontToggle(c, c.OutFile, 'Q', true);
  EXPECT_EQ(Out(), ":font facename=default size=0x0.:color fc=default bc=default.");
}

TEST_F(OutputFixture, HtmlFontToggleClosesTogglesAndFonts) {
  UseTarget(c, OutTarget::Html);
  FontRecord& a = FontRecordOf(c, 'A');
  a.HtmlFont = "<font color=\"Red\">";
  // The flag belongs to the font letter. Toggling to 'A' brings it into OmitLinksNow, and toggling
  // back to '@' clears that.
  c.FontOmitLinks[FontLetterIndex('A')] = 1;

  // From "@" (no "<font") to a letter: nothing to close.
  WriteFontToggle(c, c.OutFile, 'A', false);
  EXPECT_EQ(Out(), "\r\n<font color=\"Red\">");
  EXPECT_EQ(c.HtmlFontClosed, 0);
  EXPECT_EQ(c.OmitLinksNow, 1);

  // Italic on: closed before the font; the toggle is off afterwards.
  c.ToggleOpen[kToggleItalic] = 1;
  WriteFontToggle(c, c.OutFile, '@', false);
  EXPECT_EQ(Out(), "\r\n</I></font>");
  EXPECT_EQ(c.ToggleOpen[kToggleItalic], 0);
  EXPECT_EQ(c.HtmlFontClosed, 1);
  EXPECT_EQ(c.OmitLinksNow, 0);

  // A colour toggle has no tag: reported, nothing written.
  c.ToggleOpen[kToggleRed] = 1;
  c.ToggleOpen[kToggleBold] = 1;
  WriteFontToggle(c, c.OutFile, '@', false);
  EXPECT_EQ(Out(), "\r\n</B>");
  EXPECT_EQ(c.ToggleOpen[kToggleRed], 0);
  // This report goes to the plain errors, not to errorList, where CheckOpenToggles puts its
  // entries with line numbers.
  ASSERT_EQ(rep.errors.size(), 1u);
  EXPECT_EQ(rep.errors[0], "wrong toggle");
  EXPECT_TRUE(rep.errorList.empty());
}

TEST_F(OutputFixture, HtmlPreFontsAndCentring) {
  UseTarget(c, OutTarget::Html);
  FontRecord& p = FontRecordOf(c, 'P');
  p.HtmlStyle = "PRE";
  p.HtmlFont = "<font size=-1>";
  FontRecord& z = FontRecordOf(c, 'Z');
  z.Center = 1;

  // Both counters start above 0 so that the checks below prove that opening a PRE block clears
  // them.
  c.BlankLineRun = 3;
  c.PendingBlankLines = 2;
  WriteFontToggle(c, c.OutFile, 'P', false);  // a PRE block
  EXPECT_EQ(Out(), "\r\n<PRE><font size=-1>");
  EXPECT_EQ(c.TextFlowing, 0);
  EXPECT_EQ(c.PreFontActive, 1);
  EXPECT_EQ(c.BlankLineRun, 0);
  EXPECT_EQ(c.PendingBlankLines, 0);

  WriteFontToggle(c, c.OutFile, '@', false);  // no line end inside PRE
  EXPECT_EQ(Out(), "</font></PRE>");
  EXPECT_EQ(c.TextFlowing, 1);

  // The last argument chooses the inline form, which leaves TextFlowing at 1. On leaving the font,
  // the closing tag matches the form that was opened, TT here and PRE above.
  WriteFontToggle(c, c.OutFile, 'P', true);  // PRE inline: typewriter
  EXPECT_EQ(Out(), "\r\n<TT><font size=-1>");
  EXPECT_EQ(c.TextFlowing, 1);
  WriteFontToggle(c, c.OutFile, 'Z', true);
  EXPECT_EQ(Out(), "\r\n</font></TT><center>");
  EXPECT_EQ(c.HtmlFontClosed, 0);  // every letter but "@" counts as open
  WriteFontToggle(c, c.OutFile, '@', true);
  EXPECT_EQ(Out(), "\r\n</font></center>");
}

TEST_F(OutputFixture, HtmlFontToggleInsideAHeadingWritesNoMarkup) {
  UseTarget(c, OutTarget::Html);
  FontRecordOf(c, 'A').HtmlFont = "<font face=x>";
  c.InHeading = 1;
  c.ToggleOpen[kToggleBold] = 1;
  WriteFontToggle(c, c.OutFile, 'A', false);
  // Within a heading only the line end is left. The letter still becomes the current font, and the
  // bold toggle stays open because its closing tag was not written.
  EXPECT_EQ(Out(), "\r\n");
  EXPECT_EQ(c.CurrentFont, 'A');
  EXPECT_EQ(c.ToggleOpen[kToggleBold], 1);
  c.InJavaScriptString = 1;
  WriteFontToggle(c, c.OutFile, '@', false);
  EXPECT_EQ(Out(), "");
}

TEST_F(OutputFixture, IpfHighlightLevels) {
  UseTarget(c, OutTarget::Ipf);
  FontRecordOf(c, '@').IpfColor = " fc=default bc=default";
  FontRecordOf(c, 'A').IpfColor = " fc=red";
  c.NormalFont = '@';
  c.AlternateFont = 'A';

  // The open toggles are combined into one highlight level, kept in IpfHighlight. A change closes
  // the old level before it opens the new one, and an unchanged level writes nothing.
  c.ToggleOpen[kToggleBold] = c.ToggleOpen[kToggleItalic] = c.ToggleOpen[kToggleUnderline] = 1;
  WriteIpfHighlight(c);
  EXPECT_EQ(Out(), ":hp7.");
  c.ToggleOpen.fill(0);
  c.ToggleOpen[kToggleRed] = c.ToggleOpen[kToggleBold] = 1;
  WriteIpfHighlight(c);
  EXPECT_EQ(Out(), ":ehp7.:hp8.");
  c.ToggleOpen.fill(0);
  WriteIpfHighlight(c);  // the colour of the current font comes back
  EXPECT_EQ(Out(), ":ehp8.:color fc=default bc=default.");
  EXPECT_EQ(c.IpfHighlight, 0);
  WriteIpfHighlight(c);
  EXPECT_EQ(Out(), "");

  c.ToggleOpen[kToggleAlternate] = c.ToggleOpen[kToggleBlue] = 1;
  WriteIpfHighlight(c);
  // Blue was a colour level, so closing it restores a font colour before italic opens as level 1.
  // With the alternate toggle on, that is the colour of AlternateFont 'A', not of '@'.
  c.ToggleOpen[kToggleBlue] = 0;
  c.ToggleOpen[kToggleItalic] = 1;
  WriteIpfHighlight(c);
  EXPECT_EQ(Out(), ":hp4.:ehp4.:color fc=red.:hp1.");

  // Cyan gives 9 even with red on, and strike has no level, so it gives 0. With the steps above,
  // the levels 0 to 9 are all reached.
  struct Case {
    std::vector<int> on;
    Byte level;
  } cases[] = {{{kToggleCyan, kToggleRed}, 9}, {{kToggleUnderline, kToggleItalic}, 6},
               {{kToggleUnderline}, 5},        {{kToggleBold, kToggleItalic}, 3},
               {{kToggleBold}, 2},             {{kToggleStrike}, 0}};
  for (const Case& k : cases) {
    c.ToggleOpen.fill(0);
    for (int t : k.on) c.ToggleOpen[t] = 1;
    WriteIpfHighlight(c);
    EXPECT_EQ(c.IpfHighlight, k.level);
  }
  UseTarget(c, OutTarget::Html);
  Out();
  WriteIpfHighlight(c);
  EXPECT_EQ(Out(), "");
}

TEST_F(OutputFixture, OpenTogglesAreReportedAndSwitchedOff) {
  c.LineNumber = 17;
  c.ToggleOpen[kToggleBold] = 1;
  c.ToggleOpen[kToggleBig] = 1;
  // Each open toggle gives one entry with its name and the current line, and is then switched off
  // so that a later check does not report it again.
  CheckOpenToggles(c);
  ASSERT_EQ(rep.errorList.size(), 2u);
  EXPECT_EQ(rep.errorList[0].Text, "bold Toggle missing");
  EXPECT_EQ(rep.errorList[1].Text, "big Toggle missing");
  EXPECT_EQ(rep.errorList[0].JoinedLine, 17);
  for (int k = 1; k <= kToggleCount; ++k) EXPECT_EQ(c.ToggleOpen[k], 0);

  c.IniSettings.Language = 1;
  c.LineNumber = 40;
  c.ToggleOpen[kToggleBig] = 1;
  CheckOpenToggles(c);
  ASSERT_EQ(rep.errorList.size(), 3u);
  EXPECT_EQ(rep.errorList[2].Text, "gro\xE1 (big) Umschalter (toggle) noch offen");
}

TEST_F(OutputFixture, EmbeddedPicturesPerTarget) {
  UseTarget(c, OutTarget::Html);
  EmbedPicture(c, "Pic.GIF");
  EXPECT_EQ(Out(), "<img align=bottom src=\"pic.gif\">");
  UseTarget(c, OutTarget::Ipf);
  EmbedPicture(c, "pic.bmp");
  EXPECT_EQ(Out(), ":artwork runin name='pic.bmp'.");
  UseTarget(c, OutTarget::WinHelp4);
  EmbedPicture(c, "pic.bmp");
  EXPECT_EQ(Out(), " \\{bmc pic.bmp\\}");
  UseTarget(c, OutTarget::RtfText);
  // The frame needs a size, so a file that cannot be found gets 300 by 300, the same fallback as
  // in ReadPictureSize, and is still named in the field.
  EmbedPicture(c, "missing.bmp");
  EXPECT_EQ(Out(),
            "{\\*\\flyinpara\\pard\\plain\\absw300\\absh300{\\*\\flymaincnt0}"
            "{{\\field{\\*\\fldinst{\\\\import missing.bmp}}}}\\pard}");

  TempDir dir;
  const std::string name = dir.WriteFile("p.bmp", Bitmap(20, 15));
  EmbedPicture(c, name);
  EXPECT_EQ(Out(), "{\\*\\flyinpara\\pard\\plain\\absw200\\absh150{\\*\\flymaincnt0}"
                   "{{\\field{\\*\\fldinst{\\\\import " + name + "}}}}\\pard}");
}

TEST_F(OutputFixture, PictureParagraph) {
  c.GraphicsTable.push_back("logo.gif");
  c.GraphicsIndex[Code('#')] = 1;
  UseTarget(c, OutTarget::Html);
  WritePictureParagraph(c, '#');
  EXPECT_EQ(Out(), "\r\n<img align=bottom src=\"logo.gif\">\r\n");
  EXPECT_EQ(c.SkipBlankAfterMarkup, 1);
  UseTarget(c, OutTarget::WinHelp4);
  WritePictureParagraph(c, '#');
  EXPECT_EQ(Out(), " \\{bmc logo.gif\\}");
  WritePictureParagraph(c, '$');  // no picture bound to it
  EXPECT_EQ(Out(), "");
}

TEST_F(OutputFixture, CurrentDirPrefixOnlyWithTheWindowedFrontEnd) {
  EXPECT_EQ(CurrentDirPrefix(c), "");
  c.GuiPresent = 1;
  const std::string prefix = CurrentDirPrefix(c);
  // Asserted because back() on an empty string is undefined. The closing slash lets a file name be
  // appended directly.
  ASSERT_FALSE(prefix.empty());
  EXPECT_EQ(prefix.back(), '/');
}

TEST(ReadPictureSize, MeasuresBitmapsAndGifs) {
  Core c;
  TempDir dir;
  // Here width and height are 16-bit words at offsets 2 and 4, behind a first word of 0, so 32 by
  // 16 gives 320 by 160.
  std::string icon = Word16(0) + Word16(32) + Word16(16) + std::string(10, '\0');
  // Sizes come back as ten units per pixel. A height of 1 acts like 0: 40 by 1 gives 400 by 400.
  // The type goes by the extension, so bitmap bytes in pic.png give the default of 300. In
  // cut2.gif the width is complete and only the height missing, yet both values are the default.
  struct Case {
    std::string file;
    std::string bytes;
    std::int32_t width, height;
  } cases[] = {
      {"a.bmp", Bitmap(64, 32), 640, 320},
      {"flat.BMP", Bitmap(64, 0), 640, 640},       // height 0: a square
      {"one.bmp", Bitmap(40, 1), 400, 400},
      {"tall.bmp", Bitmap(50, 9000), 500, 500},    // height above 8000: a square
      {"edge.bmp", Bitmap(50, 8000), 500, 80000},
      {"icon.bmp", icon, 320, 160},                // first value 0
      {"other.bmp", "XY" + std::string(40, '\0'), 300, 300},
      {"short.bmp", Bitmap(64, 32).substr(0, 20), 300, 300},  // truncated
      {"empty.bmp", "", 300, 300},
      {"plain.gif", Gif(120, 80, -1, false), 1200, 800},  // image from byte 14 on
      {"table.gif", Gif(7, 9, 1, false), 70, 90},
      {"big.gif", Gif(300, 200, 7, true), 3000, 2000},
      {"control.GIF", Gif(33, 44, -1, true), 330, 440},
      {"cut.gif", Gif(300, 200, 7, true).substr(0, 400), 300, 300},  // inside the table
      {"cut2.gif", Gif(30, 20, -1, false).substr(0, 20), 300, 300},  // inside the sizes
      {"pic.png", Bitmap(64, 32), 300, 300},         // another file type
  };
  for (const Case& k : cases) {
    const std::string name = dir.WriteFile(k.file, k.bytes);
    std::int32_t width = -1, height = -1;
    ReadPictureSize(c, name, width, height);
    EXPECT_EQ(width, k.width) << k.file;
    EXPECT_EQ(height, k.height) << k.file;
  }
  std::int32_t width = -1, height = -1;
  ReadPictureSize(c, dir / "missing.gif", width, height);
  EXPECT_EQ(width, 300);
  EXPECT_EQ(height, 300);
  // An input file is found whatever the letter case of its name.
  ReadPictureSize(c, dir / "A.BMP", width, height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 320);
}

TEST(OutputFileSink, WritesAndClosesAFile) {
  TempDir dir;
  tOutputFile f;
  EXPECT_FALSE(f.IsOpen());
  ASSERT_TRUE(f.Create(dir / "out.txt"));
  EXPECT_TRUE(f.IsOpen());
  f.Write("line\r\n");
  f.Put('x');
  EXPECT_TRUE(f.Close());
  EXPECT_FALSE(f.IsOpen());
  EXPECT_EQ(ReadFile(dir / "out.txt"), "line\r\nx");
}

TEST(OutputFileSink, RemembersEveryFailure) {
  TempDir dir;
  tOutputFile f;
  EXPECT_FALSE(f.Create(dir / "no-such-dir/out.txt"));
  EXPECT_TRUE(f.Failed());
  EXPECT_EQ(f.ErrorCode(), ENOENT);
  EXPECT_FALSE(f.Close());

  tOutputFile closed;
  // Put gives no result here, so the failure is kept in the object for Failed() and ErrorCode().
  closed.Put('a');  // nothing open
  EXPECT_TRUE(closed.Failed());
  EXPECT_EQ(closed.ErrorCode(), EBADF);
  ASSERT_TRUE(closed.Create(dir / "fresh.txt"));  // a new file starts clean
  EXPECT_FALSE(closed.Failed());
  EXPECT_TRUE(closed.Close());

  FileSizeLimit limit(1000);
  tOutputFile full;
  ASSERT_TRUE(full.Create(dir / "full.txt"));
  // 100000 characters go far past the limit of 1000. A caller that checks only Close still learns
  // of the failed write, and EFBIG names the cause.
  full.Write(std::string(100000, 'x'));
  EXPECT_FALSE(full.Close());
  EXPECT_EQ(full.ErrorCode(), EFBIG);
}

}  // namespace
