// Structural checks of compiled output, each giving a list of problems (one
// line of text each; empty when the output is sound):
//   CheckIpf        IPF source: tags well formed, tag pairs nested, ids
//                   unique, every link and index reference defined;
//   CheckRtf        RTF: braces balanced, nothing after the document;
//   CheckHelpJumps  Windows help RTF: every jump and popup target and every
//                   contents-file entry names a topic that the RTF defines;
//   CheckHtmlTree   a directory of HTML pages: every local link, frame and
//                   image source names a file that exists and an anchor in
//                   it that exists; links neither nest nor run out of the
//                   table cell, list or page they start in.
#pragma once

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace checks {

using Problems = std::vector<std::string>;

inline std::string ReadBytes(const std::filesystem::path& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Lower(std::string text) {
  for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return text;
}

inline std::size_t LineOf(std::string_view text, std::size_t at) {
  return 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<long>(std::min(at, text.size())), '\n'));
}

// The value of attribute `name` in the attribute text of a tag ("" when
// absent); values may be quoted with ' or " or stand bare.
inline std::string Attribute(std::string_view attributes, std::string_view name, bool* present = nullptr) {
  const std::string lower = Lower(std::string(attributes));
  const std::string key = Lower(std::string(name));
  for (std::size_t at = lower.find(key); at != std::string::npos; at = lower.find(key, at + 1)) {
    const bool startsWord = at == 0 || !std::isalnum(static_cast<unsigned char>(lower[at - 1]));
    std::size_t p = at + key.size();
    while (p < lower.size() && lower[p] == ' ') ++p;
    if (!startsWord || p >= lower.size() || lower[p] != '=') continue;
    ++p;
    while (p < lower.size() && lower[p] == ' ') ++p;
    if (present != nullptr) *present = true;
    if (p < attributes.size() && (attributes[p] == '\'' || attributes[p] == '"')) {
      const char quote = attributes[p];
      const std::size_t end = attributes.find(quote, p + 1);
      return std::string(attributes.substr(p + 1, end == std::string_view::npos ? std::string_view::npos : end - p - 1));
    }
    std::size_t end = p;
    while (end < attributes.size() && attributes[end] != ' ' && attributes[end] != '\r' && attributes[end] != '\n' &&
           attributes[end] != '>')
      ++end;
    return std::string(attributes.substr(p, end - p));
  }
  if (present != nullptr) *present = false;
  return {};
}

// --- IPF ----------------------------------------------------------------------

