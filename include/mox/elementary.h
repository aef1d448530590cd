/** Elementary functions: squares, roots, exponentials, logarithms and arctangents.
 *
 *  dst may be the same array as src where the types agree; _I forms work in place. */
#ifndef MOX_ELEMENTARY_H
#define MOX_ELEMENTARY_H

#include "mox/status.h"
#include "mox/types.h"

/** dst[i] = e^src[i], within about 3 ulp. Beyond |x| = 87.34 the result is settled one element
 *  at a time: +inf above 88.72, subnormals from -87.34 down to -103.97, +0 below; +inf gives +inf,
 *  -inf +0, NaN a quiet NaN. No warning is given. All exceptions are masked during the call; the
 *  rounding mode is the caller's. On return MXCSR is as on entry, or, if all exceptions were masked
 *  already, has its invalid, denormal, divide-by-zero, overflow and underflow flags cleared. */
MOX_API MoxStatus MOX_CALL moxsExp_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsExp_32f_I(Mox32f* srcDst, int len);

/** dst[i] = ln src[i], within about 4 ulp; a positive subnormal is computed in double precision and
 *  rounded once. +0 and -0 give -inf, a negative number or -inf gives NaN, +inf gives +inf, NaN a
 *  quiet NaN. The last zero or negative element decides the warning: moxStatusWarnLogOfZero or
 *  moxStatusWarnLogOfNegative. MXCSR as for moxsExp_32f. */
MOX_API MoxStatus MOX_CALL moxsLn_32f(const Mox32f* src, Mox32f* dst, int len);
MOX_API MoxStatus MOX_CALL moxsLn_32f_I(Mox32f* srcDst, int len);

#endif
