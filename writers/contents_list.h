// Three small writers of the HTML targets that the page machinery, the
// heading pages and the contents tree share: the "<NOFRAMES>" block of a
// frameset page, the attributes of a "<BODY" tag (the body tags of the
// settings and the status-line text set on loading), and the contents list of
// the document, which for HTML Help is the sitemap of the contents file.
#pragma once

#include <string_view>

#include "core/short_string.h"

struct Core;
struct HeadingNode;
class tOutputFile;

// `kind` is the page kind (`PageKind`): 0 heading page, 3 contents page or
// contents-tree and tree-info pages, 4 index page, 5 footnote page, 6 frameset
// page.

// The no-frames block of a frameset page into `file`: the meta-content text,
// the keywords of `node` (when given and it owns some), and a link to
// `target`, the page to show without frames.
void WriteNoFramesBlock(Core& c, tOutputFile& file, std::string_view target, HeadingNode* node,
                        Byte kind);

// What follows "<BODY" up to, not including, the closing ">": the contents
// tags for pages of kind 3 when they are set, else the body tags, and (not
// for HTML Help) the status-line text set on loading.  With `escaped` every
// double quote this writer adds itself is preceded by a backslash, for a tag
// that stands inside a JavaScript string.
void WriteBodyAttributes(Core& c, tOutputFile& file, bool escaped, HeadingNode* node, Byte kind);

// The contents list of the whole heading tree into `OutFile`, down to the
// content level of the settings: nested "<ul>" lists of heading links, or for
// HTML Help the sitemap objects of the contents file.
void WriteContents(Core& c);
