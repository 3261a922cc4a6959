// The whole environment as one object: the compiler's state, the jobs'
// surroundings, the main window and every other window, wired to each other
// as the running program uses them.
//
// `main()` builds one and runs the message loop; the tests that drive the
// program as a user would, and the screenshot tour, build their own over a
// folder of their own.  Each window of the environment is created and
// connected to the main window's hooks here, in one place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "gui/jobs.h"

class EditorWindows;
class ProjectCommands;
class RunViews;
class TForm1;
class TForm2;
class TForm7;
class TForm3;
class TForm4;
class TForm8;
class TForm14;
class TForm5;
class TForm6;
class TForm9;
class TForm12;

struct ProgramOptions {
  // The command line without the program's name: the start-up job reads it.
  std::vector<std::string> Arguments;
  // The program's own file name (argv[0]).
  std::string ProgramFileName;
  // Where the program data file lies; empty: the user's configuration
  // directory.
  std::string DataDirectory;
};

class QuilloProgram {
 public:
  // Initialises the compiler's units and creates every window (none shown).
  explicit QuilloProgram(const ProgramOptions& options);
  ~QuilloProgram();
  QuilloProgram(const QuilloProgram&) = delete;
  QuilloProgram& operator=(const QuilloProgram&) = delete;

  // Reads the program data file and shows the main window, which then posts
  // the start-up job.
  void Show();

  Core& State() { return core_; }
  JobHooks& Hooks() { return hooks_; }
  TForm1& MainWindow() { return *mainWindow_; }
  // The source editor's windows.
  EditorWindows& Editors() { return *editors_; }
  TForm2& Notebook() { return *notebook_; }
  ProjectCommands& Commands() { return *commands_; }
  TForm7& ProgramSettingsWindow() { return *programSettings_; }
  TForm3& ContentsWindow() { return *contentsWindow_; }
  TForm4& IndexWindow() { return *indexWindow_; }
  TForm14& UploadSettingsDialog() { return *uploadDialog_; }
  // The character and font-letter picker (window 5), the font-definition
  // dialog (6), the graphic-characters dialog (9) and the body-tag dialog
  // (12), which the notebook and the editor open.
  TForm5& CharacterPicker() { return *picker_; }
  TForm6& FontDialog() { return *fontDialog_; }
  TForm9& GraphicCharactersDialog() { return *graphicCharacters_; }
  TForm12& BodyTagDialog() { return *bodyTagDialog_; }
  TForm8& ReferenceWindow() { return *referenceWindow_; }

 private:
  // Fills the main window's hooks with the services of the other windows.
  void ConnectWindows();
  // The source editor's windows and their hooks.
  void ConnectEditors();
  // The interface language in every window but the main window: the German
  // captions, and the hints of a language.
  void SetWindowCaptions(int language);
  void AssignWindowHints(int language);

  ProgramOptions options_;
  Core core_;
  JobHooks hooks_;
  std::unique_ptr<RunViews> runViews_;
  std::unique_ptr<TForm1> mainWindow_;
  std::unique_ptr<EditorWindows> editors_;
  std::unique_ptr<TForm7> programSettings_;
  // The other windows and the project commands belong to the main window
  // and go with it.
  TForm2* notebook_ = nullptr;
  ProjectCommands* commands_ = nullptr;
  TForm3* contentsWindow_ = nullptr;
  TForm4* indexWindow_ = nullptr;
  TForm14* uploadDialog_ = nullptr;
  TForm5* picker_ = nullptr;
  TForm6* fontDialog_ = nullptr;
  TForm9* graphicCharacters_ = nullptr;
  TForm12* bodyTagDialog_ = nullptr;
  TForm8* referenceWindow_ = nullptr;
};
