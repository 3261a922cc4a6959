/*
 * Runs one editor window: a text model, a view on it, the menus and a timer. Keys arrive at
 * HandleKey and menu items at QUEDCOMMANDS; from there they go to the model, to a method of the
 * window or as a message to the main window. The nested Model answers what the editor layer asks
 * of its window, and TemplateDialogs does so for the dot-command templates. The timer renews the
 * colouring and drives the model. Geometry, font and colours are restored by file name on opening
 * and stored on closing, and closed_ keeps the owner from being told twice.
 */
#include "editor/editor_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTimer>

#include <algorithm>

#include "Graphical/character_picker.h"
#include "Graphical/graphic_characters_dialog.h"
#include "Graphical/translation_dialog.h"
#include "Graphical/undo_slider_dialog.h"
#include "core/core_state.h"
#include "editor/char_tables.h"
#include "editor/clipboard_text.h"
#include "editor/dot_templates.h"
#include "editor/editor_list_window.h"
#include "editor/editor_menus.h"
#include "editor/file_settings.h"
#include "editor/search_dialog_window.h"
#include "editor/source_hints.h"
#include "editor/source_lines.h"
#include "gui/bubble_help.h"
#include "gui/command_message.h"
#include "gui/display_text.h"
#include "gui/function_keys.h"
#include "gui/gui_reporter.h"
#include "gui/jobs.h"
#include "gui/message_dialogs.h"
#include "gui/path_helpers.h"
#include "gui/translation_lookup.h"
#include "platform/code_page_unicode.h"
#include "platform/paths.h"
#include "platform/text_files.h"

using editor::CommandId;
using editor::KeyCode;

namespace {

// Sets how often colouring is renewed and how often a frozen display is drawn.
constexpr int kTickMs = 250;
// The spelling list's name when the program setting names none.
constexpr std::string_view kDefaultSpellDictionary = "Quillo.dic";
// Colours are held as 0xRRGGBB, the form that Rgb and RgbOf convert from and to.
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kDarkBlue = 0x000080;

// Takes the three bytes apart: kDarkBlue, 0x000080, gives red 0, green 0 and blue 128.
QColor Rgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
std::uint32_t RgbOf(const QColor& colour) {
  return (static_cast<std::uint32_t>(colour.red()) << 16) | (static_cast<std::uint32_t>(colour.green()) << 8) |
         static_cast<std::uint32_t>(colour.blue());
}

std::string ToCp850(const QString& text) { return platform::Utf8ToCp850(text.toStdString()); }

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// The text model of the window: the program's editor layer with the window
// filling in what it asks of one.
class tQuEd::Model : public editor::TBothEditor {
 public:
  // Runs in the window's member initialisers, before the constructor body has made the view, so it
  // does no more than keep the reference.
  explicit Model(tQuEd& window) : window_(window) {}

 protected:
  bool OTHERWORDSTARCOMMANDS(KeyCode key) override { return window_.OTHERWORDSTARCOMMANDS(key); }
  bool FILEISTXT(std::string_view name) const override { return window_.FILEISTXT(name); }
  std::string FDEUENG(std::string_view german, std::string_view english) const override {
    return window_.Msg(german, english);
  }
  std::string FWORTENDUNGEN() const override { return window_.core_.IniSettings.EndingOfWords; }
  std::string FWOERTERBUCH_DATEINAME() const override { return window_.SpellDictionaryFile(); }
  std::string ShippedDictionaryFile() const override { return window_.ShippedSpellDictionaryFile(); }
  std::optional<std::string> ChooseDictionaryFile() override {
    const std::optional<QString> name = ChooseOpenFileName(
        FromCodePage(window_.Msg("Tovrin DCT-Datei importieren", "import Tovrin DCT-file")),
        FromCodePage(window_.owner_.CurrentDirectory()),
        FromCodePage(window_.Msg("W\x94rterbuch-Datei", "dictionary file")) + QStringLiteral(" (*.DCT *.dct)"));
    if (!name) return std::nullopt;
    return name->toStdString();
  }
  // Qt stacks override cursors, so each call with true needs one with false to bring the old
  // pointer back.
  void BusyPointer(bool busy) override {
    if (busy)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
  }
  void BringToFront() override { ShowFormReturning(&window_, 0); }
  std::string FUEBERSETZUNGS_DATEINAME() const override { return window_.core_.ProgramSettings.BubbleTranslationFile; }
  void UEBERSETZENEINAUS() override { window_.UEBERSETZENEINAUS(); }
  // The base class gets the text as it is; the window's own title needs it converted from the code
  // page.
  void SetWindowTitle(const std::string& title) override {
    TBothEditor::SetWindowTitle(title);
    window_.setWindowTitle(FromCodePage(title));
  }
  bool IsMinimised() const override { return window_.isMinimized(); }
  // The indentation character where it is one (WordStar documents); in a
  // text file 0xB0 is a character like any other.
  unsigned char IndentCharacterOfFile() const { return window_.FILEISTXT(FileName()) ? 0 : IndentChar; }
  // The close is put off to the event loop. The window deletes itself when closed, and the model
  // with it, while a method of the model may still be running. With the window as context, Qt
  // drops the call if the window is gone by then.
  void CloseWindow() override {
    QTimer::singleShot(0, &window_, [window = &window_] { window->close(); });
  }
  void Beep(int, int) override { QApplication::beep(); }
  void ShowMessage(std::string_view text, int kind) override { ShowMessageDialog(text, kind); }
  // The leading :: is needed, because inside this class the plain name finds this member and hides
  // the free function.
  bool AskYesNo(std::string_view text) override { return ::AskYesNo(text, kMsgConfirmation); }
  void TextChanged() override {
    TBothEditor::TextChanged();
    // A No given in EditorWindows::SaveChangesQuery holds for the text as it was then. After a
    // further change closeEvent must ask again.
    window_.discardConfirmed_ = false;
  }
  std::optional<std::string> ChooseFile(bool forWriting) override {
    const QString filter = FromCodePage(window_.Msg("Textdatei (*.TXT *.txt);;alle Dateien (*)",
                                                    "text file (*.TXT *.txt);;all files (*)"));
    // Both dialogs start in the folder of the edited file, not in the working directory.
    const QString start = FromCodePage(platform::DirectoryPart(window_.DATEINAME));
    const std::optional<QString> name =
        forWriting ? ChooseSaveFileName(FromCodePage(window_.Msg("Block in Datei schreiben", "Write block to file")),
                                        start, filter)
                   : ChooseOpenFileName(FromCodePage(window_.Msg("Datei als Block einlesen", "Read file as block")),
                                        start, filter);
    if (!name) return std::nullopt;
    return name->toStdString();
  }
  bool ShowSearchDialog(editor::SearchOptions& options, bool replace) override {
    SearchDialog dialog(options, replace, window_.core_.IniSettings.Language == 1, &window_);
    const bool ok = Dialogs().ExecDialog(&dialog) == QDialog::Accepted;
    // The caller's options change only when the dialog was accepted; a cancelled search keeps the
    // former ones.
    if (ok) options = dialog.Options();
    window_.raise();
    window_.activateWindow();
    return ok;
  }
  editor::ReplaceAnswer AskReplace() override {
    switch (AskYesNoCancel(FromCodePage(window_.Msg("Ersetzen?", "Replace?")), kMsgConfirmation)) {
      case DialogAnswer::Yes: return editor::ReplaceAnswer::Yes;
      case DialogAnswer::No: return editor::ReplaceAnswer::No;
      case DialogAnswer::Cancel: break;
    }
    return editor::ReplaceAnswer::Cancel;
  }
  // The block goes out in the editor's own format, whole, and as plain text
  // for other programs, with the line ends of this system.
  bool CopyToClipboard(std::string_view text) override {
    // An empty block leaves the clipboard as it was.
    if (text.empty()) return false;
    // Not deleted here, because setMimeData hands the object over to the clipboard.
    auto* data = new QMimeData;
    // One of the two own formats is written, never both. In an ISO window the bytes are converted
    // from code page 850 first, and the format name records that.
    if (IsoCodePage())
      data->setData(QString::fromLatin1(editor::kClipboardAnsiFormat),
                    QByteArray::fromStdString(editor::ConvertBytes(text, editor::Cp850ToIso())));
    else
      data->setData(QString::fromLatin1(editor::kClipboardOemFormat), QByteArray::fromStdString(std::string(text)));
    std::string plain = editor::PlainTextOfBlock(text, IndentCharacterOfFile());
    // Removes a carriage return only where a line feed follows: "a\r\nb" becomes "a\nb", and a
    // lone carriage return stays.
    for (std::size_t at; (at = plain.find("\r\n")) != std::string::npos;) plain.erase(at, 1);
    data->setText(FromCodePage(plain));
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
  }
  // The editor's own formats first, so that a copy inside the editor comes
  // back whole; then plain text.
  std::optional<std::string> PasteFromClipboard() override {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) return std::nullopt;
    std::string bytes;
    // Stays Plain unless one of the own formats is found, and tells PastedText what kind of bytes
    // it gets.
    editor::ClipboardSource source = editor::ClipboardSource::Plain;
    if (data->hasFormat(QString::fromLatin1(editor::kClipboardOemFormat))) {
      bytes = data->data(QString::fromLatin1(editor::kClipboardOemFormat)).toStdString();
      source = editor::ClipboardSource::OwnOem;
    } else if (data->hasFormat(QString::fromLatin1(editor::kClipboardAnsiFormat))) {
      bytes = data->data(QString::fromLatin1(editor::kClipboardAnsiFormat)).toStdString();
      source = editor::ClipboardSource::OwnAnsi;
    } else if (data->hasText()) {
      // Plain text arrives as Unicode, so it is brought to code page 850 and its line ends are
      // normalised before PastedText sees it.
      bytes = platform::NormalizeLineEnds(ToCp850(data->text()));
    }
    // Covers a clipboard without any known format as well as one whose data is empty.
    if (bytes.empty()) return std::nullopt;
    return editor::PastedText(bytes, source, IsoCodePage(), IndentCharacterOfFile());
  }
  void SaveCommand() override { window_.Save(); }
  // view_ is tested because the model exists before the view does, so an early call finds none to
  // refresh.
  void Repaint() override {
    // A frozen display is drawn by the timer.
    if (window_.view_ != nullptr && UpdateCount() == 0) window_.view_->Refresh();
  }

