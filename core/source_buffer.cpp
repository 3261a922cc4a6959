#include "core/source_buffer.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/core_state.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEndOfFileMark = 26;
constexpr int kMarkerCount = 12;

// The name of an input file as the file system knows it: "\" and "/" both
// separate, and a name missing under its exact spelling is looked up without
// regard to letter case.  Empty when the file is not there or is a directory.
std::string InputFileName(std::string_view name) {
  const auto resolved = platform::ResolveInputPath(name);
  if (!resolved || !platform::FileExists(*resolved)) return std::string();
  return *resolved;
}

// Size of the file when it is a plain file that may be read, else -1.  A
// FIFO or device is not opened at all: that could wait for ever.
std::int64_t ReadableFileSize(const std::string& fsName) {
  if (fsName.empty() || !platform::IsRegularFile(fsName) || ::access(fsName.c_str(), R_OK) != 0) return -1;
  return platform::FileSize(fsName);
}

// An unknown command-line switch ends up in the source-file list; on this
// system an absolute file name begins with "/" too, so only a name without a
// further separator is taken for a switch.
bool LooksLikeSwitch(std::string_view name) {
  return !name.empty() && name[0] == '/' && name.find_first_of("/\\", 1) == std::string_view::npos;
}

[[noreturn]] void StopSourceNotFound(Core& c, const std::string& name) {
  if (IsSpecialInputFile(name)) {
    ReportSpecialInputFile(c, "Quelldatei", "Source file", name);
    c.Reporter->JobFinished(kJobMissingInput);
  }
  if (LooksLikeSwitch(name))
    Report(c, "Parameter \"" + name + "\" nicht bekannt.", "Parameter \"" + name + "\" does not exist.", true);
  else
    Report(c, "Quelldatei \"" + name + "\" nicht gefunden oder schon ge\x94" "ffnet.",
           "Source file \"" + name + "\" not found or open.", true);
  c.Reporter->JobFinished(kJobMissingInput);
}

// Appends the bytes that separate a file from the next one.  Every byte of
// the file stays, except an end-of-file mark at its very end; the separator
// makes the file take as many joined lines as its line ends give plus two, or
// plus one when it ends directly in CR LF (the next file then begins after
// one empty line).
void AppendSeparator(std::string& joined, std::size_t fileStart) {
  const std::size_t length = joined.size() - fileStart;
  const char last = length > 0 ? joined.back() : 0;
  const char beforeLast = length > 1 ? joined[joined.size() - 2] : 0;
  if (length > 0 && last == kEndOfFileMark) {
    joined.back() = kCR;
    joined += "\n\r\n";
  } else if (length > 1 && last == kLF && beforeLast == kCR) {
    joined += "\r\n";
  } else if (length > 0 && last == kCR) {
    joined += "\n\r\n";
  } else {
    joined += "\r\n\r\n";
  }
}

// The joined line of every file's first line, counted as the scanner counts
// plain source: a line at every CR, whose next byte is skipped.
void NumberFileSpans(Core& c) {
  const std::string& bytes = c.SourceBuffer.Bytes;
  std::int32_t line = 1;
  std::size_t p = 0;
  for (auto& span : c.SourceFileSpans) {
    while (p < span.StartPos && p < bytes.size()) {
      if (bytes[p] == kCR) {
        ++line;
        p += 2;
      } else {
        ++p;
      }
    }
    span.FirstLine = line;
  }
}

}  // namespace

void SetReadOnlyMode(Core& c, bool readOnly) {
  // Linux has no share modes; the mode is kept so that the opens that follow
  // know how they were asked to open.
  c.FileOpenMode = readOnly ? kOpenReadOnlyDenyWrite : kOpenReadWriteDenyNone;
}

