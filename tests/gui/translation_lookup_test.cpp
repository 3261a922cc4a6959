// The editor's translation look-ups: the phrase under the pointer, the
// translation dialog's list with the translations back, and what a list
// line offers for insertion.
#include "gui/translation_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(TranslationLookUp, ThePhraseBeginsWithTheWordUnderThePointer) {
  const std::string line = "the red house stands ";
  struct Case {
    int col;
    const char* phrase;
  } cases[] = {
      {1, "the red house stands"},  // one trailing blank dropped
      {6, "red house stands"},      // inside a word: from its start
      {8, "house stands"},          // on the blank between two words: the next one
      {14, "stands"},
      {22, ""},  // on the last blank
      {23, ""},  // behind the line
      {0, ""},
  };
  for (const Case& k : cases) EXPECT_EQ(PhraseAt(line, k.col), k.phrase) << k.col;
  EXPECT_EQ(PhraseAt("(Haus)", 1), "(Haus)");
  EXPECT_EQ(PhraseAt(std::string(300, 'x'), 150).size(), 199u);
}

class TranslationListTest : public ::testing::Test {
 protected:
  TranslationListTest() {
    InitCoreUnit(c);
    EXPECT_TRUE(LoadTranslationTable(c, dialog, tmp.WriteFile("d.txt", "house~Haus/Geb\x84ude\r\nhouse boat~Hausboot\r\n"), ""));
    EXPECT_TRUE(LoadTranslationTable(c, bubble, tmp.WriteFile("b.txt", "Haus~house\r\nHausboot~houseboat\r\n"), ""));
  }
  Core c;
  TempDir tmp;
  TranslationTable dialog;
  TranslationTable bubble;
};

TEST_F(TranslationListTest, TheLongestKnownPartIsListedWithItsTranslationsBack) {
  const TranslationList boat = ListTranslations(dialog, &bubble, "house boat on the river");
  EXPECT_EQ(boat.found, "house boat ");
  EXPECT_EQ(boat.lines, (std::vector<std::string>{"Hausboot (houseboat)"}));
  const TranslationList house = ListTranslations(dialog, &bubble, "house");
  EXPECT_EQ(house.lines, (std::vector<std::string>{"Haus (house)", "Geb\x84ude (?)"}));
  // Without the bubble dictionary there is no way back.
  EXPECT_EQ(ListTranslations(dialog, nullptr, "house").lines, (std::vector<std::string>{"Haus", "Geb\x84ude"}));
}

TEST_F(TranslationListTest, ATextWithoutAnyKnownWordListsNothing) {
  const TranslationList none = ListTranslations(dialog, &bubble, "xy");
  EXPECT_EQ(none.found, "");
  EXPECT_TRUE(none.lines.empty());
  EXPECT_TRUE(ListTranslations(dialog, &bubble, "").lines.empty());
}

TEST(TranslationLookUp, ALineOffersItsTextUpToTheParenthesis) {
  EXPECT_EQ(TakeOverText("Haus (house)"), "Haus ");  // the blank before "(" stays
  EXPECT_EQ(TakeOverText("Haus"), "Haus");
  EXPECT_EQ(TakeOverText("(x)"), "");
}

TEST(TranslationLookUp, AMissingDictionaryIsNamedAsItWasLookedFor) {
  Core c;
  InitCoreUnit(c);
  c.IniSettings.Language = 0;
  EXPECT_EQ(TranslationFileMissingText(c, "/no/such.dic"), "Translation file /no/such.dic not found");
  c.IniSettings.Language = 1;
  EXPECT_EQ(TranslationFileMissingText(c, "/no/such.dic"), "\x9A" "bersetzungs-Datei /no/such.dic nicht gefunden");
}

}  // namespace
