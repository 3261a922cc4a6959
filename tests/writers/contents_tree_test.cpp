/*
 * Follows the JavaScript contents tree through its stages: numbering the headings, writing them as
 * array assignments, and wrapping these in the script and frameset of a whole page.
 * NumberTreeNodes has to run before WriteTreeArrays, which works from the TreeIndex left in the
 * nodes and from the returned count. InJavaScriptString is set while the arrays are written on
 * their own, so that quotes come out escaped; the frameset writer deals with the flag itself and
 * leaves it at 0. The last test checks the escaping function alone.
 */
#include "writers/contents_tree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/fonts.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "tests/support/heading_trees.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

class ContentsTreeTest : public ::testing::Test, public TestRun {
 protected:
  void SetUp() override {
    UseHtmlContentsSettings(c);
    c.IniSettings.ContentsTree = 1;
    c.IniSettings.ContentsTreeOpenText = "open";
    c.IniSettings.ContentsTreeCloseText = "close";
    c.IniSettings.ContentsTreeFont = '@';
    c.IniSettings.BodyTags = "bgcolor=\"#FFFFFF\"";
    c.IniSettings.ContentsTags.clear();
    c.IniSettings.StatusbarDefault = TextTemplate{};
    c.IniSettings.StatusbarDefault.Text = "Tree";
    c.IniSettings.MetaContent = TextTemplate{};
    c.IniSettings.MetaContent.Text = "Meta";
    c.ProjectSettings.SearchGraphicFiles = 0;
    c.CurrentPage = -1;  // the contents-tree file is none of the heading pages
  }

  // Seven headings: a branch closed by its sibling, one closed by its
  // parent's sibling, and a last branch with nothing after it.  The second
  // heading holds a quote, a backslash and a control character.
  void SmallTree() {
    BuildHeadingTree(c, {{1, 0, "Start"},
                         {2, 1, "Say \"hi\" \\ now\x01"},
                         {3, 1, "Deep"},
                         {2, 2, "Two"},
                         {3, 2, "TwoA"},
                         {1, 3, "End"},
                         {2, 3, "EndA"}});
  }

  std::string TreeIndices() {
    std::string s;
    for (const auto& node : c.HeadingNodes) s += std::to_string(node->TreeIndex) + " ";
    return s;
  }

  // The count comes back through m because the function already returns the text. WriteTreeArrays
  // needs it as the end of a branch that nothing follows.
  std::string Arrays(std::int32_t& m) {
    return WrittenBy(c, [&] {
      c.InJavaScriptString = 1;
      m = NumberTreeNodes(c, c.HeadingTree);
      WriteTreeArrays(c, c.HeadingTree, m);
      c.InJavaScriptString = 0;
    });
  }

  std::string Frameset() { return WrittenBy(c, [&] { WriteJsContentsFrameset(c); }); }

  // The line of the file that begins with `start`, without its line end.
  static std::string LineStartingWith(const std::string& text, const std::string& start) {
    // The line end in front makes the match begin a line, so the first line of the text is never
    // found. The first hit wins. On a last line without a line end the length becomes huge and
    // substr stops at the end of the text.
    const std::size_t at = text.find("\r\n" + start);
    if (at == std::string::npos) return "(none)";
    const std::size_t begin = at + 2;
    return text.substr(begin, text.find("\r\n", begin) - begin);
  }
};

TEST_F(ContentsTreeTest, NumbersTheHeadingsInPreOrderDownToTheContentLevel) {
  SmallTree();
  struct Case {
    Byte level;
    std::int32_t m;
    std::string indices;  // per heading in source order; unnumbered ones keep 0
  };
  // With level 2, Start gets 0, Say 1, Two 2, End 3 and EndA 4, while the level 3 headings are
  // passed over, which makes five.
  const std::vector<Case> cases = {
      {6, 7, "0 1 2 3 4 5 6 "},
      {2, 5, "0 1 0 2 0 3 4 "},
      {1, 2, "0 0 0 0 0 1 0 "},
      {0, 0, "0 0 0 0 0 0 0 "},
  };
  for (const Case& k : cases) {
    // Cleared so that no index from the case before shows through. A 0 still has two meanings,
    // first heading or not numbered, and only the count shows whether the first heading was
    // numbered.
    for (auto& node : c.HeadingNodes) node->TreeIndex = 0;
    c.IniSettings.ContentLevel = k.level;
    EXPECT_EQ(NumberTreeNodes(c, c.HeadingTree), k.m) << int(k.level);
    EXPECT_EQ(TreeIndices(), k.indices) << int(k.level);
  }
  EXPECT_EQ(NumberTreeNodes(c, nullptr), 0);
}

