// The stair layout: Stair and Conv Stair ("RiseLimited") work out the risers
// and treads of a straight stair from the stored total rise and run and the
// stair constants, and step through its results.
#pragma once

#include "Machine.h"

namespace rafterline {

// Stair; after Store or Rcl it stores or recalls the desired riser height.
void stairKey(Machine& m);
// Conv Stair: the same, the riser height never above the desired one.
void riseLimitedKey(Machine& m);

} // namespace rafterline
