// The graphic-characters dialog (window 9): a list of the graphic
// characters that the text above the editor's cursor defines, from which
// the author chooses one with OK or a double click.  The editor fills the
// list and reads the choice.
//
// `ChooseGraphicCharacter` is the way in: it shows the dialog modally
// through `ShowModalReturning`, so that a test script can work its list.
// Window thread only.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "external/own_documentation.h"

class QListWidget;
class QPushButton;

class TForm9 : public QDialog {
  Q_OBJECT

 public:
  // `mainWindow`, the parent, hears of the dialog's closing.
  explicit TForm9(QWidget* mainWindow = nullptr);

  void SetCaptions(int language);
  void AssignHints(int language);

  // Shows a page of the program's own documentation (the "?" button).
  std::function<void(const DocumentationTopic&)> ShowDocumentation;

  QListWidget* LISTBOX1 = nullptr;
  QPushButton* BUTTON1 = nullptr;  // OK
  QPushButton* BUTTON2 = nullptr;  // ?

 protected:
  void done(int result) override;

 private:
  QWidget* mainWindow_;
};

// Shows `items` (code page 850 lines) under `caption`.  The index of the
// chosen line when the user closed the dialog with OK or a double click on a
// line; nothing when no line was selected or the dialog was closed otherwise.
std::optional<int> ChooseGraphicCharacter(TForm9& dialog, const QString& caption,
                                          const std::vector<std::string>& items);
