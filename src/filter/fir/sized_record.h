// The records of the size-and-init FIR interfaces: built at the caller's buffer rounded up to 64
// bytes, found there again on every call, with no identifier and no history.
#pragma once

#include <cstdint>

#include "frame/core.h"
#include "frame/layout.h"
#include "vector/basics/bytes.h"

namespace mox {

constexpr int kSizedAlignment = 64;
constexpr int kSizedHeaderBytes = 64;

struct SizedFirRecord {
  int32_t tapsLen;
  Offset<void> taps;     // single-rate: the taps reversed; multi-rate: in natural order
  Offset<void> mrState;  // multi-rate only: the multi-rate record
  int32_t singleRate;    // multi-rate interface: 1 for a single-rate record

  template <class Tap>
  const Tap* tapsAs() const {
    return static_cast<const Tap*>(taps.get());
  }
};
static_assert(sizeof(SizedFirRecord) <= kSizedHeaderBytes);

template <class Byte>
auto* sizedRecordAt(Byte* spec) {
  using Record = std::conditional_t<std::is_const_v<Byte>, const SizedFirRecord, SizedFirRecord>;
  const auto address = reinterpret_cast<uintptr_t>(spec);
  return reinterpret_cast<Record*>(roundUp(address, kSizedAlignment));
}

// A delay line from the caller, or zeros where it gave none.
template <class T>
void copyOrZero(T* to, const T* from, size_t count) {
  if (from)
    ownsCopy_8u(from, to, count * sizeof(T));
  else
    ownsZero_8u(to, count * sizeof(T));
}

}  // namespace mox
