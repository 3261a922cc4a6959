// The example project (a manual of the source format) compiled to every
// target by the headless driver, and its output held to the structure of
// each format and to the tools that read it: tidy for the HTML pages, the
// HTML Help compiler chmcmd, LibreOffice for the plain RTF document.  A check
// whose tool is not installed is skipped with a message.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/e2e/example_support.h"
#include "tests/support/files.h"

namespace {

using namespace example;

const std::vector<std::string> kTargets = {"html", "htmlhelp", "ipf", "winhelp3", "winhelp4", "rtftext"};

std::size_t Count(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

TEST(Example, CompilesCleanlyToEveryTarget) {
  for (const std::string& target : kTargets) {
    Compiled out;
    CompileExample(out, target);
    const std::string& log = out.run.output;
    EXPECT_TRUE(out.run.status.Succeeded()) << target << "\n" << log;
    EXPECT_TRUE(Contains(log, ResultLine(target))) << target << "\n" << log;
    // A clean run: no error, no warning, no missing graphic.
    EXPECT_FALSE(Contains(log, "error:")) << target << "\n" << log;
    EXPECT_FALSE(Contains(log, "Warning")) << target << "\n" << log;
    EXPECT_FALSE(Contains(log, "missing")) << target << "\n" << log;
  }
}

TEST(Example, IpfIsWellFormedAndHoldsEveryFeature) {
  Compiled out;
  CompileExample(out, "ipf");
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  const std::string ipf = out.File("manual.IPF");
  EXPECT_EQ(Join(checks::CheckIpf(ipf)), "");
  for (const char* part : {":h1 res=", ":h2 res=", ":h3 res=", ":h4 res=", ":h5 res=", ":h6 res=", ":i1 ", ":i2 ",
                           ":ul compact.", ":ol compact.", ":table cols=", ":cgraphic.", ":fn id=fn1.", ":fn id=fn2.",
                           ":artwork align=center name='Logo.bmp'.", "reftype=launch", ":ctrldef.",
                           "This paragraph stands only in IPF"})
    EXPECT_TRUE(Contains(ipf, part)) << part;
  EXPECT_FALSE(Contains(ipf, "only in the HTML pages"));
  EXPECT_FALSE(Contains(ipf, "raw HTML"));
  // The drawing's corners in the box characters of code page 437.
  EXPECT_TRUE(Contains(ipf, "\xDA\xC4\xC4")) << "top-left corner";
  EXPECT_TRUE(Contains(ipf, "\xC4\xD9")) << "bottom-right corner";
  EXPECT_TRUE(out.run.status.Succeeded());
  EXPECT_TRUE(fs::exists(out / "Logo.bmp"));
}

TEST(Example, WindowsHelpJumpsLeadToTopics) {
  for (const std::string target : {"winhelp3", "winhelp4"}) {
    Compiled out;
    CompileExample(out, target);
    ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
    const std::string rtf = out.File("manual.RTF");
    EXPECT_EQ(Join(checks::CheckRtf(rtf)), "") << target;
    EXPECT_EQ(Join(checks::CheckHelpJumps(rtf, out.File("manual.CNT"))), "") << target;
    // Two footnotes become two popup topics; the graphic is a bitmap
    // reference; the chapter identifiers are context names.
    EXPECT_TRUE(Contains(rtf, "#{\\footnote fn1}") && Contains(rtf, "#{\\footnote fn2}")) << target;
    EXPECT_TRUE(Contains(rtf, "\\{bml Logo.bmp\\}")) << target;
    EXPECT_TRUE(Contains(rtf, "#{\\footnote # intro}")) << target;
    EXPECT_TRUE(Contains(rtf, "This paragraph stands only in IPF")) << target;
    EXPECT_FALSE(Contains(rtf, "only in the HTML pages")) << target;
    const std::string hpj = out.File("manual.HPJ");
    EXPECT_TRUE(Contains(checks::Lower(hpj), "manual.rtf")) << hpj;
    // No topic title takes in the command line that follows its heading.
    static const std::regex title(R"(\$\{\\footnote ([^}]*)\})");
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), title); it != std::sregex_iterator(); ++it)
      EXPECT_FALSE(Contains((*it)[1].str(), ".")) << target << ": title " << (*it)[1].str();
  }
}

