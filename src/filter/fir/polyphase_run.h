// The polyphase run: numIters periods of a multi-rate filter, down * numIters inputs giving
// up * numIters outputs, with the history carried in a delay buffer.
//
// The stream of a call is the P-sample history, oldest first, followed by the call's inputs. Each
// output sums exactly the inputs of its phase (never a sample past the end of the stream), oldest
// first. Outputs in whole cycles of 4 * up are computed by the cycle kernel, the rest by a
// per-output loop that adds its products one by one; which outputs those are follows from
// blockRoom and headOutputs alone:
//   - when the inputs fit behind the history (fewer than blockRoom for the decimating
//     arrangement, at most blockRoom otherwise), they are copied there and the cycles run from
//     the buffer;
//   - otherwise the first blockRoom inputs are copied, the headOutputs outputs whose windows
//     start in the history run from the buffer (the part of them past whole cycles through the
//     per-output loop), and the rest from the caller's source, the last cycle through the
//     per-output loop.
// Sums are formed in the arithmetic of Policy::Form (a DirectForm whose outputs are the sums, or a
// form of its own with kOwnCycle), and a store policy, an object that may hold a scale factor,
// turns each into an output:
//   Form form;                             // what forms the sums: one(row, window, count)
//   template <Road, class Sum> Dst store(Sum sum) const;
//   static constexpr bool kWideShortRows;  // short-taps rows of 1 to 3 summed in double
// A form with kOwnCycle sums the four outputs of a cycle that share a row itself:
//   template <int N> void cycle(const Tap* row, const Data* window, int64_t stride, int count,
//                               Sum* sums) const;
#pragma once

#include <array>
#include <cstdint>

#include "filter/fir/direct_kernel.h"
#include "filter/fir/multi_rate_record.h"
#include "filter/fir/single_rate_run.h"
#include "frame/block.h"
#include "kernels/loops.h"
#include "mox/status.h"

