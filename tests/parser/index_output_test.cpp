// The index in every target: letter groups and their order, the HTML index
// page with and without letter bar, the HTML Help index entries, the IPF
// index tags of marked expressions and the keyword list of a heading.
#include "parser/index_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "generator/run_state.h"
#include "parser/keyword_table.h"
#include "parser/scanner.h"
#include "tests/support/compile_run.h"
#include "tests/support/files.h"
#include "tests/support/targets.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// Builds the program state by hand instead of running the passes. The code page is chosen before
// the tables are built, because the letter map differs between the two pages, and the keyword
// table is emptied before a case stores its words. HTML is the target until a case switches to
// another one.
struct Fixture : TestRun {
  explicit Fixture(bool iso = false) {
    c.IniSettings.IsoCodepage = iso ? 1 : 0;
    if (iso) BuildIsoCaseTable(c);
    BuildWordCharTable(c);
    InitIndexLetterTable(c);
    ClearKeywordTable(c);
    c.HtmlExtension = ".html";
    c.IniSettings.CreateIndex = 1;
    // High enough that the few entries of a page case stay below it, so no letter bar appears
    // until a case lowers the setting.
    c.IniSettings.ExtendedIndexEntries = 1000;
    c.TargetFlags.TargetHtml = 1;
    // The output stays in memory so that Contents() can hand it back for an exact comparison.
    c.OutFile.CreateInMemory();
  }
  // A derived destructor runs before the base members are destroyed, so the pointer is cleared
  // while the base part still exists.
  ~Fixture() { c.Run = nullptr; }

  // An index command of heading `heading` on page `page`: `text` is its
  // argument, stored as the link pass stores it.
  void Index(std::uint16_t heading, std::int32_t page, const std::string& text, Byte turned = 0) {
    // Headings count from 1 and pages from 0 in these cases: heading 1 on page 0 becomes the link
    // n000.html#hd1. Both numbers go into the entry when the word is stored, so they must be set
    // before the collector runs.
    c.HeadingCounter = heading;
    c.CurrentPage = page;
    // The line end closes the argument. Called with 1 as its second argument, the collector takes
    // the rest of the line as one expression, blanks included.
    c.SourceBuffer.Bytes = text + "\r\n";
    c.SourceLoaded = 1;
    ResetReader(c);
    // Fixed start values, then one read that puts the first character of the text into CurChar,
    // where the collector begins. Without them a second call on the same fixture would start from
    // the characters the previous call left behind.
    c.CurChar = '\r';
    c.PrevChar = 0;
    ReadSourceChar(c);
    CollectKeywordExpression(c, 1, turned, 0, 0);
  }
  void HtmlHelp() { c.TargetFlags.TargetHtmlHelp = 1; }
  void Ipf() { UseTarget(c, OutTarget::Ipf); }
  // Returns everything written so far and not just the index, so a case that compares the whole
  // page calls this once on a fresh fixture.
  std::string Index() {
    WriteHtmlIndex(c);
    return c.OutFile.Contents();
  }
  // Ends the marked expression `text` as the output pass does.
  std::string Mark(const std::string& text, bool colon, bool turned = false,
                   bool fromHeading = false) {
    // Several marks share one output, so the length before the call is kept and just the text
    // added by this mark is returned.
    const std::size_t before = c.OutFile.Contents().size();
    c.MarkedText = text;
    c.MarkedColonForm = colon ? 1 : 0;
    c.InsideMarkedKeyword = 1;
    EmitMarkedKeyword(c, turned, fromHeading);
    // The marked text and its flag must be reset on every way out, also when the expression is
    // dropped and nothing is written; otherwise the next mark would begin with stale state.
    EXPECT_EQ(c.MarkedText, "");
    EXPECT_EQ(c.InsideMarkedKeyword, 0);
    return c.OutFile.Contents().substr(before);
  }
};

// The sitemap entry of the HTML Help index, three blanks further in when
// indented.
std::string Sitemap(const std::string& name, const std::string& local, bool indented = false) {
  // The four lines of an item are shifted alike, so an item of a sub list differs from a main
  // entry by its three leading blanks alone.
  const std::string in = indented ? "   " : "";
  return in + "   <LI> <OBJECT type=\"text/sitemap\">\r\n" + in +
         "           <param name=\"Name\" value=\"" + name + "\">\r\n" + in +
         "           <param name=\"Local\" value=\"" + local + "\">\r\n" + in +
         "        </OBJECT>\r\n";
}

