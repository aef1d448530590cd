// The inverse first passes of interleaved input of radices 2 to 6 on Mox64f.
#include "transform/butterflies/passes.h"

namespace mox {

MOX_FIRST_PASS(, Mox64f, 2, Inv)
MOX_FIRST_PASS(, Mox64f, 3, Inv)
MOX_FIRST_PASS(, Mox64f, 4, Inv)
MOX_FIRST_PASS(, Mox64f, 5, Inv)
MOX_FIRST_PASS(, Mox64f, 6, Inv)

}  // namespace mox
