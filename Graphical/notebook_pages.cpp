/*
 * Builds the controls of the notebook's eleven pages and moves the project settings between the
 * core and those controls. The Make helpers enter each control under its name in `controls_`, and
 * the transfers, the enabling and the pickers find it there by that name. `Transfer` with
 * direction 1 fills a page and records in `given_` and `shown_` what it was given and what it
 * shows; with another direction it reads the controls back and hands them to the core together
 * with `given_`. `Values` reports just the names in `given_`, so a page has to be filled once
 * before its settings can be read, checked or stored. Text fields keep their last good text in
 * `accepted_`, to which `CheckEntry` returns after a bad entry.
 */
#include "Graphical/notebook_pages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Graphical/body_tag_dialog.h"
#include "Graphical/character_picker.h"
#include "Graphical/font_definition_dialog.h"
#include "Graphical/form_captions.h"
#include "Graphical/main_window.h"
#include "Graphical/project_notebook.h"
#include "core/command_line.h"
#include "core/core_state.h"
#include "editor/character_picker_table.h"
#include "gui/command_message.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"
#include "gui/radio_group.h"
#include "platform/code_page_unicode.h"

namespace {

// The pages whose transfers do more than their controls.
constexpr int kSpecialCharsPage = 3;
// This page's content travels as `FontLines`, an ordered list of lines, and not as named texts and
// numbers, so both directions of `Transfer` treat it separately.
constexpr int kFontCharsPage = 4;

// The toggle fields with the names their pickers' captions use.
struct ToggleDesign {
  // `CheckEntry` also compares against this name, to tell the character fields from the free
  // texts.
  const char* edit;
  const char* button;
  const char* label;
  // Goes into both the German and the English picker caption as it stands.
  const char* name;
};
// The order is fixed by the control numbers: entry i belongs to EDIT and BUTTON number 7 + i.
// Button 11, for example, is entry 4, "Red". `BuildSpecialChars` also cuts the table into ranges
// by index, so inserting or moving an entry changes which group box a toggle lands in.
const ToggleDesign kToggles[] = {
    {"EDIT7", "BUTTON7", "LABEL7", "Alternate"},    {"EDIT8", "BUTTON8", "LABEL8", "Italic"},
    {"EDIT9", "BUTTON9", "LABEL9", "Bold"},         {"EDIT10", "BUTTON10", "LABEL10", "Underlined"},
    {"EDIT11", "BUTTON11", "LABEL11", "Red"},       {"EDIT12", "BUTTON12", "LABEL12", "Cyan"},
    {"EDIT13", "BUTTON13", "LABEL13", "Blue"},      {"EDIT14", "BUTTON14", "LABEL14", "Strike"},
    {"EDIT15", "BUTTON15", "LABEL15", "Big"},       {"EDIT16", "BUTTON16", "LABEL16", "Small"},
    {"EDIT17", "BUTTON17", "LABEL17", "Sub"},       {"EDIT18", "BUTTON18", "LABEL18", "Super"},
};

// The other fields of the special characters: the picker's caption and
// whether a choice is appended to the field or replaces it.
struct SpecialCharDesign {
  const char* edit;
  const char* button;
  const char* label;
  const char* caption;
  // Also decides the width of the field: 180 pixels for a list of characters, 40 for a single one.
  bool append;
};
// Entry i belongs to EDIT and BUTTON number 3 + i, so button 5 is entry 2, the filter character.
// The loop that builds the rows counts to 4 by hand and has to follow a change of the table's
// length.
const SpecialCharDesign kSpecialChars[] = {
    {"EDIT3", "BUTTON3", "LABEL3", "choose new list character", true},
    {"EDIT4", "BUTTON4", "LABEL4", "choose new index character", false},
    {"EDIT5", "BUTTON5", "LABEL5", "choose new filter character", true},
    {"EDIT6", "BUTTON6", "LABEL6", "choose new extended character", true},
};

// Code page 850 bytes as a control shows them, and a typed text as bytes.
QString Display(const std::string& cp850) { return FromCodePage(cp850); }
// The counterpart of `Display`. `TextOf` uses it just for a text that differs from the one last
// shown; an untouched text keeps its original bytes and does not depend on the way to Unicode and
// back.
std::string Typed(const QString& text) { return platform::Utf8ToCp850(text.toStdString()); }

QString ControlName(const char* name) { return QString::fromLatin1(name); }

// A group box gets an object name but no entry in `controls_`, so `Control` does not find it.
QGroupBox* MakeGroup(QWidget* parent, const char* name) {
  auto* group = new QGroupBox(parent);
  group->setObjectName(ControlName(name));
  return group;
}

// Groups in one row from the left, each at least as wide as given.
QHBoxLayout* GroupsSideBySide(std::initializer_list<std::pair<QWidget*, int>> groups) {
  // The row has no parent yet; the caller's `addLayout` takes ownership of it. The stretch at the
  // end takes up spare width, which keeps the groups at the left.
  auto* row = new QHBoxLayout();
  for (const auto& [group, width] : groups) {
    group->setMinimumWidth(width);
    row->addWidget(group, 0, Qt::AlignTop);
  }
  row->addStretch(1);
  return row;
}

// A label and its field in one row of a form grid.
void AddRow(QGridLayout* grid, int row, QWidget* label, QWidget* field) {
  grid->addWidget(label, row, 0);
  grid->addWidget(field, row, 1);
}

}  // namespace

// The notebook becomes the QObject parent and deletes this object with itself. Page frames 1 to 11
// and the notebook's `LISTBOX1` have to exist by now. `UpdateEnabling` must not run before page 4
// is built, because `Values` reads `LISTBOX2` on each call. Handlers that reach controls of other
// pages, such as `ApplyDesign`, look them up when clicked, so they do not depend on the order of
// the calls below.
TNotebookPages::TNotebookPages(Core& core, TForm2& notebook, TForm1& mainWindow)
    : QObject(&notebook), core_(core), notebook_(notebook), mainWindow_(mainWindow) {
  BuildGeneral(notebook_.PageFrame(1));
  BuildFormat(notebook_.PageFrame(2));
  BuildSpecialChars(notebook_.PageFrame(3));
  BuildFontChars(notebook_.PageFrame(4));
  BuildLink(notebook_.PageFrame(5));
  BuildHtml0(notebook_.PageFrame(6));
  BuildHtml1(notebook_.PageFrame(7));
  BuildHtml2(notebook_.PageFrame(8));
  BuildWinhelp(notebook_.PageFrame(9));
  BuildRtfText(notebook_.PageFrame(10));
  BuildHelpfile(notebook_.PageFrame(11));
  // Choosing HTML Help disables what HTML Help has no use for.
  connect(notebook_.LISTBOX1, &QListWidget::currentRowChanged, this, [this] { UpdateEnabling(); });
}

