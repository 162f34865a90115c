// The display formatter's routines on their own: decimal, exponent and DMS
// texts, fraction rounding and denominators, the display range checks, the
// step to a larger unit and the main text with its warning picture.
#include "Engine.h"
#include "MemoryPorts.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace rafterline {
namespace {

// Annunciator texts by index, as the model set-up fills them.
const char32_t* const kAnnunciators[17] = {U"STORED", U"^",  U"kG", U"L",    U"B",   U"Ton",
                                           U"Per",    U"CU", U"SQ", U"FEET", U"YD",  U"k",
                                           U"C",      U"M",  U"M",  U"",     U"INCH"};

// The annunciator field with the given annunciators lit and a blank memory place.
Text annunciators(std::initializer_list<int> lit, char32_t first = U' ') {
    Text t;
    if (first) t += first;
    for (int i = 0; i <= 16; ++i) {
        Text a = kAnnunciators[i];
        bool on = false;
        for (int l : lit)
            on = on || l == i;
        t += on ? a : Text(a.size(), U' ');
    }
    return t;
}

std::string show(const Text& t) {
    return "'" + toUtf8(t) + "'";
}

class DisplayHelpers : public ::testing::Test {
protected:
    MemorySettings settings;
    MemoryDisplay display;
    MemoryIndicators indicators;
    NoWaits waits;
    MemoryTape tape;
    Engine e{EnginePorts{&settings, &display, &indicators, &waits, &tape, nullptr}};

    void SetUp() override {
        e.initialise();
        e.PowerOn = true;
        e.ErrorCode = 0;
        e.EntryActive = false;
        e.PrefMode = false;
        e.DisplayLabel = U"    ";
        e.DisplayFlags.fill(false);
        e.R[reg::MemoryCount].value = 0;
    }

    // Puts a value into the top chain cell.
    void put(double value, int dim, int unit) {
        e.ChainTop = 0;
        e.R[reg::ChainBase] = Register{};
        e.R[reg::ChainBase].value = value;
        e.R[reg::ChainBase].dim = static_cast<int16_t>(dim);
        e.R[reg::ChainBase].unit = static_cast<int16_t>(unit);
        e.R[reg::ChainBase].op = op::Equals;
    }

    const Text& label() const { return e.lblDisplay[0]; }
    const Text& main() const { return e.lblDisplay[1]; }
    const Text& fraction() const { return e.lblDisplay[2]; }
    const Text& annunciator() const { return e.lblDisplay[3]; }
};

// ------------------------------------------------------------ the routines

TEST_F(DisplayHelpers, FormatDecimalExamples) {
    EXPECT_EQ(e.formatDecimal(5.25, 7, "######"), U"5.25");
    EXPECT_EQ(e.formatDecimal(5, 7, "######"), U"5.");
    EXPECT_EQ(e.formatDecimal(0.1234567, 7, "######"), U"0.123457");
    EXPECT_EQ(e.formatDecimal(1, 7, "000"), U"1.000");
    EXPECT_EQ(e.formatDecimal(123456.789, 9, "00"), U"123456.79");
    EXPECT_EQ(e.formatDecimal(2.675, 7, "00"), U"2.68");
    EXPECT_EQ(e.formatDecimal(1.005, 7, "00"), U"1.01");
    EXPECT_EQ(e.formatDecimal(0.125, 7, "00"), U"0.13");
    EXPECT_EQ(e.formatDecimal(9.9999999, 7, "######"), U"10.");
    EXPECT_EQ(e.formatDecimal(0.0000004, 7, "######"), U"0.");
    EXPECT_EQ(e.formatDecimal(0.0000005, 7, "######"), U"0.000001");
    EXPECT_EQ(e.formatDecimal(1234567, 7, "######"), U"1234567.");
    EXPECT_EQ(e.formatDecimal(12345678, 7, "######"), U"");
    EXPECT_EQ(e.formatDecimal(0, 7, "000"), U"0.000");
    EXPECT_EQ(e.formatDecimal(10.5, 7, "0#"), U"10.5");
    EXPECT_EQ(e.formatDecimal(10, 7, "0#"), U"10.0");
}

TEST_F(DisplayHelpers, FormatDecimalTinyValueWithExponent) {
    e.ExponentEnabled = true;
    EXPECT_EQ(e.formatDecimal(0.0000005, 7, "######"), U"0.");
    e.DisplayFlags[df::OverflowDigit] = true;
    EXPECT_EQ(e.formatDecimal(0.0000005, 7, "######"), U"0.000001");
}

TEST_F(DisplayHelpers, FormatExponentExamples) {
    e.SmallDigitsShown = true;
    e.R[reg::X].value = 123456789;
    EXPECT_EQ(e.formatExponent(), U"1.23457 ");
    EXPECT_EQ(e.SmallDigits, U"08");
    e.R[reg::X].value = 123456500; // an exact half rounds up
    EXPECT_EQ(e.formatExponent(), U"1.23457 ");
    e.R[reg::X].value = 9999995e10;
    EXPECT_EQ(e.formatExponent(), U"1.00000 ");
    EXPECT_EQ(e.SmallDigits, U"17");
    e.R[reg::X].value = 2.5e-54;
    EXPECT_EQ(e.formatExponent(), U"0.");
    EXPECT_FALSE(e.SmallDigitsShown);
}

TEST_F(DisplayHelpers, FormatDmsCutsSeconds) {
    e.R[reg::X].value = 12.0625; // 12 degrees 3 minutes 45 seconds
    EXPECT_EQ(e.formatDms(), U"12.03.45");
    e.R[reg::X].value = 0;
    EXPECT_EQ(e.formatDms(), U"0.00.00");
    e.R[reg::X].value = 999.99987;
    EXPECT_EQ(e.formatDms(), U"");
    e.R[reg::X].value = 999.99;
    EXPECT_EQ(e.formatDms(), U"999.59.24");
}

TEST_F(DisplayHelpers, RoundToFraction) {
    e.setPlain(reg::X, 2.675);
    e.roundToFraction(0.005, 100);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 2.68);
    e.setPlain(reg::X, -2.675);
    e.roundToFraction(0.005, 100);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, -2.68);
    e.setPlain(reg::X, 0.03125);
    e.roundToFraction(1.0 / 32, 16);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 0.0625);
    e.setPlain(reg::X, 3.4);
    e.roundToFraction(1.0 / 32, 16);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 3.375);
}

