/*
 * Carries out the main window's project commands and handles objects dropped on its message pane.
 * Most commands first ask the main window whether a job is running, then get names from file
 * choosers, change the records in the core and post a job or command back to the main window.
 * Open, a dropped project file and NEUESPROJEKT meet in OEFFNEPROJEKT, which moves the current
 * directory to the project, so names stored afterwards are relative to it. The notebook's controls
 * may be newer than the records, so they are taken back before settings are compared or written.
 */
#include "Graphical/project_commands.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QUrl>

#include "Graphical/main_window.h"
#include "Graphical/project_notebook.h"
#include "core/project_reader.h"
#include "core/project_writer.h"
#include "core/settings_reader.h"
#include "core/settings_writer.h"
#include "gui/command_message.h"
#include "gui/edit_list_box.h"
#include "gui/gui_reporter.h"
#include "gui/message_dialogs.h"
#include "gui/path_helpers.h"
#include "gui/ticker.h"
#include "platform/paths.h"

namespace {

constexpr const char* kMaker = "the Quillo authors";
constexpr const char* kMakerGerman = "den Quillo-Autoren";
constexpr const char* kAddress = "https://quillo.example.org/en/";
constexpr const char* kAddressGerman = "https://quillo.example.org/de/";

// Message literals hold code page 850 bytes, such as \x84 for a-umlaut, and have to be converted
// before Qt shows them.
QString Text(std::string_view cp850) { return FromCodePage(cp850); }

// Both spellings of the extension are listed because a chooser may compare patterns
// case-sensitively.
QString ProjectFilter(const Core& c) {
  return Text(Msg(c, "Quillmark Projektdatei", "Quillmark Project File")) + QStringLiteral(" (*.qlp *.QLP)");
}

bool Exists(const std::string& name) { return platform::ResolveInputPath(name).has_value(); }

// The file-system name of a dropped object, when it is one local file.
std::string DroppedName(const QMimeData* mime) {
  // Several objects dropped together give an empty name, which eventFilter treats as nothing
  // usable.
  if (mime == nullptr || !mime->hasUrls() || mime->urls().size() != 1) return {};
  const QUrl url = mime->urls().front();
  if (!url.isLocalFile()) return {};
  return QFile::encodeName(url.toLocalFile()).toStdString();
}

// The name is upper-cased, so "demo.qlp" and "DEMO.QLP" both match, and just the last path part is
// looked at, so a folder called "old.qlp" above a text file does not count.
bool NamesProjectFile(const std::string& name) {
  return UpperCaseStr(platform::FileNamePart(name)).find(".QLP") != std::string::npos;
}

}  // namespace

// The main window is the Qt parent and deletes this object with itself. The core, the hooks and
// the notebook are held by reference and have to outlive it.
ProjectCommands::ProjectCommands(Core& core, JobHooks& jobHooks, TForm1& mainWindow, TForm2& notebook)
    : QObject(&mainWindow), core_(core), jobHooks_(jobHooks), mainWindow_(mainWindow), notebook_(notebook) {
  // An item the menu does not have is skipped. Passing `this` as the context ends the connection
  // when this object goes.
  auto on = [this](const char* item, auto command) {
    if (QAction* action = mainWindow_.MenuItem(item)) connect(action, &QAction::triggered, this, command);
  };
  // The flags are import, rtf and plainText: item 22 imports RTF, item 23 RTF as a plain document,
  // item 24 IPF.
  on("MENUITEM2", [this] { NEUESPROJEKT(false); });
  on("MENUITEM22", [this] { NEUESPROJEKT(true, true, false); });
  on("MENUITEM23", [this] { NEUESPROJEKT(true, true, true); });
  on("MENUITEM24", [this] { NEUESPROJEKT(true, false, false); });
  on("MENUITEM3", [this] { Open(); });
  on("MENUITEM4", [this] { Save(); });
  on("MENUITEM5", [this] { SaveAs(); });
  on("MENUITEM16", [this] { OpenTextFile(); });
  on("MENUITEM21", [this] { PrepareUpload(); });
  on("MENUITEM29", [this] { CompareHtmlDir(); });
  on("MENUITEM18", [this] { About(); });

  // Project files and folders dropped on the messages.
  QPlainTextEdit* memo = mainWindow_.MEMO1;
  memo->setAcceptDrops(true);
  memo->viewport()->setAcceptDrops(true);
  // A scroll area receives its drag and drop events at the viewport, so a filter on the memo
  // itself would not see them.
  memo->viewport()->installEventFilter(this);
}

