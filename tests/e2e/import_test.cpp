// A new project from a plain RTF document, as a new user makes one: the
// LibreOffice fixture converted by job 9 of the headless driver into the
// project's source, the project compiled to HTML, the pages in the browser
// check.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/e2e/browser_support.h"

namespace {

using namespace example;

TEST(Import, ALibreOfficeDocumentBecomesAProjectThatCompilesToHtml) {
  TempDir dir;
  const fs::path root(dir.Path());
  fs::copy_file(fs::path(QUILLO_TEST_DIR) / ".." / "reverse" / "writers" / "libreoffice.rtf", root / "document.rtf");
  fs::copy_file(ExampleDir() / "manual.ini", root / "document.ini");
  // The images of the contents tree, as a new project finds them beside the program.
  fs::copy(ExampleDir() / "images", root / "images");
  std::ofstream(root / "document.qlp", std::ios::binary)
      << ";Quillmark 4.20 Project file\r\n\r\nsource files = document.txt\r\nini file = document.ini\r\n"
         "target = HTML\r\ngraphic path = images\r\n";

  const RunResult convert =
      RunTool({QUILLO_DRIVER, "/reverse", "document.rtf", "document.txt", "document.ini", "/istext"}, dir.Path());
  ASSERT_TRUE(convert.status.Succeeded()) << convert.output;
  EXPECT_EQ(convert.output.find("error"), std::string::npos) << convert.output;

  const RunResult compile = RunTool({QUILLO_DRIVER, "document.qlp"}, dir.Path());
  ASSERT_TRUE(compile.status.Succeeded()) << compile.output;
  EXPECT_EQ(compile.output.find("error"), std::string::npos) << compile.output;
  EXPECT_NE(compile.output.find("successful creation of"), std::string::npos) << compile.output;

  if (const std::string missing = MissingTool(); !missing.empty()) GTEST_SKIP() << missing << ": browser check skipped";
  CheckPagesInBrowser(root / "document", dir.Path(), "Indxf.html", "tree");
}

}  // namespace
