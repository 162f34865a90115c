// Display, tape and label texts. They hold characters outside ASCII (the
// exponent minus "¯", the degree signs "º" and "°", the tape's "¨"), and every
// rule of the display counts characters, so a text is a sequence of Unicode
// code points; UTF-8 appears only at the edges (settings, files, terminals).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rafterline {

// Texts are made and dropped by the dozen on every key (a display field, a
// tape cell, a caption). Their storage comes from blocks kept for reuse per
// thread and per size, so a key in steady state reaches the heap not at all.
// Blocks beyond the largest size come from the heap as usual.
namespace textstore {
void* take(std::size_t bytes);
void give(void* block, std::size_t bytes) noexcept;
} // namespace textstore

template <class T> struct TextAllocator {
    using value_type = T;
    TextAllocator() noexcept = default;
    template <class U> TextAllocator(const TextAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(textstore::take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { textstore::give(p, n * sizeof(T)); }
    template <class U> bool operator==(const TextAllocator<U>&) const noexcept { return true; }
};

using Text = std::basic_string<char32_t, std::char_traits<char32_t>, TextAllocator<char32_t>>;
using TextView = std::u32string_view;

std::string toUtf8(TextView text);
// Appends the text to out as UTF-8, with no other allocation than out's own.
void appendUtf8(std::string& out, TextView text);
Text fromUtf8(std::string_view utf8);
// ASCII only: digits, signs and letters built by the formatter.
Text fromAscii(std::string_view ascii);

// The text without its leading and trailing blanks, as a view into it: for
// the comparisons and searches that need no copy.
// Read many times on every key, mostly of display fields right-aligned behind
// a run of blanks: that run is passed four characters at a time, read as two
// words, and the view is made from its ends with no range check.
inline TextView trimmedView(TextView text) {
    constexpr std::uint64_t kTwoBlanks = 0x0000002000000020u;
    static_assert(2 * sizeof(char32_t) == sizeof(std::uint64_t));
    const char32_t* b = text.data();
    const char32_t* e = b + text.size();
    while (e - b >= 4) {
        std::uint64_t words[2];
        std::memcpy(words, b, sizeof words);
        if (((words[0] ^ kTwoBlanks) | (words[1] ^ kTwoBlanks)) != 0) break;
        b += 4;
    }
    while (b < e && *b == U' ')
        ++b;
    while (e > b && e[-1] == U' ')
        --e;
    return TextView(b, static_cast<size_t>(e - b));
}
inline Text trimmed(TextView text) {
    return Text(trimmedView(text));
}
// Asked many times of every key's short texts: inline, a plain scan.
inline bool contains(TextView text, TextView part) {
    if (part.size() > text.size()) return false;
    if (part.empty()) return true;
    const size_t last = text.size() - part.size();
    for (size_t i = 0; i <= last; ++i)
        if (text[i] == part[0] && text.substr(i + 1, part.size() - 1) == part.substr(1))
            return true;
    return false;
}
// The part compared is cut from the text's ends directly: the size is known
// to fit, so no range check is needed.
inline bool startsWith(TextView text, TextView prefix) {
    return text.size() >= prefix.size() && TextView(text.data(), prefix.size()) == prefix;
}
inline bool endsWith(TextView text, TextView suffix) {
    return text.size() >= suffix.size() &&
           TextView(text.data() + (text.size() - suffix.size()), suffix.size()) == suffix;
}
// The parts one after another, in one allocation at most.
inline Text joined(std::initializer_list<TextView> parts) {
    size_t size = 0;
    for (TextView part : parts)
        size += part.size();
    Text text;
    text.reserve(size);
    for (TextView part : parts)
        text.append(part);
    return text;
}
// Drops the leading and trailing blanks in the text's own storage.
inline void trimInPlace(Text& text) {
    const TextView kept = trimmedView(text);
    const size_t start = static_cast<size_t>(kept.data() - text.data());
    text.erase(start + kept.size());
    text.erase(0, start);
}
Text replaced(TextView text, TextView from, TextView to);
// Replaces in place; a text without `from` is left as it is, uncopied.
void replaceAll(Text& text, TextView from, TextView to);
Text withoutBlanks(TextView text);
// The whole text reads as a number ("12.5", "-3e4").
bool isNumberText(TextView text);

// The four display texts: label, main, fraction and annunciators.
using ShownLabels = std::array<TextView, 4>;

// The tape's mark after a number with small digits beside it: "^ " where the
// small digits are an exponent or decimals beyond the main field, "" where
// they are a fraction or there are none. They are no fraction when they hold
// no bar and the number's point has digits after it ("1.23456" beside "09",
// not "123456." beside the cents "78"); while an exponent is being keyed the
// mark stands whatever is shown. Every row that writes the mark asks here.
TextView smallDigitsMark(TextView number, TextView smallDigits, bool exponentKeyed = false);

} // namespace rafterline
