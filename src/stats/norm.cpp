// Norms of a vector and of the difference of two.
#include <array>
#include <functional>

#include "frame/checks.h"
#include "kernels/lane_pair.h"
#include "mox/stats.h"
#include "stats/exact_sums.h"
#include "stats/finishers.h"

using namespace mox;

namespace {

// The element of a norm, or of a norm of a difference, in the element's own precision.
template <class... V>
MOX_INLINE auto elementOf(V... x) {
  // With one argument the comma fold simply returns it. With two, a lambda taking exactly two
  // values subtracts the second from the first, so a call with three sources does not compile.
  if constexpr (sizeof...(V) == 1)
    return (x, ...);
  else
    return [](auto a, auto b) { return a - b; }(x...);
}

// How the values are combined: the maximum keeps its running value first.
struct Largest {
  template <class V>
  MOX_INLINE V operator()(V running, V value) const {
    return max(running, value);
  }
};
// The same functor adds whole vectors while accumulating and plain scalars when the lanes are
// joined.
struct Sum {
  template <class V>
  MOX_INLINE V operator()(V running, V value) const {
    return running + value;
  }
};

struct Magnitude {
  template <class V>
  MOX_INLINE V operator()(V e) const {
    return abs(e);
  }
};
// Leaves the root to the caller, which takes it once after all squares are summed.
struct Square {
  template <class V>
  MOX_INLINE V operator()(V e) const {
    return e * e;
  }
};

// re^2 + im^2 of each complex element: half as many lanes.
struct SquaredMagnitude {
  template <class V>
  MOX_INLINE auto operator()(V e) const {
    // Real and imaginary parts alternate in the lanes. For example, {3, 4, 6, 8} squares to {9,
    // 16, 36, 64}, and adding even to odd lanes gives {25, 100}.
    const V squares = e * e;
    return evenLanes(squares) + oddLanes(squares);
  }
};
// Needed where magnitudes are added, because a sum of roots cannot be recovered from a sum of
// squares. The lanes {3, 4, 6, 8} become {5, 10}.
struct ComplexMagnitude {
  template <class V>
  MOX_INLINE auto operator()(V e) const {
    return sqrt(SquaredMagnitude()(e));
  }
};

// Ways accumulators of Step elements each, starting at +0, grouped as reduce's Pad and Group say.
template <int Step, int Ways, Padding Pad, Grouping Group, class Value, class Op, class T,
          class... Src>
MOX_INLINE auto normLanes(size_t len, Value value, Op op, const T* src, const Src*... more) {
  using V = decltype(value(elementOf(loadElements<Step>(src), loadElements<Step>(more)...)));
  // The accumulator type V is taken from what value returns, not from the source, so a functor
  // that halves the lane count also halves the accumulator.
  const auto take = [value, op](V total, auto... x) { return op(total, value(elementOf(x...))); };
  // Zero is neutral for both operations because every value functor used here yields a magnitude
  // or a sum of squares. A functor with negative results would break the maximum.
  return reduce<Pad, Step, Ways, Group>(len, V(LaneOf<V>(0)), take, op, src, more...);
}

// Four lanes joined as (L1 op L3) op (L0 op L2), two as L0 op L1; the running value first.
template <class Op, class T, int N>
MOX_INLINE T joinedLanes(Vec<T, N> lanes, Op op) {
  // The grouping is fixed because floating-point addition is not associative, and another order
  // could change the last bits. The second branch reads lanes 0 and 1 only, so it fits just two
  // lanes.
  if constexpr (N == 4)
    return op(op(lanes[1], lanes[3]), op(lanes[0], lanes[2]));
  else
    return op(lanes[0], lanes[1]);
}

// Runs before any element is read or the result is written, so a failed call leaves *norm
// untouched. Pointers are tested first: a null pointer with length 0 reports the null pointer.
template <class Result, class... T>
MoxStatus checkNorm(int len, const Result* norm, const T*... src) {
  if (anyNull(src..., norm)) return moxStatusNullPointer;
  // The callers pass len on as size_t, where a negative value would turn into a huge count, so it
  // has to be rejected here.
  return len < 1 ? moxStatusBadLength : moxStatusOk;
}

// ---- Real floating point ----

// Accumulators A and B of 16 bytes take the steps in turn, and the rest goes into A: a step, then
// a pair and a single element as steps padded with +0. The result joins L = A op B.
template <class Value, class Op, class T, class... Src>
MOX_INLINE T realNorm(size_t len, Value value, Op op, const T* src, const Src*... more) {
  // Four lanes for float and two for double, the two sizes joinedLanes can join.
  constexpr int kStep = 16 / sizeof(T);
  return joinedLanes(normLanes<kStep, 2, Padding::ZeroPieces, Grouping::RestThenChain>(
                         len, value, op, src, more...),
                     op);
}

// An empty pack gives max |x|, and one further array gives max |a - b|. For {3, -7} against {1, 2}
// the differences are 2 and -9, so the norm is 9.
template <class T, class... Src>
MoxStatus infNorm(int len, T* norm, const T* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  *norm = realNorm(len, Magnitude(), Largest(), src, more...);
  return moxStatusOk;
}

// Terms are accumulated and joined in T, without the widening to double that the single-precision
// complex sums get at their join.
template <class T, class... Src>
MoxStatus l1Norm(int len, T* norm, const T* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  *norm = realNorm(len, Magnitude(), Sum(), src, more...);
  return moxStatusOk;
}

// The square root is taken in the precision of the elements.
template <class T, class... Src>
MoxStatus l2Norm(int len, T* norm, const T* src, const Src*... more) {
  // Squares are formed in T without prior scaling, which bounds the usable range: a float element
  // of 1e20 squares to 1e40, beyond single precision, and the norm becomes infinity.
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  *norm = std::sqrt(realNorm(len, Square(), Sum(), src, more...));
  return moxStatusOk;
}

// ---- Complex floating point ----

// Element n of a complex norm, or of the difference, each part in its own precision.
template <class T, class... Src>
MOX_INLINE T complexElement(size_t n, const T* src, const Src*... more) {
  // The scalar counterpart of elementOf, for the elements left over after the vector steps.
  // Complex values are structures here, so the parts are subtracted one by one.
  if constexpr (sizeof...(Src) == 0) {
    return src[n];
  } else {
    // The fold picks the element of the single further array; with more arrays it would keep only
    // the last one.
    const T b = (more[n], ...);
    return {src[n].re - b.re, src[n].im - b.im};
  }
}

template <class T>
MOX_INLINE PartOf<T> squaredMagnitude(T e) {
  return e.re * e.re + e.im * e.im;
}

// Single precision: one accumulator L of four lanes takes the groups of four elements; each
// remaining element updates L[0] alone through finish(L[0], element). The lanes come back stored.
template <class Value, class Op, class Finish, class... Src>
MOX_INLINE std::array<Mox32f, 4> singleLanes(size_t len, Value value, Op op, Finish finish,
                                             const Mox32fc* src, const Src*... more) {
  // For len = 7, whole is 4 and elements 4, 5 and 6 go through finish. Below four elements whole
  // is 0 and the loop handles all of them.
  const size_t whole = len - len % 4;
  std::array<Mox32f, 4> lanes;
  normLanes<4, 1, Padding::Zeros, Grouping::JoinThenRest>(whole, value, op, src, more...)
      .store(lanes.data());
  // The leftovers are applied one after another to lane 0, so their order is part of the rounding
  // of a sum.
  for (size_t n = whole; n < len; ++n) lanes[0] = finish(lanes[0], complexElement(n, src, more...));
  return lanes;
}

// (L1 + L3) + (L0 + L2), each lane widened to double.
MOX_INLINE Mox64f joinedInDouble(const std::array<Mox32f, 4>& lanes) {
  // Widening comes before the first addition, so the join keeps bits that float would drop. With
  // lanes {1, 16777216, 0, 0} the result is 16777217, while a float sum would round back to
  // 16777216.
  return (Mox64f{lanes[1]} + Mox64f{lanes[3]}) + (Mox64f{lanes[0]} + Mox64f{lanes[2]});
}

// The largest re^2 + im^2, then one square root in the precision of the elements.
template <class... Src>
MoxStatus complexInfNorm(int len, Mox32f* norm, const Mox32fc* src, const Src*... more) {
  // Comparing squares is enough because the root is increasing, so one root at the end replaces
  // one per element. For 3+4i and 6+8i the lanes see 25 and 100, and the norm is 10.
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  const auto finish = [](Mox32f lane, Mox32fc e) { return Largest()(lane, squaredMagnitude(e)); };
  const auto l = singleLanes(len, SquaredMagnitude(), Largest(), finish, src, more...);
  *norm = std::sqrt(Largest()(Largest()(l[3], l[1]), Largest()(l[2], l[0])));
  return moxStatusOk;
}

// The sum of magnitudes, each an exact root of re^2 + im^2 in single precision.
template <class... Src>
MoxStatus complexL1Norm(int len, Mox64f* norm, const Mox32fc* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  // The root is taken per element before adding, matching what ComplexMagnitude does in the vector
  // steps. The running lanes stay in single precision, and only the join is done in double.
  const auto finish = [](Mox32f lane, Mox32fc e) { return lane + std::sqrt(squaredMagnitude(e)); };
  *norm = joinedInDouble(singleLanes(len, ComplexMagnitude(), Sum(), finish, src, more...));
  return moxStatusOk;
}

// Norm: X takes the squares of the parts of elements 4k and 4k + 1, Y those of 4k + 2 and 4k + 3;
// a remaining element adds re^2 to X[0] and im^2 to Y[0]; T = Y + X.
MoxStatus complexL2Norm(int len, Mox64f* norm, const Mox32fc* src) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  using V = Vec<Mox32f, 4>;
  const size_t whole = len - len % 4;
  // One step is four complex elements in eight lanes, re and im alternating. The low half holds
  // elements 4k and 4k + 1, so each accumulator lane collects squares of one part only.
  const auto squares = [](LanePair<V> total, Vec<Mox32f, 8> e) {
    const auto sq = e * e;
    return total + LanePair<V>{lowHalf(sq), highHalf(sq)};
  };
  const LanePair<V> zero = {0.0f, 0.0f};
  const auto [x, y] = reduce<Padding::Zeros, 4, 1>(whole, zero, squares, std::plus(), src);
  // The accumulators are stored to arrays so that the remaining elements can update lane 0 alone.
  std::array<Mox32f, 4> xs, ys;
  x.store(xs.data());
  y.store(ys.data());
  for (size_t n = whole; n < size_t(len); ++n) {
    xs[0] += src[n].re * src[n].re;
    ys[0] += src[n].im * src[n].im;
  }
  std::array<Mox32f, 4> t;
  // X and Y are added in single precision, and only the four sums are widened. A lone element 3+4i
  // leaves xs[0] = 9 and ys[0] = 16, so t[0] = 25 and the norm is 5.
  for (int j = 0; j < 4; ++j) t[j] = ys[j] + xs[j];
  *norm = std::sqrt(joinedInDouble(t));
  return moxStatusOk;
}

