/*
 * Moves upload settings between a project record and the dialog's values, and takes passwords out
 * of old project records into the password file. UploadDialogValuesOf fills the dialog, and
 * StoreUploadDialogValues checks what comes back before it changes the project.
 * MoveProjectPasswordOut does the move without the dialog. In both storing paths the password file
 * is written before the project's own password is cleared, so a failed write loses nothing.
 */
#include "external/upload_settings.h"

#include <algorithm>

#include "core/core_state.h"
#include "external/ftp_passwords.h"
#include "platform/code_page_unicode.h"

namespace {

// The characters the scramble moves among: the visible ASCII characters but
// "/", so that no "//" (a comment of the project file) can come out of it.
// Every other character stays as it is.
constexpr std::string_view kScrambleAlphabet =
    "!\"#$%&'()*+,-.0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";
// 93 characters: the 94 visible ones of ASCII without "/". Changing the alphabet or its order
// would make stored passwords unreadable.
constexpr int kScrambleSize = static_cast<int>(kScrambleAlphabet.size());

int AlphabetIndex(char ch) {
  const std::size_t at = kScrambleAlphabet.find(ch);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The shift of the character at `position` behind the salt character.
int Shift(int salt, std::size_t position) { return salt + 5 * static_cast<int>(position % 1000) + 11; }

char Moved(char ch, int by) {
  const int index = AlphabetIndex(ch);
  if (index < 0) return ch;
  // C++ keeps the sign in a remainder, so the size is added and the remainder taken again: index 4
  // moved by -33 gives -29, then 64.
  const int moved = ((index + by) % kScrambleSize + kScrambleSize) % kScrambleSize;
  return kScrambleAlphabet[static_cast<std::size_t>(moved)];
}

std::size_t CodePoints(std::string_view utf8) {
  std::size_t count = 0;
  // Continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter counts as one
  // character.
  for (char ch : utf8)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++count;
  return count;
}

UploadProblem PasswordFileProblem(const platform::IoStatus& status) {
  return {"Die Passwort-Datei " + FtpPasswordFile() + " kann nicht geschrieben werden (" + status.Message() + ").",
          "The password file " + FtpPasswordFile() + " cannot be written (" + status.Message() + ")."};
}

}  // namespace

std::string ScramblePassword(std::string_view password) {
  std::string stored(kScrambledPasswordPrefix);
  if (password.empty()) return stored;
  // The salt follows from the length alone, so equal passwords give equal results. For "ab" it is
  // 17, stored as "3"; "a" moves by 28 to "}" and "b" by 33, past the end, to "%", which makes
  // "encrypted:3}%".
  const int salt = static_cast<int>((password.size() * 7 + 3) % kScrambleAlphabet.size());
  stored += kScrambleAlphabet[static_cast<std::size_t>(salt)];
  for (std::size_t i = 0; i < password.size(); ++i) stored += Moved(password[i], Shift(salt, i));
  return stored;
}

std::string UnscramblePassword(std::string_view stored) {
  if (stored.substr(0, kScrambledPasswordPrefix.size()) != kScrambledPasswordPrefix) return std::string(stored);
  std::string_view scrambled = stored.substr(kScrambledPasswordPrefix.size());
  if (scrambled.empty()) return std::string();
  // A salt character outside the alphabet counts as index 0 instead of failing.
  const int salt = std::max(AlphabetIndex(scrambled.front()), 0);
  scrambled.remove_prefix(1);
  std::string password;
  for (std::size_t i = 0; i < scrambled.size(); ++i) password += Moved(scrambled[i], -Shift(salt, i));
  return password;
}

UploadDialogValues UploadDialogValuesOf(const ProjectSettingsRecord& project) {
  UploadDialogValues values;
  values.ServerName = project.ServerName;
  values.UserName = project.UserName;
  values.ServerDir = project.ServerDir;
  values.FtpCommands = project.FtpCommands.empty() ? std::string(kDefaultFtpCommands) : project.FtpCommands;
  // A password still in the project wins over a remembered one. It is in code page 850 and is
  // converted for the dialog.
  if (!project.Password.empty()) {
    values.Password = platform::Cp850ToUtf8(UnscramblePassword(project.Password));
    values.RememberPassword = true;
  } else if (std::optional<std::string> remembered = LookUpFtpPassword(project.ServerName, project.UserName)) {
    values.Password = *remembered;
    values.RememberPassword = true;
  }
  return values;
}

std::optional<UploadProblem> StoreUploadDialogValues(const UploadDialogValues& values,
                                                     ProjectSettingsRecord& project) {
  // The checks run on the values after Cut, so they judge exactly what goes into the project.
  UploadFields fields;
  fields.ServerName = Cut(values.ServerName, 70);
  fields.UserName = Cut(values.UserName, 70);
  fields.ServerDir = Cut(values.ServerDir, 140);
  // Only the exact default text is stored as empty; "Binary;trace" is kept as typed.
  fields.FtpCommands = values.FtpCommands == kDefaultFtpCommands ? std::string() : Cut(values.FtpCommands, 250);
  if (std::optional<UploadProblem> problem = UploadFieldsProblem(fields)) return problem;
  if (CodePoints(values.Password) > kFtpPasswordMaxLength) {
    return UploadProblem{"Das Passwort ist l\x84nger als 39 Zeichen; es wird nicht \x81" "bernommen.",
                         "The password is longer than 39 characters; it is not taken."};
  }
  if (HasControlChar(values.Password))
    return UploadProblem{"Das Passwort enth\x84lt ein Steuerzeichen.", "The password holds a control character."};

  // With "remember" ticked and no password entered, nothing is written and this keeps its initial
  // state, which has to count as ok.
  platform::IoStatus written;
  if (!values.RememberPassword)
    written = ForgetFtpPassword(fields.ServerName, fields.UserName);
  else if (!values.Password.empty())
    written = RememberFtpPassword(fields.ServerName, fields.UserName, values.Password);
  if (!written.ok()) return PasswordFileProblem(written);

  project.ServerName = fields.ServerName;
  project.UserName = fields.UserName;
  project.ServerDir = fields.ServerDir;
  project.FtpCommands = fields.FtpCommands;
  project.Password.clear();
  return std::nullopt;
}

void MoveProjectPasswordOut(Core& c) {
  ProjectSettingsRecord& p = c.ProjectSettings;
  if (p.Password.empty() || p.ServerName.empty() || p.UserName.empty()) return;
  const std::string password = platform::Cp850ToUtf8(UnscramblePassword(p.Password));
  // The upload script reads the password file as lines of tab-separated fields, so a tab or line
  // end in any of the three would break an entry. The password then stays in the project.
  if (HasControlChar(password) || HasControlChar(p.ServerName) || HasControlChar(p.UserName)) return;
  const platform::IoStatus written = RememberFtpPassword(p.ServerName, p.UserName, password);
  if (!written.ok()) {
    const UploadProblem problem = PasswordFileProblem(written);
    Report(c, problem.German, problem.English, true);
    return;
  }
  p.Password.clear();
  Report(c,
         "Das ftp-Passwort des Projekts steht jetzt in der Passwort-Datei " + FtpPasswordFile() +
             "; Sichern entfernt es aus der Projektdatei.",
         "The ftp password of the project is now kept in the password file " + FtpPasswordFile() +
             "; saving the project removes it from the project file.",
         false);
}
