// The project settings notebook, offscreen, in the whole program: its Main
// page given the settings and taking them back through its own controls.
#include "tests/gui/program_fixture.h"


#include <filesystem>
#include <fstream>

#include "core/project_writer.h"
#include "core/settings_writer.h"
#include "gui/edit_list_box.h"

namespace fs = std::filesystem;

namespace {

// What the notebook may touch of the state.
struct ProjectState {
  ProjectSettingsRecord project;
  IniSettingsRecord ini;
  std::vector<std::string> sources, dirs, dirNames, conditions;
  int defineCount, projectDefineCount, targetGiven, targetCode;
  // The defaulted comparison covers each member in turn, so a field added to one of the two
  // records is compared as well without a change here.
  bool operator==(const ProjectState&) const = default;
};

// Takes a copy by value, so later changes of the core leave it alone. The initialisers follow the
// order of the members; the two empty braces stand for sources and conditions, which the loops
// below fill.
ProjectState StateOf(const Core& c) {
  ProjectState s{c.ProjectSettings, c.IniSettings, {}, c.GraphicDirList, c.GraphicDirNames, {},
                 c.DefineCount,     c.ProjectDefineCount, c.TargetGiven, c.TargetCode};
  for (const SourceFileNode& node : c.SourceFileList) s.sources.push_back(node.FileName);
  // DefineList counts from 1: with two conditions the words are at index 1 and 2.
  for (int i = 1; i <= c.DefineCount; ++i) s.conditions.push_back(c.DefineList[i]);
  return s;
}

class ProjectNotebookTest : public ProgramFixture {
 protected:
  // Types a new line into a list, as its "New" button and the keyboard do.
  void TypeNewLine(TEditListBox* list, const QString& text) {
    // The click opens a line editor inside the list, which then gets the keys. The ASSERT leaves
    // only this helper when no editor is shown; the calling test runs on.
    list->NewButton()->click();
    QLineEdit* editor = ShownChild<QLineEdit>(list->List());
    ASSERT_NE(editor, nullptr);
    TypeText(editor, text);
    PressKey(editor, Qt::Key_Return);
    // Gives the event loop a moment to finish what Return began, so that the next call doesn't
    // meet the old editor.
    ProcessEventsFor(5);
  }
  // Every HTML page of the example's last compile, joined.
  std::string HtmlPages() const {
    // The iterator gives the files in no fixed order and throws when the folder is missing. So a
    // compile must have run before, and callers can only search the result for a text.
    std::string all;
    for (const auto& entry : fs::directory_iterator(Work("manual"))) all += ReadFile(entry.path().string());
    return all;
  }
  // The temporary stream is closed at the end of the statement, so the file is complete before
  // Start reads it. Binary mode keeps each \r\n as written.
  void WriteProject(const std::string& name, const std::string& lines) {
    std::ofstream(Work(name), std::ios::binary) << ";Quillmark 4.20 Project file\r\n\r\n" << lines;
  }
};

TEST_F(ProjectNotebookTest, OpeningAndClosingWithoutAnEditChangesNothing) {
  Start();
  const ProjectState before = StateOf(C());
  // Taken before the notebook opens, so the comparison at the end covers both the opening and the
  // closing.
  const auto files = Files();
  OpenNotebook();
  EXPECT_EQ(Notebook().EDITLISTBOX1->Lines(), std::vector<std::string>{"manual.txt"});
  EXPECT_EQ(Notebook().EDITLISTBOX2->Lines(), std::vector<std::string>{"images"});
  EXPECT_EQ(Notebook().LISTBOX1->currentRow(), 0);
  EXPECT_TRUE(Notebook().CHECKBOX18->isChecked());
  EXPECT_EQ(Notebook().EDIT1->text(), QStringLiteral("manual.ini"));
  CloseNotebook();
  EXPECT_FALSE(Notebook().NotebookReady());
  EXPECT_TRUE(StateOf(C()) == before);
  EXPECT_EQ(C().ProjectDirty, 0);
  EXPECT_FALSE(ProjectSettingsModified(C()));
  EXPECT_FALSE(IniSettingsModified(C()));
  EXPECT_EQ(Files(), files);
  EXPECT_TRUE(DialogTexts().isEmpty());
}

TEST_F(ProjectNotebookTest, AProjectWithoutATargetShowsTheSettingsFilesAndKeepsIt) {
  std::string ini = ReadFile(Work("manual.ini"));
  // 13 is the length of "target = HTML". If the example lacks that text, find gives npos and
  // replace throws, so the test can't go on with an unchanged file.
  ini.replace(ini.find("target = HTML"), 13, "target = HTMLHelp");
  std::ofstream(Work("hh.ini"), std::ios::binary) << ini;
  // The project has no target line of its own, so the row shown below can only come from hh.ini.
  WriteProject("hh.qlp", "source files = manual.txt\r\nini file = hh.ini\r\n");
  Start({"hh.qlp"});
  const ProjectState before = StateOf(C());
  OpenNotebook();
  EXPECT_EQ(Notebook().LISTBOX1->currentRow(), 4);  // HTML-Help
  CloseNotebook();
  EXPECT_TRUE(StateOf(C()) == before);
  // Showing a row must not count as choosing it: the project still has no target of its own after
  // closing.
  EXPECT_EQ(C().TargetGiven, 0);

  // Chosen in the list, it becomes the project's own target.
  OpenNotebook();
  // This row was already current at the first opening, so the click itself has to count as the
  // choice, not a change of row.
  ClickRow(Notebook().LISTBOX1, 4);
  CloseNotebook();
  EXPECT_EQ(C().ProjectSettings.HtmlHelp, 1);
  EXPECT_EQ(C().ProjectSettings.Html, 0);
  EXPECT_EQ(C().TargetGiven, 1);
  EXPECT_EQ(Main().PROGRESSBAR1->format(), QStringLiteral(" HTML-Help"));
}

TEST_F(ProjectNotebookTest, TheMainPageGivesBackWhatTheUserSet) {
  Start();
  OpenNotebook();
  TForm2& n = Notebook();
  // click() toggles, so the values expected below depend on the example's start: box 18 begins
  // set, the other four clear.
  n.CHECKBOX5->click();
  n.CHECKBOX6->click();
  n.CHECKBOX1->click();
  n.CHECKBOX19->click();
  n.CHECKBOX18->click();  // the search off
  EXPECT_FALSE(n.EDITLISTBOX2->isEnabled());
  ClickRow(n.LISTBOX1, 5);  // RTF-Text
  TypeNewLine(n.EDITLISTBOX1, QString());  // an empty line is dropped
  TypeNewLine(n.EDITLISTBOX1, QStringLiteral("Second Part.txt"));
  CloseNotebook();

  const ProjectSettingsRecord& p = C().ProjectSettings;
  EXPECT_DOUBLE_EQ(p.FontFactor, 0.8);  // both set: the small font
  EXPECT_EQ(p.NoFrames, 1);
  EXPECT_EQ(p.Compile, 1);
  EXPECT_EQ(p.SearchGraphicFiles, 0);
  EXPECT_EQ(p.RtfText, 1);
  // The targets exclude each other: choosing RTF text has to clear the five other flags.
  EXPECT_EQ(p.Html + p.HtmlHelp + p.Ipf + p.WinHelp3 + p.WinHelp4, 0);
  // ASSERT, because the next line indexes the second entry. Two entries also prove that the empty
  // line was not taken.
  ASSERT_EQ(C().SourceFileList.size(), 2u);
  EXPECT_EQ(C().SourceFileList[1].FileName, "Second Part.txt");
  EXPECT_EQ(C().ProjectDirty, 1);
  // The main window's source list follows.
  EXPECT_EQ(Main().COMBOBOX1->count(), 2);

  OpenNotebook();
  EXPECT_EQ(n.LISTBOX1->currentRow(), 5);
  // Only the factor 0.8 is stored, not which boxes led to it, so of the two boxes set before only
  // the second comes back checked.
  EXPECT_FALSE(n.CHECKBOX5->isChecked());
  EXPECT_TRUE(n.CHECKBOX6->isChecked());
  n.CHECKBOX6->click();  // neither: the normal size
  CloseNotebook();
  EXPECT_DOUBLE_EQ(C().ProjectSettings.FontFactor, 1.0);

  // Saved and read again, the file gives back what the page showed.
  Trigger("MENUITEM4");
  const std::string file = ReadFile(Work("manual.qlp"));
  // A file name with a blank is written in quotes.
  EXPECT_TRUE(Contains(file, "source files = \"Second Part.txt\"\r\n")) << file;
  EXPECT_TRUE(Contains(file, "target = rtftext\r\n")) << file;
  EXPECT_TRUE(Contains(file, "graphic path = images\r\nsearch graphic files = NO\r\n")) << file;
  // The match runs through the line end, so noframes stands alone: the font, set back to normal
  // size, leaves no word behind it.
  EXPECT_TRUE(Contains(file, "parameter = noframes\r\n")) << file;
}

TEST_F(ProjectNotebookTest, TheIfConditionsTakeNineteenWordsAndTheNextCompileUsesExactlyThem) {
  // The marked text reaches the pages only while the condition net is set, so its presence shows
  // which conditions a compile used.
  std::ofstream(Work("manual.txt"), std::ios::app | std::ios::binary) << "\r\n.IF net\r\nNETONLYTEXT\r\n.END\r\n";
  std::string project = ReadFile(Work("manual.qlp"));
  // The old text must be read before this line, since opening the stream empties the file.
  std::ofstream(Work("manual.qlp"), std::ios::binary) << project << "conditions = beta net\r\n";
  Start();
  ASSERT_EQ(C().DefineCount, 2);
  PressKey(&Main(), Qt::Key_F9);
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(Contains(HtmlPages(), "NETONLYTEXT"));

  OpenNotebook();
  TEditListBox* conditions = Notebook().EDITLISTBOX3;
  EXPECT_EQ(conditions->Lines(), (std::vector<std::string>{"beta", "net"}));
  // Rows count from 0, so row 1 is "net" and "beta" remains.
  conditions->List()->setCurrentRow(1);
  conditions->DeleteButton()->click();
  // Without this, pages left by the first compile could still hold the marked text.
  fs::remove_all(Work("manual"));
  // The notebook stays open here, so the compile has to take over the edited list without waiting
  // for the notebook to close.
  PressKey(&Notebook(), Qt::Key_F9);  // the notebook's keys are the main window's
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Main().LastJobEndCode(), kJobNormalEnd);
  EXPECT_FALSE(Contains(HtmlPages(), "NETONLYTEXT"));
  EXPECT_EQ(C().DefineCount, 1);

