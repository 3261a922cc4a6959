// The font-definition dialog worked through its own controls, as the
// notebook's font page opens it: the texts its buttons write, the controls
// a typed text sets, the letter button, OK, Cancel and the close box, and its
// captions and hints in both languages.
#include "Graphical/font_definition_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include "Graphical/character_picker.h"
#include "core/fonts.h"
#include "gui/radio_group.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/test_core.h"

namespace {

// These numbers are the second argument of ColorButton. The first argument picks the group: 0 for
// the foreground, 1 for the background. A number need not have a button in both groups; Navy has
// one in group 0 only.
constexpr int kRed = 10;
constexpr int kNavy = 9;
constexpr int kWhite = 6;
constexpr int kAqua = 15;

// Each test gets its own core, picker and dialog, but every opening within one test uses the same
// dialog object. Whatever an opening leaves in the controls is therefore still there when the next
// one begins. The member order matters: the application has to exist before any widget, and the
// picker before the dialog that takes a reference to it.
class FontDefinitionDialog : public ::testing::Test {
 protected:
  // Opens the dialog for `line`; `user` works it while it is open and ends
  // with OK, Cancel or the close box.
  std::optional<std::string> Edit(const std::string& line, const std::function<void()>& user) {
    // The script has to be queued before the dialog is opened, because it plays the user during
    // that opening. It returns the result that the clicked button or the close box left in the
    // dialog, so a user function that ends with none of them would hand back a stale result.
    dialogs.dialogScripts.push_back([user](QDialog* d) {
      user();
      return d->result();
    });
    return EditFontDefinitionLine(dialog, line, definitions);
  }
  std::string Text() const { return dialog.EDIT1->text().toStdString(); }
  // The text must match an entry in full, such as "12 (+1)". For an unknown text findText gives
  // -1, which would clear the selection instead of reporting an error.
  void ChooseSize(const char* size) { dialog.COMBOBOX1->setCurrentIndex(dialog.COMBOBOX1->findText(size)); }

  QApplication& app = TestApplication();
  TestCore t;
  ScriptedDialogs dialogs;
  TForm5 picker{t.c};
  TForm6 dialog{t.c, picker};
  FontDefinitionArray definitions{};
};

// One click on Center rebuilds the whole text from the controls, so the parts come back in the
// dialog's own order: faces, size, colour, switches. "14 red Red Helv ..." thus returns as "Helv
// ... 14 Red red Center", with no part lost and the letter C kept in front.
TEST_F(FontDefinitionDialog, TickingCenterKeepsTheDefinitionsColourAndFaces) {
  QString shownSize;
  bool phraseElements = false;
  const auto line = Edit("C = 14 red Red Helv Arial,Helvetica fswiss:Arial", [&] {
    shownSize = dialog.COMBOBOX1->currentText();
    phraseElements = dialog.CHECKBOX1->isChecked();
    dialog.CHECKBOX5->click();
    dialog.BUTTON1->click();
  });
  EXPECT_EQ(shownSize, QStringLiteral("14"));
  EXPECT_FALSE(phraseElements);  // the definition holds a comma
  EXPECT_EQ(line, "C = Helv Arial,Helvetica fswiss:Arial 14 Red red Center");
}

// One choice can write several words: the family button gives "fswiss:Helvetica Helv", the size
// "12 (+1)" gives "+1 12" and the colour gives "Red red". Unticking CHECKBOX1 adds the comma list
// of faces after the family and leaves the rest alone. The texts are read before BUTTON2, since
// cancelling gives no line back.
TEST_F(FontDefinitionDialog, TheFamilySizeAndColourButtonsWriteTheirWords) {
  std::string withPhraseElements, withoutPhraseElements;
  Edit("A = ", [&] {
    EXPECT_TRUE(dialog.CHECKBOX1->isChecked());  // no comma
    dialog.BUTTON5->click();
    ChooseSize("12 (+1)");
    dialog.ColorButton(0, kRed)->click();
    withPhraseElements = Text();
    dialog.CHECKBOX1->click();
    withoutPhraseElements = Text();
    dialog.BUTTON2->click();
  });
  EXPECT_EQ(withPhraseElements, "fswiss:Helvetica Helv +1 12 Red red");
  EXPECT_EQ(withoutPhraseElements, "fswiss:Helvetica Helv Arial,Helv,Helvetica,Univers +1 12 Red red");
  ASSERT_EQ(dialogs.shown.size(), 1u);  // unticking "Use Phrase Elements" warns
  EXPECT_EQ(dialogs.shown[0].kind, kMsgWarning);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(QStringLiteral("It's no good idea to set Fonts in HTML")));
}

