#include "parser/panel_ids.h"

#include <optional>

#include "core/core_state.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace {

bool IsBlankOrTab(char ch) { return ch == ' ' || ch == '\t'; }

void ReadPanelIdLine(Core& c, std::string_view line, std::string_view fileName) {
  const bool defineLine = line.substr(0, 7) == "#define";
  const bool equalsLine = !defineLine && line.find('=') != std::string_view::npos;
  if (!defineLine && !equalsLine) return;
  while (!line.empty() && (line.back() == ' ' || line.back() == ';')) line.remove_suffix(1);
  std::size_t digits = line.size();
  while (digits > 0 && line[digits - 1] >= '0' && line[digits - 1] <= '9') --digits;
  std::uint16_t value = 0;
  for (char ch : line.substr(digits)) value = static_cast<std::uint16_t>(value * 10 + (ch - '0'));

  PanelIdEntry entry;
  entry.Value = value;
  if (defineLine) {
    const std::string_view rest = line.size() > 8 ? line.substr(8) : std::string_view();
    const std::size_t end = rest.find_first_of(" \t");
    if (end == std::string_view::npos) {
      const std::string name(fileName);
      c.Reporter->ErrorAtLine("b^.Fehler beim Einlesen von " + name, "error reading " + name,
                              kErrorAlways);
      return;
    }
    entry.Name.assign(rest.substr(0, end));
  } else {
    std::size_t begin = 0;
    while (begin < line.size() && IsBlankOrTab(line[begin])) ++begin;
    std::size_t end = begin;
    while (end < line.size() && !IsBlankOrTab(line[end]) && line[end] != '=') ++end;
    entry.Name.assign(line.substr(begin, end - begin));
  }
  entry.Name = Cut(entry.Name, 255);
  c.PanelIdList.push_back(std::move(entry));
}

}  // namespace

void LoadPanelIdFile(Core& c, std::string_view fileName) {
  c.PanelIdList.clear();
  std::string bytes;
  const std::optional<std::string> path = platform::ResolveInputPath(fileName);
  if (!path || !platform::ReadTextFile(*path, bytes)) {
    const std::string name(fileName);
    c.Reporter->ErrorAtLine("Datei " + name + " nicht gefunden", "file " + name + " not found",
                            kErrorAlways);
    c.Reporter->JobFinished(kJobMissingInput);
  }
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = bytes.find('\n', pos);
    if (end == std::string::npos) end = bytes.size();
    std::string_view line(bytes.data() + pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ReadPanelIdLine(c, line, fileName);
    pos = end + 1;
  }
}

const PanelIdEntry* FindPanelId(const Core& c, std::string_view name) {
  for (const PanelIdEntry& entry : c.PanelIdList)
    if (entry.Name == name) return &entry;
  return nullptr;
}
