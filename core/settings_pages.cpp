/*
 * Moves settings between the settings record and plain maps of control values, one notebook page
 * at a time, without touching a window. Tables tie controls to record members where one rule fits
 * many settings; a switch on the page number handles the rest. A page is shown first, and storing
 * compares the edited values with those first shown, so that an untouched field keeps its exact
 * setting. Separate checks tell whether an entry can come back from the settings file. The design
 * presets and the enabling rules work on the control values alone.
 */
#include "core/settings_pages.h"

#include <algorithm>

#include "core/core_state.h"
#include "core/settings_reader.h"
#include "core/settings_writer.h"

namespace {

// --- The fields that follow one rule each, by control ---

// A text setting edited in one field.  `converted`: the field shows the text
// in code page 850 when the source is ISO 8859-1.
struct TextField {
  const char* control;
  int page;
  int key;  // of the settings file, for what a line can give back
  bool converted;
  // Counted in stored bytes: `StorePage` cuts to it after the code-page conversion.
  std::size_t capacity;
  std::string IniSettingsRecord::*setting;
};
// The page number decides which call of `ShowPage` and `StorePage` moves a row. The three rows
// with key 49 share one line of the settings file, so `SettingsEntryReadsBack` measures them
// together.
const TextField kTextFields[] = {
    {"EDIT3", 3, 3, true, 20, &IniSettingsRecord::ListChars},
    {"EDIT5", 3, 15, true, 60, &IniSettingsRecord::IndexFilter},
    {"EDIT6", 3, 14, true, 80, &IniSettingsRecord::ExtendedLetters},
    {"EDIT20", 5, 8, true, 150, &IniSettingsRecord::EndingOfWords},
    {"EDIT19", 7, 18, false, 150, &IniSettingsRecord::FirstLineFunction},
    {"EDIT25", 7, 20, true, 150, &IniSettingsRecord::FirstLineText},
    {"EDIT27", 7, 19, false, 150, &IniSettingsRecord::LastLineFunction},
    {"EDIT26", 7, 21, true, 150, &IniSettingsRecord::LastLineText},
    {"EDIT28", 7, 28, false, 254, &IniSettingsRecord::BodyTags},
    {"EDIT44", 7, 53, false, 254, &IniSettingsRecord::ContentsTags},
    {"EDIT36", 7, 49, true, 200, &IniSettingsRecord::ContentsTreeLinkText},
    {"EDIT37", 7, 49, true, 50, &IniSettingsRecord::ContentsTreeOpenText},
    {"EDIT38", 7, 49, true, 50, &IniSettingsRecord::ContentsTreeCloseText},
    {"EDIT29", 8, 33, false, 40, &IniSettingsRecord::DefaultFrame},
    {"EDIT30", 8, 52, false, 40, &IniSettingsRecord::ContentsFrame},
    {"EDIT35", 8, 36, true, 40, &IniSettingsRecord::NotesText},
    {"EDIT39", 9, 41, true, 40, &IniSettingsRecord::ContentsGeneralText},
    {"EDIT40", 9, 43, true, 20, &IniSettingsRecord::PrintedListChars},
    {"EDIT42", 11, 12, false, 100, &IniSettingsRecord::HelptableFileName},
    {"EDIT43", 11, 13, false, 100, &IniSettingsRecord::PanelIdFileName},
};

// A link text: "NO" (no link) is an empty field.
struct LinkTextField {
  const char* control;
  const char* fontLabel;
  int key;
  std::string IniSettingsRecord::*text;
  // '@' stands for no font letter and appears as a blank label.
  char IniSettingsRecord::*font;
};
const LinkTextField kLinkTexts[] = {
    {"EDIT21", "LABEL46", 9, &IniSettingsRecord::SubchapterLinkText, &IniSettingsRecord::SubchapterLinkFont},
    {"EDIT22", "LABEL47", 10, &IniSettingsRecord::NextChapterLinkText, &IniSettingsRecord::NextChapterLinkFont},
    {"EDIT23", "LABEL48", 24, &IniSettingsRecord::MainChapterLinkText, &IniSettingsRecord::MainChapterLinkFont},
};

// A title or status-bar template of page html-2.
struct TemplateField {
  const char* control;
  int key;
  // `ShowPage` takes the template's `Text`; `StorePage` hands the new text to `ParseTitleFlags`
  // instead of assigning it.
  TextTemplate IniSettingsRecord::*setting;
};
const TemplateField kTemplates[] = {
    {"EDIT31", 34, &IniSettingsRecord::FileTitle},
    {"EDIT32", 35, &IniSettingsRecord::MetaContent},
    {"EDIT33", 50, &IniSettingsRecord::StatusbarMouseover},
    {"EDIT34", 51, &IniSettingsRecord::StatusbarDefault},
};

// The font letters of the buttons, the title and the contents tree of page
// html-1 (those of the link texts stand with them above).
struct FontLabel {
  const char* control;
  char IniSettingsRecord::*setting;
};
const FontLabel kHtmlFontLabels[] = {
    {"LABEL73", &IniSettingsRecord::ButtonFont},
    {"LABEL75", &IniSettingsRecord::TitleFont},
    {"LABEL72", &IniSettingsRecord::ContentsTreeFont},
};
// The heading fonts of levels 1 to 6.
const char* const kHeadingFontLabels[] = {"LABEL53", "LABEL54", "LABEL55", "LABEL56", "LABEL57", "LABEL58"};
// Has to equal the number of labels above: `ShowPage` indexes them up to it, and `StorePage`
// compares the length of the stored letters with it.
constexpr std::size_t kHeadingLevels = 6;

// A box shows a nonzero byte as 1 and stores back 1 or 0, so these rows need no test for untouched
// fields.
struct CheckField {
  const char* control;
  int page;
  Byte IniSettingsRecord::*setting;
};
const CheckField kCheckFields[] = {
    {"CHECKBOX9", 1, &IniSettingsRecord::Beep},
    {"CHECKBOX21", 6, &IniSettingsRecord::CreateContents},
    {"CHECKBOX22", 6, &IniSettingsRecord::CreateIndex},
    {"CHECKBOX23", 6, &IniSettingsRecord::WinhelpFontsForHtmlHeading},
    {"CHECKBOX12", 7, &IniSettingsRecord::TitleInEveryFile},
    {"CHECKBOX14", 7, &IniSettingsRecord::ContentsTree},
    {"CHECKBOX13", 8, &IniSettingsRecord::DosFileNames},
    {"CHECKBOX15", 9, &IniSettingsRecord::KeepHeading},
    {"CHECKBOX16", 9, &IniSettingsRecord::InternalContents},
    {"CHECKBOX17", 9, &IniSettingsRecord::CntFile},
    {"CHECKBOX24", 10, &IniSettingsRecord::ColorCorrection},
    {"CHECKBOX25", 10, &IniSettingsRecord::AutomaticHeadingEnumeration},
};

// The numbers of the spin edits.
struct NumberField {
  const char* control;
  int page;
  // Functions instead of a member pointer, because the rows do not all cast alike.
  int (*get)(const IniSettingsRecord&);
  void (*put)(IniSettingsRecord&, int);
};
const NumberField kNumberFields[] = {
    {"SPINEDIT1", 7, [](const IniSettingsRecord& s) { return static_cast<int>(s.ExtendedIndexEntries); },
     [](IniSettingsRecord& s, int n) { s.ExtendedIndexEntries = n; }},
    {"SPINEDIT2", 7, [](const IniSettingsRecord& s) { return static_cast<int>(s.NewFileLevel); },
     [](IniSettingsRecord& s, int n) { s.NewFileLevel = static_cast<Byte>(n); }},
    {"SPINEDIT3", 7, [](const IniSettingsRecord& s) { return static_cast<int>(s.HorizontalRuleLevel); },
     [](IniSettingsRecord& s, int n) { s.HorizontalRuleLevel = static_cast<Byte>(n); }},
    {"SPINEDIT4", 7, [](const IniSettingsRecord& s) { return static_cast<int>(s.ContentLevel); },
     [](IniSettingsRecord& s, int n) { s.ContentLevel = static_cast<Byte>(n); }},
    {"SPINEDIT5", 9, [](const IniSettingsRecord& s) { return static_cast<int>(s.ListIndention); },
     [](IniSettingsRecord& s, int n) { s.ListIndention = static_cast<Byte>(n); }},
    {"SPINEDIT6", 9, [](const IniSettingsRecord& s) { return static_cast<int>(s.DefaultFontSize); },
     [](IniSettingsRecord& s, int n) { s.DefaultFontSize = static_cast<Byte>(n); }},
};

// Field i edits character i of `Toggles`, so the order here is the order in the setting.
const char* const kToggleFields[] = {"EDIT7",  "EDIT8",  "EDIT9",  "EDIT10", "EDIT11", "EDIT12",
                                     "EDIT13", "EDIT14", "EDIT15", "EDIT16", "EDIT17", "EDIT18"};
constexpr std::size_t kToggleCount = 12;

// `Text` returns a reference, so the answer for a missing control must outlive the call.
const std::string kNoText;

// --- One page's transfer ---

// The values of one page in one direction, with the rule that what the user
// left as it was keeps its setting.
class PageTransfer {
 public:
  // Keeps references only: both value sets have to outlive the object.
  PageTransfer(const SettingsPageValues& values, const SettingsPageValues& given) : values_(values), given_(given) {}

