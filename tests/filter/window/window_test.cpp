/*
 * Checks the Bartlett, Hann, Hamming, Blackman and Kaiser windows of the mox library in two ways.
 * One compares results with long double formulas within a tolerance, through a shared helper that
 * runs the out-of-place and in-place forms on the same random samples. The other feeds mostly
 * constant signals, so that the output is the weight itself, and compares it exactly with a model
 * that repeats the expected order of floating-point operations. In those models the grouping of
 * terms is part of the expected result, since regrouping a sum or product can change its last bit.
 * Further tests fix the returned statuses, the order in which arguments are checked, and the
 * handling of ends, centres and saturation.
 */
#include <gtest/gtest.h>

#include <immintrin.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "mox/elementary.h"
#include "mox/windows.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

using Real = long double;
constexpr Real kPi = std::numbers::pi_v<Real>;

// The defining formulas, in long double.
Real bartlett(int n, int len) {
  // The falling half is the rising line reflected about 1. For len 4 the weights are 0, 2/3, 2 -
  // 4/3 = 2/3 and 0, so an even length never reaches 1.
  const Real w = Real(2) * n / (len - 1);
  return n <= (len - 1) / 2 ? w : 2 - w;
}
Real hann(int n, int len) { return 0.5L - 0.5L * std::cos(2 * kPi * n / (len - 1)); }
Real hamming(int n, int len) { return 0.54L - 0.46L * std::cos(2 * kPi * n / (len - 1)); }
Real blackmanWith(Real alpha, int n, int len) {
  // With c as half the cosine, the usual cos 2x term turns into 4 alpha c c. At the ends c = 0.5
  // and the weight is alpha + 0.5 - 0.5 - alpha = 0; at the centre c = -0.5 and it is 1, whatever
  // alpha is.
  const Real c = 0.5L * std::cos(2 * kPi * n / (len - 1));
  return (alpha + 0.5L) - c - 4 * alpha * c * c;
}
// I0 by its power series.
Real bessel(Real x) {
  // Term k is the previous one times (x / 2k) squared, so no factorial is formed. The terms grow
  // until k is near x / 2 and then shrink, and the loop ends once they no longer matter at long
  // double precision. For x = 0 the first product is 0 and the result is 1.
  Real term = 1, sum = 1;
  for (int k = 1; k < 500 && term > sum * 1e-21L; ++k) {
    term *= (x / (2 * k)) * (x / (2 * k));
    sum += term;
  }
  return sum;
}
Real kaiserWith(Real alpha, int n, int len) {
  // The argument is 0 at both ends, giving 1 / I0(B) with B = |alpha| (len - 1) / 2, and B at the
  // centre, giving 1. A length of 1 gives I0(0) / I0(0) = 1, so the formula also holds there.
  const Real a = std::fabs(alpha);
  return bessel(a * std::sqrt(Real(n) * (len - 1 - n))) / bessel(a * (len - 1) / 2);
}

template <class T>
Real partAt(const T* array, int element, int part) {
  // The branch is chosen at compile time because real element types have no re or im; for them
  // `part` is ignored.
  if constexpr (isComplex<T>)
    return part ? array[element].im : array[element].re;
  else
    return array[element];
}

// Each form against the formula: floating point within `relative` of x w(n), 16-bit within one of
// round(x w(n)); the centre of an odd length bit for bit; src untouched; in place as out of place.
template <class T>
void expectWindow(auto window, auto windowInPlace, auto weight, double relative,
                  const std::vector<int>& lengths = {3, 4, 5, 8, 9, 16, 17, 31, 64, 67, 131, 357,
                                                     1000, 1031, 2050}) {
  using Part = PartOf<T>;
  for (const int len : lengths) {
    SCOPED_TRACE(testing::Message() << "len " << len);
    const auto signal = randomSignal<T>(len, len);
    const Guarded<T> src(signal);
    // The in-place array starts as a copy of the signal, so both forms see the same samples and
    // can be compared element by element below.
    Guarded<T> dst(len), inPlace(signal);
    // A failed ASSERT leaves only this helper: the remaining lengths are skipped, but the calling
    // test goes on with its next line.
    ASSERT_EQ(window(src.data(), dst.data(), len), moxStatusOk);
    ASSERT_EQ(windowInPlace(inPlace.data(), len), moxStatusOk);
    EXPECT_EQ(std::memcmp(src.data(), signal.data(), len * sizeof(T)), 0) << "src changed";
    for (int n = 0; n < len; ++n) {
      const Real w = weight(n, len);
      for (int p = 0; p < partCount<T>; ++p) {
        const Real x = partAt(signal.data(), n, p), got = partAt(dst.data(), n, p);
        if constexpr (isFloat<Part>) {
          // The bound scales with the sample, not with the product, so it stays usable where the
          // weight is near zero. The tiny constant gives a zero sample a bound that is not zero.
          EXPECT_NEAR(got, x * w, relative * std::fabs(x) + 1e-300) << "n " << n;
        } else {
          // Weights may exceed 1, for example about 2.53 for Blackman with alpha = 2, so the
          // expected value saturates to the 16-bit range as the result must. Under the default
          // rounding mode nearbyint takes ties to even.
          const Real expected = std::clamp<Real>(std::nearbyint(x * w), -32768, 32767);
          EXPECT_NEAR(got, expected, 1 + relative * std::fabs(x)) << "n " << n;
        }
        EXPECT_NEAR(partAt(inPlace.data(), n, p), got, 1 + relative * std::fabs(x)) << "n " << n;
      }
    }
    // The middle weight is exactly 1. Comparing bytes instead of values also catches a lost sign
    // of zero. Even lengths have no such element, and a window that alters its centre can only be
    // passed here with even lengths.
    if (len % 2) {
      EXPECT_EQ(std::memcmp(&dst[len / 2], &signal[len / 2], sizeof(T)), 0) << "centre copied";
    }
  }
}

// Statuses and untouched arrays for lengths below `shortest`.
template <class T>
void expectRefusals(auto window, auto windowInPlace, int shortest) {
  const Guarded<T> src(8);
  // The smallest int is included because len - 1 would overflow if it were computed before the
  // length is checked.
  for (const int len : {shortest - 1, 0, -1, std::numeric_limits<int>::min()}) {
    // A fresh destination for each length keeps the untouched check tied to that length; it also
    // serves as the in-place array.
    Guarded<T> dst(8);
    EXPECT_EQ(window(src.data(), dst.data(), len), moxStatusBadLength) << len;
    EXPECT_EQ(windowInPlace(dst.data(), len), moxStatusBadLength) << len;
    EXPECT_TRUE(dst.untouched());
  }
  // From here the length is valid for the callers' shortest of 3, so the status can only come from
  // the null pointers.
  Guarded<T> dst(8);
  EXPECT_EQ(window(nullptr, dst.data(), 8), moxStatusNullPointer);
  EXPECT_EQ(window(src.data(), nullptr, 8), moxStatusNullPointer);
  EXPECT_EQ(windowInPlace(nullptr, 8), moxStatusNullPointer);
  EXPECT_EQ(window(nullptr, nullptr, 8), moxStatusNullPointer);
  EXPECT_TRUE(dst.untouched());
}

