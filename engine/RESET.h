// Clearing, power and the model set-up.
#pragma once

#include "Machine.h"

namespace rafterline {

void clearEntry(Machine& m);
void allClear(Machine& m);
// Level 2 also drops the stored pitch, returns the pitch forms to degrees and resets the
// constants; other levels keep a stored pitch known.
void solverClear(Machine& m, int level);
void powerOnClear(Machine& m);
void onCKey(Machine& m);
void offKey(Machine& m);
void powerOff(Machine& m);
// The level argument is not used.
void clearAllRegisters(Machine& m, int level);
void clearAllKey(Machine& m);
void preferenceDefaults(Machine& m, int level);
void modelSetUp(Machine& m, int level);
void resetConstants(Machine& m);
void showMessageHold(Machine& m, TextView label, TextView main);

} // namespace rafterline
