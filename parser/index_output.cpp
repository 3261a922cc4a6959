// Index output.
#include "parser/index_output.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "core/code_pages.h"
#include "core/core_state.h"
#include "generator/heading_tree.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/char_writers.h"
#include "generator/run_state.h"
#include "parser/keyword_table.h"

namespace {

// The kind of the line of `entries[i]`, between its neighbours.
Byte IndexLineKindAt(const std::vector<const KeywordEntry*>& entries, std::size_t i) {
  return IndexLineKind(i > 0 ? entries[i - 1] : nullptr, *entries[i],
                       i + 1 < entries.size() ? entries[i + 1] : nullptr);
}

// `Kind` alone does not turn an entry: without phrase words there is nothing to put in front, and
// the head stays `Word`.
bool IsTurnedPhrase(const KeywordEntry& e) { return e.Kind != 0 && e.Phrase != nullptr; }

const PhraseWord* LastPhraseWord(const KeywordEntry& e) {
  const PhraseWord* w = e.Phrase;
  while (w != nullptr && w->Next != nullptr) w = w->Next;
  return w;
}

// The table stores a word with its first character folded and keeps the written one in
// `FirstChar`; this puts it back, so "house" with 'H' becomes "House". An empty word stays empty,
// whatever `first` holds.
std::string WithFirstChar(const std::string& word, char first, bool sourceCase) {
  std::string text = word;
  if (sourceCase && !text.empty()) text[0] = first;
  return text;
}

// The text of an attribute value: "&", "<", ">" and the double quote as
// entities.
std::string IndexAttributeText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char ch : value) {
    switch (ch) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += ch; break;
    }
  }
  return out;
}

// The sort text: head word, then the rest, through the index letters.
std::string SortTextOf(const Core& c, const KeywordEntry& e) {
  // A turned entry with `Word` "big" and the phrase word "house" gives "house big", which the
  // letter map turns into "HOUSE BIG". The folded words are taken here; the map makes letters
  // upper case anyway.
  std::string text = KeywordPhraseText(e, false);
  const std::string rest = KeywordPhraseDisplayText(e, false);
  if (!rest.empty()) {
    text += ' ';
    text += rest;
  }
  text = Cut(text, 255);
  for (char& ch : text) ch = c.IndexLetterMap[Code(ch)];
  return text;
}

// 'A' gives group 1 and 'Z' group 26; an empty text, a blank or '[' falls through to group 27.
int GroupOfSortText(const std::string& sortText) {
  if (!sortText.empty() && sortText[0] >= 'A' && sortText[0] <= 'Z') return sortText[0] - 'A' + 1;
  // The other group; also the place of a sort text that begins with a blank.
  return kOtherIndexGroup;
}

bool IsLocal(const KeywordEntry& e) { return e.ExternalTarget == nullptr; }

// The written lines of a group: its local entries, in group order.
std::vector<const KeywordEntry*> LocalEntries(const Core& c, int group) {
  // External entries also sit in the groups, so the HTML writers filter them out before asking for
  // line kinds; an external neighbour would otherwise be taken for a written line.
  std::vector<const KeywordEntry*> entries;
  for (const IndexGroupItem& item : c.IndexGroups[static_cast<std::size_t>(group)])
    if (IsLocal(*item.Entry)) entries.push_back(item.Entry);
  return entries;
}

// The page and anchor an index line leads to.
std::string IndexTarget(Core& c, const KeywordEntry& e) {
  std::string target = HtmlFileName(c, e.Page, 0, 0);
  // The page alone is the target when the entry's split flag is 1 or the page is a footnote
  // frameset; otherwise the heading number becomes the anchor, as in "#hd12" for `Target` 12.
  if (e.SplitFlag != 1 && !IsFootnoteFrameset(c, e.Page)) target += "#hd" + std::to_string(e.Target);
  return target;
}

void LineEnd(Core& c) { WriteLineEnd(c, c.OutFile); }

void WriteIndexTargetLink(Core& c, const KeywordEntry& e) {
  c.OutFile.Write("<a href=\"" + IndexAttributeText(IndexTarget(c, e)) + "\">");
}

