// The run driver: one compile run, its three passes and the frame of each
// target's output.
#include "generator/generate.h"

#include <array>
#include <bit>
#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/fonts.h"
#include "core/output.h"
#include "core/source_buffer.h"
#include "core/char_writers.h"
#include "generator/dot_commands.h"
#include "generator/graphics_files.h"
#include "generator/heading_tree.h"
#include "generator/help_projects.h"
#include "generator/html_pages.h"
#include "generator/line_drawings.h"
#include "generator/lists.h"
#include "generator/run_state.h"
#include "generator/running_text.h"
#include "generator/tables.h"
#include "generator/topics.h"
#include "parser/panel_ids.h"
#include "parser/index_output.h"
#include "parser/keyword_table.h"
#include "parser/link_emitter.h"
#include "parser/link_pass.h"
#include "parser/scanner.h"
#include "platform/paths.h"
#include "writers/report_page.h"
#include "writers/cnt_file.h"
#include "writers/rtf_tables.h"

namespace {

constexpr char kCR = '\r';
constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kVersion = "4.20";
// Where an RTF-text file says it comes from.
constexpr std::string_view kWebAddress = "http://quillmark.example/";

char UpperAscii(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch; }

bool IsRtfFamily(const Core& c) { return c.TargetFlags.TargetRtf != 0; }
bool IsWinHelp(const Core& c) { return c.TargetFlags.TargetRtf && !c.TargetFlags.TargetRtfText; }

// The run state for the length of one run: `Core::Run` points at it, and on
// every exit the pointer is cleared and an output file still open (a run
// that stopped) is discarded, so that the old file stays as it was.
class RunScope {
 public:
  explicit RunScope(Core& c) : c_(c), state_(std::make_unique<GeneratorRunState>()) {
    c_.Run = state_.get();
  }
  ~RunScope() {
    c_.OutFile.Discard();
    c_.Run = nullptr;
  }
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

  GeneratorRunState& State() { return *state_; }

 private:
  Core& c_;
  std::unique_ptr<GeneratorRunState> state_;
};

// The target's condition words, in `DefineList` while the run lasts.
class RunConditionWords {
 public:
  explicit RunConditionWords(Core& c) : c_(c), saved_(c.DefineCount) {}
  ~RunConditionWords() {
    for (int i = saved_ + 1; i <= kDefinePlaces; ++i) c_.DefineList[static_cast<std::size_t>(i)].clear();
    c_.DefineCount = saved_;
  }
  RunConditionWords(const RunConditionWords&) = delete;
  RunConditionWords& operator=(const RunConditionWords&) = delete;

  // A word that finds no free place stops the job (11), as the command line
  // does with one word too many.
  void Add(std::string_view word) {
    if (c_.DefineCount >= kDefinePlaces) {
      Report(c_, "Zu viele Def-Parameter.", "Too much define parameters", true);
      c_.Reporter->JobFinished(kJobMissingInput);
    }
    ++c_.DefineCount;
    SetCut(c_.DefineList[c_.DefineCount], word, kDefineWordLength);
  }

 private:
  Core& c_;
  Byte saved_;
};

void TakeStartTime(Core& c) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  ::localtime_r(&seconds, &parts);
  c.StartHour = static_cast<std::uint16_t>(parts.tm_hour);
  c.StartMinute = static_cast<std::uint16_t>(parts.tm_min);
  c.StartSecond = static_cast<std::uint16_t>(parts.tm_sec);
  c.StartHundredth = static_cast<std::uint16_t>(millis / 10);
  MarkRunStart(c);
}

void AddTargetConditionWords(Core& c, RunConditionWords& words) {
  const TargetFlagsRecord& t = c.TargetFlags;
  if (t.TargetHtml) {
    words.Add("html");
    if (t.TargetHtmlHelp) words.Add("htmlhelp");
  } else if (t.TargetIpf) {
    words.Add("ipf");
  } else {
    words.Add("winhelp");
    words.Add(t.TargetWinHelp3 ? "winhelp3" : "winhelp4");
  }
}

void ReportTargetLine(Core& c) {
  std::string line = c.MainSourceName + " --> ";
  if (c.TargetFlags.TargetHtml)
    line += c.SourceStem + "\\" + c.HtmlPrefix + "*" + c.HtmlExtension;
  else if (c.TargetFlags.TargetIpf)
    line += ChangeFileExt(c.MainSourceName, "IPF");
  else
    line += ChangeFileExt(c.MainSourceName, "RTF");
  c.Reporter->WriteLine(line, false);
}

// Step 9: the state that all three passes start from.
void ResetPassState(Core& c, GeneratorRunState& g) {
  c.LineDrawing = 0;
  g.LastBlankRun = 2;
  c.BlankLineRun = 0;
  c.PendingBlankLines = 0;
  g.DotLineMode = 0;
  c.CommandArgument.clear();
  g.HeadingLevelChar = '0';
  c.IpfHighlight = 0;
  c.TopicFootnoteFlags.clear();
  c.InHeading = 0;
  c.HeadingText.clear();
  c.HeadingTextCount = 0;
  g.HeadingJustStarted = 1;
  g.HtmlPageOpen = 0;
  c.TextFlowing = 1;
  g.LineStart = 1;
  g.FootnotesEnabled = 0;
  g.InsideFootnote = 0;
  g.FootnoteRefText = c.TargetFlags.TargetIpf ? "*" : "**";
  g.FootnoteCounter = 0;
  c.ParagraphIndent = 0;
  c.LeftMargin = 0;
  g.IndentLevel = 0;
  c.TogglesChanged = 0;
  c.DocumentHasSplit = 0;
  c.HtmlBytesTotal = 0;
  c.HtmlFileCount = 0;
  c.GraphicsUsedCount = 0;
  c.InternalLinkCount = 0;
  c.ExternalLinkCount = 0;
  c.GraphicsIndex.fill(0);
  c.PanelIdsUsed = 0;
  g.BrowseSequence = 0;
  g.CreatedFileList.clear();
  InitKeywordMarkerChar(c);
  if (c.TargetFlags.TargetHtmlHelp) ChmFileName(c);
  c.DocumentTitle = "(undefined title)";
}

