/*
 * Inserts ready-made dot commands into the text of an editor, at a place worked out from the
 * cursor. InsertDotTemplate() checks the command and the cursor line, opens one edit step and lets
 * a short-lived TemplateRun pick the template by its identifier. Depending on the template, the
 * lines go beside the cursor's paragraph, to the nearest heading or table, to the head of the text
 * or right at the cursor. Questions, choices and refusals go through TemplateHost, hints through
 * the editor's prefix text. TemplateRun counts lines from 1 and TBothEditor from 0, so line
 * numbers change by one wherever they pass between the two.
 */
#include "editor/dot_templates.h"

#include <algorithm>

#include "platform/paths.h"

namespace editor {

namespace {

// Lines 1 and 2 hold the title; the guarded templates never go there.
constexpr int kFirstFreeLine = 3;
// The title and ".IU" are looked for among this many leading lines.
constexpr int kHeadLines = 20;
// A longer condition is cut when IfOrEnd() copies it into the ".END" line.
constexpr std::size_t kMaxConditionLength = 199;
// Cuts the name shown in the list of graphic characters; the character itself stands in front of
// it and is never lost.
constexpr std::size_t kMaxListItemText = 199;

char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch; }

// The line begins with "." and the two letters `command` (compared in capitals).
bool IsCommand(std::string_view line, std::string_view command) {
  // `command` must be two capitals. Only two letters are compared, so "EN" finds ".END" and "EL"
  // finds ".ELSE", and whatever follows them is left to the caller.
  return line.size() >= 3 && line[0] == '.' && Upper(line[1]) == command[0] && Upper(line[2]) == command[1];
}

void NoCursorMessage(TemplateHost& host, const TemplateSettings& settings) {
  host.Message(settings.German ? "Positionieren Sie zuvor den Text-Cursor an der gew\x81nschten Textstelle!"
                               : "Please move the text cursor to the position of your choice!",
               1);
}

bool IsHeadingLine(std::string_view line) { return line.size() >= 2 && line[0] == '.' && line[1] >= '1' && line[1] <= '6'; }

// Carries out one command. It holds only references, so the text, the settings and the host must
// outlive it. Nothing found in the text is kept between calls: each template searches again,
// because an insertion moves the line numbers.
class TemplateRun {
 public:
  TemplateRun(TBothEditor& text, const TemplateSettings& settings, TemplateHost& host)
      : text_(text), settings_(settings), host_(host) {}

  void Run(CommandId id);

 private:
  // --- Lines, counted from 1 ---
  int LineCount() const { return text_.LineCount(); }
  int CursorLine() const { return text_.Cursor().line + 1; }
  std::string_view Line(int n) const { return text_.LineText(n - 1); }
  bool EndsHard(int n) const { return n < 1 || n > LineCount() || text_.IsHardLineEnd(n - 1); }
  // The text of the dot command that starts at line `n`: the whole
  // paragraph when line `n` begins one with "."; empty otherwise.
  std::string CommandAt(int n) const {
    // Only the first line of a paragraph gives a result, so a long command broken over several
    // lines is seen once by the loops that call this for each line.
    if (n < 1 || n > LineCount() || !text_.IsParagraphStart(n - 1)) return {};
    const std::string_view first = Line(n);
    if (first.empty() || first[0] != '.') return {};
    return text_.ParagraphText(n - 1);
  }
  std::string Msg(std::string_view german, std::string_view english) const {
    return std::string(settings_.German ? german : english);
  }
  void Prompt(std::string_view german, std::string_view english) { text_.ShowPrefixText(Msg(german, english)); }
  void Refuse(std::string_view german, std::string_view english, int kind) const {
    host_.Message(Msg(german, english), kind);
  }
  void ConditionPrompt() { Prompt("Geben Sie hier die gew\x81nschte Bedingung ein", "enter here the condition string"); }

  // --- Insertion points ---
  int ParagraphStartLine() const;
  int ParagraphEndLine() const;
  std::optional<int> FindChapterLine() const;
  std::optional<int> FindTableLine() const;
  std::optional<int> SearchOutwards(bool (*test)(std::string_view)) const;

  // --- Changes ---
  // Inserts `lines` so that the first becomes line `n` (behind the text
  // when `n` lies beyond it; in front of the next paragraph when line `n`
  // continues one); returns the paragraph index of the first.
  int InsertLines(int n, const std::vector<std::string>& lines);
  // The cursor on the `index`th line inserted from paragraph `first`, at `col`.
  void CursorOnInserted(int first, int index, int col);
  // Replaces the paragraph starting at line `n` by `line`.
  void ReplaceLine(int n, const std::string& line);
  // Inserts `insert` at the cursor's place in its line (at the line's end
  // when the cursor stands behind it); the cursor goes behind the first
  // `cursorAfter` characters of it.
  void InsertAtCursor(const std::string& insert, std::size_t cursorAfter);
  // Inserts `insert` into line `n` before column `col`.
  void InsertInLine(int n, int col, const std::string& insert);
  bool TextContains(char ch) const;

  // --- The templates' parts ---
  void After(const std::vector<std::string>& lines, int cursorOffset, int col);
  void InFront(const std::string& line, int col);
  void Heading(int level);
  void TwoLevelList(bool sorted);
  // Inserts `lines` at the head of the text unless a line of the leading
  // dot commands holds `command`; true when inserted.
  bool HeadCommand(std::string_view command, const std::vector<std::string>& lines, int cursorLine, int cursorCol);
  void Frame(bool horizontal);
  void ChapterId();
  void Counters();
  void DuplicateHeading();
  void TableOption(const std::string& option, CommandId id);
  std::optional<char> ChooseFontLetter();
  void InsertFontLine();
  bool ToggleBlock();
  void Graphic(CommandId id);
  std::optional<char> ChooseGraphicChar();
  void ReuseGraphicChar();
  void HtmlFile();
  char FindIndexMarker() const;
  void MarkBlock(char marker, bool turned);
  void MarkWord(char marker);
  void InsertIndexLine(int n, bool turned);
  void MarkAuto(bool turned);
  void Footnote(bool otherFont);
  void IfOrEnd();
  void AutoMargin();