void WriteSitemapIndexEntry(Core& c, const KeywordEntry& e, std::string_view name, bool indented) {
  tOutputFile& out = c.OutFile;
  const std::string_view indent = indented ? "   " : "";
  out.Write(indent);
  out.Write("   <LI> <OBJECT type=\"text/sitemap\">");
  LineEnd(c);
  out.Write(indent);
  out.Write("           <param name=\"Name\" value=\"");
  WriteCodepageText(c, out, IndexAttributeText(name), false);
  out.Write("\">");
  LineEnd(c);
  out.Write(indent);
  out.Write("           <param name=\"Local\" value=\"");
  WriteCodepageText(c, out, IndexAttributeText(IndexTarget(c, e)), false);
  out.Write("\">");
  LineEnd(c);
  out.Write(indent);
  out.Write("        </OBJECT>");
  LineEnd(c);
}

void WriteHtmlIndexPage(Core& c) {
  tOutputFile& out = c.OutFile;
  if (c.IndexLetterBar) {
    out.Write("<font size=5>");
    // The bar stops before the other group, whose lines get no anchor either. Letters without a
    // local entry are left out, so no bar link points at a missing anchor.
    for (int group = 1; group < kOtherIndexGroup; ++group) {
      if (!c.IndexLetterUsed[static_cast<std::size_t>(group)]) continue;
      const char letter = IndexGroupLetter(group);
      out.Write("<a href=\"#ix-");
      out.Put(letter);
      out.Write("\">");
      out.Put(letter);
      out.Write("</a> ");
    }
    out.Write("</font><p>");
    LineEnd(c);
  }
  for (int group = 1; group <= kOtherIndexGroup; ++group) {
    if (!c.IndexLetterUsed[static_cast<std::size_t>(group)]) continue;
    out.Write("<dl>");
    LineEnd(c);
    const std::vector<const KeywordEntry*> entries = LocalEntries(c, group);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const KeywordEntry& e = *entries[i];
      const Byte kind = IndexLineKindAt(entries, i);
      const std::string head = KeywordPhraseText(e, true);
      const std::string rest = KeywordPhraseDisplayText(e, true);
      // The first line of a letter group carries the anchor that the bar links to. It has no
      // previous line, so it cannot be a group member and does reach the head branch below.
      const bool anchor = c.IndexLetterBar && group != kOtherIndexGroup && i == 0;
      out.Write(kind == kIndexGroupMember ? "<dd>" : "<dt>");
      // Every line opens one link to match the closing tag at its end: here for plain lines, after
      // the name anchor for an anchored line so that the two do not nest, and at the sub-line for
      // a group start, whose head is no link.
      if (kind != kIndexGroupStart && !anchor) WriteIndexTargetLink(c, e);
      if (kind != kIndexGroupMember) {
        const char first = head.empty() ? 0 : head[0];
        if (anchor) {
          out.Write("<font size=6><a name=\"ix-");
          out.Put(IndexGroupLetter(group));
          out.Write("\">");
          WriteTextChar(c, out, first);
          out.Write("</a></font>");
          if (kind != kIndexGroupStart) WriteIndexTargetLink(c, e);
        } else {
          WriteTextChar(c, out, first);
        }
        for (std::size_t k = 1; k < head.size(); ++k) WriteTextChar(c, out, head[k]);
        // A turned phrase reads "house, big", an unturned one "house big". A member line leaves
        // the head out and shows just the rest.
        if (kind == kIndexLonePhrase) {
          if (e.Kind != 0) out.Put(',');
          out.Put(' ');
        }
      }
      if (kind == kIndexGroupStart) {
        out.Write("<dd>");
        WriteIndexTargetLink(c, e);
      }
      if (kind != kIndexSingle) WriteRunningText(c, out, rest);
      out.Write("</a>");
    }
    out.Write("</dl><p>");
    LineEnd(c);
  }
}

