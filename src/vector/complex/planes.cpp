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
// see. The paths apart from the common one return the status, so that the caller ends by jumping to
// them and needs no stack frame of its own.
template <class C>
[[gnu::noinline]] MoxStatus copyPartsInTurn(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm,
                                            int len) {
  copyPart<false>(src, dstRe, len);
  copyPart<true>(src, dstIm, len);
  return moxStatusOk;
}

template <bool Imaginary, class C>
MoxStatus part(const C* src, PartOf<C>* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  copyPart<Imaginary>(src, dst, len);
  return moxStatusOk;
}

// Lane i of a register of n 16-bit parts gets the part that puts the real parts of its elements
// before their imaginary parts.
constexpr int partsInTurn(int i, int n) { return i % (n / 2) * 2 + i / (n / 2); }

// Both planes of Count elements at src. 16-bit parts are sorted within each register, which
// leaves each plane in 64-bit pieces, and the pieces are gathered in registers of doubles, which
// are 256 bits wide; wider parts are picked out by lane.
template <int Count, class C>
MOX_INLINE void splitStep(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm) {
  using Part = PartOf<C>;
  const auto z = loadElements<Count>(src);
  if constexpr (sizeof(Part) == 2 && Count == 16) {
    // Four registers of four elements each: 0 and 2 side by side, and 1 and 3.
    const auto s = shuffleBy<partsInTurn>(z, z);
    const auto side = [](auto a, auto b) { return join(bitCast<double>(a), bitCast<double>(b)); };
    const auto even = side(s.lo.lo, s.hi.lo), odd = side(s.lo.hi, s.hi.hi);
    zipLow(even, odd).store(reinterpret_cast<double*>(dstRe));
    zipHigh(even, odd).store(reinterpret_cast<double*>(dstIm));
  } else if constexpr (sizeof(Part) == 2) {
    const auto pieces = bitCast<Mox64u>(shuffleBy<partsInTurn>(z, z));
    bitCast<Part>(evenLanes(pieces)).store(dstRe);
    bitCast<Part>(oddLanes(pieces)).store(dstIm);
  } else if constexpr (sizeof(Part) == 4 && Count == 8) {
    // As evenLanes and oddLanes, but the low halves are joined by a permutation of two registers,
    // which the compiler reads straight from memory: one instruction fewer than an insertion.
    const auto a = decltype(z.lo)::fromRaw(_mm256_permute2f128_ps(z.lo.raw, z.hi.raw, 0x20));
    const auto b = highHalves(z.lo, z.hi);
    unzipEven(a, b).store(dstRe);
    unzipOdd(a, b).store(dstIm);
  } else {
    evenLanes(z).store(dstRe);
    oddLanes(z).store(dstIm);
  }
}

// Fewer elements than a step: two half steps, the second overlapping the first, or fewer than a
// half step one element at a time, so that no length takes a partial step.
template <class C>
[[gnu::noinline]] MoxStatus splitShort(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm,
                                       size_t len) {
  constexpr size_t kHalf = 16 / sizeof(PartOf<C>);
  if (len < kHalf) {
    for (size_t i = 0; i < len; ++i) {
      dstRe[i] = src[i].re;
      dstIm[i] = src[i].im;
    }
    return moxStatusOk;
  }
  const size_t last = len - kHalf;
  splitStep<kHalf>(src, dstRe, dstIm);
  splitStep<kHalf>(src + last, dstRe + last, dstIm + last);
  return moxStatusOk;
}

// Both planes in one pass, so that each element is loaded and taken apart once; a length that is
// not a whole number of steps ends with a step that overlaps the one before (only then: after
// every loop, it made long arrays slower). Up to four steps run without a loop, each count in a
// straight line of its own: one or two steps are the first and the last, three or four the first,
// the second, the one before the last and the last. Where no two of the arrays overlap, this gives
// what the real pass and then the imaginary one give.
//
// The checks are tests apart, each a fused test and branch: combined, the compiler spends more
// instructions and a register save on them, which a short call pays. The rarer paths are calls
// that the export ends by jumping to. Unrolled twice, the loop ran up to a quarter slower in some
// layouts of the library; four times it did not.
template <class C>
MOX_INLINE MoxStatus bothParts(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm, int len) {
  if (!src || !dstRe || !dstIm || len < 1) [[unlikely]]
    return checkArrays(len, src, dstRe, dstIm);
  const size_t elements = static_cast<size_t>(len), srcBytes = elements * sizeof(C),
               planeBytes = elements * sizeof(PartOf<C>);
  if (overlap(src, srcBytes, dstRe, planeBytes)) [[unlikely]]
    return copyPartsInTurn(src, dstRe, dstIm, len);
  if (overlap(src, srcBytes, dstIm, planeBytes)) [[unlikely]]
    return copyPartsInTurn(src, dstRe, dstIm, len);
  if (overlap(dstRe, planeBytes, dstIm, planeBytes)) [[unlikely]]
    return copyPartsInTurn(src, dstRe, dstIm, len);
  // 32 bytes of each plane.
  constexpr size_t kStep = 32 / sizeof(PartOf<C>);
  if (elements < kStep) [[unlikely]]
    return splitShort(src, dstRe, dstIm, elements);
  const size_t last = elements - kStep;
  if (elements <= 2 * kStep) [[likely]] {
    splitStep<kStep>(src, dstRe, dstIm);
    splitStep<kStep>(src + last, dstRe + last, dstIm + last);
    return moxStatusOk;
  }
  if (elements <= 4 * kStep) [[likely]] {
    splitStep<kStep>(src, dstRe, dstIm);
    splitStep<kStep>(src + kStep, dstRe + kStep, dstIm + kStep);
    splitStep<kStep>(src + last - kStep, dstRe + last - kStep, dstIm + last - kStep);
    splitStep<kStep>(src + last, dstRe + last, dstIm + last);
    return moxStatusOk;
  }
  const size_t whole = elements - elements % kStep;
#pragma GCC unroll 4
  for (size_t i = 0; i < whole; i += kStep) splitStep<kStep>(src + i, dstRe + i, dstIm + i);
  if (whole != elements) splitStep<kStep>(src + last, dstRe + last, dstIm + last);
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
