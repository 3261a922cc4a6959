// HTML pages and frames.
#include "generator/html_pages.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/settings_record.h"
#include "core/source_buffer.h"
#include "core/char_writers.h"
#include "generator/generate.h"
#include "generator/graphics_files.h"
#include "generator/navigation.h"
#include "generator/run_state.h"
#include "parser/index_output.h"
#include "parser/keyword_table.h"
#include "parser/link_emitter.h"
#include "platform/paths.h"
#include "platform/text_files.h"
#include "writers/contents_list.h"
#include "writers/contents_tree.h"

namespace {

constexpr std::string_view kGeneratorMeta = "<META NAME=\"generator\" CONTENT=\"Quillmark 4.20\">";

// A line of the page: the text and a line end.
void Line(Core& c, tOutputFile& file, std::string_view text) {
  file.Write(text);
  WriteLineEnd(c, file);
}

[[noreturn]] void StopOverwritesInput(Core& c, const std::string& shownName) {
  Report(c,
         "Ausgabedatei " + shownName +
             " w\x81rde eine Eingabedatei des Laufs \x81" "berschreiben. Programmabbruch.",
         "Target file " + shownName + " would overwrite an input file of the run. Program stopped.",
         true);
  c.Reporter->JobFinished(kJobCannotCreateOutput);
}

[[noreturn]] void StopOutsideTarget(Core& c, const std::string& name) {
  Report(c,
         "Ausgabedatei " + name + " l\x84g" "e au\xE1" "erhalb des Zielverzeichnisses. Programmabbruch.",
         "Target file " + name + " would lie outside the target directory. Program stopped.", true);
  c.Reporter->JobFinished(kJobCannotCreateOutput);
}

// The files every run reads: its sources, the project and the settings.
// Calls `take` with the file-system name of each of them that exists, until
// it returns true; whether one did.
template <typename Take>
bool AnyFixedRunInput(const Core& c, Take take) {
  for (const SourceFileNode& node : c.SourceFileList)
    if (const auto found = platform::ResolveInputPath(node.FileName); found && take(*found)) return true;
  for (const std::string* name : {&c.ProjectFileName, &c.ProjectSettings.IniFileName}) {
    if (name->empty()) continue;
    if (const auto found = platform::ResolveInputPath(*name); found && take(*found)) return true;
  }
  return false;
}

bool IsFixedRunInput(const Core& c, const std::string& fsName) {
  return AnyFixedRunInput(c, [&](const std::string& input) { return platform::SameFile(input, fsName); });
}

// An output replaces what stands at its name; a symbolic link there is
// replaced itself, so it never leads to an input.
bool IsRunInput(const Core& c, const std::string& fsName) {
  if (!platform::FileExists(fsName) || platform::IsSymbolicLink(fsName)) return false;
  if (IsFixedRunInput(c, fsName)) return true;
  if (c.Run != nullptr) {
    for (const std::string& name : c.Run->RunInputFiles)
      if (platform::SameFile(name, fsName)) return true;
  }
  return false;
}

// The file-system name of `directory` + `name`; stops the job when a name
// below a target directory would leave it.
std::string FullOutputName(Core& c, const std::string& directory, const std::string& name) {
  if (directory.empty()) return platform::ToFsPath(name);
  const auto safe = platform::SafeOutputName(directory, name);
  if (!safe) StopOutsideTarget(c, name);
  return *safe;
}

// The writer of the pages, which protects every file the run has read.
void StartPageWriter(Core& c) {
  GeneratorRunState& g = *c.Run;
  g.PageWriter = std::make_shared<platform::BackgroundFileWriter>();
  AnyFixedRunInput(c, [&](const std::string& input) {
    g.PageWriter->Protect(input);
    return false;
  });
  for (const std::string& name : g.RunInputFiles) g.PageWriter->Protect(name);
}

// Stops the job when a page written in the background has failed, with the
// message its own creation or writing would have given.
void CheckPageWriter(Core& c) {
  const GeneratorRunState& g = *c.Run;
  if (g.PageWriter == nullptr || !g.PageWriter->Failed()) return;
  const platform::BackgroundFileWriter::FailureInfo failure = g.PageWriter->Failure();
  if (failure.protectedFile) StopOverwritesInput(c, failure.label);
  if (failure.creating) StopCreateFailure(c, failure.path, failure.status.error);
  StopWriteFailure(c, failure.path, failure.status.error);
}

// Waits until every page handed to the writer is on disk; stops the job when
// one has failed.
void WaitForPages(Core& c) {
  GeneratorRunState& g = *c.Run;
  if (g.PageWriter == nullptr) return;
  g.PageWriter->Drain();
  g.DeferredPageNames.clear();
  CheckPageWriter(c);
}

bool CreateThrough(Core& c, tOutputFile& file, const std::string& fsName) {
  GeneratorRunState& g = *c.Run;
  if (g.OutputFileSystem != nullptr) return g.OutputFileSystem->CreateFile(file, fsName);
  tOutputFileSystem real;
  return real.CreateFile(file, fsName);
}

void MakeDirectoryThrough(Core& c, const std::string& fsName) {
  GeneratorRunState& g = *c.Run;
  if (g.OutputFileSystem != nullptr) {
    g.OutputFileSystem->MakeDirectory(fsName);
    return;
  }
  tOutputFileSystem real;
  real.MakeDirectory(fsName);
}

// Shortens a five-character extension to its first four characters; the
// name ending in it (in any letter case) is shortened with it.
void ShortenExtension(std::string& extension, std::string* name) {
  if (extension.size() != 5) return;
  if (name != nullptr && name->size() >= 5 &&
      UpperCaseStr(name->substr(name->size() - 5)) == UpperCaseStr(extension))
    name->pop_back();
  extension.resize(4);
}

// `HtmlPrefix` + the name, in the letter case of the settings.
std::string PrefixedName(Core& c, std::string_view name) {
  return ApplyFileNameCase(c, c.HtmlPrefix + std::string(name));
}

// The target directory with its separator, as the pages are created in it.
std::string TargetDirectory(const Core& c) { return c.SourceStem + "\\"; }

// A name up to its first ".".
std::string WithoutExtension(std::string_view name) {
  return std::string(name.substr(0, name.find('.')));
}

void WriteTitleLine(Core& c, tOutputFile& file) {
  file.Write("<b>");
  WriteRunningText(c, file, c.DocumentTitle);
  Line(c, file, "</b><p>");
}

bool ImageOrScriptButtons(const Core& c) {
  return c.IniSettings.GifButtons != 0 || c.IniSettings.JavaScriptButtons != 0;
}

bool ContentsCreated(const Core& c) {
  return c.IniSettings.CreateContents != 0 && c.IniSettings.ContentLevel > 0;
}

bool LinkTextOn(std::string_view text) { return !text.empty() && text != "NO"; }

// A head file is there: a name that exists and is no folder (one that is no
// plain file is then refused by `CopyHeadFile` with its message).
bool HeadFileThere(const std::string& name) {
  const std::optional<std::string> found = platform::ResolveInputPath(name);
  return found && platform::FileExists(*found);
}

// Two named pages that would come out under one file name: the later one
// keeps its number, so that every link made from now on leads to one page.
void DropDuplicatePageNames(Core& c) {
  std::vector<PageNameNode>& list = c.PageNameList;
  std::unordered_set<std::string> keys;
  // The line of each page's first heading, for the warnings.
  std::unordered_map<std::int32_t, std::int32_t> pageLines;
  bool linesKnown = false;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    PageNameNode& node = list[i];
    // Both case rules of the file names folded, so that names which only one
    // of them tells apart count as the same.
    if (keys.insert(UpperCaseStr(LowerCaseStr(c, node.Name))).second) {
      if (kept != i) list[kept] = std::move(node);
      ++kept;
      continue;
    }
    if (!linesKnown) {
      for (const auto& heading : c.HeadingNodes) pageLines.emplace(heading->Page, heading->Line);
      linesKnown = true;
    }
    const auto first = pageLines.find(node.Page);
    const std::int32_t line = first != pageLines.end() ? first->second : c.LineNumber;
    const std::int32_t saved = c.LineNumber;
    c.LineNumber = line;
    c.Reporter->ErrorAtLine(
        "Seitenname \"" + node.Name + "\" (.ID) ist doppelt vergeben, die Seite bekommt ihre Nummer",
        "page name \"" + node.Name + "\" (.ID) is used twice, the page keeps its number", kWarning);
    c.LineNumber = saved;
  }
  if (kept != list.size()) {
    list.resize(kept);
    PageNamesChanged(c);
  }
}

