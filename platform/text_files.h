// Whole-file reading, line-end normalising and the output byte sink.
//
// Files are bytes: nothing here converts code pages.  Every output file the
// system writes goes through `OutputFile`, which builds it beside the target
// and puts it in place only when it is complete, so that no write error goes
// unnoticed and a failed file never costs the old one.  Readers take plain files only: a FIFO or a device is refused at once
// instead of blocking or reading without end.  Names may use "\" or "/"
// (`ToFsPath`).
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
// failure `bytes` is empty and the status holds the errno value;
// `kNotRegularFile` for a name that is no plain file (it is not read).
IoStatus ReadWholeFile(std::string_view path, std::string& bytes);
// The same for at most the first `limit` bytes of the file.
IoStatus ReadFileStart(std::string_view path, std::size_t limit, std::string& bytes);
// True when `name` (links followed) is a plain file; false for a folder, a
// FIFO, a device, a socket and a missing name.  It never blocks.
bool IsRegularFile(std::string_view name);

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

// Creates (or empties) the file `path` in place and writes `bytes` to it: for
// files the user names to be written as they are, such as log files (which
// may be a terminal); outputs use `OutputFile`, files the user edits
// `ReplaceFile`.  The status is that of the first failure: create, write or
// close.
IoStatus WriteWholeFile(std::string_view path, std::string_view bytes);

// An output file being written.  Its bytes go to a temporary file beside the
// target, or, where nothing stands at the target's name yet, to a file
// created exclusively under that name (`CreateOutputFile`); they are buffered
// and written in blocks; the first failure is kept, and every write after it
// is refused.  `Close()` writes what is buffered, closes the file and, when
// all went well, puts it in place (renames a temporary file over the
// target); it reports the first failure of the file's whole life, so a caller
// that checks `Close()` misses no error.  On a failure, and for a file that
// is discarded or destroyed while open (an unwinding job stop), the new file
// is removed and whatever stood at the target name stays as it was.  A
// symbolic link at the target name is replaced, never followed; a folder,
// FIFO or device there is refused.  The file is not synced to the disk (it is
// made again by the next run).
class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();
  OutputFile(OutputFile&& other) noexcept;
  OutputFile& operator=(OutputFile&& other) noexcept;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Begins the file `path` (mode 0666 less the umask).  A file still open is
  // closed first (its status is dropped).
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

  // Writes the buffered bytes, closes the file, puts it in place and returns
  // the first failure of create, write, close or rename.  Calling it again
  // returns the same status.
  IoStatus Close();
  // Ends an open file without putting it in place: the temporary file is
  // removed, the target stays as it was.
  void Discard();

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
  // The file-system names of the target and of the temporary file.
  std::string fsTarget_;
  std::string tempName_;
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
