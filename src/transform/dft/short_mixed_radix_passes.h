// The short plans of short_mixed_radix.h, compiled in one unit per precision, direction and range.
#pragma once

#include <algorithm>
#include <array>
#include <utility>

#include "transform/butterflies/passes.h"
#include "transform/dft/real_recombination.h"
#include "transform/dft/short_mixed_radix.h"

namespace mox::dft_engine {

namespace short_plan {

// Where stage 0 of a plan in overlapping quads leaves results e, e + 1, ... of a register: as
// complex elements at dst, or split, the real parts in one array and the imaginary parts in
// another (for the real recombination, which reads them so).
template <class T>
struct InterleavedResults {
  T* dst;
  template <class V>
  MOX_INLINE void store(int e, Complex<V> z) const {
    // The plans in overlapping quads are all within kShortPlanLast points: pieces, as
    // Shape::kRowStores.
    butterfly::storeInterleaved<RowStores::Pieces>(dst + 2 * e, z);
  }
};

// Where stage 0 of a plan in crossed quads (inCrossedQuads()) leaves elements i .. i + 3, held in
// the lanes (0, 2, 1, 3): the unpacks of the parts are (i, i + 1) and (i + 2, i + 3), each stored
// whole.
template <class T>
struct CrossedSink {
  T* data;
  template <class V>
  MOX_INLINE void store(size_t i, Complex<V> y) const {
    V a, b;
    butterfly::joinParts(y, a, b);
    a.store(data + 2 * i);
    b.store(data + 2 * i + 4);
  }
};

template <class T>
struct SplitResults {
  T* re;
  T* im;
  template <class V>
  MOX_INLINE void store(int e, Complex<V> z) const {
    z.re.store(re + e);
    z.im.store(im + e);
  }
};

template <class T>
constexpr Precision kPrecision = sizeof(T) == 4 ? Precision::Single : Precision::Double;

// The first pass of the plan of N points, out of line (Shape::kFirstPassApart).
template <int N, Direction D, class T>
void firstPassApart(const T* src, T* work);

// A plan of first pass F and stages of radix R_0, R_1, ... (stage 0 last to run), run breadth
// first: L_k = L_(k-1) / r_k, B_0 = 1 and B_k = B_(k-1) r_(k-1).
template <int F, int... R>
struct Shape {
  static constexpr int kStages = sizeof...(R);
  static constexpr int kLength = (F * ... * R);
  static constexpr std::array<int, kStages> kRadices{R...};
  static constexpr std::array<int, kStages> kLengths = [] {
    std::array<int, kStages> lengths{};
    int rest = kLength;
    for (int k = 0; k < kStages; ++k) lengths[k] = rest /= kRadices[k];
    return lengths;
  }();
  static constexpr std::array<int, kStages> kBlocks = [] {
    std::array<int, kStages> blocks{};
    blocks[0] = 1;
    for (int k = 1; k < kStages; ++k) blocks[k] = blocks[k - 1] * kRadices[k - 1];
    return blocks;
  }();
  // The block counts of the record, which restart below stages of more values than the planner's
  // depth-first threshold; the plans run breadth first whatever the record says, as the general
  // driver does below the second-level cache, with the same results.
  template <class T>
  static constexpr std::array<int, kStages> kRecordBlocks = [] {
    constexpr int kThreshold =
        depthFirstThreshold(sizeof(T) == 4 ? Precision::Single : Precision::Double);
    std::array<int, kStages> blocks{};
    blocks[0] = 1;
    for (int k = 1; k < kStages; ++k)
      blocks[k] =
          kRadices[k - 1] * kLengths[k - 1] > kThreshold ? 1 : blocks[k - 1] * kRadices[k - 1];
    return blocks;
  }();

  // The element where the first pass leaves column n (of N / F, points N / F apart): with n =
  // d_0 + r_0 (d_1 + r_1 (... + r_(last-1) d_last)), element d_0 L_0 + ... + d_last L_last.
  static constexpr int kColumns = kLength / F;
  static constexpr std::array<int, kColumns> kPositions = [] {
    std::array<int, kColumns> positions{};
    for (int n = 0; n < kColumns; ++n) {
      int rest = n, position = 0;
      for (int k = 0; k < kStages; ++k) {
        position += rest % kRadices[k] * kLengths[k];
        rest /= kRadices[k];
      }
      positions[n] = position;
    }
    return positions;
  }();

  // Whether the record holds this plan, in natural order.
  template <class T>
  static bool plans(const DftRecord<T>& record) {
    if (record.outOfOrder || record.lastStage != kStages - 1 || record.stages[kStages].radix != F)
      return false;
    for (int k = 0; k < kStages; ++k)
      if (record.stages[k].radix != kRadices[k] || record.stages[k].blocks != kRecordBlocks<T>[k])
        return false;
    return true;
  }

