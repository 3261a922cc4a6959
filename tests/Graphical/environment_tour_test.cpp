// The whole environment as a new user meets it, offscreen: open the example
// project from the menu, choose another target in the notebook, write a
// chapter in the editor with a heading from the dot-command reference,
// compile, look at the contents and the index, compile to HTML and view the
// result (a browser that records what it was given), prepare the upload to
// a local ftp server and run the script it writes, and switch the windows to
// German and back.  No step says that a part of Quillo is missing, and no
// step shows an error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <string>

#include "Graphical/contents_window.h"
#include "Graphical/index_window.h"
#include "Graphical/reference_window.h"
#include "Graphical/upload_settings_dialog.h"
#include "editor/command_ids.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "gui/jobs.h"
#include "tests/gui/program_fixture.h"
#include "tests/support/ftp_server.h"

namespace {

namespace fs = std::filesystem;

// The outline item of an editor command identifier.
QTreeWidgetItem* ItemOf(QTreeWidget* outline, editor::CommandId id) {
  for (QTreeWidgetItemIterator it(outline); *it; ++it)
    if ((*it)->data(0, Qt::UserRole).toUInt() == id) return *it;
  return nullptr;
}

// The texts of a tree's items, each followed by a line end.
std::string TreeTexts(QTreeWidget* tree) {
  std::string texts;
  for (QTreeWidgetItemIterator it(tree); *it; ++it) texts += (*it)->text(0).toStdString() + "\n";
  return texts;
}

class EnvironmentTour : public ProgramFixture {
 protected:
  EnvironmentTour() {
    configHome.Set(configDir.c_str());
    browserArgs = (dir / "browser.args");
    browser = dir.WriteFile("bin/browser", "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + browserArgs + "\n");
    ::chmod(browser.c_str(), 0755);
  }

  // Posts a command or job to the main window and waits until every job it
  // started has ended.
  void Post(int code, int argument = 0) {
    PostCommandMessage(&Main(), code, argument);
    ASSERT_TRUE(WaitIdle());
  }
  // No dialog so far said that a part is missing or showed an error.
  void ExpectNoMissingPartNorError() {
    for (const auto& shown : dialogs.shown) {
      EXPECT_FALSE(shown.text.contains(QString::fromLatin1(kPartMissingEnglish.data()))) << shown.text.toStdString();
      EXPECT_NE(shown.kind, kMsgError) << shown.text.toStdString();
    }
    EXPECT_FALSE(Main().MEMO1->toPlainText().contains(QString::fromLatin1(kPartMissingEnglish.data())));
    EXPECT_TRUE(Main().MEMO2->toPlainText().trimmed().isEmpty()) << Main().MEMO2->toPlainText().toStdString();
  }

  EnvironmentVariable configHome{"XDG_CONFIG_HOME"};
  std::string browserArgs;
  std::string browser;
};

TEST_F(EnvironmentTour, ANewUserWritesCompilesViewsUploadsAndSwitchesTheLanguage) {
  Start({});
  C().ProgramSettings.HtmlBrowser = browser;

  // "Project", "Open": the example project.
  dialogs.fileNames = {Chosen("manual.qlp")};
  Trigger("MENUITEM3");
  ASSERT_TRUE(WaitIdle());
  ASSERT_EQ(C().ProjectLoaded, 1);
  EXPECT_EQ(Main().windowTitle(), QStringLiteral("Quillmark - manual.qlp"));
  EXPECT_EQ(Main().COMBOBOX1->itemText(0), QStringLiteral("manual.txt"));

  // F5: the notebook; the target becomes IBM IPF.
  OpenNotebook();
  ClickRow(Notebook().LISTBOX1, 3);
  CloseNotebook();
  EXPECT_EQ(Main().PROGRESSBAR1->text(), QStringLiteral(" IBM IPF"));

  // The source in the editor: a new chapter at its end, its heading from
  // the reference's "do it".
  DoubleClick(Main().COMBOBOX1);
  ProcessEventsFor(50);
  tQuEd* editor = program->Editors().CurrentEditor;
  ASSERT_NE(editor, nullptr);
  QWidget* view = editor->View();
  PressKey(view, Qt::Key_End, Qt::ControlModifier);
  PressKey(&Main(), Qt::Key_F11);
  TForm8& reference = program->ReferenceWindow();
  ASSERT_TRUE(ProcessEventsUntil([&] { return reference.isVisible(); }));
  QTreeWidgetItem* level1 = ItemOf(reference.OUTLINE1, editor::MenuIdHeading);
  ASSERT_NE(level1, nullptr);
  reference.OUTLINE1->setCurrentItem(level1);
  EXPECT_FALSE(reference.LABEL1->text().isEmpty());
  reference.BUTTON1->click();
  ASSERT_TRUE(ProcessEventsUntil([&] { return editor->windowTitle() == "Please enter the heading text here"; }));
  reference.BUTTON3->click();
  TypeText(view, QStringLiteral("Touring Quillo"));
  // Below the empty line that ends the heading, the chapter's text.
  PressKey(view, Qt::Key_Down);
  PressKey(view, Qt::Key_Home);
  PressKey(view, Qt::Key_Return);
  TypeText(view, QStringLiteral("This chapter was written on the tour."));
  ASSERT_TRUE(editor->Text().Modified());

  // F9: the compile saves the editor first.
  Post(kJobCompile);
  EXPECT_EQ(Main().LastJobEndCode(), kJobNormalEnd);
  EXPECT_TRUE(Contains(ReadFile(Work("manual.txt")), "\n.1\nTouring Quillo\n\nThis chapter was written on the tour."));
  EXPECT_FALSE(editor->Text().Modified());
  const std::string ipf = ReadFile(Work("manual.IPF"));
  EXPECT_TRUE(Contains(ipf, "Touring Quillo")) << ipf.substr(0, 400);
  EXPECT_TRUE(Contains(ipf, "This chapter was written on the tour&per.")) << ipf.substr(ipf.find("Touring"), 300);

  // F3 and F4: the run's contents and index.
  PressKey(&Main(), Qt::Key_F3);
  ASSERT_TRUE(WaitIdle());
  TForm3& contents = program->ContentsWindow();
  ASSERT_TRUE(contents.isVisible());
  EXPECT_TRUE(ProcessEventsUntil([&] { return Contains(TreeTexts(contents.OUTLINE1), "Touring Quillo\n"); }))
      << TreeTexts(contents.OUTLINE1);
  PressKey(&Main(), Qt::Key_F4);
  ASSERT_TRUE(WaitIdle());
  TForm4& index = program->IndexWindow();
  ASSERT_TRUE(index.isVisible());
  EXPECT_GT(index.LISTBOX1->count(), 5);
  contents.close();
  index.close();

  // "Compile to", "HTML", then "Final Output": the browser gets the first
  // page of the pages just written.
  Main().COMPILEMENUITEM[0]->trigger();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(Main().LastJobEndCode(), kJobNormalEnd);
  ASSERT_TRUE(fs::is_directory(Work("manual")));
  Trigger("MENUITEM15");
  ASSERT_TRUE(WaitIdle());
  const std::string page = ReadFileOnceWritten(browserArgs);
  ASSERT_FALSE(page.empty()) << "the browser was not started";
  std::string pageFile = page.substr(0, page.find('\n'));
  if (pageFile.rfind("file://", 0) == 0) pageFile = pageFile.substr(7);
  EXPECT_TRUE(fs::exists(pageFile)) << pageFile;

  // "Prepare Upload": the upload settings name a local ftp server; the
  // script the job writes uploads the pages there.
  const std::string missing = ftp_check::MissingTool();
  const std::string server = (dir / "server");
  fs::create_directories(server);
  std::unique_ptr<ftp_check::FtpServer> ftp;
  std::string port = "2121";
  if (missing.empty()) {
    ftp = std::make_unique<ftp_check::FtpServer>(server, std::vector<std::string>{"author", "tour pass"}, dir.Path());
    ASSERT_FALSE(ftp->Port().empty()) << "the ftp server did not start";
    port = ftp->Port();
  }
  dialogs.dialogScripts.push_back([&](QDialog* dialog) {
    auto* form = static_cast<TForm14*>(dialog);
    form->EDIT1->setText(QString::fromStdString("127.0.0.1 " + port));
    form->EDIT2->setText(QStringLiteral("author"));
    form->EDIT3->setText(QStringLiteral("/site"));
    form->EDIT5->setText(QStringLiteral("tour pass"));
    form->CHECKBOX1->setChecked(true);
    form->BUTTON1->click();
    return dialog->result();
  });
  Trigger("MENUITEM21");
  ASSERT_TRUE(WaitIdle());
  const std::string script = Work("manual_ftpUpload.sh");
  ASSERT_TRUE(fs::exists(script)) << Main().MEMO1->toPlainText().toStdString();
  EXPECT_FALSE(Contains(ReadFile(Work("manual.qlp")), "tour pass"));
  if (missing.empty()) {
    const ftp_check::ScriptRun run = ftp_check::RunUploadScript(script, 3, project.string());
    ASSERT_TRUE(run.status.Succeeded()) << run.output;
    ASSERT_TRUE(fs::exists(fs::path(server) / "site" / "Index.html")) << run.output;
    EXPECT_EQ(ReadFile((fs::path(server) / "site" / "Index.html").string()), ReadFile(Work("manual/Index.html")));
  } else {
    std::cout << "The upload script is written but not run: " << missing << "\n";
  }

  // The notebook's page "General": German, and back to English.
  OpenNotebook();
  Notebook().TABBEDNOTEBOOK1->setCurrentIndex(1);
  Notebook().findChild<QRadioButton*>(QStringLiteral("RADIOGROUP1:1"))->click();
  ProcessEventsFor(30);
  EXPECT_EQ(Main().MENUITEM1->title(), QStringLiteral("Projekt"));
  EXPECT_EQ(Notebook().windowTitle(), QStringLiteral("Projekt-Einstellungen"));
  EXPECT_EQ(reference.BUTTON1->text(), QString::fromUtf8("Ausführen"));
  EXPECT_EQ(Main().BUTTON1->toolTip(), QStringLiteral("bricht den Verarbeitungsvorgang ab"));
  const std::size_t before = dialogs.shown.size();
  Notebook().findChild<QRadioButton*>(QStringLiteral("RADIOGROUP1:0"))->click();
  ProcessEventsFor(30);
  CloseNotebook();
  EXPECT_EQ(Main().BUTTON1->toolTip(), QStringLiteral("aborts the compile thread "));
  ASSERT_EQ(dialogs.shown.size(), before + 1);
  EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Please restart Quillmark to get all dialogs in English"));

  ExpectNoMissingPartNorError();
}

TEST_F(EnvironmentTour, EveryJobRunsInTheWholeProgram) {
  Start();
  C().ProgramSettings.HtmlBrowser = browser;
  // What the jobs that need a choice of the user are given: a plain RTF
  // document to convert, a folder to compare the pages with, and the
  // documentation wizard cancelled.
  const std::string rtf = dir.WriteFile("note.rtf", "{\\rtf1\\ansi Hello from a document.\\par}");
  JobParameters& parameters = Main().PreparedJobParameters();
  dialogs.dialogScripts.push_back([](QDialog*) { return int(QDialog::Rejected); });
  struct Case {
    int job;
    std::function<void()> prepare;
    std::function<bool()> done;  // what the job left behind
  };
  const Case cases[] = {
      {kJobLoadProject, [] {}, [&] { return C().ProjectLoaded == 1; }},
      {kJobStartup, [] {}, [&] { return C().ProjectLoaded == 1; }},
      {kJobCompile, [] {}, [&] { return fs::exists(Work("manual/Index.html")); }},
      {kJobAnalyse, [] {}, [&] { return Main().HasLastRun(); }},
      {kJobReloadIni, [] {}, [&] { return !C().IniSettings.Toggles.empty(); }},
      {kJobSecondCompiler, [] {}, [] { return true; }},
      {kJobViewResult, [] {}, [&] { return !ReadFileOnceWritten(browserArgs).empty(); }},
      {kJobReverseConvert,
       [&] {
         parameters.ImportRtf = true;
         parameters.ImportPlainText = true;
         parameters.ImportFileName = rtf;
       },
       [&] { return Contains(ReadFile(Work("QLSOURCE.TXT")), "Hello from a document."); }},
      {kJobBuildHelp, [] {}, [&] { return C().ProjectLoaded == 1 && Contains(C().ProjectFileName, "manual.qlp"); }},
      {kJobUpload,
       [&] {
         parameters.UploadFtpMode = 0;
         parameters.UploadHtmlDir = Work("manual");
         parameters.UploadCompareDir = dir.Path();
       },
       [&] { return !Main().MEMO1->toPlainText().isEmpty(); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.job);
    test.prepare();
    const int ends = Main().JobEndCount();
    Post(test.job);
    EXPECT_GT(Main().JobEndCount(), ends);
    EXPECT_TRUE(test.done()) << Main().MEMO1->toPlainText().toStdString();
    EXPECT_FALSE(Main().MEMO1->toPlainText().contains(QString::fromLatin1(kPartMissingEnglish.data())));
  }
  for (const auto& shown : dialogs.shown)
    EXPECT_FALSE(shown.text.contains(QString::fromLatin1(kPartMissingEnglish.data()))) << shown.text.toStdString();
  EXPECT_EQ(dialogs.dialogsRun, std::vector<QString>{QStringLiteral("TForm13")});
}

}  // namespace
