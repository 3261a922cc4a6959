// The topics of the program's own documentation that the windows ask for:
// the help buttons' and help menus' table of the program (`kHelpTopics`)
// and every page of the dot-command reference's help-topic table.  Each
// topic is the name of a page (the topic and ".html", in any letter case)
// in both languages.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "external/own_documentation.h"
#include "gui/dot_command_reference.h"

// Every topic that a window asks for, each once: the program's table, then
// the reference's.
inline std::vector<std::string_view> DocumentationTopics() {
  std::vector<std::string_view> topics;
  for (const DocumentationTopic& topic : kHelpTopics) topics.push_back(topic.Topic);
  for (editor::CommandId id = editor::kFirstDotCommandId; id <= editor::kLastDotCommandId; ++id) {
    const std::string_view topic = reference::ReferenceHelpTopic(reference::FunctionCode(id));
    if (!topic.empty() && std::find(topics.begin(), topics.end(), topic) == topics.end()) topics.push_back(topic);
  }
  return topics;
}