// --- Helpers ---

void ProjectCommands::ClearMessages() {
  mainWindow_.MEMO1->clear();
  mainWindow_.TICKER1->TickerReset();
  mainWindow_.MEMO2->clear();
}

void ProjectCommands::PostJob(int job) { PostCommandMessage(&mainWindow_, job); }

std::string ProjectCommands::ChooseFile(bool save, std::string_view germanTitle, std::string_view englishTitle,
                                        const QString& filter, const std::string& proposed,
                                        std::string_view extension) {
  const QString title = Text(Msg(core_, germanTitle, englishTitle));
  const std::string folder = platform::CurrentDirectory();
  // The chooser starts in the current directory. After OEFFNEPROJEKT that is the new project's
  // folder, so the later choosers of NEUESPROJEKT open there.
  const std::string start = proposed.empty() ? folder : platform::JoinPath(folder, proposed);
  const QString startName = QFile::decodeName(QByteArray::fromStdString(start));
  const std::optional<QString> chosen =
      save ? ChooseSaveFileName(title, startName, filter) : ChooseOpenFileName(title, startName, filter);
  if (!chosen || chosen->isEmpty()) return {};
  std::string name = QFile::encodeName(*chosen).toStdString();
  // "demo" with extension "qlp" becomes "demo.qlp", while "demo.old" stays. Testing the file part
  // alone keeps the dot in "v1.2/demo" from counting. As the name can still change here, callers
  // check for an existing file themselves, on the final name.
  if (save && !extension.empty() && platform::FileNamePart(name).find('.') == std::string::npos)
    name += "." + std::string(extension);
  return name;
}

bool ProjectCommands::AskOverwrite(std::string_view german, std::string_view english) {
  return AskYesNo(Msg(core_, german, english), kMsgInformation);
}

// --- Opening ---

void ProjectCommands::OEFFNEPROJEKT(bool postJob, const std::string& name) {
  Core& c = core_;
  ResetRunOptions(c);
  c.ProjectLoaded = 1;
  const std::string dir = platform::DirectoryPart(name);
  // The directory is entered before the name is stored, because the next step makes the name
  // relative to the directory then current.
  if (!dir.empty()) ChangeDirectory(c, jobHooks_, dir);
  SetCut(c.ProjectFileName, RelativeToCurrentDir(c, name), 255);
  // The last run belongs to the project being left. Its windows are closed before its data is
  // discarded, so that none is left showing it.
  if (mainWindow_.HasLastRun()) {
    if (mainWindow_.WindowHooks.CloseRunWindows) mainWindow_.WindowHooks.CloseRunWindows();
    mainWindow_.DiscardLastRun();
  }
  mainWindow_.PROJEKTFREIGEBEN();
  // NEUESPROJEKT passes false: its project file need not exist yet, and it sets up the records
  // itself instead of having them read.
  if (postJob) PostJob(kJobLoadProject);
}

void ProjectCommands::Open() {
  // The busy check stands first, so the user is not asked about saving when the command would be
  // refused anyway.
  if (mainWindow_.RefusedWhileBusy() || !mainWindow_.NOTCANCELPROJECT()) return;
  const std::string name = ChooseFile(false, "W\x84hlen Sie eine Quillmark Projektdatei",
                                      "Choose a Quillmark Project file (QLP file)", ProjectFilter(core_));
  if (!name.empty()) OEFFNEPROJEKT(true, name);
  // Posted after a cancelled chooser too, so the main window comes forward either way.
  PostJob(kCmdShowMainWindow);
}

