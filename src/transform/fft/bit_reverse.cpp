/*
 * Gives the bit-reversal templates of the header plain functions for fixed element types, in place
 * (names ending in _I) and from one array to another. The ByList functions read the swap-pair list
 * and the ByTable functions the block table; the two layouts are not interchangeable. Each call
 * must pass the table built for its own n, because the templates check neither.
 */
#include "transform/fft/bit_reverse.h"

namespace mox {

void ownsFFTBitRevByList_32f_I(Mox32f* data, int n, const Mox32s* list) {
  bitReverseByList(data, static_cast<size_t>(n), list);
}
void ownsFFTBitRevByList_32fc_I(Mox32fc* data, int n, const Mox32s* list) {
  bitReverseByList(data, static_cast<size_t>(n), list);
}
void ownsFFTBitRevByList_64f_I(Mox64f* data, int n, const Mox32s* list) {
  bitReverseByList(data, static_cast<size_t>(n), list);
}
void ownsFFTBitRevByList_64fc_I(Mox64fc* data, int n, const Mox32s* list) {
  bitReverseByList(data, static_cast<size_t>(n), list);
}
// Each group is written straight to its final place, so dst must not overlap src.
void ownsFFTBitRevByList_32f(const Mox32f* src, Mox32f* dst, int n, const Mox32s* list) {
  bitReverseByList(src, dst, static_cast<size_t>(n), list);
}
void ownsFFTBitRevByList_32fc(const Mox32fc* src, Mox32fc* dst, int n, const Mox32s* list) {
  bitReverseByList(src, dst, static_cast<size_t>(n), list);
}

// For n = 8 the order is fixed and table is not read. Smaller lengths must use the list form: n =
// 4 gives n / 16 = 0 blocks, and nothing would move.
void ownsFFTBitRevByTable_32f_I(Mox32f* data, int n, const Mox32s* table) {
  bitReverseByTable(data, static_cast<size_t>(n), table);
}
void ownsFFTBitRevByTable_32fc_I(Mox32fc* data, int n, const Mox32s* table) {
  bitReverseByTable(data, static_cast<size_t>(n), table);
}
void ownsFFTBitRevByTable_64f_I(Mox64f* data, int n, const Mox32s* table) {
  bitReverseByTable(data, static_cast<size_t>(n), table);
}
void ownsFFTBitRevByTable_64fc_I(Mox64fc* data, int n, const Mox32s* table) {
  bitReverseByTable(data, static_cast<size_t>(n), table);
}
void ownsFFTBitRevByTable_32f(const Mox32f* src, Mox32f* dst, int n, const Mox32s* table) {
  bitReverseByTable(src, dst, static_cast<size_t>(n), table);
}
void ownsFFTBitRevByTable_32fc(const Mox32fc* src, Mox32fc* dst, int n, const Mox32s* table) {
  bitReverseByTable(src, dst, static_cast<size_t>(n), table);
}
void ownsFFTBitRevByTable_64f(const Mox64f* src, Mox64f* dst, int n, const Mox32s* table) {
  bitReverseByTable(src, dst, static_cast<size_t>(n), table);
}
void ownsFFTBitRevByTable_64fc(const Mox64fc* src, Mox64fc* dst, int n, const Mox32s* table) {
  bitReverseByTable(src, dst, static_cast<size_t>(n), table);
}

}  // namespace mox
