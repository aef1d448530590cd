// The twiddle stages of radix 16, both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGES(, Mox32f, 16)

}  // namespace mox
