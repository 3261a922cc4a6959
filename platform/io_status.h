// The result of a file-system or process operation.
//
// `error` is the errno value of the first thing that went wrong, 0 for
// success, or `kNotRegularFile`.  `Message()` gives the system's text for it,
// for error lines.
#pragma once

#include <string>
#include <system_error>

namespace platform {

// A name that stands for a FIFO, a device or a socket where a plain file is
// read or replaced: refused, so that nothing blocks or reads without end.
inline constexpr int kNotRegularFile = -1;

struct IoStatus {
  int error = 0;

  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
  // The system's text for `error` ("No such file or directory" ...).
  std::string Message() const {
    if (ok()) return std::string();
    if (error == kNotRegularFile) return "Not a regular file";
    return std::generic_category().message(error);
  }
};

inline IoStatus Success() { return IoStatus{}; }

}  // namespace platform