// --- Controls ---

QLineEdit* TNotebookPages::MakeEdit(QWidget* parent, const char* name, int width) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(ControlName(name));
  // A width of 0 or less leaves the field free to grow with its layout.
  if (width > 0) edit->setFixedWidth(width);
  controls_[name] = edit;
  const std::string control(name);
  // Qt emits `editingFinished` on Enter or when the field loses the focus, not for each key and
  // not for `setText`. Code that sets a text itself therefore gets no check here and has to bring
  // `accepted_` up to date where a later refusal should return to that text.
  connect(edit, &QLineEdit::editingFinished, this, [this, control] { CheckEntry(control); });
  return edit;
}

// Labels are registered like fields because some carry a setting: `ShowText` and `TextOf` handle a
// label's text just as they handle a field's.
QLabel* TNotebookPages::MakeLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(ControlName(name));
  controls_[name] = label;
  return label;
}

// The text of such a label is the setting itself. `FONTFENSTER` writes the chosen letter into it,
// and `TextOf` reads it from there when the page is stored.
QLabel* TNotebookPages::MakeFontLabel(QWidget* parent, const char* name) {
  // A letter in a small box, as a one-character field shows it.
  QLabel* label = MakeLabel(parent, name);
  label->setAlignment(Qt::AlignCenter);
  label->setFixedSize(28, 24);
  label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid palette(mid); background: palette(base); }"));
  return label;
}

QCheckBox* TNotebookPages::MakeCheck(QWidget* parent, const char* name) {
  auto* box = new QCheckBox(parent);
  box->setObjectName(ControlName(name));
  controls_[name] = box;
  // `toggled` also fires when code changes the state with `setChecked`, so `UpdateEnabling` can
  // run in the middle of `ShowValues`, with part of the page still old. The call at the end of
  // `Transfer` settles the final state.
  connect(box, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
  return box;
}

TRadioGroup* TNotebookPages::MakeRadio(QWidget* parent, const char* name, int items, int columns) {
  auto* group = new TRadioGroup(parent);
  group->setObjectName(ControlName(name));
  QStringList texts;
  // The items start with empty texts; their number is what counts here, since it fixes the indexes
  // that the settings use.
  for (int i = 0; i < items; ++i) texts << QString();
  group->SetItems(texts, columns);
  controls_[name] = group;
  connect(group, &TRadioGroup::Clicked, this, [this] { UpdateEnabling(); });
  return group;
}

QSpinBox* TNotebookPages::MakeSpin(QWidget* parent, const char* name, int low, int high, int step) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(ControlName(name));
  // `setValue` clamps to this range without a message. `ShowValues` and `NumberOf` work together
  // so that a stored setting outside it is not changed just by being shown.
  spin->setRange(low, high);
  spin->setSingleStep(step);
  spin->setFixedWidth(80);
  controls_[name] = spin;
  return spin;
}

QPushButton* TNotebookPages::MakeButton(QWidget* parent, const char* name) {
  QPushButton* button = NamedButton(parent, name);
  controls_[name] = button;
  return button;
}

QPushButton* TNotebookPages::MakeFontButton(QWidget* parent, const char* name, const char* label) {
  QPushButton* button = MakeButton(parent, name);
  // `label` is kept as a bare pointer for the life of the button, so it has to be a string literal
  // or something that lives as long. `MakeEdit` copies its name instead.
  connect(button, &QPushButton::clicked, this, [this, label] { FONTFENSTER(label); });
  return button;
}

// Gives null for an unknown name. Most callers cast the result and use it at once, which relies on
// the build methods having registered that name with the expected type; renaming a control means
// changing those callers too.
QWidget* TNotebookPages::Control(std::string_view name) const {
  const auto it = controls_.find(name);
  return it == controls_.end() ? nullptr : it->second;
}

// --- Page 1 "General" ---

void TNotebookPages::BuildGeneral(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  TRadioGroup* language = MakeRadio(page, "RADIOGROUP1", 2);
  layout->addLayout(GroupsSideBySide({{language, 300}, {MakeRadio(page, "RADIOGROUP2", 2), 300}}));
  layout->addSpacing(12);
  layout->addWidget(MakeCheck(page, "CHECKBOX9"));
  layout->addStretch(1);
  // The interface language switches at once.
  connect(language, &TRadioGroup::Clicked, this,
          [this](int item) { PostCommandMessage(&mainWindow_, kCmdSetLanguage, item); });
}

// --- Page 2 "Format" ---

void TNotebookPages::BuildFormat(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  TRadioGroup* format = MakeRadio(page, "RADIOGROUP3", 3);
  layout->addLayout(GroupsSideBySide({{format, 360}, {MakeRadio(page, "RADIOGROUP4", 2), 300}}));
  layout->addStretch(1);
  // Runs for a click on whichever format; `WordStarChosen` finds out for itself whether there is
  // anything to do.
  connect(format, &TRadioGroup::Clicked, this, [this] { WordStarChosen(); });
}

void TNotebookPages::WordStarChosen() {
  // A copy of the control values, which `SwitchToIbmForWordStar` may change. When it returns false
  // the method ends without a message; otherwise just the code page choice is copied back to its
  // control. The core learns of it with the next storing transfer.
  SettingsPageValues values = Values();
  if (!SwitchToIbmForWordStar(values)) return;
  Say("Hinweis: Wordstar / Pen&Plate benutzen den IBM-Zeichensatz.", "Note: Wordstar / Pen&Plate use the IBM codepage.",
      kMsgInformation);
  static_cast<TRadioGroup*>(Control("RADIOGROUP4"))->SetItemIndex(values.Number("RADIOGROUP4"));
}

// --- Page 3 "Spec. Chars" ---

