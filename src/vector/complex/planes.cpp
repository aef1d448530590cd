// Complex vectors taken apart into planes of their parts, and put together again. Every value is
// moved bit for bit.
#include <array>

#include "frame/checks.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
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

// Both planes of one step, in registers.
template <class V>
struct Planes {
  V re, im;
};

// Stores a plane's register, whatever the type of its lanes.
template <class Part, class V>
MOX_INLINE void storePlane(Part* to, V plane) {
  plane.store(reinterpret_cast<LaneOf<V>*>(to));
}

// Both planes of Count elements at src, at most a register of each. 16-bit parts are sorted
// within each register, which leaves each plane in 64-bit pieces, and the pieces of 16 elements are
// gathered in 256-bit registers of doubles; wider parts are picked out by lane.
template <int Count, class C>
MOX_INLINE auto planesInRegister(const C* src) {
  using Part = PartOf<C>;
  const auto planes = [](auto re, auto im) { return Planes<decltype(re)>{re, im}; };
  const auto z = loadElements<Count>(src);
  if constexpr (sizeof(Part) == 2 && Count == 16) {
    // Four registers of four elements each: 0 and 2 side by side, and 1 and 3.
    const auto s = shuffleBy<partsInTurn>(z, z);
    const auto side = [](auto a, auto b) { return join(bitCast<double>(a), bitCast<double>(b)); };
    const auto even = side(s.lo.lo, s.hi.lo), odd = side(s.lo.hi, s.hi.hi);
    return planes(zipLow(even, odd), zipHigh(even, odd));
  } else if constexpr (sizeof(Part) == 2) {
    const auto pieces = bitCast<Mox64u>(shuffleBy<partsInTurn>(z, z));
    return planes(bitCast<Part>(evenLanes(pieces)), bitCast<Part>(oddLanes(pieces)));
  } else if constexpr (sizeof(Part) == 4 && Count == 8) {
    // As evenLanes and oddLanes, with the halves gathered by permutations of the two registers,
    // each loaded once. Left to itself, the compiler reads a register again for each permutation
    // that takes it, which made 32 elements slower by a twentieth: loads bound this, not shuffles.
    const auto lo = detail::inRegister(z.lo), hi = detail::inRegister(z.hi);
    const auto a = decltype(lo)::fromRaw(_mm256_permute2f128_ps(lo.raw, hi.raw, 0x20));
    const auto b = decltype(lo)::fromRaw(_mm256_permute2f128_ps(lo.raw, hi.raw, 0x31));
    return planes(unzipEven(a, b), unzipOdd(a, b));
  } else {
    return planes(evenLanes(z), oddLanes(z));
  }
}

// Both planes of Count elements at src: more than a register of each, register by register.
template <int Count, class C>
MOX_INLINE auto planesOf(const C* src) {
  if constexpr (Count * sizeof(PartOf<C>) > 32) {
    const auto low = planesOf<Count / 2>(src), high = planesOf<Count / 2>(src + Count / 2);
    return Planes<decltype(join(low.re, high.re))>{join(low.re, high.re), join(low.im, high.im)};
  } else {
    return planesInRegister<Count>(src);
  }
}

template <int Count, class C>
MOX_INLINE void splitStep(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm) {
  const auto planes = planesOf<Count>(src);
  storePlane(dstRe, planes.re);
  storePlane(dstIm, planes.im);
}

// A step in registers: 16 elements of 16-bit and 32-bit parts, so that 17 to 32 of either take
// the shortest road below (8 to 16 singles then take a jump there and back, a few cycles), and 32
// bytes of each plane of wider parts, for which 64 made 8 elements half again as slow.
template <class C>
constexpr size_t kSplitStep = sizeof(PartOf<C>) <= 4 ? 16 : 32 / sizeof(PartOf<C>);

// A step of the loop over long arrays: 32 bytes of each plane, 64 of the source.
template <class C>
constexpr size_t kLoopStep = 32 / sizeof(PartOf<C>);

// Steps at the given element offsets, all loaded before anything is stored, and then the whole
// real plane stored before the imaginary one. Where neither plane shares a byte with the source,
// that is what the real pass and then the imaginary one give, even if the planes overlap.
template <int Count, class C, class... Offset>
MOX_INLINE void splitInRegisters(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm,
                                 Offset... offsets) {
  const std::array steps{planesOf<Count>(src + offsets)...};
  size_t step = 0;
  (storePlane(dstRe + offsets, steps[step++].re), ...);
  step = 0;
  (storePlane(dstIm + offsets, steps[step++].im), ...);
}

