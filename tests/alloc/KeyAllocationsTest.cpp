// The key path reaches the heap only to grow a kept tape: keys that write no
// row allocate nothing once the calculator is warm, and keys that append rows
// allocate at most once per row. A resource check, counted, not timed: the
// program's operator new is replaced by a counting one in this test alone.
#include "CalculatorSession.h"
#include "CountingAllocator.h"
#include "KeyTokens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rafterline::test {
namespace {

std::vector<KeyCode> keysOf(const std::string& line, Model model) {
    std::vector<std::string_view> tokens;
    std::vector<cli::KeyPress> presses;
    cli::splitTokens(line, tokens);
    EXPECT_FALSE(cli::appendAllPresses(tokens, model, presses).has_value()) << line;
    std::vector<KeyCode> keys;
    for (const cli::KeyPress& p : presses)
        keys.push_back(p.code);
    return keys;
}

// A day's calculations: sums and products of feet-inch-fraction values,
// conversions, squares and roots, memories, percent, an error, clears.
const char* const kDay =
    "On/C On/C 5 Feet 3 Inch 7 \\ 16 + 2 Feet = 12 Feet 6 Inch x 3 = 10 Feet 6 Inch / 2 = "
    "7 Yds - 4 Feet 2 Inch 1 \\ 2 = 16 Feet 9 Inch 3 \\ 8 Inch Feet Meter 2.5 Meter Feet "
    "Conv Inch 3 Feet 4 Inch Conv 7 18 Inch Conv 9 14 Feet x 12 Feet = Yds 123 BS BS 4 + 1 = "
    "250 x 15 % 5 / 0 = On/C 2 + 5 Feet = On/C On/C 9 Conv BS 5 M+ 3 M+ Rcl M+ 7 Store 1 Rcl 1 "
    "On/C On/C";

class KeyAllocations : public testing::TestWithParam<Model> {};

// Every press of the day that appends no row (digits, units while a number is
// keyed in, Conv, Store and Rcl prefixes, most operators) is counted alone.
TEST_P(KeyAllocations, KeysWithoutRowsAllocateNothing) {
    CalculatorSession session;
    session.start(GetParam());
    const std::vector<KeyCode> day = keysOf(kDay, GetParam());
    for (KeyCode k : day) // warm: every kind of text made once
        session.press(k);
    std::uint64_t allocations = 0;
    int counted = 0;
    for (int round = 0; round < 50; ++round)
        for (KeyCode k : day) {
            const int rows = session.tape().rowCount();
            const std::uint64_t before = bench::allocationCount();
            session.press(k);
            const std::uint64_t made = bench::allocationCount() - before;
            if (session.tape().rowCount() != rows) continue;
            allocations += made;
            ++counted;
        }
    ASSERT_GT(counted, 1000);
    EXPECT_EQ(allocations, 0u) << "over " << counted << " keys";
}

TEST_P(KeyAllocations, KeysThatWriteRowsAllocateAtMostOncePerRow) {
    CalculatorSession session;
    session.start(GetParam());
    const std::vector<KeyCode> day = keysOf(kDay, GetParam());
    for (KeyCode k : day)
        session.press(k);
    const int rowsBefore = session.tape().rowCount();
    const std::uint64_t before = bench::allocationCount();
    for (int round = 0; round < 200; ++round)
        for (KeyCode k : day)
            session.press(k);
    const std::uint64_t allocations = bench::allocationCount() - before;
    const int rows = session.tape().rowCount() - rowsBefore;
    ASSERT_GT(rows, 0);
    EXPECT_LE(allocations, static_cast<std::uint64_t>(rows))
        << rows << " rows in " << 200 * day.size() << " keys";
}

INSTANTIATE_TEST_SUITE_P(BothModels, KeyAllocations, testing::Values(Model::Pro, Model::ProTrig),
                         [](const auto& info) { return std::string(modelNumber(info.param)); });

} // namespace
} // namespace rafterline::test
