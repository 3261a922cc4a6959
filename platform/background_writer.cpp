#include "platform/background_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <system_error>
#include <utility>

#include "platform/replace_file.h"

namespace platform {

namespace {

// Writes all of `bytes` to `fd`, retrying after interrupts.
IoStatus WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n == 0) {
      return IoStatus{EIO};
    } else if (errno != EINTR) {
      return IoStatus{errno};
    }
  }
  return IoStatus{};
}

}  // namespace

BackgroundFileWriter::BackgroundFileWriter(std::size_t threads, std::size_t maxPendingBytes)
    : maxPendingBytes_(maxPendingBytes), lanes_(std::max<std::size_t>(threads, 1)) {}

BackgroundFileWriter::~BackgroundFileWriter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
    for (Lane& lane : lanes_) Kick(lane);
  }
  for (Lane& lane : lanes_)
    if (lane.thread.joinable()) lane.thread.join();
}

bool BackgroundFileWriter::Idle() const {
  for (const Lane& lane : lanes_)
    if (lane.busy || !lane.queue.empty()) return false;
  return true;
}

void BackgroundFileWriter::Submit(std::string path, std::string label, std::string bytes) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (failed_) return;
  // A big backlog is written before more is taken, so that memory stays
  // bounded however slow the disk is.
  if (pendingBytes_ > maxPendingBytes_ && !Idle()) {
    draining_ = true;
    KickAll();
    progress_.wait(lock, [&] { return failed_ || pendingBytes_ <= maxPendingBytes_ || Idle(); });
    draining_ = false;
  }
  if (failed_) return;
  Lane& lane = lanes_[std::hash<std::string>{}(path) % lanes_.size()];
  pendingBytes_ += bytes.size();
  lane.queue.push_back(Job{std::move(path), std::move(label), std::move(bytes)});
  if (!lane.thread.joinable()) {
    try {
      lane.thread = std::thread([this, &lane] { Run(lane); });
    } catch (const std::system_error&) {
      // No thread to be had: the file is written here and now (the lane has
      // nothing else queued, its thread starts with its first file).
      Job job = std::move(lane.queue.back());
      lane.queue.pop_back();
      pendingBytes_ -= job.bytes.size();
      lock.unlock();
      WriteJob(job);
      return;
    }
  }
  // A waiting thread is woken for a batch of files, not for each one.
  if (lane.waiting && lane.queue.size() >= kWakeBatch) Kick(lane);
}

void BackgroundFileWriter::Kick(Lane& lane) {
  lane.kicked = true;
  lane.wake.notify_one();
}

void BackgroundFileWriter::KickAll() {
  for (Lane& lane : lanes_)
    if (lane.waiting && !lane.queue.empty()) Kick(lane);
}

void BackgroundFileWriter::Protect(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Identity& known : protected_)
    if (known.device == st.st_dev && known.inode == st.st_ino) return;
  protected_.push_back(Identity{st.st_dev, st.st_ino});
}

bool BackgroundFileWriter::IsProtected(const struct stat& st) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Identity& known : protected_)
    if (known.device == st.st_dev && known.inode == st.st_ino) return true;
  return false;
}

void BackgroundFileWriter::Drain() {
  std::unique_lock<std::mutex> lock(mutex_);
  draining_ = true;
  KickAll();
  progress_.wait(lock, [&] { return Idle(); });
  draining_ = false;
}

bool BackgroundFileWriter::Failed() const { return failed_.load(std::memory_order_acquire); }

BackgroundFileWriter::FailureInfo BackgroundFileWriter::Failure() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return failure_;
}

void BackgroundFileWriter::Run(Lane& lane) {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (lane.queue.empty()) {
      if (ending_) return;
      lane.waiting = true;
      lane.wake.wait(lock, [&] { return ending_ || (lane.kicked && !lane.queue.empty()); });
      lane.waiting = false;
      lane.kicked = false;
      if (lane.queue.empty()) return;  // ending, and nothing left to write
    }
    // Everything queued is taken at once.
    std::deque<Job> batch;
    batch.swap(lane.queue);
    lane.busy = true;
    lock.unlock();
    std::size_t bytes = 0;
    for (Job& job : batch) {
      if (!Failed()) WriteJob(job);
      bytes += job.bytes.size();
    }
    lock.lock();
    pendingBytes_ -= bytes;
    lane.busy = false;
    if (draining_) progress_.notify_all();
  }
}

void BackgroundFileWriter::WriteJob(Job& job) {
  // The file is made as `OutputFile` makes one (`CreateOutputFile`): a link
  // at the name is replaced, not followed, and a failure leaves the old file
  // whole.  The name itself (not what a link there points to) must not be
  // one of the protected files.
  IoStatus status;
  bool creating = false;
  bool protectedFile = false;
  int fd = -1;
  std::string tempName;
  struct stat entry {};
  status = CreateOutputFile(job.path, fd, tempName, &entry);
  if (status.ok() && tempName != job.path) {
    // Something stands at the name: not one of the protected files.
    if (S_ISREG(entry.st_mode) && IsProtected(entry)) {
      ::close(fd);
      DiscardTemporary(tempName);
      status = IoStatus{EEXIST};
      protectedFile = true;
    }
  } else if (!status.ok()) {
    creating = true;
  }
  if (status.ok()) {
    status = WriteAll(fd, job.bytes);
    if (::close(fd) != 0 && errno != EINTR && status.ok()) status = IoStatus{errno};
    if (status.ok())
      status = CommitTemporary(tempName, job.path);
    else
      DiscardTemporary(tempName);
  }
  if (status.ok()) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (failed_) return;
  failure_ = FailureInfo{job.path, job.label, status, creating && !protectedFile, protectedFile};
  failed_.store(true, std::memory_order_release);
  // What is still queued is not written.
  for (Lane& lane : lanes_) {
    for (const Job& dropped : lane.queue) pendingBytes_ -= dropped.bytes.size();
    lane.queue.clear();
  }
}

}  // namespace platform
