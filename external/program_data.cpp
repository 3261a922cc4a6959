/*
 * Converts the program settings between a typed record and a fixed binary image, and reads and
 * replaces the file that holds the image. One template walks the fields in both directions, so
 * reader and writer share each offset. Reading decodes into a scratch record first and falls back
 * to defaults on failure, then stores an encoded copy in Core. Writing encodes again and leaves
 * the file alone when the result equals that copy. InitUnit7 has to run before the read, because
 * the fallback does not set the browser, the priority or the editor's start values.
 */
#include "external/program_data.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/core_state.h"
#include "core/reporter.h"
#include "platform/paths.h"
#include "platform/replace_file.h"
#include "platform/text_files.h"

namespace L = program_data_layout;

namespace {

// --- the fields of the image ------------------------------------------------

// Writes fields into the image; the positions behind a text keep what the
// image holds.
class ImageWriter {
 public:
  explicit ImageWriter(ProgramSettingsImage& image) : image_(image) {}

  void Byte8(std::size_t at, Byte value) { image_[at] = value; }
  // Low byte first, whatever the machine's own order: 1000 (0x03E8) is stored as E8 03.
  void U16(std::size_t at, std::uint16_t value) {
    image_[at] = static_cast<Byte>(value & 0xFF);
    image_[at + 1] = static_cast<Byte>(value >> 8);
  }
  void U32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) image_[at + i] = static_cast<Byte>(value >> (8 * i));
  }
  void I16(std::size_t at, std::int16_t value) { U16(at, static_cast<std::uint16_t>(value)); }
  void I32(std::size_t at, std::int32_t value) { U32(at, static_cast<std::uint32_t>(value)); }
  // The length byte and the characters, cut to the capacity.
  void Text(std::size_t at, std::size_t capacity, std::string_view text) {
    // Without the cut a long text would run into the next field, and its length byte would exceed
    // the capacity, which the reader refuses.
    if (text.size() > capacity) text = text.substr(0, capacity);
    image_[at] = static_cast<Byte>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) image_[at + 1 + i] = static_cast<Byte>(text[i]);
  }

 private:
  ProgramSettingsImage& image_;
};

// Reads fields from the bytes of one record.
class ImageReader {
 public:
  // The accessors do not check positions, so the bytes must cover a whole record before any field
  // is read; DecodeProgramSettings sees to that.
  explicit ImageReader(std::string_view bytes) : bytes_(bytes) {}

  void Byte8(std::size_t at, Byte& value) const { value = At(at); }
  void U16(std::size_t at, std::uint16_t& value) const {
    value = static_cast<std::uint16_t>(At(at) | (At(at + 1) << 8));
  }
  void U32(std::size_t at, std::uint32_t& value) const {
    value = 0;
    // Starts at the highest byte and shifts it up as the lower ones follow: FF FF FF 00 gives
    // 0xFFFFFF.
    for (int i = 3; i >= 0; --i) value = (value << 8) | At(at + i);
  }
  void I16(std::size_t at, std::int16_t& value) const {
    std::uint16_t raw = 0;
    U16(at, raw);
    value = static_cast<std::int16_t>(raw);
  }
  void I32(std::size_t at, std::int32_t& value) const {
    std::uint32_t raw = 0;
    U32(at, raw);
    value = static_cast<std::int32_t>(raw);
  }
  // A length byte above the capacity leaves `out` as it is and marks the
  // record as damaged.
  void Text(std::size_t at, std::size_t capacity, std::string& out) {
    const std::size_t length = At(at);
    if (length > capacity) {
      textsOk = false;
      return;
    }
    out.assign(bytes_.substr(at + 1, length));
  }

  // Once false it stays false while the remaining fields are still read, so one test after the
  // whole mapping is enough.
  bool textsOk = true;

 private:
  // The cast to Byte keeps characters from 0x80 upwards from turning negative and spoiling the
  // shifts and ors above.
  Byte At(std::size_t at) const { return static_cast<Byte>(bytes_[at]); }

  std::string_view bytes_;
};

