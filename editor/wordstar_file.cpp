/*
 * Turns WordStar bytes into editor text, and editor text back into WordStar bytes. On import,
 * TopLevel sends control sequences to Sequence and other bytes through CharacterStep to Character;
 * note text inside a sequence goes back into TopLevel. Character decides by flags and by the last
 * three source bytes, which CharacterStep shifts only after the byte is handled. On export, Run
 * gathers text in line_, breaks it when it outgrows margin_, and WriteLine encodes the pieces
 * through Put. Both classes carry state from byte to byte, so one object serves one conversion.
 */
#include "editor/wordstar_file.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace editor {

namespace {

constexpr unsigned char kCR = 0x0D;
constexpr unsigned char kLF = 0x0A;
constexpr unsigned char kSequenceStart = 0x1D;
constexpr unsigned char kExtendedStart = 0x1B;
constexpr unsigned char kExtendedEnd = 0x1C;
constexpr unsigned char kSoftReturn = 0x8D;
constexpr unsigned char kSoftHyphen = 0x1F;
constexpr unsigned char kSoftSpace = 0xA0;
constexpr unsigned char kPrintToggle = 0x14;
constexpr unsigned char kIndexMark = 0xAF;
constexpr unsigned char kSuperscriptTwo = 0xFD;
constexpr unsigned char kSuperscriptThree = 0xFC;
constexpr unsigned char kSectionSign = 0xF5;
constexpr unsigned char kSoftHyphen850 = 0xF0;
// Without this limit a sequence whose closing byte never comes would swallow the rest of the
// document.
constexpr int kLongestSequence = 20000;
// Sequences nested deeper than this are read as plain bytes.
constexpr std::size_t kDeepestSequence = 64;
constexpr std::size_t kExportMargin = 78;

class Importer {
 public:
  Importer(std::string_view bytes, unsigned char indentChar, bool tabsAsBlanks)
      : bytes_(bytes), indent_(indentChar), tabsAsBlanks_(tabsAsBlanks) {
    // The converted text rarely outgrows its source by more than a fifth.
    out_.reserve(bytes.size() + bytes.size() / 5 + 1000);
  }

  WordStarImport Run() {
    while (next_ < bytes_.size()) TopLevel(Byte(next_++));
    // Back moves only position_, so bytes that were taken back may still lie behind it.
    out_.resize(position_);
    return WordStarImport{std::move(out_), softHyphens_, tooLong_};
  }

 private:
  unsigned char Byte(std::size_t at) const { return static_cast<unsigned char>(bytes_[at]); }

  void Emit(unsigned char ch) {
    if (position_ < out_.size())
      out_[position_] = static_cast<char>(ch);
    else
      out_.push_back(static_cast<char>(ch));
    ++position_;
  }
  void Back(std::size_t count) { position_ -= std::min(position_, count); }

  void TopLevel(unsigned char b) {
    if (b == kSequenceStart) {
      // Sequence and TopLevel call each other for nested sequences, so the depth limit bounds the
      // recursion; past it only the start byte is dropped.
      if (counters_.size() < kDeepestSequence) Sequence();
      return;
    }
    if (blankAfterGenerated_) {
      blankAfterGenerated_ = false;
      if (b == ' ') return;
    }
    CharacterStep(b);
  }

  void CharacterStep(unsigned char b) {
    Character(b);
    third_ = second_;
    second_ = last_;
    last_ = b;
  }

