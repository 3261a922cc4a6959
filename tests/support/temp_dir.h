// A temporary directory for one test, removed with everything in it at the end.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillo-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // The name `relative` inside the directory.
  std::string operator/(std::string_view relative) const { return path_ + "/" + std::string(relative); }

  // Creates the file `relative` (and its directories) with `bytes`; returns its name.
  std::string WriteFile(std::string_view relative, std::string_view bytes) const {
    std::string name = *this / relative;
    std::filesystem::create_directories(std::filesystem::path(name).parent_path());
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
  }

 private:
  std::string path_;
};
