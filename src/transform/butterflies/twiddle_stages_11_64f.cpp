// The twiddle stages of radix 11, both directions, on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_TWIDDLE_STAGES(, Mox64f, 11)

}  // namespace mox
