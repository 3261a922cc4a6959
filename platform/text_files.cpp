/*
 * Reads plain files into strings, gives bare line feeds their carriage return, and writes files
 * either in place or through the buffered sink `OutputFile`. The sink gathers small writes in a
 * buffer and passes them on in blocks to a descriptor or, for a deferred file, to a string in
 * memory. `Close` then commits the new file under its target name or submits the string to the
 * background writer, while `Discard` drops it. `writer_` selects between the two ways, `open_`
 * tells whether there is anything to end, and `status_` whether writes are still accepted.
 */
#include "platform/text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/background_writer.h"
#include "platform/paths.h"
#include "platform/replace_file.h"

namespace platform {

namespace {

// The size of the chunks a whole file is read in.
constexpr std::size_t kReadChunkSize = 64 * 1024;

// close() that is not retried after EINTR (on Linux the descriptor is gone then).
int CloseDescriptor(int fd) {
  // After EINTR the number may already belong to a file another thread opened, so a second close
  // could hit the wrong one; the interrupt counts as success.
  if (::close(fd) != 0 && errno != EINTR) return errno;
  return 0;
}

}  // namespace

IoStatus ReadWholeFile(std::string_view path, std::string& bytes) {
  return ReadFileStart(path, std::string::npos, bytes);
}

IoStatus ReadFileStart(std::string_view path, std::size_t limit, std::string& bytes) {
  bytes.clear();
  std::string fsName = ToFsPath(path);
  // Opened without waiting: a FIFO would otherwise block here until some
  // program writes into it.
  int fd = ::open(fsName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return IoStatus{errno};
  struct stat st;
  int error = 0;
  if (::fstat(fd, &st) != 0)
    error = errno;
  else if (S_ISDIR(st.st_mode))
    error = EISDIR;
  else if (!S_ISREG(st.st_mode))
    error = kNotRegularFile;
  if (error != 0) {
    ::close(fd);
    return IoStatus{error};
  }
  // The size is only a hint that saves reallocations: the loop below reads until end of file or
  // the limit, so a file that grows meanwhile or reports size 0 is still read.
  if (st.st_size > 0) bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(st.st_size), limit));
  char chunk[kReadChunkSize];
  while (bytes.size() < limit) {
    // A limit of 100000 takes at most 65536 bytes and then, if that chunk came full, at most
    // 34464, so `bytes` never passes the limit.
    ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, limit - bytes.size()));
    if (n > 0) {
      bytes.append(chunk, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      error = errno;
      ::close(fd);
      bytes.clear();
      return IoStatus{error};
    }
  }
  ::close(fd);
  return Success();
}

