// The checked byte sink of the output files.
#include <cerrno>
#include <cstdio>

#include "core/output.h"

tOutputFile::~tOutputFile() {
  if (file_ != nullptr) std::fclose(file_);
}

void tOutputFile::Fail(int code) {
  if (errorCode_ == 0) errorCode_ = code != 0 ? code : EIO;
}

bool tOutputFile::Create(const std::string& path) {
  if (IsOpen()) Close();
  errorCode_ = 0;
  inMemory_ = false;
  memory_.clear();
  name_ = path;
  errno = 0;
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) {
    Fail(errno);
    return false;
  }
  return true;
}

void tOutputFile::CreateInMemory() {
  if (IsOpen()) Close();
  errorCode_ = 0;
  name_.clear();
  memory_.clear();
  inMemory_ = true;
}

void tOutputFile::Put(char ch) {
  if (inMemory_) {
    memory_.push_back(ch);
    return;
  }
  if (file_ == nullptr) {
    Fail(EBADF);
    return;
  }
  errno = 0;
  if (std::fputc(static_cast<unsigned char>(ch), file_) == EOF) Fail(errno);
}

void tOutputFile::Write(std::string_view text) {
  if (text.empty()) return;
  if (inMemory_) {
    memory_.append(text);
    return;
  }
  if (file_ == nullptr) {
    Fail(EBADF);
    return;
  }
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) Fail(errno);
}

bool tOutputFile::Close() {
  if (inMemory_) {
    inMemory_ = false;
    return !Failed();
  }
  if (file_ == nullptr) return !Failed();
  errno = 0;
  if (std::fflush(file_) != 0) Fail(errno);
  errno = 0;
  if (std::fclose(file_) != 0) Fail(errno);
  file_ = nullptr;
  return !Failed();
}
