// The no-frames block, the body attributes and the contents list of the HTML
// targets.
#include "writers/contents_list.h"

#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/char_writers.h"
#include "generator/heading_tree.h"
#include "parser/index_output.h"
#include "parser/link_emitter.h"
#include "parser/scanner.h"
#include "writers/heading_links.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr Byte kContentsPageKind = 3;

void Line(tOutputFile& file, std::string_view text) {
  file.Write(text);
  file.Write(kLineEnd);
}

bool OwnsKeywords(const Core& c, const HeadingNode* node) {
  return node && node->Number < c.HeadingKeywords.size() && c.HeadingKeywords[node->Number];
}

// The heading's text as the contents file shows it: its plain text (no
// toggle, an IBM code-page source through the IBM-to-ISO table), quotes left
// out, then with "&", "<" and ">" as entities, so that it stays a value.
std::string SitemapHeadingText(Core& c, const HeadingNode& node) {
  tOutputFile text;
  text.CreateInMemory();
  CopySourceTextAt(c, text, node.TextPos, false, SourceTextForm::Iso, true);
  return HtmlPlainText(text.Contents());
}

// The contents writer's state: the current list level.
struct ContentsWriter {
  Core& c;
  int level = 0;

  void WriteIndent() {
    for (int i = 0; i < level; ++i) c.OutFile.Write("   ");
  }

  void WriteSitemapObject(HeadingNode& node) {
    tOutputFile& out = c.OutFile;
    Line(out, " <OBJECT type=\"text/sitemap\">");
    WriteIndent();
    Line(out, "        <param name=\"Name\" value=\"" + SitemapHeadingText(c, node) + "\">");
    WriteIndent();
    Line(out, "        <param name=\"Local\" value=\"" +
                  HtmlAttributeText(HtmlFileName(c, node.Page, 0, 0)) + "\">");
    WriteIndent();
    Line(out, "     </OBJECT>");
  }

  void WriteContentsList(HeadingNode* node) {
    tOutputFile& out = c.OutFile;
    if (node) {
      WriteIndent();
      Line(out, "<ul>");
    }
    ++level;
    if (level <= c.IniSettings.ContentLevel) {
      for (HeadingNode* n = node; n; n = n->NextSibling) {
        WriteIndent();
        out.Write("<li>");
        if (c.TargetFlags.TargetHtmlHelp)
          WriteSitemapObject(*n);
        else
          WriteHeadingLink(c, n, 1, 0);
        WriteContentsList(n->FirstChild);
      }
    }
    --level;
    if (node) {
      WriteIndent();
      Line(out, "</ul>");
    }
  }
};

}  // namespace

void WriteNoFramesBlock(Core& c, tOutputFile& file, std::string_view target, HeadingNode* node,
                        Byte kind) {
  Line(file, "<NOFRAMES>");
  Line(file, "<p>");
  WriteTemplateText(c, file, c.IniSettings.MetaContent, node, kind, true, true, "");
  Line(file, "<p>");
  if (OwnsKeywords(c, node)) {
    file.Write("(Keywords: ");
    WriteHeadingKeywords(c, file, node->Number);
    Line(file, ")<p>");
  }
  // The link shows the page's name, so that it can be seen and followed.
  Line(file, "<i>Show without frames: <a href=\"" + HtmlAttributeText(target) + "\">" +
                 HtmlPlainText(target) + "</a></i>");
  for (int i = 0; i < 5; ++i) Line(file, "<p>");
  Line(file, "</NOFRAMES>");
}

void WriteBodyAttributes(Core& c, tOutputFile& file, bool escaped, HeadingNode* node, Byte kind) {
  const IniSettingsRecord& s = c.IniSettings;
  const std::string& tags =
      (!s.ContentsTags.empty() && kind == kContentsPageKind) ? s.ContentsTags : s.BodyTags;
  if (!tags.empty()) {
    file.Put(' ');
    WriteLiteralText(c, file, tags);
  }
  if (c.TargetFlags.TargetHtmlHelp || s.StatusbarDefault.Text.empty()) return;
  const std::string_view quote = escaped ? "\\\"" : "\"";
  file.Write(" onLoad=");
  file.Write(quote);
  file.Write("window.defaultStatus='");
  WriteTemplateText(c, file, s.StatusbarDefault, node, kind, true, true, c.StatusText);
  file.Write("';return true;");
  file.Write(quote);
}

void WriteContents(Core& c) {
  ContentsWriter writer{c};
  writer.WriteContentsList(c.HeadingTree);
}
