// Loops that own the unrolling and the tail, so that an operation is just a lambda on Vecs.
// They assume no alignment and touch no byte outside the arrays.
//
// A step takes the same number of elements from every array: by default the fewest that fill a
// register for each element type. Complex elements arrive and leave interleaved.
#pragma once

#include <algorithm>
#include <cstring>
#include <tuple>

#include "kernels/complex.h"
#include "kernels/partial_register.h"
#include "kernels/vec.h"

namespace mox {

// The Vec that holds Count elements of T.
template <class T, int Count>
using VecOf = Vec<PartOf<T>, Count * partCount<T>>;

template <class... T>
constexpr int defaultStep = std::max({registerLanes<PartOf<T>> / partCount<T>...});

namespace detail {

template <class Body, int... Index>
MOX_INLINE void unroll(Body& body, std::integer_sequence<int, Index...>) {
  (body(std::integral_constant<int, Index>()), ...);
}

}  // namespace detail

// Calls body(0) ... body(Count - 1), each with its index as a compile-time constant.
template <int Count, class Body>
MOX_INLINE void unroll(Body body) {
  detail::unroll(body, std::make_integer_sequence<int, Count>());
}

template <int Count, class T>
MOX_INLINE VecOf<T, Count> loadElements(const T* from) {
  return VecOf<T, Count>::load(partsOf(from));
}

// Loads `count` elements, fewer than Count, and fills the other lanes with `padding`.
template <int Count, class T>
MOX_INLINE VecOf<T, Count> loadPartial(const T* from, size_t count, Operand<T> padding = {}) {
  return detail::loadFewerBytes<sizeof(T)>(reinterpret_cast<const char*>(from), count * sizeof(T),
                                           detail::repeated<VecOf<T, Count>>(padding));
}

// Stores the first `count` elements of `value`, fewer than it holds.
template <class T, int Lanes>
MOX_INLINE void storePartial(T* to, Vec<PartOf<T>, Lanes> value, size_t count) {
  detail::storeFewerBytes<sizeof(T)>(reinterpret_cast<char*>(to), value, count * sizeof(T));
}

// Where map takes its last, partial step.
enum class Tail {
  // In map's own body: no call for it, but a larger map, which its caller may then call.
  Inline,
  // In a call of its own (the default): map stays small enough to be inlined into its caller, so
  // that arrays of whole steps pay no call, and a partial step pays one.
  OutOfLine,
  // No partial step but for arrays shorter than a step, which take it out of line: the last step
  // is the array's last whole step, which overlaps the one before. Its operands are loaded before
  // the loop stores anything, so that dst may be either source; the arrays must not overlap
  // otherwise. Elements of the overlap are computed twice, from the same operands. len must be at
  // least 1: the padding is the first element.
  Overlaps,
};

namespace detail {

template <Tail Last, class Operation>
using MapResult = std::conditional_t<Last == Tail::Overlaps, Operation, void>;

template <int Step, class Result, class Dst, class Operation, class... Src>
MOX_INLINE void mapPartial(Dst* dst, size_t count, Operation& operation, const Src*... src) {
  storePartial(dst, Result(operation(loadPartial<Step>(src, count, src[0])...)), count);
}

// Under Tail::Overlaps it hands the operation back, as map does.
template <Tail Last, int Step, class Result, class Dst, class Operation, class... Src>
[[gnu::noinline]] auto mapPartialOutOfLine(Dst* dst, size_t count, Operation operation,
                                           const Src*... src) -> MapResult<Last, Operation> {
  mapPartial<Step, Result>(dst, count, operation, src...);
  if constexpr (Last == Tail::Overlaps) return operation;
}

}  // namespace detail

// dst[i] = operation(src[i]...), in rising order. dst may be any of the sources. The loop is
// unrolled Unroll times (1, 2 or 4): twice costs less to enter, for short arrays, and once suits
// an operation whose latency bounds the loop (a division).
//
// A partial step is padded with copies of its first element. Every element thus takes the same
// road, and the padding raises no flag or warning that a real element does not.
//
// Under Tail::Overlaps map returns the operation as the last step left it, so that an operation
// that notes something (a zero divisor) hands it back in a register rather than through memory.
template <int Step = 0, int Unroll = 4, Tail Last = Tail::OutOfLine, class Dst, class Operation,
          class... Src>
[[gnu::flatten]] auto map(Dst* dst, size_t len, Operation operation, const Src*... src)
    -> detail::MapResult<Last, Operation> {
  static_assert(Unroll == 1 || Unroll == 2 || Unroll == 4);
  constexpr int kStep = Step ? Step : defaultStep<Dst, Src...>;
  using Result = VecOf<Dst, kStep>;
  if constexpr (Last == Tail::Overlaps) {
    if (len < kStep) [[unlikely]]
      return detail::mapPartialOutOfLine<Last, kStep, Result>(dst, len, operation, src...);
  }
  const size_t whole = Last == Tail::Overlaps ? len - kStep : len - len % kStep;
  const auto step = [&](size_t i) MOX_INLINE_LAMBDA {
    Result(operation(loadElements<kStep>(src + i)...)).store(partsOf(dst + i));
  };
  [[maybe_unused]] const auto closing = [&]() MOX_INLINE_LAMBDA {
    if constexpr (Last == Tail::Overlaps)
      return std::tuple(loadElements<kStep>(src + whole)...);
    else
      return std::tuple();
  }();
  // GCC 12 takes no template parameter in the pragma.
  if constexpr (Unroll == 1) {
    for (size_t i = 0; i < whole; i += kStep) step(i);
  } else if constexpr (Unroll == 2) {
#pragma GCC unroll 2
    for (size_t i = 0; i < whole; i += kStep) step(i);
  } else {
#pragma GCC unroll 4
    for (size_t i = 0; i < whole; i += kStep) step(i);
  }
  if constexpr (Last == Tail::Overlaps) {
    const auto last = [&](auto... operands) MOX_INLINE_LAMBDA {
      Result(operation(operands...)).store(partsOf(dst + whole));
    };
    std::apply(last, closing);
    return operation;
  } else if (const size_t rest = len - whole) {
    if constexpr (Last == Tail::OutOfLine)
      detail::mapPartialOutOfLine<Last, kStep, Result>(dst + whole, rest, operation,
                                                       (src + whole)...);
    else
      detail::mapPartial<kStep, Result>(dst + whole, rest, operation, (src + whole)...);
  }
}

// What fills the last, partial step of a reduction.
enum class Padding {
  Zeros,        // for sums: one step, lanes from the first
  Repeats,      // copies of a real element, for extrema
  ZeroPieces,   // steps of Step / 2, Step / 4, ..., 1 elements, each padded with zeros
  ZeroSingles,  // one step for each element, padded with zeros, so each lands in the first lanes
  Overlaps,     // the last whole step of the array again, for folds that may see an element twice
                // (extrema): it needs no copy; len must be at least one step
};

// Where the steps after the last whole round go, and how the Ways totals are joined.
enum class Grouping {
  JoinThenRest,   // ((T0 + T1) + T2) + T3, then the rest into that
  RestThenChain,  // the rest into T0, then ((T0 + T1) + T2) + T3
  RestThenPairs,  // the rest into T0, then (T0 + T1) + (T2 + T3)
};

namespace detail {

// A partial step, out of line so that reduce stays small enough to be inlined into its caller.
template <Padding Pad, int Step, class Total, class Accumulate, class... Src>
[[gnu::noinline]] Total accumulatePartial(Total total, Accumulate& accumulate, size_t count,
                                          const Src*... src) {
  return accumulate(total,
                    loadPartial<Step>(src, count, Pad == Padding::Repeats ? src[0] : Src{})...);
}

template <bool Pairwise, int Ways, class Total, class Combine>
MOX_INLINE Total joinTotals(Total (&totals)[Ways], Combine& combine) {
  if constexpr (Pairwise) {
    for (int span = 1; span < Ways; span *= 2)
      for (int way = 0; way + span < Ways; way += 2 * span)
        totals[way] = combine(totals[way], totals[way + span]);
    return totals[0];
  } else {
    Total total = totals[0];
    mox::unroll<Ways - 1>([&](int way) { total = combine(total, totals[way + 1]); });
    return total;
  }
}

}  // namespace detail

// Folds the arrays with total = accumulate(total, src[i]...) into Ways independent totals, each
// starting at `initial` and taking every Ways-th step, and joins those with combine(a, b) as
// Group says. The grouping ignores addresses.
template <Padding Pad, int Step = 0, int Ways = 4, Grouping Group = Grouping::JoinThenRest,
          class Total, class Accumulate, class Combine, class... Src>
[[gnu::flatten]] Total reduce(size_t len, Total initial, Accumulate accumulate, Combine combine,
                              const Src*... src) {
  constexpr int kStep = Step ? Step : defaultStep<Src...>;
  Total totals[Ways];
  unroll<Ways>([&](int way) { totals[way] = initial; });
  size_t i = 0;
  for (; len - i >= Ways * kStep; i += Ways * kStep) {
    unroll<Ways>([&](int way) {
      totals[way] = accumulate(totals[way], loadElements<kStep>(src + i + way * kStep)...);
    });
  }
  if constexpr (Group == Grouping::JoinThenRest)
    totals[0] = detail::joinTotals<false>(totals, combine);
  Total& total = totals[0];
  for (; len - i >= kStep; i += kStep) total = accumulate(total, loadElements<kStep>(src + i)...);
  const auto partial = [&](size_t count) {
    total = detail::accumulatePartial<Pad, kStep>(total, accumulate, count, (src + i)...);
    i += count;
  };
  if constexpr (Pad == Padding::ZeroSingles) {
    for (; i < len; ++i)
      total = detail::accumulatePartial<Pad, kStep>(total, accumulate, 1, (src + i)...);
  } else if constexpr (Pad == Padding::ZeroPieces) {
    for (size_t piece = kStep / 2; piece > 0; piece /= 2)
      if (len - i >= piece) partial(piece);
  } else if constexpr (Pad == Padding::Overlaps) {
    if (i < len) total = accumulate(total, loadElements<kStep>(src + len - kStep)...);
  } else if (i < len) {
    partial(len - i);
  }
  if constexpr (Group == Grouping::JoinThenRest)
    return total;
  else
    return detail::joinTotals<Group == Grouping::RestThenPairs>(totals, combine);
}

}  // namespace mox
