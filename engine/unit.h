// The unit keys: units given to an entry, conversions of a result.
#pragma once

#include "Machine.h"

namespace rafterline {

void unitKey(Machine& m, int u);
bool appliesToEntry(Machine& m, int u);
void convertResult(Machine& m, int u);

} // namespace rafterline
