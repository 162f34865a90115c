// The display formatter's routines on their own: decimal, exponent and DMS
// texts, fraction rounding and denominators, the display range checks, the
// step to a larger unit, the main text with its warning picture, the fixed
// places of the annunciator field, the labels handed to the host and texts
// counted in characters rather than bytes.
#include "BareEngine.h"
#include "DisplayText.h"
#include "MemoryPorts.h"
#include "TapeCode.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

namespace rafterline {
namespace {

// Annunciator texts by index, as the model set-up fills them.
const char32_t* const kAnnunciators[17] = {U"STORED", U"^",  U"kG", U"L",    U"B",   U"Ton",
                                           U"Per",    U"CU", U"SQ", U"FEET", U"YD",  U"k",
                                           U"C",      U"M",  U"M",  U"",     U"INCH"};

// The annunciator field with the given annunciators lit and a blank memory place.
Text annunciators(std::initializer_list<int> lit, char32_t first = U' ') {
    // The field starts with the memory place, which is left out when first is zero. Then come all
    // 17 texts in index order: lit ones as written and the rest as the same number of blanks. Its
    // length therefore never depends on which are lit; with the texts above it is 1 + 35 = 36
    // characters.
    Text t;
    if (first) t += first;
    for (int i = 0; i <= 16; ++i) {
        Text a = kAnnunciators[i];
        bool on = false;
        // Each index is checked against the whole list, so an index given twice lights its text
        // just once.
        for (int l : lit)
            on = on || l == i;
        t += on ? a : Text(a.size(), U' ');
    }
    return t;
}

// The references point into bare, so they must be declared after it: members are initialised in
// declaration order.
class DisplayHelpers : public ::testing::Test {
protected:
    test::BareEngine bare;
    Machine& e = bare.e;
    MemoryDisplay& display = bare.display;
    MemoryIndicators& indicators = bare.indicators;

    // Resets what the routines read: no error, no entry under way, preference list closed, a
    // four-blank label, every display flag off and no memory count. Each test then starts from a
    // plain shown result.
    void SetUp() override {
        e.key.ErrorCode = 0;
        e.number.EntryActive = false;
        e.prefs.PrefMode = false;
        e.key.DisplayLabel = U"    ";
        e.display.DisplayFlags.fill(false);
        e.R[reg::MemoryCount].value = 0;
    }

    // Puts a value into the top chain cell.
    void put(double value, int dim, int unit) {
        // ChainTop 0 leaves one chain cell, at ChainBase. The cell is reset first so no field from
        // an earlier put lingers, and op Equals marks it as a finished result.
        e.chain.ChainTop = 0;
        e.R[reg::ChainBase] = Register{};
        e.R[reg::ChainBase].value = value;
        e.R[reg::ChainBase].dim = static_cast<int16_t>(dim);
        e.R[reg::ChainBase].unit = static_cast<int16_t>(unit);
        e.R[reg::ChainBase].op = op::Equals;
    }

