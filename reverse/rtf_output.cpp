// The switches of the RTF groups, what each control word does, and the
// character output: its one-character delay, line ends, the indent marker,
// the toggles of bold, italic and underlined text and the doubling of text
// characters that equal a toggle character.
#include <algorithm>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "reverse/rtf_conversion.h"

namespace {

constexpr RtfSwitches kToggleSwitches = SwitchBit(kBold) | SwitchBit(kItalic) | SwitchBit(kUnderline);

// A switch word such as "\\b", "\\b0" or "\\b1": on unless its number is 0.
bool SwitchOn(const RtfControlWord& word) { return !word.hasNumber || word.value != 0; }

// A marker string too short for the place gives 0. ShowToggles then still flips the state but
// writes nothing, so opening and closing stay balanced.
char ToggleChar(const RtfConversion& s, int place) {
  const std::string& markers = s.c.MarkerString;
  return place < static_cast<int>(markers.size()) ? markers[place] : 0;
}

// The attribute holds only while JobFinished does not return. WritePending counts on that, as it
// would otherwise go on to append to a full buffer.
[[noreturn]] void AbortConversion(RtfConversion& s, std::int32_t code) { s.c.Reporter->JobFinished(code); }

// Needs a PendingChar other than 0 and leaves it set: the caller has to replace or clear it, or
// the character goes out twice.
void WritePending(RtfConversion& s) {
  const char ch = s.PendingChar;
  std::string& out = s.Output[s.CurrentFile];
  if (s.Buffering) {
    if (s.TopicBuffer.size() >= kTopicBufferSize) {
      Report(s.c, "Fehler: das ist keine korrekte RTF-Hilfedatei.", "Error: This is not a correct RTF help format",
             true);
      Report(s.c, "Versuchen Sie es bitte mit dem Parameter /RTFTEXT", "Try the /RTFTEXT parameter please", true);
      AbortConversion(s, kJobSourceError);
    }
    // The buffer takes characters raw: a line end stays a single '\r', and neither indents nor
    // doubled characters are worked out here.
    s.TopicBuffer += ch;
  } else if (ch == '\r') {
    out += "\r\n";
    s.AtLineStart = true;
  } else if (ch == kIndentMarker) {
    // AtLineStart is left as it is here, so two indent markers at the start of a line give eight
    // blanks.
    if (s.InTable)
      out += "   ";
    else if (s.AtLineStart)
      out += "    ";
    else
      out += "\r\n    ";
  } else {
    s.AtLineStart = false;
    out += ch;
    // A single marker character in the source would switch a toggle, so one that belongs to the
    // text is written twice. Characters emitted with NoDoubleNow on are real toggles or commands
    // and stay single.
    if (s.c.MarkerSet[Code(ch)] && !s.PendingNoDouble) out += ch;
  }
}

bool TextSkipped(const RtfConversion& s) {
  return s.Is(kSkip) || (s.Is(kNonScrolling) && !s.Is(kHelpFootnote)) || s.Is(kFootnoteSuper);
}

// The toggles the text is to show now: none in a heading's own text.
RtfSwitches WantedToggles(const RtfConversion& s) {
  // Returning 0 also makes ShowToggles close toggles that are still open from the text before.
  if ((s.PlainMode && s.HeadingDoneInParagraph) || s.Is(kTitleFootnote) || s.SectionNumberMode) return 0;
  return s.CurState & kToggleSwitches;
}

// Writes the toggle characters that bring the open toggles to `wanted`, in
// the order bold, italic, underline.
void ShowToggles(RtfConversion& s, RtfSwitches wanted) {
  static constexpr struct {
    RtfSwitch sw;
    int place;
  } kToggles[] = {{kBold, 2}, {kItalic, 1}, {kUnderline, 3}};
  for (const auto& toggle : kToggles) {
    const RtfSwitches bit = SwitchBit(toggle.sw);
    // Only a toggle whose state differs is written. The same character opens and closes it, so a
    // flip of the bit is enough to keep ShownToggles in step with the output.
    if ((s.ShownToggles & bit) == (wanted & bit)) continue;
    s.ShownToggles ^= bit;
    if (const char ch = ToggleChar(s, toggle.place)) EmitUndoubled(s, ch);
  }
}

// A "\pard" ended the table and no "\intbl" followed: the table's end
// command before the next text.
void CloseTableIfPending(RtfConversion& s) {
  if (!s.TableEndPending) return;
  s.TableEndPending = false;
  s.InTable = false;
  // No further line end when one is already waiting or when nothing stands on the current line
  // yet; otherwise an empty line would come before the command.
  if (s.PendingChar != '\r' && !(s.PendingChar == 0 && s.AtLineStart)) EmitLineEnd(s);
  EmitCommandText(s, ".TA");
  EmitLineEnd(s);
}

// A character of the running text into the output.
void OutputTextChar(RtfConversion& s, char ch) {
  // A heading's text starts at its first letter.
  if (ch == ' ' && s.PlainMode && s.HeadingDoneInParagraph && s.PendingChar == '\r') return;
  // The table has to end first: its line end closes all shown toggles, so any opened before it
  // would be closed again ahead of the character.
  CloseTableIfPending(s);
  if (s.PassNumber == 1) ShowToggles(s, WantedToggles(s));
  EmitChar(s, ch);
}

// Context names, keywords and link targets are short strings.
void AppendShort(std::string& text, char ch) {
  if (text.size() < 255) text += ch;
}

// Sorts a character by the current switches. Context names are collected in both passes, keywords
// and link targets only in the writing pass; the analysis pass emits running text only while it is
// being buffered.
void HandleTextChar(RtfConversion& s, char ch) {
  const bool context = s.Is(kContextFootnote);
  if (context) AppendShort(s.ContextBuffer, ch);
  if (s.PassNumber == 1) {
    if (s.Is(kKeywordFootnote)) {
      // Each ';' finishes one keyword. The last one has none and is handled by UpdateGroupState
      // when the footnote's group ends.
      if (ch == ';')
        HandleKFootnote(s);
      else
        AppendShort(s.KeywordBuffer, ch);
    } else if (s.Is(kPopupLinkTarget)) {
      AppendShort(s.LinkTarget, ch);
    } else if (!context) {
      OutputTextChar(s, ch);
    }
  } else if (s.Buffering && !context && !s.Is(kKeywordFootnote) && !s.Is(kPopupLinkTarget)) {
    EmitChar(s, ch);
  }
  // Characters that were only collected count as used too. ReportEnd looks here to see whether the
  // text itself holds the footnote characters.
  s.UsedChars[Code(ch)] = true;
}

// The heading command of a plain document's paragraph: ".", the level (1
// to 6), a line end; the paragraph's text is the heading's.
void WriteHeadingCommand(RtfConversion& s, long level) {
  level = std::clamp(level, 1L, 6L);
  EmitUndoubled(s, '.');
  EmitUndoubled(s, static_cast<char>('0' + level));
  EmitLineEnd(s);
  // Until the paragraph ends, this flag keeps toggles and tabs out of the heading, stops a second
  // level word from writing another command and makes ParagraphEnd add an empty line.
  s.HeadingDoneInParagraph = true;
  s.HeadingSeen = true;
}

// A heading of a paragraph's outline or list level, on a line of its own.
void WriteHeadingLine(RtfConversion& s, long level) {
  CloseTableIfPending(s);
  EmitLineEnd(s);
  WriteHeadingCommand(s, level);
}

// The end of a plain document's paragraph number: its dots give the level.
void WriteSectionHeading(RtfConversion& s) {
  std::string number = s.SectionNumber;
  // The mode ends before the test for digits, so a bullet leaves it as well and the text after it
  // is not collected as a number.
  s.SectionNumberMode = false;
  s.SectionNumber.clear();
  if (number.find_first_of("0123456789") == std::string::npos) return;  // a bullet, no number
  // A closing dot adds no level: "2.3.1." becomes "2.3.1", whose two dots give level 3, while "4."
  // gives level 1.
  if (!number.empty() && number.back() == '.') number.pop_back();
  long level = 1;
  for (char ch : number)
    if (ch == '.') ++level;
  WriteHeadingCommand(s, level);
}

void ParagraphEnd(RtfConversion& s) {
  CloseTableIfPending(s);
  // A paragraph of a table cell or of a plain footnote goes on in the same
  // line of the source: a line end would end the table row or the footnote.
  if (s.InTable || (s.PlainMode && s.Is(kPlainFootnote))) {
    // The one-character delay shows what was emitted last, so several paragraph ends in a row
    // leave a single blank.
    if (s.PendingChar != ' ') EmitChar(s, ' ');
    s.HeadingDoneInParagraph = false;
    return;
  }
  const bool heading = s.PlainMode && s.HeadingDoneInParagraph;
  EmitLineEnd(s);
  // The heading's text stands alone: an empty line keeps the next
  // paragraph from joining it.
  if (heading) EmitLineEnd(s);
  s.HeadingDoneInParagraph = false;
}

// The control words of the writing pass.
void WritingPassWord(RtfConversion& s, const RtfControlWord& word) {
  switch (word.id) {
    case RtfWord::kIlvl:
    case RtfWord::kOutlineLevel:
      // Levels count from 0 in RTF, so "\\ilvl0" gives heading level 1. The value is cut to 100
      // before the conversion to long, which could not hold every long long on all platforms.
      if (s.PlainMode && !s.HeadingDoneInParagraph && word.hasNumber && word.value >= 0)
        WriteHeadingLine(s, static_cast<long>(std::min<long long>(word.value, 100)) + 1);
      break;
    case RtfWord::kSuper:
      if (s.Is(kHelpFootnote)) SetSwitch(s, kFootnoteSuper, true);
      break;
    case RtfWord::kPntext:
      if (s.PlainMode) {
        // From here TextByte and CodedChar collect into SectionNumber instead of writing, until
        // the next closing brace calls WriteSectionHeading.
        s.SectionNumberMode = true;
        s.SectionNumber.clear();
      }
      break;
    case RtfWord::kKeepn:
      // TextSkipped hides this text, except in help footnotes, until "\\pard" or the end of the
      // group.
      if (s.HelpMode()) SetSwitch(s, kNonScrolling, true);
      break;
    case RtfWord::kPar:
      ParagraphEnd(s);
      break;
    case RtfWord::kPard:
      SetSwitch(s, kNonScrolling, false);
      // The end is only noted. Every row may start with "\\pard", and a following "\\intbl" or
      // "\\cellx" takes the note back, so the rows stay in one table.
      if (s.InTable) s.TableEndPending = true;
      s.HeadingDoneInParagraph = false;
      break;
    case RtfWord::kIntbl:
      s.TableEndPending = false;
      break;
    case RtfWord::kLine:
      CloseTableIfPending(s);
      EmitLineEnd(s);
      s.HeadingDoneInParagraph = false;
      break;
    case RtfWord::kRow:
      // After the last cell an indent marker is still waiting; EmitChar drops it in favour of this
      // line end, so rows get no trailing blanks.
      EmitLineEnd(s);
      break;
    case RtfWord::kCell:
      CloseShownToggles(s);
      EmitChar(s, kIndentMarker);
      break;
    case RtfWord::kCellx:
      // A row has one "\\cellx" for each cell. Only the first outside a table writes the opening
      // command; the others just keep the table open.
      if (!s.InTable) {
        s.InTable = true;
        EmitLineEnd(s);
        EmitCommandText(s, ".TA Table");
        EmitLineEnd(s);
        s.TablesSeen = true;
      }
      s.TableEndPending = false;
      break;
    case RtfWord::kTab:
      // The tab between a paragraph number and its heading text would otherwise turn into an
      // indent or a new line inside the heading.
      if (!s.HeadingDoneInParagraph && !s.SectionNumberMode) {
        CloseTableIfPending(s);
        CloseShownToggles(s);
        EmitChar(s, kIndentMarker);
      }
      break;
    case RtfWord::kB:
      SetSwitch(s, kBold, SwitchOn(word));
      break;
    case RtfWord::kI:
      SetSwitch(s, kItalic, SwitchOn(word));
      break;
    case RtfWord::kUldb:
      // With the flag off, a following "\\v" hides its text instead of collecting it as a popup
      // target.
      s.InPopupLink = false;
      break;
    case RtfWord::kUl:
    case RtfWord::kUlnone: {
      const bool underline = word.id == RtfWord::kUl && SwitchOn(word);
      SetSwitch(s, kUnderline, underline);
      s.InPopupLink = underline;
      break;
    }
    case RtfWord::kPlain:
      SetSwitch(s, kBold, false);
      SetSwitch(s, kItalic, false);
      SetSwitch(s, kUnderline, false);
      break;
    default:
      break;
  }
}

}  // namespace