// Every field of the record at its place in the file, for the writer (a
// const record) and the reader alike: one table of the layout.
template <class Fields, class Record>
void MapProgramSettings(Fields& io, Record& s) {
  // Each path takes 121 bytes, a length byte and 120 characters. The eighth starts at 847 and ends
  // at 967, just before the reserved bytes at 968, which have no line here and so pass through
  // from the old image.
  for (std::size_t i = 0; i < 8; ++i) io.Text(i * L::kProgramPathSize, 120, s.Programs.Paths[i]);
  io.Text(L::kHtmlBrowser, 120, s.HtmlBrowser);
  io.Byte8(L::kThreadPriority, s.ThreadPriority);
  io.Byte8(L::kPassPageLocation, s.PassPageLocation);
  for (int n = 0; n < kFormPlacementCount; ++n) {
    auto& p = s.FormPlacementTable[n];
    // Entries are packed without padding, 9 bytes each: the last one starts at 1093 + 19 * 9 =
    // 1264 and ends right before the key mode at 1273.
    const std::size_t at = L::kFormPlacementTable + n * L::kFormPlacementSize;
    io.I16(at, p.Left);
    io.I16(at + 2, p.Bottom);
    io.I16(at + 4, p.Width);
    io.I16(at + 6, p.Height);
    io.Byte8(at + 8, p.Maximised);
  }
  io.Byte8(L::kKeyMode, s.KeyMode);
  io.U32(L::kEditorBackgroundColour, s.EditorBackgroundColour);
  io.U32(L::kEditorFontColour, s.EditorFontColour);
  io.Byte8(L::kEditorFontIndex, s.EditorFontIndex);
  io.Byte8(L::kOpenEditorsOnLoad, s.OpenEditorsOnLoad);
  io.I16(L::kToolbar1Height, s.Toolbar1Height);
  io.I16(L::kToolbar2Height, s.Toolbar2Height);
  for (int n = 0; n < kFileSettingsCount; ++n) {
    auto& f = s.FileSettingsTable[n];
    // Entries are 215 bytes apart, but the fields end at offset 134. The 80 bytes behind them are
    // not mapped and survive through the image. Thirty entries end where the language begins: 1288
    // + 30 * 215 = 7738.
    const std::size_t at = L::kFileSettingsTable + n * L::kFileSettingsSize;
    io.Text(at + L::kFileName, 96, f.FileName);
    io.U32(at + L::kUsageStamp, f.UsageStamp);
    io.I32(at + L::kFileHeight, f.Height);
    io.I32(at + L::kFileWidth, f.Width);
    io.I32(at + L::kFileTop, f.Top);
    io.I32(at + L::kFileLeft, f.Left);
    io.Byte8(at + L::kFileFontIndex, f.FontIndex);
    for (std::size_t k = 0; k < 4; ++k) io.U32(at + L::kFileColours + 4 * k, f.Colours[k]);
    io.Byte8(at + L::kColourScheme, f.ColourScheme);
  }
  io.I32(L::kLanguage, s.Language);
  io.Text(L::kVersion, 5, s.Version);
  io.Byte8(L::kUseExternalEditor, s.UseExternalEditor);
  io.Text(L::kExternalEditor, 80, s.ExternalEditor);
  io.Text(L::kSpellDictionaryFile, 100, s.SpellDictionaryFile);
  io.Text(L::kBubbleTranslationFile, 100, s.BubbleTranslationFile);
  io.Text(L::kDialogTranslationFile, 100, s.DialogTranslationFile);
  io.Byte8(L::kCursorInTextArea, s.CursorInTextArea);
  io.Byte8(L::kDeleteWordMode, s.DeleteWordMode);
  io.Byte8(L::kWordWrapMode, s.WordWrapMode);
  io.Byte8(L::kWrapDelay, s.WrapDelay);
  io.Byte8(L::kHtmlHighlighting, s.HtmlHighlighting);
  io.U16(L::kMaxUndoSteps, s.MaxUndoSteps);
  io.Byte8(L::kBubbleHelp, s.BubbleHelp);
  io.Byte8(L::kHelpKind, s.HelpKind);
  io.Byte8(L::kEditorMenuBarHidden, s.EditorMenuBarHidden);
  io.Byte8(L::kWindowsLikePopup, s.WindowsLikePopup);
}

constexpr std::string_view kReadError = "Error reading Quillo.dta";

