// The forms a value takes in the main field: feet-inch-fraction, decimal,
// exponent and degrees-minutes-seconds, and the automatic change to a larger
// unit when a value does not fit the seven digits; and the main field of a
// number being keyed.
#include "FORMAT.h"
#include "DisplayText.h"

#include "CGLOBAL.h"
#include "DISPLAY.h"
#include "SCALE.h"

#include <algorithm>

namespace rafterline {

using namespace display;

// ------------------------------------------------------------ fitting

bool fitToDisplay(Machine& m) {
    const Register saved = m.R[reg::X];
    if (saved.dim == dim::Plain && saved.unit == unit::None) return checkDisplayRange(m);
    int u = saved.unit;
    for (int guard = 0; guard < unit::Count; ++guard) {
        m.R[reg::X] = saved;
        if (u != saved.unit) {
            const int errorBefore = m.key.ErrorCode;
            try {
                convertUnit(m, reg::X, u);
            } catch (const KeyAbort&) {
                // The formatter never raises: a unit it cannot step to ends the search.
                m.key.ErrorCode = errorBefore;
                m.R[reg::X] = saved;
                return false;
            }
        }
        if (checkDisplayRange(m)) return true;
        // A value that does not fit reads the unit table and the conversion's
        // own state, which the display refresh's memo does not hold.
        m.display.LastRefresh.blocked = true;
        if (m.prefs.ExponentEnabled || u < 0 || u >= unit::Count) return false;
        u = m.units.UnitTable[u].nextLarger;
        if (u <= unit::None || u >= unit::Count) return false;
    }
    return false;
}

bool checkDisplayRange(Machine& m) {
    m.display.SmallDigitsShown = false;
    Register& x = m.R[reg::X];
    double limit = 9999999.995, step = 1e7;
    if (isFeetFamily(x.unit)) {
        switch (x.dim) {
        case dim::Area:
            limit = 1439999999.28;
            step = 1.44e9;
            break;
        case dim::Volume:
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
        m.display.DisplayFlags[df::OverflowDigit] = true;
        if (x.unit != unit::Degree && x.unit != unit::Dms)
            m.display.DisplayFlags[df::SmallDigitMode] = true;
        return true;
    }
    if (m.prefs.ExponentEnabled && !m.display.DisplayFlags[df::ShowSmallZeros]) {
        m.display.SmallDigitsShown = true;
        m.display.DisplayFlags[df::SmallDigitMode] = false;
        return true;
    }
    return false;
}

// ------------------------------------------------------------ the forms

bool takesFractionForm(const Machine& m, const Register& r) {
    if (r.dim != dim::Linear) return false;
    return r.unit == unit::FeetInch || r.unit == unit::InchFraction ||
           ((r.unit == unit::Inch || r.unit == unit::Feet) && !m.display.DecimalFeetInch);
}

void formatFeetInch(Machine& m, FieldText& t) {
    Register& x = m.R[reg::X];
    const int d = currentDenominator(m);
    const double half = 1.0 / (2.0 * d);
    t.clear();
    if (x.unit == unit::Feet || x.unit == unit::FeetInch) {
        double v = x.value + half;
        if (v + 5e-10 >= 120000 || m.display.DisplayFlags[df::OverflowDigit]) {
            x.unit = unit::DecimalFeet;
            return;
        }
        double feet = std::trunc(v / 12);
        double r = v - 12 * feet;
        double inches = std::trunc(r);
        m.display.FractionRemainder = r - inches;
        appendInt(t, static_cast<long long>(feet));
        t.push_back(U'-');
        if (inches < 10) t.push_back(U' ');
        appendInt(t, static_cast<long long>(inches));
        return;
    }
    // Inch units (1 and 10).
    roundToFraction(m, half, d);
    if (x.value + 5e-10 >= 1e7 && m.display.DisplayFlags[df::OverflowDigit]) {
        x.unit = unit::DecimalInch;
        return;
    }
    double whole = std::trunc(x.value);
    m.display.FractionRemainder = x.value - whole;
    appendInt(t, static_cast<long long>(whole));
}

void formatDecimal(Machine& m, double value, int positions, std::string_view pattern,
                   FieldText& t) {
    t.clear();
    const double v = std::fabs(value);
    if (v > 0 && v < 0.000001 && m.prefs.ExponentEnabled &&
        !m.display.DisplayFlags[df::OverflowDigit]) {
        appendAscii(t, "0.");
        return;
    }

    const Digits12 g = digits12(v);
    const int k = (v < 10) ? 1 : g.exp + 1;
    if (k > positions) return;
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
    if (len > n) {
        int start = 0;
        while (start < len - n - 1 && digits[start] == '0')
            ++start;
        for (int i = start; i < len - n; ++i)
            t.push_back(static_cast<char32_t>(digits[i]));
    } else {
        t.push_back(U'0');
    }
    t.push_back(U'.');
    char dec[16];
    for (int i = 0; i < n; ++i) {
        int idx = len - n + i;
        dec[i] = idx >= 0 ? digits[idx] : '0';
    }
    int shown = n;
    while (shown > 0 && pattern[static_cast<size_t>(shown - 1)] == '#' && dec[shown - 1] == '0')
        --shown;
    for (int i = 0; i < shown; ++i)
        t.push_back(static_cast<char32_t>(dec[i]));
}

Text formatDecimal(Machine& m, double value, int positions, std::string_view pattern) {
    FieldText t;
    formatDecimal(m, value, positions, pattern, t);
    return Text(t.view());
}

void formatExponent(Machine& m, FieldText& t) {
    t.clear();
    const double v = std::fabs(m.R[reg::X].value);
    Digits12 g = digits12(v);
    // Six significant digits, halves away from zero.
    char mantissa[7];
    std::memcpy(mantissa, g.d, 6);
    int exp = g.exp;
    if (g.d[6] >= '5') {
        int i = 5;
        while (i >= 0 && mantissa[i] == '9')
            mantissa[i--] = '0';
        if (i >= 0) {
            ++mantissa[i];
        } else {
            mantissa[0] = '1';
            ++exp;
        }
    }
    if (v == 0) exp = 0;
    const int absExp = exp < 0 ? -exp : exp;
    m.display.SmallDigits.clear();
    appendTwoDigits(m.display.SmallDigits, absExp);
    char32_t sign = U' ';
    if (exp < 0) {
        sign = kExponentMinus;
        if (absExp > 53) {
            m.display.SmallDigitsShown = false;
            appendAscii(t, "0.");
            return;
        }
    }
    t.push_back(static_cast<char32_t>(mantissa[0]));
    t.push_back(U'.');
    for (int i = 1; i < 6; ++i)
        t.push_back(static_cast<char32_t>(mantissa[i]));
    t.push_back(sign);
}

Text formatExponent(Machine& m) {
    FieldText t;
    formatExponent(m, t);
    return Text(t.view());
}

void formatDms(Machine& m, FieldText& t) {
    t.clear();
    const double v = m.R[reg::X].value;
    if (m.display.DisplayFlags[df::OverflowDigit] || v + 1.0 / 7200 >= 1000) return;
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
    appendInt(t, static_cast<long long>(deg));
    t.push_back(U'.');
    appendTwoDigits(t, static_cast<long long>(mins));
    t.push_back(U'.');
    appendTwoDigits(t, static_cast<long long>(secs));
}

Text formatDms(Machine& m) {
    FieldText t;
    formatDms(m, t);
    return Text(t.view());
}

// ------------------------------------------------------------ entry

void formatEntryText(Machine& m, FieldText& t) {
    const EntryBuffer& e = m.number.Entry;
    t.clear();
    if (m.number.EntryActive && !freshOperand(m))
        t.assign(U"0.");
    else
        appendAscii(t, e.mainText);
    m.R[reg::X].unit = e.unit;
    m.R[reg::X].dim = e.dim;
    m.display.DisplayNegative = e.negative;

    // Feet-inch entry past the feet.
    if (e.unit == unit::Feet && e.stage >= 1 && !e.exponent && !e.twoDecimals) {
        t.push_back(U'-');
        const std::string& in = e.secondText;
        if (in.size() == 2 && in[0] == '0') {
            t.push_back(U' ');
            t.push_back(static_cast<char32_t>(in[1]));
        } else {
            if (in.size() < 2) t.push_back(U' ');
            appendAscii(t, in);
        }
        if (e.stage >= 2 || e.inchMark) m.display.DisplayFlags[df::Inch] = true;
    }

    // Degrees-minutes-seconds past the degrees.
    if (e.dms && e.stage >= 1) {
        t.clear();
        appendAscii(t, e.mainText);
        t.push_back(U'.');
        appendAscii(t, e.secondText);
        if (e.stage >= 2 || !e.thirdText.empty() || e.secondText.size() >= 2) {
            t.push_back(U'.');
            appendAscii(t, e.thirdText);
        }
    }

    // Eight digits and the points between them; the points are counted only
    // for a text that could be longer.
    if (t.size() > 8) {
        const size_t limit = 8 + static_cast<size_t>(std::count(t.begin(), t.end(), U'.'));
        if (t.size() > limit) t.resize(limit);
    }

    // Exponent entry.
    if (e.exponent) {
        if (t.view().find(U'.') == TextView::npos) t.push_back(U'.');
        if (t.size() > 7) {
            if (t.back() == U'.') {
                t.resize(t.size() - 2);
                t.push_back(U'.');
            } else {
                t.pop_back();
            }
        }
        t.push_back(e.exponentNegative ? kExponentMinus : U' ');
    }
}

namespace {
// Eight places at most: longer keyed texts are cut to eight digits by the
// general path.
constexpr size_t kPlainPlaces = 8;
static_assert(kPlainPlaces <= kShortPointText && kPlainPlaces <= FieldText::kShort);

// formatPlainEntry's feet and inches past the feet: the feet, a dash and the
// inches in at least two places (a leading zero shown as a blank).
bool formatKeyedFeetInch(Machine& m, FieldText& text, std::string_view feet) {
    const EntryBuffer& e = m.number.Entry;
    std::string_view inches = e.secondText;
    bool inchBlank = inches.size() < 2;
    if (inches.size() == 2 && inches[0] == '0') {
        inches.remove_prefix(1);
        inchBlank = true;
    }
    const size_t size = feet.size() + 1 + inchBlank + inches.size();
    if (size > kPlainPlaces) return false;
    m.R[reg::X].unit = e.unit;
    m.R[reg::X].dim = e.dim;
    m.display.DisplayNegative = e.negative;
    const size_t positions = 7 + countPointsShort(feet) + countPointsShort(inches);
    if (size >= positions) return false;
    text.assignPaddedAscii(positions - size, feet);
    text.push_back(U'-');
    if (inchBlank) text.push_back(U' ');
    for (char c : inches)
        text.push_back(static_cast<char32_t>(static_cast<unsigned char>(c)));
    if (e.stage >= 2 || e.inchMark) m.display.DisplayFlags[df::Inch] = true;
    return true;
}

} // namespace

bool formatPlainEntry(Machine& m, FieldText& text) {
    const EntryBuffer& e = m.number.Entry;
    if (e.dms || e.exponent) return false;
    const std::string_view keyed = freshOperand(m) ? std::string_view(e.mainText) : "0.";
    if (e.unit == unit::Feet && e.stage >= 1 && !e.twoDecimals)
        return formatKeyedFeetInch(m, text, keyed);
    if (keyed.size() > kPlainPlaces) return false;
    m.R[reg::X].unit = e.unit;
    m.R[reg::X].dim = e.dim;
    m.display.DisplayNegative = e.negative;
    const size_t positions = 7 + countPointsShort(keyed);
    if (keyed.size() >= positions) return false;
    text.assignPaddedAscii(positions - keyed.size(), keyed);
    return true;
}

} // namespace rafterline
