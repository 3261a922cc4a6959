// The heading pass: the heading tree, the named pages, the button headings
// and the footnote flags of every page.
#include "generator/heading_tree.h"

#include <string>
#include <unordered_set>

#include "core/core_state.h"
#include "generator/run_state.h"
#include "parser/link_pass.h"
#include "parser/scanner.h"

namespace {

constexpr char kCR = '\r';

// Text without a blank is returned whole, and text that begins with a blank gives an empty word.
// The result is a view into `text` and must not outlive it.
std::string_view FirstWord(std::string_view text) {
  const std::size_t blank = text.find(' ');
  return blank == std::string_view::npos ? text : text.substr(0, blank);
}

// The state of one heading pass beyond the globals.
struct HeadingPass {
  // The pass keeps references to the core and its run state, so `c.Run` must be set before the
  // pass is built and stay in place until it ends.
  explicit HeadingPass(Core& core) : c(core), run(*core.Run) {}

  Core& c;
  GeneratorRunState& run;
  Byte urlSection = 0;      // between ".URL" and ".LO"/".EX"
  int previousLevel = 0;    // level of the last heading; 0 before the first
  HeadingNode* pageStart = nullptr;  // the heading that started the current page
  // The current chain: per level 1..6 the heading of the chain on exactly that
  // level, or null.
  std::array<HeadingNode*, kHeadingLevels + 1> chain{};
  // The page for which an ".ID" was last taken (named or refused).
  bool idTaken = false;
  std::int32_t idPage = 0;
  // The names of `PageNameList`, upper case.
  std::unordered_set<std::string> pageNameKeys;

  // `LevelCursor` holds the newest heading in the slot of its own level and in all deeper ones, so
  // the slot of `previousLevel` gives the last heading read.
  HeadingNode* CurrentHeading() const {
    return previousLevel == 0 ? nullptr : c.LevelCursor[previousLevel];
  }

