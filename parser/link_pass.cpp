/*
 * Walks the source character by character and sends each piece to its collector: dot-command lines
 * go to HandleLinkPassCommand, marked expressions in running text to CollectKeywordExpression.
 * LocalMode, ExternalMode and UrlMode carry the state between them: section commands set these
 * flags and the current target, and later keyword and ID commands are handled by them.
 * PrescanSource resets that state before its loop, but not the keyword marker, so
 * InitKeywordMarkerChar has to run first.
 */
#include "parser/link_pass.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/core_state.h"
#include "generator/heading_tree.h"
#include "parser/index_output.h"
#include "parser/keyword_table.h"
#include "parser/panel_ids.h"
#include "parser/scanner.h"

namespace {

constexpr char kCR = '\r';

// The parts must be given in lower case, since only the name is lowered. The position of a match
// does not matter, so "TOOL.EXE /A" still matches ".exe".
bool ContainsAny(const Core& c, std::string_view name, std::initializer_list<std::string_view> parts) {
  const std::string lower = LowerCaseStr(c, name);
  for (std::string_view part : parts)
    if (lower.find(part) != std::string::npos) return true;
  return false;
}

bool BeginsWithWildcard(std::string_view name) { return name.substr(0, 2) == "*."; }

bool RtfFamily(const Core& c) { return c.TargetFlags.TargetRtf != 0; }

// Reads the character after an index command's code, and one more when that
// is a blank: the expression begins there.
void StepToExpression(Core& c) {
  if (AtSourceEnd(c)) return;
  ReadSourceChar(c);
  if (c.CurChar == ' ' && !AtSourceEnd(c)) ReadSourceChar(c);
}

// Numbering and the level cursor are moved before the heading text is collected as a keyword. A
// split requested by an earlier command counts for this heading alone: it is copied to
// HeadingSplitFlag first and cleared at the end.
void HandleHeading(Core& c, int level) {
  CheckUserBreak(c);
  c.HeadingSplitFlag = c.SplitPending;
  c.CurrentLevel = static_cast<Byte>(level);
  OnHeadingNumbering(c, level);
  MoveLevelCursor(c, level);
  if (c.SplitPending) c.HeadingSplitPage = c.SplitPage + 1;
  if (c.CurrentLevel <= c.IniSettings.NewFileLevel || c.SplitActive) ApplyPageNumberOverride(c);
  c.Reporter->ProgressStep();
  // The heading text stands on the line after the command, so the rest of this line is dropped and
  // the first character of the next one is read before it can be tested for a command.
  SkipRestOfLine(c);
  if (!AtSourceEnd(c)) ReadSourceChar(c);
  // A heading without text, followed at once by a command line, leaves that
  // line to the main loop.
  const bool commandLineFollows = AtDotCommandLine(c);
  const DuplicateHeadingOption& options = c.DuplicateHeadingOptions[c.CurrentLevel];
  // The last argument is the reverse of Indexed: 0 for a keyword listed in the index, 1 for one
  // that serves only as a link target.
  if (options.LinkTarget && !commandLineFollows)
    CollectKeywordExpression(c, 1, 0, options.CommaTurn, options.Indexed ? 0 : 1);
  c.SplitPending = 0;
}

// Opens a section whose keywords lead to an address. LocalMode is cleared before the support test,
// so even where such links are not supported the section's keywords do not count as local ones.
void HandleUrlCommand(Core& c) {
  c.LocalMode = 0;
  if (!UrlLinksSupported(c)) return;
  ReadCommandArgument(c);
  std::string argument = c.CommandArgument;
  // Command codes have two letters, so the "L" of ".URL" is still at the front of the argument,
  // followed by a blank.
  if (!argument.empty() && (argument[0] == 'L' || argument[0] == 'l')) argument.erase(0, 1);
  if (argument.empty())
    c.Reporter->ErrorAtLine("URL hinter .URL Punktbefehl fehlt", "URL in .URL command missing",
                            kErrorAlways);
  if (!argument.empty() && argument[0] == ' ') argument.erase(0, 1);
  c.ExternalMode = 1;
  c.UrlMode = 1;
  for (char& ch : argument)
    if (ch == '\\') ch = '/';
  const std::size_t colon = argument.find(':');
  if (colon != std::string::npos)
    for (std::size_t i = 0; i < colon; ++i)
      argument[i] = static_cast<char>(c.LowerCaseTable[Code(argument[i])]);
  // Each section gets a new string instead of a change to the old one, so a button that shares an
  // earlier target keeps its address.
  c.CurrentExternalTarget = std::make_shared<const std::string>(std::move(argument));
}

// Without an argument this closes the section and returns to local keywords. With one it opens a
// section for a help file or program, and the context identifier of the section before is dropped.
void HandleExternalCommand(Core& c) {
  ReadCommandArgument(c);
  c.CurrentContextId.clear();
  c.UrlMode = 0;
  const std::string argument = c.CommandArgument;
  if (argument.empty()) {
    c.ExternalMode = 0;
    c.LocalMode = 1;
    return;
  }
  const bool helpFile = IsHelpFileName(c, argument);
  const bool program = IsProgramFileName(c, argument);
  if ((c.TargetFlags.TargetIpf || RtfFamily(c)) && (helpFile || program)) {
    c.ExternalMode = 1;
    c.LocalMode = 0;
    std::string target = argument;
    if (RtfFamily(c))
      for (char& ch : target)
        if (ch == '\\') ch = '/';
    c.CurrentExternalTarget = std::make_shared<const std::string>(std::move(target));
    // A name that matches both tests counts as a program and needs no panel file.
    if (helpFile && !program) {
      const std::string& pattern = c.IniSettings.PanelIdFileName;
      // The extension is taken from the pattern with substr(2), so the pattern must begin with
      // "*.": "*.PAN" gives "PAN", which replaces the extension of the help file's name.
      if (!BeginsWithWildcard(pattern)) {
        c.Reporter->ErrorAtLine(
            "In der Ini-Datei mu\xE1 unter Panel ID filename z.B. *.PAN mit Jokerzeichen "
            "eingetragen werden",
            "in the ini file line \"Panel ID filename\", enter a filename with wildcard like *.PAN",
            kErrorAlways);
        c.Reporter->JobFinished(kJobBadHelpFileName);
      }
      if (c.TargetFlags.TargetIpf) LoadPanelIdFile(c, ChangeFileExt(argument, pattern.substr(2)));
    }
  } else {
    // With both modes off, the index commands that follow return without storing anything, until
    // another section command sets a mode.
    c.LocalMode = 0;
    c.ExternalMode = 0;
  }
  if (!helpFile && !program)
    c.Reporter->ErrorAtLine("Falsche Verwendung des .EX Punktbefehls", "wrong usage of .EX command",
                            kErrorAlways);
}

// The meaning depends on the open section. After an address it names a navigation button, in an
// external section it selects the place in the other help file, and in local text it only notes
// that panel IDs are used.
void HandleIdCommand(Core& c) {
  if (!c.UrlMode) {
    if (!c.TargetFlags.TargetIpf && !RtfFamily(c)) return;
    if (c.ExternalMode) {
      ReadCommandArgument(c);
      std::string argument = c.CommandArgument;
      if (!argument.empty() && argument.back() == ' ') argument.pop_back();
      if (RtfFamily(c)) {
        SetCut(c.CurrentContextId, argument, 100);
      } else if (const PanelIdEntry* entry = FindPanelId(c, argument)) {
        c.CurrentPanelNumber = entry->Value;
      } else {
        c.Reporter->ErrorAtLine("Panel ID \"" + argument + "\" nicht gefunden",
                                "Panel ID \"" + argument + "\" not found", kErrorAlways);
      }
    } else if (!c.PanelIdsUsed && BeginsWithWildcard(c.IniSettings.PanelIdFileName)) {
      c.PanelIdsUsed = 1;
    }
    return;
  }
  if (!UrlLinksSupported(c)) return;
  ReadCommandArgument(c);
  // The argument is lowered and then compared exactly, so a button name is found only if it is
  // held in lower case.
  const std::string name = LowerCaseStr(c, c.CommandArgument);
  for (const NavigationRow& row : c.FirstLastLineItems) {
    for (const NavigationItem& item : row) {
      if (item.Code == 0 || item.Name != name) continue;
      // Codes above 15 have no entry in ButtonUrl. The break below leaves only the current row, so
      // a button of the same name in another row gets the address too.
      if (item.Code <= kButtonUrlCount) c.ButtonUrl[item.Code] = c.CurrentExternalTarget;
      break;
    }
  }
}

// The title may stand on the command line or, when that is empty, on the next line.
void HandleTitleCommand(Core& c) {
  ReadCommandArgument(c);
  if (!c.CommandArgument.empty()) {
    c.DocumentTitle = c.CommandArgument;
    return;
  }
  if (AtSourceEnd(c)) return;
  ReadSourceChar(c);
  const char first = c.CurChar;
  // An empty title line gives an empty title, not its line end.
  if (first == kCR) {
    c.DocumentTitle.clear();
    return;
  }
  ReadCommandArgument(c);
  // The first character was read on its own to detect an empty line, so it is put back in front:
  // "Guide" arrives as "G" and "uide".
  c.DocumentTitle = Cut(std::string(1, first) + c.CommandArgument, 255);
}

void HandleMarkerCommand(Core& c) {
  if (AtSourceEnd(c)) return;
  ReadSourceChar(c);
  c.KeywordMarkerChar = c.CurChar;
  // One blank between the command code and the marker is stepped over.
  if (c.CurChar == ' ' && !AtSourceEnd(c)) {
    ReadSourceChar(c);
    c.KeywordMarkerChar = c.CurChar;
  }
}

// The footnotes as the link pass follows them: an index expression inside one
// is not stored (the output pass reports it and leaves it plain text).
struct LinkPassFootnotes {
  bool enabled = false;
  std::array<char, 2> markers{};  // begin and end
  bool inside = false;

