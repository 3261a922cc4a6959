// Navigation bars and buttons of the HTML pages.
//
// A heading page carries a bar of buttons in its first line and in its last
// line ("back", "forward", "content", "index", "homef", "max" and the
// author's own buttons), as the navigation items of the settings say
// (`FirstLastLineItems`).  A button is a text link, an image link or a
// JavaScript push button.  The contents page and the index page carry one
// button to each other.
//
// "back" and "forward" of both bars of a page lead to the page before and the
// page after it in reading order: the pages begin at the headings that start
// them, and the pages' numbers rise with the source.
#pragma once

#include <string>
#include <vector>

#include "core/short_string.h"

struct Core;
struct HeadingNode;

struct NavigationRunFields {
  // Where the "back" and "forward" buttons of the bar being written lead:
  // the first headings of the pages before and after the current one.
  HeadingNode* PreviousButtonHeading = nullptr;
  HeadingNode* NextButtonHeading = nullptr;
  // The first heading of every page of the run in reading order (made from
  // the heading tree when the first bar is written).
  std::vector<HeadingNode*> PageStarts;
  // The contents / index button of the last button call was suppressed.
  Byte ContentsButtonOff = 0;
  Byte IndexButtonOff = 0;
};

// The frame around a row of buttons: the form of JavaScript buttons and the
// button font.
void OpenHtmlForm(Core& c);
void CloseOpenHtmlElements(Core& c);
// One button of the navigation items, by its code (1 back, 2 forward,
// 3 content, 4 index, 6 homef, 7 max, 8 to 15 the author's own buttons).
void WriteNavigationButton(Core& c, int code);
// The page a button leads to.
std::string WriteButtonTarget(Core& c, int code);
// The frame a button's page is shown in; `script` gives the JavaScript form
// ("top" or "top." and the frame name).
std::string FrameTargetName(const Core& c, int code, bool script);
// The bar of row 0 (first line of a page) or 1 (last line) of the page
// `CurrentPage`, then a line end.  The first line of a page that opens a
// window split (`splitPending`) has no "forward".
void WriteNavigationBar(Core& c, int row, Byte splitPending);
