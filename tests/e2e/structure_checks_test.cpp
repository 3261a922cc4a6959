// The structural checkers find the faults they are there for, and pass
// sound output.
#include "tests/e2e/structure_checks.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

// Each test first gives a checker sound input and compares the joined problems with the empty
// string, so a failure prints every complaint. It then gives faulty input and searches the joined
// text for part of the expected message, so further problems from the same input do no harm. The
// IPF, RTF and jump checks take text from memory; the HTML check reads a folder.
std::string Joined(const checks::Problems& problems) {
  std::string text;
  for (const std::string& p : problems) text += p + "\n";
  return text;
}

bool Finds(const checks::Problems& problems, const std::string& part) {
  return Joined(problems).find(part) != std::string::npos;
}

TEST(StructureChecks, Ipf) {
  // The sample refers to res 2 and fn1 before they are defined, and to a.one where the heading
  // says a.One, so forward references and a difference in case must pass.
  const std::string sound =
      ":userdoc.\n:h1 res=1 id=a.One\n:p.See :link reftype=hd res=2.two:elink. and :link reftype=hd refid=a.one:elink.\n"
      ":link reftype=fn refid=fn1.*:elink.\n:fn id=fn1.:p.Note:efn.\n:i1 id=i1.word\n:i2 refid=i1.more\n"
      ":h2 res=2.Two\n:ul compact.\n:li.item\n:eul.\n:euserdoc.\n";
  EXPECT_EQ(Joined(checks::CheckIpf(sound)), "");
  // A row may hold more than one fault: the :lines. row also lacks :euserdoc., and only the named
  // problem is looked for.
  const struct {
    std::string ipf;
    std::string problem;
  } faults[] = {
      {":userdoc.\n:h1 res=1.A\n:ul.\n:li.x\n:euserdoc.\n", ":euserdoc. closes :ul."},
      {":userdoc.\n:h1 res=1.A\n:h2 res=1.B\n:euserdoc.\n", "heading res 1 defined again"},
      {":userdoc.\n:h1 res=1.A :link reftype=hd res=7.x:elink.\n:euserdoc.\n", "res reference 7 is not defined"},
      {":userdoc.\n:h1 res=1.A\n:i2 refid=i9.x\n:euserdoc.\n", "i1 reference i9 is not defined"},
      {":userdoc.\n:h1 res=1.A: text\n:euserdoc.\n", "a colon that begins no tag"},
      {":userdoc.\n:h1 res=1.A\n", "does not end with :euserdoc."},
      {":userdoc.\n:h1 res=1.A\n:lines.\n", ":lines. is never closed"},
  };
  for (const auto& f : faults) EXPECT_TRUE(Finds(checks::CheckIpf(f.ipf), f.problem)) << f.ipf;
}

TEST(StructureChecks, RtfAndHelpJumps) {
  // The escaped brace opens no group; if it were counted, one group would be left open. A line
  // break after the last brace is allowed.
  EXPECT_EQ(Joined(checks::CheckRtf("{\\rtf1 {\\b bold} \\{ brace \\\\ {x}}\r\n")), "");
  EXPECT_TRUE(Finds(checks::CheckRtf("{\\rtf1 {\\b bold}"), "1 groups are not closed"));
  EXPECT_TRUE(Finds(checks::CheckRtf("{\\rtf1 x}}"), "text after the end"));
  EXPECT_TRUE(Finds(checks::CheckRtf("{\\rtf1 x}\r\n}"), "text after the end"));

  // Footnotes marked # define intro, h2 and fn1. The hidden text after a link is its target; the
  // macro with ! and the target with @other.hlp are no topics of this text and must not be
  // reported.
  const std::string rtf =
      "{\\rtf1 #{\\footnote # intro}${\\footnote Intro}{\\uldb Next}{\\v h2} {\\ul note}{\\v fn1}"
      "{\\uldb web}{\\v !ExecFile(\"x\")}{\\uldb other}{\\v ctx@other.hlp}\\page #{\\footnote h2}"
      "\\page #{\\footnote fn1}}";
  // In Two=h2>main the topic is h2 alone; lines without = name no topic.
  EXPECT_EQ(Joined(checks::CheckHelpJumps(rtf, ":Base x.HLP\r\n1 Book\r\n2 Intro=intro\r\n2 Two=h2>main\r\n")), "");
  EXPECT_TRUE(Finds(checks::CheckHelpJumps(rtf + "{\\uldb x}{\\v h3}", ""), "jump to topic h3, which is not defined"));
  EXPECT_TRUE(Finds(checks::CheckHelpJumps(rtf, "2 Lost=h9\r\n"), "names topic h9"));
}

TEST(StructureChecks, HtmlTree) {
  TempDir dir;
  // The script's strings hold links too: in hc[0] the target ends at the escaped quote, giving
  // b.html#hd1.
  dir.WriteFile("site/a.html",
                "<html><body><a name=\"top\"></a><a href=\"b.html#hd1\">b</a> <img src=\"pic.gif\">"
                "<a href=\"http://example.org/\">web</a><a href=\"#top\">up</a>"
                "<script>x=\"<a href=\\\"b.html\\\">\";var hc=[];hc[0]=\"b.html#hd1\\\" target=\\\"main\\\">B\";"
                "</script></body></html>");
  dir.WriteFile("site/b.html", "<html><body><a name=\"hd1\">One</a><table><tr><td>x</td></tr></table></body></html>");
  dir.WriteFile("site/pic.gif", "GIF89a");
  EXPECT_EQ(Joined(checks::CheckHtmlTree(dir / "site")), "");

  // B.html differs from the existing b.html only in case and must count as missing. The script
  // after the closing html tag must still be read, or gone.html would go unnoticed.
  dir.WriteFile("site/c.html",
                "<html><body><a href=\"b.html#hd2\">x</a><a href=\"B.html\">case</a><img src=\"nopic.gif\">"
                "<table><tr><td><a href=\"b.html\">cell</td><td>next</a></td></tr></table>"
                "<ul><li><a href=\"a.html\">open</body></html>"
                "<script>hc[1]=\"gone.html#hd1\\\" target=\\\"main\\\">B\";</script>");
  const checks::Problems problems = checks::CheckHtmlTree(dir / "site");
  for (const char* part : {"c.html line 1: b.html#hd2: no anchor hd2", "B.html: no file B.html", "no file nopic.gif",
                           "runs out of its table cell", "<ul> is never closed", "is never closed",
                           "gone.html#hd1: no file gone.html"})
    EXPECT_TRUE(Finds(problems, part)) << part << "\n" << Joined(problems);
}

}  // namespace
