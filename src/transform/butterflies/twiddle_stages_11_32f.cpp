// The twiddle stages of radix 11, both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGES(, Mox32f, 11)

}  // namespace mox
