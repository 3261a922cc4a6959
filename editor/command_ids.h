// The editor command identifiers: one number per command of an editor
// window, shared by its menus, the main window's forwarding of editor
// commands, the dot-command reference and the command help texts.
// Identifiers run from 0x9FA1 to 0xA194; 0xA068 to 0xA194 insert dot-command
// templates.  Any library may include this header.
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
// Function.
inline constexpr CommandId MenuIdTreeView = 0x9FDB;
inline constexpr CommandId MenuIdTitle = 0xA131;
inline constexpr CommandId MenuIdHeading = 0xA0C3;  // levels 1 to 6: 0xA0C3 to 0xA0C8
inline constexpr CommandId MenuIdIndexEntry = 0xA132;
inline constexpr CommandId MenuIdFontLine = 0xA069;
inline constexpr CommandId MenuIdListSingle = 0xA06A;
inline constexpr CommandId MenuIdListTwoLevels = 0xA06B;
inline constexpr CommandId MenuIdGraphic = 0xA06C;
inline constexpr CommandId MenuIdTable = 0xA09B;
inline constexpr CommandId MenuIdFootnote = 0xA133;
inline constexpr CommandId MenuIdIfCondition = 0xA0B3;
inline constexpr CommandId MenuIdComment = 0xA06F;
inline constexpr CommandId MenuIdHtmlDirect = 0xA06E;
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

}  // namespace editor
