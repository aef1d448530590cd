// Half precision, by the processor's conversion instructions where it has them, else in software.
// Both give the IEEE results; they differ only in the bits of a NaN rounded to nearest.
#include <cstring>

#include "frame/checks.h"
#include "frame/core.h"
#include "frame/fp_control.h"
#include "kernels/loops.h"
#include "mox/convert.h"
#include "vector/convert/float_to_integer.h"

using namespace mox;

namespace {

bool hasHalfInstructions() { return ownGetFeature(kFeatureF16c); }

// The hardware kernels: only functions of their target may hold the instructions.

[[gnu::target("f16c")]] void widenEight(const Mox16f* from, Mox32f* to) {
  _mm256_storeu_ps(to, _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from))));
}

template <int Rounding, class Src>
[[gnu::target("f16c")]] void narrowEight(const Src* from, Mox16f* to) {
  __m256 x;
  if constexpr (std::is_same_v<Src, Mox32f>) {
    x = _mm256_loadu_ps(from);
  } else {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    x = _mm256_cvtepi32_ps(
        _mm256_set_m128i(_mm_cvtepi16_epi32(_mm_srli_si128(v, 8)), _mm_cvtepi16_epi32(v)));
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm256_cvtps_ph(x, Rounding));
}

// Blocks of eight, the last one through copies.
template <class Src, class Dst, class Eight>
MOX_INLINE void inEights(const Src* src, Dst* dst, size_t len, Eight eight) {
  size_t i = 0;
  for (; len - i >= 8; i += 8) eight(src + i, dst + i);
  if (const size_t rest = len - i) {
    Src in[8] = {};
    Dst out[8];
    std::memcpy(in, src + i, rest * sizeof(Src));
    eight(in, out);
    std::memcpy(dst + i, out, rest * sizeof(Dst));
  }
}

[[gnu::target("f16c")]] void widenByInstruction(const Mox16f* src, Mox32f* dst, size_t len) {
  inEights(src, dst, len, widenEight);
}

template <int Rounding, class Src>
[[gnu::target("f16c")]] void narrowByInstruction(const Src* src, Mox16f* dst, size_t len) {
  inEights(src, dst, len, narrowEight<Rounding, Src>);
}

// The software kernels, on the bits.

// Exact: a half denormal m * 2^-24 is the product of two normal singles.
template <class V>
MOX_INLINE auto widenHalf(V halves) {
  const auto h = convert<Mox32s>(halves);
  using Bits = decltype(h);
  const Bits sign = (h & 0x8000) << 16, magnitude = h & 0x7FFF;
  const Bits normal = (magnitude << 13) + 0x38000000;
  const Bits quiet = select(magnitude > 0x7C00, Bits(0x400000), Bits(0));
  const Bits special = Bits(0x7F800000) | ((magnitude & 0x3FF) << 13) | quiet;
  const Bits denormal = bitCast<Mox32s>(convert<Mox32f>(magnitude) * 0x1p-24f);
  const Bits bits =
      select(magnitude >= 0x7C00, special, select(magnitude < 0x400, denormal, normal));
  return bitCast<Mox32f>(bits | sign);
}

// Runs under the rounding of the mode, which the sum that rounds half denormals takes: once, to a
// multiple of 2^-24.
template <bool Nearest, class V>
MOX_INLINE auto narrowToHalf(V x) {
  const auto bits = bitCast<Mox32s>(x);
  using Bits = decltype(bits);
  const Bits magnitude = bits & 0x7FFFFFFF;
  const Bits sign = (bits >> 16) & 0x8000;
  const Bits rebiased = magnitude - 0x38000000;
  const Bits normal = Nearest
                          ? min((rebiased + 0xFFF + ((magnitude >> 13) & 1)) >> 13, Bits(0x7C00))
                          : min(rebiased >> 13, Bits(0x7BFF));
  const Bits denormal = bitCast<Mox32s>(bitCast<Mox32f>(magnitude) + 0.5f) - 0x3F000000;
  const Bits nan = Nearest ? Bits(0x7FFF) : Bits(0x7E00) | ((magnitude >> 13) & 0x3FF);
  const Bits finite = select(magnitude < 0x38800000, denormal, normal);
  const Bits half =
      select(magnitude > 0x7F800000, nan, select(magnitude == 0x7F800000, Bits(0x7C00), finite));
  return saturate<Mox16u>(half | sign);
}

