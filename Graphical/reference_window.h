// The dot-command reference window (TForm8): every feature of the source
// format as an outline, the help text of the entry that has the focus below
// it, and three buttons: "do it" (also a double click on an entry) has the
// main window run the entry's command in the editor window that last had the
// focus, which inserts the command's template there; "Help" opens the page
// of the program's own documentation that explains the entry; "Close".
//
// The outline, the help texts and the pages are the tables of
// gui/dot_command_reference.h; this window only shows them.
#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "editor/command_ids.h"

class QCloseEvent;
class QEvent;
class QKeyEvent;
class QLabel;
class QPushButton;
class QResizeEvent;
class QShowEvent;
class QTreeWidget;
class QTreeWidgetItem;
struct Core;

class TForm8 : public QWidget {
  Q_OBJECT

 public:
  // `mainWindow` takes the window's command messages.
  TForm8(Core& core, QObject* mainWindow, QWidget* parent = nullptr);

  // The captions and hints of the interface language (0 English, 1 German).
  void SetCaptions(int language);
  void AssignHints(int language);

  // Opens a page of the program's own documentation (page name, help panel).
  std::function<void(const std::string& page, int panel)> ShowOwnDocumentation;

  // Posts the selected entry's command to the main window, which runs it in
  // the editor window that last had the focus; without a selected entry the
  // error dialog.
  void FUNKTIONAUSFUEHREN();

  QTreeWidget* OUTLINE1 = nullptr;  // each entry's data: its command identifier
  QLabel* LABEL1 = nullptr;         // the help text of the focused entry
  QPushButton* BUTTON1 = nullptr;   // do it
  QPushButton* BUTTON2 = nullptr;   // Help
  QPushButton* BUTTON3 = nullptr;   // Close

  // The outline's distance from the top of the window, taken at creation.
  int OUTLINETOP = 0;
  // The documentation page and panel of the entry that has the focus; the
  // contents before any entry had it.
  std::string SELECTEDHILFE = "index";
  int SELECTEDHILFEZAHL = 0;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // At the first showing: the outline, in the message language of then.
  void FORM8ONSETUPSHOW();
  void OUTLINE1ONITEMFOCUS(const QTreeWidgetItem* item);
  void BUTTON2ONCLICK();
  void FORM8ONRESIZE();
  // The command of the selected entry; none, after the error dialog, when
  // no entry is selected.
  std::optional<editor::CommandId> ChosenCommand();
  int Language() const;

  Core& core_;
  QObject* mainWindow_;
  bool built_ = false;
  int labelTextArea_ = 0;
};
