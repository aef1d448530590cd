// Hann, Hamming and Blackman windows: weights from one cosine recurrence, seeded once per call.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "filter/window/cosine_sequence.h"
#include "filter/window/window_driver.h"
#include "frame/checks.h"
#include "mox/windows.h"

using namespace mox;

namespace {

// Tapers real and complex sample arrays symmetrically, in place or from one array to another. Each
// exported function only fixes the data type, the angle rounding or the alpha, and hands over to
// one of the templates or to the scaled 16-bit routine. These check the arguments, settle length 3
// where it is treated apart, seed a local cosine sequence and pass applyWindow callables that give
// one weight per pair. The callables share that sequence and move it on at each draw, so weights
// must be drawn in pair order, those for whole groups before those for the remainder. No state
// outlives a call.
constexpr double kTwoPi = 2 * std::numbers::pi;

// Holds for real and complex 16-bit data alike, because it looks at the component type; it selects
// the float recurrence and the restarts.
template <class T>
constexpr bool isShort = std::is_same_v<PartOf<T>, Mox16s>;

// x = 2 pi / (N - 1) and m x; some 16-bit forms take 2 pi (1 / (N - 1)), which rounds differently.
struct Angle {
  // The stride angle must be built with the same M as the sequence that takes it, otherwise the
  // seeds and the stride factor describe different cosines. For N = 9 and stride 4, step is pi/4
  // and stride is pi.
  double step, stride;
};
// Needs len of at least 2 to avoid dividing by zero; callers have already turned away anything
// below 3.
Angle angleOf(int len, int stride, bool byReciprocal) {
  if (byReciprocal) {
    const double reciprocal = 1.0 / (len - 1);
    return {kTwoPi * reciprocal, stride * kTwoPi * reciprocal};
  }
  return {kTwoPi / (len - 1), stride * kTwoPi / (len - 1)};
}

// Weights made a block at a time by fill(weights, count), handed out one by one.
constexpr int kWeightBlock = 64;
// fill must write all 64 weights even if fewer pairs remain. The surplus is dropped, so whatever
// fill advances may end up past the last pair.
template <class W, class Fill>
struct WeightBlocks {
  explicit WeightBlocks(Fill fill) : fill_(fill) {}
  W operator()() {
    // used_ starts at kWeightBlock, so the first call fills the block before any weight is read.
    if (used_ == kWeightBlock) {
      fill_(weights_, kWeightBlock);
      used_ = 0;
    }
    return weights_[used_++];
  }
  Fill fill_;
  W weights_[kWeightBlock];
  int used_ = kWeightBlock;
};
// Lets W be named while the lambda's type is deduced.
template <class W, class Fill>
WeightBlocks<W, Fill> weightBlocks(Fill fill) {
  return WeightBlocks<W, Fill>(fill);
}

// Length 3 where a form treats it itself: zeros at both ends, the middle kept.
template <class T>
void endsOfThree(const T* src, T* dst) {
  // Works in place too, since src[1] is read after only elements 0 and 2 have been written. The
  // ends become zero whatever they held, NaN included.
  dst[0] = dst[2] = T{};
  dst[1] = src[1];
}

// The recurrence of a data type: 16s four float lanes, 16sc two, restarted every period pairs
// (16s from a_(k-1) and a_k, 16sc from a_k and a_(k+1)); 32f and 64f two double lanes; complex
// floating point one.
template <class T>
constexpr int strideOf = isShort<T> ? (isComplex<T> ? 2 : 4) : (isComplex<T> ? 1 : 2);

// 32-bit data also runs its recurrence in double; only the weights are rounded to float.
template <class T>
using Real = std::conditional_t<isShort<T>, Mox32f, Mox64f>;

// c is the constant of the sequence; its product with cos x is formed from stepC, the
// double-precision constant, also where c is rounded to float.
template <class T>
CosineSequence<Real<T>, strideOf<T>> sequenceOf(double c, Angle angle, int period, double stepC) {
  // period has to be a multiple of the stride, because a restart is tested only at group starts:
  // 176 and 120 divide by 4, 88 and 56 by 2.
  constexpr int kStride = strideOf<T>;
  // For 0.5 the two constants are equal. They differ for the 16-bit Hamming forms, where c is 0.46
  // rounded to float and stepC is 0.46 in double. A restart multiplies both of its cosines by c.
  return CosineSequence<Real<T>, kStride>({.c = c,
                                           .cCosStep = stepC * std::cos(angle.step),
                                           .twoCosStep = 2 * std::cos(angle.step),
                                           .twoCosStride = 2 * std::cos(angle.stride),
                                           .step = angle.step,
                                           .period = isShort<T> ? period : 0,
                                           .restartFrom = kStride == 2 ? 1 : 0});
}

// w = A - c cos(n x). 16-bit data: A and c in float, float weights in groups of the stride and
// double ones for the pairs left, restarted every 176 (16s) or 88 (16sc) pairs. Floating-point
// data: double recurrence, the weight rounded to float for 32f and 32fc.
template <bool Hann, class T>
MoxStatus raisedCosine(const T* src, T* dst, int len, bool byReciprocal = false) {
  // An error from the array check takes precedence over the bad length below.
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (len < 3) return moxStatusBadLength;
  // The formula gives the same weights here: x = pi, so the ends get 0.5 - 0.5 = 0 and the middle
  // 0.5 + 0.5 = 1. Hamming must not come this way, as its ends are 0.08, and 64-bit data takes the
  // general path.
  if (Hann && len == 3 && sizeof(PartOf<T>) < 8) {
    endsOfThree(src, dst);
    return moxStatusOk;
  }
  constexpr double kA = Hann ? 0.5 : 0.54, kC = Hann ? 0.5 : 0.46;
  const Angle angle = angleOf(len, strideOf<T>, byReciprocal);
  if constexpr (isShort<T>) {
    constexpr float kShortA = kA, kShortC = kC;
    constexpr int kGroup = strideOf<T>;
    auto sequence = sequenceOf<T>(kShortC, angle, isComplex<T> ? 88 : 176, kC);
    // Counts pairs, not samples; the middle of an odd length belongs to no pair.
    const int half = len / 2;
    // With len = 23 there are 11 pairs of 16s: 8 get float weights, 3 get double ones. next(false)
    // matters when the remainder begins on a multiple of the period: with 178 pairs, pair 176
    // would otherwise restart the sequence instead of continuing it.
    applyWindow(
        src, dst, len, WindowRuns<Mox32f, Mox64f>{half - half % kGroup},
        [&] { return kShortA - sequence.next(); },
        [&] { return double{kShortA} - sequence.next(false); });
  } else {
    using W = PartOf<T>;
    // Period 0 means no restarts, which takeGroups requires.
    auto sequence = sequenceOf<T>(kC, angle, 0, kC);
    applyWindow<W>(src, dst, len, weightBlocks<W>([&](W* weights, int count) {
                     double cosines[kWeightBlock];
                     // The block size must divide by the stride: 64 weights are 32 groups for real
                     // data and 64 for complex. Since next() is never called on this sequence,
                     // every call starts at a group boundary.
                     sequence.takeGroups(cosines, count / strideOf<T>);
                     // The subtraction stays in double, so a float weight is rounded just once.
                     for (int i = 0; i < count; ++i) weights[i] = static_cast<W>(kA - cosines[i]);
                   }));
  }
  return moxStatusOk;
}

// w = ((alpha + 0.5) - c) - 4 alpha c^2 with c = 0.5 cos(n x).
template <class T, class Alpha>
MoxStatus blackman(const T* src, T* dst, int len, Alpha alpha) {
  // The formula follows from (alpha + 1)/2 - 0.5 cos(n x) - (alpha/2) cos(2 n x) by cos(2t) = 2
  // cos^2(t) - 1, so a single cosine sequence is enough.
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (len < 3) return moxStatusBadLength;
  // For any finite alpha the formula gives 0 at c = 0.5 and 1 at c = -0.5, which are the ends and
  // the middle of length 3.
  if (len == 3) {
    endsOfThree(src, dst);
    return moxStatusOk;
  }
  const int half = len / 2;
  // The pairs left after the groups, in double from the float alpha and cosine.
  const auto exact = [alpha](double c) { return ((alpha + 0.5) - c) - 4.0 * alpha * c * c; };
  if constexpr (isShort<T>) {
    // Float weights (a - c) + (b c) c in groups of the stride, restarted every 120 (16s) or 56
    // (16sc) pairs; products clamped in float.
    constexpr int kGroup = strideOf<T>;
    // Every 16-bit form of this window takes the angle through the reciprocal, unlike the 32-bit
    // and 64-bit branches.
    const Angle angle = angleOf(len, kGroup, true);
    auto sequence = sequenceOf<T>(0.5, angle, isComplex<T> ? 56 : 120, 0.5);
    // With alpha = -0.16, a = 0.34 and b = 0.64: the end weight is (0.34 - 0.5) + 0.64 * 0.25 = 0,
    // up to rounding.
    const float a = alpha + 0.5f, b = -4 * alpha;
    applyWindow(
        src, dst, len, WindowRuns<Mox32f, Mox64f, Mox32f>{half - half % kGroup},
        [&] {
          const float c = sequence.next();
          // The grouping is part of the result: (b * c) * c can round differently from the (c * c)
          // * b of the 32-bit branch.
          return (a - c) + (b * c) * c;
        },
        [&] { return exact(sequence.next(false)); });
  } else if constexpr (sizeof(PartOf<T>) == 4) {
    // A double recurrence: up to 512 pairs rounded to float, with float weights in groups of four
    // and the pairs left in double; above, everything in double. The ends become +0.
    const Angle angle = angleOf(len, 1, false);
    // Mox64fc is named only to get a double sequence of stride 1, for 32f and 32fc alike; it
    // matches the stride of 1 given to angleOf.
    auto sequence = sequenceOf<Mox64fc>(0.5, angle, 0, 0.5);
    // 512 pairs means lengths up to 1025.
    if (half <= 512) {
      const float a = alpha + 0.5f, b = -4 * alpha;
      // A length of 15 has 7 pairs: 4 with float weights, 3 in double. Both callables round the
      // cosine to float before using it.
      applyWindow(
          src, dst, len, WindowRuns<Mox32f, Mox64f, Mox32f>{half - half % 4, true},
          [&] {
            const float c = static_cast<float>(sequence.next());
            return (a - c) + (c * c) * b;
          },
          [&] { return exact(static_cast<float>(sequence.next())); });
    } else {
      // Here the cosine is not rounded to float, though alpha still is one.
      applyWindow<Mox64f>(
          src, dst, len, [&] { return exact(sequence.next()); }, true);
    }
  } else {
    // Two interleaved recurrences of step 2 from their own seeds, all in double.
    const double x = kTwoPi / (len - 1), c1 = std::cos(x), c2 = std::cos(x + x);
    const double a = 0.5 + alpha, b = alpha * -4.0;
    // The seeds are 0.5 cos(j x) for j = 0 to 3, with the double and triple angles written as
    // polynomials in c1. For x = pi/3, c1 = 0.5 and they come to 0.5, 0.25, -0.25 and -0.5. The
    // factor 2 cos(2x) fits a stride of 2, which 64fc uses here as well.
    CosineSequence<Mox64f, 2> sequence({0.5, 0.5 * c1, c1 * c1 - 0.5, ((c1 + c1) * c1 - 1.5) * c1},
                                       2 * c2);
    applyWindow<Mox64f>(src, dst, len, weightBlocks<Mox64f>([&](double* weights, int count) {
                          // The cosines land in the weight block itself, so each one must be read
                          // before its weight overwrites it.
                          sequence.takeGroups(weights, count / 2);
                          for (int i = 0; i < count; ++i) {
                            const double c = weights[i];
                            weights[i] = (a - c) + b * (c * c);
                          }
                        }));
  }
  return moxStatusOk;
}

// Matches the alpha type of the exported functions, so that the templates round a computed alpha
// just as a caller's would be.
template <class T>
using AlphaOf = std::conditional_t<sizeof(PartOf<T>) == 8, Mox64f, Mox32f>;

// This alpha makes the weight at n = 1 vanish, up to rounding. At length 5 the root is 0.5 /
// cos(pi/4), so alpha = -0.5; there c = 0 and the weight is (alpha + 0.5) - 0 = 0. As the length
// grows, alpha tends to -0.25.
template <class T>
MoxStatus blackmanOpt(const T* src, T* dst, int len) {
  // At length 3 the cosine below would be that of pi/2, practically zero, and alpha would explode.
  // This test runs before the array check, so a short length is reported even when a pointer is
  // null.
  if (len < 4) return moxStatusBadLength;
  const double root = 0.5 / std::cos(std::numbers::pi / (len - 1));
  return blackman(src, dst, len, static_cast<AlphaOf<T>>(-(root * root)));
}

// An alpha of -0.16 gives the cosine-sum coefficients 0.42, 0.5 and 0.08. Length 3 is accepted
// here, as blackman does the length check.
template <class T>
MoxStatus blackmanStd(const T* src, T* dst, int len) {
  return blackman(src, dst, len, static_cast<AlphaOf<T>>(-0.16));
}

// 16384 gives 0.5. Scaling by a power of two is exact, so only an integer too wide for a float's
// 24-bit significand is rounded.
Mox32f alphaOfQ15(int alphaQ15) { return static_cast<Mox32f>(alphaQ15) * 0x1p-15f; }

// In place, every weight and the centre of an odd length times 2^-scaleFactor in float;
// restarted every 16 pairs, and the pairs left in float as well.
MoxStatus scaledBlackmanQ15(Mox16s* srcDst, int len, int alphaQ15, int scaleFactor) {
  // Beyond +-64 a product is zero or saturates already; an infinite scale would turn 0 into NaN.
  const double exactScale = std::pow(2.0, -std::clamp(scaleFactor, -64, 64));
  if (const auto error = checkArrays(len, srcDst)) return error;
  if (len < 3) return moxStatusBadLength;
  // The middle has weight 1, so alpha plays no part and only the scale is applied.
  if (len == 3) {
    srcDst[0] = srcDst[2] = 0;
    // Clamping comes before the conversion, as casting an out-of-range double to an integer is
    // undefined: 20000 with scaleFactor -1 gives 40000, stored as 32767. A half rounds away from
    // zero, so 5 with scaleFactor 1 gives 3.
    const double middle = std::clamp(srcDst[1] * exactScale, -32768.0, 32767.0);
    srcDst[1] = static_cast<Mox16s>(std::round(middle));
    return moxStatusOk;
  }
  // A power of two between 2^-64 and 2^64 is exact in float, so narrowing the scale loses nothing.
  const float scale = static_cast<float>(exactScale), alpha = alphaOfQ15(alphaQ15);
  const float a = alpha + 0.5f, b = -4 * alpha;
  // The 4 has to equal strideOf<Mox16s>, and the period of 16 restarts the sequence after every
  // fourth group.
  auto sequence = sequenceOf<Mox16s>(0.5, angleOf(len, 4, true), 16, 0.5);
  const int half = len / 2;
  applyWindow(
      srcDst, srcDst, len, WindowRuns<Mox32f>{half - half % 4},
      [&] {
        const float c = sequence.next();
        // The scale is folded into the weight, so the sample is scaled before it is converted back
        // to 16 bits, not after.
        return ((a - c) + (b * c) * c) * scale;
      },
      [&] {
        const float c = sequence.next(false);
        // Groups its products differently from the main run, so the two expressions are not
        // interchangeable bit for bit.
        return ((a - c) - (c * c) * (4 * alpha)) * scale;
      });
  // The centre lies outside the pairs and still needs the scale. For an even length, srcDst[half]
  // is the upper sample of the last pair and already carries it: with len = 8, index 4 mirrors
  // index 3.
  if (len % 2) srcDst[half] = roundTo<Mox16s>(static_cast<float>(srcDst[half]) * scale);
  return moxStatusOk;
}

}  // namespace

