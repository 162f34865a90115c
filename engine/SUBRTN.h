// One-operand keys, percent, cost and the diagnostic displays.
#pragma once

#include "Machine.h"

namespace rafterline {

void percentKey(Machine& m);
void piKey(Machine& m);
void oneOperandKey(Machine& m, int operation);
void squareRootKey(Machine& m);
void costKey(Machine& m);
void boardFeetStep(Machine& m);
void versionDisplay(Machine& m);

} // namespace rafterline
