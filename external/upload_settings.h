// The upload settings of a project as the upload settings dialog (TForm14)
// shows and stores them, and the old scrambled password of project files.
//
// The server name, user name, server directory and additional ftp commands
// belong to the project.  The password does not: it is never kept in the
// project.  When the user asks for it, it is remembered in the password file
// (external/ftp_passwords.h) for the server and user; otherwise ftp asks for
// it each time the upload script runs.  Older project files may still hold
// the password, in plain text or scrambled with the prefix "encrypted:" (a
// reversible scramble, no encryption); such a value is read once and moved
// into the password file, and the project then counts as changed, so that
// saving it removes the password from the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "external/upload_script.h"

struct Core;
struct ProjectSettingsRecord;

// The longest password the dialog takes (the old project field's capacity);
// a longer one is refused, never cut.
inline constexpr std::size_t kFtpPasswordMaxLength = 39;

// The prefix of a scrambled password in an old project file.
inline constexpr std::string_view kScrambledPasswordPrefix = "encrypted:";

// The stored form of old project files: the prefix and the password
// scrambled character by character, one character longer than the password
// (an empty password gives the prefix alone).  Quillo no longer writes it;
// it defines what `UnscramblePassword` undoes.
std::string ScramblePassword(std::string_view password);
// A value that begins with the prefix unscrambled; any other value (a
// password written in plain by hand) as it stands.
std::string UnscramblePassword(std::string_view stored);

// What the dialog shows and takes back.  Texts of the project in code page
// 850; the password in UTF-8.
struct UploadDialogValues {
  std::string ServerName;
  std::string UserName;
  std::string ServerDir;
  std::string FtpCommands;  // `kDefaultFtpCommands` when the project gives none
  std::string Password;
  bool RememberPassword = false;
};

// The values when the dialog is shown: the project's fields; the password a
// project file still holds, or else the one remembered for the server and
// user (then "remember" is ticked).
UploadDialogValues UploadDialogValuesOf(const ProjectSettingsRecord& project);

// Takes the values on OK: the fields go into the project (the default ftp
// commands as an empty field); with "remember" a password that was entered
// is remembered for the server and user (an empty field keeps the one
// remembered), without it the remembered one is forgotten.  The project
// keeps no password afterwards.  What cannot be taken (see
// `UploadFieldsProblem`, a password too long or with a control character, a
// password file that cannot be written) is returned and nothing changes.
std::optional<UploadProblem> StoreUploadDialogValues(const UploadDialogValues& values,
                                                     ProjectSettingsRecord& project);

// After a project was read: a password that its file still holds is moved
// into the password file for the project's server and user (only when both
// are given; otherwise the dialog moves it) and a message line says so.  The
// compare copy of the project keeps it, so the project counts as changed.
void MoveProjectPasswordOut(Core& c);
