// The character writers of every target.
#include "core/char_writers.h"

#include <array>

#include "core/core_state.h"
#include "core/output.h"

namespace {

struct Entity {
  Byte Iso;  // 0 = no entry in ISO 8859-1 text
  Byte Ibm;  // 0 = no entry in IBM 850 text
  std::string_view Name;
};

constexpr Entity kEntities[] = {
    {0xA1, 0xAD, "&iexcl;"},  {0xA3, 0x9C, "&pound;"},  {0xA9, 0xB8, "&copy;"},
    {0xAE, 0xA9, "&reg;"},    {0xB0, 0xF8, "&deg;"},    {0xB1, 0xF1, "&plusmn;"},
    {0xB2, 0xFD, "&sup2;"},   {0xB3, 0xFC, "&sup3;"},   {0xB5, 0xE6, "&micro;"},
    {0xB7, 0xFA, "&middot;"}, {0xB9, 0xFB, "&sup1;"},   {0xBC, 0xAC, "&frac14;"},
    {0xBD, 0xAB, "&frac12;"}, {0xBE, 0x00, "&frac34;"}, {0xBF, 0xA8, "&iquest;"},
    {0xC1, 0xB5, "&Aacute;"}, {0xC4, 0x8E, "&Auml;"},   {0xC5, 0x8F, "&Aring;"},
    {0xC6, 0x92, "&AElig;"},  {0xC7, 0x80, "&Ccedil;"}, {0xC9, 0x90, "&Eacute;"},
    {0xD1, 0xA5, "&Ntilde;"}, {0xD5, 0xE5, "&Otilde;"}, {0xD6, 0x99, "&Ouml;"},
    {0xD8, 0x9D, "&Oslash;"}, {0xDA, 0xE9, "&Uacute;"}, {0xDB, 0xEA, "&Ucirc;"},
    {0xDC, 0x9A, "&Uuml;"},   {0xDF, 0xE1, "&szlig;"},  {0xE0, 0x85, "&agrave;"},
    {0xE1, 0xA0, "&aacute;"}, {0xE2, 0x83, "&acirc;"},  {0xE4, 0x84, "&auml;"},
    {0xE5, 0x86, "&aring;"},  {0xE6, 0x91, "&aelig;"},  {0xE7, 0x87, "&ccedil;"},
    {0xE8, 0x8A, "&egrave;"}, {0xE9, 0x82, "&eacute;"}, {0xEA, 0x88, "&ecirc;"},
    {0xEB, 0x89, "&euml;"},   {0xEC, 0x8D, "&igrave;"}, {0xED, 0xA1, "&iacute;"},
    {0xEE, 0x8C, "&icirc;"},  {0xEF, 0x8B, "&iuml;"},   {0xF1, 0xA4, "&ntilde;"},
    {0xF2, 0x95, "&ograve;"}, {0xF3, 0xA2, "&oacute;"}, {0xF4, 0x93, "&ocirc;"},
    {0xF5, 0xE4, "&otilde;"}, {0xF6, 0x94, "&ouml;"},   {0xF8, 0x9B, "&oslash;"},
    {0xF9, 0x97, "&ugrave;"}, {0xFA, 0xA3, "&uacute;"}, {0xFB, 0x96, "&ucirc;"},
    {0xFC, 0x81, "&uuml;"},   {0xFF, 0x98, "&yuml;"},   {0x00, 0xF5, "&#167;"},
};

// The entity of a code in the text of one code page, or empty.
std::string_view EntityOf(Byte code, bool iso) {
  for (const Entity& e : kEntities) {
    const Byte key = iso ? e.Iso : e.Ibm;
    if (key != 0 && key == code) return e.Name;
  }
  return {};
}

// What an IBM 850 line-drawing character becomes in HTML, or 0.
char HtmlLineDrawingChar(Byte code) {
  switch (code) {
    case 0xC4: case 0xCD:
      return '-';
    case 0xB3: case 0xBA:
      return '|';
    case 0xB4: case 0xB9: case 0xBB: case 0xBC: case 0xBF: case 0xC0: case 0xC1:
    case 0xC2: case 0xC3: case 0xC5: case 0xC8: case 0xC9: case 0xCA: case 0xCB:
    case 0xCC: case 0xCE: case 0xD9: case 0xDA:
      return '+';
    default:
      return 0;
  }
}

enum class Target { Html, Ipf, Rtf };

// HTML covers every target that is neither IPF nor of the RTF family.
Target CurrentTarget(const Core& c) {
  if (c.TargetFlags.TargetIpf) return Target::Ipf;
  if (c.TargetFlags.TargetRtf) return Target::Rtf;
  return Target::Html;
}

constexpr char kEndOfFile = 26;

void WriteNumericReference(tOutputFile& f, unsigned code) {
  f.Write("&#");
  f.Write(std::to_string(code));
  f.Put(';');
}

void WriteIpfChar(Core& c, tOutputFile& f, char ch) {
  Byte code = static_cast<Byte>(ch);
  if (c.IniSettings.IsoCodepage) {
    const Byte converted = c.IsoToCp850Table[code];
    if (converted != 0) {
      code = converted;
    } else if (code == 0xA0) {
      code = 0xFF;  // the no-break space of code page 850
    } else if (code == 0xA2) {
      code = 0xBD;  // the cent sign of code page 850
    } else {
      code = ' ';  // no form in code page 850
    }
  }
  switch (code) {
    case '.':
      f.Write("&per.");
      break;
    case ':':
      f.Write("&colon.");
      break;
    case '&':
      f.Write("&amp.");
      break;
    case 0xFA:
      f.Write("&dot.");
      break;
    case ' ':
      if (!c.SkipBlankAfterMarkup || c.LineDrawing) f.Put(' ');
      break;
    default:
      WriteRawChar(f, static_cast<char>(code));
  }
}

void WriteRtfChar(Core& c, tOutputFile& f, char ch) {
  Byte code = static_cast<Byte>(ch);
  if (code == kEndOfFile) return;
  if (code >= 32 && code <= 127 && ch != '{' && ch != '}' && ch != '\\') {
    f.Put(ch);
    return;
  }
  if (!c.IniSettings.IsoCodepage) {
    if (code == 0xC4)
      code = '-';
    else if (code == 0xB3)
      code = '|';
    else if (code == 0xC5)
      code = '+';
    // The cent sign and the no-break space have their ANSI codes in RTF.
    if (code == 0xBD || code == 0xFF)
      code = static_cast<Byte>(Cp850Latin1Code(code));
    else
      code = c.Cp850ToIsoTable[code];
  }
  if (code >= 32) {
    static constexpr char kHex[] = "0123456789abcdef";
    f.Write("\\'");
    f.Put(kHex[code >> 4]);
    f.Put(kHex[code & 0x0F]);
    return;
  }
  const std::string n = std::to_string(code);
  c.Reporter->ErrorAtLine("Sonderzeichen ASCII dezimal " + n + " bei Winhelp nicht erlaubt",
                          "Character ASCII decimal " + n + " not allowed with Winhelp",
                          kErrorAlways);
}

void WriteHtmlChar(Core& c, tOutputFile& f, char ch) {
  const Byte code = static_cast<Byte>(ch);
  const bool inScriptString = c.InJavaScriptString || c.InTextPopupCall;
  switch (ch) {
    case '&':
      f.Write("&amp;");
      return;
    case '<':
      f.Write("&lt;");
      return;
    case '>':
      f.Write("&gt;");
      return;
    case ' ':
      if (c.InTextPopupCall)
        f.Write("&#32;");
      else
        f.Put(' ');
      return;
    case '"':
      if (inScriptString) f.Put('\\');
      f.Put('"');
      return;
    case '\\':
      // Inside a script string the backslash is an escape of its own.
      if (inScriptString) f.Put('\\');
      f.Put('\\');
      return;
    case '\r':
    case '\n':
      // A script string cannot hold a line end.
      if (c.InJavaScriptString) return;
      break;
    default:
      break;
  }
  if (code == 0x15 && !c.IniSettings.IsoCodepage) {
    f.Write("&#167;");  // shown as the section sign in code page 850
    return;
  }
  // Any other control character stands in a script string as its escape
  // (the end-of-file mark is dropped, as everywhere).
  if (c.InJavaScriptString && (code < 0x20 || code == 0x7F) && code != 26) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    f.Write("\\x");
    f.Put(kHex[code >> 4]);
    f.Put(kHex[code & 0x0F]);
    return;
  }
  if (code < 0x80) {
    WriteBlankOrChar(c, f, ch);
    return;
  }
  if (c.IniSettings.IsoCodepage) {
    const std::string_view entity = code >= 0xA1 ? EntityOf(code, true) : std::string_view();
    if (!entity.empty())
      f.Write(entity);
    else
      WriteNumericReference(f, code);
    return;
  }
  const std::string_view entity = code <= 0xFD ? EntityOf(code, false) : std::string_view();
  if (!entity.empty()) {
    f.Write(entity);
    return;
  }
  if (const char box = HtmlLineDrawingChar(code); box != 0) {
    f.Put(box);
    return;
  }
  // A character with a Latin-1 form gets its numeric reference; the others
  // (blocks, shades, the florin ...) become a blank.
  if (const int latin1 = Cp850Latin1Code(code); latin1 >= 0) {
    WriteNumericReference(f, static_cast<unsigned>(latin1));
    return;
  }
  WriteBlankOrChar(c, f, ch);
}

