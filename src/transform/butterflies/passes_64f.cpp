// The passes of every specialised radix in both directions, on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_PASSES(, Mox64f)

}  // namespace mox
