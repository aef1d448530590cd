#include "filter/convolution/direct_correlation.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// The rounded products of one output, t(i) for i counting along the anchored operand.
using Terms = std::vector<Mox32f>;

Mox32f sequentialSum(const Terms& t) {
  Mox32f s = 0;
  for (const Mox32f v : t) s += v;
  return s;
}

Mox32f pairedQuadSum(const Terms& t) {
  Mox32f s = 0;
  size_t g = 0;
  for (; g + 3 < t.size(); g += 4) s = (t[g + 1] + t[g + 3]) + (s + (t[g] + t[g + 2]));
  for (; g < t.size(); ++g) s += t[g];
  return s;
}

Mox32f fourLaneSum(const Terms& t, int j) {
  Mox32f p[4] = {0, 0, 0, 0};
  for (size_t i = 0; i < t.size(); ++i) p[(i + j) % 4] += t[i];
  return (p[0] + p[1]) + (p[2] + p[3]);
}

bool sameBits(Mox32f a, Mox32f b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Tail kernels: every output in four-lane order, both store directions the same values; the
// arrays hold exactly the elements read.
TEST(CrossCorrKernels, TailRunsAddInFourLanes) {
  for (const int len : {1, 3, 8, 9, 20, 40, 77})
    for (const int count : {1, 7, 8, 9, len})
      for (const Placement placement : kPlacements) {
        if (count > len) continue;
        SCOPED_TRACE(testing::Message() << len << " terms, " << count << " outputs, " << placement);
        const auto xs = randomSignal<Mox32f>(len, len), ys = randomSignal<Mox32f>(len, count);
        const Guarded<Mox32f> x(xs, placement), y(ys, placement);
        Guarded<Mox32f> pos(count, placement), neg(count, placement);
        ownsCrossCorrDirect_32f_TailPos(y, x, len, pos, count);
        ownsCrossCorrDirect_32f_TailNeg(y, x, len, neg + (count - 1), count);
        for (int j = 0; j < count; ++j) {
          Terms t;
          for (int i = 0; i < len - j; ++i) t.push_back(xs[i] * ys[i + j]);
          EXPECT_TRUE(sameBits(pos[j], fourLaneSum(t, j))) << j;
          EXPECT_TRUE(sameBits(neg[count - 1 - j], pos[j])) << j;
        }
      }
}

// Full kernels: the stretches follow the address of dst; FullNeg slides backward and reads
// pX[-(count - 1)] .. pX[len - 1] only.
TEST(CrossCorrKernels, FullRunsFollowTheDestination) {
  const int kLens[] = {1, 4, 5, 13, 64};
  const int kCounts[] = {1, 3, 8, 9, 10, 16, 17, 20, 41};
  for (const int len : kLens)
    for (const int count : kCounts)
      for (const size_t gap : {0, 4, 8, 12}) {
        SCOPED_TRACE(testing::Message() << len << " terms, " << count << " outputs, dst +" << gap);
        Guarded<Mox32f> pos(count, {Placement::AtStart, gap}),
            neg(count, {Placement::AtStart, gap});
        const auto anchored = randomSignal<Mox32f>(len, 5),
                   sliding = randomSignal<Mox32f>(len + count - 1, 6);
        const Guarded<Mox32f> a(anchored), s(sliding);
        ownsCrossCorrDirect_32f_FullPos(s, a, len, pos, count);
        ownsCrossCorrDirect_32f_FullNeg(s + (count - 1), a, len, neg, count);
        const auto address = reinterpret_cast<uintptr_t>(static_cast<Mox32f*>(pos));
        const int head =
            address % 16 ? std::min(static_cast<int>(16 - address % 16) / 4, count - 1) : 0;
        const int blocked = count - ((count - head - 1) % 8 + 1);
        for (int j = 0; j < count; ++j) {
          Terms forward, backward;
          for (int i = 0; i < len; ++i) {
            forward.push_back(anchored[i] * sliding[i + j]);
            backward.push_back(anchored[i] * sliding[count - 1 + i - j]);
          }
          const bool quads = j >= head && j < blocked;
          EXPECT_TRUE(sameBits(pos[j], quads ? pairedQuadSum(forward) : sequentialSum(forward)))
              << j;
          EXPECT_TRUE(sameBits(neg[j], quads ? pairedQuadSum(backward) : sequentialSum(backward)))
              << j;
        }
      }
}

// Complex double kernels: every output the plain sum of conj(x) * y in increasing i, each part of a
// term two rounded products added once, whatever the pairing of the outputs; shrinking runs with
// fewer than 3 terms or outputs add each product on its own.
TEST(CrossCorrKernels, ComplexDoubleRunsAddInSequence) {
  const auto same = [](Mox64fc a, Mox64fc b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  const auto term = [](Mox64fc x, Mox64fc y, Mox64fc& sum) {
    sum.re += x.re * y.re + x.im * y.im;
    sum.im += x.re * y.im - x.im * y.re;
  };
  for (const int len : {1, 2, 5, 16})
    for (const int count : {1, 2, 3, 5, len}) {
      if (count > len) continue;
      SCOPED_TRACE(testing::Message() << len << " terms, " << count << " outputs");
      const auto xs = randomSignal<Mox64fc>(len + count - 1, 21);
      const auto ys = randomSignal<Mox64fc>(len + count - 1, 22);
      const Guarded<Mox64fc> x(xs), y(ys);
      Guarded<Mox64fc> tailPos(count), tailNeg(count), fullPos(count), fullNeg(count);
      ownsCrossCorrDirect_64fc_TailPos(y, x, len, tailPos, count);
      ownsCrossCorrDirect_64fc_TailNeg(x, y, len, tailNeg + (count - 1), count);
      ownsCrossCorrDirect_64fc_FullPos(y, x, len, fullPos, count);
      ownsCrossCorrDirect_64fc_FullNeg(x + (count - 1), y, len, fullNeg, count);
      for (int j = 0; j < count; ++j) {
        Mox64fc pos{0, 0}, neg{0, 0}, full{0, 0}, back{0, 0};
        const bool small = len < 3 || count < 3;
        for (int i = 0; i < len - j; ++i) {
          if (!small) {
            term(xs[i], ys[i + j], pos);
            term(xs[i + j], ys[i], neg);
            continue;
          }
          const Mox64fc a = xs[i], b = ys[i + j], c = xs[i + j], d = ys[i];
          pos.re += a.re * b.re;
          pos.re += a.im * b.im;
          pos.im += a.re * b.im;
          pos.im -= a.im * b.re;
          neg.re += c.re * d.re;
          neg.re += c.im * d.im;
          neg.im -= c.im * d.re;
          neg.im += c.re * d.im;
        }
        for (int i = 0; i < len; ++i) {
          term(xs[i], ys[i + j], full);
          term(xs[count - 1 + i - j], ys[i], back);
        }
        EXPECT_TRUE(same(tailPos[j], pos)) << j;
        EXPECT_TRUE(same(tailNeg[count - 1 - j], neg)) << j;
        EXPECT_TRUE(same(fullPos[j], full)) << j;
        EXPECT_TRUE(same(fullNeg[j], back)) << j;
      }
    }
}

}  // namespace
}  // namespace mox::test
