// The number a display shows, read back from its texts: a decimal ("2.666667"),
// inches with a fraction ("1" and "3 / 4") or feet and inches with a fraction
// ("15- 7" and "7 //16", read as inches). For checks against a value the test
// computes itself.
#pragma once

#include "Calc.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace rafterline::test {

inline double fractionOf(const std::string& field) {
    int parts[2] = {0, 0}, n = 0;
    for (size_t i = 0; i < field.size() && n < 2;) {
        if (!std::isdigit(static_cast<unsigned char>(field[i]))) {
            ++i;
            continue;
        }
        parts[n++] = std::atoi(field.c_str() + i);
        while (i < field.size() && std::isdigit(static_cast<unsigned char>(field[i])))
            ++i;
    }
    return (n == 2 && parts[1] != 0) ? static_cast<double>(parts[0]) / parts[1] : 0.0;
}

inline double shownValue(const Display& d) {
    const std::string& main = d.main;
    size_t dash = main.find('-');
    double whole = 0;
    if (dash != std::string::npos && dash > main.find_first_not_of(' ')) {
        whole =
            12 * std::atof(main.substr(0, dash).c_str()) + std::atof(main.substr(dash + 1).c_str());
    } else {
        whole = std::atof(main.c_str());
    }
    return whole + fractionOf(d.fraction);
}

// The display shows seven or eight significant digits, fractions to 1/16.
inline ::testing::AssertionResult showsAbout(const Display& d, double expected) {
    double shown = shownValue(d);
    double tolerance = std::max(std::abs(expected) * 1e-6, 1.0 / 32);
    if (d.main.find('.') != std::string::npos) tolerance = std::abs(expected) * 1e-6 + 1e-6;
    if (std::abs(shown - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << d << " shows " << shown << ", expected " << expected;
}

} // namespace rafterline::test
