// The project commands of the main window: new project (also from an RTF or
// IPF file), open, save, save as, open any text file, prepare the upload,
// compare with an old HTML directory, a project file or a folder dropped on
// the messages, about; and the question whether to save before a project is
// given up.
//
// They run in the window thread.  Whatever needs the compiler is posted to
// the main window as a job.  While a job runs, a command that would replace
// or write the project says so and does nothing: the job's project is never
// changed under it.  The project file and the settings file are written by
// the notebook's writers.
#pragma once

#include <QObject>

#include <string>

#include "core/core_state.h"
#include "gui/jobs.h"

class TForm1;
class TForm2;

class ProjectCommands : public QObject {
  Q_OBJECT

 public:
  // Connects the commands to the main window's menu items and message pane.
  ProjectCommands(Core& core, JobHooks& jobHooks, TForm1& mainWindow, TForm2& notebook);

  // New project; with `import` from the file an RTF (`rtf`, a plain
  // document with `plainText`) or IPF import converts.
  void NEUESPROJEKT(bool import, bool rtf = false, bool plainText = false);
  void Open();
  void Save();
  void SaveAs();
  void OpenTextFile();
  void PrepareUpload();
  void CompareHtmlDir();
  void About();
  // A page of the program's documentation (its name and help panel).
  void ShowHelpPage(const std::string& page, int panel);

  // Opens the project file `name` without reading it: the run options
  // reset, its directory entered, its name set, the windows of the last run
  // closed; with `postJob` job 2 then reads it.
  void OEFFNEPROJEKT(bool postJob, const std::string& name);
  // The notebook's, the settings' and the editors' part of the question
  // before the project is given up: false when the user cancels (or a file
  // could not be written).
  bool SaveChangesQuery();
  // The HTML directory of the project for job 11: where the HTML target of
  // the first source file writes, as an absolute name; empty without one.
  void PrepareUploadParameters();
  // Every source file of the project in an editor window.
  void OpenAllSources();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void ClearMessages();
  // The name of a file chosen in a chooser, in file-system form; empty when
  // cancelled.  `extension` is appended when a saved name has none.
  std::string ChooseFile(bool save, std::string_view germanTitle, std::string_view englishTitle,
                         const QString& filter, const std::string& proposed = {},
                         std::string_view extension = {});
  bool AskOverwrite(std::string_view german, std::string_view english);
  // Job 9 once more for the file of the earlier import: false when the user
  // wants a new project instead.
  bool AskRecompile();
  // Relative names of the project made relative to `newDir` (Save as into
  // another folder keeps the files it names).
  void RebaseNames(const std::string& oldDir, const std::string& newDir);
  void PostJob(int job);

  Core& core_;
  JobHooks& jobHooks_;
  TForm1& mainWindow_;
  TForm2& notebook_;
  // DRAGVERZEICHNIS: the folder of the object dragged over the messages.
  std::string dragFolder_;
};