// Has to run before each pass. HeadingSeen, UsedChars, PopupFileOpen and the output texts are left
// alone, as they carry results beyond a single pass.
void ResetPassState(RtfConversion& s) {
  s.PendingChar = 0;
  s.PendingNoDouble = false;
  s.NoDoubleNow = false;
  s.LastByte = 0;
  s.FootnoteMark = 0;
  s.DestinationMarked = false;
  s.UnicodeSkip = 0;
  s.UnicodeSubstituteLength = 1;
  s.SectionNumberMode = false;
  s.SectionNumber.clear();
  s.LinkTarget.clear();
  s.CurrentContext.clear();
  s.ContextBuffer.clear();
  s.KeywordBuffer.clear();
  s.TitleBuffer.clear();
  s.InPopupLink = false;
  s.TitleSeen = false;
  s.SkipLeadTitle = false;
  // Both stacks start with one entry for the outermost level, and CloseGroup never removes it, so
  // back() is valid even with unbalanced braces.
  s.GroupFlags.assign(1, 0);
  s.GroupState.assign(1, 0);
  s.CurState = 0;
  s.ShownToggles = 0;
  s.CurrentFile = 0;
  s.PendingLineEnds = 0;
  s.InTable = false;
  s.TableEndPending = false;
  s.TablesSeen = false;
  s.HeadingNotFoundReported = false;
  s.HeadingDoneInParagraph = false;
}

