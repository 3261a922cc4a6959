// The rules of the notebook pages 1 to 11 without a window: a settings file
// written by hand goes through the pages and the writer unchanged, and each
// control shows and stores its setting by its own rule.
#include "core/settings_pages.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/core_state.h"
#include "core/settings_reader.h"
#include "core/settings_writer.h"
#include "tests/support/files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_core.h"

namespace {

// Every page of the settings from the settings.
SettingsPageValues ShowAllPages(const Core& c) {
  SettingsPageValues values;
  for (int page = kFirstSettingsPage; page <= kLastSettingsPage; ++page) ShowSettingsPage(c, page, values);
  return values;
}

// `values` is what the controls hold now and `given` what they held when shown. Controls equal in
// both count as untouched, and for many settings that means no conversion and no store. An empty
// `given` makes the shown controls count as changed.
void StoreAllPages(Core& c, const SettingsPageValues& values, const SettingsPageValues& given) {
  for (int page = kFirstSettingsPage; page <= kLastSettingsPage; ++page) StoreSettingsPage(c, page, values, given);
}

// A core with the settings of the example's file and its code-page tables.
struct PagesCore : TestCore {
  PagesCore() {
    // The directory is declared last but is ready here, since all members are built before the
    // body of the constructor runs. The example is copied into it, so the tests read the copy.
    Read(dir.WriteFile("s.ini", ReadFile(QUILLO_TEST_DIR "/../../examples/manual.ini")));
  }
  // May be called again on the same core: the round-trip test uses it to load its own file over
  // the example's settings.
  void Read(const std::string& file) {
    c.ProjectSettings.IniFileName = file;
    RunAsJob(c, [&] { ReadIniFile(c, 0); });
  }
  // The page's controls after the user put `text` into `control`, taken back.
  void Type(const char* control, const std::string& text) { Put({{control, text}}, {}); }
  void Choose(const char* control, int number) { Put({}, {{control, number}}); }
  // Plays one visit to the notebook: show all pages, change the named controls in a copy, then
  // store the copy against what was shown. Settings that a case changes beforehand in the core are
  // therefore part of `given`, and just the named controls differ.
  void Put(const std::map<std::string, std::string>& texts, const std::map<std::string, int>& numbers) {
    const SettingsPageValues given = ShowAllPages(c);
    SettingsPageValues values = given;
    for (const auto& [control, text] : texts) values.Texts[control] = text;
    for (const auto& [control, number] : numbers) values.Numbers[control] = number;
    StoreAllPages(c, values, given);
  }
  TempDir dir;
};

TEST(SettingsPagesRoundTrip, AHandWrittenFileInEachCodePageComesBackByteForByte) {
  struct Case {
    const char* file;
    int hintLanguage;
  } cases[] = {{"pages_ibm.ini", 0}, {"pages_iso.ini", 1}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.file);
    const std::string file = ReadFile(std::string(QUILLO_TEST_DIR "/") + k.file);
    PagesCore t;
    // Forgets whatever the constructor's read of the example reported, so the check below concerns
    // the file under test.
    t.rep.errors.clear();
    t.Read(t.dir.WriteFile(k.file, file));
    EXPECT_TRUE(t.rep.errors.empty()) << t.rep.errors.front();
    // Kept as a copy, because the store that follows writes into the same record.
    const IniSettingsRecord read = t.c.IniSettings;

    // Every control stored by its rule, as though the user had typed it.
    const SettingsPageValues shown = ShowAllPages(t.c);
    // With an empty `given`, the settings take the full way through the controls and back. A
    // conversion that loses something would show up here, either in the record or in the written
    // bytes.
    StoreAllPages(t.c, shown, SettingsPageValues{});
    EXPECT_TRUE(t.c.IniSettings == read);
    EXPECT_EQ(SettingsFileText(t.c, k.hintLanguage), file);

    // And left as it was shown.
    StoreAllPages(t.c, ShowAllPages(t.c), ShowAllPages(t.c));
    // The second pass uses equal values on both sides, so it tests the other way through the
    // store, where untouched controls leave their settings alone.
    EXPECT_EQ(SettingsFileText(t.c, k.hintLanguage), file);
  }
}

