/*
 * Runs the settings notebook: it builds the window, moves settings between the core's records and
 * the controls, and chooses and writes the project and settings files. TransferPages carries data
 * both ways, direction 1 filling the controls and 0 taking them back, with SEITEMAIN for the first
 * page and settingsPages_ for the others. notebookReady_ says that the controls hold the settings,
 * and settingUp_ silences the target list while they are being filled. The general take-back
 * stands still while a job runs unless the job itself asks. Closing takes the pages back and posts
 * what has to follow to the main window.
 */
#include "Graphical/project_notebook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

#include "Graphical/form_captions.h"
#include "Graphical/main_window.h"
#include "Graphical/notebook_pages.h"
#include "Graphical/notebook_texts.h"
#include "core/project_writer.h"
#include "core/settings_reader.h"
#include "core/settings_writer.h"
#include "gui/command_message.h"
#include "gui/edit_list_box.h"
#include "gui/form_placement.h"
#include "gui/function_keys.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"
#include "gui/path_helpers.h"
#include "platform/paths.h"

namespace {

constexpr int kWindowNumber = 2;
constexpr int kConditionWordsAtMost = kDefinePlaces - 1;  // what the project reader takes

// The "?" button of each page, in page order.
const std::array<const char*, kNotebookPageCount> kHelpButtonNames = {
    "BUTTON43", "BUTTON44", "BUTTON45", "BUTTON46", "BUTTON47", "BUTTON48",
    "BUTTON49", "BUTTON50", "BUTTON51", "BUTTON52", "BUTTON57", "BUTTON53"};

QString Text(std::string_view cp850) { return FromCodePage(cp850); }

// File names are kept in the file system's encoding and not in code page 850, so Text would garble
// their umlauts.
QString ShownName(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

// The non-empty lines of a list.
std::vector<std::string> NonEmptyLines(const TEditListBox* box) {
  // A line left empty in a list box is no entry. The box itself keeps it; only the copy is
  // cleaned.
  std::vector<std::string> lines = box->Lines();
  std::erase(lines, std::string());
  return lines;
}

// Used both to fill the list box and to compare with it, so an untouched page compares equal and
// TakeBackSources leaves the records alone.
std::vector<std::string> SourceNames(const Core& c) {
  std::vector<std::string> names;
  for (const SourceFileNode& node : c.SourceFileList) names.push_back(node.FileName);
  return names;
}

// The list counts from 1, and only the first ProjectDefineCount places belong to the project. The
// second bound keeps a larger count within the places.
std::vector<std::string> ConditionWords(const Core& c) {
  std::vector<std::string> words;
  for (int i = 1; i <= c.ProjectDefineCount && i <= kDefinePlaces; ++i) words.push_back(c.DefineList[i]);
  return words;
}

// A condition word as the project reader gives it back: without the "#" of
// the command line, in lower case, cut to its place.
std::string ConditionWord(const Core& c, std::string word) {
  // "#Draft" becomes "draft". One "#" is removed, and a line of just "#" ends up empty, which
  // TakeBackConditions drops.
  if (!word.empty() && word.front() == '#') word.erase(0, 1);
  return Cut(LowerCaseStr(c, word), kDefineWordLength);
}

}  // namespace

// Qt::Window makes this a window of its own although the main window is its parent and deletes it.
// The pages are built first, because the settings pages and the captions are both handed this
// window with its controls.
TForm2::TForm2(Core& core, TForm1& mainWindow)
    : QWidget(&mainWindow, Qt::Window), core_(core), mainWindow_(mainWindow) {
  setObjectName(QStringLiteral("TForm2"));
  BuildPages();
  settingsPages_ = new TNotebookPages(core_, *this, mainWindow_);
  ApplyNotebookCaptions(this, 0);
  resize(960, 560);
}

// --- Building ---

void TForm2::BuildPages() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  TABBEDNOTEBOOK1 = new QTabWidget(this);
  TABBEDNOTEBOOK1->setObjectName(QStringLiteral("TABBEDNOTEBOOK1"));
  layout->addWidget(TABBEDNOTEBOOK1);
  for (int page = 0; page < kNotebookPageCount; ++page) {
    // The frame is what the tab shows, and the content widget inside it is what the page builders
    // fill. This keeps the row with the "?" button at the foot of each page, whatever the content.
    auto* frame = new QWidget(TABBEDNOTEBOOK1);
    frame->setObjectName(QStringLiteral("PAGE%1").arg(page));
    auto* pageLayout = new QVBoxLayout(frame);
    auto* content = new QWidget(frame);
    content->setObjectName(QStringLiteral("CONTENT%1").arg(page));
    pageLayout->addWidget(content, 1);
    auto* help = new QPushButton(QStringLiteral("?"), frame);
    help->setObjectName(QString::fromLatin1(kHelpButtonNames[static_cast<std::size_t>(page)]));
    help->setFixedWidth(40);
    // The page number is captured by value: the loop variable is gone by the time a button is
    // clicked.
    connect(help, &QPushButton::clicked, this, [this, page] { ShowHelp(page); });
    auto* bottom = new QHBoxLayout();
    bottom->addStretch(1);
    bottom->addWidget(help);
    pageLayout->addLayout(bottom);
    HelpButtons[static_cast<std::size_t>(page)] = help;
    pages_[static_cast<std::size_t>(page)] = content;
    if (page == 0) {
      // The upload settings of the project file stand at the foot of its page.
      BUTTON58 = NamedButton(frame, "BUTTON58");
      bottom->insertWidget(0, BUTTON58);
    }
    // The captions, the help button names and the pages share one order, so a page added or moved
    // has to change in all of them.
    const NotebookPageText& text = kNotebookPages[static_cast<std::size_t>(page)];
    TABBEDNOTEBOOK1->addTab(frame, QString::fromLatin1(text.Caption.data(), static_cast<int>(text.Caption.size())));
  }
  BuildMainPage(pages_[0]);
}