TEST_F(ContentsTreeTest, NodeLinesWithEscapedTextsAndSubtreeEnds) {
  SmallTree();
  std::int32_t m = 0;
  // hs is the index of the next heading outside the branch: Start covers 1 to 4, so hs[0] is 5,
  // and End, with nothing after it, gets the count 7. Leaves get no hs and keep the -1 of the
  // array's start value. Each hc holds the inside of a link from the address to the text, since
  // the script puts the opening of the tag before it and the end after it.
  EXPECT_EQ(Arrays(m),
            "  hl[0]=1;hc[0]=\"N000.HTML#hd1\\\" target=\\\"main\\\">Start\";hs[0]=5;\r\n"
            "  hl[1]=2;hc[1]=\"N001.HTML#hd2\\\" target=\\\"main\\\">Say \\\"hi\\\" \\\\ now\\x01\";"
            "hs[1]=3;\r\n"
            "  hl[2]=3;hc[2]=\"N001.HTML#hd3\\\" target=\\\"main\\\">Deep\";\r\n"
            "  hl[3]=2;hc[3]=\"N002.HTML#hd4\\\" target=\\\"main\\\">Two\";hs[3]=5;\r\n"
            "  hl[4]=3;hc[4]=\"N002.HTML#hd5\\\" target=\\\"main\\\">TwoA\";\r\n"
            "  hl[5]=1;hc[5]=\"N003.HTML#hd6\\\" target=\\\"main\\\">End\";hs[5]=7;\r\n"
            "  hl[6]=2;hc[6]=\"N003.HTML#hd7\\\" target=\\\"main\\\">EndA\";\r\n");
  EXPECT_EQ(m, 7);
  EXPECT_TRUE(rep.errors.empty());

  // Down to level 2 the second-level headings are leaves; with level 1 no
  // branch is left at all.
  c.IniSettings.ContentLevel = 2;
  EXPECT_EQ(Arrays(m),
            "  hl[0]=1;hc[0]=\"N000.HTML#hd1\\\" target=\\\"main\\\">Start\";hs[0]=3;\r\n"
            "  hl[1]=2;hc[1]=\"N001.HTML#hd2\\\" target=\\\"main\\\">Say \\\"hi\\\" \\\\ now\\x01\";"
            "\r\n"
            "  hl[2]=2;hc[2]=\"N002.HTML#hd4\\\" target=\\\"main\\\">Two\";\r\n"
            "  hl[3]=1;hc[3]=\"N003.HTML#hd6\\\" target=\\\"main\\\">End\";hs[3]=5;\r\n"
            "  hl[4]=2;hc[4]=\"N003.HTML#hd7\\\" target=\\\"main\\\">EndA\";\r\n");
  c.IniSettings.ContentLevel = 1;
  const std::string top = Arrays(m);
  EXPECT_EQ(top.find("hs["), std::string::npos) << top;
  EXPECT_EQ(m, 2);
}

TEST_F(ContentsTreeTest, NamesInTheStringAreEscapedToo) {
  BuildHeadingTree(c, {{1, 0, "A"}});
  c.IniSettings.DefaultFrame = "ma\\in";
  c.PageNameList.push_back({0, "q\"p"});
  std::int32_t m = 0;
  EXPECT_EQ(Arrays(m), "  hl[0]=1;hc[0]=\"Q\\\"P.HTML#hd1\\\" target=\\\"ma\\\\in\\\">A\";\r\n");
}

