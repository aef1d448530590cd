// Packed 24-bit samples: three bytes each, least significant first.
#include <cstring>

#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/rounded_shift.h"
#include "kernels/vec_convert.h"
#include "kernels/vec_math.h"
#include "mox/convert.h"

using namespace mox;

namespace {

constexpr Mox32s kLowest24s = -(1 << 23), kHighest24s = (1 << 23) - 1;
constexpr Mox32u kHighest24u = (1u << 24) - 1;

template <bool Signed>
MOX_INLINE Mox32s readSample(const Mox8u* bytes) {
  const Mox32u value = bytes[0] | bytes[1] << 8 | Mox32u{bytes[2]} << 16;
  return Signed ? static_cast<Mox32s>(value << 8) >> 8 : static_cast<Mox32s>(value);
}

MOX_INLINE void writeSample(Mox8u* bytes, Mox32s value) {
  bytes[0] = static_cast<Mox8u>(value);
  bytes[1] = static_cast<Mox8u>(value >> 8);
  bytes[2] = static_cast<Mox8u>(value >> 16);
}

// dst[i] = operation(sample i), for a scalar or four samples in Mox32s lanes.
template <bool Signed, class Dst, class Operation>
void read24(const Mox8u* src, Dst* dst, size_t len, Operation operation) {
  size_t i = 0;
  // A block loads the 16 bytes that end with its last sample, 4 bytes before its first one.
  for (; i < std::min<size_t>(len, 2); ++i) dst[i] = operation(readSample<Signed>(src + 3 * i));
  for (; len - i >= 4; i += 4) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 3 * i - 4));
    const Vec<Mox32s, 4> high = _mm_shuffle_epi8(
        bytes, _mm_setr_epi8(-1, 4, 5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15));
    const Vec<Mox32s, 4> value = Signed ? high >> 8 : bitCast<Mox32s>(bitCast<Mox32u>(high) >> 8);
    store(dst + i, operation(value));
  }
  for (; i < len; ++i) dst[i] = operation(readSample<Signed>(src + 3 * i));
}

// Sample i = operation(src[i]), which gives a value in the 24-bit range.
template <class Src, class Operation>
void write24(const Src* src, Mox8u* dst, size_t len, Operation operation) {
  size_t i = 0;
  for (; len - i >= 4; i += 4) {
    const Vec<Mox32s, 4> value = bitCast<Mox32s>(operation(load<Vec<Src, 4>>(src + i)));
    const __m128i bytes = _mm_shuffle_epi8(
        value, _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1));
    // Exactly the 12 bytes of the block.
    _mm_storel_epi64(reinterpret_cast<__m128i*>(dst + 3 * i), bytes);
    const Mox32s last = _mm_extract_epi32(bytes, 2);
    std::memcpy(dst + 3 * i + 8, &last, 4);
  }
  for (; i < len; ++i) writeSample(dst + 3 * i, static_cast<Mox32s>(operation(src[i])));
}

template <bool Signed, class Dst, class Operation>
MoxStatus from24(const Mox8u* src, Dst* dst, int len, Operation operation) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  read24<Signed>(src, dst, len, operation);
  return moxStatusOk;
}

// x * 2^-scaleFactor, ties to even and saturated, for the 24-bit range [Lowest, Highest].
template <auto Lowest, auto Highest, class T>
MoxStatus integerTo24(const T* src, Mox8u* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const auto saturated = [](auto v) { return min(max(v, Lowest), Highest); };
  if (scaleFactor == 0) {
    write24(src, dst, len, saturated);
  } else if (scaleFactor > 0) {
    const int count = std::min(scaleFactor, 31);
    write24(src, dst, len,
            [=](auto v) { return saturated(shiftRightRounded<Rounding::NearestEven>(v, count)); });
  } else {
    // Beyond the width of the range every value but 0 saturates, which that shift already gives.
    const int count = std::min(-std::max(scaleFactor, -31), std::is_signed_v<T> ? 23 : 31);
    write24(src, dst, len, [=](auto v) {
      using V = decltype(v);
      return select(v > (Highest >> count), V(Highest), max(v, T(Lowest >> count)) << count);
    });
  }
  return moxStatusOk;
}

// x * 2^-scaleFactor, scaleFactor clamped to [-127, 127], then ties to even and saturated to
// [Lowest, Highest]; a NaN gives Lowest. The work rounds to nearest; a caller in another mode gets
// its whole MXCSR back, without the flags raised inside.
template <int Lowest, int Highest>
MoxStatus floatTo24(const Mox32f* src, Mox8u* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  const auto rounded = [](auto y) {
    return convert<Mox32s>(round<Rounding::NearestEven>(clamp(y, Mox32f(Lowest), Mox32f(Highest))));
  };
  withRoundingField(mxcsr::kNearest, [&] {
    if (scaleFactor == 0) {
      write24(src, dst, len, rounded);
    } else if (scaleFactor < 127) {
      const Mox32f factor = powerOfTwo<Mox32f>(-std::max(scaleFactor, -127));
      write24(src, dst, len, [=](auto x) { return rounded(x * factor); });
    } else {
      // The factor is 0; an infinity keeps its value.
      write24(src, dst, len, [=](auto x) {
        using V = decltype(x);
        return rounded(select(abs(x) == V(INFINITY), x, x * 0.0f));
      });
    }
  });
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsConvert_24s32s(const Mox8u* src, Mox32s* dst, int len) {
  return from24<true>(src, dst, len, [](auto v) { return v; });
}

MoxStatus MOX_CALL moxsConvert_24s32f(const Mox8u* src, Mox32f* dst, int len) {
  return from24<true>(src, dst, len, [](auto v) { return convert<Mox32f>(v); });
}

MoxStatus MOX_CALL moxsConvert_24u32u(const Mox8u* src, Mox32u* dst, int len) {
  return from24<false>(src, dst, len, [](auto v) { return convert<Mox32u>(v); });
}

MoxStatus MOX_CALL moxsConvert_24u32f(const Mox8u* src, Mox32f* dst, int len) {
  return from24<false>(src, dst, len, [](auto v) { return convert<Mox32f>(v); });
}

MoxStatus MOX_CALL moxsConvert_32s24s_Sfs(const Mox32s* src, Mox8u* dst, int len, int scaleFactor) {
  return integerTo24<kLowest24s, kHighest24s>(src, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_32u24u_Sfs(const Mox32u* src, Mox8u* dst, int len, int scaleFactor) {
  return integerTo24<Mox32u{0}, kHighest24u>(src, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_32f24s_Sfs(const Mox32f* src, Mox8u* dst, int len, int scaleFactor) {
  return floatTo24<kLowest24s, kHighest24s>(src, dst, len, scaleFactor);
}

MoxStatus MOX_CALL moxsConvert_32f24u_Sfs(const Mox32f* src, Mox8u* dst, int len, int scaleFactor) {
  return floatTo24<0, static_cast<int>(kHighest24u)>(src, dst, len, scaleFactor);
}