// A group inherits the state in force but starts with no flags of its own. The state does not
// change, so UpdateGroupState is not needed here.
void OpenGroup(RtfConversion& s) {
  s.GroupFlags.push_back(0);
  s.GroupState.push_back(s.GroupState.back());
}

void CloseGroup(RtfConversion& s) {
  if (s.SectionNumberMode) WriteSectionHeading(s);
  // A closing brace without its opening one leaves the outermost level.
  if (s.GroupFlags.size() > 1) {
    s.GroupFlags.pop_back();
    s.GroupState.pop_back();
  }
  UpdateGroupState(s);
  // Line ends owed from inside a help footnote wait until a closing brace has led out of it, so
  // that they do not split the footnote.
  if (s.PassNumber == 1 && !s.Is(kHelpFootnote)) {
    for (; s.PendingLineEnds > 0; --s.PendingLineEnds) EmitLineEnd(s);
  }
}

// Changes the innermost group only. Text is judged by CurState, which follows when
// UpdateGroupState runs, as ActOnControlWord does after the word.
void SetSwitch(RtfConversion& s, RtfSwitch sw, bool on) {
  RtfSwitches& flags = s.GroupFlags.back();
  if (on)
    flags |= SwitchBit(sw);
  else
    flags &= static_cast<RtfSwitches>(~SwitchBit(sw));
  const std::size_t n = s.GroupState.size();
  // The effective state is the enclosing group's state joined with this group's own flags, so
  // dropping the top entry brings back the state before the group.
  s.GroupState.back() = static_cast<RtfSwitches>((n > 1 ? s.GroupState[n - 2] : 0) | flags);
}

