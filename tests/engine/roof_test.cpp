// Roof framing through its keys on both models: Hip/V and the irregular
// pitch, the jack rafter lists (regular and irregular, down and up, every
// step to the end and the cuts after it), the rake wall and the roof area.
// The geometry is worked out here from the roof itself: a hip runs over the
// plan diagonal of the two runs that meet at the corner, a jack's length is
// its distance from the corner along the plate scaled by similar triangles,
// a rake stud's height is the base plus its distance times the slope.
#include "Calc.h"
#include "SolverShown.h"

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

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

double degrees(double radians) {
    return radians / kDeg;
}

// A roof: the main side's run and pitch (inches of rise per foot), and the
// other side's pitch (0: a regular roof).
struct Roof {
    double runFeet, pitch, otherPitch;

    double run() const { return runFeet * 12; }        // N, inches
    double rise() const { return run() * pitch / 12; } // R
    double otherRun() const {                          // N': the other side reaches the same ridge
        return rise() / ((otherPitch ? otherPitch : pitch) / 12);
    }
    double common() const { return std::hypot(run(), rise()); }           // the main side's rafter
    double otherCommon() const { return std::hypot(otherRun(), rise()); } // the other side's
    double hip() const { return std::hypot(std::hypot(run(), otherRun()), rise()); }
    std::string keys() const {
        const double inches = run() - 12 * std::floor(runFeet);
        std::string k = number(pitch) + " Inch Pitch " + number(std::floor(runFeet)) + " Feet ";
        if (inches) k += number(inches) + " Inch ";
        k += "Run ";
        if (otherPitch) k += number(otherPitch) + " Inch Conv Hip/V ";
        return k;
    }
};

std::ostream& operator<<(std::ostream& os, const Roof& r) {
    return os << r.keys();
}

const Roof kRoofs[] = {{10, 12, 0}, {12, 6, 0}, {14.5, 9, 0},  {8, 4, 0},
                       {10, 12, 6}, {12, 6, 9}, {20, 8, 10.5}, {7.25, 5, 3}};

// ------------------------------------------------------------ hip and valley

class Hip : public ::testing::TestWithParam<Roof> {};

