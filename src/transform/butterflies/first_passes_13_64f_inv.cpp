// The inverse first passes of interleaved input of radix 13 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASS(, Mox64f, 13, Inv)

}  // namespace mox
