// The out-of-order driver in single precision.
#include "transform/dft/out_of_order_driver.h"

namespace mox {

MOX_OUT_OF_ORDER(Mox32f)

}  // namespace mox