// Norm of a difference: T takes squares of parts of elements 4k + 2 plus those of 4k, and of
// 4k + 3 plus those of 4k + 1; a remaining element adds re^2 + im^2 to T[0].
MoxStatus complexL2Norm(int len, Mox64f* norm, const Mox32fc* src1, const Mox32fc* src2) {
  // The additions are grouped differently from the one-source overload, so the difference from an
  // all-zero vector may not match the plain norm in the last bits.
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  // Folds eight squares into four lanes without mixing re and im: squares 1 to 8 give {6, 8, 10,
  // 12}. The parts meet only when the lanes are joined.
  const auto halves = [](auto e) {
    const auto sq = e * e;
    return highHalf(sq) + lowHalf(sq);
  };
  const auto finish = [](Mox32f lane, Mox32fc e) { return lane + squaredMagnitude(e); };
  *norm = std::sqrt(joinedInDouble(singleLanes(len, halves, Sum(), finish, src1, src2)));
  return moxStatusOk;
}

// Double precision: element 2k into lane 0 and 2k + 1 into lane 1 of one accumulator L, an odd
// last one into L[0] (L[1] taking +0); the result joins L1 op L0.
template <class Value, class Op, class... Src>
MOX_INLINE Mox64f doubleComplexNorm(size_t len, Value value, Op op, const Mox64fc* src,
                                    const Src*... more) {
  // Both functors passed in turn two complex elements into two lanes, so l has exactly the lanes 0
  // and 1 read below. The zero padding for an odd length contributes a value of 0.
  const auto l =
      normLanes<2, 1, Padding::Zeros, Grouping::JoinThenRest>(len, value, op, src, more...);
  return op(l[1], l[0]);
}