void WriteHtmlHelpIndex(Core& c) {
  tOutputFile& out = c.OutFile;
  out.Write("<UL>");
  LineEnd(c);
  // Tells whether a sub-list is open. It lives across letter groups, since the last sub-list of
  // one group is closed by the first line of the next or after the loops.
  bool subList = false;
  for (int group = 1; group <= kOtherIndexGroup; ++group) {
    if (!c.IndexLetterUsed[static_cast<std::size_t>(group)]) continue;
    const std::vector<const KeywordEntry*> entries = LocalEntries(c, group);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const KeywordEntry& e = *entries[i];
      const Byte kind = IndexLineKindAt(entries, i);
      const std::string head = KeywordPhraseText(e, true);
      const std::string rest = KeywordPhraseDisplayText(e, true);
      // A member finds no open sub-list when the line before it is a single word with the same
      // head: "house" followed by "house, big" nests "big" under the entry of "house".
      if (!subList && kind == kIndexGroupMember) {
        out.Write("   <UL>");
        LineEnd(c);
      } else if (subList && kind != kIndexGroupMember) {
        out.Write("   </UL>");
        LineEnd(c);
      }
      switch (kind) {
        case kIndexSingle:
          WriteSitemapIndexEntry(c, e, head, false);
          subList = false;
          break;
        case kIndexLonePhrase:
          WriteSitemapIndexEntry(c, e, head + (e.Kind != 0 ? ", " : " ") + rest, false);
          subList = false;
          break;
        case kIndexGroupStart:
          // The head is written as text without a target; the entry itself follows as the first
          // item of the sub-list.
          out.Write("   <LI>");
          WriteRunningText(c, out, head);
          LineEnd(c);
          out.Write("   <UL>");
          LineEnd(c);
          WriteSitemapIndexEntry(c, e, rest, true);
          subList = true;
          break;
        default:
          WriteSitemapIndexEntry(c, e, rest, true);
          subList = true;
          break;
      }
    }
  }
  if (subList) {
    out.Write("   </UL>");
    LineEnd(c);
  }
  out.Write("</UL>");
  LineEnd(c);
}

// The IPF index tags of one expression.
void WriteIpfIndexTags(Core& c, KeywordEntry& e, const std::string& head, const std::string* rest,
                       bool turned) {
  // `rest` is null when the expression has no second part. `EntryNo` links the two tag levels: for
  // number 7, head "house" and rest "big", the head gets the id i7 and the second-level tag refers
  // to i7.
  tOutputFile& out = c.OutFile;
  const std::string number = std::to_string(e.EntryNo);
  const std::string idTag = ":i1 id=i" + number + ".";
  const std::string refTag = ":i2 refid=i" + number + ".";
  auto text = [&](const std::string& words) { WriteRunningText(c, out, FilterIndexWord(c, words)); };
  if (rest != nullptr) {
    // The head gets a tag of its own when a later entry in the bucket matches it too, so that
    // second-level tags have an id to refer to. Setting `IpfIdWritten` keeps the id from being
    // defined again through this entry.
    if (!e.IpfIdWritten && FindNextKeywordEntry(c, head, &e)) {
      out.Write(idTag);
      text(head);
      LineEnd(c);
      e.IpfIdWritten = 1;
    } else if (!e.IpfIdWritten) {
      // No later entry shares the head, so the whole expression becomes one first-level line
      // without an id, as "house, big" when turned.
      out.Write(":i1.");
      text(head);
      out.Write(turned ? ", " : " ");
      text(*rest);
      LineEnd(c);
      return;
    }
    out.Write(refTag);
    text(*rest);
    LineEnd(c);
    return;
  }
  if (e.IpfIdWritten) {
    out.Write(":i1.");
  } else {
    out.Write(idTag);
    e.IpfIdWritten = 1;
  }
  text(head);
  LineEnd(c);
}