    // The four display texts by index: 0 label, 1 main, 2 fraction, 3 annunciator field.
    const Text& label() const { return e.display.lblDisplay[0]; }
    const Text& main() const { return e.display.lblDisplay[1]; }
    const Text& fraction() const { return e.display.lblDisplay[2]; }
    const Text& annunciator() const { return e.display.lblDisplay[3]; }
};

// ------------------------------------------------------------ the routines

TEST_F(DisplayHelpers, FormatDecimalExamples) {
    // A "#" is an optional decimal and trailing zeros are dropped, though the point stays, as in
    // "5."; a "0" always shows. The width counts digits: seven-digit 1234567 fits width 7, while
    // 12345678 gives an empty text.
    EXPECT_EQ(formatDecimal(e, 5.25, 7, "######"), U"5.25");
    EXPECT_EQ(formatDecimal(e, 5, 7, "######"), U"5.");
    EXPECT_EQ(formatDecimal(e, 0.1234567, 7, "######"), U"0.123457");
    EXPECT_EQ(formatDecimal(e, 1, 7, "000"), U"1.000");
    EXPECT_EQ(formatDecimal(e, 123456.789, 9, "00"), U"123456.79");
    // 2.675 and 1.005 round up although their doubles lie just below the half, and the exact half
    // 0.125 goes up to 0.13, not to even.
    EXPECT_EQ(formatDecimal(e, 2.675, 7, "00"), U"2.68");
    EXPECT_EQ(formatDecimal(e, 1.005, 7, "00"), U"1.01");
    EXPECT_EQ(formatDecimal(e, 0.125, 7, "00"), U"0.13");
    // 9.9999999 rounds at the sixth decimal into 10, and the trimmed decimals leave "10.".
    EXPECT_EQ(formatDecimal(e, 9.9999999, 7, "######"), U"10.");
    EXPECT_EQ(formatDecimal(e, 0.0000004, 7, "######"), U"0.");
    EXPECT_EQ(formatDecimal(e, 0.0000005, 7, "######"), U"0.000001");
    EXPECT_EQ(formatDecimal(e, 1234567, 7, "######"), U"1234567.");
    EXPECT_EQ(formatDecimal(e, 12345678, 7, "######"), U"");
    EXPECT_EQ(formatDecimal(e, 0, 7, "000"), U"0.000");
    EXPECT_EQ(formatDecimal(e, 10.5, 7, "0#"), U"10.5");
    EXPECT_EQ(formatDecimal(e, 10, 7, "0#"), U"10.0");
}

// With the exponent enabled a tiny value shows "0." unless the overflow digit flag is set; then it
// reads as it does without the exponent.
TEST_F(DisplayHelpers, FormatDecimalTinyValueWithExponent) {
    e.prefs.ExponentEnabled = true;
    EXPECT_EQ(formatDecimal(e, 0.0000005, 7, "######"), U"0.");
    e.display.DisplayFlags[df::OverflowDigit] = true;
    EXPECT_EQ(formatDecimal(e, 0.0000005, 7, "######"), U"0.000001");
}

// X is shown as six significant digits and a trailing blank, with the two-digit exponent in
// SmallDigits. 9999995e10 is 9.999995e16, which rounds to 1.00000 and carries the exponent to 17.
// 2.5e-54 gives "0." and turns SmallDigitsShown off.
TEST_F(DisplayHelpers, FormatExponentExamples) {
    e.display.SmallDigitsShown = true;
    e.R[reg::X].value = 123456789;
    EXPECT_EQ(formatExponent(e), U"1.23457 ");
    EXPECT_EQ(e.display.SmallDigits, U"08");
    e.R[reg::X].value = 123456500; // an exact half rounds up
    EXPECT_EQ(formatExponent(e), U"1.23457 ");
    e.R[reg::X].value = 9999995e10;
    EXPECT_EQ(formatExponent(e), U"1.00000 ");
    EXPECT_EQ(e.display.SmallDigits, U"17");
    e.R[reg::X].value = 2.5e-54;
    EXPECT_EQ(formatExponent(e), U"0.");
    EXPECT_FALSE(e.display.SmallDigitsShown);
}

// The twelve digits are those the library's "%.11e" gives, exact halves to
// even, across the exact range and past both of its ends.
TEST_F(DisplayHelpers, TwelveDigitsRoundAsTheLibrary) {
    // The sign is dropped, so -5.25 reads as 5.25, and exp is the power of ten of the first digit:
    // 1/3 gives 3.33…e-1, so -1.
    struct Case {
        double value;
        const char* digits;
        int exp;
    };
    const Case cases[] = {
        {0, "000000000000", 0},
        {5.25, "525000000000", 0},
        {-5.25, "525000000000", 0},
        {1.0 / 3, "333333333333", -1},
        {2.0 / 3, "666666666667", -1},
        {123456789012.5, "123456789012", 11}, // an exact half, to even
        {123456789013.5, "123456789014", 11},
        {9.9999999999995, "100000000000", 1}, // rounded into the next decade
        {99999.9999999, "999999999999", 4},
        {99999.99999995, "999999999999", 4}, // the double lies just below the half
        {0.1, "100000000000", -1},
        {1e-11, "100000000000", -11},
        {2.5e-54, "250000000000", -54}, // beyond the exact range
        {1234567890123456.0, "123456789012", 15},
        {1e300, "100000000000", 300},
    };
    for (const Case& c : cases) {
        const display::Digits12 g = display::digits12(c.value);
        EXPECT_EQ(std::string(g.d, 12), c.digits) << c.value;
        EXPECT_EQ(g.exp, c.exp) << c.value;
    }
}

// Every pattern of eight flags packs to its own bits, the first flag lowest.
TEST(DisplayFlagsPacked, EveryPatternOfEight) {
    // Flag i is bit i, so bits 5 sets flags 0 and 2 and must pack back to 5.
    for (unsigned bits = 0; bits < 256; ++bits) {
        bool flags[8];
        for (int i = 0; i < 8; ++i)
            flags[i] = (bits >> i) & 1;
        EXPECT_EQ(display::packFlags(flags), bits);
    }
}

// 12.0625 degrees is 12 degrees, 0.0625 × 60 = 3.75 minutes, and 0.75 × 60 = 45 seconds.
TEST_F(DisplayHelpers, FormatDmsCutsSeconds) {
    e.R[reg::X].value = 12.0625; // 12 degrees 3 minutes 45 seconds
    EXPECT_EQ(formatDms(e), U"12.03.45");
    e.R[reg::X].value = 0;
    EXPECT_EQ(formatDms(e), U"0.00.00");
    // 999.99987 is 999 degrees 59 minutes and about 59.5 seconds, and the text comes back empty.
    // 999.99 is 59.4 minutes, so 59 minutes and 24 seconds, and still shows.
    e.R[reg::X].value = 999.99987;
    EXPECT_EQ(formatDms(e), U"");
    e.R[reg::X].value = 999.99;
    EXPECT_EQ(formatDms(e), U"999.59.24");
}

// The call takes the half step and the denominator. 0.03125 is exactly half a sixteenth and goes
// up to 1/16 = 0.0625; 3.4 × 16 = 54.4 falls to 54/16 = 3.375; -2.675 rounds away from zero just
// as 2.675 does.
TEST_F(DisplayHelpers, RoundToFraction) {
    setPlain(e, reg::X, 2.675);
    roundToFraction(e, 0.005, 100);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 2.68);
    setPlain(e, reg::X, -2.675);
    roundToFraction(e, 0.005, 100);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, -2.68);
    setPlain(e, reg::X, 0.03125);
    roundToFraction(e, 1.0 / 32, 16);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 0.0625);
    setPlain(e, reg::X, 3.4);
    roundToFraction(e, 1.0 / 32, 16);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 3.375);
}

