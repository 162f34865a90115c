// Percent, π, the one-operand keys, cost, the board-feet step and the
// diagnostic version display.
#include "SUBRTN.h"

#include "BASECALC.h"
#include "CGLOBAL.h"
#include "NUMBER.h"
#include "OPERATE.h"
#include "SCALE.h"
#include "SETTINGS.h"
#include "TapeCode.h"
#include "chain.h"

#include <cmath>

namespace rafterline {

namespace {
const Text kOperatorSymbols[4] = {U"-", U"+", U"÷", U"×"};

void setY(Machine& e, double v) {
    setPlain(e, reg::Y, v);
}
} // namespace

// X first takes the pending operand from the top chain cell, and a number being keyed replaces it.
// A value that is not plain raises the percent DIM error before any register or the tape changes.
void percentKey(Machine& m) {
    copyRegister(m, topCell(m), reg::X);
    if (m.number.EntryActive) {
        closeEntry(m);
        copyRegister(m, reg::Entry, reg::X);
        resetEntry(m);
    }
    if (!isPlain(m, reg::X)) raise(m, err::DimPercent);
    int o = m.R[topCell(m)].op;
    if (op::arithmetic(o)) {
        recordCell(m, reg::X, o + op::PercentFlag);
        if (m.ports.tape)
            addTapeRow(m, tapekind::Percent, fromAscii(realText(m.R[reg::X].value)), U"%",
                       kOperatorSymbols[o], U"");
        // X ÷ 100 turns the keyed percent into a fraction: 10 % becomes 0.1. The base operand (200
        // in the examples) is then copied from the top chain cell into Y.
        setY(m, 100);
        operateXY(m, op::Div);
        copyRegister(m, topCell(m), reg::Y);
        if (o == op::Mul || o == op::Div) {
            // 200 × 10 % gives 20; 200 ÷ 10 % gives 2000
            swapXY(m);
            operateXY(m, o);
            // The fraction is kept (0.1 in both examples) so that a repeated = can reuse it.
            copyRegister(m, reg::Y, reg::LastSecond);
        } else {
            // 200 + 10 % gives 220; 200 - 10 % gives 180
            operateXY(m, op::Mul);
            // The amount (20 for 200 + 10 %) is kept as the second operand. It also becomes the
            // top chain cell, which the Percent operator then combines with the base.
            copyRegister(m, reg::X, reg::LastSecond);
            pushChainCellIfNeeded(m);
            m.R[topCell(m)] = m.R[reg::X];
            chainOperator(m, op::Percent);
        }
        m.chain.LastOperator = o;
        endEntry(m);
        m.R[topCell(m)].op = op::Percent;
        recordCell(m, reg::X, op::Percent);
    } else {
        // With no arithmetic operator pending, the percent is only a division by 100, so 10 %
        // shows 0.1. The pending operator is remembered as LastOperator and is not consumed.
        recordCell(m, reg::X, op::PercentAlone);
        setY(m, 100);
        operateXY(m, op::Div);
        m.chain.LastOperator = m.R[topCell(m)].op;
        m.R[reg::X].op = op::None;
        pushChainCellIfNeeded(m);
        endEntry(m);
    }
    m.solver.PercentEntered = true; // a following solver key stores the value
    // Once the tape has more than one row, the result row's third cell shows "=".
    if (m.ports.tape && m.ports.tape->rowCount() > 1)
        m.ports.tape->setCell(2, U"=", CellAlign::Right);
}

void piKey(Machine& m) {
    m.key.LastKey = kPiKey;
    setPlain(m, reg::X, 3.14159265359);
    m.key.ResultShown = true;
    clearBits(m, ks::Fresh);
    m.key.DisplayLabel = U"PI  ";
}

// The pending operator is taken over only when no number is being keyed and the top cell holds an
// arithmetic operator. The write position is read before closeIntoChain, so the result replaces
// the operand at that same place.
void oneOperandKey(Machine& m, int operation) {
    int o = op::None;
    if (!m.number.EntryActive && op::arithmetic(m.R[topCell(m)].op)) o = m.R[topCell(m)].op;
    int position = writePosition(m);
    closeIntoChain(m, o);
    operateXY(m, operation);
    replaceCell(m, reg::X, position);
    // The result is an operand of its own, not a second copy of the pending operator.
    m.R[reg::X].op = op::None;
    pushChainCellIfNeeded(m);
    endEntry(m);
    setBits(m, ks::Fresh);
}

void squareRootKey(Machine& m) {
    clearBits(m, ks::Conv);
    oneOperandKey(m, opcode::SquareRoot);
}

void costKey(Machine& m) {
    if (m.ports.tape) addTapeRow(m, tapekind::Cost, currentMainText(m), U"", U"", U"");
    // The chain is finished as = does. Its last two cells then become price × quantity, because
    // the cell below the top gets the Mul operator before combine.
    closeIntoChain(m, op::Equals);
    if (!isPlain(m, reg::X)) raise(m, err::Dim);
    if (m.chain.ChainTop > 0) {
        m.R[topCell(m) - 1].op = op::Mul;
        combine(m);
        m.chain.LastOperator = op::None;
        if (m.R[reg::X].unit == unit::BoardFeet)
            m.R[reg::X].value /= 1000; // price per thousand board feet
    } else {
        // With no quantity in the chain there is nothing to price, so the cost is 0.
        m.R[reg::X].value = 0;
    }
    inchesToFeet(m, reg::X);
    m.key.DisplayLabel = U"  $ ";
    setUnitless(m, reg::X);
    // Half a cent away from zero, then cut to cents.
    setY(m, std::signbit(m.R[reg::X].value) ? -0.005 : 0.005);
    operateXY(m, op::Add);
    setY(m, 100);
    operateXY(m, op::Mul);
    m.R[reg::X].value = std::trunc(m.R[reg::X].value);
    setY(m, 100);
    operateXY(m, op::Div);
    endEntry(m);
    setBits(m, ks::Fresh);
    m.display.TwoDecimals = true;
    m.display.DisplayFlags[df::SmallDigitMode] = true;
    m.display.DisplayFlags[df::ShowSmallZeros] = true;
    m.number.EntryActive = false;
}

void boardFeetStep(Machine& m) {
    // The step runs only for a second × while a number is being keyed after a first ×, that is
    // thickness × width × length.
    if (!(m.chain.LastOperator == op::Mul && m.R[topCell(m)].op == op::Mul && m.number.EntryActive))
        return;
    writeBoardFeetTapeRow(m);
    copyRegister(m, topCell(m), reg::X);
    // A plain product is read as square inches. Anything else must already be an area, or the
    // entry DIM error is raised.
    if (isPlain(m, reg::X)) {
        m.R[reg::X].dim = dim::Area;
        m.R[reg::X].unit = unit::Inch;
    }
    if (effectiveDimension(m, reg::X) != dim::Area) raise(m, err::DimEntry);
    // thickness × width is an area; times the length keyed in feet is a volume
    push(m, reg::X);
    // The number being keyed is forced to be a length in feet, and any foot or inch marks typed
    // with it are dropped.
    m.number.Entry.unit = unit::Feet;
    m.number.Entry.dim = dim::Linear;
    m.number.Entry.feetMark = false;
    m.number.Entry.inchMark = false;
    closeIntoChain(m, op::None);
    pop(m, reg::Y);
    multiplyXY(m);
    convertX(m, unit::BoardFeet);
    m.R[reg::X].op = m.R[topCell(m)].op;
    clearRegister(m, topCell(m));
    // The product replaces the two chain cells it was made from. Its operator and group come from
    // the cells, and the chain top drops by one.
    --m.chain.ChainTop;
    m.R[reg::X].group = m.R[topCell(m)].group;
    copyRegister(m, reg::X, topCell(m));
}

void versionDisplay(Machine& m) {
    if (m.ports.indicators) m.ports.indicators->showMemory(false);
    setPlain(
        m, reg::X,
        -(m.board.version.major + m.board.version.minor / 10.0 + m.board.version.revision / 100.0));
    m.display.TwoDecimals = true;
    m.key.ResultShown = true;
    // Repeated presses cycle through three views: 0 shows the BLD label, 1 lights all segments,
    // and 2 shows the model error code.
    m.key.RepeatCount %= 3;
    switch (m.key.RepeatCount) {
    case 0: m.key.DisplayLabel = U"BLD "; break;
    case 1: m.display.DisplayFlags[df::AllSegments] = true; break;
    default: m.key.ErrorCode = err::Model; break;
    }
}

} // namespace rafterline
