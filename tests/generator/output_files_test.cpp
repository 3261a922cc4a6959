// What a run does to the files around it, for every target: links planted
// at the names of its outputs are replaced and never written through; a disk
// that fills up stops the run with the file's full path and the system's
// reason, and leaves every old output whole and no temporary file behind;
// FIFOs and devices offered as inputs are refused instead of blocking the
// run; nothing outside the project's folder changes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/settings_reader.h"
#include "core/startup.h"
#include "generator/generate.h"
#include "parser/link_pass.h"
#include "platform/paths.h"
#include "tests/support/fifo.h"
#include "tests/support/files.h"
#include "tests/support/full_disk.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/sources.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kTargets = {"html", "htmlhelp", "ipf", "winhelp3", "winhelp4", "rtftext"};

constexpr std::string_view kManual = kProjectFilesManual;

// The manual with a long chapter: more than the small disks below take.
std::string LongManual() {
  std::string source(kManual);
  source += ".1\r\nA long chapter\r\n\r\n";
  for (int i = 0; i < 4000; ++i) source += "Line " + std::to_string(i) + " of the long chapter with some words.\r\n";
  return source;
}

// The project's inputs: the source, the settings and the graphics.
bool IsInput(const std::string& name) {
  return name == "doc.txt" || name == "doc.ini" || name.rfind("pics", 0) == 0;
}

struct Outcome {
  std::int32_t code = 0;
  std::string errors;
};

// One compile of the source file `sourceName` to `target` in the current
// directory, with the settings file "doc.ini" there; `prepare` may change the
// core after the settings are read.
Outcome CompileHere(std::string_view target, const std::string& sourceName,
                    const std::function<void(Core&)>& prepare = {}) {
  Core c;
  RecordingReporter rep(c);
  InitCoreUnit(c);
  InitParserUnit(c);
  ResetRunOptions(c);
  c.ProjectSettings.IniFileName = "doc.ini";
  AddSourceFile(c, sourceName);
  SetTargetFormat(c, target);
  Outcome outcome;
  outcome.code = RunAsJob(c, [&] { ReadIniFile(c, 1); });
  if (outcome.code == kJobNormalEnd) {
    if (prepare) prepare(c);
    outcome.code = RunAsJob(c, [&] { Generate(c); });
  }
  outcome.errors = rep.AllErrors();
  return outcome;
}

// One compile of `source` to `target` in the project folder `dir`, which is
// the current directory while it runs: the settings of the help-project
// tests, the graphic directory "pics".  `prepare` may change the core first.
Outcome CompileIn(const fs::path& dir, std::string_view target, std::string_view source,
                  const std::function<void(Core&)>& prepare = {}) {
  ScopedCurrentDir inProject(dir);
  if (!fs::exists(dir / "doc.ini")) std::ofstream(dir / "doc.ini", std::ios::binary) << ReadFixture("help_projects_settings.ini");
  std::ofstream(dir / "doc.txt", std::ios::binary) << source;
  fs::create_directories(dir / "pics");
  if (!fs::exists(dir / "pics/logo.gif")) std::ofstream(dir / "pics/logo.gif", std::ios::binary) << "GIF89a....";
  if (!fs::exists(dir / "pics/logo.bmp")) std::ofstream(dir / "pics/logo.bmp", std::ios::binary) << "BM....";
  return CompileHere(target, "doc.txt", [&](Core& c) {
    c.GraphicDirList = {"pics"};
    c.ProjectSettings.SearchGraphicFiles = 1;
    if (prepare) prepare(c);
  });
}

// The outputs in the project folder: every name that is no input.
std::map<std::string, std::string> Outputs(const fs::path& dir) {
  std::map<std::string, std::string> outputs = TreeSnapshot(dir);
  std::erase_if(outputs, [](const auto& entry) { return IsInput(entry.first) || entry.second == "<folder>"; });
  return outputs;
}

TEST(OutputFiles, LinksPlantedAtOutputNamesAreReplacedNotWrittenThrough) {
  for (const std::string& target : kTargets) {
    SCOPED_TRACE(target);
    TempDir root;
    const fs::path dir = root / "project";
    const fs::path outside = root / "outside";
    fs::create_directories(dir);
    fs::create_directories(outside);
    ASSERT_EQ(CompileIn(dir, target, kManual).code, kJobNormalEnd);
    const std::map<std::string, std::string> first = Outputs(dir);
    ASSERT_GE(first.size(), 2u);
    // Every output, the picture's copy among them, gives way to a link to a
    // file of someone else's.
    int n = 0;
    for (const auto& [name, bytes] : first) {
      fs::remove(dir / name);
      const fs::path victim = outside / ("victim" + std::to_string(++n));
      std::ofstream(victim, std::ios::binary) << "not the run's " << n;
      fs::create_symlink(victim, dir / name);
    }
    const auto before = TreeSnapshot(outside);
    const Outcome second = CompileIn(dir, target, kManual);
    ASSERT_EQ(second.code, kJobNormalEnd) << second.errors;
    EXPECT_EQ(TreeSnapshot(outside), before);
    const std::map<std::string, std::string> outputs = Outputs(dir);
    for (const auto& [name, bytes] : first) {
      ASSERT_EQ(outputs.count(name), 1u) << name;
      EXPECT_FALSE(fs::is_symlink(dir / name)) << name;
      EXPECT_FALSE(outputs.at(name).empty()) << name;
    }
    // Nothing but the outputs of the first run: no temporary file is left.
    EXPECT_EQ(outputs.size(), first.size());
  }
}