  void Character(unsigned char b) {
    // Must come first: the byte after an extended character and the one after a soft return are
    // swallowed whatever they are.
    if (skipNext_) {
      skipNext_ = false;
      return;
    }
    if (skipNextBlank_ && b != kSoftReturn && b != kLF) {
      // Only the byte after the soft hyphen (and its soft line end) may go.
      skipNextBlank_ = false;
      if (b == ' ') return;
    }
    // The byte after an extended start keeps its high bit, which ordinary text loses below: 0x1B
    // 0xE1 0x1C gives 0xE1.
    if ((last_ & 0x7F) == kExtendedStart) {
      Emit(b == 0x15 ? kSectionSign : b);
      skipNext_ = true;
      return;
    }
    if ((b & 0x7F) == kExtendedStart) return;
    if (b == kSoftReturn) {
      // The soft line end becomes the blank between two words, unless a blank is there already or
      // a soft hyphen split the word.
      if (last_ != ' ' && last_ != kSoftHyphen) Emit(' ');
      skipNext_ = true;
      firstLineOfParagraph_ = false;
      return;
    }
    if (b == kSoftHyphen) {
      skipNextBlank_ = true;
      ++softHyphens_;
      return;
    }
    if (b == kSoftSpace) {
      if (firstLineOfParagraph_) Emit(indent_);
      return;
    }
    // The opening toggle and the digit were already written as text, so both are taken back: 0x14
    // '2' 0x14 leaves the single byte 0xFD.
    if (b == kPrintToggle && second_ == kPrintToggle && (last_ == '2' || last_ == '3')) {
      Back(2);
      Emit(last_ == '2' ? kSuperscriptTwo : kSuperscriptThree);
      return;
    }
    // At a line's start ".I3" becomes ".3", the form in which Sequence writes paragraph styles;
    // the digit overwrites the I.
    if (third_ == kLF && second_ == '.' && (last_ == 'I' || last_ == 'i') && b >= '1' && b <= '6') {
      Back(1);
      Emit(b);
      return;
    }
    if (b == 0) {
      Emit(kIndexMark);
      return;
    }
    if (b == 0x1A) return;
    if (b == kCR) {
      if (dotLine_ && indent_ != 0)
        for (std::size_t i = position_; i-- > 0 && out_[i] == ' ';) out_[i] = static_cast<char>(indent_);
      firstLineOfParagraph_ = true;
      dotLine_ = false;
      Emit(kCR);
      return;
    }
    if (b == '.' && last_ == kLF) dotLine_ = true;
    Emit(b & 0x7F);
  }

  // Reads one sequence from behind its start byte. Counts 1 and 2 give the length, low byte first,
  // count 3 the kind, and the end is the first kSequenceStart at or after count length + 2: length
  // bytes 0x0C 0x00 end it at count 14 at the earliest. Every open counter advances with each
  // byte, so an outer sequence also counts the bytes of those nested in it.
  void Sequence() {
    counters_.push_back(0);
    bool note = false;
    bool tab = false;
    bool paragraphStyle = false;
    int length = 5;
    unsigned char low = 0;
    unsigned char high = 0;
    unsigned char fill = ' ';
    unsigned char styleValue = 0;
    // A sequence opened while a note's leading blanks are skipped writes nothing, but is still
    // read to its end to keep the outer counters right. Taken once, since this sequence may set
    // inNoteStart_ itself.
    const bool inheritedSkip = inNoteStart_;
    while (next_ < bytes_.size()) {
      for (int& counter : counters_) ++counter;
      const unsigned char c = Byte(next_++);
      const int count = counters_.back();
      if (count == 1) low = c;
      if (count == 2) {
        high = c;
        length = high * 256 + low;
      }
      if (!inheritedSkip) {
        if (count == 3) {
          if (c == 3 || c == 4 || c == 5) {
            note = true;
            CharacterStep('[');
          }
          if (c == 9) tab = true;
          if (c == 0x0D) paragraphStyle = true;
          if (c == 0x15) CharacterStep(0x01);
        }
        if (tab && count == 8) fill = c;
        if (tab && count == 9) {
          if (c == 0xFF) {
            CharacterStep(' ');
          } else {
            const bool blanks = tabsAsBlanks_ && (fill == ' ' || fill == '#');
            // A count of 5 with fill '#' gives five blanks if tabsAsBlanks_ is set, else five soft
            // spaces, which Character drops outside a paragraph's first line.
            for (int i = 0; i < c; ++i) CharacterStep(blanks ? ' ' : kSoftSpace);
          }
        }
        if (paragraphStyle && count == 6) styleValue = c;
      }
      // Tested before note text is passed on, or the closing byte would open a nested sequence in
      // TopLevel.
      if (c == kSequenceStart && count >= length + 2) break;
      if (!inheritedSkip && note && count >= 9) {
        if (count == 9) inNoteStart_ = true;
        if (c != ' ' && c != kSequenceStart) inNoteStart_ = false;
        // The length bytes repeated at the end can equal kSequenceStart and must not reach
        // TopLevel as the start of a sequence.
        const bool skip = (c == ' ' && inNoteStart_) || (c == kSequenceStart && count == length && low == kSequenceStart) ||
                          (count == length + 1 && high == kSequenceStart);
        if (!skip) TopLevel(c);
      }
      if (count > kLongestSequence) {
        tooLong_ = true;
        break;
      }
    }
    if (!inheritedSkip && note) {
      // The repeated length bytes went through TopLevel like text, so written bytes are taken back
      // before the bracket closes.
      Back(4);
      CharacterStep(']');
    }
    if (!inheritedSkip && paragraphStyle) {
      // A style value of 2 gives the line ".2". Passing through CharacterStep leaves last_ at kLF,
      // so the text that follows counts as a line's start; TopLevel drops one blank before it.
      for (const unsigned char ch : {static_cast<unsigned char>('.'), static_cast<unsigned char>(styleValue + 48), kCR, kLF})
        CharacterStep(ch);
      blankAfterGenerated_ = true;
    }
    counters_.pop_back();
  }