  const std::string& Text(std::string_view control) const { return values_.Text(control); }
  int Number(std::string_view control) const { return values_.Number(control); }
  // The control holds what it was given.
  bool Untouched(std::string_view control) const {
    // Text and number are both compared, so one test serves all kinds of control. A control
    // missing from both sets reads as empty and 0 on each side and counts as untouched.
    return values_.Text(control) == given_.Text(control) && values_.Number(control) == given_.Number(control);
  }

 private:
  const SettingsPageValues& values_;
  const SettingsPageValues& given_;
};

void ShowRadio(SettingsPageValues& v, const char* control, int item) { v.Numbers[control] = item; }

// Adds to `v` and leaves the entries of other pages alone, so one value set can hold several
// pages.
void ShowPage(const Core& c, int page, SettingsPageValues& v) {
  const IniSettingsRecord& s = c.IniSettings;
  for (const TextField& f : kTextFields)
    if (f.page == page) v.Texts[f.control] = f.converted ? ShownSettingsText(c, s.*f.setting) : s.*f.setting;
  for (const CheckField& f : kCheckFields)
    if (f.page == page) v.Numbers[f.control] = (s.*f.setting) ? 1 : 0;
  for (const NumberField& f : kNumberFields)
    if (f.page == page) v.Numbers[f.control] = f.get(s);

  switch (page) {
    case 1:
      // A language other than 0 or 1 selects -1, which `StorePage` ignores, so the unknown value
      // survives.
      ShowRadio(v, "RADIOGROUP1", s.Language == 0 || s.Language == 1 ? s.Language : -1);
      ShowRadio(v, "RADIOGROUP2", s.PascalSyntax ? 1 : 0);
      break;
    case 2:
      // WordStar is tested first because storing item 2 sets both flags; asking for soft returns
      // first would show it as item 1.
      ShowRadio(v, "RADIOGROUP3", s.WordStarFormat ? 2 : s.SoftReturns ? 1 : 0);
      ShowRadio(v, "RADIOGROUP4", s.IsoCodepage ? 0 : 1);
      break;
    case 3: {
      // Code 0 means no index character. Without the test the field would hold one zero byte
      // instead of being empty.
      v.Texts["EDIT4"] = s.IndexChar ? ShownSettingsText(c, std::string(1, s.IndexChar)) : std::string();
      // The conversion keeps the length, so place i of the shown string is still place i of the
      // setting. Places past its end give empty fields.
      const std::string toggles = ShownSettingsText(c, s.Toggles);
      for (std::size_t i = 0; i < kToggleCount; ++i)
        v.Texts[kToggleFields[i]] = i < toggles.size() ? CharToCaretText(c, toggles[i]) : std::string();
      break;
    }
    case 4:
      // The lines are appended below, so showing the page twice without this would double the
      // list.
      v.FontLines.clear();
      for (char letter = 'A'; letter <= 'z'; ++letter) {
        const std::string& definition = s.FontDefinitions[static_cast<std::size_t>(FontLetterIndex(letter))];
        if (!definition.empty()) v.FontLines.push_back(FontListLine(letter, definition));
      }
      break;
    case 5:
      for (const LinkTextField& f : kLinkTexts) {
        const std::string& text = s.*f.text;
        // "NO" becomes an empty field here, and an emptied field becomes "NO" again in
        // `StorePage`.
        v.Texts[f.control] = text == "NO" ? std::string() : ShownSettingsText(c, text);
        v.Texts[f.fontLabel] = FontLetterLabel(s.*f.font);
      }
      // `NoLinksInParagraph` wins when both flags are set; item 1 stands for neither.
      ShowRadio(v, "RADIOGROUP5", s.NoLinksInParagraph ? 0 : s.LinkAlways ? 2 : 1);
      // One setting feeds two controls: "NO" clears the box and empties the name field.
      v.Numbers["CHECKBOX11"] = s.UrlGraphicsFile != "NO" ? 1 : 0;
      v.Texts["EDIT24"] = s.UrlGraphicsFile != "NO" ? s.UrlGraphicsFile : std::string();
      break;
    case 6:
      // Chooses the language of the design presets; never stored.
      ShowRadio(v, "RADIOGROUP9", s.Language == 1 ? 1 : 0);
      break;
    case 7:
      ShowRadio(v, "RADIOGROUP6", s.JavaScriptButtons ? 2 : s.GifButtons ? 1 : 0);
      for (const FontLabel& f : kHtmlFontLabels) v.Texts[f.control] = FontLetterLabel(s.*f.setting);
      break;
    case 8: {
      const bool capitals = (s.FirstLetterUpper && s.OtherLettersUpper) || c.ProjectSettings.FatNames;
      const int item = capitals ? 1 : s.FirstLetterUpper ? 2 : 0;
      // Items 0 to 2 are the letter cases with the longer extension, 3 to 5 the same cases with
      // the extension of 4. A capital first letter alone with length 4 gives 2 + 3 = 5.
      ShowRadio(v, "RADIOGROUP7", item + (s.ExtensionLength == 4 ? 3 : 0));
      for (const TemplateField& f : kTemplates) v.Texts[f.control] = ShownSettingsText(c, (s.*f.setting).Text);
      ShowRadio(v, "RADIOGROUP8", s.ScriptFootnotes ? 2 : s.NoFramesFootnotes ? 1 : 0);
      break;
    }
    case 9:
      // A stored string shorter than six letters is filled up with '@', which shows as blank
      // labels.
      for (std::size_t i = 0; i < kHeadingLevels; ++i)
        v.Texts[kHeadingFontLabels[i]] = FontLetterLabel(i < s.HeadingFonts.size() ? s.HeadingFonts[i] : '@');
      break;
    case 11:
      v.Texts["EDIT41"] = std::to_string(s.HelpSubtableStartId);
      break;
    default: break;
  }
}

// The toggle string from the twelve fields: a field left as it was keeps its
// character, a refused entry too; a place without a character stays empty.
std::string StoredToggles(const Core& c, const PageTransfer& t) {
  const std::string& old = c.IniSettings.Toggles;
  std::string toggles;
  for (std::size_t i = 0; i < kToggleCount; ++i) {
    const std::string& field = t.Text(kToggleFields[i]);
    // An untouched field takes the old byte itself, not its shown form, so a character that the
    // entry rule would refuse today is still kept.
    if ((t.Untouched(kToggleFields[i]) || !SpecialCharEntryAllowed(field, true)) && i < old.size())
      toggles += old[i];
    else if (SpecialCharEntryAllowed(field, true))
      toggles += StoredSettingsText(c, std::string(1, CaretTextToChar(field)));
  }
  return Cut(toggles, 20);
}

// The table rows go first, then the settings with rules of their own. Entries that fail a rule
// leave their setting as it was.
void StorePage(Core& c, int page, const PageTransfer& t) {
  IniSettingsRecord& s = c.IniSettings;
  for (const TextField& f : kTextFields) {
    // Skipping untouched fields also spares a setting longer than the field's capacity from being
    // cut.
    if (f.page != page || t.Untouched(f.control)) continue;
    std::string text = f.converted ? StoredSettingsText(c, t.Text(f.control)) : t.Text(f.control);
    // Blanks go before the cut, so they take no room from the 60 characters.
    // `SettingsEntryReadsBack` drops them the same way.
    if (f.setting == &IniSettingsRecord::IndexFilter) std::erase(text, ' ');
    SetCut(s.*f.setting, text, f.capacity);
  }
  for (const CheckField& f : kCheckFields)
    if (f.page == page) s.*f.setting = t.Number(f.control) ? 1 : 0;
  for (const NumberField& f : kNumberFields)
    if (f.page == page && !t.Untouched(f.control)) f.put(s, t.Number(f.control));
  auto storeFont = [&](const char* label, char& font) {
    if (!t.Untouched(label)) font = FontLetterFromLabel(t.Text(label));
  };

  switch (page) {
    case 1:
      if (const int item = t.Number("RADIOGROUP1"); item == 0 || item == 1) s.Language = item;
      s.PascalSyntax = t.Number("RADIOGROUP2") == 1;
      break;
    case 2:
      if (const int item = t.Number("RADIOGROUP3"); item >= 0 && item <= 2) {
        // Item 2 sets both flags, item 1 only `SoftReturns`, item 0 neither; WordStar format thus
        // brings soft returns with it.
        s.WordStarFormat = item == 2;
        s.SoftReturns = item >= 1;
      }
      if (const int item = t.Number("RADIOGROUP4"); item == 0 || item == 1) s.IsoCodepage = item == 0;
      break;
    case 3: {
      const std::string& index = t.Text("EDIT4");
      // The entry rule refuses an empty text, so there is a first character to take in the next
      // line.
      if (!t.Untouched("EDIT4") && SpecialCharEntryAllowed(index, false))
        s.IndexChar = StoredSettingsText(c, index.substr(0, 1))[0];
      s.Toggles = StoredToggles(c, t);
      break;
    }
    case 4: break;  // the font list: StoreFontList
    case 5:
      for (const LinkTextField& f : kLinkTexts) {
        if (!t.Untouched(f.control)) {
          const std::string& text = t.Text(f.control);
          // The "NO" of an emptied field is a word of the setting and skips the code-page
          // conversion.
          SetCut(s.*f.text, text.empty() ? std::string("NO") : StoredSettingsText(c, text), 255);
        }
        storeFont(f.fontLabel, s.*f.font);
      }
      if (const int item = t.Number("RADIOGROUP5"); item >= 0 && item <= 2) {
        s.NoLinksInParagraph = item == 0;
        s.LinkAlways = item == 2;
      }
      // A ticked box without a file name is stored as "NO", so the box shows cleared the next
      // time.
      if (t.Number("CHECKBOX11") && !t.Text("EDIT24").empty())
        SetCut(s.UrlGraphicsFile, t.Text("EDIT24"), 40);
      else
        s.UrlGraphicsFile = "NO";
      break;
    case 7: {
      const int buttons = t.Number("RADIOGROUP6");
      s.GifButtons = buttons == 1;
      s.JavaScriptButtons = buttons == 2;
      for (const FontLabel& f : kHtmlFontLabels) storeFont(f.control, s.*f.setting);
      break;
    }
    case 8: {
      if (const int item = t.Number("RADIOGROUP7"); item >= 0 && item <= 5) {
        s.ExtensionLength = item >= 3 ? 4 : 5;
        // The remainder by 3 drops the extension part: item 4 gives length 4 and 4 % 3 = 1, all
        // capitals; item 3 gives remainder 0, no capitals.
        s.FirstLetterUpper = item % 3 != 0;
        s.OtherLettersUpper = item % 3 == 1;
      }
      for (const TemplateField& f : kTemplates)
        if (!t.Untouched(f.control)) ParseTitleFlags(StoredSettingsText(c, t.Text(f.control)), s.*f.setting);
      if (const int item = t.Number("RADIOGROUP8"); item >= 0 && item <= 2) {
        s.ScriptFootnotes = item == 2;
        s.NoFramesFootnotes = item == 1;
      }
      break;
    }
    case 9: {
      // Always six letters.
      std::string fonts;
      for (const char* label : kHeadingFontLabels) fonts += FontLetterFromLabel(t.Text(label));
      bool untouched = true;
      for (const char* label : kHeadingFontLabels) untouched = untouched && t.Untouched(label);
      // A stored string of the wrong length is replaced even when no label changed: "AB" comes
      // back as "AB@@@@".
      if (!untouched || s.HeadingFonts.size() != kHeadingLevels) s.HeadingFonts = fonts;
      break;
    }
    case 11:
      // A text that is no valid number keeps the old id.
      if (!t.Untouched("EDIT41"))
        if (const auto id = HelpStartIdFromText(t.Text("EDIT41"))) s.HelpSubtableStartId = *id;
      break;
    default: break;
  }
}

// Null means that the control follows another rule, not that it is unknown.
const TextField* FindTextField(std::string_view control) {
  for (const TextField& f : kTextFields)
    if (control == f.control) return &f;
  return nullptr;
}

bool IsToggleField(std::string_view control) {
  // The elements are compared with a `string_view`, so the characters decide and not the pointers.
  return std::find(std::begin(kToggleFields), std::end(kToggleFields), control) != std::end(kToggleFields);
}

}  // namespace

