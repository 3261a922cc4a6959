// Tables of the output pass: collecting the cells while the table is read,
// and writing the table for HTML, IPF and the RTF family when it closes.
#include "generator/tables.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/output.h"
#include "core/reporter.h"
#include "generator/dot_commands.h"
#include "generator/run_state.h"
#include "generator/running_text.h"
#include "parser/scanner.h"

namespace {

constexpr char kCR = '\r';
constexpr std::string_view kCrLf = "\r\n";
constexpr unsigned char kWordStarHardBlank = 0x1C;

enum class Kind { None, Html, Ipf, Rtf };

// Output writers test the targets in the order HTML, IPF, RTF family.
Kind TableTarget(const Core& c) {
  if (c.TargetFlags.TargetHtml) return Kind::Html;
  if (c.TargetFlags.TargetIpf) return Kind::Ipf;
  if (c.TargetFlags.TargetRtf) return Kind::Rtf;
  return Kind::None;
}

void ReportTableTooWide(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (g.TableTooWideReported) return;
  g.TableTooWideReported = 1;
  c.Reporter->ErrorAtLine("Tabelle zu breit", "table too wide", kErrorAlways);
}

// Where the reader's characters stand in the source.  The reader takes the
// line feed together with a line end, so while `CurChar` is a line end the
// character before it lies three positions before `ReadPos`.
SourcePos BackFromReader(const Core& c, SourcePos n) {
  const SourcePos lead = c.CurChar == kCR ? 1 : 0;
  const SourcePos read = c.SourceBuffer.ReadPos;
  return read >= n + lead ? read - n - lead : 0;
}
SourcePos CurPos(const Core& c) { return BackFromReader(c, 1); }
SourcePos PrevPos(const Core& c) { return BackFromReader(c, 2); }
SourcePos PrevPrevPos(const Core& c) { return BackFromReader(c, 3); }

TableCell* OpenCell(GeneratorRunState& g) {
  TableCell* last = g.TableCellCursor;
  return last != nullptr && last->LastColumn == 0 ? last : nullptr;
}

void EndCell(TableCell& cell, int lastColumn, SourcePos endPos) {
  cell.LastColumn = static_cast<std::int16_t>(std::max<int>(lastColumn, cell.FirstColumn));
  cell.EndPos = std::max(endPos, cell.StartPos);
}

// Ends the cell open at the character `CurChar` follows: at `PrevChar`, or at
// `PrevPrevChar` when `PrevChar` is a blank.
void EndCellBeforeCurrent(Core& c, TableCell& cell, int columnOfPrev) {
  if (IsCellBlank(c, c.PrevChar))
    EndCell(cell, columnOfPrev - 1, PrevPrevPos(c));
  else
    EndCell(cell, columnOfPrev, PrevPos(c));
}

// Text of a cell, as bytes of the source buffer.
char ByteAt(const Core& c, std::int64_t p) {
  return p < 0 ? '\0' : CharAt(c, static_cast<SourcePos>(p));
}

bool IsDitto(const Core& c, const TableCell& cell) {
  return cell.EndPos == cell.StartPos && CharAt(c, cell.StartPos) == '"';
}

bool IsNumericChar(char ch) { return (ch >= '0' && ch <= '9') || ch == '.' || ch == ','; }

// The text range of one part of a cell, after its hyphens are trimmed.
struct PartRange {
  const TableCell* Cell = nullptr;
  std::int64_t Start = 0;
  std::int64_t End = -1;  // before `Start` for an empty part
};

// A rule drawn with hyphens keeps one; hyphens before the text, and after it
// where the part is the last of its cell or ends in two hyphens, are dropped.
PartRange TrimmedPart(const Core& c, const TableCell& cell, bool lastOfChain) {
  PartRange part;
  part.Cell = &cell;
  part.Start = static_cast<std::int64_t>(cell.StartPos);
  part.End = static_cast<std::int64_t>(cell.EndPos);
  if (part.End < part.Start) {
    part.End = part.Start - 1;  // a lone join character: nothing to write
    return part;
  }
  auto length = [&] { return part.End - part.Start + 1; };
  if (length() >= 2 && ByteAt(c, part.Start + 1) == '-')
    while (length() > 1 && ByteAt(c, part.Start) == '-') ++part.Start;
  if ((length() >= 2 && ByteAt(c, part.End - 1) == '-') || lastOfChain)
    while (length() > 1 && ByteAt(c, part.End) == '-') --part.End;
  return part;
}

class TableWriter {
 public:
  explicit TableWriter(Core& c) : c_(c), g_(*c.Run), out_(c.OutFile), kind_(TableTarget(c)) {}

