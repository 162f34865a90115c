// The material estimators and the constants they use: blocks, footing,
// drywall, studs on centre, weight per volume, and Store or Rcl with a digit.
#include "Calc.h"
#include "SolverShown.h"

#include <cmath>
#include <string>

namespace rafterline::test {
namespace {

const Display kDimError{"DIM ", "Error ", "      ", ""};
const Display kMathError{"MATH", "Error ", "      ", ""};

// ------------------------------------------------ every step, as shown

const KeyCase kSequences[] = {
    // blocks in a 20-foot wall of 16-inch blocks: 240 / 16
    {"2 0 Feet Conv Length", {"BLKS", "     15.", "      ", ""}},
    {"2 0 Feet Conv Length Length", {"B-LN", "     16", "      ", "STORED INCH"}},
    {"2 0 Feet Conv Length Length Length", {"LNTH", "  20- 0", "", "FEET INCH"}},
    {"2 0 Feet Conv Length Length Length Length", {"BLKS", "     15.", "      ", ""}},
    // a wall of 160 square feet in 128-square-inch block faces: 23040 / 128
    {"1 6 0 Feet x 1 Feet = Conv Length", {"BLKS", "    180.", "      ", ""}},
    {"1 6 0 Feet x 1 Feet = Conv Length Length", {"B-AR", "    128.", "      ", "STORED SQ INCH"}},
    {"1 6 0 Feet x 1 Feet = Conv Length Length Length", {"AREA", "    160.", "      ", "SQFEET"}},
    // a wall from the room's length and height: 20 by 8 feet
    {"2 0 Feet Length 8 Feet Height Conv Length", {"BLKS", "    180.", "      ", ""}},
    {"Conv Length", {"BLKS", "      0.", "      ", ""}},
    // footing: 120 inches by 264 square inches is 31680 cubic inches, in cubic yards
    {"1 0 Feet Conv Width", {"FTG ", "0.679012", "      ", "CU YD"}},
    {"1 0 Feet Conv Width Width", {"F-AR", "    264.", "      ", "STORED SQ INCH"}},
    {"1 0 Feet Conv Width Width Width", {"LNTH", "  10- 0", "", "FEET INCH"}},
    {"1 0 Feet Conv Width Conv Feet", {"    ", "18.33333", "      ", "CU FEET"}},
    {"5 Feet + 5 Feet Conv Width", {"FTG ", "0.679012", "      ", "CU YD"}},
    {"0 Conv Width", {"F-AR", "    264.", "      ", "STORED SQ INCH"}},
    // drywall: 96 square feet in 4x8, 4x9 and 4x12 sheets, then the input
    {"9 6 Feet x 1 Feet = Conv Height", {"4X8 ", "      3.", "      ", ""}},
    {"9 6 Feet x 1 Feet = Conv Height Height", {"4X9 ", "2.666667", "      ", ""}},
    {"9 6 Feet x 1 Feet = Conv Height Height Height", {"4X12", "      2.", "      ", ""}},
    {"9 6 Feet x 1 Feet = Conv Height Height Height Height",
     {"AREA", "     96.", "      ", "SQFEET"}},
    {"9 6 Feet x 1 Feet = Conv Height Height Height Height Height",
     {"4X8 ", "      3.", "      ", ""}},
    // a new sequence starts with the sheet the last one left
    {"9 6 Feet x 1 Feet = Conv Height Height On/C 9 6 Feet x 1 Feet = Conv Height",
     {"4X9 ", "2.666667", "      ", ""}},
    // a 48-foot run of wall is twelve sheets' widths, whatever the sheet
    {"4 8 Feet Conv Height Height", {"4X9 ", "     12.", "      ", ""}},
    // studs: 120 / 16 = 7.5, raised to 8, plus one; 96 / 16 = 6 exactly, plus one
    {"1 0 Feet Conv 5", {"STUD", "      9.", "      ", ""}},
    {"1 0 Feet Conv 5 5", {"SToc", "     16", "      ", "STORED INCH"}},
    {"1 0 Feet Conv 5 5 5", {"LNTH", "  10- 0", "", "FEET INCH"}},
    {"1 0 Feet Conv 5 5 5 5", {"STUD", "      9.", "      ", ""}},
    {"8 Feet Conv 5", {"STUD", "      7.", "      ", ""}},
    // from a count: 9 studs span 8 spaces of 16 inches; one stud is its thickness
    {"9 Conv 5", {"LNTH", "  10- 8", "", "FEET INCH"}},
    {"9 Conv 5 5", {"SToc", "     16", "      ", "STORED INCH"}},
    {"9 Conv 5 5 5", {"STUD", "      9.", "      ", ""}},
    {"1 Conv 5", {"LNTH", "      1", "3 / 4 ", "INCH"}},
    {"0 Conv 5", {"OC  ", "     16", "      ", "STORED INCH"}},
    // the studs result is a number in hand
    {"1 0 Feet Conv 5 x 2 =", {"    ", "     18.", "      ", ""}},
    // weight per volume, stepping through its units: 1.5 tons per cubic yard
    {"On/C Conv 0", {"    ", "     1.5", "      ", "STORED TonPerCU YD"}},
    {"On/C Conv 0 0", {"    ", "   3000.", "      ", "STORED LB PerCU YD"}},
    {"On/C Conv 0 0 0", {"    ", "111.1111", "      ", "STORED LB PerCU FEET"}},
    {"On/C Conv 0 0 0 0", {"MET ", "1.779829", "      ", "STORED TonPerCU M"}},
    {"On/C Conv 0 0 0 0 0", {"    ", "1779.829", "      ", "STORED kG PerCU M"}},
    {"On/C Conv 0 0 0 0 0 0", {"    ", "     1.5", "      ", "STORED TonPerCU YD"}},
    {"Rcl 0", {"    ", "     1.5", "      ", "STORED TonPerCU YD"}},
    {"2 Store 0", {"    ", "      2.", "      ", "STORED TonPerCU YD"}},
    {"2 Store 0 Rcl 0", {"    ", "      2.", "      ", "STORED TonPerCU YD"}},
    // in pounds per cubic yard the value keyed is pounds per cubic yard
    {"On/C Conv 0 0 4 0 0 0 Store 0 Rcl 0", {"    ", "   4000.", "      ", "STORED LB PerCU YD"}},
    // a volume of concrete to its weight and back, with the constant stored
    {"2 Store 0 1 Yds x 1 Yds x 1 Yds = Conv 6", {"    ", "      2.", "      ", "Ton"}},
    {"2 Store 0 2 Conv 6 Feet", {"    ", "     27.", "      ", "CU FEET"}},
    // the stored constants, recalled at their defaults
    {"Rcl 5", {"OC  ", "     16", "      ", "STORED INCH"}},
    {"Rcl 6", {"F-AR", "    264.", "      ", "STORED SQ INCH"}},
    {"Rcl 7", {"R-HT", "      7", "1 / 2 ", "STORED INCH"}},
    {"Rcl 8", {"FLOR", "     10", "      ", "STORED INCH"}},
    {"Rcl 9", {"T-WD", "     10", "      ", "STORED INCH"}},
    {"Rcl 4", {"B-AR", "    128.", "      ", "STORED SQ INCH"}},
    {"Rcl 4 Rcl 4", {"B-LN", "     16", "      ", "STORED INCH"}},
    {"Rcl 4 Rcl 4 Rcl 4", {"B-AR", "    128.", "      ", "STORED SQ INCH"}},
    // stored by the user, then recalled; a plain number is inches
    {"2 4 Inch Store 5", {"OC  ", "     24", "      ", "STORED INCH"}},
    {"2 4 Store 5 Rcl 5", {"OC  ", "     24", "      ", "STORED INCH"}},
    // Rcl 4 right after Store 4 goes on from it: the length, then the face
    {"2 Feet Store 4 Rcl 4", {"B-LN", "   2- 0", "", "STORED FEET INCH"}},
    {"1 Feet x 1 Feet = Store 4 Rcl 4 Rcl 4", {"B-AR", "      1.", "      ", "STORED SQFEET"}},
    {"1 8 0 Inch Store 8", {"FLOR", "    180", "      ", "STORED INCH"}},
    // constants the user stored feed the estimators: 24-inch spacing, 8-inch blocks
    {"2 4 Inch Store 5 1 0 Feet Conv 5", {"STUD", "      6.", "      ", ""}},
    {"8 Inch Store 4 2 0 Feet Conv Length", {"BLKS", "     30.", "      ", ""}},
    // errors: nothing stored changes, and the next press starts afresh
    {"0 Store 5", kDimError},
    {"0 Store 5 Rcl 5", {"OC  ", "     16", "      ", "STORED INCH"}},
    {"1 6 Feet Store 8", kDimError},
    {"1 6 Feet Store 8 Rcl 8", {"FLOR", "     10", "      ", "STORED INCH"}},
    {"5 Feet Store 6", kDimError},
    {"2 6 4 Store 6", kDimError},
    {"5 Feet Store 6 Rcl 6", {"F-AR", "    264.", "      ", "STORED SQ INCH"}},
    {"3 0 Conv . Store 5", kDimError},
    {"1 Yds x 1 Yds x 1 Yds = Store 4", kDimError},
    {"5 Feet Store 0", kDimError},
    {"5 Feet Store 0 Rcl 0", {"    ", "     1.5", "      ", "STORED TonPerCU YD"}},
    {"5 Conv Length", kDimError},
    {"1 Yds x 1 Yds x 1 Yds = Conv Length", kDimError},
    {"3 0 Conv . Conv Length", kDimError},
    {"5 Feet x 2 Feet = Conv Width", kDimError},
    {"5 Conv Width", kDimError},
    {"3 0 Conv . Conv Width", kDimError},
    {"5 Conv Height", kDimError},
    {"Conv Height", kDimError},
    {"5 Feet x 2 Feet = Conv 5", kDimError},
    // on the 7355 the studs and weight per volume work, the block and footing
    // constants are not there
    {"1 0 Feet Conv 5", {"STUD", "      9.", "      ", ""}, Model::ProTrig},
    {"On/C Conv 0 0", {"    ", "   3000.", "      ", "STORED LB PerCU YD"}, Model::ProTrig},
    {"Rcl 5", {"OC  ", "     16", "      ", "STORED INCH"}, Model::ProTrig},
    {"7 Store 4", {"    ", "      7", "      ", ""}, Model::ProTrig},
};
INSTANTIATE_TEST_SUITE_P(Materials, KeySequence, ::testing::ValuesIn(kSequences));

// ---------------------------------------- counts computed from the inputs

double studsFor(double inches, double onCentre) {
    double spaces = std::floor(inches / onCentre * 100 + 0.5) / 100;
    return std::ceil(spaces) + 1;
}

struct Wall {
    int feet, inches;
};

TEST(Estimators, StudCountsFollowFromLengthAndSpacing) {
    for (double oc : {16.0, 24.0, 19.2}) {
        for (Wall w : {Wall{10, 0}, Wall{8, 0}, Wall{12, 7}, Wall{3, 1}, Wall{40, 3}}) {
            Calc calc;
            std::string keys = "On/C " + std::to_string(static_cast<int>(oc * 10)) +
                               " / 1 0 = Store 5 " + std::to_string(w.feet) + " Feet " +
                               std::to_string(w.inches) + " Inch Conv 5";
            calc.press(keys);
            EXPECT_TRUE(showsAbout(calc.shown(), studsFor(12.0 * w.feet + w.inches, oc))) << keys;
            EXPECT_EQ(calc.shown().label, "STUD");
        }
    }
}

TEST(Estimators, StudSpansFollowFromCountAndSpacing) {
    for (int count : {2, 5, 9, 13}) {
        Calc calc;
        calc.press(std::to_string(count) + " Conv 5");
        EXPECT_TRUE(showsAbout(calc.shown(), (count - 1) * 16.0)) << count;
    }
}

TEST(Estimators, BlockCountsAreLengthOrAreaOverTheBlock) {
    for (int feet : {4, 20, 33, 57}) {
        Calc calc;
        calc.press(std::to_string(feet) + " Feet Conv Length");
        EXPECT_TRUE(showsAbout(calc.shown(), feet * 12.0 / 16)) << feet;
        calc.press("On/C On/C " + std::to_string(feet) + " Feet x 8 Feet = Conv Length");
        EXPECT_TRUE(showsAbout(calc.shown(), feet * 8 * 144.0 / 128)) << feet;
    }
}

TEST(Estimators, FootingVolumesAreLengthTimesSection) {
    for (int feet : {10, 25, 60}) {
        Calc calc;
        calc.press(std::to_string(feet) + " Feet Conv Width");
        double cubicYards = feet * 12.0 * 264 / (36.0 * 36 * 36);
        EXPECT_TRUE(showsAbout(calc.shown(), cubicYards)) << feet;
    }
}

TEST(Estimators, DrywallSheetsAreAreaOverTheSheet) {
    for (int area : {96, 250, 1000}) {
        Calc calc;
        calc.press(std::to_string(area) + " Feet x 1 Feet = Conv Height");
        for (double sheet : {32.0, 36.0, 48.0}) { // square feet of 4x8, 4x9, 4x12
            EXPECT_TRUE(showsAbout(calc.shown(), area / sheet)) << area << " " << sheet;
            calc.press("Height");
        }
    }
}

TEST(Estimators, WeightPerVolumeInEveryUnit) {
    // 1.5 short tons per cubic yard; a short ton is 2000 pounds of 0.45359237 kg
    const double poundsPerYard = 1.5 * 2000;
    const double cubicMetresPerYard = std::pow(0.9144, 3);
    const double kgPerMetre = poundsPerYard * 0.45359237 / cubicMetresPerYard;
    Calc calc;
    calc.press("On/C Conv 0");
    for (double expected :
         {1.5, poundsPerYard, poundsPerYard / 27, kgPerMetre / 1000, kgPerMetre}) {
        EXPECT_TRUE(showsAbout(calc.shown(), expected));
        calc.press("0");
    }
}

// -------------------------------------------- constants that cannot divide

TEST(Estimators, AConstantOfZeroFromTheSettingsIsTheMathError) {
    MemorySettings store;
    { Calc first(Model::Pro, &store); }
    for (const char* name : {"OC", "B-LN"}) {
        MemorySettings copy = store;
        copy.write("Settings", std::string(name) + "-7315", "0");
        Calc calc(Model::Pro, &copy);
        calc.press("1 0 Feet Conv 5");
        Display studs = calc.shown();
        calc.press("On/C 1 0 Feet Conv Length");
        Display blocks = calc.shown();
        EXPECT_EQ(std::string(name) == "OC" ? studs : blocks, kMathError) << name;
    }
    MemorySettings negative = store;
    negative.write("Settings", "OC-7315", "-16");
    Calc calc(Model::Pro, &negative);
    calc.press("1 0 Feet Conv 5");
    EXPECT_EQ(calc.shown(), kMathError);
}

} // namespace
} // namespace rafterline::test
