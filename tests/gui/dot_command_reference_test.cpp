// The dot-command reference's tables without a window: the outline as the
// window's tree takes it, the help texts with the beginnings the editor's
// hints compare, the look-up of a source line in either spelling of its
// command, the documentation pages of the entries, and the window's layout
// at any width.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>

#include "gui/dot_command_reference.h"

namespace {

using reference::CommandHelpText;
using reference::CommandId;
using reference::DotCommandHelpText;
using reference::FunctionCode;

// Language index passed to the outline builder and the help look-ups: 0 picks the English texts, 1
// the German ones. The tests print it on failure, so a message ending in 1 points to the German
// column.
constexpr int kEnglish = 0;
constexpr int kGerman = 1;

// Walks the built outline and the hand-made table in step, entry by entry. A chain to follow:
// entry 6 (level 3) hangs under 5 (level 2), which hangs under 4 (level 1), which hangs under the
// root. A row added in the middle shifts the number of each later entry, so the parents after it
// have to be recounted as well.
TEST(ReferenceOutline, EveryEntryHangsUnderTheNearestEntryOneLevelUp) {
  struct Row {
    int level;
    // Number of the parent entry, counted from 1; 0 stands for the root, which is no entry itself.
    int parent;
    // The command does not identify an entry: 41154 belongs to entries 4 and 5, and 41267 to 62
    // and 63, a heading and its first child each time. That is why parents are given as entry
    // numbers and not as commands.
    CommandId id;
  };
  // The outline table, with each entry's parent worked out by hand.
  const Row expected[reference::kOutlineRows] = {
      {1, 0, 41316},  {2, 1, 41265},  {2, 1, 41268},  {1, 0, 41154},  {2, 4, 41154},  {3, 5, 41155},
      {3, 5, 41156},  {3, 5, 41157},  {3, 5, 41158},  {3, 5, 41159},  {3, 5, 41160},  {2, 4, 41110},
      {2, 4, 41111},  {2, 4, 41269},  {2, 4, 41076},  {3, 15, 41077}, {3, 15, 41078}, {3, 15, 41079},
      {3, 15, 41080}, {2, 4, 41081},  {3, 20, 41082}, {3, 20, 41083}, {2, 4, 41084},  {1, 0, 41090},
      {2, 24, 41065}, {2, 24, 41089}, {1, 0, 41317},  {2, 27, 41066}, {2, 27, 41067}, {2, 27, 41091},
      {2, 27, 41092}, {1, 0, 41068},  {2, 32, 41093}, {2, 32, 41094}, {2, 32, 41095}, {2, 32, 41096},
      {2, 32, 41097}, {1, 0, 41319},  {2, 38, 41266}, {3, 39, 41271}, {3, 39, 41272}, {3, 39, 41105},
      {2, 38, 41270}, {3, 43, 41273}, {3, 43, 41106}, {2, 38, 41320}, {3, 46, 41107}, {3, 46, 41108},
      {3, 46, 41109}, {1, 0, 41321},  {2, 50, 41115}, {2, 50, 41116}, {2, 50, 41323}, {3, 53, 41322},
      {4, 54, 41117}, {4, 54, 41118}, {4, 54, 41119}, {3, 53, 41120}, {3, 53, 41121}, {3, 53, 41122},
      {3, 53, 41123}, {1, 0, 41267},  {2, 62, 41267}, {2, 62, 41275}, {2, 62, 41129}, {2, 62, 41130},
      {2, 62, 41131}, {1, 0, 41324},  {2, 68, 41135}, {2, 68, 41136}, {2, 68, 41137}, {2, 68, 41138},
      {1, 0, 41325},  {2, 73, 41139}, {2, 73, 41140}, {2, 73, 41141}, {1, 0, 41071},  {1, 0, 41318},
      {2, 78, 41072}, {2, 78, 41070}, {2, 78, 41315}, {3, 81, 41073}, {3, 81, 41074}, {2, 78, 41075},
  };
  const std::vector<reference::OutlineEntry> outline = reference::BuildOutline(kEnglish);
  // Has to stop the test here, because the loop runs to the outline's size and would read past the
  // end of the expected table if the outline were longer.
  ASSERT_EQ(outline.size(), reference::kOutlineRows);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    // Numbers run from 1 without gaps, so entry n sits at index n - 1. The language test below
    // relies on this when it picks entries by number.
    EXPECT_EQ(outline[i].number, static_cast<int>(i + 1));
    EXPECT_EQ(outline[i].level, expected[i].level);
    EXPECT_EQ(outline[i].parent, expected[i].parent);
    EXPECT_EQ(outline[i].command, expected[i].id);
  }
}

