// The whole test of an element-wise function: its results at all lengths and placements, with the
// destination apart and on top of each source, and its refusal of null pointers and bad lengths.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <span>
#include <vector>

#include "mox/status.h"
#include "support/compare.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {

// An element-wise function with its types erased, so that the checks are compiled only once.
struct ElementwiseCase {
  struct Array {
    const void* values;
    size_t elementSize;
    bool mayBeDestination;
  };
  std::vector<Array> sources;
  Array expected;
  size_t count;
  bool inPlace;
  std::function<MoxStatus(void* const* sources, void* dst, int len)> call;
  std::function<testing::AssertionResult(const void* dst, size_t len)> matches;
};

void expectElementwise(const ElementwiseCase& function);

// How far results may lie from the reference. Without any, they must be the same values.
struct Tolerance {
  double absolute = 0;
  double relative = 0;
};

namespace detail {

template <class Dst, bool InPlace, class Call, class Reference, class... Src, size_t... Index>
void expectMap(std::index_sequence<Index...>, Tolerance tolerance, Call call, Reference reference,
               const std::vector<Src>&... sources) {
  const size_t count = std::min({sources.size()...});
  std::vector<Dst> expected(count);
  for (size_t i = 0; i < count; ++i) expected[i] = reference(sources[i]...);

  const auto erasedCall = [&](void* const* src, [[maybe_unused]] void* dst, int len) {
    if constexpr (InPlace)
      return call(static_cast<Src*>(src[Index])..., len);
    else
      return call(static_cast<const Src*>(src[Index])..., static_cast<Dst*>(dst), len);
  };
  const auto matches = [&](const void* dst, size_t len) {
    const Parts actual = std::span(static_cast<const Dst*>(dst), len);
    const Parts wanted = std::span(expected.data(), len);
    if (tolerance.absolute == 0 && tolerance.relative == 0) return sameValues(actual, wanted);
    return nearValues(actual, wanted, tolerance.absolute, tolerance.relative);
  };
  expectElementwise({{{sources.data(), sizeof(Src), std::is_same_v<Src, Dst>}...},
                     {expected.data(), sizeof(Dst), true},
                     count,
                     InPlace,
                     erasedCall,
                     matches});
}

}  // namespace detail

// call(src..., dst, len) must give dst[i] = reference(src[i]...) and no error.
template <class Dst, class Call, class Reference, class... Src>
void expectMapNear(Tolerance tolerance, Call call, Reference reference,
                   const std::vector<Src>&... sources) {
  detail::expectMap<Dst, false>(std::index_sequence_for<Src...>(), tolerance, call, reference,
                                sources...);
}
template <class Dst, class Call, class Reference, class... Src>
void expectMap(Call call, Reference reference, const std::vector<Src>&... sources) {
  expectMapNear<Dst>({}, call, reference, sources...);
}

// The same for call(src..., len), which overwrites its last array.
template <class Dst, class Call, class Reference, class... Src>
void expectMapInPlaceNear(Tolerance tolerance, Call call, Reference reference,
                          const std::vector<Src>&... sources) {
  detail::expectMap<Dst, true>(std::index_sequence_for<Src...>(), tolerance, call, reference,
                               sources...);
}
template <class Dst, class Call, class Reference, class... Src>
void expectMapInPlace(Call call, Reference reference, const std::vector<Src>&... sources) {
  expectMapInPlaceNear<Dst>({}, call, reference, sources...);
}

// Fixes the last arguments of an export, such as its scale factor.
template <class Function, class... Last>
auto withLast(Function function, Last... last) {
  return [=](auto... first) { return function(first..., last...); };
}

}  // namespace mox::test
