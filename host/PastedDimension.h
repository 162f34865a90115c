// Pasted dimensions written the way people write them: 4'-8 3/8", 5 ft 6 in,
// 6½", 1.2 m, 1200 mm. Each is keyed with the calculator's own unit keys, as
// a user would key it by hand.
#pragma once

#include "Clipboard.h"

namespace rafterline {

// The line holds a foot or inch mark, a vulgar fraction or a unit word.
bool writesDimension(TextView line);

// Keys the line as one dimension into plan.keys, or, when it is not one the
// calculator can key, leaves the keys empty and says why in plan.reason.
void keysOfDimension(TextView line, PastePlan& plan);

} // namespace rafterline
