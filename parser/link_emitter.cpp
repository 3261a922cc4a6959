// The link emitter.
#include "parser/link_emitter.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <unordered_set>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/char_writers.h"
#include "generator/graphics_files.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "parser/index_output.h"
#include "parser/keyword_table.h"
#include "parser/link_pass.h"
#include "parser/scanner.h"

namespace {

constexpr char kCR = '\r';
constexpr std::size_t kParameterLength = 199;

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The tests are ranked: HTML wins over IPF and IPF over RTF, so at most one of the three holds
// even when several target flags are set. The two functions after them split the RTF case in two.
bool IsHtml(const Core& c) { return c.TargetFlags.TargetHtml != 0; }
bool IsIpf(const Core& c) { return !IsHtml(c) && c.TargetFlags.TargetIpf != 0; }
bool IsRtf(const Core& c) { return !IsHtml(c) && !IsIpf(c) && c.TargetFlags.TargetRtf != 0; }
bool IsPlainRtf(const Core& c) { return IsRtf(c) && c.TargetFlags.TargetRtfText != 0; }
bool IsWinHelp(const Core& c) { return IsRtf(c) && !IsPlainRtf(c); }

bool UnderlineOn(const Core& c) { return c.ToggleOpen[kToggleUnderline] != 0; }

// A zero character stands for the end of the text and ends a word whatever the table holds for
// code 0.
bool IsWordChar(const Core& c, char ch) { return ch != 0 && c.WordCharTable[Code(ch)] != 0; }

// A heading number in decimal, as `std::to_string` gives it, without a
// string of its own.
void AppendNumber(std::string& text, std::uint32_t n) {
  // There is room for eight digits, so `n` may be at most 99999999. `to_chars` writes no
  // terminating zero; the pointer it returns marks the end.
  char digits[8];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, n).ptr);
}
void WriteNumber(tOutputFile& out, std::uint32_t n) {
  char digits[8];
  const char* const end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  out.Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// The words of a Windows help jump's text: the link colour (a digit) and
// the double underline.
static_assert(kRtfLinkColour >= 0 && kRtfLinkColour <= 9);
// The blank ends the last control word and does not show as text. The final zero lets the array be
// passed as a C string.
constexpr char kRtfJumpWords[] = {'\\', 'c', 'f', static_cast<char>('0' + kRtfLinkColour),
                                  '\\', 'u', 'l', 'd', 'b', ' ', '\0'};

// The start of a Windows help jump, and of every RTF link.
void WriteRtfJumpStart(const Core& c, tOutputFile& out) {
  // A running underline is switched off before the group opens, since the jump brings its own;
  // `EndWord` appends the switch that turns it on again after the link. The brace opened here is
  // closed by the first character of the link end.
  if (IsWinHelp(c) && UnderlineOn(c)) out.Write("\\ul0 ");
  out.Put('{');
  if (IsWinHelp(c)) out.Write(kRtfJumpWords);
}

std::string ExecFileEnd(std::string_view target) {
  // The first brace closes the group of the visible text; the macro follows it as hidden text,
  // where Windows help looks for the target of a jump.
  return "}{\\v !ExecFile(\"" + WinHelpMacroString(target) + "\")}";
}

// Visible RTF text in the target's escape form (code page included).
std::string RtfVisibleText(Core& c, std::string_view text) {
  tOutputFile sink;
  sink.CreateInMemory();
  // The flag belongs to the main output. It is cleared so that it cannot affect this side
  // conversion, and put back so that the conversion leaves no trace in it.
  const Byte skip = c.SkipBlankAfterMarkup;
  c.SkipBlankAfterMarkup = 0;
  WriteLiteralText(c, sink, text);
  c.SkipBlankAfterMarkup = skip;
  return sink.Contents();
}

// The text that ends the RTF link of `entry`, without the underline switch.
std::string BuildRtfLinkEnd(Core& c, const KeywordEntry& e) {
  const bool winHelp = IsWinHelp(c);
  // Every result starts with the brace that closes the group from `WriteRtfJumpStart`. In Windows
  // help the destination comes after the visible text, which is why it is built here and not at
  // the start of the link.
  if (!e.ExternalTarget) {
    if (!winHelp) return "}";
    return "}{\\v " + RtfGroupText(AnchorName(e.Target, e.IdText)) +
           WindowSuffix(c, e.SplitFlag) + "}";
  }
  const std::string& target = *e.ExternalTarget;
  if (e.UrlMode) {
    if (winHelp) return ExecFileEnd(target);
    // Plain RTF has no jump, so the address is given as a footnote behind the linked text.
    return "}{\\super \\chftn{\\*\\footnote \\chftn\\pard\\plain " + RtfVisibleText(c, target) +
           "}}";
  }
  if (!winHelp) return "}";
  if (IsProgramFileName(c, target)) {
    // With "view.exe readme.txt", ".exe " is found at 4 and `rest` is 9, so "readme.txt" alone
    // goes into the macro. Fewer than three characters after the blank lead to the `ExecProgram`
    // form with the whole target. The search runs on a lower-case copy, while the parameters keep
    // their case.
    if (c.TargetFlags.TargetWinHelp4) {
      const std::string lower = LowerCaseStr(c, target);
      const std::size_t at = lower.find(".exe ");
      if (at == std::string::npos) return ExecFileEnd(target);
      const std::size_t rest = at + 5;
      if (target.size() >= rest + 3) return ExecFileEnd(target.substr(rest, kParameterLength));
    }
    return "}{\\v !ExecProgram(\"" + WinHelpMacroString(target) + "\", 0)}";
  }
  if (!e.IdText) return "}";
  return "}{\\v " + RtfGroupText(*e.IdText) + " @" + RtfGroupText(target) + "}";
}

// `RtfLinkEnd` := `BuildRtfLinkEnd`; the end of a Windows help jump to a
// heading of this document is put together in place.
void SetRtfLinkEnd(Core& c, const KeywordEntry& e) {
  // The part below must give the same text as the local branch of `BuildRtfLinkEnd`, so a change
  // to the escaping, the anchor or the suffix has to be made in both. Heading 12 without an
  // identifier, in a document with a split and with `SplitFlag` 0, gives the destination h12>main.
  if (e.ExternalTarget || !IsWinHelp(c)) {
    c.RtfLinkEnd = BuildRtfLinkEnd(c, e);
    return;
  }
  std::string& end = c.RtfLinkEnd;
  end.assign("}{\\v ");
  if (e.IdText && !e.IdText->empty()) {
    for (const char ch : *e.IdText) {
      if (ch == '\\' || ch == '{' || ch == '}') end += '\\';
      end += ch;
    }
  } else {
    end += 'h';
    AppendNumber(end, e.Target);
  }
  end += WindowSuffix(c, e.SplitFlag);
  end += '}';
}

// The status-line texts of an HTML link to another page.
void WriteStatusTexts(Core& c, const KeywordEntry& e) {
  const IniSettingsRecord& ini = c.IniSettings;
  if (c.TargetFlags.TargetHtmlHelp || ini.StatusbarMouseover.Text.empty()) return;
  // A link within the current page gets no status texts.
  if (static_cast<std::int32_t>(e.Page) == c.CurrentPage) return;
  tOutputFile& out = c.OutFile;
  const std::string pageName = HtmlFileName(c, e.Page, 0, 0);
  // The level is checked first because it indexes `LevelCursor`; outside the range there is no
  // current heading, and the template is written with a null node.
  HeadingNode* current = (c.CurrentLevel >= 1 && c.CurrentLevel <= kHeadingLevels)
                             ? c.LevelCursor[c.CurrentLevel]
                             : nullptr;
  // The texts stand in a double-quoted script string inside a single-quoted attribute. Either kind
  // of quote would end one of the two, so both calls drop quotes, and the flag has to cover both.
  c.InJavaScriptString = 1;
  out.Write(" onMouseOver='window.status=\"");
  WriteTemplateText(c, out, ini.StatusbarMouseover, e.Heading, 0, true, true, pageName);
  out.Write("\";return true;'");
  out.Write(" onMouseOut='window.status=\"");
  WriteTemplateText(c, out, ini.StatusbarDefault, current, 0, true, true, c.StatusText);
  out.Write("\";return true;'");
  c.InJavaScriptString = 0;
}

// The start of the link to a keyword of this document.
void WriteLocalLinkStart(Core& c, const KeywordEntry& e) {
  tOutputFile& out = c.OutFile;
  if (IsHtml(c)) {
    out.Write("<a href=\"");
    const bool otherPage = e.Page != c.CurrentPage;
    if (otherPage) out.Write(HtmlFileName(c, e.Page, 0, 0));
    // The fragment is left out for an entry with `SplitFlag` set and for a footnote frameset on
    // another page; the page name alone is then the address.
    if (!e.SplitFlag && !(otherPage && IsFootnoteFrameset(c, e.Page))) {
      out.Write("#hd");
      WriteNumber(out, e.Target);
    }
    out.Put('"');
    if (c.SplitActive && e.SplitPage == c.SplitFrameGroup && !e.SplitFlag) {
      // Here `SplitPage` equals the current frame group. With `SplitPage` 5, heading 4 gives
      // group5, because 4 + 1 is 5, and heading 7 gives group6. The sum is widened to 64 bits so
      // that the unsigned heading number cannot wrap or be compared with mixed signs.
      const std::int32_t n =
          (std::int64_t{e.Target} + 1 == e.SplitPage) ? e.SplitPage : e.SplitPage + 1;
      out.Write(" target=\"group");
      out.Write(std::to_string(n));
    } else {
      out.Write(" target=\"");
      out.Write(HtmlAttributeText(c.IniSettings.DefaultFrame));
    }
    out.Put('"');
    WriteStatusTexts(c, e);
    out.Put('>');
  } else if (IsIpf(c)) {
    out.Write(":link reftype=hd res=");
    WriteNumber(out, e.Target);
    out.Put('.');
  } else if (IsRtf(c)) {
    // RTF just opens the group here; the destination follows with `RtfLinkEnd`.
    WriteRtfJumpStart(c, out);
  }
}

// The start of the link to a keyword of an external section.
void WriteExternalLinkStart(Core& c, const KeywordEntry& e) {
  tOutputFile& out = c.OutFile;
  const std::string& target = *e.ExternalTarget;
  if (e.UrlMode) {
    const std::string& picture = c.IniSettings.UrlGraphicsFile;
    // The setting "NO", in any letter case, turns the marker picture off. It is placed before the
    // link starts, so it is not part of the linked text.
    if (!picture.empty() && UpperCaseStr(picture) != "NO" && !IsPlainRtf(c) && IsUrl(target)) {
      if (picture.find('.') != std::string::npos)
        EmitTextGraphic(c, picture);
      else
        EmitTextGraphic(c, picture + (IsHtml(c) ? ".GIF" : ".BMP"));
    }
    WriteUrlLinkStart(c, target);
    return;
  }
  if (IsIpf(c)) {
    if (IsProgramFileName(c, target)) {
      // The target is cut at its first blank: "view.exe readme.txt" gives the object view.exe and
      // the data readme.txt. Without a blank, `substr` takes the whole target as the program and
      // no data is written.
      const std::size_t blank = target.find(' ');
      const std::string program = target.substr(0, blank);
      const std::string parameters =
          blank == std::string::npos ? std::string() : target.substr(blank + 1, kParameterLength);
      std::string s = ":link reftype=launch object='" + IpfAttributeText(program, false) + "'";
      if (!parameters.empty()) s += " data='" + IpfAttributeText(parameters, false) + "'";
      out.Write(s + ".");
    } else {
      out.Write(":link reftype=hd refid=h" + std::to_string(e.Target) + " database='" +
                IpfAttributeText(target, false) + "'.");
    }
  } else if (IsRtf(c)) {
    WriteRtfJumpStart(c, out);
  }
}

// Whether a found keyword is written as a link here.
bool LinkWanted(const Core& c, const KeywordEntry& e) {
  if (!e.ExternalTarget) {
    // A keyword stored before the first heading has no page to lead to.
    if (e.Target == 0) return false;
    // Text does not link to the heading whose number the counter holds at this point.
    if (e.Target == c.HeadingCounter) return false;
    if (IsPlainRtf(c)) return false;
  }
  if (c.OmitLinksNow) return false;
  if (IsAlreadyLinked(c, &e)) return false;
  if (e.ExternalTarget) {
    // `HandleTextChar` makes the same exception for addresses typed in the text.
    if (IsRtf(c) && StartsWith(*e.ExternalTarget, "mailto")) return false;
    // HTML has no link form for a program or another help file: plain text.
    if (IsHtml(c) && !e.UrlMode) return false;
  }
  return true;
}

// The keyword entry of the word in `MarkedText`, with the following words of
// a keyword of several words matched ahead in the source (`LinkEndPos`).
const KeywordEntry* LookUpKeyword(Core& c, GeneratorRunState& g) {
  // The first match in chain order wins. An entry of one word is taken at once, even when a longer
  // phrase with the same first word stands behind it in the chain.
  KeywordEntry* e = FindKeywordEntry(c, c.MarkedText, nullptr, 0);
  while (e) {
    if (!e->Phrase) return e;
    // `MatchPhraseContinuation` really reads the source, so the reader is put back after each try,
    // matched or not; the following words still have to be written in the normal way.
    ReaderState saved;
    SaveReaderState(c, saved);
    SourcePos end = 0;
    const bool matched = MatchPhraseContinuation(c, *e, end);
    RestoreReaderState(c, saved);
    if (matched) {
      g.LinkEndPos = end;
      return e;
    }
    // This test is needed because a null start makes `FindKeywordEntry` begin again at the head of
    // the bucket, and the loop would then try the same entries without end.
    if (!e->NextInBucket) return nullptr;
    e = FindKeywordEntry(c, c.MarkedText, e->NextInBucket, 0);
  }
  return nullptr;
}

// The end of the link just opened, written at once.
void CloseLinkNow(Core& c) {
  if (IsHtml(c))
    c.OutFile.Write("</a>");
  else if (IsIpf(c))
    c.OutFile.Write(":elink.");
  else if (IsRtf(c))
    c.OutFile.Write(c.RtfLinkEnd);
}

void WriteCharUnlessEnd(Core& c, char ch) {
  if (ch != 0) WriteTextChar(c, c.OutFile, ch);
}

// A character inside a marked index expression.
void HandleMarkedChar(Core& c, char ch) {
  // Characters of the expression are written as they arrive; `MarkedText` is a second copy for the
  // keyword. In the colon form blanks belong to the expression and just ':' or ';' ends it,
  // without being written: "red fox;" yields "red fox". In the plain form the first other
  // character after a word ends it and is written after the keyword.
  bool swallowed = false;
  if (IsWordChar(c, ch) || (ch == ' ' && c.MarkedColonForm)) {
    c.MarkedText += ch;
  } else if (c.MarkedColonForm) {
    if (ch == ':' || ch == ';') {
      EmitMarkedKeyword(c, ch == ';', false);
      swallowed = true;
    }
  } else if (!c.MarkedText.empty()) {
    EmitMarkedKeyword(c, false, false);
  }
  if (!swallowed) WriteCharUnlessEnd(c, ch);
}

// Whether an address typed in the text goes on with this character.
bool ContinuesAddress(const Core& c, char ch) {
  // Besides the characters listed, those in `MarkerSet` end an address, so that they keep their
  // own meaning in the text.
  switch (ch) {
    case ' ': case ')': case ',': case ';': case kCR: case 0:
      return false;
    default:
      return c.MarkerSet[Code(ch)] == 0;
  }
}

// The word in `MarkedText` has ended with `ch`.
void EndWord(Core& c, GeneratorRunState& g, char ch) {
  tOutputFile& out = c.OutFile;
  if (c.MarkedText.empty()) {
    WriteCharUnlessEnd(c, ch);
    c.CollectingUrl = 0;
    return;
  }
  if (c.CollectingUrl) {
    // This is a reference into `MarkedText`, which must therefore stay untouched until
    // `AddExternalLink` has copied the address.
    const std::string& address = c.MarkedText;
    WriteUrlLinkStart(c, address);
    WriteRunningText(c, out, address);
    if (IsHtml(c)) {
      out.Write("</a>");
    } else if (IsIpf(c)) {
      out.Write(":elink.");
    } else if (IsWinHelp(c)) {
      out.Write(ExecFileEnd(address));
      if (UnderlineOn(c)) out.Write("\\ul ");
    } else if (IsRtf(c)) {
      out.Put('}');
    }
    AddExternalLink(c, address);
  } else {
    // The look-up comes before the word is written, since the link start has to stand in front of
    // it.
    const KeywordEntry* entry = LookUpKeyword(c, g);
    const bool linked = entry && LinkWanted(c, *entry);
    if (linked) {
      if (entry->ExternalTarget)
        WriteExternalLinkStart(c, *entry);
      else
        WriteLocalLinkStart(c, *entry);
      // The entry is recorded so that `IsAlreadyLinked` refuses it the next time.
      AddLinkedTarget(c, entry);
      if (entry->ExternalTarget)
        ++c.ExternalLinkCount;
      else
        ++c.InternalLinkCount;
    } else {
      // `LookUpKeyword` may have set the position for a phrase that is not linked after all. Left
      // in place, it would make `EmitTextChar` treat the following text as part of an open link.
      g.LinkEndPos = 0;
    }
    WriteRunningText(c, out, c.MarkedText);
    if (linked) {
      if (!c.LineDrawing && !g.TableOpen) g.ColumnCount = static_cast<std::int16_t>(g.ColumnCount + 25);
      if (IsRtf(c)) {
        // For a phrase the text is kept in `RtfLinkEnd` until the link is closed at `LinkEndPos`.
        // The switch appended below undoes the one in `WriteRtfJumpStart`.
        SetRtfLinkEnd(c, *entry);
        if (IsWinHelp(c) && UnderlineOn(c)) c.RtfLinkEnd += "\\ul ";
      }
      // A keyword of several words stays linked up to `LinkEndPos`.
      if (g.LinkEndPos == 0) CloseLinkNow(c);
    }
  }
  // The ending character is written last, so after a one-word link the blank or punctuation mark
  // stands outside it.
  c.MarkedText.clear();
  WriteCharUnlessEnd(c, ch);
  c.CollectingUrl = 0;
}

// A character outside marked expressions, links and footnotes.
void HandleTextChar(Core& c, GeneratorRunState& g, char ch) {
  if (ch == ':' && UrlLinksSupported(c) && !c.InsideHtmlTag && !c.OmitLinksNow) {
    // The colon decides whether the word so far is the scheme of an address. After "http" the next
    // source character must be '/'; "javascript:" and "mailto:" accept anything but a blank or
    // line end. The colon itself is then added below as part of the address.
    const std::string word = c.MarkedText + ":";
    if ((IsUrl(word) || IsOtherLink(word)) && !(IsRtf(c) && StartsWith(word, "mailto"))) {
      const char next = PeekSourceChar(c);
      const bool anyNext = StartsWith(word, "javascript:") || StartsWith(word, "mailto:");
      if (anyNext ? (next != kCR && next != ' ') : next == '/') c.CollectingUrl = 1;
    }
  }
  // In a heading no character is collected; each goes straight to `EndWord`, so heading text gets
  // no links.
  if (!c.InHeading && (IsWordChar(c, ch) || (c.CollectingUrl && ContinuesAddress(c, ch)))) {
    c.MarkedText += ch;
    return;
  }
  EndWord(c, g, ch);
}

}  // namespace

