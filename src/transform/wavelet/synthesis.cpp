// The inverse wavelet transform: each band is up-sampled by 2, filtered by its taps, and the two
// bands are added. With the band's samples at the positions 2i + r of the up-sampled stream,
// output r + 2m + e is the plain filter sum over j of h[2j + e] * a[m - j]: two short filters,
// one for each phase e, whose outputs interleave.
#include <algorithm>

#include "kernels/vec_shuffle.h"
#include "mox/convert.h"
#include "mox/wavelet.h"
#include "transform/wavelet/wavelet_record.h"

using namespace mox;

namespace {

struct InverseBand {
  const Mox32f* even;  // h[0], h[2], ...
  const Mox32f* odd;   // h[1], h[3], ...
  size_t evenCount, oddCount;
  int64_t position;  // r: offset -1 acts as offset 1
  DelayLine delay;

  static InverseBand layOut(Layout& layout, const Mox32f* taps, int len, int offs) {
    const int64_t position = offs < 0 ? 1 : offs, delay = (len + position - 1) / 2;
    const size_t evenCount = (size_t(len) + 1) / 2, oddCount = size_t(len) / 2;
    Mox32f* even = layout.take<Mox32f>(evenCount, 32);
    Mox32f* odd = layout.take<Mox32f>(oddCount, 32);
    Mox32f* history = layout.take<Mox32f>(delay, 32);
    if (even) {
      for (size_t j = 0; j < evenCount; ++j) even[j] = taps[2 * j];
      for (size_t j = 0; j < oddCount; ++j) odd[j] = taps[2 * j + 1];
    }
    return {even, odd, evenCount, oddCount, position, {history, size_t(delay)}};
  }

  // Makes n outputs, n even, from the band's n / 2 samples a, into y or, Adding, onto it: the run
  // over the delayed samples (the first 2 (r / 2) outputs), then the run over a. Each run is a
  // head summed in double and a body summed in single precision.
  template <bool Adding>
  void run(const Mox32f* a, size_t n, Mox32f* y) {
    const size_t ring = size_t(std::min<int64_t>(2 * (position / 2), int64_t(n)));
    if (ring > 0) filterRun<Adding>(a, 0, ring, y);
    if (n > ring) filterRun<Adding>(a, ring, n, y);
    delay.advance(a, n / 2);
  }

 private:
  // How a body output of 6 taps or more adds its terms; shorter bands take Oldest throughout.
  enum class Form {
    Plain,        // +0, then the terms from the oldest sample: -0 terms give +0
    Oldest,       // the oldest term, then the others
    OldestZero,   // the same, then +0 times the next sample: NaN if that is not finite
    NewestFirst,  // the newest term, then the others from the oldest
  };

  // Where an adding output takes the destination's value.
  enum class Added {
    Last,            // the finished sum plus the value
    BeforeLastTerm,  // the sum of all terms but the last, plus the value, plus the last term
  };

  // The terms of output t: taps[count - 1 - k] on the sample newest - (count - 1) + k for the term
  // k from the oldest.
  struct Window {
    const Mox32f* taps;
    int64_t count, newest;
    bool isOdd;
  };

  size_t length() const { return evenCount + oddCount; }

  // Sample i of the band; those before a come from the delay line.
  Mox32f sample(const Mox32f* a, int64_t i) const {
    return i < 0 ? delay.values[int64_t(delay.count) + i] : a[i];
  }

  Window window(int64_t t) const {
    const int64_t s = t - position;
    if (s & 1) return {odd, int64_t(oddCount), s >> 1, true};
    return {even, int64_t(evenCount), s >> 1, false};
  }

  template <bool Adding>
  void filterRun(const Mox32f* a, size_t from, size_t to, Mox32f* y) const {
    const size_t len = length();
    const size_t head = std::min(from + len - size_t((position & 1) ^ int64_t(len & 1)), to);
    for (size_t t = from; t < head; ++t) put<Adding>(y + t, wideOutput(a, int64_t(t)));
    if (head < to) body<Adding>(a, head, to, y);
  }