// alpha first, as the Blackman and Kaiser forms take it last.
auto withAlpha(auto function, auto alpha) {
  // The alpha is captured by value, so the returned callable stays valid after this function ends.
  // The argument pack lets one wrapper serve both the (src, dst, len) and the (srcDst, len) forms.
  return [=](auto... arguments) { return function(arguments..., alpha); };
}

TEST(Bartlett, FollowsTheTriangle) {
  expectWindow<Mox32f>(moxsWinBartlett_32f, moxsWinBartlett_32f_I, bartlett, 4e-6);
  expectWindow<Mox32fc>(moxsWinBartlett_32fc, moxsWinBartlett_32fc_I, bartlett, 4e-6);
  expectWindow<Mox64f>(moxsWinBartlett_64f, moxsWinBartlett_64f_I, bartlett, 1e-14);
  // The 64fc tolerance is far wider than the 64f one because its step 2 / (len - 1) is rounded to
  // float, as a later test checks exactly.
  expectWindow<Mox64fc>(moxsWinBartlett_64fc, moxsWinBartlett_64fc_I, bartlett, 1e-6);
  expectWindow<Mox16s>(moxsWinBartlett_16s, moxsWinBartlett_16s_I, bartlett, 1e-6);
  expectWindow<Mox16sc>(moxsWinBartlett_16sc, moxsWinBartlett_16sc_I, bartlett, 1e-6);
  expectRefusals<Mox32f>(moxsWinBartlett_32f, moxsWinBartlett_32f_I, 3);
  expectRefusals<Mox64fc>(moxsWinBartlett_64fc, moxsWinBartlett_64fc_I, 3);
  expectRefusals<Mox16sc>(moxsWinBartlett_16sc, moxsWinBartlett_16sc_I, 3);
}

TEST(Bartlett, FloatEndsArePositiveZeroAndTheSymmetryIsExact) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // 224 and 225 lie on the two sides of the length at which the out-of-place 32f form starts to
  // weight its halves separately.
  for (const int len : {3, 4, 19, 224, 225, 1001}) {
    std::vector<float> signal(len, 1.0f);
    // NaN or infinity times a zero weight is NaN, so finding zeros at the ends shows that they are
    // stored and not multiplied.
    signal[0] = kNaN;
    signal[len - 1] = -std::numeric_limits<float>::infinity();
    // An odd length gets a negative zero in its centre, whose sign must survive. In an even length
    // this element belongs to the middle pair and has to stay 1 for the symmetry loop.
    signal[len / 2] = len % 2 ? -0.0f : 1.0f;
    Guarded<float> dst(len);
    ASSERT_EQ(moxsWinBartlett_32f(signal.data(), dst.data(), len), moxStatusOk);
    EXPECT_TRUE(sameValues(std::vector<float>{dst[0], dst[len - 1]}, std::vector<float>{0, 0}));
    if (len < 225) {  // the split organisation of longer windows is not exactly symmetric
      for (int n = 1; n < len - 1; ++n) EXPECT_EQ(dst[n], dst[len - 1 - n]) << n;
    }
    if (len % 2) {
      EXPECT_TRUE(std::signbit(dst[len / 2]));
    }
  }
  // Every 64fc weight is the double product n s with the float step.
  const int len = 100001;
  // The quotient is formed in float and only then widened. An index below 50000 needs 16 bits and
  // s at most 24, so n * s is exact in double and the comparison has no rounding of its own.
  const double s = 2.0f / static_cast<float>(len - 1);
  std::vector<Mox64fc> ones(len, Mox64fc{1, -1});
  ASSERT_EQ(moxsWinBartlett_64fc_I(ones.data(), len), moxStatusOk);
  for (int n = 1; n < len / 2; n += 997) {
    EXPECT_EQ(ones[n].re, n * s);
    EXPECT_EQ(ones[n].im, -(n * s));
  }
}

// The joint weights of pairs 1 .. N/2 - 1: B lanes from s (j + 1) or s + s j, each adding B s, and
// the pairs beyond the whole blocks of 1 .. h - 1 by single steps from lane 0.
template <class W>
std::vector<W> jointWeights(int len, W s, int lanes, bool sums) {
  // Entry 0 stays zero and is not used, since pair 0 is the two ends of the window.
  std::vector<W> lane(lanes), weights(len / 2);
  // The two ways of seeding differ in rounding. In lane 3, s + 3 s is rounded twice, while 4 s is
  // exact in binary floating point.
  for (int j = 0; j < lanes; ++j) lane[j] = sums ? s + W(j) * s : W(j + 1) * s;
  // For len 224 with 4 lanes, h = 111 and (111 - 1) / 4 = 27 whole blocks cover pairs 1 to 108,
  // leaving 109 to 111 for the single steps.
  const int blocked = lanes * (((len - 1) / 2 - 1) / lanes);
  for (int k = 1; k <= blocked; ++k) {
    weights[k] = lane[(k - 1) % lanes];
    lane[(k - 1) % lanes] += W(lanes) * s;
  }
  // After the blocks lane 0 already holds the weight of pair blocked + 1, so the remainder starts
  // there and adds s from then on. For an odd length the bound len / 2 leaves out the centre.
  for (int k = blocked + 1; k < len / 2; ++k)
    weights[k] = k == blocked + 1 ? lane[0] : weights[k - 1] + s;
  return weights;
}

