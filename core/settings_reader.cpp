/*
 * Fills the settings record, the target flags and the graphic path from a settings file, starting
 * from defaults so that a setting the file leaves out keeps its default. A reading opens the file,
 * drops the title line, and for each further line stores the line and its offsets in shared
 * members before the key's number selects the code that takes the value. Those offsets serve both
 * the line in its own case and its lower-case copy. Errors in a line are reported and reading goes
 * on; missing keys, double keys and characters used twice are checked after the last line. The
 * free functions below do the parsing of texts, templates, paths and comments.
 */
#include "core/settings_reader.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/core_state.h"
#include "platform/paths.h"
#include "platform/text_files.h"

namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Gives an empty view for a start at or past the end, where substr would throw for a start past
// it. A line such as "key = " leaves its value start right at the end.
std::string_view Tail(std::string_view text, std::size_t start, std::size_t length) {
  if (start >= text.size()) return {};
  return text.substr(start, length);
}

// A settings value read as a whole decimal number: the value cut to 30
// characters, blanks around the number ignored, an optional sign.  Nothing
// when it is no number or lies outside [low, high], the range of the field's
// type.
std::optional<std::int64_t> SettingsNumber(std::string_view value, std::int64_t low,
                                           std::int64_t high) {
  // The cut comes before the blanks are removed, so leading blanks use up part of the 30
  // characters.
  std::string_view v = value.substr(0, std::min<std::size_t>(value.size(), 30));
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  bool negative = false;
  if (!v.empty() && (v.front() == '+' || v.front() == '-')) {
    negative = v.front() == '-';
    v.remove_prefix(1);
  }
  // A sign alone is no number. A blank between sign and digits fails too, in the loop below: "-5"
  // is read, "- 5" is not.
  if (v.empty()) return std::nullopt;
  std::int64_t number = 0;
  for (char ch : v) {
    if (ch < '0' || ch > '9') return std::nullopt;
    number = number * 10 + (ch - '0');
    // Checked after every digit, this keeps the sum from overflowing: number is at most
    // 100000000000 before the next multiplication by 10, which 64 bits hold easily.
    if (number > 100000000000LL) return std::nullopt;  // far beyond every field
  }
  if (negative) number = -number;
  if (number < low || number > high) return std::nullopt;
  return number;
}

struct ConflictText {
  std::string_view german;
  std::string_view english;
};

// One reading of a settings file.
class IniReading {
 public:
  IniReading(Core& c, Byte abortOnError) : c_(c), abort_(abortOnError) {}

  void Run();

 private:
  void ReadLine(std::string& line);
  void ReadKey(int key);
  void ReadFontLine();
  void ReadFileNameAppearance();
  void ReadContentsTree();
  void ReadLevel(Byte& field, std::string_view german, std::string_view english);
  void CheckAfterReading();
  void ReportConflicts(std::string_view chars, std::string_view german2,
                       std::string_view english2);

  // Looks through the whole lower-case line, the part before the "=" included, so the word passed
  // must be in lower case and should not occur in the key itself.
  bool LineContains(std::string_view word) const { return Contains(lower_, word); }
  // The value in its own case from the value start, at most 199 characters.
  std::string Value() const { return std::string(Tail(c_.IniLine, valueStart_, kSettingsValueLength)); }
  // Applies an offset to lower_ that is equally used on IniLine, which requires that lower-casing
  // keeps the length of the line.
  std::string LowerValue() const { return std::string(Tail(lower_, valueStart_, kSettingsValueLength)); }
  std::string Text(std::size_t capacity) const { return Cut(Value(), capacity); }
  void Error(std::string_view german, std::string_view english) {
    IniLineError(c_, german, english);
  }

  Core& c_;
  Byte abort_;
  // Counts the lines of each key, indexed by the key's number from 1; slot 0 stays unused.
  // CheckAfterReading finds missing and double keys here.
  std::array<Byte, kIniKeyCount + 1> hits_{};
  // Set to 1 for a font letter once a line has defined it, so that a second definition can be
  // reported.
  std::array<Byte, kFontLetterCount> defined_{};
  std::string lower_;
  std::size_t equals_ = 0;
  std::size_t valueStart_ = 0;
  // Start of the value with all leading blanks skipped, used for the first and last line settings,
  // whereas valueStart_ skips three blanks at most.
  std::size_t textStart_ = 0;
  bool keyMissing_ = false;
};

