/*
 * Conjugates complex arrays, optionally in reverse order, and rebuilds the whole spectrum of a
 * real signal from its stored half. The expansions rest on one symmetry: bin len-k is the
 * conjugate of bin k. They therefore put the stored bins in place and let mirror write the upper
 * ones through conjFlip. The packed layouts hold len real values, with the purely real bins stored
 * without their imaginary part; the Ccs form holds len/2+1 complete complex bins. In-place
 * expansion depends on the order of its steps, since output overwrites input.
 */
#include <cstring>

#include "frame/checks.h"
#include "kernels/loops.h"
#include "mox/complex.h"
#include "vector/complex/packed_spectrum.h"
#include "vector/complex/reversal.h"

using namespace mox;

namespace {

template <class T>
MoxStatus conj(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  map(dst, len, Conjugate{}, src);
  return moxStatusOk;
}

// The unchecked core, shared by the ConjFlip exports and by mirror, which calls it after its
// caller has checked the arrays.
template <class T>
void conjFlip(const T* src, T* dst, size_t count) {
  mapReversed(src, dst, count, Conjugate{});
}

template <class T>
MoxStatus checkedConjFlip(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  conjFlip(src, dst, len);
  return moxStatusOk;
}

template <class T>
void copyElements(const T* src, T* dst, size_t count) {
  map(
      dst, count, [](auto v) { return v; }, src);
}

// The bins above len/2 of the whole spectrum, from the `count` bins that lie from bin 1 on.
template <class C>
void mirror(const C* fromBin1, C* dst, size_t len, size_t count) {
  // With len 8 and 3 bins, bins 1, 2, 3 become the conjugates at 7, 6, 5; with len 7 they land at
  // 6, 5, 4. Lengths 1 and 2 have nothing to mirror.
  if (count) conjFlip(fromBin1, dst + len / 2 + 1, count);
}

// The first len values of srcDst are the input, but the array needs room for len complex elements,
// twice as much.
template <PackedLayout Layout, class C>
MoxStatus expandPackedInPlace(C* srcDst, int len) {
  using T = PartOf<C>;
  if (const auto error = checkArrays(len, srcDst)) return error;
  T* const values = partsOf(srcDst);
  const PackedBins bins = packedBins<Layout>(len);
  // Saved before any store, because later steps can overwrite its slot. With len 8 and the pairs
  // starting at value 1, it is value 7, which the move of the pairs up to bin 1 covers.
  const T lastReal = values[bins.lastRealBin];
  const auto* pairs = reinterpret_cast<const C*>(values + bins.firstPair);
  // The mirrored half lies beyond the packed values, and the pairs then move up to bin 1.
  mirror(pairs, srcDst, len, bins.pairCount);
  // Pairs that start at value 1 must move up by one value, as bin 1 starts at value 2; those that
  // start at value 2 are already there. Source and target overlap, hence memmove. The mirror reads
  // the pairs at their old place, so it has to come first.
  if (bins.firstPair == 1) std::memmove(srcDst + 1, pairs, bins.pairCount * sizeof(C));
  if (len % 2 == 0) srcDst[len / 2] = {lastReal, 0};
  // This slot is value 1 of the packed input, the real part of the first pair when the pairs start
  // there, so it may be cleared only after the mirror and the move.
  srcDst[0].im = 0;
  return moxStatusOk;
}

template <PackedLayout Layout, class T>
MoxStatus expandPacked(const T* src, ComplexOf<T>* dst, int len) {
  using C = ComplexOf<T>;
  // Equal addresses need the ordered steps of the in-place form, which makes its own check. Arrays
  // that overlap in another way are not detected.
  if (static_cast<const void*>(src) == dst) return expandPackedInPlace<Layout>(dst, len);
  if (const auto error = checkArrays(len, src, dst)) return error;
  const PackedBins bins = packedBins<Layout>(len);
  const auto* pairs = reinterpret_cast<const C*>(src + bins.firstPair);
  // Here src stays intact, so the pairs go straight to bin 1 and the order of the steps is free.
  copyElements(pairs, dst + 1, bins.pairCount);
  mirror(pairs, dst, len, bins.pairCount);
  dst[0] = {src[0], 0};
  // Only an even len has a purely real bin in the middle. With len 7, bin 3 is an ordinary pair
  // and has been copied already.
  if (len % 2 == 0) dst[len / 2] = {src[bins.lastRealBin], 0};
  return moxStatusOk;
}

// Bins 0 .. len/2 are taken as stored; those from bin 1 on below len/2 are mirrored.
size_t mirroredBinsOfCcs(int len) {
  // With len 1 or 2 no bin lies strictly between 0 and len/2; with len 8 these are bins 1 to 3.
  return len <= 2 ? 0 : packedBins<PackedLayout::Pack>(len).pairCount;
}

template <class C>
MoxStatus expandCcs(const C* src, C* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  // The stored half is len/2+1 bins, 5 for len 8 and 4 for len 7. Bins 0 and len/2 keep the
  // imaginary parts they came with, whereas the packed forms write 0.
  if (src != dst) copyElements(src, dst, len / 2 + 1);
  // Reading from src also works when src is dst: the stores begin at bin len/2+1, past the last
  // bin read.
  mirror(src + 1, dst, len, mirroredBinsOfCcs(len));
  return moxStatusOk;
}

template <class C>
MoxStatus expandCcsInPlace(C* srcDst, int len) {
  if (const auto error = checkArrays(len, srcDst)) return error;
  mirror(srcDst + 1, srcDst, len, mirroredBinsOfCcs(len));
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsConj_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return conj(src, dst, len);
}

MoxStatus MOX_CALL moxsConj_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return conj(src, dst, len);
}