  void Run();
  void CheckFootnote();
  void Command();
  void Heading(int level);
  HeadingNode* PlaceNode(int level);
  void PageIdentifier();
  void ContextIdentifier();
  void FootnoteMarkers();
  // Reads the next character when the line goes on; false at its end.
  bool ReadOnLine();
};

// True can also mean that the line end itself was just read, so callers that need a character test
// for `kCR` as well. Each character read here is checked for a footnote start, because the main
// loop does not see it again.
bool HeadingPass::ReadOnLine() {
  if (AtSourceEnd(c) || c.CurChar == kCR) return false;
  ReadSourceChar(c);
  CheckFootnote();
  return true;
}

// A footnote start counts only while markers are in force, the condition is true and a heading has
// been read.
void HeadingPass::CheckFootnote() {
  if (run.FootnotesEnabled != 1 || c.ConditionTrue == 0 || previousLevel == 0) return;
  if (c.CurChar != run.NoteBeginChar) return;
  // Both the heading that began the page and the current one are marked. They differ when a deeper
  // heading shares its parent's page.
  if (pageStart != nullptr) pageStart->HasFootnotes = 1;
  if (HeadingNode* current = CurrentHeading()) current->HasFootnotes = 1;
  if (c.CurrentPage < 0) return;
  const std::size_t page = static_cast<std::size_t>(c.CurrentPage);
  // The flags grow on demand: page 5 with three entries present makes six, the new ones 0. Readers
  // must therefore treat a page beyond the end as one without footnotes.
  if (c.TopicFootnoteFlags.size() <= page) c.TopicFootnoteFlags.resize(page + 1, 0);
  c.TopicFootnoteFlags[page] = 1;
}

// Each turn reads one character, handles a command if a dot-command line starts there, and then
// skips plain text. The skip gets the footnote character only under the conditions that
// `CheckFootnote` tests, so it can pass over more text at other times.
void HeadingPass::Run() {
  for (const PageNameNode& named : c.PageNameList) pageNameKeys.insert(UpperCaseStr(named.Name));
  while (!AtSourceEnd(c)) {
    ReadSourceChar(c);
    CheckFootnote();
    if (AtDotCommandLine(c)) Command();
    // Inside a line only a footnote start matters.
    SkipPlainText(c, run.FootnotesEnabled == 1 && c.ConditionTrue != 0 && previousLevel != 0,
                  run.NoteBeginChar);
  }
}

// A dot-command line, its dot in `CurChar`.  Afterwards the main loop reads
// the rest of the line.
void HeadingPass::Command() {
  // A dot alone on its line is no command.
  if (!ReadOnLine() || c.CurChar == kCR) return;
  const char second = c.CurChar;
  if (second >= '1' && second <= '6' && c.ConditionTrue != 0) {
    Heading(second - '0');
    return;
  }
  std::string code(1, second);
  if (ReadOnLine() && c.CurChar != kCR) code += c.CurChar;
  code = UpperCaseStr(code);

  // Under a false condition headings and all other commands are passed over, but the conditional
  // ones must still be followed, or the pass would not find the end of the skipped part.
  if (c.ConditionTrue == 0) {
    HandleConditionalCommand(c, code, true);
    return;
  }
  if (code == "UR") {
    urlSection = 1;
  } else if (code == "LO") {
    urlSection = 0;
    run.ExPending = 0;
  } else if (code == "FA" || code == "WA") {
    // The split is only noted here; the next heading takes it over and clears it.
    if (c.NoFramesMode == 0) c.SplitPending = 1;
  } else if (code == "<>" || code == "><") {
    run.BrowseSequence = 1;
  } else if (code == "EX") {
    // ".EX" with an argument sets the pending state, and a bare ".EX" ends it. Both close the
    // ".URL" section.
    ReadCommandArgument(c);
    run.ExPending = c.CommandArgument.empty() ? 0 : 1;
    urlSection = 0;
  } else if (code == "ID") {
    if (c.TargetFlags.TargetHtml != 0) {
      PageIdentifier();
    } else if (c.TargetFlags.TargetIpf != 0) {
      // no use for it in this pass
    } else if (c.TargetFlags.TargetRtf != 0) {
      ContextIdentifier();
    }
  } else if (code == "FU") {
    FootnoteMarkers();
  } else {
    HandleConditionalCommand(c, code, true);
  }
}

// The command does two jobs: it may name the current page, and it may make the current heading the
// target of a navigation button. The second is done even when the name was refused.
void HeadingPass::PageIdentifier() {
  ReadCommandArgument(c);
  const std::string word = Cut(FirstWord(c.CommandArgument), kPageNameCapacity);
  // Only the first ".ID" of a page that gets this far is considered, and none within a ".URL" or
  // ".EX" section.
  if (c.ProjectSettings.NoId == 0 && urlSection == 0 && run.ExPending == 0 &&
      !(idTaken && idPage == c.CurrentPage) &&
      (c.PageNameList.empty() || c.PageNameList.back().Page != c.CurrentPage)) {
    // Set before the name is checked, so that a refused name also uses up the page's one attempt
    // and a second ".ID" brings no further message.
    idTaken = true;
    idPage = c.CurrentPage;
    bool usable = IsUsablePageName(word);
    std::string key;
    if (usable) {
      key = UpperCaseStr(word);
      if (pageNameKeys.count(key) != 0) usable = false;
    }
    if (usable) {
      PageNamesChanged(c);
      PageNameNode& node = c.PageNameList.emplace_back();
      node.Page = c.CurrentPage;
      node.Name = word;
      pageNameKeys.insert(std::move(key));
    } else {
      // Reported at the command's own line: the argument has been read up to
      // its line end, which already counts as the next line.
      const std::int32_t line = c.LineNumber;
      // The line number is lowered for the message only and restored below, since the reader goes
      // on counting from it.
      if (c.CurChar == kCR) c.LineNumber = line - 1;
      c.Reporter->ErrorAtLine(
          "Seitenname \"" + word + "\" (.ID) ist vergeben oder unzul\x84ssig, die Seite bekommt ihre Nummer",
          "page name \"" + word + "\" (.ID) is taken or not allowed, the page keeps its number",
          kErrorAlways);
      c.LineNumber = line;
    }
  }
  HeadingNode* current = CurrentHeading();
  if (current == nullptr) return;
  const std::string lower = LowerCaseStr(c, word);
  for (const NavigationRow& row : c.FirstLastLineItems) {
    for (const NavigationItem& item : row) {
      // The code is used as an index, so values outside the array are passed over. A later ".ID"
      // with the same item name replaces the heading stored before.
      if (item.Name == lower && item.Code >= 1 && item.Code < c.ButtonHeading.size()) {
        c.ButtonHeading[item.Code] = current;
      }
    }
  }
}

// The argument is read before the section test, so the line is consumed even when the identifier
// is not taken. A later ".ID" under the same heading replaces the earlier one.
void HeadingPass::ContextIdentifier() {
  HeadingNode* current = CurrentHeading();
  if (current == nullptr) return;
  ReadCommandArgument(c);
  if (urlSection != 0 || run.ExPending != 0) return;
  current->ContextId = std::make_unique<std::string>(FirstWord(c.CommandArgument));
}

// ".FU" without a marker turns footnotes off for the text that follows, but `FootnotesPresent`
// stays set once any markers were given.
void HeadingPass::FootnoteMarkers() {
  const std::optional<FootnoteMarkerPair> markers =
      ReadFootnoteMarkers(c, [this] { return ReadOnLine() && c.CurChar != kCR; });
  if (!markers) {
    run.FootnotesEnabled = 0;
    return;
  }
  run.FootnotesEnabled = 1;
  run.NoteBeginChar = markers->Begin;
  run.NoteEndChar = markers->End;
  run.FootnotesPresent = 1;
}

// Places a new node at `level` below the heading of the chain one level up
// from it (the nearest shallower one after a level jump), after that heading's
// last child.
HeadingNode* HeadingPass::PlaceNode(int level) {
  // Nodes are held by pointer, so the raw pointers in the tree, the cursors and the buttons stay
  // valid while the vector grows. `HeadingNodeLevels` must grow in step, one entry per node.
  c.HeadingNodes.push_back(std::make_unique<HeadingNode>());
  c.HeadingNodeLevels.push_back(static_cast<Byte>(level));
  HeadingNode* node = c.HeadingNodes.back().get();

  // After ".1" and ".3", slot 2 still holds the ".1" heading, so the ".3" heading becomes its
  // child.
  HeadingNode* parent = level > 1 ? c.LevelCursor[level - 1] : nullptr;
  // The parent's last child is the chain's heading right below the parent;
  // for a top-level heading it is the chain's heading on level 1.
  const int parentLevel = [&] {
    for (int k = level - 1; k >= 1; --k)
      if (chain[k] != nullptr && chain[k] == parent) return k;
    return 0;
  }();
  HeadingNode* lastChild = nullptr;
  // The search goes on below the next level because of level jumps. After ".1", ".3", ".2" it
  // finds the ".3" heading, and the ".2" heading becomes its sibling, not a second first child.
  for (int k = parentLevel + 1; k <= kHeadingLevels; ++k) {
    if (chain[k] != nullptr) {
      lastChild = chain[k];
      break;
    }
  }
  if (lastChild != nullptr) {
    lastChild->NextSibling = node;
  } else if (parent != nullptr) {
    parent->FirstChild = node;
  }
  // Deeper entries belong to the branch just left. If they stayed, a later heading could be linked
  // to a node of that branch.
  for (int k = parentLevel + 1; k <= kHeadingLevels; ++k) chain[k] = nullptr;
  chain[level] = node;
  // Filling the deeper slots too lets a level jump find its parent without a search.
  for (int k = level; k <= kHeadingLevels; ++k) c.LevelCursor[k] = node;
  return node;
}

// Numbering comes first, because the page and number stored in the node are taken from the
// counters after it. `previousLevel` changes last, since the jump check needs the old value.
void HeadingPass::Heading(int level) {
  OnHeadingNumbering(c, level);
  if (level > c.DeepestLevel) c.DeepestLevel = static_cast<Byte>(level);
  CheckUserBreak(c);

  HeadingNode* node = nullptr;
  if (c.HeadingTree == nullptr) {
    if (level != 1) {
      c.Reporter->ErrorAtLine("erste \x9A" "berschrift mu\xE1 .1 sein", "first header has to be .1",
                              kErrorAlways);
      c.Reporter->JobFinished(kJobSourceError);
    }
    node = PlaceNode(level);
    c.HeadingTree = node;
    pageStart = node;
  } else {
    // A jump such as from 1 to 3 is reported, but the heading is still placed and the run goes on.
    if (level > previousLevel + 1) {
      const std::string from(1, static_cast<char>('0' + previousLevel));
      const std::string to(1, static_cast<char>('0' + level));
      c.Reporter->ErrorAtLine("Sprung in der Gliederungshierarchie von " + from + " auf " + to,
                              "heading level has jumped from " + from + " to " + to, kErrorAlways);
    }
    node = PlaceNode(level);
  }
  // With `NewFileLevel` 2, headings ".1" and ".2" start a page, while ".3" stays on the page
  // before it unless a split is active.
  if (level <= c.IniSettings.NewFileLevel || c.SplitActive != 0) {
    ApplyPageNumberOverride(c);
    pageStart = node;
  }
  c.LastPageNumber = c.CurrentPage;

  SkipRestOfLine(c);
  c.Reporter->ProgressStep();

  node->Number = c.HeadingCounter;
  node->Page = c.CurrentPage;
  node->StartsSplit = c.SplitPending;
  if (c.SplitPending != 0) c.DocumentHasSplit = 1;
  // Position and line are taken after the heading line has been skipped, so they point behind it
  // and not at the heading itself.
  node->TextPos = c.SourceBuffer.ReadPos;
  node->Line = c.LineNumber;

  previousLevel = level;
  c.SplitPending = 0;
}

}  // namespace

