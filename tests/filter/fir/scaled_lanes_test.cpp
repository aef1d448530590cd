// Float taps on 16-bit data through a single-rate record, against a literal scalar model of the
// block run: chunks of 2112, a head filtered from the converted history and a rest from the
// samples times 65536, and the two kernels with their peels, groups of four, lanes, passes of 68
// positions and trailing running sums. Bit for bit, on windows that cancel large taps, so that
// each grouping keeps other small products.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "mox/fir_integer.h"
#include "support/guarded.h"
#include "support/signals.h"

namespace mox::test {
namespace {

// Which grouping the model takes: the stated one, or one running sum per output, which the inputs
// must tell apart from it.
enum class Sums { Stated, Running };

class Model {
 public:
  Model(const std::vector<float>& taps, const std::vector<Mox16s>& line, Sums sums)
      : h_(taps), L_(int(taps.size())), H_((L_ + 3) & ~3), sums_(sums), line_(4 * L_ + 64) {
    // The caller's line runs newest first; the record's history lies at 1 .. L - 1.
    for (int i = 0; i < L_; ++i) line_[L_ - 1 - i] = line[i];
    std::copy_n(line_.begin(), L_, line_.begin() + L_);
    const int laneLen = (L_ + 6) & ~3;
    lanes_.assign(4, std::vector<float>(laneLen, 0.0f));
    for (int j = 0; j < 4; ++j)
      for (int m = j; m < j + L_; ++m) lanes_[j][m] = h_[L_ - 1 - (m - j)];
  }

  // A single-sample step of the record: its doubled line takes x, and its window moves on.
  void step(Mox16s x) {
    line_[index_] = x;
    line_[index_ + L_] = x;
    index_ = (index_ + 1) % L_;
  }

  std::vector<Mox16s> block(const std::vector<Mox16s>& x, int scaleFactor) {
    const int n = int(x.size()), room = H_ + 1;
    std::vector<Mox16s> y(n);
    for (int s = 0; s < n; s += 2112) {
      const int c = std::min(2112, n - s), i = index_;
      index_ = 0;
      std::vector<float> work(c);
      if (c > room) {
        for (int k = 0; k < room; ++k) line_[i + L_ + k] = x[s + k];
        converted(&line_[i + 1], i + 1, work.data(), H_);
        for (int k = 0; k < L_; ++k) line_[k] = x[s + c - L_ + k];
        store(work.data(), &y[s], H_, scaleFactor);
        direct(&x[s + H_ - L_ + 1], H_ - L_ + 1, work.data(), c - H_);
        store(work.data(), &y[s + H_], c - H_, scaleFactor + 16);
      } else {
        for (int k = 0; k < c; ++k) line_[i + L_ + k] = x[s + k];
        converted(&line_[i + 1], i + 1, work.data(), c);
        store(work.data(), &y[s], c, scaleFactor);
        std::vector<float> moved(line_.begin() + i + c, line_.begin() + i + c + L_);
        std::copy(moved.begin(), moved.end(), line_.begin());
      }
    }
    std::copy_n(line_.begin(), L_, line_.begin() + L_);
    return y;
  }

 private:
  // Nearest with ties to even after 2^-scaleFactor, saturated.
  static void store(const float* v, Mox16s* y, int n, int scaleFactor) {
    for (int m = 0; m < n; ++m) {
      const double scaled = std::nearbyint(std::ldexp(double(v[m]), -scaleFactor));
      y[m] = Mox16s(std::clamp(scaled, -32768.0, 32767.0));
    }
  }

  // acc = ((taps[L-1] w[0] + taps[L-2] w[1]) + ...) + taps[0] w[L-1].
  template <class At>
  float scalar(At w) const {
    float acc = 0;
    for (int k = 0; k < L_; ++k) acc = acc + h_[L_ - 1 - k] * w(k);
    return acc;
  }

  // The lanes rule for the group of four outputs whose windows start at w(0) .. w(3), with the
  // passes starting at the given block numbers.
  template <class At>
  void lanesGroup(At w, float* out, const std::vector<int>& passes) const {
    const int blocks = int(lanes_[0].size()) / 4;
    for (size_t p = 0; p < passes.size(); ++p) {
      const int first = passes[p], end = p + 1 < passes.size() ? passes[p + 1] : blocks;
      for (int j = 0; j < 4; ++j) {
        float P[4] = {};
        for (int c = first; c < end; ++c)
          for (int q = 0; q < 4; ++q) {
            // A position that holds no tap adds a zero; its sample may lie past the windows.
            const int m = 4 * c + q;
            const float product = m >= j && m < j + L_ ? lanes_[j][m] * w(m) : 0.0f;
            P[q] = c == first ? product : P[q] + product;
          }
        const float value = (P[0] + P[2]) + (P[1] + P[3]);
        out[j] = p ? out[j] + value : value;
      }
    }
  }

