// A disk that fills up, for tests of what a failed write leaves behind.
//
// `FileSizeLimit` makes every write beyond a size fail with EFBIG for the
// whole process (root included) while it lives.  `SmallFileSystem` mounts a
// tmpfs of a few kilobytes on a fresh folder, where writes fail with ENOSPC
// as on a real full disk; where the test may not mount one (no privilege) it
// says so and the test takes `FileSizeLimit` instead.
#pragma once

#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>
#include <cstddef>
#include <string>

#include "tests/support/temp_dir.h"

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t limit) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lower = old_;
    lower.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &lower);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, previous_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*previous_)(int) = nullptr;
};

class SmallFileSystem {
 public:
  explicit SmallFileSystem(std::size_t kilobytes) {
    const std::string options = "size=" + std::to_string(kilobytes) + "k";
    mounted_ = ::mount("tmpfs", dir_.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount2(dir_.Path().c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  bool Mounted() const { return mounted_; }
  // The folder: the small file system when mounted, else a plain folder.
  const TempDir& Dir() const { return dir_; }

 private:
  TempDir dir_;
  bool mounted_ = false;
};
