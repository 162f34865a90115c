// The compound miter for crown molding through its keys on both models: the
// miter, bevel, spring and corner angles in turn, a corner given as a number
// of sides, the spring angle set and recalled, and the errors. The angles
// are computed here from the compound-miter formulas
//   tan(miter) = sin(spring) / tan(corner / 2)
//   sin(bevel) = cos(spring) × cos(corner / 2)
#include "Calc.h"
#include "SolverShown.h"

#include <cmath>
#include <sstream>
#include <string>

namespace rafterline::test {
namespace {

// The saw swings from -90 to 90 degrees: an outside corner (above 180) gives
// a negative miter, the saw swung the other way.
double miterAngle(double corner, double spring) {
    return std::atan(std::sin(spring * kDeg) / std::tan(corner / 2 * kDeg)) / kDeg;
}

double bevelAngle(double corner, double spring) {
    return std::asin(std::cos(spring * kDeg) * std::cos(corner / 2 * kDeg)) / kDeg;
}

struct Crown {
    double corner, spring;
};

const Crown kCrowns[] = {{90, 45},  {90, 38},  {90, 52},  {120, 45}, {135, 38}, {60, 45},
                         {45, 30},  {100, 40}, {150, 52}, {30, 45},  {90, 0},   {90, 90},
                         {179, 45}, {181, 38}, {270, 45}, {225, 38}};

class CrownMolding : public ::testing::TestWithParam<Crown> {};

TEST_P(CrownMolding, StepsThroughMiterBevelSpringAndCorner) {
    const auto [corner, spring] = GetParam();
    std::ostringstream keys;
    keys << spring << " Conv Miter " << corner << " Miter";
    for (Model model : kModels) {
        SCOPED_TRACE(::testing::Message() << "model command " << model << ": " << keys.str());
        Calc calc(model);
        expectShown(calc.press(keys.str()).shown(), miterAngle(corner, spring), "MITR");
        expectShown(calc.press("Miter").shown(), bevelAngle(corner, spring), "BEVL");
        Display sprg = calc.press("Miter").shown();
        expectShown(sprg, spring, "SPRG");
        EXPECT_EQ(sprg.annunciators, "STORED");
        expectShown(calc.press("Miter").shown(), corner, "CRNR");
        expectShown(calc.press("Miter").shown(), miterAngle(corner, spring), "MITR");
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, CrownMolding, ::testing::ValuesIn(kCrowns));

// A plain number below 25 is the number of sides of a regular polygon: the
// corner is shown first, then the miter and the bevel for it.
TEST(CrownMolding, SidesOfARegularPolygon) {
    for (int sides : {3, 4, 5, 6, 8, 12, 24}) {
        const double corner = 180 - 360.0 / sides;
        for (Model model : kModels) {
            SCOPED_TRACE(::testing::Message() << sides << " sides, model command " << model);
            Calc calc(model);
            expectShown(calc.press(std::to_string(sides) + " Miter").shown(), corner, "CRNR");
            expectShown(calc.press("Miter").shown(), miterAngle(corner, 45), "MITR");
            expectShown(calc.press("Miter").shown(), bevelAngle(corner, 45), "BEVL");
        }
    }
}

const Display kDimError{"DIM ", "Error ", "      ", ""};
const Display kNone{"    ", "  nonE ", "      ", ""};

const KeyCase kMiterKeys[] = {
    // corner 90, spring 45: arctan(0.7071 ÷ 1) and arcsin(0.7071 × 0.7071)
    {"90 Miter", {"MITR", "   35.26", "º     ", ""}},
    {"90 Miter Miter", {"BEVL", "   30.00", "º     ", ""}},
    {"90 Miter Miter Miter", {"SPRG", "   45.00", "º     ", "STORED"}},
    {"90 Miter Miter Miter Miter", {"CRNR", "   90.00", "º     ", ""}},
    {"90 Miter", {"MITR", "   35.26", "º     ", ""}, Model::ProTrig},
    // spring 38
    {"38 Conv Miter", {"SPRG", "   38.00", "º     ", "STORED"}},
    {"38 Conv Miter 90 Miter", {"MITR", "   31.62", "º     ", ""}},
    {"38 Conv Miter 90 Miter Miter", {"BEVL", "   33.86", "º     ", ""}},
    {"38 Store Miter 90 Miter", {"MITR", "   31.62", "º     ", ""}},
    {"38 Conv Miter Rcl Miter", {"SPRG", "   38.00", "º     ", "STORED"}},
    {"Rcl Miter", {"SPRG", "   45.00", "º     ", "STORED"}},
    {"Conv Miter", {"SPRG", "   45.00", "º     ", "STORED"}},
    {"38 Conv - Conv Miter", {"SPRG", "   38.00", "º     ", "STORED"}}, // kept as its size
    {"38 Conv Miter Miter", {"MITR", "   90.00", "º     ", ""}}, // the next Miter starts over
    // a hexagon: the corner first, then the miter
    {"6 Miter", {"CRNR", "  120.00", "º     ", ""}},
    {"6 Miter Miter", {"MITR", "   22.21", "º     ", ""}},
    // no corner: the saw stays square
    {"Miter", {"MITR", "   90.00", "º     ", ""}},
    {"Miter Miter", {"BEVL", "   45.00", "º     ", ""}},
    // a straight joint (180 degrees) is a square cut: miter 0 and bevel 0
    {"180 Miter", {"MITR", "    0.00", "º     ", ""}},
    {"180 Miter Miter", {"BEVL", "    0.00", "º     ", ""}},
    {"180 Miter", {"MITR", "    0.00", "º     ", ""}, Model::ProTrig},
    // molding flat on the wall (spring 0): no miter, the whole corner in the bevel
    {"0 Conv Miter 90 Miter", {"MITR", "    0.00", "º     ", ""}},
    {"0 Conv Miter 90 Miter Miter", {"BEVL", "   45.00", "º     ", ""}},
    // the corner is kept for the next run of presses
    {"90 Miter On/C Miter Miter", {"BEVL", "   30.00", "º     ", ""}},
    // the angle shown is an operand for arithmetic
    {"90 Miter x 2 =", {"    ", "   70.53", "º     ", ""}},
    // errors
    {"2 Miter", kNone},
    {"2 Miter", kNone, Model::ProTrig},
    {"5 Feet Miter", kDimError},
    {"5 Feet Conv Miter", kDimError},
    {"2 Feet x 3 Feet = Store Miter", kDimError},
    {"1 Conv 4 Conv Miter", kDimError},
    // after an error the stored corner and spring are what they were
    {"90 Miter 2 Miter Miter Miter", {"BEVL", "   30.00", "º     ", ""}},
    {"2 Miter Miter", {"MITR", "   90.00", "º     ", ""}},
    {"38 Conv Miter 5 Feet Conv Miter Rcl Miter", {"SPRG", "   38.00", "º     ", "STORED"}},
    {"90 Miter 5 Feet Miter Miter Miter Miter Miter", {"CRNR", "   90.00", "º     ", ""}},
};
INSTANTIATE_TEST_SUITE_P(MiterKeys, KeySequence, ::testing::ValuesIn(kMiterKeys));

// The spring angle is a stored constant: set with the Miter key it is there
// after a restart, as it is after the constants dialog.
TEST(SpringAngle, SurvivesARestart) {
    MemorySettings store;
    {
        Calc first(Model::Pro, &store);
        first.press("38 Conv Miter");
    }
    Calc next(Model::Pro, &store);
    EXPECT_EQ(next.press("Rcl Miter").shown(), (Display{"SPRG", "   38.00", "º     ", "STORED"}));
    Calc other(Model::ProTrig, &store); // each model keeps its own
    EXPECT_EQ(other.press("Rcl Miter").shown(), (Display{"SPRG", "   45.00", "º     ", "STORED"}));
}

} // namespace
} // namespace rafterline::test
