// The circle keys. The diameter is always kept as a diameter, also when a
// radius is keyed, and it enters the arc solver's record like a chord or a
// rise does, so that a circle keyed once serves the arc too.
#include "circle.h"

#include "BASECALC.h"
#include "CGLOBAL.h"
#include "CSOLVE.h"
#include "OPERATE.h"
#include "SOLVE.h"

#include <cmath>

namespace rafterline {

namespace {

void showMeasure(Machine& m, double inches, int dimension, int u, const char32_t* label) {
    m.R[reg::X] = measureIn(m, inches, dimension, u);
    m.key.DisplayLabel = label;
    m.key.ResultShown = true;
}

void keepDiameter(Machine& m) {
    MarkKnown(m, reg::Diameter, m.solver.ArcKnowns);
    m.R[reg::Diameter].op = op::None;
    m.solver.ArcMode = true;
}

// One press of Col/Cone: the column's volume and side, the cone's volume and
// side, over the diameter and the height.
void columnConeStep(Machine& m) {
    const int heightCell = m.board.ModelType == model::ProTrig ? reg::Rise : reg::RoomHeight;
    // A plain number takes the other's unit; the pair then decides the unit
    // the result is brought to, as a product keyed by hand is.
    copyRegister(m, reg::Diameter, reg::X);
    copyRegister(m, heightCell, reg::Y);
    adoptUnit(m, reg::X, reg::Y);
    adoptUnit(m, reg::Y, reg::X);
    setNormalisationBits(m);
    const int u = workingUnit(m, {reg::X, reg::Y});
    const double d = inchesOf(m, reg::X, u);
    const double height = inchesOf(m, reg::Y, u);
    const double r = d / 2;
    const double column = arc::Pi * d * d / 4 * height;
    switch (m.key.RepeatCount % 4) {
    case 0: showMeasure(m, column, dim::Volume, u, U"COL "); break;
    case 1: showMeasure(m, arc::Pi * d * height, dim::Area, u, U"COL "); break;
    case 2: showMeasure(m, column / 3, dim::Volume, u, U"CONE"); break;
    default:
        showMeasure(m, arc::Pi * r * std::sqrt(r * r + height * height), dim::Area, u, U"CONE");
        break;
    }
}

} // namespace

void circKey(Machine& m) {
    if (m.key.ConvSequence) {
        columnConeStep(m);
        return;
    }
    const int mode = pressMode(m);
    if (mode & solve::Recall) m.key.RepeatCount = 0;
    StoreOrRecall(m, reg::Diameter, dim::Linear);
    if (mode & solve::Store) {
        absolute(m, reg::X);
        keepDiameter(m);
        m.key.RepeatCount = 0;
    } else if ((mode & solve::Solve) && m.key.RepeatCount == 0) {
        SolveArc(m, reg::Diameter);
    }
    const int u = workingUnit(m, {reg::Diameter});
    const double d = inchesOf(m, reg::Diameter, u);
    switch (m.key.RepeatCount % 3) {
    case 0: showMeasure(m, d, dim::Linear, u, U"DIA "); break;
    case 1:
        showMeasure(m, arc::Pi * d * d / 4, dim::Area, u, U"AREA");
        // a product of the diameter with itself: shown in the preferred area
        // unit as a product keyed by hand is
        setNormalisationBits(m, reg::Diameter, reg::Diameter);
        break;
    default: showMeasure(m, arc::Pi * d, dim::Linear, u, U"CIRC"); break;
    }
}

void radiusKey(Machine& m) {
    // the next press of any key starts its own sequence
    m.key.LastKey = kPiKey;
    m.key.DisplayLabel = U"RAD ";
    const int mode = pressMode(m);
    StoreOrRecall(m, reg::Diameter, dim::Linear);
    if (mode & solve::Store) {
        m.R[reg::X].value = std::fabs(2 * m.R[reg::X].value);
        keepDiameter(m);
    } else if (mode & solve::Solve) {
        SolveArc(m, reg::Diameter);
    }
    const int u = workingUnit(m, {reg::Diameter});
    showMeasure(m, inchesOf(m, reg::Diameter, u) / 2, dim::Linear, u, U"RAD ");
}

void columnConeKey(Machine& m) {
    m.key.ConvSequence = true;
    m.key.RepeatCount = 0;
    columnConeStep(m);
}

} // namespace rafterline