inline Problems CheckIpf(std::string_view ipf) {
  Problems problems;
  static const std::set<std::string> paired = {
      "userdoc", "ul",  "ol",  "sl",  "dl",  "parml", "lines", "xmp", "cgraphic", "table", "fn",  "link",
      "hp1",     "hp2", "hp3", "hp4", "hp5", "hp6",   "hp7",   "hp8", "hp9",      "ctrldef", "artlink", "nt"};
  struct Open {
    std::string name;
    std::size_t line;
  };
  std::vector<Open> stack;
  std::map<std::string, std::size_t> headingRes, headingIds, footnoteIds, indexIds;
  struct Reference {
    std::string kind;  // "res", "hd", "fn", "i1"
    std::string target;
    std::size_t line;
  };
  std::vector<Reference> references;
  bool ended = false;
  const auto define = [&](std::map<std::string, std::size_t>& ids, const std::string& id, std::size_t line,
                          const char* what) {
    if (id.empty()) return;
    const auto [it, fresh] = ids.emplace(id, line);
    if (!fresh)
      problems.push_back("line " + std::to_string(line) + ": " + what + " " + id + " defined again (first in line " +
                         std::to_string(it->second) + ")");
  };

  for (std::size_t i = 0; i < ipf.size(); ++i) {
    if (ipf[i] != ':') continue;
    std::size_t p = i + 1;
    while (p < ipf.size() && std::isalnum(static_cast<unsigned char>(ipf[p]))) ++p;
    const std::size_t line = LineOf(ipf, i);
    if (p == i + 1) {
      problems.push_back("line " + std::to_string(line) + ": a colon that begins no tag (text must write &colon.)");
      continue;
    }
    const std::string name = Lower(std::string(ipf.substr(i + 1, p - i - 1)));
    // The tag ends at the first full stop outside quotes.
    std::size_t end = p;
    char quote = 0;
    for (; end < ipf.size(); ++end) {
      const char ch = ipf[end];
      if (quote != 0) {
        if (ch == quote) quote = 0;
      } else if (ch == '\'' || ch == '"') {
        quote = ch;
      } else if (ch == '.') {
        break;
      } else if (ch == ':' || ch == '\n') {
        break;
      }
    }
    if (end >= ipf.size() || ipf[end] != '.') {
      problems.push_back("line " + std::to_string(line) + ": tag :" + name + " is not ended by a full stop");
      continue;
    }
    const std::string attributes(ipf.substr(p, end - p));
    i = end;
    if (ended) problems.push_back("line " + std::to_string(line) + ": tag :" + name + " after :euserdoc.");

    if (paired.count(name) != 0) {
      stack.push_back({name, line});
    } else if (name.size() > 1 && name[0] == 'e' && paired.count(name.substr(1)) != 0) {
      const std::string opened = name.substr(1);
      if (stack.empty() || stack.back().name != opened) {
        problems.push_back("line " + std::to_string(line) + ": :" + name + ". closes " +
                           (stack.empty() ? std::string("nothing")
                                          : ":" + stack.back().name + ". of line " + std::to_string(stack.back().line)));
        // Recover: drop up to the matching opening, when there is one.
        const auto match = std::find_if(stack.rbegin(), stack.rend(), [&](const Open& o) { return o.name == opened; });
        if (match != stack.rend()) stack.erase(std::next(match).base(), stack.end());
      } else {
        stack.pop_back();
      }
      if (name == "euserdoc") ended = true;
    }

    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') {
      define(headingRes, Attribute(attributes, "res"), line, "heading res");
      define(headingIds, Attribute(attributes, "id"), line, "heading id");
    } else if (name == "fn") {
      define(footnoteIds, Attribute(attributes, "id"), line, "footnote id");
    } else if (name == "i1") {
      define(indexIds, Attribute(attributes, "id"), line, "index id");
    } else if (name == "i2") {
      const std::string refid = Attribute(attributes, "refid");
      if (!refid.empty()) references.push_back({"i1", refid, line});
    } else if (name == "link") {
      const std::string type = Lower(Attribute(attributes, "reftype"));
      bool external = false;
      Attribute(attributes, "database", &external);
      if (type == "hd" && !external) {
        const std::string res = Attribute(attributes, "res");
        const std::string refid = Attribute(attributes, "refid");
        if (!res.empty()) references.push_back({"res", res, line});
        if (!refid.empty()) references.push_back({"hd", refid, line});
        if (res.empty() && refid.empty())
          problems.push_back("line " + std::to_string(line) + ": a heading link without res or refid");
      } else if (type == "fn") {
        references.push_back({"fn", Attribute(attributes, "refid"), line});
      } else if (type != "hd" && type != "launch" && type != "inform") {
        problems.push_back("line " + std::to_string(line) + ": a link of unknown reftype '" + type + "'");
      }
    }
  }
  for (const Open& open : stack)
    problems.push_back("line " + std::to_string(open.line) + ": :" + open.name + ". is never closed");
  if (!ended) problems.push_back("the document does not end with :euserdoc.");
  for (const Reference& r : references) {
    const auto& ids = r.kind == "res" ? headingRes : r.kind == "hd" ? headingIds : r.kind == "fn" ? footnoteIds : indexIds;
    if (ids.count(r.target) == 0)
      problems.push_back("line " + std::to_string(r.line) + ": " + r.kind + " reference " + r.target + " is not defined");
  }
  return problems;
}

// --- RTF ----------------------------------------------------------------------

