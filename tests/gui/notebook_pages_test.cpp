// The notebook's pages 1 to 11 offscreen, in the whole program, worked through
// their own controls and the dialogs they open: settings files come back
// unchanged, the presets, refused entries, the enabling, the pickers, the font
// list, the body tags, the German captions and the hints, and a new user's
// changes reaching the compiled pages.
#include "tests/gui/program_fixture.h"

#include "tests/support/sources.h"

#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

#include <filesystem>
#include <fstream>
#include <set>

#include "Graphical/body_tag_dialog.h"
#include "Graphical/character_picker.h"
#include "Graphical/font_definition_dialog.h"
#include "Graphical/notebook_texts.h"
#include "core/settings_writer.h"
#include "gui/edit_list_box.h"
#include "gui/gui_reporter.h"
#include "gui/radio_group.h"

namespace fs = std::filesystem;

namespace {

// Turns a literal written in the program's code page into a QString, so that expected texts can be
// compared with what the controls show.
QString Cp850(const char* text) { return FromCodePage(text); }

// The helpers reach the controls by object name and act on them as a user would. A dialog blocks
// the click that opens it, so its script, file name or colour has to be queued before that click.
// Opening the notebook puts the settings into the pages and closing it takes them back, which is
// why the tests close it before they look at IniSettings.
class NotebookPagesTest : public ProgramFixture {
 protected:
  template <class T = QWidget>
  T* Control(const char* name) {
    // Both the name and the type T have to match; a control of another type under the same name
    // gives null as well.
    T* control = Notebook().findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QLineEdit* Edit(const char* name) { return Control<QLineEdit>(name); }
  QString LabelText(const char* name) { return Control<QLabel>(name)->text(); }
  void ClickItem(const char* radioItem) { Control<QRadioButton>(radioItem)->click(); }

  // Types `text` into a field in place of what it holds and leaves it with
  // Return, as the user does.
  void Enter(const char* name, const QString& text) {
    // Deleting the selection first means that an empty text really empties the field, since
    // TypeText then has nothing to type. Return makes the page check the entry, and the short
    // event run lets its handlers finish before the caller looks at the field.
    QLineEdit* edit = Edit(name);
    edit->setFocus();
    edit->selectAll();
    PressKey(edit, Qt::Key_Delete);
    TypeText(edit, text);
    PressKey(edit, Qt::Key_Return);
    ProcessEventsFor(5);
  }

  // The next dialog the program opens runs `user` and gives its result.
  void WhenDialogShown(const std::function<void()>& user) {
    // The script is copied into the queue and runs while the dialog is open. The result is read
    // after the user's steps, so it reflects the button they clicked.
    dialogs.dialogScripts.push_back([user](QDialog* d) {
      user();
      return d->result();
    });
  }
  // The picker chooses `code` and is confirmed.
  void PickerChooses(int code, bool* offered = nullptr) {
    // The code and the pointer are captured by value because the script runs after this method has
    // returned. What the pointer refers to has to live until the dialog has closed.
    WhenDialogShown([this, code, offered] {
      TForm5& picker = program->CharacterPicker();
      QPushButton* button = picker.GridButton(code);
      // A character is not offered if it has no button or if its button is hidden. The picker is
      // then cancelled, so the field keeps its text and the caller's check of the field fails.
      const bool shown = button != nullptr && !button->isHidden();
      if (offered) *offered = shown;
      if (shown) button->click();
      shown ? picker.BUTTON1->click() : picker.BUTTON2->click();
    });
  }

  // A project of the example's source with the settings file `ini`.
  void StartWithSettings(const std::string& ini) {
    // Binary mode keeps the line ends and the code page bytes as given. Each stream is a temporary
    // that closes at the end of its statement, so both files are complete before the program
    // starts and reads them.
    std::ofstream(Work("pages.ini"), std::ios::binary) << ini;
    std::ofstream(Work("pages.qlp"), std::ios::binary)
        << ";Quillmark 4.20 Project file\r\n\r\nsource files = manual.txt\r\nini file = pages.ini\r\n";
    Start({"pages.qlp"});
  }
  // Writes the settings file under `name`, as the page "Main" does with
  // "Save as"; its bytes.
  std::string SaveSettingsAs(const std::string& name) {
    // The name answers the file dialog that the button opens, so it has to be set before the
    // click.
    dialogs.fileNames = {Chosen(name)};
    Notebook().BUTTON32->click();
    return ReadFile(Work(name));
  }
  // The hand-written settings file `file` given to the pages, taken back
  // and written: byte for byte the same.
  void SettingsFileThroughThePages(const char* file, int hintLanguage) {
    const std::string bytes = ReadFile(std::string(QUILLO_TEST_DIR "/../core/") + file);
    StartWithSettings(bytes);
    // The page comment lines of a written file carry the notebook's hints, so the hint language
    // has to be that of the file or the bytes would differ.
    Notebook().NEUEBEDIENERSPRACHE(hintLanguage);
    OpenNotebook();
    CloseNotebook();
    // Opening and closing without an edit must not count as a change, even where a control cannot
    // show the stored value.
    EXPECT_FALSE(IniSettingsModified(C()));
    // The file is written although nothing was modified; otherwise the comparison below would only
    // look at the bytes put there at the start.
    ASSERT_TRUE(Notebook().INIDATEISCHREIBEN());
    EXPECT_EQ(ReadFile(Work("pages.ini")), bytes);
  }
  // The page comment lines of a settings file.
  static std::vector<std::string> PageLines(const std::string& file) {
    std::vector<std::string> lines;
    // Only lines that begin with two slashes and two blanks count, such as "//  Seite ...".
    for (const std::string& line : SplitCrLf(file))
      if (line.rfind("//  ", 0) == 0) lines.push_back(line);
    return lines;
  }
};

// --- Settings files through the pages ---

TEST_F(NotebookPagesTest, AHandWrittenIbmSettingsFileComesBackByteForByte) {
  SettingsFileThroughThePages("pages_ibm.ini", 0);
  // A number outside its spin edit shows at the edit's end and is kept.
  EXPECT_EQ(Control<QSpinBox>("SPINEDIT5")->value(), 10);
  // The edit shows 10 but the setting is still 12, so closing the notebook must not take over a
  // number the user has not touched.
  EXPECT_EQ(C().IniSettings.ListIndention, 12);
}

TEST_F(NotebookPagesTest, AHandWrittenIsoSettingsFileComesBackByteForByte) {
  SettingsFileThroughThePages("pages_iso.ini", 1);
  EXPECT_EQ(Edit("EDIT6")->text(), Cp850("\x84\x94\x81\x8E\x99\x9A\xE1"));
}

// The cases run one after the other in the same program, so each design is applied on top of what
// the previous one left. Only the listed lines have to be found in the file; the others are
// covered by the comparison after reading it back.
TEST_F(NotebookPagesTest, EveryHtmlDesignInBothLanguagesWritesItsLinesAndReadsBack) {
  struct Case {
    const char* button;
    const char* languageItem;
    // A hex escape takes in every hex digit that follows it. The literals below are therefore
    // split between \x81 and "ck", as the "c" would otherwise become part of the number.
    std::vector<std::string> lines;  // code page 850, as the example's file is
  } cases[] = {
      {"BUTTON38", "RADIOGROUP9:0",
       {"function for first line = BACK FORWARD CONTENT INDEX", "function for last line = FORWARD CONTENT INDEX",
        "text for first line = back forward contents index", "text for last line = forward contents index",
        "buttons = TEXT", "contents tree = NO/Contents;open;close", "default frame = _top", "contents frame = _top"}},
      {"BUTTON39", "RADIOGROUP9:1",
       {"function for first line = BACK FORWARD CONTENT INDEX",
        "text for first line = zur\x81" "ck vorw\x84rts Inhalt Stichw\x94rter",
        "text for last line = vorw\x84rts Inhalt Stichw\x94rter", "buttons = GIF",
        "contents tree = NO/Contents;open;close", "default frame = _top"}},
      {"BUTTON40", "RADIOGROUP9:0",
       {"text for first line = back forward contents index", "buttons = GIF", "contents tree = Contents;open;close",
        "contents frame = _top"}},
      {"BUTTON41", "RADIOGROUP9:1",
       {"function for first line = BACK FORWARD HOMEF INDEX", "function for last line = FORWARD INDEX",
        "text for first line = zur\x81" "ck vorw\x84rts Home Stichw\x94rter", "text for last line = vorw\x84rts Stichw\x94rter",
        "buttons = JAVASCRIPT", "contents tree = Contents;open;close", "default frame = main", "contents frame = cont"}},
      {"BUTTON41", "RADIOGROUP9:0",
       {"text for first line = back forward Home index", "text for last line = forward index"}},
  };
  Start();
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.button);
    OpenNotebook();
    ClickItem(k.languageItem);
    Control<QPushButton>(k.button)->click();
    // The files are numbered because BUTTON41 occurs twice and its second file would otherwise
    // replace the first.
    const std::string name = "design" + std::to_string(++n) + ".ini";
    const std::string written = SaveSettingsAs(name);
    const std::vector<std::string> lines = SplitCrLf(written);
    for (const std::string& line : k.lines)
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;

