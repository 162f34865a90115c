// The calculator's own tape and the entries handed to the expanded tape.
#pragma once

#include "Machine.h"

namespace rafterline {

void writeEqualsTapeRow(Machine& m);

// The value the display shows, in the parts every tape row is built from:
// sign, number, exponent mark, compacted fraction field, label and
// annunciators (trimmed, and the line as it stands until the next refresh).
struct ShownValue {
    Text sign, number, mark, fraction, label, annunciators;
    TextView annunciatorLine;
};
ShownValue readShownValue(const Machine& m);
// Sign, number, mark and (unless left out) fraction: the value column.
Text shownValueText(const ShownValue& v, bool withFraction = true);
// The label and the annunciators, without a label that only says CONV or
// holds the minus mark: the label column.
Text shownLabelText(const ShownValue& v);
void clearTape(Machine& m);
void recordCell(Machine& m, int r, int code);
void replaceCell(Machine& m, int r, int position);
void showTapeCell(Machine& m);
void startTapeReview(Machine& m);
void stepTapeReview(Machine& m, int o);
Text tapeUnitText(const Machine& m, int r);
void addTapeRow(Machine& m, Text kind, Text value, Text label, Text op, Text note);
Text currentMainText(
    Machine& m); // the main text as the display would show it now, without side effects
void writeBoardFeetTapeRow(Machine& m);
void tapeTouchUpAfterEquals(Machine& m);

inline int tapeCellCount(const Machine& m) {
    return m.tape.TapeSequence < kTapeCells ? m.tape.TapeWritePos : kTapeCells;
}
inline int cellCode(const Machine& m, int position) {
    return m.tape.TapeRing[position].code;
}
inline int writePosition(const Machine& m) {
    return m.tape.TapeWritePos;
}

} // namespace rafterline
