// The inverse twiddle stages of radix 11 on Mox32f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox32f, 11, Inv)

}  // namespace mox
