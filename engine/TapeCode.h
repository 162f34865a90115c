// The calculator's own tape and the entries handed to the expanded tape.
#pragma once

#include "Machine.h"

namespace rafterline {

void writeEqualsTapeRow(Machine& m);

// The fraction field as one text, as fractionText reads it, without a text
// made for it: a view into the field where the field holds it in one piece
// ("3/8", small digits alone), else built in its own few characters ("7/16"
// from "7 //16"). Read on most keys: it costs no allocation.
class ShownFraction {
public:
    ShownFraction() = default;
    explicit ShownFraction(TextView field);
    operator TextView() const {
        switch (held_) {
        case Held::Own: return {chars_.data(), size_};
        case Held::Spilled: return spill_;
        default: return {at_, size_};
        }
    }

private:
    enum class Held : unsigned char { Field, Own, Spilled };
    Held held_ = Held::Field;
    const char32_t* at_ = nullptr;
    size_t size_ = 0;
    // Numerator, bar and denominator of any field the display shows fit here;
    // a longer one spills into a text.
    std::array<char32_t, 16> chars_;
    Text spill_;
};

// The value the display shows, in the parts every tape row is built from:
// sign, number, exponent mark, compacted fraction field, label and
// annunciators (trimmed, and the line as it stands). Every part but a
// fraction built in its own characters looks into the display and holds
// until its next refresh.
struct ShownValue {
    TextView sign, number, mark;
    ShownFraction fraction;
    TextView label, annunciators, annunciatorLine;
};
ShownValue readShownValue(const Machine& m);
ShownValue readShownValue(const ShownLabels& labels, bool displayNegative);
// The parts one after another without the blanks at either end, as joined
// and then trimInPlace leave them, with the text made once at its length:
// every entry's value and label are built so.
Text joinedTrimmed(std::initializer_list<TextView> parts);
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
// The kind, operator and note are short: made once, in the entry itself.
void addTapeRow(Machine& m, TextView kind, Text value, Text label, TextView op, TextView note);
Text currentMainText(
    Machine& m); // the main text as the display would show it now, without side effects
void writeBoardFeetTapeRow(Machine& m);
void tapeTouchUpAfterEquals(Machine& m);

// The fraction field as one text, the form every reader of it uses: "3/8"
// for " 3 / 8", "15/16" for "15//16", the small digits alone for "09    ".
Text fractionText(TextView field);

// The key path of the expanded tape (TapeKeys.cpp).
Text keyTapeLabel(const Machine& m, int k);
void pressKeyWithTape(Machine& m, int k);
void runDisplayTapeStep(Machine& m, const Text& label);
void writeMemoryRecallRow(Machine& m);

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