void TNotebookPages::BuildSpecialChars(QWidget* page) {
  auto* layout = new QGridLayout(page);
  layout->setHorizontalSpacing(24);
  layout->addWidget(MakeCheck(page, "CHECKBOX10"), 0, 0, 1, 2);
  // This box has its state in `CheckConflicts`, which `BUCHSTABEAUSWAEHLEN` reads. `Transfer` puts
  // that state into the values by hand when it fills the page.
  connect(static_cast<QCheckBox*>(Control("CHECKBOX10")), &QCheckBox::toggled, this,
          [this](bool on) { CheckConflicts = on; });

  // `number` is the one in the control names, 3 to 18, and is what `ChooseSpecialChar` derives
  // both the field and the table entry from.
  auto pickerButton = [this](QWidget* parent, const char* name, int number) {
    QPushButton* button = MakeButton(parent, name);
    button->setText(QStringLiteral("?"));
    button->setFixedWidth(30);
    connect(button, &QPushButton::clicked, this, [this, number] { ChooseSpecialChar(number); });
    return button;
  };

  // The list, index, filter and extended characters, each with its "?".
  auto* chars = new QGridLayout();
  chars->setHorizontalSpacing(12);
  chars->setVerticalSpacing(10);
  for (int i = 0; i < 4; ++i) {
    const SpecialCharDesign& d = kSpecialChars[i];
    chars->addWidget(MakeLabel(page, d.label), i, 0);
    auto* field = new QHBoxLayout();
    field->setSpacing(6);
    field->addWidget(MakeEdit(page, d.edit, d.append ? 180 : 40));
    field->addWidget(pickerButton(page, d.button, 3 + i));
    field->addStretch(1);
    chars->addLayout(field, i, 1);
  }
  chars->setRowStretch(4, 1);
  layout->addLayout(chars, 1, 0, Qt::AlignTop);

  // The toggles: four for every target, then the groups of those that only
  // some targets know.
  QGroupBox* toggles = MakeGroup(page, "GROUPBOX3");
  auto* toggleLayout = new QVBoxLayout(toggles);
  // Lays out `count` toggles from index `first` of `kToggles`, with grid rows counted from 0 in
  // each group. It captures the surroundings by reference, which is fine while it is called just
  // inside this method; the click handlers hold their own copies.
  auto toggleRows = [&](QWidget* parent, int first, int count) {
    auto* grid = new QGridLayout();
    for (int i = first; i < first + count; ++i) {
      const ToggleDesign& t = kToggles[i];
      grid->addWidget(MakeLabel(parent, t.label), i - first, 0);
      grid->addWidget(MakeEdit(parent, t.edit, 40), i - first, 1);
      grid->addWidget(pickerButton(parent, t.button, 7 + i), i - first, 2);
    }
    grid->setColumnStretch(0, 1);
    return grid;
  };
  auto* common = new QHBoxLayout();
  common->addLayout(toggleRows(toggles, 0, 4));
  common->addStretch(1);
  toggleLayout->addLayout(common);
  auto* special = new QHBoxLayout();
  // Each pair is first index and count. With the common range 0 to 3 above they cover 4 to 6, 7 to
  // 9 and 10 to 11, so each of the twelve toggles is built once. An overlap would register a name
  // twice, and the later control would replace the earlier one in `controls_`.
  const std::pair<const char*, std::pair<int, int>> groups[] = {
      {"GROUPBOX4", {4, 3}}, {"GROUPBOX5", {7, 3}}, {"GROUPBOX6", {10, 2}}};
  for (const auto& [name, range] : groups) {
    QGroupBox* group = MakeGroup(toggles, name);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(toggleRows(group, range.first, range.second));
    groupLayout->addStretch(1);
    special->addWidget(group);
  }
  toggleLayout->addLayout(special);
  layout->addWidget(toggles, 1, 1, Qt::AlignTop);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(2, 1);
}

// Serves the "?" buttons 3 to 18. Numbers 3 to 6 index `kSpecialChars` after subtracting 3,
// numbers from 7 on index `kToggles` after subtracting 7; button 8 thus works on EDIT8 and entry
// 1, "Italic". Another number would reach outside the tables.
void TNotebookPages::ChooseSpecialChar(int button) {
  auto* field = static_cast<QLineEdit*>(Control("EDIT" + std::to_string(button)));
  const std::string name = field->objectName().toStdString();
  const bool toggle = button >= 7;
  const SpecialCharDesign* other = toggle ? nullptr : &kSpecialChars[button - 3];
  const std::string text = TextOf(name);
  QString caption;
  if (toggle) {
    const std::string toggleName = kToggles[button - 7].name;
    // The byte 84 hex is the a umlaut in code page 850. Messages are written in that code page and
    // converted as a whole for the caption.
    caption = FromCodePage(Msg(core_, "w\x84hlen Sie neuen \"" + toggleName + "\" Buchstaben",
                               "choose new " + toggleName + " character"));
  } else {
    caption = QString::fromLatin1(other->caption);
  }
  const bool replaces = toggle || !other->append;
  // The character the picker starts with. A field that collects characters, or an empty one,
  // starts with none; a toggle field holds its character as caret text and has to be converted
  // first, while the index character is taken directly.
  char ch = !replaces || text.empty() ? '\0' : toggle ? CaretTextToChar(text) : text[0];
  // A cancelled or missing picker leaves the field as it was.
  if (!BUCHSTABEAUSWAEHLEN(caption, ch)) return;
  // In the source format the page "Format" shows now.
  const std::string chosen = toggle ? CharToCaretText(ch, NumberOf("RADIOGROUP3") == 2) : std::string(1, ch);
  field->setText(Display(replaces ? chosen : text + chosen));
  // `setText` does not trigger `CheckEntry`, so the choice is recorded as accepted here. Without
  // this, a later bad entry would bring back the text from before the choice.
  accepted_[name] = field->text();
}

// `ch` is the current character on entry and the chosen one on return; it stays untouched when the
// result is false. That is the case without a picker, after a cancel and for character 0.
bool TNotebookPages::BUCHSTABEAUSWAEHLEN(const QString& caption, char& ch) {
  if (!Dialogs.Picker) {
    ShowPartMissing(core_);
    return false;
  }
  // What the user typed on the page counts as in use.
  Transfer(kSpecialCharsPage, 0);
  editor::CharacterOffer offer = editor::SpecialCharacterCandidates();
  // Takes characters already in use out of the offer while the conflict check is on. Code 0 is
  // skipped, since a choice of 0 counts as none; the character now in the field gets no exception.
  if (CheckConflicts)
    for (unsigned code = 1; code < offer.size(); ++code)
      if (IsSpecialChar(core_, static_cast<char>(code))) offer[code] = false;
  const std::optional<char> chosen = ChooseCharacter(*Dialogs.Picker, caption, ch, offer);
  if (!chosen || *chosen == 0) return false;
  ch = *chosen;
  return true;
}

// --- Page 4 "Font Chars" ---

