#include "vector/basics/bytes.h"

#include <cstdint>
#include <cstring>

#include "frame/core.h"
#include "kernels/loops.h"
#include "vector/basics/short_fill.h"

namespace mox {
namespace {

using namespace pieces;

enum class Direction { Forward, Backward };

// n > kShortMove. The three chunks at the ends that the lines leave are loaded at once and stored
// last; in between every store is aligned, and each group of eight fills four whole lines of 64
// bytes, which the processor stores faster than lines that two groups share, and copies between
// separate arrays faster than groups of four. Each chunk is loaded before it is stored and the
// chunks run away from the part still to be read, so that Forward serves dst below src and Backward
// dst above it.
template <Direction Way>
void moveLong(const char* src, char* dst, size_t n) {
  constexpr size_t kLine = 2 * kChunk, kGroup = 8 * kChunk;
  // The first and the last chunk, and the one beside them at the end where the loop starts, which
  // may lie up to 64 bytes from the first line boundary.
  const auto head = load<kChunk>(src), tail = load<kChunk>(src + n - kChunk);
  const size_t third = Way == Direction::Forward ? kChunk : n - kLine;
  const auto beside = load<kChunk>(src + third);
  const auto move = [&](size_t at) MOX_INLINE_LAMBDA { store(dst + at, load<kChunk>(src + at)); };
  if constexpr (Way == Direction::Forward) {
    const size_t end = n - kChunk;
    size_t i = kLine - reinterpret_cast<uintptr_t>(dst) % kLine;
    for (; i + kGroup <= end; i += kGroup) unroll<8>([&](int k) { move(i + k * kChunk); });
    for (; i < end; i += kChunk) move(i);
  } else {
    size_t i = n - (reinterpret_cast<uintptr_t>(dst) + n) % kLine;
    for (; i >= kChunk + kGroup; i -= kGroup) unroll<8>([&](int k) { move(i - (k + 1) * kChunk); });
    for (; i > kChunk; i -= kChunk) move(i - kChunk);
  }
  store(dst, head);
  store(dst + third, beside);
  store(dst + n - kChunk, tail);
}

template <Direction Way>
void move(const void* from, void* to, size_t n) {
  const auto* src = static_cast<const char*>(from);
  auto* dst = static_cast<char*>(to);
  if (n <= kShortMove)
    moveShort(src, dst, n);
  else
    moveLong<Way>(src, dst, n);
}

// Fills past 2 MiB (1 MiB for 8- and 16-byte patterns) may stream, if the caches are smaller.
template <size_t Size>
Stores storesFor(size_t bytes) {
  constexpr size_t kCachedUpTo = Size >= 8 ? 1 << 20 : 2 << 20;
  if (bytes <= kCachedUpTo) return Stores::Cached;
  int cacheBytes = 0;
  if (moxGetMaxCacheSizeB(&cacheBytes) != moxStatusOk || cacheBytes <= 0) return Stores::Cached;
  return bytes > static_cast<size_t>(cacheBytes) ? Stores::Streaming : Stores::Cached;
}

// Fills n >= 2 * kChunk bytes with a pattern of Size bytes; the arguments are those of fill(), and
// chooseStores() says how the middle is stored. Every piece stored starts a whole number of
// patterns from dst, except the aligned chunks, whose pattern starts at the right phase instead.
template <size_t Size, class InPhase, class ChooseStores>
[[gnu::noinline]] void fillLong(char* to, size_t n, Chunk ends, InPhase inPhase,
                                ChooseStores chooseStores) {
  const size_t start = kChunk - reinterpret_cast<uintptr_t>(to) % kChunk;
  const Chunk aligned = start % Size ? inPhase(start % Size) : ends;
  const size_t end = n - kChunk;
  if (chooseStores() == Stores::Streaming) {
    for (size_t i = start; i < end; i += kChunk)
      _mm256_stream_ps(reinterpret_cast<float*>(to + i), aligned);
    _mm_sfence();
  } else {
#pragma GCC unroll 4
    for (size_t i = start; i < end; i += kChunk) store(to + i, aligned);
  }
  store(to, ends);
  store(to + end, ends);
}

// Fills n bytes with a pattern of Size bytes: `ends` holds it from its start, and inPhase(phase)
// gives a chunk that starts `phase` bytes into it.
template <size_t Size, class InPhase, class ChooseStores>
MOX_INLINE void fill(char* to, size_t n, Chunk ends, InPhase inPhase, ChooseStores chooseStores) {
  static_assert(kChunk % Size == 0);
  if (n <= kShortFill)
    fillShort(to, n, ends);
  else
    fillLong<Size>(to, n, ends, inPhase, chooseStores);
}

template <size_t Size, class ChooseStores>
MOX_INLINE void fillWith(const void* pattern, void* dst, size_t count, ChooseStores chooseStores) {
  fill<Size>(
      static_cast<char*>(dst), count * Size, patternChunk<Size>(pattern, 0),
      [pattern](size_t phase) { return patternChunk<Size>(pattern, phase); }, chooseStores);
}

#ifdef __GLIBC__

// The sizes at which the C library's copy takes the processor's string copy.
constexpr size_t kStringCopyAbove = 2 << 10, kStringCopyUpTo = 32 << 10;

// AMD's processors run the string copy slower than the vector copy from a few KiB to the size of
// the first-level cache (8 KiB: 93 against 80 ns; 131 against 81 with the source 4 bytes off a
// line). Out of line, so that the other copies jump to the C library's with no frame.
[[gnu::noinline]] void copyMidsize(const void* src, void* dst, size_t bytes) {
  if (ownIsAmdProcessor())
    move<Direction::Forward>(src, dst, bytes);
  else if (src != dst)
    std::memcpy(dst, src, bytes);
}

#endif

}  // namespace

void ownsCopy_8u(const void* src, void* dst, size_t bytes) {
#ifdef __GLIBC__
  // The C library's copy chooses its way by the processor and the size at run time, and is as
  // fast as the vector copy or faster at every size on Intel's processors (8 KiB: 50 against
  // 60 ns).
  if (bytes - kStringCopyAbove - 1 < kStringCopyUpTo - kStringCopyAbove)
    copyMidsize(src, dst, bytes);
  else if (src != dst)
    std::memcpy(dst, src, bytes);
#else
  move<Direction::Forward>(src, dst, bytes);
#endif
}

void ownsMove_8u(const void* src, void* dst, size_t bytes) {
  if (src == dst) return;
  // Forward unless dst lies within the source, above its start.
  const auto distance = reinterpret_cast<uintptr_t>(dst) - reinterpret_cast<uintptr_t>(src);
  if (distance >= bytes)
    move<Direction::Forward>(src, dst, bytes);
  else
    move<Direction::Backward>(src, dst, bytes);
}

template <size_t Size>
void ownsSet(const void* pattern, void* dst, size_t count) {
  fillWith<Size>(pattern, dst, count, [count] { return storesFor<Size>(count * Size); });
}

template <size_t Size>
void ownsSet(const void* pattern, void* dst, size_t count, Stores stores) {
  fillWith<Size>(pattern, dst, count, [stores] { return stores; });
}

void ownsZero_8u(void* dst, size_t bytes) {
  const Chunk zeros = 0.0f;
  fill<1>(
      static_cast<char*>(dst), bytes, zeros, [zeros](size_t) { return zeros; },
      [bytes] { return storesFor<1>(bytes); });
}

template void ownsSet<1>(const void*, void*, size_t);
template void ownsSet<2>(const void*, void*, size_t);
template void ownsSet<4>(const void*, void*, size_t);
template void ownsSet<8>(const void*, void*, size_t);
template void ownsSet<16>(const void*, void*, size_t);
template void ownsSet<1>(const void*, void*, size_t, Stores);
template void ownsSet<2>(const void*, void*, size_t, Stores);
template void ownsSet<4>(const void*, void*, size_t, Stores);
template void ownsSet<8>(const void*, void*, size_t, Stores);
template void ownsSet<16>(const void*, void*, size_t, Stores);

}  // namespace mox
