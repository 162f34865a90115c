// Key sequences as the user presses them, and the four display texts they
// leave: the chain, constant repeat, percent, cost, the operations' dimension
// rules and errors, conversions of the display, clears and power.
#include "Calc.h"

namespace rafterline::test {

// Each row builds a Calc for its model, presses its key names in order and compares all four texts
// at once: label, main digits, the third field for fractions, cents or exponent digits, and units.
// Every blank counts, so "" and "      " are different expectations, and a stray label fails the
// row as surely as a wrong number.
TEST_P(KeySequence, ShowsTheFourDisplayTexts) {
    Calc calc(GetParam().model);
    calc.press(GetParam().keys);
    EXPECT_EQ(calc.shown(), GetParam().expected);
}

namespace {

// Constant repeat in these rows: = = applies the last operator and second operand to the result,
// so 2 x 3 = gives 6, then 18, then 54. A number typed after = replaces the second operand against
// the first, so 10 / 2 = 4 = gives 10 / 4 = 2.5. An operator with no second number reuses the
// first (5 + = is 10), and a second operator replaces the first (5 + x 3 = is 15). % works against
// the first operand: 200 + 10 % adds 20 for 220, and 200 / 10 % divides by 0.1 for 2000.
const KeyCase kChain[] = {
    {"2 + 3 x 4 =", {"    ", "     20.", "      ", ""}},
    {"2 x 3 =", {"    ", "      6.", "      ", ""}},
    {"2 x 3 = =", {"    ", "     18.", "      ", ""}},
    {"2 x 3 = = =", {"    ", "     54.", "      ", ""}},
    {"5 + 3 = =", {"    ", "     11.", "      ", ""}},
    {"2 x 3 = 4 =", {"    ", "      8.", "      ", ""}},
    {"10 / 2 = 4 =", {"    ", "     2.5", "      ", ""}},
    {"5 + =", {"    ", "     10.", "      ", ""}},
    {"5 x =", {"    ", "     25.", "      ", ""}},
    {"1 / 3 =", {"    ", "0.333333", "      ", ""}},
    {"5 + x 3 =", {"    ", "     15.", "      ", ""}},
    {"200 + 10 %", {"    ", "    220.", "      ", ""}},
    {"200 - 10 %", {"    ", "    180.", "      ", ""}},
    {"200 x 10 %", {"    ", "     20.", "      ", ""}},
    {"200 / 10 %", {"    ", "   2000.", "      ", ""}},
    {"10 %", {"    ", "     0.1", "      ", ""}},
    {"50 %", {"    ", "     0.5", "      ", ""}},
    {"5 Feet %", {"DIM ", "Error ", "      ", ""}},
    {"Conv +", {"PI  ", "3.141593", "      ", ""}},
    {"9 Conv %", {"    ", "     81.", "      ", ""}},
    {"4 Conv /", {"    ", "    0.25", "      ", ""}},
    {"5 + Conv BS =", {"    ", "7.236068", "      ", ""}},
    {"5 + 9 Conv BS =", {"    ", "      8.", "      ", ""}},
    {"5 / 0 =", {"MATH", "Error ", "      ", ""}},
    {"4 Conv - Conv BS", {"MATH", "Error ", "      ", ""}},
    {"12345678 =", {"    ", "12345678.", "      ", ""}},
    {"1234567.891 =", {"    ", "1234567.", "89    ", ""}},
    {"9999999 x 9 =", {"    ", " 0FL0  ", "      ", ""}},
    {"5 - 8 =", {"    ", "-     3.", "      ", ""}},
};
// The Conv rows above show that Conv + gives pi under the PI label, Conv % squares (9 to 81), Conv
// / takes the reciprocal and Conv BS the square root. So 5 + Conv BS = adds 2.236068 to 5, while a
// root of -4 is the MATH error.
INSTANTIATE_TEST_SUITE_P(Chain, KeySequence, ::testing::ValuesIn(kChain));

// Equals after a key that changed or only reused a result works on the value
// shown: a changed result is a new number for the constant (as 4 is in
// 3 + 5 = 4 =); after M+ or Store, = repeats the last operation as = = does.
const KeyCase kEqualsAfterAResult[] = {
    {"3 + 5 = =", {"    ", "     13.", "      ", ""}},
    {"3 + 5 = 4 =", {"    ", "      7.", "      ", ""}},
    {"3 + 5 = Conv - =", {"    ", "-     5.", "      ", ""}},
    {"3 + 5 = Conv - =", {"    ", "-     5.", "      ", ""}, Model::ProTrig},
    {"3 + 5 = Conv - = =", {"    ", "-    13.", "      ", ""}},
    {"10 - 2 = Conv - =", {"    ", "     18.", "      ", ""}},
    {"2 x 3 = Conv - =", {"    ", "-    12.", "      ", ""}},
    {"10 / 2 = Conv - =", {"    ", "-     2.", "      ", ""}},
    {"3 + 5 = Conv - 4 =", {"    ", "      7.", "      ", ""}},
    {"3 + 5 = Conv - x 2 =", {"    ", "-    16.", "      ", ""}},
    {"3 + 5 M+ =", {"    ", "     13.", "      ", ""}},
    {"3 + 5 M+ =", {"    ", "     13.", "      ", ""}, Model::ProTrig},
    {"3 + 5 = M+ =", {"    ", "     13.", "      ", ""}},
    {"2 x 3 M+ =", {"    ", "     18.", "      ", ""}},
    {"3 + 5 = Store 1 =", {"    ", "     13.", "      ", ""}},
    {"3 + 5 = Store 1 =", {"    ", "     13.", "      ", ""}, Model::ProTrig},
    {"3 + 5 Store 1 =", {"    ", "     13.", "      ", ""}},
};
// Cases that omit a model take KeyCase's default, which the Rcl x rows show is the 7315. The rows
// repeated with Model::ProTrig pin that the 7355 gives the same chain results.
INSTANTIATE_TEST_SUITE_P(EqualsAfterAResult, KeySequence, ::testing::ValuesIn(kEqualsAfterAResult));

// 10^77 and more is the MATH error whichever key reached it; 9E76 still shows.
const Display kMathError{"MATH", "Error ", "      ", ""};
// The limit is checked wherever a result is formed, not only on =: a chained x, a sum of two
// exponent-76 values and a Meter-to-Inch conversion all reach it. A new number after the error
// starts afresh, so 2 + 3 = shows 5. A value just below the limit shows its mantissa in the main
// field and 76 in the third.
const KeyCase kTooLarge[] = {
    {"1 Conv \\ 76 x 10 =", kMathError},
    {"1 Conv \\ 76 x 10 =", kMathError, Model::ProTrig},
    {"1 Conv \\ 76 x 10 x", kMathError},
    {"1 Conv \\ 76 x 10 x", kMathError, Model::ProTrig},
    {"1 Conv \\ 76 + 9 Conv \\ 76 =", kMathError},
    {"9 Conv \\ 76 Meter = Inch", kMathError}, // 3.5E78 inches
    {"9 Conv \\ 76 Meter = Inch", kMathError, Model::ProTrig},
    {"9 Conv \\ 76 Meter Inch", kMathError},
    {"1 Conv \\ 76 x 10 = 2 + 3 =", {"    ", "      5.", "      ", ""}},
    {"9 Conv \\ 76 x 1 =", {"    ", "9.00000 ", "76    ", ""}},
    {"9 Conv \\ 76 Meter =", {"    ", "9.00000 ", "76    ", "M"}},
    {"5 / 0 +", kMathError},
};
INSTANTIATE_TEST_SUITE_P(TooLarge, KeySequence, ::testing::ValuesIn(kTooLarge));

// A plain number added to a length takes its unit, so 5 Feet + 2 = is 7 feet 0 inches. A length
// after a plain first operand is the DIM error unless that operand is 0. Lengths multiply up to
// cubic, and a fourth is DIM. 5 Feet x 3 Inch is 5 x 0.25 = 1.25 square feet, and an area divided
// by a length is a length again.
const KeyCase kDimensions[] = {
    {"5 Feet + 2 =", {"    ", "   7- 0", "", "FEET INCH"}},
    {"2 + 5 Feet =", {"DIM ", "Error ", "      ", ""}},
    {"5 Feet + 0 =", {"    ", "   5- 0", "", "FEET INCH"}},
    {"0 + 5 Feet =", {"    ", "   5- 0", "", "FEET INCH"}},
    {"5 Feet 3 Inch 7 \\ 1 6 + 2 Feet =", {"    ", "   7- 3", "7 //16", "FEET INCH"}},
    {"2 Feet x 3 Feet =", {"    ", "      6.", "      ", "SQFEET"}},
    {"2 Feet x 3 Feet x 4 Feet =", {"    ", "     24.", "      ", "CU FEET"}},
    {"2 Feet x 3 Feet x 4 Feet x 5 Feet =", {"DIM ", "Error ", "      ", ""}},
    {"5 Feet x 3 Inch =", {"    ", "    1.25", "      ", "SQFEET"}},
    {"2 Meter x 3 Meter =", {"    ", "      6.", "      ", "SQ M"}},
    {"6 Feet Feet / 2 Feet =", {"    ", "   3- 0", "", "FEET INCH"}},
    {"6 Feet / 2 Feet =", {"    ", "      3.", "      ", ""}},
    {"2 Feet / 6 Feet Feet =", {"DIM ", "Error ", "      ", ""}},
    {"2 Feet Conv /", {"DIM ", "Error ", "      ", ""}},
    {"9 Feet Feet Conv BS", {"    ", "   3- 0", "", "FEET INCH"}},
    {"9 Feet Conv BS", {"DIM ", "Error ", "      ", ""}},
    {"12 Feet x 2.50 Conv 0", {"  $ ", "     30.", "00//  ", ""}},
    {"2.50 Conv 0", {"  $ ", "      0.", "00//  ", ""}},
    {"5 Feet x 2 Feet Conv 0", {"DIM ", "Error ", "      ", ""}},
    {"2 x 6 x 8 Conv 8", {"BDFT", "      8.", "      ", ""}},
    {"1 Yds Yds Yds Conv 8", {"BDFT", "    324.", "      ", ""}},
    {"100 Feet Feet Feet Conv 8", {"BDFT", "   1200.", "      ", ""}},
    {"2 Yds Yds Yds Conv 6", {"    ", "      3.", "      ", "Ton"}},
    {"5 Feet Conv 8", {"    ", "      5", "      ", "FEET"}},
};
// In the rows above, Conv 0 prices a length, so 12 feet x 2.50 is $30 with the cents in the third
// field, while an area priced this way is DIM. Conv 8 gives board feet: one cubic yard is 27 x 12
// = 324, and 2 x 6 x 8 = 96 gives 96 / 12 = 8.
INSTANTIATE_TEST_SUITE_P(Dimensions, KeySequence, ::testing::ValuesIn(kDimensions));

// Pressing the shown unit's key again changes its form. Feet after a feet-inch result gives
// decimal feet (63.4375 / 12 = 5.286458), and a second Feet returns to feet-inch. Inch toggles
// between 63 7/16 and 63.4375, and Meter steps through M, MM, M. A feet-inch result with no
// fraction leaves the third field "" rather than six blanks.
const KeyCase kConversions[] = {
    {"5 Feet 3 Inch 7 \\ 1 6 = Feet", {"    ", "5.286458", "      ", "FEET"}},
    {"5 Feet 3 Inch 7 \\ 1 6 = Feet Feet", {"    ", "   5- 3", "7 //16", "FEET INCH"}},
    {"5 Feet 3 Inch 7 \\ 1 6 = Inch", {"    ", "     63", "7 //16", "INCH"}},
    {"5 Feet 3 Inch 7 \\ 1 6 = Inch Inch", {"    ", " 63.4375", "      ", "INCH"}},
    {"5 Feet 6 Feet", {"    ", "     5.5", "      ", "FEET"}},
    {"5 Feet = Meter", {"    ", "   1.524", "      ", "M"}},
    {"5 Feet = Meter Meter", {"    ", "   1524.", "      ", "MM"}},
    {"5 Feet = Meter Meter Meter", {"    ", "   1.524", "      ", "M"}},
    {"1 Meter Inch", {"    ", "     39", "3 / 8 ", "INCH"}},
    {"1 Inch Conv 9", {"    ", "    25.4", "      ", "MM"}},
    {"10 Feet Feet Meter", {"    ", " 0.92903", "      ", "SQ M"}},
    {"3 Yds Conv Feet", {"    ", "   9- 0", "", "FEET INCH"}},
    {"2 Yds Yds Yds Conv Feet", {"    ", "     54.", "      ", "CU FEET"}},
    {"2.5 = Feet", {"    ", "     2.5", "      ", "FEET"}},
    {"100000 Feet =", {"    ", " 100000.", "      ", "FEET"}},
};
INSTANTIATE_TEST_SUITE_P(Conversions, KeySequence, ::testing::ValuesIn(kConversions));

// One On/C clears only the entry, so 5 + 3 On/C 4 = is 9; two clear the chain. After Off, the keys
// 5 + Feet leave all four texts empty until On/C. A lone Conv shows CONV, and a second Conv
// cancels it. Codes given as key:N outside the keypad show Unimplemented. Rcl x shows the model
// number in the main field.
const KeyCase kClearsAndPower[] = {
    {"5 + 3 On/C 4 =", {"    ", "      9.", "      ", ""}},
    {"5 + 3 = On/C", {"    ", "      0.", "      ", ""}},
    {"5 + 3 On/C On/C =", {"    ", "      0.", "      ", ""}},
    {"5 / 0 = 2 + 2 =", {"    ", "      4.", "      ", ""}},
    {"Off", {"", "", "", ""}},
    {"Off 5 + Feet", {"", "", "", ""}},
    {"Off On/C", {"    ", "      0.", "      ", ""}},
    {"Conv x", {"    ", "      0.", "      ", ""}},
    {"Conv Conv 5", {"    ", "      5", "      ", ""}},
    {"Conv", {"CONV", "      0.", "      ", ""}},
    {"key:46", {"    ", "Unimplemented", "      ", ""}},
    {"key:-1", {"    ", "Unimplemented", "      ", ""}},
    {"Rcl x", {"3_20", "7315   ", "      ", ""}},
    {"Rcl x", {"3_20", "7355   ", "      ", ""}, Model::ProTrig},
    {"Rcl x x", {"BLD ", "-   1.20", "      ", ""}},
    {"Conv x = + +", {"3_20", "7315 1.2", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(ClearsAndPower, KeySequence, ::testing::ValuesIn(kClearsAndPower));

// With no tape, Conv = shows nonE. After a chain, it opens review on the total, TTL= 6. Each -
// steps one entry back and labels it with its number and operator (02 + 3, then 01 5). More
// presses in the row still leave entry 01 shown. Rcl = followed by x shows the same total, and a
// percent entry is labelled 02+%.
const KeyCase kTapeReview[] = {
    {"Conv =", {"    ", "  nonE ", "      ", ""}},
    {"5 + 3 - 2 = Conv =", {"TTL=", "      6.", "      ", ""}},
    {"5 + 3 - 2 = Conv = - -", {"02 +", "      3.", "      ", ""}},
    {"5 + 3 - 2 = Conv = - - -", {"01  ", "      5.", "      ", ""}},
    {"5 + 3 - 2 = Conv = - - - - +", {"01  ", "      5.", "      ", ""}},
    {"5 + 3 - 2 = Rcl = x", {"TTL=", "      6.", "      ", ""}},
    {"200 + 10 % Conv = -", {"02+%", "     10.", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(TapeReview, KeySequence, ::testing::ValuesIn(kTapeReview));

} // namespace
} // namespace rafterline::test