// `LinkEndPos` and `InsideFootnote` are part of the run state and are not reset here.
void ResetLinkEmitterState(Core& c) {
  c.LinkedOnceList.clear();
  c.ExternalLinkList.clear();
  c.MarkedText.clear();
  c.InsideMarkedKeyword = 0;
  c.MarkedColonForm = 0;
  c.CollectingUrl = 0;
  c.LastEmittedChar = kCR;
  c.RtfLinkEnd.clear();
}

// The order of the tests matters. The marker, and a colon directly after it, are consumed without
// being written. A marked expression comes before the test for an open phrase link or footnote,
// inside which characters are just written, so links do not nest. What remains is collected into
// words and looked up when a word ends.
void EmitTextChar(Core& c, char ch) {
  GeneratorRunState& g = *c.Run;
  // Zero means that no marker is set; without the tests for it, the zero character at the end of
  // the text would count as a marker.
  const char marker = c.KeywordMarkerChar;
  if (marker != 0 && ch == marker) {
    c.InsideMarkedKeyword = 1;
    c.MarkedColonForm = 0;
  } else if (marker != 0 && c.LastEmittedChar == marker && ch == ':') {
    c.MarkedColonForm = 1;
  } else if (c.InsideMarkedKeyword) {
    HandleMarkedChar(c, ch);
  } else if (g.LinkEndPos != 0 || g.InsideFootnote) {
    WriteCharUnlessEnd(c, ch);
  } else {
    HandleTextChar(c, g, ch);
  }
  // This has to come last, because the colon test compares with the character before.
  c.LastEmittedChar = ch;
}

