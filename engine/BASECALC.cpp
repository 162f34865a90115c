// How units and dimensions combine: a length plus a length, a length times a
// length is an area, an area divided by a length is a length.
#include "Engine.h"

#include <cmath>

namespace rafterline {

void Engine::setNormalisationBits() {
    int ux = R[reg::X].unit, uy = R[reg::Y].unit;
    if (effectiveDimension(reg::X) == 0 || effectiveDimension(reg::Y) == 0) return;
    if (isMetric(ux) && isMetric(uy)) return;
    setBits(ks::Normalize);
    if (sameFamily(ux, uy)) setBits(ks::SameFamily);
}

void Engine::addOrSubtract(int code) {
    if (code != 0 && code != 1) raiseImpossible("vfnAddOrSubtract");
    Register& x = R[reg::X];
    Register& y = R[reg::Y];
    if (x.value == 0 && y.unit != 0) {
        x.unit = y.unit;
        x.dim = y.dim;
    }
    if (y.value == 0) {
        y.unit = x.unit;
        y.dim = x.dim;
    }
    if (x.dim == 1 && x.unit == 10 && y.unit == 8) x.unit = 8;
    if (!sameFamily(x.unit, y.unit)) convertYToX();
    if (effectiveDimension(reg::X) != effectiveDimension(reg::Y)) dimError();
    x.value = code == 0 ? x.value - y.value : x.value + y.value;
    roundX();
}

void Engine::multiplyXY() {
    setNormalisationBits();
    Register& x = R[reg::X];
    Register& y = R[reg::Y];
    if (hasSpecialUnit(reg::X) || hasSpecialUnit(reg::Y)) {
        if (x.unit == 0 || y.unit == 0) {
            if (x.unit != 0) convertYToX();
            x.value *= y.value;
            if (x.unit == 0) {
                x.unit = y.unit;
                x.dim = y.dim;
            }
            return;
        }
        if (isAngle(reg::X) || isAngle(reg::Y)) dimError();
        if (effectiveDimension(reg::X) + effectiveDimension(reg::Y) != 3) dimError();
        // Only an area times a length is left: acres become square feet first,
        // and the other factor is brought to the same unit before multiplying.
        bool acres = x.unit == 59 || y.unit == 59;
        if (hasSpecialUnit(reg::X)) toPlainDimension(reg::X, 2);
        if (hasSpecialUnit(reg::Y)) toPlainDimension(reg::Y, 2);
        convertYToX();
        x.value *= y.value;
        x.dim = 3;
        if (acres) convertUnit(reg::X, 60);
        return;
    }
    int s = x.dim + y.dim;
    if (s > 0 && x.dim == 0) x.unit = y.unit;
    if (s >= 4) dimError();
    convertYToX();
    x.value *= y.value;
    if (x.unit == 0) x.unit = y.unit;
    x.dim = static_cast<int16_t>(s);
    if (s == 0) x.unit = 0;
}

namespace {

void generalDivide(Engine& e) {
    Register& x = e.R[reg::X];
    Register& y = e.R[reg::Y];
    int d = x.dim - y.dim;
    if (d < 0) e.dimError();
    if (x.unit == 0) x.unit = y.unit;
    e.convertYToX();
    if (y.value == 0) e.raise(err::Math);
    x.value /= y.value;
    x.dim = static_cast<int16_t>(d);
    if (d == 0) x.unit = 0;
}

void plainQuotient(Engine& e) {
    Register& x = e.R[reg::X];
    if (e.R[reg::Y].value == 0) e.raise(err::Math);
    x.value /= e.R[reg::Y].value;
}

} // namespace

void Engine::divideXY() {
    setNormalisationBits();
    Register& x = R[reg::X];
    Register& y = R[reg::Y];
    if (!hasSpecialUnit(reg::X) && !hasSpecialUnit(reg::Y)) {
        generalDivide(*this);
        return;
    }
    if (isAngle(reg::Y)) {
        if (!isAngle(reg::X)) dimError();
        plainQuotient(*this);
        setUnitless(reg::X);
        return;
    }
    if (isPlain(reg::Y)) {
        plainQuotient(*this);
        return;
    }
    if (isAngle(reg::X)) {
        if (effectiveDimension(reg::Y) != 0) dimError();
        plainQuotient(*this);
        return;
    }
    if (effectiveDimension(reg::X) == effectiveDimension(reg::Y)) {
        // Two tons over a thousand pounds is 2, not 0.002: same class, same unit first.
        convertYToX();
        plainQuotient(*this);
        setUnitless(reg::X);
        return;
    }
    bool acreFeet = x.unit == 60;
    int target = 2;
    if (isWeightUnit(x.unit) && (y.unit == 59 || y.unit == 90))
        target = y.unit == 90 ? 6 : 2;
    else if (!hasSpecialUnit(reg::Y) && y.unit != 0)
        target = y.unit;
    if (hasSpecialUnit(reg::X) && !toPlainDimension(reg::X, target)) dimError();
    if (hasSpecialUnit(reg::Y) && !toPlainDimension(reg::Y, x.unit ? x.unit : 2)) dimError();
    generalDivide(*this);
    if (acreFeet && x.dim == 2) convertUnit(reg::X, 59);
}

void Engine::squareRoot() {
    Register& x = R[reg::X];
    if (x.value < 0) raise(err::Math);
    if (isPlain(reg::X)) {
        x.value = std::sqrt(x.value);
        return;
    }
    if (effectiveDimension(reg::X) != 2) dimError();
    if (hasSpecialUnit(reg::X)) toPlainDimension(reg::X, 2);
    x.value = std::sqrt(x.value);
    x.dim = 1;
}

} // namespace rafterline
