// Jack rafters and rake walls. A jack list steps down (or up) the common
// rafter's length by the length a jack gains per spacing along the plate; a
// rake wall steps its stud heights by the rise per spacing. Both keep their
// running value in cell 14 between presses.
#include "JACK.h"

#include "BASECALC.h"
#include "CGLOBAL.h"
#include "OPERATE.h"
#include "RL5FORM.h"
#include "ROOF.h"
#include "SCALE.h"
#include "SOLVE.h"

#include <cmath>

namespace rafterline {

Text countText(int count) {
    if (count < 0 || count > 99) return U" X";
    Text t;
    t += count < 10 ? U' ' : static_cast<char32_t>(U'0' + count / 10);
    t += static_cast<char32_t>(U'0' + count % 10);
    return t;
}

Text ListStep(Machine& m, bool ascending, int top) {
    Register& x = m.R[reg::X];
    copyRegister(m, reg::X, reg::Y);
    copyRegister(m, reg::ListValue, reg::X);
    const double before = x.value;
    if (ascending) {
        addOrSubtract(m, op::Add);
    } else if (x.value != 0) {
        addOrSubtract(m, op::Sub);
        if (x.value < 0.0001) x.value = 0;
    }
    // A zero increment, or one too small to change twelve digits, would show
    // the same value for ever: the list ends instead.
    if (x.value == before) {
        if (ascending)
            copyRegister(m, top, reg::X);
        else
            x.value = 0;
    }
    x.op = op::None;
    copyRegister(m, reg::X, reg::ListValue);
    return countText(m.key.RepeatCount);
}

namespace {

bool isLength(const Machine& m, int r) {
    return !hasSpecialUnit(m, r) && m.R[r].dim == dim::Linear;
}

bool irregularRoof(const Machine& m) {
    return m.R[reg::IrregularPitch].value != 0;
}

void keep(Machine& m, int cell) {
    copyRegister(m, reg::X, cell);
    m.R[cell].op = op::None;
}

// X in the unit of the cell, and the cell's value in that unit.
double alignWith(Machine& m, int cell) {
    convertX(m, m.R[cell].unit);
    copyRegister(m, cell, reg::Y);
    convertYToX(m);
    return m.R[reg::Y].value;
}

// ------------------------------------------------------------- jack rafters

// The list's rafter, where it starts, and the spacing of its jacks.
void jackStart(Machine& m, bool irregular) {
    m.roof.JackListDone = false;
    m.key.RepeatCount = 0;
    ComputeIrregularRun(m);
    if (irregular && irregularRoof(m))
        IrregularRafterLength(m);
    else
        copyRegister(m, reg::Diag, reg::X);
    absolute(m, reg::X);
    keep(m, reg::RafterLength);
    if (isLength(m, reg::RafterLength)) {
        if (m.prefs.RafterAscending)
            clearRegister(m, reg::ListValue);
        else
            copyRegister(m, reg::RafterLength, reg::ListValue);
    }
    copyRegister(m, reg::StudSpacing, reg::X);
    const int own = irregular ? reg::IrregularPitch : reg::Pitch;
    const int other = irregular ? reg::Pitch : reg::IrregularPitch;
    if (irregularRoof(m) && m.prefs.RafterAlignmentDifferent && m.R[own].value < m.R[other].value) {
        // jacks of the two sides meet at the same points of the hip
        copyRegister(m, own, reg::Y);
        operateXY(m, op::Mul);
        copyRegister(m, other, reg::Y);
        operateXY(m, op::Div);
    } else {
        m.display.DisplayFlags[df::Stored] = true;
    }
    keep(m, reg::JackSpacing);
    m.key.DisplayLabel = irregular ? U"IJOC" : U"JKOC";
}

// X = how much each jack gains on the next: the rafter's length per unit of
// run, times the run one spacing along the plate covers.
void jackIncrement(Machine& m, bool irregular) {
    const int rafter = irregular ? reg::RafterLength : reg::Diag;
    const int run = irregular ? reg::Run : reg::IrregularRun;
    // no run: the jacks cannot be spaced along it
    if (m.R[run].value == 0) raise(m, err::Math);
    operate(m, rafter, reg::JackSpacing, op::Mul);
    copyRegister(m, run, reg::Y);
    operateXY(m, op::Div);
    absolute(m, reg::X);
}

// The cuts of the list's rafter once the list is done, then the next list.
void afterJackList(Machine& m, bool irregular) {
    switch (m.key.RepeatCount) {
    case 1:
        copyRegister(m, reg::RafterLength, reg::X);
        PlumbCutOf(m, U"PLMB");
        break;
    case 2: LevelCut(m); break;
    case 3:
        ComputeIrregularRun(m);
        CheekAngle(m);
        if (!irregular) {
            setPlain(m, reg::X, Complement(m.R[reg::X].value));
            setDegrees(m, reg::X);
        }
        m.key.DisplayLabel = U"CHK1";
        break;
    default:
        // on an irregular roof the two sides' lists take turns
        if (irregularRoof(m) || irregular) m.key.ConvSequence = !m.key.ConvSequence;
        jackStart(m, m.key.ConvSequence);
        break;
    }
}

void jackPress(Machine& m, bool conv) {
    if (conv)
        startConvSequence(m);
    else if (m.key.RepeatCount == 0)
        m.key.ConvSequence = false;
    const bool irregular = m.key.ConvSequence;
    if (rclPending(m)) {
        // the spacing's label over the value as it was; the next press starts the list
        m.key.DisplayLabel = irregular ? U"IJOC" : U"JKOC";
        m.key.LastKey = kPiKey;
        return;
    }
    m.key.ResultShown = true;
    const int k = m.key.RepeatCount;
    if (k == 0) {
        jackStart(m, irregular);
        return;
    }
    if (m.roof.JackListDone) {
        afterJackList(m, irregular);
        return;
    }
    if (!isLength(m, reg::RafterLength)) {
        setPlain(m, reg::X, 0); // no rafter solved: no list
        return;
    }
    jackIncrement(m, irregular);
    if (k == 1) {
        m.key.DisplayLabel = U"INCR";
        return;
    }
    const bool ascending = m.prefs.RafterAscending;
    ListStep(m, ascending, reg::RafterLength);
    Register& x = m.R[reg::X];
    const double rafter = alignWith(m, reg::RafterLength);
    bool end = false;
    if (ascending && x.value + 0.0001 >= rafter) {
        copyRegister(m, reg::RafterLength, reg::X);
        end = true;
    } else if (!ascending && x.value == 0) {
        end = true;
    }
    // the first jack is JK 1; from the 99th on the count has no room
    m.key.DisplayLabel = k > 99 ? Text(U"    ") : (irregular ? U"IJ" : U"JK") + countText(k - 1);
    if (end) {
        m.roof.JackListDone = true;
        m.key.RepeatCount = 0;
    }
}

// ---------------------------------------------------------------- rake wall

// The first press: stores, recalls or passes over the base height. Whether
// the press stops at the base.
bool rakeBase(Machine& m) {
    m.roof.RakeListDone = false;
    m.key.DisplayLabel = U"BASE";
    const int mode = pressMode(m);
    if (mode & solve::Store) {
        // the keyed value itself, and only a length
        StoreOrRecall(m, reg::X, dim::Linear);
        if (effectiveDimension(m, reg::X) != dim::Linear) dimError(m);
        keep(m, reg::BaseHeight);
        m.key.FunctionCode = fncode::RakeBaseShown;
        return true;
    }
    copyRegister(m, reg::BaseHeight, reg::X);
    if (m.R[reg::BaseHeight].value != 0 || (mode & solve::Recall)) {
        m.key.FunctionCode = fncode::RakeBaseShown;
        return true;
    }
    m.solver.SolverMode = 0;
    return false;
}

void rakeStart(Machine& m) {
    m.roof.RakeListDone = false;
    m.key.RepeatCount = 0;
    ComputeIrregularRun(m);
    if (m.prefs.RakeAscending)
        clearRegister(m, reg::ListValue);
    else
        copyRegister(m, reg::Rise, reg::ListValue);
    m.R[reg::ListValue].op = op::None;
    copyRegister(m, reg::StudSpacing, reg::X);
    m.display.DisplayFlags[df::Stored] = true;
    m.key.DisplayLabel = U"RWOC";
}

void rakeStud(Machine& m) {
    const Register& run = m.R[reg::Run];
    if (run.value != 0 && (run.dim == dim::Plain || m.R[reg::Rise].dim == dim::Plain)) dimError(m);
    // the rise over one spacing; its size, so that a pitch keyed downward
    // still steps towards the end of the list
    operate(m, reg::Pitch, reg::StudSpacing, op::Mul);
    absolute(m, reg::X);
    const bool ascending = m.prefs.RakeAscending;
    const Text count = ListStep(m, ascending, reg::Rise);
    Register& x = m.R[reg::X];
    const double rise = alignWith(m, reg::Rise);
    bool end = false;
    if (ascending && x.value >= rise) {
        x.value = 0;
        end = true;
    } else if (!ascending && x.value == 0) {
        end = true;
    }
    if (end) {
        m.roof.RakeListDone = true;
        m.key.RepeatCount = 0;
        m.key.DisplayLabel = U"BASE";
    } else {
        m.key.DisplayLabel = U"RW" + count;
    }
    copyRegister(m, reg::BaseHeight, reg::Y);
    addOrSubtract(m, op::Add);
}

void rakePress(Machine& m) {
    m.key.ResultShown = true;
    if (m.key.LastFunctionCode == fncode::RakeBaseShown) {
        rakeStart(m);
        return;
    }
    const int k = m.key.RepeatCount;
    if (k == 0) {
        if (!rakeBase(m)) rakeStart(m);
        return;
    }
    if (m.roof.RakeListDone) {
        if (k == 1) {
            setPlain(m, reg::X, SlopeToDegrees(m.R[reg::Pitch].value));
            setDegrees(m, reg::X);
            m.key.DisplayLabel = U"RW  ";
        } else {
            rakeStart(m);
        }
        return;
    }
    rakeStud(m);
}

} // namespace

void jackKey(Machine& m) {
    sequencePress(m, [&] { jackPress(m, false); });
}

void irregularJackKey(Machine& m) {
    sequencePress(m, [&] { jackPress(m, true); });
}

void rakeWallKey(Machine& m) {
    startConvSequence(m);
    sequencePress(m, [&] { rakePress(m); });
}

void rakeWallStep(Machine& m) {
    sequencePress(m, [&] { rakePress(m); });
}

} // namespace rafterline
