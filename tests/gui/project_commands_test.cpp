// The project commands of the main window, offscreen, through the menus and
// the notebook's controls with scripted answers to every dialog.
#include "tests/gui/program_fixture.h"

#include <QMimeData>
#include <QUrl>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "Graphical/reference_window.h"
#include "core/project_writer.h"
#include "core/settings_writer.h"
#include "platform/paths.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "gui/edit_list_box.h"
#include "tests/support/file_size_limit.h"

namespace fs = std::filesystem;

namespace {

// Checks what the project commands do to the state in Core and to the files on disk. A test first
// fills the answer queues in `dialogs`, then triggers a menu item or drops a file, and then
// compares Core, file contents and the texts the dialogs showed. Compiles, conversions and uploads
// run as jobs, so their results may be read only after WaitIdle. Hooks stand in for some of the
// outside work and count or record the calls; they are set after Start, which builds the program
// they belong to.
const QString kStillProcessing = QStringLiteral(
    "Quillmark is still processing. Before starting the next process, you need to stop the old one.");
// Compared as a whole text in one test and searched for with filter() in others, where an empty
// result means that the question was not asked.
const QString kSaveQuestion = QStringLiteral("Project Settings were changed. Save INI and/or QLP project file ?");

class ProjectCommandsTest : public ProgramFixture {
 protected:
  // Drops the file or folder `name` on the message pane, as the mouse does.
  bool Drop(const std::string& name) {
    // Both events hold just a pointer to this object, so it has to outlive them.
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(name))});
    QWidget* pane = Main().MEMO1->viewport();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &enter);
    // A refused enter ends the drag, as with a real mouse. The result tells whether the drag was
    // accepted, not whether the project changed: a drop can still end in a question answered with
    // Cancel.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pane, &drop);
    return true;
  }
  // The upload jobs that ran: compare directory, HTML directory, mode.
  struct Upload {
    std::string compare, html;
    int mode;
  };
  // Call this after Start, because `program` is null before it. The upload job then leaves an
  // entry in `uploads` in place of a batch.
  void RecordUploads() {
    program->Hooks().WriteUploadBatch = [this](Core&, const std::string& compare, const std::string& html, Byte mode) {
      uploads.push_back({compare, html, mode});
    };
  }

  std::vector<Upload> uploads;
};

TEST_F(ProjectCommandsTest, ANewUserMakesAProjectChangesItsTargetSavesReopensAndCompilesIt) {
  // The environment on a copy of the example.
  Start();
  ASSERT_EQ(C().ProjectLoaded, 1);

  // A new project through the menu: its file, the settings of the example's
  // settings file under a new name, the example's source.
  dialogs.fileNames = {Chosen("mine.qlp"), Chosen("manual.ini"), Chosen("mine.ini"), Chosen("manual.txt")};
  Trigger("MENUITEM2");
  ASSERT_TRUE(Notebook().isVisible());
  EXPECT_EQ(Notebook().TABBEDNOTEBOOK1->currentIndex(), 0);
  // The chooser gave a full path, but a file in the current directory is kept by its bare name.
  // ProgramFixture makes the working copy the current directory.
  EXPECT_EQ(Notebook().EDITLISTBOX1->Lines(), std::vector<std::string>{"manual.txt"});
  EXPECT_EQ(Notebook().EDIT1->text(), QStringLiteral("mine.ini"));
  EXPECT_TRUE(fs::exists(Work("mine.ini")));

  // The target changed in the notebook: IBM IPF.
  ClickRow(Notebook().LISTBOX1, 3);
  EXPECT_EQ(Notebook().LISTBOX1->currentRow(), 3);
  // Closing the notebook takes the choices of its pages back into the project settings, so it has
  // to come before Save.
  Notebook().close();
  ProcessEventsFor(30);
  Trigger("MENUITEM4");  // Save
  ASSERT_TRUE(fs::exists(Work("mine.qlp")));
  // The line ends on both sides make this match a whole line and also check that the file is
  // written with CR LF.
  EXPECT_TRUE(Contains(ReadFile(Work("mine.qlp")), "\r\ntarget = IPF\r\n")) << ReadFile(Work("mine.qlp"));
  EXPECT_FALSE(ProjectSettingsModified(C()));

  // Closed: nothing is asked, nothing is left to save.
  Main().close();
  ProcessEventsFor(30);
  EXPECT_TRUE(DialogTexts().filter(kSaveQuestion).isEmpty());
  // Start builds the new program before it assigns the pointer, so without this reset the old and
  // the new one would exist side by side for a while.
  program.reset();

  // Started again, the project reopened and compiled with F9.
  Start({});
  dialogs.fileNames = {Chosen("mine.qlp")};
  Trigger("MENUITEM3");
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(C().ProjectLoaded, 1) << Main().MEMO2->toPlainText().toStdString();
  EXPECT_EQ(C().ProjectFileName, "mine.qlp");
  // The output must not be there yet, or finding it after F9 would prove nothing.
  EXPECT_FALSE(platform::ResolveInputPath("manual.ipf"));
  PressKey(&Main(), Qt::Key_F9);
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Main().LastJobEndCode(), kJobNormalEnd) << Main().MEMO2->toPlainText().toStdString();
  EXPECT_TRUE(platform::ResolveInputPath("manual.ipf")) << Main().MEMO1->toPlainText().toStdString();
  EXPECT_FALSE(IniSettingsModified(C()));
  EXPECT_FALSE(ProjectSettingsModified(C()));
}