// Builds the outline once per language and compares single entries at the same position in both,
// so it also fails if the two languages put their entries in a different order.
TEST(ReferenceOutline, EntriesTakeTheTextOfTheLanguageTheOutlineIsBuiltIn) {
  const std::vector<reference::OutlineEntry> english = reference::BuildOutline(kEnglish);
  const std::vector<reference::OutlineEntry> german = reference::BuildOutline(kGerman);
  // Each case holds the entry number, then the English and the German text. The German bytes are
  // those of code page 850: 0x81 is ü, 0x94 is ö and 0xE1 is ß. A literal is split after an escape
  // when the next letter is a hex digit, since "\x81ck" would be read as the one escape \x81c;
  // "Kn\x94pfe" needs no split because p is no hex digit.
  const std::pair<int, std::pair<std::string_view, std::string_view>> cases[] = {
      {1, {"beginning", "Textanfang"}},
      {3, {"back forwd buttons", "Vor-Zur\x81" "ck Kn\x94pfe"}},
      {6, {"level 1", "1. Ebene"}},
      {11, {"level 6", "6. Ebene"}},
      {42, {"outside text", "au\xE1" "erhalb Text"}},
      {60, {"change \"+\" concatenating char", "anderes Bindezeichen statt \"+\""}},
      {81, {"<HTML command> in normal text", "<HTML-Kommando> in normal text"}},
      {84, {"embed HTML file", "HTML-Datei einbinden"}},
  };
  for (const auto& [number, texts] : cases) {
    // The entry number counts from 1 and the vector from 0, hence the minus one. The number is
    // streamed so that a failure names its entry.
    EXPECT_EQ(english[static_cast<std::size_t>(number - 1)].text, texts.first) << number;
    EXPECT_EQ(german[static_cast<std::size_t>(number - 1)].text, texts.second) << number;
  }
}

// Feeds the builder the levels 1, 2, 1, 3, 2, where the step from 1 to 3 leaves out a level. The
// expected parents show that a skipped level is bridged with an older entry of the level in
// between, even if an entry of level 1 has come since. Both languages get the same text because
// the test looks at parents alone.
TEST(ReferenceOutline, AnEntryOfALevelThatWasNeverOpenedHangsAtTheRoot) {
  reference::OutlineBuilder builder(kEnglish);
  builder.FKTZEILE(1, 1, "a", "a");
  builder.FKTZEILE(2, 2, "b", "b");
  // Entry 3 goes back to level 1, which makes it the nearest entry above the two that follow.
  // Neither of them is expected under it.
  builder.FKTZEILE(1, 3, "c", "c");
  // One level up: beside the last entry of level 2, under its parent.
  builder.FKTZEILE(3, 4, "d", "d");
  // Coming back from level 3, this entry joins the level 2 entry that entry 4 was hung under. It
  // therefore shares parent 1 with entry 2, although entry 3 is the last entry of level 1.
  builder.FKTZEILE(2, 5, "e", "e");
  const std::vector<reference::OutlineEntry>& entries = builder.Entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[1].parent, 1);
  EXPECT_EQ(entries[2].parent, 0);
  EXPECT_EQ(entries[3].parent, 2);  // the last entry of level 2 so far
  EXPECT_EQ(entries[4].parent, 1);  // beside entry 2
}

