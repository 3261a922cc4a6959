// Heading trees built by hand for tests of the writers that walk them: each
// heading's text stands in the source buffer where its node points.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/core_state.h"
#include "core/source_buffer.h"
#include "generator/heading_tree.h"

// Appends the heading `text` (a line of its own and an empty line) to the
// source buffer and a node for it to the tree: the next sibling of `before`,
// else the first child of `parent`, else the root.
inline HeadingNode* AddHeading(Core& c, std::string_view text, std::uint16_t number, HeadingNode* parent,
                               HeadingNode* before) {
  auto node = std::make_unique<HeadingNode>();
  node->TextPos = c.SourceBuffer.Bytes.size();
  node->Number = number;
  c.SourceBuffer.Bytes += std::string(text) + "\r\n\r\n";
  HeadingNode* raw = node.get();
  c.HeadingNodes.push_back(std::move(node));
  if (before != nullptr)
    before->NextSibling = raw;
  else if (parent != nullptr)
    parent->FirstChild = raw;
  else
    c.HeadingTree = raw;
  return raw;
}

// One heading of `BuildHeadingTree`: its level (1 to 6), its page, its text.
// The settings of an HTML contents page that the contents tests share: an
// in-memory page, capital file names ".HTML", frame "main", all six levels.
inline void UseHtmlContentsSettings(Core& c) {
  c.OutFile.CreateInMemory();
  c.TargetFlags.TargetHtml = 1;
  c.IniSettings.FirstLetterUpper = 1;
  c.IniSettings.OtherLettersUpper = 1;
  c.HtmlExtension = ".HTML";
  c.IniSettings.DefaultFrame = "main";
  c.IniSettings.ContentLevel = 6;
}

struct HeadingLine {
  int level;
  std::int16_t page;
  std::string text;
};

// The tree of `headings` in source order, numbered from 1, with their
// levels; the source holds the texts one a line and is read from its start.
inline void BuildHeadingTree(Core& c, const std::vector<HeadingLine>& headings) {
  std::string source;
  HeadingNode* last[8] = {};
  std::uint16_t number = 0;
  for (const HeadingLine& h : headings) {
    auto node = std::make_unique<HeadingNode>();
    node->TextPos = source.size();
    node->Number = ++number;
    node->Page = h.page;
    source += h.text + "\r\n";
    HeadingNode* n = node.get();
    if (h.level == 1) {
      if (last[1])
        last[1]->NextSibling = n;
      else
        c.HeadingTree = n;
    } else if (last[h.level]) {
      last[h.level]->NextSibling = n;
    } else {
      last[h.level - 1]->FirstChild = n;
    }
    last[h.level] = n;
    for (int deeper = h.level + 1; deeper < 8; ++deeper) last[deeper] = nullptr;
    c.HeadingNodes.push_back(std::move(node));
    c.HeadingNodeLevels.push_back(static_cast<Byte>(h.level));
  }
  c.SourceBuffer.Bytes = source;
  ResetReader(c);
}