// --- SettingsPageValues ---

const std::string& SettingsPageValues::Text(std::string_view control) const {
  const auto it = Texts.find(control);
  return it == Texts.end() ? kNoText : it->second;
}

int SettingsPageValues::Number(std::string_view control) const {
  const auto it = Numbers.find(control);
  // A missing control reads like a cleared box or the first radio item.
  return it == Numbers.end() ? 0 : it->second;
}

// --- The two directions ---

void ShowSettingsPage(const Core& c, int page, SettingsPageValues& values) { ShowPage(c, page, values); }

// `values` must hold the page's check boxes and radio groups, as a missing one reads as 0 and is
// stored so. `given` is the set as `ShowSettingsPage` filled it. Page 4 does not use `given`: its
// list replaces the old fonts as a whole.
void StoreSettingsPage(Core& c, int page, const SettingsPageValues& values, const SettingsPageValues& given) {
  if (page == 4) {
    StoreFontList(c, values.FontLines);
    return;
  }
  StorePage(c, page, PageTransfer(values, given));
}

// --- Texts ---

std::string ShownSettingsText(const Core& c, std::string_view text) {
  std::string shown(text);
  if (c.IniSettings.IsoCodepage)
    for (char& ch : shown) ch = static_cast<char>(c.IsoToCp850Table[Code(ch)]);
  return shown;
}

