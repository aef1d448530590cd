// What the tests of the passes share: the specialised radices, and the layouts of the work arrays
// and stage tables as the tests build and read them.
#pragma once

#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

#include "support/guarded.h"
#include "transform/butterflies/passes.h"

// The single columns of a stage in natural order, which the tests compare the stages with, are
// built in a unit of their own: with the tests they take too long to build with the sanitizers.
#define MOX_NATURAL_COLUMN(Prefix, T, R, D)                                          \
  Prefix template void butterfly::naturalColumn<R, D, butterfly::NaturalSink<T>, T>( \
      const T*, butterfly::NaturalSink<T>, int, const T*, int);
#define MOX_NATURAL_COLUMNS_OF_RADIX(Prefix, T, R) \
  MOX_NATURAL_COLUMN(Prefix, T, R, Direction::Fwd) \
  MOX_NATURAL_COLUMN(Prefix, T, R, Direction::Inv)
#define MOX_NATURAL_COLUMNS(Prefix, T) MOX_EACH_PASS_RADIX(MOX_NATURAL_COLUMNS_OF_RADIX, Prefix, T)

namespace mox {
MOX_NATURAL_COLUMNS(extern, Mox32f)
MOX_NATURAL_COLUMNS(extern, Mox64f)
}  // namespace mox

namespace mox::test {

template <class T>
using Cx = ComplexOf<T>;

// Columns of a first pass: count columns, points stride apart, in blocks at the offsets.
struct FirstPassCase {
  int count, stride;
  std::vector<Mox32u> offsets;
};

template <int... R>
using Radices = std::integer_sequence<int, R...>;
// The radices with passes of their own, in the library's order.
#define MOX_RADIX_ENTRY(Prefix, T, R) R,
inline constexpr int kPassRadices[] = {MOX_EACH_PASS_RADIX(MOX_RADIX_ENTRY, , )};
#undef MOX_RADIX_ENTRY
template <size_t... I>
constexpr auto passRadices(std::index_sequence<I...>) {
  return Radices<kPassRadices[I]...>();
}
using AllRadices = decltype(passRadices(std::make_index_sequence<std::size(kPassRadices)>()));

template <class F, int... R>
void forEachRadix(Radices<R...>, F f) {
  (f(std::integral_constant<int, R>()), ...);
}

// Element i of an array of scalars in natural order (group 0) or blocked by the group.
template <class T>
Cx<T> elementOf(const T* data, size_t i, int group) {
  if (group == 0) return {data[2 * i], data[2 * i + 1]};
  const size_t at = 2 * group * (i / group) + i % group;
  return {data[at], data[at + group]};
}
template <class T>
void setElement(T* data, size_t i, int group, Cx<T> z) {
  if (group == 0) {
    data[2 * i] = z.re, data[2 * i + 1] = z.im;
    return;
  }
  const size_t at = 2 * group * (i / group) + i % group;
  data[at] = z.re, data[at + group] = z.im;
}

template <class E>
PartOf<E>* scalars(Guarded<E>& array) {
  return reinterpret_cast<PartOf<E>*>(array.data());
}

// The factors f(m, j) of a stage of radix r and sub-length L, rounded to T, in the layout that the
// stages read; by default T(m, j) = exp(-2 pi i m j / (r L)). Slots never read hold NaN.
template <class T, class Factor>
std::vector<T> stageTableOf(int r, int length, Factor factor) {
  std::vector<T> table(2 * size_t(r) * length, std::numeric_limits<T>::quiet_NaN());
  const int group = groupOf<T>(length), lanes = 32 / sizeof(T);
  if (group != 0) {
    // Units of a register's worth of columns, the last of one group where L leaves it: for each
    // m, the re of their factors, then the im.
    T* at = table.data();
    for (int first = 0, unit; first < length; first += unit) {
      unit = first + lanes <= length ? lanes : group;
      for (int m = 1; m < r; ++m) {
        for (int i = 0; i < unit; ++i) at[i] = factor(m, first + i).re;
        for (int i = 0; i < unit; ++i) at[unit + i] = factor(m, first + i).im;
        at += 2 * unit;
      }
    }
    return table;
  }
  // Interleaved factors: 64-bit by column, 32-bit by pairs of columns, from column 1 for odd L.
  const int width = sizeof(T) == 8 ? 1 : 2;
  const int start = length % 2 == 1 ? 1 : 0;
  T* at = table.data() + 2 * size_t(start) * (r - 1);
  for (int first = start; first < length; first += width)
    for (int m = 1; m < r; ++m)
      for (int i = 0; i < width; ++i) {
        at[0] = factor(m, first + i).re, at[1] = factor(m, first + i).im;
        at += 2;
      }
  return table;
}

template <class T>
std::vector<T> stageTable(int r, int length) {
  return stageTableOf<T>(r, length, [&](int m, int j) {
    const long double angle = -2 * std::numbers::pi_v<long double> * m * j / (r * length);
    return Cx<T>{static_cast<T>(std::cos(angle)), static_cast<T>(std::sin(angle))};
  });
}

}  // namespace mox::test