TEST(Example, PlainRtfIsWellFormed) {
  Compiled out;
  CompileExample(out, "rtftext");
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  const std::string rtf = out.File("manual.RTF");
  EXPECT_EQ(Join(checks::CheckRtf(rtf)), "");
  // Footnotes stand at the foot of the page, the graphic is imported, the
  // table has its rows.
  EXPECT_EQ(Count(rtf, "{\\super \\chftn{\\*\\footnote \\chftn"), 3u);  // two footnotes and the address
  EXPECT_TRUE(Contains(rtf, "\\import Logo.bmp"));
  EXPECT_EQ(Count(rtf, "\\cell\\row"), 6u);
  // RTF readers ignore line ends: two lines of one paragraph are joined by
  // a blank, a paragraph end gets none.
  EXPECT_TRUE(Contains(rtf, "the first names the corner \r\ncharacter."));
  EXPECT_FALSE(Contains(rtf, "corner\r\ncharacter"));
}

TEST(Example, PlainRtfOpensInLibreOffice) {
  const auto office = Tool("soffice");
  if (!office) GTEST_SKIP() << "LibreOffice (soffice) is not installed: the RTF reader check is skipped";
  Compiled out;
  CompileExample(out, "rtftext");
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  const RunResult convert = RunTool({"timeout", "180", *office, "--headless", "--norestore",
                                 "-env:UserInstallation=file://" + out.dir.Path() + "/profile", "--convert-to",
                                 "txt:Text", "--outdir", out.dir.Path() + "/text", "manual.RTF"},
                                out.dir.Path());
  ASSERT_TRUE(convert.status.Succeeded()) << convert.output;
  const std::string text = out.File("text/manual.txt");
  // Lines of one paragraph are joined by a blank ("the corner character").
  for (const char* part : {"Introduction", "Heading level six", "Task", "Line drawing",
                           "This paragraph stands only in IPF", "the first names the corner character.",
                           "open and close a footnote"})
    EXPECT_TRUE(Contains(text, part)) << part << "\n" << text;
}

// The HTML variants: with frames and the contents tree (the project's own
// settings), with frames and the plain contents page, without frames, and
// HTML Help.
struct HtmlVariant {
  const char* name;
  const char* target;
  std::vector<std::pair<std::string, std::string>> ini;
  std::vector<std::string> extra;
};
const std::vector<HtmlVariant>& HtmlVariants() {
  static const std::vector<HtmlVariant> variants = {
      {"tree", "html", {}, {}},
      {"frames", "html", {{"contents tree =", "contents tree = NO/Contents;open;close"}}, {}},
      {"noframes", "html", {}, {"/noframes"}},
      {"htmlhelp", "htmlhelp", {}, {}},
  };
  return variants;
}

TEST(Example, HtmlLinksFramesAndImagesResolve) {
  for (const HtmlVariant& v : HtmlVariants()) {
    Compiled out;
    CompileExample(out, v.target, v.ini, v.extra);
    ASSERT_TRUE(out.run.status.Succeeded()) << v.name << "\n" << out.run.output;
    EXPECT_EQ(Join(checks::CheckHtmlTree(out.Pages(), {out / "Manual.html"})), "") << v.name;
    const std::string tables = checks::ReadBytes(out.Pages() / "Tables.html");
    EXPECT_TRUE(Contains(tables, "<CAPTION>Commands at a glance</CAPTION>")) << v.name;
    const std::string conditions = checks::ReadBytes(out.Pages() / "Conditions.html");
    EXPECT_TRUE(Contains(conditions, "only in the HTML pages")) << v.name;
    EXPECT_FALSE(Contains(conditions, "only in IPF")) << v.name;
    EXPECT_TRUE(Contains(checks::ReadBytes(out.Pages() / "N019.html"), "<p>This line is <b>raw HTML</b>.</p>"))
        << v.name;
    EXPECT_TRUE(fs::exists(out.Pages() / "Logo.gif")) << v.name;
    // No page title takes in the command line that follows its heading.
    for (const auto& entry : fs::directory_iterator(out.Pages())) {
      const std::string page = checks::ReadBytes(entry.path());
      const std::size_t at = page.find("<title>");
      if (at == std::string::npos) continue;
      const std::string title = page.substr(at, page.find("</title>", at) - at);
      EXPECT_FALSE(Contains(title, ".ID") || Contains(title, ".IN") || Contains(title, ".URL"))
          << v.name << ": " << entry.path().filename() << " " << title;
    }
  }
}

