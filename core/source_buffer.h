// The source buffer: every source file of a run joined into one block, read
// through one reader; and the marker characters of the toggles.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"

struct Core;

// A position in the joined source: an index into `SourceBufferBlock::Bytes`.
using SourcePos = std::size_t;

// The joined source of a run.  `Start()` is the first byte, `Last()` the last
// (`Start() + Size() - 1`); `ReadPos` is the next byte the reader takes, and
// only `SetReadPos`, `ResetReader`, `GetChar` and `RestoreReaderState` move it.
struct SourceBufferBlock {
  std::string Bytes;
  SourcePos ReadPos = 0;

  std::size_t Size() const { return Bytes.size(); }
  SourcePos Start() const { return 0; }
  // Only meaningful while the buffer is not empty.
  SourcePos Last() const { return Bytes.empty() ? 0 : Bytes.size() - 1; }
};

// A text collected from the source, kept where it is used again and again (a
// heading's text in the status line of every link to it), with the place and
// the manner of reading it was collected in; `Manner` 0 holds nothing.
struct CollectedText {
  std::string Text;
  std::size_t Position = 0;  // where in the source it was collected
  Byte Manner = 0;
};

// A saved reader position: restoring it puts the reader back exactly.
struct ReaderState {
  char CurChar = 0;
  char PrevChar = 0;
  char PrevPrevChar = 0;
  Byte BlankLineRun = 0;
  std::int32_t LineNumber = 1;
  SourcePos ReadPos = 0;
};

// Where one source file lies in the joined source.
struct SourceFileSpan {
  std::string FileName;       // as the source-file list names it
  SourcePos StartPos = 0;     // its first byte in the buffer
  std::int32_t FirstLine = 1; // the joined line of its first line
};

// File-open modes of the run time.
enum FileOpenModeValue : Byte {
  kOpenReadOnlyDenyWrite = 0x20,
  kOpenReadWriteDenyNone = 0x42,
};

struct SourceBufferGlobals {
  SourceBufferGlobals() {
    for (unsigned i = 0; i < 256; ++i) ToggleMarkerTable[i] = static_cast<char>(i);
  }
  Byte SourceLoaded = 0;  // the buffer holds a loaded source

  SourceBufferBlock SourceBuffer;
  // Where each file of the last load lies, in joining order.
  std::vector<SourceFileSpan> SourceFileSpans;

  // Reader state.
  char CurChar = 0;
  char PrevChar = 0;
  char PrevPrevChar = 0;
  Byte BlankLineRun = 0;
  Byte PendingBlankLines = 0;
  std::int32_t LineNumber = 1;

  // Size of the file that `FileExistsSize` found last.
  std::int64_t LastFileSize = 0;
  // The open mode every later file open uses.
  Byte FileOpenMode = kOpenReadWriteDenyNone;

  // Marker characters of the twelve toggles.
  std::string MarkerString;  // 20
  std::array<char, 256> ToggleMarkerTable{};
  std::array<Byte, 256> MarkerSet{};
};

// The first twelve markers (the toggles' own) all lie in 128..255, as those
// that `RemapToggleChars` chooses do: a character below 128 is then none of
// them.
inline bool MarkersAboveAscii(const std::string& markers) {
  if (markers.size() < 12) return false;
  std::uint64_t first = 0;
  std::uint32_t rest = 0;
  std::memcpy(&first, markers.data(), sizeof first);
  std::memcpy(&rest, markers.data() + sizeof first, sizeof rest);
  return (first & 0x8080808080808080u) == 0x8080808080808080u && (rest & 0x80808080u) == 0x80808080u;
}

// Loads every file of `SourceFileList` into a new buffer, in list order.  A
// file that cannot be opened, one that is no plain file (a FIFO, a device),
// or sources without a byte, stop the job (11).
void LoadSourceFiles(Core& c);
// Releases the buffer; the reader then stands at its (empty) end.
void FreeSourceBuffer(Core& c);
// True when the file is a plain file that can be opened for reading (a name
// followed by " /" and switches is tested without them); sets
// `LastFileSize`.  A FIFO or device counts as no file; nothing blocks.
bool FileExistsSize(Core& c, std::string_view name);
// True when the input `name` (looked up as `platform::ResolveInputPath` does)
// exists but is no plain file or folder: a FIFO, a device, a socket.
bool IsSpecialInputFile(std::string_view name);
// Reports, to the errors output, that the input file `name` is no plain file
// and is not read; `german` and `english` name its kind ("Quelldatei" /
// "Source file" ...).
void ReportSpecialInputFile(Core& c, std::string_view german, std::string_view english, std::string_view name);
// Read-only deny-write mode for the opens that follow, or back to the normal
// read-write deny-none mode.
void SetReadOnlyMode(Core& c, bool readOnly);

// The reader's primitives.
void SetReadPos(Core& c, SourcePos p);
// Reader to the first byte, `LineNumber` 1, `LastErrorLine` -100.
void ResetReader(Core& c);
// The byte at `ReadPos` without moving it; 0 at the end.
char PeekChar(const Core& c);
char PeekSourceChar(const Core& c);
// The byte at `ReadPos`, and `ReadPos` one further; 0 (and no move) at the end.
void GetChar(Core& c, char& ch);
// The byte at `p`; 0 outside the buffer.
char CharAt(const Core& c, SourcePos p);
// `ReadPos` lies past the last byte.
bool AtSourceEnd(const Core& c);
void SaveReaderState(const Core& c, ReaderState& state);
void RestoreReaderState(Core& c, const ReaderState& state);

// Chooses twelve free codes 128..255 as the toggles' markers and rewrites the
// toggles of running text into them.  Stops the job (99) when fewer than
// twelve are free.
void RemapToggleChars(Core& c);
// The marker set-up of a run, once after `LoadSourceFiles`: the toggles
// themselves for WordStar 4 source, else `RemapToggleChars`; then
// `BuildMarkerSet`.
void SetUpToggleMarkers(Core& c);
// Whether `ch` is a toggle's marker character (`MarkerSet`) or the zero byte
// that a doubled toggle leaves: no character of a plain text.
bool IsMarkerByte(const Core& c, char ch);
// The text without those bytes: what it says as plain text.
std::string WithoutMarkers(const Core& c, std::string_view text);

// The number of lines a source file of these bytes takes in the joined
// numbering when another file follows it: its lines as the scanner counts
// them (a line at every CR, whose next byte is skipped) with the separator
// that the loader puts behind it.  The editor maps its lines to the joined
// source with it.
std::int32_t JoinedLineCount(std::string_view fileBytes);

// A joined line mapped back to its source file and that file's own line.
struct SourceLocation {
  std::string FileName;
  std::int32_t Line = 0;
};
// Maps a line of the joined numbering back to its file and that file's own
// line.  Before a source is loaded the line is taken as a line of the first
// file of the source-file list.
SourceLocation MapJoinedLine(const Core& c, std::int32_t joinedLine);
