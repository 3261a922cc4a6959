// Dot-command templates: for each command identifier, a text with its
// cursor (and block), the language and the answers of the dialogs give the
// text with the new cursor and the prompt in the title, or a refusal that
// leaves the text as it was.
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "editor/dot_templates.h"
#include "tests/editor/editor_test_support.h"

namespace {

using namespace editor_test;

// Answers the templates' dialogs from a script and records what they asked.
class ScriptedHost : public TemplateHost {
 public:
  // Text and kind of each message, in order. The parameterised test accepts exactly one for a
  // refusal and none otherwise.
  std::vector<std::pair<std::string, int>> messages;
  std::vector<std::string> questions;
  // The scripts are queues: each dialog takes the front entry, so entries must stand in the order
  // in which the template asks.
  std::deque<TemplateAnswer> answers;
  // A nullopt entry is a dialog the user cancels. An empty queue gives the same answer, but only
  // the entry proves, by being used up, that the dialog was opened.
  std::deque<std::optional<char>> letters;
  std::deque<std::optional<char>> characters;
  // What the latest character picker was given; all false until one has been opened.
  std::array<bool, 256> offer{};
  // Unlike the queues this is not used up, so the check for leftover answers cannot tell whether
  // the list was shown.
  std::optional<int> listChoice;
  std::vector<std::string> listItems;
  std::deque<std::optional<std::string>> files;
  // Recorded before the answer is taken, so a cancelled file dialog is counted too.
  std::vector<TemplateFileChoice> fileChoices;
  int fronts = 0;

  void Message(std::string_view text, int kind) override { messages.emplace_back(text, kind); }
  TemplateAnswer AskYesNoCancel(std::string_view text) override {
    questions.emplace_back(text);
    return Next(answers, TemplateAnswer::Cancel);
  }
  std::optional<char> ChooseFontLetter(std::string_view) override { return Next(letters, std::optional<char>()); }
  // The offer is stored before the answer, which lets a test without a scripted character look at
  // the offer through a cancelled picker.
  std::optional<char> ChooseCharacter(std::string_view, const std::array<bool, 256>& offered) override {
    offer = offered;
    return Next(characters, std::optional<char>());
  }
  std::optional<int> ChooseListItem(std::string_view, const std::vector<std::string>& items) override {
    listItems = items;
    return listChoice;
  }
  std::optional<std::string> ChooseFile(const TemplateFileChoice& choice) override {
    fileChoices.push_back(choice);
    return Next(files, std::optional<std::string>());
  }
  void BringToFront() override { ++fronts; }