// The raw pointers are cleared before the nodes they point to are destroyed. `PageNamesChanged` is
// called after the list is emptied, as it is after each change to the list.
void ClearHeadingTree(Core& c) {
  c.HeadingTree = nullptr;
  c.LevelCursor.fill(nullptr);
  c.ButtonHeading.fill(nullptr);
  c.HeadingNodes.clear();
  c.HeadingNodeLevels.clear();
  c.HeadingWalkIndex = 0;
  c.DeepestLevel = 0;
  c.LastPageNumber = 0;
  c.TopicFootnoteFlags.clear();
  c.PageNameList.clear();
  PageNamesChanged(c);
  c.DocumentHasSplit = 0;
}

// The old tree goes first, then the source pass is started, and only then is the page set to -1,
// meaning that no page has begun. A source without a heading ends the job.
void IndexHeadings(Core& c) {
  ClearHeadingTree(c);
  GeneratorRunState& run = *c.Run;
  run.FootnotesPresent = 0;
  run.ExPending = 0;
  run.FootnotesEnabled = 0;
  StartSourcePass(c);  // numbering, condition state, reader, CurChar := CR
  c.CurrentPage = -1;

  HeadingPass pass(c);
  pass.Run();

  if (c.HeadingCounter < 1) {
    Report(c, "Es mu\xE1 mindestens eine \x9A" "berschrift (.1) enthalten sein!",
           "You have to write at least one heading (.1) !", true);
    c.Reporter->JobFinished(kJobSourceError);
  }
  // The index counts from 0: twelve headings give 11. The check above keeps it from falling below
  // 0.
  run.LastHeadingIndex = c.HeadingCounter - 1;
  if (c.TargetFlags.TargetIpf) CheckIpfNumber(c, c.HeadingCounter, "\x9A" "berschrift", "heading");
}

