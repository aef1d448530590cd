/*
 * Pins down how a transform length is split into radix stages and which algorithm a length gets,
 * against tables of expected plans. Lengths go through factorise alone first, then through
 * mixedRadixShape. The shape it fills is what mixedRadixWorkBytes, firstPassOffsetCount and
 * fillFirstPassOffsets read, so it has to be built before them. Two helpers flatten a shape to
 * plain lists, so a mismatch shows the whole plan at once. The last test checks only the choice of
 * path, for complex and for real lengths; no transform runs here.
 */
#include "transform/dft/mixed_radix_shape.h"

#include <gtest/gtest.h>

#include <vector>

namespace mox::test {
namespace {

// In the expected plans radix * subLen * stride is the whole length, stride is the product of the
// radices before, and the last subLen is the first pass. For 2100 the stage {5, 20, 21, 3} gives 5
// * 20 * 21 = 2100, with 21 = 7 * 3.
struct Stage {
  int radix, subLen, stride, blocks;
  friend bool operator==(const Stage&, const Stage&) = default;
  // GoogleTest finds this operator by argument-dependent lookup and prints a failed plan as tuples
  // instead of raw bytes.
  friend std::ostream& operator<<(std::ostream& out, const Stage& s) {
    return out << "(" << s.radix << ", " << s.subLen << ", " << s.stride << ", " << s.blocks << ")";
  }
};

std::vector<Stage> stagesOf(const MixedRadixShape& shape) {
  std::vector<Stage> stages;
  // Only the first stageCount entries belong to the plan. The first pass is not among them and is
  // compared separately through firstPassLen.
  for (int k = 0; k < shape.stageCount; ++k) {
    const StageShape& s = shape.stages[k];
    stages.push_back({s.radix, s.subLen, s.stride, s.blocks});
  }
  return stages;
}

std::vector<int> radicesOf(const MixedRadixShape& shape) {
  std::vector<int> radices;
  for (int k = 0; k < shape.stageCount; ++k) radices.push_back(shape.stages[k].radix);
  return radices;
}

TEST(MixedRadixShape, FactorsComeInTheOrderFound) {
  struct Case {
    int length;
    Precision precision;
    std::vector<int> factors;
    int rest;
  };
  // The factors and the rest multiply back to the length. An odd power of two puts its 2 before
  // the 4s (24 = 2 * 4 * 3), and a single 2 joins a 3 as radix 6 (90 = 6 * 3 * 5).
  const Case cases[] = {
      {60, Precision::Single, {4, 3}, 5},
      {90, Precision::Single, {6, 3}, 5},
      {24, Precision::Single, {2, 4}, 3},
      {2100, Precision::Single, {4, 3, 5, 5}, 7},
      {18, Precision::Single, {6}, 3},
      {106, Precision::Double, {2}, 53},
      {212, Precision::Single, {4}, 53},
      {48, Precision::Single, {4, 4}, 3},
      {1156, Precision::Double, {4, 17}, 17},
      {969, Precision::Single, {3, 17}, 19},
      {37800, Precision::Single, {2, 4, 3, 3, 3, 5, 5}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    MixedRadixShape shape{};
    ASSERT_TRUE(factorise(c.length, c.precision, false, shape));
    EXPECT_EQ(radicesOf(shape), c.factors);
    EXPECT_EQ(shape.firstPassLen, c.rest);
  }
  // Out of order, 2 and 3 stay apart.
  MixedRadixShape shape{};
  ASSERT_TRUE(factorise(37800, Precision::Single, true, shape));
  EXPECT_EQ(radicesOf(shape), (std::vector<int>{2, 4, 3, 3, 3, 5, 5}));
  // 2250 has a single 2 and two 3s, the pattern that makes 90 start with a 6 in order.
  ASSERT_TRUE(factorise(18 * 125, Precision::Single, true, shape));
  EXPECT_EQ(radicesOf(shape), (std::vector<int>{2, 3, 3, 5, 5}));
  EXPECT_EQ(shape.firstPassLen, 5);
}

TEST(MixedRadixShape, LengthsBeyondTheLimitsAreRefused) {
  MixedRadixShape shape{};
  // 2 x 53: 53 is above the 32f remainder limit of a length that 4 does not divide.
  EXPECT_FALSE(factorise(106, Precision::Single, false, shape));
  EXPECT_FALSE(factorise(53, Precision::Single, false, shape));       // no factor at all
  EXPECT_FALSE(factorise(53 * 59, Precision::Single, false, shape));  // divisor above 50
  // The same length passes in double precision, so the divisor limit depends on the precision.
  EXPECT_TRUE(factorise(53 * 59, Precision::Double, false, shape));
  EXPECT_FALSE(factorise(4 * 151, Precision::Single, false, shape));  // remainder above 150
  EXPECT_FALSE(factorise(134217727, Precision::Single, false, shape));
  // In order, 212 factors as 4 with the rest 53, so this refusal comes from the out-of-order flag
  // alone.
  EXPECT_FALSE(factorise(4 * 53, Precision::Single, true, shape));  // out of order: 50
}

TEST(MixedRadixShape, StagesOfTheWorkedPlans) {
  struct Case {
    int length;
    Precision precision;
    std::vector<Stage> stages;
    int firstPass;
    int64_t workBytes;
    std::vector<Mox32u> offsets;  // the first ones
  };
  // blocks equals stride until a stage is taken one row at a time; there it restarts at 1 and then
  // counts within the row. In the 37800 plan the stage of stride 21 has 1 block, so the later ones
  // have 63 / 21 = 3, 189 / 21 = 9 and 945 / 21 = 45. The stages of the two 1156 plans differ only
  // in this: 17 blocks in 32f, 1 in 64f.
  const Case cases[] = {
      {48, Precision::Single, {{3, 16, 1, 1}}, 16, 48 * 8 + 128, {0}},
      {96, Precision::Single, {{3, 32, 1, 1}, {4, 8, 3, 3}}, 8, 896, {0, 1, 2}},
      {90, Precision::Single, {{5, 18, 1, 1}, {3, 6, 5, 5}}, 6, 90 * 8 + 128, {0, 1, 2, 3, 4}},
      {60, Precision::Single, {{5, 12, 1, 1}, {3, 4, 5, 5}}, 4, 60 * 8 + 128, {0, 1, 2, 3, 4}},
      {596, Precision::Single, {{149, 4, 1, 1}}, 4, 9664, {0}},
      {969, Precision::Single, {{3, 323, 1, 1}, {17, 19, 3, 3}}, 19, 8032, {0, 1, 2}},
      {1156, Precision::Single, {{17, 68, 1, 1}, {17, 4, 17, 17}}, 4, 9920, {0, 1, 2, 16}},
      {1156, Precision::Double, {{17, 68, 1, 1}, {17, 4, 17, 1}}, 4, 19168, {0}},
      {2100,
       Precision::Single,
       {{7, 300, 1, 1}, {3, 100, 7, 1}, {5, 20, 21, 3}, {5, 4, 105, 15}},
       4,
       16928,
       {0, 21, 42, 63, 84, 7, 28, 49, 70, 91, 14, 35, 56, 77, 98}},
      {2100,
       Precision::Double,
       {{7, 300, 1, 1}, {3, 100, 7, 1}, {5, 20, 21, 3}, {5, 4, 105, 15}},
       4,
       33728,
       {0, 21, 42, 63, 84, 7}},
      {37800,
       Precision::Single,
       {{7, 5400, 1, 1},
        {3, 1800, 7, 1},
        {3, 600, 21, 1},
        {3, 200, 63, 3},
        {5, 40, 189, 9},
        {5, 8, 945, 45}},
       8,
       37800 * 8 + 128,
       {0, 189, 378, 567, 756, 63}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.length << (c.precision == Precision::Single ? " 32f" : " 64f"));
    MixedRadixShape shape{};
    ASSERT_TRUE(mixedRadixShape(c.length, c.precision, false, shape));
    EXPECT_EQ(stagesOf(shape), c.stages);
    EXPECT_EQ(shape.firstPassLen, c.firstPass);
    // Without a generic radix the size is one complex value per point plus 128 bytes: 2100 * 8 +
    // 128 = 16928 in 32f, 2100 * 16 + 128 = 33728 in 64f. Radix 149 in the 596 plan adds 149 * 32
    // = 4768 to 4896, which gives 9664.
    EXPECT_EQ(mixedRadixWorkBytes(c.length, c.precision, shape), c.workBytes);
    std::vector<Mox32u> offsets(firstPassOffsetCount(shape));
    fillFirstPassOffsets(shape, offsets.data());
    // A list shorter than the table that ends in the table's last index stands for the whole
    // identity, as {0, 1, 2, 16} does for 17 entries. Any other list is compared as a prefix: for
    // 2100 the entries step by 21, the stride of a radix-5 stage, and after five of them start
    // again at 7, the stride of the radix-3 stage.
    if (c.offsets.size() < offsets.size() && c.offsets.back() == offsets.size() - 1) {
      // 0 .. count - 1 in order.
      for (size_t b = 0; b < offsets.size(); ++b) EXPECT_EQ(offsets[b], b);
    } else {
      ASSERT_GE(offsets.size(), c.offsets.size());
      EXPECT_EQ(std::vector<Mox32u>(offsets.begin(), offsets.begin() + c.offsets.size()),
                c.offsets);
    }
  }
}

TEST(MixedRadixShape, OutOfOrderKeepsTheFactorOrder) {
  MixedRadixShape shape{};
  ASSERT_TRUE(mixedRadixShape(2100, Precision::Single, true, shape));
  // Here blocks is the product of the later radices: 3 * 5 * 5 = 75, then 25, 5 and 1.
  EXPECT_EQ(stagesOf(shape),
            (std::vector<Stage>{{4, 525, 1, 75}, {3, 175, 4, 25}, {5, 35, 12, 5}, {5, 7, 60, 1}}));
  EXPECT_EQ(shape.firstPassLen, 7);
  EXPECT_EQ(mixedRadixWorkBytes(2100, Precision::Single, shape), 0);
  ASSERT_TRUE(mixedRadixShape(37800, Precision::Single, true, shape));
  std::vector<int> blocks;
  for (const Stage& s : stagesOf(shape)) blocks.push_back(s.blocks);
  // For this length the product leaves out the last radix, 4 * 3 * 3 * 3 * 5 = 540, so the last
  // two stages both have 1 block.
  EXPECT_EQ(blocks, (std::vector<int>{540, 135, 45, 15, 5, 1, 1}));
  // A generic radix costs its scratch once, never the blocked one.
  ASSERT_TRUE(mixedRadixShape(4 * 17 * 37, Precision::Single, true, shape));
  EXPECT_EQ(mixedRadixWorkBytes(4 * 17 * 37, Precision::Single, shape), 37 * 8 + 128);
}

TEST(MixedRadixShape, PathByLength) {
  struct Case {
    int n;
    DftPath single, twice;
  };
  // Near the top, 67108859 is 2^26 - 5, and its chirp-z convolution needs 2n - 1 points rounded up
  // to 2^27: taken in 32f, refused in 64f. 33554393 needs 2^26 and passes in both. The power of
  // two 2^29 needs no convolution and is not bound by this.
  const Case complexCases[] = {
      {1, DftPath::Codelet, DftPath::Codelet},
      {16, DftPath::Codelet, DftPath::Codelet},
      {17, DftPath::Direct, DftPath::Direct},
      {32, DftPath::Fft, DftPath::Fft},
      {2048, DftPath::Fft, DftPath::Fft},
      {53, DftPath::Bluestein, DftPath::Direct},
      {106, DftPath::Bluestein, DftPath::MixedRadix},
      {212, DftPath::MixedRadix, DftPath::MixedRadix},
      {4099, DftPath::Bluestein, DftPath::Bluestein},
      {134217727, DftPath::TooLong, DftPath::TooLong},
      {1 << 29, DftPath::Fft, DftPath::Fft},
      {67108859, DftPath::Bluestein, DftPath::TooLong},
      {33554393, DftPath::Bluestein, DftPath::Bluestein},
  };
  for (const Case& c : complexCases) {
    SCOPED_TRACE(c.n);
    MixedRadixShape shape{};
    EXPECT_EQ(complexDftPath(c.n, Precision::Single, shape), c.single);
    EXPECT_EQ(complexDftPath(c.n, Precision::Double, shape), c.twice);
  }
  // Real: even lengths run their half, odd ones their own length.
  struct RealCase {
    int n;
    DftPath path;
    bool half;
  };
  // The path is that of the length actually run: 212 runs 106 points and gets Bluestein, 424 runs
  // 212 and gets the mixed radix. 64 is even, but as a power of two it keeps its own length, so
  // half is false.
  const RealCase realCases[] = {
      {18, DftPath::Codelet, true},     {34, DftPath::Direct, true},
      {51, DftPath::MixedRadix, false}, {53, DftPath::Bluestein, false},
      {47, DftPath::Direct, false},     {212, DftPath::Bluestein, true},
      {424, DftPath::MixedRadix, true}, {64, DftPath::Fft, false},
  };
  for (const RealCase& c : realCases) {
    SCOPED_TRACE(c.n);
    MixedRadixShape shape{};
    // Left unset, so realDftPath has to write it whichever path it returns.
    bool half;
    EXPECT_EQ(realDftPath(c.n, Precision::Single, shape, half), c.path);
    EXPECT_EQ(half, c.half);
  }
}

}  // namespace
}  // namespace mox::test
