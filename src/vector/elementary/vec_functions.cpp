// The table of the vector exp, ln, sin and cos kernels, and the entry routines that use it.
#include "vector/elementary/exp_ln.h"
#include "vector/elementary/sin_cos.h"

namespace mox {
namespace {

// The three variants of one function. `cost` rises with the work of a variant; nothing reads it.
template <class T>
struct MoxsVecFuncRecord {
  int (*kernel[3])(const T* src, T* dst, int len);
  float cost[3];
};

struct VecFuncTable {
  MoxsVecFuncRecord<Mox32f> exp32f, ln32f, sin32f, cos32f;
  MoxsVecFuncRecord<Mox64f> sin64f, cos64f;
};

constexpr VecFuncTable ownsVecFuncTable = {
    {{ownsVecExp_32f_V0, ownsVecExp_32f_V1, ownsVecExp_32f_V2}, {4.02f, 4.53f, 2.34f}},
    {{ownsVecLn_32f_V0, ownsVecLn_32f_V1, ownsVecLn_32f_V2}, {3.35f, 4.19f, 2.28f}},
    {{ownsVecSin_32f_V0, ownsVecSin_32f_V1, ownsVecSin_32f_V2}, {3.43f, 5.18f, 2.63f}},
    {{ownsVecCos_32f_V0, ownsVecCos_32f_V1, ownsVecCos_32f_V2}, {3.53f, 6.24f, 2.73f}},
    {{ownsVecSin_64f_V0, ownsVecSin_64f_V1, ownsVecSin_64f_V2}, {9.20f, 16.04f, 6.26f}},
    {{ownsVecCos_64f_V0, ownsVecCos_64f_V1, ownsVecCos_64f_V2}, {8.99f, 16.23f, 6.42f}},
};

}  // namespace

int ownsVecExp_32f(const Mox32f* src, Mox32f* dst, int len) {
  return ownsVecFuncTable.exp32f.kernel[0](src, dst, len);
}
int ownsVecLn_32f(const Mox32f* src, Mox32f* dst, int len) {
  return ownsVecFuncTable.ln32f.kernel[0](src, dst, len);
}
int ownsVecSin_32f(const Mox32f* src, Mox32f* dst, int len) {
  return ownsVecFuncTable.sin32f.kernel[1](src, dst, len);
}
int ownsVecCos_32f(const Mox32f* src, Mox32f* dst, int len) {
  return ownsVecFuncTable.cos32f.kernel[1](src, dst, len);
}
int ownsVecSin_64f(const Mox64f* src, Mox64f* dst, int len) {
  return ownsVecFuncTable.sin64f.kernel[1](src, dst, len);
}
int ownsVecCos_64f(const Mox64f* src, Mox64f* dst, int len) {
  return ownsVecFuncTable.cos64f.kernel[1](src, dst, len);
}

}  // namespace mox
