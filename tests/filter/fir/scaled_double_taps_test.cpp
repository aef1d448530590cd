// Double taps on 16- and 32-bit data, real and complex, through single-rate records, against a
// literal scalar model of the block run: chunks of 2112 (complex in place: 1056), a head filtered
// from the widened history and a rest from the samples, and the two kernels with their passes over
// groups of four taps, the complex ones summing the last m mod 4 outputs of a call of m pairwise.
// Bit for bit, on windows that cancel taps of 2^54, so that each grouping keeps other small
// products.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "mox/fir.h"
#include "mox/fir_integer.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Which grouping the model takes: the stated one, one running sum per output, or (complex) the
// four-output blocks' grouping for the tails too; the inputs must tell the last two from the first.
enum class Sums { Stated, Running, NoTails };

struct Cx {
  double re, im;
};
Cx operator+(Cx a, Cx b) { return {a.re + b.re, a.im + b.im}; }

template <class Tap, class Data>
class Model {
 public:
  static constexpr bool kComplex = isComplex<Data>;
  using Wide = std::conditional_t<kComplex, Cx, double>;

  // The caller's line runs newest first; the window of the first output starts with its L - 1
  // newest samples.
  Model(const std::vector<Tap>& taps, const std::vector<Data>& line, Sums sums)
      : taps_(taps), L_(int(taps.size())), sums_(sums) {
    for (int j = L_ - 2; j >= 0; --j) history_.push_back(widened(line[j]));
  }

  // A single-sample step: the window moves on by x.
  void step(Data x) {
    history_.push_back(widened(x));
    history_.erase(history_.begin());
  }

  std::vector<Data> block(const std::vector<Data>& x, int scaleFactor, bool inPlace) {
    const int n = int(x.size()), chunk = kComplex && inPlace ? 1056 : 2112;
    // Real: head H outputs when more than R = H + 1 samples; complex: R = H outputs beyond R.
    const int H = (L_ + 3) & ~3, room = kComplex ? H : H + 1;
    std::vector<Data> y(n);
    for (int s = 0; s < n; s += chunk) {
      const int c = std::min(chunk, n - s);
      std::vector<Wide> line = history_, sums(c);
      const auto fromLine = [&](int j) { return line[j]; };
      if (c > room) {
        for (int k = 0; k < room; ++k) line.push_back(widened(x[s + k]));
        kernel(fromLine, sums.data(), H);
        const int lag = H - L_ + 1;
        kernel([&](int j) { return widened(x[s + lag + j]); }, sums.data() + H, c - H);
      } else {
        for (int k = 0; k < c; ++k) line.push_back(widened(x[s + k]));
        kernel(fromLine, sums.data(), c);
      }
      for (int k = 0; k < c; ++k) history_.push_back(widened(x[s + k]));
      history_.erase(history_.begin(), history_.end() - (L_ - 1));
      for (int k = 0; k < c; ++k) y[s + k] = stored(sums[k], scaleFactor);
    }
    return y;
  }

 private:
  static Wide widened(Data x) {
    if constexpr (kComplex)
      return {double(x.re), double(x.im)};
    else
      return double(x);
  }

  // Nearest with ties to even after 2^-scaleFactor, saturated, part by part.
  static PartOf<Data> part(double v, int scaleFactor) {
    using Out = PartOf<Data>;
    const double scaled = std::nearbyint(std::ldexp(v, -scaleFactor));
    return Out(std::clamp(scaled, double(std::numeric_limits<Out>::min()),
                          double(std::numeric_limits<Out>::max())));
  }
  static Data stored(Wide v, int scaleFactor) {
    if constexpr (kComplex)
      return {part(v.re, scaleFactor), part(v.im, scaleFactor)};
    else
      return part(v, scaleFactor);
  }

  // r[i] = taps[L - 1 - i] meets src(k + i) for output k.
  Tap r(int i) const { return taps_[L_ - 1 - i]; }

