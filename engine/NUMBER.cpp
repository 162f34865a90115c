// Number entry: the keys that build the number being keyed in (digits, "00",
// point, fraction bar, backspace, change sign, exponent), the Conv functions
// of the digit keys, the degrees/DMS toggle, and the closing of the keyed
// number into a register.
//
// The entry buffer holds the number exactly as the display shows it: up to
// four digit fields and the marks keyed between them. Nothing is converted
// to a value until an operator, function or unit conversion closes it.
#include "Engine.h"

#include <cmath>
#include <cstdint>
#include <string_view>

namespace rafterline {

namespace {

// Stage of the entry: which field the next digit goes to.
namespace stage {
constexpr int Main = 0, Second = 1, Third = 2, Denominator = 3;
} // namespace stage

constexpr int kFeet = 2, kInch = 1, kBoardFeet = 52, kDegrees = 58;
constexpr int kDmsFunction = 9;

bool isSpecialUnit(int u) {
    return u > 51;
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
    return (e.unit == kFeet || e.unit == kInch) && e.dim <= 1;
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
        appendToField(e.thirdText, d); // seconds of a DMS entry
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

void digitIntoMain(Engine& en, int d) {
    EntryBuffer& e = en.Entry;
    bool linearEntry = !e.point && en.effectiveEntryDimension() < 2;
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
        en.startEntry(); // too many feet for a feet-inch number: a new number begins
    } else if (e.inchMark && linearEntry) {
        e.stage = stage::Third;
        appendToField(e.thirdText, d);
        e.unit = kInch;
        return;
    }
    if (!e.point && mainTextIsZero(e.mainText)) e.mainText.clear(); // leading zeros
    if (e.mainText.size() >= mainTextLimit(e)) return;
    e.mainText += static_cast<char>('0' + d);
    if (e.point) {
        ++e.decimalsTyped;
        en.TempDec = e.decimalsTyped;
        en.writeSetting("temp dec", std::to_string(e.decimalsTyped));
    }
}

// ---------------------------------------------------------------- point

// A second point turns a decimal number of degrees into a DMS entry: the
// digits after the first point are the minutes, the seconds follow.
void startDms(Engine& en) {
    EntryBuffer& e = en.Entry;
    size_t at = e.mainText.find('.');
    if (e.stage == stage::Third || (e.unit != 0 && e.unit != kDegrees) || at > 3) return;
    size_t minutes = e.mainText.size() - at - 1;
    if (minutes >= 3) en.raise(err::DimEntry);
    e.secondText.assign(2 - minutes, '0');
    e.secondText.append(e.mainText, at + 1, minutes);
    e.mainText.resize(at);
    e.unit = kDegrees;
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
        e.unit = 0;
        e.stage = stage::Main;
        return Step::Done;
    }
    if (e.unit == kFeet) {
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

void backspaceMain(Engine& en) {
    EntryBuffer& e = en.Entry;
    if (e.unit != 0 || e.dim != 0 || e.feetMark || e.inchMark) {
        e.unit = e.dim = 0; // one backspace removes the unit
        e.feetMark = e.inchMark = false;
        return;
    }
    if (e.mainText.size() <= 1) {
        en.clearEntry();
        return;
    }
    if (e.mainText.back() == '.') {
        e.mainText.pop_back();
        e.point = false;
        if (e.mainText.size() < 2) {
            en.clearEntry();
            return;
        }
    } else if (e.point && e.decimalsTyped > 0) {
        --e.decimalsTyped;
    }
    e.mainText.pop_back();
}

// --------------------------------------------------------------- closing

void heldInInches(Register& r) {
    if (Engine::isFeetFamily(r.unit)) r.value *= Engine::feetFactor(r.dim);
}

// An exponent makes a decimal feet or decimal inch number.
void closeExponent(Engine& en, Register& r, const Digits& main) {
    const EntryBuffer& e = en.Entry;
    int power = static_cast<int>(readDigits(e.secondText).mantissa);
    if (e.exponentNegative) power = -power;
    r.value = scaled(main.mantissa, power - main.scale);
    if (e.negative) r.value = -r.value;
    heldInInches(r);
    if (r.dim <= 1 && (r.unit == kInch || r.unit == kFeet)) {
        r.unit = r.unit == kInch ? 9 : 7;
        r.dim = 1;
        en.DecimalFeetInch = true;
    }
}

void closeDms(Engine& en, Register& r) {
    EntryBuffer& e = en.Entry;
    double minutes = fieldValue(e.secondText);
    double seconds = fieldValue(e.thirdText);
    double part = (minutes * 60 + seconds) / 3600;
    r.value += std::signbit(r.value) ? -part : part;
    r.unit = 62;
}

// The denominator keyed, or the accuracy's when none was; a finer one keyed
// raises the accuracy so that the display can show it.
double fractionDenominator(Engine& en) {
    int keyed = static_cast<int>(readDigits(en.Entry.denominatorText).mantissa);
    if (keyed == 0) return Denominators[en.DenominatorAccuracy];
    while (en.DenominatorAccuracy < 5 && Denominators[en.DenominatorAccuracy] < keyed)
        ++en.DenominatorAccuracy;
    return keyed;
}

void closeFeetInch(Engine& en, Register& r) {
    EntryBuffer& e = en.Entry;
    double inches = fieldValue(e.secondText) + fieldValue(e.thirdText) / fractionDenominator(en);
    if (e.negative) inches = -inches;
    bool feet = Engine::isFeetFamily(e.unit);
    r.value = feet ? r.value * 12 + inches : r.value + inches;
    if (feet)
        r.unit = en.DecimalFeetInch ? 7 : 8;
    else
        r.unit = en.DecimalFeetInch ? 9 : 10;
    if (r.dim == 0) r.dim = 1; // a fraction is shown only for a linear value
}

void closeTwoDecimals(Engine& en, Register& r, const Digits& main) {
    const EntryBuffer& e = en.Entry;
    if (isLinearFeetOrInch(e)) en.DecimalFeetInch = true;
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
constexpr int kDigitUnits[10] = {0, 57, 59, 56, 54, 0, 53, 5, 52, 4};
// The fraction accuracy index of each digit's second function; -1 none.
constexpr int kDigitAccuracy[10] = {-1, 3, 0, 4, 1, -1, 5, -1, 2, -1};

bool currentValueIsLinear(const Engine& en) {
    if (en.EntryActive) return en.effectiveEntryDimension() == 1;
    return en.R[en.topCell()].dim == 1;
}

void setAccuracy(Engine& en, int index) {
    en.DenominatorAccuracy = index;
    if (en.clearedEntry()) {
        en.showAccuracy(index, U"FRAC");
        en.endEntry();
        en.updateDisplay();
        en.clearRegister(en.topCell());
        en.startEntry();
        en.clearBits(ks::Fresh);
        en.LastKey = kNoKey;
    }
    en.clearBits(ks::Conv);
}

void costOrWeightPerVolume(Engine& en) {
    if (en.convPending() && !en.freshOperand()) {
        en.copyRegister(en.topCell(), reg::X);
        if (en.R[reg::X].value == 0) en.ConvSequence = true;
    }
    if (en.ConvSequence) {
        en.raise(err::Unimplemented); // weight per volume: the estimators are not built yet
    }
    en.costKey();
}

// The label text of change sign's tape row: the label field (unless it only
// says CONV or holds the minus mark) and the annunciators.
Text tapeLabel(const Engine& en) {
    Text label = trimmed(en.lblDisplay[0]);
    Text annunciators = trimmed(en.lblDisplay[3]);
    if (label.empty() || label == U"_" || label == U"CONV") return annunciators;
    return label + U" " + annunciators;
}

// The displayed value as the tape writes it: sign, number, exponent mark and
// fraction.
Text tapeValue(const Engine& en) {
    Text number = trimmed(en.lblDisplay[1]);
    Text small = trimmed(en.lblDisplay[2]);
    Text label = trimmed(en.lblDisplay[0]);
    bool negative = en.DisplayNegative || (!label.empty() && label.back() == U'_');
    Text value = (negative && !startsWith(number, U"-")) ? U"-" : U"";
    value += number;
    size_t point = number.find(U'.');
    bool pointInside = point != Text::npos && point + 1 < number.size();
    if (!small.empty() && small.find(U'/') == Text::npos && pointInside) value += U"^ ";
    value += U" ";
    value += en.FractionText;
    return value;
}

} // namespace

// ===================================================================== keys

void Engine::startOrContinue() {
    setBits(ks::Fresh);
    const EntryBuffer& e = Entry;
    bool linear = !isSpecialUnit(e.unit) && e.dim <= 1;
    bool continues =
        EntryActive &&
        (e.unit == 0 || e.dms ||
         (linear && (((e.unit == kFeet || e.unit == kInch) && !e.point) || e.exponent)));
    if (!continues) startEntry();
}

void Engine::digitKey(int d) {
    ConvSequence = false;
    startOrContinue();
    switch (Entry.stage) {
    case stage::Denominator: digitIntoDenominator(Entry, d); break;
    case stage::Third: digitIntoThird(Entry, d); break;
    case stage::Second: digitIntoSecond(Entry, d); break;
    default: digitIntoMain(*this, d); break;
    }
}

void Engine::doubleZeroKey() {
    digitKey(0);
    digitKey(0);
}

void Engine::pointKey() {
    if (LastFunctionCode == kDmsFunction) { // repeated points keep toggling degrees and DMS
        degDmsKey();
        return;
    }
    EntryBuffer& e = Entry;
    if (EntryActive) {
        if (e.twoDecimals) return;
        if (e.point) {
            startDms(*this);
            return;
        }
        if (isLinearFeetOrInch(e)) return; // no decimal point after Feet or Inch
    }
    startOrContinue();
    e.point = true;
    if (e.mainText.empty()) e.mainText = "0";
    if (e.mainText.size() > 5) { // a long number keeps two decimals
        e.twoDecimals = true;
        e.stage = stage::Second;
    }
    e.mainText += '.';
}

void Engine::fractionBarKey() {
    if (rclPending()) {
        showAccuracy(DenominatorAccuracy, FixedFraction ? U"CN5T" : U"STD ");
        return;
    }
    if (!EntryActive) {
        copyRegister(topCell(), reg::X);
        const Register& x = R[reg::X];
        bool fraction = x.dim == 1 && (x.unit == 8 || x.unit == 10 ||
                                       ((x.unit == kInch || x.unit == kFeet) && !DecimalFeetInch));
        if (fraction) Show64ths = !Show64ths;
        return;
    }
    EntryBuffer& e = Entry;
    if (effectiveEntryDimension() > 1 || clearedEntry() || e.denominatorMark || e.point ||
        (e.unit != 0 && !e.feetMark && !e.inchMark) || (e.feetMark && e.mainText.size() > 4))
        return;
    if (e.feetMark) {
        e.unit = kFeet;
        if (e.stage == stage::Second) { // 5 Feet 3 / 8 is 5 feet 0 3/8 inches
            e.thirdText = e.secondText;
            e.secondText = " 0";
        }
    }
    if (e.unit == 0) { // 3 1 2 / 1 6 is 3 12/16 inches
        e.inchMark = true;
        e.dim = 1;
        e.unit = kInch;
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
    EntryActive = true;
}

void Engine::backspaceKey() {
    if (!EntryActive) return;
    EntryBuffer& e = Entry;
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
    if (step == Step::Main) backspaceMain(*this);
}

void Engine::changeSignKey() {
    if (EntryActive) {
        if (Entry.exponent)
            Entry.exponentNegative = !Entry.exponentNegative;
        else
            Entry.negative = !Entry.negative;
    } else {
        if (R[topCell()].op == op::Equals) ResultChanged = true;
        copyRegister(topCell(), reg::X);
        negate(reg::X);
        copyRegister(reg::X, topCell());
    }
    addTapeRow(U"10", tapeValue(*this), tapeLabel(*this), U"+/-", U"");
}

void Engine::exponentKey() {
    if (clearedEntry()) return;
    EntryBuffer& e = Entry;
    if (e.stage >= stage::Second) { // past the first number the key is the fraction bar
        fractionBarKey();
        return;
    }
    if (e.mainText.size() >= (e.point ? 8u : 7u)) raise(err::Entry);
    ExponentEnabled = true;
    writeModelBool("gbIsExponentEnabled-", true);
    if (!EntryActive) return; // the next digit starts a fresh number
    if (e.mainText.empty()) e.mainText = "0";
    e.stage = stage::Second;
    e.exponent = true;
}

void Engine::convDigitKey(int d) {
    if (d == 0) {
        costOrWeightPerVolume(*this);
        return;
    }
    if (d == 5) raise(err::Unimplemented); // studs on centre: the estimators are not built yet
    int accuracy = kDigitAccuracy[d];
    // A number being keyed has no chain yet; only an empty chain with no
    // number in hand means there is no value to give the unit to.
    if (accuracy >= 0 &&
        (currentValueIsLinear(*this) || clearedEntry() || (!EntryActive && ChainTop < 0))) {
        setAccuracy(*this, accuracy);
        return;
    }
    int unit = kDigitUnits[d];
    if ((isSpecialUnit(unit) || !EntryActive) && !convPending()) {
        UnitKeyPressed = false;
        return;
    }
    clearBits(ks::Conv);
    unitKey(unit);
}

void Engine::degDmsKey() {
    FunctionCode = kDmsFunction;
    clearBits(ks::Conv | ks::Rcl | ks::Store);
    if (EntryActive) closeIntoChain(op::None);
    copyRegister(topCell(), reg::X);
    toggleDegreeDms(reg::X);
    copyRegister(reg::X, topCell());
}

// ============================================================ the buffer

void Engine::startEntry() {
    EntryBuffer& e = Entry;
    e.mainText.clear();
    e.secondText.clear();
    e.thirdText.clear();
    e.denominatorText.clear();
    e.stage = stage::Main;
    e.point = e.feetMark = e.inchMark = e.denominatorMark = false;
    e.dms = e.exponent = e.exponentNegative = e.twoDecimals = e.negative = false;
    e.unit = e.dim = e.decimalsTyped = 0;
    EntryActive = true;
    setBits(ks::Fresh);
    PercentEntered = false;
}

// After a close: the stage and the other fields stay as they were.
void Engine::resetEntry() {
    EntryBuffer& e = Entry;
    e.mainText.clear();
    e.point = e.feetMark = e.inchMark = e.denominatorMark = false;
    e.dms = e.exponent = e.exponentNegative = e.twoDecimals = e.negative = false;
    e.unit = e.dim = e.decimalsTyped = 0;
    EntryActive = false;
}

int Engine::effectiveEntryDimension() const {
    if (isSpecialUnit(Entry.unit)) return UnitTable[Entry.unit].unitClass;
    if (Entry.unit != 0 && Entry.dim == 0) return 1;
    return Entry.dim;
}

void Engine::applyUnitToEntry(int u) {
    if (clearedEntry()) digitKey(0); // a unit on a cleared display is zero of that unit
    EntryBuffer& e = Entry;
    if (u == kBoardFeet) {
        e.unit = kBoardFeet;
        e.feetMark = e.inchMark = false;
        boardFeetStep(); // thickness x width x length in board feet
        return;
    }
    if (!isSpecialUnit(u)) e.dim = static_cast<int16_t>(UnitKeyRepeat ? e.dim % 3 + 1 : 1);
    if (!(u == kInch && e.unit == kFeet)) e.unit = static_cast<int16_t>(u);
    e.feetMark = e.inchMark = false;
    if (!e.twoDecimals) {
        e.feetMark = u == kFeet;
        e.inchMark = u == kInch;
    }
}

void Engine::closeEntry() {
    if (!EntryActive) return;
    const EntryBuffer& e = Entry;
    Register& r = R[reg::Entry];
    Digits main = readDigits(e.mainText);
    r.value = scaled(main.mantissa, -main.scale);
    if (e.negative) r.value = -r.value;
    r.dim = e.dim;
    r.unit = e.unit;
    r.dec = 0;
    r.op = op::None;
    r.group = 0;

    if (e.exponent) {
        closeExponent(*this, r, main);
        R[reg::X] = r;
        return;
    }
    if (e.dms) {
        closeDms(*this, r); // the degrees stay in the entry register only
        return;
    }
    if (e.dim < 2 && (e.feetMark || e.inchMark)) {
        if (!e.point) {
            closeFeetInch(*this, r);
            R[reg::X] = r;
            return;
        }
        DecimalFeetInch = true;
        r.unit = isFeetFamily(e.unit) ? 7 : 9;
    }
    if (e.twoDecimals) closeTwoDecimals(*this, r, main);
    if (r.unit != 0 && !isSpecialUnit(r.unit) && r.dim == 0) r.dim = 1;
    heldInInches(r);
    R[reg::X] = r;
}

void Engine::endEntry() {
    R[reg::X].dec = 0;
    if (ChainTop < 0) ChainTop = 0; // an empty chain gets its first cell
    copyRegister(reg::X, topCell());
    clearBits(ks::Fresh);
    EntryActive = false;
}

} // namespace rafterline