// The fixture of most cases: an umlaut word, a word with a capital, a single
// word with two phrases under it, a turned name, a phrase of three words and
// a number.
void FillIndex(Fixture& f) {
  // The order of storing differs from the order of the index: "Index page" comes before "Index
  // file", the number before the last word, and heading 2 returns after heading 4. An index in the
  // right order can therefore only come from the sort.
  f.Index(1, 0, "\x8E" "pfel");
  f.Index(1, 0, "apple");
  f.Index(2, 1, "Index");
  f.Index(3, 2, "Index page");
  f.Index(3, 2, "Index file");
  f.Index(4, 3, "John Smith", 1);
  f.Index(4, 3, "2000");
  f.Index(2, 1, "Zebra crossing road");
}

// The map gives the letter a byte is filed under; '[' stands for bytes without a letter group and
// directly follows 'Z' in ASCII. The same byte can change with the code page: 0x84 gives A in code
// page 850 and '[' in ISO 8859-1, while 0xC4 does the reverse. A hyphen is treated like a blank.
TEST(IndexLetterMap, FoldsTheAccentedLettersOfTheSourceCodePage) {
  struct Case {
    bool iso;
    unsigned code;
    char letter;
  };
  const Case cases[] = {
      {false, 'a', 'A'},  {false, 'Z', 'Z'},  {false, ' ', ' '},  {false, '-', ' '},
      {false, '7', '['},  {false, '!', '['},  {false, 0x84, 'A'}, {false, 0x8E, 'A'},
      {false, 0x91, 'A'}, {false, 0x92, '['}, {false, 0x90, 'E'}, {false, 0x94, 'O'},
      {false, 0x81, 'U'}, {false, 0x87, 'C'}, {false, 0xA4, 'N'}, {false, 0x98, 'Y'},
      {false, 0xE1, 'S'}, {false, 0xB5, '['}, {false, 0xC4, '['},
      // ISO 8859-1: the same letters at their own codes.
      {true, 0xC4, 'A'},  {true, 0xE4, 'A'},  {true, 0xE6, 'A'},  {true, 0xC6, '['},
      {true, 0xC9, 'E'},  {true, 0xD6, 'O'},  {true, 0xFC, 'U'},  {true, 0xC7, 'C'},
      {true, 0xF1, 'N'},  {true, 0xFF, 'Y'},  {true, 0xDF, 'S'},  {true, 0x84, '['},
      {true, 0x8E, '['},  {true, 'q', 'Q'},
  };
  for (const Case& test : cases) {
    // Each row needs a new fixture, because the constructor builds the map for one code page.
    Fixture f(test.iso);
    EXPECT_EQ(f.c.IndexLetterMap[test.code], test.letter)
        << (test.iso ? "iso " : "cp850 ") << std::hex << test.code;
  }
}

// Sorting uses the folded text and not the stored word. The umlaut form and the plain form both
// become APFEL, which stands before APPLE because F comes before P.
TEST(IndexGroups, SortIgnoresCaseAndFoldedAccents) {
  for (bool iso : {false, true}) {
    SCOPED_TRACE(iso ? "ISO 8859-1" : "IBM 850");
    Fixture f(iso);
    f.Index(1, 0, "apple");
    f.Index(1, 0, iso ? "\xC4pfel" : "\x8Epfel");
    f.Index(1, 0, "Apfel");
    // The literal is split because a hex escape takes in all hex digits that follow, and the c of
    // "cole" is one.
    f.Index(1, 0, iso ? "\xC9" "cole" : "\x90" "cole");
    f.Index(1, 0, "42");
    BuildIndexLetterGroups(f.c);
    // Group numbers follow the alphabet: A is 1, B is 2, E is 5. Words that begin with no letter
    // go to kOtherIndexGroup.
    const auto& a = f.c.IndexGroups[1];
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].SortText, "APFEL");
    EXPECT_EQ(a[1].SortText, "APFEL");
    EXPECT_EQ(a[2].Entry->Word, "apple");
    ASSERT_EQ(f.c.IndexGroups[5].size(), 1u);
    EXPECT_EQ(f.c.IndexGroups[5][0].SortText, "ECOLE");
    ASSERT_EQ(f.c.IndexGroups[kOtherIndexGroup].size(), 1u);
    // Three entries under A, one under E and one among the others.
    EXPECT_EQ(f.c.IndexEntryCount, 5);
    EXPECT_EQ(f.c.IndexLetterUsed[1], 1);
    EXPECT_EQ(f.c.IndexLetterUsed[2], 0);
    EXPECT_EQ(f.c.IndexGroupsBuilt, 1);
  }
}