// A link at an output's name that leads to the run's own source is replaced
// like any other: the source stays as it is.
TEST(OutputFiles, ALinkToTheSourceAtAnOutputNameLeavesTheSourceAlone) {
  for (const std::string target : {"ipf", "html"}) {
    SCOPED_TRACE(target);
    TempDir dir;
    const std::string manual(kManual);
    ASSERT_EQ(CompileIn(fs::path(dir.Path()), target, manual).code, kJobNormalEnd);
    const std::string output = target == "ipf" ? "doc.IPF" : "doc/N002.html";
    fs::remove(dir / output);
    fs::create_symlink(dir / "doc.txt", dir / output);
    const Outcome again = CompileIn(fs::path(dir.Path()), target, manual);
    ASSERT_EQ(again.code, kJobNormalEnd) << again.errors;
    EXPECT_EQ(ReadFile(dir / "doc.txt"), manual);
    EXPECT_FALSE(fs::is_symlink(dir / output));
  }
}

// The disk that fills up during the run: a small file system where the test
// may mount one, else a limit on the size of a file.
struct FullDisk {
  std::unique_ptr<SmallFileSystem> fileSystem;
  std::string reason;

  FullDisk() : fileSystem(std::make_unique<SmallFileSystem>(320)) {
    reason = fileSystem->Mounted() ? "(No space left on device)" : "(File too large)";
  }
  const TempDir& Dir() const { return fileSystem->Dir(); }
};

TEST(OutputFiles, AFullDiskLeavesTheOldOutputsWholeAndNoTemporary) {
  const std::string longManual = LongManual();
  for (const std::string& target : kTargets) {
    SCOPED_TRACE(target);
    // What a complete run of the long manual writes, on a disk with room.
    TempDir roomy;
    ASSERT_EQ(CompileIn(fs::path(roomy.Path()), target, longManual).code, kJobNormalEnd);
    const std::map<std::string, std::string> complete = Outputs(roomy.Path());

    FullDisk disk;
    const fs::path dir = fs::path(disk.Dir().Path()) / "project";
    const fs::path outside = fs::path(disk.Dir().Path()) / "outside";
    fs::create_directories(dir);
    fs::create_directories(outside);
    std::ofstream(outside / "other.txt") << "someone else's file";
    ASSERT_EQ(CompileIn(dir, target, kManual).code, kJobNormalEnd);
    const std::map<std::string, std::string> old = Outputs(dir);
    const auto outsideBefore = TreeSnapshot(outside);

    Outcome failed;
    {
      std::unique_ptr<FileSizeLimit> limit;
      if (!disk.fileSystem->Mounted()) limit = std::make_unique<FileSizeLimit>(64 * 1024);
      failed = CompileIn(dir, target, longManual);
    }
    EXPECT_EQ(failed.code, kJobCannotCreateOutput) << failed.errors;
    // The message names the file with its full path, and the reason.
    EXPECT_TRUE(Contains(failed.errors, "target file " + dir.string() + "/")) << failed.errors;
    EXPECT_TRUE(Contains(failed.errors, disk.reason + ". Program stopped.")) << failed.errors;
    EXPECT_EQ(TreeSnapshot(outside), outsideBefore);
    // Every output is the old one or a complete new one; nothing else stands
    // beside them.
    for (const auto& [name, bytes] : Outputs(dir)) {
      const auto wasThere = old.find(name);
      const auto isComplete = complete.find(name);
      const bool whole = (wasThere != old.end() && wasThere->second == bytes) ||
                         (isComplete != complete.end() && isComplete->second == bytes) ||
                         name == "Doc.html";  // the report page tells the time of its run
      EXPECT_TRUE(whole) << name << ": " << bytes.size() << " bytes";
    }
  }
}

