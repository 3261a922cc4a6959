// The graphics files of a run: the copy into the target by time stamp, the
// list of handled files, addresses, sizes, background images and the check
// for missing files.
#include "generator/graphics_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/startup.h"
#include "generator/run_state.h"
#include "platform/paths.h"
#include "tests/support/files.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// An HTML run whose target directory is "doc" and whose graphic path is
// "pics1;pics2" inside a temporary directory.
struct GraphicsRun : TestRun {
  // Sources, target and any leftovers of a test all lie below this directory, so a test can check
  // the exact content of "doc".
  TempDir dir;
  // The largest offset used is 40 hours, so every stamp stays at least 200 hours in the past. A
  // copy that kept the time of its writing would therefore differ clearly from its source.
  const fs::file_time_type base = fs::file_time_type::clock::now() - 240h;

  // With both letter settings at 0, names come out in lower case. The order of `GraphicDirList` is
  // the search order, and `SourceStem` serves as the target directory for HTML. All three
  // directories are created here because a copy into a missing one stops the job.
  GraphicsRun() {
    c.TargetFlags.TargetHtml = 1;
    c.IniSettings.FirstLetterUpper = 0;
    c.IniSettings.OtherLettersUpper = 0;
    c.ProjectSettings.SearchGraphicFiles = 1;
    c.SourceStem = dir / "doc";
    c.GraphicDirList = {dir / "pics1", dir / "pics2"};
    fs::create_directories(dir / "doc");
    fs::create_directories(dir / "pics1");
    fs::create_directories(dir / "pics2");
  }

  // A file with its time stamp `age` hours after `base`.
  void Put(const std::string& relative, const std::string& bytes, int hours) {
    // Written first and stamped second, since writing sets the time to now.
    dir.WriteFile(relative, bytes);
    fs::last_write_time(dir / relative, base + std::chrono::hours(hours));
  }
  fs::file_time_type Stamp(const std::string& relative) { return fs::last_write_time(dir / relative); }

  // Returns the job's end code and changes `name` in place; a std::string variable selects this
  // overload. It suits runs that are expected to fail.
  std::int32_t Update(std::string& name) {
    return RunAsJob(c, [&] { UpdateGraphicsFile(c, name); });
  }
  // For literals and views: works on its own copy, requires a normal end and returns the name as
  // the output would use it.
  std::string Update(std::string_view name) {
    std::string changed(name);
    // `changed` is a modifiable std::string, so this calls the overload above and not itself.
    EXPECT_EQ(Update(changed), kJobNormalEnd) << rep.AllErrors();
    return changed;
  }
  // A new run of the same project.
  void NextRun() {
    // Only the run's memory is cleared. The files in "doc" and their stamps stay, which is what a
    // second run has to judge by.
    ResetGraphicsFiles(c);
    c.GraphicsUsedCount = 0;
    rep.messages.clear();
  }
  std::vector<std::string> DocFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir / "doc")) names.push_back(entry.path().filename());
    // A directory is listed in no guaranteed order, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST(GraphicsFiles, CopiesTheFirstDirectorysFileWithItsTimeStampOnce) {
  GraphicsRun run;
  const std::string picture(3000, '\x7f');
  run.Put("pics1/logo.gif", picture, 10);
  // Ten hours newer than the file in "pics1", yet not chosen: the order of the directories
  // decides, not the time.
  run.Put("pics2/logo.gif", "newer but second", 20);

  EXPECT_EQ(run.Update("logo.gif"), "logo.gif");
  EXPECT_EQ(ReadFile(run.dir / "doc/logo.gif"), picture);
  // Later runs compare time stamps, so the copy must carry its source's stamp to count as up to
  // date.
  EXPECT_EQ(run.Stamp("doc/logo.gif"), run.Stamp("pics1/logo.gif"));
  EXPECT_EQ(run.DocFiles(), std::vector<std::string>{"logo.gif"});  // no temporary left
  EXPECT_FALSE(run.rep.MessagesContain("updating"));  // a missing target is no update
  // Fatal, because the next checks index the list.
  ASSERT_EQ(run.c.GraphicsFileList.size(), 1u);
  EXPECT_EQ(run.c.GraphicsFileList[0].Exists, 1);
  EXPECT_EQ(run.c.GraphicsFileList[0].Size, 3000);
  EXPECT_EQ(run.c.GraphicsFileList[0].Name, "logo.gif");

  // The same picture again in this run: handled once, counted once.
  run.Update("logo.gif");
  EXPECT_EQ(run.c.GraphicsFileList.size(), 1u);
  EXPECT_EQ(run.c.GraphicsUsedCount, 1);

  // A second run copies nothing.
  run.NextRun();
  run.Put("doc/logo.gif", "kept", 10);  // as new as the source
  run.Update("logo.gif");
  // Equal stamps mean no copy. The differing content proves it, as a copy would have brought back
  // the 3000 bytes.
  EXPECT_EQ(ReadFile(run.dir / "doc/logo.gif"), "kept");
  EXPECT_TRUE(run.rep.messages.empty());
  // The size is taken from the target, 4 bytes of "kept", and not from the source.
  EXPECT_EQ(run.c.GraphicsFileList[0].Size, 4);
}

