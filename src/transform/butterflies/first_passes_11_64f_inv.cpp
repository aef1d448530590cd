// The inverse first passes of interleaved input of radix 11 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASS(, Mox64f, 11, Inv)

}  // namespace mox