    // Read again, set into the pages, taken back and written: the same file,
    // but for the navigation functions, which the reader gives in lower case.
    dialogs.fileNames = {Chosen(name)};
    // Loading runs as a job, so the test waits for the program to be idle before it saves again.
    Notebook().BUTTON2->click();
    ASSERT_TRUE(WaitIdle());
    std::string expected;
    for (const std::string& line : lines) {
      std::string copy = line;
      // The whole line can be lowered because its key is in lower case already: "function for last
      // line = FORWARD INDEX" becomes "function for last line = forward index". The cast keeps
      // std::tolower defined for bytes above 0x7F, which are negative where char is signed.
      if (line.rfind("function for ", 0) == 0)
        for (char& ch : copy) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      expected += copy + "\r\n";
    }
    // The second copy gets a name of its own, so the file just read is left as it was.
    EXPECT_EQ(SaveSettingsAs("again" + name), expected);
    CloseNotebook();
  }
}

// --- Refused entries and the handlers of the pages ---

TEST_F(NotebookPagesTest, ToggleAndIndexFieldsRefuseWhatNoLineKeeps) {
  Start();
  OpenNotebook();
  // The entries use caret notation: "^M" stands for code 13 and "^Z" for code 26, both among the
  // codes the message names. After a refusal the field shows its former character again.
  struct Case {
    const char* field;
    const char* typed;
    const char* kept;
  } cases[] = {{"EDIT8", "^M", "~"}, {"EDIT9", "", "^"}, {"EDIT4", "", "#"}, {"EDIT18", "^Z", "\\"}};
  for (const Case& k : cases) {
    // Cleared for each field, so that the count of 1 below belongs to this entry alone.
    dialogs.shown.clear();
    Enter(k.field, QString::fromLatin1(k.typed));
    EXPECT_EQ(Edit(k.field)->text(), QString::fromLatin1(k.kept)) << k.field;
    ASSERT_EQ(DialogTexts().size(), 1) << k.field;
    EXPECT_EQ(DialogTexts().front(),
              QStringLiteral("A toggle or index character can neither be empty nor have one of the codes 0, 10, 12, "
                             "13 and 26."));
    EXPECT_EQ(dialogs.shown.back().kind, kMsgError);
  }
  // What a line keeps is taken.
  dialogs.shown.clear();
  // "^A" is code 1, which is allowed, and it is stored as that single byte and not as the two
  // characters typed.
  Enter("EDIT8", QStringLiteral("^A"));
  Enter("EDIT4", QStringLiteral("&"));
  EXPECT_TRUE(dialogs.shown.empty());
  CloseNotebook();
  // The toggle fields tested in this file map to the index by their number less 7: EDIT8 is entry
  // 1, EDIT13 entry 6 and EDIT14 entry 7.
  EXPECT_EQ(C().IniSettings.Toggles[1], '\x01');
  EXPECT_EQ(C().IniSettings.IndexChar, '&');
}

