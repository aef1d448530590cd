// The inverse first passes of split input of radix 11 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASS(, Mox32f, 11, Inv)

}  // namespace mox
