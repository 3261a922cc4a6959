// The output primitives of every target.
#include "core/output.h"

#include <fstream>
#include <optional>
#include <string>

#include "core/code_pages.h"
#include "core/core_state.h"
#include "core/file_names.h"
#include "core/fonts.h"
#include "platform/paths.h"
#include "platform/text_files.h"

const std::array<std::string_view, kToggleCount + 1> ToggleNamesGerman = {
    "",          "alternativ",      "kursiv (italic)", "fett (bold)",
    "unterstrichen", "Rot",         "Cyan",            "Blau",
    "durchgestrichen", "gro\xE1 (big)", "klein (small)", "tiefgestellt",
    "hochgestellt"};
const std::array<std::string_view, kToggleCount + 1> ToggleNamesEnglish = {
    "",    "alternate", "italic", "bold",  "underline", "red",      "cyan",
    "blue", "strike",   "big",    "small", "subscript", "superscr."};
// The three colour toggles, 5 to 7, have no tag either. WriteFontToggle reports a toggle without a
// tag as wrong when it finds it still open.
const std::array<std::string_view, kToggleCount + 1> HtmlToggleTags = {
    "", "", "I", "B", "U", "", "", "", "STRIKE", "BIG", "SMALL", "SUB", "SUP"};
const std::array<std::string_view, kToggleCount + 1> RtfToggleWords = {
    "", "", "i", "b", "ul", "", "", "", "", "", "", "sub", "super"};

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The compare is exact. Text in such a font keeps its own lines, so a block switch to it turns
// TextFlowing off.
bool IsPre(const FontRecord& f) { return f.HtmlStyle == "PRE"; }

// The RTF indent group of the breaks: closes an open group (step 1), writes the
// break words, and opens the next group with the font again (step 3).
void WriteRtfBreak(Core& c, std::string_view flowing, std::string_view notFlowing) {
  tOutputFile& f = c.OutFile;
  // Inside a list the group is neither closed nor opened, and RtfIndentWritten keeps its value
  // until a break outside lists.
  if (c.RtfIndentWritten != 0 && c.ListDepth == 0) {
    f.Put('}');
    c.RtfIndentWritten = 0;
  }
  f.Write(c.TextFlowing != 0 ? flowing : notFlowing);
  WriteLineEnd(c, f);
  if (c.ListDepth == 0) {
    f.Write("\\li");
    // \li counts in twips, twentieths of a point: a paragraph indent of 1 and a left margin of 2
    // give 144 * 3, written as \li432.
    f.Write(std::to_string(144 * (static_cast<int>(c.ParagraphIndent) + c.LeftMargin)));
    f.Put('{');
    c.RtfIndentWritten = 1;
    // Closing an RTF group drops the character formatting set in it, so the current font is
    // written again inside the new brace.
    WriteFontToggle(c, f, c.CurrentFont, false);
  }
}

// Reads up to `count` bytes; false when the file ends first.
bool ReadBytes(std::ifstream& in, unsigned char* buffer, std::size_t count) {
  in.read(reinterpret_cast<char*>(buffer), static_cast<std::streamsize>(count));
  return static_cast<std::size_t>(in.gcount()) == count;
}

// Reads the bytes instead of seeking, because a seek past the end of a cut-off file need not fail.
// 768 bytes take three rounds of 256.
bool Skip(std::ifstream& in, std::size_t count) {
  unsigned char scratch[256];
  while (count > 0) {
    const std::size_t step = count < sizeof scratch ? count : sizeof scratch;
    if (!ReadBytes(in, scratch, step)) return false;
    count -= step;
  }
  return true;
}

// Low byte first, whatever the byte order of the machine: 0x40 0x01 gives 320.
unsigned Word16(const unsigned char* p) { return p[0] | (static_cast<unsigned>(p[1]) << 8); }

bool MeasureBitmap(std::ifstream& in, std::int32_t& width, std::int32_t& height) {
  unsigned char head[24];
  if (!ReadBytes(in, head, 2)) return false;
  const unsigned first = Word16(head);
  if (first == 0) {
    if (!ReadBytes(in, head + 2, 4)) return false;
    width = static_cast<std::int32_t>(Word16(head + 2));
    height = static_cast<std::int32_t>(Word16(head + 4));
    return true;
  }
  if (head[0] == 'B' && head[1] == 'M') {
    if (!ReadBytes(in, head + 2, 22)) return false;
    width = static_cast<std::int32_t>(Word16(head + 18));
    height = static_cast<std::int32_t>(Word16(head + 22));
    // A top-down bitmap stores a negative height: -200 has the low word 65336, which is above
    // 8000, so the width is used as the height.
    if (height <= 1 || height > 8000) height = width;
    return true;
  }
  return false;
}

