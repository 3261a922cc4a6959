// Navigation bars and buttons: text, image and script buttons of the first
// and last line, the codes of the built-in buttons and the author's own, the
// buttons left out, and the escapes of a button address.
#include "generator/navigation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/core_state.h"
#include "core/startup.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "tests/support/compile_run.h"
#include "tests/support/files.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

struct Fixture : TestRun {
  // The first headings of pages 0, 1 (the current one), 2 and 5 in reading
  // order; a subheading stays on page 1.
  HeadingNode& previous = Add(0);
  HeadingNode& current = Add(1);
  HeadingNode& child = Add(1);
  HeadingNode& next = Add(2);
  HeadingNode& far = Add(5);

  Fixture() {
    c.TargetFlags.TargetHtml = 1;
    c.HtmlExtension = ".html";
    IniSettingsRecord& ini = c.IniSettings;
    ini.DefaultFrame = "main";
    ini.ContentsFrame = "contents";
    ini.ContentLevel = 3;
    ini.CreateContents = 1;
    c.IndexPageWanted = 1;
    current.FirstChild = &child;
    current.NextSibling = &next;
    c.CurrentPage = 1;
    c.LastPageNumber = 5;
    g.CurrentHeadingLevel = 1;
    c.LevelCursor[1] = &current;
    c.StatusText = "n001.html";
    c.OutFile.CreateInMemory();
  }
  ~Fixture() { c.Run = nullptr; }

  HeadingNode& Add(std::int32_t page) {
    c.HeadingNodes.push_back(std::make_unique<HeadingNode>());
    c.HeadingNodes.back()->Page = page;
    return *c.HeadingNodes.back();
  }
  void Items(int row, const std::string& functions, const std::string& labels) {
    ParseButtons(c, row, functions);
    ParseFirstLastLineItems(c, row, labels);
  }
  std::string Bar(int row, Byte splitPending = 0) {
    const std::size_t before = c.OutFile.Contents().size();
    WriteNavigationBar(c, row, splitPending);
    return c.OutFile.Contents().substr(before);
  }
  std::string Button(int code) {
    const std::size_t before = c.OutFile.Contents().size();
    WriteNavigationButton(c, code);
    return c.OutFile.Contents().substr(before);
  }
};

TEST(NavigationBar, TextButtonsOfBothLines) {
  Fixture f;
  f.Items(0, "back forward content index", "Back Forward Contents Index");
  f.Items(1, "content forward", "Contents Next");
  // "forward" stands in both rows: the last line's item is written.
  EXPECT_EQ(f.Bar(0),
            "<a href=\"n000.html\" target=\"main\">Back</a> "
            "<a href=\"n002.html\" target=\"main\">Next</a> "
            "<a href=\"index.html\" target=\"contents\">Contents</a> "
            "<a href=\"idx_w.html\" target=\"main\">Index</a> \r\n");
  EXPECT_EQ(f.g.NextButtonHeading, &f.next);
  EXPECT_EQ(f.g.PreviousButtonHeading, &f.previous);

  // The last line of the page leads to the same pages, whatever heading has
  // been started since.
  f.c.LevelCursor[1] = &f.far;
  EXPECT_EQ(f.Bar(1),
            "<a href=\"index.html\" target=\"contents\">Contents</a> "
            "<a href=\"n002.html\" target=\"main\">Next</a> \r\n");
  EXPECT_EQ(f.g.NextButtonHeading, &f.next);
  EXPECT_EQ(f.g.PreviousButtonHeading, &f.previous);
}

