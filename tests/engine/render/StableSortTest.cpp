// The draw lists' sort: the order std::stable_sort gives (equal keys keep their
// order) for lists of every shape, with a scratch list that stops growing.
#include "engine/render/StableSort.h"
#include "support/CountingAllocator.h"

#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Equality compares both fields, while the sort looks at the key alone, so two equal keys that
// changed places make the lists differ.
struct Item {
  int key;
  int sequence;  // where it started, to see that equal keys keep their order
  bool operator==(const Item&) const = default;
};

bool ByKey(const Item& a, const Item& b) { return a.key < b.key; }

std::vector<Item> Items(std::size_t count, int keys, std::uint32_t seed) {
  engine::Random random(seed);
  std::vector<Item> items;
  for (std::size_t i = 0; i < count; ++i) items.push_back({random.Range(0, keys), static_cast<int>(i)});
  return items;
}

TEST(StableSort, GivesTheOrderOfStdStableSort) {
  struct Case {
    std::size_t count;
    int keys;
  };
  // Far fewer keys than items force ties, as with 300 items on 8 keys; the empty and one-item
  // lists are the edge cases.
  const Case cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 1}, {7, 3}, {64, 4}, {65, 4}, {300, 8}, {1000, 1000}};
  // One scratch list serves every case, so whatever an earlier sort left in it must not affect the
  // next.
  std::vector<Item> scratch;
  for (const Case& c : cases) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
      std::vector<Item> items = Items(c.count, c.keys, seed);
      std::vector<Item> expected = items;
      std::stable_sort(expected.begin(), expected.end(), ByKey);
      engine::StableSort(items, scratch, ByKey);
      EXPECT_EQ(items, expected) << c.count << " items, " << c.keys << " keys, seed " << seed;
    }
  }
  std::vector<Item> descending;
  for (int i = 0; i < 100; ++i) descending.push_back({100 - i, i});
  std::vector<Item> expected = descending;
  // The keys run from 100 down to 1 without a repeat, so the sorted order is the plain reverse,
  // starting with {1, 99}.
  std::reverse(expected.begin(), expected.end());
  engine::StableSort(descending, scratch, ByKey);
  EXPECT_EQ(descending, expected);
}

TEST(StableSort, MakesNoHeapCallOnceTheScratchHasGrown) {
  std::vector<Item> scratch;
  std::vector<Item> items = Items(300, 6, 7);
  engine::StableSort(items, scratch, ByKey);  // scratch grows here

  for (std::uint32_t seed = 8; seed < 12; ++seed) {
    // Building the list allocates, so it has to happen before the count is taken. It has 300 items
    // like the first one, which the scratch has already held.
    std::vector<Item> shuffled = Items(300, 6, seed);
    const heap_count::Counts before = heap_count::Now();
    engine::StableSort(shuffled, scratch, ByKey);
    EXPECT_EQ((heap_count::Now() - before).Calls(), 0u) << "seed " << seed;
    EXPECT_TRUE(std::is_sorted(shuffled.begin(), shuffled.end(), ByKey));
  }
}

}  // namespace
