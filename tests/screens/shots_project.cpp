// The project commands and the project settings notebook: every page of the
// notebook, a new project made through the menu with each of its dialogs,
// the question before a changed project is given up, Save as, the directory
// chooser of "Compare HTML dir" and the About line.
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>

#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "Graphical/project_notebook.h"
#include "gui/message_dialogs.h"
#include "tests/gui/scripted_dialogs.h"
#include "tests/screens/screens.h"

namespace {

// The program's dialogs drawn as the user sees them: each one is built as
// the real provider builds it and saved under the next picture name, then
// answered from the script.
class PictureDialogs : public ScriptedDialogs {
 public:
  explicit PictureDialogs(ShotSession& session) : session_(session) {}

  std::deque<QString> pictures;  // the names of the coming pictures; none: not drawn

  void Message(const QString& caption, const QString& text, int kind) override {
    QMessageBox box(Icon(kind), caption, text, QMessageBox::Ok);
    Draw(&box);
    ScriptedDialogs::Message(caption, text, kind);
  }
  bool YesNo(const QString& caption, const QString& text, int kind) override {
    QMessageBox box(Icon(kind), caption, text, QMessageBox::Yes | QMessageBox::No);
    Draw(&box);
    return ScriptedDialogs::YesNo(caption, text, kind);
  }
  DialogAnswer YesNoCancel(const QString& caption, const QString& text, int kind) override {
    QMessageBox box(Icon(kind), caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    Draw(&box);
    return ScriptedDialogs::YesNoCancel(caption, text, kind);
  }
  std::optional<QString> ChooseDirectory(const QString& caption, const QString& start) override {
    QFileDialog dialog(nullptr, caption, start);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    Draw(&dialog);
    return ScriptedDialogs::ChooseDirectory(caption, start);
  }
  std::optional<QString> OpenFileName(const QString& caption, const QString& start, const QString& filter) override {
    DrawFileDialog(caption, start, filter, QFileDialog::AcceptOpen);
    return ScriptedDialogs::OpenFileName(caption, start, filter);
  }
  std::optional<QString> SaveFileName(const QString& caption, const QString& start, const QString& filter) override {
    DrawFileDialog(caption, start, filter, QFileDialog::AcceptSave);
    return ScriptedDialogs::SaveFileName(caption, start, filter);
  }

 private:
  static QMessageBox::Icon Icon(int kind) {
    switch (kind) {
      case kMsgWarning: return QMessageBox::Warning;
      case kMsgError: return QMessageBox::Critical;
      case kMsgConfirmation: return QMessageBox::Question;
      default: return QMessageBox::Information;
    }
  }
  void DrawFileDialog(const QString& caption, const QString& start, const QString& filter,
                      QFileDialog::AcceptMode mode) {
    QFileDialog dialog(nullptr, caption, start, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.resize(760, 460);
    Draw(&dialog);
  }
  void Draw(QWidget* dialog) {
    if (pictures.empty()) return;
    session_.Save(dialog, pictures.front());
    pictures.pop_front();
    dialog->close();
  }

  ShotSession& session_;
};

QString InProject(ShotSession& session, const char* name) {
  return QString::fromStdString(session.ProjectDir() + "/" + name);
}

// The message language of the run, as a loaded settings file would give it.
void UseRunLanguage(ShotSession& session) {
  Core& c = session.Program().State();
  c.IniSettings.Language = session.Language();
  c.SavedIniSettings.Language = session.Language();
  if (session.Language() == 1) session.Program().Notebook().NEUEBEDIENERSPRACHE(1);
  session.Program().Notebook().SETZEHINTS();
}

}  // namespace

QUILLO_SHOT(200, "notebook pages") {
  UseRunLanguage(session);
  TForm2& notebook = session.Program().Notebook();
  notebook.ShowNotebook(0);
  const char* const pictures[] = {"notebook_main",    "notebook_general", "notebook_format",  "notebook_spec_chars",
                                  "notebook_font_chars", "notebook_link", "notebook_html_0", "notebook_html_1",
                                  "notebook_html_2",  "notebook_winhelp", "notebook_rtf_text", "notebook_helpfile"};
  for (int page = 0; page < notebook.TABBEDNOTEBOOK1->count(); ++page) {
    notebook.TABBEDNOTEBOOK1->setCurrentIndex(page);
    session.Save(&notebook, pictures[page]);
  }
  notebook.close();
  session.Settle();
}

QUILLO_SHOT(800, "a new project through the menu") {
  UseRunLanguage(session);
  // What earlier shots set in the project counts as saved: New asks nothing.
  Core& c = session.Program().State();
  c.SavedProjectSettings = c.ProjectSettings;
  c.ProjectDirty = 0;
  TForm1& main = session.Program().MainWindow();
  PictureDialogs dialogs(session);
  dialogs.pictures = {"new_project_file", "new_project_old_ini", "new_project_new_ini", "new_project_source"};
  dialogs.fileNames = {InProject(session, "tour.qlp"), InProject(session, "manual.ini"), InProject(session, "tour.ini"),
                   InProject(session, "manual.txt")};
  main.MenuItem("MENUITEM2")->trigger();
  session.Settle();
  TForm2& notebook = session.Program().Notebook();
  session.Save(&notebook, "notebook_main_new_project");
  notebook.close();
  session.Settle();

  // Given up with its changes unsaved, the project asks first (in the
  // language its settings file gives the messages).
  UseRunLanguage(session);
  dialogs.pictures = {"project_save_question"};
  dialogs.threeWayAnswers = {DialogAnswer::Cancel};
  main.MenuItem("MENUITEM3")->trigger();
  session.Settle();

  dialogs.pictures = {"project_save_as"};
  main.MenuItem("MENUITEM5")->trigger();
  dialogs.pictures = {"compare_html_dir"};
  main.MenuItem("MENUITEM29")->trigger();
  session.Settle();
}

QUILLO_SHOT(220, "about") {
  UseRunLanguage(session);
  TForm1& main = session.Program().MainWindow();
  // The line in the messages; the tour opens no browser for the page.
  auto documentation = std::exchange(main.WindowHooks.ShowOwnDocumentation, nullptr);
  PictureDialogs dialogs(session);
  main.MenuItem("MENUITEM18")->trigger();
  session.Save(&main, "main_window_about");
  main.WindowHooks.ShowOwnDocumentation = std::move(documentation);
}
