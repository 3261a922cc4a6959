// Running text: columns, tabs, long lines, line drawings, footnotes and
// in-text graphics.
#include "generator/running_text.h"

#include <string>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/reporter.h"
#include "core/char_writers.h"
#include "generator/line_drawings.h"
#include "generator/run_state.h"
#include "parser/index_output.h"
#include "parser/link_emitter.h"
#include "parser/scanner.h"

namespace {

constexpr char kCR = '\r';
constexpr char kTab = '\t';
constexpr char kEndOfFile = 26;
constexpr char kWordStarHardBlank = 0x1C;
constexpr std::string_view kCrLf = "\r\n";

bool IsWinHelp(const Core& c) { return c.TargetFlags.TargetRtf && !c.TargetFlags.TargetRtfText; }
bool IsRtfText(const Core& c) { return c.TargetFlags.TargetRtf && c.TargetFlags.TargetRtfText; }
bool IsScriptFootnotes(const Core& c) {
  return c.TargetFlags.TargetHtml && c.IniSettings.ScriptFootnotes;
}
// HTML footnotes whose text goes to the footnote page.
bool IsPageFootnotes(const Core& c) {
  return c.TargetFlags.TargetHtml && !c.IniSettings.ScriptFootnotes;
}

// The toggle whose marker `ch` is (1 to 12), or 0.
int MarkerToggle(const Core& c, char ch) {
  if (ch == 0 || (Code(ch) < 0x80 && MarkersAboveAscii(c.MarkerString))) return 0;
  const std::size_t at = c.MarkerString.find(ch);
  if (at == std::string::npos || at >= static_cast<std::size_t>(kToggleCount)) return 0;
  return static_cast<int>(at) + 1;
}

bool StandsForGraphic(const Core& c, char ch) {
  const Byte slot = c.GraphicsIndex[Code(ch)];
  return ch != 0 && slot > 0 && slot < c.GraphicsTable.size();
}

// The graphic that stands for the footnote reference: the picture bound to
// the first character of `FootnoteRefText`, or empty.
std::string ReferenceGraphic(const Core& c) {
  const std::string& text = c.Run->FootnoteRefText;
  if (text.empty() || !StandsForGraphic(c, text.front())) return std::string();
  return c.GraphicsTable[c.GraphicsIndex[Code(text.front())]];
}

// The HTML reference after the link start: the graphic or the reference text,
// and the link end.
void WriteHtmlReference(Core& c, const std::string& graphic) {
  tOutputFile& out = c.OutFile;
  if (!graphic.empty()) {
    out.Write("<IMG SRC=\"");
    out.Write(ApplyFileNameCase(c, graphic));
    out.Write("\" ALT=\"*\" BORDER=0></a> ");
  } else {
    WriteLiteralText(c, out, c.Run->FootnoteRefText);
    out.Write("</a> ");
  }
}

// The next source line begins with a heading command (".1" to ".6"); the
// reader stands at the line end before it.
bool HeadingLineFollows(const Core& c) {
  const SourcePos next = c.SourceBuffer.ReadPos;
  if (SevenBit(CharAt(c, next)) != '.') return false;
  const char level = SevenBit(CharAt(c, next + 1));
  return level >= '1' && level <= '6';
}

}  // namespace

bool LeaveOutIndexMarker(Core& c, SourcePos& markedEnd) {
  if (markedEnd != kNoMarkedEnd && c.SourceBuffer.ReadPos == markedEnd + 1) {
    markedEnd = kNoMarkedEnd;
    return true;
  }
  if (c.CurChar != c.KeywordMarkerChar || c.CurChar == ' ') return false;
  const std::string& bytes = c.SourceBuffer.Bytes;
  SourcePos p = c.SourceBuffer.ReadPos;
  const bool colonForm = p < bytes.size() && bytes[p] == ':';
  if (colonForm) {
    ReadSourceChar(c);
    ++p;
  }
  const SourcePos start = p;
  if (colonForm) {
    while (p < bytes.size() && bytes[p] != ':' && bytes[p] != ';' && bytes[p] != kCR) ++p;
  } else {
    while (p < bytes.size() && c.WordCharTable[Code(bytes[p])] != 0) ++p;
  }
  ReportIndexMarkerInFootnote(c, WithoutMarkers(c, std::string_view(bytes).substr(start, p - start)));
  markedEnd = colonForm && p < bytes.size() && bytes[p] != kCR ? p : kNoMarkedEnd;
  return true;
}