TEST(Bartlett, MediumLengthsSumTheirStepsInLanes) {
  const struct {
    // One lane is a plain running sum; four lanes add 4 s to separate sums. The rounding errors
    // build up differently, which is why the lane count shows in the results.
    int len, lanes;
    bool sums;
  } cases[] = {{18, 1, false}, {100, 4, false}, {224, 4, false}};
  for (const auto& c : cases) {
    // With samples of 1 the output is the weight itself, without a second rounding from the
    // product.
    const std::vector<float> ones(c.len, 1.0f);
    std::vector<float> out(c.len);
    ASSERT_EQ(moxsWinBartlett_32f(ones.data(), out.data(), c.len), moxStatusOk);
    const auto expected = jointWeights(c.len, 2.0f / (c.len - 1), c.lanes, c.sums);
    for (int k = 1; k < c.len / 2; ++k) EXPECT_EQ(out[k], expected[k]) << c.len << " " << k;
  }
  // In place the four lanes last to 576 samples.
  std::vector<float> ones(500, 1.0f);
  ASSERT_EQ(moxsWinBartlett_32f_I(ones.data(), 500), moxStatusOk);
  EXPECT_EQ(ones[200], jointWeights(500, 2.0f / 499, 4, false)[200]);
  std::vector<float> longer(700, 1.0f);
  ASSERT_EQ(moxsWinBartlett_32f_I(longer.data(), 700), moxStatusOk);
  // At 700 samples the in-place form is expected to use eight lanes. The four-lane model need not
  // agree with it in the last bits.
  const auto eightLanes = jointWeights(700, 2.0f / 699, 8, false);
  for (int k = 1; k < 350; ++k) EXPECT_EQ(longer[k], eightLanes[k]) << k;
  std::vector<Mox32fc> complexOnes(150, Mox32fc{1, 1});
  ASSERT_EQ(moxsWinBartlett_32fc_I(complexOnes.data(), 150), moxStatusOk);
  const auto complexWeights = jointWeights(150, 2.0f / 149, 4, true);
  for (int k = 1; k < 75; ++k) EXPECT_EQ(complexOnes[k].im, complexWeights[k]) << k;
  std::vector<double> wide(100, 1.0);
  ASSERT_EQ(moxsWinBartlett_64f_I(wide.data(), 100), moxStatusOk);
  const auto wideWeights = jointWeights(100, 2.0 / 99, 4, true);
  // Reading from the far end checks that the back half receives the same joint weight as its
  // mirror in the front.
  for (int k = 1; k < 50; ++k) EXPECT_EQ(wide[99 - k], wideWeights[k]) << k;
}

// How a pass of the split organisation ends below the middle.
enum class End { WholeBlock, VectorAndRun, VectorAndGroups, Groups };

// The weights of mirror indices 1 .. h of one pass of the split organisation: a head of `head`
// weights (a run from s, or a grouped run), blocks of two vectors of V lanes from w, the head's
// next weight: lane j at (s j) + w and V s + that, stepping by V s + V s; then the end.
template <class W>
std::vector<W> splitPass(W s, int h, int v, int head, bool groupedHead, End end) {
  // Single steps come in groups of four for float and two for double.
  const int group = sizeof(W) == 4 ? 4 : 2;
  std::vector<W> weights;
  const auto run = [&](W from, bool grouped, int count) {
    // In a grouped run `first` holds the start of the current group, and the next group starts at
    // first + group s. Rounding errors of single steps therefore do not pass from one group to the
    // next. The value returned is the weight after the last one stored, so a count of 0 returns
    // `from`.
    W first = from, value = from;
    for (int i = 0; i < count; ++i) {
      weights.push_back(value);
      if (grouped && (i + 1) % group == 0)
        value = first = first + W(group) * s;
      else
        value = value + s;
    }
    return value;
  };
  const W w = run(s, groupedHead, head);
  std::vector<W> lanes(2 * v);
  // The products and sums keep this exact shape: lane j rounds s j first and then adds w, and the
  // second vector adds V s to the rounded first one.
  for (int j = 0; j < v; ++j) {
    lanes[j] = s * W(j) + w;
    lanes[v + j] = W(v) * s + lanes[j];
  }
  // Blocks stop at h - 1, so at least one weight is left for the end. For len 225 and V = 8, h =
  // 112: a head of 7 and six blocks of 16 make 103, and a seventh would pass 111.
  while (int(weights.size()) + 2 * v <= h - 1) {
    weights.insert(weights.end(), lanes.begin(), lanes.end());
    for (W& lane : lanes) lane = lane + (W(v) * s + W(v) * s);
  }
  // In that example rest is 8 and the whole-block end appends 9 lanes, giving 112. The same length
  // with an empty head has 96 weights after six blocks and rest 15: one vector brings it to 104
  // and the steps add the last 8.
  const int rest = h - 1 - int(weights.size());
  if (end == End::WholeBlock) {
    // The blocks stop only when fewer than 2 V weights are left before h - 1, so rest + 1 is at
    // most 2 V and stays within the lanes.
    weights.insert(weights.end(), lanes.begin(), lanes.begin() + rest + 1);
  } else {
    const bool vector = end != End::Groups && rest >= v;
    if (vector) weights.insert(weights.end(), lanes.begin(), lanes.begin() + v);
    // The lanes have already been moved to the next block, so lane 0 is the next weight due, or
    // the one V steps before it if a vector has just been taken.
    run(vector ? lanes[0] + W(v) * s : lanes[0], end != End::VectorAndRun, h - int(weights.size()));
  }
  return weights;
}

// The split organisation at every address: the front head is one element short of 32 bytes, the
// back head (len - 1) mod V elements, as for arrays on a 64-byte boundary.
template <class T>
void expectSplitBartlett(auto window, End frontEnd, End backEnd,
                         std::initializer_list<int> lengths) {
  using W = PartOf<T>;
  // V counts elements, not parts: 8 for Mox32f, 4 for Mox32fc and Mox64f.
  constexpr int kVector = 32 / sizeof(T);
  for (const int len : lengths) {
    const W s = W(2) / W(len - 1);
    const int h = (len - 1) / 2;
    const auto front = splitPass<W>(s, h, kVector, kVector - 1, false, frontEnd);
    // The back head may be empty, as for len 225 where 224 mod 8 = 0; the blocks then start
    // directly from s.
    const auto back = splitPass<W>(s, h, kVector, (len - 1) % kVector, true, backEnd);
    const auto signal = cancellingSignal<T>(len, len);
    // The elements start at zero and nothing weights the first and last, so the expected ends are
    // zero whatever the signal holds there.
    std::vector<T> expected(len);
    const auto weigh = [&](int n, W weight) {
      for (int p = 0; p < partCount<T>; ++p)
        partsOf(expected.data())[n * partCount<T> + p] =
            partsOf(signal.data())[n * partCount<T> + p] * weight;
    };
    // Index m counts from either end, and the two passes may round the same mirror weight
    // differently, so front and back are filled from separate lists.
    for (int m = 1; m < h; ++m) weigh(m, front[m - 1]), weigh(len - 1 - m, back[m - 1]);
    // In an even length the middle pair h and h + 1 both belong to the back pass, so the last
    // front weight is not used.
    if (len % 2)
      expected[h] = signal[h];
    else
      weigh(h, back[h - 1]), weigh(h + 1, back[h - 1]);
    // The expected values are computed once and must hold for every placement: the weights may not
    // depend on the address.
    for (const Placement placement : kPlacements) {
      SCOPED_TRACE(testing::Message() << "len " << len << ", " << placement);
      Guarded<T> dst(signal, placement);
      const Guarded<T> src(signal, placement);
      // A window callable with (T*, int) is an in-place form. The destination already holds the
      // signal, so the same array works for both kinds.
      if constexpr (std::is_invocable_v<decltype(window), T*, int>)
        ASSERT_EQ(window(dst.data(), len), moxStatusOk);
      else
        ASSERT_EQ(window(src.data(), dst.data(), len), moxStatusOk);
      EXPECT_TRUE(sameValues(std::vector<T>(dst.data(), dst.data() + len), expected));
    }
  }
}

