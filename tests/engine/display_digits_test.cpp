// The twelve significant digits the display rounds on, written two at a time:
// every value across the range the exact arithmetic covers reads as printf's
// "%.11e" reads it.
#include "DisplayText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace rafterline::test {
namespace {

void expectAsPrintf(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.11e", v);
    std::string expected;
    const char* p = buf;
    for (; *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') expected += *p;
    const display::Digits12 g = display::digits12(v);
    EXPECT_EQ(std::string(g.d, 12), expected) << buf;
    EXPECT_EQ(g.exp, std::atoi(p + 1)) << buf;
}

// Whole numbers at the edges of their digit counts, and past twelve digits.
TEST(TwelveDigits, WholeNumbersAtTheirEdges) {
    for (double v :
         {1.0, 9.0, 10.0, 99.0, 100.0, 12345.0, 999999.0, 1000000.0, 99999999999.0, 100000000000.0,
          999999999999.0, 1000000000000.0, 1000000000001.0, 9999999999999.0, 4503599627370497.0})
        expectAsPrintf(v);
}

TEST(TwelveDigits, MatchPrintfAcrossTheShownRange) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-10, 11);
    std::uniform_int_distribution<int> decimals(0, 6);
    for (int i = 0; i < 20000; ++i) {
        double v = std::pow(10.0, exponent(random));
        // Half the values on a few decimals, as keyed lengths are: ties and
        // runs of nines and zeros come up there.
        if (i % 2 == 0) {
            const double scale = std::pow(10.0, decimals(random));
            v = std::round(v * scale) / scale;
        }
        if (v == 0) continue;
        expectAsPrintf(v);
        if (HasFailure()) return;
    }
}

} // namespace
} // namespace rafterline::test
