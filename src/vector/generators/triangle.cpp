#include "mox/generators.h"

#include <algorithm>
#include <cmath>

#include "kernels/vec_math.h"
#include "vector/generators/phase.h"
#include "vector/generators/record.h"

namespace mox {
namespace {

constexpr double kFourPi = 12.566370614359172;

// The lines of a wave of magnitude A that falls for P = pi + asym and rises for R = pi - asym of
// each period, in steps of a sample of relative frequency f.
struct TriangleShape {
  double stepDown, stepUp;
  // A value past a peak is reflected onto the other edge: v * fold + offset.
  double foldDown, foldUp;
  // One period, measured in value along either edge.
  double spanUp, spanDown;
  double offsetDown, offsetUp;
};

TriangleShape triangleShape(double magn, double rFreq, double asym) {
  const double falling = kPi + asym, rising = kPi - asym;
  const double period = magn * kFourPi;
  const double foldDown = -rising / falling, foldUp = -falling / rising;
  return {-(rFreq * period) / falling,
          (rFreq * period) / rising,
          foldDown,
          foldUp,
          period / rising,
          period / falling,
          magn - foldDown * magn,
          foldUp * magn - magn};
}

// The value of the next sample, and the edge that it lies on.
struct RunningWave {
  double step, value;
  int32_t rising;
};

RunningWave startWave(double magn, double asym, double phase, const TriangleShape& shape) {
  const double falling = kPi + asym, rising = kPi - asym;
  RunningWave wave;
  if (falling > phase) {
    wave.step = shape.stepDown;
    wave.value = magn * (1.0 - (phase + phase) / falling);
  } else {
    wave.step = shape.stepUp;
    wave.value = magn * ((phase - falling) * 2.0 / rising + (-1.0));
  }
  wave.rising = wave.step > 0;
  return wave;
}

// One step along the wave. A value that overshoots a peak is folded back onto the other edge;
// only when it would run past that whole edge too is it moved back a period on its own.
MOX_INLINE void advance(RunningWave& wave, double magn, const TriangleShape& shape) {
  double v = wave.value + wave.step;
  if (wave.rising && v > magn) {
    const double folded = v * shape.foldDown + shape.offsetDown;
    if (-magn > folded) {
      v -= shape.spanUp;
    } else {
      v = folded;
      wave.step = shape.stepDown;
      wave.rising = 0;
    }
  }
  if (!wave.rising && -magn > v) {
    const double folded = v * shape.foldUp + shape.offsetUp;
    if (folded > magn) {
      v += shape.spanDown;
    } else {
      v = folded;
      wave.step = shape.stepUp;
      wave.rising = 1;
    }
  }
  wave.value = v;
}

// How a value is stored: rounded half away from zero (Q15 records) or as the type converts it,
// integers truncated.
enum class Rounding16 { Truncate, HalfAway };

template <class Part, Rounding16 Mode = Rounding16::Truncate>
MOX_INLINE Part storedValue(double v) {
  if constexpr (isFloat<Part>) {
    return static_cast<Part>(v);
  } else {
    if constexpr (Mode == Rounding16::HalfAway) v = v > 0 ? v + 0.5 : v - 0.5;
    return static_cast<Part>(std::clamp(v, -32768.0, 32767.0));
  }
}

// The phase of the imaginary part: a quarter of the way round from the bottom, with the length of
// the falling edge formed first.
double imaginaryPhase(double phase, double asym) {
  const double falling = kPi + asym;
  const double shifted = phase + (kTwoPi + falling) * 0.5;
  return shifted >= kTwoPi ? shifted - kTwoPi : shifted;
}

template <class T>
void runningTriangle(T* dst, size_t len, double magn, double rFreq, double asym, double phase) {
  using Part = PartOf<T>;
  const TriangleShape shape = triangleShape(magn, rFreq, asym);
  RunningWave re = startWave(magn, asym, phase, shape);
  if constexpr (isComplex<T>) {
    RunningWave im = startWave(magn, asym, imaginaryPhase(phase, asym), shape);
    for (size_t n = 0; n < len; ++n) {
      dst[n] = {storedValue<Part>(re.value), storedValue<Part>(im.value)};
      advance(re, magn, shape);
      advance(im, magn, shape);
    }
  } else {
    for (size_t n = 0; n < len; ++n) {
      dst[n] = storedValue<Part>(re.value);
      advance(re, magn, shape);
    }
  }
}

// The wave from the phase of each value, two at a time: the even and odd samples of a real wave,
// or re and im of a complex one. Each lane's phase advances by the lanes' distance.
template <class T>
void phaseDrivenTriangle(T* dst, size_t len, double magn, double rFreq, double asym, double phase) {
  using Pair = Vec<double, 2>;
  const double falling = kPi + asym, rising = kPi - asym;
  const double riseSlope = (magn + magn) / rising, riseOffset = -magn * (kTwoPi + falling) / rising;
  // Without a falling edge the wave is the rising sawtooth.
  const bool hasFall = falling > 0;
  const double fallSlope = hasFall ? -(magn + magn) / falling : riseSlope;
  const double fallOffset = hasFall ? magn : riseOffset;

  const double w = rFreq * kTwoPi;
  const auto reduced = [](double angle) { return angle > kTwoPi ? angle - kTwoPi : angle; };
  Pair theta, increment;
  if constexpr (isComplex<T>) {
    theta = Pair(_mm_set_pd(reduced(phase + (kTwoPi + falling) * 0.5), phase));
    increment = w;
  } else {
    theta = Pair(_mm_set_pd(reduced(phase + w), phase));
    increment = w + w;
  }
  double* out = partsOf(dst);
  const size_t scalars = len * partCount<T>;
  for (size_t i = 0; i < scalars; i += 2) {
    theta = select(theta > kTwoPi, theta - kTwoPi, theta);
    const Pair onFall = theta <= falling;
    const Pair value =
        select(onFall, theta * fallSlope + fallOffset, theta * riseSlope + riseOffset);
    out[i] = value[0];
    if (i + 1 < scalars) out[i + 1] = value[1];
    theta += increment;
  }
}

template <class T>
using TriangleReal = std::conditional_t<sizeof(PartOf<T>) == 8, Mox64f, Mox32f>;
template <class T>
using TriangleMagnitude = std::conditional_t<isFloat<PartOf<T>>, TriangleReal<T>, Mox16s>;

template <class T>
MoxStatus triangleDirect(T* dst, int len, TriangleMagnitude<T> magn, TriangleReal<T> rFreq,
                         TriangleReal<T> asym, TriangleReal<T>* pPhase) {
  using Real = TriangleReal<T>;
  if (pPhase == nullptr) return moxStatusNullPointer;
  if (isFloat<PartOf<T>> ? !(magn > 0) : magn < 1) return moxStatusBadTriangleMagn;
  if (!(rFreq >= 0 && rFreq < Real(0.5))) return moxStatusBadTriangleFreq;
  if (!(double(asym) >= -kPi && double(asym) < kPi)) return moxStatusBadTriangleAsym;
  const Real phase = *pPhase;
  if (!isPhase(phase)) return moxStatusBadTrianglePhase;
  if (const auto error = checkArrays(len, dst)) return error;

  *pPhase = reducedPhase<Real>((kTwoPi * len) * double(rFreq) + phase);
  if constexpr (sizeof(Real) == 8) {
    // Where nearly every sample passes a peak, and for the sawtooth that asym = -pi gives.
    const double fromFrequency = isComplex<T> ? 0.11 : 0.14;
    if (rFreq >= fromFrequency || kPi + asym == 0) {
      phaseDrivenTriangle(dst, len, magn, rFreq, asym, phase);
      return moxStatusOk;
    }
  }
  runningTriangle(dst, len, magn, rFreq, asym, phase);
  return moxStatusOk;
}

// ---- Q15 forms

constexpr uint32_t kTriangleId = 0x434D4149;
constexpr int kTriangleSize = 136;
constexpr double kQ15 = 3.0517578125e-5;
constexpr float kQ15f = 3.0517578125e-5f;

struct TriangleRecord {
  uint32_t id;
  double magn, rFreq, phase, asym;
  TriangleShape shape;
  RunningWave wave;
  int32_t allocated, started;
};
static_assert(sizeof(TriangleRecord) <= kTriangleSize);

MoxStatus checkQ15Triangle(Mox16s magn, Mox16s rFreq, int phase, int asym) {
  if (magn < 1) return moxStatusBadTriangleMagn;
  if (rFreq < 0 || rFreq > 16383) return moxStatusBadTriangleFreq;
  if (phase < 0 || phase > 205886) return moxStatusBadTrianglePhase;
  if (asym < -102943 || asym > 102943) return moxStatusBadTriangleAsym;
  return moxStatusOk;
}

TriangleRecord triangleRecord(Mox16s magn, Mox16s rFreq, int phase, int asym, bool allocated) {
  return {kTriangleId, double(magn), rFreq * kQ15, phase * kQ15, asym * kQ15, {}, {}, allocated, 0};
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsTriangle_Direct_16s(Mox16s* dst, int len, Mox16s magn, Mox32f rFreq,
                                           Mox32f asym, Mox32f* pPhase) {
  return triangleDirect(dst, len, magn, rFreq, asym, pPhase);
}
MoxStatus MOX_CALL moxsTriangle_Direct_16sc(Mox16sc* dst, int len, Mox16s magn, Mox32f rFreq,
                                            Mox32f asym, Mox32f* pPhase) {
  return triangleDirect(dst, len, magn, rFreq, asym, pPhase);
}
MoxStatus MOX_CALL moxsTriangle_Direct_32f(Mox32f* dst, int len, Mox32f magn, Mox32f rFreq,
                                           Mox32f asym, Mox32f* pPhase) {
  return triangleDirect(dst, len, magn, rFreq, asym, pPhase);
}
MoxStatus MOX_CALL moxsTriangle_Direct_32fc(Mox32fc* dst, int len, Mox32f magn, Mox32f rFreq,
                                            Mox32f asym, Mox32f* pPhase) {
  return triangleDirect(dst, len, magn, rFreq, asym, pPhase);
}
MoxStatus MOX_CALL moxsTriangle_Direct_64f(Mox64f* dst, int len, Mox64f magn, Mox64f rFreq,
                                           Mox64f asym, Mox64f* pPhase) {
  return triangleDirect(dst, len, magn, rFreq, asym, pPhase);
}
MoxStatus MOX_CALL moxsTriangle_Direct_64fc(Mox64fc* dst, int len, Mox64f magn, Mox64f rFreq,
                                            Mox64f asym, Mox64f* pPhase) {
  return triangleDirect(dst, len, magn, rFreq, asym, pPhase);
}

MoxStatus MOX_CALL moxsTriangleGetStateSizeQ15_16s(int* pSize) {
  return reportSize(pSize, kTriangleSize);
}

MoxStatus MOX_CALL moxsTriangleInitQ15_16s(MoxsTriangleState_16s* pState, Mox16s magn, Mox16s rFreq,
                                           Mox32s phase, Mox32s asym) {
  if (pState == nullptr) return moxStatusNullPointer;
  if (const auto error = checkQ15Triangle(magn, rFreq, phase, asym)) return error;
  storeRecord(pState, triangleRecord(magn, rFreq, phase, asym, false));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsTriangleInitAllocQ15_16s(MoxsTriangleState_16s** ppState, Mox16s magn,
                                                Mox16s rFreq, Mox32s phase, Mox32s asym) {
  if (ppState == nullptr) return moxStatusNullPointer;
  if (const auto error = checkQ15Triangle(magn, rFreq, phase, asym)) return error;
  return allocateRecord<kTriangleSize>(ppState, triangleRecord(magn, rFreq, phase, asym, true));
}

MoxStatus MOX_CALL moxsTriangleFree(MoxsTriangleState_16s* pState) {
  return freeIfAllocated<TriangleRecord>(pState, kTriangleId);
}

MoxStatus MOX_CALL moxsTriangleQ15_16s(Mox16s* dst, int len, MoxsTriangleState_16s* pState) {
  if (const auto error = checkArrays(len, dst, pState)) return error;
  if (recordId(pState) != kTriangleId) return moxStatusBadStateId;
  auto record = loadRecord<TriangleRecord>(pState);
  if (!record.started) {
    record.shape = triangleShape(record.magn, record.rFreq, record.asym);
    record.wave = startWave(record.magn, record.asym, record.phase, record.shape);
    record.started = 1;
  }
  for (int n = 0; n < len; ++n) {
    dst[n] = storedValue<Mox16s, Rounding16::HalfAway>(record.wave.value);
    advance(record.wave, record.magn, record.shape);
  }
  storeRecord(pState, record);
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsTriangleQ15_Direct_16s(Mox16s* dst, int len, Mox16s magn, Mox16s rFreq,
                                              Mox32s phase, Mox32s asym) {
  if (const auto error = checkArrays(len, dst)) return error;
  if (const auto error = checkQ15Triangle(magn, rFreq, phase, asym)) return error;
  Mox32f phase32f = float(phase) * kQ15f;
  return moxsTriangle_Direct_16s(dst, len, magn, float(rFreq) * kQ15f, float(asym) * kQ15f,
                                 &phase32f);
}
