// Headings with toggles, a font change, umlauts and "& < > \"" in them
// (tests/e2e/markup/markup.txt), compiled by the headless driver to every
// target, and the example manual beside them: the plain texts the compiler
// writes (contents and index files, page titles, index words) hold none of
// its marker bytes and no markup, every page passes tidy, every link and
// every navigation button leads where it should.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/code_pages.h"
#include "core/core_state.h"
#include "tests/e2e/example_support.h"
#include "tests/support/files.h"

namespace {

using namespace example;

fs::path MarkupDir() { return fs::path(QUILLO_TEST_DIR) / "markup"; }

// The markup manual compiled to `target` in a copy of its own.
void CompileMarkup(Compiled& out, const std::string& target) {
  out.target = target;
  for (const char* name : {"markup.txt", "markup.ini"}) fs::copy_file(MarkupDir() / name, out / name);
  out.run = RunTool({QUILLO_DRIVER, "markup.txt", "markup.ini", target}, out.dir.Path());
}

// The bytes from 0x80 up that the headings of `source` (an IBM 850 text) may
// bring into a file read by Windows or HTML tools: those of its heading lines
// in ISO 8859-1.
std::set<unsigned char> HeadingLetters(const std::string& source) {
  Core c;
  InitCodepageTable(c);
  std::set<unsigned char> letters;
  std::size_t at = 0;
  bool headingFollows = false;
  while (at < source.size()) {
    const std::size_t end = std::min(source.find('\r', at), source.size());
    const std::string line = source.substr(at, end - at);
    if (headingFollows)
      for (const char ch : line)
        if (static_cast<unsigned char>(ch) >= 0x80) letters.insert(c.Cp850ToIsoTable[static_cast<unsigned char>(ch)]);
    headingFollows = line.size() == 2 && line[0] == '.' && line[1] >= '1' && line[1] <= '6';
    at = end + 2;
  }
  return letters;
}

// Every byte from 0x80 up in `file` that is no letter of the headings.
std::string ForeignBytes(const std::string& file, const std::set<unsigned char>& letters) {
  std::string foreign;
  for (const char ch : file) {
    const auto code = static_cast<unsigned char>(ch);
    if (code >= 0x80 && letters.count(code) == 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, " 0x%02X", code);
      foreign += hex;
    }
  }
  return foreign;
}

