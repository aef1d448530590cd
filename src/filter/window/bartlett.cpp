// Bartlett windows: weights that are sums of the step s = 2 / (N - 1).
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

// By form and length; the longest windows keep the widest lanes of their form.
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

// Weights in the precision W from the step 2 / (N - 1) formed in Step; +0 at both ends.
template <class W, class Step, class T>
MoxStatus floatBartlett(const T* src, T* dst, int len, bool inPlace) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (len < 3) return moxStatusBadLength;
  const W s = Step(2) / static_cast<Step>(len - 1);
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