TEST_P(Hip, EveryStepIsTheRoofsGeometry) {
    const Roof& r = GetParam();
    const bool irregular = r.otherPitch != 0;
    const double plumb = degrees(std::asin(r.rise() / r.hip()));
    const double cheek = degrees(std::atan2(r.otherRun(), r.run()));
    for (Model model : kModels) {
        SCOPED_TRACE(::testing::Message() << "model command " << model << ", " << r.keys());
        Calc calc(model);
        calc.press(r.keys());
        for (int lap = 0; lap < 2; ++lap) {
            expectShown(calc.press("Hip/V").shown(), r.hip(), irregular ? "IH/V" : " H/V");
            expectShown(calc.press("Hip/V").shown(), plumb, "PLMB");
            expectShown(calc.press("Hip/V").shown(), 90 - plumb, "LEVL");
            expectShown(calc.press("Hip/V").shown(), cheek, "CHK1");
            if (irregular) expectShown(calc.press("Hip/V").shown(), 90 - cheek, "CHK2");
            expectShown(calc.press("Hip/V").shown(), irregular ? r.otherPitch : r.pitch, "IPCH");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Roofs, Hip, ::testing::ValuesIn(kRoofs));

// A regular hip runs over the diagonal of a square of the run.
TEST(Hip, RegularHipIsOverTheSquaresDiagonal) {
    for (double runFeet : {6.0, 10.0, 16.0}) {
        for (double pitch : {3.0, 12.0, 17.0}) {
            const double run = runFeet * 12, rise = run * pitch / 12;
            const double plan = run * std::sqrt(2.0);
            Calc calc;
            calc.press(Roof{runFeet, pitch, 0}.keys());
            expectShown(calc.press("Hip/V").shown(), std::sqrt(2 * run * run + rise * rise),
                        " H/V");
            expectShown(calc.press("Hip/V").shown(), degrees(std::atan2(rise, plan)), "PLMB");
        }
    }
}

// ------------------------------------------------------------- jack rafters

struct JackList {
    Roof roof;
    bool irregularList; // Conv Jack
    bool ascending;
    bool jackToJack; // the irregular spacing preference
};

std::ostream& operator<<(std::ostream& os, const JackList& j) {
    return os << j.roof.keys() << (j.irregularList ? "IrJack" : "Jack")
              << (j.ascending ? " up" : " down") << (j.jackToJack ? " jack to jack" : "");
}

Calc* startWith(MemorySettings& store, Model model, bool ascending, bool jackToJack,
                bool rakeAscending = false) {
    { Calc firstRun(model, &store); }
    const std::string m(modelNumber(model));
    store.write("Settings", "gbIsRafterAscending-" + m, ascending ? "True" : "False");
    store.write("Settings", "gbIsRafterAlignmentDifferent-" + m, jackToJack ? "True" : "False");
    store.write("Settings", "gbIsRakeAscending-" + m, rakeAscending ? "True" : "False");
    return new Calc(model, &store);
}

std::string jackLabel(bool irregular, int n) {
    std::string tag = irregular ? "IJ" : "JK";
    return tag + (n < 10 ? " " : "") + std::to_string(n);
}

class Jacks : public ::testing::TestWithParam<JackList> {};

TEST_P(Jacks, StepAlongThePlateToTheEndThenTheCuts) {
    const JackList& j = GetParam();
    const Roof& r = j.roof;
    const bool irregular = j.irregularList && r.otherPitch != 0;
    // This list's side: its run (perpendicular to its plate), its rafter, and
    // the run of the side it meets at the hip.
    const double ownRun = j.irregularList ? r.otherRun() : r.run();
    const double rafter = irregular ? r.otherCommon() : r.common();
    // Along this side's plate the hip reaches the ridge at the other side's run.
    const double plate = j.irregularList ? r.run() : r.otherRun();
    // Jack to jack: the side with the smaller pitch spaces its jacks so that
    // they meet the hip where the other side's, 16 inches apart, meet it.
    const double ownPitch = j.irregularList ? r.otherPitch : r.pitch;
    const double otherPitch = j.irregularList ? r.pitch : r.otherPitch;
    const bool aligned = j.jackToJack && r.otherPitch != 0 && ownPitch < otherPitch;
    const double spacing = aligned ? 16 * plate / ownRun : 16;
    // A jack at distance x from the corner along the plate runs to the hip:
    // by similar triangles its length is x over the plate times the rafter.
    auto jackAt = [&](double x) { return rafter * x / plate; };
    const double increment = jackAt(spacing);
    for (Model model : kModels) {
        SCOPED_TRACE(::testing::Message() << "model command " << model << ", " << j);
        MemorySettings store;
        std::unique_ptr<Calc> calc(startWith(store, model, j.ascending, j.jackToJack));
        calc->press(r.keys());
        const std::string key = j.irregularList ? "Conv Jack" : "Jack";
        Display oc = calc->press(key).shown();
        expectShown(oc, spacing, j.irregularList ? "IJOC" : "JKOC");
        EXPECT_EQ(oc.annunciators.find("STORED") != std::string::npos, !aligned) << oc;
        expectShown(calc->press("Jack").shown(), increment, "INCR");
        int n = 1;
        for (;; ++n) {
            ASSERT_LT(n, 200) << "the list does not end";
            const double x = j.ascending ? n * spacing : plate - n * spacing;
            Display d = calc->press("Jack").shown();
            const std::string label = jackLabel(j.irregularList, n);
            if (j.ascending ? jackAt(x) + 0.0001 >= rafter : x <= 0) {
                expectShown(d, j.ascending ? rafter : 0, label); // the last one ends the list
                break;
            }
            expectShown(d, jackAt(x), label);
        }
        EXPECT_EQ(n, static_cast<int>(std::ceil(plate / spacing - 1e-9)));
        const double plumb = degrees(std::asin(r.rise() / rafter));
        expectShown(calc->press("Jack").shown(), plumb, "PLMB");
        expectShown(calc->press("Jack").shown(), 90 - plumb, "LEVL");
        const double cheek = degrees(std::atan2(r.run(), r.otherRun()));
        expectShown(calc->press("Jack").shown(), j.irregularList ? 90 - cheek : cheek, "CHK1");
        // then the next list: on an irregular roof the other side's
        const bool next = r.otherPitch != 0 || j.irregularList ? !j.irregularList : false;
        EXPECT_EQ(calc->press("Jack").shown().label, next ? "IJOC" : "JKOC");
    }
}

std::vector<JackList> jackLists() {
    std::vector<JackList> lists;
    for (const Roof& r : kRoofs)
        for (bool irregularList : {false, true})
            for (bool ascending : {false, true})
                lists.push_back({r, irregularList, ascending, false});
    for (const Roof& r : {Roof{10, 12, 6}, Roof{12, 6, 9}})
        for (bool irregularList : {false, true})
            lists.push_back({r, irregularList, false, true});
    return lists;
}

INSTANTIATE_TEST_SUITE_P(Lists, Jacks, ::testing::ValuesIn(jackLists()));

// ---------------------------------------------------------------- rake wall

struct RakeWall {
    double runFeet, pitch, baseInches;
    bool ascending;
};

std::ostream& operator<<(std::ostream& os, const RakeWall& w) {
    return os << w.pitch << "/12 over " << w.runFeet << " feet, base " << w.baseInches
              << (w.ascending ? " up" : " down");
}

class Rake : public ::testing::TestWithParam<RakeWall> {};

// Each stud stands one spacing further along the wall; under the sloped top
// plate it is the base plus its distance from the low end times the slope.
TEST_P(Rake, StudsUnderTheSlopedPlate) {
    const RakeWall& w = GetParam();
    const double run = w.runFeet * 12, slope = w.pitch / 12, rise = run * slope;
    for (Model model : kModels) {
        SCOPED_TRACE(::testing::Message() << "model command " << model << ", " << w);
        MemorySettings store;
        std::unique_ptr<Calc> calc(startWith(store, model, false, false, w.ascending));
        calc->press(number(w.pitch) + " Inch Pitch " + number(w.runFeet) + " Feet Run ");
        if (w.baseInches) {
            expectShown(calc->press(number(w.baseInches) + " Inch Conv Rise").shown(), w.baseInches,
                        "BASE");
            expectShown(calc->press("Rise").shown(), 16, "RWOC");
        } else {
            expectShown(calc->press("Conv Rise").shown(), 16, "RWOC");
        }
        int n = 1;
        for (;; ++n) {
            ASSERT_LT(n, 200) << "the list does not end";
            const double along = w.ascending ? n * 16.0 : run - n * 16.0;
            Display d = calc->press("Rise").shown();
            if (w.ascending ? along * slope >= rise : along * slope < 0.0001) {
                expectShown(d, w.baseInches, "BASE");
                break;
            }
            expectShown(d, w.baseInches + along * slope,
                        "RW" + std::string(n < 10 ? " " : "") + std::to_string(n));
        }
        EXPECT_EQ(n, static_cast<int>(std::ceil(run / 16 - 1e-9)));
        expectShown(calc->press("Rise").shown(), degrees(std::atan(slope)), "RW  ");
        expectShown(calc->press("Rise").shown(), 16, "RWOC");
    }
}

INSTANTIATE_TEST_SUITE_P(Walls, Rake,
                         ::testing::Values(RakeWall{8, 6, 0, false}, RakeWall{8, 6, 0, true},
                                           RakeWall{10, 4, 92.625, false},
                                           RakeWall{10, 4, 92.625, true},
                                           RakeWall{12, 12, 48, false}, RakeWall{7, 3, 0, true}));

// ---------------------------------------------------------------- roof area

// The roof is the plan stretched by the rafter's length per foot of run;
// squares are 100 square feet, bundles a third of a square, sheets 32.
TEST(RoofArea, EveryResultFromThePlan) {
    struct Case {
        std::string plan; // keys that give the plan area
        double squareFeet, pitch;
    };
    const Case cases[] = {{"1200", 1200, 6},
                          {"3 0 Feet x 4 0 Feet =", 1200, 6},
                          {"2 5 Feet x 3 6 Feet", 900, 12},
                          {"1 0 Meter x 1 2 Meter =", 120 / (0.3048 * 0.3048), 4}};
    for (const Case& c : cases) {
        const double stretch = std::hypot(12, c.pitch) / 12;
        const double roof = c.squareFeet * stretch;
        for (Model model : kModels) {
            SCOPED_TRACE(::testing::Message() << "model command " << model << ", " << c.plan);
            Calc calc(model);
            calc.press(number(c.pitch) + " Inch Pitch " + c.plan + " Conv Diag");
            Display shown = calc.shown();
            EXPECT_EQ(shown.label, "ROOF");
            if (shown.annunciators == "SQ FEET" || shown.annunciators == "SQFEET")
                EXPECT_NEAR(readShown(shown).value, roof, roof * 1e-6);
            else
                EXPECT_NEAR(readShown(shown).value, roof * 0.3048 * 0.3048, roof * 1e-6) << shown;
            expectShown(calc.press("Diag").shown(), roof / 100, "SQRS");
            expectShown(calc.press("Diag").shown(), roof * 3 / 100, "BNDL");
            expectShown(calc.press("Diag").shown(), 100.0 / 3, "B-SZ");
            expectShown(calc.press("Diag").shown(), roof / 32, "4X8 ");
            expectShown(calc.press("Diag").shown(), c.pitch, "PTCH");
            Display plan = calc.press("Diag").shown();
            EXPECT_EQ(plan.label, "PLAN");
            EXPECT_EQ(calc.press("Diag").shown(), shown); // and round again
        }
    }
}

// ------------------------------------------------- worked key sequences

const KeyCase kRoofKeys[] = {
    // a 12/12 roof with a 10-foot run: the hip and every step after it
    {"12 Inch Pitch 10 Feet Run Hip/V", {" H/V", "  17- 3", "7 / 8 ", "FEET INCH"}},
    {"12 Inch Pitch 10 Feet Run Hip/V Hip/V", {"PLMB", "   35.26", "º     ", ""}},
    {"12 Inch Pitch 10 Feet Run Hip/V Hip/V Hip/V", {"LEVL", "   54.74", "º     ", ""}},
    {"12 Inch Pitch 10 Feet Run Hip/V Hip/V Hip/V Hip/V", {"CHK1", "   45.00", "º     ", ""}},
    {"12 Inch Pitch 10 Feet Run Hip/V Hip/V Hip/V Hip/V Hip/V",
     {"IPCH", "     12", "      ", "INCH"}},
    {"12 Inch Pitch 10 Feet Run Hip/V Hip/V Hip/V Hip/V Hip/V Hip/V",
     {" H/V", "  17- 3", "7 / 8 ", "FEET INCH"}},
    // a run of 12 feet at 6 inches per foot: the hip is 18 feet, the cheek 45
    // degrees, no second cheek, and the pitch 6 inches
    {"6 Inch Pitch 12 Feet Run Hip/V", {" H/V", "  18- 0", "", "FEET INCH"}},
    {"6 Inch Pitch 12 Feet Run Hip/V Hip/V Hip/V Hip/V", {"CHK1", "   45.00", "º     ", ""}},
    {"6 Inch Pitch 12 Feet Run Hip/V Hip/V Hip/V Hip/V Hip/V",
     {"IPCH", "      6", "      ", "INCH"}},
    {"12 Inch Pitch 10 Feet Run Hip/V", {" H/V", "  17- 3", "7 / 8 ", "FEET INCH"}, Model::ProTrig},
    // the other side at 6 inches: an irregular hip, two cheeks
    {"12 Inch Pitch 10 Feet Run 6 Inch Conv Hip/V", {"IPCH", "      6", "      ", "INCH"}},
    {"12 Inch Pitch 10 Feet Run 6 Inch Conv Hip/V Hip/V",
     {"IH/V", "  24- 5", "15//16", "FEET INCH"}},
    {"12 Inch Pitch 10 Feet Run 6 Inch Hip/V", {"IH/V", "  24- 5", "15//16", "FEET INCH"}},
    {"12 Inch Pitch 10 Feet Run 6 Inch Hip/V Hip/V Hip/V Hip/V Hip/V",
     {"CHK2", "   26.57", "º     ", ""}},
    // an irregular pitch of 0 is a regular roof
    {"12 Inch Pitch 10 Feet Run 0 Inch Hip/V", {" H/V", "  17- 3", "7 / 8 ", "FEET INCH"}},
    // the irregular pitch recalled: in its own form, the main pitch when none
    {"12 Inch Pitch 20 Conv Hip/V Rcl Hip/V", {"IPCH", "   20.00", "º     ", ""}},
    {"12 Inch Pitch Conv Hip/V", {"IPCH", "     12", "      ", "INCH"}},
    {"25 % Conv Hip/V", {"%GRD", "     25.", "      ", ""}},
    // jacks of the 12/12 roof at 16 inches on centre, stepping down
    {"12 Inch Pitch 10 Feet Run Jack", {"JKOC", "     16", "      ", "STORED INCH"}},
    {"12 Inch Pitch 10 Feet Run Jack Jack", {"INCR", "   1-10", "5 / 8 ", "FEET INCH"}},
    {"12 Inch Pitch 10 Feet Run Jack Jack Jack", {"JK 1", "  12- 3", "1 //16", "FEET INCH"}},
    {"12 Inch Pitch 10 Feet Run Jack Jack Jack Jack Jack Jack Jack Jack Jack Jack",
     {"JK 8", "   0- 0", "", "FEET INCH"}},
    {"12 Inch Pitch 10 Feet Run Jack Jack Jack Jack Jack Jack Jack Jack Jack Jack Jack",
     {"PLMB", "   45.00", "º     ", ""}},
    // the irregular list of the other side
    {"12 Inch Pitch 10 Feet Run 6 Inch Conv Hip/V Conv Jack",
     {"IJOC", "     16", "      ", "STORED INCH"}},
    {"12 Inch Pitch 10 Feet Run 6 Inch Conv Hip/V Conv Jack Jack",
     {"INCR", "   2-11", "3 / 4 ", "FEET INCH"}},
    // Rcl Jack names the spacing over the value as it was
    {"5 Feet Rise 8 Feet Run Rcl Jack", {"JKOC", "   8- 0", "", "FEET INCH"}},
    {"5 Feet Rise 8 Feet Run Rcl Conv Jack", {"IJOC", "   8- 0", "", "FEET INCH"}},
    // a rake wall: no base, then with a base of 3 inches
    {"6 Inch Pitch 8 Feet Run Conv Rise", {"RWOC", "     16", "      ", "STORED INCH"}},
    {"6 Inch Pitch 8 Feet Run Conv Rise Rise", {"RW 1", "   3- 4", "", "FEET INCH"}},
    {"6 Inch Pitch 8 Feet Run 3 Inch Conv Rise", {"BASE", "      3", "      ", "INCH"}},
    {"6 Inch Pitch 8 Feet Run 3 Inch Conv Rise Rise", {"RWOC", "     16", "      ", "STORED INCH"}},
    {"6 Inch Pitch 8 Feet Run 3 Inch Conv Rise Rise Rise", {"RW 1", "   3- 7", "", "FEET INCH"}},
    {"6 Inch Pitch 8 Feet Run Conv Rise Rise Rise Rise Rise Rise Rise",
     {"BASE", "   0- 0", "", "FEET INCH"}},
    {"6 Inch Pitch 8 Feet Run Conv Rise Rise Rise Rise Rise Rise Rise Rise",
     {"RW  ", "   26.57", "º     ", ""}},
    // the stored base is recalled by the next rake wall
    {"6 Inch Pitch 8 Feet Run 3 Inch Conv Rise On/C Conv Rise",
     {"BASE", "      3", "      ", "INCH"}},
    // the roof area of a 30 by 40 foot plan at 6/12, every result
    {"6 Inch Pitch 3 0 Feet x 4 0 Feet = Conv Diag", {"ROOF", "1341.641", "      ", "SQFEET"}},
    {"6 Inch Pitch 1200 Conv Diag Diag", {"SQRS", "   13.42", "      ", ""}},
    {"6 Inch Pitch 1200 Conv Diag Diag Diag", {"BNDL", "   40.25", "      ", ""}},
    {"6 Inch Pitch 1200 Conv Diag Diag Diag Diag", {"B-SZ", "   33.33", "      ", "SQFEET"}},
    {"6 Inch Pitch 1200 Conv Diag Diag Diag Diag Diag", {"4X8 ", "   41.93", "      ", ""}},
    {"6 Inch Pitch 1200 Conv Diag Diag Diag Diag Diag Diag",
     {"PTCH", "      6", "      ", "STORED INCH"}},
    {"6 Inch Pitch 1200 Conv Diag Diag Diag Diag Diag Diag Diag",
     {"PLAN", "   1200.", "      ", "SQFEET"}},
    // no keyed value and no room: a roof of 0 and no roofing
    {"Conv Diag", {"ROOF", "      0.", "      ", "SQFEET"}},
    {"Conv Diag Diag Diag", {"BNDL", "    0.00", "      ", ""}},
    // the room's length and width are the plan
    {"2 0 Feet Length 1 0 Feet Width 12 Inch Pitch Conv Diag Diag Diag Diag Diag Diag Diag",
     {"PLAN", "    200.", "      ", "SQFEET"}},
};
INSTANTIATE_TEST_SUITE_P(RoofKeys, KeySequence, ::testing::ValuesIn(kRoofKeys));

// Jack labels: JK and the jack's number, the tenth JK10, none from the 99th.
TEST(JackLabels, CountUpToNinetyEightThenBlank) {
    // a 2-inch spacing over a 20-foot plate: 120 jacks
    MemorySettings store;
    { Calc firstRun(Model::Pro, &store); }
    store.write("Settings", "OC-7315", "2");
    Calc calc(Model::Pro, &store);
    calc.press("12 Inch Pitch 20 Feet Run Jack Jack");
    for (int n = 1; n <= 120; ++n) {
        Display d = calc.press("Jack").shown();
        const std::string expected = n <= 98 ? jackLabel(false, n) : "    ";
        ASSERT_EQ(d.label, expected) << "jack " << n << ": " << d;
    }
    EXPECT_EQ(calc.press("Jack").shown().label, "PLMB");
}

// ------------------------------------------------------------------ errors

const KeyCase kRoofErrors[] = {
    // the plumb cut of an empty calculator divides zero by zero
    {"Hip/V Hip/V", kMathError},
    {"Hip/V Hip/V", kMathError, Model::ProTrig},
    // no run: no cheek angle
    {"Hip/V Hip/V Hip/V Hip/V", kMathError},
    // a jack list with no run on the other side to space the jacks along
    {"10 Feet Diag 0 Pitch Jack Jack", kMathError},
    {"10 Feet Diag 0 Pitch Jack Jack", kMathError, Model::ProTrig},
    // an irregular pitch of 90 degrees, or one that is an area
    {"90 Conv Hip/V", kTrigError},
    {"2 Feet x 3 Feet = Conv Hip/V", kDimError},
    {"2 Feet x 3 Feet = Hip/V", kDimError},
    // a base that is not a length
    {"5 Conv Rise", kDimError},
    {"30 Conv . Conv Rise", kDimError},
    // a plan area that is a length or a volume
    {"5 Feet Conv Diag", kDimError},
    {"2 Feet x 3 Feet x 4 Feet = Conv Diag", kDimError},
    // rake studs under a rise and run without units
    {"5 Rise 10 Run Conv Rise Rise", kDimError},
};
INSTANTIATE_TEST_SUITE_P(RoofErrors, KeySequence, ::testing::ValuesIn(kRoofErrors));

// After an error the stored values are as they were, and the key starts afresh.
const KeyCase kRoofKeepsValues[] = {
    {"4 Inch Conv Hip/V 90 Conv Hip/V Rcl Hip/V", {"IPCH", "      4", "      ", "INCH"}},
    {"4 Inch Conv Hip/V 2 Feet x 3 Feet = Hip/V Rcl Hip/V", {"IPCH", "      4", "      ", "INCH"}},
    {"3 Inch Conv Rise 5 Conv Rise Rcl Conv Rise", {"BASE", "      3", "      ", "INCH"}},
    {"6 Inch Pitch 1200 Conv Diag 5 Feet Conv Diag Diag", {"DIAG", "      0.", "      ", ""}},
    {"Hip/V Hip/V Hip/V", {" H/V", "      0.", "      ", ""}},
    {"12 Inch Pitch 10 Feet Run Rcl Jack Jack", {"JKOC", "     16", "      ", "STORED INCH"}},
};
INSTANTIATE_TEST_SUITE_P(RoofKeepsValues, KeySequence, ::testing::ValuesIn(kRoofKeepsValues));

// -------------------------------------------------- every list reaches its end

// Lists whose increment is 0 (a rake wall under no pitch, a jack spacing of
// 0), or too small to move a long rafter's length at twelve digits, end at
// once instead of repeating their first value for ever.
TEST(ListsEnd, EvenWithAZeroIncrement) {
    struct Case {
        const char* keys;
        const char* step;
        const char* oc; // the stored spacing; empty: the default
        const char* endLabel;
        bool upward = true; // also with the list running upward
    };
    const Case cases[] = {
        {"5 Feet Rise Conv Rise", "Rise", "", "BASE"},
        {"0 Pitch 10 Feet Run Conv Rise", "Rise", "", "BASE"},
        {"12 Inch Pitch 10 Feet Run Jack Jack", "Jack", "0", "JK 1"},
        {"12 Inch Pitch 10 Feet Run 6 Inch Hip/V Conv Jack Jack", "Jack", "0", "IJ 1"},
        {"12 Inch Pitch 1000000000000 Feet Run Jack Jack", "Jack", "0.000001", "JK 1", false},
        {"12 Inch Pitch 1000000000000 Feet Run Conv Rise", "Rise", "0.000001", "BASE", false},
    };
    for (const Case& c : cases) {
        for (bool ascending : {false, true}) {
            if (ascending && !c.upward) continue;
            for (Model model : kModels) {
                SCOPED_TRACE(::testing::Message()
                             << c.keys << (ascending ? " up" : " down") << ", model " << model);
                MemorySettings store;
                { Calc firstRun(model, &store); }
                const std::string m(modelNumber(model));
                if (*c.oc) store.write("Settings", "OC-" + m, c.oc);
                store.write("Settings", "gbIsRafterAscending-" + m, ascending ? "True" : "False");
                store.write("Settings", "gbIsRakeAscending-" + m, ascending ? "True" : "False");
                Calc calc(model, &store);
                calc.press(c.keys);
                Display last = calc.press(c.step).shown();
                EXPECT_EQ(last.label, c.endLabel) << last;
                // the list is over: the next press shows the cut or the pitch
                const std::string after = calc.press(c.step).shown().label;
                EXPECT_TRUE(after == "PLMB" || after == "RW  ") << after;
            }
        }
    }
}

} // namespace
} // namespace rafterline::test
