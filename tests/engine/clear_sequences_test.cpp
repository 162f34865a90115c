// Clearing the solvers in the middle or at the end of a key sequence: the
// next press of the sequence's key starts it afresh, as on a calculator that
// never ran it, and no flag of the cleared sequence is left behind.
#include "BareEngine.h"
#include "Calc.h"

#include <string>
#include <vector>

namespace rafterline::test {
namespace {

struct ClearCase {
    const char* run;     // a sequence run to its end, or into its list
    const char* clear;   // a clear that clears the solvers
    const char* problem; // the roof or the arc keyed again after the clear
    const char* start;   // the key that starts the sequence
    const char* next;    // the key that continues it
    const char* first;   // the label of the sequence's first step
};

std::ostream& operator<<(std::ostream& os, const ClearCase& c) {
    return os << c.run << " | " << c.clear << " | " << c.problem << c.start;
}

constexpr const char* kRoof = "9 Inch Pitch 4 Feet Run ";
constexpr const char* kArc = "48 Inch Run 6 Inch Rise ";

const ClearCase kCases[] = {
    // the jack list to its end (JK 3 ends it), where the cuts would follow
    {"9 Inch Pitch 4 Feet Run Jack Jack Jack Jack Jack", "On/C On/C", kRoof, "Jack", "Jack",
     "JKOC"},
    {"9 Inch Pitch 4 Feet Run Jack Jack Jack Jack Jack", "Conv x", kRoof, "Jack", "Jack", "JKOC"},
    // the rake wall to its end (back at the base), where the wall's angle would follow
    {"9 Inch Pitch 4 Feet Run Conv Rise Rise Rise Rise", "On/C On/C", kRoof, "Conv Rise", "Rise",
     "RWOC"},
    // the arch list started and its first stud shown
    {"48 Inch Run 6 Inch Rise Arc Arc Arc Arc Arc Arc Arc Arc", "On/C On/C", kArc, "Arc", "Arc",
     "ARC "},
    {"48 Inch Run 6 Inch Rise Arc Arc Arc Arc Arc Arc Arc Arc", "Conv x", kArc, "Arc", "Arc",
     "ARC "},
    // a major arc, for which the arch list is not offered, before a minor one
    {"48 Inch Run 30 Inch Rise Arc Arc Arc Arc Arc Arc Arc", "On/C On/C", kArc, "Arc", "Arc",
     "ARC "},
};

class ClearedSequence : public ::testing::TestWithParam<ClearCase> {};

// After the clear every press shows what a calculator that never ran the
// sequence shows for the same keys, through the whole sequence and its list.
TEST_P(ClearedSequence, StartsAfreshLikeANewCalculator) {
    const ClearCase& c = GetParam();
    for (Model model : kModels) {
        SCOPED_TRACE(::testing::Message() << "model command " << model);
        Calc used(model), fresh(model);
        used.press(c.run).press(c.clear).press(c.problem);
        fresh.press(c.clear).press(c.problem);
        const Display start = used.press(c.start).shown();
        EXPECT_EQ(start.label, c.first);
        EXPECT_EQ(start, fresh.press(c.start).shown());
        for (int press = 2; press <= 11; ++press) {
            SCOPED_TRACE(::testing::Message() << "press " << press);
            EXPECT_EQ(used.press(c.next).shown(), fresh.press(c.next).shown());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clears, ClearedSequence, ::testing::ValuesIn(kCases));

void press(Machine& e, std::string_view keys) {
    std::vector<std::string_view> tokens;
    cli::splitTokens(keys, tokens);
    std::vector<cli::KeyPress> presses;
    ASSERT_FALSE(cli::appendAllPresses(tokens, Model::Pro, presses).has_value()) << keys;
    for (const cli::KeyPress& p : presses)
        keyEntry(e, p.code);
}

// The flags that carry a list or the arc from one press to the next are part
// of what the clear empties: a cleared calculator holds none of them.
TEST(ClearedSequence, LeavesNoListOrArcFlag) {
    for (const char* clear : {"On/C On/C", "Conv x"}) {
        SCOPED_TRACE(clear);
        BareEngine bare;
        Machine& e = bare.e;
        press(e, "9 Inch Pitch 4 Feet Run Jack Jack Jack Jack Jack");
        press(e, "Conv Rise Rise Rise Rise");
        ASSERT_TRUE(e.roof.JackListDone);
        ASSERT_TRUE(e.roof.RakeListDone);
        press(e, clear);
        EXPECT_FALSE(e.roof.JackListDone);
        EXPECT_FALSE(e.roof.RakeListDone);

        press(e, "48 Inch Run 6 Inch Rise Arc Arc Arc Arc Arc Arc Arc");
        ASSERT_TRUE(e.arcs.ArchListActive);
        press(e, clear);
        EXPECT_FALSE(e.arcs.ArchListActive);

        press(e, "48 Inch Run 30 Inch Rise Arc Arc");
        ASSERT_TRUE(e.arcs.MajorArc);
        press(e, clear);
        EXPECT_FALSE(e.arcs.MajorArc);
    }
}

} // namespace
} // namespace rafterline::test
