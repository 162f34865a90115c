// Arcs and circles through their keys on both models: Circ, Radius, the arc
// solved from any two of chord, rise, diameter and arc, the Arc key's steps
// and the studs under an arch, Col/Cone and Polygon; and the errors, after
// which nothing stored has changed. The geometry is computed here from the
// circle's own identities and compared with what the display shows.
#include "BareEngine.h"
#include "Calc.h"
#include "SolverShown.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace rafterline::test {
namespace {

constexpr double kPi = std::numbers::pi;

const Display kMathError{"MATH", "Error ", "      ", ""};
const Display kDimError{"DIM ", "Error ", "      ", ""};
const Display kEntryError{"ENT ", "Error ", "      ", ""};
const Display kNoPolygon{"    ", "  nonE ", "      ", ""};

std::string number(double v) {
    std::ostringstream os;
    os << v;
    return os.str();
}

// The circle through the ends of a chord c with the segment's rise h.
struct Circle {
    double r, theta; // radius, arc angle in radians
};

Circle fromChordAndRise(double c, double h) {
    const double r = (c * c / 4 + h * h) / (2 * h);
    double theta = 2 * std::asin(c / (2 * r));
    if (h > r) theta = 2 * kPi - theta; // the rise passes the centre: the major arc
    return {r, theta};
}

double segmentArea(const Circle& k) {
    return k.r * k.r * (k.theta - std::sin(k.theta)) / 2;
}
double sectorArea(const Circle& k) {
    return k.r * k.r * k.theta / 2;
}

// ------------------------------------------------ every step of the Arc key

struct ChordRise {
    double chord, rise; // inches
};

const ChordRise kChordRise[] = {{48, 6},  {48, 12}, {36, 18}, {100, 3},
                                {30, 20}, {10, 7},  {96, 47}, {12.5, 0.75}};

class ArcSteps : public ::testing::TestWithParam<ChordRise> {};

// Chord (Run) and rise keyed in inches; Arc steps through the arc, its
// length, chord, segment and sector areas and the rise, then offers the stud
// list (a minor arc) or starts again (a major arc).
TEST_P(ArcSteps, FollowTheCircleThroughChordAndRise) {
    const auto [c, h] = GetParam();
    const Circle k = fromChordAndRise(c, h);
    for (Model model : kModels) {
        SCOPED_TRACE(::testing::Message()
                     << "model command " << model << ", chord " << c << ", rise " << h);
        Calc calc(model);
        calc.press(number(c) + " Inch Run " + number(h) + " Inch Rise");
        expectShown(calc.press("Arc").shown(), k.theta / kDeg, "ARC ");
        expectShown(calc.press("Arc").shown(), k.r * k.theta, "ARC ");
        expectShown(calc.press("Arc").shown(), c, "CORD");
        expectShown(calc.press("Arc").shown(), segmentArea(k), "SEG ");
        expectShown(calc.press("Arc").shown(), sectorArea(k), "PIE ");
        expectShown(calc.press("Arc").shown(), h, "RISE");
        if (h > k.r)
            expectShown(calc.press("Arc").shown(), k.theta / kDeg, "ARC ");
        else
            expectShown(calc.press("Arc").shown(), 16, "OC  "); // the stored spacing
        // the solved diameter and radius
        expectShown(calc.press("Circ").shown(), 2 * k.r, "DIA ");
        expectShown(calc.press("Conv Arc").shown(), k.r, "RAD ");
    }
}

INSTANTIATE_TEST_SUITE_P(Inches, ArcSteps, ::testing::ValuesIn(kChordRise));

// ------------------------------------------------------ every pair that solves

struct Solve {
    std::string keys;
    const char* label;
    std::function<double()> expected; // inches for lengths, degrees for angles
};

std::vector<Solve> solveCases() {
    using std::asin, std::cos, std::sin, std::sqrt;
    return {
        // the worked example: chord 48, rise 6: diameter 102, angle 56.14
        {"48 Inch Run 6 Inch Rise Circ", "DIA ", [] { return 102.0; }},
        {"48 Inch Run 6 Inch Rise Arc", "ARC ", [] { return 2 * asin(48.0 / 102) / kDeg; }},
        // the user's chord of 4 feet and rise of 6 inches: feet and inches out
        {"4 Feet Run 6 Inch Rise Conv Arc", "RAD ", [] { return (24.0 * 24 + 36) / 12; }},
        {"4 Feet Run 6 Inch Rise Arc Arc", "ARC ",
         [] { return fromChordAndRise(48, 6).r * fromChordAndRise(48, 6).theta; }},
        // diameter and chord: the rise, and Rise recalled says so
        {"10 Inch Circ 8 Inch Run Rise", "RISE", [] { return (10 - sqrt(100.0 - 64)) / 2; }},
        {"10 Feet Circ 8 Feet Run Rise", "RISE",
         [] { return (120 - sqrt(14400.0 - 96 * 96)) / 2; }},
        // diameter and rise: the chord, labelled as one
        {"10 Inch Circ 2 Inch Rise Run", "CORD", [] { return 2 * sqrt((10.0 - 2) * 2); }},
        {"5 Inch Conv Arc 2 Inch Rise Run", "CORD", [] { return 2 * sqrt((10.0 - 2) * 2); }},
        // a rise past the centre: the major arc
        {"10 Inch Circ 7 Inch Rise Arc", "ARC ",
         [] { return 360 - 2 * asin(2 * sqrt(3.0 * 7) / 10) / kDeg; }},
        // diameter and an arc angle
        {"20 Inch Circ 60 Arc Arc", "ARC ", [] { return 10 * 60 * kDeg; }},
        {"20 Inch Circ 60 Arc Arc Arc", "CORD", [] { return 20 * sin(30 * kDeg); }},
        {"20 Inch Circ 60 Arc Rise", "RISE", [] { return 10 * (1 - cos(30 * kDeg)); }},
        {"20 Inch Circ 60 Arc Run", "CORD", [] { return 20 * sin(30 * kDeg); }},
        // diameter and an arc length
        {"20 Inch Circ 10 Inch Arc Arc", "ARC ", [] { return 10.0 / 10 / kDeg; }},
        {"20 Inch Circ 10 Inch Arc Arc Arc", "CORD", [] { return 20 * sin(0.5); }},
        // a plain diameter takes the unit of the arc length
        {"20 Circ 10 Inch Arc Arc Arc", "CORD", [] { return 20 * sin(0.5); }},
        // chord and an arc angle, rise and an arc angle
        {"10 Inch Run 90 Arc Circ", "DIA ", [] { return 10 / sin(45 * kDeg); }},
        {"3 Inch Rise 90 Arc Circ", "DIA ", [] { return 6 / (1 - cos(45 * kDeg)); }},
        {"3 Inch Rise 90 Arc Run", "CORD",
         [] { return 6 / (1 - cos(45 * kDeg)) * sin(45 * kDeg); }},
        // after a diameter the arc answers first; after a pitch the triangle
        {"10 Inch Circ 4 Inch Run Rise", "RISE", [] { return (10 - sqrt(84.0)) / 2; }},
        {"10 Inch Circ 30 Pitch 4 Inch Run Rise", "RISE", [] { return 4 * std::tan(30 * kDeg); }},
        {"3 Inch Rise 4 Inch Run Diag", "DIAG", [] { return 5.0; }},
        // metres in, metres out
        {"2 Meter Circ 1 Meter Run Rise", "RISE", [] { return 1 - sqrt(0.75); }},
    };
}

class SolveArcPair : public ::testing::TestWithParam<Solve> {};

TEST_P(SolveArcPair, ShowsTheGeometry) {
    const Solve& c = GetParam();
    for (Model model : kModels) {
        SCOPED_TRACE(::testing::Message() << "model command " << model << ": " << c.keys);
        Calc calc(model);
        expectShown(calc.press(c.keys).shown(), c.expected(), c.label);
    }
}

INSTANTIATE_TEST_SUITE_P(Arc, SolveArcPair, ::testing::ValuesIn(solveCases()));

// ------------------------------------------------------------- the circle

struct CircleCase {
    std::string diameter; // keys
    double inches;
};

const CircleCase kCircles[] = {
    {"10 Inch", 10}, {"3 Feet", 36}, {"2 Feet 6 Inch", 30}, {"7.5 Inch", 7.5}};

TEST(Circ, DiameterAreaCircumferenceInTurn) {
    for (Model model : kModels)
        for (const auto& [keys, d] : kCircles) {
            SCOPED_TRACE(::testing::Message() << "model command " << model << ": " << keys);
            Calc calc(model);
            expectShown(calc.press(keys + " Circ").shown(), d, "DIA ");
            Display area = calc.press("Circ").shown();
            // square feet for a diameter in feet
            const double perShown = area.annunciators.find("FEET") != std::string::npos ? 144 : 1;
            expectShown(area, kPi * d * d / 4 / perShown, "AREA");
            expectShown(calc.press("Circ").shown(), kPi * d, "CIRC");
            expectShown(calc.press("Circ").shown(), d, "DIA ");
            // a radius keyed is kept as the diameter
            Calc radius(model);
            expectShown(radius.press(keys + " Conv Arc").shown(), d, "RAD ");
            expectShown(radius.press("Circ").shown(), 2 * d, "DIA ");
        }
}

// Col/Cone over the diameter and the height: the Height key on the 7315,
// Rise on the 7355.
TEST(ColumnCone, VolumesAndSidesOverTheHeight) {
    const double d = 10, height = 20, r = d / 2;
    const char* heightKey[] = {"Height", "Rise"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(::testing::Message() << "model command " << kModels[i]);
        Calc calc(kModels[i]);
        calc.press(std::string("10 Inch Circ 20 Inch ") + heightKey[i]);
        expectShown(calc.press("Conv Circ").shown(), kPi * d * d / 4 * height, "COL ");
        expectShown(calc.press("Circ").shown(), kPi * d * height, "COL ");
        expectShown(calc.press("Circ").shown(), kPi * d * d / 4 * height / 3, "CONE");
        expectShown(calc.press("Circ").shown(), kPi * r * std::hypot(r, height), "CONE");
        expectShown(calc.press("Circ").shown(), kPi * d * d / 4 * height, "COL ");
    }
}

// ------------------------------------------------------------- the polygon

struct PolygonCase {
    int sides;
    std::string diameter; // keys
    double inches;
};

const PolygonCase kPolygons[] = {{6, "10 Inch", 10},
                                 {3, "12 Inch", 12},
                                 {4, "2 Feet", 24},
                                 {8, "30 Inch", 30},
                                 {12, "100 Inch", 100}};

TEST(Polygon, InscribedInTheStoredCircle) {
    for (Model model : kModels)
        for (const auto& [n, keys, d] : kPolygons) {
            SCOPED_TRACE(::testing::Message()
                         << "model command " << model << ", " << n << " sides in " << keys);
            Calc calc(model);
            calc.press(keys + " Circ " + number(n));
            const double interior = 180 - 360.0 / n;
            const double side = d * std::sin(kPi / n); // 2r·sin(π/n)
            const double apothem = d / 2 * std::cos(kPi / n);
            expectShown(calc.press("Conv Run").shown(), interior, "FULL");
            expectShown(calc.press("Run").shown(), interior / 2, "HALF");
            expectShown(calc.press("Run").shown(), side, "SIDE");
            expectShown(calc.press("Run").shown(), n * side, "PER");
            Display area = calc.press("Run").shown();
            const double perShown = area.annunciators.find("FEET") != std::string::npos ? 144 : 1;
            expectShown(area, n * side * apothem / 2 / perShown, "AREA");
            expectShown(calc.press("Run").shown(), d / 2, "RAD");
            expectShown(calc.press("Run").shown(), n, "SIDE");
            expectShown(calc.press("Run").shown(), interior, "FULL");
        }
}

// ------------------------------------------------ the preferred area unit

// The four choices of the area item in the preference list (Conv Store
// Store, then + for each step on), as the display names them, with the
// square inches in one of them; standard keeps the unit the lengths were
// keyed in.
struct AreaChoice {
    const char* plusKeys;
    const char* annunciators; // nullptr: the lengths' own unit
    double squareInches;
};

constexpr double kSquareInchesPerSquareMeter = 1 / (0.0254 * 0.0254);

const AreaChoice kAreaChoices[] = {{"", nullptr, 0},
                                   {"+", "SQFEET", 144},
                                   {"+ +", "SQ YD", 1296},
                                   {"+ + +", "SQ M", kSquareInchesPerSquareMeter}};

// An area shown by the circle, the arc or the polygon, computed here from
// the circle's geometry in square inches.
struct AreaCase {
    std::string keys;
    const char* label;
    double squareInches;
    const char* ownUnit; // annunciators of the lengths' own unit
    double ownSquareInches;
};

std::vector<AreaCase> areaCases() {
    using std::sin;
    const Circle flat = fromChordAndRise(48, 6);
    const double sixty = 60 * kDeg;
    const double r8 = 48; // an 8-foot diameter, in inches
    const double d2 = 24; // a 2-foot diameter
    return {
        {"10 Feet Circ Circ", "AREA", kPi * 120 * 120 / 4, "SQFEET", 144},
        {"10 Inch Circ Circ", "AREA", kPi * 100 / 4, "SQ INCH", 1},
        {"5 Inch Conv Arc Circ Circ", "AREA", kPi * 25, "SQ INCH", 1},
        {"48 Inch Run 6 Inch Rise Arc Arc Arc Arc", "SEG ", segmentArea(flat), "SQ INCH", 1},
        {"48 Inch Run 6 Inch Rise Arc Arc Arc Arc Arc", "PIE ", sectorArea(flat), "SQ INCH", 1},
        {"8 Feet Circ 60 Arc Arc Arc Arc", "SEG ", r8 * r8 * (sixty - sin(sixty)) / 2, "SQFEET",
         144},
        {"8 Feet Circ 60 Arc Arc Arc Arc Arc", "PIE ", r8 * r8 * sixty / 2, "SQFEET", 144},
        // an arc length in inches on a diameter in feet: the arc's unit
        {"8 Feet Circ 30 Inch Arc Arc Arc Arc Arc", "PIE ", 48 * 30 / 2.0, "SQ INCH", 1},
        {"2 Feet Circ 4 Conv Run Run Run Run Run", "AREA", d2 * d2 / 2, "SQFEET", 144},
        {"10 Inch Circ 6 Conv Run Run Run Run Run", "AREA", 6 * 25 * sin(kPi / 3) / 2, "SQ INCH",
         1},
    };
}

// The circle's, the arc's and the polygon's areas follow the preferred area
// unit as the room's floor area (on the 7315) does; standard keeps the
// lengths' unit.
TEST(PreferredAreaUnit, CircleArcAndPolygonAreasFollowIt) {
    const AreaCase room{"12 Feet Length 10 Feet Width Width", "AREA", 120 * 144, "SQFEET", 144};
    for (Model model : kModels)
        for (const AreaChoice& choice : kAreaChoices) {
            std::vector<AreaCase> cases = areaCases();
            if (model == Model::Pro) cases.push_back(room);
            for (const AreaCase& c : cases) {
                SCOPED_TRACE(::testing::Message()
                             << "model command " << model << ", Conv Store Store "
                             << choice.plusKeys << ": " << c.keys);
                Calc calc(model);
                calc.press(std::string("Conv Store Store ") + choice.plusKeys);
                const Display d = calc.press(c.keys).shown();
                const bool own = choice.annunciators == nullptr;
                EXPECT_EQ(d.annunciators, own ? c.ownUnit : choice.annunciators);
                expectShown(d, c.squareInches / (own ? c.ownSquareInches : choice.squareInches),
                            c.label);
            }
        }
}

// Areas of metric lengths stay metric whatever the choice, as a room's do.
TEST(PreferredAreaUnit, MetricLengthsKeepSquareMeters) {
    const double sixty = 60 * kDeg;
    struct Metric {
        const char* keys;
        const char* label;
        double squareMeters;
    };
    const Metric cases[] = {
        {"2 Meter Circ Circ", "AREA", kPi},
        {"2 Meter Circ 60 Arc Arc Arc Arc", "SEG ", (sixty - std::sin(sixty)) / 2},
        {"2 Meter Circ 60 Arc Arc Arc Arc Arc", "PIE ", sixty / 2},
        {"2 Meter Circ 4 Conv Run Run Run Run Run", "AREA", 2.0},
        {"4 Meter x 3 Meter =", "    ", 12.0},
    };
    for (Model model : kModels)
        for (const AreaChoice& choice : kAreaChoices)
            for (const Metric& c : cases) {
                SCOPED_TRACE(::testing::Message()
                             << "model command " << model << ", Conv Store Store "
                             << choice.plusKeys << ": " << c.keys);
                Calc calc(model);
                calc.press(std::string("Conv Store Store ") + choice.plusKeys + " " + c.keys);
                const Display d = calc.shown();
                EXPECT_EQ(d.annunciators, "SQ M");
                expectShown(d, c.squareMeters, c.label);
            }
}

// ------------------------------------------------------ worked key sequences

const KeyCase kArcKeys[] = {
    // Circ with 10 inches: DIA 10, AREA 78.5398..., CIRC 31.4159...
    {"10 Inch Circ", {"DIA ", "     10", "      ", "INCH"}},
    {"10 Inch Circ Circ", {"AREA", "78.53982", "      ", "SQ INCH"}},
    {"10 Inch Circ Circ Circ", {"CIRC", "     31", "7 //16", "INCH"}},
    {"10 Circ Circ Circ", {"CIRC", "31.41593", "      ", ""}, Model::ProTrig},
    // a radius of 5 inches is a diameter of 10
    {"5 Inch Conv Arc", {"RAD ", "      5", "      ", "INCH"}},
    {"5 Inch Conv Arc Circ", {"DIA ", "     10", "      ", "INCH"}},
    {"5 Inch Conv Arc Rcl Circ", {"DIA ", "     10", "      ", "INCH"}},
    // chord 48 and rise 6 inches: an arc of 56.14 degrees on a diameter of 102
    {"48 Inch Run 6 Inch Rise Arc", {"ARC ", "   56.14", "º     ", ""}},
    {"48 Inch Run 6 Inch Rise Circ", {"DIA ", "    102", "      ", "INCH"}},
    // a plain angle keyed shows as degrees; Rcl Arc shows what is stored
    {"30 Arc", {"ARC ", "   30.00", "º     ", ""}},
    {"30 Arc 10 + 2 = Rcl Arc", {"ARC ", "   30.00", "º     ", ""}},
    // Polygon of 6 sides in a 10-inch circle
    {"10 Inch Circ 6 Conv Run", {"FULL", "  120.00", "º     ", ""}},
    {"10 Inch Circ 6 Conv Run Run", {"HALF", "   60.00", "º     ", ""}},
    {"10 Inch Circ 6 Conv Run Run Run", {"SIDE", "      5", "      ", "INCH"}},
    {"10 Inch Circ 6 Conv Run Run Run Run", {"PER", "     30", "      ", "INCH"}},
    {"10 Inch Circ 6 Conv Run Run Run Run Run", {"AREA", "64.95191", "      ", "SQ INCH"}},
    {"10 Inch Circ 6 Conv Run Run Run Run Run Run", {"RAD", "      5", "      ", "INCH"}},
    {"10 Inch Circ 6 Conv Run Run Run Run Run Run Run", {"SIDE", "      6.", "      ", ""}},
    // without a diameter: FULL, HALF, the count of sides, then FULL again
    {"6 Conv Run Run Run", {"SIDE", "      6.", "      ", ""}},
    {"6 Conv Run Run Run Run", {"FULL", "  120.00", "º     ", ""}},
    {"6.9 Conv Run Run Run", {"SIDE", "      6.", "      ", ""}, Model::ProTrig},
    // another key ends the polygon: Run is the run again
    {"6 Conv Run 2 Inch Run", {"RUN ", "      2", "      ", "INCH"}},
    // a result shown is an operand for arithmetic
    {"10 Inch Circ Circ Circ + 1 Inch =", {"    ", "     32", "7 //16", "INCH"}},
    // square yards chosen: π·(10 ft)²/4 is 78.54 square feet, 8.726646 square yards
    {"Conv Store Store + + 10 Feet Circ Circ", {"AREA", "8.726646", "      ", "SQ YD"}},
    {"Conv Store Store + + 10 Feet Circ Circ",
     {"AREA", "8.726646", "      ", "SQ YD"},
     Model::ProTrig},
};
INSTANTIATE_TEST_SUITE_P(ArcKeys, KeySequence, ::testing::ValuesIn(kArcKeys));

// ------------------------------------------------------------------ errors

const KeyCase kArcErrors[] = {
    // a chord longer than the diameter, a rise longer than the diameter
    {"10 Inch Circ 12 Inch Run Rise", kMathError},
    {"10 Inch Circ 12 Inch Rise Run", kMathError, Model::ProTrig},
    // no rise under a chord, a full turn over a chord: a division by zero
    {"48 Inch Run 0 Inch Rise Arc", kMathError},
    {"10 Inch Run 360 Arc Circ", kMathError},
    // an arc length on no diameter
    {"10 Inch Arc Arc", kMathError},
    // an angle above a full turn, keyed or from a length longer than the circle
    {"400 Arc", kEntryError},
    {"10 Inch Circ 40 Inch Arc Arc", kEntryError},
    // an area, a volume, an angle for a diameter or an arc
    {"2 Feet x 3 Feet = Circ", kDimError},
    {"30 Conv . Conv Arc", kDimError},
    {"2 Feet x 3 Feet = Arc", kDimError},
    // a polygon of two sides, of none keyed, of a length
    {"2 Conv Run", kNoPolygon},
    {"Conv Run", kNoPolygon, Model::ProTrig},
    {"10 Inch Circ 0.5 Conv Run", kNoPolygon},
    {"6 Feet Conv Run", kDimError},
};
INSTANTIATE_TEST_SUITE_P(ArcErrors, KeySequence, ::testing::ValuesIn(kArcErrors));

// After an error every stored value still holds what it held.
const KeyCase kNothingCorrupted[] = {
    {"30 Arc 400 Arc Rcl Arc", {"ARC ", "   30.00", "º     ", ""}},
    {"30 Arc 2 Feet x 3 Feet = Arc Rcl Arc", {"ARC ", "   30.00", "º     ", ""}},
    {"10 Inch Circ 2 Feet x 3 Feet = Circ Rcl Circ", {"DIA ", "     10", "      ", "INCH"}},
    // the failed solve writes nothing: the rise stays unknown, the diameter as keyed
    {"10 Inch Circ 12 Inch Run Rise Rcl Rise", {"RISE", "      0.", "      ", ""}},
    {"10 Inch Circ 12 Inch Run Rise Rcl Circ", {"DIA ", "     10", "      ", "INCH"}},
    {"48 Inch Run 0 Inch Rise Arc Rcl Circ", {"DIA ", "      0.", "      ", ""}},
    // the arc is still there to solve once a sound value is keyed
    {"10 Inch Circ 12 Inch Run Rise 8 Inch Run Rise", {"RISE", "      2", "      ", "INCH"}},
    // after the polygon's error, Run is the run
    {"2 Conv Run 3 Inch Run", {"RUN ", "      3", "      ", "INCH"}},
};
INSTANTIATE_TEST_SUITE_P(ArcKeepsValues, KeySequence, ::testing::ValuesIn(kNothingCorrupted));

// ------------------------------------------------------------ the arch list

// The studs under an arch on centre, read as the display shows them until
// the list ends and the arc is shown again. The heights are those of the
// circle over the chord at each distance from the centre line.
TEST(ArchStuds, EveryStudUnderTheArcThenTheArcAgain) {
    struct Arch {
        double chord, rise, spacing; // inches
    };
    const Arch arches[] = {{48, 6, 16}, {120, 30, 16}, {96, 48, 12}, {100, 10, 1}};
    for (Model model : kModels)
        for (bool inside : {false, true})
            for (const Arch& a : arches) {
                SCOPED_TRACE(::testing::Message()
                             << "model command " << model << ", inside " << inside << ", chord "
                             << a.chord << ", rise " << a.rise << ", spacing " << a.spacing);
                MemorySettings store;
                { Calc firstRun(model, &store); }
                const char* key =
                    model == Model::Pro ? "gbIsArchStudInside-7315" : "gbIsArchStudInside-7355";
                store.write("Settings", key, inside ? "True" : "False");
                Calc calc(model, &store);
                calc.press(number(a.spacing) + " Inch Store 5 " + number(a.chord) + " Inch Run " +
                           number(a.rise) + " Inch Rise Arc Arc Arc Arc Arc Arc");
                expectShown(calc.press("Arc").shown(), a.spacing, "OC  ");
                const Circle k = fromChordAndRise(a.chord, a.rise);
                int n = 0;
                for (;;) {
                    const double x = (n + 1) * a.spacing;
                    const double aboveChord =
                        std::sqrt(std::max(0.0, k.r * k.r - x * x)) - (k.r - a.rise);
                    Display d = calc.press("Arc").shown();
                    const bool onTheEnd =
                        std::fabs(aboveChord) < 1e-9 && x <= a.chord / 2 * (1 + 1e-9);
                    if (x >= a.chord / 2 && !onTheEnd) {
                        expectShown(d, k.theta / kDeg, "ARC "); // past the arc's end
                        break;
                    }
                    ++n;
                    ASSERT_LE(n, 60);
                    expectShown(d, inside ? aboveChord : a.rise - aboveChord,
                                "AW" + std::to_string(n));
                    if (onTheEnd) break;
                }
                // one stud for each spacing within half the chord
                EXPECT_EQ(n, static_cast<int>(std::floor(a.chord / 2 / a.spacing)));
            }
}

// Under a half circle or one near it, as under a flat arch, the list holds
// the studs within half the chord and no more: each at the circle's height
// over the chord at its distance from the centre line. The arcs are keyed as
// chord and rise or as diameter and angle (the first Arc stores the angle).
TEST(ArchStuds, NoneBeyondTheHalfChord) {
    struct Arch {
        std::string keys;
        double r, theta; // inches, radians
    };
    auto chordRise = [](double c, double h) {
        const Circle k = fromChordAndRise(c, h);
        return Arch{number(c) + " Inch Run " + number(h) + " Inch Rise", k.r, k.theta};
    };
    auto diameterAngle = [](double d, double degrees) {
        return Arch{number(d) + " Inch Circ " + number(degrees), d / 2, degrees * kDeg};
    };
    const Arch arches[] = {
        chordRise(36, 18),      // a half circle: 16 and 32 inches out, 32 beyond 18
        chordRise(96, 48),      // a half circle with a stud on each end
        diameterAngle(36, 180), // a half circle from its angle
        diameterAngle(40, 179), // nearly a half circle
        chordRise(36, 17.5),    // nearly a half circle, from its rise
        chordRise(48, 6),       // flat
        diameterAngle(200, 40), // flat, from its angle
    };
    for (Model model : kModels)
        for (double spacing : {16.0, 12.0})
            for (const Arch& a : arches) {
                SCOPED_TRACE(::testing::Message() << "model command " << model << ": " << a.keys
                                                  << ", spacing " << spacing);
                const double halfChord = a.r * std::sin(a.theta / 2);
                const double rise = a.r * (1 - std::cos(a.theta / 2));
                Calc calc(model);
                calc.press(number(spacing) + " Inch Store 5 " + a.keys +
                           " Arc Arc Arc Arc Arc Arc Arc");
                int n = 0;
                for (;;) {
                    const double x = (n + 1) * spacing;
                    const Display d = calc.press("Arc").shown();
                    if (x > halfChord * (1 + 1e-9)) {
                        expectShown(d, a.theta / kDeg, "ARC ");
                        break;
                    }
                    ++n;
                    // outside studs: the rise less the circle's height over the chord
                    const double height = std::sqrt(a.r * a.r - x * x) - (a.r - rise);
                    expectShown(d, rise - height, "AW" + std::to_string(n));
                    if (x >= halfChord * (1 - 1e-9)) { // on the very end: the last stud
                        expectShown(calc.press("Arc").shown(), a.theta / kDeg, "ARC ");
                        break;
                    }
                }
                EXPECT_EQ(n, static_cast<int>(std::floor(halfChord / spacing * (1 + 1e-9))));
            }
}

// The list starts only where it ends: a minor arc, a diameter that is a
// length and a spacing; otherwise the seventh press shows the arc again.
TEST(ArchStuds, OfferedOnlyUnderAMinorArcWithALengthAndASpacing) {
    struct Case {
        const char* keys;
        const char* why;
    };
    const Case notOffered[] = {
        {"48 Inch Run 40 Inch Rise", "a major arc"},
        {"48 Run 6 Rise", "a plain diameter"},
    };
    for (Model model : kModels)
        for (const Case& c : notOffered) {
            SCOPED_TRACE(::testing::Message() << "model command " << model << ": " << c.why);
            Calc calc(model);
            calc.press(std::string(c.keys) + " Arc Arc Arc Arc Arc Arc");
            EXPECT_EQ(calc.press("Arc").shown().label, "ARC ");
            EXPECT_EQ(calc.press("Arc").shown().label, "ARC "); // the other form: the cycle goes on
            EXPECT_EQ(calc.press("Arc").shown().label, "CORD");
        }
}

// No spacing moves no stud on: the list is not offered. A spacing of 0 is
// refused when keyed, so it is set here as a settings file could leave it.
TEST(ArchStuds, NotOfferedWithoutASpacing) {
    BareEngine bare;
    for (int k : {Key::Digit4, Key::Digit8, Key::Inch, Key::Run, Key::Digit6, Key::Inch, Key::Rise})
        keyEntry(bare.e, k);
    bare.e.R[reg::StudSpacing] = Register{};
    for (int i = 0; i < 7; ++i)
        keyEntry(bare.e, Key::Arc);
    EXPECT_EQ(toUtf8(displayText(bare.e, 0)), "ARC ");
    keyEntry(bare.e, Key::Arc);
    EXPECT_EQ(toUtf8(displayText(bare.e, 0)), "ARC ");
    EXPECT_FALSE(bare.e.arcs.ArchListActive);
}

// The worked example: over a chord of 48 inches at 16 inches on centre, the
// stud at 32 inches is past half the chord and ends the list unshown.
TEST(ArchStuds, WorkedExampleOneStudThenTheArc) {
    Calc calc(Model::Pro);
    calc.press("16 Inch Store 5 48 Inch Run 6 Inch Rise Arc Arc Arc Arc Arc Arc Arc");
    const double r = 51, drop = r - std::sqrt(r * r - 16 * 16);
    expectShown(calc.press("Arc").shown(), drop, "AW1");
    expectShown(calc.press("Arc").shown(), 2 * std::asin(48.0 / 102) / kDeg, "ARC ");
}

} // namespace
} // namespace rafterline::test
