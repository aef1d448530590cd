#include "mox/complex.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

template <class C>
C conjugate(C z) {
  using T = PartOf<C>;
  if constexpr (isFloat<T>)
    return {z.re, std::bit_cast<T>(std::bit_cast<UnsignedOfSize<sizeof(T)>>(z.im) ^
                                   (UnsignedOfSize<sizeof(T)>{1} << (bitsOf<T> - 1)))};
  else
    return {z.re, saturated<T>(-(long double)z.im)};
}

template <class T>
bool sameBits(const T* a, const T* b, size_t count) {
  return std::memcmp(a, b, count * sizeof(T)) == 0;
}

// Special values, whose bits must survive.
template <class C>
std::vector<C> complexCases() {
  auto values = randomSignal<C>(kCount);
  using T = PartOf<C>;
  if constexpr (isFloat<T>) {
    values[0] = {1, 0};
    values[1] = {-0.0, std::bit_cast<T>(~UnsignedOfSize<sizeof(T)>{0} >> 1)};  // a NaN
    values[2] = {INFINITY, -0.0};
  } else {
    values[0] = {5, -32768};
    values[1] = {5, 32767};
    values[2] = {-32768, 0};
  }
  return values;
}

template <class C>
void expectConj(auto conj, auto conjInPlace, auto conjFlip) {
  const auto src = complexCases<C>();
  expectMap<C>(conj, conjugate<C>, src);
  expectMapInPlace<C>(conjInPlace, conjugate<C>, src);
  for (const int len : kLengths) {
    for (const Placement placement : {kPlacements[0], kPlacements[1], kPlacements[2]}) {
      const Guarded<C> from(src.data(), len, placement);
      Guarded<C> dst(len, placement), bits(len);
      ASSERT_EQ(conjFlip(from, dst, len), moxStatusOk);
      for (int i = 0; i < len; ++i) bits[i] = conjugate(src[len - 1 - i]);
      ASSERT_TRUE(sameBits(dst.data(), bits.data(), len)) << "len " << len << ", " << placement;
      ASSERT_EQ(conj(from, dst, len), moxStatusOk);
      for (int i = 0; i < len; ++i) bits[i] = conjugate(src[i]);
      ASSERT_TRUE(sameBits(dst.data(), bits.data(), len)) << "len " << len << ", " << placement;
    }
  }
  C one{};
  EXPECT_EQ(conjFlip(nullptr, &one, 1), moxStatusNullPointer);
  EXPECT_EQ(conjFlip(&one, &one, 0), moxStatusBadLength);
}

TEST(Conj, NegatesTheImaginaryPart) {
  expectConj<Mox16sc>(moxsConj_16sc, moxsConj_16sc_I, moxsConjFlip_16sc);
  expectConj<Mox32fc>(moxsConj_32fc, moxsConj_32fc_I, moxsConjFlip_32fc);
  expectConj<Mox64fc>(moxsConj_64fc, moxsConj_64fc_I, moxsConjFlip_64fc);
}

// The whole spectrum of length n, from its bins 0 .. n/2.
template <class C>
std::vector<C> wholeSpectrum(const std::vector<C>& lower, int n) {
  std::vector<C> whole(n);
  for (int k = 0; k < n; ++k) whole[k] = k <= n / 2 ? lower[k] : conjugate(lower[n - k]);
  return whole;
}

enum Layout { kPack, kPerm };

// The packed values of bins 0 .. n/2, whose real bins have imaginary parts 0.
template <class T>
std::vector<T> packedValues(const std::vector<ComplexOf<T>>& bins, int n, Layout layout) {
  std::vector<T> values = {bins[0].re};
  if (n % 2 == 0 && layout == kPerm && n > 1) values.push_back(bins[n / 2].re);
  for (int k = 1; k < (n + 1) / 2; ++k) values.insert(values.end(), {bins[k].re, bins[k].im});
  if (n % 2 == 0 && layout == kPack) values.push_back(bins[n / 2].re);
  return values;
}

constexpr int kSpectrumLengths[] = {1,  2,  3,  4,  5,  6,  7,  9,   16,  17,
                                    33, 63, 64, 65, 67, 68, 69, 171, 172, 173};