// Fixes the order among equal sort texts: entries stored for headings 1, 2, 3 are listed as 3, 2,
// 1. A plain stable sort over the table walk would give the opposite order and so rearrange the
// links in the index.
TEST(IndexGroups, EqualSortTextsComeInTheReverseOfTheTableWalk) {
  Fixture f;
  f.Index(1, 0, "Index");
  f.Index(2, 1, "Index");
  f.Index(3, 2, "index");
  BuildIndexLetterGroups(f.c);
  // All three lie in one bucket (same first and third letter), in store order.
  const auto& group = f.c.IndexGroups[9];
  ASSERT_EQ(group.size(), 3u);
  EXPECT_EQ(group[0].Entry->Target, 3);
  EXPECT_EQ(group[1].Entry->Target, 2);
  EXPECT_EQ(group[2].Entry->Target, 1);
  // Built once per run: a second call changes nothing, emptying the table
  // drops the groups with it.
  f.Index(4, 3, "Ink");
  // "Ink" belongs to group 9 as well, but the group keeps its three items. All words must be
  // stored before the first build, or they are missing from the index.
  BuildIndexLetterGroups(f.c);
  EXPECT_EQ(f.c.IndexGroups[9].size(), 3u);
  // The items of a group point to entries of the table, so they have to go when the entries go.
  // The cleared flag lets the next build start afresh.
  ClearKeywordTable(f.c);
  EXPECT_EQ(f.c.IndexGroupsBuilt, 0);
  EXPECT_TRUE(f.c.IndexGroups[9].empty());
}

// The last word moves to the front of the sort text, which files the phrase in group 2 for B and
// leaves group 10 for J empty.
TEST(IndexGroups, TurnedPhraseGoesUnderItsLastWord) {
  Fixture f;
  f.Index(1, 0, "Johann Sebastian Bach", 1);
  BuildIndexLetterGroups(f.c);
  // The extra entry of the last word is not indexed.
  ASSERT_EQ(f.c.IndexGroups[2].size(), 1u);
  const KeywordEntry& e = *f.c.IndexGroups[2][0].Entry;
  EXPECT_EQ(f.c.IndexGroups[2][0].SortText, "BACH JOHANN SEBASTIAN");
  // The flag chooses the first letters: true puts back the characters as written, which the entry
  // keeps beside its lower-case words, and false gives the stored form. For a turned phrase the
  // first function yields the last word as the head, the second the words before it.
  EXPECT_EQ(KeywordPhraseText(e, true), "Bach");
  EXPECT_EQ(KeywordPhraseText(e, false), "bach");
  EXPECT_EQ(KeywordPhraseDisplayText(e, true), "Johann Sebastian");
  EXPECT_EQ(KeywordPhraseDisplayText(e, false), "johann sebastian");
  EXPECT_TRUE(f.c.IndexGroups[10].empty());
}

// Eight entries stay below the limit of 1000. The two phrases share their first word with "Index"
// and shrink to lines under it, while "Zebra crossing road" has no neighbour with the same head
// and keeps all its words on one line. The turned name is filed under S.
TEST(HtmlIndexPage, GroupsWithoutLetterBar) {
  Fixture f;
  FillIndex(f);
  EXPECT_EQ(f.Index(),
            "<dl>\r\n"
            "<dt><a href=\"n000.html#hd1\">&Auml;pfel</a>"
            "<dt><a href=\"n000.html#hd1\">apple</a>"
            "</dl><p>\r\n"
            "<dl>\r\n"
            "<dt><a href=\"n001.html#hd2\">Index</a>"
            "<dd><a href=\"n002.html#hd3\">file</a>"
            "<dd><a href=\"n002.html#hd3\">page</a>"
            "</dl><p>\r\n"
            "<dl>\r\n"
            "<dt><a href=\"n003.html#hd4\">Smith, John</a>"
            "</dl><p>\r\n"
            "<dl>\r\n"
            "<dt><a href=\"n001.html#hd2\">Zebra crossing road</a>"
            "</dl><p>\r\n"
            "<dl>\r\n"
            "<dt><a href=\"n003.html#hd4\">2000</a>"
            "</dl><p>\r\n");
  EXPECT_EQ(f.c.IndexLetterBar, 0);
}