void CloseFootnotePage(Core& c) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& notes = *g.NotesFile;
  g.NotesPageOpen = 0;
  if (!notes.IsOpen()) return;
  if (g.NotesFont != '@') notes.Write("</font>");
  WriteHtmlBodyBoundary(c, notes, 0, 1);
  CloseOutputChecked(c, notes);
}

}  // namespace

bool tOutputFileSystem::CreateFile(tOutputFile& file, const std::string& path) {
  return file.Create(path);
}

void tOutputFileSystem::MakeDirectory(const std::string& path) {
  (void)platform::MakeDirectories(path);
}

void OpenOutputFile(Core& c, tOutputFile& file, const std::string& directory,
                    const std::string& name, Byte record) {
  GeneratorRunState& g = *c.Run;
  if (file.IsOpen()) CloseOutputChecked(c, file);
  CheckPageWriter(c);
  std::string fileName = name;
  std::string fsName = FullOutputName(c, directory, fileName);
  // A page written in the background is checked against the run's inputs
  // by the writer, away from the directory the pages go to.
  const bool deferred = !g.FirstOutputFile && g.DeferPageFiles && !directory.empty() &&
                        g.OutputFileSystem == nullptr;
  if (!deferred) CheckNotRunInput(c, fsName, fileName);
  c.StatusText = fileName;
  if (g.FirstOutputFile) {
    if (!CreateThrough(c, file, fsName)) {
      // The target directory may not exist yet.
      const std::string parent = platform::DirectoryPart(fsName);
      MakeDirectoryThrough(c, parent.empty() ? platform::ToFsPath(c.SourceStem) : parent);
      if (!CreateThrough(c, file, fsName)) {
        // A drive that keeps only short names: four-letter extensions from
        // now on.
        ShortenExtension(c.HtmlExtension, &fileName);
        ShortenExtension(c.HeadExtension, nullptr);
        fsName = FullOutputName(c, directory, fileName);
        c.StatusText = fileName;
        CheckNotRunInput(c, fsName, fileName);
        if (!CreateThrough(c, file, fsName)) StopCreateFailure(c, fsName, file.ErrorCode());
        Report(c, "Das Laufwerk l\x84\xE1t nur DOS-Dateinamen zu", "Drive supports only DOS filenames",
               true);
      }
    }
  } else if (deferred) {
    if (g.PageWriter == nullptr) StartPageWriter(c);
    file.CreateDeferred(fsName, g.PageWriter, fileName);
    g.DeferredPageNames.insert(UpperCaseStr(platform::FileNamePart(fsName)));
  } else {
    // A file written at once comes after every page handed to the writer.
    WaitForPages(c);
    if (!CreateThrough(c, file, fsName)) StopCreateFailure(c, fsName, file.ErrorCode());
  }
  if (g.OutputFileNamesCount == g.OutputFilesCreated.size()) {
    g.OutputFileNames.insert(fsName);
    ++g.OutputFileNamesCount;
  }
  g.OutputFilesCreated.push_back(fsName);
  if (record) AddCreatedFile(c, fileName);
  g.FirstOutputFile = 0;
}

