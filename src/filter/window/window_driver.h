// The one driver of every window: weights for mirrored pairs, applied from both ends.
//
// Pair k (k = 0 .. N/2 - 1) is element k from the front and element N - 1 - k from the back; both
// receive the weight w(k), and a complex element receives it on both parts. The centre of an odd
// length is copied (in place: left alone). A window gives its weights in two runs: the first
// `mainPairs` in precision Main, the rest in precision Rest, whose product is rounded to RestRound
// before a 16-bit conversion. Each element is read before it is written, so src may be dst.
#pragma once

#include <cstddef>

#include "kernels/loops.h"
#include "kernels/vec_convert.h"

namespace mox {

namespace window {

// Sample times weight in the precision W; then rounded to Round and, for integers, to the current
// rounding mode with saturation.
template <class Part, class W, class Round>
MOX_INLINE auto weighted(auto sample, auto weight) {
  const auto product = convert<W>(sample) * weight;
  if constexpr (isFloat<Part>)
    return convert<Part>(product);
  else
    return roundTo<Part>(convert<Round>(product));
}

// Multiplies `count` pairs from pair `first` by weights[0 .. count - 1]; the back elements by
// backWeights instead, where given.
template <class Round, class T, class W>
void applyPairs(const T* src, T* dst, int len, int first, int count, const W* weights,
                const W* backWeights = nullptr) {
  if (!backWeights) backWeights = weights;
  using Part = PartOf<T>;
  constexpr int kParts = partCount<T>;
  constexpr int kBlock = 64;
  W front[kBlock * kParts], back[kBlock * kParts];
  const auto multiply = [](auto x, auto w) { return weighted<Part, W, Round>(x, w); };
  for (int done = 0; done < count; done += kBlock) {
    const int n = count - done < kBlock ? count - done : kBlock;
    // The back elements lie in rising memory order from N - first - done - n. Real data takes
    // the front weights as they are.
    for (int i = 0; i < n; ++i) {
      for (int p = 0; p < kParts; ++p) {
        if (kParts > 1) front[i * kParts + p] = weights[done + i];
        back[(n - 1 - i) * kParts + p] = backWeights[done + i];
      }
    }
    const size_t head = size_t(first + done) * kParts;
    const size_t tail = size_t(len - first - done - n) * kParts;
    map(partsOf(dst) + head, size_t(n) * kParts, multiply, partsOf(src) + head,
        kParts > 1 ? static_cast<const W*>(front) : weights + done);
    map(partsOf(dst) + tail, size_t(n) * kParts, multiply, partsOf(src) + tail,
        static_cast<const W*>(back));
  }
}

}  // namespace window

// A window's weights: nextMain() and nextRest() give w(0), w(1), ... in turn.
template <class Main, class Rest = Main, class RestRound = Rest>
struct WindowRuns {
  int mainPairs;
  bool zeroEnds = false;  // +0 at both ends, whatever the samples
};

template <class Main, class Rest, class RestRound, class T, class NextMain, class NextRest>
void applyWindow(const T* src, T* dst, int len, WindowRuns<Main, Rest, RestRound> runs,
                 NextMain nextMain, NextRest nextRest) {
  constexpr int kBlock = 256;
  const int half = len / 2;
  for (int k = 0; k < runs.mainPairs; k += kBlock) {
    const int n = runs.mainPairs - k < kBlock ? runs.mainPairs - k : kBlock;
    Main weights[kBlock];
    for (int i = 0; i < n; ++i) weights[i] = nextMain();
    window::applyPairs<Main>(src, dst, len, k, n, weights);
  }
  if (const int n = half - runs.mainPairs; n > 0) {
    Rest weights[8];  // the rest is fewer than one group of pairs
    for (int i = 0; i < n; ++i) weights[i] = nextRest();
    window::applyPairs<RestRound>(src, dst, len, runs.mainPairs, n, weights);
  }
  if (len % 2 && src != dst) dst[half] = src[half];
  if (runs.zeroEnds) dst[0] = dst[len - 1] = T{};
}

// Every pair in one precision.
template <class W, class T, class Next>
void applyWindow(const T* src, T* dst, int len, Next next, bool zeroEnds = false) {
  applyWindow(src, dst, len, WindowRuns<W>{len / 2, zeroEnds}, next, next);
}

}  // namespace mox
