// Number entry: the keys that build the number being keyed in (digits, "00",
// point, fraction bar, backspace, change sign, exponent), the Conv functions
// of the digit keys, the degrees/DMS toggle, and the closing of the keyed
// number into a register.
//
// The entry buffer holds the number exactly as the display shows it: up to
// four digit fields and the marks keyed between them. Nothing is converted
// to a value until an operator, function or unit conversion closes it.
#include "NUMBER.h"

#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "PREFER.h"
#include "PROFUNC.h"
#include "RESET.h"
#include "SCALE.h"
#include "SETTINGS.h"
#include "SUBRTN.h"
#include "TapeCode.h"
#include "chain.h"
#include "unit.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace rafterline {

namespace {

// Stage of the entry: which field the next digit goes to.
namespace stage {
constexpr int Main = 0, Second = 1, Third = 2, Denominator = 3;
} // namespace stage

constexpr int kDmsFunction = 9;

bool isSpecialUnit(int u) {
    return u > unit::LastLengthBased;
}

// The digits of a field; the blank of a padded field (" 0") was not keyed.
int digitCount(const std::string& field) {
    int n = 0;
    for (char c : field)
        if (c != ' ') ++n;
    return n;
}

// Appending to the inches, numerator or denominator replaces a lone "0",
// so 0 then 5 keys 5, while 0 then 0 keys 00. The padding blank of a field
// filled by the fraction bar goes when a digit is keyed into it.
void appendToField(std::string& field, int d) {
    char c = static_cast<char>('0' + d);
    if (!field.empty() && field.front() == ' ') field.erase(0, field.find_first_not_of(' '));
    if (field == "0" && d != 0)
        field.assign(1, c);
    else
        field += c;
}

// Removes the last keyed digit; a field left holding only its padding
// blank is empty.
void dropLastDigit(std::string& field) {
    if (!field.empty()) field.pop_back();
    if (digitCount(field) == 0) field.clear();
}

// A field read as a decimal number: all its digits as one integer and the
// count of those after the point. Closing then divides once by a power of ten,
// so 12.5 and 123456.78 come out as the nearest doubles, as a parse would.
struct Digits {
    int64_t mantissa = 0;
    int scale = 0;
};

Digits readDigits(std::string_view text) {
    Digits out;
    bool afterPoint = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            out.mantissa = out.mantissa * 10 + (c - '0');
            if (afterPoint) ++out.scale;
        } else if (c == '.') {
            afterPoint = true;
        }
    }
    return out;
}

double powerOfTen(int n) {
    static constexpr double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                       1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                       1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    return n <= 22 ? exact[n] : std::pow(10.0, n);
}

// mantissa times ten to the power e, rounded once.
double scaled(int64_t mantissa, int e) {
    double m = static_cast<double>(mantissa);
    return e >= 0 ? m * powerOfTen(e) : m / powerOfTen(-e);
}

double fieldValue(std::string_view text) {
    Digits d = readDigits(text);
    return scaled(d.mantissa, -d.scale);
}

bool mainTextIsZero(const std::string& text) {
    return readDigits(text).mantissa == 0;
}

// Without a point the main text takes seven digits, eight when it begins
// with 1 (the display's overflow digit); with the point, eight characters.
size_t mainTextLimit(const EntryBuffer& e) {
    if (e.point) return 8;
    return (!e.mainText.empty() && e.mainText.front() == '1') ? 8 : 7;
}

bool isLinearFeetOrInch(const EntryBuffer& e) {
    return (e.unit == unit::Feet || e.unit == unit::Inch) && e.dim <= dim::Linear;
}

// ------------------------------------------------------------ digit stages

void digitIntoDenominator(EntryBuffer& e, int d) {
    if (e.denominatorText.size() < 2) appendToField(e.denominatorText, d);
}

void digitIntoThird(EntryBuffer& e, int d) {
    if (e.feetMark || e.inchMark) {
        // A third digit after a two-digit numerator begins the denominator:
        // 3 Inch 1 2 1 6 keys 3 12/16 without the fraction bar.
        if (digitCount(e.thirdText) >= 2) {
            e.stage = stage::Denominator;
            e.denominatorMark = true;
            e.denominatorText.assign(1, static_cast<char>('0' + d));
        } else {
            appendToField(e.thirdText, d);
        }
    } else if (e.thirdText.size() < 2) {
        // Seconds of a DMS entry keep a keyed leading zero: 0 9 shows as 09,
        // as the minutes do, unlike a numerator's lone 0.
        e.thirdText += static_cast<char>('0' + d);
    }
}