namespace mox {

enum class Road {
  kCycle,      // a cycle kernel's output
  kCycleWide,  // the same for rows of 1 to 3 in a short-taps arrangement of kWideShortRows
  kTail,       // the per-output loop's
};

// Elements first[0 .. Count) joined pairwise: (e0 + e1) + (e2 + e3), and so on.
template <int Count, class T>
MOX_INLINE T pairwiseSum(const T* first) {
  if constexpr (Count == 1)
    return first[0];
  else
    return pairwiseSum<Count / 2>(first) + pairwiseSum<Count / 2>(first + Count / 2);
}

// Count samples, their parts widened to Part. Samples that fill half a register come in one
// 64-bit load, fewer part by part.
template <int Count, class Part, class Sample>
MOX_INLINE auto loadWide(const Sample* from) {
  if constexpr (Count * sizeof(Sample) >= 16) {
    return convert<Part>(loadElements<Count>(from));
  } else if constexpr (Count * sizeof(Sample) == 8) {
    using Narrow = Vec<PartOf<Sample>, 16 / sizeof(PartOf<Sample>)>;
    const __m128i bits = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
    if constexpr (std::is_same_v<PartOf<Sample>, float>)
      return lowHalf(convert<Part>(Narrow(_mm_castsi128_ps(bits))));
    else
      return lowHalf(convert<Part>(Narrow(bits)));
  } else {
    const auto* parts = partsOf(from);
    return generate<VecOf<WithPart<Sample, Part>, Count>>(
        [&](int lane) { return Part(parts[lane]); });
  }
}

// The same for `count` samples, fewer than Count, and zeros.
template <int Count, class Part, class Sample>
MOX_INLINE auto loadWidePartial(const Sample* from, int count) {
  if constexpr (Count * sizeof(Sample) >= 16) {
    return convert<Part>(loadPartial<Count>(from, count));
  } else {
    const auto* parts = partsOf(from);
    const int used = count * partCount<Sample>;
    return generate<VecOf<WithPart<Sample, Part>, Count>>(
        [&](int lane) { return lane < used ? Part(parts[lane]) : Part(0); });
  }
}

// How a cycle kernel groups the products of one output; pk is the product at position k of the
// output's row of rowLen taps, zero past the taps of its phase.
enum class CycleGrouping {
  VectorLanes,         // pk into lane k mod kStep of the form's vectors, lanes joined pairwise
  FourLanes,           // pk into lane k mod 4; of the last 1 to 3 positions a pair into lanes 0
                       // and 1, a single one into lane 0; (l0 + l2) + (l1 + l3)
  FourLanesPairApart,  // the same with the pair into lanes 0 and 2
  TwoLanes,            // pk into lane k mod 2, each lane from its first product; l0 + l1
  OneSum,              // one sum in row order, from p0
  SplitParts,          // complex: per part the xr and the xi products apart; xr sum + xi sum
  EvenOddLanes,        // complex: per part the xr, xi products of even positions into lanes 0
                       // and 1, of odd ones into 2 and 3, and for an odd rowLen the last
                       // position's real-part products into 2 and 3; (l0 + l2) + (l1 + l3)
  EvenOddSampleLanes,  // the same, the last position of an odd rowLen into lanes 0 and 1
  EvenOddPairedLanes,  // the same, each two pairs of positions added together first, from the
                       // first (the last pair alone where the row has an odd count of them)
  // Long taps: one lane per output, from +0, over the groupLen positions of its group (products
  // outside its window zero): lane += ((p0 + p1) + (p2 + p3)) for each four positions from the
  // group's start; of the last groupLen mod 4 positions (two always as lane += (p0 + p1), but
  // for LongTapsSingles, which adds them one by one):
  LongTapsSinglePair,  // lane += p0, lane += (p1 + p2)
  LongTapsSingles,     // lane += p0, lane += p1, lane += p2
  LongTapsTriple,      // lane += ((p0 + p1) + p2)
  LongTapsPairSingle,  // lane += (p0 + p1), lane += p2
};

// The grouping of a record's cycle kernel: floating-point data as the kernels of floating-point
// outputs state, integer data as those of integer outputs.
template <class Tap, class Data>
CycleGrouping cycleGrouping(const PolyphasePlan<Tap>& plan) {
  if constexpr (isComplex<Tap>) {
    if constexpr (sizeof(PartOf<Tap>) == 8) return CycleGrouping::SplitParts;
    if constexpr (isFloat<PartOf<Data>>) return CycleGrouping::EvenOddLanes;
    return plan.up == 1 && plan.phaseTaps >= 8 ? CycleGrouping::EvenOddPairedLanes
                                               : CycleGrouping::EvenOddSampleLanes;
  } else {
    constexpr bool kWide = sizeof(Tap) == 8;
    const MultiRateMode mode = plan.mode;
    const int rowLen = plan.phaseTaps;
    if (mode == MultiRateMode::kLongTaps) {
      if constexpr (!kWide)
        return isFloat<PartOf<Data>> ? CycleGrouping::LongTapsSinglePair
                                     : CycleGrouping::LongTapsSingles;
      if constexpr (!std::is_same_v<Data, Mox32f>) return CycleGrouping::LongTapsTriple;
      return plan.groupLen >= 32 ? CycleGrouping::LongTapsPairSingle : CycleGrouping::OneSum;
    }
    if (rowLen < 4) return CycleGrouping::OneSum;
    if (kWide && mode == MultiRateMode::kDecimate)
      return std::is_same_v<Data, Mox32f> && rowLen < 8 ? CycleGrouping::OneSum
                                                        : CycleGrouping::TwoLanes;
    return kWide && std::is_same_v<Data, Mox64f> ? CycleGrouping::FourLanesPairApart
                                                 : CycleGrouping::FourLanes;
  }
}

// N outputs of a cycle that share a row, their windows `stride` samples apart, grouped as G says
// (G is not VectorLanes).
template <int N, class Form, CycleGrouping G, class Tap, class Sample>
MOX_INLINE void groupedDots(const Tap* row, const Sample* window, int64_t stride, int count,
                            int rowLen, typename Form::Sum* sums) {
  using Part = PartOf<Tap>;
  using SumPart = PartOf<typename Form::Sum>;
  // Products of `count` positions from k in vectors of Lanes, the lanes past them zero.
  const auto products = [&]<int Lanes>(std::integral_constant<int, Lanes>, int n, int k, int used) {
    const auto t = used < Lanes ? loadPartial<Lanes>(row + k, used) : loadElements<Lanes>(row + k);
    const auto x = used < Lanes ? loadWidePartial<Lanes, Part>(window + n * stride + k, used)
                                : loadWide<Lanes, Part>(window + n * stride + k);
    if constexpr (isComplex<Tap>)
      return std::pair(convert<SumPart>(x * (t * broadcast<std::remove_const_t<decltype(t)>>(
                                                     Tap{Part(1), Part(-1)}))),
                       convert<SumPart>(x * swapPairs(t)));
    else
      return convert<SumPart>(t * x);
  };
  const auto product = [&](auto n, int k) {
    if constexpr (isComplex<Tap>)
      return SumPart(0);
    else
      return SumPart(row[k] * Part(window[n * stride + k]));
  };
  if constexpr (G == CycleGrouping::FourLanes || G == CycleGrouping::FourLanesPairApart) {
    using V = Vec<SumPart, 4>;
    const int blocked = rowLen - rowLen % 4;
    unroll<N>([&](int n) {
      V lanes(SumPart(0));
      for (int k = 0; k < std::min(blocked, count); k += 4)
        lanes += products(std::integral_constant<int, 4>(), n, k, std::min(4, count - k));
      SumPart l[4];
      lanes.store(l);
      constexpr int kSecond = G == CycleGrouping::FourLanes ? 1 : 2;
      for (int k = blocked; k < count; ++k) l[k - blocked == 1 ? kSecond : 0] += product(n, k);
      sums[n] = (l[0] + l[2]) + (l[1] + l[3]);
    });
  } else if constexpr (G == CycleGrouping::TwoLanes) {
    using V = Vec<SumPart, 2>;
    unroll<N>([&](int n) {
      V lanes = products(std::integral_constant<int, 2>(), n, 0, 2);
      int k = 2;
      for (; count - k >= 2; k += 2) lanes += products(std::integral_constant<int, 2>(), n, k, 2);
      sums[n] = (k < count ? lanes[0] + product(n, k) : lanes[0]) + lanes[1];
    });
  } else if constexpr (G == CycleGrouping::OneSum) {
    unroll<N>([&](int n) {
      SumPart sum = count > 0 ? product(n, 0) : SumPart(0);
      for (int k = 1; k < count; ++k) sum += product(n, k);
      sums[n] = sum;
    });
  } else if constexpr (G == CycleGrouping::EvenOddSampleLanes ||
                       G == CycleGrouping::EvenOddPairedLanes) {
    // Complex, two positions a step, an odd last one with a zero.
    using V = Vec<SumPart, 4>;
    const auto pair = [&](int n, int k) {
      return products(std::integral_constant<int, 2>(), n, k, std::min(2, count - k));
    };
    unroll<N>([&](int n) {
      V re(SumPart(0)), im(SumPart(0));
      int k = 0;
      if constexpr (G == CycleGrouping::EvenOddPairedLanes) {
        for (; k + 2 < count; k += 4) {
          const auto [r0, i0] = pair(n, k);
          const auto [r1, i1] = pair(n, k + 2);
          re += r0 + r1;
          im += i0 + i1;
        }
      }
      for (; k < count; k += 2) {
        const auto [r, i] = pair(n, k);
        re += r;
        im += i;
      }
      sums[n] = {(re[0] + re[2]) + (re[1] + re[3]), (im[0] + im[2]) + (im[1] + im[3])};
    });
  } else {
    // Complex, two samples a step: re products from the taps as (hr, -hi), im from (hi, hr).
    using V = Vec<SumPart, 4>;
    using Half = std::conditional_t<G == CycleGrouping::SplitParts, Vec<SumPart, 2>, V>;
    const int paired = rowLen - rowLen % 2;
    unroll<N>([&](int n) {
      V re(SumPart(0)), im(SumPart(0));       // EvenOddLanes
      Half reS(SumPart(0)), imS(SumPart(0));  // SplitParts: lanes xr and xi
      for (int k = 0; k < std::min(paired, count); k += 2) {
        const auto [r, i] =
            products(std::integral_constant<int, 2>(), n, k, std::min(2, count - k));
        if constexpr (G == CycleGrouping::SplitParts) {
          reS = (reS + lowHalf(r)) + highHalf(r);
          imS = (imS + lowHalf(i)) + highHalf(i);
        } else {
          re += r;
          im += i;
        }
      }
      SumPart lr[4], li[4];
      if constexpr (G == CycleGrouping::SplitParts) {
        reS.store(lr);
        imS.store(li);
      } else {
        re.store(lr);
        im.store(li);
      }
      if (paired < count) {
        // The last of an odd row; EvenOddLanes puts its real-part products into lanes 2 and 3.
        const Tap t = row[paired];
        const auto x = window[n * stride + paired];
        const Part xr = Part(x.re), xi = Part(x.im);
        const int to = G == CycleGrouping::EvenOddLanes ? 2 : 0;
        lr[to] += SumPart(xr * t.re);
        lr[to + 1] += SumPart(xi * -t.im);
        li[0] += SumPart(xr * t.im);
        li[1] += SumPart(xi * t.re);
      }
      if constexpr (G == CycleGrouping::SplitParts)
        sums[n] = {lr[0] + lr[1], li[0] + li[1]};
      else
        sums[n] = {(lr[0] + lr[2]) + (lr[1] + lr[3]), (li[0] + li[2]) + (li[1] + li[3])};
    });
  }
}

// The lanes of one long-taps group in Ways * Cycles consecutive cycles: lane 4c + j of register w
// is output j of the group in cycle w Cycles + c, whose inputs start `advance` samples after those
// of the cycle before, x being the group's first input in cycle 0. Positions from `span` on are
// not read, as no output of the group meets them. Masked gives lane j the products of its own
// window [from[j], to[j]) only, so that a sample that is not finite reaches no other output;
// otherwise those of zero taps are formed too.
template <CycleGrouping G, int Ways, int Cycles, bool Masked, class SumPart, class Tap,
          class Sample>
MOX_INLINE std::array<Vec<SumPart, 4 * Cycles>, Ways> longTapsLanes(const Tap* set, const Sample* x,
                                                                    int64_t advance, int span,
                                                                    int groupLen, const int* from,
                                                                    const int* to) {
  using V = Vec<SumPart, 4 * Cycles>;
  using Lanes = std::array<V, Ways>;
  // Per register, the products of positions t to t + Count - 1, the samples from t + used on
  // taken as zero.
  const auto products = [&]<int Count>(std::integral_constant<int, Count>, int t,
                                       int used) MOX_INLINE_LAMBDA {
    std::array<std::array<V, Count>, Ways> p;
    std::array<V, Count> taps;
    unroll<Count>([&](int i) MOX_INLINE_LAMBDA {
      const auto four = loadElements<4>(set + 4 * (t + i));
      if constexpr (Cycles == 2)
        taps[i] = join(four, four);
      else
        taps[i] = four;
    });
    unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
      const Sample* at = x + w * Cycles * advance + t;
      std::array<V, 4> samples;
      if constexpr (Cycles == 2) {
        const auto four = [&](const Sample* from4) MOX_INLINE_LAMBDA {
          return used < 4 ? loadWidePartial<4, SumPart>(from4, used) : loadWide<4, SumPart>(from4);
        };
        const V both = join(four(at), four(at + advance));
        samples = {shuffle<0, 0, 0, 0, 4, 4, 4, 4>(both), shuffle<1, 1, 1, 1, 5, 5, 5, 5>(both),
                   shuffle<2, 2, 2, 2, 6, 6, 6, 6>(both), shuffle<3, 3, 3, 3, 7, 7, 7, 7>(both)};
      } else if constexpr (std::is_same_v<Sample, SumPart>) {
        unroll<4>([&](int i) MOX_INLINE_LAMBDA { samples[i] = V(i < used ? at[i] : SumPart(0)); });
      } else if constexpr (std::is_same_v<Sample, Mox32f>) {
        // Each single sample repeated as it is loaded, then widened.
        unroll<4>([&](int i) MOX_INLINE_LAMBDA {
          samples[i] = i < used ? V(_mm256_cvtps_pd(_mm_broadcast_ss(at + i))) : V(SumPart(0));
        });
      } else {
        // Integer samples widened four at a time.
        alignas(32) SumPart wide[4];
        (used < 4 ? loadWidePartial<4, SumPart>(at, used) : loadWide<4, SumPart>(at)).store(wide);
        unroll<4>([&](int i) MOX_INLINE_LAMBDA { samples[i] = V(wide[i]); });
      }
      unroll<Count>([&](int i) MOX_INLINE_LAMBDA {
        p[w][i] = samples[i] * taps[i];
        if constexpr (Masked)
          p[w][i] = generate<V>([&](int lane) {
            const int position = t + i, j = lane % 4;
            return position >= from[j] && position < to[j] ? p[w][i][lane] : SumPart(0);
          });
      });
    });
    return p;
  };
  Lanes lane;
  lane.fill(V(SumPart(0)));
  const int left = groupLen % 4, quads = groupLen - left, end = std::min(span, quads);
  const auto quad = [&](int t, int used) MOX_INLINE_LAMBDA {
    const auto p = products(std::integral_constant<int, 4>(), t, used);
    unroll<Ways>([&](int w)
                     MOX_INLINE_LAMBDA { lane[w] += (p[w][0] + p[w][1]) + (p[w][2] + p[w][3]); });
  };
  int t = 0;
  for (; end - t >= 4; t += 4) quad(t, 4);
  if (t < end) quad(t, end - t);
  if (span <= quads) return lane;
  const int used = span - quads;
  if (left == 1) {
    const auto p = products(std::integral_constant<int, 1>(), quads, used);
    for (int w = 0; w < Ways; ++w) lane[w] += p[w][0];
  } else if (left == 2) {
    const auto p = products(std::integral_constant<int, 2>(), quads, used);
    for (int w = 0; w < Ways; ++w) {
      if (G == CycleGrouping::LongTapsSingles) {
        lane[w] += p[w][0];
        lane[w] += p[w][1];
      } else {
        lane[w] += p[w][0] + p[w][1];
      }
    }
  } else {
    const auto p = products(std::integral_constant<int, 3>(), quads, used);
    for (int w = 0; w < Ways; ++w) {
      if (G == CycleGrouping::LongTapsSinglePair) {
        lane[w] += p[w][0];
        lane[w] += p[w][1] + p[w][2];
      } else if (G == CycleGrouping::LongTapsSingles) {
        lane[w] += p[w][0];
        lane[w] += p[w][1];
        lane[w] += p[w][2];
      } else if (G == CycleGrouping::LongTapsTriple) {
        lane[w] += (p[w][0] + p[w][1]) + p[w][2];
      } else {
        lane[w] += p[w][0] + p[w][1];
        lane[w] += p[w][2];
      }
    }
  }
  return lane;
}

