// The display refresh keeps what its last refresh of a shown result read and
// left, and a refresh from the same inputs only puts that back. Whatever keys
// come, such a refresh must leave exactly what a full one leaves: two
// machines take the same keys, and after each key both refresh once more,
// one as it stands and one with the memo dropped.
#include "BareEngine.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace rafterline::test {
namespace {

void expectSameRegister(const Register& a, const Register& b) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.value), std::bit_cast<std::uint64_t>(b.value));
    EXPECT_EQ(a.dim, b.dim);
    EXPECT_EQ(a.unit, b.unit);
    EXPECT_EQ(a.dec, b.dec);
    EXPECT_EQ(a.op, b.op);
    EXPECT_EQ(a.group, b.group);
}

// Everything a refresh writes or tells the host.
void expectSameRefresh(const BareEngine& a, const BareEngine& b) {
    const Display& x = a.e.display;
    const Display& y = b.e.display;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(x.lblDisplay[i], y.lblDisplay[i]) << "label " << i;
        EXPECT_EQ(a.display.labels[i], b.display.labels[i]) << "label told " << i;
        EXPECT_EQ(a.display.changes[i], b.display.changes[i]) << "changes of label " << i;
    }
    expectSameRegister(a.e.R[reg::X], b.e.R[reg::X]);
    EXPECT_EQ(x.DisplayFlags, y.DisplayFlags);
    EXPECT_EQ(a.e.key.DisplayLabel, b.e.key.DisplayLabel);
    EXPECT_EQ(a.e.key.ErrorCode, b.e.key.ErrorCode);
    EXPECT_EQ(x.FractionRemainder, y.FractionRemainder);
    EXPECT_EQ(x.SmallDigitsShown, y.SmallDigitsShown);
    EXPECT_EQ(x.SmallDigits, y.SmallDigits);
    EXPECT_EQ(x.FractionField, y.FractionField);
    EXPECT_EQ(x.DisplayNegative, y.DisplayNegative);
    EXPECT_EQ(x.TwoDecimals, y.TwoDecimals);
    EXPECT_EQ(x.WarningShown, y.WarningShown);
    EXPECT_EQ(x.AnnunciatorsShown, y.AnnunciatorsShown);
    EXPECT_EQ(a.indicators.warning, b.indicators.warning);
    EXPECT_EQ(a.indicators.memory, b.indicators.memory);
}

class DisplayMemo : public ::testing::TestWithParam<int> {};

TEST_P(DisplayMemo, RefreshFromTheMemoEqualsAFullOne) {
    std::mt19937 random(static_cast<unsigned>(GetParam()));
    // Results in every unit and form: equals and the unit keys come up most,
    // with the memory, percent and accuracy keys (Conv digits) among them.
    std::vector<double> weights(Key::Count, 1.0);
    for (int k = Key::Digit0; k <= Key::Digit9; ++k)
        weights[k] = 3;
    for (int k : {Key::Equals, Key::Conv, Key::Feet, Key::Inch, Key::Yds, Key::Meter, Key::Plus,
                  Key::Minus, Key::Multiply, Key::Divide})
        weights[k] = 3;
    weights[Key::Off] = 0.1;
    std::discrete_distribution<int> keys(weights.begin(), weights.end());
    for (int command : {model::ProCommand, model::ProTrigCommand}) {
        BareEngine a, b;
        for (BareEngine* m : {&a, &b}) {
            chooseModel(m->e, command);
            keyEntry(m->e, Key::OnC);
        }
        int fromMemo = 0;
        for (int step = 0; step < 3000; ++step) {
            const int k = keys(random);
            keyEntry(a.e, k);
            keyEntry(b.e, k);
            SCOPED_TRACE(::testing::Message()
                         << "model command " << command << ", step " << step << ", key " << k);
            if (a.e.display.LastRefresh.valid) ++fromMemo;
            b.e.display.LastRefresh.valid = false;
            updateDisplay(a.e);
            updateDisplay(b.e);
            expectSameRefresh(a, b);
            if (HasFailure()) return;
        }
        // The memo was there to be used for a good share of the keys.
        EXPECT_GT(fromMemo, 300);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DisplayMemo, ::testing::Range(1, 5));

} // namespace
} // namespace rafterline::test
