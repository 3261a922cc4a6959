/*
 * Turns a display line into one foreground and one background number per column. ColourLine finds
 * the first line of the line's paragraph, takes the line's kind from it and then either colours
 * ranges of columns or runs character rules whose state carries on over soft line ends. That state
 * comes from the line coloured just before, from a kept checkpoint or from a run over the
 * paragraph's earlier lines. Both stores hold results for the text and settings of the moment, so
 * LinesChanged has to follow a text change before the next ColourLine, while SetSettings empties
 * them itself.
 */
#include "editor/syntax_colouring.h"

#include <algorithm>

#include "editor/spelling_dictionary.h"

namespace editor {

namespace {

// A long paragraph keeps the state at every this many lines.
constexpr int kCheckpointSpacing = 16;

char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; }

// For a heading two characters decide, so ".1" and ".12 x" both match while ".7" does not. The
// title needs three, in either case: ".ti" counts like ".TI".
bool IsHeadingOrTitle(std::string_view line) {
  if (line.size() >= 2 && line[0] == '.' && line[1] >= '1' && line[1] <= '6') return true;
  return line.size() >= 3 && line[0] == '.' && Upper(line[1]) == 'T' && Upper(line[2]) == 'I';
}

// Numbers that are not listed keep the RGB value 0. The number is used as an index without a
// check, so it has to stay below kColourTableSize.
ColourScheme MakeScheme(std::uint32_t text, std::initializer_list<std::pair<int, std::uint32_t>> colours) {
  ColourScheme scheme;
  scheme.TextColour = text;
  for (const auto& [number, rgb] : colours) scheme.Colours[static_cast<std::size_t>(number)] = rgb;
  return scheme;
}

// What kind of line the rules see: by the first line of its paragraph.
enum class LineKind {
  CommentStart,         // ".." and text
  CommentContinuation,  // a further line of a comment paragraph
  Assignment,           // a dot line holding ":="
  DotCommand,           // any other dot line
  HeadingText,          // the paragraph after a heading or the title
  RunningText,
};

}  // namespace

const ColourScheme& NormalColourScheme() {
  // The scheme is built at the first call and lives until the program ends, so callers may keep
  // the reference.
  static const ColourScheme scheme = MakeScheme(
      0x000000, {{kColourWindow, 0xFFFFFF},       {kColourCommand, 0xFF0000},   {kColourMarker, 0xFF0000},
                 {kColourParameter, 0x800000},    {kColourComment, 0xFF00FF},   {kColourHeading, 0x008000},
                 {kColourIndexWord, 0x008000},    {kColourPageBreak, 0xFFFFFF}, {kColourPageBreakBack, 0xBF7F7F},
                 {kColourToggled, 0x0000FF},      {kColourHardEnd, 0x7FBFBF},   {kColourSoftEnd, 0x7FFFFF},
                 {kColourUnknownWord, 0xFFB0B0},  {kColourCommandEnd, 0xFF7F7F}, {kColourTag, 0x008000},
                 {kColourQuoted, 0xFF0000},       {kColourInnerQuote, 0x800000}, {kColourTagBracket, 0x008000},
                 {kColourEntity, 0x0000FF}});
  return scheme;
}

const ColourScheme& AlternateColourScheme() {
  static const ColourScheme scheme = MakeScheme(
      0xFFFFFF, {{kColourWindow, 0x000080},       {kColourCommand, 0xFF0000},   {kColourMarker, 0xFF0000},
                 {kColourParameter, 0xFF7F00},    {kColourComment, 0xFF00FF},   {kColourHeading, 0xFFFF00},
                 {kColourIndexWord, 0xFFFF00},    {kColourPageBreak, 0xFFFFFF}, {kColourPageBreakBack, 0x7F0040},
                 {kColourToggled, 0x00FFFF},      {kColourHardEnd, 0x7F7F40},   {kColourSoftEnd, 0x007FBF},
                 {kColourUnknownWord, 0xFF0000},  {kColourCommandEnd, 0x800000}, {kColourTag, 0xFFFF00},
                 {kColourQuoted, 0xFF0000},       {kColourInnerQuote, 0xFF7F00}, {kColourTagBracket, 0xFFFF00},
                 {kColourEntity, 0x7FBF7F}});
  return scheme;
}

std::vector<ColourRun> ColourRuns(const std::vector<ColourPair>& pairs, int firstColumn) {
  std::vector<ColourRun> runs;
  // A run starts where a pair differs from the last run's pair. With firstColumn 5 the pairs A, A,
  // B give runs at columns 5 and 7; no pairs give no runs.
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    if (runs.empty() || !(runs.back().colours == pairs[i])) runs.push_back({firstColumn + static_cast<int>(i), pairs[i]});
  }
  return runs;
}