void digitIntoSecond(EntryBuffer& e, int d) {
    if (e.twoDecimals) {
        if (e.secondText.size() < 2) e.secondText += static_cast<char>('0' + d);
    } else if (e.exponent) {
        // The exponent keeps its first two digits; later ones are dropped so
        // that a backspace always edits the exponent itself.
        if (e.secondText.size() < 2) appendToField(e.secondText, d);
    } else if (e.inchMark || digitCount(e.secondText) >= 2) {
        e.stage = stage::Third;
        appendToField(e.thirdText, d);
    } else {
        appendToField(e.secondText, d);
    }
}

void digitIntoMain(Machine& en, int d) {
    EntryBuffer& e = en.number.Entry;
    bool linearEntry = !e.point && effectiveEntryDimension(en) < dim::Area;
    if (e.dms) {
        e.stage = stage::Second;
        if (e.secondText.size() < 2) e.secondText += static_cast<char>('0' + d);
        return;
    }
    if (e.feetMark && linearEntry) {
        if (e.mainText.size() <= 4) {
            e.stage = stage::Second;
            appendToField(e.secondText, d);
            return;
        }
        startEntry(en); // too many feet for a feet-inch number: a new number begins
    } else if (e.inchMark && linearEntry) {
        e.stage = stage::Third;
        appendToField(e.thirdText, d);
        e.unit = unit::Inch;
        return;
    }
    if (!e.point && mainTextIsZero(e.mainText)) e.mainText.clear(); // leading zeros
    if (e.mainText.size() >= mainTextLimit(e)) return;
    e.mainText += static_cast<char>('0' + d);
    if (e.point) {
        ++e.decimalsTyped;
        StoredSettings(en.ports.settings).writeInt(Setting::KeyedDecimals, e.decimalsTyped);
    }
}

// ---------------------------------------------------------------- point

// A second point turns a decimal number of degrees into a DMS entry: the
// digits after the first point are the minutes, the seconds follow.
void startDms(Machine& en) {
    EntryBuffer& e = en.number.Entry;
    size_t at = e.mainText.find('.');
    if (e.stage == stage::Third || (e.unit != unit::None && e.unit != unit::Degree) || at > 3)
        return;
    size_t minutes = e.mainText.size() - at - 1;
    if (minutes >= 3) raise(en, err::DimEntry);
    e.secondText.assign(2 - minutes, '0');
    e.secondText.append(e.mainText, at + 1, minutes);
    e.mainText.resize(at);
    e.unit = unit::Degree;
    e.dms = true;
    e.stage = stage::Third;
}

// ---------------------------------------------------------------- backspace

// The backspace steps, each leaving its field for the one before it when the
// field is already empty.
enum class Step { Third, Second, LeaveField, Main, Done };

Step backspaceDenominator(EntryBuffer& e) {
    if (!e.denominatorText.empty()) {
        dropLastDigit(e.denominatorText);
        return Step::Done;
    }
    e.stage = stage::Third;
    e.denominatorMark = false;
    return e.exponent ? Step::Second : Step::Third;
}

Step backspaceThird(EntryBuffer& e) {
    if (!e.thirdText.empty()) {
        dropLastDigit(e.thirdText);
        return Step::Done;
    }
    if (e.dms) {
        // The seconds are gone: back to decimal degrees, 12.3. reads 12.03.
        e.mainText += '.';
        e.mainText += e.secondText;
        e.point = true;
        e.decimalsTyped = static_cast<int16_t>(e.secondText.size());
        e.secondText.clear();
        e.dms = false;
        e.unit = unit::None;
        e.stage = stage::Main;
        return Step::Done;
    }
    if (e.unit == unit::Feet) {
        e.stage = stage::Second;
        return Step::Second;
    }
    return Step::LeaveField;
}