// `next` must put the character it reads into `c.CurChar` and return false at the line end. One
// blank before the markers is skipped, so ".FU {}" and ".FU{}" give the same pair.
std::optional<FootnoteMarkerPair> ReadFootnoteMarkers(const Core& c, const std::function<bool()>& next) {
  if (!next()) return std::nullopt;
  if (c.CurChar == ' ' && !next()) return std::nullopt;
  FootnoteMarkerPair markers;
  markers.Begin = c.CurChar;
  // With a single marker the line end closes the note.
  markers.End = next() ? c.CurChar : kCR;
  return markers;
}

// The size test covers pages for which no flag was ever set, and the test for a negative page must
// come before the cast.
bool IsFootnoteFrameset(const Core& c, std::int32_t page) {
  return !c.NoFramesMode && !c.IniSettings.ScriptFootnotes && page >= 0 &&
         static_cast<std::size_t>(page) < c.TopicFootnoteFlags.size() &&
         c.TopicFootnoteFlags[static_cast<std::size_t>(page)] != 0;
}

// The highest number itself is still accepted; the first one above it stops the job.
void CheckIpfNumber(Core& c, std::uint32_t number, std::string_view german, std::string_view english) {
  if (number <= kIpfHighestNumber) return;
  const std::string n = std::to_string(number);
  const std::string highest = std::to_string(kIpfHighestNumber);
  Report(c,
         "Zu viele \x9A" "berschriften f\x81r IPF: " + std::string(german) + " Nummer " + n + " \x81" "bersteigt " +
             highest + ", die h\x94" "chste Nummer, die der IPF-Compiler annimmt. Programmabbruch.",
         "Too many headings for IPF: " + std::string(english) + " number " + n + " exceeds " + highest +
             ", the highest number the IPF compiler takes. Program stopped.",
         true);
  c.Reporter->JobFinished(kJobSourceError);
}

