// The forward twiddle stages of radices 7 and 8 on Mox32f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox32f, 7, Fwd)
MOX_TWIDDLE_STAGE(, Mox32f, 8, Fwd)

}  // namespace mox