Step backspaceSecond(EntryBuffer& e) {
    if (e.inchMark) { // Inch after the inches is undone
        e.inchMark = false;
        e.feetMark = true;
        return Step::Done;
    }
    int n = digitCount(e.secondText);
    if (n >= 2) {
        dropLastDigit(e.secondText);
        return Step::Done;
    }
    if (n == 1) {
        e.secondText.clear();
        if (e.feetMark) e.stage = stage::Main;
        return Step::Done;
    }
    return Step::LeaveField;
}

Step leaveField(EntryBuffer& e) {
    e.stage = stage::Main;
    e.twoDecimals = false;
    e.exponent = false;
    e.exponentNegative = false;
    return e.feetMark ? Step::Done : Step::Main;
}

void backspaceMain(Machine& en) {
    EntryBuffer& e = en.number.Entry;
    if (e.unit != unit::None || e.dim != dim::Plain || e.feetMark || e.inchMark) {
        e.unit = unit::None; // one backspace removes the unit
        e.dim = dim::Plain;
        e.feetMark = e.inchMark = false;
        return;
    }
    if (e.mainText.size() <= 1) {
        clearEntry(en);
        return;
    }
    if (e.mainText.back() == '.') {
        e.mainText.pop_back();
        e.point = false;
        if (e.mainText.size() < 2) {
            clearEntry(en);
            return;
        }
    } else if (e.point && e.decimalsTyped > 0) {
        --e.decimalsTyped;
    }
    e.mainText.pop_back();
}

// --------------------------------------------------------------- closing

void heldInInches(Register& r) {
    if (isFeetFamily(r.unit)) r.value *= feetFactor(r.dim);
}

// An exponent makes a decimal feet or decimal inch number.
void closeExponent(Machine& en, Register& r, const Digits& main) {
    const EntryBuffer& e = en.number.Entry;
    int power = static_cast<int>(readDigits(e.secondText).mantissa);
    if (e.exponentNegative) power = -power;
    r.value = scaled(main.mantissa, power - main.scale);
    if (e.negative) r.value = -r.value;
    heldInInches(r);
    if (r.dim <= dim::Linear && (r.unit == unit::Inch || r.unit == unit::Feet)) {
        r.unit = r.unit == unit::Inch ? unit::DecimalInch : unit::DecimalFeet;
        r.dim = dim::Linear;
        en.display.DecimalFeetInch = true;
    }
}

void closeDms(Machine& en, Register& r) {
    EntryBuffer& e = en.number.Entry;
    double minutes = fieldValue(e.secondText);
    double seconds = fieldValue(e.thirdText);
    double part = (minutes * 60 + seconds) / 3600;
    r.value += std::signbit(r.value) ? -part : part;
    r.unit = unit::Dms;
}

// The denominator keyed, or the accuracy's when none was; a finer one keyed
// raises the accuracy so that the display can show it.
double fractionDenominator(Machine& en) {
    int keyed = static_cast<int>(readDigits(en.number.Entry.denominatorText).mantissa);
    if (keyed == 0) return Denominators[en.prefs.DenominatorAccuracy];
    while (en.prefs.DenominatorAccuracy < 5 && Denominators[en.prefs.DenominatorAccuracy] < keyed)
        ++en.prefs.DenominatorAccuracy;
    return keyed;
}

void closeFeetInch(Machine& en, Register& r) {
    EntryBuffer& e = en.number.Entry;
    double inches = fieldValue(e.secondText) + fieldValue(e.thirdText) / fractionDenominator(en);
    if (e.negative) inches = -inches;
    bool feet = isFeetFamily(e.unit);
    r.value = feet ? r.value * 12 + inches : r.value + inches;
    if (feet)
        r.unit = en.display.DecimalFeetInch ? unit::DecimalFeet : unit::FeetInch;
    else
        r.unit = en.display.DecimalFeetInch ? unit::DecimalInch : unit::InchFraction;
    if (r.dim == dim::Plain) r.dim = dim::Linear; // a fraction is shown only for a linear value
}

void closeTwoDecimals(Machine& en, Register& r, const Digits& main) {
    const EntryBuffer& e = en.number.Entry;
    if (isLinearFeetOrInch(e)) en.display.DecimalFeetInch = true;
    std::string decimals = e.secondText;
    if (decimals.size() == 1) decimals += '0';
    int64_t cents = readDigits(decimals).mantissa;
    int64_t whole = main.mantissa * 100 + cents * static_cast<int64_t>(powerOfTen(main.scale));
    r.value = scaled(whole, -(main.scale + 2));
    if (e.negative) r.value = -r.value;
    if (cents != 0) r.dec = 2;
}