  void Write() {
    FindColumns();
    JoinCells();
    WriteStart();
    FindSpans();
    LowerRowHeights();
    WriteRows();
    WriteEnd();
  }

 private:
  // The table column of a character position.
  int ColumnAt(int position) const {
    return columnOf_[static_cast<std::size_t>(std::clamp(position, 1, kTablePositions))];
  }
  int FirstColumnOf(const TableCell& cell) const { return ColumnAt(cell.FirstColumn); }
  int SpanOf(const TableCell& cell) const {
    return std::max(1, ColumnAt(cell.LastColumn) - ColumnAt(cell.FirstColumn) + 1);
  }
  bool WritesDittos() const { return kind_ == Kind::Ipf || kind_ == Kind::Rtf; }

  // Step 1: each table column is one hill of the occupancy profile; a new
  // column begins where the count rises again after a valley.
  void FindColumns() {
    columnOf_.assign(kTablePositions + 1, 0);
    columnOf_[1] = 1;
    int column = 1;
    bool fallen = false;
    bool falling = false;
    for (int i = 2; i <= kTablePositions; ++i) {
      const std::int32_t here = g_.ColumnUse[static_cast<std::size_t>(i)];
      const std::int32_t before = g_.ColumnUse[static_cast<std::size_t>(i - 1)];
      if (here < before) {
        fallen = true;
        falling = true;
      } else if (here > before) {
        if (fallen && falling) {
          if (column < kTableColumns)
            ++column;
          else
            ReportTableTooWide(c_);
        }
        falling = false;
      }
      columnOf_[static_cast<std::size_t>(i)] = static_cast<Byte>(column);
    }
    columnCount_ = column;
  }

  // Step 2: joins and ditto marks.
  void JoinCells() {
    std::array<TableCell*, kTableColumns + 1> pending{};
    for (TableCell* cell = g_.TableCells; cell != nullptr; cell = cell->Next) {
      TableCell*& waiting = pending[static_cast<std::size_t>(FirstColumnOf(*cell))];
      if (waiting != nullptr) {
        cell->OwnCell = 0;
        waiting->Continuation = cell;
        waiting = nullptr;
      }
      const char last = CharAt(c_, cell->EndPos);
      if (g_.TableJoinChar != 0 && last == g_.TableJoinChar && cell->EndPos >= cell->StartPos) {
        // The join character itself is not written.
        if (cell->EndPos > 0) --cell->EndPos;
        waiting = cell;
      }
      if (cell->EndPos > cell->StartPos && CharAt(c_, cell->EndPos) == '-' &&
          CharAt(c_, cell->EndPos - 1) != '-')
        waiting = cell;
      if (IsDitto(c_, *cell)) cell->OwnCell = 0;
    }
  }

  // A width or cell edge in its byte; a larger one is reported and clipped.
  Byte WidthByte(int width) {
    if (width > kTableWidthLimit) {
      ReportTableTooWide(c_);
      return kTableWidthLimit;
    }
    return static_cast<Byte>(std::max(width, 0));
  }

