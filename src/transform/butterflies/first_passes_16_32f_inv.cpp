// The inverse first passes of interleaved input of radix 16 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASS(, Mox32f, 16, Inv)

}  // namespace mox
