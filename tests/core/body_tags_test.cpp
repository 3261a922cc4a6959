// The body-tag text taken apart and built again: the three attributes the
// dialog edits, every other attribute as it was written, and colour values
// that are no #RRGGBB kept instead of dropped.
#include "core/body_tags.h"

#include <gtest/gtest.h>

namespace {

// Attribute names are matched in any case and blanks around the equals sign are dropped, so
// bgcolor = "#d0d0d0" is read as 0xD0D0D0. Building writes the name and the hex digits in upper
// case, while the link attribute comes back exactly as it stood.
TEST(BodyTags, TheAttributesOfTheDialogAndTheOthers) {
  const BodyTagValues a = ReadBodyTags("bgcolor = \"#d0d0d0\" link=\"#FF0000\"");
  EXPECT_EQ(a.BackgroundColor, 0xD0D0D0);
  EXPECT_EQ(a.TextColor, kNoBodyColor);
  EXPECT_EQ(a.OtherTags, "link=\"#FF0000\"");
  EXPECT_EQ(BuildBodyTags(a), "BGCOLOR=\"#D0D0D0\" link=\"#FF0000\"");

  const BodyTagValues b = ReadBodyTags("TEXT=#000080 BACKGROUND=\"Stone.gif\"");
  EXPECT_EQ(b.TextColor, 0x000080);
  EXPECT_EQ(b.BackgroundFile, "Stone.gif");
  EXPECT_EQ(BuildBodyTags(b), "TEXT=\"#000080\" BACKGROUND=\"Stone.gif\"");
}

TEST(BodyTags, TheBuiltText) {
  BodyTagValues values;
  EXPECT_EQ(BuildBodyTags(values), "");
  values.OtherTags = "link=\"#0000FF\" vlink=red";
  // With other attributes alone the text starts with a blank: the separator is written even though
  // nothing stands before it. A build with only the background file has none.
  EXPECT_EQ(BuildBodyTags(values), " link=\"#0000FF\" vlink=red");
  values.OtherTags.clear();
  values.BackgroundFile = "back.gif";
  EXPECT_EQ(BuildBodyTags(values), "BACKGROUND=\"back.gif\"");
  values.BackgroundFile = "a b.gif";
  values.TextColor = 0x0a0b0c;
  values.BackgroundColor = 0xFFFFFF;
  values.OtherTags = "x=1";
  EXPECT_EQ(BuildBodyTags(values), "TEXT=\"#0A0B0C\" BGCOLOR=\"#FFFFFF\" BACKGROUND=\"a b.gif\" x=1");
}

TEST(BodyTags, ChoosingNoBackgroundRemovesIt) {
  BodyTagValues values = ReadBodyTags("TEXT=\"#000000\" BGCOLOR=\"#C0C0C0\"");
  SetBodyBackgroundColor(values, kNoBodyColor);
  EXPECT_EQ(BuildBodyTags(values), "TEXT=\"#000000\"");
}

TEST(BodyTags, AColourOfAnotherFormIsKeptUntilTheUserSetsOne) {
  struct Case {
    const char* tags;
    std::int32_t textColor;  // what the sample shows
    const char* built;
  };
  // The numeric colour and the built text are checked apart: red gives 0xFF0000 yet is built as
  // red, not as #FF0000, and magenta gives no colour while its text still survives.
  const Case cases[] = {
      {"TEXT=red BGCOLOR=\"Silver\"", 0xFF0000, "TEXT=red BGCOLOR=\"Silver\""},
      {"text = \"Navy\" link=blue", 0x000080, "text=\"Navy\" link=blue"},
      {"TEXT=\"#12345\"", kNoBodyColor, "TEXT=\"#12345\""},
      {"TEXT=magenta", kNoBodyColor, "TEXT=magenta"},
      {"TEXT=xFF0000", kNoBodyColor, "TEXT=xFF0000"},
      {"TEXT=", kNoBodyColor, "TEXT="},
  };
  for (const Case& c : cases) {
    BodyTagValues values = ReadBodyTags(c.tags);
    EXPECT_EQ(values.TextColor, c.textColor) << c.tags;
    EXPECT_EQ(BuildBodyTags(values), c.built) << c.tags;
    SetBodyTextColor(values, 0x00FF00);
    const std::string changed = BuildBodyTags(values);
    // rfind from position 0 can match only at the very start, and the search from position 1 shows
    // that the kept old value has gone instead of standing as a second TEXT.
    EXPECT_EQ(changed.rfind("TEXT=\"#00FF00\"", 0), 0u) << c.tags;
    EXPECT_EQ(changed.find("TEXT=", 1), std::string::npos) << c.tags;
  }
}

TEST(BodyTags, OtherAttributesStayAsTheyWereWritten) {
  struct Case {
    const char* tags;
    const char* others;
    const char* file;
  };
  // Blanks around an equals sign go only outside quotes, so topmargin = 0 is tightened but x = 1
  // inside onLoad is not. TEXTCOLOR must be matched as a whole name, or its first four letters
  // would be taken for TEXT.
  const Case cases[] = {
      {"onLoad=\"x = 1; y=2\"", "onLoad=\"x = 1; y=2\"", ""},
      {"background=stone.gif", "", "stone.gif"},
      {"background='my back.gif' alink='a b'", "alink='a b'", "my back.gif"},
      {"  leftmargin=0   topmargin = 0  ", "leftmargin=0 topmargin=0", ""},
      {"TEXTCOLOR=#FF0000 nowrap", "TEXTCOLOR=#FF0000 nowrap", ""},
      {"title=\"it's = fine\"", "title=\"it's = fine\"", ""},
  };
  for (const Case& c : cases) {
    const BodyTagValues values = ReadBodyTags(c.tags);
    EXPECT_EQ(values.OtherTags, c.others) << c.tags;
    EXPECT_EQ(values.BackgroundFile, c.file) << c.tags;
  }
}

TEST(BodyTags, AReadTextComesBackTheSameFromItsOwnBuild) {
  const char* const texts[] = {
      "BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\" link=\"#0000C0\"",
      "bgcolor=#d0d0d0",
      "TEXT=red BACKGROUND=paper.gif onLoad=\"init( 1 )\"",
      "background=\"a b.gif\" x",
      "",
  };
  // The first build may change the form, bgcolor=#d0d0d0 becoming BGCOLOR="#D0D0D0", so the second
  // build is compared with the first and not with the raw text.
  for (const char* text : texts) {
    const std::string once = BuildBodyTags(ReadBodyTags(text));
    EXPECT_EQ(BuildBodyTags(ReadBodyTags(once)), once) << text;
  }
}

}  // namespace
