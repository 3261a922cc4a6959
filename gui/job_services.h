// The services of the environment's other parts that the jobs call through
// `JobHooks` and that need no window: the reverse conversions, the target's
// help compiler and viewers, the upload command file.  The program and the
// headless driver install the same ones, so that a job does the same work
// with and without windows.
#pragma once

struct JobHooks;

// Fills the service members of `hooks` that are built (the window steps are
// left to the window side).
void InstallServiceHooks(JobHooks& hooks);