// Step 15: the opening of the IPF and RTF outputs.
void OpenIpfOutput(Core& c) {
  Report(c, "Schreibe IPF-Datei", "Writing IPF file", false);
  SetCut(c.IpfFileName, ChangeFileExt(c.MainSourceName, "IPF"), 120);
  CreateOutputChecked(c, c.OutFile, c.IpfFileName);
  c.OutFile.Write(":userdoc.\r\n:docprof toc=123456.\r\n");
}

void OpenRtfOutput(Core& c, GeneratorRunState& g) {
  const IniSettingsRecord& ini = c.IniSettings;
  tOutputFile& out = c.OutFile;
  Report(c, "Schreibe RTF-Datei", "Writing RTF file", false);
  CreateOutputChecked(c, out, ChangeFileExt(c.MainSourceName, "RTF"));
  out.Write("{\\rtf1 \\ri50{\\ansi {\\info");
  if (c.TargetFlags.TargetRtfText) {
    out.Write("{\\comment created by Quillmark ");
    out.Write(kVersion);
    out.Put(' ');
    out.Write(kWebAddress);
    out.Put('}');
  } else {
    out.Write("{\\generator Quillmark ");
    out.Write(kVersion);
    out.Put('}');
  }
  out.Put('}');
  out.Write(kCrLf);
  WriteRtfColorTable(c);
  WriteRtfFontTable(c);
  if (ini.AutomaticHeadingEnumeration) WriteRtfStylesheet(c);
  g.RtfTopicCounter = 0;
  const bool contents = ini.CreateContents && ini.ContentLevel > 0;
  if (c.TargetFlags.TargetRtfText) {
    if (contents) WriteRtfContentsPage(c);
  } else if (ini.InternalContents && contents) {
    out.Write("\\line");
    out.Write(kCrLf);
    WriteRtfTopicHeader(c, "INDEX", 0, nullptr);
    WriteRtfContentsPage(c);
  }
}

// Step 17: the state of the output pass.
void ResetOutputPassState(Core& c, GeneratorRunState& g) {
  ResetListState(c);
  c.RtfIndentWritten = 0;
  c.LevelCursor[1] = nullptr;
  g.PageStarts.clear();
  c.KeywordMarkerChar = c.IniSettings.IndexChar;
  g.FrameSplitPercent = 15;
  c.ExternalMode = 0;
  c.LocalMode = 1;
  c.UrlMode = 0;
  g.AutoIndentLists = 1;
  SetBoxDrawingMap(c);
  c.InsideMarkedKeyword = 0;
  c.MarkedText.clear();
  g.ExPending = 0;
  g.CurrentHeading = nullptr;
  c.HardSpaceAsBlank = 0;
  g.HeadingCloseChar = '?';
  c.CenterAfterHeading = 0;
  c.CenterOpen = 0;
  c.HtmlFontClosed = 1;
  g.ListKind = 0;
  c.ToggleOpen.fill(0);
  g.RawHtmlMode = 0;
  c.SplitFrameGroup = -1;
  c.PreFontActive = 0;
  c.DuplicateHeadingOptions.fill(DuplicateHeadingOption{});
  g.NotesPageOpen = 0;
  c.CurrentLevel = 0;
  g.SplitBarSuppressed = 0;
  g.SplitHeadingOnlyPage = 0;
  c.SkipBlankAfterMarkup = 0;
  g.ColumnCount = 0;
  g.GraphicAlign = 2;
  c.CounterOverrideList.clear();
  c.OmitLinksNow = 0;
  g.RawHtmlCount = 0;
  g.MarginDepth = 0;
  g.LinkEndPos = 0;
  g.ExtraPageCount = 0;
  g.SubtopicListOption = "RETURN";
  g.TableOpen = 0;
  g.HsLevels = "123456";
  g.TableTags = "BORDER CELLPADDING=5";
  c.Prescan = 0;
  c.HtmlPassThrough = 0;
  g.TableJoinChar = '+';
  g.UnmatchedUserButton = 0;
  g.FootnoteList.clear();
  c.ErrorLineOffset = 0;
  c.Keywords.IgnoreUpperCase = 0;
  c.InTextPopupCall = 0;
  c.InJavaScriptString = 0;
  g.LevelCounters.fill(0);
  g.DrawingArgument.clear();
  // Numbering, condition state true outside any ".IF", the reader at the
  // first byte with a line end as the character before it.
  StartSourcePass(c);
  c.CurChar = kCR;
  c.PrevChar = 0;
}

// The heading text as the main loop collects it.
void AddHeadingChar(Core& c, char ch) {
  if (c.HeadingText.size() < 255) c.HeadingText += ch;
  ++c.HeadingTextCount;
}