  // Whether the plan calls its first pass out of line: flattened into one function with the
  // stages of a plan above kShortPlanLast points, the paired 16-point forms of double precision
  // take over a minute and 1 GB to compile with the sanitizers, and a third of that apart.
  template <class T>
  static constexpr bool kFirstPassApart = sizeof(T) == 8 && F == 16 && kLength > kShortPlanLast;

  // Registers of consecutive columns, the last one ending at the last column and redoing some of
  // the one before; with fewer columns than lanes, two half registers the same way in single
  // precision, or the general pass when the results are blocked, the columns fewer than half the
  // lanes or the forms paired. The
  // first passes of these radices take one form in every lane, so the columns may share registers
  // in any way.
  template <Direction D, class T>
  MOX_INLINE static void firstPass(const T* src, T* work) {
    constexpr int kLanes = butterfly::Wide<T>::kLanes;
    if constexpr (sizeof(T) == 4 && kColumns >= kLanes / 2 && kColumns < kLanes &&
                  groupOf<T>(F) == 0) {
      pieceColumns<D>(src, work);
    } else if constexpr (kColumns < kLanes || butterfly::kPairedForms<F, T>) {
      butterfly::firstPassInOrderFrom<F, D>(butterfly::InterleavedSource<T>{src}, work, kStages,
                                            kRadices.data(), kLengths.data());
    } else {
      unroll<(kColumns + kLanes - 1) / kLanes>([&](auto i) MOX_INLINE_LAMBDA {
        constexpr int kFirst = std::min(int(i) * kLanes, kColumns - kLanes);
        const size_t at = 2 * kFirst;
        butterfly::firstPassColumns<F, D, true>(butterfly::InterleavedSource<T>{src}, &at,
                                                2 * size_t(kColumns), work,
                                                kColumnOut<T, kFirst>.data(), 0);
      });
    }
  }

  // Where the register of columns from First on leaves each lane's results, in scalars: constants
  // that the stores take as offsets, where a table built at run time would cost a loop and
  // indexed stores.
  template <class T, int First>
  static constexpr auto kColumnOut = [] {
    std::array<size_t, butterfly::Wide<T>::kLanes> out{};
    for (size_t l = 0; l < out.size(); ++l) out[l] = 2 * size_t(kPositions[First + l]);
    return out;
  }();

  // The columns of the first pass on Mox32f, fewer than a register's lanes and at least half, in
  // one register: pieces of two columns, a last lone column twice, and the last piece again in the
  // spare lanes. Lane l holds column l; each column's results are stored once, at the element
  // where it goes.
  template <Direction D, class T>
  MOX_INLINE static void pieceColumns(const T* src, T* work) {
    using namespace butterfly;
    using W = Wide<T>;
    constexpr int kPieces = (kColumns + 1) / 2;
    Complex<W> x[F], X[F];
    unroll<F>([&](auto m) MOX_INLINE_LAMBDA {
      const T* at = src + 2 * size_t(m) * kColumns;
      auto piece = [&](int p) MOX_INLINE_LAMBDA {
        const int first = 2 * std::min(p, kPieces - 1);
        if (first + 1 < kColumns) return _mm_loadu_ps(at + 2 * first);
        return _mm_castpd_ps(_mm_loaddup_pd(reinterpret_cast<const double*>(at + 2 * first)));
      };
      const W low = _mm256_insertf128_ps(_mm256_castps128_ps256(piece(0)), piece(2), 1),
              high = _mm256_insertf128_ps(_mm256_castps128_ps256(piece(1)), piece(3), 1);
      x[m] = splitParts<T>(low, high);
    });
    columnDft<F, D, true, butterfly::firstPassForm<T, D, false>()>(x, X);
    unroll<F>([&](auto k) MOX_INLINE_LAMBDA {
      // Lanes 0 1 4 5 in the first, 2 3 6 7 in the second.
      const __m256 a = _mm256_unpacklo_ps(X[k].re, X[k].im),
                   b = _mm256_unpackhi_ps(X[k].re, X[k].im);
      const __m128 lanes[4] = {_mm256_castps256_ps128(a), _mm256_castps256_ps128(b),
                               _mm256_extractf128_ps(a, 1), _mm256_extractf128_ps(b, 1)};
      unroll<kColumns>([&](auto l) MOX_INLINE_LAMBDA {
        auto* at = reinterpret_cast<__m64*>(work + 2 * (size_t(kPositions[l]) + k));
        if constexpr (l % 2 == 0)
          _mm_storel_pi(at, lanes[l / 2]);
        else
          _mm_storeh_pi(at, lanes[l / 2]);
      });
    });
  }

