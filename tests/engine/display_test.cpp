// The display formatter: the four display texts for values with
// units, preferences and flags, the message words, the error labels, the
// annunciator positions and the automatic step to a larger unit.
#include "BareEngine.h"
#include "Calc.h"
#include "MemoryPorts.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace rafterline::test {
namespace {

// The preference list opened at an item, as the user presses it.
#define PREF_FIXED_FRACTION                                                                        \
    "Conv Store Store Store Store Store Store Store Store Store Store Store Store + "
#define PREF_EXPONENT "Conv Store Store Store Store Store Store Store Store Store + "
#define PREF_METRE_FLOAT "Conv Store Store Store Store Store Store Store Store Store Store + "
#define PREF_DEGREE_FLOAT                                                                          \
    "Conv Store Store Store Store Store Store Store Store Store Store Store + "

// Values with their units and preferences, reached by keys, and the four
// texts they show.
const KeyCase kValues[] = {
    // Feet-inch-fraction and inch-fraction forms: 65.5 inches and the like.
    {"5 Feet 5 Inch 1 \\ 2 =", {"    ", "   5- 5", "1 / 2 ", "FEET INCH"}},
    {PREF_FIXED_FRACTION "5 Feet 5 Inch 1 \\ 2 =", {"    ", "   5- 5", "8 //16", "FEET INCH"}},
    {"0 Feet 5 Inch 15 \\ 16 =", {"    ", "   0- 5", "15//16", "FEET INCH"}},
    {"5 Feet 3 Inch 3 \\ 8 =", {"    ", "   5- 3", "3 / 8 ", "FEET INCH"}},
    {"1 Feet - 0.01 Inch =", {"    ", "   1- 0", "", "FEET INCH"}}, // 11.99 inches carry
    {"1 Feet - 18 Inch =", {"    ", "-  0- 6", "", "FEET INCH"}},
    {"24 Inch Conv Feet", {"    ", "   2- 0", "", "FEET INCH"}},
    {"2.5 = Feet", {"    ", "     2.5", "      ", "FEET"}},   // decimal feet once Feet is pressed
    {"1 Inch / 32 =", {"    ", "      0", "1 //16", "INCH"}}, // half a sixteenth rounds up
    {"3 Inch / 100 =", {"    ", "      0", "      ", "INCH"}},
    {"3 Inch / 100 = Conv -", {"    ", "      0", "      ", "INCH"}}, // no sign on a zero shown
    {"3 Inch 3 \\ 4 =", {"    ", "      3", "3 / 4 ", "INCH"}},
    {"1 Inch / 64 = \\", {"    ", "      0", "1 //64", "INCH"}},
    {"2.5 Inch =", {"    ", "     2.5", "      ", "INCH"}},
    {"2.5 Feet =", {"    ", "     2.5", "      ", "FEET"}},
    // Plain numbers: decimals, small digits, the overflow digit, the exponent.
    {"5 =", {"    ", "      5.", "      ", ""}},
    {"5.25 =", {"    ", "    5.25", "      ", ""}},
    {"1 / 8.1 =", {"    ", "0.123457", "      ", ""}}, // 0.12345679 with six decimals
    {"5.25 Conv - =", {"    ", "-   5.25", "      ", ""}},
    {"0 =", {"    ", "      0.", "      ", ""}},
    {"0 Conv - =", {"    ", "      0.", "      ", ""}},
    {"12345678 =", {"    ", "12345678.", "      ", ""}},
    {"10000000 =", {"    ", "10000000.", "      ", ""}},
    {"1234567.891 =", {"    ", "1234567.", "89    ", ""}},
    {"123456.78 =", {"    ", " 123456.", "78    ", ""}},
    {"200000 =", {"    ", " 200000.", "      ", ""}},
    {PREF_EXPONENT "= 12345678 x 10 + 9 =", {"    ", "1.23457 ", "08    ", ""}},
    {"12345678 x 10 + 9 =", {"    ", " 0FL0  ", "      ", ""}},
    {"5 Conv \\ Conv - 8 =", {"    ", "5.00000¯", "08    ", ""}},
    {"5 / 1000000 / 100 =", {"    ", "      0.", "      ", ""}},
    {"5 Conv - / 1000000 / 100 =", {"    ", "      0.", "      ", ""}},
    {PREF_EXPONENT "= 12345678 x 10 + 9 = Conv -", {"   _", "1.23457 ", "08    ", ""}},
    {"1234567 Conv - =", {"   _", "1234567.", "      ", ""}},
    {"1234567.891 Conv - =", {"   _", "1234567.", "89    ", ""}},
    // Metric, degrees and degrees-minutes-seconds.
    {"1 Meter =", {"    ", "   1.000", "      ", "M"}},
    {PREF_METRE_FLOAT "1 Meter =", {"    ", "      1.", "      ", "M"}},
    {"2.54 Conv 7 =", {"    ", "    2.54", "      ", "CM"}},
    {"1 Inch Conv 9", {"    ", "    25.4", "      ", "MM"}},
    {"10 Feet Feet Meter", {"    ", " 0.92903", "      ", "SQ M"}},
    {"45.5042 Conv .", {"DMS ", " 45.30.15", "      ", ""}},
    {"0 Conv .", {"DMS ", "  0.00.00", "      ", ""}},
    {"999.99999 Conv .", {"    ", " 1000.00", "º     ", ""}},
    {"30 Conv . .", {"    ", "   30.00", "º     ", ""}},
    {PREF_DEGREE_FLOAT "30.125 Conv . .", {"    ", "  30.125", "º     ", ""}},
    // Areas, volumes and the special units.
    {"10 Feet x 10 Feet =", {"    ", "    100.", "      ", "SQFEET"}},
    {"2 Yds Yds Yds =", {"    ", "      2.", "      ", "CU YD"}},
    {"2 Yds Yds Yds Conv Feet", {"    ", "     54.", "      ", "CU FEET"}},
    {"1 Yds Yds Yds Conv 8", {"BDFT", "    324.", "      ", ""}},
    {"2 Yds Yds Yds Conv 6", {"    ", "      3.", "      ", "Ton"}},
    {"16 Conv 4 =", {"    ", "     16.", "      ", "LB"}},
    {"2 Conv 3 =", {"MET ", "      2.", "      ", "Ton"}},
    {"2 Conv 1 =", {"    ", "      2.", "      ", "kG"}},
    {"1 Conv 2 =", {"ACRE", "      1.", "      ", ""}},
    // The step to a larger unit when the value does not fit.
    {"10000 Feet =", {"    ", "  10000.", "      ", "FEET"}},
    {"12500000 Feet =", {"    ", "12500000.", "      ", "FEET"}},
    {"1000000 Feet x 500 / 12 =", {"    ", "13888888.", "89    ", "YD"}}, // 5e8 inches
    {"10000000 Conv 9 x 10 =", {"    ", " 100000.", "      ", "M"}},      // 1e8 millimetres
    {"12000000 Inch =", {"    ", "12000000", "      ", "INCH"}},
    {"10000000 Conv 4 x 10 =", {"    ", "  50000.", "      ", "Ton"}},    // 1e8 pounds
    {"15000000 Conv 1 x 1000 =", {"MET ", "15000000.", "      ", "Ton"}}, // 1.5e10 kilograms
};
INSTANTIATE_TEST_SUITE_P(DisplayValues, KeySequence, ::testing::ValuesIn(kValues));

#undef PREF_FIXED_FRACTION
#undef PREF_EXPONENT
#undef PREF_METRE_FLOAT
#undef PREF_DEGREE_FLOAT

} // namespace
} // namespace rafterline::test

