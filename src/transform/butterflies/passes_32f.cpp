// The passes of every specialised radix in both directions, on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_PASSES(, Mox32f)

}  // namespace mox