// Each case starts from an empty definition, so the expected text holds just what its own clicks
// wrote. White as background and the first size entry write nothing at all.
TEST_F(FontDefinitionDialog, ColoursPhraseElementsSizesAndCodePages) {
  struct Case {
    const char* what;
    std::function<void(TForm6&)> user;
    const char* text;
  };
  const Case cases[] = {
      {"Navy has no IPF name", [](TForm6& d) { d.ColorButton(0, kNavy)->click(); }, "Navy"},
      {"background Aqua", [](TForm6& d) { d.ColorButton(1, kAqua)->click(); }, "CYAN"},
      {"background White", [](TForm6& d) { d.ColorButton(1, kWhite)->click(); }, ""},
      {"Pre Formatted after a phrase element",
       [](TForm6& d) {
         // The phrase element chosen first must vanish from the text: PRE replaces it and does not
         // join it.
         d.RADIOGROUP1->Item(4)->click();
         d.CHECKBOX4->click();
       },
       "PRE"},
      {"a phrase element", [](TForm6& d) { d.RADIOGROUP1->Item(2)->click(); }, "STRONG"},
      {"size no", [](TForm6& d) { d.COMBOBOX1->setCurrentIndex(0); }, ""},
      {"850 then 437 after the colour",
       [](TForm6& d) {
         d.ColorButton(0, kRed)->click();
         // A definition holds one code page, so 437 takes the place of 850 and the colour in front
         // stays.
         d.BUTTON9->click();
         EXPECT_EQ(d.EDIT2->text(), QStringLiteral("850"));
         EXPECT_EQ(d.EDIT1->text(), QStringLiteral("Red red 850"));
         d.BUTTON10->click();
       },
       "Red red 437"},
      {"a code page typed into its field", [](TForm6& d) { TypeText(d.EDIT2, QStringLiteral("1004")); }, "1004"},
      {"the switches",
       [](TForm6& d) {
         // The clicks run in the reverse of the written order, which shows that the text follows a
         // fixed order and not the order of clicking.
         d.CHECKBOX5->click();
         d.CHECKBOX3->click();
         d.CHECKBOX2->click();
       },
       "LineStandard OmitLinks Center"},
  };
  for (const Case& c : cases) {
    std::string text;
    Edit("A = ", [&] {
      c.user(dialog);
      text = Text();
      dialog.BUTTON2->click();
    });
    EXPECT_EQ(text, c.text) << c.what;
  }
}

// Ticking Pre Formatted clears the choice to -1 as well as disabling the list. Unticking it
// selects item 0, not the earlier item 1 that EM had set. The second opening shows that PRE in the
// text has the same effect as the click.
TEST_F(FontDefinitionDialog, PreFormattedAndUsePhraseElementsEnableTheList) {
  Edit("A = EM", [&] {
    EXPECT_EQ(dialog.RADIOGROUP1->ItemIndex(), 1);
    dialog.CHECKBOX4->click();
    EXPECT_FALSE(dialog.RADIOGROUP1->isEnabled());
    EXPECT_EQ(dialog.RADIOGROUP1->ItemIndex(), -1);
    dialog.CHECKBOX4->click();
    EXPECT_TRUE(dialog.RADIOGROUP1->isEnabled());
    EXPECT_EQ(dialog.RADIOGROUP1->ItemIndex(), 0);
    dialog.CHECKBOX1->click();
    EXPECT_FALSE(dialog.RADIOGROUP1->isEnabled());
    dialog.BUTTON2->click();
  });
  Edit("A = PRE", [&] {
    EXPECT_TRUE(dialog.CHECKBOX4->isChecked());
    EXPECT_FALSE(dialog.RADIOGROUP1->isEnabled());
    dialog.BUTTON2->click();
  });
}

// Typed words are read without regard to case, and the later of two sizes wins: 8 over 12. The
// comma in the faces unticks CHECKBOX1. The text itself is left alone until a control changes; the
// rebuild then drops the 12, sorts the parts and writes "Center", while RED keeps its capitals.
TEST_F(FontDefinitionDialog, ATypedTextSetsTheControlsAndStaysAsTyped) {
  std::string typed;
  const auto line = Edit("B = 12", [&] {
    dialog.EDIT1->setFocus();
    // The cursor goes behind "12" with nothing selected, so the typed text is appended and
    // replaces nothing.
    dialog.EDIT1->end(false);
    TypeText(dialog.EDIT1, QStringLiteral(" RED center Arial,Helv 8"));
    typed = Text();
    EXPECT_TRUE(dialog.CHECKBOX5->isChecked());
    EXPECT_FALSE(dialog.CHECKBOX1->isChecked());
    EXPECT_EQ(dialog.COMBOBOX1->currentText(), QStringLiteral("8"));
    EXPECT_EQ(dialog.BITBTN1->font().pointSize(), 8);
    EXPECT_TRUE(dialog.BITBTN1->styleSheet().contains(QStringLiteral("#ff0000")));
    // The next control the user changes rebuilds the text from the controls.
    dialog.CHECKBOX3->click();
    dialog.BUTTON1->click();
  });
  EXPECT_EQ(typed, "12 RED center Arial,Helv 8");
  EXPECT_EQ(line, "B = Arial,Helv 8 RED OmitLinks Center");
}