TEST_F(ContentsTreeTest, ASubtreeEndBeforeTheNodeIsReportedAndTheRunGoesOn) {
  SmallTree();
  // Numbering comes first and the helper Arrays is not used, because numbering again would put the
  // right index back.
  std::int32_t m = NumberTreeNodes(c, c.HeadingTree);
  // "Two" ends at "End", which comes after it unless the numbers are wrong.
  c.HeadingNodes[5]->TreeIndex = 1;
  c.OutFile.CreateInMemory();
  c.InJavaScriptString = 1;
  // End now has index 1, so the branch of Two, itself index 3, ends at 1. In the script a closed
  // heading 3 would jump back to 1, and a closed 1 forward to 3 again, without end.
  WriteTreeArrays(c, c.HeadingTree, m);
  c.InJavaScriptString = 0;
  const std::string out = c.OutFile.Contents();
  EXPECT_NE(out.find(">Two\";hs[3]=1;\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find(">EndA\";\r\n"), std::string::npos) << out;
  EXPECT_EQ(rep.errors, (std::vector<std::string>{
                            "Bug in Javascript contents tree forces endless loop!",
                            "Turn off Javascript contents tree and contact the author!"}));
  EXPECT_TRUE(rep.jobEnds.empty());
}

// Two script blocks define markscrn and restscrn: the empty pair serves browsers that skip
// JavaScript1.2, the second pair keeps the scroll position where it runs. The arrays live in the
// frameset page, so they survive each redraw of the tree frame.
TEST_F(ContentsTreeTest, TheWholeScriptAndFrameset) {
  BuildHeadingTree(c, {{1, 0, "Start"}, {2, 1, "Child \"x\""}, {1, 2, "End"}});
  // writepage draws from the arrays: hv is 0 for a closed branch, and then h jumps to hs[h]. At
  // first heading 0 is closed, so h goes from 0 to 2 and Child is not drawn; a click sets hv[0] to
  // 1, and h goes on to 1. A heading of level 2 gets one empty picture as indent, because i runs
  // from 1 to hl[h]-1.
  const std::string expected =
      "<script language=\"JavaScript\">\r\n"
      "<!--\r\n"
      "/*\r\n"
      "   Javascript program generated by Quillmark 4.20,\r\n"
      "*/\r\n"
      "\r\n"
      "function markscrn(){}\r\n"
      "function restscrn(){}\r\n"
      "// -->\r\n"
      "</script>\r\n"
      "<script language=\"JavaScript1.2\">\r\n"
      "<!--\r\n"
      "var py;\r\n"
      "function markscrn(){py=self.tree.pageYOffset;}\r\n"
      "function restscrn(){self.tree.scroll(0,py);}\r\n"
      "// -->\r\n"
      "</script>\r\n"
      "<script language=\"JavaScript\">\r\n"
      "<!--\r\n"
      "\r\n"
      "var m=3,hc=new M_hc(\"NULL\"),hs=new M_hs(-1),hv=new M_hv(0),hl=new M_hl(0);\r\n"
      "\r\n"
      "function M_hc(S) {this.length=m;for(var I=0;I<m;I++) this[I]=S;}\r\n"
      "function M_hs(S) {this.length=m;for(var I=0;I<m;I++) this[I]=S;}\r\n"
      "function M_hv(S) {this.length=m;for(var I=0;I<m;I++) this[I]=S;}\r\n"
      "function M_hl(S) {this.length=m;for(var I=0;I<m;I++) this[I]=S;}\r\n"
      "\r\n"
      "function writepage(hc,hv,hs) {\r\n"
      " self.tree.document.open();\r\n"
      " self.tree.document.clear();\r\n"
      " self.tree.document.write(\"<BODY bgcolor=\\\"#FFFFFF\\\" "
      "onLoad=\\\"window.defaultStatus='Tree';return true;\\\">\");\r\n"
      " var h=0,i;\r\n"
      " while(h < m) {\r\n"
      "  var St=\"\";\r\n"
      "  i=1;\r\n"
      "  while (i < hl[h]) {\r\n"
      "    St+=\"<IMG SRC=\\\"TREEMPTY.GIF\\\" BORDER=0>\";\r\n"
      "    i+=1;\r\n"
      "  }\r\n"
      "  if(hs[h] != -1) {\r\n"
      "   St+=\"<a href=\\\"javascript:parent.onclickpage(\"+h+\");\\\">\";\r\n"
      "   if(hv[h]==1) St+=\"<IMG SRC=\\\"TREEOPEN.GIF\\\" ALT=\\\"close\\\" BORDER=0>\";\r\n"
      "   else St+=\"<IMG SRC=\\\"TREECLOS.GIF\\\" ALT=\\\"open\\\" BORDER=0>\";\r\n"
      "   St+=\"</a>\";\r\n"
      "  }\r\n"
      "  else {St+=\"<IMG SRC=\\\"TREENO.GIF\\\" BORDER=0>\";}\r\n"
      "  self.tree.document.write(St+\"<a href=\\\"\"+hc[h]+\"</a><br>\");\r\n"
      "  if(hs[h]!=-1 && hv[h]==0) h=hs[h];\r\n"
      "  else h+=1;\r\n"
      " }\r\n"
      "self.tree.document.write(\"</BODY>\"); self.tree.document.close();\r\n"
      "}\r\n"
      "\r\n"
      "function onclickpage(nr){\r\n"
      " (hv[nr]==0) ? hv[nr]=1 : hv[nr]=0;\r\n"
      " markscrn(); writepage(hc,hv,hs); restscrn();\r\n"
      "}\r\n"
      "\r\n"
      "function loadvalues(hc){\r\n"
      "  hl[0]=1;hc[0]=\"N000.HTML#hd1\\\" target=\\\"main\\\">Start\";hs[0]=2;\r\n"
      "  hl[1]=2;hc[1]=\"N001.HTML#hd2\\\" target=\\\"main\\\">Child \\\"x\\\"\";\r\n"
      "  hl[2]=1;hc[2]=\"N002.HTML#hd3\\\" target=\\\"main\\\">End\";\r\n"
      "}\r\n"
      "\r\n"
      "function onloadpage(){loadvalues(hc);writepage(hc,hv,hs);}\r\n"
      "\r\n"
      "// -->\r\n"
      "</script>\r\n"
      "<frameset onload=\"onloadpage()\" rows=\"16%,84%\">\r\n"
      "<NOFRAMES>\r\n"
      "<p>\r\n"
      "Meta<p>\r\n"
      "<i>Show without frames: <a href=\"INDXA.HTML\">INDXA.HTML</a></i>\r\n"
      "<p>\r\n<p>\r\n<p>\r\n<p>\r\n<p>\r\n"
      "</NOFRAMES>\r\n"
      "<frame name=treeinfo src=\"INDXI.HTML\">\r\n"
      "<frame name=tree src=\"EMPTY.HTML\">\r\n"
      "</frameset>\r\n";
  EXPECT_EQ(Frameset(), expected);
  EXPECT_EQ(c.InJavaScriptString, 0);
}