// The cycles of a long-taps record, group by group, and for each group several cycles at a time:
// two registers of two cycles for single sums, four of one for double sums, so that their chains
// of additions overlap. The grouping is G's, or for OneSum one sum per output from its first
// product.
template <CycleGrouping G, class Policy, class Tap, class Data, class Dst>
void emitLongTaps(const PolyphasePlan<Tap>& plan, const Policy& policy, OutputCursor& cursor,
                  const Data* stream, int64_t first, Dst* dst, int64_t count) {
  using SumPart = PartOf<typename Policy::Form::Sum>;
  constexpr int kCycles = registerLanes<SumPart> / 4, kWays = kCycles == 1 ? 4 : 2;
  using V = Vec<SumPart, 4 * kCycles>;
  const int64_t up = plan.up, cycle = 4 * up, advance = 4 * int64_t{plan.down};
  const int groupLen = plan.groupLen;
  OutputCursor walk = cursor;
  for (int64_t p = 0; p < up; ++p) {
    // The group's first input in the first cycle, and each output's window within the group.
    int64_t start = 0;
    int from[4], to[4];
    for (int j = 0; j < 4; ++j, walk.next()) {
      const int taps = plan.count(walk.phase);
      if (j == 0) start = walk.newest + 1 - taps;
      from[j] = int(walk.newest + 1 - taps - start);
      to[j] = from[j] + taps;
    }
    const Tap* set = plan.tapSets + p * 4 * groupLen;
    const Data* x = stream + (plan.phaseTaps + start - first);
    // Outputs of `cycles` cycles from output i into dst, from their sums.
    const auto keep = [&](int64_t i, int cycles, const SumPart* sums) {
      for (int c = 0; c < cycles; ++c)
        unroll<4>([&](int j) {
          dst[i + c * cycle + 4 * p + j] = policy.template store<Road::kCycle>(sums[4 * c + j]);
        });
    };
    int64_t i = 0;
    if constexpr (G == CycleGrouping::OneSum) {
      for (; i < count; i += cycle, x += advance) {
        SumPart sums[4];
        for (int j = 0; j < 4; ++j) {
          const auto product = [&](int k) { return set[4 * k + j] * SumPart(x[k]); };
          SumPart sum = to[j] > from[j] ? product(from[j]) : SumPart(0);
          for (int k = from[j] + 1; k < to[j]; ++k) sum += product(k);
          sums[j] = sum;
        }
        keep(i, 1, sums);
      }
    } else {
      // `cycles` cycles from the samples at `in` (the group's first input in the first of them):
      // Ways registers of kCycles cycles each (the second of a last single cycle repeating the
      // first), recomputed lane by lane where a sum is not finite.
      const auto runFrom = [&](const auto* in, int64_t cycles) {
        int64_t done = 0;
        const auto run = [&]<int Ways>(std::integral_constant<int, Ways>, int step) {
          const int64_t apart = step > 1 ? advance : 0;
          const auto lanes = [&](auto masked) {
            return longTapsLanes<G, Ways, kCycles, decltype(masked)::value, SumPart>(
                set, in + done * advance, apart, to[3], groupLen, from, to);
          };
          auto sums = lanes(std::false_type());
          if constexpr (isFloat<PartOf<Data>>) {
            bool finite = true;
            // NOLINTNEXTLINE(misc-redundant-expression): v - v is zero only where v is finite
            for (const V& v : sums) finite = finite && all(v - v == V(SumPart(0)));
            if (!finite) sums = lanes(std::true_type());
          }
          SumPart values[4 * kCycles * Ways];
          for (int w = 0; w < Ways; ++w) sums[w].store(values + 4 * kCycles * w);
          keep(i, step, values);
          i += step * cycle;
          done += step;
        };
        // NOLINTBEGIN(bugprone-infinite-loop): run() advances done
        while (cycles - done >= kWays * kCycles)
          run(std::integral_constant<int, kWays>(), kWays * kCycles);
        while (done < cycles)
          run(std::integral_constant<int, 1>(), int(std::min<int64_t>(kCycles, cycles - done)));
        // NOLINTEND(bugprone-infinite-loop)
      };
      const int64_t cycles = count / cycle;
      // Samples narrower than double sums are widened first, as many cycles as fit at a time.
      constexpr int kRoom = 1024;
      const int64_t perChunk = to[3] <= kRoom ? (kRoom - to[3]) / advance + 1 : 0;
      if constexpr (kCycles == 1 && !std::is_same_v<Data, SumPart>) {
        if (perChunk > 0) {
          alignas(32) SumPart wide[kRoom];
          for (int64_t c = 0; c < cycles; c += perChunk) {
            const int64_t n = std::min(perChunk, cycles - c);
            const Data* in = x + c * advance;
            const int64_t samples = (n - 1) * advance + to[3];
            int64_t k = 0;
            for (; samples - k >= 4; k += 4) loadWide<4, SumPart>(in + k).store(wide + k);
            for (; k < samples; ++k) wide[k] = SumPart(in[k]);
            runFrom(wide, n);
          }
          continue;
        }
      }
      runFrom(x, cycles);
    }
  }
  cursor.newest += count / cycle * advance;
}

