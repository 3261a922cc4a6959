#include "parser/scanner.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "core/code_pages.h"
#include "core/core_state.h"
#include "core/output.h"
#include "core/char_writers.h"

namespace {

constexpr char kCR = '\r';
constexpr unsigned char kEmbeddedCommand = 0x1D;
constexpr unsigned char kEmbeddedCharCommand = 0x12;
constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kSoftLineEnd = 0x8D;
constexpr unsigned char kHardSpace = 0xA0;
constexpr unsigned char kWordStarBlank = 0x0F;
constexpr std::size_t kArgumentCapacity = 255;
constexpr std::size_t kConditionLength = 199;
constexpr std::size_t kParagraphTextLength = 254;
constexpr int kShortTextLength = 51;

unsigned char Peek(const Core& c) { return static_cast<unsigned char>(PeekChar(c)); }

// Takes the next byte (nothing at the end).
void SkipByte(Core& c) {
  char ignored;
  if (!AtSourceEnd(c)) GetChar(c, ignored);
}

char NextByte(Core& c) {
  char ch = 0;
  GetChar(c, ch);
  return ch;
}

void CountLineEnd(Core& c) {
  if (c.BlankLineRun < std::numeric_limits<Byte>::max()) ++c.BlankLineRun;
}

// An embedded WordStar command, its opening 0x1D in `CurChar`: skipped up to
// the 0x1D that follows its first two bytes again.  False when the source
// ends inside it.
bool SkipEmbeddedCommand(Core& c, unsigned char& first) {
  if (AtSourceEnd(c)) return false;
  const unsigned char b1 = static_cast<unsigned char>(NextByte(c));
  if (AtSourceEnd(c)) return false;
  const unsigned char b2 = static_cast<unsigned char>(NextByte(c));
  unsigned char p1 = b1, p2 = b2;
  for (;;) {
    if (AtSourceEnd(c)) return false;
    const unsigned char x = static_cast<unsigned char>(NextByte(c));
    if (x == kEmbeddedCommand && p1 == b1 && p2 == b2) break;
    p1 = p2;
    p2 = x;
  }
  first = b1;
  return true;
}

// The character an ESC sequence stands for: the byte after the ESC, all eight
// bits, with the closing byte after it skipped.  A sequence cut off by the end
// of the source gives a blank.
char EscapedChar(Core& c) {
  if (AtSourceEnd(c)) return ' ';
  const char ch = NextByte(c);
  SkipByte(c);
  return ch;
}

// WordStar 4 decoding of the byte in `CurChar`.  False when the source ended
// inside an embedded command (`CurChar` then stays 0x1D).
bool DecodeWordStar(Core& c) {
  while (static_cast<unsigned char>(c.CurChar) == kEmbeddedCommand) {
    unsigned char first = 0;
    if (!SkipEmbeddedCommand(c, first)) return false;
    if (first == kEmbeddedCharCommand) {
      c.CurChar = 1;
    } else {
      if (AtSourceEnd(c)) return false;
      c.CurChar = NextByte(c);
    }
  }
  const unsigned char byte = static_cast<unsigned char>(c.CurChar);
  const unsigned char c7 = byte & 0x7F;
  if (c7 == kEsc) {
    c.CurChar = EscapedChar(c);
  } else if (c.CurChar == kCR) {
    CountLineEnd(c);
    SkipByte(c);
  } else if (byte == kSoftLineEnd) {
    SkipByte(c);
    while (!AtSourceEnd(c) && Peek(c) == kHardSpace) SkipByte(c);
    if (AtSourceEnd(c)) {
      c.CurChar = ' ';
    } else {
      const unsigned char next = static_cast<unsigned char>(NextByte(c));
      if ((next & 0x7F) == kEsc)
        c.CurChar = EscapedChar(c);
      else
        c.CurChar = static_cast<char>(next & 0x7F);
    }
  } else if (byte == kHardSpace) {
    c.CurChar = c.HardSpaceAsBlank ? ' ' : c.HardSpaceChar;
  } else if (byte == kWordStarBlank) {
    c.CurChar = ' ';
  } else {
    c.CurChar = static_cast<char>(c7);
  }
  return true;
}

void DecodePlain(Core& c) {
  if (c.CurChar != kCR) return;
  CountLineEnd(c);
  SkipByte(c);
  if (!c.IniSettings.SoftReturns) return;
  if (!SentenceEndTable[Code(c.PrevChar)] && c.BlankLineRun > 0) --c.BlankLineRun;
  if (c.PrevChar == kCR) {
    if (c.BlankLineRun >= 2)
      CountLineEnd(c);
    else
      c.BlankLineRun = 2;
  }
}

// The number of a ".NR" or ".HD" argument, blanks around it ignored; false
// when the text is no number of 0 to `kLargestCounterRequest`.
bool ParseCounterNumber(std::string_view text, std::uint32_t& number) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  const std::size_t last = text.find_last_not_of(' ');
  text = text.substr(first, last - first + 1);
  std::uint64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return false;
    value = value * 10 + static_cast<std::uint64_t>(ch - '0');
    if (value > kLargestCounterRequest) return false;
  }
  number = static_cast<std::uint32_t>(value);
  return true;
}