// The end of a heading's text at the first line after a blank line.
// `collected` is 1 when this line's first character went into the heading
// text already.
void EndHeadingAtParagraph(Core& c, GeneratorRunState& g, int collected) {
  const TargetFlagsRecord& t = c.TargetFlags;
  if (t.TargetIpf) WriteLineEnd(c, c.OutFile);
  // The character of the following line that was collected last is no part
  // of the heading.
  const std::int32_t own = c.HeadingTextCount - collected;
  if (own > 254)
    c.Reporter->ErrorAtLine("letzte \x9A" "berschrift zu lang oder nicht von Flie\xE1text getrennt",
                            "last heading has too much chars or is not seperated from running text",
                            kErrorRepeating);
  else if (own <= 0)
    c.Reporter->ErrorAtLine("\x9A" "berschrift fehlt nach Gliederungs-Punktbefehl",
                            "heading missing after heading dot command", kErrorAlways);
  c.InHeading = 0;
  EndHeadingLine(c, static_cast<Byte>(collected));
  if (IsRtfFamily(c)) WriteRtfListIndent(c);
  EmitTextChar(c, 0);
  g.HeadingJustStarted = 0;
  c.PendingBlankLines = (t.TargetIpf && !c.ProjectSettings.NewIpfc) ? 1 : 0;
  if (t.TargetIpf) {
    if (c.CenterAfterHeading) {
      c.OutFile.Write(":lines align=center.");
      c.CenterOpen = 1;
      c.CenterAfterHeading = 0;
    } else if (!c.TextFlowing) {
      c.OutFile.Write(":lines.");
      c.OutFile.Write(kCrLf);
    }
  }
  if (c.NormalFont != '@') WriteFontToggle(c, c.OutFile, c.NormalFont, false);
}

// One character of a raw HTML section.
void RawHtmlStep(Core& c, GeneratorRunState& g) {
  const char remembered = c.PrevPrevChar;
  ReadSourceChar(c);
  ++g.RawHtmlCount;
  if (remembered == kCR && c.PrevPrevChar == '.' && UpperAscii(c.PrevChar) == 'Q' &&
      UpperAscii(c.CurChar) == 'U') {
    while (!AtSourceEnd(c) && c.CurChar != kCR) ReadSourceChar(c);
    g.RawHtmlMode = 0;
    g.RawHtmlCount = 0;
    return;
  }
  if (c.TargetFlags.TargetHtml && g.RawHtmlCount > 2) {
    if (c.PrevPrevChar == kCR)
      c.OutFile.Write(kCrLf);
    else
      WriteRawChar(c.OutFile, c.PrevPrevChar);
  }
}

// The letters that may join a word in a run (`TakeWords`): word
// characters that are no toggle marker, no blank, tab, colon or line end;
// and those of them that the character writers write as they stand.
struct WordLetters {
  std::array<bool, 256> Letter{};
  std::array<bool, 256> Plain{};
  // Both in one byte per code for `ScanLetters`: `kNoLetter`, or
  // `kLetterNotPlain` for a letter that is not plain, or 0.
  std::array<std::uint8_t, 256> Kind{};
  // "A" to "Z" and "a" to "z" are all plain letters.
  bool AsciiLettersPlain = false;
};

constexpr std::uint8_t kNoLetter = 1;
constexpr std::uint8_t kLetterNotPlain = 2;

WordLetters WordLetterTable(const Core& c) {
  WordLetters t;
  std::array<bool, 256>& letters = t.Letter;
  for (unsigned code = 0; code < 256; ++code) letters[code] = c.WordCharTable[code] != 0;
  for (std::size_t i = 0; i < c.MarkerString.size() && i < static_cast<std::size_t>(kToggleCount); ++i)
    letters[Code(c.MarkerString[i])] = false;
  for (const char ch : {'\0', kCR, '\t', ' ', ':'}) letters[Code(ch)] = false;
  if (const std::array<bool, 256>* plain = PlainTextChars(c))
    for (unsigned code = 0; code < 256; ++code) t.Plain[code] = letters[code] && (*plain)[code];
  for (unsigned code = 0; code < 256; ++code)
    t.Kind[code] = !letters[code] ? kNoLetter : (t.Plain[code] ? 0 : kLetterNotPlain);
  t.AsciiLettersPlain = true;
  for (unsigned code = 'A'; code <= 'z'; ++code)
    if ((code <= 'Z' || code >= 'a') && t.Kind[code] != 0) t.AsciiLettersPlain = false;
  return t;
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;

// Of eight bytes (the first one lowest), bit 7 of each that is an ASCII
// letter: with "A" to "Z" folded onto "a" to "z", a byte below 128 from "a"
// on and not above "z".  No byte carries into the next.
std::uint64_t AsciiLetterBits(std::uint64_t eight) {
  const std::uint64_t folded = (eight | (0x20 * kEveryByte)) & (0x7F * kEveryByte);
  const std::uint64_t fromA = folded + (0x80 - 'a') * kEveryByte;
  const std::uint64_t aboveZ = folded + (0x80 - 'z' - 1) * kEveryByte;
  return fromA & ~aboveZ & ~eight & (0x80 * kEveryByte);
}

// The letters from `p` on: where they end, and whether all of them are plain.
struct LetterRun {
  SourcePos End = 0;
  bool Plain = true;
};

// Eight bytes are classified at a time and the first that is no letter is
// found in their kinds, without a branch per letter.  It runs once for every
// word: it is written out where it is called.
[[gnu::always_inline]] inline LetterRun ScanLetters(const WordLetters& table, const std::string& bytes,
                                                    SourcePos p) {
  const char* const data = bytes.data();
  const std::size_t size = bytes.size();
  // Where the ASCII letters are plain letters, a run of them is passed over
  // first, eight bytes at a time.
  if (table.AsciiLettersPlain && std::endian::native == std::endian::little) {
    for (; p + 8 <= size; p += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, data + p, sizeof eight);
      const std::uint64_t others = ~AsciiLetterBits(eight) & (0x80 * kEveryByte);
      if (others != 0) {
        p += static_cast<unsigned>(std::countr_zero(others)) / 8;
        if (table.Kind[Code(data[p])] == kNoLetter) return {p, true};
        break;
      }
    }
  }
  std::uint64_t notPlain = 0;
  for (; p + 8 <= size; p += 8) {
    std::uint64_t kinds = 0;
    for (unsigned k = 0; k < 8; ++k) kinds |= std::uint64_t{table.Kind[Code(data[p + k])]} << (8 * k);
    const std::uint64_t stops = kinds & 0x0101010101010101u;
    if (stops != 0) {
      const unsigned bit = static_cast<unsigned>(std::countr_zero(stops));
      notPlain |= kinds & ((std::uint64_t{1} << bit) - 1);
      return {p + bit / 8, notPlain == 0};
    }
    notPlain |= kinds;
  }
  for (; p < size && table.Letter[Code(data[p])]; ++p) notPlain |= table.Kind[Code(data[p])];
  return {p, notPlain == 0};
}

