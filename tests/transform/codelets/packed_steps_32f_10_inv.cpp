// The checks of the inverse members of 3 to 10 points in single precision against their scalar
// steps.
#include "transform/codelets/codelet_checks.h"

namespace mox::test {

MOX_PACKED_MEMBERS_STEPS_3_TO_10(, Mox32f, Direction::Inv)

}  // namespace mox::test