// Chosen over the single-precision overload by the source type. The root is again deferred until
// the largest square is known.
template <class... Src>
MoxStatus complexInfNorm(int len, Mox64f* norm, const Mox64fc* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  *norm = std::sqrt(doubleComplexNorm(len, SquaredMagnitude(), Largest(), src, more...));
  return moxStatusOk;
}

// No final root, since ComplexMagnitude has already taken one per element.
template <class... Src>
MoxStatus complexL1Norm(int len, Mox64f* norm, const Mox64fc* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  *norm = doubleComplexNorm(len, ComplexMagnitude(), Sum(), src, more...);
  return moxStatusOk;
}

// The elements 3+4i and 12i contribute 25 and 144, so the norm is the root of 169, which is 13.
template <class... Src>
MoxStatus complexL2Norm(int len, Mox64f* norm, const Mox64fc* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  *norm = std::sqrt(doubleComplexNorm(len, SquaredMagnitude(), Sum(), src, more...));
  return moxStatusOk;
}

// ---- 16-bit integers, exact ----

// The elements, or their exact differences, in 32-bit lanes.
template <class... V>
MOX_INLINE auto wideElement(V... x) {
  // Widening must come before the subtraction: 32767 - (-32768) = 65535 does not fit in 16 bits.
  // It also makes |-32768| representable.
  return elementOf(convert<Mox32s>(x)...);
}

