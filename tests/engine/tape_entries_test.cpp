// Keys in, expanded-tape entries out: every row a key sequence hands to the
// row writer, in order, as kind|value|label|operator|note. The label column
// is compared as its words (the result's label keeps the annunciator line's
// blanks for the writer to place).
#include "Calc.h"

#include <cmath>
#include <cstdio>

namespace rafterline::test {
namespace {

std::string rowText(const TapeRow& r) {
    return toUtf8(r.kind) + "|" + toUtf8(r.cells[0]) + "|" + words(r.cells[1]) + "|" +
           toUtf8(r.cells[2]) + "|" + toUtf8(r.cells[3]);
}

std::vector<std::string> rowsAfter(Calc& calc, std::string_view keys) {
    calc.tape.rows.clear();
    calc.press(keys);
    std::vector<std::string> out;
    for (const TapeRow& r : calc.tape.rows)
        out.push_back(rowText(r));
    return out;
}

struct EntriesCase {
    const char* keys;
    std::vector<std::string> rows;
    Model model = Model::Pro;
};

std::ostream& operator<<(std::ostream& os, const EntriesCase& c) {
    return os << c.keys;
}

class KeyEntries : public ::testing::TestWithParam<EntriesCase> {};

TEST_P(KeyEntries, WriteTheirRows) {
    const EntriesCase& c = GetParam();
    Calc calc(c.model);
    EXPECT_EQ(rowsAfter(calc, c.keys), c.rows);
}

const EntriesCase kEntries[] = {
    // Operands and operators: the first operand with its operator, the next
    // one closed by "=", then the result.
    {"5 + 3 =", {"7|5||+|", "6|3||=|", "12|8.|||"}},
    {"5 / 0 =", {"7|5||÷|", "6|0||=|", "14|MATH ERROR|||"}},
    {"2 + 5 Feet =", {"7|2||+|", "6|5|FEET|=|", "14|DIM  ERROR|||"}},
    // (5' 3" + 2') x 3 = 21' 9".
    {"5 Feet 3 Inch + 2 x 3 =",
     {"7|5- 3|FEET INCH|+|", "6|2||×|", "6|3||=|", "12|21- 9|FEET INCH||"}},
    // A total taken on to a further operation: 5 + 3 = 8, + 2 = 10.
    {"5 + 3 = + 2 =", {"7|5||+|", "6|3||=|", "12|8.|||", "6|2||=|", "12|10.|||"}},
    // Unit conversions: the value before ("=") and after ("CONV "); 5 feet
    // x 3 feet is 15 square feet, 15 / 9 = 1.666667 square yards.
    {"5 Feet x 3 Feet = Yds",
     {"7|5|FEET|×|", "6|3|FEET|=|", "12|15.|SQFEET||", "2|15.|SQFEET|=|",
      "3|1.666667|SQ YD||CONV "}},
    // A feet value shown in decimal feet is written as decimal feet alone:
    // 5' 6" is 5.5 feet.
    {"5 Feet 6 Inch Feet", {"2|5- 6|FEET INCH|=|", "3|5.5|FEET||CONV "}},
    // Conv functions: the operand with the function's name, then the result.
    {"9 Conv BS", {"21|9|SQRT|=|", "5|3.|||"}},
    {"4 Conv /", {"21|4|1/x|=|", "9|0.25|||"}},
    {"3 Conv %", {"21|3|SQUARED|=|", "10|9.  |||"}}, // "N F " as the entry is built
    // Percent in a chain: 10 % of 200 added is 220.
    {"200 + 10 %", {"7|200||+|", "21|10|%|=|", "1|10|%|=|", "10|220.  |||"}},
    // Pi inside a chain.
    {"5 + Conv +", {"7|5||+|", "9|3.141593||PI|"}},
    // Store and Rcl: the memory's label and the prefix's note.
    {"7 Store 1 On/C Rcl 1", {"9|7.||M-1|STORE", "17||||", "9|7.||M-1|RCL"}},
    // Memory: M+ rows, then Rcl Rcl recalls and empties the memory: 5 + 3 = 8.
    {"5 M+ 3 M+ Rcl Rcl", {"9|5.||M+|", "9|3.||M+|", "|8.||M+|RCL"}},
    // Rcl M+ shows the total without a note.
    {"5 M+ 3 M+ Rcl M+", {"9|5.||M+|", "9|3.||M+|", "9|8.||TTL|"}},
    // Clears: On/C outside a chain, and clear-all's blank row.
    {"5 + 3 = On/C", {"7|5||+|", "6|3||=|", "12|8.|||", "17||||"}},
    {"On/C On/C", {"17||||"}},
    {"Conv x", {"18||||"}},
    // Digits, the point and unit keys being keyed write nothing of their own.
    {"1 2 . 5 Feet", {}},
    // The 7355's trig keys: the operand with the function, then the result.
    {"30 Length", {"20|30|SINE|=|", "9|0.5|||"}, Model::ProTrig},
    {"1 Conv Width", {"20|1|COSINE-¹|=|", "9|0.00 º|||"}, Model::ProTrig},
    // The 7315's room keys: the length with the key's word.
    {"30 Length", {"9|30.||LNTH|"}},
};
INSTANTIATE_TEST_SUITE_P(Kinds, KeyEntries, ::testing::ValuesIn(kEntries));

// The trig rows against the trigonometry itself: sin 30° and cos 60°.
TEST(KeyEntries, TrigResultsAreTheFunctionsOfTheOperand) {
    const double pi = std::acos(-1.0);
    for (auto [keys, expected] : {std::pair{"30 Length", std::sin(30 * pi / 180)},
                                  std::pair{"60 Width", std::cos(60 * pi / 180)}}) {
        Calc calc(Model::ProTrig);
        calc.press(keys);
        ASSERT_FALSE(calc.tape.rows.empty()) << keys;
        EXPECT_NEAR(std::stod(toUtf8(calc.tape.rows.back().cells[0])), expected, 1e-9) << keys;
    }
}

// Nothing is written for keys the calculator ignores while it is off.
TEST(KeyEntries, AKeyIgnoredWhileOffWritesNothing) {
    Calc calc;
    calc.press("Off");
    calc.tape.rows.clear();
    calc.press("5 + 3 =");
    EXPECT_TRUE(calc.tape.rows.empty());
}

// Operators reach the row writer's put-operator as symbols, "/" and "*" as
// the tape writes them.
TEST(KeyEntries, OperatorsArePutAsTapeSymbols) {
    Calc calc;
    calc.press("6 / 3 = On/C 2 x 4 =");
    EXPECT_EQ(calc.tape.operators, (std::vector<Text>{U"÷", U"×"}));
}

struct LabelCase {
    const char* prefixes; // keys pressed first
    KeyCode key;
    const char32_t* label;
    Model model = Model::Pro;
};

// The label a key hands to the display step: the plain key, the 7355, Conv
// and Rcl pending, and the prefix's note appended.
TEST(KeyEntries, TapeLabelsFollowTheKeyAndItsPrefix) {
    const LabelCase cases[] = {
        {"", Key::Digit0, U" & PerCU YD"},
        {"", Key::Plus, U"&+"},
        {"", Key::Divide, U"&/"},
        {"", Key::Length, U" &LNTH"},
        {"", Key::Length, U" &SINE", Model::ProTrig},
        {"Conv", Key::Length, U" & °", Model::ProTrig},
        {"Conv", Key::Length, U" &LNTH"},
        {"", Key::Digit4, U"", Model::ProTrig},
        {"Rcl", Key::Digit4, U" & BLK RCL"},
        {"Rcl", Key::Digit4, U" RCL", Model::ProTrig},
        {"Conv", Key::Digit1, U" & KG"},
        {"Rcl", Key::Digit2, U" & M2 RCL"},
        {"Store", Key::Digit3, U" STORE"},
        {"Conv", Key::Multiply, U"allclear"},
        {"Conv", Key::Minus, U" -"},
        {"Rcl", Key::Rcl, U""},
        {"Conv", Key::Conv, U""},
        {"Conv", Key::FractionBar, U" \\"},
        {"Conv", Key::Percent, U" x^2"},
        {"", Key::MPlus, U"&M+"},
        {"Conv", Key::MPlus, U" & M-"},
        {"", Key::Feet, U" FEET"},
        {"Rcl", Key::Miter, U" & SPRG RCL"},
    };
    for (const auto& c : cases) {
        Calc calc(c.model);
        calc.press(c.prefixes);
        EXPECT_EQ(calc.host().engine().keyTapeLabel(c.key), c.label)
            << c.prefixes << " " << c.key << " model " << c.model;
    }
    // Conv on the point names the other angle form of the value shown.
    Calc calc;
    calc.press("30.5 Conv . Conv");
    EXPECT_EQ(calc.host().engine().keyTapeLabel(Key::Point), U" & °");
    calc.press("Conv . Conv");
    EXPECT_EQ(calc.host().engine().keyTapeLabel(Key::Point), U" & DMS");
}

// The tape's copy of the shown value stays the last value shown while a
// number is keyed in, and follows the display otherwise.
TEST(DisplayTapeText, KeepsTheShownValueWhileANumberIsKeyed) {
    Calc calc;
    calc.press("5 Feet 3 Inch 7 \\ 16 + 2 Feet =");
    EXPECT_EQ(calc.host().engine().displayTapeText(), U"7- 3 7/16");
    calc.press("x 4");
    EXPECT_EQ(calc.host().engine().displayTapeText(), U"7- 3 7/16");
    calc.press("=");
    // 7' 3 7/16" x 4 = 29' 1 3/4".
    EXPECT_EQ(calc.host().engine().displayTapeText(), U"29- 1 3/4");
    EXPECT_EQ(calc.host().engine().fractionText(), U"3/4");
}

} // namespace
} // namespace rafterline::test
