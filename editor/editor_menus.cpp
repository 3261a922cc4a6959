/*
 * Turns fixed tables of bilingual entries into the tree of EditorMenuItem from which a menu bar or
 * popup is made. Table rows pass through MenuBuilder, which picks the language and adds the
 * shortcut column that fits the key table. Heading levels, toggles and numbered fonts are counted
 * out in loops, because their identifiers are computed from a number. BuildEditorMenus joins the
 * parts in display order. Nothing is kept between calls, so a change of language, key table or
 * popup style shows only after the tree is built again.
 */
#include "editor/editor_menus.h"

namespace editor {

namespace {

// One item with its two captions and its shortcut texts (German / English
// for the WordStar table, then for the CUA tables).  `shortcut` false: the
// item has no shortcut column at all.
struct ItemDesign {
  CommandId command;
  const char* german;
  const char* english;
  bool shortcut;
  // The two WordStar texts are used with key table 0, the two CUA texts with any other. An empty
  // text still leaves the tab in the caption when shortcut is true.
  const char* wordStarGerman;
  const char* wordStarEnglish;
  const char* cuaGerman;
  const char* cuaEnglish;
};

// The order of the rows is the order in the menu. Import and export have a WordStar shortcut only,
// so their column is empty under the other key tables.
constexpr ItemDesign kFileMenu[] = {
    {MenuIdSave, "Sichern", "Save", true, "Strng-KS, F2", "Ctrl-KS, F2", "Strng-S, F2", "Ctrl-S, F2"},
    {MenuIdSaveAs, "Sichern unter", "Save as", true, "", "", "", ""},
    {MenuIdImportText, "Importiere TXT", "Import TXT", true, "Strng-KR", "Ctrl-KR", "", ""},
    {MenuIdExportText, "Exportiere TXT", "Export TXT", true, "Strng-KW", "Ctrl-KW", "", ""},
};

// Used in two places: as the Edit submenu, or at the top level of a Windows-like popup. A literal
// such as "R\x81" "ck" is split because a hex escape takes in every hex digit that follows, and
// the c would become part of it.
constexpr ItemDesign kEditCommands[] = {
    {MenuIdUndo, "Widerrufen", "Undo", true, "Alt-R\x81" "ck", "Alt-Bksp", "", ""},
    {MenuIdRedo, "Widerrufen r\x81" "ckg\x84ngig", "Redo", true, "Umsch-Alt-R\x81" "ck", "Shift-Alt-Bksp", "", ""},
    {MenuIdUndoSlider, "Undo Schieber", "Undo Slider", true, "Strng-OU", "Ctrl-OU", " ", " "},
    {MenuIdCut, "Ausschneiden", "Cut", true, "Umsch-Entf", "Shift-Del", "", ""},
    {MenuIdCopy, "Kopieren", "Copy", true, "Strng-Einf", "Ctrl-Ins", "", ""},
    {MenuIdPaste, "Einf\x81gen", "Paste", true, "Umsch-Einf", "Shift-Ins", "", ""},
    {MenuIdDelete, "L\x94schen", "Delete", true, "Entf", "Del", "", ""},
    {MenuIdSelectAll, "alles markieren", "Select All", true, "Strng-KA", "Ctrl-KA", "", ""},
    {MenuIdColumnBlock, "Spaltenblock ein/aus", "column block on/off", true, "Strng-KN", "Ctrl-KN", "", ""},
    {MenuIdFind, "suchen", "Find", true, "Strng-QF", "Ctrl+QF", "Strng-F", "Ctrl-F"},
    {MenuIdReplace, "austauschen", "Replace", true, "Strng-QA", "Ctrl-QA", "Strng-R", "Ctrl-R"},
    {MenuIdFindAgain, "suchen/aust. wiederholen", "find/replace again", true, "Strng-L", "Ctrl-L", "Strng-N", "Ctrl-N"},
    {MenuIdIncrementalSearch, "inkrementelles Suchen", "incremental search", true, "Strng-QG", "Ctrl-QG", "Strng-E",
     "Ctrl-E"},
};

constexpr ItemDesign kExtendedMenu[] = {
    {MenuIdReformatAll, "alles neu formatieren", "reformat all", true, "Strng-OF", "Ctrl-OF", "", ""},
    {MenuIdFormatParagraph, "Absatz formatieren", "format paragraph", true, "Strng-B", "Ctrl-B", "", ""},
    {MenuIdSoftHardReturn, "Soft<->Hardreturn umwandeln", "replace Soft<->Hardreturn", true, "Strng-OW", "Ctrl-OW", "",
     ""},
    {MenuIdCursorInText, "Cursor folgt Text ein/aus", "cursor always in text area on/off", true, "Strng-OX", "Ctrl-OX",
     "", ""},
    {MenuIdBubbleTranslation, "Sprechblasen-\x9A" "bersetzung ein/aus", "bubble translation on/off", true, "Strng-OT",
     "Ctrl-OT", "", ""},
    {MenuIdTranslationDialog, "\x9A" "bersetzungs-Dialog", "Translation Dialog", true, "Strng-OV", "Ctrl-OV", "", ""},
};

// Enable and disable are separate commands here although both show the same key.
constexpr ItemDesign kSpellMenu[] = {
    {MenuIdSpellOn, "aktivieren", "enable", true, "Strng-QL", "Ctrl-QL", "", ""},
    {MenuIdSpellOff, "deaktivieren", "disable", true, "Strng-QL", "Ctrl-QL", "", ""},
    {MenuIdAbsorbFile, "aktuelle Datei in W\x94rterbuch aufnehmen", "absorb current file to dictionary", true, "", "",
     "", ""},
    {MenuIdAbsorbToCursor, "bis Cursor in W\x94rterbuch aufnehmen", "absorb into dictionary up to cursor", true,
     "Strng-QO", "Ctrl-QO", "", ""},
    {MenuIdRemoveWord, "einzelnes Wort aus W\x94rterbuch streichen", "remove single word from dictionary", true, "", "",
     "", ""},
    {MenuIdImportDictionary, "externes W\x94rterbuch importieren", "import external dictionary", true, "", "", "", ""},
};

// The function menu: the heading submenu is made separately after "title".
constexpr ItemDesign kFunctionBefore[] = {
    {MenuIdTreeView, "Baumansicht", "tree view", false, "", "", "", ""},
    {MenuIdTitle, "Titel", "title", false, "", "", "", ""},
};
// Rows with shortcut false get no tab at all, so their captions have no shortcut column.
constexpr ItemDesign kFunctionAfter[] = {
    {MenuIdIndexEntry, "Querverweis", "index entry", false, "", "", "", ""},
    {MenuIdFontLine, "Schrift", "Font", false, "", "", "", ""},
    {MenuIdListSingle, "Liste einfach", "list single", false, "", "", "", ""},
    {MenuIdListTwoLevels, "Liste 2 Ebenen", "list 2 levels", false, "", "", "", ""},
    {MenuIdGraphic, "Grafik", "graphic", false, "", "", "", ""},
    {MenuIdTable, "Tabelle", "table", false, "", "", "", ""},
    {MenuIdFootnote, "Fu\xE1note", "footnote", false, "", "", "", ""},
    {MenuIdIfCondition, "If-Bedingung", "if-condition", false, "", "", "", ""},
    {MenuIdComment, "Kommentar", "comment", false, "", "", "", ""},
    {MenuIdHtmlDirect, "HTML direkt", "HTML direct", false, "", "", "", ""},
};

constexpr ItemDesign kProgramMenu[] = {
    {MenuIdContents, "Inhaltsverzeichnis", "Contents", true, "F3", "F3", "", ""},
    {MenuIdIndex, "Stichwortverzeichnis", "Index", true, "F4", "F4", "", ""},
    {MenuIdSettings, "Einstellungen", "Settings", true, "F5", "F5", "", ""},
    {MenuIdMainWindow, "Hauptfenster", "Main Window", true, "F6", "F6", "", ""},
    {MenuIdBrowser, "Browser", "Browser", true, "F7", "F7", "", ""},
    {MenuIdCompileBrowse, "Comp+Browse", "Comp+Browse", true, "Strng-F7", "Ctrl-F7", "", ""},
    {MenuIdCompile, "Verarbeiten", "Compile", true, "F9", "F9", "", ""},
};

// The options menu is put together from this table, the font submenu, kOptionsAfter and the key
// table submenu, in that order.
constexpr ItemDesign kOptionsBefore[] = {
    {MenuIdEditorSettings, "Editor Einstellungen", "Editor settings", true, "Strng-OO", "Ctrl-OO", "", ""},
    {MenuIdMenuBar, "Men\x81leiste sichtbar/unsichtbar", "show/omit Menu Bar", true, "Strng-OM", "Ctrl-OM", "", ""},
    {MenuIdWindowsLikePopup, "Popupmen\x81 Windows-like ein/aus", "Windows-like popup on/off", true, "Strng-OP",
     "Ctrl-OP", "", ""},
    {MenuIdBubbleHelp, "Sprechblasenhilfe ein/aus", "Bubble Help on/off", true, "Strng-OH", "Ctrl-OH", "", ""},
};
// These two rows open the font submenu, ahead of the nine numbered fonts.
constexpr ItemDesign kFontSizes[] = {
    {MenuIdFontLarger, "gr\x94\xE1" "er", "enlarge", true, "Strng-OE", "Ctrl-OE", "", ""},
    {MenuIdFontSmaller, "kleiner", "reduce", true, "Strng-OR", "Ctrl-OR", "", ""},
};
constexpr ItemDesign kOptionsAfter[] = {
    {MenuIdToggleColours, "andere Farbdarstellung", "toggle colors", true, "Strng-ON", "Ctrl-ON", "", ""},
    {MenuIdFontColour, "Schriftfarbe", "Font Color", true, "", "", "", ""},
    {MenuIdBackgroundColour, "Hintergrundfarbe", "Background Color", true, "", "", "", ""},
};
// The rows follow display order, not the numbers of the key tables: tQuEd::QUEDCOMMANDS maps them
// to 1, 0 and 2.
constexpr ItemDesign kKeyTables[] = {
    {MenuIdKeyTableCua, "CUA", "CUA", false, "", "", "", ""},
    {MenuIdKeyTableWordStar, "Wordstar", "WordStar", false, "", "", "", ""},
    {MenuIdKeyTableMixed, "gemischt", "mixed", false, "", "", "", ""},
};

constexpr ItemDesign kHelpMenu[] = {
    {MenuIdHelpContents, "Inhalt", "Contents", false, "", "", "", ""},
    {MenuIdHelpIndex, "Index", "Index", false, "", "", "", ""},
    {MenuIdHelpEditor, "Editor allgemein", "Editor general", false, "", "", "", ""},
};

// Holds a reference to the options, not a copy, so the options must outlive the builder.
// BuildEditorMenus keeps it for the length of one call.
class MenuBuilder {
 public:
  explicit MenuBuilder(const EditorMenuOptions& options) : options_(options) {}

