// The JavaScript contents tree of plain HTML: the tree images, the script
// that draws the tree and the frameset that holds it.
#include "writers/contents_tree.h"

#include <array>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/reporter.h"
#include "core/char_writers.h"
#include "generator/graphics_files.h"
#include "generator/heading_tree.h"
#include "parser/link_emitter.h"
#include "writers/contents_list.h"
#include "writers/heading_links.h"

namespace {

// Writes the script and frameset of the contents-tree file. One pre-order walk first gives an
// index to every heading within the content level, and a second walk under the same limit writes
// script array entries under those indexes. The generated script keeps the arrays in the frameset
// document and redraws the lower frame from them after each click. Tree and ContentLevel must stay
// unchanged between the two walks, or the indexes no longer fit.
constexpr Byte kTreePageKind = 3;  // contents-tree and tree-info pages

void Line(tOutputFile& f, std::string_view text) {
  f.Write(text);
  f.Write("\r\n");
}

// `InJavaScriptString` for the length of the script, also when a stop leaves
// the writer early.
class ScriptStringMode {
 public:
  // The destructor sets the flag to 0 and does not restore an earlier value, so these objects must
  // not be nested: the inner one would end the mode for the outer.
  explicit ScriptStringMode(Core& c) : c_(c) { c_.InJavaScriptString = 1; }
  ~ScriptStringMode() { c_.InJavaScriptString = 0; }
  ScriptStringMode(const ScriptStringMode&) = delete;
  ScriptStringMode& operator=(const ScriptStringMode&) = delete;

 private:
  Core& c_;
};

// '@' and 0 both mean that no font was chosen. The opening switch and the closing font tag in
// writepage rest on this one test, so they stay paired.
bool TreeFontSet(char font) { return font != '@' && font != 0; }

// The switch to the tree's font as it stands inside the body string.  The
// switch belongs to the drawn tree alone: it closes nothing of the file's own
// font state and leaves that state as it was.
std::string TreeFontSwitch(Core& c, char font) {
  // These fields are shared by the whole run, so they are saved here and put back after
  // WriteFontToggle. A changed field missing from either list would carry over into text written
  // later.
  const auto toggles = c.ToggleOpen;
  const Byte fontClosed = c.HtmlFontClosed;
  const Byte preFont = c.PreFontActive;
  const Byte flowing = c.TextFlowing;
  const Byte inHeading = c.InHeading;
  const Byte pendingBlank = c.PendingBlankLines;
  const Byte blankRun = c.BlankLineRun;
  c.ToggleOpen.fill(0);
  c.HtmlFontClosed = 1;
  c.InHeading = 0;
  tOutputFile text;
  text.CreateInMemory();
  WriteFontToggle(c, text, font, false);
  c.ToggleOpen = toggles;
  c.HtmlFontClosed = fontClosed;
  c.PreFontActive = preFont;
  c.TextFlowing = flowing;
  c.InHeading = inHeading;
  c.PendingBlankLines = pendingBlank;
  c.BlankLineRun = blankRun;
  return JavaScriptStringText(text.Contents());
}

// The numbering walk: the level and the counter shared by every call.
struct TreeNumbering {
  Core& c;
  int level = 0;
  std::int32_t counter = 0;

  // Counts a heading before its children. At content level 2, heading A with children A1 and A2,
  // followed by B, gives A=0, A1=1, A2=2, B=3, and the counter ends at 4.
  void Number(HeadingNode* node) {
    ++level;
    if (level <= c.IniSettings.ContentLevel) {
      for (HeadingNode* n = node; n; n = n->NextSibling) {
        n->TreeIndex = counter++;
        Number(n->FirstChild);
      }
    }
    --level;
  }
};

// The walk that writes the node lines: the level and the path of ancestors.
struct TreeArrays {
  Core& c;
  std::int32_t m;
  int level = 0;
  // Indexed by level from 1, so ContentLevel must not exceed kHeadingLevels. Entries deeper than
  // the current level may be left from an earlier branch; the ancestor search reads only levels
  // above it.
  std::array<HeadingNode*, kHeadingLevels + 1> path{};