// Inside a line of running text, with no list line starting, no line
// drawing, footnote, table, link, marked index expression or toggle change
// pending, a letter only joins the word that the link emitter collects and
// counts a column, and a blank (one that neither wraps the line nor is a
// marker of its own) ends the word.  Such letters and blanks are taken here,
// with the state the character layers would leave; any other character
// goes through them as usual.
bool PlainWordState(const Core& c, const GeneratorRunState& g) {
  return !(c.CurChar == kCR || g.LineStart || c.LineDrawing || c.TogglesChanged || g.InsideFootnote ||
           c.InsideMarkedKeyword || g.LinkEndPos != 0 || c.InHeading || g.DotLineMode || !c.ConditionTrue ||
           g.TableOpen || g.RawHtmlMode || c.TraceChars);
}

void TakeWords(Core& c, GeneratorRunState& g, const WordLetters& table) {
  const std::array<bool, 256>& letters = table.Letter;
  const std::array<bool, 256>& plainLetters = table.Plain;
  const std::string& bytes = c.SourceBuffer.Bytes;
  const bool blankIsLetter = c.WordCharTable[Code(' ')] != 0;
  while (PlainWordState(c, g)) {
    const char marker = c.KeywordMarkerChar;
    const bool notes = g.FootnotesEnabled != 0;
    // Without a keyword marker, footnote marker or picture among the letters
    // the letters' table alone decides.
    const bool lettersAlone = !letters[Code(marker)] &&
                              !(notes && (letters[Code(g.NoteBeginChar)] || letters[Code(g.NoteEndChar)])) &&
                              c.GraphicsTable.size() <= 1;
    // Words of plain letters that no keyword bucket holds, each with the
    // blank after it, are written as one run: each of them would be written
    // as it stands and leave the state for the next one as it found it.  (A
    // letter is no footnote end marker here, so the blank after it stays.)
    if (lettersAlone && !blankIsLetter && marker != ' ' && c.GraphicsIndex[Code(' ')] == 0 &&
        !(notes && (g.NoteBeginChar == ' ' || g.NoteEndChar == ' ')) && PlainWordsWrittenAsTheyStand(c)) {
      SourcePos runStart = c.SourceBuffer.ReadPos;
      SourcePos p = runStart;
      std::int16_t column = g.ColumnCount;
      // The run so far goes out, and the reader after it.
      const auto writeRun = [&] {
        c.OutFile.Write(std::string_view(bytes).substr(runStart, p - runStart));
        c.SkipBlankAfterMarkup = 0;
        c.LastEmittedChar = ' ';
        TakePlainTextTo(c, p);
        g.ColumnCount = column;
        g.TextCharsSinceHeading += static_cast<std::int32_t>(p - runStart);
        runStart = p;
      };
      for (;;) {
        const LetterRun word = ScanLetters(table, bytes, p);
        const SourcePos q = word.End;
        if (q == p || !word.Plain || q >= bytes.size() || bytes[q] != ' ' ||
            KeywordBucketInUse(c.Keywords, std::string_view(bytes).substr(p, q - p)))
          break;
        const std::int16_t before = static_cast<std::int16_t>(column + static_cast<int>(q - p));
        p = q + 1;
        if (before >= 80 && c.TextFlowing) {
          // The blank one past column 80 wraps the line, as the column layer
          // does it: the word and the blank, then the line end.
          column = static_cast<std::int16_t>(before + 1);
          writeRun();
          WriteLineEnd(c, c.OutFile);
          column = static_cast<std::int16_t>(column % 8);
          g.ColumnCount = column;
        } else {
          column = static_cast<std::int16_t>(before + 1);
        }
      }
      if (p > runStart) writeRun();
    }
    // The next word on its own.
    const SourcePos start = c.SourceBuffer.ReadPos;
    SourcePos p = start;
    bool plain = true;
    if (lettersAlone) {
      const LetterRun word = ScanLetters(table, bytes, p);
      p = word.End;
      plain = word.Plain;
    } else {
      for (; p < bytes.size(); ++p) {
        const char ch = bytes[p];
        if (!letters[Code(ch)] || ch == marker || c.GraphicsIndex[Code(ch)] != 0 ||
            (notes && (ch == g.NoteBeginChar || ch == g.NoteEndChar)))
          break;
        plain &= plainLetters[Code(ch)];
      }
    }
    const std::size_t n = p - start;
    const std::int16_t column = static_cast<std::int16_t>(g.ColumnCount + static_cast<int>(n));
    const char beforeBlank = n > 0 ? bytes[p - 1] : c.CurChar;
    // The blank after a footnote's end marker is dropped, one past column 80
    // wraps the line.
    if (p >= bytes.size() || bytes[p] != ' ' || blankIsLetter || marker == ' ' ||
        c.GraphicsIndex[Code(' ')] != 0 ||
        (notes && (g.NoteBeginChar == ' ' || g.NoteEndChar == ' ' ||
                   (g.NoteEndChar != 0 && beforeBlank == g.NoteEndChar))) ||
        (column >= 80 && c.TextFlowing)) {
      if (n > 0) {
        const std::string_view word = std::string_view(bytes).substr(start, n);
        // The line end ends the word before anything else is written: a word
        // of plain letters that no keyword bucket holds is written at once,
        // as the link emitter would write it then.
        if (p < bytes.size() && bytes[p] == kCR && plain && PlainWordsWrittenAsTheyStand(c) &&
            !KeywordBucketInUse(c.Keywords, word)) {
          c.OutFile.Write(word);
          c.SkipBlankAfterMarkup = 0;
        } else {
          c.MarkedText.append(word);
        }
        g.ColumnCount = column;
        g.TextCharsSinceHeading += static_cast<std::int32_t>(n);
        c.LastEmittedChar = bytes[p - 1];
        TakePlainTextTo(c, p);
      }
      return;
    }
    TakePlainTextTo(c, p + 1);
    g.ColumnCount = static_cast<std::int16_t>(column + 1);
    EmitWordAndBlank(c, std::string_view(bytes).substr(start, n + 1), plain);
    g.TextCharsSinceHeading += static_cast<std::int32_t>(n + 1);
  }
}