TEST(GraphicsFiles, AnOlderTargetIsUpdated) {
  GraphicsRun run;
  run.Put("pics1/logo.gif", "new picture", 30);
  run.Put("doc/logo.gif", "old", 5);
  // An interrupted copy of an earlier run is not taken for the target.
  run.Put("doc/logo.gif.qlcopy~", "half", 40);
  run.Update("logo.gif");
  EXPECT_EQ(ReadFile(run.dir / "doc/logo.gif"), "new picture");
  EXPECT_EQ(run.Stamp("doc/logo.gif"), run.Stamp("pics1/logo.gif"));
  // The message belongs to replacing an existing target; a first copy gives none.
  EXPECT_EQ(run.rep.messages, std::vector<std::string>{"updating graphics file logo.gif"});
  EXPECT_EQ(run.c.GraphicsFileList[0].Size, 11);
}

TEST(GraphicsFiles, ATargetNewerThanItsSourceOrWithoutOneStays) {
  GraphicsRun run;
  run.Put("pics2/a.gif", "source", 5);
  // One hour newer than the source is enough to keep the target.
  run.Put("doc/a.gif", "target", 6);
  run.Put("doc/b.gif", "only in target", 1);
  run.Update("a.gif");
  run.Update("b.gif");
  EXPECT_EQ(ReadFile(run.dir / "doc/a.gif"), "target");
  EXPECT_EQ(ReadFile(run.dir / "doc/b.gif"), "only in target");
  EXPECT_TRUE(run.rep.messages.empty());
  ASSERT_EQ(run.c.GraphicsFileList.size(), 2u);
  // A picture found only in the target directory counts as present, with its size of 14 bytes.
  EXPECT_EQ(run.c.GraphicsFileList[1].Exists, 1);
  EXPECT_EQ(run.c.GraphicsFileList[1].Size, 14);
}

TEST(GraphicsFiles, NamesAddressesAndLetterCase) {
  GraphicsRun run;
  run.c.IniSettings.FirstLetterUpper = 1;
  run.c.IniSettings.OtherLettersUpper = 1;
  run.Put("pics1/PIC.GIF", "x", 1);
  // Addresses go to the external links unchanged.
  for (const char* address : {"http://a.de/p.gif", "https://b.de/p.gif", "ftp://c.de/p.gif"})
    EXPECT_EQ(run.Update(address), address);
  // Addresses are collected in the order of their use and never enter the list of graphics files.
  EXPECT_EQ(run.c.ExternalLinkList,
            (std::vector<std::string>{"http://a.de/p.gif", "https://b.de/p.gif", "ftp://c.de/p.gif"}));
  EXPECT_TRUE(run.c.GraphicsFileList.empty());
  // Upper case is no address: it is searched as a file.
  EXPECT_EQ(run.Update("HTTP://x.gif"), "X.GIF");
  // The directory goes at either separator, the letter case follows the settings.
  EXPECT_EQ(run.Update("sub\\pic.gif"), "PIC.GIF");
  EXPECT_EQ(run.Update("sub/pic.gif"), "PIC.GIF");
  EXPECT_TRUE(fs::exists(run.dir / "doc/PIC.GIF"));
  // A reference with a directory is handled (and listed) each time.
  EXPECT_EQ(run.c.GraphicsFileList.size(), 3u);
  EXPECT_EQ(run.c.GraphicsUsedCount, 3);
}

