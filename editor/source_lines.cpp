/*
 * Converts between line numbers of the joined source and those of the single files by adding up
 * line counts in list order. Both directions count a file when they first need it and keep the
 * result in its node, which is why they take the list as non-const. File names are compared only
 * after `CanonicalFileName` has resolved them.
 */
#include "editor/source_lines.h"

#include <filesystem>
#include <system_error>

#include "core/source_buffer.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace editor {

std::string CanonicalFileName(std::string_view name, std::string_view currentDirectory) {
  std::string path = platform::ToFsPath(name);
  if (path.empty() || path.front() != '/') path = platform::JoinPath(platform::ToFsPath(currentDirectory), path);
  if (const std::optional<std::string> found = platform::ResolveInputPath(path)) path = *found;
  // With an error code the call reports failure without throwing, and the path found so far is
  // returned.
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? path : canonical.string();
}

void CountSourceLines(SourceFileNode& node, std::string_view currentDirectory) {
  std::string bytes;
  // An unreadable file must not leave part of its bytes to be counted.
  if (!platform::ReadWholeFile(CanonicalFileName(node.FileName, currentDirectory), bytes).ok()) bytes.clear();
  node.LineCount = JoinedLineCount(bytes);
}

std::optional<SourceLine> LocateSourceLine(std::vector<SourceFileNode>& sources, std::int32_t joinedLine,
                                           std::string_view currentDirectory) {
  if (sources.empty()) return std::nullopt;
  if (sources.size() == 1) return SourceLine{sources.front().FileName, joinedLine};
  std::int32_t offset = 0;
  for (SourceFileNode& node : sources) {
    if (node.LineCount == 0) CountSourceLines(node, currentDirectory);
    if (joinedLine <= offset + node.LineCount) return SourceLine{node.FileName, joinedLine - offset};
    offset += node.LineCount;
  }
  return std::nullopt;
}

std::optional<std::int32_t> ProjectSourceLine(std::vector<SourceFileNode>& sources, std::string_view fileName,
                                              std::int32_t line, std::string_view currentDirectory) {
  if (sources.empty()) return std::nullopt;
  if (sources.size() == 1) return line;
  const std::string wanted = CanonicalFileName(fileName, currentDirectory);
  std::int32_t offset = 0;
  for (SourceFileNode& node : sources) {
    // The name is checked before counting, so only the files in front of the wanted one are read
    // for their counts. The line is not checked against the file's length.
    if (CanonicalFileName(node.FileName, currentDirectory) == wanted) return offset + line;
    if (node.LineCount == 0) CountSourceLines(node, currentDirectory);
    offset += node.LineCount;
  }
  return std::nullopt;
}

}  // namespace editor