  // The kernel with its destination on a 64-byte boundary: passes over groups of four taps from
  // r[0], the first storing its partial and each later one adding its partial to the output.
  template <class Src>
  void kernel(Src src, Wide* dst, int len) const {
    if (sums_ == Sums::Running) {
      for (int k = 0; k < len; ++k) {
        Wide acc{};
        for (int i = 0; i < L_; ++i) {
          if constexpr (kComplex)
            acc = (acc + direct(i, src(k + i))) + cross(i, src(k + i));
          else
            acc = acc + r(i) * src(k + i);
        }
        dst[k] = acc;
      }
      return;
    }
    for (int g = 0; g < L_; g += 4) {
      const int size = std::min(4, L_ - g);
      for (int k = 0; k < len; ++k) {
        Wide partial;
        if constexpr (kComplex) {
          // Four-output blocks sum four terms in order, the last len mod 4 outputs pairwise.
          const bool pairwise = sums_ == Sums::Stated && k >= (len & ~3);
          const auto terms = [&](auto term) {
            const auto t = [&](int j) { return term(g + j, src(k + g + j)); };
            if (size == 1) return t(0);
            if (size == 2) return t(0) + t(1);
            if (size == 3) return (t(0) + t(1)) + t(2);
            return pairwise ? (t(0) + t(1)) + (t(2) + t(3)) : ((t(0) + t(1)) + t(2)) + t(3);
          };
          partial = terms([&](int i, Cx x) { return direct(i, x); }) +
                    terms([&](int i, Cx x) { return cross(i, x); });
        } else {
          const auto p = [&](int j) { return r(g + j) * src(k + g + j); };
          partial = size == 1   ? p(0)
                    : size == 2 ? p(0) + p(1)
                    : size == 3 ? (p(0) + p(1)) + p(2)
                                : (p(0) + p(1)) + (p(2) + p(3));
        }
        dst[k] = g ? partial + dst[k] : partial;
      }
    }
  }

  // The direct term (tr a, tr b) and the cross term (-ti b, ti a) of r[i] on (a, b).
  Cx direct(int i, Cx x) const {
    if constexpr (kComplex) return {r(i).re * x.re, r(i).re * x.im};
    return {};
  }
  Cx cross(int i, Cx x) const {
    if constexpr (kComplex) return {-r(i).im * x.im, r(i).im * x.re};
    return {};
  }

  std::vector<Tap> taps_;
  int L_;
  Sums sums_;
  std::vector<Wide> history_;
};

// Taps that cancel: parts of about 1 in quarters, and up to four pairs of +2^54 and -2^54, which
// lose a product of 1 added to them alone and keep it added after they cancel. From 4 taps the
// first pair meets the first and third samples of a group of four, and a 1 the fourth, so that sums
// in order give 1 where the group's pairs give 0.
template <class Tap>
std::vector<Tap> cancellingTaps(int L, Random& random) {
  const auto parts = [&] {
    std::vector<double> taps(L);
    for (auto& tap : taps) tap = (random.below(9) - 4) / 4.0;
    int fixed = L;  // taps[fixed - 4 .. fixed - 1] hold the first pair and the 1
    if (L >= 4) {
      fixed = L - 4 * random.below(L / 4);
      taps[fixed - 1] = 0x1p54;
      taps[fixed - 3] = -0x1p54;
      taps[fixed - 4] = 1;
    }
    for (int pair = L >= 4; pair < std::clamp(L / 4, 1, 4) && L > 1; ++pair) {
      const int a = random.below(L), b = (a + 1 + random.below(L - 1)) % L;
      const auto free = [&](int k) { return k < fixed - 4 || k >= fixed; };
      if (!free(a) || !free(b)) continue;
      taps[a] = 0x1p54;
      taps[b] = -0x1p54;
    }
    return taps;
  };
  std::vector<Tap> taps(L);
  if constexpr (isComplex<Tap>) {
    const auto re = parts(), im = parts();
    for (int k = 0; k < L; ++k) taps[k] = {re[k], im[k]};
  } else {
    taps = parts();
  }
  return taps;
}

template <class Data>
std::vector<Data> mostlyOnes(int n, Random& random) {
  return signalFrom<Data>(n, [&] { return random.below(32) ? 1 : random.below(5) - 2; });
}

template <class TapType, class DataType, class StateType, auto InitAlloc, auto Free, auto One,
          auto Block, auto BlockInPlace>
struct Kind {
  using Tap = TapType;
  using Data = DataType;
  using State = StateType;
  static constexpr auto initAlloc = InitAlloc;
  static constexpr auto release = Free;
  static constexpr auto one = One;
  static constexpr auto block = Block;
  static constexpr auto blockInPlace = BlockInPlace;
};

using Fir64f16s =
    Kind<Mox64f, Mox16s, MoxsFIRState64f_16s, moxsFIRInitAlloc64f_16s, moxsFIRFree64f_16s,
         moxsFIROne64f_16s_Sfs, moxsFIR64f_16s_Sfs, moxsFIR64f_16s_ISfs>;
using Fir64f32s =
    Kind<Mox64f, Mox32s, MoxsFIRState64f_32s, moxsFIRInitAlloc64f_32s, moxsFIRFree64f_32s,
         moxsFIROne64f_32s_Sfs, moxsFIR64f_32s_Sfs, moxsFIR64f_32s_ISfs>;