TEST(Bartlett, LongWindowsWeightTheirHalvesApart) {
  expectSplitBartlett<Mox32f>(moxsWinBartlett_32f, End::WholeBlock, End::VectorAndGroups,
                              {225, 226, 231, 238, 300, 1001});
  expectSplitBartlett<Mox32f>(moxsWinBartlett_32f_I, End::VectorAndRun, End::VectorAndGroups,
                              {929, 930, 941, 947, 1001});
  expectSplitBartlett<Mox32fc>(moxsWinBartlett_32fc, End::WholeBlock, End::VectorAndRun,
                               {217, 218, 221, 226, 300, 1001});
  expectSplitBartlett<Mox32fc>(moxsWinBartlett_32fc_I, End::Groups, End::VectorAndRun,
                               {217, 218, 221, 226, 300, 1001});
  expectSplitBartlett<Mox64f>(moxsWinBartlett_64f, End::WholeBlock, End::VectorAndGroups,
                              {161, 162, 165, 170, 200, 1001});
  expectSplitBartlett<Mox64f>(moxsWinBartlett_64f_I, End::VectorAndRun, End::VectorAndGroups,
                              {225, 226, 229, 234, 300, 1001});

  // Sample 15 of 200: ((s 3) + w) + (4 s + 4 s), w = 4 s from the head's run, falls exactly halfway
  // between two doubles and rounds to the even one. The in-place form, still in joint lanes at
  // this length, reaches the other, which is also 15 s.
  std::vector<double> ones(200, 1.0), weights(200);
  ASSERT_EQ(moxsWinBartlett_64f(ones.data(), weights.data(), 200), moxStatusOk);
  EXPECT_EQ(weights[15], 0x1.34be64577a360p-3);
  // The out-of-place call above only read `ones`, so it still holds ones here.
  ASSERT_EQ(moxsWinBartlett_64f_I(ones.data(), 200), moxStatusOk);
  EXPECT_EQ(ones[15], 0x1.34be64577a361p-3);
}

// Short windows: the front half a run from s, the back half a run in groups of G (each group G s
// above the last), the middle pair of an even length the back run's next weight.
template <class T>
void expectShortBartlett(auto window, int maxLen) {
  using W = PartOf<T>;
  constexpr int kGroup = sizeof(W) == 4 ? 4 : 2;
  for (int len = 4; len <= maxLen; ++len) {
    const W s = W(2) / static_cast<W>(len - 1);
    const int h = (len - 1) / 2;
    std::vector<W> front(h + 1), back(h + 1);
    for (int k = 1; k <= h; ++k) {
      front[k] = k == 1 ? s : front[k - 1] + s;
      // A new group starts from the first weight of the group before. With G = 4, back[5] is
      // back[1] + 4 s and not back[4] + s, which can round differently.
      back[k] = k == 1 ? s : (k - 1) % kGroup ? back[k - 1] + s : back[k - kGroup] + W(kGroup) * s;
    }
    std::vector<T> ones(len, T{}), out(len);
    // Only the first part is set to one; for complex elements the second stays zero, and the
    // checks read the first part.
    for (auto& x : ones) partsOf(&x)[0] = 1;
    ASSERT_EQ(window(ones.data(), out.data(), len), moxStatusOk);
    // The loop stops before h because that index is either the centre of an odd length, which
    // carries no summed weight, or half of the middle pair checked below.
    for (int k = 1; k < h; ++k) {
      EXPECT_EQ(partsOf(&out[k])[0], front[k]) << len << " " << k;
      EXPECT_EQ(partsOf(&out[len - 1 - k])[0], back[k]) << len << " " << k;
    }
    if (len % 2 == 0) {
      EXPECT_EQ(partsOf(&out[h])[0], back[h]) << len;
      EXPECT_EQ(partsOf(&out[h + 1])[0], back[h]) << len;
    }
  }
}

TEST(Bartlett, ShortWindowsWeighTheBackHalfInGroups) {
  expectShortBartlett<Mox32f>(moxsWinBartlett_32f, 18);
  expectShortBartlett<Mox32fc>(moxsWinBartlett_32fc, 9);
  expectShortBartlett<Mox64f>(moxsWinBartlett_64f, 18);
  // The two halves differ in the last bit at 16 and 18 points.
  std::vector<double> ones(16, 1.0);
  ASSERT_EQ(moxsWinBartlett_64f_I(ones.data(), 16), moxStatusOk);
  // Indices 5 and 10 mirror each other in 16 points, so a symmetric implementation would fail
  // here.
  EXPECT_NE(ones[5], ones[10]);
}

TEST(Bartlett, SixteenBitsRoundTiesToEven) {
  Mox16s samples[5] = {100, 3, -32768, -3, 5};
  ASSERT_EQ(moxsWinBartlett_16s_I(samples, 5), moxStatusOk);
  // The weights are 0, 0.5, 1, 0.5, 0: the products 1.5 and -1.5 become 2 and -2, and the centre
  // keeps the lowest 16-bit value.
  EXPECT_EQ(std::vector<Mox16s>(samples, samples + 5), (std::vector<Mox16s>{0, 2, -32768, -2, 0}));
  Mox16sc pair[4] = {{7, 7}, {3, -3}, {-32768, 32767}, {1, 1}};
  ASSERT_EQ(moxsWinBartlett_16sc_I(pair, 4), moxStatusOk);
  EXPECT_EQ(pair[1].re, 2);
  EXPECT_EQ(pair[1].im, -2);
  // The weight is 2/3: -32768 gives -21845.33 and 32767 gives 21844.67, so the two parts round to
  // opposite values.
  EXPECT_EQ(pair[2].re, -21845);
  EXPECT_EQ(pair[2].im, 21845);
  EXPECT_EQ(pair[0].re, 0);
}

TEST(CosineSum, HannAndHammingFollowTheirFormulas) {
  expectWindow<Mox32f>(moxsWinHann_32f, moxsWinHann_32f_I, hann, 1e-6);
  expectWindow<Mox32fc>(moxsWinHann_32fc, moxsWinHann_32fc_I, hann, 1e-6);
  expectWindow<Mox64f>(moxsWinHann_64f, moxsWinHann_64f_I, hann, 1e-11);
  expectWindow<Mox64fc>(moxsWinHann_64fc, moxsWinHann_64fc_I, hann, 1e-11);
  // For 16-bit samples the relative error adds to the allowance of one; 1e-5 of a full-scale
  // sample is about 0.33.
  expectWindow<Mox16s>(moxsWinHann_16s, moxsWinHann_16s_I, hann, 1e-5);
  expectWindow<Mox16sc>(moxsWinHann_16sc, moxsWinHann_16sc_I, hann, 1e-5);
  expectWindow<Mox32f>(moxsWinHamming_32f, moxsWinHamming_32f_I, hamming, 1e-6);
  expectWindow<Mox32fc>(moxsWinHamming_32fc, moxsWinHamming_32fc_I, hamming, 1e-6);
  expectWindow<Mox64f>(moxsWinHamming_64f, moxsWinHamming_64f_I, hamming, 1e-11);
  expectWindow<Mox64fc>(moxsWinHamming_64fc, moxsWinHamming_64fc_I, hamming, 1e-11);
  expectWindow<Mox16s>(moxsWinHamming_16s, moxsWinHamming_16s_I, hamming, 1e-5);
  expectWindow<Mox16sc>(moxsWinHamming_16sc, moxsWinHamming_16sc_I, hamming, 1e-5);
  expectRefusals<Mox16s>(moxsWinHann_16s, moxsWinHann_16s_I, 3);
  expectRefusals<Mox64fc>(moxsWinHamming_64fc, moxsWinHamming_64fc_I, 3);
}