TEST_F(DisplayHelpers, CurrentDenominator) {
    e.prefs.DenominatorAccuracy = 3;
    EXPECT_EQ(currentDenominator(e), 16);
    e.prefs.DenominatorAccuracy = 0;
    EXPECT_EQ(currentDenominator(e), 2);
    // Show64ths gives 64 whatever the accuracy setting.
    e.display.Show64ths = true;
    EXPECT_EQ(currentDenominator(e), 64);
}

// Lengths in units 1, 2, 8 and 10 take the fraction form. DecimalFeetInch takes it away from unit
// 2 but not from unit 8, unit 7 never has it, and dimension 2 loses it even in unit 8.
TEST_F(DisplayHelpers, TakesFractionForm) {
    Register r;
    r.dim = 1;
    for (int u : {1, 2, 8, 10}) {
        r.unit = static_cast<int16_t>(u);
        EXPECT_TRUE(takesFractionForm(e, r)) << u;
    }
    e.display.DecimalFeetInch = true;
    r.unit = 2;
    EXPECT_FALSE(takesFractionForm(e, r));
    r.unit = 8;
    EXPECT_TRUE(takesFractionForm(e, r));
    r.unit = 7;
    EXPECT_FALSE(takesFractionForm(e, r));
    r.unit = 8;
    r.dim = 2;
    EXPECT_FALSE(takesFractionForm(e, r));
}

