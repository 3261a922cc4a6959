// The topics of the program's own documentation that the windows ask for:
// the help buttons' and help menus' table of the program (`kHelpTopics`)
// and the pages of the dot-command reference.  Each topic is the name of a
// page (the topic and ".html", in any letter case) in both languages.
#pragma once

#include <iterator>
#include <string_view>
#include <vector>

#include "external/own_documentation.h"

// The topics of the dot-command reference.  The reference window does not
// exist yet; once it has its table of topics, the tests take them from
// there and this list goes.
inline constexpr std::string_view kReferenceTopics[] = {
    "P_font", "P_list", "P_bitmap", "P_essentialshtml", "P_essentials", "P_linktosubch", "P_frames",
    "P_idname", "P_linkingdotc", "P_extlinkwww", "P_extlinkwin", "P_duplication", "P_enumeration",
    "P_table", "P_footnote", "P_margin", "P_ifcondition", "P_chapter", "P_linking", "P_beginning",
    "P_chapterhtml", "P_linkingdiff", "P_htmlgeneral",
};

// Every topic that a window asks for: the program's table, then the
// reference's.
inline std::vector<std::string_view> DocumentationTopics() {
  std::vector<std::string_view> topics;
  for (const DocumentationTopic& topic : kHelpTopics) topics.push_back(topic.Topic);
  topics.insert(topics.end(), std::begin(kReferenceTopics), std::end(kReferenceTopics));
  return topics;
}