TEST_F(ProjectCommandsTest, ANewProjectWritesItsProjectAndSettingsFilesInTheirOwnLayout) {
  fs::copy(QUILLO_TEST_DIR "/new_project/template.ini", Work("template.ini"));
  // Made after the example was open, it takes nothing of the example's.
  Start();
  dialogs.fileNames = {Chosen("new.qlp"), Chosen("template.ini"), Chosen("new.ini"), Chosen("manual.txt")};
  Trigger("MENUITEM2");
  // New has written the settings file by now, while the project still counts as changed until
  // Save.
  EXPECT_EQ(ReadFile(Work("new.ini")), ReadFixture("new_project/expected_new.ini"));
  EXPECT_TRUE(ProjectSettingsModified(C()));  // the new source
  Trigger("MENUITEM4");
  EXPECT_EQ(ReadFile(Work("new.qlp")), ReadFixture("new_project/expected_new.qlp"));
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Quillmark - new.qlp"));
  // Both target names are new in the folder, so no overwrite question comes up.
  EXPECT_TRUE(DialogTexts().isEmpty()) << DialogTexts().join('|').toStdString();
}

// Each row stops New one step later than a row before it or refuses an overwrite, and the files
// must be the same byte for byte afterwards.
TEST_F(ProjectCommandsTest, ANewProjectWithACancelAtAnyStepWritesNothing) {
  struct Step {
    const char* what;
    // nullopt stands for a chooser left with Cancel.
    std::vector<std::optional<QString>> files;
    std::deque<bool> answers;
    // Empty when the step has no text to look for.
    QString said;
  };
  const std::vector<Step> steps = {
      {"no project file", {std::nullopt}, {}, {}},
      {"an existing project file not overwritten", {Chosen("manual.qlp")}, {false},
       QStringLiteral("The QLP file already exists. Overwrite ?")},
      {"no old settings file", {Chosen("new.qlp"), std::nullopt}, {}, {}},
      {"an old settings file that is not there", {Chosen("new.qlp"), Chosen("gone.ini")}, {},
       QStringLiteral("ini file not found")},
      {"no new settings file", {Chosen("new.qlp"), Chosen("manual.ini"), std::nullopt}, {}, {}},
      {"an existing settings file not overwritten", {Chosen("new.qlp"), Chosen("manual.ini"), Chosen("manual.ini")},
       {false}, QStringLiteral("The ini file already exists. Overwrite ?")},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    Start();
    // Taken after Start, so that files written during start-up do not count as a difference.
    const auto before = Files();
    dialogs.shown.clear();
    dialogs.fileNames = std::deque<std::optional<QString>>(step.files.begin(), step.files.end());
    dialogs.answers = step.answers;
    Trigger("MENUITEM2");
    ProcessEventsFor(30);
    EXPECT_EQ(Files(), before);
    // An emptied queue shows that New really got as far as the step under test; had it stopped
    // earlier, the unchanged files would say nothing about that step.
    EXPECT_TRUE(dialogs.fileNames.empty());
    if (!step.said.isEmpty()) {
      EXPECT_TRUE(DialogTexts().contains(step.said)) << DialogTexts().join('|').toStdString();
    }
    // What is left asks nothing when it is given up.
    EXPECT_FALSE(IniSettingsModified(C()));
    // Giving up halfway must not leave a changed state behind, as the close below would then ask
    // the save question.
    EXPECT_FALSE(ProjectSettingsModified(C()));
    Main().close();
    ProcessEventsFor(20);
    EXPECT_TRUE(DialogTexts().filter(kSaveQuestion).isEmpty());
    program.reset();
  }
}