bool ProjectCommands::SaveChangesQuery() {
  Core& c = core_;
  if (notebook_.NotebookReady()) {
    // The project is given up: its pending conversion with it.
    notebook_.BEICLOSEKONVERTIEREREVERS = false;
    // Closing runs FORM2ONCLOSEQUERY, which takes the pages back into the records. Without it the
    // two comparisons below would miss what was just typed. With the conversion flag cleared, that
    // query has no ground left to refuse.
    notebook_.close();
  }
  const bool ini = IniSettingsModified(c);
  const bool project = ProjectSettingsModified(c);
  if (ini || project) {
    // One question covers both files. Yes writes those that changed, No goes on without writing,
    // and Cancel keeps the project.
    const DialogAnswer answer =
        AskYesNoCancel(Msg(c, "Es wurden die Projekt-Einstellungen ge\x84ndert. Sollen INI und/oder QLP Projekt-Datei "
                              "gesichert werden ?",
                           "Project Settings were changed. Save INI and/or QLP project file ?"),
                       kMsgConfirmation);
    if (answer == DialogAnswer::Cancel) return false;
    // A file that could not be written keeps the project open: nothing is lost.
    if (answer == DialogAnswer::Yes && ini && !notebook_.INIDATEISCHREIBEN()) return false;
    // If the settings file fails, the project file is not tried.
    if (answer == DialogAnswer::Yes && project && !notebook_.QLPDATEISCHREIBEN()) return false;
  }
  const MainWindowHooks& windows = mainWindow_.WindowHooks;
  // The editors are asked last, once the settings are dealt with. A main window without this hook
  // counts as agreement.
  return !windows.EditorsSaveChangesQuery || windows.EditorsSaveChangesQuery();
}

// --- Saving ---

void ProjectCommands::Save() {
  Core& c = core_;
  if (mainWindow_.RefusedWhileBusy()) return;
  // The editors are saved even when the settings turn out to be unchanged and the command ends
  // below.
  if (mainWindow_.WindowHooks.SaveModifiedEditors) mainWindow_.WindowHooks.SaveModifiedEditors();
  // Taken back before the comparison, which looks at the records and not at the controls.
  notebook_.EINSTELLUNGSBUCHLESEN();
  const bool ini = IniSettingsModified(c);
  const bool project = ProjectSettingsModified(c);
  if (!ini && !project) return;
  ClearMessages();
  // The results can be dropped here because both writers show their own error message, and nothing
  // after them depends on success.
  if (ini) notebook_.INIDATEISCHREIBEN();
  if (project) notebook_.QLPDATEISCHREIBEN();
}

void ProjectCommands::SaveAs() {
  Core& c = core_;
  if (mainWindow_.RefusedWhileBusy()) return;
  const std::string name =
      ChooseFile(true, "W\x84hlen Sie einen neuen Namen f\x81r die Quillmark Projektdatei (QLP Datei)",
                 "Choose a new name for the Quillmark Project file (QLP file)", ProjectFilter(c), {}, "qlp");
  // The question comes up just for a chosen name that exists. The literal is split after \x9A
  // because a hex escape takes in as many hex digits as follow: unsplit, it would swallow the "be"
  // of the next word.
  const bool refused = !name.empty() && Exists(name) &&
                       !AskOverwrite("Die QLP-Datei existiert schon. \x9A" "berschreiben ?",
                                     "The QLP file already exists. Overwrite ?");
  if (!name.empty() && !refused) {
    // RebaseNames rebuilds the lists from the records and refills the pages, so edits still in the
    // controls have to reach the records first.
    notebook_.EINSTELLUNGSBUCHLESEN();
    // Kept before the directory changes, as the relative names of the project can be resolved only
    // against this one.
    const std::string oldDir = platform::CurrentDirectory();
    const std::string dir = platform::DirectoryPart(name);
    // If the folder cannot be entered, the full name is kept and the other names stay as they are,
    // since the directory they are relative to has not changed.
    std::string candidate = name;
    if (!dir.empty() && ChangeDirectory(c, jobHooks_, dir)) {
      candidate = platform::FileNamePart(name);
      RebaseNames(oldDir, platform::CurrentDirectory());
    }
    SetCut(c.ProjectFileName, candidate, 255);
    ClearMessages();
    // The settings file is written along with the project file, under the name RebaseNames may
    // just have adapted.
    notebook_.INIDATEISCHREIBEN();
    notebook_.QLPDATEISCHREIBEN();
    mainWindow_.TITELZEILEAKTUALISIEREN();
  }
  PostJob(kCmdShowMainWindow);
}