// In unit 8, 119999999.9 fits as it stands. 120000012 fits by lighting the overflow digit and
// small-digit mode, and X keeps only the 12 beyond them. 3e8 does not fit and X is left alone;
// with the exponent enabled it fits through the small digits instead of small-digit mode.
TEST_F(DisplayHelpers, CheckDisplayRangeFeetLimits) {
    e.R[reg::X] = Register{};
    e.R[reg::X].unit = 8;
    e.R[reg::X].dim = 1;
    e.R[reg::X].value = 119999999.9;
    EXPECT_TRUE(checkDisplayRange(e));
    EXPECT_FALSE(e.display.DisplayFlags[df::OverflowDigit]);
    e.R[reg::X].value = 120000000 + 12;
    EXPECT_TRUE(checkDisplayRange(e));
    EXPECT_TRUE(e.display.DisplayFlags[df::OverflowDigit]);
    EXPECT_TRUE(e.display.DisplayFlags[df::SmallDigitMode]);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 12);
    e.R[reg::X].value = 3e8;
    EXPECT_FALSE(checkDisplayRange(e));
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 3e8);
    e.prefs.ExponentEnabled = true;
    EXPECT_TRUE(checkDisplayRange(e));
    EXPECT_TRUE(e.display.SmallDigitsShown);
    EXPECT_FALSE(e.display.DisplayFlags[df::SmallDigitMode]);
}

// In unit 58, 12345678 fits by the overflow digit alone, and small-digit mode stays off.
TEST_F(DisplayHelpers, DegreesWithOverflowDigitSetNoSmallDigitMode) {
    e.R[reg::X] = Register{};
    e.R[reg::X].unit = 58;
    e.R[reg::X].value = 12345678;
    EXPECT_TRUE(checkDisplayRange(e));
    EXPECT_TRUE(e.display.DisplayFlags[df::OverflowDigit]);
    EXPECT_FALSE(e.display.DisplayFlags[df::SmallDigitMode]);
}

// 1e8 does not fit in unit 4, so the value moves to unit 6, divided by 1000, and the dimension
// stays 1.
TEST_F(DisplayHelpers, FitToDisplayStepsUpAndKeepsTheUnit) {
    e.R[reg::X] = Register{};
    e.R[reg::X].unit = 4;
    e.R[reg::X].dim = 1;
    e.R[reg::X].value = 1e8;
    EXPECT_TRUE(fitToDisplay(e));
    EXPECT_EQ(e.R[reg::X].unit, 6);
    EXPECT_NEAR(e.R[reg::X].value, 100000, 1e-6);
}

// Clearing the flags also puts out the host's warning, drops WarningShown and blanks the label
// word.
TEST_F(DisplayHelpers, ClearDisplayFlagsHidesTheWarning) {
    e.display.DisplayFlags[df::Warning] = true;
    e.key.DisplayLabel = U"RISE";
    indicators.warning = true;
    e.display.WarningShown = true;
    clearDisplayFlags(e);
    EXPECT_FALSE(indicators.warning);
    EXPECT_FALSE(e.display.WarningShown);
    EXPECT_EQ(e.key.DisplayLabel, U"    ");
    for (bool f : e.display.DisplayFlags)
        EXPECT_FALSE(f);
}

// Index 1 is "^". Once it is lit in the field, the main text, right-aligned in eight places, also
// lights the host's warning.
TEST_F(DisplayHelpers, FormatMainTextShowsTheWarningPictureForTheCaret) {
    e.display.lblDisplay[3] = annunciators({1});
    put(5, 0, 0);
    EXPECT_EQ(formatMainText(e), U"      5.");
    EXPECT_TRUE(indicators.warning);
    EXPECT_TRUE(e.display.WarningShown);
}

// -65.5 inches is 5 feet 5.5 inches. The sign goes to DisplayNegative and the magnitude to X,
// while the chain cell keeps -65.5.
TEST_F(DisplayHelpers, FormatMainTextLeavesTheChainCell) {
    put(-65.5, 1, 8);
    Text t = formatMainText(e);
    EXPECT_EQ(t, U"   5- 5");
    EXPECT_TRUE(e.display.DisplayNegative);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 65.5);
    EXPECT_DOUBLE_EQ(e.R[reg::ChainBase].value, -65.5);
}

