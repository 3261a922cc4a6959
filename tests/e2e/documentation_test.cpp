// Quillo's own documentation: both projects compile without an error or a
// warning, the build put every page that the windows ask for beside the
// program in both languages, the chapters that the documentation wizard
// chooses come and go with their condition words while every asked-for page
// stays, and the pages pass tidy with every link resolved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "tests/e2e/example_support.h"
#include "tests/support/documentation_topics.h"

namespace {

namespace fs = std::filesystem;
using example::RunResult;
using example::RunTool;

struct Language {
  const char* folder;
  const char* project;
  const char* pages;  // the folder the main source gives
};
constexpr Language kLanguages[] = {{"English", "Htmldocu.qlp", "Docu"}, {"German", "Htmldoku.qlp", "Doku"}};

fs::path SourceDir(const Language& language) {
  return fs::path(QUILLO_TEST_DIR) / ".." / ".." / "docs" / language.folder;
}
fs::path ShippedHelp(const Language& language) { return fs::path(QUILLO_BUILD_DIR) / "help" / language.folder; }

bool HasPage(const fs::path& dir, std::string_view topic) {
  return platform::ResolveInputPath((dir / (std::string(topic) + ".html")).string()).has_value();
}

// The project compiled by the headless driver in a temporary copy; with
// `conditions`, the project file's condition words are replaced by them.
struct CompiledDocumentation {
  TempDir dir;
  RunResult run;
  fs::path Pages(const Language& language) const { return fs::path(dir.Path()) / language.pages; }
};

void Compile(CompiledDocumentation& out, const Language& language, const std::string* conditions = nullptr) {
  fs::copy(SourceDir(language), out.dir.Path(), fs::copy_options::recursive);
  if (conditions) {
    const fs::path project = fs::path(out.dir.Path()) / language.project;
    const std::string text =
        example::ReplaceLine(checks::ReadBytes(project), "conditions =", "conditions = " + *conditions);
    std::ofstream(project, std::ios::binary) << text;
  }
  out.run = RunTool({QUILLO_DRIVER, language.project}, out.dir.Path());
}

// Lines of the errors output or the error list (warnings included).
std::string ErrorLines(const std::string& output) {
  std::string errors;
  std::size_t at = 0;
  while (at < output.size()) {
    const std::size_t end = output.find('\n', at);
    const std::string line = output.substr(at, end - at);
    if (line.rfind("error: ", 0) == 0 || line.rfind("errorlist: ", 0) == 0) errors += line + "\n";
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return errors;
}

TEST(Documentation, BothProjectsCompileWithoutAnErrorOrAWarning) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.folder);
    CompiledDocumentation out;
    Compile(out, language);
    EXPECT_TRUE(out.run.status.Succeeded()) << out.run.output;
    EXPECT_EQ(ErrorLines(out.run.output), "") << out.run.output;
  }
}

TEST(Documentation, TheBuildPutsEveryAskedForPageBesideTheProgramInBothLanguages) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.folder);
    EXPECT_TRUE(fs::exists(fs::path(QUILLO_BUILD_DIR) / "docs" / language.folder / language.project));
    for (std::string_view topic : DocumentationTopics()) EXPECT_TRUE(HasPage(ShippedHelp(language), topic)) << topic;
    // The reference window asks for the contents in small letters.
    EXPECT_TRUE(HasPage(ShippedHelp(language), "index"));
  }
}

TEST(Documentation, TheWizardsChaptersFollowTheirConditionWords) {
  struct Case {
    std::string conditions;
    std::vector<std::string> chapters;  // of the chapters below, those that are there
  };
  const std::vector<std::string> all = {"target_html", "target_winhelp", "target_htmlhelp",
                                        "target_ipf",  "exedoc_os2",     "exedoc_win"};
  const Case cases[] = {
      {"OS2", {}},
      {"OS2 HTMLDOC", {"target_html"}},
      {"OS2 IPFDOC OS2EXEDOC", {"target_ipf", "exedoc_os2"}},
      {"OS2 WINHELPDOC MSHTMLHELPDOC WINEXEDOC", {"target_winhelp", "target_htmlhelp", "exedoc_win"}},
      {"OS2 HTMLDOC WINHELPDOC MSHTMLHELPDOC IPFDOC OS2EXEDOC WINEXEDOC", all},
  };
  for (const Language& language : kLanguages) {
    for (const Case& test : cases) {
      SCOPED_TRACE(std::string(language.folder) + ": " + test.conditions);
      CompiledDocumentation out;
      Compile(out, language, &test.conditions);
      ASSERT_TRUE(out.run.status.Succeeded()) << out.run.output;
      EXPECT_EQ(ErrorLines(out.run.output), "") << out.run.output;
      for (const std::string& chapter : all) {
        const bool wanted = std::find(test.chapters.begin(), test.chapters.end(), chapter) != test.chapters.end();
        EXPECT_EQ(HasPage(out.Pages(language), chapter), wanted) << chapter;
      }
      for (std::string_view topic : DocumentationTopics()) EXPECT_TRUE(HasPage(out.Pages(language), topic)) << topic;
    }
  }
}

TEST(Documentation, ThePagesPassTidyAndEveryLinkResolves) {
  const auto tidy = example::Tool("tidy");
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.folder);
    const fs::path help = ShippedHelp(language);
    ASSERT_TRUE(fs::is_directory(help));
    EXPECT_EQ(example::Join(checks::CheckHtmlTree(help)), "");
    if (!tidy) continue;
    for (const auto& entry : fs::directory_iterator(help)) {
      if (checks::Lower(entry.path().extension().string()) != ".html") continue;
      // Exit status 2: errors; 1: warnings only, which old-style pages have.
      const RunResult check = RunTool({*tidy, "-q", "-e", entry.path().string()}, help.string());
      EXPECT_GE(check.status.exitCode, 0) << entry.path().filename();
      EXPECT_LT(check.status.exitCode, 2) << entry.path().filename() << "\n" << check.output;
    }
  }
  if (!tidy) GTEST_SKIP() << "tidy is not installed: the HTML syntax check is skipped";
}

}  // namespace
