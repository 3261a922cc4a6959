// Links to chapters and the IPF window attributes of a split.
#include "writers/heading_links.h"

#include <string>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "generator/frame_split.h"
#include "generator/heading_tree.h"
#include "parser/link_emitter.h"
#include "parser/scanner.h"
#include "writers/contents_tree.h"

// Writes links to headings in the syntax of the current target, and works out the IPF window
// placement that such links and headings carry. A link is an opening part chosen by target, the
// heading's text copied from the source, and a matching closing part, so the two target chains
// must stay in step. Inside a script string the HTML form leaves out both ends of the anchor,
// which the drawing script adds. A null heading writes nothing.
void WriteHeadingLink(Core& c, const HeadingNode* node, Byte ipfWindow, std::uint32_t group) {
  if (!node) return;
  tOutputFile& out = c.OutFile;
  const TargetFlagsRecord& t = c.TargetFlags;
  const std::string number = std::to_string(node->Number);
  if (t.TargetHtml) {
    // Inside a string of the contents tree the quotes are escaped and the
    // tree's writer builds the anchor around the link.
    const bool script = c.InJavaScriptString != 0;
    const std::string q = script ? "\\\"" : "\"";
    // A name inside the string keeps its meaning: escaped for the script.
    auto value = [script](std::string text) { return script ? JavaScriptStringText(text) : text; };
    if (!script) out.Write("<a href=" + q);
    const bool otherPage = node->Page != c.CurrentPage;
    if (otherPage) out.Write(value(HtmlFileName(c, node->Page, 0, 0)));
    bool anchor = !node->StartsSplit;
    // A page with footnotes is a frame set without anchors.
    if (otherPage && IsFootnoteFrameset(c, node->Page)) anchor = false;
    // The number sign follows the file name directly, or stands alone for a heading on the current
    // page, as in #hd12 for heading 12.
    if (anchor) out.Write("#hd" + number);
    out.Write(q);
    if (group != 0)
      out.Write(" target=" + q + "group" + std::to_string(group) + q);
    else if (otherPage)
      out.Write(" target=" + q + value(HtmlAttributeText(c.IniSettings.DefaultFrame)) + q);
    out.Put('>');
  } else if (t.TargetIpf) {
    out.Write(":link reftype=hd res=" + number);
    // The attributes begin with a blank, so they can follow the heading number directly, before
    // the period that ends the tag.
    if (c.SplitActive && ipfWindow && HeadingWindowLevel(c, c.CurrentLevel) == c.WindowCount)
      out.Write(IpfWindowAttributes(c, node, c.WindowCount, false));
    out.Put('.');
  } else if (t.TargetRtf) {
    out.Write("{\\cf" + std::to_string(kRtfLinkColour) + "\\uldb ");
  }

  CopySourceTextAt(c, out, node->TextPos, false, SourceTextForm::Running, false);

  if (t.TargetHtml) {
    // In a script string a line end would break the string literal, so neither it nor the closing
    // tag is written.
    if (!c.InJavaScriptString) {
      out.Write("</a>");
      WriteLineEnd(c, out);
    }
  } else if (t.TargetIpf) {
    out.Write(":elink.");
    WriteLineEnd(c, out);
  } else if (t.TargetRtf) {
    // The jump target follows the visible text as hidden text, the form in which RTF help sources
    // expect a link.
    out.Write("}{\\v " + RtfGroupText(AnchorName(node->Number, node->ContextId.get())) +
              WindowSuffix(c, node->StartsSplit) + "}");
  }
}

Byte HeadingWindowLevel(const Core& c, int level) {
  if (!c.SplitActive) return 1;
  // With a split begun at level 2, level 2 gives 1 and level 3 gives 2. The result is a Byte, so
  // the level must not lie above the split's base level.
  return static_cast<Byte>(level - (c.SplitBaseLevel - 1));
}

std::string IpfWindowAttributes(const Core& c, const HeadingNode* node, int window,
                                bool headingForm) {
  std::string s;
  if (!c.SplitActive) return s;
  if (c.WindowCount == 3 && window == 2 && node && !node->FirstChild) window = 4;
  // Checked after the change from 2 to 4, so the replaced number is held to the table's bounds
  // too. Window 0 is refused as well.
  if (window < 1 || window >= static_cast<int>(c.FrameSplitTable.size())) return s;
  const SplitWindow& w = c.FrameSplitTable[static_cast<std::size_t>(window)];
  auto add = [&](const char* heading, const char* link, const std::string& value) {
    s += ' ';
    s += headingForm ? heading : link;
    s += '=';
    s += value;
  };
  add("x", "vpx", w.LeftSide == 1 ? "left" : "right");
  add("y", "vpy", w.TopSide == 1 ? "top" : "bottom");
  add("width", "vpcx", std::to_string(w.WidthPercent) + "%");
  add("height", "vpcy", std::to_string(w.HeightPercent) + "%");
  return s;
}