// One word of a heading's keyword list.
void WriteKeywordItem(Core& c, tOutputFile& file, char first, const std::string& word) {
  // The guard also covers the `substr(1, 99)` below, which throws for an empty string.
  if (word.empty()) return;
  const bool html = c.TargetFlags.TargetHtml != 0;
  auto put = [&](char ch) {
    // The list stands in an attribute value of the page's head.
    if (html && ch == '"')
      file.Write("&quot;");
    else
      WriteTextChar(c, file, ch);
  };
  put(first);
  for (char ch : FilterIndexWord(c, std::string_view(word).substr(1, 99))) put(ch);
}

}  // namespace

void InitIndexLetterTable(Core& c) {
  std::array<char, 256>& map = c.IndexLetterMap;
  // What is not set below goes to the other group. '[' directly follows 'Z' in ASCII, so such
  // characters sort behind the letters.
  map.fill('[');
  map[Code(' ')] = ' ';
  // A hyphen sorts like a blank: "e-mail" becomes "E MAIL".
  map[Code('-')] = ' ';
  for (char ch = 'A'; ch <= 'Z'; ++ch) {
    map[Code(ch)] = ch;
    map[Code(static_cast<char>(ch - 'A' + 'a'))] = ch;
  }
  struct Fold {
    char letter;
    std::string_view codes;
  };
  // The accented letters of code page 850 and their base letters.
  static constexpr Fold kFolds[] = {
      {'A', "\x83\x84\x85\x86\x8E\x8F\x91\xA0"},
      {'E', "\x82\x88\x89\x8A\x90"},
      {'I', "\x8B\x8C\x8D\xA1"},
      {'O', "\x93\x94\x95\x99\x9B\x9D\xA2"},
      {'U', "\x81\x96\x97\x9A\xA3"},
      {'C', "\x80\x87"},
      {'N', "\xA4\xA5"},
      {'Y', "\x98"},
      {'S', "\xE1"},
  };
  const bool iso = c.IniSettings.IsoCodepage != 0;
  for (const Fold& fold : kFolds) {
    for (char ch : fold.codes) {
      if (!iso) {
        map[Code(ch)] = fold.letter;
        continue;
      }
      // The same letter in ISO 8859-1.
      const int latin1 = Cp850Latin1Code(Code(ch));
      // Results below 0x80 are dropped, which keeps the ASCII part of the map as filled above. For
      // example 0x8E, the A with diaeresis, is 0xC4 in ISO 8859-1 and maps to 'A'.
      if (latin1 >= 0x80) map[static_cast<std::size_t>(latin1)] = fold.letter;
    }
  }
}

void ClearIndexGroups(Core& c) {
  for (std::vector<IndexGroupItem>& group : c.IndexGroups) group.clear();
  c.IndexLetterUsed.fill(0);
  c.IndexEntryCount = 0;
  c.IndexGroupsBuilt = 0;
}

char IndexGroupLetter(int group) { return static_cast<char>('A' + group - 1); }

void BuildIndexLetterGroups(Core& c) {
  if (c.IndexGroupsBuilt) return;
  ClearIndexGroups(c);
  struct Pending {
    IndexGroupItem item;
    std::size_t walk;
  };
  std::array<std::vector<Pending>, kIndexGroupCount + 1> pending{};
  std::size_t walk = 0;
  for (KeywordEntry* head : c.Keywords.BucketHead) {
    for (KeywordEntry* e = head; e != nullptr; e = e->NextInBucket) {
      if (e->NotIndexed == 1) continue;
      if (IsLocal(*e)) ++c.IndexEntryCount;
      std::string sortText = SortTextOf(c, *e);
      const int group = GroupOfSortText(sortText);
      pending[static_cast<std::size_t>(group)].push_back({{e, std::move(sortText)}, walk++});
    }
  }
  for (int group = 1; group <= kIndexGroupCount; ++group) {
    std::vector<Pending>& items = pending[static_cast<std::size_t>(group)];
    // Each new item goes before the first one whose sort text is greater or
    // equal: equal sort texts come in the reverse of the walk.
    std::sort(items.begin(), items.end(), [](const Pending& a, const Pending& b) {
      if (a.item.SortText != b.item.SortText) return a.item.SortText < b.item.SortText;
      // The walk number makes the order of equal texts definite, which `std::sort` alone does not:
      // of walk numbers 3 and 9 with the same text, 9 comes first.
      return a.walk > b.walk;
    });
    std::vector<IndexGroupItem>& target = c.IndexGroups[static_cast<std::size_t>(group)];
    target.reserve(items.size());
    for (Pending& p : items) {
      if (IsLocal(*p.item.Entry)) c.IndexLetterUsed[static_cast<std::size_t>(group)] = 1;
      target.push_back(std::move(p.item));
    }
  }
  c.IndexGroupsBuilt = 1;
}

