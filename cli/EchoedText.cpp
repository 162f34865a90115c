#include "EchoedText.h"

#include <cstdio>

namespace rafterline::cli {
namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstPrintable = 0x20;
constexpr char32_t kFirstC1 = 0x80, kLastC1 = 0x9F;

bool continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at the start of text (2 to 4), or 0
// when it starts with no valid one: a stray continuation byte, a truncated
// sequence, an overlong form, a surrogate or a code point beyond U+10FFFF.
// The ranges of the second byte are those of the UTF-8 definition.
size_t sequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // the second byte's range
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;  // below: overlong
        if (lead == 0xED) high = 0x9F; // above: surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;  // below: overlong
        if (lead == 0xF4) high = 0x8F; // above: beyond U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < low || second > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!continuation(static_cast<unsigned char>(text[i]))) return 0;
    return length;
}

void appendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out += escape;
}

} // namespace

std::string echoed(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            if (b == '\\')
                out += "\\\\";
            else if (b == '\n')
                out += "\\n";
            else if (b == '\t')
                out += "\\t";
            else if (b == '\r')
                out += "\\r";
            else if (b < kFirstPrintable || b == kDelete)
                appendEscape(out, "\\x%02X", b);
            else
                out += static_cast<char>(b);
            ++i;
            continue;
        }
        const size_t length = sequenceLength(text.substr(i));
        if (length == 0) {
            appendEscape(out, "\\x%02X", b);
            ++i;
            continue;
        }
        // Two bytes from U+0080 to U+009F: the C1 controls, CSI among them.
        const char32_t code = length == 2 ? ((b & 0x1Fu) << 6) | (text[i + 1] & 0x3Fu) : 0;
        if (code >= kFirstC1 && code <= kLastC1)
            appendEscape(out, "\\u%04X", static_cast<unsigned>(code));
        else
            out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

} // namespace rafterline::cli