// The first two steps and the last two, overlapping where there are fewer than four: the last two
// are addressed from the ends of the arrays, where the compiler folds their offsets into the
// instructions.
template <class C>
MOX_INLINE void splitFourInRegisters(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm,
                                     size_t elements) {
  constexpr size_t kStep = kSplitStep<C>;
  const C* const srcEnd = src + elements;
  PartOf<C>* const reEnd = dstRe + elements;
  PartOf<C>* const imEnd = dstIm + elements;
  const std::array steps{planesOf<kStep>(src), planesOf<kStep>(src + kStep),
                         planesOf<kStep>(srcEnd - 2 * kStep), planesOf<kStep>(srcEnd - kStep)};
  storePlane(dstRe, steps[0].re);
  storePlane(dstRe + kStep, steps[1].re);
  storePlane(reEnd - 2 * kStep, steps[2].re);
  storePlane(reEnd - kStep, steps[3].re);
  storePlane(dstIm, steps[0].im);
  storePlane(dstIm + kStep, steps[1].im);
  storePlane(imEnd - 2 * kStep, steps[2].im);
  storePlane(imEnd - kStep, steps[3].im);
}

// Whether no two of the arrays share a byte.
template <class C>
MOX_INLINE bool apart(const C* src, const PartOf<C>* dstRe, const PartOf<C>* dstIm,
                      size_t elements) {
  const size_t srcBytes = elements * sizeof(C), planeBytes = elements * sizeof(PartOf<C>);
  return !overlap(src, srcBytes, dstRe, planeBytes) && !overlap(src, srcBytes, dstIm, planeBytes) &&
         !overlap(dstRe, planeBytes, dstIm, planeBytes);
}

// Whether neither plane shares a byte with a source of Steps steps or fewer. A plane that starts
// at least that many source bytes away, on either side, cannot, which needs no product of the
// length; nearer planes are measured.
template <int Steps, class C>
MOX_INLINE bool apartFromSource(const C* src, const PartOf<C>* dstRe, const PartOf<C>* dstIm,
                                size_t elements) {
  constexpr uintptr_t kSpan = Steps * kSplitStep<C> * sizeof(C);
  const auto far = [src](const void* plane) MOX_INLINE_LAMBDA {
    return reinterpret_cast<uintptr_t>(plane) - reinterpret_cast<uintptr_t>(src) + (kSpan - 1) >=
           2 * kSpan - 1;
  };
  if (far(dstRe) && far(dstIm)) [[likely]]
    return true;
  const size_t srcBytes = elements * sizeof(C), planeBytes = elements * sizeof(PartOf<C>);
  return !overlap(src, srcBytes, dstRe, planeBytes) && !overlap(src, srcBytes, dstIm, planeBytes);
}

// Two pieces of Count elements in registers, the second overlapping the first, where there are
// that many; else the same with pieces of half as many, down to 16 bytes of each plane. Returns
// whether it split them.
template <size_t Count, class C>
MOX_INLINE bool splitInHalves(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm, size_t elements) {
  if (elements >= Count) [[likely]] {
    splitInRegisters<Count>(src, dstRe, dstIm, size_t{0}, elements - Count);
    return true;
  }
  if constexpr (Count * sizeof(PartOf<C>) > 16)
    return splitInHalves<Count / 2>(src, dstRe, dstIm, elements);
  return false;
}

// Whether the export splits half a step to a step itself, in two overlapping half steps: for
// singles, whose step of 16 would otherwise send 8 to 16 of them the long way through splitFew.
template <class C>
constexpr bool kHalfStepsInline = sizeof(PartOf<C>) == 4;

// The fewest elements that the export splits in registers itself.
template <class C>
constexpr size_t kFewest = kHalfStepsInline<C> ? kSplitStep<C> / 2 : kSplitStep<C>;

// Fewer elements than the export splits itself: two overlapping pieces in registers, or fewer than
// 16 bytes of each plane one element at a time, which needs planes apart from each other too.
template <class C>
[[gnu::noinline]] MoxStatus splitFew(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm,
                                     size_t elements) {
  if (!apartFromSource<1>(src, dstRe, dstIm, elements)) [[unlikely]]
    return copyPartsInTurn(src, dstRe, dstIm, static_cast<int>(elements));
  if (splitInHalves<kFewest<C> / 2>(src, dstRe, dstIm, elements)) [[likely]]
    return moxStatusOk;
  const size_t planeBytes = elements * sizeof(PartOf<C>);
  if (overlap(dstRe, planeBytes, dstIm, planeBytes)) [[unlikely]]
    return copyPartsInTurn(src, dstRe, dstIm, static_cast<int>(elements));
  for (size_t i = 0; i < elements; ++i) {
    dstRe[i] = src[i].re;
    dstIm[i] = src[i].im;
  }
  return moxStatusOk;
}