// The main loop of the output pass, up to the end of the source.
void OutputPassLoop(Core& c, GeneratorRunState& g) {
  const bool wordStar = c.IniSettings.WordStarFormat != 0;
  const SourceBufferBlock& buffer = c.SourceBuffer;
  const WordLetters wordLetters = WordLetterTable(c);
  while (buffer.ReadPos < buffer.Bytes.size()) {
    if (g.RawHtmlMode) {
      RawHtmlStep(c, g);
      continue;
    }
    ReadSourceChar(c);
    // Most characters are plain running text inside a line: none of the
    // steps below but the last applies to them.
    if (c.CurChar != kCR && c.PrevChar != kCR && !g.DotLineMode && !c.InHeading && c.ConditionTrue &&
        !g.TableOpen && g.LinkEndPos == 0) {
      WriteListLine(c, c.CurChar);
      ++g.TextCharsSinceHeading;
      if (!wordStar) TakeWords(c, g, wordLetters);
      continue;
    }
    if (g.LinkEndPos != 0 && c.SourceBuffer.ReadPos == g.LinkEndPos && c.ConditionTrue) CloseLinkSpan(c);

    // A line end.
    if (c.CurChar == kCR) {
      if (g.DotLineMode) {
        // A line too short for a two-letter code (".7", a lone ".") goes to
        // the interpreter as well, which reports it.
        const std::string code = DotCommandCode(c.CommandArgument);
        if (c.ConditionTrue)
          DoDotCommand(c, code);
        else
          HandleConditionalCommand(c, code, false);
        // A count lowered below zero wraps, as the paragraph logic expects.
        c.BlankLineRun = static_cast<Byte>(c.BlankLineRun - 1);
        g.DotLineMode = 0;
        c.CommandArgument.clear();
      } else if (c.ConditionTrue) {
        if (g.TableOpen) {
          ScanTableLine(c);
        } else {
          if (g.LineStart && !c.LineDrawing && g.LineListChar != kCR && g.LineIndent > 0) {
            ListLevelFromIndent(c);
            g.LineStart = 0;
          }
          if (wordStar && !c.LineDrawing && c.PrevChar == '-' && PeekChar(c) != '.')
            c.CurChar = 0;
          else if (c.WordCharTable[Code(c.PrevChar)])
            WriteBodyChar(c, 0);
        }
      }
    }

    // Heading text.
    int collected = 0;
    if (c.InHeading && c.ConditionTrue) {
      if (c.CurChar == kCR) {
        if (c.BlankLineRun == 0 && !wordStar) AddHeadingChar(c, ' ');
      } else if (!g.DotLineMode && c.CurChar != 0 && !(c.CurChar == '.' && c.PrevChar == kCR)) {
        AddHeadingChar(c, c.CurChar);
        collected = 1;
      }
    }

    // The first character of a line.
    if (c.PrevChar == kCR && c.CurChar != kCR) {
      if (c.CurChar == '.') {
        if (c.InHeading && g.HeadingJustStarted) {
          if (c.TargetFlags.TargetIpf) {
            WriteLineEnd(c, c.OutFile);
            if (c.ProjectSettings.NewIpfc) WriteLineEnd(c, c.OutFile);
          }
          g.HeadingJustStarted = 0;
        }
      } else if (c.ConditionTrue && !g.TableOpen) {
        if (c.BlankLineRun != 199 && !c.LineDrawing) {
          if (c.InHeading) {
            if (c.BlankLineRun == 0) {
              if (!wordStar) WriteBodyChar(c, ' ');
            } else {
              EndHeadingAtParagraph(c, g, collected);
            }
          } else {
            g.LastBlankRun = c.BlankLineRun;
            if (c.ListDepth > 0 && c.BlankLineRun > 0 && c.TextFlowing && !wordStar) --c.BlankLineRun;
            c.PendingBlankLines = c.BlankLineRun;
          }
        }
        c.BlankLineRun = 0;
        g.LineStart = 1;
        g.LineIndent = 0;
        g.LineListChar = 0;
      }
    }

    // The character itself.
    if (g.DotLineMode) {
      if (c.CommandArgument.size() < 255) c.CommandArgument += c.CurChar;
    } else if (c.CurChar == '.' && c.PrevChar == kCR) {
      if (c.IniSettings.SoftReturns && !wordStar && c.ConditionTrue &&
          SentenceEndChars.find(c.PrevPrevChar) == std::string_view::npos &&
          c.BlankLineRun < 255)
        ++c.BlankLineRun;
      g.DotLineMode = 1;
    } else if (c.ConditionTrue) {
      if (g.TableOpen)
        ScanTableLine(c);
      else
        WriteListLine(c, c.CurChar);
      if (c.CurChar != kCR) ++g.TextCharsSinceHeading;
    }
    if (!wordStar) TakeWords(c, g, wordLetters);
  }
}

