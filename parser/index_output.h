// Index output: the HTML index page and the HTML Help index file, the IPF
// index tags of marked expressions, and the keyword list of one heading.
//
// The index entries of the keyword table are sorted into 27 letter groups
// ("A" to "Z" and the other group) by their sort text: the head word and the
// rest of the entry, every character replaced by its index letter.  The HTML
// writers and the index window of the environment walk these groups; each
// written line gets a kind from its neighbours among the written lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/short_string.h"

struct Core;
struct KeywordEntry;
class tOutputFile;

// One line of a letter group.
struct IndexGroupItem {
  KeywordEntry* Entry = nullptr;
  std::string SortText;  // 255
};

constexpr int kIndexGroupCount = 27;  // groups 1..26 "A" to "Z", 27 the other group
constexpr int kOtherIndexGroup = 27;

// Line kinds.
enum IndexLineKindValue : Byte {
  kIndexSingle = 1,       // the entry has no phrase words
  kIndexLonePhrase = 2,   // a phrase whose neighbours have other heads
  kIndexGroupStart = 3,   // the next line has the same head, the previous not
  kIndexGroupMember = 4,  // the previous line has the same head
};

struct IndexOutputGlobals {
  // The index letter of every character code of the source's code page:
  // "A" to "Z", blank, or "[" for the other group.
  std::array<char, 256> IndexLetterMap{};
  // Groups 1..27 (entry 0 unused), each sorted ascending by `SortText`;
  // entries with equal sort texts in the reverse of the table's bucket order.
  std::array<std::vector<IndexGroupItem>, kIndexGroupCount + 1> IndexGroups{};
  // Group i holds an entry without an external target.
  std::array<Byte, kIndexGroupCount + 1> IndexLetterUsed{};
  std::int32_t IndexEntryCount = 0;  // local entries in the groups
  Byte IndexGroupsBuilt = 0;
  Byte IndexLetterBar = 0;  // the HTML index page carries a letter bar
};

// Fills `IndexLetterMap` for the source's code page (the settings' code page):
// accented letters fold to their base letter.
void InitIndexLetterTable(Core& c);
// Drops the groups (they point into the keyword table): whoever empties the
// table calls it.
void ClearIndexGroups(Core& c);
// Builds the groups from the keyword table once; a second call does nothing
// until the groups are cleared.
void BuildIndexLetterGroups(Core& c);
// The letter of group 1..27 ("[" for the other group).
char IndexGroupLetter(int group);

// The entry's head word: its last word when it is turned and has phrase
// words, else its first.  With `sourceCase` its first character as written.
std::string KeywordPhraseText(const KeywordEntry& entry, bool sourceCase);
// The entry's other words joined by blanks (empty for one word); with
// `sourceCase` each word's first character as written.
std::string KeywordPhraseDisplayText(const KeywordEntry& entry, bool sourceCase);
// The kind of a written line from its written neighbours (null for none).
Byte IndexLineKind(const KeywordEntry* previous, const KeywordEntry& entry,
                   const KeywordEntry* next);

// The index into `OutFile`, which the page writer has opened and begun: the
// HTML index page, or the entries of the HTML Help index file.
void WriteHtmlIndex(Core& c);
// Ends the index expression held in `MarkedText` (with `MarkedColonForm`):
// checks it, stores it when the link pass did not, and writes the IPF index
// tags; the toggles' markers are no part of it.  Inside a footnote it is only
// reported (`ReportIndexMarkerInFootnote`): the expression stays plain text
// of the footnote and is indexed nowhere.  Leaves `MarkedText` empty and
// `InsideMarkedKeyword` 0.
void EmitMarkedKeyword(Core& c, bool turned, bool fromHeading);
// Reports an index expression met in a footnote: "Stichwortmarkierung
// "<text>" in Fußnote" / "Index marker "<text>" in footnote".
void ReportIndexMarkerInFootnote(Core& c, std::string_view text);
// The keyword list of heading `number` into `file`: the Windows help keyword
// footnote, or the comma-separated list of an HTML page.
void WriteHeadingKeywords(Core& c, tOutputFile& file, std::uint32_t number);
