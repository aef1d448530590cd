// The passes of the mixed-radix DFT: one small DFT of radix R per column, in two frames.
//
//   first pass     N/p columns of length p straight from the caller's input, no twiddles;
//   twiddle stage  r sub-transforms of length L combined into one of length r L, each point of
//                  column j of sub-transform m first multiplied by its twiddle T(m, j).
//
// The work array between passes is in natural order (re, im of each element) or blocked in groups
// of G elements (G re, then G im): 4 in single precision, 2 in double. A first pass blocks its
// output when G divides R; a twiddle stage keeps the order it reads, except that blocks = 0 runs
// one blocked block and stores it in natural order, the last stage of a blocked transform.
#pragma once

#include "transform/butterflies/radix.h"

namespace mox {

// Elements per group of the blocked order.
template <class T>
constexpr int kGroup = sizeof(T) == 4 ? 4 : 2;

namespace butterfly {

// Element i of an array in natural or blocked order, as scalars.
template <class T, bool Blocked>
MOX_INLINE size_t reAt(size_t i) {
  if constexpr (Blocked)
    return 2 * i - i % kGroup<T>;
  else
    return 2 * i;
}
template <class T, bool Blocked>
constexpr size_t kImOffset = Blocked ? kGroup<T> : 1;

template <class T, bool Blocked>
MOX_INLINE Complex<T> loadElement(const T* data, size_t i) {
  const size_t at = reAt<T, Blocked>(i);
  return {data[at], data[at + kImOffset<T, Blocked>]};
}
template <class T, bool Blocked>
MOX_INLINE void storeElement(T* data, size_t i, Complex<T> z) {
  const size_t at = reAt<T, Blocked>(i);
  data[at] = z.re;
  data[at + kImOffset<T, Blocked>] = z.im;
}

// A column of Lanes points, one per lane, through scalar arrays.
template <class V>
struct LaneBuffer {
  static constexpr int kLanes = laneCount<V>;
  alignas(32) LaneOf<V> re[kLanes], im[kLanes];

  MOX_INLINE void set(int lane, Complex<LaneOf<V>> z) { re[lane] = z.re, im[lane] = z.im; }
  MOX_INLINE Complex<LaneOf<V>> get(int lane) const { return {re[lane], im[lane]}; }
  MOX_INLINE Complex<V> value() const {
    if constexpr (kLanes == 1)
      return {re[0], im[0]};
    else
      return {V::load(re), V::load(im)};
  }
  MOX_INLINE void setValue(Complex<V> z) {
    if constexpr (kLanes == 1) {
      re[0] = z.re, im[0] = z.im;
    } else {
      z.re.store(re);
      z.im.store(im);
    }
  }
};

// Columns first .. first + Lanes - 1 of one first-pass block, one per lane.
template <int R, Direction D, class V, class T>
MOX_INLINE void firstPassColumns(const T* base, int stride, int count, T* dst, int first) {
  constexpr bool kBlocked = R % kGroup<T> == 0;
  constexpr int kLanes = laneCount<V>;
  LaneBuffer<V> lanes;
  Complex<V> x[R], X[R];
  for (int m = 0; m < R; ++m) {
    for (int lane = 0; lane < kLanes; ++lane) {
      const size_t at = 2 * (size_t(first + lane) * stride + size_t(m) * count * stride);
      lanes.set(lane, oriented<D>(Complex<T>{base[at], base[at + 1]}));
    }
    x[m] = lanes.value();
  }
  radixDft<R>(x, X);
  for (int k = 0; k < R; ++k) {
    lanes.setValue(X[k]);
    for (int lane = 0; lane < kLanes; ++lane)
      storeElement<T, kBlocked>(dst, size_t(first + lane) * R + k, oriented<D>(lanes.get(lane)));
  }
}

}  // namespace butterfly

// Block b, column j reads src[offsets[b] + j stride + m count stride], m = 0 .. R - 1, and writes
// its R results at dst[(b count + j) R ..]: blocked when the group size divides R. src and dst are
// interleaved complex, as scalars; they do not overlap.
template <int R, Direction D, class T>
[[gnu::flatten]] void firstPass(const T* src, int stride, T* dst, int count, int blocks,
                                const Mox32u* offsets) {
  using Wide = Vec<T, 32 / sizeof(T)>;
  constexpr int kWide = Wide::kLanes;
  for (int b = 0; b < blocks; ++b) {
    const T* base = src + 2 * size_t(offsets[b]);
    T* out = dst + 2 * size_t(b) * count * R;
    int j = 0;
    for (; j + kWide <= count; j += kWide)
      butterfly::firstPassColumns<R, D, Wide>(base, stride, count, out, j);
    for (; j < count; ++j) butterfly::firstPassColumns<R, D, T>(base, stride, count, out, j);
  }
}

// The slot layout of a stage table, as the specialised stages read it. The unit whose first
// column is j0 starts at slot j0 (R - 1) and holds, for m = 1 .. R - 1, the factors of its columns.
//   blocked (G divides L)   units of G columns, re of the G factors then im, for each m;
//   32-bit, L % 4 = 2       units of 2 columns, two interleaved factors for each m;
//   32-bit, L odd           column 0 alone (never read), then units of 2 from column 1;
//   64-bit, L odd           units of 1 column.
template <class T>
struct StageTable {
  const T* data;
  int radix;
  int length;