// Step 20: the ending of the target.
void WriteTargetEnding(Core& c) {
  tOutputFile& out = c.OutFile;
  const TargetFlagsRecord& t = c.TargetFlags;
  if (t.TargetHtml || t.TargetIpf) CloseListsAtRunEnd(c);
  if (t.TargetHtml) {
    EndHtmlPage(c, 1);
  } else if (t.TargetRtf) {
    EndRtfListParagraph(c);
    out.Put('}');
    WriteRtfFootnoteTopics(c);
    out.Write("}}");
  } else if (t.TargetIpf) {
    if (!c.TextFlowing) {
      out.Write(":elines.");
      out.Write(kCrLf);
    }
    out.Write(".br");
    out.Write(kCrLf);
    out.Write(":euserdoc.");
    out.Write(kCrLf);
  }
}

std::string ReportPageName(Core& c) { return ApplyFileNameCase(c, c.SourceStem + c.HtmlExtension); }

void ReportResult(Core& c, GeneratorRunState& g, const std::string& reportPage) {
  const TargetFlagsRecord& t = c.TargetFlags;
  if (t.TargetHtml) {
    if (t.TargetHtmlHelp) Report(c, "HHP-Datei erstellt", "HHP file created", false);
    const std::int64_t n = std::int64_t{c.IndexPageWanted} + c.CurrentPage + g.ExtraPageCount + 1;
    const std::string count = std::to_string(n);
    Report(c, count + " HTML-Dateien erfolgreich erstellt", "successful creation of " + count + " HTML files",
           false);
    Report(c, "Es wurde eine Info-Datei " + reportPage + " angelegt", "Info file " + reportPage + " created.",
           false);
  } else if (t.TargetIpf) {
    Report(c, "IPF-Datei erfolgreich erstellt.", "Successful creation of IPF file.", false);
  } else if (t.TargetRtfText) {
    Report(c, "RTF-Datei erfolgreich erstellt.", "Successful creation of RTF file.", false);
  } else {
    Report(c, "RTF- und HPJ-Datei erfolgreich erstellt.", "Successful creation of RTF and HPJ file.", false);
  }
}

// The full path of an output file and the system's text for `error`.
std::string PathAndReason(const std::string& name, int error) {
  const std::string path = platform::AbsolutePath(name);
  return error == 0 ? path : path + " (" + platform::IoStatus{error}.Message() + ")";
}

}  // namespace

void StopCreateFailure(Core& c, const std::string& name, int error) {
  const std::string what = PathAndReason(name, error);
  Report(c, "Ausgabedatei " + what + " kann nicht angelegt werden. Programmabbruch.",
         "Error while creating target file " + what + ". Program stopped.", true);
  c.Reporter->JobFinished(kJobCannotCreateOutput);
}

void StopWriteFailure(Core& c, const std::string& name, int error) {
  const std::string what = PathAndReason(name, error);
  Report(c, "Ausgabedatei " + what + " kann nicht geschrieben werden. Programmabbruch.",
         "Error while writing target file " + what + ". Program stopped.", true);
  c.Reporter->JobFinished(kJobCannotCreateOutput);
}

void CreateOutputChecked(Core& c, tOutputFile& file, const std::string& name) {
  if (file.IsOpen()) CloseOutputChecked(c, file);
  CheckNotRunInput(c, platform::ToFsPath(name), name);
  if (!file.Create(name)) StopCreateFailure(c, name, file.ErrorCode());
}

void CloseOutputChecked(Core& c, tOutputFile& file) {
  if (!file.Close()) StopWriteFailure(c, file.Name(), file.ErrorCode());
}

void CheckOutputWritten(Core& c, tOutputFile& file) {
  if (file.Failed()) StopWriteFailure(c, file.Name(), file.ErrorCode());
}

