// Vector sine and cosine: dst[i] = sin(src[i]) or cos(src[i]), in the frame of the vector kernels
// (vec_kernel.h). src may be dst. Each returns moxStatusBadLength for len < 1, then
// moxStatusNullPointer, else 19 (moxVecErrDomain) if an element was infinite, else 0. All
// exceptions are masked while they run; the rounding mode is the caller's.
//
// Three variants each:
// - 32f: |x| <= 10000 is reduced by pi; variant 0 in single precision (about 2 ulp), variant 1 in
//   double precision rounded once (under 1 ulp), variant 2 single with a short polynomial (about
//   1.5e-4 absolute). Larger elements, in every variant, take an exact reduction (0.6 ulp).
// - 64f: variant 0 reduces by pi up to 2^24 (3 ulp); variant 1 by 2 pi / 512 up to 65568 and
//   evaluates a table (half an ulp); variant 2 reduces by pi with a short polynomial (7e-9
//   absolute). Larger elements take an exact reduction.
// ±inf gives the default NaN and code 19; a NaN comes back quiet.
#pragma once

#include "mox/types.h"

namespace mox {

int ownsVecSin_32f_V0(const Mox32f* src, Mox32f* dst, int len);
int ownsVecSin_32f_V1(const Mox32f* src, Mox32f* dst, int len);
int ownsVecSin_32f_V2(const Mox32f* src, Mox32f* dst, int len);
int ownsVecCos_32f_V0(const Mox32f* src, Mox32f* dst, int len);
int ownsVecCos_32f_V1(const Mox32f* src, Mox32f* dst, int len);
int ownsVecCos_32f_V2(const Mox32f* src, Mox32f* dst, int len);
int ownsVecSin_64f_V0(const Mox64f* src, Mox64f* dst, int len);
int ownsVecSin_64f_V1(const Mox64f* src, Mox64f* dst, int len);
int ownsVecSin_64f_V2(const Mox64f* src, Mox64f* dst, int len);
int ownsVecCos_64f_V0(const Mox64f* src, Mox64f* dst, int len);
int ownsVecCos_64f_V1(const Mox64f* src, Mox64f* dst, int len);
int ownsVecCos_64f_V2(const Mox64f* src, Mox64f* dst, int len);

// The scalar routines of variant 2 in double precision, for any element: 19 for ±inf (result the
// default NaN), else 0; within about 2.5 ulp.
int ownsVecSinSpecial_64f_V2(const Mox64f* srcElem, Mox64f* dstElem);
int ownsVecCosSpecial_64f_V2(const Mox64f* srcElem, Mox64f* dstElem);

// The ones that tables are built with: variant 1.
int ownsVecSin_32f(const Mox32f* src, Mox32f* dst, int len);
int ownsVecCos_32f(const Mox32f* src, Mox32f* dst, int len);
int ownsVecSin_64f(const Mox64f* src, Mox64f* dst, int len);
int ownsVecCos_64f(const Mox64f* src, Mox64f* dst, int len);

}  // namespace mox