bool FileExistsSize(Core& c, std::string_view name) {
  const std::size_t cut = name.find(" /");
  if (cut != std::string_view::npos) name = name.substr(0, cut);
  SetReadOnlyMode(c, true);
  const std::int64_t size = ReadableFileSize(InputFileName(name));
  SetReadOnlyMode(c, false);
  if (size < 0) return false;
  c.LastFileSize = size;
  return true;
}

bool IsSpecialInputFile(std::string_view name) {
  const auto resolved = platform::ResolveInputPath(name);
  return resolved && platform::FileExists(*resolved) && !platform::IsRegularFile(*resolved);
}

void ReportSpecialInputFile(Core& c, std::string_view german, std::string_view english, std::string_view name) {
  const std::string shown(name);
  Report(c, std::string(german) + " " + shown + " ist keine gew\x94hnliche Datei und wird nicht gelesen.",
         std::string(english) + " " + shown + " is not a regular file and is not read.", true);
}

void FreeSourceBuffer(Core& c) {
  std::string().swap(c.SourceBuffer.Bytes);
  c.SourceBuffer.ReadPos = 0;
  c.SourceFileSpans.clear();
  c.SourceLoaded = 0;
}

void LoadSourceFiles(Core& c) {
  if (c.SourceLoaded) FreeSourceBuffer(c);

  // First pass: every file must be there before anything is read.
  std::vector<std::string> fsNames;
  std::uint64_t total = 0;
  for (const auto& node : c.SourceFileList) {
    SetReadOnlyMode(c, true);
    std::string fsName = InputFileName(node.FileName);
    const std::int64_t size = ReadableFileSize(fsName);
    SetReadOnlyMode(c, false);
    if (size < 0) StopSourceNotFound(c, node.FileName);
    total += static_cast<std::uint64_t>(size);
    fsNames.push_back(std::move(fsName));
  }
  if (total == 0) {
    c.Reporter->ErrorAtLine("Quelldatei ist leer!", "source file is empty!", kErrorAlways);
    c.Reporter->JobFinished(kJobMissingInput);
  }

  // Second pass: read and join.  A file read again may have changed in the
  // meantime; it is taken as it is now, the buffer grows with it.
  std::string joined;
  joined.reserve(total + 4 * fsNames.size());
  std::vector<SourceFileSpan> spans;
  for (std::size_t i = 0; i < fsNames.size(); ++i) {
    const std::string& name = c.SourceFileList[i].FileName;
    std::string bytes;
    SetReadOnlyMode(c, true);
    const platform::IoStatus status = platform::ReadWholeFile(fsNames[i], bytes);
    SetReadOnlyMode(c, false);
    if (!status.ok()) StopSourceNotFound(c, name);
    const std::size_t fileStart = joined.size();
    spans.push_back(SourceFileSpan{name, fileStart, 1});
    // A single file that needs no line end of its own is taken as it is.
    if (fsNames.size() == 1 && platform::LineEndsNormalized(bytes))
      joined = std::move(bytes);
    else
      platform::AppendNormalizedLineEnds(joined, bytes);
    if (i + 1 < fsNames.size()) AppendSeparator(joined, fileStart);
  }
  if (joined.empty()) {
    c.Reporter->ErrorAtLine("Quelldatei ist leer!", "source file is empty!", kErrorAlways);
    c.Reporter->JobFinished(kJobMissingInput);
  }

  c.SourceBuffer.Bytes = std::move(joined);
  c.SourceBuffer.ReadPos = 0;
  c.SourceFileSpans = std::move(spans);
  NumberFileSpans(c);
  c.SourceLoaded = 1;
}

std::int32_t JoinedLineCount(std::string_view fileBytes) {
  std::string joined(fileBytes);
  AppendSeparator(joined, 0);
  std::int32_t lines = 0;
  for (std::size_t p = 0; p < joined.size();) {
    if (joined[p] == kCR) {
      ++lines;
      p += 2;
    } else {
      ++p;
    }
  }
  return lines;
}

