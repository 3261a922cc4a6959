// Quillo's own documentation: where its projects and its two copies lie,
// where each copy keeps a topic's page in each language, which page a panel
// opens, the table of the windows' topics, and the look-up without regard to
// letter case.
#include "external/own_documentation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/support/environment_variable.h"
#include "tests/support/temp_dir.h"

namespace {

// The places of the documentation, in the user's data folder as the
// environment names it or below the home folder.
class DocumentationPlacesTest : public ::testing::Test {
 protected:
  DocumentationPlacesTest() {
    home.Set("/home/u");
    data.Set(nullptr);
  }
  EnvironmentVariable home{"HOME"};
  EnvironmentVariable data{"XDG_DATA_HOME"};
};

TEST_F(DocumentationPlacesTest, TheProjectsLieBesideTheProgramAndTheUsersCopyInTheDataFolder) {
  EXPECT_EQ(DocumentationSourceDir("/opt/quillo", false), "/opt/quillo/docs/English");
  EXPECT_EQ(DocumentationSourceDir("/opt/quillo", true), "/opt/quillo/docs/German");
  EXPECT_EQ(DocumentationProjectName(false), "Htmldocu.qlp");
  EXPECT_EQ(DocumentationProjectName(true), "Htmldoku.qlp");
  EXPECT_EQ(ShippedHelpDir("/opt/quillo", true), "/opt/quillo/help/German");
  EXPECT_EQ(BuiltHelpDir(false), "/home/u/.local/share/quillo/English/Docu");
  data.Set("relative");  // not absolute: the home folder's
  EXPECT_EQ(BuiltHelpDir(true), "/home/u/.local/share/quillo/German/Doku");
  data.Set("/tmp/data");
  EXPECT_EQ(DocumentationBuildDir(false), "/tmp/data/quillo/English");
  EXPECT_EQ(BuiltHelpDir(false), "/tmp/data/quillo/English/Docu");
  EXPECT_EQ(BuiltHelpDir(true), "/tmp/data/quillo/German/Doku");
}

TEST_F(DocumentationPlacesTest, EachCopyKeepsAPageByTopicAndLanguage) {
  const struct {
    HelpTopic asker;
    HelpKind kind;
    bool german;
    std::string page;
  } cases[] = {
      {HelpTopic::Upload, HelpKind::UserCopy, true, "/home/u/.local/share/quillo/German/Doku/P_upload.html"},
      {HelpTopic::Upload, HelpKind::UserCopy, false, "/home/u/.local/share/quillo/English/Docu/P_upload.html"},
      {HelpTopic::Upload, HelpKind::ProgramCopy, true, "/opt/quillo/help/German/P_upload.html"},
      {HelpTopic::ProgramSettingsCompilers, HelpKind::ProgramCopy, false,
       "/opt/quillo/help/English/P_prog_comp.html"},
      // Panel 0: the keyword index for "idx_w" in any letter case, the
      // contents for every other topic.
      {HelpTopic::KeywordIndex, HelpKind::ProgramCopy, false, "/opt/quillo/help/English/Idx_w.html"},
      {HelpTopic::EditorKeywordIndex, HelpKind::ProgramCopy, false, "/opt/quillo/help/English/Idx_w.html"},
      {HelpTopic::Contents, HelpKind::ProgramCopy, false, "/opt/quillo/help/English/Index.html"},
      {HelpTopic::EditorKeywordIndex, HelpKind::UserCopy, false,
       "/home/u/.local/share/quillo/English/Docu/idx_w.html"},
  };
  for (const auto& k : cases)
    EXPECT_EQ(DocumentationPage(TopicOf(k.asker), k.kind, k.german, "/opt/quillo"), k.page);
  // A topic of panel 0 that is no index (the font dialog's, asked for by
  // the reference with panel 0) opens the contents of the program's copy.
  EXPECT_EQ(DocumentationPage({"P_font", 0}, HelpKind::ProgramCopy, false, "/opt/quillo"),
            "/opt/quillo/help/English/Index.html");
  EXPECT_EQ(DocumentationPage({"P_font", 65}, HelpKind::ProgramCopy, false, "/opt/quillo"),
            "/opt/quillo/help/English/P_font.html");
}

TEST(OwnDocumentation, EveryAskerHasATopicAndThePanelsAreTheDesignsOwn) {
  std::set<std::string_view> topics;
  for (const DocumentationTopic& topic : kHelpTopics) {
    EXPECT_FALSE(topic.Topic.empty());
    topics.insert(topic.Topic);
  }
  // Two askers share a page: the body-tag dialog and the notebook's second
  // HTML page; "Idx_w" and "idx_w" are two spellings of one page.
  EXPECT_EQ(topics.size(), kHelpTopicCount - 1);
  EXPECT_EQ(TopicOf(HelpTopic::BodyTag).Topic, TopicOf(HelpTopic::ProjectHtml1).Topic);
  EXPECT_EQ(TopicOf(HelpTopic::About).Panel, 157);
  EXPECT_EQ(TopicOf(HelpTopic::ProjectHelp).Panel, 156);
  EXPECT_EQ(TopicOf(HelpTopic::EditorTranslation).Topic, "P_editor_translation");
}

TEST(OwnDocumentation, APageIsFoundInAnyLetterCase) {
  TempDir dir;
  EnvironmentVariable data("XDG_DATA_HOME");
  data.Set((dir / "data").c_str());
  dir.WriteFile("help/German/p_UPLOAD.HTML", "");
  dir.WriteFile("data/quillo/English/docu/p_upload.html", "");
  EXPECT_EQ(FindDocumentationPage(TopicOf(HelpTopic::Upload), HelpKind::ProgramCopy, true, dir.Path()),
            dir / "help/German/p_UPLOAD.HTML");
  EXPECT_EQ(FindDocumentationPage(TopicOf(HelpTopic::Upload), HelpKind::ProgramCopy, false, dir.Path()),
            std::nullopt);
  // The compiler writes the pages' folder in small letters.
  EXPECT_EQ(FindDocumentationPage(TopicOf(HelpTopic::Upload), HelpKind::UserCopy, false, dir.Path()),
            dir / "data/quillo/English/docu/p_upload.html");
  EXPECT_EQ(FindDocumentationPage(TopicOf(HelpTopic::Upload), HelpKind::UserCopy, true, dir.Path()), std::nullopt);
}

}  // namespace