  // How stage 0 stores rows of values that it has to split across the halves of a register (the
  // plans not in crossed quads): in 16-byte pieces up to kShortPlanLast points, whose values stay
  // in the first-level cache (60 and 100 points 2-5 % faster in all, before their quads were
  // crossed), as whole registers above, which cost exchanges of halves but half as many stores.
  static constexpr RowStores kRowStores =
      kLength <= kShortPlanLast ? RowStores::Pieces : RowStores::Whole;

  // The first pass of four points in double precision, into quads (groups of four elements: four
  // re, then four im) as the general pass leaves them, but crossed (inCrossedQuads()). Registers of
  // two consecutive columns as whole values, re and im side by side as they lie in memory, which
  // takes no shuffles to load and leaves a lone last column half a register of work to redo, not
  // three quarters: the last register ends at the last column and redoes the one before. The
  // inverse takes the inverse 4-point form, whose sums with i (x_1 - x_3) are those of the forward
  // form on exchanged parts, bit for bit. The transpose of a register's four results gives each
  // column's quad.
  template <class T>
  static constexpr bool kQuadFirstPass = sizeof(T) == 8 && F == 4 && kColumns >= 4;
  // Longer first passes loop over their registers, which keeps their code in the cache.
  static constexpr int kUnrolledColumns = 64;

  template <Direction D, class T>
  MOX_INLINE static void quadFirstPass(const T* src, T* work) {
    using namespace butterfly;
    using C = InterleavedColumns<T>;
    // The two columns from `first` on; a lone last column redoes the one before, whose results
    // it stores again, the same bits.
    auto columns = [&](int first) MOX_INLINE_LAMBDA {
      C x[4], X[4];
      unroll<4>([&](auto m) MOX_INLINE_LAMBDA {
        x[m] = {detail::inRegister(Wide<T>::load(src + 2 * (size_t(m) * kColumns + first)))};
      });
      if constexpr (D == Direction::Fwd)
        radix4(x[0], x[1], x[2], x[3], X);
      else
        inverse4(x[0], x[1], x[2], x[3], X, 1);
      // parts: re, im of the first column, then of the second.
      T* parts[4];
      for (int c = 0; c < 2; ++c) {
        T* at = work + 2 * size_t(kPositions[first + c]);
        parts[2 * c] = at;
        parts[2 * c + 1] = at + 4;
      }
      // Each column's re and im as whole registers, at the cost of two exchanges of halves: the
      // next stage loads each quad whole, which a store in two 16-byte pieces cannot forward to
      // (on Zen 3, 60 and 100 points 7-9 % faster than in pieces). The quads crossed: results 0,
      // 2, 1 and 3 in the lanes, as the same zips of the results in that order leave them.
      const Wide<T> re = zipLow(X[0].v, X[2].v), re2 = zipLow(X[1].v, X[3].v);
      const Wide<T> im = zipHigh(X[0].v, X[2].v), im2 = zipHigh(X[1].v, X[3].v);
      lowHalves(re, re2).store(parts[0]);
      lowHalves(im, im2).store(parts[1]);
      highHalves(re, re2).store(parts[2]);
      highHalves(im, im2).store(parts[3]);
    };
    if constexpr (kColumns <= kUnrolledColumns) {
      unroll<kColumns / 2>([&](auto p) MOX_INLINE_LAMBDA { columns(2 * p); });
    } else {
      for (int c = 0; c + 2 <= kColumns; c += 2) columns(c);
    }
    if constexpr (kColumns % 2 == 1) columns(kColumns - 2);
  }

  // Double precision with a single stage whose L = F columns fill whole quads but for two (L % 4
  // = 2, L > 4; 30 = 6 | 5): the stage takes registers of four columns, the last one ending at
  // the last column and redoing two of the one before, the same bits again. The first pass leaves
  // each of its columns' results as those registers read them: quads of results 4g .. 4g + 3, and
  // of the last four, in a buffer of their own, where the general passes take pairs of groups and
  // a last half register.
  template <class T>
  static constexpr bool kOverlapQuads =
      sizeof(T) == 8 && kStages == 1 && F % 4 == 2 && F > 4 && kColumns >= 4;