TEST_F(ContentsTreeTest, OneTopLevelHeadingStartsOpenAndNoHeadingsDrawNothing) {
  BuildHeadingTree(c, {{1, 0, "Only"}, {2, 0, "Child"}});
  std::string out = Frameset();
  // With a single top-level heading hv[0] starts at 1, or the tree would first show just one
  // closed line.
  EXPECT_NE(out.find("function loadvalues(hc){\r\n hv[0]=1;\r\n  hl[0]=1;"), std::string::npos)
      << out;
  EXPECT_NE(out.find("\r\nvar m=2,"), std::string::npos);

  // Root pointer and list are emptied together, so that no heading can still be reached. With m at
  // 0 the drawing loop ends at once.
  c.HeadingTree = nullptr;
  c.HeadingNodes.clear();
  out = Frameset();
  EXPECT_NE(out.find("\r\nvar m=0,"), std::string::npos);
  EXPECT_NE(out.find("function loadvalues(hc){\r\n}\r\n"), std::string::npos) << out;
}

TEST_F(ContentsTreeTest, TheTreeFontAndEscapedOpenCloseTexts) {
  BuildHeadingTree(c, {{1, 0, "A"}});
  c.IniSettings.ContentsTreeFont = 'B';
  FontRecordOf(c, 'B').HtmlFont = "<font face=\"Arial\" color=red>";
  // The open text goes with the picture of a closed branch and the close text with that of an open
  // one: each tells what a click will do.
  c.IniSettings.ContentsTreeOpenText = "\"open\"";
  c.IniSettings.ContentsTreeCloseText = "a\\b";
  c.IniSettings.StatusbarDefault = TextTemplate{};
  const Byte flowing = c.TextFlowing;
  const Byte closed = c.HtmlFontClosed;
  const std::string out = Frameset();
  // One space in front picks the line that opens the body; the same start without it picks the
  // line that closes it.
  EXPECT_EQ(LineStartingWith(out, " self.tree.document.write("),
            " self.tree.document.write(\"<BODY bgcolor=\\\"#FFFFFF\\\">"
            "<font face=\\\"Arial\\\" color=red>\");");
  EXPECT_EQ(LineStartingWith(out, "self.tree.document.write("),
            "self.tree.document.write(\"</FONT></BODY>\"); self.tree.document.close();");
  EXPECT_EQ(LineStartingWith(out, "   if(hv[h]==1)"),
            "   if(hv[h]==1) St+=\"<IMG SRC=\\\"TREEOPEN.GIF\\\" ALT=\\\"a\\\\b\\\" BORDER=0>\";");
  EXPECT_EQ(LineStartingWith(out, "   else St+="),
            "   else St+=\"<IMG SRC=\\\"TREECLOS.GIF\\\" ALT=\\\"\\\"open\\\"\\\" BORDER=0>\";");
  // The tree's font leaves the file's own font state alone.
  EXPECT_EQ(c.TextFlowing, flowing);
  EXPECT_EQ(c.HtmlFontClosed, closed);
}

