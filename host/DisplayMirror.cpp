#include "DisplayMirror.h"

namespace rafterline {

namespace {

Text upperCase(Text t) {
    for (char32_t& c : t)
        if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    return t;
}

bool errorLabel(const Text& label) {
    Text l = trimmed(label);
    return l == U"MATH" || l == U"DIM" || l == U"TRIG" || l == U"ENT" || l == U"THRT";
}

// The fraction field on three lines. The field's parts are two characters
// each; a keyed denominator of more digits widens the bar with it, so a
// longer field is split at its bar rather than cut.
Text threeLines(const Text& field) {
    Text numerator, bar, denominator;
    if (field.size() <= 6) {
        numerator = field.substr(0, 2);
        bar = field.size() > 2 ? field.substr(2, 2) : Text();
        denominator = field.size() > 4 ? field.substr(field.size() - 2) : Text();
    } else {
        size_t b = field.find(U'/');
        size_t e = b == Text::npos ? Text::npos : field.find_first_not_of(U'/', b);
        numerator = field.substr(0, b);
        if (b != Text::npos) bar = field.substr(b, e == Text::npos ? Text::npos : e - b);
        if (e != Text::npos) denominator = field.substr(e);
    }
    if (bar == U"//" || bar == U" /" || bar.size() > 2) bar = U"--";
    return numerator + U"\n" + bar + U"\n" + denominator;
}

} // namespace

void DisplayMirror::displayChanged(int i, const std::array<Text, 4>& labels) {
    if (i == 0) picture_.label = labels[0];
    if (i == 2) picture_.fraction = threeLines(labels[2]);
    // The warning picture stands in for the "^" annunciator.
    if (i == 3) picture_.annunciators = replaced(labels[3], U"^", U" ");
    // The digits follow the label field too: an error's label leaves with
    // the clear that follows it, whichever of the two labels changes first.
    if (i == 0 || i == 1) showNumbers(labels);
    fixFont(labels);
}

void DisplayMirror::setCalculatorFonts(bool on, const std::array<Text, 4>& labels) {
    calculatorFonts_ = on;
    showNumbers(labels);
    fixFont(labels);
}

void DisplayMirror::showNumbers(const std::array<Text, 4>& labels) {
    if (errorLabel(labels[0]))
        picture_.numbers = U"Error";
    else
        picture_.numbers = calculatorFonts_ ? labels[1] : upperCase(labels[1]);
}

void DisplayMirror::fixFont(const std::array<Text, 4>& labels) {
    Text bare = withoutBlanks(replaced(replaced(picture_.fraction, U"--", U""), U"\n", U""));
    picture_.fractionInArial = !calculatorFonts_ || bare == U"°" || bare == U"º";
    picture_.expMinus = calculatorFonts_ && labels[1].find(U'\u00AF') != Text::npos;
}

} // namespace rafterline
