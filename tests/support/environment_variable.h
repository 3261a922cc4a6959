// An environment variable set for one test and put back as it was at the end.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) saved_ = value;
  }
  ~EnvironmentVariable() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  // Sets the value; nullptr removes the variable.
  void Set(const char* value) { value ? ::setenv(name_, value, 1) : ::unsetenv(name_); }
  void Set(const std::string& value) { Set(value.c_str()); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};
