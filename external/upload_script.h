// The upload script and its ftp script, as text, and the rules that keep them
// safe.
//
// An upload is published by two files beside the HTML directory: the ftp
// script ("<html>_ftp.tmp"), the commands the ftp client runs once it is
// logged in, and the shell script ("<html>_ftpUpload.sh", for /bin/sh),
// which the user runs.  The shell script logs in with the system's ftp
// client (tnftp when it is there, else `ftp`), feeds it the ftp script,
// waits for the user to confirm that the upload succeeded, and then brings
// the mirror directory ("<html>_uploaded") up to the state just uploaded.
// The password is in neither file: the shell script takes it from the
// password file when that remembers it for the server and user
// (external/ftp_passwords.h), otherwise ftp asks for it.
//
// Every name that comes from the project or the file system reaches the
// shell as one single-quoted word and ftp as one double-quoted word, so that
// no blank, quote, "$", ";", "&" or "|" in it can change what either does; a
// name with a control character (a line end among them) is refused.  The
// additional ftp commands are limited to a few that only set how files are
// transferred or shown.  Nothing here touches the file system.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The additional ftp commands of a project that gives none.
inline constexpr std::string_view kDefaultFtpCommands = "binary;trace";

// A German and an English text (code page 850), as the messages have them.
struct UploadProblem {
  std::string German;
  std::string English;
};

// The text as one word of /bin/sh: in single quotes, a single quote inside
// written as '\''.
std::string ShellWord(std::string_view text);
// The text as one word of the ftp client's command line: in double quotes, a
// double quote inside written as "\"" (the quote closed, an escaped quote,
// the quote opened again).  Inside double quotes ftp takes every other
// character as it stands.
std::string FtpWord(std::string_view text);

// True when the text holds a byte below 32 or the byte 127.
bool HasControlChar(std::string_view text);

// The additional ftp commands of a project, checked: the list is split at
// ";", each command trimmed of blanks, empty ones dropped.  A command is one
// of binary, ascii, passive, hash, trace and verbose (in any letter case),
// alone or with one argument: "on" or "off", for passive also "auto", for
// hash also a size (digits with an optional b, k, m or g).  `Commands` holds
// them lower-cased, with one blank before an argument; `Refused` is the first
// command that is none of these, as written (then `Commands` is incomplete).
struct FtpCommandList {
  std::vector<std::string> Commands;
  std::optional<std::string> Refused;
};
FtpCommandList CheckFtpCommands(std::string_view list);

// The server name of a project: a host name, optionally followed by a blank
// and a port number (1 to 65535).  Anything else is taken whole as the host.
struct FtpServerAddress {
  std::string Host;
  std::string Port;  // empty: ftp's own
};
FtpServerAddress SplitServerName(std::string_view serverName);

// The upload fields of a project, as the upload settings dialog edits them.
struct UploadFields {
  std::string ServerName;
  std::string UserName;
  std::string ServerDir;
  std::string FtpCommands;  // empty: `kDefaultFtpCommands`
};
// What keeps these fields from making an upload script: no server name, no
// user name, a control character in a field, an ftp command that is not
// allowed.  Nothing when they are fine.
std::optional<UploadProblem> UploadFieldsProblem(const UploadFields& fields);

// The ftp commands that reach the server directory.  A following upload
// changes into it at once; the first one (no mirror directory yet) makes it
// step by step: "mkdir" and "cd" for each component between "/" or "\"
// separators (empty components give nothing).  An absolute directory
// (beginning with a separator) is reached from "/" in both cases, so that
// the first upload lands where the later ones do; "\" counts as "/".  An
// empty directory gives no command.
std::vector<std::string> ServerDirectoryCommands(std::string_view serverDir, bool firstUpload);

// The files beside an HTML directory (file-system form, no final "/").
struct UploadFileNames {
  std::string ShellScript;  // <html>_ftpUpload.sh
  std::string FtpScript;    // <html>_ftp.tmp
  std::string Mirror;       // <html>_uploaded
};
UploadFileNames UploadFileNamesOf(std::string_view htmlDir);

// What the two scripts of one upload say.
struct UploadScriptInput {
  std::string HtmlDir;       // absolute, file-system form, no final "/"
  std::string PasswordFile;  // where remembered passwords are looked up
  UploadFields Fields;       // checked with `UploadFieldsProblem`
  bool FirstUpload = false;  // no mirror directory yet
  std::vector<std::string> Deletions;  // file names, in this order
  std::vector<std::string> Uploads;    // file names, in this order
  bool German = false;       // the language of the script's texts
};
struct UploadScripts {
  std::string Shell;
  std::string Ftp;
};
// Both scripts, with LF line ends.  The names must hold no control character.
UploadScripts ComposeUploadScripts(const UploadScriptInput& input);