 private:
  // T is deduced from both arguments, so callers must pass an empty value of the queue's own
  // element type; a bare std::nullopt would not compile.
  template <class T>
  static T Next(std::deque<T>& queue, T empty) {
    // A script that has run out acts like Cancel. Without this check, front() on an empty queue
    // would be undefined behaviour.
    if (queue.empty()) return empty;
    // Copied before the pop, which destroys the element that front() refers to.
    T value = queue.front();
    queue.pop_front();
    return value;
  }
};

// The expected texts depend on these values: the first toggle * encloses the block in the
// alternate font case, - and + begin the two list levels, and # marks index words unless the text
// sets another marker. Changing one means changing the cases that show it.
TemplateSettings Settings(bool german = false) {
  TemplateSettings settings;
  settings.German = german;
  settings.Toggles = "*_~";
  settings.ListChars = "-+";
  settings.IndexChar = '#';
  settings.NewFileLevel = 1;
  // The two special characters are left out of the graphic picker's offer, which the picker test
  // checks with * and 0xB1.
  settings.SpecialChars[static_cast<unsigned char>('*')] = true;
  settings.SpecialChars[0xB1] = true;
  return settings;
}

// Cases fill this struct by position and leave out the tail, so a new member belongs at the end,
// with a default value. Anywhere else it would shift the values of the existing cases.
struct TemplateCase {
  const char* name;
  CommandId id;
  std::string text;  // "|" the cursor, "\x0E" and "\x0F" around the block
  // Uses the same notation as the text. For a refusal it repeats the text with its cursor, since a
  // refused template may move neither.
  std::string expected;
  std::string prompt = {};   // the title afterwards ("": no prompt)
  std::string message = {};  // the refusal ("": none)
  // Chooses the language of prompts and messages, and also of keywords in the text: ON and OFF
  // become AN and AUS, .SF becomes .SN, .WA becomes .FA.
  bool german = false;
  std::vector<TemplateAnswer> answers = {};
  // An entry of nullopt stands for a picker that is opened and cancelled; leaving the list empty
  // says that the case expects no such question.
  std::vector<std::optional<char>> letters = {};
  std::vector<std::optional<std::string>> files = {};
  std::vector<std::optional<char>> characters = {};
  // Counts from zero within the items shown, so 0 takes the first graphic listed.
  std::optional<int> listChoice = std::nullopt;
};

constexpr char kTitled[] = ".TI\nTitle\nOne two.\n|Three four.";
constexpr char kHeadingPrompt[] = "Please enter the heading text here";
constexpr char kIndexPrompt[] = "enter here the phrase for the index entry and link target";
// This refusal is also special for the return value, which the test below derives from it.
constexpr char kNoCursor[] = "Please move the text cursor to the position of your choice!";
constexpr char kFootnotePrompt[] = "Type here the contents of the footnote";

// Each entry is one run on a fresh editor. In the first, the cursor is on the first line of "Three
// four.", so the heading goes in front of it: an empty line, .2, the line with the cursor, another
// empty line, then the paragraph. In the Counters entry the nearest heading above the cursor is
// the .1 of C; above that stand two headings, one of them of level 1, and the lines inserted in
// front of it carry 1 and 2. Scripted answers are listed in the order in which the template asks.
const TemplateCase kCases[] = {
    // Headings and lists after the paragraph.
    {"HeadingInFrontOfTheParagraphAtItsFirstLine", HeadingCommand(2), kTitled,
     ".TI\nTitle\nOne two.\n\n.2\n|\n\nThree four.", kHeadingPrompt},
    {"HeadingInFrontOfAOneLineParagraph", HeadingCommand(6), ".TI\nTitle\nOne|", ".TI\nTitle\n\n.6\n|\n\nOne",
     kHeadingPrompt},
    {"HeadingRefusedOnLineTwo", HeadingCommand(1), ".TI\nTi|tle\nOne.", ".TI\nTi|tle\nOne.", "", kNoCursor},
    {"ListSingle", MenuIdListSingle, kTitled, ".TI\nTitle\nOne two.\n\n- |\n- \n- \nThree four."},
    {"ListSortedSingle", IdListSortedSingle, kTitled, ".TI\nTitle\nOne two.\n\n.SL\n- |\n- \n- \n.UL\nThree four."},
    {"ListTwoLevels", MenuIdListTwoLevels, kTitled,
     ".TI\nTitle\nOne two.\n\n- |\n  + \n  + \n\n- \n  + \n  + \nThree four."},
    {"ListSortedTwoLevels", IdListSortedTwoLevels, kTitled,
     ".TI\nTitle\nOne two.\n\n.SL\n- |\n  + \n  + \n\n- \n  + \n  + \n.UL\nThree four."},
    {"TableWithTitle", MenuIdTable, kTitled, ".TI\nTitle\nOne two.\n.TA |\n\n\n\n.TA\n\nThree four.",
     "enter the table title here!"},
    {"TableWithoutTitle", IdTableWithoutTitle, kTitled, ".TI\nTitle\nOne two.\n.TA NO\n|\n\n\n.TA\n\nThree four."},
    {"LinkToAProgram", IdLinkProgram, kTitled, ".TI\nTitle\nOne two.\n.EX |.EXE\n.IN \n.EX\n\nThree four.",
     "Enter the program name here and behind .IN enter the expression"},
    {"LinkToTheInternet", IdLinkInternet, kTitled,
     ".TI\nTitle\nOne two.\n.URL http://www.\n.IN |\n.LOCAL\n\nThree four.",
     "Enter here the expression and do complete the URL"},
    {"LinkFromIpfToIpf", IdLinkIpf, kTitled, ".TI\nTitle\nOne two.\n.EX |.hlp\n.ID ID_\n.IN \n.EX\n\nThree four.",
     "Syntax: .EX ipffile.hlp, .ID EXTERNAL_ID, .ID phrase"},
    {"FormattingOffAndOnInGerman", IdFormatting, kTitled, ".TI\nTitle\nOne two.\n.FM AUS\n|\n.FM AN\nThree four.", "",
     "", true},
    {"CentredText", IdCentredText, kTitled, ".TI\nTitle\nOne two.\n.OC ON\n|\n.OC OFF\nThree four."},
    {"IfEnd", IdIfEnd, kTitled, ".TI\nTitle\nOne two.\n.IF |\n\n.END\nThree four.", "enter here the condition string"},
    {"IfElseEnd", IdIfElseEnd, kTitled, ".TI\nTitle\nOne two.\n.IF |\n\n.ELSE\n\n.END\nThree four.",
     "enter here the condition string"},
    {"Comment", MenuIdComment, kTitled, ".TI\nTitle\nOne two.\n..|\nThree four.",
     "Now you can enter a text line which won't be compiled"},
    {"EmbeddedHtml", MenuIdHtmlDirect, kTitled, ".TI\nTitle\nOne two.\n.HTML\n|\n.QUILLMARK\nThree four.",
     "Here you can enter several lines pure HTML"},
    {"OneIpfCommand", IdIpfCommand, kTitled, ".TI\nTitle\nOne two.\n.:|.\nThree four.",
     "Here you can enter one IPF command"},
    {"HtmlCommandsOffInGerman", IdHtmlInTextOff, kTitled, ".TI\nTitle\nOne two.\n|.HC AUS\nThree four.", "", "", true},
    {"SubchaptersAsAListKeepTheCursor", IdSubchapterLinksList, kTitled, ".TI\nTitle\nOne two.\n.SC LIST\n|Three four.",
     ".SC is used first when the main chapter ends and sub chapter begins."},
    {"SubchaptersLineByLine", IdSubchapterLinksLineByLine, kTitled, ".TI\nTitle\nOne two.\n.SC RETURN\n|Three four.",
     ".SC is used first when the main chapter ends and sub chapter begins."},
    {"SubchaptersUserSeparation", IdSubchapterLinksUserText, kTitled, ".TI\nTitle\nOne two.\n.SC |\nThree four.",
     "Please enter here the separation chars of your choice"},

    // Lines in front of the paragraph.
    {"FootnoteWindowSizeOnTheLastLine", IdFootnoteWindowSize, kTitled, ".TI\nTitle\nOne two.\n.FS |\nThree four.",
     "Enter here the percent value of the HTML footnote window size!"},
    {"FootnoteLinkTextInFrontOfTheNextParagraph", IdFootnoteLinkText, ".TI\nTitle\nOne| two.\nThree four.",
     ".TI\nTitle\nOne two.\n.FT |\nThree four.", "Enter here the text for the footnote link!"},
    {"LeftMargin", IdLeftMargin, kTitled, ".TI\nTitle\nOne two.\n.LM |\nThree four.",
     "enter the value of the left margin"},
    {"HtmlCommandsOn", IdHtmlInTextOn, kTitled, ".TI\nTitle\nOne two.\n|.HC ON\nThree four."},
    {"HeadingSize", IdHeadingSize, kTitled, ".TI\nTitle\nOne two.\n.HS|122334\nThree four.",
     "Change the six numbers according to your choice! (values 1-6)"},
    {"IndexEntryOutsideTheText", IdIndexOutsideText, kTitled, ".TI\nTitle\nOne two.\n.IN |\nThree four.", kIndexPrompt},
    {"TurnedIndexEntryInGerman", IdTurnedOutsideText, kTitled, ".TI\nTitle\nOne two.\n.IV |\nThree four.",
     "Geben Sie hier den Ausdruck f\x81r Index und Querverweis-Ziel ein", "", true},

    // At the head of the text.
    {"Title", MenuIdTitle, "Te|xt.\nMore.", ".TI\n|\nText.\nMore.", "Please type the title of the hypertext here"},
    {"ASecondTitleInTheLeadingCommandsIsRefused", MenuIdTitle, ".HC ON\n.ti Old\nTe|xt.", ".HC ON\n.ti Old\nTe|xt.", "",
     ".TI title already exists"},
    {"ATitleBehindTheLeadingCommandsDoesNotCount", MenuIdTitle, "Text.\n.TI Old\nM|ore.",
     ".TI\n|\nText.\n.TI Old\nMore.", "Please type the title of the hypertext here"},
    {"IgnoreUpperCase", IdIgnoreCase, ".TI\nTitle\nTe|xt.", "|.IU\n.TI\nTitle\nText."},
    {"IgnoreUpperCaseTwice", IdIgnoreCase, ".TI\n.IU\nTe|xt.", ".TI\n.IU\nTe|xt.", "",
     ".IU ignore uppercase already exists"},
    {"BackAndForwardButtons", IdBackForwardButtons, "A\nB\nC|D", "A\nB\n.<>\nC|D"},

    // At the nearest heading.
    {"FramesHorizontal", IdFramesTopBottom, ".TI\nT\n.1\nHead\nBody |text.",
     ".TI\nT\n.WA hori |30\n.1\nHead\nBody text.", "Change the percentage which the main chapter fits"},
    {"FramesVerticalInGerman", IdFramesLeftRight, ".TI\nT\n.1\nHead\nBody |text.",
     ".TI\nT\n.FA verti |30\n.1\nHead\nBody text.", "\x8Endern Sie die Prozentangabe (Platz Hauptkapitel) ggfs.", "",
     true},
    {"FramesWithoutAHeading", IdFramesTopBottom, ".TI\nT\nBody |text.\nMore.", ".TI\nT\nBody |text.\nMore.", "",
     "no chapter dot command found"},
    {"ChapterIdentifier", IdChapterId, ".TI\nT\n.1\nHead text\n\nBo|dy.\nMore.\nEnd.\nX",
     ".TI\nT\n.1\nHead text\n\n.ID |\nBody.\nMore.\nEnd.\nX", "Type the name of the chapter here (one single word)"},
    {"ChapterIdentifierAtTheEnd", IdChapterId, ".TI\nT\n.1\nHe|ad", ".TI\nT\n.1\nHead\n\n.ID |\n\n",
     "Type the name of the chapter here (one single word)"},
    {"Counters", IdCounters, ".TI\nT\n.1\nA\n.2\nB\n.1\nC\n|x", ".TI\nT\n.1\nA\n.2\nB\n.NR |1\n.HD 2\n.1\nC\nx",
     "Enlarge the numbers now to fit the future chapters!"},
    {"CountersNeverGoBelowZero", IdCounters, ".TI\nT\n.2\nA\n|x", ".TI\nT\n.NR |0\n.HD 0\n.2\nA\nx",
     "Enlarge the numbers now to fit the future chapters!"},
    {"DuplicateHeadingWithEveryOption", IdDuplicateHeading, ".TI\nT\n.1\nHead\nBo|dy",
     ".TI\nT\n.DP1##B,\n|..DP-1\n.1\nHead\nBody", "  use .DP-1 below to deactivate this function again!", "", false,
     {TemplateAnswer::Yes, TemplateAnswer::Yes, TemplateAnswer::Yes, TemplateAnswer::Yes}, {'B'}},
    {"DuplicateHeadingWithoutOptionsInGerman", IdDuplicateHeading, ".TI\nT\n.3\nHead\nBo|dy",
     ".TI\nT\n.DP3\n|..DP-3\n.3\nHead\nBody", "Benutzen Sie .DP-3 weiter unten zum deaktivieren!", "", true,
     {TemplateAnswer::No, TemplateAnswer::No}},
    {"DuplicateHeadingWithoutAFontAsksNoMore", IdDuplicateHeading, ".TI\nT\n.1\nHead\nBo|dy",
     ".TI\nT\n.DP1#\n|..DP-1\n.1\nHead\nBody", "  use .DP-1 below to deactivate this function again!", "", false,
     {TemplateAnswer::Yes, TemplateAnswer::No, TemplateAnswer::Yes}, {std::nullopt}},
    {"DuplicateHeadingCancelled", IdDuplicateHeading, ".TI\nT\n.1\nHead\nBo|dy", ".TI\nT\n.1\nHead\nBo|dy", "", "",
     false, {TemplateAnswer::Yes, TemplateAnswer::Cancel}},

    // Table options.
    {"TableOptionReplaced", IdTableRight, ".TI\nT\n.TA Title\n.TP LEFT\n\nCe|ll\n.TA",
     ".TI\nT\n.TA Title\n|.TP RIGHT\n\nCell\n.TA"},
    {"TableOptionInsertedInGerman", IdTableCentred, ".TI\nT\n.TA Title\n.TW\n\nCe|ll\n.TA",
     ".TI\nT\n.TA Title\n|.TP MITTE\n.TW\n\nCell\n.TA", "", "", true},
    {"TableJoinCharacter", IdTableJoinChar, ".TI\nT\n.TA Title\n\nCe|ll\n.TA", ".TI\nT\n.TA Title\n.TC| \n\nCell\n.TA",
     "Enter here an alternate char for \"+\""},
    {"TableTags", IdTableTags, ".TI\nT\n.TA Title\nCe|ll\n.TA",
     ".TI\nT\n.TA Title\n|.TT BORDER CELLPADDING=5 BGCOLOR=\"#D0D0D0\"\nCell\n.TA"},
    {"ATableWithoutTitleIsNotFound", IdTableFormattedCells, ".TI\nT\n.TA \nCe|ll\n.TA", ".TI\nT\n.TA \nCe|ll\n.TA", "",
     "no table (.TA) found"},

    // Fonts.
    {"FontLine", MenuIdFontLine, kTitled, ".TI\nTitle\nOne two.\n.SFB\n|Three four.", "", "", false, {}, {'B'}},
    {"FontLineInGerman", MenuIdFontLine, kTitled, ".TI\nTitle\nOne two.\n.SNc\n|Three four.", "", "", true, {}, {'c'}},
    {"FontPickerCancelled", MenuIdFontLine, kTitled, kTitled, "", "", false, {}, {std::nullopt}},
    {"AlternateFontAroundTheBlock", IdAlternateFont, ".TI\nTitle\nOne two.\n\x0E" "Three\x0F| four.",
     ".TI\nTitle\nOne two.\n.SFB\n*Three*| four.", "", "", false, {}, {'B'}},
    {"AlternateFontWithoutBlockDoesNothing", IdAlternateFont, kTitled, kTitled},
    {"FontWithoutBlock", IdFont, kTitled, ".TI\nTitle\nOne two.\n.SFz\n|Three four.", "", "", false, {}, {'z'}},

    // Graphics.
    {"GraphicCentred", IdGraphicCentred, kTitled, ".TI\nTitle\nOne two.\n.BM CENTER\n.BM pics/chart\n|Three four.", "",
     "", false, {}, {}, {"pics/chart.bmp"}},
    {"GraphicKeepsTheDirectoryOfARelativeName", MenuIdGraphic, kTitled,
     ".TI\nTitle\nOne two.\n.BM ..\\pic\n|Three four.", "", "", false, {}, {}, {"..\\pic.bmp"}},
    {"GraphicOnTheLeftInGerman", IdGraphicLeft, kTitled, ".TI\nTitle\nOne two.\n.BM LINKS\n.BM a.b\n|Three four.", "",
     "", true, {}, {}, {"a.b.gif"}},
    {"GraphicCancelled", IdGraphicRight, kTitled, kTitled, "", "", false, {}, {}, {std::nullopt}},
    {"GraphicInText", IdGraphicInText, ".TI\nTitle\nOne two.\nThree |four.",
     ".TI\nTitle\nOne two.\n.BT\xB2 logo\nThree \xB2|four.", "", "", false, {}, {}, {"logo.bmp"}, {'\xB2'}},
    {"GraphicInTextKeepsItsCharacterWhenTheFileIsCancelled", IdGraphicInText, ".TI\nTitle\nOne two.\nThree |four.",
     ".TI\nTitle\nOne two.\nThree \xB2|four.", "", "", false, {}, {}, {std::nullopt}, {'\xB2'}},
    {"FootnoteLinkGraphic", IdFootnoteLinkGraphic, kTitled, ".TI\nTitle\nOne two.\n.BT\xB2 logo\n.FT\xB2\n|Three four.",
     "", "", false, {}, {}, {"logo.bmp"}, {'\xB2'}},
    {"GraphicReused", IdGraphicReuse, ".TI\nT\n.BT\xB2 logo\nSee |here.", ".TI\nT\n.BT\xB2 logo\nSee \xB2|here.", "",
     "", false, {}, {}, {}, {}, 0},
    {"GraphicReusedOnADotLine", IdGraphicReuse, ".TI\nT\n.BT\xB2 logo\n.I|N x", ".TI\nT\n.BT\xB2 logo\n.I|N x", "",
     "Choose a cursor position in text first!", false, {}, {}, {}, {}, 0},
    {"HtmlFile", IdHtmlFile, kTitled, ".TI\nTitle\nOne two.\n.HF menu\n|Three four.", "", "", false, {}, {},
     {"menu.html"}},

    // Index marks.
    {"MarkTheWordAtTheCursor", MenuIdIndexEntry, ".TI\nT\nThree fo|ur.", ".TI\nT\nThree #fo|ur."},
    {"MarkWithTheMarkerOfASetCommand", IdMarkWord, ".TI\nT\n.ST $\nfo|ur", ".TI\nT\n.ST $\n$fo|ur"},
    {"MarkWithTheMarkerOfAShortSetCommand", MenuIdIndexEntry, ".TI\nT\n.IC%\nfo|ur", ".TI\nT\n.IC%\n%fo|ur"},
    {"MarkOnAnEmptyLineAddsAnIndexLine", MenuIdIndexEntry, ".TI\nT\n|\nText.", ".TI\nT\n\n.IN |\nText.", kIndexPrompt},
    {"MarkTheBlock", MenuIdIndexEntry, ".TI\nT\nSee \x0ETwo words\x0F| here.", ".TI\nT\nSee #:Two words:| here."},
    {"MarkTheBlockTurned", IdMarkTurned, ".TI\nT\nSee \x0ETwo words\x0F| here.", ".TI\nT\nSee #:Two words;| here."},
    {"MarkTheExpressionWithoutBlock", IdMarkTurnedExpression, ".TI\nT\nSee t|wo.", ".TI\nT\nSee t|wo.", "",
     "Select a text area with the mouse first!"},
    {"MarkTheWordOnADotLine", IdMarkWord, ".TI\nT\n.IN x|y", ".TI\nT\n.IN x|y", "", kNoCursor},

    // Footnotes.
    {"Footnote", MenuIdFootnote, ".TI\nT\nA text|.", ".TI\nT\n.FU[]\nA text[|].", kFootnotePrompt},
    {"FootnoteInCurlyBracketsWhenSquareOnesAreUsed", MenuIdFootnote, ".TI\nT\n[x] text|.",
     ".TI\nT\n.FU{}\n[x] text{|}.", kFootnotePrompt},
    {"FootnoteWithBothBracketsUsed", MenuIdFootnote, ".TI\nT\n[x] {y}|.", ".TI\nT\n[x] {y}|.", "",
     "Both [] and {} brackets are already used. Please think about not used other chars and create the footnotes "
     "manually."},
    {"FootnoteOfTheNearestFuLine", MenuIdFootnote, ".TI\nT\n.FU<>\nA\n.FU ()\nB te|xt",
     ".TI\nT\n.FU<>\nA\n.FU ()\nB te(|)xt", kFootnotePrompt},
    {"FootnoteWithAnotherFont", IdFootnoteFont, ".TI\nT\n.FU()\nB te|xt", ".TI\nT\n.FU()SFk\nB te(|)xt",
     kFootnotePrompt, "", false, {}, {'k'}},
    {"NewFootnoteWithAnotherFontInGerman", IdFootnoteFont, ".TI\nT\nB te|xt", ".TI\nT\n.FU[]SNk\nB te[|]xt",
     "Schreiben Sie hier den Inhalt der Fu\xE1note", "", true, {}, {'k'}},

    // Conditions and switches.
    {"EndOfAnOpenCondition", MenuIdIfCondition, ".TI\nT\n.IF html\nText\n|", ".TI\nT\n.IF html\nText\n.END (html)\n|"},
    {"EndOfAConditionWithElse", MenuIdIfCondition, ".TI\nT\n.IF html\nA\n.ELSE\nText\n|",
     ".TI\nT\n.IF html\nA\n.ELSE\nText\n.END (NOT html)\n|"},
    {"NewConditionAfterAClosedOne", MenuIdIfCondition, ".TI\nT\n.IF html\nA\n.END\nText\n|",
     ".TI\nT\n.IF html\nA\n.END\nText\n.IF |\n", "enter here the condition string"},
    {"AutoMarginOff", IdAutoMargin, ".TI\nT\nText|.", ".TI\nT\n.AM OFF\nText|."},
    {"AutoMarginOnAgainInGerman", IdAutoMargin, ".TI\nT\n.AM AUS\nText|.", ".TI\nT\n.AM AUS\n.AM AN\nText|.", "", "",
     true},

    {"AGroupEntryDoesNothing", IdFrames, kTitled, kTitled},
    {"AnIdentifierWithoutATemplateDoesNothing", 0xA0BA, kTitled, kTitled},
};

// Every case builds its own editor and host, so cases share no state and can run alone or in any
// order.
class Templates : public ::testing::TestWithParam<TemplateCase> {};

// Loads the marked text, scripts the host, runs one template, then compares text, cursor, prompt,
// message and return value, and finally takes the template back with a single undo.
TEST_P(Templates, GiveTheirTextCursorAndPrompt) {
  const TemplateCase& c = GetParam();
  // Wide enough that no line of a case is broken, so display lines and lines of the text are the
  // same. The paragraph tests below use 45 to get broken lines.
  TestEditor e(120);
  LoadMarked(e, c.text);
  ScriptedHost host;
  // The scripts are copied because the parameter is const and shared, while the host removes
  // entries as it answers.
  host.answers.assign(c.answers.begin(), c.answers.end());
  host.letters.assign(c.letters.begin(), c.letters.end());
  host.files.assign(c.files.begin(), c.files.end());
  host.characters.assign(c.characters.begin(), c.characters.end());
  host.listChoice = c.listChoice;
  const bool taken = InsertDotTemplate(e, c.id, Settings(c.german), host);
  // The cursor is part of the marked text, so this one comparison covers both the inserted lines
  // and the place where typing goes on.
  EXPECT_EQ(MarkedText(e), c.expected);
  // The window may have an ordinary title, so the title counts as a prompt only while a special
  // one is shown; otherwise it is compared as empty.
  EXPECT_EQ(e.SpecialTitleShown() ? e.Title() : std::string(), c.prompt);
  if (c.message.empty()) {
    // The streamed part is evaluated only when the expectation fails, that is when a message
    // exists, so the index 0 is valid.
    EXPECT_TRUE(host.messages.empty()) << host.messages[0].first;
  } else {
    // Must be an ASSERT: with no message, the next line would read past an empty vector.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].first, c.message);
  }
  // The result is false only when a command up to kLastGuardedDotCommand is refused for its cursor
  // position. Other refusals, such as a second title, cancelled dialogs and even an identifier
  // without a template still give true, so true does not mean that the text changed.
  EXPECT_EQ(taken, c.message != kNoCursor || c.id > kLastGuardedDotCommand);
  // An entry left over means that a dialog the case counts on was never opened, even if the text
  // happens to come out right.
  EXPECT_TRUE(host.answers.empty() && host.letters.empty() && host.files.empty() && host.characters.empty())
      << "a scripted answer was not asked for";
  // The whole template is one step.
  if (e.Modified()) {
    // A template may be put together from several insertions, but one undo has to remove them all.
    // Refused and cancelled templates leave the text unmodified and have no step to take back.
    e.Undo(1);
    // A second editor loaded from the same marked text gives the original without its markers.
    // Only the text is compared, not the cursor.
    TestEditor original(120);
    LoadMarked(original, c.text);
    EXPECT_EQ(e.WholeText(), original.WholeText());
  }
}

// The case name becomes the end of the test's name, so googletest needs it to be unique and made
// of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(EachIdentifier, Templates, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// On the first line of a paragraph the heading goes in front of it, on any later display line
// behind it. In neither case may the paragraph be cut at a display line.
TEST(TemplatesAtParagraphs, AHeadingGoesAfterALongParagraphWhenTheCursorIsInside) {
  // A margin of 40: the paragraph takes three display lines.
  TestEditor e(45);
  const std::string paragraph =
      "word word word word word word word word word word word word word word word word word word word word";
  // There is no cursor mark in this text; the cursor is set by hand because it has to stand on a
  // display line that exists only after the breaking.
  LoadMarked(e, ".TI\nTitle\n" + paragraph + "\nEnd.");
  ASSERT_GE(e.ParagraphEnd(2), 4);
  ScriptedHost host;
  for (const int line : {3, 4}) {
    // The insertion changes the text, so each cursor line starts with a fresh editor, and e stays
    // untouched for the last check.
    TestEditor inside(45);
    LoadMarked(inside, ".TI\nTitle\n" + paragraph + "\nEnd.");
    inside.SetCursor({line, 5});
    InsertDotTemplate(inside, HeadingCommand(1), Settings(), host);
    EXPECT_EQ(MarkedText(inside), ".TI\nTitle\n" + paragraph + "\n\n.1\n|\n\nEnd.") << line;
  }
  // On its first line it goes in front of it.
  e.SetCursor({2, 5});
  InsertDotTemplate(e, HeadingCommand(1), Settings(), host);
  EXPECT_EQ(MarkedText(e), ".TI\nTitle\n\n.1\n|\n\n" + paragraph + "\nEnd.");
}

// With no paragraph to follow, only a single empty line comes after the cursor's line, where the
// test above has the empty line and then "End.".
TEST(TemplatesAtParagraphs, AHeadingAfterTheLastParagraphGoesBehindTheText) {
  TestEditor e(45);
  const std::string paragraph = "word word word word word word word word word word word word word word word word";
  LoadMarked(e, ".TI\nTitle\n" + paragraph);
  e.SetCursor({3, 2});
  ScriptedHost host;
  InsertDotTemplate(e, HeadingCommand(3), Settings(), host);
  EXPECT_EQ(MarkedText(e), ".TI\nTitle\n" + paragraph + "\n\n.3\n|\n");
}

// The search for the nearest heading has to look at where a line of the text begins, not at how a
// display line looks.
TEST(TemplatesAtParagraphs, ALineThatALongParagraphWasBrokenIntoIsNoDotCommand) {
  // The second display line begins with ".5": no heading for the frames.
  TestEditor e(45);
  // "Prices rose by a small amount of about" has 38 characters. With a space and ".5" it would be
  // 41, over the margin of 40, so the break falls right before the dot.
  LoadMarked(e, ".TI\nT\nPrices rose by a small amount of about .5 percent\nBo|dy.");
  ASSERT_EQ(e.LineText(3), ".5 percent");
  ScriptedHost host;
  InsertDotTemplate(e, IdFramesTopBottom, Settings(), host);
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0].first, "no chapter dot command found");
}