// N outputs of a cycle that share a row, their windows `stride` samples apart, in the arithmetic
// of Form: product k goes into lane k mod kStep of a vector sum (the last, partial vector padded
// with zeros, which leave every sum as it is), whose lanes are then joined pairwise. The grouping
// depends on count alone.
template <int N, class Form, CycleGrouping G = CycleGrouping::VectorLanes, class Tap, class Sample>
MOX_INLINE void cycleDots(const Tap* row, const Sample* window, int64_t stride, int count,
                          typename Form::Sum* sums, int rowLen = 0) {
  if constexpr (G != CycleGrouping::VectorLanes) {
    return groupedDots<N, Form, G>(row, window, stride, count, rowLen, sums);
  }
  constexpr int kStep = Form::kStep;
  using V = VecOf<typename Form::Sum, kStep>;
  using SumPart = LaneOf<V>;
  const auto product = [](auto t, auto samples) {
    const auto x = convert<PartOf<Tap>>(samples);
    if constexpr (Form::kComplexTaps)
      return convert<SumPart>(multiplyInterleaved(t, x));
    else
      return convert<SumPart>(t * x);
  };
  using Sum = Number<typename Form::Sum>;
  const auto keep = [&](int n, Sum sum) {
    if constexpr (isComplex<typename Form::Sum>)
      sums[n] = {sum.re, sum.im};
    else
      sums[n] = sum;
  };
  if (count < kStep) {
    // The same sums lane by lane, without partial loads: lanes that no product reaches add zeros.
    // Real outputs go four at a time, one in each lane of vectors of lanes.
    if constexpr (N == 4 && !isComplex<typename Form::Sum>) {
      using Part = PartOf<Tap>;
      using V4 = Vec<SumPart, 4>;
      V4 lanes[kStep];
      for (V4& lane : lanes) lane = V4(SumPart(0));
      for (int k = 0; k < count; ++k) {
        const auto x = generate<Vec<Part, 4>>([&](int n) { return Part(window[n * stride + k]); });
        lanes[k] += convert<SumPart>(Vec<Part, 4>(row[k]) * x);
      }
      const V4 total = pairwiseSum<kStep>(lanes);
      unroll<4>([&](int n) { sums[n] = total[n]; });
      return;
    }
    unroll<N>([&](int n) {
      Sum lanes[kStep] = {};
      for (int k = 0; k < count; ++k) lanes[k] += Form::product(row[k], window[n * stride + k]);
      keep(n, pairwiseSum<kStep>(lanes));
    });
    return;
  }
  V acc[N];
  unroll<N>([&](int n) { acc[n] = V(SumPart(0)); });
  int k = 0;
  for (; count - k >= kStep; k += kStep) {
    const auto t = loadElements<kStep>(row + k);
    unroll<N>([&](int n) {
      acc[n] += product(t, loadWide<kStep, PartOf<Tap>>(window + n * stride + k));
    });
  }
  if (k < count) {
    const auto t = loadPartial<kStep>(row + k, count - k);
    unroll<N>([&](int n) {
      acc[n] += product(t, loadWidePartial<kStep, PartOf<Tap>>(window + n * stride + k, count - k));
    });
  }
  unroll<N>([&](int n) {
    Sum lanes[kStep];
    acc[n].store(partsOf(reinterpret_cast<typename Form::Sum*>(lanes)));
    keep(n, pairwiseSum<kStep>(lanes));
  });
}