using Fir64fc16sc =
    Kind<Mox64fc, Mox16sc, MoxsFIRState64fc_16sc, moxsFIRInitAlloc64fc_16sc, moxsFIRFree64fc_16sc,
         moxsFIROne64fc_16sc_Sfs, moxsFIR64fc_16sc_Sfs, moxsFIR64fc_16sc_ISfs>;
using Fir64fc32sc =
    Kind<Mox64fc, Mox32sc, MoxsFIRState64fc_32sc, moxsFIRInitAlloc64fc_32sc, moxsFIRFree64fc_32sc,
         moxsFIROne64fc_32sc_Sfs, moxsFIR64fc_32sc_Sfs, moxsFIR64fc_32sc_ISfs>;

template <class K>
class ScaledDoubleTaps : public testing::Test {};
using Kinds = testing::Types<Fir64f16s, Fir64f32s, Fir64fc16sc, Fir64fc32sc>;
TYPED_TEST_SUITE(ScaledDoubleTaps, Kinds);

// A record filters calls out of place at every placement, through src == dst and through _ISfs,
// mixed with single-sample steps that leave the history off its usual place, across chunk and
// head boundaries; every output equals the model's.
TYPED_TEST(ScaledDoubleTaps, BlocksFollowTheChunksHeadsAndGroups) {
  using K = TypeParam;
  using Data = typename K::Data;
  constexpr bool kComplex = isComplex<Data>;
  Random random(2604);
  int tailsDiffering = 0;
  for (const int L : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 16, 17, 31, 33, 63, 64, 70, 133}) {
    SCOPED_TRACE(L);
    const auto taps = cancellingTaps<typename K::Tap>(L, random);
    const auto line = mostlyOnes<Data>(L, random);
    typename K::State* state = nullptr;
    ASSERT_EQ(K::initAlloc(&state, taps.data(), L, line.data()), moxStatusOk);
    Model<typename K::Tap, Data> stated(taps, line, Sums::Stated),
        running(taps, line, Sums::Running), noTails(taps, line, Sums::NoTails);
    // Records with a spectrum of their taps take the FFT from 512 samples (complex: 32 taps and
    // 256 samples).
    const bool spectrum = L >= (kComplex ? 32 : 64);
    const std::vector<int> calls =
        spectrum
            ? std::vector<int>{1, 5, 40, 200, kComplex ? 255 : 511, 3, 137, 6}
            : std::vector<int>{1, 5, 40, 2112, 2113, 300, 4225, 3, 2, 2112 + L, 1057, 5001, 137};
    int differing = 0, call = 0;
    for (const int n : calls) {
      for (int step = 0; step < call % 3; ++step) {
        const Data x = mostlyOnes<Data>(1, random)[0];
        Data y;
        ASSERT_EQ(K::one(x, &y, state, 0), moxStatusOk);
        stated.step(x);
        running.step(x);
        noTails.step(x);
      }
      const auto x = mostlyOnes<Data>(n, random);
      const int scaleFactor = random.below(3) - 1, way = call % 3;
      const auto expected = stated.block(x, scaleFactor, way != 0);
      const auto plain = running.block(x, scaleFactor, way != 0);
      const auto blocks = noTails.block(x, scaleFactor, way != 0);
      for (int i = 0; i < n; ++i) {
        differing += std::memcmp(&expected[i], &plain[i], sizeof(Data)) != 0;
        tailsDiffering += std::memcmp(&expected[i], &blocks[i], sizeof(Data)) != 0;
      }
      Guarded<Data> src(x, kPlacements[call % 4]);
      switch (call++ % 3) {
        case 0: {
          Guarded<Data> dst(n, kPlacements[(call + 1) % 4]);
          ASSERT_EQ(K::block(src, dst, n, state, scaleFactor), moxStatusOk);
          EXPECT_EQ(std::memcmp(expected.data(), dst.data(), n * sizeof(Data)), 0) << n;
          break;
        }
        case 1:
          ASSERT_EQ(K::block(src, src, n, state, scaleFactor), moxStatusOk);
          EXPECT_EQ(std::memcmp(expected.data(), src.data(), n * sizeof(Data)), 0) << n;
          break;
        default:
          ASSERT_EQ(K::blockInPlace(src, n, state, scaleFactor), moxStatusOk);
          EXPECT_EQ(std::memcmp(expected.data(), src.data(), n * sizeof(Data)), 0) << n;
          break;
      }
    }
    // The inputs tell the stated sums from running ones.
    if (L >= 4) {
      EXPECT_GT(differing, 0);
    }
    K::release(state);
  }
  // And the tails of complex calls from their blocks of four.
  if (kComplex) {
    EXPECT_GT(tailsDiffering, 0);
  }
}

}  // namespace
}  // namespace mox::test
