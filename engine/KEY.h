// Key entry: the single way a key press reaches the engine.
#pragma once

#include "Machine.h"

namespace rafterline {

void keyEntry(Machine& m, int k);
void buildKeyTable(Machine& m);
// The handlers of Conv and of the digit keys.
void convKey(Machine& m);
void digitPrimary(Machine& m, int d);

} // namespace rafterline
