// The switches of the RTF groups, what each control word does, and the
// character output: its one-character delay, line ends, the indent marker,
// the toggles of bold, italic and underlined text and the doubling of text
// characters that equal a toggle character.
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "reverse/rtf_conversion.h"

namespace {

constexpr RtfSwitches kToggleSwitches = SwitchBit(kBold) | SwitchBit(kItalic) | SwitchBit(kUnderline);

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The number after `prefix` in `word`; -1 when the word has no number there.
long NumberAfter(std::string_view word, std::string_view prefix) {
  if (!StartsWith(word, prefix) || word.size() == prefix.size()) return -1;
  long value = 0;
  for (char ch : word.substr(prefix.size())) {
    if (ch < '0' || ch > '9') return -1;
    value = value * 10 + (ch - '0');
    if (value > 1000) return 1000;
  }
  return value;
}

// A switch word such as "B", "B0" or "B1": 1 on, 0 off, -1 another word.
int SwitchWord(std::string_view word, std::string_view base) {
  if (word == base) return 1;
  if (!StartsWith(word, base)) return -1;
  std::string_view rest = word.substr(base.size());
  if (!rest.empty() && rest.front() == '-') rest.remove_prefix(1);
  if (rest.empty()) return -1;
  for (char ch : rest)
    if (ch < '0' || ch > '9') return -1;
  return rest.find_first_not_of('0') == std::string_view::npos ? 0 : 1;
}

char ToggleChar(const RtfConversion& s, int place) {
  const std::string& markers = s.c.MarkerString;
  return place < static_cast<int>(markers.size()) ? markers[place] : 0;
}

[[noreturn]] void AbortConversion(RtfConversion& s, std::int32_t code) { s.c.Reporter->JobFinished(code); }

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
    s.TopicBuffer += ch;
  } else if (ch == '\r') {
    out += "\r\n";
    s.AtLineStart = true;
  } else if (ch == kIndentMarker) {
    if (s.InTable)
      out += "   ";
    else if (s.AtLineStart)
      out += "    ";
    else
      out += "\r\n    ";
  } else {
    s.AtLineStart = false;
    out += ch;
    if (s.c.MarkerSet[Code(ch)] && !s.PendingNoDouble) out += ch;
  }
}

bool TextSkipped(const RtfConversion& s) {
  return s.Is(kSkip) || (s.Is(kNonScrolling) && !s.Is(kHelpFootnote)) || s.Is(kFootnoteSuper);
}

// The toggles the text is to show now: none in a heading's own text.
RtfSwitches WantedToggles(const RtfConversion& s) {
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
  if (s.PendingChar != '\r' && !(s.PendingChar == 0 && s.AtLineStart)) EmitLineEnd(s);
  EmitCommandText(s, ".TA");
  EmitLineEnd(s);
}

// A character of the running text into the output.
void OutputTextChar(RtfConversion& s, char ch) {
  // A heading's text starts at its first letter.
  if (ch == ' ' && s.PlainMode && s.HeadingDoneInParagraph && s.PendingChar == '\r') return;
  CloseTableIfPending(s);
  if (s.PassNumber == 1) ShowToggles(s, WantedToggles(s));
  EmitChar(s, ch);
}

void HandleTextChar(RtfConversion& s, char ch) {
  const bool context = s.Is(kContextFootnote);
  if (context) s.ContextBuffer += ch;
  if (s.PassNumber == 1) {
    if (s.Is(kKeywordFootnote)) {
      if (ch == ';')
        HandleKFootnote(s);
      else
        s.KeywordBuffer += ch;
    } else if (s.Is(kPopupLinkTarget)) {
      s.LinkTarget += ch;
    } else if (!context) {
      OutputTextChar(s, ch);
    }
  } else if (s.Buffering && !context && !s.Is(kKeywordFootnote) && !s.Is(kPopupLinkTarget)) {
    EmitChar(s, ch);
  }
  s.UsedChars[Code(ch)] = true;
}

// A heading line of a plain document: ".", the level, a line end.
void WriteHeadingLine(RtfConversion& s, long level) {
  if (level < 1) level = 1;
  if (level > 6) level = 6;
  CloseTableIfPending(s);
  EmitLineEnd(s);
  EmitUndoubled(s, '.');
  EmitUndoubled(s, static_cast<char>('0' + level));
  EmitLineEnd(s);
  s.HeadingDoneInParagraph = true;
  s.HeadingSeen = true;
}

// The end of a plain document's paragraph number: its dots give the level.
void WriteSectionHeading(RtfConversion& s) {
  std::string number = s.SectionNumber;
  s.SectionNumberMode = false;
  s.SectionNumber.clear();
  if (number.find_first_of("0123456789") == std::string::npos) return;  // a bullet, no number
  if (!number.empty() && number.back() == '.') number.pop_back();
  long level = 1;
  for (char ch : number)
    if (ch == '.') ++level;
  if (level > 6) level = 6;
  s.HeadingSeen = true;
  EmitUndoubled(s, '.');
  EmitUndoubled(s, static_cast<char>('0' + level));
  EmitLineEnd(s);
  s.HeadingDoneInParagraph = true;
}