void TForm2::BuildMainPage(QWidget* page) {
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(12);

  auto makeList = [page](const char* name, TEditListBox::TextKind kind) {
    auto* box = new TEditListBox(page);
    box->setObjectName(QString::fromLatin1(name));
    box->SetTextKind(kind);
    return box;
  };
  auto makeCheck = [page](const char* name) {
    auto* box = new QCheckBox(page);
    box->setObjectName(QString::fromLatin1(name));
    return box;
  };

  EDITLISTBOX1 = makeList("EDITLISTBOX1", TEditListBox::TextKind::FileNames);
  // A line is accepted only if the project reader would get the same entry back from the project
  // file. The number in the message has to agree with the SetMaxLength call below.
  EDITLISTBOX1->SetLineCheck([](const std::string& line) { return ProjectEntryReadsBack(ProjectList::SourceFiles, line); },
                             Text(Msg(core_, "Dieser Dateiname kann so nicht in der QLP-Datei stehen (kein \" und "
                                             "h\x94" "chstens 197 Zeichen).",
                                      "This file name cannot stand in the QLP file as it is (no \" and at most 197 "
                                      "characters).")));
  EDITLISTBOX1->SetMaxLength(197);
  grid->addWidget(EDITLISTBOX1, 0, 0, 2, 1);

  // The target list with its switches.
  auto* targetColumn = new QVBoxLayout();
  LABEL2 = new QLabel(page);
  LABEL2->setObjectName(QStringLiteral("LABEL2"));
  targetColumn->addWidget(LABEL2);
  LISTBOX1 = new QListWidget(page);
  LISTBOX1->setObjectName(QStringLiteral("LISTBOX1"));
  for (std::string_view name : TargetNames) LISTBOX1->addItem(QString::fromLatin1(name.data(), static_cast<int>(name.size())));
  // Tall enough for six rows without scrolling: with rows of 18 pixels and a frame of 1 this gives
  // 6 * 18 + 2 + 4 = 114.
  LISTBOX1->setFixedHeight(LISTBOX1->sizeHintForRow(0) * 6 + 2 * LISTBOX1->frameWidth() + 4);
  LISTBOX1->setMinimumWidth(130);
  targetColumn->addWidget(LISTBOX1);
  CHECKBOX19 = makeCheck("CHECKBOX19");
  CHECKBOX20 = makeCheck("CHECKBOX20");
  targetColumn->addWidget(CHECKBOX19);
  targetColumn->addWidget(CHECKBOX20);
  targetColumn->addStretch(1);
  grid->addLayout(targetColumn, 0, 1, 2, 1);

  // The settings file.
  GROUPBOX2 = new QGroupBox(page);
  GROUPBOX2->setObjectName(QStringLiteral("GROUPBOX2"));
  auto* iniLayout = new QGridLayout(GROUPBOX2);
  EDIT1 = new QLineEdit(GROUPBOX2);
  EDIT1->setObjectName(QStringLiteral("EDIT1"));
  // Read-only because the name changes through the buttons, which choose, read or write the file
  // along with it.
  EDIT1->setReadOnly(true);
  iniLayout->addWidget(EDIT1, 0, 0, 1, 3);
  BUTTON1 = NamedButton(GROUPBOX2, "BUTTON1");
  BUTTON2 = NamedButton(GROUPBOX2, "BUTTON2");
  BUTTON32 = NamedButton(GROUPBOX2, "BUTTON32");
  iniLayout->addWidget(BUTTON1, 1, 0);
  iniLayout->addWidget(BUTTON2, 1, 1);
  iniLayout->addWidget(BUTTON32, 1, 2);
  auto* rightColumn = new QVBoxLayout();
  rightColumn->addWidget(GROUPBOX2);

  // The switches of the compile, which the command line also gives.
  auto* switches = new QGridLayout();
  LABEL71 = new QLabel(page);
  LABEL71->setObjectName(QStringLiteral("LABEL71"));
  switches->addWidget(LABEL71, 0, 0, 1, 2);
  CHECKBOX1 = makeCheck("CHECKBOX1");
  CHECKBOX2 = makeCheck("CHECKBOX2");
  CHECKBOX3 = makeCheck("CHECKBOX3");
  CHECKBOX4 = makeCheck("CHECKBOX4");
  CHECKBOX5 = makeCheck("CHECKBOX5");
  CHECKBOX6 = makeCheck("CHECKBOX6");
  CHECKBOX7 = makeCheck("CHECKBOX7");
  CHECKBOX8 = makeCheck("CHECKBOX8");
  QCheckBox* const parameters[] = {CHECKBOX1, CHECKBOX2, CHECKBOX3, CHECKBOX4,
                                   CHECKBOX5, CHECKBOX6, CHECKBOX7, CHECKBOX8};
  // Row 0 holds the label. The boxes fill two columns of four from the top: CHECKBOX6 has i = 5
  // and stands in row 2, column 1.
  for (int i = 0; i < 8; ++i) switches->addWidget(parameters[i], 1 + i % 4, i / 4);
  rightColumn->addSpacing(8);
  rightColumn->addLayout(switches);
  rightColumn->addStretch(1);
  grid->addLayout(rightColumn, 0, 2, 2, 1);

  // The graphics directories with their search switch, the condition words.
  auto* graphics = new QVBoxLayout();
  CHECKBOX18 = makeCheck("CHECKBOX18");
  graphics->addWidget(CHECKBOX18);
  EDITLISTBOX2 = makeList("EDITLISTBOX2", TEditListBox::TextKind::FileNames);
  EDITLISTBOX2->SetLineCheck([](const std::string& line) { return ProjectEntryReadsBack(ProjectList::GraphicDirs, line); },
                             Text(Msg(core_, "Dieses Verzeichnis kann so nicht in der QLP-Datei stehen (kein \" und "
                                             "kein ;, kein Leerzeichen am Anfang oder Ende, kein //).",
                                      "This directory cannot stand in the QLP file as it is (no \" or ;, no blank "
                                      "at either end, no //).")));
  EDITLISTBOX2->SetMaxLength(199);
  graphics->addWidget(EDITLISTBOX2, 1);
  grid->addLayout(graphics, 2, 0);
  // Condition words are program text in code page 850, unlike the two lists of file names.
  EDITLISTBOX3 = makeList("EDITLISTBOX3", TEditListBox::TextKind::CodePage850);
  EDITLISTBOX3->SetLineCheck([](const std::string& line) { return ProjectEntryReadsBack(ProjectList::Conditions, line); },
                             Text(Msg(core_, "Eine IF-Bedingung ist ein Wort (ohne Leerzeichen, ; und \").",
                                      "An IF condition is one word (without blanks, ; and \").")));
  // The message spells out the number, so it has to change together with kConditionWordsAtMost.
  EDITLISTBOX3->SetMaxCount(kConditionWordsAtMost,
                            Text(Msg(core_, "Es sind h\x94" "chstens 19 IF-Bedingungen m\x94glich.",
                                     "At most 19 IF conditions are possible.")));
  // One character more than a stored word, leaving room for a leading "#", which ConditionWord
  // takes off again.
  EDITLISTBOX3->SetMaxLength(kDefineWordLength + 1);
  grid->addWidget(EDITLISTBOX3, 2, 1, 1, 2);
  grid->setRowStretch(0, 1);
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(0, 3);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(2, 2);

  // What the user does on the page.
  // The source files reach the project at once, so that the main window's
  // source list follows; while a job runs, at the next take-back.
  connect(EDITLISTBOX1, &TEditListBox::Changed, this, [this] {
    // Marked before the check for a running job, so the change counts even if its take-back has to
    // wait.
    core_.ProjectDirty = 1;
    if (mainWindow_.LedCondition()) return;
    SEITEMAIN(0);
    Post(kCmdSourceMenuChanged);
  });
  // These two lists just mark the project as changed. Their lines reach the records with the next
  // take-back.
  for (TEditListBox* list : {EDITLISTBOX2, EDITLISTBOX3})
    connect(list, &TEditListBox::Changed, this, [this] { core_.ProjectDirty = 1; });
  // Switching the search off greys the list out but keeps its lines, and TakeBackGraphicDirs still
  // takes them.
  connect(CHECKBOX18, &QCheckBox::toggled, this, [this](bool on) { EDITLISTBOX2->setEnabled(on); });
  // A click, also on the entry already chosen, and a choice by the keys.
  connect(LISTBOX1, &QListWidget::currentRowChanged, this, [this](int row) {
    // Filling the page also moves the current row. Without the settingUp_ test, merely opening the
    // notebook would fix a target for a project that names none. Row -1 means that no row is
    // current.
    if (!settingUp_ && row >= 0) ChooseTarget(row);
  });
  // A click on another row arrives through both signals. That does no harm, as choosing the same
  // entry twice leaves the same state.
  connect(LISTBOX1, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseTarget(LISTBOX1->row(item)); });
  connect(BUTTON1, &QPushButton::clicked, this, [this] {
    NEUEINIDATEI();
    // The settings are written only if NEUEINIDATEI got as far as reading the old file and setting
    // the new name.
    if (NEUEINIDATEIGELESEN) INIDATEISCHREIBEN();
  });
  connect(BUTTON2, &QPushButton::clicked, this, [this] { BUTTON2ONCLICK(); });
  connect(BUTTON32, &QPushButton::clicked, this, [this] { BUTTON32ONCLICK(); });
  connect(BUTTON58, &QPushButton::clicked, this, [this] {
    if (mainWindow_.WindowHooks.ConfirmUploadSettings)
      mainWindow_.WindowHooks.ConfirmUploadSettings();
    else
      ShowPartMissing(core_);
  });
}