// Takes a whole word in one call in place of one `EmitTextChar` per character. The argument must
// not be empty and must end in the blank. Marker, phrase link and footnote are not tested here, so
// the caller must be outside them.
void EmitWordAndBlank(Core& c, std::string_view lettersAndBlank, bool lettersPlain) {
  const std::string_view letters = lettersAndBlank.substr(0, lettersAndBlank.size() - 1);
  // With letters already pending, `letters` is just the tail of a longer word, and its own bucket
  // says nothing about that word.
  if (c.MarkedText.empty() && !c.CollectingUrl && !letters.empty() && !KeywordBucketInUse(c, letters)) {
    // No keyword can match the word: it is written as it stands, with the
    // blank.
    const bool written = lettersPlain ? WritePlainWordAndBlank(c, c.OutFile, lettersAndBlank)
                                      : WritePlainText(c, c.OutFile, lettersAndBlank);
    if (!written) {
      WriteRunningText(c, c.OutFile, letters);
      WriteTextChar(c, c.OutFile, ' ');
    }
  } else {
    c.MarkedText.append(letters);
    EndWord(c, *c.Run, ' ');
  }
  c.LastEmittedChar = ' ';
}

bool PlainWordsWrittenAsTheyStand(const Core& c) {
  return c.MarkedText.empty() && !c.CollectingUrl && PlainWordAndBlankTaken(c);
}