SourceLocation MapJoinedLine(const Core& c, std::int32_t joinedLine) {
  SourceLocation where;
  where.Line = joinedLine;
  if (!c.SourceLoaded || c.SourceFileSpans.empty()) {
    if (!c.SourceFileList.empty()) where.FileName = c.SourceFileList.front().FileName;
    return where;
  }
  const SourceFileSpan* file = &c.SourceFileSpans.front();
  for (const auto& span : c.SourceFileSpans) {
    if (span.FirstLine > joinedLine) break;
    file = &span;
  }
  where.FileName = file->FileName;
  if (file != &c.SourceFileSpans.front()) where.Line = joinedLine - file->FirstLine + 1;
  return where;
}

void SetReadPos(Core& c, SourcePos p) { c.SourceBuffer.ReadPos = p; }

void ResetReader(Core& c) {
  SetReadPos(c, c.SourceBuffer.Start());
  c.LineNumber = 1;
  c.LastErrorLine = -100;
}

char PeekChar(const Core& c) { return CharAt(c, c.SourceBuffer.ReadPos); }

char PeekSourceChar(const Core& c) { return PeekChar(c); }

void GetChar(Core& c, char& ch) {
  SourceBufferBlock& b = c.SourceBuffer;
  if (b.ReadPos < b.Bytes.size()) {
    ch = b.Bytes[b.ReadPos++];
  } else {
    ch = 0;
  }
}

char CharAt(const Core& c, SourcePos p) {
  return p < c.SourceBuffer.Bytes.size() ? c.SourceBuffer.Bytes[p] : 0;
}

bool AtSourceEnd(const Core& c) { return c.SourceBuffer.ReadPos >= c.SourceBuffer.Bytes.size(); }

void SaveReaderState(const Core& c, ReaderState& state) {
  state.CurChar = c.CurChar;
  state.PrevChar = c.PrevChar;
  state.PrevPrevChar = c.PrevPrevChar;
  state.BlankLineRun = c.BlankLineRun;
  state.LineNumber = c.LineNumber;
  state.ReadPos = c.SourceBuffer.ReadPos;
}

void RestoreReaderState(Core& c, const ReaderState& state) {
  c.CurChar = state.CurChar;
  c.PrevChar = state.PrevChar;
  c.PrevPrevChar = state.PrevPrevChar;
  c.BlankLineRun = state.BlankLineRun;
  c.LineNumber = state.LineNumber;
  SetReadPos(c, state.ReadPos);
}

