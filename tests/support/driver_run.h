// The headless driver run as a program: its exit status and everything it
// wrote to standard output and standard error.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

struct DriverRun {
  int status = -1;
  std::string output;
};

#ifdef QUILLO_DRIVER
// Runs the driver in `directory` with `arguments` (a shell-quoted text).
inline DriverRun RunDriver(const std::string& directory, const std::string& arguments) {
  const std::string command = "cd '" + directory + "' && '" QUILLO_DRIVER "' " + arguments + " 2>&1";
  DriverRun run;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}
#endif