// The controls show IBM characters whatever the code page of the source. Under ISO the a-umlaut E4
// is therefore shown as 84 and the sharp s DF as E1, while IBM settings appear unchanged. Stored
// marks for "nothing" show as empty or blank: the link text NO gives an empty field and the font @
// a blank. The NO is matched in capitals, so a link text of "no" is shown as it is.
TEST(SettingsPagesRules, EachControlShowsItsSetting) {
  struct Case {
    const char* what;
    // Changes the settings directly, before any page is shown. Under WordStar a toggle with a
    // control code appears as a caret and a letter: code 2 is ^B and code 0 is ^@. Without
    // WordStar the raw character is shown.
    std::function<void(Core&)> set;
    const char* control;
    std::string text;  // the shown text, or empty when `number` counts
    int number;
  } cases[] = {
      {"caret toggle under WordStar", [](Core& c) { c.IniSettings.WordStarFormat = 1, c.IniSettings.Toggles[0] = 2; },
       "EDIT7", "^B", 0},
      {"toggle of code 0 under WordStar",
       [](Core& c) { c.IniSettings.WordStarFormat = 1, c.IniSettings.Toggles[1] = 0; }, "EDIT8", "^@", 0},
      {"the same toggle without WordStar",
       [](Core& c) { c.IniSettings.WordStarFormat = 0, c.IniSettings.Toggles[0] = 2; }, "EDIT7", "\x02", 0},
      {"a plain toggle under WordStar", [](Core& c) { c.IniSettings.WordStarFormat = 1; }, "EDIT8", "~", 0},
      {"a toggle of an ISO source", [](Core& c) { c.IniSettings.IsoCodepage = 1, c.IniSettings.Toggles[2] = '\xE4'; },
       "EDIT9", "\x84", 0},
      {"ISO extended letters", [](Core& c) { c.IniSettings.IsoCodepage = 1, c.IniSettings.ExtendedLetters = "\xE4\xDF"; },
       "EDIT6", "\x84\xE1", 0},
      {"IBM extended letters", [](Core& c) { c.IniSettings.ExtendedLetters = "\x84\xE1"; }, "EDIT6", "\x84\xE1", 0},
      {"ISO index character", [](Core& c) { c.IniSettings.IsoCodepage = 1, c.IniSettings.IndexChar = '\xA7'; }, "EDIT4",
       "\x15", 0},
      {"a link text NO", [](Core& c) { c.IniSettings.SubchapterLinkText = "NO"; }, "EDIT21", "", 0},
      {"a link text no", [](Core& c) { c.IniSettings.SubchapterLinkText = "no"; }, "EDIT21", "no", 0},
      {"no font", [](Core& c) { c.IniSettings.MainChapterLinkFont = '@'; }, "LABEL48", " ", 0},
      {"a font letter", [](Core& c) { c.IniSettings.ButtonFont = 'Z'; }, "LABEL73", "Z", 0},
      {"a short heading-font string", [](Core& c) { c.IniSettings.HeadingFonts = "AB"; }, "LABEL55", " ", 0},
      {"an URL file NO", [](Core& c) { c.IniSettings.UrlGraphicsFile = "NO"; }, "EDIT24", "", 0},
      {"an URL file", [](Core& c) { c.IniSettings.UrlGraphicsFile = "a.gif"; }, "EDIT24", "a.gif", 0},
      {"a title template", [](Core& c) { c.IniSettings.FileTitle.Text = "DOCTITLE"; }, "EDIT31", "DOCTITLE", 0},
      {"the help start id", [](Core& c) { c.IniSettings.HelpSubtableStartId = 65535; }, "EDIT41", "65535", 0},
      {"URL box off", [](Core& c) { c.IniSettings.UrlGraphicsFile = "NO"; }, "CHECKBOX11", "", 0},
      {"URL box on", [](Core& c) { c.IniSettings.UrlGraphicsFile = "a.gif"; }, "CHECKBOX11", "", 1},
      {"links always", [](Core& c) { c.IniSettings.NoLinksInParagraph = 0, c.IniSettings.LinkAlways = 1; },
       "RADIOGROUP5", "", 2},
      {"links once a window", [](Core& c) { c.IniSettings.NoLinksInParagraph = 0, c.IniSettings.LinkAlways = 0; },
       "RADIOGROUP5", "", 1},
      {"soft returns", [](Core& c) { c.IniSettings.WordStarFormat = 0, c.IniSettings.SoftReturns = 1; }, "RADIOGROUP3",
       "", 1},
      {"WordStar", [](Core& c) { c.IniSettings.WordStarFormat = 1, c.IniSettings.SoftReturns = 1; }, "RADIOGROUP3", "",
       2},
      {"the ISO code page", [](Core& c) { c.IniSettings.IsoCodepage = 1; }, "RADIOGROUP4", "", 0},
      {"script and GIF buttons", [](Core& c) { c.IniSettings.GifButtons = 1, c.IniSettings.JavaScriptButtons = 1; },
       "RADIOGROUP6", "", 2},
      {"script footnotes", [](Core& c) { c.IniSettings.ScriptFootnotes = 1, c.IniSettings.NoFramesFootnotes = 1; },
       "RADIOGROUP8", "", 2},
      {"Sample.htm",
       [](Core& c) {
         // The three settings together choose one button: a capital first letter, small letters
         // after it and an extension length of 4 select number 5.
         c.IniSettings.FirstLetterUpper = 1, c.IniSettings.OtherLettersUpper = 0, c.IniSettings.ExtensionLength = 4;
       },
       "RADIOGROUP7", "", 5},
      {"FAT names give capitals",
       [](Core& c) {
         // FirstLetterUpper is 0 here, but the project's FAT switch outweighs it, and the page
         // shows number 4, the choice for all capitals.
         c.ProjectSettings.FatNames = 1, c.IniSettings.FirstLetterUpper = 0, c.IniSettings.ExtensionLength = 4;
       },
       "RADIOGROUP7", "", 4},
      {"the presets' language", [](Core& c) { c.IniSettings.Language = 1; }, "RADIOGROUP9", "", 1},
      {"a spin edit", [](Core& c) { c.IniSettings.ListIndention = 12; }, "SPINEDIT5", "", 12},
  };
  for (const Case& k : cases) {
    // A new core for each case, because many of them change the same settings.
    PagesCore t;
    k.set(t.c);
    const SettingsPageValues shown = ShowAllPages(t.c);
    // An expected empty text is still compared as text if the control has an entry in Texts, as
    // EDIT21 does for the link text NO. Otherwise the number counts, as for CHECKBOX11.
    if (!k.text.empty() || shown.Texts.count(k.control))
      EXPECT_EQ(shown.Text(k.control), k.text) << k.what;
    else
      EXPECT_EQ(shown.Number(k.control), k.number) << k.what;
  }
}