// ------------------------------------------------------------ Conv, digit

// The unit of each digit's second function; 0 for cost and studs.
constexpr int kDigitUnits[10] = {unit::None,      unit::Kilogram,  unit::Acre, unit::MetricTon,
                                 unit::Pound,     unit::None,      unit::Ton,  unit::Centimeter,
                                 unit::BoardFeet, unit::Millimeter};
// The fraction accuracy index of each digit's second function; -1 none.
constexpr int kDigitAccuracy[10] = {-1, 3, 0, 4, 1, -1, 5, -1, 2, -1};

bool currentValueIsLinear(const Machine& en) {
    if (en.number.EntryActive) return effectiveEntryDimension(en) == dim::Linear;
    return en.R[topCell(en)].dim == dim::Linear;
}

void setAccuracy(Machine& en, int index) {
    en.prefs.DenominatorAccuracy = index;
    if (clearedEntry(en)) {
        showAccuracy(en, index, U"FRAC");
        endEntry(en);
        updateDisplay(en);
        clearRegister(en, topCell(en));
        startEntry(en);
        clearBits(en, ks::Fresh);
        en.key.LastKey = kNoKey;
    }
    clearBits(en, ks::Conv);
}

void costOrWeightPerVolume(Machine& en) {
    if (convPending(en) && !freshOperand(en)) {
        copyRegister(en, topCell(en), reg::X);
        if (en.R[reg::X].value == 0) en.key.ConvSequence = true;
    }
    if (en.key.ConvSequence) {
        weightPerVolume(en);
        return;
    }
    costKey(en);
}

} // namespace

// ===================================================================== keys

void startOrContinue(Machine& m) {
    setBits(m, ks::Fresh);
    const EntryBuffer& e = m.number.Entry;
    bool linear = !isSpecialUnit(e.unit) && e.dim <= dim::Linear;
    bool continues =
        m.number.EntryActive &&
        (e.unit == unit::None || e.dms ||
         (linear && (((e.unit == unit::Feet || e.unit == unit::Inch) && !e.point) || e.exponent)));
    if (!continues) startEntry(m);
}

void digitKey(Machine& m, int d) {
    m.key.ConvSequence = false;
    startOrContinue(m);
    switch (m.number.Entry.stage) {
    case stage::Denominator: digitIntoDenominator(m.number.Entry, d); break;
    case stage::Third: digitIntoThird(m.number.Entry, d); break;
    case stage::Second: digitIntoSecond(m.number.Entry, d); break;
    default: digitIntoMain(m, d); break;
    }
}

void doubleZeroKey(Machine& m) {
    digitKey(m, 0);
    digitKey(m, 0);
}

void pointKey(Machine& m) {
    if (m.key.LastFunctionCode == kDmsFunction) { // repeated points keep toggling degrees and DMS
        degDmsKey(m);
        return;
    }
    EntryBuffer& e = m.number.Entry;
    if (m.number.EntryActive) {
        if (e.twoDecimals) return;
        if (e.point) {
            startDms(m);
            return;
        }
        if (isLinearFeetOrInch(e)) return; // no decimal point after Feet or Inch
    }
    startOrContinue(m);
    e.point = true;
    if (e.mainText.empty()) e.mainText = "0";
    if (e.mainText.size() > 5) { // a long number keeps two decimals
        e.twoDecimals = true;
        e.stage = stage::Second;
    }
    e.mainText += '.';
}