TEST(HtmlIndexPage, LetterBarAndAnchorsFromTheCountOn) {
  Fixture f;
  // The limit is inclusive: four entries are stored, and a setting of 4 already brings the bar.
  f.c.IniSettings.ExtendedIndexEntries = 4;
  f.Index(1, 0, "apple");
  f.Index(3, 2, "Index page");
  f.Index(3, 2, "Index file");
  f.Index(4, 3, "2000");
  // The first letter is cut off to carry the anchor and the rest follows as the link, so "apple"
  // becomes "a" and "pple". The anchor name uses the folded capital, the page shows the letter as
  // written. "Index" was not stored alone, so its remainder has no link, and the number gets
  // neither a place in the bar nor an anchor.
  EXPECT_EQ(f.Index(),
            "<font size=5><a href=\"#ix-A\">A</a> <a href=\"#ix-I\">I</a> </font><p>\r\n"
            "<dl>\r\n"
            "<dt><font size=6><a name=\"ix-A\">a</a></font><a href=\"n000.html#hd1\">pple</a>"
            "</dl><p>\r\n"
            "<dl>\r\n"
            "<dt><font size=6><a name=\"ix-I\">I</a></font>ndex"
            "<dd><a href=\"n002.html#hd3\">file</a>"
            "<dd><a href=\"n002.html#hd3\">page</a>"
            "</dl><p>\r\n"
            "<dl>\r\n"
            "<dt><a href=\"n003.html#hd4\">2000</a>"
            "</dl><p>\r\n");
  EXPECT_EQ(f.c.IndexLetterBar, 1);

  // One entry fewer than the setting: no bar, no anchors.
  Fixture g;
  g.c.IniSettings.ExtendedIndexEntries = 2;
  g.Index(1, 0, "apple");
  const std::string page = g.Index();
  EXPECT_EQ(page.find("ix-"), std::string::npos) << page;
  EXPECT_EQ(page.find("<font"), std::string::npos) << page;
}

TEST(HtmlIndexPage, SplitMainChapterEntryLinksWithoutAnchor) {
  Fixture f;
  // With this flag set while the word is stored, the link ends at the file name of page 4 and does
  // not add #hd5.
  f.c.HeadingSplitFlag = 1;
  f.Index(5, 4, "Overview");
  EXPECT_EQ(f.Index(), "<dl>\r\n<dt><a href=\"n004.html\">Overview</a></dl><p>\r\n");
}

TEST(HtmlHelpIndex, OneListWithSubListsAndNoLetterBar) {
  Fixture f;
  f.HtmlHelp();
  // The count is reached, but the HTML Help index has no letter bar.
  f.c.IniSettings.ExtendedIndexEntries = 1;
  FillIndex(f);
  // The index is one list without a break between letters, and a sub list opens after "Index" for
  // its phrases. The umlaut comes out as byte 0xC4, although the source has 0x8E and the HTML page
  // uses an entity for it.
  EXPECT_EQ(f.Index(),
            "<UL>\r\n" + Sitemap("\xC4pfel", "n000.html#hd1") + Sitemap("apple", "n000.html#hd1") +
                Sitemap("Index", "n001.html#hd2") + "   <UL>\r\n" +
                Sitemap("file", "n002.html#hd3", true) + Sitemap("page", "n002.html#hd3", true) +
                "   </UL>\r\n" + Sitemap("Smith, John", "n003.html#hd4") +
                Sitemap("Zebra crossing road", "n001.html#hd2") + Sitemap("2000", "n003.html#hd4") +
                "</UL>\r\n");
  EXPECT_EQ(f.c.IndexLetterBar, 0);
}

TEST(HtmlHelpIndex, PhrasesWithoutTheirSingleWord) {
  Fixture f;
  f.HtmlHelp();
  // No entry holds "Index" alone, so there is no target for its line: the head is written as plain
  // text, without a sitemap object here and without a link in the HTML page below.
  f.Index(3, 2, "Index page");
  f.Index(3, 2, "Index file");
  EXPECT_EQ(f.Index(), "<UL>\r\n   <LI>Index\r\n   <UL>\r\n" +
                           Sitemap("file", "n002.html#hd3", true) +
                           Sitemap("page", "n002.html#hd3", true) + "   </UL>\r\n</UL>\r\n");

  Fixture h;
  h.Index(3, 2, "Index page");
  h.Index(3, 2, "Index file");
  EXPECT_EQ(h.Index(),
            "<dl>\r\n<dt>Index<dd><a href=\"n002.html#hd3\">file</a>"
            "<dd><a href=\"n002.html#hd3\">page</a></dl><p>\r\n");
}

