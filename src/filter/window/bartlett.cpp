// Bartlett windows: weights that are sums of the step s = 2 / (N - 1).
#include <algorithm>
#include <climits>
#include <type_traits>

#include "filter/window/lane_run.h"
#include "filter/window/window_driver.h"
#include "frame/checks.h"
#include "kernels/element.h"
#include "mox/windows.h"

using namespace mox;

namespace {

// How a floating-point form runs its weights over the pairs 1 .. h - 1, h = (N - 1) / 2: blocks
// of B lanes, lane j starting at s (j + 1) (or at s + s j) and stepping by B s. The q = (h - 1)
// mod B pairs left and the middle pair of an even length continue from lane 0 by single steps.
// Both halves take one weight, so the window is exactly symmetric. One lane is a plain run.
struct Lanes {
  int count;
  bool startsAsSums;
};

// By form and length, below the split organisation.
template <class T>
Lanes lanesOf(bool inPlace, int len) {
  if (std::is_same_v<T, Mox32f>) {
    if (len <= 18) return {1, false};
    return {len <= (inPlace ? 576 : 224) ? 4 : 8, false};
  }
  if (std::is_same_v<T, Mox32fc>) {
    if (len <= 9) return {1, false};
    return len <= 96 ? Lanes{2, false} : Lanes{4, true};
  }
  // 64f; 64fc, whose every weight is exact, with one lane.
  return std::is_same_v<T, Mox64fc> || len <= 18 ? Lanes{1, false} : Lanes{4, true};
}

// The length from which a form takes the split organisation.
template <class T>
int splitFrom(bool inPlace) {
  if (std::is_same_v<T, Mox32f>) return inPlace ? 929 : 225;
  if (std::is_same_v<T, Mox32fc>) return 217;
  if (std::is_same_v<T, Mox64f>) return inPlace ? 225 : 161;
  return INT_MAX;
}

// Short windows weight their halves apart: the front by a run from s, the back by a grouped run
// from s (groups of 4 in single precision, 2 in double, each group starting G s above the last),
// so the two halves may differ in the last bit. The middle pair of an even length takes the back
// run's next weight; the middle of an odd length is copied.
template <class W, class T>
void shortBartlett(const T* src, T* dst, int len, W s) {
  constexpr int kGroup = sizeof(W) == 4 ? 4 : 2, kParts = partCount<T>;
  const auto weigh = [&](int at, W w) {
    for (int p = 0; p < kParts; ++p)
      partsOf(dst)[at * kParts + p] = partsOf(src)[at * kParts + p] * w;
  };
  const int h = (len - 1) / 2;
  W front = s, groupStart = s, back = s;
  const W groupStep = W(kGroup) * s;
  for (int k = 1; k <= h; ++k) {
    if (k > 1) {
      if ((k - 1) % kGroup == 0)
        back = groupStart = groupStart + groupStep;
      else
        back = back + s;
    }
    if (k < h) {
      weigh(k, front);
      weigh(len - 1 - k, back);
      front = front + s;
    } else if (len % 2 == 0) {
      weigh(k, back);
      weigh(len - 1 - k, back);
    }
  }
  if (len % 2 && src != dst) dst[h] = src[h];
  dst[0] = dst[len - 1] = T{};
}

// A run of weights from w: w, w + s, (w + s) + s, ... With Group > 1 it is a grouped run: each
// group of Group weights is a run, and the next group starts at the first weight of the last plus
// Group s (formed once).
template <class W>
class WeightRun {
 public:
  WeightRun(W from, W s, int group) : value_(from), first_(from), s_(s), group_(group) {}

  W next() {
    const W value = value_;
    if (group_ > 1 && ++taken_ % group_ == 0)
      value_ = first_ = first_ + W(group_) * s_;
    else
      value_ = value_ + s_;
    return value;
  }

  // The weight that next() gives, without taking it.
  W peek() const { return value_; }

