#include "editor/layout.h"

#include <algorithm>

namespace editor {

namespace {

// The blanks from `end` on are taken into the line, as far as it may grow.
std::size_t TakeBlanks(std::string_view paragraph, std::size_t end, std::size_t limit) {
  while (end < paragraph.size() && end < limit && paragraph[end] == ' ') ++end;
  return end;
}

}  // namespace

std::size_t NextBreak(std::string_view paragraph, std::size_t start, int prefix, const LayoutRules& rules) {
  const std::size_t size = paragraph.size();
  if (start >= size) return size;
  const std::size_t rest = size - start;
  const std::size_t margin = static_cast<std::size_t>(std::max(1, rules.margin - prefix));
  if (rest <= margin) return size;
  const std::size_t maxLine = static_cast<std::size_t>(std::max(prefix + 6, rules.maxLine)) - static_cast<std::size_t>(prefix);
  const std::size_t limit = start + maxLine;
  // The last blank at or before the column behind the margin.
  const std::size_t window = std::min(size, start + margin + 1);
  for (std::size_t i = window; i-- > start;) {
    if (paragraph[i] != ' ') continue;
    const std::size_t end = TakeBlanks(paragraph, i + 1, limit);
    return end >= size ? size : end;
  }
  // A word longer than the margin: up to its blank, within the longest line.
  for (std::size_t i = window; i < size && i < limit; ++i) {
    if (paragraph[i] != ' ') continue;
    const std::size_t end = TakeBlanks(paragraph, i + 1, limit);
    return end >= size ? size : end;
  }
  const std::size_t cut = std::max<std::size_t>(1, maxLine - 5);
  return rest <= cut ? size : start + cut;
}

int IndentWidth(std::string_view firstLine, const LayoutRules& rules) {
  if (rules.indent == 0) return 0;
  const std::size_t below = std::min<std::size_t>(firstLine.size(), static_cast<std::size_t>(std::max(0, rules.margin - 1)));
  for (std::size_t i = below; i-- > 0;)
    if (static_cast<unsigned char>(firstLine[i]) == rules.indent) return static_cast<int>(i + 1);
  return 0;
}

}  // namespace editor
