// Names of the HTML targets' output files and the tests that tell an address
// or another link target from a file name.
//
// Every name of an HTML output file, and every link to one, is made here, so
// that one set of rules decides how a page is named and in which letter case.
// The letter case of the settings applies to the file-name part of a name
// only; a directory in front of it keeps its letters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/short_string.h"

struct Core;

// An HTML page that the author named with ".ID".
struct PageNameNode {
  std::int32_t Page = 0;
  std::string Name;  // 255
};

struct FileNameGlobals {
  // ".HTML" or ".HTM" in the letter case of the settings; set per run.
  std::string HtmlExtension;
  // The pages with own names, filled by the heading pass.
  std::vector<PageNameNode> PageNameList;
  // The own name of the page that `HtmlFileName` found last; empty when that
  // name was built from the page number.
  std::string NamedPageName;  // 255
  // `HtmlFileName`'s look-up of `PageNameList`: per page the position of its
  // first entry.  Built again after `PageNamesChanged`, and whenever the list
  // no longer has the place and length it was built from.
  std::unordered_map<std::int32_t, std::size_t> PageNameIndex;
  const PageNameNode* PageNameIndexData = nullptr;
  std::size_t PageNameIndexSize = 0;
  bool PageNameIndexBuilt = false;
  // The file names of whole pages (neither split nor frame part) that
  // `HtmlFileName` has made, by page, with the `NamedPageName` each leaves;
  // they hold while the list, the prefix, the extension and the letter-case
  // settings they were made with stay, and are forgotten at
  // `PageNamesChanged`.
  struct PageFileName {
    std::string Name;
    std::string NamedPageName;
    bool Made = false;
  };
  // By page number + 1 (the lead-in page -1 first), as far as pages were
  // asked for.
  std::vector<PageFileName> PageFileNames;
  std::string PageFileNamesPrefix;
  std::string PageFileNamesExtension;
  unsigned PageFileNamesCase = 0;
  const PageNameNode* PageFileNamesData = nullptr;
  std::size_t PageFileNamesSize = 0;
};

// Every change of `PageNameList` is announced here.
void PageNamesChanged(Core& c);

// The character with its highest bit cleared.
char SevenBit(char ch);
bool IsDigit(char ch);
// The code of a digit minus that of "0".
Byte DigitValue(char ch);

// The name begins with "http:", "https:", "ftp:", "gopher:", "wais:" or
// "news:" (lower case exactly).
bool IsUrl(std::string_view name);
// The name begins with "file:", "mailto:" or "javascript:".
bool IsOtherLink(std::string_view name);

// The name in the letter case of the settings ("filename appearance", "/fat"),
// applied to its file-name part; addresses and other links unchanged.  With
// four-letter extensions and 8.3 names asked for, a file-name part longer
// than 12 characters is reported.
std::string ApplyFileNameCase(Core& c, std::string_view name);

// The file name of HTML page `page`: its own name or "N" + number, with
// `HtmlPrefix` in front; `splitMain` names the own text page of a window
// split's main chapter ("F"), `frame` 1 the page's text frame ("T") and 2 its
// footnote frame ("N").  An own name that would leave the target directory is
// not used: the page then keeps its numbered name.
std::string HtmlFileName(Core& c, std::int32_t page, Byte splitMain, Byte frame);

// The contents file: the main source with "HHC" for HTML Help, else INDEX.
std::string ContentsFileName(const Core& c);
// The page the contents links lead to: also INDXA for the contents tree.
std::string ContentsPageName(const Core& c);
// The index file: the main source with "HHK" for HTML Help, else IDX_W.
std::string IndexFileName(const Core& c);

// The part after the last "\" or "/"; the whole text when it holds neither.
std::string ExtractFileName(std::string_view path);
