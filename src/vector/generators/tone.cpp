/*
 * Generates cosine tones, with a sine as the imaginary part of complex ones, in two families. The
 * direct forms check their arguments in toneDirect, store the phase for the next call through
 * pPhase, then run either a double-precision recurrence over the whole array or a block-wise
 * recurrence restarted from exact values. The Q15 forms scale integer parameters into a ToneRecord
 * and evaluate a cosine for every sample index. A record must be initialised before it is run; it
 * then carries the index of the next sample from call to call, while the one-shot Q15 form builds
 * a temporary record and keeps nothing.
 */
#include "mox/generators.h"

#include <algorithm>
#include <cmath>

#include "kernels/loops.h"
#include "kernels/vec_convert.h"
#include "vector/generators/phase.h"
#include "vector/generators/record.h"
#include "vector/generators/tone_record.h"

namespace mox {
namespace {

// ---- Direct forms

// The type of the parameters: single precision for the 16- and 32-bit forms.
template <class T>
using ToneReal = std::conditional_t<sizeof(PartOf<T>) == 8, Mox64f, Mox32f>;
// Floating-point tones take their magnitude in the parameters' type, 16-bit tones as a 16-bit
// integer.
template <class T>
using ToneMagnitude = std::conditional_t<isFloat<PartOf<T>>, ToneReal<T>, Mox16s>;

// A value of the double-precision recurrences as stored: integers are truncated toward zero.
template <class Part>
Part storedTone(double value) {
  // Clamping comes before the conversion because converting an out-of-range double to a 16-bit
  // integer is undefined. For example, 40000.0 becomes 32767 and -2.7 becomes -2.
  if constexpr (isFloat<Part>)
    return static_cast<Part>(value);
  else
    return static_cast<Part>(std::clamp(value, -32768.0, 32767.0));
}

// The first two samples from their phases, as the scalars (re, im) of each or as one scalar each.
template <class T>
void exactSamples(double magn, double w, double phase0, double first, double* scalars) {
  // Both angles come straight from the sample index, so a block that starts at a large index
  // inherits no error from the recurrence before it.
  const double phase = first * w + phase0, next = (first + 1) * w + phase0;
  if constexpr (isComplex<T>) {
    scalars[0] = magn * std::cos(phase);
    scalars[1] = magn * std::sin(phase);
    scalars[2] = magn * std::cos(next);
    scalars[3] = magn * std::sin(next);
  } else {
    scalars[0] = magn * std::cos(phase);
    scalars[1] = magn * std::cos(next);
  }
}

// The accurate path, in double throughout. Two neighbouring scalars advance together: two samples
// of a real tone, at distance 2 with 2 cos(2w), or re and im of a complex one with 2 cos(w).
template <class T>
void accurateTone(PartOf<T>* dst, size_t scalars, double magn, double w, double phase0) {
  using Pair = Vec<double, 2>;
  const double c2 = std::cos(w) + std::cos(w);
  double start[4];
  exactSamples<T>(magn, w, phase0, 0, start);
  // A real tone has only two exact scalars so far, so samples 2 and 3 come from the one-sample
  // recurrence to complete the two pairs. A complex tone already has four scalars, re and im of
  // two samples.
  if constexpr (!isComplex<T>) {
    start[2] = c2 * start[1] - start[0];
    start[3] = c2 * start[2] - start[1];
  }
  // c2 * c2 - 2 equals 2 cos(2w). With w = pi/2 and magnitude 1 the start is 1, 0, -1, 0 and the
  // coefficient -2, so sample 4 is -2 * -1 - 1 = 1.
  const double coefficient = isComplex<T> ? c2 : c2 * c2 - 2.0;
  // Outputs shorter than four scalars take only what fits; the loop below then does not run.
  for (size_t i = 0; i < std::min<size_t>(scalars, 4); ++i)
    dst[i] = storedTone<PartOf<T>>(start[i]);
  Pair before = Pair::load(start), previous = Pair::load(start + 2);
  for (size_t i = 4; i < scalars; i += 2) {
    const Pair next = previous * coefficient - before;
    dst[i] = storedTone<PartOf<T>>(next[0]);
    // An odd count ends in half a pair: with 5 scalars, next[0] is stored and next[1] dropped.
    if (i + 1 < scalars) dst[i + 1] = storedTone<PartOf<T>>(next[1]);
    before = previous;
    previous = next;
  }
}

// The fast path: blocks that restart from exact values, each a few seed samples from the double
// recurrence and then a recurrence of a whole register's distance in the seeds' precision.
template <class T>
struct FastTone {
  using Part = PartOf<T>;
  using Real = ToneReal<T>;
  // k scalars of distance: one register.
  static constexpr int kDistance = registerLanes<Real>;
  // Counted in samples, enough to fill two registers of scalars: at a distance of 8, that is 16
  // real samples or 8 complex ones.
  static constexpr int kSeeds = 2 * kDistance / partCount<T>;
  static constexpr size_t kBlock = sizeof(Real) == 8 ? 2048 : 1024;
};

// p[i] = c * p[i - k] - p[i - 2k] on `scalars` values after the 2k of `history`, k lanes at a time.
// 16-bit results are rounded in the current mode and saturated.
template <class Part, class Real, int K>
void toneRecurrence(const Real* history, Part* out, size_t scalars, Real c) {
  using Register = Vec<Real, K>;
  // The history must hold all 2K values, oldest first, since both registers are loaded whole.
  Register before = Register::load(history), previous = Register::load(history + K);
  const auto stored = [](Register value) {
    if constexpr (isFloat<Part>)
      return value;
    else
      return roundTo<Part>(value);
  };
  size_t i = 0;
  for (; scalars - i >= K; i += K) {
    const Register next = previous * c - before;
    stored(next).store(out + i);
    // The recurrence continues from the unrounded values, so rounding to 16 bits never feeds back
    // into it.
    before = previous;
    previous = next;
  }
  if (i < scalars) storePartial(out + i, stored(previous * c - before), scalars - i);
}

template <class T>
void fastTone(PartOf<T>* dst, size_t len, double magn, double w, double phase0) {
  using Fast = FastTone<T>;
  using Part = typename Fast::Part;
  using Real = typename Fast::Real;
  constexpr int kParts = partCount<T>;
  const double c2 = std::cos(w) + std::cos(w);
  const double twiceCos2w = c2 * c2 - 2.0;
  const double twiceCos4w = c2 * c2 * (c2 * c2 - 4.0) + 2.0;
  const double twiceCos8w = twiceCos4w * twiceCos4w - 2.0;
  // Stepping d samples at once needs 2 cos(d * w), and each doubling of d follows from 2 cos(2x) =
  // (2 cos x)^2 - 2. A complex tone at a distance of 8 scalars steps 4 samples and so uses
  // twiceCos4w.
  constexpr int kSamplesApart = Fast::kDistance / kParts;
  const auto c = static_cast<Real>(kSamplesApart == 2   ? twiceCos2w
                                   : kSamplesApart == 4 ? twiceCos4w
                                                        : twiceCos8w);
  for (size_t first = 0; first < len; first += Fast::kBlock) {
    const size_t count = std::min(Fast::kBlock, len - first);
    const size_t seeds = std::min<size_t>(count, Fast::kSeeds);
    double seed[2 * Fast::kDistance];
    // Two samples are written even if the block has only one left; seed has room for them, and
    // only `seeds` samples are stored.
    exactSamples<T>(magn, w, phase0, static_cast<double>(first), seed);
    // Going back kParts scalars reaches the same component of the previous sample, so re and im
    // recur separately.
    for (size_t i = 2 * kParts; i < seeds * kParts; ++i)
      seed[i] = c2 * seed[i - kParts] - seed[i - 2 * kParts];
    Part* out = dst + first * kParts;
    Real history[2 * Fast::kDistance];
    for (size_t i = 0; i < seeds * kParts; ++i) {
      // Integer seeds are truncated here, whereas the samples that toneRecurrence stores are
      // rounded. The history keeps the unrounded seed.
      out[i] = storedTone<Part>(seed[i]);
      history[i] = static_cast<Real>(seed[i]);
    }
    // More samples than seeds means that seeds equals kSeeds, so the history is completely filled,
    // as toneRecurrence requires.
    if (count > seeds) {
      toneRecurrence<Part, Real, Fast::kDistance>(history, out + seeds * kParts,
                                                  (count - seeds) * kParts, c);
    }
  }
}

template <class T>
MoxStatus toneDirect(T* dst, int len, ToneMagnitude<T> magn, ToneReal<T> rFreq, ToneReal<T>* pPhase,
                     MoxHint hint) {
  using Real = ToneReal<T>;
  if (pPhase == nullptr) return moxStatusNullPointer;
  // The comparisons here and below are negated so that a NaN fails them.
  if (isFloat<PartOf<T>> ? !(magn > 0) : magn < 1) return moxStatusBadToneMagn;
  // A complex tone may use the full range of frequencies below one cycle per sample, a real one
  // only those below half a cycle.
  if (!(rFreq >= 0 && rFreq < (isComplex<T> ? Real(1) : Real(0.5)))) return moxStatusBadToneFreq;
  const Real phase = *pPhase;
  if (!isPhase(phase)) return moxStatusBadTonePhase;
  // Every check precedes the write to *pPhase, so a failed call leaves the caller's phase as it
  // was.
  if (const auto error = checkArrays(len, dst)) return error;

  // The samples start from this copy, as *pPhase is overwritten before they are made. At rFreq
  // 0.25, a length of 6 adds 3 pi to the phase before reduction.
  const double w = double(rFreq) * kTwoPi, phase0 = phase;
  *pPhase = reducedPhase<Real>(w * len + phase0);
  // Any hint other than moxHintFast selects the accurate path.
  if (hint == moxHintFast)
    fastTone<T>(partsOf(dst), len, magn, w, phase0);
  else
    accurateTone<T>(partsOf(dst), size_t(len) * partCount<T>, magn, w, phase0);
  return moxStatusOk;
}

// ---- Q15 forms

constexpr double kQ15 = 3.0517578125e-5;
// 16383 / 32768 is about 0.49997, just below half a cycle per sample.
constexpr Mox16s kHighestQ15Freq = 16383;
// 205886 / 32768 is about 6.28314, just below 2 pi.
constexpr int kHighestQ15Phase = 205886;

MoxStatus checkQ15Tone(Mox16s magn, Mox16s rFreq, int phase) {
  if (magn < 1) return moxStatusBadToneMagn;
  if (rFreq < 0 || rFreq > kHighestQ15Freq) return moxStatusBadToneFreq;
  if (phase < 0 || phase > kHighestQ15Phase) return moxStatusBadTonePhase;
  return moxStatusOk;
}

ToneRecord toneRecord(Mox16s magn, Mox16s rFreq, int phase, bool allocated) {
  // An rFreq of 8192 becomes 0.25 cycles per sample. The count and the started flag begin at zero.
  return {kToneId, double(magn), rFreq * kQ15, phase * kQ15, 0, allocated, 0};
}

// Every sample is evaluated from its index; halves are rounded away from zero.
void q15Tone(Mox16s* dst, int len, const ToneRecord& record, int64_t first) {
  const double w = record.rFreq * kTwoPi;
  for (int i = 0; i < len; ++i) {
    // With no running state, splitting a tone over several calls gives the same samples as one
    // call.
    const double y = std::cos(static_cast<double>(first + i) * w + record.phase) * record.magn;
    // Adding half toward the sign before truncating turns 2.5 into 3 and -2.5 into -3.
    dst[i] = static_cast<Mox16s>(std::clamp(y >= 0 ? y + 0.5 : y - 0.5, -32768.0, 32767.0));
  }
}

}  // namespace
}  // namespace mox