  // Step 3: the table start.
  void WriteStart() {
    if (kind_ == Kind::Html) {
      out_.Write(kCrLf);
      out_.Write("<TABLE ");
      out_.Write(g_.TableTags);
      out_.Put('>');
      out_.Write(kCrLf);
      const std::string& title = g_.TableTitle;
      if (title != "no" && title != "NO" && title != "No") {
        out_.Write("<CAPTION>");
        for (char ch : title) WriteBodyChar(c_, ch);
        WriteBodyChar(c_, 0);
        out_.Write("</CAPTION>");
        out_.Write(kCrLf);
      }
      return;
    }
    if (kind_ == Kind::None) return;

    // Widths: a column ends where the next begins; the last one is as wide
    // as its widest cell.
    std::vector<Byte> widths(static_cast<std::size_t>(columnCount_) + 1, 0);
    std::vector<int> starts(static_cast<std::size_t>(columnCount_) + 1, 1);
    for (int i = 2; i <= kTablePositions; ++i) {
      const int now = ColumnAt(i);
      const int before = ColumnAt(i - 1);
      if (now == before) continue;
      const std::size_t ended = static_cast<std::size_t>(before);
      widths[ended] = WidthByte(kind_ == Kind::Ipf ? i - starts[ended] - 1 : i - 1);
      starts[static_cast<std::size_t>(now)] = i;
    }
    int widest = 0;
    for (const TableCell* cell = g_.TableCells; cell != nullptr; cell = cell->Next)
      if (FirstColumnOf(*cell) == columnCount_)
        widest = std::max(widest, cell->LastColumn - cell->FirstColumn);
    const std::size_t last = static_cast<std::size_t>(columnCount_);
    if (kind_ == Kind::Ipf)
      widths[last] = WidthByte(widest);
    else
      widths[last] = WidthByte((columnCount_ > 1 ? widths[last - 1] : 0) + widest + 1);
    out_.Write(kCrLf);

    if (kind_ == Kind::Ipf) {
      out_.Write(":table cols='");
      for (std::size_t k = 1; k <= last; ++k) out_.Write(std::to_string(widths[k]) + " ");
      out_.Write("'.");
    } else {
      WriteParagraphBreak(c_);
      // About 101 twips per character position: 144 x 0.7, to the nearest
      // whole twip (the product never lies halfway).
      for (std::size_t k = 1; k <= last; ++k)
        out_.Write("\\cellx" + std::to_string((static_cast<int>(widths[k]) * 1008 + 5) / 10));
      out_.Write(kCrLf);
    }
  }

  // Step 4: column and row spans.
  void FindSpans() {
    for (TableCell* cell = g_.TableCells; cell != nullptr; cell = cell->Next) {
      if (!cell->OwnCell && !(WritesDittos() && IsDitto(c_, *cell))) continue;
      cell->ColSpan = SpanOf(*cell);
      cell->RowSpan = 1;
      const int column = FirstColumnOf(*cell);
      for (const TableCell* below = cell->Next; below != nullptr; below = below->Next) {
        if (FirstColumnOf(*below) != column) continue;
        if (below->OwnCell) break;
        if (IsDitto(c_, *below)) ++cell->RowSpan;
        cell->ColSpan = std::max(cell->ColSpan, SpanOf(*below));
      }
      if (!g_.TableOptionTe)
        for (const TableCell* part = cell->Continuation; part != nullptr; part = part->Continuation)
          ++cell->RowSpan;
    }
  }

  // Step 5: a row made only of continuations does not keep every column one
  // row too high.
  void LowerRowHeights() {
    std::array<TableCell*, kTableColumns + 1> latest{};
    int widest = 0;
    for (TableCell* cell = g_.TableCells; cell != nullptr; cell = cell->Next) {
      if (cell->OwnCell) {
        const int column = FirstColumnOf(*cell);
        latest[static_cast<std::size_t>(column)] = cell;
        widest = std::max(widest, column);
      }
      const TableCell* next = cell->Next;
      if (next != nullptr && !(next->OwnCell && next->Row != cell->Row)) continue;
      std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
      for (int k = 1; k <= widest; ++k)
        if (latest[static_cast<std::size_t>(k)] != nullptr)
          lowest = std::min(lowest, latest[static_cast<std::size_t>(k)]->RowSpan);
      if (lowest == std::numeric_limits<std::int32_t>::max() || lowest <= 1) continue;
      for (int k = 1; k <= widest; ++k)
        if (latest[static_cast<std::size_t>(k)] != nullptr)
          latest[static_cast<std::size_t>(k)]->RowSpan -= lowest - 1;
    }
  }

