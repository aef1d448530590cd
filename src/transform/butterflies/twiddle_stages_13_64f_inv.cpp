// The inverse twiddle stages of radix 13 on Mox64f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox64f, 13, Inv)

}  // namespace mox
