// HTML pages and frames: the page machinery of the two HTML targets.
//
// Every output file of an HTML run is created through `OpenOutputFile`, which
// also creates the target directory for the first file of a run and falls
// back to four-letter extensions on a drive that refuses long names.  Before
// the output pass `WriteHtmlRun` writes the fixed pages of the run (frameset,
// footnote, contents, contents-tree, tree-info and index pages) and leaves the
// lead-in page open.  `WriteHtmlHead` and `WriteHtmlBodyBoundary` frame every
// page; `EndHtmlPage` ends the page of a heading.
//
// The margin lists of the indentation (`WriteMarginList`) are written by the
// list writer (generator/lists.h).
//
// An output file never replaces a file the run reads (a source, the project,
// the settings, a head file): such a run stops with code 12 before the file is
// touched.  A name made from the settings or the source cannot leave the
// target directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/short_string.h"
#include "platform/background_writer.h"

struct Core;
struct HeadingNode;
class tOutputFile;

// Page kinds (`PageKind`).
enum PageKindValue : Byte {
  kHeadingPage = 0,
  kContentsPage = 3,  // contents page, contents-tree file and tree-info page; the .HHC file
  kIndexPage = 4,     // index page; the .HHK file
  kFootnotePage = 5,
  kFramesetPage = 6,
};

// The file-system side of `OpenOutputFile`.  The default creates real files;
// a test puts in one that refuses some names.
class tOutputFileSystem {
 public:
  virtual ~tOutputFileSystem() = default;
  // Creates `path` (a file-system name) in `file`; false when it cannot be
  // created.
  virtual bool CreateFile(tOutputFile& file, const std::string& path);
  // Creates the directory `path` and its parents; a failure is ignored.
  virtual void MakeDirectory(const std::string& path);
};

struct HtmlPageRunFields {
  // Replaces the real file system for `OpenOutputFile` when set.
  tOutputFileSystem* OutputFileSystem = nullptr;
  // Files the run has read besides its sources, project and settings (the
  // head files copied so far); no output file may replace one of them.
  std::vector<std::string> RunInputFiles;
  // The file-system name of every output file created in the run, in
  // creation order.
  std::vector<std::string> OutputFilesCreated;
  // The same names for `OutputFileCreated`, as long as they are the first
  // `OutputFileNamesCount` of `OutputFilesCreated`.
  std::unordered_set<std::string> OutputFileNames;
  std::size_t OutputFileNamesCount = 0;
  // While set, the pages `OpenOutputFile` creates in the target directory
  // after the first file are written by `PageWriter` on a thread of its own.
  Byte DeferPageFiles = 0;
  std::shared_ptr<platform::BackgroundFileWriter> PageWriter;
  // The file-name parts, in capitals, of the pages handed to `PageWriter`
  // since it was last waited for.
  std::unordered_set<std::string> DeferredPageNames;
};

// Creates `directory` + `name` in `file` (a file still open in it is closed
// first, with the check of the run driver).  `directory` is the target
// directory (the caller's, trusted); `name` is relative to it and must stay
// inside it.  With an empty `directory` the name is used as it stands.  With
// `record` the name goes into `CreatedFileList`.  `StatusText` := the name.
// The first file of a run also creates the target directory and, on a drive
// that refuses long names, shortens `HtmlExtension` and `HeadExtension` for
// the rest of the run.  Stops the job (12) when the file cannot be created,
// would replace an input of the run, or would leave the target directory.
void OpenOutputFile(Core& c, tOutputFile& file, const std::string& directory,
                    const std::string& name, Byte record);
// Stops the job (12) with its message when the file-system name `fsName`
// names a file the run reads (a source, the project, the settings, a head
// file copied so far); `shownName` is the name the message shows.  Every
// creator of an output file calls it before the file is created.
void CheckNotRunInput(Core& c, const std::string& fsName, const std::string& shownName);
// Appends a name, relative to the target directory, to `CreatedFileList`.
void AddCreatedFile(Core& c, std::string_view name);
// Whether `directory` + `name` was created as an output file in this run.
bool OutputFileCreated(const Core& c, const std::string& directory, const std::string& name);
// Notes a file the run reads, so that no output file replaces it.
void AddRunInputFile(Core& c, std::string_view name);
// Before the file `name` is read: when a page of the same file name is being
// written in the background, waits until the pages are on disk (and stops
// the job when one of them has failed).
void WaitForOutputFile(Core& c, std::string_view name);
// Ends the writing of pages in the background: waits until every page is on
// disk and stops the job (12) with the message of the first one that could not
// be created or written.  Pages created after it are written at once.
void FinishPageFiles(Core& c);

// The fixed pages of an HTML run, before the output pass; leaves the lead-in
// page open in `OutFile`.
void WriteHtmlRun(Core& c);
// The head of a page into `file`; unless `keepHeadOpen` also the body start.
// `node` is the page's heading or null.
void WriteHtmlHead(Core& c, tOutputFile& file, Byte keepHeadOpen, HeadingNode* node, Byte kind,
                   Byte withMeta);
// Whether the head file `fileName` can be copied into pages: it is there,
// is a plain file and lies inside the project's directories (see
// `FindProjectInput`); reports why not when it is there but cannot be used.
// `fsName`, when given, gets its file-system name.
bool UsableHeadFile(Core& c, const std::string& fileName, std::string* fsName = nullptr);
// Copies a head file into `file`, every character but code 26, when it is
// usable; reports it when it is not, or cannot be read.
void CopyHeadFile(Core& c, tOutputFile& file, const std::string& fileName);
// Body start and/or end, then "</HTML>"; counts the page in the statistics.
void WriteHtmlBodyBoundary(Core& c, tOutputFile& file, Byte bodyStart, Byte bodyEnd);
// Ends the page in `OutFile`; `final` is 0 when a heading starts a new page
// and 1 at the end of the run.
void EndHtmlPage(Core& c, Byte final);
