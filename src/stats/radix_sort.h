// Radix sorts. A key map turns each element into an unsigned key whose order is the wanted one;
// descending sorts complement the key. Through a buffer the sort is least digit first: every digit
// is counted in one pass, then each digit takes a stable scatter, so equal keys keep their input
// order in both directions. In place it is most digit first and not stable.
#pragma once

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "kernels/element.h"
#include "stats/quick_sort.h"

namespace mox {

// The unsigned key of T: sign bits flipped for integers; for floats all bits of a negative value
// and the sign bit of any other, which orders them by bit pattern, -0.0 before +0.0.
template <class T>
struct KeyMap {
  using Key = UnsignedOfSize<sizeof(T)>;
  static constexpr Key kTop = Key{1} << (bitsOf<T> - 1);

  static Key ascending(T value) {
    const Key bits = std::bit_cast<Key>(value);
    if constexpr (isFloat<T>)
      return bits & kTop ? ~bits : bits ^ kTop;
    else if constexpr (std::is_signed_v<T>)
      return bits ^ kTop;
    else
      return bits;
  }
  static T fromAscending(Key key) {
    if constexpr (isFloat<T>)
      return std::bit_cast<T>(key & kTop ? key ^ kTop : ~key);
    else if constexpr (std::is_signed_v<T>)
      return std::bit_cast<T>(Key(key ^ kTop));
    else
      return key;
  }

  template <Direction Dir>
  static Key of(T value) {
    return Dir == Direction::Ascending ? ascending(value) : Key(~ascending(value));
  }
  template <Direction Dir>
  static T from(Key key) {
    return fromAscending(Dir == Direction::Ascending ? key : Key(~key));
  }
};

// The digits of a key, from bit 0 up: one of 8 bits for bytes, 8 and 8 bits for 16-bit keys, 11, 11
// and 10 for 32-bit ones, and the same for each half of a 64-bit key.
template <size_t Bytes>
struct Digits;
template <>
struct Digits<1> {
  static constexpr int kShifts[] = {0}, kWidths[] = {8};
};
template <>
struct Digits<2> {
  static constexpr int kShifts[] = {0, 8}, kWidths[] = {8, 8};
};
template <>
struct Digits<4> {
  static constexpr int kShifts[] = {0, 11, 22}, kWidths[] = {11, 11, 10};
};
template <>
struct Digits<8> {
  static constexpr int kShifts[] = {0, 11, 22, 32, 43, 54}, kWidths[] = {11, 11, 10, 11, 11, 10};
};

// Counters of every digit of every key, turned into the first slot of each bucket.
template <size_t Bytes>
class DigitTables {
 public:
  static constexpr int kCount = std::size(Digits<Bytes>::kShifts);

  template <class Key>
  void count(Key key) {
    for (int d = 0; d < kCount; ++d) ++table(d)[digit(key, d)];
  }

  // Whether every one of `len` keys has the digit d of `key`, so that its pass would move nothing.
  template <class Key>
  bool shared(Key key, int d, size_t len) {
    return table(d)[digit(key, d)] == len;
  }

  void toStarts() {
    for (int d = 0; d < kCount; ++d) {
      Mox32u next = 0;
      for (int bucket = 0; bucket < size(d); ++bucket) {
        const Mox32u count = table(d)[bucket];
        table(d)[bucket] = next;
        next += count;
      }
    }
  }

  template <class Key>
  static size_t digit(Key key, int d) {
    return key >> Digits<Bytes>::kShifts[d] & ((1u << Digits<Bytes>::kWidths[d]) - 1);
  }

  // The next free slot of the bucket of digit d of key.
  template <class Key>
  Mox32u next(Key key, int d) {
    return table(d)[digit(key, d)]++;
  }

 private:
  static constexpr int size(int d) { return 1 << Digits<Bytes>::kWidths[d]; }
  static constexpr int offset(int d) { return d == 0 ? 0 : offset(d - 1) + size(d - 1); }

  Mox32u* table(int d) { return counters_ + offset(d); }