// Follows each outline row along two paths: from the command to its help text in both languages,
// and from the command through its function code to a documentation page. A new outline row needs
// a text in each language and a code that has a page, or this test fails.
TEST(ReferenceHelpTexts, EveryEntryExplainsItselfInBothLanguagesAndHasAPage) {
  for (const reference::OutlineRow& row : reference::kOutline) {
    SCOPED_TRACE(row.english);
    // 41117 to 41119 are the outline's three entries of level 4. They have no text, yet the page
    // checks below still hold for them.
    const bool alignment = row.command >= 41117 && row.command <= 41119;
    for (int language : {kEnglish, kGerman}) {
      const std::string_view text = CommandHelpText(row.command, language);
      // The alignments of table cells have no text of their own.
      EXPECT_EQ(text.empty(), alignment) << language;
    }
    // Left out for the alignments, whose texts are empty in both languages and would compare
    // equal. For the other rows a German text that merely repeats the English one counts as an
    // error.
    if (!alignment) {
      EXPECT_NE(CommandHelpText(row.command, kEnglish), CommandHelpText(row.command, kGerman));
    }
    // The page look-ups take a function code and not the command itself. A code without a page
    // would give an empty topic and panel 0, which the two checks rule out.
    const int code = FunctionCode(row.command);
    EXPECT_FALSE(reference::ReferenceHelpTopic(code).empty());
    EXPECT_GT(reference::ReferenceHelpPanel(code), 0);
  }
  // Runs over the whole range of editor commands, so that a text whose command is not in the
  // outline is held to the limit too. size() counts bytes, and at one byte per character in these
  // texts 255 bytes are 255 characters.
  for (CommandId id = editor::kFirstEditorCommand; id <= editor::kLastEditorCommand; ++id) {
    EXPECT_LE(CommandHelpText(id, kEnglish).size(), 255u) << id;
    EXPECT_LE(CommandHelpText(id, kGerman).size(), 255u) << id;
  }
}