 private:
  tQuEd& window_;
};

// What the dot-command templates ask of the window: the message dialogs,
// the character and font-letter picker, the graphic-characters list and
// the file dialog.
class tQuEd::TemplateDialogs : public editor::TemplateHost {
 public:
  // Made on the stack in FUNKTIONSEVENT for a single template, so the reference need not outlast
  // that call.
  explicit TemplateDialogs(tQuEd& window) : window_(window) {}

  void Message(std::string_view text, int kind) override { ShowMessageDialog(text, kind); }
  editor::TemplateAnswer AskYesNoCancel(std::string_view text) override {
    switch (::AskYesNoCancel(text, kMsgConfirmation)) {
      case DialogAnswer::Yes: return editor::TemplateAnswer::Yes;
      case DialogAnswer::No: return editor::TemplateAnswer::No;
      case DialogAnswer::Cancel: break;
    }
    return editor::TemplateAnswer::Cancel;
  }
  std::optional<char> ChooseFontLetter(std::string_view title) override {
    TForm5* picker = window_.owner_.CharacterPicker;
    // The owner may have no picker. The template then gets no letter, and no dialog appears.
    if (picker == nullptr) return std::nullopt;
    return ::ChooseFontLetter(*picker, FromCodePage(title), 0, window_.core_.IniSettings.FontDefinitions);
  }
  std::optional<char> ChooseCharacter(std::string_view title, const std::array<bool, 256>& offer) override {
    TForm5* picker = window_.owner_.CharacterPicker;
    if (picker == nullptr) return std::nullopt;
    return ::ChooseCharacter(*picker, FromCodePage(title), 0, offer);
  }
  std::optional<int> ChooseListItem(std::string_view caption, const std::vector<std::string>& items) override {
    TForm9* dialog = window_.owner_.GraphicCharacters;
    if (dialog == nullptr) return std::nullopt;
    return ChooseGraphicCharacter(*dialog, FromCodePage(caption), items);
  }
  std::optional<std::string> ChooseFile(const editor::TemplateFileChoice& choice) override {
    QString masks = FromCodePage(choice.Masks);
    // Qt separates the patterns inside one filter by blanks, so "*.a;*.b" must become "*.a *.b".
    masks.replace(QLatin1Char(';'), QLatin1Char(' '));
    const std::string current = window_.owner_.CurrentDirectory();
    const std::optional<QString> name = ChooseOpenFileName(
        FromCodePage(choice.Title), FromCodePage(current), FromCodePage(choice.FilterName) + " (" + masks + ")");
    if (!name) return std::nullopt;
    // The name is made relative while it is still as the dialog gave it, and converted to code
    // page 850 last.
    return ToCp850(QString::fromStdString(RelativeToCurrentDir(window_.core_, name->toStdString(), current)));
  }
  void BringToFront() override { ShowFormReturning(&window_, 0); }

 private:
  tQuEd& window_;
};

