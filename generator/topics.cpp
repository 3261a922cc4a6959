// Topic start and end.
#include "generator/topics.h"

#include <string>

#include "core/core_state.h"
#include "core/file_names.h"
#include "core/output.h"
#include "core/source_buffer.h"
#include "core/char_writers.h"
#include "generator/frame_split.h"
#include "generator/generate.h"
#include "generator/heading_tree.h"
#include "generator/html_pages.h"
#include "generator/lists.h"
#include "generator/navigation.h"
#include "generator/run_state.h"
#include "generator/running_text.h"
#include "parser/index_output.h"
#include "parser/link_emitter.h"
#include "parser/link_pass.h"
#include "parser/scanner.h"
#include "writers/contents_list.h"
#include "writers/heading_links.h"

namespace {

// `TargetRtf` is also on for plain RTF text, which nests as `TargetRtfText` inside the RTF
// branches below, so code meant for help topics has to exclude it.
bool WinHelp(const Core& c) { return c.TargetFlags.TargetRtf && !c.TargetFlags.TargetRtfText; }
bool NewIpfc(const Core& c) { return c.TargetFlags.TargetIpf && c.ProjectSettings.NewIpfc; }

void LineEnd(Core& c) { WriteLineEnd(c, c.OutFile); }

// A font letter that asks for a switch; "@" (and an unset letter) asks for none.
bool FontSwitch(char letter) { return letter != '@' && letter != 0; }
char FontOrStandard(char letter) { return letter == 0 ? '@' : letter; }

// The font letter of the headings of `level` ("heading fonts"), "@" when the
// setting names none.
char HeadingFont(const Core& c, int level) {
  // The setting is a string read by position: "AB" gives 'A' for level 1, 'B' for level 2 and '@'
  // for level 3. The range test keeps a short setting from being read past its end.
  const std::string& fonts = c.IniSettings.HeadingFonts;
  return level >= 1 && static_cast<std::size_t>(level) <= fonts.size()
             ? fonts[static_cast<std::size_t>(level - 1)]
             : '@';
}

// A link text of the settings: toggle characters become their markers.
void WriteLinkText(Core& c, std::string_view text) {
  for (char ch : text) WriteCharOrFootnote(c, c.ToggleMarkerTable[Code(ch)]);
}

// Just the exact text "NO" switches a link line off; an empty text leaves it on, and the link is
// then written without words before it.
bool LinkOn(std::string_view text) { return text != "NO"; }

// The page of the heading being started: named, or numbered when its own
// name was taken by another page of the run.
std::string HeadingPageName(Core& c, Byte splitMain) {
  const std::string dir = c.SourceStem + "\\";
  const std::int32_t page = c.CurrentPage;
  std::string name = HtmlFileName(c, page, splitMain, 0);
  // The name counts as taken when a file of that name was already created in this run. This page's
  // entry is then erased and `PageNamesChanged` called before the name is asked for again, so the
  // second `HtmlFileName` call can fall back to the number. Reversing that order would return the
  // duplicate once more.
  if (!c.NamedPageName.empty() && OutputFileCreated(c, dir, name)) {
    c.Reporter->ErrorAtLine(
        "Seitenname \"" + c.NamedPageName + "\" (.ID) ist doppelt vergeben, die Seite bekommt ihre Nummer",
        "page name \"" + c.NamedPageName + "\" (.ID) is used twice, the page keeps its number", kWarning);
    std::erase_if(c.PageNameList, [page](const PageNameNode& n) { return n.Page == page; });
    PageNamesChanged(c);
    name = HtmlFileName(c, page, splitMain, 0);
  }
  return name;
}

// The frame set of a window split's main chapter: its own text in the first
// window, the next page in the second.
void WriteSplitFrameset(Core& c, HeadingNode* node) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  const std::string dir = c.SourceStem + "\\";
  const std::int32_t page = c.CurrentPage;
  g.SplitBarSuppressed = 1;
  // The frame set takes the page's plain name, so links to the chapter reach both windows. The
  // chapter's own text goes into a second file, named with split flag 1, which `StartHtmlPage`
  // opens after this function has closed the frame set.
  OpenOutputFile(c, out, dir, HeadingPageName(c, 0), 1);
  WriteHtmlHead(c, out, 1, node, kHeadingPage, 1);
  const SplitWindow& first = c.FrameSplitTable[1];
  // A height of 100 means the windows stand side by side, so the width is written as columns. A
  // height of 40 gives ROWS="40%,*": the number comes from here, the percent sign and the rest
  // from the write after the branch.
  if (first.HeightPercent != 100)
    out.Write("<FRAMESET ROWS=\"" + std::to_string(first.HeightPercent));
  else
    out.Write("<FRAMESET COLS=\"" + std::to_string(first.WidthPercent));
  out.Write("%,*\">");
  LineEnd(c);
  const std::string ownText = HtmlFileName(c, page, 1, 0);
  if (!c.TargetFlags.TargetHtmlHelp) WriteNoFramesBlock(c, out, ownText, node, kHeadingPage);
  // The window names are counted from `SplitPage`: with 4 the frames are group5 and group6.
  // `WriteSubtopicList` passes `SplitPage` + 2 as the target group for a parent that starts a
  // split, so both places must keep the same numbering.
  out.Write("<FRAME src=\"" + ownText + "\" name=\"group" + std::to_string(c.SplitPage + 1) + "\">");
  LineEnd(c);
  out.Write("<FRAME src=\"" + HtmlFileName(c, page + 1, 0, 0) +
            "\" name=\"group" + std::to_string(c.SplitPage + 2) + "\">");
  LineEnd(c);
  out.Write("</FRAMESET>");
  WriteHtmlBodyBoundary(c, out, 1, 1);
  CloseOutputChecked(c, out);
  c.SplitFrameGroup = c.SplitPage + 1;
}