  // 2 KB for 16-bit keys, 20 KB for 32-bit and 40 KB for 64-bit ones.
  Mox32u counters_[offset(kCount)] = {};
};

// Sorts values in place through tmp, of the same length.
template <Direction Dir, class T>
void sortByKeys(T* values, T* tmp, size_t len) {
  using Map = KeyMap<T>;
  using Key = typename Map::Key;
  using Tables = DigitTables<sizeof(T)>;
  Tables tables;
  Key* keys = reinterpret_cast<Key*>(values);
  for (size_t i = 0; i < len; ++i) {
    const Key key = Map::template of<Dir>(values[i]);
    keys[i] = key;
    tables.count(key);
  }
  // A digit that all keys share leaves the order as it is, and its pass is skipped.
  bool skipped[Tables::kCount];
  for (int d = 0; d < Tables::kCount; ++d) skipped[d] = tables.shared(keys[0], d, len);
  tables.toStarts();
  Key* from = keys;
  Key* to = reinterpret_cast<Key*>(tmp);
  for (int d = 0; d < Tables::kCount; ++d) {
    if (skipped[d]) continue;
    for (size_t i = 0; i < len; ++i) to[tables.next(from[i], d)] = from[i];
    std::swap(from, to);
  }
  // An odd number of passes leaves the keys in tmp.
  for (size_t i = 0; i < len; ++i) values[i] = Map::template from<Dir>(from[i]);
}

// Sorts the positions 0 .. len - 1 by the keys at src + k * stride, stably, into positions; the
// passes alternate so that the last one ends there.
template <Direction Dir, class T>
void sortPositionsByKeys(const char* src, size_t stride, int* positions, int* tmp, size_t len) {
  using Map = KeyMap<T>;
  using Tables = DigitTables<sizeof(T)>;
  const auto keyAt = [=](size_t k) {
    T value;
    std::memcpy(&value, src + k * stride, sizeof(T));
    return Map::template of<Dir>(value);
  };
  Tables tables;
  for (size_t k = 0; k < len; ++k) tables.count(keyAt(k));
  tables.toStarts();
  int* to = Tables::kCount % 2 ? positions : tmp;
  int* other = Tables::kCount % 2 ? tmp : positions;
  for (size_t k = 0; k < len; ++k) to[tables.next(keyAt(k), 0)] = static_cast<int>(k);
  for (int d = 1; d < Tables::kCount; ++d) {
    std::swap(to, other);
    for (size_t i = 0; i < len; ++i) to[tables.next(keyAt(other[i]), d)] = other[i];
  }
}

// Keys ascending by insertion: the last step of the sort in place, which leaves every key within a
// short run of its place.
template <class Key>
void insertKeys(Key* keys, size_t len) {
  for (size_t i = 1; i < len; ++i) {
    const Key key = keys[i];
    size_t j = i;
    for (; j > 0 && key < keys[j - 1]; --j) keys[j] = keys[j - 1];
    keys[j] = key;
  }
}

// Buckets of at most this many keys are left to the insertion.
constexpr size_t kInsertionRun = 16;

// Moves every key into the bucket of its digit of `width` bits at `shift`, by cycles of exchanges
// that put each key straight into its place; starts[b] becomes the first position of bucket b and
// starts[2^width] the length. False, with nothing moved, when one bucket would hold every key.
// Kept out of line, so that its counters leave the stack before the buckets are sorted.
template <class Key>
[[gnu::noinline]] bool bucketKeys(Key* keys, size_t len, int shift, int width, Mox32u* starts) {
  const size_t buckets = size_t{1} << width;
  const auto digit = [=](Key key) { return static_cast<size_t>(key >> shift & (buckets - 1)); };
  Mox32u next[256];
  if (len >= 1024) {
    // Four sets of counters, so that runs of one digit do not wait on one counter.
    Mox32u counts[4][256] = {};
    size_t i = 0;
    for (; i + 4 <= len; i += 4) {
      ++counts[0][digit(keys[i])];
      ++counts[1][digit(keys[i + 1])];
      ++counts[2][digit(keys[i + 2])];
      ++counts[3][digit(keys[i + 3])];
    }
    for (; i < len; ++i) ++counts[0][digit(keys[i])];
    for (size_t b = 0; b < buckets; ++b)
      next[b] = counts[0][b] + counts[1][b] + counts[2][b] + counts[3][b];
  } else {
    std::fill(next, next + buckets, 0);
    for (size_t i = 0; i < len; ++i) ++next[digit(keys[i])];
  }
  if (next[digit(keys[0])] == len) return false;
  Mox32u sum = 0;
  for (size_t b = 0; b < buckets; ++b) {
    const Mox32u count = next[b];
    starts[b] = next[b] = sum;
    sum += count;
  }
  starts[buckets] = sum;
  for (size_t b = 0; b < buckets; ++b) {
    while (next[b] < starts[b + 1]) {
      Key key = keys[next[b]];
      for (size_t d = digit(key); d != b; d = digit(key)) std::swap(key, keys[next[d]++]);
      keys[next[b]++] = key;
    }
  }
  return true;
}

// Orders keys that agree above bit `top` by their lower bits, most significant digit first, down
// to runs of at most kInsertionRun keys. A digit has 8 bits, fewer for short ranges (about one
// bucket for every two keys), so that sparse counters do not outweigh the keys.
template <class Key>
void bucketKeysBelow(Key* keys, size_t len, int top) {
  Mox32u starts[257];
  int width, shift;
  for (;; top = shift) {
    width = std::min({8, top, static_cast<int>(std::bit_width(len)) - 1});
    shift = top - width;
    if (bucketKeys(keys, len, shift, width, starts)) break;
    if (shift == 0) return;
  }
  if (shift == 0) return;
  for (size_t b = 0; b < size_t{1} << width; ++b) {
    const size_t count = starts[b + 1] - starts[b];
    if (count > kInsertionRun) bucketKeysBelow(keys + starts[b], count, shift);
  }
}

// Sorts values in place, with no memory but the stack: a frame of about 1 KB for each digit taken
// (every digit of a range of more than 16 keys has 4 bits or more, so there are at most 16 for
// 64-bit keys), and the counters of the deepest, 5 KB for a range of 1024 keys or more. That is
// at most about 20 KB for 64-bit keys and 10 KB for 32-bit ones.
template <Direction Dir, class T>
void sortByKeysInPlace(T* values, size_t len) {
  using Map = KeyMap<T>;
  using Key = typename Map::Key;
  Key* keys = reinterpret_cast<Key*>(values);
  for (size_t i = 0; i < len; ++i) keys[i] = Map::template of<Dir>(values[i]);
  if (len > kInsertionRun) bucketKeysBelow(keys, len, bitsOf<Key>);
  insertKeys(keys, len);
  for (size_t i = 0; i < len; ++i) values[i] = Map::template from<Dir>(keys[i]);
}

}  // namespace mox