  // The outputs from `from` to `to` of a run whose head ended at `from`, on an array y that
  // starts on a 64-byte boundary. From 6 taps: a prologue in plain form up to a 16-byte boundary;
  // pairs in their body forms, which in the adding form take the destination's value before their
  // last term unless they lie in a block of 8; and a last single in plain form.
  template <bool Adding>
  void body(const Mox32f* a, size_t from, size_t to, Mox32f* y) const {
    constexpr size_t kStep = 8;
    const bool longTaps = length() >= 6;
    const size_t prologue = longTaps ? std::min((4 - from % 4) % 4, to - from) : 0;
    const Form single = longTaps ? Form::Plain : Form::Oldest;
    size_t t = from;
    for (; t < from + prologue; ++t) emit<Adding>(a, t, single, Added::Last, y);
    const size_t pairsEnd = t + (to - t) / 2 * 2;
    // The writing blocks and single pairs agree; the adding ones only within the blocks.
    const size_t vectorEnd = Adding && longTaps ? t + (to - t) / 8 * 8 : pairsEnd;
    // The forms of the two outputs of every pair. A, the sum whose newest tap is h[0] for an odd
    // length and h[1] for an even one, is Oldest; the other, B, takes its form by its place.
    const auto formAt = [&](size_t at, bool first) {
      const bool isB = window(int64_t(at)).isOdd == (oddCount < evenCount);
      if (!longTaps || !isB) return Form::Oldest;
      if (first) return oddCount < evenCount ? Form::OldestZero : Form::Oldest;
      return oddCount < evenCount ? Form::Plain : Form::NewestFirst;
    };
    const Form forms[2] = {formAt(t, true), formAt(t + 1, false)};
    const size_t pairsStart = t;
    const auto pairForm = [&](size_t at) { return forms[(at - pairsStart) % 2]; };
    // From here on, every window lies in a.
    size_t inside = std::max<size_t>(t, size_t(position) + 2 * (evenCount - 1));
    inside += (inside - t) % 2;
    for (; t < std::min(inside, pairsEnd); ++t)
      emit<Adding>(a, t, pairForm(t), pairAdded(t, vectorEnd), y);
    if (t + 2 * kStep <= vectorEnd) {
      const Window first = window(int64_t(t)), second = window(int64_t(t) + 1);
      const auto blocks = [&]<Form FirstForm, Form SecondForm>() {
        for (const size_t start = t; t + 2 * kStep <= vectorEnd; t += 2 * kStep) {
          const int64_t step = int64_t(t - start) / 2;
          auto outputs =
              interleave(lanes<Adding, kStep, FirstForm>(a + first.newest + step, first),
                         lanes<Adding, kStep, SecondForm>(a + second.newest + step, second));
          if constexpr (Adding) outputs = Vec<Mox32f, 2 * kStep>::load(y + t) + outputs;
          outputs.store(y + t);
        }
      };
      switch (forms[0] == Form::Oldest ? forms[1] : forms[0]) {
        case Form::Plain: blocks.template operator()<Form::Oldest, Form::Plain>(); break;
        case Form::NewestFirst:
          blocks.template operator()<Form::Oldest, Form::NewestFirst>();
          break;
        case Form::OldestZero: blocks.template operator()<Form::OldestZero, Form::Oldest>(); break;
        case Form::Oldest: blocks.template operator()<Form::Oldest, Form::Oldest>(); break;
      }
    }
    for (; t < pairsEnd; ++t) emit<Adding>(a, t, pairForm(t), pairAdded(t, vectorEnd), y);
    if (t < to) emit<Adding>(a, t, single, Added::Last, y);
  }

  // An adding pair outside the blocks takes the destination's value before its last term.
  Added pairAdded(size_t t, size_t blocksEnd) const {
    return length() >= 6 && t >= blocksEnd ? Added::BeforeLastTerm : Added::Last;
  }