// Quotes, ampersands and angle brackets of a word or page name must not end an attribute or open a
// tag. The page name is also lower-cased in the link, while the word keeps its capitals.
TEST(IndexFaults, AttributeValuesAreEscaped) {
  Fixture f;
  f.HtmlHelp();
  f.c.PageNameList.push_back({0, "R&D\"x\".html"});
  f.c.HtmlExtension = "";
  f.Index(1, 0, "R&D<\"x\">");
  EXPECT_EQ(f.Index(), "<UL>\r\n" +
                           Sitemap("R&amp;D&lt;&quot;x&quot;&gt;",
                                   "r&amp;d&quot;x&quot;.html#hd1") +
                           "</UL>\r\n");

  Fixture h;
  h.c.PageNameList.push_back({0, "R&D\"x\".html"});
  h.c.HtmlExtension = "";
  h.Index(1, 0, "R&D<x>");
  EXPECT_EQ(h.Index(),
            "<dl>\r\n<dt><a href=\"r&amp;d&quot;x&quot;.html#hd1\">R&amp;D&lt;x&gt;</a></dl><p>\r\n");
}

TEST(IndexFaults, NoGroupMemberWithoutItsHead) {
  // The single word of the group leads to an external target and is not
  // written: its phrase is then a line of its own, and the letter anchor
  // stands at the first written line.
  for (bool htmlHelp : {false, true}) {
    SCOPED_TRACE(htmlHelp ? "HTML Help" : "HTML");
    Fixture f;
    if (htmlHelp) f.HtmlHelp();
    // The one entry that is still written meets a limit of 1, so the HTML case gets a letter bar
    // and shows where its anchor lands.
    f.c.IniSettings.ExtendedIndexEntries = 1;
    f.Index(1, 0, "Index");
    f.Index(2, 1, "Index page");
    // This is the first entry of heading 1, the word "Index". Its target is set after storing, so
    // the entry still carries the marks of an indexed local one and is left out for its external
    // target alone.
    KeywordEntry* external = f.c.HeadingKeywords[1];
    external->ExternalTarget = std::make_shared<const std::string>("http://example.org/");
    if (htmlHelp) {
      EXPECT_EQ(f.Index(), "<UL>\r\n" + Sitemap("Index page", "n001.html#hd2") + "</UL>\r\n");
    } else {
      EXPECT_EQ(f.Index(),
                "<font size=5><a href=\"#ix-I\">I</a> </font><p>\r\n"
                "<dl>\r\n<dt><font size=6><a name=\"ix-I\">I</a></font>"
                "<a href=\"n001.html#hd2\">ndex page</a></dl><p>\r\n");
    }
    EXPECT_EQ(f.c.IndexEntryCount, 1);
  }
}

// The number in an id is the entry number of the table. "Index" takes 1 and its two phrases share
// it through the matching first word; the turned name takes 2 and its separately stored last word
// 3, so "Cat" gets i4. The first mark writes the id, later marks omit it.
TEST(IpfIndexTags, FirstOccurrenceGivesTheId) {
  Fixture f;
  f.Ipf();
  f.Index(1, 0, "Index");
  f.Index(2, 1, "Index page");
  f.Index(3, 2, "Index file");
  f.Index(4, 3, "John Smith", 1);
  f.Index(4, 3, "Cat");

  EXPECT_EQ(f.Mark("Cat", false), ":i1 id=i4.Cat\r\n");
  EXPECT_EQ(f.Mark("Cat", false), ":i1.Cat\r\n");
  // Two levels while further entries share the head word.
  EXPECT_EQ(f.Mark("Index page", true), ":i1 id=i1.Index\r\n:i2 refid=i1.page\r\n");
  // The mark before has already written the head word with its id, so this phrase adds its second
  // level alone and refers to i1.
  EXPECT_EQ(f.Mark("Index file", true), ":i2 refid=i1.file\r\n");
  EXPECT_EQ(f.Mark("Index", true), ":i1.Index\r\n");
  // A turned name whose last word heads no other entry: one level.
  EXPECT_EQ(f.Mark("John Smith", true, true), ":i1.Smith, John\r\n");
  EXPECT_TRUE(f.rep.errorList.empty());
}

