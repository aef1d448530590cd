/* A small chain: three tones in noise go through a low-pass filter in blocks, and the spectrum of
 * the signal is shown before and after, as its strongest peaks and as a text plot. */
#include <math.h>
#include <mox/mox.h>
#include <stdio.h>

enum {
  kOrder = 12,          /* the transform has 2^12 points */
  kLen = 1 << kOrder,   /* samples of the signal */
  kBins = kLen / 2 + 1, /* frequencies 0 to 0.5 of the sampling rate */
  kTaps = 81,
  kBlock = 300, /* any size will do: the filter record keeps the history between blocks */
  kPeaks = 3,
  kBands = 20,    /* rows of the plot */
  kGap = 8,       /* the main lobe of the Hann window spans 4 bins */
  kBarWidth = 40, /* characters for the plot's range of kRange dB */
  kRange = 120,
};

static const float kToneFreq[] = {0.04f, 0.17f, 0.33f}; /* cycles per sample */
static const float kCutoff = 0.1f;

static int failed(MoxStatus status, const char* what) {
  if (status == moxStatusOk) return 0;
  fprintf(stderr, "%s failed with status %d\n", what, (int)status);
  return 1;
}

/* Level in dB against a full-scale tone, which the Hann window leaves at a peak of kLen / 4. */
static float decibels(float magnitude) {
  const float level = magnitude / (kLen / 4.0f);
  return level > 1e-9f ? 20.0f * log10f(level) : -180.0f;
}

/* The magnitude of each frequency of a windowed signal. */
static int spectrum(const float* signal, float* magnitude, const MoxsFFTState_R_32f* fft) {
  static float windowed[kLen], packed[kLen + 2];
  if (failed(moxsWinHann_32f(signal, windowed, kLen), "moxsWinHann_32f")) return 1;
  /* CCS: the real and imaginary part of each frequency from 0 to 0.5, side by side. */
  if (failed(moxsFFTFwd_RToCCS_32f(windowed, packed, fft, NULL), "moxsFFTFwd_RToCCS_32f")) return 1;
  return failed(moxsMagnitude_32fc((const Mox32fc*)packed, magnitude, kBins), "moxsMagnitude_32fc");
}

/* The kPeaks loudest bins of a spectrum, at least kGap bins apart, from loud to soft. */
static void findPeaks(const float* magnitude, int* peaks) {
  int count, bin, i;
  for (count = 0; count < kPeaks; ++count) {
    int best = -1;
    for (bin = 0; bin < kBins; ++bin) {
      int near = 0;
      for (i = 0; i < count; ++i) near |= bin > peaks[i] - kGap && bin < peaks[i] + kGap;
      if (!near && (best < 0 || magnitude[bin] > magnitude[best])) best = bin;
    }
    peaks[count] = best;
  }
}

/* A bar of '#' for the level, padded to kBarWidth unless it ends the line. */
static void printBar(float magnitude, int pad) {
  const float db = decibels(magnitude);
  int length = (int)((db + kRange) * kBarWidth / kRange), i;
  if (length < 0) length = 0;
  if (length > kBarWidth) length = kBarWidth;
  for (i = 0; i < (pad ? kBarWidth : length); ++i) putchar(i < length ? '#' : ' ');
}

/* Each row is a band of frequencies; its bars show the loudest bin of the band. */
static void plot(const float* before, const float* after) {
  const int perBand = (kBins - 1) / kBands;
  int band, bin;
  printf("\n  frequency    %-*s   %s (each bar from -%d to 0 dB)\n", kBarWidth, "before", "after",
         kRange);
  for (band = 0; band < kBands; ++band) {
    float loudBefore = 0, loudAfter = 0;
    for (bin = band * perBand; bin < (band + 1) * perBand; ++bin) {
      if (before[bin] > loudBefore) loudBefore = before[bin];
      if (after[bin] > loudAfter) loudAfter = after[bin];
    }
    printf("  %.3f-%.3f  ", (double)band * perBand / kLen, (double)(band + 1) * perBand / kLen);
    printBar(loudBefore, 1);
    printf("   ");
    printBar(loudAfter, 0);
    printf("\n");
  }
}

int main(void) {
  static float signal[kLen], tone[kLen], filtered[kLen], before[kBins], after[kBins];
  static double designed[kTaps];
  static float taps[kTaps];
  MoxsFIRState_32f* fir = NULL;
  MoxsFFTState_R_32f* fft = NULL;
  unsigned int seed = 2024;
  int peaks[kPeaks], i, status = 1;

  const MoxLibVersion* version = moxsGetLibVersion();
  printf("%s %s\n", version->name, version->version);

  /* Gaussian noise at -60 dB, and three tones at -6 dB. */
  if (failed(moxsRandGauss_Direct_32f(signal, kLen, 0.0f, 0.001f, &seed),
             "moxsRandGauss_Direct_32f"))
    return 1;
  for (i = 0; i < 3; ++i) {
    float phase = 0;
    if (failed(moxsTone_Direct_32f(tone, kLen, 0.5f, kToneFreq[i], &phase, moxHintAccurate),
               "moxsTone_Direct_32f") ||
        failed(moxsAdd_32f_I(tone, signal, kLen), "moxsAdd_32f_I"))
      return 1;
  }

  /* A low-pass filter by the window method, designed in double and run in single precision. */
  if (failed(moxsFIRGenLowpass_64f(kCutoff, designed, kTaps, moxWinBlackmanOpt, 1),
             "moxsFIRGenLowpass_64f") ||
      failed(moxsConvert_64f32f(designed, taps, kTaps), "moxsConvert_64f32f"))
    return 1;

  if (failed(moxsFIRInitAlloc_32f(&fir, taps, kTaps, NULL), "moxsFIRInitAlloc_32f")) goto done;
  for (i = 0; i < kLen; i += kBlock) {
    const int len = kLen - i < kBlock ? kLen - i : kBlock;
    if (failed(moxsFIR_32f(signal + i, filtered + i, len, fir), "moxsFIR_32f")) goto done;
  }

  if (failed(moxsFFTInitAlloc_R_32f(&fft, kOrder, moxFFTScaleNone, moxHintNone),
             "moxsFFTInitAlloc_R_32f") ||
      spectrum(signal, before, fft) || spectrum(filtered, after, fft))
    goto done;

  printf("tones at %.2f, %.2f and %.2f; low-pass below %.2f with %d taps\n", kToneFreq[0],
         kToneFreq[1], kToneFreq[2], kCutoff, kTaps);
  findPeaks(before, peaks);
  printf("\n  peak   before     after\n");
  for (i = 0; i < kPeaks; ++i)
    printf("  %.3f  %5.1f dB  %5.1f dB\n", (double)peaks[i] / kLen, decibels(before[peaks[i]]),
           decibels(after[peaks[i]]));
  plot(before, after);
  status = 0;

done:
  if (fft) moxsFFTFree_R_32f(fft);
  if (fir) moxsFIRFree_32f(fir);
  return status;
}
