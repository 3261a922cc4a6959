// The keyword table: every link target and index word of a run.
//
// A phrase that the author declares (by the keyword marker in running text, by
// the index commands, or by a heading under the ".DP" option) becomes a
// `KeywordEntry` in one of 256 buckets.  The bucket of a word is `StringHash8`
// of the word as written; the entries of a bucket are chained by
// `NextInBucket`.  The link pass fills the table, the link emitter looks every
// word of the running text up in it, the index output and the heading writers
// read it.
//
// Beside the chains the table keeps an index from (bucket, word without its
// final vowel) to the entries of that bucket, so that a lookup in a long bucket
// costs a few hash probes instead of a walk.  The index gives exactly the
// result of the walk: the first matching entry in chain order.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/reporter.h"
#include "core/short_string.h"

struct Core;
struct HeadingNode;

// One following word of a multi-word keyword.
struct PhraseWord {
  PhraseWord* Next = nullptr;
  char FirstChar = 0;  // as written (after ".IU" lower-casing)
  std::string Word;    // first character lower-cased
};

// What the link emitter reads of a found entry (up to `UrlMode`) comes first
// and within one cache line: a look-up in a long run of text mostly finds it
// evicted.
struct alignas(64) KeywordEntry {
  std::uint32_t EntryNo = 0;
  // Local: the heading number; external IPF: the panel of the other help
  // file; every other external entry: 0.
  std::uint32_t Target = 0;
  std::int32_t SplitPage = -99;
  std::int32_t Page = 0;
  PhraseWord* Phrase = nullptr;  // the following words; null for one word
  Byte SplitFlag = 0;
  Byte IpfIdWritten = 0;
  Byte NoAutoLink = 0;  // found only by lookups that ask for all entries
  Byte NotIndexed = 0;
  // Local: the context identifier of the heading (shared with the heading
  // node); external Windows-help entry: a copy of the section's context name.
  const std::string* IdText = nullptr;
  // External entries: the file, program or address of the section (shared).
  std::shared_ptr<const std::string> ExternalTarget;
  Byte UrlMode = 0;
  KeywordEntry* NextInSource = nullptr;  // next local entry in source order
  KeywordEntry* NextInBucket = nullptr;
  char FirstChar = 0;  // the word's first character as written
  Byte Kind = 0;       // 1: the index lists the phrase under its last word
  HeadingNode* Heading = nullptr;
  std::string Word;  // first character lower-cased (all of it under ".IU")

  // Bookkeeping of the table.
  KeywordEntry* PrevInBucket = nullptr;
  PhraseWord* PhraseTail = nullptr;
  std::int64_t Rank = 0;  // increases along the bucket chain
  Byte Bucket = 0;
  std::uint16_t PhraseCount = 0;
  std::string Key;  // `Word` without its final vowel
};

// The entries of one bucket whose words share one key, in chain order.
struct KeywordKeyGroup {
  // The first entries of `All` and `AutoLink`, null while a list is empty:
  // where most look-ups end, beside the group's name.
  KeywordEntry* FirstOfAll = nullptr;
  KeywordEntry* FirstAutoLink = nullptr;
  std::vector<KeywordEntry*> All;
  std::vector<KeywordEntry*> AutoLink;  // those with `NoAutoLink` 0
  // Per number of phrase words, the entries with that number.
  std::vector<std::pair<std::uint16_t, std::vector<KeywordEntry*>>> ByPhraseCount;
};

// The index from (bucket, key) to its group: open addressing over the
// groups' hashes, so that a look-up costs one probe into a compact array and
// one comparison of the name in the common case.  Groups keep their place.
class KeywordKeyIndex {
 public:
  // The group of `name`, made empty when there is none.
  KeywordKeyGroup& operator[](std::string_view name);
  // The group of `name`, or null.
  KeywordKeyGroup* Find(std::string_view name);
  void Clear();

 private:
  // The name and the first entries in one cache line.
  struct alignas(64) Group {
    std::string Name;
    KeywordKeyGroup Entries;
  };
  struct Slot {
    std::uint64_t Hash = 0;
    Group* Held = nullptr;  // null: free
  };

  static std::uint64_t HashOf(std::string_view name);
  Slot* SlotOf(std::string_view name, std::uint64_t hash);
  void Grow();

