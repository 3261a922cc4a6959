// The graphics and embedded markup commands: ".BM" per target, ".BT", BD and
// GD, ".HF", ".HTML" and the ".:" and ".<" lines.
#include "generator/graphics_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "generator/graphics_files.h"
#include "platform/paths.h"
#include "tests/generator/output_run_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each test sends one command line at a time to a handler and compares just the text that the call
// added, while the lasting effects are read from the shared state in `c` and `g` and the reports
// in `rep`. `Bm`, `Bt` and `Bd` fix the handler and go through `Run`. Alignment, bitmap directory
// and text graphics carry over from one call to the next, so the order of calls within a test
// matters.
struct GraphicsCommands : OutputRunFixture {
  // Carries out `line` (the command line after its dot) with `handler`.
  template <typename Handler>
  std::string Run(std::string_view line, Handler handler) {
    c.CommandArgument = std::string(line);
    // The output grows over the calls of a test, so the length before the call marks where this
    // command's own text starts.
    const std::size_t before = Out().size();
    // EXPECT and not ASSERT, because a fatal assertion needs a function returning void. A handler
    // that only reports an error still has to end the job normally.
    EXPECT_EQ(RunAsJob(c, [&] { handler(c); }), kJobNormalEnd) << rep.AllErrors();
    return Out().substr(before);
  }
  std::string Bm(std::string_view line) { return Run(line, HandlePictureCommand); }
  std::string Bt(std::string_view line) { return Run(line, HandleTextGraphicCommand); }
  // The second argument tells the two commands apart: true for BD, false for GD.
  std::string Bd(std::string_view line) {
    return Run(line, [](Core& core) { HandleBitmapDirCommand(core, true); });
  }
};

// Without blank lines before it, ".BM" begins its paragraph with a line end.
constexpr std::string_view kNewParagraph = "\r\n";

TEST_F(GraphicsCommands, AlignmentWordsOnlyBeginAParagraph) {
  for (const char* line : {"BM mitte", "BM CENTER", "BM Links", "BM right", "BM rechts"})
    EXPECT_EQ(Bm(line), kNewParagraph) << line;
  // The last word of the loop was "rechts", so 3 means right; "center" then gives 1. German and
  // English words count in any of the letter cases tried here.
  EXPECT_EQ(g.GraphicAlign, 3);
  Bm("BM center");
  EXPECT_EQ(g.GraphicAlign, 1);
}

TEST_F(GraphicsCommands, PictureParagraphPerTarget) {
  struct Case {
    OutTarget target;
    const char* align;  // the alignment command before, or ""
    const char* line;
    std::string out;
  };
  // Names without an extension get ".gif" for the HTML targets and ".BMP" for the others. In
  // "dir.x\pic" the dot belongs to the directory, so ".BMP" is still added. Not every target has a
  // form for centred: HTML writes align=bottom and WinHelp3 writes bml, as for left.
  const std::vector<Case> cases = {
      {OutTarget::Html, "", "BM logo", "\r\n<img align=left src=\"logo.gif\" alt=\"logo.gif\">\r\n"},
      {OutTarget::Html, "BM center", "BM Logo.PNG", "\r\n<img align=bottom src=\"logo.png\" alt=\"logo.png\">\r\n"},
      {OutTarget::HtmlHelp, "BM rechts", "BM a&b", "\r\n<img align=right src=\"a&amp;b.gif\" alt=\"a&amp;b.gif\">\r\n"},
      {OutTarget::Ipf, "BM mitte", "BM logo", "\r\n:artwork align=center name='logo.BMP'.\r\n"},
      {OutTarget::Ipf, "", "BM dir.x\\pic", "\r\n:artwork align=left name='dir.x\\pic.BMP'.\r\n"},
      {OutTarget::WinHelp4, "BM right", "BM pic.bmp", "\r\n\\{bmr pic.bmp\\}"},
      {OutTarget::WinHelp3, "BM center", "BM pic", "\r\n\\{bml pic.BMP\\}"},
      {OutTarget::RtfText, "BM center", "BM pic",
       "\r\n{\\pard\\plain\\absw300\\absh300\\nowrap\\phpg\\posxc{\\*\\flymaincnt0\\flyhorz2"
       "\\flyanchor0\\flycntnt}{{\\field{\\*\\fldinst{\\\\import pic.BMP}}}}\\pard}"},
      {OutTarget::RtfText, "BM right", "BM pic",
       "\r\n{\\pard\\plain\\absw300\\absh300\\nowrap\\phpg\\posxr{\\*\\flymaincnt0\\flyhorz1"
       "\\flyanchor0\\flycntnt}{{\\field{\\*\\fldinst{\\\\import pic.BMP}}}}\\pard}"},
  };
  for (const Case& k : cases) {
    Use(k.target);
    // 2 is left. Without this reset the "BM center" of one row could still hold for a later row
    // that expects the default.
    g.GraphicAlign = 2;
    if (*k.align) Bm(k.align);
    ClearOutput();
    // The table leaves out the line end that begins the paragraph; the one at the start of `out`
    // belongs to the picture itself.
    EXPECT_EQ(Bm(k.line), std::string(kNewParagraph) + k.out) << TargetName(k.target) << " " << k.line;
  }
}

