/*
 * Keeps FTP passwords in one file of the user's configuration directory, a line for each server
 * and user with the fields parted by tabs. Lookups read the whole file and search it from the top.
 * Remembering and forgetting both go through Rewrite, which builds the new content in memory and
 * then replaces the file.
 */
#include "external/ftp_passwords.h"

#include <cerrno>
#include <vector>

#include "platform/paths.h"
#include "platform/replace_file.h"
#include "platform/text_files.h"

namespace {

struct PasswordLine {
  std::string_view server;
  std::string_view user;
  std::string_view password;
};

// The three fields of a line; nothing for a line of another form.
std::optional<PasswordLine> SplitLine(std::string_view line) {
  // Only the first two tabs divide the line, so a later tab belongs to the password. The fields
  // are views into the line and last no longer than its buffer.
  const std::size_t first = line.find('\t');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find('\t', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  return PasswordLine{line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
}

std::vector<std::string_view> Lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    lines.push_back(bytes.substr(0, end));
    // A last line without a newline still counts, while a final newline adds no empty line.
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// The file without the line of the server and user, with `replacement`
// (when not empty) in its place or at the end.
platform::IoStatus Rewrite(std::string_view server, std::string_view user, const std::string& replacement) {
  std::string old;
  const platform::IoStatus read = platform::ReadWholeFile(FtpPasswordFile(), old);
  // A missing file counts as empty; on another error nothing is written, so entries that could not
  // be read are not lost.
  if (!read.ok() && read.error != ENOENT) return read;
  std::string bytes;
  bool replaced = false;
  bool found = false;
  for (std::string_view line : Lines(old)) {
    const std::optional<PasswordLine> fields = SplitLine(line);
    if (fields && fields->server == server && fields->user == user) {
      found = true;
      // The new line takes the place of the first match, and further matches are dropped. Lines of
      // another form or for other logins are kept.
      if (!replaced && !replacement.empty()) bytes += replacement;
      replaced = true;
      continue;
    }
    bytes.append(line);
    bytes += '\n';
  }
  // Forgetting an unknown login succeeds without creating or touching the file.
  if (!found && replacement.empty()) return platform::Success();
  if (!replaced) bytes += replacement;
  if (const platform::IoStatus made = platform::CreateUserConfigDir(); !made.ok()) return made;
  platform::ReplaceOptions options;
  // Only the file's owner may read and write it.
  options.mode = 0600;
  return platform::ReplaceFile(FtpPasswordFile(), bytes, options);
}

}  // namespace

std::string FtpPasswordFile() { return platform::JoinPath(platform::UserConfigDir(), "ftp-passwords"); }

std::optional<std::string> LookUpFtpPassword(std::string_view server, std::string_view user) {
  std::string bytes;
  if (!platform::ReadWholeFile(FtpPasswordFile(), bytes).ok()) return std::nullopt;
  for (std::string_view line : Lines(bytes)) {
    const std::optional<PasswordLine> fields = SplitLine(line);
    // The first match wins. The password is copied, as its view points into the local buffer.
    if (fields && fields->server == server && fields->user == user) return std::string(fields->password);
  }
  return std::nullopt;
}

platform::IoStatus RememberFtpPassword(std::string_view server, std::string_view user, std::string_view password) {
  std::string line;
  // The line brings its own newline, because Rewrite inserts the replacement unchanged.
  line.append(server).append("\t").append(user).append("\t").append(password).append("\n");
  return Rewrite(server, user, line);
}

platform::IoStatus ForgetFtpPassword(std::string_view server, std::string_view user) {
  // An empty replacement makes Rewrite delete the entry.
  return Rewrite(server, user, std::string());
}
