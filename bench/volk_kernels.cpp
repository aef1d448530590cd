// The out-of-line VOLK kernels of volk_kernels.h: each forwards to the header kernel of the same
// name, which is inlined here and nowhere else.
#define LV_HAVE_GENERIC 1
#define LV_HAVE_SSE 1
#define LV_HAVE_SSE2 1
#define LV_HAVE_SSE3 1
// Enables the a_ssse3 deinterleaving kernel, the one below that is not an AVX kernel.
#define LV_HAVE_SSSE3 1
#define LV_HAVE_SSE4_1 1
// VOLK's headers compile a kernel only if the macro of its instruction set is defined, so these
// lines must stay above the includes. Without this one the _avx kernels called below would be
// undeclared.
#define LV_HAVE_AVX 1

#include <volk/volk.h>
#include <volk/volk_16ic_deinterleave_16i_x2.h>
#include <volk/volk_32f_index_max_32u.h>
#include <volk/volk_32f_s32f_convert_16i.h>
#include <volk/volk_32f_s32f_multiply_32f.h>
#include <volk/volk_32f_x2_add_32f.h>
#include <volk/volk_32f_x2_divide_32f.h>
#include <volk/volk_32f_x2_dot_prod_32f.h>
#include <volk/volk_32fc_32f_dot_prod_32fc.h>
#include <volk/volk_32fc_magnitude_32f.h>
#include <volk/volk_32fc_x2_dot_prod_32fc.h>
#include <volk/volk_32fc_x2_multiply_32fc.h>
#include <volk/volk_64f_convert_32f.h>

#include "volk_kernels.h"

namespace mox::bench {

// The leading :: in each body matters: inside this namespace the bare name would find the wrapper
// itself, which would then call itself without end. The aligned SSSE3 form needs its buffers on
// 16-byte boundaries.
void volk_16ic_deinterleave_16i_x2_a_ssse3(int16_t* iBuffer, int16_t* qBuffer,
                                           const lv_16sc_t* complexVector,
                                           unsigned int num_points) {
  ::volk_16ic_deinterleave_16i_x2_a_ssse3(iBuffer, qBuffer, complexVector, num_points);
}

// Writes the position of the largest element, not its value.
void volk_32f_index_max_32u_a_avx(uint32_t* target, const float* src0, uint32_t num_points) {
  ::volk_32f_index_max_32u_a_avx(target, src0, num_points);
}

// Multiplies by scalar before it rounds to 16 bits, so 0.5 with a scalar of 1000 gives 500;
// products beyond the 16-bit range saturate.
void volk_32f_s32f_convert_16i_a_avx(int16_t* outputVector, const float* inputVector,
                                     const float scalar, unsigned int num_points) {
  ::volk_32f_s32f_convert_16i_a_avx(outputVector, inputVector, scalar, num_points);
}

void volk_32f_s32f_multiply_32f_a_avx(float* cVector, const float* aVector, const float scalar,
                                      unsigned int num_points) {
  ::volk_32f_s32f_multiply_32f_a_avx(cVector, aVector, scalar, num_points);
}

void volk_32f_x2_add_32f_a_avx(float* cVector, const float* aVector, const float* bVector,
                               unsigned int num_points) {
  ::volk_32f_x2_add_32f_a_avx(cVector, aVector, bVector, num_points);
}

// The quotient is aVector over bVector, so swapping the inputs changes the result.
void volk_32f_x2_divide_32f_a_avx(float* cVector, const float* aVector, const float* bVector,
                                  unsigned int num_points) {
  ::volk_32f_x2_divide_32f_a_avx(cVector, aVector, bVector, num_points);
}

// The aligned form: both inputs must start on 32-byte boundaries, or its loads fault.
void volk_32f_x2_dot_prod_32f_a_avx(float* result, const float* input, const float* taps,
                                    unsigned int num_points) {
  ::volk_32f_x2_dot_prod_32f_a_avx(result, input, taps, num_points);
}

// The unaligned twin of the kernel above, for inputs at any address.
void volk_32f_x2_dot_prod_32f_u_avx(float* result, const float* input, const float* taps,
                                    unsigned int num_points) {
  ::volk_32f_x2_dot_prod_32f_u_avx(result, input, taps, num_points);
}

// The taps are real, so each one scales both parts of its complex sample.
void volk_32fc_32f_dot_prod_32fc_a_avx(lv_32fc_t* result, const lv_32fc_t* input, const float* taps,
                                       unsigned int num_points) {
  ::volk_32fc_32f_dot_prod_32fc_a_avx(result, input, taps, num_points);
}

void volk_32fc_magnitude_32f_a_avx(float* magnitudeVector, const lv_32fc_t* complexVector,
                                   unsigned int num_points) {
  ::volk_32fc_magnitude_32f_a_avx(magnitudeVector, complexVector, num_points);
}

// Neither side is conjugated: the pair 1+2i and 3+4i adds -5+10i to the sum.
void volk_32fc_x2_dot_prod_32fc_a_avx(lv_32fc_t* result, const lv_32fc_t* input,
                                      const lv_32fc_t* taps, unsigned int num_points) {
  ::volk_32fc_x2_dot_prod_32fc_a_avx(result, input, taps, num_points);
}

void volk_32fc_x2_multiply_32fc_a_avx(lv_32fc_t* cVector, const lv_32fc_t* aVector,
                                      const lv_32fc_t* bVector, unsigned int num_points) {
  ::volk_32fc_x2_multiply_32fc_a_avx(cVector, aVector, bVector, num_points);
}

// Doubles of 8 bytes become floats of 4, so the output takes half the bytes of the input.
void volk_64f_convert_32f_a_avx(float* outputVector, const double* inputVector,
                                unsigned int num_points) {
  ::volk_64f_convert_32f_a_avx(outputVector, inputVector, num_points);
}

}  // namespace mox::bench
