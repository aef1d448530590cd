// Loops that write arrays in reverse element order. Like map, they assume no alignment and touch no
// byte outside the arrays.
#pragma once

#include <utility>

#include "kernels/loops.h"

namespace mox {

// The elements of an interleaved Vec in reverse order, each element kept whole.
template <class T, class V>
MOX_INLINE V reverseElements(V v) {
  return reverse<partCount<T>>(v);
}

// dst[i] = operation(src[len - 1 - i]), where the operation takes and gives the Vec of elements
// and treats all elements alike. src and dst must not overlap.
template <class T, class Operation>
[[gnu::flatten]] void mapReversed(const T* src, T* dst, size_t len, Operation operation) {
  constexpr int kStep = defaultStep<T>;
  const size_t whole = len - len % kStep;
#pragma GCC unroll 2
  for (size_t i = 0; i < whole; i += kStep) {
    const auto v = loadElements<kStep>(src + len - i - kStep);
    reverseElements<T>(operation(v)).store(partsOf(dst + i));
  }
  if (const size_t rest = len - whole) {
    // The first `rest` elements, already in reverse, padded with copies of one of them.
    T elements[kStep];
    for (size_t j = 0; j < kStep; ++j) elements[j] = src[j < rest ? rest - 1 - j : 0];
    storePartial(dst + whole, operation(loadElements<kStep>(elements)), rest);
  }
}

// Reverses the order of the elements of data.
template <class T>
[[gnu::flatten]] void reverseInPlace(T* data, size_t len) {
  constexpr int kStep = defaultStep<T>;
  size_t low = 0, high = len;
  for (; high - low >= 2 * kStep; low += kStep, high -= kStep) {
    const auto front = loadElements<kStep>(data + low),
               back = loadElements<kStep>(data + high - kStep);
    reverseElements<T>(back).store(partsOf(data + low));
    reverseElements<T>(front).store(partsOf(data + high - kStep));
  }
  for (; high - low >= 2; ++low, --high) std::swap(data[low], data[high - 1]);
}

}  // namespace mox
