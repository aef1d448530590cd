// Norms of a vector and of the difference of two.
#include "frame/checks.h"
#include "mox/stats.h"
#include "stats/exact_sums.h"
#include "stats/finishers.h"

using namespace mox;

namespace {

// The element of a norm, or of a norm of a difference, in the element's own precision.
template <class... V>
MOX_INLINE auto elementOf(V... x) {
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
    const V squares = e * e;
    return evenLanes(squares) + oddLanes(squares);
  }
};
struct ComplexMagnitude {
  template <class V>
  MOX_INLINE auto operator()(V e) const {
    return sqrt(SquaredMagnitude()(e));
  }
};

// Ways accumulators of Step elements each, starting at +0: 8 lanes of floats, 4 of doubles.
template <int Step, int Ways = 2, class Value, class Op, class T, class... Src>
MOX_INLINE auto normLanes(size_t len, Value value, Op op, const T* src, const Src*... more) {
  using V = decltype(value(elementOf(loadElements<Step>(src), loadElements<Step>(more)...)));
  const auto take = [value, op](V total, auto... x) { return op(total, value(elementOf(x...))); };
  return reduce<Padding::Zeros, Step, Ways>(len, V(LaneOf<V>(0)), take, op, src, more...);
}

template <class Op, class V>
MOX_INLINE LaneOf<V> joined(V lanes, Op op) {
  return foldLanes(lanes, op);
}

// The lanes of single-precision complex norms are joined in double.
template <class Op, class T, int N>
MOX_INLINE Mox64f joinedInDouble(Vec<T, N> lanes, Op op) {
  return foldLanes(convert<Mox64f>(lanes), op);
}

template <class Result, class... T>
MoxStatus checkNorm(int len, const Result* norm, const T*... src) {
  if (anyNull(src..., norm)) return moxStatusNullPointer;
  return len < 1 ? moxStatusBadLength : moxStatusOk;
}

// ---- Real floating point ----

template <class T, class... Src>
MoxStatus infNorm(int len, T* norm, const T* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  constexpr int kStep = 16 / sizeof(T);
  *norm = joined(normLanes<kStep>(len, Magnitude(), Largest(), src, more...), Largest());
  return moxStatusOk;
}

template <class T, class... Src>
MoxStatus l1Norm(int len, T* norm, const T* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  constexpr int kStep = 16 / sizeof(T);
  *norm = joined(normLanes<kStep>(len, Magnitude(), Sum(), src, more...), Sum());
  return moxStatusOk;
}

// The square root is taken in the precision of the elements.
template <class T, class... Src>
MoxStatus l2Norm(int len, T* norm, const T* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  constexpr int kStep = 16 / sizeof(T);
  *norm = std::sqrt(joined(normLanes<kStep>(len, Square(), Sum(), src, more...), Sum()));
  return moxStatusOk;
}

// ---- Complex floating point ----

// The largest re^2 + im^2, then one square root in the precision of the elements.
template <class T, class... Src>
MoxStatus complexInfNorm(int len, PartOf<T>* norm, const T* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  constexpr int kStep = 32 / sizeof(T);
  *norm = std::sqrt(
      joined(normLanes<kStep>(len, SquaredMagnitude(), Largest(), src, more...), Largest()));
  return moxStatusOk;
}

// The sum of magnitudes, each an exact root of re^2 + im^2 in the precision of the elements:
// four single-precision lanes for 32fc.
template <class T, class... Src>
MoxStatus complexL1Norm(int len, Mox64f* norm, const T* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  constexpr int kStep = 32 / sizeof(T), kWays = isFloat<PartOf<T>> && sizeof(T) == 8 ? 1 : 2;
  *norm =
      joinedInDouble(normLanes<kStep, kWays>(len, ComplexMagnitude(), Sum(), src, more...), Sum());
  return moxStatusOk;
}

template <class T, class... Src>
MoxStatus complexL2Norm(int len, Mox64f* norm, const T* src, const Src*... more) {
  if (const auto error = checkNorm(len, norm, src, more...)) return error;
  constexpr int kStep = 32 / sizeof(T);
  *norm = std::sqrt(
      joinedInDouble(normLanes<kStep>(len, SquaredMagnitude(), Sum(), src, more...), Sum()));
  return moxStatusOk;
}

// ---- 16-bit integers, exact ----

