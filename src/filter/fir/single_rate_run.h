// The single-rate run: a block of outputs from the history that precedes it and the block itself.
// The first outputs come from a copy of their window behind the history, the rest straight from
// the source, so that the work buffer needs only one taps length of room.
#pragma once

#include <algorithm>
#include <cstddef>

#include "filter/fir/direct_kernel.h"
#include "kernels/loops.h"
#include "kernels/vec_shuffle.h"
#include "vector/basics/bytes.h"

namespace mox {

// to[i] = from[i] for i < count, converted to the history's type. The arrays may overlap in any way
// where the types agree.
template <class To, class From>
void moveSamples(To* to, const From* from, size_t count) {
  if constexpr (std::is_same_v<To, From>) {
    ownsMove_8u(from, to, count * sizeof(To));
  } else if constexpr (!isFloat<PartOf<From>> && isFloat<PartOf<To>>) {
    // Integers widen exactly, eight parts at a time.
    static_assert(partCount<To> == partCount<From>);
    constexpr size_t kLanes = 8;
    const auto* in = partsOf(from);
    auto* out = partsOf(to);
    const size_t parts = count * partCount<To>;
    size_t i = 0;
    for (; parts - i >= kLanes; i += kLanes)
      convert<PartOf<To>>(Vec<PartOf<From>, kLanes>::load(in + i)).store(out + i);
    for (; i < parts; ++i) out[i] = static_cast<PartOf<To>>(in[i]);
  } else {
    for (size_t i = 0; i < count; ++i) {
      if constexpr (isComplex<To>)
        to[i] = {PartOf<To>(from[i].re), PartOf<To>(from[i].im)};
      else
        to[i] = To(from[i]);
    }
  }
}

// Filters n samples of src into dst. history[0 .. L) holds the L samples before them, oldest first
// (the oldest meets no output), and has room for 2L - 1; afterwards it holds the L newest samples
// of history and block. dst must not overlap src or history.
template <class Form, class Tap, class History, class Sample, class Dst>
void runSingleRate(TapsView<Tap> rev, int tapsLen, const Sample* src, Dst* dst, size_t n,
                   History* history) {
  const size_t taps = tapsLen, head = std::min(n, taps - 1);
  moveSamples(history + taps, src, head);
  firDirect<Form>(rev, history + 1, dst, head, tapsLen, 0, n);
  if (n > head) firDirect<Form>(rev, src, dst + head, n - head, tapsLen, head, n);
  if (n >= taps) {
    moveSamples(history, src + (n - taps), taps);
  } else {
    moveSamples(history + taps, src, n);
    moveSamples(history, history + n, taps);
  }
}

// history[0 .. L) becomes the L newest samples of history and src[0 .. n).
template <class T>
void keepNewest(T* history, size_t taps, const T* src, size_t n) {
  if (n >= taps) {
    moveSamples(history, src + (n - taps), taps);
  } else {
    moveSamples(history, history + n, taps - n);
    moveSamples(history + (taps - n), src, n);
  }
}

// The kernel calls of a run of the unrolled kernel for Mox64f taps.
enum class PairedCalls {
  // A record's: H = (L + 3) & ~3 outputs, then the rest, or all n outputs when n <= H + 1.
  Record,
  // The size-and-init interface's: H = min(L - 1, n) outputs, then the rest, into a destination H
  // elements past a 64-byte boundary, whose first (-H) mod 8 outputs (0 for H a multiple of 4)
  // are running sums.
  Sized,
};

// The doubles of a pair table on the stack: as many as a record's work buffer holds, so that
// filters of up to 1055 taps keep the vector path.
constexpr size_t kPairTableOnStack = 4224;

// The run of the unrolled kernel for Mox64f taps, out of place. With A = (r0 .. r(L-1), 0, ...)
// and B = (0, r0 .. r(L-1), 0, ...), output q of a kernel call takes the taps in chunks of 64 (of P
// pairs: 32 from 62 taps left, else left / 2 + 1), from A over its window (q even) or from B over
// the window one sample earlier (q odd); a chunk's value is E + O, the chains of its even and odd
// entries summed in order from their first products, and the chunks add as ((V0 + V1) + V2) + ....
// The last 8 to 15 outputs of a call (all of a call of 8 or fewer) are one running sum from +0.
// history holds the L - 1 samples before src, oldest first; `table` (tableLen doubles, or null) is
// room for the taps as the pairs meet them.
template <PairedCalls kCalls>
void runPairedChains(TapsView<Mox64f> rev, int tapsLen, const Mox64f* src, Mox64f* dst, size_t n,
                     const Mox64f* history, Mox64f* table, size_t tableLen) {
  const size_t taps = tapsLen, kept = taps - 1;
  // Sample k of the sequence history + src; output i's window starts at i.
  const auto at = [&](ptrdiff_t k) MOX_INLINE_LAMBDA {
    return k < ptrdiff_t(kept) ? history[k] : src[k - ptrdiff_t(kept)];
  };
  const auto tapA = [&](ptrdiff_t j) MOX_INLINE_LAMBDA { return j < tapsLen ? rev[j] : 0.0; };
  const auto tapB = [&](ptrdiff_t j)
                        MOX_INLINE_LAMBDA { return j >= 1 && j <= tapsLen ? rev[j - 1] : 0.0; };
  const auto pairsOf = [&](int chunk) MOX_INLINE_LAMBDA {
    const int left = tapsLen - 64 * chunk;
    return left >= 62 ? 32 : left / 2 + 1;
  };
  const int chunks = tapsLen / 64 + 1;
  const auto paired = [&](size_t i) MOX_INLINE_LAMBDA {
    const ptrdiff_t start = ptrdiff_t(i);
    const bool odd = i % 2;
    Mox64f sum = 0;
    for (int c = 0; c < chunks; ++c) {
      Mox64f even = 0, oddChain = 0;
      for (int m = 0; m < pairsOf(c); ++m) {
        const ptrdiff_t j = 64 * c + 2 * m;
        const Mox64f pe = odd ? tapB(j) * at(start + j - 1) : tapA(j) * at(start + j);
        const Mox64f po = odd ? tapB(j + 1) * at(start + j) : tapA(j + 1) * at(start + j + 1);
        even = m ? even + pe : pe;
        oddChain = m ? oddChain + po : po;
      }
      const Mox64f value = even + oddChain;
      sum = c ? value + sum : value;
    }
    return sum;
  };
  const auto inOrder = [&](size_t i) MOX_INLINE_LAMBDA {
    Mox64f sum = 0;
    for (size_t k = 0; k < taps; ++k) sum += rev[k] * at(ptrdiff_t(i + k));
    return sum;
  };
  using V = Vec<Mox64f, 4>;
  // The tap vectors (A(j), B(j), A(j), B(j)) of every entry j < 2 * (the pairs), in `table` where
  // it has room; without it every output goes one by one.
  const size_t entries = 64 * size_t(chunks - 1) + 2 * size_t(pairsOf(chunks - 1));
  const bool tabled = table && 4 * entries <= tableLen;
  if (tabled) {
    for (size_t j = 0; j < entries; ++j) {
      const Mox64f a = tapA(ptrdiff_t(j)), b = tapB(ptrdiff_t(j));
      const Mox64f lanes[4] = {a, b, a, b};
      V::load(lanes).store(table + 4 * j);
    }
  }
  // Ways * 4 paired outputs from an even q whose samples all lie in src, Ways groups of four side
  // by side, the taps from the table.
  const auto pairedGroups = [&]<int Ways>(size_t q) MOX_INLINE_LAMBDA {
    const Mox64f* s = src + (q + 1 - taps);
    V sum[Ways], even[Ways], oddChain[Ways];
    unroll<Ways>([&](int w) MOX_INLINE_LAMBDA { sum[w] = even[w] = oddChain[w] = V(0.0); });
    for (int c = 0; c < chunks; ++c) {
      const auto pair = [&](ptrdiff_t j, bool first) MOX_INLINE_LAMBDA {
        const V te = V::load(table + 4 * j), to = V::load(table + 4 * (j + 1));
        unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
          const V x = V::load(s + j + 4 * w);
          const V pe = te * duplicateEven(x), po = to * duplicateOdd(x);
          even[w] = first ? pe : even[w] + pe;
          oddChain[w] = first ? po : oddChain[w] + po;
        });
      };
      const ptrdiff_t j0 = 64 * c;
      pair(j0, true);
      for (int m = 1; m < pairsOf(c); ++m) pair(j0 + 2 * m, false);
      unroll<Ways>([&](int w) MOX_INLINE_LAMBDA {
        const V value = even[w] + oddChain[w];
        sum[w] = c ? value + sum[w] : value;
      });
    }
    unroll<Ways>([&](int w) MOX_INLINE_LAMBDA { sum[w].store(dst + q + 4 * w); });
  };
  // A kernel call whose first `peel` outputs are running sums; the parity of an output counts
  // from the first after them, which always lies at an even i.
  const auto call = [&](size_t from, size_t count, size_t peel) MOX_INLINE_LAMBDA {
    for (const size_t end = from + std::min(count, peel); from < end; --count) {
      dst[from] = inOrder(from);
      ++from;
    }
    const size_t pairs = count > 8 ? (count - 8) & ~size_t{7} : 0;
    size_t i = from;
    for (; i < from + pairs && (i < taps || i % 2 || !tabled); ++i) dst[i] = paired(i);
    for (; from + pairs - i >= 16; i += 16) pairedGroups.template operator()<4>(i);
    for (; from + pairs - i >= 4; i += 4) pairedGroups.template operator()<1>(i);
    for (; i < from + pairs; ++i) dst[i] = paired(i);
    for (; i < from + count; ++i) dst[i] = inOrder(i);
  };
  if constexpr (kCalls == PairedCalls::Record) {
    const size_t head = (taps + 3) & ~size_t{3};
    if (n > head + 1) {
      call(0, head, 0);
      call(head, n - head, 0);
    } else {
      call(0, n, 0);
    }
  } else {
    const size_t head = std::min(kept, n);
    call(0, head, 0);
    if (n > head) call(head, n - head, (8 - head % 4) % 8);
  }
}

// The same in place, in chunks through `work`, which holds workLen >= L + 1 samples and may be
// history itself when that has room for them.
template <class Form, class Tap, class History, class Sample>
void runSingleRateInPlace(TapsView<Tap> rev, int tapsLen, Sample* srcDst, size_t n,
                          History* history, History* work, size_t workLen) {
  const size_t taps = tapsLen, chunk = workLen - taps;
  moveSamples(work, history, taps);
  for (size_t done = 0; done < n;) {
    const size_t count = std::min(chunk, n - done);
    moveSamples(work + taps, srcDst + done, count);
    firDirect<Form>(rev, work + 1, srcDst + done, count, tapsLen, done, n);
    moveSamples(work, work + count, taps);
    done += count;
  }
  moveSamples(history, work, taps);
}

}  // namespace mox
