// A plain RTF document with its contents page and a table, compiled by the
// headless driver, is read by a real RTF reader: LibreOffice converts it to
// text and to HTML, and both show the headings and the table's cells.  The
// test is skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/support/files.h"
#include "tests/support/temp_dir.h"

namespace {

// The office program on the search path, or empty.
std::string FindOffice() {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "/usr/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::filesystem::path candidate = std::filesystem::path(dir) / "soffice";
    std::error_code error;
    if (std::filesystem::exists(candidate, error)) return candidate.string();
  }
  return {};
}

int RunCommand(const std::string& command, std::string& output) {
  std::FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return -1;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  const int raw = pclose(pipe);
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Converts the file with the office program into `format` in `dir`; the
// converted file's bytes.
std::string Convert(const std::string& office, const TempDir& dir, const std::string& file,
                    const std::string& format, const std::string& extension) {
  std::string output;
  const std::string command = "cd '" + dir.Path() + "' && HOME='" + dir.Path() + "' timeout 180 '" +
                              office + "' --headless --norestore -env:UserInstallation=file://" +
                              dir.Path() + "/profile --convert-to " + format + " --outdir '" +
                              dir.Path() + "/out' '" + file + "'";
  EXPECT_EQ(RunCommand(command, output), 0) << output;
  return ReadFile(dir / ("out/doc." + extension));
}

TEST(RtfReader, ContentsPageAndTableOpenInLibreOffice) {
  const std::string office = FindOffice();
  if (office.empty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; the RTF reader check is skipped";

  TempDir dir;
  std::filesystem::copy_file(QUILLO_TEST_DIR "/generate_settings.ini", dir / "doc.ini");
  std::filesystem::copy_file(QUILLO_TEST_DIR "/rtf_document.txt", dir / "doc.txt");
  std::string output;
  ASSERT_EQ(RunCommand("cd '" + dir.Path() + "' && '" QUILLO_DRIVER "' rtftext doc.txt doc.ini", output), 0)
      << output;
  ASSERT_TRUE(Contains(output, "Successful creation of RTF file.")) << output;

  const std::string text = Convert(office, dir, "doc.RTF", "txt:Text", "txt");
  // The contents page, the headings and the cells of the table, row by row.
  EXPECT_TRUE(Contains(text, "Table Manual")) << text;
  EXPECT_TRUE(Contains(text, "1\tGetting Started")) << text;
  EXPECT_TRUE(Contains(text, "1.1\tSecond Part")) << text;
  EXPECT_TRUE(Contains(text, "Some text before the table.")) << text;
  EXPECT_TRUE(Contains(text, "Fruit\nPrice\nApple\n1,50\nCherry\n12,50\n")) << text;
  EXPECT_TRUE(Contains(text, "More text.")) << text;

  // The reader takes the cells as a table of three rows of two cells.
  const std::string html = Convert(office, dir, "doc.RTF", "html", "html");
  EXPECT_TRUE(Contains(html, "<table")) << html;
  std::size_t cells = 0;
  for (std::size_t at = html.find("<td"); at != std::string::npos; at = html.find("<td", at + 1)) ++cells;
  EXPECT_EQ(cells, 6u);
}

}  // namespace
