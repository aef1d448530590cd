// Moves fewer bytes than a register holds between memory and a register, touching no other byte.
//
// Copying them through the stack in pieces and then loading the whole register stalls: the load
// cannot take its bytes from several narrower stores still in flight. Instead `bytes` in [P, 2P)
// are two loads (or stores) of P bytes, one at the start and one ending at the last byte, which
// overlap by 2P - bytes; a byte shuffle with a control from a sliding table moves the second into
// place. No masked access is used.
#pragma once

#include <immintrin.h>

#include <bit>
#include <cstddef>
#include <cstdint>

#include "kernels/vec.h"

namespace mox::detail {

// As a byte-shuffle control, the 16 bytes at kShifts + 16 - d move bytes up by d and those at
// kShifts + 16 + d move them down by d, both filling with zeros (0x80), for d in [0, 16].
alignas(64) inline constexpr uint8_t kShifts[48] = {
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,
    0,    1,    2,    3,    4,    5,    6,    7,    8,    9,    10,   11,   12,   13,   14,   15,
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};

// The bytes at kLeading + 32 - n are n bytes of ones, then zeros.
alignas(64) inline constexpr uint8_t kLeading[64] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

MOX_INLINE __m128i loadBytes16(const void* from) {
  return _mm_loadu_si128(static_cast<const __m128i*>(from));
}

MOX_INLINE __m128i shiftBytesUp(__m128i x, size_t by) {
  return _mm_shuffle_epi8(x, loadBytes16(kShifts + 16 - by));
}

MOX_INLINE __m128i shiftBytesDown(__m128i x, size_t by) {
  return _mm_shuffle_epi8(x, loadBytes16(kShifts + 16 + by));
}

// Piece bytes, the rest of the register zero.
template <size_t Piece>
MOX_INLINE __m128i loadPiece(const char* from) {
  if constexpr (Piece == 8)
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from));
  else if constexpr (Piece == 4)
    return _mm_loadu_si32(from);
  else if constexpr (Piece == 2)
    return _mm_loadu_si16(from);
  else
    return _mm_cvtsi32_si128(static_cast<uint8_t>(*from));
}

template <size_t Piece>
MOX_INLINE void storePiece(char* to, __m128i x) {
  if constexpr (Piece == 8)
    _mm_storel_epi64(reinterpret_cast<__m128i*>(to), x);
  else if constexpr (Piece == 4)
    _mm_storeu_si32(to, x);
  else if constexpr (Piece == 2)
    _mm_storeu_si16(to, x);
  else
    *to = static_cast<char>(_mm_cvtsi128_si32(x));
}

// The first `bytes` (fewer than 2 * Piece, a multiple of Smallest) from `from`, zeros after.
template <size_t Piece, size_t Smallest>
MOX_INLINE __m128i loadFewer16(const char* from, size_t bytes) {
  if constexpr (Piece > Smallest) {
    if (bytes < Piece) return loadFewer16<Piece / 2, Smallest>(from, bytes);
  } else if (bytes == 0) {
    return _mm_setzero_si128();
  }
  return loadPiece<Piece>(from) |
         shiftBytesUp(loadPiece<Piece>(from + bytes - Piece), bytes - Piece);
}

template <size_t Piece, size_t Smallest>
MOX_INLINE void storeFewer16(char* to, __m128i x, size_t bytes) {
  if constexpr (Piece > Smallest) {
    if (bytes < Piece) return storeFewer16<Piece / 2, Smallest>(to, x, bytes);
  } else if (bytes == 0) {
    return;
  }
  storePiece<Piece>(to, x);
  storePiece<Piece>(to + bytes - Piece, shiftBytesDown(x, bytes - Piece));
}