inline Problems CheckRtf(std::string_view rtf) {
  Problems problems;
  int depth = 0;
  bool closed = false;
  if (rtf.substr(0, 5) != "{\\rtf") problems.push_back("the document does not begin with {\\rtf");
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char ch = rtf[i];
    if (closed && ch != '\r' && ch != '\n' && ch != ' ' && ch != '\0' && ch != '\x1a') {
      problems.push_back("line " + std::to_string(LineOf(rtf, i)) + ": text after the end of the document");
      break;
    }
    if (ch == '\\') {
      ++i;  // an escaped brace or backslash, or the first letter of a control word
    } else if (ch == '{') {
      ++depth;
    } else if (ch == '}') {
      if (depth == 0) {
        problems.push_back("line " + std::to_string(LineOf(rtf, i)) + ": a closing brace without an opening one");
        break;
      }
      if (--depth == 0) closed = true;
    }
  }
  if (depth > 0) problems.push_back(std::to_string(depth) + " groups are not closed at the end");
  return problems;
}

// The context names that the "#" footnotes of a Windows help RTF define.
inline std::set<std::string> HelpTopics(std::string_view rtf) {
  std::set<std::string> topics;
  static const std::regex context(R"(#\s*\{\\footnote\s+([^}]*)\})");
  const std::string text(rtf);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), context); it != std::sregex_iterator(); ++it) {
    // The text may repeat the footnote mark before the name ("# name").
    std::string name = (*it)[1].str();
    if (!name.empty() && name.front() == '#') name.erase(0, 1);
    while (!name.empty() && name.front() == ' ') name.erase(0, 1);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\r' || name.back() == '\n')) name.pop_back();
    topics.insert(name);
  }
  return topics;
}

// The target of a jump as the help compiler reads it: no "%" or "*" before
// it, no ">window" after it; empty for macros and jumps into other files.
inline std::string JumpTarget(std::string target) {
  while (!target.empty() && (target.front() == '%' || target.front() == '*' || target.front() == ' ')) target.erase(0, 1);
  while (!target.empty() && (target.back() == ' ' || target.back() == '\r' || target.back() == '\n')) target.pop_back();
  if (target.empty() || target.front() == '!' || target.find('@') != std::string::npos) return {};
  if (const std::size_t window = target.find('>'); window != std::string::npos) target.erase(window);
  return target;
}

// Every hidden jump target of the RTF ("{\v target}" after a double- or
// single-underlined hotspot) and every topic entry of the contents file
// (`cnt`, may be empty) names a defined topic.
inline Problems CheckHelpJumps(std::string_view rtf, std::string_view cnt) {
  Problems problems;
  const std::set<std::string> topics = HelpTopics(rtf);
  if (topics.empty()) problems.push_back("the RTF defines no topic");
  static const std::regex hidden(R"(\{\\v\s+([^}]*)\})");
  const std::string text(rtf);
  std::size_t jumps = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), hidden); it != std::sregex_iterator(); ++it) {
    const std::string target = JumpTarget((*it)[1].str());
    if (target.empty()) continue;
    ++jumps;
    if (topics.count(target) == 0)
      problems.push_back("line " + std::to_string(LineOf(text, static_cast<std::size_t>(it->position()))) +
                         ": jump to topic " + target + ", which is not defined");
  }
  if (jumps == 0) problems.push_back("the RTF has no jump");
  // Contents-file lines: "level text=target" (a book has no "=").
  std::size_t start = 0;
  std::size_t lineNumber = 0;
  while (start < cnt.size()) {
    std::size_t end = cnt.find('\n', start);
    if (end == std::string_view::npos) end = cnt.size();
    std::string line(cnt.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ':' || line[0] == ';') continue;
    if (!std::isdigit(static_cast<unsigned char>(line[0]))) {
      problems.push_back("contents line " + std::to_string(lineNumber) + " does not begin with a level: " + line);
      continue;
    }
    const std::size_t equals = line.rfind('=');
    if (equals == std::string::npos) continue;
    const std::string target = JumpTarget(line.substr(equals + 1));
    if (!target.empty() && topics.count(target) == 0)
      problems.push_back("contents line " + std::to_string(lineNumber) + " names topic " + target +
                         ", which is not defined");
  }
  return problems;
}

// --- HTML ---------------------------------------------------------------------

struct HtmlTag {
  std::string name;        // lower case; "/name" for an end tag
  std::string attributes;  // as written
  std::size_t at;          // offset of "<"
};

