/*
 * Compares exact bytes of the HTML contents list, the block for browsers without frames and the
 * attributes of the body tag. The list is built from the heading tree on the core and goes to the
 * core's own output file, while the other two writers get their file as an argument, so those
 * tests open one in memory for each call. Settings and target flags steer the output and have to
 * be set before the writing call.
 */
#include "writers/contents_list.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "core/settings_reader.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "parser/keyword_table.h"
#include "tests/support/heading_trees.h"
#include "tests/support/test_core.h"

namespace {

class ContentsListTest : public ::testing::Test, public TestRun {
 protected:
  void SetUp() override {
    UseHtmlContentsSettings(c);
    c.CurrentPage = -1;  // the contents page is none of the heading pages
  }

  // Each entry gives level, page and text: the first two headings share page 0 and so link into
  // N000.HTML with different anchors. The texts carry an ampersand, double quotes and an
  // apostrophe to show which of them a writer changes.
  void SmallTree() {
    BuildHeadingTree(c, {{1, 0, "Alpha & \"Beta\""},
                         {2, 0, "Alpha one"},
                         {2, 1, "Alpha two"},
                         {1, 2, "Gamma's"}});
  }
};

TEST_F(ContentsListTest, NestedListOfHeadingLinks) {
  SmallTree();
  WriteContents(c);
  EXPECT_EQ(c.OutFile.Contents(),
            "<ul>\r\n"
            "   <li><a href=\"N000.HTML#hd1\" target=\"main\">Alpha &amp; \"Beta\"</a>\r\n"
            "   <ul>\r\n"
            "      <li><a href=\"N000.HTML#hd2\" target=\"main\">Alpha one</a>\r\n"
            "      <li><a href=\"N001.HTML#hd3\" target=\"main\">Alpha two</a>\r\n"
            "   </ul>\r\n"
            "   <li><a href=\"N002.HTML#hd4\" target=\"main\">Gamma's</a>\r\n"
            "</ul>\r\n");
}

TEST_F(ContentsListTest, ContentLevelCutsDeeperHeadings) {
  SmallTree();
  c.IniSettings.ContentLevel = 1;
  WriteContents(c);
  // A shown heading with children keeps an empty list pair.
  EXPECT_EQ(c.OutFile.Contents(),
            "<ul>\r\n"
            "   <li><a href=\"N000.HTML#hd1\" target=\"main\">Alpha &amp; \"Beta\"</a>\r\n"
            "   <ul>\r\n"
            "   </ul>\r\n"
            "   <li><a href=\"N002.HTML#hd4\" target=\"main\">Gamma's</a>\r\n"
            "</ul>\r\n");
}

TEST_F(ContentsListTest, EmptyTreeWritesNothing) {
  WriteContents(c);
  EXPECT_EQ(c.OutFile.Contents(), "");
}

// Local names the page without an anchor, so the first two entries both point to N000.HTML. The
// apostrophe is dropped from a name like the double quotes, which would end the value.
TEST_F(ContentsListTest, HtmlHelpSitemapObjects) {
  c.TargetFlags.TargetHtmlHelp = 1;
  SmallTree();
  WriteContents(c);
  // The names leave quotes out and keep "&" a value of its own.
  EXPECT_EQ(c.OutFile.Contents(),
            "<ul>\r\n"
            "   <li> <OBJECT type=\"text/sitemap\">\r\n"
            "           <param name=\"Name\" value=\"Alpha &amp; Beta\">\r\n"
            "           <param name=\"Local\" value=\"N000.HTML\">\r\n"
            "        </OBJECT>\r\n"
            "   <ul>\r\n"
            "      <li> <OBJECT type=\"text/sitemap\">\r\n"
            "              <param name=\"Name\" value=\"Alpha one\">\r\n"
            "              <param name=\"Local\" value=\"N000.HTML\">\r\n"
            "           </OBJECT>\r\n"
            "      <li> <OBJECT type=\"text/sitemap\">\r\n"
            "              <param name=\"Name\" value=\"Alpha two\">\r\n"
            "              <param name=\"Local\" value=\"N001.HTML\">\r\n"
            "           </OBJECT>\r\n"
            "   </ul>\r\n"
            "   <li> <OBJECT type=\"text/sitemap\">\r\n"
            "           <param name=\"Name\" value=\"Gammas\">\r\n"
            "           <param name=\"Local\" value=\"N002.HTML\">\r\n"
            "        </OBJECT>\r\n"
            "</ul>\r\n");
}

TEST_F(ContentsListTest, SitemapNamesComeFromTheCodePage) {
  c.TargetFlags.TargetHtmlHelp = 1;
  // Code page 850: u umlaut 0x81, sharp s 0xE1; ISO 8859-1: 0xFC, 0xDF.
  BuildHeadingTree(c, {{1, 0, "Gr\x81\xE1" "e <b>"}});
  WriteContents(c);
  // The literal is split after \xDF because the next letter, e, is a hex digit and would be read
  // as part of the escape.
  EXPECT_NE(c.OutFile.Contents().find("value=\"Gr\xFC\xDF" "e &lt;b&gt;\">"), std::string::npos)
      << c.OutFile.Contents();
}

TEST_F(ContentsListTest, NoFramesBlockLinksWithAVisibleText) {
  tOutputFile file;
  file.CreateInMemory();
  // A null heading is accepted: the block then has neither meta text nor keywords, but still links
  // the page.
  WriteNoFramesBlock(c, file, "N003.HTML", nullptr, 6);
  EXPECT_EQ(file.Contents(),
            "<NOFRAMES>\r\n"
            "<p>\r\n"
            "<p>\r\n"
            "<i>Show without frames: <a href=\"N003.HTML\">N003.HTML</a></i>\r\n"
            "<p>\r\n<p>\r\n<p>\r\n<p>\r\n<p>\r\n"
            "</NOFRAMES>\r\n");
}

TEST_F(ContentsListTest, NoFramesBlockMetaTextKeywordsAndEscapedTarget) {
  BuildHeadingTree(c, {{1, 0, "Start"}});
  // DOCTITLE becomes a placeholder that is filled in while writing, so the title may be set after
  // this call.
  ParseTitleFlags("About DOCTITLE", c.IniSettings.MetaContent);
  c.DocumentTitle = "Manual";
  HeadingNode* node = c.HeadingTree;

  // Without keywords of its own the block has no keyword line.
  tOutputFile plain;
  plain.CreateInMemory();
  // Inside the href the quote has to become an entity, or it would end the attribute; in the
  // visible text it stays as it is.
  WriteNoFramesBlock(c, plain, "a&b\"c.HTML", node, 0);
  EXPECT_EQ(plain.Contents(),
            "<NOFRAMES>\r\n"
            "<p>\r\n"
            "About Manual<p>\r\n"
            "<i>Show without frames: <a href=\"a&amp;b&quot;c.HTML\">a&amp;b\"c.HTML</a></i>\r\n"
            "<p>\r\n<p>\r\n<p>\r\n<p>\r\n<p>\r\n"
            "</NOFRAMES>\r\n");

  // A heading that owns keywords lists them on a line of their own.
  KeywordEntry entry;
  entry.Target = node->Number;
  entry.FirstChar = 'S';
  entry.Word = "start";
  // The table is indexed by heading number, so it must be longer than node->Number. It holds plain
  // pointers, so entry has to live until the block is written.
  c.HeadingKeywords.assign(4, nullptr);
  c.HeadingKeywords[node->Number] = &entry;
  tOutputFile withKeywords;
  withKeywords.CreateInMemory();
  WriteNoFramesBlock(c, withKeywords, "N000.HTML", node, 0);
  const std::string& out = withKeywords.Contents();
  const std::size_t line = out.find("\r\n(Keywords: ");
  ASSERT_NE(line, std::string::npos) << out;
  // The second search starts at the first hit, so the bracket has to close after the keyword line
  // began; the words between stay unchecked.
  const std::size_t end = out.find(")<p>\r\n<i>Show without frames: ", line);
  EXPECT_NE(end, std::string::npos) << out;
}

TEST_F(ContentsListTest, BodyAttributesByPageKind) {
  c.IniSettings.BodyTags = "BGCOLOR=#FFFFFF";
  struct Case {
    std::string contentsTags;
    Byte kind;
    // Starts with a space, because the attributes directly follow the tag name.
    std::string expected;
  } cases[] = {
      {"BGCOLOR=#EEEEEE", 0, " BGCOLOR=#FFFFFF"},
      {"BGCOLOR=#EEEEEE", 3, " BGCOLOR=#EEEEEE"},  // contents and tree pages only
      {"BGCOLOR=#EEEEEE", 4, " BGCOLOR=#FFFFFF"},
      {"BGCOLOR=#EEEEEE", 6, " BGCOLOR=#FFFFFF"},
      {"", 3, " BGCOLOR=#FFFFFF"},
  };
  // An empty ContentsTags makes kind 3 fall back to BodyTags, as in the last case.
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + " " + k.contentsTags);
    c.IniSettings.ContentsTags = k.contentsTags;
    tOutputFile file;
    file.CreateInMemory();
    WriteBodyAttributes(c, file, false, nullptr, k.kind);
    EXPECT_EQ(file.Contents(), k.expected);
  }
  c.IniSettings.BodyTags.clear();
  c.IniSettings.ContentsTags.clear();
  tOutputFile none;
  none.CreateInMemory();
  WriteBodyAttributes(c, none, false, nullptr, 0);
  EXPECT_EQ(none.Contents(), "");
}

TEST_F(ContentsListTest, StatusTextOnLoad) {
  ParseTitleFlags("Page FILENAME", c.IniSettings.StatusbarDefault);
  c.StatusText = "N001.HTML";
  struct Case {
    // An escaped attribute goes into a JavaScript string, where a bare double quote would end the
    // string. For HTML Help no status text is written.
    bool htmlHelp, escaped;
    std::string expected;
  } cases[] = {
      {false, false, " onLoad=\"window.defaultStatus='Page N001.HTML';return true;\""},
      {false, true, " onLoad=\\\"window.defaultStatus='Page N001.HTML';return true;\\\""},
      {true, false, ""},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.htmlHelp) + std::to_string(k.escaped));
    c.TargetFlags.TargetHtmlHelp = k.htmlHelp ? 1 : 0;
    tOutputFile file;
    file.CreateInMemory();
    WriteBodyAttributes(c, file, k.escaped, nullptr, 0);
    EXPECT_EQ(file.Contents(), k.expected);
  }
}

}  // namespace