// Gives the content widget of a page, not the frame around it, and null for a number outside the
// pages.
QWidget* TForm2::PageFrame(int page) const {
  return page >= 0 && page < kNotebookPageCount ? pages_[static_cast<std::size_t>(page)] : nullptr;
}

// --- Showing ---

void TForm2::ShowNotebook(int page) {
  // A number outside the pages leaves the current tab in front.
  if (page >= 0 && page < kNotebookPageCount) TABBEDNOTEBOOK1->setCurrentIndex(page);
  ShowFormReturning(this, kWindowNumber);
  // showEvent usually has filled the pages by now. This covers a window for which no show event
  // came, and the flag prevents a second filling.
  if (!notebookReady_) FORM2ONSETUPSHOW();
}

void TForm2::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // A window shown again while its pages are still in use is not refilled, as that would throw
  // away entries not yet taken back.
  if (!notebookReady_) FORM2ONSETUPSHOW();
}

void TForm2::FORM2ONSETUPSHOW() {
  notebookReady_ = true;
  SETZEHINTS();
  EINSTELLUNGSBUCHSETZEN();
}

void TForm2::EINSTELLUNGSBUCHSETZEN() {
  // Covers the settings pages as well as the Main page; SEITEMAIN restores the flag to the value
  // it found.
  settingUp_ = true;
  TransferPages(1);
  settingUp_ = false;
}