bool MeasureGif(std::ifstream& in, std::int32_t& width, std::int32_t& height) {
  unsigned char b[13];
  if (!ReadBytes(in, b, 13)) return false;  // signature, screen size, packed, 2 more
  const unsigned packed = b[10];
  if ((packed & 0x80) != 0) {
    // The low three bits give the size of the global colour table in front of the first block: 7
    // means 256 entries of 3 bytes, 768 to skip.
    if (!Skip(in, 3u * (1u << ((packed & 7) + 1)))) return false;
  }
  if (!ReadBytes(in, b, 3)) return false;
  if (b[0] == 0x21 && b[1] == 0xF9 && b[2] == 0x04) {
    // The 5 covers the extension's four data bytes and its terminator, the 3 the separator and
    // left position of the image behind it. With or without the extension, reading then goes on at
    // the top position.
    if (!Skip(in, 5 + 3)) return false;
  }
  if (!Skip(in, 2)) return false;  // top position
  if (!ReadBytes(in, b, 4)) return false;
  width = static_cast<std::int32_t>(Word16(b));
  height = static_cast<std::int32_t>(Word16(b + 2));
  return true;
}

}  // namespace


void WriteCodepageText(Core& c, tOutputFile& f, std::string_view text, bool quote) {
  for (char ch : text) {
    if (quote && ch == '"') {
      f.Put('\'');
    } else if (c.IniSettings.IsoCodepage != 0) {
      f.Put(ch);
    } else {
      f.Put(static_cast<char>(c.Cp850ToIsoTable[Code(ch)]));
    }
  }
}

void WriteLineEnd(Core& c, tOutputFile& f) {
  // In unflowed text a line end would show, and inside a JavaScript string it would break the
  // string. Callers can therefore ask for one at such places and leave the decision here.
  if (c.TextFlowing == 0 || c.InTextPopupCall != 0 || c.InJavaScriptString != 0) return;
  if (c.CenterOpen != 0 && c.TargetFlags.TargetIpf != 0) return;
  f.Write(kLineEnd);
}

// HTML is tested before IPF and IPF before RTF, as in the other writers here; with none of the
// three flags set nothing is written.
void WriteLineBreak(Core& c) {
  if (c.TargetFlags.TargetHtml != 0) {
    c.OutFile.Write("<br>");
    WriteLineEnd(c, c.OutFile);
  } else if (c.TargetFlags.TargetIpf != 0) {
    c.OutFile.Write(".br");
    WriteLineEnd(c, c.OutFile);
  } else if (c.TargetFlags.TargetRtf != 0) {
    WriteRtfBreak(c, "\\par", "\\line");
  }
}

void WriteParagraphBreak(Core& c) {
  if (c.TargetFlags.TargetHtml != 0) {
    c.OutFile.Write("<p>");
    WriteLineEnd(c, c.OutFile);
  } else if (c.TargetFlags.TargetIpf != 0) {
    c.OutFile.Write(":p.");
    WriteLineEnd(c, c.OutFile);
  } else if (c.TargetFlags.TargetRtf != 0) {
    WriteRtfBreak(c, "\\par\\par", "\\line\\line");
  }
}

