// The room dimensions (Length, Width, Height of the 7315), the material
// estimators (blocks, footing, drywall, studs on centre, weight per volume)
// and the stored construction constants that Rcl or Store and a digit reach.
#pragma once

#include "Machine.h"

namespace rafterline {

// Rcl or Store, then the digit d (0 and 4 to 9).
void storedConstantKey(Machine& m, int d);

// Conv 0 on a shown 0, Store 0, Rcl 0 and the 0 presses that follow them.
void weightPerVolume(Machine& m);
// Conv 5 and the 5 presses that follow it.
void studsOnCentre(Machine& m);

// The keys of the 7315's Length, Width and Height places, plain and after Conv.
void lengthKey(Machine& m);
void widthKey(Machine& m);
void heightKey(Machine& m);
void blockKey(Machine& m);
void footingKey(Machine& m);
void drywallKey(Machine& m);

// Conv Run ("Polygon"): the sides keyed; then Run presses continue it.
void polygonKey(Machine& m);
void polygonStep(Machine& m);

// Reads a plain number in the cell as a length in unit u (-1: none). Whether
// it changed the cell.
bool applyRoomUnit(Machine& m, int cell, int u);

} // namespace rafterline