 private:
  W value_, first_, s_;
  int group_;
  int taken_ = 0;
};

// How a pass of the split organisation weights the samples below the middle that its whole blocks
// leave.
enum class SplitEnd {
  WholeBlock,       // one more block, whose lanes run on
  VectorAndRun,     // one more vector if V samples are left, then a run from lane 0
  VectorAndGroups,  // the same, then a grouped run
  Groups,           // a grouped run of width 4 from lane 0
};

// One half of the split organisation, its weights in pass order from mirror index 1: a head (a
// run from s, or a grouped run for the back pass), then blocks of two vectors of V lanes, lane j
// of the first starting at (s j) + w and of the second at V s + that, w the head's next weight,
// each lane adding V s + V s after a block; then the pass's end, as long as h - 1 allows.
template <class W, int V>
class SplitPass {
 public:
  static constexpr int kGroup = sizeof(W) == 4 ? 4 : 2;

  SplitPass(W s, int head, bool groupedHead, SplitEnd end, int h)
      : s_(s), vs_(W(V) * s), head_(head), end_(end), run_(s, s, groupedHead ? kGroup : 1) {
    blocks_ = (h - 1 - head) / (2 * V);
    rest_ = h - 1 - head - blocks_ * 2 * V;
  }

  W next() {
    const int k = taken_++;
    if (k < head_) return run_.next();
    if (k == head_) startBlocks();
    const int b = k - head_;
    if (b < 2 * V * blocks_ || end_ == SplitEnd::WholeBlock) {
      const W value = lanes_[b % (2 * V)];
      if (b % (2 * V) == 2 * V - 1)
        for (W& lane : lanes_) lane = lane + (vs_ + vs_);
      return value;
    }
    const int e = b - 2 * V * blocks_;
    if (e == 0) {
      vector_ = end_ != SplitEnd::Groups && rest_ >= V;
      const bool grouped = end_ == SplitEnd::VectorAndGroups || end_ == SplitEnd::Groups;
      run_ = WeightRun<W>(vector_ ? lanes_[0] + vs_ : lanes_[0], s_, grouped ? kGroup : 1);
    }
    return vector_ && e < V ? lanes_[e] : run_.next();
  }

 private:
  void startBlocks() {
    const W w = run_.peek();
    for (int j = 0; j < V; ++j) {
      lanes_[j] = s_ * W(j) + w;
      lanes_[V + j] = vs_ + lanes_[j];
    }
  }

  W s_, vs_;
  int head_, blocks_ = 0, rest_ = 0;
  SplitEnd end_;
  WeightRun<W> run_;
  W lanes_[2 * V] = {};
  bool vector_ = false;
  int taken_ = 0;
};

// Long windows weight their halves in two passes of 32-byte vectors, whose heads bring the
// destination of an array on a 64-byte boundary to a 32-byte one: the front pass has 32 bytes less
// one element as its head, the back pass what lies below that boundary before sample len - 1. The
// middle pair of an even length takes the back pass's next weight. The two halves may differ in
// the last bit of a weight.
template <class W, class T>
void splitBartlett(const T* src, T* dst, int len, W s, bool inPlace) {
  constexpr int kVector = 32 / sizeof(T);
  const int h = (len - 1) / 2, half = len / 2;
  const SplitEnd frontEnd = !inPlace                     ? SplitEnd::WholeBlock
                            : std::is_same_v<T, Mox32fc> ? SplitEnd::Groups
                                                         : SplitEnd::VectorAndRun;
  const SplitEnd backEnd =
      std::is_same_v<T, Mox32fc> ? SplitEnd::VectorAndRun : SplitEnd::VectorAndGroups;
  SplitPass<W, kVector> front(s, kVector - 1, false, frontEnd, h);
  SplitPass<W, kVector> back(s, (len - 1) % kVector, true, backEnd, h);
  constexpr int kBlock = 256;
  W frontWeights[kBlock], backWeights[kBlock];
  for (int first = 1; first < half; first += kBlock) {
    const int n = std::min(kBlock, half - first);
    for (int i = 0; i < n; ++i) {
      if (first + i < h) {
        frontWeights[i] = front.next();
        backWeights[i] = back.next();
      } else {
        frontWeights[i] = backWeights[i] = back.next();
      }
    }
    window::applyPairs<W>(src, dst, len, first, n, frontWeights, backWeights);
  }
  if (len % 2 && src != dst) dst[h] = src[h];
  dst[0] = dst[len - 1] = T{};
}

// Weights in the precision W from the step 2 / (N - 1) formed in Step; +0 at both ends.
template <class W, class Step, class T>
MoxStatus floatBartlett(const T* src, T* dst, int len, bool inPlace) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (len < 3) return moxStatusBadLength;
  const W s = Step(2) / static_cast<Step>(len - 1);
  if (len >= splitFrom<T>(inPlace)) {
    splitBartlett(src, dst, len, s, inPlace);
    return moxStatusOk;
  }
  const Lanes lanes = lanesOf<T>(inPlace, len);
  if (lanes.count == 1 && !std::is_same_v<T, Mox64fc>) {
    shortBartlett(src, dst, len, s);
    return moxStatusOk;
  }
  W starts[8];
  for (int j = 0; j < 8; ++j) starts[j] = lanes.startsAsSums ? s + W(j) * s : W(j + 1) * s;
  LaneRun<W, 8> run(starts, W(lanes.count) * s, lanes.count);
  const int blocked = lanes.count * (((len - 1) / 2 - 1) / lanes.count);
  int pair = 0;
  W single = 0;
  applyWindow<W>(
      src, dst, len,
      [&]() -> W {
        const int k = pair++;
        if (k == 0) return 0;
        if (k <= blocked) return run.next();
        single = k == blocked + 1 ? run.front() : single + s;
        return single;
      },
      true);
  return moxStatusOk;
}