void CheckNotRunInput(Core& c, const std::string& fsName, const std::string& shownName) {
  if (IsRunInput(c, fsName)) StopOverwritesInput(c, shownName);
}

void AddCreatedFile(Core& c, std::string_view name) {
  c.Run->CreatedFileList.emplace_back(Cut(name, 255));
}

bool OutputFileCreated(const Core& c, const std::string& directory, const std::string& name) {
  if (c.Run == nullptr) return false;
  std::string fsName;
  if (directory.empty()) {
    fsName = platform::ToFsPath(name);
  } else {
    const auto safe = platform::SafeOutputName(directory, name);
    if (!safe) return false;
    fsName = *safe;
  }
  const GeneratorRunState& g = *c.Run;
  if (g.OutputFileNamesCount == g.OutputFilesCreated.size()) return g.OutputFileNames.count(fsName) != 0;
  for (const std::string& created : g.OutputFilesCreated)
    if (created == fsName) return true;
  return false;
}

void AddRunInputFile(Core& c, std::string_view name) {
  const auto found = platform::ResolveInputPath(name);
  std::string fsName = found ? *found : platform::ToFsPath(name);
  for (const std::string& known : c.Run->RunInputFiles)
    if (known == fsName) return;
  if (c.Run->PageWriter != nullptr) c.Run->PageWriter->Protect(fsName);
  c.Run->RunInputFiles.push_back(std::move(fsName));
}

