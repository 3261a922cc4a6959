#include "reverse/ipf_to_source.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "parser/scanner.h"
#include "platform/paths.h"
#include "reverse/import_files.h"

namespace {

// Index entries collected before one line end is written.
constexpr std::size_t kIndexEntryPlaces = 50;
constexpr std::size_t kIndexEntryLength = 80;
constexpr std::size_t kMaxTagLength = 255;
// A running line that soft line ends may break after this column.
constexpr int kSoftBreakColumn = 60;

// The characters that the reader looks at one by one: the starts of tags
// and entities, line ends, blanks (soft line breaks), dots (control lines)
// and NUL.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> table{};
  for (unsigned char ch : {':', '&', '\r', '\n', ' ', '.', '\0'}) table[ch] = true;
  return table;
}();

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

// The characters of the entities, in IBM code page 850.
char EntityChar(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    char ch;
  } kEntities[] = {{"per", '.'},    {"colon", ':'},  {"amp", '&'},    {"dot", '\xFA'},
                   {"Ae", '\x8E'},  {"ae", '\x84'},  {"Oe", '\x99'},  {"oe", '\x94'},
                   {"Ue", '\x9A'},  {"ue", '\x81'},  {"Beta", '\xE1'}};
  for (const auto& entity : kEntities)
    if (entity.name == name) return entity.ch;
  return 0;
}

class IpfConversion {
 public:
  explicit IpfConversion(Core& core) : c(core) {}

  void Run(ImportInput& input);
  std::string& Output() { return out_; }

 private:
  void Character(int ch);
  // Characters that are neither tag, entity, line end, blank nor dot.
  void TextRun(std::string_view run);
  void EndEntity();
  void EndTag();
  void ControlLine();
  void IndexEntry();
  void DropRestOfLine();
  void ListItem();
  void Artwork();
  void Highlight(char digit);

  // The character output: running text with its column, blanks at line
  // ends and soft line breaks.
  void Emit(char ch, bool doubleToggles);
  void WriteRaw(std::string_view text) { out_ += text; }
  // Ends the running line: a line end, the index entries read since, and
  // the column back at the line's start.
  void FlushLine();
  char Translated(char ch) const {
    return c.IniSettings.IsoCodepage ? static_cast<char>(c.Cp850ToIsoTable[Code(ch)]) : ch;
  }
  char Toggle(int place) const {
    const std::string& markers = c.MarkerString;
    return place < static_cast<int>(markers.size()) ? markers[place] : 0;
  }
  void WriteToggle(int place) {
    WritePendingBlank();
    if (const char ch = Toggle(place)) out_ += ch;
  }
  void WritePendingBlank() {
    if (!blankPending_) return;
    blankPending_ = false;
    Emit(' ', false);
  }

  Core& c;
  ImportInput* in_ = nullptr;
  std::string out_;

  char prev_ = '\n';  // a control line may stand on the first line
  // The input line so far is empty or ends with a blank or a tag: its line
  // end adds no blank.
  bool lineEndsQuiet_ = true;
  bool inTag_ = false;
  bool inQuotes_ = false;
  std::string tag_;
  bool inEntity_ = false;
  std::string entity_;
  int column_ = 0;
  char lastEmitted_ = 0;
  bool blankPending_ = false;
  bool paragraphPending_ = false;
  bool linesMode_ = false;
  int listDepth_ = 0;
  bool orderedListMode_ = false;
  std::vector<std::string> indexEntries_;
  bool manyEntriesReported_ = false;
};

void IpfConversion::Run(ImportInput& input) {
  in_ = &input;
  for (int ch = input.Next(); ch >= 0; ch = input.Next()) {
    if (inTag_ || inEntity_ || kSpecial[static_cast<unsigned char>(ch)]) {
      Character(ch);
      continue;
    }
    // A run of plain text characters at once.
    const std::string_view ahead = input.FromLastByte();
    std::size_t length = 1;
    while (length < ahead.size() && !kSpecial[static_cast<unsigned char>(ahead[length])]) ++length;
    if (length < 2) {
      Character(ch);
      continue;
    }
    input.Skip(length - 1);
    TextRun(ahead.substr(0, length));
  }
  // The last line and the index entries read after its start.
  if (column_ > 0 || !indexEntries_.empty()) FlushLine();
}

void IpfConversion::Character(int code) {
  const char ch = static_cast<char>(code);
  if (inEntity_) {
    if (ch == '.')
      EndEntity();
    else if (entity_.size() < kMaxTagLength)
      entity_ += ch;
  } else if (inTag_) {
    if (ch == '\'' || ch == '"') inQuotes_ = !inQuotes_;
    if (ch == '.' && !inQuotes_) {
      inTag_ = false;
      EndTag();
      return;  // the tag's end is no character of the text
    }
    if (tag_.size() < kMaxTagLength) tag_ += Upper(ch);
  } else if (ch == '&') {
    inEntity_ = true;
    entity_.clear();
  } else if (ch == '.' && prev_ == '\n') {
    ControlLine();
    return;
  } else if (ch == ':') {
    inTag_ = true;
    inQuotes_ = false;
    tag_.clear();
  } else {
    Emit(ch, true);
  }
  // A new line is quiet until it holds text: an empty line adds no blank.
  if (ch == '\n') lineEndsQuiet_ = true;
  else if (ch != '\r') lineEndsQuiet_ = !inTag_ && !inEntity_ && ch == ' ';
  prev_ = ch;
}

