// Special units turned into length-based units with a dimension.
#pragma once

#include "Machine.h"

namespace rafterline {

bool toPlainDimension(Machine& m, int r, int u);

} // namespace rafterline