  std::string On() const { return Msg("AN", "ON"); }
  std::string Off() const { return Msg("AUS", "OFF"); }
  std::string FontCommand() const { return Msg("SN", "SF"); }
  // Falls back to a blank when the settings name no character for this depth, so the list
  // templates keep their columns.
  char ListChar(std::size_t depth) const {
    return depth < settings_.ListChars.size() ? settings_.ListChars[depth] : ' ';
  }

  TBothEditor& text_;
  const TemplateSettings& settings_;
  TemplateHost& host_;
};

// --- Insertion points ---

int TemplateRun::ParagraphStartLine() const {
  int line = CursorLine();
  if (line < LineCount() && EndsHard(line)) ++line;
  while (line > 2 && !EndsHard(line - 1)) --line;
  // A paragraph that starts on line 1 is never split.
  if (line == 2 && !EndsHard(1)) line = 1;
  return line;
}

int TemplateRun::ParagraphEndLine() const {
  int line = CursorLine();
  if (line > 2 && EndsHard(line - 1)) --line;
  while (!EndsHard(line) && line < LineCount()) ++line;
  return line;
}

std::optional<int> TemplateRun::SearchOutwards(bool (*test)(std::string_view)) const {
  int up = CursorLine();
  int down = up;
  const int last = LineCount();
  do {
    // Each side stops at its end of the text and stays a valid line number while the other goes
    // on.
    up = std::max(1, up - 1);
    down = std::min(last, down + 1);
    // The paragraph test keeps a continuation line that happens to begin with "." from being taken
    // for a command.
    if (text_.IsParagraphStart(up - 1) && test(Line(up))) return up;
    if (text_.IsParagraphStart(down - 1) && test(Line(down))) return down;
  } while (up > 1 || down < last);
  return std::nullopt;
}

std::optional<int> TemplateRun::FindChapterLine() const {
  const std::optional<int> line = SearchOutwards(&IsHeadingLine);
  if (!line) Refuse("keinen Kapitel-Punktbefehl gefunden", "no chapter dot command found", 1);
  return line;
}

std::optional<int> TemplateRun::FindTableLine() const {
  // Asks for more than four characters, that is ".TA " and something behind it, so the bare ".TA"
  // that closes a table is not taken for its beginning.
  const std::optional<int> line =
      SearchOutwards([](std::string_view text) { return text.size() > 4 && IsCommand(text, "TA"); });
  if (!line) Refuse("keine Tabelle (.TA) gefunden.", "no table (.TA) found", 1);
  return line;
}

// --- Changes ---

int TemplateRun::InsertLines(int n, const std::vector<std::string>& lines) {
  // The lines are joined by CR LF without one at the end; the two cases below add the missing one
  // on the side where the old text lies.
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += "\r\n";
    joined += lines[i];
  }
  // Never into the middle of a paragraph.
  if (n >= 1 && n <= LineCount() && !text_.IsParagraphStart(n - 1)) n = text_.ParagraphEnd(n - 1) + 2;
  if (n < 1) n = 1;
  // Behind the last line there is no paragraph to push down, so the line break goes in front of
  // the new text, and the first new paragraph follows the last old one.
  if (n > LineCount()) {
    const int last = LineCount() - 1;
    const int paragraph = text_.ParagraphIndexOf(last) + 1;
    text_.InsertText({last, text_.LineLength(last) + 1}, "\r\n" + joined);
    return paragraph;
  }
  // The new text takes over the index of the paragraph it pushes down. It is read before the
  // insertion, while line `n` still belongs to that paragraph.
  const int paragraph = text_.ParagraphIndexOf(n - 1);
  text_.InsertText({n - 1, 1}, joined + "\r\n");
  return paragraph;
}

void TemplateRun::CursorOnInserted(int first, int index, int col) {
  // Counts in paragraphs, not in lines: an inserted line that is too wide may be broken, but it
  // stays one paragraph, so the following ones are still found.
  text_.SetCursor({text_.FirstLineOfParagraph(first + index), col});
}

void TemplateRun::ReplaceLine(int n, const std::string& line) {
  // The deletion ends behind the last character and leaves the paragraph's line end in place, so
  // the new text does not run into the next paragraph. The cursor goes back to its old line and
  // column.
  const TextPos keep = text_.Cursor();
  const int last = text_.ParagraphEnd(n - 1);
  text_.DeleteRange({n - 1, 1}, {last, text_.LineLength(last) + 1});
  text_.InsertText({n - 1, 1}, line);
  text_.SetCursor(keep);
}

void TemplateRun::InsertInLine(int n, int col, const std::string& insert) {
  // Columns count from 1. The insertion never falls among the first LinePrefix() characters of the
  // line, nor further right than directly behind its last character.
  col = std::clamp(col, text_.LinePrefix(n - 1) + 1, text_.LineLength(n - 1) + 1);
  text_.InsertText({n - 1, col}, insert);
}

void TemplateRun::InsertAtCursor(const std::string& insert, std::size_t cursorAfter) {
  TextPos at = text_.Cursor();
  at.col = std::clamp(at.col, text_.LinePrefix(at.line) + 1, text_.LineLength(at.line) + 1);
  // The end position is behind the whole insertion, so the cursor goes back by the characters that
  // should follow it: for "[]" with `cursorAfter` 1 it goes back by 1 and stands between the
  // brackets. `cursorAfter` must not exceed the length of `insert`.
  const TextPos end = text_.InsertText(at, insert);
  // The inserted characters hold no blank, so no line break falls among them.
  text_.SetCursor({end.line, end.col - static_cast<int>(insert.size() - cursorAfter)});
}

