// Number entry: what the display shows while a number is keyed and the value
// it becomes when an operator closes it.
#include "Engine.h"
#include "MemoryPorts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace rafterline {
namespace {

// Keys written as text: digits, '.', 'F' Feet, 'I' Inch, 'Y' Yds, '/' the
// fraction bar, '<' backspace, 'C' Conv, 'R' Rcl, 'Z' "00", '+', '-', '*',
// '='. Blanks only group the keys for the reader.
int keyCode(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    switch (c) {
    case '-': return 10;
    case '+': return 11;
    case '*': return 13;
    case '=': return 14;
    case '.': return 15;
    case 'C': return 16;
    case 'R': return 18;
    case 'Y': return 35;
    case 'F': return 36;
    case 'I': return 37;
    case '/': return 38;
    case '<': return 39;
    case 'Z': return 45;
    default: return -1;
    }
}

// A calculator switched on, with its ports in memory.
struct Calculator {
    MemorySettings settings;
    MemoryDisplay display;
    MemoryIndicators indicators;
    NoWaits waits;
    MemoryTape tape;
    Engine engine{EnginePorts{&settings, &display, &indicators, &waits, &tape}};

    Calculator() {
        engine.initialise();
        engine.keyEntry(41);
    }
    void keys(std::string_view text) {
        for (char c : text)
            if (c != ' ') engine.keyEntry(keyCode(c));
    }
    std::string label() const { return toUtf8(engine.lblDisplay[0]); }
    std::string main() const { return toUtf8(trimmed(engine.lblDisplay[1])); }
    std::string fraction() const { return toUtf8(engine.FractionText); }
    const Register& top() const { return engine.R[engine.topCell()]; }
    // Closes the entry with + and gives the first chain cell.
    const Register& closed() {
        keys("+");
        return engine.R[reg::ChainBase];
    }
};

std::unique_ptr<Calculator> keyed(std::string_view keys) {
    auto c = std::make_unique<Calculator>();
    c->keys(keys);
    return c;
}

struct Shown {
    const char* keys;
    const char* main;
    const char* fraction;
};

TEST(NumberEntry, DisplaysTheNumberAsKeyed) {
    const Shown cases[] = {
        {"", "0.", ""},                  // the cleared entry
        {"0 0 7", "7", ""},              // leading zeros are dropped
        {"12345678", "12345678", ""},    // an eighth digit after a leading 1
        {"22222222", "2222222", ""},     // otherwise seven digits
        {"123456.789", "123456.", "78"}, // two decimals in the small digits
        {"5F6", "5- 6", ""},
        {"5F3I7/16", "5- 3", "7//16"},
        {"312/16", "3", "12//16"},
        {"45.30.15", "45.30.15", ""},
        {"12.3.45", "12.03.45", ""},
        {"12.<", "1", ""},
        {"5.<", "0.", ""},
        {"5F<", "5", ""},
        {"5F3I7<", "5- 3", ""},
        {"1Z", "100", ""},
        {"5C-", "-     5", ""}, // the sign stands at the left of the digits,
        {"2.5C/4", "2.5", "4"},
    };
    for (const Shown& c : cases) {
        auto calc = keyed(c.keys);
        EXPECT_EQ(calc->main(), c.main) << c.keys;
        EXPECT_EQ(calc->fraction(), c.fraction) << c.keys;
    }
}

TEST(NumberEntry, ShowsTheClearedEntryWithoutAFreshOperand) {
    Calculator calc;
    EXPECT_EQ(toUtf8(calc.engine.lblDisplay[1]), "      0.");
    EXPECT_TRUE(calc.engine.clearedEntry());
}

struct Closed {
    const char* keys;
    double value;
    int unit;
    int dim;
};

TEST(NumberEntry, ClosesTheKeyedNumberIntoARegister) {
    const Closed cases[] = {
        {"0 0 7", 7, 0, 0},
        {"12345678", 12345678, 0, 0},
        {"22222222", 2222222, 0, 0},
        {"5F3I7/16", 63.4375, 8, 1}, // feet, inches and a fraction, held in inches
        {"5F3/8", 60.375, 8, 1},     // 5 feet 0 3/8 inches
        {"3I1216", 3.75, 10, 1},     // the third digit begins the denominator
        {"312/16", 3.75, 10, 1},     // the fraction bar takes two digits as the numerator
        {"3I5", 3.3125, 10, 1},      // no denominator: sixteenths
        {"5F", 60, 8, 1},
        {"5F6I", 66, 8, 1},
        {"5FF", 720, 2, 2}, // square feet
        {"5YY", 5, 3, 2},   // square yards
        {"5.5F", 66, 7, 1}, // a point makes decimal feet
        {"F", 0, 8, 1},     // a unit on the cleared entry is zero of that unit
        {"12.3.45", 12.0625, 62, 0},
        {"2.5C/4", 25000, 0, 0},
        {"2.5C/C-4", 0.00025, 0, 0},
        {"5FC/3", 60000, 7, 1}, // 5000 feet
        {"5C-F3", -63, 8, 1},
        {"C-5", -5, 0, 0}, // the sign may come first
        {"12.<", 1, 0, 0},
        {"5F<", 5, 0, 0},
        {"5F6<", 60, 8, 1},
        {"5F3I7<", 63, 8, 1},
        {"5F3/8<<", 60, 8, 1}, // the denominator, then the bar with the numerator
        {"12.3.45<<<", 12.03, 0, 0},
        {"2.5C/12<", 25, 0, 0},
        {"2.5C/123", 2.5e12, 0, 0}, // the exponent keeps two digits
        {"1Z", 100, 0, 0},
        {"ZZ7", 7, 0, 0},
        {"5C7", 5, 5, 1},  // centimetres
        {"5C77", 5, 5, 2}, // square centimetres
        {"5C1", 5, 57, 0}, // kilograms, as the first number of a chain too
    };
    for (const Closed& c : cases) {
        auto calc = keyed(c.keys);
        const Register& r = calc->closed();
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.keys;
        EXPECT_EQ(r.unit, c.unit) << c.keys;
        EXPECT_EQ(r.dim, c.dim) << c.keys;
    }
}

TEST(NumberEntry, KeepsTwoDecimalsOfALongNumber) {
    auto calc = keyed("123456.789");
    const Register& r = calc->closed();
    EXPECT_DOUBLE_EQ(r.value, 123456.78);
    EXPECT_EQ(r.dec, 2);
}

TEST(NumberEntry, AKeyedDenominatorRaisesTheAccuracy) {
    auto calc = keyed("3I5/64");
    EXPECT_DOUBLE_EQ(calc->closed().value, 3 + 5.0 / 64);
    EXPECT_EQ(calc->engine.DenominatorAccuracy, 5);
}

TEST(NumberEntry, WritesTheDecimalsKeyed) {
    auto calc = keyed("1.25");
    EXPECT_EQ(calc->engine.TempDec, 2);
    EXPECT_EQ(calc->engine.ports.settings->read("Settings", "temp dec"), "2");
}

TEST(NumberEntry, TheExponentTurnsTheExponentDisplayOn) {
    auto calc = keyed("2C/");
    EXPECT_TRUE(calc->engine.ExponentEnabled);
    EXPECT_TRUE(calc->engine.Entry.exponent);
}

struct Refused {
    const char* keys;
    const char* label;
};

TEST(NumberEntry, RefusesEntriesItCannotHold) {
    const Refused cases[] = {
        {"12.345.", "DIM "},   // three digits of minutes
        {"1234567C/", "ENT "}, // no room for an exponent
    };
    for (const Refused& c : cases) {
        auto calc = keyed(c.keys);
        EXPECT_EQ(calc->label(), c.label) << c.keys;
        EXPECT_EQ(calc->main(), "Error") << c.keys;
        EXPECT_FALSE(calc->engine.EntryActive) << c.keys;
    }
}

TEST(NumberEntry, IgnoresKeysThatMakeNoSenseHere) {
    const Closed cases[] = {
        {"5F.6", 66, 8, 1},       // no point after Feet
        {"1.5/2", 1.52, 0, 0},    // no fraction bar after a point
        {"3I1/8/", 3.125, 10, 1}, // one fraction bar
        {"12.3.45.", 12.0625, 62, 0},
    };
    for (const Closed& c : cases) {
        auto calc = keyed(c.keys);
        const Register& r = calc->closed();
        EXPECT_DOUBLE_EQ(r.value, c.value) << c.keys;
        EXPECT_EQ(r.unit, c.unit) << c.keys;
    }
}

struct Accuracy {
    const char* keys;
    int accuracy;
    int topUnit;
};

TEST(NumberEntry, ConvDigitSetsTheAccuracyOfALength) {
    const Accuracy cases[] = {
        {"5F C2", 0, 8},    // on a length being keyed
        {"5F6= C4", 1, 8},  // on a feet-inch result
        {"C6", 5, 0},       // on the cleared entry
        {"2+3= C2", 3, 59}, // a plain result becomes acres instead
    };
    for (const Accuracy& c : cases) {
        auto calc = keyed(c.keys);
        EXPECT_EQ(calc->engine.DenominatorAccuracy, c.accuracy) << c.keys;
        if (!calc->engine.EntryActive) {
            EXPECT_EQ(calc->top().unit, c.topUnit) << c.keys;
        }
        EXPECT_FALSE(calc->engine.convPending()) << c.keys;
    }
}

TEST(NumberEntry, ConvDigitOnTheClearedEntryLeavesItCleared) {
    auto calc = keyed("C6");
    EXPECT_TRUE(calc->engine.clearedEntry());
    EXPECT_EQ(calc->main(), "0.");
    EXPECT_EQ(calc->engine.LastKey, kNoKey);
}

TEST(NumberEntry, DegDmsTogglesTheValueShown) {
    auto calc = keyed("45.5C.");
    EXPECT_EQ(calc->top().unit, 62);
    EXPECT_DOUBLE_EQ(calc->top().value, 45.5);
    EXPECT_EQ(calc->main(), "45.30.00");
    calc->keys(".");
    EXPECT_EQ(calc->top().unit, 58);
    calc->keys(".");
    EXPECT_EQ(calc->top().unit, 62);
}

TEST(NumberEntry, FractionBarOnAResultTogglesSixtyFourths) {
    auto calc = keyed("5F6=");
    calc->keys("/");
    EXPECT_TRUE(calc->engine.Show64ths);
    calc->keys("/");
    EXPECT_FALSE(calc->engine.Show64ths);

    auto plain = keyed("5=/");
    EXPECT_FALSE(plain->engine.Show64ths);
}

TEST(NumberEntry, RclFractionBarShowsTheAccuracy) {
    auto calc = keyed("R/");
    EXPECT_EQ(calc->label(), "STD ");
    EXPECT_EQ(calc->main(), "0");
    EXPECT_EQ(calc->fraction(), "1//16");
}

TEST(NumberEntry, ChangeSignNegatesAResultAndWritesTheTape) {
    auto calc = keyed("5= C-");
    EXPECT_DOUBLE_EQ(calc->top().value, -5);
    ASSERT_FALSE(calc->tape.rows.empty());
    bool written = false;
    for (const TapeRow& row : calc->tape.rows)
        if (row.kind == U"10" && row.cells[2] == U"+/-") written = true;
    EXPECT_TRUE(written);
}

TEST(NumberEntry, ConvZeroPricesTheQuantity) {
    auto calc = keyed("12F*2.50C0");
    EXPECT_DOUBLE_EQ(calc->top().value, 30);
    EXPECT_EQ(calc->label(), "  $ ");
}

TEST(NumberEntry, BoardFeetCloseAProductOfThreeLengths) {
    auto calc = keyed("2*6*8C8");
    EXPECT_DOUBLE_EQ(calc->top().value, 8);
    EXPECT_EQ(calc->top().unit, 52);
}

} // namespace
} // namespace rafterline