// A page with footnotes and frames: a frame set of its text frame and its
// footnote frame; the footnote page opens in `NotesFile`, the text frame in
// `OutFile`.
void WriteFootnoteFrameset(Core& c, HeadingNode* node) {
  // Expects `OutFile` to be open under the page's plain name. The frame set fills and closes that
  // file, then `OutFile` is opened again on the text frame, so the caller goes on writing without
  // knowing of the change. The text frame's head is left to `StartHtmlPage`.
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  const std::string dir = c.SourceStem + "\\";
  const std::int32_t page = c.CurrentPage;
  const std::string number = std::to_string(c.CurrentPage);
  WriteHtmlHead(c, out, 1, node, kHeadingPage, 1);
  // The text frame gets the remaining height and the footnote frame the percentage: 25 gives
  // ROWS="*,25%". The FRAME lines below must follow in that order, text first.
  out.Write("<FRAMESET ROWS=\"*," + std::to_string(g.FrameSplitPercent) + "%\">");
  LineEnd(c);
  const std::string textFrame = HtmlFileName(c, page, 0, 1);
  if (!c.TargetFlags.TargetHtmlHelp) WriteNoFramesBlock(c, out, textFrame, node, kHeadingPage);
  out.Write("<FRAME src=\"" + textFrame + "\" name=\"grText" + number + "\">");
  LineEnd(c);
  const std::string footFrame = HtmlFileName(c, page, 0, 2);
  out.Write("<FRAME src=\"" + footFrame + "\" name=\"grFoot" + number + "\">");
  LineEnd(c);
  out.Write("</FRAMESET>");
  WriteHtmlBodyBoundary(c, out, 1, 1);
  CloseOutputChecked(c, out);

  tOutputFile& notes = *g.NotesFile;
  OpenOutputFile(c, notes, dir, footFrame, 1);
  WriteHtmlHead(c, notes, 0, nullptr, kFootnotePage, 1);
  OpenOutputFile(c, out, dir, textFrame, 1);
  if (FontSwitch(g.TopicFont)) {
    // No font tag is open in the new footnote file yet, so the switch must be told that there is
    // nothing to close.
    c.HtmlFontClosed = 1;
    WriteFontToggle(c, notes, g.TopicFont, false);
  }
  g.NotesFont = g.TopicFont;
}