namespace {

// The seven flags of the first target among the project's switches; none
// when no switch is set.
std::optional<TargetFlagsRecord> ProjectTargetFlags(const ProjectSettingsRecord& p) {
  TargetFlagsRecord t;
  if (p.Html) {
    t.TargetHtml = 1;
  } else if (p.HtmlHelp) {
    t.TargetHtml = 1;
    t.TargetHtmlHelp = 1;
  } else if (p.Ipf) {
    t.TargetIpf = 1;
  } else if (p.WinHelp3) {
    t.TargetRtf = 1;
    t.TargetWinHelp3 = 1;
  } else if (p.WinHelp4) {
    t.TargetRtf = 1;
    t.TargetWinHelp4 = 1;
  } else if (p.RtfText || p.RtfTextCc) {
    t.TargetRtf = 1;
    t.TargetRtfText = 1;
  } else {
    return std::nullopt;
  }
  return t;
}

// The settings that the project's target decides for one run, in
// `IniSettings` while the run lasts: rtftext and rtftextcc choose the colour
// correction, "/internal" the internal contents without a contents file.
// Every exit gives the user's own values back, so that the environment
// neither counts them as changed nor saves them.
class RunTargetSettings {
 public:
  explicit RunTargetSettings(Core& c)
      : c_(c),
        colorCorrection_(c.IniSettings.ColorCorrection),
        internalContents_(c.IniSettings.InternalContents),
        cntFile_(c.IniSettings.CntFile) {
    const std::optional<TargetFlagsRecord> t =
        c.TargetGiven ? ProjectTargetFlags(c.ProjectSettings) : std::nullopt;
    if (!t) return;  // the settings file decides
    if (t->TargetRtfText) c.IniSettings.ColorCorrection = c.ProjectSettings.RtfTextCc;
    if (c.InternalMode) {
      c.IniSettings.InternalContents = 1;
      c.IniSettings.CntFile = 0;
    }
  }
  ~RunTargetSettings() {
    c_.IniSettings.ColorCorrection = colorCorrection_;
    c_.IniSettings.InternalContents = internalContents_;
    c_.IniSettings.CntFile = cntFile_;
  }
  RunTargetSettings(const RunTargetSettings&) = delete;
  RunTargetSettings& operator=(const RunTargetSettings&) = delete;

 private:
  Core& c_;
  Byte colorCorrection_;
  Byte internalContents_;
  Byte cntFile_;
};

}  // namespace

void SetTargetFlags(Core& c) {
  if (!c.TargetGiven) return;
  // Without a target among the project's switches the flags stay.
  if (const std::optional<TargetFlagsRecord> t = ProjectTargetFlags(c.ProjectSettings)) c.TargetFlags = *t;
}

void InitRun(Core& c) {
  IniSettingsRecord& ini = c.IniSettings;
  c.NoErrorSoFar = 1;
  c.IndexGroupsBuilt = 0;
  c.PageNameList.clear();
  PageNamesChanged(c);
  c.InsideHtmlTag = 0;

  c.HardSpaceChar = ini.WordStarFormat ? '\x1C' : ' ';

  if (ini.IsoCodepage)
    BuildIsoCaseTable(c);
  else
    BuildCaseTable(c);
  BuildWordCharTable(c);

  const std::size_t extLength = c.ProjectSettings.FatNames ? 4 : (ini.ExtensionLength == 4 ? 4 : 5);
  c.HtmlExtension = Cut(".HTML", extLength);
  c.HeadExtension = Cut(".HEAD", extLength);
  if (!ini.OtherLettersUpper) {
    c.HtmlExtension = LowerCaseStr(c, c.HtmlExtension);
    c.HeadExtension = LowerCaseStr(c, c.HeadExtension);
  }

  CompileFontTable(c);

  SplitWords(c, ini.EndingOfWords);
  for (std::size_t i = 0; i < c.WordEndings.size(); ++i) c.WordEndings[i] = c.WordArray[i];

  c.FramesUsed = 0;
  ParseButtons(c, 0, ini.FirstLineFunction);
  ParseButtons(c, 1, ini.LastLineFunction);
  ParseFirstLastLineItems(c, 0, ini.FirstLineText);
  ParseFirstLastLineItems(c, 1, ini.LastLineText);

  c.NoFramesMode = (c.ProjectSettings.NoFrames || ini.NoFramesFootnotes) ? 1 : 0;

  if (c.ProjectSettings.PrefixFileNames) {
    SetCut(c.HtmlPrefix, platform::FileNamePart(c.SourceBareStem), 40);
  } else {
    std::string value = c.ProjectPreFileName != "*" ? c.ProjectPreFileName : c.IniPreFileName;
    // An empty value asks for no prefix.
    if (!value.empty() && value.back() == '*') {
      value.pop_back();
    } else if (!value.empty()) {
      Report(c, "falsche Verwendung von \"pre filename\"", "wrong usage of \"pre filename\"", true);
    }
    SetCut(c.HtmlPrefix, value, 40);
  }
}

void ChmFileName(Core& c) {
  const std::string name = ApplyFileNameCase(c, ChangeFileExt(c.MainSourceName, "CHM"));
  SetCut(c.ChmName, std::string_view(name).substr(FileNamePartStart(name)), 255);
}

