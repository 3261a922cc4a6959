// Lists and paragraph indentation.
#include "generator/lists.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/output.h"
#include "core/reporter.h"
#include "generator/run_state.h"
#include "generator/running_text.h"
#include "parser/link_emitter.h"

namespace {

constexpr char kCR = '\r';
constexpr std::string_view kLineEnd = "\r\n";
constexpr unsigned char kWordStarHardSpace = 0xA0;
constexpr int kRtfStep = 144;  // twips per indentation step

void LineEnd(Core& c) { c.OutFile.Write(kLineEnd); }

// A source line end inside a paragraph (soft line ends) joins two lines of
// running text.  HTML and IPF read the output line end as a blank; RTF
// readers ignore it, so the RTF family writes the blank itself unless the
// source line ended with one.
void SoftLineEnd(Core& c) {
  if (c.TargetFlags.TargetRtf && c.PrevChar == kCR && c.PrevPrevChar != ' ' && c.PrevPrevChar != kCR)
    c.OutFile.Put(' ');
  LineEnd(c);
}

bool WordStar(const Core& c) { return c.IniSettings.WordStarFormat != 0; }

// The character code kept in one of the WordStar level strings.
Byte LevelEntry(const std::string& entries, int level) {
  return static_cast<Byte>(entries[static_cast<std::size_t>(level - 1)]);
}
void SetLevelEntry(std::string& entries, int level, int value) {
  entries[static_cast<std::size_t>(level - 1)] = static_cast<char>(std::clamp(value, 0, 255));
}

// The keywords may be linked again: a new paragraph or list line under the
// setting "no more links in" = "para" (never for plain RTF text).
void ClearLinksForParagraph(Core& c) {
  if (c.IniSettings.NoLinksInParagraph && !c.TargetFlags.TargetRtfText) ClearLinkedOnceList(c);
}

void WriteHeldBackListChar(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (g.LineListChar != 0) WriteBodyChar(c, g.LineListChar);
}

// The level of the list item that starts the current line.
int ListItemLevel(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (WordStar(c)) {
    const std::size_t found = g.LevelListChars.find(g.LineListChar);
    int level;
    if (found != std::string::npos) {
      level = static_cast<int>(found) + 1;
    } else if (c.ListDepth < kListLevels) {
      level = c.ListDepth + 1;
      SetLevelEntry(g.LevelListChars, level, static_cast<Byte>(g.LineListChar));
      SetLevelEntry(g.LevelCharIndents, level, g.ListCharIndent);
      SetLevelEntry(g.LevelTextIndents, level, g.LineIndent + 1);
      if (c.ListDepth > 0 && g.ListCharIndent <= LevelEntry(g.LevelCharIndents, c.ListDepth))
        c.Reporter->ErrorAtLine("b^.Fehler bei Einr\x81" "ckungsebene", "Error heading level",
                                kErrorAlways);
    } else {
      // Every level is in use: the item stays on the innermost one.
      level = kListLevels;
    }
    if (c.PendingBlankLines > 0) --c.PendingBlankLines;
    return level;
  }
  const std::size_t found = c.IniSettings.ListChars.find(g.LineListChar);
  if (found == std::string::npos) return std::max<int>(c.ListDepth, 1);
  return std::min(static_cast<int>(found) + 1, kListLevels);
}

// Opens one HTML or IPF list of `ListKind` for the item at `level`.  An item
// more than one level deeper than the innermost list opens one list only; the
// levels it skipped are recorded without a list, so that closing them later
// writes nothing and the tags stay balanced.
void OpenList(Core& c, int level) {
  GeneratorRunState& g = *c.Run;
  if (level > c.ListDepth + 1)
    c.Reporter->ErrorAtLine("falsche Listen-Ebene (falsches list char verwendet)",
                            "wrong list level (wrong list char used)", kErrorAlways);
  const bool html = c.TargetFlags.TargetHtml != 0;
  if (g.ListKind == kNumberedList) {
    c.OutFile.Write(html ? "<ol>" : ":ol compact.");
    LineEnd(c);
  } else if (g.ListKind == kBulletedList) {
    c.OutFile.Write(html ? "<ul>" : ":ul compact.");
    LineEnd(c);
  }
  // The stack holds one entry per level up to `ListDepth`.
  g.OpenListKinds.resize(static_cast<std::size_t>(c.ListDepth), g.OpenListKind);
  g.OpenListKinds.push_back(g.ListKind);
  g.OpenListKind = g.ListKind;
  g.OpenListKinds.resize(static_cast<std::size_t>(level), kNoListOpened);
}

void WriteRtfItemMark(Core& c, int level) {
  GeneratorRunState& g = *c.Run;
  if (g.ListKind == kBulletedList) {
    const std::string& printed = c.IniSettings.PrintedListChars;
    const std::size_t index = static_cast<std::size_t>(level - 1);
    WriteCharOrFootnote(c, index < printed.size() ? printed[index] : 'o');
  } else if (g.ListKind == kNumberedList) {
    const int counter = g.ListCounters[static_cast<std::size_t>(level)];
    if (level % 2 == 1) {
      for (char digit : std::to_string(counter)) WriteCharOrFootnote(c, digit);
    } else {
      WriteCharOrFootnote(c, static_cast<char>(96 + counter));
    }
    WriteCharOrFootnote(c, '.');
  }
}

void StartListItem(Core& c) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  const int level = ListItemLevel(c);
  g.LineListLevel = static_cast<std::int16_t>(level);