void WriteFontToggle(Core& c, tOutputFile& f, char letter, bool inlineSwitch) {
  const FontRecord& F = FontRecordOf(c, letter);
  if (c.InJavaScriptString == 0) WriteLineEnd(c, f);

  if (c.TargetFlags.TargetHtml != 0) {
    if (c.InHeading == 0) {
      // The font being left. The end tags depend on it, so CurrentFont is overwritten only at the
      // end of the function.
      const FontRecord& C = FontRecordOf(c, c.CurrentFont);
      c.PreFontActive = 0;
      // Starts at 2 because toggle 1 is the font switch itself. Style tags must not stay open
      // across the font tags, so they are closed here and their toggles go off.
      for (int k = 2; k <= kToggleCount; ++k) {
        if (c.ToggleOpen[k] == 0) continue;
        c.ToggleOpen[k] = 0;
        if (!HtmlToggleTags[k].empty()) {
          f.Write("</");
          f.Write(HtmlToggleTags[k]);
          f.Put('>');
        } else {
          Report(c, "falscher toggle", "wrong toggle", true);
        }
      }
      // The end tags run against the order of the start tags below: font first, then style.
      if (c.HtmlFontClosed == 0) {
        f.Write("</font>");
        if (IsPre(C) && inlineSwitch) {
          f.Write("</TT>");
        } else if (!C.HtmlStyle.empty()) {
          f.Write("</");
          f.Write(C.HtmlStyle);
          f.Put('>');
        }
      }
      if (inlineSwitch && C.Center != F.Center) {
        f.Write(F.Center != 0 ? "<center>" : "</center>");
      }
      // Only the standard font can count as closed, when its definition gave no font tag; the next
      // switch then skips these end tags.
      c.HtmlFontClosed =
          (letter == '@' && F.HtmlFont.find("<font") == std::string::npos) ? 1 : 0;
      // PRE would start a block of its own in the middle of a line, so an inline switch uses TT.
      if (IsPre(F) && inlineSwitch) {
        f.Write("<TT>");
      } else if (!F.HtmlStyle.empty()) {
        f.Put('<');
        f.Write(F.HtmlStyle);
        f.Put('>');
      }
      if (IsPre(F) && !inlineSwitch) c.PreFontActive = 1;
      if (c.PreFontActive != 0) {
        c.PendingBlankLines = 0;
        c.BlankLineRun = 0;
      }
      if (!inlineSwitch) c.TextFlowing = IsPre(F) ? 0 : 1;
      f.Write(F.HtmlFont);
    }
  } else if (c.TargetFlags.TargetIpf != 0) {
    if (F.IpfFont.empty()) {
      f.Write(":font");
      f.Write(" facename=default size=0x0");
      f.Write(".:color");
      f.Write(" fc=default bc=default");
      f.Write(".");
    } else {
      f.Write(":font");
      f.Write(F.IpfFont);
      f.Write(".:color");
      f.Write(F.IpfColor);
      f.Write(".");
    }
    if (!inlineSwitch) {
      const Byte flowing = IsPre(F) ? 0 : 1;
      // The tag is written only on a change. TextFlowing is set first, so the WriteLineEnd below
      // already follows the new state and adds nothing after ":lines.".
      if (flowing != c.TextFlowing) {
        c.TextFlowing = flowing;
        f.Write(flowing != 0 ? ":elines." : ":lines.");
      }
    }
    WriteLineEnd(c, f);
  } else if (c.TargetFlags.TargetRtf != 0) {
    const int size = F.RtfSize != 0 ? F.RtfSize : c.IniSettings.DefaultFontSize;
    c.FontRtfSize = static_cast<std::int16_t>(size);
    f.Write("\\f");
    f.Write(std::to_string(F.RtfFontNumber));
    f.Write("\\fs");
    // \fs counts half points: a size of 10 is written as \fs20.
    f.Write(std::to_string(2 * size));
    if (F.ForeColor <= 15) {
      f.Write("\\cf");
      f.Write(std::to_string(F.ForeColor));
    }
    // The blank ends the last control word; without it a digit at the start of the text would be
    // read as part of its number.
    f.Put(' ');
  }

  const int index = FontLetterIndex(letter);
  c.OmitLinksNow = index < 0 ? 0 : c.FontOmitLinks[index];
  c.SkipBlankAfterMarkup = 1;
  c.CurrentFont = letter;
}

void IpfColor(Core& c, char letter) {
  if (c.TargetFlags.TargetIpf == 0) return;
  const FontRecord& F = FontRecordOf(c, letter);
  if (F.IpfColor.empty()) return;
  c.OutFile.Write(":color");
  c.OutFile.Write(F.IpfColor);
  c.OutFile.Put('.');
}

void WriteIpfHighlight(Core& c) {
  if (c.TargetFlags.TargetIpf == 0) return;
  tOutputFile& f = c.OutFile;
  if (c.IpfHighlight != 0) {
    const Byte closed = c.IpfHighlight;
    f.Write(":ehp");
    f.Write(std::to_string(closed));
    f.Put('.');
    // These levels change the text colour, so the colour of the surrounding font is set again
    // after them.
    if (closed == 4 || closed == 8 || closed == 9) {
      IpfColor(c, c.ToggleOpen[kToggleAlternate] != 0 ? c.AlternateFont : c.NormalFont);
    }
  }
  const auto on = [&c](int k) { return c.ToggleOpen[k] != 0; };
  // One level holds at a time, so the first match wins: bold with italic gives 3, underline with
  // bold 7, but cyan with bold gives 9 and the bold has no effect.
  Byte level = 0;
  if (on(kToggleCyan)) level = 9;
  else if (on(kToggleRed)) level = 8;
  else if (on(kToggleUnderline) && on(kToggleBold)) level = 7;
  else if (on(kToggleUnderline) && on(kToggleItalic)) level = 6;
  else if (on(kToggleUnderline)) level = 5;
  else if (on(kToggleBlue)) level = 4;
  else if (on(kToggleBold) && on(kToggleItalic)) level = 3;
  else if (on(kToggleBold)) level = 2;
  else if (on(kToggleItalic)) level = 1;
  c.IpfHighlight = level;
  if (level != 0) {
    f.Write(":hp");
    f.Write(std::to_string(level));
    f.Put('.');
  }
}

