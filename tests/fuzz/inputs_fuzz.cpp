// The files a run reads besides its sources and settings: the head files of
// the HTML pages, a file that the source includes, and the panel-identifier
// file of another project.  The input is cut at the bytes "\0\xFF\0" into
// the head file of every page ("EVERY.head"), the head file of the first page
// ("fuzz.head"), the included file ("part.htm") and the other project's
// panel identifiers ("other.PAN"); a small manual that uses them all is
// compiled to HTML and to IPF.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings_reader.h"
#include "generator/generate.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

constexpr std::string_view kManual =
    ".TI Inputs\r\n"
    ".1\r\n"
    "First\r\n"
    "\r\n"
    "Text before the included file.\r\n"
    ".HF part.htm\r\n"
    ".EX other.inf\r\n"
    ".ID OTHER_PANEL\r\n"
    ".IN other word\r\n"
    ".LO\r\n"
    ".1\r\n"
    "Second\r\n"
    ".ID second\r\n"
    "\r\n"
    "A link to the other word.\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string panelSettings = fuzz::FileBytes(QUILLO_FUZZ_PANEL_SETTINGS);
  const fuzz::Workspace& w = fuzz::TheWorkspace();
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto parts = fuzz::SplitInput(input, std::string_view("\0\xFF\0", 3), 4);
  for (const char* target : {"html", "ipf"}) {
    w.Write("EVERY.head", parts[0]);
    w.Write("fuzz.head", parts[1]);
    w.Write("part.htm", parts[2]);
    w.Write("other.PAN", parts[3]);
    w.Write("fuzz.ini", panelSettings);
    w.Write("fuzz.txt", kManual);
    {
      fuzz::FreshCore fresh;
      Core& c = fresh.c;
      c.ProjectSettings.IniFileName = "fuzz.ini";
      AddSourceFile(c, "fuzz.txt");
      SetTargetFormat(c, target);
      fuzz::RunStep([&] {
        ReadIniFile(c, 0);
        Generate(c);
      });
    }
    w.Clear();
  }
  return 0;
}
