// The Arc key: the arc as an angle and as a length, its chord, the segment
// and sector areas, the segment rise, and the studs under an arch on centre.
#pragma once

#include "Machine.h"

namespace rafterline {

void arcKey(Machine& m);

} // namespace rafterline
