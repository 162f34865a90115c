// The arc solver. Its record of the last three of chord, rise and diameter
// stored says which two a recall solves from, as the triangle's does; when
// only one of them is known, a stored arc serves as the second.
#include "CSOLVE.h"

#include "CGLOBAL.h"
#include "OPERATE.h"
#include "SCALE.h"
#include "SOLVE.h"
#include "TRIG.h"

#include <cmath>
#include <optional>

namespace rafterline {

namespace {

// A difference of squares this far below zero is a rounding of zero.
constexpr double kNegligible = -0.0001;

// Below this a sine or a versine is a division by zero: the full turn's sine
// comes out a few units of the twelfth place off zero.
constexpr double kZeroRatio = 1e-10;

bool isLengthRegister(const Register& r) {
    return r.dim == dim::Linear && r.unit != unit::None && r.unit <= unit::LastLengthBased;
}

double rootOrZero(Machine& m, double v) {
    if (v < 0) {
        if (v < kNegligible) raise(m, err::Math);
        return 0;
    }
    return std::sqrt(v);
}

double divided(Machine& m, double a, double b) {
    if (std::fabs(b) < kZeroRatio) raise(m, err::Math);
    return a / b;
}

} // namespace

int workingUnit(const Machine& m, std::initializer_list<int> cells) {
    for (int c : cells)
        if (isLengthRegister(m.R[c])) return m.R[c].unit;
    return unit::None;
}

double inchesOf(const Machine& m, const Register& r, int u) {
    double v = std::fabs(r.value);
    int from = r.unit;
    if (from == unit::None || from > unit::LastLengthBased) {
        if (u == unit::None) return v;
        // a plain number counts in the working unit, as a unit adopted does
        if (isFeetFamily(u)) v *= feetFactor(dim::Linear);
        from = u;
    }
    const UnitEntry& e = unitEntry(m, from);
    for (int i = 0; i < std::max<int>(r.dim, 1); ++i)
        v = e.multiply ? v * e.factor : v / e.factor;
    return v;
}

Register measureIn(Machine& m, double inches, int dimension, int u) {
    if (!std::isfinite(inches)) raise(m, err::Math);
    Register r;
    r.op = op::None;
    r.value = inches;
    if (u != unit::None) {
        const UnitEntry& e = unitEntry(m, u);
        for (int i = 0; i < dimension; ++i)
            r.value = e.multiply ? r.value / e.factor : r.value * e.factor;
        r.unit = static_cast<int16_t>(u);
        r.dim = static_cast<int16_t>(dimension);
    }
    r.value = round12(r.value);
    return r;
}

double ArcAngle(Machine& m) {
    const Register& a = m.R[reg::Arc];
    double theta = std::fabs(a.value);
    if (isLengthRegister(a)) {
        const int u = workingUnit(m, {reg::Arc, reg::Diameter});
        const double d = inchesOf(m, reg::Diameter, u);
        theta = round12(divided(m, inchesOf(m, reg::Arc, u) * arc::FullTurn, arc::Pi * d));
    }
    if (theta > arc::FullTurn) raise(m, err::Entry);
    m.arcs.MajorArc = theta > 180;
    return theta;
}

namespace {

enum class Pair { None, ChordRise, ChordDiameter, ChordArc, RiseDiameter, RiseArc, DiameterArc };

// The firmware's order: the newest is the chord, the partner is the chord,
// the newest is the rise, the partner is the rise, the diameter with the arc.
// A partner of -1 is the arc.
Pair pairOf(int newest, int partner) {
    if (newest == reg::Run) {
        if (partner == reg::Rise) return Pair::ChordRise;
        if (partner == reg::Diameter) return Pair::ChordDiameter;
        if (partner == -1) return Pair::ChordArc;
    }
    if (partner == reg::Run) {
        if (newest == reg::Rise) return Pair::ChordRise;
        if (newest == reg::Diameter) return Pair::ChordDiameter;
    }
    if (newest == reg::Rise) {
        if (partner == reg::Diameter) return Pair::RiseDiameter;
        if (partner == -1) return Pair::RiseArc;
    }
    if (partner == reg::Rise && newest == reg::Diameter) return Pair::RiseDiameter;
    if (newest == reg::Diameter && partner == -1) return Pair::DiameterArc;
    return Pair::None;
}

// What a solve found, in inches of the working unit; written only once all is known.
struct ArcResult {
    std::optional<double> chord, rise, diameter, angle;
};

// θ = 2·asin(c ÷ d), the major arc's when the rise passes the centre.
void angleRule(Machine& m, ArcResult& r, double c, double h, double d) {
    if (d == 0 || c / d > 1) return;
    double theta = 2 * Arcsine(m, round12(c / d));
    if (d - 2 * h < 0) theta = arc::FullTurn - theta;
    r.angle = round12(theta);
}

} // namespace

void SolveArc(Machine& m, int target) {
    KnownRecord& k = m.solver.ArcKnowns;
    if (target != -1) copyRegister(m, target, reg::X);
    if (!k.Changed || (target != -1 && target == k.Newest) || k.Newest == -1) return;
    int partner = (target != -1 && target == k.Middle) ? k.Oldest : k.Middle;
    const bool arcStored = m.R[reg::Arc].value != 0;
    if (partner == -1 && !(k.Middle == -1 && arcStored)) return;
    const Pair pair = pairOf(k.Newest, partner);
    if (pair == Pair::None) return;
    const bool arcIsLength = isLengthRegister(m.R[reg::Arc]);

    // The diameter takes the unit of the chord or rise it comes from, they
    // take the diameter's.
    int u = unit::None;
    switch (pair) {
    case Pair::ChordRise: u = workingUnit(m, {k.Newest, partner}); break;
    case Pair::ChordDiameter: u = workingUnit(m, {reg::Diameter, reg::Run}); break;
    case Pair::RiseDiameter: u = workingUnit(m, {reg::Diameter, reg::Rise}); break;
    case Pair::ChordArc: u = workingUnit(m, {reg::Run}); break;
    case Pair::RiseArc: u = workingUnit(m, {reg::Rise}); break;
    default: u = workingUnit(m, {reg::Diameter, reg::Arc}); break;
    }
    const double c = inchesOf(m, reg::Run, u);
    const double h = inchesOf(m, reg::Rise, u);
    const double d = inchesOf(m, reg::Diameter, u);

    ArcResult r;
    switch (pair) {
    case Pair::ChordRise: {
        const double dia = round12(divided(m, 4 * h * h + c * c, 4 * h));
        r.diameter = dia;
        angleRule(m, r, c, h, dia);
        break;
    }
    case Pair::ChordDiameter: {
        const double rise = round12((d - rootOrZero(m, round12(d * d - c * c))) / 2);
        r.rise = rise;
        angleRule(m, r, c, rise, d);
        break;
    }
    case Pair::RiseDiameter: {
        const double chord = round12(2 * rootOrZero(m, round12((d - h) * h)));
        r.chord = chord;
        angleRule(m, r, chord, h, d);
        break;
    }
    case Pair::ChordArc: {
        if (arcIsLength) return; // a chord and an arc length have no closed form
        const double half = ArcAngle(m) / 2;
        const double dia = round12(divided(m, c, Sine(m, half)));
        r.diameter = dia;
        r.rise = round12(dia * (1 - Cosine(m, half)) / 2);
        break;
    }
    case Pair::RiseArc: {
        if (arcIsLength) return;
        const double half = ArcAngle(m) / 2;
        const double dia = round12(divided(m, 2 * h, 1 - Cosine(m, half)));
        r.diameter = dia;
        r.chord = round12(2 * rootOrZero(m, round12((dia - h) * h)));
        break;
    }
    case Pair::DiameterArc: {
        if (d == 0) return;
        const double half = ArcAngle(m) / 2;
        r.rise = round12(d * (1 - Cosine(m, half)) / 2);
        r.chord = round12(d * Sine(m, half));
        break;
    }
    case Pair::None: return;
    }

    if (r.diameter) m.R[reg::Diameter] = measureIn(m, *r.diameter, dim::Linear, u);
    for (auto [cell, value] : {std::pair{reg::Run, r.chord}, std::pair{reg::Rise, r.rise}}) {
        if (!value) continue;
        m.R[cell] = measureIn(m, *value, dim::Linear, u);
        noteKnown(m.solver.TriangleKnowns, cell);
    }
    if (r.angle) {
        Register a;
        a.op = op::None;
        a.value = *r.angle;
        m.R[reg::Arc] = a;
        m.arcs.MajorArc = *r.angle > 180;
    }
    k.Changed = false;
    if (target != -1) copyRegister(m, target, reg::X);
}

} // namespace rafterline