// The toggle a marker character stands for (1 to 12), or 0.  For HTML the
// last position of the character counts, for the other targets the first.
int MarkerPosition(const Core& c, char ch, Target target) {
  const std::string& markers = c.MarkerString;
  if (Code(ch) < 0x80 && MarkersAboveAscii(markers)) return 0;
  const std::size_t count = markers.size() < kToggleCount ? markers.size() : kToggleCount;
  int found = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (markers[i] != ch) continue;
    found = static_cast<int>(i) + 1;
    if (target != Target::Html) break;
  }
  return found;
}

// Per target, the 7-bit characters that `WriteSpecialChar` writes as they
// are, whatever the state: no escape, no line end, no control character, and
// the blank only in RTF, where it depends on nothing.  (IPF holds only while
// the source is in code page 850.)
struct PlainCharTables {
  std::array<bool, 256> Ipf{};
  std::array<bool, 256> Rtf{};
  std::array<bool, 256> Html{};
  // The same with the blank, where the state lets it go out as it stands.
  std::array<bool, 256> IpfBlank{};
  std::array<bool, 256> HtmlBlank{};
};

constexpr PlainCharTables MakePlainCharTables() {
  PlainCharTables t;
  for (unsigned code = 0x21; code < 0x7F; ++code) {
    const char ch = static_cast<char>(code);
    t.Ipf[code] = ch != '.' && ch != ':' && ch != '&';
    t.Rtf[code] = ch != '{' && ch != '}' && ch != '\\';
    t.Html[code] = ch != '&' && ch != '<' && ch != '>' && ch != '"' && ch != '\\';
  }
  // RTF writes the blank and code 127 as they are too.
  t.Rtf[0x20] = true;
  t.Rtf[0x7F] = true;
  t.IpfBlank = t.Ipf;
  t.IpfBlank[0x20] = true;
  t.HtmlBlank = t.Html;
  t.HtmlBlank[0x20] = true;
  return t;
}

