// A thread takes the weight of a priority level for itself alone: the
// levels below normal lower it, normal leaves it, the levels above raise it
// where the program may.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

#include "platform/thread_priority.h"

namespace {

int OwnNice() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))); }

// The nice value a fresh thread has after taking `level`.
int NiceInThreadAt(int level) {
  int nice = 99;
  std::thread thread([&] { nice = platform::SetThisThreadPriorityLevel(level); });
  thread.join();
  return nice;
}

TEST(ThreadPriority, EachLevelGivesItsNiceValueToTheCallingThreadOnly) {
  const int before = OwnNice();
  if (before != 0) GTEST_SKIP() << "the tests run at nice " << before << ", not at the normal weight";
  struct Case {
    int level;
    int nice;
  };
  for (const Case& test : {Case{0, 19}, Case{1, 10}, Case{2, 5}, Case{3, 0}, Case{7, 0}, Case{-1, 0}}) {
    SCOPED_TRACE(test.level);
    EXPECT_EQ(platform::NiceValueOfLevel(test.level), test.nice);
    EXPECT_EQ(NiceInThreadAt(test.level), test.nice);
  }
  // Above normal only a privileged program gets what it asks for.
  EXPECT_EQ(NiceInThreadAt(5), ::geteuid() == 0 ? -10 : 0);
  EXPECT_EQ(OwnNice(), before);
}

}  // namespace
