#include <cmath>

#include "mox/add.h"
#include "support/elementwise.h"
#include "support/reference.h"

namespace mox::test {
namespace {

constexpr int kCount = 300;

template <class T>
T productPlus(T a, T b, T d) {
  if constexpr (isComplex<T>) {
    return {d.re + (a.re * b.re - a.im * b.im), d.im + (a.im * b.re + a.re * b.im)};
  } else {
    return d + a * b;
  }
}

template <class T>
void expectProducts(auto addProduct) {
  const auto a = randomSignal<T>(kCount, 1), b = randomSignal<T>(kCount, 2),
             d = randomSignal<T>(kCount, 3);
  expectMapInPlace<T>(addProduct, productPlus<T>, a, b, d);
}

TEST(AddProduct, FloatsRoundTheProductFirst) {
  expectProducts<Mox32f>(moxsAddProduct_32f);
  expectProducts<Mox64f>(moxsAddProduct_64f);
  expectProducts<Mox32fc>(moxsAddProduct_32fc);
  expectProducts<Mox64fc>(moxsAddProduct_64fc);
}

TEST(AddProduct, IsNotFused) {
  const float a = 1 + 0x1p-12f;
  float d = -(1 + 0x1p-11f);
  ASSERT_EQ(moxsAddProduct_32f(&a, &a, &d, 1), moxStatusOk);
  EXPECT_EQ(d, 0.0f);
  const Mox32fc x = {1, 2}, y = {3, 4};
  Mox32fc z = {10, 20};
  ASSERT_EQ(moxsAddProduct_32fc(&x, &y, &z, 1), moxStatusOk);
  EXPECT_TRUE(z.re == 5 && z.im == 30);
}

TEST(AddProduct, WithAConstant) {
  const auto src = randomSignal<Mox32f>(kCount, 4), d = randomSignal<Mox32f>(kCount, 5);
  for (const float val : {0.75f, 0.0f, -3.0f}) {
    expectMapInPlace<Mox32f>(
        [val](Mox32f* s, Mox32f* sd, int n) { return moxsAddProductC_32f(s, val, sd, n); },
        [val](float x, float y) { return y + val * x; }, src, d);
  }
  const float infinite = INFINITY;
  float sum = 1;
  ASSERT_EQ(moxsAddProductC_32f(&infinite, 0, &sum, 1), moxStatusOk);
  EXPECT_TRUE(std::isnan(sum));
}

}  // namespace
}  // namespace mox::test
