#include <volk/volk.h>

#include <algorithm>
#include <cstring>

#include "mox/sort.h"
#include "mox/stats.h"
#include "race.h"

namespace mox::bench {
namespace {

constexpr int kLength = 2048;
constexpr int kSortLength = 65536;

void dotProduct(Race& race) {
  const auto a = randomArray<Mox32f>(kLength, 1), b = randomArray<Mox32f>(kLength, 2);
  Mox32f dp = 0;
  race([&] { moxsDotProd_32f(a, b, kLength, &dp); },
       [&] { volk_32f_x2_dot_prod_32f_manual(&dp, a, b, kLength, "a_avx"); });
}

void maxIndex(Race& race) {
  const auto a = randomArray<Mox32f>(kLength, 3);
  Mox32f max = 0;
  int index = 0;
  uint32_t peerIndex = 0;
  race([&] { moxsMaxIndx_32f(a, kLength, &max, &index); },
       [&] { volk_32f_index_max_32u_manual(&peerIndex, a, kLength, "a_avx"); });
}

// Each call sorts a fresh copy of the same random floats.
void sortRows(Race& race, bool radix) {
  const auto input = randomArray<Mox32f>(kSortLength, 4);
  const Array<Mox32f> x(kSortLength), tmp(kSortLength);
  const auto refill = [&] { std::memcpy(x, input, kSortLength * sizeof(Mox32f)); };
  if (radix) {
    race([&] { refill(), moxsSortRadixAscend_32f_I(x, tmp, kSortLength); },
         [&] { refill(), std::sort(x.data(), x.data() + kSortLength); });
  } else {
    race([&] { refill(), moxsSortAscend_32f_I(x, kSortLength); },
         [&] { refill(), std::sort(x.data(), x.data() + kSortLength); });
  }
}

const Row kRows[] = {
    {"DotProd_32f/2048", "VOLK a_avx", 0.9, dotProduct},
    {"MaxIndx_32f/2048", "VOLK a_avx", 1.0, maxIndex},
    {"SortAscend_32f_I/65536", "std::sort", 0.8, [](Race& race) { sortRows(race, false); }},
    {"SortRadixAscend_32f_I/65536", "std::sort", 5, [](Race& race) { sortRows(race, true); }},
};

}  // namespace
}  // namespace mox::bench