// The title line at the top of a heading page ("title in every file").
void WriteTitleOnPage(Core& c) {
  tOutputFile& out = c.OutFile;
  const char font = c.IniSettings.TitleFont;
  if (FontSwitch(font)) WriteFontToggle(c, out, font, false);
  WriteRunningText(c, out, c.DocumentTitle);
  if (FontSwitch(font)) {
    // A font switch may have opened a "pre" block inside the font tag. It has to be closed before
    // the font tag, and the two flags reset, or the page would go on as preformatted text.
    if (c.PreFontActive) {
      out.Write("</pre>");
      c.PreFontActive = 0;
      c.TextFlowing = 1;
    }
    out.Write("</font>");
    // The font tag is closed here: the next switch must not close it again.
    c.HtmlFontClosed = 1;
  }
  out.Write("<br>");
}

// Steps of `StartHeading` for a new HTML page (the node is the heading's).
void StartHtmlPage(Core& c, HeadingNode* node) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  const std::string dir = c.SourceStem + "\\";
  // The page before uses the same `OutFile`, so it is ended before anything here opens a new file.
  EndHtmlPage(c, 0);
  ApplyPageNumberOverride(c);
  if (c.SplitPending) WriteSplitFrameset(c, node);
  CheckUserBreak(c);
  // While a split is pending this is the second file for the heading: the frame set is already
  // closed, and the flag selects the name its first frame points to.
  OpenOutputFile(c, out, dir, HeadingPageName(c, c.SplitPending), 1);
  // `NotesPageOpen` is set in no-frames mode too, although no frame set is written and `NotesFile`
  // is not opened here.
  if (node != nullptr && node->HasFootnotes && !c.IniSettings.ScriptFootnotes) {
    if (!c.NoFramesMode) WriteFootnoteFrameset(c, node);
    g.NotesPageOpen = 1;
  }
  WriteHtmlHead(c, out, 0, node, kHeadingPage, 1);
  // `SplitPending` tells the two kinds of split page apart: set for the main chapter, clear for a
  // subchapter. A subchapter page gets the link back to its parent in place of title and
  // navigation bar. `StartHeading` therefore clears the flag after the page has been started.
  if (c.SplitActive && !c.SplitPending) {
    g.SplitHeadingOnlyPage = 1;
    WriteMainChapterLink(c);
  } else {
    g.SplitHeadingOnlyPage = 0;
    if (c.IniSettings.TitleInEveryFile) WriteTitleOnPage(c);
    WriteNavigationBar(c, 0, c.SplitPending);
  }
  if (!c.IniSettings.GifButtons && !c.IniSettings.JavaScriptButtons) {
    out.Write("<hr>");
    LineEnd(c);
  }
}

// The list of the subtopics of `parent`, whose first child is being started.
void WriteSubtopicList(Core& c, HeadingNode* parent) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  const char font = c.IniSettings.SubchapterLinkFont;
  const char normal = c.NormalFont;
  if (FontSwitch(font)) WriteFontToggle(c, out, font, false);
  // Fewer than three characters since the heading count as an empty topic, which needs no
  // paragraph gap before the link text.
  if (g.TextCharsSinceHeading < 3) {
    if (!NewIpfc(c)) WriteLineBreak(c);
  } else {
    WriteParagraphBreak(c);
  }
  WriteLinkText(c, c.IniSettings.SubchapterLinkText);
  WriteCharOrFootnote(c, 0);
  if (FontSwitch(font)) WriteFontToggle(c, out, normal, false);
  LineEnd(c);
  WriteLineBreak(c);

  std::string& option = g.SubtopicListOption;
  // RTF output has no list tags here, so the list form turns into one link per line. `option` is a
  // reference to the run state, so the change holds for later lists as well.
  if (t.TargetRtf && option.find("LIST") != std::string::npos) option = "RETURN";
  const bool listForm = option.find("LIST") != std::string::npos;
  if (listForm) out.Write(t.TargetHtml ? "<UL>" : ":ul compact.");
  // For a parent that starts a split the links name the second window as their target; 0 stands
  // for no window group.
  const std::uint32_t group = parent->StartsSplit ? static_cast<std::uint32_t>(c.SplitPage + 2) : 0;
  for (HeadingNode* child = parent->FirstChild; child != nullptr; child = child->NextSibling) {
    if (listForm) out.Write(t.TargetHtml ? "<LI>" : ":li.");
    WriteHeadingLink(c, child, 1, group);
    if (child->NextSibling != nullptr && !listForm) {
      // Outside the list form the option says what stands between two links. A value that is no
      // keyword is itself the separator: ", " gives "A, B, C". A character with an entry in
      // `GraphicsIndex` is written as its picture. The last link is followed by a line break
      // instead.
      if (option == "RETURN" || option == "BREAK") {
        WriteLineBreak(c);
      } else if (option == "RETURN RETURN" || option == "PARAGRAPH") {
        WriteParagraphBreak(c);
      } else {
        for (char ch : option) {
          if (c.GraphicsIndex[Code(ch)] != 0)
            WritePictureParagraph(c, ch);
          else
            WriteTextChar(c, out, ch);
        }
      }
    } else {
      WriteLineBreak(c);
    }
  }
  if (listForm) {
    out.Write(t.TargetHtml ? "</UL>" : ":eul compact.");
    LineEnd(c);
  }
}

