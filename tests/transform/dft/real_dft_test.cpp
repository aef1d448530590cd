// The real DFT exports against the defining sums, in the three packings and on every path.
#include <cmath>
#include <vector>

#include "mox/dft.h"
#include "support/allocations.h"
#include "support/guarded.h"
#include "support/signals.h"
#include "transform/dft_reference.h"

namespace mox::test {
namespace {

template <class T>
struct Api;

template <>
struct Api<Mox32f> {
  using State = MoxsDFTState_R_32f;
  static constexpr auto getSize = moxsDFTGetSize_R_32f;
  static constexpr auto init = moxsDFTInit_R_32f;
  static constexpr auto initAlloc = moxsDFTInitAlloc_R_32f;
  static constexpr auto release = moxsDFTFree_R_32f;
  static constexpr auto bufSize = moxsDFTGetBufSize_R_32f;
  static constexpr auto fwd = {moxsDFTFwd_RToPerm_32f, moxsDFTFwd_RToPack_32f,
                               moxsDFTFwd_RToCCS_32f};
  static constexpr auto inv = {moxsDFTInv_PermToR_32f, moxsDFTInv_PackToR_32f,
                               moxsDFTInv_CCSToR_32f};
};

template <>
struct Api<Mox64f> {
  using State = MoxsDFTState_R_64f;
  static constexpr auto getSize = moxsDFTGetSize_R_64f;
  static constexpr auto init = moxsDFTInit_R_64f;
  static constexpr auto initAlloc = moxsDFTInitAlloc_R_64f;
  static constexpr auto release = moxsDFTFree_R_64f;
  static constexpr auto bufSize = moxsDFTGetBufSize_R_64f;
  static constexpr auto fwd = {moxsDFTFwd_RToPerm_64f, moxsDFTFwd_RToPack_64f,
                               moxsDFTFwd_RToCCS_64f};
  static constexpr auto inv = {moxsDFTInv_PermToR_64f, moxsDFTInv_PackToR_64f,
                               moxsDFTInv_CCSToR_64f};
};

enum Packing { kPerm, kPack, kCcs };

// A Perm spectrum in packing p; the CCS slots that the inverse ignores get `filler`.
template <class V>
std::vector<V> packed(const std::vector<V>& perm, int p, V filler = 0) {
  const size_t n = perm.size();
  if (p == kPerm || (p == kPack && n % 2 == 1)) return perm;
  std::vector<V> out{perm[0]};
  const size_t first = n % 2 == 0 ? 2 : 1;
  if (p == kCcs) out.push_back(filler);
  out.insert(out.end(), perm.begin() + first, perm.end());
  if (n % 2 == 0) {
    out.push_back(perm[1]);
    if (p == kCcs) out.push_back(filler);
  }
  return out;
}

size_t packedCount(int n, int p) { return p == kCcs ? n + 2 - n % 2 : n; }

int workOf(const auto* state, auto bufSize) {
  int work = -1;
  EXPECT_EQ(bufSize(state, &work), moxStatusOk);
  return work;
}

// One length in both directions, every packing and every flag: through InitAlloc with a null
// buffer and out of place, through Init at an unaligned address with the caller's buffer in place.
template <class T>
void expectTransforms(int n) {
  using A = Api<T>;
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const auto x = randomSignal<T>(n, n + 3);
  const std::vector<long double> spectrum =
      permOf((n & (n - 1)) == 0 ? exactFft(x, -1) : exactDft(x, -1));
  const auto perm = randomSignal<T>(n, n + 5);
  const auto full = spectrumOfPerm(perm);
  const std::vector<long double> samples =
      realPartsOf((n & (n - 1)) == 0 ? exactFft(full, 1) : exactDft(full, 1));
  const long double inverseN = 1.0L / n, root = 1.0L / std::sqrt(static_cast<long double>(n));
  struct Flag {
    int flag;
    long double fwd, inv;
  };
  for (const Flag f : {Flag{moxFFTScaleNone, 1, 1}, Flag{moxFFTScaleFwd, inverseN, 1},
                       Flag{moxFFTScaleInv, 1, inverseN}, Flag{moxFFTScaleSqrt, root, root}}) {
    SCOPED_TRACE(testing::Message() << "flag " << f.flag);
    typename A::State* state = nullptr;
    ASSERT_EQ(A::initAlloc(&state, n, f.flag, moxHintNone), moxStatusOk);
    int spec = 0, initSize = 0, buffer = 0;
    ASSERT_EQ(A::getSize(n, f.flag, moxHintNone, &spec, &initSize, &buffer), moxStatusOk);
    std::vector<Mox8u> memory(spec + 1), initBuffer(initSize + 1);
    ASSERT_EQ(A::init(n, f.flag, moxHintNone, memory.data() + 1, initBuffer.data() + 1),
              moxStatusOk);
    auto* placed = reinterpret_cast<typename A::State*>(memory.data() + 1);
    const int work = workOf(placed, A::bufSize);
    EXPECT_EQ(work, workOf(state, A::bufSize));
    EXPECT_GE(buffer, work);
    Guarded<Mox8u> caller(work + 1);
    for (int p = kPerm; p <= kCcs; ++p) {
      SCOPED_TRACE(testing::Message() << "packing " << p);
      const size_t count = packedCount(n, p);
      std::vector<long double> expected = packed(spectrum, p);
      for (auto& value : expected) value *= f.fwd;
      Guarded<T> src(x), dst(count);
      ASSERT_EQ(A::fwd.begin()[p](src, dst, state, nullptr), moxStatusOk);
      EXPECT_TRUE(nearPeak(dst, expected, kTransformTolerance<T>));
      EXPECT_TRUE(sameValues(src, x));
      std::vector<T> room = x;
      room.resize(count);
      Guarded<T> inPlace(room);
      ASSERT_EQ(A::fwd.begin()[p](inPlace, inPlace, placed, caller.data() + 1), moxStatusOk);
      EXPECT_TRUE(sameValues(inPlace, dst));

      std::vector<long double> back = samples;
      for (auto& value : back) value *= f.inv;
      const std::vector<T> input = packed(perm, p, T(1e6));
      Guarded<T> spectrumIn(input), out(n), again(input);
      ASSERT_EQ(A::inv.begin()[p](spectrumIn, out, state, nullptr), moxStatusOk);
      EXPECT_TRUE(nearPeak(out, back, kTransformTolerance<T>));
      EXPECT_TRUE(sameValues(spectrumIn, input));
      ASSERT_EQ(A::inv.begin()[p](again, again, placed, caller.data() + 1), moxStatusOk);
      EXPECT_TRUE(sameValues(std::vector<T>(again.begin(), again.begin() + n), out.values()));
    }
    EXPECT_EQ(A::release(state), moxStatusOk);
  }
}

TEST(RealDft, EveryPathAgainstTheDefiningSum) {
  // Codelets; even lengths through half-length codelets, mixed radix, direct sums and chirp-z;
  // powers of two; odd lengths through mixed radix (generic radices, depth first), direct sums
  // and chirp-z. In double precision also half lengths whose plans in quads work in the caller's
  // buffer, with first passes of 16, 4 and 8 points.
  for (const int n :
       {1, 2, 3, 8, 15, 16, 18, 32, 34, 106, 360, 1000, 4096, 17, 45, 51, 53, 135, 969, 2025, 1155})
    expectTransforms<Mox32f>(n);
  for (const int n : {1, 16, 18, 178, 194, 212, 64, 89, 97, 675, 1125, 288, 1000, 400})
    expectTransforms<Mox64f>(n);
}

// The generic odd radices in single precision add their terms in one running sum from x[0] (R_0
// in the inverse): with these three samples, bin 1 of 51 points sums 1 + 0.6 2^-24 + 0.6 2^-24 in
// that order, which rounds to 1 at each step, where two partial sums joined at the end would round
// up.
TEST(RealDft, GenericRadixSumsRunFromTheCentre) {
  constexpr int kN = 51;
  std::vector<Mox32f> x(kN, 0);
  const long double pi = 3.14159265358979323846264338327950288L;
  x[0] = 1;
  x[6] = static_cast<Mox32f>(0.6L * 0x1p-24L / std::cos(4 * pi / 17));
  x[12] = static_cast<Mox32f>(0.6L * 0x1p-24L / std::cos(8 * pi / 17));
  MoxsDFTState_R_32f* state = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_R_32f(&state, kN, moxFFTScaleNone, moxHintNone), moxStatusOk);
  Guarded<Mox32f> src(x), dst(kN);
  ASSERT_EQ(moxsDFTFwd_RToPerm_32f(src, dst, state, nullptr), moxStatusOk);
  EXPECT_EQ(dst[1], 1.0f);
  // The inverse: R_0 = 3 and the same values as R_2 and R_4 reach sample 3 through sub-spectrum
  // 0 of the radix-3 stage unchanged, and A_1 = 3 + 0.6 2^-23 + 0.6 2^-23 there, from R_0 on.
  std::vector<Mox32f> perm(kN, 0);
  perm[0] = 3, perm[3] = x[6], perm[7] = x[12];
  Guarded<Mox32f> spectrum(perm), samples(kN);
  ASSERT_EQ(moxsDFTInv_PermToR_32f(spectrum, samples, state, nullptr), moxStatusOk);
  EXPECT_EQ(samples[3], 3.0f);
  EXPECT_EQ(moxsDFTFree_R_32f(state), moxStatusOk);
}

// The chirp-z inverse of a real plan is the real part of the forward chirp-z transform of the
// conjugate spectrum, (R_0, +0), (R_k, -I_k) and (R_k, I_k) at n - k: bit for bit what the
// complex plan of the same length gives for that input.
template <class T, class Complex, class ComplexState, class RealState>
void expectChirpInverseAsStated(int n, auto complexAlloc, auto complexFwd, auto complexFree,
                                auto realAlloc, auto realInv, auto realFree) {
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const auto perm = randomSignal<T>(n, n);
  std::vector<Complex> conjugate(n);
  conjugate[0] = {perm[0], T(0)};
  for (int k = 1; 2 * k < n; ++k) {
    conjugate[k] = {perm[2 * k - 1], -perm[2 * k]};
    conjugate[n - k] = {perm[2 * k - 1], perm[2 * k]};
  }
  ComplexState* complexState = nullptr;
  RealState* realState = nullptr;
  ASSERT_EQ(complexAlloc(&complexState, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  ASSERT_EQ(realAlloc(&realState, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  Guarded<Complex> src(conjugate), transform(n);
  ASSERT_EQ(complexFwd(src, transform, complexState, nullptr), moxStatusOk);
  std::vector<T> expected(n);
  for (int i = 0; i < n; ++i) expected[i] = transform[i].re;
  Guarded<T> spectrum(perm), samples(n);
  ASSERT_EQ(realInv(spectrum, samples, realState, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(samples, expected));
  EXPECT_EQ(complexFree(complexState), moxStatusOk);
  EXPECT_EQ(realFree(realState), moxStatusOk);
}

TEST(RealDft, ChirpInverseAsStated) {
  for (const int n : {53, 97, 1009})
    expectChirpInverseAsStated<Mox32f, Mox32fc, MoxsDFTState_C_32fc, MoxsDFTState_R_32f>(
        n, moxsDFTInitAlloc_C_32fc, moxsDFTFwd_CToC_32fc, moxsDFTFree_C_32fc,
        moxsDFTInitAlloc_R_32f, moxsDFTInv_PermToR_32f, moxsDFTFree_R_32f);
  for (const int n : {97, 1009})
    expectChirpInverseAsStated<Mox64f, Mox64fc, MoxsDFTState_C_64fc, MoxsDFTState_R_64f>(
        n, moxsDFTInitAlloc_C_64fc, moxsDFTFwd_CToC_64fc, moxsDFTFree_C_64fc,
        moxsDFTInitAlloc_R_64f, moxsDFTInv_PermToR_64f, moxsDFTFree_R_64f);
}

TEST(RealDft, ShortLengthsByHand) {
  MoxsDFTState_R_32f* state = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_R_32f(&state, 2, moxFFTScaleNone, moxHintNone), moxStatusOk);
  const float x[] = {3, 5};
  float ccs[4] = {9, 9, 9, 9}, perm[2], back[2];
  ASSERT_EQ(moxsDFTFwd_RToCCS_32f(x, ccs, state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(ccs, std::vector<float>{8, 0, -2, 0}));
  ASSERT_EQ(moxsDFTFwd_RToPerm_32f(x, perm, state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(perm, std::vector<float>{8, -2}));
  ASSERT_EQ(moxsDFTInv_PermToR_32f(perm, back, state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(back, std::vector<float>{6, 10}));
  moxsDFTFree_R_32f(state);
}

// The odd real direct sums as stated, bit for bit: S_j, D_j of the pairs x_j, x_(N-j) (inverse:
// 2 R_j, 2 I_j); R_0 = x_0 + S_1 + S_2 ...; A = x_0 + sum c S, B = sum s D over the roots j k mod
// N, each as two partial sums of odd and even j added at the end, the odd last term after them.
// Both precisions: the real 64f kernels pair their terms as the 32f ones do.
template <class T>
void expectExactDirectSums(int n) {
  SCOPED_TRACE(testing::Message() << n << " points, " << sizeof(T) * 8 << " bits");
  const int h = (n - 1) / 2;
  const double theta = 6.283185307179586 / n;
  // Root m of the plan's table: the first half computed, the rest their conjugates.
  auto root = [&](int m, bool sine) {
    const int k = m <= h ? m : n - m;
    const T value =
        sine ? static_cast<T>(-std::sin(k * theta)) : static_cast<T>(std::cos(k * theta));
    return sine && m > h ? -value : value;
  };
  auto sums = [&](T centre, const std::vector<T>& s, const std::vector<T>& d, int k, T& a, T& b) {
    T a2 = 0, b2 = 0;
    a = centre, b = 0;
    int j = 1;
    for (; j + 1 <= h; j += 2) {
      a += s[j] * root(j * k % n, false), b += d[j] * root(j * k % n, true);
      a2 += s[j + 1] * root((j + 1) * k % n, false), b2 += d[j + 1] * root((j + 1) * k % n, true);
    }
    a += a2, b += b2;
    if (j <= h) a += s[j] * root(j * k % n, false), b += d[j] * root(j * k % n, true);
  };
  const auto x = randomSignal<T>(n, n + 11);
  std::vector<T> s(h + 1), d(h + 1), perm(n), back(n);
  T total = x[0];
  for (int j = 1; j <= h; ++j) s[j] = x[j] + x[n - j], d[j] = x[j] - x[n - j], total += s[j];
  perm[0] = total;
  for (int k = 1; k <= h; ++k) sums(x[0], s, d, k, perm[2 * k - 1], perm[2 * k]);
  // The inverse of the same values read as a spectrum.
  total = x[0];
  for (int j = 1; j <= h; ++j) s[j] = x[2 * j - 1] + x[2 * j - 1], d[j] = x[2 * j] + x[2 * j];
  for (int j = 1; j <= h; ++j) total += s[j];
  back[0] = total;
  for (int k = 1; k <= h; ++k) {
    T a, b;
    sums(x[0], s, d, k, a, b);
    back[k] = a + b, back[n - k] = a - b;
  }
  typename Api<T>::State* state = nullptr;
  ASSERT_EQ(Api<T>::initAlloc(&state, n, moxFFTScaleNone, moxHintNone), moxStatusOk);
  Guarded<T> src(x), spectrum(n), samples(n);
  ASSERT_EQ(Api<T>::fwd.begin()[kPerm](src, spectrum, state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(spectrum, perm));
  ASSERT_EQ(Api<T>::inv.begin()[kPerm](src, samples, state, nullptr), moxStatusOk);
  EXPECT_TRUE(sameValues(samples, back));
  EXPECT_EQ(Api<T>::release(state), moxStatusOk);
}

TEST(RealDft, DirectSumsInTheStatedOrder) {
  for (const int n : {17, 19, 47}) expectExactDirectSums<Mox32f>(n);
  for (const int n : {17, 23, 53, 89}) expectExactDirectSums<Mox64f>(n);
}

TEST(RealDft, WorkSizesOfThePaths) {
  struct Case {
    int n, work;
  };
  // Half-length codelets need none, direct sums of the half 8h + 64, odd direct sums 4N + 64.
  for (const Case c : {Case{1, 0}, Case{16, 0}, Case{18, 0}, Case{32, 0}, Case{34, 200},
                       Case{17, 132}, Case{47, 252}}) {
    SCOPED_TRACE(c.n);
    MoxsDFTState_R_32f* state = nullptr;
    ASSERT_EQ(moxsDFTInitAlloc_R_32f(&state, c.n, moxFFTScaleNone, moxHintNone), moxStatusOk);
    EXPECT_EQ(workOf(state, moxsDFTGetBufSize_R_32f), c.work);
    moxsDFTFree_R_32f(state);
  }
  MoxsDFTState_R_64f* twice = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_R_64f(&twice, 89, moxFFTScaleNone, moxHintNone), moxStatusOk);
  EXPECT_EQ(workOf(twice, moxsDFTGetBufSize_R_64f), 8 * 89 + 64);
  moxsDFTFree_R_64f(twice);
}

TEST(RealDft, SizesOfThePaths) {
  struct Case {
    bool single;
    int n, spec, init, buffer;
  };
  // The record's 576 bytes, then: two recombination tables and the half-length codelet (18); the
  // tables and a direct sum of 17 (34); an odd direct sum (17); stages 3 and 3 with first pass
  // 5 and work (45 + 0) 8 + 128 (45). Each size has 64 bytes for aligning.
  for (const Case c : {Case{true, 1, 640, 0, 0}, Case{true, 18, 768, 256, 0},
                       Case{true, 34, 1216, 384, 256}, Case{true, 17, 960, 256, 192},
                       Case{true, 45, 1216, 448, 576}, Case{false, 18, 896, 384, 0}}) {
    SCOPED_TRACE(c.n);
    int spec = -1, init = -1, buffer = -1;
    ASSERT_EQ(c.single
                  ? moxsDFTGetSize_R_32f(c.n, moxFFTScaleNone, moxHintNone, &spec, &init, &buffer)
                  : moxsDFTGetSize_R_64f(c.n, moxFFTScaleNone, moxHintNone, &spec, &init, &buffer),
              moxStatusOk);
    EXPECT_EQ(spec, c.spec);
    EXPECT_EQ(init, c.init);
    EXPECT_EQ(buffer, c.buffer);
  }
}

TEST(RealDft, LengthsWithoutPlan) {
  struct Case {
    bool single;
    int n;
    MoxStatus status;
  };
  // Too long; even lengths without small factors whose chirp-z sizes pass an int; the FFT's.
  for (const Case c :
       {Case{true, 134217727, moxStatusBadLength}, Case{true, 2 * 67108859, moxStatusBadLength},
        Case{false, 2 * 33554393, moxStatusBadLength}, Case{true, 67108859, moxStatusBadLength},
        Case{true, 1 << 30, moxStatusBadFFTOrder}, Case{true, 0, moxStatusBadLength}}) {
    SCOPED_TRACE(c.n);
    int spec = -1, init = -1, buffer = -1;
    EXPECT_EQ(c.single
                  ? moxsDFTGetSize_R_32f(c.n, moxFFTScaleNone, moxHintNone, &spec, &init, &buffer)
                  : moxsDFTGetSize_R_64f(c.n, moxFFTScaleNone, moxHintNone, &spec, &init, &buffer),
              c.status);
    // The cells are written from the length check on, so not for a length below 1.
    EXPECT_EQ(spec, c.n > 0 ? 640 : -1);
    EXPECT_EQ(init, c.n > 0 ? 0 : -1);
    EXPECT_EQ(buffer, c.n > 0 ? 0 : -1);
    std::vector<Mox8u> memory(640);
    Guarded<Mox8u> initBuffer(64);
    EXPECT_EQ(c.single
                  ? moxsDFTInit_R_32f(c.n, moxFFTScaleNone, moxHintNone, memory.data(), initBuffer)
                  : moxsDFTInit_R_64f(c.n, moxFFTScaleNone, moxHintNone, memory.data(), initBuffer),
              c.status);
    EXPECT_TRUE(initBuffer.untouched());
    const AllocationWatch watch;
    MoxsDFTState_R_32f* single = nullptr;
    MoxsDFTState_R_64f* twice = nullptr;
    EXPECT_EQ(c.single ? moxsDFTInitAlloc_R_32f(&single, c.n, moxFFTScaleNone, moxHintNone)
                       : moxsDFTInitAlloc_R_64f(&twice, c.n, moxFFTScaleNone, moxHintNone),
              c.status);
    EXPECT_EQ(single, nullptr);
    EXPECT_EQ(twice, nullptr);
    EXPECT_EQ(watch.liveBlocks(), 0);
  }
}

TEST(RealDft, BadArgumentsWriteNothing) {
  MoxsDFTState_R_32f* single = nullptr;
  EXPECT_EQ(moxsDFTInitAlloc_R_32f(&single, 100, 3, moxHintNone), moxStatusBadScalingFlag);
  EXPECT_EQ(single, nullptr);
  ASSERT_EQ(moxsDFTInitAlloc_R_32f(&single, 100, moxFFTScaleFwd, moxHintNone), moxStatusOk);
  MoxsDFTState_C_32fc* complex = nullptr;
  ASSERT_EQ(moxsDFTInitAlloc_C_32fc(&complex, 100, moxFFTScaleFwd, moxHintNone), moxStatusOk);
  auto* wrong = reinterpret_cast<MoxsDFTState_R_32f*>(complex);
  Guarded<Mox32f> src(100), dst(102);
  EXPECT_EQ(moxsDFTFwd_RToCCS_32f(src, dst, nullptr, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTFwd_RToCCS_32f(nullptr, nullptr, wrong, nullptr), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTInv_PackToR_32f(nullptr, dst, single, nullptr), moxStatusNullPointer);
  EXPECT_EQ(moxsDFTInv_PackToR_32f(src, nullptr, single, nullptr), moxStatusNullPointer);
  EXPECT_TRUE(dst.untouched());
  int cell = 0;
  EXPECT_EQ(moxsDFTGetBufSize_R_32f(wrong, &cell), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTFree_R_32f(wrong), moxStatusBadStateId);
  EXPECT_EQ(moxsDFTFree_C_32fc(reinterpret_cast<MoxsDFTState_C_32fc*>(single)),
            moxStatusBadStateId);
  EXPECT_EQ(moxsDFTFree_R_32f(single), moxStatusOk);
  EXPECT_EQ(moxsDFTFree_C_32fc(complex), moxStatusOk);
}

TEST(RealDft, AllocationsAreReleasedOnEveryPath) {
  for (const int n : {12, 360, 97, 106, 4096, 45}) {
    SCOPED_TRACE(n);
    expectAllocationFailuresHandled([n] {
      MoxsDFTState_R_32f* state = nullptr;
      const MoxStatus status = moxsDFTInitAlloc_R_32f(&state, n, moxFFTScaleInv, moxHintNone);
      if (status) return status;
      std::vector<Mox32f> data(n + 2);
      const MoxStatus transform = moxsDFTInv_CCSToR_32f(data.data(), data.data(), state, nullptr);
      moxsDFTFree_R_32f(state);
      return transform;
    });
  }
}

}  // namespace
}  // namespace mox::test
