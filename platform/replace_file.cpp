#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/paths.h"

namespace platform {

namespace {

// The name a symbolic link at `fsName` leads to, followed to its end; the
// name itself when it is no link (or the link dangles: then the link's own
// target name is created).
std::string FinalName(const std::string& fsName) {
  std::string name = fsName;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(name.c_str(), buffer, sizeof buffer - 1);
    if (n <= 0) return name;
    std::string target(buffer, static_cast<std::size_t>(n));
    if (target.front() != '/') {
      const std::size_t slash = name.rfind('/');
      if (slash != std::string::npos) target = name.substr(0, slash + 1) + target;
    }
    name = target;
  }
  return name;
}

// A fresh suffix for a temporary name: the process, a counter and the clock.
// (A name that is taken all the same is passed over by the exclusive create.)
std::string TemporarySuffix() {
  static std::atomic<unsigned> counter{0};
  static const long process = static_cast<long>(::getpid());
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  char text[64];
  std::snprintf(text, sizeof text, ".%ld-%u-%llx.tmp", process, counter++,
                static_cast<unsigned long long>(now) & 0xffffffULL);
  return text;
}

IoStatus WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return IoStatus{errno};
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return Success();
}

}  // namespace

IoStatus CreateTemporaryBeside(const std::string& fsTarget, int& fd, std::string& tempName, int mode) {
  fd = -1;
  const std::size_t nameStart = fsTarget.rfind('/') == std::string::npos ? 0 : fsTarget.rfind('/') + 1;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string suffix = TemporarySuffix();
    // The temporary name's component stays within what a folder takes.
    const std::size_t room = NAME_MAX > suffix.size() ? NAME_MAX - suffix.size() : 0;
    tempName = fsTarget.substr(0, nameStart + std::min(fsTarget.size() - nameStart, room)) + suffix;
    int opened;
    do {
      opened = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                      static_cast<mode_t>(mode));
    } while (opened < 0 && errno == EINTR);
    if (opened >= 0) {
      fd = opened;
      return Success();
    }
    if (errno != EEXIST) {
      const int error = errno;
      tempName.clear();
      return IoStatus{error};
    }
  }
  tempName.clear();
  return IoStatus{EEXIST};
}

IoStatus CheckReplaceableName(const std::string& fsTarget, struct stat* entry) {
  struct stat st;
  if (::lstat(fsTarget.c_str(), &st) != 0) {
    if (entry != nullptr) *entry = {};
    return Success();
  }
  if (entry != nullptr) *entry = st;
  if (S_ISDIR(st.st_mode)) return IoStatus{EISDIR};
  if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return IoStatus{kNotRegularFile};
  return Success();
}

IoStatus CreateOutputFile(const std::string& fsTarget, int& fd, std::string& tempName, struct stat* entry) {
  int opened;
  do {
    opened = ::open(fsTarget.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  } while (opened < 0 && errno == EINTR);
  if (opened >= 0) {
    fd = opened;
    tempName = fsTarget;
    return Success();
  }
  fd = -1;
  tempName.clear();
  if (errno != EEXIST) return IoStatus{errno};
  // Something is there: it stays until the new file replaces it.
  if (const IoStatus replaceable = CheckReplaceableName(fsTarget, entry); !replaceable.ok()) return replaceable;
  return CreateTemporaryBeside(fsTarget, fd, tempName);
}

IoStatus CommitTemporary(const std::string& tempName, const std::string& fsTarget) {
  if (tempName == fsTarget) return Success();
  if (::rename(tempName.c_str(), fsTarget.c_str()) != 0) {
    const int error = errno;
    ::unlink(tempName.c_str());
    return IoStatus{error};
  }
  return Success();
}

void DiscardTemporary(const std::string& tempName) {
  if (!tempName.empty()) ::unlink(tempName.c_str());
}

IoStatus ReplaceFile(std::string_view path, std::string_view bytes, const ReplaceOptions& options) {
  std::string target = ToFsPath(path);
  if (options.followLinks) target = FinalName(target);

  // What stands at the name now: its mode is kept; only a regular file (or
  // nothing, or a link that is replaced) may be replaced.
  struct stat old;
  const bool exists = (options.followLinks ? ::stat(target.c_str(), &old) : ::lstat(target.c_str(), &old)) == 0;
  if (exists && S_ISDIR(old.st_mode)) return IoStatus{EISDIR};
  if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) return IoStatus{EINVAL};

  int fd = -1;
  std::string tempName;
  const bool ownMode = options.mode >= 0;
  IoStatus status = CreateTemporaryBeside(target, fd, tempName, ownMode ? options.mode & 07777 : 0666);
  if (!status.ok()) return status;

  status = WriteAll(fd, bytes);
  if (status.ok() && ownMode && ::fchmod(fd, static_cast<mode_t>(options.mode & 07777)) != 0)
    status = IoStatus{errno};
  if (status.ok() && !ownMode && exists && S_ISREG(old.st_mode) && ::fchmod(fd, old.st_mode & 07777) != 0)
    status = IoStatus{errno};
  if (status.ok() && options.sync && ::fsync(fd) != 0) status = IoStatus{errno};
  if (::close(fd) != 0 && status.ok()) status = IoStatus{errno};
  if (!status.ok()) {
    DiscardTemporary(tempName);
    return status;
  }
  return CommitTemporary(tempName, target);
}

}  // namespace platform