// The link to the next chapter below the subtopic list: the first heading
// from the previous heading's level upwards that has a next sibling.
void WriteNextChapterLink(Core& c, int previousLevel) {
  tOutputFile& out = c.OutFile;
  // Climbs from the previous heading towards level 1. If a level 3 heading has no next sibling but
  // its level 2 ancestor has one, the link goes to that sibling. When no level offers one, nothing
  // is written, not even the link text.
  for (int k = previousLevel; k >= 1; --k) {
    const HeadingNode* current = c.LevelCursor[static_cast<std::size_t>(k)];
    if (current == nullptr || current->NextSibling == nullptr) continue;
    const char font = c.IniSettings.NextChapterLinkFont;
    const char normal = c.NormalFont;
    if (FontSwitch(font)) WriteFontToggle(c, out, font, false);
    WriteLineBreak(c);
    WriteLinkText(c, c.IniSettings.NextChapterLinkText);
    WriteCharOrFootnote(c, 0);
    if (FontSwitch(font)) WriteFontToggle(c, out, normal, false);
    LineEnd(c);
    WriteLineBreak(c);
    WriteHeadingLink(c, current->NextSibling, 0, 0);
    WriteLineBreak(c);
    return;
  }
}

// The opening of the heading in the target's syntax.
void WriteHeadingOpening(Core& c, int level, HeadingNode* node, HeadingNode* previous) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  // Links address a heading by its node number, so the anchor uses the same one; the running
  // counter stands in when the tree has no node.
  const std::uint32_t number = node != nullptr ? node->Number : c.HeadingCounter;
  const std::string numberText = std::to_string(number);
  if (t.TargetHtml) {
    if (c.IniSettings.WinhelpFontsForHtmlHeading) {
      out.Write("<p>");
      LineEnd(c);
      WriteFontToggle(c, out, HeadingFont(c, level), false);
    } else {
      // The anchor and the heading tag stay open while the heading text is written.
      // `EndHeadingLine` closes them and reads `HeadingCloseChar` again, so the character must not
      // change in between.
      out.Write("<h");
      out.Put(g.HeadingCloseChar);
      out.Put('>');
    }
    out.Write("<a name=\"hd" + numberText + "\">");
  } else if (t.TargetIpf) {
    out.Write(":h" + std::to_string(level) + " res=" + numberText);
    if (c.PanelIdsUsed) out.Write(" global id=h" + numberText);
    if (c.SplitActive) {
      const int window = HeadingWindowLevel(c, level);
      // Windows are numbered within the split and `SplitPage` makes the group unique: window 2
      // with `SplitPage` 4 becomes group 6. Window attributes are written for every window but the
      // last.
      const std::int64_t group = std::int64_t{window} + c.SplitPage;
      CheckIpfNumber(c, static_cast<std::uint32_t>(group), "Fenstergruppe", "window group");
      out.Write(" group=" + std::to_string(group));
      if (window < c.WindowCount) out.Write(IpfWindowAttributes(c, node, window, true));
    }
    out.Put('.');
  } else if (t.TargetRtf) {
    if (previous != nullptr && c.RtfIndentWritten) {
      out.Put('}');
      c.RtfIndentWritten = 0;
    }
    // Footnotes become topics of their own, so they have to stand after the ended topic and before
    // the break and header of the new one.
    WriteRtfFootnoteTopics(c);
    // The heading at the root of the tree has no topic before it and so gets no break.
    const bool root = node == c.HeadingTree;
    if (t.TargetRtfText) {
      // Counting a level clears all deeper ones. After 1.2.3 a level 2 heading is written as 1.3,
      // and the next level 3 heading starts again as 1.3.1.
      auto& counters = g.LevelCounters;
      ++counters[static_cast<std::size_t>(level)];
      for (int k = level + 1; k <= kHeadingLevels; ++k) counters[static_cast<std::size_t>(k)] = 0;
      if (!root) {
        out.Write("\\plain\\par\\par\\pard");
        LineEnd(c);
        LineEnd(c);
      }
      WriteFontToggle(c, out, HeadingFont(c, level), false);
      if (c.IniSettings.AutomaticHeadingEnumeration) {
        // Here the RTF reader does the numbering, so style and list level are written instead of
        // digits, counted from 0: level 2 gives \s11\ilvl1\ls0.
        const std::string depth = std::to_string(level - 1);
        out.Write("\\s1" + depth + "\\ilvl" + depth + "\\ls0");
      } else {
        for (int k = 1; k < level; ++k)
          out.Write(std::to_string(counters[static_cast<std::size_t>(k)]) + ".");
        out.Write(std::to_string(counters[static_cast<std::size_t>(level)]));
      }
      out.Write("  ");
    } else {
      if (!root) {
        out.Write("\\plain\\pard\\page");
        LineEnd(c);
        LineEnd(c);
      }
      WriteRtfTopicHeader(c, "h", number, node != nullptr ? node->ContextId.get() : nullptr);
      WriteHeadingKeywords(c, out, number);
      // Opens the title footnote and leaves it open: the heading text runs into it, and
      // `EndHeadingLine` writes the closing brace.
      out.Write("${\\footnote ");
    }
  }
}

}  // namespace