namespace rafterline {
namespace {

// Annunciator texts by index, as the model set-up fills them.
const char32_t* const kAnnunciators[17] = {U"STORED", U"^",  U"kG", U"L",    U"B",   U"Ton",
                                           U"Per",    U"CU", U"SQ", U"FEET", U"YD",  U"k",
                                           U"C",      U"M",  U"M",  U"",     U"INCH"};

// The annunciator field with the given annunciators lit and a blank memory place.
Text annunciators(std::initializer_list<int> lit, char32_t first = U' ') {
    Text t;
    if (first) t += first;
    for (int i = 0; i <= 16; ++i) {
        Text a = kAnnunciators[i];
        bool on = false;
        for (int l : lit)
            on = on || l == i;
        t += on ? a : Text(a.size(), U' ');
    }
    return t;
}

std::string show(const Text& t) {
    return "'" + toUtf8(t) + "'";
}

class DisplayTest : public ::testing::Test {
protected:
    MemorySettings settings;
    MemoryDisplay display;
    MemoryIndicators indicators;
    NoWaits waits;
    MemoryTape tape;
    Machine e{EnginePorts{&settings, &display, &indicators, &waits, &tape, nullptr}};

    void SetUp() override {
        initialise(e);
        e.key.PowerOn = true;
        e.key.ErrorCode = 0;
        e.number.EntryActive = false;
        e.prefs.PrefMode = false;
        e.key.DisplayLabel = U"    ";
        e.display.DisplayFlags.fill(false);
        e.R[reg::MemoryCount].value = 0;
    }