void WaitForOutputFile(Core& c, std::string_view name) {
  if (c.Run == nullptr || c.Run->DeferredPageNames.empty()) return;
  GeneratorRunState& g = *c.Run;
  if (g.DeferredPageNames.count(UpperCaseStr(platform::FileNamePart(name))) == 0) return;
  WaitForPages(c);
}

void FinishPageFiles(Core& c) {
  if (c.Run == nullptr) return;
  GeneratorRunState& g = *c.Run;
  g.DeferPageFiles = 0;
  WaitForPages(c);
}

void WriteHtmlRun(Core& c) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  if (platform::FileNamePart(c.MainSourceName).find('.') == std::string::npos) {
    Report(c,
           "Quelldatei braucht eine Erweiterung, weil der Name ohne Erw. f\x81r den Ziel-Pfad bestimmt ist.",
           "Source file needs an extension otherwise new target directory gets the same name.", true);
    c.Reporter->JobFinished(kJobNotSupported);
  }
  if (!UsableTargetDirectory(c)) {
    Report(c,
           "Der Name der Quelldatei " + c.MainSourceName +
               " ergibt kein Zielverzeichnis: er braucht vor seiner Erweiterung einen Namen.",
           "The source file name " + c.MainSourceName +
               " gives no target directory: it needs a name before its extension.",
           true);
    c.Reporter->JobFinished(kJobMissingInput);
  }
  Report(c, "Schreibe HTML-Dateien", "Writing HTML files", false);
  DropDuplicatePageNames(c);
  const std::string dir = TargetDirectory(c);

  // The frameset page: the contents frame beside the first page.
  if (c.FramesUsed) {
    OpenOutputFile(c, out, dir, PrefixedName(c, "INDXF" + c.HtmlExtension), 1);
    WriteHtmlHead(c, out, 1, nullptr, kFramesetPage, 1);
    Line(c, out, "<FRAMESET COLS=\"25%,*\">");
    const std::string firstPage = HtmlFileName(c, 0, 0, 0);
    if (!t.TargetHtmlHelp) WriteNoFramesBlock(c, out, firstPage, nullptr, kFramesetPage);
    Line(c, out,
         "<FRAME src=\"" + PrefixedName(c, ExtractFileName(ContentsFileName(c))) + "\" name=\"" +
             c.IniSettings.ContentsFrame + "\">");
    Line(c, out, "<FRAME src=\"" + firstPage + "\" name=\"" + c.IniSettings.DefaultFrame + "\">");
    out.Write("</FRAMESET>");
    WriteHtmlBodyBoundary(c, out, 1, 1);
    CloseOutputChecked(c, out);
  }

  // Without frames one footnote page takes the footnotes of the whole run.
  if (g.FootnotesPresent && c.NoFramesMode) {
    tOutputFile& notes = *g.NotesFile;
    OpenOutputFile(c, notes, dir, PrefixedName(c, "NOTES" + c.HtmlExtension), 1);
    WriteHtmlHead(c, notes, 0, nullptr, kFootnotePage, 1);
    notes.Write("<b>");
    WriteRunningText(c, notes, TranslateString(c, c.IniSettings.NotesText));
    Line(c, notes, "</b><p>");
  }

  c.CurrentPage = -1;
  c.LineNumber = 0;
  c.NamedPageName = WithoutExtension(ExtractFileName(ContentsFileName(c)));

  if (ContentsCreated(c)) {
    OpenOutputFile(c, out, dir, PrefixedName(c, ExtractFileName(ContentsPageName(c))), 0);
    WriteHtmlHead(c, out, 0, nullptr, kContentsPage, 1);
    if (!t.TargetHtmlHelp) {
      if (c.IndexPageWanted) {
        OpenHtmlForm(c);
        WriteNavigationButton(c, 4);
        if (!ImageOrScriptButtons(c)) Line(c, out, "<hr>");
        CloseOpenHtmlElements(c);
        Line(c, out, "<p>");
      }
      WriteTitleLine(c, out);
    }
    WriteContents(c);
    WriteHtmlBodyBoundary(c, out, 0, 1);
    CloseOutputChecked(c, out);

    if (!t.TargetHtmlHelp && c.IniSettings.ContentsTree) {
      OpenOutputFile(c, out, dir, PrefixedName(c, ExtractFileName(ContentsFileName(c))), 0);
      WriteHtmlHead(c, out, 1, nullptr, kContentsPage, 1);
      out.Write("</HEAD>");
      WriteJsContentsFrameset(c);
      WriteHtmlBodyBoundary(c, out, 0, 0);
      CloseOutputChecked(c, out);

      OpenOutputFile(c, out, dir, PrefixedName(c, "INDXI" + c.HtmlExtension), 0);
      WriteHtmlHead(c, out, 0, nullptr, kContentsPage, 0);
      out.Write("<b>");
      WriteRunningText(c, out, c.DocumentTitle);
      out.Write("</b>");
      const bool indexButton = c.IndexPageWanted && !c.FramesUsed;
      const std::string& linkText = c.IniSettings.ContentsTreeLinkText;
      if (indexButton || LinkTextOn(linkText)) Line(c, out, "<br>");
      if (indexButton) {
        OpenHtmlForm(c);
        WriteNavigationButton(c, 4);
        CloseOpenHtmlElements(c);
      }
      if (LinkTextOn(linkText)) {
        out.Write(" <a href=\"" + PrefixedName(c, ExtractFileName(ContentsPageName(c))) +
                  "\" target=\"" + c.IniSettings.ContentsFrame + "\">");
        WriteRunningText(c, out, linkText);
        out.Write("</a>");
      }
      WriteHtmlBodyBoundary(c, out, 0, 1);
      CloseOutputChecked(c, out);
    }
  }

  if (c.IndexPageWanted) {
    const std::string indexName = ExtractFileName(IndexFileName(c));
    OpenOutputFile(c, out, dir, PrefixedName(c, indexName), 0);
    c.NamedPageName = WithoutExtension(indexName);
    WriteHtmlHead(c, out, 0, nullptr, kIndexPage, 1);
    if (!t.TargetHtmlHelp) {
      if (ContentsCreated(c)) {
        OpenHtmlForm(c);
        WriteNavigationButton(c, 3);
        CloseOpenHtmlElements(c);
        if (!ImageOrScriptButtons(c)) Line(c, out, "<hr>");
        Line(c, out, "<p>");
      }
      if (c.IniSettings.TitleInEveryFile) WriteTitleLine(c, out);
    }
    WriteHtmlIndex(c);
    WriteHtmlBodyBoundary(c, out, 0, 1);
    CloseOutputChecked(c, out);
  }

  // The lead-in page takes the text before the first heading.
  c.CurrentPage = -1;
  OpenOutputFile(c, out, dir, PrefixedName(c, "EMPTY" + c.HtmlExtension), 0);
  g.HtmlPageOpen = 1;
  Line(c, out, "<html>");
}

