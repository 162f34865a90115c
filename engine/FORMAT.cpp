// The forms a value takes in the main field: feet-inch-fraction, decimal,
// exponent and degrees-minutes-seconds, and the automatic change to a larger
// unit when a value does not fit the seven digits.
#include "DisplayText.h"
#include "Engine.h"

#include <algorithm>

namespace rafterline {

using namespace display;

// ------------------------------------------------------------ fitting

bool Engine::fitToDisplay() {
    const Register saved = R[reg::X];
    if (saved.dim == 0 && saved.unit == 0) return checkDisplayRange();
    int u = saved.unit;
    for (int guard = 0; guard < kUnitCodes; ++guard) {
        R[reg::X] = saved;
        if (u != saved.unit) {
            const int errorBefore = ErrorCode;
            try {
                convertUnit(reg::X, u);
            } catch (const KeyAbort&) {
                // The formatter never raises: a unit it cannot step to ends the search.
                ErrorCode = errorBefore;
                R[reg::X] = saved;
                return false;
            }
        }
        if (checkDisplayRange()) return true;
        if (ExponentEnabled || u < 0 || u >= kUnitCodes) return false;
        u = UnitTable[u].nextLarger;
        if (u <= 0 || u >= kUnitCodes) return false;
    }
    return false;
}

bool Engine::checkDisplayRange() {
    SmallDigitsShown = false;
    Register& x = R[reg::X];
    double limit = 9999999.995, step = 1e7;
    if (isFeetFamily(x.unit)) {
        switch (x.dim) {
        case 2:
            limit = 1439999999.28;
            step = 1.44e9;
            break;
        case 3:
            limit = 17279999991.36;
            step = 1.728e10;
            break;
        default:
            limit = 119999999.94;
            step = 1.2e8;
            break;
        }
    }
    double v = std::fabs(x.value);
    if (v < limit) return true;
    double reduced = v - step;
    if (reduced < 0) reduced = 0;
    if (reduced < limit) {
        x.value = reduced;
        DisplayFlags[df::OverflowDigit] = true;
        if (x.unit != 58 && x.unit != 62) DisplayFlags[df::SmallDigitMode] = true;
        return true;
    }
    if (ExponentEnabled && !DisplayFlags[df::ShowSmallZeros]) {
        SmallDigitsShown = true;
        DisplayFlags[df::SmallDigitMode] = false;
        return true;
    }
    return false;
}

// ------------------------------------------------------------ the forms

bool Engine::takesFractionForm(const Register& r) const {
    if (r.dim != 1) return false;
    return r.unit == 8 || r.unit == 10 || ((r.unit == 1 || r.unit == 2) && !DecimalFeetInch);
}

Text Engine::formatFeetInch() {
    Register& x = R[reg::X];
    const int d = currentDenominator();
    const double half = 1.0 / (2.0 * d);
    Text t;
    t.reserve(16);
    if (x.unit == 2 || x.unit == 8) {
        double v = x.value + half;
        if (v + 5e-10 >= 120000 || DisplayFlags[df::OverflowDigit]) {
            x.unit = 7;
            return t;
        }
        double feet = std::trunc(v / 12);
        double r = v - 12 * feet;
        double inches = std::trunc(r);
        FractionRemainder = r - inches;
        appendInt(t, static_cast<long long>(feet));
        t += U'-';
        if (inches < 10) t += U' ';
        appendInt(t, static_cast<long long>(inches));
        return t;
    }
    // Inch units (1 and 10).
    roundToFraction(half, d);
    if (x.value + 5e-10 >= 1e7 && DisplayFlags[df::OverflowDigit]) {
        x.unit = 9;
        return t;
    }
    double whole = std::trunc(x.value);
    FractionRemainder = x.value - whole;
    appendInt(t, static_cast<long long>(whole));
    return t;
}

Text Engine::formatDecimal(double value, int positions, std::string_view pattern) {
    const double v = std::fabs(value);
    if (v > 0 && v < 0.000001 && ExponentEnabled && !DisplayFlags[df::OverflowDigit]) return U"0.";

    const Digits12 g = digits12(v);
    const int k = (v < 10) ? 1 : g.exp + 1;
    if (k > positions) return Text();
    const int n = std::min({positions - k, static_cast<int>(pattern.size()), 15});

    // Round |v| x 10^n to a whole number, halves away from zero, on the twelve
    // significant digits. p digits of g.d lie before the rounding point.
    char digits[40];
    int len = 0;
    const int p = (v == 0) ? 0 : g.exp + 1 + n;
    if (p >= 12) {
        for (int i = 0; i < 12; ++i)
            digits[len++] = g.d[i];
        for (int i = 12; i < p && len < 38; ++i)
            digits[len++] = '0';
    } else if (p >= 0) {
        for (int i = 0; i < p; ++i)
            digits[len++] = g.d[i];
        if (g.d[p] >= '5') {
            int i = len - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                std::memmove(digits + 1, digits, static_cast<size_t>(len));
                digits[0] = '1';
                ++len;
            }
        }
    }
    // p < 0: the value rounds to 0 at this many decimals.
    if (v == 0) len = 0;

