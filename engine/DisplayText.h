// Small text builders shared by the display formatter's units. Everything
// here works on the display's own Text without temporary strings, since
// every key formats the display.
#pragma once

#include "Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rafterline::display {

constexpr char32_t kExponentMinus = U'\u00AF'; // "¯"
constexpr char32_t kDegreeSign = U'\u00BA';    // "º"

inline void appendAscii(Text& t, const char* s) {
    while (*s)
        t.push_back(static_cast<char32_t>(static_cast<unsigned char>(*s++)));
}

inline void appendInt(Text& t, long long n) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    for (const char* p = buf; p < r.ptr; ++p)
        t.push_back(static_cast<char32_t>(*p));
}

inline void appendTwoDigits(Text& t, long long n) {
    if (n >= 0 && n < 10) t.push_back(U'0');
    appendInt(t, n);
}

inline bool hasNonZeroDigit(const Text& t) {
    for (char32_t c : t)
        if (c >= U'1' && c <= U'9') return true;
    return false;
}

inline bool isBlank(const Text& t) {
    for (char32_t c : t)
        if (c != U' ') return false;
    return true;
}

inline int countPoints(const Text& t) {
    int n = 0;
    for (char32_t c : t)
        if (c == U'.' || c == U':') ++n;
    return n;
}

// Puts c into the fourth place of a label, padding a short label with blanks.
inline void setFourth(Text& label, char32_t c) {
    if (label.size() < 4) label.append(4 - label.size(), U' ');
    label[3] = c;
}

// The twelve significant digits of |v| and its decimal exponent:
// |v| = 0.D0 D1 ... D11 x 10^(exp + 1). Zero gives twelve zeros and exponent 0.
struct Digits12 {
    char d[12];
    int exp;
};

Digits12 digits12(double v);

// round12(x) (OPERATE), by the exact arithmetic of digits12 where it can.
double roundedTo12(double x);

} // namespace rafterline::display