// The window has no parent widget. EditorWindows holds a plain pointer to it and relies on Closed
// to learn when it goes.
tQuEd::tQuEd(EditorWindows& owner, Core& core)
    : QMainWindow(nullptr), owner_(owner), core_(core), model_(std::make_unique<Model>(*this)) {
  setObjectName(QStringLiteral("tQuEd"));
  // An accepted close deletes the object, so closeEvent must have finished with the owner's list
  // before it accepts.
  setAttribute(Qt::WA_DeleteOnClose);
  view_ = new editor::TextView(*model_, this);
  setCentralWidget(view_);
  view_->KeyHandler = [this](QKeyEvent& event) { return HandleKey(event); };
  view_->MouseMoved = [this] { model_->UpdateStatusLine(true); };
  view_->PointerMoved = [this](editor::TextPos pos) { PointerOver(pos); };
  view_->setContextMenuPolicy(Qt::CustomContextMenu);
  // popup_ is read at the time of the click, because ALLEDREIEDITMENUSERZEUGEN replaces the menu
  // whenever it runs.
  connect(view_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (popup_ != nullptr) popup_->popup(view_->mapToGlobal(at));
  });
  resize(760, 560);

  // Creation: the program's font for new windows and the normal scheme.
  WRITE_ISOCODEPAGE(false);
  owner_.CurrentEditor = this;
  // All windows use the owner's one spelling list, so it is passed by address and must not be
  // freed by a window.
  model_->SetSpellingDictionary(&owner_.Spelling);
  const ProgramSettingsRecord& settings = core_.ProgramSettings;
  // An index of 0 means that no font was chosen, and the view keeps its own.
  if (settings.EditorFontIndex > 0) SetFont(settings.EditorFontIndex);
  FARBENTYPWEISS = 1;
  ApplyScheme();
  // Set-up: the key table and the colours of the program settings.
  model_->SetKeystrokeMap(settings.KeyMode);
  // Replaces the colours that ApplyScheme has just set. They hold until EDITOREINSTELLUNGENLADEN
  // applies a scheme again, once the file name is known.
  SetColours(settings.EditorFontColour, settings.EditorBackgroundColour);
  ALLEDREIEDITMENUSERZEUGEN();

  timer_ = new QTimer(this);
  timer_->setInterval(kTickMs);
  connect(timer_, &QTimer::timeout, this, [this] { TIMER(); });
  timer_->start();
}

tQuEd::~tQuEd() {
  // A window deleted directly, as ~EditorWindows does, gets no close event and is reported here.
  // After closeEvent or Abandon the flag is set and nothing more is said.
  if (!closed_) owner_.Closed(this);
}

editor::TBothEditor& tQuEd::Text() { return *model_; }

bool tQuEd::ISOcodepage() const { return model_->IsoCodePage(); }
void tQuEd::WRITE_ISOCODEPAGE(bool iso) { model_->SetIsoCodePage(iso); }

std::string tQuEd::Msg(std::string_view german, std::string_view english) const {
  return std::string(::Msg(core_, german, english));
}

bool tQuEd::FILEISTXT(std::string_view name) const {
  // With the flag set the name decides: "LETTER.WS" contains ".WS" and is no plain text,
  // "LETTER.TXT" is. Without it the name is ignored and the program's WordStar setting counts for
  // the window.
  if (EXTERNEDATEI) return !Contains(UpperCaseStr(name), ".WS");
  return core_.IniSettings.WordStarFormat == 0;
}

// --- Per-file settings ---

void tQuEd::EDITOREINSTELLUNGENLADEN() {
  // Must be built exactly as in EDITOREINSTELLUNGENSICHERN, or the stored entry would not be found
  // again.
  const std::string key = editor::FileSettingsKey(editor::CanonicalFileName(DATEINAME, owner_.CurrentDirectory()));
  const ProgramSettingsRecord& settings = core_.ProgramSettings;
  model_->CursorInTextArea = settings.CursorInTextArea != 0;
  // Larger stored values are cut to 2.
  model_->DeleteWordMode = std::min<int>(settings.DeleteWordMode, 2);
  model_->SetWrapMode(settings.WordWrapMode);
  model_->WrapDelay = settings.WrapDelay;
  model_->SetUndoLimit(settings.MaxUndoSteps);
  // Slots 0 and 1 are the text colours of the alternate and the normal scheme, 2 and 3 their
  // backgrounds. The start values give black on white normally and white on dark blue in the
  // alternate scheme.
  COLARRAY = {kWhite, kBlack, kDarkBlue, kWhite};
  FARBENTYPWEISS = 1;
  ApplyScheme();
  FileSettingsRecord* entry = editor::FindFileSettings(core_.ProgramSettings.FileSettingsTable, key);
  // A file without an entry keeps the defaults set above and the size from the constructor.
  if (entry == nullptr) return;
  // An entry without a real size leaves the window's place alone.
  if (entry->Width > 0 && entry->Height > 0) setGeometry(entry->Left, entry->Top, entry->Width, entry->Height);
  if (entry->FontIndex > 0 && entry->FontIndex <= kEditorFontCount) SetFont(entry->FontIndex);
  // Any value but 0 counts as the normal scheme, so the field holds only 0 or 1.
  FARBENTYPWEISS = entry->ColourScheme == 0 ? 0 : 1;
  COLARRAY = entry->Colours;
  // Needed a second time, because the scheme and colours just read take effect only through this
  // call.
  ApplyScheme();
  entry->UsageStamp = editor::NextUsageStamp(core_.ProgramSettings.FileSettingsTable);
}

void tQuEd::EDITOREINSTELLUNGENSICHERN() {
  const std::string key = editor::FileSettingsKey(editor::CanonicalFileName(DATEINAME, owner_.CurrentDirectory()));
  FileSettingsRecord& entry = editor::StoreFileSettings(core_.ProgramSettings.FileSettingsTable, key);
  // geometry() leaves out the window frame, and so does the setGeometry that reads these values
  // back. A rectangle with the frame would shift the window at each opening.
  const QRect frame = geometry();
  entry.Height = frame.height();
  entry.Width = frame.width();
  entry.Top = frame.top();
  entry.Left = frame.left();
  entry.FontIndex = FONTNUMMER;
  // Keeps the colours of both schemes, so a file opened later can still switch to the one not in
  // use now.
  entry.Colours = COLARRAY;
  entry.ColourScheme = FARBENTYPWEISS;
}

// --- Colours and fonts ---

QFont tQuEd::ListFont(int n) {
  static constexpr int kSystemSizes[] = {7, 8, 10, 12, 13, 16};
  static constexpr int kCourierSizes[] = {8, 10, 12};
  // Fonts from 7 up are Courier, in line with the captions the font menu gives them.
  QFont font(n >= 7 ? QStringLiteral("Courier") : QStringLiteral("DejaVu Sans Mono"));
  // Lets Qt choose another typewriter face when the named family is not installed.
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  // Font 3 takes kSystemSizes[2], 10 points; font 8 takes kCourierSizes[1], also 10. A number
  // outside 1 to 9 keeps Qt's default size.
  if (n >= 1 && n <= 6) font.setPointSize(kSystemSizes[n - 1]);
  if (n >= 7 && n <= 9) font.setPointSize(kCourierSizes[n - 7]);
  return font;
}

void tQuEd::SetFont(int n) {
  // Calls with a number out of range change nothing, neither in the window nor in the settings.
  if (n < 1 || n > kEditorFontCount) return;
  FONTNUMMER = static_cast<Byte>(n);
  // Also written to the program settings, from which the constructor takes the font of the next
  // new window.
  core_.ProgramSettings.EditorFontIndex = static_cast<Byte>(n);
  // The new width reflows the text (at the timer's next quiet tick).
  view_->SetTextFont(ListFont(n));
}

