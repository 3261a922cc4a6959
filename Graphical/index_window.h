// The index window (TForm4): the index entries of the last finished run in
// alphabetical order, a row of letter buttons that scroll the list to their
// letter, and the way from an entry to its heading's source line, to its
// page in the browser, or into the editor as an expression (Copy).
#pragma once

#include <QWidget>

#include <array>
#include <cstdint>

#include "gui/contents_index.h"

class QCloseEvent;
class QEvent;
class QKeyEvent;
class QListWidget;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class RunViews;
struct KeywordEntry;

class TForm4 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm4(RunViews& views, QWidget* parent = nullptr);

  // Rebuilds the list and the letter buttons from the last finished run.
  void INDEXAKTUALISIEREN();
  // Rebuilds the list when another run became the last one since it was
  // built, while the window has been shown.
  void FollowLastRun();
  // The selected entry's heading: its source line, its page in the browser.
  void AKTIVIEREEDITOR();
  void AKTIVIEREBROWSER();
  // Places the letter buttons, the list and the fixed buttons for the size.
  void BUTTONPOSITIONIEREN();
  // A letter button's command (5065 to 5090): its letter's first row to the
  // top of the list.
  void FORM4ONCOMMAND(int command);
  void SetCaptions(int language);
  void AssignHints(int language);

  // The window has been shown (its letter buttons exist).
  bool Form4Shown = false;

  QListWidget* LISTBOX1 = nullptr;
  QPushButton* BUTTON1 = nullptr;  // Update
  QPushButton* BUTTON2 = nullptr;  // Close
  QPushButton* BUTTON3 = nullptr;  // Go to source
  QPushButton* BUTTON4 = nullptr;  // Copy
  QPushButton* BUTTON5 = nullptr;  // go to HTML
  QPushButton* BUTTON6 = nullptr;  // ?
  std::array<QPushButton*, kIndexLetterButtons> LetterButtons{};
  // By group ("A" at 0, "[" at 26): the row of its first entry, -1 for none.
  const std::array<int, kIndexGroupCount>& LetterFirstRow() const { return rows_.LetterFirstRow; }

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // Each time the window is shown: the letter buttons the first time; the
  // list of the last run, or without contents the analysis job.
  void FORM4ONSETUPSHOW();
  void CopyToEditor();
  // The entry of the selected row of the last run, or none (a list older
  // than the last run is rebuilt first, without a choice).
  const KeywordEntry* CurrentEntry();
  // The same; without one the error dialog.
  const KeywordEntry* ChosenEntry();

  RunViews& views_;
  QWidget* buttonBar_ = nullptr;
  IndexRows rows_;
  std::uint64_t builtFrom_ = 0;
  bool built_ = false;
};
