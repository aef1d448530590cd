// The twiddle stages of radices 2 to 6, both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGES(, Mox32f, 2)
MOX_TWIDDLE_STAGES(, Mox32f, 3)
MOX_TWIDDLE_STAGES(, Mox32f, 4)
MOX_TWIDDLE_STAGES(, Mox32f, 5)
MOX_TWIDDLE_STAGES(, Mox32f, 6)

}  // namespace mox
