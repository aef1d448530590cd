// The real DFT exports of each precision by name, for tests that are templates over the precision.
#pragma once

#include "mox/dft.h"
#include "mox/types.h"

namespace mox::test {

template <class T>
struct RealApi;

template <>
struct RealApi<Mox32f> {
  using State = MoxsDFTState_R_32f;
  static constexpr auto initAlloc = moxsDFTInitAlloc_R_32f;
  static constexpr auto release = moxsDFTFree_R_32f;
  static constexpr auto bufSize = moxsDFTGetBufSize_R_32f;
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
