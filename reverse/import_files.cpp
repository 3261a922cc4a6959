/*
 * Finds, reads and writes the files of a conversion. A converter resolves the input name with
 * `FindImportInput`, opens the result as an `ImportInput` and hands the finished text to
 * `WriteImportedFile`. `RefuseOverwritingInput` has to run before that write, since replacing the
 * target would otherwise cost the document being converted.
 */
#include "reverse/import_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>

#include "core/core_state.h"
#include "platform/paths.h"
#include "platform/replace_file.h"

ImportInput::~ImportInput() { Close(); }

bool ImportInput::Open(const std::string& fsName) {
  Close();
  fd_ = ::open(fsName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return false;
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBlockSize);
  pos_ = end_ = 0;
  fromBlock_ = false;
  pushed_.clear();
  return true;
}

void ImportInput::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pos_ = end_ = 0;
  pushed_.clear();
}

bool ImportInput::Refill() {
  if (fd_ < 0) return false;
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.get(), kBlockSize);
    if (n < 0 && errno == EINTR) continue;
    // End of file and read errors leave `pos_` equal to `end_`, so `Next` comes back here on its
    // next call instead of handing out old bytes.
    if (n <= 0) return false;
    pos_ = 0;
    end_ = static_cast<std::size_t>(n);
    return true;
  }
}

std::string FindImportInput(std::string_view name) {
  if (name.empty()) return std::string();
  const std::optional<std::string> found = platform::ResolveInputPath(name);
  if (!found || platform::IsDirectory(*found)) return std::string();
  return *found;
}

void RefuseOverwritingInput(Core& c, const std::string& target, std::initializer_list<std::string> inputs) {
  const std::string fsTarget = platform::ToFsPath(target);
  for (const std::string& input : inputs) {
    if (input.empty() || !platform::SameFile(fsTarget, input)) continue;
    // The German literal breaks off after its second \x81 because a hex escape swallows every hex
    // digit that follows, and the next letter, b, is one.
    Report(c,
           "Ausgabedatei " + target + " w\x81rde die zu konvertierende Datei " + input +
               " \x81" "berschreiben. Programmabbruch.",
           "Target file " + target + " would overwrite the input file " + input + ". Program stopped.", true);
    c.Reporter->JobFinished(kJobCannotCreateOutput);
  }
}

void WriteImportedFile(Core& c, const std::string& target, std::string_view bytes) {
  const platform::IoStatus status = platform::ReplaceFile(platform::ToFsPath(target), bytes);
  if (status.ok()) return;
  Report(c,
         "Ausgabedatei " + target + " kann nicht geschrieben werden (" + status.Message() +
             "). Programmabbruch.",
         "Error while writing target file " + target + " (" + status.Message() + "). Program stopped.", true);
  c.Reporter->JobFinished(kJobCannotCreateOutput);
}