using namespace mox;

MoxStatus MOX_CALL moxsTone_Direct_16s(Mox16s* dst, int len, Mox16s magn, Mox32f rFreq,
                                       Mox32f* pPhase, MoxHint hint) {
  return toneDirect(dst, len, magn, rFreq, pPhase, hint);
}
MoxStatus MOX_CALL moxsTone_Direct_16sc(Mox16sc* dst, int len, Mox16s magn, Mox32f rFreq,
                                        Mox32f* pPhase, MoxHint hint) {
  return toneDirect(dst, len, magn, rFreq, pPhase, hint);
}
MoxStatus MOX_CALL moxsTone_Direct_32f(Mox32f* dst, int len, Mox32f magn, Mox32f rFreq,
                                       Mox32f* pPhase, MoxHint hint) {
  return toneDirect(dst, len, magn, rFreq, pPhase, hint);
}
MoxStatus MOX_CALL moxsTone_Direct_32fc(Mox32fc* dst, int len, Mox32f magn, Mox32f rFreq,
                                        Mox32f* pPhase, MoxHint hint) {
  return toneDirect(dst, len, magn, rFreq, pPhase, hint);
}
MoxStatus MOX_CALL moxsTone_Direct_64f(Mox64f* dst, int len, Mox64f magn, Mox64f rFreq,
                                       Mox64f* pPhase, MoxHint hint) {
  return toneDirect(dst, len, magn, rFreq, pPhase, hint);
}
MoxStatus MOX_CALL moxsTone_Direct_64fc(Mox64fc* dst, int len, Mox64f magn, Mox64f rFreq,
                                        Mox64f* pPhase, MoxHint hint) {
  return toneDirect(dst, len, magn, rFreq, pPhase, hint);
}