// All 16-bit Hann forms pass true for the reciprocal angle; the floating-point ones keep the
// direct quotient.
MoxStatus MOX_CALL moxsWinHann_16s(const Mox16s* src, Mox16s* dst, int len) {
  return raisedCosine<true>(src, dst, len, true);
}
// The in-place forms pass one pointer as both source and destination.
MoxStatus MOX_CALL moxsWinHann_16s_I(Mox16s* srcDst, int len) {
  return raisedCosine<true>(srcDst, srcDst, len, true);
}
MoxStatus MOX_CALL moxsWinHann_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return raisedCosine<true>(src, dst, len, true);
}
MoxStatus MOX_CALL moxsWinHann_16sc_I(Mox16sc* srcDst, int len) {
  return raisedCosine<true>(srcDst, srcDst, len, true);
}
MoxStatus MOX_CALL moxsWinHann_32f(const Mox32f* src, Mox32f* dst, int len) {
  return raisedCosine<true>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHann_32f_I(Mox32f* srcDst, int len) {
  return raisedCosine<true>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinHann_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return raisedCosine<true>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHann_32fc_I(Mox32fc* srcDst, int len) {
  return raisedCosine<true>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinHann_64f(const Mox64f* src, Mox64f* dst, int len) {
  return raisedCosine<true>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHann_64f_I(Mox64f* srcDst, int len) {
  return raisedCosine<true>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinHann_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return raisedCosine<true>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHann_64fc_I(Mox64fc* srcDst, int len) {
  return raisedCosine<true>(srcDst, srcDst, len);
}

// Takes the direct quotient, whereas the in-place form below takes the reciprocal, so the two can
// differ in rounding for the same input.
MoxStatus MOX_CALL moxsWinHamming_16s(const Mox16s* src, Mox16s* dst, int len) {
  return raisedCosine<false>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHamming_16s_I(Mox16s* srcDst, int len) {
  return raisedCosine<false>(srcDst, srcDst, len, true);
}
// Both complex 16-bit Hamming forms use the direct quotient.
MoxStatus MOX_CALL moxsWinHamming_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return raisedCosine<false>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHamming_16sc_I(Mox16sc* srcDst, int len) {
  return raisedCosine<false>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinHamming_32f(const Mox32f* src, Mox32f* dst, int len) {
  return raisedCosine<false>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHamming_32f_I(Mox32f* srcDst, int len) {
  return raisedCosine<false>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinHamming_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return raisedCosine<false>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHamming_32fc_I(Mox32fc* srcDst, int len) {
  return raisedCosine<false>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinHamming_64f(const Mox64f* src, Mox64f* dst, int len) {
  return raisedCosine<false>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHamming_64f_I(Mox64f* srcDst, int len) {
  return raisedCosine<false>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinHamming_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return raisedCosine<false>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinHamming_64fc_I(Mox64fc* srcDst, int len) {
  return raisedCosine<false>(srcDst, srcDst, len);
}

MoxStatus MOX_CALL moxsWinBlackman_16s(const Mox16s* src, Mox16s* dst, int len, Mox32f alpha) {
  return blackman(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_16s_I(Mox16s* srcDst, int len, Mox32f alpha) {
  return blackman(srcDst, srcDst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_16sc(const Mox16sc* src, Mox16sc* dst, int len, Mox32f alpha) {
  return blackman(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_16sc_I(Mox16sc* srcDst, int len, Mox32f alpha) {
  return blackman(srcDst, srcDst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f alpha) {
  return blackman(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_32f_I(Mox32f* srcDst, int len, Mox32f alpha) {
  return blackman(srcDst, srcDst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_32fc(const Mox32fc* src, Mox32fc* dst, int len, Mox32f alpha) {
  return blackman(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_32fc_I(Mox32fc* srcDst, int len, Mox32f alpha) {
  return blackman(srcDst, srcDst, len, alpha);
}
// The 64-bit forms take alpha in double and never narrow it.
MoxStatus MOX_CALL moxsWinBlackman_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f alpha) {
  return blackman(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_64f_I(Mox64f* srcDst, int len, Mox64f alpha) {
  return blackman(srcDst, srcDst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_64fc(const Mox64fc* src, Mox64fc* dst, int len, Mox64f alpha) {
  return blackman(src, dst, len, alpha);
}
MoxStatus MOX_CALL moxsWinBlackman_64fc_I(Mox64fc* srcDst, int len, Mox64f alpha) {
  return blackman(srcDst, srcDst, len, alpha);
}

MoxStatus MOX_CALL moxsWinBlackmanStd_16s(const Mox16s* src, Mox16s* dst, int len) {
  return blackmanStd(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_16s_I(Mox16s* srcDst, int len) {
  return blackmanStd(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return blackmanStd(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_16sc_I(Mox16sc* srcDst, int len) {
  return blackmanStd(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_32f(const Mox32f* src, Mox32f* dst, int len) {
  return blackmanStd(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_32f_I(Mox32f* srcDst, int len) {
  return blackmanStd(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return blackmanStd(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_32fc_I(Mox32fc* srcDst, int len) {
  return blackmanStd(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_64f(const Mox64f* src, Mox64f* dst, int len) {
  return blackmanStd(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_64f_I(Mox64f* srcDst, int len) {
  return blackmanStd(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return blackmanStd(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanStd_64fc_I(Mox64fc* srcDst, int len) {
  return blackmanStd(srcDst, srcDst, len);
}

// The Opt forms need at least 4 samples, one more than the other windows.
MoxStatus MOX_CALL moxsWinBlackmanOpt_16s(const Mox16s* src, Mox16s* dst, int len) {
  return blackmanOpt(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_16s_I(Mox16s* srcDst, int len) {
  return blackmanOpt(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return blackmanOpt(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_16sc_I(Mox16sc* srcDst, int len) {
  return blackmanOpt(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_32f(const Mox32f* src, Mox32f* dst, int len) {
  return blackmanOpt(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_32f_I(Mox32f* srcDst, int len) {
  return blackmanOpt(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return blackmanOpt(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_32fc_I(Mox32fc* srcDst, int len) {
  return blackmanOpt(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_64f(const Mox64f* src, Mox64f* dst, int len) {
  return blackmanOpt(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_64f_I(Mox64f* srcDst, int len) {
  return blackmanOpt(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return blackmanOpt(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBlackmanOpt_64fc_I(Mox64fc* srcDst, int len) {
  return blackmanOpt(srcDst, srcDst, len);
}

// Shares the float-alpha path, so alphaQ15 = 16384 gives the same output as the plain form with
// alpha = 0.5.
MoxStatus MOX_CALL moxsWinBlackmanQ15_16s(const Mox16s* src, Mox16s* dst, int len, int alphaQ15) {
  return blackman(src, dst, len, alphaOfQ15(alphaQ15));
}
MoxStatus MOX_CALL moxsWinBlackmanQ15_16s_I(Mox16s* srcDst, int len, int alphaQ15) {
  return blackman(srcDst, srcDst, len, alphaOfQ15(alphaQ15));
}
MoxStatus MOX_CALL moxsWinBlackmanQ15_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                           int alphaQ15) {
  return blackman(src, dst, len, alphaOfQ15(alphaQ15));
}
MoxStatus MOX_CALL moxsWinBlackmanQ15_16sc_I(Mox16sc* srcDst, int len, int alphaQ15) {
  return blackman(srcDst, srcDst, len, alphaOfQ15(alphaQ15));
}
// Even with scaleFactor 0 this need not match the unscaled Q15 form bit for bit: it restarts every
// 16 pairs instead of 120 and computes the leftover pairs in float.
MoxStatus MOX_CALL moxsWinBlackmanQ15_16s_ISfs(Mox16s* srcDst, int len, int alphaQ15,
                                               int scaleFactor) {
  return scaledBlackmanQ15(srcDst, len, alphaQ15, scaleFactor);
}