void TForm2::TransferPages(int direction) {
  SEITEMAIN(direction);
  for (int page = 1; page < kNotebookPageCount; ++page) settingsPages_->Transfer(page, direction);
}

bool TForm2::EINSTELLUNGSBUCHLESEN(bool forTheJob) {
  // A running job reads the settings: they change only when it asks.
  if (mainWindow_.LedCondition() && !forTheJob) return false;
  // Controls that were not filled hold no settings, and taking them back would empty the records.
  if (notebookReady_) TransferPages(0);
  // Built after the transfer, so that it works from the values just taken back.
  BuildWordCharTable(core_);
  return true;
}

// --- The Main page ---

int TForm2::ShownTargetEntry() const {
  const ProjectSettingsRecord& p = core_.ProjectSettings;
  // A target given by the project goes before the one of the settings file.
  // SETZEZIELFORMATPARAMETER leaves one of its six switches set, so the order matters little here,
  // whereas below HTML Help has to be tested before HTML: with both flags set, the entry shown is
  // HTML Help.
  if (core_.TargetGiven) {
    if (p.Html) return kCodeHtml;
    if (p.HtmlHelp) return kCodeHtmlHelp;
    if (p.Ipf) return kCodeIpf;
    if (p.WinHelp3) return kCodeWinHelp3;
    if (p.WinHelp4) return kCodeWinHelp4;
    if (p.RtfText || p.RtfTextCc) return kCodeRtfText;
    return -1;
  }
  // The project names none: the settings file's target, which the flags
  // hold (HTML Help sets the HTML flag too).
  const TargetFlagsRecord& t = core_.TargetFlags;
  if (t.TargetHtmlHelp) return kCodeHtmlHelp;
  if (t.TargetHtml) return kCodeHtml;
  if (t.TargetIpf) return kCodeIpf;
  if (t.TargetWinHelp3) return kCodeWinHelp3;
  if (t.TargetWinHelp4) return kCodeWinHelp4;
  if (t.TargetRtfText) return kCodeRtfText;
  return -1;
}