MoxStatus MOX_CALL moxsToneGetStateSizeQ15_16s(int* pSize) { return reportSize(pSize, kToneSize); }

MoxStatus MOX_CALL moxsToneInitQ15_16s(MoxsToneState_16s* pState, Mox16s magn, Mox16s rFreq,
                                       Mox32s phase) {
  if (pState == nullptr) return moxStatusNullPointer;
  if (const auto error = checkQ15Tone(magn, rFreq, phase)) return error;
  // The record is marked as not allocated, so moxsToneFree leaves the caller's memory alone.
  storeRecord(pState, toneRecord(magn, rFreq, phase, false));
  return moxStatusOk;
}

MoxStatus MOX_CALL moxsToneInitAllocQ15_16s(MoxsToneState_16s** ppState, Mox16s magn, Mox16s rFreq,
                                            Mox32s phase) {
  if (ppState == nullptr) return moxStatusNullPointer;
  // If a check or the allocation fails, *ppState is left unchanged.
  if (const auto error = checkQ15Tone(magn, rFreq, phase)) return error;
  return allocateRecord<kToneSize>(ppState, toneRecord(magn, rFreq, phase, true));
}

MoxStatus MOX_CALL moxsToneFree(MoxsToneState_16s* pState) {
  return freeIfAllocated<ToneRecord>(pState, kToneId);
}