TEST_F(ProjectCommandsTest, CancellingTheSettingsFilesNewKeepsTheProjectsSettingsFile) {
  Start();
  Trigger("MENUITEM9");  // the notebook
  ProcessEventsFor(20);
  ASSERT_TRUE(Notebook().NotebookReady());
  dialogs.fileNames = {Chosen("manual.ini"), std::nullopt};
  // The button asks for two files: the settings file to copy from, then the name of the new one.
  // Here the second chooser is cancelled.
  Notebook().BUTTON1->click();
  // The name already given in the first chooser must not reach the project before the second is
  // answered.
  EXPECT_EQ(C().ProjectSettings.IniFileName, "manual.ini");
  EXPECT_FALSE(ProjectSettingsModified(C()));

  // Chosen to the end, the new file is written and becomes the project's.
  dialogs.fileNames = {Chosen("manual.ini"), Chosen("copy.ini")};
  Notebook().BUTTON1->click();
  EXPECT_EQ(C().ProjectSettings.IniFileName, "copy.ini");
  EXPECT_EQ(Notebook().EDIT1->text(), QStringLiteral("copy.ini"));
  EXPECT_EQ(ReadFile(Work("copy.ini")), ReadFile(Work("manual.ini")));
  // The contents of both settings files are equal, but the project file names its settings file,
  // so another name is a change to the project.
  EXPECT_TRUE(ProjectSettingsModified(C()));
}

TEST_F(ProjectCommandsTest, SaveAsOntoAnExistingFileAnsweredNoWritesNothing) {
  Start();
  fs::copy(Work("manual.qlp"), Work("other.qlp"));
  C().ProjectSettings.View = 1;  // a change to be saved
  const auto before = Files();
  dialogs.fileNames = {Chosen("other.qlp")};
  dialogs.answers = {false};
  Trigger("MENUITEM5");
  EXPECT_EQ(Files(), before);
  // The refusal must leave the open project under its own name as well as the files untouched.
  EXPECT_EQ(C().ProjectFileName, "manual.qlp");
  EXPECT_EQ(DialogTexts(), QStringList{QStringLiteral("The QLP file already exists. Overwrite ?")});
  EXPECT_EQ(dialogs.shown.back().kind, kMsgInformation);
}

// The project file moves to another folder while its source, settings and images stay. A bare
// "manual.txt" would then be looked for beside the new file, so the saved names have to be full
// paths.
TEST_F(ProjectCommandsTest, SaveAsIntoAnotherFolderKeepsTheFilesTheProjectNames) {
  Start();
  fs::create_directories(Work("copy"));
  dialogs.fileNames = {Chosen("copy/saved")};  // no extension given
  Trigger("MENUITEM5");
  // The name was given as "copy/saved"; Save as has added the extension.
  const std::string saved = ReadFile(Work("copy/saved.qlp"));
  ASSERT_FALSE(saved.empty());
  EXPECT_EQ(C().ProjectFileName, "saved.qlp");
  EXPECT_TRUE(Contains(saved, "source files = " + Work("manual.txt") + "\r\n")) << saved;
  EXPECT_TRUE(Contains(saved, "ini file = " + Work("manual.ini") + "\r\n")) << saved;
  EXPECT_TRUE(Contains(saved, "graphic path = " + Work("images") + "\r\n")) << saved;
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Quillmark - saved.qlp"));
  // Read again from there, it compiles the same source.
  dialogs.fileNames = {Chosen("copy/saved.qlp")};
  Trigger("MENUITEM3");
  ASSERT_TRUE(WaitIdle());
  // The full path survives the reading too, so the source is still the one in the first folder.
  EXPECT_EQ(C().MainSourceName, Work("manual.txt"));
  EXPECT_TRUE(Main().MEMO2->toPlainText().isEmpty()) << Main().MEMO2->toPlainText().toStdString();
}