// The stated arithmetic of the out-of-place 16s Hamming window: a float recurrence of stride 4
// seeded in double from 0.46 (rounded to float) and 0.46 cos x (in double), restarted every 176
// pairs from direct cosines, float weights 0.54 - a in groups of four, double ones for the rest.
std::vector<Mox16s> statedHamming16s(const std::vector<Mox16s>& x) {
  const int len = int(x.size()), half = len / 2;
  // twoCos drives the recurrence cos((n + 1) x) = 2 cos x cos(n x) - cos((n - 1) x). The stride
  // below is the same factor for an angle of four steps, rounded to float.
  const double step = 2 * std::numbers::pi / (len - 1), twoCos = 2 * std::cos(step);
  const float c = 0.46f, a = 0.54f,
              stride = float(2 * std::cos(4 * (2 * std::numbers::pi) / (len - 1)));
  // Fills eight consecutive values starting with `current`; `previous` is the one before it. The
  // recurrence itself runs in double and only the stored copies are rounded to float, so those
  // roundings do not feed back.
  const auto seed = [&](double previous, double current, float* values) {
    values[0] = float(current);
    for (int i = 1; i < 8; ++i) {
      const double next = twoCos * current - previous;
      previous = current;
      current = next;
      values[i] = float(current);
    }
  };
  float v[8];
  // The value before index 0 is 0.46 cos(-x), which equals 0.46 cos x. The current value is the
  // float 0.46 widened to double, so the two seeds carry slightly different constants.
  seed(0.46 * std::cos(step), c, v);
  // Starting from a copy of the input leaves the centre of an odd length unchanged, as no pair
  // reaches it.
  std::vector<Mox16s> y(x);
  const auto put = [&](int k, double w, bool single) {
    for (const int at : {k, len - 1 - k}) {
      // In the single case sample, weight and product are all float before the result is widened
      // for rounding; otherwise the product is formed in double.
      const double product = single ? double(float(x[at]) * float(w)) : x[at] * w;
      y[at] = Mox16s(std::clamp(std::nearbyint(product), -32768.0, 32767.0));
    }
  };
  int k = 0;
  for (; half - k >= 4; k += 4) {
    // k moves in fours and 176 is a multiple of four, so no restart is stepped over. It happens
    // only when a full group of four follows.
    if (k > 0 && k % 176 == 0) seed(c * std::cos((k - 1) * step), c * std::cos(k * step), v);
    for (int j = 0; j < 4; ++j) put(k + j, a - v[j], true);
    // v holds the values of pairs k to k + 7. The upper four move down and each is replaced by its
    // successor four steps on, so four independent recurrences run side by side.
    for (int j = 0; j < 4; ++j) {
      const float oldest = v[j];
      v[j] = v[4 + j];
      v[4 + j] = stride * v[4 + j] - oldest;
    }
  }
  // Fewer than four pairs are left and their values are already in the lower half of v. No restart
  // takes place here, even if k is a multiple of 176.
  for (int j = 0; k < half; ++k, ++j) put(k, double(a) - v[j], false);
  return y;
}

TEST(CosineSum, SixteenBitHammingFollowsTheStatedRecurrence) {
  // Length 9 is exactly one group of four pairs. Length 355 has 177 pairs, so pair 176 is left
  // over and takes a double weight without a restart. Length 4001 has 2000 pairs and passes
  // several restarts.
  for (const int len : {9, 355, 4001}) {
    const auto x = randomSignal<Mox16s>(len, len);
    std::vector<Mox16s> y(len);
    ASSERT_EQ(moxsWinHamming_16s(x.data(), y.data(), len), moxStatusOk);
    EXPECT_EQ(y, statedHamming16s(x)) << len;
  }
}

TEST(CosineSum, LengthThreeAndTheEnds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  float three[3] = {nan, 2, -5}, out[3];
  ASSERT_EQ(moxsWinHann_32f(three, out, 3), moxStatusOk);
  // The Hann weights at length 3 are 0, 1, 0, and the NaN at the front must still give zero.
  EXPECT_TRUE(sameValues(std::vector<float>(out, out + 3), std::vector<float>{0, 2, 0}));
  const float hammingThree[3] = {1, 2, -1};
  ASSERT_EQ(moxsWinHamming_32f(hammingThree, out, 3), moxStatusOk);
  EXPECT_EQ(out[0], 0.07999999821186066f);
  EXPECT_EQ(out[2], -0.07999999821186066f);
  double wide[3] = {1, 2, 1};
  ASSERT_EQ(moxsWinHamming_64f_I(wide, 3), moxStatusOk);
  // The expected value is the difference of the two double constants and not the literal 0.08,
  // which need not have the same bits.
  EXPECT_EQ(wide[0], 0.54 - 0.46);
  // The 32f and 32fc Blackman forms store +0 at both ends whatever the samples.
  std::vector<float> signal(40, -1.0f);
  signal[0] = nan;
  ASSERT_EQ(moxsWinBlackmanStd_32f_I(signal.data(), 40), moxStatusOk);
  EXPECT_TRUE(sameValues(std::vector<float>{signal[0], signal[39]}, std::vector<float>{0, 0}));
}

