#include "external/program_data.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/core_state.h"
#include "core/reporter.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace L = program_data_layout;

namespace {

// --- writing fields into the image ------------------------------------------

class ImageWriter {
 public:
  explicit ImageWriter(ProgramSettingsImage& image) : image_(image) {}

  void Byte8(std::size_t at, Byte value) { image_[at] = value; }
  void U16(std::size_t at, std::uint16_t value) {
    image_[at] = static_cast<Byte>(value & 0xFF);
    image_[at + 1] = static_cast<Byte>(value >> 8);
  }
  void U32(std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) image_[at + i] = static_cast<Byte>(value >> (8 * i));
  }
  void I16(std::size_t at, std::int16_t value) { U16(at, static_cast<std::uint16_t>(value)); }
  void I32(std::size_t at, std::int32_t value) { U32(at, static_cast<std::uint32_t>(value)); }
  // The length byte and the characters; the positions behind them keep
  // what the image holds.
  void Text(std::size_t at, std::size_t capacity, std::string_view text) {
    if (text.size() > capacity) text = text.substr(0, capacity);
    image_[at] = static_cast<Byte>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) image_[at + 1 + i] = static_cast<Byte>(text[i]);
  }

 private:
  ProgramSettingsImage& image_;
};

// --- reading fields from the bytes --------------------------------------------

class ImageReader {
 public:
  explicit ImageReader(std::string_view bytes) : bytes_(bytes) {}

  Byte Byte8(std::size_t at) const { return static_cast<Byte>(bytes_[at]); }
  std::uint16_t U16(std::size_t at) const {
    return static_cast<std::uint16_t>(Byte8(at) | (Byte8(at + 1) << 8));
  }
  std::uint32_t U32(std::size_t at) const {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | Byte8(at + i);
    return value;
  }
  std::int16_t I16(std::size_t at) const { return static_cast<std::int16_t>(U16(at)); }
  std::int32_t I32(std::size_t at) const { return static_cast<std::int32_t>(U32(at)); }
  // False when the length byte is above the capacity.
  bool Text(std::size_t at, std::size_t capacity, std::string& out) const {
    const std::size_t length = Byte8(at);
    if (length > capacity) return false;
    out.assign(bytes_.substr(at + 1, length));
    return true;
  }

 private:
  std::string_view bytes_;
};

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
  SetDefaultProgramPaths(c);
  s.MaxUndoSteps = 1000;
  s.BubbleHelp = 1;
  s.HelpKind = 0;
  if (!options.HasParameters && options.GermanSystem) s.Language = 1;
}

bool LocaleIsGerman(const char* value) {
  return value != nullptr && value[0] == 'd' && value[1] == 'e' &&
         (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == '@');
}

}  // namespace

