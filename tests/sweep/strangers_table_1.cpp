// The strangers sweep's exports of fft.h.
#include "sweep/strangers.h"

namespace mox::test::sweep::strangers {

template std::vector<Export> exportsOfUnit<1>();

}  // namespace mox::test::sweep::strangers
