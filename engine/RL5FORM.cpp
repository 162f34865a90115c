// The pitch's forms. A pitch is held as a slope (rise over run); it is keyed
// and shown as inches of rise per foot of run, degrees, percent grade or the
// slope itself, and each store remembers its form for the recalls that follow.
#include "RL5FORM.h"

#include "CGLOBAL.h"
#include "OPERATE.h"
#include "SOLVE.h"
#include "TRIG.h"

namespace rafterline {

double PitchToInchPerFoot(double slope) {
    return round12(slope * 12);
}

double SlopeToDegrees(double slope) {
    return round12(Arctangent(slope));
}

double DegreesToSlope(Machine& m, double degrees) {
    return round12(Tangent(m, degrees));
}

double Complement(double degrees) {
    return round12(90 - degrees);
}

void ShowPitch(Machine& m, int form, TextView label) {
    Register& x = m.R[reg::X];
    double slope = x.value;
    switch (form % pitchform::Count) {
    case pitchform::InchPerFoot:
        setPlain(m, reg::X, PitchToInchPerFoot(slope));
        x.unit = unit::Inch;
        x.dim = dim::Linear;
        m.key.DisplayLabel = Text(label);
        break;
    case pitchform::Degrees:
        setPlain(m, reg::X, SlopeToDegrees(slope));
        setDegrees(m, reg::X);
        m.key.DisplayLabel = Text(label);
        break;
    case pitchform::Grade:
        setPlain(m, reg::X, round12(slope * 100));
        m.key.DisplayLabel = U"%GRD";
        break;
    default:
        setPlain(m, reg::X, slope);
        m.key.DisplayLabel = U"SLP ";
        break;
    }
    x.dec = 0;
}

void pitchEntry(Machine& m, int cell, TextView label) {
    const Register keyed = m.R[reg::X];
    bool unitless = keyed.unit == unit::None;
    bool linear = false;
    int form;
    if (unitless && convPending(m)) {
        form = pitchform::Slope;
    } else if (unitless && (m.solver.SolverMode & solve::Percent)) {
        form = pitchform::Grade; // the percent key has already divided by 100
    } else {
        clearBits(m, ks::Conv);
        if (keyed.dim == dim::Linear) {
            // inches of rise per foot (twelve inches) of run
            setPlain(m, reg::Y, 12);
            m.R[reg::Y].unit = unit::Inch;
            m.R[reg::Y].dim = dim::Linear;
            operateXY(m, op::Div);
            linear = true;
            form = pitchform::InchPerFoot;
        } else {
            setPlain(m, reg::X, DegreesToSlope(m, keyed.value));
            form = pitchform::Degrees;
        }
    }
    setUnitless(m, reg::X);
    copyRegister(m, reg::X, cell);
    m.R[cell].op = op::None;
    if (cell == reg::IrregularPitch)
        m.solver.IrregularPitchForm = form;
    else
        m.solver.PitchForm = form;
    m.key.RepeatCount = form;
    if (linear) {
        m.R[reg::X] = keyed;
        m.key.DisplayLabel = Text(label);
    } else {
        ShowPitch(m, form, label);
    }
}

int pitchRecallForm(Machine& m) {
    int count = m.key.RepeatCount;
    if (count == 0 || convPending(m) || rclPending(m)) {
        count = m.solver.PitchForm;
        if (convPending(m)) count = pitchform::Slope;
        if (count == pitchform::InchPerFoot && m.solver.MetricPitch) count = pitchform::Degrees;
    }
    m.key.RepeatCount = count;
    return count;
}

} // namespace rafterline
