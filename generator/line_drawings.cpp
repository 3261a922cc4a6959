// Line drawings: the ".LI" command and the conversion of drawn lines into
// box-drawing characters.
#include "generator/line_drawings.h"

#include "core/core_state.h"
#include "core/output.h"
#include "core/reporter.h"
#include "generator/dot_commands.h"
#include "generator/run_state.h"
#include "generator/running_text.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr char kNoLine = '0';

#define X(v) static_cast<char>(v)
// Code page 437 box-drawing characters; rows are the row state, columns the
// column state.
constexpr std::array<char, 64> kBoxDrawingTable = {
    X(0x30), X(0xB3), X(0xB3), X(0xB3), X(0x30), X(0xBA), X(0xBA), X(0xBA),  //
    X(0xC4), X(0xDA), X(0xC2), X(0xBF), X(0xC4), X(0xD6), X(0xD2), X(0xB7),  //
    X(0xC4), X(0xC3), X(0xC5), X(0xB4), X(0xC4), X(0xC7), X(0xD7), X(0xB6),  //
    X(0xC4), X(0xC0), X(0xC1), X(0xD9), X(0xC4), X(0xD3), X(0xD0), X(0xBD),  //
    X(0x30), X(0xB3), X(0xB3), X(0xB3), X(0x30), X(0xBA), X(0xBA), X(0xBA),  //
    X(0xCD), X(0xD5), X(0xD1), X(0xB8), X(0xCD), X(0xC9), X(0xCB), X(0xBB),  //
    X(0xCD), X(0xC6), X(0xD8), X(0xB5), X(0xCD), X(0xCC), X(0xCE), X(0xB9),  //
    X(0xCD), X(0xD4), X(0xCF), X(0xBE), X(0xCD), X(0xC8), X(0xCA), X(0xBC),  //
};
#undef X

// The same lines with "+", "-" and "|".
constexpr std::array<char, 64> kPlainDrawingTable = {
    '0', '|', '|', '|', '0', '|', '|', '|',  //
    '-', '+', '+', '+', '-', '+', '+', '+',  //
    '-', '+', '+', '+', '-', '+', '+', '+',  //
    '-', '+', '+', '+', '-', '+', '+', '+',  //
    '0', '|', '|', '|', '0', '|', '|', '|',  //
    '-', '+', '+', '+', '-', '+', '+', '+',  //
    '-', '+', '+', '+', '-', '+', '+', '+',  //
    '-', '+', '+', '+', '-', '+', '+', '+',  //
};

bool IsNone(std::int32_t state) { return state == 0 || state == 4; }
bool IsStart(std::int32_t state) { return state == 1 || state == 5; }   // a box's left or top edge
bool IsBranch(std::int32_t state) { return state == 2 || state == 6; }  // from a junction
bool IsEnd(std::int32_t state) { return state == 3 || state == 7; }     // a box's right or bottom edge

char MapEntry(const GeneratorRunState& g, std::int32_t row, std::int32_t column) {
  return g.BoxDrawingMap[static_cast<std::size_t>(row * 8 + column)];
}

// The entry of row `row`, column `column` in place of `ch`, unless it is
// "no line".
void DrawAt(const GeneratorRunState& g, std::int32_t row, std::int32_t column, char& ch) {
  const char entry = MapEntry(g, row, column);
  if (entry != kNoLine) ch = entry;
}

void CloseBlock(Core& c) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  c.LineDrawing = 0;
  c.TextFlowing = g.DrawSavedFlowing;
  if (t.TargetHtml) {
    out.Write("</pre>");
    out.Write(kCrLf);
  } else if (t.TargetIpf) {
    out.Write(":ecgraphic.");
    out.Write(kCrLf);
  }
  WriteFontToggle(c, out, c.NormalFont, false);
}

}  // namespace

void SetBoxDrawingMap(Core& c) {
  c.Run->BoxDrawingMap =
      c.TargetFlags.TargetIpf && !c.TargetFlags.TargetHtml ? kBoxDrawingTable : kPlainDrawingTable;
}