TEST_F(NotebookPagesTest, TextsThatNoLineGivesBackAreRefused) {
  Start();
  OpenNotebook();
  // Two slashes also open the comment lines of a settings file, and a text that contains them is
  // refused. The field goes back to the text it had.
  Enter("EDIT25", QStringLiteral("Back // Forward"));
  EXPECT_EQ(Edit("EDIT25")->text(), QStringLiteral("Frames Back Forward Contents Index"));
  // One letter is enough to refuse the whole entry; the leading 12 is not taken over.
  Enter("EDIT41", QStringLiteral("12a"));
  EXPECT_EQ(Edit("EDIT41")->text(), QStringLiteral("1000"));
  ASSERT_EQ(DialogTexts().size(), 2);
  EXPECT_TRUE(DialogTexts()[0].startsWith(QStringLiteral("This text cannot stand in the ini file as it is")));
  EXPECT_EQ(DialogTexts()[1], QStringLiteral("The help start ID value has to be a number from 0 to 65535."));
  // An empty "Endings of Words" is kept empty, not as the ending "no".
  Enter("EDIT20", QString());
  CloseNotebook();
  EXPECT_EQ(C().IniSettings.EndingOfWords, "");
  // The file is written after the notebook has closed, because the emptied field has to be in the
  // settings first. The expected line ends right after the blank behind the equals sign.
  ASSERT_TRUE(Notebook().INIDATEISCHREIBEN());
  EXPECT_TRUE(Contains(ReadFile(Work("manual.ini")), "\r\nending of words = \r\n"));
}

