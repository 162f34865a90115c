// The circle keys: Circ (diameter, area, circumference), Conv Arc ("Radius")
// and Conv Circ ("Col/Cone": a column's and a cone's volume and surface).
#pragma once

#include "Machine.h"

namespace rafterline {

void circKey(Machine& m);
void radiusKey(Machine& m);
void columnConeKey(Machine& m);

} // namespace rafterline
