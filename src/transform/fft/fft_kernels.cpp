/*
 * Builds at compile time, for each precision and direction, a table of kernels indexed by order.
 * kernelTable first fills orders 0 to 4 with DFT codelets, then overwrites some slots with FFT
 * codelets and adds orders 5 and 6. The last assignment to a slot wins, so the sequence of steps
 * decides which kernel a caller gets.
 */
#include "transform/fft/fft_kernels.h"

#include "transform/fft/fft_codelets.h"
#include "transform/fft/real_codelets.h"

namespace mox {
namespace {

template <class T, Direction D, int Order>
constexpr void fillCodeletOrder(FFTKernelTable<T>& table) {
  constexpr int kLength = 1 << Order;
  // The inverse DFTs of 1 and 2 points are the forward ones.
  constexpr Direction kDirection = kLength <= 2 ? Direction::Fwd : D;
  // One template name fills four slots; the type of each slot picks the overload.
  table.split[Order] = ownsDFTCodelet_CToC<T, kLength, kDirection>;
  table.splitScaled[Order] = ownsDFTCodelet_CToC<T, kLength, kDirection>;
  table.interleaved[Order] = ownsDFTCodelet_CToC<T, kLength, kDirection>;
  table.interleavedScaled[Order] = ownsDFTCodelet_CToC<T, kLength, kDirection>;
  // Tests kDirection, not D: at orders 0 and 1 the inverse table gets RToPerm too, and PermToR
  // starts at order 2.
  if constexpr (kDirection == Direction::Fwd) {
    table.real[Order] = ownsDFTCodelet_RToPerm<T, kLength>;
    table.realScaled[Order] = ownsDFTCodelet_RToPerm<T, kLength>;
  } else {
    table.real[Order] = ownsDFTCodelet_PermToR<T, kLength>;
    table.realScaled[Order] = ownsDFTCodelet_PermToR<T, kLength>;
  }
}

template <class T, Direction D, int Order>
constexpr void fillKernelOrder(FFTKernelTable<T>& table) {
  table.split[Order] = ownsFFTCodelet_CToC<T, Order, D>;
  table.splitScaled[Order] = ownsFFTCodelet_CToC<T, Order, D>;
  table.interleaved[Order] = ownsFFTCodelet_CToC<T, Order, D>;
  table.interleavedScaled[Order] = ownsFFTCodelet_CToC<T, Order, D>;
}

template <class T, Direction D>
constexpr FFTKernelTable<T> kernelTable() {
  FFTKernelTable<T> table{};
  fillCodeletOrder<T, D, 0>(table);
  fillCodeletOrder<T, D, 1>(table);
  fillCodeletOrder<T, D, 2>(table);
  fillCodeletOrder<T, D, 3>(table);
  fillCodeletOrder<T, D, 4>(table);
  // Must follow fillCodeletOrder for order 4, whose entries are replaced here.
  table.split[4] = ownsFFTCodelet_CToC_N16<T, D>;
  table.splitScaled[4] = ownsFFTCodelet_CToC_N16<T, D>;
  table.interleaved[4] = ownsFFTCodelet_CToC_N16<T, D>;
  table.interleavedScaled[4] = ownsFFTCodelet_CToC_N16<T, D>;
  if constexpr (D == Direction::Fwd) {
    table.real[4] = ownsFFTCodelet_RToPerm_N16<T>;
    table.realScaled[4] = ownsFFTCodelet_RToPerm_N16<T>;
  } else {
    table.real[4] = ownsFFTCodelet_PermToR_N16<T>;
    table.realScaled[4] = ownsFFTCodelet_PermToR_N16<T>;
  }
  // With 8-byte elements, order 3 changes in the interleaved slots only; split and real keep their
  // DFT codelets.
  if constexpr (sizeof(T) == 8) {
    table.interleaved[3] = ownsFFTCodelet_CToC_N8<D>;
    table.interleavedScaled[3] = ownsFFTCodelet_CToC_N8<D>;
  }
  fillKernelOrder<T, D, 5>(table);
  if constexpr (D == Direction::Fwd) {
    table.real[5] = ownsFFTCodelet_RToPerm_N32<T>;
    table.realScaled[5] = ownsFFTCodelet_RToPerm_N32<T>;
  } else {
    table.real[5] = ownsFFTCodelet_PermToR_N32<T>;
    table.realScaled[5] = ownsFFTCodelet_PermToR_N32<T>;
  }
  // Order 6 gets no real kernel: the real arrays have six slots, so 5 is their last index.
  fillKernelOrder<T, D, 6>(table);
  return table;
}

}  // namespace

// Constant initialization completes the tables before any dynamic initializer can read them.
template <class T>
constinit const FFTKernelTable<T> FFTKernelTables<T>::kFwd = kernelTable<T, Direction::Fwd>();
template <class T>
constinit const FFTKernelTable<T> FFTKernelTables<T>::kInv = kernelTable<T, Direction::Inv>();

template struct FFTKernelTables<Mox32f>;
template struct FFTKernelTables<Mox64f>;

}  // namespace mox