// Until `StartHtmlPage` switches the file, all output still lands in the topic that is ending.
// Closing its lists and tables and writing its subtopic and next-chapter links must therefore come
// before the new page. Likewise `CurrentHeading` and `HeadingLevelChar` describe the previous
// heading up to the last steps.
void StartHeading(Core& c, int level) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  if (level < 1) level = 1;
  if (level > kHeadingLevels) level = kHeadingLevels;

  // The topic that was open: its lists, drawings, tables and toggles.
  if (t.TargetHtml || t.TargetIpf) {
    if (c.ListDepth > 0) {
      LineEnd(c);
      // The guard allows as many calls as lists were open, so the loop ends even if a call leaves
      // the depth as it was; the depth is then set to 0 regardless.
      for (int guard = c.ListDepth; c.ListDepth > 0 && guard > 0; --guard) CloseList(c);
      c.ListDepth = 0;
    }
  } else if (t.TargetRtf) {
    EndRtfListParagraph(c);
  }
  g.CurrentHeadingLevel = static_cast<Byte>(level);
  // `HeadingLevelChar` is rewritten at the end of this function, so here it still holds the
  // previous heading's level. `HeadingLevelValue` is thus the old level and `CurrentHeadingLevel`
  // the new one. Before the first heading, a character that is no digit gives 0.
  g.HeadingLevelValue =
      IsDigit(g.HeadingLevelChar) ? DigitValue(g.HeadingLevelChar) : static_cast<Byte>(0);
  // A drawing or table left open is reported, closed and written.
  CloseUnendedLineDrawing(c);
  CloseUnendedTable(c);
  CheckOpenToggles(c);
  HeadingNode* const previous = g.CurrentHeading;
  if (previous != nullptr) previous->EmptyTopic = g.TextCharsSinceHeading < 3 ? 1 : 0;
  OnHeadingNumbering(c, level);
  WriteBodyChar(c, 0);
  CloseLinkSpan(c);
  ClearLinkedOnceList(c);
  c.ToggleOpen.fill(0);

  if (t.TargetIpf && !c.TextFlowing) {
    out.Write(":elines.");
    c.TextFlowing = 1;
    LineEnd(c);
  } else if (t.TargetHtml && g.MarginDepth > 0) {
    c.ParagraphIndent = 0;
    c.LeftMargin = 1;
    WriteMarginList(c);
    g.IndentLevel = 1;
  }
  if (!NewIpfc(c)) LineEnd(c);
  c.CurrentLevel = static_cast<Byte>(level);
  c.Reporter->ProgressStep();

  // The walk over the tree.
  const int previousLevel = g.HeadingLevelValue;
  HeadingNode* const node = MoveLevelCursor(c, level);
  // True when the new heading lies deeper than the previous one, as from level 1 to 2, but not
  // from 3 to 2 or between equals. The previous heading is then the parent, and its topic, still
  // open, receives the links.
  const bool firstChild = previous != nullptr && previousLevel > 0 && previousLevel < level;
  if (firstChild) {
    const bool subtopics = LinkOn(c.IniSettings.SubchapterLinkText) && !t.TargetRtfText;
    if (subtopics) {
      WriteSubtopicList(c, previous);
    } else if (g.TextCharsSinceHeading < 3) {
      WriteLineBreak(c);
    } else {
      WriteParagraphBreak(c);
    }
    if (LinkOn(c.IniSettings.NextChapterLinkText) && !t.TargetRtfText)
      WriteNextChapterLink(c, previousLevel);
    LineEnd(c);
  }
  if (previous != nullptr) {
    LineEnd(c);
    if (!NewIpfc(c)) WriteLineBreak(c);
    LineEnd(c);
  }

  // With a `NewFileLevel` of 2 a level 3 heading stays on the page of the heading above it, at
  // most set off by a rule. An active split gives every heading a page, since its windows show
  // whole files.
  if (t.TargetHtml && (level <= c.IniSettings.NewFileLevel || c.SplitActive)) {
    StartHtmlPage(c, node);
  } else {
    if (c.UserCancel) {
      out.Discard();
      CheckUserBreak(c);
    }
    if (t.TargetHtml && level <= c.IniSettings.HorizontalRuleLevel) {
      g.SplitHeadingOnlyPage = 0;
      out.Write("<br><hr>");
      LineEnd(c);
    }
  }

  const std::size_t sizeIndex = static_cast<std::size_t>(level - 1);
  // `HsLevels` maps levels to HTML heading digits by position: "23" turns level 1 into h2 and
  // level 2 into h3, while level 4, beyond its end, keeps '4'.
  g.HeadingCloseChar =
      sizeIndex < g.HsLevels.size() ? g.HsLevels[sizeIndex] : static_cast<char>('0' + level);
  WriteHeadingOpening(c, level, node, previous);

  g.CurrentHeading = node;
  c.BlankLineRun = 200;
  g.TextCharsSinceHeading = 0;
  c.InHeading = 1;
  g.HeadingJustStarted = 1;
  ResetListState(c);
  g.HeadingLevelChar = static_cast<char>('0' + level);
  // The pending split belongs to this heading alone. It is handed on so that
  // `WriteHeadingParagraph` can tell a main chapter from a subchapter, then cleared so that the
  // next heading does not open another frame set.
  g.SplitHeadingStarted = c.SplitPending;
  c.SplitPending = 0;
}

