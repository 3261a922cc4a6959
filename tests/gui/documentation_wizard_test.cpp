// The documentation wizard and the documentation job from a fresh user's
// machine: the wizard's captions, hints and buttons, and the whole program
// building its own documentation with the chapters ticked in the wizard
// into the user's data folder, then going back to the project before.
#include "Graphical/documentation_wizard.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Graphical/main_window.h"
#include "external/own_documentation.h"
#include "platform/paths.h"
#include "tests/gui/program_test_support.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/documentation_topics.h"

namespace fs = std::filesystem;

namespace {

// The five boxes in the order of their numbers, for checks that hold for each of them alike.
std::vector<QCheckBox*> Boxes(const TForm13& wizard) {
  return {wizard.CHECKBOX1, wizard.CHECKBOX2, wizard.CHECKBOX3, wizard.CHECKBOX4, wizard.CHECKBOX5};
}

// One row per message language: 0 gives the English texts, 1 the German ones. Expected texts go
// through fromUtf8, since a German hint holds a letter outside ASCII.
TEST(DocumentationWizard, ShowsItsSubjectsTickedInTheMessageLanguage) {
  TestApplication();
  struct Case {
    int language;
    const char* title;
    const char* create;
    const char* cancel;
    const char* firstBox;
    const char* hintOfLastBox;  // a part of it
  };
  const Case cases[] = {
      {0, "Initial creation of help document", "Create Help", "Cancel", "Creating HTML",
       "you will need this information"},
      {1, "Erstmalige Erstellung der Hilfe", "Hilfe erzeugen", "abbrechen", "HTML erzeugen",
       "ben\u00F6tigten Sie diese Informationen"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.language);
    TForm13 wizard;
    // Set to true first, so that the check after the setup proves that the setup clears it; a
    // wizard shown again must not start with an old yes.
    wizard.OK = true;
    wizard.CHECKBOX4ONSETUPSHOW(test.language);
    EXPECT_FALSE(wizard.OK);
    EXPECT_EQ(wizard.objectName(), "TForm13");
    EXPECT_EQ(wizard.windowTitle(), QString::fromUtf8(test.title));
    EXPECT_EQ(wizard.BUTTON2->text(), QString::fromUtf8(test.create));
    EXPECT_EQ(wizard.BUTTON1->text(), QString::fromUtf8(test.cancel));
    EXPECT_EQ(wizard.CHECKBOX1->text(), QString::fromUtf8(test.firstBox));
    EXPECT_TRUE(wizard.CHECKBOX5->toolTip().contains(QString::fromUtf8(test.hintOfLastBox)))
        << wizard.CHECKBOX5->toolTip().toStdString();
    EXPECT_TRUE(wizard.LABEL1->text().startsWith("Quillmark"));
    for (QCheckBox* box : Boxes(wizard)) {
      EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
      EXPECT_FALSE(box->toolTip().isEmpty()) << box->objectName().toStdString();
    }
  }
}

// Three ways to end the wizard, each with a fresh one. Both the answer's Ok and the dialog's
// result must tell them apart, and closing the frame counts as Cancel.
TEST(DocumentationWizard, OnlyCreateHelpSaysYes) {
  TestApplication();
  struct Case {
    const char* what;
    std::function<void(TForm13&)> act;
    bool ok;
  };
  const Case cases[] = {
      {"Create Help", [](TForm13& w) { w.BUTTON2->click(); }, true},
      {"Cancel", [](TForm13& w) { w.BUTTON1->click(); }, false},
      {"the window frame", [](TForm13& w) { w.close(); }, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    TForm13 wizard;
    wizard.CHECKBOX4ONSETUPSHOW(0);
    // The setup ticks all boxes, so this has to come after it; before it, the tick would come
    // back.
    wizard.CHECKBOX3->setChecked(false);
    wizard.show();
    test.act(wizard);
    const WizardAnswer answer = wizard.Answer();
    EXPECT_EQ(answer.Ok, test.ok);
    EXPECT_EQ(wizard.result(), test.ok ? QDialog::Accepted : QDialog::Rejected);
    // The place in the array is the number of the box: place 0 belongs to no box and stays false,
    // place 3 is the box unticked above. The ticks are reported after a Cancel too, so a caller
    // has to look at Ok before it uses them.
    EXPECT_EQ(answer.CheckBox, (std::array<bool, 6>{false, true, true, false, true, true}));
  }
}

// The documentation job in the whole program, from a fresh user's data
// folder.
class DocumentationJobTest : public ProgramTest {
 protected:
  // Checks both directions: a chapter named in `present` must have its page, and one of the six
  // left out of it must have none. The pages of DocumentationTopics() do not depend on the ticks
  // and must be there in any case.
  void ExpectChapters(const fs::path& pages, const std::vector<std::string>& present) {
    for (const char* chapter :
         {"target_html", "target_winhelp", "target_htmlhelp", "target_ipf", "exedoc_os2", "exedoc_win"}) {
      const bool wanted = std::find(present.begin(), present.end(), chapter) != present.end();
      EXPECT_EQ(platform::ResolveInputPath((pages / (std::string(chapter) + ".html")).string()).has_value(), wanted)
          << chapter;
    }
    for (std::string_view topic : DocumentationTopics())
      EXPECT_TRUE(platform::ResolveInputPath((pages / (std::string(topic) + ".html")).string())) << topic;
  }
};

TEST_F(DocumentationJobTest, TheTickedSubjectsAreBuiltIntoTheDataFolderAndTheProjectComesBack) {
  // The project is given by its bare name, so the working directory must be its folder before the
  // start; the end of the test compares with the same folder.
  fs::current_path(project);
  Start({"manual.qlp"});
  ASSERT_EQ(program->State().ProjectLoaded, 1);
  // The function stands in for the user: it gets the dialog, works its buttons and returns the
  // dialog's result.
  BuildDocumentation([](QDialog* dialog) {
    auto* wizard = qobject_cast<TForm13*>(dialog);
    // A dialog of another type is turned down instead of being used through a null pointer; the
    // list of dialogs run, checked below, would then show it.
    if (!wizard) return int{QDialog::Rejected};
    EXPECT_EQ(wizard->windowTitle(), "Initial creation of help document");
    // No Windows help and no HTML Help: HTML, IBM help and program help.
    wizard->CHECKBOX2->setChecked(false);
    wizard->CHECKBOX3->setChecked(false);
    wizard->BUTTON2->click();
    return wizard->result();
  });
  EXPECT_EQ(dialogs.dialogsRun, std::vector<QString>{"TForm13"});
  TForm1& main = program->MainWindow();
  EXPECT_TRUE(main.ErrorRecordList().empty()) << main.MEMO2->toPlainText().toStdString();
  // Two unticked boxes take away three chapters: target_winhelp, target_htmlhelp and exedoc_win.
  ExpectChapters(BuiltHelpDir(false), {"target_html", "target_ipf", "exedoc_os2"});
  // The program's folder got nothing of it.
  EXPECT_FALSE(fs::exists(fs::path(QUILLO_BUILD_DIR) / "docs" / "English" / "Docu"));
  // Back in the example project.
  EXPECT_EQ(program->State().ProjectFileName, "manual.qlp");
  EXPECT_EQ(program->State().ProjectLoaded, 1);
  EXPECT_EQ(fs::current_path(), project);
}

// Not even the output folder may appear when the wizard is closed, and project and working
// directory stay as they were.
TEST_F(DocumentationJobTest, TheWizardClosedBuildsNothing) {
  fs::current_path(project);
  Start({"manual.qlp"});
  BuildDocumentation([](QDialog* dialog) {
    dialog->close();
    return dialog->result();
  });
  EXPECT_FALSE(fs::exists(BuiltHelpDir(false)));
  EXPECT_EQ(program->State().ProjectFileName, "manual.qlp");
  EXPECT_EQ(fs::current_path(), project);
}

TEST_F(DocumentationJobTest, AGermanUserGetsTheGermanDocumentation) {
  Start({});
  // Set after the start and before the job, so that the wizard's texts and the folder built into
  // both follow it.
  program->State().IniSettings.Language = 1;
  BuildDocumentation([](QDialog* dialog) {
    auto* wizard = qobject_cast<TForm13*>(dialog);
    if (!wizard) return int{QDialog::Rejected};
    EXPECT_EQ(wizard->BUTTON2->text(), "Hilfe erzeugen");
    wizard->BUTTON2->click();
    return wizard->result();
  });
  TForm1& main = program->MainWindow();
  EXPECT_TRUE(main.ErrorRecordList().empty()) << main.MEMO2->toPlainText().toStdString();
  // No box was unticked, so all six chapters are expected; the English folder must stay absent.
  ExpectChapters(BuiltHelpDir(true),
                 {"target_html", "target_winhelp", "target_htmlhelp", "target_ipf", "exedoc_os2", "exedoc_win"});
  EXPECT_FALSE(fs::exists(BuiltHelpDir(false)));
}

}  // namespace
