// Sin, Cos and Tan with their inverses on the Pro Trig (where Length, Width
// and Height are the trig keys), the angle functions the solvers share, and
// the degrees and degrees-minutes-seconds forms with Deg<>DMS.
#include "Calc.h"

#include <cmath>
#include <functional>

namespace rafterline::test {
namespace {

constexpr int kProTrig = 2;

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

struct AngleCase {
    const char* keys;
    double value;
    int unit;
};

std::ostream& operator<<(std::ostream& os, const AngleCase& c) {
    return os << c.keys;
}

class TrigHeldValue : public ::testing::TestWithParam<AngleCase> {};

// These results are exact: twelve-digit rounding, the whole multiples of 90
// and 180, and the arc functions' own ends.
TEST_P(TrigHeldValue, LeavesTheExactResult) {
    Calc calc(kProTrig);
    calc.press(GetParam().keys);
    const Register& top = calc.reg(calc.engine().topCell());
    EXPECT_EQ(top.value, GetParam().value);
    EXPECT_EQ(top.unit, GetParam().unit);
    EXPECT_EQ(top.dim, 0);
}

const AngleCase kExact[] = {
    {"30 Sin", 0.500000000001, 0}, // the degree constant is not exact
    {"60 Cos", 0.500000000001, 0},
    {"45 Tan", 1, 0},
    {"180 Tan", 0, 0},
    {"360 Tan", 0, 0},
    {"180 Conv - Tan", 0, 0},
    {"90.5 Tan", -114.588650061, 0},
    {"1 Conv Sin", 90, 58},
    {"1 Conv - Conv Sin", -90, 58},
    {"1 Conv Cos", 0, 58},
    {"1 Conv - Conv Cos", 180, 58},
    {"0 Conv Tan", 0, 58},
    {"30.5 Conv .", 30.5, 62},
    {"30.5 Conv . .", 30.5, 58},
    {"45 Conv .", 45, 62},
};
INSTANTIATE_TEST_SUITE_P(Exact, TrigHeldValue, ::testing::ValuesIn(kExact));

TEST(Trig, InverseOfAHalfIsThirtyDegreesOnlyAtDisplayPrecision) {
    Calc calc(kProTrig);
    calc.press("0.5 Conv Sin");
    const Register& top = calc.reg(calc.engine().topCell());
    EXPECT_NEAR(top.value, 30, 1e-9);
    EXPECT_NE(top.value, 30);
}

TEST(Trig, DmsEntryHoldsDecimalDegrees) {
    Calc calc(kProTrig);
    calc.press("12.30.15 Conv .");
    const Register& top = calc.reg(calc.engine().topCell());
    EXPECT_NEAR(top.value, 12 + 30 / 60.0 + 15 / 3600.0, 1e-12);
    EXPECT_EQ(top.unit, 58);
}

// ------------------------------------------------------ angle functions

struct AngleFunctionCase {
    const char* name;
    std::function<double(Engine&)> call;
    double expected; // ignored when an error is expected
    int error;       // 0: none
};

TEST(Trig, AngleFunctionsHandleTheirSpecialArguments) {
    const AngleFunctionCase cases[] = {
        {"Tangent(180)", [](Engine& e) { return e.Tangent(180); }, 0, 0},
        {"Tangent(-540)", [](Engine& e) { return e.Tangent(-540); }, 0, 0},
        {"Tangent(90)", [](Engine& e) { return e.Tangent(90); }, 0, err::Trig},
        {"Tangent(-90)", [](Engine& e) { return e.Tangent(-90); }, 0, err::Trig},
        {"TangentZeroAt90(90)", [](Engine& e) { return e.TangentZeroAt90(90); }, 0, 0},
        {"TangentZeroAt90(270)", [](Engine& e) { return e.TangentZeroAt90(270); }, 0, 0},
        {"Sine(-2e15)", [](Engine& e) { return e.Sine(-2e15); }, 0, err::Trig},
        {"Cosine(2e15)", [](Engine& e) { return e.Cosine(2e15); }, 0, err::Trig},
        {"Arcsine(1)", [](Engine& e) { return e.Arcsine(1); }, 90, 0},
        {"Arcsine(-1)", [](Engine& e) { return e.Arcsine(-1); }, -90, 0},
        {"Arcsine(1.01)", [](Engine& e) { return e.Arcsine(1.01); }, 0, err::Math},
        {"Arccosine(1)", [](Engine& e) { return e.Arccosine(1); }, 0, 0},
        {"Arccosine(-1)", [](Engine& e) { return e.Arccosine(-1); }, 180, 0},
        {"Arccosine(-1.01)", [](Engine& e) { return e.Arccosine(-1.01); }, 0, err::Math},
        {"Arctangent(0)", [](Engine& e) { return e.Arctangent(0); }, 0, 0},
    };
    Calc calc(kProTrig);
    Engine& e = calc.engine();
    for (const AngleFunctionCase& c : cases) {
        e.ErrorCode = 0;
        if (c.error) {
            EXPECT_THROW(c.call(e), KeyAbort) << c.name;
            EXPECT_EQ(e.ErrorCode, c.error) << c.name;
        } else {
            EXPECT_EQ(c.call(e), c.expected) << c.name;
        }
    }
}

TEST(Trig, LargestSineArgumentIsTenToTheFifteenthDegrees) {
    Calc calc(kProTrig);
    EXPECT_NO_THROW(calc.engine().Sine(1e15));
    EXPECT_NO_THROW(calc.engine().Sine(-1e15));
    EXPECT_THROW(calc.engine().Sine(1.0000001e15), KeyAbort);
}

TEST(Trig, TangentZeroAt90PassesOtherAnglesToTheTangent) {
    Calc calc(kProTrig);
    EXPECT_EQ(calc.engine().TangentZeroAt90(60), calc.engine().Tangent(60));
    EXPECT_NEAR(calc.engine().TangentZeroAt90(60), std::sqrt(3.0), 1e-9);
}

// The degree constants are the calculator's own: slightly more than a true
// radian per 57.2957... degrees, so 30 degrees has a sine just above a half
// and an arctangent of 1 just below 45 degrees.
TEST(Trig, UsesTheCalculatorsDegreeConstants) {
    Calc calc(kProTrig);
    EXPECT_GT(calc.engine().Sine(30), 0.5);
    EXPECT_LT(calc.engine().Arctangent(1), 45);
    EXPECT_NEAR(calc.engine().Arctangent(1), 45, 1e-9);
}

} // namespace
} // namespace rafterline::test
