// Key entry: the single way a key press reaches the engine.
#pragma once

#include "Machine.h"

namespace rafterline {

void keyEntry(Machine& m, int k);
void buildKeyTable(Machine& m);
// The handlers of Conv and of the digit keys.
void convKey(Machine& m);
void digitPrimary(Machine& m, int d);
// The operator keys and "=": what they do depends on the mode the
// calculator is in (the version sequence, Rcl, the tape review, the
// preference list); otherwise they work the chain.
void operatorKey(Machine& m, int o);
void equalsKey(Machine& m);

} // namespace rafterline
