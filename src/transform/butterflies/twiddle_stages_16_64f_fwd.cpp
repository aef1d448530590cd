// The forward twiddle stages of radix 16 on Mox64f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox64f, 16, Fwd)

}  // namespace mox
