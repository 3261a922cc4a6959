// The RTF header tables and the RTF contents page.
#include "writers/rtf_tables.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "core/core_state.h"
#include "core/fonts.h"
#include "core/output.h"
#include "core/char_writers.h"
#include "generator/heading_tree.h"
#include "generator/run_state.h"
#include "parser/scanner.h"
#include "writers/heading_links.h"

namespace {

// RTF readers ignore a bare line break as text, but it does end a control word: "\par" directly
// followed by the entry number 1 would be read as "\par1".
constexpr std::string_view kCrLf = "\r\n";

// The number text of heading level L: L numbers, each followed by a point.
constexpr std::array<std::string_view, 6> kListLevelTails = {
    "\\'02\\'00.;}{\\levelnumbers\\'01;}}",
    "\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}}",
    "\\'06\\'00.\\'01.\\'02.;}{\\levelnumbers\\'01\\'03\\'05;}}",
    "\\'08\\'00.\\'01.\\'02.\\'03.;}{\\levelnumbers\\'01\\'03\\'05\\'07;}}",
    "\\'0a\\'00.\\'01.\\'02.\\'03.\\'04.;}{\\levelnumbers\\'01\\'03\\'05\\'07\\'09;}}",
    "\\'0c\\'00.\\'01.\\'02.\\'03.\\'04.\\'05.;}{\\levelnumbers\\'01\\'03\\'05\\'07\\'09\\'0b;}}",
};

// The walk of the contents page over the heading tree.
class ContentsPageWriter {
 public:
  // The run state in `c.Run` must exist already, as it is dereferenced here.
  explicit ContentsPageWriter(Core& c)
      : c_(c), g_(*c.Run), out_(c.OutFile), plain_(c.TargetFlags.TargetRtfText != 0) {}

  void Write() {
    const IniSettingsRecord& ini = c_.IniSettings;
    // The counters live in the run state and outlast this object, so old values would shift the
    // first entry's number.
    g_.LevelCounters.fill(0);
    if (!plain_) {
      out_.Write(ini.Language == 1 ? "${\\footnote Inhaltsverzeichnis}" : "${\\footnote Contents}");
      out_.Write(kCrLf);
    }
    WriteFontToggle(c_, out_, ini.HeadingFonts.empty() ? '@' : ini.HeadingFonts.front(), false);
    WriteRunningText(c_, out_, c_.DocumentTitle);
    out_.Write("\\par");
    out_.Write(kCrLf);
    WriteFontToggle(c_, out_, c_.NormalFont, false);
    if (plain_) {
      // Hanging indent in twips, by the smaller of the wanted and the existing depth: levels 3 and
      // 2 give 432. The negative `\fi` puts the number at the margin, and the tab stop puts the
      // text at the indent.
      const int w = 216 * std::min<int>(ini.ContentLevel, c_.DeepestLevel);
      out_.Write("\\fi-" + std::to_string(w) + "\\li" + std::to_string(w) + "\\tx" +
                 std::to_string(w));
      out_.Write(kCrLf);
    }
    depth_ = 0;
    first_ = true;
    WriteEntries(c_.HeadingTree);
    out_.Write("\\par\\par");
    out_.Write(kCrLf);
    if (plain_) {
      out_.Write("\\li0\\fi0\\tx0\\pard");
    } else {
      // The last entry's group is closed; without any entry there is none.
      if (!first_) out_.Put('}');
      out_.Write("\\plain\\pard\\page");
    }
    out_.Write(kCrLf);
  }

 private:
  void WriteEntries(const HeadingNode* node) {
    ++depth_;
    const int level = c_.IniSettings.ContentLevel;
    // The depth limit also keeps the index into the counters in range. Deeper headings are skipped
    // with their whole subtree.
    if (depth_ <= level && depth_ <= kHeadingLevels) {
      for (; node != nullptr; node = node->NextSibling) WriteEntry(*node, level);
    }
    --depth_;
  }

