// The body-tag dialog (window 12): the text colour, the background colour
// and the background graphic of the HTML pages' body tag, chosen instead of
// typed, with a sample; every other attribute of the text stays as it was.
// The notebook's buttons "contents" and "others" open it for the body tags
// of the contents window and of all other windows.
//
// `EditBodyTags` is the way in: it shows the dialog modally through
// `ShowModalReturning`, so that a test script can work its controls, and
// gives the rebuilt text when the user confirmed.  The text is taken apart
// and built by core/body_tags.h.  Window thread only.
#pragma once

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

#include "core/body_tags.h"
#include "external/own_documentation.h"

struct Core;
class QLabel;
class QLineEdit;
class QPushButton;

// Which of the notebook's two body-tag fields the dialog edits; it gives the
// dialog's title.
enum class BodyTagsFor {
  OtherWindows,    // "Body Tags for other windows"
  ContentsWindow,  // "Body Tags for contents window"
};

class TForm12 : public QDialog {
  Q_OBJECT

 public:
  // `core` gives the message language.  `mainWindow`, the parent, hears of
  // the dialog's closing.
  explicit TForm12(const Core& core, QWidget* mainWindow = nullptr);

  // Takes `tags` apart into the colours, the graphic file field and the
  // other attributes, then shows the sample.
  void LADEWERTE(const std::string& tags);
  // The body-tag text built from the dialog.
  std::string GESETZTEWERTE() const;
  // Shows the colours on the sample.
  void SAMPLE();
  // The dialog's title for a field, in the message language.
  void SetTitleFor(BodyTagsFor field);

  void SetCaptions(int language);
  void AssignHints(int language);

  // Shows a page of the program's own documentation (the "?" button).
  std::function<void(const DocumentationTopic&)> ShowDocumentation;

  QPushButton* BUTTON2 = nullptr;   // foreground color
  QPushButton* BUTTON3 = nullptr;   // background color
  QLabel* LABEL1 = nullptr;         // "you can select a"
  QLabel* LABEL2 = nullptr;         // "and a"
  QLabel* LABEL3 = nullptr;         // "or a graphics file instead of a background color"
  QLineEdit* EDIT1 = nullptr;       // the graphic file name
  QPushButton* BUTTON4 = nullptr;   // Cancel
  QPushButton* BUTTON5 = nullptr;   // OK
  QPushButton* BUTTON8 = nullptr;   // no text colour
  QPushButton* BUTTON9 = nullptr;   // no background colour
  QPushButton* BUTTON10 = nullptr;  // ?
  QPushButton* BITBTN1 = nullptr;   // the sample

  // The colours (FC, BC), the graphic file and the other attributes
  // (SONSTIGETAGS) as the dialog holds them; the file field is the
  // authority for the graphic.
  BodyTagValues Values;
  // The dialog was closed with OK.
  bool OK = false;

 protected:
  void done(int result) override;

 private:
  void ChooseColor(bool text);

  const Core& core_;
  QWidget* mainWindow_;
};

// Edits the body-tag text `tags` of `field`.  The rebuilt text when the user
// confirmed; nothing when the dialog was cancelled or closed.
std::optional<std::string> EditBodyTags(TForm12& dialog, BodyTagsFor field, const std::string& tags);
