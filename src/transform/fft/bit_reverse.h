// Bit-reversal permutations of whole arrays: the value at index i moves to rev(i), rev reversing
// the log2(n) bits of i. Values are moved, never computed, so every element arrives bit for bit.
//
// Two tables drive them (fft_tables.h, fixed_point.h):
// - the swap-pair list of n: index i = h n/2 + 2m + l (h the top bit, l the lowest) has the
//   reversal l n/2 + 2 r(m) + h, so the four values of group m exchange with those of group r(m).
//   The list holds 4m, 4r(m) for each m < r(m), a 0, then 4m for each other fixed point, a 0.
// - the block table of n: word b = 8 p(b) for the 4 x 4 blocks b < n/16, with p the reversal of
//   log2(n) - 4 bits. Block b is the values r n/4 + 4b + c, r, c < 4; it goes to block p(b),
//   transposed, with rows and columns each in the order 0, 2, 1, 3.
#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

#include "kernels/vec.h"
#include "mox/types.h"
#include "transform/fft/transpose.h"

namespace mox {

// --- By swap-pair list -----------------------------------------------------------------------

// In place; n below 4 is its own reversal and reads no list.
template <class Element>
void bitReverseByList(Element* x, size_t n, const Mox32s* list) {
  if (n < 4) return;
  const size_t half = n / 2;
  // The value (h, m, l) of a group.
  auto at = [&](size_t h, size_t m, size_t l) -> Element& { return x[h * half + 2 * m + l]; };
  size_t p = 0;
  for (; list[p] != 0; p += 2) {
    const size_t m = static_cast<size_t>(list[p]) / 4, r = static_cast<size_t>(list[p + 1]) / 4;
    for (size_t h = 0; h < 2; ++h)
      for (size_t l = 0; l < 2; ++l) std::swap(at(h, m, l), at(l, r, h));
  }
  // The closing 0 (m = 0) and the fixed points behind it exchange (0, m, 1) with (1, m, 0).
  do {
    const size_t m = static_cast<size_t>(list[p]) / 4;
    std::swap(at(0, m, 1), at(1, m, 0));
  } while (list[++p] != 0);
}

// From src into the distinct array dst; below 8 values the list is not read.
template <class Element>
void bitReverseByList(const Element* src, Element* dst, size_t n, const Mox32s* list) {
  if (n < 8) {
    dst[0] = src[0];
    dst[n - 1] = src[n - 1];
    if (n >= 4) dst[1] = src[2], dst[2] = src[1];
    return;
  }
  const size_t half = n / 2;
  auto group = [&](size_t m, size_t r) {
    for (size_t h = 0; h < 2; ++h)
      for (size_t l = 0; l < 2; ++l) dst[l * half + 2 * r + h] = src[h * half + 2 * m + l];
  };
  size_t p = 0;
  for (; list[p] != 0; p += 2) {
    const size_t m = static_cast<size_t>(list[p]) / 4, r = static_cast<size_t>(list[p + 1]) / 4;
    group(m, r);
    group(r, m);
  }
  do {
    const size_t m = static_cast<size_t>(list[p]) / 4;
    group(m, m);
  } while (list[++p] != 0);
}

// --- By block table --------------------------------------------------------------------------

namespace detail {

// One row of a 4 x 4 block: a vector where the element is 4 or 8 bytes, else four elements.
template <class Element>
struct BlockRows {
  static constexpr bool kVector = sizeof(Element) == 4 || sizeof(Element) == 8;
  using Lane = std::conditional_t<sizeof(Element) == 4, float, double>;
  using Row = std::conditional_t<kVector, Vec<Lane, 4>, std::array<Element, 4>>;
  Row rows[4];

  // Block `at` (its first column) of `data`, each of whose quarters holds `quarter` elements,
  // transposed with the rows and columns in the order 0, 2, 1, 3.
  MOX_INLINE static BlockRows load(const Element* data, size_t quarter, size_t at) {
    BlockRows block;
    for (int k = 0; k < 4; ++k) {
      const Element* row = data + reversedPair(k) * quarter + at;
      if constexpr (kVector)
        block.rows[k] = Row::load(reinterpret_cast<const Lane*>(row));
      else
        for (int c = 0; c < 4; ++c) block.rows[k][c] = row[c];
    }
    if constexpr (kVector) {
      transposeSquare(block.rows);
    } else {
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < r; ++c) std::swap(block.rows[r][c], block.rows[c][r]);
    }
    return block;
  }