bool TemplateRun::TextContains(char ch) const {
  for (int line = 0; line < LineCount(); ++line)
    if (text_.LineText(line).find(ch) != std::string_view::npos) return true;
  return false;
}

// --- Fixed templates ---

void TemplateRun::After(const std::vector<std::string>& lines, int cursorOffset, int col) {
  const int first = InsertLines(ParagraphEndLine() + 1, lines);
  // `cursorOffset` counts the inserted lines from 1; 0 leaves the cursor alone.
  if (cursorOffset > 0) CursorOnInserted(first, cursorOffset - 1, col);
}

void TemplateRun::InFront(const std::string& line, int col) {
  const int first = InsertLines(ParagraphStartLine(), {line});
  CursorOnInserted(first, 0, col);
}

void TemplateRun::Heading(int level) {
  // The third line is the empty one under the heading command; the cursor goes there so that the
  // heading text can be typed at once.
  After({"", "." + std::to_string(level), "", ""}, 3, 1);
  // The literal is split because a hexadecimal escape takes in all hex digits that follow: without
  // the split the "b" and "e" of the word would become part of it. The other split literals have
  // the same reason.
  Prompt("Geben Sie hier die \x9A" "berschrift ein", "Please enter the heading text here");
}

void TemplateRun::TwoLevelList(bool sorted) {
  const std::string first = std::string(1, ListChar(0)) + " ";
  const std::string second = std::string("  ") + ListChar(1) + " ";
  std::vector<std::string> lines{""};
  if (sorted) lines.emplace_back(".SL");
  for (int group = 0; group < 2; ++group) {
    if (group > 0) lines.emplace_back("");
    lines.insert(lines.end(), {first, second, second});
  }
  if (sorted) lines.emplace_back(".UL");
  // The first list item is the second inserted line, or the third when ".SL" stands in front of
  // it. Column 3 is behind the list character and its blank.
  After(lines, sorted ? 3 : 2, 3);
}

bool TemplateRun::HeadCommand(std::string_view command, const std::vector<std::string>& lines, int cursorLine,
                              int cursorCol) {
  const int last = std::min(kHeadLines, LineCount());
  for (int n = 1; n <= last; ++n) {
    const std::string_view line = Line(n);
    // The leading dot commands end at the first line that is empty or ordinary text; the same
    // command further down does not count.
    if (line.empty() || line[0] != '.') break;
    if (IsCommand(line, command)) {
      // Only "TI" and "IU" have a message here; another command would be reported as ".IU".
      if (command == "TI")
        Refuse(".TI Titel schon vorhanden!", ".TI title already exists", 0);
      else
        Refuse(".IU Gro\xE1schreibung ignorieren schon vorhanden!", ".IU ignore uppercase already exists", 0);
      return false;
    }
  }
  const int first = InsertLines(1, lines);
  CursorOnInserted(first, cursorLine - 1, cursorCol);
  return true;
}

// --- At the nearest heading ---

void TemplateRun::Frame(bool horizontal) {
  const std::optional<int> heading = FindChapterLine();
  if (!heading) return;
  const std::string line = Msg(".FA", ".WA") + (horizontal ? " hori 30" : " verti 30");
  const int first = InsertLines(*heading, {line});
  // The column of the "3" in 30: ".FA hori " has 9 characters and ".FA verti " has 10. Both
  // language forms of the command are equally long, so the columns fit both.
  CursorOnInserted(first, 0, horizontal ? 10 : 11);
  Prompt("\x8Endern Sie die Prozentangabe (Platz Hauptkapitel) ggfs.", "Change the percentage which the main chapter fits");
}

void TemplateRun::ChapterId() {
  const std::optional<int> heading = FindChapterLine();
  if (!heading) return;
  // Takes the line under the heading command as the heading text and goes on to the end of its
  // paragraph.
  int end = std::min(*heading + 1, LineCount());
  while (end < LineCount() && !EndsHard(end)) ++end;
  if (end > LineCount() - 3) InsertLines(LineCount() + 1, {"", "", ""});
  const int first = InsertLines(end + 2, {".ID "});
  CursorOnInserted(first, 0, 5);
  Prompt("Geben Sie hier den Namen f\x81r das Kapitel in einem Wort ein",
         "Type the name of the chapter here (one single word)");
}

void TemplateRun::Counters() {
  const std::optional<int> heading = FindChapterLine();
  if (!heading) return;
  // Counts the headings from the top down to and including the one found. The commands stand in
  // front of that heading, so they get the counts without it: if it is the fifth, and three of the
  // five have a level up to `NewFileLevel`, the lines are ".NR 2" and ".HD 4".
  int headings = 0;
  int files = 0;
  for (int n = 1; n <= *heading; ++n) {
    if (!text_.IsParagraphStart(n - 1) || !IsHeadingLine(Line(n))) continue;
    ++headings;
    if (Line(n)[1] - '0' <= settings_.NewFileLevel) ++files;
  }
  // A number the compiler counts from: never below 0.
  const int first = InsertLines(*heading, {".NR " + std::to_string(std::max(0, files - 1)),
                                           ".HD " + std::to_string(std::max(0, headings - 1))});
  CursorOnInserted(first, 0, 5);
  Prompt("Setzen Sie die Werte jetzt hoch f\x81r sp\x84tere weitere Kapitel!",
         "Enlarge the numbers now to fit the future chapters!");
}

