// Panel identifiers of another project, read for the external links of an
// ".EX" section into another IPF help file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"

struct Core;

struct PanelIdEntry {
  std::uint16_t Value = 0;
  std::string Name;
};

struct PanelIdGlobals {
  // The constants read from another project's panel-identifier file, in file
  // order.
  std::vector<PanelIdEntry> PanelIdList;
};

// Replaces `PanelIdList` by the constants of the file: "#define NAME value"
// lines and "NAME = value" lines.  A file that cannot be read stops the job
// (11).
void LoadPanelIdFile(Core& c, std::string_view fileName);
// The first entry whose name equals `name` exactly; null when none.
const PanelIdEntry* FindPanelId(const Core& c, std::string_view name);