void tQuEd::SetColours(std::uint32_t text, std::uint32_t background) { view_->SetColours(Rgb(text), Rgb(background)); }

void tQuEd::ApplyScheme() {
  const bool normal = FARBENTYPWEISS == 1;
  model_->ApplyColourScheme(normal ? editor::NormalColourScheme() : editor::AlternateColourScheme());
  // The normal scheme shows slots 1 and 3, the alternate one slots 0 and 2.
  SetColours(COLARRAY[normal ? 1 : 0], COLARRAY[normal ? 3 : 2]);
}

// Builds the whole set afresh from the window's fields and the program settings, so it may run at
// any time. OpenEditorWindow calls it once the fields are set, and TIMER repeats it.
void tQuEd::ApplyColouring() {
  editor::ColouringSettings colouring;
  colouring.On = ColouringOn;
  colouring.Options = ColourOptions;
  colouring.Html = HtmlColouring;
  colouring.ShowLineEnds = ShowLineEnds;
  colouring.Toggles = core_.IniSettings.Toggles;
  colouring.IndexMarks.clear();
  colouring.IndexChar = core_.IniSettings.IndexChar;
  model_->SetColouring(colouring);
}

std::string tQuEd::SpellDictionaryFile() const {
  const std::string& name = core_.ProgramSettings.SpellDictionaryFile;
  // An empty name gives the default file in the user's data folder. A bare name such as "my.dic"
  // is looked for in that folder too, while a name with a separator is used as it stands.
  if (name.empty()) return platform::JoinPath(platform::UserDataDir(), kDefaultSpellDictionary);
  const bool bare = std::none_of(name.begin(), name.end(), platform::IsSeparator);
  return bare ? platform::JoinPath(platform::UserDataDir(), name) : name;
}

std::string tQuEd::ShippedSpellDictionaryFile() const {
  const std::string& name = core_.ProgramSettings.SpellDictionaryFile;
  // The same name, but taken from the program's folder.
  return InProgramDir(core_, name.empty() ? std::string(kDefaultSpellDictionary) : name);
}

void tQuEd::FARBEUMSCHALTEN() {
  const bool normal = FARBENTYPWEISS == 1;
  // The colours on show go into the slots of the scheme being left, so colours set by hand return
  // with the next switch. From normal, slots 1 and 3 are filled, the flag becomes 0 and
  // ApplyScheme shows 0 and 2.
  COLARRAY[normal ? 1 : 0] = RgbOf(view_->TextColour());
  COLARRAY[normal ? 3 : 2] = RgbOf(view_->BackgroundColour());
  FARBENTYPWEISS = normal ? 0 : 1;
  ApplyScheme();
}

void tQuEd::ChooseColour(bool background) {
  const QColor start = background ? view_->BackgroundColour() : view_->TextColour();
  const std::optional<QColor> chosen = ChooseColorDialog(
      FromCodePage(background ? Msg("Hintergrundfarbe", "Background Color") : Msg("Schriftfarbe", "Font Color")), start);
  // A cancelled dialog leaves everything as it was.
  if (chosen) {
    const std::uint32_t rgb = RgbOf(*chosen);
    const bool normal = FARBENTYPWEISS == 1;
    if (background) {
      view_->SetColours(view_->TextColour(), *chosen);
      // A read-only window changes only its own background.
      if (!model_->ReadOnly()) {
        core_.ProgramSettings.EditorBackgroundColour = rgb;
        COLARRAY[normal ? 3 : 2] = rgb;
      }
    } else {
      view_->SetColours(*chosen, view_->BackgroundColour());
      // The setting passes the colour on to new windows, while the slot below keeps it for this
      // window's scheme and for the file's stored entry.
      core_.ProgramSettings.EditorFontColour = rgb;
      COLARRAY[normal ? 1 : 0] = rgb;
    }
  }
  raise();
  activateWindow();
}

void tQuEd::SCHRIFTNAECHSTER() {
  // The largest font is the end of the row; the number does not wrap round to the first.
  if (FONTNUMMER < kEditorFontCount) ++FONTNUMMER;
  SetFont(FONTNUMMER);
}

void tQuEd::SCHRIFTLETZTER() {
  // Stops at font 1 in the same way.
  if (FONTNUMMER > 1) --FONTNUMMER;
  SetFont(FONTNUMMER);
}

// --- Menus ---

void tQuEd::ALLEDREIEDITMENUSERZEUGEN() {
  const ProgramSettingsRecord& settings = core_.ProgramSettings;
  editor::EditorMenuOptions options;
  options.keyMode = settings.KeyMode;
  // A negative captionLanguage_ means that SetCaptions has not chosen a language, so the program's
  // setting decides. Language 1 is German.
  options.german = (captionLanguage_ < 0 ? core_.IniSettings.Language : captionLanguage_) == 1;
  options.windowsLikePopup = settings.WindowsLikePopup != 0;
  for (std::size_t n = 1; n <= 12; ++n) {
    // The name tables count from 1 and the option arrays from 0, so toggle 1 goes to index 0.
    options.toggleNamesGerman[n - 1] = std::string(ToggleNamesGerman[n]);
    options.toggleNamesEnglish[n - 1] = std::string(ToggleNamesEnglish[n]);
  }
  // The items of one tree under a menu.
  std::function<void(QMenu*, const std::vector<editor::EditorMenuItem>&)> fill;
  // A std::function declared beforehand, because the lambda calls itself for submenus.
  fill = [&](QMenu* menu, const std::vector<editor::EditorMenuItem>& items) {
    for (const editor::EditorMenuItem& item : items) {
      if (item.command == 0) {
        QMenu* sub = menu->addMenu(FromCodePage(item.caption));
        fill(sub, item.items);
        continue;
      }
      QAction* action = menu->addAction(FromCodePage(item.caption));
      action->setData(item.command);
      // Copied so that the slot below can hold the number itself; `item` belongs to a tree that is
      // gone when the menu is used.
      const CommandId id = item.command;
      connect(action, &QAction::triggered, this, [this, id] { QUEDCOMMANDS(id); });
    }
  };
  delete popup_;
  popup_ = new QMenu(this);
  popup_->setObjectName(QStringLiteral("POPUPMENU"));
  options.popup = true;
  fill(popup_, editor::BuildEditorMenus(options));

  QMenuBar* bar = menuBar();
  // The menus of the bar go with their items (a menu's own item may be the
  // one that asked for the new menus).
  for (QMenu* old : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) old->deleteLater();
  bar->clear();
  bar->setObjectName(QStringLiteral("MAINMENU1"));
  // With the bar hidden its menus are not built at all. The popup above is built in either case
  // and still offers the command that brings the bar back.
  if (settings.EditorMenuBarHidden == 0) {
    options.popup = false;
    for (const editor::EditorMenuItem& top : editor::BuildEditorMenus(options)) {
      QMenu* menu = bar->addMenu(FromCodePage(top.caption));
      fill(menu, top.items);
    }
  }
  bar->setVisible(settings.EditorMenuBarHidden == 0);
  PostToMain(kCmdEditMenusBuilt);
}

