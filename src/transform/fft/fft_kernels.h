// The FFT kernel tables: the straight-line transform of each order from 0 to 6 (complex) or 0 to
// 4 (real), by form, precision, direction and scaling. Orders 0 to 4 are the codelets of 1, 2, 4,
// 8 and 16 points; 5 and 6 the kernels of 32 and 64 points.
#pragma once

#include "transform/codelets/codelets.h"

namespace mox {

template <class T>
struct FFTKernelTable {
  SplitCodelet<T> split[7];
  SplitScaledCodelet<T> splitScaled[7];
  InterleavedCodelet<T> interleaved[7];
  InterleavedScaledCodelet<T> interleavedScaled[7];
  // Order 5 holds the real kernels of 32 points, which no transform selects.
  RealCodelet<T> real[6];
  RealScaledCodelet<T> realScaled[6];
};

// Defined for Mox32f and Mox64f, in fft_kernels.cpp.
template <class T>
struct FFTKernelTables {
  static const FFTKernelTable<T> kFwd, kInv;
};
extern template struct FFTKernelTables<Mox32f>;
extern template struct FFTKernelTables<Mox64f>;

template <class T>
inline constexpr const FFTKernelTable<T>& ownsFFTKernelTable_Fwd = FFTKernelTables<T>::kFwd;
template <class T>
inline constexpr const FFTKernelTable<T>& ownsFFTKernelTable_Inv = FFTKernelTables<T>::kInv;

}  // namespace mox
