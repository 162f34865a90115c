// The preference mode: the calculator's own list of preferences.
#pragma once

#include "Machine.h"

namespace rafterline {

void preferenceStep(Machine& m, int o);
void preferenceNextItem(Machine& m);
void enterPreferenceMode(Machine& m);
void prefKey(Machine& m, bool advance);
void runPreferenceItem(Machine& m);
void accuracyItem(Machine& m);
void preferredUnitItem(Machine& m, int d);
void headRoomItem(Machine& m);
void exponentItem(Machine& m);
void meterItem(Machine& m);
void degreeItem(Machine& m);
void showAccuracy(Machine& m, int index, TextView label);

} // namespace rafterline
