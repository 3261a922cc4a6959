// The output primitives: the one current output file of a run, raw and
// code-page converted text, the conditional line end, line and paragraph
// breaks, font switches, the twelve text toggles, the IPF highlight and
// pictures.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"
#include "platform/text_files.h"

struct Core;

// A byte sink onto one output file (a `platform::OutputFile`: built under a
// temporary name and put in place by `Close`).  Every write is checked: the
// first failure (the file could not be created, a write, the close or the
// renaming failed, a write while no file is open) is remembered with its
// error number and stays until the next `Create`.  The caller reads
// `Failed()` after an operation and stops the job; nothing is thrown here.
// A file that is discarded or destroyed while open (a job that stops) never
// takes the target's place: the old file stays as it was.
class tOutputFile {
 public:
  tOutputFile() = default;
  tOutputFile(const tOutputFile&) = delete;
  tOutputFile& operator=(const tOutputFile&) = delete;

  // Creates (empties) the file at `path` for writing; "\" counts as "/".
  // Closes a file still open first.  False, with the error remembered, when it
  // cannot be created.
  bool Create(const std::string& path);
  // Creates the file at `path` later: its bytes are gathered, and `Close()`
  // hands them to `writer`, which creates and writes it on its own thread; a
  // failure there shows in the writer (with `label`), not in this sink.
  void CreateDeferred(const std::string& path, std::shared_ptr<platform::BackgroundFileWriter> writer,
                      std::string label);
  // Opens an in-memory sink instead of a file; `Contents()` gives the bytes.
  void CreateInMemory();
  bool IsOpen() const { return file_.IsOpen() || inMemory_; }
  // The path given to the last `Create` (empty for an in-memory sink).
  const std::string& Name() const { return name_; }

  // Bytes that fit into the open file's buffer are appended here; the rest
  // (an in-memory sink, a full buffer, a file not open or failed) goes
  // through `PutOther` and `WriteOther`.
  void Put(char ch) {
    if (inMemory_ || !file_.Append(ch)) PutOther(ch);
  }
  void Write(std::string_view text) {
    if (inMemory_ || !file_.Append(text)) WriteOther(text);
  }

  // Closes the file and puts it in place; false when that (or an earlier
  // write) failed.  Closing a sink that is not open does nothing and returns
  // `!Failed()`.
  bool Close();
  // Ends an open file without putting it in place.
  void Discard();

  // Bytes written since the last `Create` or `CreateInMemory`.
  std::uint64_t BytesWritten() const {
    return inMemory_ ? memory_.size() : file_.BytesWritten();
  }

  bool Failed() const { return errorCode_ != 0; }
  // The error number of the first failure (errno, or EBADF for a write while
  // no file is open); 0 when none.
  int ErrorCode() const { return errorCode_; }
  // Forgets a remembered failure.
  void ClearError() { errorCode_ = 0; }

  // The bytes written to an in-memory sink since `CreateInMemory`.
  const std::string& Contents() const { return memory_; }

 private:
  void Fail(int code);
  void PutOther(char ch);
  void WriteOther(std::string_view text);

  platform::OutputFile file_;
  bool inMemory_ = false;
  std::string name_;
  std::string memory_;
  int errorCode_ = 0;
};

constexpr int kToggleCount = 12;

// Toggle numbers (the order of the settings key "toggles").
enum ToggleNumber : int {
  kToggleAlternate = 1,
  kToggleItalic = 2,
  kToggleBold = 3,
  kToggleUnderline = 4,
  kToggleRed = 5,
  kToggleCyan = 6,
  kToggleBlue = 7,
  kToggleStrike = 8,
  kToggleBig = 9,
  kToggleSmall = 10,
  kToggleSubscript = 11,
  kToggleSuperscript = 12,
};

// Toggle tables, indexed by the toggle number 1 to 12 (entry 0 unused; the
// HTML and RTF tables are empty for toggle 1, the font switch).
extern const std::array<std::string_view, kToggleCount + 1> ToggleNamesGerman;
extern const std::array<std::string_view, kToggleCount + 1> ToggleNamesEnglish;
extern const std::array<std::string_view, kToggleCount + 1> HtmlToggleTags;
extern const std::array<std::string_view, kToggleCount + 1> RtfToggleWords;