void LineColourer::SetSettings(const ColouringSettings& settings) {
  // Equal settings leave the kept states alone, so a caller may set them before every paint at no
  // cost.
  if (settings == settings_) return;
  settings_ = settings;
  TakeCharacters();
  // The kept states were reached with the old toggles, index character and HTML parts, so they
  // would colour later lines wrongly.
  checkpoints_.clear();
  nextLine_ = -1;
}

void LineColourer::TakeCharacters() {
  isToggle_.fill(false);
  isIndexMark_.fill(false);
  // The cast matters where char is signed: a byte such as 0xAF would otherwise become a negative
  // index.
  for (const char ch : settings_.Toggles) isToggle_[static_cast<unsigned char>(ch)] = true;
  for (const char ch : settings_.IndexMarks) isIndexMark_[static_cast<unsigned char>(ch)] = true;
}

void LineColourer::LinesChanged(int first) {
  // The state at the start of `first` itself goes too. The last character of the line above was
  // judged with this line's first character as its neighbour, so a change here can alter it.
  checkpoints_.erase(checkpoints_.lower_bound(first), checkpoints_.end());
  if (nextLine_ >= first) nextLine_ = -1;
}

unsigned char LineColourer::FirstCharacterOf(int line) const {
  // The indentation is skipped because it is no text of the paragraph. A line past the end or
  // without content gives 0, which then matches no real neighbour.
  if (line >= text_.LineCount()) return 0;
  const std::string_view text = text_.LineText(line);
  const std::size_t prefix = static_cast<std::size_t>(text_.LinePrefix(line));
  return prefix < text.size() ? static_cast<unsigned char>(text[prefix]) : 0;
}

LineColourer::State LineColourer::StateAt(int line, int& paragraphStart) {
  if (line == nextLine_) {
    paragraphStart = next_.paragraphStart;
    return next_.state;
  }
  // Back to the paragraph's start or to a kept state, whichever comes first.
  auto kept = checkpoints_.upper_bound(line);
  // upper_bound finds the first key behind `line`, so the entry before it is the nearest one at or
  // above the line; -1 stands for none.
  const int keptLine = kept == checkpoints_.begin() ? -1 : (--kept)->first;
  State state;
  int from = line;
  // A paragraph start met on the way back ends the walk first, so a checkpoint that belongs to an
  // earlier paragraph is not used.
  for (;; --from) {
    if (from == keptLine) {
      state = kept->second.state;
      paragraphStart = kept->second.paragraphStart;
      break;
    }
    if (text_.IsParagraphStart(from)) {
      paragraphStart = from;
      break;
    }
  }
  for (int l = from; l < line; ++l) {
    const std::string_view text = text_.LineText(l);
    RunCharacters(state, text.substr(static_cast<std::size_t>(text_.LinePrefix(l))), FirstCharacterOf(l + 1), nullptr);
    if ((l + 1 - paragraphStart) % kCheckpointSpacing == 0) checkpoints_[l + 1] = {state, paragraphStart};
  }
  return state;
}