void TemplateRun::DuplicateHeading() {
  const std::optional<int> heading = FindChapterLine();
  if (!heading) return;
  // Collects the answers as the characters behind ".DP" and the level. With yes to every question
  // and font "A", a level 2 heading gets ".DP2##A,". All questions come before the insertion, so a
  // cancel leaves the text as it was.
  std::string options;
  auto ask = [&](std::string_view german, std::string_view english) {
    return host_.AskYesNoCancel(Msg(german, english));
  };
  TemplateAnswer answer = ask("Soll der \x9A" "berschriftstext Querverweis-Ziel sein?",
                              "Does the heading text shall be a link target?");
  if (answer == TemplateAnswer::Cancel) return;
  if (answer == TemplateAnswer::Yes) {
    answer = ask("Soll der \x9A" "berschriftstext in den Index aufgenommen werden?",
                 "Does the heading text shall be shown in the index?");
    if (answer == TemplateAnswer::Cancel) return;
    options = answer == TemplateAnswer::Yes ? "##" : "#";
  }
  answer = ask("Soll der \x9A" "berschriftstext zu Beginn der Seite wiederholt werden?",
               "Does the heading text shall be written again at the beginning of the page?");
  if (answer == TemplateAnswer::Cancel) return;
  if (answer == TemplateAnswer::Yes) {
    // Without a letter the repetition and the question about turning are dropped, but the template
    // still goes in with the link options chosen so far.
    if (const std::optional<char> letter = ChooseFontLetter()) {
      options += *letter;
      answer = ask("Soll der \x9A" "berschriftstext vertauscht werden: statt \"Fritz Meier\" \"Meier, Fritz\"?",
                   "Does the heading text shall be turned: \"Smith, John\" instead of \"John Smith\"?");
      if (answer == TemplateAnswer::Cancel) return;
      if (answer == TemplateAnswer::Yes) options += ',';
    }
  }
  const std::string level(1, Line(*heading)[1]);
  // The second line begins with two dots, the form that the comment template uses for lines that
  // are not processed, so the deactivating command has no effect until one dot is removed.
  const int first = InsertLines(*heading, {".DP" + level + options, "..DP-" + level});
  CursorOnInserted(first, 1, 1);
  Prompt("Benutzen Sie .DP-" + level + " weiter unten zum deaktivieren!",
         "  use .DP-" + level + " below to deactivate this function again!");
}

// --- Tables ---

void TemplateRun::TableOption(const std::string& option, CommandId id) {
  const std::optional<int> table = FindTableLine();
  if (!table) return;
  int optionLine = 0;
  // Looks through the dot commands directly under the table's first line. An option already there
  // is replaced, so the table never gets the same one twice from here; the first other line ends
  // the search.
  for (int n = *table; n <= LineCount(); ++n) {
    const std::string_view line = Line(n);
    if (line.empty() || line[0] != '.' || !text_.IsParagraphStart(n - 1)) break;
    // The two letters are cut out of `option` itself, so it must begin with "." and a two-letter
    // command.
    if (IsCommand(line, {option.data() + 1, 2})) {
      ReplaceLine(n, option);
      optionLine = n;
      break;
    }
  }
  // A new option goes directly behind the paragraph of the ".TA" line, which may cover several
  // lines when the title is long.
  if (optionLine == 0) {
    const int first = InsertLines(text_.ParagraphEnd(*table - 1) + 2, {option});
    optionLine = text_.FirstLineOfParagraph(first) + 1;
  }
  text_.SetCursor({optionLine - 1, 1});
  if (id == IdTableJoinChar) {
    text_.SetCursor({optionLine - 1, 4});
    Prompt("Geben Sie hier das gew\x81nschte Binde-Zeichen statt \"+\" ein", "Enter here an alternate char for \"+\"");
  }
}

// --- Fonts ---

std::optional<char> TemplateRun::ChooseFontLetter() {
  return host_.ChooseFontLetter(Msg("W\x84hlen Sie die gew\x81nschte Schrift aus", "Select the font"));
}

void TemplateRun::InsertFontLine() {
  if (const std::optional<char> letter = ChooseFontLetter())
    InsertLines(ParagraphStartLine(), {"." + FontCommand() + *letter});
}

bool TemplateRun::ToggleBlock() {
  if (!text_.HasBlock()) return false;
  const TextPos begin = text_.BlockBegin();
  const TextPos end = text_.BlockEnd();
  text_.ClearBlock();
  // Up to 10 lines are accepted when the block begins and ends inside them; a difference of 10
  // means 11 lines are touched. The block mark is already cleared at this point, also when the
  // block is refused.
  if (end.line - begin.line >= 10) {
    Refuse("Der Textblock ist sehr gro\xE1. Verwenden Sie besser .SN Schrift Normal!",
           "The text block is very big. Better use .SF and not alternate font!", 1);
    return false;
  }
  const std::string toggle(1, settings_.Toggles.empty() ? '\x02' : settings_.Toggles[0]);
  // The end comes first: if both ends lie on one line, a character inserted at the beginning would
  // shift the end column by one.
  InsertInLine(end.line + 1, end.col, toggle);
  InsertInLine(begin.line + 1, begin.col, toggle);
  return true;
}

// --- Graphics ---

std::optional<char> TemplateRun::ChooseGraphicChar() {
  // Only characters that neither occur in the text nor have a special meaning are offered, so the
  // chosen one can stand for the graphic without changing the sense of existing text.
  return host_.ChooseCharacter(Msg("W\x84hlen Sie ein Zeichen aus, das f\x81r die Grafik steht",
                                   "Choose a special char representing the graphic"),
                               GraphicCharacterOffer(CharactersInText(text_), settings_.SpecialChars));
}