void TForm2::SEITEMAIN(int direction) {
  Core& c = core_;
  ProjectSettingsRecord& p = c.ProjectSettings;
  if (direction == 1) {
    // The former value is restored at the end instead of plain false: when EINSTELLUNGSBUCHSETZEN
    // is the caller, the remaining pages are still to be filled with the flag set.
    const bool wasSettingUp = std::exchange(settingUp_, true);
    EDITLISTBOX1->SetLines(SourceNames(c));
    // The names as the user wrote them are shown while both lists match in length. Otherwise the
    // directory list itself is shown.
    EDITLISTBOX2->SetLines(c.GraphicDirNames.size() == c.GraphicDirList.size() ? c.GraphicDirNames : c.GraphicDirList);
    EDITLISTBOX3->SetLines(ConditionWords(c));
    ShowIniFileName();
    // The target as the list shows it; the records stay as they are, so
    // that a page given back unchanged changes nothing.
    const int entry = ShownTargetEntry();
    if (entry >= 0) LISTBOX1->setCurrentRow(entry);
    // Remembered so that the take-back can tell a choice of the user from the row that was merely
    // shown.
    shownTarget_ = LISTBOX1->currentRow();
    CHECKBOX1->setChecked(p.NoFrames);
    CHECKBOX2->setChecked(p.NoId);
    CHECKBOX3->setChecked(p.PrefixFileNames);
    CHECKBOX4->setChecked(p.AltGraphics);
    // One number feeds two boxes: 1.33 ticks CHECKBOX5, 0.8 ticks CHECKBOX6 and 1.0 neither.
    CHECKBOX5->setChecked(p.FontFactor > 1.0);
    CHECKBOX6->setChecked(p.FontFactor < 1.0);
    CHECKBOX7->setChecked(p.NewIpfc);
    CHECKBOX8->setChecked(p.FatNames);
    CHECKBOX18->setChecked(p.SearchGraphicFiles);
    EDITLISTBOX2->setEnabled(p.SearchGraphicFiles);
    CHECKBOX19->setChecked(p.Compile);
    CHECKBOX20->setChecked(p.View);
    settingUp_ = wasSettingUp;
    return;
  }
  TakeBackSources();
  TakeBackGraphicDirs();
  TakeBackConditions();
  const int entry = LISTBOX1->currentRow();
  // If the settings file gives HTML and the project names no target, row 0 is shown and
  // remembered. Taken back untouched, entry and shownTarget_ are both 0, and the project still
  // names none.
  if (entry >= 0 && entry != shownTarget_) SETZEZIELFORMATPARAMETER(entry);
  Post(kCmdShowTargetName, entry);
  TakeBackSwitches();
}

void TForm2::TakeBackSources() {
  Core& c = core_;
  const std::vector<std::string> names = NonEmptyLines(EDITLISTBOX1);
  if (names != SourceNames(c)) {
    // The stems are cleared with the list. An emptied list would otherwise leave behind those of
    // the old first file, and the upload directory is made from SourceStem.
    c.SourceFileList.clear();
    c.MainSourceName.clear();
    c.SourceStem.clear();
    c.SourceBareStem.clear();
    for (const std::string& name : names) AddSourceFile(c, name);
  }
  Post(kCmdSourceFilesChanged, 0);
}

void TForm2::TakeBackGraphicDirs() {
  Core& c = core_;
  const std::vector<std::string> dirs = NonEmptyLines(EDITLISTBOX2);
  // Lists of different length are rebuilt even when the names agree, which brings the two back
  // into step.
  if (dirs == c.GraphicDirNames && c.GraphicDirNames.size() == c.GraphicDirList.size()) return;
  c.GraphicDirList.clear();
  c.GraphicDirNames.clear();
  for (const std::string& dir : dirs) AddGraphicPath(c, dir);
}