void IniReading::Run() {
  Core& c = c_;
  // Must come first: it gives every early return below a record of defaults, and the lines read
  // later only overwrite what they name.
  SetIniDefaults(c);
  if (c.ProjectSettings.IniFileName.empty())
    SetCut(c.ProjectSettings.IniFileName, ChangeFileExt(c.MainSourceName, "INI"), 140);
  SettingsFileReader file;
  if (!file.Open(c.ProjectSettings.IniFileName)) {
    // A name that leads to something other than a regular file ends the reading here; the fallback
    // name is tried only when the file could not be opened for another reason.
    if (file.OpenedSpecialFile()) {
      ReportSpecialInputFile(c, "Ini-Datei", "ini file", c.ProjectSettings.IniFileName);
      if (abort_) c.Reporter->JobFinished(kJobMissingInput);
      return;
    }
    // The fallback name replaces the project's own, so the message of the language line names the
    // file that is really read.
    c.ProjectSettings.IniFileName = "qmark.ini";
    if (!file.Open(c.ProjectSettings.IniFileName)) {
      if (file.OpenedSpecialFile()) ReportSpecialInputFile(c, "Ini-Datei", "ini file", "qmark.ini");
      Report(c, "Ini-Datei nicht gefunden.", "ini file not found.", true);
      if (abort_) c.Reporter->JobFinished(kJobMissingInput);
      return;
    }
  }
  // The index character is looked up in this table while the lines are read, so it must be built
  // before the first of them. CheckAfterReading builds it again with the final settings.
  BuildWordCharTable(c);
  std::string line;
  // The first line is dropped whatever it holds; a setting placed there would count as missing.
  if (!file.NextLine(line)) line.clear();  // the title line
  while (file.NextLine(line)) ReadLine(line);
  CheckAfterReading();
}

void IniReading::ReadLine(std::string& line) {
  Core& c = c_;
  // Headings in brackets, comment lines and lines starting with code 26, the DOS end-of-file mark,
  // are skipped without an error. The mark character must be the very first one, and reading goes
  // on after a line with code 26.
  if (line.empty() || line[0] == '[' || line[0] == ';' || line[0] == '/' || line[0] == 26) return;
  CutSettingsComment(line);
  // Set before any check, because IniLineError prints this member as the faulty line.
  c.IniLine = Cut(line, kSettingsLineLength);
  lower_ = LowerCaseStr(c, c.IniLine);
  equals_ = lower_.find('=');
  // Rejects a line without "=" and one that ends with it. "key= " with a blank passes and yields
  // an empty value, which the single keys must cope with.
  if (equals_ == std::string::npos || equals_ + 1 == lower_.size()) {
    Error("richtig w\x84re: \"Funktion = Wert", "correct input: function = value");
    return;
  }
  valueStart_ = equals_ + 1;
  // At most three blanks after the "=" are skipped; further ones belong to the value. With four
  // blanks before "abc" the value is " abc".
  for (int i = 0; i < 3 && valueStart_ < lower_.size() && lower_[valueStart_] == ' '; ++i)
    ++valueStart_;
  // Stops at the last character even if that is a blank, so textStart_ stays inside the line when
  // the value is not empty.
  textStart_ = valueStart_;
  while (textStart_ + 1 < lower_.size() && lower_[textStart_] == ' ') ++textStart_;

  int key = 0;
  // All key words are tried and the last match wins, so when several occur before the "=", the one
  // with the highest number reads the line. Each match counts as a hit. A word behind the "=" does
  // not select a key.
  for (int n = 1; n <= kIniKeyCount; ++n) {
    const std::size_t at = lower_.find(IniKeyWord(n));
    if (at != std::string::npos && at < equals_) {
      // Stops at 255, since a Byte that wrapped round to 0 would make the key look missing.
      if (hits_[n] < 255) ++hits_[n];
      key = n;
    }
  }
  if (key == 0) {
    Error("unbekannter Schalter", "unknown setting");
    return;
  }
  ReadKey(key);
}

