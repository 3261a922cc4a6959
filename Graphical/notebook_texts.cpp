/*
 * Puts the visible texts of the project settings notebook onto widgets that already exist:
 * captions from one table, hover hints from another, both in English and German. Each row names a
 * control by its Qt object name; the two Apply functions walk the tables, find the widget below
 * the notebook and set the text through a setter that fits its class. Nothing is stored, so a
 * change of language means calling both functions again, after the controls have been built and
 * named. The two tables list the languages in opposite order: captions give English before German,
 * hints German before English.
 */
#include "Graphical/notebook_texts.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>

#include <string_view>

#include "core/core_state.h"
#include "core/settings_writer.h"
#include "gui/edit_list_box.h"
#include "gui/gui_reporter.h"

namespace {

// In the order of the pages; the items of a radio group follow its title.
const NotebookCaption kCaptions[] = {
    // The window and page 0 "Main".
    {"TForm2", "Project Settings", "Projekt-Einstellungen"},
    {"EDITLISTBOX1", "Source Files", "Quelltextdateien"},
    {"LABEL71", "also...", "ebenfalls..."},
    {"LABEL2", "Target", "Ziel- format"},
    {"CHECKBOX19", "start 2nd compiler", "2. Compiler starten"},
    {"CHECKBOX20", "start viewer", "Betrachter starten"},
    {"GROUPBOX2", "Ini File", "Ini-Datei"},
    {"BUTTON1", "New", "Neu"},
    {"BUTTON2", "Open", "\x99" "ffnen"},
    {"BUTTON32", "Save as", "Sichern als"},
    {"CHECKBOX18", "Search Graphic Files", "Grafikdateien suchen"},
    {"BUTTON58", "Upload Settings", "Upload Einst."},
    {"EDITLISTBOX2", "Graphic Files Directories", "Verzeichnisse der Grafikdateien"},
    {"EDITLISTBOX3", "IF-Conditions", "IF-Bedingungen"},
    {"CHECKBOX1", "No Frames", nullptr},
    {"CHECKBOX2", "No ID", nullptr},
    {"CHECKBOX3", "Pre Filename", nullptr},
    {"CHECKBOX4", "Alt Graphic File", nullptr},
    {"CHECKBOX5", "Big Font", nullptr},
    {"CHECKBOX6", "Small Font", nullptr},
    {"CHECKBOX7", "New IPFC", nullptr},
    {"CHECKBOX8", "FAT Filenames", nullptr},

    // Page 1 "General".
    {"RADIOGROUP1", "Language of Quillo User Interface", "Sprache der Quillo Benutzeroberfl\x84" "che"},
    {"RADIOGROUP1:0", "English", "Englisch"},
    {"RADIOGROUP1:1", "German", "Deutsch"},
    {"RADIOGROUP2", "Your Programming Language", "Ihre Programmiersprache"},
    {"RADIOGROUP2:0", "C", nullptr},
    {"RADIOGROUP2:1", "Pascal", nullptr},
    {"CHECKBOX9", "Beep after successful compilation", "Tonsignal nach erfolgreichem Verarbeiten"},

    // Page 2 "Format".
    {"RADIOGROUP3", "Source File Format", "Quelltext-Format"},
    {"RADIOGROUP3:0", "ASCII Hard Return (wrap lines)", "ASCII Hard Return (autom. Zeilenumbruch)"},
    {"RADIOGROUP3:1", "ASCII Soft Return (no wrap lines)", "ASCII Soft Return (kein autom. Zeilenumbruch)"},
    {"RADIOGROUP3:2", "WordStar DOS / Pen&Plate", "DOS-WordStar / Pen&Plate"},
    {"RADIOGROUP4", "Source Codepage", "Quelltext Zeichensatztabelle"},
    {"RADIOGROUP4:0", "ISO (Windows Codepage, ANSI)", nullptr},
    {"RADIOGROUP4:1", "IBM (DOS Codepage)", nullptr},

    // Page 3 "Spec. Chars".
    {"CHECKBOX10", "Check Conflicts ", "auf Konflikte \x81" "berpr\x81" "fen"},
    {"LABEL3", "List Chars", "Auflistungsz."},
    {"LABEL4", "Index Char", "Indexzeichen"},
    {"LABEL5", "Index Filter", nullptr},
    {"LABEL6", "Extended Letters", nullptr},
    {"GROUPBOX3", "Toggle Chars", "Umschaltzeichen (toggle chars)"},
    {"LABEL7", "Alternate", nullptr},
    {"LABEL8", "Italic", nullptr},
    {"LABEL9", "Bold", nullptr},
    {"LABEL10", "Underlined", nullptr},
    {"GROUPBOX4", "Only IBM IPF", nullptr},
    {"LABEL11", "Red", nullptr},
    {"LABEL12", "Cyan", nullptr},
    {"LABEL13", "Blue", nullptr},
    {"GROUPBOX5", "Only HTML", nullptr},
    {"LABEL14", "Strike", nullptr},
    {"LABEL15", "Big", nullptr},
    {"LABEL16", "Small", nullptr},
    {"GROUPBOX6", "Only HTML and Winhelp", nullptr},
    {"LABEL17", "Sub", nullptr},
    {"LABEL18", "Super", nullptr},

    // Page 4 "Font Chars".
    {"BUTTON19", "Change", "\x8E" "ndern"},
    {"BUTTON20", "New", "Neu"},
    {"BUTTON33", "Delete", "L\x94schen"},

    // Page 5 "Link".
    {"GROUPBOX9", "Endings of Words", "Endungen von W\x94rtern (endings of words)"},
    {"LABEL20", "default", "Standard"},
    {"BUTTON21", "English", "Englisch"},
    {"BUTTON22", "German", "Deutsch"},
    {"GROUPBOX8", "Text for Link to ...", "Text f\x81r Querverweise zu... (text for link to...)"},
    {"LABEL23", "Sub Chapter", "Unterkapitel"},
    {"LABEL22", "Next Chapter", "n\x84" "chstes Kapitel"},
    {"LABEL21", "Main Chapter", "Hauptkapitel"},
    {"BUTTON54", "no", "kein"},
    {"BUTTON55", "no", "kein"},
    {"BUTTON56", "no", "kein"},
    {"BUTTON23", "Font", "Schrift"},
    {"BUTTON24", "Font", "Schrift"},
    {"BUTTON25", "Font", "Schrift"},
    {"BUTTON36", "Font", "Schrift"},
    {"BUTTON37", "Font", "Schrift"},
    {"BUTTON42", "Font", "Schrift"},
    {"RADIOGROUP5", "No more Links in", "keine weiteren Querverweise im"},
    {"RADIOGROUP5:0", "Paragraph", "Textabsatz"},
    {"RADIOGROUP5:1", "Window (chapter)", "Fenster (Kapitel)"},
    {"RADIOGROUP5:2", "always (draw all links)", "immer (alle Links ziehen)"},
    {"GROUPBOX7", "URL Graphics File", "URL Grafikdatei"},
    {"CHECKBOX11", "Use it", "verwenden"},
    {"LABEL25", "Filename", "Dateiname"},
    {"LABEL26", ".GIF .BMP", nullptr},

    // Page 6 "html-0".
    {"GROUPBOX17", "preselect a HTML design (overwrites the pages html-1 and html-2)",
     "fertige HTML-Designs - sie \x81" "berschreiben die Seiten html-1 und html-2"},
    {"RADIOGROUP9", "Language", "Sprache"},
    {"RADIOGROUP9:0", "english", nullptr},
    {"RADIOGROUP9:1", "german", nullptr},
    {"BUTTON38", "Quillmark 2.9: simple but functional", "Quillmark 2.9: schlicht, aber funktional"},
    {"BUTTON39", "Quillmark 3.0: GIF files for navigation", "Quillmark 3.0: Grafik-Buttons f\x81r Navigation"},
    {"BUTTON40", "Quillmark 3.6: Javascript contents tree", "Quillmark 3.6: Javascript-Inhaltsverzeichnis"},
    {"BUTTON41", "ql 4.0: contents tree and text in frames, Javascript buttons",
     "ql 4.0: Inhaltsverz. und Text gleichzeitig sichtbar"},
    {"LABEL74", "Further designs and languages are welcome: please send them to the Quillo authors.",
     "Weitere Designs und Sprachen sind willkommen: bitte senden Sie sie an die Quillo-Autoren."},
    {"CHECKBOX21", "create contents page", "Seite Inhaltsverzeichnis erzeugen"},
    {"CHECKBOX22", "create index page", "Seite Stichwortverzeichnis (Index) erzeugen"},
    {"CHECKBOX23", "use heading fonts on Winhelp page for HTML",
     "die auf Seite Winhelp definierten \x9A" "berschrifts-Schriften auch f\x81r HTML verwenden"},

    // Page 7 "html-1".
    {"CHECKBOX12", "Title in every File", "Titel in jeder Datei"},
    {"GROUPBOX10", "First and Last Line (Navigation Buttons or Text)",
     "Erste und letzte Zeile (mit Navigationskn\x94pfen oder als Text)"},
    {"LABEL19", "First Line", "Erste Zeile"},
    {"LABEL28", "Last Line", "Letzte Zeile"},
    {"LABEL24", "Function", "Funktion"},
    {"LABEL29", "Function", "Funktion"},
    {"LABEL27", "Text", nullptr},
    {"LABEL30", "Text", nullptr},
    {"RADIOGROUP6", "Button Type", "Art der Kn\x94pfe"},
    {"RADIOGROUP6:0", "Text", nullptr},
    {"RADIOGROUP6:1", "GIF", nullptr},
    {"RADIOGROUP6:2", "Javascript", nullptr},
    {"LABEL31", "Body Tags", nullptr},
    {"BUTTON35", "others", "sonstige"},
    {"BUTTON34", "contents", "Inhalt"},
    {"LABEL32", "minimal Entries for Extended Index", "minimale Wortzahl f\x81r gro\xE1" "es Stichw.verz."},
    {"GROUPBOX11", "Heading Levels (same as ... or lower)",
     "\x9A" "berschrifts-Ebenen (gleiche Ebene wie ... oder niedriger)"},
    {"LABEL33", "New File Level", "Teilung in Dateien"},
    {"LABEL34", "Horiziontal Rule Level", "Teilung durch Strich"},
    {"LABEL35", "shown in Contents", "erscheint in Inh.verz."},
    {"GROUPBOX15", "Javascript Contents Tree", "Javascript Inhaltsverzeichnis in Baumansicht"},
    {"CHECKBOX14", "yes", "ja"},
    {"LABEL43", "Alternate Link Text", nullptr},
    {"LABEL44", "Open Text", nullptr},
    {"LABEL45", "Close Text", nullptr},

    // Page 8 "html-2".
    {"RADIOGROUP7", "Filename Appearance", "Schreibweise Dateinamen"},
    {"RADIOGROUP7:0", "sample.html", nullptr},
    {"RADIOGROUP7:1", "SAMPLE.HTML", nullptr},
    {"RADIOGROUP7:2", "Sample.html", nullptr},
    {"RADIOGROUP7:3", "sample.htm", nullptr},
    {"RADIOGROUP7:4", "SAMPLE.HTM", nullptr},
    {"RADIOGROUP7:5", "Sample.htm", nullptr},
    {"CHECKBOX13", "Warning if Filename not 8.3", "Warnung Dateiname nicht 8.3"},
    {"GROUPBOX12", "Identifier for Frame/Browser window", "Bezeichner f\x81r Frame- bzw. Browser-Fenster"},
    {"LABEL36", "Default", "Standard"},
    {"LABEL37", "Contents", "Inh.verz."},
    {"GROUPBOX13", "Text in Browser Titlebar, for Searching Machines and in Browser Statusbar",
     "Text in Browser-Titelzeile, f\x81r Suchmaschinen und in der Browser-Statuszeile"},
    {"LABEL38", "File Title", nullptr},
    {"LABEL39", "Meta Content", nullptr},
    {"LABEL41", "Statusbar Mouseover", nullptr},
    {"LABEL40", "Statusbar Default", nullptr},
    {"GROUPBOX14", "Footnotes", "Fu\xE1noten"},
    {"RADIOGROUP8", "Appearance", "Erscheinungsbild"},
    {"RADIOGROUP8:0", "Frames", nullptr},
    {"RADIOGROUP8:1", "No Frames", nullptr},
    {"RADIOGROUP8:2", "ActiveX", nullptr},
    {"LABEL42", "heading of notes page", "\x9A" "berschrift f\x81r Fu\xE1notenseite"},

    // Page 9 "Winhelp".
    {"LABEL49", "List Indention", "Einr\x81" "ckung bei Listen"},
    {"LABEL50", "Default Font Size", "Standard-Schriftgr\x94\xE1" "e"},
    {"CHECKBOX15", "do not scroll headings", "\x9A" "berschriften nicht scrollen"},
    {"GROUPBOX16", "Heading Fonts", "\x9A" "berschrifts-Schriften"},
    {"LABEL51", "Level...", "Ebene..."},
    {"BUTTON26", "Font", "Schrift"},
    {"BUTTON27", "Font", "Schrift"},
    {"BUTTON28", "Font", "Schrift"},
    {"BUTTON29", "Font", "Schrift"},
    {"BUTTON30", "Font", "Schrift"},
    {"BUTTON31", "Font", "Schrift"},
    {"CHECKBOX16", "Create HLP-Internal Contents", "Erzeuge HLP-internes Inhaltsverzeichnis"},
    {"CHECKBOX17", "Create External CNT file", "Erzeuge externes CNT Inhaltsverzeichnis"},
    {"LABEL64", "CNT \"General\" Text", "CNT \"Allgemein\" Text"},
    {"LABEL65", "Printed List chars", "Zeichen f\x81r Listen-\"Kn\x94" "del\""},
    {"LABEL66", "12345", nullptr},
    {"LABEL67", "(List Level)", "(Listen-Ebene)"},

    // Page 10 "RTF text ".
    {"CHECKBOX24", "Color table correction for other programs than Winword",
     "Farbtabellen-Korrektur f\x81r alle anderen Programme als Winword"},
    {"CHECKBOX25", "Automatic heading enumeration", "Automatische \x9A" "berschrifts-Numerierung"},
    {"LABEL76", "For creating RTF Text, the settings on the Winhelp page are interpretated!",
     "Beim Erzeugen von RTF Text werden die Einstellungen auf der Seite \"Winhelp\" interpretiert!"},

    // Page 11 "Helpfile".
    {"LABEL68", "Help Start ID Value (only IPF)", "Startwert f\x81r ID-Konstanten (nur IPF)"},
    {"LABEL69", "Helptable Filename (only IPF)", "Helptable-Dateiname (nur IPF)"},
    {"LABEL70", "Panel ID Filename", "Panel-ID-Dateiname"},
};

// In the order of assignment, page by page.
const NotebookHint kHints[] = {
    // Page 0 "Main".
    {"EDITLISTBOX1",
     "Die Quelltextdateien des Projekts; sie werden in der Reihenfolge der Liste als ein Text verarbeitet.",
     "The source files of the project, compiled as one text in the order of this list.",
     {}},
    {"LISTBOX1", "Das Zielformat, in das das Projekt verarbeitet wird.", "The target format the project is compiled to.",
     {}},
    {"CHECKBOX19",
     "Startet nach dem Verarbeiten den zweiten Compiler des Zielformats (in den Programm-Einstellungen anzugeben).",
     "Starts the second compiler of the target after compiling (to be named in the program settings).",
     {}},
    {"CHECKBOX20", "Zeigt das Ergebnis danach im Betrachter (in den Programm-Einstellungen anzugeben).",
     "Shows the result in the viewer afterwards (to be named in the program settings).",
     {}},
    {"GROUPBOX2",
     "Die Einstellungen zu Quillmark Projekten werden in QLP- und INI-Dateien abgespeichert. Die QLP-Datei "
     "enth\x84lt alle Daten auf DIESER Seite, alle folgenden werden in der INI-Datei abgespeichert. Eine INI-Datei "
     "l\x84\xE1t sich f\x81r mehrere QLP-Projekte verwenden.",
     "The settings of Quillmark projects are saved in QLP and INI files. The QLP files hold all information on THIS "
     "page, all following pages are part of the INI file. You can use one INI file for several QLP projects.",
     {}},
    {"CHECKBOX18",
     "Durchsucht die aufgef\x81hrten Verzeichnisse nach Grafikdateien und kopiert sie ins Zielverzeichnis; die "
     "Grafik-Statistik steht im HTML-Bericht.",
     "Searches the listed directories for graphics files and copies them to the target directory; the graphics "
     "statistics are in the HTML report.",
     {"EDITLISTBOX2"}},
    {"EDITLISTBOX3", "Bedingungsw\x94rter f\x81r .IF .ELSE .END (Gro\xE1-/Kleinschreibung egal).",
     "Condition words for .IF .ELSE .END (case does not matter).", {}},
    {"CHECKBOX1", "Parameter NOFRAMES: HTML-Seiten ohne Frames (Rahmen).",
     "Parameter NOFRAMES: HTML pages without frames.", {}},
    {"CHECKBOX2", "Parameter NOID: keine Kennungen (IDs) f\x81r die \x9A" "berschriften.",
     "Parameter NOID: no identifiers (IDs) for the headings.", {}},
    {"CHECKBOX3",
     "PRE: setzt vor alle HTML Dateinamen noch die Projektbezeichnung (z.B. MeinN000.HTML bei Mein.QLP) an. Dies "
     "l\x84\xE1t mehrere Projekte im selben Verzeichnis zu. Bei 8.3 Dateisystemen darf das Projekt nur 3 Buchstaben "
     "haben.",
     "PRE: all HTML filenames begin with the name of the project (e.g. MyN000.HTML at My.QLP). This enables holding "
     "several projects in the same target directory. When using 8.3 file systems, note the name limit of 3 chars.",
     {}},
    {"CHECKBOX4", "Parameter _: ein Unterstrich hinter den Namen der Button-Grafiken.",
     "Parameter _: an underscore after the names of the button graphics.", {}},
    {"CHECKBOX5", "Parameter BIGFONT und SMALLFONT: Schriften um etwa 30 Prozent gr\x94\xE1" "er oder kleiner.",
     "Parameters BIGFONT and SMALLFONT: fonts about 30 per cent bigger or smaller.", {"CHECKBOX6"}},
    {"CHECKBOX7", "Parameter NEWIPFC: IPF-Quelltext f\x81r den neuen IPF-Compiler.",
     "Parameter NEWIPFC: IPF source for the new IPF compiler.", {}},
    {"CHECKBOX8", "Parameter FAT: Dateinamen im 8.3-Format.", "Parameter FAT: file names in the 8.3 form.", {}},

    // Page 1 "General".
    {"RADIOGROUP1", "Die Sprache der Quillo-Benutzeroberfl\x84" "che und der Meldungen.",
     "The language of Quillo's user interface and of its messages.", {}},
    {"RADIOGROUP2", "Die Syntax (C oder Pascal) der erzeugten Panel-ID- und Helptable-Dateien.",
     "The syntax (C or Pascal) of the panel ID and helptable files that are created.", {}},
    {"CHECKBOX9", "Ein Tonsignal nach jedem erfolgreichen Verarbeiten.", "A beep after every successful compilation.",
     {}},

    // Page 2 "Format".
    {"RADIOGROUP3",
     "Hard Return: jedes Zeilenende beendet einen Absatz. Soft Return: erst ein Zeilenende nach einem Satzende oder "
     "eine Leerzeile beendet ihn. WordStar: Dokumente von DOS-WordStar oder Pen&Plate.",
     "Hard return: every line end ends a paragraph. Soft return: only a line end after the end of a sentence or an "
     "empty line ends it. WordStar: documents of DOS WordStar or Pen&Plate.",
     {}},
    {"RADIOGROUP4", "Der Zeichensatz der Quelltexte: ISO 8859-1 (Windows, ANSI) oder IBM 850 (DOS, OS/2).",
     "The code page of the source files: ISO 8859-1 (Windows, ANSI) or IBM 850 (DOS, OS/2).", {}},

    // Page 3 "Spec. Chars".
    {"CHECKBOX10",
     "Pr\x81" "ft, dass kein Sonderzeichen doppelt verwendet wird: die Auswahl bietet dann nur noch unbenutzte "
     "Zeichen an.",
     "Checks that no special character is used twice: the selection then offers only characters not in use.", {}},
    {"BUTTON3", "erzeugt einen Auswahldialog von noch nicht benutzten Sonderzeichen",
     "creates a selection dialog with characters which are not used so far",
     {"BUTTON4", "BUTTON5", "BUTTON6", "BUTTON7", "BUTTON8", "BUTTON9", "BUTTON10", "BUTTON11", "BUTTON12", "BUTTON13",
      "BUTTON14", "BUTTON15", "BUTTON16", "BUTTON17", "BUTTON18"}},
    {"EDIT3", "Die Zeichen, die einen Listenpunkt einleiten, eines je Listen-Ebene.",
     "The characters that begin a list item, one per list level.", {"LABEL3"}},
    {"EDIT4", "Das Zeichen, das ein Stichwort im Text markiert.", "The character that marks an index word in the text.",
     {"LABEL4"}},
    {"EDIT5",
     "Es k\x94nnen bestimmte Zeichen im Stichwortverzeichnis und bei der Duplizierung von Kapitel\x81" "berschriften "
     "unterdr\x81" "ckt werden",
     "You can omit concrete characters in the index and when duplicating heading text", {"LABEL5"}},
    {"EDIT6", "Weitere Zeichen, die neben Buchstaben und Ziffern zu W\x94rtern geh\x94ren (etwa Umlaute).",
     "Further characters that belong to words beside letters and digits (accented letters, for example).",
     {"LABEL6"}},
    {"GROUPBOX3",
     "Umschaltzeichen schalten im Text eine Auszeichnung ein und wieder aus; doppelt geschrieben stehen sie f\x81r "
     "sich selbst.",
     "Toggle characters switch a text style on and off in the running text; written twice they stand for "
     "themselves.",
     {}},
    {"EDIT7", "Schaltet die alternative Schrift ein und aus.", "Switches the alternate font on and off.", {"LABEL7"}},
    {"EDIT8", "kursiv (schr\x84ggestellt)", "", {"LABEL8"}},
    {"EDIT9", "fett", "", {"LABEL9"}},
    {"EDIT10", "unterstrichen", "", {"LABEL10"}},
    {"EDIT11", "rot", "", {"LABEL11"}},
    {"EDIT12", "hellblau", "", {"LABEL12"}},
    {"EDIT13", "mittelblau", "", {"LABEL13"}},
    {"EDIT14", "durchgestrichen", "", {"LABEL14"}},
    {"EDIT15", "gro\xE1", "", {"LABEL15"}},
    {"EDIT16", "klein", "", {"LABEL16"}},
    {"EDIT17", "tiefgestellt", "", {"LABEL17"}},
    {"EDIT18", "hochgestellt", "", {"LABEL18"}},

    // Page 4 "Font Chars".
    {"LISTBOX2",
     "Die Schriften des Projekts: jeder Buchstabe steht f\x81r eine Schrift, die der Text mit .SNX w\x84hlt. Ein "
     "Doppelklick \x84ndert sie.",
     "The fonts of the project: each character stands for one font, which the text selects with .SFX. A double "
     "click changes it.",
     {}},
    {"BUTTON19", "\x8E" "ndert die ausgew\x84hlte Schrift.", "Changes the selected font.", {}},
    {"BUTTON20", "Legt eine neue Schrift auf dem ersten freien Schrift-Buchstaben an.",
     "Creates a new font on the first free font character.", {}},
    {"BUTTON33", "L\x94scht die ausgew\x84hlte Schrift.", "Deletes the selected font.", {}},

    // Page 5 "Link".
    {"GROUPBOX9",
     "Endungen, mit denen ein Wort im Text noch als Stichwort gilt, durch Leerzeichen getrennt (etwa \"e en s\").",
     "Endings with which a word of the text still counts as an index word, separated by blanks (such as \"s es\").",
     {}},
    {"GROUPBOX8", "Die Texte der automatischen Querverweise zu den Unterkapiteln, zum n\x84" "chsten und zum "
     "Hauptkapitel.",
     "The texts of the automatic links to the subchapters, to the next chapter and to the main chapter.", {}},
    {"BUTTON23", "W\x84hlt die Schrift dieses Querverweis-Textes.", "Chooses the font of this link text.",
     {"BUTTON24", "BUTTON25"}},
    {"RADIOGROUP5",
     "Ob ein Stichwort nur einmal je Absatz, einmal je Fenster (Kapitel) oder bei jedem Vorkommen verkn\x81pft wird.",
     "Whether an index word is linked once per paragraph, once per window (chapter) or at every occurrence.", {}},
    {"GROUPBOX7", "Eine Grafikdatei, die vor jedem Querverweis auf eine Internet-Adresse steht.",
     "A graphics file shown in front of every link to an Internet address.", {}},
    {"BUTTON54", "Kein automatischer Querverweis dieser Art (NO).", "No automatic link of this kind at all (NO).",
     {"BUTTON55", "BUTTON56"}},

    // Page 6 "html-0".
    {"BUTTON41", "Mit HTML-Help gibt es keine Inhaltsverzeichnis-Seite: dann ist dieses Design nicht w\x84hlbar.",
     "HTML Help has no contents page: then this design cannot be chosen.", {}},
    {"CHECKBOX21", "Erzeugt eine HTML-Seite mit dem Inhaltsverzeichnis.",
     "Creates an HTML page with the table of contents.", {}},
    {"CHECKBOX22", "Erzeugt eine HTML-Seite mit dem Stichwortverzeichnis.", "Creates an HTML page with the index.", {}},
    {"CHECKBOX23",
     "Verwendet die auf der Seite Winhelp gew\x84hlten \x9A" "berschrifts-Schriften auch f\x81r die "
     "HTML-\x9A" "berschriften.",
     "Uses the heading fonts chosen on the Winhelp page for the HTML headings too.", {}},
    {"RADIOGROUP9", "Die Sprache der Navigationstexte, die ein fertiges Design eintr\x84gt.",
     "The language of the navigation texts that a design fills in.", {}},

    // Page 7 "html-1".
    {"BUTTON34", "\x99" "ffnet den Dialog der Body Tags f\x81r das Inhaltsverzeichnis-Fenster.",
     "Opens the body tag dialog for the contents window.", {}},
    {"BUTTON35", "\x99" "ffnet den Dialog der Body Tags f\x81r alle anderen Fenster.",
     "Opens the body tag dialog for all other windows.", {}},
    {"CHECKBOX12", "Schreibt den Titel des Dokuments in jede HTML-Datei.",
     "Writes the title of the document into every HTML file.", {}},
    {"EDIT28", "Attribute des HTML-Body-Tags, etwa BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\".",
     "Attributes of the HTML body tag, such as BGCOLOR=\"#FFFFFF\" TEXT=\"#000000\".", {"LABEL31", "EDIT44"}},
    {"GROUPBOX10",
     "Die Navigation in der ersten und der letzten Zeile jeder Seite: als Kn\x94pfe (Grafik oder Javascript) oder als "
     "Text.",
     "The navigation in the first and the last line of every page: as buttons (graphics or JavaScript) or as text.",
     {}},
    {"LABEL19",
     "Ob die Navigationsfunktionen in der ersten Zeile, in der letzten Zeile oder in beiden angeboten werden, legen "
     "diese beiden Zeilen fest; eine leere Zeile bietet keine an.",
     "", {"LABEL28"}},
    {"LABEL24", "Die Navigationsfunktionen in ihrer Reihenfolge, etwa BACK FORWARD CONTENT INDEX HOMEF.",
     "The navigation functions in their order, such as BACK FORWARD CONTENT INDEX HOMEF.",
     {"EDIT19", "LABEL29", "EDIT27"}},
    {"LABEL27", "Die Texte der Navigationsfunktionen, in derselben Reihenfolge.",
     "The texts of the navigation functions, in the same order.", {"EDIT25", "LABEL30", "EDIT26"}},
    {"RADIOGROUP6", "Die Navigation als Text, als GIF-Grafiken oder als Javascript-Kn\x94pfe.",
     "The navigation as text, as GIF graphics or as JavaScript buttons.", {}},
    {"SPINEDIT1",
     "Die kleinste Zahl von Stichw\x94rtern, ab der das gro\xE1" "e (erweiterte) Stichwortverzeichnis erzeugt wird.",
     "The smallest number of index words from which the big (extended) index is created.", {"LABEL32"}},
    {"SPINEDIT2", "Jede \x9A" "berschrift dieser Ebene oder einer h\x94heren (kleinere Zahl) beginnt eine neue "
     "HTML-Datei.",
     "Every heading of this level or a higher one (a smaller number) begins a new HTML file.", {"LABEL33"}},
    {"SPINEDIT3", "Vor jeder \x9A" "berschrift dieser Ebene oder einer h\x94heren steht ein waagerechter Strich.",
     "A horizontal rule stands before every heading of this level or a higher one.", {"LABEL34"}},
    {"SPINEDIT4", "\x9A" "berschriften bis zu dieser Ebene erscheinen im Inhaltsverzeichnis.",
     "Headings down to this level appear in the contents.", {"LABEL35"}},
    {"GROUPBOX15", "Ein Inhaltsverzeichnis in Baumansicht mit Javascript, dessen Zweige sich auf- und zuklappen "
     "lassen.",
     "A contents tree in JavaScript whose branches open and close.", {}},
    {"CHECKBOX14", "Erzeugt das Javascript-Inhaltsverzeichnis in Baumansicht.", "Creates the JavaScript contents tree.",
     {}},
    {"EDIT36", "Der Text des Querverweises f\x81r Browser ohne Javascript.",
     "The text of the link for browsers without JavaScript.", {"LABEL43"}},
    {"EDIT37", "Die Texte, die einen Zweig auf- und zuklappen.", "The texts that open and close a branch.",
     {"LABEL44", "EDIT38", "LABEL45"}},
    {"BUTTON37", "W\x84hlt die Schrift der ersten und der letzten Zeile.",
     "Chooses the font of the first and the last line.", {}},
    {"BUTTON36", "W\x84hlt die Schrift des Javascript-Inhaltsverzeichnisses.",
     "Chooses the font of the JavaScript contents.", {}},

    // Page 8 "html-2".
    {"RADIOGROUP7", "Die Schreibweise der erzeugten HTML-Dateinamen und ihre Endung .html oder .htm.",
     "The letter case of the HTML file names created and their extension .html or .htm.", {}},
    {"CHECKBOX13", "Warnt, wenn ein Dateiname l\x84nger als 8.3 Zeichen ist (nur mit der Endung .htm).",
     "Warns when a file name is longer than 8.3 characters (with the extension .htm only).", {}},
    {"GROUPBOX12",
     "Wenn s\x84mtliche HTML-Seiten des Dokuments in einem Frame eines anderen Dokuments erscheinen sollen, kann "
     "diese Einstellung ge\x84ndert werden. Dies erfordert Kenntnisse in HTML und ist im Regelfall nicht "
     "erforderlich. Standardwert ist _top",
     "If all HTML pages of your project should appear in a frame of another document, it can be necessary to change "
     "this setting. Changing this settings needs experience in HTML, so don't change this if you aren't sure. "
     "Default setting is _top",
     {}},
    {"EDIT29", "F\x81r getrennte Standard- und Inhaltsverzeichnis-Frames zwei verschiedene Bezeichner eingeben.",
     "Enter two different identifiers for separate default and contents frames.", {"EDIT30"}},
    {"GROUPBOX14", "Wie Fu\xE1noten in HTML erscheinen.", "How footnotes appear in HTML.", {}},
    {"RADIOGROUP8", "Fu\xE1noten in einem Frame, auf einer Seite ohne Frames oder mit ActiveX (Javascript).",
     "Footnotes in a frame, on a page without frames or with ActiveX (JavaScript).", {}},
    {"EDIT35", "Die \x9A" "berschrift der Seite mit den Fu\xE1noten.", "The heading of the page that holds the "
     "footnotes.", {"LABEL42"}},
    {"GROUPBOX13",
     "In diesen Texten stehen die W\x94rter DOCTITLE, FILENAME und HEADING f\x81r den Titel des Dokuments, den "
     "Dateinamen und die \x9A" "berschrift.",
     "In these texts the words DOCTITLE, FILENAME and HEADING stand for the document title, the file name and the "
     "heading.",
     {}},
    {"EDIT31", "Der Text der Titelzeile des Browsers.", "The text of the browser's title bar.", {"LABEL38"}},
    {"EDIT32", "Der Inhalt des Meta-Tags f\x81r Suchmaschinen.", "The content of the meta tag for search engines.",
     {"LABEL39"}},
    {"EDIT33", "Der Text der Statuszeile, w\x84hrend die Maus \x81" "ber einem Querverweis steht.",
     "The status bar text while the mouse is over a link.", {"LABEL41"}},
    {"EDIT34", "Der Text der Statuszeile zu allen anderen Zeiten.", "The status bar text at all other times.",
     {"LABEL40"}},

    // Page 9 "Winhelp".
    {"SPINEDIT5", "Die Einr\x81" "ckung von Listen.", "The indention of lists.", {"LABEL49"}},
    {"SPINEDIT6", "Die Standard-Schriftgr\x94\xE1" "e in Punkt.", "The default font size in points.", {"LABEL50"}},
    {"CHECKBOX15", "Die \x9A" "berschriften bleiben oben stehen, wenn der Text rollt.",
     "The headings stay at the top while the text scrolls.", {}},
    {"CHECKBOX16", "INTERNAL: erzeugt eine Inhaltsverzeichnis-Seite in der HLP-Datei.",
     "INTERNAL: creates a contents page inside the HLP file.", {}},
    {"CHECKBOX17", "CNTFILE: erzeugt eine externe CNT-Inhaltsdatei (Winhelp 4).",
     "CNTFILE: creates an external CNT contents file (Winhelp 4).", {}},
    {"EDIT39", "Der \"Allgemein\"-Text (die oberste Zeile) der CNT-Datei.", "The \"General\" text (the top line) of "
     "the CNT file.", {"LABEL64"}},
    {"EDIT40", "Die Zeichen, die gedruckt vor Listenpunkten stehen, eines je Listen-Ebene.",
     "The characters printed in front of list items, one per list level.", {"LABEL65"}},
    {"GROUPBOX16", "Die Schrift jeder \x9A" "berschrifts-Ebene.", "The font of each heading level.", {}},
    {"BUTTON26", "W\x84hlt die Schrift dieser \x9A" "berschrifts-Ebene.", "Chooses the font of this heading level.",
     {"BUTTON27", "BUTTON28", "BUTTON29", "BUTTON30", "BUTTON31"}},

    // Page 10 "RTF text ".
    {"CHECKBOX24", "Korrigiert die Farbtabelle f\x81r andere Programme als Winword.",
     "Corrects the colour table for other programs than Winword.", {}},
    {"CHECKBOX25", "Numeriert die \x9A" "berschriften automatisch.", "Numbers the headings automatically.", {}},

    // Page 11 "Helpfile".
    {"EDIT41", "Die erste Nummer der Help-ID-Konstanten (nur IPF).",
     "The first number of the help ID constants (IPF only).", {"LABEL68"}},
    {"EDIT42",
     "Hier k\x94nnen Sie die Dateinamen der Helptable- und Panel ID Datei \x84ndern, die automatisch generiert "
     "werden. Bei *.XYZ wird der Quell-Dateiname mit entsprechender Erweiterung gew\x84hlt. Achtung! Die beiden "
     "Dateien werden ohne Vorwarnung \x81" "berschrieben.",
     "Here you can change the filenames of the helptable and panel ID file which will be automatically created by "
     "Quillmark. If you enter *.XYZ, the source file with the extension XYZ is chosen. Note: These files will be "
     "overwritten without warning!",
     {"LABEL69", "EDIT43", "LABEL70"}},
};

// Buttons, check boxes, radio items and group titles take "&" for a key: a
// caption's own "&" is doubled.
QString ButtonText(const char* cp850) { return FromCodePage(cp850).replace(QLatin1Char('&'), QStringLiteral("&&")); }

// Gives one control its caption. The row is matched by object name and the setter is chosen by the
// widget's actual class, so the table needs no type column. A row whose control does not exist, or
// whose class fits none of the branches, is dropped without a message; a misspelt name in the
// table therefore shows only as a caption that stays missing. The notebook itself must not be
// null.
void SetCaption(QWidget* notebook, const NotebookCaption& row, int language) {
  // Only language 1 selects German; every other number gives English. A null German text means
  // that the English one serves both languages: CHECKBOX1 has "No Frames" and nullptr, so language
  // 1 shows "No Frames" as well. The English text has no such fallback and must be present in each
  // row.
  const char* caption = language == 1 && row.german ? row.german : row.english;
  // The row "TForm2" stands for the notebook window itself. It needs a branch of its own because
  // findChild searches only below the object it is called on and would never return the notebook.
  // The string_view makes this a comparison of characters; comparing the bare char pointers would
  // compare addresses.
  if (std::string_view(row.control) == "TForm2") {
    // A window title takes "&" literally, so the text goes in without the doubling that ButtonText
    // does for buttons and group titles.
    notebook->setWindowTitle(FromCodePage(caption));
    // The window row is finished here; the search below is for descendants only and has nothing to
    // add for it.
    return;
  }
  // The search covers all levels below the notebook, so it does not matter on which page or in
  // which group box a control sits. The match is exact and case-sensitive. Radio items are found
  // the same way: "RADIOGROUP1:0" is looked up with its colon as one whole name, so the item's
  // widget has to carry just that object name. Names must be unique within the notebook, since one
  // widget at most is returned and a second one of the same name would keep its old text.
  QWidget* control = notebook->findChild<QWidget*>(QString::fromLatin1(row.control));
  // The casts are tried in turn and the first that fits ends the chain. A null control needs no
  // check of its own, because qobject_cast gives null for null and every branch is then skipped. A
  // new kind of control with a caption needs a new branch here, otherwise its row has no effect.
  if (auto* box = qobject_cast<TEditListBox*>(control)) {
    // The title goes in without doubled ampersands. The three EDITLISTBOX rows contain none, so
    // the question does not arise with the present texts.
    box->SetTitle(FromCodePage(caption));
    // The box gets the language number as well as its title, because the caption table has rows
    // for the boxes as a whole but none for the buttons inside them. Without this call a change of
    // language would reach the title only.
    box->SetButtonCaptions(language);
  } else if (auto* label = qobject_cast<QLabel*>(control)) {
    // Labels get the text as it stands. A QLabel treats "&" as a key marker only when it has a
    // buddy widget, and no label row contains one. A QLabel also decides by itself whether a text
    // is HTML, so a caption that is to show a tag literally could not simply be written into the
    // table.
    label->setText(FromCodePage(caption));
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    // QAbstractButton is the common base of push buttons, check boxes and radio buttons, so this
    // one branch serves the BUTTON and CHECKBOX rows and the items of the radio groups. The
    // doubling matters for RADIOGROUP3:2: "WordStar DOS / Pen&Plate" is set as "Pen&&Plate" and
    // shows a single "&"; undoubled, the sign would vanish and P would become the shortcut key.
    // Setting the text leaves the checked state alone, so captions can change while the page holds
    // values.
    button->setText(ButtonText(caption));
  } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
    // Group box titles follow the same key rule as buttons and therefore go through ButtonText
    // too. As each "&" is doubled there, no caption in the table can define a keyboard shortcut,
    // neither for a button nor for a group.
    group->setTitle(ButtonText(caption));
  }
}

