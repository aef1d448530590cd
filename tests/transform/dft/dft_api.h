// The DFT exports of each precision by name, for tests that are templates over the precision:
// complex plans on interleaved and on split data, and real plans.
#pragma once

#include "mox/dft.h"
#include "mox/types.h"

namespace mox::test {

// Maps a precision type, Mox32f or Mox64f, to the matching set of C entry points, so that one
// templated test can drive either. The primary templates are only declared, and a precision
// without a specialization therefore fails to compile instead of picking a wrong function. Each
// constant holds a function pointer known at compile time, called as ComplexApi<T>::fwd(...). A
// State belongs to the functions beside it, from init or initAlloc through bufSize and the
// transforms to release.
template <class T>
struct ComplexApi;

template <>
struct ComplexApi<Mox32f> {
  using State = MoxsDFTState_C_32fc;
  using Element = Mox32fc;
  static constexpr auto getSize = moxsDFTGetSize_C_32fc;
  static constexpr auto init = moxsDFTInit_C_32fc;
  static constexpr auto initAlloc = moxsDFTInitAlloc_C_32fc;
  static constexpr auto release = moxsDFTFree_C_32fc;
  static constexpr auto bufSize = moxsDFTGetBufSize_C_32fc;
  static constexpr auto fwd = moxsDFTFwd_CToC_32fc;
  static constexpr auto inv = moxsDFTInv_CToC_32fc;
};

template <>
struct ComplexApi<Mox64f> {
  using State = MoxsDFTState_C_64fc;
  using Element = Mox64fc;
  static constexpr auto getSize = moxsDFTGetSize_C_64fc;
  static constexpr auto init = moxsDFTInit_C_64fc;
  static constexpr auto initAlloc = moxsDFTInitAlloc_C_64fc;
  static constexpr auto release = moxsDFTFree_C_64fc;
  static constexpr auto bufSize = moxsDFTGetBufSize_C_64fc;
  static constexpr auto fwd = moxsDFTFwd_CToC_64fc;
  static constexpr auto inv = moxsDFTInv_CToC_64fc;
};

template <class T>
struct SplitApi;

// The member names match ComplexApi, but the state is a different type, and Element is still the
// interleaved complex type although the plans work on separate arrays.
template <>
struct SplitApi<Mox32f> {
  using State = MoxsDFTState_C_32f;
  using Element = Mox32fc;
  static constexpr auto getSize = moxsDFTGetSize_C_32f;
  static constexpr auto init = moxsDFTInit_C_32f;
  static constexpr auto initAlloc = moxsDFTInitAlloc_C_32f;
  static constexpr auto release = moxsDFTFree_C_32f;
  static constexpr auto bufSize = moxsDFTGetBufSize_C_32f;
  static constexpr auto fwd = moxsDFTFwd_CToC_32f;
  static constexpr auto inv = moxsDFTInv_CToC_32f;
};

template <>
struct SplitApi<Mox64f> {
  using State = MoxsDFTState_C_64f;
  using Element = Mox64fc;
  static constexpr auto getSize = moxsDFTGetSize_C_64f;
  static constexpr auto init = moxsDFTInit_C_64f;
  static constexpr auto initAlloc = moxsDFTInitAlloc_C_64f;
  static constexpr auto release = moxsDFTFree_C_64f;
  static constexpr auto bufSize = moxsDFTGetBufSize_C_64f;
  static constexpr auto fwd = moxsDFTFwd_CToC_64f;
  static constexpr auto inv = moxsDFTInv_CToC_64f;
};

template <class T>
struct RealApi;

// Real plans offer only the allocating route here: there is no getSize or init, so a test
// templated over the families cannot use those two.
template <>
struct RealApi<Mox32f> {
  using State = MoxsDFTState_R_32f;
  static constexpr auto initAlloc = moxsDFTInitAlloc_R_32f;
  static constexpr auto release = moxsDFTFree_R_32f;
  static constexpr auto bufSize = moxsDFTGetBufSize_R_32f;
  // Both directions use the Perm packing, so what fwd writes can go straight into inv.
  static constexpr auto fwd = moxsDFTFwd_RToPerm_32f;
  static constexpr auto inv = moxsDFTInv_PermToR_32f;
};

template <>
struct RealApi<Mox64f> {
  using State = MoxsDFTState_R_64f;
  static constexpr auto initAlloc = moxsDFTInitAlloc_R_64f;
  static constexpr auto release = moxsDFTFree_R_64f;
  static constexpr auto bufSize = moxsDFTGetBufSize_R_64f;
  static constexpr auto fwd = moxsDFTFwd_RToPerm_64f;
  static constexpr auto inv = moxsDFTInv_PermToR_64f;
};

}  // namespace mox::test