TEST_F(DisplayHelpers, CurrentDenominator) {
    e.DenominatorAccuracy = 3;
    EXPECT_EQ(e.currentDenominator(), 16);
    e.DenominatorAccuracy = 0;
    EXPECT_EQ(e.currentDenominator(), 2);
    e.Show64ths = true;
    EXPECT_EQ(e.currentDenominator(), 64);
}

TEST_F(DisplayHelpers, TakesFractionForm) {
    Register r;
    r.dim = 1;
    for (int u : {1, 2, 8, 10}) {
        r.unit = static_cast<int16_t>(u);
        EXPECT_TRUE(e.takesFractionForm(r)) << u;
    }
    e.DecimalFeetInch = true;
    r.unit = 2;
    EXPECT_FALSE(e.takesFractionForm(r));
    r.unit = 8;
    EXPECT_TRUE(e.takesFractionForm(r));
    r.unit = 7;
    EXPECT_FALSE(e.takesFractionForm(r));
    r.unit = 8;
    r.dim = 2;
    EXPECT_FALSE(e.takesFractionForm(r));
}

TEST_F(DisplayHelpers, CheckDisplayRangeFeetLimits) {
    e.R[reg::X] = Register{};
    e.R[reg::X].unit = 8;
    e.R[reg::X].dim = 1;
    e.R[reg::X].value = 119999999.9;
    EXPECT_TRUE(e.checkDisplayRange());
    EXPECT_FALSE(e.DisplayFlags[df::OverflowDigit]);
    e.R[reg::X].value = 120000000 + 12;
    EXPECT_TRUE(e.checkDisplayRange());
    EXPECT_TRUE(e.DisplayFlags[df::OverflowDigit]);
    EXPECT_TRUE(e.DisplayFlags[df::SmallDigitMode]);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 12);
    e.R[reg::X].value = 3e8;
    EXPECT_FALSE(e.checkDisplayRange());
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 3e8);
    e.ExponentEnabled = true;
    EXPECT_TRUE(e.checkDisplayRange());
    EXPECT_TRUE(e.SmallDigitsShown);
    EXPECT_FALSE(e.DisplayFlags[df::SmallDigitMode]);
}

TEST_F(DisplayHelpers, DegreesWithOverflowDigitSetNoSmallDigitMode) {
    e.R[reg::X] = Register{};
    e.R[reg::X].unit = 58;
    e.R[reg::X].value = 12345678;
    EXPECT_TRUE(e.checkDisplayRange());
    EXPECT_TRUE(e.DisplayFlags[df::OverflowDigit]);
    EXPECT_FALSE(e.DisplayFlags[df::SmallDigitMode]);
}

TEST_F(DisplayHelpers, FitToDisplayStepsUpAndKeepsTheUnit) {
    e.R[reg::X] = Register{};
    e.R[reg::X].unit = 4;
    e.R[reg::X].dim = 1;
    e.R[reg::X].value = 1e8;
    EXPECT_TRUE(e.fitToDisplay());
    EXPECT_EQ(e.R[reg::X].unit, 6);
    EXPECT_NEAR(e.R[reg::X].value, 100000, 1e-6);
}

TEST_F(DisplayHelpers, ClearDisplayFlagsHidesTheWarning) {
    e.DisplayFlags[df::Warning] = true;
    e.DisplayLabel = U"RISE";
    indicators.warning = true;
    e.WarningShown = true;
    e.clearDisplayFlags();
    EXPECT_FALSE(indicators.warning);
    EXPECT_FALSE(e.WarningShown);
    EXPECT_EQ(e.DisplayLabel, U"    ");
    for (bool f : e.DisplayFlags)
        EXPECT_FALSE(f);
}

TEST_F(DisplayHelpers, FormatMainTextShowsTheWarningPictureForTheCaret) {
    e.lblDisplay[3] = annunciators({1});
    put(5, 0, 0);
    EXPECT_EQ(e.formatMainText(), U"      5.");
    EXPECT_TRUE(indicators.warning);
    EXPECT_TRUE(e.WarningShown);
}

TEST_F(DisplayHelpers, FormatMainTextLeavesTheChainCell) {
    put(-65.5, 1, 8);
    Text t = e.formatMainText();
    EXPECT_EQ(t, U"   5- 5");
    EXPECT_TRUE(e.DisplayNegative);
    EXPECT_DOUBLE_EQ(e.R[reg::X].value, 65.5);
    EXPECT_DOUBLE_EQ(e.R[reg::ChainBase].value, -65.5);
}

} // namespace
} // namespace rafterline