// `element` in every position of V. A complex one is repeated as a whole, from its bytes: set part
// by part, it would go through the stack.
template <class V, class T>
MOX_INLINE V repeated(T element) {
  constexpr size_t kBytes = sizeof(LaneOf<V>) * V::kLanes;
  if constexpr (V::kIsPair) {
    const auto half = repeated<typename V::Half>(element);
    return {half, half};
  } else if constexpr (sizeof(T) == sizeof(LaneOf<V>)) {
    return V(element);
  } else if constexpr (sizeof(T) == 8 && kBytes == 32) {
    return V::fromRaw(_mm256_broadcast_sd(reinterpret_cast<const double*>(&element)));
  } else {
    __m128i bits;
    if constexpr (sizeof(T) == 2)
      bits = _mm_set1_epi16(std::bit_cast<int16_t>(element));
    else if constexpr (sizeof(T) == 4)
      bits = _mm_set1_epi32(std::bit_cast<int32_t>(element));
    else if constexpr (sizeof(T) == 8)
      bits = _mm_castpd_si128(_mm_loaddup_pd(reinterpret_cast<const double*>(&element)));
    else
      bits = loadBytes16(&element);
    static_assert(sizeof(T) <= 8 || sizeof(T) == 16);
    if constexpr (kBytes == 16)
      return V::fromRaw(bits);
    else
      return V::fromRaw(_mm256_set_m128i(bits, bits));
  }
}

// The first `bytes` of V (fewer than it holds, a multiple of Smallest) from `from`, the others
// from `padding`.
template <size_t Smallest, class V>
MOX_INLINE V loadFewerBytes(const char* from, size_t bytes, V padding) {
  constexpr size_t kBytes = sizeof(LaneOf<V>) * V::kLanes;
  if constexpr (V::kIsPair) {
    constexpr size_t kHalf = kBytes / 2;
    if (bytes < kHalf) return {loadFewerBytes<Smallest>(from, bytes, padding.lo), padding.hi};
    return {V::Half::load(reinterpret_cast<const LaneOf<V>*>(from)),
            bytes == kHalf ? padding.hi
                           : loadFewerBytes<Smallest>(from + kHalf, bytes - kHalf, padding.hi)};
  } else {
    const V ones =
        V::fromRaw(*reinterpret_cast<const typename detail::Builtin<uint8_t, kBytes>::Unaligned*>(
            kLeading + 32 - bytes));
    V loaded;
    if constexpr (kBytes == 16) {
      loaded = V::fromRaw(loadFewer16<8, Smallest>(from, bytes));
    } else if (bytes >= 16) {
      const __m128i high = shiftBytesDown(loadBytes16(from + bytes - 16), 32 - bytes);
      loaded = V::fromRaw(_mm256_set_m128i(high, loadBytes16(from)));
    } else {
      loaded =
          V::fromRaw(_mm256_set_m128i(_mm_setzero_si128(), loadFewer16<8, Smallest>(from, bytes)));
    }
    return loaded | (padding & ~ones);
  }
}

template <size_t Smallest, class V>
MOX_INLINE void storeFewerBytes(char* to, V value, size_t bytes) {
  constexpr size_t kBytes = sizeof(LaneOf<V>) * V::kLanes;
  if constexpr (V::kIsPair) {
    constexpr size_t kHalf = kBytes / 2;
    if (bytes < kHalf) return storeFewerBytes<Smallest>(to, value.lo, bytes);
    value.lo.store(reinterpret_cast<LaneOf<V>*>(to));
    if (bytes > kHalf) storeFewerBytes<Smallest>(to + kHalf, value.hi, bytes - kHalf);
  } else if constexpr (kBytes == 16) {
    storeFewer16<8, Smallest>(to, reinterpret_cast<__m128i>(value.raw), bytes);
  } else {
    const auto bits = reinterpret_cast<__m256i>(value.raw);
    const __m128i low = _mm256_castsi256_si128(bits);
    if (bytes < 16) return storeFewer16<8, Smallest>(to, low, bytes);
    const __m128i high = _mm256_extractf128_si256(bits, 1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to), low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + bytes - 16),
                     shiftBytesDown(low, bytes - 16) | shiftBytesUp(high, 32 - bytes));
  }
}

}  // namespace mox::detail