void TNotebookPages::BuildFontChars(QWidget* page) {
  auto* layout = new QHBoxLayout(page);
  LISTBOX2 = new QListWidget(page);
  LISTBOX2->setObjectName(QStringLiteral("LISTBOX2"));
  // Registered so that `Control` finds it, though its content goes through `FontLines` and
  // `ShowFontLines` and not through `TextOf`.
  controls_["LISTBOX2"] = LISTBOX2;
  layout->addWidget(LISTBOX2, 1);
  auto* buttons = new QVBoxLayout();
  QPushButton* newFont = MakeButton(page, "BUTTON20");
  QPushButton* change = MakeButton(page, "BUTTON19");
  QPushButton* remove = MakeButton(page, "BUTTON33");
  for (QPushButton* button : {newFont, change, remove}) {
    button->setMinimumWidth(110);
    buttons->addWidget(button);
  }
  buttons->addStretch(1);
  layout->addLayout(buttons);
  connect(newFont, &QPushButton::clicked, this, [this] { NewFont(); });
  connect(change, &QPushButton::clicked, this, [this] { ChangeFont(); });
  connect(remove, &QPushButton::clicked, this, [this] { DeleteFont(); });
  connect(LISTBOX2, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // `ChangeFont` works on the current item, so the double-clicked one is made current first.
    LISTBOX2->setCurrentItem(item);
    ChangeFont();
  });
}

// Reads the bytes kept with each item and not its visible text, so a line comes back exactly as it
// was put in.
std::vector<std::string> TNotebookPages::FontLines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < LISTBOX2->count(); ++row)
    lines.push_back(LISTBOX2->item(row)->data(Qt::UserRole).toByteArray().toStdString());
  return lines;
}

// Each item holds a line twice: converted as its text, and as code page 850 bytes under
// `UserRole`. The bytes are what gets stored, so code that changes an item has to set both, as
// `ChangeFont` does.
void TNotebookPages::AddFontLine(const std::string& line) {
  auto* item = new QListWidgetItem(Display(line));
  item->setData(Qt::UserRole, QByteArray::fromStdString(line));
  LISTBOX2->addItem(item);
}

std::string TNotebookPages::FONTBEARBEITEN(const std::string& line) {
  // Brings the core's font definitions up to the list on the page, because the dialog is given the
  // core's array and fonts may have been added, changed or deleted since the last transfer.
  Transfer(kFontCharsPage, 0);
  if (!Dialogs.FontDialog) {
    ShowPartMissing(core_);
    return line;
  }
  // A cancelled dialog gives no value, and the caller then gets its own line back. `ChangeFont`
  // can therefore write the result into the item without asking whether anything changed.
  return EditFontDefinitionLine(*Dialogs.FontDialog, line, core_.IniSettings.FontDefinitions).value_or(line);
}

void TNotebookPages::NewFont() {
  // `ProposeFontLetter` looks at the core's settings; without this step it would not see fonts
  // added on the page since the last transfer and could propose the same letter twice.
  Transfer(kFontCharsPage, 0);
  const char letter = ProposeFontLetter(core_.IniSettings);
  if (letter == 0) {
    Say("Es ist kein Schrift-Buchstabe mehr frei!", "No font char is available any more!", kMsgError);
    return;
  }
  const std::string line = FONTBEARBEITEN(FontListLine(letter, ""));
  // After a cancel the line still has the empty definition it was built with. Just a line of more
  // than four characters enters the list.
  if (line.size() > 4) AddFontLine(line);
}

void TNotebookPages::ChangeFont() {
  QListWidgetItem* item = LISTBOX2->currentItem();
  if (!item) {
    Say("W\x84hlen Sie zuerst eine Schrift aus!", "Choose a Font first!", kMsgWarning);
    return;
  }
  // The item pointer stays valid across the dialog: the storing transfer inside `FONTBEARBEITEN`
  // reads the list but does not rebuild it.
  const std::string line = FONTBEARBEITEN(item->data(Qt::UserRole).toByteArray().toStdString());
  item->setData(Qt::UserRole, QByteArray::fromStdString(line));
  item->setText(Display(line));
}

void TNotebookPages::DeleteFont() {
  QListWidgetItem* item = LISTBOX2->currentItem();
  if (!item) {
    Say("W\x84hlen Sie zuerst eine Schrift aus!", "Choose a Font first!", kMsgWarning);
    return;
  }
  // Deleting a `QListWidgetItem` also removes it from its list. The core still has the font until
  // page 4 is stored again.
  delete item;
}

// --- Page 5 "Link" ---

void TNotebookPages::BuildLink(QWidget* page) {
  auto* layout = new QGridLayout(page);
  layout->setHorizontalSpacing(16);

  QGroupBox* endings = MakeGroup(page, "GROUPBOX9");
  auto* endingsLayout = new QHBoxLayout(endings);
  endingsLayout->addWidget(MakeLabel(endings, "LABEL20"));
  endingsLayout->addWidget(MakeEdit(endings, "EDIT20"), 1);
  QPushButton* english = MakeButton(endings, "BUTTON21");
  QPushButton* german = MakeButton(endings, "BUTTON22");
  endingsLayout->addWidget(english);
  endingsLayout->addWidget(german);
  // Replaces the whole field with the given endings. It captures just `this`, so each click
  // handler can keep its own copy.
  auto putEndings = [this](std::string_view endings) {
    static_cast<QLineEdit*>(Control("EDIT20"))->setText(Display(std::string(endings)));
  };
  connect(english, &QPushButton::clicked, this, [putEndings] { putEndings(kEnglishWordEndings); });
  connect(german, &QPushButton::clicked, this, [putEndings] { putEndings(kGermanWordEndings); });
  layout->addWidget(endings, 0, 0, 1, 2);

  // The link texts, each with "no" and its font.
  QGroupBox* texts = MakeGroup(page, "GROUPBOX8");
  auto* textGrid = new QGridLayout(texts);
  // Each row ties together the five controls of one link text. The numbers run in different
  // directions (the labels fall from 23 to 21 while the fields rise), so the names cannot be
  // computed from the row number.
  const struct {
    const char* label;
    const char* edit;
    const char* no;
    const char* font;
    const char* fontButton;
  } rows[] = {{"LABEL23", "EDIT21", "BUTTON54", "LABEL46", "BUTTON23"},
              {"LABEL22", "EDIT22", "BUTTON55", "LABEL47", "BUTTON24"},
              {"LABEL21", "EDIT23", "BUTTON56", "LABEL48", "BUTTON25"}};
  int row = 0;
  for (const auto& r : rows) {
    textGrid->addWidget(MakeLabel(texts, r.label), row, 0);
    textGrid->addWidget(MakeEdit(texts, r.edit), row, 1);
    QPushButton* no = MakeButton(texts, r.no);
    // Copied into a string because the handler runs long after the local table is gone.
    const std::string edit = r.edit;
    connect(no, &QPushButton::clicked, this,
            [this, edit] { static_cast<QLineEdit*>(Control(edit))->setText(QStringLiteral("NO")); });
    textGrid->addWidget(no, row, 2);
    textGrid->addWidget(MakeFontLabel(texts, r.font), row, 3);
    textGrid->addWidget(MakeFontButton(texts, r.fontButton, r.font), row, 4);
    ++row;
  }
  textGrid->setColumnStretch(1, 1);
  layout->addWidget(texts, 1, 0);

  layout->addWidget(MakeRadio(page, "RADIOGROUP5", 3), 1, 1, Qt::AlignTop);

  QGroupBox* url = MakeGroup(page, "GROUPBOX7");
  auto* urlLayout = new QGridLayout(url);
  urlLayout->addWidget(MakeCheck(url, "CHECKBOX11"), 0, 0, 1, 3);
  urlLayout->addWidget(MakeLabel(url, "LABEL25"), 1, 0);
  urlLayout->addWidget(MakeEdit(url, "EDIT24"), 1, 1);
  urlLayout->addWidget(MakeLabel(url, "LABEL26"), 1, 2);
  urlLayout->setColumnStretch(1, 1);
  layout->addWidget(url, 2, 0);
  layout->setColumnStretch(0, 1);
  layout->setRowStretch(3, 1);
}