void ProjectCommands::RebaseNames(const std::string& oldDir, const std::string& newDir) {
  Core& c = core_;
  if (oldDir == newDir) return;
  auto rebased = [&](const std::string& name) {
    // A name with a placeholder is made at compile time; an absolute one stays.
    if (name.empty() || name.find('[') != std::string::npos || AbsolutePath(name, oldDir) == name) return name;
    // With oldDir /work/a and newDir /work/b, "text.txt" first becomes "/work/a/text.txt" and is
    // then expressed from /work/b, so it still means the same file.
    return RelativeToCurrentDir(c, AbsolutePath(name, oldDir), newDir);
  };
  // The new names are collected first, because the list they come from is cleared and filled again
  // by AddSourceFile.
  std::vector<std::string> sources;
  for (const SourceFileNode& node : c.SourceFileList) sources.push_back(rebased(node.FileName));
  c.SourceFileList.clear();
  for (const std::string& source : sources) AddSourceFile(c, source);
  SetCut(c.ProjectSettings.IniFileName, rebased(c.ProjectSettings.IniFileName), 140);
  std::vector<std::string> dirs;
  for (const std::string& dir : c.GraphicDirNames) dirs.push_back(rebased(dir));
  // The two graphics lists run in parallel and are cleared together. SEITEMAIN shows the names as
  // written only while both have the same length.
  c.GraphicDirList.clear();
  c.GraphicDirNames.clear();
  for (const std::string& dir : dirs) AddGraphicPath(c, dir);
  c.ProjectDirty = 1;
  // Needed before the files are written: INIDATEISCHREIBEN takes the pages back and would
  // otherwise put the old names from the controls over the rebased ones.
  if (notebook_.NotebookReady()) notebook_.EINSTELLUNGSBUCHSETZEN();
  PostCommandMessage(&mainWindow_, kCmdSourceMenuChanged);
}

// --- A new project ---

bool ProjectCommands::AskRecompile() {
  // True tells NEUESPROJEKT to stop. That holds for Yes, for Cancel and for a refused overwrite,
  // although a job is posted in the first case alone. No returns false and a new project is made.
  Core& c = core_;
  const std::string& file = mainWindow_.PreparedJobParameters().ImportFileName;
  const DialogAnswer answer = AskYesNoCancel(
      Msg(c, "Soll die Datei " + file + " nochmals konvertiert werden?", "Do you want to recompile " + file + " ?"),
      kMsgConfirmation);
  if (answer == DialogAnswer::No) return false;
  if (answer == DialogAnswer::Yes) {
    // The conversion replaces the project's first source file: not unasked.
    const std::string& target = c.ImportTargetName;
    if (!Exists(target) || AskYesNo(Msg(c, "Datei " + target + " ist schon vorhanden. \x9A" "berschreiben?",
                                        "File " + target + " already exists. Overwrite?"),
                                    kMsgConfirmation))
      PostJob(kJobReverseConvert);
  }
  return true;
}

