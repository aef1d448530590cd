// The inverse first passes of split input of radices 2 to 6 on Mox32f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_SPLIT_FIRST_PASS(, Mox32f, 2, Inv)
MOX_SPLIT_FIRST_PASS(, Mox32f, 3, Inv)
MOX_SPLIT_FIRST_PASS(, Mox32f, 4, Inv)
MOX_SPLIT_FIRST_PASS(, Mox32f, 5, Inv)
MOX_SPLIT_FIRST_PASS(, Mox32f, 6, Inv)

}  // namespace mox
