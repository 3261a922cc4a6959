// Whole files written by a thread of their own.
//
// A run that writes thousands of small pages spends most of its time in the
// kernel creating them.  `BackgroundFileWriter` takes finished files (their
// name and all their bytes) and creates and writes them on threads of its own
// while the caller goes on with the next page.  Each file is written as
// `OutputFile` writes one: under a temporary name beside it, renamed over
// the name when complete.  Files handed over under one name are written in
// the order they came.  The first failure is kept; the
// files still queued then are not written, as if the caller had stopped there.  The caller asks for the
// failure where it would have noticed it itself (`Failed`, `Failure`) and
// waits for the queue at the end (`Drain`).
//
// Files the caller reads (`Protect`) are never replaced: a queued file whose
// name turns out to be one of them fails instead of being written (a link
// there that points to one is replaced like any other).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/io_status.h"

namespace platform {

class BackgroundFileWriter {
 public:
  // What went wrong with the first file that failed.
  struct FailureInfo {
    std::string path;    // the file-system name it was created under
    std::string label;   // the caller's name for it, for the error line
    IoStatus status;
    bool creating = false;   // the file could not be created (else: written or closed)
    bool protectedFile = false;  // it is a file given to `Protect`; nothing was written
  };

  // `threads` write at once (at least one); handing over waits while more
  // than `maxPendingBytes` are queued.
  explicit BackgroundFileWriter(std::size_t threads = kDefaultThreads,
                                std::size_t maxPendingBytes = kDefaultPendingBytes);
  // Writes everything still queued, then ends the threads.
  ~BackgroundFileWriter();
  BackgroundFileWriter(const BackgroundFileWriter&) = delete;
  BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

  // Queues the file `path` (created or emptied) with `bytes` as its whole
  // content.  Nothing is queued after a failure.
  void Submit(std::string path, std::string label, std::string bytes);
  // The existing file `path` is not to be replaced by any file queued from
  // now on (the same device and inode, whatever name leads to it).
  void Protect(const std::string& path);
  // Waits until every queued file is written (or dropped after a failure).
  void Drain();
  // A file has failed.
  bool Failed() const;
  // The first failure; meaningful when `Failed()`.
  FailureInfo Failure() const;

  static constexpr std::size_t kDefaultThreads = 2;
  // A thread that waits for work is woken when this many files are queued
  // for it (or when the caller waits).
  static constexpr std::size_t kWakeBatch = 16;
  static constexpr std::size_t kDefaultPendingBytes = 16 * 1024 * 1024;

 private:
  struct Job {
    std::string path;
    std::string label;
    std::string bytes;
  };

  struct Identity {
    dev_t device;
    ino_t inode;
  };

  // One thread with its queue; a name always goes to the same lane.
  struct Lane {
    std::deque<Job> queue;
    std::condition_variable wake;  // a job was queued, or the end has come
    bool waiting = false;  // the thread waits for `wake`
    bool kicked = false;   // `wake` was notified for it
    bool busy = false;  // writing a job taken from the queue
    std::thread thread;  // started with the lane's first job
  };

  bool Idle() const;
  // Wakes the lane's thread (the mutex held).
  void Kick(Lane& lane);
  // Wakes every waiting thread that has files queued (the mutex held).
  void KickAll();
  void Run(Lane& lane);
  void WriteJob(Job& job);
  bool IsProtected(const struct stat& st) const;

  const std::size_t maxPendingBytes_;
  mutable std::mutex mutex_;
  std::condition_variable progress_;  // a job was done
  std::vector<Lane> lanes_;
  bool draining_ = false;  // a caller waits in `Drain` or `Submit`
  std::size_t pendingBytes_ = 0;
  bool ending_ = false;
  std::atomic<bool> failed_{false};
  FailureInfo failure_;
  std::vector<Identity> protected_;
};

}  // namespace platform
