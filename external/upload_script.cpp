/*
 * Turns upload settings and two lists of file names into two texts: the commands for the ftp
 * client and the /bin/sh script that feeds them to it. UploadFieldsProblem has to run first, since
 * ComposeUploadScripts reports no problem itself and would drop a refused ftp command together
 * with those behind it. Quoting happens at the point of use: ShellWord for what the shell reads,
 * FtpWord for what ftp reads, and FtpWord inside ShellWord for login lines that pass through the
 * shell to ftp. No state is kept between calls.
 */
#include "external/upload_script.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// The text between two `quote`s, each `quote` inside written as `inner`.
std::string Enclosed(std::string_view text, char quote, std::string_view inner) {
  // `inner` has to close the quote, supply a literal quote character and open the quote again,
  // because the loop carries on as if still inside. An empty text gives the two quotes alone,
  // which still count as a word, so an argument cannot vanish.
  std::string word(1, quote);
  for (char ch : text) {
    if (ch == quote)
      word += inner;
    else
      word += ch;
  }
  word += quote;
  return word;
}

// The result is a view into the caller's text, so that text must outlive it. A text of blanks
// gives an empty view.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  // tolower is undefined for negative values, which a plain char above 127 can have; hence the
  // cast.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return lower;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

// A size of ftp's hash command: digits with an optional unit.
bool IsByteCount(std::string_view text) {
  if (!text.empty() && std::string_view("bkmg").find(text.back()) != std::string_view::npos)
    text.remove_suffix(1);
  // "64k" arrives here as "64" and passes; a lone "k" arrives empty, which AllDigits refuses. The
  // limit of 12 counts the digits without the unit.
  return AllDigits(text) && text.size() <= 12;
}

// The ftp commands an upload may run, and the arguments each takes.
struct AllowedCommand {
  std::string_view name;
  bool takesSwitch;  // on / off
  bool takesAuto;
  bool takesSize;
};
// A command with all three flags false is accepted only without an argument. Names must be lower
// case here, as AllowedForm compares them with lower-cased input.
constexpr std::array<AllowedCommand, 6> kAllowedCommands = {{
    {"binary", false, false, false},
    {"ascii", false, false, false},
    {"passive", true, true, false},
    {"hash", true, false, true},
    {"trace", true, false, false},
    {"verbose", true, false, false},
}};

// The command lower-cased with its argument, or nothing when it is not allowed.
std::optional<std::string> AllowedForm(std::string_view command) {
  // Example: "Hash  64K" becomes "hash  64k", splits into "hash" and "64k", and is returned as
  // "hash 64k".
  const std::string lower = LowerAscii(command);
  const std::size_t blank = lower.find_first_of(" \t");
  const std::string name = lower.substr(0, blank);
  const std::string argument =
      blank == std::string::npos ? std::string() : std::string(Trimmed(std::string_view(lower).substr(blank)));
  // A blank left after trimming means a second argument, and no allowed command takes two.
  if (argument.find_first_of(" \t") != std::string::npos) return std::nullopt;
  for (const AllowedCommand& allowed : kAllowedCommands) {
    if (name != allowed.name) continue;
    if (argument.empty()) return name;
    const bool fits = (allowed.takesSwitch && (argument == "on" || argument == "off")) ||
                      (allowed.takesAuto && argument == "auto") || (allowed.takesSize && IsByteCount(argument));
    if (!fits) return std::nullopt;
    return name + " " + argument;
  }
  return std::nullopt;
}

// The components of a server directory between its separators.
std::vector<std::string> DirectoryComponents(std::string_view dir) {
  // A part is stored only when it holds characters, so "\www//docs/" gives "www" and "docs".
  std::vector<std::string> parts;
  std::string part;
  for (char ch : dir) {
    if (ch == '/' || ch == '\\') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += ch;
    }
  }
  // The last component has no separator behind it when the directory does not end in one, so it is
  // stored here.
  if (!part.empty()) parts.push_back(part);
  return parts;
}

bool IsAbsoluteServerDir(std::string_view dir) { return !dir.empty() && (dir.front() == '/' || dir.front() == '\\'); }

// The directory with "\" as "/".
std::string WithSlashes(std::string_view dir) {
  std::string slashes(dir);
  std::replace(slashes.begin(), slashes.end(), '\\', '/');
  return slashes;
}