namespace {

// The footnote text copied at once to the footnote page, from the reader's
// position up to the end marker.  A footnote without its end marker stops at
// the next heading (the reader is left at the line end before it) or at the
// end of the source, and is reported.
void CopyFootnoteToNotesPage(Core& c, std::int32_t number) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& notes = *g.NotesFile;
  // Without an open page the text is still taken out of the running text.
  const bool write = notes.IsOpen();
  const std::string n = std::to_string(number);
  if (write) {
    notes.Write("<a name=\"ft" + n + "\">");
    if (c.NoFramesMode) notes.Write(n + ") ");
  }
  bool ended = false;
  bool pending = false;  // `CurChar` is read but not yet handled
  SourcePos markedEnd = kNoMarkedEnd;
  while (pending || !AtSourceEnd(c)) {
    if (!pending) ReadSourceChar(c);
    pending = false;
    const char ch = c.CurChar;
    if (ch == g.NoteEndChar) {
      ended = true;
      break;
    }
    if (LeaveOutIndexMarker(c, markedEnd)) continue;
    if (ch == kCR) {
      const Byte run = c.BlankLineRun;
      if (HeadingLineFollows(c)) break;
      while (!AtSourceEnd(c)) {
        ReadSourceChar(c);
        if (c.CurChar != c.HardSpaceChar) {
          pending = true;
          break;
        }
      }
      if (run > 0 && write) {
        notes.Write("<br>");
        WriteLineEnd(c, notes);
      }
      // A new line of the footnote begins: the run of line ends starts again.
      if (pending && c.CurChar != kCR) c.BlankLineRun = 0;
      continue;
    }
    if (ch == g.NoteBeginChar) ReportFootnoteEndMissing(c);
    if (write) WriteTextChar(c, notes, ch);
  }
  if (!ended) ReportFootnoteEndMissing(c);
  if (write) {
    notes.Write("</a><p>");
    WriteLineEnd(c, notes);
  }
}

void BeginFootnote(Core& c) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  if (g.InsideFootnote) ReportFootnoteEndMissing(c);
  EmitTextChar(c, 0);
  ++g.FootnoteCounter;
  const std::int32_t number = g.FootnoteCounter;
  const std::string n = std::to_string(number);
  for (int k = 1; k <= kToggleCount; ++k) {
    if (!c.ToggleOpen[static_cast<std::size_t>(k)]) continue;
    const std::size_t i = static_cast<std::size_t>(k);
    c.Reporter->ErrorAtLine(std::string(ToggleNamesGerman[i]) +
                                " Umschalter (Toggle) vor Fu\xE1note noch ein",
                            std::string(ToggleNamesEnglish[i]) + " toggle on when using footnote",
                            kErrorAlways);
  }
  const std::string graphic = ReferenceGraphic(c);

  if (IsScriptFootnotes(c)) {
    out.Write("<A HREF=");
    WriteLineEnd(c, out);
    out.Write("JavaScript:hhctrl.TextPopup(\"");
    g.InsideFootnote = 1;
    c.InTextPopupCall = 1;
  } else if (t.TargetHtml && c.NoFramesMode) {
    out.Write("<a href =\"");
    out.Write(ApplyFileNameCase(c, c.HtmlPrefix + "NOTES" + c.HtmlExtension));
    out.Write("#ft" + n + "\">[" + n + "]</a> ");
    CopyFootnoteToNotesPage(c, number);
  } else if (t.TargetHtml) {
    const std::string page = std::to_string(c.CurrentPage);
    out.Write("<a href=\"");
    out.Write(HtmlFileName(c, c.CurrentPage, 0, 2));
    out.Write("#ft" + n + "\" target=\"grFoot" + page + "\">");
    WriteHtmlReference(c, graphic);
    CopyFootnoteToNotesPage(c, number);
  } else if (t.TargetIpf) {
    WriteLineEnd(c, out);
    if (!graphic.empty()) {
      out.Write(":artwork runin name='" + CurrentDirPrefix(c) + graphic + "'.");
      WriteLineEnd(c, out);
      out.Write(":artlink.");
      WriteLineEnd(c, out);
    }
    out.Write(":link refid=fn" + n + " reftype=fn.");
    if (!graphic.empty()) {
      out.Write(":eartlink.");
    } else {
      WriteLiteralText(c, out, g.FootnoteRefText);
      out.Write(":elink.");
    }
    WriteLineEnd(c, out);
    out.Write(":fn id=fn" + n + ".:p.");
    WriteLineEnd(c, out);
    g.InsideFootnote = 1;
  } else if (IsRtfText(c)) {
    out.Write("{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain ");
    g.InsideFootnote = 1;
  } else if (t.TargetRtf) {
    if (!graphic.empty()) {
      out.Write("{\\ul");
      EmbedPicture(c, graphic);
      out.Put('}');
    } else {
      out.Write("{\\cf1\\ul ");
      WriteLiteralText(c, out, g.FootnoteRefText);
      out.Put('}');
    }
    out.Write("{\\v fn" + n + "}");
    g.FootnoteList.push_back(FootnoteRecord{c.SourceBuffer.ReadPos, number, 0, c.LineNumber});
    g.InsideFootnote = 1;
  }
}

