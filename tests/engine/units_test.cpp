// Unit keys: Feet, Inch, Yds, Meter and the Conv-digit units given to the
// number being keyed, repeated for areas and volumes, or converting the value
// on the display; the feet and inch form toggles, Meter for millimetres, and
// volumes and weights through the weight per volume.
#include "BareEngine.h"
#include "Calc.h"

#include <cmath>

namespace rafterline::test {
namespace {

// Each row is a key sequence and the display it must leave: the indicator field, the main field,
// the fraction field and the unit label. A unit key on a number still being keyed only labels it,
// so the main field keeps the entry's form without a trailing point, unlike a result such as "5 =
// Feet", which shows "5.". Conv with a digit picks a unit the keyboard lacks, and a unit key on a
// cleared display shows zero of that unit.
const KeyCase kAppliedToEntry[] = {
    {"5 Feet", {"    ", "      5", "      ", "FEET"}},
    {"5 Inch", {"    ", "      5", "      ", "INCH"}},
    {"3 Yds", {"    ", "      3", "      ", "YD"}},
    {"2 Meter", {"    ", "      2", "      ", "M"}},
    {"5 Conv 1", {"    ", "      5", "      ", "kG"}},
    {"5 Conv 2", {"ACRE", "      5", "      ", ""}},
    {"5 Conv 3", {"MET ", "      5", "      ", "Ton"}},
    {"5 Conv 4", {"    ", "      5", "      ", "LB"}},
    {"5 Conv 6", {"    ", "      5", "      ", "Ton"}},
    {"5 Conv 7", {"    ", "      5", "      ", "CM"}},
    {"5 Conv 8", {"BDFT", "      5", "      ", ""}},
    {"5 Conv 9", {"    ", "      5", "      ", "MM"}},
    {"5 Feet 6 Inch", {"    ", "   5- 6", "      ", "FEET INCH"}},
    {"Yds", {"    ", "      0", "      ", "YD"}}, // zero of that unit on a cleared display
    {"2.5 Feet", {"    ", "     2.5", "      ", "FEET"}},
};
// Each row runs as a separate case of the KeySequence test.
INSTANTIATE_TEST_SUITE_P(UnitsAppliedToEntry, KeySequence, ::testing::ValuesIn(kAppliedToEntry));

// Repeating the same unit key on an entry steps its dimension: twice is square, three times cubic,
// and a fourth press returns to the plain length. After Conv, repeating the digit does the same,
// so "Conv 7 7" is square centimetres.
const KeyCase kRepeatedForAreaAndVolume[] = {
    {"5 Feet Feet", {"    ", "      5", "      ", "SQFEET"}},
    {"5 Feet Feet Feet", {"    ", "      5", "      ", "CU FEET"}},
    {"5 Feet Feet Feet Feet", {"    ", "      5", "      ", "FEET"}},
    {"5 Inch Inch", {"    ", "      5", "      ", "SQ INCH"}},
    {"5 Yds Yds Yds", {"    ", "      5", "      ", "CU YD"}},
    {"1 Meter Meter", {"    ", "      1", "      ", "SQ M"}},
    {"1 Meter Meter Meter", {"    ", "      1", "      ", "CU M"}},
    {"5 Conv 7 7", {"    ", "      5", "      ", "SQ CM"}},
    {"5 Conv 9 9 9", {"    ", "      5", "      ", "CU MM"}},
};
INSTANTIATE_TEST_SUITE_P(UnitsRepeated, KeySequence,
                         ::testing::ValuesIn(kRepeatedForAreaAndVolume));

// A different unit key, on an entry that already has a unit or on a result, converts the value.
// Worked figures: 5 feet / 3 = 1.666667 yards, 3 yards x 36 = 108 inches, 1 cubic yard = 27 cubic
// feet x 12 = 324 board feet, 5 pounds / 2000 = 0.0025 tons. The last row converts the finished
// sum of 5 feet.
const KeyCase kConvertingResults[] = {
    {"5 Feet Yds", {"    ", "1.666667", "      ", "YD"}},
    {"5 Feet = Conv Yds", {"    ", "1.666667", "      ", "YD"}},
    {"3 Yds Inch", {"    ", "    108", "      ", "INCH"}},
    {"12 Inch Meter", {"    ", "   0.305", "      ", "M"}},
    {"5 Inch Conv 7", {"    ", "    12.7", "      ", "CM"}},
    {"1 Meter Conv 7", {"    ", "    100.", "      ", "CM"}},
    {"1 Conv 2 Conv Feet", {"    ", "  43560.", "      ", "SQFEET"}},
    {"1 Conv 2 Meter", {"    ", "4046.856", "      ", "SQ M"}},
    {"1 Yds Yds Yds Conv 8", {"BDFT", "    324.", "      ", ""}},
    {"5 Conv 4 Conv 6", {"    ", "  0.0025", "      ", "Ton"}},
    {"2000 Conv 4 Conv 6", {"    ", "      1.", "      ", "Ton"}},
    {"3 Conv 6 Conv 4", {"    ", "   6000.", "      ", "LB"}},
    {"1 Conv 3 Conv 1", {"    ", "   1000.", "      ", "kG"}},
    {"1 Conv 1 Conv 3", {"MET ", "   0.001", "      ", "Ton"}},
    {"1 Conv 6 Conv 1", {"    ", "907.1847", "      ", "kG"}},
    {"2 Feet + 3 Feet Conv Yds", {"    ", "1.666667", "      ", "YD"}},
};
INSTANTIATE_TEST_SUITE_P(UnitsConvertingResults, KeySequence,
                         ::testing::ValuesIn(kConvertingResults));

// On a result, Feet moves between feet-inch and decimal feet, and Inch between its two inch forms.
// Worked figures: 1 metre is 3.28084 feet, shown as 3 feet 3 3/8 inches, or 39.37008 inches. Also,
// "5 Feet Inch" converts the entry to 60 inches.
const KeyCase kFormToggles[] = {
    {"5 Feet 3 Inch = Feet", {"    ", "    5.25", "      ", "FEET"}},
    {"5 Feet 3 Inch = Feet Feet", {"    ", "   5- 3", "", "FEET INCH"}},
    {"63 Inch = Inch", {"    ", "     63.", "      ", "INCH"}},
    {"63 Inch = Inch Inch", {"    ", "     63", "      ", "INCH"}},
    {"2.5 Inch = Inch", {"    ", "      2", "1 / 2 ", "INCH"}},
    {"5 = Feet", {"    ", "      5.", "      ", "FEET"}}, // a plain number is read as feet
    {"1 Meter = Feet", {"    ", "   3- 3", "3 / 8 ", "FEET INCH"}},
    {"1 Meter = Feet Feet", {"    ", " 3.28084", "      ", "FEET"}},
    {"1 Meter = Inch Inch", {"    ", "39.37008", "      ", "INCH"}},
    {"5 Feet Inch", {"    ", "     60", "      ", "INCH"}},
};
INSTANTIATE_TEST_SUITE_P(UnitsFormToggles, KeySequence, ::testing::ValuesIn(kFormToggles));

const KeyCase kMeterForMillimetres[] = {
    {"1 Yds = Meter", {"    ", "   0.914", "      ", "M"}},
    {"1 Yds = Meter Meter", {"    ", "   914.4", "      ", "MM"}},
    {"1 Yds = Meter Meter Meter", {"    ", "   0.914", "      ", "M"}},
    {"1 Yds Meter Meter", {"    ", "   914.4", "      ", "MM"}},
    {"10 Feet Feet = Meter Meter", {"    ", " 929030.", "40    ", "SQ MM"}},
};
INSTANTIATE_TEST_SUITE_P(UnitsMeter, KeySequence, ::testing::ValuesIn(kMeterForMillimetres));

const KeyCase kWeightAndVolume[] = {
    {"1 Yds Yds Yds Conv 4", {"    ", "   3000.", "      ", "LB"}},
    {"3 Conv 6 Conv Yds", {"    ", "      2.", "      ", "CU YD"}},
    {"3 Conv 6 Conv Feet", {"    ", "     54.", "      ", "CU FEET"}},
    {"3 Conv 6 Feet", {"    ", "     54.", "      ", "CU FEET"}},
    {"3 Conv 6 Meter", {"    ", " 1.52911", "      ", "CU M"}},
    {"1 Meter Meter Meter Conv 1", {"    ", "1779.829", "      ", "kG"}},
    {"100 Feet Feet Feet Conv 8 Conv 6", {"    ", "5.555556", "      ", "Ton"}},
};
INSTANTIATE_TEST_SUITE_P(UnitsWeightAndVolume, KeySequence, ::testing::ValuesIn(kWeightAndVolume));

// The display expected after a conversion between units of different kinds.
const Display kDimError{"DIM ", "Error ", "      ", ""};
// Each error row mixes unit kinds that cannot meet: areas, volumes, weights, acres and board feet.
// The last row checks that the key after the error begins a new chain, so "+ 1 =" gives 1.
const KeyCase kDimErrors[] = {
    {"5 Feet Feet Conv 8", kDimError},                                // an area to board feet
    {"5 Feet Feet Conv 6", kDimError},                                // an area to a weight
    {"1 Conv 2 Conv 6", kDimError},                                   // acres to a weight
    {"2 Yds Yds Yds Conv 2", kDimError},                              // a volume to acres
    {"5 Feet Feet Feet Conv 2", kDimError},                           // cubic feet to acres
    {"3 Conv 6 Conv 2", kDimError},                                   // a weight to acres
    {"1 Conv 2 Conv 8", kDimError},                                   // acres to board feet
    {"5 Feet Feet Conv 8 + 1 =", {"    ", "      1.", "      ", ""}}, // the chain starts afresh
};
INSTANTIATE_TEST_SUITE_P(UnitsDimErrors, KeySequence, ::testing::ValuesIn(kDimErrors));

// ------------------------------------------------------------ held values

// The value a unit key or a conversion leaves, shown in its unit.
const KeyCase kHeld[] = {
    {"1 Meter Inch", {"    ", "     39", "3 / 8 ", "INCH"}}, // 39.37 inches
    {"1 Inch Conv 9", {"    ", "    25.4", "      ", "MM"}},
    {"10 Feet Feet Meter", {"    ", " 0.92903", "      ", "SQ M"}},
    {"1 Yds Yds Yds Conv 8", {"BDFT", "    324.", "      ", ""}},
    {"100 Feet Feet Feet Conv 8", {"BDFT", "   1200.", "      ", ""}},
    {"1 Conv 2 Conv Feet", {"    ", "  43560.", "      ", "SQFEET"}}, // an acre
    {"2 Yds Yds Yds Conv Feet", {"    ", "     54.", "      ", "CU FEET"}},
    {"2 Yds Yds Yds Conv 6", {"    ", "      3.", "      ", "Ton"}},
    {"3 Conv 6 Conv Feet", {"    ", "     54.", "      ", "CU FEET"}},
    {"2000 Conv 4 Conv 6", {"    ", "      1.", "      ", "Ton"}},
    {"1 Conv 3 Conv 1", {"    ", "   1000.", "      ", "kG"}},
    {"1 Conv 1 Conv 3", {"MET ", "   0.001", "      ", "Ton"}},
    {"1 Conv 3 Conv 1 Conv 3", {"MET ", "      1.", "      ", "Ton"}}, // exactly a thousand
    {"2.5 = Feet", {"    ", "     2.5", "      ", "FEET"}},
    {"5 Feet 6 Feet", {"    ", "     5.5", "      ", "FEET"}},
    {"5 Feet 6 Inch =", {"    ", "   5- 6", "", "FEET INCH"}},
    {"1 Yds = Meter Meter", {"    ", "   914.4", "      ", "MM"}},
};
// In the last kHeld row but one, a metric ton goes to kilograms and back, and must land on 1.
// exactly with no rounding residue.
INSTANTIATE_TEST_SUITE_P(UnitsHeldValue, KeySequence, ::testing::ValuesIn(kHeld));

// One row of the unit table test: a unit set into a register, and the size that one of that unit
// must come to in the base.
struct PhysicalSize {
    const char* unit;
    // The unit code stored in the register's unit field.
    int code;
    // The register's dimension: 1 linear, 2 area, 3 volume, and 0 for the weights.
    int dim;
    // The target handed to convertUnit.
    int base; // 1 inch (square, cubic by dimension) or 54 pound
    // The expected value for one of the unit, in inches of the matching dimension or in pounds.
    double size;
};

// One of each unit measured in inches or pounds, by the definitions of the
// units themselves: an inch is 25.4 mm, a pound 0.45359237 kg, an acre
// 43560 square feet, a board foot 144 cubic inches.
TEST(UnitTable, EveryUnitHasItsPhysicalSize) {
    // The sizes follow from the definitions. A square yard is 36 x 36 = 1296 square inches. An
    // acre is 43560 x 144 = 6272640 square inches. An acre-foot is 43560 x 1728 cubic inches.
    const PhysicalSize cases[] = {
        {"yard", 3, 1, 1, 36},
        {"square yard", 3, 2, 1, 1296},
        {"millimetre", 4, 1, 1, 1 / 25.4},
        {"centimetre", 5, 1, 1, 1 / 2.54},
        {"metre", 6, 1, 1, 1 / 0.0254},
        {"square metre", 6, 2, 1, 1 / (0.0254 * 0.0254)},
        {"cubic metre", 6, 3, 1, 1 / (0.0254 * 0.0254 * 0.0254)},
        {"board foot", 52, 3, 1, 144},
        {"acre", 59, 2, 1, 43560.0 * 144},
        {"acre-foot", 60, 3, 1, 43560.0 * 1728},
        {"ton", 53, 0, 54, 2000},
        {"metric ton", 56, 0, 54, 1000 / 0.45359237},
        {"kilogram", 57, 0, 54, 1 / 0.45359237},
        {"27 pounds", 55, 0, 54, 27},
    };
    BareEngine bare;
    Machine& e = bare.e;
    for (const PhysicalSize& c : cases) {
        // One of the unit is placed in register Y, and convertUnit then rewrites Y in place in the
        // base unit.
        e.R[reg::Y] = Register{1, static_cast<int16_t>(c.dim), static_cast<int16_t>(c.code)};
        convertUnit(e, reg::Y, c.base);
        // The tolerance is relative, 1e-13 of the expected size, so small and large units are held
        // to the same number of digits.
        EXPECT_NEAR(e.R[reg::Y].value, c.size, c.size * 1e-13) << c.unit;
    }
}

// Builds a Register from plain ints by narrowing the dimension and unit into its int16_t fields.
Register held(double value, int dim, int unit) {
    return Register{value, static_cast<int16_t>(dim), static_cast<int16_t>(unit)};
}

struct RoutineCase {
    const char* what;
    Register in;
    int target;
    // Empty in the error rows, which have nothing to compare.
    Register out; // ignored when the DIM error is expected
    // Defaults to false, so the rows that convert can leave it out.
    bool dimError = false;
};

// convertRegister raises KeyAbort with err::Dim when the target's kind does not match the held
// value. Plain numbers, angles and a target of unit::None come back unchanged. Worked figures: 3
// tons is 2 cubic yards, or 54 cubic feet, and 54 x 1728 = 93312. The cubic-yards-to-tons row
// keeps the Volume dimension while the unit becomes Ton.
TEST(UnitRoutines, ConvertRegisterKeepsDimensionsApart) {
    const RoutineCase cases[] = {
        {"a length to board feet",
         held(12, dim::Linear, unit::FeetInch),
         unit::BoardFeet,
         {},
         true},
        {"an area to tons", held(144, dim::Area, unit::Feet), unit::Ton, {}, true},
        {"a length to tons", held(12, dim::Linear, unit::FeetInch), unit::Ton, {}, true},
        {"a volume to acres", held(1, dim::Volume, unit::Yard), unit::Acre, {}, true},
        {"tons to acres", held(3, dim::Plain, unit::Ton), unit::Acre, {}, true},
        {"a plain number", held(5, dim::Plain, unit::None), unit::Feet,
         held(5, dim::Plain, unit::None)},
        {"an angle", held(30, dim::Plain, unit::Degree), unit::Feet,
         held(30, dim::Plain, unit::Degree)},
        {"to no unit", held(12, dim::Linear, unit::FeetInch), unit::None,
         held(12, dim::Linear, unit::FeetInch)},
        {"cubic yards to tons", held(2, dim::Volume, unit::Yard), unit::Ton,
         held(3, dim::Volume, unit::Ton)},
        {"tons to cubic feet", held(3, dim::Plain, unit::Ton), unit::Feet,
         held(93312, dim::Volume, unit::Feet)},
        {"square feet to square yards", held(1296, dim::Area, unit::Feet), unit::Yard,
         held(1, dim::Area, unit::Yard)},
    };
    BareEngine bare;
    Machine& e = bare.e;
    for (const RoutineCase& c : cases) {
        e.R[reg::Y] = c.in;
        // The error code is cleared before each case, so a code left by an earlier row cannot
        // satisfy the check that follows.
        e.key.ErrorCode = 0;
        if (c.dimError) {
            EXPECT_THROW(convertRegister(e, reg::Y, c.target), KeyAbort) << c.what;
            EXPECT_EQ(e.key.ErrorCode, err::Dim) << c.what;
            continue;
        }
        convertRegister(e, reg::Y, c.target);
        EXPECT_NEAR(e.R[reg::Y].value, c.out.value, c.out.value * 1e-12) << c.what;
        EXPECT_EQ(e.R[reg::Y].unit, c.out.unit) << c.what;
        EXPECT_EQ(e.R[reg::Y].dim, c.out.dim) << c.what;
    }
}

// toPlainDimension gives the plain-dimension units a length dimension and returns true. Worked
// figures: 1200 board feet x 144 = 172800, one acre is 43560 x 144 = 6272640, and one acre-foot is
// 43560 x 1728 = 75271680. Square yards already carry an area, so they pass through unchanged but
// still return true.
TEST(UnitRoutines, ToPlainDimensionGivesSpecialUnitsALengthBase) {
    const RoutineCase cases[] = {
        {"tons", held(3, dim::Plain, unit::Ton), unit::Feet, held(93312, dim::Volume, unit::Feet)},
        {"board feet", held(1200, dim::Plain, unit::BoardFeet), unit::Feet,
         held(172800, dim::Volume, unit::Feet)},
        {"acres", held(1, dim::Plain, unit::Acre), unit::Feet,
         held(6272640, dim::Area, unit::Feet)},
        {"acre-feet", held(1, dim::Plain, unit::AcreFoot), unit::Feet,
         held(75271680, dim::Volume, unit::Feet)},
        {"square yards", held(5, dim::Area, unit::Yard), unit::Feet,
         held(5, dim::Area, unit::Yard)},
    };
    BareEngine bare;
    Machine& e = bare.e;
    for (const RoutineCase& c : cases) {
        e.R[reg::Y] = c.in;
        EXPECT_TRUE(toPlainDimension(e, reg::Y, c.target)) << c.what;
        EXPECT_NEAR(e.R[reg::Y].value, c.out.value, c.out.value * 1e-12) << c.what;
        EXPECT_EQ(e.R[reg::Y].unit, c.out.unit) << c.what;
        EXPECT_EQ(e.R[reg::Y].dim, c.out.dim) << c.what;
    }
    // Angles and plain numbers return false and keep their unit and the Plain dimension.
    for (Register plain : {held(30, dim::Plain, unit::Degree), held(5, dim::Plain, unit::None)}) {
        e.R[reg::Y] = plain;
        EXPECT_FALSE(toPlainDimension(e, reg::Y, unit::Feet));
        EXPECT_EQ(e.R[reg::Y].unit, plain.unit);
        EXPECT_EQ(e.R[reg::Y].dim, dim::Plain);
    }
}

// Conversion is allowed within one kind and between volumes and weights, so tons to board feet
// passes. A target of -1 is refused.
TEST(UnitRoutines, CanConvertWithinAClassAndBetweenVolumeAndWeight) {
    struct {
        Register r;
        int target;
        bool can;
    } const cases[] = {
        {held(12, dim::Linear, unit::FeetInch), unit::Meter, true},
        {held(12, dim::Linear, unit::FeetInch), unit::BoardFeet, false},
        {held(1, dim::Volume, unit::Yard), unit::Ton, true},
        {held(3, dim::Plain, unit::Ton), unit::BoardFeet, true},
        {held(3, dim::Plain, unit::Ton), unit::Acre, false},
        {held(1, dim::Area, unit::Feet), unit::Acre, true},
        {held(12, dim::Linear, unit::FeetInch), -1, false},
    };
    BareEngine bare;
    Machine& e = bare.e;
    for (const auto& c : cases) {
        e.R[reg::Y] = c.r;
        // The failure message prints the held unit and the target codes.
        EXPECT_EQ(canConvert(e, reg::Y, c.target), c.can) << c.r.unit << " to " << c.target;
    }
}

// Feet on a feet-inch result shows decimal feet, and the results that follow
// stay decimal until Feet again or the clear-all; Conv and a digit on a length
// result set the accuracy (61 / 3 inches is 20 21/64).
const KeyCase kDecimalFeetAndAccuracy[] = {
    {"5 Feet 3 Inch = Feet", {"    ", "    5.25", "      ", "FEET"}},
    {"5 Feet 3 Inch = Feet + 1 Feet =", {"    ", "    6.25", "      ", "FEET"}},
    {"5 Feet 3 Inch = Feet Feet", {"    ", "   5- 3", "", "FEET INCH"}},
    {"5 Feet 3 Inch = Feet Feet + 1 Feet =", {"    ", "   6- 3", "", "FEET INCH"}},
    {"5 Feet 3 Inch = Feet Feet Inch", {"    ", "     63", "      ", "INCH"}},
    {"5 Feet 3 Inch = Feet Conv x 5 Feet 3 Inch + 1 Feet =", {"    ", "   6- 3", "", "FEET INCH"}},
    {"5 Feet = Conv 6", {"    ", "   5- 0", "", "FEET INCH"}},
    {"5 Feet 1 Inch = Conv 6 / 3 =", {"    ", "   1- 8", "21//64", "FEET INCH"}},
};
// Worked figures for the accuracy row: 5 feet 1 inch is 61 inches, and 61 / 3 = 20.333 inches,
// shown as 1 foot 8 21/64.
INSTANTIATE_TEST_SUITE_P(UnitsDecimalFeetAndAccuracy, KeySequence,
                         ::testing::ValuesIn(kDecimalFeetAndAccuracy));

// ------------------------------------------------------ weight per volume

struct DensityCase {
    // Both settings are passed as the strings written into the store. densityUnit holds a unit
    // code from the same table as the register unit field.
    const char* density; // the stored weight per volume and its weight unit
    const char* densityUnit;
    // The key sequence pressed on the restarted calculator.
    const char* keys;
    Display expected;
};

// The weight per volume comes from the stored settings, as a calculator
// restarted after its constant was saved.
TEST(UnitKeys, ConvertsVolumeAndWeightThroughTheWeightPerVolume) {
    // Worked figures: 4800 kg at 2400 kg per cubic metre is 2 cubic metres. At 2.4 metric tons per
    // cubic metre, 1 cubic metre weighs 2.4 metric tons.
    const DensityCase cases[] = {
        // 100 pounds per cubic foot: a cubic yard weighs 27 x 100 pounds
        {"100", "55", "1 Yds Yds Yds Conv 4", {"    ", "   2700.", "      ", "LB"}},
        {"100", "55", "2700 Conv 4 Conv Feet", {"    ", "     27.", "      ", "CU FEET"}},
        // 2400 kilograms per cubic metre
        {"2400", "57", "1 Meter Meter Meter Conv 1", {"    ", "   2400.", "      ", "kG"}},
        {"2400", "57", "4800 Conv 1 Meter", {"    ", "      2.", "      ", "CU M"}},
        {"2.4", "56", "1 Meter Meter Meter Conv 3", {"MET ", "     2.4", "      ", "Ton"}},
        // 3000 pounds per cubic yard: two cubic yards are three tons
        {"3000", "54", "2 Yds Yds Yds Conv 6", {"    ", "      3.", "      ", "Ton"}},
    };
    for (const DensityCase& c : cases) {
        // A fresh store for each row, so no row's weight per volume reaches the next.
        MemorySettings store;
        // A first calculator starts and shuts down on the store. Only after that are the three
        // weight-per-volume values written, so the second calculator on the same store starts from
        // them.
        Calc(Model::Pro, &store).host().shutDown();
        store.write("Settings", "WTVol-7315", c.density);
        store.write("Settings", "WTVol unit-7315", c.densityUnit);
        store.write("Settings", "WTVol dim-7315", "1");
        Calc calc(Model::Pro, &store);
        calc.press(c.keys);
        EXPECT_EQ(calc.shown(), c.expected) << c.keys;
    }
}

// ---------------------------------------------------------- Ignore Unit

TEST(UnitKeys, IgnoreUnitJumperLeavesTheEntryAlone) {
    Calc calc;
    calc.setJumper(jp::IgnoreUnit, true);
    // With the jumper set, the Yds key does not convert the feet entry. The entry keeps its FEET
    // label and value.
    calc.press("5 Feet Yds");
    EXPECT_EQ(calc.shown(), (Display{"    ", "      5", "      ", "FEET"}));
    Calc keying; // the entry goes on
    keying.setJumper(jp::IgnoreUnit, true);
    // A new calculator, because the keying goes on: after Yds, the 6 is still taken into the
    // feet-inch entry, giving 5- 6.
    keying.press("5 Feet Yds 6");
    EXPECT_EQ(keying.shown(), (Display{"    ", "   5- 6", "      ", "FEET"}));
    // Conv followed by a unit key still converts with the jumper set: 5 feet is 1.666667 yards.
    calc.press("Conv Yds");
    EXPECT_EQ(calc.shown(), (Display{"    ", "1.666667", "      ", "YD"}));
}

TEST(UnitKeys, IgnoreUnitJumperStillConvertsAResult) {
    Calc calc;
    calc.setJumper(jp::IgnoreUnit, true);
    // The jumper only affects entries, so a unit key on a finished result still converts it.
    calc.press("5 Feet = Yds");
    EXPECT_EQ(calc.shown(), (Display{"    ", "1.666667", "      ", "YD"}));
}

// ------------------------------------------------------------------ tape

TEST(UnitKeys, ConversionWritesTheValueBeforeAndAfter) {
    Calc calc;
    // The result is finished before the count is taken, so only the Meter press's rows are
    // counted.
    calc.press("5 Feet =");
    size_t before = calc.tape.rows.size();
    calc.press("Meter");
    // One conversion adds exactly two tape rows: the value before and the value after.
    ASSERT_EQ(calc.tape.rows.size(), before + 2);
    const TapeRow& from = calc.tape.rows[before];
    const TapeRow& to = calc.tape.rows[before + 1];
    // The row of kind "2" records the old value in feet-inch form.
    EXPECT_EQ(toUtf8(from.kind), "2");
    EXPECT_EQ(toUtf8(from.cells[0]), "5- 0");
    // The row of kind "3" holds 5 feet as 1.524 metres, with "CONV " in its fourth cell.
    EXPECT_EQ(toUtf8(to.kind), "3");
    EXPECT_EQ(toUtf8(to.cells[0]), "1.524");
    EXPECT_EQ(toUtf8(to.cells[3]), "CONV ");
}

TEST(UnitKeys, UnitGivenToAnEntryOrAPlainNumberWritesNoConversion) {
    Calc calc;
    // Squaring an entry with a second Feet press, and labelling the plain result 2.5 with Feet,
    // must leave no row marked as a conversion.
    calc.press("5 Feet Feet 2.5 = Feet");
    int conversions = 0;
    for (const TapeRow& row : calc.tape.rows)
        conversions += toUtf8(row.cells[3]) == "CONV ";
    EXPECT_EQ(conversions, 0);
}

} // namespace
} // namespace rafterline::test
