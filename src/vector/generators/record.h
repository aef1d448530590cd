// Generator records in the caller's bytes. They may lie at any address, so a call copies its
// record in, works on the copy and copies it back.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "frame/block.h"
#include "frame/checks.h"

namespace mox {

template <class Record>
Record loadRecord(const void* from) {
  static_assert(std::is_trivially_copyable_v<Record>);
  Record record;
  std::memcpy(&record, from, sizeof record);
  return record;
}

template <class Record>
void storeRecord(void* to, const Record& record) {
  std::memcpy(to, &record, sizeof record);
}

// Every record begins with its identifier.
inline uint32_t recordId(const void* record) {
  uint32_t id;
  std::memcpy(&id, record, sizeof id);
  return id;
}

inline MoxStatus reportSize(int* pSize, int size) {
  if (pSize == nullptr) return moxStatusNullPointer;
  *pSize = size;
  return moxStatusOk;
}

// A block of Size bytes, the size reported to callers, with `record` at its start, handed to
// *ppState.
template <int Size, class Handle, class Record>
MoxStatus allocateRecord(Handle** ppState, const Record& record) {
  static_assert(sizeof(Record) <= Size);
  Block<> block(Size);
  if (!block) return moxStatusAllocFailed;
  storeRecord(block.data(), record);
  *ppState = reinterpret_cast<Handle*>(block.release());
  return moxStatusOk;
}

// Releases a block from allocateRecord, if it holds a record of this kind.
inline MoxStatus freeRecord(void* pState, uint32_t id) {
  if (pState == nullptr) return moxStatusNullPointer;
  if (recordId(pState) != id) return moxStatusBadStateId;
  moxFree(pState);
  return moxStatusOk;
}

// The same for a record that notes in `allocated` whether InitAlloc made it. One in the caller's
// memory is the caller's to release.
template <class Record>
MoxStatus freeIfAllocated(void* pState, uint32_t id) {
  if (pState == nullptr) return moxStatusNullPointer;
  if (recordId(pState) != id) return moxStatusBadStateId;
  if (loadRecord<Record>(pState).allocated == 1) moxFree(pState);
  return moxStatusOk;
}

}  // namespace mox
