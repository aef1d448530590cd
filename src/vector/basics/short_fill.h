// Fills and moves short enough to be made in place, with no call, and the pieces of bytes that the
// byte engine moves. No alignment is assumed, and nothing outside the arrays is touched.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "kernels/loops.h"

namespace mox::pieces {

constexpr size_t kChunk = 32;
using Chunk = Vec<float, kChunk / 4>;

// The longest fill that fillShort takes.
constexpr size_t kShortFill = 8 * kChunk;

// Bytes of a size that one load or store moves: 1 to 8 in an integer, 16 or 32 in a register.
template <size_t Bytes>
MOX_INLINE auto load(const char* from) {
  if constexpr (Bytes >= 16) {
    return Vec<float, Bytes / 4>::load(reinterpret_cast<const float*>(from));
  } else {
    UnsignedOfSize<Bytes> value;
    std::memcpy(&value, from, Bytes);
    return value;
  }
}

template <class Bytes>
MOX_INLINE void store(char* to, Bytes value) {
  if constexpr (Vector<Bytes>)
    value.store(reinterpret_cast<float*>(to));
  else
    std::memcpy(to, &value, sizeof value);
}

// For 0 < n < 64, calls ends<Bytes>() with the largest of 32, 16, 8, 4, 2 and 1 at most n.
template <size_t Bytes = 32, class Ends>
MOX_INLINE void withEnds(size_t n, Ends ends) {
  if constexpr (Bytes > 1) {
    if (n < Bytes) return withEnds<Bytes / 2>(n, ends);
  }
  ends.template operator()<Bytes>();
}

// The first Bytes bytes of a chunk.
template <size_t Bytes>
MOX_INLINE auto firstBytes(Chunk chunk) {
  if constexpr (Bytes == kChunk) {
    return chunk;
  } else {
    const Vec<float, 4> low = lowHalf(chunk);
    if constexpr (Bytes == 16) {
      return low;
    } else {
      UnsignedOfSize<Bytes> word;
      std::memcpy(&word, &low.raw, Bytes);
      return word;
    }
  }
}

// A chunk of the Size-byte pattern, which begins `phase` bytes into it. At phase 0 wide patterns
// are broadcast straight from memory.
template <size_t Size>
MOX_INLINE Chunk patternChunk(const void* pattern, size_t phase) {
  const auto* bytes = static_cast<const char*>(pattern);
  if (phase == 0 && Size >= 4) {
    if constexpr (Size == 4)
      return _mm256_broadcast_ss(reinterpret_cast<const float*>(bytes));
    else if constexpr (Size == 8)
      return _mm256_castpd_ps(_mm256_broadcast_sd(reinterpret_cast<const double*>(bytes)));
    else if constexpr (Size == 16)
      return _mm256_broadcast_ps(reinterpret_cast<const __m128*>(bytes));
  }
  if constexpr (Size == 16) {
    char twice[2 * Size];
    std::memcpy(twice, bytes, Size);
    std::memcpy(twice + Size, bytes, Size);
    const auto half = load<16>(twice + phase);
    return join(half, half);
  } else {
    using Word = UnsignedOfSize<Size>;
    Word word;
    std::memcpy(&word, bytes, Size);
    if (phase) word = static_cast<Word>(word >> 8 * phase | word << 8 * (Size - phase));
    const auto half = bitCast<float>(Vec<Word, 16 / Size>(word));
    return join(half, half);
  }
}

template <size_t Bytes>
MOX_INLINE void fillEnds(Chunk chunk, char* dst, size_t n) {
  const auto piece = firstBytes<Bytes>(chunk);
  store(dst, piece);
  store(dst + n - Bytes, piece);
}

// Fills n <= kShortFill bytes with the pattern that `ends` holds from its start: pieces from both
// ends, overlapping in the middle, each a whole number of patterns from `to`.
MOX_INLINE void fillShort(char* to, size_t n, Chunk ends) {
  if (n < 2 * kChunk) {
    if (n) withEnds(n, [&]<size_t Bytes>() { fillEnds<Bytes>(ends, to, n); });
    return;
  }
  const auto fromEachEnd = [&](auto chunks) {
    unroll<chunks>([&](int k) {
      store(to + k * kChunk, ends);
      store(to + n - (k + 1) * kChunk, ends);
    });
  };
  if (n <= 4 * kChunk)
    fromEachEnd(std::integral_constant<int, 2>());
  else
    fromEachEnd(std::integral_constant<int, 4>());
}

// Bytes <= n < 2 * Bytes: both ends are loaded before either is stored, so any overlap is safe.
template <size_t Bytes>
MOX_INLINE void moveEnds(const char* src, char* dst, size_t n) {
  const auto first = load<Bytes>(src), last = load<Bytes>(src + n - Bytes);
  store(dst, first);
  store(dst + n - Bytes, last);
}

// The longest move that moveShort takes.
constexpr size_t kShortMove = 8 * kChunk;

// Moves n <= kShortMove bytes as if through a separate buffer, with no call. From 64 bytes on:
// whole chunks away from the part still to be read, each loaded just before it is stored, then the
// part of a chunk left at the far end, which no store has reached. No load is made before it is
// needed: a load of bytes that an earlier move has just stored waits for those stores, and one
// made early would hold up the rest, where a delay line moved again and again should run at the
// speed of its stores. Upwards within the source, as a delay line moves, the pieces are of 16
// bytes, two loaded before they are stored, in a loop unrolled whole, which ran faster than chunks
// on AMD's Zen 3 (64 elements of 4 bytes one up: 8.3 ns, against 8.5 for chunks, 8.4 for single
// pieces and 8.7 for four at a time).
MOX_INLINE void moveShort(const char* src, char* dst, size_t n) {
  const auto ends = [&](size_t from, size_t count) MOX_INLINE_LAMBDA {
    if (count)
      withEnds(count, [&]<size_t Bytes>() { moveEnds<Bytes>(src + from, dst + from, count); });
  };
  if (n < 2 * kChunk) return ends(0, n);
  const auto move = [&](size_t at) MOX_INLINE_LAMBDA { store(dst + at, load<kChunk>(src + at)); };
  const size_t rest = n % kChunk;
  if (reinterpret_cast<uintptr_t>(dst) - reinterpret_cast<uintptr_t>(src) >= n) {
    for (size_t i = 0; i + kChunk <= n; i += kChunk) move(i);
    ends(n - rest, rest);
  } else {
    constexpr size_t kPiece = kChunk / 2;
    size_t i = n;
#pragma GCC unroll 8
    for (; i >= 2 * kPiece; i -= 2 * kPiece) {
      const auto a = load<kPiece>(src + i - kPiece), b = load<kPiece>(src + i - 2 * kPiece);
      store(dst + i - kPiece, a);
      store(dst + i - 2 * kPiece, b);
    }
    if (i >= kPiece) {
      i -= kPiece;
      store(dst + i, load<kPiece>(src + i));
    }
    ends(0, i);
  }
}

}  // namespace mox::pieces
