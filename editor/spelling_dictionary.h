// The spelling word list that every editor window of the program checks
// against: the words, kept in 256 buckets in the order they came, the word
// endings that are cut off before a word is looked up, and the word list
// file (one word per line, CR LF) read, written back and merged with other
// lists of that form.
//
// One `SpellingDictionary` serves all windows (the editor windows' owner
// keeps it), so a word learnt in one window is known in every other and one
// modified flag says whether the file must be written.  What a window does
// with it (switching checking on and off, absorbing the words of its text,
// the search for the next unknown word) is `TBothEditor`'s; which words are
// marked is the colouring's.  No window code; texts are code page 850 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/io_status.h"

namespace editor {

inline constexpr int kSpellBucketCount = 256;
// The bucket of every word of fewer than three characters.
inline constexpr int kShortWordBucket = 170;
// A word list line is read up to this many characters.
inline constexpr std::size_t kMaxWordLength = 255;
// The word endings: at most 30 of at most 70 characters.
inline constexpr std::size_t kMaxEndings = 30;

// True for a letter of a word: a character that the code page 850 case
// conversion changes (a to z, A to Z, the accented letters) and ß.  Digits
// and everything else separate words.
bool IsSpellLetter(unsigned char ch);

// One word of a text: where it starts and how long it is.
struct WordSpan {
  std::size_t start = 0;
  std::size_t length = 0;
  friend bool operator==(const WordSpan&, const WordSpan&) = default;
};
// The maximal runs of letters of `text`, in order.
std::vector<WordSpan> SplitIntoWords(std::string_view text);
// The run of letters that holds the character at `index`; empty when that
// character is no letter (or lies behind the text).
WordSpan WordAround(std::string_view text, std::size_t index);

// 170 for a word of fewer than three characters; otherwise (first character
// mod 16) * 16 + (third character mod 16).
int SpellBucket(std::string_view word);

class SpellingDictionary {
 public:
  // --- The words ---
  // The endings, blank-separated (runs of blanks count as one); every
  // ending is cut to 70 characters and endings after the 30th are dropped.
  void SetEndings(std::string_view endings);
  const std::vector<std::string>& Endings() const { return endings_; }
  // The form a word is stored and looked up in: its first character made
  // small, then each ending in list order cut off when the word ends with it
  // and more than two characters stay (so several endings can go in turn).
  std::string NormalWordForm(std::string_view word) const;
  // Exact comparison with the stored words.
  bool WordInDictionary(std::string_view word) const;
  // A word of the text (a run of letters) counts as known: a word of one
  // character always, any other when its normal form is stored.
  bool IsKnownWord(std::string_view word) const;
  // Appends `word` to its bucket unless it is there (or empty); true when it
  // was added, which marks the list modified.
  bool AddWord(std::string_view word);
  // Empties the first entry equal to `word`; true when there was one, which
  // marks the list modified.
  bool RemoveWord(std::string_view word);
  // Forgets every word; the list counts as not loaded and not modified.
  void Clear();
  std::size_t WordCount() const { return index_.size(); }
  // The words of a bucket in their order; a removed word is an empty entry.
  const std::deque<std::string>& Bucket(int bucket) const { return buckets_[static_cast<std::size_t>(bucket)]; }

  // --- State ---
  // Words were added or removed since the list was read or written.
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  // The list was read from its file (or started empty on request).
  bool Loaded() const { return loaded_; }
  void SetLoaded(bool loaded) { loaded_ = loaded; }

  // --- Files ---
  // Empties the list and reads `path`: every line (up to 255 characters) is
  // added as it stands.  Afterwards the list is loaded and not modified.  A
  // file that cannot be read leaves the list empty and gives the reason.
  platform::IoStatus Load(std::string_view path);
  // The file text: every stored word as a line ended by CR LF, bucket 0 to
  // 255, each bucket in its order.
  std::string FileText() const;
  // Writes `FileText()` to `path` through a temporary file (the folder is
  // made when missing).  Success clears the modified flag; a failure leaves
  // the old file whole and the list modified.
  platform::IoStatus Save(std::string_view path);
  // Adds every line of the word list `path` that the list does not hold yet
  // and gives the number added in `added`.
  platform::IoStatus Import(std::string_view path, std::size_t& added);

 private:
  void AddLines(std::string_view bytes, std::size_t* added);

  std::vector<std::string> endings_;
  // The words in their buckets; `index_` points into them (a deque keeps
  // its elements in place as it grows).
  std::array<std::deque<std::string>, kSpellBucketCount> buckets_;
  std::unordered_set<std::string_view> index_;
  bool modified_ = false;
  bool loaded_ = false;
};

}  // namespace editor
