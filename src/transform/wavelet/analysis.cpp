// The forward wavelet transform: each band is the signal filtered by its taps and taken at every
// second sample, with the samples before the call from the band's delay line.
#include <algorithm>

#include "frame/checks.h"
#include "kernels/vec_shuffle.h"
#include "mox/convert.h"
#include "mox/wavelet.h"
#include "transform/wavelet/wavelet_record.h"

using namespace mox;

namespace {

// Output j of a band is the sum over i of reversed[i] * x[2j - reach + i], its window oldest
// first: reach = len + offs - 1, so that the newest sample is x[2j - offs].
struct ForwardBand {
  const Mox32f* reversed;
  size_t len;
  int64_t reach;
  DelayLine delay;

  static ForwardBand layOut(Layout& layout, const Mox32f* taps, int len, int offs) {
    const int64_t reach = int64_t{len} + offs - 1, delay = std::max<int64_t>(reach, 0);
    Mox32f* reversed = layout.take<Mox32f>(len, 32);
    Mox32f* history = layout.take<Mox32f>(delay, 32);
    if (reversed) std::reverse_copy(taps, taps + len, reversed);
    return {reversed, size_t(len), reach, {history, size_t(delay)}};
  }

  // Runs the band over n samples, n even, into n / 2 outputs, and keeps the last samples.
  void run(const Mox32f* x, size_t n, Mox32f* y) {
    const size_t outputs = n / 2;
    const size_t head = std::min(outputs, size_t(std::max<int64_t>(reach + 1, 0) / 2));
    for (size_t j = 0; j < head; ++j) y[j] = reachingBack(x, j);
    decimate(x, head, outputs, n, y);
    delay.advance(x, n);
  }

 private:
  // An output whose window begins in the delay line: products summed in double, except where
  // the window lies wholly within the last offs samples of the line (a band with an offset
  // filters those first, as a run of their own): there in single precision, oldest first, and
  // one tap gives its product alone.
  Mox32f reachingBack(const Mox32f* x, size_t j) const {
    const int64_t first = int64_t(2 * j) - reach, offs = reach - int64_t(len) + 1;
    const auto sample = [&](int64_t at) {
      return at < 0 ? delay.values[int64_t(delay.count) + at] : x[at];
    };
    if (first >= -offs && first + int64_t(len) - 1 < 0) {
      if (len == 1) return sample(first) * reversed[0];
      Mox32f sum = 0;
      for (size_t i = 0; i < len; ++i) sum = sum + sample(first + int64_t(i)) * reversed[i];
      return sum;
    }
    return delayLineDot(len,
                        [&](size_t i) { return double(sample(first + int64_t(i)) * reversed[i]); });
  }

