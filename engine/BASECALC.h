// How units and dimensions combine under the four operations.
#pragma once

#include "Machine.h"

namespace rafterline {

void addOrSubtract(Machine& m, int code); // X = X - Y or X + Y, rounded
void multiplyXY(Machine& m);              // not rounded when called directly
void divideXY(Machine& m);                // not rounded when called directly
void squareRoot(Machine& m);
void setNormalisationBits(Machine& m);

} // namespace rafterline