constexpr PlainCharTables kPlainChars = MakePlainCharTables();

// The table of the characters that may be written as a run, or null when
// the state asks for every character on its own.
const std::array<bool, 256>* PlainRunChars(const Core& c, Target target) {
  switch (target) {
    case Target::Ipf:
      return c.IniSettings.IsoCodepage ? nullptr : &kPlainChars.Ipf;
    case Target::Rtf:
      return &kPlainChars.Rtf;
    case Target::Html:
      return &kPlainChars.Html;
  }
  return nullptr;
}

// The length of the run of plain characters at the start of `text`.
std::size_t PlainRunLength(const std::array<bool, 256>& plain, std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && plain[Code(text[n])]) ++n;
  return n;
}

}  // namespace

void WriteBlankOrChar(Core& c, tOutputFile& f, char ch) {
  const Byte code = static_cast<Byte>(ch);
  if (ch == ' ') {
    if (!c.SkipBlankAfterMarkup || c.LineDrawing) f.Put(' ');
  } else if (code < 0x80) {
    WriteRawChar(f, ch);
  } else {
    f.Put(' ');
  }
}

void WriteSpecialChar(Core& c, tOutputFile& f, char ch) {
  if (ch == 0) return;
  switch (CurrentTarget(c)) {
    case Target::Ipf:
      WriteIpfChar(c, f, ch);
      break;
    case Target::Rtf:
      WriteRtfChar(c, f, ch);
      break;
    case Target::Html:
      WriteHtmlChar(c, f, ch);
      break;
  }
  // Only the blank directly after the markup can be dropped.
  c.SkipBlankAfterMarkup = 0;
}

