/*
 * Loads "source~translation" lines into hash buckets and finds the entry that best fits the start
 * of a phrase. Loading and look-up both choose the bucket with `TranslationBucket`, so a change
 * there affects both. Entries are kept as whole lines and split again at each look-up, which walks
 * one bucket per attempt and shortens the phrase between attempts.
 */
#include "gui/word_dictionary.h"

#include "core/core_state.h"
#include "gui/path_helpers.h"
#include "platform/text_files.h"

namespace {

constexpr int kProgressInterval = 10000;

// The source text of a line (before its first "~") and its translation
// (after it, at most 199 characters).
void SplitEntry(std::string_view line, std::string_view& source, std::string_view& translation) {
  const std::size_t tilde = line.find('~');
  source = line.substr(0, tilde);
  translation = tilde == std::string_view::npos ? std::string_view() : line.substr(tilde + 1);
  if (translation.size() > kTranslationCapacity) translation = translation.substr(0, kTranslationCapacity);
}

std::string Result(std::string_view source, std::string_view translation) {
  std::string result(source);
  result += " = ";
  result += translation;
  return result;
}

}  // namespace

// "rot" has the codes 114, 111 and 116, which gives 2 * 256 + 15 * 16 + 4 = 756. The two cases of
// an ASCII letter differ by 32 and share their low four bits, so "ROT" lands in the same bucket
// and the look-up can ignore case.
int TranslationBucket(std::string_view text) {
  if (text.size() < 3 || text[2] == '~') return kShortTextBucket;
  return static_cast<int>((Code(text[0]) % 16) * 256 + (Code(text[1]) % 16) * 16 + (Code(text[2]) % 16));
}

bool LoadTranslationTable(const Core& c, TranslationTable& table, std::string_view fileName,
                          std::string_view progressText, const std::function<void(const std::string&)>& progress) {
  // Emptied before the file is read, so a failed read leaves an empty table and not the old one.
  for (auto& bucket : table.Buckets) bucket.clear();
  std::string bytes;
  if (!platform::ReadWholeFile(InProgramDir(c, fileName), bytes).ok()) return false;

  long lineCount = 0;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    const std::size_t next = end == std::string::npos ? bytes.size() : end + 1;
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = next;

    ++lineCount;
    if (progress && lineCount % kProgressInterval == 0)
      progress(std::to_string(lineCount) + " " + std::string(progressText));
    // Cut before the "~" is sought, so a line whose first "~" comes after 255 characters is
    // skipped.
    if (line.size() > kTranslationLineCapacity) line = line.substr(0, kTranslationLineCapacity);
    const std::size_t tilde = line.find('~');
    if (tilde == std::string_view::npos || tilde == 0) continue;
    table.Buckets[TranslationBucket(line)].emplace_back(line);
  }
  return true;
}

std::string LookUpTranslation(const TranslationTable& table, std::string_view phrase) {
  if (phrase.empty()) return std::string();
  std::string current(phrase);
  // The length is tested only after a pass, so a two-character phrase still gets one try.
  do {
    const std::string wanted = UpperAscii(current);
    std::string candidate;
    bool haveCandidate = false;
    for (const std::string& entry : table.Buckets[TranslationBucket(current)]) {
      std::string_view source;
      std::string_view translation;
      SplitEntry(entry, source, translation);
      if (UpperAscii(source) == wanted) return Result(source, translation);
      // A later hit replaces an earlier one, and the loop goes on because a whole match further
      // down still wins.
      if (UpperAscii(entry).starts_with(wanted)) {
        candidate = Result(source, translation);
        haveCandidate = true;
      }
    }
    if (haveCandidate) return candidate;
    // If nothing fits, "rotes Haus" is tried again as "rotes", "rote" and "rot". "ab cd" shrinks
    // to "ab", which is too short for another pass, and gives "?".
    const std::size_t blank = current.rfind(' ');
    if (blank != std::string::npos) {
      current.erase(blank);
    } else {
      current.pop_back();
    }
  } while (current.size() >= 3);
  return "?";
}