// The command runs in stages: project file, settings file, source text, target and graphics
// folders, then the file to import. Up to the choice of the project file the old project's records
// are untouched; from OEFFNEPROJEKT on the new project is in place, and cancelling a later stage
// does not bring the old one back.
void ProjectCommands::NEUESPROJEKT(bool import, bool rtf, bool plainText) {
  Core& c = core_;
  if (mainWindow_.RefusedWhileBusy() || !mainWindow_.NOTCANCELPROJECT()) return;
  ClearMessages();
  if (import && mainWindow_.WindowHooks.CloseAllEditors) mainWindow_.WindowHooks.CloseAllEditors();
  JobParameters& job = mainWindow_.PreparedJobParameters();
  // A file name left from an earlier import offers to repeat that conversion. The job parameters
  // still hold its kind.
  if (import && !job.ImportFileName.empty() && AskRecompile()) return;
  if (import)
    ShowMessageDialog(Msg(c,
                          "Die R\x81" "ckw\x84rts-Konvertierung nimmt Ihnen nur 95% der Arbeit ab. Deshalb sollten Sie "
                          "dies einmal benutzen und dann die \x8E" "nderungen am Quillmark Quelltext durchf\x81hren.",
                          "The reverse converting function is only a 95% solution. Therefore you should use this "
                          "function only once and then modifiy only the Quillmark Source text."),
                      kMsgInformation);

  const std::string project = ChooseFile(true, "W\x84hlen Sie eine neue Quillmark Projektdatei",
                                         "Choose a new Quillmark Project file (QLP file)", ProjectFilter(c), {}, "qlp");
  const bool refused = !project.empty() && Exists(project) &&
                       !AskOverwrite("Die QLP-Datei existiert schon. \x9A" "berschreiben ?",
                                     "The QLP file already exists. Overwrite ?");
  if (project.empty() || refused) {
    PostJob(kCmdShowMainWindow);
    return;
  }
  OEFFNEPROJEKT(false, project);
  // The new project takes nothing of the one before it, and nothing of it is
  // changed yet: given up now, it asks nothing.
  ResetProjectFileSettings(c);
  c.SavedProjectSettings = c.ProjectSettings;
  c.SavedIniSettings = c.IniSettings;
  c.ProjectDirty = 0;
  mainWindow_.TITELZEILEAKTUALISIEREN();
  // Shown before the settings file is chosen, so the pages are ready when NEUEINIDATEI fills them
  // from the copied settings.
  notebook_.ShowNotebook(0);
  notebook_.NEUEINIDATEI();
  // The flag is set only after an old settings file was read and a new name accepted. Otherwise
  // the command ends here, with the new project open but no source text entered.
  if (!notebook_.NEUEINIDATEIGELESEN) {
    PostJob(kCmdShowMainWindow);
    return;
  }
  // NEUEINIDATEI has just set the new name; the file itself is written here.
  notebook_.INIDATEISCHREIBEN();

  const QString sourceFilter = Text(Msg(c, "Quillmark Quelltext", "Quillmark source text")) +
                               QStringLiteral(" (*.txt *.TXT);;") + ProjectFilter(c);
  const std::string source = ChooseFile(true, "Dateiname f\x81r den Quillmark-Quelltext",
                                        "Filename for the Quillmark source text", sourceFilter, "TEXT.TXT", "txt");
  if (!source.empty()) {
    const std::string name = RelativeToCurrentDir(c, source);
    // Asked for an import alone, because the conversion will write this file. A plain new project
    // takes an existing text as its source unchanged.
    if (import && Exists(name) &&
        !AskOverwrite("Die Quelldatei existiert schon. \x9A" "berschreiben ?",
                      "The source file already exists. Overwrite ?"))
      return;
    notebook_.EDITLISTBOX1->AddLine(name);
  } else {
    // Cancelling this chooser does not end the command; the proposed name is entered instead.
    notebook_.EDITLISTBOX1->AddLine("TEXT.TXT");
  }
  // Entry 0 sets the Html flag and marks the target as given, so the project no longer follows the
  // target of its settings file.
  notebook_.ChooseTarget(0);
  // Makes the notebook post a source menu update when it closes.
  notebook_.BEICLOSEMENUE = true;
  if (notebook_.EDITLISTBOX2->Lines().empty()) {
    // The button graphics of the program, by the interface language.
    const std::string buttons = "[QMARKDIR]/" + mainWindow_.GuiLanguageName() + "/Buttons/";
    // Four folders are added, the third being "German" for language 1 and "English" otherwise. The
    // placeholder in brackets also makes RebaseNames leave these names alone.
    for (const char* folder :
         {"General", "Icon", mainWindow_.GuiLanguage() == 1 ? "German" : "English", "OS2bmp"})
      notebook_.EDITLISTBOX2->AddLine(buttons + folder);
  }

  if (import) {
    const QString filter = rtf ? Text(Msg(c, "RTF-Datei", "RTF file")) + QStringLiteral(" (*.rtf *.RTF)")
                               : Text(Msg(c, "IPF-Datei", "IPF file")) + QStringLiteral(" (*.ipf *.IPF)");
    const std::string file =
        rtf ? ChooseFile(false, "zu konvertierende RTF-Datei", "RTF file to convert", filter)
            : ChooseFile(false, "zu konvertierende IPF-Datei", "IPF file to convert", filter);
    // Without a file the project simply stays a new one, with no conversion pending.
    if (!file.empty()) {
      // The kind of the import goes with its file, for a later repetition.
      SetCut(job.ImportFileName, file, 255);
      job.ImportRtf = rtf;
      job.ImportPlainText = rtf && plainText;
      // The conversion does not start here. FORM2ONCLOSEQUERY sees this flag, takes the first
      // source file as the target and posts the job, so the user can still adjust the pages.
      notebook_.BEICLOSEKONVERTIEREREVERS = true;
      ShowMessageDialog(
          Msg(c,
              "Mit Schlie\xE1" "en des Einstellungen-Buches wird der Verarbeitungsvorgang gestartet! Beachten Sie "
              "insbes. die Seiten \"Format\" und \"Spec. Chars\".",
              "After closing the settings notebook, the compile job will be executed. Take a closer look at the pages "
              "\"Format\" and \"Spec. Chars\"."),
          kMsgInformation);
    }
  }
  PostJob(kCmdShowMainWindow);
}

