#include "filter/convolution/direct_autocorrelation.h"
#include "filter/convolution/direct_correlation.h"

#include <cmath>
#include <cstring>
#include <type_traits>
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

// Full kernels: the stretches follow the position of dst that the call gives; FullNeg slides
// backward and reads pX[-(count - 1)] .. pX[len - 1] only.
TEST(CrossCorrKernels, FullRunsFollowTheDestination) {
  const int kLens[] = {1, 4, 5, 13, 64};
  const int kCounts[] = {1, 3, 8, 9, 10, 16, 17, 20, 41};
  for (const int len : kLens)
    for (const int count : kCounts)
      for (const size_t gap : {0, 4, 8, 12}) {
        SCOPED_TRACE(testing::Message() << len << " terms, " << count << " outputs, dst +" << gap);
        Guarded<Mox32f> pos(count), neg(count);
        const auto anchored = randomSignal<Mox32f>(len, 5),
                   sliding = randomSignal<Mox32f>(len + count - 1, 6);
        const Guarded<Mox32f> a(anchored), s(sliding);
        const Where where{true, 0, gap};
        ownsCrossCorrDirect_32f_FullPos(s, a, len, pos, count, where);
        ownsCrossCorrDirect_32f_FullNeg(s + (count - 1), a, len, neg, count, where);
        const int head = gap ? std::min(static_cast<int>(16 - gap) / 4, count - 1) : 0;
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

// Double kernels: outputs next to an end that lies off a 16-byte boundary (by the positions that
// the call gives) are even + odd sums; the
// full region adds passes of four as ((P2 + P1) + P3) + (s + P0), and the last (FullPos) or first
// (FullNeg) of an odd number of outputs takes its three leftover terms in sequence. Shrinking runs
// are the sums of exactly their terms, in sequence when short.
TEST(CrossCorrKernels, DoubleRunsFollowTheDestination) {
  const auto evenOdd = [](const std::vector<Mox64f>& p) {
    Mox64f even = 0, odd = 0;
    for (size_t i = 0; i < p.size(); ++i) (i % 2 ? odd : even) += p[i];
    return even + odd;
  };
  const auto passes = [](const std::vector<Mox64f>& p, bool single) {
    Mox64f s = 0;
    size_t i = 0;
    for (; i + 3 < p.size(); i += 4) s = ((p[i + 2] + p[i + 1]) + p[i + 3]) + (s + p[i]);
    if (p.size() - i == 3)
      s = single ? ((s + p[i]) + p[i + 1]) + p[i + 2] : (p[i + 2] + p[i + 1]) + (s + p[i]);
    else if (p.size() - i == 2)
      s = (s + p[i]) + p[i + 1];
    else if (p.size() - i == 1)
      s = s + p[i];
    return s;
  };
  for (const int len : {1, 3, 6, 7, 11, 30})
    for (const int count : {1, 2, 3, 4, 7, 8, 13})
      for (const size_t gap : {0, 8}) {
        SCOPED_TRACE(testing::Message() << len << " terms, " << count << " outputs, dst +" << gap);
        const auto xs = randomSignal<Mox64f>(len + count - 1, 31);
        const auto ys = randomSignal<Mox64f>(len + count - 1, 32);
        const Guarded<Mox64f> x(xs), y(ys);
        const Where where{true, 0, gap}, last{true, 0, gap + 8 * (count - 1)};
        Guarded<Mox64f> fullPos(count), fullNeg(count);
        ownsCrossCorrDirect_64f_FullPos(y, x, len, fullPos, count, where);
        ownsCrossCorrDirect_64f_FullNeg(x + (count - 1), y, len, fullNeg, count, where);
        const int alonePos = gap ? 1 : 0, aloneNeg = (gap + 8 * count) % 16 ? 1 : 0;
        for (int j = 0; j < count; ++j) {
          std::vector<Mox64f> forward, backward;
          for (int i = 0; i < len; ++i) {
            forward.push_back(xs[i] * ys[i + j]);
            backward.push_back(ys[i] * xs[count - 1 + i - j]);
          }
          const bool singlePos = (count - alonePos) % 2 && j == count - 1;
          const bool singleNeg = (count - aloneNeg) % 2 && j == 0;
          EXPECT_TRUE(fullPos[j] == (j < alonePos ? evenOdd(forward) : passes(forward, singlePos)))
              << j;
          EXPECT_TRUE(fullNeg[j] ==
                      (j >= count - aloneNeg ? evenOdd(backward) : passes(backward, singleNeg)))
              << j;
        }
        if (count > len) continue;
        Guarded<Mox64f> tailPos(count), tailNeg(count);
        ownsCrossCorrDirect_64f_TailPos(y, x, len, tailPos, count, where);
        ownsCrossCorrDirect_64f_TailNeg(x, y, len, tailNeg + (count - 1), count, last);
        for (int j = 0; j < count; ++j) {
          long double pos = 0, neg = 0, magnitude = 0;
          Mox64f plainPos = 0, plainNeg = 0;
          for (int i = 0; i < len - j; ++i) {
            pos += static_cast<long double>(xs[i]) * ys[i + j];
            neg += static_cast<long double>(xs[i + j]) * ys[i];
            magnitude += std::fabs(static_cast<long double>(xs[i]) * ys[i + j]) +
                         std::fabs(static_cast<long double>(xs[i + j]) * ys[i]);
            plainPos += xs[i] * ys[i + j];
            plainNeg += ys[i] * xs[i + j];
          }
          if (len < 7 || count < 4) {
            EXPECT_TRUE(tailPos[j] == plainPos) << j;
            EXPECT_TRUE(tailNeg[count - 1 - j] == plainNeg) << j;
            continue;
          }
          EXPECT_NEAR(tailPos[j], pos, 4e-16L * magnitude) << j;
          EXPECT_NEAR(tailNeg[count - 1 - j], neg, 4e-16L * magnitude) << j;
        }
      }
}

// Complex single kernels: the full region adds pairs of terms split by the anchored element, in
// the aligned grouping when the positions that the call gives allow it; shrinking runs are running
// sums, output 0 ending in a grouped pair, and short runs sum in double precision.
TEST(CrossCorrKernels, ComplexSingleRunsFollowTheirGroupings) {
  using C = Complex<Mox32f>;
  struct Split {
    C r, m;
  };
  // conj(x) * y split by the anchored element: x when anchoredX, else y.
  const auto split = [](Mox32fc x, Mox32fc y, bool anchoredX) {
    if (anchoredX) return Split{{x.re * y.re, x.re * y.im}, {x.im * y.im, -(x.im * y.re)}};
    return Split{{x.re * y.re, -(x.im * y.re)}, {x.im * y.im, x.re * y.im}};
  };
  const auto fullSum = [](const std::vector<Split>& t, bool aligned) {
    C s{0, 0};
    size_t i = 0;
    for (; i + 1 < t.size(); i += 2)
      s = aligned ? ((t[i + 1].r + t[i].m) + t[i + 1].m) + (s + t[i].r)
                  : s + (((t[i].r + t[i + 1].r) + t[i].m) + t[i + 1].m);
    if (i < t.size()) s = (s + t[i].r) + t[i].m;
    return s;
  };
  const auto tailSum = [](const std::vector<Split>& t, bool first) {
    C s{0, 0};
    const size_t special = first ? t.size() - 2 + t.size() % 2 : t.size();
    for (size_t i = 0; i < special; ++i) s += t[i].r + t[i].m;
    if (!first) return s;
    if (t.size() % 2) return (s + t[special].r) + t[special].m;
    return s + (((t[special].r + t[special + 1].r) + t[special].m) + t[special + 1].m);
  };
  const auto same = [](Mox32fc a, C b) { return a.re == b.re && a.im == b.im; };
  for (const int len : {1, 3, 4, 5, 8, 19})
    for (const int count : {1, 3, 4, 5, 9, 16, 19})
      for (const size_t gap : {0, 8}) {
        SCOPED_TRACE(testing::Message() << len << " terms, " << count << " outputs, +" << gap);
        const auto xs = randomSignal<Mox32fc>(len + count - 1, 41);
        const auto ys = randomSignal<Mox32fc>(len + count - 1, 42);
        // Every array gap bytes past a boundary; the pointers at the last element lie further on.
        const Guarded<Mox32fc> x(xs), y(ys);
        const uintptr_t last = gap + 8 * (count - 1);
        Guarded<Mox32fc> fullPos(count), fullNeg(count);
        ownsCrossCorrDirect_32fc_FullPos(y, x, len, fullPos, count, {true, gap, gap});
        ownsCrossCorrDirect_32fc_FullNeg(x + (count - 1), y, len, fullNeg, count,
                                         {true, last, gap});
        const bool alignedPos = gap == 0, alignedNeg = gap == 0 && count % 2 == 0;
        for (int j = 0; j < count; ++j) {
          std::vector<Split> forward, backward;
          for (int i = 0; i < len; ++i) {
            forward.push_back(split(xs[i], ys[i + j], true));
            backward.push_back(split(xs[count - 1 + i - j], ys[i], false));
          }
          const bool odd = count % 2 != 0;
          EXPECT_TRUE(same(fullPos[j], fullSum(forward, alignedPos && !(odd && j == count - 1))))
              << j;
          EXPECT_TRUE(same(fullNeg[j], fullSum(backward, alignedNeg && !(odd && j == 0)))) << j;
        }
        if (count > len) continue;
        Guarded<Mox32fc> tailPos(count), tailNeg(count);
        ownsCrossCorrDirect_32fc_TailPos(y, x, len, tailPos, count, {true, gap, gap});
        ownsCrossCorrDirect_32fc_TailNeg(x, y, len, tailNeg + (count - 1), count,
                                         {true, gap, last});
        const bool small = len < 4 || count < 4;
        // An end 8 bytes past a boundary: output 0 alone, the run going on from output 1.
        const int alonePos = !small && gap == 8, aloneNeg = !small && (gap + 8 * count) % 16 == 8;
        for (int j = 0; j < count; ++j) {
          std::vector<Split> pos, neg;
          Mox64f re = 0, im = 0;
          for (int i = 0; i < len - j; ++i) {
            pos.push_back(split(xs[i], ys[i + j], true));
            neg.push_back(split(xs[i + j], ys[i], false));
            re += Mox64f{xs[i].re} * ys[i + j].re;
            re += Mox64f{xs[i].im} * ys[i + j].im;
            im += Mox64f{xs[i].re} * ys[i + j].im;
            im -= Mox64f{xs[i].im} * ys[i + j].re;
          }
          if (small) {
            EXPECT_TRUE(same(tailPos[j], {static_cast<Mox32f>(re), static_cast<Mox32f>(im)})) << j;
            continue;
          }
          EXPECT_TRUE(same(tailPos[j], tailSum(pos, j == alonePos))) << j;
          EXPECT_TRUE(same(tailNeg[count - 1 - j], tailSum(neg, j == aloneNeg))) << j;
        }
      }
}

// 16-bit kernels: exact pair sums rounded once and added in groups of four, short shrinking runs
// and outputs next to an end off a 16-byte boundary (by the position that the call gives) exact;
// extreme samples lose nothing.
TEST(CrossCorrKernels, SixteenBitRunsAddExactPairs) {
  const auto paired = [](const std::vector<int64_t>& p) {
    Mox32f s = 0;
    for (size_t m = 0; m < p.size(); m += 4) {
      const auto pair = [&](size_t i) {
        return static_cast<Mox32f>(p[i] + (i + 1 < p.size() ? p[i + 1] : 0));
      };
      s = m + 2 < p.size() ? (s + pair(m)) + pair(m + 2) : s + pair(m);
    }
    return s;
  };
  const auto exact = [](const std::vector<int64_t>& p) {
    int64_t sum = 0;
    for (const int64_t v : p) sum += v;
    return static_cast<Mox32f>(sum);
  };
  for (const bool extreme : {false, true})
    for (const int len : {3, 7, 9, 30})
      for (const int count : {1, 5, 6, 9})
        for (const size_t gap : {0, 4, 8}) {
          SCOPED_TRACE(testing::Message() << len << " terms, " << count << " outputs, +" << gap);
          const auto xs = extreme ? std::vector<Mox16s>(len + count - 1, -32768)
                                  : randomSignal<Mox16s>(len + count - 1, 51);
          const auto ys = extreme ? xs : randomSignal<Mox16s>(len + count - 1, 52);
          const Guarded<Mox16s> x(xs), y(ys);
          const Where where{true, 0, gap};
          Guarded<Mox32f> fullPos(count), fullNeg(count);
          ownsCrossCorrDirect_16s32f_FullPos(y, x, len, fullPos, count, where);
          ownsCrossCorrDirect_16s32f_FullNeg(x + (count - 1), y, len, fullNeg, count, where);
          // Outputs alone at the start of FullPos and the end of FullNeg.
          const int headPos = static_cast<int>((16 - gap % 16) % 16 / 4);
          const int tailNeg = static_cast<int>((gap + 4 * count) % 16 / 4);
          for (int j = 0; j < count; ++j) {
            std::vector<int64_t> forward, backward;
            for (int i = 0; i < len; ++i) {
              forward.push_back(int64_t{xs[i]} * ys[i + j]);
              backward.push_back(int64_t{ys[i]} * xs[count - 1 + i - j]);
            }
            EXPECT_EQ(fullPos[j], j < headPos ? exact(forward) : paired(forward)) << j;
            EXPECT_EQ(fullNeg[j], j >= count - tailNeg ? exact(backward) : paired(backward)) << j;
          }
          if (count > len) continue;
          Guarded<Mox32f> tailPos(count);
          ownsCrossCorrDirect_16s32f_TailPos(y, x, len, tailPos, count, where);
          // Outputs come off the start one by one while it lies off a boundary, until the run
          // left is short, which is then exact throughout.
          int alone = 0;
          while (alone < headPos && len - alone >= 7 && count - alone >= 6) ++alone;
          const bool exactRest = len - alone < 7 || count - alone < 6;
          for (int j = 0; j < count; ++j) {
            std::vector<int64_t> terms;
            for (int i = 0; i < len - j; ++i) terms.push_back(int64_t{xs[i]} * ys[i + j]);
            EXPECT_EQ(tailPos[j], j < alone || exactRest ? exact(terms) : paired(terms)) << j;
          }
        }
}

// The four roles of one element type, called with their positions left out.
template <class S, class D>
using Kernel = void (*)(const S*, const S*, int, D*, int, Where);

template <class S, class D>
struct Roles {
  Kernel<S, D> tailPos, tailNeg, fullPos, fullNeg;
};

// Outputs of every role with the sliding operand, the anchored one or the destination placed
// `offset` bytes past a page boundary (which array by `moved`), the others on one.
template <class S, class D>
std::vector<std::vector<D>> placedRuns(const Roles<S, D>& roles, int len, int count, int moved,
                                       size_t offset) {
  const auto values = [](size_t n, uint64_t seed) {
    if constexpr (std::is_integral_v<S>)
      return randomSignal<S>(n, seed);
    else
      return cancellingSignal<S>(n, seed);
  };
  const auto place = [&](int array) {
    return Placement{Placement::AtStart, array == moved ? offset : 0};
  };
  const Guarded<S> tail(values(len, 71), place(0)), full(values(len + count - 1, 72), place(0));
  const Guarded<S> anchored(values(len, 73), place(1));
  std::vector<std::vector<D>> outputs;
  const auto run = [&](Kernel<S, D> kernel, const S* slide, bool backward) {
    Guarded<D> dst(count, place(2));
    kernel(slide, anchored, len, backward ? dst + (count - 1) : dst, count, {});
    outputs.push_back(dst.values());
  };
  if (count <= len) {
    run(roles.tailPos, tail, false);
    run(roles.tailNeg, tail, true);
  }
  run(roles.fullPos, full, false);
  run(roles.fullNeg, full + (count - 1), false);
  return outputs;
}

// Left out, the positions are those of the kernel's arrays at a 64-byte boundary: wherever each
// array lies, every output is byte for byte that of arrays at offset 0.
TEST(CrossCorrKernels, ResultsAreThoseOfArraysAtABoundary) {
  const auto sweep = [](const auto& roles, size_t sourceSize, size_t dstSize) {
    for (const int len : {5, 9, 16, 31})
      for (const int count : {4, 7, 9, 16, 23}) {
        const auto expected = placedRuns(roles, len, count, -1, 0);
        for (int moved = 0; moved < 3; ++moved) {
          const size_t size = moved == 2 ? dstSize : sourceSize;
          for (size_t offset = size; offset <= 60; offset += size) {
            SCOPED_TRACE(testing::Message() << len << " terms, " << count << " outputs, array "
                                            << moved << " at +" << offset);
            const auto outputs = placedRuns(roles, len, count, moved, offset);
            ASSERT_EQ(outputs.size(), expected.size());
            for (size_t k = 0; k < outputs.size(); ++k)
              EXPECT_EQ(
                  std::memcmp(outputs[k].data(), expected[k].data(), outputs[k].size() * dstSize),
                  0)
                  << "role " << k;
          }
        }
      }
  };
  sweep(Roles<Mox32f, Mox32f>{ownsCrossCorrDirect_32f_TailPos, ownsCrossCorrDirect_32f_TailNeg,
                              ownsCrossCorrDirect_32f_FullPos, ownsCrossCorrDirect_32f_FullNeg},
        4, 4);
  sweep(Roles<Mox64f, Mox64f>{ownsCrossCorrDirect_64f_TailPos, ownsCrossCorrDirect_64f_TailNeg,
                              ownsCrossCorrDirect_64f_FullPos, ownsCrossCorrDirect_64f_FullNeg},
        8, 8);
  sweep(Roles<Mox32fc, Mox32fc>{ownsCrossCorrDirect_32fc_TailPos, ownsCrossCorrDirect_32fc_TailNeg,
                                ownsCrossCorrDirect_32fc_FullPos, ownsCrossCorrDirect_32fc_FullNeg},
        8, 8);
  sweep(Roles<Mox64fc, Mox64fc>{ownsCrossCorrDirect_64fc_TailPos, ownsCrossCorrDirect_64fc_TailNeg,
                                ownsCrossCorrDirect_64fc_FullPos, ownsCrossCorrDirect_64fc_FullNeg},
        16, 16);
  sweep(
      Roles<Mox16s, Mox32f>{ownsCrossCorrDirect_16s32f_TailPos, ownsCrossCorrDirect_16s32f_TailNeg,
                            ownsCrossCorrDirect_16s32f_FullPos, ownsCrossCorrDirect_16s32f_FullNeg},
      2, 4);
}

// Direct autocorrelation of complex and 16-bit data in their stated orders.
TEST(AutoCorrKernels, ComplexAndSixteenBitOrders) {
  for (const int len : {1, 2, 3, 6, 7, 9, 20, 41})
    for (const int n : {1, 2, 3, 5, 6, 8, 9, 20, 41}) {
      if (n > len) continue;
      SCOPED_TRACE(testing::Message() << len << " samples, " << n << " lags");
      const auto xc = randomSignal<Mox32fc>(len, 61);
      const auto xz = randomSignal<Mox64fc>(len, 62);
      const auto xs = randomSignal<Mox16s>(len, 63);
      const Guarded<Mox32fc> gc(xc);
      const Guarded<Mox64fc> gz(xz);
      const Guarded<Mox16s> gs(xs);
      Guarded<Mox32fc> rc(n);
      Guarded<Mox64fc> rz(n);
      Guarded<Mox32f> rs(n);
      ownsAutoCorrDirect_32fc(gc, len, rc, n);
      ownsAutoCorrDirect_64fc(gz, len, rz, n);
      ownsAutoCorrDirect_16s32f(gs, len, rs, n);
      for (int k = 0; k < n; ++k) {
        Mox32f s[4][2] = {};
        Mox64f re = 0, im = 0;
        int64_t exact = 0;
        std::vector<int64_t> products;
        for (int j = 0; j + k < len; ++j) {
          const Mox32fc a = xc[j], b = xc[j + k];
          s[0][j % 2] += a.re * b.re;
          s[1][j % 2] += a.im * b.im;
          s[2][j % 2] += a.re * b.im;
          s[3][j % 2] += a.im * b.re;
          const Mox64fc c = xz[j], d = xz[j + k];
          if (len < 3 || n < 3) {
            re += c.re * d.re;
            re += c.im * d.im;
            im += c.re * d.im;
            im -= c.im * d.re;
          } else {
            re += d.re * c.re + d.im * c.im;
            im += d.im * c.re - d.re * c.im;
          }
          products.push_back(int64_t{xs[j]} * xs[j + k]);
          exact += products.back();
        }
        EXPECT_EQ(rc[k].re, (s[0][0] + s[0][1]) + (s[1][0] + s[1][1])) << k;
        EXPECT_EQ(rc[k].im, (s[2][0] + s[2][1]) - (s[3][0] + s[3][1])) << k;
        EXPECT_TRUE(rz[k].re == re && rz[k].im == im) << k;
        Mox32f paired = 0;
        for (size_t m = 0; m < products.size(); m += 4) {
          const auto pair = [&](size_t i) {
            return static_cast<Mox32f>(products[i] +
                                       (i + 1 < products.size() ? products[i + 1] : 0));
          };
          paired = m + 2 < products.size() ? (paired + pair(m)) + pair(m + 2) : paired + pair(m);
        }
        EXPECT_EQ(rs[k], len < 7 || n < 6 ? static_cast<Mox32f>(exact) : paired) << k;
      }
      EXPECT_EQ(rc[0].im, 0.0f);
    }
  // The pair sums reach 2^31 without loss, on the short and the long road.
  for (const int len : {8, 40}) {
    const Guarded<Mox16s> loud(std::vector<Mox16s>(len, -32768));
    Guarded<Mox32f> r(8);
    ownsAutoCorrDirect_16s32f(loud, len, r, 8);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(r[k], (len - k) * 1073741824.0f) << k;
  }
}

}  // namespace
}  // namespace mox::test