// ISO is set first, so that choosing WordStar meets a code page it cannot go with. The page then
// moves the code page group to item 1, IBM, by itself.
TEST_F(NotebookPagesTest, WordStarChosenWhileIsoIsSetSwitchesToIbmAfterANote) {
  Start();
  OpenNotebook();
  ClickItem("RADIOGROUP4:0");  // ISO
  ClickItem("RADIOGROUP3:2");  // WordStar
  // The whole list is compared, so this also proves that there was exactly one note.
  EXPECT_EQ(DialogTexts(), QStringList{QStringLiteral("Note: Wordstar / Pen&Plate use the IBM codepage.")});
  EXPECT_EQ(dialogs.shown.back().kind, kMsgInformation);
  EXPECT_EQ(Control<TRadioGroup>("RADIOGROUP4")->ItemIndex(), 1);
  ClickItem("RADIOGROUP3:1");  // no note without WordStar
  // The count is still the 1 from before, as leaving WordStar adds no note.
  EXPECT_EQ(DialogTexts().size(), 1);
  // WordStar is chosen again so that the settings checked below hold both the format and the code
  // page that was switched for it.
  ClickItem("RADIOGROUP3:2");
  CloseNotebook();
  EXPECT_EQ(C().IniSettings.WordStarFormat, 1);
  EXPECT_EQ(C().IniSettings.IsoCodepage, 0);
}

// Each control is checked on both sides of a switch or a target change, or is known to start
// enabled, so a control that simply never changes would not pass.
TEST_F(NotebookPagesTest, ControlsAreEnabledWithTheirSwitchesAndTheTarget) {
  Start();
  OpenNotebook();
  EXPECT_FALSE(Edit("EDIT24")->isEnabled());  // no URL graphics file
  Control<QCheckBox>("CHECKBOX11")->click();
  EXPECT_TRUE(Edit("EDIT24")->isEnabled());
  EXPECT_FALSE(Control("CHECKBOX13")->isEnabled());  // "Sample.html"
  ClickItem("RADIOGROUP7:4");
  EXPECT_TRUE(Control("CHECKBOX13")->isEnabled());
  EXPECT_TRUE(Edit("EDIT36")->isEnabled());
  // These two switches work the other way round from CHECKBOX11: a click on them turns their field
  // off.
  Control<QCheckBox>("CHECKBOX14")->click();
  EXPECT_FALSE(Edit("EDIT38")->isEnabled());
  Control<QCheckBox>("CHECKBOX17")->click();
  EXPECT_FALSE(Edit("EDIT39")->isEnabled());
  ClickRow(Notebook().LISTBOX1, 4);  // HTML-Help
  EXPECT_FALSE(Control("CHECKBOX21")->isEnabled());
  EXPECT_FALSE(Control("BUTTON41")->isEnabled());
  // Going back to the first target has to undo what HTML-Help disabled; the controls must not stay
  // off.
  ClickRow(Notebook().LISTBOX1, 0);
  EXPECT_TRUE(Control("CHECKBOX21")->isEnabled());
  EXPECT_TRUE(Control("BUTTON41")->isEnabled());
}

TEST_F(NotebookPagesTest, TheSmallButtonsOfTheLinkPage) {
  Start();
  OpenNotebook();
  // Each of the two buttons replaces the list of endings as a whole, so the second leaves nothing
  // of the first.
  Control<QPushButton>("BUTTON21")->click();
  EXPECT_EQ(Edit("EDIT20")->text(), QStringLiteral("s es 's ion ions ing ings"));
  Control<QPushButton>("BUTTON22")->click();
  EXPECT_EQ(Edit("EDIT20")->text(), QStringLiteral("e s es n en 's"));
  Control<QPushButton>("BUTTON55")->click();
  EXPECT_EQ(Edit("EDIT22")->text(), QStringLiteral("NO"));
  // An emptied field is stored as "NO", the same value that BUTTON55 writes out in the field
  // above. Both link texts are therefore expected to be "NO" after closing.
  Enter("EDIT23", QString());
  CloseNotebook();
  EXPECT_EQ(C().IniSettings.EndingOfWords, "e s es n en 's");
  EXPECT_EQ(C().IniSettings.NextChapterLinkText, "NO");
  EXPECT_EQ(C().IniSettings.MainChapterLinkText, "NO");
  OpenNotebook();
  EXPECT_TRUE(Edit("EDIT22")->text().isEmpty());  // a stored NO shows as an empty field
}

// --- The pickers, the font list, the body tags ---