void fractionBarKey(Machine& m) {
    if (rclPending(m)) {
        showAccuracy(m, m.prefs.DenominatorAccuracy, m.prefs.FixedFraction ? U"CN5T" : U"STD ");
        return;
    }
    if (!m.number.EntryActive) {
        copyRegister(m, topCell(m), reg::X);
        const Register& x = m.R[reg::X];
        bool fraction =
            x.dim == dim::Linear &&
            (x.unit == unit::FeetInch || x.unit == unit::InchFraction ||
             ((x.unit == unit::Inch || x.unit == unit::Feet) && !m.display.DecimalFeetInch));
        if (fraction) m.display.Show64ths = !m.display.Show64ths;
        return;
    }
    EntryBuffer& e = m.number.Entry;
    if (effectiveEntryDimension(m) > dim::Linear || clearedEntry(m) || e.denominatorMark ||
        e.point || (e.unit != unit::None && !e.feetMark && !e.inchMark) ||
        (e.feetMark && e.mainText.size() > 4))
        return;
    if (e.feetMark) {
        e.unit = unit::Feet;
        if (e.stage == stage::Second) { // 5 Feet 3 / 8 is 5 feet 0 3/8 inches
            e.thirdText = e.secondText;
            e.secondText = " 0";
        }
    }
    if (e.unit == unit::None) { // 3 1 2 / 1 6 is 3 12/16 inches
        e.inchMark = true;
        e.dim = dim::Linear;
        e.unit = unit::Inch;
        if (e.stage == stage::Main) {
            size_t keep = e.mainText.size() > 2 ? e.mainText.size() - 2 : 0;
            e.thirdText.assign(e.mainText, keep);
            e.mainText.resize(keep);
            if (e.mainText.empty()) e.mainText = "0";
        }
    }
    if (e.mainText.empty()) e.mainText = "0";
    if (e.thirdText.empty()) e.thirdText = " 0";
    if (e.secondText.empty()) e.secondText = " 0";
    e.stage = stage::Denominator;
    e.denominatorMark = true;
    m.number.EntryActive = true;
}

void backspaceKey(Machine& m) {
    if (!m.number.EntryActive) return;
    EntryBuffer& e = m.number.Entry;
    Step step = Step::Main;
    switch (e.stage) {
    case stage::Denominator: step = backspaceDenominator(e); break;
    case stage::Third: step = e.exponent ? Step::Second : Step::Third; break;
    case stage::Second: step = Step::Second; break;
    default: break;
    }
    if (step == Step::Third) step = backspaceThird(e);
    if (step == Step::Second) step = backspaceSecond(e);
    if (step == Step::LeaveField) step = leaveField(e);
    if (step == Step::Main) backspaceMain(m);
}

void changeSignKey(Machine& m) {
    if (m.number.EntryActive) {
        if (m.number.Entry.exponent)
            m.number.Entry.exponentNegative = !m.number.Entry.exponentNegative;
        else
            m.number.Entry.negative = !m.number.Entry.negative;
    } else {
        if (m.R[topCell(m)].op == op::Equals) m.chain.ResultChanged = true;
        copyRegister(m, topCell(m), reg::X);
        negate(m, reg::X);
        copyRegister(m, reg::X, topCell(m));
    }
    if (!m.ports.tape) return;
    ShownValue shown = readShownValue(m);
    addTapeRow(m, tapekind::ChangeSign, shownValueText(shown), shownLabelText(shown), U"+/-", U"");
}

void exponentKey(Machine& m) {
    if (clearedEntry(m)) return;
    EntryBuffer& e = m.number.Entry;
    if (e.stage >= stage::Second) { // past the first number the key is the fraction bar
        fractionBarKey(m);
        return;
    }
    if (e.mainText.size() >= (e.point ? 8u : 7u)) raise(m, err::Entry);
    m.prefs.ExponentEnabled = true;
    storedSettings(m).writeBool(Setting::ExponentEnabled, true);
    if (!m.number.EntryActive) return; // the next digit starts a fresh number
    if (e.mainText.empty()) e.mainText = "0";
    e.stage = stage::Second;
    e.exponent = true;
}

void convDigitKey(Machine& m, int d) {
    if (d == 0) {
        costOrWeightPerVolume(m);
        return;
    }
    if (d == 5) {
        studsOnCentre(m);
        return;
    }
    int accuracy = kDigitAccuracy[d];
    // A number being keyed has no chain yet; only an empty chain with no
    // number in hand means there is no value to give the unit to.
    if (accuracy >= 0 && (currentValueIsLinear(m) || clearedEntry(m) ||
                          (!m.number.EntryActive && m.chain.ChainTop < 0))) {
        setAccuracy(m, accuracy);
        return;
    }
    int unit = kDigitUnits[d];
    if ((isSpecialUnit(unit) || !m.number.EntryActive) && !convPending(m)) {
        m.key.UnitKeyPressed = false;
        return;
    }
    clearBits(m, ks::Conv);
    unitKey(m, unit);
}