  template <Direction D, class T, class Results>
  MOX_INLINE static void runOverlapQuads(const DftRecord<T>& record, const T* src, Results out) {
    using namespace butterfly;
    using V = Wide<T>;
    constexpr int kRadix = kRadices[0], L = F, kGroups = L / 4 + 1;
    constexpr auto groupStart = [](int g) { return std::min(4 * g, L - 4); };
    // Column m's quads of group g (its results groupStart(g) ..): four re, then four im.
    alignas(64) T quads[kColumns][kGroups][8];
    const InterleavedSource<T> source{src};
    unroll<(kColumns + 3) / 4>([&](auto i) MOX_INLINE_LAMBDA {
      constexpr int kFirst = std::min(int(i) * 4, kColumns - 4), kNew = int(i) * 4;
      Complex<V> x[F], X[F];
      unroll<F>([&](auto m) MOX_INLINE_LAMBDA {
        x[m] = source.consecutive(2 * (size_t(m) * kColumns + kFirst));
      });
      columnDft<F, D, true, firstPassForm<T, D, false>()>(x, X);
      // Lane l holds column kFirst + order(l).
      unroll<kGroups>([&](auto g) MOX_INLINE_LAMBDA {
        constexpr int k = groupStart(g);
        V re[4], im[4];
        transposed(X[k].re, X[k + 1].re, X[k + 2].re, X[k + 3].re, re);
        transposed(X[k].im, X[k + 1].im, X[k + 2].im, X[k + 3].im, im);
        unroll<4>([&](auto l) MOX_INLINE_LAMBDA {
          constexpr int kColumn = kFirst + InterleavedSource<T>::order(l);
          if constexpr (kColumn >= kNew) {
            re[l].store(quads[kColumn][g]);
            im[l].store(quads[kColumn][g] + 4);
          }
        });
      });
    });
    // The factor layout's units of four columns, then one of two: re of the unit's factors, then
    // im, for each m.
    const T* twiddles = record.stages[0].twiddles.get();
    unroll<kGroups>([&](auto g) MOX_INLINE_LAMBDA {
      constexpr int j = groupStart(g);
      Complex<V> x[kRadix], X[kRadix];
      unroll<kRadix>([&](auto m) MOX_INLINE_LAMBDA {
        x[m] = oriented<D>(Complex<V>{V::load(quads[m][g]), V::load(quads[m][g] + 4)});
        if constexpr (m > 0) {
          Complex<V> w;
          if constexpr (j % 4 == 0) {
            const T* unit = twiddles + 2 * j * (kRadix - 1) + 8 * (m - 1);
            w = {V::load(unit), V::load(unit + 4)};
          } else {
            // Columns j, j + 1 from the last unit of four, j + 2, j + 3 from the unit of two.
            const T* four = twiddles + 2 * (j - 2) * (kRadix - 1) + 8 * (m - 1) + 2;
            const T* two = twiddles + 2 * (j + 2) * (kRadix - 1) + 4 * (m - 1);
            w = {loadHalves(four, two), loadHalves(four + 4, two + 2)};
          }
          x[m] = x[m] * w;
        }
      });
      radixDft<kRadix, stageForm<kRadix, T, D, false, true, 4>()>(x, X);
      unroll<kRadix>([&](auto k) MOX_INLINE_LAMBDA { out.store(k * L + j, oriented<D>(X[k])); });
    });
  }

  // The real forward transform of 2 kLength samples at src into the Perm spectrum at dst,
  // unscaled, when the half-length plan runs in overlapping quads: stage 0 leaves its quads split,
  // where the recombination reads them without taking the complex elements apart again.
  template <class T>
  [[gnu::flatten]] static void realForward(const DftRecord<T>& record, const T* src, T* dst) {
    alignas(64) T re[kLength], im[kLength];
    runOverlapQuads<Direction::Fwd>(record, src, SplitResults<T>{re, im});
    recombineSplit(re, im, dst, record.realFwdTable.get());
  }

  // The forward recombination from the split results, as realRecombineForwardFrom() takes them,
  // but with the pairs' windows at constant offsets: whole windows of four pairs from pair 1, and
  // two pairs over in a window of two, where the general form redoes two pairs of a window of
  // four. Every pair by the same formula on the same values, the same bits.
  template <class T>
  MOX_INLINE static void recombineSplit(const T* re, const T* im, T* dst, const T* table) {
    using namespace real_recombination;
    using V = Wide<T>;
    using H = Narrow<T>;
    constexpr int m = kLength, kPairs = (m - 1) / 2, kWhole = kPairs / 4;
    // Split reads its windows of front elements from odd elements.
    static_assert(m % 4 == 2);
    const Split<T> half{re, im, m};
    dst[0] = re[0] + im[0];
    dst[1] = re[0] - im[0];
    unroll<kWhole>([&](auto w) MOX_INLINE_LAMBDA {
      constexpr int k = 1 + 4 * int(w);
      Complex<V> a = half.template front<V>(k), b = half.template back<V>(k);
      forwardPair(a, b, Split<T>::template entries<V>(table, k - 1));
      half.store(dst, k, a, b);
    });
    if constexpr (kPairs % 4 != 0) {
      // Pairs k and k + 1: the front elements from the pairs of elements (k - 1, k) and (k + 1,
      // k + 2), the back ones (m - k - 1, m - k) exchanged, each within one of stage 0's stores.
      static_assert(kPairs % 4 == 2);
      constexpr int k = 4 * kWhole + 1;
      auto front = [&](const T* at) MOX_INLINE_LAMBDA {
        return shuffle<1, 2>(H::load(at + k - 1), H::load(at + k + 1));
      };
      const H t0 = H::load(table + 2 * (k - 1)), t1 = H::load(table + 2 * k);
      Complex<H> a{front(re), front(im)};
      Complex<H> b{swapPairs(H::load(re + m - k - 1)), swapPairs(H::load(im + m - k - 1))};
      forwardPair(a, b, Complex<H>{zipLow(t0, t1), zipHigh(t0, t1)});
      zipLow(a.re, a.im).store(dst + 2 * k);
      zipHigh(a.re, a.im).store(dst + 2 * k + 2);
      zipLow(b.re, b.im).store(dst + 2 * (m - k));
      zipHigh(b.re, b.im).store(dst + 2 * (m - k - 1));
    }
    // The middle element, m = 2 mod 4: its conjugate.
    dst[m] = re[m / 2];
    dst[m + 1] = -im[m / 2];
  }