// count outputs into dst, their windows read from `stream`, which holds stream index i at
// stream[i - first].
template <Road R, CycleGrouping G = CycleGrouping::VectorLanes, class Policy, class Tap, class Data,
          class Dst>
void emitOutputs(const PolyphasePlan<Tap>& plan, const Policy& policy, OutputCursor& cursor,
                 const Data* stream, int64_t first, Dst* dst, int64_t count) {
  using Form = typename Policy::Form;
  const Form& form = policy.form;
  const auto window = [&](int taps) {
    return stream + (plan.phaseTaps + cursor.newest + 1 - taps - first);
  };
  int64_t i = 0;
  if constexpr (R == Road::kCycle) {
    // A cycle of 4 * up outputs is up groups of four: outputs p, p + up, p + 2 up and p + 3 up have
    // one phase, and their windows lie `down` inputs apart.
    const int64_t up = plan.up;
    for (; i < count; i += 4 * up) {
      for (int64_t p = 0; p < up; ++p) {
        const int taps = plan.count(cursor.phase);
        typename Form::Sum sums[4];
        if constexpr (requires { Form::kOwnCycle; })
          form.template cycle<4>(plan.row(cursor.phase).first, window(taps), plan.down, taps, sums);
        else
          cycleDots<4, Form, G>(plan.row(cursor.phase).first, window(taps), plan.down, taps, sums,
                                plan.phaseTaps);
        unroll<4>([&](int n) { dst[i + p + n * up] = policy.template store<R>(sums[n]); });
        cursor.next();
      }
      cursor.newest += 3 * int64_t{plan.down};
    }
    return;
  }
  // Long taps: the row of output q of a cycle is column q mod 4 of tap set q / 4, from the
  // output's position in its group; count starts at a cycle.
  int64_t groupStart = 0;
  for (; i < count; ++i) {
    const int taps = plan.count(cursor.phase);
    if constexpr (R == Road::kTail) {
      const auto row = [&]() -> TapsView<Tap> {
        if (!plan.tapSets) return plan.row(cursor.phase);
        const int64_t q = i % (4 * int64_t{plan.up}), start = cursor.newest + 1 - taps;
        if (q % 4 == 0) groupStart = start;
        return {plan.tapSets + (q / 4) * 4 * plan.groupLen + 4 * (start - groupStart) + q % 4, 4};
      }();
      dst[i] = policy.template store<R>(form.one(row, window(taps), taps));
    } else if constexpr (R == Road::kCycleWide) {
      const auto row = plan.row(cursor.phase);
      const Data* x = window(taps);
      double sum = 0;
      for (int k = 0; k < taps; ++k) sum += double(row[k]) * double(x[k]);
      dst[i] = policy.template store<R>(sum);
    }
    cursor.next();
  }
}

