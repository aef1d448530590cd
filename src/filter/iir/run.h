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
  constexpr int K = kIirLanes<T>;
  for (int i = 0; i < K; ++i) table[i] = 0;
  for (int past = 0; past <= order; ++past) {
    alignas(32) double lanes[K];
    for (int i = 0; i < K; ++i) {
      double sum = past == 0 && i == 0 ? 1 : 0;
      for (int k = 1; k <= order; ++k) {
        const int at = i - k;
        const double earlier = at >= 0 ? lanes[at] : at == -past ? 1 : 0;
        sum -= double(a[k]) * earlier;
      }
      lanes[i] = sum;
    }
    T* to = table + K * (past + 1);
    for (int i = 0; i < K; ++i) to[i] = T(lanes[i]);
  }
}

// w[j] = b0 x[j+N] + b1 x[j+N-1] + ... + bN x[j], for j below `count`.
template <int Fixed, class T>
MOX_INLINE void numeratorPass(const T* taps, IirOrder<Fixed> order, const T* x, T* w, int count) {
  using V = Vec<T>;
  constexpr int K = kIirLanes<T>;
  const int n = order();
  int j = 0;
  for (; j + K <= count; j += K) {
    V sum = V(taps[0]) * V::load(x + j + n);
    for (int i = 1; i <= n; ++i) sum += V(taps[i]) * V::load(x + j + n - i);
    sum.store(w + j);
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
  using V = Vec<T>;
  constexpr int K = kIirLanes<T>;
  const int n = order();
  const auto fromInput = [&](int j) {
    V sum = V(w[j]) * V::load(table + K);
    for (int i = 1; i < K; ++i) sum += V(w[j + i]) * V::load(table + K - i);
    return sum;
  };
  int j = 0;
  if constexpr (Fixed == 2) {
    // The two past outputs stay in registers, which saves a trip through memory a step.
    V past1(y[-1]), past2(y[-2]);
    const V response1 = V::load(table + 2 * K), response2 = V::load(table + 3 * K);
    for (; j + K <= count; j += K) {
      const V out = (fromInput(j) + past2 * response2) + past1 * response1;
      out.store(y + j);
      past1 = broadcastLane<K - 1>(out);
      past2 = broadcastLane<K - 2>(out);
    }
  } else {
    for (; j + K <= count; j += K) {
      V fromPast = V(y[j - 1]) * V::load(table + 2 * K);
      for (int k = 2; k <= n; ++k) fromPast += V(y[j - k]) * V::load(table + (k + 1) * K);
      (fromInput(j) + fromPast).store(y + j);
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
    T sum = 0;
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
