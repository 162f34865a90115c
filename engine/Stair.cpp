// The stair layout. The first press divides the total rise (or, without one,
// the total run) into risers of about the desired height; further presses
// show the treads, the overages, the stairwell opening, the stringer, the
// incline and the values the layout was made from. Lengths are shown in the
// form of the value keyed (millimetres, decimal inches or inch fractions) and
// rounded as a carpenter marks them: to whole millimetres or to the display's
// fraction of an inch.
#include "Stair.h"

#include "BASECALC.h"
#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "OPERATE.h"
#include "PROFUNC.h"
#include "RL5FORM.h"
#include "SCALE.h"

#include <array>
#include <cmath>

namespace rafterline {

namespace {

constexpr int kLayoutCells[] = {reg::StairTreads, reg::StairTreadWidth, reg::StairRisers,
                                reg::StairRiserHeight};

// The incline warning: a stair steeper than the desired one by more than this.
constexpr double kSteepFactor = 1.1;

bool isZero(const Machine& m, int cell) {
    return m.R[cell].value == 0;
}

// The value the layout's lengths take their form from: the rise when one
// was keyed (non-zero, or zero with a unit), else the run.
int referenceCell(const Machine& m) {
    const Register& rise = m.R[reg::Rise];
    return (rise.value != 0 || rise.unit != unit::None) ? reg::Rise : reg::Run;
}

bool isLength(const Machine& m, int r) {
    return m.R[r].dim == dim::Linear && !hasSpecialUnit(m, r);
}

// X, a length, in millimetres when the cell is metric, in decimal inches when
// it was keyed in decimal feet or inches, otherwise in inch fractions.
void stairUnitForm(Machine& m, int cell) {
    if (!isLength(m, reg::X)) return; // counts and ratios have no form
    const int u = m.R[cell].unit;
    int form = unit::InchFraction;
    if (isMetric(u))
        form = unit::Millimeter;
    else if (u == unit::DecimalFeet || u == unit::DecimalInch)
        form = unit::DecimalInch;
    convertUnit(m, reg::X, form);
}

// The form of the cell, then half away from zero to a whole number (a count,
// whole millimetres) or to the display's fraction of an inch.
void stairRound(Machine& m, int cell) {
    stairUnitForm(m, cell);
    if (!isLength(m, reg::X) || isMetric(m.R[reg::X].unit)) {
        roundToFraction(m, 0.5, 1);
    } else {
        const int d = currentDenominator(m);
        roundToFraction(m, 1.0 / (2 * d), d);
    }
}

// X in the unit of the cell the layout takes its form from.
void inReferenceUnit(Machine& m) {
    convertUnit(m, reg::X, m.R[referenceCell(m)].unit);
}

void keep(Machine& m, int cell) {
    copyRegister(m, reg::X, cell);
    m.R[cell].op = op::None;
}

// The sign of cell p minus cell q, by the engine's own subtraction.
int compare(Machine& m, int p, int q) {
    operate(m, p, q, op::Sub);
    const double d = m.R[reg::X].value;
    return d > 0 ? 1 : d < 0 ? -1 : 0;
}

// X = X op (the magnitude of the cell): a stair down is laid out as the
// same stair up.
void withMagnitudeOf(Machine& m, int cell, int code) {
    copyRegister(m, cell, reg::Y);
    absolute(m, reg::Y);
    operateXY(m, code);
}

// X = |cell| ÷ divisor, the MATH error for a divisor of 0.
void magnitudeOver(Machine& m, int cell, int divisor) {
    operateAbsolute(m, cell, divisor, op::Div);
}

void plusOne(Machine& m) {
    setPlain(m, reg::Y, 1);
    operateXY(m, op::Add);
}

void show(Machine& m, const char32_t* label) {
    m.key.DisplayLabel = label;
}

void showStored(Machine& m, int cell, const char32_t* label) {
    copyRegister(m, cell, reg::X);
    m.display.DisplayFlags[df::Stored] = true;
    show(m, label);
}

// A desired height or width divides the rise or run: one of 0 or below,
// which Store never writes but a settings file can hold, is the MATH error.
void requirePositive(Machine& m, int cell) {
    if (!(m.R[cell].value > 0)) raise(m, err::Math);
}

// ------------------------------------------------------------------ layout

// The risers when only a run is known: a tread for every desired tread
// width, and one riser more than treads. Limited, the treads are whole and
// are kept at least as wide as the desired ones.
void risersFromRun(Machine& m, bool limited, int ref) {
    magnitudeOver(m, reg::Run, reg::TreadWidth);
    setUnitless(m, reg::X);
    if (!limited) {
        plusOne(m);
        return;
    }
    stairRound(m, ref);
    keep(m, reg::StairTreads);
    magnitudeOver(m, reg::Run, reg::StairTreads);
    stairRound(m, ref);
    keep(m, reg::StairTreadWidth);
    const bool wideEnough = compare(m, reg::StairTreadWidth, reg::TreadWidth) >= 0;
    copyRegister(m, reg::StairTreads, reg::X);
    if (wideEnough) plusOne(m);
}

void riserHeight(Machine& m) {
    magnitudeOver(m, reg::Rise, reg::StairRisers); // no risers: the MATH error
    stairRound(m, reg::Rise);
    keep(m, reg::StairRiserHeight);
}

void layout(Machine& m, bool limited) {
    m.stair.LayoutReady = m.stair.TreadsReady = false;
    for (int cell : {reg::Rise, reg::Run})
        if (!isZero(m, cell) && isPlain(m, cell)) raise(m, err::Dim);
    const bool noRise = isZero(m, reg::Rise);
    if (noRise && isZero(m, reg::Run)) raise(m, err::Nothing);
    requirePositive(m, reg::RiserHeight);
    requirePositive(m, reg::TreadWidth);
    const int ref = referenceCell(m);

    if (noRise) {
        risersFromRun(m, limited, ref);
    } else {
        magnitudeOver(m, reg::Rise, reg::RiserHeight);
        setUnitless(m, reg::X);
    }
    stairRound(m, ref);
    setPlain(m, reg::X, std::trunc(m.R[reg::X].value));
    keep(m, reg::StairRisers);

    if (noRise) {
        copyRegister(m, reg::RiserHeight, reg::X);
        stairRound(m, reg::Rise);
        keep(m, reg::StairRiserHeight);
    } else {
        riserHeight(m);
        if (limited && compare(m, reg::StairRiserHeight, reg::RiserHeight) > 0) {
            copyRegister(m, reg::StairRisers, reg::X);
            plusOne(m);
            keep(m, reg::StairRisers);
            riserHeight(m);
        }
    }
    if (compare(m, reg::StairRiserHeight, reg::RiserHeight) > 0)
        m.display.DisplayFlags[df::Warning] = true;

    copyRegister(m, reg::StairRiserHeight, reg::X);
    if (noRise) {
        // the desired height itself, as it was stored
        convertUnit(m, reg::X, m.R[reg::RiserHeight].unit);
        m.display.DisplayFlags[df::Stored] = true;
    } else {
        stairUnitForm(m, ref);
    }
    show(m, U"R-HT");
    m.stair.LayoutReady = true;
}

// ------------------------------------------------------------------ treads

// One tread fewer than risers; the run shared among them, or the desired
// width when no run is known. Whether the treads come out narrower than
// the desired width.
bool treads(Machine& m) {
    copyRegister(m, reg::StairRisers, reg::X);
    setPlain(m, reg::Y, 1);
    operateXY(m, op::Sub);
    keep(m, reg::StairTreads);
    if (isZero(m, reg::Run)) {
        copyRegister(m, reg::TreadWidth, reg::X);
    } else {
        magnitudeOver(m, reg::Run, reg::StairTreads); // one riser, no tread: MATH
        stairRound(m, referenceCell(m));
    }
    keep(m, reg::StairTreadWidth);
    m.stair.TreadsReady = true;
    return compare(m, reg::StairTreadWidth, reg::TreadWidth) < 0;
}

void treadWidthStep(Machine& m) {
    const bool narrow = treads(m);
    copyRegister(m, reg::StairTreadWidth, reg::X);
    if (isZero(m, reg::Run)) {
        m.display.DisplayFlags[df::Stored] = true;
    } else {
        stairUnitForm(m, referenceCell(m));
    }
    if (narrow) m.display.DisplayFlags[df::Warning] = true;
    show(m, U"T-WD");
}

// count × size − the total, in the form of the layout; 0 without a total.
void overage(Machine& m, int count, int size, int total, const char32_t* label) {
    if (isZero(m, total)) {
        copyRegister(m, size, reg::X);
        m.R[reg::X].value = 0;
    } else {
        operate(m, count, size, op::Mul);
        withMagnitudeOf(m, total, op::Sub);
    }
    stairUnitForm(m, referenceCell(m));
    show(m, label);
}

// The ceiling opening that keeps the head room above every nosing: the
// head room and the floor's thickness, run out along the stair's slope.
void openingStep(Machine& m) {
    operate(m, reg::HeadRoom, reg::Floor, op::Add);
    copyRegister(m, reg::StairTreadWidth, reg::Y);
    operateXY(m, op::Mul);
    copyRegister(m, reg::StairRiserHeight, reg::Y);
    operateXY(m, op::Div);
    inReferenceUnit(m);
    show(m, U"OPEN");
}

// Along the nosings: one step's diagonal for every tread.
void stringerStep(Machine& m) {
    operate(m, reg::StairRiserHeight, reg::StairTreadWidth, opcode::Hypotenuse);
    copyRegister(m, reg::StairTreads, reg::Y);
    operateXY(m, op::Mul);
    inReferenceUnit(m);
    show(m, U"STRG");
}

void inclineStep(Machine& m) {
    operate(m, reg::RiserHeight, reg::TreadWidth, op::Div);
    setPlain(m, reg::Y, kSteepFactor);
    operateXY(m, op::Mul);
    const double steepest = m.R[reg::X].value;
    operate(m, reg::StairRiserHeight, reg::StairTreadWidth, op::Div);
    const double slope = m.R[reg::X].value;
    if (slope > steepest) m.display.DisplayFlags[df::Warning] = true;
    setPlain(m, reg::X, SlopeToDegrees(slope));
    setDegrees(m, reg::X);
    show(m, U"INCL");
}

// A total as stored; without one, the total the layout makes.
void totalStep(Machine& m, int total, int count, int size, const char32_t* label) {
    if (!isZero(m, total)) {
        showStored(m, total, label);
        return;
    }
    operate(m, count, size, op::Mul);
    inReferenceUnit(m);
    show(m, label);
}

void resultStep(Machine& m, int step) {
    if (step > stairstep::TreadWidth && step <= stairstep::Rise && !m.stair.TreadsReady) treads(m);
    switch (step) {
    case stairstep::Risers:
        copyRegister(m, reg::StairRisers, reg::X);
        show(m, U"RSRS");
        break;
    case stairstep::RiseOverage:
        overage(m, reg::StairRisers, reg::StairRiserHeight, reg::Rise, U"R+/-");
        break;
    case stairstep::TreadWidth: treadWidthStep(m); break;
    case stairstep::Treads:
        copyRegister(m, reg::StairTreads, reg::X);
        show(m, U"TRDS");
        break;
    case stairstep::RunOverage:
        overage(m, reg::StairTreads, reg::StairTreadWidth, reg::Run, U"T+/-");
        break;
    case stairstep::Opening: openingStep(m); break;
    case stairstep::Stringer: stringerStep(m); break;
    case stairstep::Incline: inclineStep(m); break;
    case stairstep::Run:
        totalStep(m, reg::Run, reg::StairTreads, reg::StairTreadWidth, U"RUN ");
        break;
    case stairstep::Rise:
        totalStep(m, reg::Rise, reg::StairRisers, reg::StairRiserHeight, U"RISE");
        break;
    case stairstep::DesiredRiser: showStored(m, reg::RiserHeight, U"R-HT"); break;
    case stairstep::DesiredTread: showStored(m, reg::TreadWidth, U"T-WD"); break;
    case stairstep::HeadRoom: showStored(m, reg::HeadRoom, U"HDRM"); break;
    case stairstep::Floor: showStored(m, reg::Floor, U"FLOR"); break;
    default: raiseImpossible(m, "Stair");
    }
}

void stairPress(Machine& m, bool conv) {
    if (storePending(m) || rclPending(m)) {
        storedConstantKey(m, 7); // the desired riser height
        m.key.LastKey = kPiKey;  // the next Stair lays the stair out
        return;
    }
    // Conv Stair limits the layout it starts and the presses that follow it.
    if (conv) {
        if (!m.key.ConvSequence) m.key.RepeatCount = 0;
        m.key.ConvSequence = true;
    } else if (m.key.RepeatCount == 0) {
        m.key.ConvSequence = false;
    }
    m.key.ResultShown = true;
    if (!m.stair.LayoutReady) m.key.RepeatCount = 0;
    const int step = m.key.RepeatCount % stairstep::Count;

    // A press that fails leaves the last layout as it was, and the next
    // press starts a new one.
    std::array<Register, std::size(kLayoutCells)> saved;
    for (size_t i = 0; i < saved.size(); ++i)
        saved[i] = m.R[kLayoutCells[i]];
    try {
        if (step == stairstep::Layout)
            layout(m, m.key.ConvSequence);
        else
            resultStep(m, step);
    } catch (const KeyAbort&) {
        for (size_t i = 0; i < saved.size(); ++i)
            m.R[kLayoutCells[i]] = saved[i];
        m.stair.LayoutReady = m.stair.TreadsReady = false;
        m.key.LastKey = kNoKey;
        throw;
    }
    m.R[reg::X].op = op::None;
    // Each result is shown in the form the layout gives it, not brought to
    // a common unit as the result of arithmetic on mixed units is.
    clearBits(m, ks::Normalize | ks::SameFamily);
}

} // namespace

void stairKey(Machine& m) {
    stairPress(m, false);
}

void riseLimitedKey(Machine& m) {
    stairPress(m, true);
}

} // namespace rafterline
