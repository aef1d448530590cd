/*
 * Fills a quarter wave of sines, sin(2 pi k / n) for k from 0 to n / 4, in either precision. The
 * angles are written into the table first and then replaced in place by their sines or cosines.
 * The caller must use the returned pointer, which is dst moved up to the block alignment.
 */
#include <cstddef>

#include "frame/core.h"
#include "transform/fft/fft_tables.h"
#include "vector/elementary/sin_cos.h"

namespace mox {
namespace {

template <class T, class Sine, class Cosine>
T* sineTable(int order, Mox8u* dst, Sine sine, Cosine cosine) {
  T* table = reinterpret_cast<T*>(moxAlignPtr(dst, kBlockAlignment));
  const size_t n = size_t{1} << order, eighth = n / 8, quarter = n / 4;
  const double step = 6.283185307179586 / static_cast<double>(n);
  for (size_t k = 0; k <= eighth; ++k) table[k] = static_cast<T>(step * static_cast<double>(k));
  // Past the eighth, sin(x) is taken as cos(pi/2 - x), which keeps arguments within pi/4. For n =
  // 16, entry 3 holds the angle pi/8 and becomes cos(pi/8) = sin(3 pi/8).
  for (size_t k = eighth + 1; k <= quarter; ++k)
    table[k] = static_cast<T>(step * static_cast<double>(quarter - k));
  sine(table, table, static_cast<int>(eighth + 1));
  cosine(table + eighth + 1, table + eighth + 1, static_cast<int>(eighth));
  return table;
}

}  // namespace

Mox32f* ownsFFTInitSinTable_32f(int order, Mox8u* dst) {
  return sineTable<Mox32f>(order, dst, ownsVecSin_32f, ownsVecCos_32f);
}

Mox64f* ownsFFTInitSinTable_64f(int order, Mox8u* dst) {
  return sineTable<Mox64f>(order, dst, ownsVecSin_64f, ownsVecCos_64f);
}

}  // namespace mox
