// The project files of the help compilers, byte for byte, and whole runs that
// write them beside the panel-identifier file, the help table and the
// graphics; the HTML Help project is compiled where a compiler is installed.
#include "generator/help_projects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/command_line.h"
#include "core/core_state.h"
#include "core/settings_reader.h"
#include "core/startup.h"
#include "generator/generate.h"
#include "generator/run_state.h"
#include "parser/link_pass.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "tests/support/compile_run.h"
#include "tests/support/files.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/sources.h"
#include "tests/support/targets.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

namespace fs = std::filesystem;

// --- the files alone ----------------------------------------------------------

struct ProjectFiles : TestRun {
  // Each instance works in its own directory. The path is part of the expected bytes, because
  // [FILES] names the RTF file with it.
  TempDir dir;

  ProjectFiles() {
    // With both letter-case settings off, the HPJ checks can rely on names spelled exactly as in
    // SourceStem, such as DOC.RTF.
    c.IniSettings.FirstLetterUpper = 0;
    c.IniSettings.OtherLettersUpper = 0;
    // These four values are the one combination that gives CONTENTS=INDEX; tests change single
    // values to make the line disappear.
    c.IniSettings.CreateContents = 1;
    c.IniSettings.ContentLevel = 3;
    c.IniSettings.InternalContents = 1;
    c.IniSettings.CntFile = 0;
    c.MainSourceName = dir / "DOC.TXT";
    c.SourceStem = dir / "DOC";
    c.DocumentTitle = "My manual";
  }
  // Only 3 selects Windows Help 3; any other value gives Windows Help 4.
  void WinHelp(int generation) {
    UseTarget(c, generation == 3 ? OutTarget::WinHelp3 : OutTarget::WinHelp4);
  }
  // Writes the project with the current settings and reads it back, so all settings must be made
  // first. The check inside is an EXPECT because gtest's ASSERT macros cannot be used in a
  // function that returns a value.
  std::string Hpj() {
    EXPECT_EQ(RunAsJob(c, [&] { WriteHpjFile(c); }), kJobNormalEnd) << rep.AllErrors();
    return ReadFile(dir / "DOC.HPJ");
  }
};

TEST(HpjFile, WindowsHelp3) {
  ProjectFiles p;
  p.WinHelp(3);
  // The whole file is compared, so the blank lines count as well. [CONFIG] is written even with
  // nothing in it, while [WINDOWS] and [MAP] are left out.
  EXPECT_EQ(p.Hpj(),
            "; HPJ file created by Quillmark 4.20\r\n"
            "\r\n"
            "[OPTIONS]\r\n"
            "TITLE=My manual\r\n"
            "COMPRESS=off\r\n"
            "\r\n"
            "CONTENTS=INDEX\r\n"
            "\r\n"
            "[CONFIG]\r\n"
            "\r\n"
            "[FILES]\r\n" +
                (p.dir / "DOC.RTF") + "\r\n");
  EXPECT_EQ(p.c.HpjFileName, p.dir / "DOC.HPJ");
  EXPECT_TRUE(p.rep.errors.empty());
}

