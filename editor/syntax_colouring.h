// Syntax colouring of the source text: which colour numbers every drawn
// column of a display line gets (dot commands and their parameters,
// comments, heading and title text, toggle characters and the text they
// enclose, index markers and index words, page breaks, HTML tags, quoted
// values and entities, words missing from the spelling list, and the kind
// of each line end), and the two colour schemes that give those numbers
// their RGB values.
//
// The view asks for one line at a time (`LineColourer::ColourLine`) and
// draws each character with the foreground and background of its pair.
// Numbers 0 and 1 are the window's own text and background colour; the
// others come from the scheme in force.  What a line gets depends on its
// paragraph: the kind of its first line, the paragraph before it, and the
// characters of the paragraph's earlier lines (a toggle opened there goes
// on here).  That state is kept at regular lines of a long paragraph, so a
// line costs no more to colour deep in a long paragraph than in a short
// one; every change of the text forgets the states from the changed line
// on.  No window code.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/text_editor.h"

namespace editor {

class SpellingDictionary;

// The colour numbers and their roles.
enum ColourNumber : std::uint8_t {
  kColourText = 0,            // plain text
  kColourBackground = 1,      // plain background
  kColourCommand = 7,         // the dot and two letters, "..", the name before ":="
  kColourMarker = 8,          // a toggle character, an index marker
  kColourParameter = 9,       // the parameters of a dot command
  kColourComment = 10,        // comment text; background: line end of a comment
  kColourHeading = 11,        // heading and title text
  kColourIndexWord = 12,      // index words
  kColourPageBreak = 13,      // a ".PA" line, foreground
  kColourPageBreakBack = 14,  // a ".PA" line, background
  kColourToggled = 15,        // text between toggle characters
  kColourHardEnd = 16,        // background: a hard line end
  kColourSoftEnd = 17,        // background: a soft line end
  kColourUnknownWord = 18,    // background: a word the spelling list lacks
  kColourWindow = 19,         // the window's background in the scheme
  kColourCommandEnd = 22,     // background: the hard end of a dot line
  kColourTag = 23,            // inside an HTML tag
  kColourQuoted = 24,         // a quoted value inside a tag
  kColourInnerQuote = 25,     // a quotation of the other kind inside a quoted value
  kColourTagBracket = 26,     // the "<" and ">" of a tag
  kColourEntity = 27,         // an HTML entity from "&" to ";"
};
inline constexpr int kColourTableSize = 28;

// The colours of one column: foreground and background number.
struct ColourPair {
  std::uint8_t fore = kColourText;
  std::uint8_t back = kColourBackground;
  friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

// The parts of the source the colouring shows (`ColouringSettings::Options`).
enum ColourOption : std::uint32_t {
  kColourIndexMarkers = 1u << 0,
  kColourToggledText = 1u << 1,
  kColourDotCommands = 1u << 2,  // and page breaks
  kColourComments = 1u << 3,
  kColourHeadings = 1u << 4,     // and the title
  kColourIndexWords = 1u << 5,
};
inline constexpr std::uint32_t kSourceColourOptions = ~(1u << 6);

// The HTML parts (`ColouringSettings::Html`).
enum HtmlColourOption : std::uint32_t {
  kHtmlTags = 1u << 0,
  kHtmlQuotedValues = 1u << 1,
  kHtmlEntities = 1u << 2,
};

// How a window colours.
struct ColouringSettings {
  // Off: the plain colours and the line-end marks only.
  bool On = true;
  std::uint32_t Options = kSourceColourOptions;
  std::uint32_t Html = 0;
  // Mark the kind of each line end in the column behind the line's text.
  bool ShowLineEnds = false;
  // The toggle characters (the settings' twelve; the WordStar print codes
  // until a window sets them).
  std::string Toggles = "\x02\x13\x14\x16\x19";
  // Further characters shown as index markers.
  std::string IndexMarks = "\xAF";
  // The index character (0: none).
  char IndexChar = 0;
  friend bool operator==(const ColouringSettings&, const ColouringSettings&) = default;
};

// A colour scheme: the text colour and the RGB value (0xRRGGBB) of every
// number from 7 on; number 19 is the window's background.
struct ColourScheme {
  std::uint32_t TextColour = 0;
  std::array<std::uint32_t, kColourTableSize> Colours{};
};
// The normal (dark on white) and the alternate (light on dark blue) scheme.
const ColourScheme& NormalColourScheme();
const ColourScheme& AlternateColourScheme();

// Runs of equal pairs: the first column (from 1) and the pair.
struct ColourRun {
  int first = 1;
  ColourPair colours;
  friend bool operator==(const ColourRun&, const ColourRun&) = default;
};
// The runs of `pairs`, whose first entry is column `firstColumn`.
std::vector<ColourRun> ColourRuns(const std::vector<ColourPair>& pairs, int firstColumn = 1);

// The words the spelling marks skip or defer on a line.
struct SpellMarking {
  // The list to check against; nothing: checking is off.
  const SpellingDictionary* dictionary = nullptr;
  // The line is being typed: its words are left for a later repaint.
  bool deferLine = false;
};

class LineColourer {
 public:
  explicit LineColourer(const TextEditor& text) : text_(text) { TakeCharacters(); }

  void SetSettings(const ColouringSettings& settings);
  const ColouringSettings& Settings() const { return settings_; }

  // The colours of columns `first` to `last` (from 1) of display line
  // `line`, into `out` (one pair per column).  True when the line's words
  // were deferred (`SpellMarking::deferLine`): it wants a repaint later.
  bool ColourLine(int line, int first, int last, const SpellMarking& spelling, std::vector<ColourPair>& out);

  // Lines from `first` on changed: their kept states go.
  void LinesChanged(int first);

  // The state of the character rules at a place of a paragraph.
  struct State {
    std::bitset<256> toggleOn;
    int nesting = 0;
    bool indexWord = false;
    bool phrase = false;
    bool tag = false;
    char quote = 0;
    char innerQuote = 0;
    bool entity = false;
    unsigned char previous = 0;
  };

 private:
  // The state at the start of `line` in its paragraph, and the paragraph's
  // first line.
  State StateAt(int line, int& paragraphStart);
  // Runs the character rules over `content` (the line's text without its
  // indentation; `next` is the character after it in the paragraph, 0 at
  // its end), writing the foreground of each character into `fore` when it
  // is given.
  void RunCharacters(State& state, std::string_view content, unsigned char next, std::uint8_t* fore) const;
  unsigned char FirstCharacterOf(int line) const;
  // The toggle and index-mark tables from the settings.
  void TakeCharacters();

  const TextEditor& text_;
  ColouringSettings settings_;
  std::array<bool, 256> isToggle_{};
  std::array<bool, 256> isIndexMark_{};
  // The state at the start of some lines of long paragraphs.
  struct Checkpoint {
    State state;
    int paragraphStart = 0;
  };
  std::map<int, Checkpoint> checkpoints_;
  // The state behind the line coloured last, for the line below it (a view
  // draws its lines from the top down); line -1: none.
  int nextLine_ = -1;
  Checkpoint next_;
};

}  // namespace editor