  // A first pass of two points inside the deepest stage, of L = 2 and as many blocks B as its
  // input has columns / r: its block b, point m is first-pass column b + B m, whose two results
  // are the block's columns 0 and 1, and the blocks share the factors of j. A register holds half
  // its lanes' count of consecutive blocks, lanes (b, 0) (b, 1) (b + 1, 0) ..., which the two-point
  // DFTs of as many consecutive columns fill: the sum and the difference of each part in either
  // direction, on the values as they lie, then each column's results side by side. Registers of
  // blocks, the last one ending at the last block and redoing some of the one before, into the
  // buffer, which the pass does not read: blocked in double precision, whose group L is, as the
  // general stage takes a pair of blocks; in natural order in single precision.
  template <class T>
  static constexpr bool kFusedPairs =
      F == 2 && kStages >= 2 && kBlocks[kStages - 1] >= butterfly::Wide<T>::kLanes / 2;

  // Double precision, two stages, L_0 = 2 r_1 with r_1 odd: the fused pass leaves each block of
  // stage 0's input as that stage reads it in whole registers, quads of four columns (four re,
  // then four im) and a last pair of columns blocked by two, where the pairs of blocked columns
  // would take an exchange of halves on every load of stage 0. The same values, the same bits.
  template <class T>
  static constexpr bool kQuadsFromPairs =
      sizeof(T) == 8 && kStages == 2 && kLengths[0] % 4 == 2 && kFusedPairs<T>;

  template <class W>
  MOX_INLINE static Complex<W> sideBySide(W sum, W difference) {
    const W low = zipLow(sum, difference), high = zipHigh(sum, difference);
    if constexpr (sizeof(LaneOf<W>) == 8)
      return {low, high};
    else
      return {_mm256_shuffle_ps(low, high, 0x44), _mm256_shuffle_ps(low, high, 0xEE)};
  }

