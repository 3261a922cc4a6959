/*
 * Stores the words of index expressions and finds the entry that a word of text matches, allowing
 * for a final vowel and a list of endings. Entries hang in bucket chains whose order decides which
 * match wins; `Rank` rises along a chain, so the key index can name the same winner without a
 * walk. An expression is read character by character: its first word becomes an entry, the others
 * its phrase words, and the entry then moves ahead of a matching one with fewer words. Whatever
 * changes a chain, a key or a phrase count must keep the index lists in step.
 */
#include "parser/keyword_table.h"

#include <algorithm>

#include "core/core_state.h"
#include "generator/heading_tree.h"
#include "parser/index_output.h"
#include "parser/link_pass.h"
#include "parser/scanner.h"

namespace {

// A gap this wide leaves room for about 32 halvings between two neighbours before
// `MoveEntryBefore` has to renumber the bucket.
constexpr std::int64_t kRankStep = std::int64_t{1} << 32;

bool IsVowel(const Core& c, char ch) { return c.VowelTable[Code(ch)] != 0; }

// Length of a word once a final vowel that follows a non-vowel is dropped;
// `first` stands for the word's first character.
std::size_t StemLength(const Core& c, std::string_view word, char first) {
  // With e as a vowel and s as none, "hose" loses its last letter and gives 3, while "see" stays
  // whole because a vowel stands before the last one. In a two-letter word the character before is
  // the first one, so the caller's folded form is used.
  const std::size_t n = word.size();
  if (n < 2) return n;
  const char last = word[n - 1];
  const char before = n == 2 ? first : word[n - 2];
  if (IsVowel(c, last) && !IsVowel(c, before)) return n - 1;
  return n;
}

char LowerChar(const Core& c, char ch) { return static_cast<char>(c.LowerCaseTable[Code(ch)]); }

// The text word's key, appended to `out`: first character folded, final
// vowel dropped.
void AppendTextKey(const Core& c, std::string_view text, std::string& out) {
  // Folds just the first character; letters further in keep their case and must agree with the
  // stored word as they are. `n` is at least 1 for a non-empty text, so `n - 1` does not wrap.
  if (text.empty()) return;
  const char first = LowerChar(c, text[0]);
  const std::size_t n = StemLength(c, text, first);
  out.push_back(first);
  out.append(text.data() + 1, n - 1);
}

void TextKey(const Core& c, std::string_view text, std::string& out) {
  out.clear();
  AppendTextKey(c, text, out);
}

// The stored word's key: final vowel dropped.
std::string EntryKey(const Core& c, std::string_view word) {
  if (word.empty()) return std::string();
  return std::string(word.substr(0, StemLength(c, word, word[0])));
}

// The bucket byte in front keeps equal keys of two buckets in separate groups, so a lookup stays
// within its bucket.
std::string GroupName(Byte bucket, std::string_view key) {
  std::string name;
  name.reserve(key.size() + 1);
  name.push_back(static_cast<char>(bucket));
  name.append(key);
  return name;
}

bool RankLess(const KeywordEntry* a, std::int64_t rank) { return a->Rank < rank; }

// The list stays sorted by ascending `Rank`. A newly stored entry stands at the end of its chain
// with the highest rank, so the first test serves it without a search.
void InsertByRank(std::vector<KeywordEntry*>& list, KeywordEntry* e) {
  if (list.empty() || list.back()->Rank < e->Rank) {
    list.push_back(e);
    return;
  }
  list.insert(std::lower_bound(list.begin(), list.end(), e->Rank, RankLess), e);
}

void EraseByRank(std::vector<KeywordEntry*>& list, KeywordEntry* e) {
  if (!list.empty() && list.back() == e) {
    list.pop_back();
    return;
  }
  auto it = std::lower_bound(list.begin(), list.end(), e->Rank, RankLess);
  if (it != list.end() && *it == e) list.erase(it);
}

std::vector<KeywordEntry*>& CountList(KeywordKeyGroup& g, std::uint16_t count) {
  for (auto& [n, list] : g.ByPhraseCount)
    if (n == count) return list;
  g.ByPhraseCount.emplace_back(count, std::vector<KeywordEntry*>());
  return g.ByPhraseCount.back().second;
}

KeywordKeyGroup& GroupOf(KeywordTable& t, const KeywordEntry* e) {
  return t.Index[GroupName(e->Bucket, e->Key)];
}

// `FindInBucket` reads these two instead of the lists when it has no start entry, so they must be
// refreshed whenever `All` or `AutoLink` changes.
void NoteFirstEntries(KeywordKeyGroup& g) {
  g.FirstOfAll = g.All.empty() ? nullptr : g.All.front();
  g.FirstAutoLink = g.AutoLink.empty() ? nullptr : g.AutoLink.front();
}

// Reads `Bucket`, `Key`, `Rank`, `NoAutoLink` and `PhraseCount`, which must be set before the
// call; `UnindexEntry` needs the same values to find the entry again.
void IndexEntry(KeywordTable& t, KeywordEntry* e) {
  KeywordKeyGroup& g = GroupOf(t, e);
  InsertByRank(g.All, e);
  if (!e->NoAutoLink) InsertByRank(g.AutoLink, e);
  InsertByRank(CountList(g, e->PhraseCount), e);
  NoteFirstEntries(g);
}

void UnindexEntry(KeywordTable& t, KeywordEntry* e) {
  KeywordKeyGroup& g = GroupOf(t, e);
  EraseByRank(g.All, e);
  if (!e->NoAutoLink) EraseByRank(g.AutoLink, e);
  EraseByRank(CountList(g, e->PhraseCount), e);
  NoteFirstEntries(g);
}

// Gives new ranks without changing the order of the entries, so the sorted lists of the bucket
// stay valid and need no rebuilding.
void RenumberBucket(KeywordTable& t, Byte bucket) {
  std::int64_t rank = 0;
  for (KeywordEntry* e = t.BucketHead[bucket]; e; e = e->NextInBucket) {
    e->Rank = rank;
    rank += kRankStep;
  }
}

void UnlinkFromBucket(KeywordTable& t, KeywordEntry* e) {
  const Byte b = e->Bucket;
  if (e->PrevInBucket) e->PrevInBucket->NextInBucket = e->NextInBucket;
  else t.BucketHead[b] = e->NextInBucket;
  if (e->NextInBucket) e->NextInBucket->PrevInBucket = e->PrevInBucket;
  else t.BucketTail[b] = e->PrevInBucket;
  e->PrevInBucket = e->NextInBucket = nullptr;
}

// Moves `x` in its bucket's chain to the place just before `before`.  Only the
// chain changes: both entries keep their contents.
void MoveEntryBefore(KeywordTable& t, KeywordEntry* x, KeywordEntry* before) {
  if (x == before || x->NextInBucket == before) return;
  // The entry leaves the lists while its old rank still stands, because they are searched by rank;
  // it is entered anew once the chain and the rank are changed.
  UnindexEntry(t, x);
  UnlinkFromBucket(t, x);
  const Byte b = before->Bucket;
  KeywordEntry* prev = before->PrevInBucket;
  x->PrevInBucket = prev;
  x->NextInBucket = before;
  before->PrevInBucket = x;
  if (prev) prev->NextInBucket = x;
  else t.BucketHead[b] = x;
  if (!prev) {
    x->Rank = before->Rank - kRankStep;
  } else if (before->Rank - prev->Rank >= 2) {
    // Takes the middle of the gap: between ranks 0 and 4294967296 the entry gets 2147483648. A gap
    // below 2 has no free number left, so the bucket is renumbered, which covers the entry too
    // because it is already linked.
    x->Rank = prev->Rank + (before->Rank - prev->Rank) / 2;
  } else {
    RenumberBucket(t, b);
  }
  IndexEntry(t, x);
}

// The first entry of the group's list at or after `from` in chain order.
KeywordEntry* FirstFrom(const std::vector<KeywordEntry*>& list, const KeywordEntry* from) {
  if (list.empty()) return nullptr;
  if (!from) return list.front();
  auto it = std::lower_bound(list.begin(), list.end(), from->Rank, RankLess);
  return it == list.end() ? nullptr : *it;
}

// Compared character by character: the endings are a few characters long.
bool EndsWith(std::string_view text, std::string_view tail) {
  if (text.size() < tail.size()) return false;
  const char* const end = text.data() + (text.size() - tail.size());
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (end[i] != tail[i]) return false;
  return true;
}

HeadingNode* CurrentHeadingNode(Core& c) {
  if (c.CurrentLevel < 1 || c.CurrentLevel > kHeadingLevels) return nullptr;
  return c.LevelCursor[c.CurrentLevel];
}

const std::string* HeadingContextId(const HeadingNode* node) {
  return node ? node->ContextId.get() : nullptr;
}

}  // namespace

