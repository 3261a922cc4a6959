// The result of a file-system or process operation.
//
// `error` is the errno value of the first thing that went wrong, 0 for
// success.  `Message()` gives the system's text for it, for error lines.
#pragma once

#include <string>
#include <system_error>

namespace platform {

struct IoStatus {
  int error = 0;

  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }
  // The system's text for `error` ("No such file or directory" ...).
  std::string Message() const {
    return ok() ? std::string() : std::generic_category().message(error);
  }
};

inline IoStatus Success() { return IoStatus{}; }

}  // namespace platform