// The closing text of the open footnote, by target.
void WriteFootnoteClose(Core& c) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  if (IsScriptFootnotes(c)) {
    out.Write("\",\"Arial,9\",9,9,-1,-1)>");
    c.InTextPopupCall = 0;
    WriteHtmlReference(c, ReferenceGraphic(c));
  } else if (c.TargetFlags.TargetIpf) {
    WriteLineEnd(c, out);
    out.Write(":efn.");
    WriteLineEnd(c, out);
  } else if (IsRtfText(c)) {
    out.Write("}}");
  }
  g.InsideFootnote = 0;
  c.InTextPopupCall = 0;
}

void EndFootnote(Core& c) {
  GeneratorRunState& g = *c.Run;
  EmitTextChar(c, 0);
  // The footnote page took the text of its footnote up to the end marker, so
  // an end marker that reaches the running text closes nothing.
  if (IsPageFootnotes(c) || !g.InsideFootnote) {
    ReportFootnoteBeginMissing(c);
    return;
  }
  WriteFootnoteClose(c);
}

// Where the text of an unended Windows-help footnote stops: the first heading
// line after its start, else the reader's position.
SourcePos UnendedFootnoteEnd(const Core& c, SourcePos start) {
  const SourcePos limit = c.SourceBuffer.ReadPos;
  for (SourcePos p = start; p < limit; ++p) {
    if (SevenBit(CharAt(c, p)) != '\n') continue;
    const char level = SevenBit(CharAt(c, p + 2));
    if (SevenBit(CharAt(c, p + 1)) == '.' && level >= '1' && level <= '6') return p + 1;
  }
  return limit;
}

}  // namespace

bool IsPlainChar(const Core& c, char ch) { return MarkerToggle(c, ch) == 0; }

void ReportFootnoteBeginMissing(Core& c) {
  c.Reporter->ErrorAtLine("Fu\xE1notenanfangsmarkierung fehlt", "Footnote begin marker missing",
                          kErrorAlways);
}

void ReportFootnoteEndMissing(Core& c) {
  c.Reporter->ErrorAtLine("Fu\xE1notenendemarkierung fehlt", "Footnote end marker missing",
                          kErrorAlways);
}

