// The topics of the program's own documentation that the windows ask for:
// the pages of the help buttons and help menus, and every page of the
// dot-command reference's help-topic table.  Each topic is the name of a
// page (the topic and ".html", in any letter case) in both languages.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "gui/dot_command_reference.h"

// The help buttons and help menus.  This list stands in for the windows'
// own tables until they exist; then the tests use those.
inline constexpr std::string_view kHelpButtonTopics[] = {
    "P_Mainwindow", "Index", "Idx_w", "P_Editor", "P_about", "P_contentwindow",
    "P_prog_prog", "P_prog_help", "P_prog_comp", "P_prog_view", "P_prog_edit1", "P_prog_edit2",
    "P_upload",
    "P_proj_main", "P_proj_general", "P_proj_format", "P_proj_spec", "P_proj_font", "P_proj_link",
    "P_proj_html_0", "P_proj_html_1", "P_proj_html_2", "P_proj_winhelp", "P_proj_rtftext", "P_proj_help",
    "P_font", "P_bitmap", "P_editor_translation",
};

// Those topics and the reference's, each once.
inline std::vector<std::string_view> DocumentationTopics() {
  std::vector<std::string_view> topics(std::begin(kHelpButtonTopics), std::end(kHelpButtonTopics));
  for (editor::CommandId id = editor::kFirstDotCommandId; id <= editor::kLastDotCommandId; ++id) {
    const std::string_view topic = reference::ReferenceHelpTopic(reference::FunctionCode(id));
    if (!topic.empty() && std::find(topics.begin(), topics.end(), topic) == topics.end()) topics.push_back(topic);
  }
  return topics;
}
