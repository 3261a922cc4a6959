// The translation dictionary: lines of a source text, "~" and its
// translation, kept in a table of 4096 buckets for the editor's bubble
// translation and its translation dialog.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct Core;

inline constexpr int kTranslationBuckets = 4096;
// The bucket of texts shorter than three characters and of two-letter words.
inline constexpr int kShortTextBucket = 170;
// Dictionary lines are cut to this many characters, translations in a
// result to 199.
inline constexpr std::size_t kTranslationLineCapacity = 255;
inline constexpr std::size_t kTranslationCapacity = 199;

struct TranslationTable {
  // Each bucket holds its lines in file order.
  std::array<std::vector<std::string>, kTranslationBuckets> Buckets;
};

// The bucket of a line or phrase: 170 when it has fewer than three characters
// or its third character is "~"; otherwise the low four bits of its first
// three codes, as (c1 mod 16) * 256 + (c2 mod 16) * 16 + (c3 mod 16).
int TranslationBucket(std::string_view text);

// Empties `table` and fills it from the file `fileName` (a name without a
// directory is taken from the program's directory).  Every 10,000th line
// `progress` is given the line count, a blank and `progressText`.  A line
// without "~", or with nothing before its first "~", is no entry and is
// skipped.  False when the file cannot be read.
bool LoadTranslationTable(const Core& c, TranslationTable& table, std::string_view fileName,
                          std::string_view progressText,
                          const std::function<void(const std::string&)>& progress = {});

// The longest leading part of `phrase` that the dictionary knows, as
// "source = translation": a whole entry first (letters compared in upper
// case), else the last entry that begins with the phrase; failing both the
// phrase loses its last word, or a single word its last letter, down to
// three characters.  "?" when nothing is found; empty for an empty phrase.
std::string LookUpTranslation(const TranslationTable& table, std::string_view phrase);