// Compares the start of each text byte for byte, so capitals, punctuation and double spaces count:
// 41071 has two blanks after its first two dots. Rewording the beginning of a help text means
// changing its row here as well.
TEST(ReferenceHelpTexts, EachTextBeginsAsTheHintsExpect) {
  struct Row {
    CommandId id;
    // German stands first in this table and English second, the reverse of the pairs in the
    // outline test.
    std::string_view german;
    std::string_view english;
  };
  const Row rows[] = {
      {41065, ".SNX:", ".SFX:"},
      {41066, "Einfache Liste:", "Single list:"},
      {41067, "Liste mit zwei Ebenen:", "two level list:"},
      {41068, ".BM Dateiname:", ".BM filename:"},
      {41070, "Zwischen .HTML und .QUILLMARK", "Between .HTML and .QUILLMARK"},
      {41071, "..  Hinter ..", "..  Behind .."},
      {41072, ".:. Eingabe eines IPF-Kommandos", ".:. IPF command in"},
      {41073, "Im Text nach dem", "In the text which"},
      {41074, "Im Text nach dem", "In the text which"},
      {41315, "Im Text nach dem", "In the text which"},
      {41075, ".HF Dateiname:", ".HF filname:"},
      {41076, ".SC:", ".SC:"},
      {41077, ".SC LIST:", ".SC LIST:"},
      {41078, ".SC PARAGRAPH:", ".SC PARAGRAPH:"},
      {41079, ".SC RETURN:", ".SC RETURN:"},
      {41080, ".SC [beliebig]:", ".SC [user text]:"},
      {41081, ".FA:", ".WA:"},
      {41082, ".FA hori 30:", ".WA hori 30:"},
      {41083, ".FA verti 30:", ".WA verti 30:"},
      {41084, ".ID NAME:", ".ID NAME:"},
      {41089, ".SAX:", ".AFX:"},
      {41090, ".SNX, .SAX:", ".SFX, .SAX:"},
      {41091, ".SL:", ".SL:"},
      {41092, ".SL:", ".SL:"},
      {41093, ".BM MITTE:", ".BM CENTER:"},
      {41094, ".BM LINKS:", ".BM LEFT:"},
      {41095, ".BM RECHTS:", ".BM RIGHT:"},
      {41096, ".BTX Dateiname:", ".BTX Filename:"},
      {41097, ".BTX Dateiname:", ".BTX Filename:"},
      {41105, ".IN, .SW:", ".IN:"},
      {41106, ".IV, .SV:", ".IT:"},
      {41107, ".URL [Internet-Adresse], gefolgt von", ".URL [internet address], follwed"},
      {41108, ".EX Programmname.exe [Parameter] und", ".EX Programname.exe [Parameter], followed"},
      {41109, ".EX ipfdatei.hlp, .ID EXTERNE_ID,", ".EX ipffile.hlp, .ID EXTERNAL_ID,"},
      {41110, ".DP:", ".DP:"},
      {41111, ".NR, .HD:", ".NR, .HD:"},
      {41115, "erzeugt eine Tabelle mit", "creates a table with"},
      {41116, "erzeugt eine Tabelle ohne", "creates a table without"},
      {41120, ".TW (nur HTML) Tabelle", ".TW (only HTML) table"},
      {41121, ".TE table empty:", ".TE table empty:"},
      {41122, ".TC table char:", ".TC table char:"},
      {41123, ".TT table tags (nur HTML):", ".TT table tags (only HTML):"},
      {41129, ".FS (nur HTML):", ".FS (only HTML):"},
      {41130, ".FT:", ".FT:"},
      {41131, ".BT+.FT:", ".BT+.FT:"},
      {41135, ".LM 10 verstellt den", ".LM 10 sets the"},
      {41136, ".FM AUS bzw. .FM", ".FM ON / OFF"},
      {41137, ".OC AN bzw. AUS", ".OC ON / OFF"},
      {41138, ".AM AUS bzw. AN", ".AM OFF / ON"},
      {41139, "Wenn zuletzt .IF eingegeben", "If .IF was entered"},
      {41140, "Es wird die Befehlsfolge", "The command sequence .IF"},
      {41141, "Es wird die Befehlsfolge", "The command sequence .IF"},
      {41154, ".1 bis .6:", ".1 to .6:"},
      {41160, ".1 bis .6:", ".1 to .6:"},
      {41265, ".TI:", ".TI:"},
      {41266, "Markieren des Querverweis-Zieles: Befindet", "Marking a link target:"},
      {41267, "Wenn noch keine Fu\xE1notenzeichen", "If no footnote chars"},
      {41268, ".<> :", ".<> :"},
      {41269, ".HS 122334:", ".HS 122334:"},
      {41270, "wie markieren (auto), aber", "same as mark (auto),"},
      {41271, "Markieren eines einzelnen Wortes", "marking a single word"},
      {41272, "Markieren des per Maus", "marking the mouse-selected text"},
      {41273, "Markieren des per Maus", "marking the mouse-selected text"},
      {41274, ".IU:", ".IU:"},
      {41275, ".fu[]snX:", ".fu[]sfX:"},
      {41316, "Ein Quillmark Quelltext mu\xE1", "A Quillmark source text"},
      {41317, "Listen sind strukturierter Text", "Lists means structured text"},
      {41318, "In den Quillmark Quelltext", "You can embed HTML-"},
      {41319, "Querverweise und Index-Eintr\x84ge: Wird", "Links and Index:"},
      {41320, "Externe Querverweise sind Links,", "External Links are links"},
      {41321, ".TA:", ".TA:"},
      {41322, ".TP table position (nur", ".TP table position (only"},
      {41323, "Schalter zur Modifikation von", "switches to modify tables:"},
      {41324, "linken Rand verstellen (.LM),", "changing left margin (.LM),"},
      {41325, ".IF Bedingung, .ELSE, .END:", ".IF condition, .ELSE, .END:"},
      {41346, ".BD Verzeichnis\\ stellt das", ".BD Dirname\\ places the"},
  };
  // Serves as a set of the commands that have a row. The second loop uses it to tell which
  // commands must have no text at all.
  std::map<CommandId, bool> listed;
  for (const Row& row : rows) {
    listed[row.id] = true;
    EXPECT_TRUE(CommandHelpText(row.id, kGerman).starts_with(row.german)) << row.id;
    EXPECT_TRUE(CommandHelpText(row.id, kEnglish).starts_with(row.english)) << row.id;
  }
  // Only these identifiers have a text (and the headings in between).
  for (CommandId id = editor::kFirstEditorCommand; id <= editor::kLastEditorCommand; ++id) {
    // 41155 to 41159 lie between the two rows for 41154 and 41160. They are passed over because
    // they do have a text but no row, 41157 being an example that is compared in full in the next
    // test. A text given to a further command fails here until it gets a row.
    if (listed.count(id) != 0 || (id > 41154 && id < 41160)) continue;
    EXPECT_EQ(CommandHelpText(id, kEnglish), "") << id;
    EXPECT_EQ(CommandHelpText(id, kGerman), "") << id;
  }
  // Some commands share one text in full. Equal beginnings would not show that, as 41073 and 41272
  // each begin like a neighbour, so the whole texts are compared.
  EXPECT_EQ(CommandHelpText(41096, kGerman), CommandHelpText(41097, kGerman));
  EXPECT_EQ(CommandHelpText(41073, kEnglish), CommandHelpText(41315, kEnglish));
}

