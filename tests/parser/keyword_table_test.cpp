/*
 * Checks how index words are matched, stored in hash buckets, found again and collected from
 * source text. A case sets the state, puts text under the reader and lets CollectKeywordExpression
 * store the entries; it then inspects bucket chains, entry fields and the first entry of each
 * heading. Word endings and the heading number must be set before a word is stored, because
 * matching decides its entry number and place in the chain, and the heading is copied into it. The
 * last test builds the same table with both ways of searching and compares them.
 */
#include "parser/keyword_table.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "parser/scanner.h"
#include "tests/support/test_core.h"

namespace {

// Begins with an empty table, '#' as the marker and heading 1 on page 0, so a case changes only
// what it is about. Collected words keep the heading and page that are current when they are
// stored.
struct Fixture : TestCore {
  Fixture() {
    BuildWordCharTable(c);
    ClearKeywordTable(c);
    c.KeywordMarkerChar = '#';
    c.HeadingCounter = 1;
    c.CurrentPage = 0;
  }
  void Endings(std::vector<std::string> endings) {
    // The old endings are wiped first: the list ends at its first empty item, so a shorter new
    // list would otherwise run on into leftovers.
    c.WordEndings.fill("");
    for (std::size_t i = 0; i < endings.size(); ++i) c.WordEndings[i] = endings[i];
  }
  // Puts `text` in the source buffer with the reader on its first character.
  void Source(const std::string& text) {
    c.SourceBuffer.Bytes = text;
    c.SourceLoaded = 1;
    ResetReader(c);
    // Resets what an earlier call on the same fixture left behind; the read that follows loads the
    // first character of the new text.
    c.CurChar = '\r';
    c.PrevChar = 0;
    ReadSourceChar(c);
  }
  // Collects the argument of an index command: `text` is the rest of the line.
  void Index(const std::string& text, Byte turned = 0, Byte commaTurn = 0, Byte notIndexed = 0) {
    Source(text + "\r\n");
    CollectKeywordExpression(c, 1, turned, commaTurn, notIndexed);
  }
  // Runs code that may stop the whole job and gives back the job's end code, so a stop can be
  // checked like a result.
  std::int32_t Job(const std::function<void()>& body) { return RunAsJob(c, body); }
};

// The words of an entry: its own and its phrase words, blank-separated.
std::string Words(const KeywordEntry* e) {
  // An empty phrase word still adds its blank, so "a", an empty word and "b" show up as "a  b"
  // with two blanks.
  std::string s = e->Word;
  for (const PhraseWord* p = e->Phrase; p; p = p->Next) s += " " + p->Word;
  return s;
}

// The chain of a bucket as "words@target" items.
std::vector<std::string> Chain(const Core& c, Byte bucket) {
  std::vector<std::string> out;
  // Follows the links from the head of the bucket, which is the order in which a lookup meets the
  // entries. The heading number after the @ tells equal words apart.
  for (const KeywordEntry* e = c.Keywords.BucketHead[bucket]; e; e = e->NextInBucket)
    out.push_back(Words(e) + "@" + std::to_string(e->Target));
  return out;
}

// --- word matching ----------------------------------------------------------

struct MatchCase {
  std::vector<std::string> endings;
  std::string keyword;  // as stored: first character lower case
  std::string text;
  bool match;
};

TEST(MatchKeywordWord, FirstCharacterFinalVowelAndEndings) {
  // A text word matches when its remainder after the keyword's stem is empty or a listed ending.
  // "seite" has the stem "seit": "Seiten" leaves "en", which is listed, while "Seiter" leaves
  // "er", which is not. "datei" keeps its final vowel because another vowel precedes it, so
  // "Dateien" also leaves "en". A keyword longer than the text word fails, as endings are taken
  // from the text side alone.
  const std::vector<MatchCase> cases = {
      // The final e after t is dropped from both sides.
      {{"en"}, "seite", "Seite", true},
      {{"en"}, "seite", "Seiten", true},
      {{"en"}, "seite", "seit", true},
      {{"en"}, "seite", "Seiter", false},
      {{}, "seite", "Seiten", false},
      {{}, "seite", "seite", true},
      // A final vowel after a vowel stays.
      {{"en"}, "datei", "Dateien", true},
      {{"en"}, "datei", "Datei", true},
      {{"er", "en"}, "datei", "Dateier", true},
      // The keyword longer than the text word.
      {{"en"}, "seiten", "Seite", false},
      {{"en"}, "seiten", "seit", false},
      // Only the first character is folded.
      {{}, "hTML", "HTML", true},
      {{}, "hTML", "hTML", true},
      {{}, "hTML", "html", false},
      {{}, "hTML", "HTm", false},
      // The endings list ends at its first empty item.
      {{"s", "", "en"}, "haus", "Hausen", false},
      {{"s", "", "en"}, "haus", "Hauss", true},
      // Code page 850 capitals fold through the lower-case table.
      {{}, "\x84rger", "\x8Erger", true},
      {{}, "\x81" "bel", "\x9A" "bel", true},
  };
  for (const MatchCase& k : cases) {
    Fixture f;
    f.Endings(k.endings);
    EXPECT_EQ(MatchKeywordWord(f.c, k.keyword, k.text), k.match)
        << "keyword " << k.keyword << " text " << k.text;
  }
}

// The lookup index relies on folding a folded first character giving it again.
TEST(MatchKeywordWord, LowerCaseTablesAreIdempotent) {
  for (bool iso : {false, true}) {
    Fixture f;
    if (iso) BuildIsoCaseTable(f.c);
    // The counter is wider than a byte; a Byte would wrap from 255 to 0 and the loop would not
    // end.
    for (unsigned ch = 0; ch < 256; ++ch)
      EXPECT_EQ(f.c.LowerCaseTable[f.c.LowerCaseTable[ch]], f.c.LowerCaseTable[ch]) << ch;
  }
}

// --- storing and looking up ---------------------------------------------------

TEST(KeywordTable, BucketOfTheWordAsWritten) {
  Fixture f;
  f.Endings({});
  KeywordEntry* ab = StoreKeywordEntry(f.c, "ab", 0, 0, 0);
  // A two-letter word lands in bucket 170, the same bucket as the empty word in a later test.
  EXPECT_EQ(ab->Bucket, 170);
  // "abe" would match "ab" (its final e dropped), but lies in another bucket.
  EXPECT_TRUE(MatchKeywordWord(f.c, "ab", "abe"));
  // A lookup searches the one bucket of the word it is given. The third letter puts "abe"
  // elsewhere, so a word that would match is not found.
  EXPECT_EQ(FindKeywordEntry(f.c, "abe", nullptr, 0), nullptr);
  EXPECT_EQ(FindKeywordEntry(f.c, "Ab", nullptr, 0), ab);

  // Plain letters share a bucket with their capitals, umlauts do not.
  KeywordEntry* upper = StoreKeywordEntry(f.c, "\x8Erger", 0, 0, 0);
  // The word is stored in lower case and FirstChar keeps the capital as written, while the bucket
  // comes from the written form. That is why the search with the small umlaut below finds nothing.
  EXPECT_EQ(upper->Word, "\x84rger");
  EXPECT_EQ(upper->FirstChar, '\x8E');
  EXPECT_EQ(FindKeywordEntry(f.c, "\x8Erger", nullptr, 0), upper);
  EXPECT_EQ(FindKeywordEntry(f.c, "\x84rger", nullptr, 0), nullptr);
  KeywordEntry* seite = StoreKeywordEntry(f.c, "Seite", 0, 0, 0);
  EXPECT_EQ(FindKeywordEntry(f.c, "seite", nullptr, 0), seite);
}

TEST(KeywordTable, ChainNumbersAndEnabledEntries) {
  Fixture f;
  f.Endings({"en"});
  f.c.HeadingCounter = 1;
  KeywordEntry* first = StoreKeywordEntry(f.c, "Seite", 0, 0, 0);
  f.c.HeadingCounter = 2;
  KeywordEntry* other = StoreKeywordEntry(f.c, "Saite", 0, 0, 0);  // same bucket
  KeywordEntry* again = StoreKeywordEntry(f.c, "Seiten", 0, 0, 0);
  // The first flag closes the entry to automatic linking, so a lookup sees it just when asked for
  // all entries.
  KeywordEntry* hidden = StoreKeywordEntry(f.c, "seit", 1, 0, 0);

  ASSERT_EQ(first->Bucket, other->Bucket);
  EXPECT_EQ(Chain(f.c, first->Bucket),
            (std::vector<std::string>{"seite@1", "saite@2", "seiten@2", "seit@2"}));
  EXPECT_EQ(f.c.Keywords.BucketTail[first->Bucket], hidden);
  // A word that matches an earlier entry takes its number.
  EXPECT_EQ(first->EntryNo, 1);
  // "Saite" matches nothing before it and opens number 2. "Seiten" and "seit" both match "Seite"
  // and take its 1, so four entries use up two numbers.
  EXPECT_EQ(other->EntryNo, 2);
  EXPECT_EQ(again->EntryNo, 1);
  EXPECT_EQ(hidden->EntryNo, 1);
  EXPECT_EQ(f.c.Keywords.EntryCounter, 2);

  // The running-text linker finds the first; the hidden entry only with all.
  EXPECT_EQ(FindKeywordEntry(f.c, "Seiten", nullptr, 0), first);
  // The search starts at the given entry and includes it; a null start means the head of the
  // bucket. Starting at "Saite" skips the first match and finds the next.
  EXPECT_EQ(FindKeywordEntry(f.c, "Seiten", other, 0), again);
  EXPECT_EQ(FindKeywordEntry(f.c, "seit", again->NextInBucket, 0), nullptr);
  EXPECT_EQ(FindKeywordEntry(f.c, "seit", again->NextInBucket, 1), hidden);
  // This search begins after the given entry and also counts hidden ones, so it answers yes here
  // although the ordinary lookup found nothing.
  EXPECT_TRUE(FindNextKeywordEntry(f.c, "seit", again));
  EXPECT_FALSE(FindNextKeywordEntry(f.c, "seit", hidden));

  // The source-order chain and the first entry of each heading.
  EXPECT_EQ(first->NextInSource, other);
  EXPECT_EQ(f.c.HeadingKeywords[1], first);
  EXPECT_EQ(f.c.HeadingKeywords[2], other);
}

// With this option the whole word is lower-cased and FirstChar too, so the written capitals are
// lost. Phrase words are treated the same way.
TEST(KeywordTable, IgnoreUpperCase) {
  Fixture f;
  f.Endings({});
  f.c.Keywords.IgnoreUpperCase = 1;
  KeywordEntry* e = StoreKeywordEntry(f.c, "HTML", 0, 0, 0);
  EXPECT_EQ(e->Word, "html");
  EXPECT_EQ(e->FirstChar, 'h');
  EXPECT_EQ(FindKeywordEntry(f.c, "html", nullptr, 0), e);
  EXPECT_EQ(FindKeywordEntry(f.c, "HtMl", nullptr, 0), e);
  // The phrase word is attached to the entry stored last.
  AddPhraseWord(f.c, "Seite");
  EXPECT_EQ(e->Phrase->Word, "seite");
  EXPECT_EQ(e->Phrase->FirstChar, 's');
}

// Storing copies the heading, page and split state into the entry and raises two flags for the
// document: that it has a split and that an index page is wanted.
TEST(KeywordTable, LocalEntryFields) {
  Fixture f;
  f.c.IniSettings.CreateIndex = 1;
  f.c.HeadingCounter = 3;
  f.c.CurrentPage = 2;
  f.c.HeadingSplitFlag = 1;
  f.c.SplitActive = 1;
  f.c.HeadingSplitPage = 10;
  KeywordEntry* e = StoreKeywordEntry(f.c, "Wort", 0, 1, 0);
  EXPECT_EQ(e->Target, 3);
  EXPECT_EQ(e->Page, 2);
  EXPECT_EQ(e->SplitFlag, 1);
  EXPECT_EQ(e->SplitPage, 10);
  EXPECT_EQ(e->Kind, 1);
  EXPECT_EQ(e->NotIndexed, 0);
  EXPECT_EQ(e->ExternalTarget, nullptr);
  EXPECT_EQ(f.c.DocumentHasSplit, 1);
  EXPECT_EQ(f.c.IndexPageWanted, 1);
  // Without an active split the stored split page is -99, even though a split page is still set in
  // the state.
  f.c.SplitActive = 0;
  EXPECT_EQ(StoreKeywordEntry(f.c, "Wort", 0, 0, 1)->SplitPage, -99);
}

// A row says what an external section must leave in an entry. In expectedId null means that no
// identifier is attached, while an empty string means that one is attached and is empty.
struct ExternalCase {
  const char* name;
  bool ipf;
  bool rtf;
  Byte urlMode;
  std::string target;
  std::uint16_t panel;
  std::string contextId;
  std::uint16_t expectedTarget;
  const char* expectedId;  // null: no identifier
  bool error;
};

TEST(KeywordTable, ExternalEntries) {
  // IPF needs a panel number and falls back to 1 with an error when it is 0; RTF needs a context
  // id and keeps the empty one with an error. Programs and URLs need neither and raise no error.
  // The program is recognised by its extension in capitals as well, as in run.EXE.
  const std::vector<ExternalCase> cases = {
      {"ipf with panel", true, false, 0, "other.inf", 7, "", 7, nullptr, false},
      {"ipf without panel", true, false, 0, "other.inf", 0, "", 1, nullptr, true},
      {"ipf program", true, false, 0, "run.EXE", 0, "", 0, nullptr, false},
      {"ipf url", true, false, 1, "http://x", 0, "", 0, nullptr, false},
      {"rtf with context", false, true, 0, "other.hlp", 0, "ctx", 0, "ctx", false},
      {"rtf without context", false, true, 0, "other.hlp", 0, "", 0, "", true},
      {"rtf program", false, true, 0, "tool.bat", 0, "", 0, nullptr, false},
  };
  for (const ExternalCase& k : cases) {
    Fixture f;
    f.c.TargetFlags.TargetIpf = k.ipf;
    f.c.TargetFlags.TargetRtf = k.rtf;
    f.c.ExternalMode = 1;
    f.c.LocalMode = 0;
    f.c.UrlMode = k.urlMode;
    f.c.CurrentExternalTarget = std::make_shared<const std::string>(k.target);
    f.c.CurrentPanelNumber = k.panel;
    f.c.CurrentContextId = k.contextId;
    KeywordEntry* e = StoreKeywordEntry(f.c, "Wort", 0, 0, 0);
    EXPECT_EQ(e->Target, k.expectedTarget) << k.name;
    if (k.expectedId) {
      ASSERT_NE(e->IdText, nullptr) << k.name;
      EXPECT_EQ(*e->IdText, k.expectedId) << k.name;
    } else {
      EXPECT_EQ(e->IdText, nullptr) << k.name;
    }
    // Compares the pointers: the entry shares the string of the current section and holds no copy.
    EXPECT_EQ(e->ExternalTarget, f.c.CurrentExternalTarget) << k.name;
    EXPECT_EQ(e->UrlMode, k.urlMode) << k.name;
    // Passing 0 for not indexed has no effect outside local mode. The next two checks show that
    // external entries also stay out of the source-order chain.
    EXPECT_EQ(e->NotIndexed, 1) << k.name;  // not in local mode
    EXPECT_EQ(e->NextInSource, nullptr) << k.name;
    EXPECT_EQ(f.c.Keywords.LastEntry, nullptr) << k.name;
    EXPECT_EQ(f.rep.ErrorsContain("external links: use .ID before .IN"), k.error) << k.name;
  }
}

// An empty word raises an error but is stored all the same, so callers still get an entry and a
// lookup can find it.
TEST(KeywordTable, EmptyWordIsReportedAndStored) {
  Fixture f;
  KeywordEntry* e = StoreKeywordEntry(f.c, "", 0, 0, 0);
  EXPECT_TRUE(f.rep.ErrorsContain("Error in index word can occur program termination"));
  EXPECT_EQ(e->Word, "");
  EXPECT_EQ(e->Bucket, 170);
  EXPECT_EQ(FindKeywordEntry(f.c, "", nullptr, 0), e);
}

// --- expressions --------------------------------------------------------------

TEST(KeywordExpression, TurnedExpressionStoresItsLastWord) {
  Fixture f;
  f.Index("erste zweite", 1);
  ASSERT_EQ(f.c.Keywords.Entries.size(), 2u);
  const KeywordEntry& head = f.c.Keywords.Entries[0];
  const KeywordEntry& last = f.c.Keywords.Entries[1];
  EXPECT_EQ(Words(&head), "erste zweite");
  EXPECT_EQ(head.Kind, 1);
  EXPECT_EQ(head.NoAutoLink, 0);
  EXPECT_EQ(head.NotIndexed, 0);
  EXPECT_EQ(last.Word, "zweite");
  EXPECT_EQ(last.Kind, 1);
  EXPECT_EQ(last.NoAutoLink, 1);
  EXPECT_EQ(last.NotIndexed, 1);
}

struct ExpressionCase {
  const char* name;
  std::string line;  // rest of an index line
  Byte commaTurn;
  std::string words;  // of the first entry
  std::string firstChars;
};

TEST(KeywordExpression, WordsOfAnIndexLine) {
  // Two blanks in a row make an empty phrase word whose first character is the null character. The
  // expected string therefore gives its length, as a plain literal would end at that character.
  // The comma form swaps the halves and drops the comma: "Miller, John" is stored as "john
  // miller".
  const std::vector<ExpressionCase> cases = {
      {"one word", "Fenster", 0, "fenster", "F"},
      {"phrase", "Neues Fenster", 0, "neues fenster", "NF"},
      {"two blanks: an empty phrase word", "a  b", 0, "a  b", std::string("a\0b", 3)},
      {"every non-blank belongs to a word", "C++ (neu)", 0, "c++ (neu)", "C("},
      {"comma form", "Miller, John", 1, "john miller", "JM"},
      {"comma kept without the option", "Miller, John", 0, "miller, john", "MJ"},
  };
  for (const ExpressionCase& k : cases) {
    Fixture f;
    f.Index(k.line, 0, k.commaTurn);
    ASSERT_FALSE(f.c.Keywords.Entries.empty()) << k.name;
    const KeywordEntry& e = f.c.Keywords.Entries[0];
    EXPECT_EQ(Words(&e), k.words) << k.name;
    std::string firsts(1, e.FirstChar);
    for (const PhraseWord* p = e.Phrase; p; p = p->Next) firsts += p->FirstChar;
    EXPECT_EQ(firsts, k.firstChars) << k.name;
    // The comma form leaves one entry too; it adds no separate last word, unlike the turned form.
    EXPECT_EQ(f.c.Keywords.Entries.size(), 1u) << k.name;
  }
}

TEST(KeywordExpression, RunningTextForms) {
  struct Case {
    const char* name;
    std::string text;  // after the marker (and the ":" of the colon form)
    Byte colon;
    std::string words;
    Byte kind;
  };
  // Without the colon form one word is taken, up to the comma or the line end. With it the
  // expression runs over blanks to its end mark: a colon keeps the order, a semicolon marks it as
  // turned and so stores a second entry for the last word.
  const std::vector<Case> cases = {
      {"single word before a comma", "Wort, mehr", 0, "wort", 0},
      {"single word at the end of a line", "Wort\r\nweiter", 0, "wort", 0},
      {"colon form", "zwei Worte: weiter", 1, "zwei worte", 0},
      {"turned colon form", "zwei Worte; weiter", 1, "zwei worte", 1},
  };
  for (const Case& k : cases) {
    Fixture f;
    f.c.ColonForm = k.colon;
    f.Source(k.text);
    CollectKeywordExpression(f.c, 0, 0, 0, 0);
    ASSERT_FALSE(f.c.Keywords.Entries.empty()) << k.name;
    EXPECT_EQ(Words(&f.c.Keywords.Entries[0]), k.words) << k.name;
    EXPECT_EQ(f.c.Keywords.Entries[0].Kind, k.kind) << k.name;
    EXPECT_EQ(f.c.Keywords.Entries.size(), k.kind ? 2u : 1u) << k.name;
  }
}

TEST(KeywordExpression, StopsWithCode31) {
  struct Case {
    const char* name;
    std::string text;
    Byte fromDot;
    Byte colon;
  };
  // All five inputs end with the same message and code: text over the length limit, a marker
  // inside an expression, and a colon form that meets a command line before its end mark.
  const std::vector<Case> cases = {
      {"151 characters", std::string(151, 'x') + "\r\n", 1, 0},
      {"marker in an index line", "a #b\r\n", 1, 0},
      {"marker in a colon form", "a #b:", 0, 1},
      {"colon form reaching a command line", "a b\r\n.1 x:", 0, 1},
      {"long colon form", std::string(160, 'y') + ":", 0, 1},
  };
  for (const Case& k : cases) {
    Fixture f;
    f.c.ColonForm = k.colon;
    f.Source(k.text);
    EXPECT_EQ(f.Job([&] { CollectKeywordExpression(f.c, k.fromDot, 0, 0, 0); }), kJobSourceError)
        << k.name;
    EXPECT_TRUE(f.rep.ErrorsContain("end marker \":\" for index expression in running text missing "
                                    "or index char in dot command"))
        << k.name;
  }
  Fixture ok;
  // The upper edge: 150 characters pass, while the first row above has 151 and stops the job.
  ok.Source(std::string(150, 'x') + "\r\n");
  EXPECT_EQ(ok.Job([&] { CollectKeywordExpression(ok.c, 1, 0, 0, 0); }), kJobNormalEnd);
}

TEST(KeywordExpression, BlankAtTheEndOfTheLine) {
  struct Case {
    Byte turned;
    Byte external;
    const char* message;  // null: none
  };
  // A blank before the line end is reported for a turned entry and in an external section. An
  // ordinary local entry may end in one without an error.
  const std::vector<Case> cases = {
      {1, 0, "at the end of the line .IT space is not allowed"},
      {0, 1, "at the end of the line .IN space is not allowed when launching programs"},
      {0, 0, nullptr},
  };
  for (const Case& k : cases) {
    Fixture f;
    f.c.ExternalMode = k.external;
    f.c.LocalMode = !k.external;
    f.Index("wort ", k.turned);
    if (k.message) {
      EXPECT_TRUE(f.rep.ErrorsContain(k.message)) << k.message;
    } else {
      EXPECT_TRUE(f.rep.errorList.empty());
    }
  }
}

// --- the longer phrase first ------------------------------------------------------

TEST(KeywordPhrases, LongerPhraseGoesFirstAndHeadingsKeepTheirKeywords) {
  Fixture f;
  f.Endings({"en"});
  f.c.HeadingCounter = 1;
  f.Index("Seite");
  f.c.HeadingCounter = 2;
  f.Index("Seite eins");
  f.c.HeadingCounter = 3;
  f.Index("Seite eins zwei");
  // A phrase lies in the bucket of its first word, so one bucket holds all three entries.
  const Byte bucket = StringHash8("Seite");
  // Each new phrase is longer than the matches already stored and is put in front of them. If
  // "seite" stayed first, the linker would stop at one word and the longer phrases would not get
  // their turn.
  EXPECT_EQ(Chain(f.c, bucket),
            (std::vector<std::string>{"seite eins zwei@3", "seite eins@2", "seite@1"}));
  // The linker now tries the longest phrase first.
  EXPECT_EQ(Words(FindKeywordEntry(f.c, "Seiten", nullptr, 0)), "seite eins zwei");
  // Each heading still leads to its own entry.
  for (std::uint16_t n = 1; n <= 3; ++n) {
    ASSERT_NE(f.c.HeadingKeywords[n], nullptr);
    EXPECT_EQ(f.c.HeadingKeywords[n]->Target, n);
    EXPECT_TRUE(HeadingHasKeywords(f.c, n));
  }
  // The moves inside the bucket must not disturb the heading table, so the words are checked as
  // well as the heading numbers.
  EXPECT_EQ(Words(f.c.HeadingKeywords[1]), "seite");
  EXPECT_EQ(Words(f.c.HeadingKeywords[3]), "seite eins zwei");
  EXPECT_EQ(f.c.Keywords.BucketTail[bucket], f.c.HeadingKeywords[1]);
}

TEST(KeywordPhrases, WhenThePhraseMoves) {
  struct Case {
    const char* name;
    std::vector<std::string> endings;
    std::vector<std::string> lines;
    std::vector<std::string> chain;
  };
  // A phrase moves ahead of the first matching entry with fewer words; the match may hold in
  // either direction. In the last row "Seite a" goes before "Seite", then "Seite b c" before
  // "Seite a", and "Saite" keeps its place because it matches none of them. Entries with as many
  // words stay in source order.
  const std::vector<Case> cases = {
      {"earlier word longer", {"en"}, {"Seiten", "Seite zwei"}, {"seite zwei@2", "seiten@1"}},
      {"earlier word shorter", {"en"}, {"Seite", "Seiten zwei"}, {"seiten zwei@2", "seite@1"}},
      {"no ending, no match", {}, {"Seiten", "Seite zwei"}, {"seiten@1", "seite zwei@2"}},
      {"shorter phrase stays behind", {}, {"Seite zwei", "Seite"}, {"seite zwei@1", "seite@2"}},
      {"equal length stays behind", {}, {"Seite eins", "Seite zwei"}, {"seite eins@1", "seite zwei@2"}},
      {"before the first shorter match",
       {},
       {"Seite", "Saite", "Seite a", "Seite b c"},
       {"seite b c@4", "seite a@3", "seite@1", "saite@2"}},
  };
  for (const Case& k : cases) {
    Fixture f;
    f.Endings(k.endings);
    for (std::size_t i = 0; i < k.lines.size(); ++i) {
      f.c.HeadingCounter = static_cast<std::uint16_t>(i + 1);
      f.Index(k.lines[i]);
    }
    EXPECT_EQ(Chain(f.c, StringHash8("Seite")), k.chain) << k.name;
  }
}

// Heading 1 has an entry, but one kept out of the index, so it counts as having none. A heading
// number with nothing stored, even one as far off as 900, simply gives false.
TEST(KeywordPhrases, HeadingWithOnlyUnindexedEntries) {
  Fixture f;
  f.c.HeadingCounter = 1;
  f.Index("Seite eins", 0, 0, 1);  // not indexed
  f.c.HeadingCounter = 2;
  f.Index("Seite");
  f.c.HeadingCounter = 3;
  EXPECT_FALSE(HeadingHasKeywords(f.c, 1));
  EXPECT_TRUE(HeadingHasKeywords(f.c, 2));
  EXPECT_FALSE(HeadingHasKeywords(f.c, 3));
  EXPECT_FALSE(HeadingHasKeywords(f.c, 900));
}

// --- long buckets ---------------------------------------------------------------

// A long bucket is searched through the index; a short one is walked.  Both
// must give the same chains and the same answers.
TEST(KeywordTable, IndexedLookupEqualsTheWalk) {
  // The seed is fixed and the numbers are taken with a remainder, so every run tests the same
  // words and a failure can be repeated.
  std::mt19937 random(17);
  // All words begin with S and use four letters, so they crowd into few buckets and many match
  // each other through the endings set below.
  const std::string letters = "sate";
  auto word = [&] {
    std::string w = "S";
    const int n = 1 + static_cast<int>(random() % 5);
    for (int i = 0; i < n; ++i) w += letters[random() % letters.size()];
    return w;
  };
  std::string source;
  for (int line = 0; line < 600; ++line) {
    const int n = 1 + static_cast<int>(random() % 3);
    for (int i = 0; i < n; ++i) source += (i ? " " : "") + word();
    source += "\r\n";
  }
  std::vector<std::string> probes;
  for (int i = 0; i < 400; ++i) probes.push_back(word());

  Fixture walked;
  Fixture indexed;
  for (Fixture* f : {&walked, &indexed}) {
    f->Endings({"e", "s", "at"});
    // One table gets a limit that this source cannot reach and always walks; the other gets 0 and
    // goes through the index.
    f->c.Keywords.LinearWalkLimit = f == &walked ? 1u << 30 : 0u;
    f->Source(source);
    int line = 0;
    while (!AtSourceEnd(f->c)) {
      f->c.HeadingCounter = static_cast<std::uint16_t>(line / 4 + 1);
      // Every fifth line is turned, which adds hidden last-word entries and makes the two lookup
      // modes differ.
      CollectKeywordExpression(f->c, 1, line % 5 == 0, 0, 0);
      // Moves past the character at which the collector stopped, unless the source has already
      // ended.
      if (!AtSourceEnd(f->c)) ReadSourceChar(f->c);
      ++line;
    }
  }
  for (unsigned b = 0; b < 256; ++b)
    ASSERT_EQ(Chain(walked.c, static_cast<Byte>(b)), Chain(indexed.c, static_cast<Byte>(b))) << b;
  // Entries of two tables have different addresses, so answers are compared by their place in the
  // bucket, with -1 for no answer. The walk relies on the entry being in the chain of its own
  // bucket.
  auto position = [](const Core& c, const KeywordEntry* e) {
    int n = 0;
    if (!e) return -1;
    for (const KeywordEntry* x = c.Keywords.BucketHead[e->Bucket]; x != e; x = x->NextInBucket) ++n;
    return n;
  };
  for (const std::string& probe : probes) {
    for (Byte all : {Byte{0}, Byte{1}}) {
      const KeywordEntry* a = FindKeywordEntry(walked.c, probe, nullptr, all);
      const KeywordEntry* b = FindKeywordEntry(indexed.c, probe, nullptr, all);
      ASSERT_EQ(position(walked.c, a), position(indexed.c, b)) << probe;
      // Equal positions mean that both answers are missing when one is, so neither search for a
      // next entry gets a null start.
      if (!a) continue;
      EXPECT_EQ(FindNextKeywordEntry(walked.c, probe, a), FindNextKeywordEntry(indexed.c, probe, b))
          << probe;
    }
  }
}

}  // namespace
