// The stored construction constants that Rcl or Store and a digit reach.
#include "PROFUNC.h"

#include "CGLOBAL.h"

namespace rafterline {

// Weight per volume (0), block area (4), stud spacing (5), footing area (6),
// riser height (7), floor thickness (8) and tread width (9) are stored and
// recalled by the stair solver and the material estimators, which this
// engine does not have yet: the key says so rather than doing something else.
void storedConstantKey(Machine& m, int) {
    clearBits(m, ks::Conv | ks::Rcl | ks::Store);
    raise(m, err::Unimplemented);
}

} // namespace rafterline
