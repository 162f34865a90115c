// Long runs of random keys on both models: whatever is pressed, the engine
// keeps its invariants and the display stays well formed.
#include "BareEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace rafterline::test {
namespace {

void expectWellFormed(const Machine& e, int key, int step) {
    SCOPED_TRACE(::testing::Message() << "step " << step << ", key " << key);
    ASSERT_EQ(e.TempDepth, 0);
    ASSERT_GE(e.chain.ChainTop, -1);
    ASSERT_LE(e.chain.ChainTop, 1); // operators apply as keyed: never more than two cells
    ASSERT_EQ(e.key.ErrorCode, 0);
    ASSERT_GE(e.tape.TapeWritePos, 0);
    ASSERT_LT(e.tape.TapeWritePos, kTapeCells);
    // The solvers never leave an infinity or a NaN in a register, and their
    // record names only the triangle's cells.
    for (int r = 0; r < reg::Count; ++r)
        ASSERT_TRUE(std::isfinite(e.R[r].value)) << "register " << r;
    for (int c : {e.solver.TriangleKnowns.Oldest, e.solver.TriangleKnowns.Middle,
                  e.solver.TriangleKnowns.Newest})
        ASSERT_TRUE(c == -1 || (c >= reg::Pitch && c <= reg::Diag)) << "known cell " << c;
    for (int c : {e.solver.ArcKnowns.Oldest, e.solver.ArcKnowns.Middle, e.solver.ArcKnowns.Newest})
        ASSERT_TRUE(c == -1 || c == reg::Run || c == reg::Rise || c == reg::Diameter)
            << "arc known cell " << c;
    if (!e.key.PowerOn) {
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(displayText(e, i).empty());
        return;
    }
    ASSERT_FALSE(trimmed(displayText(e, 1)).empty());
    ASSERT_LE(displayText(e, 0).size(), 5u);
    ASSERT_LE(displayText(e, 2).size(), 6u);
    // one place for the memory mark (the picture stands there while M holds a
    // value) and the seventeen annunciators
    ASSERT_GE(displayText(e, 3).size(), 35u);
    ASSERT_LE(displayText(e, 3).size(), 36u);
}

class RandomKeys : public ::testing::TestWithParam<int> {};

TEST_P(RandomKeys, KeepTheEngineWellFormed) {
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    // Digits and the arithmetic keys come up most, as they do in use; Off is
    // rare so that most of the run happens with the calculator on.
    std::vector<double> weights(Key::Count, 1.0);
    for (int k = Key::Digit0; k <= Key::Digit9; ++k)
        weights[k] = 4;
    for (int k : {Key::Minus, Key::Plus, Key::Divide, Key::Multiply, Key::Equals, Key::Conv,
                  Key::Feet, Key::Inch})
        weights[k] = 3;
    // The solver keys come up as often as the arithmetic's: Arc and Circ after
    // Conv are Radius and Col/Cone, Conv Run is Polygon, Conv Hip/V the
    // irregular pitch, Conv Jack the irregular jacks.
    for (int k : {Key::Pitch, Key::Rise, Key::Run, Key::Diag, Key::HipV, Key::Miter, Key::Stair,
                  Key::Arc, Key::Circ, Key::Jack})
        weights[k] = 2;
    weights[Key::Off] = 0.2;
    std::discrete_distribution<int> keys(weights.begin(), weights.end());
    for (int command : {model::ProCommand, model::ProTrigCommand}) {
        BareEngine bare;
        chooseModel(bare.e, command);
        keyEntry(bare.e, Key::OnC);
        int stairs = 0, riseLimited = 0; // Stair and Conv Stair both come up
        for (int step = 0; step < 4000; ++step) {
            int k = keys(random);
            if (k == Key::Stair) {
                // Conv Stair as often as Stair: Conv just before is rare by chance
                if (!convPending(bare.e) && random() % 2 == 0) keyEntry(bare.e, Key::Conv);
                ++(convPending(bare.e) ? riseLimited : stairs);
            }
            keyEntry(bare.e, k);
            expectWellFormed(bare.e, k, step);
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(stairs, 0);
        EXPECT_GT(riseLimited, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomKeys, ::testing::Range(1, 13));

// Runs of every solver key and what feeds them (pitches, runs, Conv, the
// lists' keys pressed again and again): the display never shows a run-time
// error, and every register stays finite.
bool stepsAList(int k) {
    switch (k) {
    case Key::HipV:
    case Key::Jack:
    case Key::Rise:
    case Key::Run:
    case Key::Diag:
    case Key::Pitch:
    case Key::Miter:
    case Key::Stair:
    case Key::Arc:
    case Key::Circ:
    case Key::Length:
    case Key::Width:
    case Key::Height: return true;
    default: return false;
    }
}

void pressSolverKeys(int seed, long count) {
    std::mt19937 random(static_cast<unsigned>(seed));
    std::vector<double> weights(Key::Count, 0.5);
    for (int k = Key::Digit0; k <= Key::Digit9; ++k)
        weights[k] = 2;
    for (int k : {Key::Conv, Key::Pitch, Key::Rise, Key::Run, Key::Diag, Key::HipV, Key::Miter,
                  Key::Stair, Key::Arc, Key::Circ, Key::Jack, Key::Feet, Key::Inch})
        weights[k] = 3;
    weights[Key::Off] = 0.05;
    std::discrete_distribution<int> keys(weights.begin(), weights.end());
    std::bernoulli_distribution again(0.5); // lists step on by the same key
    for (int command : {model::ProCommand, model::ProTrigCommand}) {
        BareEngine bare;
        chooseModel(bare.e, command);
        keyEntry(bare.e, Key::OnC);
        int k = Key::OnC;
        for (long step = 0; step < count; ++step) {
            if (!(again(random) && stepsAList(k))) k = keys(random);
            keyEntry(bare.e, k);
            const Text shown = displayText(bare.e, 1);
            ASSERT_EQ(shown.find(U"RunTime"), Text::npos)
                << "model command " << command << ", step " << step << ", key " << k;
            ASSERT_NE(bare.e.key.ErrorCode, err::RunTime);
            ASSERT_NE(bare.e.key.ErrorCode, err::Impossible);
            for (int r = 0; r < reg::Count; ++r)
                ASSERT_TRUE(std::isfinite(bare.e.R[r].value))
                    << "register " << r << ", step " << step;
        }
    }
}

TEST(SolverRandomKeys, NeverARunTimeError) {
    for (int seed = 1; seed <= 4; ++seed)
        pressSolverKeys(seed, 25000);
}

// A million keys on each model; run by hand (--gtest_also_run_disabled_tests).
TEST(SolverRandomKeys, DISABLED_AMillionKeys) {
    pressSolverKeys(2024, 1000000);
}

} // namespace
} // namespace rafterline::test