void IniReading::ReadLevel(Byte& field, std::string_view german, std::string_view english) {
  const auto number = SettingsNumber(Value(), 0, 255);
  // A number from 7 to 255 is stored although it is reported; text or a number outside 0 to 255
  // gives 0. So "9" stores 9 and "300" stores 0, both with the message.
  field = number ? static_cast<Byte>(*number) : 0;
  if (!number || *number > 6) Error(german, english);
}

void IniReading::ReadKey(int key) {
  Core& c = c_;
  IniSettingsRecord& ini = c.IniSettings;
  // A case that meets an unknown word mostly reports it and leaves the field as it was, so the
  // default or an earlier line stays in force.
  switch (key) {
    case 1:  // language
      if (LineContains("engl")) ini.Language = 0;
      else if (LineContains("germ")) ini.Language = 1;
      else Error("unbekannte Sprache", "unknown language");
      ini.PascalSyntax = LineContains("pascal");
      Report(c, "Lesen der Ini-Datei " + c.ProjectSettings.IniFileName,
             "Reading ini file " + c.ProjectSettings.IniFileName, false);
      break;
    case 2:  // source format
      if (LineContains("star4")) ini.WordStarFormat = 1, ini.SoftReturns = 1;
      else if (LineContains("hard")) ini.WordStarFormat = 0, ini.SoftReturns = 0;
      else if (LineContains("soft")) ini.WordStarFormat = 0, ini.SoftReturns = 1;
      else Error("unbekanntes Eingabeformat", "unknown source format");
      break;
    case 3: ini.ListChars = Text(20); break;
    case 4: {  // index char
      const std::string value = Value();
      if (value.empty()) {
        // A value of blanks only names no character; the one in force stays.
        Error("richtig w\x84re: \"Funktion = Wert", "correct input: function = value");
        break;
      }
      // Only the first character of the value counts. It is stored even when the table calls it a
      // letter and the message appears.
      ini.IndexChar = value[0];
      if (c.WordCharTable[Code(ini.IndexChar)])
        Error("keine Buchstaben f\x81r Sonderzeichen", "do not use letters for special functions");
      break;
    }
    case 5: {  // no more links in
      const std::string value = LowerValue();
      ini.NoLinksInParagraph = Contains(value, "para");
      ini.LinkAlways = Contains(value, "no") || Contains(value, "always");
      break;
    }
    case 6: ReadFontLine(); break;
    case 7:
      ini.Toggles = Text(20);
      // The text is stored whatever its length; a count other than 12 is only reported.
      if (ini.Toggles.size() != 12) Error("falsche Anzahl Sonderzeichen", "wrong number of chars");
      break;
    case 8: ini.EndingOfWords = Cut(LowerValue(), 150); break;
    case 9: ParseTextWithFont(Value(), ini.SubchapterLinkText, ini.SubchapterLinkFont); break;
    case 10: ParseTextWithFont(Value(), ini.NextChapterLinkText, ini.NextChapterLinkFont); break;
    case 11: {  // help subtable start id
      const auto number = SettingsNumber(Value(), 0, 65535);
      ini.HelpSubtableStartId = number ? static_cast<std::uint16_t>(*number) : 0;
      if (!number) Error("inkorrekte Help Subtable Start ID", "wrong Help Subtable Start ID");
      break;
    }
    case 12: ini.HelptableFileName = Text(100); break;
    case 13: ini.PanelIdFileName = Text(100); break;
    case 14: ini.ExtendedLetters = Text(80); break;
    case 15: ini.IndexFilter = Text(60); break;
    case 16: {  // target
      TargetFlagsRecord& t = c.TargetFlags;
      // Clears every flag first, so a second target line replaces the earlier target instead of
      // adding to it. After an unknown target all flags are 0.
      t = TargetFlagsRecord{};
      c.IniTarget = Text(20);
      if (LineContains("ipf")) {
        t.TargetIpf = 1;
      } else if (LineContains("html")) {
        t.TargetHtml = 1;
        // HTML Help is a variant of HTML: "htmlhelp" sets both flags, "html" only the first.
        if (LineContains("help")) t.TargetHtmlHelp = 1;
      } else if (LineContains("winhelp3")) {
        t.TargetRtf = 1, t.TargetWinHelp3 = 1;
      } else if (LineContains("winhelp4")) {
        t.TargetRtf = 1, t.TargetWinHelp4 = 1;
      } else if (LineContains("rtftext")) {
        t.TargetRtf = 1, t.TargetRtfText = 1;
      } else {
        Error("unbekanntes Zielformat", "unknown target format");
      }
      break;
    }
    case 17:
      ReadLevel(ini.NewFileLevel, "inkorrektes \"new file level\" (erlaubt ist 0 bis 6)",
                "wrong new file level (enter 0...6)");
      break;
    // The functions are taken from the lower-case line, while their texts in the two cases after
    // them keep their own case.
    case 18: ini.FirstLineFunction = Cut(Tail(lower_, textStart_, kSettingsLineLength), 150); break;
    case 19: ini.LastLineFunction = Cut(Tail(lower_, textStart_, kSettingsLineLength), 150); break;
    case 20: ini.FirstLineText = Cut(Tail(c.IniLine, textStart_, kSettingsLineLength), 150); break;
    case 21: ini.LastLineText = Cut(Tail(c.IniLine, textStart_, kSettingsLineLength), 150); break;
    case 22: {  // title in every file
      ini.TitleInEveryFile = LineContains("yes");
      std::string ignored;
      // Only the font letter is wanted from this value; without a "(Font X)" part it becomes "@".
      ParseTextWithFont(Value(), ignored, ini.TitleFont);
      break;
    }
    case 23:
      ReadLevel(ini.HorizontalRuleLevel,
                "inkorrektes \"horizontal rule level\" (erlaubt ist 0 bis 6)",
                "wrong horizontal rule level (enter 0...6)");
      break;
    case 24: ParseTextWithFont(Value(), ini.MainChapterLinkText, ini.MainChapterLinkFont); break;
    case 25: ini.Beep = LineContains("yes"); break;
    case 26: c.IniPreFileName = Text(40); break;
    case 27: {  // buttons
      ini.GifButtons = LineContains("yes") || LineContains("gif");
      ini.JavaScriptButtons = LineContains("java");
      std::string ignored;
      ParseTextWithFont(Value(), ignored, ini.ButtonFont);
      break;
    }
    case 28:
    case 53: {  // body tags, contents tags: the value is read up to 254 characters
      std::string& field = key == 28 ? ini.BodyTags : ini.ContentsTags;
      const std::string value(Tail(c.IniLine, valueStart_, 254));
      // Only the whole value "no", in either case, empties the field; tags that merely contain
      // these letters are kept.
      if (LowerCaseStr(c, value) == "no") field.clear();
      else field = value;
      break;
    }
    case 29: {  // entries for extended index
      const auto number = SettingsNumber(Value(), INT32_MIN, INT32_MAX);
      ini.ExtendedIndexEntries = number ? static_cast<std::int32_t>(*number) : 0;
      if (!number || *number < 0)
        Error("inkorrektes \"entries for extended index\" (erlaubt sind positive Zahlen",
              "wrong \"entries for extended index\" (positive numbers allowed)");
      break;
    }
    case 30:  // source codepage
      if (LineContains("ibm")) ini.IsoCodepage = 0;
      else if (LineContains("iso")) ini.IsoCodepage = 1;
      else Error("es sind nur Codepages IBM order ISO erlaubt", "only IBM or ISO codepages allowed");
      if (ini.IsoCodepage == 1) BuildIsoCaseTable(c);
      break;
    case 31:
      ReadLevel(ini.ContentLevel, "inkorrektes \"content level\" (erlaubt ist 0 bis 6)",
                "wrong content level (enter 0...6)");
      break;
    case 32: ReadFileNameAppearance(); break;
    case 33: ini.DefaultFrame = Text(40); break;
    case 34: ParseTitleFlags(Value(), ini.FileTitle); break;
    case 35: ParseTitleFlags(Value(), ini.MetaContent); break;
    case 36: ini.NotesText = Text(40); break;
    case 37:
    case 38: {  // list indention, default font size
      const auto number = SettingsNumber(Value(), 0, 255);
      (key == 37 ? ini.ListIndention : ini.DefaultFontSize) = number ? static_cast<Byte>(*number) : 0;
      if (!number) Error("Zahl fehlt", "number missing");
      break;
    }
    case 39: {  // heading fonts
      std::string fonts = Text(20);
      // Removing a comment leaves the blank in front of it: "ABCDEF // fonts" arrives as "ABCDEF
      // ", and without this step it would count as 7 letters.
      if (!fonts.empty() && fonts.back() == ' ') fonts.pop_back();
      ini.HeadingFonts = fonts;
      if (fonts.size() != 6)
        Error("Es m\x81ssen 6 Schrift-Buchstaben f\x81r jeder der 6 Gliederungsebenen eingegeben werden",
              "You have to enter 6 font chars, one for each heading level");
      break;
    }
    case 40:  // contents creation
      // The two switches are set as a pair: "cnt" gives only the file, "intern" only the internal
      // contents, "both" the two and "no" neither.
      if (LineContains("cnt")) ini.InternalContents = 0, ini.CntFile = 1;
      else if (LineContains("intern")) ini.InternalContents = 1, ini.CntFile = 0;
      else if (LineContains("both")) ini.InternalContents = 1, ini.CntFile = 1;
      else if (LineContains("no")) ini.InternalContents = 0, ini.CntFile = 0;
      else Error("ung\x81ltiger contents Parameter", "unknown contents Parameter");
      break;
    case 41: ini.ContentsGeneralText = Text(40); break;
    case 42: ini.KeepHeading = LineContains("yes"); break;
    case 43: ini.PrintedListChars = Text(20); break;
    case 44:
      ini.NoFramesFootnotes = LineContains("noframes");
      ini.ScriptFootnotes = LineContains("java") || LineContains("activex");
      break;
    case 45: ini.UrlGraphicsFile = Text(40); break;
    case 46:  // graphic path: only when the project gave none
      if (c.GraphicPath.empty() && LowerValue() != "no") {
        // A path given here also switches the search for graphic files on, and the project's own
        // path, if there is one, takes precedence over it.
        c.GraphicPath = Text(255);
        ParseGraphicPath(c);
        c.ProjectSettings.SearchGraphicFiles = 1;
      }
      break;
    case 47:
      // Can only switch the search on. A "no" does not undo what the project or a graphic path has
      // set, whichever line comes first.
      if (c.ProjectSettings.SearchGraphicFiles == 0)
        c.ProjectSettings.SearchGraphicFiles = LineContains("yes");
      break;
    case 48: ini.DosFileNames = LineContains("dos") || LineContains("fat"); break;
    case 49: ReadContentsTree(); break;
    case 50: ParseTitleFlags(Value(), ini.StatusbarMouseover); break;
    case 51: ParseTitleFlags(Value(), ini.StatusbarDefault); break;
    case 52: ini.ContentsFrame = Text(40); break;
    // This switch and the next four are on unless the value contains "no", so an empty or unknown
    // value means on. Settings that look for "yes" work the other way round.
    case 54: ini.CreateContents = !Contains(LowerValue(), "no"); break;
    case 55: ini.CreateIndex = !Contains(LowerValue(), "no"); break;
    case 56: ini.WinhelpFontsForHtmlHeading = !Contains(LowerValue(), "no"); break;
    case 57: ini.ColorCorrection = !Contains(LowerValue(), "no"); break;
    case 58: ini.AutomaticHeadingEnumeration = !Contains(LowerValue(), "no"); break;
    default: break;
  }
}

