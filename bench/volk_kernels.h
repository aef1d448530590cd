// VOLK's kernels of the instruction sets that Mox is built for, called by name. Its dispatcher
// may choose a kernel of a later set on this processor, and its by-name call looks the kernel up
// on every call, which costs about 20 ns; these cost neither.
//
// They are built out of line in a unit of their own, so that a row calls each as its users do: a
// compiled function whose length is a run-time value, as Mox's calls are. Inlined into the timing
// loop, the compiler would know the row's length, unroll short kernels fully and hoist their setup
// out of the loop.
#pragma once

#include <volk/volk.h>

#include <cstdint>

namespace mox::bench {

void volk_16ic_deinterleave_16i_x2_a_ssse3(int16_t* iBuffer, int16_t* qBuffer,
                                           const lv_16sc_t* complexVector, unsigned int num_points);
void volk_32f_index_max_32u_a_avx(uint32_t* target, const float* src0, uint32_t num_points);
void volk_32f_s32f_convert_16i_a_avx(int16_t* outputVector, const float* inputVector,
                                     const float scalar, unsigned int num_points);
void volk_32f_s32f_multiply_32f_a_avx(float* cVector, const float* aVector, const float scalar,
                                      unsigned int num_points);
void volk_32f_x2_add_32f_a_avx(float* cVector, const float* aVector, const float* bVector,
                               unsigned int num_points);
void volk_32f_x2_divide_32f_a_avx(float* cVector, const float* aVector, const float* bVector,
                                  unsigned int num_points);
void volk_32f_x2_dot_prod_32f_a_avx(float* result, const float* input, const float* taps,
                                    unsigned int num_points);
void volk_32f_x2_dot_prod_32f_u_avx(float* result, const float* input, const float* taps,
                                    unsigned int num_points);
void volk_32fc_32f_dot_prod_32fc_a_avx(lv_32fc_t* result, const lv_32fc_t* input, const float* taps,
                                       unsigned int num_points);
void volk_32fc_magnitude_32f_a_avx(float* magnitudeVector, const lv_32fc_t* complexVector,
                                   unsigned int num_points);
void volk_32fc_x2_dot_prod_32fc_a_avx(lv_32fc_t* result, const lv_32fc_t* input,
                                      const lv_32fc_t* taps, unsigned int num_points);
void volk_32fc_x2_multiply_32fc_a_avx(lv_32fc_t* cVector, const lv_32fc_t* aVector,
                                      const lv_32fc_t* bVector, unsigned int num_points);
void volk_64f_convert_32f_a_avx(float* outputVector, const double* inputVector,
                                unsigned int num_points);

}  // namespace mox::bench
