// The stair layout through its keys on both models: Stair and Conv Stair
// ("RiseLimited") from a stored rise, a stored run or both, every one of the
// fifteen results with its label and annunciators, the worked examples, and
// the errors, after which nothing stored has changed. The expected layout is
// worked out here from the rounding rule a carpenter follows (risers of about
// the desired height, the rise shared among them to the display's sixteenth
// or to the whole millimetre) and from the stair's geometry.
#include "Calc.h"
#include "SolverShown.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace rafterline::test {
namespace {

constexpr double kMm = 25.4; // millimetres in an inch

const Display kMathError{"MATH", "Error ", "      ", ""};
const Display kDimError{"DIM ", "Error ", "      ", ""};
const Display kNothing{"    ", "  nonE ", "      ", ""};

// ------------------------------------------------------- the expected layout

// Half away from zero to a multiple of 1/k.
double roundTo(double x, double k) {
    return std::trunc(x * k + std::copysign(0.5, x)) / k;
}

// Everything in the unit lengths are rounded in: inches to the sixteenth, or
// millimetres to the whole one.
struct Input {
    const char* keys;       // what stores the rise and the run
    double rise, run;       // as keyed, in the rounding unit
    bool metric = false;    // millimetres
    double riser = 7.5;     // desired riser height, inches
    const char* setup = ""; // keys before, such as a stored riser height
};

struct Layout {
    double risers, riser, treads, tread; // tread and riser in the rounding unit
};

Layout expectedLayout(const Input& in, bool limited) {
    const double unit = in.metric ? kMm : 1, k = in.metric ? 1 : 16;
    const double desiredRiser = in.riser * unit, desiredTread = 10 * unit;
    const double r = in.rise, n = in.run;
    Layout l{};
    double count;
    if (r != 0) {
        count = r / desiredRiser;
    } else if (!limited) {
        count = n / desiredTread + 1;
    } else {
        const double treads = roundTo(n / desiredTread, 1);
        count = roundTo(n / treads, k) >= desiredTread ? treads + 1 : treads;
    }
    l.risers = std::trunc(roundTo(count, 1));
    l.riser = r == 0 ? desiredRiser : roundTo(r / l.risers, k);
    if (limited && r != 0 && l.riser > desiredRiser) {
        l.risers += 1;
        l.riser = roundTo(r / l.risers, k);
    }
    l.treads = l.risers - 1;
    l.tread = n == 0 ? desiredTread : roundTo(n / l.treads, k);
    return l;
}

struct Step {
    const char* label;
    double value; // inches for lengths, degrees for the incline
    bool stored, warning;
};

// The fifteen results, from the layout and the stair it describes.
std::vector<Step> expectedSteps(const Input& in, bool limited) {
    const Layout l = expectedLayout(in, limited);
    const double unit = in.metric ? kMm : 1;
    const double rise = in.rise / unit, run = in.run / unit;
    const double riser = l.riser / unit, tread = l.tread / unit;
    const double headRoom = 80, floor = 10, desiredTread = 10;
    // The opening lets a person standing on any nosing keep the head room
    // under the floor above: head room and floor, run out along the slope.
    const double opening = (headRoom + floor) * tread / riser;
    // The stringer along the nosings: treads × the step's diagonal.
    const double stringer = std::hypot(l.treads * riser, l.treads * tread);
    const double incline = std::atan(riser / tread) / kDeg;
    return {
        {"R-HT", riser, rise == 0, riser > in.riser},
        {"RSRS", l.risers, false, false},
        {"R+/-", rise == 0 ? 0 : l.risers * riser - rise, false, false},
        {"T-WD", tread, run == 0, tread < desiredTread},
        {"TRDS", l.treads, false, false},
        {"T+/-", run == 0 ? 0 : l.treads * tread - run, false, false},
        {"OPEN", opening, false, false},
        {"STRG", stringer, false, false},
        {"INCL", incline, false, riser / tread > 1.1 * in.riser / desiredTread},
        {"RUN ", run == 0 ? l.treads * tread : run, run != 0, false},
        {"RISE", rise == 0 ? l.risers * riser : rise, rise != 0, false},
        {"R-HT", in.riser, true, false},
        {"T-WD", desiredTread, true, false},
        {"HDRM", headRoom, true, false},
        {"FLOR", floor, true, false},
        {"R-HT", riser, rise == 0, riser > in.riser}, // the layout again
    };
}

bool lit(const Display& d, const std::string& word) {
    std::string words = " " + d.annunciators + " ";
    return words.find(" " + word + " ") != std::string::npos;
}

// The value shown, in inches when it is a length in millimetres.
Shown shownInInches(const Display& d) {
    Shown s = readShown(d);
    double mmPerShown = 0; // a metric length: millimetres per unit shown
    if (lit(d, "MM"))
        mmPerShown = 1;
    else if (lit(d, "M"))
        mmPerShown = 1000;
    if (mmPerShown != 0) {
        s.value *= mmPerShown / kMm;
        s.precision *= mmPerShown / kMm;
    }
    return s;
}

void expectStep(const Display& d, const Step& s) {
    SCOPED_TRACE(::testing::Message() << "shown " << d);
    EXPECT_EQ(d.label, s.label);
    Shown shown = shownInInches(d);
    EXPECT_NEAR(shown.value, s.value, shown.precision + 1e-6);
    EXPECT_EQ(lit(d, "STORED"), s.stored);
    EXPECT_EQ(lit(d, "^"), s.warning);
}

struct Case {
    Input input;
    bool limited;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << c.input.setup << c.input.keys << (c.limited ? " Conv Stair" : " Stair");
}

const Input kInputs[] = {
    {"108 Inch Rise", 108, 0},                // the floor-to-floor rise of 9 feet
    {"9 Feet Rise", 108, 0},                  // the same in feet
    {"100 Inch Rise", 100, 0},                //
    {"8 Feet 6 Inch Rise", 102, 0},           // feet and inches
    {"108.75 Inch Rise", 108.75, 0},          // 14.5 desired risers: an exact half rounds up
    {"108 Inch Rise 12 Feet Run", 108, 144},  // both: the run shared among the treads
    {"120 Inch Rise 140 Inch Run", 120, 140}, // treads narrower than desired: "^"
    {"100 Inch Run", 0, 100},                 // run only: the desired riser height
    {"137 Inch Run", 0, 137},                 //
    {"130 Inch Run", 0, 130},                 //
    {"2743 Conv 9 Rise", 2743, 0, true},      // metric: whole millimetres
    {"2743 Conv 9 Rise 3 Meter Run", 2743, 3000, true},
    {"108 Inch Rise 100 Inch Run", 108, 100, false, 9, "9 Inch Store Stair "}, // steep: "^"
};

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Input& in : kInputs)
        for (bool limited : {false, true})
            all.push_back({in, limited});
    return all;
}