// The counterpart of the table above: the user's entry goes in through Put, and the stored setting
// is examined. Input that cannot be used mostly leaves the old value, as with an emptied toggle,
// but an emptied link text is stored as NO and a blank font as @. A text that is too long is cut,
// so 50 characters for EDIT29 leave 40.
TEST(SettingsPagesRules, EachControlStoresWhatTheUserPutIn) {
  struct Case {
    const char* what;
    std::function<void(PagesCore&)> act;
    // Looks at the settings after the store. Positions in a title template count from 1:
    // "Handbuch: " has 10 characters, so HEADING stands at 11, and 0 means that the word does not
    // occur.
    std::function<bool(const Core&)> holds;
  } cases[] = {
      {"a caret toggle", [](PagesCore& t) { t.Type("EDIT7", "^B"); }, [](const Core& c) { return c.IniSettings.Toggles[0] == 2; }},
      {"a caret with a small letter",
       [](PagesCore& t) { t.Type("EDIT7", "^b"); }, [](const Core& c) { return c.IniSettings.Toggles[0] == '^'; }},
      {"an emptied toggle keeps its character",
       [](PagesCore& t) { t.Type("EDIT8", ""); }, [](const Core& c) { return c.IniSettings.Toggles == "`~^_{}|$%[]\\"; }},
      {"a carriage return is no toggle",
       [](PagesCore& t) { t.Type("EDIT8", "^M"); }, [](const Core& c) { return c.IniSettings.Toggles[1] == '~'; }},
      {"a toggle of an ISO source",
       [](PagesCore& t) {
         // Has to be set before typing, since Put shows the pages first and both directions depend
         // on the code page. The typed 84 then becomes E4 in the setting.
         t.c.IniSettings.IsoCodepage = 1;
         t.Type("EDIT9", "\x84");
       },
       [](const Core& c) { return c.IniSettings.Toggles[2] == '\xE4'; }},
      {"the index filter loses its blanks",
       [](PagesCore& t) { t.Type("EDIT5", ". ,  ;"); }, [](const Core& c) { return c.IniSettings.IndexFilter == ".,;"; }},
      {"\"\xE4\" under ISO",
       [](PagesCore& t) {
         // The same conversion for a text setting; the next case leaves the code page at IBM and
         // keeps 84.
         t.c.IniSettings.IsoCodepage = 1;
         t.Type("EDIT6", "\x84");
       },
       [](const Core& c) { return c.IniSettings.ExtendedLetters == "\xE4"; }},
      {"\"\xE4\" under IBM",
       [](PagesCore& t) { t.Type("EDIT6", "\x84"); }, [](const Core& c) { return c.IniSettings.ExtendedLetters == "\x84"; }},
      {"the first index character",
       [](PagesCore& t) { t.Type("EDIT4", "%$"); }, [](const Core& c) { return c.IniSettings.IndexChar == '%'; }},
      {"an emptied index character keeps its character",
       [](PagesCore& t) { t.Type("EDIT4", ""); }, [](const Core& c) { return c.IniSettings.IndexChar == '#'; }},
      {"empty endings of words stay empty",
       [](PagesCore& t) { t.Type("EDIT20", ""); }, [](const Core& c) { return c.IniSettings.EndingOfWords.empty(); }},
      {"an empty link text is NO",
       [](PagesCore& t) { t.Type("EDIT22", ""); }, [](const Core& c) { return c.IniSettings.NextChapterLinkText == "NO"; }},
      {"a blank font label is @",
       [](PagesCore& t) { t.Type("LABEL46", " "); }, [](const Core& c) { return c.IniSettings.SubchapterLinkFont == '@'; }},
      {"a font letter",
       [](PagesCore& t) { t.Type("LABEL75", "Z"); }, [](const Core& c) { return c.IniSettings.TitleFont == 'Z'; }},
      {"always six heading fonts",
       [](PagesCore& t) {
         // The short string is filled up with @ to six places, giving AB@@@@, and the label
         // replaces the first of them: CB@@@@.
         t.c.IniSettings.HeadingFonts = "AB";
         t.Type("LABEL53", "C");
       },
       [](const Core& c) { return c.IniSettings.HeadingFonts == "CB@@@@"; }},
      {"an URL file without its box",
       [](PagesCore& t) {
         // The text field still shows a.gif when the box is cleared. The box wins, and the setting
         // becomes NO.
         t.c.IniSettings.UrlGraphicsFile = "a.gif";
         t.Choose("CHECKBOX11", 0);
       },
       [](const Core& c) { return c.IniSettings.UrlGraphicsFile == "NO"; }},
      {"an URL file with its box",
       [](PagesCore& t) { t.Put({{"EDIT24", "b.gif"}}, {{"CHECKBOX11", 1}}); },
       [](const Core& c) { return c.IniSettings.UrlGraphicsFile == "b.gif"; }},
      {"SAMPLE.HTM",
       [](PagesCore& t) { t.Choose("RADIOGROUP7", 4); },
       [](const Core& c) {
         // One button sets three fields, so all of them are checked. Number 4 means capitals
         // throughout and an extension length of 4.
         const IniSettingsRecord& s = c.IniSettings;
         return s.FirstLetterUpper == 1 && s.OtherLettersUpper == 1 && s.ExtensionLength == 4;
       }},
      {"FAT names store capitals",
       [](PagesCore& t) {
         // Typing into EDIT3 merely starts a store. The file-name buttons are untouched, yet the
         // capitals go into the settings, so the rule for untouched controls does not hold back
         // the effect of the FAT switch.
         t.c.ProjectSettings.FatNames = 1;
         t.c.IniSettings.FirstLetterUpper = 0;
         t.Type("EDIT3", "-");
       },
       [](const Core& c) { return c.IniSettings.FirstLetterUpper == 1 && c.IniSettings.OtherLettersUpper == 1; }},
      {"WordStar", [](PagesCore& t) { t.Choose("RADIOGROUP3", 2); },
       [](const Core& c) { return c.IniSettings.WordStarFormat == 1 && c.IniSettings.SoftReturns == 1; }},
      {"hard returns", [](PagesCore& t) { t.Choose("RADIOGROUP3", 0); },
       [](const Core& c) { return c.IniSettings.WordStarFormat == 0 && c.IniSettings.SoftReturns == 0; }},
      {"links always", [](PagesCore& t) { t.Choose("RADIOGROUP5", 2); },
       [](const Core& c) { return c.IniSettings.NoLinksInParagraph == 0 && c.IniSettings.LinkAlways == 1; }},
      {"no footnote frames", [](PagesCore& t) { t.Choose("RADIOGROUP8", 1); },
       [](const Core& c) { return c.IniSettings.ScriptFootnotes == 0 && c.IniSettings.NoFramesFootnotes == 1; }},
      {"no language chosen leaves it",
       [](PagesCore& t) {
         // A group without a chosen button gives -1. It is no language number, so the old value 1
         // stays.
         t.c.IniSettings.Language = 1;
         t.Choose("RADIOGROUP1", -1);
       },
       [](const Core& c) { return c.IniSettings.Language == 1; }},
      {"a title template with its words",
       [](PagesCore& t) { t.Type("EDIT31", "Handbuch: HEADING"); },
       [](const Core& c) { return c.IniSettings.FileTitle.HeadingPos == 11 && c.IniSettings.FileTitle.DocTitlePos == 0; }},
      {"a help start id", [](PagesCore& t) { t.Type("EDIT41", "65535"); },
       [](const Core& c) { return c.IniSettings.HelpSubtableStartId == 65535; }},
      {"a help start id that is no number",
       [](PagesCore& t) {
         // 65536 is one more than the highest accepted id. The store refuses it and keeps 7; it
         // neither cuts the number nor wraps it round to 0.
         t.c.IniSettings.HelpSubtableStartId = 7;
         t.Type("EDIT41", "65536");
       },
       [](const Core& c) { return c.IniSettings.HelpSubtableStartId == 7; }},
      {"a text cut to its setting",
       [](PagesCore& t) { t.Type("EDIT29", std::string(50, 'f')); },
       [](const Core& c) { return c.IniSettings.DefaultFrame == std::string(40, 'f'); }},
      {"an untouched ISO character without an IBM form",
       [](PagesCore& t) {
         // The character 85 cannot be shown in IBM form, so storing the shown text would change
         // it. As another control was typed into, the notes text counts as untouched and keeps its
         // byte.
         t.c.IniSettings.IsoCodepage = 1;
         t.c.IniSettings.NotesText = "Notes \x85";
         t.Type("EDIT3", "-");
       },
       [](const Core& c) { return c.IniSettings.NotesText == "Notes \x85"; }},
      {"an untouched number outside its spin edit",
       [](PagesCore& t) {
         // The same protection for numbers: a value that the spin edit cannot represent survives
         // as long as the user leaves that control alone.
         t.c.IniSettings.ListIndention = 12;
         t.Type("EDIT3", "-");
       },
       [](const Core& c) { return c.IniSettings.ListIndention == 12; }},
  };
  for (const Case& k : cases) {
    PagesCore t;
    k.act(t);
    EXPECT_TRUE(k.holds(t.c)) << k.what;
  }
}