// Goes by the `IsoCodepage` in force at the call. A text has to be stored under the same value it
// was shown under; storing page 2 in between can change it.
std::string StoredSettingsText(const Core& c, std::string_view shown) {
  std::string text(shown);
  if (c.IniSettings.IsoCodepage)
    for (char& ch : text) ch = static_cast<char>(c.Cp850ToIsoTable[Code(ch)]);
  return text;
}

std::string CharToCaretText(const Core& c, char ch) { return CharToCaretText(ch, c.IniSettings.WordStarFormat != 0); }

std::string CharToCaretText(char ch, bool wordStarFormat) {
  const unsigned code = Code(ch);
  // Control codes become visible: code 2 gives '^' and 2 + 64 = 'B'. Without WordStar format the
  // byte stays as it is.
  if (wordStarFormat && code <= 26) return std::string{'^', static_cast<char>(code + 64)};
  return std::string(1, ch);
}

char CaretTextToChar(std::string_view text) {
  if (text.empty()) return '\0';
  // "^B" gives 66 - 64 = 2. A lone "^" or a small letter behind it is no caret notation, and the
  // '^' itself is the result.
  if (text.size() >= 2 && text[0] == '^' && text[1] >= 'A' && text[1] <= 'Z') return static_cast<char>(text[1] - 64);
  return text[0];
}

