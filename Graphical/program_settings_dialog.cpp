/*
 * Shows the program settings held in the core on six tabbed pages and takes the user's changes
 * back. The constructor builds the controls once and names them, and captions and hints find them
 * by those names. Values go from the core to the controls when the window is shown for the first
 * time or again after closing, and return through `ProgramSettingsFromControls`, which closing
 * calls; bubble help and the kind of help also take effect at the click. An index into
 * `kProgramFields` ties together a program field's edit, search button, edited mark and colour.
 * Some program paths are also copied under a mutex as their text changes.
 */
#include "Graphical/program_settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

#include "Graphical/form_captions.h"
#include "core/core_state.h"
#include "external/project_programs.h"
#include "gui/bubble_help.h"
#include "gui/command_message.h"
#include "gui/form_placement.h"
#include "gui/function_keys.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"

namespace {

// Tells the main window which window was closed or minimised.
constexpr int kWindowNumber = 7;
// Index of the last page, and so the upper limit in `ShowPage`.
constexpr int kEditorPage = 5;

// The captions of the design in English and, where the language switch
// gives one, in German, with the bubble hints (code page 850).  "NAME:n" is
// item n of a radio group; "TITLEn" the title of page n, which its tab also
// shows as hint.  The program fields and their search buttons share two
// hints.
const CaptionRow kCaptions[] = {
    {nullptr, "Program settings", "Programm-Einstellungen", nullptr, nullptr},
    {"TITLE0", "thread priority, auto open windows",
     "Verarbeitungspriorit\x84t, autom. \x99" "ffnen", nullptr, nullptr},
    {"TITLE1", "bubble help and context-sensitive help", "Sprechblasen- und kontextsensitive Hilfe", nullptr, nullptr},
    {"TITLE2", "Filenames of 2nd Compilers", "Dateinamen der zweiten Compiler", nullptr, nullptr},
    {"TITLE3", "file names of viewer programs", "Dateinamen der Hilfe-Betrachter / Browser", nullptr, nullptr},
    {"TITLE4", "Spell checking, translation", "Wortpr\x81" "fung, \x9A" "bersetzung", nullptr, nullptr},
    {"TITLE5", "Editor miscallenous (reopen editor to take effect)",
     "Editor divers (Editor neu \x94" "ffnen damit Einst. wirksam)", nullptr, nullptr},
    {"TRACKBAR1", nullptr, nullptr,
     "If you choose a low priority for compiling, you can use Quillmark while compiling better than with a high "
     "priority. Normally you won't change this setting.",
     "Wenn Sie eine niedrige Priorit\x84t f\x81r das Verarbeiten w\x84hlen, ist Quillmark w\x84hrend des "
     "Verarbeitens besser weiter benutzbar als bei einer hohen Priorit\x84t. \x9A" "blicherweise werden Sie diese "
     "Einstellung nicht \x84ndern m\x81ssen."},
    {"LABEL12", "compile priority", "Verarbeitungspriorit\x84t", nullptr, nullptr},
    {"LABEL10", "low", "niedrig", nullptr, nullptr},
    {"LABEL11", "high", "hoch", nullptr, nullptr},
    {"BUTTON1", "default value", "Standardwert", nullptr, nullptr},
    {"CHECKBOX2", "Open editors automatically when opening QLP project",
     "Beim \x99" "ffnen eines QLP Projektes Editoren autom. \x94" "ffnen", nullptr, nullptr},
    {"CHECKBOX3", "Use external editor instead of the integrated editor",
     "Externen Editor anstatt des integrierten Editors benutzen", nullptr, nullptr},
    {"LABEL13", "External Editor Filename", "Externer Editor", nullptr, nullptr},
    {"CHECKBOX6", "Bubble Help", "Sprechblasen-Hilfe", nullptr, nullptr},
    {"RADIOGROUP3", "Context-sensitive Help", "Kontext-sensitive Hilfe", nullptr, nullptr},
    {"RADIOGROUP3:0", "use pre-compiled help file (IPF Format)",
     "mitgelieferte Hilfedatei (IPF Format)", nullptr, nullptr},
    {"RADIOGROUP3:1", "use self-compiled HTML files", "selbst erzeugte HTML-Hilfe", nullptr, nullptr},
    {"LABEL1", "Winhelp3 Compiler", nullptr, nullptr, nullptr},
    {"LABEL2", "Winhelp4 Compiler", nullptr, nullptr, nullptr},
    {"LABEL3", "HTML-Help Compiler", nullptr, nullptr, nullptr},
    {"LABEL4", "IPF Compiler", nullptr, nullptr, nullptr},
    {"LABEL20", "Commandline processor", "Kommandozeilenprozessor", nullptr, nullptr},
    {"LABEL5", "Winhelp3 Viewer", nullptr, nullptr, nullptr},
    {"LABEL6", "Winhelp4 Viewer", nullptr, nullptr, nullptr},
    {"LABEL7", "HTML-Help Viewer", nullptr, nullptr, nullptr},
    {"LABEL8", "IPF Viewer", nullptr, nullptr, nullptr},
    {"LABEL9", "HTML Browser", nullptr, nullptr, nullptr},
    {"EDIT9", nullptr, nullptr,
     "The filename of the browser is normally NETSCAPE.EXE, located in a directory close to \"NETSCAPE\"",
     "Der Dateiname des Browsers ist in der Regel NETSCAPE.EXE, in einem Verzeichnis NETSCAPE oder \x84hnlich."},
    {"CHECKBOX1", "pass page location #hd", "verwende #hd Seitenmarkierung",
     "Netscape accepts #hd parameters, MS Internet Explorer does not",
     "Netscape akzeptiert #hd-Markierungen, MS Internet Explorer nicht."},
    {"LABEL14", "Name of spell checking file", "Name der Wortpr\x81" "fungs-Datei", nullptr, nullptr},
    {"LABEL15", "Name of translation file for bubble translation",
     "\x9A" "bersetzungs-Datei f\x81r Sprechblasen-\x9A" "bersetzung", nullptr, nullptr},
    {"LABEL16", "dialog translation", "f\x81r Dialog-\x9A" "bersetzung", nullptr, nullptr},
    {"RADIOGROUP1", "word wrapping", "Zeilenumbruch", nullptr, nullptr},
    {"RADIOGROUP1:0", "with time delay", "zeitverz\x94gert", nullptr, nullptr},
    {"RADIOGROUP1:1", "after every keypress", "nach jeder Taste", nullptr, nullptr},
    {"RADIOGROUP1:2", "only by hand (Ctrl-B)", "nur manuell (^B)", nullptr, nullptr},
    {"RADIOGROUP1:3", "not at all", "gar nicht", nullptr, nullptr},
    {"LABEL17", "delay in quarter seconds", "Verz\x94gerung in Viertelsekunden", nullptr, nullptr},
    {"CHECKBOX4", "Cursor left/right always in text area", "Cursor links/rechts folgt dem Text", nullptr, nullptr},
    {"RADIOGROUP2", "delete word right from cursor (Ctrl-T)",
     "Wort rechts von Cursorpos l\x94schen (Strng-T)", nullptr, nullptr},
    {"RADIOGROUP2:0", "up to SPACE", "bis Leertaste", nullptr, nullptr},
    {"RADIOGROUP2:1", "up to SPACE or . , : ; ! ?", "bis Leertaste oder Satzzeichen", nullptr, nullptr},
    {"RADIOGROUP2:2", "up to SPACE or . , auto correct spaces",
     "bis Leer oder Satzz., mit Leerz.-Korr.", nullptr, nullptr},
    {"LABEL18", "max Undo steps", "max. Schritte f\x81r Undo", nullptr, nullptr},
    {"CHECKBOX5", "HTML Highlightning", nullptr, nullptr, nullptr},
};

// These texts stay in code page 850 like the table above; `SETZEHINTS` converts them when it sets
// the tool tips.
constexpr const char* kSearchHintEnglish =
    "Search the directory tree for the EXE filename. With OS/2 it is possible that the filename without "
    "directory is sufficient (directory listed in the PATH statement).";
constexpr const char* kSearchHintGerman =
    "Durchsuchen des Verzeichnisbaumes nach dem gew\x81nschten EXE-Namen. Bei OS/2 reicht es u. U. aus, den "
    "Dateinamen ohne Verzeichnisangabe anzugeben (Verzeichnis bei PATH aufgelistet).";
constexpr const char* kFieldHintEnglish =
    "Color Red: file not found. Green: file exists. Default Color: No directory entered, works only if the "
    "directory is listed in the PATH statement.";
constexpr const char* kFieldHintGerman =
    "Rote Farbe: Datei nicht gefunden. Gr\x81n: Dateiname gefunden. Standardfarbe: Kein Verzeichnis angegeben, "
    "funktioniert nur wenn Verzeichnis in PATH Anweisung gelistet ist.";


// The page each program field is on.
int PageOfField(std::size_t field) {
  // Must agree with the page builders, because `ColourPage` finds a page's fields through this
  // function. Entries below `kWinHelp3Viewer` count as compilers (page 2), that one and those
  // after it as viewers (page 3).
  switch (kProgramFields[field].Kind) {
    case ProgramFieldKind::ExternalEditor: return 0;
    case ProgramFieldKind::Browser: return 3;
    case ProgramFieldKind::CommandProcessor: return 2;
    case ProgramFieldKind::Entry: return kProgramFields[field].Entry < kWinHelp3Viewer ? 2 : 3;
  }
  return 0;
}

// File names are shown and taken in the file system's own encoding.
QString FromFileName(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }
// Used before a text is stored, cut or looked up as a file, so that the core holds bytes in the
// file system's encoding and not Qt's UTF-16.
std::string ToFileName(const QString& text) { return QFile::encodeName(text).toStdString(); }

// A control with its name.
template <class W>
W* Named(W* widget, const char* name) {
  // Returns the same pointer with its own type, so a control can be created, named and assigned in
  // one expression. The name must match its row in `kCaptions` for the captions to find it.
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// The capacity counts bytes of the encoded name, not characters: with a capacity of 120, a text of
// 125 bytes loses its last 5, and one of 120 stays whole.
std::string Cut(std::string text, std::size_t capacity) {
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

// A radio group of `items` buttons, named for the caption table.
TRadioGroup* NewRadioGroup(const char* name, int items, QWidget* parent) {
  // The buttons start with empty texts; the number of items has to match the "NAME:n" rows of the
  // caption table, which supply the texts later.
  auto* group = new TRadioGroup(parent);
  group->setObjectName(QString::fromLatin1(name));
  group->SetItems(QStringList(items, QString()));
  return group;
}

}  // namespace

// --- TForm7 ---

TForm7::TForm7(Core& core, QWidget* mainWindow) : QWidget(mainWindow, Qt::Window), core_(core), mainWindow_(mainWindow) {
  // The order matters: the page builders fill `ProgramEdits` and `SearchButtons`, and `NewPage`
  // fills `HelpButtons`, before the loops below connect signals to them. The captions come last
  // because they look up the finished controls by name.
  setObjectName(QStringLiteral("TForm7"));
  auto* layout = new QVBoxLayout(this);
  TABBEDNOTEBOOK1 = new QTabWidget(this);
  TABBEDNOTEBOOK1->setObjectName(QStringLiteral("TABBEDNOTEBOOK1"));
  layout->addWidget(TABBEDNOTEBOOK1);
  // These short tab texts are not in the caption table and stay the same in both languages; the
  // translated page title appears on the tab as a tool tip.
  const char* const tabs[] = {"Prog", "Help", "2nd Cmp", "View", "Edit1", "Edit2"};
  // The position in this list is the page number used by `NewPage`, `PageOfField` and `ShowPage`.
  // The bodies have no parent until `NewPage` puts them in a layout.
  QWidget* const bodies[] = {BuildProgPage(),   BuildHelpPage(),       BuildCompilerPage(),
                             BuildViewerPage(), BuildDictionaryPage(), BuildEditorPage()};
  for (int page = 0; page < 6; ++page) TABBEDNOTEBOOK1->addTab(NewPage(page, bodies[page]), QString::fromLatin1(tabs[page]));
  // A file may have appeared or gone since the page was last seen, so its fields are checked again
  // when the user turns to it.
  connect(TABBEDNOTEBOOK1, &QTabWidget::currentChanged, this, [this](int page) { ColourPage(page); });

  for (std::size_t field = 0; field < kProgramFields.size(); ++field) {
    QLineEdit* edit = ProgramEdits[field];
    // `textChanged` also fires when the program calls `setText`, so the colour and the copied path
    // follow the text whoever changed it.
    connect(edit, &QLineEdit::textChanged, this, [this, field] {
      ColourProgramField(field);
      NotePathEdit(field);
    });
    // `textEdited` fires for the user's typing and not for `setText`, so filling the fields from
    // the core doesn't mark them as edited.
    connect(edit, &QLineEdit::textEdited, this, [this, field] { edited_.set(field); });
    connect(SearchButtons[field], &QToolButton::clicked, this, [this, field] { SUCHEDATEINAME(field); });
  }
  for (std::size_t page = 0; page < HelpButtons.size(); ++page) {
    connect(HelpButtons[page], &QPushButton::clicked, this, [this, page] {
      // The help topics of the pages must follow one another in page order: page 2 uses the topic
      // two places after `ProgramSettingsProg`. Without a `ShowDocumentation` hook the button does
      // nothing.
      const auto first = static_cast<std::size_t>(HelpTopic::ProgramSettingsProg);
      if (ShowDocumentation) ShowDocumentation(kHelpTopics[first + page]);
    });
  }
  // Moves the slider alone; the core gets the value with the other settings in
  // `ProgramSettingsFromControls`.
  connect(BUTTON1, &QPushButton::clicked, this, [this] { TRACKBAR1->setValue(3); });
  // `clicked` rather than `toggled`: the `setChecked` call that loads the settings must not write
  // back to the core or switch the bubble help.
  connect(CHECKBOX6, &QCheckBox::clicked, this, [this](bool checked) {
    core_.ProgramSettings.BubbleHelp = checked ? 1 : 0;
    ShowBubbleHelp(checked);
  });
  connect(RADIOGROUP3, &TRadioGroup::Clicked, this,
          [this](int item) { core_.ProgramSettings.HelpKind = static_cast<Byte>(item); });

  // Gives the controls their first texts, those of language 0; a later call with another language
  // replaces them.
  SetCaptions(0);
  resize(620, 380);
}

TForm7::~TForm7() = default;

// The label has no text of its own; its name is the key under which the caption table supplies
// one.
QLabel* TForm7::NewLabel(const char* name, QWidget* parent) { return Named(new QLabel(parent), name); }

QWidget* TForm7::NewPage(int page, QWidget* body) {
  auto* widget = new QWidget;
  auto* layout = new QVBoxLayout(widget);
  // `Named` copies the characters into the widget's object name, so the temporary string may
  // vanish at the end of this statement. `SetCaptions` finds the title again by this name.
  QLabel* title = NewLabel(("TITLE" + std::to_string(page)).c_str(), widget);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  layout->addWidget(title);
  layout->addWidget(body);
  // Takes up the spare height, so the page's contents stay at the top and the help button at the
  // bottom.
  layout->addStretch(1);
  // Indexed by page, and not in numerical order: page 1 has BUTTON7. BUTTON1 is missing because it
  // belongs to the priority slider.
  static const char* const kHelpButtonNames[] = {"BUTTON2", "BUTTON7", "BUTTON3", "BUTTON4", "BUTTON5", "BUTTON6"};
  auto* help = Named(new QPushButton(QStringLiteral("?"), widget), kHelpButtonNames[page]);
  help->setFixedWidth(40);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(help);
  layout->addLayout(row);
  HelpButtons[static_cast<std::size_t>(page)] = help;
  return widget;
}

void TForm7::AddProgramField(QGridLayout* grid, int row, std::size_t field, const char* label) {
  // The grid must already be the layout of a widget, since that widget becomes the parent of the
  // new controls. `field` is the index into `kProgramFields` and says where the edit and the
  // button are kept; a null `label` leaves column 0 of the row empty.
  QWidget* parent = grid->parentWidget();
  if (label != nullptr) grid->addWidget(NewLabel(label, parent), row, 0);
  auto* edit = Named(new QLineEdit(parent), kProgramFields[field].Edit);
  edit->setMinimumWidth(340);
  auto* search = Named(new QToolButton(parent), kProgramFields[field].SearchButton);
  search->setText(QStringLiteral("..."));
  grid->addWidget(edit, row, 1);
  grid->addWidget(search, row, 2);
  ProgramEdits[field] = edit;
  SearchButtons[field] = search;
}

QWidget* TForm7::BuildProgPage() {
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  grid->addWidget(NewLabel("LABEL12", body), 0, 0, 1, 4);
  grid->addWidget(NewLabel("LABEL10", body), 1, 0);
  TRACKBAR1 = Named(new QSlider(Qt::Horizontal, body), "TRACKBAR1");
  // Six steps, 0 to 5; `ProgramSettingsToControls` limits a larger stored priority to 5.
  TRACKBAR1->setRange(0, 5);
  TRACKBAR1->setPageStep(1);
  TRACKBAR1->setTickPosition(QSlider::TicksBelow);
  TRACKBAR1->setTickInterval(1);
  grid->addWidget(TRACKBAR1, 1, 1);
  grid->addWidget(NewLabel("LABEL11", body), 1, 2);
  BUTTON1 = Named(new QPushButton(body), "BUTTON1");
  grid->addWidget(BUTTON1, 1, 3);
  grid->setRowMinimumHeight(2, 12);
  CHECKBOX2 = Named(new QCheckBox(body), "CHECKBOX2");
  grid->addWidget(CHECKBOX2, 3, 0, 1, 4);
  CHECKBOX3 = Named(new QCheckBox(body), "CHECKBOX3");
  grid->addWidget(CHECKBOX3, 4, 0, 1, 4);

  auto* editor = new QWidget(body);
  auto* editorGrid = new QGridLayout(editor);
  editorGrid->setContentsMargins(0, 0, 0, 0);
  editorGrid->addWidget(NewLabel("LABEL13", editor), 0, 0, 1, 3);
  // The external editor is expected to be the last entry of `kProgramFields`. Its label stands in
  // the row above across the whole width, so none is passed here.
  AddProgramField(editorGrid, 1, kProgramFields.size() - 1, nullptr);
  editorGrid->setColumnStretch(1, 1);
  grid->addWidget(editor, 5, 0, 1, 4);
  grid->setColumnStretch(1, 1);
  return body;
}

QWidget* TForm7::BuildHelpPage() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  CHECKBOX6 = Named(new QCheckBox(body), "CHECKBOX6");
  layout->addWidget(CHECKBOX6);
  RADIOGROUP3 = NewRadioGroup("RADIOGROUP3", 2, body);
  layout->addWidget(RADIOGROUP3);
  return body;
}

QWidget* TForm7::BuildProgramFieldsPage(std::size_t firstField, const std::array<const char*, 5>& labels) {
  // Row i shows field `firstField` + i with label i. On the viewers' page, which starts at field
  // 5, row 4 is therefore field 9 with LABEL9.
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  for (std::size_t i = 0; i < labels.size(); ++i) AddProgramField(grid, static_cast<int>(i), firstField + i, labels[i]);
  grid->setColumnStretch(1, 1);
  return body;
}

QWidget* TForm7::BuildCompilerPage() {
  // Fields 0 to 4 of `kProgramFields`, in the order of these labels; reordering that table would
  // put the wrong label beside a field.
  return BuildProgramFieldsPage(0, {"LABEL1", "LABEL2", "LABEL3", "LABEL4", "LABEL20"});
}

QWidget* TForm7::BuildViewerPage() {
  QWidget* body = BuildProgramFieldsPage(5, {"LABEL5", "LABEL6", "LABEL7", "LABEL8", "LABEL9"});
  CHECKBOX1 = Named(new QCheckBox(body), "CHECKBOX1");
  // Row 5 is the first free one below the five program fields. The cast holds because
  // `BuildProgramFieldsPage` gives its body a grid layout.
  static_cast<QGridLayout*>(body->layout())->addWidget(CHECKBOX1, 5, 1, 1, 2);
  return body;
}

QWidget* TForm7::BuildDictionaryPage() {
  auto* body = new QWidget;
  auto* layout = new QVBoxLayout(body);
  // Pairs the label names with the addresses of the members, so the loop can set the members.
  // These three edits are not program fields: they get no search button, no colour and no edited
  // mark.
  const std::pair<const char*, QLineEdit**> fields[] = {
      {"LABEL14", &EDIT11}, {"LABEL15", &EDIT13}, {"LABEL16", &EDIT14}};
  const char* const edits[] = {"EDIT11", "EDIT13", "EDIT14"};
  for (std::size_t i = 0; i < 3; ++i) {
    layout->addWidget(NewLabel(fields[i].first, body));
    *fields[i].second = Named(new QLineEdit(body), edits[i]);
    layout->addWidget(*fields[i].second);
  }
  return body;
}

QWidget* TForm7::BuildEditorPage() {
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  // The item numbers are the stored values: `WordWrapMode` 0 to 3 here, `DeleteWordMode` 0 to 2
  // below.
  RADIOGROUP1 = NewRadioGroup("RADIOGROUP1", 4, body);
  grid->addWidget(RADIOGROUP1, 0, 0, 1, 2);
  RADIOGROUP2 = NewRadioGroup("RADIOGROUP2", 3, body);
  grid->addWidget(RADIOGROUP2, 0, 2, 1, 2);
  grid->addWidget(NewLabel("LABEL17", body), 1, 0);
  SPINEDIT1 = Named(new QSpinBox(body), "SPINEDIT1");
  SPINEDIT1->setRange(0, 255);  // one byte
  grid->addWidget(SPINEDIT1, 1, 1);
  grid->addWidget(NewLabel("LABEL18", body), 1, 2);
  SPINEDIT2 = Named(new QSpinBox(body), "SPINEDIT2");
  // The upper limit fits the 16-bit `MaxUndoSteps`, so the cast on the way back loses nothing.
  SPINEDIT2->setRange(0, 10000);
  grid->addWidget(SPINEDIT2, 1, 3);
  CHECKBOX4 = Named(new QCheckBox(body), "CHECKBOX4");
  grid->addWidget(CHECKBOX4, 2, 0, 1, 4);
  CHECKBOX5 = Named(new QCheckBox(body), "CHECKBOX5");
  grid->addWidget(CHECKBOX5, 3, 0, 1, 4);
  return body;
}

QLineEdit* TForm7::ProgramEdit(std::string_view name) const {
  // Compares the design's control names exactly, including case; a name that belongs to no program
  // field gives null.
  for (std::size_t field = 0; field < kProgramFields.size(); ++field)
    if (name == kProgramFields[field].Edit) return ProgramEdits[field];
  return nullptr;
}

// --- Captions and hints ---

void TForm7::SetCaptions(int language) {
  // The captions must be set first, because the tool tips below copy the titles' new texts. The
  // lookup relies on `NewPage` having named a title for each tab.
  ApplyCaptions(this, kCaptions, language);
  for (int page = 0; page < TABBEDNOTEBOOK1->count(); ++page)
    TABBEDNOTEBOOK1->setTabToolTip(page, findChild<QLabel*>(QStringLiteral("TITLE%1").arg(page))->text());
}

void TForm7::SETZEHINTS() {
  // The lambda takes English first, while `Msg` takes German first.
  auto hint = [this](const char* english, const char* german) { return FromCodePage(Msg(core_, german, english)); };
  // Runs before the loop because the browser's edit keeps the hint from its own table row; the
  // other program edits get the shared one below.
  ApplyHints(this, kCaptions, core_.IniSettings.Language == 1 ? 1 : 0);
  for (std::size_t field = 0; field < kProgramFields.size(); ++field) {
    SearchButtons[field]->setToolTip(hint(kSearchHintEnglish, kSearchHintGerman));
    if (kProgramFields[field].Kind != ProgramFieldKind::Browser)
      ProgramEdits[field]->setToolTip(hint(kFieldHintEnglish, kFieldHintGerman));
  }
}

// --- Transfers ---

void TForm7::ProgramSettingsToControls() {
  const ProgramSettingsRecord& s = core_.ProgramSettings;
  // Stored numbers beyond the control's range are cut to the highest choice: a priority of 9 shows
  // as 5, and a help kind of 4 selects item 1.
  TRACKBAR1->setValue(std::min<int>(s.ThreadPriority, 5));
  CHECKBOX2->setChecked(s.OpenEditorsOnLoad != 0);
  CHECKBOX3->setChecked(s.UseExternalEditor != 0);
  CHECKBOX6->setChecked(s.BubbleHelp != 0);
  RADIOGROUP3->SetItemIndex(std::min<int>(s.HelpKind, 1));
  for (std::size_t field = 0; field < kProgramFields.size(); ++field) {
    const ProgramFieldDesign& f = kProgramFields[field];
    const std::string* value = nullptr;
    switch (f.Kind) {
      case ProgramFieldKind::Entry: value = &s.Programs.Paths[static_cast<std::size_t>(f.Entry)]; break;
      case ProgramFieldKind::CommandProcessor: value = &core_.CommandProcessor; break;
      case ProgramFieldKind::Browser: value = &s.HtmlBrowser; break;
      case ProgramFieldKind::ExternalEditor: value = &s.ExternalEditor; break;
    }
    // If the text differs from the old one, this also colours the field and updates its copied
    // path through `textChanged`.
    ProgramEdits[field]->setText(FromFileName(*value));
  }
  CHECKBOX1->setChecked(s.PassPageLocation != 0);
  EDIT11->setText(FromFileName(s.SpellDictionaryFile));
  EDIT13->setText(FromFileName(s.BubbleTranslationFile));
  EDIT14->setText(FromFileName(s.DialogTranslationFile));
  RADIOGROUP1->SetItemIndex(std::min<int>(s.WordWrapMode, 3));
  SPINEDIT1->setValue(s.WrapDelay);
  CHECKBOX4->setChecked(s.CursorInTextArea != 0);
  RADIOGROUP2->SetItemIndex(std::min<int>(s.DeleteWordMode, 2));
  SPINEDIT2->setValue(s.MaxUndoSteps);
  CHECKBOX5->setChecked(s.HtmlHighlighting != 0);
  // From here on a mark means a change by the user since the settings were loaded.
  edited_.reset();
  // Needed although `setText` colours too: an unchanged text sends no signal, yet its file may
  // have been created or deleted in the meantime.
  for (int page = 0; page < 6; ++page) ColourPage(page);
}

void TForm7::ProgramSettingsFromControls() {
  // While the window is not shown, its controls may be empty or out of date, and storing them
  // would overwrite the settings in the core.
  if (!shown_) return;
  ProgramSettingsRecord& s = core_.ProgramSettings;
  s.ThreadPriority = static_cast<Byte>(TRACKBAR1->value());
  s.OpenEditorsOnLoad = CHECKBOX2->isChecked() ? 1 : 0;
  s.UseExternalEditor = CHECKBOX3->isChecked() ? 1 : 0;
  s.BubbleHelp = CHECKBOX6->isChecked() ? 1 : 0;
  // A group without a selected item reports a negative index, which is stored as 0, the first
  // choice.
  s.HelpKind = static_cast<Byte>(std::max(0, RADIOGROUP3->ItemIndex()));
  ShowBubbleHelp(s.BubbleHelp != 0);
  // The number given to `Cut` is the longest entry in bytes: 120 for the programs and the browser,
  // 80 for the external editor, and 100 for the dictionary files further down.
  for (std::size_t field = 0; field < kProgramFields.size(); ++field) {
    const ProgramFieldDesign& f = kProgramFields[field];
    const std::string text = ToFileName(ProgramEdits[field]->text());
    switch (f.Kind) {
      case ProgramFieldKind::Entry:
        // Stored before the take-over below, which is given just the core and the entry number and
        // not the new text. Entries the user left alone are stored but not taken over.
        s.Programs.Paths[static_cast<std::size_t>(f.Entry)] = Cut(text, 120);
        // What the user changed here is the installation's own program.
        if (edited_[field]) TakeOverProgramEntry(core_, f.Entry);
        break;
      case ProgramFieldKind::CommandProcessor: core_.CommandProcessor = Cut(text, 120); break;
      case ProgramFieldKind::Browser: s.HtmlBrowser = Cut(text, 120); break;
      case ProgramFieldKind::ExternalEditor: s.ExternalEditor = Cut(text, 80); break;
    }
  }
  s.PassPageLocation = CHECKBOX1->isChecked() ? 1 : 0;
  s.SpellDictionaryFile = Cut(ToFileName(EDIT11->text()), 100);
  s.BubbleTranslationFile = Cut(ToFileName(EDIT13->text()), 100);
  s.DialogTranslationFile = Cut(ToFileName(EDIT14->text()), 100);
  s.WordWrapMode = static_cast<Byte>(std::max(0, RADIOGROUP1->ItemIndex()));
  s.WrapDelay = static_cast<Byte>(SPINEDIT1->value());
  s.CursorInTextArea = CHECKBOX4->isChecked() ? 1 : 0;
  s.DeleteWordMode = static_cast<Byte>(std::max(0, RADIOGROUP2->ItemIndex()));
  s.MaxUndoSteps = static_cast<std::uint16_t>(SPINEDIT2->value());
  s.HtmlHighlighting = CHECKBOX5->isChecked() ? 1 : 0;
}

ProgramPathEdits TForm7::PathEdits() const {
  // Returns a copy made under the lock, so the caller can go on reading it while the fields change
  // and without touching the controls.
  std::lock_guard<std::mutex> lock(editsMutex_);
  return pathEdits_;
}

void TForm7::NotePathEdit(std::size_t field) {
  // The copy has room for the first `kTakenOverFieldCount` fields; later ones are left out.
  if (field >= kTakenOverFieldCount) return;
  // The control is read and converted before locking, so the mutex is held just for the
  // assignment.
  const std::string text = ToFileName(ProgramEdits[field]->text());
  std::lock_guard<std::mutex> lock(editsMutex_);
  pathEdits_[field] = text;
}

// Page numbers outside the range go to the nearest page: -1 opens page 0 and 9 opens page 5.
void TForm7::ShowPage(int page) { TABBEDNOTEBOOK1->setCurrentIndex(std::clamp(page, 0, kEditorPage)); }

// --- Program fields ---

void TForm7::ColourProgramField(std::size_t field) {
  QLineEdit* edit = ProgramEdits[field];
  // Starts from the present palette, so green and red replace just the background. An unchecked
  // text gets a fresh default palette, which removes an earlier colour.
  QPalette palette = edit->palette();
  switch (CheckProgramField(ToFileName(edit->text()))) {
    case ProgramFieldState::Unchecked: palette = QPalette(); break;
    case ProgramFieldState::Found: palette.setColor(QPalette::Base, QColor(0xA0, 0xFF, 0xA0)); break;
    case ProgramFieldState::Missing: palette.setColor(QPalette::Base, QColor(0xFF, 0xA0, 0xA0)); break;
  }
  edit->setPalette(palette);
}

void TForm7::ColourPage(int page) {
  // Pages 1, 4 and 5 have no program fields, so nothing happens for them.
  for (std::size_t field = 0; field < kProgramFields.size(); ++field)
    if (PageOfField(field) == page) ColourProgramField(field);
}

void TForm7::SUCHEDATEINAME(std::size_t field) {
  const ProgramFieldDesign& f = kProgramFields[field];
  QLineEdit* edit = ProgramEdits[field];
  const QString caption = FromCodePage(Msg(core_, "Programmdatei ausw\x84hlen", "Choose program file"));
  // Gives two choices separated by ";;": the file name offered for this field, and every file.
  const QString filter = FromCodePage(Msg(core_, "Programmdatei", "Program file")) + QStringLiteral(" (") +
                         QString::fromStdString(std::string(f.OfferedName)) + QStringLiteral(");;") +
                         FromCodePage(Msg(core_, "alle Dateien", "all files")) + QStringLiteral(" (*)");
  // The dialog starts where the field's program is.
  const std::optional<std::string> current = ProgramFullPath(SplitProgramEntry(ToFileName(edit->text())).Program);
  // Options after the program name were split off for the lookup. If the program can't be located,
  // the start directory stays empty.
  const QString start = current ? QFileInfo(FromFileName(*current)).absolutePath() : QString();
  const std::optional<QString> chosen = ChooseOpenFileName(caption, start, filter);
  if (chosen) {
    // Replaces the whole entry, including options the user had typed, with the chosen file and the
    // options the design appends for this field.
    edit->setText(*chosen + QString::fromStdString(std::string(f.AppendedOptions)));
    // `setText` doesn't send `textEdited`, so the mark is set by hand; without it the chosen
    // program would be stored but not taken over.
    edited_.set(field);
  }
  // Brings the window back to the front after the file dialog, whether or not a file was chosen.
  show();
  raise();
  activateWindow();
}

// --- Form events ---

void TForm7::showEvent(QShowEvent* e) {
  // Loads the settings just once per opening. Later show events while the window counts as open,
  // such as the one `SUCHEDATEINAME` can cause, keep what the user has entered so far.
  if (!shown_) {
    shown_ = true;
    SETZEHINTS();
    ProgramSettingsToControls();
  }
  QWidget::showEvent(e);
}

void TForm7::closeEvent(QCloseEvent* e) {
  // Must come before `shown_` is cleared, because it returns at once when that is false. Closing
  // therefore saves the settings, and the next showing loads them afresh.
  ProgramSettingsFromControls();
  shown_ = false;
  // The message is posted after the settings are stored, so the main window finds the new values
  // when it handles it.
  if (mainWindow_ != nullptr) PostCommandMessage(mainWindow_, kCmdWindowClosed, kWindowNumber);
  e->accept();
}

void TForm7::changeEvent(QEvent* e) {
  // Other change events, such as those for fonts or palettes, go straight to the base class.
  if (e->type() == QEvent::WindowStateChange) NoteMinimisedForm(core_, this, mainWindow_, kWindowNumber);
  QWidget::changeEvent(e);
}

void TForm7::keyPressEvent(QKeyEvent* e) {
  // A key the shared handler has dealt with stops here; the rest get the normal treatment of a
  // widget.
  if (FunctionKeyHandler(core_, mainWindow_, *e)) return;
  QWidget::keyPressEvent(e);
}
