// The JavaScript contents tree of plain HTML.
//
// With the setting "contents tree" the contents file of a plain HTML run is a
// small frameset: an upper frame "treeinfo" with the document's title and a
// lower frame "tree" into which a generated script draws the heading tree
// with open and close images, redrawing it whenever the reader opens or
// closes a branch.  The page machinery writes the file's head and its closing
// "</HTML>"; the script and the frameset between them are written here.
//
// Every text that goes into a string of the script is escaped for it: a
// double quote, a backslash and a control character cannot end the string
// early or break the script.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Core;
struct HeadingNode;

// The script and frameset of the contents-tree file, into `OutFile` between
// its head and its closing "</HTML>".  Copies the four tree images into the
// target first.
void WriteJsContentsFrameset(Core& c);

// Gives every heading down to the content level its `TreeIndex`, in
// pre-order from 0; returns the number of numbered headings.
std::int32_t NumberTreeNodes(Core& c, HeadingNode* root);

// One line per numbered heading of the tree below `root` into `OutFile`,
// with its level, its link and, for a branch, the index of the first heading
// after its subtree.  `m` is the number of numbered headings.
void WriteTreeArrays(Core& c, HeadingNode* root, std::int32_t m);

// The text as the inside of a double-quoted JavaScript string: backslash and
// double quote preceded by a backslash, control characters as "\x" and two
// hexadecimal digits, and "</" as "<\/" so that the string cannot end the
// script element.
std::string JavaScriptStringText(std::string_view text);
