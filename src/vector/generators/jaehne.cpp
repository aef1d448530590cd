#include "mox/generators.h"

#include <algorithm>
#include <cmath>

#include "frame/checks.h"
#include "kernels/loops.h"

namespace mox {
namespace {

constexpr double kHalfPi = 1.5707963267948966;

template <class T>
constexpr bool isUnsigned = std::is_unsigned_v<T>;

// sin(n^2 * (pi / 2) / len) * factor, rounded half away from zero for integers.
struct Chirp {
  double step, factor;

  double operator()(size_t n) const {
    const auto index = static_cast<double>(n);
    return std::sin((index * step) * index) * factor;
  }
};

MOX_INLINE int64_t roundedHalfAway(double y) {
  return static_cast<int64_t>(y < 0 ? y - 0.5 : y + 0.5);
}

// The unsigned chirp lies in [-2^(width-1), 2^(width-1)] and is shifted up by its most negative
// value, saturating where it would pass the largest element.
template <class T>
void unsignedChirp(T* dst, size_t len, const Chirp& chirp) {
  constexpr int64_t kHalfRange = int64_t{1} << (bitsOf<T> - 1);
  int64_t lowest = 0;
  bool reachesTop = false;
  for (size_t n = 0; n < len; ++n) {
    const int64_t value = roundedHalfAway(chirp(n));
    lowest = std::min(lowest, value);
    reachesTop |= value == kHalfRange;
    dst[n] = static_cast<T>(value);
  }
  if (lowest == 0) return;
  // Adding -lowest modulo 2^width is exact for all but a top value of 2^(width-1) when the bottom
  // is -2^(width-1): both wrap to 0, and the top saturates instead. Exact sines never reach both
  // peaks in one chirp, but rounded ones might.
  const auto shift = static_cast<T>(-lowest);
  const auto raise = [shift](auto v) { return v + shift; };
  map(dst, len, raise, dst);
  if (reachesTop && lowest == -kHalfRange) {
    for (size_t n = 0; n < len; ++n) {
      if (dst[n] == 0 && chirp(n) > 0) dst[n] = highestOf<T>;
    }
  }
}

template <class T>
MoxStatus jaehne(T* dst, int len, T magn) {
  if (const auto error = checkArrays(len, dst)) return error;
  if constexpr (!isUnsigned<T>) {
    if (magn < 0) return moxStatusNegativeMagnitude;
  }
  if (len == 1) {
    dst[0] = 0;
    return moxStatusOk;
  }
  const Chirp chirp{kHalfPi / len, isUnsigned<T> ? 0.5 * double(magn) : double(magn)};
  if constexpr (isFloat<T>) {
    for (int n = 0; n < len; ++n) dst[n] = static_cast<T>(chirp(n));
  } else if constexpr (isUnsigned<T>) {
    unsignedChirp(dst, len, chirp);
  } else {
    // |y| stays within magn, so rounding cannot leave the type.
    for (int n = 0; n < len; ++n) dst[n] = static_cast<T>(roundedHalfAway(chirp(n)));
  }
  return moxStatusOk;
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsVectorJaehne_8u(Mox8u* dst, int len, Mox8u magn) {
  return jaehne(dst, len, magn);
}
MoxStatus MOX_CALL moxsVectorJaehne_8s(Mox8s* dst, int len, Mox8s magn) {
  return jaehne(dst, len, magn);
}
MoxStatus MOX_CALL moxsVectorJaehne_16u(Mox16u* dst, int len, Mox16u magn) {
  return jaehne(dst, len, magn);
}
MoxStatus MOX_CALL moxsVectorJaehne_16s(Mox16s* dst, int len, Mox16s magn) {
  return jaehne(dst, len, magn);
}
MoxStatus MOX_CALL moxsVectorJaehne_32u(Mox32u* dst, int len, Mox32u magn) {
  return jaehne(dst, len, magn);
}
MoxStatus MOX_CALL moxsVectorJaehne_32s(Mox32s* dst, int len, Mox32s magn) {
  return jaehne(dst, len, magn);
}
MoxStatus MOX_CALL moxsVectorJaehne_32f(Mox32f* dst, int len, Mox32f magn) {
  return jaehne(dst, len, magn);
}
MoxStatus MOX_CALL moxsVectorJaehne_64f(Mox64f* dst, int len, Mox64f magn) {
  return jaehne(dst, len, magn);
}