  ClearLinksForParagraph(c);
  if (level == c.ListDepth) {
    NewParagraph(c);
  } else {
    WriteBodyChar(c, 0);
    LineEnd(c);
  }

  ++g.ListCounters[static_cast<std::size_t>(level)];
  for (int deeper = level + 1; deeper <= kListLevels; ++deeper)
    g.ListCounters[static_cast<std::size_t>(deeper)] = 0;

  if (c.TargetFlags.TargetHtml || c.TargetFlags.TargetIpf) {
    if (level > c.ListDepth) {
      OpenList(c, level);
    } else {
      while (c.ListDepth > level) CloseList(c);
    }
    out.Write(c.TargetFlags.TargetHtml ? "<li>" : ":li.");
    LineEnd(c);
  } else if (c.TargetFlags.TargetRtf) {
    if (c.RtfIndentWritten) {
      out.Put('}');
      WriteFontToggle(c, out, c.CurrentFont, false);
      c.RtfIndentWritten = 0;
    }
    out.Write("\\par");
    LineEnd(c);
    const int indent = kRtfStep * (level * c.IniSettings.ListIndention + c.LeftMargin);
    if (level != c.ListDepth) {
      out.Write("\\par\\fi" + std::to_string(-kRtfStep * c.IniSettings.ListIndention) + " \\li" +
                std::to_string(indent) + " \\tx" + std::to_string(indent) + " ");
    }
    WriteRtfItemMark(c, level);
    WriteCharOrFootnote(c, 0);
    out.Write("\\tab ");
  }

  if (WordStar(c) && level > c.ListDepth + 1)
    c.Reporter->ErrorAtLine("Fehlerhafte Einr\x81" "ckungsebene", "Wrong heading level", kErrorAlways);
  c.ListDepth = static_cast<Byte>(level);
}

// The margin of an indented paragraph outside lists.
void ApplyParagraphMargin(Core& c) {
  GeneratorRunState& g = *c.Run;
  const bool due = (g.LineIndent > 0 && g.LineIndent - 1 != c.ParagraphIndent) ||
                   (!WordStar(c) && g.LineIndent == 0 && c.ParagraphIndent > 0);
  if (!due || c.InHeading) return;
  c.ParagraphIndent = static_cast<std::int16_t>(g.LineIndent > 0 ? g.LineIndent - 1 : 0);
  const int margin = c.ParagraphIndent + c.LeftMargin;
  if (margin == g.IndentLevel) return;
  if (c.TargetFlags.TargetHtml) {
    WriteMarginList(c);
  } else if (c.TargetFlags.TargetIpf) {
    LineEnd(c);
    c.OutFile.Write(":lm margin=" + std::to_string(c.ParagraphIndent + 1 + c.LeftMargin) + ".");
  } else if (c.TargetFlags.TargetRtf) {
    WriteFontToggle(c, c.OutFile, c.NormalFont, false);
  }
  g.IndentLevel = static_cast<Byte>(std::clamp(margin, 0, 255));
}

}  // namespace