  EditorMenuItem Item(const ItemDesign& design) const {
    EditorMenuItem item;
    // For Save in English the caption becomes "Save", a tab and "Ctrl-KS, F2" with key table 0,
    // and ends in "Ctrl-S, F2" with table 1 or 2.
    item.caption = Text(design.german, design.english);
    if (design.shortcut)
      item.caption += ShortcutText(options_.keyMode, Text(design.wordStarGerman, design.wordStarEnglish),
                                   Text(design.cuaGerman, design.cuaEnglish));
    item.command = design.command;
    return item;
  }
  // N is deduced from the table, so a row added to a table needs no count changed elsewhere.
  template <std::size_t N>
  void AddAll(EditorMenuItem& menu, const ItemDesign (&designs)[N]) const {
    for (const ItemDesign& design : designs) menu.items.push_back(Item(design));
  }
  // The command stays 0, by which the window tells a submenu from an item.
  EditorMenuItem Submenu(const char* german, const char* english) const {
    EditorMenuItem menu;
    menu.caption = Text(german, english);
    return menu;
  }
  std::string Text(std::string_view german, std::string_view english) const {
    return std::string(options_.german ? german : english);
  }
  const EditorMenuOptions& Options() const { return options_; }

 private:
  const EditorMenuOptions& options_;
};

EditorMenuItem FunctionMenu(const MenuBuilder& b) {
  EditorMenuItem menu = b.Submenu("Funktion", "function");
  b.AddAll(menu, kFunctionBefore);
  EditorMenuItem heading = b.Submenu("\x9A" "berschrift", "heading");
  for (int n = 1; n <= kHeadingLevels; ++n) {
    EditorMenuItem level;
    // Level 2 reads "2. Ebene" or "level 2", without a tab.
    level.caption = b.Text(std::to_string(n) + ". Ebene", "level " + std::to_string(n));
    level.command = HeadingCommand(n);
    heading.items.push_back(std::move(level));
  }
  // Added between the two tables so that the heading submenu stands right after the title item.
  menu.items.push_back(std::move(heading));
  b.AddAll(menu, kFunctionAfter);
  return menu;
}

EditorMenuItem ToggleMenu(const MenuBuilder& b) {
  EditorMenuItem menu = b.Submenu("Umschalter", "Toggle");
  // The bound of 12 matches the size of the name arrays and the range of toggle identifiers that
  // tQuEd::QUEDCOMMANDS accepts.
  for (int n = 1; n <= 12; ++n) {
    const std::size_t i = static_cast<std::size_t>(n - 1);
    EditorMenuItem item;
    const std::string key = std::to_string(n);
    // The keys are shown with key table 0 only. The empty CUA text leaves a bare tab under the
    // others.
    item.caption = b.Text(b.Options().toggleNamesGerman[i], b.Options().toggleNamesEnglish[i]) +
                   ShortcutText(b.Options().keyMode, b.Text("Umsch/Strng/Alt F" + key, "Shift/Ctrl/Alt F" + key), "");
    // Toggle n has the identifier MenuIdToggle + n, so the base value itself belongs to no toggle.
    // The window subtracts the base again to find n.
    item.command = MenuIdToggle + static_cast<CommandId>(n);
    menu.items.push_back(std::move(item));
  }
  return menu;
}

EditorMenuItem OptionsMenu(const MenuBuilder& b) {
  EditorMenuItem menu = b.Submenu("Optionen", "Options");
  b.AddAll(menu, kOptionsBefore);
  EditorMenuItem fonts = b.Submenu("Schrift ausw\x84hlen", "Select Font");
  b.AddAll(fonts, kFontSizes);
  for (int n = 1; n <= 9; ++n) {
    EditorMenuItem font;
    // Fonts 1 to 6 are numbered as they are, while 7 to 9 start again at 1: font 8 reads "Courier
    // 2". The split must agree with tQuEd::ListFont, which takes Courier from 7 on.
    if (n <= 6)
      font.caption = b.Text("System " + std::to_string(n), "System" + std::to_string(n));
    else
      font.caption = "Courier " + std::to_string(n - 6);
    // Identifiers start at MenuIdFont + 1, which the window turns back into the font number for
    // SetFont.
    font.command = MenuIdFont + static_cast<CommandId>(n);
    fonts.items.push_back(std::move(font));
  }
  menu.items.push_back(std::move(fonts));
  b.AddAll(menu, kOptionsAfter);
  EditorMenuItem keys = b.Submenu("Tastenbelegung", "Key Table");
  b.AddAll(keys, kKeyTables);
  menu.items.push_back(std::move(keys));
  return menu;
}

}  // namespace

std::string ShortcutText(int keyMode, std::string_view wordStar, std::string_view cua) {
  std::string text(1, '\t');
  // Tables 1 and 2 share the CUA text. With "F3" and an empty CUA text, table 0 gives a tab and
  // "F3", table 2 a tab alone.
  text += keyMode == 0 ? wordStar : cua;
  return text;
}

std::vector<EditorMenuItem> BuildEditorMenus(const EditorMenuOptions& options) {
  const MenuBuilder b(options);
  std::vector<EditorMenuItem> top;
  // Names the list that receives the submenus: the top level, or the entries of "editor menu" once
  // the edit commands have been put first.
  std::vector<EditorMenuItem>* into = &top;
  // The Windows-like setting has no effect on the menu bar, since popup must be true as well.
  const bool editFirst = options.popup && options.windowsLikePopup;
  if (editFirst) {
    for (const ItemDesign& design : kEditCommands) top.push_back(b.Item(design));
    top.push_back(b.Submenu("Editor Men\x81", "editor menu"));
    // Points into the last element of top. Another push_back on top itself could move that element
    // and leave the pointer dangling, so everything after this goes in through `into`.
    into = &top.back().items;
  }
  EditorMenuItem file = b.Submenu("Datei", "File");
  b.AddAll(file, kFileMenu);
  into->push_back(std::move(file));
  // With the edit commands already at the top level, an Edit submenu would show them twice.
  if (!editFirst) {
    EditorMenuItem edit = b.Submenu("Editieren", "Edit");
    b.AddAll(edit, kEditCommands);
    into->push_back(std::move(edit));
  }
  EditorMenuItem extended = b.Submenu("sonstiges", "extended");
  b.AddAll(extended, kExtendedMenu);
  into->push_back(std::move(extended));
  EditorMenuItem spell = b.Submenu("Wortpr\x81" "fung", "spell checking");
  b.AddAll(spell, kSpellMenu);
  into->push_back(std::move(spell));
  into->push_back(FunctionMenu(b));
  into->push_back(ToggleMenu(b));
  EditorMenuItem program = b.Submenu("Programm", "Program");
  b.AddAll(program, kProgramMenu);
  into->push_back(std::move(program));
  into->push_back(OptionsMenu(b));
  EditorMenuItem help = b.Submenu("Hilfe", "Help");
  b.AddAll(help, kHelpMenu);
  into->push_back(std::move(help));
  // A menu bar gets nine top-level entries. The edit-first popup gets fourteen: thirteen edit
  // commands and "editor menu", which holds the other eight submenus.
  return top;
}

}  // namespace editor
