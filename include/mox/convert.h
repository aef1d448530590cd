/** Conversion between element types.
 *
 *  Every function takes (src, dst, len), then rndMode, then scaleFactor where it has them, and
 *  checks src, then dst, for null (moxStatusNullPointer), then len (moxStatusBadLength). Source and
 *  destination must not overlap, unless a function says otherwise.
 *
 *  A scaled result is the source value times 2^-scaleFactor, rounded as rndMode says and saturated
 *  to the destination type. Float-to-integer conversions take rndMode 0 as toward zero, 1 as
 *  nearest with ties to even and every other value as nearest with ties away from zero; their
 *  results do not depend on the caller's rounding mode unless the function says so. Every
 *  scaleFactor is valid: zero gives 0 and an infinity the bound of its sign at every factor.
 *
 *  MXCSR on return. From 32f to 8, 16 and 32 bits, and from 64f to 32s with ties away: where the
 *  call worked in another rounding field (rndMode 1 under a rounding other than to nearest, ties
 *  away from 32f to 32s under one other than toward zero) or raised the invalid flag while it was
 *  clear, the caller's word with denormals-are-zero cleared and without the flags that the call
 *  raised (ties away to 8 and 16 bits keep denormals-are-zero unless the caller rounds toward
 *  zero); otherwise the caller's word with the flags raised. The invalid flag counts where the
 *  steps of the conversion raise it: for a NaN from 32f to 32s (the others bound a NaN first, to
 *  32767, 127, 255, 0 or 2^31 - 1), below -2^31 to 8 and 16 bits (ties away to 8u: from
 *  -2^31 - 512 down), at or above 2^31 to 16u, far below range from 64f to 32s with ties away, for
 *  a signalling NaN, and for zero times an infinite factor or an infinity times a zero one (the
 *  factor 2^-scaleFactor, formed in single precision under the caller's word, or under toward
 *  zero for ties away to 8 and 16 bits, is infinite from -128 down when rounding to nearest or
 *  upward, and 0 from 150 up, or from 128 up with denormals-are-zero). From 64f to 16s, and to 32s
 *  in modes 0 and 1, the flags raised stay (a NaN to 32s raises the invalid flag); rndMode 1 to 16s
 *  under another rounding gives the caller's whole word back. From 64f to 64s, modes 0 and 1 leave
 *  MXCSR as it was; ties away raise no invalid flag. From 16f to 16s, scale factors below -14, and
 *  rndMode 1 under another rounding on processors without half-precision instructions, leave the
 *  caller's word; otherwise the flags raised stay, but the invalid flag returns to its state at
 *  entry.
 *
 *  Packed 24-bit samples (24s, 24u) are three bytes each, least significant first, in an array of
 *  exactly 3 * len bytes; 24s lies in [-8388608, 8388607], 24u in [0, 16777215]. */
#ifndef MOX_CONVERT_H
#define MOX_CONVERT_H

#include "mox/status.h"
#include "mox/types.h"