void WriteBodyChar(Core& c, char ch) {
  GeneratorRunState& g = *c.Run;
  if (ch != kCR && ch != kTab && ch != 0) ++g.ColumnCount;

  if (c.LineDrawing && ch != 0 && ch != kEndOfFile) {
    if (ch == kCR) {
      while (g.ColumnCount < g.DrawRightColumn) {
        ++g.ColumnCount;
        char blank = ' ';
        ConvertBoxDrawingChar(c, blank);
        WriteCharOrFootnote(c, blank);
      }
      // The word being collected ends before the line end is written.
      WriteCharOrFootnote(c, 0);
      g.ColumnCount = 0;
      if (c.TargetFlags.TargetRtf) c.OutFile.Write("\\line");
      c.OutFile.Write(kCrLf);
      return;
    }
    if (ch == kTab) {
      do {
        ++g.ColumnCount;
        char blank = ' ';
        ConvertBoxDrawingChar(c, blank);
        WriteCharOrFootnote(c, blank);
      } while (g.ColumnCount % 8 != 0);
      return;
    }
    const int toggle = MarkerToggle(c, ch);
    if (toggle != 0) {
      // The marker takes no column in the output: a blank keeps the place.
      if (c.ToggleOpen[static_cast<std::size_t>(toggle)]) {
        WriteCharOrFootnote(c, ch);
        WriteCharOrFootnote(c, ' ');
      } else {
        WriteCharOrFootnote(c, ' ');
        WriteCharOrFootnote(c, ch);
      }
      return;
    }
    ConvertBoxDrawingChar(c, ch);
    if (!(g.DrawDoubleChar != 0 && ch == g.DrawDoubleChar)) WriteCharOrFootnote(c, ch);
    return;
  }

  if (c.IniSettings.WordStarFormat && ch == kWordStarHardBlank) ch = ' ';
  if (ch == kTab) {
    do {
      ++g.ColumnCount;
      WriteCharOrFootnote(c, ' ');
    } while (g.ColumnCount % 8 != 0);
    return;
  }
  if (ch == kCR) {
    g.ColumnCount = 0;
    return;
  }
  if (ch == ' ' && g.ColumnCount > 80 && c.TextFlowing) {
    WriteCharOrFootnote(c, ' ');
    WriteLineEnd(c, c.OutFile);
    g.ColumnCount = static_cast<std::int16_t>(g.ColumnCount % 8);
    return;
  }
  WriteCharOrFootnote(c, ch);
}

void WriteCharOrFootnote(Core& c, char ch) {
  GeneratorRunState& g = *c.Run;
  if (c.TogglesChanged && IsPlainChar(c, ch)) {
    WriteIpfHighlight(c);
    c.TogglesChanged = 0;
  }
  if (g.FootnotesEnabled && ch != 0 && ch == g.NoteBeginChar) {
    BeginFootnote(c);
  } else if (g.FootnotesEnabled && ch != 0 && ch == g.NoteEndChar) {
    EndFootnote(c);
  } else if (IsWinHelp(c) && g.InsideFootnote) {
    // The footnote text becomes a popup topic of its own.
  } else if (StandsForGraphic(c, ch)) {
    EmitTextChar(c, 0);
    WritePictureParagraph(c, ch);
  } else {
    EmitTextChar(c, ch);
  }
}

void CloseLinkSpan(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (g.LinkEndPos == 0 || g.LinkEndPos > c.SourceBuffer.ReadPos) return;
  const TargetFlagsRecord& t = c.TargetFlags;
  if (t.TargetHtml)
    c.OutFile.Write("</a>");
  else if (t.TargetIpf)
    c.OutFile.Write(":elink.");
  else if (t.TargetRtf)
    c.OutFile.Write(c.RtfLinkEnd);
  g.LinkEndPos = 0;
}

void CloseUnendedFootnote(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (!g.InsideFootnote) return;
  ReportFootnoteEndMissing(c);
  EmitTextChar(c, 0);
  if (IsWinHelp(c) && !g.FootnoteList.empty()) {
    FootnoteRecord& last = g.FootnoteList.back();
    last.EndPos = UnendedFootnoteEnd(c, last.SourcePos);
  }
  WriteFootnoteClose(c);
}