// The result is at most 32768 for one source and 65535 for a difference, so 32-bit lanes suffice.
template <class... Src>
Mox64u exactInfNorm(size_t len, const Src*... src) {
  using V = Vec<Mox32s, defaultStep<Mox16s>>;
  const auto take = [](V total, auto... x) { return max(total, abs(wideElement(x...))); };
  return foldLanes(reduce<Padding::Zeros>(len, V(0), take, Largest(), src...), Largest());
}

template <class... Src>
Mox64u exactL1Norm(size_t len, const Src*... src) {
  // The magnitude is taken in 32 bits and then widened for the sum. Terms of at most 65535 over an
  // int length stay below 2^47.
  const auto terms = [](auto... x) { return convert<Mox64s>(abs(wideElement(x...))); };
  return sumOfLanes(exactTotal(len, Vec<Mox64s, defaultStep<Mox16s>>(0), terms, src...));
}

template <class... Src>
Mox64u exactL2SquaredNorm(size_t len, const Src*... src) {
  // The product needs 64 bits, since 65535 squared is 4294836225. Fewer than 2^31 terms, each
  // below 2^32, keep the total under 2^63, so the signed lanes cannot overflow.
  const auto terms = [](auto... x) {
    const auto e = wideElement(x...);
    return multiplyWide(e, e);
  };
  return sumOfLanes(exactTotal(len, Vec<Mox64s, defaultStep<Mox16s>>(0), terms, src...));
}