// The paragraph starts at the very top, so the search upwards for its beginning has no earlier
// line to stop at.
TEST(TemplatesAtParagraphs, ALineInFrontNeverSplitsAParagraphThatStartsOnLineOne) {
  TestEditor e(45);
  std::string paragraph = "word";
  // Gives 31 words, 31 * 4 letters and 30 spaces, 154 characters in all, which fill several lines
  // at a margin of 40.
  for (int i = 0; i < 30; ++i) paragraph += " word";
  LoadMarked(e, paragraph);
  ASSERT_GE(e.LineCount(), 3);
  e.SetCursor({2, 3});
  ScriptedHost host;
  InsertDotTemplate(e, IdLeftMargin, Settings(), host);
  // The command becomes the first line of the text, and the paragraph follows in one piece.
  EXPECT_EQ(MarkedText(e), ".LM |\n" + paragraph);
}

TEST(TemplatesAtParagraphs, AReadOnlyTextTakesNothing) {
  TestEditor e(120);
  LoadMarked(e, kTitled);
  e.SetReadOnly(true);
  ScriptedHost host;
  // A letter is ready for the font picker, so the unchanged text cannot be put down to a cancelled
  // picker.
  host.letters = {'B'};
  // The command counts as taken although a read-only text accepts nothing.
  EXPECT_TRUE(InsertDotTemplate(e, HeadingCommand(1), Settings(), host));
  EXPECT_TRUE(InsertDotTemplate(e, MenuIdFontLine, Settings(), host));
  EXPECT_EQ(MarkedText(e), kTitled);
  EXPECT_FALSE(e.Modified());
}

