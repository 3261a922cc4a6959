// The captions and hints of a form in either interface language, from one
// table per form.
//
// Each form is designed with English captions; its table names each control
// by object name with its English and German caption and hint.  The main
// window's language switch calls the forms' `SetCaptions` and `AssignHints`,
// which apply their table here.
#pragma once

#include <span>

class QPushButton;
class QWidget;

struct CaptionRow {
  const char* control;  // object name; nullptr: the form's own title
  // Code page 850; a missing German caption keeps the English one, a
  // missing hint sets none.
  const char* english;
  const char* german;
  const char* hintEnglish;
  const char* hintGerman;
};

// The captions of `language` (0 English, 1 German) on the form's buttons,
// check boxes, labels and group boxes, and its title.
void ApplyCaptions(QWidget* form, std::span<const CaptionRow> rows, int language);
// The hints of `language` as the controls' tool tips.
void ApplyHints(QWidget* form, std::span<const CaptionRow> rows, int language);

// A push button of `parent` with the object name the tables use; it never
// takes Enter as the dialog's default.
QPushButton* NamedButton(QWidget* parent, const char* objectName);
