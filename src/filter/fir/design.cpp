// FIR design by the window method: the ideal response of a shape, truncated to tapsLen taps about
// the middle, windowed, and optionally scaled to unit gain.
#include <cmath>
#include <numbers>

#include "mox/fir.h"
#include "mox/windows.h"

namespace {

enum class Shape { Lowpass, Highpass, Bandpass, Bandstop };

constexpr double kPi = std::numbers::pi;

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

MoxStatus design(Shape shape, double low, double high, Mox64f* taps, int tapsLen,
                 MoxWinType winType, int doNormal) {
  if (!taps) return moxStatusNullPointer;
  const bool band = shape == Shape::Bandpass || shape == Shape::Bandstop;
  if (tapsLen < 5 || !inBand(low) || (band && (!inBand(high) || !(low < high))))
    return moxStatusBadLength;
  const int h = tapsLen / 2;
  const bool odd = tapsLen & 1;
  const auto sine = [](double f, double d) { return std::sin(2 * kPi * f * d); };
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
    const double d = odd ? n + 1 : n + 0.5;
    double numerator = 0;
    switch (shape) {
      case Shape::Lowpass: numerator = sine(low, d); break;
      case Shape::Highpass: numerator = odd ? -sine(low, d) : std::cos(2 * kPi * low * d); break;
      case Shape::Bandpass: numerator = sine(high, d) - sine(low, d); break;
      case Shape::Bandstop:
        numerator = (odd ? 0.0 : (n % 2 ? -1.0 : 1.0)) + sine(low, d) - sine(high, d);
        break;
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
