// The forward twiddle stages of radices 2 to 6 on Mox32f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox32f, 2, Fwd)
MOX_TWIDDLE_STAGE(, Mox32f, 3, Fwd)
MOX_TWIDDLE_STAGE(, Mox32f, 4, Fwd)
MOX_TWIDDLE_STAGE(, Mox32f, 5, Fwd)
MOX_TWIDDLE_STAGE(, Mox32f, 6, Fwd)

}  // namespace mox