template <class Policy, class Tap, class Data, class Dst>
void emitCycles(const PolyphasePlan<Tap>& plan, const Policy& policy, OutputCursor& cursor,
                const Data* stream, int64_t first, Dst* dst, int64_t count) {
  if constexpr (Policy::kWideShortRows) {
    if (plan.mode != MultiRateMode::kLongTaps && plan.phaseTaps <= 3)
      return emitOutputs<Road::kCycleWide>(plan, policy, cursor, stream, first, dst, count);
  }
  using Form = typename Policy::Form;
  using G = CycleGrouping;
  const auto run = [&](auto grouping) {
    emitOutputs<Road::kCycle, decltype(grouping)::value>(plan, policy, cursor, stream, first, dst,
                                                         count);
  };
  if constexpr (requires { Form::kOwnCycle; }) {
    run(std::integral_constant<G, G::VectorLanes>());
  } else if constexpr (isComplex<Tap>) {
    const G grouping = cycleGrouping<Tap, Data>(plan);
    if constexpr (sizeof(PartOf<Tap>) == 8)
      run(std::integral_constant<G, G::SplitParts>());
    else if constexpr (isFloat<PartOf<Data>>)
      run(std::integral_constant<G, G::EvenOddLanes>());
    else if (grouping == G::EvenOddPairedLanes)
      run(std::integral_constant<G, G::EvenOddPairedLanes>());
    else
      run(std::integral_constant<G, G::EvenOddSampleLanes>());
  } else {
    const G grouping = cycleGrouping<Tap, Data>(plan);
    if (plan.tapSets) {
      const auto longTaps = [&](auto g) {
        emitLongTaps<decltype(g)::value>(plan, policy, cursor, stream, first, dst, count);
      };
      if constexpr (sizeof(Tap) == 4) {
        if (grouping == G::LongTapsSinglePair)
          return longTaps(std::integral_constant<G, G::LongTapsSinglePair>());
        return longTaps(std::integral_constant<G, G::LongTapsSingles>());
      } else {
        if (grouping == G::LongTapsTriple)
          return longTaps(std::integral_constant<G, G::LongTapsTriple>());
        if (grouping == G::LongTapsPairSingle)
          return longTaps(std::integral_constant<G, G::LongTapsPairSingle>());
        return longTaps(std::integral_constant<G, G::OneSum>());
      }
    }
    if constexpr (sizeof(Tap) == 8) {
      if (grouping == G::FourLanesPairApart)
        return run(std::integral_constant<G, G::FourLanesPairApart>());
      if (grouping == G::TwoLanes) return run(std::integral_constant<G, G::TwoLanes>());
    }
    if (grouping == G::FourLanes) return run(std::integral_constant<G, G::FourLanes>());
    if (grouping == G::OneSum) return run(std::integral_constant<G, G::OneSum>());
    run(std::integral_constant<G, G::VectorLanes>());
  }
}

