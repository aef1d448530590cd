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

// One sample: y = b0 x + s0, then s(k) = (b(k+1) x - a(k+1) y) + s(k+1), the last without the
// s(N) term, so that biquad sections may lie side by side.
template <int Fixed, class T>
MOX_INLINE T iirStep(const T* taps, T* state, IirOrder<Fixed> order, T x) {
  const int n = order();
  const T* a = taps + n;
  const T y = taps[0] * x + state[0];
  for (int k = 0; k < n - 1; ++k) state[k] = (taps[k + 1] * x - a[k + 1] * y) + state[k + 1];
  state[n - 1] = taps[n] * x - a[n] * y;
  return y;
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

// Filters a block of L samples, L at most kIirChunk and above N, through the three passes. x and
// y may be the same array: every input that the passes need is read before it is overwritten.
template <int Fixed, class T>
void iirBlock(const T* taps, T* state, IirOrder<Fixed> order, const T* table, T* work, const T* x,
              T* y, int len) {
  const int n = order();
  const T* a = taps + n;
  const int count = len - n;
  numeratorPass(taps, order, x, work, count);
  // The numerator part of the final state, from the last inputs, behind the numerator values.
  T* tail = work + count;
  for (int k = 0; k < n; ++k) {
    T sum{};
    for (int i = n; i > k; --i) sum += taps[i] * x[len - 1 + k + 1 - i];
    tail[k] = sum;
  }
  for (int i = 0; i < n; ++i) y[i] = iirStep(taps, state, order, x[i]);
  polePass(table, a, order, work, y + n, count);
  for (int k = 0; k < n; ++k) {
    T sum = tail[k];
    for (int i = n; i > k; --i) sum -= a[i] * y[len - 1 + k + 1 - i];
    state[k] = sum;
  }
}

// Whether a block runs in passes: only where they save more than the rebuilt state costs.
MOX_INLINE bool iirTakesPasses(int len, int orderOrSections) { return len > 4 * orderOrSections; }

// An arbitrary-order record over a whole signal.
template <class T>
void runArbitrary(IirRecord<T>& record, const T* src, T* dst, int len) {
  const IirOrder<0> order{record.dlyLen};
  const T* taps = record.taps;
  T* state = record.dlyLine;
  for (int done = 0; done < len; done += kIirChunk) {
    const int block = std::min(kIirChunk, len - done);
    if (iirTakesPasses(block, order())) {
      iirBlock(taps, state, order, record.poles.get(), record.work.get(), src + done, dst + done,
               block);
    } else {
      for (int i = done; i < done + block; ++i) dst[i] = iirStep(taps, state, order, src[i]);
    }
  }
}

// A biquad cascade in direct form I. Each section runs over the block through the transposed
// form, from a state that its history gives, and keeps its last two inputs and outputs. The record
// has no work buffer, so blocks are shorter and keep their numerator values on the stack.
template <class T>
void runDirectFormI(IirRecord<T>& record, const T* src, T* dst, int len) {
  constexpr IirOrder<2> kSection{};
  constexpr int kChunk = 256;
  alignas(32) T work[kChunk];
  const int sections = record.numBq;
  for (int done = 0; done < len; done += kChunk) {
    const int block = std::min(kChunk, len - done);
    for (int s = 0; s < sections; ++s) {
      const T* t = record.taps + 5 * s;
      T* history = record.dlyLine + 4 * s;  // x[n-2], x[n-1], y[n-2], y[n-1]
      const T* x = s ? dst + done : src + done;
      T* y = dst + done;
      // The inputs that the history keeps, read before the outputs overwrite them in place.
      const T lastInputs[2] = {block > 1 ? x[block - 2] : history[1], x[block - 1]};
      T state[2] = {
          (t[1] * history[1] + t[2] * history[0]) - (t[3] * history[3] + t[4] * history[2]),
          t[2] * history[1] - t[4] * history[3]};
      if (iirTakesPasses(block, sections)) {
        iirBlock(t, state, kSection, record.poles + poleTableLength<T>(2) * s, work, x, y, block);
      } else {
        for (int i = 0; i < block; ++i) y[i] = iirStep(t, state, kSection, x[i]);
      }
      const T lastOutputs[2] = {block > 1 ? y[block - 2] : history[3], y[block - 1]};
      history[0] = lastInputs[0];
      history[1] = lastInputs[1];
      history[2] = lastOutputs[0];
      history[3] = lastOutputs[1];
    }
  }
}

// One sample through a record of either form.
template <class T>
T runOne(IirRecord<T>& record, T x) {
  T* state = record.dlyLine;
  if (!record.numBq) return iirStep(record.taps.get(), state, IirOrder<0>{record.dlyLen}, x);
  for (int s = 0; s < record.numBq; ++s)
    x = iirStep(record.taps + 5 * s, state + 2 * s, IirOrder<2>{}, x);
  return x;
}

// A biquad cascade over a whole signal: block by block, and in each block section by section,
// each section after the first filtering dst in place.
template <class T>
void runBiQuad(IirRecord<T>& record, const T* src, T* dst, int len) {
  constexpr IirOrder<2> kSection{};
  const int sections = record.numBq;
  const T* taps = record.taps;
  T* state = record.dlyLine;
  for (int done = 0; done < len; done += kIirChunk) {
    const int block = std::min(kIirChunk, len - done);
    if (iirTakesPasses(block, sections)) {
      for (int s = 0; s < sections; ++s)
        iirBlock(taps + 5 * s, state + 2 * s, kSection, record.poles + poleTableLength<T>(2) * s,
                 record.work.get(), s ? dst + done : src + done, dst + done, block);
    } else {
      for (int i = done; i < done + block; ++i) {
        T value = src[i];
        for (int s = 0; s < sections; ++s)
          value = iirStep(taps + 5 * s, state + 2 * s, kSection, value);
        dst[i] = value;
      }
    }
  }
}

}  // namespace mox