void ReadCounterRequest(Core& c, bool readArgument, std::uint32_t& pending, std::string_view german,
                        std::string_view english) {
  if (!c.TargetFlags.TargetHtml) return;
  if (readArgument) ReadCommandArgument(c);
  std::uint32_t number = 0;
  if (ParseCounterNumber(CommandArgumentText(c, readArgument), number)) {
    pending = number;
  } else {
    c.Reporter->ErrorAtLine(german, english, kErrorAlways);
    pending = 0;
  }
}

// The walk of `ReadSourceLineAt` and `CopySourceTextAt` over the paragraph at
// `position`: `take` gets every character (a soft line end as a blank, other
// line ends not at all) and answers whether to go on.
template <typename Take>
void WalkParagraphAt(Core& c, SourcePos position, Take take) {
  ReaderState saved;
  SaveReaderState(c, saved);
  SetReadPos(c, position);
  c.BlankLineRun = 0;
  bool first = true;
  const bool plainSource = !c.IniSettings.WordStarFormat && !c.TraceChars;
  const std::string& bytes = c.SourceBuffer.Bytes;
  while (!AtSourceEnd(c) && c.BlankLineRun == 0) {
    ReadSourceChar(c);
    // A command line ends the paragraph as it does in the output pass: a
    // soft line end does not join it to the text before.
    if (!first && c.CurChar == '.' && c.PrevChar == kCR) break;
    first = false;
    bool goOn;
    if (c.CurChar == kCR)
      goOn = take(c.IniSettings.SoftReturns && c.BlankLineRun == 0 ? ' ' : '\0', true);
    else
      goOn = take(c.CurChar, false);
    if (!goOn) break;
    // The rest of a line of plain source is taken as it stands.
    if (plainSource && c.CurChar != kCR) {
      SourcePos p = c.SourceBuffer.ReadPos;
      while (goOn && p < bytes.size() && bytes[p] != kCR) goOn = take(bytes[p++], false);
      TakePlainTextTo(c, p);
      if (!goOn) break;
    }
  }
  RestoreReaderState(c, saved);
}

// The rest of `ReadSourceChar` once the byte is in `CurChar`: decoding, line
// count and trace.
[[gnu::noinline]] void FinishSourceChar(Core& c) {
  if (c.IniSettings.WordStarFormat) {
    if (!DecodeWordStar(c)) return;
  } else {
    DecodePlain(c);
  }
  if (c.CurChar == kCR) {
    if (c.LineNumber < std::numeric_limits<std::int32_t>::max()) ++c.LineNumber;
    if (c.ShowLineCount && c.LineNumber % 10 == 0)
      c.Reporter->WriteText(std::to_string(c.LineNumber) + " ", false);
  }
  if (c.TraceChars && c.LineNumber >= c.DebugLevel && !(c.DebugMain && c.Prescan)) {
    if (c.CurChar == kCR)
      c.Reporter->WriteLine("", false);
    else
      c.Reporter->WriteText(std::string_view(&c.CurChar, 1), false);
  }
}

}  // namespace

void ReadSourceChar(Core& c) {
  c.PrevPrevChar = c.PrevChar;
  c.PrevChar = c.CurChar;
  // `GetChar`, written out.
  SourceBufferBlock& buffer = c.SourceBuffer;
  c.CurChar = buffer.ReadPos < buffer.Bytes.size() ? buffer.Bytes[buffer.ReadPos++] : '\0';
  // A plain source character inside a line needs nothing more.
  if (c.CurChar != kCR && !c.IniSettings.WordStarFormat && !c.TraceChars) return;
  FinishSourceChar(c);
}