std::string FontLetterLabel(char letter) { return letter == '@' || letter == 0 ? " " : std::string(1, letter); }

// Only the first character counts. A blank and an empty label both give '@', the reverse of
// `FontLetterLabel`.
char FontLetterFromLabel(std::string_view label) { return label.empty() || label[0] == ' ' ? '@' : label[0]; }

// --- Refused entries ---

bool SpecialCharEntryAllowed(std::string_view typed, bool caretNotation) {
  if (typed.empty()) return false;
  // Without caret notation "^B" is judged by its '^' alone, which is also what the index character
  // would store.
  return ToggleCharAllowed(caretNotation ? CaretTextToChar(typed) : typed[0]);
}

bool SettingsEntryReadsBack(const Core& c, std::string_view control, const SettingsPageValues& values) {
  const std::string& shown = values.Text(control);
  if (const TextField* f = FindTextField(control)) {
    // The test uses the text as it would be stored, because that form goes into the settings file.
    const std::string text = f->converted ? StoredSettingsText(c, shown) : shown;
    if (f->key == 49) {
      // The three texts of the contents tree share one line, apart by ";".
      if (text.find(';') != std::string::npos || text.size() > f->capacity) return false;
      // Three texts can each fit their field and still be too long together. The literal adds 14
      // characters for the fixed parts of the line. `values` must therefore hold all three fields,
      // whichever one is asked about.
      const std::size_t together = values.Text("EDIT36").size() + values.Text("EDIT37").size() +
                                   values.Text("EDIT38").size() + std::string_view("NO/;; (Font X)").size();
      return together <= IniValueCapacity(49) && IniValueReadsBack(49, text);
    }
    if (f->setting == &IniSettingsRecord::IndexFilter) {
      std::string compact = text;
      std::erase(compact, ' ');
      return IniValueReadsBack(f->key, compact);
    }
    return IniValueReadsBack(f->key, text);
  }
  for (const LinkTextField& f : kLinkTexts)
    if (control == f.control) return IniValueReadsBack(f.key, StoredSettingsText(c, shown));
  for (const TemplateField& f : kTemplates)
    if (control == f.control) return IniValueReadsBack(f.key, StoredSettingsText(c, shown));
  // An empty name passes because `StorePage` turns it into "NO".
  if (control == "EDIT24") return shown.empty() || IniValueReadsBack(45, shown);
  // The same parser decides here and in `StorePage`, so an accepted number is also one that gets
  // stored.
  if (control == "EDIT41") return HelpStartIdFromText(shown).has_value();
  if (control == "EDIT4") return SpecialCharEntryAllowed(shown, false);
  if (IsToggleField(control)) return SpecialCharEntryAllowed(shown, true);
  // Controls without a text rule pass, and so does a name that no table holds.
  return true;
}

