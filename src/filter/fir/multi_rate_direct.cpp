// The stateless multi-rate forms: up-sample by zeros, filter, keep one sample in `down`, computing
// only the kept outputs and their products with real inputs.
//
// Output j lies at t = downPhase + j * down on the up-sampled axis, where input i sits at
// upPhase + i * up. With p = (t - upPhase) mod up and m the newest input at or before t, it is the
// sum over k of taps[p + k * up] * x[m - k], x[i < 0] being line element -1 - i (the line holds
// the newest first). (p, m) is carried from output to output, every output reads its inputs where
// they lie, and the line is rewritten once at the end.
#include <algorithm>
#include <climits>

#include "filter/fir/integer_dot.h"
#include "filter/fir/scaled_output.h"
#include "frame/block.h"
#include "frame/checks.h"
#include "kernels/complex.h"
#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "mox/multirate.h"
#include "vector/basics/bytes.h"

using namespace mox;

namespace {

// The order in which the terms of one output are added. A stage of `terms` (W x groups) takes all
// whole blocks of `terms` that remain: term i of the stage goes to lane i mod W of group
// (i / W) mod groups, lane 0 of group 0 starting with the running sum. The groups are then added
// lane by lane, (g0 + g1) + (g2 + g3), and the lanes folded in halves. Terms outside stages go
// singly into the running sum, which starts at +0.
struct Stage {
  int terms = 0, groups = 1;
};

struct SumOrder {
  // The second stage runs only after the first, so that fewer terms than the first stage takes
  // all go singly. No single terms come before the stages: a line on a 32-byte boundary needs
  // none to reach one, and every line is summed as such a line.
  bool secondAfterFirst = false;
  Stage first, second;
};

// Taps of Tap, samples of Sample, products in the taps' precision, sums with parts of SumPart in
// W lanes. `walk` orders the outputs before the first one at or after max(up, tapsLen), `direct`
// the others; forms without a direct part order all outputs as `walk`.
template <class TapType, class SampleType, class SumPartType, int Lanes, SumOrder Walk,
          SumOrder Direct, bool HasDirect>
struct MultiRateForm {
  using Tap = TapType;
  using Sample = SampleType;
  using SumPart = SumPartType;
  // Integer taps multiply modulo 2^32.
  using Part = std::conditional_t<isFloat<PartOf<Tap>>, PartOf<Tap>, Mox32u>;
  static constexpr int kLanes = Lanes;
  static constexpr bool kComplex = isComplex<Sample>;
  static constexpr SumOrder kWalk = Walk, kDirect = Direct;
  static constexpr bool kHasDirect = HasDirect;
  using SumValue = std::conditional_t<kComplex, Complex<SumPart>, SumPart>;
};

constexpr Stage k16x2{16, 2}, k16x4{16, 4}, k8x2{8, 2}, k8x1{8, 1}, k4x1{4, 1};
constexpr SumOrder only(Stage first, Stage second = {}) { return {false, first, second}; }
constexpr SumOrder kAfter16x2Then4{true, k16x2, k4x1};

template <class Form>
using SumVec = Vec<typename Form::SumPart, Form::kLanes>;

// A sum in the layout of the lanes: real, or real and imaginary parts apart.
template <class Form>
struct Lanes {
  SumVec<Form> re, im;
};

// The taps and inputs of one output: its phase p, its newest input m, and where inputs lie.
// `Loads` windows have their taps side by side and their inputs in src, and read both as vectors.
template <class Form, bool Loads = false>
struct Window {
  using Tap = typename Form::Tap;
  using Sample = typename Form::Sample;
  using Part = typename Form::Part;
  using SumPart = typename Form::SumPart;
  static constexpr int W = Form::kLanes, kParts = partCount<Sample>;

  const Tap* taps;  // of the phase: taps[k * up]
  ptrdiff_t up;
  const Sample* src;
  const Sample* line;
  int64_t newest;
  bool inSource;  // every input of the output lies in src

  MOX_INLINE Sample sample(int64_t i) const { return i >= 0 ? src[i] : line[-1 - i]; }

  MOX_INLINE static Part partOf(auto value) {
    if constexpr (isFloat<Part>)
      return static_cast<Part>(value);
    else
      return static_cast<Part>(static_cast<int32_t>(value));
  }

