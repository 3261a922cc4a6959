// Navigation bars and buttons of the HTML pages.
//
// A heading page carries a bar of buttons in its first line and in its last
// line ("back", "forward", "content", "index", "homef", "max" and the
// author's own buttons), as the navigation items of the settings say
// (`FirstLastLineItems`).  A button is a text link, an image link or a
// JavaScript push button.  The contents page and the index page carry one
// button to each other.
#pragma once

#include <string>

#include "core/short_string.h"

struct Core;
struct HeadingNode;

struct NavigationRunFields {
  // Where the "back" and "forward" buttons of the bar being written lead.
  HeadingNode* PreviousButtonHeading = nullptr;
  HeadingNode* NextButtonHeading = nullptr;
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
// The bar of row 0 (first line of a page) or 1 (last line), then a line end.
void WriteNavigationBar(Core& c, int row, Byte splitPending, Byte adjustNext);
