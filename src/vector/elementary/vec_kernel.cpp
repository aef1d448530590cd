/*
 * Defines the zeroed cells and empty callback that settleBlock uses.
 */
#include "vector/elementary/vec_kernel.h"

namespace mox {

const int ownsVecErrorCells[18] = {};

void ownsVecErrorCallback(int, int, const void*, const void*, void*, void*, const int*) {}

}  // namespace mox