  template <bool Adding>
  static void put(Mox32f* to, Mox32f value) {
    *to = Adding ? *to + value : value;
  }

  // Body output t in single precision, written to y[t] or added to it. An empty sum (the odd
  // outputs of one tap) writes +0 and leaves an added output as it was.
  template <bool Adding>
  void emit(const Mox32f* a, size_t t, Form form, Added added, Mox32f* y) const {
    const Window w = window(int64_t(t));
    if (w.count == 0) {
      if (!Adding) y[t] = 0;
      return;
    }
    const auto term = [&](int64_t k) {
      return sample(a, w.newest - (w.count - 1) + k) * w.taps[w.count - 1 - k];
    };
    // The terms in the order of the form: 0 .. last.
    const int64_t last = w.count - (form == Form::Oldest || form == Form::NewestFirst);
    const auto nth = [&](int64_t i) {
      switch (form) {
        case Form::Plain: return i == 0 ? 0.0f : term(i - 1);
        case Form::OldestZero: return i < w.count ? term(i) : sample(a, w.newest + 1) * 0.0f;
        case Form::NewestFirst: return i == 0 ? term(w.count - 1) : term(i - 1);
        default: return term(i);
      }
    };
    Mox32f total = nth(0);
    for (int64_t i = 1; i < last; ++i) total = total + nth(i);
    if (Adding && added == Added::BeforeLastTerm && last > 0) {
      y[t] = (total + y[t]) + nth(last);
      return;
    }
    if (last > 0) total = total + nth(last);
    y[t] = Adding ? total + y[t] : total;
  }

  // The outputs of N consecutive windows whose newest samples start at newest, one per lane.
  template <bool Adding, size_t N, Form F>
  MOX_INLINE static Vec<Mox32f, N> lanes(const Mox32f* newest, Window w) {
    using V = Vec<Mox32f, N>;
    const int64_t count = w.count;
    if (count == 0) return V(Adding ? -0.0f : 0.0f);
    const Mox32f *oldest = newest - (count - 1), *tap = w.taps + (count - 1);
    const auto term = [&](int64_t k) MOX_INLINE_LAMBDA { return V::load(oldest + k) * tap[-k]; };
    constexpr int64_t kSkip = F == Form::NewestFirst;
    V total = kSkip ? term(count - 1) : term(0);
    if constexpr (F == Form::Plain) total = V(0.0f) + total;
    for (int64_t k = 1 - kSkip; k < count - kSkip; ++k) total = total + term(k);
    if constexpr (F == Form::OldestZero) total = total + V::load(newest + 1) * 0.0f;
    return total;
  }