std::uint64_t KeywordKeyIndex::HashOf(std::string_view name) {
  // FNV-1a.
  std::uint64_t hash = 14695981039346656037u;
  for (const char ch : name) {
    hash ^= Code(ch);
    hash *= 1099511628211u;
  }
  return hash;
}

// Returns the slot that holds `name`, or the free slot where it belongs. The mask needs a power of
// two as table size, and the probing ends because `operator[]` keeps at least half of the slots
// free. It must not be called while there are no slots.
KeywordKeyIndex::Slot* KeywordKeyIndex::SlotOf(std::string_view name, std::uint64_t hash) {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
    Slot& slot = slots_[i];
    if (slot.Held == nullptr || (slot.Hash == hash && slot.Held->Name == name)) return &slot;
  }
}

void KeywordKeyIndex::Grow() {
  std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
  old.swap(slots_);
  for (const Slot& slot : old)
    if (slot.Held != nullptr) *SlotOf(slot.Held->Name, slot.Hash) = slot;
}

KeywordKeyGroup* KeywordKeyIndex::Find(std::string_view name) {
  if (slots_.empty()) return nullptr;
  const Slot* slot = SlotOf(name, HashOf(name));
  return slot->Held != nullptr ? &slot->Held->Entries : nullptr;
}

KeywordKeyGroup& KeywordKeyIndex::operator[](std::string_view name) {
  const std::uint64_t hash = HashOf(name);
  // Grows before the slot is looked up, since growing replaces the slots and would leave the
  // pointer dangling. With 64 slots and 32 groups, (32 + 1) * 2 exceeds 64 and the table doubles.
  if ((groups_.size() + 1) * 2 > slots_.size()) Grow();
  Slot* slot = SlotOf(name, hash);
  if (slot->Held == nullptr) {
    groups_.push_back(Group{std::string(name), KeywordKeyGroup{}});
    slot->Hash = hash;
    // Slots keep this address, so `groups_` must leave its elements in place when more are added.
    slot->Held = &groups_.back();
  }
  return slot->Held->Entries;
}