TEST_F(ContentsTreeTest, TheImagesGoThroughTheGraphicsCopy) {
  TempDir dir;
  dir.WriteFile("pics/treeno.gif", "GIF89a-leaf");
  dir.WriteFile("pics/treeopen.gif", "GIF89a-open");
  std::filesystem::create_directories(dir / "manual");
  c.SourceStem = dir / "manual";
  c.GraphicDirList = {dir / "pics"};
  c.ProjectSettings.SearchGraphicFiles = 1;
  // Both switches off keep the names in small letters, which matters where file names are
  // case-sensitive; the extension is set to match.
  c.IniSettings.FirstLetterUpper = 0;
  c.IniSettings.OtherLettersUpper = 0;
  c.HtmlExtension = ".html";
  BuildHeadingTree(c, {{1, 0, "A"}});
  const std::string out = Frameset();

  std::vector<std::string> names;
  for (const GraphicsFile& file : c.GraphicsFileList)
    names.push_back(file.Name + (file.Exists ? "+" : "-"));
  // The list runs in the opposite order to the pictures' places in the script. A picture that is
  // missing still gets its entry and its tag in the page.
  EXPECT_EQ(names, (std::vector<std::string>{"treeno.gif+", "treeclos.gif-", "treeopen.gif+",
                                             "treempty.gif-"}));
  EXPECT_TRUE(std::filesystem::exists(dir / "manual/treeno.gif"));
  EXPECT_TRUE(std::filesystem::exists(dir / "manual/treeopen.gif"));
  EXPECT_NE(out.find("St+=\"<IMG SRC=\\\"treempty.gif\\\" BORDER=0>\";"), std::string::npos);
  EXPECT_NE(out.find("else {St+=\"<IMG SRC=\\\"treeno.gif\\\" BORDER=0>\";}"), std::string::npos);
  EXPECT_NE(out.find("<frame name=treeinfo src=\"indxi.html\">"), std::string::npos) << out;
  EXPECT_NE(out.find("<a href=\"indxa.html\">"), std::string::npos);
}

TEST(JavaScriptStringText, EscapesWhatWouldEndTheString) {
  EXPECT_EQ(JavaScriptStringText("plain name.gif"), "plain name.gif");
  EXPECT_EQ(JavaScriptStringText("a\"b\\c"), "a\\\"b\\\\c");
  // The NUL is added apart because a literal would end the string there. Control characters and
  // 0x7F turn into \x with two capital hex digits.
  EXPECT_EQ(JavaScriptStringText(std::string("t\tn\nr\r0") + '\0' + "\x7f"),
            "t\\x09n\\x0Ar\\x0D0\\x00\\x7F");
  // An HTML parser ends the script at the closing tag even inside a string; JavaScript reads \/ as
  // a plain slash.
  EXPECT_EQ(JavaScriptStringText("</script>"), "<\\/script>");
  EXPECT_EQ(JavaScriptStringText("\x84/x"), "\x84/x");
}

}  // namespace
