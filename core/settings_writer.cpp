/*
 * Turns the settings record into the text of the ini file and replaces the old file with it.
 * WriteSettingsFile asks SettingsFileText for the whole text before the file is touched; that
 * function goes through the notebook pages, and for each page picks the keys that belong to it and
 * turns their fields into words, numbers or texts. The record itself is not changed on the way. A
 * successful write copies it to the compare copy, which is what the test for modified settings
 * looks at. The capacity and read-back checks at the end keep values in a form that survives this
 * line format.
 */
#include "core/settings_writer.h"

#include <algorithm>
#include <optional>

#include "core/core_state.h"
#include "core/settings_pages.h"
#include "core/settings_reader.h"

namespace {

constexpr std::string_view kRule = "//-------------------------------------------";
constexpr std::size_t kFontSuffixLength = 9;  // " (Font X)"

void AddLine(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}

std::string_view YesNo(Byte flag) { return flag ? "YES" : "NO"; }

// A text with its font letter; only a letter names a font.
std::string WithFont(std::string_view text, char font) {
  // The codes between "Z" and "a", such as "[" or "_", fail this test like any other non-letter
  // and are replaced by "@".
  const bool letter = (font >= 'A' && font <= 'Z') || (font >= 'a' && font <= 'z');
  return FormatTextWithFont(TextWithFont{std::string(text), letter ? font : '@'});
}

// An empty text and the text "NO" give the same line.
std::string TextOrNo(const std::string& text) { return text.empty() ? std::string("NO") : text; }

// The sample file name of "filename appearance" for the letter-case flags
// and the extension length.
std::string SampleFileName(const IniSettingsRecord& ini) {
  std::string name = "sample.html";
  if (ini.FirstLetterUpper && ini.OtherLettersUpper) name = "SAMPLE.HTML";
  else if (ini.FirstLetterUpper) name = "Sample.html";
  else if (ini.OtherLettersUpper) name = "sAMPLE.HTML";
  // Both spellings of the extension lose their last letter here, so the letter case must be
  // settled first: "SAMPLE.HTML" becomes "SAMPLE.HTM".
  if (ini.ExtensionLength == 4) name.pop_back();
  return name;
}

std::string ContentsTreeValue(const IniSettingsRecord& ini) {
  const std::string texts =
      ini.ContentsTreeLinkText + ";" + ini.ContentsTreeOpenText + ";" + ini.ContentsTreeCloseText;
  // A switched-off contents tree still writes its three texts and its font behind "NO/", so they
  // are not lost from the file while the tree is off.
  return (ini.ContentsTree ? "" : "NO/") + WithFont(texts, ini.ContentsTreeFont);
}

// The value of key `key` as the file holds it; nothing for a key that is
// never written.
std::optional<std::string> IniValue(const Core& c, int key) {
  const IniSettingsRecord& ini = c.IniSettings;
  switch (key) {
    // Two fields share this value: language 1 with Pascal syntax gives "German Pascal", any other
    // language without it "English C".
    case 1: return std::string(ini.Language == 1 ? "German" : "English") + (ini.PascalSyntax ? " Pascal" : " C");
    // The order of the tests decides when both flags are set: WordStarFormat wins over
    // SoftReturns. The chains for keys 5, 27 and 44 work the same way.
    case 2: return std::string(ini.WordStarFormat ? "WORDSTAR4" : ini.SoftReturns ? "ASCIISOFTRET" : "ASCIIHARDRET");
    case 3: return ini.ListChars;
    // Code 0 means that no index character is set and gives an empty value, not a NUL byte in the
    // file.
    case 4: return ini.IndexChar ? std::string(1, ini.IndexChar) : std::string();
    case 5: return std::string(ini.NoLinksInParagraph ? "PARAGRAPH" : ini.LinkAlways ? "always" : "WINDOW");
    case 7: return ini.Toggles;
    case 8: return ini.EndingOfWords;
    case 9: return WithFont(ini.SubchapterLinkText, ini.SubchapterLinkFont);
    case 10: return WithFont(ini.NextChapterLinkText, ini.NextChapterLinkFont);
    case 11: return std::to_string(ini.HelpSubtableStartId);
    case 12: return ini.HelptableFileName;
    case 13: return ini.PanelIdFileName;
    case 14: return ini.ExtendedLetters;
    case 15: return ini.IndexFilter;
    case 17: return std::to_string(ini.NewFileLevel);
    case 18: return ini.FirstLineFunction;
    case 19: return ini.LastLineFunction;
    case 20: return ini.FirstLineText;
    case 21: return ini.LastLineText;
    case 22: return WithFont(YesNo(ini.TitleInEveryFile), ini.TitleFont);
    case 23: return std::to_string(ini.HorizontalRuleLevel);
    case 24: return WithFont(ini.MainChapterLinkText, ini.MainChapterLinkFont);
    case 25: return std::string(YesNo(ini.Beep));
    case 27:
      return WithFont(ini.JavaScriptButtons ? "JAVASCRIPT" : ini.GifButtons ? "GIF" : "TEXT", ini.ButtonFont);
    case 28: return TextOrNo(ini.BodyTags);
    case 29: return std::to_string(ini.ExtendedIndexEntries);
    case 30: return std::string(ini.IsoCodepage ? "ISO" : "IBM");
    case 31: return std::to_string(ini.ContentLevel);
    case 32: return SampleFileName(ini);
    case 33: return ini.DefaultFrame;
    case 34: return TextOrNo(ini.FileTitle.Text);
    case 35: return TextOrNo(ini.MetaContent.Text);
    case 36: return ini.NotesText;
    case 37: return std::to_string(ini.ListIndention);
    case 38: return std::to_string(ini.DefaultFontSize);
    case 39: return ini.HeadingFonts;
    case 40:
      return std::string(ini.InternalContents && ini.CntFile ? "BOTH"
                         : ini.InternalContents              ? "INTERNAL"
                         : ini.CntFile                       ? "CNT"
                                                             : "NO");
    case 41: return ini.ContentsGeneralText;
    case 42: return std::string(YesNo(ini.KeepHeading));
    case 43: return ini.PrintedListChars;
    case 44: return std::string(ini.ScriptFootnotes ? "ACTIVEX" : ini.NoFramesFootnotes ? "NOFRAMES" : "FRAMES");
    case 45: return TextOrNo(ini.UrlGraphicsFile);
    case 48: return std::string(ini.DosFileNames ? "FAT" : "LONG");
    case 49: return ContentsTreeValue(ini);
    case 50: return TextOrNo(ini.StatusbarMouseover.Text);
    case 51: return TextOrNo(ini.StatusbarDefault.Text);
    case 52: return ini.ContentsFrame;
    case 53: return ini.ContentsTags;
    case 54: return std::string(YesNo(ini.CreateContents));
    case 55: return std::string(YesNo(ini.CreateIndex));
    case 56: return std::string(YesNo(ini.WinhelpFontsForHtmlHeading));
    case 57: return std::string(YesNo(ini.ColorCorrection));
    case 58: return std::string(YesNo(ini.AutomaticHeadingEnumeration));
    // Unlike an empty string, nullopt makes AddPage drop the line even when the key is not
    // optional.
    default: return std::nullopt;  // the font lines, the keys of the project file
  }
}

void AddSetting(std::string& out, std::string_view key, std::string_view value) {
  out += key;
  out += " = ";
  AddLine(out, value);
}

// The page number indexes kNotebookPages without a check, so the caller must pass 0 to
// kNotebookPageCount - 1.
void AddPage(std::string& out, const Core& c, int page, int hintLanguage) {
  AddLine(out, "");
  AddLine(out, kRule);
  // The word for "Page" follows the message language and the hint follows hintLanguage, so one
  // line can hold both languages.
  AddLine(out, "// " + std::string(Msg(c, " Seite ", " Page ")) + std::string(kNotebookPages[page].Caption) + ": " +
                   StoredSettingsText(c, NotebookPageHint(page, hintLanguage)));
  AddLine(out, "");
  for (int key = 1; key <= kIniKeyCount; ++key) {
    if (IniKeyPage(key) != page) continue;
    if (key == 6) {
      // The font entry: one line per defined letter "A" to "z".
      for (char letter = 'A'; letter <= 'z'; ++letter) {
        // The loop runs through the codes 65 to 122, so FontLetterIndex must give a valid index
        // for the six signs between "Z" and "a" too.
        const std::string& definition = c.IniSettings.FontDefinitions[FontLetterIndex(letter)];
        if (!definition.empty()) AddSetting(out, "Font " + std::string(1, letter), definition);
      }
      continue;
    }
    const std::optional<std::string> value = IniValue(c, key);
    // A key that is not optional keeps its line when the value is empty, with nothing behind the "
    // = ".
    if (!value || (value->empty() && IsOptionalIniKey(key))) continue;
    AddSetting(out, IniKeyWord(key), *value);
  }
}

}  // namespace