  std::string_view bytes_;
  std::size_t next_ = 0;
  unsigned char indent_;
  bool tabsAsBlanks_;
  std::string out_;
  std::size_t position_ = 0;
  // These values stand for a line end before the document, so that a dot on its first line is
  // recognised.
  unsigned char last_ = kLF;
  unsigned char second_ = kCR;
  unsigned char third_ = 0;
  bool skipNext_ = false;
  bool skipNextBlank_ = false;
  bool firstLineOfParagraph_ = true;
  bool dotLine_ = false;
  bool blankAfterGenerated_ = false;
  bool inNoteStart_ = false;
  int softHyphens_ = 0;
  bool tooLong_ = false;
  std::vector<int> counters_;
};

class Exporter {
 public:
  Exporter(unsigned char indentChar, const std::function<std::optional<bool>(std::string_view)>& wrapCommand)
      : indent_(indentChar), wrapCommand_(wrapCommand) {}

  std::string Run(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      line_ += c;
      // A line with one leading dot is a command and stays unbroken; a second dot lifts that
      // again.
      if (line_.size() == 1 && c == '.') dotLine_ = true;
      if (line_.size() == 2 && line_[0] == '.' && c == '.') dotLine_ = false;
      // The column of the last indentation character becomes the hanging width of the lines Break
      // starts: two letters and the character give 3.
      if (indent_ != 0 && static_cast<unsigned char>(c) == indent_ && line_.size() < margin_) indentWidth_ = line_.size();
      // Breaking at a blank right before the paragraph's end would leave an empty last line.
      if (c == ' ' && i + 1 < text.size() && text[i + 1] == '\r') blankBeforeEnd_ = true;
      if (line_.size() > margin_ && !dotLine_ && !blankBeforeEnd_) Break();
      if (c == '\n' && line_.size() >= 2 && line_[line_.size() - 2] == '\r') EndParagraph();
    }
    WriteLine(line_, End::Last);
    return std::move(out_);
  }

 private:
  enum class End { Soft, Hard, Last };

  void Break() {
    const std::size_t blank = line_.rfind(' ');
    if (blank == std::string::npos) {
      WriteLine(line_, End::Soft);
      line_.clear();
      return;
    }
    WriteLine(line_.substr(0, blank), End::Soft);
    line_ = std::string(indentWidth_, static_cast<char>(indent_)) + line_.substr(blank + 1);
  }