// The tags of a page outside comments and scripts (the script text itself is
// not parsed as markup).
inline std::vector<HtmlTag> HtmlTags(std::string_view page) {
  std::vector<HtmlTag> tags;
  for (std::size_t i = page.find('<'); i != std::string_view::npos && i < page.size(); i = page.find('<', i + 1)) {
    if (page.substr(i, 4) == "<!--") {
      const std::size_t end = page.find("-->", i + 4);
      if (end == std::string_view::npos) break;
      i = end + 2;
      continue;
    }
    std::size_t p = i + 1;
    const bool closing = p < page.size() && page[p] == '/';
    if (closing) ++p;
    const std::size_t nameStart = p;
    while (p < page.size() && std::isalnum(static_cast<unsigned char>(page[p]))) ++p;
    if (p == nameStart) continue;
    const std::size_t end = page.find('>', p);
    if (end == std::string_view::npos) break;
    HtmlTag tag{(closing ? "/" : "") + Lower(std::string(page.substr(nameStart, p - nameStart))),
                std::string(page.substr(p, end - p)), i};
    tags.push_back(tag);
    i = end;
    if (tag.name == "script") {
      const std::string lower = Lower(std::string(page.substr(end)));
      const std::size_t close = lower.find("</script");
      if (close == std::string::npos) break;
      i = end + close - 1;
    }
  }
  return tags;
}

// The names an anchor can be reached by in a page: name= and id= values.
inline std::set<std::string> HtmlAnchors(std::string_view page) {
  std::set<std::string> anchors;
  for (const HtmlTag& tag : HtmlTags(page)) {
    bool present = false;
    std::string value = Attribute(tag.attributes, "name", &present);
    if (present && (tag.name == "a")) anchors.insert(value);
    value = Attribute(tag.attributes, "id", &present);
    if (present) anchors.insert(value);
  }
  return anchors;
}

// The local link targets of a page: [target, offset].  The contents-tree
// script holds its links in JavaScript strings: their escaped quotes are
// read as quotes, and the entries of its "hc" array are links too.
inline std::vector<std::pair<std::string, std::size_t>> HtmlLinkTargets(std::string_view page) {
  std::vector<std::pair<std::string, std::size_t>> targets;
  std::string text(page);
  for (std::size_t at = text.find("\\\""); at != std::string::npos; at = text.find("\\\"", at)) text.erase(at, 1);
  static const std::regex attribute(R"re((?:href|src)\s*=\s*("([^"]*)"|'([^']*)'|([^\s>"']+)))re", std::regex::icase);
  static const std::regex treeEntry(R"re(hc\[\d+\]="([^"]*)")re");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), attribute); it != std::sregex_iterator(); ++it) {
    const std::string value = (*it)[2].matched ? (*it)[2].str() : (*it)[3].matched ? (*it)[3].str() : (*it)[4].str();
    targets.emplace_back(value, static_cast<std::size_t>(it->position()));
  }
  for (auto it = std::sregex_iterator(text.begin(), text.end(), treeEntry); it != std::sregex_iterator(); ++it)
    targets.emplace_back((*it)[1].str(), static_cast<std::size_t>(it->position()));
  return targets;
}

inline bool IsRemoteTarget(const std::string& target) {
  const std::string lower = Lower(target);
  for (const char* scheme : {"http:", "https:", "ftp:", "mailto:", "news:", "javascript:", "gopher:", "wais:", "ms-its:", "mk:"})
    if (lower.rfind(scheme, 0) == 0) return true;
  return false;
}