// --- Page 6 "html-0" ---

void TNotebookPages::BuildHtml0(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  for (const char* name : {"CHECKBOX21", "CHECKBOX22", "CHECKBOX23"}) layout->addWidget(MakeCheck(page, name));
  layout->addSpacing(12);

  QGroupBox* designs = MakeGroup(page, "GROUPBOX17");
  auto* designLayout = new QGridLayout(designs);
  designLayout->addWidget(MakeRadio(designs, "RADIOGROUP9", 2), 0, 0, 4, 1, Qt::AlignTop);
  const std::pair<const char*, HtmlDesign> buttons[] = {{"BUTTON38", HtmlDesign::Simple},
                                                        {"BUTTON39", HtmlDesign::GifButtons},
                                                        {"BUTTON40", HtmlDesign::ContentsTree},
                                                        {"BUTTON41", HtmlDesign::Frames}};
  int row = 0;
  for (const auto& [name, design] : buttons) {
    QPushButton* button = MakeButton(designs, name);
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 10px;"));
    // A structured binding cannot be captured directly in C++17, hence the new capture of the same
    // name.
    connect(button, &QPushButton::clicked, this, [this, design = design] { ApplyDesign(design); });
    designLayout->addWidget(button, row++, 1);
  }
  QLabel* invitation = MakeLabel(designs, "LABEL74");
  invitation->setWordWrap(true);
  // `row` is 4 after the loop, so the text goes below the four buttons and the radio group that
  // spans rows 0 to 3 beside them.
  designLayout->addWidget(invitation, row, 0, 1, 2);
  designLayout->setColumnStretch(1, 1);
  layout->addWidget(designs);
  layout->addStretch(1);
}

// Works on a copy of the current values and writes the result into controls of the pages 7 and 8.
// The core is not touched until those pages are stored. Just the names listed below are written
// back, so a further setting changed by `ApplyHtmlDesign` would need its control added here.
void TNotebookPages::ApplyDesign(HtmlDesign design) {
  // Anything but item 1 counts as 0, also when no item is chosen.
  SL = NumberOf("RADIOGROUP9") == 1 ? 1 : 0;
  SettingsPageValues values = Values();
  // Taken from the list on page 4 and not from the core, so a font Z that was added or deleted a
  // moment ago already counts.
  const FontDefinitionArray fonts = FontListDefinitions(FontLines());
  ApplyHtmlDesign(values, design, SL, !fonts[static_cast<std::size_t>(FontLetterIndex('Z'))].empty());
  // As the user would fill them in.
  for (const char* name : {"EDIT19", "EDIT25", "EDIT27", "EDIT26", "EDIT29", "EDIT30"})
    static_cast<QLineEdit*>(Control(name))->setText(Display(values.Text(name)));
  for (const char* name : {"LABEL73", "LABEL72"}) static_cast<QLabel*>(Control(name))->setText(Display(values.Text(name)));
  static_cast<TRadioGroup*>(Control("RADIOGROUP6"))->SetItemIndex(values.Number("RADIOGROUP6"));
  static_cast<QCheckBox*>(Control("CHECKBOX14"))->setChecked(values.Number("CHECKBOX14") != 0);
  // The texts were set by code and so passed no `CheckEntry`; they become the ones to return to
  // after a bad entry.
  for (const char* name : {"EDIT19", "EDIT25", "EDIT27", "EDIT26", "EDIT29", "EDIT30"})
    accepted_[name] = static_cast<QLineEdit*>(Control(name))->text();
}

// --- Page 7 "html-1" ---

