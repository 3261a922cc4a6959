// The character and font-letter picker and the graphic-characters list,
// worked through their own buttons and list as the notebook and the editor
// open them.
#include "Graphical/character_picker.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <functional>

#include "Graphical/graphic_characters_dialog.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/test_core.h"

namespace {

// Works the character picker, its font-letter mode and the graphic-characters list through
// scripted showings. A test queues a script with WhenShown, then calls a choose function, which
// runs the script and returns the choice or nullopt. Values seen while the dialog is open are
// copied into locals and compared afterwards. The picker keeps its grid buttons between openings,
// so several tests open the same picker repeatedly to check what is reset and what is reused.
editor::CharacterOffer Offer(std::initializer_list<int> codes) {
  // The empty braces clear the offer, so a code missing from the list counts as not offered.
  editor::CharacterOffer offer{};
  for (int code : codes) offer[static_cast<std::size_t>(code)] = true;
  return offer;
}

class CharacterPicker : public ::testing::Test {
 protected:
  // The next showing of a dialog runs `user` and gives the dialog's result.
  void WhenShown(const std::function<void()>& user) {
    dialogs.dialogScripts.push_back([user](QDialog* d) {
      user();
      return d->result();
    });
  }
  // A button can exist from an earlier opening and be hidden now, so both conditions count.
  // isHidden is asked rather than isVisible, which would also depend on the parent window being
  // shown.
  bool Offered(int code) const { return picker.GridButton(code) != nullptr && !picker.GridButton(code)->isHidden(); }
  void Click(int code) { picker.GridButton(code)->click(); }

