// The calculator's own tape: a ring of the last 32 values of the running
// chain, each with its operator and sequence number, that can be reviewed on
// the display. Also the entries the engine hands to the expanded tape.
#include "Engine.h"

#include <cstdio>
#include <cstdlib>

namespace rafterline {

void Engine::clearTape() {
    push(reg::X);
    TapeWritePos = TapeReviewPos = TapeTotalPos = TapeSequence = 0;
    TapeReview = false;
    for (auto& cell : TapeRing) {
        cell.value = Register{};
        cell.value.op = op::None;
        cell.code = -1;
        cell.sequence = -1;
    }
    pop(reg::X);
}

void Engine::recordCell(int r, int code) {
    if (TapeHold) return;
    TapeCell& cell = TapeRing[TapeWritePos];
    cell.value = R[r];
    cell.code = static_cast<int16_t>(code);
    // The sequence only labels the review, which shows it modulo 100; keeping
    // it below 10000 stops a very long chain from overflowing the word.
    TapeSequence = TapeSequence >= 9999 ? 100 : TapeSequence + 1;
    cell.sequence = static_cast<int16_t>(TapeSequence);
    if (code == op::Percent || code == op::Equals) TapeTotalPos = TapeWritePos;
    TapeWritePos = (TapeWritePos + 1) % kTapeCells;
}

void Engine::replaceCell(int r, int position) {
    if (position < 0 || position >= kTapeCells) return;
    TapeRing[position].value = R[r];
}

namespace {

Text reviewSymbol(int code) {
    switch (code) {
    case 0: return U"-";
    case 1: return U"+";
    case 2: return U"/";
    case 3: return U"X";
    case 7: return U"%";
    default: return U" ";
    }
}

} // namespace

void Engine::showTapeCell() {
    int n = tapeCellCount();
    if (n == 0) {
        ErrorCode = err::Nothing;
        return;
    }
    if (TapeReviewPos < 0) TapeReviewPos += n;
    TapeReviewPos %= n;
    const TapeCell& cell = TapeRing[TapeReviewPos];
    R[reg::X] = cell.value;
    R[reg::X].dec = 0;
    R[reg::X].op = op::None;
    pushChainCellIfNeeded();
    copyRegister(reg::X, topCell());
    EntryActive = false;
    clearBits(ks::Fresh);

    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", (cell.sequence < 0 ? 0 : cell.sequence) % 100);
    Text label = fromAscii(digits);
    int code = cell.code;
    bool percent = code != -1 && (code & 32);
    if (percent)
        code &= ~32;
    else
        label += U' ';
    if (code == op::Percent || code == op::Equals) {
        label = TapeReviewPos == TapeTotalPos ? U"TTL" : U"5UB";
        label += code == op::Equals ? U'=' : U'%';
    } else {
        label += reviewSymbol(code);
    }
    if (percent) label += U'%';
    DisplayLabel = label;
}

void Engine::startTapeReview() {
    TapeReview = true;
    TapeReviewPos = TapeWritePos - 1;
    showTapeCell();
}

void Engine::stepTapeReview(int o) {
    if (!TapeReview) return;
    if (o == op::Add) ++TapeReviewPos;
    if (o == op::Sub) --TapeReviewPos;
    showTapeCell();
}

Text Engine::tapeUnitText(int r) const {
    const Register& x = R[r];
    Text text;
    if (LastKey == 0) return fromAscii(unitEntry(x.unit).name);
    switch (x.unit) {
    case 1:
    case 9:
    case 10: text = U" INCH"; break;
    case 2:
    case 7: text = U" FEET"; break;
    case 3: text = U" YD"; break;
    case 4: text = U" MM"; break;
    case 5: text = U" CM"; break;
    case 6: text = U" M"; break;
    case 8: text = U" FEET INCH"; break;
    case 52: text = U" BDFT"; break;
    case 53: text = U" TON"; break;
    case 54: text = U" LB"; break;
    case 56: text = U" MET Ton"; break;
    case 57: text = U" KG"; break;
    case 59: text = U" ACRE"; break;
    case 62: text = U" DMS"; break;
    default: break;
    }
    if (x.dim == 2 && x.unit != 59) text = U" SQ" + text;
    if (x.dim == 3 && x.unit != 52) text = U" CU" + text;
    Text compact = withoutBlanks(text);
    if (compact == U"SQFEET") text = U"SQ FEET";
    if (compact == U"CUFEET") text = U"CU FEET";
    return text;
}

void Engine::addTapeRow(Text kind, Text value, Text label, Text op, Text note) {
    if (!ports.tape) return;
    ports.tape->addTapeRow(
        {std::move(kind), std::move(value), std::move(label), std::move(op), std::move(note)});
}

Text Engine::currentMainText() {
    if (ErrorCode != 0) return MessageText;
    // Formatting converts the display register and sets flags that belong to
    // the display refresh at the end of the key, so all of it is put back.
    Register x = R[reg::X];
    Text label = DisplayLabel, small = SmallDigits;
    auto flags = DisplayFlags;
    bool smallShown = SmallDigitsShown, negative = DisplayNegative, two = TwoDecimals;
    bool warning = WarningShown;
    double remainder = FractionRemainder;
    Text main = formatMainText();
    if (DisplayFlags[df::OverflowDigit]) {
        size_t i = 0;
        while (i < main.size() && main[i] == U' ')
            main[i++] = U'0';
        main = U"1" + main;
    }
    R[reg::X] = x;
    DisplayLabel = label;
    SmallDigits = small;
    DisplayFlags = flags;
    SmallDigitsShown = smallShown;
    DisplayNegative = negative;
    TwoDecimals = two;
    WarningShown = warning;
    FractionRemainder = remainder;
    return main;
}

namespace {

// The fraction field as one text: "3 / 8 " reads "3/8".
Text compactFraction(TextView field) {
    Text f = withoutBlanks(field);
    f = replaced(f, U"//", U"/");
    return replaced(f, U"--", U"/");
}

} // namespace

void Engine::writeBoardFeetTapeRow() {
    Text main = trimmed(lblDisplay[1]);
    Text sign =
        (DisplayNegative || endsWith(trimmed(lblDisplay[0]), U"_")) && !startsWith(main, U"-")
            ? U"-"
            : U"";
    addTapeRow(U"13", sign + main, compactFraction(lblDisplay[2]), U"=", U"");
}

void Engine::writeEqualsTapeRow() {
    if (ports.tape) ports.tape->setCell(2, U"=", CellAlign::Right);
    Text label = trimmed(lblDisplay[0]);
    Text number = trimmed(lblDisplay[1]);
    Text small = trimmed(lblDisplay[2]);
    if (!small.empty() && !contains(small, U"/") && contains(number, U".") &&
        !contains(number, U"^") && !endsWith(number, U"."))
        number += U"^ ";
    bool negative = DisplayNegative || endsWith(label, U"_");
    Text sign = negative && !startsWith(number, U"-") ? U"-" : U"";
    Text tail = label == U"DMS" ? Text(U" DMS") : U" " + compactFraction(FractionText);
    Text unitLabel;
    if (!label.empty() && label != U"_" && label != U"CONV") unitLabel = U" " + label;
    Text annunciators = lblDisplay[3];
    if (startsWith(annunciators, U"M   ")) annunciators = annunciators.substr(4);
    addTapeRow(U"12", trimmed(sign + number + tail), unitLabel + annunciators, U"", U"");
}

} // namespace rafterline

