// The files of the reverse conversions: the document being converted, read
// in blocks one byte at a time, and the converted source, written whole
// through a temporary file beside its old version.
//
// The converters never write over the file they read or the contents file
// beside it; a target that cannot be created or written ends the job with
// code 12 after an error line, and the old file stays as it was.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Core;

// A file read forward byte by byte, with a few bytes of look-ahead that the
// reader may give back.  A read error ends the input like its end.
class ImportInput {
 public:
  ImportInput() = default;
  ~ImportInput();
  ImportInput(const ImportInput&) = delete;
  ImportInput& operator=(const ImportInput&) = delete;

  // Opens the file-system name `fsName`; false when it cannot be opened.
  bool Open(const std::string& fsName);
  void Close();

  // The next byte (0 to 255), or -1 at the end.
  int Next() {
    if (!pushed_.empty()) {
      const int ch = pushed_.back();
      pushed_.pop_back();
      fromBlock_ = false;
      return ch;
    }
    if (pos_ == end_ && !Refill()) return -1;
    fromBlock_ = true;
    return static_cast<unsigned char>(buffer_[pos_++]);
  }
  // The byte that `Next` returned last and the bytes after it in the current
  // block, when it came from the block and none was given back since: a
  // reader may take a run of them at once and `Skip` those after the first.
  std::string_view FromLastByte() const {
    if (!fromBlock_ || !pushed_.empty() || pos_ == 0) return {};
    return std::string_view(buffer_.get() + pos_ - 1, end_ - pos_ + 1);
  }
  void Skip(std::size_t count) { pos_ += count; }
  // Gives a byte back: the next `Next` returns it (the last given back first).
  void PushBack(int ch) {
    if (ch >= 0) pushed_.push_back(ch);
  }

 private:
  bool Refill();

  static constexpr std::size_t kBlockSize = 64 * 1024;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  std::size_t pos_ = 0;
  std::size_t end_ = 0;
  bool fromBlock_ = false;
  std::vector<int> pushed_;
};

// The file-system name of an input named as a project or the command line
// names it (either separator, found without regard to letter case when the
// exact name is missing); empty when there is none.
std::string FindImportInput(std::string_view name);

// Stops the job (12) with an error line when the output `target` is one of
// the files in `inputs` (empty names are passed over).
void RefuseOverwritingInput(Core& c, const std::string& target, std::initializer_list<std::string> inputs);

// Writes `bytes` as the file `target` through a temporary file beside it.
// A failure stops the job (12) with an error line naming the file.
void WriteImportedFile(Core& c, const std::string& target, std::string_view bytes);