void TemplateRun::Graphic(CommandId id) {
  // These two kinds need a character that stands for the graphic; the others name the file in a
  // ".BM" line of its own.
  const bool inText = id == IdGraphicInText || id == IdFootnoteLinkGraphic;
  char graphic = 0;
  if (inText) {
    const std::optional<char> chosen = ChooseGraphicChar();
    if (!chosen) return;
    graphic = *chosen;
    if (id == IdGraphicInText) InsertAtCursor(std::string(1, graphic), 1);
  }
  const std::optional<std::string> file =
      host_.ChooseFile({Msg("W\x84hlen Sie eine Grafikdatei aus", "Choose a graphics file"), "BMP;GIF",
                        Msg("Grafikdatei", "Graphics File"), "*.BMP;*.GIF;*.bmp;*.gif"});
  if (file) {
    const std::string name = NameWithoutExtension(*file);
    if (inText) {
      // For the character "#" and the file pic.bmp this gives ".BT# pic", and for a footnote link
      // also ".FT#". ReuseGraphicChar() reads the character at index 3 and the name from index 5,
      // so this form must stay the same in both places.
      std::vector<std::string> lines{".BT" + std::string(1, graphic) + " " + name};
      if (id == IdFootnoteLinkGraphic) lines.push_back(".FT" + std::string(1, graphic));
      InsertLines(ParagraphStartLine(), lines);
    } else {
      std::vector<std::string> lines;
      // The line with the alignment must stand in front of the line with the name; at most one of
      // the three is added, and none for `MenuIdGraphic`.
      if (id == IdGraphicCentred) lines.push_back(".BM " + Msg("MITTE", "CENTER"));
      if (id == IdGraphicLeft) lines.push_back(".BM " + Msg("LINKS", "LEFT"));
      if (id == IdGraphicRight) lines.push_back(".BM " + Msg("RECHTS", "RIGHT"));
      lines.push_back(".BM " + name);
      InsertLines(ParagraphEndLine() + 1, lines);
    }
  }
  host_.BringToFront();
}

void TemplateRun::ReuseGraphicChar() {
  std::vector<std::string> items;
  // Offers the graphic characters defined from the top of the text down to the cursor's line. More
  // than five characters are required, so that both the character and a name are there.
  for (int n = 1; n <= CursorLine(); ++n) {
    const std::string command = CommandAt(n);
    if (command.size() > 5 && IsCommand(command, "BT"))
      items.push_back("( " + std::string(1, command[3]) + " )  " + command.substr(5, kMaxListItemText));
  }
  const std::optional<int> chosen = host_.ChooseListItem(Msg("Grafikzeichen", "graphic chars"), items);
  // Covers a cancelled choice as well as an index outside the list, which includes every index
  // when no graphic character was found.
  if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(items.size())) return;
  // Each entry begins with "( ", so the graphic character is at index 2. A change to the entries'
  // form must change this index too.
  const char graphic = items[static_cast<std::size_t>(*chosen)][2];
  const std::string_view line = Line(CursorLine());
  if (!line.empty() && line[0] == '.') {
    Refuse("W\x84hlen Sie zuvor eine Cursorposition im Text aus!", "Choose a cursor position in text first!", 1);
    return;
  }
  InsertAtCursor(std::string(1, graphic), 1);
}

void TemplateRun::HtmlFile() {
  const std::optional<std::string> file =
      host_.ChooseFile({Msg("W\x84hlen Sie eine Datei mit HTML Code aus", "Choose a file with HTML code"),
                        "HTM;HTML;SHTML", Msg("HTML-Datei", "HTML file"),
                        "*.HTM;*.HTML;*.SHTML;*.htm;*.html;*.shtml"});
  if (file) InsertLines(ParagraphEndLine() + 1, {".HF " + NameWithoutExtension(*file)});
  host_.BringToFront();
}

// --- Index marks ---

char TemplateRun::FindIndexMarker() const {
  // Starts with the character of the settings and goes down to the cursor, each command overriding
  // the one before, so the nearest one above the cursor decides.
  char marker = settings_.IndexChar;
  for (int n = 1; n <= CursorLine(); ++n) {
    const std::string_view first = Line(n);
    if (first.size() <= 2 || first[0] != '.') continue;
    if (!IsCommand(first, "ST") && !IsCommand(first, "IC") && !IsCommand(first, "IZ")) continue;
    const std::string command = CommandAt(n);
    // Accepts the character with or without a blank in front: ".IC ~" and ".IC~" both give "~". A
    // bare ".IC" goes back to the character of the settings.
    if (command.size() > 4 && command[3] == ' ')
      marker = command[4];
    else if (command.size() == 4)
      marker = command[3];
    else
      marker = settings_.IndexChar;
  }
  return marker;
}

void TemplateRun::MarkBlock(char marker, bool turned) {
  const TextPos begin = text_.BlockBegin();
  const TextPos end = text_.BlockEnd();
  text_.ClearBlock();
  // Blocks that touch three or more lines are not marked; their block mark has been cleared all
  // the same.
  if (end.line - begin.line >= 2) return;
  // With the marker "~", John Smith becomes ~:John Smith: or, turned, ~:John Smith; in the text.
  // The closing character goes in first so that the column of the beginning stays right.
  InsertInLine(end.line + 1, end.col, turned ? ";" : ":");
  InsertInLine(begin.line + 1, begin.col, std::string(1, marker) + ":");
}