TEST_F(NotebookPagesTest, TheSpecialCharacterPickerLeavesOutCharactersInUse) {
  Start();
  OpenNotebook();
  // What the user typed counts at once.
  Enter("EDIT3", QStringLiteral("-*&"));
  // The flags start with the value the test does not expect, so a script that never ran would fail
  // the checks below.
  bool tildeOffered = true, ampersandOffered = true, chosenOffered = false;
  WhenDialogShown([&] {
    // "~" is in use as a toggle and "&" has just become a list character, so neither may be
    // offered as the index character. NEWCH starts with the present index character, "#".
    TForm5& picker = program->CharacterPicker();
    tildeOffered = picker.GridButton('~') && !picker.GridButton('~')->isHidden();
    ampersandOffered = picker.GridButton('&') && !picker.GridButton('&')->isHidden();
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("choose new index character"));
    EXPECT_EQ(picker.NEWCH, '#');
    chosenOffered = picker.GridButton(0xA8) && !picker.GridButton(0xA8)->isHidden();
    picker.GridButton(0xA8)->click();
    picker.BUTTON1->click();
  });
  // The script above runs inside this click, so its flags are set once the call returns.
  Control<QPushButton>("BUTTON4")->click();
  EXPECT_FALSE(tildeOffered);
  EXPECT_FALSE(ampersandOffered);
  EXPECT_TRUE(chosenOffered);
  EXPECT_EQ(Edit("EDIT4")->text(), Cp850("\xA8"));

  // Without the check the toggle's own characters are offered; a list
  // character is appended.
  Control<QCheckBox>("CHECKBOX10")->click();
  bool offered = false;
  PickerChooses('~', &offered);
  // The field of list characters collects its choices: "-*&" becomes "-*&~". The index field above
  // holds one character, so there the choice replaced the old one.
  Control<QPushButton>("BUTTON3")->click();
  EXPECT_TRUE(offered);
  EXPECT_EQ(Edit("EDIT3")->text(), QStringLiteral("-*&~"));
  // A cancelled picker changes nothing.
  WhenDialogShown([this] { program->CharacterPicker().BUTTON2->click(); });
  Control<QPushButton>("BUTTON3")->click();
  EXPECT_EQ(Edit("EDIT3")->text(), QStringLiteral("-*&~"));
  CloseNotebook();
  EXPECT_EQ(C().IniSettings.ListChars, "-*&~");
  EXPECT_EQ(C().IniSettings.IndexChar, '\xA8');
}

TEST_F(NotebookPagesTest, AToggleChosenUnderWordStarIsShownInCaretNotation) {
  std::string ini = ReadFile(Work("manual.ini"));
  // 12 is the length of "ASCIISOFTRET". Only the format name is exchanged and the rest of the
  // example's settings stays, so the toggles are the usual ones.
  ini.replace(ini.find("ASCIISOFTRET"), 12, "WORDSTAR4");
  StartWithSettings(ini);
  OpenNotebook();
  QString caption;
  WhenDialogShown([&] {
    TForm5& picker = program->CharacterPicker();
    caption = picker.windowTitle();
    picker.GridButton(0x02)->click();
    picker.BUTTON1->click();
  });
  Control<QPushButton>("BUTTON13")->click();
  EXPECT_EQ(caption, QStringLiteral("choose new Blue character"));
  // Code 2 is shown as "^" followed by the character 64 places higher, which is "B".
  EXPECT_EQ(Edit("EDIT13")->text(), QStringLiteral("^B"));
  // Another format chosen on the page "Format" shows the next choice as it is.
  ClickItem("RADIOGROUP3:1");
  PickerChooses(0x03);
  Control<QPushButton>("BUTTON14")->click();
  // Outside WordStar the same kind of control code is put into the field as one raw character.
  EXPECT_EQ(Edit("EDIT14")->text(), QString(QChar(3)));
  CloseNotebook();
  // The notation concerns the display only: both toggles are stored as single bytes, whichever way
  // the field showed them.
  EXPECT_EQ(C().IniSettings.Toggles[6], '\x02');
  EXPECT_EQ(C().IniSettings.Toggles[7], '\x03');
}

TEST_F(NotebookPagesTest, FontLettersAreChosenFromTheDefinedFonts) {
  Start();
  OpenNotebook();
  bool undefinedOffered = true;
  WhenDialogShown([&] {
    TForm5& picker = program->CharacterPicker();
    // The example defines the fonts A, B and C, so D is the first letter that must be missing.
    undefinedOffered = picker.GridButton('D') && !picker.GridButton('D')->isHidden();
    picker.GridButton('B')->click();
    picker.BUTTON1->click();
  });
  Control<QPushButton>("BUTTON24")->click();
  EXPECT_FALSE(undefinedOffered);
  EXPECT_EQ(LabelText("LABEL47"), QStringLiteral("B"));
  // The "no" button gives the default font, shown as a blank.
  PickerChooses(' ');
  // The default font has two forms: a blank on the page and "@" in the settings, as the checks at
  // the end show.
  Control<QPushButton>("BUTTON24")->click();
  EXPECT_EQ(LabelText("LABEL47"), QStringLiteral(" "));
  PickerChooses('C');
  Control<QPushButton>("BUTTON28")->click();  // heading level 3
  CloseNotebook();
  EXPECT_EQ(C().IniSettings.NextChapterLinkFont, '@');
  // The string holds one letter for each heading level. Level 3 is the third place, and the others
  // keep "@" for the default font.
  EXPECT_EQ(C().IniSettings.HeadingFonts, "@@C@@@");
}