void IpfConversion::TextRun(std::string_view run) {
  WritePendingBlank();
  for (char ch : run) {
    const char written = Translated(ch);
    out_ += written;
    if (c.MarkerSet[Code(written)]) out_ += written;
  }
  column_ += static_cast<int>(run.size());
  lastEmitted_ = run.back();
  prev_ = run.back();
  lineEndsQuiet_ = false;
}

void IpfConversion::EndEntity() {
  inEntity_ = false;
  if (const char ch = EntityChar(entity_)) {
    Emit(ch, true);
  } else {
    WritePendingBlank();
    WriteRaw("??");
    Report(c, "unbekanntes &" + entity_ + ". Text nach \"??\" suchen!", "Unknown &" + entity_ + ". Search \"??\" !",
           true);
  }
  lineEndsQuiet_ = false;
  prev_ = '.';
}

// "." at the start of a line: an IPF control line, dropped; ".br" breaks
// the line.
void IpfConversion::ControlLine() {
  std::string line;
  int ch;
  while ((ch = in_->Next()) >= 0 && ch != '\n')
    if (line.size() < 2) line += Upper(static_cast<char>(ch));
  if (line == "BR") FlushLine();
  prev_ = '\n';
  lineEndsQuiet_ = true;
}

void IpfConversion::DropRestOfLine() {
  int ch;
  while ((ch = in_->Next()) >= 0 && ch != '\n') {
  }
  prev_ = '\n';
  lineEndsQuiet_ = true;
}

void IpfConversion::IndexEntry() {
  std::string entry;
  int ch;
  while ((ch = in_->Next()) >= 0 && ch != '\n')
    if (ch != '\r' && entry.size() < kIndexEntryLength) entry += static_cast<char>(ch);
  prev_ = '\n';
  lineEndsQuiet_ = true;
  if (indexEntries_.size() >= kIndexEntryPlaces) {
    // The line's entries go out early, so that none is lost.
    if (!manyEntriesReported_) {
      Report(c, "Mehr als 50 Indexeintr\x84ge vor einem Zeilenende: die Zeile wird fr\x81her beendet.",
             "More than 50 index entries before one line end: the line is ended early.", false);
      manyEntriesReported_ = true;
    }
    FlushLine();
  }
  indexEntries_.push_back(std::move(entry));
}

void IpfConversion::Highlight(char digit) {
  // Toggle places: 1 italic, 2 bold, 3 underline, 4 red, 5 cyan, 6 blue.
  switch (digit) {
    case '1': WriteToggle(1); break;
    case '2': WriteToggle(2); break;
    case '3': WriteToggle(2); WriteToggle(1); break;
    case '4': WriteToggle(6); break;
    case '5': WriteToggle(3); break;
    case '6': WriteToggle(3); WriteToggle(1); break;
    case '7': WriteToggle(3); WriteToggle(2); break;
    case '8': WriteToggle(4); break;
    case '9': WriteToggle(5); break;
    default: break;
  }
}

void IpfConversion::ListItem() {
  const std::string& listChars = c.IniSettings.ListChars;
  int depth = listDepth_;
  if (depth == 0) {
    Report(c, "Listenpunkt au\xE1" "erhalb einer Liste: er wird ein Punkt der ersten Ebene.",
           "List item outside a list: it becomes an item of the first level.", true);
    depth = 1;
  }
  if (depth > static_cast<int>(listChars.size())) {
    Report(c,
           "Problem bei sortierter/unsortierer Liste: nicht genug list chars in der Ini-Datei definiert",
           "Sorted/unsorted list problem: not enough list chars in ini file defined - edit ini file!", true);
    c.Reporter->JobFinished(kJobSourceError);
  }
  FlushLine();
  out_ += listChars[depth - 1];
  out_ += ' ';
}

void IpfConversion::Artwork() {
  const std::size_t at = tag_.find("NAME=");
  if (at == std::string::npos) {
    Report(c, "kein Dateiname in Befehl " + tag_, "no filename in command " + tag_, true);
    return;
  }
  std::string name = tag_.substr(std::min(tag_.size(), at + 6));
  std::size_t end = name.find('\'');
  if (end == std::string::npos) end = name.find('"');
  if (end != std::string::npos) name.erase(end);
  FlushLine();
  WriteRaw(".BM " + name + "\r\n");
}