TEST_F(GraphicsCommands, BitmapDirectoryOnlyForIpfAndRtf) {
  Use(OutTarget::Ipf);
  Bd("BD C:\\BMP\\");
  EXPECT_EQ(g.DrawingArgument, "C:\\BMP\\");
  // Directory, name and extension are simply joined, so the directory must bring its own trailing
  // backslash.
  EXPECT_EQ(Bm("BM pic"), "\r\n\r\n:artwork align=left name='C:\\BMP\\pic.BMP'.\r\n");
  Use(OutTarget::Html);
  // The directory set above does not show up in HTML output.
  EXPECT_EQ(Bm("BM pic"), "\r\n\r\n<img align=left src=\"pic.gif\" alt=\"pic.gif\">\r\n");
  // An argument of blanks only leaves the directory empty.
  Run("GD  ", [](Core& core) { HandleBitmapDirCommand(core, false); });
  EXPECT_EQ(g.DrawingArgument, "");
}

TEST_F(GraphicsCommands, HtmlPictureShowsItsSizeUnlessHtmlHelp) {
  TempDir dir;
  // 2500 bytes round to the nearest thousand with halves going up, hence "3k" below.
  dir.WriteFile("pics/big.gif", std::string(2500, 'x'));
  c.ProjectSettings.SearchGraphicFiles = 1;
  c.GraphicDirList = {dir / "pics"};
  c.SourceStem = dir / "doc";
  // The target directory must exist before the picture is copied; copying does not create it.
  fs::create_directories(dir / "doc");
  EXPECT_EQ(Bm("BM pics\\big"), "\r\n\r\n<img align=left src=\"big.gif\" alt=\"big.gif (3k)\">\r\n");
  EXPECT_TRUE(fs::exists(dir / "doc/big.gif"));
  // A file that is not found still gets its picture tag, but without a size.
  EXPECT_EQ(Bm("BM gone"), "\r\n\r\n<img align=left src=\"gone.gif\" alt=\"gone.gif\">\r\n");
  Use(OutTarget::HtmlHelp);
  EXPECT_EQ(Bm("BM big"), "\r\n\r\n<img align=left src=\"big.gif\" alt=\"big.gif\">\r\n");
}

TEST_F(GraphicsCommands, TextGraphics) {
  EXPECT_EQ(Bt("BT * star"), "");
  // `GraphicsIndex` maps a character to a slot of `GraphicsTable`, and the slot holds the
  // completed file name.
  EXPECT_EQ(c.GraphicsTable[c.GraphicsIndex['*']], "star.GIF");
  EXPECT_EQ(Bt("BT*  two.gif  "), "");  // one leading blank goes, trailing blanks too
  // Redefining a character takes a new slot and leaves slot 1 behind unused.
  EXPECT_EQ(c.GraphicsIndex['*'], 2);
  EXPECT_EQ(c.GraphicsTable[2], " two.gif");
  Bt("BT *");
  // Slot 0 means that the character stands for no graphic; a command without a name sets it.
  EXPECT_EQ(c.GraphicsIndex['*'], 0);
  EXPECT_TRUE(rep.errorList.empty());
  // A word character is reported and still stands for the graphic.
  Bt("BT a x.bmp");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Error dot command BT"});
  EXPECT_EQ(c.GraphicsTable[c.GraphicsIndex['a']], "x.bmp");
  Use(OutTarget::Ipf);
  g.DrawingArgument = "C:\\BMP\\";
  Bt("BT + plus");
  EXPECT_EQ(c.GraphicsTable[c.GraphicsIndex['+']], "C:\\BMP\\plus.BMP");
}