void TemplateRun::MarkWord(char marker) {
  const TextPos at = text_.Cursor();
  const std::string_view line = text_.LineText(at.line);
  const int prefix = text_.LinePrefix(at.line);
  int col = prefix + 1;
  // Goes back from the character before the cursor to the nearest blank. In "the house" with the
  // cursor in column 7, the blank is found at index 3 and the marker goes to column 5, in front of
  // "house". Without a blank it goes to the first column behind the prefix. The minimum covers a
  // cursor that stands behind the line's end.
  for (int i = std::min(at.col - 1, static_cast<int>(line.size())) - 1; i >= prefix; --i) {
    if (line[static_cast<std::size_t>(i)] == ' ') {
      col = i + 2;
      break;
    }
  }
  InsertInLine(at.line + 1, col, std::string(1, marker));
}

void TemplateRun::InsertIndexLine(int n, bool turned) {
  const int first = InsertLines(n, {turned ? Msg(".IV ", ".IT ") : std::string(".IN ")});
  // All three commands are four characters long with their blank, so column 5 is always directly
  // behind.
  CursorOnInserted(first, 0, 5);
  Prompt("Geben Sie hier den Ausdruck f\x81r Index und Querverweis-Ziel ein",
         "enter here the phrase for the index entry and link target");
}

void TemplateRun::MarkAuto(bool turned) {
  const char marker = FindIndexMarker();
  if (text_.HasBlock()) {
    MarkBlock(marker, turned);
    return;
  }
  const std::string_view line = Line(CursorLine());
  if (line.empty() || line[0] == '.')
    InsertIndexLine(CursorLine() + 1, turned);
  else if (CursorLine() > 1)
    MarkWord(marker);
}

// --- Footnotes ---

void TemplateRun::Footnote(bool otherFont) {
  // The footnote characters in force: those of the nearest ".FU" line above.
  std::string pair;
  int pairLine = 0;
  for (int n = CursorLine(); n >= 2; --n) {
    const std::string command = CommandAt(n);
    if (command.size() <= 2 || !IsCommand(command, "FU")) continue;
    if (command.size() > 5 && command[3] == ' ')
      pair = command.substr(4, 2);
    else if (command.size() == 5)
      pair = command.substr(3, 2);
    pairLine = n;
    break;
  }
  if (!pair.empty()) {
    if (otherFont) {
      // Asked before anything is changed, so a cancel leaves the text as it was. The same holds
      // for the question further down.
      const std::optional<char> letter = ChooseFontLetter();
      if (!letter) return;
      ReplaceLine(pairLine, ".FU" + pair + FontCommand() + *letter);
    }
  } else {
    // A pair is taken only if neither of its characters occurs anywhere in the text; otherwise
    // brackets already written would count as footnote characters.
    if (!TextContains('[') && !TextContains(']')) {
      pair = "[]";
    } else if (!TextContains('{') && !TextContains('}')) {
      pair = "{}";
    } else {
      Refuse("Sowohl eckige [] als auch geschweifte Klammern {} sind benutzt. \x9A" "berlegen Sie sich bitte "
             "geeignete Sonderzeichen und erzeugen Sie die Fu\xE1noten von Hand.",
             "Both [] and {} brackets are already used. Please think about not used other chars and create the "
             "footnotes manually.",
             2);
      return;
    }
    std::string line = ".FU" + pair;
    if (otherFont) {
      const std::optional<char> letter = ChooseFontLetter();
      if (!letter) return;
      line += FontCommand() + *letter;
    }
    InsertLines(ParagraphStartLine(), {line});
  }
  // Puts both characters in and the cursor between them, ready for the footnote's contents.
  InsertAtCursor(pair, 1);
  Prompt("Schreiben Sie hier den Inhalt der Fu\xE1note", "Type here the contents of the footnote");
}

// --- Conditions and switches ---

void TemplateRun::IfOrEnd() {
  bool open = false;
  bool elsePart = false;
  std::string condition;
  // Goes up from the cursor to the nearest ".IF" or ".EN...". An end command found first means
  // that the condition above is closed, so a new one is begun; an ".IF" found first is closed
  // instead.
  for (int n = CursorLine(); n >= 2; --n) {
    const std::string command = CommandAt(n);
    if (command.size() <= 2) continue;
    if (IsCommand(command, "IF")) {
      open = true;
      condition = command.size() > 4 ? command.substr(4, kMaxConditionLength) : std::string();
      break;
    }
    if (IsCommand(command, "EL")) elsePart = true;
    if (IsCommand(command, "EN")) break;
  }
  if (open) {
    // An open ".IF html" gets ".END (html)". With an ".ELSE" between it and the cursor it gets
    // ".END (NOT html)", because the part being closed is the one for the opposite case.
    InsertLines(ParagraphEndLine() + 1, {std::string(elsePart ? ".END (NOT " : ".END (") + condition + ")"});
    return;
  }
  After({".IF "}, 1, 5);
  ConditionPrompt();
}

void TemplateRun::AutoMargin() {
  // Without an ".AM" command above the cursor the automatic margin counts as on, so the first use
  // inserts the command that turns it off. After that each use inserts the opposite of the nearest
  // command above.
  bool on = true;
  for (int n = CursorLine(); n >= 2; --n) {
    const std::string command = CommandAt(n);
    if (!IsCommand(command, "AM")) continue;
    // One test covers both languages: index 5 is "N" in ".AM ON" and ".AM AN", but "F" in ".AM
    // OFF" and "U" in ".AM AUS".
    on = command.size() >= 6 && Upper(command[5]) == 'N';
    break;
  }
  InsertLines(ParagraphStartLine(), {".AM " + (on ? Off() : On())});
}

// --- The table of identifiers ---