MoxStatus MOX_CALL moxsToneQ15_16s(Mox16s* dst, int len, MoxsToneState_16s* pState) {
  if (const auto error = checkArrays(len, dst, pState)) return error;
  if (recordId(pState) != kToneId) return moxStatusBadStateId;
  auto record = loadRecord<ToneRecord>(pState);
  // The stored count is used only once a run has set started; before that the tone begins at
  // sample 0.
  const int64_t first = record.started ? record.sampleCount : 0;
  q15Tone(dst, len, record, first);
  // After runs of 100 and 50 samples the count is 150, where the next run begins. The update is
  // made on the copy and reaches the caller only through storeRecord.
  record.sampleCount = first + len;
  record.started = 1;
  storeRecord(pState, record);
  return moxStatusOk;
}

// Each call starts at sample 0, and the phase is passed by value, so a caller who wants a
// continuous tone over several calls uses the record form.
MoxStatus MOX_CALL moxsToneQ15_Direct_16s(Mox16s* dst, int len, Mox16s magn, Mox16s rFreq,
                                          Mox32s phase) {
  if (const auto error = checkArrays(len, dst)) return error;
  if (const auto error = checkQ15Tone(magn, rFreq, phase)) return error;
  q15Tone(dst, len, toneRecord(magn, rFreq, phase, false), 0);
  return moxStatusOk;
}
