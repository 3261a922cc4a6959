// The files a run writes for programmers, and the reader of another
// project's panel identifiers.
//
// The panel-identifier file holds one named constant per ".ID" command of
// the output pass (IPF, the RTF targets, HTML Help): the number of the help
// panel or topic, or for HTML Help the address of the page inside the
// compiled file; C syntax ("#define" lines) or Pascal syntax (a "const"
// block) as the settings choose.  The help table (IPF only) is an OS/2
// resource-script help table built from the ".RC" commands.  The link pass
// reads another project's panel-identifier file for an ".EX" section that
// links into that project's IPF help file.
//
// Names of both files come from the settings: "*.EXT" stands for the main
// source with the extension EXT, a name without "*" is used as it stands, any
// other "*" stops the job (21).  A name that would replace one of the run's
// inputs stops the job (12), like a file that cannot be created or written.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/output.h"
#include "core/short_string.h"

struct Core;
struct HeadingNode;

struct PanelIdEntry {
  std::uint16_t Value = 0;
  std::string Name;
};

// A ".RC" with a sub identifier: the heading current at the command.
struct HelpSubItem {
  HeadingNode* Heading = nullptr;
  std::string SubId;
};

// One main identifier of the help table.
struct HelpTableItem {
  // The heading current at the last ".RC" that named the item alone; null
  // when none did.
  HeadingNode* Heading = nullptr;
  std::vector<HelpSubItem> SubItems;  // in source order
  std::string MainId;
};

struct PanelIdGlobals {
  // The constants read from another project's panel-identifier file, in file
  // order.
  std::vector<PanelIdEntry> PanelIdList;
  // The help-table items in the order their main identifiers first appeared.
  std::vector<HelpTableItem> HelpTableList;
  std::string LastMainId;        // 50: the last main identifier of ".RC"
  std::string PanelIdFilePath;   // 255: the name the panel-identifier file was created under
  Byte PanelIdFileWritten = 0;   // the panel-identifier file was created in this run
};

// The panel-identifier file, open from the first ".ID" of the output pass to
// `FinishHelpIdFiles`; a stopped run closes it with its run state (always
// present).
struct PanelIdRunFields {
  std::unique_ptr<tOutputFile> PanelIdFile = std::make_unique<tOutputFile>();
};

// The start of every run: the lists above emptied, no file written yet.
void ResetHelpIdFiles(Core& c);

// Replaces `PanelIdList` by the constants of the file: "#define NAME value"
// lines and "NAME = value" lines.  A file that cannot be read stops the job
// (11).
void LoadPanelIdFile(Core& c, std::string_view fileName);
// The first entry whose name equals `name` exactly; null when none.
const PanelIdEntry* FindPanelId(const Core& c, std::string_view name);

// ".ID" in the output pass (IPF, the RTF targets, HTML Help): one constant of
// the panel-identifier file, which the first call creates.  `argument` is
// the text after the code and one optional blank: a name, and for the RTF
// targets optionally a blank and the number.
void WritePanelIdEntry(Core& c, std::string_view argument);
// ".RC" in the output pass: records one help-table entry; `argument` is the
// text after the code and one optional blank ("main", "main,sub",
// "main sub" or ",sub").
void HandleHelpTableCommand(Core& c, std::string_view argument);
// The help table through `OutFile`, under the name the settings give.
void WriteHelpTable(Core& c);
// At the end of every compile run, after the target's output file is
// closed: closes the panel-identifier file and writes the help table.
void FinishHelpIdFiles(Core& c);