  void WriteDueRow() {
    if (!rowTagDue_) return;
    out_.Write("<TR>");
    rowTagDue_ = false;
    rowTagWritten_ = true;
  }

  void WriteEmptyCell() {
    if (kind_ == Kind::Html) {
      WriteDueRow();
      out_.Write("<TD></TD>");
    } else if (kind_ == Kind::Ipf) {
      out_.Write(":c.");
    } else if (kind_ == Kind::Rtf) {
      out_.Write("\\cell");
      out_.Write(kCrLf);
    }
  }

  // The text of one part, from the source buffer through the running-text
  // layers (links, toggles and special characters apply).
  void WritePart(const PartRange& part) {
    if (WritesDittos() && IsDitto(c_, *part.Cell)) return;
    if (part.End < part.Start) return;
    SetReadPos(c_, static_cast<SourcePos>(part.Start));
    const SourcePos end = static_cast<SourcePos>(part.End);
    while (!AtSourceEnd(c_) && c_.SourceBuffer.ReadPos <= end) {
      ReadSourceChar(c_);
      if (g_.LinkEndPos != 0 && c_.SourceBuffer.ReadPos == g_.LinkEndPos) CloseLinkSpan(c_);
      WriteBodyChar(c_, c_.CurChar);
    }
  }

  // A link over several words that would run on past the text of a cell
  // part (into the next cell) is closed where the part ends.
  void CloseLinkAtPartEnd() {
    if (g_.LinkEndPos > c_.SourceBuffer.ReadPos) g_.LinkEndPos = c_.SourceBuffer.ReadPos;
    CloseLinkSpan(c_);
  }

  void WriteCell(const TableCell& cell) {
    // The parts of the cell, trimmed, and how many of their characters are
    // digits.
    std::vector<PartRange> parts;
    int digits = 0;
    int others = 0;
    for (const TableCell* part = &cell; part != nullptr; part = part->Continuation) {
      parts.push_back(TrimmedPart(c_, *part, part->Continuation == nullptr));
      const PartRange& range = parts.back();
      for (std::int64_t p = range.Start; p <= range.End; ++p)
        (IsNumericChar(ByteAt(c_, p)) ? digits : others) += 1;
    }

    // Empty cells for the columns before this one.
    const int first = FirstColumnOf(cell);
    for (; columnNumber_ < first; ++columnNumber_) WriteEmptyCell();

    if (kind_ == Kind::Html) {
      WriteDueRow();
      out_.Write("<TD");
      if (cell.ColSpan > 1) out_.Write(" colspan=" + std::to_string(cell.ColSpan));
      if (cell.RowSpan > 1) out_.Write(" rowspan=" + std::to_string(cell.RowSpan));
      if (g_.TablePosition != 1) {
        if (digits >= others || g_.TablePosition == 2)
          out_.Write(" ALIGN=RIGHT");
        else if (cell.ColSpan > 1 || g_.TablePosition == 3)
          out_.Write(" ALIGN=CENTER");
      }
      out_.Put('>');
    } else if (kind_ == Kind::Ipf) {
      out_.Write(":c.");
    } else if (kind_ == Kind::Rtf) {
      if (previous_ != nullptr && previous_->Row == cell.Row) {
        out_.Write("\\cell");
        out_.Write(kCrLf);
      }
    }

    c_.BlankLineRun = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) {
        WriteBodyChar(c_, 0);
        CloseLinkAtPartEnd();
        if (kind_ == Kind::Html)
          out_.Write(g_.TableOptionTw ? " " : "<br>");
        else if (kind_ == Kind::Ipf)
          out_.Write(kCrLf);
        else if (kind_ == Kind::Rtf)
          out_.Write("\\line ");
      }
      WritePart(parts[i]);
    }

