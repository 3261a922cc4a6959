// What a Windows help source carries beside its text: the footnotes of a
// topic ("$" title, "#" context, "K" keywords, "+" browse sequence, "!"
// macros), popup topics and the links that call them, graphics references
// and the contents file with the heading levels.
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "platform/text_files.h"
#include "reverse/rtf_conversion.h"

namespace {

// Only blanks are stripped; tabs stay. Text that is empty or all blanks gives an empty string,
// which the callers use to leave out a command.
std::string Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

// Removes the prefix once at most. A text shorter than the prefix compares unequal and stays as it
// is.
void DropPrefix(std::string& text, std::string_view prefix) {
  if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
}

// A context name as the popup file and the links name it: without a
// leading "#" and leading blanks, upper-cased.
std::string PopupName(std::string_view context) {
  // The "#" goes before the blanks, so "# ctx_a" and "ctx_a" both become "CTX_A". InsertPopupText
  // compares its upper-cased link target with this form.
  std::string name(context);
  DropPrefix(name, "#");
  name.erase(0, name.find_first_not_of(' ') == std::string::npos ? name.size() : name.find_first_not_of(' '));
  return UpperCaseStr(name);
}

// `code` indexes tables of 256 entries, so it must stay below 256. The test against FootnoteBegin
// and FootnoteEnd only helps once WriteFootnoteChars has settled the pair; a graphic could
// otherwise get a footnote character.
bool IsFreeCode(const RtfConversion& s, unsigned code) {
  if (s.UsedChars[code] || s.c.MarkerSet[code]) return false;
  if (Code(s.FootnoteBegin) == code || Code(s.FootnoteEnd) == code) return false;
  return s.c.IniSettings.ExtendedLetters.find(static_cast<char>(code)) == std::string::npos;
}

// A pair of footnote characters the text can use: neither occurs in it nor
// is a toggle.
bool PairFree(const RtfConversion& s, char begin, char end) {
  // The answer is only as good as UsedChars, which must already cover the text when this is asked.
  for (char ch : {begin, end})
    if (s.UsedChars[Code(ch)] || s.c.MarkerSet[Code(ch)]) return false;
  return true;
}

void ReadCntLine(RtfConversion& s, std::string line) {
  // The size test lets substr(7) work on a bare ":TITLE ", which sets an empty help title. Titles
  // are cut to 199 characters.
  if (line.size() >= 7 && line[0] == ':' && UpperCaseStr(line.substr(1, 6)) == "TITLE ") {
    s.HelpTitle = line.substr(7, 199);
    return;
  }
  // A heading line is one digit, a blank and the title; every other line is ignored.
  if (line.size() < 2 || line[0] < '0' || line[0] > '9' || line[1] != ' ') return;
  CntHeading heading;
  heading.Level = line[0];
  heading.Title = line.substr(2, 199);
  // The part from the first "=" on is cut off, then trailing blanks: "2 Printing =print_topic"
  // gives level 2 and "Printing". WriteHeadingLevel compares this text exactly.
  const std::size_t equals = heading.Title.find('=');
  if (equals != std::string::npos) heading.Title.erase(equals);
  while (!heading.Title.empty() && heading.Title.back() == ' ') heading.Title.pop_back();
  // Source headings have the levels 1 to 6.
  if (heading.Level < '1' || heading.Level > '6') {
    // Level 0 becomes 1, and 7 to 9 become 6.
    const char level = heading.Level == '0' ? '1' : '6';
    Report(s.c,
           std::string("Gliederungsebene ") + heading.Level + " der CNT-Datei wird zu Ebene " + level + ": " +
               heading.Title,
           std::string("Contents level ") + heading.Level + " becomes level " + level + ": " + heading.Title,
           false);
    heading.Level = level;
  }
  s.CntHeadings.push_back(std::move(heading));
}

}  // namespace