TEST_F(NotebookPagesTest, TheFontListsNewChangeAndDelete) {
  Start();
  OpenNotebook();
  QString proposed;
  WhenDialogShown([&] {
    TForm6& dialog = program->FontDialog();
    proposed = dialog.LABEL1->text();
    dialog.EDIT1->setText(QStringLiteral("12 Courier"));
    dialog.BUTTON1->click();
  });
  Control<QPushButton>("BUTTON20")->click();
  EXPECT_EQ(proposed, QStringLiteral("D"));  // A, B and C are taken
  QListWidget* list = Control<QListWidget>("LISTBOX2");
  // The test stops here if the new line is missing, because item(3) would then be null.
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(3)->text(), QStringLiteral("D = 12 Courier"));
  // A cancelled "New" adds nothing; the next proposal is E.
  WhenDialogShown([&] {
    proposed = program->FontDialog().LABEL1->text();
    program->FontDialog().BUTTON2->click();
  });
  Control<QPushButton>("BUTTON20")->click();
  EXPECT_EQ(proposed, QStringLiteral("E"));
  EXPECT_EQ(list->count(), 4);

  // Both the current row and the selection are cleared, so that neither can serve as the chosen
  // font when "change" and "delete" are clicked.
  list->setCurrentRow(-1);
  list->clearSelection();
  Control<QPushButton>("BUTTON19")->click();
  Control<QPushButton>("BUTTON33")->click();
  EXPECT_EQ(DialogTexts(), (QStringList{QStringLiteral("Choose a Font first!"), QStringLiteral("Choose a Font first!")}));
  EXPECT_EQ(dialogs.shown.back().kind, kMsgWarning);

  // A double click changes a line; Delete removes one.
  WhenDialogShown([&] {
    program->FontDialog().EDIT1->setText(QStringLiteral("14 Times"));
    program->FontDialog().BUTTON1->click();
  });
  // The signal is sent directly, which runs the page's handler without needing the position of the
  // line on the screen.
  emit list->itemDoubleClicked(list->item(1));
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("B = 14 Times"));
  list->setCurrentRow(0);
  Control<QPushButton>("BUTTON33")->click();
  CloseNotebook();
  // The definitions are looked up by letter and not by row. Removing A leaves its entry empty and
  // does not move B, although B is now the first line of the list.
  const auto& fonts = C().IniSettings.FontDefinitions;
  EXPECT_TRUE(fonts[FontLetterIndex('A')].empty());
  EXPECT_EQ(fonts[FontLetterIndex('B')], "14 Times");
  EXPECT_EQ(fonts[FontLetterIndex('D')], "12 Courier");
}

TEST_F(NotebookPagesTest, TheBodyTagButtonsEditTheirFields) {
  Start();
  OpenNotebook();
  // An attribute that is already there has to survive the dialog; the result below holds the new
  // background colour in front of the old link colour.
  Enter("EDIT44", QStringLiteral("link=\"#FF0000\""));
  QString title;
  // The colour answers the colour dialog that BUTTON3 opens from within the body tag dialog.
  dialogs.colours = {QColor(0xD0, 0xD0, 0xD0)};
  WhenDialogShown([&] {
    TForm12& dialog = program->BodyTagDialog();
    title = dialog.windowTitle();
    dialog.BUTTON3->click();  // the background colour
    dialog.BUTTON5->click();
  });
  Control<QPushButton>("BUTTON34")->click();
  EXPECT_EQ(title, QStringLiteral("Body Tags for contents window"));
  EXPECT_EQ(Edit("EDIT44")->text(), QStringLiteral("BGCOLOR=\"#D0D0D0\" link=\"#FF0000\""));
  // Cancelled, the field stays.
  WhenDialogShown([&] {
    title = program->BodyTagDialog().windowTitle();
    program->BodyTagDialog().BUTTON4->click();
  });
  Control<QPushButton>("BUTTON35")->click();
  EXPECT_EQ(title, QStringLiteral("Body Tags for other windows"));
  // The field was empty before, and a cancelled dialog must not write even an empty tag into it.
  EXPECT_TRUE(Edit("EDIT28")->text().isEmpty());
  CloseNotebook();
  EXPECT_EQ(C().IniSettings.ContentsTags, "BGCOLOR=\"#D0D0D0\" link=\"#FF0000\"");
}

// --- Captions and hints ---

