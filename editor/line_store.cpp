#include "editor/line_store.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace editor {

EditorLine::EditorLine(std::string_view text, std::uint16_t flags, std::uint8_t prefix) : flags_(flags) {
  SetText(text, prefix);
}

EditorLine::EditorLine(EditorLine&& other) noexcept
    : data_(std::move(other.data_)), size_(other.size_), prefix_(other.prefix_), flags_(other.flags_) {
  other.size_ = 0;
  other.prefix_ = 0;
}

EditorLine& EditorLine::operator=(EditorLine&& other) noexcept {
  if (this == &other) return *this;
  data_ = std::move(other.data_);
  size_ = other.size_;
  prefix_ = other.prefix_;
  flags_ = other.flags_;
  other.size_ = 0;
  other.prefix_ = 0;
  return *this;
}

void EditorLine::SetText(std::string_view text, std::uint8_t prefix) {
  if (text.size() > kMaxStoredLine) text = text.substr(0, kMaxStoredLine);
  if (text.size() != size_) {
    std::unique_ptr<char[]> room(text.empty() ? nullptr : new char[text.size()]);
    if (!text.empty()) std::memcpy(room.get(), text.data(), text.size());
    data_ = std::move(room);
  } else if (!text.empty()) {
    std::memmove(data_.get(), text.data(), text.size());
  }
  size_ = static_cast<std::uint16_t>(text.size());
  prefix_ = static_cast<std::uint8_t>(std::min<std::size_t>(prefix, size_));
}

void LineStore::MoveGapTo(std::size_t at) {
  if (gap_ == 0) {
    gapStart_ = at;
    return;
  }
  if (at == gapStart_) return;
  if (at < gapStart_) {
    // Lines [at, gapStart_) move behind the gap.
    std::move_backward(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                       lines_.begin() + static_cast<std::ptrdiff_t>(gapStart_),
                       lines_.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gap_));
  } else {
    // Lines behind the gap up to `at` move in front of it.
    std::move(lines_.begin() + static_cast<std::ptrdiff_t>(gapStart_ + gap_),
              lines_.begin() + static_cast<std::ptrdiff_t>(at + gap_),
              lines_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
  }
  gapStart_ = at;
}

void LineStore::GrowGap(std::size_t needed) {
  if (gap_ >= needed) return;
  const std::size_t count = Count();
  const std::size_t newGap = std::max<std::size_t>(needed, std::max<std::size_t>(64, count / 8));
  std::vector<EditorLine> grown;
  grown.reserve(count + newGap);
  for (std::size_t i = 0; i < gapStart_; ++i) grown.push_back(std::move(lines_[i]));
  grown.resize(gapStart_ + newGap);
  for (std::size_t i = gapStart_ + gap_; i < lines_.size(); ++i) grown.push_back(std::move(lines_[i]));
  lines_ = std::move(grown);
  gap_ = newGap;
}

void LineStore::Insert(std::size_t at, std::vector<EditorLine>&& lines) {
  if (lines.empty()) return;
  MoveGapTo(std::min(at, Count()));
  GrowGap(lines.size());
  for (EditorLine& line : lines) {
    lines_[gapStart_++] = std::move(line);
    --gap_;
  }
}

void LineStore::Insert(std::size_t at, EditorLine&& line) {
  MoveGapTo(std::min(at, Count()));
  GrowGap(1);
  lines_[gapStart_++] = std::move(line);
  --gap_;
}

void LineStore::Remove(std::size_t at, std::size_t count) {
  if (at >= Count() || count == 0) return;
  count = std::min(count, Count() - at);
  MoveGapTo(at);
  for (std::size_t i = 0; i < count; ++i) lines_[gapStart_ + gap_ + i] = EditorLine();
  gap_ += count;
}

void LineStore::Clear() {
  std::vector<EditorLine>().swap(lines_);
  gapStart_ = 0;
  gap_ = 0;
}

void LineStore::Reserve(std::size_t count) {
  MoveGapTo(Count());
  GrowGap(count);
}

void LineStore::Append(EditorLine&& line) { Insert(Count(), std::move(line)); }

std::size_t LineStore::MemoryBytes() const {
  std::size_t bytes = lines_.capacity() * sizeof(EditorLine);
  for (std::size_t i = 0; i < Count(); ++i) bytes += At(i).HeapBytes();
  return bytes;
}

}  // namespace editor
