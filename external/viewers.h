// Showing results: the compiled help file in the viewer of its target, HTML
// pages in the browser, pages of Quillo's own documentation.
//
// The viewers and the browser are the programs of the program settings (on
// this system `xdg-open` opens HTML in the desktop's browser and `xchm`
// shows HTML Help).  A viewer is started with an argument vector in a
// process group of its own and lives on by itself; before the next view,
// the viewers that earlier views started are asked to end, and no other
// program.  Called by jobs 4 and 8 in the processing thread and by the
// windows (contents, help buttons) in the window thread.
#pragma once

#include <string>
#include <string_view>

#include "external/external_programs.h"

struct Core;

// Opens a document that has no viewer entry (a plain RTF document).
inline constexpr std::string_view kDesktopOpener = "xdg-open";

// What a view opens and with which program.
struct ViewChoice {
  std::string File;    // as given, "#hd" anchor included
  std::string Viewer;  // the viewer entry; empty when there is none
  int Entry = -1;      // the viewer's ProgramPathIndex; -1 for the browser or the opener
};

// The file and viewer for `name`: a named file, or the first HTML page of a
// plain HTML target, opens in the browser; otherwise the compiled help file
// in its target's viewer (IPF, HTML Help, Windows help 3, Windows help 4),
// and a plain RTF document with the desktop's opener.
ViewChoice ChooseView(const Core& c, std::string_view name);

// The argument that hands `file` to a viewer: the file as it lies on disk,
// or, with a "#hd" anchor, a file: address with the anchor, which browsers
// take where a file name with "#" would not be found.
std::string ViewerArgument(std::string_view file);

// Opens `name` in the browser, or, when `name` is empty, the result of the
// current target in its viewer: closes the viewers of earlier views, checks
// that the file (before its "#hd") exists, and starts the viewer.  A missing
// file gives "<file> not found." and the box "Hypertext not created yet!";
// a viewer that cannot be started, or that a project named and the user did
// not allow, is reported.
void ViewOutput(Core& c, ExternalPrograms& programs, const ExternalCalls& calls, std::string_view name);