// Walks back from the value to the letter. In "font a = Helv" the value starts at 9; the steps go
// over the blank at 8, the "=" at 7 and the blank at 6 to the "a" at 5.
void IniReading::ReadFontLine() {
  const std::string& line = c_.IniLine;
  // The letter stands before the "=", with at most one blank on either side.
  std::ptrdiff_t i = static_cast<std::ptrdiff_t>(valueStart_) - 1;
  if (i >= 0 && line[i] == ' ') --i;
  --i;  // the "="
  if (i >= 0 && line[i] == ' ') --i;
  const char letter = i >= 0 ? line[i] : ' ';
  if (Code(letter) < 'A' || Code(letter) > 'z')
    Error("nur Schrift-Kennbuchstaben verwenden", "only use chars to sign the font");
  const int index = FontLetterIndex(letter);
  if (index < 0) return;  // no place for it: "@" to "z" only
  // A second definition is reported but still stored, so the later line wins.
  if (defined_[index]) {
    const std::string l(1, letter);
    Error("Font " + l + " wurde zweimal definiert", "Font " + l + " defined twice.");
  } else {
    defined_[index] = 1;
  }
  c_.IniSettings.FontDefinitions[index] = Text(100);
  c_.FontDefinitionLines[index] = line;
}

void IniReading::ReadFileNameAppearance() {
  IniSettingsRecord& ini = c_.IniSettings;
  const std::string& line = c_.IniLine;
  const std::size_t valueLength = line.size() - std::min(line.size(), valueStart_);
  const std::size_t dot = line.find('.');
  if (valueLength < 6 || dot == std::string::npos)
    Error("hinter \"filename appearance =\" mu\xE1 z. B. \"Sample.html\" stehen",
          "place e.g. \"Sample.html\" behind \"filename appearance =\"");
  const std::string value = Value();
  // Case is judged by character code, lower-case letters lying above "Z". "Sample.html" gives an
  // upper first letter and lower others, "SAMPLE.HTM" upper for both.
  ini.FirstLetterUpper = !value.empty() && Code(value[0]) <= 'Z';
  ini.OtherLettersUpper = value.size() > 1 && Code(value[1]) <= 'Z';
  // The length includes the dot: ".htm" at the end of the line gives 4, ".html" gives 5. Without a
  // dot it is 5.
  ini.ExtensionLength = (dot != std::string::npos && dot + 4 >= line.size()) ? 4 : 5;
}

