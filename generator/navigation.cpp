// Navigation bars and buttons of the HTML pages.
#include "generator/navigation.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/char_writers.h"
#include "generator/graphics_files.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "parser/link_emitter.h"

namespace {

// Writes the rows of buttons on HTML pages. A bar first works out the neighbouring pages from the
// heading tree and keeps them in the run state, then opens the form and font, walks its row of
// items and closes the frame again. Each button is looked up by code, may be dropped, and
// otherwise gets its target and frame before its label or image is written. The neighbours must be
// set before a back or forward target is asked for, since the target code only reads them.
enum ButtonCode : int {
  kBack = 1,
  kForward = 2,
  kContent = 3,
  kIndex = 4,
  kHomeFrames = 6,
  kMax = 7,
  kFirstOwnButton = 8,
};

// Both 0 and '@' mean that no button font is set. The opening and closing procedures share this
// test, so their font tags pair up as long as the setting stays the same between them.
bool ButtonFontSet(const Core& c) {
  return c.IniSettings.ButtonFont != 0 && c.IniSettings.ButtonFont != '@';
}

// The item of the code: the last line's when both rows hold it.
NavigationItem* FindItem(Core& c, int code) {
  // The break leaves only the inner loop, so a match in the second row replaces one from the
  // first. The pointer goes into the settings themselves, which lets the caller's mark on the item
  // outlast the call.
  NavigationItem* found = nullptr;
  for (NavigationRow& row : c.FirstLastLineItems) {
    for (NavigationItem& item : row) {
      if (item.Code == code) {
        found = &item;
        break;
      }
    }
  }
  return found;
}

HeadingNode* ButtonHeadingOf(const Core& c, int code) {
  return code >= 1 && code < static_cast<int>(c.ButtonHeading.size())
             ? c.ButtonHeading[static_cast<std::size_t>(code)]
             : nullptr;
}

// Entry 0 is not reachable, and a code outside the table gives null, as does an entry without a
// URL.
const std::string* ButtonUrlOf(const Core& c, int code) {
  if (code < 1 || code >= static_cast<int>(c.ButtonUrl.size())) return nullptr;
  return c.ButtonUrl[static_cast<std::size_t>(code)].get();
}

std::string PageOf(Core& c, const HeadingNode* node) {
  if (node == nullptr) return {};
  return HtmlFileName(c, node->Page, 0, 0);
}

// A link target inside a single-quoted script string that stands in a
// double-quoted attribute: escaped for the string, then for the attribute.
std::string ScriptStringAttribute(std::string_view value) {
  // One pass handles both layers, so an inserted backslash or ampersand is not escaped again:
  // a'b&c becomes a\'b&amp;c.
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '\'': out += "\\'"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += ch; break;
    }
  }
  return out;
}

// The image of a button: its word in upper case (ASCII letters) and ".GIF",
// "_.GIF" with the project parameter "_".
std::string ButtonImageName(const Core& c, const NavigationItem& item) {
  std::string name = item.Name;
  for (char& ch : name)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  name += c.ProjectSettings.AltGraphics ? "_.GIF" : ".GIF";
  return name;
}

// The first headings of the pages before and after `CurrentPage` into
// `PreviousButtonHeading` and `NextButtonHeading` (null where there is none).
void SetNeighbourPages(Core& c) {
  GeneratorRunState& g = *c.Run;
  // Built once and kept for the run. The entries are plain pointers into the heading tree, so its
  // nodes must stay alive and in place after the first bar.
  if (g.PageStarts.empty()) {
    for (const auto& node : c.HeadingNodes)
      if (g.PageStarts.empty() || g.PageStarts.back()->Page != node->Page) g.PageStarts.push_back(node.get());
  }
  // The binary search needs page numbers that rise through the list. With headings on pages 1, 1,
  // 2 and 4 the list holds pages 1, 2 and 4; for page 2 the neighbours are then 1 and 4.
  const auto at = std::lower_bound(g.PageStarts.begin(), g.PageStarts.end(), c.CurrentPage,
                                   [](const HeadingNode* node, std::int32_t page) { return node->Page < page; });
  // A current page without a heading of its own gets no neighbours at all, and the bar then leaves
  // out both back and forward.
  const bool found = at != g.PageStarts.end() && (*at)->Page == c.CurrentPage;
  g.PreviousButtonHeading = found && at != g.PageStarts.begin() ? *(at - 1) : nullptr;
  g.NextButtonHeading = found && at + 1 != g.PageStarts.end() ? *(at + 1) : nullptr;
}

}  // namespace

void OpenHtmlForm(Core& c) {
  if (c.IniSettings.JavaScriptButtons) {
    c.OutFile.Write("<form>");
    WriteLineEnd(c, c.OutFile);
  }
  if (ButtonFontSet(c)) WriteFontToggle(c, c.OutFile, c.IniSettings.ButtonFont, false);
}

void CloseOpenHtmlElements(Core& c) {
  // Elements close in the reverse order of opening: preformatted text, font, then the form.
  if (ButtonFontSet(c)) {
    if (c.PreFontActive) {
      c.OutFile.Write("</pre>");
      c.PreFontActive = 0;
      c.TextFlowing = 1;
    }
    c.OutFile.Write("</font>");
    // The font tag is closed here: the next font switch must not close it
    // again.
    c.HtmlFontClosed = 1;
  }
  if (c.IniSettings.JavaScriptButtons) {
    c.OutFile.Write("</form>");
    WriteLineEnd(c, c.OutFile);
  }
}