// These checks judge an entry before it is stored. With the caret form allowed, ^J, ^L, ^M and ^Z
// are refused because they stand for the same codes as \n, \f, \r and \x1A, which are refused when
// typed directly.
TEST(SettingsPagesRules, TheEntriesThatTheNotebookRefuses) {
  struct CharCase {
    std::string typed;
    // Tells whether a caret and a letter are read as a control code. Without this, ^M passes,
    // while with it the same text is a carriage return and is refused.
    bool caret;
    bool allowed;
  } chars[] = {
      {"", true, false},   {std::string(1, '\0'), true, false}, {"^J", true, false}, {"^L", true, false},
      {"^M", true, false}, {"^Z", true, false},                 {"^A", true, true},  {"~", true, true},
      {"^", true, true},   {"^M", false, true},                 {"\r", false, false}, {"\f", false, false},
      {"\n", false, false}, {"\x1A", false, false},             {"", false, false},  {"#", false, true},
  };
  for (const CharCase& k : chars) EXPECT_EQ(SpecialCharEntryAllowed(k.typed, k.caret), k.allowed) << k.typed;

  // One core serves all the text cases, as this test stores nothing into it; each case starts from
  // a new set of shown values.
  PagesCore t;
  struct TextCase {
    const char* control;
    std::string typed;
    bool readsBack;
  } texts[] = {
      {"EDIT25", "Back // Forward", false},
      {"EDIT25", " Back", false},
      {"EDIT19", "back forward", true},
      {"EDIT28", "BACKGROUND=\"//host/x.gif\"", true},
      {"EDIT24", "http://host/x.gif", true},
      {"EDIT29", std::string(41, 'x'), false},
      {"EDIT36", "Inhalt;mehr", false},
      {"EDIT37", std::string(51, 'x'), false},
      {"EDIT21", std::string(191, 'x'), false},
      {"EDIT5", " .", true},
      {"EDIT41", "12a", false},
      {"EDIT41", "0", true},
      {"EDIT7", "^M", false},
      {"EDIT4", "", false},
  };
  for (const TextCase& k : texts) {
    SettingsPageValues values = ShowAllPages(t.c);
    values.Texts[k.control] = k.typed;
    EXPECT_EQ(SettingsEntryReadsBack(t.c, k.control, values), k.readsBack) << k.control << " " << k.typed;
  }
}