bool IsRegularFile(std::string_view name) {
  struct stat st;
  return ::stat(ToFsPath(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string NormalizeLineEnds(std::string_view bytes) {
  std::string result;
  result.reserve(bytes.size() + bytes.size() / 32);
  AppendNormalizedLineEnds(result, bytes);
  return result;
}

void AppendNormalizedLineEnds(std::string& result, std::string_view bytes) {
  // The text up to an LF that needs its CR is copied as it is.
  std::size_t done = 0;
  std::size_t from = 0;
  while (from < bytes.size()) {
    const void* found = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
    if (found == nullptr) break;
    const std::size_t i = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    from = i + 1;
    // Only `bytes` is examined, never the end of `result`: an LF at index 0 counts as bare, so a
    // caller appending in pieces must not cut between CR and LF.
    bool afterCr = i > 0 && bytes[i - 1] == '\r';
    bool afterSoft = i > 0 && static_cast<unsigned char>(bytes[i - 1]) == 0x8D;
    if (afterCr || afterSoft) continue;
    result.append(bytes.data() + done, i - done);
    result += '\r';
    // The LF itself is left for the next copy: for a, LF, b the loop appends a and CR, and the
    // final append brings LF and b.
    done = i;
  }
  result.append(bytes.substr(done));
}

bool LineEndsNormalized(std::string_view bytes) {
  for (std::size_t from = 0; from < bytes.size();) {
    const void* found = std::memchr(bytes.data() + from, '\n', bytes.size() - from);
    if (found == nullptr) return true;
    const std::size_t i = static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data());
    // The same test as in `AppendNormalizedLineEnds`; both must change together, or this check
    // would no longer tell whether that function alters the text.
    if (i == 0 || (bytes[i - 1] != '\r' && static_cast<unsigned char>(bytes[i - 1]) != 0x8D)) return false;
    from = i + 1;
  }
  return true;
}

IoStatus ReadTextFile(std::string_view path, std::string& bytes) {
  IoStatus status = ReadWholeFile(path, bytes);
  // The result is a separate string, finished before the assignment, so `bytes` can be both source
  // and target.
  if (status) bytes = NormalizeLineEnds(bytes);
  return status;
}

IoStatus WriteWholeFile(std::string_view path, std::string_view bytes) {
  const std::string fsName = ToFsPath(path);
  int fd;
  do {
    // O_TRUNC drops the old content at once, so a failure after this leaves the file empty or
    // partly written.
    fd = ::open(fsName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return IoStatus{errno};
  std::size_t done = 0;
  int error = 0;
  while (done < bytes.size() && error == 0) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0)
      done += static_cast<std::size_t>(n);
    else if (n == 0)
      error = EIO;
    else if (errno != EINTR)
      error = errno;
  }
  const int closeError = CloseDescriptor(fd);
  return IoStatus{error != 0 ? error : closeError};
}

// --- OutputFile ---

OutputFile::~OutputFile() { Discard(); }

// Taking `fd_` and `open_` away from `other` makes its destructor's `Discard` do nothing;
// otherwise it would close the descriptor and remove the file this object now owns.
OutputFile::OutputFile(OutputFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      open_(std::exchange(other.open_, false)),
      path_(std::move(other.path_)),
      fsTarget_(std::move(other.fsTarget_)),
      tempName_(std::move(other.tempName_)),
      writer_(std::move(other.writer_)),
      label_(std::move(other.label_)),
      gathered_(std::move(other.gathered_)),
      buffer_(std::move(other.buffer_)),
      used_(std::exchange(other.used_, 0)),
      bytesWritten_(std::exchange(other.bytesWritten_, 0)),
      status_(std::exchange(other.status_, IoStatus{})) {}

OutputFile& OutputFile::operator=(OutputFile&& other) noexcept {
  if (this != &other) {
    // The own unfinished file must go while `fd_` and `tempName_` still name it.
    Discard();
    fd_ = std::exchange(other.fd_, -1);
    open_ = std::exchange(other.open_, false);
    path_ = std::move(other.path_);
    fsTarget_ = std::move(other.fsTarget_);
    tempName_ = std::move(other.tempName_);
    writer_ = std::move(other.writer_);
    label_ = std::move(other.label_);
    gathered_ = std::move(other.gathered_);
    buffer_ = std::move(other.buffer_);
    used_ = std::exchange(other.used_, 0);
    bytesWritten_ = std::exchange(other.bytesWritten_, 0);
    status_ = std::exchange(other.status_, IoStatus{});
  }
  return *this;
}

IoStatus OutputFile::Create(std::string_view path) {
  if (IsOpen()) Close();
  path_ = std::string(path);
  used_ = 0;
  bytesWritten_ = 0;
  status_ = IoStatus{};
  fsTarget_ = ToFsPath(path);
  int fd = -1;
  status_ = CreateOutputFile(fsTarget_, fd, tempName_);
  // `open_` stays false here, so later writes are refused and `Close` returns this error without
  // touching the target name.
  if (!status_.ok()) return status_;
  fd_ = fd;
  open_ = true;
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
  return status_;
}

void OutputFile::CreateDeferred(std::string_view path, std::shared_ptr<BackgroundFileWriter> writer,
                                std::string label) {
  if (IsOpen()) Close();
  path_ = std::string(path);
  used_ = 0;
  bytesWritten_ = 0;
  status_ = IoStatus{};
  // A non-null `writer_` is what turns `Flush`, `WriteOut`, `Close` and `Discard` to memory; with
  // a null one they would use `fd_`, which is -1 here.
  writer_ = std::move(writer);
  label_ = std::move(label);
  gathered_.clear();
  open_ = true;
  if (!buffer_) buffer_.reset(new char[kBufferSize]);
}

bool OutputFile::WriteBuffered(std::string_view bytes) {
  if (!IsOpen()) {
    if (status_.ok()) status_ = IoStatus{EBADF};
    return false;
  }
  if (Failed()) return false;
  bytesWritten_ += bytes.size();
  // With 65000 bytes buffered, 1000 more make 66000, over 65536, so the 65000 go out first; 536
  // more would fit exactly, and the check at the end then empties the full buffer.
  if (used_ + bytes.size() > kBufferSize) {
    Flush();
    if (Failed()) return false;
  }
  if (bytes.size() >= kBufferSize) {
    // More than the buffer holds goes out directly.
    WriteOut(bytes.data(), bytes.size());
    return !Failed();
  }
  if (!bytes.empty()) std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
  if (used_ >= kBufferSize) Flush();
  return !Failed();
}

bool OutputFile::WriteLine(std::string_view text) { return Write(text) && Write(CRLF); }

void OutputFile::Flush() {
  if (writer_ != nullptr)
    gathered_.append(buffer_.get(), used_);
  else
    WriteOut(buffer_.get(), used_);
  used_ = 0;
}

void OutputFile::WriteOut(const char* data, std::size_t size) {
  if (writer_ != nullptr) {
    gathered_.append(data, size);
    return;
  }
  std::size_t done = 0;
  while (done < size && !Failed()) {
    ssize_t n = ::write(fd_, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0) {
      Fail(EIO);
    } else if (errno != EINTR) {
      Fail(errno);
    }
  }
}

void OutputFile::Fail(int error) {
  if (status_.ok()) status_ = IoStatus{error};
}

IoStatus OutputFile::Close() {
  if (!IsOpen()) return status_;
  // Cleared first, so that a second `Close` returns the kept status and the destructor's `Discard`
  // leaves the finished file alone.
  open_ = false;
  if (writer_ != nullptr) {
    // The whole file goes to the writer; the buffer stays for the next one.
    std::string bytes = std::move(gathered_);
    gathered_ = std::string();
    bytes.append(buffer_.get(), used_);
    used_ = 0;
    std::shared_ptr<BackgroundFileWriter> writer = std::move(writer_);
    writer_.reset();
    writer->Submit(ToFsPath(path_), std::move(label_), std::move(bytes));
    label_.clear();
    return status_;
  }
  if (!Failed()) Flush();
  // Closed before the rename, because a late write error may show up only here and must still
  // prevent the commit.
  int error = CloseDescriptor(fd_);
  fd_ = -1;
  if (error != 0) Fail(error);
  if (Failed())
    DiscardTemporary(tempName_);
  else
    status_ = CommitTemporary(tempName_, fsTarget_);
  tempName_.clear();
  used_ = 0;
  buffer_.reset();
  return status_;
}

void OutputFile::Discard() {
  if (!IsOpen()) return;
  open_ = false;
  if (writer_ != nullptr) {
    writer_.reset();
    gathered_ = std::string();
    label_.clear();
  } else {
    CloseDescriptor(fd_);
    fd_ = -1;
    DiscardTemporary(tempName_);
    tempName_.clear();
  }
  used_ = 0;
}

}  // namespace platform
