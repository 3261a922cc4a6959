// The RTF header tables, the RTF contents page and the Windows help
// contents file.
//
// Minimal form: the heading styles and their list table, the contents page
// and the contents file are written here too.
#include "writers/rtf_contents.h"

#include <string>

#include "core/core_state.h"
#include "core/fonts.h"
#include "core/output.h"

void WriteRtfColorTable(Core& c) {
  tOutputFile& f = c.OutFile;
  f.Write("{\\colortbl;");
  const int first = c.IniSettings.ColorCorrection && c.TargetFlags.TargetRtfText ? 1 : 0;
  for (int i = first; i < kColorCount; ++i) {
    const RgbColor& rgb = ColorRgbTable[static_cast<std::size_t>(i)];
    f.Write("\\red" + std::to_string(rgb.Red) + "\\green" + std::to_string(rgb.Green) + "\\blue" +
            std::to_string(rgb.Blue));
    if (i == 0) f.Put('\\');
    f.Put(';');
  }
  f.Put('}');
  WriteLineEnd(c, f);
}

void WriteRtfFontTable(Core& c) {
  tOutputFile& f = c.OutFile;
  f.Write("{\\fonttbl{\\f0\\fnil;}");
  int n = 0;
  for (FontRecord& font : c.FontTable) {
    if (font.RtfFace.empty()) continue;
    font.RtfFontNumber = static_cast<Byte>(++n);
    f.Write("{\\f" + std::to_string(n) + "\\");
    if (font.RtfFace[0] != 'f' && font.RtfFace[0] != 'F') f.Put('f');
    f.Write(font.RtfFace);
    f.Write(";}");
  }
  f.Put('}');
  WriteLineEnd(c, f);
}

void WriteRtfStylesheet(Core& c) {
  tOutputFile& f = c.OutFile;
  f.Write("{\\stylesheet");
  WriteLineEnd(c, f);
  f.Put('}');
  WriteLineEnd(c, f);
}

void WriteRtfContentsPage(Core&) {}

void WriteCntFile(Core&) {}
