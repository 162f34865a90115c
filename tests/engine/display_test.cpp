// The display formatter seen through the keys: the four display texts for
// values with units, preferences and flags, numbers while they are keyed, the
// preference list, the message words, the error labels, the memory picture
// and the automatic step to a larger unit.
#include "BareEngine.h"
#include "Calc.h"
#include "MemoryPorts.h"

#include <gtest/gtest.h>

#include <string>

namespace rafterline::test {
namespace {

// The preference list opened at an item, as the user presses it.
#define PREF_ACCURACY "Conv Store "
#define PREF_AREA PREF_ACCURACY "Store "
#define PREF_VOLUME PREF_AREA "Store "
#define PREF_HEAD_ROOM PREF_VOLUME "Store "
#define PREF_RAKE PREF_HEAD_ROOM "Store "
#define PREF_ARCH PREF_RAKE "Store "
#define PREF_JACK PREF_ARCH "Store "
#define PREF_SPACING PREF_JACK "Store "
#define PREF_EXPONENT PREF_SPACING "Store "
#define PREF_METRE PREF_EXPONENT "Store "
#define PREF_DEGREE PREF_METRE "Store "
#define PREF_FRACTION PREF_DEGREE "Store "

// Values with their units and preferences, reached by keys, and the four
// texts they show.
const KeyCase kValues[] = {
    // Feet-inch-fraction and inch-fraction forms: 65.5 inches and the like.
    {"5 Feet 5 Inch 1 \\ 2 =", {"    ", "   5- 5", "1 / 2 ", "FEET INCH"}},
    {PREF_FRACTION "+ 5 Feet 5 Inch 1 \\ 2 =", {"    ", "   5- 5", "8 //16", "FEET INCH"}},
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
    {"5 Inch / 2 =", {"    ", "      2", "1 / 2 ", "INCH"}}, // inches keyed without a point
    // 55/16 = 3 7/16 lies half way between two eighths and rounds up.
    {PREF_ACCURACY "- 55 Inch / 16 =", {"    ", "      3", "1 / 2 ", "INCH"}},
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
    {PREF_EXPONENT "+ = 12345678 x 10 + 9 =", {"    ", "1.23457 ", "08    ", ""}},
    {"12345678 x 10 + 9 =", {"    ", " 0FL0  ", "      ", ""}},
    {"5 Conv \\ Conv - 8 =", {"    ", "5.00000¯", "08    ", ""}},
    {"5 / 1000000 / 100 =", {"    ", "      0.", "      ", ""}},
    {"5 Conv - / 1000000 / 100 =", {"    ", "      0.", "      ", ""}},
    {PREF_EXPONENT "+ = 12345678 x 10 + 9 = Conv -", {"   _", "1.23457 ", "08    ", ""}},
    {"1234567 Conv - =", {"   _", "1234567.", "      ", ""}},
    {"1234567.891 Conv - =", {"   _", "1234567.", "89    ", ""}},
    // The cost keeps its cents in the small digits, even two zeros.
    {"200000 x 1 Conv 0", {"  $ ", " 200000.", "00//  ", ""}},
    {"2.675 x 1 Conv 0", {"  $ ", "      2.", "68//  ", ""}},
    // Metric, degrees and degrees-minutes-seconds.
    {"1 Meter =", {"    ", "   1.000", "      ", "M"}},
    {PREF_METRE "+ 1 Meter =", {"    ", "      1.", "      ", "M"}},
    {"2.54 Conv 7 =", {"    ", "    2.54", "      ", "CM"}},
    {"1 Inch Conv 9", {"    ", "    25.4", "      ", "MM"}},
    {"10 Feet Feet Meter", {"    ", " 0.92903", "      ", "SQ M"}},
    {"45.5042 Conv .", {"DMS ", " 45.30.15", "      ", ""}},
    {"0 Conv .", {"DMS ", "  0.00.00", "      ", ""}},
    {"45.5042 Conv . Store 1", {"M-1 ", " 45.30.15", "      ", "STORED"}}, // a key's word stays
    {"999.99999 Conv .", {"    ", " 1000.00", "º     ", ""}},
    {"30 Conv . .", {"    ", "   30.00", "º     ", ""}},
    {"2.675 Conv . .", {"    ", "    2.68", "º     ", ""}}, // two decimals, a half rounds up
    {"3 Conv . .", {"    ", "    3.00", "º     ", ""}},
    {PREF_DEGREE "+ 30.125 Conv . .", {"    ", "  30.125", "º     ", ""}},
    // Areas, volumes and the special units.
    {"10 Feet x 10 Feet =", {"    ", "    100.", "      ", "SQFEET"}},
    {"2 Yds Yds Yds =", {"    ", "      2.", "      ", "CU YD"}},
    {"2 Yds Yds Yds Conv Feet", {"    ", "     54.", "      ", "CU FEET"}},
    {"1 Yds Yds Yds Conv 8", {"BDFT", "    324.", "      ", ""}},
    // 12 inches x 1 inch x 1234567 feet is 1234567 board feet, here negative.
    {"12 Conv - x 1 x 1234567 Conv 8", {"BDF_", "1234567.", "      ", ""}},
    {"2 Yds Yds Yds Conv 6", {"    ", "      3.", "      ", "Ton"}},
    {"16 Conv 4 =", {"    ", "     16.", "      ", "LB"}},
    {"2 Conv 3 =", {"MET ", "      2.", "      ", "Ton"}},
    {"2 Conv 1 =", {"    ", "      2.", "      ", "kG"}},
    {"1 Conv 2 =", {"ACRE", "      1.", "      ", ""}},
    // The step to a larger unit when the value does not fit.
    {"10000 Feet =", {"    ", "  10000.", "      ", "FEET"}},
    {"12500000 Feet =", {"    ", "12500000.", "      ", "FEET"}},
    {"1000000 Feet x 500 / 12 =", {"    ", "13888888.", "89    ", "YD"}}, // 5e8 inches
    {"1000000 Feet x 2000 / 12 =", {"    ", " 0FL0  ", "      ", "YD"}},  // too large in yards
    {"10000000 Conv 9 x 10 =", {"    ", " 100000.", "      ", "M"}},      // 1e8 millimetres
    {PREF_EXPONENT "+ 1000000 Conv 9 x 1000000 =", {"    ", "1.00000 ", "12    ", "MM"}},
    {"12000000 Inch =", {"    ", "12000000", "      ", "INCH"}},
    {"10000000 Conv 4 x 10 =", {"    ", "  50000.", "      ", "Ton"}},    // 1e8 pounds
    {"15000000 Conv 1 x 1000 =", {"MET ", "15000000.", "      ", "Ton"}}, // 1.5e10 kilograms
    // The words and flags a key sets live for that key only.
    {"5 = Rcl", {"RCL ", "      5.", "      ", ""}},
    {"3 Store 1 +", {"    ", "      3.", "      ", ""}},
    // The display rounds to sixteenths but leaves the value alone.
    {"1 Inch / 3 = x 3 =", {"    ", "      1", "      ", "INCH"}},
    {"5 = On/C", {"    ", "      0.", "      ", ""}}, // the emptied chain
    // The version sequence's all-segments test lights every annunciator.
    {"Rcl x x x", {"8888", "18.8.8.8.8.8.8.", "88//88", "MSTORED^kGLBTonPerCUSQFEETYDkCMMINCH"}},
};
INSTANTIATE_TEST_SUITE_P(DisplayValues, KeySequence, ::testing::ValuesIn(kValues));

// Units that no key gives a value, reached by recalling a memory saved with
// them in an earlier run.
TEST(DisplayValues, StoredUnitsShowTheirWordsAndAnnunciators) {
    struct StoredCase {
        const char *value, *unit, *dim;
        Display expected;
    };
    const StoredCase cases[] = {
        {"16", "55", "0", {"M-1 ", "     16.", "      ", "STORED LB"}}, // pounds per cubic foot
        {"1", "60", "3", {"ACFT", "      1.", "      ", "STORED"}},     // an acre-foot
    };
    for (const StoredCase& c : cases) {
        MemorySettings store;
        Calc(Model::Pro, &store).host().shutDown();
        store.write("Settings", "M1-7315", c.value);
        store.write("Settings", "M1 unit-7315", c.unit);
        store.write("Settings", "M1 dim-7315", c.dim);
        Calc calc(Model::Pro, &store);
        calc.press("Rcl 1");
        EXPECT_EQ(calc.shown(), c.expected) << c.unit;
    }
}

// ------------------------------------------------------------ the fields as the host sees them

TEST(DisplayFields, TheHostGetsTheFourTextsJoinedByTheDisplayLine) {
    Calc calc;
    calc.press("5 Feet 5 Inch 1 \\ 2 =");
    const Engine& engine = calc.host().engine();
    EXPECT_EQ(engine.displayLine(), U"|    |   5- 5|1 / 2 |                      FEET      INCH|");
    for (DisplayField f : kDisplayFields)
        EXPECT_EQ(calc.display.labels[static_cast<size_t>(f)], engine.displayText(f));
}

TEST(DisplayFields, PowerOffBlanksAllFields) {
    Calc calc;
    calc.press("5 Off");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(calc.display.labels[i].empty()) << i;
    EXPECT_EQ(calc.host().engine().displayLine(), U"|||||");
}

// While M holds a count its picture takes the annunciator field's first place.
TEST(DisplayFields, MemoryCountReplacesTheFirstPlaceByThePicture) {
    Calc calc;
    calc.press("5 M+");
    EXPECT_EQ(calc.display.labels[3], Text(35, U' '));
    EXPECT_TRUE(calc.indicators.memory);
    calc.press("Rcl Rcl");
    EXPECT_EQ(calc.display.labels[3], Text(36, U' '));
    EXPECT_FALSE(calc.indicators.memory);
}

// The JP4 jumper lights "Per" in the model-number displays.
TEST(DisplayFields, ModelDisplayWithTheFourthJumper) {
    const KeyCase cases[] = {
        {"Rcl x", {"3_20", "7315   ", "      ", "Per"}},
        {"Conv x = + +", {"3_20", "7315 1.2", "      ", "Per"}},
        {"Rcl x", {"3_20", "7355   ", "      ", "Per"}, Model::ProTrig},
        {"Conv x = + +", {"3_20", "7355 1.2", "      ", "Per"}, Model::ProTrig},
    };
    for (const KeyCase& c : cases) {
        Calc calc(c.model);
        calc.setJumper(jp::JP4, true);
        calc.host().auxiliaryButton(
            AuxiliaryButton::HardwareReset); // the board's reset reads the jumpers
        calc.press(std::string("On/C ") + c.keys);
        EXPECT_EQ(calc.shown(), c.expected) << c.keys << " on model " << c.model;
    }
}

// ------------------------------------------------------------ numbers while keyed

const KeyCase kWhileKeyed[] = {
    {"123", {"    ", "    123", "      ", ""}},
    {"12.5", {"    ", "    12.5", "      ", ""}},
    {"12.5 Conv -", {"    ", "-   12.5", "      ", ""}},
    {"5 + 3 On/C", {"    ", "      0.", "      ", ""}}, // the cleared entry
    {"5 Feet", {"    ", "      5", "      ", "FEET"}},
    {"5 Feet 6", {"    ", "   5- 6", "      ", "FEET"}},
    {"5 Feet 11", {"    ", "   5-11", "      ", "FEET"}},
    {"5 Feet 03", {"    ", "   5- 3", "      ", "FEET"}},
    {"5 Feet 3 Inch 7", {"    ", "   5- 3", "7     ", "FEET INCH"}},
    {"5 Feet 3 Inch 7 \\ 16", {"    ", "   5- 3", "7 //16", "FEET INCH"}},
    {"3 Inch 12 \\ 16", {"    ", "      3", "12//16", "INCH"}},
    {"1.5 Conv \\ Conv - 12", {"    ", "    1.5¯", "12    ", ""}},
    {"25 Conv \\ 4", {"    ", "    25. ", "4     ", ""}},
    {"12345.6 Conv \\ 4", {"    ", "12345.6 ", "4     ", ""}},
    {"123456.78", {"    ", " 123456.", "78    ", ""}},
    {"8.30.15", {"DMS", "  8.30.15", "      ", ""}},
    {"45.30.", {"DMS", "   45.30.", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(DisplayWhileKeyed, KeySequence, ::testing::ValuesIn(kWhileKeyed));

// ------------------------------------------------------------ the preference list

// Conv keeps the list open without raising the item's word again: the display
// then shows the item from the settings themselves.
const KeyCase kPreferenceDisplay[] = {
    {PREF_ACCURACY "Conv", {"CONV", "0", "1 //16", "INCH"}},
    {PREF_AREA "Conv", {"CONV", "Std.", "      ", ""}},
    {PREF_AREA "+ Conv", {"CONV", "0.", "      ", "SQFEET"}},
    {PREF_HEAD_ROOM "Conv", {"CONV", "6 - 8", "      ", ""}},
    {PREF_RAKE "Conv", {"CONV", "dESCEnd", "      ", ""}},
    {PREF_EXPONENT "+ Conv", {"CONV", "    0n", "      ", ""}},
    {PREF_METRE "Conv", {"CONV", "0.000", "      ", "M"}},
    {PREF_METRE "+ Conv", {"CONV", "FL0At", "      ", ""}},
    {PREF_DEGREE "Conv", {"CONV", "0.00", "º     ", ""}},
    {PREF_DEGREE "+ Conv", {"CONV", "FL0At", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(DisplayPreferences, KeySequence, ::testing::ValuesIn(kPreferenceDisplay));

// ------------------------------------------------------------ messages and errors

// Message words keep the blanks shown, keep the word and annunciators the key
// set, write no error row and empty the chain.
class DisplayMessage : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DisplayMessage, ShowsTheWord) {
    Calc calc(GetParam().model);
    calc.press(GetParam().keys);
    EXPECT_EQ(calc.shown(), GetParam().expected);
    for (const TapeRow& row : calc.tape.rows)
        EXPECT_NE(row.kind, U"14");
}

const KeyCase kMessages[] = {
    {"Conv =", {"    ", "  nonE ", "      ", ""}},
    {PREF_EXPONENT "+", {"EXP ", "    0n", "      ", ""}},
    {PREF_EXPONENT, {"EXP ", "   0FF", "      ", ""}},
    {PREF_AREA, {"AREA", "  Std.  ", "      ", ""}},
    {PREF_SPACING, {"IRJK", " 0C-0C ", "      ", ""}},
    {PREF_RAKE, {"RAKE", "dESCEnd", "      ", ""}},
    {PREF_JACK "+", {"JACK", " ASCEnd", "      ", ""}},
    {PREF_FRACTION "+", {"FRAC", " COnSt ", "      ", ""}},
    {PREF_SPACING "+", {"IRJK", "JAC-JAC", "      ", ""}},
    {PREF_METRE "+", {"METR", " FL0At ", "      ", "M"}},
    {PREF_ARCH, {"AW  ", "outSidE", "      ", ""}},
    {PREF_ARCH "+", {"AW  ", " inSidE", "      ", ""}},
    {PREF_FRACTION, {"FRAC", "  Std. ", "      ", ""}},
    {"key:46", {"    ", "Unimplemented", "      ", ""}},
    {"5 + " PREF_AREA "=", {"    ", "      0.", "      ", ""}}, // the word emptied the chain
};
INSTANTIATE_TEST_SUITE_P(Words, DisplayMessage, ::testing::ValuesIn(kMessages));

// An error shows its label, clears the annunciators, writes its tape row and
// leaves neither entry, chain nor prefix behind.
class DisplayError : public ::testing::TestWithParam<KeyCase> {};

TEST_P(DisplayError, ShowsTheLabelAndStartsAfresh) {
    const KeyCase& c = GetParam();
    Calc calc(c.model);
    calc.press(c.keys);
    EXPECT_EQ(calc.shown(), c.expected);
    ASSERT_FALSE(calc.tape.rows.empty());
    EXPECT_EQ(calc.tape.rows.back().kind, U"14");
    EXPECT_EQ(toUtf8(calc.tape.rows.back().cells[0]), c.expected.label + " ERROR");
    calc.press("+ 3 =");
    EXPECT_EQ(calc.shown(), (Display{"    ", "      3.", "      ", ""}));
}

const KeyCase kErrors[] = {
    {"1 / 0 =", {"MATH", "Error ", "      ", ""}},
    {"9 Conv - Conv BS", {"MATH", "Error ", "      ", ""}},
    {"1 Conv \\ 70 x 1 Conv \\ 10 x", {"MATH", "Error ", "      ", ""}}, // 1e80
    {"5 Feet x 5 Feet x 5 Feet x 5 Feet =", {"DIM ", "Error ", "      ", ""}},
    {"2 + 5 Feet =", {"DIM ", "Error ", "      ", ""}},
    {"2 Feet x 6 x 8 Conv 8", {"DIM ", "Error ", "      ", ""}}, // board feet of a length
    {"5 Feet %", {"DIM ", "Error ", "      ", ""}},
    {"5 Feet Sin", {"TRIG", "Error ", "      ", ""}, Model::ProTrig},
    {"1234567 Conv \\", {"ENT ", "Error ", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(Errors, DisplayError, ::testing::ValuesIn(kErrors));

#undef PREF_ACCURACY
#undef PREF_AREA
#undef PREF_VOLUME
#undef PREF_HEAD_ROOM
#undef PREF_RAKE
#undef PREF_ARCH
#undef PREF_JACK
#undef PREF_SPACING
#undef PREF_EXPONENT
#undef PREF_METRE
#undef PREF_DEGREE
#undef PREF_FRACTION

// ------------------------------------------------------------ beyond the keys

// What no key of the two models reaches, shown on a bare machine.
class Unreached : public ::testing::Test {
protected:
    BareEngine bare;
    Machine& e = bare.e;

    void SetUp() override {
        e.number.EntryActive = false;
        e.key.DisplayLabel = U"    ";
        put(5);
    }

    void put(double value) {
        e.chain.ChainTop = 0;
        e.R[reg::ChainBase] = Register{};
        e.R[reg::ChainBase].value = value;
        e.R[reg::ChainBase].op = op::Equals;
    }

    Display shown() const {
        const auto& d = e.display.lblDisplay;
        return {toUtf8(d[0]), toUtf8(d[1]), toUtf8(d[2]), words(d[3])};
    }
};

// The two models never open bracketed groups: their count is always 0.
TEST_F(Unreached, PendingOperationsFillTheLabelField) {
    struct Case {
        int pending;
        double value;
        const char32_t* label;
        Display expected;
    };
    const Case cases[] = {
        {1, 5, U"    ", {"(   ", "      5.", "      ", ""}},
        {3, 5, U"    ", {"((( ", "      5.", "      ", ""}},
        {4, 5, U"    ", {"((((", "      5.", "      ", ""}},
        {4, -1234567, U"    ", {"(04_", "1234567.", "      ", ""}},
        {5, 5, U"    ", {"(05 ", "      5.", "      ", ""}},
        {3, 5, U"RISE", {"RISE", "      5.", "      ", ""}}, // a word keeps its place
    };
    for (const Case& c : cases) {
        put(c.value);
        e.chain.PendingOperations = c.pending;
        e.key.DisplayLabel = c.label;
        updateDisplay(e);
        EXPECT_EQ(shown(), c.expected) << c.pending;
    }
}

// Only the stair solver, not built yet, lights the warning.
TEST_F(Unreached, WarningAnnunciator) {
    e.display.DisplayFlags[df::Warning] = true;
    updateDisplay(e);
    EXPECT_EQ(shown(), (Display{"    ", "      5.", "      ", "^"}));
}

// The entry refuses an exponent on a full main text, so it never gives up a digit.
TEST_F(Unreached, FullExponentEntryGivesUpItsLastDigit) {
    e.number.EntryActive = true;
    e.key.KeyState = ks::Fresh;
    e.number.Entry = EntryBuffer{};
    e.number.Entry.mainText = "1234567";
    e.number.Entry.exponent = true;
    e.number.Entry.stage = 1;
    e.number.Entry.secondText = "4";
    updateDisplay(e);
    EXPECT_EQ(shown(), (Display{"    ", "123456. ", "4     ", ""}));
}

// Codes 7 and 42 belong to no handler; 9 only to models this product never selects.
TEST_F(Unreached, OtherErrorCodes) {
    struct Case {
        int code;
        Display expected;
    };
    const Case cases[] = {
        {9, {"THRT", "Error ", "      ", ""}},
        {7, {"    ", "Error 7", "      ", ""}},
        {42, {"    ", "Error 42", "      ", ""}},
    };
    for (const Case& c : cases) {
        put(5);
        e.chain.LastOperator = op::Add;
        e.key.KeyState = ks::Conv | ks::Rcl | ks::Fresh | ks::Store | ks::Normalize;
        e.display.DisplayFlags[df::Stored] = true;
        e.R[reg::X].value = 7;
        e.number.EntryActive = true;
        e.number.Entry.mainText = "12";
        e.key.ErrorCode = c.code;
        updateDisplay(e);
        EXPECT_EQ(shown(), c.expected) << c.code;
        EXPECT_EQ(e.key.ErrorCode, 0);
        EXPECT_EQ(e.R[reg::X].value, 0);
        EXPECT_FALSE(e.number.EntryActive);
        EXPECT_EQ(e.chain.ChainTop, -1);
        EXPECT_EQ(e.chain.LastOperator, -1);
        EXPECT_EQ(e.key.KeyState, ks::Normalize);
        EXPECT_EQ(e.key.LastKey, kNoKey);
        EXPECT_EQ(bare.tape.rows.back().kind, U"14");
        EXPECT_EQ(bare.tape.rows.back().cells[0], fromUtf8(c.expected.label) + U" ERROR");
    }
}

TEST_F(Unreached, OtherErrorKeepsTheKeyLabel) {
    e.key.DisplayLabel = U"RISE";
    e.key.ErrorCode = 7;
    updateDisplay(e);
    EXPECT_EQ(shown(), (Display{"RISE", "Error 7", "      ", ""}));
    EXPECT_EQ(bare.tape.rows.back().cells[0], U"RISE ERROR");
}

// Only a failure inside the engine itself raises these.
TEST_F(Unreached, RunTimeMessages) {
    e.key.ErrorCode = err::RunTime;
    e.key.ErrorNumber = 6;
    updateDisplay(e);
    EXPECT_EQ(e.display.lblDisplay[1], U"**RunTime** 6");

    put(5);
    e.key.ErrorCode = err::Impossible;
    e.key.RuntimeErrorText = U"Pop";
    updateDisplay(e);
    EXPECT_EQ(e.display.lblDisplay[1], U"**RunTime** ");
}

} // namespace
} // namespace rafterline::test
