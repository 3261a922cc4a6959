// Whole-file reading, line-end normalising and the output byte sink.
//
// Files are bytes: nothing here converts code pages.  Every file the system
// writes goes through `OutputFile` (or `WriteWholeFile`, which uses it), so
// that no write error goes unnoticed.  Names may use "\" or "/" (`ToFsPath`).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "platform/io_status.h"

namespace platform {

class BackgroundFileWriter;

// The line end of every text file the system writes.
inline constexpr std::string_view CRLF = "\r\n";

// Reads the whole file `path` into `bytes` (replacing its content).  On
// failure `bytes` is empty and the status holds the errno value.
IoStatus ReadWholeFile(std::string_view path, std::string& bytes);

// The text with every LF that follows neither CR nor byte 0x8D (a WordStar
// soft line end) turned into CR LF.  Nothing else changes: CR LF, 0x8D LF and
// a lone CR stay as they are.
std::string NormalizeLineEnds(std::string_view bytes);
// `NormalizeLineEnds` of the text appended to `out`.
void AppendNormalizedLineEnds(std::string& out, std::string_view bytes);
// `NormalizeLineEnds` would leave the text as it is.
bool LineEndsNormalized(std::string_view bytes);

// `ReadWholeFile` followed by `NormalizeLineEnds`: how text sources and
// settings are loaded, so that files with bare LF line ends read like CR LF.
IoStatus ReadTextFile(std::string_view path, std::string& bytes);

// Creates (or empties) the file `path` and writes `bytes` to it.  The status
// is that of the first failure: create, write or close.
IoStatus WriteWholeFile(std::string_view path, std::string_view bytes);

// A file being written.  Bytes are buffered and written in blocks; the first
// failure is kept, and every write after it is refused.  `Close()` writes what
// is buffered, closes the file and reports the first failure of the file's
// whole life, so a caller that checks `Close()` misses no error.  The
// destructor closes an open file too (for an unwinding job stop), but its
// failure is then lost.
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates the file, or empties an existing one (mode 0666 less the umask).
  // A file still open is closed first (its status is dropped).
  IoStatus Create(std::string_view path);
  // Opens the file without touching the disk: its bytes are gathered in
  // memory, and `Close()` hands them to `writer`, which creates and writes the
  // file on its own thread (`label` names it in the writer's failure).  A
  // failure of that shows in the writer, not here.
  void CreateDeferred(std::string_view path, std::shared_ptr<BackgroundFileWriter> writer,
                      std::string label);

  bool IsOpen() const { return open_; }
  // Opened by `CreateDeferred` and not yet closed.
  bool IsDeferred() const { return writer_ != nullptr; }
  // The name given to `Create`, as given.
  const std::string& Path() const { return path_; }

  // Appends bytes; false when the file is not open or has failed (then
  // nothing is written).
  bool Write(std::string_view bytes) { return Append(bytes) || WriteBuffered(bytes); }
  bool Write(char byte) { return Append(byte) || WriteBuffered(std::string_view(&byte, 1)); }
  // The bytes into the buffer when the file is open and sound and they fit
  // without writing the buffer out; false (and nothing done) otherwise.
  bool Append(std::string_view bytes) {
    if (!open_ || !status_.ok() || used_ + bytes.size() >= kBufferSize) return false;
    if (!bytes.empty()) std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
    used_ += bytes.size();
    bytesWritten_ += bytes.size();
    return true;
  }
  bool Append(char byte) {
    if (!open_ || !status_.ok() || used_ + 1 >= kBufferSize) return false;
    buffer_[used_++] = byte;
    ++bytesWritten_;
    return true;
  }
  // `text` followed by CR LF.
  bool WriteLine(std::string_view text);

  // Bytes accepted by `Write` so far (written or still buffered).
  std::uint64_t BytesWritten() const { return bytesWritten_; }
  // The first failure so far; success while all went well.
  IoStatus Status() const { return status_; }
  bool Failed() const { return !status_.ok(); }

  // Writes the buffered bytes, closes the file and returns the first failure
  // of create, write or close.  Calling it again returns the same status.
  IoStatus Close();

 private:
  // The size at which the buffer is written out.
  static constexpr std::size_t kBufferSize = 64 * 1024;

  bool WriteBuffered(std::string_view bytes);
  void Flush();
  // Writes the bytes to the file, retrying after interrupts.
  void WriteOut(const char* data, std::size_t size);
  void Fail(int error);

  int fd_ = -1;
  bool open_ = false;
  std::string path_;
  // A deferred file: the writer that gets it, the name for its failure and
  // the bytes gathered beyond the buffer.
  std::shared_ptr<BackgroundFileWriter> writer_;
  std::string label_;
  std::string gathered_;
  // `kBufferSize` bytes while the file is open, `used_` of them taken.
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  std::uint64_t bytesWritten_ = 0;
  IoStatus status_;
};

}  // namespace platform