MoxStatus MOX_CALL moxsConj_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return conj(src, dst, len);
}

MoxStatus MOX_CALL moxsConj_16sc_I(Mox16sc* srcDst, int len) { return conj(srcDst, srcDst, len); }

MoxStatus MOX_CALL moxsConj_32fc_I(Mox32fc* srcDst, int len) { return conj(srcDst, srcDst, len); }

MoxStatus MOX_CALL moxsConj_64fc_I(Mox64fc* srcDst, int len) { return conj(srcDst, srcDst, len); }

MoxStatus MOX_CALL moxsConjFlip_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return checkedConjFlip(src, dst, len);
}

MoxStatus MOX_CALL moxsConjFlip_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return checkedConjFlip(src, dst, len);
}

MoxStatus MOX_CALL moxsConjFlip_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return checkedConjFlip(src, dst, len);
}

// src counts real values and dst complex elements: len 8 reads 8 values and writes 8 elements, or
// 16 values.
MoxStatus MOX_CALL moxsConjPack_16sc(const Mox16s* src, Mox16sc* dst, int len) {
  return expandPacked<PackedLayout::Pack>(src, dst, len);
}

MoxStatus MOX_CALL moxsConjPack_32fc(const Mox32f* src, Mox32fc* dst, int len) {
  return expandPacked<PackedLayout::Pack>(src, dst, len);
}

MoxStatus MOX_CALL moxsConjPack_64fc(const Mox64f* src, Mox64fc* dst, int len) {
  return expandPacked<PackedLayout::Pack>(src, dst, len);
}

MoxStatus MOX_CALL moxsConjPack_16sc_I(Mox16sc* srcDst, int len) {
  return expandPackedInPlace<PackedLayout::Pack>(srcDst, len);
}

MoxStatus MOX_CALL moxsConjPack_32fc_I(Mox32fc* srcDst, int len) {
  return expandPackedInPlace<PackedLayout::Pack>(srcDst, len);
}

MoxStatus MOX_CALL moxsConjPack_64fc_I(Mox64fc* srcDst, int len) {
  return expandPackedInPlace<PackedLayout::Pack>(srcDst, len);
}

MoxStatus MOX_CALL moxsConjPerm_16sc(const Mox16s* src, Mox16sc* dst, int len) {
  return expandPacked<PackedLayout::Perm>(src, dst, len);
}

MoxStatus MOX_CALL moxsConjPerm_32fc(const Mox32f* src, Mox32fc* dst, int len) {
  return expandPacked<PackedLayout::Perm>(src, dst, len);
}

MoxStatus MOX_CALL moxsConjPerm_64fc(const Mox64f* src, Mox64fc* dst, int len) {
  return expandPacked<PackedLayout::Perm>(src, dst, len);
}

MoxStatus MOX_CALL moxsConjPerm_16sc_I(Mox16sc* srcDst, int len) {
  return expandPackedInPlace<PackedLayout::Perm>(srcDst, len);
}

MoxStatus MOX_CALL moxsConjPerm_32fc_I(Mox32fc* srcDst, int len) {
  return expandPackedInPlace<PackedLayout::Perm>(srcDst, len);
}

MoxStatus MOX_CALL moxsConjPerm_64fc_I(Mox64fc* srcDst, int len) {
  return expandPackedInPlace<PackedLayout::Perm>(srcDst, len);
}

MoxStatus MOX_CALL moxsConjCcs_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return expandCcs(src, dst, len);
}

MoxStatus MOX_CALL moxsConjCcs_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return expandCcs(src, dst, len);
}

MoxStatus MOX_CALL moxsConjCcs_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return expandCcs(src, dst, len);
}

// On entry only the first len/2+1 elements matter; the rest of the len elements are overwritten.
MoxStatus MOX_CALL moxsConjCcs_16sc_I(Mox16sc* srcDst, int len) {
  return expandCcsInPlace(srcDst, len);
}

MoxStatus MOX_CALL moxsConjCcs_32fc_I(Mox32fc* srcDst, int len) {
  return expandCcsInPlace(srcDst, len);
}

MoxStatus MOX_CALL moxsConjCcs_64fc_I(Mox64fc* srcDst, int len) {
  return expandCcsInPlace(srcDst, len);
}