void UpdateGroupState(RtfConversion& s) {
  const RtfSwitches now = s.GroupState.back();
  if (now == s.CurState) return;
  const auto ended = [&](RtfSwitch sw) { return s.Is(sw) && (now & SwitchBit(sw)) == 0; };
  // What the handlers below emit is mostly commands and footnote characters, which must not be
  // doubled even when they equal a marker character.
  s.NoDoubleNow = true;
  if (ended(kTitleFootnote)) {
    FlushTopicBuffer(s);
    s.SkipLeadTitle = false;
    if (s.PassNumber == 0) CollectTitle(s);
  }
  if (ended(kContextFootnote)) {
    HandleIdFootnote(s);
  } else if (ended(kPopupLinkTarget)) {
    InsertPopupText(s);
  } else if (s.PassNumber == 1) {
    if (s.PlainMode && ended(kPlainFootnote)) {
      // Removes the blank that ParagraphEnd put in place of a line end, so that the closing
      // character follows the footnote's text directly.
      if (s.PendingChar == ' ') DropPendingChar(s);
      EmitFootnoteChar(s, s.FootnoteEnd);
    }
    if (ended(kKeywordFootnote)) {
      HandleKFootnote(s);
      EmitLineEnd(s);
    }
  }
  s.NoDoubleNow = false;
  // Set last, because the tests above compare the old state with the new one to find the switches
  // that ended.
  s.CurState = now;
}