// For each character the openings change the state first, then the colour is chosen, then the
// closings take effect. That order gives an opening and a closing character the colour of the part
// they enclose.
void LineColourer::RunCharacters(State& s, std::string_view content, unsigned char next, std::uint8_t* fore) const {
  const std::uint32_t options = settings_.Options;
  const std::uint32_t html = settings_.Html;
  const unsigned char indexChar =
      (options & kColourIndexWords) != 0 ? static_cast<unsigned char>(settings_.IndexChar) : 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(content[i]);
    const unsigned char after = i + 1 < content.size() ? static_cast<unsigned char>(content[i + 1]) : next;
    // Toggles: a doubled toggle character stands for itself.
    const bool toggle = isToggle_[c] && s.previous != c && after != c;
    // `nesting` counts the different toggle characters that are on. Turning on two gives 2, and
    // turning off either one leaves 1, so they need not close in the order they opened.
    if (toggle) {
      s.toggleOn.flip(c);
      s.nesting += s.toggleOn.test(c) ? 1 : -1;
    }
    // Index markers and index words.
    bool marker = false;
    // With '#' as index character, "#word" marks up to the first character that is no spelling
    // letter. In "#:two words;" the ':' right after it switches from a word to a phrase, which
    // runs to the next ':' or ';'.
    if (indexChar != 0) {
      if (c == indexChar) {
        marker = true;
        s.indexWord = true;
        s.phrase = false;
      } else if (c == ':' && s.previous == indexChar) {
        marker = true;
        s.phrase = true;
        s.indexWord = false;
      } else if (s.phrase && (c == ':' || c == ';')) {
        marker = true;
        s.phrase = false;
      } else if (s.indexWord && !IsSpellLetter(c)) {
        s.indexWord = false;
      }
    }
    // HTML tags, quoted values and entities.
    bool bracket = false;
    bool quoteOpened = false;
    bool innerOpened = false;
    const bool isQuote = c == '"' || c == '\'';
    if ((html & kHtmlTags) != 0) {
      if (!s.tag) {
        if (c == '<') s.tag = bracket = true;
      } else if (s.quote == 0) {
        if (isQuote && (html & kHtmlQuotedValues) != 0) {
          s.quote = static_cast<char>(c);
          quoteOpened = true;
        } else if (c == '>') {
          bracket = true;
        }
      } else if (s.innerQuote == 0 && isQuote && static_cast<char>(c) != s.quote) {
        s.innerQuote = static_cast<char>(c);
        innerOpened = true;
      }
    }
    if ((html & kHtmlEntities) != 0 && c == '&') s.entity = true;

    if (fore != nullptr) {
      // The first test that holds wins, so a toggle character inside a tag gets the tag's colour.
      // The state is kept up even for parts whose option is off.
      std::uint8_t colour = kColourText;
      if (bracket)
        colour = kColourTagBracket;
      else if (s.entity)
        colour = kColourEntity;
      else if (s.innerQuote != 0)
        colour = kColourInnerQuote;
      else if (s.quote != 0)
        colour = kColourQuoted;
      else if (s.tag)
        colour = kColourTag;
      else if (toggle)
        colour = kColourMarker;
      else if ((marker || isIndexMark_[c]) && (options & kColourIndexMarkers) != 0)
        colour = kColourMarker;
      else if (s.nesting > 0 && (options & kColourToggledText) != 0)
        colour = kColourToggled;
      else if ((s.indexWord || s.phrase) && (options & kColourIndexWords) != 0)
        colour = kColourIndexWord;
      fore[i] = colour;
    }

    if (s.tag && s.quote == 0 && c == '>') s.tag = false;
    // The opened flags stop a quote from closing the value it has just opened. Closing the outer
    // quote also drops an inner one still open, as the apostrophe in "it's" leaves it.
    if (s.quote != 0 && !quoteOpened && static_cast<char>(c) == s.quote) {
      s.quote = 0;
      s.innerQuote = 0;
    } else if (s.innerQuote != 0 && !innerOpened && static_cast<char>(c) == s.innerQuote) {
      s.innerQuote = 0;
    }
    // The ';' has taken the entity's colour by now, since the flag falls after the colour was
    // chosen.
    if (s.entity && c == ';') s.entity = false;
    s.previous = c;
  }
}