void TNotebookPages::BuildHtml1(QWidget* page) {
  auto* layout = new QHBoxLayout(page);
  layout->setSpacing(16);
  auto* left = new QVBoxLayout();
  auto* right = new QVBoxLayout();
  layout->addLayout(left, 3);
  layout->addLayout(right, 2);

  // The navigation of the first and last line.
  QGroupBox* lines = MakeGroup(page, "GROUPBOX10");
  auto* lineGrid = new QGridLayout(lines);
  lineGrid->addWidget(MakeLabel(lines, "LABEL19"), 0, 0, 1, 2);
  AddRow(lineGrid, 1, MakeLabel(lines, "LABEL24"), MakeEdit(lines, "EDIT19"));
  AddRow(lineGrid, 2, MakeLabel(lines, "LABEL27"), MakeEdit(lines, "EDIT25"));
  lineGrid->addWidget(MakeLabel(lines, "LABEL28"), 3, 0, 1, 2);
  AddRow(lineGrid, 4, MakeLabel(lines, "LABEL29"), MakeEdit(lines, "EDIT27"));
  AddRow(lineGrid, 5, MakeLabel(lines, "LABEL30"), MakeEdit(lines, "EDIT26"));
  auto* buttonRow = new QHBoxLayout();
  buttonRow->addWidget(MakeRadio(lines, "RADIOGROUP6", 3, 3));
  buttonRow->addStretch(1);
  buttonRow->addWidget(MakeFontLabel(lines, "LABEL73"), 0, Qt::AlignBottom);
  buttonRow->addWidget(MakeFontButton(lines, "BUTTON37", "LABEL73"), 0, Qt::AlignBottom);
  lineGrid->addLayout(buttonRow, 6, 0, 1, 2);
  lineGrid->setColumnStretch(1, 1);
  left->addWidget(lines);

  // The title, the body tags.
  auto* title = new QHBoxLayout();
  title->addWidget(MakeCheck(page, "CHECKBOX12"));
  title->addStretch(1);
  title->addWidget(MakeFontLabel(page, "LABEL75"));
  title->addWidget(MakeFontButton(page, "BUTTON42", "LABEL75"));
  left->addSpacing(6);
  left->addLayout(title);
  auto* tags = new QGridLayout();
  tags->setHorizontalSpacing(8);
  tags->addWidget(MakeLabel(page, "LABEL31"), 0, 0);
  tags->addWidget(MakeEdit(page, "EDIT28"), 0, 1);
  QPushButton* others = MakeButton(page, "BUTTON35");
  tags->addWidget(others, 0, 2);
  tags->addWidget(MakeEdit(page, "EDIT44"), 1, 1);
  QPushButton* contents = MakeButton(page, "BUTTON34");
  tags->addWidget(contents, 1, 2);
  tags->setColumnStretch(1, 1);
  left->addSpacing(6);
  left->addLayout(tags);
  left->addStretch(1);
  connect(others, &QPushButton::clicked, this, [this] { OpenBodyTagDialog(false); });
  connect(contents, &QPushButton::clicked, this, [this] { OpenBodyTagDialog(true); });

  // The index, the heading levels, the contents tree.
  auto* index = new QHBoxLayout();
  index->addWidget(MakeLabel(page, "LABEL32"));
  index->addStretch(1);
  // The step of 5 applies to the arrows; a typed number in between is possible. A stored 3 would
  // show as 5 and still be read back as 3 until the shown value changes.
  index->addWidget(MakeSpin(page, "SPINEDIT1", 5, 1000000, 5));
  right->addLayout(index);
  QGroupBox* levels = MakeGroup(page, "GROUPBOX11");
  auto* levelGrid = new QGridLayout(levels);
  const std::pair<const char*, const char*> levelRows[] = {
      {"LABEL33", "SPINEDIT2"}, {"LABEL34", "SPINEDIT3"}, {"LABEL35", "SPINEDIT4"}};
  int row = 0;
  for (const auto& [label, spin] : levelRows)
    AddRow(levelGrid, row++, MakeLabel(levels, label), MakeSpin(levels, spin, 0, 6, 1));
  levelGrid->setColumnStretch(0, 1);
  right->addWidget(levels);
  QGroupBox* tree = MakeGroup(page, "GROUPBOX15");
  auto* treeGrid = new QGridLayout(tree);
  treeGrid->addWidget(MakeCheck(tree, "CHECKBOX14"), 0, 0);
  auto* treeFont = new QHBoxLayout();
  treeFont->addStretch(1);
  treeFont->addWidget(MakeFontLabel(tree, "LABEL72"));
  treeFont->addWidget(MakeFontButton(tree, "BUTTON36", "LABEL72"));
  treeGrid->addLayout(treeFont, 0, 1);
  AddRow(treeGrid, 1, MakeLabel(tree, "LABEL43"), MakeEdit(tree, "EDIT36"));
  AddRow(treeGrid, 2, MakeLabel(tree, "LABEL44"), MakeEdit(tree, "EDIT37"));
  AddRow(treeGrid, 3, MakeLabel(tree, "LABEL45"), MakeEdit(tree, "EDIT38"));
  treeGrid->setColumnStretch(1, 1);
  right->addWidget(tree);
  right->addStretch(1);
}

void TNotebookPages::OpenBodyTagDialog(bool contentsWindow) {
  if (!Dialogs.BodyTagDialog) {
    ShowPartMissing(core_);
    return;
  }
  const char* name = contentsWindow ? "EDIT44" : "EDIT28";
  // Starts from the text in the field, including edits not yet stored. No value means the dialog
  // was cancelled, and the field keeps its text.
  const std::optional<std::string> tags = EditBodyTags(
      *Dialogs.BodyTagDialog, contentsWindow ? BodyTagsFor::ContentsWindow : BodyTagsFor::OtherWindows, TextOf(name));
  if (!tags) return;
  auto* field = static_cast<QLineEdit*>(Control(name));
  field->setText(Display(*tags));
  accepted_[name] = field->text();
}

// --- Page 8 "html-2" ---

void TNotebookPages::BuildHtml2(QWidget* page) {
  auto* layout = new QGridLayout(page);
  layout->setHorizontalSpacing(16);
  auto* names = new QVBoxLayout();
  names->addWidget(MakeRadio(page, "RADIOGROUP7", 6, 2));
  names->addWidget(MakeCheck(page, "CHECKBOX13"));
  layout->addLayout(names, 0, 0);

  QGroupBox* frames = MakeGroup(page, "GROUPBOX12");
  auto* frameGrid = new QGridLayout(frames);
  AddRow(frameGrid, 0, MakeLabel(frames, "LABEL36"), MakeEdit(frames, "EDIT29"));
  AddRow(frameGrid, 1, MakeLabel(frames, "LABEL37"), MakeEdit(frames, "EDIT30"));
  frameGrid->setColumnStretch(1, 1);
  layout->addWidget(frames, 1, 0, Qt::AlignTop);

  QGroupBox* titles = MakeGroup(page, "GROUPBOX13");
  auto* titleGrid = new QGridLayout(titles);
  // The last two labels are crossed in number: LABEL41 belongs to EDIT33 and LABEL40 to EDIT34.
  const std::pair<const char*, const char*> titleRows[] = {
      {"LABEL38", "EDIT31"}, {"LABEL39", "EDIT32"}, {"LABEL41", "EDIT33"}, {"LABEL40", "EDIT34"}};
  int row = 0;
  for (const auto& [label, edit] : titleRows) AddRow(titleGrid, row++, MakeLabel(titles, label), MakeEdit(titles, edit));
  titleGrid->setColumnStretch(1, 1);
  layout->addWidget(titles, 0, 1);

  QGroupBox* notes = MakeGroup(page, "GROUPBOX14");
  auto* notesGrid = new QGridLayout(notes);
  notesGrid->addWidget(MakeRadio(notes, "RADIOGROUP8", 3, 3), 0, 0, 1, 2);
  AddRow(notesGrid, 1, MakeLabel(notes, "LABEL42"), MakeEdit(notes, "EDIT35"));
  notesGrid->setColumnStretch(1, 1);
  layout->addWidget(notes, 1, 1, Qt::AlignTop);
  layout->setColumnStretch(1, 1);
  layout->setRowStretch(2, 1);
}

// --- Page 9 "Winhelp" ---

