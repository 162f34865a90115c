// Unit keys: a unit key either gives the number being keyed its unit
// (5 Feet 6 Inch) or converts the value on the display (Meter on a result).
#include "unit.h"

#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "FORMAT.h"
#include "NUMBER.h"
#include "SCALE.h"
#include "TapeCode.h"
#include "chain.h"

namespace rafterline {

void unitKey(Machine& m, int u) {
    m.key.FunctionCode = m.key.LastFunctionCode;
    clearBits(m, ks::Rcl | ks::Store);
    if (appliesToEntry(m, u)) {
        applyUnitToEntry(m, u);
        return;
    }
    if (m.board.chkCalcJumper[jp::IgnoreUnit] && m.number.EntryActive && !convPending(m)) return;
    convertResult(m, u);
}

bool appliesToEntry(Machine& m, int u) {
    if (!m.number.EntryActive || convPending(m)) return false;
    if (clearedEntry(m)) digitKey(m, 0); // a unit key on a cleared display means zero of that unit
    if (m.number.Entry.unit == unit::None) return true;
    if (u == unit::Inch && m.number.Entry.unit == unit::Feet && m.number.Entry.stage == 1 &&
        !m.number.Entry.inchMark)
        return true;
    if (m.number.Entry.unit > unit::LastLengthBased) return false;
    if (m.number.Entry.stage == 0 || m.number.Entry.exponent || m.number.Entry.twoDecimals)
        return m.key.UnitKeyRepeat;
    return false;
}

namespace {

// Feet and Inch on a linear result toggle between the fraction and the
// decimal form.
int toggledForm(Machine& e, int u) {
    int shown = e.R[reg::X].unit;
    int fraction = u == unit::Feet ? unit::FeetInch : unit::InchFraction;
    int decimal = u == unit::Feet ? unit::DecimalFeet : unit::DecimalInch;
    if (shown == decimal) {
        e.display.DecimalFeetInch = false;
        return fraction;
    }
    if (shown == fraction) {
        e.display.DecimalFeetInch = true;
        return decimal;
    }
    return e.display.DecimalFeetInch ? decimal : fraction;
}

void storeResult(Machine& e) {
    bool fresh = freshOperand(e);
    endEntry(e);
    if (fresh) setBits(e, ks::Fresh);
}

} // namespace

void convertResult(Machine& m, int u) {
    clearBits(m, ks::Conv);
    int keyState = m.key.KeyState;
    if (!tryChainOperator(m, op::None)) return;
    m.key.KeyState = keyState;
    copyRegister(m, topCell(m), reg::X);
    Register& x = m.R[reg::X];
    if (x.unit == unit::None) {
        x.unit = static_cast<int16_t>(u);
        if (u <= unit::LastLengthBased && x.dim == dim::Plain) x.dim = dim::Linear;
        feetToInches(m, reg::X);
        // 2.5 Feet shows 2.5 feet, not 2 feet 6 inches
        if (takesFractionForm(m, x)) m.display.DecimalFeetInch = true;
        storeResult(m);
        return;
    }
    if (effectiveDimension(m, reg::X) == dim::Linear && (u == unit::Feet || u == unit::Inch))
        u = toggledForm(m, u);
    if (u == unit::Meter && m.key.UnitKeyToggle) u = unit::Millimeter; // Meter again: millimetres
    if (!tryConvertRegister(m, reg::X, u)) return;
    if (m.ports.tape) {
        ShownValue before = readShownValue(m);
        addTapeRow(m, tapekind::ConversionFrom, shownValueText(before), shownLabelText(before),
                   U"=", U"");
    }
    storeResult(m);
    if (resultTooLargeToShow(m)) {
        setKeyError(m, err::Overflow);
        return;
    }
    updateDisplay(m);
    if (!m.ports.tape) return;
    ShownValue after = readShownValue(m);
    bool withFraction =
        !m.display.DisplayFlags[df::OverflowDigit] && contains(after.fraction, U"/");
    Text label = shownLabelText(after);
    if (startsWith(label, U"_")) label = replaced(label, U"_", U"");
    addTapeRow(m, tapekind::ConversionTo, shownValueText(after, withFraction), label, U"",
               U"CONV ");
}

} // namespace rafterline