void Generate(Core& c) {
  // Set again only when this run reaches its result.
  c.JobSucceeded = 0;
  if (c.SourceFileList.empty()) {
    Report(c, "Es wurde keine Quelldatei angegeben!", "Enter a source file first!", true);
    if (c.GuiPresent)
      Report(c, "(siehe Ansicht - Einstellungen - Main)", "(see View - Settings - Main)", true);
    c.Reporter->JobFinished(kJobMissingInput);
  }

  RunScope scope(c);
  GeneratorRunState& g = scope.State();
  RunConditionWords conditionWords(c);
  const TargetFlagsRecord& t = c.TargetFlags;

  // Initialisation.
  InitRun(c);
  ResetPrescanState(c);
  ResetLinkEmitterState(c);
  ResetGraphicsFiles(c);
  c.Reporter->ShowSuccess();
  g.FirstOutputFile = 1;
  c.Prescan = 1;
  SetTargetFlags(c);
  RunTargetSettings targetSettings(c);
  // The head file of every page, looked at once.
  if (t.TargetHtml) g.EveryHeadExists = UsableHeadFile(c, c.HtmlPrefix + "EVERY" + c.HeadExtension) ? 1 : 0;
  if (!c.AnalyseOnly) {
    if (t.TargetWinHelp3) c.NoFramesMode = 1;
    AddTargetConditionWords(c, conditionWords);
    ReportTargetLine(c);
    TakeStartTime(c);
  }
  Report(c, "Einlesen der Quelldatei...", "Reading source file...", false);
  LoadSourceFiles(c);
  SetUpToggleMarkers(c);
  ResetPassState(c, g);

  // The heading pass.
  Report(c, "Indizierung der \x9A" "berschriften", "Indexing headings", false);
  for (int i = 1; i <= c.ButtonCount && i < static_cast<int>(c.ButtonHeading.size()); ++i) {
    c.ButtonHeading[static_cast<std::size_t>(i)] = nullptr;
    if (i < static_cast<int>(c.ButtonUrl.size())) c.ButtonUrl[static_cast<std::size_t>(i)].reset();
  }
  c.ProgressCount = 0;
  c.ProgressInterval = 30;
  c.ProgressTotalKnown = 0;
  IndexHeadings(c);
  c.HeadingKeywords.assign(std::size_t{g.LastHeadingIndex} + 2, nullptr);
  g.FootnotesEnabled = 0;
  c.Reporter->PassBoundary();

  // The link pass.
  Report(c, "Indizierung der Querverweise", "Indexing links", false);
  c.ProgressTotal = c.ProgressCount;
  c.ProgressCount = 0;
  c.ProgressInterval = 30;
  c.ProgressTotalKnown = 0;
  c.IndexPageWanted = 0;
  c.BitmapDirUsed = 0;
  PrescanSource(c);

  if (c.AnalyseOnly) {
    c.Reporter->RefreshViews();
    c.Reporter->JobFinished(kJobNormalEnd);
  }

  // The output pass.
  c.CommandArgument.clear();
  c.Reporter->PassBoundary();
  c.ProgressCount = 0;
  c.ProgressInterval = 3;
  c.ProgressTotalKnown = 1;
  g.NotesFont = '@';
  c.NormalFont = '@';
  c.AlternateFont = '@';
  g.TopicFont = '@';
  // The pages of an HTML run are written in the background from its second
  // file on (the first one makes sure the target directory exists).
  if (t.TargetHtml) g.DeferPageFiles = g.OutputFileSystem == nullptr ? 1 : 0;
  if (t.TargetHtml)
    WriteHtmlRun(c);
  else if (t.TargetIpf)
    OpenIpfOutput(c);
  else
    OpenRtfOutput(c, g);
  if (t.TargetHtml) {
    ScanBackgroundAttribute(c, c.IniSettings.BodyTags);
    ScanBackgroundAttribute(c, c.IniSettings.ContentsTags);
  }
  ResetOutputPassState(c, g);
  OutputPassLoop(c, g);
  CloseUnendedLineDrawing(c);
  CloseUnendedTable(c);
  WriteBodyChar(c, 0);
  CloseUnendedFootnote(c);
  CloseLinkSpan(c);
  WriteLineEnd(c, c.OutFile);

  // The ending.
  WriteTargetEnding(c);
  std::string reportPage;
  if (t.TargetHtml) {
    FinishPageFiles(c);
    reportPage = ReportPageName(c);
    OpenOutputFile(c, c.OutFile, "", reportPage, 0);
    WriteProjectReport(c);
    CloseOutputChecked(c, c.OutFile);
  }
  c.Reporter->PassBoundary();
  if (IsWinHelp(c)) {
    WriteHpjFile(c);
    if (c.IniSettings.CntFile) WriteCntFile(c);
  } else if (t.TargetHtmlHelp) {
    WriteHhpFile(c);
  }
  if (!t.TargetHtml) CloseOutputChecked(c, c.OutFile);
  FinishHelpIdFiles(c);
  CheckOutputWritten(c, c.OutFile);
  if (!c.GuiPresent) FreeSourceBuffer(c);

  // The result.
  if (g.UnmatchedUserButton)
    Report(c,
           "Hinweis: Nicht f\x81r jeden User Button in der Ini-Datei ist eine korrespondierende "
           ".ID-Markierung vorhanden",
           "Note: Not every user button entry in the ini file has got an .ID command in the text!", false);
  FinishPageFiles(c);
  c.JobSucceeded = 1;
  ReportResult(c, g, reportPage);
  c.Reporter->ProgressDone();
  CheckGraphicsFiles(c);
  if (t.TargetHtml && !t.TargetHtmlHelp) c.Reporter->RefreshViews();
}