// `command` goes out unquoted and must be a plain ftp command name; only the argument is
// protected.
std::string FtpCommand(std::string_view command, std::string_view argument) {
  return std::string(command) + " " + FtpWord(argument);
}

// The texts of the shell script in the chosen language.
struct ScriptTexts {
  // Only a reference, so the input has to outlive this object.
  const UploadScriptInput& in;
  std::string_view operator()(std::string_view german, std::string_view english) const {
    return in.German ? german : english;
  }
};

// Collects the script line by line. Line takes its text as finished shell code, so callers quote
// values themselves; Take moves the text out and is the last call on a writer.
class ShellScriptWriter {
 public:
  void Line(std::string_view text) {
    out_.append(text);
    out_ += '\n';
  }
  // A line that the script prints.
  void Echo(std::string_view text) { Line("printf '%s\\n' " + ShellWord(text)); }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// The order matters: the server directory and the local directory are set first, because the later
// delete, put and dir lines use bare file names relative to them. The transfer settings also have
// to stand before the first put.
std::string ComposeFtpScript(const UploadScriptInput& in) {
  std::string out;
  auto line = [&out](std::string_view text) {
    out.append(text);
    out += '\n';
  };
  for (const std::string& command : ServerDirectoryCommands(in.Fields.ServerDir, in.FirstUpload)) line(command);
  line(FtpCommand("lcd", in.HtmlDir));
  // The default applies to an empty field only; a list such as ";" is not empty and yields no
  // command at all.
  const std::string_view commands = in.Fields.FtpCommands.empty() ? kDefaultFtpCommands : in.Fields.FtpCommands;
  // The loop binds to a member of the returned list, which keeps the whole temporary alive until
  // the loop ends.
  for (const std::string& command : CheckFtpCommands(commands).Commands) line(command);
  for (const std::string& name : in.Deletions) line(FtpCommand("delete", name));
  for (const std::string& name : in.Uploads) {
    // The local name begins with "./": ftp takes a name that begins with
    // "|" as a command and "-" as its standard input.
    line(FtpCommand("put", "./" + name) + " " + FtpWord(name));
    // Lists the file just sent, so the user can see it on the server before confirming the upload.
    line(FtpCommand("dir", name));
  }
  line("disconnect");
  line("quit");
  return out;
}

// The login that the shell script feeds the ftp client before the ftp
// script: the password from the password file when it remembers one, else
// ftp asks for it.
void WriteLogin(ShellScriptWriter& sh, const UploadScriptInput& in) {
  const FtpServerAddress address = SplitServerName(in.Fields.ServerName);
  std::string open = FtpCommand("open", address.Host);
  if (!address.Port.empty()) open += " " + FtpWord(address.Port);
  const std::string user = FtpWord(in.Fields.UserName);
  sh.Line("ftp=ftp");
  sh.Line("command -v tnftp >/dev/null 2>&1 && ftp=tnftp");
  // The whole server name, port included, is the lookup key. awk gets server and user through the
  // environment because values passed with -v would have their backslashes interpreted. A missing
  // password file leaves the password empty, which leads to the prompt.
  sh.Line("password=$(QUILLO_SERVER=\"$server\" QUILLO_USER=\"$user\" awk 'BEGIN { FS = \"\\t\" } "
          "$1 == ENVIRON[\"QUILLO_SERVER\"] && $2 == ENVIRON[\"QUILLO_USER\"] { print $3; exit }' "
          "\"$passwords\" 2>/dev/null)");
  sh.Line("{");
  sh.Line("  printf '%s\\n' " + ShellWord(open));
  sh.Line("  if [ -n \"$password\" ]; then");
  // The password is known only when the script runs, so sed applies the FtpWord rule there: each
  // double quote becomes "\"". The format string supplies the outer quotes.
  sh.Line("    printf 'user %s \"%s\"\\n' " + ShellWord(user) +
          " \"$(printf '%s' \"$password\" | sed 's/\"/\"\\\\\"\"/g')\"");
  sh.Line("  else");
  sh.Line("    printf '%s\\n' " + ShellWord("user " + user));
  sh.Line("  fi");
  sh.Line("  cat -- \"$ftpscript\"");
  // -n turns off automatic login, so the "user" line above does the login; -g turns off file name
  // expansion, so a "*" in a local name stays literal; -v shows the server's replies, by which the
  // user judges the upload.
  sh.Line("} | \"$ftp\" -n -g -v");
  sh.Line("password=");
}

std::string ComposeShellScript(const UploadScriptInput& in, const std::string& lastPart) {
  const ScriptTexts text{in};
  const UploadFileNames names = UploadFileNamesOf(in.HtmlDir);
  ShellScriptWriter sh;
  sh.Line("#!/bin/sh");
  // `lastPart` stands unquoted in a shell comment, where a line end would begin a new command. The
  // rule that names hold no control character covers this, and the mirror name in the later
  // comment as well.
  sh.Line("# Upload of " + lastPart + " - created by Quillmark 4.20");
  sh.Line("ftpscript=" + ShellWord(names.FtpScript));
  sh.Line("passwords=" + ShellWord(in.PasswordFile));
  sh.Line("server=" + ShellWord(in.Fields.ServerName));
  sh.Line("user=" + ShellWord(in.Fields.UserName));
  sh.Line("pause() {");
  sh.Line("  printf '%s' " + ShellWord(text("Weiter mit der EINGABETASTE, Abbruch mit Strg-C . . . ",
                                            "Press ENTER to go on, Ctrl-C to stop . . . ")));
  // The status of `read` becomes that of `pause`, so at end of input "pause || exit 1" stops the
  // script instead of going on unconfirmed.
  sh.Line("  read -r answer");
  sh.Line("}");
  sh.Echo(text("Versichern Sie sich, dass Sie online sind!", "make sure that you are connected to the internet"));
  const std::string& dir = in.Fields.ServerDir;
  if (!dir.empty() && dir != "/") {
    sh.Echo(in.German ? "Das Verzeichnis " + dir + " auf dem Server muss schon existieren."
                      : "The directory " + dir + " has already to exist on the server.");
  }
  sh.Line("pause || exit 1");
  sh.Line("# ---Now we run the ftp script---");
  WriteLogin(sh, in);
  sh.Echo(text("wenn der Upload erfolgreich war, druecken Sie die EINGABETASTE, sonst Strg-C",
               "if the upload succeeded, press ENTER, otherwise Ctrl-C"));
  sh.Line("pause || exit 1");
  // Everything from here on runs only after the confirmation. If the user stops before it, the
  // mirror keeps its old state and the next comparison finds the same differences again.
  sh.Line("rm -f -- \"$ftpscript\"");
  if (in.FirstUpload) sh.Line("mkdir -p -- " + ShellWord(names.Mirror));
  sh.Line("# ---now we update the " + names.Mirror + " folder---");
  for (const std::string& name : in.Deletions) sh.Line("rm -f -- " + ShellWord(names.Mirror + "/" + name));
  for (const std::string& name : in.Uploads)
    sh.Line("cp -p -- " + ShellWord(in.HtmlDir + "/" + name) + " " + ShellWord(names.Mirror + "/" + name));
  sh.Echo(text("Hochladen beendet.", "upload process finished."));
  sh.Line("pause");
  sh.Line("exit 0");
  return sh.Take();
}

}  // namespace