TEST(CosineSum, BlackmanFollowsItsFormula) {
  // alpha = 0 reduces the formula to the Hann window. With -1 some weights are negative, and with
  // 2 they rise to about 2.53, so large 16-bit samples saturate.
  for (const double alpha : {-0.16, 0.0, -1.0, 2.0}) {
    SCOPED_TRACE(alpha);
    const auto weight = [alpha](int n, int len) {
      // The 32-bit and 16-bit forms receive alpha as a float, so the reference uses the rounded
      // value too; the 64-bit forms are compared with the double one.
      return blackmanWith(static_cast<float>(alpha), n, len);
    };
    const auto wideWeight = [alpha](int n, int len) { return blackmanWith(alpha, n, len); };
    const float a = static_cast<float>(alpha);
    // The float recurrence of the 16-bit forms errs by about 1e-6, magnified by 4 alpha c.
    const double shortError = 1e-5 * (1 + 8 * std::fabs(alpha));
    expectWindow<Mox32f>(withAlpha(moxsWinBlackman_32f, a), withAlpha(moxsWinBlackman_32f_I, a),
                         weight, 1e-5);
    expectWindow<Mox32fc>(withAlpha(moxsWinBlackman_32fc, a), withAlpha(moxsWinBlackman_32fc_I, a),
                          weight, 1e-5);
    expectWindow<Mox64f>(withAlpha(moxsWinBlackman_64f, alpha),
                         withAlpha(moxsWinBlackman_64f_I, alpha), wideWeight, 1e-11);
    expectWindow<Mox64fc>(withAlpha(moxsWinBlackman_64fc, alpha),
                          withAlpha(moxsWinBlackman_64fc_I, alpha), wideWeight, 1e-11);
    expectWindow<Mox16s>(withAlpha(moxsWinBlackman_16s, a), withAlpha(moxsWinBlackman_16s_I, a),
                         weight, shortError);
    expectWindow<Mox16sc>(withAlpha(moxsWinBlackman_16sc, a), withAlpha(moxsWinBlackman_16sc_I, a),
                          weight, shortError);
  }
  expectRefusals<Mox32f>(withAlpha(moxsWinBlackman_32f, 0.1f),
                         withAlpha(moxsWinBlackman_32f_I, 0.1f), 3);
}

TEST(CosineSum, NamedBlackmanParameters) {
  const auto standard = [](int n, int len) { return blackmanWith(-0.16L, n, len); };
  const auto optimal = [](int n, int len) {
    // At length 3 the cosine is that of a right angle and the quotient has no finite value, which
    // is why these lengths start at 4. There cos(pi / 3) = 0.5 gives root 1 and alpha -1; for long
    // windows alpha tends to -0.25.
    const Real root = 0.5L / std::cos(kPi / (len - 1));
    return blackmanWith(-root * root, n, len);
  };
  expectWindow<Mox64f>(moxsWinBlackmanStd_64f, moxsWinBlackmanStd_64f_I, standard, 1e-11);
  expectWindow<Mox32fc>(moxsWinBlackmanStd_32fc, moxsWinBlackmanStd_32fc_I, standard, 1e-5);
  expectWindow<Mox16s>(moxsWinBlackmanStd_16s, moxsWinBlackmanStd_16s_I, standard, 1e-5);
  const std::vector<int> fromFour = {4, 5, 9, 64, 131, 1031};
  expectWindow<Mox64f>(moxsWinBlackmanOpt_64f, moxsWinBlackmanOpt_64f_I, optimal, 1e-11, fromFour);
  expectWindow<Mox64fc>(moxsWinBlackmanOpt_64fc, moxsWinBlackmanOpt_64fc_I, optimal, 1e-11,
                        fromFour);
  expectWindow<Mox32f>(moxsWinBlackmanOpt_32f, moxsWinBlackmanOpt_32f_I, optimal, 1e-5, fromFour);
  expectWindow<Mox16sc>(moxsWinBlackmanOpt_16sc, moxsWinBlackmanOpt_16sc_I, optimal, 1e-5,
                        fromFour);
  // Opt tests the length before the pointers.
  EXPECT_EQ(moxsWinBlackmanOpt_32f(nullptr, nullptr, 3), moxStatusBadLength);
  EXPECT_EQ(moxsWinBlackmanOpt_16s_I(nullptr, 3), moxStatusBadLength);
  EXPECT_EQ(moxsWinBlackmanOpt_64fc_I(nullptr, 4), moxStatusNullPointer);
  // -5243 / 32768 is about -0.1600037, so the reference uses the parameter as Q15 can hold it and
  // not -0.16.
  const auto q15 = [](int n, int len) { return blackmanWith(-5243 * 0x1p-15L, n, len); };
  expectWindow<Mox16s>(withAlpha(moxsWinBlackmanQ15_16s, -5243),
                       withAlpha(moxsWinBlackmanQ15_16s_I, -5243), q15, 1e-5);
  expectWindow<Mox16sc>(withAlpha(moxsWinBlackmanQ15_16sc, -5243),
                        withAlpha(moxsWinBlackmanQ15_16sc_I, -5243), q15, 1e-5);
}

TEST(CosineSum, ScaledQ15) {
  for (const int scaleFactor : {0, 2, -1}) {
    SCOPED_TRACE(scaleFactor);
    const auto weight = [scaleFactor](int n, int len) {
      // A positive factor divides by a power of two: 2 gives a quarter of the weight, -1 doubles
      // it and lets large products saturate.
      return std::ldexp(blackmanWith(-5243 * 0x1p-15L, n, len), -scaleFactor);
    };
    // Copies the source first so that the in-place call fits the out-of-place signature which
    // expectWindow needs.
    auto scaled = [scaleFactor](const Mox16s* src, Mox16s* dst, int len) {
      std::copy(src, src + len, dst);
      return moxsWinBlackmanQ15_16s_ISfs(dst, len, -5243, scaleFactor);
    };
    auto scaledInPlace = [scaleFactor](Mox16s* srcDst, int len) {
      return moxsWinBlackmanQ15_16s_ISfs(srcDst, len, -5243, scaleFactor);
    };
    // The centre is scaled too, so the odd lengths are checked below.
    expectWindow<Mox16s>(scaled, scaledInPlace, weight, 1e-5, {4, 8, 16, 64, 130, 1000});
  }
  // With alpha 0 the centre weight is 1, so a scale factor of 1 simply halves the middle sample.
  Mox16s three[3] = {5, 3, 7}, odd[5] = {5, 5, 101, 5, 5};
  ASSERT_EQ(moxsWinBlackmanQ15_16s_ISfs(three, 3, 0, 1), moxStatusOk);
  EXPECT_EQ(three[1], 2);  // 1.5 rounds away from zero at length 3 only
  ASSERT_EQ(moxsWinBlackmanQ15_16s_ISfs(odd, 5, 0, 1), moxStatusOk);
  EXPECT_EQ(odd[2], 50);  // 50.5 to even elsewhere
  // Extreme scale factors: zeros stay zero, others saturate or vanish.
  Mox16s big[6] = {0, 1000, 0, -1000, 1000, 0};
  ASSERT_EQ(moxsWinBlackmanQ15_16s_ISfs(big, 6, -5243, -1000), moxStatusOk);
  EXPECT_EQ(std::vector<Mox16s>(big, big + 6),
            (std::vector<Mox16s>{0, 32767, 0, -32768, 32767, 0}));
  Mox16s small[5] = {1000, 1000, 1000, 1000, 1000};
  ASSERT_EQ(moxsWinBlackmanQ15_16s_ISfs(small, 5, -5243, 1000), moxStatusOk);
  EXPECT_EQ(std::vector<Mox16s>(small, small + 5), (std::vector<Mox16s>(5, 0)));
}