    WriteBodyChar(c_, 0);
    CloseLinkAtPartEnd();
    if (kind_ == Kind::Html) {
      out_.Write("</TD>");
    } else if (kind_ != Kind::None) {
      for (std::int32_t k = 1; k < cell.ColSpan; ++k) {
        if (kind_ == Kind::Ipf) {
          out_.Write(":c.");
        } else {
          out_.Write("\\cell");
          out_.Write(kCrLf);
        }
      }
    }
  }

  // Step 6: the rows and their cells.
  void WriteRows() {
    int lastRow = 0;
    for (const TableCell* cell = g_.TableCells; cell != nullptr; cell = cell->Next) {
      if (cell->Row > lastRow) {
        if (rowOpen_) {
          if (kind_ == Kind::Html && rowTagWritten_) {
            out_.Write("</TR>");
            out_.Write(kCrLf);
          } else if (kind_ == Kind::Rtf) {
            out_.Write("\\cell\\row");
            out_.Write(kCrLf);
          }
        } else if (kind_ == Kind::Ipf || kind_ == Kind::Html) {
          out_.Write(kCrLf);
        }
        if (kind_ == Kind::Html) {
          rowTagDue_ = true;
          rowTagWritten_ = false;
        } else if (kind_ == Kind::Ipf) {
          out_.Write(":row.");
        } else if (kind_ == Kind::Rtf) {
          out_.Write("\\intbl");
          out_.Write(kCrLf);
        }
        rowOpen_ = true;
        columnNumber_ = 0;
      }
      ++columnNumber_;
      if (cell->OwnCell || (WritesDittos() && IsDitto(c_, *cell))) WriteCell(*cell);
      lastRow = cell->Row;
      columnNumber_ = ColumnAt(cell->LastColumn);
      previous_ = cell;
    }
  }

  // Step 7: the table end.
  void WriteEnd() {
    if (kind_ == Kind::Html) {
      if (rowOpen_ && rowTagWritten_) {
        out_.Write("</TR>");
        out_.Write(kCrLf);
      }
      out_.Write("</TABLE><BR>");
      out_.Write(kCrLf);
    } else if (kind_ == Kind::Ipf) {
      out_.Write(":etable.");
      out_.Write(kCrLf);
    } else if (kind_ == Kind::Rtf) {
      if (rowOpen_) {
        out_.Write("\\cell\\row");
        out_.Write(kCrLf);
      }
      out_.Write("\\pard");
      out_.Write(kCrLf);
    }
  }

  Core& c_;
  GeneratorRunState& g_;
  tOutputFile& out_;
  const Kind kind_;
  std::vector<Byte> columnOf_;  // ColumnOf: the table column of each position
  int columnCount_ = 1;         // ColumnCountOfTable
  bool rowOpen_ = false;
  bool rowTagDue_ = false;      // HTML: "<TR>" is written before the row's first cell
  bool rowTagWritten_ = false;
  int columnNumber_ = 0;
  const TableCell* previous_ = nullptr;  // the cell visited last, written or skipped
};

void ResetTable(GeneratorRunState& g) {
  g.TableCells = nullptr;
  g.TableCellCursor = nullptr;
  g.TableCellStore.clear();
  g.TableRow = 0;
  g.TableColumn = 0;
  g.ColumnUse.fill(0);
  g.TableTooWideReported = 0;
}

}  // namespace

bool IsCellBlank(const Core& c, char ch) { return ch == ' ' || ch == c.HardSpaceChar; }