void SkipPlainText(Core& c, bool useStop, char stop, std::string_view otherStops) {
  if (c.CurChar == kCR || c.IniSettings.WordStarFormat || c.TraceChars) return;
  const std::string& bytes = c.SourceBuffer.Bytes;
  const char* const data = bytes.data();
  const SourcePos start = c.SourceBuffer.ReadPos;
  if (start >= bytes.size()) return;
  // The line end, then the stop character before it.
  const void* lineEnd = std::memchr(data + start, kCR, bytes.size() - start);
  SourcePos p = lineEnd ? static_cast<SourcePos>(static_cast<const char*>(lineEnd) - data) : bytes.size();
  if (useStop && stop != kCR) {
    if (const void* found = std::memchr(data + start, stop, p - start))
      p = static_cast<SourcePos>(static_cast<const char*>(found) - data);
  }
  for (const char other : otherStops) {
    if (other == kCR) continue;
    if (const void* found = std::memchr(data + start, other, p - start))
      p = static_cast<SourcePos>(static_cast<const char*>(found) - data);
  }
  TakePlainTextTo(c, p);
}

void TakePlainTextTo(Core& c, SourcePos p) {
  const char* const data = c.SourceBuffer.Bytes.data();
  const std::size_t n = p - c.SourceBuffer.ReadPos;
  if (n == 0) return;
  // The last three characters taken, as the reader's one-by-one steps leave them.
  if (n >= 3) {
    c.PrevPrevChar = data[p - 3];
    c.PrevChar = data[p - 2];
  } else if (n == 2) {
    c.PrevPrevChar = c.CurChar;
    c.PrevChar = data[p - 2];
  } else {
    c.PrevPrevChar = c.PrevChar;
    c.PrevChar = c.CurChar;
  }
  c.CurChar = data[p - 1];
  c.SourceBuffer.ReadPos = p;
}

bool AtDotCommandLine(const Core& c) { return c.CurChar == '.' && c.PrevChar == kCR; }

std::string ReadCommandCode(Core& c) {
  std::string code;
  for (int i = 0; i < 2 && c.CurChar != kCR && !AtSourceEnd(c); ++i) {
    ReadSourceChar(c);
    if (c.CurChar == kCR) break;
    code += c.CurChar;
  }
  return UpperCaseStr(code);
}

void SkipRestOfLine(Core& c) {
  while (!AtSourceEnd(c) && c.CurChar != kCR) ReadSourceChar(c);
}

void ReadCommandArgument(Core& c) {
  std::string& argument = c.CommandArgument;
  argument.clear();
  while (!AtSourceEnd(c) && c.CurChar != kCR) {
    ReadSourceChar(c);
    if (c.CurChar == ' ' && argument.empty()) continue;
    argument += c.CurChar;
    if (argument.size() >= kArgumentCapacity) {
      c.Reporter->ErrorAtLine("Punktbefehl zu lang", "dot command exceeds line", kErrorAlways);
      c.Reporter->JobFinished(kJobSourceError);
    }
  }
  if (!argument.empty() && argument.back() == kCR) argument.pop_back();
}

