// The chain stack of pending operands and operators. Both models apply
// operators left to right as keyed, so the stack never holds more than two
// cells: 2 + 3 × 4 = gives 20.
#include "Engine.h"

namespace rafterline {

namespace {
constexpr int kLastChainCell = 20;
}

void Engine::clearChain() {
    for (int r = reg::ChainBase + kLastChainCell - 1; r >= reg::ChainBase - 1; --r)
        clearRegister(r);
    ChainTop = -1;
    PendingOperations = 0;
}

void Engine::pushChainCellIfNeeded() {
    if (ChainTop >= 0 && !op::arithmetic(R[topCell()].op)) return;
    if (ChainTop >= kLastChainCell) raiseImpossible("PushChain");
    ++ChainTop;
}

void Engine::closeIntoChain(int o) {
    if (EntryActive) {
        closeEntry();
        int pending = R[topCell()].op;
        pushChainCellIfNeeded();
        Register& top = R[topCell()];
        const Register& entered = R[reg::Entry];
        top.value = entered.value;
        top.unit = entered.unit;
        top.dim = entered.dim;
        top.dec = entered.dec;
        if (o != op::Percent) {
            if (ChainTop == 0) {
                clearTape(); // the ring always holds the current chain only
                pending = op::None;
            }
            recordCell(reg::Entry, pending);
        }
        resetEntry();
    }
    R[topCell()].op = static_cast<int16_t>(o);
    copyRegister(topCell(), reg::X);
}

bool Engine::reduceDue() const {
    if (ChainTop <= 0) return false;
    const Register& lower = R[topCell() - 1];
    const Register& upper = R[topCell()];
    if (lower.op == op::None || lower.op == op::Equals || upper.group == -1) return false;
    if (ChainMode) return true;
    auto precedence = [](int o) { return (o == op::Div || o == op::Mul) ? 2 : 0; };
    return precedence(lower.op) >= precedence(upper.op);
}

void Engine::combine() {
    int lower = topCell() - 1, upper = topCell();
    int o = R[lower].op;
    if ((o == op::Sub || o == op::Add) && effectiveDimension(upper) == 0) {
        // 5 Feet + 2 = adds 2 feet: a plain second operand is read in the first one's unit.
        R[upper].unit = R[lower].unit;
        R[upper].dim = R[lower].dim;
        if (isFeetFamily(R[upper].unit)) R[upper].value *= feetFactor(R[upper].dim);
    }
    operate(lower, upper, o);
    R[reg::X].op = R[upper].op;
    clearRegister(upper);
    --ChainTop;
    R[reg::X].group = R[topCell()].group;
    copyRegister(reg::X, topCell());
}

void Engine::operatorKey(int o) {
    if (RepeatCount > 0 && VersionSequence) {
        if (o == op::Add) raise(err::VersionModel);
        if (o == op::Sub) {
            versionDisplay();
            return;
        }
    }
    if (rclPending()) {
        if (!ConvSequence) RepeatCount = 0;
        ConvSequence = true;
    } else if (RepeatCount == 0) {
        ConvSequence = false;
    }
    if (ConvSequence) {
        if (o == op::Add) piKey();
        if (o == op::Mul) {
            if (RepeatCount == 0) RepeatCount = 2;
            versionDisplay();
        }
        return;
    }
    if (TapeReview) {
        stepTapeReview(o);
        return;
    }
    if (PrefMode) {
        preferenceStep(o);
        return;
    }
    chainOperator(o);
    afterOperatorNormalisation();
}

void Engine::chainOperator(int o) {
    if (!EntryActive && !freshOperand()) {
        copyRegister(topCell(), reg::X);
        int c = R[topCell() - 1].op;
        if (c != op::None) {
            recordCell(reg::X, c);
            clearBits(ks::Normalize | ks::SameFamily);
        }
    }
    if (o == op::Equals) {
        finishChain();
        return;
    }
    closeIntoChain(o);
    while (reduceDue())
        combine();
    R[topCell()].op = static_cast<int16_t>(o);
    LastOperator = o;
    clearBits(ks::Fresh);
}

void Engine::finishChain() {
    if (EntryActive || !op::arithmetic(R[topCell()].op)) {
        closeIntoChain(op::Equals);
    } else {
        // An operator and no second operand: 5 + = gives 10, 5 × = gives 25.
        int pending = R[topCell()].op;
        copyRegister(topCell(), reg::X);
        pushChainCellIfNeeded();
        R[topCell()] = R[reg::X];
        R[topCell()].group = 0;
        R[topCell()].op = op::Equals;
        recordCell(reg::X, pending);
    }
    while (ChainTop > 0) {
        if (ChainTop == 1) {
            copyRegister(topCell(), reg::LastSecond);
            copyRegister(chainCell(0), reg::LastFirst);
            LastOperator = R[chainCell(0)].op;
        }
        combine();
    }
    PendingOperations = 0;
    ResultChanged = false;
    setBits(ks::Fresh);
    // The conversion here is for the tape record only; the display is brought
    // to the preferred unit by the after-operator normalisation.
    push(reg::X);
    if (testBits(ks::Normalize)) bringXToPreferredUnit();
    recordCell(reg::X, op::Equals);
    pop(reg::X);
}

void Engine::equalsKey() {
    if (rclPending()) {
        startTapeReview();
        return;
    }
    if (op::arithmetic(LastOperator)) {
        const bool atResult = ChainTop >= 0 && R[topCell()].op == op::Equals;
        // A result that a key only reused (M+, Store) is still the result: =
        // works on it as = again would.
        const bool reused = atResult && !EntryActive && !ResultChanged;
        if ((RepeatCount > 0 && ChainTop >= 0) || reused) {
            // = again repeats the last operation with its second operand
            R[topCell()].op = static_cast<int16_t>(LastOperator);
            pushChainCellIfNeeded();
            R[topCell()] = R[reg::LastSecond];
            R[topCell()].group = 0;
            R[topCell()].op = op::Equals;
        } else if (R[topCell()].op == op::Equals) {
            // a new number after a result takes the last first operand and operator
            const Register shown = R[topCell()];
            R[topCell()] = R[reg::LastFirst];
            R[topCell()].group = 0;
            R[topCell()].op = static_cast<int16_t>(LastOperator);
            if (!EntryActive) {
                // the changed result is that number; a keyed one is closed in by equals
                pushChainCellIfNeeded();
                R[topCell()] = shown;
                R[topCell()].group = 0;
                R[topCell()].op = op::Equals;
                recordCell(topCell(), LastOperator);
            }
        }
    }
    chainOperator(op::Equals);
    afterOperatorNormalisation();
    NormalizeUnits = false;
    if (resultTooLargeToShow()) raise(err::Overflow);
    updateDisplay();
    writeEqualsTapeRow();
}

void Engine::afterOperatorNormalisation() {
    copyRegister(topCell(), reg::X);
    if (!isPlain(reg::X) && !testBits(ks::SameFamily) && testBits(ks::Normalize)) {
        NormalizeUnits = true;
        clearBits(ks::Normalize);
    }
    if (NormalizeUnits) {
        clearBits(ks::SameFamily);
        normaliseResultUnit();
    }
}

void Engine::normaliseResultUnit() {
    if (EntryActive) return;
    push(reg::X);
    closeIntoChain(R[topCell()].op);
    if (!hasSpecialUnit(reg::X)) {
        bringXToPreferredUnit();
        copyRegister(reg::X, topCell());
        // The result was the last cell written to the ring; it takes the new unit too.
        if (tapeCellCount() > 0) replaceCell(reg::X, (TapeWritePos + kTapeCells - 1) % kTapeCells);
    }
    pop(reg::X);
}

void Engine::bringXToPreferredUnit() {
    if (hasSpecialUnit(reg::X)) return;
    int d = R[reg::X].dim;
    if (d < 1 || d > 3) return;
    int target = PreferredDisplayUnit[d];
    if (target == 0) {
        if (testBits(ks::SameFamily)) return; // operands of one family keep their unit
        static constexpr int kStandard[4] = {0, 8, 2, 3};
        target = kStandard[d];
    }
    convertX(target);
}

} // namespace rafterline