TEST(GraphicsFiles, NoSearchOrBitmapDirectoryLeavesNamesAlone) {
  for (int variant = 0; variant < 2; ++variant) {
    // Built anew for each variant, so that the setting changed by the first cannot affect the
    // second.
    GraphicsRun run;
    run.Put("pics1/pic.gif", "x", 1);
    // Either condition alone must switch the handling off: no search wanted, or a bitmap directory
    // in use.
    if (variant == 0)
      run.c.ProjectSettings.SearchGraphicFiles = 0;
    else
      run.c.BitmapDirUsed = 1;
    // Neither the directory nor the letter case is touched, unlike in a run that searches.
    EXPECT_EQ(run.Update("Sub\\Pic.GIF"), "Sub\\Pic.GIF");
    EXPECT_FALSE(fs::exists(run.dir / "doc/pic.gif"));
    EXPECT_TRUE(run.c.GraphicsFileList.empty());
    EXPECT_EQ(GraphicsFileSizeKb(run.c, "pic.gif"), -1);
  }
}

TEST(GraphicsFiles, MissingFilesAreReportedAfterTheRun) {
  GraphicsRun run;
  run.Put("pics1/here.gif", "x", 1);
  run.Update("gone.gif");
  run.Update("here.gif");
  run.Update("pics/..");  // no plain file name: looked up nowhere
  EXPECT_EQ(run.c.GraphicsFileList[0].Exists, 0);
  // -1 marks a missing file, since 0 would be a valid size.
  EXPECT_EQ(run.c.GraphicsFileList[0].Size, -1);
  run.c.GraphicsMissing = 0;
  CheckGraphicsFiles(run.c);
  // A flag and not a count: two files are missing here.
  EXPECT_EQ(run.c.GraphicsMissing, 1);
  // The heading comes once, before the names in the order of their use; here.gif was found and is
  // not mentioned.
  EXPECT_EQ(run.rep.errors, (std::vector<std::string>{"Warning:", "graphics file gone.gif missing.",
                                                      "graphics file .. missing."}));
  // Without the search nothing is reported and nothing is missing.
  run.rep.errors.clear();
  run.c.ProjectSettings.SearchGraphicFiles = 0;
  CheckGraphicsFiles(run.c);
  // The check sets the flag back itself; it was still 1 from the call before.
  EXPECT_EQ(run.c.GraphicsMissing, 0);
  EXPECT_TRUE(run.rep.errors.empty());
}

TEST(GraphicsFiles, SizesInKilobytes) {
  GraphicsRun run;
  // Sizes round to the nearest thousand bytes: 1499 gives 1, 1500 gives 2 and 400 gives 0. A
  // result of 0 is thus a small file that exists, while -1 says that no size is known.
  run.Put("pics1/a.gif", std::string(1499, 'a'), 1);
  run.Put("pics1/b.gif", std::string(1500, 'b'), 1);
  run.Put("pics1/c.gif", std::string(400, 'c'), 1);
  for (const char* name : {"a.gif", "b.gif", "c.gif", "d.gif"}) run.Update(name);
  EXPECT_EQ(GraphicsFileSizeKb(run.c, "a.gif"), 1);
  EXPECT_EQ(GraphicsFileSizeKb(run.c, "B.GIF"), 2);  // through the letter-case rule
  EXPECT_EQ(GraphicsFileSizeKb(run.c, "c.gif"), 0);
  EXPECT_EQ(GraphicsFileSizeKb(run.c, "d.gif"), -1);  // missing
  EXPECT_EQ(GraphicsFileSizeKb(run.c, "e.gif"), -1);  // not listed
}

TEST(GraphicsFiles, BackgroundAttributes) {
  GraphicsRun run;
  run.Put("pics1/back.gif", "bg", 1);
  // Gives the shortened name of the unquoted case a real file to be found.
  run.Put("pics1/ack.gif", "other", 1);
  ASSERT_EQ(RunAsJob(run.c, [&] {
              // The attribute name matches in upper case as well, and only the first background of
              // a line is used.
              ScanBackgroundAttribute(run.c, "TEXT=\"#000000\" BACKGROUND=\"Back.GIF\" background=\"x.gif\"");
              ScanBackgroundAttribute(run.c, "bgcolor=white");
              // Without quotes the first character is lost.
              ScanBackgroundAttribute(run.c, "background=back.gif");
            }),
            kJobNormalEnd);
  // Two entries for three scans: neither the second background nor bgcolor added one.
  ASSERT_EQ(run.c.GraphicsFileList.size(), 2u);
  EXPECT_EQ(run.c.GraphicsFileList[0].Name, "back.gif");
  EXPECT_EQ(run.c.GraphicsFileList[1].Name, "ack.gif");
  EXPECT_TRUE(fs::exists(run.dir / "doc/back.gif"));
}

