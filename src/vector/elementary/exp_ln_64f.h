// e^x and ln x in double precision, one element at a time.
#pragma once

#include "mox/types.h"

namespace mox {

// e^x within about 1 ulp. From |x| = 709.7822265625 up (for a float x, from 709.782715 up) the
// result is +inf for positive x and +0 for negative x; NaN gives the quiet NaN with x's sign.
Mox64f ownsExpOf_64f(Mox64f x);
Mox64f ownsExpOf_32f64f(Mox32f x);

// What ln x met: nothing, +0, or an element with its sign bit set.
enum class LnSpecial { None = 0, Zero = 2, Negative = 4 };

// ln x within about 1 ulp, its parts summed in double precision. A set sign bit gives the default
// NaN, +0 -inf, +inf +inf, a positive NaN the NaN made quiet.
Mox64f ownsLnOf_64f(Mox64f x, LnSpecial& met);

}  // namespace mox
