// The editor window's hint under the mouse pointer, offscreen: moved over a
// source it names the dot command, the title, a toggle, the index and list
// characters in the message language; a window without colouring has none,
// and while bubble translation is on the hint is the translation.
#include <gtest/gtest.h>

#include <QWidget>

#include <string>

#include "editor/command_ids.h"
#include "editor/editor_window.h"
#include "gui/bubble_help.h"
#include "gui/dot_command_reference.h"
#include "gui/gui_reporter.h"
#include "tests/editor/editor_window_fixture.h"

namespace {

using editor::TextPos;

// Positions count lines from 0 and columns from 1, so {4, 6} is the first "^" of the bold word and
// {4, 24} the "#".
constexpr const char* kSource =
    ".TI\r\nMy manual\r\n.1\r\nIntroduction\r\nSome ^bold^ text and a #word.\r\n- an item\r\n.IN phrase\r\n";

class SourceHintsWindowTest : public EditorWindowFixture {
 protected:
  SourceHintsWindowTest() {
    core.IniSettings.Toggles = "`~^_{}|$%[]\\";
    core.IniSettings.IndexChar = '#';
    core.IniSettings.ListChars = "-*";
  }
  // One test switches bubble help off, and the switch lies outside the fixture. Turning it on here
  // restores it for later tests even when an assertion ended that test early.
  ~SourceHintsWindowTest() override { ShowBubbleHelp(true); }

  // Each test gives its own file name but gets the same text. Events run for a while after the
  // resize so that the window is laid out before the pointer is placed.
  tQuEd* Open(const std::string& name, bool colouring) {
    dir.WriteFile(name, kSource);
    tQuEd* window = editors->OpenEditorWindow(name, 0, colouring, EditorCaller::MainWindow, false);
    window->resize(700, 300);
    ProcessEventsFor(30);
    return window;
  }
  // The pointer has to move before the tooltip is read, or the hint of the previous position would
  // be compared.
  static QString Hint(tQuEd* window, TextPos pos) {
    PointAt(window, pos);
    return window->View()->viewport()->toolTip();
  }
  // The reference texts are code page bytes while the tooltip is a QString; without the conversion
  // letters outside ASCII would not compare equal.
  static QString Help(editor::CommandId id, int language) {
    return FromCodePage(std::string(reference::CommandHelpText(id, language)));
  }
};

TEST_F(SourceHintsWindowTest, ThePointerOverASourceShowsWhatLiesUnderItInTheMessageLanguage) {
  tQuEd* window = Open("manual.txt", true);
  for (int language : {0, 1}) {
    SCOPED_TRACE(language);
    // The language changes while the same window stays open, so the hint has to follow the setting
    // at the next pointer move.
    core.IniSettings.Language = language;
    EXPECT_EQ(Hint(window, TextPos{0, 2}), FromCodePage(std::string(reference::DotCommandHelpText(".TI", language))));
    EXPECT_EQ(Hint(window, TextPos{1, 4}), Help(editor::MenuIdTitle, language));
    // ".1" has two characters, so column 4 is the last that still gives its hint.
    EXPECT_EQ(Hint(window, TextPos{2, 4}), Help(editor::IdHeadings, language));
    EXPECT_EQ(Hint(window, TextPos{3, 1}), Help(editor::IdHeadings, language));
    EXPECT_EQ(Hint(window, TextPos{4, 6}), language == 1 ? QStringLiteral("Umschalter \"fett (bold)\": Zwischen zwei dieser "
                                                                          "Zeichen wird der Text fett (bold) dargestellt. "
                                                                          "Siehe Projekt-Einst. - Spec. Chars")
                                                         : QStringLiteral("Toggle \"bold\": Between two of these characters "
                                                                          "the text will be shown bold. See project "
                                                                          "settings - Spec. Chars"));
    EXPECT_EQ(Hint(window, TextPos{4, 24}), Help(editor::IdLinks, language));
    EXPECT_EQ(Hint(window, TextPos{5, 1}), Help(editor::IdLists, language));
    EXPECT_EQ(Hint(window, TextPos{4, 2}), QString());
    // Two columns past the end of a command line still name it.
    EXPECT_EQ(Hint(window, TextPos{6, 12}),
              FromCodePage(std::string(reference::DotCommandHelpText(".IN phrase", language))));
    // ".IN phrase" has 10 characters: 12 is the last column with a hint and 13 the first without.
    // The empty result also shows that the hint of the check before is cleared.
    EXPECT_EQ(Hint(window, TextPos{6, 13}), QString());
  }
}

TEST_F(SourceHintsWindowTest, AWindowWithoutColouringShowsNoHint) {
  tQuEd* window = Open("plain.txt", false);
  EXPECT_EQ(Hint(window, TextPos{4, 6}), QString());
  EXPECT_EQ(Hint(window, TextPos{0, 2}), QString());
}

TEST_F(SourceHintsWindowTest, WhileBubbleTranslationIsOnTheHintIsTheTranslation) {
  core.ProgramSettings.BubbleTranslationFile = dir.WriteFile("bubble.dic", "manual~Handbuch\r\n");
  ShowBubbleHelp(false);
  tQuEd* window = Open("translated.txt", true);
  window->UEBERSETZENEINAUS();
  ASSERT_TRUE(window->BubbleTranslationOn());
  // Column 5 is the "a" of "manual": a place inside the word is enough to look up the whole word.
  EXPECT_EQ(Hint(window, TextPos{1, 5}), QStringLiteral("manual = Handbuch"));
  EXPECT_FALSE(Hint(window, TextPos{4, 6}).contains(QStringLiteral("Toggle")));
  EXPECT_FALSE(Hint(window, TextPos{0, 2}).contains(QStringLiteral(".TI")));
  // The same call that switched translation on switches it off, and the title hint returns in the
  // window already open.
  window->UEBERSETZENEINAUS();
  EXPECT_FALSE(window->BubbleTranslationOn());
  EXPECT_EQ(Hint(window, TextPos{1, 5}), Help(editor::MenuIdTitle, 0));
}

}  // namespace