// Sets one hint on one control, which may be null: lookups are passed in unchecked, and a name
// that was not found ends here without effect. Unlike SetCaption it needs no branch for each
// class, because every QWidget has a tooltip; edits, spin boxes, lists and labels all work without
// further code.
void SetHint(QWidget* control, const QString& hint) {
  // The edit list box has its own way of taking a hint and must be tested before the general case.
  // It is a QWidget as well, so the other branch would accept it and set the plain tooltip of the
  // outer widget instead of calling SetHint. For a null control the cast gives null and the else
  // branch does the null check.
  if (auto* box = qobject_cast<TEditListBox*>(control))
    box->SetHint(hint);
  else if (control)
    control->setToolTip(hint);
}

}  // namespace

// Hands out a view of the table, not a copy. The rows have static storage, so the span stays valid
// as long as the program runs, and its length comes from the array type: a new row needs no count
// to be adjusted. Callers see the raw rows, which means code page bytes instead of Unicode, a
// German text that may be null, and the "TForm2" and "NAME:item" entries that need the treatment
// given in SetCaption.
std::span<const NotebookCaption> NotebookCaptions() { return kCaptions; }
// Also a view with static storage. A control that shares its hint has no row of its own: LABEL3
// appears only among the copies of EDIT3, and BUTTON5 only among those of BUTTON3. Whoever looks
// up the hint of a control has to search the copies as well as the control names.
std::span<const NotebookHint> NotebookHints() { return kHints; }

