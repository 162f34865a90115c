// The pitch's four forms (inch rise per foot of run, degrees, percent grade,
// slope) and the cut angles.
#pragma once

#include "Machine.h"

namespace rafterline {

// X holds a slope; it is shown in the form (taken modulo 4) with the label,
// or "%GRD" and "SLP " for those two forms.
void ShowPitch(Machine& m, int form, TextView label);
double PitchToInchPerFoot(double slope);
double SlopeToDegrees(double slope);
double DegreesToSlope(Machine& m, double degrees);
double Complement(double degrees);
// Turns the pitch just stored in the cell from the form it was keyed in into
// a slope, and shows it.
void pitchEntry(Machine& m, int cell, TextView label);
// The form a recall of the pitch starts in, or the form this repeated press shows.
int pitchRecallForm(Machine& m);

} // namespace rafterline