bool IsAlreadyLinked(const Core& c, const KeywordEntry* entry) {
  if (c.IniSettings.LinkAlways) return false;
  // Entries are compared by address, so two keywords of the same heading are each linked once.
  return std::find(c.LinkedOnceList.begin(), c.LinkedOnceList.end(), entry) !=
         c.LinkedOnceList.end();
}

void AddLinkedTarget(Core& c, const KeywordEntry* entry) { c.LinkedOnceList.push_back(entry); }

void ClearLinkedOnceList(Core& c) { c.LinkedOnceList.clear(); }

// Moves the reader forward and does not put it back; the caller has to save and restore its state.
// `endPos` is set on success alone.
bool MatchPhraseContinuation(Core& c, const KeywordEntry& entry, SourcePos& endPos) {
  const PhraseWord* current = entry.Phrase;
  const bool fold = c.Keywords.IgnoreUpperCase != 0;
  std::string word;
  // A blank line ends the search, so a phrase may run over a line end but not into the next
  // paragraph.
  while (current && !AtSourceEnd(c) && c.BlankLineRun == 0) {
    ReadSourceChar(c);
    const char ch = c.CurChar;
    if (IsWordChar(c, ch)) {
      word += fold ? static_cast<char>(c.LowerCaseTable[Code(ch)]) : ch;
      continue;
    }
    // Any run of non-word characters between two words is skipped, whatever its length.
    if (word.empty()) continue;
    if (!MatchKeywordWord(c, current->Word, word)) return false;
    word.clear();
    current = current->Next;
    if (!current) {
      // The character that ended the last word has been read already, so the position lies behind
      // it.
      endPos = c.SourceBuffer.ReadPos;
      return true;
    }
  }
  return false;
}

