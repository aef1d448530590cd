// Squares of complex vectors, without checks: (re re - im im, p + p) with p = re im, each product
// rounded on its own. len >= 1; dst may be src.
#pragma once

#include "mox/types.h"

namespace mox {

void ownsSqr_32fc(const Mox32fc* src, Mox32fc* dst, int len);
void ownsSqr_64fc(const Mox64fc* src, Mox64fc* dst, int len);

}  // namespace mox
