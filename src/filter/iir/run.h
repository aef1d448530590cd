// The runs of one transfer function of order N: taps b0..bN, a1..aN (divided by a0) and the
// transposed direct form II state s0..s(N-1), followed by a zero.
//
// A block longer than 4N samples runs in three passes: the numerator into a work buffer, the first
// N outputs step by step from the state, then the all-pole recursion several outputs at a time
// from the pole table. The state is rebuilt from the block's last N inputs and outputs, so that
// block and single steps continue one signal. Shorter blocks go step by step.
#pragma once

#include <algorithm>
#include <cstdint>

#include "filter/iir/record.h"
#include "kernels/complex.h"
#include "kernels/vec.h"
#include "kernels/vec_shuffle.h"

namespace mox {

// Order as a constant (a biquad section is order 2) or, with 0, as a run-time value.
template <int Fixed>
struct IirOrder {
  int value;
  MOX_INLINE int operator()() const { return Fixed ? Fixed : value; }
};

// Every lane holds lane `Lane` of v.
template <int Lane, Vector V>
MOX_INLINE V broadcastLane(V v) {
  return [&]<int... Index>(std::integer_sequence<int, Index...>) {
    return shuffle<(Index * 0 + Lane)...>(v);
  }
  (std::make_integer_sequence<int, V::kLanes>());
}

// Real or complex numbers: zero tests, reciprocals and the double precision of the tables.
template <class T>
constexpr bool isZero(T value) {
  if constexpr (std::is_floating_point_v<T>)
    return value == 0;
  else
    return value.re == 0 && value.im == 0;
}

template <class T>
T reciprocal(T value) {
  if constexpr (std::is_floating_point_v<T>) {
    return T(1) / value;
  } else {
    // conj(z) / |z|^2
    const auto magnitude = squaredMagnitude(toNumber(value));
    return {value.re / magnitude, -value.im / magnitude};
  }
}

template <class T>
using IirWide = std::conditional_t<std::is_floating_point_v<T>, double, Complex<double>>;

template <class T>
inline constexpr IirWide<T> kWideOne = IirWide<T>{1};
template <class P>
inline constexpr IirWide<Complex<P>> kWideOne<Complex<P>> = {1, 0};

template <class T>
IirWide<T> widen(T value) {
  if constexpr (std::is_floating_point_v<T>)
    return value;
  else
    return {value.re, value.im};
}

template <class T>
T narrow(IirWide<T> value) {
  if constexpr (std::is_floating_point_v<T>)
    return T(value);
  else
    return {PartOf<T>(value.re), PartOf<T>(value.im)};
}

// K samples of T in registers: a Vec of real lanes, or the split parts of complex ones. Pole
// tables of complex taps hold all real parts, then all imaginary parts, `length` each.
template <class T>
struct IirLanes {
  using V = Vec<T>;
  static constexpr int K = kIirLanes<T>;
  MOX_INLINE static V load(const T* from) { return V::load(from); }
  MOX_INLINE static void store(T* to, V value) { value.store(to); }
  MOX_INLINE static V splat(T value) { return V(value); }
  MOX_INLINE static V column(const T* table, int at, int64_t) { return V::load(table + at); }
  MOX_INLINE static void setColumn(T* table, int at, int64_t, int lane, T value) {
    table[at + lane] = value;
  }
  template <int Lane>
  MOX_INLINE static V lane(V value) {
    return broadcastLane<Lane>(value);
  }
};

template <class P>
struct IirLanes<Complex<P>> {
  using T = Complex<P>;
  using R = Vec<P>;
  using V = Complex<R>;
  static constexpr int K = kIirLanes<T>;
  MOX_INLINE static V load(const T* from) { return deinterleave(Vec<P, 2 * K>::load(&from->re)); }
  MOX_INLINE static void store(T* to, V value) { interleave(value).store(&to->re); }
  MOX_INLINE static V splat(T value) { return {R(value.re), R(value.im)}; }
  MOX_INLINE static V column(const T* table, int at, int64_t length) {
    const P* parts = &table->re;
    return {R::load(parts + at), R::load(parts + length + at)};
  }
  MOX_INLINE static void setColumn(T* table, int at, int64_t length, int lane, T value) {
    P* parts = &table->re;
    parts[at + lane] = value.re;
    parts[length + at + lane] = value.im;
  }
  template <int Lane>
  MOX_INLINE static V lane(V value) {
    return {broadcastLane<Lane>(value.re), broadcastLane<Lane>(value.im)};
  }
};

// How the one-sample steps group their sums, one policy a family of records. Every step forms y
// first and then the delay values from the old ones; c = -a, P(z, v) = (z.re v.re, z.re v.im) and
// Q(z, v) = (-z.im v.im, z.im v.re), so that z v = P + Q. Arbitrary order: y = n0 x + d0 and
// d(k) = (n(k+1) x - a(k+1) y) + d(k+1), reading the zero d(N) last, unless a policy says
// otherwise.
enum class IirSteps {
  // Real records but those below: sections d0 = (n1 x + d1) - a1 y, d1 = n2 x - a2 y.
  Plain,
  // 64f taps on 16s, 32s and 32f data: sections d0 = n1 x + (c1 y + d1), d1 = n2 x + c2 y.
  WideTaps,
  // Mox32fc taps. Below 5 sections: y = (P0 + d0) + Q0, d0 = ((P1 + d1) + Q1) - a1 y,
  // d1 = n2 x - a2 y; from 5: d0 = (d1 + n1 x) + c1 y, d1 = n2 x + c2 y. From order 4:
  // y = (d0 + P0) + Q0, d(k) = (n(k+1) x + c(k+1) y) + d(k+1), an odd order's last without d(N).
  Complex32,
  // Mox32fc taps on 16-bit complex data: Complex32, but d1 = (0 + n2 x) + c2 y from 5 sections.
  Complex16,
  // Mox64fc taps. Sections: y.re = (n0.re xr + d0.re) - n0.im xi, y.im = (n0.im xr + d0.im) +
  // n0.re xi, d0 = (d1 + n1 x) + c1 y, d1 = n2 x + c2 y. Arbitrary order: d(k) = (n(k+1) x +
  // c(k+1) y) + d(k+1).
  Complex64,
  // The direct-form-I records: sections d0 = (n1 x - a1 y) + d1, d1 = n2 x - a2 y.
  StateLast,
};

// The policy of records with taps of T for data of Data.
template <class T, class Data = T>
inline constexpr IirSteps kIirStepsOf =
    std::is_same_v<T, double> && !std::is_same_v<Data, double> ? IirSteps::WideTaps
                                                               : IirSteps::Plain;
template <class Data>
inline constexpr IirSteps kIirStepsOf<Complex<float>, Data> = sizeof(PartOf<Data>) == 2
                                                                  ? IirSteps::Complex16
                                                                  : IirSteps::Complex32;
template <class Data>
inline constexpr IirSteps kIirStepsOf<Complex<double>, Data> = IirSteps::Complex64;

// Whether the policy changes its grouping from some order or number of sections, and from which.
template <IirSteps S>
inline constexpr bool kIirTableSteps = S == IirSteps::Complex32 || S == IirSteps::Complex16;
inline constexpr int kIirTableOrder = 4, kIirTableSections = 5;

template <class P>
MOX_INLINE Complex<P> directPart(Complex<P> z, Complex<P> v) {
  return {z.re * v.re, z.re * v.im};
}
template <class P>
MOX_INLINE Complex<P> crossPart(Complex<P> z, Complex<P> v) {
  return {-z.im * v.im, z.im * v.re};
}

// One sample through an arbitrary-order filter: taps n0..nN, a1..aN, delays d0..d(N-1) and the
// zero d(N).
template <IirSteps S, class T>
MOX_INLINE T iirStep(const T* taps, T* state, int n, T x) {
  const T* a = taps + n;
  constexpr bool kComplex =
      S == IirSteps::Complex32 || S == IirSteps::Complex16 || S == IirSteps::Complex64;
  if constexpr (kIirTableSteps<S>) {
    if (n >= kIirTableOrder) {
      const T y = (state[0] + directPart(taps[0], x)) + crossPart(taps[0], x);
      for (int k = 0; k < n - 1; ++k) state[k] = (taps[k + 1] * x + (-a[k + 1]) * y) + state[k + 1];
      const T last = taps[n] * x + (-a[n]) * y;
      state[n - 1] = n % 2 ? last : last + state[n];
      return y;
    }
  }
  const T y = taps[0] * x + state[0];
  if constexpr (S == IirSteps::Complex64) {
    for (int k = 0; k < n; ++k) state[k] = (taps[k + 1] * x + (-a[k + 1]) * y) + state[k + 1];
  } else {
    static_assert(!kComplex || kIirTableSteps<S>);
    for (int k = 0; k < n; ++k) state[k] = (taps[k + 1] * x - a[k + 1] * y) + state[k + 1];
  }
  return y;
}

// One sample through a biquad section: taps n0 n1 n2 a1 a2 and delays d0 d1. `table` says that the
// cascade has enough sections for the policy's other grouping.
template <IirSteps S, class T>
MOX_INLINE T sectionStep(const T* t, T* d, T x, bool table) {
  if constexpr (S == IirSteps::Plain) {
    const T y = t[0] * x + d[0];
    d[0] = (t[1] * x + d[1]) - t[3] * y;
    d[1] = t[2] * x - t[4] * y;
    return y;
  } else if constexpr (S == IirSteps::WideTaps) {
    const T y = t[0] * x + d[0];
    d[0] = t[1] * x + ((-t[3]) * y + d[1]);
    d[1] = t[2] * x + (-t[4]) * y;
    return y;
  } else if constexpr (S == IirSteps::StateLast) {
    const T y = t[0] * x + d[0];
    d[0] = (t[1] * x - t[3] * y) + d[1];
    d[1] = t[2] * x - t[4] * y;
    return y;
  } else if constexpr (S == IirSteps::Complex64) {
    const T y{(t[0].re * x.re + d[0].re) - t[0].im * x.im,
              (t[0].im * x.re + d[0].im) + t[0].re * x.im};
    d[0] = (d[1] + t[1] * x) + (-t[3]) * y;
    d[1] = t[2] * x + (-t[4]) * y;
    return y;
  } else {
    static_assert(kIirTableSteps<S>);
    if (table) {
      const T y = t[0] * x + d[0];
      d[0] = (d[1] + t[1] * x) + (-t[3]) * y;
      if constexpr (S == IirSteps::Complex16)
        d[1] = (T{} + t[2] * x) + (-t[4]) * y;
      else
        d[1] = t[2] * x + (-t[4]) * y;
      return y;
    }
    const T y = (directPart(t[0], x) + d[0]) + crossPart(t[0], x);
    d[0] = ((directPart(t[1], x) + d[1]) + crossPart(t[1], x)) - t[3] * y;
    d[1] = t[2] * x - t[4] * y;
    return y;
  }
}

// The look-ahead table for the denominator 1 + a1 z^-1 + ... + aN z^-N, computed in double and
// rounded once: K zeros, then h0..h(K-1), the impulse response, then for each k = 1..N the
// response of the K lanes to a unit output k samples back.
template <class T>
void buildPoleTable(const T* a, int order, T* table) {
  using L = IirLanes<T>;
  using Wide = IirWide<T>;
  constexpr int K = L::K;
  const int64_t length = poleTableLength<T>(order);
  for (int i = 0; i < K; ++i) L::setColumn(table, 0, length, i, T{});
  for (int past = 0; past <= order; ++past) {
    alignas(32) Wide lanes[K];
    for (int i = 0; i < K; ++i) {
      Wide sum{};
      if (past == 0 && i == 0) sum = kWideOne<T>;
      for (int k = 1; k <= order; ++k) {
        const int at = i - k;
        Wide earlier{};
        if (at >= 0)
          earlier = lanes[at];
        else if (at == -past)
          earlier = kWideOne<T>;
        sum = sum - widen(a[k]) * earlier;
      }
      lanes[i] = sum;
    }
    for (int i = 0; i < K; ++i) L::setColumn(table, K * (past + 1), length, i, narrow<T>(lanes[i]));
  }
}

// w[j] = b0 x[j+N] + b1 x[j+N-1] + ... + bN x[j], for j below `count`.
template <int Fixed, class T>
MOX_INLINE void numeratorPass(const T* taps, IirOrder<Fixed> order, const T* x, T* w, int count) {
  using L = IirLanes<T>;
  using V = typename L::V;
  constexpr int K = L::K;
  const int n = order();
  int j = 0;
  for (; j + K <= count; j += K) {
    V sum = L::splat(taps[0]) * L::load(x + j + n);
    for (int i = 1; i <= n; ++i) sum += L::splat(taps[i]) * L::load(x + j + n - i);
    L::store(w + j, sum);
  }
  for (; j < count; ++j) {
    T sum = taps[0] * x[j + n];
    for (int i = 1; i <= n; ++i) sum += taps[i] * x[j + n - i];
    w[j] = sum;
  }
}

// y[j] = w[j] - a1 y[j-1] - ... - aN y[j-N] for j below `count`, with y[-N..-1] given: K outputs
// a step, as the impulse response over the step's numerator values and the lanes' responses to
// the N outputs before it.
template <int Fixed, class T>
MOX_INLINE void polePass(const T* table, const T* a, IirOrder<Fixed> order, const T* w, T* y,
                         int count) {
  using L = IirLanes<T>;
  using V = typename L::V;
  constexpr int K = L::K;
  const int n = order();
  const int64_t length = poleTableLength<T>(n);
  const auto fromInput = [&](int j) {
    V sum = L::splat(w[j]) * L::column(table, K, length);
    for (int i = 1; i < K; ++i) sum += L::splat(w[j + i]) * L::column(table, K - i, length);
    return sum;
  };
  int j = 0;
  if constexpr (Fixed == 2) {
    // The two past outputs stay in registers, which saves a trip through memory a step.
    V past1 = L::splat(y[-1]), past2 = L::splat(y[-2]);
    const V response1 = L::column(table, 2 * K, length),
            response2 = L::column(table, 3 * K, length);
    for (; j + K <= count; j += K) {
      const V out = (fromInput(j) + past2 * response2) + past1 * response1;
      L::store(y + j, out);
      past1 = L::template lane<K - 1>(out);
      past2 = L::template lane<K - 2>(out);
    }
  } else {
    for (; j + K <= count; j += K) {
      V fromPast = L::splat(y[j - 1]) * L::column(table, 2 * K, length);
      for (int k = 2; k <= n; ++k)
        fromPast += L::splat(y[j - k]) * L::column(table, (k + 1) * K, length);
      L::store(y + j, fromInput(j) + fromPast);
    }
  }
  for (; j < count; ++j) {
    T sum = w[j];
    for (int k = 1; k <= n; ++k) sum -= a[k] * y[j - k];
    y[j] = sum;
  }
}

// Where a family fixes the steps of its block paths outside the kernels.
struct IirBlockRules {
  // An arbitrary filter of order 2 takes the passes from 3 samples on, not only above 4N.
  bool order2FromThree = false;
  // The state after a block is one sum a delay of (b x - a y) terms, oldest first, formed after
  // the outputs; otherwise its input part comes first and the outputs' terms are subtracted after.
  bool jointState = false;
  // A section's s0 after a block subtracts the a1 term before the a2 term; otherwise a2 first.
  bool newestPoleFirst = false;
};

// Filters a block of L samples, L at most kIirChunk and above N, through the three passes. x and
// y may be the same array: every input that the passes need is read before it is overwritten.
// `step` filters the first N samples one at a time.
template <IirBlockRules R, int Fixed, class T, class Step>
void iirBlock(const T* taps, T* state, IirOrder<Fixed> order, const T* table, T* work, const T* x,
              T* y, int len, Step step) {
  const int n = order();
  const T* a = taps + n;
  const int count = len - n;
  numeratorPass(taps, order, x, work, count);
  // Behind the numerator values: the numerator part of the final state from the last inputs, or
  // with a joint state the last inputs themselves.
  T* tail = work + count;
  for (int k = 0; k < n; ++k) {
    if constexpr (R.jointState) {
      tail[k] = x[count + k];
    } else {
      T sum{};
      for (int i = n; i > k; --i) sum += taps[i] * x[len - 1 + k + 1 - i];
      tail[k] = sum;
    }
  }
  for (int i = 0; i < n; ++i) y[i] = step(x[i]);
  polePass(table, a, order, work, y + n, count);
  for (int k = 0; k < n; ++k) {
    if constexpr (R.jointState) {
      T sum{};
      for (int i = n; i > k; --i) {
        const int at = len - 1 + k + 1 - i;
        sum += taps[i] * tail[at - count] - a[i] * y[at];
      }
      state[k] = sum;
    } else {
      T sum = tail[k];
      for (int i = n; i > k; --i) sum -= a[i] * y[len - 1 + k + 1 - i];
      state[k] = sum;
    }
  }
}

// s - p y: real Mox64f records add the product of the negated coefficient.
template <class T>
MOX_INLINE T lessPole(T s, T p, T y) {
  if constexpr (std::is_same_v<T, double>)
    return s + (-p) * y;
  else
    return s - p * y;
}

// A section's state after its last inputs and outputs: s0 = (b1 x1 + b2 x0) less the a1 y1 and
// a2 y0 terms in the rules' order, s1 = b2 x1 - a2 y1.
template <IirBlockRules R, class T>
MOX_INLINE void sectionState(const T* t, T* d, T x0, T x1, T y0, T y1) {
  const T s0 = t[2] * x0 + t[1] * x1;
  if constexpr (R.newestPoleFirst)
    d[0] = lessPole(lessPole(s0, t[3], y1), t[4], y0);
  else
    d[0] = lessPole(lessPole(s0, t[4], y0), t[3], y1);
  d[1] = lessPole(t[2] * x1, t[4], y1);
}

// One section over a block of L samples, L at most kIirChunk and above 2: the numerator pass,
// y[0] = b0 x[0] + s0 and y[1] = ((b0 x[1] + b1 x[0]) + s1) - a1 y[0], the all-pole pass, and the
// state from the block's last inputs and outputs. x and y may be the same array.
template <IirBlockRules R, class T>
void sectionBlock(const T* t, T* d, const T* table, T* work, const T* x, T* y, int len) {
  constexpr IirOrder<2> kSection{};
  const int count = len - 2;
  numeratorPass(t, kSection, x, work, count);
  const T x0 = x[0], x1 = x[1], last0 = x[len - 2], last1 = x[len - 1];
  const T y0 = t[0] * x0 + d[0];
  y[0] = y0;
  y[1] = ((t[0] * x1 + t[1] * x0) + d[1]) - t[3] * y0;
  polePass(table, t + 2, kSection, work, y + 2, count);
  sectionState<R>(t, d, last0, last1, y[len - 2], y[len - 1]);
}

// Whether a block runs in passes: only where they save more than the rebuilt state costs.
MOX_INLINE bool iirTakesPasses(int len, int orderOrSections) { return len > 4 * orderOrSections; }

// An arbitrary-order record over a whole signal.
template <IirSteps S, IirBlockRules R, class T>
void runArbitrary(IirRecord<T>& record, const T* src, T* dst, int len) {
  const IirOrder<0> order{record.dlyLen};
  const T* taps = record.taps;
  T* state = record.dlyLine;
  const auto step = [&](T x) { return iirStep<S>(taps, state, order(), x); };
  for (int done = 0; done < len; done += kIirChunk) {
    const int block = std::min(kIirChunk, len - done);
    if (R.order2FromThree && order() == 2 ? block > 2 : iirTakesPasses(block, order())) {
      iirBlock<R>(taps, state, order, record.poles.get(), record.work.get(), src + done, dst + done,
                  block, step);
    } else {
      for (int i = done; i < done + block; ++i) dst[i] = step(src[i]);
    }
  }
}

// How a direct-form-I cascade comes by the transposed state that its sections run in, from the
// history L0 = x[n-2], L1 = x[n-1], L2 = y[n-2], L3 = y[n-1] of each section.
enum class DirectFormIState {
  // Chunks of 256, each rebuilding the state as s0 = (b1 L1 + b2 L0) - (a1 L3 + a2 L2),
  // s1 = b2 L1 - a2 L3; one sample steps s0 = (b1 x - a1 y) + s1.
  PerChunk,
  // The state is rebuilt once a call as s0 = ((b2 L0 + b1 L1) - a1 L3) - a2 L2, s1 = b2 L1 - a2 L3,
  // kept behind the history (two values a section) and carried from chunk to chunk of up to
  // kIirChunk samples, with the record's work buffer; one sample steps s0 = (b1 x + s1) - a1 y.
  Carried,
};

// A biquad cascade in direct form I. Each section runs over the chunk through the transposed form
// and keeps its last two inputs and outputs. `callStart` says that the call begins with this
// chunk, so that a carried state is rebuilt.
template <DirectFormIState P, class T>
void runDirectFormI(IirRecord<T>& record, const T* src, T* dst, int len, bool callStart = true) {
  constexpr bool kCarried = P == DirectFormIState::Carried;
  constexpr int kChunk = kCarried ? kIirChunk : 256;
  constexpr IirSteps kSteps = kCarried ? IirSteps::Plain : IirSteps::StateLast;
  // A record without a work buffer keeps its numerator values on the stack.
  alignas(32) T stackWork[kCarried ? 1 : kChunk];
  T* work = kCarried ? record.work.get() : stackWork;
  const int sections = record.numBq;
  T* carried = record.dlyLine + 4 * sections;
  for (int done = 0; done < len; done += kChunk) {
    const int block = std::min(kChunk, len - done);
    for (int s = 0; s < sections; ++s) {
      const T* t = record.taps + 5 * s;
      T* history = record.dlyLine + 4 * s;  // x[n-2], x[n-1], y[n-2], y[n-1]
      const T* x = s ? dst + done : src + done;
      T* y = dst + done;
      // The inputs that the history keeps, read before the outputs overwrite them in place.
      const T lastInputs[2] = {block > 1 ? x[block - 2] : history[1], x[block - 1]};
      // The state in locals, which the outputs cannot alias.
      T state[2];
      if (kCarried && callStart && done == 0) {
        // This section has not run yet in the call: its history is the one the call began with.
        state[0] =
            ((t[2] * history[0] + t[1] * history[1]) - t[3] * history[3]) - t[4] * history[2];
        state[1] = t[2] * history[1] - t[4] * history[3];
      } else if (kCarried) {
        state[0] = carried[2 * s];
        state[1] = carried[2 * s + 1];
      } else {
        state[0] =
            (t[1] * history[1] + t[2] * history[0]) - (t[3] * history[3] + t[4] * history[2]);
        state[1] = t[2] * history[1] - t[4] * history[3];
      }
      if (iirTakesPasses(block, sections)) {
        sectionBlock<IirBlockRules{}>(t, state, record.poles + poleTableLength<T>(2) * s, work, x,
                                      y, block);
      } else {
        for (int i = 0; i < block; ++i) y[i] = sectionStep<kSteps>(t, state, x[i], false);
      }
      if constexpr (kCarried) {
        carried[2 * s] = state[0];
        carried[2 * s + 1] = state[1];
      }
      const T lastOutputs[2] = {block > 1 ? y[block - 2] : history[3], y[block - 1]};
      history[0] = lastInputs[0];
      history[1] = lastInputs[1];
      history[2] = lastOutputs[0];
      history[3] = lastOutputs[1];
    }
  }
}

// Whether a cascade of `sections` takes the policy's grouping for long cascades.
template <IirSteps S>
MOX_INLINE bool iirTableSections(int sections) {
  return kIirTableSteps<S> && sections >= kIirTableSections;
}

// One sample through a record of either form.
template <IirSteps S, class T>
T runOne(IirRecord<T>& record, T x) {
  T* state = record.dlyLine;
  if (!record.numBq) return iirStep<S>(record.taps.get(), state, record.dlyLen, x);
  const bool table = iirTableSections<S>(record.numBq);
  for (int s = 0; s < record.numBq; ++s)
    x = sectionStep<S>(record.taps + 5 * s, state + 2 * s, x, table);
  return x;
}

// A biquad cascade over a whole signal: block by block, and in each block section by section,
// each section after the first filtering dst in place.
template <IirSteps S, IirBlockRules R, class T>
void runBiQuad(IirRecord<T>& record, const T* src, T* dst, int len) {
  const int sections = record.numBq;
  const T* taps = record.taps;
  T* state = record.dlyLine;
  const bool table = iirTableSections<S>(sections);
  for (int done = 0; done < len; done += kIirChunk) {
    const int block = std::min(kIirChunk, len - done);
    if (iirTakesPasses(block, sections)) {
      for (int s = 0; s < sections; ++s)
        sectionBlock<R>(taps + 5 * s, state + 2 * s, record.poles + poleTableLength<T>(2) * s,
                        record.work.get(), s ? dst + done : src + done, dst + done, block);
    } else {
      for (int i = done; i < done + block; ++i) {
        T value = src[i];
        for (int s = 0; s < sections; ++s)
          value = sectionStep<S>(taps + 5 * s, state + 2 * s, value, table);
        dst[i] = value;
      }
    }
  }
}

// The Mox32f biquad cascade, whose sections each run over the whole signal. One sample goes
// through the sections with s0 = (b1 x + s1) - a1 y, two samples with s0 = (b1 x - a1 y) + s1.
// From three samples on, each section forms y[0] = b0 x[0] + s0 and y[1] = ((b0 x[1] + s1) -
// a1 y[0]) + b1 x[0], the rest in passes of up to kIirChunk outputs from x[0], x[1], y[0], y[1],
// and its state from the signal's last inputs and outputs, s0 = (b1 x + b2 x') - (a1 y + a2 y').
template <class T>
void runWholeSections(IirRecord<T>& record, const T* src, T* dst, int len) {
  constexpr IirOrder<2> kSection{};
  const int sections = record.numBq;
  if (len <= 2) {
    for (int i = 0; i < len; ++i) {
      T value = src[i];
      for (int s = 0; s < sections; ++s) {
        T* d = record.dlyLine + 2 * s;
        value = len == 1 ? sectionStep<IirSteps::Plain>(record.taps + 5 * s, d, value, false)
                         : sectionStep<IirSteps::StateLast>(record.taps + 5 * s, d, value, false);
      }
      dst[i] = value;
    }
    return;
  }
  T* w = record.work;
  for (int s = 0; s < sections; ++s) {
    const T* t = record.taps + 5 * s;
    const T* a = t + 2;
    const T* table = record.poles + poleTableLength<T>(2) * s;
    T* d = record.dlyLine + 2 * s;
    const T* x = s ? dst : src;
    // The two inputs before each pass, kept apart from the outputs that overwrite them in place.
    T before[2] = {x[0], x[1]};
    const T last0 = x[len - 2], last1 = x[len - 1];
    const T y0 = t[0] * before[0] + d[0];
    dst[0] = y0;
    dst[1] = ((t[0] * before[1] + d[1]) - t[3] * y0) + t[1] * before[0];
    for (int from = 2; from < len; from += kIirChunk) {
      const int count = std::min(kIirChunk, len - from);
      const int head = std::min(2, count);
      for (int j = 0; j < head; ++j) {
        const T older = j ? before[1] : before[0], old = j ? x[from] : before[1];
        w[j] = (t[0] * x[from + j] + t[1] * old) + t[2] * older;
      }
      numeratorPass(t, kSection, x + from, w + head, count - head);
      before[0] = count > 1 ? x[from + count - 2] : before[1];
      before[1] = x[from + count - 1];
      polePass(table, a, kSection, w, dst + from, count);
    }
    d[0] = (t[2] * last0 + t[1] * last1) - (t[3] * dst[len - 1] + t[4] * dst[len - 2]);
    d[1] = t[2] * last1 - t[4] * dst[len - 1];
  }
}

}  // namespace mox
