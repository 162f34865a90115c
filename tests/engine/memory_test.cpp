// The memory M with its count and statistics, the numbered memories M1 to
// M3, the Store and Rcl prefixes, and which memories outlive Off, clear-all
// and a restart of the program.
#include "Calc.h"

namespace rafterline::test {
namespace {

// M+ adds the shown value to M and shows that value, and Conv M+ subtracts it as M-. Rcl M+ shows
// the total, and each further M+ steps on through AVG and CNT and back to TTL. For example, 5 M+ 7
// M+ gives total 12 and count 2, so the average is 12 / 2 = 6. A digit keyed after Rcl M+ ends the
// stepping, so the next M+ adds again: 12 + 3 = 15.
const KeyCase kAddAndStatistics[] = {
    {"5 M+ 7 M+", {"M+  ", "      7.", "      ", ""}}, // the value added, not the total
    {"5 M+ 7 M+ Rcl M+", {"TTL  ", "     12.", "      ", "STORED"}},
    {"5 M+ 7 M+ Rcl M+ M+", {"AVG ", "      6.", "      ", ""}},
    {"5 M+ 7 M+ Rcl M+ M+ M+", {"CNT ", "      2.", "      ", ""}},
    {"5 M+ 7 M+ Rcl M+ M+ M+ M+", {"TTL  ", "     12.", "      ", "STORED"}},
    {"5 M+ 7 M+ Rcl M+ 3 M+ Rcl M+", {"TTL  ", "     15.", "      ", "STORED"}},
    {"5 M+ 3 Conv M+", {"M-  ", "      3.", "      ", ""}},
    {"5 M+ 3 Conv M+ Rcl M+", {"TTL  ", "      2.", "      ", "STORED"}},
    {"5 M+ M+ Rcl M+", {"TTL  ", "     10.", "      ", "STORED"}},
    {"5 + 3 M+", {"M+  ", "      8.", "      ", ""}}, // the pending sum is finished first
    {"5 + 3 M+ Rcl M+", {"TTL  ", "      8.", "      ", "STORED"}},
    {"Rcl M+ M+", {"AVG ", "      0.", "      ", ""}}, // no count, no average
    {"5 M+ Rcl M+ + 1 =", {"    ", "      6.", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(MemoryAddAndStatistics, KeySequence,
                         ::testing::ValuesIn(kAddAndStatistics));

// A plain number added to a length total takes the total's unit, so 5 Feet plus 2 is 7- 0. Square
// units add across systems: 2 square feet plus 1 square yard is 2 + 9 = 11 square feet. Adding a
// value of another dimension, or a length to a plain total, is a DIM error.
const KeyCase kWithUnits[] = {
    {"5 Feet M+ 2 M+", {"M+  ", "   2- 0", "", "FEET INCH"}}, // 2 is read as feet
    {"5 Feet M+ 2 M+ Rcl Rcl", {"M+  ", "   7- 0", "", "FEET INCH"}},
    {"5 Feet M+ 6 Inch M+ Rcl Rcl", {"M+  ", "   5- 6", "", "FEET INCH"}},
    {"5 Feet M+ 7 Feet M+ Rcl M+ M+", {"AVG ", "   6- 0", "", "FEET INCH"}},
    {"1 Meter M+ 100 Conv 7 M+ Rcl Rcl", {"M+  ", "   2.000", "      ", "M"}},
    {"2 Feet Feet M+ 1 Yds Yds M+ Rcl Rcl", {"M+  ", "     11.", "      ", "SQFEET"}},
    {"5 Feet M+ 3 Feet Feet M+", {"DIM ", "Error ", "      ", ""}},
    {"5 Feet M+ 3 Feet Feet M+ Rcl Rcl", {"M+  ", "   5- 0", "", "FEET INCH"}},
    {"5 M+ 2 Feet M+", {"DIM ", "Error ", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(MemoryWithUnits, KeySequence, ::testing::ValuesIn(kWithUnits));

// Pressing the same prefix twice cancels it, and the other prefix replaces it. Rcl Rcl shows M and
// also empties it, so a second Rcl Rcl shows 0. Conv Rcl empties M and leaves the display alone.
// Off and Conv x empty M as well.
const KeyCase kPrefixesAndClearing[] = {
    {"Store", {"STOR", "      0.", "      ", ""}},
    {"Store Store", {"    ", "      0.", "      ", ""}},
    {"Rcl", {"RCL ", "      0.", "      ", ""}},
    {"Store Rcl", {"RCL ", "      0.", "      ", ""}},
    {"Rcl Store", {"STOR", "      0.", "      ", ""}},
    {"5 M+ Rcl Rcl", {"M+  ", "      5.", "      ", ""}},
    {"5 M+ Rcl Rcl Rcl Rcl", {"M+  ", "      0.", "      ", ""}},
    {"5 M+ Rcl Rcl + 1 =", {"    ", "      6.", "      ", ""}},
    {"5 M+ Conv Rcl", {"    ", "      5.", "      ", ""}}, // emptied, not shown
    {"5 M+ Conv Rcl Rcl Rcl", {"M+  ", "      0.", "      ", ""}},
    {"5 M+ Off On/C Rcl Rcl", {"M+  ", "      0.", "      ", ""}},
    {"5 M+ Conv x Rcl M+", {"TTL  ", "      0.", "      ", "STORED"}},
};
INSTANTIATE_TEST_SUITE_P(MemoryPrefixesAndClearing, KeySequence,
                         ::testing::ValuesIn(kPrefixesAndClearing));

// Store 1 to 3 and Rcl 1 to 3 use the numbered memories, which keep their unit, outlive Off and
// are emptied by Conv x. On the ProTrig, Store 4, Rcl 4 and Rcl 6 do nothing: the keyed 9 stays an
// open entry, and a later Rcl 1 still works.
const KeyCase kNumberedMemories[] = {
    {"3 Store 1", {"M-1 ", "      3.", "      ", "STORED"}},
    {"5 + 3 Store 2", {"M-2 ", "      8.", "      ", "STORED"}},
    {"Rcl 2", {"M-2 ", "      0.", "      ", "STORED"}},
    {"2 Store 1 5 + Rcl 1 =", {"    ", "      7.", "      ", ""}},
    {"5 + 3 Store 2 Rcl 2 x 2 =", {"    ", "     16.", "      ", ""}},
    {"5 Feet Store 3 On/C On/C Rcl 3", {"M-3 ", "   5- 0", "", "STORED FEET INCH"}},
    {"1 Meter Store 3 Rcl 3", {"M-3 ", "   1.000", "      ", "STORED M"}},
    {"3 Store 1 4 Store 2 Rcl 1 + Rcl 2 =", {"    ", "      7.", "      ", ""}},
    {"3 Store 1 Off On/C Rcl 1", {"M-1 ", "      3.", "      ", "STORED"}},
    {"3 Store 1 Conv x Rcl 1", {"M-1 ", "      0.", "      ", "STORED"}},
    {"3 Store 1 Rcl 1", {"M-1 ", "      3.", "      ", "STORED"}, Model::ProTrig},
    // the Pro Trig has no block or footing constants behind 4 and 6
    {"Rcl 4", {"    ", "      0.", "      ", ""}, Model::ProTrig},
    {"Rcl 6", {"    ", "      0.", "      ", ""}, Model::ProTrig},
    {"9 Store 4", {"    ", "      9", "      ", ""}, Model::ProTrig},
    {"Rcl 4 2 =", {"    ", "      2.", "      ", ""}, Model::ProTrig},
    {"2 Store 1 Rcl 6 Rcl 1", {"M-1 ", "      2.", "      ", "STORED"}, Model::ProTrig},
};
INSTANTIATE_TEST_SUITE_P(MemoryNumbered, KeySequence, ::testing::ValuesIn(kNumberedMemories));

// ------------------------------------------------------------ registers

// The total with its unit, recalled by Rcl M+, and the count, the third M+
// after it; a DIM error leaves both alone, the statistics only look, and the
// clears empty both.
const KeyCase kTotalAndCount[] = {
    {"5 M+ 7 M+ Rcl M+", {"TTL  ", "     12.", "      ", "STORED"}},
    {"5 M+ 7 M+ Rcl M+ M+ M+", {"CNT ", "      2.", "      ", ""}},
    {"5 M+ 7 Conv M+ Rcl M+", {"TTL  ", "-     2.", "      ", "STORED"}},
    {"5 M+ 7 Conv M+ Rcl M+ M+ M+", {"CNT ", "      2.", "      ", ""}},
    {"5 Feet M+ 2 M+ Rcl M+", {"TTL  ", "   7- 0", "", "STORED FEET INCH"}},
    {"5 Feet M+ 2 M+ Rcl M+ M+ M+", {"CNT ", "      2.", "      ", ""}},
    {"2 Feet Feet M+ 1 Yds Yds M+ Rcl M+", {"TTL  ", "     11.", "      ", "STORED SQFEET"}},
    {"5 Feet M+ 3 Feet Feet M+ Rcl M+", {"TTL  ", "   5- 0", "", "STORED FEET INCH"}},
    {"5 Feet M+ 3 Feet Feet M+ Rcl M+ M+ M+", {"CNT ", "      1.", "      ", ""}},
    {"5 M+ 7 M+ Rcl M+ M+ M+ Rcl M+", {"TTL  ", "     12.", "      ", "STORED"}},
    {"5 M+ 7 M+ Rcl M+ M+ M+ Rcl M+ M+ M+", {"CNT ", "      2.", "      ", ""}},
    {"5 M+ Rcl Rcl Rcl M+", {"TTL  ", "      0.", "      ", "STORED"}},
    {"5 M+ Rcl Rcl Rcl M+ M+ M+", {"CNT ", "      0.", "      ", ""}},
    {"5 M+ Conv Rcl Rcl M+", {"TTL  ", "      0.", "      ", "STORED"}},
    {"5 M+ Conv Rcl Rcl M+ M+ M+", {"CNT ", "      0.", "      ", ""}},
    {"5 M+ Off On/C Rcl M+", {"TTL  ", "      0.", "      ", "STORED"}},
    {"5 M+ Off On/C Rcl M+ M+ M+", {"CNT ", "      0.", "      ", ""}},
    {"5 M+ Conv x Rcl M+ M+ M+", {"CNT ", "      0.", "      ", ""}},
};
// A subtraction counts as an entry too: 5 M+ 7 Conv M+ gives total -2 and count 2. An add refused
// with a DIM error is not counted, so the count stays at 1.
INSTANTIATE_TEST_SUITE_P(MemoryTotalAndCount, KeySequence, ::testing::ValuesIn(kTotalAndCount));

// One calculator is reused here, so each step begins with M already emptied by the one before. The
// indicator goes out after each way of emptying M: Rcl Rcl, Conv Rcl and Off.
TEST(Memory, IndicatorIsLitWhileTheCountIsNotZero) {
    Calc calc;
    calc.press("5 M+");
    EXPECT_TRUE(calc.indicators.memory);
    calc.press("Rcl Rcl");
    EXPECT_FALSE(calc.indicators.memory);
    calc.press("5 M+ Conv Rcl");
    EXPECT_FALSE(calc.indicators.memory);
    calc.press("5 M+ Off");
    EXPECT_FALSE(calc.indicators.memory);
}

// -------------------------------------------------------------- settings

std::string setting(Calc& calc, const std::string& key) {
    // A missing key returns "(none)" instead of an empty string, so a failing comparison shows
    // plainly that nothing was written.
    auto it = calc.settings.values().find("settings/" + key);
    return it == calc.settings.values().end() ? "(none)" : it->second;
}

// The key names end in a suffix for each model: -7315 in the Pro cases and -7355 in the ProTrig
// case.
struct SavedCase {
    const char* keys;
    const char* key;
    const char* value;
    Model model = Model::Pro;
};

// The value is saved in inches, so 5 Feet is written as 60. Each way of emptying a memory writes
// zeros back, not just the one shown.
TEST(Memory, SavesEachMemoryWhenItChanges) {
    const SavedCase cases[] = {
        {"5 Feet M+", "emem1-7315", "60"},
        {"5 Feet M+", "emem1 unit-7315", "8"},
        {"5 Feet M+", "emem1 dim-7315", "1"},
        {"5 Feet M+ 7 M+", "ememorycount-7315", "2"},
        {"5 M+ Rcl Rcl", "emem1-7315", "0"},
        {"5 M+ Rcl Rcl", "ememorycount-7315", "0"},
        {"5 M+ Conv Rcl", "ememorycount-7315", "0"},
        {"5 Feet M+ Off", "emem1-7315", "0"},
        {"5 Feet M+ Off", "emem1 unit-7315", "0"},
        {"5 Feet M+ Off", "ememorycount-7315", "0"},
        {"5 Feet Store 2", "m2-7315", "60"},
        {"5 Feet Store 2", "m2 unit-7315", "8"},
        {"5 Feet Store 2", "m2 dim-7315", "1"},
        {"3 Store 3", "m3-7355", "3", Model::ProTrig},
        {"3 Store 1 4 Store 3 Conv x", "m1-7315", "0"},
        {"3 Store 1 4 Store 3 Conv x", "m3-7315", "0"},
        {"5 M+ Conv x", "ememorycount-7315", "0"},
    };
    // Each case gets a fresh calculator, so no case inherits memory from the one before it. On
    // failure, the message names both the keys and the setting.
    for (const SavedCase& c : cases) {
        Calc calc(c.model);
        calc.press(c.keys);
        EXPECT_EQ(setting(calc, c.key), c.value) << c.keys << " -> " << c.key;
    }
}

TEST(Memory, NumberedMemoriesOutliveARestartButMDoesNot) {
    Calc first;
    first.press("5 Feet Store 2 7 M+");
    // The second calculator is built on the first one's settings after shutDown, so it sees what
    // the first left behind.
    first.host().shutDown();

    Calc second(Model::Pro, &first.settings);
    second.press("Rcl 2");
    EXPECT_EQ(second.shown(), (Display{"M-2 ", "   5- 0", "", "STORED FEET INCH"}));
    // M's count did not carry over, so the indicator stays off even though M+ was pressed before
    // the restart.
    EXPECT_FALSE(second.indicators.memory);
    // On/C clears the shown M-2 before recalling the total, which is zero because M itself was not
    // restored.
    second.press("On/C Rcl M+");
    EXPECT_EQ(second.shown(), (Display{"TTL  ", "      0.", "      ", "STORED"}));
    // The two further presses step from TTL past AVG to CNT, which is zero as well.
    second.press("M+ M+");
    EXPECT_EQ(second.shown(), (Display{"CNT ", "      0.", "      ", ""}));
}

} // namespace
} // namespace rafterline::test
