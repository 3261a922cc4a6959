// The hints under the mouse pointer over a source: for each line, line above,
// column and language the text the editor window shows.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "editor/command_ids.h"
#include "editor/source_hints.h"
#include "gui/dot_command_reference.h"

namespace {

using editor::HintSettings;
using editor::SourceHint;

// The example project's characters.
constexpr std::string_view kToggles = "`~^_{}|$%[]\\";
constexpr std::string_view kListChars = "-*";

HintSettings Settings(int language, std::string_view toggles = kToggles) {
  return HintSettings{toggles, '#', kListChars, language};
}

// What a case expects: a help text of the reference, the help of the dot
// command the line spells, a toggle's text, or nothing.
enum class Expect { Nothing, Help, DotCommand, Toggle };

struct Case {
  const char* line;
  const char* above;  // nullptr: the first line of the text
  int column;
  Expect expect;
  editor::CommandId help = 0;  // Expect::Help
  const char* toggleEnglish = nullptr;  // Expect::Toggle
  const char* toggleGerman = nullptr;
};

constexpr editor::CommandId kHeadings = editor::IdHeadings;
constexpr editor::CommandId kTitle = editor::MenuIdTitle;
constexpr editor::CommandId kComment = editor::MenuIdComment;
constexpr editor::CommandId kIndex = editor::IdLinks;
constexpr editor::CommandId kList = editor::IdLists;

const Case kCases[] = {
    // Too short for a hint, whatever is above.
    {"", ".TI", 1, Expect::Nothing},
    {"x", ".1", 1, Expect::Nothing},
    {".", nullptr, 1, Expect::Nothing},
    // Dot-command lines, up to two columns past their end.
    {".1", nullptr, 1, Expect::Help, kHeadings},
    {".3", nullptr, 4, Expect::Help, kHeadings},
    {".3", nullptr, 5, Expect::Nothing},
    {".6 Heading", nullptr, 8, Expect::Help, kHeadings},
    {".. a comment", nullptr, 5, Expect::Help, kComment},
    {".TI Quillo - a manual", nullptr, 2, Expect::DotCommand},
    {".IN word", nullptr, 10, Expect::DotCommand},
    {".IN word", nullptr, 11, Expect::Nothing},
    {".WA hori 30", nullptr, 3, Expect::DotCommand},
    {".xyz", nullptr, 2, Expect::DotCommand},  // "unknown dot command"
    // A dot line of two characters has no hint, not even after a title.
    {".X", ".TI", 1, Expect::Nothing},
    // The line after a title or heading line.
    {"My manual", ".TI", 3, Expect::Help, kTitle},
    {"My manual", ".ti", 3, Expect::Nothing},
    {"My manual", ".TI ", 3, Expect::Nothing},
    {"Introduction", ".2", 30, Expect::Help, kHeadings},
    {"Introduction", ".6 x", 1, Expect::Help, kHeadings},
    {"Introduction", ".7", 1, Expect::Nothing},
    {"Intro ^bold^", ".1", 7, Expect::Help, kHeadings},
    // Toggles, the index character, list characters.
    {"some ^bold^ text", nullptr, 6, Expect::Toggle, 0, "bold", "fett (bold)"},
    {"some ^bold^ text", nullptr, 7, Expect::Nothing},
    {"a `font` b", "text", 3, Expect::Toggle, 0, "alternate", "alternativ"},
    {"big %x%", nullptr, 5, Expect::Toggle, 0, "big", "gro\xE1 (big)"},
    {"x\\2\\", nullptr, 2, Expect::Toggle, 0, "superscr.", "hochgestellt"},
    {"#Quillo is", nullptr, 1, Expect::Help, kIndex},
    {"the #word", nullptr, 5, Expect::Help, kIndex},
    {"- item", nullptr, 1, Expect::Help, kList},
    {"   * sub item", nullptr, 4, Expect::Help, kList},
    {"a - b", nullptr, 3, Expect::Nothing},
    {"- item", nullptr, 7, Expect::Nothing},
    {"plain text", nullptr, 0, Expect::Nothing},
};

TEST(SourceHints, EachPlaceOfASourceGivesItsHintInBothLanguages) {
  for (const Case& test : kCases) {
    for (int language : {0, 1}) {
      SCOPED_TRACE(std::string(test.line) + " / " + (test.above ? test.above : "-") + " / col " +
                   std::to_string(test.column) + " / language " + std::to_string(language));
      const std::optional<std::string_view> above =
          test.above ? std::optional<std::string_view>(test.above) : std::nullopt;
      const std::string hint = SourceHint(test.line, above, test.column, Settings(language));
      switch (test.expect) {
        case Expect::Nothing:
          EXPECT_EQ(hint, "");
          break;
        case Expect::Help: {
          const std::string_view help = reference::CommandHelpText(test.help, language);
          ASSERT_FALSE(help.empty());
          EXPECT_EQ(hint, help);
          break;
        }
        case Expect::DotCommand:
          EXPECT_EQ(hint, reference::DotCommandHelpText(test.line, language));
          break;
        case Expect::Toggle: {
          const std::string name = language == 1 ? test.toggleGerman : test.toggleEnglish;
          EXPECT_EQ(hint, language == 1 ? "Umschalter \"" + name + "\": Zwischen zwei dieser Zeichen wird der Text " +
                                              name + " dargestellt. Siehe Projekt-Einst. - Spec. Chars"
                                        : "Toggle \"" + name + "\": Between two of these characters the text will be "
                                              "shown " + name + ". See project settings - Spec. Chars");
          break;
        }
      }
    }
  }
}

TEST(SourceHints, TheTextsReadAsTheAuthorSeesThem) {
  EXPECT_EQ(SourceHint("some ^bold^ text", std::nullopt, 6, Settings(0)),
            "Toggle \"bold\": Between two of these characters the text will be shown bold. See project settings - "
            "Spec. Chars");
  EXPECT_EQ(SourceHint("some ^bold^ text", std::nullopt, 6, Settings(1)),
            "Umschalter \"fett (bold)\": Zwischen zwei dieser Zeichen wird der Text fett (bold) dargestellt. Siehe "
            "Projekt-Einst. - Spec. Chars");
  // A dot command in the other language's spelling is known in both.
  EXPECT_EQ(SourceHint(".SFX 3", std::nullopt, 2, Settings(1)).rfind(".SNX", 0), 0u);
  EXPECT_NE(SourceHint(".xyz", std::nullopt, 2, Settings(0)), "");
}

TEST(SourceHints, TheFirstOfTwoEqualTogglesCountsAndColumnsStayInsideTheLine) {
  // "^" stands for bold and, again, for superscript.
  const std::string hint = SourceHint("a^b", std::nullopt, 2, Settings(0, "`~^_{}|$%[]^"));
  EXPECT_NE(hint.find("\"bold\""), std::string::npos);
  // Columns 1 to 254 of a line of 300 characters.
  std::string longLine(300, 'x');
  longLine[253] = '^';
  longLine[254] = '^';
  EXPECT_NE(SourceHint(longLine, std::nullopt, 254, Settings(0)), "");
  EXPECT_EQ(SourceHint(longLine, std::nullopt, 255, Settings(0)), "");
  EXPECT_EQ(SourceHint(longLine, std::nullopt, -3, Settings(0)), "");
  // Settings without toggles, index or list characters give no character
  // hints.
  EXPECT_EQ(SourceHint("- a ^b^ #c", std::nullopt, 1, HintSettings{}), "");
  EXPECT_EQ(SourceHint("- a ^b^ #c", std::nullopt, 9, HintSettings{}), "");
}

}  // namespace