// Pass 0 collects and pass 1 writes, so what the two passes share is set in both. In help mode the
// byte before the group, FootnoteMark, selects the kind of footnote.
void HandleFootnoteStart(RtfConversion& s) {
  if (s.PlainMode) {
    if (s.PassNumber == 1) EmitFootnoteChar(s, s.FootnoteBegin);
    SetSwitch(s, kPlainFootnote, true);
    // WriteFootnoteChars chooses and declares footnote characters only if this or PopupFileOpen is
    // set.
    s.PlainFootnotesSeen = true;
    return;
  }
  s.HeadingSeen = true;
  SetSwitch(s, kHelpFootnote, true);
  switch (s.FootnoteMark) {
    case '$':
      s.TitleSeen = true;
      // The mark is still held back by the one-character delay of the output. Dropping it here,
      // before anything else is emitted, keeps the "$" out of the text; the other marks below are
      // handled the same way.
      DropPendingChar(s);
      SetSwitch(s, kTitleFootnote, true);
      s.SkipLeadTitle = true;
      // Buffering has to end before the heading is emitted, otherwise the heading command would
      // land in the topic buffer instead of the source text.
      s.Buffering = false;
      s.PendingLineEnds = 2;
      if (s.PassNumber == 1) {
        EmitLineEnd(s);
        EmitLineEnd(s);
        EmitUndoubled(s, '.');
        // The heading is a line such as ".2". Without a contents file every heading gets level 1.
        if (s.CntFound)
          WriteHeadingLevel(s);
        else
          EmitUndoubled(s, '1');
        EmitLineEnd(s);
      } else {
        // Pass 0 gathers the title here for CollectTitle; pass 1 needs the finished list to look
        // up levels.
        s.TitleBuffer.clear();
      }
      break;
    case '#':
      DropPendingChar(s);
      SetSwitch(s, kContextFootnote, true);
      s.ContextBuffer.clear();
      break;
    case '+':
    case '!':
      DropPendingChar(s);
      // Browse sequences and macros have no counterpart in the output, so the whole group is
      // skipped.
      SetSwitch(s, kSkip, true);
      break;
    case 'K':
      DropPendingChar(s);
      SetSwitch(s, kKeywordFootnote, true);
      s.KeywordBuffer.clear();
      break;
    default:
      break;  // the mark and the footnote's text stay running text
  }
}

void FlushTopicBuffer(RtfConversion& s) {
  if (s.PassNumber == 1) {
    // The text is moved out first, so the loop does not depend on a buffer the character output
    // may itself append to. It goes out undoubled so that toggle characters in it stay single.
    const std::string text = std::move(s.TopicBuffer);
    for (char ch : text) EmitUndoubled(s, ch);
  }
  // In pass 0 this discards the text; in pass 1 it gives the moved-from string a defined empty
  // state.
  s.TopicBuffer.clear();
}

// "$ Printing" is stored as "Printing". Empty titles are stored too, because WriteHeadingLevel
// finds titles by position and a gap would shift all later ones.
void CollectTitle(RtfConversion& s) {
  std::string title = s.TitleBuffer;
  DropPrefix(title, "$");
  DropPrefix(title, " ");
  s.TitleList.push_back(std::move(title));
}

// For program text, "# ctx_a" yields the line ".ID ctx_a".
void HandleIdFootnote(RtfConversion& s) {
  if (s.c.IsProgramText) {
    s.ContextBuffer = Trimmed(s.ContextBuffer);
    DropPrefix(s.ContextBuffer, "# ");
    if (s.PassNumber == 1 && !s.ContextBuffer.empty()) EmitCommandLine(s, ".ID " + s.ContextBuffer);
  }
  if (s.PassNumber == 1) EmitLineEnd(s);
  // Set in both passes and even without program text, since WritePopupFile names the popup after
  // it in pass 0.
  s.CurrentContext = s.ContextBuffer;
  s.ContextBuffer.clear();
}

void HandleKFootnote(RtfConversion& s) {
  // Trimming comes first so that the "K " prefix stands at the start: " K paper" becomes ".IN
  // paper".
  std::string keyword = Trimmed(s.KeywordBuffer);
  DropPrefix(keyword, "K ");
  s.KeywordBuffer.clear();
  if (!keyword.empty()) EmitCommandLine(s, ".IN " + keyword);
}

