// Number entry: what the display shows while a number is keyed and the value
// it becomes when = closes it.
#include "Calc.h"

namespace rafterline::test {
namespace {

const KeyCase kWhileKeyed[] = {
    {"", {"    ", "      0.", "      ", ""}},           // the cleared entry
    {"0 0 7", {"    ", "      7", "      ", ""}},       // leading zeros are dropped
    {"12345678", {"    ", "12345678", "      ", ""}},   // an eighth digit after a leading 1
    {"22222222", {"    ", "2222222", "      ", ""}},    // otherwise seven digits
    {"123456.789", {"    ", " 123456.", "78    ", ""}}, // two decimals in the small digits
    {"5 Feet 6", {"    ", "   5- 6", "      ", "FEET"}},
    {"5 Feet 3 Inch 7 \\ 16", {"    ", "   5- 3", "7 //16", "FEET INCH"}},
    {"312 \\ 16", {"    ", "      3", "12//16", "INCH"}},
    {"45.30.15", {"DMS", " 45.30.15", "      ", ""}},
    {"12.3.45", {"DMS", " 12.03.45", "      ", ""}},
    // the seconds show as keyed, a leading zero too, as the minutes do
    {"7.05.09", {"DMS", "  7.05.09", "      ", ""}, Model::ProTrig},
    {"7.05.09", {"DMS", "  7.05.09", "      ", ""}},
    {"7.05.0", {"DMS", "   7.05.0", "      ", ""}, Model::ProTrig},
    {"7.05.00", {"DMS", "  7.05.00", "      ", ""}, Model::ProTrig},
    {"7.5.09", {"DMS", "  7.05.09", "      ", ""}, Model::ProTrig},
    {"2.0.099", {"DMS", "  2.00.09", "      ", ""}, Model::ProTrig}, // two places, the zero in one
    {"12. BS", {"    ", "      1", "      ", ""}},
    {"5. BS", {"    ", "      0.", "      ", ""}},
    {"5 Feet BS", {"    ", "      5", "      ", ""}},
    {"5 Feet 3 Inch 7 BS", {"    ", "   5- 3", "      ", "FEET INCH"}},
    // the double-zero key of the family's other models, code 45
    {"1 key:45", {"    ", "    100", "      ", ""}},
    {"5 Conv -", {"    ", "-     5", "      ", ""}}, // the sign stands at the left of the digits
    {"2.5 Conv \\ 4", {"    ", "    2.5 ", "4     ", ""}},
    {"2 Conv \\", {"    ", "     2. ", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(NumberWhileKeyed, KeySequence, ::testing::ValuesIn(kWhileKeyed));

// The value the keyed number became, shown by = in its unit: feet and inches
// with sixteenths, decimal feet, square and cubic units, metric and weights.
const KeyCase kClosed[] = {
    {"0 0 7 =", {"    ", "      7.", "      ", ""}},
    {"12345678 =", {"    ", "12345678.", "      ", ""}},
    {"22222222 =", {"    ", "2222222.", "      ", ""}},
    {"5 Feet 3 Inch 7 \\ 16 =", {"    ", "   5- 3", "7 //16", "FEET INCH"}},
    {"5 Feet 3 \\ 8 =", {"    ", "   5- 0", "3 / 8 ", "FEET INCH"}}, // 5 feet 0 3/8 inches
    {"3 Inch 1216 =",
     {"    ", "      3", "3 / 4 ", "INCH"}}, // the third digit begins the denominator
    {"312 \\ 16 =", {"    ", "      3", "3 / 4 ", "INCH"}}, // the bar takes two digits as numerator
    {"3 Inch 5 =", {"    ", "      3", "5 //16", "INCH"}},  // no denominator: sixteenths
    {"5 Feet =", {"    ", "   5- 0", "", "FEET INCH"}},
    {"5 Feet 6 Inch =", {"    ", "   5- 6", "", "FEET INCH"}},
    {"5 Feet Feet =", {"    ", "      5.", "      ", "SQFEET"}},
    {"5 Yds Yds =", {"    ", "      5.", "      ", "SQ YD"}},
    {"5.5 Feet =", {"    ", "     5.5", "      ", "FEET"}}, // a point makes decimal feet
    {"Feet =", {"    ", "   0- 0", "", "FEET INCH"}},       // a unit on the cleared entry is zero
    {"12.3.45 =", {"DMS ", " 12.03.45", "      ", ""}},
    // nine seconds: 7 + 5/60 + 9/3600 = 7.0858 degrees
    {"7.05.09 =", {"DMS ", "  7.05.09", "      ", ""}, Model::ProTrig},
    {"2.0.099 =", {"DMS ", "  2.00.09", "      ", ""}, Model::ProTrig}, // not 99 seconds
    {"7.05.09 Conv .", {"    ", "    7.09", "º     ", ""}, Model::ProTrig},
    {"2.5 Conv \\ 4 =", {"    ", "  25000.", "      ", ""}},
    {"2.5 Conv \\ Conv - 4 =", {"    ", " 0.00025", "      ", ""}},
    {"5 Feet Conv \\ 3 =", {"    ", "   5000.", "      ", "FEET"}},
    {"5 Conv - Feet 3 =", {"    ", "-  5- 3", "", "FEET INCH"}},
    {"Conv - 5 =", {"    ", "-     5.", "      ", ""}}, // the sign may come first
    {"12. BS =", {"    ", "      1.", "      ", ""}},
    {"5 Feet BS =", {"    ", "      5.", "      ", ""}},
    {"5 Feet 6 BS =", {"    ", "   5- 0", "", "FEET INCH"}},
    {"5 Feet 3 Inch 7 BS =", {"    ", "   5- 3", "", "FEET INCH"}},
    {"5 Feet 3 \\ 8 BS BS =", {"    ", "   5- 0", "", "FEET INCH"}}, // denominator, then bar
    {"12.3.45 BS BS BS =", {"    ", "   12.03", "      ", ""}},
    {"2.5 Conv \\ 12 BS =", {"    ", "     25.", "      ", ""}},
    {"2.5 Conv \\ 123 =", {"    ", "2.50000 ", "12    ", ""}}, // the exponent keeps two digits
    {"1 key:45 =", {"    ", "    100.", "      ", ""}},
    {"key:45 key:45 7 =", {"    ", "      7.", "      ", ""}},
    {"5 Conv 7 =", {"    ", "      5.", "      ", "CM"}},      // centimetres
    {"5 Conv 7 7 =", {"    ", "      5.", "      ", "SQ CM"}}, // square centimetres
    {"5 Conv 1 +", {"    ", "      5.", "      ", "kG"}},      // kilograms, first of a chain too
    // a long number keeps two decimals
    {"123456.789 =", {"    ", " 123456.", "78    ", ""}},
    {"123456.789 - 123456 =", {"    ", "    0.78", "      ", ""}},
    // a keyed denominator raises the accuracy
    {"3 Inch 5 \\ 64 =", {"    ", "      3", "5 //64", "INCH"}},
};
INSTANTIATE_TEST_SUITE_P(NumberClosed, KeySequence, ::testing::ValuesIn(kClosed));

// Keys that make no sense where they come are ignored.
const KeyCase kIgnored[] = {
    {"5 Feet . 6 =", {"    ", "   5- 6", "", "FEET INCH"}},        // no point after Feet
    {"1.5 \\ 2 =", {"    ", "    1.52", "      ", ""}},            // no fraction bar after a point
    {"3 Inch 1 \\ 8 \\ =", {"    ", "      3", "1 / 8 ", "INCH"}}, // one fraction bar
    {"12.3.45. =", {"DMS ", " 12.03.45", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(NumberIgnoredKeys, KeySequence, ::testing::ValuesIn(kIgnored));

// Entries it cannot hold are refused, and the next digit starts afresh.
const KeyCase kRefused[] = {
    {"12.345.", {"DIM ", "Error ", "      ", ""}},         // three digits of minutes
    {"1234567 Conv \\", {"ENT ", "Error ", "      ", ""}}, // no room for an exponent
    {"12.345. 7", {"    ", "      7", "      ", ""}},
    {"1234567 Conv \\ 7", {"    ", "      7", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(NumberRefused, KeySequence, ::testing::ValuesIn(kRefused));

// Conv and a digit set the fraction accuracy of a length; 61 / 3 and 67 / 3
// inches are 20 1/3 and 22 1/3 inches, 1/3 inch is 21.3 sixty-fourths.
const KeyCase kAccuracy[] = {
    {"5 Feet 1 Inch / 3 =", {"    ", "   1- 8", "5 //16", "FEET INCH"}},
    {"5 Feet 1 Inch Conv 2 / 3 =", {"    ", "   1- 8", "1 / 2 ", "FEET INCH"}}, // while keyed
    {"5 Feet 7 = Conv 4", {"    ", "   5- 7", "", "FEET INCH"}},                // on a result
    {"5 Feet 7 = Conv 4 / 3 =", {"    ", "   1-10", "1 / 4 ", "FEET INCH"}},
    {"Conv 6", {"    ", "      0.", "      ", ""}}, // the cleared entry stays cleared
    {"Conv 6 7", {"    ", "      7", "      ", ""}},
    {"Conv 6 1 Inch / 3 =", {"    ", "      0", "21//64", "INCH"}},
    {"2 + 3 = Conv 2", {"ACRE", "      5.", "      ", ""}}, // a plain result becomes acres
};
INSTANTIATE_TEST_SUITE_P(NumberAccuracy, KeySequence, ::testing::ValuesIn(kAccuracy));

const KeyCase kToggles[] = {
    // Conv . toggles degrees and degrees-minutes-seconds
    {"45.5 Conv .", {"DMS ", " 45.30.00", "      ", ""}},
    {"45.5 Conv . .", {"    ", "   45.50", "º     ", ""}},
    {"45.5 Conv . . .", {"DMS ", " 45.30.00", "      ", ""}},
    // the fraction bar on a length result toggles sixty-fourths
    {"1 Inch / 3 =", {"    ", "      0", "5 //16", "INCH"}},
    {"1 Inch / 3 = \\", {"    ", "      0", "21//64", "INCH"}},
    {"1 Inch / 3 = \\ \\", {"    ", "      0", "5 //16", "INCH"}},
    {"5 = \\", {"    ", "      5.", "      ", ""}},
    // Rcl and the bar show the accuracy
    {"Rcl \\", {"STD ", "      0", "1 //16", "INCH"}},
    {"12 Feet x 2.50 Conv 0", {"  $ ", "     30.", "00//  ", ""}}, // the price of 12 feet
    {"2 x 6 x 8 Conv 8", {"BDFT", "      8.", "      ", ""}},      // board feet of three lengths
};
INSTANTIATE_TEST_SUITE_P(NumberToggles, KeySequence, ::testing::ValuesIn(kToggles));

TEST(NumberEntry, WritesTheDecimalsKeyed) {
    Calc calc;
    calc.press("1.25");
    EXPECT_EQ(calc.settings.read("Settings", "temp dec"), "2");
}

// An exponent keyed turns the exponent display on for the results that follow
// until the next clear.
TEST(NumberEntry, TheExponentTurnsTheExponentDisplayOn) {
    Calc plain;
    plain.press("123456 x 1000 =");
    EXPECT_EQ(plain.shown().main, " 0FL0  ");
    Calc calc;
    calc.press("2 Conv \\ 3 = 123456 x 1000 =");
    EXPECT_EQ(calc.shown(), (Display{"    ", "1.23456 ", "08    ", ""}));
    calc.press("On/C 123456 x 1000 =");
    EXPECT_EQ(calc.shown().main, " 0FL0  ");
}

TEST(NumberEntry, ChangeSignNegatesAResultAndWritesTheTape) {
    Calc calc;
    calc.press("5 = Conv -");
    EXPECT_EQ(calc.shown().main, "-     5.");
    bool written = false;
    for (const TapeRow& row : calc.tape.rows)
        if (row.kind == U"10" && row.cells[2] == U"+/-") written = true;
    EXPECT_TRUE(written);
}

} // namespace
} // namespace rafterline::test
