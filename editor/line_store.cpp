/*
 * Stores the lines of a text in a vector of blocks and finds a line through `starts_`, the running
 * sum of the block sizes. Access by position goes through `BlockOf`, which turns a line index into
 * a block and remembers it for the next call. `Insert` and `Remove` change the blocks first and
 * call `Renumber` last, because `BlockOf` searches `starts_` and needs it in step with the blocks.
 * `Append` adds at the end, so no earlier start changes.
 */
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
  // The move leaves a null buffer behind, so size and prefix must drop to 0 as well, or `Text()`
  // would describe bytes that are gone.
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

// `data_` holds exactly `size_` bytes and is null when that is 0, so an equal length means the
// buffer can be reused.
void EditorLine::SetText(std::string_view text, std::uint8_t prefix) {
  if (text.size() > kMaxStoredLine) text = text.substr(0, kMaxStoredLine);
  if (text.size() != size_) {
    // The new buffer is filled before the old one is released, so `text` may be a view into this
    // very line, such as its `Content()`.
    std::unique_ptr<char[]> room(text.empty() ? nullptr : new char[text.size()]);
    if (!text.empty()) std::memcpy(room.get(), text.data(), text.size());
    data_ = std::move(room);
  } else if (!text.empty()) {
    std::memmove(data_.get(), text.data(), text.size());
  }
  size_ = static_cast<std::uint16_t>(text.size());
  // `Content()` takes a substring from `prefix_`, which throws when the prefix exceeds the text,
  // hence the limit.
  prefix_ = static_cast<std::uint8_t>(std::min<std::size_t>(prefix, size_));
}

namespace {

// Lines per block: a block is split at twice this size.
constexpr std::size_t kBlockLines = 512;

}  // namespace

std::size_t LineStore::BlockOf(std::size_t i) const {
  if (blocks_.empty()) return 0;
  const std::size_t last = blocks_.size() - 1;
  // Gives an insertion at `Count()` the last block, where its offset equals the block's size.
  if (i >= count_) return last;
  // Sequential walks ask for the same block or the next one.
  if (lastBlock_ <= last && i >= starts_[lastBlock_] && i < starts_[lastBlock_] + blocks_[lastBlock_].size())
    return lastBlock_;
  if (lastBlock_ < last && i >= starts_[lastBlock_ + 1] && i < starts_[lastBlock_ + 1] + blocks_[lastBlock_ + 1].size())
    return ++lastBlock_;
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), i);
  lastBlock_ = static_cast<std::size_t>(after - starts_.begin()) - 1;
  return lastBlock_;
}

void LineStore::Renumber(std::size_t block) {
  for (std::size_t b = block; b < blocks_.size(); ++b)
    starts_[b] = b == 0 ? 0 : starts_[b - 1] + blocks_[b - 1].size();
}

// Cuts a block of 1024 lines or more into pieces of 512, the last one taking the rest: 1100 lines
// become 512, 512 and 76.
void LineStore::SplitBlock(std::size_t block) {
  std::vector<EditorLine>& full = blocks_[block];
  if (full.size() < 2 * kBlockLines) return;
  std::vector<std::vector<EditorLine>> pieces;
  for (std::size_t from = 0; from < full.size(); from += kBlockLines) {
    const std::size_t to = std::min(full.size(), from + kBlockLines);
    pieces.emplace_back(std::make_move_iterator(full.begin() + static_cast<std::ptrdiff_t>(from)),
                        std::make_move_iterator(full.begin() + static_cast<std::ptrdiff_t>(to)));
  }
  const std::size_t extra = pieces.size() - 1;
  blocks_[block] = std::move(pieces[0]);
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block + 1), std::make_move_iterator(pieces.begin() + 1),
                 std::make_move_iterator(pieces.end()));
  // The zeros only keep `starts_` as long as `blocks_`; the caller must run `Renumber` from this
  // block before the next lookup.
  starts_.insert(starts_.begin() + static_cast<std::ptrdiff_t>(block + 1), extra, 0);
}

void LineStore::Insert(std::size_t at, std::vector<EditorLine>&& lines) {
  if (lines.empty()) return;
  at = std::min(at, count_);
  if (blocks_.empty()) {
    blocks_.emplace_back();
    starts_.push_back(0);
  }
  const std::size_t block = BlockOf(at);
  std::vector<EditorLine>& target = blocks_[block];
  target.insert(target.begin() + static_cast<std::ptrdiff_t>(at - starts_[block]), std::make_move_iterator(lines.begin()),
                std::make_move_iterator(lines.end()));
  count_ += lines.size();
  SplitBlock(block);
  Renumber(block);
}

void LineStore::Insert(std::size_t at, EditorLine&& line) {
  std::vector<EditorLine> one;
  one.push_back(std::move(line));
  Insert(at, std::move(one));
}

void LineStore::Remove(std::size_t at, std::size_t count) {
  if (at >= count_ || count == 0) return;
  count = std::min(count, count_ - at);
  std::size_t block = BlockOf(at);
  const std::size_t first = block;
  std::size_t left = count;
  std::size_t offset = at - starts_[block];
  while (left > 0) {
    std::vector<EditorLine>& lines = blocks_[block];
    const std::size_t take = std::min(left, lines.size() - offset);
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(offset),
                lines.begin() + static_cast<std::ptrdiff_t>(offset + take));
    left -= take;
    offset = 0;
    ++block;
  }
  count_ -= count;
  // Emptied blocks go (one block always stays).
  for (std::size_t b = block; b-- > first;) {
    // Going backwards keeps the indexes of the blocks still to be checked valid after an erase.
    if (blocks_[b].empty() && blocks_.size() > 1) {
      blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(b));
      starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(b));
    }
  }
  lastBlock_ = 0;
  Renumber(first == 0 ? 0 : first - 1);
}

void LineStore::Clear() {
  // Swapping with empty vectors gives the memory back, which `clear()` would not do for the
  // vectors' own capacity.
  std::vector<std::vector<EditorLine>>().swap(blocks_);
  std::vector<std::size_t>().swap(starts_);
  count_ = 0;
  lastBlock_ = 0;
}

void LineStore::Append(EditorLine&& line) {
  if (blocks_.empty() || blocks_.back().size() >= kBlockLines) {
    blocks_.emplace_back();
    blocks_.back().reserve(kBlockLines);
    starts_.push_back(count_);
  }
  blocks_.back().push_back(std::move(line));
  ++count_;
}

std::size_t LineStore::MemoryBytes() const {
  std::size_t bytes = blocks_.capacity() * sizeof(blocks_[0]) + starts_.capacity() * sizeof(std::size_t);
  for (const std::vector<EditorLine>& block : blocks_) {
    bytes += block.capacity() * sizeof(EditorLine);
    for (const EditorLine& line : block) bytes += line.HeapBytes();
  }
  return bytes;
}

}  // namespace editor
