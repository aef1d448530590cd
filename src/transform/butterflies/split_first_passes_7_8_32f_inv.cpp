// The inverse first passes of split input of radices 7 and 8 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASS(, Mox32f, 7, Inv)
MOX_SPLIT_FIRST_PASS(, Mox32f, 8, Inv)

}  // namespace mox