void TForm2::TakeBackConditions() {
  Core& c = core_;
  std::vector<std::string> words;
  for (const std::string& line : NonEmptyLines(EDITLISTBOX3)) {
    // Words are brought to their stored form before the comparison, so "#Draft" typed over a
    // stored "draft" is no change. Empty words and those beyond the limit are dropped.
    const std::string word = ConditionWord(c, line);
    if (!word.empty() && static_cast<int>(words.size()) < kConditionWordsAtMost) words.push_back(word);
  }
  if (words != ConditionWords(c)) {
    // Every place is cleared, not just the counted ones, so no earlier word stays behind the new
    // ones. The count is raised before each store because place 1 is the first.
    for (int i = 1; i <= kDefinePlaces; ++i) c.DefineList[i].clear();
    c.ProjectDefineCount = 0;
    for (const std::string& word : words) c.DefineList[++c.ProjectDefineCount] = word;
  }
  // A compile uses exactly the listed words, to which it adds its target's.
  c.DefineCount = c.ProjectDefineCount;
}

void TForm2::TakeBackSwitches() {
  ProjectSettingsRecord& p = core_.ProjectSettings;
  p.NoFrames = CHECKBOX1->isChecked();
  p.NoId = CHECKBOX2->isChecked();
  p.PrefixFileNames = CHECKBOX3->isChecked();
  p.AltGraphics = CHECKBOX4->isChecked();
  // Both set: the small font wins; neither: the normal size.
  const double factor = CHECKBOX6->isChecked() ? 0.8 : CHECKBOX5->isChecked() ? 1.33 : 1.0;
  // The factor is replaced only when it moves to another side of 1.0. A project with 1.2 shows
  // CHECKBOX5 ticked, and as long as that stays so its 1.2 is kept and not turned into 1.33.
  if ((factor > 1.0) != (p.FontFactor > 1.0) || (factor < 1.0) != (p.FontFactor < 1.0)) p.FontFactor = factor;
  p.NewIpfc = CHECKBOX7->isChecked();
  p.FatNames = CHECKBOX8->isChecked();
  p.SearchGraphicFiles = CHECKBOX18->isChecked();
  p.Compile = CHECKBOX19->isChecked();
  p.View = CHECKBOX20->isChecked();
}

void TForm2::SETZEZIELFORMATPARAMETER(int entry) {
  Core& c = core_;
  ProjectSettingsRecord& p = c.ProjectSettings;
  p.Html = p.WinHelp3 = p.WinHelp4 = p.Ipf = p.HtmlHelp = p.RtfText = 0;
  // This order has to be that of the target codes and of the list's entries: entry 3 sets Ipf and
  // stores target code 3.
  Byte* const switches[] = {&p.Html, &p.WinHelp3, &p.WinHelp4, &p.Ipf, &p.HtmlHelp, &p.RtfText};
  // An entry outside 0 to 5 ends here, with the six switches cleared and TargetGiven and the list
  // unchanged.
  if (entry < 0 || entry >= 6) return;
  *switches[entry] = 1;
  // The list's entries stand in the order of the target codes.
  c.TargetGiven = 1;
  c.TargetCode = static_cast<Byte>(entry);
  // Moving the row signals currentRowChanged, whose handler would call ChooseTarget and come back
  // here. The flag stops that, and the list still follows when the choice was made in code, as in
  // NEUESPROJEKT.
  const bool wasSettingUp = std::exchange(settingUp_, true);
  LISTBOX1->setCurrentRow(entry);
  settingUp_ = wasSettingUp;
  // The choice is already in the records, so the next take-back does not apply it again.
  shownTarget_ = entry;
}

void TForm2::ChooseTarget(int entry) {
  // While a job runs the choice waits in the list for the next take-back.
  if (mainWindow_.LedCondition()) return;
  SETZEZIELFORMATPARAMETER(entry);
  Post(kCmdShowTargetName, entry);
}

void TForm2::ShowIniFileName() { EDIT1->setText(ShownName(core_.ProjectSettings.IniFileName)); }

// --- Closing, minimising, keys ---

void TForm2::closeEvent(QCloseEvent* e) {
  // The query does the whole work of closing. Ignoring the event is what keeps the window open
  // when it refuses.
  if (!FORM2ONCLOSEQUERY()) {
    e->ignore();
    return;
  }
  e->accept();
}