void TemplateRun::Run(CommandId id) {
  // The heading levels have consecutive identifiers, so the distance from the first gives the
  // level: 0xA0C5 is 2 above 0xA0C3 and means level 3.
  if (id >= HeadingCommand(1) && id <= HeadingCommand(kHeadingLevels)) {
    Heading(static_cast<int>(id - HeadingCommand(1)) + 1);
    return;
  }
  // What each list item starts with; the list templates put the cursor in column 3, directly
  // behind it.
  const std::string c1 = std::string(1, ListChar(0)) + " ";
  switch (id) {
    case MenuIdListSingle: After({"", c1, c1, c1}, 2, 3); return;
    case IdListSortedSingle: After({"", ".SL", c1, c1, c1, ".UL"}, 3, 3); return;
    case MenuIdListTwoLevels: TwoLevelList(false); return;
    case IdListSortedTwoLevels: TwoLevelList(true); return;
    case MenuIdTable:
      After({".TA ", "", "", "", ".TA", ""}, 1, 5);
      Prompt("Geben Sie hier die Tabellen\x81" "berschrift ein!", "enter the table title here!");
      return;
    case IdTableWithoutTitle: After({".TA NO", "", "", "", ".TA", ""}, 2, 1); return;
    case IdLinkProgram:
      // Column 5 lies in front of ".EXE", so the program's name is typed before its extension. The
      // template for an IPF link works the same way with ".hlp".
      After({".EX .EXE", ".IN ", ".EX", ""}, 1, 5);
      Prompt("Geben Sie hier den Programmnamen an und unter .IN den Ausdruck",
             "Enter the program name here and behind .IN enter the expression");
      return;
    case IdLinkInternet:
      After({".URL http://www.", ".IN ", ".LOCAL", ""}, 2, 5);
      Prompt("Geben Sie hier den Ausdruck an und vervollst\x84ndigen Sie die URL",
             "Enter here the expression and do complete the URL");
      return;
    case IdLinkIpf:
      After({".EX .hlp", ".ID ID_", ".IN ", ".EX", ""}, 1, 5);
      Prompt("Syntax: .EX ipfdatei.hlp, .ID EXTERNE_ID, .ID Ausdruck",
             "Syntax: .EX ipffile.hlp, .ID EXTERNAL_ID, .ID phrase");
      return;
    case IdFormatting: After({".FM " + Off(), "", ".FM " + On()}, 2, 1); return;
    case IdCentredText: After({".OC " + On(), "", ".OC " + Off()}, 2, 1); return;
    case IdIfEnd:
      After({".IF ", "", ".END"}, 1, 5);
      ConditionPrompt();
      return;
    case IdIfElseEnd:
      After({".IF ", "", ".ELSE", "", ".END"}, 1, 5);
      ConditionPrompt();
      return;
    case MenuIdComment:
      After({".."}, 1, 3);
      Prompt("Jetzt k\x94nnen Sie eine Textzeile eingeben, die nicht verarbeitet wird",
             "Now you can enter a text line which won't be compiled");
      return;
    case MenuIdHtmlDirect:
      After({".HTML", "", ".QUILLMARK"}, 2, 1);
      Prompt("Hier k\x94nnen Sie mehrere Zeilen reinen HTML-Code eingeben", "Here you can enter several lines pure HTML");
      return;
    case IdIpfCommand:
      After({".:."}, 1, 3);
      Prompt("Hier k\x94nnen Sie einen IPF-Befehl eingeben", "Here you can enter one IPF command");
      return;
    case IdHtmlInTextOff: After({".HC " + Off()}, 1, 1); return;
    case IdSubchapterLinksList:
    case IdSubchapterLinksEmptyLine:
    case IdSubchapterLinksLineByLine: {
      // In the order of the three identifiers, which must stay consecutive because their distance
      // from the first is the index.
      const char* kinds[] = {".SC LIST", ".SC PARAGRAPH", ".SC RETURN"};
      After({kinds[id - IdSubchapterLinksList]}, 0, 0);
      Prompt(".SC gilt beim ersten folgenden \x9A" "bergang Haupt->Unterkapitel",
             ".SC is used first when the main chapter ends and sub chapter begins.");
      return;
    }
    case IdSubchapterLinksUserText:
      After({".SC "}, 1, 5);
      Prompt("Geben Sie hier die gew\x81nschten Zeichen zur Trennung ein",
             "Please enter here the separation chars of your choice");
      return;
    case IdFootnoteWindowSize:
      InFront(".FS ", 5);
      Prompt("Geben Sie hier die Gr\x94\xE1" "e des HTML-Fu\xE1notenfensters in Prozent an!",
             "Enter here the percent value of the HTML footnote window size!");
      return;
    case IdFootnoteLinkText:
      InFront(".FT ", 5);
      Prompt("Geben Sie hier den Text f\x81r den Fu\xE1noten-Link an!", "Enter here the text for the footnote link!");
      return;
    case IdLeftMargin:
      InFront(".LM ", 5);
      Prompt("Geben Sie bitte die gew\x81nschte Breite des linken Randes ein!", "enter the value of the left margin");
      return;
    case IdHtmlInTextOn: InFront(".HC " + On(), 1); return;
    case IdHeadingSize:
      // Column 4 is the first of the six digits.
      InFront(".HS122334", 4);
      Prompt("\x8Endern Sie die sechs Ziffern entsprechend Ihren W\x81nschen! (Werte 1-6)",
             "Change the six numbers according to your choice! (values 1-6)");
      return;
    case IdIndexOutsideText:
    case IdTurnedOutsideText: InsertIndexLine(ParagraphStartLine(), id == IdTurnedOutsideText); return;
    case MenuIdTitle:
      // The hint appears only when the lines went in; otherwise it would ask for a second title.
      if (HeadCommand("TI", {".TI", ""}, 2, 1))
        Prompt("Geben Sie bitte hier den Titel des Hypertexts ein", "Please type the title of the hypertext here");
      return;
    case IdIgnoreCase: HeadCommand("IU", {".IU"}, 1, 1); return;
    case IdBackForwardButtons: InsertLines(3, {".<>"}); return;
    case IdFramesTopBottom:
    case IdFramesLeftRight: Frame(id == IdFramesTopBottom); return;
    case IdChapterId: ChapterId(); return;
    case IdCounters: Counters(); return;
    case IdDuplicateHeading: DuplicateHeading(); return;
    case IdTableLeft: TableOption(".TP " + Msg("LINKS", "LEFT"), id); return;
    case IdTableRight: TableOption(".TP " + Msg("RECHTS", "RIGHT"), id); return;
    case IdTableCentred: TableOption(".TP " + Msg("MITTE", "CENTER"), id); return;
    case IdTableFormattedCells: TableOption(".TW", id); return;
    case IdTableEmptyCells: TableOption(".TE", id); return;
    case IdTableJoinChar: TableOption(".TC ", id); return;
    case IdTableTags: TableOption(".TT BORDER CELLPADDING=5 BGCOLOR=\"#D0D0D0\"", id); return;
    case MenuIdFontLine: InsertFontLine(); return;
    case IdAlternateFont:
      // Needs a block: without one, or with one that is too large, there is no font line either.
      // `IdFont` differs in that it also inserts the font line when no block is marked.
      if (ToggleBlock()) InsertFontLine();
      return;
    case IdFont:
      if (!text_.HasBlock() || ToggleBlock()) InsertFontLine();
      return;
    case MenuIdGraphic:
    case IdGraphicCentred:
    case IdGraphicLeft:
    case IdGraphicRight:
    case IdGraphicInText:
    case IdFootnoteLinkGraphic: Graphic(id); return;
    case IdGraphicReuse: ReuseGraphicChar(); return;
    case IdHtmlFile: HtmlFile(); return;
    case MenuIdIndexEntry:
    case IdMarkTurned: MarkAuto(id == IdMarkTurned); return;
    case IdMarkWord: {
      const char marker = FindIndexMarker();
      const std::string_view line = Line(CursorLine());
      // Unlike MarkAuto(), which falls back to an index line, this command only marks words and
      // asks for another cursor position on an empty line or a dot command.
      if (!line.empty() && line[0] != '.')
        MarkWord(marker);
      else
        NoCursorMessage(host_, settings_);
      return;
    }
    case IdMarkExpression:
    case IdMarkTurnedExpression: {
      const char marker = FindIndexMarker();
      if (text_.HasBlock())
        MarkBlock(marker, id == IdMarkTurnedExpression);
      else
        Refuse("Markieren Sie zuvor mit der Maus einen Textbereich!", "Select a text area with the mouse first!", 1);
      return;
    }
    case MenuIdFootnote:
    case IdFootnoteFont: Footnote(id == IdFootnoteFont); return;
    case MenuIdIfCondition: IfOrEnd(); return;
    case IdAutoMargin: AutoMargin(); return;
    // The identifiers that only group entries or carry a help text end here and change nothing.
    default: return;
  }
}

}  // namespace

