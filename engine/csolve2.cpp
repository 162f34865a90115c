// The Arc key's steps. Every step is worked out from the diameter and the
// arc as they stand, so that the chord, the areas and the rise shown always
// belong to the arc shown, whatever was solved before.
#include "csolve2.h"

#include "BASECALC.h"
#include "CGLOBAL.h"
#include "CSOLVE.h"
#include "OPERATE.h"
#include "SOLVE.h"
#include "TRIG.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rafterline {

namespace {

constexpr int kArcSteps = 7;
constexpr int kArchListStep = 6;
// Heights this close to zero, relative to the radius, are zero.
constexpr double kOnTheEnd = 1e-9;

bool arcIsLength(const Machine& m) {
    const Register& a = m.R[reg::Arc];
    return a.dim == dim::Linear && a.unit != unit::None;
}

// Lengths and areas of the arc come out in the arc's unit when it is a
// length, otherwise in the diameter's.
int resultUnit(const Machine& m) {
    return arcIsLength(m) ? workingUnit(m, {reg::Arc, reg::Diameter})
                          : workingUnit(m, {reg::Diameter});
}

void show(Machine& m, const Register& r, const char32_t* label) {
    m.R[reg::X] = r;
    absolute(m, reg::X);
    m.key.DisplayLabel = label;
}

// An area of the arc is a product of lengths in the result unit: it is shown
// in the preferred area unit as a product keyed by hand is, and one of
// metric lengths stays metric.
void showArea(Machine& m, double squareInches, int u, const char32_t* label) {
    show(m, measureIn(m, squareInches, dim::Area, u), label);
    const int lengths = arcIsLength(m) ? reg::Arc : reg::Diameter;
    setNormalisationBits(m, lengths, lengths);
}

struct Segment {
    double theta, d, chord, rise; // degrees, inches of the result unit
};

Segment segment(Machine& m, int u) {
    Segment s;
    s.theta = ArcAngle(m);
    s.d = inchesOf(m, reg::Diameter, u);
    const double half = s.theta / 2;
    s.chord = s.d * Sine(m, half);
    s.rise = s.d * (1 - Cosine(m, half)) / 2;
    return s;
}

double sectorArea(const Segment& s) {
    return s.theta / arc::FullTurn * arc::Pi * s.d * s.d / 4;
}

void showStep(Machine& m, int step);

void showArc(Machine& m) {
    Register a = m.R[reg::Arc];
    if (a.dim == dim::Plain && a.unit == unit::None) a.unit = unit::Degree;
    show(m, a, U"ARC ");
}

void showOtherForm(Machine& m) {
    if (arcIsLength(m)) {
        Register a;
        a.op = op::None;
        a.value = ArcAngle(m);
        a.unit = unit::Degree;
        show(m, a, U"ARC ");
        return;
    }
    const int u = workingUnit(m, {reg::Diameter});
    const double length = ArcAngle(m) * arc::Pi * inchesOf(m, reg::Diameter, u) / arc::FullTurn;
    show(m, measureIn(m, length, dim::Linear, u), U"ARC ");
}

// The stud list starts only where it ends: under a minor arc, whose studs
// shorten towards its ends, and with a spacing that moves each stud on.
void startArchList(Machine& m) {
    const int u = resultUnit(m);
    const Segment s = segment(m, u);
    const bool offered = !m.arcs.MajorArc && m.R[reg::Diameter].dim == dim::Linear &&
                         m.R[reg::Diameter].unit != unit::None && m.R[reg::StudSpacing].value != 0;
    if (!offered) {
        m.key.RepeatCount = 0;
        showStep(m, 0);
        return;
    }
    m.R[reg::ArchRise] = measureIn(m, s.rise, dim::Linear, u);
    setPlain(m, reg::StudCounter, 0);
    m.R[reg::StudCounter].op = op::None;
    m.arcs.ArchListActive = true;
    show(m, m.R[reg::StudSpacing], U"OC  ");
    m.display.DisplayFlags[df::Stored] = true;
}

void showStep(Machine& m, int step) {
    const int u = resultUnit(m);
    switch (step) {
    case 0: showArc(m); break;
    case 1: showOtherForm(m); break;
    case 2:
        if (m.R[reg::Arc].value == 0)
            show(m, m.R[reg::Run], U"CORD");
        else
            show(m, measureIn(m, segment(m, u).chord, dim::Linear, u), U"CORD");
        break;
    case 3: {
        const Segment s = segment(m, u);
        const double area = sectorArea(s) - s.chord * (s.d / 2 - s.rise) / 2;
        showArea(m, area, u, U"SEG ");
        break;
    }
    case 4: showArea(m, sectorArea(segment(m, u)), u, U"PIE "); break;
    case 5: {
        const Register rise = measureIn(m, segment(m, u).rise, dim::Linear, u);
        m.R[reg::ArchRise] = m.R[reg::StudCounter] = rise;
        show(m, rise, U"RISE");
        break;
    }
    default: startArchList(m); break;
    }
}

// The label of the stud: AW1, AW12, and the last four characters beyond.
Text studLabel(int n) {
    std::string s = "AW" + std::to_string(n);
    if (s.size() > 4) s = s.substr(s.size() - 4);
    return Text(s.begin(), s.end());
}

void endArchList(Machine& m, int repeatCount) {
    m.arcs.ArchListActive = false;
    m.key.RepeatCount = repeatCount;
}

// One stud under the arch, k spacings from its centre line: its height is
// the segment rise less the circle's drop at that distance.
void archStep(Machine& m) {
    const int u = resultUnit(m);
    const double counter = m.R[reg::StudCounter].value;
    const double k = (std::isfinite(counter) && counter > 0 ? std::floor(counter) : 0) + 1;
    setPlain(m, reg::StudCounter, k);
    m.R[reg::StudCounter].op = op::None;
    const double r = inchesOf(m, reg::Diameter, u) / 2;
    const double x = k * inchesOf(m, reg::StudSpacing, u);
    const double h = inchesOf(m, reg::ArchRise, u);
    const double under = r * r - x * x;
    double hk = round12(h - (r - (under > 0 ? std::sqrt(under) : 0)));
    // A stud that stands on the arc's very end is the last one, not a rounding past it.
    if (hk < 0 && hk > -kOnTheEnd * std::max(r, 1.0)) hk = 0;
    // Past the radius the circle has no height to measure: under a half
    // circle the drop there would read as a stud of the full rise standing
    // outside the opening, which no minor arc's half-chord reaches.
    const bool pastTheRadius = x > r * (1 + kOnTheEnd);
    if (hk < 0 || pastTheRadius) {
        // beyond the arc's end: the list is over and the arc is shown again
        endArchList(m, 0);
        showStep(m, 0);
        return;
    }
    const double shown =
        m.prefs.ArchStudInside ? hk : std::fabs(h + inchesOf(m, reg::BaseHeight, u) - hk);
    show(m, measureIn(m, shown, dim::Linear, u), U"    ");
    m.key.DisplayLabel = studLabel(m.key.RepeatCount - kArchListStep);
    if (hk == 0) endArchList(m, kArchListStep);
}

} // namespace

