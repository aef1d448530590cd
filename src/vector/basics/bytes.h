// The byte engine under the copies, moves and fills of every family. Counts are bytes or elements
// in size_t, and a count of 0 writes nothing. No alignment is assumed, and nothing outside the
// arrays is read or written.
#pragma once

#include <cstddef>

namespace mox {

// Copies `bytes` bytes from the first to the last. dst may be src, but the arrays must not overlap
// otherwise.
void ownsCopy_8u(const void* src, void* dst, size_t bytes);

// Copies `bytes` bytes as if through a separate buffer: the arrays may overlap in any way.
void ownsMove_8u(const void* src, void* dst, size_t bytes);

// How a fill stores: through the caches, or past them with non-temporal stores and a closing fence.
enum class Stores { Cached, Streaming };

// Fills `count` elements of Size bytes (1, 2, 4, 8 or 16) with the Size bytes at `pattern`.
// Fills larger than the largest cache stream past it.
template <size_t Size>
void ownsSet(const void* pattern, void* dst, size_t count);
template <size_t Size>
void ownsSet(const void* pattern, void* dst, size_t count, Stores stores);

// Clears `bytes` bytes, as ownsSet<1> with a zero byte.
void ownsZero_8u(void* dst, size_t bytes);

extern template void ownsSet<1>(const void*, void*, size_t);
extern template void ownsSet<2>(const void*, void*, size_t);
extern template void ownsSet<4>(const void*, void*, size_t);
extern template void ownsSet<8>(const void*, void*, size_t);
extern template void ownsSet<16>(const void*, void*, size_t);
extern template void ownsSet<1>(const void*, void*, size_t, Stores);
extern template void ownsSet<2>(const void*, void*, size_t, Stores);
extern template void ownsSet<4>(const void*, void*, size_t, Stores);
extern template void ownsSet<8>(const void*, void*, size_t, Stores);
extern template void ownsSet<16>(const void*, void*, size_t, Stores);

}  // namespace mox