TEST_F(ProjectCommandsTest, ADroppedProjectFileAsksAboutUnsavedChangesFirst) {
  Start();
  fs::copy(Work("manual.qlp"), Work("other.qlp"));
  // Set in Core without touching the saved copy of the settings, which is what makes the project
  // count as changed.
  C().ProjectSettings.NoFrames = 1;  // not saved
  dialogs.threeWayAnswers = {DialogAnswer::Cancel};
  ASSERT_TRUE(Drop(Work("other.qlp")));
  EXPECT_EQ(DialogTexts(), QStringList{kSaveQuestion});
  EXPECT_EQ(C().ProjectFileName, "manual.qlp");

  // No gives up the change: the other project is loaded, and NoFrames is back at 0 below.
  dialogs.threeWayAnswers = {DialogAnswer::No};
  ASSERT_TRUE(Drop(Work("other.qlp")));
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(C().ProjectFileName, "other.qlp");
  EXPECT_EQ(C().ProjectSettings.NoFrames, 0);

  // A text file is refused while it is dragged.
  EXPECT_FALSE(Drop(Work("manual.txt")));
}

// Holds a compile inside a hook, tries four commands against it, and then lets it finish. None of
// them may open a chooser, change the project or cancel the job.
TEST_F(ProjectCommandsTest, CommandsThatReplaceOrWriteTheProjectWaitForTheRunningCompile) {
  Start();
  // `held` tells the test that the compile has reached the hook, and `release` lets it go on. They
  // are atomic because the job does not run on the test's thread.
  std::atomic<bool> release{false};
  std::atomic<bool> held{false};
  C().ProjectSettings.Compile = 1;  // the compile then runs the held second compiler
  // With the saved copy brought level, the setting above is no unsaved change, so no save question
  // can mix with the texts compared below.
  C().SavedProjectSettings = C().ProjectSettings;
  // The hook refers to local variables of the test, so the job has to end before the test does.
  program->Hooks().RunSecondCompiler = [&](Core&) {
    held = true;
    while (!release) QThread::msleep(2);
  };
  Trigger("MENUITEM9");  // the notebook, open during the compile
  ProcessEventsFor(20);
  PostCommandMessage(&Main(), kJobCompile);
  // Without this wait the commands below could come before the compile has started and would then
  // be carried out.
  ASSERT_TRUE(ProcessEventsUntil([&] { return held.load(); }));
  const auto sources = C().SourceFileList.size();
  // A target chosen in the notebook waits for the pages' take-back.
  ClickRow(Notebook().LISTBOX1, 3);
  // Still 0 although row 3 is selected: the running compile must not see its target change.
  EXPECT_EQ(C().ProjectSettings.Ipf, 0);

  // Answers that must stay unused. If a command did open a chooser, it would take one, and the
  // queue would be shorter than three.
  dialogs.fileNames = {Chosen("manual.qlp"), Chosen("x.qlp"), Chosen("x.qlp")};
  Trigger("MENUITEM3");  // Open
  Trigger("MENUITEM2");  // New
  Trigger("MENUITEM5");  // Save as
  Drop(Work("manual.qlp"));
  // One message for each of the four attempts: Open, New, Save as and the drop.
  EXPECT_EQ(DialogTexts(), QStringList(4, kStillProcessing));
  EXPECT_EQ(dialogs.fileNames.size(), 3u);  // no chooser was opened
  EXPECT_EQ(C().ProjectFileName, "manual.qlp");
  EXPECT_EQ(C().SourceFileList.size(), sources);
  // A refused command must not stop the running compile either.
  EXPECT_EQ(C().UserCancel, 0);

  release = true;
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Main().LastJobEndCode(), kJobNormalEnd);
  EXPECT_EQ(C().ProjectFileName, "manual.qlp");
  Notebook().close();
  // With the job over, closing the notebook takes the waiting choice over: Ipf is set and Html is
  // cleared.
  EXPECT_EQ(C().ProjectSettings.Ipf, 1);
  EXPECT_EQ(C().ProjectSettings.Html, 0);
}