template <class T>
void expectExpansions(auto pack, auto packInPlace, auto perm, auto permInPlace, auto ccs,
                      auto ccsInPlace) {
  using C = ComplexOf<T>;
  for (const int n : kSpectrumLengths) {
    SCOPED_TRACE(testing::Message() << "length " << n);
    auto bins = complexCases<C>();
    bins.resize(n / 2 + 1);
    // CCS keeps what its real bins hold; the packed layouts have no room for it.
    const auto withCcs = wholeSpectrum(bins, n);
    bins[0].im = 0;
    if (n % 2 == 0) bins[n / 2].im = 0;
    const auto whole = wholeSpectrum(bins, n);
    for (const Layout layout : {kPack, kPerm}) {
      const auto values = packedValues<T>(bins, n, layout);
      ASSERT_EQ(values.size(), size_t(n));
      const Guarded<T> src(values, {Placement::AtStart, 0});
      Guarded<C> dst(n);
      ASSERT_EQ((layout == kPack ? pack : perm)(src, dst, n), moxStatusOk);
      ASSERT_TRUE(sameBits(dst.data(), whole.data(), n));
      // In place, and through the out-of-place form.
      for (const bool direct : {true, false}) {
        Guarded<C> srcDst(n);
        std::memcpy(srcDst.data(), values.data(), n * sizeof(T));
        const MoxStatus status =
            direct ? (layout == kPack ? packInPlace : permInPlace)(srcDst, n)
                   : (layout == kPack ? pack : perm)(partsOf(srcDst.data()), srcDst, n);
        ASSERT_EQ(status, moxStatusOk);
        ASSERT_TRUE(sameBits(srcDst.data(), whole.data(), n)) << layout << direct;
      }
    }
    const Guarded<C> src(withCcs.data(), n / 2 + 1);
    Guarded<C> dst(n), srcDst(n);
    ASSERT_EQ(ccs(src, dst, n), moxStatusOk);
    ASSERT_TRUE(sameBits(dst.data(), withCcs.data(), n));
    std::memcpy(srcDst.data(), withCcs.data(), (n / 2 + 1) * sizeof(C));
    ASSERT_EQ(ccsInPlace(srcDst, n), moxStatusOk);
    ASSERT_TRUE(sameBits(srcDst.data(), withCcs.data(), n));
    std::memcpy(srcDst.data(), withCcs.data(), (n / 2 + 1) * sizeof(C));
    ASSERT_EQ(ccs(srcDst, srcDst, n), moxStatusOk);
    ASSERT_TRUE(sameBits(srcDst.data(), withCcs.data(), n));
  }
  T value{};
  C element{};
  EXPECT_EQ(pack(nullptr, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(perm(&value, nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(pack(&value, &element, 0), moxStatusBadLength);
  EXPECT_EQ(ccs(&element, nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(ccsInPlace(&element, 0), moxStatusBadLength);
  EXPECT_EQ(permInPlace(nullptr, 1), moxStatusNullPointer);
}

TEST(Conj, ExpandsPackedSpectra) {
  expectExpansions<Mox16s>(moxsConjPack_16sc, moxsConjPack_16sc_I, moxsConjPerm_16sc,
                           moxsConjPerm_16sc_I, moxsConjCcs_16sc, moxsConjCcs_16sc_I);
  expectExpansions<Mox32f>(moxsConjPack_32fc, moxsConjPack_32fc_I, moxsConjPerm_32fc,
                           moxsConjPerm_32fc_I, moxsConjCcs_32fc, moxsConjCcs_32fc_I);
  expectExpansions<Mox64f>(moxsConjPack_64fc, moxsConjPack_64fc_I, moxsConjPerm_64fc,
                           moxsConjPerm_64fc_I, moxsConjCcs_64fc, moxsConjCcs_64fc_I);
}

template <class C>
void expectPlanes(auto real, auto imag, auto split, auto join) {
  using T = PartOf<C>;
  const auto src = complexCases<C>();
  expectMap<T>(
      real, [](C z) { return z.re; }, src);
  expectMap<T>(
      imag, [](C z) { return z.im; }, src);
  const auto re = randomSignal<T>(kCount, 3), im = randomSignal<T>(kCount, 4);
  // A null plane is not an error, so that only the forms with one plane take the refusals.
  for (const int len : kLengths) {
    Guarded<C> dst(len, kPlacements[2]);
    ASSERT_EQ(join(Guarded<T>(re.data(), len), Guarded<T>(im.data(), len), dst, len), moxStatusOk);
    for (int i = 0; i < len; ++i)
      ASSERT_TRUE(sameBits(&dst[i].re, &re[i], 1) && sameBits(&dst[i].im, &im[i], 1));
  }
  expectMap<C>([&](const T* a, C* dst, int len) { return join(a, nullptr, dst, len); },
               [](T a) {
                 return C{a, 0};
               },
               re);
  expectMap<C>([&](const T* b, C* dst, int len) { return join(nullptr, b, dst, len); },
               [](T b) {
                 return C{0, b};
               },
               im);
  // Every length to 80, which takes each short path (up to four steps of up to 16 elements and 64
  // bytes a plane, each count of steps a road of its own, the last overlapping) with each overlap,
  // and loops of five steps of 32 bytes a plane and more, with and without a tail.
  std::vector<int> lengths = {97, 114, 131};
  for (int len = 1; len <= 80; ++len) lengths.push_back(len);
  for (const int len : lengths) {
    const Guarded<C> from(src.data(), len);
    Guarded<T> dstRe(len, kPlacements[2]), dstIm(len, kPlacements[1]);
    ASSERT_EQ(split(from, dstRe, dstIm, len), moxStatusOk);
    for (int i = 0; i < len; ++i) {
      ASSERT_TRUE(sameBits(&dstRe[i], &src[i].re, 1) && sameBits(&dstIm[i], &src[i].im, 1));
    }
  }
  // Any array null before the length, and nothing written on a refusal.
  for (const int len : {1, 0, -1}) {
    const Guarded<C> from(src.data(), 1);
    const Guarded<T> dstRe(1), dstIm(1);
    EXPECT_EQ(split(nullptr, dstRe, dstIm, len), moxStatusNullPointer) << len;
    EXPECT_EQ(split(from, nullptr, dstIm, len), moxStatusNullPointer) << len;
    EXPECT_EQ(split(from, dstRe, nullptr, len), moxStatusNullPointer) << len;
    if (len < 1) {
      EXPECT_EQ(split(from, dstRe, dstIm, len), moxStatusBadLength);
    }
    EXPECT_TRUE(dstRe.untouched() && dstIm.untouched()) << len;
  }
  C element{};
  T part{};
  EXPECT_EQ(join(nullptr, nullptr, &element, 0), moxStatusBadLength);
  EXPECT_EQ(join(nullptr, nullptr, &element, 1), moxStatusNullPointer);
  EXPECT_EQ(join(&part, &part, nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(element.re, 0);
}

TEST(Planes, MoveEveryPartBitForBit) {
  expectPlanes<Mox16sc>(moxsReal_16sc, moxsImag_16sc, moxsCplxToReal_16sc, moxsRealToCplx_16s);
  expectPlanes<Mox32fc>(moxsReal_32fc, moxsImag_32fc, moxsCplxToReal_32fc, moxsRealToCplx_32f);
  expectPlanes<Mox64fc>(moxsReal_64fc, moxsImag_64fc, moxsCplxToReal_64fc, moxsRealToCplx_64f);
}

// A real plane laid over the source: the imaginary pass reads what the real pass left.
TEST(Planes, OverlappingPlanesKeepTheOrderOfThePasses) {
  constexpr int kLen = 37;
  const auto values = randomSignal<Mox32fc>(kLen, 6);
  for (const int offset : {0, 1}) {
    std::vector<Mox32fc> buffer(values);
    std::vector<Mox32f> model(2 * kLen);
    std::memcpy(model.data(), buffer.data(), sizeof(Mox32fc) * kLen);
    Mox32f* const re = model.data() + offset;
    std::vector<Mox32f> im(kLen);
    for (int i = 0; i < kLen; ++i) re[i] = model[2 * i];
    for (int i = 0; i < kLen; ++i) im[i] = model[2 * i + 1];
    std::vector<Mox32f> dstIm(kLen);
    auto* parts = reinterpret_cast<Mox32f*>(buffer.data());
    ASSERT_EQ(moxsCplxToReal_32fc(buffer.data(), parts + offset, dstIm.data(), kLen), moxStatusOk);
    EXPECT_TRUE(sameBits(parts, model.data(), 2 * kLen)) << offset;
    EXPECT_TRUE(sameBits(dstIm.data(), im.data(), kLen)) << offset;
  }
}

// Arrays laid over each other in one buffer, in byte offsets from the source, which spans `span`
// bytes: the result is that of the real pass and then the imaginary one. Every length to 80 and two
// longer ones take each road of each element size (fewer elements than a step, one to four steps
// in registers, and the loop) with planes on the source at its ends, a byte or a part from them,
// and just clear of them.
template <class C>
void expectPassesInTurn(auto split, auto real, auto imag) {
  using T = PartOf<C>;
  struct Layout {
    ptrdiff_t re, im;
  };
  std::vector<int> lengths = {97, 131};
  for (int len = 1; len <= 80; ++len) lengths.push_back(len);
  for (const int len : lengths) {
    const ptrdiff_t span = len * ptrdiff_t{sizeof(C)}, plane = len * ptrdiff_t{sizeof(T)},
                    part = sizeof(T), far = 3 * span;
    const Layout layouts[] = {
        {0, far},                // real plane on the source's first parts
        {16 * part, far},        // real plane over later elements of the source
        {far, part},             // imaginary plane from the source's first imaginary part
        {far, 16 * part},        // imaginary plane over later elements
        {far, 0},                // imaginary plane on the source's first parts
        {part - plane, far},     // the real plane's last part on the source's first
        {1 - plane, far},        // its last byte on the source's first
        {far, span - part},      // the imaginary plane's first part on the source's last
        {far, span - 1},         // its first byte on the source's last
        {-plane, span},          // planes that touch the source, sharing no byte
        {span + part, -plane},   // both near the source, sharing no byte
        {far, far},              // planes on each other
        {far, far + part},       // planes a part apart
        {far + part, far},       // the other way round
        {far + 1, far},          // a byte apart
        {far, far + plane},      // planes that touch each other
        {far + plane, far},      // the other way round
        {far, far + plane - 1},  // planes that share a byte
    };
    const auto values = randomSignal<Mox8u>(6 * span + 16 * part, len);
    for (const Layout layout : layouts) {
      std::vector<Mox8u> both(values), inTurn(values);
      const auto src = [span](std::vector<Mox8u>& buffer) {
        return reinterpret_cast<const C*>(buffer.data() + span);
      };
      const auto at = [span](std::vector<Mox8u>& buffer, ptrdiff_t offset) {
        return reinterpret_cast<T*>(buffer.data() + span + offset);
      };
      ASSERT_EQ(split(src(both), at(both, layout.re), at(both, layout.im), len), moxStatusOk);
      ASSERT_EQ(real(src(inTurn), at(inTurn, layout.re), len), moxStatusOk);
      ASSERT_EQ(imag(src(inTurn), at(inTurn, layout.im), len), moxStatusOk);
      EXPECT_TRUE(both == inTurn) << len << ": " << layout.re << ", " << layout.im;
    }
  }
}

TEST(Planes, ArraysThatShareBytesGiveTheRealPassThenTheImaginary) {
  expectPassesInTurn<Mox16sc>(moxsCplxToReal_16sc, moxsReal_16sc, moxsImag_16sc);
  expectPassesInTurn<Mox32fc>(moxsCplxToReal_32fc, moxsReal_32fc, moxsImag_32fc);
  expectPassesInTurn<Mox64fc>(moxsCplxToReal_64fc, moxsReal_64fc, moxsImag_64fc);
}

template <class T>
void expectFlip(auto flip, auto flipInPlace) {
  const auto values = randomSignal<T>(kCount);
  for (const int len : {1, 2, 3, 4, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 131, kCount}) {
    std::vector<T> reversed(values.rbegin() + (kCount - len), values.rend());
    for (const Placement placement : kPlacements) {
      const Guarded<T> src(values.data(), len, placement);
      Guarded<T> dst(len, placement), srcDst(values.data(), len, placement);
      ASSERT_EQ(flip(src, dst, len), moxStatusOk);
      ASSERT_TRUE(sameBits(dst.data(), reversed.data(), len)) << len << ", " << placement;
      ASSERT_EQ(flipInPlace(srcDst, len), moxStatusOk);
      ASSERT_TRUE(sameBits(srcDst.data(), reversed.data(), len)) << len << ", " << placement;
      ASSERT_EQ(flip(srcDst, srcDst, len), moxStatusOk);
      ASSERT_TRUE(sameBits(srcDst.data(), values.data(), len)) << len << ", " << placement;
    }
  }
  T one{};
  EXPECT_EQ(flip(nullptr, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(flip(&one, nullptr, 1), moxStatusNullPointer);
  EXPECT_EQ(flip(nullptr, &one, 1), moxStatusNullPointer);
  EXPECT_EQ(flipInPlace(&one, 0), moxStatusBadLength);
}

TEST(Flip, ReversesWholeElements) {
  expectFlip<Mox8u>(moxsFlip_8u, moxsFlip_8u_I);
  expectFlip<Mox16u>(moxsFlip_16u, moxsFlip_16u_I);
  expectFlip<Mox32f>(moxsFlip_32f, moxsFlip_32f_I);
  expectFlip<Mox64f>(moxsFlip_64f, moxsFlip_64f_I);
  expectFlip<Mox32fc>(moxsFlip_32fc, moxsFlip_32fc_I);
  expectFlip<Mox64fc>(moxsFlip_64fc, moxsFlip_64fc_I);
}

// The product of packed spectra by their definition: which values are real bins and which pairs.
template <class T>
std::vector<T> packedProduct(const std::vector<T>& a, const std::vector<T>& b, int n, Layout layout,
                             bool conjugated, auto realProduct, auto pairProduct) {
  std::vector<T> result(n);
  std::vector<bool> done(n);
  const auto real = [&](int k) {
    result[k] = realProduct(a[k], b[k]);
    done[k] = true;
  };
  real(0);
  int first = 1;
  if (n % 2 == 0) {
    real(layout == kPack ? n - 1 : 1);
    if (layout == kPerm) first = 2;
  }
  for (int k = first; k + 1 < n && !done[k]; k += 2) {
    const T d = conjugated ? T(-b[k + 1]) : b[k + 1];
    const auto [re, im] = pairProduct(a[k], a[k + 1], b[k], d);
    result[k] = re;
    result[k + 1] = im;
  }
  return result;
}

template <class T>
void expectFloatProducts(auto mulPack, auto mulPackInPlace, auto mulPerm, auto mulPermInPlace,
                         auto mulPackConj) {
  const auto realProduct = [](T a, T b) { return a * b; };
  const auto pairProduct = [](T a, T b, T c, T d) {
    const T ac = a * c, bd = b * d, ad = a * d, bc = b * c;
    return std::pair<T, T>{ac - bd, ad + bc};
  };
  const auto a = uniformSignal<T>(kCount, -10, 10, 1), b = uniformSignal<T>(kCount, -10, 10, 2);
  for (const int n : kSpectrumLengths) {
    SCOPED_TRACE(testing::Message() << "length " << n);
    const std::vector<T> x(a.begin(), a.begin() + n), y(b.begin(), b.begin() + n);
    for (const Layout layout : {kPack, kPerm}) {
      const auto expected = packedProduct(x, y, n, layout, false, realProduct, pairProduct);
      const auto three = layout == kPack ? mulPack : mulPerm;
      const auto two = layout == kPack ? mulPackInPlace : mulPermInPlace;
      Guarded<T> src1(x), src2(y, kPlacements[2]), dst(n, kPlacements[1]);
      ASSERT_EQ(three(src1, src2, dst, n), moxStatusOk);
      ASSERT_TRUE(sameValues(dst.values(), expected));
      ASSERT_EQ(three(src1, src2, src1, n), moxStatusOk);
      ASSERT_TRUE(sameBits(src1.data(), expected.data(), n));
      ASSERT_EQ(three(src1.data(), src2, src2, n), moxStatusOk);
      const auto twice = packedProduct(expected, y, n, layout, false, realProduct, pairProduct);
      ASSERT_TRUE(sameBits(src2.data(), twice.data(), n));
      Guarded<T> srcDst(y);
      ASSERT_EQ(two(Guarded<T>(x), srcDst, n), moxStatusOk);
      ASSERT_TRUE(sameBits(srcDst.data(), expected.data(), n));
    }
    const auto conjugated = packedProduct(x, y, n, kPack, true, realProduct, pairProduct);
    Guarded<T> srcDst(y);
    ASSERT_EQ(mulPackConj(Guarded<T>(x), srcDst, n), moxStatusOk);
    ASSERT_TRUE(sameValues(srcDst.values(), conjugated));
  }
  T value = 1;
  EXPECT_EQ(mulPack(&value, nullptr, &value, 0), moxStatusNullPointer);
  EXPECT_EQ(mulPerm(&value, &value, nullptr, 0), moxStatusNullPointer);
  EXPECT_EQ(mulPackConj(&value, &value, 0), moxStatusBadLength);
}

TEST(PackedProduct, FloatsMultiplyBinsAndPairs) {
  expectFloatProducts<Mox32f>(moxsMulPack_32f, moxsMulPack_32f_I, moxsMulPerm_32f,
                              moxsMulPerm_32f_I, moxsMulPackConj_32f_I);
  expectFloatProducts<Mox64f>(moxsMulPack_64f, moxsMulPack_64f_I, moxsMulPerm_64f,
                              moxsMulPerm_64f_I, moxsMulPackConj_64f_I);
  // A conjugate product of a spectrum with itself has no imaginary part.
  std::vector<Mox32f> x = uniformSignal<Mox32f>(9, -3, 3);
  ASSERT_EQ(moxsMulPackConj_32f_I(x.data(), x.data(), 9), moxStatusOk);
  for (int k = 2; k < 9; k += 2) EXPECT_EQ(x[k], 0.0f);
}

TEST(PackedProduct, IntegersRoundDown) {
  for (const int s : kScaleFactors) {
    SCOPED_TRACE(testing::Message() << "scale factor " << s);
    const auto scaled = [s](long double exact) {
      return saturated<Mox16s>(std::floor(std::ldexp(exact, -std::clamp(s, -100, 100))));
    };
    const auto realProduct = [&](Mox16s a, Mox16s b) { return scaled((long double)a * b); };
    const auto pairProduct = [&](Mox16s a, Mox16s b, Mox16s c, Mox16s d) {
      const long double re = (long double)a * c - (long double)b * d;
      const long double im = std::min((long double)a * d + (long double)b * c, 0x1p31L - 1);
      return std::pair<Mox16s, Mox16s>{scaled(re), scaled(im)};
    };
    auto a = randomSignal<Mox16s>(kCount, 1), b = randomSignal<Mox16s>(kCount, 2);
    std::fill(a.begin() + 1, a.begin() + 5, -32768);
    std::fill(b.begin() + 1, b.begin() + 5, -32768);
    for (const int n : kSpectrumLengths) {
      const std::vector<Mox16s> x(a.begin(), a.begin() + n), y(b.begin(), b.begin() + n);
      for (const Layout layout : {kPack, kPerm}) {
        const auto expected = packedProduct(x, y, n, layout, false, realProduct, pairProduct);
        Guarded<Mox16s> dst(n), srcDst(y, kPlacements[2]);
        const auto three = layout == kPack ? moxsMulPack_16s_Sfs : moxsMulPerm_16s_Sfs;
        const auto two = layout == kPack ? moxsMulPack_16s_ISfs : moxsMulPerm_16s_ISfs;
        ASSERT_EQ(three(Guarded<Mox16s>(x), Guarded<Mox16s>(y), dst, n, s), moxStatusOk);
        ASSERT_TRUE(sameValues(dst.values(), expected)) << "length " << n << " layout " << layout;
        ASSERT_EQ(two(Guarded<Mox16s>(x), srcDst, n, s), moxStatusOk);
        ASSERT_TRUE(sameValues(srcDst.values(), expected))
            << "length " << n << " layout " << layout;
      }
    }
  }
  Mox16s value = 1;
  EXPECT_EQ(moxsMulPerm_16s_ISfs(nullptr, &value, 0, 0), moxStatusNullPointer);
  EXPECT_EQ(moxsMulPack_16s_Sfs(&value, &value, &value, 0, 0), moxStatusBadLength);
}

}  // namespace
}  // namespace mox::test