// Sets all captions and the tooltips of the page tabs in the given language, 1 for German and
// anything else for English. The controls must already exist under their object names, since one
// that is added later stays without a caption until the next call. The language comes in as a
// number, whereas ApplyNotebookHints works from the core state; a caller has to keep the two in
// step or captions and hints end up in different languages. Like all work on widgets it belongs on
// the window thread.
void ApplyNotebookCaptions(QWidget* notebook, int language) {
  // The position of a row has no effect, because each is looked up by name; the grouping by page
  // only helps the reader. BUTTON36, for example, has its caption among the rows of page 5 and its
  // hint among those of page 7. In the texts, a literal is broken after an escape when the next
  // letter is a hex digit: "\x84" "che" has to be split, because the escape would otherwise
  // swallow the c, while "L\x94schen" can stay in one piece.
  for (const NotebookCaption& row : kCaptions) SetCaption(notebook, row, language);
  // The tab tooltips are set here and not with the other hints, so calling ApplyNotebookHints
  // alone leaves them in the old language. The tab titles are not touched, and the caption table
  // has no row for them. Without a tab widget of this name the step is skipped. The loop stops at
  // the smaller of the two counts: page numbers beyond kNotebookPageCount are never passed to
  // NotebookPageHint, and surplus tabs simply get no tooltip from here.
  if (auto* tabs = notebook->findChild<QTabWidget*>(QStringLiteral("TABBEDNOTEBOOK1")))
    for (int page = 0; page < tabs->count() && page < kNotebookPageCount; ++page)
      tabs->setTabToolTip(page, FromCodePage(NotebookPageHint(page, language)));
}