  QApplication& app = TestApplication();
  TestCore t;
  ScriptedDialogs dialogs;
  TForm5 picker{t.c};
};

TEST_F(CharacterPicker, TheOfferedCharactersAndTheDefaultFontButton) {
  // The two tops start with different values, and the two left edges with equal ones, so the
  // comparisons fail if a script did not run.
  int firstTop = -1, lastTop = -2, noLeft = -1, firstLeft = -1;
  QString noCaption;
  WhenShown([&] {
    firstTop = picker.GridButton(65)->y();
    lastTop = picker.GridButton(70)->y();
    EXPECT_FALSE(Offered(71));
    // Code 32 is the default-font button, which appears only when the last argument of the choose
    // call asks for it.
    EXPECT_FALSE(Offered(32));
    picker.BUTTON2->click();
  });
  ChooseCharacter(picker, QStringLiteral("choose"), 0, Offer({65, 66, 67, 68, 69, 70}));
  EXPECT_EQ(firstTop, lastTop);

  WhenShown([&] {
    noCaption = picker.GridButton(32)->text();
    noLeft = picker.GridButton(32)->x();
    firstLeft = picker.GridButton(65)->x();
    // The extra button shares the row of the first character and stands to its left.
    EXPECT_EQ(picker.GridButton(32)->y(), picker.GridButton(65)->y());
    EXPECT_EQ(picker.GridButton(32)->width(), 51);
    picker.BUTTON2->click();
  });
  ChooseCharacter(picker, QStringLiteral("choose"), 0, Offer({65, 66, 67, 68, 69, 70}), true);
  EXPECT_EQ(noCaption, QStringLiteral("no"));
  EXPECT_LT(noLeft, firstLeft);
}

TEST_F(CharacterPicker, AGridButtonChangesTheLabelAtOnceAndOnlyOkConfirms) {
  QString before, after;
  WhenShown([&] {
    before = picker.LABEL1->text();
    Click('#');
    after = picker.LABEL1->text();
    picker.BUTTON2->click();
  });
  // The label already names the clicked character, yet Cancel discards it.
  EXPECT_EQ(ChooseCharacter(picker, QStringLiteral("choose new index character"), 0, Offer({'#', '~'})),
            std::nullopt);
  EXPECT_EQ(before, QStringLiteral("no character selected"));
  EXPECT_EQ(after, QStringLiteral("Character # (ASCII dec value 35) selected"));
  EXPECT_EQ(picker.windowTitle(), QStringLiteral("choose new index character"));
  EXPECT_FALSE(picker.OK);

  bool startShown = false, choiceShown = false;
  WhenShown([&] {
    // The start character is marked on opening. Clicking another one must also unmark it, so both
    // buttons are looked at each time.
    startShown = picker.GridButton('#')->isChecked() && !picker.GridButton('~')->isChecked();
    Click('~');
    choiceShown = picker.GridButton('~')->isChecked() && !picker.GridButton('#')->isChecked();
    picker.BUTTON1->click();
  });
  EXPECT_EQ(ChooseCharacter(picker, QStringLiteral("choose"), '#', Offer({'#', '~'})), '~');
  EXPECT_TRUE(startShown);
  EXPECT_TRUE(choiceShown);
  EXPECT_TRUE(picker.OK);

  // OK without a choice gives none; the close box is no OK.
  WhenShown([&] { picker.BUTTON1->click(); });
  EXPECT_EQ(ChooseCharacter(picker, QStringLiteral("choose"), 0, Offer({'#'})), std::nullopt);
  WhenShown([&] {
    Click('#');
    // Closing a hidden dialog would not reject it, so it is shown first. The clicked character
    // must be lost with it.
    picker.show();
    picker.close();
  });
  EXPECT_EQ(ChooseCharacter(picker, QStringLiteral("choose"), 0, Offer({'#'})), std::nullopt);
  // The OK two showings earlier had set this flag, so a false value here shows that it does not
  // carry over.
  EXPECT_FALSE(picker.OK);
}

TEST_F(CharacterPicker, ControlCodesAndTheAmpersandShowAsCharacters) {
  QString one, ampersand, hint;
  WhenShown([&] {
    one = picker.GridButton(1)->text();
    ampersand = picker.GridButton('&')->text();
    hint = picker.GridButton(1)->toolTip();
    Click(1);
    EXPECT_EQ(picker.LABEL1->text(), QStringLiteral("Character \u263A (ASCII dec value 1) selected"));
    picker.BUTTON2->click();
  });
  ChooseCharacter(picker, QStringLiteral("choose"), 0, Offer({1, '&'}));
  EXPECT_EQ(one, QStringLiteral("\u263A"));
  // Qt reads a single ampersand in a button text as a shortcut mark, so it has to be doubled to be
  // seen.
  EXPECT_EQ(ampersand, QStringLiteral("&&"));
  // The hint keeps the number, because the caption shows the picture character U+263A instead of
  // the control code.
  EXPECT_EQ(hint, QStringLiteral("ASCII 1"));
}

TEST_F(CharacterPicker, FontModeShowsEachDefinedLetterAsASample) {
  // Letters without a definition stay empty and are not offered, as the check for C shows.
  FontDefinitionArray definitions{};
  definitions[FontLetterIndex('A')] = "10 Red Times";
  definitions[FontLetterIndex('B')] = "13 Courier,System BLUE";
  struct Sample {
    QString caption, hint, style;
    int points = 0;
    QStringList families;
  };
  Sample a, b;
  QString label;
  WhenShown([&] {
    // Both letters are read in one loop while the dialog is open; the pointers let it fill the two
    // samples declared outside the script.
    for (auto [letter, sample] : {std::pair{'A', &a}, std::pair{'B', &b}}) {
      QPushButton* button = picker.GridButton(letter);
      *sample = {button->text(), button->toolTip(), button->styleSheet(), button->font().pointSize(),
                 button->font().families()};
    }
    EXPECT_FALSE(Offered('C'));
    EXPECT_FALSE(Offered(32));
    label = picker.LABEL1->text();
    Click('B');
    picker.BUTTON1->click();
  });
  EXPECT_EQ(ChooseFontLetter(picker, QStringLiteral("Choose new Font Character"), 'A', definitions), 'B');
  EXPECT_EQ(label, QStringLiteral("Font A selected"));
  EXPECT_EQ(a.caption, QStringLiteral("A Font"));
  EXPECT_EQ(a.hint, QStringLiteral("10 Red Times"));
  // The number in a definition is not the point size of the sample: 10 is shown at 8 points and 13
  // at 10.
  EXPECT_EQ(a.points, 8);
  EXPECT_TRUE(a.style.contains(QStringLiteral("color: #ff0000")));
  // Definition A names no background, so its sample gets white. In B the colour BLUE ends up as
  // the background.
  EXPECT_TRUE(a.style.contains(QStringLiteral("background-color: #ffffff")));
  EXPECT_EQ(b.points, 10);
  EXPECT_TRUE(b.style.contains(QStringLiteral("background-color: #0000ff")));
  // The definition says Courier, and the sample button's font list holds Courier New for it.
  EXPECT_TRUE(b.families.contains(QStringLiteral("Courier New")));

  // The default-font button gives a blank.
  WhenShown([&] {
    Click(32);
    EXPECT_EQ(picker.LABEL1->text(), QStringLiteral("default font selected"));
    picker.BUTTON1->click();
  });
  // The blank is a real choice with code 32, to be told apart from nullopt, which means that
  // nothing was chosen.
  EXPECT_EQ(ChooseFontLetter(picker, QStringLiteral("choose"), 'A', definitions, true), ' ');
}

TEST_F(CharacterPicker, AButtonIsMadeOnceAndHiddenWhenItsCodeIsNotOffered) {
  WhenShown([&] { picker.BUTTON2->click(); });
  ChooseCharacter(picker, QStringLiteral("choose"), 0, Offer({'#', '$'}));
  // The pointer is kept across two more openings: one that hides the button and one that offers it
  // again.
  QPushButton* number = picker.GridButton('#');
  ASSERT_NE(number, nullptr);
  WhenShown([&] {
    EXPECT_FALSE(Offered('#'));
    EXPECT_TRUE(Offered('$'));
    picker.BUTTON2->click();
  });
  ChooseCharacter(picker, QStringLiteral("choose"), 0, Offer({'$'}));
  WhenShown([&] { picker.BUTTON2->click(); });
  ChooseCharacter(picker, QStringLiteral("choose"), 0, Offer({'#'}));
  // An equal pointer shows that the hidden button was shown again rather than replaced by a new
  // one.
  EXPECT_EQ(picker.GridButton('#'), number);
}

TEST_F(CharacterPicker, GermanCaptionsAndLabel) {
  // SetCaptions changes the fixed buttons at once, while the label and the "no" button take their
  // language from the settings at the next opening.
  picker.SetCaptions(1);
  EXPECT_EQ(picker.BUTTON2->text(), QStringLiteral("verwerfen"));
  EXPECT_EQ(picker.BUTTON1->text(), QStringLiteral("OK"));
  t.c.IniSettings.Language = 1;
  QString label, no;
  WhenShown([&] {
    label = picker.LABEL1->text();
    no = picker.GridButton(32)->text();
    picker.BUTTON2->click();
  });
  // The start character A is not among the offered ones, yet the label still names it.
  ChooseCharacter(picker, QStringLiteral("w\u00e4hlen"), 'A', Offer({'#'}), true);
  EXPECT_EQ(label, QStringLiteral("Buchstabe A (ASCII Dezimalwert 65) ausgew\u00e4hlt"));
  EXPECT_EQ(no, QStringLiteral("kein"));
  picker.SetCaptions(0);
  EXPECT_EQ(picker.BUTTON2->text(), QStringLiteral("Cancel"));
}

// Derives from the picker's fixture to reuse WhenShown and the scripted dialogs; the list dialog
// is the one under test here.
class GraphicCharacters : public CharacterPicker {
 protected:
  TForm9 list;
  // The control codes 1 and 2 stand raw in the items and have to be turned into visible characters
  // by the list.
  const std::vector<std::string> items{"( \x01 )  Bild.bmp", "( \x02 )  Logo.gif"};
};

TEST_F(GraphicCharacters, ADoubleClickOrOkChoosesTheSelectedLine) {
  QString shown;
  WhenShown([&] {
    shown = list.LISTBOX1->item(1)->text();
    list.LISTBOX1->setCurrentRow(1);
    // Sending the signal by hand does not select the line as a real double click would, so the row
    // is made current first.
    emit list.LISTBOX1->itemDoubleClicked(list.LISTBOX1->item(1));
  });
  // The answer is the zero-based position in the items, so 0 below is a valid choice and differs
  // from nullopt.
  EXPECT_EQ(ChooseGraphicCharacter(list, QStringLiteral("graphic chars"), items), 1);
  EXPECT_EQ(list.windowTitle(), QStringLiteral("graphic chars"));
  EXPECT_EQ(shown, QStringLiteral("( \u263B )  Logo.gif"));

  WhenShown([&] {
    list.LISTBOX1->setCurrentRow(0);
    list.BUTTON1->click();
  });
  EXPECT_EQ(ChooseGraphicCharacter(list, QStringLiteral("graphic chars"), items), 0);
}

TEST_F(GraphicCharacters, NothingIsChosenWithoutASelectionOrWithTheCloseBox) {
  // No row is current in the fresh list, so OK has nothing to return.
  WhenShown([&] { list.BUTTON1->click(); });
  EXPECT_EQ(ChooseGraphicCharacter(list, QStringLiteral("graphic chars"), items), std::nullopt);
  WhenShown([&] {
    list.LISTBOX1->setCurrentRow(1);
    // As with the picker, the dialog must be visible for the close to count as a rejection, which
    // then outweighs the selected row.
    list.show();
    list.close();
  });
  EXPECT_EQ(ChooseGraphicCharacter(list, QStringLiteral("graphic chars"), items), std::nullopt);

  std::vector<std::pair<std::string, int>> pages;
  list.ShowDocumentation = [&](const DocumentationTopic& topic) { pages.emplace_back(topic.Topic, topic.Panel); };
  list.BUTTON2->click();
  EXPECT_EQ(pages, (std::vector<std::pair<std::string, int>>{{"P_bitmap", 71}}));
}

}  // namespace