bool TForm2::FORM2ONCLOSEQUERY() {
  Core& c = core_;
  // While a job runs the pages stay in their controls for the next take-back.
  const bool takenBack = EINSTELLUNGSBUCHLESEN();
  if (BEICLOSEKONVERTIEREREVERS) {
    // The conversion writes into the first source file, so without one the window stays open on
    // the page where the name is entered. This is the one case that refuses the closing.
    if (c.SourceFileList.empty()) {
      ShowMessageDialog(Msg(c, "Es wurde kein Dateiname f\x81r den Quillmark-Quelltext eingegeben!",
                            "A filename for the Quillmark source text has to be typed first"),
                        kMsgError);
      TABBEDNOTEBOOK1->setCurrentIndex(0);
      return false;
    }
    const std::string& name = c.SourceFileList.front().FileName;
    // Kept in the core beyond this conversion, since AskRecompile checks the same name when the
    // import is repeated.
    SetCut(c.ImportTargetName, name, 255);
    const bool exists = platform::ResolveInputPath(name).has_value();
    if (!exists || AskYesNo(Msg(c, "Datei " + name + " ist schon vorhanden. \x9A" "berschreiben?",
                                "File " + name + " already exists. Overwrite?"),
                            kMsgConfirmation)) {
      // Cleared only when the job is posted. If the user declines to overwrite, the window closes
      // but the conversion stays pending, and the next closing asks again.
      BEICLOSEKONVERTIEREREVERS = false;
      Post(kJobReverseConvert);
    }
  }
  if (BEICLOSEMENUE) Post(kCmdSourceMenuChanged);
  BEICLOSEMENUE = false;
  Post(kCmdWindowClosed, kWindowNumber);
  // If a running job prevented the take-back, the controls still hold the user's entries. The flag
  // then stays set, so the next showing does not fill the records' values over them.
  if (takenBack) notebookReady_ = false;
  return true;
}

void TForm2::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() == QEvent::WindowStateChange) NoteMinimisedForm(core_, this, &mainWindow_, kWindowNumber);
}

void TForm2::keyPressEvent(QKeyEvent* e) {
  // Keys the function key handler takes go no further; the others get Qt's usual treatment.
  if (FunctionKeyHandler(core_, &mainWindow_, *e)) return;
  QWidget::keyPressEvent(e);
}

// --- The two files ---

bool TForm2::QLPDATEISCHREIBEN() {
  Core& c = core_;
  // With no project loaded there is nothing to write. That counts as success, so SaveChangesQuery
  // is not held up by it.
  if (!c.ProjectLoaded) return true;
  // Only the Main page is taken back here; the other pages follow in INIDATEISCHREIBEN.
  if (notebookReady_) SEITEMAIN(0);
  const FileWriteResult result = WriteProjectFile(c);
  // Every outcome but a failure counts as success.
  if (result.Outcome != FileWriteOutcome::Failed) return true;
  ShowMessageDialog(ProjectWriteErrorText(c, result.Status), kMsgError);
  return false;
}

bool TForm2::INIDATEISCHREIBEN() {
  Core& c = core_;
  // All pages are taken back before the file is written. While a job runs this does nothing, and
  // the records are written as they stand.
  EINSTELLUNGSBUCHLESEN();
  const FileWriteResult result = WriteSettingsFile(c, captionLanguage_);
  if (result.Outcome != FileWriteOutcome::Failed) return true;
  ShowMessageDialog(SettingsWriteErrorText(c, result.Status), kMsgError);
  return false;
}

std::string TForm2::ChooseIniFile(bool save, std::string_view german, std::string_view english) {
  const QString title = Text(Msg(core_, german, english));
  const QString filter = Text(Msg(core_, "Quillmark Ini-Datei", "Quillmark Ini File")) + QStringLiteral(" (*.ini *.INI)");
  const QString start = ShownName(platform::CurrentDirectory());
  const std::optional<QString> chosen =
      save ? ChooseSaveFileName(title, start, filter) : ChooseOpenFileName(title, start, filter);
  if (!chosen) return {};
  std::string name = QFile::encodeName(*chosen).toStdString();
  // "demo" becomes "demo.ini", while a name with a dot in its file part stays. The callers look
  // for an existing file afterwards, under the completed name.
  if (save && platform::FileNamePart(name).find('.') == std::string::npos) name += ".ini";
  return name;
}

