// Hips, valleys and the roof area. Both work on the triangle the Pitch, Rise,
// Run and Diag keys hold: a hip runs over the plan diagonal of the two runs
// that meet at the corner, and a roof's area is its plan area stretched by
// the pitch.
#include "ROOF.h"

#include "BASECALC.h"
#include "CGLOBAL.h"
#include "OPERATE.h"
#include "PROFUNC.h"
#include "RL5FORM.h"
#include "SCALE.h"
#include "SOLVE.h"
#include "TRIG.h"
#include "chain.h"

#include <cmath>

namespace rafterline {

namespace {

constexpr int kAdoptBoth = opcode::AdoptIntoFirst | opcode::AdoptIntoSecond;

bool irregularRoof(const Machine& m) {
    return m.R[reg::IrregularPitch].value != 0;
}

// The pitch of the other roof side: the main pitch on a regular roof.
int otherSidePitch(const Machine& m) {
    return irregularRoof(m) ? reg::IrregularPitch : reg::Pitch;
}

void keep(Machine& m, int cell) {
    copyRegister(m, reg::X, cell);
    m.R[cell].op = op::None;
}

// X = X op Y where either may be a plain number standing for the other's unit.
void operateAdopting(Machine& m, int code) {
    adoptUnit(m, reg::X, reg::Y);
    adoptUnit(m, reg::Y, reg::X);
    operateXY(m, code);
}

// An area in square inches, as a register.
void setSquareInches(Machine& m, int r, double value) {
    Register& c = m.R[r];
    c = Register{};
    c.value = value;
    c.unit = unit::Inch;
    c.dim = dim::Area;
    c.op = op::None;
}

} // namespace

void startConvSequence(Machine& m) {
    if (!m.key.ConvSequence) m.key.RepeatCount = 0;
    m.key.ConvSequence = true;
}

void ComputeIrregularRun(Machine& m) {
    SolveTriangle(m, -1);
    const int p = otherSidePitch(m);
    if (m.R[p].value == 0) {
        clearRegister(m, reg::IrregularRun);
        return;
    }
    operate(m, reg::Rise, p, op::Div);
    keep(m, reg::IrregularRun);
}

void HipValleyLength(Machine& m) {
    // the plan diagonal of the two runs, then the hip over it
    operate(m, reg::Run, reg::IrregularRun, opcode::Hypotenuse | kAdoptBoth);
    copyRegister(m, reg::Rise, reg::Y);
    operateAdopting(m, opcode::Hypotenuse);
}

void CheekAngle(Machine& m) {
    if (m.R[reg::Run].value == 0 || m.R[reg::IrregularRun].value == 0) raise(m, err::Math);
    operate(m, reg::Run, reg::IrregularRun, op::Div | kAdoptBoth);
    if (!isPlain(m, reg::X)) dimError(m);
    setPlain(m, reg::X, Complement(SlopeToDegrees(m.R[reg::X].value)));
    setDegrees(m, reg::X);
}

void IrregularRafterLength(Machine& m) {
    setPlain(m, reg::X, 1);
    copyRegister(m, reg::IrregularPitch, reg::Y);
    operateXY(m, op::Div);
    operateXY(m, opcode::SquareRootOfSquarePlusOne);
    copyRegister(m, reg::X, reg::Y);
    copyRegister(m, reg::Rise, reg::X);
    operateXY(m, op::Mul);
}

void PlumbCutOf(Machine& m, TextView label) {
    copyRegister(m, reg::X, reg::Y);
    copyRegister(m, reg::Rise, reg::X);
    operateAdopting(m, op::Div); // a zero length is a division by zero
    if (!isPlain(m, reg::X)) dimError(m);
    setPlain(m, reg::X, Arcsine(m, m.R[reg::X].value));
    setDegrees(m, reg::X);
    copyRegister(m, reg::X, reg::CutAngle);
    m.key.DisplayLabel = Text(label);
}

void LevelCut(Machine& m) {
    setPlain(m, reg::X, Complement(m.R[reg::CutAngle].value));
    setDegrees(m, reg::X);
    m.key.DisplayLabel = U"LEVL";
}

// ------------------------------------------------------------ hips and valleys

namespace {

// Stores the value in hand as the other side's pitch, in the form it was
// keyed; a refused value (an area, 90 degrees) leaves the pitch as it was.
void storeIrregularPitch(Machine& m) {
    const Register old = m.R[reg::IrregularPitch];
    StorePitch(m, reg::IrregularPitch);
    try {
        pitchEntry(m, reg::IrregularPitch, U"IPCH");
    } catch (const KeyAbort&) {
        m.R[reg::IrregularPitch] = old;
        throw;
    }
}

// Shows the other side's pitch in the form it was keyed; a regular roof
// shows the main pitch in its own form.
void recallIrregularPitch(Machine& m) {
    StorePitch(m, reg::IrregularPitch); // recall mode: the cell comes into X
    int form = m.solver.IrregularPitchForm;
    if (!irregularRoof(m)) {
        copyRegister(m, reg::Pitch, reg::X);
        form = m.solver.PitchForm;
    }
    if (form == pitchform::InchPerFoot && m.solver.MetricPitch) form = pitchform::Degrees;
    ShowPitch(m, form, U"IPCH");
}

// Store or recall of the irregular pitch; the next press of Hip/V starts the
// hip sequence (the key still finishes, so the pitch shown is the operand).
void irregularPitchPress(Machine& m, int mode) {
    m.key.LastKey = kPiKey;
    m.key.RepeatCount = 0;
    if (mode & solve::Store)
        storeIrregularPitch(m);
    else
        recallIrregularPitch(m);
}

void hipStep(Machine& m) {
    m.key.ResultShown = true;
    switch (m.key.RepeatCount % 6) {
    case 0:
        ComputeIrregularRun(m);
        HipValleyLength(m);
        m.key.DisplayLabel = irregularRoof(m) ? U"IH/V" : U" H/V";
        break;
    case 1:
        ComputeIrregularRun(m);
        HipValleyLength(m);
        PlumbCutOf(m, U"PLMB");
        break;
    case 2: LevelCut(m); break;
    case 3:
        ComputeIrregularRun(m);
        CheekAngle(m);
        m.key.DisplayLabel = U"CHK1";
        break;
    case 4:
        if (irregularRoof(m)) {
            ComputeIrregularRun(m);
            CheekAngle(m);
            setPlain(m, reg::X, Complement(m.R[reg::X].value));
            setDegrees(m, reg::X);
            m.key.DisplayLabel = U"CHK2";
            break;
        }
        // a regular roof's two cheeks are the same: on to the pitch
        m.key.RepeatCount = 5;
        [[fallthrough]];
    default:
        copyRegister(m, otherSidePitch(m), reg::X);
        ShowPitch(m, pitchform::InchPerFoot, U"IPCH");
        break;
    }
}

} // namespace

void irregularPitchKey(Machine& m) {
    clearBits(m, ks::Conv);
    sequencePress(m, [&] { irregularPitchPress(m, pressMode(m)); });
}

void hipValleyKey(Machine& m) {
    sequencePress(m, [&] {
        const int mode = pressMode(m);
        if (mode & solve::Recall) {
            irregularPitchPress(m, mode);
            return;
        }
        if (mode & solve::Store) {
            // a value keyed before Hip/V is the other side's pitch
            storeIrregularPitch(m);
            m.key.RepeatCount = 0;
            m.solver.SolverMode &= ~solve::Store;
        }
        hipStep(m);
    });
}

// ----------------------------------------------------------------- roof area

namespace {

// The plan area: the value in hand (the chain finished as = does), or the
// room's length times its width. A plain number is square feet.
void planArea(Machine& m) {
    if (freshOperand(m)) {
        finishChain(m);
    } else {
        const int u = m.estimators.RoomUnit;
        applyRoomUnit(m, reg::RoomWidth, u);
        applyRoomUnit(m, reg::RoomLength, u);
        operate(m, reg::RoomLength, reg::RoomWidth, op::Mul);
    }
    Register& x = m.R[reg::X];
    absolute(m, reg::X);
    if (isPlain(m, reg::X)) {
        x.unit = unit::Feet;
        x.dim = dim::Area;
        x.value *= feetFactor(dim::Area);
    } else if (isAngle(m, reg::X) || effectiveDimension(m, reg::X) != dim::Area) {
        dimError(m);
    }
    keep(m, reg::PlanArea);
}

// X = the roof area over the given area in square inches: how many.
void countOf(Machine& m, double squareInches) {
    copyRegister(m, reg::RoofArea, reg::X);
    setSquareInches(m, reg::Y, squareInches);
    operateXY(m, op::Div);
    m.display.TwoDecimals = true;
}

void roofResult(Machine& m);

} // namespace

void roofKey(Machine& m) {
    startConvSequence(m);
    if (m.key.RepeatCount == 0)
        sequencePress(m, [&] {
            ComputeIrregularRun(m);
            planArea(m);
            // the roof is the plan stretched by the rafter's length per unit of run
            operate(m, reg::Pitch, reg::Pitch, opcode::SquareRootOfSquarePlusOne);
            copyRegister(m, reg::X, reg::Y);
            copyRegister(m, reg::PlanArea, reg::X);
            operateXY(m, op::Mul);
            absolute(m, reg::X);
            keep(m, reg::RoofArea);
        });
    roofStep(m);
}

void roofStep(Machine& m) {
    sequencePress(m, [&] { roofResult(m); });
}

namespace {

void roofResult(Machine& m) {
    m.key.ResultShown = true;
    switch (m.key.RepeatCount % 7) {
    case 0:
        copyRegister(m, reg::RoofArea, reg::X);
        m.key.DisplayLabel = U"ROOF";
        break;
    case 1:
        countOf(m, roofing::Square);
        m.key.DisplayLabel = U"SQRS";
        break;
    case 2:
        countOf(m, roofing::Bundle);
        m.key.DisplayLabel = U"BNDL";
        break;
    case 3:
        setSquareInches(m, reg::X, roofing::Bundle);
        convertX(m, unit::Feet);
        m.display.TwoDecimals = true;
        m.key.DisplayLabel = U"B-SZ";
        break;
    case 4:
        countOf(m, roofing::Sheet);
        m.key.DisplayLabel = U"4X8 ";
        break;
    case 5:
        copyRegister(m, reg::Pitch, reg::X);
        ShowPitch(m, pitchform::InchPerFoot, U"PTCH");
        m.display.DisplayFlags[df::Stored] = true;
        break;
    default:
        copyRegister(m, reg::PlanArea, reg::X);
        m.key.DisplayLabel = U"PLAN";
        break;
    }
}

} // namespace

} // namespace rafterline
