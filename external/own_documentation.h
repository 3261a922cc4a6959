// Quillo's own documentation: where its projects and its two copies of
// pages lie, and which page each window's help asks for.
//
// The documentation comes as two projects of the source format, one per
// language, in the folder "docs" beside the program ("docs/English" with
// "Htmldocu.qlp", "docs/German" with "Htmldoku.qlp").  Two copies of pages
// exist:
// - help kind 0, the copy that comes with the program: the build compiles
//   both projects in full into `<program dir>/help/English/` and
//   `.../German/`.  It is chosen by the language the windows had at
//   start-up.  A panel number opens the topic's page; panel 0 opens the
//   keyword index for "idx_w" (any letter case) and the contents for every
//   other topic.
// - help kind 1, the copy that the documentation job builds with the
//   chapters the author chose.  Since the program's folder need not be
//   writable, the job copies the language's project into the user's data
//   folder (`$XDG_DATA_HOME/quillo/English`, or `.../German`) and compiles it
//   there, so that the pages land in `.../English/Docu/` and
//   `.../German/Doku/`.  It is chosen by the message language.
// A page is `<topic>.html`.  The compiler writes the names of the pages and
// of their folder in lower case ("docu/p_mainwindow.html"), so a page is
// found without regard to letter case.
//
// Every window asks for a topic (the page's name) and a help panel number,
// from the one table below.  No window code: the jobs, the headless driver
// and the windows use the same places.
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

// "German" or "English": the language folder of the documentation.
std::string DocumentationLanguageFolder(bool german);
// "Htmldoku.qlp" or "Htmldocu.qlp": the documentation project.
std::string DocumentationProjectName(bool german);
// "Doku" or "Docu": the folder of the pages, which the project's main
// source ("Doku.txt", "Docu.txt") gives.
std::string DocumentationPagesFolder(bool german);

// `programDir` + "/docs/English" (German: "/docs/German"): the project that
// comes with the program.
std::string DocumentationSourceDir(std::string_view programDir, bool german);
// `programDir` + "/help/English" (German: "/help/German"): the pages of help
// kind 0.
std::string ShippedHelpDir(std::string_view programDir, bool german);
// `platform::UserDataDir()` + "/English" (German: "/German"): where the
// documentation job copies the project and compiles it.
std::string DocumentationBuildDir(bool german);
// `DocumentationBuildDir(german)` + "/Docu" (German: "/Doku"): the pages of
// help kind 1.
std::string BuiltHelpDir(bool german);

// The folder of a copy in a language: `ShippedHelpDir` or `BuiltHelpDir`.
std::string DocumentationFolder(HelpKind kind, bool german, std::string_view programDir);
// The page that a topic opens in a copy (it may not exist).
std::string DocumentationPage(const DocumentationTopic& topic, HelpKind kind, bool german,
                              std::string_view programDir);
// That page as it lies on disk, letter case ignored; nothing when missing.
std::optional<std::string> FindDocumentationPage(const DocumentationTopic& topic, HelpKind kind, bool german,
                                                 std::string_view programDir);