class StairSteps : public ::testing::TestWithParam<Case> {};

// Every press of the sequence on both models, the sixteenth wrapping back to
// the layout.
TEST_P(StairSteps, ShowEveryResultOfTheLayout) {
    const Case& c = GetParam();
    const std::vector<Step> steps = expectedSteps(c.input, c.limited);
    for (Model model : kModels) {
        Calc calc(model);
        calc.press(std::string(c.input.setup) + c.input.keys + (c.limited ? " Conv" : ""));
        for (size_t i = 0; i < steps.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << "model command " << model << ", press " << i);
            calc.press("Stair");
            expectStep(calc.shown(), steps[i]);
            // The keypad picture shows its warning picture for the "^".
            EXPECT_EQ(calc.indicators.warning, steps[i].warning);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Stairs, StairSteps, ::testing::ValuesIn(cases()));

// What the layout promises, whatever the rise: the risers climb the rise to
// within the rounding of each, and limited they are never above the desired
// height.
TEST(Stairs, RisersClimbTheRiseAndLimitedNeverExceedTheDesiredHeight) {
    for (int sixteenths = 4 * 16; sixteenths <= 16 * 12 * 16; sixteenths += 37) {
        const double rise = sixteenths / 16.0;
        for (bool limited : {false, true}) {
            SCOPED_TRACE(::testing::Message() << rise << " inches, limited " << limited);
            Calc calc;
            std::ostringstream keys;
            keys << rise << " Inch Rise" << (limited ? " Conv" : "") << " Stair";
            calc.press(keys.str());
            const double riser = shownInInches(calc.shown()).value;
            const double risers = shownInInches(calc.press("Stair").shown()).value;
            EXPECT_EQ(risers, std::trunc(risers));
            EXPECT_NEAR(risers * riser, rise, risers / 32 + 1e-9);
            if (limited) {
                EXPECT_LE(riser, 7.5);
            }
        }
    }
}

// ----------------------------------------------------- worked key sequences

const Display kRiser7_11_16{"R-HT", "      7", "11//16", "^ INCH"};

const KeyCase kStairKeys[] = {
    // 108 inches at 7 1/2: 14.4 gives 14 risers of 7 11/16, above the desired height
    {"108 Inch Rise Stair", kRiser7_11_16},
    {"108 Inch Rise Stair", kRiser7_11_16, Model::ProTrig},
    {"108 Inch Rise Stair Stair", {"RSRS", "     14.", "      ", ""}},
    {"108 Inch Rise Stair Stair Stair Stair", {"T-WD", "     10", "      ", "STORED INCH"}},
    {"108 Inch Rise Stair Stair Stair Stair Stair", {"TRDS", "     13.", "      ", ""}},
    {"108 Inch Rise Stair Stair Stair Stair Stair Stair Stair Stair Stair Stair",
     {"RUN ", "    130", "      ", "INCH"}},
    // limited: 15 risers of 7 3/16
    {"108 Inch Rise Conv Stair", {"R-HT", "      7", "3 //16", "INCH"}},
    {"108 Inch Rise Conv Stair Stair", {"RSRS", "     15.", "      ", ""}},
    {"108 Inch Rise Conv Stair Stair", {"RSRS", "     15.", "      ", ""}, Model::ProTrig},
    // the limit stays with the sequence, also after it wraps to the layout
    {"108 Inch Rise Conv Stair Stair Stair Stair Stair Stair Stair Stair Stair Stair Stair "
     "Stair Stair Stair Stair Stair",
     {"R-HT", "      7", "3 //16", "INCH"}},
    // Conv Stair within a plain sequence starts the limited layout
    {"108 Inch Rise Stair Stair Conv Stair", {"R-HT", "      7", "3 //16", "INCH"}},
    // run only: 100 ÷ 10 + 1 = 11 risers of the desired height
    {"100 Inch Run Stair", {"R-HT", "      7", "1 / 2 ", "STORED INCH"}},
    {"100 Inch Run Stair Stair", {"RSRS", "     11.", "      ", ""}},
    // an exact half rounds up: 108 3/4 inches is 14.5 desired risers, 15 of 7 1/4
    {"108 Inch 3 \\ 4 Rise Stair Stair", {"RSRS", "     15.", "      ", ""}},
    {"108 Inch 3 \\ 4 Rise Stair", {"R-HT", "      7", "1 / 4 ", "INCH"}},
    // metric: whole millimetres
    {"2743 Conv 9 Rise Stair", {"R-HT", "    196.", "      ", "^ MM"}},
    {"2743 Conv 9 Rise Conv Stair", {"R-HT", "    183.", "      ", "MM"}},
    // Store or Rcl with Stair: the desired riser height, and the next press lays out
    {"8 Inch Store Stair", {"R-HT", "      8", "      ", "STORED INCH"}},
    {"8 Inch Store Stair Rcl 7", {"R-HT", "      8", "      ", "STORED INCH"}},
    {"Rcl Stair", {"R-HT", "      7", "1 / 2 ", "STORED INCH"}},
    {"108 Inch Rise Rcl Stair Stair", kRiser7_11_16},
    {"108 Inch Rise Stair Stair Rcl Stair Stair", kRiser7_11_16},
    {"8 Inch Store Stair 108 Inch Rise Stair Stair", {"RSRS", "     14.", "      ", ""}},
    // the shown result is the current value
    {"108 Inch Rise Stair Stair + 1 =", {"    ", "     15.", "      ", ""}},
    // errors: no rise or run, a rise or run without a unit, no risers, no treads under a run
    {"Stair", kNothing},
    {"Conv Stair", kNothing},
    {"108 Rise Stair", kDimError},
    {"100 Run Stair", kDimError},
    {"108 Inch Rise 100 Run Stair", kDimError},
    {"3 Inch Rise Stair", kMathError},
    {"3 Inch Rise Conv Stair", kMathError, Model::ProTrig},
    {"7 Inch Rise 5 Feet Run Stair Stair Stair Stair", kMathError},
    {"4 Inch Run Conv Stair", kMathError},
    // after an error the next press lays out again rather than going on
    {"Stair 108 Inch Rise Stair", kRiser7_11_16},
    {"3 Inch Rise Stair Stair", kMathError},
    {"7 Inch Rise 5 Feet Run Stair Stair Stair Stair Stair", {"R-HT", "      7", "      ", "INCH"}},
    // nothing stored changes
    {"3 Inch Rise Stair Rcl Rise", {"RISE", "      3", "      ", "INCH"}},
    {"7 Inch Rise 5 Feet Run Stair Stair Stair Stair Rcl Run",
     {"RUN ", "   5- 0", "", "FEET INCH"}},
    {"3 Inch Rise Stair Rcl Stair", {"R-HT", "      7", "1 / 2 ", "STORED INCH"}},
    {"3 Inch Rise Stair Rcl 9", {"T-WD", "     10", "      ", "STORED INCH"}},
};

INSTANTIATE_TEST_SUITE_P(StairKeys, KeySequence, ::testing::ValuesIn(kStairKeys));

// A desired riser or tread of 0 (which Store refuses, but a settings file
// can hold) has nothing to divide by.
TEST(Stairs, ADesiredHeightOrWidthOfZeroFromTheSettingsIsTheMathError) {
    MemorySettings store;
    { Calc first(Model::Pro, &store); }
    for (const char* name : {"R-HT", "T-WD"})
        for (const char* keys : {"108 Inch Rise Stair", "100 Inch Run Stair"}) {
            MemorySettings copy = store;
            copy.write("Settings", std::string(name) + "-7315", "0");
            Calc calc(Model::Pro, &copy);
            EXPECT_EQ(calc.press(keys).shown(), kMathError) << name << ": " << keys;
        }
}

} // namespace
} // namespace rafterline::test