// More than four steps, each of which stores both planes, so that no two of the arrays may share a
// byte. The loop ends with a step that overlaps the one before (only then: after every loop, it
// made long arrays slower). Unrolled twice, the loop ran up to a quarter slower in some layouts of
// the library; four times it did not.
template <class C>
[[gnu::noinline]] MoxStatus splitInSteps(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm,
                                         size_t elements) {
  if (!apart(src, dstRe, dstIm, elements)) [[unlikely]]
    return copyPartsInTurn(src, dstRe, dstIm, static_cast<int>(elements));
  constexpr size_t kStep = kLoopStep<C>;
  const size_t whole = elements - elements % kStep, last = elements - kStep;
#pragma GCC unroll 4
  for (size_t i = 0; i < whole; i += kStep) splitStep<kStep>(src + i, dstRe + i, dstIm + i);
  if (whole != elements) splitStep<kStep>(src + last, dstRe + last, dstIm + last);
  return moxStatusOk;
}

// Two pieces of Count elements in registers, the second overlapping the first, where no plane
// shares a byte with a source of Steps steps or fewer.
template <size_t Count, int Steps, class C>
MOX_INLINE MoxStatus splitTwoInRegisters(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm,
                                         size_t elements) {
  if (!apartFromSource<Steps>(src, dstRe, dstIm, elements)) [[unlikely]]
    return copyPartsInTurn(src, dstRe, dstIm, static_cast<int>(elements));
  splitInRegisters<Count>(src, dstRe, dstIm, size_t{0}, elements - Count);
  return moxStatusOk;
}

// Three or four steps in registers, where no plane shares a byte with the source.
template <class C>
MOX_INLINE MoxStatus splitFourApart(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm,
                                    size_t elements) {
  if (!apartFromSource<4>(src, dstRe, dstIm, elements)) [[unlikely]]
    return copyPartsInTurn(src, dstRe, dstIm, static_cast<int>(elements));
  splitFourInRegisters(src, dstRe, dstIm, elements);
  return moxStatusOk;
}

// Both planes in one pass, so that each element is loaded and taken apart once. One to four steps
// run in registers, each count in a straight line of its own, the last step overlapping the
// one before: one or two steps are the first and the last, three or four the first, the second, the
// one before the last and the last. Held in registers, they need no test of the planes against
// each other, and a short call pays for every instruction before its stores and for every jump:
// one or two steps, the commonest short road, take none, and three or four one: a single test of
// the length sends both from the rest, before the test for fewer than a step, which would cost
// them a jump more. Singles take their roads in an order of their own, told below. The 256-bit
// registers take half the stores of 128-bit ones, which more than pays for clearing their upper
// halves at the end.
//
// The checks are tests apart, each a fused test and branch: combined, the compiler spends more
// instructions and a register save on them. The rarer paths are calls that the export ends by
// jumping to.
template <class C>
MOX_INLINE MoxStatus bothParts(const C* src, PartOf<C>* dstRe, PartOf<C>* dstIm, int len) {
  if (!src || !dstRe || !dstIm || len < 1) [[unlikely]]
    return checkArrays(len, src, dstRe, dstIm);
  constexpr size_t kStep = kSplitStep<C>;
  // Wraps round below one step.
  const size_t elements = static_cast<size_t>(len), last = elements - kStep;
  if constexpr (kHalfStepsInline<C>) {
    // More than one step and up to two first, with no jump: the commonest short road. Half a step
    // to a step then take a jump there and one back but no call, which splitFew would add; fewer
    // take the call, then the loop and, last, three or four steps.
    if (last - 1 < kStep) [[likely]]
      return splitTwoInRegisters<kStep, 2>(src, dstRe, dstIm, elements);
    if (elements <= kStep) [[likely]] {
      if (elements < kStep / 2) [[unlikely]]
        return splitFew(src, dstRe, dstIm, elements);
      return splitTwoInRegisters<kStep / 2, 1>(src, dstRe, dstIm, elements);
    }
    // Likely only in that the call is then the next instruction, not a jump to it.
    if (last > 3 * kStep) [[likely]]
      return splitInSteps(src, dstRe, dstIm, elements);
    return splitFourApart(src, dstRe, dstIm, elements);
  } else {
    if (last <= 3 * kStep) [[likely]] {
      if (last <= kStep) [[likely]]
        return splitTwoInRegisters<kStep, 2>(src, dstRe, dstIm, elements);
      return splitFourApart(src, dstRe, dstIm, elements);
    }
    // Likely only in that the call is then the next instruction, not a jump to it.
    if (elements < kStep) [[likely]]
      return splitFew(src, dstRe, dstIm, elements);
  }
  return splitInSteps(src, dstRe, dstIm, elements);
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