  void EndParagraph() {
    line_.resize(line_.size() - 2);
    if (!line_.empty()) {
      if (const std::optional<bool> on = wrapCommand_ ? wrapCommand_(line_) : std::nullopt)
        margin_ = *on ? kExportMargin : 250;
    }
    WriteLine(line_, End::Hard);
    line_.clear();
    indentWidth_ = 0;
    dotLine_ = false;
    blankBeforeEnd_ = false;
  }

  void WriteLine(std::string line, End end) {
    // A right-margin line sets the margin of the lines after it.
    if (line.size() >= 5 && line[0] == '.' && std::toupper(static_cast<unsigned char>(line[1])) == 'R' &&
        std::toupper(static_cast<unsigned char>(line[2])) == 'M') {
      std::size_t at = 3;
      while (at < line.size() && line[at] == ' ') ++at;
      std::size_t digits = at;
      while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits]))) ++digits;
      // Reading at most six digits keeps std::stoul from overflowing; ".RM 20" gives 35 and ".RM
      // 999" gives 250.
      if (digits > at) margin_ = std::clamp<std::size_t>(std::stoul(line.substr(at, std::min<std::size_t>(digits - at, 6))), 35, 250);
    }
    if (end == End::Hard && line.find(static_cast<char>(kIndexMark)) == std::string::npos) {
      while (!line.empty() && (line.back() == ' ' || (indent_ != 0 && static_cast<unsigned char>(line.back()) == indent_)))
        line.pop_back();
    }
    const bool dotCommand = !line.empty() && line[0] == '.';
    for (const char ch : line) Put(static_cast<unsigned char>(ch), dotCommand);
    if (end == End::Hard) {
      out_ += "\r\n";
      softComment_ = false;
    } else if (end == End::Soft) {
      if (line.size() >= 2 && line[0] == '.' && line[1] == '.') softComment_ = true;
      if (!softComment_) {
        // Import adds no blank where one precedes the soft return, so a single one remains between
        // the words.
        if (line.empty() || line.back() != ' ') out_ += ' ';
        out_ += static_cast<char>(kSoftReturn);
        out_ += '\n';
      }
    }
  }

  // The order of the tests matters: the bytes with a meaning of their own also lie above 0x7F and
  // must be caught before the general extended form.
  void Put(unsigned char ch, bool dotCommand) {
    if (indent_ != 0 && ch == indent_) {
      out_ += dotCommand ? ' ' : static_cast<char>(kSoftSpace);
    } else if (ch == kIndexMark) {
      out_ += '\0';
    } else if (ch == kSuperscriptTwo || ch == kSuperscriptThree) {
      out_ += static_cast<char>(kPrintToggle);
      out_ += ch == kSuperscriptTwo ? '2' : '3';
      out_ += static_cast<char>(kPrintToggle);
    } else if (ch == kSoftHyphen850) {
      out_ += static_cast<char>(kSoftHyphen);
    } else if (ch == kSectionSign) {
      out_ += "\x1B\x15\x1C";
    } else if (ch > 0x7F) {
      out_ += static_cast<char>(kExtendedStart);
      out_ += static_cast<char>(ch);
      out_ += static_cast<char>(kExtendedEnd);
    } else if (ch != 0 && ch != kCR && ch != kLF) {
      out_ += static_cast<char>(ch);
    }
  }

  unsigned char indent_;
  // Held by reference, so the function must outlive the Exporter, as it does within
  // ExportWordStar's one statement.
  const std::function<std::optional<bool>(std::string_view)>& wrapCommand_;
  std::string out_;
  std::string line_;
  std::size_t margin_ = kExportMargin;
  std::size_t indentWidth_ = 0;
  bool dotLine_ = false;
  bool blankBeforeEnd_ = false;
  bool softComment_ = false;
};

}  // namespace

WordStarImport ImportWordStar(std::string_view bytes, unsigned char indentChar, bool tabsAsBlanks) {
  return Importer(bytes, indentChar, tabsAsBlanks).Run();
}

std::string ExportWordStar(std::string_view text, unsigned char indentChar,
                           const std::function<std::optional<bool>(std::string_view)>& wrapCommand) {
  return Exporter(indentChar, wrapCommand).Run(text);
}

}  // namespace editor
