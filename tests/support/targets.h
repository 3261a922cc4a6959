// One output target at a time for tests: its name and its target flags.
#pragma once

#include "core/command_line.h"
#include "core/core_state.h"

enum class OutTarget { Html, HtmlHelp, Ipf, WinHelp3, WinHelp4, RtfText };

inline const char* TargetName(OutTarget t) {
  switch (t) {
    case OutTarget::Html: return "html";
    case OutTarget::HtmlHelp: return "htmlhelp";
    case OutTarget::Ipf: return "ipf";
    case OutTarget::WinHelp3: return "winhelp3";
    case OutTarget::WinHelp4: return "winhelp4";
    case OutTarget::RtfText: return "rtftext";
  }
  return "?";
}

// The flags of the one target: HTML Help is HTML too, the Windows help
// targets and plain RTF are RTF too.
inline TargetFlagsRecord TargetFlagsFor(OutTarget t) {
  TargetFlagsRecord f;
  switch (t) {
    case OutTarget::HtmlHelp: f.TargetHtmlHelp = 1; [[fallthrough]];
    case OutTarget::Html: f.TargetHtml = 1; break;
    case OutTarget::Ipf: f.TargetIpf = 1; break;
    case OutTarget::WinHelp3: f.TargetRtf = f.TargetWinHelp3 = 1; break;
    case OutTarget::WinHelp4: f.TargetRtf = f.TargetWinHelp4 = 1; break;
    case OutTarget::RtfText: f.TargetRtf = f.TargetRtfText = 1; break;
  }
  return f;
}

inline void UseTarget(Core& c, OutTarget t) { c.TargetFlags = TargetFlagsFor(t); }