void ShowError(Core& c, const ProgramDataOptions& options, const std::string& text) {
  if (options.ShowError) {
    options.ShowError(text);
  } else if (c.Reporter != nullptr) {
    c.Reporter->WriteLine(text, true);
  }
}

void SetMissingFileDefaults(Core& c, const ProgramDataOptions& options) {
  ProgramSettingsRecord& s = c.ProgramSettings;
  // Comes before the line for the HTML Help compiler, so that kDefaultHtmlHelpCompiler stands
  // whatever this call puts there.
  SetDefaultProgramPaths(c);
  s.Programs.Paths[kHtmlHelpCompiler] = std::string(kDefaultHtmlHelpCompiler);
  s.MaxUndoSteps = 1000;
  s.BubbleHelp = 1;
  s.HelpKind = 0;
  // Otherwise the language keeps the value it had, which is English in a fresh record.
  if (!options.HasParameters && options.GermanSystem) s.Language = 1;
}

// A file that was read but holds no sound record is kept beside the new one
// under `kDamagedFileSuffix` (a file kept there before is replaced), so that
// writing the defaults back costs nothing that could still be looked at.
void KeepDamagedFile(Core& c, const ProgramDataOptions& options, const std::string& path) {
  // Set before the rename is tried, so the next write goes ahead whether or not the rename
  // succeeds.
  c.ProgramDataDamaged = 1;
  const std::string kept = path + std::string(kDamagedFileSuffix);
  std::error_code error;
  // The error code form does not throw on a file system error; on failure the message stays at the
  // plain read error and names no kept file.
  std::filesystem::rename(platform::ToFsPath(path), platform::ToFsPath(kept), error);
  std::string text(kReadError);
  if (!error) {
    const std::string name = std::string(kProgramDataFileName) + std::string(kDamagedFileSuffix);
    // The literal is split after \x84 because the following "d" is a hexadecimal digit and would
    // be taken into the escape.
    text += Msg(c, ": die besch\x84" "digte Datei ist als " + name + " aufbewahrt.",
                ": the damaged file is kept as " + name + ".");
  }
  ShowError(c, options, text);
}

bool LocaleIsGerman(const char* value) {
  // The third character must end the language code: "de", "de_AT.UTF-8" and "de@euro" match, "den"
  // does not. The tests run left to right, so a shorter string is not read past its end.
  return value != nullptr && value[0] == 'd' && value[1] == 'e' &&
         (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == '@');
}

}  // namespace

ProgramSettingsImage EncodeProgramSettings(const ProgramSettingsRecord& s) {
  // Starting from the old image rather than from zeros is what carries the reserved areas over.
  ProgramSettingsImage image = s.Image;
  ImageWriter w(image);
  MapProgramSettings(w, s);
  return image;
}

ProgramDataFault DecodeProgramSettings(std::string_view bytes, ProgramSettingsRecord& record) {
  if (bytes.size() < kProgramSettingsSize) return ProgramDataFault::TooShort;
  bytes = bytes.substr(0, kProgramSettingsSize);
  ImageReader r(bytes);
  // Decoding goes into a scratch record, so a fault found halfway leaves the caller's settings
  // whole.
  ProgramSettingsRecord s;
  MapProgramSettings(r, s);
  if (!r.textsOk) return ProgramDataFault::BadTextLength;

  // Settings that other parts use as table indexes or counts.
  const bool valuesOk = s.ThreadPriority <= 5 && s.KeyMode <= 2 && s.DeleteWordMode <= 2 &&
                        s.WordWrapMode <= 3 && s.HelpKind <= 1 && s.MaxUndoSteps <= 10000 &&
                        (s.Language == 0 || s.Language == 1);
  // The limits are inclusive: 10000 undo steps pass and 10001 are refused. Language is signed, so
  // it is compared with both permitted values; -1 fails.
  if (!valuesOk) return ProgramDataFault::BadValue;

  for (std::size_t i = 0; i < kProgramSettingsSize; ++i) s.Image[i] = static_cast<Byte>(bytes[i]);
  // Replaces the contents but not the record's address, so ProgramPaths, which points into it,
  // remains valid.
  record = std::move(s);
  return ProgramDataFault::None;
}