void TNotebookPages::BuildWinhelp(QWidget* page) {
  auto* layout = new QHBoxLayout(page);
  layout->setSpacing(32);
  auto* left = new QGridLayout();
  left->setHorizontalSpacing(12);
  left->setVerticalSpacing(10);
  AddRow(left, 0, MakeLabel(page, "LABEL49"), MakeSpin(page, "SPINEDIT5", 2, 10, 1));
  AddRow(left, 1, MakeLabel(page, "LABEL50"), MakeSpin(page, "SPINEDIT6", 5, 15, 1));
  left->addWidget(MakeCheck(page, "CHECKBOX15"), 2, 0, 1, 2);
  left->addWidget(MakeCheck(page, "CHECKBOX16"), 3, 0, 1, 2);
  left->addWidget(MakeCheck(page, "CHECKBOX17"), 4, 0, 1, 2);
  AddRow(left, 5, MakeLabel(page, "LABEL64"), MakeEdit(page, "EDIT39", 300));
  left->addWidget(MakeLabel(page, "LABEL65"), 6, 0);
  QLineEdit* printed = MakeEdit(page, "EDIT40", 120);
  left->addWidget(printed, 6, 1, Qt::AlignLeft);
  // The level digits under the characters they stand for.
  auto* guide = new QHBoxLayout();
  QLabel* digits = MakeLabel(page, "LABEL66");
  // The indent shifts the digits to line up with the text inside the field above.
  digits->setIndent(3);
  guide->addWidget(digits);
  guide->addSpacing(12);
  guide->addWidget(MakeLabel(page, "LABEL67"));
  guide->addStretch(1);
  left->addLayout(guide, 7, 1);
  left->setRowStretch(8, 1);
  layout->addLayout(left);

  QGroupBox* fonts = MakeGroup(page, "GROUPBOX16");
  auto* fontGrid = new QGridLayout(fonts);
  fontGrid->addWidget(MakeLabel(fonts, "LABEL51"), 0, 0, 1, 3);
  // The two arrays run in parallel, one entry per level. Index 2 is the row numbered 3 and pairs
  // LABEL55 with BUTTON28.
  const char* const labels[] = {"LABEL53", "LABEL54", "LABEL55", "LABEL56", "LABEL57", "LABEL58"};
  const char* const buttons[] = {"BUTTON26", "BUTTON27", "BUTTON28", "BUTTON29", "BUTTON30", "BUTTON31"};
  for (int level = 0; level < 6; ++level) {
    // These fixed numbers have neither an object name nor an entry in `controls_`; nothing looks
    // them up later.
    fontGrid->addWidget(new QLabel(QString::number(level + 1), fonts), level + 1, 0);
    fontGrid->addWidget(MakeFontLabel(fonts, labels[level]), level + 1, 1);
    fontGrid->addWidget(MakeFontButton(fonts, buttons[level], labels[level]), level + 1, 2);
  }
  layout->addWidget(fonts, 0, Qt::AlignTop);
  layout->addStretch(1);
}

// --- Pages 10 "RTF text " and 11 "Helpfile" ---

void TNotebookPages::BuildRtfText(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(MakeCheck(page, "CHECKBOX24"));
  layout->addWidget(MakeCheck(page, "CHECKBOX25"));
  layout->addSpacing(16);
  layout->addWidget(MakeLabel(page, "LABEL76"));
  layout->addStretch(1);
}

void TNotebookPages::BuildHelpfile(QWidget* page) {
  auto* layout = new QGridLayout(page);
  // `CheckEntry` has a message of its own for this field, which takes the start value of the help
  // IDs.
  AddRow(layout, 0, MakeLabel(page, "LABEL68"), MakeEdit(page, "EDIT41", 100));
  AddRow(layout, 1, MakeLabel(page, "LABEL69"), MakeEdit(page, "EDIT42", 360));
  AddRow(layout, 2, MakeLabel(page, "LABEL70"), MakeEdit(page, "EDIT43", 360));
  layout->setColumnStretch(2, 1);
  layout->setRowStretch(3, 1);
  layout->setHorizontalSpacing(16);
}

// --- Choosing a font letter ---

void TNotebookPages::FONTFENSTER(const char* label) {
  if (!Dialogs.Picker) {
    ShowPartMissing(core_);
    return;
  }
  auto* field = static_cast<QLabel*>(Control(label));
  // The label's text is the only place the current letter is kept, so it is parsed back from
  // there.
  const char current = FontLetterFromLabel(Typed(field->text()));
  // The font list is the authority while the notebook is open.
  const std::optional<char> chosen =
      ChooseFontLetter(*Dialogs.Picker, FromCodePage(editor::NewFontLetterCaption(core_)), current,
                       FontListDefinitions(FontLines()), /*defaultFontButton=*/true);
  // A cancel or character 0 leaves the label unchanged.
  if (chosen && *chosen != 0) field->setText(Display(FontLetterLabel(*chosen)));
}

// --- The transfers ---

void TNotebookPages::Transfer(int page, int direction) {
  // Direction 1 fills the page from the core, and every other value stores the page into it. A
  // page has to be filled before it is stored: filling is what enters its names in `given_` and
  // `pageControls_`, and `Values` leaves out a name that is not there.
  if (direction == 1) {
    SettingsPageValues values;
    ShowSettingsPage(core_, page, values);
    if (page == kSpecialCharsPage) values.Numbers["CHECKBOX10"] = CheckConflicts ? 1 : 0;
    // Remembers which names belong to this page, so that storing it later updates `given_` for
    // these and leaves the other pages' entries alone.
    std::vector<std::string>& names = pageControls_[static_cast<std::size_t>(page)];
    names.clear();
    for (const auto& [name, text] : values.Texts) names.push_back(name);
    for (const auto& [name, number] : values.Numbers) names.push_back(name);
    if (page == kFontCharsPage)
      ShowFontLines(values.FontLines);
    else
      ShowValues(values);
    UpdateEnabling();
    return;
  }
  // Holds the values of all pages filled so far, not just of this one. `StoreSettingsPage` gets
  // them with `given_`, so it can tell what the user has changed since the page was filled or last
  // stored.
  const SettingsPageValues now = Values();
  StoreSettingsPage(core_, page, now, given_);
  // What the page holds now is what it gave back.
  for (const std::string& name : pageControls_[static_cast<std::size_t>(page)]) {
    // Moves the comparison base forward after storing. Otherwise the next transfer would still
    // measure against the values from the filling and take old changes for new ones.
    if (now.Texts.count(name)) given_.Texts[name] = now.Text(name);
    if (now.Numbers.count(name)) given_.Numbers[name] = now.Number(name);
  }
  if (page == kFontCharsPage) given_.FontLines = now.FontLines;
}

// Walks the names in `given_` and asks the controls for their present content. Settings of a page
// that has not been filled are missing from the result, while the font lines are read in any case.
SettingsPageValues TNotebookPages::Values() const {
  SettingsPageValues values;
  for (const auto& [name, text] : given_.Texts) values.Texts[name] = TextOf(name);
  for (const auto& [name, number] : given_.Numbers) values.Numbers[name] = NumberOf(name);
  values.FontLines = FontLines();
  return values;
}