std::string KeywordPhraseText(const KeywordEntry& e, bool sourceCase) {
  if (IsTurnedPhrase(e)) {
    const PhraseWord* last = LastPhraseWord(e);
    return WithFirstChar(last->Word, last->FirstChar, sourceCase);
  }
  return WithFirstChar(e.Word, e.FirstChar, sourceCase);
}

std::string KeywordPhraseDisplayText(const KeywordEntry& e, bool sourceCase) {
  std::string text;
  bool first = true;
  auto add = [&](const std::string& word, char firstChar) {
    if (!first) text += ' ';
    first = false;
    text += WithFirstChar(word, firstChar, sourceCase);
  };
  // The head of a turned entry is its last phrase word, so the rest starts with `Word` and stops
  // one short: `Word` "big" with "old" and "house" gives "big old" for the head "house".
  if (IsTurnedPhrase(e)) {
    add(e.Word, e.FirstChar);
    for (const PhraseWord* w = e.Phrase; w != nullptr && w->Next != nullptr; w = w->Next)
      add(w->Word, w->FirstChar);
  } else {
    for (const PhraseWord* w = e.Phrase; w != nullptr; w = w->Next) add(w->Word, w->FirstChar);
  }
  return text;
}

Byte IndexLineKind(const KeywordEntry* previous, const KeywordEntry& entry,
                   const KeywordEntry* next) {
  if (entry.Phrase == nullptr) return kIndexSingle;
  // Heads are compared folded, so "House" and "house" share a group although the written lines
  // show their own spelling.
  const std::string head = KeywordPhraseText(entry, false);
  const bool samePrevious = previous != nullptr && KeywordPhraseText(*previous, false) == head;
  // Tested before the next line: in a run of three phrases with equal heads the middle one is a
  // member, not another start.
  if (samePrevious) return kIndexGroupMember;
  const bool sameNext = next != nullptr && KeywordPhraseText(*next, false) == head;
  return sameNext ? kIndexGroupStart : kIndexLonePhrase;
}

void WriteHtmlIndex(Core& c) {
  // Must come first, because `IndexEntryCount`, tested below, is counted during the build.
  BuildIndexLetterGroups(c);
  // The HTML Help index has no page to carry the letter bar's anchors.
  c.IndexLetterBar = (!c.TargetFlags.TargetHtmlHelp &&
                      c.IndexEntryCount >= c.IniSettings.ExtendedIndexEntries)
                         ? 1
                         : 0;
  if (c.TargetFlags.TargetHtmlHelp)
    WriteHtmlHelpIndex(c);
  else
    WriteHtmlIndexPage(c);
}

void ReportIndexMarkerInFootnote(Core& c, std::string_view text) {
  const std::string shown(text);
  c.Reporter->ErrorAtLine("Stichwortmarkierung \"" + shown + "\" in Fu\xE1note",
                          "Index marker \"" + shown + "\" in footnote", kErrorAlways);
}

