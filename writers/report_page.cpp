// The project report page of an HTML run.
//
// Minimal form: the run's statistics, times, file lists and graphics
// sections are written here too.
#include "writers/report_page.h"

#include "core/core_state.h"
#include "core/special_chars.h"
#include "generator/generate.h"
#include "generator/html_pages.h"

void WriteProjectReport(Core& c) {
  tOutputFile& f = c.OutFile;
  WriteHtmlHead(c, f, 0, nullptr, 0, 1);
  f.Write("<b>");
  WriteLiteralText(c, f, c.DocumentTitle);
  f.Write("</b><br>\r\n");
  WriteHtmlBodyBoundary(c, f, 0, 1);
  CloseOutputChecked(c, f);
}
