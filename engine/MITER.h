// The compound miter for crown molding: Miter steps through the miter, bevel,
// spring and corner angles; Conv Miter ("CrownAngle"), Store Miter and Rcl
// Miter set or show the spring angle.
#pragma once

#include "Machine.h"

namespace rafterline {

void miterKey(Machine& m);
void springAngleKey(Machine& m);
// The saw's miter angle for a corner angle and a spring angle, in degrees.
double MiterAngle(Machine& m, double corner, double spring);
// The saw's bevel angle for them.
double BevelAngle(Machine& m, double corner, double spring);

} // namespace rafterline
