/** The result of nearly every function. */
#ifndef MOX_STATUS_H
#define MOX_STATUS_H

#include "mox/types.h"

/** A positive status is a warning: all the work was done. A negative one is an error. */
/* clang-format off */
typedef MOX_ENUM(MoxStatus) {
  moxStatusOk = 0,                    /**< Success. */

  moxStatusWarnSqrtNegative = 3,      /**< A square root met a negative input. */
  moxStatusWarnInverseOfZero = 4,     /**< An inverting threshold of level 0 met a zero. */
  moxStatusWarnEvenMaskReduced = 5,   /**< An even median mask was shortened by one. */
  moxStatusWarnDivByZero = 6,         /**< An element was divided by zero. */
  moxStatusWarnLogOfZero = 7,         /**< A logarithm met a zero. */
  moxStatusWarnLogOfNegative = 8,     /**< A logarithm met a negative input. */
  moxStatusWarnNonFinite = 9,         /**< An infinity or NaN was counted as 0. */
  moxStatusWarnBitWidthClamped = 27,  /**< A bit width outside 0..32 was clamped. */

  moxStatusBadArgument = -5,          /**< An argument has no accepted value. */
  moxStatusBadLength = -6,            /**< A length, count or size is out of range. */
  moxStatusBadCrossingType = -7,      /**< The zero-crossing type is not 0, 1 or 2. */
  moxStatusNullPointer = -8,          /**< A required pointer is null. */
  moxStatusAllocFailed = -9,          /**< Out of memory, or a size beyond 2^31 - 1. */
  moxStatusDivByZero = -10,           /**< A constant divisor or leading tap is zero. */
  moxStatusNonPositiveParam = -11,    /**< The Cauchy parameter is not above 0. */
  moxStatusBadDataType = -12,         /**< The MoxDataType is not accepted. */
  moxStatusNegativeTapsScale = -13,   /**< The scale word of 16-bit IIR taps is negative. */
  moxStatusBadFFTOrder = -15,         /**< The FFT order is negative or too large. */
  moxStatusBadScalingFlag = -16,      /**< The flag is no MoxFFTScaling. */
  moxStatusBadStateId = -17,          /**< The record is of another kind or type. */
  moxStatusLevelsOutOfOrder = -18,    /**< The upper level is below the lower one. */
  moxStatusNegativeLevel = -19,       /**< A level for magnitudes is negative. */
  moxStatusBadDelayIndex = -24,       /**< The index lies outside the delay line. */
  moxStatusBadFilterOrder = -25,      /**< An IIR order or section count is out of range. */
  moxStatusBadTapsLength = -26,       /**< There is less than one tap. */
  moxStatusBadRelFreq = -27,          /**< A Goertzel frequency lies outside [0, 1). */
  moxStatusBadMRPhase = -28,          /**< A multi-rate phase lies outside [0, factor). */
  moxStatusBadMRFactor = -29,         /**< A multi-rate factor is below 1. */
  moxStatusBadSamplePhase = -30,      /**< A sampling phase lies outside [0, factor). */
  moxStatusBadSampleFactor = -31,     /**< A sampling factor is below 1. */
  moxStatusNegativeShift = -32,       /**< The shift count is negative. */
  moxStatusBadMaskLength = -33,       /**< The summation window is shorter than 1. */
  moxStatusBadWTOffset = -35,         /**< A wavelet filter offset is below -1. */
  moxStatusNegativeMagnitude = -38,   /**< The magnitude of a Jaehne signal is negative. */
  moxStatusKaiserAlphaTooLarge = -39, /**< The Kaiser parameter is too large. */
  moxStatusBadTriangleAsym = -40,     /**< The asymmetry lies outside [-pi, pi). */
  moxStatusBadTrianglePhase = -41,    /**< The phase lies outside [0, 2 pi). */
  moxStatusBadTriangleFreq = -42,     /**< The frequency lies outside [0, 0.5). */
  moxStatusBadTriangleMagn = -43,     /**< The magnitude is not above 0. */
  moxStatusBadTonePhase = -44,        /**< The phase lies outside [0, 2 pi). */
  moxStatusBadToneFreq = -45,         /**< The frequency is out of range. */
  moxStatusBadToneMagn = -46,         /**< The magnitude is not above 0. */
  moxStatusBadChannel = -47,          /**< The integer multi-channel IIR has no channel. */
  moxStatusBadNumChannels = -53,      /**< The float multi-channel IIR has no channel. */
  moxStatusBadStride = -182,          /**< Internal: a matrix stride is not accepted. */
  moxStatusBadSparsePositions = -194, /**< Tap positions are negative or do not rise. */
  moxStatusSingularMatrix = -195,     /**< Internal: a matrix has no inverse. */
  moxStatusBadIIRGenOrder = -206,     /**< The design order lies outside 1..12. */
  moxStatusBadCutoffFreq = -208,      /**< The cut-off lies outside (0, 0.5). */
  moxStatusBadRipple = -209,          /**< The ripple lies outside (0, 29] dB. */
  moxStatusBadRoundMode = -213,       /**< The function does not support this rounding. */
  moxStatusBadAlgType = -228          /**< The algorithm or normalisation is unknown. */
} MoxStatus;
/* clang-format on */

#endif
