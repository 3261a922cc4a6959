// The settings record of a project and the tables derived from it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/short_string.h"

struct Core;

// A text with the positions of the words DOCTITLE, HEADING and FILENAME.
struct TextTemplate {
  Byte DocTitlePos = 0;
  Byte HeadingPos = 0;
  Byte FileNamePos = 0;
  std::string Text;  // 255
  bool operator==(const TextTemplate&) const = default;
};

// A link text with the letter of its font ("@" = none).
struct TextWithFont {
  std::string Text;  // 255
  char Font = 0;
  bool operator==(const TextWithFont&) const = default;
};

// One button of the navigation bar of the first or the last line.
struct NavigationItem {
  Byte Code = 0;       // 0 none, 1 back, 2 forward, 3 content, 4 index, 6 homef, 7 max, 8.. own
  std::string Name;    // 20, the function word in lower case
  std::string Label;   // 30, the text word of the same position
  Byte ImageCopied = 0;
  bool operator==(const NavigationItem&) const = default;
};

constexpr int kFontLetterCount = 59;  // "@" to "z"
constexpr int kNavigationItems = 15;

// Index of a font letter "@" .. "z" in the font arrays, or -1.
inline int FontLetterIndex(char letter) {
  const unsigned c = static_cast<unsigned char>(letter);
  return (c >= '@' && c <= 'z') ? static_cast<int>(c - '@') : -1;
}

struct IniSettingsRecord {
  std::int32_t Language = 0;  // 0 English, 1 German
  Byte PascalSyntax = 0;
  Byte WordStarFormat = 0;
  Byte SoftReturns = 0;
  std::string ListChars;  // 20
  char IndexChar = 0;
  Byte NoLinksInParagraph = 0;
  Byte LinkAlways = 0;
  std::array<std::string, kFontLetterCount> FontDefinitions{};  // 100 each
  std::string Toggles;         // 20
  std::string EndingOfWords;   // 150
  std::string SubchapterLinkText;  // 255
  char SubchapterLinkFont = 0;
  std::string NextChapterLinkText;  // 255
  char NextChapterLinkFont = 0;
  std::string MainChapterLinkText;  // 255
  char MainChapterLinkFont = 0;
  std::uint16_t HelpSubtableStartId = 0;
  std::string HelptableFileName;  // 100
  std::string PanelIdFileName;    // 100
  std::string ExtendedLetters;    // 80
  std::string IndexFilter;        // 60
  Byte NewFileLevel = 0;          // 0..6
  std::string FirstLineFunction;  // 150
  std::string LastLineFunction;   // 150
  std::string FirstLineText;      // 150
  std::string LastLineText;       // 150
  Byte TitleInEveryFile = 0;
  Byte Beep = 0;
  Byte HorizontalRuleLevel = 0;  // 0..6
  Byte GifButtons = 0;
  Byte JavaScriptButtons = 0;
  std::string BodyTags;  // 254
  std::int32_t ExtendedIndexEntries = 0;
  Byte IsoCodepage = 0;
  Byte ContentLevel = 0;  // 0..6
  Byte FirstLetterUpper = 0;
  Byte OtherLettersUpper = 0;
  Byte ExtensionLength = 0;  // 4 or 5
  std::string DefaultFrame;     // 40
  std::string ContentsFrame;    // 40
  std::string NotesText;        // 40
  std::string UrlGraphicsFile;  // 40
  TextTemplate FileTitle;
  TextTemplate MetaContent;
  TextTemplate StatusbarMouseover;
  TextTemplate StatusbarDefault;
  Byte ListIndention = 0;
  Byte DefaultFontSize = 0;
  std::string HeadingFonts;  // 20
  Byte InternalContents = 0;
  Byte CntFile = 0;
  std::string ContentsGeneralText;  // 40
  Byte KeepHeading = 0;
  std::string PrintedListChars;  // 20
  Byte ScriptFootnotes = 0;
  Byte NoFramesFootnotes = 0;
  Byte DosFileNames = 0;
  Byte ContentsTree = 0;
  std::string ContentsTreeLinkText;   // 200
  std::string ContentsTreeOpenText;   // 50
  std::string ContentsTreeCloseText;  // 50
  char ButtonFont = 0;
  std::string ContentsTags;  // 254
  char ContentsTreeFont = 0;
  char TitleFont = 0;
  Byte CreateContents = 0;
  Byte CreateIndex = 0;
  Byte WinhelpFontsForHtmlHeading = 0;
  Byte ColorCorrection = 0;
  Byte AutomaticHeadingEnumeration = 0;

  bool operator==(const IniSettingsRecord&) const = default;
};

using NavigationRow = std::array<NavigationItem, kNavigationItems>;

// The settings record and the globals kept beside it.
struct SettingsGlobals {
  IniSettingsRecord IniSettings;
  // The settings as the last load read them: the notebook's compare copy.
  IniSettingsRecord SavedIniSettings;
  std::string IniTarget;       // 20
  std::string IniPreFileName;  // 40
  std::string GraphicPath;     // 255
  std::string IniLine;         // 255
  // Per font letter the settings line its definition was read from, so that
  // the font compiler reports a bad word at that line.
  std::array<std::string, kFontLetterCount> FontDefinitionLines{};
  std::array<Byte, 256> WordCharTable{};
  std::array<Byte, 256> LowerCaseTable{};
  std::array<NavigationRow, 2> FirstLastLineItems{};
  // Set by the font compiler, cleared by `SetIniDefaults`: text in the font
  // gets no automatic links; the letter of the line-standard font (0 = none).
  std::array<Byte, kFontLetterCount> FontOmitLinks{};
  char LineStandardFont = 0;
  Byte ButtonCount = 7;
  Byte FramesUsed = 0;
  // Set by the font dialog while it compiles a definition; the settings reader
  // then reports nothing.
  Byte SilentIniErrors = 0;
  Byte IniErrorSeen = 0;
};

void SetIniDefaults(Core& c);
void BuildWordCharTable(Core& c);
void BuildCaseTable(Core& c);
void BuildIsoCaseTable(Core& c);
void ParseButtons(Core& c, int row, std::string_view functions);
void ParseFirstLastLineItems(Core& c, int row, std::string_view texts);
// The name with its extension replaced by `ext`, or with "." and `ext`
// appended.  Only a dot in the file-name part counts.
std::string ChangeFileExt(std::string_view name, std::string_view ext);
// The text lower-cased through `LowerCaseTable`.
std::string LowerCaseStr(const Core& c, std::string_view text);
// Where the file-name part of a name begins: one past its last "\" or "/", 0
// when it holds neither.
std::size_t FileNamePartStart(std::string_view name);