void EndHeadingLine(Core& c, Byte dropLast) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  if (t.TargetHtml) {
    out.Write("</a>");
    if (c.IniSettings.WinhelpFontsForHtmlHeading) {
      WriteFontToggle(c, out, c.NormalFont, false);
      out.Write("<p>");
    } else {
      out.Write("</h");
      out.Put(g.HeadingCloseChar);
      out.Put('>');
    }
    LineEnd(c);
  } else if (t.TargetIpf) {
    const int level = c.CurrentLevel;
    const HeadingNode* current =
        level >= 1 && level <= kHeadingLevels ? c.LevelCursor[static_cast<std::size_t>(level)] : nullptr;
    // In a split the main chapter opens its first child by itself in the next window, by an
    // automatic link. This needs a child and a window left for its level.
    if (c.SplitActive && current != nullptr && current->FirstChild != nullptr &&
        HeadingWindowLevel(c, level + 1) <= c.WindowCount) {
      const HeadingNode* child = current->FirstChild;
      out.Write(":link reftype=hd res=" + std::to_string(child->Number) +
                IpfWindowAttributes(c, child, HeadingWindowLevel(c, level + 1), false) +
                " auto dependent.");
      LineEnd(c);
    }
  } else if (t.TargetRtfText) {
    out.Write("\\par");
    if (c.IniSettings.AutomaticHeadingEnumeration) out.Write("\\pard");
    WriteFontToggle(c, out, c.NormalFont, false);
    out.Write("\\par\\pard");
  } else if (t.TargetRtf) {
    // Ends the title footnote opened by `WriteHeadingOpening`.
    out.Put('}');
  }
  // In plain RTF the heading text is already visible in the document; elsewhere the paragraph uses
  // `HeadingText`, so the text is cleared after this call.
  if (!t.TargetRtfText) WriteHeadingParagraph(c, dropLast);
  c.HeadingText.clear();
  c.HeadingTextCount = 0;
  if (WinHelp(c)) WriteFontToggle(c, out, c.NormalFont, false);
  // Characters of the heading itself must not count as topic text, or the empty-topic tests in
  // `StartHeading` would fail to see a topic without a body.
  g.TextCharsSinceHeading = 0;
}

