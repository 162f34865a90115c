#include "Clipboard.h"

#include "DisplayMirror.h"
#include "PastedDimension.h"

#include <cstdio>

namespace rafterline {

namespace {

bool isBlank(char32_t c) {
    return c == U' ';
}

// The display's fields are fixed-width: their padding is no part of the
// value. Blank runs become one blank, the text loses its outer blanks, and a
// minus that stands at the left of the digits field comes to the digits.
// Pasting reads the tidied text as it reads the untidy one.
void tidy(Text& t) {
    while (contains(t, U"  "))
        replaceAll(t, U"  ", U" ");
    t = trimmed(t);
    if (startsWith(t, U"- ")) t.erase(1, 1);
}

// The keys of a text without dimension marks, character by character, as the
// calculator's own copies are read.
void keysOfCopiedText(Text s, PasteKeys& keys) {
    while (contains(s, U"  "))
        replaceAll(s, U"  ", U" ");
    if (!s.empty()) {
        replaceAll(s, U" -", U"-");
        replaceAll(s, U" /", U"/");
        replaceAll(s, U"/ ", U"/");
        replaceAll(s, U"\u00AF", U"^ -");
    }
    const bool anySlash = contains(s, U"/");
    const bool anyCaret = contains(s, U"^");
    bool dash = false;      // a "-" between feet and inches was keyed as Feet
    bool caret = false;     // the exponent has been started
    bool slashDone = false; // the fraction bar after the feet has been keyed
    bool negate = false;    // an exponent's minus: its sign changes at the end
    for (size_t j = 0; j < s.size(); ++j) {
        const bool first = j == 0;
        const char32_t c = s[j];
        const char32_t before = first ? U'\0' : s[j - 1];
        // A blank ends whole inches before a fraction ("6 1/2": 6 Inch 1/2).
        if (!first && anySlash && !dash && before != U'-' && isBlank(c)) keys.push({Key::Inch});
        if (c >= U'0' && c <= U'9') keys.push({static_cast<KeyCode>(Key::Digit0 + (c - U'0'))});
        if (c == U'.') keys.push({Key::Point});
        if (c == U'^') {
            keys.push({Key::Conv, Key::FractionBar});
            caret = true;
        }
        if (c == U'/' && dash) {
            keys.push({Key::FractionBar});
            slashDone = true;
        }
        if (c == U'/' && !slashDone) keys.push({Key::FractionBar});
        if (c == U'-' && !first && !anyCaret) {
            keys.push({Key::Feet});
            dash = true;
        }
        if (c == U'-' && first) keys.push({Key::Conv, Key::Minus});
        if (c == U'-' && caret) negate = true;
        // After the feet, a blank ends the inches ("5-6 1/2": 5 Feet 6 Inch).
        if (!first && isBlank(c) && before != U'-' && !slashDone && dash) keys.push({Key::Inch});
    }
    if (negate) keys.push({Key::Conv, Key::Minus});
}

} // namespace

std::string copiedText(const std::array<Text, 4>& fields, bool exponentKeyed) {
    // The digits as the keypad picture shows them (an error's label makes
    // them "Error"); the picture's font is no matter of the copied text.
    DisplayMirror mirror;
    mirror.displayChanged(1, fields);
    Text t = mirror.picture().numbers;
    // A negative number that fills the digits has its minus in the label field.
    if (endsWith(trimmed(fields[0]), U"_")) t.insert(t.begin(), U'-');
    replaceAll(t, U"\u00AF", U"^ -");
    if (!contains(t, U"^")) t += smallDigitsMark(fields[1], fields[2], exponentKeyed);
    Text fraction = withoutBlanks(fields[2]);
    replaceAll(fraction, U"//", U"/");
    t += U' ';
    t += fraction;
    tidy(t);
    return toUtf8(t);
}

Text pastedLine(std::string_view utf8) {
    // Cut in bytes before decoding: a huge clipboard is never decoded whole.
    size_t end = 0;
    size_t characters = 0;
    while (end < utf8.size() && utf8[end] != '\n' && utf8[end] != '\r') {
        // A byte that continues a character belongs to the one before.
        if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 &&
            ++characters > kPasteCharacters)
            break;
        ++end;
    }
    return fromUtf8(utf8.substr(0, end));
}

PastePlan pasteKeys(std::string_view utf8) {
    PastePlan plan;
    const Text line = pastedLine(utf8);
    if (writesDimension(line))
        keysOfDimension(line, plan);
    else
        keysOfCopiedText(line, plan.keys);
    return plan;
}

std::string echoed(TextView text) {
    std::string out;
    for (char32_t c : text) {
        if (c == U'\t') {
            out += "\\t";
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned>(c));
            out += escape;
        } else {
            appendUtf8(out, TextView(&c, 1));
        }
    }
    return out;
}

} // namespace rafterline