// Expects "link;open;close", optionally with a font part behind. "Go;Show;Hide (Font B)" loses its
// font part, then splits into the link text "Go", the open text "Show" and the close text "Hide".
void IniReading::ReadContentsTree() {
  IniSettingsRecord& ini = c_.IniSettings;
  const std::string lowerValue = LowerValue();
  if (lowerValue == "no") {
    ini.ContentsTree = 0;
    return;
  }
  // "no/" switches the tree off but still reads the texts behind it, so they are not lost while
  // the tree is unused. Moving valueStart_ makes Value and Text below begin after the slash.
  if (lowerValue.rfind("no/", 0) == 0) {
    ini.ContentsTree = 0;
    valueStart_ += 3;
  } else {
    ini.ContentsTree = 1;
  }
  std::string ignored;
  ParseTextWithFont(Value(), ignored, ini.ContentsTreeFont);
  std::string text = Text(200);
  const std::size_t font = text.find("(Font ");
  // Also drops the character before the font part, normally a blank; at position 0 there is none
  // to drop.
  if (font != std::string::npos) text.resize(font == 0 ? 0 : font - 1);
  std::size_t semi = text.find(';');
  // True only when the first semicolon is also the last character: "Go;" becomes "Go", which then
  // has no separator and is reported.
  if (semi != std::string::npos && semi + 1 == text.size()) {
    text.pop_back();
    semi = text.find(';');
  }
  bool wrong = true;
  if (semi != std::string::npos) {
    const std::string rest = text.substr(semi + 1);
    text.resize(semi);
    const std::size_t second = rest.find(';');
    if (second != std::string::npos) {
      ini.ContentsTreeOpenText = Cut(rest.substr(0, second), 50);
      ini.ContentsTreeCloseText = Cut(rest.substr(second + 1), 50);
      wrong = false;
    }
  }
  // Stored even when the separators are wrong; the open and close texts then keep their former
  // values.
  ini.ContentsTreeLinkText = text;
  if (wrong)
    Error("Richtige Eingabe: AlternativerLinkText;Aufklapptext;Zuklapptext",
          "correct input: AlternateLinkText;OpenText;CloseText");
}

