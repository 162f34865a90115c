// Roof framing on the right triangle: the irregular pitch of the other roof
// side, hips and valleys with their cuts, and the roof area with the roofing
// it takes. The jack rafter and rake wall lists are in JACK.h.
#pragma once

#include "Machine.h"

namespace rafterline {

// Solves the triangle, then the irregular run N' = rise ÷ the other side's
// pitch (the main pitch on a regular roof; 0 when that pitch is 0).
void ComputeIrregularRun(Machine& m);
// X = √(N² + N'² + R²), the hip or valley rafter's length.
void HipValleyLength(Machine& m);
// X = 90 − arctan(N ÷ N') in degrees; a zero run is the MATH error.
void CheekAngle(Machine& m);
// X = R × √(1 + 1 ÷ p'²), the common rafter of the irregular side.
void IrregularRafterLength(Machine& m);
// X = arcsine of the rise over the length in X, in degrees, kept as the cut
// angle; an empty triangle (a zero length) is the MATH error.
void PlumbCutOf(Machine& m, TextView label);
// X = the complement of the last plumb cut.
void LevelCut(Machine& m);

// A Conv function of a key starts its sequence, which plain presses of the
// key then continue.
void startConvSequence(Machine& m);

// Runs one press of a sequence. An error ends the sequence: the next press
// of the key starts afresh rather than stepping on from a value not shown.
template <class Press> void sequencePress(Machine& m, Press press) {
    try {
        press();
    } catch (const KeyAbort&) {
        m.key.ConvSequence = false;
        m.key.LastKey = kNoKey;
        throw;
    }
}

// Hip/V and Conv Hip/V ("Ir Pitch").
void hipValleyKey(Machine& m);
void irregularPitchKey(Machine& m);
// Conv Diag ("Roof"), and Diag while the roof sequence runs.
void roofKey(Machine& m);
void roofStep(Machine& m);

} // namespace rafterline