std::optional<std::uint16_t> HelpStartIdFromText(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // Five digits bound the number to 99999, so the sum below cannot overflow. Leading zeros count:
  // "00012" gives 12, "000012" is refused.
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned number = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    number = number * 10 + static_cast<unsigned>(ch - '0');
  }
  // 65535 still fits the 16-bit result; 65536 would wrap to 0.
  if (number > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(number);
}

// --- Enabling ---

bool SettingsControlEnabled(std::string_view control, const SettingsPageValues& values, bool htmlHelpTarget) {
  // The answers come from the values being edited, not the stored settings, so they follow a box
  // as soon as its value is in the set.
  if (control == "EDIT24") return values.Number("CHECKBOX11") != 0;
  // Items 3 to 5 are those with the extension of 4.
  if (control == "CHECKBOX13") return values.Number("RADIOGROUP7") >= 3;
  if (control == "EDIT36" || control == "EDIT37" || control == "EDIT38") return values.Number("CHECKBOX14") != 0;
  if (control == "EDIT39") return values.Number("CHECKBOX17") != 0;
  if (control == "CHECKBOX21" || control == "BUTTON41") return !htmlHelpTarget;
  return true;
}

// --- Handlers ---

bool SwitchToIbmForWordStar(SettingsPageValues& values) {
  // Acts on WordStar format (item 2) together with ISO (item 0) and returns true only when it
  // changed the code page, so a second call returns false.
  if (values.Number("RADIOGROUP3") != 2 || values.Number("RADIOGROUP4") != 0) return false;
  values.Numbers["RADIOGROUP4"] = 1;
  return true;
}

