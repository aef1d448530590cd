/*
 * Tests the building blocks of the IIR design directly: matrix inversion, eigenvalues, and the
 * path from prototype poles through a state-space matrix to the bilinear transform. Small matrices
 * with known results fix the layout, the order of results and the error statuses. For orders 3 to
 * 12 the blocks check each other, as the eigenvalues of the realised matrix have to give back the
 * poles it was built from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "filter/iir/design.h"

namespace mox::test {
namespace {

TEST(IIRDesignInternals, MatrixInverse) {
  // The matrices are stored by rows. {0, 1, 1, 0} has a zero in the first pivot place and needs a
  // row exchange; {1e-16} is not zero but has to count as singular; {4, 7, 2, 6} has determinant
  // 10, hence 0.6, -0.7, -0.2, 0.4.
  struct Case {
    std::vector<double> matrix, inverse;
    MoxStatus status;
  } cases[] = {
      {{2}, {0.5}, moxStatusOk},
      {{0}, {}, moxStatusSingularMatrix},
      {{1e-16}, {}, moxStatusSingularMatrix},
      {{0, 1, 1, 0}, {0, 1, 1, 0}, moxStatusOk},
      {{1, 0, 0, 0, 0, 1, 0, 1, 0}, {1, 0, 0, 0, 0, 1, 0, 1, 0}, moxStatusOk},
      {{1, 2, 2, 4}, {}, moxStatusSingularMatrix},
      {{4, 7, 2, 6}, {0.6, -0.7, -0.2, 0.4}, moxStatusOk},
  };
  for (const Case& c : cases) {
    const int n = static_cast<int>(std::lround(std::sqrt(c.matrix.size())));
    // dst starts at zero, so a first element still zero after an error shows that no partial
    // result was stored there.
    double buffer[144], dst[144] = {};
    EXPECT_EQ(matrixInvert(c.matrix.data(), 8 * n, 8, buffer, dst, 8 * n, 8, n), c.status);
    for (size_t i = 0; i < c.inverse.size(); ++i) EXPECT_NEAR(dst[i], c.inverse[i], 1e-15) << i;
    if (c.status != moxStatusOk) {
      EXPECT_EQ(dst[0], 0);
    }
  }
  // Transposed storage on both sides gives the same inverse.
  const double m[] = {4, 2, 7, 6};
  double buffer[4], dst[4];
  EXPECT_EQ(matrixInvert(m, 8, 16, buffer, dst, 8, 16, 2), moxStatusOk);
  EXPECT_NEAR(dst[2], -0.7, 1e-15);
  // Strides of 4 and 0 bytes are too small for a double, and 12 is not a multiple of its size.
  EXPECT_EQ(matrixInvert(m, 4, 8, buffer, dst, 16, 8, 2), moxStatusBadStride);
  EXPECT_EQ(matrixInvert(m, 0, 8, buffer, dst, 16, 8, 2), moxStatusBadStride);
  EXPECT_EQ(matrixInvert(m, 16, 8, buffer, dst, 16, 12, 2), moxStatusBadStride);
  EXPECT_EQ(matrixInvert(m, 16, 8, buffer, dst, 16, 8, 0), moxStatusBadLength);
  EXPECT_EQ(matrixInvert(m, 16, 8, nullptr, dst, 16, 8, 2), moxStatusNullPointer);
}

TEST(IIRDesignInternals, EigenValues) {
  struct Case {
    std::vector<double> matrix, re, im;
  } cases[] = {
      {{2}, {2}, {0}},
      {{0, -1, 1, 0}, {0, 0}, {-1, 1}},
      {{2, 0, 0, 3}, {2, 3}, {0, 0}},
      {{2, 1, 1, 2}, {3, 1}, {0, 0}},
      // Eigenvalues 1, 2 and 3 of an upper triangle behind a similarity.
      {{2, 1, 0, 1, 3, 1, 0, 1, 4}, {}, {}},
  };
  for (Case& c : cases) {
    const int n = static_cast<int>(std::lround(std::sqrt(c.matrix.size())));
    double wr[12], wi[12];
    // A copy, because the function gets a pointer through which it may write.
    std::vector<double> a = c.matrix;
    ASSERT_EQ(matrixEigenValues(a.data(), n, wr, wi), moxStatusOk);
    // Compared by position, so the order is fixed too: -i before +i for the rotation, and 3 before
    // 1 for {2, 1, 1, 2}.
    for (size_t i = 0; i < c.re.size(); ++i) {
      EXPECT_NEAR(wr[i], c.re[i], 1e-14) << i;
      EXPECT_NEAR(wi[i], c.im[i], 1e-14) << i;
    }
    // An empty list of expected values selects a check that does not depend on the order: the sum
    // of the eigenvalues is the trace and their product the determinant.
    if (c.re.empty()) {
      // A symmetric tridiagonal matrix of trace 9 and determinant 18: roots 3 -+ sqrt(3), 3.
      double sum = 0, product = 1;
      for (int i = 0; i < n; ++i) {
        sum += wr[i], product *= wr[i];
        EXPECT_EQ(wi[i], 0);
      }
      EXPECT_NEAR(sum, 9, 1e-12);
      EXPECT_NEAR(product, 18, 1e-12);
    }
  }
  // Values that are not numbers end the iteration with an error.
  double a[9] = {1, 2, 3, 4, NAN, 6, 7, 8, 9}, wr[3], wi[3];
  EXPECT_EQ(matrixEigenValues(a, 3, wr, wi), moxStatusBadArgument);
}

TEST(IIRDesignInternals, PrototypeRealizationAndBilinear) {
  Pole poles[12];
  double a[144];
  iirButterworthPrototype(poles, 2);
  iirStateSpace(poles, a, 2);
  EXPECT_LT(poles[0].im, 0);
  // The companion matrix of s^2 + sqrt(2) s + 1: the negated coefficients in the first row and a 1
  // below.
  const double butterworth2[] = {-std::sqrt(2.0), -1, 1, 0};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], butterworth2[i], 1e-15) << i;

  iirButterworthPrototype(poles, 3);
  iirStateSpace(poles, a, 3);
  // The real pole -1 fills the first row, and the block -1, -1, 1, 0 stands for s^2 + s + 1. The 1
  // at index 3 couples the two.
  const double butterworth3[] = {-1, 0, 0, 1, -1, -1, 0, 1, 0};
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(a[i], butterworth3[i], 1e-15) << i;

  // The middle pole of an odd Chebyshev prototype counts as real and comes first in the matrix.
  iirChebyshev1Prototype(poles, 1, 5);
  // Read before iirStateSpace runs, which changes the pole array: afterwards the real pole is
  // expected at the end.
  const double real = poles[2].re;
  iirStateSpace(poles, a, 5);
  EXPECT_EQ(a[0], real);
  EXPECT_EQ(poles[4].im, 0);

  // For every order the realized matrix has the prototype's poles.
  for (int n = 3; n <= 12; ++n) {
    iirChebyshev1Prototype(poles, 2, n);
    Pole sorted[12];
    // The realisation works on a copy, so that poles keeps the prototype for the comparison.
    std::copy(poles, poles + n, sorted);
    iirStateSpace(sorted, a, n);
    double wr[12], wi[12];
    ASSERT_EQ(matrixEigenValues(a, n, wr, wi), moxStatusOk);
    for (int k = 0; k < n; ++k) {
      // The eigenvalues come in an order of their own, so a pole is matched with the nearest one.
      double nearest = 1e9;
      for (int j = 0; j < n; ++j)
        nearest = std::min(nearest, std::hypot(wr[j] - poles[k].re, wi[j] - poles[k].im));
      EXPECT_LT(nearest, 1e-9) << n << " " << k;
    }
  }

  // Both values agree with (1 + a/4) / (1 - a/4): -4 gives 0 / 2 = 0, and 0 gives 1.
  double one[1] = {-4};
  iirBilinear(one, 2.0, 1);
  EXPECT_EQ(one[0], 0);
  one[0] = 0;
  iirBilinear(one, 2.0, 1);
  EXPECT_EQ(one[0], 1);
}

}  // namespace
}  // namespace mox::test
