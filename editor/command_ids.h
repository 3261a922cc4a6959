// The editor command identifiers: one number per command of an editor
// window, shared by its menus, the main window's forwarding of editor
// commands, the dot-command templates, the dot-command reference and the
// command help texts.  Identifiers run from 0x9FA1 to 0xA194; 0xA068 to
// 0xA194 insert dot-command templates, or, for the reference's group
// entries, insert nothing and only have a help text.  Any library may
// include this header.
#pragma once

#include <cstdint>

namespace editor {

using CommandId = std::uint32_t;

inline constexpr CommandId kFirstEditorCommand = 0x9FA1;
inline constexpr CommandId kLastEditorCommand = 0xA194;
inline constexpr CommandId kFirstDotCommandId = 0xA068;
inline constexpr CommandId kLastDotCommandId = 0xA194;

// File.
inline constexpr CommandId MenuIdSave = 0x9FA1;
inline constexpr CommandId MenuIdSaveAs = 0x9FC7;
inline constexpr CommandId MenuIdImportText = 0x9FF4;
inline constexpr CommandId MenuIdExportText = 0x9FF5;
// Edit.
inline constexpr CommandId MenuIdSelectAll = 0x9FA2;
inline constexpr CommandId MenuIdUndo = 0x9FA3;
inline constexpr CommandId MenuIdRedo = 0x9FA4;
inline constexpr CommandId MenuIdCut = 0x9FA5;
inline constexpr CommandId MenuIdCopy = 0x9FA6;
inline constexpr CommandId MenuIdPaste = 0x9FA7;
inline constexpr CommandId MenuIdDelete = 0x9FA8;
inline constexpr CommandId MenuIdUndoSlider = 0x9FA9;
inline constexpr CommandId MenuIdColumnBlock = 0x9FE9;
inline constexpr CommandId MenuIdFind = 0x9FC0;
inline constexpr CommandId MenuIdReplace = 0x9FC1;
inline constexpr CommandId MenuIdFindAgain = 0x9FC2;
inline constexpr CommandId MenuIdIncrementalSearch = 0x9FDC;
// Extended.
inline constexpr CommandId MenuIdReformatAll = 0x9FF1;
inline constexpr CommandId MenuIdTranslationDialog = 0x9FF2;
inline constexpr CommandId MenuIdBubbleTranslation = 0x9FF3;
inline constexpr CommandId MenuIdCursorInText = 0x9FF6;
inline constexpr CommandId MenuIdFormatParagraph = 0x9FF7;
inline constexpr CommandId MenuIdSoftHardReturn = 0x9FF8;
// Spell checking.
inline constexpr CommandId MenuIdSpellOn = 0x9FDD;
inline constexpr CommandId MenuIdSpellOff = 0x9FDE;
inline constexpr CommandId MenuIdAbsorbFile = 0x9FDF;
inline constexpr CommandId MenuIdAbsorbToCursor = 0x9FE0;
inline constexpr CommandId MenuIdRemoveWord = 0x9FE1;
inline constexpr CommandId MenuIdImportDictionary = 0x9FE2;
// Function; its other items insert the dot-command templates named
// `MenuId...` below.
inline constexpr CommandId MenuIdTreeView = 0x9FDB;
// Toggle n (1 to 12): 0xA004 + n.
inline constexpr CommandId MenuIdToggle = 0xA004;
// Program.
inline constexpr CommandId MenuIdContents = 0x9FD4;
inline constexpr CommandId MenuIdCompile = 0x9FD5;
inline constexpr CommandId MenuIdIndex = 0x9FD6;
inline constexpr CommandId MenuIdSettings = 0x9FD7;
inline constexpr CommandId MenuIdBrowser = 0x9FD8;
inline constexpr CommandId MenuIdCompileBrowse = 0x9FD9;
inline constexpr CommandId MenuIdMainWindow = 0x9FDA;
// Options.
inline constexpr CommandId MenuIdSelectFont = 0x9FAA;
inline constexpr CommandId MenuIdFont = 0x9FAA;  // font n (1 to 9): 0x9FAA + n
inline constexpr CommandId MenuIdFontSmaller = 0x9FBB;
inline constexpr CommandId MenuIdFontLarger = 0x9FBC;
inline constexpr CommandId MenuIdToggleColours = 0x9FBD;
inline constexpr CommandId MenuIdFontColour = 0x9FBE;
inline constexpr CommandId MenuIdBackgroundColour = 0x9FBF;
inline constexpr CommandId MenuIdKeyTableCua = 0x9FC4;
inline constexpr CommandId MenuIdKeyTableWordStar = 0x9FC5;
inline constexpr CommandId MenuIdKeyTableMixed = 0x9FC6;
inline constexpr CommandId MenuIdEditorSettings = 0x9FE7;
inline constexpr CommandId MenuIdBubbleHelp = 0x9FE8;
inline constexpr CommandId MenuIdMenuBar = 0x9FEA;
inline constexpr CommandId MenuIdWindowsLikePopup = 0x9FEB;
// Help.
inline constexpr CommandId MenuIdHelpContents = 0x9FCA;
inline constexpr CommandId MenuIdHelpIndex = 0x9FCB;
inline constexpr CommandId MenuIdHelpEditor = 0x9FCC;

// --- Dot-command templates ---
// Grouped as the reference's outline groups them.  The function menu offers
// the `MenuId...` templates, the reference all of them; "group" marks an
// entry of the outline that inserts nothing.

// Beginning.
inline constexpr CommandId IdBeginning = 0xA164;  // group
inline constexpr CommandId MenuIdTitle = 0xA131;
inline constexpr CommandId IdBackForwardButtons = 0xA134;
inline constexpr CommandId IdIgnoreCase = 0xA13A;
// Chapters.
inline constexpr CommandId IdHeadings = 0xA0C2;  // group; the headings' help text
inline constexpr CommandId MenuIdHeading = 0xA0C3;  // level 1; see HeadingCommand
inline constexpr int kHeadingLevels = 6;
inline constexpr CommandId IdDuplicateHeading = 0xA096;
inline constexpr CommandId IdCounters = 0xA097;
inline constexpr CommandId IdHeadingSize = 0xA135;
inline constexpr CommandId IdSubchapterLinks = 0xA074;  // group
inline constexpr CommandId IdSubchapterLinksList = 0xA075;
inline constexpr CommandId IdSubchapterLinksEmptyLine = 0xA076;
inline constexpr CommandId IdSubchapterLinksLineByLine = 0xA077;
inline constexpr CommandId IdSubchapterLinksUserText = 0xA078;
inline constexpr CommandId IdFrames = 0xA079;  // group
inline constexpr CommandId IdFramesTopBottom = 0xA07A;
inline constexpr CommandId IdFramesLeftRight = 0xA07B;
inline constexpr CommandId IdChapterId = 0xA07C;
// Fonts.
inline constexpr CommandId IdFont = 0xA082;  // the group, and the font line around a block
inline constexpr CommandId MenuIdFontLine = 0xA069;
inline constexpr CommandId IdAlternateFont = 0xA081;
// Lists.
inline constexpr CommandId IdLists = 0xA165;  // group
inline constexpr CommandId MenuIdListSingle = 0xA06A;
inline constexpr CommandId MenuIdListTwoLevels = 0xA06B;
inline constexpr CommandId IdListSortedSingle = 0xA083;
inline constexpr CommandId IdListSortedTwoLevels = 0xA084;
// Graphics.
inline constexpr CommandId MenuIdGraphic = 0xA06C;
inline constexpr CommandId IdGraphicCentred = 0xA085;
inline constexpr CommandId IdGraphicLeft = 0xA086;
inline constexpr CommandId IdGraphicRight = 0xA087;
inline constexpr CommandId IdGraphicInText = 0xA088;
inline constexpr CommandId IdGraphicReuse = 0xA089;
inline constexpr CommandId IdGraphicsDirectory = 0xA182;  // a help text only
// Index entries and links.
inline constexpr CommandId IdLinks = 0xA167;  // group
inline constexpr CommandId MenuIdIndexEntry = 0xA132;
inline constexpr CommandId IdMarkWord = 0xA137;
inline constexpr CommandId IdMarkExpression = 0xA138;
inline constexpr CommandId IdIndexOutsideText = 0xA091;
inline constexpr CommandId IdMarkTurned = 0xA136;
inline constexpr CommandId IdMarkTurnedExpression = 0xA139;
inline constexpr CommandId IdTurnedOutsideText = 0xA092;
inline constexpr CommandId IdExternalLinks = 0xA168;  // group
inline constexpr CommandId IdLinkInternet = 0xA093;
inline constexpr CommandId IdLinkProgram = 0xA094;
inline constexpr CommandId IdLinkIpf = 0xA095;
// Tables.
inline constexpr CommandId IdTables = 0xA169;  // group
inline constexpr CommandId MenuIdTable = 0xA09B;
inline constexpr CommandId IdTableWithoutTitle = 0xA09C;
inline constexpr CommandId IdTableSwitches = 0xA16B;  // group
inline constexpr CommandId IdTablePosition = 0xA16A;  // group
inline constexpr CommandId IdTableLeft = 0xA09D;
inline constexpr CommandId IdTableRight = 0xA09E;
inline constexpr CommandId IdTableCentred = 0xA09F;
inline constexpr CommandId IdTableFormattedCells = 0xA0A0;
inline constexpr CommandId IdTableEmptyCells = 0xA0A1;
inline constexpr CommandId IdTableJoinChar = 0xA0A2;
inline constexpr CommandId IdTableTags = 0xA0A3;
// Footnotes.
inline constexpr CommandId MenuIdFootnote = 0xA133;
inline constexpr CommandId IdFootnoteFont = 0xA13B;
inline constexpr CommandId IdFootnoteWindowSize = 0xA0A9;
inline constexpr CommandId IdFootnoteLinkText = 0xA0AA;
inline constexpr CommandId IdFootnoteLinkGraphic = 0xA0AB;
// Margins and formatting.
inline constexpr CommandId IdMargins = 0xA16C;  // group
inline constexpr CommandId IdLeftMargin = 0xA0AF;
inline constexpr CommandId IdFormatting = 0xA0B0;
inline constexpr CommandId IdCentredText = 0xA0B1;
inline constexpr CommandId IdAutoMargin = 0xA0B2;
// Conditions.
inline constexpr CommandId IdConditions = 0xA16D;  // group
inline constexpr CommandId MenuIdIfCondition = 0xA0B3;
inline constexpr CommandId IdIfEnd = 0xA0B4;
inline constexpr CommandId IdIfElseEnd = 0xA0B5;
// Comment.
inline constexpr CommandId MenuIdComment = 0xA06F;
// HTML and IPF code.
inline constexpr CommandId IdHtmlIpf = 0xA166;  // group
inline constexpr CommandId IdIpfCommand = 0xA070;
inline constexpr CommandId MenuIdHtmlDirect = 0xA06E;
inline constexpr CommandId IdHtmlInText = 0xA163;  // group
inline constexpr CommandId IdHtmlInTextOn = 0xA071;
inline constexpr CommandId IdHtmlInTextOff = 0xA072;
inline constexpr CommandId IdHtmlFile = 0xA073;

// The heading template of `level` (1 to kHeadingLevels); the levels' numbers
// follow one another from MenuIdHeading.
constexpr CommandId HeadingCommand(int level) { return MenuIdHeading + static_cast<CommandId>(level - 1); }

// The templates refused while the cursor stands on line 1 or 2, the
// title's lines.
inline constexpr CommandId kFirstGuardedDotCommand = MenuIdFontLine;
inline constexpr CommandId kLastGuardedDotCommand = 0xA0CB;

}  // namespace editor
