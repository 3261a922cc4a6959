// WordStar 5, 6 and 7 documents: the conversion of a document's bytes (its
// soft and hard line ends, soft hyphens and spaces, extended characters and
// control sequences) into editor text, and the writer that breaks the
// editor's paragraphs at 78 columns into WordStar lines again.
//
// Both work on bytes and do no code-page conversion: characters above 127
// are extended-character sequences in the document.  The editor text uses
// the hanging-indentation character for WordStar's soft spaces.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace editor {

struct WordStarImport {
  std::string text;          // the editor text, paragraphs ended by CR LF
  int softHyphens = 0;       // soft hyphens dropped
  bool sequenceTooLong = false;  // a control sequence ran past 20,000 bytes
};

// Converts a document.  `indentChar` stands for soft spaces at a paragraph's
// start and for blanks at the end of dot-command lines; `tabsAsBlanks` makes
// tab sequences filled with blanks or "#" into blanks (else soft spaces).
WordStarImport ImportWordStar(std::string_view bytes, unsigned char indentChar, bool tabsAsBlanks);

// Writes editor text (paragraphs ended by CR LF) as a document: paragraphs
// broken at 78 columns (".RM" lines set another margin, 35 to 250; a wrap
// command switches to 250 and back, as `wrapCommand` tells: true on, false
// off) into soft-ended lines, dot-command lines never broken.
std::string ExportWordStar(std::string_view text, unsigned char indentChar,
                           const std::function<std::optional<bool>(std::string_view line)>& wrapCommand);

}  // namespace editor