bool InsertDotTemplate(TBothEditor& text, CommandId id, const TemplateSettings& settings, TemplateHost& host) {
  // Comes before the other checks, so the message also appears in a read-only text. False is
  // returned in this case only.
  if (id >= kFirstGuardedDotCommand && id <= kLastGuardedDotCommand && text.Cursor().line + 1 < kFirstFreeLine) {
    NoCursorMessage(host, settings);
    return false;
  }
  // True does not mean that something was inserted: commands outside the range and read-only texts
  // also return it, without a change.
  if (id < kFirstDotCommandId || id > kLastDotCommandId || text.ReadOnly()) return true;
  // Holds all insertions of one template together as a single step. Run() may return early at many
  // points, but always to here, so the step is closed after a cancelled choice too.
  text.BeginEditStep();
  TemplateRun(text, settings, host).Run(id);
  text.EndEditStep();
  text.ScrollToCursor();
  text.UpdateStatusLine(true);
  return true;
}

std::string NameWithoutExtension(std::string_view name) {
  const platform::DirAndName parts = platform::SplitDirAndName(name);
  // The dot is looked for in the name part only, so one in a directory does no harm: dir.x/pic
  // stays whole, and dir.x/pic.bmp loses its last four characters. Of several dots in the name the
  // last one counts.
  const std::size_t dot = parts.name.rfind('.');
  if (dot == std::string::npos) return std::string(name);
  return std::string(name.substr(0, name.size() - (parts.name.size() - dot)));
}

std::array<bool, 256> CharactersInText(const TextEditor& text) {
  // Indexed by the unsigned byte value, as GraphicCharacterOffer() expects; a character counts as
  // used wherever it stands, dot commands included.
  std::array<bool, 256> used{};
  for (int line = 0; line < text.LineCount(); ++line)
    for (const char ch : text.LineText(line)) used[static_cast<unsigned char>(ch)] = true;
  return used;
}

std::array<bool, 256> GraphicCharacterOffer(const std::array<bool, 256>& used, const std::array<bool, 256>& special) {
  std::array<bool, 256> offer{};
  // Starts at 1, so code 0 is never offered. "#", code 35, is offered until it occurs in the text
  // or is marked in `special`.
  for (int code = 1; code < 256; ++code) {
    const bool excluded = code == 9 || code == 10 || code == 12 || code == 13 || code == 26 || code == 32 ||
                          code == 33 || code == 34 || (code >= 39 && code <= 90) || (code >= 97 && code <= 122);
    offer[static_cast<std::size_t>(code)] = !excluded && !used[static_cast<std::size_t>(code)] &&
                                            !special[static_cast<std::size_t>(code)];
  }
  return offer;
}

}  // namespace editor
