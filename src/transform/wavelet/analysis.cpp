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
    // A band with an offset first filters the delayed samples as a run of their own: the
    // decimating kernel forms its outputs ringFrom .. ringEnd - 1, whose windows lie wholly there.
    const int64_t offs = reach - int64_t(len) + 1;
    const size_t ringFrom = len / 2,
                 ringEnd = std::min<size_t>(head, (std::max<int64_t>(offs, 0) + 1) / 2);
    for (size_t j = 0; j < head; ++j) {
      if (j >= ringFrom && j < ringEnd)
        y[j] = kernelOutput(kernelSum(ringFrom, ringEnd, j), [&](size_t i) {
          return delay.values[int64_t(delay.count) + int64_t(2 * j) - reach + int64_t(i)];
        });
      else
        y[j] = reachingBack(x, j);
    }
    decimate(x, head, outputs, n, y);
    delay.advance(x, n);
  }

 private:
  // An output whose window begins in the delay line: products summed in double.
  Mox32f reachingBack(const Mox32f* x, size_t j) const {
    const int64_t first = int64_t(2 * j) - reach;
    const auto sample = [&](int64_t at) {
      return at < 0 ? delay.values[int64_t(delay.count) + at] : x[at];
    };
    return delayLineDot(len,
                        [&](size_t i) { return double(sample(first + int64_t(i)) * reversed[i]); });
  }

  // How the decimating kernel, writing outputs from .. outputs - 1 to a destination on a 64-byte
  // boundary, forms output j, in single precision from the oldest sample to the newest: one tap
  // as its product; the outputs before the next 16-byte boundary as running sums; the bulk as
  // A + B, A over the samples at even distance from the window's oldest and B over those at odd
  // distance; an odd len holds its last output back as a running sum, and of two outputs left
  // the first is A + B, as is the one left by len 2 or 4.
  enum class Sum { Product, Running, Halves };
  Sum kernelSum(size_t from, size_t outputs, size_t j) const {
    if (len == 1) return Sum::Product;
    const size_t c = outputs - from - len % 2, lead = std::min((4 - from % 4) % 4, c);
    const size_t bulkEnd = from + lead + ((c - lead) & ~size_t{1});
    if (j < from + lead) return Sum::Running;
    if (j < bulkEnd) return Sum::Halves;
    const size_t left = outputs - bulkEnd;
    return j == bulkEnd && (left == 2 || len == 2 || len == 4) ? Sum::Halves : Sum::Running;
  }

  template <class Sample>
  Mox32f kernelOutput(Sum kind, Sample sample) const {
    if (kind == Sum::Product) return sample(0) * reversed[0];
    if (kind == Sum::Running) {
      Mox32f sum = 0;
      for (size_t i = 0; i < len; ++i) sum = sum + sample(i) * reversed[i];
      return sum;
    }
    Mox32f a = 0, b = 0;
    for (size_t i = 0; i < len; i += 2) a = a + sample(i) * reversed[i];
    for (size_t i = 1; i < len; i += 2) b = b + sample(i) * reversed[i];
    return a + b;
  }

  // Outputs from `from` on, whose windows lie in x, as kernelSum says; the bulk eight at a time
  // while the loads stay within the n samples.
  void decimate(const Mox32f* x, size_t from, size_t outputs, size_t n, Mox32f* y) const {
    if (from >= outputs) return;
    const auto window = [&](size_t j) { return x + (2 * j - reach); };
    const auto scalar = [&](size_t j) {
      y[j] = kernelOutput(kernelSum(from, outputs, j), [&](size_t i) { return window(j)[i]; });
    };
    size_t j = from;
    constexpr size_t kStep = 8;
    const int64_t offs = reach - int64_t(len) + 1;
    for (; j < outputs; ++j) {
      if (len > 1 && kernelSum(from, outputs, j) == Sum::Halves) {
        while (outputs - j >= kStep && kernelSum(from, outputs, j + kStep - 1) == Sum::Halves &&
               int64_t(2 * j + 2 * kStep) - offs <= int64_t(n)) {
          using V = Vec<Mox32f, kStep>;
          V a(0.0f), b(0.0f);
          for (size_t i = 0; i < len; i += 2)
            a = a + evenLanes(Vec<Mox32f, 2 * kStep>::load(window(j) + i)) * reversed[i];
          for (size_t i = 1; i < len; i += 2)
            b = b + evenLanes(Vec<Mox32f, 2 * kStep>::load(window(j) + i)) * reversed[i];
          (a + b).store(y + j);
          j += kStep;
        }
        if (j >= outputs) break;
      }
      scalar(j);
    }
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