// Compares whole texts for a few commands, which catches changes behind the beginnings that the
// previous test looks at.
TEST(ReferenceHelpTexts, TheRowsGivenInFullStandAsTheyAre) {
  // German comes before English in each row. The bytes are again code page 850, here also with
  // 0x9A for Ü and 0x84 for ä, and the literals are split where a hex digit follows an escape, as
  // in "\x9A" before "berschriften".
  const std::tuple<CommandId, std::string_view, std::string_view> rows[] = {
      {41077, ".SC LIST: die \x9A" "berschriften der Unterkapitel wird als unsortierte Liste dargestellt.",
       ".SC LIST: the headings of subchapters are an unordered list."},
      {41070,
       "Zwischen .HTML und .QUILLMARK kann reiner HTML-Text eingegeben werden. In anderen Zielformaten wird dieser "
       "Abschnitt \x81" "bersprungen.",
       "Between .HTML and .QUILLMARK you can enter pure HTML. In the other target formats, this section will be "
       "omitted."},
      {41157,
       ".1 bis .6: \x9A" "berschrift erster bis sechster Ordnung. Bei Quillmark MUSS der Text mit \x9A" "berschriften "
       "gegliedert werden (mindestens eine).",
       ".1 to .6: Heading level one to six. A Quillmark text HAS TO BE structured with headings (at least one)."},
      {41129,
       ".FS (nur HTML): Das HTML-Fu\xE1notenfenster l\x84\xE1t sich in der Gr\x94\xE1" "e ver\x84ndern, und zwar in "
       "Prozent des Gesamtfensters. Sinnvolle Werte sind 10 bis 30. Standard ist 15.",
       ".FS (only HTML): You can change the HTML footnote window size. The number is a percent value. Good values "
       "are from 10 to 30. Default is 15."},
      {41268,
       ".<> : Bei IPF und Winhelp erh\x84lt der Text Vor- und Zur\x81" "ck-Navigationskn\x94pfe. Bei Winhelp wird "
       "au\xE1" "erdem ein \"Bisher\" Knopf eingerichtet.",
       ".<> : When compiling IPF or Winhelp, the text will get back- and forward navigation buttons. In addition, the "
       "Winhelp text will get a history button."},
      {41325,
       ".IF Bedingung, .ELSE, .END: If-Bedingungen: \x81" "bertr\x84gt nur dann bestimmte Teile des Quelltextes ins "
       "Zielformat, wenn die entsprechenden Bedingungen (Projekt-Einst. - Main) gesetzt wurden. HTML, WINHELP, "
       "HTMLHELP, IPF wird autom. gesetzt.",
       ".IF condition, .ELSE, .END: if-conditions: only compiles specific source text to the output file. The "
       "conditions are set in the project settings - main page. HTML IPF WINHELP WINHELP3 WINHELP4 HTML HTMLHELP is "
       "set automatically."},
  };
  for (const auto& [id, german, english] : rows) {
    EXPECT_EQ(CommandHelpText(id, kGerman), german) << id;
    EXPECT_EQ(CommandHelpText(id, kEnglish), english) << id;
  }
}