void ActOnControlWord(RtfConversion& s, const RtfControlWord& word) {
  switch (word.id) {
    case RtfWord::kFootnote:
      HandleFootnoteStart(s);
      break;
    case RtfWord::kPage:
      if (s.HelpMode()) WritePopupFile(s);
      break;
    case RtfWord::kV:
      if (!SwitchOn(word)) break;
      if (s.InPopupLink) {
        SetSwitch(s, kPopupLinkTarget, true);
        s.LinkTarget.clear();
      } else {
        SetSwitch(s, kSkip, true);
      }
      break;
    case RtfWord::kOther:
      return;  // no effect, no change of the switches
    default:
      // Formatting matters only when writing. The analysis pass needs just the line ends, and
      // those only while the text is buffered.
      if (s.PassNumber == 1)
        WritingPassWord(s, word);
      else if ((word.id == RtfWord::kPar || word.id == RtfWord::kLine) && s.Buffering)
        EmitChar(s, '\r');
      break;
  }
  UpdateGroupState(s);
}

void TextByte(RtfConversion& s, char ch) {
  if (s.UnicodeSkip > 0) {
    --s.UnicodeSkip;
    return;
  }
  if (s.SectionNumberMode) {
    if (s.SectionNumber.size() < 255) s.SectionNumber += ch;
    return;
  }
  if (ch == 0 || TextSkipped(s)) return;
  if (s.Is(kTitleFootnote)) {
    // Leading '$' and blanks of a title are passed over. The first other character clears the flag
    // before the test below and so is already handled itself.
    if (s.SkipLeadTitle && ch != '$' && ch != ' ') s.SkipLeadTitle = false;
    if (s.PassNumber == 0 && s.TitleBuffer.size() < 255) s.TitleBuffer += ch;
  }
  if (!s.SkipLeadTitle) HandleTextChar(s, ch);
}

// Takes the quick way only if no character of the run needs a decision of its own. The run must
// not be empty, and it holds no line end, since the reader stops a run there.
void TextRun(RtfConversion& s, std::string_view run) {
  const RtfSwitches special = SwitchBit(kSkip) | SwitchBit(kNonScrolling) | SwitchBit(kFootnoteSuper) |
                              SwitchBit(kTitleFootnote) | SwitchBit(kContextFootnote) |
                              SwitchBit(kKeywordFootnote) | SwitchBit(kPopupLinkTarget);
  const bool plainText = s.UnicodeSkip == 0 && !s.SectionNumberMode && (s.CurState & special) == 0 &&
                         !s.Buffering && !(s.PlainMode && s.HeadingDoneInParagraph);
  if (!plainText) {
    for (char ch : run) TextByte(s, ch);
    return;
  }
  // Running text outside every footnote, title and buffer: straight into
  // the output (the analysis pass only notes the characters).
  if (s.PassNumber == 1) {
    CloseTableIfPending(s);
    ShowToggles(s, WantedToggles(s));
    // The rest of the run bypasses EmitChar, so the waiting character has to go out first to keep
    // the order.
    if (s.PendingChar != 0) WritePending(s);
    std::string& out = s.Output[s.CurrentFile];
    // All but the last character are written now. Of "abc", "ab" goes out and "c" waits in
    // PendingChar, where a later step can still inspect or drop it.
    for (std::size_t i = 0; i + 1 < run.size(); ++i) {
      const char ch = run[i];
      if (ch == 0) continue;
      out += ch;
      if (s.c.MarkerSet[Code(ch)]) out += ch;
      s.UsedChars[Code(ch)] = true;
    }
    if (run.size() > 1) s.AtLineStart = false;
    s.PendingChar = 0;
    const char last = run.back();
    if (last != 0) {
      s.UsedChars[Code(last)] = true;
      s.PendingChar = last;
      s.PendingNoDouble = false;
    }
    return;
  }
  for (char ch : run)
    if (ch != 0) s.UsedChars[Code(ch)] = true;
}