std::string_view NotebookPageHint(int page, int language) {
  if (page < 0 || page >= kNotebookPageCount) return {};
  // Any language other than 1 gets the English hint.
  return language == 1 ? kNotebookPages[page].GermanHint : kNotebookPages[page].EnglishHint;
}

std::string SettingsFileText(const Core& c, int hintLanguage) {
  std::string out;
  AddLine(out, "Settings of Quillmark 4.20 (Quillmark Ini file)");
  AddLine(out, "// " + std::string(Msg(c, "Diese Datei wurde anhand des Einstellungen-Buches automatisch erstellt",
                                       "This file was created automatically and contains the current notebook "
                                       "settings")));
  AddLine(out, "");
  // Page 0 is left out because its settings belong to the project file; the closing section below
  // writes target and pre filename instead.
  for (int page = 1; page < kNotebookPageCount; ++page) AddPage(out, c, page, hintLanguage);
  AddLine(out, "");
  AddLine(out, kRule);
  AddLine(out, "// " + std::string(Msg(c, "In die QLP-Datei ausgelagerte Einstellungen", "Settings moved to QLP file")));
  std::string_view target = c.IniTarget;
  if (target.empty()) target = ProjectTargetWord(c.ProjectSettings);
  AddSetting(out, "target", target.empty() ? "HTML" : target);
  AddSetting(out, "pre filename", c.IniPreFileName);
  return out;
}

