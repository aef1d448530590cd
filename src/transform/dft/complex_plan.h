// The complex plans as other plan types build and run them: the same record and algorithms under
// an identifier of their own.
#pragma once

#include "mox/status.h"
#include "transform/codelets/direction.h"
#include "transform/dft/dft_record.h"

namespace mox {

// Ordinary plans give natural order; out-of-order plans take the out-of-order factorisation from
// the threshold of their precision on and leave the spectrum in stage order.
enum class PlanKind { Ordinary, OutOfOrder };

template <class T>
constexpr Mox32s kOutOfOrderId = sizeof(T) == 4 ? 0x434D414A : 0x434D414B;

// A plan of length n in a block of its own, as moxsDFTInitAlloc_C_* makes it: -8 for a null
// plan, -6, -9, -16, the FFT's status, -6 for a length without plan; *plan is written on success
// only.
template <class T>
MoxStatus allocateComplexPlan(DftRecord<T>** plan, int n, int flag, int hint, PlanKind kind);

// The transform of n complex values (as scalars) with a plan whose identifier has been checked,
// scaled as the plan says; dst may be src.
template <Direction D, class T>
MoxStatus runComplexPlan(const DftRecord<T>& plan, const T* src, T* dst, Mox8u* buffer);

}  // namespace mox