template <class Src>
void narrow(const Src* src, Mox16f* dst, size_t len, bool nearest) {
  if (hasHalfInstructions()) {
    if (nearest)
      narrowByInstruction<_MM_FROUND_TO_NEAREST_INT>(src, dst, len);
    else
      narrowByInstruction<_MM_FROUND_TO_ZERO>(src, dst, len);
    return;
  }
  const auto run = [&]<bool Nearest>() {
    map(
        dst, len, [](auto v) { return narrowToHalf<Nearest>(convert<Mox32f>(v)); }, src);
  };
  if (nearest)
    withRounding(mxcsr::kNearest, [&] { run.template operator()<true>(); });
  else
    withRounding(mxcsr::kTowardZero, [&] { run.template operator()<false>(); });
}

void widen(const Mox16f* src, Mox32f* dst, size_t len) {
  if (hasHalfInstructions())
    widenByInstruction(src, dst, len);
  else
    map(
        dst, len, [](auto v) { return widenHalf(v); }, src);
}

MoxStatus checkHalf(const void* src, const void* dst, int len, int rndMode) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  return rndMode == moxRoundNearestAway ? moxStatusBadRoundMode : moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsConvert_16f32f(const Mox16f* src, Mox32f* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  widen(src, dst, len);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsConvert_32f16f(const Mox32f* src, Mox16f* dst, int len,
                                      MoxRoundMode rndMode) {
  if (const auto error = checkHalf(src, dst, len, rndMode)) return error;
  narrow(src, dst, len, rndMode == moxRoundNearestEven);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsConvert_16s16f(const Mox16s* src, Mox16f* dst, int len,
                                      MoxRoundMode rndMode) {
  if (const auto error = checkHalf(src, dst, len, rndMode)) return error;
  narrow(src, dst, len, rndMode == moxRoundNearestEven);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsConvert_16f16s_Sfs(const Mox16f* src, Mox16s* dst, int len,
                                          MoxRoundMode rndMode, int scaleFactor) {
  if (const auto error = checkHalf(src, dst, len, rndMode)) return error;
  // Through blocks of exact singles. Every mode but 1 is toward zero.
  const int mode = rndMode == moxRoundNearestEven ? moxRoundNearestEven : moxRoundZero;
  const uint32_t entry = ownGetMxcsr();
  constexpr size_t kBlock = 512;
  Mox32f singles[kBlock];
  bool mayHaveRaised = false;
  for (size_t done = 0; done < size_t(len); done += kBlock) {
    const size_t count = std::min(kBlock, size_t(len) - done);
    widen(src + done, singles, count);
    mayHaveRaised |=
        convertFloatBy<Mox16s, NaNGives::Zero, NaNGives::Zero, Rounding::NearestEven, Lanes::Any>(
            singles, dst + done, count, mode, scaleFactor,
            (entry & mxcsr::kRounding) == mxcsr::kNearest);
  }
  // The word as the kernels leave it. Below -14 the work is on integers and leaves it as it was;
  // so does the software kernel in mode 1 when it has to set nearest. Otherwise only the invalid
  // flag returns to its entry state (an infinity raises it on the way).
  const bool setsNearest = !hasHalfInstructions() && mode == moxRoundNearestEven &&
                           (entry & mxcsr::kRounding) != mxcsr::kNearest;
  if (scaleFactor < -14 || setsNearest) {
    ownRestoreMxcsr(entry);
  } else if (mayHaveRaised && !(entry & mxcsr::kInvalidFlag)) {
    const uint32_t left = ownGetMxcsr();
    if (left & mxcsr::kInvalidFlag) ownRestoreMxcsr(left & ~mxcsr::kInvalidFlag);
  }
  return moxStatusOk;
}