void TForm2::NEUEINIDATEI() {
  Core& c = core_;
  // Cleared first, so that each early way out, such as a running job, a cancelled chooser or a
  // missing file, reads as not done.
  NEUEINIDATEIGELESEN = false;
  if (mainWindow_.RefusedWhileBusy()) return;
  const std::string old = ChooseIniFile(false, "Ini-Datei, von der die Einst. kopiert werden",
                                        "Choose an old Ini file to copy settings from");
  if (!old.empty() && !platform::ResolveInputPath(old)) {
    ShowMessageDialog(Msg(c, "Ini-Datei nicht gefunden.", "ini file not found"), kMsgError);
  } else if (!old.empty()) {
    const std::string fresh = ChooseIniFile(true, "Dateiname f\x81r die neue Ini-Datei", "Filename for the new Ini file");
    const bool overwriteRefused =
        !fresh.empty() && platform::ResolveInputPath(fresh) &&
        !AskYesNo(Msg(c, "Die Ini-Datei existiert schon. \x9A" "berschreiben ?", "The ini file already exists. Overwrite ?"),
                  kMsgInformation);
    if (!fresh.empty() && !overwriteRefused) {
      // The old file's settings under the new name; until then the project
      // keeps the name it had.
      SetCut(c.ProjectSettings.IniFileName, RelativeToCurrentDir(c, old), 140);
      // The reader is given no file name and takes it from the project settings, which is why the
      // old name stands there for a moment.
      ReadIniFile(c, 0);
      // What was just read becomes the saved state that later changes are measured against.
      c.SavedIniSettings = c.IniSettings;
      // The pages have to show the copied settings before the file is written: INIDATEISCHREIBEN
      // takes them back first and would otherwise store the earlier values.
      EINSTELLUNGSBUCHSETZEN();
      // Only the name is set here. Writing the new file is left to the caller, which looks at
      // NEUEINIDATEIGELESEN.
      SetCut(c.ProjectSettings.IniFileName, RelativeToCurrentDir(c, fresh), 140);
      NEUEINIDATEIGELESEN = true;
    }
  }
  // Also reached after a cancelled choice. The choosers may have taken the focus, so the notebook
  // is brought forward again.
  ShowIniFileName();
  activateWindow();
}

void TForm2::BUTTON2ONCLICK() {
  if (mainWindow_.RefusedWhileBusy()) return;
  // What the pages hold now, before job 6 sets them from the other file.
  EINSTELLUNGSBUCHLESEN();
  const std::string name =
      ChooseIniFile(false, "W\x84hlen Sie eine Quillmark Ini-Datei aus", "Choose a Quillmark Ini file (INI file)");
  if (!name.empty()) {
    // The name is set before the job is posted, as the reload works from the record.
    SetCut(core_.ProjectSettings.IniFileName, RelativeToCurrentDir(core_, name), 140);
    ShowIniFileName();
    Post(kJobReloadIni);
  }
  activateWindow();
}

void TForm2::BUTTON32ONCLICK() {
  Core& c = core_;
  if (mainWindow_.RefusedWhileBusy()) return;
  const std::string name =
      ChooseIniFile(true, "W\x84hlen Sie eine Quillmark Ini-Datei aus", "Choose a Quillmark Ini file (INI file)");
  if (name.empty()) return;
  if (platform::ResolveInputPath(name) &&
      !AskYesNo(Msg(c, "Die Ini-Datei existiert schon. \x9A" "berschreiben ?", "The ini file already exists. Overwrite ?"),
                kMsgInformation))
    return;
  // The name has to be set before the writing, which takes its target from the record. The
  // take-back in between does not touch it, because SEITEMAIN does not read EDIT1 back.
  SetCut(c.ProjectSettings.IniFileName, RelativeToCurrentDir(c, name), 140);
  INIDATEISCHREIBEN();
  ShowIniFileName();
}

// --- Language and hints ---

void TForm2::NEUEBEDIENERSPRACHE(int language) {
  // Language 1 is the only switch made here; the captions of language 0 are set in the
  // constructor. The language kept is also handed to the settings writer.
  if (language != 1) return;
  captionLanguage_ = 1;
  ApplyNotebookCaptions(this, 1);
}

void TForm2::SETZEHINTS() { ApplyNotebookHints(this, core_); }

// --- Help and messages ---

void TForm2::ShowHelp(int page) {
  // The page number is used unchecked as an index, so it has to be one of the notebook's pages.
  // The help buttons pass the number they were built with.
  const NotebookPageText& text = kNotebookPages[static_cast<std::size_t>(page)];
  if (mainWindow_.WindowHooks.ShowOwnDocumentation)
    mainWindow_.WindowHooks.ShowOwnDocumentation(std::string(text.HelpPage), text.HelpPanel);
  else
    ShowPartMissing(core_);
}

void TForm2::Post(int code, int argument) { PostCommandMessage(&mainWindow_, code, argument); }