  // Outputs from `from` on, whose windows lie in x, in single precision as the decimating kernel
  // forms them for a destination on a 64-byte boundary. Sums go from the oldest sample to the
  // newest. The outputs before the kernel's destination reaches a 16-byte boundary are running
  // sums; the bulk is A + B, A over the samples at even distance from the window's oldest and B
  // over those at odd distance; an odd len holds its last output back as a running sum, and of
  // two outputs left the first is A + B, as is the one left by len 2 or 4.
  void decimate(const Mox32f* x, size_t from, size_t outputs, size_t n, Mox32f* y) const {
    if (from >= outputs) return;
    const auto window = [&](size_t j) { return x + (2 * j - reach); };
    if (len == 1) {
      for (size_t j = from; j < outputs; ++j) y[j] = window(j)[0] * reversed[0];
      return;
    }
    const auto running = [&](size_t j) {
      Mox32f sum = 0;
      for (size_t i = 0; i < len; ++i) sum = sum + window(j)[i] * reversed[i];
      y[j] = sum;
    };
    const auto halves = [&](size_t j) {
      Mox32f a = 0, b = 0;
      for (size_t i = 0; i < len; i += 2) a = a + window(j)[i] * reversed[i];
      for (size_t i = 1; i < len; i += 2) b = b + window(j)[i] * reversed[i];
      y[j] = a + b;
    };
    const size_t held = len % 2, c = outputs - from - held;
    const size_t lead = std::min((4 - from % 4) % 4, c), bulk = (c - lead) & ~size_t{1};
    size_t j = from;
    for (; j < from + lead; ++j) running(j);
    constexpr size_t kStep = 8;
    const int64_t offs = reach - int64_t(len) + 1;
    for (; from + lead + bulk - j >= kStep && int64_t(2 * j + 2 * kStep) - offs <= int64_t(n);
         j += kStep) {
      using V = Vec<Mox32f, kStep>;
      V a(0.0f), b(0.0f);
      for (size_t i = 0; i < len; i += 2)
        a = a + evenLanes(Vec<Mox32f, 2 * kStep>::load(window(j) + i)) * reversed[i];
      for (size_t i = 1; i < len; i += 2)
        b = b + evenLanes(Vec<Mox32f, 2 * kStep>::load(window(j) + i)) * reversed[i];
      (a + b).store(y + j);
    }
    for (; j < from + lead + bulk; ++j) halves(j);
    const size_t left = outputs - j;
    if (left == 2 || (left == 1 && (len == 2 || len == 4))) halves(j++);
    if (j < outputs) running(j);
  }
};

using ForwardRecord = WaveletRecord<ForwardBand>;

void widen(const Mox8u* src, Mox32f* dst, int len) { moxsConvert_8u32f(src, dst, len); }
void widen(const Mox8s* src, Mox32f* dst, int len) { moxsConvert_8s32f(src, dst, len); }
void widen(const Mox16u* src, Mox32f* dst, int len) { moxsConvert_16u32f(src, dst, len); }
void widen(const Mox16s* src, Mox32f* dst, int len) { moxsConvert_16s32f(src, dst, len); }

template <class T, class State>
MoxStatus wtForward(const T* src, Mox32f* low, Mox32f* high, int dstLen, State* state,
                    int32_t identifier) {
  if (!state) return moxStatusNullPointer;
  ForwardRecord* record = waveletRecord<ForwardBand>(state, identifier);
  if (!record) return moxStatusBadStateId;
  if (anyNull(src, low, high)) return moxStatusNullPointer;
  if (dstLen < 1) return moxStatusBadLength;
  if constexpr (std::is_same_v<T, Mox32f>) {
    record->low.run(src, 2 * size_t(dstLen), low);
    record->high.run(src, 2 * size_t(dstLen), high);
  } else {
    // Both bands read each widened chunk.
    for (size_t done = 0; done < size_t(dstLen);) {
      const size_t count = std::min<size_t>(kWaveletChunk / 2, dstLen - done);
      widen(src + 2 * done, record->scratch, int(2 * count));
      record->low.run(record->scratch, 2 * count, low + done);
      record->high.run(record->scratch, 2 * count, high + done);
      done += count;
    }
  }
  return moxStatusOk;
}

template <class State>
MoxStatus initAllocForward(State** state, int32_t identifier, const Mox32f* tapsLow, int lenLow,
                           int offsLow, const Mox32f* tapsHigh, int lenHigh, int offsHigh) {
  return initAllocWavelet<ForwardBand>(state, identifier, identifier != 41, tapsLow, lenLow,
                                       offsLow, tapsHigh, lenHigh, offsHigh);
}

}  // namespace