void tQuEd::SetCaptions(int language) {
  // Remembered, so that later rebuilds, for instance after a change of key table, keep this
  // language.
  captionLanguage_ = language;
  ALLEDREIEDITMENUSERZEUGEN();
}

void tQuEd::MENUBAREINAUS() {
  // The setting belongs to the program, but only this window's menus are rebuilt here. Another
  // window follows at its own next rebuild.
  Byte& hidden = core_.ProgramSettings.EditorMenuBarHidden;
  hidden = hidden == 0 ? 1 : 0;
  ALLEDREIEDITMENUSERZEUGEN();
}

void tQuEd::WINDOWSLIKEPOPUPEINAUS() {
  Byte& popup = core_.ProgramSettings.WindowsLikePopup;
  // Affects the order of the popup alone; the bar comes out the same.
  popup = popup == 0 ? 1 : 0;
  ALLEDREIEDITMENUSERZEUGEN();
}

void tQuEd::BUBBLEEINAUS() {
  Byte& bubbles = core_.ProgramSettings.BubbleHelp;
  bubbles = bubbles == 0 ? 1 : 0;
}

void tQuEd::UNDODIALOGANZEIGEN() {
  TForm10& slider = owner_.UndoSlider();
  const int language = core_.IniSettings.Language == 1 ? 1 : 0;
  // The slider is shared by all windows and may have been made under another language, so its
  // texts are set at every use.
  slider.SetCaptions(language);
  slider.AssignHints(language);
  slider.LOCALUNDOCOUNT = model_->UndoCount();
  // The slider's codes come to this window, whichever had the focus last.
  slider.SendEditorCode = [this](int code, int argument) { HandleMainWindowCode(code, argument); };
  slider.FORM8ONSETUPSHOW();
  ShowModalReturning(&slider, 10);
  // The callback holds this window, while the slider lives on in the owner. Left in place it would
  // point to a window that may be gone.
  slider.SendEditorCode = nullptr;
  model_->UpdateStatusLine(true);
  view_->Refresh();
}

void tQuEd::UEBERSETZUNGSDIALOGANZEIGEN() {
  TForm11& dialog = owner_.TranslationDialog();
  dialog.DIALOGUEBERSETZUNGS_DATEINAME = core_.ProgramSettings.DialogTranslationFile;
  // Hands this window's own bubble table and its state to the dialog before the dialog is shown.
  dialog.RUECKUEBERSETZUNG = bubbleLoaded_;
  dialog.RUECKUEBERSANKER = bubbleTable_;
  // The dialog is shared, so a table loaded for one window serves the others and the wait comes
  // once.
  if (!dialog.DIALOGUEBERSETZUNGGELADEN) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    dialog.UEBERSETZUNGLADEN();
    QApplication::restoreOverrideCursor();
  }
  ShowFormReturning(&dialog, 11);
}

void tQuEd::UEBERSETZENEINAUS() {
  // The hints are shown while bubble translation is on.
  if (!bubbleTranslation_) {
    // The state from before the switch is kept, so that turning the translation off puts the
    // bubble help back as the user had it.
    BUBBLEHELPGEMERKT = BubbleHelpShown();
    ShowBubbleHelp(true);
  } else {
    ShowBubbleHelp(BUBBLEHELPGEMERKT);
  }
  bubbleTranslation_ = !bubbleTranslation_;
  // No place in the text has line -1, so the next position of the pointer counts as new and is
  // looked up.
  lastPointer_ = editor::TextPos{-1, 0};
  view_->viewport()->setToolTip(QString());
  // The flag is already on while the table loads. A failed load, which has shown its own message,
  // takes both the flag and the bubble help back.
  if (bubbleTranslation_ && !LoadTranslationDictionary()) {
    bubbleTranslation_ = false;
    ShowBubbleHelp(BUBBLEHELPGEMERKT);
  }
}

bool tQuEd::LoadTranslationDictionary() {
  if (bubbleLoaded_) return true;
  // Loaded into a table of its own and taken over only on success. After a failure bubbleLoaded_
  // is still false, and the next switch tries again.
  auto table = std::make_shared<TranslationTable>();
  const std::string& file = core_.ProgramSettings.BubbleTranslationFile;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool loaded = LoadTranslationTable(core_, *table, file, Msg("W\x94rter eingelesen", "words read"),
                                           [this](const std::string& progress) {
                                             // Progress goes straight to this window and not
                                             // through the owner, whose CurrentEditor may be a
                                             // different one.
                                             HandleMainWindowCode(kEdCmdShowLoadProgress, 0, progress);
                                           });
  QApplication::restoreOverrideCursor();
  if (!loaded) {
    ShowMessageDialog(TranslationFileMissingText(core_, file), kMsgError);
    return false;
  }
  bubbleTable_ = std::move(table);
  bubbleLoaded_ = true;
  return true;
}

void tQuEd::PointerOver(editor::TextPos pos) {
  if (bubbleTranslation_) {
    // The translation owns the hint while it is on.
    if (!bubbleTable_ || pos == lastPointer_) return;
    // Remembered so that small moves within one character do not repeat the lookup.
    lastPointer_ = pos;
    const std::string phrase = PhraseAt(model_->LineText(pos.line), pos.col);
    // An empty phrase, where no word lies under the pointer, clears the old hint.
    view_->viewport()->setToolTip(phrase.empty() ? QString()
                                                 : FromCodePage(LookUpTranslation(*bubbleTable_, phrase)));
    return;
  }
  if (ColouringOn) view_->viewport()->setToolTip(FromCodePage(SourceHintAt(pos)));
}

std::string tQuEd::SourceHintAt(editor::TextPos pos) const {
  const IniSettingsRecord& ini = core_.IniSettings;
  const editor::HintSettings settings{ini.Toggles, ini.IndexChar, ini.ListChars, ini.Language == 1 ? 1 : 0};
  std::optional<std::string_view> above;
  if (pos.line > 0) above = model_->LineText(pos.line - 1);
  return editor::SourceHint(model_->LineText(pos.line), above, pos.col, settings);
}

void tQuEd::SetKeyTable(int table) {
  model_->SetKeystrokeMap(table);
  // Must be stored before the menus are rebuilt, because they take their shortcut texts from this
  // setting.
  core_.ProgramSettings.KeyMode = static_cast<Byte>(table);
  ALLEDREIEDITMENUSERZEUGEN();
}

void tQuEd::WRITE_SONDERTITEL(std::string_view text) { model_->ShowPrefixText(text); }

// --- Dot-command templates ---

void tQuEd::FUNKTIONSEVENT(CommandId id) {
  const IniSettingsRecord& ini = core_.IniSettings;
  editor::TemplateSettings settings;
  settings.German = ini.Language == 1;
  settings.Toggles = ini.Toggles;
  settings.ListChars = ini.ListChars;
  settings.IndexChar = ini.IndexChar;
  settings.NewFileLevel = ini.NewFileLevel;
  // Starts at 1, so the entry for character 0 keeps its initial value.
  for (int code = 1; code < 256; ++code)
    settings.SpecialChars[static_cast<std::size_t>(code)] = IsSpecialChar(core_, static_cast<char>(code));
  TemplateDialogs dialogs(*this);
  // Only a template that reports success marks this window as the one FocusLastFunctionEditor
  // brings back; otherwise the former mark stays.
  if (editor::InsertDotTemplate(*model_, id, settings, dialogs)) owner_.LastFunctionEditor = this;
  view_->Refresh();
}