TEST(Kaiser, FollowsTheBesselFunction) {
  for (const double alpha : {0.0, 0.05, -0.3, 1.5}) {
    SCOPED_TRACE(alpha);
    const float a = static_cast<float>(alpha);
    const auto weight = [a](int n, int len) { return kaiserWith(a, n, len); };
    const auto wideWeight = [alpha](int n, int len) { return kaiserWith(alpha, n, len); };
    // 32f stops at B = 38.
    const std::vector<int> lengths = alpha == 1.5 ? std::vector<int>{1, 2, 3, 4, 9, 17, 31, 51}
                                                  : std::vector<int>{1, 2, 3, 4, 9, 17, 64, 131};
    expectWindow<Mox32f>(withAlpha(moxsWinKaiser_32f, a), withAlpha(moxsWinKaiser_32f_I, a), weight,
                         2e-6, lengths);
    expectWindow<Mox32fc>(withAlpha(moxsWinKaiser_32fc, a), withAlpha(moxsWinKaiser_32fc_I, a),
                          weight, 2e-6, lengths);
    expectWindow<Mox64f>(withAlpha(moxsWinKaiser_64f, alpha), withAlpha(moxsWinKaiser_64f_I, alpha),
                         wideWeight, 1e-5, lengths);
    expectWindow<Mox64fc>(withAlpha(moxsWinKaiser_64fc, alpha),
                          withAlpha(moxsWinKaiser_64fc_I, alpha), wideWeight, 1e-5, lengths);
    expectWindow<Mox16s>(withAlpha(moxsWinKaiser_16s, a), withAlpha(moxsWinKaiser_16s_I, a), weight,
                         2e-6, lengths);
    expectWindow<Mox16sc>(withAlpha(moxsWinKaiser_16sc, a), withAlpha(moxsWinKaiser_16sc_I, a),
                          weight, 2e-6, lengths);
  }
  // The default lengths run up to 2050, where B is about 0.29999 * 1024.5 = 307.3, just below the
  // 308 that the 16-bit form still accepts.
  const auto q15 = [](int n, int len) { return kaiserWith(-9830 * 0x1p-15L, n, len); };
  expectWindow<Mox16s>(withAlpha(moxsWinKaiserQ15_16s, -9830),
                       withAlpha(moxsWinKaiserQ15_16s_I, -9830), q15, 2e-6);
  expectWindow<Mox16sc>(withAlpha(moxsWinKaiserQ15_16sc, -9830),
                        withAlpha(moxsWinKaiserQ15_16sc_I, -9830), q15, 2e-6);
}

// The stated single-precision weight of a 32f Kaiser window: I0 by the two polynomials, and above
// 3.75 the quotients and the root from the processor's estimates refined once.
float refinedReciprocal(float x) {
  // One Newton step, r (2 - x r), sharpens the processor's estimate. The estimate's low bits can
  // differ between processors, so the model takes it from the machine that runs the test.
  const float r = _mm_cvtss_f32(_mm_rcp_ss(_mm_set_ss(x)));
  return (2.0f - x * r) * r;
}
float refinedReciprocalSqrt(float x) {
  const float y = _mm_cvtss_f32(_mm_rsqrt_ss(_mm_set_ss(x)));
  // The Newton step for 1 / sqrt(x), y (3 - x y y) / 2, in this order of products.
  return (y * (3.0f - x * (y * y))) * 0.5f;
}
float statedKaiserBessel(float x) {
  if (x < 3.75f) {
    // The factor is 1 / 3.75 in float, so t stays within 0 to about 1, the range of this
    // polynomial. At x = 0 the result is exactly 1.
    const float t = x * 0.26666668f, y = t * t;
    return 1.0f +
           y * (3.5156229f +
                y * (3.0899424f +
                     y * (1.2067492f + y * (0.2659732f + y * (0.0360768f + y * 0.0045813f)))));
  }
  const float u = refinedReciprocal(x) * 3.75f;
  const float p =
      0.39894228f +
      u * (0.01328592f +
           u * (0.00225319f +
                u * (-0.00157565f +
                     u * (0.00916281f +
                          u * (-0.02057706f +
                               u * (0.02635537f + u * (-0.01647633f + u * 0.00392377f)))))));
  // Adding and subtracting the large constant rounds to a whole number, because floats of that
  // size are spaced one apart. For x = 8 the product is about 11.54 and k becomes 12.
  const float k = (x * 1.44269502f + 12582912.0f) - 12582912.0f;
  // Subtracts k ln 2 in two parts. 0.693359375 has few significant bits, so its product with a
  // small k is exact, and the second term restores the difference from ln 2. For x = 8 and k = 12,
  // r is about -0.318.
  const float r = (x - k * 0.693359375f) + k * 0.000212194442f;
  const float r2 = r * r, even = (r2 + 10.0f) * 12.0f, odd = r * (r2 + 60.0f);
  // e^r is approximated as (even + odd) / (even - odd), where even and odd hold the powers of r of
  // that parity, and then scaled by 2^k. The division goes through the refined reciprocal.
  const float e = (even + odd) * refinedReciprocal(even - odd) * std::ldexp(1.0f, int(k));
  return (refinedReciprocalSqrt(x) * e) * p;
}

TEST(Kaiser, SinglePrecisionWeightsFollowTheStatedEstimates) {
  const int len = 33;
  const float alpha = 2.0f;
  // The normaliser in double, with the library's exponential, rounded to float.
  const double b = std::fabs(double(alpha * float(len - 1)) * 0.5);
  double exp = 0;
  ASSERT_EQ(moxsExp_64f(&b, &exp, 1), moxStatusOk);
  const double u = 3.75 / b;
  const double p =
      0.39894228 +
      u * (0.01328592 +
           u * (0.00225319 +
                u * (-0.00157565 +
                     u * (0.00916281 +
                          u * (-0.02057706 +
                               u * (0.02635537 + u * (-0.01647633 + u * 0.00392377)))))));
  const float norm = static_cast<float>(1 / (p * (exp / std::sqrt(b))));
  std::vector<float> ones(len, 1.0f);
  ASSERT_EQ(moxsWinKaiser_32f_I(ones.data(), len, alpha), moxStatusOk);
  // Pair 0 has argument 0 and takes the small-argument branch; from pair 1 on the argument is at
  // least 2 sqrt(31), about 11.1, and takes the other. The centre is left out, as it has no
  // computed weight.
  for (int n = 0; n < len / 2; ++n) {
    const float m = float(len - 1), k = float(n);
    const float w = statedKaiserBessel(std::fabs(std::sqrt((m - k) * k) * alpha)) * norm;
    EXPECT_EQ(ones[n], w) << n;
    EXPECT_EQ(ones[len - 1 - n], w) << n;
  }
}

