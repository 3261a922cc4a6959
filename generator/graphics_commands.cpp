/*
 * Each handler takes one command or markup line from `CommandArgument` and writes straight to
 * `OutFile`, with the target flags choosing the form. A graphic's name takes the same path from
 * ".BM" and ".BT": bitmap directory, default extension, then `UpdateGraphicsFile`, which may
 * change the name and so has to run before the name is written or stored. The alignment and the
 * bitmap directory stay in the run state, so one command affects the graphics after it. `c.Run`
 * must be set before the handlers that use it are called.
 */
#include "generator/graphics_commands.h"

#include <cerrno>
#include <string>

#include "core/core_state.h"
#include "core/output.h"
#include "core/reporter.h"
#include "core/settings_record.h"
#include "generator/dot_commands.h"
#include "generator/graphics_files.h"
#include "generator/html_pages.h"
#include "generator/lists.h"
#include "generator/run_state.h"
#include "parser/link_emitter.h"
#include "platform/text_files.h"

namespace {

// Slots of `GraphicsTable` (1 to 100) and the capacity of a name in it.
constexpr std::size_t kGraphicsSlots = 100;
constexpr std::size_t kGraphicsNameLength = 100;

bool IpfOrRtf(const Core& c) { return c.TargetFlags.TargetIpf || c.TargetFlags.TargetRtf; }

// A dot after the last backslash (or slash).
bool HasExtension(std::string_view name) {
  // The dot must follow the last separator: "a.b\pic" counts as having no extension, "a.b\pic.bmp"
  // has one.
  const std::size_t slash = name.find_last_of("\\/");
  const std::size_t dot = name.find_last_of('.');
  return dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
}

// ".GIF" for the HTML targets, ".BMP" for the others, when the name has none.
std::string WithDefaultExtension(const Core& c, std::string name) {
  if (!HasExtension(name)) name += c.TargetFlags.TargetHtml ? ".GIF" : ".BMP";
  return name;
}

std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// `name` is a copy, because the prefix, the extension and `UpdateGraphicsFile` change it step by
// step. The branches test HTML and IPF first, then RTF text; the last one takes what is left.
void WriteGraphicParagraph(Core& c, GeneratorRunState& g, std::string name) {
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  // The two strings are joined without a separator, so the directory argument has to end in one.
  if (IpfOrRtf(c)) name = g.DrawingArgument + name;
  name = WithDefaultExtension(c, name);
  UpdateGraphicsFile(c, name);
  // Value 1 reads "bottom" in HTML and "center" elsewhere. Values other than 1 and 3 give "left",
  // so an alignment never set does too.
  const char* word = g.GraphicAlign == 1 ? (t.TargetHtml ? "bottom" : "center")
                     : g.GraphicAlign == 3 ? "right"
                                           : "left";
  WriteLineEnd(c, out);
  if (t.TargetHtml) {
    // The escaped form is for the attributes only; the size lookup below needs the plain name, as
    // the list of graphics files holds it.
    const std::string cased = HtmlAttributeText(ApplyFileNameCase(c, name));
    out.Write("<img align=");
    out.Write(word);
    out.Write(" src=\"" + cased + "\" alt=\"" + cased);
    if (!t.TargetHtmlHelp) {
      // The size goes inside the alt text, whose quote is still open. A listed file of 1499 bytes
      // gives " (1k)"; -1 means that no size is known, and nothing is added.
      const std::int32_t kb = GraphicsFileSizeKb(c, name);
      if (kb != -1) out.Write(" (" + std::to_string(kb) + "k)");
    }
    out.Write("\">");
    WriteLineEnd(c, out);
  } else if (t.TargetIpf) {
    out.Write(std::string(":artwork align=") + word + " name='" + CurrentDirPrefix(c) + name + "'.");
    WriteLineEnd(c, out);
  } else if (t.TargetRtfText) {
    std::int32_t width = 0;
    std::int32_t height = 0;
    ReadPictureSize(c, CurrentDirPrefix(c) + name, width, height);
    const char* posx = g.GraphicAlign == 3 ? "r" : g.GraphicAlign == 1 ? "c" : "l";
    const char* flyhorz = g.GraphicAlign == 3 ? "1" : g.GraphicAlign == 1 ? "2" : "3";
    out.Write("{\\pard\\plain\\absw" + std::to_string(width) + "\\absh" + std::to_string(height));
    out.Write(std::string("\\nowrap\\phpg\\posx") + posx);
    out.Write(std::string("{\\*\\flymaincnt0\\flyhorz") + flyhorz);
    out.Write("\\flyanchor0\\flycntnt}{{\\field{\\*\\fldinst{\\\\import " + name + "}}}}");
    out.Write("\\pard");
    out.Write("}");
  } else {
    // This form is written with "l" or "r" only, so a centred graphic comes out as left: "\{bml
    // pic.BMP\}".
    out.Write(std::string("\\{bm") + (g.GraphicAlign == 3 ? "r" : "l") + " " + name + "\\}");
  }
}

}  // namespace

