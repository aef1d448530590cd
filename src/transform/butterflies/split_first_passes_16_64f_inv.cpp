// The inverse first passes of split input of radix 16 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASS(, Mox64f, 16, Inv)

}  // namespace mox