bool IsListChar(const Core& c, char ch) {
  if (WordStar(c)) {
    return ch != ' ' && ch != c.HardSpaceChar && ch != '.' &&
           static_cast<unsigned char>(PeekSourceChar(c)) == kWordStarHardSpace;
  }
  return ch != 0 && c.IniSettings.ListChars.find(ch) != std::string::npos;
}

void WriteListLine(Core& c, char ch) {
  GeneratorRunState& g = *c.Run;
  if (g.LineStart && !c.LineDrawing) {
    const bool listChar = IsListChar(c, ch);
    if (ch == c.HardSpaceChar || (listChar && g.LineListChar == 0)) {
      if (g.LineIndent < 255) ++g.LineIndent;
      if (listChar) {
        g.LineListChar = ch;
        g.ListCharIndent = g.LineIndent;
      }
      return;
    }
    if (ch != kCR) {
      if (g.LineListChar != 0 && g.LineIndent > g.ListCharIndent && !g.InsideFootnote)
        StartListItem(c);
      else
        ListLevelFromIndent(c);
      if (g.LineIndent <= 1) {
        if (c.TargetFlags.TargetHtml || c.TargetFlags.TargetIpf) {
          if (g.LastBlankRun > 1) {
            const bool closed = c.ListDepth > 0;
            while (c.ListDepth > 0) CloseList(c);
            if (closed && !WordStar(c)) NewParagraph(c);
          }
        } else if (c.TargetFlags.TargetRtf) {
          if (!c.InHeading) EndRtfListParagraph(c);
        }
      }
      g.LineStart = 0;
    }
  }
  // A blank right after the footnote end marker is not written where the
  // footnote's closing markup already separates it from the next word (HTML
  // and IPF); the RTF family writes nothing of the kind and keeps the blank.
  if (g.FootnotesEnabled && ch == ' ' && g.NoteEndChar != 0 && c.PrevChar == g.NoteEndChar &&
      !c.TargetFlags.TargetRtf)
    return;
  WriteBodyChar(c, ch);
}

void ListLevelFromIndent(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (c.ListDepth == 0) {
    if (WordStar(c) || (g.AutoIndentLists && c.TextFlowing)) {
      ApplyParagraphMargin(c);
      NewParagraph(c);
      WriteHeldBackListChar(c);
    } else {
      NewParagraph(c);
      for (int column = 1; column <= g.LineIndent; ++column) {
        const bool listColumn = g.LineListChar != 0 && column == g.ListCharIndent;
        WriteBodyChar(c, listColumn ? g.LineListChar : ' ');
      }
    }
    return;
  }
  if (WordStar(c)) {
    // The level whose text stands at this line's indentation; only the
    // levels in use are compared.
    int level = 0;
    if (g.LineIndent != 1) {
      for (int l = 1; l <= kListLevels; ++l) {
        if (LevelEntry(g.LevelListChars, l) != 0 && LevelEntry(g.LevelTextIndents, l) == g.LineIndent) {
          level = l;
          break;
        }
      }
    }
    NewParagraph(c);
    if (!g.InsideFootnote && !c.TargetFlags.TargetRtf) {
      while (c.ListDepth > level) CloseList(c);
    }
    if (c.ListDepth == 0 && g.LineIndent > 1)
      c.Reporter->ErrorAtLine("nicht definierte Einr\x81" "ckung (falsche Anzahl Leerzeichen)",
                              "incorrect list level (wrong number of spaces)", kErrorAlways);
    WriteHeldBackListChar(c);
    if (c.ListDepth == 0) ResetListState(c);
    return;
  }
  // A continuation line of a list item.
  if (c.IniSettings.SoftReturns)
    SoftLineEnd(c);
  else
    LineEnd(c);
  if (!c.IniSettings.SoftReturns) WriteLineBreak(c);
  WriteHeldBackListChar(c);
}

