// The engine's foundations: twelve-digit rounding, unit conversions on
// registers, the text type's character counting, the key entry bookkeeping
// and the board's jumpers.
#include "BareEngine.h"
#include "Calc.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace rafterline::test {
namespace {

struct RoundCase {
    double in, out;
};

TEST(Rounding, KeepsTwelveSignificantDigits) {
    const RoundCase cases[] = {
        {1.0 / 3, 0.333333333333},        {2.0 / 3, 0.666666666666}, // cut, not rounded, at twelve
        {123456789012.9, 123456789012},   {-1.0 / 3, -0.333333333333}, {0.1 + 0.2, 0.3},
        {1e-300 / 3, 3.33333333333e-301}, {9.9999999999999, 10}, // the thirteenth digit rounds up
                                                                 // into a carry
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(round12(c.in), c.out) << c.in;
    EXPECT_FALSE(std::signbit(round12(-0.0))); // a zero result loses its sign
}

// The rule said the C library's way: printf's thirteen significant digits,
// the last one dropped, read back by strtod. Every value, bit for bit.
TEST(Rounding, AgreesWithTheCLibraryOnRandomValues) {
    auto byTheCLibrary = [](double x) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.12e", std::fabs(x));
        std::string s = buf;
        s.erase(s.find('e') - 1, 1);
        double v = std::strtod(s.c_str(), nullptr);
        return x < 0 ? -v : v;
    };
    std::mt19937_64 random(12);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-300, 300);
    for (int i = 0; i < 200000; ++i) {
        double x = i % 2 ? mantissa(random) * std::pow(10.0, exponent(random))
                         : std::round(mantissa(random) * 1e6) / 16;
        EXPECT_EQ(round12(x), byTheCLibrary(x)) << std::hexfloat << x;
    }
    // Lengths in 64ths of an inch and whole numbers, up to and past a
    // million, where a 64th no longer fits in twelve digits.
    std::uniform_int_distribution<long long> sixtyFourths(-70'000'000, 70'000'000);
    for (int i = 0; i < 100000; ++i) {
        const double x = static_cast<double>(sixtyFourths(random)) / 64;
        EXPECT_EQ(round12(x), byTheCLibrary(x)) << std::hexfloat << x;
    }
    // The values the display shows, where exact integer arithmetic finds the
    // digits; exact ties and the edges of its range.
    std::uniform_int_distribution<int> shown(-11, 12);
    for (int i = 0; i < 200000; ++i) {
        const double x = mantissa(random) * std::pow(10.0, shown(random));
        EXPECT_EQ(round12(x), byTheCLibrary(x)) << std::hexfloat << x;
    }
    for (double x : {999999.984375,
                     1000000.015625,
                     -999999.984375,
                     1048575.984375,
                     1e6,
                     1e12,
                     123456789012.0,
                     1234567890123.0,
                     0.015625,
                     1.0 / 64 / 1024,
                     2.675,
                     1234567.8951,
                     1e-11,
                     3e-12,
                     1e-300,
                     5e15 + 1,
                     1e22 / 3,
                     99999.99999995,
                     12.0 / 7,
                     0.1 + 0.2,
                     1234567890122.5,
                     1234567890123.5,
                     9.9999999999995})
        EXPECT_EQ(round12(x), byTheCLibrary(x)) << std::hexfloat << x;
}

struct ConversionCase {
    double value;
    int dim, unit, target;
    double expected;
    int expectedDim;
};

class Conversions : public ::testing::Test {
protected:
    BareEngine bare;
    Machine& e = bare.e;
    Register convert(const ConversionCase& c) {
        e.R[8] = Register{c.value, static_cast<int16_t>(c.dim), static_cast<int16_t>(c.unit)};
        convertRegister(e, 8, c.target);
        return e.R[8];
    }
};

TEST_F(Conversions, ScaleByTheUnitTable) {
    const ConversionCase cases[] = {
        // a metre in inches
        {1, dim::Linear, unit::Meter, unit::Inch, 39.37007874015748, dim::Linear},
        // an inch in millimetres
        {1, dim::Linear, unit::Inch, unit::Millimeter, 25.4, dim::Linear},
        // ten square feet in square metres
        {1440, dim::Area, unit::Feet, unit::Meter, 0.9290304, dim::Area},
        // two cubic yards of cubic inches in board feet
        {93312, dim::Volume, unit::Feet, unit::BoardFeet, 648, dim::Volume},
        // two cubic yards in cubic inches held as feet
        {2, dim::Volume, unit::Yard, unit::Feet, 93312, dim::Volume},
        // 100 cubic feet are 1200 board feet
        {172800, dim::Volume, unit::Feet, unit::BoardFeet, 1200, dim::Volume},
        // a cubic yard is 324 board feet
        {1, dim::Volume, unit::Yard, unit::BoardFeet, 324, dim::Volume},
        // an acre in square inches (43560 square feet)
        {1, dim::Area, unit::Acre, unit::Feet, 6272640, dim::Area},
        // 2000 pounds are a ton
        {2000, dim::Plain, unit::Pound, unit::Ton, 1, dim::Plain},
        // 1000 kilograms are a metric ton
        {1000, dim::Plain, unit::Kilogram, unit::MetricTon, 1, dim::Plain},
        // 2 cubic yards at 1.5 tons per cubic yard
        {2, dim::Volume, unit::Yard, unit::Ton, 3, dim::Plain},
        // 3 tons back to 54 cubic feet
        {3, dim::Plain, unit::Ton, unit::Feet, 93312, dim::Volume},
        // a plain number is not converted
        {5, dim::Plain, unit::None, unit::Feet, 5, dim::Plain},
    };
    for (const auto& c : cases) {
        Register r = convert(c);
        EXPECT_NEAR(r.value, c.expected, std::fabs(c.expected) * 1e-9)
            << c.value << " to " << c.target;
        if (c.target <= unit::LastLengthBased) {
            EXPECT_EQ(r.dim, c.expectedDim) << c.value << " to " << c.target;
        }
    }
}

