// The upload of the HTML pages: the comparison with the mirror or a chosen
// directory, the two scripts byte for byte against files written by hand,
// the quoting and refusals that keep names from changing what the scripts
// do, and the remembered passwords.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "external/ftp_passwords.h"
#include "external/upload_batch.h"
#include "external/upload_script.h"
#include "tests/support/environment_variable.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace fs = std::filesystem;

namespace {

// This page and the next differ only in the version inside the generator mark and have the same
// length, so a comparison has to forgive the mark to call them equal.
constexpr std::string_view kPage420 =
    "<html><head><META NAME=\"generator\" CONTENT=\"Quillmark 4.20\"></head><body>A</body></html>\r\n";
constexpr std::string_view kPage410 =
    "<html><head><META NAME=\"generator\" CONTENT=\"Quillmark 4.10\"></head><body>A</body></html>\r\n";

// The search goes on behind the inserted text, so a replacement that itself contains the searched
// text is not replaced again. The searched text must not be empty, since it would then be found at
// every position.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The mask drops the file type and keeps the permission bits together with setuid, setgid and
// sticky. A failed stat gives -1, which equals no real mode, so a missing file fails the
// comparison.
int ModeOf(const std::string& name) {
  struct stat st {};
  if (::stat(name.c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

// The directory iterator promises no order, so the names are sorted to make two listings
// comparable. Folders are listed by name but not entered.
std::vector<std::string> NamesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A project folder with an HTML directory "manual", the password file in a
// configuration folder of the test's own.
class UploadTest : public ::testing::Test {
 protected:
  // The HTML directory is made here but the mirror is not, so a test that adds no mirror files
  // runs as a first upload.
  UploadTest() {
    config.Set(dir / "config");
    fs::create_directories(html);
    ProjectSettingsRecord& p = t.c.ProjectSettings;
    p.ServerName = "ftp.example.org";
    p.UserName = "author";
    p.ServerDir = "/home/user/www";
  }

  // Runs the upload as a job and returns the job's end code, so a job that breaks off can be
  // checked like one that ends normally.
  std::int32_t Upload(const std::string& compareDir, Byte mode = kUploadWriteScript) {
    return RunAsJob(t.c, [&] { WriteUploadBatch(t.c, compareDir, html, mode); });
  }
  // The temporary folder has another name on each run, so the fixtures hold placeholders for it
  // and for the password file. The path of that file depends on XDG_CONFIG_HOME, which the
  // constructor has set by then.
  std::string Expected(std::string_view fixture) const {
    return Replaced(Replaced(ReadFixture("upload/" + std::string(fixture)), "@DIR@", dir.Path()), "@PASSWORDS@",
                    FtpPasswordFile());
  }

  // The folder must stay the first member: the paths below are built from it in order of
  // declaration, and it is destroyed last.
  TempDir dir;
  EnvironmentVariable config{"XDG_CONFIG_HOME"};
  TestCore t;
  const std::string html = dir / "manual";
  const std::string mirror = dir / "manual_uploaded";
  const std::string shellScript = dir / "manual_ftpUpload.sh";
  const std::string ftpScript = dir / "manual_ftp.tmp";
};

// With no mirror there is nothing to compare, so every page counts as new. The message list has
// neither directory lines nor a section for deletions.
TEST_F(UploadTest, AFirstUploadMakesTheAbsoluteServerDirectoryFromTheRootAndEveryFileIsNew) {
  dir.WriteFile("manual/a.html", kPage420);
  dir.WriteFile("manual/b.gif", "GIF89a");
  fs::create_directories(html + "/sub");  // folders are not uploaded

  EXPECT_EQ(Upload(mirror), kJobNormalEnd);

  EXPECT_EQ(ReadFile(shellScript), Expected("first_upload.sh"));
  EXPECT_EQ(ReadFile(ftpScript), Expected("first_upload_ftp.txt"));
  // Only the owner can run the shell script; the ftp commands are read, not run, and so get no
  // execute bit.
  EXPECT_EQ(ModeOf(shellScript), 0700);
  EXPECT_EQ(ModeOf(ftpScript), 0600);
  EXPECT_FALSE(fs::exists(mirror));  // the script makes it, after the upload
  const std::vector<std::string> expected = {"Writing the Upload batchfile manual_ftpUpload.sh",
                                             "---New/updated files:---", "a.html", "b.gif"};
  EXPECT_EQ(t.rep.messages, expected);
  EXPECT_TRUE(t.rep.errors.empty());
}

TEST_F(UploadTest, AFollowingUploadChangesToTheDirectoryDeletesVanishedPagesAndForgivesTheGeneratorMark) {
  // This value switches the messages to German, as the expected list below shows.
  t.c.IniSettings.Language = 1;
  ProjectSettingsRecord& p = t.c.ProjectSettings;
  // The settings are chosen to be awkward: a port behind the host, an apostrophe that must survive
  // shell quoting, the root as server directory, and a command list that ends in a semicolon.
  p.ServerName = "127.0.0.1 2121";
  p.UserName = "o'brien";
  p.ServerDir = "/";
  p.FtpCommands = "binary;hash;";
  dir.WriteFile("manual_uploaded/a.html", kPage410);  // only the version differs
  dir.WriteFile("manual_uploaded/b.html", "old text");
  dir.WriteFile("manual_uploaded/old.html", "gone");
  dir.WriteFile("manual/a.html", kPage420);
  dir.WriteFile("manual/b.html", "new text");  // same size, other bytes
  dir.WriteFile("manual/c.html", "new page");

  EXPECT_EQ(Upload(mirror), kJobNormalEnd);

  EXPECT_EQ(ReadFile(shellScript), Expected("following_upload.sh"));
  EXPECT_EQ(ReadFile(ftpScript), Expected("following_upload_ftp.txt"));
  // a.html is missing from the list because only its generator mark changed. Deletions come before
  // new pages. The umlauts are single bytes here, \x94 and \x84, not UTF-8 sequences.
  const std::vector<std::string> expected = {"Schreiben der Upload-Batchdatei manual_ftpUpload.sh",
                                             "Altes Verzeichnis: " + mirror,
                                             "Neues Verzeichnis: " + html,
                                             "---Zu l\x94schende Dateien:---",
                                             "old.html",
                                             "---Neue/ge\x84nderte Dateien:---",
                                             "b.html",
                                             "c.html"};
  EXPECT_EQ(t.rep.messages, expected);
}

TEST_F(UploadTest, CompareModeListsTheDifferencesAndWritesNothing) {
  // The comparison runs against a chosen directory instead of the mirror, with a blank in its
  // name.
  const std::string old = dir / "old copy";
  dir.WriteFile("old copy/a.html", "same");
  dir.WriteFile("old copy/gone.html", "x");
  dir.WriteFile("manual/a.html", "same");
  dir.WriteFile("manual/new.html", "y");
  // Both folders are listed before the run, so a script or a leftover helper file would show up as
  // an additional name.
  const std::vector<std::string> before = NamesIn(dir.Path());
  const std::vector<std::string> oldBefore = NamesIn(old);

  EXPECT_EQ(Upload(old, kUploadCompareOnly), kJobNormalEnd);

  EXPECT_EQ(NamesIn(dir.Path()), before);
  EXPECT_EQ(NamesIn(old), oldBefore);  // its existence is tested without a file of ours
  const std::vector<std::string> expected = {"Old Directory: " + old, "New Directory: " + html,
                                             "---files to delete:---", "gone.html",
                                             "---New/updated files:---", "new.html"};
  EXPECT_EQ(t.rep.messages, expected);
}

TEST_F(UploadTest, NothingChangedSaysSoAndEmptyDirectoriesAreReported) {
  dir.WriteFile("manual/a.html", kPage420);
  dir.WriteFile("manual_uploaded/a.html", kPage420);
  Upload(mirror);
  // An empty section says "none" rather than being left out, so the user sees that both
  // comparisons took place.
  EXPECT_TRUE(Contains(t.rep.AllMessages(), "---files to delete:---\nnone\n---New/updated files:---\nnone"));
  EXPECT_EQ(t.rep.errors,
            std::vector<std::string>{"No files have to be uploaded or deleted, the command file will have no effect."});

  // The recorder collects errors over several runs, so it is emptied before the second one. Both
  // directories now exist without files, and each is reported, the old one first; the exact
  // comparison shows that the notice about an ineffective command file does not join them.
  t.rep.errors.clear();
  fs::remove(html + "/a.html");
  fs::remove(mirror + "/a.html");
  Upload(mirror);
  const std::vector<std::string> expected = {"no files found in directory " + mirror,
                                             "no files found in directory " + html};
  EXPECT_EQ(t.rep.errors, expected);
}

TEST_F(UploadTest, AFileThatCannotBeReadIsReportedAndUploaded) {
  // Root reads every file the permissions forbid; this one fails to read
  // for everybody.
  std::string probe;
  // Reading this file from its start fails because nothing is mapped at address zero. If a system
  // allows it all the same, the test has no unreadable file to work with and is skipped.
  if (platform::ReadWholeFile("/proc/self/mem", probe).ok()) GTEST_SKIP() << "/proc/self/mem is readable here";
  fs::create_symlink("/proc/self/mem", html + "/memory.html");
  // The link's target reports a size of 0, the same as this empty file. With different sizes the
  // page would count as changed before its contents were read, and the error would not appear.
  dir.WriteFile("manual_uploaded/memory.html", "");  // equal sizes: the contents are read

  Upload(mirror);

  // A page that cannot be compared is treated as changed: one error is reported, and the page
  // still gets its put command.
  ASSERT_EQ(t.rep.errors.size(), 1u);
  EXPECT_TRUE(Contains(t.rep.errors[0], "Cannot read file: " + html + "/memory.html")) << t.rep.errors[0];
  EXPECT_TRUE(Contains(ReadFile(ftpScript), "put \"./memory.html\" \"memory.html\""));
}

TEST_F(UploadTest, AScriptThatCannotBeWrittenEndsTheJobWithCode12) {
  dir.WriteFile("manual/a.html", "a");
  // A folder cannot be opened for writing even by root, so the failure does not depend on who runs
  // the tests.
  fs::create_directories(shellScript);  // a folder stands at the script's name

  // Failing to write ends the job with a code of its own, unlike refused settings, after which the
  // job ends normally.
  EXPECT_EQ(Upload(mirror), 12);
  ASSERT_EQ(t.rep.errors.size(), 1u);
  EXPECT_TRUE(Contains(t.rep.errors[0], "Cannot write the file " + shellScript)) << t.rep.errors[0];
}

TEST_F(UploadTest, SettingsAndNamesTheScriptCannotCarryAreRefusedAndNothingIsWritten) {
  struct Case {
    const char* what;
    void (*change)(ProjectSettingsRecord&, const TempDir&);
    const char* error;
  };
  // Each case spoils one setting or adds one bad page name. A server name of a single blank counts
  // as none given.
  const Case cases[] = {
      {"line end in the server", [](ProjectSettingsRecord& p, const TempDir&) { p.ServerName = "a\nrm -rf /"; },
       "The server name holds a control character."},
      {"control character in the user", [](ProjectSettingsRecord& p, const TempDir&) { p.UserName = "a\x1b"; },
       "The user name holds a control character."},
      {"carriage return in the directory", [](ProjectSettingsRecord& p, const TempDir&) { p.ServerDir = "/a\r"; },
       "The server directory holds a control character."},
      {"shell escape", [](ProjectSettingsRecord& p, const TempDir&) { p.FtpCommands = "binary;!touch x"; },
       "The ftp command \"!touch x\" is not allowed (allowed are binary, ascii, passive, hash, trace and verbose)."},
      {"local file overwritten", [](ProjectSettingsRecord& p, const TempDir&) { p.FtpCommands = "get /etc/passwd"; },
       "The ftp command \"get /etc/passwd\" is not allowed (allowed are binary, ascii, passive, hash, trace and "
       "verbose)."},
      {"no server", [](ProjectSettingsRecord& p, const TempDir&) { p.ServerName = " "; },
       "No ftp server name is given."},
      {"no user", [](ProjectSettingsRecord& p, const TempDir&) { p.UserName.clear(); },
       "No ftp user name is given."},
      {"line end in a page name", [](ProjectSettingsRecord&, const TempDir& d) { d.WriteFile("manual/a\nb.html", "x"); },
       "The file name \"a\nb.html\" holds a control character."},
  };
  // Every case gets its own folder and recorder, so errors and files of one cannot be taken for
  // those of another. The settings are copied from the fixture, where they are valid, before the
  // case changes them.
  for (const Case& test : cases) {
    TempDir d;
    fs::create_directories(d / "manual");
    TestCore run;
    run.c.ProjectSettings = t.c.ProjectSettings;
    test.change(run.c.ProjectSettings, d);
    EXPECT_EQ(RunAsJob(run.c, [&] { WriteUploadBatch(run.c, d / "manual_uploaded", d / "manual", 1); }),
              kJobNormalEnd);
    // The reason comes first, then the notice that nothing was written. Although "manual" is empty
    // in the settings cases, no report about missing pages is added.
    ASSERT_EQ(run.rep.errors.size(), 2u) << test.what;
    EXPECT_EQ(run.rep.errors[0], test.error) << test.what;
    EXPECT_EQ(run.rep.errors[1], "The upload command file is not written.") << test.what;
    // Only the folder made above may be there: no shell script, no ftp commands, no mirror.
    EXPECT_EQ(NamesIn(d.Path()), std::vector<std::string>{"manual"}) << test.what;
  }
}

// The mirror still holds a page. Were a missing HTML directory taken for an empty one, that page
// would be listed for deletion on the server.
TEST_F(UploadTest, AMissingHtmlDirectoryDeletesNothing) {
  dir.WriteFile("manual_uploaded/a.html", "a");
  fs::remove_all(html);
  for (const Byte mode : {kUploadWriteScript, kUploadCompareOnly}) {
    t.rep.errors.clear();
    EXPECT_EQ(Upload(mirror, mode), kJobNormalEnd);
    ASSERT_FALSE(t.rep.errors.empty());
    EXPECT_EQ(t.rep.errors[0], "The HTML directory " + html + " does not exist; compile the project first.");
    // Write mode adds a second error to the first; compare mode, which has no script to write,
    // reports only the missing directory.
    EXPECT_EQ(t.rep.errors.size(), mode == kUploadWriteScript ? 2u : 1u);
  }
  EXPECT_EQ(NamesIn(dir.Path()), (std::vector<std::string>{"manual_uploaded"}));
  EXPECT_TRUE(t.rep.messages.empty());
}

TEST_F(UploadTest, NamesReachTheScriptsAsSingleWords) {
  // The last word is not a port number, so the whole text stays the host name and has to pass
  // through both kinds of quoting.
  t.c.ProjectSettings.ServerName = "x & touch PWNED";
  t.c.ProjectSettings.UserName = "$(touch PWNED2)";
  t.c.ProjectSettings.ServerDir = "it's \"here\"";
  dir.WriteFile("manual/a;b.html", "x");
  dir.WriteFile("manual/|touch P3.html", "x");

  Upload(mirror);

  const std::string shell = ReadFile(shellScript);
  // Inside single quotes the shell gives no meaning to & or $( ), so the text is assigned and not
  // run.
  EXPECT_TRUE(Contains(shell, "server='x & touch PWNED'\n"));
  EXPECT_TRUE(Contains(shell, "user='$(touch PWNED2)'\n"));
  EXPECT_TRUE(Contains(shell, "printf '%s\\n' 'open \"x & touch PWNED\"'\n"));
  // The -- ends the options of cp, and the quotes keep the semicolon from ending the command.
  EXPECT_TRUE(Contains(shell, "cp -p -- '" + html + "/a;b.html' '" + mirror + "/a;b.html'\n"));
  const std::string ftp = ReadFile(ftpScript);
  // The directory it's "here" is cut at each double quote: "it's ", then \", then "here", then \",
  // and an empty "" for what follows the last quote. Joined together, the pieces are one word.
  EXPECT_TRUE(Contains(ftp, "mkdir \"it's \"\\\"\"here\"\\\"\"\"\n")) << ftp;
  // An ftp client takes a local name that begins with | as a command to run. The ./ in front makes
  // it a path; the remote name stays as it is.
  EXPECT_TRUE(Contains(ftp, "put \"./|touch P3.html\" \"|touch P3.html\"\n")) << ftp;
}

// --- The pieces of the scripts ---

TEST(UploadScript, WordsOfTheShellAndOfFtp) {
  EXPECT_EQ(ShellWord("plain"), "'plain'");
  // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
  // follows, and the quotes open again.
  EXPECT_EQ(ShellWord("it's"), "'it'\\''s'");
  EXPECT_EQ(ShellWord("$(x) `y` \"z\""), "'$(x) `y` \"z\"'");
  EXPECT_EQ(FtpWord("a b"), "\"a b\"");
  // Ftp words follow the same scheme with double quotes; the text ends in a quote, so an empty
  // pair closes the word. A backslash within the quotes is left alone, as the next check shows.
  EXPECT_EQ(FtpWord("say \"hi\""), "\"say \"\\\"\"hi\"\\\"\"\"");
  EXPECT_EQ(FtpWord("back\\slash"), "\"back\\slash\"");
}

TEST(UploadScript, OnlyTheTransferSettingsPassAsAdditionalFtpCommands) {
  struct Case {
    std::string_view list;
    std::vector<std::string> commands;
    std::optional<std::string> refused;
  };
  // Entries are trimmed, turned to lower case and dropped when empty, so " BINARY ; Passive
  // auto;;verbose off" gives three commands. Names must be written out: "bin" is refused. An
  // argument passes only where the command takes one, as in "hash 64k" but not "binary on", and
  // "hash on off" has one too many.
  const Case cases[] = {
      {"binary;trace", {"binary", "trace"}, std::nullopt},
      {"binary;hash;", {"binary", "hash"}, std::nullopt},
      {" BINARY ; Passive auto;;verbose off", {"binary", "passive auto", "verbose off"}, std::nullopt},
      {"hash 64k;ascii", {"hash 64k", "ascii"}, std::nullopt},
      {"", {}, std::nullopt},
      {"binary;lcd /", {"binary"}, "lcd /"},
      {"!sh", {}, "!sh"},
      {"hash on off", {}, "hash on off"},
      {"binary on", {}, "binary on"},
      {"bin", {}, "bin"},
      {"put |date", {}, "put |date"},
  };
  for (const Case& test : cases) {
    const FtpCommandList result = CheckFtpCommands(test.list);
    // Commands accepted before a refused entry are still returned, as "binary" is before "lcd /".
    // A caller must therefore look at Refused before using the list.
    EXPECT_EQ(result.Commands, test.commands) << test.list;
    EXPECT_EQ(result.Refused, test.refused) << test.list;
  }
}

TEST(UploadScript, TheServerDirectoryIsReachedTheSameWayOnTheFirstAndLaterUploads) {
  struct Case {
    std::string_view dir;
    bool first;
    std::vector<std::string> commands;
  };
  // On a first upload each level is made and entered in turn, because mkdir need not create
  // missing parents; an absolute path starts with cd "/", a relative one from the login directory.
  // Later uploads need a single cd. Backslashes count as slashes, doubled and trailing slashes add
  // no level, and an empty directory gives no command.
  const Case cases[] = {
      {"/home/user/www", true,
       {"cd \"/\"", "mkdir \"home\"", "cd \"home\"", "mkdir \"user\"", "cd \"user\"", "mkdir \"www\"", "cd \"www\""}},
      {"/home/user/www", false, {"cd \"/home/user/www\""}},
      {"/", true, {"cd \"/\""}},
      {"/", false, {"cd \"/\""}},
      {"docs//en/", true, {"mkdir \"docs\"", "cd \"docs\"", "mkdir \"en\"", "cd \"en\""}},
      {"\\pub\\docs", false, {"cd \"/pub/docs\""}},
      {"\\pub\\docs", true, {"cd \"/\"", "mkdir \"pub\"", "cd \"pub\"", "mkdir \"docs\"", "cd \"docs\""}},
      {"", true, {}},
      {"", false, {}},
  };
  for (const Case& test : cases)
    EXPECT_EQ(ServerDirectoryCommands(test.dir, test.first), test.commands) << test.dir << " " << test.first;
}

TEST(UploadScript, TheServerNameMayEndInAPort) {
  struct Case {
    std::string_view name;
    std::string host;
    std::string port;
  };
  // The last word is split off only when it is a possible port. 65536 is one above the highest
  // port, so "host 65536" stays whole with an empty port; blanks around and between the parts are
  // dropped.
  const Case cases[] = {
      {"ftp.example.org", "ftp.example.org", ""},
      {" 127.0.0.1  2121 ", "127.0.0.1", "2121"},
      {"host 65536", "host 65536", ""},
      {"x & touch PWNED", "x & touch PWNED", ""},
  };
  for (const Case& test : cases) {
    const FtpServerAddress address = SplitServerName(test.name);
    EXPECT_EQ(address.Host, test.host) << test.name;
    EXPECT_EQ(address.Port, test.port) << test.name;
  }
}

TEST(UploadPages, OnlyTheGeneratorsVersionMarksAreForgiven) {
  struct Case {
    std::string_view old;
    std::string_view fresh;
    bool differ;
  };
  // The mark may stand in a meta tag, an HTML comment or a script header, and upper and lower case
  // are not told apart in the meta tag. It has to be complete: "4.10 is out" goes on behind the
  // version, and "4.1x" is no version number, so these pages count as different.
  const Case cases[] = {
      {kPage410, kPage420, false},
      {"<meta name=\"generator\" content=\"Quillmark 4.10\">x", "<META NAME=\"generator\" CONTENT=\"Quillmark 4.20\">x",
       false},
      {"<!-- generated by Quillmark 4.10 -->", "<!-- generated by Quillmark 4.20 -->", false},
      {"   Javascript program generated by Quillmark 4.10,", "   Javascript program generated by Quillmark 4.20,",
       false},
      // A change beside the mark, or text that only looks like a mark, counts.
      {"<META NAME=\"generator\" CONTENT=\"Quillmark 4.10\">a", "<META NAME=\"generator\" CONTENT=\"Quillmark 4.20\">b",
       true},
      {"content=\"Quillmark 4.10 is out\"", "content=\"Quillmark 4.20 is out\"", true},
      {"<META NAME=\"generator\" CONTENT=\"Quillmark 4.1x\">", "<META NAME=\"generator\" CONTENT=\"Quillmark 4.20\">",
       true},
  };
  for (const Case& test : cases) EXPECT_EQ(PagesDiffer(test.old, test.fresh), test.differ) << test.old;
}

// --- Remembered passwords ---

TEST(FtpPasswords, AreKeptPerServerAndUserInAFileOnlyTheOwnerReads) {
  TempDir dir;
  EnvironmentVariable config("XDG_CONFIG_HOME");
  config.Set(dir / "config");
  // No password file exists yet, and looking one up then finds nothing instead of failing.
  EXPECT_FALSE(LookUpFtpPassword("ftp.example.org", "author"));

  ASSERT_TRUE(RememberFtpPassword("ftp.example.org", "author", "s3cr3t pass").ok());
  ASSERT_TRUE(RememberFtpPassword("ftp.example.org", "other", "x").ok());
  // The same server and user replace the earlier entry instead of adding a second one, while the
  // entry of the other user stays.
  ASSERT_TRUE(RememberFtpPassword("ftp.example.org", "author", "n\"ew").ok());
  EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "author"), "n\"ew");
  EXPECT_EQ(LookUpFtpPassword("ftp.example.org", "other"), "x");
  // User names are compared with their case, so "Author" is a different user.
  EXPECT_FALSE(LookUpFtpPassword("ftp.example.org", "Author"));
  EXPECT_EQ(FtpPasswordFile(), dir / "config/quillo/ftp-passwords");
  EXPECT_EQ(ModeOf(FtpPasswordFile()), 0600);
  // The folder is closed to others as well as the file, so they cannot even list it.
  EXPECT_EQ(ModeOf(dir / "config/quillo"), 0700);

  // A line of another form, written by hand, stays.
  const std::string bytes = ReadFile(FtpPasswordFile()) + "# a note\n";
  dir.WriteFile("config/quillo/ftp-passwords", bytes);
  ASSERT_TRUE(ForgetFtpPassword("ftp.example.org", "author").ok());
  EXPECT_FALSE(LookUpFtpPassword("ftp.example.org", "author"));
  // Each entry is a line of server, user and password separated by tabs. A tab or line end inside
  // a value would break this form. Forgetting removes just the matching line and leaves the rest
  // in order.
  EXPECT_EQ(ReadFile(FtpPasswordFile()), "ftp.example.org\tother\tx\n# a note\n");
  // Forgetting an entry that does not exist counts as success, so callers need not look it up
  // first.
  EXPECT_TRUE(ForgetFtpPassword("nobody", "none").ok());
}

}  // namespace