  // The unit of column j: its first column and its width.
  MOX_INLINE void unitOf(int j, int& first, int& width) const {
    if (length % kGroup<T> == 0) {
      width = kGroup<T>;
      first = j - j % width;
    } else if (sizeof(T) == 8) {
      width = 1, first = j;
    } else if (length % 2 == 0) {
      width = 2, first = j - j % 2;
    } else {
      width = j == 0 ? 1 : 2;
      first = j == 0 ? 0 : j - (j - 1) % 2;
    }
  }
  // Scalar position of re T(m, j), m >= 1, and the distance from there to im.
  MOX_INLINE size_t reAt(int m, int j, int& imOffset) const {
    int first, width;
    unitOf(j, first, width);
    const size_t unit = 2 * size_t(first) * (radix - 1);
    if (length % kGroup<T> == 0) {
      imOffset = width;
      return unit + 2 * size_t(m - 1) * width + (j - first);
    }
    imOffset = 1;
    return unit + 2 * (size_t(m - 1) * width + (j - first));
  }
  MOX_INLINE Complex<T> at(int m, int j) const {
    int imOffset;
    const size_t re = reAt(m, j, imOffset);
    return {data[re], data[re + imOffset]};
  }
};

namespace butterfly {

// Columns j .. j + Lanes - 1 of one stage block: x_m at element m L + j of src, y_k at k L + j of
// dst. The inverse exchanges the parts of the points, not of the factors: that conjugates them.
template <int R, Direction D, bool BlockedIn, bool BlockedOut, class V, class T>
MOX_INLINE void stageColumns(const T* src, T* dst, int length, StageTable<T> table, int j) {
  constexpr int kLanes = laneCount<V>;
  Complex<V> x[R], X[R];
  if constexpr (BlockedIn && kLanes > 1) {
    // Whole groups: re and im of kLanes neighbouring columns are whole pieces of the array.
    constexpr int kG = kGroup<T>;
    int imOffset;
    const size_t unit = table.reAt(1, j, imOffset);
    for (int m = 0; m < R; ++m) {
      const T* at = src + reAt<T, true>(size_t(m) * length + j);
      Complex<V> z;
      if constexpr (kLanes == kG) {
        z = {V::load(at), V::load(at + kG)};
      } else {
        const V low = V::load(at), high = V::load(at + 2 * kG);
        z = {lowHalves(low, high), highHalves(low, high)};
      }
      z = oriented<D>(z);
      if (m > 0) {
        const T* w = table.data + unit + 2 * size_t(m - 1) * kG;
        Complex<V> factor;
        if constexpr (kLanes == kG) {
          factor = {V::load(w), V::load(w + kG)};
        } else {
          const size_t next = 2 * size_t(kG) * (R - 1);  // the next unit
          const V low = V::load(w), high = V::load(w + next);
          factor = {lowHalves(low, high), highHalves(low, high)};
        }
        z = z * factor;
      }
      x[m] = z;
    }
  } else {
    // Column 0 of an odd L is combined unmultiplied; it comes here alone.
    const bool multiplied = length % 2 == 0 || j > 0;
    LaneBuffer<V> lanes, factors;
    for (int m = 0; m < R; ++m) {
      for (int lane = 0; lane < kLanes; ++lane) {
        const int column = j + lane;
        lanes.set(lane, oriented<D>(loadElement<T, BlockedIn>(src, size_t(m) * length + column)));
        if (m > 0 && multiplied) factors.set(lane, table.at(m, column));
      }
      x[m] = lanes.value();
      if (m > 0 && multiplied) x[m] = x[m] * factors.value();
    }
  }
  radixDft<R>(x, X);
  if constexpr (BlockedIn && BlockedOut && kLanes > 1) {
    constexpr int kG = kGroup<T>;
    for (int k = 0; k < R; ++k) {
      const Complex<V> y = oriented<D>(X[k]);
      T* at = dst + reAt<T, true>(size_t(k) * length + j);
      if constexpr (kLanes == kG) {
        y.re.store(at);
        y.im.store(at + kG);
      } else {
        lowHalves(y.re, y.im).store(at);
        highHalves(y.re, y.im).store(at + 2 * kG);
      }
    }
  } else if constexpr (kLanes > 1) {
    for (int k = 0; k < R; ++k) {
      const Complex<V> y = oriented<D>(X[k]);
      interleave(y.re, y.im).store(dst + 2 * (size_t(k) * length + j));
    }
  } else {
    for (int k = 0; k < R; ++k)
      storeElement<T, BlockedOut>(dst, size_t(k) * length + j, oriented<D>(X[k]));
  }
}

template <int R, Direction D, bool BlockedIn, bool BlockedOut, class T>
MOX_INLINE void stageBlock(const T* src, T* dst, int length, StageTable<T> table) {
  using Wide = Vec<T, 32 / sizeof(T)>;
  using Group = Vec<T, kGroup<T>>;
  int j = 0;
  if constexpr (BlockedIn) {
    for (; j + Wide::kLanes <= length; j += Wide::kLanes)
      stageColumns<R, D, true, BlockedOut, Wide>(src, dst, length, table, j);
    for (; j < length; j += Group::kLanes)
      stageColumns<R, D, true, BlockedOut, Group>(src, dst, length, table, j);
  } else {
    if (length % 2 == 1) stageColumns<R, D, false, false, T>(src, dst, length, table, j++);
    for (; j + Group::kLanes <= length; j += Group::kLanes)
      stageColumns<R, D, false, false, Group>(src, dst, length, table, j);
    for (; j < length; ++j) stageColumns<R, D, false, false, T>(src, dst, length, table, j);
  }
}

}  // namespace butterfly

// Output element k L + j of block b is y_k = sum of x_m T(m, j) exp(-2 pi i m k / R) over the
// points x_m = element m L + j of its input, conjugate factors and roots for the inverse. Blocks
// lie R L elements apart; blocks = 0 runs one blocked block that is stored in natural order. src
// may be dst.
template <int R, Direction D, class T>
[[gnu::flatten]] void twiddleStage(const T* src, T* dst, int length, int blocks,
                                   const T* twiddles) {
  const StageTable<T> table{twiddles, R, length};
  const bool blocked = length % kGroup<T> == 0;
  if (blocks == 0) {
    butterfly::stageBlock<R, D, true, false>(src, dst, length, table);
    return;
  }
  const size_t span = 2 * size_t(R) * length;
  for (int b = 0; b < blocks; ++b) {
    if (blocked)
      butterfly::stageBlock<R, D, true, true>(src + b * span, dst + b * span, length, table);
    else
      butterfly::stageBlock<R, D, false, false>(src + b * span, dst + b * span, length, table);
  }
}

// Each pass is compiled once, in passes_32f.cpp and passes_64f.cpp.
#define MOX_PASSES_OF_RADIX(Prefix, T, R)                                                    \
  Prefix template void firstPass<R, Direction::Fwd, T>(const T*, int, T*, int, int,          \
                                                       const Mox32u*);                       \
  Prefix template void firstPass<R, Direction::Inv, T>(const T*, int, T*, int, int,          \
                                                       const Mox32u*);                       \
  Prefix template void twiddleStage<R, Direction::Fwd, T>(const T*, T*, int, int, const T*); \
  Prefix template void twiddleStage<R, Direction::Inv, T>(const T*, T*, int, int, const T*);
// clang-format off
#define MOX_PASSES(Prefix, T)         \
  MOX_PASSES_OF_RADIX(Prefix, T, 2)   \
  MOX_PASSES_OF_RADIX(Prefix, T, 3)   \
  MOX_PASSES_OF_RADIX(Prefix, T, 4)   \
  MOX_PASSES_OF_RADIX(Prefix, T, 5)   \
  MOX_PASSES_OF_RADIX(Prefix, T, 6)   \
  MOX_PASSES_OF_RADIX(Prefix, T, 7)   \
  MOX_PASSES_OF_RADIX(Prefix, T, 8)   \
  MOX_PASSES_OF_RADIX(Prefix, T, 11)  \
  MOX_PASSES_OF_RADIX(Prefix, T, 13)  \
  MOX_PASSES_OF_RADIX(Prefix, T, 16)
// clang-format on

MOX_PASSES(extern, Mox32f)
MOX_PASSES(extern, Mox64f)

}  // namespace mox
