// quillo_screens OUTDIR [de]: the screenshot tour (see screens.h).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Graphical/main_window.h"
#include "Graphical/program.h"
#include "gui/command_message.h"
#include "tests/screens/screens.h"

namespace fs = std::filesystem;

namespace {

struct Shot {
  int order;
  const char* name;
  ShotFunction function;
};

std::vector<Shot>& Shots() {
  // Built on the first call, because the registrations of other source files run during static
  // initialisation, in no fixed order between files. A plain global might not exist yet.
  static std::vector<Shot> shots;
  return shots;
}

}  // namespace

ShotRegistration::ShotRegistration(int order, const char* name, ShotFunction shot) {
  Shots().push_back({order, name, shot});
}

void ShotSession::Save(QWidget* window, const QString& name) {
  // A null window is skipped without a message and is not counted.
  if (window == nullptr) return;
  if (!window->isVisible()) window->show();
  window->raise();
  Settle(200);
  const QString file = outDir_ + "/" + name + (language_ == 1 ? "_de" : "") + ".png";
  if (window->grab().save(file)) {
    ++saved_;
    std::printf("%s\n", file.toLocal8Bit().constData());
  } else {
    std::fprintf(stderr, "cannot write %s\n", file.toLocal8Bit().constData());
  }
}

void ShotSession::Settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  // Sleeping briefly between rounds keeps the wait from taking a whole processor. One slow event
  // handler can stretch it beyond ms.
  while (timer.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(2);
  }
}

bool ShotSession::WaitFor(const std::function<bool()>& done, int timeoutMs) {
  QElapsedTimer timer;
  timer.start();
  // The condition is tested before the clock, so one that already holds succeeds without handling
  // any event.
  while (!done()) {
    if (timer.elapsed() > timeoutMs) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return true;
}

bool ShotSession::RunJob(int job, int timeoutMs) {
  TForm1& main = program_.MainWindow();
  // Read before posting, so that only a job ending after this point counts. The wait also needs
  // the processing thread to be gone.
  const int ends = main.JobEndCount();
  PostCommandMessage(&main, job);
  return WaitFor([&] { return main.JobEndCount() > ends && main.ProcessingThread() == nullptr; }, timeoutMs);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: quillo_screens OUTDIR [de]\n");
    return 2;
  }
  // Made absolute before the current directory changes below; a relative OUTDIR would otherwise
  // end up inside the temporary copy.
  const QString outDir = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  const int language = argc > 2 && std::string(argv[2]) == "de" ? 1 : 0;
  QDir().mkpath(outDir);

  // A working copy of the example project, and a program data folder of the
  // tour's own: the user's files are never touched.
  std::string work = (fs::temp_directory_path() / "quillo-screens-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so work holds the real directory name from here
  // on.
  if (::mkdtemp(work.data()) == nullptr) return 1;
  fs::copy(QUILLO_EXAMPLES_DIR, fs::path(work) / "project", fs::copy_options::recursive);
  fs::create_directories(fs::path(work) / "data");
  const std::string projectDir = (fs::path(work) / "project").string();
  // The German run opens a German project: its settings file's language
  // switches every window.
  if (language == 1) {
    const fs::path ini = fs::path(projectDir) / "manual.ini";
    std::string settings;
    {
      // The inner block closes the reading stream before the same file is opened for writing,
      // which truncates it.
      std::ifstream in(ini, std::ios::binary);
      settings.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t at = settings.find("language = English");
    // 18 is the length of "language = English". Without that text the settings are written back
    // unchanged.
    if (at != std::string::npos) settings.replace(at, 18, "language = German");
    std::ofstream(ini, std::ios::binary) << settings;
  }
  fs::current_path(projectDir);

  QApplication app(argc, argv);
  ProgramOptions options;
  options.ProgramFileName = argv[0];
  options.Arguments = {"manual.qlp"};
  options.DataDirectory = (fs::path(work) / "data").string();
  int saved = 0;
  {
    // The block ends the program's life before its working directory is deleted. The session only
    // refers to the program, so it is declared after it.
    QuilloProgram program(options);
    ShotSession session(program, outDir, language, projectDir);
    program.Show();
    session.WaitFor([&] { return program.MainWindow().JobEndCount() > 0; });
    session.Settle(300);

    std::vector<Shot> shots = Shots();
    // Shots of equal order keep their registration order, which is fixed within one source file
    // but not between files.
    std::stable_sort(shots.begin(), shots.end(), [](const Shot& a, const Shot& b) { return a.order < b.order; });
    for (const Shot& shot : shots) {
      std::printf("-- %s\n", shot.name);
      shot.function(session);
    }
    saved = session.Saved();
  }
  std::error_code ignored;
  // The error code overload does not throw, so a failed cleanup leaves the exit status alone.
  fs::remove_all(work, ignored);
  std::printf("%d pictures in %s\n", saved, outDir.toLocal8Bit().constData());
  // One saved picture is enough for success.
  return saved > 0 ? 0 : 1;
}