// Whether a control can be used follows from the current values of other controls and not from the
// stored settings. CHECKBOX13, for example, is off with file-name choice 2 and on with 3.
TEST(SettingsPagesRules, EnablingFollowsTheSwitches) {
  struct Case {
    const char* control;
    const char* switchControl;
    int switchValue;
    // Matters for some controls only: with CHECKBOX17 at 0, BUTTON41 is enabled without HTML Help
    // and disabled with it.
    bool htmlHelp;
    bool enabled;
  } cases[] = {
      {"EDIT24", "CHECKBOX11", 0, false, false}, {"EDIT24", "CHECKBOX11", 1, false, true},
      {"CHECKBOX13", "RADIOGROUP7", 2, false, false}, {"CHECKBOX13", "RADIOGROUP7", 3, false, true},
      {"EDIT37", "CHECKBOX14", 0, false, false}, {"EDIT38", "CHECKBOX14", 1, false, true},
      {"EDIT39", "CHECKBOX17", 0, false, false}, {"CHECKBOX21", "CHECKBOX17", 0, true, false},
      {"BUTTON41", "CHECKBOX17", 0, true, false}, {"BUTTON41", "CHECKBOX17", 0, false, true},
  };
  for (const Case& k : cases) {
    // Starts empty and receives just the one switch, so the answer must come from that number and
    // the HTML Help flag.
    SettingsPageValues values;
    values.Numbers[k.switchControl] = k.switchValue;
    EXPECT_EQ(SettingsControlEnabled(k.control, values, k.htmlHelp), k.enabled) << k.control;
  }
}