  // The head kernel on converted samples; its source lies `place` floats past a 16-byte boundary.
  void converted(const float* src, int place, float* dst, int len) const {
    const auto window = [&](int i) { return [=](int k) { return src[i + k]; }; };
    if (L_ <= 15 || sums_ == Sums::Running) return replicated(window, dst, len);
    int i = 0;
    for (; (place + i) % 4 && i < len; ++i) dst[i] = scalar(window(i));
    const int n = len - i, groups = n < 8 ? 0 : n / 4 - 1;
    std::vector<int> passes;
    for (int b = 0; 4 * b < int(lanes_[0].size()); b += 17) passes.push_back(b);
    for (int g = 0; g < groups; ++g, i += 4) lanesGroup(window(i), dst + i, passes);
    for (; i < len; ++i) dst[i] = scalar(window(i));
  }

  // The rest of a chunk, from the 16-bit samples times 65536; the source lies `place` samples
  // past a 16-byte boundary.
  void direct(const Mox16s* src, int place, float* dst, int len) const {
    const auto window = [&](int i) { return [=](int k) { return 65536.0f * src[i + k]; }; };
    if (L_ <= 15 || sums_ == Sums::Running) return replicated(window, dst, len);
    int i = 0;
    for (; (place + i) % 8 && i < len; ++i) dst[i] = scalar(window(i));
    const int n = len - i, grouped = n < 8 ? 0 : n & ~3;
    // 68 positions, then 68 while r = L - 65 is 65 or more, r falling by 68 each time, then the
    // rest.
    std::vector<int> passes{0};
    int at = 68;
    for (int r = L_ - 65; r > 0; r -= 68, at += 68) passes.push_back(at / 4);
    for (const int end = i + grouped; i < end; i += 4) lanesGroup(window(i), dst + i, passes);
    for (; i < len; ++i) dst[i] = scalar(window(i));
  }

  // The replicated layout with the destination on a 16-byte boundary: fixed forms up to 4 taps,
  // then groups of four outputs and the last ones by the scalar rule. The head's grouping is free;
  // the library takes the same.
  template <class Window>
  void replicated(Window window, float* dst, int len) const {
    int i = 0;
    if (sums_ == Sums::Stated) {
      const int grouped = L_ <= 4 ? len : len & ~3;
      for (; i < grouped; ++i) {
        const auto w = window(i);
        const auto p = [&](int r) { return h_[L_ - 1 - r] * w(r); };
        if (L_ == 4) {
          dst[i] = (p(0) + p(1)) + (p(3) + p(2));
          continue;
        }
        if (L_ < 4) {
          dst[i] = scalar(w);
          continue;
        }
        float acc = 0;
        int k = 0;
        for (; L_ - k >= 4; k += 4) acc = acc + ((p(k) + p(k + 1)) + (p(k + 3) + p(k + 2)));
        if (L_ - k == 1) acc = acc + p(k);
        if (L_ - k == 2) acc = acc + (p(k) + p(k + 1));
        if (L_ - k == 3) acc = (acc + p(k + 2)) + (p(k) + p(k + 1));
        dst[i] = acc;
      }
    }
    for (; i < len; ++i) dst[i] = scalar(window(i));
  }