FirstAndLastLine SelectFirstLast(bool withHome, int language) {
  struct NavigationWords {
    const char* forward;
    const char* back;
    const char* contents;
    const char* index;
    const char* home;
  };
  // The words are in code page 850, like the shown fields they go into. "zur\x81" "ck" stands in
  // two pieces because the 'c' would otherwise be read as another digit of the hex escape.
  static const NavigationWords kWords[] = {
      {"forward", "back", "contents", "index", "Home"},
      {"vorw\x84rts", "zur\x81" "ck", "Inhalt", "Stichw\x94rter", "Home"},
  };
  const NavigationWords& w = kWords[language == 1 ? 1 : 0];
  FirstAndLastLine line;
  // Functions and texts run in step: with home and English words, "BACK FORWARD HOMEF INDEX" goes
  // with "back forward Home index". A change of order in one needs the same change in the other.
  line.FirstFunctions = std::string("BACK FORWARD ") + (withHome ? "HOMEF" : "CONTENT") + " INDEX";
  line.FirstTexts = std::string(w.back) + " " + w.forward + " " + (withHome ? w.home : w.contents) + " " + w.index;
  // The last line has no way back, and with home it drops the contents entry without a substitute:
  // "FORWARD INDEX".
  line.LastFunctions = std::string("FORWARD ") + (withHome ? "" : "CONTENT ") + "INDEX";
  line.LastTexts = std::string(w.forward) + " " + (withHome ? "" : std::string(w.contents) + " ") + w.index;
  return line;
}