std::string WindowSuffix(const Core& c, Byte startsSplit) {
  if (!c.DocumentHasSplit) return {};
  return startsSplit ? ">navi" : ">main";
}

std::string AnchorName(std::uint32_t headingNumber, const std::string* identifier) {
  // An empty identifier counts as none: heading 12 then becomes "h12".
  if (identifier && !identifier->empty()) return *identifier;
  return "h" + std::to_string(headingNumber);
}

void WriteUrlLinkStart(Core& c, std::string_view address) {
  tOutputFile& out = c.OutFile;
  if (IsHtml(c)) {
    const std::string u =
        c.TargetFlags.TargetHtmlHelp ? MakeFileUrl(address) : StripFileUrlPrefix(address);
    std::string s = "<a href=\"" + HtmlAttributeText(u) + "\"";
    // The comparison is made in upper case and also finds ".html".
    if (UpperCaseStr(u).find(".HTM") != std::string::npos)
      s += " target=\"extern\"";
    else
      s += " target=\"" + HtmlAttributeText(c.IniSettings.DefaultFrame) + "\"";
    out.Write(s + ">");
  } else if (IsIpf(c)) {
    out.Write(":link reftype=launch object='NETSCAPE.EXE' data='" +
              IpfAttributeText(MakeFileUrl(address), true) + "'.");
  } else if (IsRtf(c)) {
    WriteRtfJumpStart(c, out);
  }
}