// ------------------------------------------------------------ the fields

TEST_F(DisplayHelpers, AnnunciatorFieldHasFixedPositions) {
    // FEET sits at places 22 to 25 and INCH at 32 to 35, after the memory place and the texts
    // before them.
    put(65.5, 1, 8);
    updateDisplay(e);
    // " " memory place, then STORED ^ kG L B Ton Per CU SQ FEET YD k C M M INCH.
    EXPECT_EQ(annunciator(), Text(U"                      FEET      INCH"));
    EXPECT_EQ(annunciator().size(), 36u);
}

// Dimension 2 in unit 6 lights SQ at place 20 and the first M at 30; unit 4 lights both M places,
// 30 and 31. Blanks fill the rest either way.
TEST_F(DisplayHelpers, AnnunciatorFieldLengthIsConstant) {
    put(1, 2, 6);
    updateDisplay(e);
    EXPECT_EQ(annunciator(), Text(U"                    SQ        M     "));
    put(2, 1, 4);
    updateDisplay(e);
    EXPECT_EQ(annunciator(), Text(U"                              MM    "));
}

// The engine's own table must match kAnnunciators entry for entry, since the expected fields here
// are built from it.
TEST_F(DisplayHelpers, AnnunciatorTextsComeFromTheModelSetUp) {
    for (int i = 0; i <= 16; ++i)
        EXPECT_EQ(e.display.AnnunciatorTexts[i], Text(kAnnunciators[i])) << i;
}

// Every field shows its lit picture: the label 8888, the main text with its points, and the
// annunciators joined without blanks after an "M" in the memory place.
TEST_F(DisplayHelpers, AllSegmentsTest) {
    put(5, 0, 0);
    e.display.DisplayFlags[df::AllSegments] = true;
    updateDisplay(e);
    EXPECT_EQ(label(), U"8888");
    // Flags 0 to 29 include flag 17, so the overflow digit is lit too.
    EXPECT_EQ(main(), U"18.8.8.8.8.8.8.");
    EXPECT_EQ(fraction(), U"88//88");
    Text all = U"M";
    for (auto a : kAnnunciators)
        all += a;
    EXPECT_EQ(annunciator(), all);
}

// The host is told only when the text differs from what it already holds; writing the same text
// again counts nothing.
TEST_F(DisplayHelpers, SetDisplayLabelReportsOnlyChanges) {
    int before = display.changes[0];
    setDisplayLabel(e, 0, U"ABCD");
    setDisplayLabel(e, 0, U"ABCD");
    EXPECT_EQ(display.changes[0], before + 1);
    EXPECT_EQ(display.labels[0], U"ABCD");
    setDisplayLabel(e, 0, U"ABCE");
    EXPECT_EQ(display.changes[0], before + 2);
}

// Each write is compared with the label it replaces wherever the two differ:
// the first place, the last of an odd length, a length alone.
TEST_F(DisplayHelpers, SetDisplayLabelFindsEveryDifference) {
    struct Step {
        const char32_t* text;
        bool changes;
    };
    // Each kind of difference occurs: the first place ("X"), the last place of an odd length of
    // nine, a change to or from empty, a single character, and a length alone ("8" to "87").
    const Step steps[] = {
        {U"     12.", true},  {U"     12.", false},  {U"     13.", true},  {U"X    13.", true},
        {U"X    13.5", true}, {U"X    13.5", false}, {U"X    13.6", true}, {U"", true},
        {U"", false},         {U"7", true},          {U"8", true},         {U"87", true},
    };
    for (const Step& step : steps) {
        const int before = display.changes[1];
        setDisplayLabel(e, 1, step.text);
        EXPECT_EQ(display.changes[1], before + (step.changes ? 1 : 0)) << toUtf8(step.text);
        EXPECT_EQ(main(), step.text);
        EXPECT_EQ(display.labels[1], step.text);
    }
}

