// The pages of Quillo's own documentation: where each copy keeps a topic's
// page in each language, which page a panel opens, and the look-up without
// regard to letter case.
#include "external/own_documentation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

TEST(OwnDocumentation, EachCopyKeepsAPageByTopicAndLanguage) {
  const DocumentationPlaces places{"/opt/quillo", "/home/u/.local/share/quillo"};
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
    EXPECT_EQ(DocumentationPage(TopicOf(k.asker), k.kind, k.german, places), k.page);
  // A topic of panel 0 that is no index (the font dialog's, asked for by
  // the reference with panel 0) opens the contents of the program's copy.
  EXPECT_EQ(DocumentationPage({"P_font", 0}, HelpKind::ProgramCopy, false, places),
            "/opt/quillo/help/English/Index.html");
  EXPECT_EQ(DocumentationPage({"P_font", 65}, HelpKind::ProgramCopy, false, places),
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
  dir.WriteFile("help/German/p_UPLOAD.HTML", "");
  const DocumentationPlaces places{dir.Path(), dir / "data"};
  EXPECT_EQ(FindDocumentationPage(TopicOf(HelpTopic::Upload), HelpKind::ProgramCopy, true, places),
            dir / "help/German/p_UPLOAD.HTML");
  EXPECT_EQ(FindDocumentationPage(TopicOf(HelpTopic::Upload), HelpKind::ProgramCopy, false, places), std::nullopt);
  EXPECT_EQ(FindDocumentationPage(TopicOf(HelpTopic::Upload), HelpKind::UserCopy, true, places), std::nullopt);
}

TEST(OwnDocumentation, TheUsersCopyLiesInTheDataDirectory) {
  const char* saved = std::getenv("XDG_DATA_HOME");
  const std::string keep = saved != nullptr ? saved : "";
  ::setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(DocumentationDataDirectory(), "/srv/data/quillo");
  ::setenv("XDG_DATA_HOME", "relative", 1);
  ::setenv("HOME", "/home/u", 1);
  EXPECT_EQ(DocumentationDataDirectory(), "/home/u/.local/share/quillo");
  if (saved != nullptr)
    ::setenv("XDG_DATA_HOME", keep.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
