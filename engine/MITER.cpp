// The compound miter. The corner (or a number of sides of a regular polygon)
// and the molding's spring angle give the saw's miter and bevel:
//   tan(miter) = sin(spring) / tan(corner / 2)
//   sin(bevel) = cos(spring) × cos(corner / 2)
#include "MITER.h"

#include "CGLOBAL.h"
#include "OPERATE.h"
#include "SETTINGS.h"
#include "SOLVE.h"
#include "TRIG.h"

#include <cmath>

namespace rafterline {

namespace {

// The largest number of sides a plain corner is read as; from 25 on it is an angle.
constexpr double kSidesLimit = 25;

bool wholeMultipleOf(double a, double of) {
    return a == std::trunc(a) && std::fmod(a, of) == 0;
}

void showDegrees(Machine& m, double value, TextView label) {
    setPlain(m, reg::X, value);
    setDegrees(m, reg::X);
    roundX(m);
    m.key.DisplayLabel = Text(label);
    m.key.ResultShown = true;
}

// First press: the corner is stored or recalled and the miter angle computed.
void cornerAndMiter(Machine& m) {
    pressMode(m);
    const Register oldCorner = m.R[reg::Corner];
    StorePitch(m, reg::Corner, dim::Plain);
    double x = m.R[reg::X].value;
    double miter = 0;
    if (x != 0) {
        m.R[reg::Corner].value = std::fabs(x);
        if (x < kSidesLimit && isPlain(m, reg::X)) {
            double sides = std::floor(x);
            if (sides < 3) {
                // no polygon has fewer than three sides; the corner stays as it was
                m.R[reg::Corner] = oldCorner;
                m.key.LastKey = kPiKey;
                raise(m, err::Nothing);
            }
            setPlain(m, reg::Corner, round12(180 - round12(360 / sides)));
            m.key.RepeatCount = 3; // this press shows the corner
        }
        miter = MiterAngle(m, m.R[reg::Corner].value, m.R[reg::Spring].value);
    }
    setPlain(m, reg::LastMiter, miter);
    setDegrees(m, reg::LastMiter);
    m.solver.SolverMode &= ~solve::Store;
}

} // namespace

double MiterAngle(Machine& m, double corner, double spring) {
    double half = corner / 2;
    double s = Sine(m, spring);
    // tan(half) is infinite at an odd multiple of 90 (a straight joint: the
    // cut is square) and zero at a multiple of 180.
    if (wholeMultipleOf(half, 90)) {
        if (!wholeMultipleOf(half, 180) || s == 0) return 0;
        return s > 0 ? 90 : -90;
    }
    double t = TangentZeroAt90(m, half);
    return round12(Arctangent(round12(s / t)));
}

double BevelAngle(Machine& m, double corner, double spring) {
    return Arcsine(m, round12(Cosine(m, spring) * Cosine(m, corner / 2)));
}

void miterKey(Machine& m) {
    if (convPending(m) || storePending(m) || rclPending(m)) {
        springAngleKey(m);
        return;
    }
    if (m.key.RepeatCount == 0) cornerAndMiter(m);
    const double corner = m.R[reg::Corner].value;
    const double spring = m.R[reg::Spring].value;
    switch (m.key.RepeatCount % 4) {
    case 0:
        // Without a corner there is no miter: the saw stays square, shown as 90.
        showDegrees(m, corner == 0 ? 90 : m.R[reg::LastMiter].value, U"MITR");
        break;
    case 1: showDegrees(m, corner == 0 ? 45 : BevelAngle(m, corner, spring), U"BEVL"); break;
    case 2:
        showDegrees(m, spring, U"SPRG");
        m.display.DisplayFlags[df::Stored] = true;
        break;
    default: showDegrees(m, corner, U"CRNR"); break;
    }
}

void springAngleKey(Machine& m) {
    m.key.LastKey = kPiKey; // the next Miter starts the sequence
    int mode = pressMode(m);
    StorePitch(m, reg::Spring, dim::Plain);
    setDegrees(m, reg::X);
    absolute(m, reg::X);
    copyRegister(m, reg::X, reg::Spring);
    m.R[reg::Spring].op = op::None;
    // Kept like the other stored constants, so that a restart finds it.
    if (mode & solve::Store) saveStoredRegister(m, Setting::SpringAngle);
    m.key.DisplayLabel = U"SPRG";
    m.display.DisplayFlags[df::Stored] = true;
    m.key.ResultShown = true;
}

} // namespace rafterline
