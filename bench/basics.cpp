/*
 * Benchmarks of copying, moving, filling, zeroing, masking and shifting arrays, against the C
 * library or plain loops. The functions build their arrays and then give race a Mox call and a
 * peer call that work on the same memory. set and zero take the length as a template parameter, so
 * that one body serves both the 2048-element and the 64-element row.
 */
#include "mox/basics.h"
#include "mox/logic.h"

#include <cstring>

#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 2048;
// memcpy and memmove count bytes where the Mox calls count elements: 2048 floats are 8192 bytes.
constexpr size_t kBytes = kLength * sizeof(Mox32f);

[[gnu::noipa]] void plainFill(Mox32f* dst, Mox32f value, int len) { std::fill_n(dst, len, value); }

// A call of the C library with a length it sees only at run time, as a caller's would be.
[[gnu::noipa]] void libraryZero(Mox32f* dst, int len) { std::memset(dst, 0, len * sizeof(Mox32f)); }

// A move that may overlap, one element at a time from the end, as a delay line's would be.
[[gnu::noipa]] void plainMove(const Mox32f* src, Mox32f* dst, int len) {
  // Going down reads each element before it is overwritten when dst is src + 1; going up would
  // spread the first element over the whole array. With overlapping arrays the loop therefore
  // suits only a dst at or above src.
  for (int i = len - 1; i >= 0; --i) dst[i] = src[i];
}

[[gnu::noipa]] void plainAnd(const Mox8u* a, const Mox8u* b, Mox8u* dst, int len) {
  for (int i = 0; i < len; ++i) dst[i] = a[i] & b[i];
}

[[gnu::noipa]] void plainShift(const Mox16s* src, int count, Mox16s* dst, int len) {
  // The shift is arithmetic on a value widened to int, so it rounds down: -9 >> 3 is -2, not -1.
  for (int i = 0; i < len; ++i) dst[i] = static_cast<Mox16s>(src[i] >> count);
}

void copy(Race& race) {
  const auto src = randomArray<Mox32f>(kLength);
  const Array<Mox32f> dst(kLength);
  race([&] { moxsCopy_32f(src, dst, kLength); }, [&] { std::memcpy(dst, src, kBytes); });
}

// One element up, as in a delay line.
void move(Race& race) {
  // The extra element is room for the last write, at index 2048.
  const auto buffer = randomArray<Mox32f>(kLength + 1);
  race([&] { moxsMove_32f(buffer, buffer + 1, kLength); },
       [&] { std::memmove(buffer + 1, buffer, kBytes); });
}

template <int Length>
void moveShort(Race& race) {
  // Both sides shift this one buffer. Element 0 is not written, so each call carries its value one
  // place further up.
  const auto buffer = randomArray<Mox32f>(Length + 1);
  race([&] { moxsMove_32f(buffer, buffer + 1, Length); },
       [&] { plainMove(buffer, buffer + 1, Length); });
}

template <int Length>
void set(Race& race) {
  // const covers the Array object, not its elements, which both calls write.
  const Array<Mox32f> dst(Length);
  race([&] { moxsSet_32f(0.5f, dst, Length); }, [&] { plainFill(dst, 0.5f, Length); });
}

template <int Length>
void zero(Race& race) {
  const Array<Mox32f> dst(Length);
  race([&] { moxsZero_32f(dst, Length); }, [&] { libraryZero(dst, Length); });
}

void bitwiseAnd(Race& race) {
  const auto a = randomArray<Mox8u>(kLength, 1), b = randomArray<Mox8u>(kLength, 2);
  const Array<Mox8u> dst(kLength);
  race([&] { moxsAnd_8u(a, b, dst, kLength); }, [&] { plainAnd(a, b, dst, kLength); });
}

void shiftRight(Race& race) {
  const auto src = randomArray<Mox16s>(kLength);
  const Array<Mox16s> dst(kLength);
  race([&] { moxsRShiftC_16s(src, 3, dst, kLength); }, [&] { plainShift(src, 3, dst, kLength); });
}

const Row kRows[] = {
    {"Copy_32f/2048", "memcpy", 1.0, copy},
    {"Move_32f/2048", "memmove", 0.8, move},
    {"Move_32f/64", "plain loop", 1.0, moveShort<64>},
    {"Set_32f/2048", "plain loop", 0.8, set<kLength>},
    {"Set_32f/64", "plain loop", 1.0, set<64>},
    {"Zero_32f/2048", "memset", 0.8, zero<kLength>},
    {"Zero_32f/64", "memset", 1.0, zero<64>},
    {"And_8u/2048", "plain loop", 0, bitwiseAnd},
    {"RShiftC_16s/2048", "plain loop", 0, shiftRight},
};

}  // namespace
}  // namespace mox::bench