TEST(HpjFile, WindowsHelp4WithEverySection) {
  ProjectFiles p;
  p.WinHelp(4);
  // Language 1 gives the history button its German label, "Bisher".
  p.c.IniSettings.Language = 1;
  p.c.IniSettings.CntFile = 1;  // contents "both": no CONTENTS line
  // Each of the next settings brings in its own part: the split adds [WINDOWS], the browse
  // sequence adds BrowseButtons(), and the written panel file adds [MAP] with its path.
  p.c.DocumentHasSplit = 1;
  p.g.BrowseSequence = 1;
  p.c.PanelIdFileWritten = 1;
  p.c.PanelIdFilePath = "DOC.PAN";
  p.c.DocumentTitle = std::string(60, 't');  // no length limit here
  EXPECT_EQ(p.Hpj(),
            "; HPJ file created by Quillmark 4.20\r\n"
            "\r\n"
            "[OPTIONS]\r\n"
            "TITLE=" + std::string(60, 't') + "\r\n"
            "COMPRESS=high\r\n"
            "\r\n"
            "\r\n"
            "[WINDOWS]\r\n"
            "main=\"\",(350,,600,800),20736,(r14876671),(r12632256)\r\n"
            "navi=\"\",(0,,350,550),20736,(r14876671),(r12632256)\r\n"
            "\r\n"
            "[CONFIG]\r\n"
            "BrowseButtons()\r\n"
            "CreateButton(\"BTN_HISTORY\", \"Bisher\", \"History()\")\r\n"
            "\r\n"
            "[FILES]\r\n" +
                (p.dir / "DOC.RTF") +
                "\r\n"
                "\r\n"
                "[MAP]\r\n"
                "#include <DOC.PAN>\r\n");
  EXPECT_TRUE(p.rep.errors.empty());
}

TEST(HpjFile, TitleAndContentsRules) {
  struct Case {
    int generation;
    Byte isoSource;
    std::string title;
    std::string titleLine;  // empty: none
    // The limit applies to Windows Help 3 and lies at exactly 50: a title of 51 characters is
    // reported but still written in full.
    bool tooLong;
  };
  const std::vector<Case> cases = {
      {4, 0, "\x9A" "bersicht", "TITLE=\xDC" "bersicht\r\n", false},  // IBM 850 to ISO 8859-1
      {3, 0, "\x9A" "bersicht", "TITLE=\x9A" "bersicht\r\n", false},  // stays IBM 850
      {3, 1, "\xDC" "bersicht", "TITLE=\x9A" "bersicht\r\n", false},  // ISO 8859-1 to IBM 850
      {3, 0, "", "", false},
      {3, 0, std::string(51, 'x'), "TITLE=" + std::string(51, 'x') + "\r\n", true},
      {3, 0, std::string(50, 'x'), "TITLE=" + std::string(50, 'x') + "\r\n", false},
  };
  for (const Case& k : cases) {
    ProjectFiles p;
    p.WinHelp(k.generation);
    p.c.IniSettings.IsoCodepage = k.isoSource;
    p.c.DocumentTitle = k.title;
    const std::string hpj = p.Hpj();
    // The title line is placed directly between its two neighbours, so for an empty title the
    // search succeeds only if no TITLE line was written.
    const std::string options = "[OPTIONS]\r\n" + k.titleLine + "COMPRESS=";
    EXPECT_NE(hpj.find(options), std::string::npos) << k.title << "\n" << hpj;
    EXPECT_EQ(p.rep.errors.size(), k.tooLong ? 1u : 0u) << k.title;
    if (k.tooLong) {
      EXPECT_EQ(p.rep.errors[0], "Title in Winhelp must not exceed 50 chars");
    }
  }
  // CONTENTS=INDEX only with contents inside the help file and no .CNT file.
  struct Contents {
    Byte create, level, intern, cnt;
    bool line;
  };
  // The first row meets all conditions. The others fail by no contents, by depth 0, by contents in
  // the .CNT file only, and by contents in both places, where the .CNT file takes precedence.
  for (const Contents& k : std::vector<Contents>{{1, 3, 1, 0, true}, {0, 3, 1, 0, false}, {1, 0, 1, 0, false},
                                                  {1, 3, 0, 1, false}, {1, 3, 1, 1, false}}) {
    ProjectFiles p;
    p.WinHelp(3);
    p.c.IniSettings.CreateContents = k.create;
    p.c.IniSettings.ContentLevel = k.level;
    p.c.IniSettings.InternalContents = k.intern;
    p.c.IniSettings.CntFile = k.cnt;
    EXPECT_EQ(p.Hpj().find("CONTENTS=INDEX") != std::string::npos, k.line);
  }
}

