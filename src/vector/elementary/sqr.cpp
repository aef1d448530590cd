// Squares: one template over the element type, with the scale-factor rule on the exact square.
#include "vector/elementary/sqr.h"
#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/scale.h"
#include "mox/elementary.h"

using namespace mox;

namespace {

// The exact square in lanes twice as wide (8u and 16u unsigned, 16s signed), scaled.
template <class T>
MoxStatus scaledSquare(const T* src, T* dst, int len, int scaleFactor) {
  using Exact = IntegerOfSize<2 * sizeof(T), std::is_signed_v<T>>;
  // The largest signed square is (-32768)^2 = 2^30, while unsigned squares can fill the wide type:
  // 255^2 = 65025 needs all 16 bits and 65535^2 all 32.
  constexpr int kBits = std::is_signed_v<T> ? 30 : bitsOf<Exact>;
  if (const auto error = checkArrays(len, src, dst)) return error;
  withScale<T, kBits>(scaleFactor, [=](auto scale) {
    map(
        dst, len,
        [scale](auto x) {
          // Widening must come before the product, or the square would be cut to the element's own
          // width.
          const auto wide = convert<Exact>(x);
          return scale(wide * wide);
        },
        src);
  });
  return moxStatusOk;
}

// (re^2 - im^2, 2 re im), each part exact and scaled; 2 re im by 2^-s is re im by 2^(1-s).
MoxStatus scaledComplexSquare(const Mox16sc* src, Mox16sc* dst, int len, int scaleFactor) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // The clamp keeps s - 1 from overflowing for the smallest int. It does not change results: a
  // nonzero part times 2^64 is far outside 16 bits, and one times 2^-64 far below one half.
  const int s = std::clamp(scaleFactor, -64, 64);
  withScale<Mox16s, 30>(s, [=](auto scaleReal) {
    // Doubling re im first could reach 2^31, for re = im = -32768, which a signed 32-bit lane
    // cannot hold. With 3 + 2i and s = 1, the real part is 5 / 2 before rounding and the imaginary
    // part 6 * 2^0 = 6, the same as 12 / 2.
    withScale<Mox16s, 30>(s - 1, [=](auto scaleImaginary) {
      map<8>(
          dst, len,
          [=](auto z) {
            const auto parts = deinterleave(z);
            const auto re = convert<Mox32s>(parts.re), im = convert<Mox32s>(parts.im);
            return interleave(Complex{scaleReal(re * re - im * im), scaleImaginary(re * im)});
          },
          src);
    });
  });
  return moxStatusOk;
}

// Each product rounded on its own: (re re - im im, p + p) with p = re im.
template <class T>
void squareFloats(const T* src, T* dst, int len) {
  map(
      dst, len,
      [](auto x) {
        if constexpr (isComplex<T>) {
          const auto z = deinterleave(x);
          // Doubling by addition is exact unless it overflows, so the imaginary part is rounded
          // once. If both squares in the real part overflow, their difference is inf - inf, a NaN.
          const auto product = z.re * z.im;
          return interleave(Complex{z.re * z.re - z.im * z.im, product + product});
        } else {
          return x * x;
        }
      },
      src);
}

// Adds the argument checks to squareFloats; an error returns before dst is touched.
template <class T>
MoxStatus floatSquare(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  squareFloats(src, dst, len);
  return moxStatusOk;
}

}  // namespace

// These two skip checkArrays and report nothing, so the caller must pass valid pointers and a
// valid length.
void mox::ownsSqr_32fc(const Mox32fc* src, Mox32fc* dst, int len) { squareFloats(src, dst, len); }
void mox::ownsSqr_64fc(const Mox64fc* src, Mox64fc* dst, int len) { squareFloats(src, dst, len); }

// The element type is deduced from the pointers, so the three integer types share scaledSquare.
MoxStatus MOX_CALL moxsSqr_8u_Sfs(const Mox8u* src, Mox8u* dst, int len, int scaleFactor) {
  return scaledSquare(src, dst, len, scaleFactor);
}
// The in-place forms pass one pointer as source and destination, so the templates above must keep
// working when both are the same array.
MoxStatus MOX_CALL moxsSqr_8u_ISfs(Mox8u* srcDst, int len, int scaleFactor) {
  return scaledSquare(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqr_16u_Sfs(const Mox16u* src, Mox16u* dst, int len, int scaleFactor) {
  return scaledSquare(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqr_16u_ISfs(Mox16u* srcDst, int len, int scaleFactor) {
  return scaledSquare(srcDst, srcDst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqr_16s_Sfs(const Mox16s* src, Mox16s* dst, int len, int scaleFactor) {
  return scaledSquare(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqr_16s_ISfs(Mox16s* srcDst, int len, int scaleFactor) {
  return scaledSquare(srcDst, srcDst, len, scaleFactor);
}
// Complex integers need their own routine because their two parts are scaled by different powers
// of two.
MoxStatus MOX_CALL moxsSqr_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int len, int scaleFactor) {
  return scaledComplexSquare(src, dst, len, scaleFactor);
}
MoxStatus MOX_CALL moxsSqr_16sc_ISfs(Mox16sc* srcDst, int len, int scaleFactor) {
  return scaledComplexSquare(srcDst, srcDst, len, scaleFactor);
}
// The floating-point forms take no scale factor; overflow follows IEEE arithmetic and leaves the
// status unchanged.
MoxStatus MOX_CALL moxsSqr_32f(const Mox32f* src, Mox32f* dst, int len) {
  return floatSquare(src, dst, len);
}
MoxStatus MOX_CALL moxsSqr_32f_I(Mox32f* srcDst, int len) {
  return floatSquare(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsSqr_64f(const Mox64f* src, Mox64f* dst, int len) {
  return floatSquare(src, dst, len);
}
MoxStatus MOX_CALL moxsSqr_64f_I(Mox64f* srcDst, int len) {
  return floatSquare(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsSqr_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return floatSquare(src, dst, len);
}
MoxStatus MOX_CALL moxsSqr_32fc_I(Mox32fc* srcDst, int len) {
  return floatSquare(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsSqr_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return floatSquare(src, dst, len);
}
MoxStatus MOX_CALL moxsSqr_64fc_I(Mox64fc* srcDst, int len) {
  return floatSquare(srcDst, srcDst, len);
}
