// The ftp passwords that the user asked Quillo to remember.
//
// They are kept in one file of the user's own, "ftp-passwords" in the
// per-user configuration directory (platform::UserConfigDir), which only its
// owner may read or write (mode 0600, in a folder of mode 0700).  The file
// is plain text, not encrypted: one line per server and user, the server
// name, a tab, the user name, a tab and the password, each as the upload
// settings hold it.  The upload script looks the password up there when it
// runs (external/upload_script.h); it is never written into a project file,
// a script or a message.  Lines of another form are kept as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/io_status.h"

// The password file.
std::string FtpPasswordFile();

// The password remembered for the server and user; nothing when there is
// none or the file cannot be read.
std::optional<std::string> LookUpFtpPassword(std::string_view server, std::string_view user);
// Remembers the password for the server and user, replacing one remembered
// before.  None of the three may hold a control character (the caller
// checks); the file is replaced whole, so a failure keeps the old one.
platform::IoStatus RememberFtpPassword(std::string_view server, std::string_view user, std::string_view password);
// Forgets the password of the server and user (success when none was kept).
platform::IoStatus ForgetFtpPassword(std::string_view server, std::string_view user);