void EmitMarkedKeyword(Core& c, bool turned, bool fromHeading) {
  // An index word is plain text: a toggle inside it does not belong to it.
  const std::string text = WithoutMarkers(c, c.MarkedText);
  // The text has been copied by now, and both fields are reset ahead of the early returns, so that
  // each way out leaves them ready for the next expression.
  c.MarkedText.clear();
  c.InsideMarkedKeyword = 0;
  if (!c.LocalMode && !c.ExternalMode) return;
  // In a footnote the expression is reported and stays plain text: no index
  // tag inside the footnote, and the link pass has not indexed it either.
  if (c.Run != nullptr && c.Run->InsideFootnote) {
    ReportIndexMarkerInFootnote(c, text);
    return;
  }

  std::string head = text;
  std::string rest;
  bool hasRest = false;
  if (c.MarkedColonForm) {
    // Turned text splits at its last blank, other text at its first: "big old house" turned and
    // "house big old" unturned both give the head "house" and the rest "big old". Without a blank
    // the whole text is the head.
    const std::size_t blank = turned ? text.rfind(' ') : text.find(' ');
    if (blank != std::string::npos) {
      hasRest = true;
      const std::string after = text.substr(blank + 1, 199);
      const std::string before = text.substr(0, blank);
      head = turned ? after : before;
      rest = turned ? before : after;
    }
  }

  KeywordEntry* entry = FindKeywordEntry(c, head, nullptr, 1);
  if (entry == nullptr) {
    // A plain marked expression must already be in the table here, so a failed lookup is an error.
    // Turned ones and those in headings are stored now, without automatic links, and looked up
    // again.
    if (!turned && !fromHeading) {
      c.Reporter->ErrorAtLine("Fehler bei Stichwort \"" + text + "\"",
                              "Error in marked expression \"" + text + "\"", kErrorAlways);
      return;
    }
    StoreKeywordEntry(c, head, 1, turned ? 1 : 0, 0);
    entry = FindKeywordEntry(c, head, nullptr, 1);
    if (entry == nullptr) {
      c.Reporter->ErrorAtLine("Fehler Stichwort \"" + text + "\"",
                              "Error marked expression \"" + text + "\"", kErrorAlways);
      return;
    }
  }
  if (c.ExternalMode || !c.TargetFlags.TargetIpf) return;
  WriteIpfIndexTags(c, *entry, head, hasRest ? &rest : nullptr, turned);
}

void WriteHeadingKeywords(Core& c, tOutputFile& file, std::uint32_t number) {
  const TargetFlagsRecord& t = c.TargetFlags;
  if (t.TargetRtfText) return;
  if (number >= c.HeadingKeywords.size()) return;
  const bool winHelp = t.TargetRtf != 0;
  bool first = true;
  for (const KeywordEntry* e = c.HeadingKeywords[number]; e != nullptr && e->Target == number;
       e = e->NextInSource) {
    // This also passes over the extra entry that `CollectKeywordExpression` stores for the last
    // word of a turned phrase: it has `Kind` 1 but no phrase words, so the turned branch below
    // could not write it.
    if (e->NotIndexed == 1) continue;
    // The footnote is opened by the first written keyword, so a heading without indexed entries
    // writes nothing; the closing brace depends on the same flag.
    if (winHelp)
      file.Write(first ? "K{\\footnote  " : ";");
    else if (!first)
      file.Write(", ");
    first = false;
    if (winHelp && e->Kind != 0) {
      const PhraseWord* last = LastPhraseWord(*e);
      if (last == nullptr) {
        Report(c, "Fehler im Programm bei Stichwortverzeichnis", "bug in program (index)", true);
        c.Reporter->JobFinished(kJobIndexInconsistent);
      }
      WriteKeywordItem(c, file, last->FirstChar, last->Word);
      file.Write(", ");
      WriteKeywordItem(c, file, e->FirstChar, e->Word);
      // Writes the words between: `Word` "big" with "old" and "house" becomes "house, big old".
      for (const PhraseWord* w = e->Phrase; w != last; w = w->Next) {
        file.Put(' ');
        WriteKeywordItem(c, file, w->FirstChar, w->Word);
      }
    } else {
      WriteKeywordItem(c, file, e->FirstChar, e->Word);
      for (const PhraseWord* w = e->Phrase; w != nullptr; w = w->Next) {
        file.Put(' ');
        WriteKeywordItem(c, file, w->FirstChar, w->Word);
      }
    }
  }
  if (winHelp && !first) {
    file.Put('}');
    WriteLineEnd(c, file);
  }
}
