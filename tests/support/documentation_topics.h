// The topics of the program's own documentation that the windows ask for:
// the pages of the help buttons and help menus, and the pages of the
// dot-command reference.  Each topic is the name of a page (the topic and
// ".html", in any letter case) in both languages.  This list stands in for
// the program's own tables until they exist; then the tests use those.
#pragma once

#include <string_view>

inline constexpr std::string_view kDocumentationTopics[] = {
    // Help buttons and help menus.
    "P_Mainwindow", "Index", "Idx_w", "P_Editor", "P_about", "P_contentwindow",
    "P_prog_prog", "P_prog_help", "P_prog_comp", "P_prog_view", "P_prog_edit1", "P_prog_edit2",
    "P_upload",
    "P_proj_main", "P_proj_general", "P_proj_format", "P_proj_spec", "P_proj_font", "P_proj_link",
    "P_proj_html_0", "P_proj_html_1", "P_proj_html_2", "P_proj_winhelp", "P_proj_rtftext", "P_proj_help",
    "P_font", "P_bitmap", "P_editor_translation",
    // The dot-command reference.
    "P_list", "P_essentialshtml", "P_essentials", "P_linktosubch", "P_frames", "P_idname",
    "P_linkingdotc", "P_extlinkwww", "P_extlinkwin", "P_duplication", "P_enumeration", "P_table",
    "P_footnote", "P_margin", "P_ifcondition", "P_chapter", "P_linking", "P_beginning",
    "P_chapterhtml", "P_linkingdiff", "P_htmlgeneral",
};
