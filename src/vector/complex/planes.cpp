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

// The real pass over the whole vector, then the imaginary one: the order that overlapping arrays
// see.
template <class C>
[[gnu::noinline]] void copyPartsInTurn(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm, int len) {
  copyPart<false>(src, dstRe, len);
  copyPart<true>(src, dstIm, len);
}

template <bool Imaginary, class C>
MoxStatus part(const C* src, PartOf<C>* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  copyPart<Imaginary>(src, dst, len);
  return moxStatusOk;
}

// Both planes of a step of elements, stored by store(plane, part).
template <class Z, class Part, class Store>
MOX_INLINE void splitStep(Z z, Part* dstRe, Part* dstIm, Store store) {
  store(dstRe, evenLanes(z));
  store(dstIm, oddLanes(z));
}

// The last, partial step, apart so that the loop needs no buffer on the stack.
template <int Step, class C>
[[gnu::noinline]] void splitRest(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm, size_t rest) {
  splitStep(loadPartial<Step>(src, rest), dstRe, dstIm,
            [rest](auto* to, auto part) { storePartial(to, part, rest); });
}

// Both planes in one pass, so that each element is loaded and taken apart once. Where no two of
// the arrays overlap, this gives what the real pass and then the imaginary one give.
template <class C>
MOX_INLINE void copyParts(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm, size_t len) {
  constexpr int kStep = defaultStep<PartOf<C>>;
  const size_t whole = len - len % kStep;
#pragma GCC unroll 2
  for (size_t i = 0; i < whole; i += kStep) {
    splitStep(loadElements<kStep>(src + i), dstRe + i, dstIm + i,
              [](auto* to, auto part) { part.store(to); });
  }
  if (whole < len) splitRest<kStep>(src + whole, dstRe + whole, dstIm + whole, len - whole);
}

template <class C>
MoxStatus bothParts(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm, int len) {
  if (const auto error = checkArrays(len, src, dstRe, dstIm)) return error;
  const size_t elements = static_cast<size_t>(len), planeBytes = elements * sizeof(PartOf<C>);
  if (overlap(src, elements * sizeof(C), dstRe, planeBytes) |
      overlap(src, elements * sizeof(C), dstIm, planeBytes) |
      overlap(dstRe, planeBytes, dstIm, planeBytes)) {
    copyPartsInTurn(src, dstRe, dstIm, len);
  } else {
    copyParts(src, dstRe, dstIm, elements);
  }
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
