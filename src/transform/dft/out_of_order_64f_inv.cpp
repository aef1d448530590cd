// The inverse out-of-order driver in double precision.
#include "transform/dft/out_of_order_driver.h"

namespace mox {

MOX_OUT_OF_ORDER_TRANSFORM(Mox64f, Inv)

}  // namespace mox