TEST_F(GraphicsCommands, AHundredTextGraphicsAtMost) {
  // Each definition takes a slot, also for the same character.
  for (int i = 0; i < 99; ++i) Bt("BT * p");
  // The loop used slots 1 to 99, so this definition gets the last one, 100.
  Bt("BT + p");
  EXPECT_TRUE(rep.errorList.empty());
  // A hundred definitions plus the reserved slot 0.
  EXPECT_EQ(c.GraphicsTable.size(), 101u);
  EXPECT_EQ(c.GraphicsIndex['+'], 100);
  Bt("BT + q");
  EXPECT_EQ(Errors(), std::vector<std::string>{"Too many graphics with dot command BT (100 at most)"});
  // The refused definition also takes away the character's earlier graphic: '+' falls from slot
  // 100 to 0.
  EXPECT_EQ(c.GraphicsIndex['+'], 0);
  EXPECT_EQ(c.GraphicsTable.size(), 101u);
  ResetGraphicsFiles(c);
  EXPECT_EQ(c.GraphicsTable.size(), 1u);
  EXPECT_EQ(c.GraphicsIndex['*'], 0);
}

TEST_F(GraphicsCommands, IncludedHtmlFiles) {
  TempDir dir;
  // The \x1A, the old DOS end-of-file mark, must not reach the output.
  dir.WriteFile("proj/part.htm", "<b>included</b>\x1A\r\n");
  dir.WriteFile("other/x.htm", "outside");
  // The current directory belongs to the whole process, so it is put back at the end for the tests
  // that follow.
  const std::string before = platform::CurrentDirectory();
  ASSERT_TRUE(platform::SetCurrentDirectory(dir / "proj").ok());
  EXPECT_EQ(Run("HF part.htm", HandleIncludeCommand), "<br>\r\n<b>included</b>\r\n");
  // Names ending in ".ws", in either case, are passed over without a report; neither appears in
  // the error list below.
  EXPECT_EQ(Run("HF PART.WS", HandleIncludeCommand), "");
  EXPECT_EQ(Run("HF page.ws", HandleIncludeCommand), "");
  EXPECT_EQ(Run("HF nothere.htm", HandleIncludeCommand), "");
  EXPECT_EQ(Run("HF ..\\other\\x.htm", HandleIncludeCommand), "");
  EXPECT_EQ(Errors(), (std::vector<std::string>{"HTML file nothere.htm not found.",
                                                "HTML file ..\\other\\x.htm lies outside the project's directories."}));
  Use(OutTarget::Ipf);
  EXPECT_EQ(Run("HF part.htm", HandleIncludeCommand), "");
  ASSERT_TRUE(platform::SetCurrentDirectory(before).ok());
}

TEST_F(GraphicsCommands, RawHtmlAndMarkupLines) {
  EXPECT_EQ(Run("HTML", BeginRawHtmlSection), "<br>\r\n");
  EXPECT_EQ(g.RawHtmlMode, 1);
  EXPECT_EQ(Run("<b>bold</b>", WriteHtmlMarkupLine), "\r\n<b>bold</b>\r\n");
  EXPECT_EQ(Run(":p.", WriteIpfMarkupLine), "");
  Use(OutTarget::Ipf);
  // Set back so that the next check shows IPF entering the mode too, although it writes nothing.
  g.RawHtmlMode = 0;
  EXPECT_EQ(Run("HTML", BeginRawHtmlSection), "");
  EXPECT_EQ(g.RawHtmlMode, 1);
  EXPECT_EQ(Run("<b>", WriteHtmlMarkupLine), "");
  // A colon directly followed by a dot and a word is dropped, giving the control word ".br". A tag
  // such as ":p." and the bare ":." keep theirs.
  EXPECT_EQ(Run(":.br", WriteIpfMarkupLine), "\r\n.br\r\n");
  EXPECT_EQ(Run(":p.", WriteIpfMarkupLine), "\r\n:p.\r\n");
  EXPECT_EQ(Run(":.", WriteIpfMarkupLine), "\r\n:.\r\n");
  EXPECT_EQ(Run(":hp2.word:ehp2.", WriteIpfMarkupLine), "\r\n:hp2.word:ehp2.\r\n");
}

}  // namespace
