// The program data file "Quillo.dta": everything that belongs to one
// installation rather than to a project, as one binary record of 12,140 bytes.
//
// In memory the record is `ProgramSettings`, a typed record.  It keeps the
// bytes of the file it was read from (`Image`), so that the reserved areas and
// the unused positions of the text fields go back to the file as they came.
// Integers are little-endian; a text field of capacity n is a length byte and
// n character positions.
//
// The file lives in the user's configuration directory
// (`platform::UserConfigDir()`).  It is read at start-up and written at the
// end, only when the record changed, through a temporary file that then
// replaces the old one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/command_line.h"
#include "core/short_string.h"

struct Core;

inline constexpr std::size_t kProgramSettingsSize = 12140;
inline constexpr std::string_view kProgramDataFileName = "Quillo.dta";
// Appended to the name of a damaged file that is kept.
inline constexpr std::string_view kDamagedFileSuffix = ".damaged";
// The programs of this system that a new installation starts with: the
// desktop's opener as the browser, and the HTML Help compiler of Debian's
// fp-utils.
inline constexpr std::string_view kDefaultBrowser = "xdg-open";
inline constexpr std::string_view kDefaultHtmlHelpCompiler = "chmcmd";
// The version text the writer puts into the record.
inline constexpr std::string_view kProgramDataVersion = "4.20";

inline constexpr int kFormPlacementCount = 20;
inline constexpr int kFileSettingsCount = 30;

// Byte offsets and sizes of the file format.
namespace program_data_layout {
inline constexpr std::size_t kProgramPathSize = 121;  // text 120, eight of them from 0
inline constexpr std::size_t kReserved968 = 968;      // 2 bytes
inline constexpr std::size_t kHtmlBrowser = 970;      // text 120
inline constexpr std::size_t kThreadPriority = 1091;
inline constexpr std::size_t kPassPageLocation = 1092;
inline constexpr std::size_t kFormPlacementTable = 1093;  // 20 x 9
inline constexpr std::size_t kFormPlacementSize = 9;
inline constexpr std::size_t kKeyMode = 1273;
inline constexpr std::size_t kEditorBackgroundColour = 1274;
inline constexpr std::size_t kEditorFontColour = 1278;
inline constexpr std::size_t kEditorFontIndex = 1282;
inline constexpr std::size_t kOpenEditorsOnLoad = 1283;
inline constexpr std::size_t kToolbar1Height = 1284;
inline constexpr std::size_t kToolbar2Height = 1286;
inline constexpr std::size_t kFileSettingsTable = 1288;  // 30 x 215
inline constexpr std::size_t kFileSettingsSize = 215;
inline constexpr std::size_t kLanguage = 7738;
inline constexpr std::size_t kVersion = 7742;  // text 5
inline constexpr std::size_t kUseExternalEditor = 7748;
inline constexpr std::size_t kExternalEditor = 7749;         // text 80
inline constexpr std::size_t kSpellDictionaryFile = 7830;    // text 100
inline constexpr std::size_t kBubbleTranslationFile = 7931;  // text 100
inline constexpr std::size_t kDialogTranslationFile = 8032;  // text 100
inline constexpr std::size_t kCursorInTextArea = 8133;
inline constexpr std::size_t kDeleteWordMode = 8134;
inline constexpr std::size_t kWordWrapMode = 8135;
inline constexpr std::size_t kWrapDelay = 8136;
inline constexpr std::size_t kHtmlHighlighting = 8137;
inline constexpr std::size_t kMaxUndoSteps = 8138;
inline constexpr std::size_t kBubbleHelp = 8140;
inline constexpr std::size_t kHelpKind = 8141;
inline constexpr std::size_t kReserved8142 = 8142;
inline constexpr std::size_t kEditorMenuBarHidden = 8143;
inline constexpr std::size_t kWindowsLikePopup = 8144;
inline constexpr std::size_t kReservedTail = 8145;  // 3995 bytes to the end

// Inside one entry of the per-file table.
inline constexpr std::size_t kFileName = 0;  // text 96
inline constexpr std::size_t kUsageStamp = 97;
inline constexpr std::size_t kFileHeight = 101;
inline constexpr std::size_t kFileWidth = 105;
inline constexpr std::size_t kFileTop = 109;
inline constexpr std::size_t kFileLeft = 113;
inline constexpr std::size_t kFileFontIndex = 117;
inline constexpr std::size_t kFileColours = 118;  // 4 x 4
inline constexpr std::size_t kColourScheme = 134;
}  // namespace program_data_layout

// One window's placement: origin at the bottom left of the screen, as the
// file keeps it.
struct FormPlacement {
  std::int16_t Left = 0;
  std::int16_t Bottom = 0;
  std::int16_t Width = 0;
  std::int16_t Height = 0;
  Byte Maximised = 0;  // 1 when the window was visible and not minimised
};

// The editor state of one edited file.
struct FileSettingsRecord {
  std::string FileName;  // 96
  std::uint32_t UsageStamp = 0;
  std::int32_t Height = 0;
  std::int32_t Width = 0;
  std::int32_t Top = 0;
  std::int32_t Left = 0;
  Byte FontIndex = 0;
  // Text colour of scheme 0 and 1, background of scheme 0 and 1.
  std::array<std::uint32_t, 4> Colours{};
  Byte ColourScheme = 0;  // 1 normal, 0 alternate
};

