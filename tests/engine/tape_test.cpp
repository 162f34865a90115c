// The calculator's own tape ring and the entries the engine hands to the
// expanded tape.
#include "Calc.h"

#include <algorithm>
#include <string>

namespace rafterline::test {
namespace {

std::string chainOf(int values) {
    std::string keys;
    for (int v = 1; v <= values; ++v)
        keys += std::to_string(v) + " + ";
    return keys;
}

TEST(TapeRing, HoldsTheLast32ValuesAndReviewWraps) {
    Calc calc;
    calc.press(chainOf(40) + "Conv =");
    EXPECT_EQ(calc.shown(), (Display{"40 +", "     40.", "      ", ""}));
    for (int i = 0; i < 31; ++i)
        calc.press("-");
    EXPECT_EQ(calc.shown(), (Display{"09 +", "      9.", "      ", ""}));
    calc.press("-"); // older than the oldest is the newest again
    EXPECT_EQ(calc.shown(), (Display{"40 +", "     40.", "      ", ""}));
    calc.press("+");
    EXPECT_EQ(calc.shown(), (Display{"09 +", "      9.", "      ", ""}));
}

TEST(TapeRing, AnEarlierTotalIsASubtotal) {
    Calc calc;
    calc.press("2 + 3 = x 4 = Conv =");
    EXPECT_EQ(calc.shown().label, "TTL=");
    EXPECT_EQ(calc.shown().main, "     20.");
    calc.press("- -");
    EXPECT_EQ(calc.shown().label, "5UB=");
    EXPECT_EQ(calc.shown().main, "      5.");
}

TEST(TapeRing, ANewChainAfterAResultStartsTheRingAgain) {
    Calc calc;
    calc.press("2 + 3 = 7 + 1 = Conv = - -");
    EXPECT_EQ(calc.shown(), (Display{"01  ", "      7.", "      ", ""}));
    calc.press("-"); // three cells: 7, 1 and the total
    EXPECT_EQ(calc.shown(), (Display{"TTL=", "      8.", "      ", ""}));
}

TEST(TapeRing, AKeyDuringReviewOnlyEndsIt) {
    Calc calc;
    calc.press("5 + 3 - 2 = Conv = - 9");
    EXPECT_EQ(calc.shown(), (Display{"TTL=", "      6.", "      ", ""}));
    calc.press("-"); // a minus again subtracts rather than stepping back
    EXPECT_EQ(calc.shown(), (Display{"    ", "      6.", "      ", ""}));
    calc.press("9");
    EXPECT_EQ(calc.shown().main, "      9");
}

TEST(TapeRing, OnCTwiceClearsIt) {
    Calc calc;
    calc.press("5 + 3 = On/C On/C Conv =");
    EXPECT_EQ(calc.shown().main, "  nonE ");
}

struct EntryCase {
    const char* keys;
    const char32_t* kind;
    const char32_t* value;
    const char32_t* op;
};

TEST(ExpandedTape, TheEngineWritesItsEntries) {
    const EntryCase cases[] = {
        {"5 + 3 =", U"12", U"8.", U""},
        {"5 + 3 = On/C", U"17", U"", U""},
        {"2 + 5 Feet =", U"14", U"DIM  ERROR", U""},
        {"5 / 0 =", U"14", U"MATH ERROR", U""},
        {"1 Conv \\ 76 x 10 =", U"14", U"MATH ERROR", U""},
        {"9 Conv \\ 76 Meter = Inch", U"14", U"MATH ERROR", U""},
        {"12 Feet x 2.50 Conv 0", U"15", U"    2.50", U""}, // the display text as it stands
        {"9 Conv BS", U"5", U"3.", U""},
        {"5 Feet = Meter", U"3", U"1.524", U""},
        {"10.5 Conv . - 1 Conv \\ 9 Conv - =", U"12", U"10.30.00 DMS", U""}, // no 60 seconds
    };
    for (const auto& c : cases) {
        Calc calc;
        calc.press(c.keys);
        // The engine's own entry; the key path may write its rows after it.
        auto it = std::find_if(calc.tape.rows.rbegin(), calc.tape.rows.rend(),
                               [&](const TapeRow& r) { return r.kind == c.kind; });
        ASSERT_NE(it, calc.tape.rows.rend()) << c.keys;
        const TapeRow& row = *it;
        EXPECT_EQ(row.kind, c.kind) << c.keys;
        EXPECT_EQ(row.cells[0], c.value) << c.keys;
        EXPECT_EQ(row.cells[2], c.op) << c.keys;
    }
}

TEST(ExpandedTape, PercentInAChainWritesItsOperands) {
    Calc calc;
    calc.press("200 + 10 %");
    bool percentRow = false;
    for (const auto& row : calc.tape.rows)
        if (row.kind == U"1") {
            percentRow = true;
            EXPECT_EQ(row.cells[0], U"10");
            EXPECT_EQ(row.cells[1], U"%");
        }
    EXPECT_TRUE(percentRow);
}

TEST(ExpandedTape, AConversionWritesTheValueBeforeAndAfter) {
    Calc calc;
    calc.press("5 Feet = Meter");
    ASSERT_GE(calc.tape.rows.size(), 2u);
    const TapeRow& before = calc.tape.rows[calc.tape.rows.size() - 2];
    EXPECT_EQ(before.kind, U"2");
    EXPECT_EQ(before.cells[0], U"5- 0");
    EXPECT_EQ(before.cells[2], U"=");
    const TapeRow& after = calc.tape.rows.back();
    EXPECT_EQ(after.cells[1], U"M");
    EXPECT_EQ(after.cells[3], U"CONV ");
}

struct MarkCase {
    const char32_t* number;
    const char32_t* small;
    bool exponentKeyed;
    const char32_t* mark;
};

// The mark every row puts after a number with small digits beside it.
TEST(ExpandedTape, SmallDigitsAreMarkedWhereTheyAreNoFraction) {
    const MarkCase cases[] = {
        {U"1.23456", U"09", false, U"^ "},         // an exponent
        {U"  1.23456\u00AF", U"09", false, U"^ "}, // a negative one
        {U"1.23456 ", U" 9 ", false, U"^ "},       // blanks around either text
        {U"123456.", U"78", false, U""},           // decimals beyond the field end the number
        {U"5- 3", U"7/16", false, U""},            // a fraction
        {U"5.5", U"1 //16", false, U""},           // a fraction with its long bar
        {U"5.5", U"  ", false, U""},               // no small digits
        {U"12", U"5", false, U""},                 // no point
        {U"12.", U"", true, U"^ "},                // an exponent being keyed
    };
    for (const auto& c : cases)
        EXPECT_EQ(smallDigitsMark(c.number, c.small, c.exponentKeyed), TextView(c.mark))
            << toUtf8(c.number) << " | " << toUtf8(c.small);
}

} // namespace
} // namespace rafterline::test