void WriteTextChar(Core& c, tOutputFile& f, char ch) {
  if (ch == 0) return;
  const Target target = CurrentTarget(c);
  // Tags pass into HTML pages only; the other targets escape them as text.
  const bool passThrough = c.HtmlPassThrough && target == Target::Html;
  // A plain character that is no marker is written as it is, and so is the
  // blank of IPF unless it follows markup.
  if (!(passThrough && c.InsideHtmlTag)) {
    const std::array<bool, 256>* plain = PlainRunChars(c, target);
    if (plain != nullptr && (*plain)[Code(ch)] && MarkersAboveAscii(c.MarkerString)) {
      f.Put(ch);
      c.SkipBlankAfterMarkup = 0;
      return;
    }
    if (plain != nullptr && ch == ' ' && target == Target::Ipf && MarkersAboveAscii(c.MarkerString)) {
      if (!c.SkipBlankAfterMarkup || c.LineDrawing) f.Put(' ');
      c.SkipBlankAfterMarkup = 0;
      return;
    }
  }
  if (passThrough && ch == '<') c.InsideHtmlTag = 1;
  if (passThrough && c.InsideHtmlTag) {
    WriteRawChar(f, ch);
  } else {
    const int k = MarkerPosition(c, ch, target);
    if (k == 0) {
      WriteSpecialChar(c, f, ch);
    } else {
      c.ToggleOpen[k] = c.ToggleOpen[k] ? 0 : 1;
      c.TogglesChanged = 1;
      const bool on = c.ToggleOpen[k] != 0;
      if (k == kToggleAlternate) {
        WriteFontToggle(c, f, on ? c.AlternateFont : c.NormalFont, true);
      } else if (target == Target::Html) {
        const std::string_view tag = HtmlToggleTags[k];
        if (!tag.empty()) {
          f.Write(on ? "<" : "</");
          f.Write(tag);
          f.Put('>');
        }
      } else if (target == Target::Rtf) {
        const std::string_view word = RtfToggleWords[k];
        if (!word.empty()) {
          f.Put('\\');
          f.Write(word);
          f.Write(on ? " " : "0 ");
        }
      }
      // IPF: the running-text writer rewrites the highlight.
    }
  }
  if (passThrough && ch == '>') c.InsideHtmlTag = 0;
}