// Reports each of the given characters that is also a toggle. The two texts complete the sentence
// in either language with the name of the other setting.
void IniReading::ReportConflicts(std::string_view chars, std::string_view german2,
                                 std::string_view english2) {
  Core& c = c_;
  for (char ch : chars) {
    if (c.IniSettings.Toggles.find(ch) == std::string::npos) continue;
    const std::string l(1, ch);
    Report(c,
           "Das Zeichen \"" + l + "\" kommt in der Ini-Datei unerlaubterweise sowohl unter \"toggles\"\r\n" +
               std::string(german2),
           "It's not allowed that Char \"" + l + "\" is placed both in ini setting \"toggles\"\r\n" +
               std::string(english2),
           true);
    // A conflict is bad input: the job stops as for a missing input.
    if (abort_) c.Reporter->JobFinished(kJobMissingInput);
  }
}

void IniReading::CheckAfterReading() {
  Core& c = c_;
  for (int n = 1; n <= kIniKeyCount; ++n) {
    const std::string word(IniKeyWord(n));
    if (hits_[n] == 0 && !IsOptionalIniKey(n)) {
      Report(c, "Ini-Datei Schalter \"" + word + "\" fehlt",
             "ini file setting \"" + word + "\" missing", true);
      keyMissing_ = true;
    } else if (hits_[n] > 1 && n != 6) {
      Report(c, "Ini-Datei Schalter \"" + word + "\" doppelt vorhanden",
             "ini file setting \"" + word + "\" exists twice", true);
    }
  }
  IniSettingsRecord& ini = c.IniSettings;
  ReportConflicts(ini.ExtendedLetters, "als auch unter \"extended letters\" vor.",
                  "and \"extended letters\".");
  ReportConflicts(ini.ListChars, "als auch unter \"list chars\" vor.", "and \"list chars\".");
  ReportConflicts(std::string(1, ini.IndexChar), "als auch als \"index char\" vor.",
                  "and \"index char\".");
  BuildWordCharTable(c);
  // Blanks only separate the characters in the file: "a b c" becomes "abc". It has to wait until
  // the last line, since a later filter line would bring new blanks.
  std::erase(ini.IndexFilter, ' ');
  // A file with missing keys is unusable: the job stops as for a missing input.
  if (keyMissing_ && abort_) c.Reporter->JobFinished(kJobMissingInput);
}

}  // namespace