void WriteHeadingParagraph(Core& c, Byte dropLast) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  std::string& text = c.HeadingText;
  // The character to drop is in the text only when the text was not full.
  if (dropLast && !text.empty() && static_cast<std::size_t>(c.HeadingTextCount) <= text.size())
    text.pop_back();
  // Tested after the drop, because the dropped character can uncover a blank: "Intro" followed by
  // a blank and the first letter of the next line ends as "Intro".
  if (!text.empty() && text.back() == ' ') text.pop_back();

  const int level = c.CurrentLevel;
  const DuplicateHeadingOption options = level >= 1 && level <= kHeadingLevels
                                             ? c.DuplicateHeadingOptions[static_cast<std::size_t>(level)]
                                             : DuplicateHeadingOption{};
  // The keyword is taken before the comma parts are swapped: the index keeps "Smith, John" while
  // the paragraph below shows "John Smith".
  if (options.Indexed) {
    c.MarkedText = text;
    c.MarkedColonForm = 1;
    EmitMarkedKeyword(c, false, true);
  }
  if (options.CommaTurn) SwapCommaParts(text);
  // Help topics need this paragraph in any case, because their heading text has so far gone into
  // the title footnote, which is not part of the visible text. Other targets write it when asked
  // to repeat the heading and given a font.
  if (!((options.WriteAgain && options.FontLetter != 0) || t.TargetRtf)) return;

  // The paragraph property opened with \keepn is ended by the \par\pard after the text, so both
  // writes depend on this one flag.
  const bool keep = t.TargetRtf && c.IniSettings.KeepHeading;
  if (t.TargetRtf) {
    LineEnd(c);
    out.Write(keep ? "\\keepn " : "\\par ");
  }
  if (t.TargetWinHelp4 && c.SplitActive && !g.SplitHeadingStarted) {
    WriteMainChapterLink(c);
    LineEnd(c);
  }
  g.SplitHeadingStarted = 0;
  if (t.TargetRtf) {
    WriteFontToggle(c, out, HeadingFont(c, level), false);
    for (char ch : text) WriteTextChar(c, out, ch);
  } else {
    WriteLineBreak(c);
    WriteFontToggle(c, out, options.FontLetter, false);
    for (char ch : FilterIndexWord(c, text)) WriteTextChar(c, out, ch);
  }
  if (keep) out.Write("\\par\\pard");
  LineEnd(c);
  WriteFontToggle(c, out, c.NormalFont, false);
  if (t.TargetIpf || keep)
    WriteLineBreak(c);
  else
    WriteParagraphBreak(c);
}

void WriteMainChapterLink(Core& c) {
  GeneratorRunState& g = *c.Run;
  const TargetFlagsRecord& t = c.TargetFlags;
  tOutputFile& out = c.OutFile;
  if (!LinkOn(c.IniSettings.MainChapterLinkText)) return;
  const char normal = c.NormalFont;
  const char font = c.IniSettings.MainChapterLinkFont;
  // RTF switches the font even when the setting names none, using '@', so the link line does not
  // depend on the font in force before it.
  const bool switchFont = FontSwitch(font) || t.TargetRtf;
  if (switchFont) WriteFontToggle(c, out, FontOrStandard(font), false);
  WriteLinkText(c, c.IniSettings.MainChapterLinkText);
  WriteCharOrFootnote(c, ' ');
  // For a level 1 heading the parent level is 0, which fails the range test: the link text is
  // written, but no link follows.
  const int parentLevel = g.CurrentHeadingLevel - 1;
  const HeadingNode* parent = parentLevel >= 1 && parentLevel <= kHeadingLevels
                                  ? c.LevelCursor[static_cast<std::size_t>(parentLevel)]
                                  : nullptr;
  if (parent != nullptr) WriteHeadingLink(c, parent, 0, 0);
  WriteCharOrFootnote(c, 0);
  if (t.TargetRtf) {
    out.Write("\\par");
    LineEnd(c);
  } else {
    WriteLineBreak(c);
  }
  if (switchFont) WriteFontToggle(c, out, normal, false);
}