// Only the toggle state is cleared: no end tag is written and IpfHighlight stays as it is.
void CheckOpenToggles(Core& c) {
  for (int k = 1; k <= kToggleCount; ++k) {
    if (c.ToggleOpen[k] == 0) continue;
    const std::string german = std::string(ToggleNamesGerman[k]) + " Umschalter (toggle) noch offen";
    const std::string english = std::string(ToggleNamesEnglish[k]) + " Toggle missing";
    c.Reporter->ErrorAtLine(german, english, kErrorAlways);
    c.ToggleOpen[k] = 0;
  }
}

std::string CurrentDirPrefix(const Core& c) {
  if (c.GuiPresent == 0) return std::string();
  const std::string dir = platform::CurrentDirectory();
  // An empty directory is returned without the slash, since "/" alone would make the picture name
  // a path from the root.
  if (dir.empty()) return dir;
  return dir + "/";
}

void ReadPictureSize(const Core& c, const std::string& name, std::int32_t& width,
                     std::int32_t& height) {
  (void)c;
  const std::string upper = UpperCaseStr(name);
  const bool bitmap = upper.find(".BMP") != std::string::npos;
  const bool gif = !bitmap && upper.find(".GIF") != std::string::npos;
  bool measured = false;
  if (bitmap || gif) {
    const std::optional<std::string> path = platform::ResolveInputPath(name);
    // Only a plain file is opened: a FIFO would wait for a writer.
    if (path && platform::IsRegularFile(*path)) {
      std::ifstream in(*path, std::ios::binary);
      if (in) measured = bitmap ? MeasureBitmap(in, width, height) : MeasureGif(in, width, height);
    }
  }
  if (measured) {
    // A picture of 320 by 200 gives 3200 by 2000. The 300 below is already the final value.
    width *= 10;
    height *= 10;
  } else {
    width = 300;
    height = 300;
  }
}

void EmbedPicture(Core& c, const std::string& name) {
  tOutputFile& f = c.OutFile;
  if (c.TargetFlags.TargetHtml != 0) {
    f.Write("<img align=bottom src=\"");
    f.Write(ApplyFileNameCase(c, name));
    f.Write("\">");
  } else if (c.TargetFlags.TargetIpf != 0) {
    f.Write(":artwork runin name='");
    f.Write(CurrentDirPrefix(c));
    f.Write(name);
    f.Write("'.");
  } else if (c.TargetFlags.TargetRtf != 0) {
    if (c.TargetFlags.TargetRtfText == 0) {
      f.Write(" \\{bmc ");
      f.Write(name);
      f.Write("\\}");
    } else {
      std::int32_t width = 0;
      std::int32_t height = 0;
      ReadPictureSize(c, CurrentDirPrefix(c) + name, width, height);
      f.Write("{\\*\\flyinpara\\pard\\plain\\absw");
      f.Write(std::to_string(width));
      f.Write("\\absh");
      f.Write(std::to_string(height));
      // The four groups left open here are closed by the four braces behind the name, and the last
      // brace closes the frame. The field text gets two backslashes, which RTF reads as one.
      f.Write("{\\*\\flymaincnt0}{{\\field{\\*\\fldinst{\\\\import ");
      f.Write(name);
      f.Write("}}}}");
      f.Write("\\pard");
      f.Write("}");
    }
  }
}

void WritePictureParagraph(Core& c, char ch) {
  const bool rtf = c.TargetFlags.TargetHtml == 0 && c.TargetFlags.TargetIpf == 0 &&
                   c.TargetFlags.TargetRtf != 0;
  if (!rtf) WriteLineEnd(c, c.OutFile);
  const std::size_t slot = c.GraphicsIndex[Code(ch)];
  // Slot 0 means no picture is bound. The line ends and the blank flag are handled all the same.
  if (slot != 0 && slot < c.GraphicsTable.size()) EmbedPicture(c, c.GraphicsTable[slot]);
  if (!rtf) WriteLineEnd(c, c.OutFile);
  c.SkipBlankAfterMarkup = 1;
}
