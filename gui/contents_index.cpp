/*
 * Turns a run's heading tree and keyword index into plain values that a window can show: outline
 * items, index rows, addresses, copy text and rectangles. The outline comes from a recursive walk
 * that numbers items as it appends them, so parents, the selection and the expansion path are
 * positions in one vector. The index rows depend on BuildIndexLetterGroups having prepared the
 * run's letter groups, so BuildIndexRows calls it first. Results keep raw pointers to the run's
 * nodes and entries and must not outlive them.
 */
#include "gui/contents_index.h"

#include <algorithm>

#include "core/core_state.h"
#include "gui/display_text.h"
#include "gui/path_helpers.h"
#include "parser/scanner.h"
#include "platform/paths.h"

namespace {

// The heading's text as the source writes it, without the toggles' markers.
std::string HeadingText(Core& run, const HeadingNode& node) {
  std::string text;
  for (char ch : ReadSourceLineAt(run, node.TextPos))
    if (!run.MarkerSet[Code(ch)]) text += ch;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return ConvertStringChars(run, text);
}

struct OutlineWalk {
  Core& run;
  std::int32_t targetLine;
  ContentsOutline& outline;

  // Siblings are taken by the loop and children by recursion, so the stack grows only with the
  // depth of the headings. An item is appended before its children are walked, which makes its
  // index known as their parent.
  void Walk(const HeadingNode* node, int parent, int level) {
    for (; node != nullptr; node = node->NextSibling) {
      const int item = static_cast<int>(outline.Items.size());
      outline.Items.push_back({node, HeadingText(run, *node), parent, level});
      if (targetLine > node->Line) outline.Selected = item;
      Walk(node->FirstChild, item, level + 1);
    }
  }
};

bool IsLocal(const KeywordEntry& entry) { return entry.ExternalTarget == nullptr; }

std::string IndexRowText(const KeywordEntry* previous, const KeywordEntry& entry, const KeywordEntry* next) {
  const std::string full = KeywordPhraseText(entry, true);
  const std::string rest = KeywordPhraseDisplayText(entry, true);
  std::string row;
  switch (IndexLineKind(previous, entry, next)) {
    case kIndexSingle:
      row = full;
      break;
    case kIndexGroupStart:
      row = full + ", " + rest;
      break;
    case kIndexGroupMember:
      row = "    " + rest;
      break;
    default:
      row = full + (entry.Kind != 0 ? ", " : " ") + rest;
      break;
  }
  if (entry.Kind != 0) row += ' ';
  return row;
}

std::string HtmlDirectory(const Core& run) { return AbsolutePath(platform::ToFsPath(run.SourceStem)); }

}  // namespace

ContentsOutline BuildContentsOutline(Core& run, std::int32_t targetLine) {
  ContentsOutline outline;
  OutlineWalk{run, targetLine, outline}.Walk(run.HeadingTree, -1, 1);
  if (targetLine <= 0) outline.Selected = -1;
  // Climbs from the selected item to the first level; the reversal below puts parents before
  // children.
  for (int item = outline.Selected; item >= 0; item = outline.Items[static_cast<std::size_t>(item)].Parent)
    outline.Expanded.push_back(item);
  std::reverse(outline.Expanded.begin(), outline.Expanded.end());
  return outline;
}

SourceLocation HeadingSource(const Core& run, const HeadingNode& node) {
  SourceLocation where = MapJoinedLine(run, node.Line);
  if (!where.FileName.empty()) where.FileName = AbsolutePath(platform::ToFsPath(where.FileName));
  return where;
}

std::string HeadingPageFile(Core& run, const HeadingNode& node) {
  return platform::JoinPath(HtmlDirectory(run), HtmlFileName(run, node.Page, 0, 0));
}

std::string HeadingPageAddress(Core& run, const HeadingNode& node, bool passPageLocation) {
  std::string address = HeadingPageFile(run, node);
  if (passPageLocation) address += "#hd" + std::to_string(node.Number);
  return address;
}

IndexRows BuildIndexRows(Core& run) {
  IndexRows rows;
  rows.LetterFirstRow.fill(-1);
  BuildIndexLetterGroups(run);
  for (int group = 1; group <= kIndexGroupCount; ++group) {
    const auto g = static_cast<std::size_t>(group);
    if (!run.IndexLetterUsed[g]) continue;
    if (group <= kIndexLetterButtons) rows.LetterUsed[g - 1] = true;
    rows.LetterFirstRow[g - 1] = static_cast<int>(rows.Rows.size());
    // Entries with an external target are dropped before neighbours are paired, so a row's form is
    // judged against the entries listed beside it, and never across a letter boundary.
    std::vector<const KeywordEntry*> entries;
    for (const IndexGroupItem& item : run.IndexGroups[g])
      if (IsLocal(*item.Entry)) entries.push_back(item.Entry);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const KeywordEntry* previous = i > 0 ? entries[i - 1] : nullptr;
      const KeywordEntry* next = i + 1 < entries.size() ? entries[i + 1] : nullptr;
      rows.Rows.push_back({ConvertStringChars2(run, IndexRowText(previous, *entries[i], next)), entries[i]});
    }
  }
  return rows;
}

std::string IndexCopyExpression(const KeywordEntry& entry) {
  const std::string head = KeywordPhraseText(entry, true);
  const std::string rest = KeywordPhraseDisplayText(entry, true);
  std::string expression;
  if (rest.empty())
    expression = head;
  else if (entry.Kind != 0)
    expression = rest + " " + head;
  else
    expression = head + " " + rest;
  return expression + " ";
}

IndexLayout LayOutIndexWindow(int clientWidth, int clientHeight) {
  constexpr int kGrid = 23;
  constexpr int kButtonSize = 22;
  constexpr int kBottom = 78;
  IndexLayout layout;
  const int width = std::max(clientWidth, 0);
  const int height = std::max(clientHeight, 0);
  // Width 300 gives 295 / 23 = 12 buttons to a row; 26 buttons, rounded up, need 3 rows, so the
  // list starts at 3 * 23 + 3 = 72.
  layout.ButtonsPerRow = std::max(1, (width - 5) / kGrid);
  layout.LetterRows = (kIndexLetterButtons + layout.ButtonsPerRow - 1) / layout.ButtonsPerRow;
  for (int i = 0; i < kIndexLetterButtons; ++i) {
    const int column = i % layout.ButtonsPerRow;
    const int row = i / layout.ButtonsPerRow;
    layout.Letters[static_cast<std::size_t>(i)] = {column * kGrid + 5, row * kGrid + 1, kButtonSize, kButtonSize};
  }
  const int listTop = layout.LetterRows * kGrid + 3;
  layout.List = {3, listTop, std::max(0, width - 6), std::max(0, height - kBottom - listTop)};
  // Below a height of 78 the strip starts at 0 and shrinks with the window.
  layout.Buttons = {0, std::max(0, height - kBottom), width, std::min(kBottom, height)};
  return layout;
}
