#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

int NiceValueOfLevel(int level) {
  constexpr int kNice[] = {19, 10, 5, 0, -5, -10};
  return level >= 0 && level <= 5 ? kNice[level] : 0;
}

int SetThisThreadPriorityLevel(int level) {
  // On Linux the "process" of setpriority is the thread of this id.
  const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
  ::setpriority(PRIO_PROCESS, thread, NiceValueOfLevel(level));
  errno = 0;
  return ::getpriority(PRIO_PROCESS, thread);
}

}  // namespace platform