  MOX_INLINE void store(Element* data, size_t quarter, size_t at) const {
    for (int c = 0; c < 4; ++c) {
      Element* row = data + reversedPair(c) * quarter + at;
      if constexpr (kVector)
        rows[c].store(reinterpret_cast<Lane*>(row));
      else
        for (int k = 0; k < 4; ++k) row[k] = rows[c][k];
    }
  }

  // 0, 2, 1, 3: the reversal of two bits.
  static constexpr size_t reversedPair(int k) { return static_cast<size_t>((k & 1) << 1 | k >> 1); }
};

// The fixed reversal of 8 values, 0 4 2 6 1 5 3 7.
template <class Element>
void bitReverseEight(const Element* src, Element* dst) {
  const Element x[] = {src[0], src[1], src[2], src[3], src[4], src[5], src[6], src[7]};
  for (int i = 0; i < 8; ++i) dst[i] = x[(i & 1) << 2 | (i & 2) | i >> 2];
}

}  // namespace detail

// In place: n is 8, or a power of two from 16 with its table.
template <class Element>
void bitReverseByTable(Element* x, size_t n, const Mox32s* table) {
  if (n == 8) return detail::bitReverseEight(x, x);
  using Block = detail::BlockRows<Element>;
  const size_t quarter = n / 4;
  for (size_t b = n / 16; b-- > 0;) {
    const size_t p = static_cast<size_t>(table[b]) / 8;
    if (p < b) continue;
    const Block mine = Block::load(x, quarter, 4 * b);
    if (p > b) Block::load(x, quarter, 4 * p).store(x, quarter, 4 * b);
    mine.store(x, quarter, 4 * p);
  }
}

// From src into the distinct array dst. Up to `sequentialReads` values the source is read in
// order, above it the destination is written in order: the two differ only in speed.
template <class Element>
void bitReverseByTable(const Element* src, Element* dst, size_t n, const Mox32s* table) {
  if (n == 8) return detail::bitReverseEight(src, dst);
  using Block = detail::BlockRows<Element>;
  constexpr size_t kSequentialReads = sizeof(Element) == 4 ? 65536 : 32768;
  const size_t quarter = n / 4, blocks = n / 16;
  auto partner = [&](size_t b) { return static_cast<size_t>(table[b]) / 8; };
  if (n <= kSequentialReads) {
    for (size_t b = blocks; b-- > 0;)
      Block::load(src, quarter, 4 * b).store(dst, quarter, 4 * partner(b));
  } else if constexpr (sizeof(Element) < 16) {
    for (size_t j = 0; j < blocks; ++j)
      Block::load(src, quarter, 4 * partner(j)).store(dst, quarter, 4 * j);
  } else {
    for (size_t j = blocks; j-- > 0;)
      Block::load(src, quarter, 4 * partner(j)).store(dst, quarter, 4 * j);
  }
}

// The members by layout: one array of a split transform (32f, 64f) or interleaved values.
void ownsFFTBitRevByList_32f_I(Mox32f* data, int n, const Mox32s* list);
void ownsFFTBitRevByList_32fc_I(Mox32fc* data, int n, const Mox32s* list);
void ownsFFTBitRevByList_64f_I(Mox64f* data, int n, const Mox32s* list);
void ownsFFTBitRevByList_64fc_I(Mox64fc* data, int n, const Mox32s* list);
void ownsFFTBitRevByList_32f(const Mox32f* src, Mox32f* dst, int n, const Mox32s* list);
void ownsFFTBitRevByList_32fc(const Mox32fc* src, Mox32fc* dst, int n, const Mox32s* list);

void ownsFFTBitRevByTable_32f_I(Mox32f* data, int n, const Mox32s* table);
void ownsFFTBitRevByTable_32fc_I(Mox32fc* data, int n, const Mox32s* table);
void ownsFFTBitRevByTable_64f_I(Mox64f* data, int n, const Mox32s* table);
void ownsFFTBitRevByTable_64fc_I(Mox64fc* data, int n, const Mox32s* table);
void ownsFFTBitRevByTable_32f(const Mox32f* src, Mox32f* dst, int n, const Mox32s* table);
void ownsFFTBitRevByTable_32fc(const Mox32fc* src, Mox32fc* dst, int n, const Mox32s* table);
void ownsFFTBitRevByTable_64f(const Mox64f* src, Mox64f* dst, int n, const Mox32s* table);
void ownsFFTBitRevByTable_64fc(const Mox64fc* src, Mox64fc* dst, int n, const Mox32s* table);

}  // namespace mox