void ParagraphEnd(RtfConversion& s) {
  CloseTableIfPending(s);
  // A paragraph of a table cell or of a plain footnote goes on in the same
  // line of the source: a line end would end the table row or the footnote.
  if (s.InTable || (s.PlainMode && s.Is(kPlainFootnote))) {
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
void WritingPassWord(RtfConversion& s, const std::string& word) {
  int on;
  long number;
  if (s.PlainMode && !s.HeadingDoneInParagraph && (number = NumberAfter(word, "ILVL")) >= 0) {
    WriteHeadingLine(s, number + 1);
  } else if (s.PlainMode && !s.HeadingDoneInParagraph && (number = NumberAfter(word, "OUTLINELEVEL")) >= 0) {
    WriteHeadingLine(s, number + 1);
  } else if (word == "SUPER") {
    if (s.Is(kHelpFootnote)) SetSwitch(s, kFootnoteSuper, true);
  } else if (word == "PNTEXT") {
    if (s.PlainMode) {
      s.SectionNumberMode = true;
      s.SectionNumber.clear();
    }
  } else if (word == "KEEPN") {
    if (s.HelpMode()) SetSwitch(s, kNonScrolling, true);
  } else if (word == "PAR") {
    ParagraphEnd(s);
  } else if (word == "PARD") {
    SetSwitch(s, kNonScrolling, false);
    if (s.InTable) s.TableEndPending = true;
    s.HeadingDoneInParagraph = false;
  } else if (word == "INTBL") {
    s.TableEndPending = false;
  } else if (word == "LINE") {
    CloseTableIfPending(s);
    EmitLineEnd(s);
    s.HeadingDoneInParagraph = false;
  } else if (word == "ROW") {
    EmitLineEnd(s);
  } else if (word == "CELL") {
    CloseShownToggles(s);
    EmitChar(s, kIndentMarker);
  } else if (NumberAfter(word, "CELLX") >= 0 || word == "CELLX") {
    if (!s.InTable) {
      s.InTable = true;
      EmitLineEnd(s);
      EmitCommandText(s, ".TA Table");
      EmitLineEnd(s);
      s.TablesSeen = true;
    }
    s.TableEndPending = false;
  } else if (word == "TAB") {
    if (!s.HeadingDoneInParagraph && !s.SectionNumberMode) {
      CloseTableIfPending(s);
      CloseShownToggles(s);
      EmitChar(s, kIndentMarker);
    }
  } else if ((on = SwitchWord(word, "B")) >= 0) {
    SetSwitch(s, kBold, on == 1);
  } else if ((on = SwitchWord(word, "I")) >= 0) {
    SetSwitch(s, kItalic, on == 1);
  } else if (word == "ULDB") {
    s.InPopupLink = false;
  } else if (word == "ULNONE" || (on = SwitchWord(word, "UL")) >= 0) {
    const bool underline = word != "ULNONE" && on == 1;
    SetSwitch(s, kUnderline, underline);
    s.InPopupLink = underline;
  } else if (word == "PLAIN") {
    SetSwitch(s, kBold, false);
    SetSwitch(s, kItalic, false);
    SetSwitch(s, kUnderline, false);
  }
}

}  // namespace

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
  if (s.PassNumber == 1 && !s.Is(kHelpFootnote)) {
    for (; s.PendingLineEnds > 0; --s.PendingLineEnds) EmitLineEnd(s);
  }
}

void SetSwitch(RtfConversion& s, RtfSwitch sw, bool on) {
  RtfSwitches& flags = s.GroupFlags.back();
  if (on)
    flags |= SwitchBit(sw);
  else
    flags &= static_cast<RtfSwitches>(~SwitchBit(sw));
  const std::size_t n = s.GroupState.size();
  s.GroupState.back() = static_cast<RtfSwitches>((n > 1 ? s.GroupState[n - 2] : 0) | flags);
}

void UpdateGroupState(RtfConversion& s) {
  const RtfSwitches now = s.GroupState.back();
  if (now == s.CurState) return;
  const auto ended = [&](RtfSwitch sw) { return s.Is(sw) && (now & SwitchBit(sw)) == 0; };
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
      if (s.PendingChar == ' ') DropPendingChar(s);
      EmitFootnoteChar(s, s.FootnoteEnd);
    }
    if (ended(kKeywordFootnote)) {
      HandleKFootnote(s);
      EmitLineEnd(s);
    }
  }
  s.NoDoubleNow = false;
  s.CurState = now;
}

void ActOnControlWord(RtfConversion& s, const std::string& word) {
  if (word == "FOOTNOTE") {
    HandleFootnoteStart(s);
  } else if (word == "PAGE") {
    if (s.HelpMode()) WritePopupFile(s);
  } else if (word == "V") {
    if (s.InPopupLink) {
      SetSwitch(s, kPopupLinkTarget, true);
      s.LinkTarget.clear();
    } else {
      SetSwitch(s, kSkip, true);
    }
  } else if (s.PassNumber == 1) {
    WritingPassWord(s, word);
  } else if ((word == "PAR" || word == "LINE") && s.Buffering) {
    EmitChar(s, '\r');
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
    if (s.SkipLeadTitle && ch != '$' && ch != ' ') s.SkipLeadTitle = false;
    if (s.PassNumber == 0 && s.TitleBuffer.size() < 255) s.TitleBuffer += ch;
  }
  if (!s.SkipLeadTitle) HandleTextChar(s, ch);
}

void CodedChar(RtfConversion& s, unsigned value) {
  if (s.UnicodeSkip > 0) {
    --s.UnicodeSkip;
    return;
  }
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

void EmitChar(RtfConversion& s, char ch) {
  if (ch == '\r' && s.PendingChar == kIndentMarker) s.PendingChar = 0;
  if (s.PendingChar != 0) WritePending(s);
  s.PendingChar = ch;
  s.PendingNoDouble = s.NoDoubleNow;
}

void EmitUndoubled(RtfConversion& s, char ch) {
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
