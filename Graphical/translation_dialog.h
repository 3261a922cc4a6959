// The translation dialog (TForm11, window 11): the author types a word or a
// phrase, the dialog lists the translations of its longest part that the
// dialog's dictionary knows (each with its translation back through the
// bubble translation's dictionary, when that is loaded), and the line taken
// over is offered to the editor for insertion with Ctrl-U.
//
// One dialog serves every editor window; it is modeless, loads its
// dictionary (the program setting `DialogTranslationFile`) once, and hands
// what it takes over to `TakeOver`, which posts the editor code 112 through
// the main window to the editor window that last had the focus.
#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

#include "gui/word_dictionary.h"

struct Core;
class QHideEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QShowEvent;

class TForm11 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm11(const Core& core, QWidget* parent = nullptr);

  QLineEdit* EDIT1 = nullptr;       // the text to look up
  QListWidget* LISTBOX1 = nullptr;  // its translations
  QLabel* LABEL1 = nullptr;         // the part of the text that was found
  QPushButton* BUTTON1 = nullptr;   // take over
  QPushButton* BUTTON2 = nullptr;   // help

  // The dialog's dictionary file, and whether it was loaded (or found
  // missing: that is reported once).
  std::string DIALOGUEBERSETZUNGS_DATEINAME;
  bool DIALOGUEBERSETZUNGGELADEN = false;
  // The translation back is available: the editor's bubble-translation
  // dictionary is loaded, and its table.
  bool RUECKUEBERSETZUNG = false;
  TranslationTable UEBERSDIALOGANKER;
  std::shared_ptr<const TranslationTable> RUECKUEBERSANKER;

  // Offers the text (code page 850) to the editor for Ctrl-U.
  std::function<void(const std::string& text)> TakeOver;
  // Shows the dictionary-loading progress (code page 850).
  std::function<void(const std::string& progress)> ShowLoadProgress;
  // Opens the documentation page of the dialog.
  std::function<void()> ShowHelp;
  // The dialog was closed.
  std::function<void()> Closed;

  // Loads the dialog's dictionary unless it is loaded; a file that cannot be
  // read is reported ("Translation file ... not found") and not tried again.
  void UEBERSETZUNGLADEN();
  // Before showing: the captions of the message language, the focus to the
  // text.
  void FORM10ONSETUPSHOW();
  // The text changed: the list shows its translations.
  void EDIT1ONCHANGE();
  // Offers the selected line up to its first "(" (nothing without one).
  void UEBERNEHMEN();
  void BUTTON1ONCLICK();
  void LISTBOX1ONDBLCLICK();
  void BUTTON2ONCLICK();
  void FORM11ONCLOSE();

  // The captions and hints of the interface language (0 English, 1 German).
  void SetCaptions(int language);
  void AssignHints(int language);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  const Core& core_;
};
