// The inverse twiddle stages of radices 2 to 6 on Mox32f; each direction is a unit of its own.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGE(, Mox32f, 2, Inv)
MOX_TWIDDLE_STAGE(, Mox32f, 3, Inv)
MOX_TWIDDLE_STAGE(, Mox32f, 4, Inv)
MOX_TWIDDLE_STAGE(, Mox32f, 5, Inv)
MOX_TWIDDLE_STAGE(, Mox32f, 6, Inv)

}  // namespace mox
