/*
 * Keeps each word twice: the buckets own the strings and fix their order in the file, while
 * `index_` holds views of those strings for fast lookup. `AddWord` and `RemoveWord` must change
 * both together. A word of a text is checked through `IsKnownWord`, which reduces it with
 * `NormalWordForm` and looks for exactly that form. `Load` and `Import` both feed their file
 * through `AddLines` into `AddWord`, so duplicates and empty lines drop out there.
 */
#include "editor/spelling_dictionary.h"

#include "editor/char_tables.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "platform/text_files.h"

namespace editor {

namespace {

constexpr unsigned char kSharpS850 = 0xE1;
constexpr std::size_t kMaxEndingLength = 70;

}  // namespace

bool IsSpellLetter(unsigned char ch) {
  // Sharp s is named separately so that it counts as a letter whatever the case tables hold for
  // it.
  return ch == kSharpS850 || UpperCp850()[ch] != ch || LowerCp850()[ch] != ch;
}

std::vector<WordSpan> SplitIntoWords(std::string_view text) {
  std::vector<WordSpan> words;
  std::size_t i = 0;
  while (i < text.size()) {
    if (!IsSpellLetter(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < text.size() && IsSpellLetter(static_cast<unsigned char>(text[i]))) ++i;
    words.push_back({start, i - start});
  }
  return words;
}

WordSpan WordAround(std::string_view text, std::size_t index) {
  if (index >= text.size() || !IsSpellLetter(static_cast<unsigned char>(text[index]))) return {index, 0};
  std::size_t start = index;
  while (start > 0 && IsSpellLetter(static_cast<unsigned char>(text[start - 1]))) --start;
  std::size_t end = index;
  while (end < text.size() && IsSpellLetter(static_cast<unsigned char>(text[end]))) ++end;
  return {start, end - start};
}

int SpellBucket(std::string_view word) {
  if (word.size() < 3) return kShortWordBucket;
  // The unsigned cast keeps the remainder from going negative for characters above 127. "the"
  // gives 4 * 16 + 5 = 69, and the largest result is 255, the last bucket.
  const auto code = [&](std::size_t i) { return static_cast<unsigned char>(word[i]) % 16; };
  return code(0) * 16 + code(2);
}

void SpellingDictionary::SetEndings(std::string_view endings) {
  endings_.clear();
  std::size_t i = 0;
  while (i < endings.size() && endings_.size() < kMaxEndings) {
    while (i < endings.size() && endings[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < endings.size() && endings[i] != ' ') ++i;
    if (i > start) endings_.emplace_back(endings.substr(start, std::min(i - start, kMaxEndingLength)));
  }
}

std::string SpellingDictionary::NormalWordForm(std::string_view word) const {
  std::string form(word);
  if (form.empty()) return form;
  form[0] = static_cast<char>(ToLowerCp850(static_cast<unsigned char>(form[0])));
  for (const std::string& ending : endings_) {
    // At least three characters stay. With the endings "s" and "ing", "Readings" becomes "reading"
    // and then "read"; in the reverse order it stops at "reading", as each ending is tried once.
    if (form.size() > ending.size() + 2 && std::string_view(form).substr(form.size() - ending.size()) == ending)
      form.resize(form.size() - ending.size());
  }
  return form;
}

bool SpellingDictionary::WordInDictionary(std::string_view word) const { return index_.contains(word); }

bool SpellingDictionary::IsKnownWord(std::string_view word) const {
  return word.size() < 2 || WordInDictionary(NormalWordForm(word));
}

// Stores the word exactly as given. `IsKnownWord` looks up normal forms, so an entry in another
// form is found only by `WordInDictionary`.
bool SpellingDictionary::AddWord(std::string_view word) {
  if (word.empty() || index_.contains(word)) return false;
  std::deque<std::string>& bucket = buckets_[static_cast<std::size_t>(SpellBucket(word))];
  bucket.emplace_back(word);
  // The view must refer to the stored string, since the caller's `word` may not outlive the call.
  index_.insert(bucket.back());
  modified_ = true;
  return true;
}

bool SpellingDictionary::RemoveWord(std::string_view word) {
  const auto found = index_.find(word);
  if (found == index_.end()) return false;
  // The index entry goes first, while the characters it refers to are still intact.
  index_.erase(found);
  for (std::string& entry : buckets_[static_cast<std::size_t>(SpellBucket(word))]) {
    if (entry == word) {
      // The string is emptied in place, because erasing it from the deque could move its
      // neighbours and leave their views in `index_` pointing at the wrong text.
      entry.clear();
      break;
    }
  }
  modified_ = true;
  return true;
}

void SpellingDictionary::Clear() {
  // The views go before the strings they point to. The endings are kept.
  index_.clear();
  for (std::deque<std::string>& bucket : buckets_) bucket.clear();
  modified_ = false;
  loaded_ = false;
}

void SpellingDictionary::AddLines(std::string_view bytes, std::size_t* added) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    // A last line without a line feed still counts; `start` then moves past the end and the loop
    // stops.
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // `AddWord` must stand first in the condition, so that words are added even when no counter is
    // passed.
    if (AddWord(line.substr(0, kMaxWordLength)) && added != nullptr) ++*added;
    start = end + 1;
  }
}

platform::IoStatus SpellingDictionary::Load(std::string_view path) {
  // Clearing before the read means that a failed load leaves an empty list that counts as not
  // loaded.
  Clear();
  std::string bytes;
  const platform::IoStatus status = platform::ReadWholeFile(path, bytes);
  if (!status.ok()) return status;
  AddLines(bytes, nullptr);
  // `AddWord` has set the flag for each new word, so it is reset once the file is in.
  modified_ = false;
  loaded_ = true;
  return status;
}

std::string SpellingDictionary::FileText() const {
  std::string text;
  for (const std::deque<std::string>& bucket : buckets_) {
    for (const std::string& word : bucket) {
      // Entries emptied by `RemoveWord` would otherwise be written as blank lines.
      if (word.empty()) continue;
      text += word;
      text += "\r\n";
    }
  }
  return text;
}

platform::IoStatus SpellingDictionary::Save(std::string_view path) {
  const std::string dir = platform::DirectoryPart(path);
  if (!dir.empty() && !platform::IsDirectory(dir)) {
    if (const platform::IoStatus made = platform::MakeDirectories(dir); !made.ok()) return made;
  }
  const platform::IoStatus status = platform::ReplaceFile(path, FileText());
  if (status.ok()) modified_ = false;
  return status;
}

platform::IoStatus SpellingDictionary::Import(std::string_view path, std::size_t& added) {
  added = 0;
  std::string bytes;
  const platform::IoStatus status = platform::ReadWholeFile(path, bytes);
  if (!status.ok()) return status;
  // Words already in the list stay, and the modified flag is set only if at least one new word
  // came in.
  AddLines(bytes, &added);
  return status;
}

}  // namespace editor