void NewParagraph(Core& c) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  const bool markup = !(c.TargetFlags.TargetIpf && (!c.TextFlowing || c.CenterOpen));
  const bool marginList = c.TargetFlags.TargetHtml && g.MarginDepth > 0;
  if (!c.InHeading) {
    const Byte pending = c.PendingBlankLines;
    if (pending == 0 || pending >= 253) {
      if (!c.PreFontActive) SoftLineEnd(c);
    } else if (pending == 1) {
      LineEnd(c);
      if (markup) {
        if (marginList)
          out.Write("<dd>");
        else if (!c.PreFontActive)
          WriteLineBreak(c);
      }
    } else {
      if (markup) {
        if (marginList) {
          out.Write("<dd>");
        } else {
          LineEnd(c);
          WriteParagraphBreak(c);
        }
      } else {
        LineEnd(c);
        LineEnd(c);
      }
      ClearLinksForParagraph(c);
    }
  }
  c.SkipBlankAfterMarkup = 0;
  g.ColumnCount = 0;
}

void CloseList(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (c.ListDepth == 0) return;
  std::int32_t kind = g.OpenListKind;
  if (g.OpenListKinds.size() >= c.ListDepth) {
    g.OpenListKinds.resize(c.ListDepth);
    kind = g.OpenListKinds.back();
    g.OpenListKinds.pop_back();
  }
  const bool html = c.TargetFlags.TargetHtml != 0;
  if (kind == kNumberedList) {
    c.OutFile.Write(html ? "</ol>" : ":eol.");
    LineEnd(c);
  } else if (kind == kBulletedList) {
    c.OutFile.Write(html ? "</ul>" : ":eul.");
    LineEnd(c);
  }
  --c.ListDepth;
  // The innermost list still open, for those who read its kind.
  for (auto it = g.OpenListKinds.rbegin(); it != g.OpenListKinds.rend(); ++it) {
    if (*it != kNoListOpened) {
      g.OpenListKind = *it;
      break;
    }
  }
}

void CloseListsAtRunEnd(Core& c) {
  GeneratorRunState& g = *c.Run;
  while (c.ListDepth > 0) CloseList(c);
  if (!c.TargetFlags.TargetHtml || g.MarginDepth == 0) return;
  for (; g.MarginDepth > 0; --g.MarginDepth) c.OutFile.Write("</dl>");
  LineEnd(c);
}

void WriteRtfListIndent(Core& c) {
  tOutputFile& out = c.OutFile;
  if (c.RtfIndentWritten) {
    out.Put('}');
    c.RtfIndentWritten = 0;
  }
  if (c.TargetFlags.TargetRtfText) out.Write("\\fi0\\tx0");
  out.Write("\\li" + std::to_string(kRtfStep * c.LeftMargin) + "{");
  c.RtfIndentWritten = 1;
  WriteFontToggle(c, out, c.CurrentFont, false);
}

void EndRtfListParagraph(Core& c) {
  if (c.ListDepth == 0) return;
  LineEnd(c);
  c.OutFile.Write("\\par\\fi0\\tx0");
  WriteRtfListIndent(c);
  WriteFontToggle(c, c.OutFile, c.NormalFont, false);
  c.ListDepth = 0;
  ResetListState(c);
}

void ResetListState(Core& c) {
  GeneratorRunState& g = *c.Run;
  c.ListDepth = 0;
  g.OpenListKinds.clear();
  g.LevelListChars.assign(kListLevels, '\0');
  g.LevelCharIndents.assign(kListLevels, '\0');
  g.LevelTextIndents.assign(kListLevels, '\0');
  g.LineIndent = 0;
  g.LineListChar = 0;
  g.ListCounters.fill(0);
}

void WriteMarginList(Core& c) {
  GeneratorRunState& g = *c.Run;
  // The depth a byte can count; a larger margin is held at it.
  const int wanted = std::clamp((c.ParagraphIndent + c.LeftMargin + 3) / 5, 0, 255);
  while (g.MarginDepth < wanted) {
    c.OutFile.Write("<dl>");
    ++g.MarginDepth;
  }
  while (g.MarginDepth > wanted) {
    c.OutFile.Write("</dl>");
    --g.MarginDepth;
  }
}
