/*
 * Checks the buffer sizes that the DCT size getters report, forward and inverse, for float and
 * 16-bit integer data, against sizes worked out here from the length. The expected value picks a
 * path by length (small fixed record, power of two, direct, padded complex FFT) and asks the FFT
 * size getters for the nested part, so it follows any change there. Integer sizes build on the
 * single-precision ones. Literal cases then pin the path limits and the order of the argument
 * checks.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "mox/dct.h"
#include "mox/fft.h"

namespace mox::test {
namespace {

struct Sizes {
  // Held in 64 bits so that an expected sum above INT_MAX stays exact until it is turned into a
  // status.
  int64_t spec = 0, init = 0, work = 0;
  MoxStatus status = moxStatusOk;
  bool operator==(const Sizes&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Sizes& s) {
  return out << s.status << ": " << s.spec << " / " << s.init << " / " << s.work;
}

Sizes reported(auto getSize, int len) {
  // A getter that returns OK without writing a size leaves -1, which matches no expected size.
  int spec = -1, init = -1, work = -1;
  const MoxStatus status = getSize(len, moxHintAccurate, &spec, &init, &work);
  return status ? Sizes{0, 0, 0, status} : Sizes{spec, init, work, status};
}

// Rounds up to the smallest order with 2^order >= n: 1 gives 0, 128 gives 7.
int log2Of(int64_t n) {
  int order = 0;
  while ((int64_t{1} << order) < n) ++order;
  return order;
}

// The sizes of a float record as its definition gives them, in 64 bits.
Sizes floatSizes(int64_t n, int bytes) {
  const bool single = bytes == 4;
  // Lengths 1, 2, 4 and 8 return here, without the padding added at the end.
  if (n <= 8 && (n & (n - 1)) == 0) return {single ? 132 : 144, 0, 0};
  const bool power = (n & (n - 1)) == 0;
  // Powers of two are accepted up to 2^27 in single and 2^26 in double precision, other lengths up
  // to 2^25 - 1 and 2^24 - 1.
  if (n > (power ? (single ? 0xFFFFFFF : 0x7FFFFFF) : (single ? 0x1FFFFFF : 0xFFFFFF)))
    return {0, 0, 0, moxStatusBadLength};
  int s = 0, i = 0, b = 0;
  Sizes sizes;
  if ((n & (n - 1)) == 0) {
    const int order = log2Of(n);
    EXPECT_EQ(single ? moxsFFTGetSize_R_32f(order, 8, moxHintNone, &s, &i, &b)
                     : moxsFFTGetSize_R_64f(order, 8, moxHintNone, &s, &i, &b),
              moxStatusOk);
    sizes = {s + bytes * n, i, b + bytes * n};
  } else if (n < (single ? 36 : 46)) {
    sizes = {4 * bytes * n, 0, bytes * n};
  } else {
    // An even length needs only half the points: n = 100 gives l = 50 and, since 2 * 50 - 1 = 99,
    // m = 128.
    const int64_t l = n % 2 ? n : n / 2;
    int64_t m = 1;
    while (m < 2 * l - 1) m *= 2;
    EXPECT_EQ(single ? moxsFFTGetSize_C_32fc(log2Of(m), 8, moxHintNone, &s, &i, &b)
                     : moxsFFTGetSize_C_64fc(log2Of(m), 8, moxHintNone, &s, &i, &b),
              moxStatusOk);
    // For n = 100 in single precision this adds 8 * (150 + 128) = 2224 bytes to the nested spec
    // and 8 * 128 = 1024 to the nested buffer.
    sizes = {s + 2 * bytes * (3 * l + m), std::max(i, b), b + 2 * bytes * m};
  }
  sizes.spec += 192;
  // A path without an init buffer must still report 0, so this padding is conditional.
  sizes.init += sizes.init > 0 ? 64 : 0;
  sizes.work += 64;
  if (sizes.spec > INT_MAX || sizes.work > INT_MAX) return {0, 0, 0, moxStatusAllocFailed};
  return sizes;
}

TEST(DCTGetSize, FollowsThePathOfTheLength) {
  for (const int n : {1,  2,  3,  4,   5,    6,    7,       8,    16,      35,       36,
                      45, 46, 64, 100, 1000, 1024, 1 << 16, 4097, 1 << 20, 0xFFFFFF, 0x1FFFFFF}) {
    SCOPED_TRACE(testing::Message() << "length " << n);
    EXPECT_EQ(reported(moxsDCTFwdGetSize_32f, n), floatSizes(n, 4));
    EXPECT_EQ(reported(moxsDCTInvGetSize_32f, n), floatSizes(n, 4));
    EXPECT_EQ(reported(moxsDCTFwdGetSize_64f, n), floatSizes(n, 8));
    EXPECT_EQ(reported(moxsDCTInvGetSize_64f, n), floatSizes(n, 8));
    // Length 1 takes 88 bytes alone; a refusal of the float length passes through unchanged.
    Sizes integer = n == 1 ? Sizes{88, 0, 0} : floatSizes(n, 4);
    if (n > 1 && integer.status == moxStatusOk) {
      integer.spec += 88;
      integer.work += 4 * int64_t{n} + 64;
    }
    // Checked again because the additions can push sizes that fitted past INT_MAX.
    if (integer.spec > INT_MAX || integer.work > INT_MAX) integer = {0, 0, 0, moxStatusAllocFailed};
    EXPECT_EQ(reported(moxsDCTFwdGetSize_16s, n), integer);
    EXPECT_EQ(reported(moxsDCTInvGetSize_16s, n), integer);
  }
}

TEST(DCTGetSize, KnowsWhereEachPathEnds) {
  EXPECT_EQ(reported(moxsDCTFwdGetSize_32f, 3), (Sizes{16 * 3 + 192, 0, 4 * 3 + 64}));
  EXPECT_EQ(reported(moxsDCTFwdGetSize_64f, 45), (Sizes{32 * 45 + 192, 0, 8 * 45 + 64}));
  EXPECT_EQ(reported(moxsDCTFwdGetSize_16s, 2), (Sizes{132 + 88, 0, 4 * 2 + 64}));
  EXPECT_EQ(reported(moxsDCTFwdGetSize_32f, 1 << 27).status, moxStatusOk);
  EXPECT_EQ(reported(moxsDCTFwdGetSize_32f, 1 << 28).status, moxStatusBadLength);
  EXPECT_EQ(reported(moxsDCTFwdGetSize_64f, 1 << 26).status, moxStatusOk);
  EXPECT_EQ(reported(moxsDCTFwdGetSize_64f, 1 << 27).status, moxStatusBadLength);
  // 0x2000000 is a power of two and still accepted, so the first refused length is one above it.
  EXPECT_EQ(reported(moxsDCTFwdGetSize_32f, 0x2000001).status, moxStatusBadLength);
  EXPECT_EQ(reported(moxsDCTInvGetSize_32f, 0x3FFFFFF).status, moxStatusBadLength);
  EXPECT_EQ(reported(moxsDCTFwdGetSize_64f, 0x1000001).status, moxStatusBadLength);
  EXPECT_EQ(reported(moxsDCTFwdGetSize_16s, 0x2000001).status, moxStatusBadLength);
}

TEST(DCTGetSize, RefusesBadLengthsThenNullAddresses) {
  // Both cells must still hold 7 after every refusal: nothing may be written before all checks
  // pass.
  int a = 7, b = 7;
  for (auto getSize : {moxsDCTFwdGetSize_32f, moxsDCTInvGetSize_32f, moxsDCTFwdGetSize_64f,
                       moxsDCTInvGetSize_64f, moxsDCTFwdGetSize_16s, moxsDCTInvGetSize_16s}) {
    EXPECT_EQ(getSize(0, moxHintNone, nullptr, &a, &b), moxStatusBadLength);
    EXPECT_EQ(getSize(-5, moxHintNone, &a, &a, &b), moxStatusBadLength);
    EXPECT_EQ(getSize(1, moxHintNone, nullptr, &a, &b), moxStatusNullPointer);
    EXPECT_EQ(getSize(3, moxHintNone, &a, nullptr, &b), moxStatusNullPointer);
    EXPECT_EQ(getSize(64, moxHintNone, &a, &b, nullptr), moxStatusNullPointer);
    // A length beyond every path is refused only after the addresses.
    EXPECT_EQ(getSize(0x7FFFFFFF, moxHintNone, &a, nullptr, &b), moxStatusNullPointer);
    EXPECT_EQ(getSize(0x7FFFFFFF, moxHintNone, &a, &a, &b), moxStatusBadLength);
    EXPECT_EQ(a, 7);
    EXPECT_EQ(b, 7);
  }
}

}  // namespace
}  // namespace mox::test
