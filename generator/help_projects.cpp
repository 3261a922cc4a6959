/*
 * Writes two short project files for the help compilers from state the run has already gathered.
 * Both writers derive the file name from the main source's name, keep it in `Core`, create the
 * file through one guarded helper, write the sections in order and close with a checked close. The
 * HTML Help writer lists the files in `CreatedFileList`, so it has to come after the pages that
 * fill that list. The Windows help writer reads flags such as `DocumentHasSplit` and
 * `PanelIdFileWritten`, which must be settled before it is called.
 */
#include "generator/help_projects.h"

#include <string>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/reporter.h"
#include "core/settings_record.h"
#include "generator/generate.h"
#include "generator/html_pages.h"
#include "generator/run_state.h"
#include "platform/paths.h"

namespace {

void Line(tOutputFile& f, std::string_view text) {
  f.Write(text);
  f.Write("\r\n");
}

// The check comes first because creating the file would already destroy an input of the same name.
// It ends the job on a match, so creation is then not reached.
void CreateProjectFile(Core& c, tOutputFile& f, const std::string& name) {
  CheckNotRunInput(c, platform::ToFsPath(name), name);
  CreateOutputChecked(c, f, name);
}

}  // namespace

void WriteHhpFile(Core& c) {
  // In the target directory: the main source's own name, without its directory.
  const std::string name =
      c.SourceStem + "\\" + ApplyFileNameCase(c, ExtractFileName(ChangeFileExt(c.MainSourceName, "HHP")));
  SetCut(c.HhpFileName, name, 120);
  tOutputFile f;
  CreateProjectFile(c, f, name);
  Line(f, "; HHP file created by Quillmark 4.20");
  Line(f, "");
  Line(f, "[OPTIONS]");
  // The compiled file goes beside the pages' folder.  Written with "/", which
  // the Windows compiler takes as a separator too, while chmcmd would take a
  // backslash as part of the file's name.
  Line(f, "Compiled file=../" + c.ChmName);
  // The contents and index files as the page writer creates them.
  Line(f, "Contents file=" + ApplyFileNameCase(c, c.HtmlPrefix + ExtractFileName(ContentsFileName(c))));
  Line(f, "Display compile progress=No");
  Line(f, "Full-text search=Yes");
  Line(f, "Index file=" + ApplyFileNameCase(c, c.HtmlPrefix + ExtractFileName(IndexFileName(c))));
  f.Write("title=");
  WriteCodepageText(c, f, c.DocumentTitle, false);
  // Ends the line begun with "title="; the next call leaves the blank line before the section.
  Line(f, "");
  Line(f, "");
  Line(f, "[FILES]");
  // `WriteHtmlRun` opens the contents, index and lead-in pages with `record` 0, so those calls add
  // no entry here. Without a run state the section stays empty.
  if (c.Run != nullptr)
    for (const std::string& created : c.Run->CreatedFileList) Line(f, created);
  Line(f, "");
  CloseOutputChecked(c, f);
}

void WriteHpjFile(Core& c) {
  const bool wh4 = c.TargetFlags.TargetWinHelp4 != 0;
  const IniSettingsRecord& ini = c.IniSettings;
  const std::string name = ChangeFileExt(c.MainSourceName, "HPJ");
  SetCut(c.HpjFileName, name, 120);
  tOutputFile f;
  CreateProjectFile(c, f, name);
  Line(f, "; HPJ file created by Quillmark 4.20");
  Line(f, "");
  Line(f, "[OPTIONS]");
  if (!c.DocumentTitle.empty()) {
    f.Write("TITLE=");
    if (wh4) {
      WriteCodepageText(c, f, c.DocumentTitle, false);
    } else if (ini.IsoCodepage) {
      // Windows help 3 reads its project in IBM code page 850.
      for (char ch : c.DocumentTitle) f.Put(static_cast<char>(c.IsoToCp850Table[Code(ch)]));
    } else {
      f.Write(c.DocumentTitle);
    }
    Line(f, "");
    // The title is already written in full: one of 51 characters is reported, not shortened.
    if (!wh4 && c.DocumentTitle.size() > 50)
      Report(c, "Titel bei Winhelp darf nicht l\x84nger als 50 Zeichen sein",
             "Title in Winhelp must not exceed 50 chars", true);
  }
  Line(f, wh4 ? "COMPRESS=high" : "COMPRESS=off");
  Line(f, "");
  if (ini.CreateContents && ini.ContentLevel > 0 && ini.InternalContents && !ini.CntFile)
    Line(f, "CONTENTS=INDEX");
  if (wh4) {
    Line(f, "");
    Line(f, "[WINDOWS]");
    Line(f, "main=\"\",(350,,600,800),20736,(r14876671),(r12632256)");
    // Starts at 0 and is 350 wide, so it ends where "main" begins, at 350.
    if (c.DocumentHasSplit) Line(f, "navi=\"\",(0,,350,550),20736,(r14876671),(r12632256)");
  }
  Line(f, "");
  Line(f, "[CONFIG]");
  if (c.Run != nullptr && c.Run->BrowseSequence) Line(f, "BrowseButtons()");
  if (wh4)
    Line(f, std::string("CreateButton(\"BTN_HISTORY\", \"") + std::string(Msg(c, "Bisher", "History")) +
                "\", \"History()\")");
  Line(f, "");
  Line(f, "[FILES]");
  Line(f, ChangeFileExt(c.MainSourceName, "RTF"));
  // The include is written only when the run produced the file it names.
  if (c.PanelIdFileWritten) {
    Line(f, "");
    Line(f, "[MAP]");
    Line(f, "#include <" + c.PanelIdFilePath + ">");
  }
  CloseOutputChecked(c, f);
}