// Changes the control values only; nothing reaches the settings before the pages are stored. The
// controls belong to pages 7 and 8, so both have to be stored for the whole design to take effect.
void ApplyHtmlDesign(SettingsPageValues& values, HtmlDesign design, int language, bool fontZDefined) {
  const bool frames = design == HtmlDesign::Frames;
  const FirstAndLastLine line = SelectFirstLast(frames, language);
  values.Texts["EDIT19"] = line.FirstFunctions;
  values.Texts["EDIT25"] = line.FirstTexts;
  values.Texts["EDIT27"] = line.LastFunctions;
  values.Texts["EDIT26"] = line.LastTexts;
  values.Texts["EDIT29"] = frames ? "main" : "_top";
  values.Texts["EDIT30"] = frames ? "cont" : "_top";
  // With frames but no font Z defined, the label keeps the letter it had, so the preset never
  // names an undefined Z.
  if (!frames)
    values.Texts["LABEL73"] = FontLetterLabel('@');
  else if (fontZDefined)
    values.Texts["LABEL73"] = "Z";
  // Has to follow the choice above, since it copies its result.
  values.Texts["LABEL72"] = values.Text("LABEL73");
  values.Numbers["RADIOGROUP6"] = design == HtmlDesign::Simple ? 0 : frames ? 2 : 1;
  // The condition is the whole "or", so frames switch the contents tree on as well.
  values.Numbers["CHECKBOX14"] = design == HtmlDesign::ContentsTree || frames ? 1 : 0;
}

// --- Pickers ---

bool IsSpecialChar(const Core& c, char ch) {
  // Compares with the bytes as stored, so `ch` must be in the code page of the settings and not
  // the shown one.
  const IniSettingsRecord& s = c.IniSettings;
  for (const std::string* set : {&s.ListChars, &s.IndexFilter, &s.ExtendedLetters, &s.Toggles})
    if (set->find(ch) != std::string::npos) return true;
  return ch == s.IndexChar;
}

char ProposeFontLetter(const IniSettingsRecord& ini) {
  // Capitals are offered before small letters; 0 means that all 52 are taken.
  for (const auto& [first, last] : {std::pair{'A', 'Z'}, std::pair{'a', 'z'}})
    for (char letter = first; letter <= last; ++letter)
      if (ini.FontDefinitions[static_cast<std::size_t>(FontLetterIndex(letter))].empty()) return letter;
  return 0;
}

// --- The font list ---

FontDefinitionArray FontListDefinitions(const std::vector<std::string>& lines) {
  // Starts empty, so a letter without a line ends up without a definition. Of two lines for one
  // letter the later wins.
  FontDefinitionArray definitions{};
  for (const std::string& line : lines) {
    const int index = FontLetterIndex(FontListLetter(line));
    // A line whose letter has no index is skipped instead of writing before the array.
    if (index >= 0) definitions[static_cast<std::size_t>(index)] = Cut(FontListDefinition(line), kFontDefinitionCapacity);
  }
  return definitions;
}

// Takes the full list, not changes to it. Even an unchanged list resets `LineStandardFont`.
void StoreFontList(Core& c, const std::vector<std::string>& lines) {
  c.IniSettings.FontDefinitions = FontListDefinitions(lines);
  c.LineStandardFont = 0;
}
