// The find and replace dialog of the editor windows: the text to find (and
// the replacement), and how to look.  It is one of the program's own modal
// dialogs (run through `Dialogs().ExecDialog`), so a test works its
// controls.  Captions in English or German.
#pragma once

#include <QDialog>

#include "editor/text_editor.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

class SearchDialog : public QDialog {
  Q_OBJECT

 public:
  // `replace`: with the replacement and the replace options.
  SearchDialog(const editor::SearchOptions& options, bool replace, bool german, QWidget* parent = nullptr);

  // The options as the controls hold them (code page 850 texts).
  editor::SearchOptions Options() const;

  QLineEdit* EDIT1 = nullptr;  // the text to find
  QLineEdit* EDIT2 = nullptr;  // the replacement
  QCheckBox* CHECKBOX1 = nullptr;  // ignore case
  QCheckBox* CHECKBOX2 = nullptr;  // whole words
  QCheckBox* CHECKBOX3 = nullptr;  // backwards
  QCheckBox* CHECKBOX4 = nullptr;  // from the start of the text
  QCheckBox* CHECKBOX5 = nullptr;  // only in the block
  QCheckBox* CHECKBOX6 = nullptr;  // ask before each replacement
  QCheckBox* CHECKBOX7 = nullptr;  // replace all
  QPushButton* BUTTON1 = nullptr;  // OK
  QPushButton* BUTTON2 = nullptr;  // Cancel

 private:
  bool replace_;
};
