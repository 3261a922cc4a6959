// The interface language of every window, in the whole program: the German
// captions and hints after a switch to German (from the notebook, from a
// project whose settings say German), the hints and messages back in English
// after the switch back while the captions wait for the next start, Qt's own
// dialog texts in both languages, and a second switch to a language that
// changes nothing more.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Graphical/body_tag_dialog.h"
#include "Graphical/character_picker.h"
#include "Graphical/contents_window.h"
#include "Graphical/font_definition_dialog.h"
#include "Graphical/graphic_characters_dialog.h"
#include "Graphical/index_window.h"
#include "Graphical/program_settings_dialog.h"
#include "Graphical/reference_window.h"
#include "Graphical/upload_settings_dialog.h"
#include "editor/editor_list_window.h"
#include "editor/editor_window.h"
#include "Graphical/translation_dialog.h"
#include "Graphical/undo_slider_dialog.h"
#include "gui/qt_texts.h"
#include "tests/gui/program_fixture.h"

namespace {

// What every window shows: its controls' captions and hints, keyed by the
// window, the control's name and its place among controls of that name.
struct WindowTexts {
  std::map<QString, QString> captions;
  std::map<QString, QString> hints;
};

void AddTexts(QWidget* window, WindowTexts& texts) {
  const QString prefix = window->objectName() + QLatin1Char('/');
  std::map<QString, int> seen;
  auto key = [&](const QString& name) { return prefix + name + QLatin1Char('#') + QString::number(seen[name]++); };
  texts.captions[prefix] = window->windowTitle();
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (control->objectName().isEmpty()) continue;
    const QString at = key(control->objectName());
    if (auto* button = qobject_cast<QAbstractButton*>(control))
      texts.captions[at] = button->text();
    else if (auto* label = qobject_cast<QLabel*>(control))
      texts.captions[at] = label->text();
    else if (auto* group = qobject_cast<QGroupBox*>(control))
      texts.captions[at] = group->title();
    if (!control->toolTip().isEmpty()) texts.hints[at] = control->toolTip();
  }
  for (QMenu* menu : window->findChildren<QMenu*>()) texts.captions[key(QStringLiteral("menu"))] = menu->title();
  for (QAction* action : window->findChildren<QAction*>())
    if (!action->isSeparator()) texts.captions[key(QStringLiteral("item"))] = action->text();
}

// A control's caption as the Part gives it (UTF-8).
struct Caption {
  const char* window;
  const char* control;  // nullptr: the window's title
  const char* german;
};

const Caption kGermanCaptions[] = {
    {"TForm3", nullptr, "Inhaltsverzeichnis"},
    {"TForm3", "BUTTON5", "Quelltext"},
    {"TForm3", "BUTTON6", "Browser"},
    {"TForm3", "BUTTON3", "Aktualis."},
    {"TForm3", "BUTTON4", "Schließen"},
    {"TForm4", nullptr, "Stichwortverzeichnis"},
    {"TForm4", "BUTTON3", "Quelltext"},
    {"TForm4", "BUTTON4", "Kopiere"},
    {"TForm4", "BUTTON5", "Browser"},
    {"TForm4", "BUTTON1", "Aktualis."},
    {"TForm4", "BUTTON2", "Schließen"},
    {"TForm5", "BUTTON2", "verwerfen"},
    {"TForm6", nullptr, "Schrift verändern"},
    {"TForm6", "BUTTON2", "verwerfen"},
    {"TForm6", "BUTTON3", "Schrift-Buchstabe"},
    {"TForm6", "LABEL2", "(HTML) Phrase Elements statt konkreter Schriften benutzen"},
    {"TForm6", "CHECKBOX4", "Pre Formatted (fester Zeilenumbr.)"},
    {"TForm6", "LABEL3", "Größe"},
    {"TForm6", "BUTTON8", "Standard"},
    {"TForm6", "BITBTN1", "Beispiel"},
    {"TForm6", "GROUPBOX1", "Vordergrund"},
    {"TForm6", "GROUPBOX2", "(IPF) Hintergr."},
    {"TForm6", "GROUPBOX3", "(IPF) Zeichensatztabelle"},
    {"TForm7", nullptr, "Programm-Einstellungen"},
    {"TForm7", "LABEL12", "Verarbeitungspriorität"},
    {"TForm7", "LABEL10", "niedrig"},
    {"TForm7", "BUTTON1", "Standardwert"},
    {"TForm7", "CHECKBOX2", "Beim Öffnen eines QLP Projektes Editoren autom. öffnen"},
    {"TForm7", "CHECKBOX6", "Sprechblasen-Hilfe"},
    {"TForm7", "LABEL20", "Kommandozeilenprozessor"},
    {"TForm7", "CHECKBOX4", "Cursor links/rechts folgt dem Text"},
    {"TForm8", nullptr, "Funktionen"},
    {"TForm8", "BUTTON1", "Ausführen"},
    {"TForm8", "BUTTON2", "Hilfe"},
    {"TForm8", "BUTTON3", "Schließen"},
    {"TForm12", "LABEL1", "Sie können eine"},
    {"TForm12", "LABEL2", "und eine"},
    {"TForm12", "BITBTN1", "Beispiel"},
    {"TForm12", "BUTTON2", "Vordergrundfarbe"},
    {"TForm12", "BUTTON3", "Hintergrundfarbe"},
    {"TForm14", "LABEL2", "User Name"},
    {"TForm14", "LABEL3", "Server Verzeichnis (z. B. /home)"},
    {"TForm14", "LABEL4", "zusätzliche ftp Befehle (getrennt durch Semikolon)"},
    {"TForm2", nullptr, "Projekt-Einstellungen"},
    {"TForm10", "BUTTON1", "Schließen"},
    {"TForm11", nullptr, "Übersetzung"},
    {"TForm11", "BUTTON1", "Übernehmen"},
};

