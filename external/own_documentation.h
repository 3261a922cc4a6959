// The pages of Quillo's own documentation that the help buttons and help
// menu items open, and where those pages lie.
//
// Every window asks for a topic (the page's name) and a help panel number,
// from the one table below.  Two copies of the documentation exist:
// - help kind 0, the copy that comes with the program, compiled to HTML by
//   the build: `<program dir>/help/English/` or `.../German/`, by the
//   language the windows had at start-up.  A panel number opens the topic's
//   page; panel 0 opens the keyword index for "idx_w" (any letter case) and
//   the contents for every other topic.
// - help kind 1, the copy that the documentation job builds for the user:
//   `$XDG_DATA_HOME/quillo/English/Docu/` or `.../German/Doku/`, by the
//   message language; the topic's page.
// A page is `<topic>.html`, found without regard to letter case.  No window
// code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/short_string.h"

// A page of the documentation and its help panel number.
struct DocumentationTopic {
  std::string_view Topic;
  std::int16_t Panel;
};

// Who asks for a page.
enum class HelpTopic : std::uint8_t {
  MainWindow,          // main window, help menu "Main Window"
  Contents,            // help menu "Contents"; editor help contents
  KeywordIndex,        // help menu "Index"
  EditorKeywordIndex,  // editor help index
  Editor,              // editor help
  About,               // "About"
  ContentsWindow,      // contents window and index window
  ProgramSettingsProg,  // program settings pages Prog, Help, 2nd Cmp, View,
  ProgramSettingsHelp,  // Edit1 and Edit2
  ProgramSettingsCompilers,
  ProgramSettingsViewers,
  ProgramSettingsEdit1,
  ProgramSettingsEdit2,
  Upload,  // upload dialog
  ProjectMain,  // the twelve pages of the project settings notebook
  ProjectGeneral,
  ProjectFormat,
  ProjectSpecialCharacters,
  ProjectFonts,
  ProjectLinks,
  ProjectHtml0,
  ProjectHtml1,
  ProjectHtml2,
  ProjectWinhelp,
  ProjectRtfText,
  ProjectHelp,
  BodyTag,            // body-tag dialog
  FontDefinition,     // font dialog
  GraphicCharacters,  // graphic-characters dialog
  EditorTranslation,  // translation dialog
};

inline constexpr std::size_t kHelpTopicCount = static_cast<std::size_t>(HelpTopic::EditorTranslation) + 1;

// The topic and panel of each asker, in `HelpTopic` order.  The dot-command
// reference asks with the topic and panel of its command instead.
extern const std::array<DocumentationTopic, kHelpTopicCount> kHelpTopics;

inline const DocumentationTopic& TopicOf(HelpTopic asker) { return kHelpTopics[static_cast<std::size_t>(asker)]; }

// The two copies of the documentation.
enum class HelpKind : Byte { ProgramCopy = 0, UserCopy = 1 };

// Where the two copies lie.
struct DocumentationPlaces {
  std::string ProgramDirectory;
  // The user's data directory of Quillo: `DocumentationDataDirectory()`.
  std::string DataDirectory;
};

// `$XDG_DATA_HOME` (when set to an absolute name) or `$HOME/.local/share`,
// followed by "/quillo".
std::string DocumentationDataDirectory();

// The folder of a copy in a language.
std::string DocumentationFolder(HelpKind kind, bool german, const DocumentationPlaces& places);
// The page that a topic opens in a copy (it may not exist).
std::string DocumentationPage(const DocumentationTopic& topic, HelpKind kind, bool german,
                              const DocumentationPlaces& places);
// That page as it lies on disk, letter case ignored; nothing when missing.
std::optional<std::string> FindDocumentationPage(const DocumentationTopic& topic, HelpKind kind, bool german,
                                                 const DocumentationPlaces& places);