// Every "Back" and "Forward" of every page, top and bottom, in each HTML
// variant: the page before and after it in reading order (the order of the
// contents), never the page itself.
TEST(Example, EveryNavigationLinkLeadsToTheNeighbourPage) {
  for (const HtmlVariant& v : HtmlVariants()) {
    Compiled out;
    CompileExample(out, v.target, v.ini, v.extra);
    ASSERT_TRUE(out.run.status.Succeeded()) << v.name << "\n" << out.run.output;
    const std::string contents = std::string(v.target) == "htmlhelp" ? "Manual.hhc"
                                 : std::string(v.name) == "tree"     ? "Indxa.html"
                                                                     : "Index.html";
    const std::vector<std::string> order = checks::PagesInReadingOrder(out.Pages(), contents);
    // Every chapter and section of the manual stands on a page of its own.
    EXPECT_EQ(order.size(), 21u) << v.name << ": " << Join(order);
    EXPECT_EQ(Join(checks::CheckNavigationBars(out.Pages(), order, "Back", "Forward")), "") << v.name;
  }
}

TEST(Example, HtmlPagesPassTidy) {
  const auto tidy = Tool("tidy");
  if (!tidy) GTEST_SKIP() << "tidy is not installed: the HTML syntax check is skipped";
  for (const HtmlVariant& v : HtmlVariants()) {
    Compiled out;
    CompileExample(out, v.target, v.ini, v.extra);
    ASSERT_TRUE(out.run.status.Succeeded()) << v.name << "\n" << out.run.output;
    std::vector<fs::path> pages = {out / "Manual.html"};
    for (const auto& entry : fs::directory_iterator(out.Pages())) {
      const std::string ext = checks::Lower(entry.path().extension().string());
      if (ext == ".html" || ext == ".hhc" || ext == ".hhk") pages.push_back(entry.path());
    }
    for (const fs::path& page : pages) {
      // Exit status 2: errors; 1: warnings only, which old-style pages have.
      const RunResult check = RunTool({*tidy, "-q", "-e", page.string()}, out.dir.Path());
      EXPECT_LT(check.status.exitCode, 2) << v.name << ": " << page.filename() << "\n" << check.output;
      EXPECT_GE(check.status.exitCode, 0) << v.name << ": " << page.filename();
    }
  }
}

TEST(Example, HtmlHelpProjectCompiles) {
  const auto chmcmd = Tool("chmcmd");
  if (!chmcmd) GTEST_SKIP() << "chmcmd (Debian package fp-utils) is not installed: the HTML Help compile is skipped";
  Compiled out;
  CompileExample(out, "htmlhelp");
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  const RunResult compile = RunTool({*chmcmd, "Manual.hhp"}, out.Pages().string());
  EXPECT_TRUE(compile.status.Succeeded()) << compile.output;
  // The compiled file lies beside the pages' folder under its own name.
  const fs::path chm = fs::path(out.dir.Path()) / "Manual.chm";
  ASSERT_TRUE(fs::is_regular_file(chm)) << compile.output;
  const std::string bytes = checks::ReadBytes(chm);
  EXPECT_EQ(bytes.substr(0, 4), "ITSF");
  EXPECT_GT(bytes.size(), 4000u);
}

}  // namespace
