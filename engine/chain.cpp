// The chain stack of pending operands and operators. Both models apply
// operators left to right as keyed, so the stack never holds more than two
// cells: 2 + 3 × 4 = gives 20.
#include "chain.h"

#include "CGLOBAL.h"
#include "NUMBER.h"
#include "OPERATE.h"
#include "SCALE.h"
#include "TapeCode.h"

namespace rafterline {

namespace {
constexpr int kLastChainCell = 20;
}

void clearChain(Machine& m) {
    for (int r = reg::ChainBase + kLastChainCell - 1; r >= reg::ChainBase - 1; --r)
        clearRegister(m, r);
    m.chain.ChainTop = -1;
    m.chain.PendingOperations = 0;
}

void pushChainCellIfNeeded(Machine& m) {
    if (m.chain.ChainTop >= 0 && !op::arithmetic(m.R[topCell(m)].op)) return;
    if (m.chain.ChainTop >= kLastChainCell) raiseImpossible(m, "PushChain");
    ++m.chain.ChainTop;
}

void closeIntoChain(Machine& m, int o) {
    if (m.number.EntryActive) {
        closeEntry(m);
        int pending = m.R[topCell(m)].op;
        pushChainCellIfNeeded(m);
        Register& top = m.R[topCell(m)];
        const Register& entered = m.R[reg::Entry];
        top.value = entered.value;
        top.unit = entered.unit;
        top.dim = entered.dim;
        top.dec = entered.dec;
        if (o != op::Percent) {
            if (m.chain.ChainTop == 0) {
                clearTape(m); // the ring always holds the current chain only
                pending = op::None;
            }
            recordCell(m, reg::Entry, pending);
        }
        resetEntry(m);
    }
    m.R[topCell(m)].op = static_cast<int16_t>(o);
    copyRegister(m, topCell(m), reg::X);
}

bool reduceDue(const Machine& m) {
    if (m.chain.ChainTop <= 0) return false;
    const Register& lower = m.R[topCell(m) - 1];
    const Register& upper = m.R[topCell(m)];
    if (lower.op == op::None || lower.op == op::Equals || upper.group == -1) return false;
    if (m.chain.ChainMode) return true;
    auto precedence = [](int o) { return (o == op::Div || o == op::Mul) ? 2 : 0; };
    return precedence(lower.op) >= precedence(upper.op);
}

bool tryCombine(Machine& m) {
    int lower = topCell(m) - 1, upper = topCell(m);
    int o = m.R[lower].op;
    if ((o == op::Sub || o == op::Add) && effectiveDimension(m, upper) == dim::Plain) {
        // 5 Feet + 2 = adds 2 feet: a plain second operand is read in the first one's unit.
        m.R[upper].unit = m.R[lower].unit;
        m.R[upper].dim = m.R[lower].dim;
        if (isFeetFamily(m.R[upper].unit)) m.R[upper].value *= feetFactor(m.R[upper].dim);
    }
    if (!tryOperate(m, lower, upper, o)) return false;
    m.R[reg::X].op = m.R[upper].op;
    clearRegister(m, upper);
    --m.chain.ChainTop;
    m.R[reg::X].group = m.R[topCell(m)].group;
    copyRegister(m, reg::X, topCell(m));
    return true;
}

void combine(Machine& m) {
    raiseIfFailed(m, tryCombine(m));
}

bool tryChainOperator(Machine& m, int o) {
    if (!m.number.EntryActive && !freshOperand(m)) {
        copyRegister(m, topCell(m), reg::X);
        int c = m.R[topCell(m) - 1].op;
        if (c != op::None) {
            recordCell(m, reg::X, c);
            clearBits(m, ks::Normalize | ks::SameFamily);
        }
    }
    if (o == op::Equals) return tryFinishChain(m);
    closeIntoChain(m, o);
    while (reduceDue(m))
        if (!tryCombine(m)) return false;
    m.R[topCell(m)].op = static_cast<int16_t>(o);
    m.chain.LastOperator = o;
    clearBits(m, ks::Fresh);
    return true;
}

void chainOperator(Machine& m, int o) {
    raiseIfFailed(m, tryChainOperator(m, o));
}

bool tryFinishChain(Machine& m) {
    if (m.number.EntryActive || !op::arithmetic(m.R[topCell(m)].op)) {
        closeIntoChain(m, op::Equals);
    } else {
        // An operator and no second operand: 5 + = gives 10, 5 × = gives 25.
        int pending = m.R[topCell(m)].op;
        copyRegister(m, topCell(m), reg::X);
        pushChainCellIfNeeded(m);
        m.R[topCell(m)] = m.R[reg::X];
        m.R[topCell(m)].group = 0;
        m.R[topCell(m)].op = op::Equals;
        recordCell(m, reg::X, pending);
    }
    while (m.chain.ChainTop > 0) {
        if (m.chain.ChainTop == 1) {
            copyRegister(m, topCell(m), reg::LastSecond);
            copyRegister(m, chainCell(m, 0), reg::LastFirst);
            m.chain.LastOperator = m.R[chainCell(m, 0)].op;
        }
        if (!tryCombine(m)) return false;
    }
    m.chain.PendingOperations = 0;
    m.chain.ResultChanged = false;
    setBits(m, ks::Fresh);
    // The conversion here is for the tape record only; the display is brought
    // to the preferred unit by the after-operator normalisation.
    push(m, reg::X);
    if (testBits(m, ks::Normalize)) bringXToPreferredUnit(m);
    recordCell(m, reg::X, op::Equals);
    pop(m, reg::X);
    return true;
}

void finishChain(Machine& m) {
    raiseIfFailed(m, tryFinishChain(m));
}

bool chainEquals(Machine& m) {
    if (op::arithmetic(m.chain.LastOperator)) {
        const bool atResult = m.chain.ChainTop >= 0 && m.R[topCell(m)].op == op::Equals;
        // A result that a key only reused (M+, Store) is still the result: =
        // works on it as = again would.
        const bool reused = atResult && !m.number.EntryActive && !m.chain.ResultChanged;
        if ((m.key.RepeatCount > 0 && m.chain.ChainTop >= 0) || reused) {
            // = again repeats the last operation with its second operand
            m.R[topCell(m)].op = static_cast<int16_t>(m.chain.LastOperator);
            pushChainCellIfNeeded(m);
            m.R[topCell(m)] = m.R[reg::LastSecond];
            m.R[topCell(m)].group = 0;
            m.R[topCell(m)].op = op::Equals;
        } else if (m.R[topCell(m)].op == op::Equals) {
            // a new number after a result takes the last first operand and operator
            const Register shown = m.R[topCell(m)];
            m.R[topCell(m)] = m.R[reg::LastFirst];
            m.R[topCell(m)].group = 0;
            m.R[topCell(m)].op = static_cast<int16_t>(m.chain.LastOperator);
            if (!m.number.EntryActive) {
                // the changed result is that number; a keyed one is closed in by equals
                pushChainCellIfNeeded(m);
                m.R[topCell(m)] = shown;
                m.R[topCell(m)].group = 0;
                m.R[topCell(m)].op = op::Equals;
                recordCell(m, topCell(m), m.chain.LastOperator);
            }
        }
    }
    if (!tryChainOperator(m, op::Equals)) return false;
    afterOperatorNormalisation(m);
    m.chain.NormalizeUnits = false;
    return true;
}

void afterOperatorNormalisation(Machine& m) {
    copyRegister(m, topCell(m), reg::X);
    if (!isPlain(m, reg::X) && !testBits(m, ks::SameFamily) && testBits(m, ks::Normalize)) {
        m.chain.NormalizeUnits = true;
        clearBits(m, ks::Normalize);
    }
    if (m.chain.NormalizeUnits) {
        clearBits(m, ks::SameFamily);
        normaliseResultUnit(m);
    }
}

void normaliseResultUnit(Machine& m) {
    if (m.number.EntryActive) return;
    push(m, reg::X);
    closeIntoChain(m, m.R[topCell(m)].op);
    if (!hasSpecialUnit(m, reg::X)) {
        bringXToPreferredUnit(m);
        copyRegister(m, reg::X, topCell(m));
        // The result was the last cell written to the ring; it takes the new unit too.
        if (tapeCellCount(m) > 0)
            replaceCell(m, reg::X, (m.tape.TapeWritePos + kTapeCells - 1) % kTapeCells);
    }
    pop(m, reg::X);
}

void bringXToPreferredUnit(Machine& m) {
    if (hasSpecialUnit(m, reg::X)) return;
    int d = m.R[reg::X].dim;
    if (d < dim::Linear || d > dim::Volume) return;
    int target = m.prefs.PreferredDisplayUnit[d];
    if (target == unit::None) {
        if (testBits(m, ks::SameFamily)) return; // operands of one family keep their unit
        static constexpr int kStandard[4] = {unit::None, unit::FeetInch, unit::Feet, unit::Yard};
        target = kStandard[d];
    }
    convertX(m, target);
}

} // namespace rafterline
