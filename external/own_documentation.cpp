/*
 * Builds the path of a help page from a topic, a copy of the documentation and a language, then
 * looks for that page on disk. The small folder functions each add one language-dependent part,
 * and the page function chooses between the two copies and settles the file name. The finder
 * starts from that path and hands back the name as it was resolved. Nothing is remembered between
 * calls, so a change of language or copy takes effect at the next call.
 */
#include "external/own_documentation.h"

#include "external/program_entries.h"
#include "platform/paths.h"

namespace {

constexpr std::string_view kContentsPage = "Index";
constexpr std::string_view kKeywordIndexPage = "Idx_w";

}  // namespace

// TopicOf indexes this table with the enum's number, so a row inserted or moved here must move in
// HelpTopic too. Two askers may share a page: BodyTag (26) gives "P_proj_html_1" with panel 152,
// the same as ProjectHtml1 (21).
const std::array<DocumentationTopic, kHelpTopicCount> kHelpTopics = {{
    {"P_Mainwindow", 12},
    {"Index", 0},
    {"Idx_w", 0},
    {"idx_w", 0},
    {"P_Editor", 13},
    {"P_about", 157},
    {"P_contentwindow", 23},
    {"P_prog_prog", 25},
    {"P_prog_help", 26},
    {"P_prog_comp", 27},
    {"P_prog_view", 28},
    {"P_prog_edit1", 29},
    {"P_prog_edit2", 30},
    {"P_upload", 112},
    {"P_proj_main", 144},
    {"P_proj_general", 146},
    {"P_proj_format", 147},
    {"P_proj_spec", 148},
    {"P_proj_font", 149},
    {"P_proj_link", 150},
    {"P_proj_html_0", 151},
    {"P_proj_html_1", 152},
    {"P_proj_html_2", 153},
    {"P_proj_winhelp", 154},
    {"P_proj_rtftext", 155},
    {"P_proj_help", 156},
    {"P_proj_html_1", 152},
    {"P_font", 65},
    {"P_bitmap", 71},
    {"P_editor_translation", 22},
}};

std::string DocumentationLanguageFolder(bool german) { return german ? "German" : "English"; }

std::string DocumentationProjectName(bool german) { return german ? "Htmldoku.qlp" : "Htmldocu.qlp"; }

std::string DocumentationPagesFolder(bool german) { return german ? "Doku" : "Docu"; }

std::string DocumentationSourceDir(std::string_view programDir, bool german) {
  return platform::JoinPath(platform::JoinPath(programDir, "docs"), DocumentationLanguageFolder(german));
}

std::string ShippedHelpDir(std::string_view programDir, bool german) {
  return platform::JoinPath(platform::JoinPath(programDir, "help"), DocumentationLanguageFolder(german));
}

std::string DocumentationBuildDir(bool german) {
  return platform::JoinPath(platform::UserDataDir(), DocumentationLanguageFolder(german));
}

std::string BuiltHelpDir(bool german) {
  return platform::JoinPath(DocumentationBuildDir(german), DocumentationPagesFolder(german));
}

// The program directory matters for the shipped copy alone; the user's copy is found from the data
// folder.
std::string DocumentationFolder(HelpKind kind, bool german, std::string_view programDir) {
  return kind == HelpKind::ProgramCopy ? ShippedHelpDir(programDir, german) : BuiltHelpDir(german);
}

std::string DocumentationPage(const DocumentationTopic& topic, HelpKind kind, bool german,
                              std::string_view programDir) {
  std::string_view page = topic.Topic;
  // The user's copy skips this step, so its panel 0 topics open under their own names.
  if (kind == HelpKind::ProgramCopy && topic.Panel == 0) {
    // With equal lengths, containing the name means being the name: "idx_w" matches, while a
    // longer "idx_w2" would lead to the contents page.
    const bool keywordIndex = topic.Topic.size() == kKeywordIndexPage.size() &&
                              ContainsIgnoringCase(topic.Topic, kKeywordIndexPage);
    page = keywordIndex ? kKeywordIndexPage : kContentsPage;
  }
  return platform::JoinPath(DocumentationFolder(kind, german, programDir), std::string(page) + ".html");
}

std::optional<std::string> FindDocumentationPage(const DocumentationTopic& topic, HelpKind kind, bool german,
                                                 std::string_view programDir) {
  const std::optional<std::string> found =
      platform::ResolveInputPath(DocumentationPage(topic, kind, german, programDir));
  // Returns the resolved path rather than the one built above, since the two can differ in letter
  // case.
  if (found && platform::FileExists(*found)) return found;
  return std::nullopt;
}