TEST(GraphicCharacters, ThePickerOffersNeitherLettersDigitsPunctuationNorUsedOrSpecialCharacters) {
  TestEditor e(120);
  // 0xB3 already stands in the text. Offering it again would turn that existing character into a
  // graphic as well.
  LoadMarked(e, ".TI\nT\nA \xB3 text|.");
  ScriptedHost host;
  // No character is scripted, so the host notes the offer and cancels the picker.
  InsertDotTemplate(e, IdGraphicInText, Settings(), host);
  // The element type is spelled out because the list mixes int and char, from which it could not
  // be deduced.
  for (const int code : std::initializer_list<int>{9, 10, 12, 13, 26, 32, '!', '"', '\'', '0', 'A', 'Z', 'a', 'z', '.', '*', 0xB1, 0xB3})
    EXPECT_FALSE(host.offer[static_cast<std::size_t>(code)]) << code;
  // ~ is one of the toggles and # the index marker, yet both are offered: of the settings, it is
  // the special characters that are held back here.
  for (const int code : std::initializer_list<int>{1, '#', '$', '&', '[', '^', '{', '~', 0xB2, 0xFF})
    EXPECT_TRUE(host.offer[static_cast<std::size_t>(code)]) << code;
  EXPECT_TRUE(host.fileChoices.empty()) << "a cancelled picker ends the command";
  EXPECT_EQ(MarkedText(e), ".TI\nT\nA \xB3 text|.");
}

