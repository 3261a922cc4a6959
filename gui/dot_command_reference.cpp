/*
 * Supplies the contents of a reference window for dot commands: a bilingual outline, a help text
 * for a command identifier or a typed source line, the topic and panel of a help code, and the
 * sizes of the window's parts. Constant tables hold the data and the lookups search them from the
 * top. The outline builder needs its rows in display order, because each finds its parent from
 * those before it. Lines are recognised mainly by the letters that begin the help texts, so
 * rewording the start of a text changes what is recognised. Language 1 is German, any other value
 * English.
 */
#include "gui/dot_command_reference.h"

#include <algorithm>

namespace reference {

// --- The outline ---

const std::array<OutlineRow, kOutlineRows> kOutline = {{
    {1, editor::IdBeginning, "Textanfang", "beginning"},  // 1
    {2, editor::MenuIdTitle, "Titel", "title"},  // 2
    {2, editor::IdBackForwardButtons, "Vor-Zur\x81" "ck Kn\x94pfe", "back forwd buttons"},  // 3
    {1, editor::IdHeadings, "Kapitel", "chapter"},  // 4
    {2, editor::IdHeadings, "Kapitel\x81" "berschrift", "heading chapter"},  // 5
    {3, editor::HeadingCommand(1), "1. Ebene", "level 1"},  // 6
    {3, editor::HeadingCommand(2), "2. Ebene", "level 2"},  // 7
    {3, editor::HeadingCommand(3), "3. Ebene", "level 3"},  // 8
    {3, editor::HeadingCommand(4), "4. Ebene", "level 4"},  // 9
    {3, editor::HeadingCommand(5), "5. Ebene", "level 5"},  // 10
    {3, editor::HeadingCommand(6), "6. Ebene", "level 6"},  // 11
    {2, editor::IdDuplicateHeading, "Dupliziere Kapitel\x81" "berschrift", "duplicate heading text"},  // 12
    {2, editor::IdCounters, "Z\x84hler hochsetzen", "set counter"},  // 13
    {2, editor::IdHeadingSize, "Gr\x94\xE1" "e der \x9A" "berschriften", "heading size"},  // 14
    {2, editor::IdSubchapterLinks, "Trennzeichen Querverweise Unterkapitel",
     "separation of links to subchapters"},  // 15
    {3, editor::IdSubchapterLinksList, "Querverweise als Liste", "links in list view"},  // 16
    {3, editor::IdSubchapterLinksEmptyLine, "mit Leerzeile", "with empty line"},  // 17
    {3, editor::IdSubchapterLinksLineByLine, "Zeile f\x81r Zeile untereinander", "line by line"},  // 18
    {3, editor::IdSubchapterLinksUserText, "beliebig", "user separation chars"},  // 19
    {2, editor::IdFrames, "Fensteranordnung (Frames)", "window arrangement (frames)"},  // 20
    {3, editor::IdFramesTopBottom, "untereinander", "top - bottom window"},  // 21
    {3, editor::IdFramesLeftRight, "nebeneinander", "left - right window"},  // 22
    {2, editor::IdChapterId, "Kapitel-ID", "chapter ID"},  // 23
    {1, editor::IdFont, "Schrift", "font"},  // 24
    {2, editor::MenuIdFontLine, "normal", "normal"},  // 25
    {2, editor::IdAlternateFont, "alternativ", "alternate"},  // 26
    {1, editor::IdLists, "Liste", "list"},  // 27
    {2, editor::MenuIdListSingle, "unsortiert einfach", "unsorted single"},  // 28
    {2, editor::MenuIdListTwoLevels, "unsortiert zwei Ebenen", "unsorted two levels"},  // 29
    {2, editor::IdListSortedSingle, "sortiert einfach", "sorted single"},  // 30
    {2, editor::IdListSortedTwoLevels, "sortiert zwei Ebenen", "sorted two levels"},  // 31
    {1, editor::MenuIdGraphic, "Grafik", "graphic"},  // 32
    {2, editor::IdGraphicCentred, "mittig", "centered"},  // 33
    {2, editor::IdGraphicLeft, "links", "left"},  // 34
    {2, editor::IdGraphicRight, "rechts", "right"},  // 35
    {2, editor::IdGraphicInText, "neue im Text", "new in text"},  // 36
    {2, editor::IdGraphicReuse, "nochmals im Text", "reuse in text"},  // 37
    {1, editor::IdLinks, "Querverweis", "index entry"},  // 38
    {2, editor::MenuIdIndexEntry, "markieren (auto)", "mark (auto)"},  // 39
    {3, editor::IdMarkWord, "Wort in Text", "word in text"},  // 40
    {3, editor::IdMarkExpression, "Ausdruck in Text", "expression in text"},  // 41
    {3, editor::IdIndexOutsideText, "au\xE1" "erhalb Text", "outside text"},  // 42
    {2, editor::IdMarkTurned, "markieren vertauscht (auto)", "mark turned (auto)"},  // 43
    {3, editor::IdMarkTurnedExpression, "Ausdruck in Text", "expression in text"},  // 44
    {3, editor::IdTurnedOutsideText, "au\xE1" "erhalb Text", "outside text"},  // 45
    {2, editor::IdExternalLinks, "extern", "external"},  // 46
    {3, editor::IdLinkInternet, "ins Internet", "to the internet"},  // 47
    {3, editor::IdLinkProgram, "Programm starten", "execute program"},  // 48
    {3, editor::IdLinkIpf, "von IPF zu IPF", "from IPF to IPF"},  // 49
    {1, editor::IdTables, "Tabelle", "table"},  // 50
    {2, editor::MenuIdTable, "mit Tab.\x81" "berschrift", "with title"},  // 51
    {2, editor::IdTableWithoutTitle, "ohne Tab.\x81" "berschrift", "without title"},  // 52
    {2, editor::IdTableSwitches, "Parameter", "parameter"},  // 53
    {3, editor::IdTablePosition, "Ausrichtung in Zellen", "orientation in cells"},  // 54
    {4, editor::IdTableLeft, "links", "left"},  // 55
    {4, editor::IdTableRight, "rechts", "right"},  // 56
    {4, editor::IdTableCentred, "mittig", "centered"},  // 57
    {3, editor::IdTableFormattedCells, "formatierte Zellen", "formatted cells"},  // 58
    {3, editor::IdTableEmptyCells, "leere Zellen", "empty cells"},  // 59
    {3, editor::IdTableJoinChar, "anderes Bindezeichen statt \"+\"", "change \"+\" concatenating char"},  // 60
    {3, editor::IdTableTags, "deckender Hintergrund", "covering background"},  // 61
    {1, editor::MenuIdFootnote, "Fu\xE1note", "footnote"},  // 62
    {2, editor::MenuIdFootnote, "neue Fu\xE1note", "new footnote"},  // 63
    {2, editor::IdFootnoteFont, "mit anderer Schrift", "with another font"},  // 64
    {2, editor::IdFootnoteWindowSize, "Fu\xE1notenfenster-Gr\x94\xE1" "e", "footnote window size"},  // 65
    {2, editor::IdFootnoteLinkText, "Markierungstext", "link text"},  // 66
    {2, editor::IdFootnoteLinkGraphic, "Markierungsgrafik", "link graphic"},  // 67
    {1, editor::IdMargins, "R\x84nder und Formatierung", "margin and formatting"},  // 68
    {2, editor::IdLeftMargin, "linker Rand", "left margin"},  // 69
    {2, editor::IdFormatting, "Formatieren", "formatting"},  // 70
    {2, editor::IdCentredText, "zentrieren", "centered text"},  // 71
    {2, editor::IdAutoMargin, "Automatischer Rand", "auto margin"},  // 72
    {1, editor::IdConditions, "If-Bedingungen", "if-conditions"},  // 73
    {2, editor::MenuIdIfCondition, "IF bzw. END", "IF respectively END"},  // 74
    {2, editor::IdIfEnd, "IF-END", "IF-END"},  // 75
    {2, editor::IdIfElseEnd, "IF-ELSE-END", "IF-ELSE-END"},  // 76
    {1, editor::MenuIdComment, "Kommentar", "comment"},  // 77
    {1, editor::IdHtmlIpf, "HTML/IPF Code", "HTML/IPF code"},  // 78
    {2, editor::IdIpfCommand, "ein IPF Befehl", "one IPF command"},  // 79
    {2, editor::MenuIdHtmlDirect, "HTML direkt eingeben", "embed HTML directly"},  // 80
    {2, editor::IdHtmlInText, "<HTML-Kommando> in normal text", "<HTML command> in normal text"},  // 81
    {3, editor::IdHtmlInTextOn, "an", "enable"},  // 82
    {3, editor::IdHtmlInTextOff, "aus", "disable"},  // 83
    {2, editor::IdHtmlFile, "HTML-Datei einbinden", "embed HTML file"},  // 84
}};

// Appends one outline entry and works out its parent from the level alone, by comparing it with
// the level of the row before. LETZTERVONEBENE keeps the number of the last entry on each level,
// INDEX the number the next entry gets and AKTEBENE the level of the last row. Rows must arrive in
// display order, and a deeper row must lie just one level below the row before it, or its parent
// is taken from a slot that the current branch has not set.
void OutlineBuilder::FKTZEILE(int level, CommandId id, std::string_view german, std::string_view english) {
  // The clamp keeps level usable as an index and level - 1 at 0 or above. Slot 0 of
  // LETZTERVONEBENE is never written in this method, since the lowest level after the clamp is 1.
  level = std::clamp(level, 1, static_cast<int>(LETZTERVONEBENE.size()) - 1);
  OutlineEntry entry;
  // Numbers count from 1: the sibling lookup below takes entry n from position n - 1 of entries_.
  // INDEX must therefore stay one ahead of the vector's size, and 0 is left to mean no entry.
  entry.number = INDEX;
  entry.level = level;
  // The command does not identify an entry: rows 4 and 5 of kOutline share IdHeadings, and rows 62
  // and 63 share MenuIdFootnote. Code that needs one certain entry has to go by its number.
  entry.command = id;
  // The language is settled here, as the text is copied into the entry; showing the other language
  // takes a newly built outline.
  entry.text = std::string(language_ == 1 ? german : english);
  if (level > AKTEBENE) {
    // A step down: the last entry of the level above is the parent. Row 6 of kOutline, on level 3,
    // follows row 5 on level 2, so slot 2 holds 5 and row 6 goes under entry 5.
    entry.parent = LETZTERVONEBENE[static_cast<std::size_t>(level - 1)];
  } else {
    // Beside the last entry of this level: under the same parent.
    const int sibling = LETZTERVONEBENE[static_cast<std::size_t>(level)];
    // Reached by staying on a level or climbing back. Row 12 of kOutline returns from level 3 to
    // level 2; the last entry on level 2 is number 5, stored at position 4 with parent 4, so row
    // 12 goes under entry 4 too. A slot still at 0 means that the level has had no entry yet, and
    // the new one gets parent 0.
    entry.parent = sibling == 0 ? 0 : entries_[static_cast<std::size_t>(sibling - 1)].parent;
  }
  entries_.push_back(std::move(entry));
  // The slot may change only now that the parent is known. Set before the lookup, it would make
  // the entry its own sibling and send the read past the end of entries_.
  LETZTERVONEBENE[static_cast<std::size_t>(level)] = INDEX;
  // Slots of deeper levels keep their old numbers. They do not mislead the next step down by one
  // level, which reads the slot of the level set just now.
  AKTEBENE = level;
  ++INDEX;
}

// Each call starts a fresh builder, and parents depend on the levels alone. Numbers and parents
// therefore come out the same in both languages, so an entry number can be carried over when the
// outline is rebuilt in the other one.
std::vector<OutlineEntry> BuildOutline(int language) {
  OutlineBuilder builder(language);
  for (const OutlineRow& row : kOutline) builder.FKTZEILE(row.level, row.command, row.german, row.english);
  return builder.Entries();
}

// --- Help texts ---

namespace {

// One to three sentences explaining the commands `first` to `last`.  The
// beginning of a text that starts with a dot spells the command the way
// `DotCommandHelpText` recognises it in that language.
struct HelpTextRow {
  // Both ends belong to the range, and a row for a single command names it twice. A range such as
  // IdGraphicInText to IdGraphicReuse covers whatever identifiers have values between the two, so
  // it depends on how the identifiers are numbered.
  CommandId first;
  CommandId last;
  // To be recognised from a line, a text needs its dot in position 1, the command's capital
  // letters in 2 and 3 and the beginning of the argument in 5 to 7. The two languages may spell a
  // command differently: the text of IdFrames begins with .FA in German and with .WA in English.
  std::string_view german;
  std::string_view english;
};

// Two rows of the table share this text: the one for the on and off entries and the one for
// IdHtmlInText. It does not begin with a dot, so Recognise passes over it, and lines with .HC are
// found through kFixedKeys instead. The literal is split after \x81 where a b follows, because a
// hex escape swallows every hex digit that comes next.
constexpr std::string_view kHtmlInTextGerman =
    "Im Text nach dem Befehl .HC AN werden HTML-Kommandos in spitzen Klammern unver\x84ndert ins HTML "
    "\x81" "bernommen, bis .HC AUS. Ohne .HC AN erscheinen spitze Klammern als Zeichen.";
constexpr std::string_view kHtmlInTextEnglish =
    "In the text which follows .HC ON, HTML commands in angle brackets are written into the HTML unchanged, up to "
    ".HC OFF. Without .HC ON angle brackets are shown as characters.";

// CommandHelpText takes the first row whose range holds the identifier, so where ranges overlap
// the earlier row wins. Recognising a line goes by ascending identifier instead, whatever the
// order of the rows. Texts that begin with a word, such as those for lists, cannot be matched by a
// typed line and are reached by identifier or through a fixed key. The rows for IdIgnoreCase and
// IdGraphicsDirectory have no entry in kOutline; their texts spell .IU and .BD for the recognition
// of lines.
constexpr HelpTextRow kHelpTexts[] = {
    {editor::MenuIdFontLine, editor::MenuIdFontLine,
     ".SNX: Schrift normal: der folgende Text steht in der Schrift des Buchstabens X, die in den "
     "Projekt-Einstellungen (Seite Font Chars) festgelegt ist. .SN ohne Buchstaben kehrt zur Standardschrift "
     "zur\x81" "ck.",
     ".SFX: set font: the following text is written in the font of the letter X, which the project settings define "
     "(page Font Chars). .SF without a letter returns to the standard font."},
    {editor::MenuIdListSingle, editor::MenuIdListSingle,
     "Einfache Liste: jede Zeile, die mit dem ersten Listenzeichen und einem Leerzeichen beginnt, ist ein "
     "Listenpunkt. Die Liste endet nach einer Leerzeile beim n\x84" "chsten Absatz ohne Listenzeichen.",
     "Single list: every line that begins with the first list character and a blank is a list item. The list ends "
     "after an empty line at the next paragraph without a list character."},
    {editor::MenuIdListTwoLevels, editor::MenuIdListTwoLevels,
     "Liste mit zwei Ebenen: Zeilen mit dem ersten Listenzeichen bilden die erste Ebene, einger\x81" "ckte Zeilen "
     "mit dem zweiten Listenzeichen die zweite Ebene darunter.",
     "two level list: lines with the first list character make the first level, indented lines with the second "
     "list character the second level below them."},
    {editor::MenuIdGraphic, editor::MenuIdGraphic,
     ".BM Dateiname: setzt die Grafik als eigenen Absatz. Ohne Endung nimmt HTML die GIF-Datei, die anderen "
     "Zielformate die BMP-Datei dieses Namens.",
     ".BM filename: places the graphic as a paragraph of its own. Without an extension HTML takes the GIF file and "
     "the other targets the BMP file of that name."},
    {editor::MenuIdHtmlDirect, editor::MenuIdHtmlDirect,
     "Zwischen .HTML und .QUILLMARK kann reiner HTML-Text eingegeben werden. In anderen Zielformaten wird dieser "
     "Abschnitt \x81" "bersprungen.",
     "Between .HTML and .QUILLMARK you can enter pure HTML. In the other target formats, this section will be "
     "omitted."},
    {editor::MenuIdComment, editor::MenuIdComment,
     "..  Hinter .. steht ein Kommentar: die Zeile wird nicht verarbeitet und erscheint nicht im Zielformat.",
     "..  Behind .. stands a comment: the line is not compiled and never reaches the output."},
    {editor::IdIpfCommand, editor::IdIpfCommand,
     ".:. Eingabe eines IPF-Kommandos: der Rest der Zeile nach .: geht unver\x84ndert in die IPF-Datei, z. B. "
     ".:.br. Die anderen Zielformate \x81" "bergehen die Zeile.",
     ".:. IPF command in one line: the rest of the line after .: goes into the IPF file unchanged, e.g. .:.br. The "
     "other targets skip the line."},
    {editor::IdHtmlInTextOn, editor::IdHtmlInTextOff, kHtmlInTextGerman, kHtmlInTextEnglish},
    {editor::IdHtmlInText, editor::IdHtmlInText, kHtmlInTextGerman, kHtmlInTextEnglish},
    {editor::IdHtmlFile, editor::IdHtmlFile,
     ".HF Dateiname: f\x81gt an dieser Stelle den Inhalt einer HTML-Datei in die HTML-Seite ein.",
     ".HF filname: inserts the contents of an HTML file into the HTML page at this place."},
    {editor::IdSubchapterLinks, editor::IdSubchapterLinks,
     ".SC: legt fest, wie am Ende eines Kapitels die Querverweise auf seine Unterkapitel getrennt werden: LIST, "
     "PARAGRAPH, RETURN oder beliebige Trennzeichen.",
     ".SC: sets how the links to the subchapters at the end of a chapter are separated: LIST, PARAGRAPH, RETURN or "
     "separation chars of your choice."},
    {editor::IdSubchapterLinksList, editor::IdSubchapterLinksList,
     ".SC LIST: die \x9A" "berschriften der Unterkapitel wird als unsortierte Liste dargestellt.",
     ".SC LIST: the headings of subchapters are an unordered list."},
    {editor::IdSubchapterLinksEmptyLine, editor::IdSubchapterLinksEmptyLine,
     ".SC PARAGRAPH: jeder Querverweis auf ein Unterkapitel steht in einem eigenen Absatz, mit einer Leerzeile "
     "dazwischen.",
     ".SC PARAGRAPH: every link to a subchapter stands in a paragraph of its own, with an empty line between them."},
    {editor::IdSubchapterLinksLineByLine, editor::IdSubchapterLinksLineByLine,
     ".SC RETURN: jeder Querverweis auf ein Unterkapitel steht in einer eigenen Zeile (Standard).",
     ".SC RETURN: every link to a subchapter stands on a line of its own (the default)."},
    {editor::IdSubchapterLinksUserText, editor::IdSubchapterLinksUserText,
     ".SC [beliebig]: die Querverweise auf die Unterkapitel stehen in einer Zeile, getrennt durch den angegebenen "
     "Text, z. B. .SC \" - \".",
     ".SC [user text]: the links to the subchapters stand in one line, separated by the given text, e.g. .SC \" - "
     "\"."},
    {editor::IdFrames, editor::IdFrames,
     ".FA: Fensteranordnung: das n\x84" "chste Kapitel wird in zwei oder drei Fenstern gezeigt (HTML-Frames, "
     "IPF-Fenster): der Kapiteltext im ersten, seine Unterkapitel in den anderen.",
     ".WA: window arrangement: the next chapter is shown in two or three windows (HTML frames, IPF windows): the "
     "chapter's text in the first, its subchapters in the others."},
    {editor::IdFramesTopBottom, editor::IdFramesTopBottom,
     ".FA hori 30: teilt das Fenster waagerecht in ein oberes und ein unteres Fenster; das obere erh\x84lt 30 "
     "Prozent der H\x94he.",
     ".WA hori 30: divides the window into a top and a bottom window; the top one gets 30 percent of the height."},
    {editor::IdFramesLeftRight, editor::IdFramesLeftRight,
     ".FA verti 30: teilt das Fenster senkrecht in ein linkes und ein rechtes Fenster; das linke erh\x84lt 30 "
     "Prozent der Breite.",
     ".WA verti 30: divides the window into a left and a right window; the left one gets 30 percent of the width."},
    {editor::IdChapterId, editor::IdChapterId,
     ".ID NAME: gibt dem Kapitel nach seiner \x9A" "berschrift einen Namen aus einem Wort: den Namen seiner "
     "HTML-Seite, seines IPF-Panels oder seines Winhelp-Kontexts.",
     ".ID NAME: gives the chapter after its heading a name of one word: the name of its HTML page, IPF panel or "
     "Winhelp context."},
    {editor::IdAlternateFont, editor::IdAlternateFont,
     ".SAX: alternative Schrift: Text zwischen zwei alternativ-Umschaltern steht in der Schrift des Buchstabens X. "
     "Markieren Sie zuvor den Text mit der Maus.",
     ".AFX: alternate font: text between two alternate toggle characters is written in the font of the letter X. "
     "Select the text with the mouse first."},
    {editor::IdFont, editor::IdFont,
     ".SNX, .SAX: Schriften werden mit Buchstaben benannt und in den Projekt-Einstellungen (Seite Font Chars) "
     "festgelegt: .SN gilt f\x81r den folgenden Text, .SA zwischen alternativ-Umschaltern.",
     ".SFX, .SAX: fonts are named by letters and defined in the project settings (page Font Chars): .SF holds for "
     "the following text, .SA between alternate toggle characters."},
    {editor::IdListSortedSingle, editor::IdListSortedTwoLevels,
     ".SL: die folgenden Listen werden nummeriert (sortiert), bis .UL wieder Listen mit Aufz\x84hlungszeichen "
     "einschaltet.",
     ".SL: the following lists are numbered (sorted), until .UL switches back to lists with bullets."},
    {editor::IdGraphicCentred, editor::IdGraphicCentred,
     ".BM MITTE: die folgenden Grafiken (.BM Dateiname) werden mittig gesetzt.",
     ".BM CENTER: the following graphics (.BM filename) are centred."},
    {editor::IdGraphicLeft, editor::IdGraphicLeft,
     ".BM LINKS: die folgenden Grafiken (.BM Dateiname) werden links gesetzt.",
     ".BM LEFT: the following graphics (.BM filename) are placed at the left."},
    {editor::IdGraphicRight, editor::IdGraphicRight,
     ".BM RECHTS: die folgenden Grafiken (.BM Dateiname) werden rechts gesetzt.",
     ".BM RIGHT: the following graphics (.BM filename) are placed at the right."},
    {editor::IdGraphicInText, editor::IdGraphicReuse,
     ".BTX Dateiname: das Zeichen X steht im Text f\x81r die Grafik, z. B. ein kleines Symbol. .BT mit dem Zeichen "
     "allein macht es wieder zu einem gew\x94hnlichen Zeichen.",
     ".BTX Filename: the character X stands for the graphic in the running text, e.g. a small symbol. .BT with the "
     "character alone makes it an ordinary character again."},
    {editor::IdIndexOutsideText, editor::IdIndexOutsideText,
     ".IN, .SW: der Rest der Zeile wird Stichwort und Querverweis-Ziel des aktuellen Kapitels, ohne im Text zu "
     "erscheinen.",
     ".IN: the rest of the line becomes an index entry and link target of the current chapter, without being "
     "written into the text."},
    {editor::IdTurnedOutsideText, editor::IdTurnedOutsideText,
     ".IV, .SV: wie .IN, aber vertauscht: der Index f\x81hrt den Ausdruck unter seinem letzten Wort, z. B. Meier, "
     "Fritz.",
     ".IT: same as .IN, but turned: the index lists the phrase under its last word, e.g. Smith, John."},
    {editor::IdLinkInternet, editor::IdLinkInternet,
     ".URL [Internet-Adresse], gefolgt von .IN-Zeilen und .LOCAL: die Stichw\x94rter dieses Abschnitts werden zu "
     "Querverweisen auf die Internet-Adresse.",
     ".URL [internet address], follwed by .IN lines and .LOCAL: the index entries of this section become links to "
     "the internet address."},
    {editor::IdLinkProgram, editor::IdLinkProgram,
     ".EX Programmname.exe [Parameter] und darunter .IN-Zeilen, abgeschlossen mit .EX: die Stichw\x94rter starten "
     "das Programm (IPF und Winhelp).",
     ".EX Programname.exe [Parameter], followed by .IN lines and closed by .EX: the index entries start the "
     "program (IPF and Winhelp)."},
    {editor::IdLinkIpf, editor::IdLinkIpf,
     ".EX ipfdatei.hlp, .ID EXTERNE_ID, .IN Ausdruck, .EX: der Ausdruck \x94" "ffnet das Kapitel EXTERNE_ID einer "
     "anderen IPF-Hilfedatei.",
     ".EX ipffile.hlp, .ID EXTERNAL_ID, .IN phrase, .EX: the phrase opens the chapter EXTERNAL_ID of another IPF "
     "help file."},
    {editor::IdDuplicateHeading, editor::IdDuplicateHeading,
     ".DP: macht die \x9A" "berschriften der angegebenen Ebenen zu Stichw\x94rtern: # Querverweis-Ziel, ## auch im "
     "Index, ein Schriftbuchstabe wiederholt sie am Seitenanfang, ein Komma vertauscht. .DP- schaltet ab.",
     ".DP: makes the headings of the given levels index words: # a link target, ## also in the index, a font "
     "letter repeats them at the top of the page, a comma turns them. .DP- switches it off."},
    {editor::IdCounters, editor::IdCounters,
     ".NR, .HD: .NR Zahl gibt der n\x84" "chsten HTML-Seite diese Nummer, .HD Zahl der n\x84" "chsten "
     "\x9A" "berschrift. So bleiben Seitennamen und #hd-Marken gleich, wenn Kapitel hinzukommen.",
     ".NR, .HD: .NR number gives the next HTML page this number, .HD number the next heading. So page names and "
     "#hd anchors stay the same when chapters are added."},
    {editor::MenuIdTable, editor::MenuIdTable,
     "erzeugt eine Tabelle mit Tabellen\x81" "berschrift: .TA Titel, die Zeilen der Tabelle (Zellen getrennt durch "
     "mindestens zwei Leerzeichen) und .TA am Ende.",
     "creates a table with a title: .TA title, the rows of the table (cells separated by two or more blanks) and "
     ".TA at the end."},
    {editor::IdTableWithoutTitle, editor::IdTableWithoutTitle,
     "erzeugt eine Tabelle ohne Tabellen\x81" "berschrift: .TA NO, die Zeilen der Tabelle und .TA am Ende.",
     "creates a table without a title: .TA NO, the rows of the table and .TA at the end."},
    {editor::IdTableFormattedCells, editor::IdTableFormattedCells,
     ".TW (nur HTML) Tabelle mit formatierten Zellen: der fortgesetzte Text einer Zelle wird mit einem Leerzeichen "
     "statt mit einem Zeilenumbruch verbunden.",
     ".TW (only HTML) table with formatted cells: the continued text of a cell is joined by a blank instead of a "
     "line break."},
    {editor::IdTableEmptyCells, editor::IdTableEmptyCells,
     ".TE table empty: fortgesetzte Zellen erstrecken sich nicht \x81" "ber mehrere Zeilen; leere Zellen bleiben "
     "leer.",
     ".TE table empty: continued cells do not span several rows; empty cells stay empty."},
    {editor::IdTableJoinChar, editor::IdTableJoinChar,
     ".TC table char: .TC Zeichen setzt ein anderes Bindezeichen statt \"+\", mit dem eine Zelle in der Zelle "
     "darunter fortgesetzt wird.",
     ".TC table char: .TC character sets another concatenating char instead of \"+\", which continues a cell in "
     "the cell below."},
    {editor::IdTableTags, editor::IdTableTags,
     ".TT table tags (nur HTML): die Attribute des TABLE-Tags, z. B. .TT BORDER CELLPADDING=5 BGCOLOR=\"#D0D0D0\" "
     "f\x81r einen deckenden Hintergrund.",
     ".TT table tags (only HTML): the attributes of the TABLE tag, e.g. .TT BORDER CELLPADDING=5 "
     "BGCOLOR=\"#D0D0D0\" for a covering background."},
    {editor::IdFootnoteWindowSize, editor::IdFootnoteWindowSize,
     ".FS (nur HTML): Das HTML-Fu\xE1notenfenster l\x84\xE1t sich in der Gr\x94\xE1" "e ver\x84ndern, und zwar in "
     "Prozent des Gesamtfensters. Sinnvolle Werte sind 10 bis 30. Standard ist 15.",
     ".FS (only HTML): You can change the HTML footnote window size. The number is a percent value. Good values "
     "are from 10 to 30. Default is 15."},
    {editor::IdFootnoteLinkText, editor::IdFootnoteLinkText,
     ".FT: .FT Text legt den Text fest, der im Text f\x81r einen Fu\xE1noten-Link steht (Standard ** bzw. * bei "
     "IPF).",
     ".FT: .FT text sets the text that stands in the running text for a footnote link (** by default, * for IPF)."},
    {editor::IdFootnoteLinkGraphic, editor::IdFootnoteLinkGraphic,
     ".BT+.FT: mit .BTX Grafik und .FTX markiert statt eines Textes eine kleine Grafik die Fu\xE1noten-Links.",
     ".BT+.FT: with .BTX graphic and .FTX a small graphic instead of a text marks the footnote links."},
    {editor::IdLeftMargin, editor::IdLeftMargin,
     ".LM 10 verstellt den linken Rand der folgenden Abs\x84tze um zehn Schritte nach rechts; .LM 0 kehrt zum "
     "linken Rand zur\x81" "ck.",
     ".LM 10 sets the left margin of the following paragraphs ten steps to the right; .LM 0 returns to the left "
     "edge."},
    {editor::IdFormatting, editor::IdFormatting,
     ".FM AUS bzw. .FM AN: zwischen .FM AUS und .FM AN wird der Text nicht umbrochen: jede Zeile des Quelltextes "
     "ist eine Zeile im Zielformat.",
     ".FM ON / OFF: between .FM OFF and .FM ON the text is not wrapped: every line of the source is a line of the "
     "output."},
    {editor::IdCentredText, editor::IdCentredText,
     ".OC AN bzw. AUS: die Zeilen zwischen .OC AN und .OC AUS werden zentriert.",
     ".OC ON / OFF: the lines between .OC ON and .OC OFF are centred."},
    {editor::IdAutoMargin, editor::IdAutoMargin,
     ".AM AUS bzw. AN: schaltet den automatischen Rand ab oder an: bei AN wird ein Absatz, der mit Leerzeichen "
     "beginnt, um ihre Anzahl einger\x81" "ckt.",
     ".AM OFF / ON: switches the automatic margin off or on: while it is on, a paragraph that begins with blanks "
     "is indented by their number."},
    {editor::MenuIdIfCondition, editor::MenuIdIfCondition,
     "Wenn zuletzt .IF eingegeben wurde, wird die Bedingung mit .END geschlossen, sonst eine neue Bedingung mit "
     ".IF begonnen.",
     "If .IF was entered last, the condition is closed by .END, otherwise a new condition is started by .IF."},
    {editor::IdIfEnd, editor::IdIfEnd,
     "Es wird die Befehlsfolge .IF Bedingung ... .END eingef\x81gt: der Text dazwischen erscheint nur, wenn die "
     "Bedingung gesetzt ist.",
     "The command sequence .IF condition ... .END is inserted: the text between them is written only when the "
     "condition is set."},
    {editor::IdIfElseEnd, editor::IdIfElseEnd,
     "Es wird die Befehlsfolge .IF Bedingung ... .ELSE ... .END eingef\x81gt: der Text nach .ELSE erscheint, wenn "
     "die Bedingung nicht gesetzt ist.",
     "The command sequence .IF condition ... .ELSE ... .END is inserted: the text after .ELSE is written when the "
     "condition is not set."},
    {editor::IdHeadings, editor::HeadingCommand(6),
     ".1 bis .6: \x9A" "berschrift erster bis sechster Ordnung. Bei Quillmark MUSS der Text mit "
     "\x9A" "berschriften gegliedert werden (mindestens eine).",
     ".1 to .6: Heading level one to six. A Quillmark text HAS TO BE structured with headings (at least one)."},
    {editor::MenuIdTitle, editor::MenuIdTitle,
     ".TI: der Titel des Hypertexts steht in der Zeile nach .TI (oder dahinter). Er ist Titel der HTML-Seiten, des "
     "Hilfefensters und des Inhaltsverzeichnisses.",
     ".TI: the title of the hypertext stands on the line after .TI (or behind it). It is the title of the HTML "
     "pages, of the help window and of the contents."},
    {editor::MenuIdIndexEntry, editor::MenuIdIndexEntry,
     "Markieren des Querverweis-Zieles: Befindet sich der Cursor in einem Wort, erh\x84lt es das Indexzeichen; ein "
     "mit der Maus markierter Ausdruck wird eingeschlossen; in einer leeren Zeile entsteht .IN.",
     "Marking a link target: when the cursor stands in a word, it gets the index character; a phrase selected with "
     "the mouse is enclosed; on an empty line .IN is inserted."},
    {editor::MenuIdFootnote, editor::MenuIdFootnote,
     "Wenn noch keine Fu\xE1notenzeichen mit .FU festgelegt sind, wird .FU[] (oder .FU{}) eingef\x81gt. Der Text "
     "der Fu\xE1note steht im Text zwischen den beiden Zeichen.",
     "If no footnote chars are set by .FU yet, .FU[] (or .FU{}) is inserted. The text of the footnote stands in "
     "the running text between the two characters."},
    {editor::IdBackForwardButtons, editor::IdBackForwardButtons,
     ".<> : Bei IPF und Winhelp erh\x84lt der Text Vor- und Zur\x81" "ck-Navigationskn\x94pfe. Bei Winhelp wird "
     "au\xE1" "erdem ein \"Bisher\" Knopf eingerichtet.",
     ".<> : When compiling IPF or Winhelp, the text will get back- and forward navigation buttons. In addition, "
     "the Winhelp text will get a history button."},
    {editor::IdHeadingSize, editor::IdHeadingSize,
     ".HS 122334: legt mit sechs Ziffern von 1 bis 6 die Gr\x94\xE1" "e der HTML-\x9A" "berschriften der Ebenen 1 "
     "bis 6 fest. Standard ist 123456.",
     ".HS 122334: six digits from 1 to 6 set the size of the HTML headings of the levels 1 to 6. Default is 123456."},
    {editor::IdMarkTurned, editor::IdMarkTurned,
     "wie markieren (auto), aber vertauscht: der Index f\x81hrt den Ausdruck unter seinem letzten Wort (Meier, "
     "Fritz); im Text endet er mit einem Semikolon.",
     "same as mark (auto), but turned: the index lists the phrase under its last word (Smith, John); in the text "
     "it ends with a semicolon."},
    {editor::IdMarkWord, editor::IdMarkWord,
     "Markieren eines einzelnen Wortes: das Wort am Cursor erh\x84lt das Indexzeichen und wird Stichwort und "
     "Querverweis-Ziel.",
     "marking a single word: the word at the cursor gets the index character and becomes an index entry and link "
     "target."},
    {editor::IdMarkExpression, editor::IdMarkTurnedExpression,
     "Markieren des per Maus ausgew\x84hlten Ausdrucks: er wird zwischen Indexzeichen und Doppelpunkt (vertauscht: "
     "Semikolon) eingeschlossen und wird Stichwort und Querverweis-Ziel.",
     "marking the mouse-selected text: it is enclosed between the index character and a colon (turned: a "
     "semicolon) and becomes an index entry and link target."},
    {editor::IdIgnoreCase, editor::IdIgnoreCase,
     ".IU: Stichw\x94rter werden ab dieser Zeile ohne R\x81" "cksicht auf Gro\xE1- und Kleinschreibung gefunden.",
     ".IU: from this line on, index words are found without regard to upper and lower case."},
    {editor::IdFootnoteFont, editor::IdFootnoteFont,
     ".fu[]snX: die Fu\xE1noten (zwischen [ und ]) stehen in der Schrift des Buchstabens X.",
     ".fu[]sfX: the footnotes (between [ and ]) are written in the font of the letter X."},
    {editor::IdBeginning, editor::IdBeginning,
     "Ein Quillmark Quelltext mu\xE1 mit \x9A" "berschriften gegliedert sein; die erste ist eine \x9A" "berschrift "
     "erster Ebene (.1). Davor stehen Befehle f\x81r das ganze Dokument wie .TI, .<> und .FU.",
     "A Quillmark source text has to be structured by headings; the first one is of level one (.1). Before it "
     "stand the commands for the whole document, such as .TI, .<> and .FU."},
    {editor::IdLists, editor::IdLists,
     "Listen sind strukturierter Text: jede Zeile, die mit einem Listenzeichen (Projekt-Einst. - Spec. Chars) und "
     "einem Leerzeichen beginnt, ist ein Listenpunkt; das Zeichen gibt die Ebene an.",
     "Lists means structured text: every line that begins with a list character (project settings - Spec. Chars) "
     "and a blank is a list item; the character gives its level."},
    {editor::IdHtmlIpf, editor::IdHtmlIpf,
     "In den Quillmark Quelltext k\x94nnen HTML- und IPF-Befehle eingebettet werden: .: f\x81r eine IPF-Zeile, "
     ".HTML bis .QUILLMARK f\x81r HTML-Abschnitte, .HC f\x81r HTML im Text, .HF f\x81r HTML-Dateien.",
     "You can embed HTML- and IPF commands in the Quillmark source text: .: for one IPF line, .HTML to .QUILLMARK "
     "for HTML sections, .HC for HTML in the text, .HF for HTML files."},
    {editor::IdLinks, editor::IdLinks,
     "Querverweise und Index-Eintr\x84ge: Wird ein Wort oder Ausdruck einmal markiert, erscheint er im Index, und "
     "jedes weitere Vorkommen in anderen Kapiteln wird ein Querverweis dorthin.",
     "Links and Index: when a word or phrase is marked once, it appears in the index, and every further occurrence "
     "in other chapters becomes a link to that chapter."},
    {editor::IdExternalLinks, editor::IdExternalLinks,
     "Externe Querverweise sind Links, die aus dem Hypertext hinausf\x81hren: ins Internet (.URL), zu Programmen "
     "oder in andere IPF-Hilfedateien (.EX).",
     "External Links are links which lead out of the hypertext: to the internet (.URL), to programs or into other "
     "IPF help files (.EX)."},
    {editor::IdTables, editor::IdTables,
     ".TA: eine Tabelle steht zwischen .TA Titel (.TA NO ohne Titel) und .TA. Jede Zeile dazwischen ist eine "
     "Tabellenzeile; mindestens zwei Leerzeichen trennen die Zellen.",
     ".TA: a table stands between .TA title (.TA NO without a title) and .TA. Every line between them is a row of "
     "the table; two or more blanks separate the cells."},
    {editor::IdTablePosition, editor::IdTablePosition,
     ".TP table position (nur HTML): .TP LINKS, RECHTS oder MITTE richtet den Text in den Zellen der Tabelle aus.",
     ".TP table position (only HTML): .TP LEFT, RIGHT or CENTER aligns the text in the cells of the table."},
    {editor::IdTableSwitches, editor::IdTableSwitches,
     "Schalter zur Modifikation von Tabellen: .TP, .TW, .TE, .TC und .TT stehen unter der Zeile .TA Titel und "
     "gelten f\x81r diese Tabelle (.TC und .TT auch f\x81r die folgenden).",
     "switches to modify tables: .TP, .TW, .TE, .TC and .TT stand below the line .TA title and hold for that table "
     "(.TC and .TT also for the following ones)."},
    {editor::IdMargins, editor::IdMargins,
     "linken Rand verstellen (.LM), Formatierung ab- und anschalten (.FM), Zeilen zentrieren (.OC) und den "
     "automatischen Rand f\x81r einger\x81" "ckte Abs\x84tze schalten (.AM).",
     "changing left margin (.LM), switching the formatting off and on (.FM), centring lines (.OC) and switching "
     "the automatic margin of indented paragraphs (.AM)."},
    {editor::IdConditions, editor::IdConditions,
     ".IF Bedingung, .ELSE, .END: If-Bedingungen: \x81" "bertr\x84gt nur dann bestimmte Teile des Quelltextes ins "
     "Zielformat, wenn die entsprechenden Bedingungen (Projekt-Einst. - Main) gesetzt wurden. HTML, WINHELP, "
     "HTMLHELP, IPF wird autom. gesetzt.",
     ".IF condition, .ELSE, .END: if-conditions: only compiles specific source text to the output file. The "
     "conditions are set in the project settings - main page. HTML IPF WINHELP WINHELP3 WINHELP4 HTML HTMLHELP is "
     "set automatically."},
    {editor::IdGraphicsDirectory, editor::IdGraphicsDirectory,
     ".BD Verzeichnis\\ stellt das Verzeichnis bei IPF und RTF jedem Grafik-Dateinamen voran.",
     ".BD Dirname\\ places the directory before every graphics file name in IPF and RTF."},
};

// The answer for a line that neither a fixed key nor the texts of either language recognise. An
// empty line and one of fewer than three characters end here as well, because the two command
// letters are missing.
constexpr std::string_view kUnknownGerman = "unbekannter Punktbefehl";
constexpr std::string_view kUnknownEnglish = "unknown dot command";

// The identifiers `DotCommandHelpText` scans.
constexpr CommandId kFirstScanned = editor::kFirstDotCommandId + 1;
// The scan includes this identifier, which makes 300 in all. A command numbered outside the range
// still has its text in CommandHelpText, but a line can reach it only through kFixedKeys, so new
// identifiers must stay inside the range or the range must grow with them.
constexpr CommandId kLastScanned = editor::kFirstDotCommandId + 300;

// Keys that stand for a command whose help text begins otherwise, in both
// languages.
struct FixedKey {
  // Two capital letters, compared with the second and third characters of the line. A longer key
  // could never match, since just two characters are compared.
  std::string_view key;
  // Needs a row in kHelpTexts; otherwise the line would be answered with an empty text instead of
  // the message for an unknown command.
  CommandId command;
};
// These keys are tried before any help text and override one that begins with the same letters. HT
// and QU lead to a text that begins with a word, UL to one that begins with .SL, and EL and EN to
// the one for .IF. FU is needed although the text of IdFootnoteFont begins with .fu, because small
// letters there do not spell a command. Only two letters count, so .END is found under EN.
constexpr FixedKey kFixedKeys[] = {
    {"HT", editor::MenuIdHtmlDirect}, {"QU", editor::MenuIdHtmlDirect}, {"HC", editor::IdHtmlInText},
    {"FU", editor::MenuIdFootnote},   {"UL", editor::IdListSortedSingle},       {"SW", editor::IdIndexOutsideText},
    {"SV", editor::IdTurnedOutsideText},      {"HD", editor::IdCounters},               {"EL", editor::IdConditions},
    {"EN", editor::IdConditions},
};

// Changes only a to z, whatever the locale. Bytes above 127, which stand for umlauts, pass
// unchanged even where char is signed; the library's toupper must not be given such negative
// values.
char Capital(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Characters `from` to `to` (counted from 1) of both texts, the letters "a"
// to "z" capitalised on the side of `line` and, with `foldText`, of `text`
// too.  A position beyond the end of either text matches nothing.
bool SameCharacters(std::string_view text, std::string_view line, std::size_t from, std::size_t to, bool foldText) {
  // Testing against the highest position keeps every index of the loop inside both views. For
  // positions 5 to 7, .AM ON with its six characters fails here, while .AM OFF with seven goes on
  // to the comparison. The lowest position must be at least 1, as the loop starts at from - 1.
  if (text.size() < to || line.size() < to) return false;
  for (std::size_t i = from - 1; i < to; ++i) {
    // The line is capitalised in either case, so with an unfolded text only capitals can match;
    // that is how the command letters are compared. For the argument the text is folded too,
    // because some texts write it small: .WA hori 30 has hor in positions 5 to 7, which must equal
    // the HOR made from the line.
    const char t = foldText ? Capital(text[i]) : text[i];
    if (t != Capital(line[i])) return false;
  }
  return true;
}

// What the help texts of one language make of a line: the first identifier
// whose text spells the line's command, and the first whose text also
// agrees with the line's characters 5 to 7 (its argument's beginning).
struct Recognised {
  // In both fields 0 stands for not found, so no identifier in the scanned range may be 0.
  CommandId first = 0;
  // Set only when first is set as well, since the letters are compared before the argument. The
  // two are equal when the first text with the right letters also agrees in the argument.
  CommandId full = 0;
};

// Looks up the text of one identifier after another in ascending order, so among commands with the
// same letters the lowest identifier is the fallback. The line .sc list shows why the search goes
// on after that: the general English text for .SC agrees in the letters only, the text .SC LIST
// also in LIS. The first character of the line is not looked at and leading blanks are not
// skipped, so the dot has to stand at the very start.
Recognised Recognise(std::string_view line, int language) {
  Recognised found;
  for (CommandId id = kFirstScanned; id <= kLastScanned; ++id) {
    // Identifiers covered by one row yield the same text, so the lowest scanned one stands for the
    // whole range. The help shown in the end is the same for each of them.
    const std::string_view text = CommandHelpText(id, language);
    // An identifier without a row yields an empty text, and that test has to come first because
    // front() needs at least one character.
    if (text.empty() || text.front() != '.' || !SameCharacters(text, line, 2, 3, false)) continue;
    if (found.first == 0) found.first = id;
    if (SameCharacters(text, line, 5, 7, true)) {
      // A full match ends the scan, so where two texts share both the letters and the argument's
      // beginning, the lower identifier wins.
      found.full = id;
      break;
    }
  }
  return found;
}

}  // namespace

// The first range that holds the identifier decides, and an identifier outside them all gives an
// empty view. The views point into string literals, so they stay valid for as long as the program
// runs and need not be copied.
std::string_view CommandHelpText(CommandId id, int language) {
  for (const HelpTextRow& row : kHelpTexts) {
    if (id >= row.first && id <= row.last) return language == 1 ? row.german : row.english;
  }
  return {};
}

// Finds the command first and fetches its text afterwards in the language asked for, even when the
// line is spelt in the other. With language 1 the line .WA hori 30 is recognised by its English
// text and answered with the German one, which begins with .FA hori 30.
std::string_view DotCommandHelpText(std::string_view line, int language) {
  // The test protects the reads of line[1] and line[2]. A shorter line falls through to the scans,
  // which reject it as well.
  if (line.size() >= 3) {
    const char key[2] = {Capital(line[1]), Capital(line[2])};
    for (const FixedKey& fixed : kFixedKeys) {
      // The array has no terminating null, so the length 2 has to be given.
      if (fixed.key == std::string_view(key, 2)) return CommandHelpText(fixed.command, language);
    }
  }
  // A command spelt as the other language spells it counts as well; a full
  // match in either spelling wins over a command recognised by its letters
  // alone.
  const Recognised own = Recognise(line, language);
  // The English outcome for .BM MITTE shows the order: the English texts agree in BM alone, while
  // the German text .BM MITTE also agrees in MIT, so the centring command wins over the first
  // English one with BM. The other language is scanned only when the first scan has found no full
  // match.
  const CommandId command = own.full != 0 ? own.full : [&] {
    const Recognised other = Recognise(line, language == 1 ? 0 : 1);
    if (other.full != 0) return other.full;
    // Neither spelling gave a full match, so the letters decide and the language asked for goes
    // first. A bare .SF with language 1 has no German text and is found through the English one.
    // If both scans found nothing, 0 is passed on.
    return own.first != 0 ? own.first : other.first;
  }();
  if (command == 0) return language == 1 ? kUnknownGerman : kUnknownEnglish;
  return CommandHelpText(command, language);
}

// --- Help topics ---

namespace {

struct CodeRange {
  int first = 1;  // an unused range is empty
  // Rows with fewer than three ranges leave the rest to these defaults, under which no code is
  // both at least 1 and at most 0. Without them the unused ranges would run from 0 to 0, and code
  // 0 would be answered with P_font.
  int last = 0;
};

struct HelpTopicRow {
  // A topic whose codes need a fourth range does not compile until this array is enlarged.
  CodeRange codes[3];
  std::string_view topic;
  // ReferenceHelpPanel returns 0 for a code without a row, so no row may use 0 as its panel.
  int panel;
};

// No code stands in two ranges, so the order of the rows carries no meaning; a code entered twice
// would go to the earlier row. Codes in the gaps, such as 5 or 21 to 24, have no topic.
constexpr HelpTopicRow kHelpTopics[] = {
    {{{1, 1}, {25, 26}}, "P_font", 65},
    {{{2, 3}, {27, 28}, {253, 253}}, "P_list", 69},
    {{{4, 4}, {29, 33}, {282, 282}}, "P_bitmap", 71},
    {{{6, 6}, {9, 11}, {251, 251}}, "P_essentialshtml", 48},
    {{{7, 8}}, "P_essentials", 45},
    {{{12, 16}}, "P_linktosubch", 55},
    {{{17, 19}}, "P_frames", 56},
    {{{20, 20}}, "P_idname", 106},
    {{{41, 42}}, "P_linkingdotc", 76},
    {{{43, 43}, {256, 256}}, "P_extlinkwww", 81},
    {{{44, 45}}, "P_extlinkwin", 80},
    {{{46, 46}}, "P_duplication", 84},
    {{{47, 47}}, "P_enumeration", 108},
    {{{51, 59}, {257, 259}}, "P_table", 94},
    {{{65, 67}, {203, 203}, {211, 211}}, "P_footnote", 96},
    {{{71, 74}, {260, 260}}, "P_margin", 97},
    {{{75, 77}, {261, 261}}, "P_ifcondition", 102},
    {{{90, 96}, {201, 201}}, "P_chapter", 52},
    {{{202, 202}, {206, 209}, {255, 255}}, "P_linking", 72},
    {{{204, 204}, {252, 252}}, "P_beginning", 51},
    {{{205, 205}}, "P_chapterhtml", 53},
    {{{210, 210}}, "P_linkingdiff", 77},
    {{{254, 254}}, "P_htmlgeneral", 103},
};

// Serves both lookups below, so the topic and the panel of a code come from the same row. Code 253
// fits none of the first row's ranges but matches the third range of the second, which gives
// P_list and 69. A code in no range gives a null pointer, which the callers have to test.
const HelpTopicRow* TopicRow(int code) {
  for (const HelpTopicRow& row : kHelpTopics) {
    for (const CodeRange& range : row.codes) {
      if (code >= range.first && code <= range.last) return &row;
    }
  }
  return nullptr;
}

}  // namespace

// An empty view means that the code has no topic. Otherwise the view points into the constant
// table's literals and may be kept.
std::string_view ReferenceHelpTopic(int code) {
  const HelpTopicRow* row = TopicRow(code);
  return row != nullptr ? row->topic : std::string_view();
}

// Answers for the same codes as ReferenceHelpTopic: where the topic is empty, the panel is 0.
int ReferenceHelpPanel(int code) {
  const HelpTopicRow* row = TopicRow(code);
  return row != nullptr ? row->panel : 0;
}

// --- Window layout ---

ReferenceLayout LayOutReference(int clientWidth, int clientHeight, int labelTextArea) {
  // A client area of 415 x 500 with a text area of 32000 gives both parts a width of 400, the
  // label a height of 32000 / 400 = 80 and the outline a height of 500 - 50 - 80 = 370.
  constexpr int kSideMargins = 15;
  constexpr int kButtonRow = 50;
  constexpr int kLeastLabelHeight = 50;
  ReferenceLayout layout;
  // Outline and label share one width. The lower bound of 0 keeps a window narrower than 15 pixels
  // from getting a negative one.
  layout.outlineWidth = layout.labelWidth = std::max(0, clientWidth - kSideMargins);
  // A window narrower than its margins has no label width to divide by.
  layout.labelHeight = layout.labelWidth > 0 ? labelTextArea / layout.labelWidth : kLeastLabelHeight;
  // A short text still gets the least height: an area of 10000 over a width of 400 gives 25 and is
  // raised to 50.
  layout.labelHeight = std::max(layout.labelHeight, kLeastLabelHeight);
  // Has to come after the label's final height, since the outline takes what the label and the
  // button row leave. In a low window the outline shrinks first, down to 0, while the label keeps
  // its height.
  layout.outlineHeight = std::max(0, clientHeight - kButtonRow - layout.labelHeight);
  return layout;
}

}  // namespace reference