  std::vector<float> h_;
  int L_, H_;
  Sums sums_;
  std::vector<float> line_;
  int index_ = 0;
  std::vector<std::vector<float>> lanes_;
};

// Taps that cancel: pairs of +2^24 and -2^24 and small taps with halves and quarters; samples
// mostly 1, so that most windows cancel the large taps exactly and keep their small products or
// lose them by the order of the additions.
std::vector<float> cancellingTaps(int L, Random& random) {
  std::vector<float> taps(L);
  for (auto& tap : taps) tap = float(random.below(9) - 4) / 4;
  for (int pair = 0; pair < std::max(1, L / 4) && L > 1; ++pair) {
    // The first pair lies across the middle.
    const int a = pair ? random.below(L) : 0,
              b = (a + (pair ? 1 + random.below(L - 1) : L / 2)) % L;
    taps[a] = 16777216.0f;
    taps[b] = -16777216.0f;
  }
  return taps;
}

std::vector<Mox16s> mostlyOnes(int n, Random& random) {
  std::vector<Mox16s> x(n);
  for (auto& v : x) v = random.below(16) ? 1 : Mox16s(random.below(5) - 2);
  return x;
}

// A record filters calls out of place at every placement, through src == dst and through _ISfs,
// mixed with single-sample steps that leave the history off its usual place, across chunk and
// head boundaries; every output equals the model's.
TEST(FirScaledLanes, BlocksFollowTheChunksHeadsLanesAndPasses) {
  Random random(2603);
  for (const int L : {1, 2, 3, 4, 5, 7, 8, 12, 15, 16, 17, 19, 20, 33, 48, 63, 66, 70, 133, 134}) {
    SCOPED_TRACE(L);
    const auto taps = cancellingTaps(L, random);
    const auto line = mostlyOnes(L, random);
    MoxsFIRState32f_16s* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc32f_16s(&state, taps.data(), L, line.data()), moxStatusOk);
    Model stated(taps, line, Sums::Stated), running(taps, line, Sums::Running);
    // Records with a spectrum of their taps take the FFT from 512 samples.
    const bool spectrum = L >= 64;
    const std::vector<int> calls =
        spectrum ? std::vector<int>{1, 5, 40, 200, 511, 3, 300, 137}
                 : std::vector<int>{1, 5, 40, 2112, 2113, 300, 4225, 3, 2, 2112 + L, 5000, 137};
    int differing = 0, call = 0;
    for (const int n : calls) {
      for (int step = 0; step < call % 3; ++step) {
        const Mox16s x = mostlyOnes(1, random)[0];
        Mox16s y;
        ASSERT_EQ(moxsFIROne32f_16s_Sfs(x, &y, state, 0), moxStatusOk);
        stated.step(x);
        running.step(x);
      }
      const auto x = mostlyOnes(n, random);
      const int scaleFactor = random.below(3) - 1;
      const auto expected = stated.block(x, scaleFactor);
      const auto plain = running.block(x, scaleFactor);
      for (int i = 0; i < n; ++i) differing += expected[i] != plain[i];
      const Placement placement = kPlacements[call % 4];
      Guarded<Mox16s> src(x, placement);
      switch (call++ % 3) {
        case 0: {
          Guarded<Mox16s> dst(n, kPlacements[(call + 1) % 4]);
          ASSERT_EQ(moxsFIR32f_16s_Sfs(src, dst, n, state, scaleFactor), moxStatusOk);
          EXPECT_TRUE(std::equal(expected.begin(), expected.end(), dst.begin())) << n;
          break;
        }
        case 1:
          ASSERT_EQ(moxsFIR32f_16s_Sfs(src, src, n, state, scaleFactor), moxStatusOk);
          EXPECT_TRUE(std::equal(expected.begin(), expected.end(), src.begin())) << n;
          break;
        default:
          ASSERT_EQ(moxsFIR32f_16s_ISfs(src, n, state, scaleFactor), moxStatusOk);
          EXPECT_TRUE(std::equal(expected.begin(), expected.end(), src.begin())) << n;
          break;
      }
    }
    // The inputs tell the stated sums from running ones.
    if (L >= 4) {
      EXPECT_GT(differing, 0);
    }
    moxsFIRFree32f_16s(state);
  }
}

// Sums beyond 2^112 keep their scaled value on both parts of a chunk: taps of 2^100 on samples of
// 32767 give exact sums, which 2^-110 brings into range (65536 times them would overflow).
TEST(FirScaledLanes, LargeSumsKeepTheirScaledValue) {
  for (const int L : {5, 20}) {
    SCOPED_TRACE(L);
    const std::vector<float> taps(L, std::ldexp(1.0f, 100));
    MoxsFIRState32f_16s* state = nullptr;
    ASSERT_EQ(moxsFIRInitAlloc32f_16s(&state, taps.data(), L, nullptr), moxStatusOk);
    constexpr int n = 300;
    const std::vector<Mox16s> x(n, 32767);
    Guarded<Mox16s> dst(n);
    ASSERT_EQ(moxsFIR32f_16s_Sfs(x.data(), dst, n, state, 110), moxStatusOk);
    for (int m = 0; m < n; ++m)
      ASSERT_EQ(dst[m], std::nearbyint(std::min(m + 1, L) * 32767 / 1024.0)) << m;
    moxsFIRFree32f_16s(state);
  }
}

}  // namespace
}  // namespace mox::test