// Links, frames and images of every page in `dir` (and of `extraPages`,
// pages beside it that link into it).
inline Problems CheckHtmlTree(const std::filesystem::path& dir, const std::vector<std::filesystem::path>& extraPages = {}) {
  namespace fs = std::filesystem;
  Problems problems;
  std::vector<fs::path> pages = extraPages;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string ext = Lower(entry.path().extension().string());
    if (ext == ".html" || ext == ".htm") pages.push_back(entry.path());
  }
  std::sort(pages.begin(), pages.end());
  std::map<fs::path, std::set<std::string>> anchorCache;
  const auto anchorsOf = [&](const fs::path& file) -> const std::set<std::string>& {
    auto it = anchorCache.find(file);
    if (it == anchorCache.end()) it = anchorCache.emplace(file, HtmlAnchors(ReadBytes(file))).first;
    return it->second;
  };
  for (const fs::path& page : pages) {
    const std::string text = ReadBytes(page);
    const std::string where = page.filename().string();
    for (const auto& [target, at] : HtmlLinkTargets(text)) {
      if (target.empty() || target.find('+') != std::string::npos || IsRemoteTarget(target)) continue;
      const std::size_t hash = target.find('#');
      const std::string file = target.substr(0, hash);
      const std::string anchor = hash == std::string::npos ? "" : target.substr(hash + 1);
      const fs::path resolved = file.empty() ? page : page.parent_path() / file;
      std::error_code error;
      if (!fs::is_regular_file(resolved, error)) {
        problems.push_back(where + " line " + std::to_string(LineOf(text, at)) + ": " + target +
                           ": no file " + file);
        continue;
      }
      const std::string ext = Lower(resolved.extension().string());
      if (!anchor.empty() && (ext == ".html" || ext == ".htm") && anchorsOf(resolved).count(anchor) == 0)
        problems.push_back(where + " line " + std::to_string(LineOf(text, at)) + ": " + target +
                           ": no anchor " + anchor + " in " + file);
    }
    // Links neither nest nor run out of the cell, list item or page in which
    // they begin; table parts and lists are closed in order.
    std::vector<std::pair<std::string, std::size_t>> open;  // tag, line
    std::size_t linkLine = 0;
    bool inLink = false;
    for (const HtmlTag& tag : HtmlTags(text)) {
      const std::size_t line = LineOf(text, tag.at);
      bool hasHref = false;
      if (tag.name == "a") Attribute(tag.attributes, "href", &hasHref);
      if (tag.name == "a" && hasHref) {
        if (inLink)
          problems.push_back(where + " line " + std::to_string(line) + ": a link inside the link of line " +
                             std::to_string(linkLine));
        inLink = true;
        linkLine = line;
      } else if (tag.name == "/a") {
        inLink = false;
      } else if (tag.name == "table" || tag.name == "tr" || tag.name == "td" || tag.name == "th" ||
                 tag.name == "ul" || tag.name == "ol" || tag.name == "dl") {
        open.emplace_back(tag.name, line);
      } else if (tag.name == "/table" || tag.name == "/tr" || tag.name == "/td" || tag.name == "/th" ||
                 tag.name == "/ul" || tag.name == "/ol" || tag.name == "/dl") {
        const std::string name = tag.name.substr(1);
        if (inLink && (name == "td" || name == "th" || name == "tr" || name == "table"))
          problems.push_back(where + " line " + std::to_string(line) + ": the link of line " +
                             std::to_string(linkLine) + " runs out of its table cell");
        // An end tag closes the innermost element of its name; table rows
        // and cells left open inside it are closed with it (HTML allows it).
        const auto match = std::find_if(open.rbegin(), open.rend(), [&](const auto& o) { return o.first == name; });
        if (match == open.rend()) {
          problems.push_back(where + " line " + std::to_string(line) + ": </" + name + "> closes nothing");
          continue;
        }
        for (auto inner = open.rbegin(); inner != match; ++inner) {
          const bool optional = inner->first == "td" || inner->first == "th" || inner->first == "tr";
          if (!optional)
            problems.push_back(where + " line " + std::to_string(line) + ": </" + name + "> closes <" + inner->first +
                               "> of line " + std::to_string(inner->second));
        }
        open.erase(std::next(match).base(), open.end());
      }
    }
    if (inLink) problems.push_back(where + ": the link of line " + std::to_string(linkLine) + " is never closed");
    for (const auto& [name, line] : open)
      if (name != "td" && name != "tr" && name != "th")
        problems.push_back(where + " line " + std::to_string(line) + ": <" + name + "> is never closed");
  }
  return problems;
}

