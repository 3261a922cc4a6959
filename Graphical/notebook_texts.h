// The texts of the project settings notebook: the captions of the window and
// of every control in English and German, and the bubble help of the controls
// in both languages.  One table each, for all twelve pages.
//
// A caption row names a control by object name (the items of a radio group
// as "RADIOGROUP3:1"); a row without a German text keeps the English one.  A
// hint row gives its text to the control and then to the controls it names as
// copies; a control that no row names has no hint.  The page hints of the tabs
// are the settings writer's page table (core/settings_writer.h).
// Window thread only.
#pragma once

#include <span>
#include <vector>

class QWidget;
struct Core;

struct NotebookCaption {
  const char* control;  // "TForm2": the window's own title
  const char* english;  // code page 850
  const char* german;   // nullptr: the English caption stays
};

struct NotebookHint {
  const char* control;
  const char* german;   // code page 850
  const char* english;  // empty: no bubble in English
  std::vector<const char*> copies;
};

std::span<const NotebookCaption> NotebookCaptions();
std::span<const NotebookHint> NotebookHints();

// The captions of `language` (0 English, 1 German) on the controls of
// `notebook`; the tabs' tooltips become the page hints of that language.
void ApplyNotebookCaptions(QWidget* notebook, int language);
// The hints in the message language of `c`, in table order.
void ApplyNotebookHints(QWidget* notebook, const Core& c);