TEST_F(ProjectCommandsTest, ASettingsWriteThatFailsIsReportedAndKeepsTheOldFile) {
  Start();
  const std::string old = ReadFile(Work("manual.ini"));
  C().IniSettings.Beep = 1;
  {
    // The limit holds to the end of this block, so the write inside fails while the later Save has
    // room again.
    FileSizeLimit full(200);
    Trigger("MENUITEM4");
  }
  // A failed write must not cut the old file short; its contents are still complete.
  EXPECT_EQ(ReadFile(Work("manual.ini")), old);
  // The settings stay marked as changed, which is why the next Save tries them again.
  EXPECT_TRUE(IniSettingsModified(C()));
  ASSERT_EQ(DialogTexts().size(), 1);
  // The part in brackets is the system's own text for exceeding the file size limit.
  EXPECT_EQ(DialogTexts()[0], QStringLiteral("Ini file manual.ini write error (File too large)"));
  EXPECT_EQ(dialogs.shown.back().kind, kMsgError);
  // The next Save writes it.
  Trigger("MENUITEM4");
  EXPECT_TRUE(Contains(ReadFile(Work("manual.ini")), "\r\nbeep = YES\r\n"));
  EXPECT_FALSE(IniSettingsModified(C()));
}

TEST_F(ProjectCommandsTest, SaveWithNothingChangedSavesTheEditorsAndLeavesTheMessages) {
  Start();
  int editorSaves = 0;
  // Counts the calls in place of saving. Text in the editors is separate from the project
  // settings, so Save has to reach them even when no setting has changed.
  Main().WindowHooks.SaveModifiedEditors = [&] { ++editorSaves; };
  const QString messages = Main().MEMO1->toPlainText();
  const auto before = Files();
  Trigger("MENUITEM4");
  EXPECT_EQ(editorSaves, 1);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(Main().MEMO1->toPlainText(), messages);
}