// The heading pages of an HTML run in reading order: the pages the contents
// (`contentsFile`, the contents page or the HTML Help contents file) links
// to, in the order of their first link; the run's fixed pages (contents,
// index, frame set, lead-in) are no heading pages.
inline std::vector<std::string> PagesInReadingOrder(const std::filesystem::path& dir, std::string_view contentsFile) {
  std::vector<std::string> order;
  std::set<std::string> seen;
  const std::string contents = ReadBytes(dir / std::string(contentsFile));
  static const std::regex local(R"re(<param name="Local" value="([^"]*)">)re", std::regex::icase);
  std::vector<std::string> targets;
  for (auto it = std::sregex_iterator(contents.begin(), contents.end(), local); it != std::sregex_iterator(); ++it)
    targets.push_back((*it)[1].str());
  if (targets.empty())
    for (const auto& [target, at] : HtmlLinkTargets(contents)) targets.push_back(target);
  for (std::string target : targets) {
    target = target.substr(0, target.find('#'));
    const std::string ext = Lower(std::filesystem::path(target).extension().string());
    if (target.empty() || IsRemoteTarget(target) || (ext != ".html" && ext != ".htm")) continue;
    const std::string stem = Lower(std::filesystem::path(target).stem().string());
    if (stem == "index" || stem == "indxa" || stem == "indxf" || stem == "indxi" || stem == "idx_w" ||
        stem == "empty" || stem == "notes")
      continue;
    if (seen.insert(target).second) order.push_back(target);
  }
  return order;
}

// The file of a page that holds its text and bars: the page itself, or the
// text frame of a page that is a frame set (a page with footnotes).
inline std::string PageWithBars(const std::filesystem::path& dir, const std::string& page) {
  const std::string text = ReadBytes(dir / page);
  if (Lower(text).find("<frameset") == std::string::npos) return page;
  static const std::regex frame(R"re(<FRAME src="([^"]*[tT]\.html?)")re", std::regex::icase);
  std::smatch found;
  return std::regex_search(text, found, frame) ? found[1].str() : page;
}

// Every "back" and "forward" button of every page (those labelled `back` and
// `forward`, in the first and the last line) leads to the page before or
// after it in `order`, never to itself; the first page has no "back", the
// last no "forward", and each other page has both in both lines.
inline Problems CheckNavigationBars(const std::filesystem::path& dir, const std::vector<std::string>& order,
                                    std::string_view back, std::string_view forward) {
  Problems problems;
  if (order.size() < 2) problems.push_back("fewer than two pages in reading order");
  const std::regex button("<a href=\"([^\"]*)\"[^>]*>(" + std::string(back) + "|" + std::string(forward) + ")</a>",
                          std::regex::icase);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string file = PageWithBars(dir, order[i]);
    const std::string text = ReadBytes(dir / file);
    std::size_t backs = 0;
    std::size_t forwards = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), button); it != std::sregex_iterator(); ++it) {
      const bool isBack = Lower((*it)[2].str()) == Lower(std::string(back));
      const std::string target = (*it)[1].str();
      const std::string expected = isBack ? (i > 0 ? order[i - 1] : "(none)") : (i + 1 < order.size() ? order[i + 1] : "(none)");
      (isBack ? backs : forwards) += 1;
      if (target == order[i] || target == file)
        problems.push_back(file + " line " + std::to_string(LineOf(text, it->position())) + ": " +
                           (*it)[2].str() + " leads to its own page");
      else if (target != expected)
        problems.push_back(file + " line " + std::to_string(LineOf(text, it->position())) + ": " +
                           (*it)[2].str() + " leads to " + target + ", not to " + expected);
    }
    const std::size_t wantBacks = i > 0 ? 2 : 0;
    const std::size_t wantForwards = i + 1 < order.size() ? 2 : 0;
    if (backs != wantBacks)
      problems.push_back(file + ": " + std::to_string(backs) + " " + std::string(back) + " buttons, not " +
                         std::to_string(wantBacks));
    if (forwards != wantForwards)
      problems.push_back(file + ": " + std::to_string(forwards) + " " + std::string(forward) + " buttons, not " +
                         std::to_string(wantForwards));
  }
  return problems;
}

}  // namespace checks