bool IsOptionalIniKey(int n) {
  return std::find(OptionalIniKeys.begin(), OptionalIniKeys.end(), n) != OptionalIniKeys.end();
}

// With abortOnError set, a missing file, a missing key or a character conflict also ends the job
// through the reporter; with 0 they are only reported. Errors within a line do not end it in
// either case.
void ReadIniFile(Core& c, Byte abortOnError) { IniReading(c, abortOnError).Run(); }

// In silent mode nothing is written and only IniErrorSeen is set; it is not cleared here, so a
// caller that tests it must reset it before reading.
void IniLineError(Core& c, std::string_view german, std::string_view english) {
  if (c.SilentIniErrors) {
    c.IniErrorSeen = 1;
    return;
  }
  tReporter& r = *c.Reporter;
  r.WriteLine(Msg(c, "Fehler in Ini-Datei Zeile:", "Error in ini file line:"), true);
  r.WriteLine("\"" + c.IniLine + "\"", true);
  r.WriteText(Msg(c, german, english), true);
  r.WriteLine("!", true);
  r.WriteLine("", true);
}

// "Next (Font B)" gives the text "Next" and the font "B"; what follows the letter is ignored. If
// no letter follows "(Font ", the whole value is the text and the font is "@", meaning none.
void ParseTextWithFont(std::string_view value, std::string& textField, char& fontField) {
  value = value.substr(0, std::min(value.size(), kSettingsValueLength));
  const std::size_t at = value.find("(Font ");
  if (at != std::string_view::npos && at + 6 < value.size()) {
    const char letter = value[at + 6];
    if ((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) {
      std::string_view text = value.substr(0, at);
      if (!text.empty() && text.back() == ' ') text.remove_suffix(1);
      textField = Cut(text, 255);
      fontField = letter;
      return;
    }
  }
  textField = Cut(value, 255);
  fontField = '@';
}

std::string FormatTextWithFont(const TextWithFont& pair) {
  // Leaving "@" out mirrors ParseTextWithFont, which yields "@" for a text without a font part.
  if (pair.Font == '@') return pair.Text;
  return pair.Text + " (Font " + std::string(1, pair.Font) + ")";
}

void ParseTitleFlags(std::string_view value, TextTemplate& tmpl) {
  tmpl.Text = Cut(value, 255);
  // Only capitals count here: "no" would be taken as a text.
  if (tmpl.Text == "NO") {
    tmpl.Text.clear();
    return;
  }
  // Positions count from 1 so that 0 can mean "not present", and the cut to 255 characters makes
  // them fit a Byte. "DOCTITLE - HEADING" gives 1 for the title, 12 for the heading and 0 for the
  // file name.
  auto position = [&](std::string_view word) -> Byte {
    const std::size_t at = tmpl.Text.find(word);
    return at == std::string::npos ? 0 : static_cast<Byte>(at + 1);
  };
  tmpl.DocTitlePos = position("DOCTITLE");
  tmpl.HeadingPos = position("HEADING");
  tmpl.FileNamePos = position("FILENAME");
}

void ParseGraphicPath(Core& c) {
  // Both lists are emptied together before the path is added, so directories of an earlier path do
  // not remain. AddGraphicPath alone appends.
  c.GraphicDirList.clear();
  c.GraphicDirNames.clear();
  AddGraphicPath(c, c.GraphicPath);
}

void AddGraphicPath(Core& c, std::string_view text) {
  std::string path(text);
  while (!path.empty() && path.back() == ' ') path.pop_back();
  // The closing semicolon lets the loop treat the last item like the others: "a;b" becomes "a;b;"
  // and yields "a", then "b". An empty path becomes ";" and skips the loop.
  if (path.empty() || path.back() != ';') path += ';';
  while (path.size() > 1) {
    const std::size_t semi = path.find(';');
    if (semi == std::string::npos) break;
    // Keeps the item as the user wrote it, placeholder included, and hands it on beside the
    // expanded directory.
    const std::string written = path.substr(0, semi);
    std::string item = written;
    const std::size_t open = item.find('[');
    if (open != std::string::npos) {
      const std::size_t close = item.find(']', open + 1);
      if (close != std::string::npos) {
        const std::string word = item.substr(open + 1, close - open - 1);
        // The words must be in capitals, and only the first bracket pair of an item is replaced.
        // Any other word stays as it is, brackets included.
        if (word == "QMARKDIR") item.replace(open, close - open + 1, ProgramDir(c));
        else if (word == "PROJECTDIR") item.replace(open, close - open + 1, c.SourceDir);
      }
    }
    AddGraphicDir(c, item, written);
    path.erase(0, semi + 1);
  }
}

// Cuts from the first "//" that stands outside double quotes and not directly after a colon. The
// blank before the comment stays in the line.
void CutSettingsComment(std::string& line) {
  bool quoted = false;
  std::size_t i = 0;
  while (i + 1 < line.size()) {
    if (line[i] == '"') {
      quoted = !quoted;
    } else if (!quoted && line[i] == '/' && line[i + 1] == '/') {
      if (i > 0 && line[i - 1] == ':') {
        while (i < line.size() && line[i] == '/') ++i;  // "://" of an address
        // Goes on without the step at the loop's end, since the slashes are already passed; a real
        // comment later in the same line is still found.
        continue;
      }
      line.erase(i, kSettingsValueLength);
      return;
    }
    ++i;
  }
}

bool SurvivesCommentRule(std::string_view value) {
  std::string line = "x = " + std::string(value);
  CutSettingsComment(line);
  return line.size() == value.size() + 4;
}

bool SettingsFileReader::Open(std::string_view name) {
  // Resetting the state first lets the same reader be opened again under a second name, as Run
  // does with the fallback file.
  bytes_.clear();
  pos_ = 0;
  open_ = false;
  const std::optional<std::string> path = platform::ResolveInputPath(name);
  if (!path || !platform::FileExists(*path)) return false;
  const platform::IoStatus status = platform::ReadTextFile(*path, bytes_);
  special_ = status.error == platform::kNotRegularFile;
  open_ = status.ok();
  return open_;
}

// False means the end of the file or no open file; an empty line gives true with an empty text. A
// last line without a line end is still delivered.
bool SettingsFileReader::NextLine(std::string& line) {
  line.clear();
  if (!open_ || pos_ >= bytes_.size()) return false;
  std::size_t end = pos_;
  while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r') ++end;
  line.assign(bytes_, pos_, std::min(end - pos_, kSettingsLineLength));
  // Moves past the full line even when the text was cut, so the excess is dropped instead of being
  // read as another line.
  pos_ = end;
  // Takes "\r\n" as one line end and also accepts either character alone.
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  return true;
}
