// The keys of the right-triangle solver: Pitch (and Conv Pitch, "Slope"),
// Rise, Run and Diag.
#pragma once

#include "Machine.h"

namespace rafterline {

void pitchKey(Machine& m);
void riseKey(Machine& m);
void runKey(Machine& m);
void diagKey(Machine& m);

} // namespace rafterline