// 16-bit data, N >= 3, with s = 2 / (N - 1) rounded to float: groups of four pairs take float
// weights from lanes that start at 0, s, 2s, ... and step by Lanes s (16s: four lanes; 16sc: two,
// each twice per group); the pairs left continue from lane 0 by steps of s in double, and their
// products are double.
template <int Lanes, class T>
MoxStatus integerBartlett(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (len < 3) return moxStatusBadLength;
  const float s = static_cast<float>(2.0 / (len - 1));
  Mox32f starts[Lanes];
  for (int j = 0; j < Lanes; ++j) starts[j] = static_cast<float>(j) * s;
  LaneRun<Mox32f, Lanes> lanes(starts, static_cast<float>(Lanes) * s);
  double rest = -1;
  const int half = len / 2;
  applyWindow(
      src, dst, len, WindowRuns<Mox32f, Mox64f>{half - half % 4}, [&] { return lanes.next(); },
      [&] {
        rest = rest < 0 ? lanes.front() : rest + s;
        return rest;
      });
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsWinBartlett_16s(const Mox16s* src, Mox16s* dst, int len) {
  return integerBartlett<4>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_16s_I(Mox16s* srcDst, int len) {
  return integerBartlett<4>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_16sc(const Mox16sc* src, Mox16sc* dst, int len) {
  return integerBartlett<2>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_16sc_I(Mox16sc* srcDst, int len) {
  return integerBartlett<2>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_32f(const Mox32f* src, Mox32f* dst, int len) {
  return floatBartlett<Mox32f, Mox32f>(src, dst, len, src == dst);
}
MoxStatus MOX_CALL moxsWinBartlett_32f_I(Mox32f* srcDst, int len) {
  return floatBartlett<Mox32f, Mox32f>(srcDst, srcDst, len, true);
}
MoxStatus MOX_CALL moxsWinBartlett_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return floatBartlett<Mox32f, Mox32f>(src, dst, len, src == dst);
}
MoxStatus MOX_CALL moxsWinBartlett_32fc_I(Mox32fc* srcDst, int len) {
  return floatBartlett<Mox32f, Mox32f>(srcDst, srcDst, len, true);
}
MoxStatus MOX_CALL moxsWinBartlett_64f(const Mox64f* src, Mox64f* dst, int len) {
  return floatBartlett<Mox64f, Mox64f>(src, dst, len, src == dst);
}
MoxStatus MOX_CALL moxsWinBartlett_64f_I(Mox64f* srcDst, int len) {
  return floatBartlett<Mox64f, Mox64f>(srcDst, srcDst, len, true);
}
// The float step: fewer than 2^29 sums of it are exact in double, so every weight is n s.
MoxStatus MOX_CALL moxsWinBartlett_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return floatBartlett<Mox64f, Mox32f>(src, dst, len, false);
}
MoxStatus MOX_CALL moxsWinBartlett_64fc_I(Mox64fc* srcDst, int len) {
  return floatBartlett<Mox64f, Mox32f>(srcDst, srcDst, len, true);
}
