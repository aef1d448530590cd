// e^x and ln x in double precision, over vectors: one formula each, for every lane.
#pragma once

#include "mox/types.h"

namespace mox {

// dst[i] = e^src[i] within about 1 ulp. From |x| = 709.7822265625 up (for float sources, from
// 709.782715 up) the result is +inf for positive x and +0 for negative x; NaN gives the quiet NaN
// 0x7FF8000000000000 with x's sign. len >= 1; dst may be src where the types agree.
void ownsExp_64f(const Mox64f* src, Mox64f* dst, int len);
void ownsExp_32f64f(const Mox32f* src, Mox64f* dst, int len);

// dst[i] = ln src[i] within about 1 ulp, its parts summed in double precision. A set sign bit
// gives the default NaN, +0 -inf, +inf +inf, a positive NaN the NaN made quiet, a positive
// subnormal its logarithm. Returns what the first zero or negative element was: 0 none, 2 a zero,
// 4 a negative one.
int ownsLn_64f(const Mox64f* src, Mox64f* dst, int len);
int ownsLn_64f32f(const Mox64f* src, Mox32f* dst, int len);

}  // namespace mox