void SwapCommaParts(std::string& text) {
  // The first comma divides the text, and one blank after it is dropped: "A, B, C" becomes "B, C
  // A". The result is cut to 255 characters.
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return;
  std::string after = text.substr(comma + 1);
  if (!after.empty() && after.front() == ' ') after.erase(0, 1);
  text = Cut(after + " " + text.substr(0, comma), 255);
}

void WriteRtfTopicHeader(Core& c, std::string_view prefix, std::uint32_t number,
                         const std::string* contextId) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  // Counts heading and footnote topics together, so each topic marker gets its own number.
  ++g.RtfTopicCounter;
  out.Write("{\\ThisIsTopic" + std::to_string(g.RtfTopicCounter) + "}");
  LineEnd(c);
  if (contextId != nullptr) {
    out.Write("#{\\footnote # " + *contextId);
  } else {
    out.Write("#{\\footnote ");
    out.Write(prefix);
    if (number != 0) out.Write(std::to_string(number));
  }
  out.Put('}');
  LineEnd(c);
  if (g.BrowseSequence) {
    // Numbers are padded to four digits so that they sort properly as text: 7 becomes 0007, and
    // 12345 stays as it is. The prefix "fn" puts footnotes into a browse sequence apart from the
    // headings.
    std::string digits = std::to_string(number);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    out.Write(std::string("+{\\footnote ") + (prefix == "fn" ? "FOOT:" : "NORM:") + digits + "}");
    LineEnd(c);
  }
}

void WriteRtfFootnoteTopics(Core& c) {
  GeneratorRunState& g = *c.Run;
  tOutputFile& out = c.OutFile;
  // Taken out first: nothing written below may add to the list being walked.
  std::vector<FootnoteRecord> footnotes;
  footnotes.swap(g.FootnoteList);
  for (const FootnoteRecord& record : footnotes) {
    out.Write("\\plain\\pard\\page");
    LineEnd(c);
    WriteRtfTopicHeader(c, "fn", static_cast<std::uint32_t>(record.Number), nullptr);
    WriteFontToggle(c, out, g.TopicFont, false);

    // A footnote's text is not stored: the record holds its place in the source, and the text is
    // read again from there. The reader's state is saved for each record and restored after it, so
    // the main pass continues where it stood.
    ReaderState saved;
    SaveReaderState(c, saved);
    SetReadPos(c, record.SourcePos);
    // At the marker's own line, whichever command writes the topics.
    c.LineNumber = record.Line + c.ErrorLineOffset;
    bool haveChar = false;  // the character at `CurChar` is still to be examined
    SourcePos markedEnd = kNoMarkedEnd;
    for (;;) {
      if (!haveChar) {
        if (AtSourceEnd(c)) break;
        ReadSourceChar(c);
      }
      haveChar = false;
      const char ch = c.CurChar;
      // The note ends at its end character or, if that is absent, at the end of the source.
      if (ch == g.NoteEndChar) break;
      if (LeaveOutIndexMarker(c, markedEnd)) continue;
      if (ch == '\r') {
        c.PendingBlankLines = c.BlankLineRun;
        bool ended = false;
        // Skips the hard spaces that begin the next line. The loop must read one character too
        // many to see where they stop; `haveChar` hands that one to the next round, so an end
        // character at the start of a line is still recognised.
        do {
          if (AtSourceEnd(c)) {
            ended = true;
            break;
          }
          ReadSourceChar(c);
        } while (c.CurChar == c.HardSpaceChar);
        if (c.PendingBlankLines > 0) WriteLineBreak(c);
        if (ended) break;
        haveChar = true;
        continue;
      }
      // A second begin character inside a note suggests that the end was forgotten. It is
      // reported, and the text goes on being written.
      if (ch == g.NoteBeginChar) ReportFootnoteEndMissing(c);
      WriteTextChar(c, out, ch);
    }
    RestoreReaderState(c, saved);
  }
}
