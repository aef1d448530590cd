/** Thresholds: elements beyond a level are replaced. Real elements are compared with the level;
 *  complex ones by m = re^2 + im^2 against level^2, each rounded in the type (16sc exactly), and an
 *  element with m equal to level^2 is never replaced. The _I forms work in place; an out-of-place
 *  form may be given src equal to dst and gives its own results. Checks, in this order: src, then
 *  dst, null (moxStatusNullPointer); len below 1 (moxStatusBadLength); a relation other than
 *  moxRelLess and moxRelGreater (moxStatusBadArgument); a level below 0 where magnitudes are
 *  compared (moxStatusNegativeLevel; -0.0 and a NaN level pass); levels out of order
 *  (moxStatusLevelsOutOfOrder). */
#ifndef MOX_THRESHOLD_H
#define MOX_THRESHOLD_H

#include "mox/status.h"
#include "mox/types.h"

/** relOp moxRelGreater lowers elements above the level to it, moxRelLess raises those below, as do
 *  the _GT and _LT forms. Integers: min or max. Floats, where the operand order decides NaNs and
 *  signed zeros: 32f out of place and 64f take (x < level ? x : level) and (x > level ? x : level),
 *  so that a NaN element becomes the level; 32f in place takes (level < x ? level : x) and
 *  (level > x ? level : x), so that a NaN stays. Complex: an element beyond the level takes the
 *  level's magnitude in its own direction: 16sc rounded toward the level's side, 32fc and 64fc
 *  level * x / |x|; under moxRelLess a zero element becomes (level, 0). A complex level of 0 with
 *  moxRelGreater zeroes every element, and with moxRelLess copies them. */
