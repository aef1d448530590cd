/** Element-wise addition and subtraction.
 *
 *  dst may be the same array as a source. The functions on two complex vectors test len before the
 *  pointers, and refuse 2^30 elements and more with moxStatusBadLength. */
#ifndef MOX_ADD_H
#define MOX_ADD_H

#include "mox/status.h"
#include "mox/types.h"

/** dst[i] = src1[i] + src2[i]: one IEEE addition under the caller's rounding mode.
 *  The sum of two NaNs is the first one, made quiet. */
MOX_API MoxStatus MOX_CALL moxsAdd_32f(const Mox32f* src1, const Mox32f* src2, Mox32f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsAdd_64f(const Mox64f* src1, const Mox64f* src2, Mox64f* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsAdd_32fc(const Mox32fc* src1, const Mox32fc* src2, Mox32fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsAdd_64fc(const Mox64fc* src1, const Mox64fc* src2, Mox64fc* dst,
                                        int len);
MOX_API MoxStatus MOX_CALL moxsAdd_32f_I(const Mox32f* src, Mox32f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAdd_64f_I(const Mox64f* src, Mox64f* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAdd_32fc_I(const Mox32fc* src, Mox32fc* srcDst, int len);
MOX_API MoxStatus MOX_CALL moxsAdd_64fc_I(const Mox64fc* src, Mox64fc* srcDst, int len);

/** dst[i] = src1[i] + src2[i], saturated. */
MOX_API MoxStatus MOX_CALL moxsAdd_16s(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                       int len);
MOX_API MoxStatus MOX_CALL moxsAdd_16s_I(const Mox16s* src, Mox16s* srcDst, int len);

/** dst[i] = src1[i] + src2[i], times 2^-scaleFactor, ties to even, saturated.
 *  Every scaleFactor is valid. */
MOX_API MoxStatus MOX_CALL moxsAdd_16s_Sfs(const Mox16s* src1, const Mox16s* src2, Mox16s* dst,
                                           int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16sc_Sfs(const Mox16sc* src1, const Mox16sc* src2, Mox16sc* dst,
                                            int len, int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16s_ISfs(const Mox16s* src, Mox16s* srcDst, int len,
                                            int scaleFactor);
MOX_API MoxStatus MOX_CALL moxsAdd_16sc_ISfs(const Mox16sc* src, Mox16sc* srcDst, int len,
                                             int scaleFactor);

#endif
