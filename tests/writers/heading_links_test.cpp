#include "writers/heading_links.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "generator/frame_split.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "tests/support/targets.h"
#include "tests/support/test_core.h"

namespace {

struct Fixture : TestRun {
  HeadingNode node;

  explicit Fixture(OutTarget target) {
    c.IniSettings.DefaultFrame = "main";
    c.HtmlExtension = ".htm";
    UseTarget(c, target);
    // The heading's text line, as the heading pass records its position.
    c.SourceBuffer.Bytes = "Das \"Kapitel\"\r\n\r\nText\r\n";
    c.SourceLoaded = 1;
    node.TextPos = 0;
    node.Number = 3;
    node.Page = 2;
    c.CurrentPage = 2;
    c.OutFile.CreateInMemory();
  }

  std::string Link(Byte window = 1, std::uint16_t group = 0) {
    return WrittenBy(c, [&] { WriteHeadingLink(c, &node, window, group); });
  }
};

TEST(HeadingLinks, Html) {
  Fixture f(OutTarget::Html);
  // The same page: the anchor alone.
  EXPECT_EQ(f.Link(), "<a href=\"#hd3\">Das \"Kapitel\"</a>\r\n");
  // Another page: its file and the default frame.
  f.c.CurrentPage = 5;
  EXPECT_EQ(f.Link(), "<a href=\"n002.htm#hd3\" target=\"main\">Das \"Kapitel\"</a>\r\n");
  // A frame group of a split.
  EXPECT_EQ(f.Link(1, 7), "<a href=\"n002.htm#hd3\" target=\"group7\">Das \"Kapitel\"</a>\r\n");
  f.c.CurrentPage = 2;
  EXPECT_EQ(f.Link(1, 7), "<a href=\"#hd3\" target=\"group7\">Das \"Kapitel\"</a>\r\n");
  // The main chapter of a split has no anchor.
  f.node.StartsSplit = 1;
  EXPECT_EQ(f.Link(), "<a href=\"\">Das \"Kapitel\"</a>\r\n");
}

TEST(HeadingLinks, HtmlPagesWithFootnotesAreFramesetsWithoutAnchors) {
  struct Case {
    std::int32_t page;
    Byte noFrames;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {2, 0, "<a href=\"n002.htm\" target=\"main\">Das \"Kapitel\"</a>\r\n"},
      {2, 1, "<a href=\"n002.htm#hd3\" target=\"main\">Das \"Kapitel\"</a>\r\n"},
      // Pages of every number carry the mark.
      {70000, 0, "<a href=\"n70000.htm\" target=\"main\">Das \"Kapitel\"</a>\r\n"},
      {70001, 0, "<a href=\"n70001.htm#hd3\" target=\"main\">Das \"Kapitel\"</a>\r\n"},
  };
  for (const Case& k : cases) {
    Fixture f(OutTarget::Html);
    f.node.Page = k.page;
    f.c.CurrentPage = 7;
    f.c.TopicFootnoteFlags.resize(70001);
    f.c.TopicFootnoteFlags[2] = 1;
    f.c.TopicFootnoteFlags[70000] = 1;
    f.c.NoFramesMode = k.noFrames;
    EXPECT_EQ(f.Link(), k.expected) << k.page << " " << int(k.noFrames);
  }
  // On the page being written the anchor stays.
  Fixture f(OutTarget::Html);
  f.c.TopicFootnoteFlags.assign(3, 1);
  EXPECT_EQ(f.Link(), "<a href=\"#hd3\">Das \"Kapitel\"</a>\r\n");
}

TEST(HeadingLinks, HtmlInsideAJavaScriptString) {
  Fixture f(OutTarget::Html);
  f.c.CurrentPage = 5;
  f.c.InJavaScriptString = 1;
  // The tree's writer puts "<a href=" and the first quote in front.
  EXPECT_EQ(f.Link(), "n002.htm#hd3\\\" target=\\\"main\\\">Das \\\"Kapitel\\\"");
  EXPECT_EQ(f.Link(1, 4), "n002.htm#hd3\\\" target=\\\"group4\\\">Das \\\"Kapitel\\\"");
}

TEST(HeadingLinks, Ipf) {
  Fixture f(OutTarget::Ipf);
  EXPECT_EQ(f.Link(), ":link reftype=hd res=3.Das \"Kapitel\":elink.\r\n");

  // In a split, links from the deepest window level place the window.
  f.c.SplitActive = 1;
  f.c.SplitBaseLevel = 2;
  f.c.WindowCount = 2;
  f.c.FrameSplitTable[2] = {100, 50, 0, 1};
  f.c.CurrentLevel = 3;  // window level 2
  EXPECT_EQ(f.Link(),
            ":link reftype=hd res=3 vpx=right vpy=top vpcx=50% vpcy=100%.Das \"Kapitel\":elink.\r\n");
  EXPECT_EQ(f.Link(0), ":link reftype=hd res=3.Das \"Kapitel\":elink.\r\n");
  f.c.CurrentLevel = 2;  // window level 1
  EXPECT_EQ(f.Link(), ":link reftype=hd res=3.Das \"Kapitel\":elink.\r\n");
}

TEST(HeadingLinks, Rtf) {
  for (OutTarget t : {OutTarget::WinHelp4, OutTarget::RtfText}) {
    Fixture f(t);
    EXPECT_EQ(f.Link(), "{\\cf1\\uldb Das \"Kapitel\"}{\\v h3}");
    f.node.ContextId = std::make_unique<std::string>("anfang");
    EXPECT_EQ(f.Link(), "{\\cf1\\uldb Das \"Kapitel\"}{\\v anfang}");
    f.c.DocumentHasSplit = 1;
    EXPECT_EQ(f.Link(), "{\\cf1\\uldb Das \"Kapitel\"}{\\v anfang>main}");
    f.node.StartsSplit = 1;
    EXPECT_EQ(f.Link(), "{\\cf1\\uldb Das \"Kapitel\"}{\\v anfang>navi}");
    // An identifier cannot close the hidden text early.
    f.node.ContextId = std::make_unique<std::string>("a}b\\c");
    EXPECT_EQ(f.Link(), "{\\cf1\\uldb Das \"Kapitel\"}{\\v a\\}b\\\\c>navi}");
  }
}

TEST(HeadingLinks, HeadingWindowLevel) {
  Fixture f(OutTarget::Ipf);
  EXPECT_EQ(HeadingWindowLevel(f.c, 4), 1);
  f.c.SplitActive = 1;
  f.c.SplitBaseLevel = 2;
  EXPECT_EQ(HeadingWindowLevel(f.c, 2), 1);
  EXPECT_EQ(HeadingWindowLevel(f.c, 4), 3);
}

TEST(HeadingLinks, IpfWindowAttributes) {
  Fixture f(OutTarget::Ipf);
  EXPECT_EQ(IpfWindowAttributes(f.c, &f.node, 1, true), "");
  f.c.SplitActive = 1;
  f.c.WindowCount = 3;
  f.c.FrameSplitTable[1] = {30, 40, 1, 1};
  f.c.FrameSplitTable[2] = {70, 40, 1, 0};
  f.c.FrameSplitTable[3] = {70, 60, 0, 0};
  f.c.FrameSplitTable[4] = {70, 100, 1, 0};
  EXPECT_EQ(IpfWindowAttributes(f.c, &f.node, 1, true), " x=left y=top width=40% height=30%");
  EXPECT_EQ(IpfWindowAttributes(f.c, &f.node, 3, false),
            " vpx=right vpy=bottom vpcx=60% vpcy=70%");
  // A heading of window 2 without subheadings takes window 4.
  EXPECT_EQ(IpfWindowAttributes(f.c, &f.node, 2, true), " x=left y=bottom width=100% height=70%");
  HeadingNode child;
  f.node.FirstChild = &child;
  EXPECT_EQ(IpfWindowAttributes(f.c, &f.node, 2, true), " x=left y=bottom width=40% height=70%");
  // With two windows window 2 stays.
  f.node.FirstChild = nullptr;
  f.c.WindowCount = 2;
  EXPECT_EQ(IpfWindowAttributes(f.c, &f.node, 2, false), " vpx=left vpy=bottom vpcx=40% vpcy=70%");
  // A window number outside the table gives nothing.
  EXPECT_EQ(IpfWindowAttributes(f.c, &f.node, 9, false), "");
}

}  // namespace
