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

  // Makes n outputs, n even, from the band's n / 2 samples a, into y or, Adding, onto it.
  template <bool Adding>
  void run(const Mox32f* a, size_t n, Mox32f* y) {
    constexpr size_t kStep = 8;
    // From here on, every window of both phases lies in a.
    const size_t inside = size_t(std::min<int64_t>(position + 2 * (evenCount - 1), n));
    // The outputs summed in double: the first len - (p XOR (len AND 1)) of the run over the
    // delayed samples (the first 2 (r / 2) outputs), and as many of the run over a after them.
    const int64_t ring = std::min<int64_t>(2 * (position / 2), int64_t(n));
    const int64_t head =
        int64_t(evenCount + oddCount) - ((position & 1) ^ int64_t(oddCount < evenCount));
    const auto isWide = [&](int64_t t) { return t < ring ? t < head : t - ring < head; };
    const size_t wideEnd = size_t(std::min<int64_t>(ring + head, int64_t(n)));
    size_t t = 0;
    for (; t < std::max(inside, wideEnd); ++t) put<Adding>(y + t, output(a, t, isWide(int64_t(t))));
    for (; n - t >= 2 * kStep; t += 2 * kStep) {
      const Mox32f* newest = a + (t - position) / 2;
      const auto sum = [&](const Mox32f* taps, size_t count) {
        using V = Vec<Mox32f, kStep>;
        if (count == 0) return V(0.0f);
        V total = V::load(newest - (count - 1)) * taps[count - 1];
        for (size_t j = count - 1; j-- > 0;) total = total + V::load(newest - j) * taps[j];
        return total;
      };
      const auto evenSum = sum(even, evenCount), oddSum = sum(odd, oddCount);
      auto outputs = interleave(evenSum, oddSum);
      if constexpr (Adding) outputs = Vec<Mox32f, 2 * kStep>::load(y + t) + outputs;
      outputs.store(y + t);
    }
    for (; t < n; ++t) put<Adding>(y + t, output(a, t, false));
    delay.advance(a, n / 2);
  }

 private:
  template <bool Adding>
  static void put(Mox32f* to, Mox32f value) {
    *to = Adding ? *to + value : value;
  }

  // Output t: wide, single-precision products summed in double; otherwise summed in single
  // precision from the product of the oldest sample to that of the newest, as the vector loop
  // does. Samples before a come from the delay line.
  Mox32f output(const Mox32f* a, size_t t, bool wide) const {
    const int64_t s = int64_t(t) - position, m = s >> 1;
    const bool isOdd = s & 1;
    const Mox32f* taps = isOdd ? odd : even;
    const int64_t count = int64_t(isOdd ? oddCount : evenCount);
    const auto sample = [&](int64_t i) {
      return i < 0 ? delay.values[int64_t(delay.count) + i] : a[i];
    };
    if (!wide) {
      if (count == 0) return 0;
      Mox32f sum = sample(m - (count - 1)) * taps[count - 1];
      for (int64_t j = count - 1; j-- > 0;) sum = sum + sample(m - j) * taps[j];
      return sum;
    }
    // Oldest first: term k is the sample m - (count - 1) + k by tap count - 1 - k.
    return delayLineDot(size_t(count), [&](size_t k) {
      const int64_t j = count - 1 - int64_t(k);
      return double(sample(m - j) * taps[j]);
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