void degDmsKey(Machine& m) {
    m.key.FunctionCode = kDmsFunction;
    clearBits(m, ks::Conv | ks::Rcl | ks::Store);
    if (m.number.EntryActive) closeIntoChain(m, op::None);
    copyRegister(m, topCell(m), reg::X);
    toggleDegreeDms(m, reg::X);
    copyRegister(m, reg::X, topCell(m));
}

// ============================================================ the buffer

void startEntry(Machine& m) {
    EntryBuffer& e = m.number.Entry;
    e.mainText.clear();
    e.secondText.clear();
    e.thirdText.clear();
    e.denominatorText.clear();
    e.stage = stage::Main;
    e.point = e.feetMark = e.inchMark = e.denominatorMark = false;
    e.dms = e.exponent = e.exponentNegative = e.twoDecimals = e.negative = false;
    e.unit = e.dim = e.decimalsTyped = 0;
    m.number.EntryActive = true;
    setBits(m, ks::Fresh);
    m.solver.PercentEntered = false;
}

// After a close: the stage and the other fields stay as they were.
void resetEntry(Machine& m) {
    EntryBuffer& e = m.number.Entry;
    e.mainText.clear();
    e.point = e.feetMark = e.inchMark = e.denominatorMark = false;
    e.dms = e.exponent = e.exponentNegative = e.twoDecimals = e.negative = false;
    e.unit = e.dim = e.decimalsTyped = 0;
    m.number.EntryActive = false;
}

int effectiveEntryDimension(const Machine& m) {
    if (isSpecialUnit(m.number.Entry.unit)) return m.units.UnitTable[m.number.Entry.unit].unitClass;
    if (m.number.Entry.unit != unit::None && m.number.Entry.dim == dim::Plain) return dim::Linear;
    return m.number.Entry.dim;
}

void applyUnitToEntry(Machine& m, int u) {
    if (clearedEntry(m)) digitKey(m, 0); // a unit on a cleared display is zero of that unit
    EntryBuffer& e = m.number.Entry;
    if (u == unit::BoardFeet) {
        e.unit = unit::BoardFeet;
        e.feetMark = e.inchMark = false;
        boardFeetStep(m); // thickness x width x length in board feet
        return;
    }
    if (!isSpecialUnit(u)) e.dim = static_cast<int16_t>(m.key.UnitKeyRepeat ? e.dim % 3 + 1 : 1);
    if (!(u == unit::Inch && e.unit == unit::Feet)) e.unit = static_cast<int16_t>(u);
    e.feetMark = e.inchMark = false;
    if (!e.twoDecimals) {
        e.feetMark = u == unit::Feet;
        e.inchMark = u == unit::Inch;
    }
}

void closeEntry(Machine& m) {
    if (!m.number.EntryActive) return;
    const EntryBuffer& e = m.number.Entry;
    Register& r = m.R[reg::Entry];
    Digits main = readDigits(e.mainText);
    r.value = scaled(main.mantissa, -main.scale);
    if (e.negative) r.value = -r.value;
    r.dim = e.dim;
    r.unit = e.unit;
    r.dec = 0;
    r.op = op::None;
    r.group = 0;

    if (e.exponent) {
        closeExponent(m, r, main);
        m.R[reg::X] = r;
        return;
    }
    if (e.dms) {
        closeDms(m, r); // the degrees stay in the entry register only
        return;
    }
    if (e.dim < dim::Area && (e.feetMark || e.inchMark)) {
        if (!e.point) {
            closeFeetInch(m, r);
            m.R[reg::X] = r;
            return;
        }
        m.display.DecimalFeetInch = true;
        r.unit = isFeetFamily(e.unit) ? 7 : 9;
    }
    if (e.twoDecimals) closeTwoDecimals(m, r, main);
    if (r.unit != unit::None && !isSpecialUnit(r.unit) && r.dim == dim::Plain) r.dim = dim::Linear;
    heldInInches(r);
    m.R[reg::X] = r;
}

void endEntry(Machine& m) {
    m.R[reg::X].dec = 0;
    if (m.chain.ChainTop < 0) m.chain.ChainTop = 0; // an empty chain gets its first cell
    copyRegister(m, reg::X, topCell(m));
    clearBits(m, ks::Fresh);
    m.number.EntryActive = false;
}

} // namespace rafterline
