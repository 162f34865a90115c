// The keypad picture's display, mirrored from the engine host's four display
// labels: the texts each picture control shows and which font draws them.
// Only texts: the window draws them.
#pragma once

#include "Text.h"

#include <array>

namespace rafterline {

struct PictureDisplay {
    Text numbers;                 // the main field
    Text label;                   // the label field
    Text fraction;                // numerator, bar and denominator on three lines
    Text annunciators;            // the annunciator field
    bool expMinus = false;        // the picture of a negative exponent's minus
    bool fractionInArial = false; // a degree sign: the seven-segment font has none
};

class DisplayMirror {
public:
    explicit DisplayMirror(bool calculatorFonts = true) : calculatorFonts_(calculatorFonts) {}
    // After a change of label i (0 label, 1 main, 2 fraction, 3 annunciators).
    void displayChanged(int i, const std::array<Text, 4>& labels);
    // The font menu: the calculator fonts or Arial.
    void setCalculatorFonts(bool on, const std::array<Text, 4>& labels);
    const PictureDisplay& picture() const { return picture_; }

private:
    void showNumbers(const std::array<Text, 4>& labels);
    void fixFont(const std::array<Text, 4>& labels);
    bool calculatorFonts_;
    PictureDisplay picture_;
};

} // namespace rafterline
