/** Element types and the enumerations that several families share. */
#ifndef MOX_TYPES_H
#define MOX_TYPES_H

#include <stdint.h>

#if defined(_WIN32)
#define MOX_CALL __stdcall
#else
#define MOX_CALL
#endif

#if !defined(MOX_BUILDING_LIBRARY)
#define MOX_EXPORT
#elif defined(_WIN32)
#define MOX_EXPORT __declspec(dllexport)
#else
#define MOX_EXPORT __attribute__((visibility("default")))
#endif

/* An enumeration can hold every int in C++ too, so that a bad value can be refused. */
#ifdef __cplusplus
#define MOX_API extern "C" MOX_EXPORT
#define MOX_ENUM(name) enum name : int
#else
#define MOX_API extern
#define MOX_ENUM(name) enum name
#endif

typedef uint8_t Mox8u;
typedef int8_t Mox8s;
typedef uint16_t Mox16u;
typedef int16_t Mox16s;
typedef uint32_t Mox32u;
typedef int32_t Mox32s;
typedef uint64_t Mox64u;
typedef int64_t Mox64s;
typedef uint16_t Mox16f; /**< The bits of an IEEE 754 half-precision number. */
typedef float Mox32f;
typedef double Mox64f;

/* clang-format off */
typedef struct Mox8sc  { Mox8s  re, im; } Mox8sc;
typedef struct Mox16sc { Mox16s re, im; } Mox16sc;
typedef struct Mox32sc { Mox32s re, im; } Mox32sc;
typedef struct Mox64sc { Mox64s re, im; } Mox64sc;
typedef struct Mox32fc { Mox32f re, im; } Mox32fc;
typedef struct Mox64fc { Mox64f re, im; } Mox64fc;

/** How a result is rounded to an integer. */
typedef MOX_ENUM(MoxRoundMode) {
  moxRoundZero = 0,
  moxRoundNearestEven = 1,
  moxRoundNearestAway = 2
} MoxRoundMode;

/** What the caller prefers. Each function says what a hint changes. */
typedef MOX_ENUM(MoxHint) {
  moxHintNone = 0,
  moxHintFast = 1,
  moxHintAccurate = 2
} MoxHint;

/** The side of a level on which a threshold acts. */
typedef MOX_ENUM(MoxRelation) {
  moxRelLess = 0,
  moxRelGreater = 4
} MoxRelation;

/** Which direction of a transform of length N is normalised. */
typedef MOX_ENUM(MoxFFTScaling) {
  moxFFTScaleFwd = 1,  /**< The forward transform, by 1/N. */
  moxFFTScaleInv = 2,  /**< The inverse transform, by 1/N. */
  moxFFTScaleSqrt = 4, /**< Both, by 1/sqrt(N). */
  moxFFTScaleNone = 8  /**< Neither. */
} MoxFFTScaling;

/** The element type, for size queries that serve several. */
typedef MOX_ENUM(MoxDataType) {
  moxData32f = 13,
  moxData32fc = 14,
  moxData64f = 19,
  moxData64fc = 20
} MoxDataType;

/** How a convolution, correlation or filter is evaluated: the low byte of an algType argument. */
typedef MOX_ENUM(MoxAlgType) {
  moxAlgAuto = 0,
  moxAlgDirect = 1,
  moxAlgFFT = 2
} MoxAlgType;

/** How a correlation is normalised: ORed into an algType argument. */
typedef MOX_ENUM(MoxNormMode) {
  moxNormNone = 0,
  moxNormA = 0x100, /**< By the length of the signal. */
  moxNormB = 0x200  /**< By the number of terms of each lag. */
} MoxNormMode;

/** The window of an FIR design. */
typedef MOX_ENUM(MoxWinType) {
  moxWinBartlett = 0,
  moxWinBlackmanOpt = 1,
  moxWinHamming = 2,
  moxWinHann = 3
} MoxWinType;

/** The prototype of an IIR design. */
typedef MOX_ENUM(MoxIIRFilterType) {
  moxIIRButterworth = 0,
  moxIIRChebyshev1 = 1
} MoxIIRFilterType;
/* clang-format on */

#endif
