// Complex vectors taken apart into planes of their parts, and put together again. Every value is
// moved bit for bit.
#include "frame/checks.h"
#include "kernels/loops.h"
#include "mox/complex.h"

using namespace mox;

namespace {

template <bool Imaginary, class C>
void copyPart(const C* src, PartOf<C>* dst, int len) {
  map(
      dst, len, [](auto z) { return Imaginary ? oddLanes(z) : evenLanes(z); }, src);
}

template <bool Imaginary, class C>
MoxStatus part(const C* src, PartOf<C>* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  copyPart<Imaginary>(src, dst, len);
  return moxStatusOk;
}

template <class C>
MoxStatus bothParts(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm, int len) {
  if (const auto error = checkArrays(len, src, dstRe, dstIm)) return error;
  copyPart<false>(src, dstRe, len);
  copyPart<true>(src, dstIm, len);
  return moxStatusOk;
}

template <class T>
MoxStatus assemble(const T* srcRe, const T* srcIm, ComplexOf<T>* dst, int len) {
  if (const auto error = checkArrays(len, dst)) return error;
  if (!srcRe && !srcIm) return moxStatusNullPointer;
  // A missing plane is all bits clear.
  const auto withZeros = [](auto part, bool imaginary) {
    const decltype(part) zero = T{0};
    return imaginary ? interleave(zero, part) : interleave(part, zero);
  };
  if (!srcIm)
    map(
        dst, len, [&](auto re) { return withZeros(re, false); }, srcRe);
  else if (!srcRe)
    map(
        dst, len, [&](auto im) { return withZeros(im, true); }, srcIm);
  else
    map(
        dst, len, [](auto re, auto im) { return interleave(re, im); }, srcRe, srcIm);
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsReal_16sc(const Mox16sc* src, Mox16s* dstRe, int len) {
  return part<false>(src, dstRe, len);
}

MoxStatus MOX_CALL moxsReal_32fc(const Mox32fc* src, Mox32f* dstRe, int len) {
  return part<false>(src, dstRe, len);
}

MoxStatus MOX_CALL moxsReal_64fc(const Mox64fc* src, Mox64f* dstRe, int len) {
  return part<false>(src, dstRe, len);
}

MoxStatus MOX_CALL moxsImag_16sc(const Mox16sc* src, Mox16s* dstIm, int len) {
  return part<true>(src, dstIm, len);
}

MoxStatus MOX_CALL moxsImag_32fc(const Mox32fc* src, Mox32f* dstIm, int len) {
  return part<true>(src, dstIm, len);
}

MoxStatus MOX_CALL moxsImag_64fc(const Mox64fc* src, Mox64f* dstIm, int len) {
  return part<true>(src, dstIm, len);
}

MoxStatus MOX_CALL moxsCplxToReal_16sc(const Mox16sc* src, Mox16s* dstRe, Mox16s* dstIm, int len) {
  return bothParts(src, dstRe, dstIm, len);
}

MoxStatus MOX_CALL moxsCplxToReal_32fc(const Mox32fc* src, Mox32f* dstRe, Mox32f* dstIm, int len) {
  return bothParts(src, dstRe, dstIm, len);
}

MoxStatus MOX_CALL moxsCplxToReal_64fc(const Mox64fc* src, Mox64f* dstRe, Mox64f* dstIm, int len) {
  return bothParts(src, dstRe, dstIm, len);
}

MoxStatus MOX_CALL moxsRealToCplx_16s(const Mox16s* srcRe, const Mox16s* srcIm, Mox16sc* dst,
                                      int len) {
  return assemble(srcRe, srcIm, dst, len);
}

MoxStatus MOX_CALL moxsRealToCplx_32f(const Mox32f* srcRe, const Mox32f* srcIm, Mox32fc* dst,
                                      int len) {
  return assemble(srcRe, srcIm, dst, len);
}

MoxStatus MOX_CALL moxsRealToCplx_64f(const Mox64f* srcRe, const Mox64f* srcIm, Mox64fc* dst,
                                      int len) {
  return assemble(srcRe, srcIm, dst, len);
}
