// The scheduling weight of the calling thread, by the program's priority
// levels: 0 (idle) to 5 (highest), 3 being normal.  On Linux an ordinary
// thread has no priority of its own beside its nice value, which this sets
// for the calling thread alone.
#pragma once

namespace platform {

// The nice value of a level: 19, 10, 5, 0, -5, -10 for 0 to 5 (a level
// outside counts as 3).
int NiceValueOfLevel(int level);

// Gives the calling thread the nice value of `level` and returns the value
// in force afterwards.  A program without the right to raise its weight
// keeps the value it had for levels 4 and 5 (Linux lets anybody lower a
// thread's weight, only a privileged program raise it).
int SetThisThreadPriorityLevel(int level);

}  // namespace platform