// An alignment word writes no graphic but holds for later ".BM" commands. Only the comparison uses
// lower case; the name is passed on as written. A graphic called just "left" is therefore read as
// an alignment.
void HandlePictureCommand(Core& c) {
  GeneratorRunState& g = *c.Run;
  c.PendingBlankLines = c.BlankLineRun;
  NewParagraph(c);
  const std::string rest = DotArgRest(c);
  const std::string word = LowerCaseStr(c, rest);
  if (word == "mitte" || word == "center")
    g.GraphicAlign = 1;
  else if (word == "left" || word == "links")
    g.GraphicAlign = 2;
  else if (word == "right" || word == "rechts")
    g.GraphicAlign = 3;
  else
    WriteGraphicParagraph(c, g, rest);
}

// Slot 0 of `GraphicsTable` is a placeholder, so index 0 means that the character has no graphic.
// Without an argument character nothing changes.
void HandleTextGraphicCommand(Core& c) {
  const char ch = DotArgChar(c, 3);
  if (ch == 0) return;
  const std::string_view line = WithoutTrailingBlanks(c.CommandArgument);
  // Where the character stands in the line.
  const std::size_t at = line.size() > 2 && line[2] == ' ' ? 3 : 2;
  // Nothing follows the character, so its binding is dropped: "BT #" has size 4 and the character
  // at 3. The slot used before is not given back.
  if (line.size() <= at + 1) {
    c.GraphicsIndex[Code(ch)] = 0;
    return;
  }
  std::string name = Cut(line.substr(at + 1), 199);
  if (!name.empty() && name.front() == ' ') name.erase(0, 1);
  if (c.GraphicsTable.empty()) c.GraphicsTable.resize(1);
  // With the placeholder, 101 entries mean that slots 1 to 100 are taken.
  if (c.GraphicsTable.size() > kGraphicsSlots) {
    // The table is full: the character stays an ordinary one.
    c.Reporter->ErrorAtLine("Zu viele Grafiken bei Punktbefehl BT (h\x94" "chstens 100)",
                            "Too many graphics with dot command BT (100 at most)", kErrorAlways);
    c.GraphicsIndex[Code(ch)] = 0;
    return;
  }
  if (IpfOrRtf(c)) name = c.Run->DrawingArgument + name;
  name = WithDefaultExtension(c, name);
  UpdateGraphicsFile(c, name);
  if (c.WordCharTable[Code(ch)] != 0)
    c.Reporter->ErrorAtLine("b^.Fehler bei Punktbefehl BT", "Error dot command BT", kErrorAlways);
  c.GraphicsTable.push_back(Cut(name, kGraphicsNameLength));
  // The new entry is the last one, at most slot 100, which fits a `Byte`. Binding a character
  // again takes another slot instead of reusing its old one.
  c.GraphicsIndex[Code(ch)] = static_cast<Byte>(c.GraphicsTable.size() - 1);
}