MOX_API MoxStatus MOX_CALL moxsThreshold_16s(const Mox16s* src, Mox16s* dst, int len, Mox16s level,
                                             MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_16s_I(Mox16s* srcDst, int len, Mox16s level,
                                               MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_32f(const Mox32f* src, Mox32f* dst, int len, Mox32f level,
                                             MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_32f_I(Mox32f* srcDst, int len, Mox32f level,
                                               MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_64f(const Mox64f* src, Mox64f* dst, int len, Mox64f level,
                                             MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_64f_I(Mox64f* srcDst, int len, Mox64f level,
                                               MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                              Mox16s level, MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_16sc_I(Mox16sc* srcDst, int len, Mox16s level,
                                                MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                              Mox32f level, MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_32fc_I(Mox32fc* srcDst, int len, Mox32f level,
                                                MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                              Mox64f level, MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_64fc_I(Mox64fc* srcDst, int len, Mox64f level,
                                                MoxRelation relOp);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_16s(const Mox16s* src, Mox16s* dst, int len,
                                                Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_16s_I(Mox16s* srcDst, int len, Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_32s(const Mox32s* src, Mox32s* dst, int len,
                                                Mox32s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_32s_I(Mox32s* srcDst, int len, Mox32s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_32f(const Mox32f* src, Mox32f* dst, int len,
                                                Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_32f_I(Mox32f* srcDst, int len, Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_64f(const Mox64f* src, Mox64f* dst, int len,
                                                Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_64f_I(Mox64f* srcDst, int len, Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                                 Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_16sc_I(Mox16sc* srcDst, int len, Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                                 Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_32fc_I(Mox32fc* srcDst, int len, Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                                 Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LT_64fc_I(Mox64fc* srcDst, int len, Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_16s(const Mox16s* src, Mox16s* dst, int len,
                                                Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_16s_I(Mox16s* srcDst, int len, Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_32s(const Mox32s* src, Mox32s* dst, int len,
                                                Mox32s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_32s_I(Mox32s* srcDst, int len, Mox32s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_32f(const Mox32f* src, Mox32f* dst, int len,
                                                Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_32f_I(Mox32f* srcDst, int len, Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_64f(const Mox64f* src, Mox64f* dst, int len,
                                                Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_64f_I(Mox64f* srcDst, int len, Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                                 Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_16sc_I(Mox16sc* srcDst, int len, Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                                 Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_32fc_I(Mox32fc* srcDst, int len, Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                                 Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GT_64fc_I(Mox64fc* srcDst, int len, Mox64f level);

/** Elements above (GTVal) or below (LTVal) the level become value, bit for bit. Floats replace a
 * NaN element in GTVal 32f out of place, LTVal 32f and 64f, and GTVal 32fc and 64fc; the others
 * keep it. */
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_16s(const Mox16s* src, Mox16s* dst, int len,
                                                   Mox16s level, Mox16s value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_16s_I(Mox16s* srcDst, int len, Mox16s level,
                                                     Mox16s value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_32f(const Mox32f* src, Mox32f* dst, int len,
                                                   Mox32f level, Mox32f value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_32f_I(Mox32f* srcDst, int len, Mox32f level,
                                                     Mox32f value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_64f(const Mox64f* src, Mox64f* dst, int len,
                                                   Mox64f level, Mox64f value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_64f_I(Mox64f* srcDst, int len, Mox64f level,
                                                     Mox64f value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                                    Mox16s level, Mox16sc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_16sc_I(Mox16sc* srcDst, int len, Mox16s level,
                                                      Mox16sc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                                    Mox32f level, Mox32fc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_32fc_I(Mox32fc* srcDst, int len, Mox32f level,
                                                      Mox32fc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                                    Mox64f level, Mox64fc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTVal_64fc_I(Mox64fc* srcDst, int len, Mox64f level,
                                                      Mox64fc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_16s(const Mox16s* src, Mox16s* dst, int len,
                                                   Mox16s level, Mox16s value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_16s_I(Mox16s* srcDst, int len, Mox16s level,
                                                     Mox16s value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_32f(const Mox32f* src, Mox32f* dst, int len,
                                                   Mox32f level, Mox32f value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_32f_I(Mox32f* srcDst, int len, Mox32f level,
                                                     Mox32f value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_64f(const Mox64f* src, Mox64f* dst, int len,
                                                   Mox64f level, Mox64f value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_64f_I(Mox64f* srcDst, int len, Mox64f level,
                                                     Mox64f value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_16sc(const Mox16sc* src, Mox16sc* dst, int len,
                                                    Mox16s level, Mox16sc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_16sc_I(Mox16sc* srcDst, int len, Mox16s level,
                                                      Mox16sc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                                    Mox32f level, Mox32fc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_32fc_I(Mox32fc* srcDst, int len, Mox32f level,
                                                      Mox32fc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                                    Mox64f level, Mox64fc value);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTVal_64fc_I(Mox64fc* srcDst, int len, Mox64f level,
                                                      Mox64fc value);

/** x < levelLT gives valueLT, x > levelGT gives valueGT, any other x stays. Floats: a NaN element,
 *  or every element under a NaN levelLT, gives valueLT. levelGT below levelLT is refused. */
MOX_API MoxStatus MOX_CALL moxsThreshold_LTValGTVal_16s(const Mox16s* src, Mox16s* dst, int len,
                                                        Mox16s levelLT, Mox16s valueLT,
                                                        Mox16s levelGT, Mox16s valueGT);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTValGTVal_16s_I(Mox16s* srcDst, int len, Mox16s levelLT,
                                                          Mox16s valueLT, Mox16s levelGT,
                                                          Mox16s valueGT);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTValGTVal_32s(const Mox32s* src, Mox32s* dst, int len,
                                                        Mox32s levelLT, Mox32s valueLT,
                                                        Mox32s levelGT, Mox32s valueGT);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTValGTVal_32s_I(Mox32s* srcDst, int len, Mox32s levelLT,
                                                          Mox32s valueLT, Mox32s levelGT,
                                                          Mox32s valueGT);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTValGTVal_32f(const Mox32f* src, Mox32f* dst, int len,
                                                        Mox32f levelLT, Mox32f valueLT,
                                                        Mox32f levelGT, Mox32f valueGT);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTValGTVal_32f_I(Mox32f* srcDst, int len, Mox32f levelLT,
                                                          Mox32f valueLT, Mox32f levelGT,
                                                          Mox32f valueGT);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTValGTVal_64f(const Mox64f* src, Mox64f* dst, int len,
                                                        Mox64f levelLT, Mox64f valueLT,
                                                        Mox64f levelGT, Mox64f valueGT);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTValGTVal_64f_I(Mox64f* srcDst, int len, Mox64f levelLT,
                                                          Mox64f valueLT, Mox64f levelGT,
                                                          Mox64f valueGT);

/** GTAbs clips to [-level, level]; LTAbs raises magnitudes below the level to it, with the
 * element's sign (zero counts as positive). The level must not be negative. NaNs: GTAbs_32f gives
 * level for a NaN element (and -0.0 everywhere at level +0.0), GTAbs_64f and LTAbs keep it. */
MOX_API MoxStatus MOX_CALL moxsThreshold_GTAbs_16s(const Mox16s* src, Mox16s* dst, int len,
                                                   Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTAbs_16s_I(Mox16s* srcDst, int len, Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTAbs_32s(const Mox32s* src, Mox32s* dst, int len,
                                                   Mox32s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTAbs_32s_I(Mox32s* srcDst, int len, Mox32s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTAbs_32f(const Mox32f* src, Mox32f* dst, int len,
                                                   Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTAbs_32f_I(Mox32f* srcDst, int len, Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTAbs_64f(const Mox64f* src, Mox64f* dst, int len,
                                                   Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_GTAbs_64f_I(Mox64f* srcDst, int len, Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTAbs_16s(const Mox16s* src, Mox16s* dst, int len,
                                                   Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTAbs_16s_I(Mox16s* srcDst, int len, Mox16s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTAbs_32s(const Mox32s* src, Mox32s* dst, int len,
                                                   Mox32s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTAbs_32s_I(Mox32s* srcDst, int len, Mox32s level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTAbs_32f(const Mox32f* src, Mox32f* dst, int len,
                                                   Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTAbs_32f_I(Mox32f* srcDst, int len, Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTAbs_64f(const Mox64f* src, Mox64f* dst, int len,
                                                   Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTAbs_64f_I(Mox64f* srcDst, int len, Mox64f level);

/** dst[i] = 1 / x', with x' the element raised to the level's magnitude where it lies below
 *  (complex: in its own direction), so that |dst[i]| <= 1 / level; a NaN real element counts as
 *  below. At a level of zero (+0.0 or -0.0) a zero element gives an infinity and the status
 *  moxStatusWarnInverseOfZero. No exception traps inside but a precision one that a 64f caller
 *  unmasked.
 *  32f, 32fc and 64fc: each quotient is the IEEE one (kept on purpose where a reciprocal estimate
 *  would do), and the caller's MXCSR comes back as it was, flags included.
 *  64f shares one division among four elements, within a few units in the last place: groups of
 *  8 from the first element, wherever the arrays lie, form the chains of positions 0, 2, 4, 6 and
 *  1, 3, 5, 7; for operands a, b, c, d, inv = 1 / ((a * b) * (c * d)), h1 = (c * d) * inv,
 *  h2 = (a * b) * inv, 1/a = b * h1, 1/b = a * h1, 1/c = d * h2, 1/d = c * h2. With a positive
 *  level a following piece of 4 shares one division per chain of positions 0, 2 and 1, 3
 *  (inv = 1 / (a * b), 1/a = b * inv, 1/b = a * inv); the last 1 to 3 elements, all those after
 *  the groups at a zero level, and every group or piece with a chain whose inv is 0 or not
 *  finite or whose h is not finite (an infinite, NaN or zero element, or a product beyond the
 *  double range) are divided one by one. MXCSR: the five exceptions other than the precision one
 *  are masked for the call (where one was unmasked, the word is loaded with the flags and
 *  denormals-are-zero cleared); on return, where anything but the precision flag and
 *  denormals-are-zero changed, the caller's word comes back with denormals-are-zero cleared;
 *  otherwise a precision flag raised inside stays. */
MOX_API MoxStatus MOX_CALL moxsThreshold_LTInv_32f(const Mox32f* src, Mox32f* dst, int len,
                                                   Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTInv_32f_I(Mox32f* srcDst, int len, Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTInv_64f(const Mox64f* src, Mox64f* dst, int len,
                                                   Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTInv_64f_I(Mox64f* srcDst, int len, Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTInv_32fc(const Mox32fc* src, Mox32fc* dst, int len,
                                                    Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTInv_32fc_I(Mox32fc* srcDst, int len, Mox32f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTInv_64fc(const Mox64fc* src, Mox64fc* dst, int len,
                                                    Mox64f level);
MOX_API MoxStatus MOX_CALL moxsThreshold_LTInv_64fc_I(Mox64fc* srcDst, int len, Mox64f level);

#endif
