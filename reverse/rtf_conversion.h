// The state of one RTF reverse conversion and the steps that share it: the
// reader of the RTF grammar, the character output with its switches
// (rtf_output.cpp) and the steps of help sources: footnotes, popup topics,
// graphics and the contents file (rtf_help_source.cpp).  Only the converter
// includes this header.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/short_string.h"
#include "reverse/import_files.h"

struct Core;

// The per-group switches.  Text is skipped while `kSkip` is on, while
// `kNonScrolling` is on outside a help footnote, or while `kFootnoteSuper`
// is on.
enum RtfSwitch : unsigned {
  kSkip = 0,
  kNonScrolling = 1,
  kPlainFootnote = 2,
  kHelpFootnote = 3,
  kFootnoteSuper = 4,
  kKeywordFootnote = 5,
  kBold = 6,
  kItalic = 7,
  kUnderline = 8,
  kTitleFootnote = 9,
  kContextFootnote = 10,
  kPopupLinkTarget = 11,
};
using RtfSwitches = std::uint16_t;
constexpr RtfSwitches SwitchBit(RtfSwitch s) { return static_cast<RtfSwitches>(1u << s); }

// The control words the converter knows; every other is `kOther`.
enum class RtfWord : std::uint8_t {
  kOther,
  kBin,
  kUc,
  kU,
  kFootnote,
  kPage,
  kV,
  kIlvl,
  kOutlineLevel,
  kSuper,
  kPntext,
  kKeepn,
  kPar,
  kPard,
  kIntbl,
  kLine,
  kRow,
  kCell,
  kCellx,
  kTab,
  kB,
  kI,
  kUldb,
  kUl,
  kUlnone,
  kPlain,
  kListtext,
  kPnseclvl,
  kNonTextDestination,  // a table, a picture, an object, a page header ...
};

// A control word as read: what it is and its number.
struct RtfControlWord {
  RtfWord id = RtfWord::kOther;
  bool hasNumber = false;
  long long value = 0;
};

// The word of the upper-cased letters of a control word.
RtfWord LookUpRtfWord(std::string_view letters);

// The character that stands for a tab or cell in the character output.
constexpr char kIndentMarker = 1;
// The most characters a help topic may hold before its title footnote.
constexpr std::size_t kTopicBufferSize = 20000;

struct PopupTarget {
  std::string Name;       // upper-cased context name
  std::size_t Start = 0;  // first text byte in the popup file
  std::size_t End = 0;    // after its last byte
};

struct BmcGraphic {
  std::string Name;  // letter case of the settings applied
  char Assigned = 0;
};

struct CntHeading {
  char Level = '1';
  std::string Title;
};

struct RtfConversion {
  Core& c;
  bool PlainMode = false;
  Byte PassNumber = 0;
  ImportInput Input;

  // The two outputs: 0 the source text, 1 the popup file; `CurrentFile`
  // says where characters go.
  std::array<std::string, 2> Output;
  int CurrentFile = 0;

  // The one-character delay of the character output.
  char PendingChar = 0;
  bool PendingNoDouble = false;
  bool NoDoubleNow = false;
  bool AtLineStart = true;

  // Help mode: the text of a topic before its title footnote.
  bool Buffering = false;
  std::string TopicBuffer;

  // Group nesting: per open group the switches it set and those in force
  // inside it (the OR over it and its outer groups).
  std::vector<RtfSwitches> GroupFlags;
  std::vector<RtfSwitches> GroupState;
  RtfSwitches CurState = 0;
  // Toggle switches (bold, italic, underline) open in the written text.
  RtfSwitches ShownToggles = 0;
  // The last byte before the current one that was no line end: the mark of
  // a footnote group.
  char LastByte = 0;
  char FootnoteMark = 0;
  // "\*" was read: an unknown destination that follows is skipped.
  bool DestinationMarked = false;
  // The letters of the control word being read.
  std::string WordLetters;
  // Bytes of a Unicode character's substitute still to pass over, and the
  // count "\uc" sets.
  int UnicodeSkip = 0;
  int UnicodeSubstituteLength = 1;

  std::array<bool, 256> UsedChars{};
  char FootnoteBegin = '[';
  char FootnoteEnd = ']';