  // Output t of a head: single-precision products summed in double.
  Mox32f wideOutput(const Mox32f* a, int64_t t) const {
    const Window w = window(t);
    // Oldest first: term k is the sample newest - (count - 1) + k by tap count - 1 - k.
    return delayLineDot(size_t(w.count), [&](size_t k) {
      return double(sample(a, w.newest - (w.count - 1) + int64_t(k)) *
                    w.taps[w.count - 1 - int64_t(k)]);
    });
  }
};

using InverseRecord = WaveletRecord<InverseBand>;

void narrow(const Mox32f* src, Mox8u* dst, int len) {
  moxsConvert_32f8u_Sfs(src, dst, len, moxRoundNearestEven, 0);
}
void narrow(const Mox32f* src, Mox8s* dst, int len) {
  moxsConvert_32f8s_Sfs(src, dst, len, moxRoundNearestEven, 0);
}
void narrow(const Mox32f* src, Mox16u* dst, int len) {
  moxsConvert_32f16u_Sfs(src, dst, len, moxRoundNearestEven, 0);
}
void narrow(const Mox32f* src, Mox16s* dst, int len) {
  moxsConvert_32f16s_Sfs(src, dst, len, moxRoundNearestEven, 0);
}

template <class T, class State>
MoxStatus wtInverse(const Mox32f* low, const Mox32f* high, int srcLen, T* dst, State* state,
                    int32_t identifier) {
  if (!state) return moxStatusNullPointer;
  InverseRecord* record = waveletRecord<InverseBand>(state, identifier);
  if (!record) return moxStatusBadStateId;
  if (!low || !high) return moxStatusNullPointer;
  if (srcLen < 1) return moxStatusBadLength;
  if (!dst) return moxStatusNullPointer;
  if constexpr (std::is_same_v<T, Mox32f>) {
    record->low.run<false>(low, 2 * size_t(srcLen), dst);
    record->high.run<true>(high, 2 * size_t(srcLen), dst);
  } else {
    // Both bands meet in the scratch, which is then rounded once.
    for (size_t done = 0; done < size_t(srcLen);) {
      const size_t count = std::min<size_t>(kWaveletChunk / 2, srcLen - done);
      record->low.run<false>(low + done, 2 * count, record->scratch);
      record->high.run<true>(high + done, 2 * count, record->scratch);
      narrow(record->scratch, dst + 2 * done, int(2 * count));
      done += count;
    }
  }
  return moxStatusOk;
}

template <class State>
MoxStatus initAllocInverse(State** state, int32_t identifier, const Mox32f* tapsLow, int lenLow,
                           int offsLow, const Mox32f* tapsHigh, int lenHigh, int offsHigh) {
  return initAllocWavelet<InverseBand>(state, identifier, identifier != 50, tapsLow, lenLow,
                                       offsLow, tapsHigh, lenHigh, offsHigh);
}

}  // namespace

