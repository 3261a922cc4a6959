// The dot-command interpreter of the output pass.
#include "generator/dot_commands.h"

#include <algorithm>
#include <string>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/fonts.h"
#include "core/output.h"
#include "core/reporter.h"
#include "core/settings_record.h"
#include "core/short_string.h"
#include "generator/frame_split.h"
#include "generator/graphics_commands.h"
#include "generator/line_drawings.h"
#include "generator/lists.h"
#include "generator/run_state.h"
#include "generator/running_text.h"
#include "generator/tables.h"
#include "generator/topics.h"
#include "parser/panel_ids.h"
#include "parser/index_output.h"
#include "parser/link_emitter.h"
#include "parser/link_pass.h"
#include "parser/scanner.h"

namespace {

constexpr std::string_view kCrLf = "\r\n";
// Counted from the first character of the argument, so the blank after the code does not use up a
// place.
constexpr std::size_t kRestCapacity = 199;
// Longer than the six digits a valid ".HS" has, so the cut cannot turn a line that is too long
// into a valid one.
constexpr std::size_t kHsLevelsCapacity = 30;

// The command line without its trailing blanks.
std::string_view TrimmedLine(const Core& c) {
  // The result is a view into `CommandArgument` and holds only until that string changes. ".TI"
  // reads another line into it, so a view taken earlier must not be used after such a call.
  std::string_view line = c.CommandArgument;
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line;
}

bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A font letter of the font commands: "A" to "z" in code order.
bool IsFontLetter(char ch) { return Code(ch) >= Code('A') && Code(ch) <= Code('z'); }

// Reports the error count in the command's own line and clears it again on
// every way out of the command, a stop included.
struct CommandLineOffset {
  explicit CommandLineOffset(Core& core) : c(core) { c.ErrorLineOffset = 1; }
  ~CommandLineOffset() { c.ErrorLineOffset = 0; }
  // A copy would clear the offset at its own end, while the command is still running.
  CommandLineOffset(const CommandLineOffset&) = delete;
  CommandLineOffset& operator=(const CommandLineOffset&) = delete;
  Core& c;
};

// Shared by the two font setters for an argument that is no font letter; the font set before then
// stays in force.
void ReportErroneousCommand(Core& c) {
  c.Reporter->ErrorAtLine("Punktbefehl inkorrekt", "dot command erroneous", kErrorAlways);
}

// Opens the centred block of the target and remembers it in `CenterOpen`, which
// `CloseCenteredBlock` needs to write the matching end.
void OpenCenteredBlock(Core& c) {
  // A second ".OC ON" writes nothing; otherwise one ".OC OFF" would have two openings to close.
  if (c.CenterOpen) return;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  c.CenterOpen = 1;
  if (t.TargetHtml) {
    out.Write("<div align=center>");
  } else if (t.TargetIpf) {
    // In line mode a ":lines." is still open and has to end before the centred one begins;
    // `CloseCenteredBlock` opens it again.
    if (!c.TextFlowing) {
      out.Write(kCrLf);
      out.Write(":elines.");
    }
    out.Write(kCrLf);
    out.Write(":lines align=center.");
  } else if (t.TargetRtf) {
    // `NewParagraph` gets a pending count of at least 1; a larger count is kept.
    if (c.PendingBlankLines < 1) c.PendingBlankLines = 1;
    NewParagraph(c);
    out.Write("\\qc ");
  }
  // The main loop lowers this count by one after each command line, so it goes on from 0 here.
  c.BlankLineRun = 1;
}

// Does nothing without an open block, so a stray ".OC OFF" leaves no closing tag in the output.
void CloseCenteredBlock(Core& c) {
  if (!c.CenterOpen) return;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  WriteLineEnd(c, out);
  c.CenterOpen = 0;
  if (t.TargetHtml) {
    out.Write("</div>");
  } else if (t.TargetIpf) {
    out.Write(":elines.");
    // Line mode was interrupted for the centred block and is resumed, since `TextFlowing` kept its
    // value meanwhile.
    if (!c.TextFlowing) out.Write(":lines.");
  } else if (t.TargetRtf) {
    if (c.PendingBlankLines < 1) c.PendingBlankLines = 1;
    NewParagraph(c);
    out.Write("\\ql ");
  }
}

// ".LM" without a number arrives as `kNoNumber` (100) and means margin 1. HTML takes a 0 as given,
// IPF raises it to 1, and RTF only stores the value.
void SetLeftMargin(Core& c, int number) {
  const TargetFlagsRecord& t = c.TargetFlags;
  c.LeftMargin = static_cast<std::int16_t>(number == kNoNumber ? 1 : number);
  if (t.TargetHtml) {
    WriteMarginList(c);
  } else if (t.TargetIpf) {
    if (c.LeftMargin == 0) c.LeftMargin = 1;
    WriteLineEnd(c, c.OutFile);
    c.OutFile.Write(":lm margin=" + std::to_string(c.LeftMargin) + ".");
  }
}

// Takes the English and German words in either case and stores 1 for left, 2 for right and 3 for
// centred. Any other word leaves the position as it was.
void SetTablePosition(Core& c) {
  const std::string word = LowerCaseStr(c, DotArgRest(c));
  std::int32_t& position = c.Run->TablePosition;
  if (word == "left" || word == "links")
    position = 1;
  else if (word == "right" || word == "rechts")
    position = 2;
  else if (word == "center" || word == "centered" || word == "zentriert")
    position = 3;
}

// Needs two marker characters. For "FU []I" the blank is skipped, "[" begins a note, "]" ends it,
// and the last character "I" becomes the topic font.
void SetFootnoteMarkers(Core& c) {
  GeneratorRunState& g = *c.Run;
  // With fewer than two argument characters the command switches footnotes off and leaves the old
  // markers in place.
  if (DotArgChar(c, 4) == 0) {
    g.FootnotesEnabled = 0;
    return;
  }
  g.FootnotesEnabled = 1;
  g.NoteBeginChar = DotArgChar(c, 3);
  g.NoteEndChar = DotArgChar(c, 4);
  const std::string_view line = TrimmedLine(c);
  // Character 4 was found above, so the trimmed line is not empty here.
  const char last = line.back();
  if ((last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z')) g.TopicFont = last;
}

void HandleTitleCommand(Core& c, bool noArgument) {
  if (noArgument && !AtSourceEnd(c)) {
    // The title stands on the next line, which the link pass took as the
    // document title: it is read here so that it is not running text.
    ReadSourceChar(c);
    // Replaces `CommandArgument`; the title itself is written from `DocumentTitle`, not from this
    // line.
    ReadCommandArgument(c);
  }
  // In the other targets the command only consumes its lines.
  if (c.TargetFlags.TargetIpf) {
    c.OutFile.Write(":title.");
    WriteLiteralText(c, c.OutFile, c.DocumentTitle);
    WriteLineEnd(c, c.OutFile);
  }
}

void WriteIpfControlArea(Core& c) {
  if (!c.TargetFlags.TargetIpf) return;
  tOutputFile& out = c.OutFile;
  out.Write(":ctrldef.");
  WriteLineEnd(c, out);
  out.Write(":ctrl ctrlid=new1 controls='ESC SEARCH PRINT INDEX CONTENTS BACK FORWARD' coverpage.");
  WriteLineEnd(c, out);
  out.Write(":ectrldef.");
  WriteLineEnd(c, out);
}

void HandleIndexCommand(Core& c, bool turned) {
  // While the text form of ".EX" is in force, index commands write no entry. ".EX" without an
  // argument ends that state.
  if (c.Run->ExPending) return;
  // A word still being collected is finished before the expression takes
  // its place.
  EmitTextChar(c, 0);
  // `MarkedText` is also the buffer in which running text collects its words, which is why the
  // word had to go out first.
  c.MarkedText = DotArgRest(c);
  c.MarkedColonForm = 1;
  EmitMarkedKeyword(c, turned, false);
}

// The new font takes effect at once through the toggle written here. "@" stands for no font of its
// own: after a heading the main loop writes the toggle again only for another letter.
void SetNormalFont(Core& c, bool noArgument) {
  if (c.TargetFlags.TargetRtf) EndRtfListParagraph(c);
  if (noArgument) {
    c.NormalFont = '@';
    WriteFontToggle(c, c.OutFile, c.NormalFont, false);
    return;
  }
  const char letter = DotArgChar(c, 3);
  if (!IsFontLetter(letter)) {
    ReportErroneousCommand(c);
    return;
  }
  c.NormalFont = letter;
  // An undefined letter is reported but stays set, and its toggle is still written.
  CheckFontDefined(c, letter);
  WriteFontToggle(c, c.OutFile, letter, false);
}

// Only remembers the letter; unlike `SetNormalFont` it writes nothing to the output.
void SetAlternateFont(Core& c, bool noArgument) {
  if (noArgument) {
    c.AlternateFont = '@';
    return;
  }
  const char letter = DotArgChar(c, 3);
  if (!IsFontLetter(letter)) {
    ReportErroneousCommand(c);
    return;
  }
  c.AlternateFont = letter;
  CheckFontDefined(c, letter);
}

// The argument must be exactly six digits from 1 to 6. "112233" is taken; "12345" (five
// characters) and "123457" (a 7) are reported.
void SetHeadingSizes(Core& c) {
  GeneratorRunState& g = *c.Run;
  g.HsLevels = Cut(DotArgRest(c), kHsLevelsCapacity);
  const bool valid = g.HsLevels.size() == 6 &&
                     std::all_of(g.HsLevels.begin(), g.HsLevels.end(),
                                 [](char ch) { return ch >= '1' && ch <= '6'; });
  if (valid) return;
  c.Reporter->ErrorAtLine("Fehlerhafte Verwendung von .HS 123456", "Wrong usage of .HS 123456",
                          kErrorAlways);
  // The wrong text was already stored, so the default replaces it and later readers find six
  // digits again.
  g.HsLevels = "123456";
}

// Without frames the command is accepted and ignored. Windows help 4 only gets the pending flag;
// its argument is not read and the window table stays untouched.
void HandleSplitCommand(Core& c) {
  if (c.NoFramesMode) return;
  const TargetFlagsRecord& t = c.TargetFlags;
  if (t.TargetHtml || t.TargetIpf) {
    // `HandleFrameSplitCommand` takes its words from `WordArray`, so the argument has to be split
    // first.
    SplitWords(c, DotArgRest(c));
    HandleFrameSplitCommand(c);
    // This count goes into the number of HTML files reported at the end of the run.
    ++c.Run->ExtraPageCount;
  } else if (t.TargetWinHelp4) {
    c.SplitPending = 1;
  }
}

void SetExternalMode(Core& c) {
  GeneratorRunState& g = *c.Run;
  // More than three characters means the code, a blank and at least one character: "EX a" has four
  // and switches the external form on, "EX" alone has two and returns to local links.
  g.ExPending = TrimmedLine(c).size() > 3 ? 1 : 0;
  c.UrlMode = 0;
  c.LocalMode = g.ExPending ? 0 : 1;
  // In HTML the external mode stays 0 even with an argument; there only `ExPending` and the
  // cleared `LocalMode` show the state.
  c.ExternalMode = c.TargetFlags.TargetHtml ? 0 : g.ExPending;
}

// The rows of the command table, tested in order; false when no row takes
// the line.
bool DispatchCommand(Core& c, std::string_view code, int number, bool noArgument) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  const std::string_view line = TrimmedLine(c);
  // Markup lines, comments and headings are recognised by this one character instead of the code.
  // A lone "." gives 0, which matches none of those rows.
  const char first = line.empty() ? '\0' : line.front();
  // With -1 both `on` and `off` are false, so a row that needs one of them passes the line on.
  const int onOff = DotArgOnOff(c);
  const bool on = onOff == 1;
  const bool off = onOff == 0;

  // Layout and text flow.
  if (code == "OC" && on) {
    OpenCenteredBlock(c);
  } else if (code == "OC" && off) {
    CloseCenteredBlock(c);
  } else if (code == "AM" && on) {
    g.AutoIndentLists = 1;
  } else if (code == "AM" && off) {
    g.AutoIndentLists = 0;
  } else if (code == "HC" && on) {
    c.HtmlPassThrough = 1;
  } else if (code == "HC" && off) {
    c.HtmlPassThrough = 0;
  } else if (code == "HR" && t.TargetHtml) {
    // In the other targets this row does not take the line, and the search goes on to the rows
    // below.
    out.Write("<HR>");
    WriteLineEnd(c, out);
  } else if (code == "DP") {
    ParseDuplicateHeadingCommand(c);
  } else if (code == "LM" && !c.IniSettings.WordStarFormat) {
    SetLeftMargin(c, number);
  } else if (code == "LI") {
    HandleLineDrawingCommand(c);
  } else if (code == "TA") {
    HandleTableCommand(c);
  } else if (code == "TE") {
    g.TableOptionTe = 1;
  } else if (code == "TW") {
    g.TableOptionTw = 1;
  } else if (code == "TP") {
    SetTablePosition(c);
  } else if (code == "TT") {
    g.TableTags = DotArgRest(c);
  } else if (code == "FU") {
    SetFootnoteMarkers(c);
  } else if (code == "FT") {
    g.FootnoteRefText = DotArgRest(c);
  } else if (code == "SC") {
    g.SubtopicListOption = DotArgRest(c);
  } else if (code == "FS") {
    // A missing number arrives as 100, lies above 90 and so gives 15, the value the output pass
    // starts with.
    g.FrameSplitPercent = static_cast<Byte>(number >= 0 && number <= 90 ? number : 15);
  } else if (code == "TI") {
    HandleTitleCommand(c, noArgument);
  } else if (code == "<>" || code == "><") {
    WriteIpfControlArea(c);
  } else if (code == "ST" || code == "IC" || code == "IZ") {
    // Without an argument the marker becomes 0.
    c.KeywordMarkerChar = DotArgChar(c, 3);
  } else if (code == "IU") {
    c.Keywords.IgnoreUpperCase = 1;
  } else if (code == "AC") {
    // Accepted without effect.
  } else if (code == "SW" || code == "IN") {
    HandleIndexCommand(c, false);
  } else if (code == "SV" || code == "IT" || code == "IV") {
    HandleIndexCommand(c, true);
  } else if (code == "RC") {
    HandleHelpTableCommand(c, DotArgRest(c));
  } else if (code == "ID") {
    // The target is tested inside the row, so the other targets accept ".ID" silently and it never
    // reaches the unknown-command warning.
    if (t.TargetIpf || t.TargetRtf || t.TargetHtmlHelp) WritePanelIdEntry(c, DotArgRest(c));
  } else if (code == "BE" || (code == "FM" && on)) {
    EndLineMode(c);
  } else if (code == "BA" || (code == "FM" && off)) {
    BeginLineMode(c);
  } else if (code == "UL") {
    g.ListKind = kBulletedList;
  } else if (code == "OL" || code == "SL") {
    g.ListKind = kNumberedList;
  } else if (code == "TC") {
    g.TableJoinChar = noArgument ? '+' : DotArgChar(c, 3);
  } else if (code == "SP" && on) {
    c.HardSpaceAsBlank = 1;
  } else if (code == "SP" && off) {
    c.HardSpaceAsBlank = 0;
  } else if (code == "SN" || code == "SF") {
    SetNormalFont(c, noArgument);
  } else if (code == "SA" || code == "AF") {
    SetAlternateFont(c, noArgument);
  } else if (code == "HF") {
    HandleIncludeCommand(c);
  } else if (code == "BD" || code == "GD") {
    HandleBitmapDirCommand(c, code == "BD");
  } else if (code == "BM") {
    HandlePictureCommand(c);
  } else if (code == "BT") {
    HandleTextGraphicCommand(c);
  } else if (code == "HS") {
    SetHeadingSizes(c);
  } else if (first == ':') {
    WriteIpfMarkupLine(c);
  } else if (first == '<' && line.substr(0, 2) != "<>") {
    WriteHtmlMarkupLine(c);
  } else if (code == "WA" || code == "FA") {
    HandleSplitCommand(c);
  } else if (code == "EX") {
    SetExternalMode(c);
  } else if (code == "LO") {
    c.ExternalMode = 0;
    c.LocalMode = 1;
    c.UrlMode = 0;
  } else if (code == "UR") {
    c.ExternalMode = UrlLinksSupported(c) ? 1 : 0;
    c.LocalMode = 0;
    c.UrlMode = 1;
  } else if (first == '.') {
    // A comment.
  } else if (first >= '1' && first <= '6') {
    // A footnote left open ends with the topic it stands in.
    CloseUnendedFootnote(c);
    // Only the first character counts: ".3" gives '3' - '0' = level 3, whatever follows it.
    StartHeading(c, first - '0');
  } else if (code == "TB") {
    // Accepted without effect.
  } else if (code == "HT") {
    BeginRawHtmlSection(c);
  } else {
    // Not yet an error: `DoDotCommand` tries the conditional commands next.
    return false;
  }
  return true;
}

}  // namespace

std::string DotCommandCode(std::string_view argument) {
  return UpperCaseStr(argument.substr(0, std::min<std::size_t>(2, argument.size())));
}

// Both spellings give the same character: in "TC +" position 3 moves to 4 and finds "+", in "TC+"
// it stays at 3. Only one blank is skipped, so a second one would itself be the argument
// character.
char DotArgChar(const Core& c, int n) {
  const std::string_view line = TrimmedLine(c);
  if (line.size() <= 2 || n < 1) return 0;
  std::size_t position = static_cast<std::size_t>(n);
  if (line[2] == ' ') ++position;
  return position <= line.size() ? line[position - 1] : '\0';
}

// "LM 7" gives 7, "LM 12" gives 12, and "LM 123" also 12, since a third digit is not read. Two
// digits reach at most 99, so `kNoNumber` cannot be mistaken for a given number.
int DotArgNumber(const Core& c) {
  const char tens = DotArgChar(c, 3);
  if (!IsAsciiDigit(tens)) return kNoNumber;
  const char units = DotArgChar(c, 4);
  if (!IsAsciiDigit(units)) return tens - '0';
  return 10 * (tens - '0') + (units - '0');
}

bool DotArgMissing(const Core& c) { return TrimmedLine(c).size() < 3; }

std::string DotArgRest(const Core& c) {
  const std::string_view line = TrimmedLine(c);
  if (line.size() <= 2) return std::string();
  // The trimmed line does not end in a blank, so a blank at position 3 has a character after it.
  const std::size_t start = line[2] == ' ' ? 3 : 2;
  return std::string(line.substr(std::min(start, line.size()), kRestCapacity));
}

// Looks at the second letter of the word: "OC ON" gives "N" and 1, "OC OFF" gives "F" and 0. With
// two blanks after the code it sees the "O" and gives -1.
int DotArgOnOff(const Core& c) {
  const char ch = DotArgChar(c, 4);
  if (ch == 'N' || ch == 'n') return 1;
  if (ch == 'F' || ch == 'f' || ch == 'U' || ch == 'u') return 0;
  return -1;
}

void EndLineMode(Core& c) {
  const TargetFlagsRecord& t = c.TargetFlags;
  // The state test keeps the pair balanced: the end is written only when `BeginLineMode` or an
  // earlier state left line mode on.
  if (!(t.TargetIpf || t.TargetRtf) || c.TextFlowing) return;
  if (t.TargetIpf) {
    c.OutFile.Write(":elines.");
    c.OutFile.Write(kCrLf);
  } else {
    c.OutFile.Write("\\pard ");
  }
  c.TextFlowing = 1;
}

void BeginLineMode(Core& c) {
  const TargetFlagsRecord& t = c.TargetFlags;
  if (!(t.TargetIpf || t.TargetRtf) || !c.TextFlowing || c.InHeading) return;
  // RTF gets no code here; for it the mode is only the flag that other writers read.
  if (t.TargetIpf) c.OutFile.Write(":lines.");
  c.TextFlowing = 0;
}

void CheckFontDefined(Core& c, char letter) {
  // A record equal to a freshly made one counts as undefined. The check only reports; the callers
  // have already set the font.
  if (!(FontRecordOf(c, letter) == FontRecord{})) return;
  const std::string name(1, letter);
  c.Reporter->ErrorAtLine("Schrift " + name + " nicht in Ini-Datei definiert",
                          "Font " + name + " not defined in ini file", kErrorAlways);
}

void DoDotCommand(Core& c, std::string_view code) {
  const TargetFlagsRecord& t = c.TargetFlags;
  CommandLineOffset offset(c);
  const int number = DotArgNumber(c);
  // Trimmed in the field itself, so the handlers in other modules that read `CommandArgument` see
  // no trailing blanks either.
  std::string& argument = c.CommandArgument;
  while (!argument.empty() && argument.back() == ' ') argument.pop_back();
  // Taken before the dispatch, because a command may replace `CommandArgument` while it runs.
  const bool noArgument = DotArgMissing(c);

  // A command line ends the heading line as an empty line does.
  if (c.InHeading) {
    // The heading is closed before the command is carried out, so that whatever the command writes
    // comes after the heading.
    c.InHeading = 0;
    if (t.TargetRtf || (t.TargetIpf && c.ProjectSettings.NewIpfc)) c.BlankLineRun = 0;
    // The 0 says that no character of a following line went into the heading text; the main loop
    // passes 1 when one did.
    EndHeadingLine(c, 0);
    if (t.TargetRtf) WriteRtfListIndent(c);
  }

  if (DispatchCommand(c, code, number, noArgument)) return;
  if (HandleConditionalCommand(c, code, false)) return;
  const std::string shown(code);
  c.Reporter->ErrorAtLine("Punktbefehl ." + shown + " nicht bekannt.",
                          "unknown dot command ." + shown, kWarning);
}
