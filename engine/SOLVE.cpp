// The right-triangle solver. Pitch, rise, run and diagonal are cells of the
// register file; the record of the last three stored says which two a recall
// solves from, so that keying a new value always wins over an older one.
#include "SOLVE.h"

#include "CGLOBAL.h"
#include "OPERATE.h"
#include "chain.h"

#include <array>

namespace rafterline {

int pressMode(Machine& m) {
    int mode = solve::Solve;
    if (rclPending(m))
        mode = solve::Recall;
    else if (m.solver.PercentEntered)
        mode = solve::Store | solve::Percent;
    else if (storePending(m) || freshOperand(m))
        mode = solve::Store;
    m.solver.PercentEntered = false;
    m.solver.SolverMode = mode;
    return mode;
}

namespace {

enum class Test { Length, Pitch };

void storingStep(Machine& m, int cell, int maxDim, Test test) {
    const Register old = m.R[cell];
    const bool store = storing(m);
    if (store) {
        chainOperator(m, op::Equals);
        copyRegister(m, reg::X, cell);
    } else {
        copyRegister(m, cell, reg::X);
    }
    m.key.ResultShown = true;
    if (!store) return;
    bool refused = false;
    if (test == Test::Length)
        refused = isAngle(m, reg::X) || effectiveDimension(m, reg::X) > maxDim;
    else
        refused = (hasSpecialUnit(m, reg::X) && !isAngle(m, reg::X)) || m.R[reg::X].dim > maxDim;
    if (refused) {
        m.R[cell] = old;
        dimError(m);
    }
}

} // namespace

void StoreOrRecall(Machine& m, int cell, int maxDim) {
    storingStep(m, cell, maxDim, Test::Length);
}

void StorePitch(Machine& m, int cell, int maxDim) {
    storingStep(m, cell, maxDim, Test::Pitch);
}

void noteKnown(KnownRecord& k, int cell) {
    k.Changed = true;
    if (cell == k.Newest) return;
    // Storing the middle one again swaps it with the newest and keeps the oldest.
    if (cell != k.Middle) k.Oldest = k.Middle;
    k.Middle = k.Newest;
    k.Newest = static_cast<int16_t>(cell);
}

void MarkKnown(Machine& m, int cell, KnownRecord& record) {
    copyRegister(m, reg::X, cell);
    noteKnown(record, cell);
}

void emptyKnowns(KnownRecord& k) {
    k = KnownRecord{};
}

namespace {

constexpr int kAdoptBoth = opcode::AdoptIntoFirst | opcode::AdoptIntoSecond;

// Which cells a solve wrote; the computation reads the cells, so each result
// is written as soon as it is known and the cells are put back on an error.
struct Solved {
    std::array<bool, 4> cell{}; // pitch, run, rise, diagonal
};

void solved(Machine& m, Solved& r, int c) {
    copyRegister(m, reg::X, c);
    m.R[c].op = op::None;
    r.cell[c - reg::Pitch] = true;
}

void pitchFromRiseAndRun(Machine& m, Solved& r) {
    operate(m, reg::Rise, reg::Run, op::Div | kAdoptBoth);
    setUnitless(m, reg::X);
    solved(m, r, reg::Pitch);
}

void diagonalFromRiseAndRun(Machine& m, Solved& r) {
    operate(m, reg::Rise, reg::Run, opcode::Hypotenuse | kAdoptBoth);
    solved(m, r, reg::Diag);
}

void compute(Machine& m, Solved& r, int first, int second) {
    auto pairIs = [&](int a, int b) {
        return (first == a && second == b) || (first == b && second == a);
    };
    if (pairIs(reg::Rise, reg::Run)) {
        diagonalFromRiseAndRun(m, r);
        pitchFromRiseAndRun(m, r);
    } else if (pairIs(reg::Rise, reg::Diag)) {
        operate(m, reg::Diag, reg::Rise, opcode::Leg | kAdoptBoth);
        solved(m, r, reg::Run);
        pitchFromRiseAndRun(m, r);
    } else if (pairIs(reg::Rise, reg::Pitch)) {
        operate(m, reg::Rise, reg::Pitch, op::Div);
        solved(m, r, reg::Run);
        diagonalFromRiseAndRun(m, r);
    } else if (pairIs(reg::Run, reg::Diag)) {
        operate(m, reg::Diag, reg::Run, opcode::Leg | kAdoptBoth);
        solved(m, r, reg::Rise);
        pitchFromRiseAndRun(m, r);
    } else if (pairIs(reg::Run, reg::Pitch)) {
        operate(m, reg::Run, reg::Pitch, op::Mul);
        solved(m, r, reg::Rise);
        diagonalFromRiseAndRun(m, r);
    } else {
        // pitch and diagonal: the run is the diagonal over √(p² + 1)
        operate(m, reg::Pitch, reg::Pitch, opcode::SquareRootOfSquarePlusOne);
        copyRegister(m, reg::X, reg::Y);
        copyRegister(m, reg::Diag, reg::X);
        operateXY(m, op::Div);
        solved(m, r, reg::Run);
        operate(m, reg::Run, reg::Pitch, op::Mul);
        solved(m, r, reg::Rise);
    }
}

// Orders the pair as the firmware tests it: rise first, then run, then the
// pitch with the diagonal.
void orderPair(int& first, int& second) {
    for (int c : {reg::Rise, reg::Run}) {
        if (first == c) return;
        if (second == c) {
            std::swap(first, second);
            return;
        }
    }
}

} // namespace

void SolveTriangle(Machine& m, int target) {
    KnownRecord& k = m.solver.TriangleKnowns;
    if (target != -1) copyRegister(m, target, reg::X);
    if (!k.Changed || target == k.Newest) return;
    int first = k.Newest;
    int second = target == k.Middle ? k.Oldest : k.Middle;
    if (first < reg::Pitch || first > reg::Diag || second < reg::Pitch || second > reg::Diag)
        return;
    orderPair(first, second);

    // A triangle that cannot be solved leaves every variable as it was, the
    // units the operands adopted from each other included.
    std::array<Register, 4> saved;
    for (int c = reg::Pitch; c <= reg::Diag; ++c)
        saved[c - reg::Pitch] = m.R[c];
    Solved results;
    try {
        compute(m, results, first, second);
    } catch (const KeyAbort&) {
        for (int c = reg::Pitch; c <= reg::Diag; ++c)
            m.R[c] = saved[c - reg::Pitch];
        throw;
    }
    for (int c : {reg::Run, reg::Rise})
        if (results.cell[c - reg::Pitch]) noteKnown(m.solver.ArcKnowns, c);
    if (results.cell[0] && m.solver.PitchForm == pitchform::InchPerFoot &&
        isMetric(m.R[reg::Rise].unit) && isMetric(m.R[reg::Run].unit))
        m.solver.MetricPitch = true;
    k.Changed = false;
    if (target != -1) copyRegister(m, target, reg::X);
}

} // namespace rafterline
