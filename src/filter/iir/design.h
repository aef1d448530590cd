// The numerical routines of the IIR design: analog prototypes, their realization as a state
// matrix, the bilinear transform, and the dense inverse and eigenvalues that these need. Orders
// are 1 to 12; matrices are row-major and n by n.
#pragma once

#include "kernels/complex.h"
#include "mox/status.h"
#include "mox/types.h"

namespace mox {

constexpr int kIirDesignMaxOrder = 12;

using Pole = Complex<double>;

// The poles of the Butterworth prototype of cut-off 1: conjugate pairs, and -1 last for odd n.
void iirButterworthPrototype(Pole* poles, int n);
// The poles of the Chebyshev type I prototype of `ripple` dB, on an ellipse, k = 0 .. n-1.
void iirChebyshev1Prototype(Pole* poles, double ripple, int n);

// A state matrix whose eigenvalues are the poles: a first-order section for a real pole and
// balanced second-order sections for the pairs, in series. The poles are reordered in place.
void iirStateSpace(Pole* poles, double* a, int n);

// a becomes (I - a/(2 fs))^-1 (I + a/(2 fs)).
void iirBilinear(double* a, double fs, int n);

// The inverse by adjugate and determinant; strides in bytes, positive multiples of 8. `buffer`
// holds n * n doubles. A pivot or determinant of magnitude at most 2^-52 is singular.
MoxStatus matrixInvert(const double* src, int srcRowStride, int srcColStride, double* buffer,
                       double* dst, int dstRowStride, int dstColStride, int n);

// The eigenvalues of a general matrix, which is destroyed: Hessenberg reduction and shifted
// double-step QR. moxStatusBadArgument, with wr and wi incomplete, if the iteration does not end.
MoxStatus matrixEigenValues(double* matrix, int n, double* wr, double* wi);

}  // namespace mox
