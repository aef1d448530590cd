/*
 * Tests counting the elements between two bounds and finding the nearest entry of a table. The
 * count is compared with std::count_if on placed vectors. The table search runs hand-made cases
 * through both its single-value and its vector form, which must agree on index and entry.
 */
#include "mox/stats.h"
#include "stats/reduction.h"

namespace mox::test {
namespace {

TEST(CountInRange, BoundsAreExclusive) {
  const auto x = randomSignal<Mox32s>(131, 1);
  // {5, 2} leaves an empty range, so 0 is expected, and {INT_MIN, INT_MAX} leaves out just those
  // two values themselves.
  for (const auto& bounds : {std::pair{-1000, 1000}, {INT_MIN, INT_MAX}, {5, 2}, {0, 1 << 30}}) {
    const int low = bounds.first, high = bounds.second;
    forEachPlacement(
        [&](const Guarded<Mox32s>& v) {
          int count = -1;
          ASSERT_EQ(moxsCountInRange_32s(v, v.size(), &count, low, high), moxStatusOk);
          EXPECT_EQ(count, std::count_if(v.begin(), v.end(),
                                         [&](Mox32s e) { return low < e && e < high; }));
        },
        x);
  }
  const Mox32s small[] = {1, 2, 3, 4, 5};
  int count = 7;
  moxsCountInRange_32s(small, 5, &count, 2, 4);
  // Of 1 to 5 only 3 lies strictly between 2 and 4.
  EXPECT_EQ(count, 1);
  EXPECT_EQ(moxsCountInRange_32s(small, 0, &count, 2, 4), moxStatusBadLength);
  EXPECT_EQ(moxsCountInRange_32s(small, 5, nullptr, 2, 4), moxStatusNullPointer);
}

TEST(FindNearest, TiesGoToTheLowerEntry) {
  struct Case {
    std::vector<Mox16u> table;
    Mox16u value;
    int index;
  };
  // The tables are in ascending order. 15 is as far from 10 as from 20 and takes index 0, while 16
  // is nearer to 20 and takes 1. Values outside the table go to its first or last entry. An exact
  // match with a repeated entry gives the later one, index 2 for 5 in {1, 5, 5, 9}.
  const Case cases[] = {
      {{10, 20, 30}, 15, 0}, {{10, 20, 30}, 16, 1},    {{10, 20, 30}, 5, 0},
      {{10, 20, 30}, 30, 2}, {{10, 20, 30}, 65535, 2}, {{10, 20, 30}, 25, 1},
      {{10}, 400, 0},        {{1, 5, 5, 9}, 5, 2},     {{0, 100, 200, 300, 400}, 351, 4},
  };
  std::vector<Mox16u> values;
  for (const Case& c : cases) {
    Mox16u value = 0;
    int index = -1;
    ASSERT_EQ(moxsFindNearestOne_16u(c.value, &value, &index, c.table.data(), c.table.size()),
              moxStatusOk);
    EXPECT_EQ(index, c.index) << c.value;
    EXPECT_EQ(value, c.table[c.index]);
    // Three copies of the value go through the vector form, each expected to give what the single
    // call gave.
    const Guarded<Mox16u> in(std::vector<Mox16u>(3, c.value));
    Guarded<Mox16u> out(3);
    Guarded<int> indexes(3);
    ASSERT_EQ(moxsFindNearest_16u(in, out, indexes, 3, c.table.data(), c.table.size()),
              moxStatusOk);
    EXPECT_EQ(indexes.values(), std::vector<int>(3, c.index));
    EXPECT_EQ(out.values(), std::vector<Mox16u>(3, c.table[c.index]));
  }
  Mox16u value = 7;
  int index = 7;
  const Mox16u table[] = {1};
  EXPECT_EQ(moxsFindNearestOne_16u(1, &value, &index, table, 0), moxStatusBadLength);
  EXPECT_EQ(moxsFindNearestOne_16u(1, &value, nullptr, table, 1), moxStatusNullPointer);
  EXPECT_EQ(moxsFindNearest_16u(&value, &value, &index, 0, table, 1), moxStatusBadLength);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(index, 7);
}

}  // namespace
}  // namespace mox::test