  std::string HelpTitle;
  std::string TitleBuffer;
  std::vector<std::string> TitleList;
  std::size_t TitleCursor = 0;
  std::string ContextBuffer;
  std::string CurrentContext;
  std::string KeywordBuffer;
  std::string LinkTarget;
  std::vector<PopupTarget> PopupTargets;
  std::vector<BmcGraphic> BmcGraphics;
  std::vector<CntHeading> CntHeadings;
  bool CntFound = false;

  int PendingLineEnds = 0;
  bool SkipLeadTitle = false;
  bool InPopupLink = false;
  bool InTable = false;
  // A "\pard" in a table: the table ends unless "\intbl" follows before
  // the paragraph's text.
  bool TableEndPending = false;
  bool HeadingDoneInParagraph = false;
  bool SectionNumberMode = false;
  std::string SectionNumber;

  bool PopupFileOpen = false;
  bool TitleSeen = false;
  bool HeadingSeen = false;
  bool PlainFootnotesSeen = false;
  bool TablesSeen = false;
  bool HeadingNotFoundReported = false;

  explicit RtfConversion(Core& core) : c(core) {}
  bool HelpMode() const { return !PlainMode; }
  bool Is(RtfSwitch s) const { return (CurState & SwitchBit(s)) != 0; }
};

// --- rtf_reader.cpp: the RTF grammar ---
// Reads the RTF file to its end and hands each piece to the steps below.
void RunCharacterLoop(RtfConversion& s);

// --- rtf_output.cpp: switches, control words and the character output ---
void ResetPassState(RtfConversion& s);
void OpenGroup(RtfConversion& s);
void CloseGroup(RtfConversion& s);
void ActOnControlWord(RtfConversion& s, const RtfControlWord& word);
// A text byte as read, and a character given by its code ("\'hh", "\u").
void TextByte(RtfConversion& s, char ch);
// A run of text bytes without braces, backslashes and line ends.
void TextRun(RtfConversion& s, std::string_view run);
void CodedChar(RtfConversion& s, unsigned value);
// A graphics reference "\{bmc name\}": the kind letter and the name.
void GraphicsReference(RtfConversion& s, char kind, const std::string& name);
// Sets a switch in the innermost group, or clears it there.
void SetSwitch(RtfConversion& s, RtfSwitch sw, bool on);
void UpdateGroupState(RtfConversion& s);
// The character output; `EmitChar(s, 0)` writes the held-back character.
void EmitChar(RtfConversion& s, char ch);
void EmitString(RtfConversion& s, std::string_view text);
// Characters that are never doubled: toggles and the text of command lines.
void EmitUndoubled(RtfConversion& s, char ch);
void EmitCommandText(RtfConversion& s, std::string_view text);
// The toggles open in the text closed, then a line end.
void EmitLineEnd(RtfConversion& s);
// A line end, then `text` undoubled.
void EmitCommandLine(RtfConversion& s, std::string_view text);
// A footnote's enclosing character: after an open table's end and the
// open toggles.
void EmitFootnoteChar(RtfConversion& s, char ch);
void CloseShownToggles(RtfConversion& s);
void DropPendingChar(RtfConversion& s);
// The text `text` as it stands in file 0 or 1, past the character output.
void RtfWrite(RtfConversion& s, int file, std::string_view text);
// The text through the code-page table when the source code page is IBM or
// `force` is set.
std::string RtfTranslate(const RtfConversion& s, std::string_view text, bool force);

// --- rtf_help_source.cpp: footnotes, popup topics, graphics, contents ---
void HandleFootnoteStart(RtfConversion& s);
void FlushTopicBuffer(RtfConversion& s);
void CollectTitle(RtfConversion& s);
void HandleIdFootnote(RtfConversion& s);
void HandleKFootnote(RtfConversion& s);
void WritePopupFile(RtfConversion& s);
void InsertPopupText(RtfConversion& s);
void WriteFootnoteChars(RtfConversion& s);
void AddBmc(RtfConversion& s, const std::string& name);
char LookUpBmc(RtfConversion& s, const std::string& name);
void WriteBmcGraphics(RtfConversion& s);
void ReadCntFile(RtfConversion& s, const std::string& cntName);
void WriteHeadingLevel(RtfConversion& s);
