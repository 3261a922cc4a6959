// The rules of the notebook pages 1 to 11: how each setting of the settings
// file is shown in its control, and how what the control holds is stored back.
//
// The pages' controls are modelled here without a window: `SettingsPageValues`
// holds, by control name ("EDIT3", "CHECKBOX9", "RADIOGROUP4", "LABEL46" ...),
// the text of an edit field or font-letter label (bytes of code page 850, as
// the window shows them) and the number of a check box (0 or 1), radio group
// (the item, -1 for none) or spin edit.  The notebook window copies these
// values into its widgets and back; every rule of either direction lives in
// this file: the code-page conversion of texts for an ISO 8859-1 source, the
// caret notation of toggles, font letters ("@" shown as a blank), the link
// texts' "NO", the index filter's blanks, the file-name appearance, the
// enabling of controls, the HTML design presets, the characters that count
// as special characters and the proposal of a free font letter.
//
// Taking a page back never loses what the user did not touch: a text field, a
// font letter or a number whose control still holds what it held at the
// page's last transfer leaves its setting exactly as it was (characters of an
// ISO source without an IBM 850 form, numbers outside a spin edit's range).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/font_definition_values.h"
#include "core/settings_record.h"

struct Core;

// What the controls of the settings pages hold.
struct SettingsPageValues {
  std::map<std::string, std::string, std::less<>> Texts;
  std::map<std::string, int, std::less<>> Numbers;
  // The lines of the font list (page "Font Chars"): letter, " = ", definition.
  std::vector<std::string> FontLines;

  // The text or number of a control; empty or 0 for a control not held.
  const std::string& Text(std::string_view control) const;
  int Number(std::string_view control) const;
  bool operator==(const SettingsPageValues&) const = default;
};

// The first and last page of the settings file in the notebook.
inline constexpr int kFirstSettingsPage = 1;
inline constexpr int kLastSettingsPage = 11;

// --- The two directions ---
// The controls of `page` (1 to 11) from the settings: their entries in
// `values` are set, the others stay.
void ShowSettingsPage(const Core& c, int page, SettingsPageValues& values);
// The controls of `page` back into the settings.  `given` is what the page
// held at its last transfer (shown or taken back); a control that still
// holds it keeps its setting.
void StoreSettingsPage(Core& c, int page, const SettingsPageValues& values, const SettingsPageValues& given);

// --- Texts as the controls show them ---
// A text of the settings as a control shows it: with an ISO 8859-1 source
// through `IsoToCp850Table`, otherwise unchanged.
std::string ShownSettingsText(const Core& c, std::string_view text);
// The inverse: through `Cp850ToIsoTable` with an ISO 8859-1 source.
std::string StoredSettingsText(const Core& c, std::string_view shown);
// A toggle character as its field shows it: with the WordStar 4 source
// format (of the settings, or `wordStarFormat`) a code from 0 to 26 as "^"
// and the character of code + 64, otherwise the character itself.
std::string CharToCaretText(const Core& c, char ch);
std::string CharToCaretText(char ch, bool wordStarFormat);
// "^" followed by a capital "A" to "Z": that letter's code - 64; any other
// text its first character; 0 for an empty text.
char CaretTextToChar(std::string_view text);
// A font letter as its label shows it ("@" and none as a blank), and back
// (a blank or an empty label is "@").
std::string FontLetterLabel(char letter);
char FontLetterFromLabel(std::string_view label);

// --- Entries the notebook refuses ---
// A toggle or index character the user typed or chose: false for an empty
// entry and for the codes 0, 10, 12, 13 and 26, which no settings line keeps.
bool SpecialCharEntryAllowed(std::string_view typed, bool caretNotation);
// False when the text field `control` holds a text that the settings file
// cannot give back as it is (too long, a "//" that starts a comment, a blank
// in front, a ";" inside the contents tree's texts); true for any other
// control.
bool SettingsEntryReadsBack(const Core& c, std::string_view control, const SettingsPageValues& values);
// The help subtable start identifier a text gives: a number 0 to 65535.
std::optional<std::uint16_t> HelpStartIdFromText(std::string_view text);

// --- Enabling ---
// The controls whose enabled state follows other controls.
inline constexpr std::array<std::string_view, 8> kSettingsDependentControls = {
    "EDIT24", "CHECKBOX13", "EDIT36", "EDIT37", "EDIT38", "EDIT39", "CHECKBOX21", "BUTTON41"};
// Whether `control` is enabled while the pages hold `values`; `htmlHelpTarget`
// tells whether HTML Help is the project's target.
bool SettingsControlEnabled(std::string_view control, const SettingsPageValues& values, bool htmlHelpTarget);

// --- The small handlers ---
// WordStar (item 2 of RADIOGROUP3) chosen while the code page is ISO (item 0
// of RADIOGROUP4): the code page becomes IBM (item 1) and the result is true;
// the caller shows the note first.
bool SwitchToIbmForWordStar(SettingsPageValues& values);
// The default word endings of the buttons "English" and "German".
inline constexpr std::string_view kEnglishWordEndings = "s es 's ion ions ing ings";
inline constexpr std::string_view kGermanWordEndings = "e s es n en 's";

// The four fields of the first and the last line: the navigation functions
// and their texts in `language` (0 English, 1 German; code page 850), with
// the home entry or the contents entry.
struct FirstAndLastLine {
  std::string FirstFunctions, FirstTexts, LastFunctions, LastTexts;
};
FirstAndLastLine SelectFirstLast(bool withHome, int language);

// The HTML design presets of page html-0, in the order of their buttons.
enum class HtmlDesign { Simple, GifButtons, ContentsTree, Frames };
// Fills the controls of pages html-1 and html-2 that the design sets, with
// the navigation texts in `language`; `fontZDefined` tells whether the font
// letter "Z" has a definition.
void ApplyHtmlDesign(SettingsPageValues& values, HtmlDesign design, int language, bool fontZDefined);

// --- The pickers ---
// The character serves as a list, index filter, extended or toggle
// character, or as the index character: with "Check Conflicts" the
// special-character picker does not offer it.
bool IsSpecialChar(const Core& c, char ch);
// The first letter "A" to "Z", then "a" to "z", without a definition; 0 when
// every one is taken.
char ProposeFontLetter(const IniSettingsRecord& ini);

// --- The font list ---
// (Its lines are made and read by `FontListLine`, `FontListLetter` and
// `FontListDefinition` of core/font_definition_values.h.)
// The definitions of the letters "@" to "z" that the list lines give (every
// other one empty): a line's first character is its letter, the definition
// stands from its fifth character on (at most 100); a later line of a letter
// replaces an earlier one.
FontDefinitionArray FontListDefinitions(const std::vector<std::string>& lines);
// The settings' definitions from the list lines; the line-standard font is
// forgotten until the fonts are compiled again.
void StoreFontList(Core& c, const std::vector<std::string>& lines);
