// The display refresh: the four display texts, the label and annunciator
// fields and the message words.
#pragma once

#include "DisplayText.h"
#include "Machine.h"

namespace rafterline {

void updateDisplay(Machine& m);
Text formatMainText(Machine& m);
// The same without the warning picture the annunciator line's "^" brings up.
Text formatShownText(Machine& m);
void formatShownText(Machine& m, display::FieldText& text);
// The main text as the display would show it now (the overflow digit
// written out), with everything formatting changes put back; shownValue,
// when given, takes the value in the unit shown.
Text formatMainTextAside(Machine& m, double* shownValue = nullptr);
// Whether the next refresh would show the current result as the MATH error.
bool resultTooLargeToShow(Machine& m);
// Writes the fraction field into out and keeps it as FractionField; whether
// the kept field changed.
bool formatFractionField(Machine& m, double remainder, display::FieldText& out);
void formatEntryText(Machine& m, display::FieldText& t);
Text messageDisplay(Machine& m);
// The annunciators the shown value's unit lights, as bits of annunciatorsLit
// (flag i is bit i); the label of a unit without annunciators is set here.
std::uint32_t unitAnnunciators(Machine& m);
// Whether the memory picture stands in the annunciator line's first place.
inline bool memoryPictureShown(const Machine& m) {
    return !m.display.DisplayFlags[df::AllSegments] && m.R[reg::MemoryCount].value != 0;
}
// The lit annunciators, the all-segments test and the memory picture (whether
// it is shown, as memoryPictureShown tells), one bit each: the annunciator
// label is a function of these alone.
namespace display {
constexpr int kAllSegmentsBit = df::LastAnnunciator + 1, kMemoryPictureBit = kAllSegmentsBit + 1;
static_assert(kMemoryPictureBit < 32);
} // namespace display
inline std::uint32_t annunciatorsLit(const Machine& m, bool memoryShown) {
    static_assert(df::LastAnnunciator == 16 && df::Count >= 16);
    const bool* const flags = m.display.DisplayFlags.data();
    std::uint32_t lit = display::packFlags(flags) | display::packFlags(flags + 8) << 8;
    lit |= std::uint32_t{flags[16]} << 16;
    lit |= std::uint32_t{flags[df::AllSegments]} << display::kAllSegmentsBit;
    lit |= std::uint32_t{memoryShown} << display::kMemoryPictureBit;
    return lit;
}
struct AnnunciatorText {
    TextView text; // valid until the next label is built
    bool caret = false;
};
AnnunciatorText buildAnnunciatorText(Machine& m, std::uint32_t lit);
// The label field; the label's pending brackets are written into DisplayLabel.
TextView buildLabelField(Machine& m);
int currentDenominator(const Machine& m);
void roundToFraction(Machine& m, double halfStep, int d);
void clearDisplayFlags(Machine& m);
void setDisplayLabel(Machine& m, int index, const Text& text);
// The same; the label keeps its own storage either way.
void setDisplayLabel(Machine& m, int index, Text&& text);
Text displayLine(const Machine& m); // the four texts between bars, for the driver

inline void clearDisplayFlagsOnly(Machine& m) {
    m.display.DisplayFlags.fill(false);
}
inline const Text& displayText(const Machine& m, int index) {
    return m.display.lblDisplay[index];
}

} // namespace rafterline