TEST_F(FontDefinitionDialog, ANewOpeningShowsOnlyItsOwnDefinition) {
  Edit("A = 850 Red", [&] { dialog.BUTTON2->click(); });
  std::string text;
  QString codePage;
  Edit("B = 10", [&] {
    codePage = dialog.EDIT2->text();
    EXPECT_EQ(dialog.LABEL1->text(), QStringLiteral("B"));
    // This click forces a rebuild from the controls, so a colour or code page left over from the
    // first opening would show up in the text.
    dialog.CHECKBOX5->click();
    text = Text();
    dialog.BUTTON2->click();
  });
  EXPECT_TRUE(codePage.isEmpty());
  EXPECT_EQ(text, "10 Center");
}

TEST_F(FontDefinitionDialog, OnlyOkGivesTheLineBack) {
  EXPECT_EQ(Edit("A = 10", [&] { dialog.BUTTON1->click(); }), "A = 10");
  // The close box after an earlier OK is no OK.
  EXPECT_EQ(Edit("A = 10", [&] {
              dialog.CHECKBOX5->click();
              // QDialog turns a close into a rejection only while it is visible, so the dialog is
              // shown first.
              dialog.show();
              dialog.close();
            }),
            std::nullopt);
  // FONTISTST holds the changed line even though the dialog was closed without OK. A caller has to
  // go by the returned optional and not by this field.
  EXPECT_EQ(dialog.FONTISTST, "A = 10 Center");
  EXPECT_EQ(Edit("A = 10", [&] {
              dialog.CHECKBOX5->click();
              dialog.BUTTON2->click();
            }),
            std::nullopt);
}

// The limit of 100 characters counts the text behind "A = ", not the whole line. With 101
// characters OK shows one error and leaves the dialog open, so the same opening can still end well
// once the text is shortened.
TEST_F(FontDefinitionDialog, ADefinitionLongerThanItsStoreIsRefused) {
  const std::string longer(101, 'x');
  bool stayedOpen = false;
  const auto line = Edit("A = 10", [&] {
    dialog.EDIT1->setText(QString::fromStdString(longer));
    dialog.BUTTON1->click();
    // This is read between the two clicks on OK, because the second one sets Accepted.
    stayedOpen = dialog.result() != QDialog::Accepted;
    dialog.EDIT1->setText(QString::fromStdString(longer.substr(0, 100)));
    dialog.BUTTON1->click();
  });
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].kind, kMsgError);
  EXPECT_EQ(line, "A = " + longer.substr(0, 100));
}

TEST_F(FontDefinitionDialog, TheLetterButtonOffersTheFreeLettersOnly) {
  definitions[FontLetterIndex('A')] = "10";
  definitions[FontLetterIndex('C')] = "12";
  // The flags start as the opposite of what is expected, so the test also fails if the picker's
  // script never runs.
  bool offersA = true, offersC = true, offersB = false, offersAt = true;
  QString caption;
  // Two scripts are queued in the order the dialogs open. The click on BUTTON3 runs the picker,
  // and with it the second script, to its end, so the new letter can be checked on the next line.
  dialogs.dialogScripts.push_back([&](QDialog* d) {
    dialog.BUTTON3->click();
    EXPECT_EQ(dialog.LABEL1->text(), QStringLiteral("D"));
    dialog.BUTTON1->click();
    return d->result();
  });
  dialogs.dialogScripts.push_back([&](QDialog* d) {
    auto offered = [&](char letter) {
      return picker.GridButton(letter) != nullptr && !picker.GridButton(letter)->isHidden();
    };
    caption = picker.windowTitle();
    offersA = offered('A');
    offersB = offered('B');
    offersC = offered('C');
    offersAt = offered('@');
    picker.GridButton('D')->click();
    picker.BUTTON1->click();
    return d->result();
  });
  const auto line = EditFontDefinitionLine(dialog, "A = 10 Red", definitions);
  EXPECT_EQ(caption, QStringLiteral("Choose new Font Character"));
  EXPECT_FALSE(offersA);
  EXPECT_TRUE(offersB);
  EXPECT_FALSE(offersC);
  EXPECT_FALSE(offersAt);
  EXPECT_EQ(line, "D = 10 Red");
}

