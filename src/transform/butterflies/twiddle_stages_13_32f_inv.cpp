// The inverse twiddle stages of radix 13 on Mox32f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox32f, 13, Inv)

}  // namespace mox