std::string StripFileUrlPrefix(std::string_view address) {
  std::string_view u = address;
  if (StartsWith(u, "file:")) u.remove_prefix(5);
  for (int i = 0; i < 3 && !u.empty() && u.front() == '/'; ++i) u.remove_prefix(1);
  return std::string(u);
}

std::string MakeFileUrl(std::string_view address) {
  std::string u = StripFileUrlPrefix(address);
  if (!IsUrl(u) && !IsOtherLink(u)) u.insert(0, "file:///");
  return u;
}

void EmitTextGraphic(Core& c, const std::string& name) {
  // The marker picture is handed to the graphics copier once per run, which
  // may give it the letter case of the settings and drop its directory.
  std::string picture = name;
  if (c.UrlGraphicPending) {
    UpdateGraphicsFile(c, picture);
    c.UrlGraphicPending = 0;
  }
  EmbedPicture(c, picture);
}

void WriteTemplateText(Core& c, tOutputFile& file, const TextTemplate& text, HeadingNode* node,
                       int kind, bool shortHeading, bool dropQuotes, std::string_view fileName) {
  auto writeConverted = [&](std::string_view s) {
    if (!dropQuotes) {
      WriteRunningText(c, file, s);
      return;
    }
    // The text between the quotes that are left out.
    std::size_t from = 0;
    // The text is written in the pieces between quotes: say "hi" goes out as "say ", "hi" and an
    // empty rest.
    for (std::size_t i = 0; i < s.size(); ++i) {
      if (s[i] != '"' && s[i] != '\'') continue;
      WriteRunningText(c, file, s.substr(from, i - from));
      from = i + 1;
    }
    WriteRunningText(c, file, s.substr(from));
  };
  const std::string& s = text.Text;
  // Positions in a template count from 1, so a stored position of 0 matches nothing. With
  // `DocTitlePos` 1 and ten characters of text, the title is written, `i` becomes 9, and
  // characters 9 and 10 are copied.
  std::size_t i = 1;
  while (i <= s.size()) {
    if (i == text.DocTitlePos) {
      writeConverted(c.DocumentTitle);
      i += 8;
    } else if (i == text.FileNamePos) {
      writeConverted(fileName);
      i += 8;
    } else if (i == text.HeadingPos) {
      // `kind` matters just where there is no heading node; a kind not listed here writes nothing
      // for the placeholder.
      if (node)
        CopySourceTextAt(c, file, node->TextPos, shortHeading, SourceTextForm::Escaped, dropQuotes,
                         &node->KeptText);
      else if (kind == 5)
        writeConverted(TranslateString(c, c.IniSettings.NotesText));
      else if (kind == 3 || kind == 4)
        writeConverted(NavigationButtonLabel(c, kind));
      i += 7;
    } else {
      writeConverted(std::string_view(&s[i - 1], 1));
      ++i;
    }
  }
}

