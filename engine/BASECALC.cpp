// How units and dimensions combine: a length plus a length, a length times a
// length is an area, an area divided by a length is a length.
#include "BASECALC.h"

#include "CGLOBAL.h"
#include "MEASURE.h"
#include "OPERATE.h"
#include "SCALE.h"

#include <cmath>

namespace rafterline {

// Marks a result for normalisation unless either operand's effective dimension is plain or both
// units are metric; SameFamily is added when the units are both of the feet family, both of the
// inch family, or equal. For example, Feet times Inch is marked Normalize but not SameFamily.
void setNormalisationBits(Machine& m, int a, int b) {
    int ua = m.R[a].unit, ub = m.R[b].unit;
    if (effectiveDimension(m, a) == dim::Plain || effectiveDimension(m, b) == dim::Plain) return;
    if (isMetric(ua) && isMetric(ub)) return;
    setBits(m, ks::Normalize);
    if (sameFamily(ua, ub)) setBits(m, ks::SameFamily);
}

void setNormalisationBits(Machine& m) {
    setNormalisationBits(m, reg::X, reg::Y);
}

bool tryAddOrSubtract(Machine& m, int code) {
    if (code != op::Sub && code != op::Add) raiseImpossible(m, "vfnAddOrSubtract");
    Register& x = m.R[reg::X];
    Register& y = m.R[reg::Y];
    // A zero operand takes the other's unit and dimension first, so 0 + 5 Feet adds instead of
    // failing the dimension check below. A zero X only adopts a real unit of Y; a zero Y always
    // adopts X's.
    if (x.value == 0 && y.unit != unit::None) {
        x.unit = y.unit;
        x.dim = y.dim;
    }
    if (y.value == 0) {
        y.unit = x.unit;
        y.dim = x.dim;
    }
    // Relabelling an inch-fraction length as feet-inch makes the families match, so Y is not
    // converted.
    if (x.dim == dim::Linear && x.unit == unit::InchFraction && y.unit == unit::FeetInch)
        x.unit = unit::FeetInch;
    if (!sameFamily(x.unit, y.unit) && !tryConvertYToX(m)) return false;
    if (effectiveDimension(m, reg::X) != effectiveDimension(m, reg::Y)) return failDim(m);
    x.value = code == op::Sub ? x.value - y.value : x.value + y.value;
    return tryRoundX(m);
}

// Units above the length-based ones (effectiveDimension reads their class from the unit table) go
// one of three ways. A plain factor only scales, and a unitless X takes Y's unit. Angles fail.
// Otherwise only an area times a length is accepted.
bool tryMultiplyXY(Machine& m) {
    setNormalisationBits(m);
    Register& x = m.R[reg::X];
    Register& y = m.R[reg::Y];
    if (hasSpecialUnit(m, reg::X) || hasSpecialUnit(m, reg::Y)) {
        if (x.unit == unit::None || y.unit == unit::None) {
            if (x.unit != unit::None && !tryConvertYToX(m)) return false;
            x.value *= y.value;
            if (x.unit == unit::None) {
                x.unit = y.unit;
                x.dim = y.dim;
            }
            return true;
        }
        if (isAngle(m, reg::X) || isAngle(m, reg::Y)) return failDim(m);
        if (effectiveDimension(m, reg::X) + effectiveDimension(m, reg::Y) != dim::Volume)
            return failDim(m);
        // Only an area times a length is left: acres become square feet first,
        // and the other factor is brought to the same unit before multiplying.
        bool acres = x.unit == unit::Acre || y.unit == unit::Acre;
        if (hasSpecialUnit(m, reg::X)) toPlainDimension(m, reg::X, unit::Feet);
        if (hasSpecialUnit(m, reg::Y)) toPlainDimension(m, reg::Y, unit::Feet);
        if (!tryConvertYToX(m)) return false;
        x.value *= y.value;
        x.dim = dim::Volume;
        return !acres || tryConvertUnit(m, reg::X, unit::AcreFoot);
    }
    // Ordinary units add their dimensions: an area (2) times a length (1) is a volume (3). Two
    // areas reach 4 and fail. A sum of 0 is a plain number with no unit.
    int s = x.dim + y.dim;
    if (s > 0 && x.dim == dim::Plain) x.unit = y.unit;
    if (s >= 4) return failDim(m);
    if (!tryConvertYToX(m)) return false;
    x.value *= y.value;
    if (x.unit == unit::None) x.unit = y.unit;
    x.dim = static_cast<int16_t>(s);
    if (s == dim::Plain) x.unit = unit::None;
    return true;
}

namespace {

// A negative dimension difference, such as a length over an area, fails. Y is converted to X's
// unit before the zero check, so the check sees the converted value.
[[nodiscard]] bool generalDivide(Machine& e) {
    Register& x = e.R[reg::X];
    Register& y = e.R[reg::Y];
    int d = x.dim - y.dim;
    if (d < 0) return failDim(e);
    if (x.unit == unit::None) x.unit = y.unit;
    if (!tryConvertYToX(e)) return false;
    if (y.value == 0) return fail(e, err::Math);
    x.value /= y.value;
    x.dim = static_cast<int16_t>(d);
    if (d == dim::Plain) x.unit = unit::None;
    return true;
}

// Divides the values alone; the caller decides the result's unit and dimension.
[[nodiscard]] bool plainQuotient(Machine& e) {
    Register& x = e.R[reg::X];
    if (e.R[reg::Y].value == 0) return fail(e, err::Math);
    x.value /= e.R[reg::Y].value;
    return true;
}

} // namespace

bool tryDivideXY(Machine& m) {
    setNormalisationBits(m);
    Register& x = m.R[reg::X];
    Register& y = m.R[reg::Y];
    // Without special units the dimensions simply subtract in generalDivide.
    if (!hasSpecialUnit(m, reg::X) && !hasSpecialUnit(m, reg::Y)) return generalDivide(m);
    if (isAngle(m, reg::Y)) {
        if (!isAngle(m, reg::X)) return failDim(m);
        if (!plainQuotient(m)) return false;
        setUnitless(m, reg::X);
        return true;
    }
    if (isPlain(m, reg::Y)) return plainQuotient(m);
    if (isAngle(m, reg::X)) {
        if (effectiveDimension(m, reg::Y) != dim::Plain) return failDim(m);
        return plainQuotient(m);
    }
    if (effectiveDimension(m, reg::X) == effectiveDimension(m, reg::Y)) {
        // Two tons over a thousand pounds is 2, not 0.002: same class, same unit first.
        if (!tryConvertYToX(m) || !plainQuotient(m)) return false;
        setUnitless(m, reg::X);
        return true;
    }
    // An acre-foot divided down to an area is turned back into acres at the end. The target unit
    // for X's plain form is chosen here. A weight over an acre goes to feet, and a weight over
    // OtherMetric90 goes to metres. Any other Y with an ordinary unit sets the unit itself;
    // otherwise feet.
    bool acreFeet = x.unit == unit::AcreFoot;
    int target = unit::Feet;
    if (isWeightUnit(m, x.unit) && (y.unit == unit::Acre || y.unit == unit::OtherMetric90))
        target = y.unit == unit::OtherMetric90 ? unit::Meter : unit::Feet;
    else if (!hasSpecialUnit(m, reg::Y) && y.unit != unit::None)
        target = y.unit;
    if (hasSpecialUnit(m, reg::X) && !toPlainDimension(m, reg::X, target)) return failDim(m);
    if (hasSpecialUnit(m, reg::Y) && !toPlainDimension(m, reg::Y, x.unit ? x.unit : unit::Feet))
        return failDim(m);
    if (!generalDivide(m)) return false;
    return !(acreFeet && x.dim == dim::Area) || tryConvertUnit(m, reg::X, unit::Acre);
}

// A negative value is always a MATH error. Of values with units, only an area has a root: a
// special area is first brought to square feet, and the root is a length in that unit.
bool trySquareRoot(Machine& m) {
    Register& x = m.R[reg::X];
    if (x.value < 0) return fail(m, err::Math);
    if (isPlain(m, reg::X)) {
        x.value = std::sqrt(x.value);
        return true;
    }
    if (effectiveDimension(m, reg::X) != dim::Area) return failDim(m);
    if (hasSpecialUnit(m, reg::X)) toPlainDimension(m, reg::X, unit::Feet);
    x.value = std::sqrt(x.value);
    x.dim = dim::Linear;
    return true;
}

// The throwing forms: each turns its try form's false into raise() with the error code already
// set.
void addOrSubtract(Machine& m, int code) {
    raiseIfFailed(m, tryAddOrSubtract(m, code));
}
void multiplyXY(Machine& m) {
    raiseIfFailed(m, tryMultiplyXY(m));
}
void divideXY(Machine& m) {
    raiseIfFailed(m, tryDivideXY(m));
}
void squareRoot(Machine& m) {
    raiseIfFailed(m, trySquareRoot(m));
}

} // namespace rafterline
