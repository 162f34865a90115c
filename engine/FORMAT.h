// The value forms of the display formatter: feet-inch-fraction, decimal,
// exponent and degrees-minutes-seconds, and the step to a larger unit.
#pragma once

#include "DisplayText.h"
#include "Machine.h"
#include <string>
#include <string_view>

namespace rafterline {

bool fitToDisplay(Machine& m);
bool checkDisplayRange(Machine& m);
// Each form writes its text into t; an empty text where the value does not
// take the form. The Text forms are the same, for the routine tests.
void formatFeetInch(Machine& m, display::FieldText& t);
void formatDecimal(Machine& m, double value, int positions, std::string_view pattern,
                   display::FieldText& t);
Text formatDecimal(Machine& m, double value, int positions, std::string_view pattern);
void formatExponent(Machine& m, display::FieldText& t);
Text formatExponent(Machine& m);
void formatDms(Machine& m, display::FieldText& t);
Text formatDms(Machine& m);
bool takesFractionForm(const Machine& m, const Register& r);

} // namespace rafterline