// OK hands the change back in the returned line alone. The table is compiled first so that the
// font record copied for comparison already reflects the definition of A.
TEST_F(FontDefinitionDialog, EditingLeavesTheSettingsAlone) {
  t.c.IniSettings.FontDefinitions[FontLetterIndex('A')] = "10";
  CompileFontTable(t.c);
  const IniSettingsRecord settings = t.c.IniSettings;
  const FontRecord font = FontRecordOf(t.c, 'A');
  Edit("A = 10", [&] {
    dialog.CHECKBOX2->click();
    dialog.ColorButton(0, kRed)->click();
    dialog.BUTTON1->click();
  });
  EXPECT_TRUE(t.c.IniSettings == settings);
  EXPECT_TRUE(FontRecordOf(t.c, 'A') == font);
  EXPECT_EQ(t.c.LineStandardFont, 0);
}

TEST_F(FontDefinitionDialog, CaptionsAndHintsInBothLanguages) {
  dialog.SetCaptions(1);
  dialog.AssignHints(1);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Schrift ver\u00e4ndern"));
  EXPECT_EQ(dialog.BUTTON2->text(), QStringLiteral("verwerfen"));
  EXPECT_EQ(dialog.BUTTON3->text(), QStringLiteral("Schrift-Buchstabe"));
  EXPECT_EQ(dialog.GROUPBOX1->title(), QStringLiteral("Vordergrund"));
  EXPECT_EQ(dialog.GROUPBOX3->title(), QStringLiteral("(IPF) Zeichensatztabelle"));
  EXPECT_EQ(dialog.LABEL3->text(), QStringLiteral("Gr\u00f6\u00dfe"));
  EXPECT_EQ(dialog.RADIOGROUP1->Item(1)->text(), QStringLiteral("Emphasis (meist kursiv)"));
  EXPECT_EQ(dialog.RADIOGROUP1->Item(3)->text(), QStringLiteral("Definition"));
  EXPECT_EQ(dialog.CHECKBOX4->text(), QStringLiteral("Pre Formatted (fester Zeilenumbr.)"));
  EXPECT_EQ(dialog.BITBTN1->text(), QStringLiteral("Beispiel"));
  EXPECT_EQ(dialog.BUTTON1->toolTip(), QStringLiteral("Sichern der ge\u00e4nderten Schrift"));
  EXPECT_EQ(dialog.LABEL2->toolTip(), dialog.CHECKBOX1->toolTip());
  EXPECT_TRUE(dialog.GROUPBOX3->toolTip().startsWith(QStringLiteral("(nur IBM IPF)")));
  // Only the hints change to English here; captions are set by a separate call.
  dialog.AssignHints(0);
  EXPECT_EQ(dialog.BUTTON2->toolTip(), QStringLiteral("Loose font changes"));
  EXPECT_TRUE(dialog.EDIT1->toolTip().startsWith(QStringLiteral("The font attributes selected")));
  EXPECT_EQ(dialog.ColorButton(0, kNavy)->toolTip(), QStringLiteral("Navy"));
  EXPECT_EQ(dialog.ColorButton(1, kAqua)->toolTip(), QStringLiteral("cyan"));
  EXPECT_EQ(dialog.ColorButton(1, kNavy), nullptr);
}

TEST_F(FontDefinitionDialog, TheDefaultFamilyNamesTheSampleAndHelpOpensTheFontPage) {
  std::vector<std::pair<std::string, int>> pages;
  // The hook records the topic instead of opening a page. It refers to a local of this test, so
  // nothing may ask for help after the test body ends.
  dialog.ShowDocumentation = [&](const DocumentationTopic& topic) { pages.emplace_back(topic.Topic, topic.Panel); };
  std::string text;
  Edit("A = Times 10", [&] {
    // The default family removes Times and writes no word of its own, which leaves "10". Help then
    // leaves the dialog open, and BUTTON2 ends it.
    dialog.BUTTON8->click();
    EXPECT_EQ(dialog.BITBTN1->text(), QStringLiteral("Default"));
    text = Text();
    dialog.BUTTON11->click();
    dialog.BUTTON2->click();
  });
  EXPECT_EQ(text, "10");
  EXPECT_EQ(pages, (std::vector<std::pair<std::string, int>>{{"P_font", 65}}));
}

}  // namespace