// --- Other files ---

void ProjectCommands::OpenTextFile() {
  Core& c = core_;
  const QString filters = Text(Msg(c, "Textdatei", "text file")) + QStringLiteral(" (*.txt *.TXT);;") +
                          Text(Msg(c, "Wordstar unformatiert", "Wordstar unformatted")) +
                          QStringLiteral(" (*.ws *.WS);;") + Text(Msg(c, "HTML-Datei", "HTML file")) +
                          QStringLiteral(" (*.htm *.html *.shtml *.HTM *.HTML *.SHTML);;") +
                          Text(Msg(c, "alle Dateien", "all files")) + QStringLiteral(" (*)");
  const std::string name =
      ChooseFile(false, "Beliebige Textdatei \x94" "ffnen", "Open arbitrary text file", filters);
  // Posted ahead of the test for an empty name, so that a cancelled choice also leads back to the
  // main window.
  PostJob(kCmdShowMainWindow);
  if (name.empty()) return;
  mainWindow_.GGFSEDITMENUERZEUGEN();
  if (mainWindow_.WindowHooks.OpenAnyTextFile)
    mainWindow_.WindowHooks.OpenAnyTextFile(name);
  else
    ShowPartMissing(c);
}

void ProjectCommands::OpenAllSources() {
  const MainWindowHooks& windows = mainWindow_.WindowHooks;
  if (!windows.OpenEditorWindow) {
    ShowPartMissing(core_);
    return;
  }
  // The list may hold names relative to the project's directory, so the editors are given absolute
  // ones.
  for (const SourceFileNode& node : core_.SourceFileList) windows.OpenEditorWindow(AbsolutePath(node.FileName), 0, true);
}

// --- Upload ---

void ProjectCommands::PrepareUploadParameters() {
  JobParameters& job = mainWindow_.PreparedJobParameters();
  // Cleared first: an empty directory afterwards tells the callers that the project has no source
  // file and nothing can be uploaded or compared.
  job.UploadHtmlDir.clear();
  if (!core_.SourceFileList.empty()) SetCut(job.UploadHtmlDir, AbsolutePath(core_.SourceStem), 255);
}

