// The display lines of an editor text: one node per line with its text and
// its flags word, kept in blocks of a few hundred lines, so that a line
// inserted or removed anywhere moves only the lines of its block, whatever
// the size of the text.
//
// A line's text is bytes in the editor's code page; each line allocates only
// as much room as its text needs.  The first `Prefix()` characters of a
// continuation line are the hanging indentation the wrap layer put in front:
// they are shown but belong to no saved text.  The store knows nothing of
// paragraphs, undo or cursors; `TextEditor` builds those on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace editor {

// Bits of a line's flags word.
inline constexpr std::uint16_t kLineSoftEnd = 0x20;  // a continuation follows in the next line

// The longest line the store keeps; the wrap layer keeps lines to 255.
inline constexpr std::size_t kMaxStoredLine = 0xFFFF;

class EditorLine {
 public:
  EditorLine() = default;
  explicit EditorLine(std::string_view text, std::uint16_t flags = 0, std::uint8_t prefix = 0);
  EditorLine(EditorLine&& other) noexcept;
  EditorLine& operator=(EditorLine&& other) noexcept;
  EditorLine(const EditorLine&) = delete;
  EditorLine& operator=(const EditorLine&) = delete;
  ~EditorLine() = default;

  std::string_view Text() const { return {data_.get(), size_}; }
  std::size_t Size() const { return size_; }
  // The hanging indentation in front of the text (0 for a paragraph's first line).
  std::uint8_t Prefix() const { return prefix_; }
  // The text without the hanging indentation.
  std::string_view Content() const { return Text().substr(prefix_); }
  std::uint16_t Flags() const { return flags_; }
  bool SoftEnd() const { return (flags_ & kLineSoftEnd) != 0; }

  // Replaces the text (cut to `kMaxStoredLine`); the room fits the new text.
  void SetText(std::string_view text, std::uint8_t prefix = 0);
  void SetSoftEnd(bool soft) { flags_ = soft ? (flags_ | kLineSoftEnd) : (flags_ & ~kLineSoftEnd); }

  // Bytes of memory the line holds besides its node.
  std::size_t HeapBytes() const { return size_; }

 private:
  std::unique_ptr<char[]> data_;
  std::uint16_t size_ = 0;
  std::uint8_t prefix_ = 0;
  std::uint16_t flags_ = 0;
};

class LineStore {
 public:
  LineStore() = default;

  std::size_t Count() const { return count_; }
  EditorLine& At(std::size_t i) { return const_cast<EditorLine&>(std::as_const(*this).At(i)); }
  const EditorLine& At(std::size_t i) const {
    const std::size_t block = BlockOf(i);
    return blocks_[block][i - starts_[block]];
  }

  // Inserts the lines so that the first becomes line `at` (at <= Count()).
  void Insert(std::size_t at, std::vector<EditorLine>&& lines);
  void Insert(std::size_t at, EditorLine&& line);
  // Removes `count` lines from `at`.
  void Remove(std::size_t at, std::size_t count);
  // Removes every line.
  void Clear();
  // Appends at the end (a bulk load).
  void Append(EditorLine&& line);

  // Bytes of memory the store holds: nodes and texts.
  std::size_t MemoryBytes() const;

 private:
  // The block that holds line `i` (the last block for `i` == Count()).
  std::size_t BlockOf(std::size_t i) const;
  // The first line of every block from `block` on, counted again.
  void Renumber(std::size_t block);
  // Splits a block that grew too large.
  void SplitBlock(std::size_t block);

  std::vector<std::vector<EditorLine>> blocks_;
  // The index of each block's first line.
  std::vector<std::size_t> starts_;
  std::size_t count_ = 0;
  mutable std::size_t lastBlock_ = 0;
};

}  // namespace editor