// The controls that get a hint, by window.
struct Hinted {
  const char* window;
  std::vector<const char*> controls;
};

const Hinted kHinted[] = {
    {"Form1", {"GROUPBOX1", "MEMO1", "MEMO2", "LISTBOX1", "LED1", "BUTTON1", "COMBOBOX1", "LABEL1", "PROGRESSBAR1"}},
    {"TForm3", {"BUTTON5", "BUTTON6", "BUTTON3", "BUTTON4", "BUTTON7"}},
    {"TForm4", {"BUTTON3", "BUTTON5", "BUTTON4", "BUTTON1", "BUTTON2"}},
    {"TForm6",
     {"BUTTON3", "CHECKBOX2", "CHECKBOX3", "CHECKBOX5", "EDIT1", "CHECKBOX1", "LABEL2", "CHECKBOX4", "RADIOGROUP1",
      "COMBOBOX1", "BITBTN1", "BUTTON5", "BUTTON6", "BUTTON7", "BUTTON8", "GROUPBOX3", "BUTTON1", "BUTTON2"}},
    {"TForm8", {"BUTTON1", "BUTTON3"}},
    {"TForm12", {"EDIT1", "BUTTON8", "BUTTON9"}},
    {"TForm10", {"SCROLLBAR1", "BUTTON1"}},
    {"TForm11", {"EDIT1", "BUTTON1"}},
};

// The entries in which two sets of texts differ, one a line ("" when they
// are the same).
std::string Differences(const std::map<QString, QString>& a, const std::map<QString, QString>& b) {
  std::string lines;
  for (const auto& [key, text] : a)
    if (!b.count(key) || b.at(key) != text)
      lines += (key + ": " + text + " / " + (b.count(key) ? b.at(key) : QStringLiteral("(none)"))).toStdString() + "\n";
  for (const auto& [key, text] : b)
    if (!a.count(key)) lines += (key + ": (none) / " + text).toStdString() + "\n";
  return lines;
}

QString Key(const char* window, const char* control) {
  return QString::fromLatin1(window) + QLatin1Char('/') + (control ? QString::fromLatin1(control) + "#0" : QString());
}

class InterfaceLanguageTest : public ProgramFixture {
 protected:
  // Every window of the program, each shown once as a user opens it, and an
  // editor window on the main source.
  std::vector<QWidget*> Windows() {
    std::vector<QWidget*> windows = {&Main(),
                                     &Notebook(),
                                     &program->ContentsWindow(),
                                     &program->IndexWindow(),
                                     &program->CharacterPicker(),
                                     &program->FontDialog(),
                                     &program->ProgramSettingsWindow(),
                                     &program->ReferenceWindow(),
                                     &program->GraphicCharactersDialog(),
                                     &program->BodyTagDialog(),
                                     &program->UploadSettingsDialog(),
                                     &program->Editors().UndoSlider(),
                                     &program->Editors().TranslationDialog()};
    for (const auto& node : program->Editors().EditorList()) windows.push_back(node.Editor);
    return windows;
  }
  void OpenEveryWindow() {
    Main().WindowHooks.OpenEditorWindow(Work("manual.txt"), 0, true);
    ASSERT_EQ(program->Editors().EditorList().size(), 1u);
    // The editor window stays open; closing it would end it.
    for (QWidget* window : Windows()) {
      if (window == &Main() || qobject_cast<tQuEd*>(window)) continue;
      window->show();
      ProcessEventsFor(10);
      window->close();
    }
    ASSERT_TRUE(WaitIdle());
  }
  WindowTexts Texts() {
    // Menus replaced by new ones are gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    WindowTexts texts;
    for (QWidget* window : Windows()) AddTexts(window, texts);
    return texts;
  }
  void SwitchTo(int language) {
    PostCommandMessage(&Main(), kCmdSetLanguage, language);
    ProcessEventsFor(30);
  }

  static bool QtDialogsGerman() {
    return QCoreApplication::translate("QPlatformTheme", "&Yes") == QStringLiteral("&Ja");
  }
};

