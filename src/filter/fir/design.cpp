// FIR design by the window method: the ideal response of a shape, truncated to tapsLen taps about
// the middle, windowed, and optionally scaled to unit gain.
#include <cmath>
#include <numbers>

#include "frame/block.h"
#include "mox/fir.h"
#include "mox/generators.h"
#include "mox/windows.h"

using namespace mox;

namespace {

enum class Shape { Lowpass, Highpass, Bandpass, Bandstop };

constexpr double kPi = std::numbers::pi, kTwoPi = 2 * std::numbers::pi;

bool inBand(double f) { return f > 0 && f < 0.5; }  // false for NaN too

void applyWindow(Mox64f* taps, int tapsLen, MoxWinType winType) {
  switch (winType) {
    case moxWinBartlett: moxsWinBartlett_64f_I(taps, tapsLen); break;
    case moxWinBlackmanOpt: moxsWinBlackmanOpt_64f_I(taps, tapsLen); break;
    case moxWinHamming: moxsWinHamming_64f_I(taps, tapsLen); break;
    case moxWinHann: moxsWinHann_64f_I(taps, tapsLen); break;
    default: break;  // no window
  }
}

// How a cut-off enters the numerators: as sin(2 pi f d), as its negative, or as cos(2 pi f d), d
// the distance from the centre.
enum class Wave { Sine, NegativeSine, Cosine };

// numerators[n] for n = 0 .. h, from the tone generator: cos(2 pi f n + phi), with phi chosen so
// that the tone is the wave at the distance of tap h - 1 - n.
void numerators(Mox64f* t, int h, double f, Wave wave, bool odd) {
  double phi;
  if (odd)
    phi = wave == Wave::Sine ? (f < 0.25 ? kTwoPi * (f + 0.75) : kTwoPi * (f - 0.25))
                             : kTwoPi * (f + 0.25);
  else
    phi = wave == Wave::Sine           ? kPi * (f + 1.5)
          : wave == Wave::NegativeSine ? kPi * (f + 0.5)
                                       : kPi * f;
  // Just below f = 0.25, f + 0.75 rounds to a whole turn, which is the phase 0.
  if (phi >= kTwoPi) phi = 0;
  moxsTone_Direct_64f(t, h + 1, 1.0, f, &phi, moxHintAccurate);
}

MoxStatus design(Shape shape, double low, double high, Mox64f* taps, int tapsLen,
                 MoxWinType winType, int doNormal) {
  if (!taps) return moxStatusNullPointer;
  const bool band = shape == Shape::Bandpass || shape == Shape::Bandstop;
  if (tapsLen < 5 || !inBand(low) || (band && (!inBand(high) || !(low < high))))
    return moxStatusBadLength;
  const int h = tapsLen / 2;
  const bool odd = tapsLen & 1;
  // The first array holds the lower (or only) cut-off, the second the upper one.
  // A work array that cannot be had is reported as a null pointer.
  const Block<Mox64f> first(h + 1);
  if (!first) return moxStatusNullPointer;
  const Block<Mox64f> second(band ? h + 1 : 0);
  if (band && !second) return moxStatusNullPointer;
  const Mox64f *tLow = first.data(), *tHigh = second.data();
  switch (shape) {
    case Shape::Lowpass: numerators(first.data(), h, low, Wave::Sine, odd); break;
    case Shape::Highpass:
      numerators(first.data(), h, low, odd ? Wave::NegativeSine : Wave::Cosine, odd);
      break;
    case Shape::Bandpass:
      numerators(first.data(), h, low, Wave::NegativeSine, odd);
      numerators(second.data(), h, high, Wave::Sine, odd);
      break;
    case Shape::Bandstop:
      numerators(first.data(), h, low, odd ? Wave::Sine : Wave::NegativeSine, odd);
      numerators(second.data(), h, high, odd ? Wave::NegativeSine : Wave::Sine, odd);
      break;
  }
  if (odd) {
    switch (shape) {
      case Shape::Lowpass: taps[h] = low + low; break;
      case Shape::Highpass: taps[h] = (1 - low) - low; break;
      case Shape::Bandpass: taps[h] = (high - low) * 2; break;
      case Shape::Bandstop: taps[h] = 1 - (high - low) * 2; break;
    }
  }
  // pi times the distance from the centre, by running sums.
  double running = odd ? kPi : kPi / 2;
  for (int n = 0; n < h; ++n) {
    double numerator = tLow[n];
    if (band) {
      if (shape == Shape::Bandstop && !odd)
        numerator = ((n % 2 ? -1.0 : 1.0) - tLow[n]) - tHigh[n];
      else
        numerator = tLow[n] + tHigh[n];
    }
    const double divisor = n % 2 ? kPi + running : running;
    if (n % 2) running += 2 * kPi;
    taps[h - 1 - n] = numerator / divisor;
  }
  for (int i = (tapsLen + 1) / 2; i < tapsLen; ++i) taps[i] = 0;
  applyWindow(taps, tapsLen, winType);
  double scale = 1;
  if (doNormal) {
    double gain = 0;
    switch (shape) {
      case Shape::Lowpass:
      case Shape::Bandstop:
        for (int n = 0; n < h; ++n) gain += taps[n];
        gain = 2 * gain + (odd ? taps[h] : 0);
        break;
      case Shape::Highpass:
        for (int n = 0; n < h; ++n) gain += n % 2 ? taps[n] : -taps[n];
        gain = 2 * gain + (odd ? (h % 2 ? taps[h] : -taps[h]) : 0);
        break;
      case Shape::Bandpass: {
        const double middle = (low + high) * 0.5, step = 2 * kPi * middle;
        const double offset = odd ? step : kPi * middle;
        for (int n = 0; n < h; ++n) gain += taps[h - 1 - n] * std::cos(n * step + offset);
        gain = 2 * gain + (odd ? taps[h] : 0);
        break;
      }
    }
    scale = 1 / std::fabs(gain);
    if (odd) taps[h] *= scale;
  }
  const bool antisymmetric = shape == Shape::Highpass && !odd;
  for (int n = 0; n < h; ++n) {
    if (doNormal) taps[n] *= scale;
    taps[tapsLen - 1 - n] = antisymmetric ? -taps[n] : taps[n];
  }
  return moxStatusOk;
}

}  // namespace

MoxStatus MOX_CALL moxsFIRGenLowpass_64f(Mox64f rFreq, Mox64f* taps, int tapsLen,
                                         MoxWinType winType, int doNormal) {
  return design(Shape::Lowpass, rFreq, 0, taps, tapsLen, winType, doNormal);
}
MoxStatus MOX_CALL moxsFIRGenHighpass_64f(Mox64f rFreq, Mox64f* taps, int tapsLen,
                                          MoxWinType winType, int doNormal) {
  return design(Shape::Highpass, rFreq, 0, taps, tapsLen, winType, doNormal);
}
MoxStatus MOX_CALL moxsFIRGenBandpass_64f(Mox64f rLowFreq, Mox64f rHighFreq, Mox64f* taps,
                                          int tapsLen, MoxWinType winType, int doNormal) {
  return design(Shape::Bandpass, rLowFreq, rHighFreq, taps, tapsLen, winType, doNormal);
}
MoxStatus MOX_CALL moxsFIRGenBandstop_64f(Mox64f rLowFreq, Mox64f rHighFreq, Mox64f* taps,
                                          int tapsLen, MoxWinType winType, int doNormal) {
  return design(Shape::Bandstop, rLowFreq, rHighFreq, taps, tapsLen, winType, doNormal);
}