std::string WriteButtonTarget(Core& c, int code) {
  switch (code) {
    case kBack:
      return PageOf(c, c.Run ? c.Run->PreviousButtonHeading : nullptr);
    case kForward:
      return PageOf(c, c.Run ? c.Run->NextButtonHeading : nullptr);
    case kContent:
      return ApplyFileNameCase(c, c.HtmlPrefix + ContentsFileName(c));
    case kIndex:
      return ApplyFileNameCase(c, c.HtmlPrefix + IndexFileName(c));
    case kHomeFrames:
      return ApplyFileNameCase(c, c.HtmlPrefix + "INDXF" + c.HtmlExtension);
    case kMax:
      return c.StatusText;
    default:
      // For the author's own buttons a URL wins over a heading. With neither, the result is an
      // empty string.
      if (const std::string* url = ButtonUrlOf(c, code)) return *url;
      return PageOf(c, ButtonHeadingOf(c, code));
  }
}

std::string FrameTargetName(const Core& c, int code, bool script) {
  std::string frame;
  if (code == kContent)
    frame = c.IniSettings.ContentsFrame;
  else if (code == kHomeFrames || code == kMax)
    frame = "_top";
  else
    frame = c.IniSettings.DefaultFrame;
  if (!script) return frame;
  // Script code names the outermost window "top", while the target attribute uses "_top"; other
  // frames are reached as members of it.
  if (frame == "_top") return "top";
  return "top." + frame;
}

void WriteNavigationButton(Core& c, int code) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  NavigationItem* item = FindItem(c, code);
  if (item == nullptr) return;

  HeadingNode* heading = ButtonHeadingOf(c, code);
  // An own button that has neither heading nor URL is left out, and the run state records that
  // this happened.
  if (code >= kFirstOwnButton && heading == nullptr && ButtonUrlOf(c, code) == nullptr) {
    g.UnmatchedUserButton = 1;
    return;
  }
  const IniSettingsRecord& ini = c.IniSettings;
  const bool htmlHelp = c.TargetFlags.TargetHtmlHelp != 0;
  // Both flags are set afresh here, but the returns above leave the values of an earlier call
  // standing.
  g.ContentsButtonOff =
      (code == kContent && (ini.ContentLevel == 0 || htmlHelp || !ini.CreateContents)) ? 1 : 0;
  g.IndexButtonOff = (code == kIndex && (!c.IndexPageWanted || htmlHelp)) ? 1 : 0;
  if (g.ContentsButtonOff || g.IndexButtonOff) return;
  // A button never leads to the page it stands on.
  if (heading != nullptr && heading->Page == c.CurrentPage) return;

  const std::string target = WriteButtonTarget(c, code);
  if (ini.JavaScriptButtons) {
    const std::string frame = FrameTargetName(c, code, true);
    const std::string script = ScriptStringAttribute(target);
    out.Write("<input type=button name=\"");
    WriteCodepageText(c, out, item->Name, true);
    out.Write("\" value=\"");
    WriteCodepageText(c, out, item->Label, true);
    out.Write("\" onClick=\"");
    // If the frame does not exist, the page loads into the whole window. For frame "main" and page
    // A.HTM this gives: if (top.main==null) top.location='A.HTM'; else top.main.location='A.HTM'.
    if (c.FramesUsed && code != kHomeFrames && code != kMax)
      out.Write("if (" + frame + "==null) top.location='" + script + "'; else ");
    out.Write(frame + ".location='" + script + "'\">");
  } else {
    out.Write("<a href=\"" + HtmlAttributeText(target) + "\" target=\"" +
              FrameTargetName(c, code, false) + "\">");
  }

  if (ini.GifButtons) {
    std::string image = ButtonImageName(c, *item);
    // The mark sits on the item, so the graphics file is handled once however many pages show the
    // button.
    if (!item->ImageCopied) {
      UpdateGraphicsFile(c, image);
      item->ImageCopied = 1;
    }
    out.Write("<IMG SRC=\"" + ApplyFileNameCase(c, image) + "\" ALT=\"");
    WriteRunningText(c, out, item->Label);
    out.Write("\" BORDER=0></a> ");
  } else if (ini.JavaScriptButtons) {
    out.Put(' ');
  } else {
    WriteRunningText(c, out, item->Label);
    out.Write("</a> ");
  }
}

void WriteNavigationBar(Core& c, int row, Byte splitPending) {
  GeneratorRunState& g = *c.Run;
  SetNeighbourPages(c);
  OpenHtmlForm(c);
  const NavigationRow& items = c.FirstLastLineItems[row == 0 ? 0 : 1];
  for (const NavigationItem& item : items) {
    // Code 0 ends the row; items after it are ignored.
    if (item.Code == 0) break;
    if (item.Code == kBack && (c.CurrentPage == 0 || g.PreviousButtonHeading == nullptr)) continue;
    // The split condition applies to row 0 only, so the bar in the last line can still offer
    // forward.
    if (item.Code == kForward &&
        (c.CurrentPage == c.LastPageNumber || g.NextButtonHeading == nullptr || (splitPending && row == 0)))
      continue;
    WriteNavigationButton(c, item.Code);
  }
  CloseOpenHtmlElements(c);
  WriteLineEnd(c, c.OutFile);
}
