// A dialog provider for tests: records every dialog and answers from a
// script.  While it lives it replaces the real dialogs.
#pragma once

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "gui/message_dialogs.h"

class ScriptedDialogs : public DialogProvider {
 public:
  struct Shown {
    QString caption;
    QString text;
    int kind;
    bool question;  // a Yes/No dialog
  };

  ScriptedDialogs() : previous_(SetDialogProvider(this)) {}
  ~ScriptedDialogs() override { SetDialogProvider(previous_); }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // Answers of the coming Yes/No dialogs (No when the script is empty) and
  // choices of the coming directory dialogs (cancelled when empty).
  std::deque<bool> answers;
  std::deque<std::optional<QString>> directories;

  std::vector<Shown> shown;
  std::vector<QString> directoryStarts;
  // Runs inside each dialog, as the user would act while it is open.
  std::function<void()> whileOpen;

  void Message(const QString& caption, const QString& text, int kind) override {
    shown.push_back({caption, text, kind, false});
    if (whileOpen) whileOpen();
  }
  bool YesNo(const QString& caption, const QString& text, int kind) override {
    shown.push_back({caption, text, kind, true});
    if (whileOpen) whileOpen();
    if (answers.empty()) return false;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::optional<QString> ChooseDirectory(const QString& caption, const QString& start) override {
    shown.push_back({caption, QString(), -1, false});
    directoryStarts.push_back(start);
    if (whileOpen) whileOpen();
    if (directories.empty()) return std::nullopt;
    std::optional<QString> choice = directories.front();
    directories.pop_front();
    return choice;
  }

 private:
  DialogProvider* previous_;
};
