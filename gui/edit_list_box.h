// The edit list box: a titled list of one-line texts that the user edits in
// place.  "New" adds a line and opens it for typing, a double click or F2
// opens the selected line, "Delete" removes it, "Up" and "Down" move
// it.  Delete and Insert on the list do the same as the buttons.
//
// The lines are bytes: file-system names, or texts of code page 850 (the
// compiler's own texts).  A line the user did not touch comes back as the
// bytes it was given, whatever the screen made of them.  A line may be
// refused on entry (too many lines, a text the caller cannot keep): the
// caller's message is shown and the line goes back to what it was.
// Window thread only.
#pragma once

#include <QFrame>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TEditListBox : public QFrame {
  Q_OBJECT

 public:
  enum class TextKind { FileNames, CodePage850 };

  explicit TEditListBox(QWidget* parent = nullptr);

  void SetTitle(const QString& title);
  QString Title() const;
  // How the bytes of a line are shown and typed; file names by default.
  void SetTextKind(TextKind kind);
  // The captions of the four buttons in the language (0 English, 1 German).
  void SetButtonCaptions(int language);
  // The bubble help of the title, the list and the buttons.
  void SetHint(const QString& hint);

  // Replaces the lines; no `Changed`.
  void SetLines(const std::vector<std::string>& lines);
  // The lines in list order, empty ones included.
  std::vector<std::string> Lines() const;
  // Appends a line as the user would; `Changed` follows.
  void AddLine(const std::string& line);

  // The most characters a typed line may hold (0: no limit).
  void SetMaxLength(int characters);
  // At most `count` lines; a further "New" shows `refusal` (kind error).
  void SetMaxCount(int count, const QString& refusal);
  // A typed line for which `accept` is false is refused with `refusal`.
  void SetLineCheck(std::function<bool(const std::string&)> accept, const QString& refusal);

  QListWidget* List() const { return list_; }
  QPushButton* NewButton() const { return newButton_; }
  QPushButton* DeleteButton() const { return deleteButton_; }
  QPushButton* UpButton() const { return upButton_; }
  QPushButton* DownButton() const { return downButton_; }

 signals:
  // The focus came into the list or one of its buttons.
  void Entered();
  // The user changed the lines (typed, added, deleted or moved one).
  void Changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void NewLine();
  void DeleteLine();
  void MoveLine(int by);
  void LineEdited(QListWidgetItem* item);
  QListWidgetItem* MakeItem(const std::string& bytes);
  QString Shown(const std::string& bytes) const;
  std::string Typed(const QString& text) const;
  void UpdateButtons();
  // A line is open for typing: the keys its editor passes on are not the list's.
  bool Editing() const;

  QLabel* title_ = nullptr;
  QListWidget* list_ = nullptr;
  QPushButton* newButton_ = nullptr;
  QPushButton* deleteButton_ = nullptr;
  QPushButton* upButton_ = nullptr;
  QPushButton* downButton_ = nullptr;
  TextKind kind_ = TextKind::FileNames;
  int maxLength_ = 0;
  int maxCount_ = 0;
  QString countRefusal_;
  std::function<bool(const std::string&)> accept_;
  QString lineRefusal_;
  bool filling_ = false;  // the lines are set by the program, not typed
};