bool UsableHeadFile(Core& c, const std::string& fileName, std::string* fsName) {
  // A head file is one of the project's files: a name from the settings
  // (the file-name prefix) cannot fetch a file from elsewhere into a page.
  const ProjectInput input = FindProjectInput(c, fileName);
  if (input.Result == ProjectInputLookup::Missing) return false;
  if (input.Result == ProjectInputLookup::Outside) {
    Report(c, "Kopfdatei " + fileName + " liegt au\xE1" "erhalb der Projektverzeichnisse.",
           "Head file " + fileName + " lies outside the project's directories.", true);
    return false;
  }
  if (!platform::IsRegularFile(input.Path)) {
    ReportSpecialInputFile(c, "Kopfdatei", "Head file", fileName);
    return false;
  }
  if (fsName != nullptr) *fsName = input.Path;
  return true;
}

void CopyHeadFile(Core& c, tOutputFile& file, const std::string& fileName) {
  WaitForOutputFile(c, fileName);
  std::string fsName;
  if (!UsableHeadFile(c, fileName, &fsName)) return;
  SetReadOnlyMode(c, true);
  std::string bytes;
  const platform::IoStatus status = platform::ReadTextFile(fsName, bytes);
  SetReadOnlyMode(c, false);
  if (!status.ok()) {
    Report(c, "Kopfdatei " + fileName + " kann nicht gelesen werden: " + status.Message(),
           "Head file " + fileName + " cannot be read: " + status.Message(), true);
    return;
  }
  AddRunInputFile(c, fsName);
  for (char ch : bytes) WriteRawChar(file, ch);
}