void HandleTableCommand(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (DotArgMissing(c)) {
    if (!g.TableOpen) {
      c.Reporter->ErrorAtLine(
          ".TA mit nichts dahinter beendet eine Tabelle! An den Beginn der Tabelle .TA Titel oder "
          ".TA NO schreiben",
          ".TA without parameter closes the table! To begin a table, write .TA title or .TA NO",
          kErrorAlways);
      c.Reporter->JobFinished(kJobSourceError);
    }
    WriteTable(c);
    g.TableOpen = 0;
    return;
  }
  if (g.TableOpen) {
    c.Reporter->ErrorAtLine("alte Tabelle ist nicht geschlossen", "old Table is not closed",
                            kErrorAlways);
    c.Reporter->JobFinished(kJobSourceError);
  }
  g.TableTitle = DotArgRest(c);
  g.TableOpen = 1;
  ResetTable(g);
  g.TableOptionTe = 0;
  g.TableOptionTw = 0;
  g.TablePosition = 0;
}

void ScanTableLine(Core& c) {
  GeneratorRunState& g = *c.Run;
  const char cur = c.CurChar;
  const char prev = c.PrevChar;
  const bool curBlank = IsCellBlank(c, cur);
  const bool prevBlank = IsCellBlank(c, prev);

  // Occupancy of the column of `PrevChar` (a line end counts as not blank;
  // a single blank between two other characters belongs to the text).
  if (!prevBlank || (!IsCellBlank(c, c.PrevPrevChar) && !curBlank)) {
    if (g.TableColumn >= 0 && g.TableColumn <= kTablePositions) {
      std::int32_t& use = g.ColumnUse[static_cast<std::size_t>(g.TableColumn)];
      if (use < std::numeric_limits<std::int32_t>::max()) ++use;
    }
  }

  if (cur == kCR) {
    if (TableCell* open = OpenCell(g)) EndCellBeforeCurrent(c, *open, g.TableColumn);
    if (g.TableRow < std::numeric_limits<std::int16_t>::max()) ++g.TableRow;
    g.TableColumn = 0;
    return;
  }

  // Characters beyond the last position of the store are not taken in.
  if (g.TableColumn >= kTablePositions) {
    if (g.TableColumn == kTablePositions) {
      ReportTableTooWide(c);
      if (TableCell* open = OpenCell(g)) EndCellBeforeCurrent(c, *open, g.TableColumn);
      g.TableColumn = kTablePositions + 1;
    }
    return;
  }
  ++g.TableColumn;

  if (curBlank) {
    if (prevBlank) {
      if (TableCell* open = OpenCell(g)) EndCell(*open, g.TableColumn - 2, PrevPrevPos(c));
    }
    return;
  }

  const bool startsCell =
      prev == kCR || (prevBlank && (c.PrevPrevChar == kCR || IsCellBlank(c, c.PrevPrevChar)));
  if (!startsCell) return;
  TableCell& cell = g.TableCellStore.emplace_back();
  cell.Row = g.TableRow;
  cell.FirstColumn = g.TableColumn;
  cell.LastColumn = 0;
  cell.StartPos = CurPos(c);
  if (c.IniSettings.WordStarFormat &&
      (static_cast<unsigned char>(CharAt(c, cell.StartPos)) & 0x7F) == kWordStarHardBlank &&
      cell.StartPos >= 2)
    cell.StartPos -= 2;
  cell.EndPos = cell.StartPos;
  if (g.TableCellCursor != nullptr)
    g.TableCellCursor->Next = &cell;
  else
    g.TableCells = &cell;
  g.TableCellCursor = &cell;
}

void WriteTable(Core& c) {
  GeneratorRunState& g = *c.Run;
  ReaderState saved;
  SaveReaderState(c, saved);
  // A cell still open at the end of the source ends at its last character.
  if (TableCell* open = OpenCell(g)) {
    const int last = std::min<int>(g.TableColumn, kTablePositions);
    EndCell(*open, last, c.SourceBuffer.ReadPos > 0 ? c.SourceBuffer.ReadPos - 1 : 0);
  }
  TableWriter(c).Write();
  RestoreReaderState(c, saved);
}

void CloseUnendedTable(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (!g.TableOpen) return;
  c.Reporter->ErrorAtLine("Table-Ende Punktbefehl fehlt", "Tables end command missing", kErrorAlways);
  WriteTable(c);
  g.TableOpen = 0;
}
