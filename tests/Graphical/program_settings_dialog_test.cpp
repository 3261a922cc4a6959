// The program settings dialog, offscreen, worked through its own controls:
// every page between the record and the controls, the colours of the program
// fields, the search buttons and what they put into a field, the help
// buttons, the settings that take effect at once, the take-over of the
// program fields after a project load, and the captions in German.
#include "Graphical/program_settings_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <string>
#include <vector>

#include "core/core_state.h"
#include "gui/bubble_help.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/gui/window_test_support.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// The application exists before the first window.
struct WithApplication {
  WithApplication() { TestApplication(); }
};

// WithApplication is a base class because bases are constructed before members: TestApplication()
// has run by the time the member mainWindow is built, and Qt ends the process when a QWidget is
// made without an application.
class ProgramSettingsTest : public ::testing::Test, public WithApplication, public TestCore {
 protected:
  ProgramSettingsTest() {
    c.GuiPresent = 1;
    InitUnit7(c);
    dialog = std::make_unique<TForm7>(c, &mainWindow);
    // The hook only notes the topic, so a click on a help button can be checked without a viewer.
    dialog->ShowDocumentation = [this](const DocumentationTopic& topic) { topics.push_back(topic.Topic); };
  }

  void Open() {
    dialog->show();
    ProcessEventsFor(20);
  }
  void Close() {
    dialog->close();
    ProcessEventsFor(20);
  }
  // Types into a field as the user does.
  static void Type(QLineEdit* edit, const QString& text) {
    // The insertion replaces the selected text, so an empty text clears the field. Unlike setText,
    // insert also emits textEdited, the signal that tells typing from filling by the program.
    edit->selectAll();
    edit->insert(text);
  }
  // The Base role is the colour behind the text of an entry field, not that of the dialog around
  // it.
  QColor Background(const char* edit) { return dialog->ProgramEdit(edit)->palette().color(QPalette::Base); }
  template <class W>
  W* Control(const char* name) {
    // findChild matches the type as well as the name. A radio button is named after its group and
    // its index from 0: "RADIOGROUP1:3" is the fourth choice.
    W* widget = dialog->findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  TempDir dir;
  QWidget mainWindow;
  // Declared after mainWindow, so it is destroyed first, while the window and the core it was
  // given still exist.
  std::unique_ptr<TForm7> dialog;
  // These are views, not copies: the topic names must outlive the click that reported them.
  std::vector<std::string_view> topics;
};

TEST_F(ProgramSettingsTest, OpeningShowsTheRecordAndClosingTakesEveryPageBack) {
  // A reference to the record itself: the same name prepares the values before Open and reads what
  // closing has written.
  ProgramSettingsRecord& s = c.ProgramSettings;
  s.ThreadPriority = 1;
  s.OpenEditorsOnLoad = 1;
  s.ExternalEditor = "/usr/bin/vi";
  s.HelpKind = 1;
  s.BubbleHelp = 0;
  s.Programs.Paths[kIpfCompiler] = "ipfc /inf";
  s.Programs.Paths[kHtmlHelpViewer] = "xchm";
  s.HtmlBrowser = "firefox";
  // The command processor lies in the core and the browser outside Programs.Paths, yet both are
  // reached through ProgramEdit like the compilers and viewers.
  c.CommandProcessor = "/bin/sh";
  s.SpellDictionaryFile = "words.dic";
  s.WordWrapMode = 2;
  s.WrapDelay = 8;
  s.DeleteWordMode = 1;
  s.MaxUndoSteps = 500;
  Open();
  EXPECT_TRUE(dialog->Form7Shown());
  EXPECT_EQ(dialog->TRACKBAR1->value(), 1);
  EXPECT_TRUE(dialog->CHECKBOX2->isChecked());
  EXPECT_EQ(dialog->ProgramEdit("EDIT10")->text(), QStringLiteral("/usr/bin/vi"));
  EXPECT_FALSE(dialog->CHECKBOX6->isChecked());
  EXPECT_EQ(dialog->RADIOGROUP3->ItemIndex(), 1);
  EXPECT_EQ(dialog->ProgramEdit("EDIT4")->text(), QStringLiteral("ipfc /inf"));
  EXPECT_EQ(dialog->ProgramEdit("EDIT7")->text(), QStringLiteral("xchm"));
  EXPECT_EQ(dialog->ProgramEdit("EDIT9")->text(), QStringLiteral("firefox"));
  EXPECT_EQ(dialog->ProgramEdit("EDIT12")->text(), QStringLiteral("/bin/sh"));
  EXPECT_EQ(dialog->EDIT11->text(), QStringLiteral("words.dic"));
  EXPECT_EQ(dialog->RADIOGROUP1->ItemIndex(), 2);
  EXPECT_EQ(dialog->SPINEDIT1->value(), 8);
  EXPECT_EQ(dialog->RADIOGROUP2->ItemIndex(), 1);
  EXPECT_EQ(dialog->SPINEDIT2->value(), 500);

  dialog->TRACKBAR1->setValue(5);
  // A click toggles, so the 1 expected after closing relies on this setting starting at 0; the
  // same holds for CHECKBOX1 and CHECKBOX5 below.
  dialog->CHECKBOX3->click();
  Type(dialog->ProgramEdit("EDIT3"), QStringLiteral("chmcmd"));
  Type(dialog->ProgramEdit("EDIT12"), QStringLiteral("/bin/bash"));
  // Ten characters more than the 120 that the record is expected to keep.
  Type(dialog->ProgramEdit("EDIT9"), QString(130, QLatin1Char('b')));
  dialog->CHECKBOX1->click();
  Type(dialog->EDIT14, QStringLiteral("dialog.dic"));
  Control<QRadioButton>("RADIOGROUP1:3")->click();
  // A spin box clamps setValue to its range, so reading back 255 here and 10000 below also shows
  // that the ranges reach that far.
  dialog->SPINEDIT1->setValue(255);
  Control<QRadioButton>("RADIOGROUP2:2")->click();
  dialog->SPINEDIT2->setValue(10000);
  dialog->CHECKBOX5->click();
  Close();
  EXPECT_FALSE(dialog->Form7Shown());
  EXPECT_EQ(s.ThreadPriority, 5);
  EXPECT_EQ(s.UseExternalEditor, 1);
  EXPECT_EQ(s.Programs.Paths[kHtmlHelpCompiler], "chmcmd");
  EXPECT_EQ(c.CommandProcessor, "/bin/bash");
  EXPECT_EQ(s.HtmlBrowser, std::string(120, 'b'));  // cut to its field
  EXPECT_EQ(s.PassPageLocation, 1);
  EXPECT_EQ(s.DialogTranslationFile, "dialog.dic");
  EXPECT_EQ(s.WordWrapMode, 3);
  EXPECT_EQ(s.WrapDelay, 255);
  EXPECT_EQ(s.DeleteWordMode, 2);
  EXPECT_EQ(s.MaxUndoSteps, 10000);
  EXPECT_EQ(s.HtmlHighlighting, 1);

  // Closed, the record is the master copy: the controls are not read.
  s.ThreadPriority = 2;
  // The slider was last set to 5, so reading the controls now would turn the 2 back into 5.
  dialog->ProgramSettingsFromControls();
  EXPECT_EQ(s.ThreadPriority, 2);
}

TEST_F(ProgramSettingsTest, AProgramFieldShowsWhetherItsProgramExists) {
  // One file serves two cases: EDIT4 names it with an argument behind it, EDIT10 in lower case,
  // which must be found although the case differs.
  dir.WriteFile("IBMC/IPFC.EXE", "");
  Open();
  // Read from the live palette, since the ordinary colour depends on the style; the other two are
  // fixed.
  const QColor normal = Background("EDIT1");
  const QColor green(0xA0, 0xFF, 0xA0);
  const QColor red(0xFF, 0xA0, 0xA0);
  // Only a text with a folder is judged: green when the file is there, red when it is not. A bare
  // name or an empty field keeps the normal colour.
  const struct {
    const char* edit;
    std::string text;
    QColor colour;
  } cases[] = {
      {"EDIT4", dir / "IBMC/IPFC.EXE /INF", green},  // the path up to ".EXE"
      {"EDIT1", "HC.EXE", normal},                   // left to $PATH
      {"EDIT12", "D:\\NOSUCH\\CMD.EXE", red},
      {"EDIT9", "xdg-open", normal},
      {"EDIT10", dir / "IBMC/ipfc.exe", green},
      {"EDIT8", "", normal},
  };
  for (const auto& k : cases) {
    Type(dialog->ProgramEdit(k.edit), QString::fromStdString(k.text));
    // No events are processed and the dialog is not closed in between, so the colour has to follow
    // the text change directly.
    EXPECT_EQ(Background(k.edit), k.colour) << k.edit << " " << k.text;
  }
  // A program that appears is found when the notebook turns to its page.
  Type(dialog->ProgramEdit("EDIT5"), QString::fromStdString(dir / "wh/winhelp.exe"));
  EXPECT_EQ(Background("EDIT5"), red);
  dir.WriteFile("wh/winhelp.exe", "");
  // The text stays the same, so only the page change can cause the new check. Qt reports a change
  // only when the index differs, so the dialog must not already be on page 3.
  dialog->TABBEDNOTEBOOK1->setCurrentIndex(3);
  EXPECT_EQ(Background("EDIT5"), green);
}

TEST_F(ProgramSettingsTest, TheSearchButtonsFillTheirFieldsWithTheChosenProgram) {
  ScriptedDialogs dialogs;
  Open();
  // For each button, `chosen` is the scripted answer, `offered` the pattern in the file filter and
  // `text` the resulting field. Only the first case gains switches: "/opt/My Tools/hcw" becomes
  // "/opt/My Tools/hcw /c /e".
  const struct {
    const char* button;
    const char* edit;
    QString chosen;
    QString offered;
    QString text;
  } cases[] = {
      {"SPEEDBUTTON2", "EDIT2", QStringLiteral("/opt/My Tools/hcw"), QStringLiteral("HCW.EXE"),
       QStringLiteral("/opt/My Tools/hcw /c /e")},
      {"SPEEDBUTTON3", "EDIT3", QStringLiteral("/opt/HTML Help Workshop/chmcmd"), QStringLiteral("chmcmd"),
       QStringLiteral("/opt/HTML Help Workshop/chmcmd")},  // kept as chosen: no short names here
      {"SPEEDBUTTON8", "EDIT8", QStringLiteral("/usr/bin/view"), QStringLiteral("VIEW.EXE"),
       QStringLiteral("/usr/bin/view")},
      {"SPEEDBUTTON10", "EDIT12", QStringLiteral("/bin/dash"), QStringLiteral("sh"), QStringLiteral("/bin/dash")},
      {"SPEEDBUTTON11", "EDIT10", QStringLiteral("/usr/bin/gedit"), QStringLiteral("*"),
       QStringLiteral("/usr/bin/gedit")},
  };
  for (const auto& k : cases) {
    // One answer is queued for each click. The click after the loop finds none left, which counts
    // as cancelling.
    dialogs.fileNames.push_back(k.chosen);
    Control<QToolButton>(k.button)->click();
    EXPECT_EQ(dialog->ProgramEdit(k.edit)->text(), k.text) << k.button;
    // Stops here if no file dialog was opened, as back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.fileStarts.empty());
    // Two filters in Qt's form, parted by ";;", for example "Program file (HCW.EXE);;all files
    // (*)".
    EXPECT_EQ(dialogs.fileStarts.back().second,
              QStringLiteral("Program file (") + k.offered + QStringLiteral(");;all files (*)"));
    EXPECT_EQ(dialogs.shown.back().caption, QStringLiteral("Choose program file"));
  }
  // Cancelled: the field stays.
  Control<QToolButton>("SPEEDBUTTON2")->click();
  EXPECT_EQ(dialog->ProgramEdit("EDIT2")->text(), QStringLiteral("/opt/My Tools/hcw /c /e"));
  Close();
  EXPECT_EQ(c.ProgramSettings.Programs.Paths[kWinHelp4Compiler], "/opt/My Tools/hcw /c /e");
}

TEST_F(ProgramSettingsTest, TheHelpButtonsOpenThePagesOfTheirPages) {
  // The dialog is never opened here: the buttons work on a hidden dialog too. Comparing the whole
  // list also catches a click that opens no page or two, and a wrong order.
  for (QPushButton* button : dialog->HelpButtons) button->click();
  EXPECT_EQ(topics, (std::vector<std::string_view>{"P_prog_prog", "P_prog_help", "P_prog_comp", "P_prog_view",
                                                   "P_prog_edit1", "P_prog_edit2"}));
  EXPECT_EQ(dialog->HelpButtons[2]->objectName(), QStringLiteral("BUTTON3"));
}

TEST_F(ProgramSettingsTest, BubbleHelpAndHelpKindTakeEffectAtOnce) {
  c.ProgramSettings.BubbleHelp = 1;
  c.ProgramSettings.HelpKind = 0;
  Open();
  dialog->CHECKBOX6->click();
  // Checked while the dialog is still open; the first test's settings are read from the record
  // only after closing.
  EXPECT_EQ(c.ProgramSettings.BubbleHelp, 0);
  EXPECT_FALSE(BubbleHelpShown());
  Control<QRadioButton>("RADIOGROUP3:1")->click();
  EXPECT_EQ(c.ProgramSettings.HelpKind, 1);
  dialog->CHECKBOX6->click();
  EXPECT_TRUE(BubbleHelpShown());
  // Moved away from 3 first, so that the 3 below can only come from the button.
  dialog->TRACKBAR1->setValue(0);
  dialog->BUTTON1->click();
  EXPECT_EQ(dialog->TRACKBAR1->value(), 3);
}

TEST_F(ProgramSettingsTest, AfterAProjectLoadTheShownFieldsWinOverTheProjectsPrograms) {
  // The list that closing the dialog writes to. The test plays a project load by assigning to it
  // directly.
  auto& paths = c.ProgramPaths->Paths;
  // Never shown: the fields are empty and the project's programs stay.
  paths[kWinHelp3Viewer] = "project-viewer";
  ApplyProgramPathEdits(c, dialog->PathEdits());
  EXPECT_EQ(paths[kWinHelp3Viewer], "project-viewer");

  paths[kHtmlHelpCompiler] = "chmcmd";
  Open();
  // Open has filled EDIT5 with "project-viewer" and EDIT3 with "chmcmd"; only the first is
  // changed.
  Type(dialog->ProgramEdit("EDIT5"), QString());  // emptied by the user
  Close();
  // Closing stores an empty field as it is, whereas ApplyProgramPathEdits passes over one.
  EXPECT_EQ(paths[kWinHelp3Viewer], "");
  // The next project sets both; the dialog's non-empty field wins, the
  // emptied one leaves the project's.
  paths[kWinHelp3Viewer] = "project-viewer";
  paths[kHtmlHelpCompiler] = "project-hhc";
  // EDIT3 still holds "chmcmd" and replaces "project-hhc"; EDIT5 is empty, so "project-viewer"
  // stays.
  ApplyProgramPathEdits(c, dialog->PathEdits());
  EXPECT_EQ(paths[kWinHelp3Viewer], "project-viewer");
  EXPECT_EQ(paths[kHtmlHelpCompiler], "chmcmd");
}

TEST_F(ProgramSettingsTest, AProjectsProgramThatTheUserEditsBecomesTheInstallations) {
  auto& paths = c.ProgramPaths->Paths;
  paths[kHtmlHelpCompiler] = "/p/hhc";
  paths[kIpfCompiler] = "/p/ipfc";
  // The first string is Value, the path that came with the project. An emptied Value means that
  // the path now counts as the installation's own.
  c.ProgramsFromProject[kHtmlHelpCompiler] = {"/p/hhc", "/p/a.qlp", ""};
  c.ProgramsFromProject[kIpfCompiler] = {"/p/ipfc", "/p/a.qlp", ""};
  Open();
  // The text ends up as it was, so comparing old and new would miss this; it is the act of editing
  // that counts.
  Type(dialog->ProgramEdit("EDIT3"), QStringLiteral("/p/hhc"));  // typed again: now the user's
  Close();
  EXPECT_EQ(c.ProgramsFromProject[kHtmlHelpCompiler].Value, "");
  EXPECT_EQ(c.ProgramsFromProject[kIpfCompiler].Value, "/p/ipfc");  // only shown, not touched
}

TEST_F(ProgramSettingsTest, CaptionsSwitchToGermanAndHintsFollowTheMessageLanguage) {
  // Captions follow the argument of this call alone: the language setting is still untouched, and
  // the dialog has not been shown.
  dialog->SetCaptions(1);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Programm-Einstellungen"));
  EXPECT_EQ(Control<QLabel>("LABEL12")->text(), QString::fromUtf8("Verarbeitungspriorität"));
  EXPECT_EQ(Control<QLabel>("TITLE4")->text(), QString::fromUtf8("Wortprüfung, Übersetzung"));
  EXPECT_EQ(Control<QLabel>("LABEL15")->text(), QString::fromUtf8("Übersetzungs-Datei für Sprechblasen-Übersetzung"));
  EXPECT_EQ(Control<QRadioButton>("RADIOGROUP3:0")->text(), QStringLiteral("mitgelieferte Hilfedatei (IPF Format)"));
  EXPECT_EQ(Control<QGroupBox>("RADIOGROUP2")->title(), QString::fromUtf8("Wort rechts von Cursorpos löschen (Strng-T)"));
  EXPECT_EQ(Control<QLabel>("LABEL3")->text(), QStringLiteral("HTML-Help Compiler"));  // stays
  EXPECT_EQ(dialog->TABBEDNOTEBOOK1->tabText(2), QStringLiteral("2nd Cmp"));           // tabs stay
  // Hints follow this setting instead and are checked after the dialog is shown, so it is set
  // before Open.
  c.IniSettings.Language = 1;
  Open();
  EXPECT_TRUE(Control<QToolButton>("SPEEDBUTTON7")->toolTip().startsWith(QStringLiteral("Durchsuchen")));
  EXPECT_TRUE(dialog->ProgramEdit("EDIT12")->toolTip().startsWith(QStringLiteral("Rote Farbe")));
  // Closed before the language changes, so that the next Open is a real show and the hints can be
  // set anew.
  Close();
  c.IniSettings.Language = 0;
  // The same dialog must get its English title back, so SetCaptions has to set texts for both
  // languages.
  dialog->SetCaptions(0);
  Open();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Program settings"));
  EXPECT_TRUE(dialog->TRACKBAR1->toolTip().startsWith(QStringLiteral("If you choose a low priority")));
}

}  // namespace
