// The value forms of the display formatter: feet-inch-fraction, decimal,
// exponent and degrees-minutes-seconds, and the step to a larger unit.
#pragma once

#include "Machine.h"
#include <string>
#include <string_view>

namespace rafterline {

bool fitToDisplay(Machine& m);
bool checkDisplayRange(Machine& m);
Text formatFeetInch(Machine& m);
Text formatDecimal(Machine& m, double value, int positions, std::string_view pattern);
Text formatExponent(Machine& m);
Text formatDms(Machine& m);
bool takesFractionForm(const Machine& m, const Register& r);

} // namespace rafterline