ProgramSettingsImage EncodeProgramSettings(const ProgramSettingsRecord& s) {
  ProgramSettingsImage image = s.Image;
  ImageWriter w(image);
  for (int i = 0; i < 8; ++i) w.Text(i * L::kProgramPathSize, 120, s.Programs.Paths[i]);
  w.Text(L::kHtmlBrowser, 120, s.HtmlBrowser);
  w.Byte8(L::kThreadPriority, s.ThreadPriority);
  w.Byte8(L::kPassPageLocation, s.PassPageLocation);
  for (int n = 0; n < kFormPlacementCount; ++n) {
    const FormPlacement& p = s.FormPlacementTable[n];
    const std::size_t at = L::kFormPlacementTable + n * L::kFormPlacementSize;
    w.I16(at, p.Left);
    w.I16(at + 2, p.Bottom);
    w.I16(at + 4, p.Width);
    w.I16(at + 6, p.Height);
    w.Byte8(at + 8, p.Maximised);
  }
  w.Byte8(L::kKeyMode, s.KeyMode);
  w.U32(L::kEditorBackgroundColour, s.EditorBackgroundColour);
  w.U32(L::kEditorFontColour, s.EditorFontColour);
  w.Byte8(L::kEditorFontIndex, s.EditorFontIndex);
  w.Byte8(L::kOpenEditorsOnLoad, s.OpenEditorsOnLoad);
  w.I16(L::kToolbar1Height, s.Toolbar1Height);
  w.I16(L::kToolbar2Height, s.Toolbar2Height);
  for (int n = 0; n < kFileSettingsCount; ++n) {
    const FileSettingsRecord& f = s.FileSettingsTable[n];
    const std::size_t at = L::kFileSettingsTable + n * L::kFileSettingsSize;
    w.Text(at + L::kFileName, 96, f.FileName);
    w.U32(at + L::kUsageStamp, f.UsageStamp);
    w.I32(at + L::kFileHeight, f.Height);
    w.I32(at + L::kFileWidth, f.Width);
    w.I32(at + L::kFileTop, f.Top);
    w.I32(at + L::kFileLeft, f.Left);
    w.Byte8(at + L::kFileFontIndex, f.FontIndex);
    for (int k = 0; k < 4; ++k) w.U32(at + L::kFileColours + 4 * k, f.Colours[k]);
    w.Byte8(at + L::kColourScheme, f.ColourScheme);
  }
  w.I32(L::kLanguage, s.Language);
  w.Text(L::kVersion, 5, s.Version);
  w.Byte8(L::kUseExternalEditor, s.UseExternalEditor);
  w.Text(L::kExternalEditor, 80, s.ExternalEditor);
  w.Text(L::kSpellDictionaryFile, 100, s.SpellDictionaryFile);
  w.Text(L::kBubbleTranslationFile, 100, s.BubbleTranslationFile);
  w.Text(L::kDialogTranslationFile, 100, s.DialogTranslationFile);
  w.Byte8(L::kCursorInTextArea, s.CursorInTextArea);
  w.Byte8(L::kDeleteWordMode, s.DeleteWordMode);
  w.Byte8(L::kWordWrapMode, s.WordWrapMode);
  w.Byte8(L::kWrapDelay, s.WrapDelay);
  w.Byte8(L::kHtmlHighlighting, s.HtmlHighlighting);
  w.U16(L::kMaxUndoSteps, s.MaxUndoSteps);
  w.Byte8(L::kBubbleHelp, s.BubbleHelp);
  w.Byte8(L::kHelpKind, s.HelpKind);
  w.Byte8(L::kEditorMenuBarHidden, s.EditorMenuBarHidden);
  w.Byte8(L::kWindowsLikePopup, s.WindowsLikePopup);
  return image;
}

ProgramDataFault DecodeProgramSettings(std::string_view bytes, ProgramSettingsRecord& record) {
  if (bytes.size() < kProgramSettingsSize) return ProgramDataFault::TooShort;
  bytes = bytes.substr(0, kProgramSettingsSize);
  const ImageReader r(bytes);
  ProgramSettingsRecord s;
  bool textsOk = true;
  for (int i = 0; i < 8; ++i) textsOk &= r.Text(i * L::kProgramPathSize, 120, s.Programs.Paths[i]);
  textsOk &= r.Text(L::kHtmlBrowser, 120, s.HtmlBrowser);
  s.ThreadPriority = r.Byte8(L::kThreadPriority);
  s.PassPageLocation = r.Byte8(L::kPassPageLocation);
  for (int n = 0; n < kFormPlacementCount; ++n) {
    FormPlacement& p = s.FormPlacementTable[n];
    const std::size_t at = L::kFormPlacementTable + n * L::kFormPlacementSize;
    p.Left = r.I16(at);
    p.Bottom = r.I16(at + 2);
    p.Width = r.I16(at + 4);
    p.Height = r.I16(at + 6);
    p.Maximised = r.Byte8(at + 8);
  }
  s.KeyMode = r.Byte8(L::kKeyMode);
  s.EditorBackgroundColour = r.U32(L::kEditorBackgroundColour);
  s.EditorFontColour = r.U32(L::kEditorFontColour);
  s.EditorFontIndex = r.Byte8(L::kEditorFontIndex);
  s.OpenEditorsOnLoad = r.Byte8(L::kOpenEditorsOnLoad);
  s.Toolbar1Height = r.I16(L::kToolbar1Height);
  s.Toolbar2Height = r.I16(L::kToolbar2Height);
  for (int n = 0; n < kFileSettingsCount; ++n) {
    FileSettingsRecord& f = s.FileSettingsTable[n];
    const std::size_t at = L::kFileSettingsTable + n * L::kFileSettingsSize;
    textsOk &= r.Text(at + L::kFileName, 96, f.FileName);
    f.UsageStamp = r.U32(at + L::kUsageStamp);
    f.Height = r.I32(at + L::kFileHeight);
    f.Width = r.I32(at + L::kFileWidth);
    f.Top = r.I32(at + L::kFileTop);
    f.Left = r.I32(at + L::kFileLeft);
    f.FontIndex = r.Byte8(at + L::kFileFontIndex);
    for (int k = 0; k < 4; ++k) f.Colours[k] = r.U32(at + L::kFileColours + 4 * k);
    f.ColourScheme = r.Byte8(at + L::kColourScheme);
  }
  s.Language = r.I32(L::kLanguage);
  textsOk &= r.Text(L::kVersion, 5, s.Version);
  s.UseExternalEditor = r.Byte8(L::kUseExternalEditor);
  textsOk &= r.Text(L::kExternalEditor, 80, s.ExternalEditor);
  textsOk &= r.Text(L::kSpellDictionaryFile, 100, s.SpellDictionaryFile);
  textsOk &= r.Text(L::kBubbleTranslationFile, 100, s.BubbleTranslationFile);
  textsOk &= r.Text(L::kDialogTranslationFile, 100, s.DialogTranslationFile);
  s.CursorInTextArea = r.Byte8(L::kCursorInTextArea);
  s.DeleteWordMode = r.Byte8(L::kDeleteWordMode);
  s.WordWrapMode = r.Byte8(L::kWordWrapMode);
  s.WrapDelay = r.Byte8(L::kWrapDelay);
  s.HtmlHighlighting = r.Byte8(L::kHtmlHighlighting);
  s.MaxUndoSteps = r.U16(L::kMaxUndoSteps);
  s.BubbleHelp = r.Byte8(L::kBubbleHelp);
  s.HelpKind = r.Byte8(L::kHelpKind);
  s.EditorMenuBarHidden = r.Byte8(L::kEditorMenuBarHidden);
  s.WindowsLikePopup = r.Byte8(L::kWindowsLikePopup);
  if (!textsOk) return ProgramDataFault::BadTextLength;

  // Settings that other parts use as table indexes or counts.
  const bool valuesOk = s.ThreadPriority <= 5 && s.KeyMode <= 2 && s.DeleteWordMode <= 2 &&
                        s.WordWrapMode <= 3 && s.HelpKind <= 1 && s.MaxUndoSteps <= 10000 &&
                        (s.Language == 0 || s.Language == 1);
  if (!valuesOk) return ProgramDataFault::BadValue;

  for (std::size_t i = 0; i < kProgramSettingsSize; ++i) s.Image[i] = static_cast<Byte>(bytes[i]);
  record = std::move(s);
  return ProgramDataFault::None;
}