void CodedChar(RtfConversion& s, unsigned value) {
  if (s.UnicodeSkip > 0) {
    --s.UnicodeSkip;
    return;
  }
  // Done before the table lookup, as larger values would index past the entries for single bytes.
  if (value > 255) value = '?';
  if (s.SectionNumberMode) {
    if (s.SectionNumber.size() < 255) s.SectionNumber += static_cast<char>(value);
    return;
  }
  if (TextSkipped(s)) return;
  Byte translated = static_cast<Byte>(value);
  if (!s.c.IniSettings.IsoCodepage) translated = s.c.IsoToCp850Table[value];
  // A character the source's code page does not have.
  if (translated == 0) translated = '?';
  HandleTextChar(s, static_cast<char>(translated));
  if (s.PassNumber == 0 && s.Is(kTitleFootnote) && s.TitleBuffer.size() < 255)
    s.TitleBuffer += static_cast<char>(value);
  s.SkipLeadTitle = false;
}

void GraphicsReference(RtfConversion& s, char kind, const std::string& name) {
  // The names are gathered in the analysis pass because WriteHeader writes the graphics ahead of
  // the text in the next one.
  if (s.PassNumber == 0) {
    AddBmc(s, name);
    return;
  }
  if (kind == 'C') {
    if (s.PendingChar == ' ') s.PendingChar = 0;
    CloseTableIfPending(s);
    ShowToggles(s, WantedToggles(s));
    EmitUndoubled(s, LookUpBmc(s, name));
    return;
  }
  EmitLineEnd(s);
  EmitCommandText(s, ".BM " + name);
  EmitLineEnd(s);
}

// Passing 0 writes the waiting character and leaves nothing waiting; ConvertRtfFile ends the text
// that way.
void EmitChar(RtfConversion& s, char ch) {
  if (ch == '\r' && s.PendingChar == kIndentMarker) s.PendingChar = 0;
  if (s.PendingChar != 0) WritePending(s);
  s.PendingChar = ch;
  // Stored with the character, since NoDoubleNow may have changed by the time it is written.
  s.PendingNoDouble = s.NoDoubleNow;
}

void EmitUndoubled(RtfConversion& s, char ch) {
  // The old value is put back rather than false, as UpdateGroupState may already have doubling
  // turned off around this call.
  const bool keep = s.NoDoubleNow;
  s.NoDoubleNow = true;
  EmitChar(s, ch);
  s.NoDoubleNow = keep;
}

void EmitCommandText(RtfConversion& s, std::string_view text) {
  for (char ch : text) EmitUndoubled(s, ch);
}

void EmitString(RtfConversion& s, std::string_view text) {
  for (char ch : text) EmitChar(s, ch);
}

void EmitLineEnd(RtfConversion& s) {
  // No toggle stays open across a line end. Bold text over two paragraphs is closed here and
  // opened again by ShowToggles at the next text.
  CloseShownToggles(s);
  EmitChar(s, '\r');
}

void CloseShownToggles(RtfConversion& s) {
  if (s.ShownToggles != 0) ShowToggles(s, 0);
}

void EmitCommandLine(RtfConversion& s, std::string_view text) {
  EmitLineEnd(s);
  EmitCommandText(s, text);
}

void DropPendingChar(RtfConversion& s) { s.PendingChar = 0; }

// Goes past the one-character delay: a character still waiting would land after this text.
void RtfWrite(RtfConversion& s, int file, std::string_view text) { s.Output[file] += text; }

std::string RtfTranslate(const RtfConversion& s, std::string_view text, bool force) {
  std::string result(text);
  if (s.c.IniSettings.IsoCodepage && !force) return result;
  for (char& ch : result) {
    const Byte mapped = s.c.IsoToCp850Table[Code(ch)];
    ch = mapped != 0 ? static_cast<char>(mapped) : '?';
  }
  return result;
}

void EmitFootnoteChar(RtfConversion& s, char ch) {
  CloseTableIfPending(s);
  CloseShownToggles(s);
  EmitUndoubled(s, ch);
}
