// The inverse twiddle stages of radices 7 and 8 on Mox64f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox64f, 7, Inv)
MOX_TWIDDLE_STAGE(, Mox64f, 8, Inv)

}  // namespace mox
