#include "TapeDecimals.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

namespace rafterline {

namespace {

bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

Text upper(TextView t) {
    Text out(t);
    for (char32_t& c : out)
        if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    return out;
}

// The text read as a number in the C locale: sign, digits, point, exponent.
std::optional<double> readNumber(TextView text) {
    Text t = trimmed(text);
    std::string s;
    for (char32_t c : t) {
        if (c > 0x7F) return std::nullopt;
        s += static_cast<char>(c);
    }
    if (s.starts_with('+')) s.erase(0, 1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Adds one to a run of decimal digits ("" counts as 0).
Text incremented(Text digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != U'9') {
            ++digits[i];
            return digits;
        }
        digits[i] = U'0';
    }
    return U"1" + digits;
}

} // namespace

bool isNumeric(TextView text) {
    const TextView t = trimmedView(text);
    size_t i = 0;
    if (i < t.size() && (t[i] == U'-' || t[i] == U'+')) ++i;
    bool digit = false, point = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i]))
            digit = true;
        else if (t[i] == U'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

Text plainDecimal(double value) {
    if (value == 0 || !std::isfinite(value)) return U"0";
    int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    int places = std::clamp(14 - magnitude, 0, 340);
    char buf[720];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, places);
    if (ec != std::errc()) return U"0";
    std::string s(buf, end);
    if (s.find('.') != std::string::npos) {
        while (s.ends_with('0'))
            s.pop_back();
        if (s.ends_with('.')) s.pop_back();
    }
    if (s == "-0") s = "0";
    return fromAscii(s);
}

Text formatTapeDecimals(TextView input, const TapeDecimals& decimals, const TapeReading& shown) {
    Text text(input);
    const int p = decimals.places;
    if (p < 0 || p >= kTapeFloat || contains(upper(text), U"ERROR") || contains(text, U"^"))
        return text;

    // 1. What the display shows is written from the register, in full.
    bool degree = contains(text, U"°") || contains(text, U"º");
    if ((degree || contains(text, U".")) && !shown.entryInProgress) {
        Text sign = startsWith(trimmedView(text), U"-") ? U"-" : U"";
        Text degreeSign = contains(text, U"°") ? U"°" : degree ? U"º" : U"";
        auto main = readNumber(withoutBlanks(shown.mainText));
        if (!main || std::fabs(*main) > 2147483647.0) return text;
        Text number;
        if (*main > 9999999 || shown.overflowDigit) {
            Text digits = shown.mainText;
            for (char32_t& c : digits) {
                if (c != U' ') break;
                c = U'0';
            }
            number = digits + withoutBlanks(shown.fractionField);
            // The display may show the minus in its label and clear its
            // flag: the sign the text came with stands.
            if (shown.displayNegative) sign = U"-";
        } else {
            number = plainDecimal(std::fabs(shown.value));
        }
        if (startsWith(number, U"0.")) number.erase(0, 1);
        if (!contains(number, U".")) number += U".";
        text = trimmed(sign + number + degreeSign);
    }

    // 2. A negative exponent becomes a plain decimal of the same value.
    Text up = upper(text);
    if (size_t e = up.find(U'E'); e != Text::npos) {
        Text exponent = replaced(up.substr(e + 1), U"+", U"");
        auto power = readNumber(exponent);
        if (power && *power < 0) {
            auto value = readNumber(text);
            if (!value) return Text(input);
            text = plainDecimal(*value);
        }
    }

    // 3. Whole part with its point, fraction digits, and whatever else
    // stood among them kept behind.
    size_t point = text.find(U'.');
    if (point == Text::npos) return text;
    Text whole = trimmed(text.substr(0, point + 1));
    Text rest = text.substr(point + 1);
    Text tail; // an exponent written as "E+20" stays with the number
    if (size_t e = upper(rest).find(U'E'); e != Text::npos) {
        tail = rest.substr(e);
        rest.resize(e);
    }
    if (contains(rest, U".") || contains(tail, U".")) return Text(input);
    Text digits, suffix;
    for (char32_t c : rest)
        (isDigit(c) ? digits : suffix) += c;
    suffix += tail;

    bool negative = startsWith(whole, U"-");
    Text units = whole.substr(negative ? 1 : 0);
    units.pop_back(); // the point
    if (!std::all_of(units.begin(), units.end(), isDigit)) return Text(input);

    // 4. Rounded half up on the written digits, a carry reaching the whole part.
    if (!digits.empty()) {
        bool carry = false;
        if (static_cast<int>(digits.size()) > p) {
            bool up5 = digits[static_cast<size_t>(p)] >= U'5';
            digits.resize(static_cast<size_t>(p));
            if (up5) {
                Text rounded = incremented(digits);
                if (rounded.size() > digits.size()) {
                    carry = true;
                    rounded.erase(0, 1);
                }
                digits = rounded;
            }
        }
        if (carry) units = incremented(units);
        while (!digits.empty() && digits.back() == U'0')
            digits.pop_back();
    }

    // 5. Trailing zeros as the user wants them.
    if (decimals.trailingZero)
        while (static_cast<int>(digits.size()) < p)
            digits += U'0';
    else if (std::all_of(digits.begin(), digits.end(), [](char32_t c) { return c == U'0'; }))
        digits.clear();

    // 6. A zero keeps its "0." and no minus sign.
    bool zero = std::all_of(units.begin(), units.end(), [](char32_t c) { return c == U'0'; }) &&
                std::all_of(digits.begin(), digits.end(), [](char32_t c) { return c == U'0'; });
    if (units.empty() && digits.empty()) units = U"0";
    if (zero) negative = false;
    Text result = (negative ? U"-" : U"") + units + U"." + digits + suffix;
    return replaced(result, U" ^", U"^");
}

} // namespace rafterline
