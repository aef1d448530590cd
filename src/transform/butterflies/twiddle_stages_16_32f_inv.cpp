// The inverse twiddle stages of radix 16 on Mox32f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox32f, 16, Inv)

}  // namespace mox