void ProjectCommands::PrepareUpload() {
  JobParameters& job = mainWindow_.PreparedJobParameters();
  PrepareUploadParameters();
  if (job.UploadHtmlDir.empty()) return;
  // For an HTML directory "/work/demo" the comparison directory is "/work/demo_uploaded".
  SetCut(job.UploadCompareDir, job.UploadHtmlDir + "_uploaded", 255);
  if (!mainWindow_.WindowHooks.ConfirmUploadSettings) {
    ShowPartMissing(core_);
    return;
  }
  if (!mainWindow_.WindowHooks.ConfirmUploadSettings()) return;
  // Mode 1 goes with the confirmed upload settings. CompareHtmlDir and a dropped folder post the
  // same job with mode 0 and a comparison directory of the user's choice.
  job.UploadFtpMode = 1;
  PostJob(kJobUpload);
}

void ProjectCommands::CompareHtmlDir() {
  JobParameters& job = mainWindow_.PreparedJobParameters();
  TSelectDirDialog chooser;
  chooser.Caption = Text(Msg(core_, "Altes HTML-Verzeichnis ausw\x84hlen", "Select old HTML directory"));
  if (chooser.EXECUTE()) {
    SetCut(job.UploadCompareDir, chooser.VERZEICHNIS, 255);
    // This fills in the HTML directory alone, so the comparison directory chosen above stays.
    PrepareUploadParameters();
    job.UploadFtpMode = 0;
    if (!job.UploadHtmlDir.empty()) PostJob(kJobUpload);
  }
  PostJob(kCmdShowMainWindow);
}

bool ProjectCommands::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
    // The cast also fits the enter event, because QDragEnterEvent derives from QDragMoveEvent.
    auto* drag = static_cast<QDragMoveEvent*>(e);
    const std::string name = DroppedName(drag->mimeData());
    if (!name.empty() && (NamesProjectFile(name) || platform::IsDirectory(name))) {
      // The folder is kept for the drop, which joins it to the file part again: dragging
      // "/work/demo.qlp" keeps "/work", and the drop adds "demo.qlp".
      dragFolder_ = platform::DirectoryPart(name);
      drag->acceptProposedAction();
    } else {
      drag->ignore();
    }
    // Returning true keeps these events from the pane, which would handle them as text.
    return true;
  }
  if (e->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(e);
    const std::string dropped = DroppedName(drop->mimeData());
    const std::string name = platform::JoinPath(dragFolder_, platform::FileNamePart(dropped));
    dragFolder_.clear();
    drop->acceptProposedAction();
    if (dropped.empty()) return true;
    if (NamesProjectFile(name)) {
      // The same two checks as in Open, in the same order. They run at the drop and not during the
      // drag, as the second may ask the user something.
      if (!mainWindow_.RefusedWhileBusy() && mainWindow_.NOTCANCELPROJECT()) OEFFNEPROJEKT(true, name);
    } else if (platform::IsDirectory(name)) {
      // A dropped folder is taken as the old HTML directory, as if it had been picked in
      // CompareHtmlDir.
      JobParameters& job = mainWindow_.PreparedJobParameters();
      SetCut(job.UploadCompareDir, name, 255);
      PrepareUploadParameters();
      job.UploadFtpMode = 0;
      if (!job.UploadHtmlDir.empty()) PostJob(kJobUpload);
    }
    return true;
  }
  return QObject::eventFilter(watched, e);
}

// --- About and help ---

void ProjectCommands::About() {
  QPlainTextEdit* memo = mainWindow_.MEMO1;
  memo->clear();
  const bool german = core_.IniSettings.Language == 1;
  memo->appendPlainText(QStringLiteral("Quillo 4.20 - ") +
                        QString::fromLatin1(german ? "von " : "by ") + QString::fromLatin1(german ? kMakerGerman : kMaker) +
                        QStringLiteral(" - ") + QString::fromLatin1(german ? kAddressGerman : kAddress));
  ShowHelpPage("P_about", 157);
}

void ProjectCommands::ShowHelpPage(const std::string& page, int panel) {
  const MainWindowHooks& windows = mainWindow_.WindowHooks;
  // A help kind just changed in the program settings counts.
  if (windows.ProgramSettingsFromControls) windows.ProgramSettingsFromControls();
  if (windows.ShowOwnDocumentation)
    windows.ShowOwnDocumentation(page, panel);
  else
    ShowPartMissing(core_);
}
