// Files and texts for tests: a whole file as bytes, the fixtures beside a
// test, a working directory for one test, and substring checks.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <thread>

// The bytes of the file `name`; empty when it cannot be read.
inline std::string ReadFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifdef QUILLO_TEST_DIR
// The name of the fixture `name` in the test's own folder.
inline std::string FixturePath(std::string_view name) {
  return std::string(QUILLO_TEST_DIR) + "/" + std::string(name);
}
// The bytes of that fixture.
inline std::string ReadFixture(std::string_view name) { return ReadFile(FixturePath(name)); }
#endif

// The bytes of a file that another program is writing, once they end with
// a line end (at most five seconds later; then as they are).
inline std::string ReadFileOnceWritten(const std::string& name) {
  for (int i = 0; i < 500; ++i) {
    const std::string text = ReadFile(name);
    if (!text.empty() && text.back() == '\n') return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return ReadFile(name);
}

inline bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Makes `directory` the working directory until the end of the scope.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::filesystem::path& directory)
      : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(directory);
  }
  ~ScopedCurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
  }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

  const std::filesystem::path& Previous() const { return previous_; }

 private:
  std::filesystem::path previous_;
};

// Everything below `root`, by name relative to it: a file's bytes, "-> "
// and the target of a symbolic link (not followed), "<folder>", "<other>"
// for a FIFO or device.  Two snapshots compare equal when nothing changed.
inline std::map<std::string, std::string> TreeSnapshot(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    const std::string name = fs::relative(it->path(), root).string();
    const fs::file_status status = it->symlink_status();
    if (fs::is_symlink(status))
      tree[name] = "-> " + fs::read_symlink(it->path()).string();
    else if (fs::is_directory(status))
      tree[name] = "<folder>";
    else if (fs::is_regular_file(status))
      tree[name] = ReadFile(it->path().string());
    else
      tree[name] = "<other>";
  }
  return tree;
}