  // "beta" is still in the list; W2 to W19 add 18 words and make 19, the most allowed.
  for (int i = 2; i <= 19; ++i) TypeNewLine(conditions, QStringLiteral("W%1").arg(i));
  EXPECT_TRUE(dialogs.shown.empty());
  conditions->NewButton()->click();  // the twentieth
  EXPECT_EQ(DialogTexts(), QStringList{QStringLiteral("At most 19 IF conditions are possible.")});
  CloseNotebook();
  EXPECT_EQ(C().ProjectDefineCount, 19);
  // Typed as "W19", the word is stored in lower case.
  EXPECT_EQ(C().DefineList[19], "w19");  // as the project file gives it back
  Trigger("MENUITEM4");
  // The name must be queued before the menu item is triggered, because the scripted chooser
  // cancels when its queue is empty.
  dialogs.fileNames = {Chosen("manual.qlp")};
  Trigger("MENUITEM3");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Main().LastJobEndCode(), kJobNormalEnd) << Main().MEMO2->toPlainText().toStdString();
  EXPECT_EQ(C().ProjectDefineCount, 19);
}

TEST_F(ProjectNotebookTest, ClosingAProjectMadeForAConversion) {
  Start();
  OpenNotebook();
  Notebook().BEICLOSEKONVERTIEREREVERS = true;
  Notebook().EDITLISTBOX1->List()->setCurrentRow(0);
  Notebook().EDITLISTBOX1->DeleteButton()->click();
  // Leaves the first page, so that the jump back to page 0 after the refusal can be seen.
  Notebook().TABBEDNOTEBOOK1->setCurrentIndex(3);
  // Calls close() directly, as this attempt is meant to be refused and the window to stay open.
  Notebook().close();
  EXPECT_TRUE(Notebook().isVisible());  // refused: no source file to convert into
  EXPECT_EQ(Notebook().TABBEDNOTEBOOK1->currentIndex(), 0);
  EXPECT_EQ(DialogTexts(), QStringList{QStringLiteral("A filename for the Quillmark source text has to be typed first")});
  EXPECT_EQ(dialogs.shown.back().kind, kMsgError);

  // With a source that exists the user is asked; No closes without converting.
  Notebook().EDITLISTBOX1->AddLine("manual.txt");
  int conversions = 0;
  // Counts the calls in place of a conversion, so a wrongly started one shows up as a number above
  // 0.
  program->Hooks().IpfToSource = [&](Core&) { ++conversions; };
  dialogs.answers = {false};
  CloseNotebook();
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(Notebook().isVisible());
  EXPECT_TRUE(Notebook().BEICLOSEKONVERTIEREREVERS);
  EXPECT_EQ(conversions, 0);
  EXPECT_EQ(DialogTexts().last(), QStringLiteral("File manual.txt already exists. Overwrite?"));
  EXPECT_EQ(dialogs.shown.back().kind, kMsgConfirmation);
}