// Example: it's becomes 'it'\''s'.
std::string ShellWord(std::string_view text) { return Enclosed(text, '\'', "'\\''"); }

// Example: a"b becomes "a"\""b".
std::string FtpWord(std::string_view text) { return Enclosed(text, '"', "\"\\\"\""); }

bool HasControlChar(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char ch) {
    // As unsigned values, the letters above 127 in code page 850 or UTF-8 are not mistaken for
    // control characters.
    const auto code = static_cast<unsigned char>(ch);
    return code < 32 || code == 127;
  });
}

FtpCommandList CheckFtpCommands(std::string_view list) {
  FtpCommandList result;
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    const std::string_view command = Trimmed(list.substr(0, semicolon));
    // The rest is taken before the command is judged, so an empty command can be skipped without
    // looping forever. "binary;; Trace ON" gives "binary" and "trace on".
    list = semicolon == std::string_view::npos ? std::string_view() : list.substr(semicolon + 1);
    if (command.empty()) continue;
    std::optional<std::string> allowed = AllowedForm(command);
    if (!allowed) {
      result.Refused = std::string(command);
      return result;
    }
    result.Commands.push_back(std::move(*allowed));
  }
  return result;
}

FtpServerAddress SplitServerName(std::string_view serverName) {
  const std::string_view name = Trimmed(serverName);
  const std::size_t blank = name.find(' ');
  if (blank != std::string_view::npos) {
    const std::string_view host = Trimmed(name.substr(0, blank));
    const std::string_view port = Trimmed(name.substr(blank));
    // At most five digits keeps stoi from overflowing. "host 2121" splits into host and port;
    // "host 70000" passes this test but fails the range below and stays whole as the host.
    if (!host.empty() && AllDigits(port) && port.size() <= 5) {
      const int number = std::stoi(std::string(port));
      if (number >= 1 && number <= 65535) return {std::string(host), std::string(port)};
    }
  }
  return {std::string(name), std::string()};
}