void TNotebookPages::ShowValues(const SettingsPageValues& values) {
  // The old state is saved and put back at the end, so a nested call does not lift the block
  // early. While it is set, `CheckEntry` ignores fields that are only half filled in.
  const bool wasSettingUp = std::exchange(settingUp_, true);
  for (const auto& [name, bytes] : values.Texts) {
    ShowText(name, bytes);
    given_.Texts[name] = bytes;
  }
  for (const auto& [name, number] : values.Numbers) {
    QWidget* control = Control(name);
    int shownNumber = number;
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
      box->setChecked(number != 0);
    } else if (auto* group = qobject_cast<TRadioGroup*>(control)) {
      group->SetItemIndex(number);
    } else if (auto* spin = qobject_cast<QSpinBox*>(control)) {
      spin->setValue(number);
      // Read back because the spin box may have clamped the number. SPINEDIT6 runs from 5 to 15: a
      // setting of 20 shows as 15, and `shown_` then keeps 20 as `number` and 15 as `shownNumber`.
      shownNumber = spin->value();
    }
    shown_[name].number = number;
    shown_[name].shownNumber = shownNumber;
    // Takes the number as given and not the clamped one, so an untouched spin box later reads as
    // unchanged.
    given_.Numbers[name] = number;
  }
  settingUp_ = wasSettingUp;
}

void TNotebookPages::ShowFontLines(const std::vector<std::string>& lines) {
  LISTBOX2->clear();
  for (const std::string& line : lines) AddFontLine(line);
  // Recorded as given, in the same order as shown; the list itself is the working copy from here
  // on.
  given_.FontLines = lines;
}

void TNotebookPages::ShowText(const std::string& name, const std::string& bytes) {
  QWidget* control = Control(name);
  ShownControl& shown = shown_[name];
  shown.bytes = bytes;
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(Display(bytes));
    // Taken from the control and not from `Display`, so that `TextOf` compares with exactly what
    // the control holds.
    shown.text = edit->text();
    // Just fields need an accepted text; labels cannot be typed into and never reach `CheckEntry`.
    accepted_[name] = shown.text;
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(Display(bytes));
    shown.text = label->text();
  }
}

std::string TNotebookPages::TextOf(const std::string& name) const {
  QWidget* control = Control(name);
  QString text;
  if (auto* edit = qobject_cast<QLineEdit*>(control))
    text = edit->text();
  else if (auto* label = qobject_cast<QLabel*>(control))
    text = label->text();
  const auto shown = shown_.find(name);
  // While the text is still the one shown, the original bytes are returned and not a converted
  // copy. A text changed and then typed back to the same wording also gives the original bytes.
  if (shown != shown_.end() && shown->second.text == text) return shown->second.bytes;
  return Typed(text);
}

int TNotebookPages::NumberOf(const std::string& name) const {
  QWidget* control = Control(name);
  int number = 0;
  if (auto* box = qobject_cast<QCheckBox*>(control)) return box->isChecked() ? 1 : 0;
  if (auto* group = qobject_cast<TRadioGroup*>(control)) return group->ItemIndex();
  if (auto* spin = qobject_cast<QSpinBox*>(control)) number = spin->value();
  // A spin edit shows a setting outside its range at its nearest end.
  const auto shown = shown_.find(name);
  // For SPINEDIT6 with a setting of 20 shown as 15, this returns 20 as long as 15 stands there;
  // once the user picks 12, the 12 is returned. Check boxes and radio groups have returned above
  // and do not use the remembered number.
  if (shown != shown_.end() && shown->second.shownNumber == number) return shown->second.number;
  return number;
}

// --- Enabling and entries ---

void TNotebookPages::UpdateEnabling() {
  const SettingsPageValues values = Values();
  // The target list is ordered by target code, so its row number can be compared with the code
  // directly.
  const bool htmlHelp = notebook_.LISTBOX1->currentRow() == kCodeHtmlHelp;
  // A name in the table without a control on these pages is skipped. Enabling depends on the
  // values of all filled pages, which is why a click on one page can change controls on another.
  for (std::string_view name : kSettingsDependentControls)
    if (QWidget* control = Control(name)) control->setEnabled(SettingsControlEnabled(name, values, htmlHelp));
}

void TNotebookPages::CheckEntry(const std::string& name) {
  // The message box below takes the focus from the field, which makes Qt emit `editingFinished`
  // again; `checkingEntry_` keeps that from bringing up a second message for the same entry.
  if (settingUp_ || checkingEntry_) return;
  auto* edit = static_cast<QLineEdit*>(Control(name));
  // An entry that passes becomes the text to return to the next time one is refused.
  if (SettingsEntryReadsBack(core_, name, Values())) {
    accepted_[name] = edit->text();
    return;
  }
  checkingEntry_ = true;
  // The index character and the twelve toggles share one message, as each of them is a single
  // character; the list, filter and extended characters fall under the general text below.
  bool character = name == "EDIT4";
  for (const ToggleDesign& toggle : kToggles) character = character || name == toggle.edit;
  if (character) {
    Say("Ein Umschalt- oder Indexzeichen darf weder leer sein noch einen der Codes 0, 10, 12, 13 oder 26 haben.",
        "A toggle or index character can neither be empty nor have one of the codes 0, 10, 12, 13 and 26.",
        kMsgError);
  } else if (name == "EDIT41") {
    Say("Der Startwert f\x81r ID-Konstanten mu\xE1 eine Zahl von 0 bis 65535 sein.",
        "The help start ID value has to be a number from 0 to 65535.", kMsgError);
  } else {
    // The last German literal is split after \xE1 because the following "e" would otherwise be
    // read as a further hexadecimal digit of the escape.
    Say("Dieser Text kann so nicht in der Ini-Datei stehen: er ist zu lang, beginnt mit einem Leerzeichen oder "
        "enth\x84lt // au\xE1" "erhalb von Anf\x81hrungszeichen (die Texte der Baumansicht auch kein ;).",
        "This text cannot stand in the ini file as it is: it is too long, begins with a blank or holds // outside "
        "double quotes (the texts of the contents tree no ; either).",
        kMsgError);
  }
  // Goes back to the last accepted text, so a refused entry does not stay in the field to be
  // stored. `setText` emits no `editingFinished`, so this starts no new check.
  edit->setText(accepted_[name]);
  checkingEntry_ = false;
}

// Takes both wordings, in code page 850, and lets `Msg` pick the one for the message language;
// `kind` is one of the `kMsg` constants.
void TNotebookPages::Say(std::string_view german, std::string_view english, int kind) const {
  ShowMessageDialog(Msg(core_, german, english), kind);
}
