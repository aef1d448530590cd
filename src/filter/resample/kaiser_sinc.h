// The low-pass filter of both polyphase resamplers: a Kaiser-windowed sinc, designed in double
// precision on a grid of points, and the series of I0 that its window takes.
#pragma once

#include <cstdint>

#include "mox/types.h"

namespace mox {

// I0(x) = sum over j of ((x/2)^j / j!)^2, summed until a term falls below 1e-21 times the sum.
// Not finite (infinity or NaN) where the double result is not.
double ownsBesselI0_64f(double x);

// Whether alpha is a Kaiser parameter that the design takes: at least 1, with a finite I0.
bool isKaiserAlpha(Mox32f alpha);

// How the whole-sample points S (the multiples of the period, in rising order) join h(0) in the
// sum D that the table is divided by.
enum class WholeSampleSum {
  Doubled,     // D = h(0) + 2 S: the fixed-ratio resampler
  AddedTwice,  // D = S + (h(0) + S): the arbitrary-ratio resampler
};

// Fills table[0 .. last] (at any address) with h at points 0 .. last, `period` points to an input
// sample:
//   h(0) = rollOff, h(k) = sin(k c1) / (c0 k), c0 = pi / period, c1 = rollOff c0;
//   h(k) times I0(alpha sqrt(r)) (1 / I0(alpha)), r = 1 - (k (1 / last))^2, or 0 below 0;
//   all of it times 1 / D (moxsMulC_64f_I), so that the whole-sample points on both sides of the
//   centre sum to 1.
// last + 1 must fit an int.
void ownsResampleKaiserTable_64f(int64_t period, int64_t last, Mox32f rollOff, Mox32f alpha,
                                 Mox64f* table, WholeSampleSum sum);

}  // namespace mox