    // Split into integer part and n decimals.
    char out[48];
    int o = 0;
    if (len > n) {
        int start = 0;
        while (start < len - n - 1 && digits[start] == '0')
            ++start;
        for (int i = start; i < len - n; ++i)
            out[o++] = digits[i];
    } else {
        out[o++] = '0';
    }
    out[o++] = '.';
    char dec[16];
    for (int i = 0; i < n; ++i) {
        int idx = len - n + i;
        dec[i] = idx >= 0 ? digits[idx] : '0';
    }
    int shown = n;
    while (shown > 0 && pattern[shown - 1] == '#' && dec[shown - 1] == '0')
        --shown;
    for (int i = 0; i < shown; ++i)
        out[o++] = dec[i];
    out[o] = '\0';
    Text t;
    t.reserve(16); // room for the padding of FormatMainText
    appendAscii(t, out);
    return t;
}

Text Engine::formatExponent() {
    const double v = std::fabs(R[reg::X].value);
    Digits12 g = digits12(v);
    // Six significant digits, halves away from zero.
    char m[7];
    std::memcpy(m, g.d, 6);
    int exp = g.exp;
    if (g.d[6] >= '5') {
        int i = 5;
        while (i >= 0 && m[i] == '9')
            m[i--] = '0';
        if (i >= 0) {
            ++m[i];
        } else {
            m[0] = '1';
            ++exp;
        }
    }
    if (v == 0) exp = 0;
    const int absExp = exp < 0 ? -exp : exp;
    SmallDigits.clear();
    appendTwoDigits(SmallDigits, absExp);
    char32_t sign = U' ';
    if (exp < 0) {
        sign = kExponentMinus;
        if (absExp > 53) {
            SmallDigitsShown = false;
            return U"0.";
        }
    }
    Text t;
    t.reserve(8);
    t += static_cast<char32_t>(m[0]);
    t += U'.';
    for (int i = 1; i < 6; ++i)
        t += static_cast<char32_t>(m[i]);
    t += sign;
    return t;
}

Text Engine::formatDms() {
    const double v = R[reg::X].value;
    if (DisplayFlags[df::OverflowDigit] || v + 1.0 / 7200 >= 1000) return Text();
    double deg = std::trunc(v + 5e-10);
    double r = (v - deg) * 60 + 5e-10;
    double mins = std::trunc(r);
    double secs = std::trunc((r - mins) * 60 + 5e-6);
    if (mins < 0) mins = 0;
    if (secs < 0) secs = 0;
    // The small lift that keeps a whole second from reading as 59 can reach a
    // full minute; it is shown as the next minute, never as 60 seconds.
    if (secs >= 60) {
        secs -= 60;
        ++mins;
    }
    if (mins >= 60) {
        mins -= 60;
        ++deg;
    }
    Text t;
    t.reserve(16);
    appendInt(t, static_cast<long long>(deg));
    t += U'.';
    appendTwoDigits(t, static_cast<long long>(mins));
    t += U'.';
    appendTwoDigits(t, static_cast<long long>(secs));
    return t;
}

} // namespace rafterline