TEST_F(ProjectCommandsTest, AfterACompileWhatItsTargetDecidesOfTheSettingsIsNeitherChangedNorSaved) {
  // Each target changes a setting for its run only: the colour correction
  // of rtftextcc, the internal contents of "/internal" (the example's
  // settings file says "contents creation = BOTH" and "color correction = NO").
  struct Case {
    const char* what;
    // Appended to the two lines each project shares, so each entry ends its own lines with CR LF.
    std::string projectLines;
    const char* outputName;
    const char* outputPart;  // shows that the run used the derived setting
  };
  const Case cases[] = {
      {"rtftextcc", "target = RTFTEXTCC\r\n", "manual.rtf", "{\\colortbl;\\red0\\green128\\blue0;"},
      {"winhelp4 /internal", "target = WINHELP4\r\nparameter = internal\r\n", "manual.hpj",
       "\r\nCONTENTS=INDEX\r\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before Start reads it. Binary mode keeps the CR LF as given.
    std::ofstream(Work("derived.qlp"), std::ios::binary)
        << "source files = manual.txt\r\nini file = manual.ini\r\n" << test.projectLines;
    Start({"derived.qlp"});
    ASSERT_EQ(C().ProjectLoaded, 1);
    const std::string ini = ReadFile(Work("manual.ini"));
    const std::string project = ReadFile(Work("derived.qlp"));
    dialogs.shown.clear();

    PressKey(&Main(), Qt::Key_F9);
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(Main().LastJobEndCode(), kJobNormalEnd) << Main().MEMO2->toPlainText().toStdString();
    const std::optional<std::string> output = platform::ResolveInputPath(test.outputName);
    ASSERT_TRUE(output);
    // Proves that the run really worked with the derived setting; otherwise finding the settings
    // unchanged below would mean little.
    EXPECT_TRUE(Contains(ReadFile(*output), test.outputPart));

    // Nothing counts as changed, and the notebook shows the user's settings.
    EXPECT_FALSE(IniSettingsModified(C()));
    EXPECT_FALSE(ProjectSettingsModified(C()));
    OpenNotebook();
    // The expected ticks follow the settings file, not the run: NO for the colour correction
    // leaves this box clear, and BOTH for the contents ticks the next two.
    EXPECT_FALSE(Notebook().findChild<QCheckBox*>(QStringLiteral("CHECKBOX24"))->isChecked());
    EXPECT_TRUE(Notebook().findChild<QCheckBox*>(QStringLiteral("CHECKBOX16"))->isChecked());
    EXPECT_TRUE(Notebook().findChild<QCheckBox*>(QStringLiteral("CHECKBOX17"))->isChecked());
    CloseNotebook();

    // Save writes nothing, closing asks nothing.
    Trigger("MENUITEM4");
    EXPECT_EQ(ReadFile(Work("manual.ini")), ini);
    EXPECT_EQ(ReadFile(Work("derived.qlp")), project);
    Main().close();
    ProcessEventsFor(30);
    EXPECT_TRUE(DialogTexts().filter(kSaveQuestion).isEmpty()) << DialogTexts().join('|').toStdString();
    program.reset();
  }
}

TEST_F(ProjectCommandsTest, AnImportConvertsOnceMoreOnlyAfterAskingAboutTheSource) {
  Start();
  int conversions = 0;
  // Counts and converts nothing, so the test has to create conv.txt itself later on, and any text
  // can serve as help.ipf.
  program->Hooks().IpfToSource = [&](Core&) { ++conversions; };
  fs::copy(Work("manual.txt"), Work("help.ipf"));
  // The first import: a new project from an IPF file, converted when the
  // notebook closes.
  dialogs.fileNames = {Chosen("conv.qlp"), Chosen("manual.ini"), Chosen("conv.ini"), Chosen("conv.txt"),
                       Chosen("help.ipf")};
  Trigger("MENUITEM24");
  // The conversion is put off until the notebook closes, so that the user can look at the pages
  // first; the count is still checked only after that close.
  ASSERT_TRUE(Notebook().BEICLOSEKONVERTIEREREVERS);
  EXPECT_TRUE(DialogTexts().contains(QStringLiteral(
      "After closing the settings notebook, the compile job will be executed. Take a closer look at the pages "
      "\"Format\" and \"Spec. Chars\".")));
  Notebook().close();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(conversions, 1);
  // The name is remembered, which lets the later imports run without a chooser.
  EXPECT_EQ(C().ImportTargetName, "conv.txt");

  // Again, now that the source exists: asked first, and No converts nothing.
  std::ofstream(Work("conv.txt")) << "converted";
  dialogs.shown.clear();
  // The new project's changes are not saved; the file is converted again.
  dialogs.threeWayAnswers = {DialogAnswer::No, DialogAnswer::Yes};
  // No to the overwrite question. The two three-way answers above go to the save question first
  // and then to the question about recompiling.
  dialogs.answers = {false};
  Trigger("MENUITEM24");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(conversions, 1);
  EXPECT_TRUE(DialogTexts().contains(QStringLiteral("Do you want to recompile ") + QString::fromStdString(Work("help.ipf")) +
                                     QStringLiteral(" ?")))
      << DialogTexts().join('|').toStdString();
  EXPECT_TRUE(DialogTexts().contains(QStringLiteral("File conv.txt already exists. Overwrite?")));
  // The answers of the last round are used up, so each import needs a new set.
  dialogs.threeWayAnswers = {DialogAnswer::No, DialogAnswer::Yes};
  dialogs.answers = {true};
  Trigger("MENUITEM24");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(conversions, 2);
  // An RTF import asks about the IPF file too, and converts it as IPF.
  dialogs.threeWayAnswers = {DialogAnswer::No, DialogAnswer::Yes};
  dialogs.answers = {true};
  Trigger("MENUITEM22");
  ASSERT_TRUE(WaitIdle());
  // The same hook is counted for the RTF command, which shows that the remembered IPF file is
  // converted by the IPF way.
  EXPECT_EQ(conversions, 3);
}

TEST_F(ProjectCommandsTest, TheUploadCommandsReachJob11WithTheirParameters) {
  Start();
  RecordUploads();
  const std::string html = Work("manual");
  // The upload settings, left with Cancel and with OK.
  bool answer = false;
  int confirmations = 0;
  // The hook reads `answer` by reference, so the test changes the next reply by assigning the
  // variable.
  Main().WindowHooks.ConfirmUploadSettings = [&] {
    ++confirmations;
    return answer;
  };
  Trigger("MENUITEM21");
  answer = true;
  Trigger("MENUITEM21");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(confirmations, 2);

  fs::create_directories(Work("old html"));
  dialogs.directories = {Chosen("old html")};
  Trigger("MENUITEM29");
  ASSERT_TRUE(WaitIdle());
  // A dropped folder takes the place of the one picked in the chooser and leads to the same kind
  // of upload.
  EXPECT_TRUE(Drop(Work("old html")));
  ASSERT_TRUE(WaitIdle());

  // Four attempts but three jobs: the settings left with Cancel start none. The others are the
  // confirmed settings, the menu with its chooser, and the drop.
  ASSERT_EQ(uploads.size(), 3u);
  // Without a chosen folder the comparison uses the HTML directory's name with "_uploaded" added,
  // and mode 1; a chosen or dropped folder gives mode 0.
  EXPECT_EQ(uploads[0].compare, html + "_uploaded");
  EXPECT_EQ(uploads[0].html, html);
  EXPECT_EQ(uploads[0].mode, 1);
  EXPECT_EQ(uploads[1].compare, Work("old html"));
  EXPECT_EQ(uploads[1].html, html);
  EXPECT_EQ(uploads[1].mode, 0);
  EXPECT_EQ(uploads[2].compare, Work("old html"));
  EXPECT_EQ(uploads[2].mode, 0);
  EXPECT_EQ(dialogs.shown.front().caption, QStringLiteral("Select old HTML directory"));

  // Without a source file no upload job starts.
  C().SourceFileList.clear();
  Trigger("MENUITEM21");
  Trigger("MENUITEM29");
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(uploads.size(), 3u);
  // Still 2, so the missing source is noticed before the upload settings are asked for.
  EXPECT_EQ(confirmations, 2);
}

TEST_F(ProjectCommandsTest, AboutAndTheNotebooksHelpButtonsShowTheirPages) {
  Start();
  std::vector<std::pair<std::string, int>> pages;
  Main().WindowHooks.ShowOwnDocumentation = [&](const std::string& page, int panel) { pages.emplace_back(page, panel); };
  Trigger("MENUITEM18");
  EXPECT_TRUE(Main().MEMO1->toPlainText().startsWith(QStringLiteral("Quillo 4.20 - by ")));
  // A single block means that the line replaced the earlier messages and was not added to them.
  EXPECT_EQ(Main().MEMO1->blockCount(), 1);
  Notebook().ShowNotebook();
  Notebook().HelpButtons[0]->click();
  Notebook().HelpButtons[10]->click();
  // The hook keeps the order of the calls: About first, then help buttons 0 and 10, each with its
  // own page and panel number.
  EXPECT_EQ(pages, (std::vector<std::pair<std::string, int>>{
                       {"P_about", 157}, {"P_proj_main", 144}, {"P_proj_rtftext", 155}}));
}

TEST_F(ProjectCommandsTest, TheFunctionKeyOfTheReferenceShowsItsWindow) {
  Start();
  PressKey(&Main(), Qt::Key_F11);
  ProcessEventsFor(20);
  EXPECT_TRUE(program->ReferenceWindow().isVisible());
  EXPECT_TRUE(DialogTexts().isEmpty());
}

TEST_F(ProjectCommandsTest, AnyTextFileOpensInAnEditorJudgedByItsName) {
  Start();
  dialogs.fileNames = {Chosen("manual.txt")};
  Trigger("MENUITEM16");
  ProcessEventsFor(20);
  // Has to be an ASSERT, since front() on an empty list is undefined.
  ASSERT_EQ(program->Editors().EditorList().size(), 1u);
  const tQuEd* editor = program->Editors().EditorList().front().Editor;
  // The file is also the project's own source, yet opened by this command it has EXTERNEDATEI set
  // and gets no colouring.
  EXPECT_TRUE(editor->EXTERNEDATEI);
  EXPECT_FALSE(editor->ColouringOn);
  EXPECT_TRUE(DialogTexts().isEmpty());
}

}  // namespace