// A real-taps record must hold one of its three arrangements.
template <class Tap>
bool knownMode(const PolyphasePlan<Tap>& plan) {
  if constexpr (isComplex<Tap>) return true;
  return plan.mode == MultiRateMode::kLongTaps || plan.mode == MultiRateMode::kDecimate ||
         plan.mode == MultiRateMode::kPolyphase;
}

// Out of place: src and dst must not overlap. dlyIn holds the history and room for blockRoom + 1
// inputs behind it; dlyOut, which may be dlyIn, receives the new history.
template <class Policy, class Tap, class Data, class Dst>
MoxStatus runPolyphase(const PolyphasePlan<Tap>& plan, const Policy& policy, const Data* src,
                       Dst* dst, Data* dlyIn, Data* dlyOut, int64_t numIters) {
  if (!knownMode(plan)) return moxStatusBadStateId;
  const int64_t history = plan.phaseTaps, nIn = numIters * plan.down, nOut = numIters * plan.up;
  const int64_t cycle = 4 * int64_t{plan.up};
  const bool buffered =
      plan.mode == MultiRateMode::kDecimate ? nIn < plan.blockRoom : nIn <= plan.blockRoom;
  OutputCursor cursor(plan);
  if (buffered) {
    moveSamples(dlyIn + history, src, nIn);
    const int64_t tail = nOut % cycle;
    emitCycles(plan, policy, cursor, dlyIn, 0, dst, nOut - tail);
    emitOutputs<Road::kTail>(plan, policy, cursor, dlyIn, 0, dst + (nOut - tail), tail);
    moveSamples(dlyOut, dlyIn + nIn, history);
    return moxStatusOk;
  }
  moveSamples(dlyIn + history, src, plan.blockRoom);
  // The head is whole cycles for the records of real taps; what is left of it (integer taps) goes
  // through the per-output loop.
  const int64_t headTail = plan.headOutputs % cycle;
  emitCycles(plan, policy, cursor, dlyIn, 0, dst, plan.headOutputs - headTail);
  emitOutputs<Road::kTail>(plan, policy, cursor, dlyIn, 0, dst + (plan.headOutputs - headTail),
                           headTail);
  moveSamples(dlyOut, src + (nIn - history), history);
  const int64_t rest = nOut - plan.headOutputs;
  int64_t tail = rest % cycle, main = rest - tail;
  if (main > 0) {
    main -= cycle;
    tail += cycle;
  }
  emitCycles(plan, policy, cursor, src, history, dst + plan.headOutputs, main);
  emitOutputs<Road::kTail>(plan, policy, cursor, src, history, dst + plan.headOutputs + main, tail);
  return moxStatusOk;
}

