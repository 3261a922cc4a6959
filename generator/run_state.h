// The working state of one compile run.
//
// `Generate` owns one `GeneratorRunState` for the length of a run and points
// `Core::Run` at it; the generator's procedures reach it through `*c.Run`.  It
// ends with the run, a stopped one included.  Topics of the output pass that
// need fields of their own add a struct of them as one more base.
//
// Every field starts with the value the run gives it, so a fresh state is a
// fresh run; `Generate` sets again those that the passes change before the
// output pass begins.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/output.h"
#include "core/short_string.h"
#include "core/source_buffer.h"
#include "generator/html_pages.h"
#include "generator/line_drawings.h"
#include "generator/lists.h"
#include "generator/navigation.h"
#include "generator/running_text.h"
#include "generator/tables.h"
#include "generator/topics.h"
#include "parser/panel_ids.h"

struct HeadingNode;

// `FootnoteRecord`: generator/running_text.h.

// The fields that several topics of the output pass share.
struct SharedRunFields {
  // The footnote page "NOTES" of an HTML run with frames (always present).
  std::unique_ptr<tOutputFile> NotesFile = std::make_unique<tOutputFile>();
  char LineListChar = 0;     // list character that began the current line
  char NoteBeginChar = 0;
  char NoteEndChar = 0;
  char HeadingLevelChar = '0';
  char TopicFont = '@';
  char NotesFont = '@';
  char HeadingCloseChar = '?';
  Byte LastBlankRun = 2;
  Byte LineIndent = 0;
  Byte MarginDepth = 0;
  Byte IndentLevel = 0;
  Byte FrameSplitPercent = 15;
  std::int32_t FootnoteCounter = 0;
  std::string FootnoteRefText;                 // 255; "*" for IPF, "**" otherwise
  std::string SubtopicListOption = "RETURN";   // 255
  std::string TableTags = "BORDER CELLPADDING=5";  // 255
  std::string HsLevels = "123456";             // 30
  char TableJoinChar = '+';
  Byte UnmatchedUserButton = 0;
  std::int32_t TextCharsSinceHeading = 0;
  Byte BrowseSequence = 0;
  std::uint32_t RtfTopicCounter = 0;
  Byte ExPending = 0;
  Byte HtmlPageOpen = 0;
  Byte TableOptionTe = 0;
  Byte TableOptionTw = 0;
  std::int32_t TablePosition = 0;
  // Footnotes of the current topic; the cursor is the last record.
  std::vector<FootnoteRecord> FootnoteList;
  Byte LineStart = 1;
  Byte FootnotesEnabled = 0;
  Byte HeadingJustStarted = 1;
  Byte AutoIndentLists = 1;
  Byte RawHtmlMode = 0;
  Byte NotesPageOpen = 0;
  Byte EveryHeadExists = 0;
  Byte FootnotesPresent = 0;
  std::uint32_t ExtraPageCount = 0;
  std::uint32_t LastHeadingIndex = 0;
  std::int32_t ListKind = 0;
  Byte GraphicAlign = 2;
  std::string DrawingArgument;  // 255
  // Every output file created with recording, in creation order, without its
  // directory; the cursor is the last name.
  std::vector<std::string> CreatedFileList;
  Byte FirstOutputFile = 1;
  Byte CurrentHeadingLevel = 0;
  Byte HeadingLevelValue = 0;
  Byte DotLineMode = 0;
  std::int32_t RawHtmlCount = 0;
};

struct GeneratorRunState : SharedRunFields, RunningTextRunFields, TableRunFields, TopicRunFields,
                           ListRunFields, HtmlPageRunFields, LineDrawingRunFields, PanelIdRunFields, NavigationRunFields {};