void WriteHtmlHead(Core& c, tOutputFile& file, Byte keepHeadOpen, HeadingNode* node, Byte kind,
                   Byte withMeta) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  const bool helpFile = t.TargetHtmlHelp && (kind == kContentsPage || kind == kIndexPage);
  if (helpFile) Line(c, file, "<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">");
  Line(c, file, "<HTML><HEAD>");
  if (withMeta) {
    Line(c, file, kGeneratorMeta);
    const TextTemplate& meta = c.IniSettings.MetaContent;
    if (!t.TargetHtmlHelp && !meta.Text.empty()) {
      file.Write("<META NAME=\"description\" CONTENT=\"");
      WriteTemplateText(c, file, meta, node, kind, true, true, "");
      Line(c, file, "\">");
      file.Write("<META NAME=\"keywords\" CONTENT=\"");
      if (node != nullptr && HeadingHasKeywords(c, node->Number))
        WriteHeadingKeywords(c, file, node->Number);
      else
        WriteTemplateText(c, file, meta, node, kind, true, true, "");
      Line(c, file, "\">");
    }
  }

  // The head file: the page's own one, the one of the first page, or the
  // one of every page.
  const std::string headDot = c.HeadExtension;
  const std::string everyHead = c.HtmlPrefix + "EVERY" + headDot;
  std::string headFile;
  if (c.NamedPageName.empty() && g.EveryHeadExists) {
    headFile = everyHead;
  } else if (c.CurrentPage == 0 && !headDot.empty() &&
             HeadFileThere(ChangeFileExt(c.MainSourceName, headDot.substr(1)))) {
    headFile = ChangeFileExt(c.MainSourceName, headDot.substr(1));
  } else if (!c.NamedPageName.empty()) {
    const std::string own = c.HtmlPrefix + c.NamedPageName + headDot;
    if (HeadFileThere(own))
      headFile = own;
    else if (g.EveryHeadExists)
      headFile = everyHead;
  }
  if (!headFile.empty()) CopyHeadFile(c, file, headFile);

  if (helpFile) {
    Line(c, file, "<!-- generated by Quillmark 4.20 -->");
  } else {
    file.Write("<title>");
    WriteTemplateText(c, file, c.IniSettings.FileTitle, node, kind, false, false, "");
    Line(c, file, "</title>");
  }
  if (!keepHeadOpen) {
    Line(c, file, "</HEAD>");
    file.Write("<BODY");
    WriteBodyAttributes(c, file, false, node, kind);
    Line(c, file, ">");
  }
  if (t.TargetHtmlHelp && kind == kContentsPage) {
    Line(c, file, "<OBJECT type=\"text/site properties\">");
    Line(c, file, "        <param name=\"ImageType\" value=\"Folder\">");
    Line(c, file, "</OBJECT>");
  }
  if (c.IniSettings.ScriptFootnotes && node != nullptr && node->HasFootnotes) {
    Line(c, file, "<OBJECT id=hhctrl type=\"application/x-oleobject\"");
    Line(c, file, "        classid=\"clsid:adb880a6-d8ff-11cf-9377-00aa003b7a11\">");
    Line(c, file, "</OBJECT>");
  }
  c.HtmlFontClosed = 1;
}

void WriteHtmlBodyBoundary(Core& c, tOutputFile& file, Byte bodyStart, Byte bodyEnd) {
  if (bodyStart) {
    Line(c, file, "</HEAD>");
    file.Write("<BODY");
    WriteBodyAttributes(c, file, false, nullptr, kHeadingPage);
    Line(c, file, ">");
  }
  if (bodyEnd) file.Write("</BODY>");
  file.Write("</HTML>");
  c.HtmlBytesTotal += static_cast<std::int64_t>(file.BytesWritten());
  ++c.HtmlFileCount;
}

void EndHtmlPage(Core& c, Byte final) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  if (g.HtmlPageOpen) {
    Line(c, out, "</html>");
    CloseOutputChecked(c, out);
    g.HtmlPageOpen = 0;
    return;
  }
  if (!g.SplitBarSuppressed && !g.SplitHeadingOnlyPage) {
    Line(c, out, ImageOrScriptButtons(c) ? "<p>" : "<hr>");
    WriteNavigationBar(c, 1, 0);
  }
  g.SplitBarSuppressed = 0;
  if (!final && g.HeadingLevelValue == 0) return;
  WriteHtmlBodyBoundary(c, out, 0, 1);
  CloseOutputChecked(c, out);
  if ((!c.NoFramesMode && g.NotesPageOpen) ||
      (c.NoFramesMode && g.FootnotesPresent && final))
    CloseFootnotePage(c);
}
