// The font dialog's two views of one font definition: the definition text
// ("14 Red red Helv Arial,Helvetica center") and the values its controls
// show (face family, size, phrase element, colours, IPF code page and the
// switches "Line Standard", "Omit Links" and "Center").
//
// `ReadFontDefinition` translates a text with the font compiler
// (core/fonts.h) and gives the values; `BuildFontDefinition` writes the text
// of a set of values.  The compiler's state is never touched: the
// translation runs in a scratch state of its own, so the dialog may read a
// definition while a job compiles.  Words that no control shows (the face
// words and the foreground colour words) travel with the values as they were
// written and come back unchanged while the user chooses no other family or
// colour.  No window code.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/settings_record.h"

struct Core;

// The definitions of the font letters "@" to "z", index `FontLetterIndex`.
using FontDefinitionArray = std::array<std::string, kFontLetterCount>;

// The face families of the family buttons: 0 the default, 1 swiss, 2 roman,
// 3 modern.
constexpr int kFamilyCount = 4;
// The phrase elements of the dialog's list: item 0 is none, items 1 to 8
// write "EM", "STRONG", "DFN", "CODE", "SAMP", "VAR", "ADDRESS", "CITE".
constexpr int kPhraseElementItems = 9;
// The capacity of a stored definition.
constexpr std::size_t kFontDefinitionCapacity = 100;

struct FontDialogValues {
  // Carried over from the definition: its face words, in their order, and
  // its foreground colour words (the HTML one, then the IPF one), each as
  // written; a face word holding a blank is in double quotes.
  std::string FaceWords;
  std::string ForeColorWords;

  // A family button was pressed since the text was read, and which; the
  // family words then replace `FaceWords`.  `Family` as read is the family
  // the compiler found (for the sample).
  bool FamilyChosen = false;
  int Family = 0;
  // "Use Phrase Elements": no HTML face list is written for a chosen
  // family.  Read as true when the definition holds no comma.
  bool UsePhraseElements = true;
  // "Pre Formatted" (PRE); otherwise the phrase element item, 0 for none and
  // -1 for no item selected.
  bool PreFormatted = false;
  int PhraseElement = 0;
  // The size field: "no", a point size, or either followed by the HTML
  // relative size in parentheses ("12 (+1)", "no (-1)").
  std::string Size = "no";
  // The size words of the definition carry the HTML size mark ("S12").
  bool HtmlSizeMark = false;
  // A foreground colour button was pressed since the text was read; the
  // colour then replaces `ForeColorWords`.  `ForeColor` is the colour index
  // 0 to 15 the sample shows, -1 for none.
  bool ForeColorChosen = false;
  int ForeColor = -1;
  // The IPF background colour index, -1 for none; white writes no word.
  int BackColor = -1;
  // The IPF code page field, digits or empty.
  std::string CodePage;
  bool LineStandard = false;
  bool OmitLinks = false;
  bool Center = false;
  // The point size the compiler found, 0 for none (for the sample).
  int PointSize = 0;

  bool operator==(const FontDialogValues&) const = default;
};

// The words written for a family button (`Family` 1 to 3): the words always
// written, and the HTML face list written unless phrase elements are used.
struct FamilyWords {
  std::string_view Always;
  std::string_view FaceList;
};
extern const std::array<FamilyWords, kFamilyCount> kFamilyWords;
// The word of each phrase element item; item 0 has none.
extern const std::array<std::string_view, kPhraseElementItems> kPhraseElementWords;
// The entries of the size list.
extern const std::array<std::string_view, 18> kFontSizeList;

// The values of `definition` for font letter `letter` ("@" to "z"), as the
// compiler reads it with the code page of `settings` (its lower-case table).
// Errors in the text are not reported; the values show what the compiler
// made of it.
FontDialogValues ReadFontDefinition(const Core& settings, char letter, std::string_view definition);

// The definition text of `values`: face words, size, "PRE" or the phrase
// element, foreground colour, IPF background in capitals, code page,
// "LineStandard", "OmitLinks" and "Center", joined by single blanks.  It may
// be longer than a stored definition may be.
std::string BuildFontDefinition(const FontDialogValues& values);

// The point size of the size field's first word; "no" and anything that is
// no number give 10 (the sample's size).
int SampleSizeOf(std::string_view size);

// A line of the notebook's font list: the letter, " = ", the definition.
std::string FontListLine(char letter, std::string_view definition);
// The letter of such a line (0 for an empty line) and its definition (from
// the fifth character on).
char FontListLetter(std::string_view line);
std::string FontListDefinition(std::string_view line);
