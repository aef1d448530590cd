// The single-rate run: a block of outputs from the history that precedes it and the block itself.
// The first outputs come from a copy of their window behind the history, the rest straight from
// the source, so that the work buffer needs only one taps length of room.
#pragma once

#include <algorithm>
#include <cstddef>

#include "filter/fir/direct_kernel.h"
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
  if (n >= taps)
    moveSamples(history, src + (n - taps), taps);
  else
    moveSamples(history, history + n, taps);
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