void arcKey(Machine& m) {
    const int mode = pressMode(m);
    if (mode & solve::Recall) m.key.RepeatCount = 0;
    const Register old = m.R[reg::Arc];
    StorePitch(m, reg::Arc, dim::Linear);
    if (mode & solve::Store) {
        Register& a = m.R[reg::Arc];
        if (a.dim == dim::Plain && std::fabs(a.value) > arc::FullTurn) {
            a = old;
            raise(m, err::Entry);
        }
        a.value = std::fabs(a.value);
        a.op = op::None;
        m.key.RepeatCount = 0;
    }
    m.key.ResultShown = true;
    if (m.key.RepeatCount == 0) {
        m.arcs.ArchListActive = false;
        if (arcIsLength(m) && isPlain(m, reg::Diameter)) {
            Register& d = m.R[reg::Diameter];
            d.unit = m.R[reg::Arc].unit;
            d.dim = dim::Linear;
            if (isFeetFamily(d.unit)) d.value *= 12; // the number is read as feet
        }
    }
    if (!(mode & solve::Store) && m.solver.ArcKnowns.Changed) SolveArc(m, -1);
    if (m.arcs.ArchListActive && m.key.RepeatCount > kArchListStep) {
        archStep(m);
        return;
    }
    m.key.RepeatCount %= kArcSteps;
    showStep(m, m.key.RepeatCount);
}

} // namespace rafterline