bool LineColourer::ColourLine(int line, int first, int last, const SpellMarking& spelling, std::vector<ColourPair>& out) {
  // The result has one plain pair per column even when the line does not exist; with `last` below
  // `first` it is empty.
  out.assign(static_cast<std::size_t>(std::max(0, last - first + 1)), ColourPair{});
  if (line < 0 || line >= text_.LineCount() || out.empty()) return false;
  const std::string_view text = text_.LineText(line);
  const int prefix = text_.LinePrefix(line);
  const std::string_view content = text.substr(static_cast<std::size_t>(prefix));
  const int length = static_cast<int>(text.size());
  const bool hard = text_.IsHardLineEnd(line);
  // Column `col` (from 1) of the drawn range, or nullptr.
  auto at = [&](int col) -> ColourPair* {
    return col >= first && col <= last ? &out[static_cast<std::size_t>(col - first)] : nullptr;
  };
  // Ranges are clipped to the drawn columns here, so the rules below can name columns of the whole
  // line.
  auto foreFrom = [&](int from, int to, std::uint8_t fore) {
    for (int col = std::max(from, first); col <= std::min(to, last); ++col) at(col)->fore = fore;
  };
  auto markEnd = [&](std::uint8_t back) {
    if (ColourPair* mark = at(length + 1); mark != nullptr && settings_.ShowLineEnds) mark->back = back;
  };
  const std::uint8_t plainEnd = hard ? kColourHardEnd : kColourSoftEnd;
  if (!settings_.On) {
    markEnd(plainEnd);
    return false;
  }

  int paragraphStart = line;
  State state;
  // A paragraph's first line starts from the empty state, whatever was left open in the paragraph
  // above.
  if (!text_.IsParagraphStart(line)) state = StateAt(line, paragraphStart);
  const std::string_view head = text_.LineText(paragraphStart);
  const bool startsHere = paragraphStart == line;
  const std::uint32_t options = settings_.Options;
  const bool commands = (options & kColourDotCommands) != 0;

  // Two dots are tested before one, as a comment would otherwise pass for a command. Heading text
  // needs the line right above to be a whole paragraph of its own, hence the test that it starts
  // one.
  LineKind kind = LineKind::RunningText;
  if (head.size() >= 2 && head[0] == '.' && head[1] == '.')
    kind = startsHere ? LineKind::CommentStart : LineKind::CommentContinuation;
  else if (!head.empty() && head[0] == '.')
    kind = head.find(":=") != std::string_view::npos ? LineKind::Assignment : LineKind::DotCommand;
  else if (paragraphStart > 0 && text_.IsParagraphStart(paragraphStart - 1) &&
           IsHeadingOrTitle(text_.LineText(paragraphStart - 1)))
    kind = LineKind::HeadingText;

  switch (kind) {
    case LineKind::CommentStart:
      if (commands) foreFrom(1, 2, kColourCommand);
      if ((options & kColourComments) != 0) foreFrom(3, length, kColourComment);
      markEnd(kColourComment);
      return false;
    case LineKind::CommentContinuation:
      if ((options & kColourComments) != 0) foreFrom(prefix + 1, length, kColourComment);
      return false;
    case LineKind::Assignment:
      // The name before ":=" is the command, what follows its value.
      if (startsHere) {
        // `p` is the column of the ':'. For ".x:=5" it is 3, so columns 1 to 2 are the name and
        // the value starts at column 5, while ":=" keeps the text colour.
        const int p = static_cast<int>(head.find(":=")) + 1;
        foreFrom(1, p - 1, kColourCommand);
        foreFrom(p + 2, length, kColourParameter);
      } else {
        foreFrom(prefix + 1, length, kColourParameter);
      }
      return false;
    case LineKind::DotCommand: {
      if (!commands) {
        markEnd(hard ? kColourCommandEnd : kColourSoftEnd);
        return false;
      }
      if (head.size() >= 3 && Upper(head[1]) == 'P' && Upper(head[2]) == 'A') {
        // The whole drawn width is filled, past the end of the text too, so no line-end mark is
        // set.
        for (ColourPair& pair : out) pair = {kColourPageBreak, kColourPageBreakBack};
        return false;
      }
      if (startsHere) {
        foreFrom(1, 3, kColourCommand);
        foreFrom(4, length, kColourParameter);
      } else {
        foreFrom(prefix + 1, length, kColourParameter);
      }
      markEnd(hard ? kColourCommandEnd : kColourSoftEnd);
      return false;
    }
    case LineKind::HeadingText:
      if ((options & kColourHeadings) != 0) foreFrom(prefix + 1, length, kColourHeading);
      break;
    case LineKind::RunningText: {
      std::vector<std::uint8_t> fore(content.size());
      // Behind a hard end there is no neighbour: a toggle that ends this paragraph does not pair
      // up with one that begins the next.
      const unsigned char next = hard ? 0 : FirstCharacterOf(line + 1);
      // The rules run over the whole line even if few columns are drawn, because the state at its
      // end is needed for the line below.
      RunCharacters(state, content, next, fore.data());
      for (std::size_t i = 0; i < fore.size(); ++i)
        if (ColourPair* pair = at(prefix + 1 + static_cast<int>(i))) pair->fore = fore[i];
      if (!hard) {
        // These are the stores StateAt reads. Lines drawn from the top down find their state in
        // `next_` and need no second run; after a hard end there is nothing to hand on.
        if ((line + 1 - paragraphStart) % kCheckpointSpacing == 0) checkpoints_[line + 1] = {state, paragraphStart};
        nextLine_ = line + 1;
        next_ = {state, paragraphStart};
      }
      break;
    }
  }
  markEnd(plainEnd);

  // Words the spelling list lacks.
  if (spelling.dictionary == nullptr) return false;
  if (spelling.deferLine) return true;
  // A match sets the background alone, so the foreground from the rules above stays visible.
  for (const WordSpan& word : SplitIntoWords(content)) {
    if (spelling.dictionary->IsKnownWord(content.substr(word.start, word.length))) continue;
    const int from = prefix + 1 + static_cast<int>(word.start);
    for (int col = std::max(from, first); col <= std::min(from + static_cast<int>(word.length) - 1, last); ++col)
      at(col)->back = kColourUnknownWord;
  }
  return false;
}

}  // namespace editor