// "back" and "forward" lead to the pages before and after in reading order:
// never to the page itself, past a subheading on the same page, over a gap
// in the page numbers; not from the first page back nor from the last
// forward, nor forward from the page that opens a window split.
TEST(NavigationBar, BackAndForwardLeadToTheNeighbourPages) {
  struct Case {
    const char* name;
    std::int32_t page;
    Byte splitPending;
    std::string bar;
  };
  auto back = [](const char* page) { return "<a href=\"" + std::string(page) + "\" target=\"main\">B</a> "; };
  auto forward = [](const char* page) { return "<a href=\"" + std::string(page) + "\" target=\"main\">F</a> "; };
  const Case cases[] = {
      {"middle page", 1, 0, back("n000.html") + forward("n002.html") + "\r\n"},
      {"first page", 0, 0, forward("n001.html") + "\r\n"},
      {"after a gap", 5, 0, back("n002.html") + "\r\n"},
      {"before a gap", 2, 0, back("n001.html") + forward("n005.html") + "\r\n"},
      {"split pending", 1, 1, back("n000.html") + "\r\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Fixture f;
    f.Items(0, "back forward", "B F");
    f.Items(1, "back forward", "B F");
    f.c.CurrentPage = test.page;
    EXPECT_EQ(f.Bar(0, test.splitPending), test.bar);
    if (!test.splitPending) EXPECT_EQ(f.Bar(1), test.bar);
  }
}

TEST(NavigationBar, ScriptButtons) {
  Fixture f;
  f.c.IniSettings.JavaScriptButtons = 1;
  f.Items(0, "back homef max content", "Back Home Full Contents");
  f.c.FirstLastLineItems[0][1].Label = "\"Home\"";
  f.c.FramesUsed = 1;
  EXPECT_EQ(f.Bar(0),
            "<form>\r\n"
            "<input type=button name=\"back\" value=\"Back\" onClick=\"if (top.main==null) "
            "top.location='n000.html'; else top.main.location='n000.html'\"> "
            "<input type=button name=\"homef\" value=\"'Home'\" onClick=\"top.location='indxf.html'\"> "
            "<input type=button name=\"max\" value=\"Full\" onClick=\"top.location='n001.html'\"> "
            "<input type=button name=\"content\" value=\"Contents\" onClick=\"if (top.contents==null) "
            "top.location='index.html'; else top.contents.location='index.html'\"> "
            "</form>\r\n\r\n");

  // Without frames the frame test is left out.
  Fixture g;
  g.c.IniSettings.JavaScriptButtons = 1;
  g.Items(0, "back", "Back");
  EXPECT_EQ(g.Bar(0),
            "<form>\r\n<input type=button name=\"back\" value=\"Back\" "
            "onClick=\"top.main.location='n000.html'\"> </form>\r\n\r\n");
}

TEST(NavigationBar, ImageButtonsAreCopiedOncePerItem) {
  TempDir dir;
  dir.WriteFile("pictures/BACK.GIF", "GIF89a back");
  dir.WriteFile("pictures/index_.gif", "GIF89a index");
  std::filesystem::create_directories(dir / "doc");
  Fixture f;
  f.c.IniSettings.GifButtons = 1;
  f.c.ProjectSettings.SearchGraphicFiles = 1;
  f.c.GraphicDirList = {dir / "pictures"};
  f.c.SourceStem = dir / "doc";
  f.Items(0, "back index", "Back Index");
  EXPECT_EQ(f.Bar(0),
            "<a href=\"n000.html\" target=\"main\"><IMG SRC=\"back.gif\" ALT=\"Back\" BORDER=0></a> "
            "<a href=\"idx_w.html\" target=\"main\"><IMG SRC=\"index.gif\" ALT=\"Index\" "
            "BORDER=0></a> \r\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "doc/back.gif"));
  EXPECT_EQ(f.c.FirstLastLineItems[0][0].ImageCopied, 1);
  EXPECT_EQ(f.c.FirstLastLineItems[0][1].ImageCopied, 1);
  std::filesystem::remove(dir / "doc/back.gif");
  f.Bar(0);
  EXPECT_FALSE(std::filesystem::exists(dir / "doc/back.gif"));

  // The project parameter "_" asks for the other images.
  Fixture g;
  g.c.IniSettings.GifButtons = 1;
  g.c.ProjectSettings.AltGraphics = 1;
  g.c.ProjectSettings.SearchGraphicFiles = 1;
  g.c.GraphicDirList = {dir / "pictures"};
  g.c.SourceStem = dir / "doc";
  g.Items(1, "index", "Index");
  EXPECT_EQ(g.Bar(1),
            "<a href=\"idx_w.html\" target=\"main\"><IMG SRC=\"index_.gif\" ALT=\"Index\" "
            "BORDER=0></a> \r\n");
  EXPECT_TRUE(std::filesystem::exists(dir / "doc/index_.gif"));
}

TEST(NavigationButton, OwnButtonsLeadToTheirHeadingOrAddress) {
  Fixture f;
  f.Items(0, "back help mail news", "Back Help Mail News");
  EXPECT_EQ(f.c.FirstLastLineItems[0][1].Code, 8);
  EXPECT_EQ(f.c.FirstLastLineItems[0][3].Code, 10);
  f.c.ButtonHeading[8] = &f.far;
  f.c.ButtonUrl[9] = std::make_shared<const std::string>("mailto:me@example.org");
  EXPECT_EQ(f.Bar(0),
            "<a href=\"n000.html\" target=\"main\">Back</a> "
            "<a href=\"n005.html\" target=\"main\">Help</a> "
            "<a href=\"mailto:me@example.org\" target=\"main\">Mail</a> \r\n");
  // "news" has neither a heading nor an address.
  EXPECT_EQ(f.g.UnmatchedUserButton, 1);

  // A button never leads to the page it stands on.
  f.c.CurrentPage = 5;
  EXPECT_EQ(f.Button(8), "");
}

TEST(NavigationButton, ScriptAddressIsEscapedForTheString) {
  Fixture f;
  f.c.IniSettings.JavaScriptButtons = 1;
  f.Items(0, "shop", "Shop");
  f.c.ButtonUrl[8] = std::make_shared<const std::string>("http://x.org/a?b=1&c='2'\\\"");
  EXPECT_EQ(f.Button(8),
            "<input type=button name=\"shop\" value=\"Shop\" onClick=\"top.main.location="
            "'http://x.org/a?b=1&amp;c=\\'2\\'\\\\&quot;'\"> ");
  Fixture g;
  g.Items(0, "shop", "Shop");
  g.c.ButtonUrl[8] = std::make_shared<const std::string>("http://x.org/a?b=1&c=\"2\"");
  EXPECT_EQ(g.Button(8), "<a href=\"http://x.org/a?b=1&amp;c=&quot;2&quot;\" target=\"main\">Shop</a> ");
}

TEST(NavigationButton, BothRowsHoldingTheCodeTakeTheLastLineItem) {
  Fixture f;
  f.Items(0, "back own", "Prev Mine");
  f.Items(1, "back other", "Previous Theirs");
  f.c.ButtonHeading[8] = &f.far;
  EXPECT_EQ(f.Bar(0),
            "<a href=\"n000.html\" target=\"main\">Previous</a> "
            "<a href=\"n005.html\" target=\"main\">Theirs</a> \r\n");
}

TEST(NavigationButton, ContentsAndIndexButtonsLeftOut) {
  struct Case {
    const char* name;
    std::function<void(Fixture&)> setup;
    std::string content;
    std::string index;
  };
  const std::string content = "<a href=\"index.html\" target=\"contents\">C</a> ";
  const std::string index = "<a href=\"idx_w.html\" target=\"main\">I</a> ";
  const Case cases[] = {
      {"both", [](Fixture&) {}, content, index},
      {"content level 0", [](Fixture& f) { f.c.IniSettings.ContentLevel = 0; }, "", index},
      {"no contents", [](Fixture& f) { f.c.IniSettings.CreateContents = 0; }, "", index},
      {"no index page", [](Fixture& f) { f.c.IndexPageWanted = 0; }, content, ""},
      {"HTML Help", [](Fixture& f) { f.c.TargetFlags.TargetHtmlHelp = 1; }, "", ""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Fixture f;
    f.Items(0, "content index", "C I");
    test.setup(f);
    EXPECT_EQ(f.Button(3), test.content);
    EXPECT_EQ(f.g.ContentsButtonOff, test.content.empty() ? 1 : 0);
    EXPECT_EQ(f.Button(4), test.index);
    EXPECT_EQ(f.g.IndexButtonOff, test.index.empty() ? 1 : 0);
  }
  // A code that no row holds writes nothing.
  Fixture f;
  f.Items(0, "back", "B");
  EXPECT_EQ(f.Button(3), "");
}

TEST(NavigationButton, FrameNames) {
  Fixture f;
  EXPECT_EQ(FrameTargetName(f.c, 1, false), "main");
  EXPECT_EQ(FrameTargetName(f.c, 3, false), "contents");
  EXPECT_EQ(FrameTargetName(f.c, 6, false), "_top");
  EXPECT_EQ(FrameTargetName(f.c, 7, true), "top");
  EXPECT_EQ(FrameTargetName(f.c, 9, true), "top.main");
  f.c.IniSettings.DefaultFrame = "_top";
  EXPECT_EQ(FrameTargetName(f.c, 2, true), "top");
}

}  // namespace

// ---------------------------------------------------------------------------
// A compiled run: every button of every page leads to a page of the run.

#include <iterator>
#include <regex>
#include <set>

#include "core/command_line.h"
#include "core/settings_reader.h"
#include "generator/generate.h"
#include "parser/link_pass.h"

namespace {

namespace fs = std::filesystem;

// The settings of the run driver's tests with the navigation lines of this
// run put in.
std::string NavigationSettings(std::string_view buttons) {
  std::string settings = ReadFixture("generate_settings.ini");
  const std::pair<std::string, std::string> lines[] = {
      {"function for first line", "back forward content index homef max help"},
      {"text for first line", "Back Forward Contents Index Frames Full Help"},
      {"function for last line", "back forward content index help"},
      {"text for last line", "Back Forward Contents Index Help"},
      {"buttons", std::string(buttons)},
  };
  for (const auto& [key, value] : lines) settings = WithSetting(settings, key, value);
  return settings;
}

constexpr std::string_view kNavigationSource =
    ".TI Navigation\r\n"
    ".1\r\n"
    "Intro\r\n"
    "\r\n"
    "About #apples.\r\n"
    "\r\n"
    ".1\r\n"
    "Second\r\n"
    ".ID help\r\n"
    "\r\n"
    "More #text.\r\n"
    "\r\n"
    ".2\r\n"
    "Sub\r\n"
    "\r\n"
    "Sub text.\r\n"
    "\r\n"
    ".1\r\n"
    "Last\r\n"
    "\r\n"
    "End.\r\n";

struct CompiledRun : CompileRun {
  explicit CompiledRun(std::string_view buttons) {
    ReadSettings(NavigationSettings(buttons));
    AddSource(kNavigationSource);
    SetTarget("html");
  }
};

TEST(NavigationRun, EveryButtonLeadsToAPageOfTheRun) {
  for (std::string_view buttons : {"TEXT", "JAVA"}) {
    SCOPED_TRACE(buttons);
    CompiledRun run(buttons);
    ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
    const std::string target = run.dir / "doc";
    const std::regex link(buttons == "TEXT" ? "<a href=\"([^\"#]*)[^\"]*\" target=\"[^\"]*\">"
                                            : "location='([^'#]*)[^']*'");
    std::set<std::string> targets;
    int pages = 0;
    for (const auto& entry : fs::directory_iterator(target)) {
      const std::string page = ReadFile(entry.path().string());
      for (std::sregex_iterator it(page.begin(), page.end(), link), end; it != end; ++it)
        targets.insert((*it)[1]);
      ++pages;
    }
    EXPECT_GT(pages, 5);
    // back, forward, the contents and index pages, the frame set, the own
    // button's page and the pages themselves ("max").
    EXPECT_GE(targets.size(), 6u);
    EXPECT_TRUE(targets.count("Indxf.html")) << buttons;
    EXPECT_TRUE(targets.count("Idx_w.html"));
    EXPECT_TRUE(targets.count("Help.html"));
    EXPECT_TRUE(targets.count("N002.html"));
    if (buttons == "TEXT") {
      // The second chapter's first line: back to the first chapter, forward
      // to its subchapter's page, the own button left out on its own page.
      const std::string page = ReadFile(target + "/Help.html");
      EXPECT_NE(page.find("<a href=\"N000.html\" target=\"main\">Back</a> "
                          "<a href=\"N002.html\" target=\"main\">Forward</a> "
                          "<a href=\"Index.html\" target=\"contents\">Contents</a> "
                          "<a href=\"Idx_w.html\" target=\"main\">Index</a> "
                          "<a href=\"Indxf.html\" target=\"_top\">Frames</a> "
                          "<a href=\"Help.html\" target=\"_top\">Full</a> \r\n"),
                std::string::npos)
          << page;
    }
    for (const std::string& name : targets)
      EXPECT_TRUE(fs::is_regular_file(target + "/" + name)) << name;
    // The own button has its heading: no note about it.
    EXPECT_FALSE(run.rep.MessagesContain("Not every user button")) << run.rep.AllMessages();
  }
}

}  // namespace