  // The markers of a ".FU" line (`ReadFootnoteMarkers`).
  void ReadMarkers(Core& c) {
    // The callback refuses to read once a carriage return has been reached, so a line with too few
    // markers cannot take characters from the next line.
    const std::optional<FootnoteMarkerPair> read = ReadFootnoteMarkers(c, [&c] {
      if (AtSourceEnd(c) || c.CurChar == kCR) return false;
      ReadSourceChar(c);
      return c.CurChar != kCR;
    });
    enabled = read.has_value();
    if (read) markers = {read->Begin, read->End};
  }
  // The characters that begin or end a footnote, for `SkipPlainText`.
  std::string_view Stops() const {
    return enabled ? std::string_view(markers.data(), markers.size()) : std::string_view();
  }
  // Follows the footnote state over one character of running text.
  void Take(char ch) {
    if (!enabled) return;
    // The end marker is tested first, so a pair made of the same character twice works as a
    // toggle: its first occurrence opens the footnote and the second closes it.
    if (inside && ch == markers[1])
      inside = false;
    else if (ch == markers[0])
      inside = true;
  }
};

// One dot-command line; the code has been read.
void HandleLinkPassCommand(Core& c, const std::string& code, LinkPassFootnotes& footnotes) {
  if (!code.empty() && code[0] >= '1' && code[0] <= '6') {
    // A footnote left open ends at the next heading, as on the footnote page.
    footnotes.inside = false;
    HandleHeading(c, code[0] - '0');
  } else if (code == "FU") {
    footnotes.ReadMarkers(c);
  } else if (code == "WA" || code == "FA") {
    if (!c.NoFramesMode) c.SplitPending = 1;
  } else if (code == "DP") {
    ReadCommandArgument(c);
    // ParseDuplicateHeadingCommand starts at index 2, so the two letters of the code are put back
    // in front.
    c.CommandArgument = Cut("DP" + c.CommandArgument, 255);
    ParseDuplicateHeadingCommand(c);
  } else if (code == "TI") {
    HandleTitleCommand(c);
  } else if (code == "UR") {
    HandleUrlCommand(c);
  } else if (code == "LO") {
    c.ExternalMode = 0;
    c.LocalMode = 1;
    c.UrlMode = 0;
  } else if (code == "EX") {
    HandleExternalCommand(c);
  } else if (code == "ID") {
    HandleIdCommand(c);
  } else if (code == "ST" || code == "IC" || code == "IZ") {
    HandleMarkerCommand(c);
  } else if (code == "IU") {
    c.Keywords.IgnoreUpperCase = 1;
  } else if (code == "BD") {
    c.BitmapDirUsed = 1;
  } else if (code == "SW" || code == "IN") {
    if (!c.LocalMode && !c.ExternalMode) return;
    // A local keyword leads to the current chapter and so needs a heading before it. Keywords of
    // an external section have their own target and may come earlier.
    if (c.LocalMode && c.HeadingCounter == 0) {
      c.Reporter->ErrorAtLine("Stichwort vor erster \x9A" "berschrift nicht erlaubt",
                              "Index entry before first heading not allowed", kErrorAlways);
      return;
    }
    StepToExpression(c);
    CollectKeywordExpression(c, 1, 0, 0, 0);
  } else if (code == "SV" || code == "IT" || code == "IV") {
    if (!c.LocalMode && !c.ExternalMode) return;
    StepToExpression(c);
    CollectKeywordExpression(c, 1, 1, 0, 0);
  } else {
    HandleConditionalCommand(c, code, true);
  }
}

}  // namespace

