// The single columns of the stages in natural order, of every specialised radix, for the tests.
#include "transform/butterflies/pass_fixtures.h"

namespace mox {

MOX_NATURAL_COLUMNS(, Mox32f)
MOX_NATURAL_COLUMNS(, Mox64f)

}  // namespace mox
