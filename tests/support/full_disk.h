// A disk that fills up, for tests of what a failed write leaves behind.
//
// `SmallFileSystem` mounts a tmpfs of a few kilobytes on a fresh folder,
// where writes fail with ENOSPC as on a real full disk; where the test may
// not mount one (no privilege) it says so and the test takes
// `FileSizeLimit` (tests/support/file_size_limit.h) instead.
#pragma once

#include <sys/mount.h>

#include <cstddef>
#include <string>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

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