// Walks the headings in source order, one per call, and fills `LevelCursor` as the heading pass
// did. It returns null after the last heading. The caller passes the level of the heading it has
// reached; values outside 1 to 6 are clamped.
HeadingNode* MoveLevelCursor(Core& c, int level) {
  if (level < 1) level = 1;
  if (level > kHeadingLevels) level = kHeadingLevels;
  // Clearing slot 1 of the cursor restarts the walk. The first heading is always on level 1 and
  // fills that slot again, so the restart happens once.
  if (c.LevelCursor[1] == nullptr) c.HeadingWalkIndex = 0;
  if (c.HeadingWalkIndex >= c.HeadingNodes.size()) return nullptr;
  HeadingNode* node = c.HeadingNodes[c.HeadingWalkIndex++].get();
  for (int k = level; k <= kHeadingLevels; ++k) c.LevelCursor[k] = node;
  return node;
}

// Refuses path characters, control codes and names that the run's own pages use. The fixed names
// are compared in upper case, so "index" is refused like "INDEX".
bool IsUsablePageName(std::string_view word) {
  if (word.empty() || word == "." || word == "..") return false;
  for (char ch : word) {
    const unsigned code = Code(ch);
    if (ch == '/' || ch == '\\' || ch == ':' || code < 32 || code == 127) return false;
  }
  const std::string upper = UpperCaseStr(word);
  static constexpr std::string_view kFixedPages[] = {"INDEX", "INDXA", "INDXF", "INDXI",
                                                     "IDX_W", "NOTES", "EMPTY"};
  for (std::string_view fixed : kFixedPages)
    if (upper == fixed) return false;
  // "N" and digits, optionally followed by one of the frame letters.
  if (upper.size() >= 2 && upper[0] == 'N') {
    // "N12" and "n12f" are refused, "N12X" is allowed. In "NF" no digit is left once the frame
    // letter is taken off, so it is allowed too.
    std::size_t end = upper.size();
    const char last = upper[end - 1];
    if (last == 'F' || last == 'T' || last == 'N') --end;
    bool digits = end > 1;
    for (std::size_t i = 1; i < end; ++i)
      if (upper[i] < '0' || upper[i] > '9') digits = false;
    if (digits) return false;
  }
  return true;
}