std::string NavigationButtonLabel(const Core& c, int kind) {
  for (const NavigationRow& row : c.FirstLastLineItems)
    for (const NavigationItem& item : row)
      if (item.Code == kind) return item.Label;
  return {};
}

void AddExternalLink(Core& c, std::string_view url) {
  // A repeated address is listed once, in the place of its first use.
  for (const std::string& listed : c.ExternalLinkList)
    if (listed == url) return;
  c.ExternalLinkList.emplace_back(url);
}

void WriteExternalLinkList(Core& c) {
  tOutputFile& out = c.OutFile;
  auto line = [&](const std::string& url) {
    out.Write("<a href=\"" + HtmlAttributeText(url) + "\">");
    WriteLiteralText(c, out, url);
    out.Write("</a><br>");
    WriteLineEnd(c, out);
  };
  // The entries of one section share their target: it is listed once.
  std::unordered_set<const std::string*> listed;
  for (const KeywordEntry* head : c.Keywords.BucketHead) {
    for (const KeywordEntry* e = head; e; e = e->NextInBucket) {
      // Targets are told apart by address, not by text, which works because the entries of a
      // section share one string.
      const std::string* target = e->ExternalTarget.get();
      if (!target || listed.count(target)) continue;
      if (!IsUrl(*target) && !IsOtherLink(*target)) continue;
      listed.insert(target);
      line(*target);
    }
  }
  for (const std::string& url : c.ExternalLinkList) line(url);
}