void PrescanSource(Core& c) {
  c.DuplicateHeadingOptions.fill(DuplicateHeadingOption{});
  InitIndexLetterTable(c);
  ClearKeywordTable(c);
  c.CurrentPanelNumber = 0;
  ResetNumberingState(c);
  c.LevelCursor.fill(nullptr);
  c.ConditionTrue = 1;
  c.InsideIf = 0;
  c.UrlGraphicPending = 1;
  c.Keywords.IgnoreUpperCase = 0;
  c.ExternalMode = 0;
  c.LocalMode = 1;
  c.UrlMode = 0;
  c.CurrentExternalTarget = nullptr;
  c.CurrentPage = -1;
  c.HeadingSplitPage = 0;
  c.ColonForm = 0;
  c.HeadingSplitFlag = 0;
  c.SplitActive = 0;
  // A dot begins a command only after a carriage return, so the source is treated as if a line had
  // just ended and its first line can be a command.
  c.CurChar = kCR;
  c.PrevChar = 0;
  c.CurrentLevel = 1;
  ResetReader(c);

  // Running text is only compared with the marker; the tests of the loop are
  // written out here, as it runs for every byte of the source.
  const SourceBufferBlock& buffer = c.SourceBuffer;
  // Set when CurChar already holds the first character of a line not yet handled, so that the next
  // round does not read past it.
  bool lineAlreadyRead = false;
  LinkPassFootnotes footnotes;
  while (lineAlreadyRead || buffer.ReadPos < buffer.Bytes.size()) {
    if (!lineAlreadyRead) ReadSourceChar(c);
    lineAlreadyRead = false;
    if (c.CurChar == '.' && c.PrevChar == kCR) {
      const std::string code = ReadCommandCode(c);
      if (AtSourceEnd(c)) break;
      const bool heading = c.ConditionTrue && !code.empty() && code[0] >= '1' && code[0] <= '6';
      if (c.ConditionTrue) HandleLinkPassCommand(c, code, footnotes);
      else HandleConditionalCommand(c, code, true);
      // HandleHeading has already read into the next line. If ".1" is followed directly by ".TI
      // Guide", CurChar is the second dot, and skipping the rest of the line here would lose the
      // title command.
      if (heading && AtDotCommandLine(c)) {
        lineAlreadyRead = true;
        continue;
      }
      SkipRestOfLine(c);
    } else if (c.CurChar == c.KeywordMarkerChar && c.ConditionTrue && !footnotes.inside) {
      if (AtSourceEnd(c)) break;
      ReadSourceChar(c);
      c.ColonForm = c.CurChar == ':' ? 1 : 0;
      if (c.ColonForm && !AtSourceEnd(c)) ReadSourceChar(c);
      CollectKeywordExpression(c, 0, 0, 0, 0);
    } else if (c.ConditionTrue) {
      // A keyword marker inside a footnote also arrives here and is treated as ordinary text.
      footnotes.Take(c.CurChar);
    }
    // The footnote markers are passed as stops because the loop must see each of them to keep the
    // inside state right.
    SkipPlainText(c, c.ConditionTrue != 0, c.KeywordMarkerChar, footnotes.Stops());
  }

  // Address sections set ExternalMode as well, so one left open at the end of the source is
  // reported here too.
  if (c.ExternalMode) {
    c.Reporter->ErrorAtLine(".EX ohne weitere Parameter oder .LOCAL fehlt",
                            ".EX without parameters or .LOCAL missing", kErrorAlways);
    c.ExternalMode = 0;
  }
}

