// The unit keys: units given to an entry, conversions of a result.
#pragma once

#include "Machine.h"

namespace rafterline {

// A unit key, and the conversion of the value shown. An error (a unit of
// another dimension, a result too large to show) returns with its code set,
// and the key ends there.
void unitKey(Machine& m, int u);
void convertResult(Machine& m, int u);
bool appliesToEntry(Machine& m, int u);

} // namespace rafterline