TEST(OutputFiles, AStoppedRunLeavesTheOldOutputWhole) {
  for (const std::string target : {"ipf", "rtftext"}) {
    TempDir dir;
    ASSERT_EQ(CompileIn(fs::path(dir.Path()), target, kManual).code, kJobNormalEnd);
    const std::map<std::string, std::string> old = Outputs(dir.Path());
    const Outcome stopped =
        CompileIn(fs::path(dir.Path()), target, LongManual(), [](Core& c) { c.UserCancel = 1; });
    EXPECT_EQ(stopped.code, kJobUserBreak) << target;
    EXPECT_EQ(Outputs(dir.Path()), old) << target;
  }
}

// Each kind of input offered as a FIFO: the run ends with its message and
// without reading it.
TEST(OutputFiles, FifosAsInputsAreRefusedWithoutWaiting) {
  struct Case {
    const char* what;
    const char* target;
    const char* fifo;    // in the project folder
    std::string source;  // empty: the manual
    const char* message;
  };
  const std::vector<Case> cases = {
      {"source", "ipf", "part.txt", "", "Source file part.txt is not a regular file and is not read."},
      {"settings", "ipf", "doc.ini", "", "ini file doc.ini is not a regular file and is not read."},
      {"head file", "html", "EVERY.head", "", "Head file EVERY.head is not a regular file and is not read."},
      {"included HTML file", "html", "part.htm", ".1\r\nA\r\n\r\n.HF part.htm\r\n",
       "HTML file part.htm is not a regular file and is not read."},
      {"panel identifiers of another project", "ipf", "other.PAN", ".1\r\nA\r\n.EX other.inf\r\n.ID X\r\n",
       "file other.PAN is not a regular file and is not read."},
      {"picture", "html", "pics/logo.gif", "", "graphics file pics/logo.gif is not a regular file and is not read."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    TempDir dir;
    fs::create_directories(dir / "pics");
    WatchedFifo fifo(dir / k.fifo);
    ASSERT_TRUE(fifo.Created());
    const Outcome outcome = CompileIn(fs::path(dir.Path()), k.target, k.source.empty() ? kManual : k.source,
                                      [&](Core& c) {
                                        if (std::string_view(k.what) == "source") AddSourceFile(c, k.fifo);
                                      });
    EXPECT_FALSE(fifo.Unblocked()) << "the run waited for the FIFO";
    EXPECT_TRUE(Contains(outcome.errors, k.message)) << outcome.errors;
  }
}

// A source whose name begins with a dot: the pages go to a folder named for
// the whole name without its extension, never to the source's folder; a name
// that leaves nothing but dots is refused before anything is written.
TEST(OutputFiles, ASourceNameWithALeadingDotGetsATargetFolderOfItsOwn) {
  TempDir dir;
  const std::string manual(kManual);
  std::ofstream(dir / ".notes.txt", std::ios::binary) << manual;
  const Outcome notes = CompileIn(fs::path(dir.Path()), "html", manual, [](Core& c) {
    c.SourceFileList.clear();
    AddSourceFile(c, ".notes.txt");
  });
  ASSERT_EQ(notes.code, kJobNormalEnd) << notes.errors;
  EXPECT_TRUE(fs::exists(dir / ".notes/Intro.html"));
  EXPECT_FALSE(fs::exists(dir / "Intro.html"));
}

// ".txt" and "..txt" in the file system's root: the run is refused (11) and
// writes nothing.  It runs in a child process shut into a folder of its own
// (chroot), so that a run that did write could write nowhere else.
TEST(OutputFiles, ASourceNameOfDotsOnlyIsRefused) {
  for (const char* name : {".txt", "..txt"}) {
    SCOPED_TRACE(name);
    TempDir jail;
    std::ofstream(jail / name, std::ios::binary) << kManual;
    std::ofstream(jail / "doc.ini", std::ios::binary) << ReadFixture("help_projects_settings.ini");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::chroot(jail.Path().c_str()) != 0 || ::chdir("/") != 0) ::_exit(77);
      const Outcome outcome = CompileHere("html", name);
      const bool refused = outcome.code == kJobMissingInput &&
                           Contains(outcome.errors, "gives no target directory: it needs a name before its extension.");
      ::_exit(refused ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no chroot for this user: the run in the root is not tried";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run was not refused";
    EXPECT_EQ(TreeSnapshot(jail.Path()).size(), 2u) << "a file was written";
  }
}

TEST(OutputFiles, ADeviceAsTheSettingsFileIsRefused) {
  TempDir dir;
  fs::create_symlink("/dev/null", dir / "doc.ini");
  const Outcome outcome = CompileIn(fs::path(dir.Path()), "ipf", kManual);
  EXPECT_EQ(outcome.code, kJobMissingInput);
  EXPECT_TRUE(Contains(outcome.errors, "ini file doc.ini is not a regular file and is not read.")) << outcome.errors;
}

}  // namespace
