// The cycle kernels of the multi-rate FIR records, checked product by product against the
// grouping of sums each member states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "filter/fir/multi_rate.h"

namespace mox::test::fir_multi_rate {
namespace {

// ---- The cycle kernels' groupings, written out product by product ----

enum class Grouping {
  FourLanes,
  FourLanesPairApart,
  TwoLanes,
  OneSum,
  SplitParts,
  EvenOddLanes,
  EvenOddSampleLanes,
  EvenOddPairedLanes,
  LongSinglePair,
  LongSingles,
  LongTriple,
  LongPairSingle,
};

// The products of one output's row positions 0 .. count - 1, grouped over a row of rowLen.
template <class S>
S groupedSum(const std::vector<S>& p, int rowLen, Grouping g) {
  const int count = int(p.size());
  if (g == Grouping::OneSum) {
    S sum = count ? p[0] : S(0);
    for (int k = 1; k < count; ++k) sum += p[k];
    return sum;
  }
  if (g == Grouping::TwoLanes) {
    S l[2] = {p[0], p[1]};
    for (int k = 2; k < count; ++k) l[k % 2] += p[k];
    return l[0] + l[1];
  }
  S l[4] = {};
  const int blocked = rowLen - rowLen % 4;
  for (int k = 0; k < count; ++k)
    l[k < blocked ? k % 4 : k - blocked == 1 ? (g == Grouping::FourLanes ? 1 : 2) : 0] += p[k];
  return (l[0] + l[2]) + (l[1] + l[3]);
}

// Long taps: the products at the groupLen positions of the output's group (zero outside its
// window), lane += ((p0 + p1) + (p2 + p3)) from +0 for each four from the start, then the last
// groupLen mod 4 by the member's rule.
template <class S>
S longTapsSum(const std::vector<S>& p, Grouping g) {
  const int groupLen = int(p.size()), quads = groupLen - groupLen % 4;
  S lane = 0;
  for (int t = 0; t < quads; t += 4) lane += (p[t] + p[t + 1]) + (p[t + 2] + p[t + 3]);
  const S* r = p.data() + quads;
  switch (groupLen - quads) {
    case 3:
      if (g == Grouping::LongSinglePair) {
        lane += r[0];
        lane += r[1] + r[2];
      } else if (g == Grouping::LongSingles) {
        lane += r[0];
        lane += r[1];
        lane += r[2];
      } else if (g == Grouping::LongTriple) {
        lane += (r[0] + r[1]) + r[2];
      } else {
        lane += r[0] + r[1];
        lane += r[2];
      }
      break;
    case 2:
      if (g == Grouping::LongSingles) {
        lane += r[0];
        lane += r[1];
      } else {
        lane += r[0] + r[1];
      }
      break;
    case 1: lane += r[0]; break;
  }
  return lane;
}

// The sums, in the taps' precision, of outputs n = 0 .. 4 up cycles - 1 of a fresh record's
// first call: output n reads inputs m from ceil((n d + downPhase - (L - 1) - upPhase) / u) while
// m u + upPhase <= n d + downPhase, input m with tap h[n d + downPhase - m u - upPhase]; inputs
// before 0 come from the delay line.
template <class Tap, class Data>
std::vector<std::pair<PartOf<Tap>, PartOf<Tap>>> cycleSums(const std::vector<Tap>& h,
                                                           const std::vector<Data>& line,
                                                           const std::vector<Data>& x,
                                                           const Factors& f, Grouping g,
                                                           int cycles) {
  using S = PartOf<Tap>;
  const int len = int(h.size()), rowLen = (len + f.up - 1) / f.up;
  const auto firstInput = [&](int n) {
    return int(std::ceil(double(n * f.down + f.downPhase - (len - 1) - f.upPhase) / f.up));
  };
  std::vector<std::pair<S, S>> y;
  for (int n = 0; n < 4 * f.up * cycles; ++n) {
    const int t = n * f.down + f.downPhase, first = firstInput(n);
    std::vector<S> re, reI, im, imI;  // real taps: re alone
    for (int m = first; m * f.up + f.upPhase <= t; ++m) {
      const Tap tap = h[t - m * f.up - f.upPhase];
      const Data sample = m < 0 ? line[-1 - m] : x[m];
      if constexpr (isComplex<Tap>) {
        re.push_back(S(sample.re) * tap.re);
        reI.push_back(S(sample.im) * -tap.im);
        im.push_back(S(sample.re) * tap.im);
        imI.push_back(S(sample.im) * tap.re);
      } else {
        re.push_back(S(sample) * tap);
      }
    }
    if constexpr (isComplex<Tap>) {
      const int count = int(re.size());
      S lr[4] = {}, li[4] = {};
      if (g == Grouping::SplitParts) {
        for (int k = 0; k < count; ++k)
          lr[0] += re[k], lr[1] += reI[k], li[0] += im[k], li[1] += imI[k];
        y.push_back({lr[0] + lr[1], li[0] + li[1]});
        continue;
      }
      if (g == Grouping::EvenOddLanes) {
        for (int k = 0; k < count; ++k) {
          const int to = k % 2 || (rowLen % 2 && k == rowLen - 1) ? 2 : 0;
          lr[to] += re[k], lr[to + 1] += reI[k];
          li[2 * (k % 2)] += im[k], li[2 * (k % 2) + 1] += imI[k];
        }
      } else {
        // Lanes (xr, xi) of even positions and of odd ones, a pair at a time; Paired adds two
        // pairs together first, the second holding at least one position.
        const auto pairTerms = [&](int k, int lane) -> std::pair<S, S> {
          const auto at = [&](const std::vector<S>& v, int j) { return j < count ? v[j] : S(0); };
          const int j = k + lane / 2;
          return lane % 2 ? std::pair{at(reI, j), at(imI, j)} : std::pair{at(re, j), at(im, j)};
        };
        int k = 0;
        if (g == Grouping::EvenOddPairedLanes)
          for (; k + 2 < count; k += 4)
            for (int lane = 0; lane < 4; ++lane) {
              lr[lane] += pairTerms(k, lane).first + pairTerms(k + 2, lane).first;
              li[lane] += pairTerms(k, lane).second + pairTerms(k + 2, lane).second;
            }
        for (; k < count; k += 2)
          for (int lane = 0; lane < 4; ++lane) {
            lr[lane] += pairTerms(k, lane).first;
            li[lane] += pairTerms(k, lane).second;
          }
      }
      y.push_back({(lr[0] + lr[2]) + (lr[1] + lr[3]), (li[0] + li[2]) + (li[1] + li[3])});
    } else if (g >= Grouping::LongSinglePair) {
      // Output n's group is outputs 4 (n / 4) to 4 (n / 4) + 3, from the first input of the first.
      const int groupLen = (3 * f.down + len + f.up - 1) / f.up;
      const int offset = first - firstInput(n / 4 * 4);
      std::vector<S> inGroup(groupLen, S(0));
      for (size_t k = 0; k < re.size(); ++k) inGroup[offset + k] = re[k];
      y.push_back({longTapsSum(inGroup, g), S(0)});
    } else {
      y.push_back({groupedSum(re, rowLen, g), S(0)});
    }
  }
  return y;
}

// The block exports of the pairs with integer data.
template <class State>
struct ScaledBlocks;
#define MOX_MR_SCALED(State, Block)      \
  template <>                            \
  struct ScaledBlocks<State> {           \
    static constexpr auto block = Block; \
  }
MOX_MR_SCALED(MoxsFIRState32f_16s, moxsFIR32f_16s_Sfs);
MOX_MR_SCALED(MoxsFIRState32fc_16sc, moxsFIR32fc_16sc_Sfs);
MOX_MR_SCALED(MoxsFIRState64f_16s, moxsFIR64f_16s_Sfs);
MOX_MR_SCALED(MoxsFIRState64f_32s, moxsFIR64f_32s_Sfs);
MOX_MR_SCALED(MoxsFIRState64fc_16sc, moxsFIR64fc_16sc_Sfs);
MOX_MR_SCALED(MoxsFIRState64fc_32sc, moxsFIR64fc_32sc_Sfs);
#undef MOX_MR_SCALED

// Integer data: taps whose large ones pair up within each phase (positions 0 and 2, 3 and 5 of
// every eight where the phase has them, for an odd seed one later), B with -B, small ones between,
// over a stream of period 2, so that the large products cancel exactly in every window and each
// grouping leaves its own rounding in the output. The large taps are 2^24 (single) or 2^50 (double)
// times [1, 2), the samples 2^13 to 2^14 in magnitude.
template <class Tap>
std::vector<Tap> pairingTaps(const Factors& f, uint64_t seed) {
  using S = PartOf<Tap>;
  Random random(seed);
  const double large = sizeof(S) == 4 ? 0x1p24 : 0x1p50;
  std::vector<Tap> h(f.tapsLen);
  for (Tap& tap : h)
    for (int part = 0; part < partCount<Tap>; ++part)
      partsOf(&tap)[part] = S(random.between(-16, 16));
  for (int phase = 0; phase < std::min(f.up, f.tapsLen); ++phase) {
    const int count = (f.tapsLen - phase + f.up - 1) / f.up;
    const auto pair = [&](int i, int j) {
      for (int part = 0; part < partCount<Tap>; ++part) {
        const S big = S(large * random.between(1, 2) * (random.below(2) ? 1 : -1));
        partsOf(&h[phase + i * f.up])[part] = big;
        partsOf(&h[phase + j * f.up])[part] = -big;
      }
    };
    const int shift = seed % 2;
    for (int block = 0; block < count; block += 8) {
      if (block + shift + 2 < count)
        pair(block + shift, block + shift + 2);
      else if (block + 2 < count)
        pair(block, block + 2);
      if (block + shift + 5 < count) pair(block + shift + 3, block + shift + 5);
    }
  }
  return h;
}

// Stream samples m = -history .. count - 1 of period 2: a for even m, b for odd m.
template <class Data>
void periodTwoStream(int history, int count, uint64_t seed, std::vector<Data>& line,
                     std::vector<Data>& x) {
  Random random(seed);
  Data ab[2];
  for (Data& v : ab)
    for (int part = 0; part < partCount<Data>; ++part)
      partsOf(&v)[part] =
          PartOf<Data>(((1 << 13) + random.below(1 << 13)) * (random.below(2) ? 1 : -1));
  line.resize(history);
  for (int i = 0; i < history; ++i) line[i] = ab[(i + 1) % 2];  // stream index -1 - i
  x.resize(count);
  for (int m = 0; m < count; ++m) x[m] = ab[m % 2];
}

// The cycle outputs of integer data: the sum times 2^-scaleFactor, rounded to even, saturated.
template <class Part, class S>
Part scaledCycle(S sum, int scaleFactor) {
  const long double v = std::nearbyint(std::ldexp(static_cast<long double>(sum), -scaleFactor));
  return Part(std::clamp<long double>(v, std::numeric_limits<Part>::min(),
                                      std::numeric_limits<Part>::max()));
}

template <class K>
void expectCyclesOf(const Factors& f, Grouping g, int cycles, int seed) {
  using Tap = typename K::Tap;
  using Data = typename K::Data;
  using DataPart = PartOf<Data>;
  constexpr bool kFloatData = std::is_floating_point_v<DataPart>;
  SCOPED_TRACE(testing::Message() << f << ", " << cycles << " cycles, seed " << seed);
  const int history = phaseTaps(f), iterations = 4 * cycles;
  std::vector<Tap> h;
  std::vector<Data> line, x;
  if constexpr (kFloatData) {
    h = cancellingSignal<Tap>(f.tapsLen, f.tapsLen);
    line = cancellingSignal<Data>(history, 5);
    x = cancellingSignal<Data>(iterations * f.down, 6);
  } else {
    h = pairingTaps<Tap>(f, f.tapsLen + 100 * seed);
    periodTwoStream(history, iterations * f.down, 7 + seed, line, x);
  }
  const int scaleFactor = sizeof(DataPart) == 2 ? 8 : 0;
  std::vector<Data> want;
  for (const auto& [re, im] : cycleSums(h, line, x, f, g, cycles)) {
    if constexpr (kFloatData && isComplex<Data>)
      want.push_back({DataPart(re), DataPart(im)});
    else if constexpr (kFloatData)
      want.push_back(Data(re));
    else if constexpr (isComplex<Data>)
      want.push_back(
          {scaledCycle<DataPart>(re, scaleFactor), scaledCycle<DataPart>(im, scaleFactor)});
    else
      want.push_back(scaledCycle<DataPart>(re, scaleFactor));
  }
  for (const Placement placement : kPlacements) {
    SCOPED_TRACE(testing::Message() << placement);
    typename K::State* state = nullptr;
    ASSERT_EQ(K::initAlloc(&state, h.data(), f.tapsLen, f.up, f.upPhase, f.down, f.downPhase,
                           line.data()),
              moxStatusOk);
    const Guarded<Data> src(x, placement);
    Guarded<Data> dst(iterations * f.up, placement);
    if constexpr (kFloatData)
      ASSERT_EQ(Blocks<typename K::State>::block(src, dst, iterations, state), moxStatusOk);
    else
      ASSERT_EQ(ScaledBlocks<typename K::State>::block(src, dst, iterations, state, scaleFactor),
                moxStatusOk);
    EXPECT_TRUE(sameValues(std::vector<Data>(dst.begin(), dst.end()), want));
    EXPECT_EQ(K::release(state), moxStatusOk);
  }
}

// One call of 4 cycles periods from a fresh record, all through the cycle kernel, against the
// model, at every placement of the arrays. Integer data, whose windows repeat, take three sets of
// taps.
template <class K>
void expectCycles(const Factors& f, Grouping g, int cycles = 1) {
  for (int seed = 0; seed < (std::is_floating_point_v<PartOf<typename K::Data>> ? 1 : 3); ++seed)
    expectCyclesOf<K>(f, g, cycles, seed);
}

TEST(FirMultiRateCycles, EachMemberGroupsItsSumsAsStated) {
  using G = Grouping;
  // Decimating rows of 13 and 11; polyphase rows of 6, 8 (a phase of 7) and 5; rows of 2 and 3.
  for (const Factors& f :
       {Factors{13, 1, 0, 5, 2}, Factors{11, 1, 0, 4, 0}, Factors{11, 2, 1, 9, 3},
        Factors{15, 2, 0, 12, 5}, Factors{15, 3, 2, 13, 1}, Factors{3, 1, 0, 2, 1},
        Factors{5, 3, 1, 4, 2}}) {
    const bool shortRows = phaseTaps(f) < 4;
    if (!shortRows) {
      expectCycles<Mr32f>(f, G::FourLanes);
      expectCycles<Mr64f>(f, f.up == 1 ? G::TwoLanes : G::FourLanesPairApart);
      expectCycles<Mr64f32f>(f, f.up == 1 ? G::TwoLanes : G::FourLanes);
    }
    // Integer data: four lanes, 64f taps decimating in two; short rows in one sum in the taps'
    // precision, also for 32f taps.
    expectCycles<Mr32f16s>(f, shortRows ? G::OneSum : G::FourLanes);
    for (const Grouping g : {shortRows ? G::OneSum : f.up == 1 ? G::TwoLanes : G::FourLanes}) {
      expectCycles<Mr64f16s>(f, g);
      expectCycles<Mr64f32s>(f, g);
    }
  }
  // 64f taps on 32f data: rows of 4 to 7 in one sum.
  expectCycles<Mr64f32f>({6, 1, 0, 2, 1}, G::OneSum);
  expectCycles<Mr64f>({3, 1, 0, 2, 1}, G::OneSum);
  // Complex rows of 7, 9 (and 8) and 12 (and 11), and of 4 and 9 without up-sampling.
  for (const Factors& f :
       {Factors{7, 1, 0, 2, 1}, Factors{9, 2, 1, 3, 0}, Factors{12, 3, 0, 2, 1},
        Factors{4, 1, 0, 3, 1}, Factors{9, 1, 0, 4, 3}, Factors{11, 1, 0, 2, 0}}) {
    expectCycles<Mr32fc>(f, G::EvenOddLanes);
    expectCycles<Mr64fc>(f, G::SplitParts);
    expectCycles<Mr64fc32fc>(f, G::SplitParts);
    expectCycles<Mr32fc16sc>(
        f, f.up == 1 && phaseTaps(f) >= 8 ? G::EvenOddPairedLanes : G::EvenOddSampleLanes);
    expectCycles<Mr64fc16sc>(f, G::SplitParts);
    expectCycles<Mr64fc32sc>(f, G::SplitParts);
  }
  // Long taps: groups of 70, 67, 53, 25, 19, 21 and 792 positions, over five cycles (fewer where
  // the record buffers no more), so that cycles go in fours, twos and alone, and those of the
  // last go one at a time through the widened samples of double sums.
  for (const auto& [f, cycles] :
       {std::pair{Factors{64, 1, 0, 2, 0}, 5}, std::pair{Factors{61, 1, 0, 2, 1}, 5},
        std::pair{Factors{100, 2, 1, 2, 1}, 5}, std::pair{Factors{40, 2, 1, 3, 0}, 3},
        std::pair{Factors{13, 1, 0, 2, 0}, 3}, std::pair{Factors{50, 3, 2, 4, 1}, 2},
        std::pair{Factors{600, 1, 0, 64, 3}, 4}}) {
    const int groupLen = (3 * f.down + f.tapsLen + f.up - 1) / f.up;
    expectCycles<Mr32f>(f, G::LongSinglePair, cycles);
    expectCycles<Mr64f>(f, G::LongTriple, cycles);
    expectCycles<Mr64f32f>(f, groupLen >= 32 ? G::LongPairSingle : G::OneSum, cycles);
    expectCycles<Mr32f16s>(f, G::LongSingles, cycles);
    expectCycles<Mr64f16s>(f, G::LongTriple, cycles);
    expectCycles<Mr64f32s>(f, G::LongTriple, cycles);
  }
}

}  // namespace
}  // namespace mox::test::fir_multi_rate
