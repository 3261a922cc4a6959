// The contents window, the index window (also narrower than one letter
// button) and the upload settings dialog, after a compile of the example.
#include <QListWidget>
#include <QTreeWidget>

#include "Graphical/contents_window.h"
#include "Graphical/index_window.h"
#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "Graphical/upload_settings_dialog.h"
#include "core/core_state.h"
#include "gui/command_message.h"
#include "gui/jobs.h"
#include "tests/screens/screens.h"

namespace {

// The line of the joined source that holds `text`, or 0.
std::int32_t SourceLineOf(QuilloProgram& program, std::string_view text) {
  const Core& run = program.MainWindow().LastRun();
  const std::size_t at = run.SourceBuffer.Bytes.find(text);
  if (at == std::string::npos) return 0;
  std::int32_t line = 1;
  for (std::size_t i = 0; i < at; ++i) line += run.SourceBuffer.Bytes[i] == '\n';
  return line;
}

}  // namespace

QUILLO_SHOT(300, "contents window") {
  QuilloProgram& program = session.Program();
  if (!program.MainWindow().HasLastRun()) session.RunJob(kJobCompile);
  TForm3& contents = program.ContentsWindow();
  // As the editor asks for it with its cursor in a section.
  contents.ContentsTargetLine = SourceLineOf(program, ".ID headings") + 2;
  PostCommandMessage(&program.MainWindow(), kCmdViewContents);
  session.Settle();
  contents.resize(380, 520);
  session.Save(&contents, "contents_window");
  contents.close();
}

QUILLO_SHOT(310, "index window") {
  QuilloProgram& program = session.Program();
  TForm4& index = program.IndexWindow();
  PostCommandMessage(&program.MainWindow(), kCmdViewIndex);
  session.Settle();
  index.resize(360, 520);
  session.Settle();
  if (index.LISTBOX1->count() > 2) index.LISTBOX1->setCurrentRow(2);
  session.Save(&index, "index_window");
  index.resize(120, 420);
  session.Save(&index, "index_window_narrow");
  index.resize(20, 300);
  session.Save(&index, "index_window_20px");
  index.close();
}

QUILLO_SHOT(320, "upload settings") {
  QuilloProgram& program = session.Program();
  ProjectSettingsRecord& p = program.State().ProjectSettings;
  p.ServerName = "ftp.example.org";
  p.UserName = "author";
  p.ServerDir = "/home/www/manual";
  // The password's label follows the message language, which the interface
  // language sets.
  program.State().IniSettings.Language = session.Language();
  TForm14& dialog = program.UploadSettingsDialog();
  // Drawn without its modal loop: the fields as the upload command shows them.
  dialog.FORM14ONSETUPSHOW();
  session.Save(&dialog, "upload_settings");
  dialog.hide();
}
