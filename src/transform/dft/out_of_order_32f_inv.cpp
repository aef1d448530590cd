// The inverse out-of-order driver in single precision.
#include "transform/dft/out_of_order_driver.h"

namespace mox {

MOX_OUT_OF_ORDER_TRANSFORM(Mox32f, Inv)

}  // namespace mox