  // Term k alone, in the precision of the sum.
  MOX_INLINE typename Form::SumValue term(int k) const {
    const Tap t = taps[k * up];
    const Sample x = sample(newest - k);
    if constexpr (Form::kComplex) {
      const Part tr = partOf(t.re), ti = partOf(t.im), xr = partOf(x.re), xi = partOf(x.im);
      const Part re = xr * tr - xi * ti, im = xr * ti + xi * tr;
      return {SumPart(re), SumPart(im)};
    } else {
      return SumPart(partOf(x) * partOf(t));
    }
  }

  // Terms k .. k + W - 1, lane by lane; complex ones as real and imaginary lanes.
  MOX_INLINE Lanes<Form> terms(int k) const {
    using PartVec = Vec<Part, W * kParts>;
    PartVec t;
    if constexpr (Loads) {
      t = PartVec::load(reinterpret_cast<const Part*>(partsOf(taps + k)));
    } else {
      t = generate<PartVec>([&](int lane) MOX_INLINE_LAMBDA {
        return partOf(partsOf(taps + (k + lane / kParts) * up)[lane % kParts]);
      });
    }
    PartVec x;
    if constexpr (Loads && W * sizeof(Sample) >= 16) {
      const auto loaded = loadElements<W>(src + (newest - k - (W - 1)));
      x = reverse<kParts>(convert<Part>(loaded));
    } else {
      x = generate<PartVec>([&](int lane) MOX_INLINE_LAMBDA {
        const Sample s = sample(newest - k - lane / kParts);
        return partOf(partsOf(&s)[lane % kParts]);
      });
    }
    if constexpr (Form::kComplex) {
      const auto tr = evenLanes(t), ti = oddLanes(t), xr = evenLanes(x), xi = oddLanes(x);
      return {convert<SumPart>(xr * tr - xi * ti), convert<SumPart>(xr * ti + xi * tr)};
    } else {
      return {convert<SumPart>(x * t), {}};
    }
  }
};

// Adds the groups lane by lane and folds the lanes in halves.
template <class Form>
MOX_INLINE typename Form::SumPart foldLanes(const SumVec<Form>* groups, int count) {
  using SumPart = typename Form::SumPart;
  SumVec<Form> joined = groups[0];
  if (count == 2) joined = groups[0] + groups[1];
  if (count == 4) joined = (groups[0] + groups[1]) + (groups[2] + groups[3]);
  SumPart lanes[Form::kLanes];
  joined.store(lanes);
  for (int half = Form::kLanes / 2; half >= 1; half /= 2)
    for (int j = 0; j < half; ++j) lanes[j] += lanes[j + half];
  return lanes[0];
}

template <class Form, Stage S, class Window>
MOX_INLINE void runStage(const Window& window, int c, int& k, typename Form::SumValue& sum) {
  constexpr int kGroups = S.groups;
  using V = SumVec<Form>;
  using SumPart = typename Form::SumPart;
  constexpr int W = Form::kLanes;
  const auto firstLane = [](SumPart value) {
    return generate<V>([&](int lane) MOX_INLINE_LAMBDA { return lane ? SumPart(0) : value; });
  };
  V re[kGroups], im[kGroups];
  unroll<kGroups>([&](int g) { re[g] = im[g] = V(SumPart(0)); });
  if constexpr (Form::kComplex) {
    re[0] = firstLane(sum.re);
    im[0] = firstLane(sum.im);
  } else {
    re[0] = firstLane(sum);
  }
  for (; c - k >= S.terms; k += S.terms) {
    unroll<S.terms / W>([&](int v) {
      const Lanes<Form> t = window.terms(k + v * W);
      re[v % kGroups] += t.re;
      if constexpr (Form::kComplex) im[v % kGroups] += t.im;
    });
  }
  if constexpr (Form::kComplex)
    sum = {foldLanes<Form>(re, kGroups), foldLanes<Form>(im, kGroups)};
  else
    sum = foldLanes<Form>(re, kGroups);
}

// The sum of the c terms of one output in `order`.
template <class Form, SumOrder Order, class Window>
MOX_INLINE auto orderedSum(const Window& window, int c) {
  typename Form::SumValue sum{};
  int k = 0;
  const auto singly = [&](int end) {
    for (; k < end; ++k) sum += window.term(k);
  };
  if constexpr (Order.first.terms > 0)
    if (c - k >= Order.first.terms) runStage<Form, Order.first>(window, c, k, sum);
  if constexpr (Order.second.terms > 0)
    if ((!Order.secondAfterFirst || k > 0) && c - k >= Order.second.terms)
      runStage<Form, Order.second>(window, c, k, sum);
  singly(c);
  return sum;
}

// One output: through vector loads where its window permits them.
template <class Form, SumOrder Order>
MOX_INLINE auto outputSum(const Window<Form>& window, bool contiguousTaps, int c) {
  if (contiguousTaps && window.inSource) {
    const Window<Form, true> loads{window.taps, window.up,     window.src,
                                   window.line, window.newest, window.inSource};
    return orderedSum<Form, Order>(loads, c);
  }
  return orderedSum<Form, Order>(window, c);
}

MoxStatus checkMultiRate(const void* src, const void* dst, int numIters, const void* taps,
                         int tapsLen, int up, int upPhase, int down, int downPhase,
                         const void* line) {
  if (anyNull(src, dst)) return moxStatusNullPointer;
  if (numIters < 1) return moxStatusBadLength;
  if (!taps) return moxStatusNullPointer;
  if (tapsLen < 1) return moxStatusBadTapsLength;
  if (up < 1 || down < 1) return moxStatusBadMRFactor;
  if (upPhase < 0 || upPhase >= up || downPhase < 0 || downPhase >= down)
    return moxStatusBadMRPhase;
  if (!line) return moxStatusNullPointer;
  if (int64_t{numIters} * up > INT_MAX || int64_t{numIters} * down > INT_MAX)
    return moxStatusBadLength;
  return moxStatusOk;
}

constexpr int kTableBytes = 16384;

// Filters numIters iterations; store(sum) makes an output of a sum.
template <class Form, class Store>
MoxStatus multiRateDirect(const typename Form::Sample* src, typename Form::Sample* dst,
                          int numIters, const typename Form::Tap* taps, int tapsLen, int up,
                          int upPhase, int down, int downPhase, typename Form::Sample* line,
                          Store store) {
  using Sample = typename Form::Sample;
  if (const MoxStatus status =
          checkMultiRate(src, dst, numIters, taps, tapsLen, up, upPhase, down, downPhase, line))
    return status;
  const int64_t outputs = int64_t{numIters} * up, inputs = int64_t{numIters} * down;
  const int q = tapsLen / up, r = tapsLen % up, lineLen = q + (r > 0);
  // Outputs before the first at or after max(up, tapsLen) take the order of the walk.
  const int64_t reach = std::max(up, tapsLen);
  const int64_t walked =
      !Form::kHasDirect
          ? outputs
          : std::min(outputs,
                     downPhase >= reach ? int64_t{0} : (reach - downPhase + down - 1) / down);
  const int64_t stepQuotient = down / up, stepRemainder = down % up;
  const int64_t offset = int64_t{downPhase} - upPhase;
  int64_t p = ((offset % up) + up) % up, m = (offset - p) / up;
  // The taps of each phase side by side where they fit on the stack, so that they load as vectors.
  using Tap = typename Form::Tap;
  constexpr int kTableTaps = kTableBytes / sizeof(Tap);
  Tap table[kTableTaps];
  const bool byPhase = up > 1 && tapsLen <= kTableTaps;
  if (byPhase) {
    for (int phase = 0, at = 0; phase < up && phase < tapsLen; ++phase)
      for (int k = phase; k < tapsLen; k += up) table[at++] = taps[k];
  }
  Window<Form> window{taps, byPhase ? 1 : up, src, line, 0, false};
  for (int64_t j = 0; j < outputs; ++j) {
    const int c = q + (p < r);
    window.taps = byPhase ? table + (p * q + std::min<int64_t>(p, r)) : taps + p;
    window.newest = m;
    window.inSource = m - c + 1 >= 0;
    const bool contiguous = window.up == 1;
    if (j < walked)
      dst[j] = store(outputSum<Form, Form::kWalk>(window, contiguous, c));
    else
      dst[j] = store(outputSum<Form, Form::kDirect>(window, contiguous, c));
    p += stepRemainder;
    m += stepQuotient;
    if (p >= up) {
      p -= up;
      ++m;
    }
  }
  // The line ends with the newest inputs, newest first, behind which older elements move up.
  const int64_t fresh = std::min<int64_t>(inputs, lineLen);
  if (fresh < lineLen) ownsMove_8u(line, line + fresh, (lineLen - fresh) * sizeof(Sample));
  for (int64_t k = 0; k < fresh; ++k) line[k] = src[inputs - 1 - k];
  return moxStatusOk;
}

// In place: the inputs are copied to a temporary block, then filtered into srcDst.
template <class Form, class Store>
MoxStatus multiRateDirectInPlace(typename Form::Sample* srcDst, int numIters,
                                 const typename Form::Tap* taps, int tapsLen, int up, int upPhase,
                                 int down, int downPhase, typename Form::Sample* line,
                                 Store store) {
  using Sample = typename Form::Sample;
  if (const MoxStatus status = checkMultiRate(srcDst, srcDst, numIters, taps, tapsLen, up, upPhase,
                                              down, downPhase, line))
    return status;
  const int64_t inputs = int64_t{numIters} * down;
  Block<Sample> copy(inputs);
  if (!copy) return moxStatusAllocFailed;
  ownsCopy_8u(srcDst, copy.data(), inputs * sizeof(Sample));
  return multiRateDirect<Form>(copy.data(), srcDst, numIters, taps, tapsLen, up, upPhase, down,
                               downPhase, line, store);
}

// Outputs of the type of the samples, rounded once in the current rounding mode.
template <class Sample>
struct RoundedStore {
  template <class Sum>
  MOX_INLINE Sample operator()(Sum sum) const {
    if constexpr (isComplex<Sample>)
      return {static_cast<PartOf<Sample>>(sum.re), static_cast<PartOf<Sample>>(sum.im)};
    else
      return static_cast<Sample>(sum);
  }
};

// sum * 2^-scaleFactor, halves away from zero, saturated.
template <class Sample>
struct ScaledStore {
  int scaleFactor;
  template <class Sum>
  MOX_INLINE Sample operator()(Sum sum) const {
    if constexpr (isComplex<Sample>)
      return scaledOutput<Sample>(Complex<double>{double(sum.re), double(sum.im)}, scaleFactor,
                                  true);
    else
      return scaledOutput<Sample>(double(sum), scaleFactor, true);
  }
};

// Integer taps: the wrapped sums through a policy of withTapsShift.
template <class Scale>
struct ShiftedStore {
  Scale scale;
  template <class Sum>
  MOX_INLINE auto operator()(Sum sum) const {
    return scaledSum(scale, sum);
  }
};

// Single products summed in double, W = 4.
using Mr32f = MultiRateForm<Mox32f, Mox32f, Mox64f, 4, kAfter16x2Then4, only(k16x2), true>;
using Mr32fc = MultiRateForm<Mox32fc, Mox32fc, Mox64f, 4, only(k16x2, k4x1), only(k8x2), true>;
using Mr64f = MultiRateForm<Mox64f, Mox64f, Mox64f, 4, only(k16x4), only(k16x4), true>;
using Mr64fc = MultiRateForm<Mox64fc, Mox64fc, Mox64f, 4, only(k4x1), only(k4x1), true>;
using Mr64f32f = MultiRateForm<Mox64f, Mox32f, Mox64f, 4, only(k16x4), only(k16x4), true>;
using Mr64fc32fc = MultiRateForm<Mox64fc, Mox32fc, Mox64f, 4, only(k4x1), only(k4x1), true>;

// Integer data: every output in the order of the walk.
using Mr32f16s = MultiRateForm<Mox32f, Mox16s, Mox32f, 8, only(k16x2), SumOrder{}, false>;
using Mr32fc16sc = MultiRateForm<Mox32fc, Mox16sc, Mox32f, 8, only(k8x1), SumOrder{}, false>;
using Mr64f16s = MultiRateForm<Mox64f, Mox16s, Mox64f, 4, only(k16x4), SumOrder{}, false>;
using Mr64f32s = MultiRateForm<Mox64f, Mox32s, Mox64f, 4, only(k16x4), SumOrder{}, false>;
using Mr64fc16sc = MultiRateForm<Mox64fc, Mox16sc, Mox64f, 4, only(k8x2, k4x1), SumOrder{}, false>;
using Mr64fc32sc = MultiRateForm<Mox64fc, Mox32sc, Mox64f, 4, only(k4x1), SumOrder{}, false>;
// Sums modulo 2^32, in any order.
using Mr32s16s = MultiRateForm<Mox32s, Mox16s, Mox32u, 8, only(k16x2), SumOrder{}, false>;
using Mr32sc16sc = MultiRateForm<Mox32sc, Mox16sc, Mox32u, 8, only(k16x2), SumOrder{}, false>;

}  // namespace

