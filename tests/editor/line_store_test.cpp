// The blocks of display lines against a plain vector: any mix of
// inserts and removes anywhere keeps every line's text and flags.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/line_store.h"

namespace {

using editor::EditorLine;
using editor::LineStore;

struct Reference {
  std::string text;
  std::uint16_t flags;
};

// A failed ASSERT_EQ leaves only this helper, so the caller carries on after a mismatch. The count
// is compared first, which keeps At(i) inside the store when the sizes differ.
void ExpectSame(const LineStore& store, const std::vector<Reference>& reference) {
  ASSERT_EQ(store.Count(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    ASSERT_EQ(store.At(i).Text(), reference[i].text) << i;
    ASSERT_EQ(store.At(i).Flags(), reference[i].flags) << i;
  }
}

TEST(LineStore, RandomInsertsAndRemovesMatchAVector) {
  // The fixed seed repeats the same operations on every run, so a failure can be reproduced.
  std::mt19937 random(3);
  LineStore store;
  std::vector<Reference> reference;
  int serial = 0;
  for (int op = 0; op < 20000; ++op) {
    const std::size_t count = reference.size();
    // An index equal to count is allowed and appends: with 5 lines it runs from 0 to 5. An empty
    // store leaves only 0.
    const std::size_t at = count == 0 ? 0 : random() % (count + 1);
    const unsigned roll = random() % 6;
    if (roll < 2) {
      const std::string text = "line " + std::to_string(serial++);
      const auto flags = static_cast<std::uint16_t>(random() % 2 ? 0x20 : 0);
      store.Insert(at, EditorLine(text, flags));
      reference.insert(reference.begin() + static_cast<std::ptrdiff_t>(at), {text, flags});
    } else if (roll < 4) {
      std::vector<EditorLine> lines;
      std::vector<Reference> added;
      // Zero to four lines, so inserting an empty block is tried as well.
      for (unsigned k = random() % 5; k > 0; --k) {
        const std::string text = "many " + std::to_string(serial++);
        lines.emplace_back(text, 0x20);
        added.push_back({text, 0x20});
      }
      store.Insert(at, std::move(lines));
      reference.insert(reference.begin() + static_cast<std::ptrdiff_t>(at), added.begin(), added.end());
    } else if (count > 0) {
      const std::size_t from = random() % count;
      // Cut at the end of the store: with 10 lines and from at 8, at most 2 are removed.
      const std::size_t n = std::min<std::size_t>(1 + random() % 4, count - from);
      store.Remove(from, n);
      reference.erase(reference.begin() + static_cast<std::ptrdiff_t>(from),
                      reference.begin() + static_cast<std::ptrdiff_t>(from + n));
    }
    // Comparing every line after each operation would be slow. The last check in the loop is at op
    // 19982; the 17 operations after it are left to the final call.
    if (op % 97 == 0) ExpectSame(store, reference);
  }
  ExpectSame(store, reference);
}

TEST(LineStore, ALineTakesOnlyTheRoomItsTextNeeds) {
  EditorLine line("abc", 0, 0);
  EXPECT_EQ(line.HeapBytes(), 3u);
  // The second argument is the length of the prefix: 2 of the 300 characters, which leaves 298 as
  // content.
  line.SetText(std::string(300, 'x'), 2);
  EXPECT_EQ(line.Size(), 300u);
  EXPECT_EQ(line.Prefix(), 2);
  EXPECT_EQ(line.Content().size(), 298u);
  line.SetText("", 0);
  EXPECT_EQ(line.HeapBytes(), 0u);
}

}  // namespace
