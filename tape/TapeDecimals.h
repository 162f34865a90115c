// The tape's decimal places: a value's text rounded to the places the user
// chose for the tape, its whole part always ending in ".".
#pragma once

#include "Engine.h"
#include "Text.h"

namespace rafterline {

struct TapeDecimals {
    int places = kTapeFloat; // 0..4, kTapeFloat: as shown
    bool trailingZero = false;
};

// Returns text unchanged when it is no plain decimal number it can round
// (an error, an exponent mark "^", two points, a whole part that is no
// number) or when places is "Float". A value the display shows is rebuilt
// from the display register first, in the unit shown, so the tape may carry
// more places than the display.
Text formatTapeDecimals(TextView text, const TapeDecimals& decimals, const TapeReading& shown);

// The value as plain decimal text, up to fifteen significant digits, no
// exponent: 0.000012, 123.5.
Text plainDecimal(double value);

// A number as the tape reads one: optional sign, digits, at most one point,
// blanks around it allowed.
bool isNumeric(TextView text);

} // namespace rafterline