// ---- Floating-point data ----

MoxStatus MOX_CALL moxsFIRMR_Direct_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                        const Mox32f* taps, int tapsLen, int up, int upPhase,
                                        int down, int downPhase, Mox32f* dlyLine) {
  return multiRateDirect<Mr32f>(src, dst, numIters, taps, tapsLen, up, upPhase, down, downPhase,
                                dlyLine, RoundedStore<Mox32f>{});
}
MoxStatus MOX_CALL moxsFIRMR_Direct_32f_I(Mox32f* srcDst, int numIters, const Mox32f* taps,
                                          int tapsLen, int up, int upPhase, int down, int downPhase,
                                          Mox32f* dlyLine) {
  return multiRateDirectInPlace<Mr32f>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                       downPhase, dlyLine, RoundedStore<Mox32f>{});
}
MoxStatus MOX_CALL moxsFIRMR_Direct_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                         const Mox32fc* taps, int tapsLen, int up, int upPhase,
                                         int down, int downPhase, Mox32fc* dlyLine) {
  return multiRateDirect<Mr32fc>(src, dst, numIters, taps, tapsLen, up, upPhase, down, downPhase,
                                 dlyLine, RoundedStore<Mox32fc>{});
}
MoxStatus MOX_CALL moxsFIRMR_Direct_32fc_I(Mox32fc* srcDst, int numIters, const Mox32fc* taps,
                                           int tapsLen, int up, int upPhase, int down,
                                           int downPhase, Mox32fc* dlyLine) {
  return multiRateDirectInPlace<Mr32fc>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                        downPhase, dlyLine, RoundedStore<Mox32fc>{});
}
MoxStatus MOX_CALL moxsFIRMR_Direct_64f(const Mox64f* src, Mox64f* dst, int numIters,
                                        const Mox64f* taps, int tapsLen, int up, int upPhase,
                                        int down, int downPhase, Mox64f* dlyLine) {
  return multiRateDirect<Mr64f>(src, dst, numIters, taps, tapsLen, up, upPhase, down, downPhase,
                                dlyLine, RoundedStore<Mox64f>{});
}
MoxStatus MOX_CALL moxsFIRMR_Direct_64f_I(Mox64f* srcDst, int numIters, const Mox64f* taps,
                                          int tapsLen, int up, int upPhase, int down, int downPhase,
                                          Mox64f* dlyLine) {
  return multiRateDirectInPlace<Mr64f>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                       downPhase, dlyLine, RoundedStore<Mox64f>{});
}
MoxStatus MOX_CALL moxsFIRMR_Direct_64fc(const Mox64fc* src, Mox64fc* dst, int numIters,
                                         const Mox64fc* taps, int tapsLen, int up, int upPhase,
                                         int down, int downPhase, Mox64fc* dlyLine) {
  return multiRateDirect<Mr64fc>(src, dst, numIters, taps, tapsLen, up, upPhase, down, downPhase,
                                 dlyLine, RoundedStore<Mox64fc>{});
}
MoxStatus MOX_CALL moxsFIRMR_Direct_64fc_I(Mox64fc* srcDst, int numIters, const Mox64fc* taps,
                                           int tapsLen, int up, int upPhase, int down,
                                           int downPhase, Mox64fc* dlyLine) {
  return multiRateDirectInPlace<Mr64fc>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                        downPhase, dlyLine, RoundedStore<Mox64fc>{});
}
MoxStatus MOX_CALL moxsFIRMR64f_Direct_32f(const Mox32f* src, Mox32f* dst, int numIters,
                                           const Mox64f* taps, int tapsLen, int up, int upPhase,
                                           int down, int downPhase, Mox32f* dlyLine) {
  return multiRateDirect<Mr64f32f>(src, dst, numIters, taps, tapsLen, up, upPhase, down, downPhase,
                                   dlyLine, RoundedStore<Mox32f>{});
}
MoxStatus MOX_CALL moxsFIRMR64f_Direct_32f_I(Mox32f* srcDst, int numIters, const Mox64f* taps,
                                             int tapsLen, int up, int upPhase, int down,
                                             int downPhase, Mox32f* dlyLine) {
  return multiRateDirectInPlace<Mr64f32f>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                          downPhase, dlyLine, RoundedStore<Mox32f>{});
}
MoxStatus MOX_CALL moxsFIRMR64fc_Direct_32fc(const Mox32fc* src, Mox32fc* dst, int numIters,
                                             const Mox64fc* taps, int tapsLen, int up, int upPhase,
                                             int down, int downPhase, Mox32fc* dlyLine) {
  return multiRateDirect<Mr64fc32fc>(src, dst, numIters, taps, tapsLen, up, upPhase, down,
                                     downPhase, dlyLine, RoundedStore<Mox32fc>{});
}
MoxStatus MOX_CALL moxsFIRMR64fc_Direct_32fc_I(Mox32fc* srcDst, int numIters, const Mox64fc* taps,
                                               int tapsLen, int up, int upPhase, int down,
                                               int downPhase, Mox32fc* dlyLine) {
  return multiRateDirectInPlace<Mr64fc32fc>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                            downPhase, dlyLine, RoundedStore<Mox32fc>{});
}

