/*
 * Tests four steps of a trellis decoder, each against a plain reference or hand-worked values.
 * Their tables share packed formats: the point search yields a distance in the low 16 bits with a
 * candidate index above it, the table builder reads two such tables and packs a distance sum above
 * two indices, and the state update adds that sum to path metrics and records the indices with the
 * source state. The metric update then subtracts the minimum and resets its input to 0xFFFF, the
 * start value the state update competes against. The tests make their own inputs and do not depend
 * on one another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mox/small_filters.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Candidate offsets, in grid steps of 256 from the reference point.
constexpr int kOffsets[12][2] = {{0, 0}, {1, 0},  {1, 1}, {0, 1},  {0, 2},  {1, 2},
                                 {2, 1}, {1, -1}, {2, 0}, {-1, 0}, {0, -1}, {-1, 1}};

// Each square is shifted before the two are added, so the dropped bits differ from shifting the
// sum. An offset of 128 on both axes gives 1024 + 1024 = 2048.
int distanceTo(Mox16sc point, int xr, int yr, int index) {
  const int dx = point.re - (xr + 256 * kOffsets[index][0]);
  const int dy = point.im - (yr + 256 * kOffsets[index][1]);
  return (dx * dx >> 4) + (dy * dy >> 4);
}

TEST(GetVarPoint, FindsTheNearestPointOfEachSubset) {
  // Labels by grid position: a pattern in which the candidates that share a label are paired as
  // the decoder expects.
  const Mox8u labels[16] = {0, 1, 2, 3, 4, 5, 6, 7, 2, 3, 0, 1, 6, 7, 4, 5};
  Random random(5);
  for (int trial = 0; trial < 300; ++trial) {
    for (const int states : {16, 32, 64}) {
      const Mox16sc point = {static_cast<Mox16s>(random.bits()),
                             static_cast<Mox16s>(random.bits())};
      Mox16sc reference;
      // The fill value exposes writes to unused entries: with 16 states four entries are set and
      // the other four must keep it.
      std::vector<Mox32u> table(8, 0xDEADBEEF);
      ASSERT_EQ(moxsGetVarPointDV_16sc(&point, &reference, table.data(), labels, states),
                moxStatusOk);
      // This picks the grid value at or below the coordinate, where grid values are 128 plus
      // multiples of 256. For 300 the low byte is 44, 44 ^ 128 is 172, and the result is 128.
      const int xr = point.re - ((point.re & 255) ^ 128), yr = point.im - ((point.im & 255) ^ 128);
      // The stored reference wraps to 16 bits, so -32768 gives -32896 and is stored as 32640. The
      // distances below still use the unwrapped value.
      EXPECT_EQ(reference.re, static_cast<Mox16s>(xr));
      EXPECT_EQ(reference.im, static_cast<Mox16s>(yr));
      // The grid position modulo 4 selects the label. xr = 128 gives column 2 and yr = -128 gives
      // row 1, which is labels[6].
      const int c = ((xr - 128) / 256 + 2) & 3, r = ((yr - 128) / 256 + 2) & 3;
      const int mask = states == 16 ? 3 : 7;
      const auto labelOf = [&](int dc, int dr) {
        return labels[4 * ((r + dr) & 3) + ((c + dc) & 3)] & mask;
      };
      std::vector<Mox32u> expected(8, 0xDEADBEEF);
      for (int i = 0; i < 4; ++i)
        expected[labelOf(kOffsets[i][0], kOffsets[i][1])] =
            distanceTo(point, xr, yr, i) | Mox32u(i) << 16;
      if (states != 16) {
        // Candidates i and i + 4 share a label, read at these positions modulo 4. It works because
        // the table repeats a label two columns over and two rows down: (2, 1) and (0, 3) agree.
        const int place[4][2] = {{0, 2}, {1, 2}, {0, 3}, {1, 3}};
        for (int i = 4; i < 8; ++i) {
          const int inner = distanceTo(point, xr, yr, i), outer = distanceTo(point, xr, yr, i + 4);
          // On a tie the outer candidate i + 4 wins, because the comparison is strict.
          expected[labelOf(place[i - 4][0], place[i - 4][1])] =
              inner < outer ? inner | Mox32u(i) << 16 : outer | Mox32u(i + 4) << 16;
        }
      }
      EXPECT_EQ(table, expected) << point.re << "," << point.im << " states " << states;
    }
  }
  const Mox16sc onPoint = {128, -128}, centre = {256, 0};
  Mox16sc reference;
  Mox32u table[8] = {};
  ASSERT_EQ(moxsGetVarPointDV_16sc(&onPoint, &reference, table, labels, 16), moxStatusOk);
  EXPECT_EQ(reference.re, 128);
  EXPECT_EQ(reference.im, -128);
  // A point on the grid has distance 0 to candidate 0, so the whole packed entry is zero.
  EXPECT_EQ(table[labels[4 * 1 + 2] & 3], 0u);
  ASSERT_EQ(moxsGetVarPointDV_16sc(&centre, &reference, table, labels, 16), moxStatusOk);
  // The centre of a grid square is 128 away from its four corners on both axes, and the corners
  // fall into four different subsets.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(table[i] & 0xFFFF, 2048u);
  EXPECT_EQ(moxsGetVarPointDV_16sc(&centre, &reference, table, nullptr, 16), moxStatusNullPointer);
}

// The subset table by its definition, for any rotation; empty where a pair would lie outside the
// two 8-entry point tables.
std::vector<Mox32u> subsetsOf(const std::vector<Mox32u>& points, int states, int rotation) {
  // j indexes the first eight points and k, from j1, the second eight. For a = 5 these are 1 and
  // (5 + 1) & 3 = 2.
  const auto j0 = [](int a) { return a >> 2; };
  const auto j1 = [](int a) { return (a + (a >> 2)) & 3; };
  const int entries = states == 16 ? 8 : states == 32 ? 16 : 32;
  std::vector<Mox32u> table(entries);
  for (int s = 0; s < entries; ++s) {
    std::vector<std::pair<int, int>> pairs;
    int a = s ^ rotation;
    if (states == 16) {
      pairs = {{j0(a), j1(a)}, {(j0(a) + 2) & 3, (j1(a) + 2) & 3}};
    } else {
      // With 32 states the upper eight entries move up by 16 after the rotation, and four pairs
      // compete instead of two. Entry 8 at rotation 0 has a = 24 and tries (4, 0), (0, 4), (6, 2)
      // and (2, 6).
      if (states == 32 && s >= 8) a += 16;
      if (states == 32) pairs = {{j0(a ^ 8), j1(a ^ 8)}, {(j0(a ^ 8) + 4) & 7, j1(a ^ 8) + 4}};
      pairs.push_back({j0(a), j1(a)});
      pairs.push_back({(j0(a) + 4) & 7, j1(a) + 4});
    }
    long best = -1;
    Mox32u entry = 0;
    // All pairs are checked before any point is read, and one bad pair empties the whole table. A
    // negative rotation fails here through a negative j.
    for (const auto& [j, k] : pairs)
      if (j < 0 || j > 7 || k < 0 || k > 7) return {};
    for (const auto& [j, k] : pairs) {
      const long sum = (points[j] & 0xFFFF) + (points[8 + k] & 0xFFFF);
      // The sum is compared at full width and cut to 16 bits only when packed. Ties keep the
      // earlier pair, so the order of the pairs matters.
      if (best < 0 || sum < best) {
        best = sum;
        entry = Mox32u(sum & 0xFFFF) << 16 | ((points[8 + k] >> 16) & 0xFF) << 8 |
                ((points[j] >> 16) & 0xFF);
      }
    }
    table[s] = entry;
  }
  return table;
}

TEST(BuildSymblTable, PicksTheNearestPairForEveryRotation) {
  Random random(9);
  // A count of 7 is handled like 64, with 32 entries.
  for (const int states : {16, 32, 64, 7}) {
    const int entries = states == 16 ? 8 : states == 32 ? 16 : 32;
    // Sums beyond 16 bits are compared whole; a rotation is refused only where a pair would read
    // outside the point tables (for 16 states from 32 on, so 8 to 31 are computed).
    int accepted = 0;
    for (int rotation = -2; rotation < 70; ++rotation) {
      std::vector<Mox32u> points(16);
      // About a quarter of the distances are 0xFFFF, so sums such as 65535 + 65535 go past 16
      // bits.
      for (int i = 0; i < 16; ++i)
        points[i] =
            Mox32u(random.below(4) ? random.below(40000) : 0xFFFF) | Mox32u(random.below(12)) << 16;
      Guarded<Mox32u> table(entries);
      const std::vector<Mox32u> want = subsetsOf(points, states, rotation);
      const MoxStatus status =
          moxsBuildSymblTableDV4D_16sc(Guarded<Mox32u>(points), table, states, rotation);
      if (want.empty()) {
        EXPECT_EQ(status, moxStatusBadArgument) << "states " << states << " rotation " << rotation;
        EXPECT_TRUE(table.untouched());
        continue;
      }
      ++accepted;
      ASSERT_EQ(status, moxStatusOk) << "states " << states << " rotation " << rotation;
      EXPECT_EQ(table.values(), want) << "states " << states << " rotation " << rotation;
    }
    // The accepted rotations are 0 to 31 for 16 and 64 states, but 0 to 15 for 32 states, where
    // the added 16 would push rotation 16 to j = 10.
    EXPECT_EQ(accepted, states == 16 ? 32 : entries);
    const std::vector<Mox32u> points(16);
    Guarded<Mox32u> table(entries);
    EXPECT_EQ(moxsBuildSymblTableDV4D_16sc(points.data(), nullptr, states, -1),
              moxStatusNullPointer);
    EXPECT_TRUE(table.untouched());
  }
  // Two pairs whose 16-bit remainders would order them the other way round.
  std::vector<Mox32u> points(16);
  points[0] = 0xFFFF, points[8] = 0x0002;   // pair (0, 0): 65537, remainder 1
  points[2] = 0x0100, points[10] = 0x0100;  // pair (2, 2): 512
  Mox32u table[8];
  ASSERT_EQ(moxsBuildSymblTableDV4D_16sc(points.data(), table, 16, 0), moxStatusOk);
  EXPECT_EQ(table[0] >> 16, 512u);
}

// Add-compare-select by its definition.
void selectReference(const std::vector<Mox16u>& metric, const std::vector<Mox8u>& next,
                     std::vector<Mox16u>& newMetric, const std::vector<Mox32u>& subsets,
                     std::vector<Mox32u>& history, int states, int offset) {
  const int branches = states == 16 ? 4 : states == 32 ? 8 : 16;
  // With 32 states the first four states have fixed successors that cover each target once. They
  // overwrite without comparing, so they must run before the others; the old contents of newMetric
  // and their entries in next play no part.
  const Mox8u fixed[4][8] = {{0, 4, 9, 13, 2, 6, 11, 15},
                             {16, 20, 25, 29, 18, 22, 27, 31},
                             {1, 5, 8, 12, 3, 7, 10, 14},
                             {17, 21, 24, 28, 19, 23, 26, 30}};
  for (int i = 0; i < states; ++i) {
    for (int k = 0; k < branches; ++k) {
      // Even and odd states use alternate entries, so branch k of an odd state reads 2k + 1.
      const Mox32u entry = subsets[2 * k + i % 2];
      if (states == 32 && i < 4) {
        newMetric[fixed[i][k]] = static_cast<Mox16u>(metric[i] + (entry >> 16));
        history[offset + fixed[i][k]] = (entry & 0xFFFF) | Mox32u(i) << 16;
        continue;
      }
      const int to = next[branches * i + k];
      // Here the branch metric is signed and the sum does not wrap: 0xFFFF counts as -1, and a sum
      // above 65535 loses.
      long candidate = metric[i] + static_cast<int16_t>(entry >> 16);
      // With 16 states the metric is unsigned and the sum wraps, so 65535 + 10 competes as 9.
      if (states == 16) candidate = (metric[i] + (entry >> 16)) % 65536;
      // Ties keep the earlier state and branch, and a candidate of 0xFFFF never replaces the
      // initial 0xFFFF.
      if (candidate < newMetric[to]) {
        newMetric[to] = static_cast<Mox16u>(candidate);
        history[offset + to] = (entry & 0xFFFF) | Mox32u(i) << 16;
      }
    }
  }
}

TEST(CalcStates, AddsComparesAndSelects) {
  Random random(11);
  for (const int states : {16, 32, 64}) {
    const int branches = states == 16 ? 4 : states == 32 ? 8 : 16;
    const int entries = states == 16 ? 8 : states == 32 ? 16 : 32;
    for (int trial = 0; trial < 20; ++trial) {
      std::vector<Mox16u> metric(states), newMetric(states, 0xFFFF);
      std::vector<Mox8u> next(states * branches);
      // Only the middle third of history is addressed by the offset; the whole vector is compared,
      // so a write outside it shows.
      std::vector<Mox32u> subsets(entries), history(3 * states, 7);
      for (auto& m : metric) m = static_cast<Mox16u>(random.below(trial % 2 ? 65536 : 50));
      // Few successors, so that branches of one state meet and ties are common.
      for (auto& n : next) n = static_cast<Mox8u>(random.below(trial % 3 ? states : 3));
      for (auto& s : subsets)
        s = Mox32u(random.below(trial % 2 ? 65536 : 20)) << 16 | Mox32u(random.below(65536));
      // Starting at 30 lets some targets keep their old metric and history, because candidates
      // here range from 0 to 68.
      if (trial == 0) newMetric.assign(states, 30);
      auto expectedMetric = newMetric;
      auto expectedHistory = history;
      selectReference(metric, next, expectedMetric, subsets, expectedHistory, states, states);
      ASSERT_EQ(moxsCalcStatesDV_16sc(metric.data(), next.data(), newMetric.data(), subsets.data(),
                                      history.data(), states, states),
                moxStatusOk);
      EXPECT_EQ(newMetric, expectedMetric) << states << " trial " << trial;
      EXPECT_EQ(history, expectedHistory) << states << " trial " << trial;
    }
  }
  Mox16u metric[1] = {};
  Mox8u next[1] = {};
  Mox32u table[2] = {}, history[1] = {5};
  // Zero states are accepted as nothing to do, and history keeps its 5.
  EXPECT_EQ(moxsCalcStatesDV_16sc(metric, next, metric, table, history, 0, 0), moxStatusOk);
  EXPECT_EQ(history[0], 5u);
  EXPECT_EQ(moxsCalcStatesDV_16sc(metric, next, nullptr, table, history, 16, 0),
            moxStatusNullPointer);
}

TEST(CalcStates, TheFirstStrictMinimumWinsWithinAState) {
  // State 0 reaches state 1 by branches 0 and 1; the later branch is worse and must not win.
  std::vector<Mox16u> metric(16, 100), newMetric(16, 0xFFFF);
  // The other branches all lead to state 15, so state 1 sees only 100 + 5 = 105 and then 100 + 9 =
  // 109.
  std::vector<Mox8u> next(64, 15);
  next[0] = 1;
  next[1] = 1;
  std::vector<Mox32u> subsets(8);
  subsets[0] = 5u << 16 | 0xAA;  // branch 0, even states
  subsets[2] = 9u << 16 | 0xBB;  // branch 1
  std::vector<Mox32u> history(16);
  ASSERT_EQ(moxsCalcStatesDV_16sc(metric.data(), next.data(), newMetric.data(), subsets.data(),
                                  history.data(), 16, 0),
            moxStatusOk);
  EXPECT_EQ(newMetric[1], 105);
  EXPECT_EQ(history[1], 0xAAu);
}

TEST(UpdatePathMetrics, NormalisesExactlyTheStates) {
  // Every count other than 16 and 32 works on 64 entries.
  for (const int states : {1, 5, 16, 32, 63, 64, 100, 0, -3}) {
    SCOPED_TRACE(states);
    const int n = states == 16 || states == 32 ? states : 64;
    std::vector<Mox16u> values(n);
    Random random(states);
    for (auto& v : values) v = static_cast<Mox16u>(1000 + random.below(60000));
    // The other values are at least 1000, so 999 is the minimum and occurs twice; the index must
    // name the first occurrence, n / 2.
    values[n / 2] = values[n - 1] = 999;
    Guarded<Mox16u> metrics(values), normalised(n);
    Mox16u minimum = 0;
    Mox8u index = 0;
    ASSERT_EQ(moxsUpdatePathMetricsDV_16u(metrics, &minimum, &index, normalised, states),
              moxStatusOk);
    EXPECT_EQ(minimum, 999);
    EXPECT_EQ(index, n / 2);
    for (int i = 0; i < n; ++i) {
      EXPECT_EQ(normalised[i], values[i] - 999);
      // The input is left at 0xFFFF throughout, ready to be the target of the next selection.
      EXPECT_EQ(metrics[i], 0xFFFF);
    }
  }
  std::vector<Mox16u> same(16, 3);
  Mox16u minimum;
  Mox8u index;
  // Input and output are the same array here, so the normalised values must survive the reset: 3 -
  // 3 = 0, not 0xFFFF.
  ASSERT_EQ(moxsUpdatePathMetricsDV_16u(same.data(), &minimum, &index, same.data(), 16),
            moxStatusOk);
  EXPECT_EQ(same, std::vector<Mox16u>(16, 0));
  Guarded<Mox16u> untouched(4);
  EXPECT_EQ(moxsUpdatePathMetricsDV_16u(untouched, nullptr, &index, untouched, 0),
            moxStatusNullPointer);
  EXPECT_TRUE(untouched.untouched());
}

}  // namespace
}  // namespace mox::test
