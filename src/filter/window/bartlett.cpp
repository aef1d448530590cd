// Bartlett windows: weights that are sums of the step s = 2 / (N - 1).
#include "filter/window/lane_run.h"
#include "filter/window/window_driver.h"
#include "frame/checks.h"
#include "mox/windows.h"

using namespace mox;

namespace {

// Floating-point data: weights in the precision W from the step 2 / (N - 1) formed in Step. Four
// lanes start at s (j + 1) and step by 4 s over the pairs 1 .. h - 1 - q, q = (h - 1) mod 4,
// h = (N - 1) / 2; the q pairs left and the middle pair of an even length continue from lane 0 by
// single steps. Both halves take one weight, so the window is exactly symmetric.
template <class W, class Step, class T>
MoxStatus floatBartlett(const T* src, T* dst, int len) {
  if (const auto error = checkArrays(len, src, dst)) return error;
  if (len < 3) return moxStatusBadLength;
  const W s = Step(2) / static_cast<Step>(len - 1);
  const int blocked = 4 * (((len - 1) / 2 - 1) / 4);
  LaneRun<W, 4> lanes({s, W(2) * s, W(3) * s, W(4) * s}, W(4) * s);
  int pair = 0;
  W run = 0;
  applyWindow<W>(
      src, dst, len,
      [&]() -> W {
        const int k = pair++;
        if (k == 0) return 0;
        if (k <= blocked) return lanes.next();
        run = k == blocked + 1 ? lanes.front() : run + s;
        return run;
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
  return floatBartlett<Mox32f, Mox32f>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_32f_I(Mox32f* srcDst, int len) {
  return floatBartlett<Mox32f, Mox32f>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_32fc(const Mox32fc* src, Mox32fc* dst, int len) {
  return floatBartlett<Mox32f, Mox32f>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_32fc_I(Mox32fc* srcDst, int len) {
  return floatBartlett<Mox32f, Mox32f>(srcDst, srcDst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_64f(const Mox64f* src, Mox64f* dst, int len) {
  return floatBartlett<Mox64f, Mox64f>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_64f_I(Mox64f* srcDst, int len) {
  return floatBartlett<Mox64f, Mox64f>(srcDst, srcDst, len);
}
// The float step: fewer than 2^29 sums of it are exact in double, so every weight is n s.
MoxStatus MOX_CALL moxsWinBartlett_64fc(const Mox64fc* src, Mox64fc* dst, int len) {
  return floatBartlett<Mox64f, Mox32f>(src, dst, len);
}
MoxStatus MOX_CALL moxsWinBartlett_64fc_I(Mox64fc* srcDst, int len) {
  return floatBartlett<Mox64f, Mox32f>(srcDst, srcDst, len);
}