TEST_F(Conversions, MismatchedDimensionsRaiseTheDimensionError) {
    const ConversionCase cases[] = {
        {12, 1, 2, 52, 0, 0}, // a length to board feet
        {12, 2, 2, 53, 0, 0}, // an area to a weight
        {12, 3, 2, 59, 0, 0}, // a volume to acres
    };
    for (const auto& c : cases) {
        EXPECT_THROW(convert(c), KeyAbort) << c.target;
        EXPECT_EQ(e.key.ErrorCode, err::Dim);
    }
}

TEST(TextType, CountsCharactersNotBytes) {
    Text exponent = fromUtf8("5.00000¯");
    EXPECT_EQ(exponent.size(), 8u);
    EXPECT_EQ(exponent.back(), U'\u00AF');
    EXPECT_EQ(toUtf8(U"º °¨"), "\xC2\xBA \xC2\xB0\xC2\xA8");
    EXPECT_EQ(fromUtf8(toUtf8(U"45.30.15º")), U"45.30.15º");
    EXPECT_EQ(fromUtf8("\xFF"
                       "a"),
              U"\uFFFD"
              U"a"); // a stray byte stays visible
    EXPECT_EQ(trimmed(U"  5- 6 "), U"5- 6");
    EXPECT_EQ(replaced(U"1 //16", U"//", U"/"), U"1 /16");
}

// In-place replacing rewrites the text in its own storage when the new part
// is no longer than the old: every overlap of reading and writing is met here.
TEST(TextType, ReplacingInPlaceGivesWhatACopyGives) {
    struct Case {
        const char32_t *text, *from, *to;
    };
    const Case cases[] = {
        {U"1 //16", U"//", U"/"},    {U"//a//b//", U"//", U"/"},  {U"----", U"--", U"-"},
        {U"M-1 5 M-1", U"M-1", U""}, {U"STORED", U"STORED", U""}, {U"abc", U"x", U""},
        {U"5.¯3", U".¯", U"^ -"},    {U"^^", U"^", U"^ "},        {U"a  b   c", U"  ", U" "},
        {U"", U"--", U"-"},          {U"x^  y", U"^  ", U"^"},    {U"aaa", U"a", U"b"},
    };
    for (const Case& c : cases) {
        Text text = c.text;
        replaceAll(text, c.from, c.to);
        // The straightforward way: scan left to right, copying into a new text.
        Text expected;
        TextView rest = c.text, from = c.from;
        while (!rest.empty()) {
            if (rest.substr(0, from.size()) == from) {
                expected += c.to;
                rest.remove_prefix(from.size());
            } else {
                expected += rest.front();
                rest.remove_prefix(1);
            }
        }
        EXPECT_EQ(text, expected) << toUtf8(c.text) << " / " << toUtf8(c.from);
    }
    EXPECT_EQ(trimmedView(U"   "), U"");
    EXPECT_EQ(trimmedView(U" 5 "), U"5");
    EXPECT_EQ(trimmedView(U"5"), U"5");
}