void KeywordKeyIndex::Clear() {
  slots_.clear();
  groups_.clear();
}

void ClearKeywordTable(Core& c) {
  // The index groups point into the table.
  ClearIndexGroups(c);
  KeywordTable& t = c.Keywords;
  t.BucketHead.fill(nullptr);
  t.BucketTail.fill(nullptr);
  t.BucketSize.fill(0);
  t.EntryCounter = 0;
  t.LastEntry = nullptr;
  t.LastStored = nullptr;
  t.LastBucket = 0;
  t.PhraseCursor = nullptr;
  t.ExpressionEntry = nullptr;
  t.ExpressionBucket = 0;
  t.IgnoreUpperCase = 0;
  t.Index.Clear();
  t.Entries.clear();
  t.PhraseWords.clear();
  t.IdCopies.clear();
}

namespace {

// The text word as `MatchKeywordWord` compares it: its first character
// folded and its length without a final vowel.
struct TextWord {
  std::string_view text;
  char first = 0;
  std::size_t stem = 0;
};

TextWord PrepareTextWord(const Core& c, std::string_view text) {
  TextWord w;
  w.text = text;
  w.first = text.empty() ? 0 : LowerChar(c, text[0]);
  w.stem = text.empty() ? 0 : StemLength(c, text, w.first);
  return w;
}

// The stored word's stem must begin the text's stem, and what is left must be empty or a listed
// ending. With e as a vowel, stored "hose" has the stem "hos" and matches "hosen" if "en" is an
// ending.
bool MatchPrepared(const Core& c, std::string_view keyword, const TextWord& w) {
  const std::string_view text = w.text;
  const char textFirst = w.first;
  const std::size_t kl = keyword.empty() ? 0 : StemLength(c, keyword, keyword[0]);
  const std::size_t tl = w.stem;
  if (kl > tl) return false;
  // The first kl characters must agree, the text's first one folded (the
  // last of them compared first).
  if (kl > 0) {
    if (keyword[0] != textFirst) return false;
    if (kl > 1 && keyword[kl - 1] != text[kl - 1]) return false;
    if (keyword.substr(1, kl - 1) != text.substr(1, kl - 1)) return false;
  }
  if (kl == tl) return true;
  // The rest of the text word must be one of the endings.
  const std::size_t restLength = tl - kl;
  for (const std::string& ending : c.WordEndings) {
    // The first empty string ends the list; endings after it are not read.
    if (ending.empty()) break;
    if (ending.size() != restLength) continue;
    if (kl == 0) {
      if (ending[0] == textFirst && ending.substr(1) == text.substr(1, restLength - 1)) return true;
    } else if (ending == text.substr(kl, restLength)) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool MatchKeywordWord(const Core& c, std::string_view keyword, std::string_view text) {
  return MatchPrepared(c, keyword, PrepareTextWord(c, text));
}

namespace {

// `FindKeywordEntry` in the bucket of the text (or of `start`).
[[gnu::noinline]] KeywordEntry* FindInBucket(Core& c, std::string_view text, KeywordEntry* start, Byte all,
                                             Byte bucket) {
  KeywordTable& t = c.Keywords;
  std::string_view word = text;
  if (t.IgnoreUpperCase) {
    t.Scratch2.assign(text);
    for (char& ch : t.Scratch2) ch = LowerChar(c, ch);
    word = t.Scratch2;
  }
  // Short chains are walked, long ones go through the index. Both ways must give the same entry:
  // the first match in chain order from `start` on, with entries marked `NoAutoLink` skipped
  // unless `all` is set.
  if (t.BucketSize[bucket] <= t.LinearWalkLimit) {
    const TextWord prepared = PrepareTextWord(c, word);
    for (KeywordEntry* e = start ? start : t.BucketHead[bucket]; e; e = e->NextInBucket)
      if ((all || !e->NoAutoLink) && MatchPrepared(c, e->Word, prepared)) return e;
    return nullptr;
  }
  // The matching keys are the text's own key and the key less each ending
  // that ends it.
  t.Scratch.assign(1, static_cast<char>(bucket));
  AppendTextKey(c, word, t.Scratch);
  KeywordEntry* best = nullptr;
  auto consider = [&](const std::string& name) {
    KeywordKeyGroup* group = t.Index.Find(name);
    if (group == nullptr) return;
    KeywordEntry* e = start ? FirstFrom(all ? group->All : group->AutoLink, start)
                            : (all ? group->FirstOfAll : group->FirstAutoLink);
    // The lowest rank is the earliest place in the chain, so the minimum over the groups is what a
    // walk would have met first.
    if (e && (!best || e->Rank < best->Rank)) best = e;
  };
  consider(t.Scratch);
  const std::string_view stem = std::string_view(t.Scratch).substr(1);
  for (const std::string& ending : c.WordEndings) {
    if (ending.empty()) break;
    // For the key "hosen" and the ending "en" this also asks for "hos". The bucket byte is left
    // out of the ending test but kept in the name built below.
    if (!EndsWith(stem, ending)) continue;
    t.Scratch3.assign(t.Scratch, 0, t.Scratch.size() - ending.size());
    consider(t.Scratch3);
  }
  return best;
}

}  // namespace

bool KeywordBucketInUse(const Core& c, std::string_view text) { return KeywordBucketInUse(c.Keywords, text); }

KeywordEntry* FindKeywordEntry(Core& c, std::string_view text, KeywordEntry* start, Byte all) {
  // Most words of running text fall into an empty bucket: nothing to walk.
  if (!start && !KeywordBucketInUse(c, text)) return nullptr;
  // One bucket is searched, so two forms of a word find each other just when `StringHash8` gives
  // them the same value. With a start entry its bucket is used and the text is not hashed.
  return FindInBucket(c, text, start, all, start ? start->Bucket : StringHash8(text));
}

bool FindNextKeywordEntry(Core& c, std::string_view text, const KeywordEntry* entry) {
  if (!entry || !entry->NextInBucket) return false;
  return FindKeywordEntry(c, text, entry->NextInBucket, 1) != nullptr;
}

Byte CountPhraseWords(const KeywordEntry* entry) {
  Byte n = 0;
  for (const PhraseWord* p = entry ? entry->Phrase : nullptr; p; p = p->Next)
    if (n < 255) ++n;
  return n;
}

bool HeadingHasKeywords(const Core& c, std::uint32_t n) {
  if (n >= c.HeadingKeywords.size()) return false;
  for (const KeywordEntry* e = c.HeadingKeywords[n]; e && e->Target == n; e = e->NextInSource)
    if (!e->NotIndexed) return true;
  return false;
}

KeywordEntry* StoreKeywordEntry(Core& c, std::string_view word, Byte noAutoLink, Byte kind,
                                Byte notIndexed) {
  KeywordTable& t = c.Keywords;
  const std::string written(word);
  const Byte bucket = StringHash8(written);
  t.LastBucket = bucket;
  // Searched before the new entry joins the chain. Passing `noAutoLink` as `all` means that an
  // auto-linking entry takes its number from another auto-linking entry and ignores the rest.
  const KeywordEntry* found = FindKeywordEntry(c, written, nullptr, noAutoLink);

  KeywordEntry* e = &t.Entries.emplace_back();
  e->Bucket = bucket;
  KeywordEntry* tail = t.BucketTail[bucket];
  e->PrevInBucket = tail;
  e->Rank = tail ? tail->Rank + kRankStep : 0;
  if (tail) tail->NextInBucket = e;
  else t.BucketHead[bucket] = e;
  t.BucketTail[bucket] = e;
  ++t.BucketSize[bucket];

  if (found) {
    // Entries whose words match share a number; the IPF tags use it as the id that ties
    // sub-entries to their head.
    e->EntryNo = found->EntryNo;
  } else {
    ++t.EntryCounter;
    e->EntryNo = t.EntryCounter;
  }
  e->UrlMode = c.UrlMode;

  if (c.ExternalMode) {
    e->ExternalTarget = c.CurrentExternalTarget;
    const bool program =
        c.CurrentExternalTarget && IsProgramFileName(c, *c.CurrentExternalTarget);
    if (c.TargetFlags.TargetIpf && !c.UrlMode && !program) {
      e->Target = c.CurrentPanelNumber;
      if (e->Target == 0) {
        c.Reporter->ErrorAtLine("externe Links: vor .IN mu\xE1 .ID verwendet werden",
                                "external links: use .ID before .IN", kErrorAlways);
        e->Target = 1;
      }
    } else {
      e->Target = 0;
    }
    e->SplitFlag = 0;
    if (c.TargetFlags.TargetRtf && !c.UrlMode && !program) {
      e->IdText = &t.IdCopies.emplace_back(c.CurrentContextId);
      if (c.CurrentContextId.empty())
        c.Reporter->ErrorAtLine("externe Links: vor .IN mu\xE1 .ID verwendet werden",
                                "external links: use .ID before .IN", kErrorAlways);
    } else {
      e->IdText = nullptr;
    }
    e->Page = 0;
    e->NextInSource = nullptr;
    e->Heading = nullptr;
  } else {
    c.IndexPageWanted = c.IniSettings.CreateIndex;
    e->ExternalTarget = nullptr;
    e->Target = c.HeadingCounter;
    if (c.HeadingKeywords.size() <= c.HeadingCounter)
      c.HeadingKeywords.resize(std::size_t{c.HeadingCounter} + 1, nullptr);
    // Just the first entry of a heading is noted; the following ones are reached through
    // `NextInSource`, a chain of the local entries in the order they are stored.
    if (!c.HeadingKeywords[c.HeadingCounter]) c.HeadingKeywords[c.HeadingCounter] = e;
    if (t.LastEntry) t.LastEntry->NextInSource = e;
    t.LastEntry = e;
    e->NextInSource = nullptr;
    e->SplitFlag = c.HeadingSplitFlag;
    if (e->SplitFlag) c.DocumentHasSplit = 1;
    e->Page = c.CurrentPage;
    HeadingNode* node = CurrentHeadingNode(c);
    e->IdText = HeadingContextId(node);
    e->Heading = node;
  }

  e->IpfIdWritten = 0;
  e->NoAutoLink = noAutoLink;
  e->NotIndexed = (notIndexed || !c.LocalMode) ? 1 : 0;
  e->Word = written;
  if (t.IgnoreUpperCase)
    for (char& ch : e->Word) ch = LowerChar(c, ch);
  if (e->Word.empty())
    c.Reporter->ErrorAtLine("Fehler bei Stichwort kann zu Absturz f\x81hren",
                            "Error in index word can occur program termination", kErrorAlways);
  e->Kind = kind;
  // Taken before the first character is folded below, so the index can show the written form. With
  // `IgnoreUpperCase` the word is already lowered here and the written case is lost.
  e->FirstChar = e->Word.empty() ? 0 : e->Word[0];
  e->SplitPage = c.SplitActive ? c.HeadingSplitPage : -99;
  e->Phrase = nullptr;
  if (!e->Word.empty()) e->Word[0] = LowerChar(c, e->Word[0]);

  // The key needs the folded word, and the index lists need the key and the rank, so these steps
  // stand at the end.
  e->Key = EntryKey(c, e->Word);
  IndexEntry(t, e);
  t.LastStored = e;
  return e;
}

void AddPhraseWord(Core& c, std::string_view word) {
  KeywordTable& t = c.Keywords;
  KeywordEntry* e = t.LastStored;
  if (!e) return;
  PhraseWord* p = &t.PhraseWords.emplace_back();
  p->Word.assign(word);
  if (t.IgnoreUpperCase)
    for (char& ch : p->Word) ch = LowerChar(c, ch);
  p->FirstChar = p->Word.empty() ? 0 : p->Word[0];
  p->Next = nullptr;
  if (!p->Word.empty()) p->Word[0] = LowerChar(c, p->Word[0]);
  if (e->PhraseTail) e->PhraseTail->Next = p;
  else e->Phrase = p;
  e->PhraseTail = p;
  t.PhraseCursor = p;

  KeywordKeyGroup& g = GroupOf(t, e);
  // The entry is filed by phrase count, so it leaves the list of the old count before the number
  // changes and then enters the next one. `All` and `AutoLink` do not depend on the count.
  EraseByRank(CountList(g, e->PhraseCount), e);
  ++e->PhraseCount;
  InsertByRank(CountList(g, e->PhraseCount), e);
}

namespace {

// The longer phrase comes first in its bucket: the first earlier entry whose
// word matches the expression's in either direction and which has fewer
// phrase words gets the expression's entry placed before it.
void FinishKeywordCollection(Core& c) {
  // With "house" stored first and "house big" after it, the later entry has 1 phrase word against
  // 0 and moves ahead, so a lookup of "house" meets the phrase first. An expression without phrase
  // words is not moved.
  KeywordTable& t = c.Keywords;
  KeywordEntry* x = t.ExpressionEntry;
  if (!x || x->PhraseCount == 0) return;
  const Byte bucket = x->Bucket;
  KeywordEntry* target = nullptr;
  if (t.BucketSize[bucket] <= t.LinearWalkLimit) {
    for (KeywordEntry* e = t.BucketHead[bucket]; e && e != x; e = e->NextInBucket) {
      if ((MatchKeywordWord(c, e->Word, x->Word) || MatchKeywordWord(c, x->Word, e->Word)) &&
          e->PhraseCount < x->PhraseCount) {
        target = e;
        break;
      }
    }
  } else {
    // Keys of words that match x's in either direction: x's own, x's less an
    // ending, and x's with an ending.
    std::string own;
    TextKey(c, x->Word, own);
    std::vector<std::string> keys{own, x->Key};
    for (const std::string& ending : c.WordEndings) {
      if (ending.empty()) break;
      if (EndsWith(own, ending)) keys.push_back(own.substr(0, own.size() - ending.size()));
      keys.push_back(x->Key + ending);
    }
    for (const std::string& key : keys) {
      KeywordKeyGroup* group = t.Index.Find(GroupName(bucket, key));
      if (group == nullptr) continue;
      for (const auto& [count, list] : group->ByPhraseCount) {
        if (count >= x->PhraseCount || list.empty()) continue;
        KeywordEntry* e = list.front();
        if (e->Rank < x->Rank && (!target || e->Rank < target->Rank)) target = e;
      }
    }
    if (target && !(MatchKeywordWord(c, target->Word, x->Word) ||
                    MatchKeywordWord(c, x->Word, target->Word)))
      target = nullptr;
  }
  if (target) MoveEntryBefore(t, x, target);
}

bool IsWordChar(const Core& c, char ch) { return c.WordCharTable[Code(ch)] != 0; }

[[noreturn]] void ExpressionError(Core& c) {
  c.Reporter->ErrorAtLine(
      "Ende-Markierung \":\" f\x81r Stichwort im Flie\xE1text vergessen oder Indexzeichen in "
      "Punktbefehl",
      "end marker \":\" for index expression in running text missing or index char in dot "
      "command",
      kErrorAlways);
  c.Reporter->JobFinished(kJobSourceError);
}

}  // namespace

void CollectKeywordExpression(Core& c, Byte fromDotCommand, Byte turned, Byte commaTurn,
                              Byte notIndexed) {
  KeywordTable& t = c.Keywords;
  const bool colonForm = !fromDotCommand && c.ColonForm;
  c.ExpressionWord.clear();
  c.FirstWordPending = 1;
  bool commaSeen = false;
  bool beforeComma = true;
  int count = 0;
  std::string putAside;

  // A dot command ends at the carriage return, the colon form at ':' or ';', and the bare form at
  // the first non-word character after a word has begun. In the colon form each call also sets
  // `turned`, which becomes true just when ';' ends the expression.
  auto isTerminator = [&]() {
    if (fromDotCommand) return c.CurChar == '\r';
    if (colonForm) {
      turned = c.CurChar == ';';
      return c.CurChar == ':' || c.CurChar == ';';
    }
    return !IsWordChar(c, c.CurChar) && !c.ExpressionWord.empty();
  };
  auto storeCollectedWord = [&](bool last, Byte notIndexedNow) {
    if (c.FirstWordPending) {
      KeywordEntry* e = StoreKeywordEntry(c, c.ExpressionWord, 0, turned, notIndexedNow);
      c.FirstWordPending = 0;
      t.ExpressionEntry = e;
      t.ExpressionBucket = e->Bucket;
    } else {
      // The first word may have been stored before the closing ';' was seen, so its kind is set
      // again with each further word.
      if (t.ExpressionEntry) t.ExpressionEntry->Kind = turned;
      AddPhraseWord(c, c.ExpressionWord);
      // The last word of a turned phrase is its head; this extra entry lets `EmitMarkedKeyword`
      // find the expression by that word. It makes no automatic links and no index line.
      if (turned && last) StoreKeywordEntry(c, c.ExpressionWord, 1, 1, 1);
    }
    c.ExpressionWord.clear();
  };

  while (!AtSourceEnd(c) && !isTerminator()) {
    ++count;
    // A forgotten end marker would swallow the text that follows, so more than 150 characters, a
    // new index marker or, in the colon form, a dot at a line start counts as an error.
    if (count > 150 || (c.CurChar == c.KeywordMarkerChar && (fromDotCommand || colonForm)) ||
        (colonForm && c.CurChar == '.' && c.PrevChar == '\r'))
      ExpressionError(c);
    // A toggle in a heading's text (a marker, or the zero byte of a doubled
    // toggle) is no part of the word.
    if (IsWordChar(c, c.CurChar) || (fromDotCommand && c.CurChar != ' ' && !IsMarkerByte(c, c.CurChar))) {
      if (commaTurn && c.CurChar == ',') commaSeen = true;
      else c.ExpressionWord.push_back(c.CurChar);
    } else if (c.CurChar == ' ') {
      // For "house, big" the blank after the comma puts "house" aside; "big" is stored next and
      // "house" last, giving the phrase "big house". Further blanks then separate words as usual.
      if (commaSeen && beforeComma) {
        putAside = c.ExpressionWord;
        beforeComma = false;
        c.ExpressionWord.clear();
      } else {
        storeCollectedWord(false, notIndexed);
      }
    }
    ReadSourceChar(c);
  }

  if (fromDotCommand && c.PrevChar == ' ') {
    if (turned)
      c.Reporter->ErrorAtLine("Am Ende von .IV darf kein Leerzeichen stehen",
                              "at the end of the line .IT space is not allowed", kErrorAlways);
    else if (c.ExternalMode)
      c.Reporter->ErrorAtLine(
          "Am Ende von .IN darf kein Leerzeichen stehen, wenn Programme gestartet werden sollen",
          "at the end of the line .IN space is not allowed when launching programs",
          kErrorAlways);
  }
  // The flag matters when this is the first word stored: a turned expression of one word gets no
  // index line. For a phrase the value given with its first word stands.
  storeCollectedWord(true, (turned || notIndexed) ? 1 : 0);
  if (commaSeen && !beforeComma) {
    c.ExpressionWord = putAside;
    storeCollectedWord(true, notIndexed);
  }
  // Runs last, because the move depends on the final number of phrase words.
  FinishKeywordCollection(c);
}
