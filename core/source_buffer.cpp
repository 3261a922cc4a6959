#include "core/source_buffer.h"

#include "core/core_state.h"

SourceLocation MapJoinedLine(const Core& c, std::int32_t joinedLine) {
  // Until the sources are loaded there is nothing to map against: the joined
  // line is the line of the first file.
  SourceLocation where;
  if (!c.SourceFileList.empty()) where.FileName = c.SourceFileList.front().FileName;
  where.Line = joinedLine;
  return where;
}
