// VOLK's kernels of the instruction sets that Mox is built for, called by name. Its dispatcher
// may choose a kernel of a later set on this processor, and its by-name call looks the kernel up
// on every call, which costs about 20 ns; these cost neither.
#pragma once

#define LV_HAVE_GENERIC 1
#define LV_HAVE_SSE 1
#define LV_HAVE_SSE2 1
#define LV_HAVE_SSE3 1
#define LV_HAVE_SSSE3 1
#define LV_HAVE_SSE4_1 1
#define LV_HAVE_AVX 1

#include <volk/volk.h>
#include <volk/volk_16ic_deinterleave_16i_x2.h>
#include <volk/volk_32f_convert_64f.h>
#include <volk/volk_32f_index_max_32u.h>
#include <volk/volk_32f_s32f_convert_16i.h>
#include <volk/volk_32f_s32f_convert_32i.h>
#include <volk/volk_32f_s32f_multiply_32f.h>
#include <volk/volk_32f_x2_add_32f.h>
#include <volk/volk_32f_x2_divide_32f.h>
#include <volk/volk_32f_x2_dot_prod_32f.h>
#include <volk/volk_32fc_32f_dot_prod_32fc.h>
#include <volk/volk_32fc_deinterleave_32f_x2.h>
#include <volk/volk_32fc_magnitude_32f.h>
#include <volk/volk_32fc_x2_dot_prod_32fc.h>
#include <volk/volk_32fc_x2_multiply_32fc.h>
#include <volk/volk_64f_convert_32f.h>
