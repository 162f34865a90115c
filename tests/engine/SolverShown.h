// Reading a result back from the display: the number shown, in inches for a
// length, and the precision the display gives it; for checks against a value
// the test computes itself.
#pragma once

#include "Calc.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace rafterline::test {

inline std::string trimmedText(const std::string& s) {
    auto b = s.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

struct Shown {
    double value = 0;     // inches when feet and inches are shown
    double precision = 0; // half a step of the last place shown
};

// "  13- 5" with "7 //16" is 13 feet 5 7/16 inches; "     13" with "7 //16"
// and INCH is 13 7/16 inches; "   26.57" is 26.57 and "-  35.26" is -35.26.
inline Shown readShown(const Display& d) {
    // blanks stand between a minus and its digits and after a feet mark
    std::string main;
    for (char c : d.main)
        if (c != ' ') main += c;
    const bool negative = !main.empty() && main[0] == '-';
    if (negative) main.erase(0, 1);
    Shown s;
    auto dash = main.find('-');
    if (dash != std::string::npos) {
        s.value = std::stod(main.substr(0, dash)) * 12 + std::stod(main.substr(dash + 1));
    } else {
        s.value = std::stod(main);
    }
    // "7 //16", "5 / 8 ", "13//16": numerator, bars and blanks, denominator
    auto bar = d.fraction.find('/');
    if (bar != std::string::npos) {
        double numerator = std::stod(d.fraction.substr(0, bar));
        double denominator = std::stod(d.fraction.substr(d.fraction.find_first_not_of("/ ", bar)));
        s.value += numerator / denominator;
    }
    if (negative) s.value = -s.value;
    bool inchFractions = d.annunciators.find("INCH") != std::string::npos;
    auto point = main.find('.');
    if (inchFractions && point == std::string::npos)
        s.precision = 1.0 / 32; // sixteenths, the display's accuracy after a reset
    else if (point == std::string::npos || point + 1 == main.size())
        s.precision = 0.5;
    else
        s.precision = 0.5 * std::pow(10.0, -static_cast<int>(main.size() - point - 1));
    return s;
}

constexpr double kDeg = std::numbers::pi / 180;

// The value shown equals the expected one to the display's precision (and a
// hair more for the calculator's inexact degree constant).
inline void expectShown(const Display& d, double expected, const std::string& label) {
    SCOPED_TRACE(::testing::Message() << "shown " << d);
    EXPECT_EQ(d.label, label);
    Shown s = readShown(d);
    EXPECT_NEAR(s.value, expected, s.precision + 1e-7);
}

// The shown value equals the expected one to the display's digits: seven or
// eight significant ones for a decimal, sixteenths for a fraction.
inline ::testing::AssertionResult showsAbout(const Display& d, double expected) {
    double shown = readShown(d).value;
    double tolerance = std::max(std::abs(expected) * 1e-6, 1.0 / 32);
    if (d.main.find('.') != std::string::npos) tolerance = std::abs(expected) * 1e-6 + 1e-6;
    if (std::abs(shown - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d << " shows " << shown << ", expected " << expected;
}

} // namespace rafterline::test