// v * 2^-scaleFactor truncated, at most `largest`.
Mox64u truncatedScaled(Mox64u value, int scaleFactor, Mox64u largest) {
  // Shifting a 64-bit value by 64 or more is undefined in C++, so such factors give 0 directly. A
  // value of 1000 with factor 3 gives 125.
  if (scaleFactor >= 0) return std::min(scaleFactor < 64 ? value >> scaleFactor : 0, largest);
  if (value == 0) return 0;
  // Negating in 64 bits keeps the lowest int from overflowing. Capping at 63 keeps the shift valid
  // and loses nothing, as any nonzero value already exceeds a signed maximum shifted right by 63.
  const int shift = static_cast<int>(std::min<int64_t>(-int64_t{scaleFactor}, 63));
  // The limit is shifted down and compared first, because shifting the value up could lose its
  // high bits. For a 32-bit limit and factor -2, the value 3 gives 12, while 1000000000 exceeds
  // 536870911 and saturates.
  return value > largest >> shift ? largest : value << shift;
}

template <class Dst>
Dst truncatedScaled(Mox64u value, int scaleFactor) {
  // Passing the limit selects the three-argument overload, whose result is capped so that the cast
  // cannot change it.
  return static_cast<Dst>(truncatedScaled(value, scaleFactor, highestOf<Dst>));
}

// sqrt(v) * 2^-scaleFactor in double, truncated and saturated to 32 bits.
Mox32s truncatedRoot(Mox64u squares, int scaleFactor) {
  // Scaling happens before truncation, so fraction bits survive a negative factor: squares of 5
  // with factor -3 give 17.88 and then 17, not 2 * 8 = 16.
  const Mox64f root = scaledValue(std::sqrt(static_cast<Mox64f>(squares)), scaleFactor);
  // The comparison must precede the cast, because converting an out-of-range double to an integer
  // is undefined. The root is not negative, so no lower bound is needed.
  return root > 2147483647.0 ? highestOf<Mox32s> : static_cast<Mox32s>(root);
}

}  // namespace