void tQuEd::LADEBUCHSTABEINTEXTVERWENDET() { BUCHSTABEINTEXTVERWENDET = editor::CharactersInText(*model_); }

// --- Commands ---

void tQuEd::PostToMain(int code, int argument) {
  // Without a main window the message is dropped.
  if (owner_.MainWindow() != nullptr) PostCommandMessage(owner_.MainWindow(), code, argument);
}

void tQuEd::SetContentsTarget(bool inBrowser) {
  // When the file is not among the project's sources, the owner shows a message and gives no line.
  const std::optional<std::int32_t> line = owner_.ProjectSourceLine(DATEINAME, model_->LogicalLineOf(model_->Cursor()));
  if (owner_.ContentsTarget) owner_.ContentsTarget(line ? *line + 2 : 0, inBrowser);
}

void tQuEd::QUEDCOMMANDS(CommandId id) {
  using editor::EditorCommand;
  using editor::Prefixed;
  // The target has to be known before the message that opens the contents is posted further down.
  if (id == editor::MenuIdContents || id == editor::MenuIdBrowser || id == editor::MenuIdCompileBrowse)
    SetContentsTarget(id != editor::MenuIdContents);
  if (id < editor::kFirstEditorCommand || id > editor::kLastEditorCommand) return;
  auto run = [this](EditorCommand command) { model_->RunCommand(command); };
  // For commands the model knows as a key sequence, so that the menu and the keyboard take the
  // same path.
  auto key = [this](KeyCode code) { model_->RunProgramKey(code); };
  if (id > editor::MenuIdToggle && id <= editor::MenuIdToggle + 12) {
    const std::string& toggles = core_.IniSettings.Toggles;
    // Toggle 3 arrives as MenuIdToggle + 3 and inserts toggles[2]. When fewer toggles are set than
    // n, nothing is inserted.
    const std::size_t n = id - editor::MenuIdToggle;
    if (n <= toggles.size()) model_->InsertCharacter(static_cast<unsigned char>(toggles[n - 1]));
    return;
  }
  if (id > editor::MenuIdFont && id <= editor::MenuIdFont + kEditorFontCount) {
    SetFont(static_cast<int>(id - editor::MenuIdFont));
    return;
  }
  // Takes whatever remains from this identifier up, so a command handled in the switch below needs
  // a smaller one.
  if (id >= editor::kFirstDotCommandId) {
    FUNKTIONSEVENT(id);
    return;
  }
  switch (id) {
    // The model is given the window's name first, as F2 does in FunctionKey.
    case editor::MenuIdSave: model_->SetFileName(DATEINAME); Save(); return;
    case editor::MenuIdSaveAs: SaveAs(); return;
    case editor::MenuIdImportText: run(EditorCommand::ReadBlock); return;
    case editor::MenuIdExportText: run(EditorCommand::WriteBlock); return;
    case editor::MenuIdUndo: run(EditorCommand::Undo); return;
    case editor::MenuIdRedo: run(EditorCommand::Redo); return;
    case editor::MenuIdUndoSlider: UNDODIALOGANZEIGEN(); return;
    case editor::MenuIdCut: run(EditorCommand::ClipboardCut); return;
    case editor::MenuIdCopy: run(EditorCommand::ClipboardCopy); return;
    case editor::MenuIdPaste: run(EditorCommand::ClipboardPaste); return;
    case editor::MenuIdDelete: run(EditorCommand::DeleteBlock); return;
    case editor::MenuIdSelectAll: run(EditorCommand::MarkAll); return;
    case editor::MenuIdColumnBlock: key(Prefixed(editor::kPrefixK, 'n')); return;
    case editor::MenuIdFind: run(EditorCommand::Find); return;
    case editor::MenuIdReplace: run(EditorCommand::Replace); return;
    case editor::MenuIdFindAgain: run(EditorCommand::FindAgain); return;
    case editor::MenuIdIncrementalSearch: run(EditorCommand::IncrementalSearch); return;
    case editor::MenuIdReformatAll: key(Prefixed(editor::kPrefixO, 'f')); return;
    case editor::MenuIdFormatParagraph: key(editor::CtrlLetter('b')); return;
    case editor::MenuIdSoftHardReturn: key(Prefixed(editor::kPrefixO, 'w')); return;
    case editor::MenuIdCursorInText: key(Prefixed(editor::kPrefixO, 'x')); return;
    case editor::MenuIdBubbleTranslation: key(Prefixed(editor::kPrefixO, 't')); return;
    case editor::MenuIdTranslationDialog: UEBERSETZUNGSDIALOGANZEIGEN(); return;
    case editor::MenuIdSpellOn: model_->EnableSpellChecking(); return;
    case editor::MenuIdSpellOff: model_->SaveSpellDictionary(); return;
    case editor::MenuIdAbsorbFile: model_->AbsorbWords(false); return;
    case editor::MenuIdAbsorbToCursor: key(Prefixed(editor::kPrefixQ, 'o')); return;
    case editor::MenuIdRemoveWord:
      // The word meant is the one last clicked on, so the cursor moves there first. Without a
      // click it stays.
      if (const std::optional<editor::TextPos> click = view_->LastClick()) model_->SetCursor(*click);
      model_->RemoveDictionaryWord();
      return;
    case editor::MenuIdImportDictionary: model_->ImportDctDictionary(); return;
    case editor::MenuIdTreeView: PostToMain(kCmdShowDotCommandTree); return;
    case editor::MenuIdContents:
      // Set before the message is posted, because the main window handles the message later and
      // the flag may still hold 1 from an earlier command.
      core_.BrowseWithCompile = 0;
      PostToMain(kCmdViewContents);
      return;
    case editor::MenuIdIndex:
      core_.BrowseWithCompile = 0;
      PostToMain(kCmdViewIndex);
      return;
    case editor::MenuIdSettings: PostToMain(kCmdViewSettings); return;
    case editor::MenuIdMainWindow: PostToMain(kCmdShowMainWindow); return;
    case editor::MenuIdBrowser:
    case editor::MenuIdCompileBrowse:
      // The two browser commands differ in this flag alone; both post the same message.
      core_.BrowseWithCompile = id == editor::MenuIdCompileBrowse ? 1 : 0;
      PostToMain(kCmdViewContents);
      return;
    case editor::MenuIdCompile: PostToMain(kJobCompile); return;
    case editor::MenuIdEditorSettings: PostToMain(kCmdViewEditorSettings); return;
    case editor::MenuIdMenuBar: MENUBAREINAUS(); return;
    case editor::MenuIdWindowsLikePopup: WINDOWSLIKEPOPUPEINAUS(); return;
    case editor::MenuIdBubbleHelp: BUBBLEEINAUS(); return;
    case editor::MenuIdFontLarger: SCHRIFTNAECHSTER(); return;
    case editor::MenuIdFontSmaller: SCHRIFTLETZTER(); return;
    case editor::MenuIdToggleColours: FARBEUMSCHALTEN(); return;
    case editor::MenuIdFontColour: ChooseColour(false); return;
    case editor::MenuIdBackgroundColour: ChooseColour(true); return;
    // Key tables: 0 is WordStar, 1 CUA and 2 mixed, the numbers the menu options use too.
    case editor::MenuIdKeyTableCua: SetKeyTable(1); return;
    case editor::MenuIdKeyTableWordStar: SetKeyTable(0); return;
    case editor::MenuIdKeyTableMixed: SetKeyTable(2); return;
    case editor::MenuIdHelpContents:
      if (owner_.ShowDocumentation) owner_.ShowDocumentation(0, "Index");
      return;
    case editor::MenuIdHelpIndex:
      if (owner_.ShowDocumentation) owner_.ShowDocumentation(0, "idx_w");
      return;
    case editor::MenuIdHelpEditor:
      if (owner_.ShowDocumentation) owner_.ShowDocumentation(13, "P_Editor");
      return;
    default: return;
  }
}

