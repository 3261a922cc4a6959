/*
 * Makes the file names of the HTML pages, the contents and the index, and tells link addresses
 * from file names. `HtmlFileName` serves ordinary pages from a cache in `Core`; on a miss
 * `MakeHtmlFileName` looks for the page's own name, falls back to its number and applies the
 * letter case. The lookup index and the cache notice a new address or size of `PageNameList`, but
 * not a node edited in place, so `PageNamesChanged` must follow such an edit.
 */
#include "core/file_names.h"

#include <array>
#include <cstdio>

#include "core/core_state.h"
#include "core/settings_record.h"
#include "platform/paths.h"

namespace {

bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// Where the file-name part of a name begins.
std::size_t NamePartStart(std::string_view name) {
  // Where `platform::FileNamePart` begins: after the last separator.
  for (std::size_t i = name.size(); i > 0; --i)
    if (name[i - 1] == '/' || name[i - 1] == '\\') return i;
  return 0;
}

// Changes a to z only; codes of 128 and above stay as they are.
char UpperAscii(char ch) { return (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch; }

}  // namespace

char SevenBit(char ch) { return static_cast<char>(Code(ch) & 127); }

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// The character must pass `IsDigit` first: "7" gives 7, but "/" wraps round to 255.
Byte DigitValue(char ch) { return static_cast<Byte>(Code(ch) - Code('0')); }

bool IsUrl(std::string_view name) {
  // The comparison is case-sensitive. A prefix added here or in `IsOtherLink` also needs its first
  // letter in `ApplyFileNameCase`, or such addresses would have their case changed.
  constexpr std::array<std::string_view, 6> kPrefixes = {"http:", "https:", "ftp:",
                                                         "gopher:", "wais:", "news:"};
  for (std::string_view prefix : kPrefixes)
    if (StartsWith(name, prefix)) return true;
  return false;
}

bool IsOtherLink(std::string_view name) {
  return StartsWith(name, "file:") || StartsWith(name, "mailto:") ||
         StartsWith(name, "javascript:");
}

std::string ApplyFileNameCase(Core& c, std::string_view name) {
  std::string result(name);
  // Every address begins with one of the letters f, g, h, j, m, n and w.
  const char first = name.empty() ? '\0' : name.front();
  const bool mayBeAddress = first == 'f' || first == 'g' || first == 'h' || first == 'j' || first == 'm' ||
                            first == 'n' || first == 'w';
  if (mayBeAddress && (IsUrl(name) || IsOtherLink(name))) return result;
  const IniSettingsRecord& ini = c.IniSettings;
  const bool fat = c.ProjectSettings.FatNames != 0;
  // Only the part after the last separator changes. With just `FirstLetterUpper` set,
  // "docs/MANUAL.HTM" becomes "docs/Manual.htm".
  const std::size_t start = NamePartStart(result);
  const std::size_t length = result.size() - start;
  auto setCase = [&](char& ch, bool upper) {
    ch = upper ? UpperAscii(ch) : static_cast<char>(c.LowerCaseTable[Code(ch)]);
  };
  // The length test also covers a name that ends in a separator, where there is no character at
  // `start`. A name part of one character keeps its case.
  if (length > 1) setCase(result[start], ini.FirstLetterUpper || fat);
  for (std::size_t i = start + 1; i < result.size(); ++i)
    setCase(result[i], ini.OtherLettersUpper || fat);
  // An extension of 4 is a dot and three letters, and 12 is 8 + 1 + 3. Only the total length is
  // tested, and the name is returned uncut after the message.
  if (c.HtmlExtension.size() == 4 && length > 12 && (ini.DosFileNames || fat))
    c.Reporter->ErrorAtLine("Dateiname " + result + " f\x81r DOS zu lang",
                            "filename " + result + " exceeds 8.3 convention", kErrorAlways);
  return result;
}

namespace {

// The first entry of `PageNameList` for the page, or null.
const PageNameNode* FindPageName(Core& c, std::int32_t page) {
  const std::vector<PageNameNode>& list = c.PageNameList;
  // Short lists are scanned directly; longer ones use an index from page to position.
  if (list.size() <= 8) {
    for (const PageNameNode& node : list)
      if (node.Page == page) return &node;
    return nullptr;
  }
  if (!c.PageNameIndexBuilt || c.PageNameIndexData != list.data() || c.PageNameIndexSize != list.size()) {
    c.PageNameIndex.clear();
    // `emplace` leaves an existing entry alone, so the first node of a page wins, as in the scan
    // above.
    for (std::size_t i = 0; i < list.size(); ++i) c.PageNameIndex.emplace(list[i].Page, i);
    c.PageNameIndexData = list.data();
    c.PageNameIndexSize = list.size();
    c.PageNameIndexBuilt = true;
  }
  const auto found = c.PageNameIndex.find(page);
  // The pointer leads into `PageNameList` and is good only until that list changes.
  return found == c.PageNameIndex.end() ? nullptr : &list[found->second];
}

}  // namespace

void PageNamesChanged(Core& c) {
  c.PageNameIndexBuilt = false;
  c.PageFileNames.clear();
}

namespace {

// Besides returning the name it sets `NamedPageName`: the page's own name when that was used,
// otherwise empty.
std::string MakeHtmlFileName(Core& c, std::int32_t page, Byte splitMain, Byte frame) {
  const PageNameNode* named = FindPageName(c, page);
  std::string base;
  // An own name that would lead out of the target directory is not used.
  if (named && splitMain == 0 && frame == 0 && platform::IsSafeRelativeName(named->Name)) {
    base = c.HtmlPrefix + named->Name;
    c.NamedPageName = Cut(named->Name, 255);
  } else {
    // Three digits at least for the pages 0 to 99.
    std::string number = std::to_string(page);
    // The upper limit also keeps `3 - number.size()` from wrapping below zero for long numbers.
    // Page 7 becomes "N007", page 1234 "N1234" and page -1 "N-1".
    if (page >= 0 && page <= 99) number.insert(0, 3 - number.size(), '0');
    base = c.HtmlPrefix + "N" + number;
    c.NamedPageName.clear();
  }
  // `splitMain` takes precedence over `frame`. For page 7 the bases are "N007F", "N007T" and
  // "N007N".
  if (splitMain) base += "F";
  else if (frame == 1) base += "T";
  else if (frame == 2) base += "N";
  return ApplyFileNameCase(c, base + c.HtmlExtension);
}

}  // namespace

std::string HtmlFileName(Core& c, std::int32_t page, Byte splitMain, Byte frame) {
  const IniSettingsRecord& ini = c.IniSettings;
  const bool fat = c.ProjectSettings.FatNames != 0;
  // A name that may be too long for 8.3 is reported where it is used, so it
  // is made afresh each time.
  if (splitMain != 0 || frame != 0 || page < -1 || (c.HtmlExtension.size() == 4 && (ini.DosFileNames || fat)))
    return MakeHtmlFileName(c, page, splitMain, frame);
  // Packs the settings into one key, so that a change to one of them empties the cache. The
  // constant 16 keeps the key from being 0 when all are off.
  const unsigned letterCase = (ini.FirstLetterUpper ? 1u : 0u) | (ini.OtherLettersUpper ? 2u : 0u) |
                              (fat ? 4u : 0u) | (ini.IsoCodepage ? 8u : 0u) | 16u;
  const std::vector<PageNameNode>& list = c.PageNameList;
  if (c.PageFileNamesCase != letterCase || c.PageFileNamesData != list.data() ||
      c.PageFileNamesSize != list.size() || c.PageFileNamesPrefix != c.HtmlPrefix ||
      c.PageFileNamesExtension != c.HtmlExtension) {
    c.PageFileNames.clear();
    c.PageFileNamesCase = letterCase;
    c.PageFileNamesData = list.data();
    c.PageFileNamesSize = list.size();
    c.PageFileNamesPrefix = c.HtmlPrefix;
    c.PageFileNamesExtension = c.HtmlExtension;
  }
  // The shift by one gives page -1 the slot 0; lower pages were sent to `MakeHtmlFileName` above.
  const std::size_t index = static_cast<std::size_t>(page + 1);
  if (index >= c.PageFileNames.size()) c.PageFileNames.resize(index + 1);
  // Taken only after the resize, which may move the entries.
  FileNameGlobals::PageFileName& entry = c.PageFileNames[index];
  if (!entry.Made) {
    entry.Name = MakeHtmlFileName(c, page, 0, 0);
    entry.NamedPageName = c.NamedPageName;
    entry.Made = true;
  } else {
    // Repeats the side effect of `MakeHtmlFileName`, so that a cached name leaves the same state
    // as a fresh one.
    c.NamedPageName = entry.NamedPageName;
  }
  return entry.Name;
}

std::string ContentsFileName(const Core& c) {
  if (c.TargetFlags.TargetHtmlHelp) return ChangeFileExt(c.MainSourceName, "HHC");
  return "INDEX" + c.HtmlExtension;
}

// Differs from `ContentsFileName` only for an HTML target with `ContentsTree` set, where the
// contents page is "INDXA". HTML Help is tested first and takes its name from the main source in
// both.
std::string ContentsPageName(const Core& c) {
  if (c.TargetFlags.TargetHtmlHelp) return ChangeFileExt(c.MainSourceName, "HHC");
  if (c.TargetFlags.TargetHtml && c.IniSettings.ContentsTree) return "INDXA" + c.HtmlExtension;
  return "INDEX" + c.HtmlExtension;
}

std::string IndexFileName(const Core& c) {
  if (c.TargetFlags.TargetHtmlHelp) return ChangeFileExt(c.MainSourceName, "HHK");
  return "IDX_W" + c.HtmlExtension;
}

std::string ExtractFileName(std::string_view path) {
  return platform::FileNamePart(path);
}
