// The documentation wizard: the small modal dialog in which the author
// chooses the subjects of the program's own documentation before the
// documentation job builds it (help formats, program help).  It only
// collects the choice; the job turns it into condition words and compiles.
//
// The job creates it, shows it once as window 13 and destroys it; all five
// subjects start ticked each time.
#pragma once

#include <QDialog>

#include <array>

#include "gui/jobs.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TForm1;

class TForm13 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm13(QWidget* owner = nullptr);

  // True when the author chose "Create Help".
  bool OK = false;

  QLabel* LABEL1 = nullptr;
  QCheckBox* CHECKBOX1 = nullptr;  // "Creating HTML"
  QCheckBox* CHECKBOX2 = nullptr;  // "Creating Winhelp or RTF text"
  QCheckBox* CHECKBOX3 = nullptr;  // "Creating MS HTML-Help"
  QCheckBox* CHECKBOX4 = nullptr;  // "Creating IBM Help"
  QCheckBox* CHECKBOX5 = nullptr;  // "Creating context sensitive program help"
  QPushButton* BUTTON1 = nullptr;  // "Cancel"
  QPushButton* BUTTON2 = nullptr;  // "Create Help"

  // Before each showing: `OK` false, the German captions when `language`
  // (the message language, 0 English, 1 German) asks for them, the hints.
  void CHECKBOX4ONSETUPSHOW(int language);
  // The captions of the form in `language`; the English ones are the design.
  void SetCaptions(int language);
  // The bubble hints of the five subjects in `language`.
  void AssignHints(int language);
  // `OK` and the ticks of CHECKBOX1 to CHECKBOX5 (at 1 to 5).
  WizardAnswer Answer() const;

 private:
  void BUTTON1ONCLICK();
  void BUTTON2ONCLICK();
  std::array<QCheckBox*, 6> Boxes() const;
};

// The documentation job's wizard step: creates the wizard with the main
// window as owner, shows it modally as window 13 in `language` and gives its
// answer; the wizard is destroyed before it returns.  Window thread only.
WizardAnswer RunDocumentationWizard(TForm1& mainWindow, int language);
