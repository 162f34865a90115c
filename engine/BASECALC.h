// How units and dimensions combine under the four operations.
#pragma once

#include "Machine.h"

namespace rafterline {

void addOrSubtract(Machine& m, int code); // X = X - Y or X + Y, rounded
void multiplyXY(Machine& m);              // not rounded when called directly
void divideXY(Machine& m);                // not rounded when called directly
void squareRoot(Machine& m);
// The same, reporting a dimension or MATH error by returning false.
[[nodiscard]] bool tryAddOrSubtract(Machine& m, int code);
[[nodiscard]] bool tryMultiplyXY(Machine& m);
[[nodiscard]] bool tryDivideXY(Machine& m);
[[nodiscard]] bool trySquareRoot(Machine& m);
// Marks the result of the operands in cells a and b for the unit
// normalisation that ends the key: brought to the preferred unit of its
// dimension unless an operand is a plain number or both are metric.
void setNormalisationBits(Machine& m, int a, int b);
void setNormalisationBits(Machine& m); // the operands in X and Y

} // namespace rafterline