// A directory is stored without trailing blanks. A missing argument or "TOTAL" in any letter case
// makes BD begin the line mode, while GD does nothing more.
void HandleBitmapDirCommand(Core& c, bool isBd) {
  GeneratorRunState& g = *c.Run;
  SetCut(g.DrawingArgument, DotArgRest(c), 255);
  if (c.CommandArgument.size() > 3 && UpperCaseStr(g.DrawingArgument) != "TOTAL") {
    while (!g.DrawingArgument.empty() && g.DrawingArgument.back() == ' ') g.DrawingArgument.pop_back();
  } else if (isBd) {
    BeginLineMode(c);
  }
}

void HandleIncludeCommand(Core& c) {
  if (!c.TargetFlags.TargetHtml) return;
  if (UpperCaseStr(c.CommandArgument).find(".WS") != std::string::npos) return;
  IncludeHtmlFile(c, DotArgRest(c));
}

// The whole file is read before the first output, so a refused or unreadable file leaves only an
// error message and no part of itself in the page.
void IncludeHtmlFile(Core& c, std::string_view name) {
  const std::string shown(name);
  WaitForOutputFile(c, name);
  const ProjectInput input = FindProjectInput(c, name);
  std::string bytes;
  if (input.Result == ProjectInputLookup::Outside) {
    c.Reporter->ErrorAtLine("HTML-Datei " + shown + " liegt au\xE1" "erhalb der Projektverzeichnisse.",
                            "HTML file " + shown + " lies outside the project's directories.",
                            kErrorAlways);
    return;
  }
  // A missing file is given `ENOENT` without a read, so it shares the "not found" message with a
  // failed read.
  const platform::IoStatus read = input.Result == ProjectInputLookup::Found
                                      ? platform::ReadWholeFile(input.Path, bytes)
                                      : platform::IoStatus{ENOENT};
  if (read.error == platform::kNotRegularFile) {
    ReportSpecialInputFile(c, "HTML-Datei", "HTML file", shown);
    return;
  }
  if (!read.ok()) {
    c.Reporter->ErrorAtLine("HTML-Datei " + shown + " nicht gefunden.", "HTML file " + shown + " not found.",
                            kErrorAlways);
    return;
  }
  // No page of the run may replace it.
  AddRunInputFile(c, input.Path);
  EmitTextChar(c, 0);
  c.OutFile.Write("<br>");
  WriteLineEnd(c, c.OutFile);
  for (char ch : bytes) WriteRawChar(c.OutFile, ch);
}

void BeginRawHtmlSection(Core& c) {
  if (c.TargetFlags.TargetHtml) {
    c.OutFile.Write("<br>");
    WriteLineEnd(c, c.OutFile);
  }
  // The mode is set for every target, though the break is written for HTML only.
  c.Run->RawHtmlMode = 1;
}

void WriteIpfMarkupLine(Core& c) {
  if (!c.TargetFlags.TargetIpf) return;
  const std::string& line = c.CommandArgument;
  WriteLineEnd(c, c.OutFile);
  // ":.br" is written as ".br", without the colon. A line that also ends in a dot, or has no dot
  // in second place, is written whole. The size test comes first, so `back` is not called on an
  // empty line.
  if (line.size() >= 2 && line[1] == '.' && line.back() != '.')
    c.OutFile.Write(std::string_view(line).substr(1));
  else
    c.OutFile.Write(line);
  WriteLineEnd(c, c.OutFile);
}

void WriteHtmlMarkupLine(Core& c) {
  if (!c.TargetFlags.TargetHtml) return;
  WriteLineEnd(c, c.OutFile);
  c.OutFile.Write(c.CommandArgument);
  WriteLineEnd(c, c.OutFile);
}
