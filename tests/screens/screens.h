// The screenshot tour: every window of the environment drawn into a PNG.
//
// Each file `shots_<topic>.cpp` registers the pictures of its windows with
// `QUILLO_SHOT(order, name) { ... }`; the tour (`quillo_screens`, run by
// scripts/screenshots.sh under Xvfb) starts the program once on a copy of
// the example project, in English or in German, and runs the shots in
// ascending order.  A shot opens its windows through the program's own
// commands, waits for them, and saves each with `Save`.
#pragma once

#include <QString>

#include <functional>
#include <string>

class QWidget;
class QuilloProgram;

class ShotSession {
 public:
  ShotSession(QuilloProgram& program, QString outDir, int language, std::string projectDir)
      : program_(program), outDir_(std::move(outDir)), language_(language), projectDir_(std::move(projectDir)) {}

  QuilloProgram& Program() { return program_; }
  // 0 English, 1 German.
  int Language() const { return language_; }
  // The working copy of the example project (the current directory).
  const std::string& ProjectDir() const { return projectDir_; }

  // Draws `window` (shown, laid out and painted first) into
  // `<outDir>/<name>.png`, or `<name>_de.png` in the German run.
  void Save(QWidget* window, const QString& name);
  // Handles events for a while, so that windows are drawn and jobs advance.
  void Settle(int ms = 150);
  // Handles events until `done` holds (at most `timeoutMs`).
  bool WaitFor(const std::function<bool()>& done, int timeoutMs = 20000);
  // Posts a job to the main window and waits for its end.
  bool RunJob(int job, int timeoutMs = 60000);

  int Saved() const { return saved_; }

 private:
  QuilloProgram& program_;
  QString outDir_;
  int language_;
  std::string projectDir_;
  int saved_ = 0;
};

using ShotFunction = void (*)(ShotSession&);

struct ShotRegistration {
  ShotRegistration(int order, const char* name, ShotFunction shot);
};

#define QUILLO_SHOT_CONCAT2(a, b) a##b
#define QUILLO_SHOT_CONCAT(a, b) QUILLO_SHOT_CONCAT2(a, b)
// Registers the function body that follows as a shot of the tour.
#define QUILLO_SHOT(order, name)                                                              \
  static void QUILLO_SHOT_CONCAT(Shot_, __LINE__)(ShotSession & session);                     \
  static const ShotRegistration QUILLO_SHOT_CONCAT(kShot_, __LINE__)(order, name,             \
                                                                    &QUILLO_SHOT_CONCAT(Shot_, __LINE__)); \
  static void QUILLO_SHOT_CONCAT(Shot_, __LINE__)(ShotSession & session)
