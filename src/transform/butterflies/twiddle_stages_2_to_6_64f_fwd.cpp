// The forward twiddle stages of radices 2 to 6 on Mox64f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox64f, 2, Fwd)
MOX_TWIDDLE_STAGE(, Mox64f, 3, Fwd)
MOX_TWIDDLE_STAGE(, Mox64f, 4, Fwd)
MOX_TWIDDLE_STAGE(, Mox64f, 5, Fwd)
MOX_TWIDDLE_STAGE(, Mox64f, 6, Fwd)

}  // namespace mox