void RemapToggleChars(Core& c) {
  std::string& bytes = c.SourceBuffer.Bytes;
  // The codes 128 to 255 in the source (only those can become markers),
  // eight bytes at a time.
  std::array<bool, 256> used{};
  {
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t p = 0;
    for (; p + 8 <= size; p += 8) {
      std::uint64_t eight;
      std::memcpy(&eight, data + p, sizeof eight);
      if ((eight & 0x8080808080808080u) == 0) continue;
      for (std::size_t k = 0; k < 8; ++k) used[Code(data[p + k])] = true;
    }
    for (; p < size; ++p) used[Code(data[p])] = true;
  }

  const IniSettingsRecord& ini = c.IniSettings;
  std::array<bool, 256> reserved{};
  for (std::string_view set : {std::string_view(ini.Toggles), std::string_view(ini.PrintedListChars),
                               std::string_view(ini.ListChars)})
    for (char ch : set) reserved[Code(ch)] = true;
  reserved[Code(ini.IndexChar)] = true;

  // The highest free codes, the first one for the alternate-font toggle.
  c.MarkerString = Cut(ini.Toggles, kMarkerCount);
  c.MarkerString.resize(kMarkerCount, '\0');
  int taken = 0;
  for (unsigned code = 255; code >= 128 && taken < kMarkerCount; --code) {
    if (used[code] || reserved[code]) continue;
    c.MarkerString[taken++] = static_cast<char>(code);
  }
  if (taken < kMarkerCount) {
    const std::string count = std::to_string(kMarkerCount);
    Report(c,
           "Es d\x81rfen nicht alle Zeichen zwischen #128 und #255 im Flie\xE1text verwendet werden, da intern " +
               count + " freie Sonderzeichen ben\x94tigt werden",
           "It's not allowed to use all chars between #128 and #255 in running text because " + count +
               " free chars are used internally",
           true);
    c.Reporter->JobFinished(kJobNotSupported);
  }

  // Each toggle character maps to the marker of its first position.
  const std::size_t toggleCount = std::min<std::size_t>(ini.Toggles.size(), kMarkerCount);
  for (std::size_t i = toggleCount; i-- > 0;)
    c.ToggleMarkerTable[Code(ini.Toggles[i])] = c.MarkerString[i];

  // Rewrite the toggles of running text; dot-command lines keep theirs, and a
  // doubled toggle character stands for the character itself.  The last byte
  // is not examined.
  if (!bytes.empty()) {
    // Only line ends and toggle characters change anything below.
    std::array<bool, 256> examined{};
    for (unsigned code = 0; code < 256; ++code)
      examined[code] = c.ToggleMarkerTable[code] != static_cast<char>(code);
    examined[Code(kLF)] = true;
    examined[Code(kCR)] = true;
    // The bytes that change nothing are passed over with strcspn, which stops
    // at a NUL byte as well: that works while NUL is none of them.
    std::string examinedSet;
    for (unsigned code = 1; code < 256; ++code)
      if (examined[code]) examinedSet += static_cast<char>(code);
    const bool search = !examined[0];
    // The LF of a CR LF is taken with its CR where it is no toggle.
    const bool plainLineFeed = c.ToggleMarkerTable[Code(kLF)] == kLF;
    const char* const data = bytes.c_str();
    bool runningText = bytes[0] != '.';
    const std::size_t last = bytes.size() - 1;
    for (std::size_t p = 0; p < last; ++p) {
      if (search) {
        p += std::strcspn(data + p, examinedSet.c_str());
      } else {
        // Four bytes that change nothing are passed over at once.
        while (p + 4 <= last && !(examined[Code(bytes[p])] | examined[Code(bytes[p + 1])] |
                                  examined[Code(bytes[p + 2])] | examined[Code(bytes[p + 3])]))
          p += 4;
      }
      if (p >= last) break;
      const char ch = bytes[p];
      if (!examined[Code(ch)]) continue;
      if (ch == kLF && bytes[p + 1] == '.') {
        runningText = false;
      } else if (ch == kCR) {
        runningText = true;
        if (plainLineFeed && bytes[p + 1] == kLF && p + 1 < last) {
          ++p;
          if (bytes[p + 1] == '.') runningText = false;
        }
      }
      if (!runningText) continue;
      const char marker = c.ToggleMarkerTable[Code(ch)];
      if (marker == ch) continue;
      if (bytes[p + 1] == ch)
        bytes[p + 1] = '\0';
      else
        bytes[p] = marker;
    }
  }

  for (auto& row : c.FirstLastLineItems)
    for (auto& item : row) item.Label = TranslateString(c, item.Label);
}

bool IsMarkerByte(const Core& c, char ch) { return ch == '\0' || c.MarkerSet[Code(ch)] != 0; }

std::string WithoutMarkers(const Core& c, std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (char ch : text)
    if (!IsMarkerByte(c, ch)) plain += ch;
  return plain;
}

void SetUpToggleMarkers(Core& c) {
  for (unsigned i = 0; i < 256; ++i) c.ToggleMarkerTable[i] = static_cast<char>(i);
  if (c.IniSettings.WordStarFormat)
    c.MarkerString = Cut(c.IniSettings.Toggles, 20);
  else
    RemapToggleChars(c);
  BuildMarkerSet(c);
}