TEST(HhpFile, Bytes) {
  // The prefix must appear on the contents file, the index file and the pages, but not on the
  // compiled file or on the project's own name.
  for (const std::string prefix : {"", "ab"}) {
    ProjectFiles p;
    p.c.TargetFlags.TargetHtml = 1;
    p.c.TargetFlags.TargetHtmlHelp = 1;
    p.c.HtmlPrefix = prefix;
    p.c.HtmlExtension = ".html";
    p.c.ChmName = "doc.chm";
    p.c.DocumentTitle = "Handbuch \x9A";
    // The names already carry the prefix; the writer lists them unchanged and in this order.
    p.g.CreatedFileList = {prefix + "indxf.html", prefix + "n0.html", prefix + "n1.html"};
    // WriteHhpFile does not create its folder; without it the job would stop, as CheckedCreation
    // shows.
    fs::create_directories(p.dir / "DOC");
    ASSERT_EQ(RunAsJob(p.c, [&] { WriteHhpFile(p.c); }), kJobNormalEnd) << p.rep.AllErrors();
    // The stored name joins the folder with a backslash. The project lies one level below the
    // source, which is why its compiled file is given as "../doc.chm".
    EXPECT_EQ(p.c.HhpFileName, p.dir / "DOC\\doc.hhp");
    EXPECT_EQ(ReadFile(p.dir / "DOC/doc.hhp"),
              "; HHP file created by Quillmark 4.20\r\n"
              "\r\n"
              "[OPTIONS]\r\n"
              "Compiled file=../doc.chm\r\n"
              "Contents file=" + prefix + "doc.hhc\r\n"
              "Display compile progress=No\r\n"
              "Full-text search=Yes\r\n"
              "Index file=" + prefix + "doc.hhk\r\n"
              "title=Handbuch \xDC\r\n"
              "\r\n"
              "[FILES]\r\n" +
                  prefix + "indxf.html\r\n" + prefix + "n0.html\r\n" + prefix + "n1.html\r\n" + "\r\n");
  }
  // The title line is written even when the title is empty.
  ProjectFiles p;
  p.c.TargetFlags.TargetHtml = 1;
  p.c.TargetFlags.TargetHtmlHelp = 1;
  p.c.DocumentTitle.clear();
  fs::create_directories(p.dir / "DOC");
  ASSERT_EQ(RunAsJob(p.c, [&] { WriteHhpFile(p.c); }), kJobNormalEnd);
  // No page was recorded either, so [FILES] is followed at once by the blank line that closes the
  // list.
  EXPECT_NE(ReadFile(p.dir / "DOC/doc.hhp").find("\r\ntitle=\r\n\r\n[FILES]\r\n\r\n"), std::string::npos);
}

TEST(ProjectFiles, CheckedCreation) {
  {
    // No target directory: the job stops.
    ProjectFiles p;
    p.c.TargetFlags.TargetHtml = 1;
    p.c.TargetFlags.TargetHtmlHelp = 1;
    // The folder DOC was never made here, so opening the project file fails.
    EXPECT_EQ(RunAsJob(p.c, [&] { WriteHhpFile(p.c); }), kJobCannotCreateOutput);
    EXPECT_TRUE(p.rep.ErrorsContain("Program stopped."));
  }
  {
    // A project file never replaces an input of the run.
    ProjectFiles p;
    p.WinHelp(4);
    // The source gets the very name that the project would be given from SourceStem, which makes
    // the two collide.
    p.c.MainSourceName = p.dir.WriteFile("DOC.HPJ", "the source");
    p.c.SourceFileList.push_back(SourceFileNode{1, p.c.MainSourceName});
    EXPECT_EQ(RunAsJob(p.c, [&] { WriteHpjFile(p.c); }), kJobCannotCreateOutput);
    // The code alone is not enough: opening the file for writing would already have emptied it, so
    // the check for inputs has to come first.
    EXPECT_EQ(ReadFile(p.dir / "DOC.HPJ"), "the source");
  }
}