// The values of the entries of an HTML Help contents or index file.
std::vector<std::string> SitemapNames(const std::string& file) {
  static const std::regex name(R"re(<param name="Name" value="([^"]*)">)re");
  std::vector<std::string> names;
  for (auto it = std::sregex_iterator(file.begin(), file.end(), name); it != std::sregex_iterator(); ++it)
    names.push_back((*it)[1].str());
  return names;
}

TEST(MarkupHeadings, ContentsAndIndexFilesHoldPlainTextOnly) {
  const std::set<unsigned char> letters = HeadingLetters(checks::ReadBytes(MarkupDir() / "markup.txt"));
  ASSERT_EQ(letters.size(), 5u);  // ö ß ü Ä ä
  {
    Compiled out;
    CompileMarkup(out, "htmlhelp");
    ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
    for (const char* file : {"markup/Markup.hhc", "markup/Markup.hhk"}) {
      const std::string bytes = out.File(file);
      ASSERT_FALSE(bytes.empty()) << file;
      EXPECT_EQ(ForeignBytes(bytes, letters), "") << file;
      for (const std::string& name : SitemapNames(bytes)) EXPECT_FALSE(Contains(name, "<")) << file << ": " << name;
    }
    const std::vector<std::string> contents = SitemapNames(out.File("markup/Markup.hhc"));
    ASSERT_FALSE(contents.empty());
    // Quotes are left out of the contents (the blank is the heading's line end).
    EXPECT_EQ(contents.front(), "The Save button &amp; &lt;Enter&gt; quoted ");
    EXPECT_EQ(contents[1], "Gr\xF6\xDF" "e und Sch\xFCtze in Courier ");
    const std::string index = out.File("markup/Markup.hhk");
    EXPECT_TRUE(Contains(index, "value=\"The Save button &amp; &lt;Enter&gt; &quot;quoted&quot;\"")) << index;
  }
  for (const std::string target : {"winhelp3", "winhelp4"}) {
    Compiled out;
    CompileMarkup(out, target);
    ASSERT_TRUE(out.run.status.Succeeded()) << target << "\n" << out.run.output;
    const std::string cnt = out.File("markup.CNT");
    EXPECT_EQ(ForeignBytes(cnt, letters), "") << target;
    EXPECT_TRUE(Contains(cnt, "1 The Save button & <Enter> \"quoted\"")) << cnt;
    EXPECT_TRUE(Contains(cnt, "2 {Red{ and [small[") == false) << cnt;
    EXPECT_TRUE(Contains(cnt, "2 Red and small \xC4rger")) << cnt;
    // The keywords are plain words: no switch of the running text in them.
    const std::string rtf = out.File("markup.RTF");
    static const std::regex keywords(R"(K\{\\footnote ([^}]*)\})");
    std::size_t found = 0;
    for (auto it = std::sregex_iterator(rtf.begin(), rtf.end(), keywords); it != std::sregex_iterator(); ++it) {
      ++found;
      const std::string words = std::regex_replace((*it)[1].str(), std::regex(R"(\\')"), "");
      EXPECT_FALSE(Contains(words, "\\")) << target << ": " << (*it)[0].str();
    }
    EXPECT_GE(found, 4u) << target;
  }
}

TEST(MarkupHeadings, IpfIndexTagsAreWellFormed) {
  Compiled out;
  CompileMarkup(out, "ipf");
  ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
  const std::string ipf = out.File("markup.IPF");
  EXPECT_EQ(Join(checks::CheckIpf(ipf)), "");
  static const std::regex indexTag(R"(:i[12][^.]*\.([^\r]*))");
  std::size_t found = 0;
  for (auto it = std::sregex_iterator(ipf.begin(), ipf.end(), indexTag); it != std::sregex_iterator(); ++it) {
    ++found;
    EXPECT_FALSE(Contains((*it)[1].str(), ":")) << (*it)[0].str();
  }
  EXPECT_GE(found, 5u);
  // The index words of the footnote stay in it as plain text, without tags.
  const std::size_t note = ipf.find(":fn id=fn1.");
  ASSERT_NE(note, std::string::npos);
  const std::string footnote = ipf.substr(note, ipf.find(":efn.", note) - note);
  EXPECT_TRUE(Contains(footnote, "inside and two words here")) << footnote;
  EXPECT_FALSE(Contains(footnote, ":i1")) << footnote;
  EXPECT_TRUE(Contains(out.run.output, "Index marker \"inside\" in footnote")) << out.run.output;
  EXPECT_TRUE(Contains(out.run.output, "Index marker \"two words\" in footnote")) << out.run.output;
}

TEST(MarkupHeadings, HtmlPagesHaveTitlesWithoutTagsAndPassTidy) {
  const auto tidy = Tool("tidy");
  for (const std::string target : {"html", "htmlhelp"}) {
    Compiled out;
    CompileMarkup(out, target);
    ASSERT_TRUE(out.run.status.Succeeded()) << target << "\n" << out.run.output;
    const fs::path pages = out / "markup";
    EXPECT_EQ(Join(checks::CheckHtmlTree(pages, {out / "Markup.html"})), "") << target;
    std::size_t titles = 0;
    for (const auto& entry : fs::directory_iterator(pages)) {
      const std::string ext = checks::Lower(entry.path().extension().string());
      if (ext != ".html" && ext != ".hhc" && ext != ".hhk") continue;
      const std::string page = checks::ReadBytes(entry.path());
      const std::size_t at = page.find("<title>");
      if (at != std::string::npos) {
        ++titles;
        const std::string title = page.substr(at + 7, page.find("</title>", at) - at - 7);
        EXPECT_FALSE(Contains(title, "<")) << entry.path().filename() << ": " << title;
        EXPECT_FALSE(Contains(title, "\r\n")) << entry.path().filename() << ": " << title;
      }
      if (!tidy) continue;
      const RunResult check = RunTool({*tidy, "-q", "-e", entry.path().string()}, out.dir.Path());
      EXPECT_LT(check.status.exitCode, 2) << target << ": " << entry.path().filename() << "\n" << check.output;
    }
    EXPECT_GE(titles, 3u) << target;
    const std::string save = checks::ReadBytes(pages / "Save.html");
    EXPECT_TRUE(Contains(save, "<title>Headings with ^markup^ &amp; &lt;signs&gt; - The Save button &amp; "
                               "&lt;Enter&gt; \"quoted\" </title>"))
        << save;
    // The heading itself keeps its markup on the page (the text frame of the
    // page, which has a footnote).
    const std::string text = checks::ReadBytes(pages / checks::PageWithBars(pages, "Save.html"));
    EXPECT_TRUE(Contains(text, "The <B>Save</B> button")) << text;
    if (target == "html") {
      const std::vector<std::string> order = checks::PagesInReadingOrder(pages, "Index.html");
      EXPECT_EQ(order, (std::vector<std::string>{"Save.html", "Size.html", "Colours.html", "N003.html"}));
      EXPECT_EQ(Join(checks::CheckNavigationBars(pages, order, "Back", "Forward")), "");
    }
  }
  if (!tidy) GTEST_SKIP() << "tidy is not installed: the HTML syntax check is skipped";
}

// The example's contents and index files hold no marker byte either.
TEST(MarkupHeadings, TheExamplesContentsAndIndexFilesHoldOnlyItsLetters) {
  const std::set<unsigned char> letters = HeadingLetters(checks::ReadBytes(ExampleDir() / "manual.txt"));
  Compiled help;
  CompileExample(help, "htmlhelp");
  ASSERT_TRUE(help.run.status.Succeeded()) << help.run.output;
  for (const char* file : {"manual/Manual.hhc", "manual/Manual.hhk"}) {
    const std::string bytes = help.File(file);
    ASSERT_FALSE(bytes.empty()) << file;
    EXPECT_EQ(ForeignBytes(bytes, letters), "") << file;
  }
  Compiled winhelp;
  CompileExample(winhelp, "winhelp4");
  ASSERT_TRUE(winhelp.run.status.Succeeded()) << winhelp.run.output;
  EXPECT_EQ(ForeignBytes(winhelp.File("manual.CNT"), letters), "");
}

}  // namespace