// Looks up a source line by its command first and then by its argument. Capitals do not matter,
// since .sc list finds the text of .SC LIST. An argument that fits a more precise text selects it,
// as CENTER does for .BM; one that fits none, as in .BM logo, gives the command's general text.
TEST(ReferenceHelpTexts, ALineFindsTheTextOfItsCommandInEitherSpelling) {
  struct Case {
    std::string_view line;
    CommandId english;  // the command recognised with English texts; 0: unknown
    CommandId german;   // and with German texts
  };
  // The two columns agree in each case: the language decides the wording of the answer, not which
  // spellings are understood, so .WA and .FA are both found either way. Numbers in an argument
  // need not be equal to those in the text: .FA verti 40 finds 41083, whose text speaks of 30. A
  // mere beginning of a command is not enough, so .T is unknown even though .TI, .TA and others
  // start with it.
  const Case cases[] = {
      // The first text of a command when no argument matches.
      {".sc list", 41077, 41077},
      {".SC", 41076, 41076},
      {".SC RETURN RETURN", 41079, 41079},
      {".SC \" - \"", 41076, 41076},
      {".TA NO", 41321, 41321},
      {".BM", 41068, 41068},
      {".BM logo", 41068, 41068},
      {".EX notepad.exe readme.txt", 41108, 41108},
      {".EX ipffile.hlp", 41109, 41109},
      // The fixed keys.
      {".UL", 41091, 41091},
      {".SW installation", 41105, 41105},
      {".SV Grace Hopper", 41106, 41106},
      {".ELSE", 41325, 41325},
      {".END", 41325, 41325},
      {".HTML", 41070, 41070},
      {".QUILLMARK", 41070, 41070},
      {".HC ON", 41315, 41315},
      {".fu[]sfB", 41267, 41267},
      {".HD 100", 41111, 41111},
      // Either language's spelling.
      {".SN1", 41065, 41065},
      {".SFB", 41065, 41065},
      {".SAC", 41089, 41089},
      {".AFC", 41089, 41089},
      {".WA hori 30", 41082, 41082},
      {".FA verti 40", 41083, 41083},
      {".wa", 41081, 41081},
      {".IV Fritz Meier", 41106, 41106},
      {".IT Grace Hopper", 41106, 41106},
      {".BM CENTER", 41093, 41093},
      {".BM MITTE", 41093, 41093},
      {".BM rechts", 41095, 41095},
      {".AM OFF", 41138, 41138},
      // Short lines: the key alone; nothing beyond the line's end matches.
      {".TI", 41265, 41265},
      {".ti", 41265, 41265},
      {".<>", 41268, 41268},
      {".:.br", 41072, 41072},
      {".. a comment", 41071, 41071},
      {".T", 0, 0},
      {".", 0, 0},
      {".XY", 0, 0},
      {".LOCAL", 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::string(test.line));
    // A line whose command is unknown still gives a text, and that one follows the language too.
    // The 0 in a case selects this message instead of asking for the text of a command 0.
    EXPECT_EQ(DotCommandHelpText(test.line, kEnglish),
              test.english != 0 ? CommandHelpText(test.english, kEnglish) : "unknown dot command");
    EXPECT_EQ(DotCommandHelpText(test.line, kGerman),
              test.german != 0 ? CommandHelpText(test.german, kGerman) : "unbekannter Punktbefehl");
  }
}

