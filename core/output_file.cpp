// The checked byte sink of the output files.
#include <cerrno>
#include <utility>

#include "core/output.h"
#include "platform/paths.h"

void tOutputFile::Fail(int code) {
  // The first failure stays, since later ones are often its consequences. A code of 0 becomes EIO,
  // or Failed() would not show the failure.
  if (errorCode_ == 0) errorCode_ = code != 0 ? code : EIO;
}

bool tOutputFile::Create(const std::string& path) {
  // The result of this close is lost, because the error number is reset next; a caller who needs
  // it must call Close() first.
  if (IsOpen()) Close();
  errorCode_ = 0;
  inMemory_ = false;
  memory_.clear();
  name_ = path;
  const platform::IoStatus status = file_.Create(platform::ToFsPath(path));
  if (!status.ok()) {
    Fail(status.error);
    return false;
  }
  return true;
}

void tOutputFile::CreateDeferred(const std::string& path,
                                 std::shared_ptr<platform::BackgroundFileWriter> writer,
                                 std::string label) {
  if (IsOpen()) Close();
  errorCode_ = 0;
  inMemory_ = false;
  memory_.clear();
  name_ = path;
  file_.CreateDeferred(platform::ToFsPath(path), std::move(writer), std::move(label));
}

void tOutputFile::CreateInMemory() {
  if (IsOpen()) Close();
  errorCode_ = 0;
  name_.clear();
  memory_.clear();
  inMemory_ = true;
}

void tOutputFile::PutOther(char ch) { WriteOther(std::string_view(&ch, 1)); }

void tOutputFile::WriteOther(std::string_view text) {
  if (text.empty()) return;
  if (inMemory_) {
    memory_.append(text);
    return;
  }
  if (!file_.IsOpen()) {
    Fail(EBADF);
    return;
  }
  if (!file_.Write(text)) Fail(file_.Status().error);
}

bool tOutputFile::Close() {
  // The gathered bytes stay, so Contents() can still be read after closing, until the next create
  // call clears them.
  if (inMemory_) {
    inMemory_ = false;
    return !Failed();
  }
  if (!file_.IsOpen()) return !Failed();
  const platform::IoStatus status = file_.Close();
  if (!status.ok()) Fail(status.error);
  return !Failed();
}

void tOutputFile::Discard() {
  // A remembered error survives, and so do the bytes of an in-memory sink.
  inMemory_ = false;
  file_.Discard();
}
