// The value forms of the display formatter: feet-inch-fraction, decimal,
// exponent and degrees-minutes-seconds, the step to a larger unit, and the
// main field of a number being keyed.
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
// The main field of most keyed numbers, padded, in one pass: a plain number
// or feet and inches (no degrees-minutes-seconds or exponent form) of eight
// places at most that is shorter than its padded width, as formatEntryText
// and the padding would write it. Whether it was; when not, the general path
// formats it (what this sets, it sets again the same way).
bool formatPlainEntry(Machine& m, display::FieldText& text);

} // namespace rafterline