// Repeats: the statistics of M step on the repeated M+ even past a unit key in
// between; a repeated unit key raises the dimension; Conv twice is no Conv.
const KeyCase kRepeats[] = {
    {"5 M+ 7 M+ Rcl M+ M+", {"AVG ", "      6.", "      ", ""}},
    {"5 M+ 7 M+ Rcl M+ M+ M+", {"CNT ", "      2.", "      ", ""}},
    {"5 M+ 7 M+ Rcl M+ M+ Feet M+", {"CNT ", "      2.", "      ", ""}},
    {"5 Feet Feet", {"    ", "      5", "      ", "SQFEET"}},
    {"5 Feet Feet Feet", {"    ", "      5", "      ", "CU FEET"}},
    {"5 Feet 6 Feet", {"    ", "     5.5", "      ", "FEET"}},
    {"Conv Conv 5", {"    ", "      5", "      ", ""}},
    {"5 + 3 Conv Conv x 2 =", {"    ", "     16.", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(KeyEntryRepeats, KeySequence, ::testing::ValuesIn(kRepeats));

// After an error the chain, the pending operator and the last key are gone.
const KeyCase kAfterAnError[] = {
    {"5 / 0 = 7", {"    ", "      7", "      ", ""}},
    {"5 / 0 = + 2 =", {"    ", "      2.", "      ", ""}},
    {"2 + 3 x 5 / 0 = 4 =", {"    ", "      4.", "      ", ""}},
    {"5 / 0 = =", {"    ", "      0.", "      ", ""}},
    {"2 + 5 Feet = 7 + 1 =", {"    ", "      8.", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(KeyEntryAfterAnError, KeySequence, ::testing::ValuesIn(kAfterAnError));

TEST(KeyEntry, IgnoresEveryKeyButOnCWhileOff) {
    Calc calc;
    calc.press("5 + Off");
    int changes = calc.display.changes[1];
    calc.press("7 Conv x Feet =");
    EXPECT_EQ(calc.display.changes[1], changes);
    EXPECT_EQ(calc.shown(), (Display{"", "", "", ""}));
}

TEST(KeyEntry, ErrorsWriteTheirTapeRow) {
    Calc calc;
    calc.press("2 + 5 Feet =");
    ASSERT_FALSE(calc.tape.rows.empty());
    EXPECT_EQ(calc.tape.rows.back().kind, U"14");
    EXPECT_EQ(calc.tape.rows.back().cells[0], U"DIM  ERROR");
}

// A negated zero, keyed or computed, shows no sign once it is a result.
const KeyCase kNegativeZero[] = {
    {"0 Conv - =", {"    ", "      0.", "      ", ""}},
    {"0 Conv - x 3 =", {"    ", "      0.", "      ", ""}},
    {"5 Conv - + 5 =", {"    ", "      0.", "      ", ""}},
};
INSTANTIATE_TEST_SUITE_P(RegistersNegativeZero, KeySequence, ::testing::ValuesIn(kNegativeZero));

TEST(Registers, ClearingTheMemoryWritesItsSetting) {
    Calc calc;
    calc.press("5 M+");
    int before = calc.settings.writes;
    calc.press("Rcl Rcl");
    EXPECT_GT(calc.settings.writes, before);
    EXPECT_EQ(calc.settings.values().at("settings/emem1-7315"), "0");
}

TEST(Registers, TheTemporaryStackStopsBeforeTheEntryRegister) {
    BareEngine bare;
    Machine& e = bare.e;
    for (int i = 0; i < reg::Entry - reg::TempBase; ++i)
        push(e, reg::X);
    EXPECT_THROW(push(e, reg::X), KeyAbort);
    EXPECT_EQ(e.key.ErrorCode, err::Impossible);
}

TEST(Board, ModelCommandsSetTheJumpers) {
    Calc calc;
    calc.press("Rcl x");
    EXPECT_EQ(calc.shown().main, "7315   ");
    calc.host().chooseModel(Model::ProTrig);
    calc.press("On/C Rcl x");
    EXPECT_EQ(calc.shown().main, "7355   ");
    calc.press("On/C 30 Length");
    EXPECT_EQ(calc.shown().main, "     0.5"); // Length is Sin
    EXPECT_EQ(calc.host().caption(31), U"Sin (&$)");
    EXPECT_EQ(calc.host().secondLabel(33), U"ArcTan");
    EXPECT_EQ(calc.host().secondLabel(4), U"lbs");
    calc.host().auxiliaryButton(
        AuxiliaryButton::HardwareReset); // the hardware reset keeps the model
    calc.press("On/C Rcl x");
    EXPECT_EQ(calc.shown().main, "7355   ");
    calc.press("On/C 30 Length");
    EXPECT_EQ(calc.shown().main, "     0.5");
    calc.host().chooseModel(Model::Pro);
    calc.press("On/C Rcl x");
    EXPECT_EQ(calc.shown().main, "7315   ");
    calc.press("On/C 30 Length");
    EXPECT_EQ(calc.shown(), (Display{"LNTH", "     30.", "      ", ""})); // the room's length
    EXPECT_EQ(calc.host().caption(31), U"Length (&O)");
    EXPECT_TRUE(calc.host().secondLabel(41).empty());
    EXPECT_FALSE(calc.host().keyVisible(42));
}

TEST(Board, TrigKeysReplaceLengthWidthHeightOnTheProTrig) {
    Calc trig(Model::ProTrig);
    trig.press("30 Length");
    EXPECT_EQ(trig.shown().main, "     0.5");
    trig.press("On/C 1 Conv Length");
    EXPECT_EQ(trig.shown().main, "   90.00"); // degrees show two decimals
    Calc pro(Model::Pro);
    pro.press("30 Length");
    EXPECT_EQ(pro.shown(), (Display{"LNTH", "     30.", "      ", ""})); // the room's length
}

TEST(Board, ClearAllHoldsItsMessageOnlyWithTheJumper) {
    Calc calc;
    calc.press("Conv x");
    EXPECT_EQ(calc.waits.waited, 1000);
    calc.setJumper(jp::OneSecondDisplay, false);
    calc.press("Conv x");
    EXPECT_EQ(calc.waits.waited, 1000);
}

} // namespace
} // namespace rafterline::test