TEST_F(NotebookPagesTest, AfterTheSwitchToGermanEveryCaptionAndHintIsGerman) {
  Start();
  TForm2& n = Notebook();
  // The captions and the hints are switched separately: this call changes the captions, while
  // SETZEHINTS works from the language in the settings, which is therefore set before it.
  n.NEUEBEDIENERSPRACHE(1);
  C().IniSettings.Language = 1;
  n.SETZEHINTS();
  for (const NotebookCaption& row : NotebookCaptions()) {
    // Rows without a German text keep their English caption, and the form itself is not a child
    // that Control could find.
    if (!row.german || std::string_view(row.control) == "TForm2") continue;
    QWidget* control = Control(row.control);
    QString shown;
    // Qt shows "&&" as a single ampersand, while the table holds the plain text, so the pairs are
    // reduced before comparing. A control of a type not handled here leaves the text empty and
    // fails the comparison.
    if (auto* box = qobject_cast<TEditListBox*>(control)) shown = box->Title();
    else if (auto* label = qobject_cast<QLabel*>(control)) shown = label->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(control)) shown = button->text().replace("&&", "&");
    else if (auto* group = qobject_cast<QGroupBox*>(control)) shown = group->title().replace("&&", "&");
    EXPECT_EQ(shown, Cp850(row.german)) << row.control;
  }
  auto hintOf = [this](const char* name) {
    QWidget* control = Control(name);
    // An edit list box carries its hint on the list inside it and not on the box.
    if (auto* box = qobject_cast<TEditListBox*>(control)) return box->List()->toolTip();
    return control->toolTip();
  };
  for (const NotebookHint& row : NotebookHints()) {
    EXPECT_EQ(hintOf(row.control), Cp850(row.german)) << row.control;
    // One row of the table can serve several controls, and each copy has to show the same hint as
    // the control it names.
    for (const char* copy : row.copies) EXPECT_EQ(hintOf(copy), Cp850(row.german)) << copy;
  }
  // Texts as the design gives them.
  EXPECT_EQ(Control<QRadioButton>("RADIOGROUP3:2")->text(), QStringLiteral("DOS-WordStar / Pen&&Plate"));
  EXPECT_EQ(Control<QGroupBox>("RADIOGROUP3")->title(), QStringLiteral("Quelltext-Format"));
  EXPECT_EQ(Control<QRadioButton>("RADIOGROUP1:0")->text(), QStringLiteral("Englisch"));
  EXPECT_EQ(Control<QRadioButton>("RADIOGROUP4:0")->text(), QStringLiteral("ISO (Windows Codepage, ANSI)"));
  EXPECT_EQ(LabelText("LABEL76"),
            QStringLiteral("Beim Erzeugen von RTF Text werden die Einstellungen auf der Seite \"Winhelp\" interpretiert!"));
  EXPECT_EQ(LabelText("LABEL5"), QStringLiteral("Index Filter"));  // stays English
  EXPECT_EQ(Edit("EDIT8")->toolTip(), Cp850("kursiv (schr\x84ggestellt)"));
  EXPECT_EQ(LabelText("LABEL8"), QStringLiteral("Italic"));
  EXPECT_EQ(Control("LABEL8")->toolTip(), Edit("EDIT8")->toolTip());
  EXPECT_EQ(Control("BUTTON18")->toolTip(),
            QStringLiteral("erzeugt einen Auswahldialog von noch nicht benutzten Sonderzeichen"));
  EXPECT_EQ(Control("BUTTON31")->toolTip(), Control("BUTTON26")->toolTip());
  EXPECT_EQ(n.TABBEDNOTEBOOK1->tabToolTip(2), QStringLiteral("Einstellungen bzgl. Quelltext-Format"));

  // A settings file written now carries the German hints on every page.
  OpenNotebook();
  const std::vector<std::string> lines = PageLines(SaveSettingsAs("de.ini"));
  ASSERT_EQ(lines.size(), 11u);
  for (int page = 1; page <= 11; ++page)
    EXPECT_EQ(lines[static_cast<std::size_t>(page - 1)],
              "//  Seite " + std::string(kNotebookPages[static_cast<std::size_t>(page)].Caption) + ": " +
                  std::string(NotebookPageHint(page, 1)));
  // Switched back to English, the file still carries the hints the notebook
  // shows, all German, with the English word for the page.
  ClickItem("RADIOGROUP1:0");
  // Closing takes the chosen language into the settings. Only the word in front of the page
  // caption follows it, from "Seite" to "Page"; the hint is still looked up with language 1 below.
  CloseNotebook();
  OpenNotebook();
  const std::vector<std::string> after = PageLines(SaveSettingsAs("en.ini"));
  ASSERT_EQ(after.size(), 11u);
  for (int page = 1; page <= 11; ++page)
    EXPECT_TRUE(Contains(after[static_cast<std::size_t>(page - 1)],
                         "Page " + std::string(kNotebookPages[static_cast<std::size_t>(page)].Caption) + ": " +
                             std::string(NotebookPageHint(page, 1))))
        << after[static_cast<std::size_t>(page - 1)];
}