// The elements, or their exact differences, in 32-bit lanes.
template <class... V>
MOX_INLINE auto wideElement(V... x) {
  return elementOf(convert<Mox32s>(x)...);
}

template <class... Src>
Mox64u exactInfNorm(size_t len, const Src*... src) {
  using V = Vec<Mox32s, defaultStep<Mox16s>>;
  const auto take = [](V total, auto... x) { return max(total, abs(wideElement(x...))); };
  return foldLanes(reduce<Padding::Zeros>(len, V(0), take, Largest(), src...), Largest());
}

template <class... Src>
Mox64u exactL1Norm(size_t len, const Src*... src) {
  const auto terms = [](auto... x) { return convert<Mox64s>(abs(wideElement(x...))); };
  return sumOfLanes(exactTotal(len, Vec<Mox64s, defaultStep<Mox16s>>(0), terms, src...));
}

template <class... Src>
Mox64u exactL2SquaredNorm(size_t len, const Src*... src) {
  const auto terms = [](auto... x) {
    const auto e = wideElement(x...);
    return multiplyWide(e, e);
  };
  return sumOfLanes(exactTotal(len, Vec<Mox64s, defaultStep<Mox16s>>(0), terms, src...));
}

// v * 2^-scaleFactor truncated, at most `largest`.
Mox64u truncatedScaled(Mox64u value, int scaleFactor, Mox64u largest) {
  if (scaleFactor >= 0) return std::min(scaleFactor < 64 ? value >> scaleFactor : 0, largest);
  if (value == 0) return 0;
  const int shift = static_cast<int>(std::min<int64_t>(-int64_t{scaleFactor}, 63));
  return value > largest >> shift ? largest : value << shift;
}

template <class Dst>
Dst truncatedScaled(Mox64u value, int scaleFactor) {
  return static_cast<Dst>(truncatedScaled(value, scaleFactor, highestOf<Dst>));
}

// sqrt(v) * 2^-scaleFactor in double, truncated and saturated to 32 bits.
Mox32s truncatedRoot(Mox64u squares, int scaleFactor) {
  const Mox64f root = scaledValue(std::sqrt(static_cast<Mox64f>(squares)), scaleFactor);
  return root > 2147483647.0 ? highestOf<Mox32s> : static_cast<Mox32s>(root);
}

}  // namespace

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

MoxStatus MOX_CALL moxsNorm_Inf_16s32f(const Mox16s* src, int len, Mox32f* norm) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = static_cast<Mox32f>(exactInfNorm(len, src));
  return moxStatusOk;
}
MoxStatus MOX_CALL moxsNorm_Inf_16s32s_Sfs(const Mox16s* src, int len, Mox32s* norm,
                                           int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = truncatedScaled<Mox32s>(exactInfNorm(len, src), scaleFactor);
  return moxStatusOk;
}
MoxStatus MOX_CALL moxsNorm_L1_16s32f(const Mox16s* src, int len, Mox32f* norm) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = toFloatInCurrentMode(exactL1Norm(len, src));
  return moxStatusOk;
}
MoxStatus MOX_CALL moxsNorm_L1_16s32s_Sfs(const Mox16s* src, int len, Mox32s* norm,
                                          int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = truncatedScaled<Mox32s>(exactL1Norm(len, src), scaleFactor);
  return moxStatusOk;
}
MoxStatus MOX_CALL moxsNorm_L1_16s64s_Sfs(const Mox16s* src, int len, Mox64s* norm,
                                          int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src)) return error;
  *norm = truncatedScaled<Mox64s>(exactL1Norm(len, src), scaleFactor);
  return moxStatusOk;
}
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
MoxStatus MOX_CALL moxsNormDiff_L2_16s32s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                              Mox32s* norm, int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = truncatedRoot(exactL2SquaredNorm(len, src1, src2), scaleFactor);
  return moxStatusOk;
}
MoxStatus MOX_CALL moxsNormDiff_L2Sqr_16s64s_Sfs(const Mox16s* src1, const Mox16s* src2, int len,
                                                 Mox64s* norm, int scaleFactor) {
  if (const auto error = checkNorm(len, norm, src1, src2)) return error;
  *norm = truncatedScaled<Mox64s>(exactL2SquaredNorm(len, src1, src2), scaleFactor);
  return moxStatusOk;
}
