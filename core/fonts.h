// Font definitions: what a font letter looks like in each target.
//
// A settings line such as "12 red Red helv Arial,Helvetica" defines one font
// letter for all targets at once.  The font compiler turns it into the
// letter's `FontRecord`: IPF font and colour attributes, an HTML font tag with
// a logical style and centring, and RTF face, size and colour numbers.  This
// file also holds the colour and style tables that the definitions name.
//
// `FontOmitLinks` and `LineStandardFont`, which the compiler sets, live beside
// the settings record (core/settings_record.h) because every reading of the
// settings file clears them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/settings_record.h"
#include "core/short_string.h"

struct Core;

struct FontRecord {
  std::string IpfFont;            // 90: " facename=..", " size=HxW", " codepage=.."
  std::string IpfColor;           // 30: " fc=.." and " bc=.."
  std::int16_t IpfCodepage = 0;   // 200 or more; 0 = none
  Byte BackColor = 0;             // colour index 0..15; 255 = none
  std::string HtmlFont;           // 80: the complete start tag "<font ...>"
  std::string HtmlStyle;          // 20: a logical style name or "PRE"; empty = none
  std::int16_t HtmlRelSize = 0;   // relative HTML size; 255 = none
  Byte Center = 0;                // 1 = the text of this font is centred (HTML)
  Byte FaceFamily = 0;            // RTF family: 0 none, 1 swiss, 2 roman, 3 modern
  std::string RtfFace;            // 40: family word and face name, or "fnil"
  Byte ForeColor = 0;             // colour index 0..15; 255 = none
  Byte RtfFontNumber = 0;         // set by the RTF font-table writer
  std::int16_t RtfSize = 0;       // points; 0 = the default font size
  std::int16_t PointSize = 0;     // the point size as written, before scaling

  bool operator==(const FontRecord&) const = default;
};

// Capacities of the text fields.
constexpr std::size_t kIpfFontCapacity = 90;
constexpr std::size_t kIpfColorCapacity = 30;
constexpr std::size_t kHtmlFontCapacity = 80;
constexpr std::size_t kHtmlStyleCapacity = 20;
constexpr std::size_t kRtfFaceCapacity = 40;
constexpr std::size_t kFontFaceWordsCapacity = 255;
constexpr std::size_t kFontForeColorWordCapacity = 20;

constexpr Byte kNoColor = 255;
constexpr std::int16_t kNoRelSize = 255;
constexpr int kColorCount = 16;

struct FontGlobals {
  // One record per font letter "@" to "z", in code order ("@" is the
  // standard font); index with `FontLetterIndex`.
  std::array<FontRecord, kFontLetterCount> FontTable{};
  // The face words and the last lower-case colour word of the definition
  // compiled last; the font dialog reads them back.
  std::string FontFaceWords;      // 255
  std::string FontForeColorWord;  // 20
};

struct RgbColor {
  Byte Red = 0;
  Byte Green = 0;
  Byte Blue = 0;
};

// The colour tables: the same index in all three.  An empty IPF name means
// the colour has no IPF name.
extern const std::array<std::string_view, kColorCount> HtmlColorNames;
extern const std::array<std::string_view, kColorCount> IpfColorNames;
extern const std::array<RgbColor, kColorCount> ColorRgbTable;
// The HTML logical styles a definition may name.
extern const std::array<std::string_view, 8> HtmlStyleNames;

// The record of a font letter; a letter outside "@" to "z" gives the
// standard font's record.
FontRecord& FontRecordOf(Core& c, char letter);
const FontRecord& FontRecordOf(const Core& c, char letter);

// True when the word is one of `HtmlStyleNames`, exact case.
bool IsHtmlStyle(std::string_view word);
// The index of the word in `HtmlColorNames` (exact case), or -1.
int FindHtmlColor(std::string_view word);
// The index of the word, lower-cased through `LowerCaseTable`, in
// `IpfColorNames`, or -1.
int FindIpfColor(const Core& c, std::string_view word);

// Compiles `IniSettings.FontDefinitions` of the letter into its record of
// `FontTable`.  The numeric fields are set here; `IpfFont`, `IpfColor` and
// `HtmlFont` are appended to, so the caller clears the record first.  An empty
// definition leaves the record unchanged.  Bad words go through
// `IniLineError`.
void TranslateFontDefinition(Core& c, char letter);

// The font step of a run's initialisation: every record cleared, the
// standard font's IPF defaults set, then every letter "@" to "z" compiled in
// code order.
void CompileFontTable(Core& c);
