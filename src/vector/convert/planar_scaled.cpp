// Interleaved channels of full-scale integers and planes of floats in [-1, 1]: x -> (2x + 1) /
// (2^B - 1) and back.
#include "frame/checks.h"
#include "frame/fp_control.h"
#include "kernels/vec_math.h"
#include "mox/convert.h"

using namespace mox;

namespace {

// The order of the tests decides which error wins: null planes with chanLen 0 give
// moxStatusBadLength. The table itself has to be tested before plane[c] is read.
MoxStatus checkPlanes(const void* buffer, const void* planes, const void* const* plane,
                      int nChannels, int chanLen) {
  if (!buffer) return moxStatusNullPointer;
  if (nChannels < 1 || chanLen < 1) return moxStatusBadLength;
  if (!planes) return moxStatusNullPointer;
  for (int c = 0; c < nChannels; ++c) {
    if (!plane[c]) return moxStatusNullPointer;
  }
  return moxStatusOk;
}

Mox32s read24(const Mox8u* bytes) {
  // The shift up puts bit 23 in the sign bit and the arithmetic shift down spreads it: bytes 00 00
  // 80 give 0x80000000, then -8388608.
  return static_cast<Mox32s>((bytes[0] | bytes[1] << 8 | Mox32u{bytes[2]} << 16) << 8) >> 8;
}

void write24(Mox8u* bytes, Mox32s value) {
  bytes[0] = static_cast<Mox8u>(value);
  bytes[1] = static_cast<Mox8u>(value >> 8);
  bytes[2] = static_cast<Mox8u>(value >> 16);
}

// Channel by channel: sample n of channel c lies at n * nChannels + c.
template <class Element>
void eachChannel(int nChannels, int chanLen, Element element) {
  for (int c = 0; c < nChannels; ++c) {
    // The index is formed in size_t since n * nChannels can pass the range of int. With 2
    // channels, sample 3 of channel 1 is at 7.
    for (int n = 0; n < chanLen; ++n) element(c, n, size_t(n) * size_t(nChannels) + size_t(c));
  }
}

// x clamped to [-1, 1], a NaN taken as 1, times (2^B - 1) / 2 less one half, ties to even.
template <class T>
T fullScale(T x, T halfRange) {
  // A NaN fails this comparison and becomes 1, so this step comes before the lower clamp, which
  // would make it -1.
  x = x < T(1) ? x : T(1);
  x = x > T(-1) ? x : T(-1);
  // For 16 bits, -1 gives -32767.5 - 0.5 = -32768 and 1 gives 32767, so the callers cast without
  // saturating. 0 gives -0.5, a tie that goes to 0.
  return round<Rounding::NearestEven>(x * halfRange + T(-0.5));
}

}  // namespace

MoxStatus MOX_CALL moxsSplitScaled_16s32f_D2L(const Mox16s* src, Mox32f* const* dstPlanes,
                                              int nChannels, int chanLen) {
  if (const auto error = checkPlanes(
          src, dstPlanes, reinterpret_cast<const void* const*>(dstPlanes), nChannels, chanLen))
    return error;
  eachChannel(nChannels, chanLen, [&](int c, int n, size_t i) {
    // The offset brings -32768 and 32767 to -1 and 1, up to rounding; 0 therefore gives
    // 1.5259022e-5.
    const Mox32f scaled = src[i] * 3.0518044e-5f;
    dstPlanes[c][n] = scaled + 1.5259022e-5f;
  });
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsSplitScaled_24s32f_D2L(const Mox8u* src, Mox32f* const* dstPlanes,
                                              int nChannels, int chanLen) {
  if (const auto error = checkPlanes(
          src, dstPlanes, reinterpret_cast<const void* const*>(dstPlanes), nChannels, chanLen))
    return error;
  eachChannel(nChannels, chanLen, [&](int c, int n, size_t i) {
    // Product and sum stay in double; only the store rounds to single.
    const Mox64f scaled = read24(src + 3 * i) * 1.19209296656209e-7;
    dstPlanes[c][n] = static_cast<Mox32f>(scaled + 5.96046483281045e-8);
  });
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsJoinScaled_32f16s_D2L(const Mox32f* const* srcPlanes, int nChannels,
                                             int chanLen, Mox16s* dst) {
  if (const auto error = checkPlanes(
          dst, srcPlanes, reinterpret_cast<const void* const*>(srcPlanes), nChannels, chanLen))
    return error;
  // The product and the sum round by the MXCSR too, so nearest is set around the whole loop.
  withRoundingField(mxcsr::kNearest, [&] {
    eachChannel(nChannels, chanLen, [&](int c, int n, size_t i) {
      dst[i] = static_cast<Mox16s>(fullScale(srcPlanes[c][n], 32767.5f));
    });
  });
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsJoinScaled_32f24s_D2L(const Mox32f* const* srcPlanes, int nChannels,
                                             int chanLen, Mox8u* dst) {
  if (const auto error = checkPlanes(
          dst, srcPlanes, reinterpret_cast<const void* const*>(srcPlanes), nChannels, chanLen))
    return error;
  withRoundingField(mxcsr::kNearest, [&] {
    eachChannel(nChannels, chanLen, [&](int c, int n, size_t i) {
      // A single times 8388607.5 is exact in double, as each factor has at most 24 significant
      // bits.
      write24(dst + 3 * i, static_cast<Mox32s>(fullScale<Mox64f>(srcPlanes[c][n], 8388607.5)));
    });
  });
  return moxStatusOk;
}