// Pass 0 appends the buffered topic to the popup file and records where its text lies. In pass 1
// the buffer is just dropped, as the text appears where links call it.
void WritePopupFile(RtfConversion& s) {
  // The held-back character must reach the buffer before its size is tested and its text taken.
  EmitChar(s, 0);
  if (s.PassNumber == 0 && s.TopicBuffer.size() > 2) {
    if (!s.PopupFileOpen) {
      s.Output[1].clear();
      s.PopupFileOpen = true;
    }
    const std::string name = PopupName(s.CurrentContext);
    // Taken out of the buffer before output is switched to file 1 with buffering off, since the
    // same character output now writes the popup.
    const std::string text = std::move(s.TopicBuffer);
    s.TopicBuffer.clear();
    s.CurrentFile = 1;
    s.Buffering = false;
    EmitString(s, "\r\r\r");
    EmitCommandText(s, "footnote " + name);
    EmitString(s, "\r\r");
    // Flushes the header's last character; it would otherwise be written after Start is taken and
    // count as popup text.
    EmitChar(s, 0);
    PopupTarget target;
    target.Name = name;
    // Start and End are offsets into Output[1], so that string may only grow at its end until the
    // last link is resolved.
    target.Start = s.Output[1].size();
    for (std::size_t i = 0; i < text.size(); ++i)
      if (i > 0 || text[i] != ' ') EmitChar(s, text[i]);
    // Flushed again so that End includes the last character.
    EmitChar(s, 0);
    target.End = s.Output[1].size();
    s.PopupTargets.push_back(std::move(target));
    s.CurrentFile = 0;
  }
  // The next topic is buffered again until its title footnote shows that it is no popup.
  s.Buffering = true;
  s.TopicBuffer.clear();
}

void InsertPopupText(RtfConversion& s) {
  if (s.PassNumber == 1) {
    // Upper-cased and freed of one leading blank to match the names made by PopupName. If names
    // repeat, the first popup wins.
    std::string target = UpperCaseStr(s.LinkTarget);
    DropPrefix(target, " ");
    const PopupTarget* found = nullptr;
    for (const PopupTarget& popup : s.PopupTargets)
      if (popup.Name == target) {
        found = &popup;
        break;
      }
    // With no popups at all there is no popup file to point to, hence the shorter message.
    if (s.PopupTargets.empty()) {
      Report(s.c, "Querverweis FOOTNOTE \"" + target + "\" Ziel nicht gefunden.",
             "Link FOOTNOTE \"" + target + "\" target not found.", true);
    } else if (found == nullptr) {
      Report(s.c,
             "Querverweis FOOTNOTE \"" + target + "\" Ziel nicht gefunden; verf\x81gbare Ziele siehe QLPOPUP.TXT",
             "Link FOOTNOTE \"" + target + "\" target not found; available targets see QLPOPUP.TXT", true);
    } else {
      EmitFootnoteChar(s, s.FootnoteBegin);
      // This is a view into Output[1], so nothing may be written to the popup file while the loop
      // runs; the text goes to file 0.
      std::string_view text = std::string_view(s.Output[1]).substr(found->Start, found->End - found->Start);
      // The footnote ends where the popup's text ends, not after its last line end.
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.remove_suffix(1);
      for (std::size_t i = 0; i < text.size(); ++i) {
        // The stored text has its line ends as CR LF; the output makes them.
        if (text[i] == '\n' && i > 0 && text[i - 1] == '\r') continue;
        // Undoubled, because the stored text has already been through the character output once.
        EmitUndoubled(s, text[i]);
      }
      EmitFootnoteChar(s, s.FootnoteEnd);
    }
  }
  s.InPopupLink = false;
}

void WriteFootnoteChars(RtfConversion& s) {
  s.FootnoteBegin = '[';
  s.FootnoteEnd = ']';
  // Without footnotes the default pair stays and no ".fu" line is written.
  if (!s.PlainFootnotesSeen && !s.PopupFileOpen) return;
  // A pair from the settings takes precedence, but only if both characters are set. Otherwise the
  // first free pair of [ ], { } and < > is used.
  if (s.c.FootnoteBeginChar != 0 && s.c.FootnoteEndChar != 0) {
    s.FootnoteBegin = s.c.FootnoteBeginChar;
    s.FootnoteEnd = s.c.FootnoteEndChar;
  } else if (PairFree(s, '[', ']')) {
  } else if (PairFree(s, '{', '}')) {
    s.FootnoteBegin = '{';
    s.FootnoteEnd = '}';
  } else if (PairFree(s, '<', '>')) {
    s.FootnoteBegin = '<';
    s.FootnoteEnd = '>';
  } else {
    const bool iso = s.c.IniSettings.IsoCodepage != 0;
    s.FootnoteBegin = static_cast<char>(iso ? 171 : 220);
    s.FootnoteEnd = static_cast<char>(iso ? 187 : 223);
    // These characters are hard to type, so a line tells the user their codes, for example
    // "Alt-171, Alt-187" with the ISO code page.
    RtfWrite(s, 0,
             "..footnote chars: Alt-" + std::to_string(Code(s.FootnoteBegin)) + ", Alt-" +
                 std::to_string(Code(s.FootnoteEnd)) + "\r\n");
  }
  // With braces chosen the line is ".fu{}".
  RtfWrite(s, 0, std::string(".fu") + s.FootnoteBegin + s.FootnoteEnd + "\r\n");
}