TEST_F(ProjectNotebookTest, TheSettingsFilesOpenReadsAnotherFileWithJob6) {
  std::string ini = ReadFile(Work("manual.ini"));
  // 9 is the length of "beep = NO"; the other file then differs from the example's in this one
  // setting.
  ini.replace(ini.find("beep = NO"), 9, "beep = YES");
  std::ofstream(Work("other.ini"), std::ios::binary) << ini;
  Start();
  OpenNotebook();
  dialogs.fileNames = {Chosen("other.ini")};
  Notebook().BUTTON2->click();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(C().ProjectSettings.IniFileName, "other.ini");
  EXPECT_EQ(Notebook().EDIT1->text(), QStringLiteral("other.ini"));
  EXPECT_EQ(C().IniSettings.Beep, 1);
  // The settings were just read from the new file, so they count as unmodified.
  EXPECT_FALSE(IniSettingsModified(C()));
  EXPECT_TRUE(ProjectSettingsModified(C()));  // the project names another file now
}

TEST_F(ProjectNotebookTest, GermanCaptionsHintsAndTheSettingsFileTheyWrite) {
  Start();
  TForm2& n = Notebook();
  n.NEUEBEDIENERSPRACHE(0);
  EXPECT_EQ(n.windowTitle(), QStringLiteral("Project Settings"));
  n.NEUEBEDIENERSPRACHE(1);
  EXPECT_EQ(n.windowTitle(), QStringLiteral("Projekt-Einstellungen"));
  // The literal is split because "f" is a hex digit: unsplit, the escape \x96 would swallow the
  // letters after it.
  EXPECT_EQ(n.BUTTON2->text(), QString::fromUtf8("\xC3\x96" "ffnen"));
  EXPECT_EQ(n.EDITLISTBOX3->Title(), QStringLiteral("IF-Bedingungen"));
  EXPECT_EQ(n.CHECKBOX1->text(), QStringLiteral("No Frames"));  // the parameter names stay
  EXPECT_EQ(n.TABBEDNOTEBOOK1->tabText(10), QStringLiteral("RTF text "));
  n.NEUEBEDIENERSPRACHE(0);  // no way back within a run
  EXPECT_EQ(n.windowTitle(), QStringLiteral("Projekt-Einstellungen"));

  C().IniSettings.Language = 1;
  n.SETZEHINTS();
  EXPECT_TRUE(n.GROUPBOX2->toolTip().startsWith(QStringLiteral("Die Einstellungen zu Quillmark Projekten")));
  EXPECT_EQ(n.CHECKBOX6->toolTip(), n.CHECKBOX5->toolTip());
  EXPECT_EQ(n.EDITLISTBOX2->List()->toolTip(), n.CHECKBOX18->toolTip());
  // Hints follow IniSettings.Language and can change back to English, unlike the captions above.
  C().IniSettings.Language = 0;
  n.SETZEHINTS();
  EXPECT_TRUE(n.GROUPBOX2->toolTip().startsWith(QStringLiteral("The settings of Quillmark projects")));
  EXPECT_TRUE(n.BUTTON1->toolTip().isEmpty());

  // A settings file written now carries the German page hints.
  OpenNotebook();
  dialogs.fileNames = {Chosen("de.ini")};
  n.BUTTON32->click();
  // Read straight after the click with no wait, so the click itself must have finished writing the
  // file.
  const std::string written = ReadFile(Work("de.ini"));
  EXPECT_TRUE(Contains(written, "\r\n//  Page Format: Einstellungen bzgl. Quelltext-Format\r\n")) << written;
  EXPECT_EQ(C().ProjectSettings.IniFileName, "de.ini");
}

}  // namespace