TEST(IpfIndexTags, ChecksOfAMarkedExpression) {
  Fixture f;
  f.Ipf();
  f.Index(1, 0, "Cat");
  f.c.HeadingCounter = 1;

  // Unknown plain expression: reported and dropped.
  EXPECT_EQ(f.Mark("Dog", false), "");
  ASSERT_EQ(f.rep.errorList.size(), 1u);
  EXPECT_EQ(f.rep.errorList[0].Text, "Error in marked expression \"Dog\"");

  // An unknown turned expression or heading text is stored and written.
  EXPECT_EQ(f.Mark("Emu", true, true), ":i1 id=i2.Emu\r\n");
  EXPECT_EQ(f.Mark("Gnu", true, false, true), ":i1 id=i3.Gnu\r\n");
  // The last argument 1 widens the search to entries that are closed to automatic linking.
  EXPECT_NE(FindKeywordEntry(f.c, "Gnu", nullptr, 1), nullptr);

  // In a footnote: reported, and no index tag (the IPF compiler takes none
  // inside a footnote); the word stays plain text of the footnote.
  f.g.InsideFootnote = 1;
  EXPECT_EQ(f.Mark("Cat", false), "");
  // Language 1 selects the German message, in which byte 0xE1 is the sharp s of code page 850.
  f.c.IniSettings.Language = 1;
  EXPECT_EQ(f.Mark("Cat", false), "");
  f.c.IniSettings.Language = 0;
  f.g.InsideFootnote = 0;
  ASSERT_EQ(f.rep.errorList.size(), 3u);
  EXPECT_EQ(f.rep.errorList[1].Text, "Index marker \"Cat\" in footnote");
  EXPECT_EQ(f.rep.errorList[2].Text, "Stichwortmarkierung \"Cat\" in Fu\xE1note");

  // The marks inside the footnote did not count as a first occurrence, so the id is still written
  // here.
  EXPECT_EQ(f.Mark("Cat", false), ":i1 id=i1.Cat\r\n");

  // Inside a URL section nothing is checked or written.
  f.c.LocalMode = 0;
  f.c.ExternalMode = 0;
  EXPECT_EQ(f.Mark("Dog", false), "");
  // In an external section and for other targets: checked, nothing written.
  f.c.ExternalMode = 1;
  EXPECT_EQ(f.Mark("Cat", false), "");
  f.c.ExternalMode = 0;
  f.c.LocalMode = 1;
  UseTarget(f.c, OutTarget::Html);
  EXPECT_EQ(f.Mark("Cat", false), "");
  // Still three: the unknown word in the URL section was not reported, and the known one gave no
  // error in the other two places.
  EXPECT_EQ(f.rep.errorList.size(), 3u);
}

// The list holds the entries of one heading in source order, without the extra last-word entries
// of turned names. Windows Help turns the names and separates with semicolons. The HTML list
// separates with commas, where a turned name would read as two items, and keeps the natural order.
// The RTF text target gets nothing.
TEST(HeadingKeywords, WindowsHelpFootnoteAndHtmlList) {
  auto fill = [](Fixture& f) {
    f.Index(4, 3, "John Smith", 1);
    f.Index(4, 3, "Johann Sebastian Bach", 1);
    f.Index(4, 3, "Index page");
    f.Index(4, 3, "Cat");
    f.Index(5, 4, "Dog");
  };
  Fixture w;
  UseTarget(w.c, OutTarget::WinHelp4);
  fill(w);
  WriteHeadingKeywords(w.c, w.c.OutFile, 4);
  WriteHeadingKeywords(w.c, w.c.OutFile, 6);  // no keywords: nothing
  EXPECT_EQ(w.c.OutFile.Contents(),
            "K{\\footnote  Smith, John;Bach, Johann Sebastian;Index page;Cat}\r\n");

  Fixture h;
  fill(h);
  WriteHeadingKeywords(h.c, h.c.OutFile, 4);
  EXPECT_EQ(h.c.OutFile.Contents(), "John Smith, Johann Sebastian Bach, Index page, Cat");

  Fixture r;
  UseTarget(r.c, OutTarget::RtfText);
  fill(r);
  WriteHeadingKeywords(r.c, r.c.OutFile, 4);
  EXPECT_EQ(r.c.OutFile.Contents(), "");
}

TEST(HeadingKeywords, FilterAndQuotesInTheHtmlList) {
  Fixture f;
  // The filter character is part of the collected word and is dropped when the word is printed:
  // "Sa~lt" comes out as "Salt".
  f.c.IniSettings.IndexFilter = "~";
  f.Index(1, 0, "Sa~lt \"Pepper\"");
  WriteHeadingKeywords(f.c, f.c.OutFile, 1);
  EXPECT_EQ(f.c.OutFile.Contents(), "Salt &quot;Pepper&quot;");
}

TEST(HeadingKeywords, TurnedEntryWithoutPhraseStopsTheJob) {
  Fixture f;
  UseTarget(f.c, OutTarget::WinHelp4);
  f.Index(1, 0, "Cat");
  // This writer moves the last phrase word of a turned entry to the front, so such an entry must
  // have a phrase. Marking a one-word entry as turned breaks that rule.
  f.c.HeadingKeywords[1]->Kind = 1;
  // RunAsJob hands back the code of the stopped job, so the test can go on to check the message.
  EXPECT_EQ(RunAsJob(f.c, [&] { WriteHeadingKeywords(f.c, f.c.OutFile, 1); }),
            kJobIndexInconsistent);
  EXPECT_TRUE(f.rep.ErrorsContain("bug in program (index)")) << f.rep.AllErrors();
}