TEST(SettingsPagesRules, WordStarChosenWhileIsoIsSetSwitchesToIbm) {
  SettingsPageValues values;
  // In the first group 2 is WordStar, in the second 0 is ISO and 1 is IBM. This pair is the
  // combination that the function resolves.
  values.Numbers = {{"RADIOGROUP3", 2}, {"RADIOGROUP4", 0}};
  EXPECT_TRUE(SwitchToIbmForWordStar(values));
  EXPECT_EQ(values.Number("RADIOGROUP4"), 1);
  // The result tells whether something was changed. A second call finds IBM already chosen, so it
  // answers false.
  EXPECT_FALSE(SwitchToIbmForWordStar(values));  // IBM already
  // Soft returns go together with ISO, so here the code page must stay at 0.
  values.Numbers = {{"RADIOGROUP3", 1}, {"RADIOGROUP4", 0}};
  EXPECT_FALSE(SwitchToIbmForWordStar(values));
  EXPECT_EQ(values.Number("RADIOGROUP4"), 0);
}

TEST(SettingsPagesRules, TheHtmlDesignsInBothLanguages) {
  struct Case {
    HtmlDesign design;
    int language;
    // Has an effect in the frames design: when true both font labels become Z, when false both
    // take the button font that was there before. The other designs blank the two labels either
    // way.
    bool fontZ;
    // The German words are in IBM characters. The literal is split after \x81 because the
    // following c is itself a hexadecimal digit and would otherwise be read as part of the escape.
    std::vector<std::string> texts;  // EDIT19, EDIT25, EDIT27, EDIT26, EDIT29, EDIT30, LABEL73, LABEL72
    int buttons;
    int tree;
  } cases[] = {
      {HtmlDesign::Simple, 0, true,
       {"BACK FORWARD CONTENT INDEX", "back forward contents index", "FORWARD CONTENT INDEX", "forward contents index",
        "_top", "_top", " ", " "},
       0, 0},
      {HtmlDesign::GifButtons, 1, true,
       {"BACK FORWARD CONTENT INDEX", "zur\x81" "ck vorw\x84rts Inhalt Stichw\x94rter", "FORWARD CONTENT INDEX",
        "vorw\x84rts Inhalt Stichw\x94rter", "_top", "_top", " ", " "},
       1, 0},
      {HtmlDesign::ContentsTree, 0, false,
       {"BACK FORWARD CONTENT INDEX", "back forward contents index", "FORWARD CONTENT INDEX", "forward contents index",
        "_top", "_top", " ", " "},
       1, 1},
      {HtmlDesign::Frames, 1, true,
       {"BACK FORWARD HOMEF INDEX", "zur\x81" "ck vorw\x84rts Home Stichw\x94rter", "FORWARD INDEX",
        "vorw\x84rts Stichw\x94rter", "main", "cont", "Z", "Z"},
       2, 1},
      {HtmlDesign::Frames, 0, false,
       {"BACK FORWARD HOMEF INDEX", "back forward Home index", "FORWARD INDEX", "forward index", "main", "cont", "A",
        "A"},
       2, 1},
  };
  // Runs parallel to `texts` in the table, so the order here must match the one noted there.
  const char* const fields[] = {"EDIT19", "EDIT25", "EDIT27", "EDIT26", "EDIT29", "EDIT30", "LABEL73", "LABEL72"};
  for (const Case& k : cases) {
    SettingsPageValues values;
    // Two different letters are set beforehand, so the result tells them apart: in the frames
    // design without Z both labels end as A, which shows that the button font is copied over the
    // B.
    values.Texts["LABEL73"] = "A";  // the button font before
    values.Texts["LABEL72"] = "B";
    ApplyHtmlDesign(values, k.design, k.language, k.fontZ);
    for (std::size_t i = 0; i < std::size(fields); ++i)
      EXPECT_EQ(values.Text(fields[i]), k.texts[i]) << static_cast<int>(k.design) << " " << fields[i];
    EXPECT_EQ(values.Number("RADIOGROUP6"), k.buttons);
    EXPECT_EQ(values.Number("CHECKBOX14"), k.tree);
  }
}

