// The right-triangle keys. Each one stores the value just keyed (or the
// result just shown after Store), recalls its variable after Rcl, and
// otherwise recalls it solved from the two variables stored last.
#include "RL5.h"

#include "CGLOBAL.h"
#include "CSOLVE.h"
#include "JACK.h"
#include "OPERATE.h"
#include "PROFUNC.h"
#include "RL5FORM.h"
#include "ROOF.h"
#include "SOLVE.h"
#include "TRIG.h"

namespace rafterline {

void pitchKey(Machine& m) {
    int mode = pressMode(m);
    const Register old = m.R[reg::Pitch];
    StorePitch(m, reg::Pitch);
    if (mode & solve::Store) {
        try {
            pitchEntry(m, reg::Pitch, U"PTCH");
        } catch (const KeyAbort&) {
            m.R[reg::Pitch] = old; // 90 degrees has no slope: the pitch stays as it was
            throw;
        }
        m.solver.MetricPitch = false;
        copyRegister(m, reg::Pitch, reg::LastPitch);
        noteKnown(m.solver.TriangleKnowns, reg::Pitch);
        m.solver.ArcMode = false;
        return;
    }
    if (mode & solve::Solve) SolveTriangle(m, reg::Pitch);
    ShowPitch(m, pitchRecallForm(m), U"PTCH");
}

namespace {

// Rise and run are also the arc's segment height and chord: a recall the
// triangle cannot solve is tried on the arc, and the other way round once a
// diameter was keyed. Whether the arc was solved (for the chord's label).
bool legKey(Machine& m, int cell, TextView label) {
    int mode = pressMode(m);
    StoreOrRecall(m, cell, dim::Linear);
    m.key.DisplayLabel = Text(label);
    if (mode & solve::Store) {
        MarkKnown(m, cell, m.solver.TriangleKnowns);
        MarkKnown(m, cell, m.solver.ArcKnowns);
        return false;
    }
    if (!(mode & solve::Solve)) return false;
    const bool arcPending = m.solver.ArcKnowns.Changed;
    if (m.solver.ArcMode) {
        SolveArc(m, cell);
        if (m.solver.ArcKnowns.Changed) SolveTriangle(m, cell);
    } else {
        SolveTriangle(m, cell);
        if (m.solver.TriangleKnowns.Changed) SolveArc(m, cell);
    }
    return arcPending && !m.solver.ArcKnowns.Changed;
}

void plumbCut(Machine& m) {
    operate(m, reg::Rise, reg::Diag, op::Div | opcode::AdoptIntoFirst | opcode::AdoptIntoSecond);
    if (!isPlain(m, reg::X)) dimError(m);
    setPlain(m, reg::X, Arcsine(m, m.R[reg::X].value));
    setDegrees(m, reg::X);
    copyRegister(m, reg::X, reg::CutAngle);
    m.key.DisplayLabel = U"PLMB";
}

void levelCut(Machine& m) {
    setPlain(m, reg::X, Complement(m.R[reg::CutAngle].value));
    setDegrees(m, reg::X);
    m.key.DisplayLabel = U"LEVL";
}

} // namespace

void riseKey(Machine& m) {
    // Conv Rise started a rake wall: Rise shows its next stud
    if (m.key.ConvSequence) {
        rakeWallStep(m);
        return;
    }
    legKey(m, reg::Rise, U"RISE");
}

void runKey(Machine& m) {
    if (m.key.ConvSequence) {
        polygonStep(m);
        return;
    }
    if (legKey(m, reg::Run, U"RUN ")) m.key.DisplayLabel = U"CORD";
}

void diagKey(Machine& m) {
    // Conv Diag started a roof area: Diag shows its next result
    if (m.key.ConvSequence) {
        roofStep(m);
        return;
    }
    // After Store or Rcl the key stores or recalls the diagonal, whatever the
    // previous press showed.
    if (storePending(m) || rclPending(m)) m.key.RepeatCount = 0;
    m.key.ResultShown = true;
    switch (m.key.RepeatCount % 3) {
    case 0: {
        int mode = pressMode(m);
        StoreOrRecall(m, reg::Diag, dim::Linear);
        if (mode & solve::Store) {
            MarkKnown(m, reg::Diag, m.solver.TriangleKnowns);
            m.solver.ArcMode = false;
        } else if (mode & solve::Solve) {
            SolveTriangle(m, reg::Diag);
        }
        m.key.DisplayLabel = U"DIAG";
        break;
    }
    case 1: plumbCut(m); break;
    default: levelCut(m); break;
    }
}

} // namespace rafterline