TEST(IndexGroups, TwentyThousandWords) {
  Fixture f;
  for (int i = 0; i < 20000; ++i) {
    std::string word;
    // 7919 and 20011 have no common factor, so the 20000 values of n differ. Writing n in base 26,
    // lowest digit first and padded with 'a', keeps the words distinct, since n fits in four
    // digits. For i = 1, n is 7919 with the digits 15, 18, 11, which gives "pslaaa".
    for (int n = i * 7919 % 20011; word.size() < 6; n /= 26) word += static_cast<char>('a' + n % 26);
    f.Index(1, 0, word);
  }
  BuildIndexLetterGroups(f.c);
  std::size_t total = 0;
  // Group numbers start at 1. Neighbours are compared inside a group, and the sizes of the groups
  // must add up to the number of words stored.
  for (int group = 1; group <= kIndexGroupCount; ++group) {
    const auto& items = f.c.IndexGroups[static_cast<std::size_t>(group)];
    total += items.size();
    for (std::size_t i = 1; i < items.size(); ++i)
      ASSERT_LE(items[i - 1].SortText, items[i].SortText);
  }
  EXPECT_EQ(total, 20000u);
  EXPECT_EQ(f.c.IndexEntryCount, 20000);
}

}  // namespace

// ---------------------------------------------------------------------------
// The index of a compiled run in each target, for a source in either code
// page.

#include <filesystem>
#include <sstream>

#include "core/command_line.h"
#include "core/settings_reader.h"
#include "generator/generate.h"
#include "parser/link_pass.h"