  void WriteEntry(const HeadingNode& node, int level) {
    auto& counters = g_.LevelCounters;
    ++counters[static_cast<std::size_t>(depth_)];
    // A new heading restarts the numbering below it: after 1.2, chapter 2 begins with 2.1.
    for (int deeper = depth_ + 1; deeper <= kHeadingLevels; ++deeper)
      counters[static_cast<std::size_t>(deeper)] = 0;
    // With several levels listed, an extra empty paragraph sets each top-level entry after the
    // first apart.
    if (depth_ == 1 && !first_ && level > 1)
      out_.Write("\\par\\par");
    else
      out_.Write("\\par");
    out_.Write(kCrLf);
    if (plain_) {
      std::string number;
      // Counters 2 and 3 at depth 2 give "2.3", with no point after the last number.
      for (int k = 1; k < depth_; ++k)
        number += std::to_string(counters[static_cast<std::size_t>(k)]) + ".";
      number += std::to_string(counters[static_cast<std::size_t>(depth_)]) + "\\tab ";
      out_.Write(number);
      CopySourceTextAt(c_, out_, node.TextPos, false, SourceTextForm::Running, false);
    } else {
      // Closes the previous entry's group, even when that entry is the parent, so groups never
      // nest. The `\par` above came first, so the previous paragraph ends with its own indent
      // still in force.
      if (!first_) out_.Put('}');
      out_.Write("{\\li" +
                 std::to_string((depth_ - 1) * static_cast<int>(c_.IniSettings.ListIndention) * 144));
      WriteHeadingLink(c_, &node, 0, 0);
    }
    // Must be set before the descent, or the first child would leave its parent's group open.
    first_ = false;
    WriteEntries(node.FirstChild);
  }

  Core& c_;
  GeneratorRunState& g_;
  tOutputFile& out_;
  const bool plain_;
  int depth_ = 0;
  bool first_ = true;
};

}  // namespace

void WriteRtfColorTable(Core& c) {
  tOutputFile& f = c.OutFile;
  f.Write("{\\colortbl;");
  // The empty entry before the first semicolon is colour 0, so table index i becomes RTF colour i
  // + 1, or i when black is skipped.
  const int first = c.IniSettings.ColorCorrection && c.TargetFlags.TargetRtfText ? 1 : 0;
  for (int i = first; i < kColorCount; ++i) {
    const RgbColor& rgb = ColorRgbTable[static_cast<std::size_t>(i)];
    f.Write("\\red" + std::to_string(rgb.Red) + "\\green" + std::to_string(rgb.Green) + "\\blue" +
            std::to_string(rgb.Blue));
    if (i == 0) f.Put('\\');
    f.Put(';');
  }
  f.Put('}');
  f.Write(kCrLf);
}

void WriteRtfFontTable(Core& c) {
  tOutputFile& f = c.OutFile;
  f.Write("{\\fonttbl{\\f0\\fnil;}");
  int n = 0;
  for (FontRecord& font : c.FontTable) {
    if (font.RtfFace.empty()) continue;
    // Fonts without a face use up no number; 0 belongs to the `\fnil` entry above.
    ++n;
    font.RtfFontNumber = static_cast<Byte>(n);
    f.Write("{\\f" + std::to_string(n) + "\\");
    // The face text begins with the font family, whose control word needs a leading f: "roman
    // Times" becomes "\froman Times", while "fswiss Arial" stays as it is.
    if (font.RtfFace[0] != 'f' && font.RtfFace[0] != 'F') f.Put('f');
    f.Write(font.RtfFace);
    f.Write(";}");
  }
  f.Put('}');
  f.Write(kCrLf);
}

void WriteRtfStylesheet(Core& c) {
  tOutputFile& f = c.OutFile;
  f.Write("{\\stylesheet");
  f.Write(kCrLf);
  for (int level = 1; level <= kHeadingLevels; ++level) {
    const std::string outline = std::to_string(level - 1);
    // Level 3 gives style `\s12` with the zero-based outline level 2.
    f.Write("{\\s1" + outline + "{\\*\\soutlvl" + outline + "} \\'dcberschrift " +
            std::to_string(level) + ";}");
    f.Write(kCrLf);
  }
  f.Put('}');
  f.Write(kCrLf);
  f.Write("{\\*\\listtable{\\list\\listtemplateid1");
  f.Write(kCrLf);
  for (std::string_view tail : kListLevelTails) {
    // Opens two groups, which the tail closes. The tail starts with the text length, and its
    // `\levelnumbers` give the positions of the number placeholders: level 2 has length 4 and
    // positions 1 and 3.
    f.Write("{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1\\levelfollow2{\\leveltext");
    f.Write(tail);
    f.Write(kCrLf);
  }
  f.Write("{\\listname RTF_Num 2;}\\listid1}");
  f.Write(kCrLf);
  // The first brace closes the list table; the override refers to the list by the same `\listid1`.
  f.Write("}{\\listoverridetable{\\listoverride\\listid1\\listoverridecount0\\ls0}}");
  f.Write(kCrLf);
}

void WriteRtfContentsPage(Core& c) { ContentsPageWriter(c).Write(); }