TEST_F(InterfaceLanguageTest, GermanFromTheNotebookReachesEveryWindowAndEnglishComesBackWithTheHints) {
  Start();
  OpenEveryWindow();
  const WindowTexts english = Texts();
  EXPECT_FALSE(QtDialogsGerman());

  // The user chooses German on the notebook's page "General".
  OpenNotebook();
  Notebook().TABBEDNOTEBOOK1->setCurrentIndex(1);
  Notebook().findChild<QRadioButton*>(QStringLiteral("RADIOGROUP1:1"))->click();
  ProcessEventsFor(30);
  CloseNotebook();
  EXPECT_EQ(Main().GuiLanguage(), 1);
  EXPECT_EQ(C().IniSettings.Language, 1);
  const WindowTexts german = Texts();
  for (const Caption& caption : kGermanCaptions) {
    SCOPED_TRACE(Key(caption.window, caption.control).toStdString());
    ASSERT_TRUE(german.captions.count(Key(caption.window, caption.control)));
    EXPECT_EQ(german.captions.at(Key(caption.window, caption.control)), QString::fromUtf8(caption.german));
  }
  EXPECT_EQ(Main().MENUITEM1->title(), QStringLiteral("Projekt"));
  QMenuBar* editorMenus = program->Editors().EditorList().front().Editor->menuBar();
  EXPECT_EQ(editorMenus->actions().front()->text(), QStringLiteral("Datei"));
  for (const Hinted& window : kHinted) {
    for (const char* control : window.controls) {
      SCOPED_TRACE(Key(window.window, control).toStdString());
      const QString key = Key(window.window, control);
      ASSERT_TRUE(german.hints.count(key));
      ASSERT_TRUE(english.hints.count(key));
      EXPECT_NE(german.hints.at(key), english.hints.at(key));
    }
  }
  EXPECT_EQ(german.hints.at(Key("TForm3", "BUTTON4")), QString::fromUtf8("dieses Fenster schließen"));
  EXPECT_EQ(english.hints.at(Key("TForm3", "BUTTON4")), QStringLiteral("close this window"));
  // Qt's own dialogs speak German too, when its translation is installed.
  if (QFileInfo::exists(QtTranslationsFolder() + "/qtbase_de.qm"))
    EXPECT_TRUE(QtDialogsGerman());
  else
    EXPECT_TRUE(DialogTexts().join(' ').contains("qt6-translations-l10n"));

  // German again: nothing changes, nothing is said.
  const std::size_t told = dialogs.shown.size();
  SwitchTo(1);
  const WindowTexts again = Texts();
  EXPECT_EQ(Differences(again.captions, german.captions), "");
  EXPECT_EQ(Differences(again.hints, german.hints), "");
  EXPECT_EQ(dialogs.shown.size(), told);

  // Back to English: the captions wait for the next start, the program says
  // so; every hint is English again, and so are Qt's dialogs.
  SwitchTo(0);
  const WindowTexts back = Texts();
  EXPECT_EQ(Differences(back.captions, german.captions), "");
  EXPECT_EQ(Differences(back.hints, english.hints), "");
  EXPECT_EQ(C().IniSettings.Language, 0);
  EXPECT_FALSE(QtDialogsGerman());
  ASSERT_EQ(dialogs.shown.size(), told + 1);
  EXPECT_EQ(dialogs.shown.back().text, QStringLiteral("Please restart Quillmark to get all dialogs in English"));
  EXPECT_EQ(dialogs.shown.back().kind, 2);
  SwitchTo(0);
  EXPECT_EQ(Differences(Texts().hints, english.hints), "");
  EXPECT_EQ(dialogs.shown.size(), told + 1);

  // German once more gives the same German windows.
  SwitchTo(1);
  const WindowTexts third = Texts();
  EXPECT_EQ(Differences(third.captions, german.captions), "");
  EXPECT_EQ(Differences(third.hints, german.hints), "");
}

TEST_F(InterfaceLanguageTest, AProjectWhoseSettingsSayGermanTurnsEveryWindowGerman) {
  std::string ini = ReadFile(Work("manual.ini"));
  const std::size_t at = ini.find("language = English");
  ASSERT_NE(at, std::string::npos);
  ini.replace(at, 18, "language = German");
  std::ofstream(Work("manual.ini"), std::ios::binary) << ini;
  Start();
  EXPECT_EQ(Main().GuiLanguage(), 1);
  const WindowTexts german = Texts();
  for (const Caption& caption : kGermanCaptions) {
    SCOPED_TRACE(Key(caption.window, caption.control).toStdString());
    EXPECT_EQ(german.captions.at(Key(caption.window, caption.control)), QString::fromUtf8(caption.german));
  }
  EXPECT_EQ(german.hints.at(Key("Form1", "BUTTON1")), QStringLiteral("bricht den Verarbeitungsvorgang ab"));
  EXPECT_FALSE(DialogTexts().join(' ').contains("restart"));
}

}  // namespace
