// The stored construction constants that Rcl or Store and a digit reach.
#pragma once

#include "Machine.h"

namespace rafterline {

void storedConstantKey(Machine& m, int d);

} // namespace rafterline
