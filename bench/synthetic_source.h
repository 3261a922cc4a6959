// The synthetic source of the benchmarks: chapters, sections and
// subsections, paragraphs with index words and their occurrences (one heading
// per 1,000 bytes up to 60,000 headings, one index word per 10,000 bytes).
#pragma once

#include <algorithm>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

inline constexpr std::size_t kMaxHeadings = 60000;

// An index word: "kw" and the number in letters.
inline std::string IndexWord(std::size_t n) {
  std::string word = "kw";
  do {
    word += static_cast<char>('a' + n % 26);
    n /= 26;
  } while (n > 0);
  return word;
}

// Writes the synthetic source of `size` bytes; returns the number of headings.
inline std::size_t WriteSource(const std::string& name, std::size_t size) {
  static constexpr std::string_view kWords[] = {
      "the",    "compiler", "reads",  "source", "text",    "and",   "writes", "pages",
      "with",   "links",    "between", "chapters", "every", "word",  "of",     "running",
      "author", "marks",    "index",  "entries", "target", "help",  "file",   "output"};
  // Heading numbers are 16-bit: a larger source keeps to 60,000 headings.
  const std::size_t headings = std::clamp<std::size_t>(size / 1000, 1, kMaxHeadings);
  const std::size_t keywords = std::max<std::size_t>(1, size / 10000);
  const std::size_t perHeading = size / headings;
  std::mt19937 random(1);
  std::string text;
  text.reserve(size + 4096);
  text += ".TI Synthetic manual\r\n";
  std::size_t declared = 0;
  for (std::size_t h = 0; h < headings && text.size() < size; ++h) {
    const int level = h % 10 == 0 ? 1 : (h % 2 == 1 ? 2 : 3);
    text += "." + std::to_string(level) + "\r\nChapter " + std::to_string(h + 1) + " " +
            std::string(kWords[h % std::size(kWords)]) + "\r\n\r\n";
    const std::size_t end = std::min(size, text.size() + perHeading);
    std::size_t column = 0;
    std::size_t inParagraph = 0;
    // The index words of this part of the source are declared here first.
    const std::size_t declareUpTo = (h + 1) * keywords / headings;
    while (text.size() < end) {
      std::string word;
      if (declared < declareUpTo) {
        word = "#" + IndexWord(declared++);
      } else if (random() % 10 == 0) {
        word = IndexWord(random() % keywords);
      } else {
        word = kWords[random() % std::size(kWords)];
      }
      if (column > 0) {
        text += ' ';
        ++column;
      }
      text += word;
      column += word.size();
      if (column > 70) {
        ++inParagraph;
        text += inParagraph % 6 == 0 ? ".\r\n\r\n" : "\r\n";
        column = 0;
      }
    }
    text += ".\r\n\r\n";
  }
  std::ofstream(name, std::ios::binary) << text;
  return headings;
}


// The synthetic source of `size` bytes with one paragraph of `paragraph`
// bytes (index words and plain words, no line end) put in its middle, as
// an editor meets a pasted text that was never broken into lines.
inline void WriteSourceWithLongParagraph(const std::string& name, std::size_t size, std::size_t paragraph) {
  WriteSource(name, size);
  std::string text;
  {
    std::ifstream in(name, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string block = "\r\n";
  for (std::size_t n = 0; block.size() < paragraph; ++n) block += IndexWord(n) + " and more words ";
  block += "\r\n";
  text.insert(text.find("\r\n", text.size() / 2) + 2, block);
  std::ofstream(name, std::ios::binary | std::ios::trunc) << text;
}