void InitUnit7(Core& c) {
  ProgramSettingsRecord& s = c.ProgramSettings;
  c.ProgramPaths = &s.Programs;
  s.ThreadPriority = 3;
  s.HtmlBrowser = "NETSCAPE.EXE";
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
  if (platform::FileExists(path)) {
    std::string bytes;
    const platform::IoStatus status = platform::ReadWholeFile(path, bytes);
    if (status.ok() && DecodeProgramSettings(bytes, s) == ProgramDataFault::None) {
      read = true;
    } else {
      ShowError(c, options, std::string(kReadError));
    }
  } else if (platform::IsDirectory(path)) {
    ShowError(c, options, std::string(kReadError));
  }
  if (!read) SetMissingFileDefaults(c, options);

  // A file of an older program (or none): the usage stamps start anew.
  if (s.Version.find('.') == std::string::npos) {
    for (FileSettingsRecord& f : s.FileSettingsTable) f.UsageStamp = 0;
  }
  c.SavedProgramSettings = EncodeProgramSettings(s);
  return read;
}

ProgramDataWrite WriteProgramDataFile(Core& c, const ProgramDataOptions& options) {
  ProgramSettingsRecord& s = c.ProgramSettings;
  s.Version = std::string(kProgramDataVersion);
  const ProgramSettingsImage image = EncodeProgramSettings(s);
  if (image == c.SavedProgramSettings) return ProgramDataWrite::Unchanged;

  const std::string path = ProgramDataFilePath(options);
  const std::string temporary = path + ".tmp";
  const platform::IoStatus dirStatus = options.Directory.empty()
                                           ? platform::CreateUserConfigDir()
                                           : platform::MakeDirectories(options.Directory);
  bool ok = dirStatus.ok();
  if (ok) {
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), image.size());
    ok = platform::WriteWholeFile(temporary, bytes).ok();
    std::error_code error;
    if (ok) std::filesystem::rename(platform::ToFsPath(temporary), platform::ToFsPath(path), error);
    if (ok && error) ok = false;
    if (!ok) std::filesystem::remove(platform::ToFsPath(temporary), error);
  }
  if (!ok) {
    ShowError(c, options, std::string(Msg(c, "Fehler Schreiben ", "Error writing ")) + std::string(kProgramDataFileName));
    return ProgramDataWrite::Failed;
  }
  c.SavedProgramSettings = image;
  s.Image = image;
  return ProgramDataWrite::Written;
}