// Names are compared after the case setting is applied, so each file is listed once. The code
// stays 0 until WriteBmcGraphics assigns one.
void AddBmc(RtfConversion& s, const std::string& name) {
  const std::string cased = ApplyFileNameCase(s.c, name);
  for (const BmcGraphic& graphic : s.BmcGraphics)
    if (graphic.Name == cased) return;
  s.BmcGraphics.push_back(BmcGraphic{cased, 0});
}

// An unlisted name gives the indent marker; a listed graphic without a code gives 0.
char LookUpBmc(RtfConversion& s, const std::string& name) {
  const std::string cased = ApplyFileNameCase(s.c, name);
  for (const BmcGraphic& graphic : s.BmcGraphics)
    if (graphic.Name == cased) return graphic.Assigned;
  return kIndentMarker;
}

void WriteBmcGraphics(RtfConversion& s) {
  // Codes run from 161 to 254, so at most 94 graphics fit, fewer if the text uses some of them.
  unsigned code = 161;
  for (BmcGraphic& graphic : s.BmcGraphics) {
    while (code < 255 && !IsFreeCode(s, code)) ++code;
    // The graphics from here on keep code 0 and get no ".BT" line.
    if (code >= 255) {
      Report(s.c,
             "Die \\BMC-Grafiken wurden nicht vollst\x84ndig konvertiert (es gibt zu viele davon)",
             "The \\BMC graphics files are not converted all. There are too much of them.", true);
      return;
    }
    graphic.Assigned = static_cast<char>(code);
    RtfWrite(s, 0, std::string("..") + graphic.Assigned + " = Alt-" + std::to_string(code) + "\r\n");
    RtfWrite(s, 0, std::string(".BT") + graphic.Assigned + " " + graphic.Name + "\r\n");
    // IsFreeCode does not know the codes given out here, so without this step the next graphic
    // would get the same one.
    ++code;
  }
}

void ReadCntFile(RtfConversion& s, const std::string& cntName) {
  s.CntHeadings.clear();
  const std::string fsName = FindImportInput(cntName);
  std::string bytes;
  // An empty file counts as found too; headings are then looked up and come out as "?".
  s.CntFound = !fsName.empty() && platform::ReadWholeFile(fsName, bytes).ok();
  if (!s.CntFound) {
    if (s.HelpMode()) {
      Report(s.c, "Datei " + cntName + " nicht vorhanden. Alle \x9A" "berschriften",
             "File " + cntName + " not found. All headings", false);
      Report(s.c, "erhalten die Gliederungsebene 1", "get the heading level 1", false);
    }
    return;
  }
  Report(s.c, "Datei " + cntName + " gefunden", "file " + cntName + " found", false);
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    // A last line without a line end is still read; start then passes the end and the loop stops.
    if (end == std::string::npos) end = bytes.size();
    ReadCntLine(s, bytes.substr(start, end - start));
    start = end + 1;
    // CR, LF and CR LF each count as one line end.
    if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
  }
}

// Must be called once per title footnote in pass 1, in the order in which pass 0 collected the
// titles.
void WriteHeadingLevel(RtfConversion& s) {
  const std::string title = s.TitleCursor < s.TitleList.size() ? s.TitleList[s.TitleCursor] : std::string();
  char level = '?';
  for (const CntHeading& heading : s.CntHeadings)
    if (heading.Title == title) {
      level = heading.Level;
      break;
    }
  // Only the first missing title is reported; each one still gets "?" as its level in the text.
  if (level == '?' && !s.HeadingNotFoundReported) {
    const std::string shown = RtfTranslate(s, title, true);
    Report(s.c, "\x9A" "berschriften nicht in CNT-Datei gefunden:   " + shown,
           "Headings not found in CNT file:   " + shown, false);
    s.HeadingNotFoundReported = true;
  }
  EmitUndoubled(s, level);
  // Advances whether or not the title was found, to stay in step with TitleList.
  ++s.TitleCursor;
}