namespace rafterline {

namespace {

bool isNumberText(TextView t) {
    if (t.empty()) return false;
    std::string s = toUtf8(t);
    char* end = nullptr;
    std::strtod(s.c_str(), &end);
    return end == s.c_str() + s.size();
}

} // namespace

// After =, the value cell of the current expanded-tape row is written again
// from the display, so the row shows the result as the display does.
void Engine::tapeTouchUpAfterEquals() {
    if (!ports.tape || ports.tape->rowCount() == 0) return;
    ExpandedTape& tape = *ports.tape;
    Text main = lblDisplay[1], small = trimmed(lblDisplay[2]);
    bool wasNegative = startsWith(trimmed(tape.cell(0)), U"-");
    Text cell = replaced(trimmed(main), U"¯", U"^ -");
    Text tmain = trimmed(main);
    Text marker;
    if (!small.empty() && !contains(small, U"/") && contains(main, U".") && !endsWith(main, U"."))
        marker = contains(cell, U"^") ? Text() : Text(U"^ ");
    if (contains(lblDisplay[2], U"/")) {
        cell += U" " + withoutBlanks(replaced(lblDisplay[2], U"//", U"/"));
    } else if (!small.empty()) {
        if (!endsWith(tmain, U"¯") && !endsWith(tmain, U".")) cell += U"^ ";
        if (contains(cell, U"^")) marker.clear();
        cell += marker + U" " + small;
    }
    if (!startsWith(cell, U"-") && (DisplayNegative || wasNegative)) cell = U"-" + cell;
    if (contains(cell, U"^") && !contains(cell, U"^ ")) cell = replaced(cell, U"^", U"^ ");
    cell = replaced(cell, U"^  ", U"^ ");
    cell = replaced(cell, U"^ - ", U"^ -");
    if (isNumberText(withoutBlanks(cell))) cell = withoutBlanks(cell);
    tape.setCell(0, cell, CellAlign::Right);
    tape.setCell(1, tapeUnitText(topCell()), CellAlign::Left);
}

} // namespace rafterline