void HandleLineDrawingCommand(Core& c) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  if (DotArgMissing(c)) {
    CloseBlock(c);
    return;
  }
  SetBoxDrawingMap(c);
  g.DrawColumnStates.fill(0);
  g.DrawRowState = 0;
  g.DrawDoubleNext = 0;
  g.ColumnCount = 0;
  g.DrawRightColumn = 0;
  g.DrawTooWideReported = 0;
  g.DrawCornerChar = DotArgChar(c, 3);
  g.DrawJunctionChar = DotArgChar(c, 4);
  const char doubleChar = DotArgChar(c, 5);
  g.DrawDoubleChar = doubleChar == ' ' || doubleChar == '\r' ? 0 : doubleChar;
  // A block opened again while open keeps the flowing state from before the
  // first opening, so that closing it gives flowing text back.
  if (!c.LineDrawing) g.DrawSavedFlowing = c.TextFlowing;
  c.LineDrawing = 1;
  c.TextFlowing = 0;
  const char standard = c.LineStandardFont;
  if (t.TargetHtml) {
    out.Write("<pre>");
  } else if (t.TargetIpf) {
    out.Write(":cgraphic.");
    if (standard == 0)
      out.Write(":font facename=Courier size=12x1.");
    else
      WriteFontToggle(c, out, standard, false);
  } else if (t.TargetRtf) {
    out.Write("\\line\\line");
    if (standard != 0) WriteFontToggle(c, out, standard, false);
  }
}

void ConvertBoxDrawingChar(Core& c, char& ch) {
  GeneratorRunState& g = *c.Run;
  if (g.BoxDrawingMap[0] == 0) SetBoxDrawingMap(c);
  // Line ends, markers and the double-line prefix draw nothing.
  if (ch == '\r' || !IsPlainChar(c, ch) || (g.DrawDoubleChar != 0 && ch == g.DrawDoubleChar)) {
    if (g.DrawDoubleChar != 0 && ch == g.DrawDoubleChar) {
      g.DrawDoubleNext = 1;
      if (!c.IniSettings.WordStarFormat) ch = ' ';
    }
    return;
  }

  const int column = g.ColumnCount;
  if (column < 1 || column > kDrawColumns) {
    if (!g.DrawTooWideReported) {
      g.DrawTooWideReported = 1;
      c.Reporter->ErrorAtLine(
          "Linienzeichnung breiter als 255 Spalten: dahinter wird nichts umgesetzt",
          "line drawing wider than 255 columns: nothing beyond is converted", kWarning);
    }
    g.DrawDoubleNext = 0;
    return;
  }

  std::int32_t& v = g.DrawColumnStates[static_cast<std::size_t>(column)];
  std::int32_t& h = g.DrawRowState;
  std::int32_t d = g.DrawDoubleNext ? 4 : 0;
  const bool corner = ch == g.DrawCornerChar;

  // A corner starts or ends lines.
  if (corner) {
    if (IsNone(v) && IsNone(h)) {
      v = d + 1;  // a top-left corner
      h = d + 1;
    } else if (IsNone(v) && IsStart(h)) {
      if (h == 5) d = 4;
      v = d + 3;  // a top-right corner starts a right edge
      if (column > g.DrawRightColumn) g.DrawRightColumn = static_cast<std::int16_t>(column);
    } else if (IsStart(v) && IsNone(h)) {
      if (v == 5) d = 4;
      h = d + 3;  // a bottom-left corner starts a bottom edge
    }
  }

  // The character itself.
  if (g.DrawJunctionChar != 0 && ch == g.DrawJunctionChar) {
    if (IsNone(v) && (IsStart(h) || IsBranch(h))) {
      v = d + 2;  // a branch downward
      ch = MapEntry(g, IsBranch(h) ? h - 1 : h, v);
    } else if (IsNone(h) && (IsStart(v) || IsBranch(v))) {
      h = d + 2;  // a branch to the right
      ch = MapEntry(g, h, IsBranch(v) ? v - 1 : v);
    } else {
      DrawAt(g, h, v, ch);
    }
  } else {
    DrawAt(g, h, v, ch);
  }

  // A corner that ends lines.
  if (corner) {
    if (IsStart(v) && IsEnd(h)) {
      v = 0;  // a bottom-left corner ends the left edge
    } else if (IsEnd(v) && IsStart(h)) {
      h = 0;  // a top-right corner ends the top edge
    } else if (IsEnd(v) && IsEnd(h)) {
      v = 0;  // a bottom-right corner
      h = 0;
      if (g.DrawRightColumn == column) g.DrawRightColumn = LastDrawingColumn(c);
    }
  }

  // Branches end at the edges they meet.
  if (IsBranch(v) && IsEnd(h)) v = 0;
  if (IsEnd(v) && IsBranch(h)) h = 0;
  g.DrawDoubleNext = 0;
}

Byte LastDrawingColumn(const Core& c) {
  const GeneratorRunState& g = *c.Run;
  for (int column = kDrawColumns; column >= 1; --column) {
    const std::int32_t state = g.DrawColumnStates[static_cast<std::size_t>(column)];
    if (IsEnd(state)) return static_cast<Byte>(column);
  }
  return 0;
}

void CloseUnendedLineDrawing(Core& c) {
  if (!c.LineDrawing) return;
  c.Reporter->ErrorAtLine("Linienziehen-Ende Punktbefehl fehlt", "line drawing end command missing",
                          kErrorAlways);
  CloseBlock(c);
}