MoxStatus MOX_CALL moxsWTInvInitAlloc_32f(MoxsWTInvState_32f** ppState, const Mox32f* pTapsLow,
                                          int lenLow, int offsLow, const Mox32f* pTapsHigh,
                                          int lenHigh, int offsHigh) {
  return initAllocInverse(ppState, 50, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}
MoxStatus MOX_CALL moxsWTInvInitAlloc_32f8u(MoxsWTInvState_32f8u** ppState, const Mox32f* pTapsLow,
                                            int lenLow, int offsLow, const Mox32f* pTapsHigh,
                                            int lenHigh, int offsHigh) {
  return initAllocInverse(ppState, 51, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}
MoxStatus MOX_CALL moxsWTInvInitAlloc_32f8s(MoxsWTInvState_32f8s** ppState, const Mox32f* pTapsLow,
                                            int lenLow, int offsLow, const Mox32f* pTapsHigh,
                                            int lenHigh, int offsHigh) {
  return initAllocInverse(ppState, 52, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}
MoxStatus MOX_CALL moxsWTInvInitAlloc_32f16u(MoxsWTInvState_32f16u** ppState,
                                             const Mox32f* pTapsLow, int lenLow, int offsLow,
                                             const Mox32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initAllocInverse(ppState, 53, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}
MoxStatus MOX_CALL moxsWTInvInitAlloc_32f16s(MoxsWTInvState_32f16s** ppState,
                                             const Mox32f* pTapsLow, int lenLow, int offsLow,
                                             const Mox32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initAllocInverse(ppState, 54, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}

MoxStatus MOX_CALL moxsWTInvFree_32f(MoxsWTInvState_32f* pState) {
  return freeWavelet<InverseBand>(pState, 50);
}
MoxStatus MOX_CALL moxsWTInvFree_32f8u(MoxsWTInvState_32f8u* pState) {
  return freeWavelet<InverseBand>(pState, 51);
}
MoxStatus MOX_CALL moxsWTInvFree_32f8s(MoxsWTInvState_32f8s* pState) {
  return freeWavelet<InverseBand>(pState, 52);
}
MoxStatus MOX_CALL moxsWTInvFree_32f16u(MoxsWTInvState_32f16u* pState) {
  return freeWavelet<InverseBand>(pState, 53);
}
MoxStatus MOX_CALL moxsWTInvFree_32f16s(MoxsWTInvState_32f16s* pState) {
  return freeWavelet<InverseBand>(pState, 54);
}

MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f(const MoxsWTInvState_32f* pState, Mox32f* pDlyLow,
                                           Mox32f* pDlyHigh) {
  return getWaveletDelay<InverseBand>(pState, 50, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f8u(const MoxsWTInvState_32f8u* pState, Mox32f* pDlyLow,
                                             Mox32f* pDlyHigh) {
  return getWaveletDelay<InverseBand>(pState, 51, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f8s(const MoxsWTInvState_32f8s* pState, Mox32f* pDlyLow,
                                             Mox32f* pDlyHigh) {
  return getWaveletDelay<InverseBand>(pState, 52, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f16u(const MoxsWTInvState_32f16u* pState, Mox32f* pDlyLow,
                                              Mox32f* pDlyHigh) {
  return getWaveletDelay<InverseBand>(pState, 53, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTInvGetDlyLine_32f16s(const MoxsWTInvState_32f16s* pState, Mox32f* pDlyLow,
                                              Mox32f* pDlyHigh) {
  return getWaveletDelay<InverseBand>(pState, 54, pDlyLow, pDlyHigh);
}

MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f(MoxsWTInvState_32f* pState, const Mox32f* pDlyLow,
                                           const Mox32f* pDlyHigh) {
  return setWaveletDelay<InverseBand>(pState, 50, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f8u(MoxsWTInvState_32f8u* pState, const Mox32f* pDlyLow,
                                             const Mox32f* pDlyHigh) {
  return setWaveletDelay<InverseBand>(pState, 51, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f8s(MoxsWTInvState_32f8s* pState, const Mox32f* pDlyLow,
                                             const Mox32f* pDlyHigh) {
  return setWaveletDelay<InverseBand>(pState, 52, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f16u(MoxsWTInvState_32f16u* pState, const Mox32f* pDlyLow,
                                              const Mox32f* pDlyHigh) {
  return setWaveletDelay<InverseBand>(pState, 53, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTInvSetDlyLine_32f16s(MoxsWTInvState_32f16s* pState, const Mox32f* pDlyLow,
                                              const Mox32f* pDlyHigh) {
  return setWaveletDelay<InverseBand>(pState, 54, pDlyLow, pDlyHigh);
}

MoxStatus MOX_CALL moxsWTInv_32f(const Mox32f* pSrcLow, const Mox32f* pSrcHigh, int srcLen,
                                 Mox32f* pDst, MoxsWTInvState_32f* pState) {
  return wtInverse(pSrcLow, pSrcHigh, srcLen, pDst, pState, 50);
}
MoxStatus MOX_CALL moxsWTInv_32f8u(const Mox32f* pSrcLow, const Mox32f* pSrcHigh, int srcLen,
                                   Mox8u* pDst, MoxsWTInvState_32f8u* pState) {
  return wtInverse(pSrcLow, pSrcHigh, srcLen, pDst, pState, 51);
}
MoxStatus MOX_CALL moxsWTInv_32f8s(const Mox32f* pSrcLow, const Mox32f* pSrcHigh, int srcLen,
                                   Mox8s* pDst, MoxsWTInvState_32f8s* pState) {
  return wtInverse(pSrcLow, pSrcHigh, srcLen, pDst, pState, 52);
}
MoxStatus MOX_CALL moxsWTInv_32f16u(const Mox32f* pSrcLow, const Mox32f* pSrcHigh, int srcLen,
                                    Mox16u* pDst, MoxsWTInvState_32f16u* pState) {
  return wtInverse(pSrcLow, pSrcHigh, srcLen, pDst, pState, 53);
}
MoxStatus MOX_CALL moxsWTInv_32f16s(const Mox32f* pSrcLow, const Mox32f* pSrcHigh, int srcLen,
                                    Mox16s* pDst, MoxsWTInvState_32f16s* pState) {
  return wtInverse(pSrcLow, pSrcHigh, srcLen, pDst, pState, 54);
}