TEST(SettingsPagesRules, TheProposedFontLetterAndTheFontList) {
  IniSettingsRecord ini;
  // Any non-empty definition makes a letter count as taken; the "10" serves just that purpose.
  auto define = [&](char letter) { ini.FontDefinitions[static_cast<std::size_t>(FontLetterIndex(letter))] = "10"; };
  define('A');
  define('C');
  // The first gap is proposed, not the letter after the last one. With A to Z taken the search
  // goes on at a, and with the small letters taken too the answer is 0.
  EXPECT_EQ(ProposeFontLetter(ini), 'B');
  for (char letter = 'A'; letter <= 'Z'; ++letter) define(letter);
  EXPECT_EQ(ProposeFontLetter(ini), 'a');
  for (char letter = 'a'; letter <= 'z'; ++letter) define(letter);
  EXPECT_EQ(ProposeFontLetter(ini), 0);

  PagesCore t;
  // Gives @ a definition, which the page does not list. After the store it is empty, because the
  // definitions are rebuilt from the lines alone.
  t.c.IniSettings.FontDefinitions[static_cast<std::size_t>(FontLetterIndex('@'))] = "12";
  t.c.LineStandardFont = 'A';
  SettingsPageValues shown;
  ShowSettingsPage(t.c, 4, shown);
  // Relies on the example's settings file defining a font A, since PagesCore has loaded that file.
  EXPECT_EQ(shown.FontLines.front().substr(0, 4), "A = ");  // no line for "@"
  shown.FontLines.push_back("A = 8 Times");                 // a later line replaces an earlier one
  // A line with a letter and no equals sign is accepted and leaves the definition of B empty.
  shown.FontLines.push_back("B");
  // Both arguments are the same object, yet the fonts are stored. The list of fonts is thus taken
  // over without a comparison against what was shown.
  StoreSettingsPage(t.c, 4, shown, shown);
  EXPECT_EQ(t.c.IniSettings.FontDefinitions[static_cast<std::size_t>(FontLetterIndex('A'))], "8 Times");
  EXPECT_EQ(t.c.IniSettings.FontDefinitions[static_cast<std::size_t>(FontLetterIndex('B'))], "");
  EXPECT_EQ(t.c.IniSettings.FontDefinitions[static_cast<std::size_t>(FontLetterIndex('@'))], "");
  // It was A before the store, so storing the font page also resets the standard font of the line.
  EXPECT_EQ(t.c.LineStandardFont, 0);
}

}  // namespace
