// The comparison sort: a quicksort over a fixed stack of pending ranges, with selection for
// ranges of at most 9 elements. Each of its steps decides where equal keys end up, which the
// index sorts make visible, so the steps are exactly these and no library sort stands in.
#pragma once

#include <utility>

#include "kernels/element.h"

namespace mox {

enum class Direction { Ascending, Descending };

// The order of one direction: p precedes q, or comes after it.
template <class T, Direction Dir>
struct SortOrder {
  static bool precedes(T p, T q) { return Dir == Direction::Ascending ? p < q : p > q; }
  static bool comesAfter(T p, T q) { return precedes(q, p); }
};

// The elements, and the index entries that travel with them when there are any.
template <class T>
class SortedArrays {
 public:
  SortedArrays(T* values, int* positions) : values_(values), positions_(positions) {}

  T operator[](size_t k) const { return values_[k]; }

  void exchange(size_t a, size_t b) {
    std::swap(values_[a], values_[b]);
    if (positions_) std::swap(positions_[a], positions_[b]);
  }

  // An element with its entry, taken out and put back by the three-way ordering.
  struct Item {
    T value;
    int position;
  };
  Item take(size_t k) const { return {values_[k], positions_ ? positions_[k] : 0}; }
  void put(size_t k, Item item) {
    values_[k] = item.value;
    if (positions_) positions_[k] = item.position;
  }

 private:
  T* values_;
  int* positions_;
};

// Integers take a pair step, a three-way ordering by moves and a partition that leaves the run
// of pivots in place; floating point takes three compare-exchanges and a partition that steps
// past each exchange.
template <class T, Direction Dir, bool KeepLastOfEqual>
void quickSort(T* values, int* positions, size_t len) {
  using Order = SortOrder<T, Dir>;
  constexpr bool kIntegerScheme = !isFloat<T>;
  SortedArrays<T> x(values, positions);

  // Selection: the element that comes last in lo..h moves to h, for h from hi down. Among equal
  // candidates the plain sorts keep the first, the index sorts the last.
  const auto select = [&x](size_t lo, size_t hi) {
    for (size_t h = hi; h > lo; --h) {
      size_t chosen = lo;
      for (size_t k = lo + 1; k <= h; ++k) {
        if (KeepLastOfEqual ? !Order::precedes(x[k], x[chosen])
                            : Order::comesAfter(x[k], x[chosen]))
          chosen = k;
      }
      x.exchange(chosen, h);
    }
  };

  // The smaller part is sorted first and the larger deferred, so a range with s ranges pending
  // holds at most len / 2^s elements, and only ranges of 10 and more are split.
  struct Range {
    size_t lo, hi;
  };
  Range pending[32];
  int depth = 0;
  size_t lo = 0, hi = len - 1;
  for (;;) {
    if (hi - lo + 1 <= 9) {
      select(lo, hi);
      if (depth == 0) return;
      --depth;
      lo = pending[depth].lo;
      hi = pending[depth].hi;
      continue;
    }
    const size_t mid = lo + (hi - lo + 1) / 2;
    if constexpr (kIntegerScheme) {
      // The larger of the two outer elements moves outwards.
      if (Dir == Direction::Ascending && x[lo] < x[lo + 1]) x.exchange(lo, lo + 1);
      if (Dir == Direction::Descending && x[hi] < x[hi - 1]) x.exchange(hi - 1, hi);
      const auto p = x.take(lo), q = x.take(mid), r = x.take(hi);
      const bool swapped = Order::precedes(q.value, p.value);
      const auto first = swapped ? q : p, second = swapped ? p : q;
      auto candidate = r;
      if (Order::precedes(r.value, first.value)) {
        x.put(lo, r);
        candidate = first;
      } else {
        x.put(lo, first);
      }
      const bool before = Order::precedes(candidate.value, second.value);
      x.put(mid, before ? candidate : second);
      x.put(hi, before ? second : candidate);
    } else {
      if (Order::precedes(x[hi], x[lo])) x.exchange(lo, hi);
      if (Order::precedes(x[hi], x[mid])) x.exchange(mid, hi);
      if (Order::precedes(x[mid], x[lo])) x.exchange(lo, mid);
    }
    const T pivot = x[mid];
    size_t i = lo + 1, j = hi;
    for (;;) {
      while (i < j && !Order::comesAfter(x[i], pivot)) ++i;
      while (j > i && Order::comesAfter(x[j], pivot)) --j;
      if (kIntegerScheme ? i == j : i >= j) break;
      x.exchange(i, j);
      if constexpr (!kIntegerScheme) ++i, --j;
    }
    size_t e, f;
    if constexpr (kIntegerScheme) {
      // The run of pivots just left of i is in place already.
      e = i - 1;
      while (x[e] == pivot && e > lo) --e;
      f = i;
    } else {
      e = i;
      while (e > lo && !Order::precedes(x[e], pivot)) --e;
      f = j;
      while (f < hi && !Order::comesAfter(x[f], pivot)) ++f;
    }
    // Of two parts of equal size the left one is deferred; a single element is not.
    if (e - lo < hi - f) {
      if (e != lo) pending[depth++] = {f, hi};
      if (e == lo)
        lo = f;
      else
        hi = e;
    } else {
      if (f != hi) pending[depth++] = {lo, e};
      if (f == hi)
        hi = e;
      else
        lo = f;
    }
  }
}

}  // namespace mox
