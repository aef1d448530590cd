// The inverse twiddle stages of radices 2 to 6 on Mox64f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox64f, 2, Inv)
MOX_TWIDDLE_STAGE(, Mox64f, 3, Inv)
MOX_TWIDDLE_STAGE(, Mox64f, 4, Inv)
MOX_TWIDDLE_STAGE(, Mox64f, 5, Inv)
MOX_TWIDDLE_STAGE(, Mox64f, 6, Inv)

}  // namespace mox