TEST(GraphicCharacters, TheListShowsTheGraphicsAboveTheCursor) {
  TestEditor e(120);
  // Two lines qualify. .BTx has no file name after its character, and the .BT line with 0xB5
  // stands below the cursor, so neither may appear in the list.
  LoadMarked(e, ".TI\nT\n.BT\xB2 logo.bmp\n.BT\xB4 a/b/c\n.BTx\nText|\n.BT\xB5 below");
  ScriptedHost host;
  // Index 1 is the second item, so the character to insert is 0xB4.
  host.listChoice = 1;
  InsertDotTemplate(e, IdGraphicReuse, Settings(), host);
  EXPECT_EQ(host.listItems, (std::vector<std::string>{"( \xB2 )  logo.bmp", "( \xB4 )  a/b/c"}));
  // Only the character is added at the cursor; its .BT line exists already and is not repeated.
  EXPECT_EQ(MarkedText(e), ".TI\nT\n.BT\xB2 logo.bmp\n.BT\xB4 a/b/c\n.BTx\nText\xB4|\n.BT\xB5 below");
}

TEST(GraphicFiles, TheDialogsAskForGraphicsAndHtmlFiles) {
  TestEditor e(120);
  LoadMarked(e, kTitled);
  // No file names are scripted, so both dialogs are cancelled and the text stays as it was for the
  // second command.
  ScriptedHost host;
  InsertDotTemplate(e, MenuIdGraphic, Settings(true), host);
  InsertDotTemplate(e, IdHtmlFile, Settings(), host);
  // Stops here if a dialog was not opened, since the lines below index both records.
  ASSERT_EQ(host.fileChoices.size(), 2u);
  EXPECT_EQ(host.fileChoices[0].Title, "W\x84hlen Sie eine Grafikdatei aus");
  EXPECT_EQ(host.fileChoices[0].DefaultExtension, "BMP;GIF");
  EXPECT_EQ(host.fileChoices[0].FilterName, "Grafikdatei");
  EXPECT_EQ(host.fileChoices[1].Title, "Choose a file with HTML code");
  EXPECT_EQ(host.fileChoices[1].FilterName, "HTML file");
  // One call for each dialog, although neither gave a file name.
  EXPECT_EQ(host.fronts, 2) << "the window comes back also after Cancel";
}

TEST(GraphicFiles, ANameLosesOnlyTheExtensionOfItsLastPart) {
  EXPECT_EQ(NameWithoutExtension("..\\pic.bmp"), "..\\pic");
  // Only the last extension goes, so v2 stays part of the name, as does the dot in my.pics.
  EXPECT_EQ(NameWithoutExtension("../my.pics/chart.v2.gif"), "../my.pics/chart.v2");
  // The only dot belongs to the directory, so nothing is cut.
  EXPECT_EQ(NameWithoutExtension("my.pics/chart"), "my.pics/chart");
  EXPECT_EQ(NameWithoutExtension("chart"), "chart");
}

}  // namespace