    // Puts a value into the top chain cell.
    void put(double value, int dim, int unit) {
        e.chain.ChainTop = 0;
        e.R[reg::ChainBase] = Register{};
        e.R[reg::ChainBase].value = value;
        e.R[reg::ChainBase].dim = static_cast<int16_t>(dim);
        e.R[reg::ChainBase].unit = static_cast<int16_t>(unit);
        e.R[reg::ChainBase].op = op::Equals;
    }

    const Text& label() const { return e.display.lblDisplay[0]; }
    const Text& main() const { return e.display.lblDisplay[1]; }
    const Text& fraction() const { return e.display.lblDisplay[2]; }
    const Text& annunciator() const { return e.display.lblDisplay[3]; }
};

// ------------------------------------------------------------ value table

struct ValueCase {
    const char* name;
    double value;
    int dim;
    int unit;
    std::function<void(Machine&)> setup;
    Text label, main, fraction;
    std::vector<int> lit;
};

const Text kNoFraction = U"      "; // six blanks: nothing in the fraction field

const std::vector<ValueCase>& valueCases() {
    static const std::vector<ValueCase> cases{
        // Feet-inch-fraction and inch-fraction forms.

        {"inch_fraction_1_8_accuracy",
         3.4375,
         1,
         10,
         [](Machine& e) { e.prefs.DenominatorAccuracy = 2; },
         U"    ",
         U"      3",
         U"1 / 2 ",
         {16}},

        {"inch_keyed_shows_fraction", 2.5, 1, 1, nullptr, U"    ", U"      2", U"1 / 2 ", {16}},

        // Plain numbers: decimals, small digits, overflow digit, exponent.

        {"two_decimals_rounds_half_up",
         2.675,
         0,
         0,
         [](Machine& e) { e.display.TwoDecimals = true; },
         U"    ",
         U"    2.68",
         kNoFraction,
         {}},
        {"two_decimals_pads_zeros",
         3,
         0,
         0,
         [](Machine& e) { e.display.TwoDecimals = true; },
         U"    ",
         U"    3.00",
         kNoFraction,
         {}},

        {"small_digits_00_shown_flag21",
         200000,
         0,
         0,
         [](Machine& e) { e.display.DisplayFlags[df::ShowSmallZeros] = true; },
         U"    ",
         U" 200000.",
         U"00//  ",
         {}},

        // Metric, degrees and DMS.

        {"dms_keeps_key_label",
         45.5042,
         0,
         62,
         [](Machine& e) { e.key.DisplayLabel = U"ANGL"; },
         U"ANGL",
         U" 45.30.15",
         kNoFraction,
         {}},

        // Areas, volumes and the special units.

        {"board_feet_negative_fills_digits",
         -1234567,
         3,
         52,
         nullptr,
         U"BDF_",
         U"1234567.",
         kNoFraction,
         {}},

        {"pound_per_cubic_foot", 16, 0, 55, nullptr, U"    ", U"     16.", kNoFraction, {3, 4}},

        {"acre_foot", 1, 3, 60, nullptr, U"ACFT", U"      1.", kNoFraction, {}},

        // FitToDisplay: the step to a larger unit.

        {"feet_too_large_for_yards", 2e9, 1, 8, nullptr, U"    ", U" 0FL0  ", kNoFraction, {10}},

        {"exponent_keeps_the_unit",
         1e12,
         1,
         4,
         [](Machine& e) { e.prefs.ExponentEnabled = true; },
         U"    ",
         U"1.00000 ",
         U"12    ",
         {13, 14}},

        // Flags set by the key handlers.
        {"stored_and_warning_annunciators",
         5,
         0,
         0,
         [](Machine& e) {
             e.display.DisplayFlags[df::Stored] = true;
             e.display.DisplayFlags[df::Warning] = true;
         },
         U"    ",
         U"      5.",
         kNoFraction,
         {0, 1}},
        {"per_annunciator",
         5,
         0,
         0,
         [](Machine& e) { e.display.DisplayFlags[df::Per] = true; },
         U"    ",
         U"      5.",
         kNoFraction,
         {6}},
        {"key_label_shown",
         5,
         0,
         0,
         [](Machine& e) { e.key.DisplayLabel = U"PTCH"; },
         U"PTCH",
         U"      5.",
         kNoFraction,
         {}},
        {"three_pending_operations",
         5,
         0,
         0,
         [](Machine& e) { e.chain.PendingOperations = 3; },
         U"((( ",
         U"      5.",
         kNoFraction,
         {}},
        {"one_pending_operation",
         5,
         0,
         0,
         [](Machine& e) { e.chain.PendingOperations = 1; },
         U"(   ",
         U"      5.",
         kNoFraction,
         {}},
        {"four_pending_operations",
         5,
         0,
         0,
         [](Machine& e) { e.chain.PendingOperations = 4; },
         U"((((",
         U"      5.",
         kNoFraction,
         {}},
        {"four_pending_operations_negative_full",
         -1234567,
         0,
         0,
         [](Machine& e) { e.chain.PendingOperations = 4; },
         U"(04_",
         U"1234567.",
         kNoFraction,
         {}},
        {"five_pending_operations",
         5,
         0,
         0,
         [](Machine& e) { e.chain.PendingOperations = 5; },
         U"(05 ",
         U"      5.",
         kNoFraction,
         {}},
        {"pending_operations_keep_a_word",
         5,
         0,
         0,
         [](Machine& e) {
             e.chain.PendingOperations = 3;
             e.key.DisplayLabel = U"RISE";
         },
         U"RISE",
         U"      5.",
         kNoFraction,
         {}},
    };
    return cases;
}

class DisplayValueTest : public DisplayTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(DisplayValueTest, FourTexts) {
    const ValueCase& c = GetParam();
    put(c.value, c.dim, c.unit);
    if (c.setup) c.setup(e);
    updateDisplay(e);
    EXPECT_EQ(label(), c.label) << show(label());
    EXPECT_EQ(main(), c.main) << show(main());
    EXPECT_EQ(fraction(), c.fraction) << show(fraction());
    Text expectedAnnunciators = annunciators({});
    {
        Text t = U" ";
        for (int i = 0; i <= 16; ++i) {
            Text a = kAnnunciators[i];
            bool on = false;
            for (int l : c.lit)
                on = on || l == i;
            t += on ? a : Text(a.size(), U' ');
        }
        expectedAnnunciators = t;
    }
    EXPECT_EQ(annunciator(), expectedAnnunciators) << show(annunciator());
    // The host sees the same texts.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(display.labels[i], e.display.lblDisplay[i]) << i;
    // The chain cell is never written by the formatter.
    EXPECT_EQ(e.R[reg::ChainBase].value, c.value);
    // Flags and label live for one update.
    EXPECT_EQ(e.key.DisplayLabel, U"    ");
    for (bool f : e.display.DisplayFlags)
        EXPECT_FALSE(f);
}

INSTANTIATE_TEST_SUITE_P(Values, DisplayValueTest, ::testing::ValuesIn(valueCases()),
                         [](const ::testing::TestParamInfo<ValueCase>& info) {
                             return std::string(info.param.name);
                         });

// ------------------------------------------------------------ exact positions

TEST_F(DisplayTest, MemoryCountReplacesTheFirstPlaceByThePicture) {
    e.R[reg::MemoryCount].value = 2;
    put(5, 0, 0);
    updateDisplay(e);
    EXPECT_EQ(annunciator(), annunciators({}, 0));
    EXPECT_TRUE(indicators.memory);
    e.R[reg::MemoryCount].value = 0;
    updateDisplay(e);
    EXPECT_EQ(annunciator(), annunciators({}));
    EXPECT_FALSE(indicators.memory);
}

TEST_F(DisplayTest, PowerOffBlanksAllFields) {
    put(5, 0, 0);
    updateDisplay(e);
    e.key.PowerOn = false;
    updateDisplay(e);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(e.display.lblDisplay[i].empty()) << i;
        EXPECT_TRUE(display.labels[i].empty()) << i;
    }
    EXPECT_EQ(displayLine(e), U"|||||");
}

TEST_F(DisplayTest, EmptyChainShowsTheEmptyCell) {
    e.chain.ChainTop = -1;
    e.R[59] = Register{};
    updateDisplay(e);
    EXPECT_EQ(main(), U"      0.");
}

TEST_F(DisplayTest, DisplayLineJoinsTheFourTexts) {
    put(65.5, 1, 8);
    updateDisplay(e);
    EXPECT_EQ(displayLine(e), U"|    |   5- 5|1 / 2 |" + annunciators({9, 16}) + U"|");
}

// ------------------------------------------------------------ messages and errors

struct MessageCase {
    int code;
    Text word;
    size_t length;
};

class DisplayMessageTest : public DisplayTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(DisplayMessageTest, MessageWord) {
    const MessageCase& c = GetParam();
    put(5, 0, 0);
    e.key.DisplayLabel = U"EXP ";
    e.display.DisplayFlags[13] = true;
    e.key.ErrorCode = c.code;
    size_t rows = tape.rows.size();
    updateDisplay(e);
    EXPECT_EQ(main(), c.word) << show(main());
    EXPECT_EQ(main().size(), c.length);
    EXPECT_EQ(e.display.MessageText, c.word);
    // Flags and label set by the caller stay.
    EXPECT_EQ(label(), U"EXP ");
    EXPECT_EQ(annunciator(), annunciators({13}));
    EXPECT_EQ(e.key.ErrorCode, 0);
    EXPECT_EQ(tape.rows.size(), rows); // messages write no error row
    EXPECT_EQ(e.chain.ChainTop, -1);
}

INSTANTIATE_TEST_SUITE_P(
    Words, DisplayMessageTest,
    ::testing::Values(MessageCase{128, U"  nonE ", 7}, MessageCase{129, U"    0n", 6},
                      MessageCase{130, U"   0FF", 6}, MessageCase{131, U"  Std.  ", 8},
                      MessageCase{132, U" 0C-0C ", 7}, MessageCase{133, U"dESCEnd", 7},
                      MessageCase{134, U" ASCEnd", 7}, MessageCase{135, U" COnSt ", 7},
                      MessageCase{136, U"JAC-JAC", 7}, MessageCase{137, U" FL0At ", 7},
                      MessageCase{143, U"outSidE", 7}, MessageCase{144, U" inSidE", 7},
                      MessageCase{145, U"  Std. ", 7}),
    [](const ::testing::TestParamInfo<MessageCase>& info) {
        return "code" + std::to_string(info.param.code);
    });

struct ErrorCase {
    int code;
    Text label;
    Text main;
};

class DisplayErrorTest : public DisplayTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(DisplayErrorTest, ErrorLabel) {
    const ErrorCase& c = GetParam();
    put(5, 1, 8);
    e.chain.ChainTop = 1;
    e.R[reg::ChainBase + 1] = e.R[reg::ChainBase];
    e.R[reg::X].value = 7;
    e.display.DisplayFlags[df::Stored] = true;
    e.key.KeyState = ks::Conv | ks::Rcl | ks::Fresh | ks::Store | ks::Normalize;
    e.chain.LastOperator = op::Add;
    e.key.LastKey = 11;
    e.number.EntryActive = true;
    e.number.Entry.mainText = "12";
    e.key.ErrorCode = c.code;
    updateDisplay(e);
    EXPECT_EQ(label(), c.label) << show(label());
    EXPECT_EQ(main(), c.main) << show(main());
    EXPECT_EQ(fraction(), kNoFraction);
    EXPECT_EQ(annunciator(), annunciators({})); // the error display clears the flags
    EXPECT_EQ(e.key.ErrorCode, 0);
    EXPECT_EQ(e.R[reg::X].value, 0);
    EXPECT_EQ(e.R[reg::X].unit, 0);
    EXPECT_EQ(e.chain.ChainTop, -1);
    EXPECT_EQ(e.chain.PendingOperations, 0);
    EXPECT_EQ(e.chain.LastOperator, -1);
    EXPECT_EQ(e.key.KeyState, ks::Normalize);
    EXPECT_FALSE(e.number.EntryActive);
    EXPECT_EQ(e.key.LastKey, kNoKey);
    ASSERT_FALSE(tape.rows.empty());
    EXPECT_EQ(tape.rows.back().kind, U"14");
    EXPECT_EQ(tape.rows.back().cells[0], c.label + U" ERROR");
    EXPECT_EQ(e.display.MessageText, c.main);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DisplayErrorTest,
    ::testing::Values(ErrorCase{1, U"MATH", U"Error "}, ErrorCase{2, U"MATH", U"Error "},
                      ErrorCase{3, U"DIM ", U"Error "}, ErrorCase{4, U"DIM ", U"Error "},
                      ErrorCase{5, U"DIM ", U"Error "}, ErrorCase{6, U"TRIG", U"Error "},
                      ErrorCase{8, U"ENT ", U"Error "}, ErrorCase{9, U"THRT", U"Error "},
                      ErrorCase{7, U"    ", U"Error 7"}, ErrorCase{42, U"    ", U"Error 42"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) {
        return "code" + std::to_string(info.param.code);
    });

TEST_F(DisplayTest, OtherErrorKeepsTheKeyLabel) {
    put(5, 0, 0);
    e.key.DisplayLabel = U"RISE";
    e.key.ErrorCode = 7;
    updateDisplay(e);
    EXPECT_EQ(label(), U"RISE");
    EXPECT_EQ(main(), U"Error 7");
    EXPECT_EQ(tape.rows.back().cells[0], U"RISE ERROR");
}

TEST_F(DisplayTest, HugeValueIsTheMathError) {
    put(1e80, 0, 0);
    updateDisplay(e);
    EXPECT_EQ(label(), U"MATH");
    EXPECT_EQ(main(), U"Error ");
    EXPECT_EQ(tape.rows.back().kind, U"14");
    EXPECT_EQ(tape.rows.back().cells[0], U"MATH ERROR");
    EXPECT_EQ(e.chain.ChainTop, -1);
}

TEST_F(DisplayTest, SpecialMessages) {
    put(5, 0, 0);
    e.key.ErrorCode = err::Unimplemented;
    updateDisplay(e);
    EXPECT_EQ(main(), U"Unimplemented");

    e.key.ErrorCode = err::RunTime;
    e.key.ErrorNumber = 6;
    updateDisplay(e);
    EXPECT_EQ(main(), U"**RunTime** 6");

    e.key.ErrorCode = err::Impossible;
    e.key.RuntimeErrorText = U"Pop";
    updateDisplay(e);
    EXPECT_EQ(main(), U"**RunTime** ");
}

TEST_F(DisplayTest, ModelDisplay) {
    e.board.ModelType = 0;
    e.board.Jumper4 = false;
    e.key.ErrorCode = err::Model;
    updateDisplay(e);
    EXPECT_EQ(main(), U"7315   ");
    EXPECT_EQ(label(), U"3_20");
    EXPECT_EQ(annunciator(), annunciators({}));

    e.board.ModelType = 1;
    e.board.Jumper4 = true;
    e.key.ErrorCode = err::VersionModel;
    updateDisplay(e);
    EXPECT_EQ(main(), U"7355 1.2");
    EXPECT_EQ(label(), U"3_20");
    EXPECT_EQ(annunciator(), annunciators({6}));
}

// ------------------------------------------------------------ number entry

TEST_F(DisplayTest, EntryDigits) {
    e.number.EntryActive = true;
    e.key.KeyState = ks::Fresh;
    e.number.Entry = EntryBuffer{};
    e.number.Entry.mainText = "123";
    updateDisplay(e);
    EXPECT_EQ(main(), U"    123");
    e.number.Entry.mainText = "12.5";
    e.number.Entry.point = true;
    updateDisplay(e);
    EXPECT_EQ(main(), U"    12.5");
    e.number.Entry.negative = true;
    updateDisplay(e);
    EXPECT_EQ(main(), U"-   12.5");
}

TEST_F(DisplayTest, ClearedEntryShowsZeroPoint) {
    e.number.EntryActive = true;
    e.key.KeyState = 0;
    e.number.Entry = EntryBuffer{};
    updateDisplay(e);
    EXPECT_EQ(main(), U"      0.");
    EXPECT_EQ(fraction(), kNoFraction);
}

TEST_F(DisplayTest, FeetInchEntry) {
    e.number.EntryActive = true;
    e.key.KeyState = ks::Fresh;
    e.number.Entry = EntryBuffer{};
    e.number.Entry.mainText = "5";
    e.number.Entry.unit = 2;
    e.number.Entry.dim = 1;
    e.number.Entry.feetMark = true;
    updateDisplay(e);
    EXPECT_EQ(main(), U"      5");
    EXPECT_EQ(annunciator(), annunciators({9}));

    e.number.Entry.stage = 1;
    e.number.Entry.secondText = "6";
    updateDisplay(e);
    EXPECT_EQ(main(), U"   5- 6");
    EXPECT_EQ(annunciator(), annunciators({9}));

    e.number.Entry.secondText = "11";
    updateDisplay(e);
    EXPECT_EQ(main(), U"   5-11");

    e.number.Entry.secondText = "03";
    updateDisplay(e);
    EXPECT_EQ(main(), U"   5- 3");

    e.number.Entry.secondText = "3";
    e.number.Entry.stage = 2;
    e.number.Entry.thirdText = "7";
    updateDisplay(e);
    EXPECT_EQ(main(), U"   5- 3");
    EXPECT_EQ(fraction(), U"7     ");
    EXPECT_EQ(annunciator(), annunciators({9, 16}));

    e.number.Entry.stage = 3;
    e.number.Entry.denominatorMark = true;
    e.number.Entry.denominatorText = "16";
    updateDisplay(e);
    EXPECT_EQ(fraction(), U"7 //16");
    EXPECT_EQ(annunciator(), annunciators({9, 16}));
}

TEST_F(DisplayTest, InchFractionEntry) {
    e.number.EntryActive = true;
    e.key.KeyState = ks::Fresh;
    e.number.Entry = EntryBuffer{};
    e.number.Entry.mainText = "3";
    e.number.Entry.unit = 1;
    e.number.Entry.dim = 1;
    e.number.Entry.inchMark = true;
    e.number.Entry.stage = 3;
    e.number.Entry.denominatorMark = true;
    e.number.Entry.thirdText = "12";
    e.number.Entry.denominatorText = "16";
    updateDisplay(e);
    EXPECT_EQ(main(), U"      3");
    EXPECT_EQ(fraction(), U"12//16");
    EXPECT_EQ(annunciator(), annunciators({16}));
}

TEST_F(DisplayTest, ExponentEntry) {
    e.number.EntryActive = true;
    e.key.KeyState = ks::Fresh;
    e.number.Entry = EntryBuffer{};
    e.number.Entry.mainText = "1.5";
    e.number.Entry.point = true;
    e.number.Entry.exponent = true;
    e.number.Entry.stage = 1;
    e.number.Entry.secondText = "12";
    e.number.Entry.exponentNegative = true;
    updateDisplay(e);
    EXPECT_EQ(main(), U"    1.5\u00AF");
    EXPECT_EQ(main().size(), 8u);
    EXPECT_EQ(fraction(), U"12    ");

    e.number.Entry.mainText = "25";
    e.number.Entry.exponentNegative = false;
    e.number.Entry.secondText = "4";
    updateDisplay(e);
    EXPECT_EQ(main(), U"    25. ");
    EXPECT_EQ(fraction(), U"4     ");

    // A full main text gives up its last digit for the exponent sign.
    e.number.Entry.mainText = "1234567";
    updateDisplay(e);
    EXPECT_EQ(main(), U"123456. ");
}

TEST_F(DisplayTest, TwoDecimalsEntry) {
    e.number.EntryActive = true;
    e.key.KeyState = ks::Fresh;
    e.number.Entry = EntryBuffer{};
    e.number.Entry.mainText = "123456.";
    e.number.Entry.point = true;
    e.number.Entry.twoDecimals = true;
    e.number.Entry.stage = 1;
    e.number.Entry.secondText = "78";
    updateDisplay(e);
    EXPECT_EQ(main(), U" 123456.");
    EXPECT_EQ(fraction(), U"78    ");
}

TEST_F(DisplayTest, DmsEntry) {
    e.number.EntryActive = true;
    e.key.KeyState = ks::Fresh;
    e.number.Entry = EntryBuffer{};
    e.number.Entry.mainText = "45";
    e.number.Entry.unit = 58;
    e.number.Entry.dms = true;
    e.number.Entry.stage = 2;
    e.number.Entry.secondText = "30";
    e.number.Entry.thirdText = "15";
    updateDisplay(e);
    EXPECT_EQ(main(), U" 45.30.15");
    EXPECT_EQ(label(), U"DMS");
    EXPECT_EQ(fraction(), kNoFraction);
}

// ------------------------------------------------------------ preference display

TEST_F(DisplayTest, PreferenceDisplayAccuracy) {
    e.prefs.PrefMode = true;
    e.prefs.PrefPosition = 0;
    e.prefs.PermanentDenominatorAccuracy = 3;
    e.R[reg::X] = Register{};
    e.R[reg::X].value = 1.0 / 16;
    e.R[reg::X].unit = 10;
    e.R[reg::X].dim = 1;
    e.key.DisplayLabel = U"FRAC";
    updateDisplay(e);
    EXPECT_EQ(label(), U"FRAC");
    EXPECT_EQ(main(), U"0");
    EXPECT_EQ(fraction(), U"1 //16");
    EXPECT_EQ(annunciator(), annunciators({16}));
}

TEST_F(DisplayTest, PreferenceDisplayItems) {
    e.prefs.PrefMode = true;
    e.R[reg::X] = Register{};
    e.prefs.PrefPosition = 3;
    e.R[reg::HeadRoom].value = 80;
    updateDisplay(e);
    EXPECT_EQ(main(), U"6 - 8");
    e.prefs.PrefPosition = 9;
    e.prefs.LinearMetricFloat = false;
    updateDisplay(e);
    EXPECT_EQ(main(), U"0.000");
    e.prefs.PrefPosition = 10;
    e.prefs.DegreeFloat = false;
    updateDisplay(e);
    EXPECT_EQ(main(), U"0.00");
    EXPECT_EQ(fraction(), U"\u00BA     ");
    e.prefs.DegreeFloat = true;
    updateDisplay(e);
    EXPECT_EQ(main(), U"FL0At");
    e.prefs.PrefPosition = 8;
    e.display.MessageText = U"    0n";
    updateDisplay(e);
    EXPECT_EQ(main(), U"    0n");
}

} // namespace
} // namespace rafterline