// ---- Integer data, floating-point taps ----

MoxStatus MOX_CALL moxsFIRMR32f_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                               const Mox32f* taps, int tapsLen, int up, int upPhase,
                                               int down, int downPhase, Mox16s* dlyLine,
                                               int scaleFactor) {
  return multiRateDirect<Mr32f16s>(src, dst, numIters, taps, tapsLen, up, upPhase, down, downPhase,
                                   dlyLine, ScaledStore<Mox16s>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR32f_Direct_16s_ISfs(Mox16s* srcDst, int numIters, const Mox32f* taps,
                                                int tapsLen, int up, int upPhase, int down,
                                                int downPhase, Mox16s* dlyLine, int scaleFactor) {
  return multiRateDirectInPlace<Mr32f16s>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                          downPhase, dlyLine, ScaledStore<Mox16s>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR32fc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                                 const Mox32fc* taps, int tapsLen, int up,
                                                 int upPhase, int down, int downPhase,
                                                 Mox16sc* dlyLine, int scaleFactor) {
  return multiRateDirect<Mr32fc16sc>(src, dst, numIters, taps, tapsLen, up, upPhase, down,
                                     downPhase, dlyLine, ScaledStore<Mox16sc>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR32fc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                  const Mox32fc* taps, int tapsLen, int up,
                                                  int upPhase, int down, int downPhase,
                                                  Mox16sc* dlyLine, int scaleFactor) {
  return multiRateDirectInPlace<Mr32fc16sc>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                            downPhase, dlyLine, ScaledStore<Mox16sc>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR64f_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                               const Mox64f* taps, int tapsLen, int up, int upPhase,
                                               int down, int downPhase, Mox16s* dlyLine,
                                               int scaleFactor) {
  return multiRateDirect<Mr64f16s>(src, dst, numIters, taps, tapsLen, up, upPhase, down, downPhase,
                                   dlyLine, ScaledStore<Mox16s>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR64f_Direct_16s_ISfs(Mox16s* srcDst, int numIters, const Mox64f* taps,
                                                int tapsLen, int up, int upPhase, int down,
                                                int downPhase, Mox16s* dlyLine, int scaleFactor) {
  return multiRateDirectInPlace<Mr64f16s>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                          downPhase, dlyLine, ScaledStore<Mox16s>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR64fc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                                 const Mox64fc* taps, int tapsLen, int up,
                                                 int upPhase, int down, int downPhase,
                                                 Mox16sc* dlyLine, int scaleFactor) {
  return multiRateDirect<Mr64fc16sc>(src, dst, numIters, taps, tapsLen, up, upPhase, down,
                                     downPhase, dlyLine, ScaledStore<Mox16sc>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR64fc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                  const Mox64fc* taps, int tapsLen, int up,
                                                  int upPhase, int down, int downPhase,
                                                  Mox16sc* dlyLine, int scaleFactor) {
  return multiRateDirectInPlace<Mr64fc16sc>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                            downPhase, dlyLine, ScaledStore<Mox16sc>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR64f_Direct_32s_Sfs(const Mox32s* src, Mox32s* dst, int numIters,
                                               const Mox64f* taps, int tapsLen, int up, int upPhase,
                                               int down, int downPhase, Mox32s* dlyLine,
                                               int scaleFactor) {
  return multiRateDirect<Mr64f32s>(src, dst, numIters, taps, tapsLen, up, upPhase, down, downPhase,
                                   dlyLine, ScaledStore<Mox32s>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR64f_Direct_32s_ISfs(Mox32s* srcDst, int numIters, const Mox64f* taps,
                                                int tapsLen, int up, int upPhase, int down,
                                                int downPhase, Mox32s* dlyLine, int scaleFactor) {
  return multiRateDirectInPlace<Mr64f32s>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                          downPhase, dlyLine, ScaledStore<Mox32s>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR64fc_Direct_32sc_Sfs(const Mox32sc* src, Mox32sc* dst, int numIters,
                                                 const Mox64fc* taps, int tapsLen, int up,
                                                 int upPhase, int down, int downPhase,
                                                 Mox32sc* dlyLine, int scaleFactor) {
  return multiRateDirect<Mr64fc32sc>(src, dst, numIters, taps, tapsLen, up, upPhase, down,
                                     downPhase, dlyLine, ScaledStore<Mox32sc>{scaleFactor});
}
MoxStatus MOX_CALL moxsFIRMR64fc_Direct_32sc_ISfs(Mox32sc* srcDst, int numIters,
                                                  const Mox64fc* taps, int tapsLen, int up,
                                                  int upPhase, int down, int downPhase,
                                                  Mox32sc* dlyLine, int scaleFactor) {
  return multiRateDirectInPlace<Mr64fc32sc>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                            downPhase, dlyLine, ScaledStore<Mox32sc>{scaleFactor});
}

// ---- Integer taps ----

// Integer outputs: sum * 2^(tapsFactor - scaleFactor), halves to even, saturated.
MoxStatus MOX_CALL moxsFIRMR32s_Direct_16s_Sfs(const Mox16s* src, Mox16s* dst, int numIters,
                                               const Mox32s* taps, int tapsLen, int tapsFactor,
                                               int up, int upPhase, int down, int downPhase,
                                               Mox16s* dlyLine, int scaleFactor) {
  return withTapsShift(int64_t{tapsFactor} - scaleFactor, [&](auto scale) {
    return multiRateDirect<Mr32s16s>(src, dst, numIters, taps, tapsLen, up, upPhase, down,
                                     downPhase, dlyLine, ShiftedStore<decltype(scale)>{scale});
  });
}
MoxStatus MOX_CALL moxsFIRMR32s_Direct_16s_ISfs(Mox16s* srcDst, int numIters, const Mox32s* taps,
                                                int tapsLen, int tapsFactor, int up, int upPhase,
                                                int down, int downPhase, Mox16s* dlyLine,
                                                int scaleFactor) {
  return withTapsShift(int64_t{tapsFactor} - scaleFactor, [&](auto scale) {
    return multiRateDirectInPlace<Mr32s16s>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                            downPhase, dlyLine,
                                            ShiftedStore<decltype(scale)>{scale});
  });
}
MoxStatus MOX_CALL moxsFIRMR32sc_Direct_16sc_Sfs(const Mox16sc* src, Mox16sc* dst, int numIters,
                                                 const Mox32sc* taps, int tapsLen, int tapsFactor,
                                                 int up, int upPhase, int down, int downPhase,
                                                 Mox16sc* dlyLine, int scaleFactor) {
  return withTapsShift(int64_t{tapsFactor} - scaleFactor, [&](auto scale) {
    return multiRateDirect<Mr32sc16sc>(src, dst, numIters, taps, tapsLen, up, upPhase, down,
                                       downPhase, dlyLine, ShiftedStore<decltype(scale)>{scale});
  });
}
MoxStatus MOX_CALL moxsFIRMR32sc_Direct_16sc_ISfs(Mox16sc* srcDst, int numIters,
                                                  const Mox32sc* taps, int tapsLen, int tapsFactor,
                                                  int up, int upPhase, int down, int downPhase,
                                                  Mox16sc* dlyLine, int scaleFactor) {
  return withTapsShift(int64_t{tapsFactor} - scaleFactor, [&](auto scale) {
    return multiRateDirectInPlace<Mr32sc16sc>(srcDst, numIters, taps, tapsLen, up, upPhase, down,
                                              downPhase, dlyLine,
                                              ShiftedStore<decltype(scale)>{scale});
  });
}