void IpfConversion::EndTag() {
  const std::string& t = tag_;
  lineEndsQuiet_ = true;
  prev_ = '.';
  const bool digitAfterHp = t.size() == 3 && StartsWith(t, "HP") && t[2] >= '1' && t[2] <= '9';
  const bool digitAfterEhp = t.size() == 4 && StartsWith(t, "EHP") && t[3] >= '1' && t[3] <= '9';
  if (t == "P") {
    FlushLine();
    FlushLine();
  } else if (t.size() >= 2 && t[0] == 'H' && t[1] >= '1' && t[1] <= '6') {
    FlushLine();
    FlushLine();
    WriteRaw(std::string(".") + t[1] + "\r\n");
    paragraphPending_ = true;
  } else if (digitAfterHp || digitAfterEhp) {
    Highlight(t.back());
  } else if (t == "CGRAPHIC" || t == "XMP") {
    FlushLine();
    WriteRaw(".FM OFF\r\n");
    linesMode_ = true;
  } else if (t == "ECGRAPHIC" || t == "EXMP") {
    FlushLine();
    WriteRaw(".FM ON\r\n");
    linesMode_ = false;
  } else if (t == "LINES" || t == "ELINES") {
    linesMode_ = t == "LINES";
  } else if (StartsWith(t, "OL") || StartsWith(t, "UL")) {
    if (listDepth_ == 0) {
      FlushLine();
      const bool ordered = t[0] == 'O';
      if (ordered != orderedListMode_) {
        FlushLine();
        WriteRaw(ordered ? ".OL\r\n" : ".UL\r\n");
        orderedListMode_ = ordered;
      }
    }
    ++listDepth_;
  } else if (StartsWith(t, "EOL") || StartsWith(t, "EUL")) {
    if (listDepth_ > 0) {
      --listDepth_;
    } else {
      Report(c, "Listenende ohne Listenanfang: es wird \x81" "bergangen.",
             "List end without a list start: it is passed over.", true);
    }
  } else if (t == "LI") {
    ListItem();
  } else if (StartsWith(t, "ARTWORK")) {
    Artwork();
  } else if (t == "TITLE") {
    WriteRaw(".TI\r\n");
    paragraphPending_ = true;
  } else if (StartsWith(t, "I1")) {
    IndexEntry();
  } else if (StartsWith(t, "I2")) {
    // A second-level entry: its text up to the line end is no running text.
    DropRestOfLine();
  }
}

void IpfConversion::Emit(char ch, bool doubleToggles) {
  if (ch == '\n') {
    if (paragraphPending_) {
      FlushLine();
      FlushLine();
      paragraphPending_ = false;
    } else if (linesMode_) {
      FlushLine();
    } else if (!lineEndsQuiet_) {
      // Running text flows on: a blank before the next text, none at the
      // end of the line.
      blankPending_ = true;
    }
    lastEmitted_ = ch;
    return;
  }
  if (ch == 0 || ch == '\r') {
    lastEmitted_ = ch;
    return;
  }
  WritePendingBlank();
  // With soft line ends a blank past the column ends the running line, but
  // not after a sentence end, where a line end would read as a hard one.
  if (ch == ' ' && c.IniSettings.SoftReturns && column_ + 1 > kSoftBreakColumn &&
      !SentenceEndTable[Code(lastEmitted_)]) {
    FlushLine();
  } else {
    ++column_;
    const char written = Translated(ch);
    out_ += written;
    if (doubleToggles && c.MarkerSet[Code(written)]) out_ += written;
  }
  lastEmitted_ = ch;
}

void IpfConversion::FlushLine() {
  blankPending_ = false;
  column_ = 0;
  out_ += "\r\n";
  for (const std::string& entry : indexEntries_) {
    out_ += ".IN ";
    for (char ch : entry) out_ += Translated(ch);
    out_ += "\r\n";
  }
  indexEntries_.clear();
}

}  // namespace

void IpfToSource(Core& c) {
  c.NoErrorSoFar = 1;
  Report(c, "R\x81" "ckw\x84rts-Konvertierung IPF nach Quillmark", "reverse conversion mode IPF to Quillmark", false);
  if (c.IniSettings.WordStarFormat) {
    Report(c, "IPF nach WordStar wird nicht unterst\x81tzt", "IPF to WordStar not supported", true);
    c.Reporter->JobFinished(kJobNotSupported);
  }
  ImportInput input;
  const std::string fsIpf = FindImportInput(c.IpfFileName);
  if (fsIpf.empty() || !input.Open(fsIpf)) {
    Report(c, "IPF-Datei nicht gefunden.", "IPF file not found.", true);
    c.Reporter->JobFinished(kJobMissingInput);
  }
  c.MarkerString = c.IniSettings.Toggles;
  BuildMarkerSet(c);
  const std::string target = c.ImportTargetName;
  RefuseOverwritingInput(c, target, {fsIpf});
  c.Reporter->WriteLine(c.IpfFileName + " --> " + target, false);

  IpfConversion conversion(c);
  conversion.Output().reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, platform::FileSize(fsIpf))));
  try {
    conversion.Run(input);
  } catch (const JobStop&) {
    // A stop keeps the text converted so far.
    WriteImportedFile(c, target, conversion.Output());
    throw;
  }
  WriteImportedFile(c, target, conversion.Output());
  c.JobSucceeded = 1;
}