// The public functions for real and complex floating point only reorder the arguments; validation
// happens in the helper they call.
MoxStatus MOX_CALL moxsNorm_Inf_32f(const Mox32f* src, int len, Mox32f* norm) {
  return infNorm(len, norm, src);
}
MoxStatus MOX_CALL moxsNorm_Inf_64f(const Mox64f* src, int len, Mox64f* norm) {
  return infNorm(len, norm, src);
}
MoxStatus MOX_CALL moxsNorm_L1_32f(const Mox32f* src, int len, Mox32f* norm) {
  return l1Norm(len, norm, src);
}
MoxStatus MOX_CALL moxsNorm_L1_64f(const Mox64f* src, int len, Mox64f* norm) {
  return l1Norm(len, norm, src);
}
MoxStatus MOX_CALL moxsNorm_L2_32f(const Mox32f* src, int len, Mox32f* norm) {
  return l2Norm(len, norm, src);
}
MoxStatus MOX_CALL moxsNorm_L2_64f(const Mox64f* src, int len, Mox64f* norm) {
  return l2Norm(len, norm, src);
}
// The second array travels in the helper's parameter pack, which turns the same code into the norm
// of src1 - src2.
MoxStatus MOX_CALL moxsNormDiff_Inf_32f(const Mox32f* src1, const Mox32f* src2, int len,
                                        Mox32f* norm) {
  return infNorm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_Inf_64f(const Mox64f* src1, const Mox64f* src2, int len,
                                        Mox64f* norm) {
  return infNorm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_L1_32f(const Mox32f* src1, const Mox32f* src2, int len,
                                       Mox32f* norm) {
  return l1Norm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_L1_64f(const Mox64f* src1, const Mox64f* src2, int len,
                                       Mox64f* norm) {
  return l1Norm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_L2_32f(const Mox32f* src1, const Mox32f* src2, int len,
                                       Mox32f* norm) {
  return l2Norm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_L2_64f(const Mox64f* src1, const Mox64f* src2, int len,
                                       Mox64f* norm) {
  return l2Norm(len, norm, src1, src2);
}

// The source type selects the helper overload, and with it how elements are assigned to lanes.
MoxStatus MOX_CALL moxsNorm_Inf_32fc32f(const Mox32fc* src, int len, Mox32f* norm) {
  return complexInfNorm(len, norm, src);
}
MoxStatus MOX_CALL moxsNorm_Inf_64fc64f(const Mox64fc* src, int len, Mox64f* norm) {
  return complexInfNorm(len, norm, src);
}
MoxStatus MOX_CALL moxsNorm_L1_32fc64f(const Mox32fc* src, int len, Mox64f* norm) {
  return complexL1Norm(len, norm, src);
}
MoxStatus MOX_CALL moxsNorm_L1_64fc64f(const Mox64fc* src, int len, Mox64f* norm) {
  return complexL1Norm(len, norm, src);
}
// Resolves to the one-source overload with the separate X and Y accumulators; the matching
// difference function uses the two-source one.
MoxStatus MOX_CALL moxsNorm_L2_32fc64f(const Mox32fc* src, int len, Mox64f* norm) {
  return complexL2Norm(len, norm, src);
}
MoxStatus MOX_CALL moxsNorm_L2_64fc64f(const Mox64fc* src, int len, Mox64f* norm) {
  return complexL2Norm(len, norm, src);
}
MoxStatus MOX_CALL moxsNormDiff_Inf_32fc32f(const Mox32fc* src1, const Mox32fc* src2, int len,
                                            Mox32f* norm) {
  return complexInfNorm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_Inf_64fc64f(const Mox64fc* src1, const Mox64fc* src2, int len,
                                            Mox64f* norm) {
  return complexInfNorm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_L1_32fc64f(const Mox32fc* src1, const Mox32fc* src2, int len,
                                           Mox64f* norm) {
  return complexL1Norm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_L1_64fc64f(const Mox64fc* src1, const Mox64fc* src2, int len,
                                           Mox64f* norm) {
  return complexL1Norm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_L2_32fc64f(const Mox32fc* src1, const Mox32fc* src2, int len,
                                           Mox64f* norm) {
  return complexL2Norm(len, norm, src1, src2);
}
MoxStatus MOX_CALL moxsNormDiff_L2_64fc64f(const Mox64fc* src1, const Mox64fc* src2, int len,
                                           Mox64f* norm) {
  return complexL2Norm(len, norm, src1, src2);
}

// The conversion is exact, since the maximum is at most 32768 and float holds every integer up to
// 2^24.
MoxStatus MOX_CALL moxsNorm_Inf_16s32f(const Mox16s* src, int len, Mox32f* norm) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = static_cast<Mox32f>(exactInfNorm(len, src));
  return moxStatusOk;
}
// Only a strongly negative factor saturates: a maximum of 32768 with factor -15 gives 2^30, and
// with -16 it would be 2^31, so 2147483647 is returned.
MoxStatus MOX_CALL moxsNorm_Inf_16s32s_Sfs(const Mox16s* src, int len, Mox32s* norm,
                                           int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = truncatedScaled<Mox32s>(exactInfNorm(len, src), scaleFactor);
  return moxStatusOk;
}
// Unlike the maximum, the sum can need rounding: 513 elements of 32767 add up to 16809471, which
// has no exact float.
MoxStatus MOX_CALL moxsNorm_L1_16s32f(const Mox16s* src, int len, Mox32f* norm) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = toFloatInCurrentMode(exactL1Norm(len, src));
  return moxStatusOk;
}
// Summation is exact and saturation comes last, after scaling. For 65536 elements of -32768 the
// sum 2^31 saturates with factor 0, but factor 1 gives 2^30.
MoxStatus MOX_CALL moxsNorm_L1_16s32s_Sfs(const Mox16s* src, int len, Mox32s* norm,
                                          int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = truncatedScaled<Mox32s>(exactL1Norm(len, src), scaleFactor);
  return moxStatusOk;
}
// The sum stays below 2^46, so only a negative factor can saturate the 64-bit result.
MoxStatus MOX_CALL moxsNorm_L1_16s64s_Sfs(const Mox16s* src, int len, Mox64s* norm,
                                          int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = truncatedScaled<Mox64s>(exactL1Norm(len, src), scaleFactor);
  return moxStatusOk;
}
// The exact sum is converted to double, rooted there and only then narrowed to float.
MoxStatus MOX_CALL moxsNorm_L2_16s32f(const Mox16s* src, int len, Mox32f* norm) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = static_cast<Mox32f>(std::sqrt(static_cast<Mox64f>(exactL2SquaredNorm(len, src))));
  return moxStatusOk;
}
MoxStatus MOX_CALL moxsNorm_L2_16s32s_Sfs(const Mox16s* src, int len, Mox32s* norm,
                                          int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = truncatedRoot(exactL2SquaredNorm(len, src), scaleFactor);
  return moxStatusOk;
}
// The factor applies to the squared norm itself, so 2 divides the sum of squares by 4.
MoxStatus MOX_CALL moxsNorm_L2Sqr_16s64s_Sfs(const Mox16s* src, int len, Mox64s* norm,
                                             int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = truncatedScaled<Mox64s>(exactL2SquaredNorm(len, src), scaleFactor);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsNormDiff_Inf_16s32f(const Mox16s* src1, const Mox16s* src2, int len,
                                           Mox32f* norm) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = static_cast<Mox32f>(exactInfNorm(len, src1, src2));
  return moxStatusOk;
}
// The largest difference, 65535, gives 32767 with factor 1 because the lost bit is truncated, not
// rounded.
MoxStatus MOX_CALL moxsNormDiff_Inf_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                               Mox32s* norm, int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = truncatedScaled<Mox32s>(exactInfNorm(len, src1, src2), scaleFactor);
  return moxStatusOk;
}
MoxStatus MOX_CALL moxsNormDiff_L1_16s32f(const Mox16s* src1, const Mox16s* src2, int len,
                                          Mox32f* norm) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = toFloatInCurrentMode(exactL1Norm(len, src1, src2));
  return moxStatusOk;
}
// Differences reach the 32-bit limit sooner: 32769 pairs that differ by 65535 already saturate
// with factor 0.
MoxStatus MOX_CALL moxsNormDiff_L1_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                              Mox32s* norm, int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = truncatedScaled<Mox32s>(exactL1Norm(len, src1, src2), scaleFactor);
  return moxStatusOk;
}
MoxStatus MOX_CALL moxsNormDiff_L1_16s64s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                              Mox64s* norm, int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = truncatedScaled<Mox64s>(exactL1Norm(len, src1, src2), scaleFactor);
  return moxStatusOk;
}
MoxStatus MOX_CALL moxsNormDiff_L2_16s32f(const Mox16s* src1, const Mox16s* src2, int len,
                                          Mox32f* norm) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = static_cast<Mox32f>(std::sqrt(static_cast<Mox64f>(exactL2SquaredNorm(len, src1, src2))));
  return moxStatusOk;
}
// Here the root can pass 2147483647 even with factor 0, up to about 3.04e9 for the longest inputs,
// so the saturation in truncatedRoot matters without any upscaling.
MoxStatus MOX_CALL moxsNormDiff_L2_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                              Mox32s* norm, int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = truncatedRoot(exactL2SquaredNorm(len, src1, src2), scaleFactor);
  return moxStatusOk;
}
// Even the largest sum of squared differences is below 2^63, so with factor 0 the result is exact.
MoxStatus MOX_CALL moxsNormDiff_L2Sqr_16s64s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                                 Mox64s* norm, int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = truncatedScaled<Mox64s>(exactL2SquaredNorm(len, src1, src2), scaleFactor);
  return moxStatusOk;
}