// Several function codes can lead to one page, as 4, 29, 33 and 282 do for the bitmaps. A code
// without a page gives an empty topic together with panel 0, whether it is negative, in a gap or
// beyond the largest code.
TEST(ReferenceHelpTopics, EachCodeLeadsToItsPageAndPanel) {
  struct Case {
    int code;
    std::string_view topic;
    int panel;
  };
  const Case cases[] = {
      {1, "P_font", 65},          {26, "P_font", 65},         {3, "P_list", 69},          {253, "P_list", 69},
      {4, "P_bitmap", 71},        {29, "P_bitmap", 71},       {33, "P_bitmap", 71},       {282, "P_bitmap", 71},
      {7, "P_essentials", 45},    {8, "P_essentials", 45},    {11, "P_essentialshtml", 48},
      {251, "P_essentialshtml", 48}, {16, "P_linktosubch", 55}, {19, "P_frames", 56},     {20, "P_idname", 106},
      {42, "P_linkingdotc", 76},  {256, "P_extlinkwww", 81},  {45, "P_extlinkwin", 80},   {46, "P_duplication", 84},
      {47, "P_enumeration", 108}, {55, "P_table", 94},        {259, "P_table", 94},       {211, "P_footnote", 96},
      {260, "P_margin", 97},      {77, "P_ifcondition", 102}, {90, "P_chapter", 52},      {201, "P_chapter", 52},
      {209, "P_linking", 72},     {204, "P_beginning", 51},   {252, "P_beginning", 51},   {205, "P_chapterhtml", 53},
      {210, "P_linkingdiff", 77}, {254, "P_htmlgeneral", 103},
      // Every other code.
      {0, "", 0},                 {5, "", 0},                 {21, "", 0},                {89, "", 0},
      {97, "", 0},                {300, "", 0},               {-1, "", 0},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(reference::ReferenceHelpTopic(test.code), test.topic) << test.code;
    EXPECT_EQ(reference::ReferenceHelpPanel(test.code), test.panel) << test.code;
  }
  // One panel per topic.
  std::map<std::string_view, int> panels;
  // Sweeps from below zero to well past the largest code in the table, so that pages reached from
  // codes not listed above are examined too.
  for (int code = -5; code < 400; ++code) {
    const std::string_view topic = reference::ReferenceHelpTopic(code);
    if (topic.empty()) continue;
    // emplace leaves an existing entry alone, so the map keeps the panel of the first code that
    // led to a topic, and each later code is compared with that one. The keys are views and not
    // copies, which relies on the topic names outliving the map.
    const auto [at, added] = panels.emplace(topic, reference::ReferenceHelpPanel(code));
    EXPECT_EQ(at->second, reference::ReferenceHelpPanel(code)) << topic;
  }
  // The table above names 23 different topics. A topic reachable from some other code but absent
  // from the table would raise this number.
  EXPECT_EQ(panels.size(), 23u);
}

// The label's height is worked out from its width, so a window too narrow to leave any width has
// no quotient to take. The widths 15, 14, 0 and -20 cover this, and each expects the smallest
// label height, 50.
TEST(ReferenceLayout, TheHelpLabelKeepsItsRoomAtAnyWidthWithoutDividingByZero) {
  struct Case {
    int width;
    int height;
    reference::ReferenceLayout expected;  // outline width, height; label width, height
  };
  // The expected numbers follow one calculation. The width loses 15; the label gets 32000 divided
  // by that width, but at least 50; the outline gets what is left of the height after the label
  // and another 50; nothing goes below 0. For 640 x 480: 640 - 15 = 625, 32000 / 625 = 51 rounded
  // down, 480 - 51 - 50 = 379. At width 1000 the quotient is 32, so 50 applies. At width 16 the
  // label is 32000 high and the outline's height is held at 0.
  const Case cases[] = {
      {640, 480, {625, 379, 625, 51}}, {300, 400, {285, 238, 285, 112}}, {1000, 300, {985, 200, 985, 50}},
      {16, 100, {1, 0, 1, 32000}},     {15, 200, {0, 100, 0, 50}},       {14, 200, {0, 100, 0, 50}},
      {0, 0, {0, 0, 0, 50}},           {-20, -20, {0, 0, 0, 50}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(std::to_string(test.width) + " x " + std::to_string(test.height));
    const reference::ReferenceLayout layout = reference::LayOutReference(test.width, test.height);
    EXPECT_EQ(layout.outlineWidth, test.expected.outlineWidth);
    EXPECT_EQ(layout.outlineHeight, test.expected.outlineHeight);
    EXPECT_EQ(layout.labelWidth, test.expected.labelWidth);
    EXPECT_EQ(layout.labelHeight, test.expected.labelHeight);
  }
}

}  // namespace
