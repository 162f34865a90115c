// Sin, Cos and Tan with their inverses on the Pro Trig (where Length, Width
// and Height are the trig keys), the angle functions the solvers share, and
// the degrees and degrees-minutes-seconds forms with Deg<>DMS.
#include "BareEngine.h"
#include "Calc.h"

#include <cmath>
#include <functional>
#include <string>

namespace rafterline::test {
namespace {

constexpr Model kProTrig = Model::ProTrig;

const Display kTrigError{"TRIG", "Error ", "      ", ""};
const Display kMathError{"MATH", "Error ", "      ", ""};

const KeyCase kTrigKeys[] = {
    {"30 Sin", {"    ", "     0.5", "      ", ""}, kProTrig},
    {"30 Length", {"    ", "     0.5", "      ", ""}, kProTrig},
    {"60 Cos", {"    ", "     0.5", "      ", ""}, kProTrig},
    {"60 Width", {"    ", "     0.5", "      ", ""}, kProTrig},
    {"45 Tan", {"    ", "      1.", "      ", ""}, kProTrig},
    {"45 Height", {"    ", "      1.", "      ", ""}, kProTrig},
    {"180 Tan", {"    ", "      0.", "      ", ""}, kProTrig},
    {"90.5 Tan", {"   _", "114.5887", "      ", ""}, kProTrig},
    {"12.30.15 Sin", {"    ", "0.216511", "      ", ""}, kProTrig},
    {"0.5 Conv Sin Sin", {"    ", "     0.5", "      ", ""}, kProTrig}, // an angle in degrees
    {"2 x 30 Sin =", {"    ", "      1.", "      ", ""}, kProTrig},
    {"30 Sin + 60 Cos =", {"    ", "      1.", "      ", ""}, kProTrig},
    {"1 Conv Sin", {"    ", "   90.00", "º     ", ""}, kProTrig},
    {"1 Conv Length", {"    ", "   90.00", "º     ", ""}, kProTrig},
    {"1 Conv - Conv Cos", {"    ", "  180.00", "º     ", ""}, kProTrig},
    {"0.5 Conv Sin", {"    ", "   30.00", "º     ", ""}, kProTrig},
    {"0.5 Conv Width", {"    ", "   60.00", "º     ", ""}, kProTrig},
    {"1 Conv Height", {"    ", "   45.00", "º     ", ""}, kProTrig},
    {"Conv Sin", {"    ", "    0.00", "º     ", ""}, kProTrig},
};
INSTANTIATE_TEST_SUITE_P(TrigKeys, KeySequence, ::testing::ValuesIn(kTrigKeys));

const KeyCase kTrigErrors[] = {
    {"90 Tan", kTrigError, kProTrig},
    {"270 Height", kTrigError, kProTrig},
    {"90 Conv - Tan", kTrigError, kProTrig},
    {"5 Feet Sin", kTrigError, kProTrig},
    {"5 Feet Feet Conv Tan", kTrigError, kProTrig},
    {"1 Conv 6 Cos", kTrigError, kProTrig},     // a weight
    {"1 Conv \\ 16 Sin", kTrigError, kProTrig}, // beyond 10 to the 15th degrees
    // every tangent has the sine's limit: the Tan key, the miter's corner
    {"1 Conv \\ 16 Tan", kTrigError, kProTrig},
    {"1 Conv \\ 16 Miter", kTrigError},
    {"1 Conv \\ 16 Miter", kTrigError, kProTrig},
    {"9 Conv \\ 16 Tan", kTrigError, kProTrig}, // a whole multiple of 90 as well
    {"1 Conv \\ 16 Cos", kTrigError, kProTrig},
    {"2 Conv Sin", kMathError, kProTrig},
    {"1.5 Conv - Conv Width", kMathError, kProTrig},
    {"90 Tan 2 + 3 =", {"    ", "      5.", "      ", ""}, kProTrig}, // the next key starts afresh
};
INSTANTIATE_TEST_SUITE_P(TrigErrors, KeySequence, ::testing::ValuesIn(kTrigErrors));

const KeyCase kAngleForms[] = {
    {"30.5 Conv .", {"DMS ", " 30.30.00", "      ", ""}},
    {"30.5 Conv . .", {"    ", "   30.50", "º     ", ""}},
    {"30.5 Conv . . .", {"DMS ", " 30.30.00", "      ", ""}},
    {"30.5 Conv . Conv .", {"    ", "   30.50", "º     ", ""}},
    {"45 Conv .", {"DMS ", " 45.00.00", "      ", ""}},
    {"45.5042 Conv .", {"DMS ", " 45.30.15", "      ", ""}},
    {"12.30.15 Conv .", {"    ", "   12.50", "º     ", ""}},
    {"30.5 Conv - Conv .", {"DMS ", "-30.30.00", "      ", ""}},
    {"999.99999 Conv .", {"    ", " 1000.00", "º     ", ""}}, // too long for minutes and seconds
    {"5 Feet Conv .", {"    ", "   5- 0", "", "FEET INCH"}},  // not an angle
    {"30 Conv . + 15 =", {"DMS ", " 45.00.00", "      ", ""}},
    {"0.5 Conv Sin Conv .", {"DMS ", " 30.00.00", "      ", ""}, kProTrig},
    // 10.999999999 degrees is 10 degrees 59 minutes 59.9999964 seconds: the
    // seconds reach 60 and carry into the minutes, and those into the degrees.
    {"11 - 1 Conv \\ 9 Conv - = Conv .", {"DMS ", " 11.00.00", "      ", ""}},
    {"11 - 1 Conv \\ 9 Conv - = Conv .", {"DMS ", " 11.00.00", "      ", ""}, kProTrig},
    {"10.5 - 1 Conv \\ 9 Conv - = Conv .", {"DMS ", " 10.30.00", "      ", ""}},
    {"0 - 11 + 1 Conv \\ 9 Conv - = Conv .", {"DMS ", "-11.00.00", "      ", ""}},
    {"0.5 Conv - Conv Cos Conv .", {"DMS ", "120.00.00", "      ", ""}, kProTrig},
    // 0.9999997 degree is 59 minutes 59.99892 seconds: cut, no carry
    {"10.9999997 Conv .", {"DMS ", " 10.59.59", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(TrigAngleForms, KeySequence, ::testing::ValuesIn(kAngleForms));

// ---------------------------------------------------------- held values

// These results are exact: twelve-digit rounding, the whole multiples of 90
// and 180, and the arc functions' own ends. The difference from the exact
// value, scaled up by an exponent keyed in, shows the digits the display hides:
// the sine of 30 degrees is held as 0.500000000001.
const KeyCase kExact[] = {
    {"30 Sin - .5 = x 1 Conv \\ 12 =", {"    ", "0.999978", "      ", ""}, kProTrig},
    {"60 Cos - .5 = x 1 Conv \\ 12 =", {"    ", "0.999978", "      ", ""}, kProTrig},
    {"45 Tan - 1 = x 1 Conv \\ 12 =", {"    ", "      0.", "      ", ""}, kProTrig},
    {"180 Tan x 1 Conv \\ 12 =", {"    ", "      0.", "      ", ""}, kProTrig},
    {"360 Tan x 1 Conv \\ 12 =", {"    ", "      0.", "      ", ""}, kProTrig},
    {"180 Conv - Tan x 1 Conv \\ 12 =", {"    ", "      0.", "      ", ""}, kProTrig},
    // -114.588650061 + 114.5886 is -0.000050061
    {"90.5 Tan + 114.5886 = x 1 Conv \\ 8 =", {"    ", "- 5006.1", "      ", ""}, kProTrig},
    {"1 Conv Sin - 90 = x 1 Conv \\ 12 =", {"    ", "    0.00", "º     ", ""}, kProTrig},
    {"1 Conv - Conv Sin + 90 = x 1 Conv \\ 12 =", {"    ", "    0.00", "º     ", ""}, kProTrig},
    {"1 Conv Cos x 1 Conv \\ 12 =", {"    ", "    0.00", "º     ", ""}, kProTrig},
    {"1 Conv - Conv Cos - 180 = x 1 Conv \\ 12 =", {"    ", "    0.00", "º     ", ""}, kProTrig},
    {"0 Conv Tan x 1 Conv \\ 12 =", {"    ", "    0.00", "º     ", ""}, kProTrig},
    {"30.5 Conv . - 30.5 = x 1 Conv \\ 12 =", {"DMS ", "  0.00.00", "      ", ""}, kProTrig},
    {"30.5 Conv . . - 30.5 = x 1 Conv \\ 12 =", {"    ", "    0.00", "º     ", ""}, kProTrig},
    {"45 Conv . - 45 = x 1 Conv \\ 12 =", {"DMS ", "  0.00.00", "      ", ""}, kProTrig},
    // a DMS entry is held in decimal degrees: 12.5041666667 - 12.50416
    {"12.30.15 Conv . - 12.50416 = x 1 Conv \\ 9 =", {"    ", " 6666.67", "º     ", ""}, kProTrig},
};
INSTANTIATE_TEST_SUITE_P(TrigExact, KeySequence, ::testing::ValuesIn(kExact));

// The number the main field shows, its sign standing apart at the left.
double shownNumber(const Display& d) {
    std::string digits;
    for (char c : d.main)
        if (c != ' ') digits += c;
    return std::stod(digits);
}

TEST(Trig, InverseOfAHalfIsThirtyDegreesOnlyAtDisplayPrecision) {
    Calc calc(kProTrig);
    calc.press("0.5 Conv Sin");
    EXPECT_EQ(calc.shown().main, "   30.00");
    calc.press("- 30 = x 1 Conv \\ 9 ="); // the difference in billionths of a degree
    double billionths = shownNumber(calc.shown());
    EXPECT_NE(billionths, 0);
    EXPECT_LT(std::fabs(billionths), 1);
}

// ------------------------------------------------------ angle functions

struct AngleFunctionCase {
    const char* name;
    std::function<double(Machine&)> call;
    double expected; // ignored when an error is expected
    int error;       // 0: none
};

TEST(Trig, AngleFunctionsHandleTheirSpecialArguments) {
    const AngleFunctionCase cases[] = {
        {"Tangent(180)", [](Machine& e) { return Tangent(e, 180); }, 0, 0},
        {"Tangent(-540)", [](Machine& e) { return Tangent(e, -540); }, 0, 0},
        {"Tangent(90)", [](Machine& e) { return Tangent(e, 90); }, 0, err::Trig},
        {"Tangent(-90)", [](Machine& e) { return Tangent(e, -90); }, 0, err::Trig},
        {"TangentZeroAt90(90)", [](Machine& e) { return TangentZeroAt90(e, 90); }, 0, 0},
        {"TangentZeroAt90(270)", [](Machine& e) { return TangentZeroAt90(e, 270); }, 0, 0},
        {"Sine(-2e15)", [](Machine& e) { return Sine(e, -2e15); }, 0, err::Trig},
        {"Cosine(2e15)", [](Machine& e) { return Cosine(e, 2e15); }, 0, err::Trig},
        {"Arcsine(1)", [](Machine& e) { return Arcsine(e, 1); }, 90, 0},
        {"Arcsine(-1)", [](Machine& e) { return Arcsine(e, -1); }, -90, 0},
        {"Arcsine(1.01)", [](Machine& e) { return Arcsine(e, 1.01); }, 0, err::Math},
        {"Arccosine(1)", [](Machine& e) { return Arccosine(e, 1); }, 0, 0},
        {"Arccosine(-1)", [](Machine& e) { return Arccosine(e, -1); }, 180, 0},
        {"Arccosine(-1.01)", [](Machine& e) { return Arccosine(e, -1.01); }, 0, err::Math},
        {"Arctangent(0)", [](Machine&) { return Arctangent(0); }, 0, 0},
    };
    BareEngine bare;
    Machine& e = bare.e;
    for (const AngleFunctionCase& c : cases) {
        e.key.ErrorCode = 0;
        if (c.error) {
            EXPECT_THROW(c.call(e), KeyAbort) << c.name;
            EXPECT_EQ(e.key.ErrorCode, c.error) << c.name;
        } else {
            EXPECT_EQ(c.call(e), c.expected) << c.name;
        }
    }
}

TEST(Trig, LargestSineArgumentIsTenToTheFifteenthDegrees) {
    BareEngine bare;
    EXPECT_NO_THROW(Sine(bare.e, 1e15));
    EXPECT_NO_THROW(Sine(bare.e, -1e15));
    EXPECT_THROW(Sine(bare.e, 1.0000001e15), KeyAbort);
}

TEST(Trig, TangentZeroAt90PassesOtherAnglesToTheTangent) {
    BareEngine bare;
    EXPECT_EQ(TangentZeroAt90(bare.e, 60), Tangent(bare.e, 60));
    EXPECT_NEAR(TangentZeroAt90(bare.e, 60), std::sqrt(3.0), 1e-9);
}

// The degree constants are the calculator's own: slightly more than a true
// radian per 57.2957... degrees, so 30 degrees has a sine just above a half
// and an arctangent of 1 just below 45 degrees.
TEST(Trig, UsesTheCalculatorsDegreeConstants) {
    BareEngine bare;
    EXPECT_GT(Sine(bare.e, 30), 0.5);
    EXPECT_LT(Arctangent(1), 45);
    EXPECT_NEAR(Arctangent(1), 45, 1e-9);
}

} // namespace
} // namespace rafterline::test
