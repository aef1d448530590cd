// The checks of the inverse members of 11 to 16 points in single precision against their scalar
// steps.
#include "transform/codelets/codelet_checks.h"

namespace mox::test {

MOX_PACKED_MEMBERS_STEPS_11_TO_16(, Mox32f, Direction::Inv)

}  // namespace mox::test