// --- whole runs -----------------------------------------------------------------

// One compile in a directory of its own, with the graphic directory "pics".
struct Compile : CompileRun {
  // Member initialisers run before the constructor body, so this still holds the old directory
  // when the body changes it.
  std::string before = platform::CurrentDirectory();

  explicit Compile(std::string_view target) {
    // The current directory belongs to the whole process. The change comes first because the run
    // uses relative names such as "pics" and "doc.txt".
    EXPECT_TRUE(platform::SetCurrentDirectory(dir.Path()).ok());
    ReadSettings(ReadFixture("help_projects_settings.ini"));
    // Messages from reading the settings would otherwise mix with those of the run.
    rep.messages.clear();
    AddSource(kProjectFilesManual, "doc.txt");
    // The pictures are stubs with just enough text to recognise a copy; the Windows Help test
    // compares the bytes "BM....".
    dir.WriteFile("pics/logo.gif", "GIF89a....");
    dir.WriteFile("pics/logo.bmp", "BM....");
    c.GraphicDirList = {"pics"};
    c.ProjectSettings.SearchGraphicFiles = 1;
    SetTarget(target);
  }
  // The destructor body runs before the base class is destroyed, so the process has left the
  // directory before the base's members go away.
  ~Compile() { platform::SetCurrentDirectory(before); }
};

TEST(HelpProjectRuns, WindowsHelpWritesTheMapOfItsPanelIds) {
  Compile run("winhelp4");
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  const std::string hpj = run.File("doc.HPJ");
  // The source was named without a directory, so the project and its include name their files
  // without one too. [MAP] follows because the manual has ".ID" lines.
  EXPECT_NE(hpj.find("\r\n[FILES]\r\ndoc.RTF\r\n\r\n[MAP]\r\n#include <doc.PAN>\r\n"), std::string::npos) << hpj;
  EXPECT_EQ(run.File("doc.PAN"),
            "/*****Help Panel ID's created by Quillmark*****/\r\n\r\n"
            "#define INTRO\t    1\r\n#define DETAILS\t    2\r\n");
  EXPECT_TRUE(run.rep.MessagesContain("Writing Panel ID's in file doc.PAN ..."));
  // The help table is for IPF only; the picture came into the current directory.
  EXPECT_FALSE(fs::exists(run.dir / "doc.RC"));
  // (The settings give file names a capital first letter.)
  EXPECT_EQ(run.File("Logo.bmp"), "BM....");
  EXPECT_EQ(run.c.GraphicsMissing, 0);

  // Without ".ID" the project ends with its files.
  Compile plain("winhelp3");
  plain.dir.WriteFile("doc.txt", ".TI T\r\n.1\r\nOnly\r\n\r\ntext\r\n");
  ASSERT_EQ(plain.Run(), kJobNormalEnd) << plain.rep.AllErrors();
  const std::string hpj3 = plain.File("doc.HPJ");
  const std::string_view end = "\r\n[FILES]\r\ndoc.RTF\r\n";
  // The size is compared first because the subtraction is unsigned and would wrap for a short
  // file. A match at the very end proves that no [MAP] follows.
  EXPECT_TRUE(hpj3.size() > end.size() && hpj3.compare(hpj3.size() - end.size(), end.size(), end) == 0) << hpj3;
  EXPECT_EQ(plain.c.PanelIdFileWritten, 0);
}

TEST(HelpProjectRuns, IpfWritesTheHelpTable) {
  Compile run("ipf");
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  const std::string table = run.File("doc.RC");
  EXPECT_NE(table.find("#define SUBTABLE_100 1001\r\n"), std::string::npos) << table;
  // The closing numbers, 1 here and 2 for the sub-item, are the same as those INTRO and DETAILS
  // get in the panel file of the Windows Help run.
  EXPECT_NE(table.find("  HELPITEM 100, SUBTABLE_100, 1  /* Introduction */\r\n"), std::string::npos) << table;
  EXPECT_NE(table.find("  HELPSUBITEM 101, 2  /* Details */\r\n"), std::string::npos) << table;
  EXPECT_TRUE(run.rep.MessagesContain("Writing Helptable in file doc.RC ..."));
}