// Sets the hint of every control named in the table, either as the row's main control or as one of
// its copies. The same conditions hold as for the captions: the controls must exist and bear their
// names, and a further call replaces the earlier hints. A hint on a group box also appears over
// those of its children that have none, because Qt passes an unanswered tooltip request on to the
// parent widget; a control inside a group needs its own row only when it has something more
// specific to say.
void ApplyNotebookHints(QWidget* notebook, const Core& c) {
  // Rows are applied from top to bottom. Should a control be named twice, as a main control or as
  // a copy, the later mention would win.
  for (const NotebookHint& row : kHints) {
    // Msg receives the German text first, which matches the order of the hint rows; a row typed in
    // the order of the caption table would compile and show the languages exchanged. There is no
    // fallback for a null text as in SetCaption, so both are given in each row. The conversion is
    // done once per row and the copies share the result. Qt displays a tooltip that looks like
    // HTML as rich text, so a tag meant to be read literally cannot just be written into a hint;
    // the row of EDIT28 quotes the attributes without angle brackets.
    const QString hint = FromCodePage(Msg(c, row.german, row.english));
    // The main control is served separately because it is not repeated in its own list of copies.
    SetHint(notebook->findChild<QWidget*>(QString::fromLatin1(row.control)), hint);
    // Copies let a label, its field and related controls answer with the same text. For EDIT42 the
    // hint also goes to LABEL69, EDIT43 and LABEL70, so it appears over both file name fields and
    // both labels; BUTTON3 passes its hint to BUTTON4 through BUTTON18, sixteen buttons from one
    // row. An empty list runs the loop zero times, and a copy that is not found is skipped without
    // stopping the others.
    for (const char* copy : row.copies) SetHint(notebook->findChild<QWidget*>(QString::fromLatin1(copy)), hint);
  }
}