void ResetPrescanState(Core& c) {
  ResetHelpIdFiles(c);
  // The entries of the last run point into its heading tree, which the next
  // heading pass releases: they go now, not only when the link pass begins.
  ClearKeywordTable(c);
  c.HeadingKeywords.clear();
}

void InitKeywordMarkerChar(Core& c) { c.KeywordMarkerChar = c.IniSettings.IndexChar; }

void InitParserUnit(Core& c) { c.HeadingTree = nullptr; }

// Called at every heading, so a cancelled run stops at the next heading and not in the middle of a
// chapter.
void CheckUserBreak(Core& c) {
  if (!c.UserCancel) return;
  c.Reporter->WriteLine(Msg(c, "Benutzerabbruch", "User Break"), false);
  c.Reporter->JobFinished(kJobUserBreak);
}

// Builds one set of options and then copies it over the old set of each chosen level, without
// merging. "DP12#A" gives levels 1 and 2 a link target and repeats the heading text in font "A"; a
// second "#" would also list the keyword in the index.
void ParseDuplicateHeadingCommand(Core& c) {
  DuplicateHeadingOption options;
  std::array<bool, 7> named{};
  bool anyNamed = false;
  bool clear = false;
  const std::string& argument = c.CommandArgument;
  for (std::size_t i = 2; i < argument.size(); ++i) {
    const char ch = argument[i];
    const unsigned code = Code(ch);
    if (ch >= '1' && ch <= '6') {
      named[ch - '0'] = true;
      anyNamed = true;
    } else if (ch == ',') {
      options.CommaTurn = 1;
    } else if (code >= 65 && code <= 122) {
      options.FontLetter = ch;
      options.WriteAgain = 1;
    } else if (ch == '-') {
      clear = true;
    } else if (ch == ' ') {
    } else if (ch == '#' || ch == c.KeywordMarkerChar || ch == c.IniSettings.IndexChar) {
      if (!options.LinkTarget) options.LinkTarget = 1;
      else options.Indexed = 1;
    } else {
      c.Reporter->ErrorAtLine("falsche Angabe hinter .DP", "wrong char in .DP command",
                              kErrorAlways);
    }
  }
  // Applied after the whole argument is read, so a "-" wins wherever it stands: "3-" and "-3" both
  // clear level 3.
  if (clear) options = DuplicateHeadingOption{};
  // Without a level digit the options go to all six levels.
  for (int level = 1; level <= 6; ++level)
    if (!anyNamed || named[level]) c.DuplicateHeadingOptions[level] = options;
}

bool UrlLinksSupported(const Core& c) { return !c.TargetFlags.TargetWinHelp3; }

bool IsProgramFileName(const Core& c, std::string_view name) {
  return ContainsAny(c, name, {".exe", ".com", ".cmd", ".bat"});
}

bool IsHelpFileName(const Core& c, std::string_view name) {
  return ContainsAny(c, name, {".hlp", ".inf"});
}