TEST(HelpProjectRuns, MissingGraphicsAreReportedAndSet) {
  Compile run("html");
  // The constructor has already written the picture, so it is removed before the run. The .bmp of
  // the same name stays and must not be taken in its place for HTML.
  fs::remove(run.dir / "pics/logo.gif");
  // A missing picture is only reported; the job still ends normally.
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  EXPECT_EQ(run.c.GraphicsMissing, 1);
  EXPECT_TRUE(run.rep.ErrorsContain("graphics file Logo.gif missing.")) << run.rep.AllErrors();
}

// The HTML Help project compiles, and the compiled file holds every page.
TEST(HelpProjectRuns, HtmlHelpProjectCompiles) {
  const auto chmcmd = platform::FindProgramOnPath("chmcmd");
  const auto chmls = platform::FindProgramOnPath("chmls");
  // The skip leaves the test before a Compile exists, so no directory has been changed yet.
  if (!chmcmd || !chmls) GTEST_SKIP() << "chmcmd or chmls not installed";
  Compile run("htmlhelp");
  ASSERT_EQ(run.Run(), kJobNormalEnd) << run.rep.AllErrors();
  const std::string hhp = platform::ToFsPath(run.c.HhpFileName);
  ASSERT_TRUE(platform::FileExists(hhp)) << hhp;
  const std::string targetDir = platform::DirectoryPart(hhp);
  EXPECT_TRUE(fs::exists(targetDir + "/Logo.gif"));

  std::string output;
  auto collect = [&](std::string_view line) { output += std::string(line) + "\n"; };
  // The compiler runs inside the project's folder and gets the bare file name, because the pages
  // and "../doc.chm" are given relative to that folder.
  const platform::ProgramStatus compiled =
      platform::RunAndCapture({*chmcmd, platform::FileNamePart(hhp)}, targetDir, collect);
  ASSERT_TRUE(compiled.Succeeded()) << output;
  // The compiled file lies beside the pages' folder under its own name.
  const std::string chm = run.dir / run.c.ChmName;
  ASSERT_TRUE(fs::is_regular_file(chm)) << output;

  std::set<std::string> listed;
  // The compiler's output is dropped so that a failure below shows only the listing.
  output.clear();
  const platform::ProgramStatus list = platform::RunAndCapture(
      {*chmls, "-n", "list", chm}, "", [&](std::string_view line) {
        output += std::string(line) + "\n";
        std::string name(line);
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // Only the part after the last slash is kept: a line ending in "/n0.html" gives "n0.html".
        // Lines without a slash, such as headings, are passed over.
        const std::size_t slash = name.rfind('/');
        if (slash != std::string::npos) listed.insert(name.substr(slash + 1));
      });
  ASSERT_TRUE(list.Succeeded()) << output;
  const std::string hhpText = ReadFile(hhp);
  const std::size_t files = hhpText.find("[FILES]\r\n");
  ASSERT_NE(files, std::string::npos);
  std::vector<std::string> pages;
  // Starts 9 characters on, the length of "[FILES]" with its CR LF, and takes one name per line.
  // At the blank line that closes the list, end equals at and the loop stops.
  for (std::size_t at = files + 9; at < hhpText.size();) {
    const std::size_t end = hhpText.find("\r\n", at);
    if (end == at) break;
    pages.push_back(hhpText.substr(at, end - at));
    at = end + 2;
  }
  // With an empty list the loop below would check nothing and pass, so a minimum number of pages
  // is required first.
  EXPECT_GE(pages.size(), 3u) << hhpText;
  for (const std::string& page : pages) EXPECT_TRUE(listed.count(page)) << page << " not in\n" << output;
}

}  // namespace