// A machine with default ports still writes its display texts; 2.5 comes out right-aligned in
// eight places.
TEST_F(DisplayHelpers, WorksWithoutPorts) {
    Machine bare{EnginePorts{}};
    bare.key.PowerOn = true;
    bare.chain.ChainTop = 0;
    bare.R[reg::ChainBase].value = 2.5;
    updateDisplay(bare);
    EXPECT_EQ(bare.display.lblDisplay[1], U"     2.5");
    setDisplayLabel(bare, 0, U"X   ");
    EXPECT_EQ(bare.display.lblDisplay[0], U"X   ");
}

// ------------------------------------------------------------ characters, not bytes

TEST_F(DisplayHelpers, ExponentMinusCountsAsOneCharacter) {
    // 5e-8 shows as "5.00000" with U+00AF as the exponent's minus, eight characters in all. The
    // minus takes two bytes in UTF-8, hence 9, and the exponent 8 sits in the small digits.
    e.prefs.ExponentEnabled = true;
    put(0.00000005, 0, 0);
    updateDisplay(e);
    ASSERT_EQ(main().size(), 8u);
    EXPECT_EQ(main()[7], U'\u00AF');
    EXPECT_EQ(toUtf8(main()).size(), 9u); // two bytes in UTF-8
    EXPECT_EQ(e.display.SmallDigits, U"08");
}

// Unit 58 puts the degree sign first in the six-character fraction field, and fractionText keeps
// only that sign.
TEST_F(DisplayHelpers, DegreeSignCountsAsOneCharacter) {
    put(30, 0, 58);
    updateDisplay(e);
    ASSERT_EQ(fraction().size(), 6u);
    EXPECT_EQ(fraction()[0], U'\u00BA');
    EXPECT_EQ(fractionText(e.display.FractionField), U"\u00BA");
}

// The fraction text reads numerator over denominator, one bar, no blanks.
TEST_F(DisplayHelpers, FractionTextHasNoBlanks) {
    // 63.375 inches is 5 feet 3 3/8, and 5.9375 inches is 5 15/16.
    put(63.375, 1, 8);
    updateDisplay(e);
    EXPECT_EQ(fractionText(e.display.FractionField), U"3/8");
    put(5.9375, 1, 8);
    updateDisplay(e);
    EXPECT_EQ(fractionText(e.display.FractionField), U"15/16");
}

// The backward comparison finds every single difference, at each place of
// texts of every length around its blocks of four, and equal texts equal.
TEST(DisplayTextScan, BackwardComparisonAgreesWithCharacterByCharacter) {
    const std::u32string base = U"0123456789:-. ABCDEFG";
    // Lengths 0 to 13 cover each remainder around blocks of four. Each place is replaced by 'x' in
    // either operand, and length 0 must compare equal.
    for (size_t n = 0; n <= 13; ++n) {
        const std::u32string a = base.substr(0, n);
        EXPECT_TRUE(display::sameCharsBackward(a.data(), a.data(), n)) << n;
        for (size_t at = 0; at < n; ++at) {
            std::u32string b = a;
            b[at] = U'x';
            EXPECT_FALSE(display::sameCharsBackward(a.data(), b.data(), n)) << n << " at " << at;
            EXPECT_FALSE(display::sameCharsBackward(b.data(), a.data(), n)) << n << " at " << at;
        }
    }
}

// The points of short keyed texts, as a count character by character gives.
TEST(DisplayTextScan, ShortPointCountAgreesWithCharacterByCharacter) {
    // Each text is counted for '.' and ':' by a plain loop, including the empty text, texts made
    // only of points, and eight characters.
    for (const std::string_view t : {"", ".", "0.", "12", "1.5", "12345678", "1234567.", "..:..:..",
                                     ":", "1:2.3", "0.000001"}) {
        size_t expected = 0;
        for (char c : t)
            if (c == '.' || c == ':') ++expected;
        EXPECT_EQ(display::countPointsShort(t), expected) << t;
    }
}

} // namespace
} // namespace rafterline
