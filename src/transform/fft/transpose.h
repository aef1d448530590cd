// Square transposes of lane matrices in registers: row i of the result is column i of the input.
#pragma once

#include "kernels/vec.h"

namespace mox {

MOX_INLINE void transposeSquare(Vec<float, 4>* rows) {
  const __m128 t0 = _mm_unpacklo_ps(rows[0], rows[1]), t1 = _mm_unpackhi_ps(rows[0], rows[1]);
  const __m128 t2 = _mm_unpacklo_ps(rows[2], rows[3]), t3 = _mm_unpackhi_ps(rows[2], rows[3]);
  rows[0] = _mm_movelh_ps(t0, t2), rows[1] = _mm_movehl_ps(t2, t0);
  rows[2] = _mm_movelh_ps(t1, t3), rows[3] = _mm_movehl_ps(t3, t1);
}

MOX_INLINE void transposeSquare(Vec<double, 4>* rows) {
  const __m256d t0 = _mm256_unpacklo_pd(rows[0], rows[1]),
                t1 = _mm256_unpackhi_pd(rows[0], rows[1]);
  const __m256d t2 = _mm256_unpacklo_pd(rows[2], rows[3]),
                t3 = _mm256_unpackhi_pd(rows[2], rows[3]);
  rows[0] = _mm256_permute2f128_pd(t0, t2, 0x20), rows[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
  rows[2] = _mm256_permute2f128_pd(t0, t2, 0x31), rows[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// How storeTransposedSquare() writes each row: as one register, half as many stores as 16-byte
// pieces take, for the passes bound by their stores; or in two 16-byte pieces, no exchange of
// register halves, for those bound by their shuffles and sums.
enum class RowStores { Whole, Pieces };

// The transpose of the four rows stored at to[0] .. to[3].
template <RowStores S = RowStores::Whole>
MOX_INLINE void storeTransposedSquare(Vec<double, 4> a, Vec<double, 4> b, Vec<double, 4> c,
                                      Vec<double, 4> d, double* const* to) {
  const __m256d ab0 = _mm256_unpacklo_pd(a, b), cd0 = _mm256_unpacklo_pd(c, d);
  const __m256d ab1 = _mm256_unpackhi_pd(a, b), cd1 = _mm256_unpackhi_pd(c, d);
  if constexpr (S == RowStores::Pieces) {
    const auto halves = [](double* low, double* high, __m256d v) MOX_INLINE_LAMBDA {
      _mm_storeu_pd(low, _mm256_castpd256_pd128(v));
      _mm_storeu_pd(high, _mm256_extractf128_pd(v, 1));
    };
    halves(to[0], to[2], ab0);
    halves(to[0] + 2, to[2] + 2, cd0);
    halves(to[1], to[3], ab1);
    halves(to[1] + 2, to[3] + 2, cd1);
  } else {
    _mm256_storeu_pd(to[0], _mm256_insertf128_pd(ab0, _mm256_castpd256_pd128(cd0), 1));
    _mm256_storeu_pd(to[2], _mm256_permute2f128_pd(ab0, cd0, 0x31));
    _mm256_storeu_pd(to[1], _mm256_insertf128_pd(ab1, _mm256_castpd256_pd128(cd1), 1));
    _mm256_storeu_pd(to[3], _mm256_permute2f128_pd(ab1, cd1, 0x31));
  }
}

// The same, the re lanes (0 and 2) of the four values from a .. d and their im lanes (1 and 3)
// from e .. h.
MOX_INLINE void storeTransposedSquare(Vec<double, 4> a, Vec<double, 4> b, Vec<double, 4> c,
                                      Vec<double, 4> d, Vec<double, 4> e, Vec<double, 4> f,
                                      Vec<double, 4> g, Vec<double, 4> h, double* const* to) {
  const __m256d ab0 = _mm256_unpacklo_pd(a, b), cd0 = _mm256_unpacklo_pd(c, d);
  const __m256d ef1 = _mm256_unpackhi_pd(e, f), gh1 = _mm256_unpackhi_pd(g, h);
  _mm256_storeu_pd(to[0], _mm256_insertf128_pd(ab0, _mm256_castpd256_pd128(cd0), 1));
  _mm256_storeu_pd(to[2], _mm256_permute2f128_pd(ab0, cd0, 0x31));
  _mm256_storeu_pd(to[1], _mm256_insertf128_pd(ef1, _mm256_castpd256_pd128(gh1), 1));
  _mm256_storeu_pd(to[3], _mm256_permute2f128_pd(ef1, gh1, 0x31));
}

namespace detail {

// Four rows of eight lanes as four vectors: lanes i of the rows in the low half of s[i], lanes
// i + 4 in its high half.
MOX_INLINE void transposeFourRows(const Vec<float, 8>* rows, __m256* s) {
  const __m256 t0 = _mm256_unpacklo_ps(rows[0], rows[1]), t1 = _mm256_unpackhi_ps(rows[0], rows[1]);
  const __m256 t2 = _mm256_unpacklo_ps(rows[2], rows[3]), t3 = _mm256_unpackhi_ps(rows[2], rows[3]);
  s[0] = _mm256_shuffle_ps(t0, t2, 0x44), s[1] = _mm256_shuffle_ps(t0, t2, 0xEE);
  s[2] = _mm256_shuffle_ps(t1, t3, 0x44), s[3] = _mm256_shuffle_ps(t1, t3, 0xEE);
}

// The first two exchanges of an 8 x 8 transpose: row i of the result is the low halves of s[i]
// and s[i + 4] for i < 4, and their high halves for i + 4.
MOX_INLINE void transposeQuarters(const Vec<float, 8>* rows, __m256* s) {
  transposeFourRows(rows, s);
  transposeFourRows(rows + 4, s + 4);
}

}  // namespace detail

MOX_INLINE void transposeSquare(Vec<float, 8>* rows) {
  __m256 s[8];
  detail::transposeQuarters(rows, s);
#pragma GCC unroll 16
  for (int i = 0; i < 4; ++i) {
    rows[i] = _mm256_permute2f128_ps(s[i], s[i + 4], 0x20);
    rows[i + 4] = _mm256_permute2f128_ps(s[i], s[i + 4], 0x31);
  }
}

}  // namespace mox
