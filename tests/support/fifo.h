// A FIFO offered as an input, for tests that the compiler refuses it.
//
// Read like a file, a FIFO blocks until some program writes into it.  So
// that a test of such a fault cannot hang, a watchdog opens the FIFO for
// writing after a few seconds (which lets a blocked reader go on and read its
// end) and notes that it had to: `Unblocked()` then fails the test.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class WatchedFifo {
 public:
  explicit WatchedFifo(std::string path) : path_(std::move(path)) {
    created_ = ::mkfifo(path_.c_str(), 0600) == 0;
    watchdog_ = std::thread([this] {
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
      while (!done_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      // A reader still blocked in its open takes the end of the file.
      while (!done_) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          unblocked_ = true;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    });
  }
  ~WatchedFifo() {
    done_ = true;
    watchdog_.join();
  }
  WatchedFifo(const WatchedFifo&) = delete;
  WatchedFifo& operator=(const WatchedFifo&) = delete;

  bool Created() const { return created_; }
  // A reader blocked on the FIFO had to be let go.
  bool Unblocked() const { return unblocked_; }

 private:
  std::string path_;
  bool created_ = false;
  std::atomic<bool> done_{false};
  std::atomic<bool> unblocked_{false};
  std::thread watchdog_;
};