/** Widening: every value is exact in the destination type. A NaN stays a NaN, made quiet. */
MOX_API MoxStatus MOX_CALL moxsConvert_8s16s(const Mox8s* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_8s32f(const Mox8s* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_8u32f(const Mox8u* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_16s32s(const Mox16s* src, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_16s32f(const Mox16s* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_16u32f(const Mox16u* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_32s64f(const Mox32s* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_32f64f(const Mox32f* src, Mox64f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_24s32s(const Mox8u* src, Mox32s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_24s32f(const Mox8u* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_24u32u(const Mox8u* src, Mox32u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_24u32f(const Mox8u* src, Mox32f* dst, int len);

/** dst[i] = src[i] * 2^-scaleFactor, exactly. scaleFactor is first clamped: to [-112, 126] for
 *  16s32f and to [-1008, 1022] for 16s64f. */
MOX_API MoxStatus MOX_CALL moxsConvert_16s32f_Sfs(const Mox16s* src, Mox32f* dst, int len,
                                                  int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_16s64f_Sfs(const Mox16s* src, Mox64f* dst, int len,
                                                  int scaleFactor);

/** dst[i] = src[i] rounded to single precision by the caller's rounding mode, then, for _Sfs, times
 *  2^-scaleFactor with scaleFactor clamped to [-96, 126] (exactly). 32s64f_Sfs is exact, with
 *  scaleFactor clamped to [-992, 1022]. The two _Sfs forms also work when src and dst overlap: the
 *  elements are then converted one by one in rising order. */
MOX_API MoxStatus MOX_CALL moxsConvert_32s32f(const Mox32s* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_32s32f_Sfs(const Mox32s* src, Mox32f* dst, int len,
                                                  int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_32s64f_Sfs(const Mox32s* src, Mox64f* dst, int len,
                                                  int scaleFactor);

/** dst[i] = src[i] rounded by the caller's rounding mode. A finite value beyond the range of
 *  single precision and an infinity give the largest finite single of their sign. */
MOX_API MoxStatus MOX_CALL moxsConvert_64f32f(const Mox64f* src, Mox32f* dst, int len);

/** dst[i] = src[i] rounded once by the caller's x87 rounding field, whatever MXCSR says (len
 *  unsigned, 0 and 2^31 or more refused with moxStatusBadLength). */
MOX_API MoxStatus MOX_CALL moxsConvert_64s64f(const Mox64s* src, Mox64f* dst, Mox32u len);

/** Integer narrowing: dst[i] = src[i] saturated. */
MOX_API MoxStatus MOX_CALL moxsConvert_32s16s(const Mox32s* src, Mox16s* dst, int len);

/** Scaled integer narrowing, ties to even, saturated. scaleFactor is clamped: 32s16s to [-15, 31],
 *  32s24s and 32u24u to [-31, 31]. */
MOX_API MoxStatus MOX_CALL moxsConvert_32s16s_Sfs(const Mox32s* src, Mox16s* dst, int len,
                                                  int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_32s24s_Sfs(const Mox32s* src, Mox8u* dst, int len,
                                                  int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_32u24u_Sfs(const Mox32u* src, Mox8u* dst, int len,
                                                  int scaleFactor);

/** Scaled integer narrowing by rndMode (0 toward zero, 1 ties to even, others ties away),
 *  saturated. 16s8s has an unsigned len, of which only 0 is refused. 64s32s clamps scaleFactor to
 *  [-31, 63]. */
MOX_API MoxStatus MOX_CALL moxsConvert_16s8s_Sfs(const Mox16s* src, Mox8s* dst, Mox32u len,
                                                 MoxRoundMode rndMode, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_64s32s_Sfs(const Mox64s* src, Mox32s* dst, int len,
                                                  MoxRoundMode rndMode, int scaleFactor);

/** Float to integer, scaled and rounded by rndMode, saturated. A NaN gives 0 for rndMode 0 and 1;
 *  for ties away it gives 127 (8s), 255 (8u), 32767 (16s), 0 (16u), and for 32s the bound of the
 *  NaN's sign. */
MOX_API MoxStatus MOX_CALL moxsConvert_32f8s_Sfs(const Mox32f* src, Mox8s* dst, int len,
                                                 MoxRoundMode rndMode, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_32f8u_Sfs(const Mox32f* src, Mox8u* dst, int len,
                                                 MoxRoundMode rndMode, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_32f16s_Sfs(const Mox32f* src, Mox16s* dst, int len,
                                                  MoxRoundMode rndMode, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_32f16u_Sfs(const Mox32f* src, Mox16u* dst, int len,
                                                  MoxRoundMode rndMode, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_32f32s_Sfs(const Mox32f* src, Mox32s* dst, int len,
                                                  MoxRoundMode rndMode, int scaleFactor);

/** Double to 16-bit integer: scaleFactor is clamped to [-1008, 1022]; a NaN gives 32767. */
MOX_API MoxStatus MOX_CALL moxsConvert_64f16s_Sfs(const Mox64f* src, Mox16s* dst, int len,
                                                  MoxRoundMode rndMode, int scaleFactor);

/** Double to 32-bit integer. rndMode 1 rounds by the caller's rounding mode (to nearest with ties
 *  to even by default). A NaN gives -2147483648 for rndMode 0 and 1, 2147483647 for the others. */
MOX_API MoxStatus MOX_CALL moxsConvert_64f32s_Sfs(const Mox64f* src, Mox32s* dst, int len,
                                                  MoxRoundMode rndMode, int scaleFactor);

/** Double to 64-bit integer. Here rndMode 2 is ties away and every value other than 1 and 2 toward
 *  zero. A NaN gives the bound of its sign for rndMode 1 and toward zero, and the lowest value for
 *  ties away. len is unsigned: 0 and 2^31 or more give moxStatusBadLength. */
MOX_API MoxStatus MOX_CALL moxsConvert_64f64s_Sfs(const Mox64f* src, Mox64s* dst, Mox32u len,
                                                  MoxRoundMode rndMode, int scaleFactor);

/** Single precision to packed 24 bits: ties to even, saturated; a NaN gives the lowest value.
 *  scaleFactor is clamped to [-127, 127], and at 127 every finite value gives 0. The work rounds
 *  to nearest whatever the caller's mode; a caller in another mode gets its whole MXCSR word
 *  back, without the flags raised inside, and a caller at nearest keeps them. */
MOX_API MoxStatus MOX_CALL moxsConvert_32f24s_Sfs(const Mox32f* src, Mox8u* dst, int len,
                                                  int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsConvert_32f24u_Sfs(const Mox32f* src, Mox8u* dst, int len,
                                                  int scaleFactor);

/** Half precision (IEEE 754 binary16). rndMode 1 is nearest with ties to even, 2 is refused with
 *  moxStatusBadRoundMode after the other checks, and every other value is toward zero.
 *  16f32f is exact. 32f16f gives IEEE results; a NaN stays a NaN of its sign, whose bits to
 *  nearest depend on the processor (0x7E00 with its half-precision instructions, else 0x7FFF).
 *  16f16s_Sfs gives 0 for a NaN. */
MOX_API MoxStatus MOX_CALL moxsConvert_16f32f(const Mox16f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsConvert_32f16f(const Mox32f* src, Mox16f* dst, int len,
                                              MoxRoundMode rndMode);
MOX_API MoxStatus MOX_CALL moxsConvert_16s16f(const Mox16s* src, Mox16f* dst, int len,
                                              MoxRoundMode rndMode);
MOX_API MoxStatus MOX_CALL moxsConvert_16f16s_Sfs(const Mox16f* src, Mox16s* dst, int len,
                                                  MoxRoundMode rndMode, int scaleFactor);

/** G.711 companding. Decoding gives the sample of the code, in 16 bits or divided by 32768.
 * Encoding takes the code of the segment that holds the sample; a float sample is first multiplied
 * by 32768, saturated and rounded half away from zero by a single-precision sum (a NaN gives 0;
 *  LinToMuLaw_32f8u gives the sign bit of the float itself, so -0.0 is positive and a NaN
 *  negative). The code conversions follow the standard's tables, which are not decoding followed by
 *  encoding; for them dst may be src. */
MOX_API MoxStatus MOX_CALL moxsALawToLin_8u16s(const Mox8u* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsALawToLin_8u32f(const Mox8u* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMuLawToLin_8u16s(const Mox8u* src, Mox16s* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMuLawToLin_8u32f(const Mox8u* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLinToALaw_16s8u(const Mox16s* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLinToALaw_32f8u(const Mox32f* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLinToMuLaw_16s8u(const Mox16s* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLinToMuLaw_32f8u(const Mox32f* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsALawToMuLaw_8u(const Mox8u* src, Mox8u* dst, int len);
MOX_API MoxStatus MOX_CALL moxsMuLawToALaw_8u(const Mox8u* src, Mox8u* dst, int len);

/** Channels of full-scale integers, interleaved (sample n of channel c at n * nChannels + c), and
 *  planes of floats: x -> (2x + 1) / (2^B - 1), B = 16 or 24, so that the lowest integer gives -1.0
 *  and the highest 1.0. Split computes x * A + B in single precision (16s) or double precision
 *  rounded to single (24s), in the caller's rounding mode. Join clamps to [-1, 1] (a NaN gives 1),
 *  then rounds (2^B - 1) / 2 * y - 1/2 to nearest even whatever the caller's mode (a caller in
 *  another mode gets its whole MXCSR word back, without the flags raised inside); it undoes a
 *  split made in the default mode exactly. Checks: the interleaved buffer null
 *  (moxStatusNullPointer), then nChannels or chanLen below 1 (moxStatusBadLength), then the array
 *  of planes null, then each plane in turn. */
MOX_API MoxStatus MOX_CALL moxsSplitScaled_16s32f_D2L(const Mox16s* src, Mox32f* const* dstPlanes,
                                                      int nChannels, int chanLen);
MOX_API MoxStatus MOX_CALL moxsSplitScaled_24s32f_D2L(const Mox8u* src, Mox32f* const* dstPlanes,
                                                      int nChannels, int chanLen);
MOX_API MoxStatus MOX_CALL moxsJoinScaled_32f16s_D2L(const Mox32f* const* srcPlanes, int nChannels,
                                                     int chanLen, Mox16s* dst);
MOX_API MoxStatus MOX_CALL moxsJoinScaled_32f24s_D2L(const Mox32f* const* srcPlanes, int nChannels,
                                                     int chanLen, Mox8u* dst);

#endif