MoxStatus MOX_CALL moxsWTFwdInitAlloc_32f(MoxsWTFwdState_32f** ppState, const Mox32f* pTapsLow,
                                          int lenLow, int offsLow, const Mox32f* pTapsHigh,
                                          int lenHigh, int offsHigh) {
  return initAllocForward(ppState, 41, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}
MoxStatus MOX_CALL moxsWTFwdInitAlloc_8u32f(MoxsWTFwdState_8u32f** ppState, const Mox32f* pTapsLow,
                                            int lenLow, int offsLow, const Mox32f* pTapsHigh,
                                            int lenHigh, int offsHigh) {
  return initAllocForward(ppState, 42, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}
MoxStatus MOX_CALL moxsWTFwdInitAlloc_8s32f(MoxsWTFwdState_8s32f** ppState, const Mox32f* pTapsLow,
                                            int lenLow, int offsLow, const Mox32f* pTapsHigh,
                                            int lenHigh, int offsHigh) {
  return initAllocForward(ppState, 43, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}
MoxStatus MOX_CALL moxsWTFwdInitAlloc_16u32f(MoxsWTFwdState_16u32f** ppState,
                                             const Mox32f* pTapsLow, int lenLow, int offsLow,
                                             const Mox32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initAllocForward(ppState, 44, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}
MoxStatus MOX_CALL moxsWTFwdInitAlloc_16s32f(MoxsWTFwdState_16s32f** ppState,
                                             const Mox32f* pTapsLow, int lenLow, int offsLow,
                                             const Mox32f* pTapsHigh, int lenHigh, int offsHigh) {
  return initAllocForward(ppState, 45, pTapsLow, lenLow, offsLow, pTapsHigh, lenHigh, offsHigh);
}

MoxStatus MOX_CALL moxsWTFwdFree_32f(MoxsWTFwdState_32f* pState) {
  return freeWavelet<ForwardBand>(pState, 41);
}
MoxStatus MOX_CALL moxsWTFwdFree_8u32f(MoxsWTFwdState_8u32f* pState) {
  return freeWavelet<ForwardBand>(pState, 42);
}
MoxStatus MOX_CALL moxsWTFwdFree_8s32f(MoxsWTFwdState_8s32f* pState) {
  return freeWavelet<ForwardBand>(pState, 43);
}
MoxStatus MOX_CALL moxsWTFwdFree_16u32f(MoxsWTFwdState_16u32f* pState) {
  return freeWavelet<ForwardBand>(pState, 44);
}
MoxStatus MOX_CALL moxsWTFwdFree_16s32f(MoxsWTFwdState_16s32f* pState) {
  return freeWavelet<ForwardBand>(pState, 45);
}

MoxStatus MOX_CALL moxsWTFwdGetDlyLine_32f(const MoxsWTFwdState_32f* pState, Mox32f* pDlyLow,
                                           Mox32f* pDlyHigh) {
  return getWaveletDelay<ForwardBand>(pState, 41, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTFwdGetDlyLine_8u32f(const MoxsWTFwdState_8u32f* pState, Mox32f* pDlyLow,
                                             Mox32f* pDlyHigh) {
  return getWaveletDelay<ForwardBand>(pState, 42, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTFwdGetDlyLine_8s32f(const MoxsWTFwdState_8s32f* pState, Mox32f* pDlyLow,
                                             Mox32f* pDlyHigh) {
  return getWaveletDelay<ForwardBand>(pState, 43, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTFwdGetDlyLine_16u32f(const MoxsWTFwdState_16u32f* pState, Mox32f* pDlyLow,
                                              Mox32f* pDlyHigh) {
  return getWaveletDelay<ForwardBand>(pState, 44, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTFwdGetDlyLine_16s32f(const MoxsWTFwdState_16s32f* pState, Mox32f* pDlyLow,
                                              Mox32f* pDlyHigh) {
  return getWaveletDelay<ForwardBand>(pState, 45, pDlyLow, pDlyHigh);
}

MoxStatus MOX_CALL moxsWTFwdSetDlyLine_32f(MoxsWTFwdState_32f* pState, const Mox32f* pDlyLow,
                                           const Mox32f* pDlyHigh) {
  return setWaveletDelay<ForwardBand>(pState, 41, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTFwdSetDlyLine_8u32f(MoxsWTFwdState_8u32f* pState, const Mox32f* pDlyLow,
                                             const Mox32f* pDlyHigh) {
  return setWaveletDelay<ForwardBand>(pState, 42, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTFwdSetDlyLine_8s32f(MoxsWTFwdState_8s32f* pState, const Mox32f* pDlyLow,
                                             const Mox32f* pDlyHigh) {
  return setWaveletDelay<ForwardBand>(pState, 43, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTFwdSetDlyLine_16u32f(MoxsWTFwdState_16u32f* pState, const Mox32f* pDlyLow,
                                              const Mox32f* pDlyHigh) {
  return setWaveletDelay<ForwardBand>(pState, 44, pDlyLow, pDlyHigh);
}
MoxStatus MOX_CALL moxsWTFwdSetDlyLine_16s32f(MoxsWTFwdState_16s32f* pState, const Mox32f* pDlyLow,
                                              const Mox32f* pDlyHigh) {
  return setWaveletDelay<ForwardBand>(pState, 45, pDlyLow, pDlyHigh);
}

MoxStatus MOX_CALL moxsWTFwd_32f(const Mox32f* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh, int dstLen,
                                 MoxsWTFwdState_32f* pState) {
  return wtForward(pSrc, pDstLow, pDstHigh, dstLen, pState, 41);
}
MoxStatus MOX_CALL moxsWTFwd_8u32f(const Mox8u* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh, int dstLen,
                                   MoxsWTFwdState_8u32f* pState) {
  return wtForward(pSrc, pDstLow, pDstHigh, dstLen, pState, 42);
}
MoxStatus MOX_CALL moxsWTFwd_8s32f(const Mox8s* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh, int dstLen,
                                   MoxsWTFwdState_8s32f* pState) {
  return wtForward(pSrc, pDstLow, pDstHigh, dstLen, pState, 43);
}
MoxStatus MOX_CALL moxsWTFwd_16u32f(const Mox16u* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh,
                                    int dstLen, MoxsWTFwdState_16u32f* pState) {
  return wtForward(pSrc, pDstLow, pDstHigh, dstLen, pState, 44);
}
MoxStatus MOX_CALL moxsWTFwd_16s32f(const Mox16s* pSrc, Mox32f* pDstLow, Mox32f* pDstHigh,
                                    int dstLen, MoxsWTFwdState_16s32f* pState) {
  return wtForward(pSrc, pDstLow, pDstHigh, dstLen, pState, 45);
}