namespace {

// The settings of the run driver's tests, with a letter bar from five entries
// and the code page of the source.
std::string IndexSettings(bool iso) {
  const std::string settings = ReadFixture("../generator/generate_settings.ini");
  return WithSetting(WithSetting(settings, "entries for extended index", "5"), "source codepage",
                     iso ? "ISO" : "IBM");
}

std::string IndexSource(bool iso) {
  // The first part is made a std::string because two plain literals cannot be joined with +. The
  // code pages differ in the one umlaut byte; the rest of the source is ASCII.
  return std::string(".TI Index test\r\n"
                     ".1\r\n"
                     "Fruit\r\n"
                     "\r\n"
                     ".IN ") +
         (iso ? "\xC4" : "\x8E") +
         "pfel\r\n"
         ".IN Banana\r\n"
         "Text.\r\n"
         "\r\n"
         ".1\r\n"
         "Index\r\n"
         "\r\n"
         ".IN Index\r\n"
         ".IN Index page\r\n"
         ".IN Index file\r\n"
         "Text.\r\n"
         "\r\n"
         ".1\r\n"
         "People\r\n"
         "\r\n"
         ".IT John Smith\r\n"
         ".IN 2000\r\n"
         ".IN Zebra crossing road\r\n"
         "Text.\r\n";
}

struct IndexRun : CompileRun {
  IndexRun(std::string_view target, bool iso) {
    ReadSettings(IndexSettings(iso));
    AddSource(IndexSource(iso));
    SetTarget(target);
    // The ASSERT macros return from the function and cannot be used in a constructor, so a failed
    // run is recorded here and the test body still goes on.
    EXPECT_EQ(Run(), kJobNormalEnd) << rep.AllErrors();
    // The message is evaluated only when the check fails, and then the list has a first element.
    EXPECT_TRUE(rep.errorList.empty()) << rep.errorList.front().Text;
  }
};

// The lines of `text` that begin with `start`.
std::string LinesStartingWith(const std::string& text, std::string_view start) {
  std::istringstream in(text);
  // getline removes the line feed but leaves the carriage return, so adding "\n" restores the line
  // end of the output.
  std::string line, out;
  while (std::getline(in, line))
    if (line.compare(0, start.size(), start) == 0) out += line + "\n";
  return out;
}

TEST(IndexRun, HtmlIndexPage) {
  for (bool iso : {false, true}) {
    SCOPED_TRACE(iso ? "ISO 8859-1" : "IBM 850");
    IndexRun run("html", iso);
    const std::string page = run.File("doc/Idx_w.html");
    // The page head before the letter bar is not compared. From there on the text must be the same
    // for both code pages, with the umlaut word filed under A but shown with its umlaut.
    const std::size_t from = page.find("<font size=5>");
    ASSERT_NE(from, std::string::npos) << page;
    EXPECT_EQ(page.substr(from),
              "<font size=5><a href=\"#ix-A\">A</a> <a href=\"#ix-B\">B</a> <a href=\"#ix-I\">I</a> "
              "<a href=\"#ix-S\">S</a> <a href=\"#ix-Z\">Z</a> </font><p>\r\n"
              "<dl>\r\n<dt><font size=6><a name=\"ix-A\">&Auml;</a></font>"
              "<a href=\"N000.html#hd1\">pfel</a></dl><p>\r\n"
              "<dl>\r\n<dt><font size=6><a name=\"ix-B\">B</a></font>"
              "<a href=\"N000.html#hd1\">anana</a></dl><p>\r\n"
              "<dl>\r\n<dt><font size=6><a name=\"ix-I\">I</a></font>"
              "<a href=\"N001.html#hd2\">ndex</a>"
              "<dd><a href=\"N001.html#hd2\">file</a>"
              "<dd><a href=\"N001.html#hd2\">page</a></dl><p>\r\n"
              "<dl>\r\n<dt><font size=6><a name=\"ix-S\">S</a></font>"
              "<a href=\"N002.html#hd3\">mith, John</a></dl><p>\r\n"
              "<dl>\r\n<dt><font size=6><a name=\"ix-Z\">Z</a></font>"
              "<a href=\"N002.html#hd3\">ebra crossing road</a></dl><p>\r\n"
              "<dl>\r\n<dt><a href=\"N002.html#hd3\">2000</a></dl><p>\r\n"
              "</BODY></HTML>");
  }
}

TEST(IndexRun, HtmlHelpIndexFile) {
  for (bool iso : {false, true}) {
    SCOPED_TRACE(iso ? "ISO 8859-1" : "IBM 850");
    IndexRun run("htmlhelp", iso);
    const std::string hhk = run.File("doc/Doc.hhk");
    const std::size_t from = hhk.find("<UL>");
    ASSERT_NE(from, std::string::npos) << hhk;
    // The source gives eight entries and the limit is five, yet this target must not write letter
    // anchors.
    EXPECT_EQ(hhk.find("ix-"), std::string::npos);
    EXPECT_EQ(hhk.substr(from),
              "<UL>\r\n" + Sitemap("\xC4pfel", "N000.html#hd1") + Sitemap("Banana", "N000.html#hd1") +
                  Sitemap("Index", "N001.html#hd2") + "   <UL>\r\n" +
                  Sitemap("file", "N001.html#hd2", true) + Sitemap("page", "N001.html#hd2", true) +
                  "   </UL>\r\n" + Sitemap("Smith, John", "N002.html#hd3") +
                  Sitemap("Zebra crossing road", "N002.html#hd3") + Sitemap("2000", "N002.html#hd3") +
                  "</UL>\r\n</BODY></HTML>");
  }
}

TEST(IndexRun, IpfIndexTags) {
  IndexRun run("ipf", false);
  // Tags follow the source and not the sorted index. The numbers run over the entries stored:
  // umlaut word 1, "Banana" 2, "Index" 3, the turned name 4 and its last word 5, so "2000" gets
  // i6. The umlaut keeps its source byte.
  EXPECT_EQ(LinesStartingWith(run.File("doc.IPF"), ":i"),
            ":i1 id=i1.\x8Epfel\r\n"
            ":i1 id=i2.Banana\r\n"
            ":i1 id=i3.Index\r\n"
            ":i2 refid=i3.page\r\n"
            ":i2 refid=i3.file\r\n"
            ":i1.Smith, John\r\n"
            ":i1 id=i6.2000\r\n"
            ":i1.Zebra crossing road\r\n");
}

TEST(IndexRun, WindowsHelpKeywordFootnotes) {
  for (bool iso : {false, true}) {
    SCOPED_TRACE(iso ? "ISO 8859-1" : "IBM 850");
    IndexRun run("winhelp4", iso);
    // One footnote for each of the three headings. The umlaut is the RTF escape for 0xC4 whichever
    // code page the source has, and "Smith" does not appear a second time as a word of its own.
    EXPECT_EQ(LinesStartingWith(run.File("doc.RTF"), "K{"),
              "K{\\footnote  \\'c4pfel;Banana}\r\n"
              "K{\\footnote  Index;Index page;Index file}\r\n"
              "K{\\footnote  Smith, John;2000;Zebra crossing road}\r\n");
  }
}

}  // namespace
