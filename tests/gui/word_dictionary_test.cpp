// The translation dictionary: buckets, loading and the look-up of the
// longest known leading part of a phrase.
#include "gui/word_dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(WordDictionary, BucketsUseTheLowFourBitsOfThreeCharacters) {
  struct Case {
    const char* text;
    int bucket;
  } cases[] = {
      {"", 170},          {"a", 170},
      {"ab", 170},        {"ab~off", 170},  // a two-letter source word
      {"Haus~house", 8 * 256 + 1 * 16 + 5},
      {"HAUS", 8 * 256 + 1 * 16 + 5},  // either case, one bucket
      {"Xaus", 8 * 256 + 1 * 16 + 5},  // 'X' and 'H' share their low bits
      {"012", 0 * 256 + 1 * 16 + 2},
      {"\xFF\xFF\xFF", 4095},
      {"a~b", 1 * 256 + 14 * 16 + 2},  // only the third character counts for 170
  };
  for (const Case& k : cases) EXPECT_EQ(TranslationBucket(k.text), k.bucket) << k.text;
}

class DictionaryTest : public ::testing::Test {
 protected:
  DictionaryTest() { InitCoreUnit(c); }

  std::string Write(std::string_view bytes) { return tmp.WriteFile("dict.txt", bytes); }

  Core c;
  TempDir tmp;
  TranslationTable table;
};

TEST_F(DictionaryTest, LoadKeepsFileOrderInEachBucketAndSkipsMalformedLines) {
  const std::string name = Write(
      "Haus~house\r\n"
      "Xaus~x-house\n"
      "kein Tilde\r\n"
      "~empty source\n"
      "\r\n"
      "Hausboot~houseboat");  // no line end at the end
  ASSERT_TRUE(LoadTranslationTable(c, table, name, "words read"));
  const auto& bucket = table.Buckets[TranslationBucket("Haus")];
  EXPECT_EQ(bucket, (std::vector<std::string>{"Haus~house", "Xaus~x-house", "Hausboot~houseboat"}));
  std::size_t entries = 0;
  for (const auto& b : table.Buckets) entries += b.size();
  EXPECT_EQ(entries, 3u);
}

TEST_F(DictionaryTest, LoadEmptiesTheTableAndFailsForAMissingFile) {
  ASSERT_TRUE(LoadTranslationTable(c, table, Write("Baum~tree\n"), "words read"));
  EXPECT_FALSE(LoadTranslationTable(c, table, tmp / "none.txt", "words read"));
  for (const auto& b : table.Buckets) EXPECT_TRUE(b.empty());
}

TEST_F(DictionaryTest, ProgressEveryTenThousandLines) {
  std::string bytes;
  for (int i = 0; i < 20005; ++i) bytes += "w" + std::to_string(i) + "~t\r\n";
  std::vector<std::string> shown;
  ASSERT_TRUE(LoadTranslationTable(c, table, Write(bytes), "W\x94rter eingelesen",
                                   [&shown](const std::string& text) { shown.push_back(text); }));
  EXPECT_EQ(shown, (std::vector<std::string>{"10000 W\x94rter eingelesen", "20000 W\x94rter eingelesen"}));
}

TEST_F(DictionaryTest, LookUpFindsTheLongestKnownLeadingPart) {
  ASSERT_TRUE(LoadTranslationTable(c, table,
                                   Write("Haus~house\n"
                                         "Xaus~x-house\n"
                                         "Haust\x81r~front door\n"
                                         "guten Tag~good day\n"
                                         "guten Morgen~good morning\n"
                                         "ab~off\n"
                                         "Baum~tree\n"
                                         "Zug~train\n"
                                         "Zug~pull\n"
                                         "Fenster~window\n"
                                         "Fensterbank~window sill\n"
                                         "kein Tilde\n"),
                                   "words read"));
  struct Case {
    const char* phrase;
    const char* result;
  } cases[] = {
      {"", ""},
      {"Haus", "Haus = house"},
      {"hAUS", "Haus = house"},            // letters in either case
      {"xaus", "Xaus = x-house"},          // the right entry of a shared bucket
      {"guten Tag Welt", "guten Tag = good day"},  // the first two of three words
      {"ab", "ab = off"},
      {"an", "?"},                         // a two-letter word not in the dictionary
      {"Zug", "Zug = train"},              // the first exact entry
      {"Fenst", "Fensterbank = window sill"},  // the last entry beginning with it
      {"Fensterchen", "Fenster = window"},     // shortened letter by letter
      {"Baumhaus", "Baum = tree"},
      {"Hxq", "?"},
      {"kein", "?"},                       // a line without "~" is no entry
      {"Zu", "?"},
  };
  for (const Case& k : cases) EXPECT_EQ(LookUpTranslation(table, k.phrase), k.result) << k.phrase;
}

TEST_F(DictionaryTest, LongLinesAndTranslationsAreCut) {
  const std::string line = "Lang~" + std::string(300, 'x');
  ASSERT_TRUE(LoadTranslationTable(c, table, Write(line + "\n"), "words read"));
  const auto& bucket = table.Buckets[TranslationBucket("Lang")];
  ASSERT_EQ(bucket.size(), 1u);
  EXPECT_EQ(bucket[0].size(), 255u);
  EXPECT_EQ(LookUpTranslation(table, "Lang"), "Lang = " + std::string(199, 'x'));
}

}  // namespace
