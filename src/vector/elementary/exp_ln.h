// Vector e^x and ln x on Mox32f in the frame of the vector kernels (vec_kernel.h); src may be dst.
// Each returns moxStatusBadLength for len < 1, then moxStatusNullPointer, else the last nonzero
// element code (exp: 12 overflow, 17 underflow; ln: 18 zero, 19 negative or -inf), else 0.
//
// exp: variant 0 about 3 ulp, variant 1 below 1 ulp, variant 2 about 2e-4 relative.
// ln: variant 0 about 4 ulp, variant 1 below 1 ulp, variant 2 about 2.1e-4 absolute.
// Elements beyond |x| = 87.34 (exp), and subnormals, zeros, negatives, infinities and NaNs (ln) are
// settled one by one.
#pragma once

#include "mox/types.h"

namespace mox {

int ownsVecExp_32f_V0(const Mox32f* src, Mox32f* dst, int len);
int ownsVecExp_32f_V1(const Mox32f* src, Mox32f* dst, int len);
int ownsVecExp_32f_V2(const Mox32f* src, Mox32f* dst, int len);
int ownsVecLn_32f_V0(const Mox32f* src, Mox32f* dst, int len);
int ownsVecLn_32f_V1(const Mox32f* src, Mox32f* dst, int len);
int ownsVecLn_32f_V2(const Mox32f* src, Mox32f* dst, int len);

// Variant 0, behind moxsExp_32f and moxsLn_32f.
int ownsVecExp_32f(const Mox32f* src, Mox32f* dst, int len);
int ownsVecLn_32f(const Mox32f* src, Mox32f* dst, int len);

}  // namespace mox