// Called by the model through its override. True means that the key is dealt with, false leaves it
// to the model.
bool tQuEd::OTHERWORDSTARCOMMANDS(KeyCode key) {
  using editor::EditorCommand;
  using editor::Prefixed;
  using editor::kPrefixO;
  using editor::kPrefixP;
  using editor::kPrefixQ;
  // The mask tests for the prefix and the two bounds for a letter, so other keys after Ctrl-P go
  // on to the switch.
  if ((key & kPrefixP) == kPrefixP && key >= (kPrefixP | editor::CtrlLetter('a')) && key <= (kPrefixP | editor::CtrlLetter('z'))) {
    // The letter a gives 1 and z gives 26. The numbers 10 and 13, from j and m, are line feed and
    // carriage return, so they insert nothing but still count as handled.
    const int letter = static_cast<int>(key - (kPrefixP | editor::CtrlLetter('a'))) + 1;
    // Ctrl-P and a letter: that control character; Z stands for 0xAF.
    if (letter == 26)
      model_->InsertCharacter(0xAF);
    else if (letter != 10 && letter != 13)
      model_->InsertCharacter(static_cast<unsigned char>(letter));
    return true;
  }
  switch (key) {
    case Prefixed(kPrefixQ, 'f'):
      model_->RunCommand(EditorCommand::Find);
      raise();
      return true;
    case Prefixed(kPrefixQ, 'a'):
      model_->RunCommand(EditorCommand::Replace);
      raise();
      return true;
    case Prefixed(kPrefixO, 'c'):
    // Goes the same way as a plain F3 in the main window.
    case Prefixed(kPrefixO, 'i'): FunctionKeyHandler(core_, owner_.MainWindow(), Qt::Key_F3); return true;
    case Prefixed(kPrefixO, 'e'): SCHRIFTNAECHSTER(); return true;
    case Prefixed(kPrefixO, 'h'): BUBBLEEINAUS(); return true;
    case Prefixed(kPrefixO, 'm'): MENUBAREINAUS(); return true;
    case Prefixed(kPrefixO, 'n'): FARBEUMSCHALTEN(); return true;
    case Prefixed(kPrefixO, 'o'): PostToMain(kCmdViewEditorSettings); return true;
    case Prefixed(kPrefixO, 'p'): WINDOWSLIKEPOPUPEINAUS(); return true;
    case Prefixed(kPrefixO, 'r'): SCHRIFTLETZTER(); return true;
    case Prefixed(kPrefixO, 'u'): UNDODIALOGANZEIGEN(); return true;
    case Prefixed(kPrefixO, 'v'): UEBERSETZUNGSDIALOGANZEIGEN(); return true;
    default: return false;
  }
}

void tQuEd::HandleMainWindowCode(int code, int argument, const std::string& progressText) {
  switch (code) {
    case kEdCmdUndoRedo: {
      // One number carries both directions. Three below kUndoRedoZero gives -3 and undoes three
      // steps, three above redoes three, and the value itself does nothing.
      const auto steps = static_cast<std::int16_t>(argument - kUndoRedoZero);
      if (steps < 0) model_->Undo(-steps);
      if (steps > 0) model_->Redo(steps);
      return;
    }
    case kEdCmdBeginUpdate:
      // frozen_ lets one BeginUpdate through until the matching end, so a repeated code cannot
      // leave the model's update count too high.
      if (frozen_) return;
      frozen_ = true;
      model_->BeginUpdate();
      return;
    case kEdCmdEndUpdate:
      if (!frozen_) return;
      frozen_ = false;
      model_->EndUpdate();
      return;
    case kEdCmdInsertText:
      // Makes the text what Ctrl-U inserts; the title set next tells the user so.
      model_->OfferForUndelete(owner_.EditorInsertText);
      WRITE_SONDERTITEL("^U = " + owner_.EditorInsertText);
      ShowFormReturning(this, 0);
      return;
    case kEdCmdShowLoadProgress: WRITE_SONDERTITEL(progressText); return;
    default: return;
  }
}

// --- Keys ---

bool tQuEd::HandleKey(QKeyEvent& event) {
  if (const std::optional<KeyCode> code = editor::KeyCodeOf(event)) {
    // Function keys are tried first, and one that FunctionKey does not take still reaches the
    // model.
    if (!FunctionKey(*code)) model_->HandleKey(*code);
    view_->Refresh();
    return true;
  }
  // Reached only by events without a key code, which are plain typed characters.
  if (const std::optional<unsigned char> ch = editor::TypedCharacter(event)) {
    model_->HideSpecialTitle();
    model_->HandleChar(*ch);
    view_->Refresh();
    return true;
  }
  // Tells the view that the event was not used.
  return false;
}

bool tQuEd::FunctionKey(KeyCode key) {
  const int n = editor::FunctionKeyNumber(key);
  if (n == 0) return false;
  model_->HideSpecialTitle();
  const KeyCode modifiers = editor::Modifiers(key);
  const bool plain = modifiers == 0;
  // F7 alone and Ctrl-F7 both count. The Ctrl form is used up here and never reaches the toggles
  // below.
  const bool browser = n == 7 && (plain || modifiers == editor::kCtrl);
  // Plain F3 is passed to the general handler further down, so its target line has to be set
  // before that.
  if ((n == 3 && plain) || browser) SetContentsTarget(browser);
  if (browser) {
    core_.BrowseWithCompile = modifiers == editor::kCtrl ? 1 : 0;
    PostToMain(kCmdViewContents);
    return true;
  }
  // F2 is taken here, before the general handler could see it, because it saves this window's
  // file.
  if (n == 2 && plain) {
    model_->SetFileName(DATEINAME);
    Save();
    return true;
  }
  // Qt numbers the function keys in a row, so n = 4 gives Key_F1 + 3, which is F4.
  if (plain && FunctionKeyHandler(core_, owner_.MainWindow(), Qt::Key_F1 + n - 1)) return true;
  // Exactly one modifier is wanted. Shift and Ctrl together match none of the three, and the key
  // goes back to HandleKey.
  if (modifiers == editor::kShift || modifiers == editor::kCtrl || modifiers == editor::kAlt) {
    InsertToggle(n, modifiers);
    return true;
  }
  return false;
}