  std::vector<Slot> slots_;  // a power of two in size, at most half in use
  std::deque<Group> groups_;
};

struct KeywordTable {
  std::array<KeywordEntry*, 256> BucketHead{};
  std::array<KeywordEntry*, 256> BucketTail{};
  std::array<std::uint32_t, 256> BucketSize{};
  std::uint32_t EntryCounter = 0;
  KeywordEntry* LastEntry = nullptr;   // the local entry stored last
  KeywordEntry* LastStored = nullptr;  // the entry stored last
  Byte LastBucket = 0;
  PhraseWord* PhraseCursor = nullptr;
  KeywordEntry* ExpressionEntry = nullptr;
  Byte ExpressionBucket = 0;
  Byte IgnoreUpperCase = 0;

  // Records of the current run; dropped when the table is emptied.
  std::deque<KeywordEntry> Entries;
  std::deque<PhraseWord> PhraseWords;
  std::deque<std::string> IdCopies;
  // (bucket, key) -> entries.
  KeywordKeyIndex Index;
  // Buckets up to this size are walked; longer ones go through the index.
  std::uint32_t LinearWalkLimit = 12;
  std::string Scratch;
  std::string Scratch2;
  std::string Scratch3;
};

struct KeywordGlobals {
  KeywordTable Keywords;
  // Per heading number, the first local entry stored under it.
  std::vector<KeywordEntry*> HeadingKeywords;
  // The configured word endings, lower case; the list ends at its first empty
  // item.
  std::array<std::string, kWordArrayItems> WordEndings{};
  Byte IndexPageWanted = 0;  // the run has an index page

  // Link modes.
  Byte ExternalMode = 0;
  Byte LocalMode = 1;
  Byte UrlMode = 0;
  std::shared_ptr<const std::string> CurrentExternalTarget;
  std::uint16_t CurrentPanelNumber = 0;
  std::string CurrentContextId;  // 100
  Byte HeadingSplitFlag = 0;
  std::int32_t HeadingSplitPage = 0;

  // Collection state of an expression.
  std::string ExpressionWord;  // 255
  Byte FirstWordPending = 0;
  Byte ColonForm = 0;
};

// Empties the table: no entries, counter 0, ".IU" off.
void ClearKeywordTable(Core& c);

// Whether the text word matches the stored keyword word.  Only the first
// character of the text word is folded; a final vowel after a consonant is
// dropped from both; a shorter keyword matches when the rest of the text word
// is one of `WordEndings`.
bool MatchKeywordWord(const Core& c, std::string_view keyword, std::string_view text);

// The first enabled entry whose word matches the text word, from `start` (or
// the head of the text word's bucket) along `NextInBucket`; null when none.
// An entry with `NoAutoLink` 1 is enabled only when `all` is set.
KeywordEntry* FindKeywordEntry(Core& c, std::string_view text, KeywordEntry* start, Byte all);
// Whether any entry may match the text: false when its bucket is empty, so
// that `FindKeywordEntry` without a start entry finds nothing.
bool KeywordBucketInUse(const Core& c, std::string_view text);
inline bool KeywordBucketInUse(const KeywordTable& t, std::string_view text) {
  const Byte bucket = StringHash8(text);
  return t.BucketHead[bucket] != nullptr || t.BucketSize[bucket] > t.LinearWalkLimit;
}
// Whether another matching entry (all entries enabled) follows `entry` in its
// bucket.
bool FindNextKeywordEntry(Core& c, std::string_view text, const KeywordEntry* entry);

// Stores one entry for the word under the current link mode and heading.
KeywordEntry* StoreKeywordEntry(Core& c, std::string_view word, Byte noAutoLink, Byte kind,
                                Byte notIndexed);
// Appends a following word to the entry stored last.
void AddPhraseWord(Core& c, std::string_view word);
Byte CountPhraseWords(const KeywordEntry* entry);

// Reads one keyword expression from `CurChar` on and stores it.
void CollectKeywordExpression(Core& c, Byte fromDotCommand, Byte turned, Byte commaTurn,
                              Byte notIndexed);

// Whether any entry of heading `n` is listed in the index.
bool HeadingHasKeywords(const Core& c, std::uint32_t n);