  template <Direction D, class T>
  MOX_INLINE static void fusedPairs(const DftRecord<T>& record, const T* src, T* work) {
    using namespace butterfly;
    using W = Wide<T>;
    constexpr int kLast = kStages - 1, kRadix = kRadices[kLast], B = kBlocks[kLast];
    constexpr int kBlocksPerRegister = W::kLanes / 2;
    constexpr bool kBlocked = sizeof(T) == 8;
    const T* table = record.stages[kLast].twiddles.get();
    // The factors of columns 0 and 1 for m >= 1, (re0 im0 re1 im1) or blocked, in the lanes.
    Complex<W> factors[kRadix];
    unroll<kRadix - 1>([&](auto i) MOX_INLINE_LAMBDA {
      const T* w = table + 4 * i;
      if constexpr (kBlocked) {
        factors[i + 1] = {W(loadHalves(w, w)), W(loadHalves(w + 2, w + 2))};
      } else {
        const W piece = _mm256_broadcast_ps(reinterpret_cast<const __m128*>(w));
        factors[i + 1] = {_mm256_shuffle_ps(piece, piece, 0x88),
                          _mm256_shuffle_ps(piece, piece, 0xDD)};
      }
    });
    unroll<(B + kBlocksPerRegister - 1) / kBlocksPerRegister>([&](auto g) MOX_INLINE_LAMBDA {
      constexpr int kFirst = std::min(int(g) * kBlocksPerRegister, B - kBlocksPerRegister);
      Complex<W> x[kRadix], X[kRadix];
      unroll<kRadix>([&](auto m) MOX_INLINE_LAMBDA {
        const T* at = src + 2 * (size_t(kFirst) + B * m);
        const W a = W::load(at), b = W::load(at + 2 * kColumns);
        x[m] = oriented<D>(sideBySide(a + b, a - b));
        if constexpr (m > 0) x[m] = x[m] * factors[m];
      });
      radixDft<kRadix, stageForm<kRadix, T, D, false, kBlocked, kBlocked ? 2 : 1>()>(x, X);
      if constexpr (kQuadsFromPairs<T>) {
        // Blocks kFirst and kFirst + 1 in the low and high halves: results 2q and 2q + 1 make
        // quad q of each block, the last result its last pair.
        T* const low = work + 2 * size_t(kPositions[kFirst]);
        T* const high = work + 2 * size_t(kPositions[kFirst + 1]);
        Complex<W> y[kRadix];
        unroll<kRadix>([&](auto k) MOX_INLINE_LAMBDA { y[k] = oriented<D>(X[k]); });
        unroll<kRadix / 2>([&](auto q) MOX_INLINE_LAMBDA {
          const Complex<W> a = y[2 * q], b = y[2 * q + 1];
          lowHalves(a.re, b.re).store(low + 8 * q);
          lowHalves(a.im, b.im).store(low + 8 * q + 4);
          highHalves(a.re, b.re).store(high + 8 * q);
          highHalves(a.im, b.im).store(high + 8 * q + 4);
        });
        const Complex<W> last = y[kRadix - 1];
        lowHalves(last.re, last.im).store(low + 4 * (kRadix - 1));
        highHalves(last.re, last.im).store(high + 4 * (kRadix - 1));
        return;
      }
      unroll<kRadix>([&](auto k) MOX_INLINE_LAMBDA {
        auto at = [&](int b) MOX_INLINE_LAMBDA {
          return work + 2 * (size_t(kPositions[kFirst + b]) + 2 * k);
        };
        const Complex<W> y = oriented<D>(X[k]);
        if constexpr (kBlocked) {
          // Each block's pair of re and of im whole, as the next stage loads it.
          lowHalves(y.re, y.im).store(at(0));
          highHalves(y.re, y.im).store(at(1));
        } else {
          toPieces(y, at(0), at(1), at(2), at(3));
        }
      });
    });
  }

  // The first pass into a buffer that overlaps neither src nor dst, the stages from the deepest
  // up in place on it, and stage 0 from it to dst in natural order. Up to kShortPlanLast points
  // the buffer is a few KiB on the stack, where the compiler knows that it overlaps nothing, which
  // keeps these plans faster; the longer ones take the caller's work buffer.
  template <Direction D, class T>
  [[gnu::flatten]] static void run(const DftRecord<T>& record, const T* src, T* dst, T* work) {
    // The record's tables are crossed exactly for the plans whose first pass crosses the quads.
    static_assert(kQuadFirstPass<T> == inCrossedQuads(kLength, kPrecision<T>));
    if constexpr (kLength <= kShortPlanLast) {
      alignas(64) T buffer[2 * kLength];
      runIn<D>(record, src, dst, buffer);
    } else {
      runIn<D>(record, src, dst, work);
    }
  }

  template <Direction D, class T>
  MOX_INLINE static void runIn(const DftRecord<T>& record, const T* src, T* dst, T* work) {
    if constexpr (kOverlapQuads<T>) {
      runOverlapQuads<D>(record, src, InterleavedResults<T>{dst});
      return;
    }
    constexpr bool kFused = kFusedPairs<T>;
    if constexpr (kFused)
      fusedPairs<D>(record, src, work);
    else if constexpr (kQuadFirstPass<T>)
      quadFirstPass<D>(src, work);
    else if constexpr (kFirstPassApart<T>)
      firstPassApart<kLength, D>(src, work);
    else
      firstPass<D>(src, work);
    unroll<kStages - 1 - (kFused ? 1 : 0)>([&](auto i) MOX_INLINE_LAMBDA {
      constexpr int k = kStages - 1 - (kFused ? 1 : 0) - decltype(i)::value;
      butterfly::twiddleStageFrom<kRadices[k], D>(work, work, kLengths[k], kBlocks[k],
                                                  record.stages[k].twiddles.get());
    });
    const T* twiddles = record.stages[0].twiddles.get();
    if constexpr (kQuadFirstPass<T>)
      butterfly::stageBlock<kRadices[0], D, 4>(work, CrossedSink<T>{dst}, kLengths[0], twiddles);
    else if constexpr (kQuadsFromPairs<T>)
      quadsThenPair<D>(work, dst, twiddles);
    else if constexpr (groupOf<T>(kLength) != 0)
      butterfly::twiddleStageFrom<kRadices[0], D, false, kRowStores>(work, dst, kLengths[0], 0,
                                                                     twiddles);
    else
      lastNaturalStage<D>(work, dst, twiddles);
  }