std::string_view CommandArgumentText(const Core& c, bool readArgument) {
  std::string_view text = c.CommandArgument;
  if (readArgument) return text;
  text = text.substr(std::min<std::size_t>(2, text.size()));
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

bool HandleConditionalCommand(Core& c, std::string_view code, bool readArgument) {
  if (code == "IF") {
    if (c.InsideIf)
      c.Reporter->ErrorAtLine("Letzte .IF-Bedingung nicht mit .END geschlossen",
                              "last .IF-condition not closed with .END", kErrorAlways);
    if (readArgument) ReadCommandArgument(c);
    for (char& ch : c.CommandArgument) ch = static_cast<char>(c.LowerCaseTable[Code(ch)]);
    const std::string condition(CommandArgumentText(c, readArgument).substr(0, kConditionLength));
    c.ConditionTrue = EvaluateIfCondition(c, condition) ? 1 : 0;
    c.InsideIf = 1;
    return true;
  }
  if (code == "EN") {
    c.ConditionTrue = 1;
    if (!c.InsideIf)
      c.Reporter->ErrorAtLine(".END ohne davor ge\x94" "ffnete .IF-Bedingung",
                              ".END located without beginning .IF-condition", kErrorAlways);
    c.InsideIf = 0;
    return true;
  }
  if (code == "EL") {
    c.ConditionTrue = c.ConditionTrue ? 0 : 1;
    return true;
  }
  if (code == "NR") {
    ReadCounterRequest(c, readArgument, c.PendingNr, "Hinter .NR mu\xE1 eine Zahl stehen",
                       "number behind .NR missing");
    return true;
  }
  if (code == "HD") {
    ReadCounterRequest(c, readArgument, c.PendingHd, "Hinter .HD mu\xE1 eine Zahl stehen",
                       "number behind .HD missing");
    return true;
  }
  return false;
}

bool IsConditionSymbolSet(const Core& c, std::string_view word) {
  for (int i = 1; i <= kDefinePlaces; ++i)
    if (c.DefineList[i] == word) return true;
  return false;
}

void ReportConditionSyntaxError(Core& c) {
  c.Reporter->ErrorAtLine("falsche Schreibweise der .IF-Bedingung", "wrong syntax in .IF condition",
                          kErrorAlways);
}

bool EvaluateIfCondition(Core& c, std::string_view text) {
  SplitWords(c, text);
  const std::string w1 = c.WordArray[0];
  const std::string w2 = c.WordArray[1];
  const std::string w3 = c.WordArray[2];
  if (w1.empty()) {
    ReportConditionSyntaxError(c);
    return false;
  }
  if (w2.empty()) return IsConditionSymbolSet(c, w1);
  if (w1 == "not") return !IsConditionSymbolSet(c, w2);
  if (w2 == "and" || w2 == "und" || w2 == "undzugleich" || w2 == "&" || w2 == "&&")
    return IsConditionSymbolSet(c, w1) && IsConditionSymbolSet(c, w3);
  if (w2 == "or" || w2 == "oder" || w2 == "|" || w2 == "||")
    return IsConditionSymbolSet(c, w1) || IsConditionSymbolSet(c, w3);
  ReportConditionSyntaxError(c);
  return false;
}

void ResetNumberingState(Core& c) {
  c.SplitPending = 0;
  c.SplitActive = 0;
  c.HeadingCounter = 0;
  c.PendingHd = 0;
  c.PendingNr = 0;
}

void StartSourcePass(Core& c) {
  ResetReader(c);
  ResetNumberingState(c);
  c.ConditionTrue = 1;
  c.InsideIf = 0;
  c.CurChar = kCR;
  c.PrevChar = 0;
  c.PrevPrevChar = 0;
}

CounterOverride& AppendNumberOverride(Core& c, std::uint32_t expected) {
  CounterOverride& entry = c.CounterOverrideList.emplace_back();
  entry.Expected = expected;
  entry.Line = c.LineNumber;
  return entry;
}

void ApplyHeadingNumberOverride(Core& c) {
  if (c.HeadingCounter < std::numeric_limits<std::uint32_t>::max()) ++c.HeadingCounter;
  const std::uint32_t expected = c.HeadingCounter;
  if (c.PendingHd > 0) {
    if (c.PendingHd >= c.HeadingCounter) {
      c.HeadingCounter = c.PendingHd;
    } else if (!c.Prescan) {
      const std::string number = std::to_string(c.PendingHd);
      Report(c, "Warnung: .HD" + number + " nicht hoch genug gesetzt", "Warning: .HD" + number + " value too low",
             true);
    }
    if (!c.Prescan) {
      CounterOverride& entry = AppendNumberOverride(c, expected);
      entry.Actual = c.HeadingCounter;
      entry.Requested = c.PendingHd;
      entry.Kind = kHeadingNumberOverride;
    }
  }
  c.PendingHd = 0;
}

void ApplyPageNumberOverride(Core& c) {
  if (c.CurrentPage < std::numeric_limits<std::int32_t>::max()) ++c.CurrentPage;
  const std::int32_t expected = c.CurrentPage;
  if (c.PendingNr > 0) {
    if (static_cast<std::int64_t>(c.PendingNr) >= c.CurrentPage) {
      c.CurrentPage = static_cast<std::int32_t>(c.PendingNr);
    } else if (!c.Prescan) {
      const std::string number = std::to_string(c.PendingNr);
      Report(c, "Warnung: .NR" + number + " nicht hoch genug gesetzt", "Warning: .NR" + number + " value too low",
             true);
    }
    if (!c.Prescan) {
      CounterOverride& entry = AppendNumberOverride(c, static_cast<std::uint32_t>(expected));
      entry.Actual = static_cast<std::uint32_t>(c.CurrentPage);
      entry.Requested = c.PendingNr;
      entry.Kind = kPageNumberOverride;
    }
  }
  c.PendingNr = 0;
}

void OnHeadingNumbering(Core& c, int level) {
  ApplyHeadingNumberOverride(c);
  if (c.SplitPending) {
    c.SplitActive = 1;
    c.SplitBaseLevel = static_cast<Byte>(level);
    c.SplitPage = 3 * static_cast<std::int32_t>(c.HeadingCounter);
  } else if (c.SplitActive && level <= c.SplitBaseLevel) {
    c.SplitActive = 0;
  }
}

std::string ReadSourceLineAt(Core& c, SourcePos position) {
  std::string text;
  std::size_t read = 0;
  WalkParagraphAt(c, position, [&](char ch, bool lineEnd) {
    if (!lineEnd || ch != '\0') text += ch;
    return ++read < kParagraphTextLength;
  });
  return text;
}

void CopySourceTextAt(Core& c, tOutputFile& file, SourcePos position, bool limit, SourceTextForm form,
                      bool dropQuotes, CollectedText* kept) {
  const bool throughWriter = form == SourceTextForm::Running || form == SourceTextForm::Escaped;
  const bool plain = form != SourceTextForm::Running;
  // The walk tells the reporter nothing unless lines are counted or traced:
  // the text is then written after the walk in one go.  The RTF writer
  // reports a character at the line of the walk, so there the text goes out
  // afterwards only when it is plain, and is otherwise written again during
  // a walk of its own.
  const bool collect = throughWriter && !c.ShowLineCount && !c.TraceChars;
  bool collecting = collect;
  std::string text;
  int read = 0;
  const auto take = [&](char ch, bool lineEnd) {
    const bool goOn = !(limit && ++read >= kShortTextLength);
    if (lineEnd && ch == '\0') return goOn;
    if (dropQuotes && (ch == '"' || ch == '\'')) return goOn;
    if (collecting) {
      text += ch;
      return goOn;
    }
    // The second half of a doubled toggle stands for nothing; a marker is no
    // character of a plain text.
    if (plain && IsMarkerByte(c, ch)) return goOn;
    if (throughWriter)
      WriteTextChar(c, file, ch);
    else if (form == SourceTextForm::Source || c.IniSettings.IsoCodepage)
      file.Put(ch);
    else
      file.Put(static_cast<char>(c.Cp850ToIsoTable[Code(ch)]));
    return goOn;
  };
  // A collected text depends on the source and the manner of reading only,
  // unless its first character is a line end (whose reading depends on the
  // character before the walk); the source does not change while a run lasts.
  // A text kept in that manner is taken without a look at the source.
  const CollectedText* cached = nullptr;
  const bool keep = kept != nullptr && collect && c.Run != nullptr;
  const Byte manner = static_cast<Byte>(8u | (limit ? 4u : 0u) | (dropQuotes ? 2u : 0u) |
                                        (c.HardSpaceAsBlank ? 1u : 0u));
  if (keep && kept->Manner == manner && kept->Position == position) {
    cached = kept;
  } else {
    WalkParagraphAt(c, position, take);
    if (keep && position < c.SourceBuffer.Bytes.size() && c.SourceBuffer.Bytes[position] != kCR) {
      kept->Text = std::move(text);
      kept->Manner = manner;
      kept->Position = position;
      cached = kept;
    }
  }
  if (!collect) return;
  const std::string& collected = cached != nullptr ? cached->Text : text;
  // A text without markers (nearly every one) is written as it was kept.
  std::string stripped;
  const bool markers =
      plain && std::any_of(collected.begin(), collected.end(), [&c](char ch) { return IsMarkerByte(c, ch); });
  if (markers) stripped = WithoutMarkers(c, collected);
  const std::string& written = markers ? stripped : collected;
  if (!c.TargetFlags.TargetRtf) {
    WriteRunningText(c, file, written);
  } else if (!written.empty() && !WritePlainText(c, file, written)) {
    collecting = false;
    read = 0;
    WalkParagraphAt(c, position, take);
  }
}
