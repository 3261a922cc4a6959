// A dialog provider for tests: records every dialog and answers from a
// script.  While it lives it replaces the real dialogs.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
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
  // Answers of the coming Yes/No/Cancel questions (Cancel when empty), the
  // coming file choosers (open and save alike; cancelled when empty), colour
  // and font choosers and text entries (cancelled when empty).
  std::deque<DialogAnswer> threeWayAnswers;
  std::deque<std::optional<QString>> fileNames;
  std::deque<std::optional<QColor>> colours;
  std::deque<std::optional<QFont>> fonts;
  std::deque<std::optional<QString>> texts;
  // Works each of the program's own modal dialogs in turn, as the user would
  // while it is open, and gives its result; with the script empty the dialog
  // is rejected.
  std::deque<std::function<int(QDialog*)>> dialogScripts;

  std::vector<Shown> shown;
  std::vector<QString> directoryStarts;
  // The start folder or name and the filter of every file chooser.
  std::vector<std::pair<QString, QString>> fileStarts;
  // The own dialogs that were run, by object name.
  std::vector<QString> dialogsRun;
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

  DialogAnswer YesNoCancel(const QString& caption, const QString& text, int kind) override {
    shown.push_back({caption, text, kind, true});
    if (whileOpen) whileOpen();
    return Next(threeWayAnswers, DialogAnswer::Cancel);
  }
  std::optional<QString> OpenFileName(const QString& caption, const QString& start,
                                      const QString& filter) override {
    return FileName(caption, start, filter);
  }
  std::optional<QString> SaveFileName(const QString& caption, const QString& start,
                                      const QString& filter) override {
    return FileName(caption, start, filter);
  }
  std::optional<QColor> ChooseColor(const QString& caption, const QColor&) override {
    shown.push_back({caption, QString(), -1, false});
    if (whileOpen) whileOpen();
    return Next(colours, std::optional<QColor>());
  }
  std::optional<QFont> ChooseFont(const QString& caption, const QFont&) override {
    shown.push_back({caption, QString(), -1, false});
    if (whileOpen) whileOpen();
    return Next(fonts, std::optional<QFont>());
  }
  std::optional<QString> InputText(const QString& caption, const QString& label, const QString&) override {
    shown.push_back({caption, label, -1, false});
    if (whileOpen) whileOpen();
    return Next(texts, std::optional<QString>());
  }
  int ExecDialog(QDialog* dialog) override {
    dialogsRun.push_back(dialog->objectName());
    if (dialogScripts.empty()) return QDialog::Rejected;
    std::function<int(QDialog*)> script = std::move(dialogScripts.front());
    dialogScripts.pop_front();
    return script(dialog);
  }

 private:
  template <class T>
  static T Next(std::deque<T>& queue, T empty) {
    if (queue.empty()) return empty;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
  }
  std::optional<QString> FileName(const QString& caption, const QString& start, const QString& filter) {
    shown.push_back({caption, QString(), -1, false});
    fileStarts.emplace_back(start, filter);
    if (whileOpen) whileOpen();
    return Next(fileNames, std::optional<QString>());
  }

  DialogProvider* previous_;
};