void InitUnit7(Core& c) {
  ProgramSettingsRecord& s = c.ProgramSettings;
  c.ProgramPaths = &s.Programs;
  s.ThreadPriority = 3;
  s.HtmlBrowser = std::string(kDefaultBrowser);
  // The editor's start values.
  s.KeyMode = 2;
  s.EditorFontColour = 0;
  s.EditorBackgroundColour = 0xFFFFFF;
  s.EditorFontIndex = 0;
}

std::string ProgramDataDirectory() { return platform::UserConfigDir(); }

bool GermanSystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first variable that is not empty decides, even against a later one: LC_ALL=en_US with
    // LANG=de_DE gives false. An empty one counts as not set.
    if (value != nullptr && value[0] != '\0') return LocaleIsGerman(value);
  }
  return false;
}

std::string ProgramDataFilePath(const ProgramDataOptions& options) {
  const std::string dir = options.Directory.empty() ? ProgramDataDirectory() : options.Directory;
  return platform::JoinPath(dir, kProgramDataFileName);
}

bool ReadProgramDataFile(Core& c, const ProgramDataOptions& options) {
  ProgramSettingsRecord& s = c.ProgramSettings;
  c.ProgramPaths = &s.Programs;
  const std::string path = ProgramDataFilePath(options);
  bool read = false;
  c.ProgramDataDamaged = 0;
  if (platform::FileExists(path)) {
    // One record and no more: a file of any other kind (a FIFO, a device) is
    // not read at all, a longer one only up to the record's end.
    std::string bytes;
    const platform::IoStatus status = platform::ReadFileStart(path, kProgramSettingsSize, bytes);
    // A file that could not be read is neither renamed nor marked as damaged; it stays where it
    // is.
    if (!status.ok()) {
      ShowError(c, options, std::string(kReadError) + " (" + status.Message() + ")");
    } else if (DecodeProgramSettings(bytes, s) == ProgramDataFault::None) {
      read = true;
    } else {
      KeepDamagedFile(c, options, path);
    }
  } else if (platform::IsDirectory(path)) {
    ShowError(c, options, std::string(kReadError));
  }
  // Covers the missing, the unreadable and the damaged file alike; the failed decode has left the
  // record as it was before.
  if (!read) SetMissingFileDefaults(c, options);

  // A file of an older program (or none): the usage stamps start anew.
  if (s.Version.find('.') == std::string::npos) {
    // The writer's own version "4.20" has a point, so stamps from a file it wrote are kept.
    for (FileSettingsRecord& f : s.FileSettingsTable) f.UsageStamp = 0;
  }
  // Taken last, so that the defaults and the cleared stamps belong to the state that later changes
  // are measured against.
  c.SavedProgramSettings = EncodeProgramSettings(s);
  return read;
}

ProgramDataWrite WriteProgramDataFile(Core& c, const ProgramDataOptions& options) {
  ProgramSettingsRecord& s = c.ProgramSettings;
  // Set before encoding, so it takes part in the comparison: a record read with a different
  // version is written even when no setting changed.
  s.Version = std::string(kProgramDataVersion);
  const ProgramSettingsImage image = EncodeProgramSettings(s);
  // After a damaged file the defaults are written back even unchanged.
  if (image == c.SavedProgramSettings && !c.ProgramDataDamaged) return ProgramDataWrite::Unchanged;

  const std::string path = ProgramDataFilePath(options);
  const platform::IoStatus dirStatus = options.Directory.empty()
                                           ? platform::CreateUserConfigDir()
                                           : platform::MakeDirectories(options.Directory);
  bool ok = dirStatus.ok();
  if (ok) {
    // A view of the image with its length given, so zero bytes do not end it early.
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    ok = platform::ReplaceFile(path, bytes).ok();
  }
  // A failure leaves the compare copy and the damage mark alone, so a later call tries again.
  if (!ok) {
    ShowError(c, options, std::string(Msg(c, "Fehler Schreiben ", "Error writing ")) + std::string(kProgramDataFileName));
    return ProgramDataWrite::Failed;
  }
  c.SavedProgramSettings = image;
  c.ProgramDataDamaged = 0;
  // Brings the record's image level with the file, as a read would; encoding it again without
  // changes then yields the compare copy.
  s.Image = image;
  return ProgramDataWrite::Written;
}