std::optional<UploadProblem> UploadFieldsProblem(const UploadFields& fields) {
  if (Trimmed(fields.ServerName).empty())
    return UploadProblem{"Es ist kein ftp-Server angegeben.", "No ftp server name is given."};
  if (fields.UserName.empty())
    return UploadProblem{"Es ist kein ftp-Benutzername angegeben.", "No ftp user name is given."};
  const struct {
    const std::string& value;
    std::string_view german;
    std::string_view english;
  } named[] = {
      {fields.ServerName, "Der Server-Name", "The server name"},
      {fields.UserName, "Der Benutzername", "The user name"},
      {fields.ServerDir, "Das Server-Verzeichnis", "The server directory"},
      {fields.FtpCommands, "Die zus\x84tzlichen ftp-Befehle", "The additional ftp commands"},
  };
  for (const auto& field : named) {
    if (!HasControlChar(field.value)) continue;
    return UploadProblem{std::string(field.german) + " enth\x84lt ein Steuerzeichen.",
                         std::string(field.english) + " holds a control character."};
  }
  // Comes after the control character check, so the refused command quoted in the message holds
  // none.
  const FtpCommandList commands = CheckFtpCommands(fields.FtpCommands);
  if (commands.Refused) {
    return UploadProblem{
        "Der ftp-Befehl \"" + *commands.Refused +
            "\" ist nicht erlaubt (erlaubt sind binary, ascii, passive, hash, trace und verbose).",
        "The ftp command \"" + *commands.Refused +
            "\" is not allowed (allowed are binary, ascii, passive, hash, trace and verbose)."};
  }
  return std::nullopt;
}

std::vector<std::string> ServerDirectoryCommands(std::string_view serverDir, bool firstUpload) {
  std::vector<std::string> commands;
  if (serverDir.empty()) return commands;
  const bool absolute = IsAbsoluteServerDir(serverDir);
  if (!firstUpload) {
    commands.push_back(FtpCommand("cd", WithSlashes(serverDir)));
    return commands;
  }
  // For "/www/docs" a first upload gives cd "/", mkdir "www", cd "www", mkdir "docs", cd "docs"; a
  // later one gives cd "/www/docs" alone.
  if (absolute) commands.push_back(FtpCommand("cd", "/"));
  for (const std::string& part : DirectoryComponents(serverDir)) {
    commands.push_back(FtpCommand("mkdir", part));
    commands.push_back(FtpCommand("cd", part));
  }
  return commands;
}

UploadFileNames UploadFileNamesOf(std::string_view htmlDir) {
  // The endings are appended directly, so "/home/u/site" gives "/home/u/site_ftp.tmp"; with a
  // final "/" the files would land inside the directory.
  const std::string dir(htmlDir);
  return {dir + "_ftpUpload.sh", dir + "_ftp.tmp", dir + "_uploaded"};
}

UploadScripts ComposeUploadScripts(const UploadScriptInput& input) {
  const std::size_t slash = input.HtmlDir.rfind('/');
  const std::string lastPart = slash == std::string::npos ? input.HtmlDir : input.HtmlDir.substr(slash + 1);
  return {ComposeShellScript(input, lastPart), ComposeFtpScript(input)};
}
