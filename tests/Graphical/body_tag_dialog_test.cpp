// The body-tag dialog worked through its own buttons and field, as the
// notebook's "contents" and "others" buttons open it: the rebuilt text, the
// colour choosers and "no" buttons, the graphic file, OK, Cancel and the
// close box, its titles, captions and hints.
#include "Graphical/body_tag_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/test_core.h"

namespace {

// Drives the body-tag dialog without a person at the screen: a queued script presses the buttons
// where a user would, then the returned text, the sample and the recorded colour choosers are
// checked. Tag text goes in through Edit, the clicks change the colours or the graphic file, and
// the text is rebuilt when the dialog closes with OK. Scripts and chooser answers must be queued
// before the step that uses them. The fixture is built anew for a test, while the openings inside
// one test share the same dialog, so leftovers between openings are tested too.
class BodyTagDialog : public ::testing::Test {
 protected:
  // Queues the script first, because EditBodyTags returns only after the dialog has ended. The
  // result is the rebuilt text, or nullopt when the dialog did not end with OK.
  std::optional<std::string> Edit(const std::string& tags, const std::function<void()>& user,
                                  BodyTagsFor field = BodyTagsFor::OtherWindows) {
    dialogs.dialogScripts.push_back([user](QDialog* d) {
      user();
      // The result is the one the clicked buttons left in the dialog, so the dialog's own handlers
      // decide between OK and Cancel.
      return d->result();
    });
    return EditBodyTags(dialog, field, tags);
  }

  // Members are built in this order: Qt needs the application object before a widget exists, and
  // the dialog takes the core from the line above it.
  QApplication& app = TestApplication();
  TestCore t;
  ScriptedDialogs dialogs;
  TForm12 dialog{t.c};
};

TEST_F(BodyTagDialog, AnUnchangedTextComesBackWithItsOtherAttributesAsWritten) {
  // The colour attribute is rewritten with an upper-case name, no blanks around the equals sign
  // and upper-case digits, while link keeps its lower-case name.
  EXPECT_EQ(Edit("bgcolor = \"#d0d0d0\" link=\"#FF0000\"", [&] { dialog.BUTTON5->click(); }),
            "BGCOLOR=\"#D0D0D0\" link=\"#FF0000\"");
  // A colour number written without quotes gains them, but a colour name such as red stays bare.
  EXPECT_EQ(Edit("TEXT=#000080 BACKGROUND=\"Stone.gif\"", [&] {
              EXPECT_EQ(dialog.EDIT1->text(), QStringLiteral("Stone.gif"));
              dialog.BUTTON5->click();
            }),
            "TEXT=\"#000080\" BACKGROUND=\"Stone.gif\"");
  // Colour names are kept, and the sample shows them.
  QString sample;
  EXPECT_EQ(Edit("TEXT=red BGCOLOR=\"silver\" vlink=green", [&] {
              sample = dialog.BITBTN1->styleSheet();
              dialog.BUTTON5->click();
            }),
            "TEXT=red BGCOLOR=\"silver\" vlink=green");
  EXPECT_TRUE(sample.contains(QStringLiteral("color: #ff0000")));
  EXPECT_TRUE(sample.contains(QStringLiteral("background-color: #c0c0c0")));
}

TEST_F(BodyTagDialog, TheColourButtonsAndTheirNoButtons) {
  dialogs.colours.push_back(QColor(0x10, 0x20, 0x30));
  // An empty answer stands for a cancelled chooser. Answers are used in order, so the foreground
  // button gets the colour and the background button the cancel.
  dialogs.colours.push_back(std::nullopt);
  QString sample;
  const auto tags = Edit("TEXT=red BGCOLOR=\"#FFFFFF\" link=blue", [&] {
    dialog.BUTTON2->click();
    dialog.BUTTON3->click();  // cancelled: the background stays
    sample = dialog.BITBTN1->styleSheet();
    dialog.BUTTON5->click();
  });
  // The numbers 0x10, 0x20 and 0x30 become #102030 and replace the name red, now in quotes.
  EXPECT_EQ(tags, "TEXT=\"#102030\" BGCOLOR=\"#FFFFFF\" link=blue");
  EXPECT_TRUE(sample.contains(QStringLiteral("color: #102030")));
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].caption, QStringLiteral("foreground color"));
  EXPECT_EQ(dialogs.shown[1].caption, QStringLiteral("background color"));

  EXPECT_EQ(Edit("TEXT=\"#000000\" BGCOLOR=\"#C0C0C0\"", [&] {
              dialog.BUTTON9->click();
              dialog.BUTTON5->click();
            }),
            "TEXT=\"#000000\"");
  // Removing TEXT leaves the foreign attribute with the blank before it, hence the leading blank
  // in the result.
  EXPECT_EQ(Edit("TEXT=red x=1", [&] {
              dialog.BUTTON8->click();
              dialog.BUTTON5->click();
            }),
            " x=1");
}

