// The editor's look-ups in a translation dictionary (gui/word_dictionary.h):
// the phrase under the mouse pointer that the bubble translation translates,
// the lines that the translation dialog lists for a text, and the part of a
// listed line that the dialog offers for insertion.  No window here; texts
// are code page 850 bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gui/word_dictionary.h"

struct Core;

// The phrase the pointer stands on in `line` at column `col` (from 1): from
// the word under the pointer (from the next column when it stands on a
// blank) to the line's end, at most 199 characters, without one trailing
// blank.  Empty behind the line's end.
std::string PhraseAt(std::string_view line, int col);

// What the translation dialog shows for a text.
struct TranslationList {
  // The part of the text that the dictionary knows (empty: nothing known).
  std::string found;
  // One line per translation; with a reverse table, each followed by " ("
  // and its translation back, then ")".
  std::vector<std::string> lines;
};

// Looks `text` up in `table`: the translations of its longest known leading
// part, cut at "/".  `reverse` (may be none) translates each one back.
TranslationList ListTranslations(const TranslationTable& table, const TranslationTable* reverse, std::string_view text);

// The text a list line offers for insertion: up to its first "(".
std::string TakeOverText(std::string_view listLine);

// The message for a translation dictionary that cannot be read: "Translation
// file " (German "Übersetzungs-Datei "), the name as it was looked for, and
// " not found".
std::string TranslationFileMissingText(const Core& c, std::string_view fileName);
