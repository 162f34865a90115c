// How units and dimensions combine: a length plus a length, a length times a
// length is an area, an area divided by a length is a length.
#include "BASECALC.h"

#include "CGLOBAL.h"
#include "MEASURE.h"
#include "OPERATE.h"
#include "SCALE.h"

#include <cmath>

namespace rafterline {

void setNormalisationBits(Machine& m) {
    int ux = m.R[reg::X].unit, uy = m.R[reg::Y].unit;
    if (effectiveDimension(m, reg::X) == 0 || effectiveDimension(m, reg::Y) == 0) return;
    if (isMetric(ux) && isMetric(uy)) return;
    setBits(m, ks::Normalize);
    if (sameFamily(ux, uy)) setBits(m, ks::SameFamily);
}

void addOrSubtract(Machine& m, int code) {
    if (code != 0 && code != 1) raiseImpossible(m, "vfnAddOrSubtract");
    Register& x = m.R[reg::X];
    Register& y = m.R[reg::Y];
    if (x.value == 0 && y.unit != 0) {
        x.unit = y.unit;
        x.dim = y.dim;
    }
    if (y.value == 0) {
        y.unit = x.unit;
        y.dim = x.dim;
    }
    if (x.dim == 1 && x.unit == 10 && y.unit == 8) x.unit = 8;
    if (!sameFamily(x.unit, y.unit)) convertYToX(m);
    if (effectiveDimension(m, reg::X) != effectiveDimension(m, reg::Y)) dimError(m);
    x.value = code == 0 ? x.value - y.value : x.value + y.value;
    roundX(m);
}

void multiplyXY(Machine& m) {
    setNormalisationBits(m);
    Register& x = m.R[reg::X];
    Register& y = m.R[reg::Y];
    if (hasSpecialUnit(m, reg::X) || hasSpecialUnit(m, reg::Y)) {
        if (x.unit == 0 || y.unit == 0) {
            if (x.unit != 0) convertYToX(m);
            x.value *= y.value;
            if (x.unit == 0) {
                x.unit = y.unit;
                x.dim = y.dim;
            }
            return;
        }
        if (isAngle(m, reg::X) || isAngle(m, reg::Y)) dimError(m);
        if (effectiveDimension(m, reg::X) + effectiveDimension(m, reg::Y) != 3) dimError(m);
        // Only an area times a length is left: acres become square feet first,
        // and the other factor is brought to the same unit before multiplying.
        bool acres = x.unit == 59 || y.unit == 59;
        if (hasSpecialUnit(m, reg::X)) toPlainDimension(m, reg::X, 2);
        if (hasSpecialUnit(m, reg::Y)) toPlainDimension(m, reg::Y, 2);
        convertYToX(m);
        x.value *= y.value;
        x.dim = 3;
        if (acres) convertUnit(m, reg::X, 60);
        return;
    }
    int s = x.dim + y.dim;
    if (s > 0 && x.dim == 0) x.unit = y.unit;
    if (s >= 4) dimError(m);
    convertYToX(m);
    x.value *= y.value;
    if (x.unit == 0) x.unit = y.unit;
    x.dim = static_cast<int16_t>(s);
    if (s == 0) x.unit = 0;
}

namespace {

void generalDivide(Machine& e) {
    Register& x = e.R[reg::X];
    Register& y = e.R[reg::Y];
    int d = x.dim - y.dim;
    if (d < 0) dimError(e);
    if (x.unit == 0) x.unit = y.unit;
    convertYToX(e);
    if (y.value == 0) raise(e, err::Math);
    x.value /= y.value;
    x.dim = static_cast<int16_t>(d);
    if (d == 0) x.unit = 0;
}

void plainQuotient(Machine& e) {
    Register& x = e.R[reg::X];
    if (e.R[reg::Y].value == 0) raise(e, err::Math);
    x.value /= e.R[reg::Y].value;
}

} // namespace

void divideXY(Machine& m) {
    setNormalisationBits(m);
    Register& x = m.R[reg::X];
    Register& y = m.R[reg::Y];
    if (!hasSpecialUnit(m, reg::X) && !hasSpecialUnit(m, reg::Y)) {
        generalDivide(m);
        return;
    }
    if (isAngle(m, reg::Y)) {
        if (!isAngle(m, reg::X)) dimError(m);
        plainQuotient(m);
        setUnitless(m, reg::X);
        return;
    }
    if (isPlain(m, reg::Y)) {
        plainQuotient(m);
        return;
    }
    if (isAngle(m, reg::X)) {
        if (effectiveDimension(m, reg::Y) != 0) dimError(m);
        plainQuotient(m);
        return;
    }
    if (effectiveDimension(m, reg::X) == effectiveDimension(m, reg::Y)) {
        // Two tons over a thousand pounds is 2, not 0.002: same class, same unit first.
        convertYToX(m);
        plainQuotient(m);
        setUnitless(m, reg::X);
        return;
    }
    bool acreFeet = x.unit == 60;
    int target = 2;
    if (isWeightUnit(m, x.unit) && (y.unit == 59 || y.unit == 90))
        target = y.unit == 90 ? 6 : 2;
    else if (!hasSpecialUnit(m, reg::Y) && y.unit != 0)
        target = y.unit;
    if (hasSpecialUnit(m, reg::X) && !toPlainDimension(m, reg::X, target)) dimError(m);
    if (hasSpecialUnit(m, reg::Y) && !toPlainDimension(m, reg::Y, x.unit ? x.unit : 2)) dimError(m);
    generalDivide(m);
    if (acreFeet && x.dim == 2) convertUnit(m, reg::X, 59);
}

void squareRoot(Machine& m) {
    Register& x = m.R[reg::X];
    if (x.value < 0) raise(m, err::Math);
    if (isPlain(m, reg::X)) {
        x.value = std::sqrt(x.value);
        return;
    }
    if (effectiveDimension(m, reg::X) != 2) dimError(m);
    if (hasSpecialUnit(m, reg::X)) toPlainDimension(m, reg::X, 2);
    x.value = std::sqrt(x.value);
    x.dim = 1;
}

} // namespace rafterline