TEST(GraphicsFiles, OtherTargetsCopyIntoTheCurrentDirectory) {
  GraphicsRun run;
  // The constructor chose HTML, so its flag has to go before another target is set.
  run.c.TargetFlags = TargetFlagsRecord{};
  run.c.TargetFlags.TargetIpf = 1;
  run.Put("pics2/pic.bmp", "bitmap", 1);
  const std::string before = platform::CurrentDirectory();
  // For IPF the copy goes to the current directory and not to "doc", so the test moves into its
  // own directory first.
  ASSERT_TRUE(platform::SetCurrentDirectory(run.dir.Path()).ok());
  run.Update("pic.bmp");
  ASSERT_TRUE(platform::SetCurrentDirectory(before).ok());
  EXPECT_EQ(ReadFile(run.dir / "pic.bmp"), "bitmap");
}

TEST(GraphicsFiles, ATargetThatCannotBeWrittenStopsTheJob) {
  GraphicsRun run;
  // This directory is never created, so the copy cannot be written.
  run.c.SourceStem = run.dir / "nodir";
  run.Put("pics1/pic.gif", "x", 1);
  std::string name = "pic.gif";
  // Passing a variable selects the overload that returns the end code; the other one would demand
  // a normal end.
  EXPECT_EQ(run.Update(name), kJobCannotCreateOutput);
  EXPECT_EQ(run.rep.errors,
            std::vector<std::string>{"Error while creating target file " + run.dir.Path() +
                                     "/nodir/pic.gif (No such file or directory). Program stopped."});
  // The failed copy must not leave a newly made target directory behind.
  EXPECT_FALSE(fs::exists(run.dir / "nodir"));
}

TEST(GraphicsFiles, ProjectInputsStayInsideTheProjectsDirectories) {
  GraphicsRun run;
  run.dir.WriteFile("proj/src/doc.txt", "source");
  run.dir.WriteFile("proj/src/part.htm", "part");
  run.dir.WriteFile("proj/inc.htm", "inc");
  run.dir.WriteFile("pics1/pic.htm", "in the graphic path");
  // The file exists, so the lookup has to answer Outside for it and not Missing.
  run.dir.WriteFile("elsewhere/x.htm", "outside");
  run.c.SourceFileList.push_back(SourceFileNode{1, "src\\doc.txt"});
  const std::string before = platform::CurrentDirectory();
  // Relative names are looked up from here, which makes "proj" the project's own directory for the
  // cases below.
  ASSERT_TRUE(platform::SetCurrentDirectory(run.dir / "proj").ok());
  struct Case {
    std::string name;
    ProjectInputLookup result;
  };
  // Found covers the current directory, the directory "src" below it and the graphic path. Letter
  // case and separator do not matter, and ".." is accepted as long as the result stays inside:
  // "src/../inc.htm" ends at "inc.htm". An absolute name is judged by the same rule, so "pics1"
  // passes and "elsewhere" does not.
  const std::vector<Case> cases = {
      {"inc.htm", ProjectInputLookup::Found},
      {"INC.HTM", ProjectInputLookup::Found},
      {"src\\part.htm", ProjectInputLookup::Found},
      {"src/../inc.htm", ProjectInputLookup::Found},
      {run.dir / "pics1/pic.htm", ProjectInputLookup::Found},
      {"..\\elsewhere\\x.htm", ProjectInputLookup::Outside},
      {run.dir / "elsewhere/x.htm", ProjectInputLookup::Outside},
      {"none.htm", ProjectInputLookup::Missing},
  };
  for (const Case& k : cases) EXPECT_EQ(FindProjectInput(run.c, k.name).Result, k.result) << k.name;
  ASSERT_TRUE(platform::SetCurrentDirectory(before).ok());
}

}  // namespace