// The value must be put between double quotes, as apostrophes are left as they are.
std::string HtmlAttributeText(std::string_view value) {
  std::string s;
  s.reserve(value.size());
  for (char ch : value) {
    if (ch == '&')
      s += "&amp;";
    else if (ch == '"')
      s += "&quot;";
    else
      s += ch;
  }
  return s;
}

// Quotes are not replaced, so the result suits running text but not an attribute.
std::string HtmlPlainText(std::string_view value) {
  std::string s;
  s.reserve(value.size());
  for (char ch : value) {
    if (ch == '&')
      s += "&amp;";
    else if (ch == '<')
      s += "&lt;";
    else if (ch == '>')
      s += "&gt;";
    else
      s += ch;
  }
  return s;
}

std::string IpfAttributeText(std::string_view value, bool address) {
  std::string s;
  s.reserve(value.size());
  for (char ch : value) {
    // IPF attributes are quoted with apostrophes. An address takes the percent form, which remains
    // valid in a URL; other values take the IPF symbol.
    if (ch == '\'')
      s += address ? "%27" : "&apos.";
    else
      s += ch;
  }
  return s;
}

std::string RtfGroupText(std::string_view value) {
  std::string s;
  s.reserve(value.size());
  for (char ch : value) {
    if (ch == '\\' || ch == '{' || ch == '}') s += '\\';
    s += ch;
  }
  return s;
}

// Two escapes are laid over each other, the macro's first and RTF's second. C:\a becomes C:\\a and
// then C:\\\\a. In the reverse order, the backslash put before a quote would reach RTF unescaped
// and be read as a control symbol.
std::string WinHelpMacroString(std::string_view value) {
  std::string macro;
  macro.reserve(value.size());
  for (char ch : value) {
    if (ch == '\\' || ch == '"') macro += '\\';
    macro += ch;
  }
  return RtfGroupText(macro);
}
