// The arithmetic unit: operation codes on X and Y and the twelve-digit rounding.
#pragma once

#include "Machine.h"

namespace rafterline {

void loadOperands(Machine& m, int p, int q, int code);
void operate(Machine& m, int p, int q, int code);
void operateAbsolute(Machine& m, int p, int q, int code);
void operateXY(Machine& m, int code);
double round12(double x);
void roundX(Machine& m);
// The same, reporting a dimension, MATH or overflow error by returning false.
[[nodiscard]] bool tryOperate(Machine& m, int p, int q, int code);
[[nodiscard]] bool tryOperateXY(Machine& m, int code);
[[nodiscard]] bool tryRoundX(Machine& m);
void adoptUnit(Machine& m, int into, int from);

} // namespace rafterline
