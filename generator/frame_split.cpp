// The window split: ".WA" (".FA") reads its words and fills the table of
// windows that the next heading opens.
#include "generator/frame_split.h"

#include <string>
#include <string_view>

#include "core/core_state.h"

namespace {

// Reads a decimal number with an optional sign; false when the word is
// anything else.  A value too large for the table is kept as a large value
// (the caller reports and clamps it), never wrapped.
bool ReadPercent(std::string_view word, int& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) {
    negative = word[i] == '-';
    ++i;
  }
  // An empty word or a sign alone is no number.
  if (i == word.size()) return false;
  long long n = 0;
  for (; i < word.size(); ++i) {
    const char ch = word[i];
    if (ch < '0' || ch > '9') return false;
    // Growth stops at a million, so n never exceeds 9999999 and fits an int. The remaining digits
    // are still checked, so a letter behind them makes the word invalid.
    if (n < 1000000) n = n * 10 + (ch - '0');
  }
  value = static_cast<int>(negative ? -n : n);
  return true;
}

// The direction that the next number belongs to. It falls back to `None` after each number, so
// "hori 30 40" is an error at 40.
enum class Pending { None, Horizontal, Vertical };

}  // namespace

void HandleFrameSplitCommand(Core& c) {
  int hori = 0;
  int verti = 0;
  bool one = false;
  bool three = false;
  bool horizontalFirst = false;
  Pending pending = Pending::None;

  for (const std::string& word : c.WordArray) {
    if (word.empty()) break;
    if (word == "I") {
      one = true;
    } else if (word == "III") {
      three = true;
    } else if (word == "hori") {
      pending = Pending::Horizontal;
      // The direction whose value comes first decides the layout, so "hori" counts only while no
      // vertical value has been read.
      if (verti == 0) horizontalFirst = true;
    } else if (word == "verti") {
      pending = Pending::Vertical;
    } else {
      int value = 0;
      if (!ReadPercent(word, value)) {
        c.Reporter->ErrorAtLine("unbekannter Parameter \"" + word + "\" hinter .FA",
                                "unknown parameter \"" + word + "\" in dot command .WA",
                                kErrorAlways);
        return;
      }
      if (value < 10 || value > 90) {
        c.Reporter->ErrorAtLine("bei .FA sollten Prozentangaben zwischen 10 und 90 stehen",
                                "per cent values in dot command .WA should be between 10 and 90",
                                kErrorAlways);
        // Used all the same, but inside the screen: every window keeps a
        // size above 0.
        if (value < 1) value = 1;
        if (value > 99) value = 99;
      }
      // For HTML Help every number is a height, with or without a word before it, so `verti` stays
      // 0 and two windows result.
      if (pending == Pending::Horizontal || c.TargetFlags.TargetHtmlHelp) {
        hori = value;
      } else if (pending == Pending::Vertical) {
        verti = value;
      } else {
        c.Reporter->ErrorAtLine(
            "bei .FA sollten mu\xE1 vor den Prozentangaben \"hori\" oder \"verti\" stehen",
            "in the .WA dot command, per cent values has to be after \"hori\" or \"verti\"",
            kErrorAlways);
        return;
      }
      pending = Pending::None;
    }
  }

  if (hori == 0 && verti == 0) {
    c.Reporter->ErrorAtLine("Zu wenig Parameter hinter .FA",
                            "more parameters in dot command .WA required", kErrorAlways);
    return;
  }

  c.FrameSplitTable.fill(SplitWindow{});
  int h = hori;
  int v = verti;
  // Accepted values are at least 1, so 0 means not given. "hori 30" alone gives h = 30 and v =
  // 100: two windows of full width, 30 and 70 high.
  if (h == 0 || v == 0) {
    c.WindowCount = 2;
    if (h == 0) h = 100;
    if (v == 0) v = 100;
  } else {
    c.WindowCount = 3;
  }
  const bool verticalFirst = !horizontalFirst;
  auto percent = [](int value) { return static_cast<Byte>(value); };

  SplitWindow& first = c.FrameSplitTable[1];
  first.LeftSide = 1;
  first.TopSide = 1;
  first.WidthPercent = percent(horizontalFirst && one ? 100 : v);
  first.HeightPercent = percent(verticalFirst && one ? 100 : h);

  if (c.WindowCount == 3) {
    SplitWindow& second = c.FrameSplitTable[2];
    if (verticalFirst != three) {
      second.LeftSide = 0;
      second.TopSide = 1;
      second.WidthPercent = percent(100 - v);
      second.HeightPercent = percent(h);
    } else {
      second.LeftSide = 1;
      second.TopSide = 0;
      second.WidthPercent = percent(v);
      second.HeightPercent = percent(100 - h);
    }
  }

  // Entry 2 in a split of two windows, entry 3 in one of three.
  SplitWindow& last = c.FrameSplitTable[c.WindowCount];
  last.LeftSide = 0;
  last.TopSide = 0;
  // A v of 100 means no vertical split; 100 - v would give the window no width.
  last.WidthPercent = percent((horizontalFirst && three) || v == 100 ? 100 : 100 - v);
  last.HeightPercent = percent((verticalFirst && three) || h == 100 ? 100 : 100 - h);

  // Copied after the last window is filled, because with two windows entry 2 is that window. With
  // three and "I", the copy is widened or heightened to 100 to take the last window's space as
  // well.
  c.FrameSplitTable[4] = c.FrameSplitTable[2];
  if (c.WindowCount == 3 && one) {
    if (horizontalFirst)
      c.FrameSplitTable[4].WidthPercent = 100;
    else
      c.FrameSplitTable[4].HeightPercent = 100;
  }

  // Reached only with a complete table.
  c.SplitPending = 1;
}
