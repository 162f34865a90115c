// Unit keys: a unit key either gives the number being keyed its unit
// (5 Feet 6 Inch) or converts the value on the display (Meter on a result).
#include "Engine.h"

namespace rafterline {

namespace {

// The tape texts of the display as it stands: sign, number, exponent mark,
// fraction, label and annunciators.
struct DisplayParts {
    Text sign, number, mark, fraction, label, annunciators;
};

DisplayParts displayParts(const Engine& e) {
    DisplayParts p;
    p.number = trimmed(e.lblDisplay[1]);
    p.label = trimmed(e.lblDisplay[0]);
    if (startsWith(p.number, U"-")) p.number.erase(0, 1);
    if (e.DisplayNegative || endsWith(p.label, U"_") || startsWith(trimmed(e.lblDisplay[1]), U"-"))
        p.sign = U"-";
    Text f = withoutBlanks(e.lblDisplay[2]);
    f = replaced(replaced(f, U"//", U"/"), U"--", U"/");
    p.fraction = f;
    size_t point = p.number.find(U'.');
    if (!f.empty() && !contains(f, U"/") && point != Text::npos && point + 1 < p.number.size())
        p.mark = U"^ ";
    p.annunciators = trimmed(e.lblDisplay[3]);
    return p;
}

Text valueText(const DisplayParts& p, bool withFraction) {
    Text v = p.sign + p.number + p.mark;
    if (withFraction) v += U" " + p.fraction;
    return replaced(trimmed(v), U"^ ¯", U"^ -");
}

Text labelText(const DisplayParts& p) {
    Text l = (p.label == U"_" || p.label == U"CONV") ? Text() : p.label + U" ";
    return trimmed(l + p.annunciators);
}

} // namespace

void Engine::unitKey(int u) {
    FunctionCode = LastFunctionCode;
    clearBits(ks::Rcl | ks::Store);
    if (appliesToEntry(u)) {
        applyUnitToEntry(u);
        return;
    }
    if (chkCalcJumper[jp::IgnoreUnit] && EntryActive && !convPending()) return;
    convertResult(u);
}

bool Engine::appliesToEntry(int u) {
    if (!EntryActive || convPending()) return false;
    if (clearedEntry()) digitKey(0); // a unit key on a cleared display means zero of that unit
    if (Entry.unit == 0) return true;
    if (u == 1 && Entry.unit == 2 && Entry.stage == 1 && !Entry.inchMark) return true;
    if (Entry.unit > 51) return false;
    if (Entry.stage == 0 || Entry.exponent || Entry.twoDecimals) return UnitKeyRepeat;
    return false;
}

namespace {

// Feet and Inch on a linear result toggle between the fraction and the
// decimal form.
int toggledForm(Engine& e, int u) {
    int unit = e.R[reg::X].unit;
    int fraction = u == 2 ? 8 : 10, decimal = u == 2 ? 7 : 9;
    if (unit == decimal) {
        e.DecimalFeetInch = false;
        return fraction;
    }
    if (unit == fraction) {
        e.DecimalFeetInch = true;
        return decimal;
    }
    return e.DecimalFeetInch ? decimal : fraction;
}

void storeResult(Engine& e) {
    bool fresh = e.freshOperand();
    e.endEntry();
    if (fresh) e.setBits(ks::Fresh);
}

} // namespace

void Engine::convertResult(int u) {
    clearBits(ks::Conv);
    int keyState = KeyState;
    chainOperator(op::None);
    KeyState = keyState;
    copyRegister(topCell(), reg::X);
    Register& x = R[reg::X];
    if (x.unit == 0) {
        x.unit = static_cast<int16_t>(u);
        if (u < 52 && x.dim == 0) x.dim = 1;
        feetToInches(reg::X);
        // 2.5 Feet shows 2.5 feet, not 2 feet 6 inches
        if (takesFractionForm(x)) DecimalFeetInch = true;
        storeResult(*this);
        return;
    }
    if (effectiveDimension(reg::X) == 1 && u < 52 && (u == 2 || u == 1)) u = toggledForm(*this, u);
    if (u == 6 && UnitKeyToggle) u = 4; // Meter again shows millimetres
    convertX(u);
    DisplayParts before = displayParts(*this);
    addTapeRow(U"2", valueText(before, true), labelText(before), U"=", U"");
    storeResult(*this);
    if (resultTooLargeToShow()) raise(err::Overflow);
    updateDisplay();
    DisplayParts after = displayParts(*this);
    bool withFraction = !DisplayFlags[df::OverflowDigit] && contains(after.fraction, U"/");
    Text label = labelText(after);
    if (startsWith(label, U"_")) label = replaced(label, U"_", U"");
    addTapeRow(U"3", valueText(after, withFraction), label, U"", U"CONV ");
}

} // namespace rafterline