void tQuEd::InsertToggle(int n, KeyCode modifiers) {
  const std::string& toggles = core_.IniSettings.Toggles;
  // A key whose number exceeds the toggles set inserts nothing, yet FunctionKey still counts it as
  // handled.
  if (static_cast<std::size_t>(n) > toggles.size()) return;
  const std::string toggle(1, toggles[static_cast<std::size_t>(n - 1)]);
  editor::TBothEditor& text = *model_;
  const editor::TextPos at = text.Cursor();
  if (modifiers == editor::kShift) {
    text.InsertCharacter(static_cast<unsigned char>(toggle[0]));
    return;
  }
  if (modifiers == editor::kCtrl) {
    // From the cursor to the end of the word.
    text.BeginEditStep();
    text.InsertInLine(at.line, at.col, toggle);
    // Read again after the first insertion, so that the search runs over the line with the toggle
    // in it.
    const std::string_view line = text.LineText(at.line);
    // As an index from 0, at.col is the character that was under the cursor, and the search starts
    // one after it. For "ab cd" with the cursor in column 1 and toggle T the line is "Tab cd", the
    // blank is found at index 3, and inserting at column 4 gives "TabT cd". Without a blank the
    // toggle goes to the end of the line.
    const std::size_t from = static_cast<std::size_t>(std::max(0, at.col + 1));
    const std::size_t blank = from < line.size() ? line.find(' ', from) : std::string_view::npos;
    text.InsertInLine(at.line, blank == std::string_view::npos ? text.LineLength(at.line) + 1 : static_cast<int>(blank) + 1,
                      toggle);
    text.EndEditStep();
    return;
  }
  // Alt: the whole line.
  text.BeginEditStep();
  // Starts behind the line's prefix. The length in the next call already includes this toggle:
  // "abc" becomes "Tabc", of length 4, and the second goes to column 5.
  text.InsertInLine(at.line, text.LinePrefix(at.line) + 1, toggle);
  text.InsertInLine(at.line, text.LineLength(at.line) + 1, toggle);
  text.EndEditStep();
}

// --- Files ---

bool tQuEd::LoadFromDisk() {
  model_->SetFileName(DATEINAME);
  const editor::FileResult read = model_->LoadFile(DATEINAME);
  // The message is shown here, so OpenEditorWindow only has to abandon the window on false.
  if (!read.ok) {
    ShowMessageDialog(Msg("Datei " + DATEINAME + " kann nicht gelesen werden (" + read.reason + ")",
                          "file " + DATEINAME + " cannot be read (" + read.reason + ")"),
                      kMsgError);
    return false;
  }
  return true;
}

// Callers rely on the result: closeEvent keeps the window open on false, and SaveAs goes back to
// the old name.
bool tQuEd::Save() {
  const editor::FileResult written = model_->SaveFile(DATEINAME);
  if (!written.ok) {
    ShowMessageDialog(Msg("Datei " + DATEINAME + " kann nicht geschrieben werden (" + written.reason + ")",
                          "file " + DATEINAME + " cannot be written. (" + written.reason + ")"),
                      kMsgError);
    model_->UpdateStatusLine(true);
    return false;
  }
  return true;
}

void tQuEd::SaveAs() {
  const std::optional<QString> name =
      ChooseSaveFileName(FromCodePage(Msg("Textdatei unter anderem Namen sichern", "Save text file with a new name")),
                         FromCodePage(DATEINAME), FromCodePage(Msg("Textdatei (*.TXT *.txt)", "text file (*.TXT *.txt)")));
  if (name) {
    std::string chosen = name->toStdString();
    // Only the last part of the path is tested, so a dot in a folder name does not count. "notes"
    // becomes "notes.TXT", while "notes.md" stays.
    if (platform::FileNamePart(chosen).find('.') == std::string::npos) chosen += ".TXT";
    const std::string previous = DATEINAME;
    // Changed before saving, because Save writes to DATEINAME.
    DATEINAME = editor::CanonicalFileName(chosen, owner_.CurrentDirectory());
    model_->SetFileName(DATEINAME);
    if (Save()) {
      // The list takes the new name only after the file has been written; until then the entry
      // matches the old file.
      owner_.Renamed(this);
    } else {
      DATEINAME = previous;
      model_->SetFileName(DATEINAME);
    }
    model_->UpdateStatusLine(true);
  }
  ShowFormReturning(this, 0);
}

// Drops a window whose file could not be read, without going through closeEvent: no question is
// asked, and neither settings nor dictionary are stored.
void tQuEd::Abandon() {
  if (closed_) return;
  closed_ = true;
  // Deletion waits for the event loop, and no tick should run on the window until then.
  timer_->stop();
  owner_.Closed(this);
  hide();
  // Not deleted at once, because OpenEditorWindow still has the window in use when it calls this.
  deleteLater();
}

// --- Window events ---

void tQuEd::TIMER() {
  // A tick that comes while a question of an earlier one is open does nothing.
  if (model_->TickBusy()) return;
  // The settings' toggle and index characters may have changed.
  ApplyColouring();
  model_->TIMER();
  // While the display is frozen it is drawn once per tick.
  if (frozen_) view_->Refresh();
  // Also fills CurrentEditor again after Closed has cleared it, within a tick of this window being
  // active.
  if (isActiveWindow()) owner_.CurrentEditor = this;
}

void tQuEd::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // Takes effect as soon as the window is activated, without waiting for the timer.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) owner_.CurrentEditor = this;
}

void tQuEd::closeEvent(QCloseEvent* event) {
  // No question for a window already closed, for an unchanged text, or after a No in
  // SaveChangesQuery.
  if (!closed_ && model_->Modified() && !discardConfirmed_) {
    const std::string name = platform::FileNamePart(DATEINAME);
    const DialogAnswer answer =
        AskYesNoCancel(Msg("Der Text von " + name + " wurde ge\x84ndert. \x8Enderungen sichern?",
                           "The text of " + name + " was changed. Save the changes?"),
                       kMsgConfirmation);
    // Save runs only after a Yes. If it fails the window stays open just as after Cancel, so the
    // text is not lost.
    if (answer == DialogAnswer::Cancel || (answer == DialogAnswer::Yes && !Save())) {
      event->ignore();
      return;
    }
  }
  if (!closed_) {
    // Set first, so that neither a second close event nor the destructor reports the window again.
    closed_ = true;
    if (model_->SpellCheckingOn()) model_->SaveSpellDictionary();
    // Needs the window's geometry, font and colours, so it runs before the event is accepted and
    // the window deleted.
    EDITOREINSTELLUNGENSICHERN();
    owner_.Closed(this);
  }
  timer_->stop();
  event->accept();
}