  // Stage 0 of kQuadsFromPairs, from the buffer to dst in natural order: the quads of columns as
  // a stage blocked by four takes them, the last pair as one blocked by two; the factors of both
  // lie in the units of the layout blocked by two.
  template <Direction D, class T>
  MOX_INLINE static void quadsThenPair(const T* work, T* dst, const T* twiddles) {
    using namespace butterfly;
    constexpr int kRadix = kRadices[0], L = kLengths[0];
    const NaturalSink<T, kRowStores> sink{dst};
    unroll<L / 4>([&](auto g) MOX_INLINE_LAMBDA {
      constexpr int j = 4 * int(g);
      blockedColumns<kRadix, D, Wide<T>, 4>(work, sink, L, twiddles + 2 * j * (kRadix - 1), j);
    });
    constexpr int j = L - 2;
    blockedColumns<kRadix, D, Vec<T, 2>, 2>(work, sink, L, twiddles + 2 * j * (kRadix - 1), j);
  }

  // Stage 0 on data in natural order, from the buffer to dst, whose columns fill no whole number
  // of registers: the last register (or half register) ends at the last column and redoes some of
  // the one before, the same bits again, where the general stage takes the rest one by one.
  template <Direction D, class T>
  MOX_INLINE static void lastNaturalStage(const T* work, T* dst, const T* twiddles) {
    using namespace butterfly;
    constexpr int kRadix = kRadices[0], L = kLengths[0], kLanes = Wide<T>::kLanes;
    const NaturalSink<T> sink{dst};
    if constexpr (L % 2 == 1 || L < kLanes / 2) {
      twiddleStageFrom<kRadix, D>(work, dst, L, 1, twiddles);
    } else if constexpr (L < kLanes) {
      // Single precision, L = 6: one register of the three pieces of two columns, the last one
      // again in the spare lanes, which store the same bits twice.
      static_assert(sizeof(T) == 4 && L == 6);
      constexpr int kPieces = L / 2;
      auto piece = [](int p) { return 4 * std::min(p, kPieces - 1); };
      Complex<Wide<T>> x[kRadix], X[kRadix];
      unroll<kRadix>([&](auto m) MOX_INLINE_LAMBDA {
        const T* at = work + 2 * size_t(m) * L;
        x[m] = oriented<D>(fromPieces(at + piece(0), at + piece(1), at + piece(2), at + piece(3)));
        if constexpr (m > 0) {
          auto w = [&](int p) MOX_INLINE_LAMBDA {
            return columnFactor(twiddles, kRadix, L, piece(p) / 2, m);
          };
          x[m] = x[m] * fromPieces(w(0), w(1), w(2), w(3));
        }
      });
      radixDft<kRadix, stageForm<kRadix, T, D, false, false, 1>()>(x, X);
      unroll<kRadix>([&](auto k) MOX_INLINE_LAMBDA {
        T* at = dst + 2 * size_t(k) * L;
        toPieces(oriented<D>(X[k]), at + piece(0), at + piece(1), at + piece(2), at + piece(3));
      });
    } else {
      unroll<(L + kLanes - 1) / kLanes>([&](auto i) MOX_INLINE_LAMBDA {
        constexpr int j = std::min(int(i) * kLanes, L - kLanes);
        naturalColumns<kRadix, D, Wide<T>>(work, sink, L, twiddles, j);
      });
    }
  }
};

template <class S, Direction D, class T>
bool runIfPlanned(const DftRecord<T>& record, const T* src, T* dst, T* work) {
  if (!S::plans(record)) return false;
  S::template run<D>(record, src, dst, work);
  return true;
}

// The plan of n points as the planner makes it, and its Shape.
template <int N, Precision P>
constexpr MixedRadixShape kPlan = [] {
  MixedRadixShape shape{};
  mixedRadixShape(N, P, false, shape);
  return shape;
}();

template <int N, Precision P, size_t... K>
auto shapeOf(std::index_sequence<K...>)
    -> Shape<kPlan<N, P>.firstPassLen, kPlan<N, P>.stages[K].radix...>;

template <class T>
using Run = bool (*)(const DftRecord<T>&, const T*, T*, T*);
// The plan itself, for a record that holds it.
template <class T>
using MarkedRun = void (*)(const DftRecord<T>&, const T*, T*, T*);

template <int N, Precision P>
using ShapeOf = decltype(shapeOf<N, P>(std::make_index_sequence<kPlan<N, P>.stageCount>()));

// The first pass of a plan out of line: the same code as the plan would run inline, in the unit
// of the plan's part, but a function of its own.
template <int N, Direction D, class T>
[[gnu::flatten, gnu::noinline]] void firstPassApart(const T* src, T* work) {
  ShapeOf<N, kPrecision<T>>::template firstPass<D, T>(src, work);
}

template <int N, Direction D, class T>
constexpr Run<T> runOf() {
  constexpr Precision P = kPrecision<T>;
  if constexpr (hasShortPlan(N, P)) {
    static_assert(ShapeOf<N, P>::kLength == N);
    return &runIfPlanned<ShapeOf<N, P>, D, T>;
  } else {
    return nullptr;
  }
}

template <int N, Direction D, class T>
constexpr MarkedRun<T> markedRunOf() {
  constexpr Precision P = kPrecision<T>;
  if constexpr (hasShortPlan(N, P))
    return &ShapeOf<N, P>::template run<D, T>;
  else
    return nullptr;
}

// The short plan of each length from First to First + sizeof...(I) - 1, or null.
template <Direction D, class T, int First, int... I>
constexpr std::array<MarkedRun<T>, sizeof...(I)> runTable(std::integer_sequence<int, I...>) {
  return {markedRunOf<First + I, D, T>()...};
}

template <Direction D, class T, int P>
constexpr auto kRuns = runTable<D, T, kParts<T>[P] + 1>(
    std::make_integer_sequence<int, kParts<T>[P + 1] - kParts<T>[P]>());

// The longer lengths of part P that have a short plan, ascending, and their plans.
template <class T, int P>
constexpr int kLongerCount = [] {
  int count = 0;
  for (int n = kParts<T>[P] + 1; n <= kParts<T>[P + 1]; ++n)
    count += hasShortPlan(n, kPrecision<T>);
  return count;
}();

template <class T, int P>
constexpr std::array<int, kLongerCount<T, P>> kLongerLengths = [] {
  std::array<int, kLongerCount<T, P>> lengths{};
  int count = 0;
  for (int n = kParts<T>[P] + 1; n <= kParts<T>[P + 1]; ++n)
    if (hasShortPlan(n, kPrecision<T>)) lengths[count++] = n;
  return lengths;
}();

template <Direction D, class T, int P, size_t... I>
constexpr std::array<Run<T>, sizeof...(I)> longerRunTable(std::index_sequence<I...>) {
  return {runOf<kLongerLengths<T, P>[I], D, T>()...};
}

template <Direction D, class T, int P>
constexpr auto kLongerRuns =
    longerRunTable<D, T, P>(std::make_index_sequence<kLongerCount<T, P>>());

// The parts up to kShortPlanLast points look their plan up by length and run it when the record
// holds it (holdsShortPlan()); the sparse longer ones search theirs and compare it with the
// record.
template <Direction D, class T, int P>
bool runPart(const DftRecord<T>& record, int n, const T* src, T* dst, T* work) {
  if constexpr (kParts<T>[P + 1] <= kShortPlanLast) {
    const MarkedRun<T> run = kRuns<D, T, P>[n - kParts<T>[P] - 1];
    if (run == nullptr || !holdsShortPlan(record, n)) return false;
    run(record, src, dst, work);
    return true;
  } else {
    for (int i = 0; i < kLongerCount<T, P>; ++i)
      if (kLongerLengths<T, P>[i] == n) return kLongerRuns<D, T, P>[i](record, src, dst, work);
    return false;
  }
}

// The half lengths up to kShortPlanLast whose double-precision plan runs in overlapping quads, and
// whose real forward transform therefore recombines straight from them.
template <int M>
constexpr bool kRealQuads = [] {
  if constexpr (hasShortPlan(M, Precision::Double) && M <= kShortPlanLast) {
    using S = decltype(shapeOf<M, Precision::Double>(
        std::make_index_sequence<kPlan<M, Precision::Double>.stageCount>()));
    return S::template kOverlapQuads<Mox64f>;
  } else {
    return false;
  }
}();

template <int M>
bool realForwardIfPlanned(const DftRecord<Mox64f>& record, const Mox64f* src, Mox64f* dst) {
  if constexpr (kRealQuads<M>) {
    using S = decltype(shapeOf<M, Precision::Double>(
        std::make_index_sequence<kPlan<M, Precision::Double>.stageCount>()));
    if (!S::plans(record)) return false;
    S::realForward(record, src, dst);
    return true;
  } else {
    return false;
  }
}

template <int... I>
bool realForwardOf(const DftRecord<Mox64f>& record, int m, const Mox64f* src, Mox64f* dst,
                   std::integer_sequence<int, I...>) {
  return (
      (m == kShortPlanFirst + I && realForwardIfPlanned<kShortPlanFirst + I>(record, src, dst)) ||
      ...);
}

}  // namespace short_plan

}  // namespace mox::dft_engine