struct ProgramSettingsRecord {
  // The eight program entries (compilers, then viewers) that begin the record;
  // `Core::ProgramPaths` points here once `InitUnit7` has run.
  ProgramPathRecord Programs;
  std::string HtmlBrowser;  // 120
  Byte ThreadPriority = 0;  // 0 to 5
  Byte PassPageLocation = 0;
  // Entry n of window number n is FormPlacementTable[n - 1].
  std::array<FormPlacement, kFormPlacementCount> FormPlacementTable{};
  Byte KeyMode = 0;  // 0 WordStar, 1 CUA, 2 mixed
  std::uint32_t EditorBackgroundColour = 0;
  std::uint32_t EditorFontColour = 0;
  Byte EditorFontIndex = 0;
  Byte OpenEditorsOnLoad = 0;
  std::int16_t Toolbar1Height = 0;
  std::int16_t Toolbar2Height = 0;
  std::array<FileSettingsRecord, kFileSettingsCount> FileSettingsTable{};
  std::int32_t Language = 0;  // 0 English, 1 German
  std::string Version;        // 5
  Byte UseExternalEditor = 0;
  std::string ExternalEditor;         // 80
  std::string SpellDictionaryFile;    // 100
  std::string BubbleTranslationFile;  // 100
  std::string DialogTranslationFile;  // 100
  Byte CursorInTextArea = 0;
  Byte DeleteWordMode = 0;  // 0 to 2
  Byte WordWrapMode = 0;    // 0 to 3
  Byte WrapDelay = 0;       // quarter seconds
  Byte HtmlHighlighting = 0;
  std::uint16_t MaxUndoSteps = 0;  // at most 10,000
  Byte BubbleHelp = 0;
  Byte HelpKind = 0;  // 0 help manager, 1 HTML pages
  Byte EditorMenuBarHidden = 0;
  Byte WindowsLikePopup = 0;

  // The bytes of the file last read (zero when none): what the record writes
  // where it has no field, and behind the length of each text.
  std::array<Byte, kProgramSettingsSize> Image{};
};

using ProgramSettingsImage = std::array<Byte, kProgramSettingsSize>;

struct ProgramDataGlobals {
  ProgramSettingsRecord ProgramSettings;
  // The file's bytes as the last read left the record.
  ProgramSettingsImage SavedProgramSettings{};
  // The last read found a damaged file (kept aside): the next write puts
  // the record in its place even when it is unchanged.
  Byte ProgramDataDamaged = 0;
};

// The record as the file holds it: `Image` with every field laid over it.
// Texts longer than their capacity are cut.
ProgramSettingsImage EncodeProgramSettings(const ProgramSettingsRecord& record);

// Why `DecodeProgramSettings` refused an image.
enum class ProgramDataFault {
  None,
  TooShort,       // fewer bytes than one record
  BadTextLength,  // a length byte above its field's capacity
  BadValue,       // a setting outside its range
};

// Fills `record` from `bytes` (at least one record; further bytes are
// ignored).  On a fault `record` is left unchanged.
ProgramDataFault DecodeProgramSettings(std::string_view bytes, ProgramSettingsRecord& record);

// The initialisation of the program settings: points `ProgramPaths` at the
// record, processing priority 3, the browser `kDefaultBrowser`, and the editor's
// start values (key table mixed, black text on white, no font).  Everything
// else of the record stays as it is (zero in a fresh state).
void InitUnit7(Core& c);

// The directory of the program data file: the user's configuration directory.
std::string ProgramDataDirectory();
// True when the user's locale (LC_ALL, LC_MESSAGES or LANG, the first that
// is set) is German.
bool GermanSystemLocale();

// Where and how the file is read and written.
struct ProgramDataOptions {
  // The file's directory; `ProgramDataDirectory()` when empty.
  std::string Directory;
  // The program was started with command-line parameters.
  bool HasParameters = false;
  // The system speaks German: without parameters and without a file, the
  // windows start in German.
  bool GermanSystem = false;
  // The error box (a code page 850 text).  Without one the text goes to the
  // reporter's errors output, when there is a reporter.
  std::function<void(const std::string&)> ShowError;
};

// The full name of the file for `options`.
std::string ProgramDataFilePath(const ProgramDataOptions& options);

// Reads the file into `ProgramSettings`, or sets the missing-file defaults
// (the viewers' default names, `kDefaultHtmlHelpCompiler`, undo depth 1000,
// bubble help, help kind 0);
// then clears the usage stamps of a file without a version, and takes the
// compare copy.  Only the record's bytes are read, and only from a plain
// file.  A file that exists but cannot be read (a FIFO, a device) gives
// "Error reading Quillo.dta" with the system's reason and the missing-file
// defaults; one that is too short or holds damaged values gives the defaults
// too, is renamed to "Quillo.dta.damaged" (the message says so) and the
// defaults are written back at the next write.  True when the file was read.
bool ReadProgramDataFile(Core& c, const ProgramDataOptions& options);

enum class ProgramDataWrite { Unchanged, Written, Failed };

// Sets the version and writes the record when it differs from the compare
// copy; the caller has taken the program settings dialog into the record
// first.  The file is written through `platform::ReplaceFile`, so a failed
// write leaves the old file as it was.  A failure gives
// "Fehler Schreiben Quillo.dta" / "Error writing Quillo.dta".  After a write
// the compare copy is the new file.
ProgramDataWrite WriteProgramDataFile(Core& c, const ProgramDataOptions& options);