TEST_F(BodyTagDialog, TheGraphicFileFieldBelongsToOneOpening) {
  EXPECT_EQ(Edit("", [&] {
              // The typed quote is dropped, since it would end the quoted attribute value too
              // early.
              TypeText(dialog.EDIT1, QStringLiteral("back\"ground.gif"));
              dialog.BUTTON5->click();
            }),
            "BACKGROUND=\"background.gif\"");
  // The start value shows that the script ran: only a field read as empty can clear it. The file
  // typed in the opening before must not reappear.
  QString file = QStringLiteral("unset");
  EXPECT_EQ(Edit("link=\"#0000FF\"", [&] {
              file = dialog.EDIT1->text();
              dialog.BUTTON5->click();
            },
                 BodyTagsFor::ContentsWindow),
            " link=\"#0000FF\"");
  EXPECT_TRUE(file.isEmpty());
}

TEST_F(BodyTagDialog, OnlyOkGivesTheTextBack) {
  EXPECT_EQ(Edit("TEXT=\"#000000\"", [&] { dialog.BUTTON5->click(); }), "TEXT=\"#000000\"");
  // The close box after an earlier OK is no OK.
  EXPECT_EQ(Edit("TEXT=\"#000000\"", [&] {
              dialog.BUTTON8->click();
              // QDialog turns a close into a rejection only while it is visible, so the dialog is
              // shown first. The result of the earlier OK must not survive.
              dialog.show();
              dialog.close();
            }),
            std::nullopt);
  EXPECT_EQ(Edit("TEXT=\"#000000\"", [&] {
              dialog.BUTTON8->click();
              dialog.BUTTON4->click();
            }),
            std::nullopt);
}

TEST_F(BodyTagDialog, TitlesCaptionsHintsAndHelp) {
  Edit("", [&] { dialog.BUTTON4->click(); }, BodyTagsFor::ContentsWindow);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Body Tags for contents window"));
  Edit("", [&] { dialog.BUTTON4->click(); });
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Body Tags for other windows"));
  // The title follows the language setting at the next opening, whereas the captions and hints
  // below take the language as an argument.
  t.c.IniSettings.Language = 1;
  Edit("", [&] { dialog.BUTTON4->click(); }, BodyTagsFor::ContentsWindow);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Body Tags f\u00fcr Inhaltsverz.-Fenster"));
  Edit("", [&] { dialog.BUTTON4->click(); });
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Body Tags f\u00fcr sonstige Fenster"));

  dialog.SetCaptions(1);
  dialog.AssignHints(1);
  EXPECT_EQ(dialog.LABEL1->text(), QStringLiteral("Sie k\u00f6nnen eine"));
  EXPECT_EQ(dialog.LABEL2->text(), QStringLiteral("und eine"));
  EXPECT_EQ(dialog.LABEL3->text(), QStringLiteral("festlegen oder statt der Hintergrundfarbe eine Grafikdatei"));
  EXPECT_EQ(dialog.BUTTON2->text(), QStringLiteral("Vordergrundfarbe"));
  EXPECT_EQ(dialog.BUTTON3->text(), QStringLiteral("Hintergrundfarbe"));
  EXPECT_EQ(dialog.BITBTN1->text(), QStringLiteral("Beispiel"));
  EXPECT_EQ(dialog.BUTTON8->toolTip(), QStringLiteral("l\u00f6schen der Farb-Definition"));
  EXPECT_EQ(dialog.BUTTON9->toolTip(), dialog.BUTTON8->toolTip());
  EXPECT_TRUE(dialog.EDIT1->toolTip().endsWith(QStringLiteral("HINTERGR.GIF")));
  dialog.AssignHints(0);
  EXPECT_EQ(dialog.EDIT1->toolTip(),
            QStringLiteral("Enter a graphics file name without directory, but with extension, e.g. BACKGRND.GIF"));
  EXPECT_EQ(dialog.BUTTON9->toolTip(), QStringLiteral("deleting the color definition"));

  std::vector<std::pair<std::string, int>> pages;
  dialog.ShowDocumentation = [&](const DocumentationTopic& topic) { pages.emplace_back(topic.Topic, topic.Panel); };
  dialog.BUTTON10->click();
  EXPECT_EQ(pages, (std::vector<std::pair<std::string, int>>{{"P_proj_html_1", 152}}));
}

}  // namespace
