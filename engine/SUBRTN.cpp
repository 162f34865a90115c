// Percent, π, the one-operand keys, cost, the board-feet step and the
// diagnostic version display.
#include "Engine.h"

#include <cmath>

namespace rafterline {

namespace {
const Text kOperatorSymbols[4] = {U"-", U"+", U"÷", U"×"};

void setY(Engine& e, double v) {
    e.setPlain(reg::Y, v);
}
} // namespace

void Engine::percentKey() {
    copyRegister(topCell(), reg::X);
    if (EntryActive) {
        closeEntry();
        copyRegister(reg::Entry, reg::X);
        resetEntry();
    }
    if (!isPlain(reg::X)) raise(err::DimPercent);
    int o = R[topCell()].op;
    if (op::arithmetic(o)) {
        recordCell(reg::X, o + 32);
        addTapeRow(U"1", fromAscii(realText(R[reg::X].value)), U"%", kOperatorSymbols[o], U"");
        setY(*this, 100);
        operateXY(op::Div);
        copyRegister(topCell(), reg::Y);
        if (o == op::Mul || o == op::Div) {
            // 200 × 10 % gives 20; 200 ÷ 10 % gives 2000
            swapXY();
            operateXY(o);
            copyRegister(reg::Y, reg::LastSecond);
        } else {
            // 200 + 10 % gives 220; 200 - 10 % gives 180
            operateXY(op::Mul);
            copyRegister(reg::X, reg::LastSecond);
            pushChainCellIfNeeded();
            R[topCell()] = R[reg::X];
            chainOperator(op::Percent);
        }
        LastOperator = o;
        endEntry();
        R[topCell()].op = op::Percent;
        recordCell(reg::X, op::Percent);
    } else {
        recordCell(reg::X, 7);
        setY(*this, 100);
        operateXY(op::Div);
        LastOperator = R[topCell()].op;
        R[reg::X].op = op::None;
        pushChainCellIfNeeded();
        endEntry();
    }
    PercentEntered = true;
    if (ports.tape && ports.tape->rowCount() > 1) ports.tape->setCell(2, U"=", CellAlign::Right);
}

void Engine::piKey() {
    LastKey = kPiKey;
    setPlain(reg::X, 3.14159265359);
    ResultShown = true;
    clearBits(ks::Fresh);
    DisplayLabel = U"PI  ";
}

void Engine::oneOperandKey(int operation) {
    int o = op::None;
    if (!EntryActive && op::arithmetic(R[topCell()].op)) o = R[topCell()].op;
    int position = writePosition();
    closeIntoChain(o);
    operateXY(operation);
    replaceCell(reg::X, position);
    // The result is an operand of its own, not a second copy of the pending operator.
    R[reg::X].op = op::None;
    pushChainCellIfNeeded();
    endEntry();
    setBits(ks::Fresh);
}

void Engine::squareRootKey() {
    clearBits(ks::Conv);
    oneOperandKey(12);
    addTapeRow(U"5", trimmed(currentMainText()), U"", U"", U"");
}

void Engine::costKey() {
    addTapeRow(U"15", currentMainText(), U"", U"", U"");
    closeIntoChain(op::Equals);
    if (!isPlain(reg::X)) raise(err::Dim);
    if (ChainTop > 0) {
        R[topCell() - 1].op = op::Mul;
        combine();
        LastOperator = op::None;
        if (R[reg::X].unit == 52) R[reg::X].value /= 1000; // price per thousand board feet
    } else {
        R[reg::X].value = 0;
    }
    inchesToFeet(reg::X);
    DisplayLabel = U"  $ ";
    setUnitless(reg::X);
    // Half a cent away from zero, then cut to cents.
    setY(*this, std::signbit(R[reg::X].value) ? -0.005 : 0.005);
    operateXY(op::Add);
    setY(*this, 100);
    operateXY(op::Mul);
    R[reg::X].value = std::trunc(R[reg::X].value);
    setY(*this, 100);
    operateXY(op::Div);
    endEntry();
    setBits(ks::Fresh);
    TwoDecimals = true;
    DisplayFlags[df::SmallDigitMode] = true;
    DisplayFlags[df::ShowSmallZeros] = true;
    EntryActive = false;
}

void Engine::boardFeetStep() {
    if (!(LastOperator == op::Mul && R[topCell()].op == op::Mul && EntryActive)) return;
    writeBoardFeetTapeRow();
    copyRegister(topCell(), reg::X);
    if (isPlain(reg::X)) {
        R[reg::X].dim = 2;
        R[reg::X].unit = 1;
    }
    if (effectiveDimension(reg::X) != 2) raise(err::DimEntry);
    // thickness × width is an area; times the length keyed in feet is a volume
    push(reg::X);
    Entry.unit = 2;
    Entry.dim = 1;
    Entry.feetMark = false;
    Entry.inchMark = false;
    closeIntoChain(op::None);
    pop(reg::Y);
    multiplyXY();
    convertX(52);
    R[reg::X].op = R[topCell()].op;
    clearRegister(topCell());
    --ChainTop;
    R[reg::X].group = R[topCell()].group;
    copyRegister(reg::X, topCell());
}

void Engine::versionDisplay() {
    if (ports.indicators) ports.indicators->showMemory(false);
    setPlain(reg::X, -(version.major + version.minor / 10.0 + version.revision / 100.0));
    TwoDecimals = true;
    ResultShown = true;
    RepeatCount %= 3;
    switch (RepeatCount) {
    case 0: DisplayLabel = U"BLD "; break;
    case 1: DisplayFlags[df::AllSegments] = true; break;
    default: ErrorCode = err::Model; break;
    }
}

} // namespace rafterline