// The pair that the complex kernel leaves after its groups of two is weighted in double, with the
// float constants of the polynomials and I0 = (e^x P(u)) / sqrt(x).
TEST(Kaiser, ComplexRemainderPairsTakeDoubleWeightsWithFloatConstants) {
  // Rounds a constant to float and widens it again, so the arithmetic is double but the
  // coefficients carry float error.
  const auto constant = [](double v) { return double(float(v)); };
  const auto bessel = [&](double x) {
    double exp = 0;
    // The branch is decided on the argument rounded to float, although the polynomials use the
    // double.
    if (float(x) < 3.75f) {
      const double t = x * constant(0.26666666666666666), y = t * t;
      return 1 + y * (constant(3.5156229) +
                      y * (constant(3.0899424) +
                           y * (constant(1.2067492) +
                                y * (constant(0.2659732) +
                                     y * (constant(0.0360768) + y * constant(0.0045813))))));
    }
    const double u = 3.75 / x;
    const double p =
        constant(0.39894228) +
        u * (constant(0.01328592) +
             u * (constant(0.00225319) +
                  u * (constant(-0.00157565) +
                       u * (constant(0.00916281) +
                            u * (constant(-0.02057706) +
                                 u * (constant(0.02635537) +
                                      u * (constant(-0.01647633) + u * constant(0.00392377))))))));
    // ASSERT cannot be used here because it returns without a value, and this lambda returns a
    // double.
    EXPECT_EQ(moxsExp_64f(&x, &exp, 1), moxStatusOk);
    return (exp * p) / std::sqrt(x);
  };
  // Both branches, at parameters where double constants would round the weight otherwise.
  for (const float alpha : {0.125f, 1.33f}) {
    const int len = 7;  // three pairs: a group of two, then pair 2 alone
    const double b = std::fabs(double(alpha * float(len - 1)) * 0.5);
    // The normaliser: the same approximation with double constants.
    double normaliser = 0;
    if (b < 3.75) {
      const double t = b * 0.26666666666666666, y = t * t;
      normaliser =
          1 / (1 + y * (3.5156229 +
                        y * (3.0899424 +
                             y * (1.2067492 + y * (0.2659732 + y * (0.0360768 + y * 0.0045813))))));
    } else {
      double exp = 0;
      ASSERT_EQ(moxsExp_64f(&b, &exp, 1), moxStatusOk);
      const double u = 3.75 / b;
      // The quotient exp / sqrt(b) is formed before multiplying by the polynomial, unlike the
      // weight above, which multiplies first. The two orders can round differently.
      normaliser =
          1 /
          ((0.39894228 +
            u * (0.01328592 +
                 u * (0.00225319 +
                      u * (-0.00157565 +
                           u * (0.00916281 +
                                u * (-0.02057706 +
                                     u * (0.02635537 + u * (-0.01647633 + u * 0.00392377)))))))) *
           (exp / std::sqrt(b)));
    }
    const float norm = static_cast<float>(normaliser);
    std::vector<Mox32fc> ones(len, Mox32fc{1, -1});
    ASSERT_EQ(moxsWinKaiser_32fc_I(ones.data(), len, alpha), moxStatusOk);
    const double x = std::fabs(double(alpha) * std::sqrt((6.0 - 2.0) * 2.0));
    // The product with the float normaliser is taken in double and rounded to float once.
    const float w = static_cast<float>(bessel(x) * double(norm));
    EXPECT_EQ(ones[2].re, w) << alpha;
    EXPECT_EQ(ones[4].im, -w) << alpha;
  }
}

TEST(Kaiser, LargeParametersStayWithinTheWindow) {
  // B = 300: single precision would overflow; the weights still follow the definition.
  const int len = 601;
  const auto weight = [](int n, int size) { return kaiserWith(1.0f, n, size); };
  expectWindow<Mox16s>(withAlpha(moxsWinKaiser_16s, 1.0f), withAlpha(moxsWinKaiser_16s_I, 1.0f),
                       weight, 1e-6, {len, 400, 2});
  // Float weights up to B = 88 (the float exponential still below 2^128), double from 88.5.
  expectWindow<Mox16s>(withAlpha(moxsWinKaiser_16s, 1.0f), withAlpha(moxsWinKaiser_16s_I, 1.0f),
                       weight, 1e-6, {171, 177, 178});
  // 32768 in Q15 is exactly 1.0, so the same reference weight applies.
  expectWindow<Mox16sc>(withAlpha(moxsWinKaiserQ15_16sc, 32768),
                        withAlpha(moxsWinKaiserQ15_16sc_I, 32768), weight, 1e-6, {len, 500});
}

TEST(Kaiser, Refusals) {
  Guarded<Mox32f> data(77);
  EXPECT_EQ(moxsWinKaiser_32f_I(data.data(), 77, 1.0f), moxStatusOk);  // B = 38 exactly
  Guarded<Mox32f> untouched(78);
  // One sample more gives B = 38.5, which must be refused before anything is written.
  EXPECT_EQ(moxsWinKaiser_32f_I(untouched.data(), 78, 1.0f), moxStatusKaiserAlphaTooLarge);
  EXPECT_EQ(moxsWinKaiser_32fc(nullptr, nullptr, 78, 1.0f), moxStatusNullPointer);
  Guarded<Mox16s> shorts(617);
  EXPECT_EQ(moxsWinKaiser_16s_I(shorts.data(), 617, 1.0f), moxStatusOk);  // B = 308
  // Length 618 gives B = 308.5, just over the limit for the 16-bit form.
  EXPECT_EQ(moxsWinKaiser_16s_I(shorts.data(), 618, 1.0f), moxStatusKaiserAlphaTooLarge);
  // Pointer, length and alpha are all wrong here and the pointer is reported. The next two calls
  // mend one argument at a time and show that the length comes before alpha.
  EXPECT_EQ(moxsWinKaiser_64f_I(nullptr, 0, 1e9), moxStatusNullPointer);
  Guarded<Mox64f> wide(4);
  EXPECT_EQ(moxsWinKaiser_64f_I(wide.data(), 0, 1e9), moxStatusBadLength);
  EXPECT_EQ(moxsWinKaiser_64f_I(wide.data(), 4, 1e9), moxStatusKaiserAlphaTooLarge);
  EXPECT_EQ(moxsWinKaiserQ15_16sc_I(nullptr, 5, 0), moxStatusNullPointer);
  EXPECT_TRUE(untouched.untouched());
  EXPECT_TRUE(wide.untouched());
  // One element is copied whatever alpha.
  const Mox64f one = 3.5;
  Guarded<Mox64f> out(1);
  // With one element B is 0 for any finite alpha, so even 1e300 is not too large.
  EXPECT_EQ(moxsWinKaiser_64f(&one, out.data(), 1, 1e300), moxStatusOk);
  EXPECT_EQ(out[0], 3.5);
}

}  // namespace
}  // namespace mox::test