bool WritePlainText(Core& c, tOutputFile& f, std::string_view text) {
  const Target target = CurrentTarget(c);
  const std::array<bool, 256>* plain = PlainRunChars(c, target);
  if (plain == nullptr || text.empty() || !MarkersAboveAscii(c.MarkerString)) return false;
  if (target == Target::Html && c.HtmlPassThrough && c.InsideHtmlTag) return false;
  // A blank (which the RTF table holds) goes out as it stands in HTML
  // outside a text-popup call, and in IPF unless it comes right after markup
  // (only the first character can).
  if (target == Target::Html && !c.InTextPopupCall) plain = &kPlainChars.HtmlBlank;
  if (target == Target::Ipf) {
    if (text.front() == ' ' && c.SkipBlankAfterMarkup && !c.LineDrawing) return false;
    plain = &kPlainChars.IpfBlank;
  }
  for (const char ch : text)
    if (!(*plain)[Code(ch)]) return false;
  f.Write(text);
  c.SkipBlankAfterMarkup = 0;
  return true;
}

const std::array<bool, 256>* PlainTextChars(const Core& c) {
  return MarkersAboveAscii(c.MarkerString) ? PlainRunChars(c, CurrentTarget(c)) : nullptr;
}

bool PlainWordAndBlankTaken(const Core& c) {
  if (PlainTextChars(c) == nullptr) return false;
  // The blank after a plain character goes out as it stands, in HTML outside
  // a text-popup call.
  return !(CurrentTarget(c) == Target::Html && ((c.HtmlPassThrough && c.InsideHtmlTag) || c.InTextPopupCall));
}

bool WritePlainWordAndBlank(Core& c, tOutputFile& f, std::string_view wordAndBlank) {
  if (wordAndBlank.size() < 2 || !PlainWordAndBlankTaken(c)) return false;
  f.Write(wordAndBlank);
  c.SkipBlankAfterMarkup = 0;
  return true;
}

namespace {

// Writes `text`: a run of characters that `plain` holds goes out at once, as
// the characters one by one would (none of them is a blank after markup);
// every other character goes through `writeOne`.  With `watchTags` no run is
// taken inside an HTML tag that is passed through.
template <typename WriteOne>
void WritePlainRuns(Core& c, tOutputFile& f, std::string_view text, const std::array<bool, 256>& plain,
                    bool watchTags, WriteOne writeOne) {
  while (!text.empty()) {
    const bool passedThrough = watchTags && c.HtmlPassThrough && c.InsideHtmlTag;
    const std::size_t n = passedThrough ? 0 : PlainRunLength(plain, text);
    if (n > 0) {
      f.Write(text.substr(0, n));
      c.SkipBlankAfterMarkup = 0;
      text.remove_prefix(n);
    } else {
      writeOne(text.front());
      text.remove_prefix(1);
    }
  }
}

}  // namespace

void WriteRunningText(Core& c, tOutputFile& f, std::string_view text) {
  if (WritePlainText(c, f, text)) return;
  const Target target = CurrentTarget(c);
  const std::array<bool, 256>* plain = PlainRunChars(c, target);
  // A run of plain characters that are no markers goes out at once, as the
  // characters one by one would (none of them is a blank after markup).
  if (plain == nullptr || !MarkersAboveAscii(c.MarkerString)) {
    for (char ch : text) WriteTextChar(c, f, ch);
    return;
  }
  WritePlainRuns(c, f, text, *plain, target == Target::Html, [&](char ch) { WriteTextChar(c, f, ch); });
}

void WriteLiteralText(Core& c, tOutputFile& f, std::string_view text) {
  const std::array<bool, 256>* plain = PlainRunChars(c, CurrentTarget(c));
  if (plain == nullptr) {
    for (char ch : text) WriteSpecialChar(c, f, ch);
    return;
  }
  WritePlainRuns(c, f, text, *plain, false, [&](char ch) { WriteSpecialChar(c, f, ch); });
}

std::string FilterIndexWord(const Core& c, std::string_view word) {
  const std::string& filter = c.IniSettings.IndexFilter;
  std::string result;
  result.reserve(word.size());
  for (char ch : word)
    if (filter.find(ch) == std::string::npos) result += ch;
  return result;
}