  // The index of the first node after the subtree of `node`: its next
  // sibling, else the next sibling of the nearest ancestor that has one,
  // else m.
  void WriteSubtreeEnd(const HeadingNode* node) {
    // m is one past the last index, so closing a branch with nothing after it ends the drawing
    // loop.
    std::int32_t j = m;
    bool fromAncestor = false;
    if (node->NextSibling) {
      j = node->NextSibling->TreeIndex;
    } else {
      // Climbs from the parent to the top level. If A (0) holds A1 (1), A1 holds A1a (2) and B (3)
      // follows A, then A1 has no sibling and takes its value from A: hs[1]=3.
      for (int k = level - 1; k >= 1; --k) {
        if (path[static_cast<std::size_t>(k)] && path[static_cast<std::size_t>(k)]->NextSibling) {
          j = path[static_cast<std::size_t>(k)]->NextSibling->TreeIndex;
          fromAncestor = true;
          break;
        }
      }
    }
    const std::string index = std::to_string(node->TreeIndex);
    c.OutFile.Write("hs[" + index + "]=" + std::to_string(j) + ";");
    // The script jumps to this index when the branch is closed, so a smaller one would send its
    // loop backwards without end. Pre-order numbering gives whatever follows the subtree a higher
    // index, so this can happen only when tree and numbers disagree.
    if (fromAncestor && j < node->TreeIndex) {
      Report(c, "Programmfehler bei Javascript-Inhaltsverzeichnis f\x81hrt zu Endlosschleife!",
             "Bug in Javascript contents tree forces endless loop!", true);
      Report(c, "Verzichten Sie auf das Javascript-Verzeichnis und informieren Sie den Autor.",
             "Turn off Javascript contents tree and contact the author!", true);
    }
  }

  void Write(HeadingNode* node) {
    tOutputFile& out = c.OutFile;
    ++level;
    if (level <= c.IniSettings.ContentLevel) {
      for (HeadingNode* n = node; n; n = n->NextSibling) {
        path[static_cast<std::size_t>(level)] = n;
        const std::string index = std::to_string(n->TreeIndex);
        out.Write("  hl[" + index + "]=" + std::to_string(level) + ";hc[" + index + "]=\"");
        WriteHeadingLink(c, n, 0, 0);
        out.Write("\";");
        // A heading whose children lie below the content level counts as a leaf: its hs entry
        // keeps the initial -1 and the script draws the leaf image.
        if (n->FirstChild && level < c.IniSettings.ContentLevel) WriteSubtreeEnd(n);
        out.Write("\r\n");
        Write(n->FirstChild);
      }
    }
    --level;
  }
};

}  // namespace

std::string JavaScriptStringText(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    const unsigned code = Code(ch);
    if (ch == '\\' || ch == '"') {
      result += '\\';
      result += ch;
    } else if (code < 0x20 || code == 0x7F) {
      // Exactly two digits, as the script syntax requires: a tab becomes \x09 and code 31 becomes
      // \x1F. Bytes from 0x80 up are copied unchanged.
      result += "\\x";
      result += kHex[code >> 4];
      result += kHex[code & 0x0F];
    } else if (ch == '/' && i > 0 && text[i - 1] == '<') {
      result += "\\/";
    } else {
      result += ch;
    }
  }
  return result;
}

std::int32_t NumberTreeNodes(Core& c, HeadingNode* root) {
  TreeNumbering numbering{c};
  numbering.Number(root);
  return numbering.counter;
}

void WriteTreeArrays(Core& c, HeadingNode* root, std::int32_t m) {
  TreeArrays arrays{c, m};
  arrays.Write(root);
}