// In place. A down-sampling or rate-keeping filter goes in chunks of whole periods through
// `work`, which holds kMultiRateWorkSamples outputs: a chunk's outputs end before the next chunk's
// inputs begin. Otherwise the inputs are copied first.
template <class Policy, class Tap, class Data>
MoxStatus runPolyphaseInPlace(const PolyphasePlan<Tap>& plan, const Policy& policy, Data* srcDst,
                              Data* dlyIn, Data* dlyOut, int64_t numIters, Data* work) {
  if (!knownMode(plan)) return moxStatusBadStateId;
  const int64_t up = plan.up, down = plan.down;
  if (up > down || up > kMultiRateWorkSamples) {
    Block<Data> copy(numIters * down);
    if (!copy) return moxStatusAllocFailed;
    moveSamples(copy.data(), srcDst, numIters * down);
    return runPolyphase(plan, policy, copy.data(), srcDst, dlyIn, dlyOut, numIters);
  }
  const int64_t chunk = kMultiRateWorkSamples / up;
  for (int64_t done = 0; done < numIters;) {
    const int64_t count = std::min(chunk, numIters - done);
    const bool last = done + count == numIters;
    runPolyphase(plan, policy, srcDst + done * down, work, dlyIn, last ? dlyOut : dlyIn, count);
    moveSamples(srcDst + done * up, work, count * up);
    done += count;
  }
  return moxStatusOk;
}

// The outputs of floating-point data: sums in the taps' precision (rows of 1 to 3 single-precision
// taps in double), rounded once to the data type.
template <class Tap, class Data>
struct FloatOutputs {
  using Form = DirectForm<Tap, Data, WithPart<Data, PartOf<Tap>>>;
  static constexpr bool kWideShortRows = std::is_same_v<Tap, Mox32f>;
  static constexpr Form form{};

  template <Road, class Sum>
  MOX_INLINE Data store(Sum sum) const {
    if constexpr (isComplex<Data>)
      return {static_cast<PartOf<Data>>(sum.re), static_cast<PartOf<Data>>(sum.im)};
    else
      return static_cast<Data>(sum);
  }
};

// numIters periods through a record, in place where src is dst; the store policy is that of
// floating-point data unless another is given.
template <class Tap, class Data, class Policy = FloatOutputs<Tap, Data>>
MoxStatus filterMultiRate(MultiRateRecord<Tap, Data>* record, const Data* src, Data* dst,
                          int numIters, const Policy& policy = {}) {
  const PolyphasePlan<Tap> plan = record->plan();
  if (int64_t{numIters} * plan.up > INT_MAX || int64_t{numIters} * plan.down > INT_MAX)
    return moxStatusBadLength;
  Data* line = record->delay();
  if (src == dst)
    return runPolyphaseInPlace(plan, policy, dst, line, line, numIters, record->work());
  return runPolyphase(plan, policy, src, dst, line, line, numIters);
}

}  // namespace mox
