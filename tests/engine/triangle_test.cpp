// The right-triangle solver through its keys on both models: Pitch, Rise, Run
// and Diag store, recall and solve; the pitch's four forms; the plumb and
// level cuts; which two stored values a recall solves from; and the errors,
// after which nothing stored has changed. The geometry is computed here with
// Pythagoras and the arctangent, and compared with what the display shows.
#include "Calc.h"
#include "SolverShown.h"

#include <cmath>
#include <functional>
#include <sstream>
#include <string>

namespace rafterline::test {
namespace {

const Display kMathError{"MATH", "Error ", "      ", ""};
const Display kDimError{"DIM ", "Error ", "      ", ""};
const Display kTrigError{"TRIG", "Error ", "      ", ""};

std::string number(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// ----------------------------------------------------- rise and run known

struct RiseRun {
    double rise, run; // inches
};

const RiseRun kRiseRun[] = {{6, 12},      {4, 12}, {12, 12}, {8.5, 12}, {3, 4},
                            {7.25, 10.5}, {18, 6}, {1, 30},  {0, 12}};

class RiseAndRun : public ::testing::TestWithParam<RiseRun> {};

// Rise and run keyed in inches; every recall is the triangle they make.
TEST_P(RiseAndRun, GiveDiagonalCutsAndEveryPitchForm) {
    const auto [r, n] = GetParam();
    const std::string keyed = number(r) + " Inch Rise " + number(n) + " Inch Run ";
    const double pitchDegrees = std::atan2(r, n) / kDeg;
    for (Model model : kModels) {
        SCOPED_TRACE(::testing::Message() << "model command " << model << ", " << keyed);
        Calc diag(model);
        expectShown(diag.press(keyed + "Diag").shown(), std::hypot(r, n), "DIAG");
        expectShown(diag.press("Diag").shown(), pitchDegrees, "PLMB");
        expectShown(diag.press("Diag").shown(), 90 - pitchDegrees, "LEVL");
        expectShown(diag.press("Diag").shown(), std::hypot(r, n), "DIAG");

        // After a reset the pitch is recalled in degrees first, then the forms in turn.
        Calc pitch(model);
        expectShown(pitch.press(keyed + "Pitch").shown(), pitchDegrees, "PTCH");
        expectShown(pitch.press("Pitch").shown(), 100 * r / n, "%GRD");
        expectShown(pitch.press("Pitch").shown(), r / n, "SLP ");
        expectShown(pitch.press("Pitch").shown(), 12 * r / n, "PTCH");
        expectShown(pitch.press("Pitch").shown(), pitchDegrees, "PTCH");
    }
}

INSTANTIATE_TEST_SUITE_P(Inches, RiseAndRun, ::testing::ValuesIn(kRiseRun));

// ------------------------------------------------- every pair that solves

struct Solve {
    std::string keys;
    const char* label;
    std::function<double()> expected; // inches for lengths, degrees for angles
};

std::vector<Solve> solveCases() {
    using std::atan, std::cos, std::hypot, std::sin, std::sqrt, std::tan;
    return {
        // pitch in degrees and the run
        {"30 Pitch 10 Feet Run Rise", "RISE", [] { return 120 * tan(30 * kDeg); }},
        {"30 Pitch 10 Feet Run Diag", "DIAG", [] { return 120 / cos(30 * kDeg); }},
        // pitch as inches per foot: 6/12
        {"6 Inch Pitch 10 Feet Run Rise", "RISE", [] { return 120 * 6.0 / 12; }},
        {"6 Inch Pitch 10 Feet Run Diag", "DIAG", [] { return hypot(120, 60); }},
        // pitch as a percent grade and as a slope
        {"25 % Pitch 16 Feet Run Rise", "RISE", [] { return 192 * 0.25; }},
        {"0.75 Conv Pitch 8 Feet Rise Run", "RUN ", [] { return 96 / 0.75; }},
        {"0.75 Conv Pitch 8 Feet Rise Diag", "DIAG", [] { return hypot(96, 96 / 0.75); }},
        // rise and pitch
        {"7 Inch Rise 9 Inch Pitch Run", "RUN ", [] { return 7 / 0.75; }},
        {"7 Inch Rise 9 Inch Pitch Diag", "DIAG", [] { return hypot(7, 7 / 0.75); }},
        // rise and diagonal
        {"13 Feet Diag 5 Feet Rise Run", "RUN ", [] { return sqrt(13.0 * 13 - 5 * 5) * 12; }},
        {"13 Feet Diag 5 Feet Rise Pitch", "PTCH", [] { return atan(5.0 / 12) / kDeg; }},
        {"20 Inch Rise 29 Inch Diag Run", "RUN ", [] { return sqrt(29.0 * 29 - 20 * 20); }},
        // run and diagonal
        {"17 Inch Diag 15 Inch Run Rise", "RISE", [] { return sqrt(17.0 * 17 - 15 * 15); }},
        {"17 Inch Diag 15 Inch Run Pitch", "PTCH", [] { return atan(8.0 / 15) / kDeg; }},
        {"9 Feet Run 15 Feet Diag Rise", "RISE", [] { return sqrt(15.0 * 15 - 9 * 9) * 12; }},
        // pitch and diagonal
        {"45 Pitch 10 Feet Diag Run", "RUN ", [] { return 120 * cos(45 * kDeg); }},
        {"45 Pitch 10 Feet Diag Rise", "RISE", [] { return 120 * sin(45 * kDeg); }},
        {"10 Feet Diag 22.5 Pitch Run", "RUN ", [] { return 120 * cos(22.5 * kDeg); }},
        {"8 Inch Pitch 150 Inch Diag Rise", "RISE", [] { return 150 * sin(atan(8.0 / 12)); }},
        // the run solved from the rise and a pitch in degrees, then its cuts
        {"36.87 Pitch 3 Feet Rise Run", "RUN ", [] { return 36 / tan(36.87 * kDeg); }},
        {"36.87 Pitch 3 Feet Rise Diag Diag", "PLMB", [] { return 36.87; }},
        {"36.87 Pitch 3 Feet Rise Diag Diag Diag", "LEVL", [] { return 90 - 36.87; }},
        // a result of arithmetic is stored: 5 + 3 = 8, and a plain run takes the rise's unit
        {"5 + 3 = Rise 15 Run Diag", "DIAG", [] { return 17.0; }},
        {"5 Feet + 3 Feet Rise 15 Feet Run Diag", "DIAG", [] { return 17.0 * 12; }},
        // three stored (rise, run, pitch): the run is the middle one, solved
        // from the pitch and the rise
        {"6 Inch Rise 10 Inch Run 30 Pitch Run", "RUN ", [] { return 6 / tan(30 * kDeg); }},
        // metric lengths: metres in, metres out
        {"3 Meter Rise 4 Meter Run Diag", "DIAG", [] { return 5.0; }},
        {"2.5 Meter Diag 1.5 Meter Rise Run", "RUN ", [] { return 2.0; }},
    };
}

class SolvePair : public ::testing::TestWithParam<Solve> {};

TEST_P(SolvePair, ShowsTheGeometry) {
    const Solve& c = GetParam();
    for (Model model : kModels) {
        SCOPED_TRACE(::testing::Message() << "model command " << model << ": " << c.keys);
        Calc calc(model);
        expectShown(calc.press(c.keys).shown(), c.expected(), c.label);
    }
}

INSTANTIATE_TEST_SUITE_P(Triangle, SolvePair, ::testing::ValuesIn(solveCases()));

// ------------------------------------------------------ worked key sequences

const KeyCase kTriangleKeys[] = {
    // rise 6 inches and run 12 inches: the diagonal 13.416 inches to the sixteenth
    {"6 Inch Rise 12 Inch Run Diag", {"DIAG", "     13", "7 //16", "INCH"}},
    {"6 Inch Rise 12 Inch Run Diag", {"DIAG", "     13", "7 //16", "INCH"}, Model::ProTrig},
    // feet and inches in, the common rafter length in feet-inch-fraction out
    {"4 Feet 6 Inch Rise 12 Feet Run Diag", {"DIAG", "  12- 9", "13//16", "FEET INCH"}},
    {"6 Feet Rise 12 Feet Run Diag", {"DIAG", "  13- 5", "", "FEET INCH"}},
    {"6 Inch Rise 12 Inch Run Diag Diag", {"PLMB", "   26.57", "º     ", ""}},
    {"6 Inch Rise 12 Inch Run Diag Diag Diag", {"LEVL", "   63.43", "º     ", ""}},
    // the pitch after a reset starts in degrees; after a pitch keyed in inches, in inches
    {"6 Inch Rise 12 Inch Run Diag Pitch", {"PTCH", "   26.57", "º     ", ""}},
    {"9 Inch Pitch 6 Inch Rise 12 Inch Run Diag Pitch", {"PTCH", "      6", "      ", "INCH"}},
    // the four ways to key a pitch; each store shows it as keyed
    {"9 Inch Pitch", {"PTCH", "      9", "      ", "INCH"}},
    {"9 Inch Pitch Pitch", {"PTCH", "   36.87", "º     ", ""}},
    {"30 Pitch", {"PTCH", "   30.00", "º     ", ""}},
    {"30 Pitch Pitch", {"%GRD", "57.73503", "      ", ""}},
    {"12.30.15 Pitch", {"PTCH", "   12.50", "º     ", ""}},
    {"50 % Pitch", {"%GRD", "     50.", "      ", ""}},
    {"50 % Pitch Pitch", {"SLP ", "     0.5", "      ", ""}},
    {"0.5 Conv Pitch", {"SLP ", "     0.5", "      ", ""}},
    {"0.5 Conv Pitch Pitch", {"PTCH", "      6", "      ", "INCH"}},
    {"180 Pitch", {"PTCH", "    0.00", "º     ", ""}},
    // Conv Pitch ("Slope") recalls the slope; Rcl Pitch recalls without solving
    {"6 Inch Rise 12 Inch Run Conv Pitch", {"SLP ", "     0.5", "      ", ""}},
    {"6 Inch Rise 12 Inch Run Rcl Pitch", {"PTCH", "    0.00", "º     ", ""}},
    {"6 Inch Rise 12 Inch Run Rcl Diag", {"DIAG", "      0.", "      ", ""}},
    // one variable known: another recalls its own content and nothing is solved
    {"6 Inch Rise Run", {"RUN ", "      0.", "      ", ""}},
    {"6 Inch Rise Run Rise", {"RISE", "      6", "      ", "INCH"}},
    // both metric and the last pitch keyed in inches: the recall starts in degrees
    {"9 Inch Pitch 2 Meter Rise 4 Meter Run Pitch", {"PTCH", "   26.57", "º     ", ""}},
    // a stored pitch survives On/C On/C; the full reset (Conv ×) forgets it
    {"6 Inch Pitch On/C On/C 12 Inch Run Rise", {"RISE", "      6", "      ", "INCH"}},
    {"6 Inch Pitch Conv x 12 Inch Run Rise", {"RISE", "      0.", "      ", ""}},
    // On/C On/C forgets the rise and run
    {"6 Inch Rise 12 Inch Run On/C On/C Diag", {"DIAG", "      0.", "      ", ""}},
    // the result shown is an operand for arithmetic
    {"6 Inch Rise 12 Inch Run Diag + 1 Inch =", {"    ", "     14", "7 //16", "INCH"}},
    // Store then Diag stores the shown value again, whatever the last press showed
    {"6 Inch Rise 12 Inch Run Diag Diag Rcl Diag", {"DIAG", "     13", "7 //16", "INCH"}},
};
INSTANTIATE_TEST_SUITE_P(TriangleKeys, KeySequence, ::testing::ValuesIn(kTriangleKeys));

// ------------------------------------------------------------------ errors

const KeyCase kTriangleErrors[] = {
    // a tangent of an odd multiple of 90 degrees
    {"90 Pitch", kTrigError},
    {"270 Pitch", kTrigError, Model::ProTrig},
    // diagonal shorter than a leg
    {"5 Feet Rise 3 Feet Diag Run", kMathError},
    {"3 Feet Diag 5 Feet Run Pitch", kMathError, Model::ProTrig},
    // the plumb cut of an empty calculator divides zero by zero
    {"Diag Diag", kMathError},
    {"Diag Diag", kMathError, Model::ProTrig},
    {"6 Inch Rise Diag Diag", kMathError},
    // a zero run, a zero pitch: a division by zero
    {"0 Run 5 Rise Pitch", kMathError},
    {"0 Pitch 6 Inch Rise Run", kMathError},
    {"12 Inch Rise 12 Inch Diag Pitch", kMathError},
    // values of the wrong dimension
    {"2 Feet x 3 Feet = Rise", kDimError},
    {"30 Conv . Rise", kDimError},
    {"30 Conv . Diag", kDimError},
    {"1 Conv 4 Pitch", kDimError},
    {"2 Feet x 3 Feet = Pitch", kDimError},
    // the next key starts afresh
    {"90 Pitch 2 + 3 =", {"    ", "      5.", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(TriangleErrors, KeySequence, ::testing::ValuesIn(kTriangleErrors));

// After an error every stored variable still holds what it held.
const KeyCase kNothingCorrupted[] = {
    {"5 Feet Rise 30 Conv . Rise Rcl Rise", {"RISE", "   5- 0", "", "FEET INCH"}},
    {"5 Feet Rise 2 Feet x 3 Feet = Rise Rcl Rise", {"RISE", "   5- 0", "", "FEET INCH"}},
    {"30 Pitch 90 Pitch Rcl Pitch", {"PTCH", "   30.00", "º     ", ""}},
    {"30 Pitch 1 Conv 4 Pitch Rcl Pitch", {"PTCH", "   30.00", "º     ", ""}},
    // the failed solve writes nothing: the run stays unknown, the rise keeps its unit
    {"12 Inch Rise 12 Inch Diag Run Rcl Run", {"RUN ", "      0.", "      ", ""}},
    {"12 Inch Rise 12 Inch Diag Run Rcl Pitch", {"PTCH", "    0.00", "º     ", ""}},
    {"5 Rise 3 Feet Diag Run Rcl Rise", {"RISE", "      5.", "      ", ""}},
    // the triangle is still there to solve once a sound value is keyed
    {"5 Feet Rise 3 Feet Diag Run 13 Feet Diag Run", {"RUN ", "  12- 0", "", "FEET INCH"}},
};
INSTANTIATE_TEST_SUITE_P(TriangleKeepsValues, KeySequence, ::testing::ValuesIn(kNothingCorrupted));

// Five presses of Pitch show the four forms in turn, each with its label,
// starting from the form the pitch was keyed in.
TEST(PitchForms, RepeatedPressesCycleFromTheKeyedForm) {
    struct Step {
        const char* label;
        double expected;
    };
    const double slope = 5.0 / 12;
    const Step fromInches[] = {{"PTCH", std::atan(slope) / kDeg},
                               {"%GRD", 100 * slope},
                               {"SLP ", slope},
                               {"PTCH", 12 * slope},
                               {"PTCH", std::atan(slope) / kDeg}};
    for (Model model : kModels) {
        Calc calc(model);
        expectShown(calc.press("5 Inch Pitch").shown(), 5, "PTCH");
        for (const Step& s : fromInches)
            expectShown(calc.press("Pitch").shown(), s.expected, s.label);
    }
}

// The plumb and level cuts are stored for later keys: the level cut is the
// complement of the plumb cut whatever came between.
TEST(Cuts, FollowTheTriangleAfterANewValue) {
    for (Model model : kModels) {
        Calc calc(model);
        calc.press("6 Inch Rise 12 Inch Run Diag Diag");
        expectShown(calc.press("9 Inch Rise Diag").shown(), std::hypot(9, 12), "DIAG");
        expectShown(calc.press("Diag").shown(), std::atan2(9, 12) / kDeg, "PLMB");
        expectShown(calc.press("Diag").shown(), 90 - std::atan2(9, 12) / kDeg, "LEVL");
    }
}

// Preferences change how the results are shown, not what they are.
TEST(TrianglePreferences, DegreesFloatAndPreferredUnits) {
    MemorySettings store;
    { Calc firstRun(Model::Pro, &store); }
    store.write("Settings", "gbIsDegreeFloat-7315", "True");
    store.write("Settings", "gaixPreferredDisplayUnit1-7315", "6"); // metres
    Calc calc(Model::Pro, &store);
    Display plumb = calc.press("6 Feet Rise 12 Feet Run Diag Diag").shown();
    expectShown(plumb, std::atan2(6, 12) / kDeg, "PLMB");
    EXPECT_GT(trimmedText(plumb.main).size(), 5u) << plumb; // more than two decimals
    Display diag = calc.press("On/C 6 Feet Rise 12 Feet Run Diag").shown();
    EXPECT_EQ(diag.annunciators, "M");
    expectShown(diag, std::hypot(6, 12) * 0.3048, "DIAG");
}

} // namespace
} // namespace rafterline::test