struct OutputGlobals {
  // The one current output file of a run.
  tOutputFile OutFile;

  // Toggles, 1 to 12 (entry 0 unused): 1 while toggle k is on.
  std::array<Byte, kToggleCount + 1> ToggleOpen{};

  // Font state.
  char CurrentFont = '@';     // font letter last switched to
  char NormalFont = '@';      // font of running text (set by the dot commands)
  char AlternateFont = '@';   // font of the alternate toggle (set by the dot commands)
  Byte HtmlFontClosed = 1;    // no "<font" tag of a font switch is open
  Byte PreFontActive = 0;     // the HTML font is a PRE font switched as a block
  Byte TextFlowing = 1;       // running text is flowed by the viewer
  Byte OmitLinksNow = 0;      // the current font forbids automatic links
  std::int16_t FontRtfSize = 0;  // RTF point size of the font last switched
  Byte SkipBlankAfterMarkup = 0; // the next blank of IPF running text is dropped
  Byte IpfHighlight = 0;      // IPF highlight level in force, 0 to 9
  Byte RtfIndentWritten = 0;  // an RTF "\li" group is open

  // Read here, owned elsewhere.
  Byte CenterOpen = 0;          // dot-command interpreter: a centred block is open
  Byte InHeading = 0;           // topic start: the heading line is being written
  Byte ListDepth = 0;           // lists: nesting depth of open lists
  std::int16_t ParagraphIndent = 0;  // lists: indentation step of the paragraph
  std::int16_t LeftMargin = 0;  // lists: left margin of the margin command
  Byte InTextPopupCall = 0;     // running text: inside a JavaScript text-popup call
  Byte InJavaScriptString = 0;  // link emitter / contents tree: inside a JS string
  // Graphics commands: the picture file names bound to characters; per
  // character code the slot of its name in `GraphicsTable`, 0 for none.
  std::vector<std::string> GraphicsTable = std::vector<std::string>(1);
  std::array<Byte, 256> GraphicsIndex{};
};

// The character, except the end-of-file mark (code 26), which is dropped.
inline void WriteRawChar(tOutputFile& f, char ch) {
  if (ch != '\x1A') f.Put(ch);
}
// Text for files read by Windows or HTML tools: through `Cp850ToIsoTable` for
// an IBM 850 source, unchanged for ISO 8859-1; with `quote` a double quote
// becomes an apostrophe.
void WriteCodepageText(Core& c, tOutputFile& f, std::string_view text, bool quote);
// CR LF, only where the output is flowed text.
void WriteLineEnd(Core& c, tOutputFile& f);
// A forced line break / paragraph break of the current target into `OutFile`.
void WriteLineBreak(Core& c);
void WriteParagraphBreak(Core& c);
// Switches the output to the font of `letter`; `inlineSwitch` for a switch
// inside running text (the alternate toggle), clear for a text block.
void WriteFontToggle(Core& c, tOutputFile& f, char letter, bool inlineSwitch);
// The IPF colour of the letter into `OutFile` (IPF target only).
void IpfColor(Core& c, char letter);
// Closes the IPF highlight in force and opens the one the open toggles give.
void WriteIpfHighlight(Core& c);
// Reports every toggle still on (an error at the current line) and switches it off.
void CheckOpenToggles(Core& c);
// The current directory and "\" when the windowed front end is present, else empty.
std::string CurrentDirPrefix(const Core& c);
// The picture's size for RTF picture frames, tenfold; 300 by 300 when the
// file cannot be measured.
void ReadPictureSize(const Core& c, const std::string& name, std::int32_t& width,
                     std::int32_t& height);
// The reference to a picture in the current target, into `OutFile`.
void EmbedPicture(Core& c, const std::string& name);
// The picture bound to the character, as a block of its own.
void WritePictureParagraph(Core& c, char ch);