FileWriteResult WriteSettingsFile(Core& c, int hintLanguage) {
  FileWriteResult result;
  const std::string& name = c.ProjectSettings.IniFileName;
  Report(c, "Schreiben der Ini-Datei " + name, "Writing ini file " + name, false);
  // Without a file name nothing is built or written, and the result fails with ENOENT like a
  // failed write.
  result.Status = name.empty() ? platform::IoStatus{ENOENT} : ReplaceSettingsFile(name, SettingsFileText(c, hintLanguage));
  if (!result.Status.ok()) {
    result.Outcome = FileWriteOutcome::Failed;
    return result;
  }
  result.Outcome = FileWriteOutcome::Written;
  // This copy must stay behind the failure return: made earlier, it would let IniSettingsModified
  // answer false for settings that never reached the file.
  c.SavedIniSettings = c.IniSettings;
  return result;
}

std::string SettingsWriteErrorText(const Core& c, const platform::IoStatus& status) {
  const std::string& name = c.ProjectSettings.IniFileName;
  return std::string(Msg(c, "Ini-Datei " + name + " Schreibfehler", "Ini file " + name + " write error")) + " (" +
         status.Message() + ")";
}

bool IniSettingsModified(const Core& c) { return c.ProjectLoaded && c.IniSettings != c.SavedIniSettings; }

std::size_t IniValueCapacity(int key) {
  std::size_t capacity = kSettingsValueLength;
  switch (key) {
    case 3: case 7: case 43: capacity = 20; break;
    case 4: capacity = 1; break;
    case 8: case 18: case 19: case 20: case 21: capacity = 150; break;
    // The font suffix is added to the text when it is written, so its 9 characters are taken off
    // the room for the text itself.
    case 9: case 10: case 24: capacity = kSettingsValueLength - kFontSuffixLength; break;
    case 12: case 13: capacity = 100; break;
    case 14: capacity = 80; break;
    case 15: capacity = 60; break;
    case 28: case 53: capacity = 254; break;
    case 33: case 36: case 41: case 45: case 52: capacity = 40; break;
    case 39: capacity = 6; break;
    default: break;
  }
  // Key 6 returns before the line limit below, since its lines start with "Font X" and not with
  // its word from the key table.
  if (key == 6) return 100;  // a font definition behind "Font X = "
  // The 3 is the " = " that AddSetting puts between key and value. With a line of 255 characters,
  // a key word of 20 leaves 232, which then replaces a larger capacity such as 254. The
  // subtraction is unsigned, so a key word must stay shorter than the line by at least 3.
  if (key >= 1 && key <= kIniKeyCount) capacity = std::min(capacity, kSettingsLineLength - IniKeyWord(key).size() - 3);
  return capacity;
}

bool IniValueReadsBack(int key, std::string_view value) {
  if (value.size() > IniValueCapacity(key)) return false;
  for (char ch : value)
    if (ch == '\r' || ch == '\n' || ch == 26) return false;
  // The test for an empty value comes first because front() needs at least one character.
  if (!value.empty() && value.front() == ' ') return false;
  return SurvivesCommentRule(value);
}

// Code 0 also has a meaning of its own in RemapToggleChars, which puts it in place of the second
// of two equal toggle characters and uses its strcspn search only while code 0 is no toggle.
bool ToggleCharAllowed(char ch) { return ch != 0 && ch != '\n' && ch != '\f' && ch != '\r' && ch != 26; }