TEST_F(NotebookPagesTest, InEnglishTheHintsLeftEmptyAreEmptyAndUnnamedControlsHaveNone) {
  Start();
  TForm2& n = Notebook();
  // The German hints are set first so that every control with a German hint holds a text. A hint
  // that is empty in English then passes only if the switch back really clears it.
  C().IniSettings.Language = 1;
  n.SETZEHINTS();
  C().IniSettings.Language = 0;
  n.SETZEHINTS();
  for (const char* name : {"EDIT8", "EDIT12", "EDIT18", "LABEL8", "LABEL18", "LABEL19", "LABEL28"})
    EXPECT_TRUE(Control(name)->toolTip().isEmpty()) << name;
  for (int i = 3; i <= 18; ++i) {
    // Each label shows the hint of the field with the same number, so pointing at either gives the
    // same text.
    const std::string edit = "EDIT" + std::to_string(i), label = "LABEL" + std::to_string(i);
    EXPECT_EQ(Control(label.c_str())->toolTip(), Control(edit.c_str())->toolTip()) << label;
  }
  EXPECT_EQ(Control("EDIT7")->toolTip(), QStringLiteral("Switches the alternate font on and off."));

  std::set<QString> named;
  for (const NotebookHint& row : NotebookHints()) {
    named.insert(QString::fromLatin1(row.control));
    for (const char* copy : row.copies) named.insert(QString::fromLatin1(copy));
  }
  // Every child widget without a row in the table must have no hint. Widgets without a name and
  // those Qt names itself, starting with "qt_", are left out.
  for (QWidget* widget : n.findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty() || named.count(name) || name.startsWith(QStringLiteral("qt_"))) continue;
    bool insideList = false;
    // The search begins at the parent, so the parts inside an edit list box are skipped, as its
    // list carries the hint of the box, but the box itself is still checked.
    for (QObject* up = widget->parent(); up; up = up->parent()) insideList = insideList || qobject_cast<TEditListBox*>(up);
    if (insideList) continue;
    EXPECT_TRUE(widget->toolTip().isEmpty()) << name.toStdString();
  }
}

// --- As a new user would ---

TEST_F(NotebookPagesTest, ANewUsersToggleFontLetterAndBodyColourReachTheCompiledPages) {
  Start();
  OpenNotebook();
  Notebook().TABBEDNOTEBOOK1->setCurrentIndex(3);
  PickerChooses(0xAA);  // the italic toggle becomes the not sign
  Control<QPushButton>("BUTTON8")->click();
  Notebook().TABBEDNOTEBOOK1->setCurrentIndex(7);
  PickerChooses('B');  // the title in font B
  Control<QPushButton>("BUTTON42")->click();
  // The colour comes back as the hex text "#000080", first in the settings line and then in the
  // BODY tag.
  dialogs.colours = {QColor(0, 0, 0x80)};
  WhenDialogShown([this] {
    program->BodyTagDialog().BUTTON3->click();
    program->BodyTagDialog().BUTTON5->click();
  });
  Control<QPushButton>("BUTTON35")->click();
  CloseNotebook();

  Trigger("MENUITEM4");  // Save
  // The file is read back to show that the changes were saved and not just kept in memory. The new
  // italic toggle stands in second place, where "~" was.
  const std::string ini = ReadFile(Work("manual.ini"));
  EXPECT_TRUE(Contains(ini, "\r\ntoggles = `\xAA^_{}|$%[]\\\r\n")) << ini;
  EXPECT_TRUE(Contains(ini, "\r\ntitle in every file = YES (Font B)\r\n"));
  EXPECT_TRUE(Contains(ini, "\r\nbody tags = BGCOLOR=\"#000080\"\r\n"));

  // Pages from an earlier run would let the checks below pass without a compilation, so the output
  // directory is removed first.
  fs::remove_all(Work("manual"));
  PressKey(&Main(), Qt::Key_F9);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Main().LastJobEndCode(), kJobNormalEnd);
  const std::string page = ReadFile(Work("manual/Fonts.html"));
  EXPECT_TRUE(Contains(page, "<BODY BGCOLOR=\"#000080\" ")) << page;
  EXPECT_TRUE(Contains(page, "<font size=2 face=Courier,monospace>Quillo - a manual of the source format</font>"));
  std::string all;
  // The sentence may stand on any page, so all files of the output are joined before searching.
  for (const auto& entry : fs::directory_iterator(Work("manual"))) all += ReadFile(entry.path().string());
  // With "~" no longer a toggle, the source's "~italic~" has to reach the page as plain
  // characters.
  EXPECT_TRUE(Contains(all, "~italic~"));  // no longer a toggle
}

}  // namespace