void WriteJsContentsFrameset(Core& c) {
  tOutputFile& out = c.OutFile;
  const IniSettingsRecord& s = c.IniSettings;

  // The images: a leaf, a closed branch, an open branch, one indentation step.
  std::array<std::string, 4> images = {"TREENO.GIF", "TREECLOS.GIF", "TREEOPEN.GIF",
                                       "TREEMPTY.GIF"};
  // The file is updated under its real name; only afterwards is the name escaped, because from
  // then on it serves the script strings alone.
  for (std::string& name : images) {
    name = ApplyFileNameCase(c, name);
    UpdateGraphicsFile(c, name);
    name = JavaScriptStringText(name);
  }
  const std::string& leafImage = images[0];
  const std::string& closedImage = images[1];
  const std::string& openImage = images[2];
  const std::string& emptyImage = images[3];

  {
    ScriptStringMode script(c);
    const std::int32_t m = NumberTreeNodes(c, c.HeadingTree);
    const char font = s.ContentsTreeFont;

    Line(out, "<script language=\"JavaScript\">");
    Line(out, "<!--");
    Line(out, "/*");
    Line(out, "   Javascript program generated by Quillmark 4.20,");
    Line(out, "*/");
    Line(out, "");
    // Empty versions for browsers that skip the JavaScript1.2 block. Where that block runs, its
    // functions replace these and keep the scroll position across a redraw.
    Line(out, "function markscrn(){}");
    Line(out, "function restscrn(){}");
    Line(out, "// -->");
    Line(out, "</script>");
    Line(out, "<script language=\"JavaScript1.2\">");
    Line(out, "<!--");
    Line(out, "var py;");
    Line(out, "function markscrn(){py=self.tree.pageYOffset;}");
    Line(out, "function restscrn(){self.tree.scroll(0,py);}");
    Line(out, "// -->");
    Line(out, "</script>");
    Line(out, "<script language=\"JavaScript\">");
    Line(out, "<!--");
    Line(out, "");
    // m comes first because the constructors read it as their length. The start values carry
    // meaning: -1 in hs marks a leaf, 0 in hv a closed branch.
    Line(out, "var m=" + std::to_string(m) +
                  ",hc=new M_hc(\"NULL\"),hs=new M_hs(-1),hv=new M_hv(0),hl=new M_hl(0);");
    Line(out, "");
    for (const char* array : {"hc", "hs", "hv", "hl"})
      Line(out, std::string("function M_") + array +
                    "(S) {this.length=m;for(var I=0;I<m;I++) this[I]=S;}");
    Line(out, "");
    Line(out, "function writepage(hc,hv,hs) {");
    Line(out, " self.tree.document.open();");
    Line(out, " self.tree.document.clear();");
    out.Write(" self.tree.document.write(\"<BODY");
    WriteBodyAttributes(c, out, true, nullptr, kTreePageKind);
    out.Write(">");
    if (TreeFontSet(font)) out.Write(TreeFontSwitch(c, font));
    Line(out, "\");");
    Line(out, " var h=0,i;");
    Line(out, " while(h < m) {");
    Line(out, "  var St=\"\";");
    Line(out, "  i=1;");
    Line(out, "  while (i < hl[h]) {");
    Line(out, "    St+=\"<IMG SRC=\\\"" + emptyImage + "\\\" BORDER=0>\";");
    Line(out, "    i+=1;");
    Line(out, "  }");
    Line(out, "  if(hs[h] != -1) {");
    Line(out, "   St+=\"<a href=\\\"javascript:parent.onclickpage(\"+h+\");\\\">\";");
    // The ALT text names what a click will do, so an open branch carries the close text.
    out.Write("   if(hv[h]==1) St+=\"<IMG SRC=\\\"" + openImage + "\\\" ALT=\\\"");
    WriteRunningText(c, out, s.ContentsTreeCloseText);
    Line(out, "\\\" BORDER=0>\";");
    out.Write("   else St+=\"<IMG SRC=\\\"" + closedImage + "\\\" ALT=\\\"");
    WriteRunningText(c, out, s.ContentsTreeOpenText);
    Line(out, "\\\" BORDER=0>\";");
    Line(out, "   St+=\"</a>\";");
    Line(out, "  }");
    Line(out, "  else {St+=\"<IMG SRC=\\\"" + leafImage + "\\\" BORDER=0>\";}");
    // hc[h] already holds the address, its closing quote, the target and the text; this line adds
    // the start and the end of the anchor.
    Line(out, "  self.tree.document.write(St+\"<a href=\\\"\"+hc[h]+\"</a><br>\");");
    // A closed branch skips its whole subtree: with hs[0]=3 and hv[0]=0, h goes from 0 to 3.
    // Leaves and open branches move on by one.
    Line(out, "  if(hs[h]!=-1 && hv[h]==0) h=hs[h];");
    Line(out, "  else h+=1;");
    Line(out, " }");
    Line(out, std::string("self.tree.document.write(\"") + (TreeFontSet(font) ? "</FONT>" : "") +
                  "</BODY>\"); self.tree.document.close();");
    Line(out, "}");
    Line(out, "");
    Line(out, "function onclickpage(nr){");
    Line(out, " (hv[nr]==0) ? hv[nr]=1 : hv[nr]=0;");
    // The offset must be read before writepage reopens the document and applied after it.
    Line(out, " markscrn(); writepage(hc,hv,hs); restscrn();");
    Line(out, "}");
    Line(out, "");
    Line(out, "function loadvalues(hc){");
    // A single top-level heading starts open.
    if (c.HeadingTree && !c.HeadingTree->NextSibling) Line(out, " hv[0]=1;");
    WriteTreeArrays(c, c.HeadingTree, m);
    Line(out, "}");
    Line(out, "");
    Line(out, "function onloadpage(){loadvalues(hc);writepage(hc,hv,hs);}");
    Line(out, "");
    Line(out, "// -->");
    Line(out, "</script>");
  }

  // Drawing waits for the load event because writepage needs the frame named tree to exist.
  Line(out, "<frameset onload=\"onloadpage()\" rows=\"16%,84%\">");
  // Without frames the reader gets the ordinary contents page, under the name
  // it was created with.
  WriteNoFramesBlock(c, out,
                     ApplyFileNameCase(c, c.HtmlPrefix + ExtractFileName(ContentsPageName(c))),
                     nullptr, kTreePageKind);
  Line(out, "<frame name=treeinfo src=\"" +
                HtmlAttributeText(ApplyFileNameCase(c, c.HtmlPrefix + "INDXI" + c.HtmlExtension)) +
                "\">");
  Line(out, "<frame name=tree src=\"" +
                HtmlAttributeText(ApplyFileNameCase(c, c.HtmlPrefix + "EMPTY" + c.HtmlExtension)) +
                "\">");
  Line(out, "</frameset>");
}
