// Small text builders shared by the display formatter's units. Everything
// here works on fixed buffers or the display's own Text without temporary
// strings, since every key formats the display.
#pragma once

#include "Text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace rafterline::display {

constexpr char32_t kExponentMinus = U'\u00AF'; // "¯"
constexpr char32_t kDegreeSign = U'\u00BA';    // "º"

// A display field's text, built in place: every field is a few dozen
// characters at most, and a Text made for each of them on every key would go
// through the text pool several times a key.
class FieldText {
public:
    static constexpr size_t kCapacity = 64;

    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    char32_t& operator[](size_t i) { return c_[i]; }
    char32_t operator[](size_t i) const { return c_[i]; }
    char32_t back() const { return c_[n_ - 1]; }
    char32_t* begin() { return c_; }
    char32_t* end() { return c_ + n_; }
    TextView view() const { return TextView(c_, n_); }
    operator TextView() const { return view(); }

    void clear() { n_ = 0; }
    void push_back(char32_t c) {
        if (n_ < kCapacity) c_[n_++] = c;
    }
    void pop_back() { --n_; }
    // Shortens the text, or lengthens it with blanks.
    void resize(size_t n) {
        n = n < kCapacity ? n : kCapacity;
        for (size_t i = n_; i < n; ++i)
            c_[i] = U' ';
        n_ = n;
    }
    void append(TextView t) {
        const size_t k = t.size() < kCapacity - n_ ? t.size() : kCapacity - n_;
        if (k != 0) std::memcpy(c_ + n_, t.data(), k * sizeof(char32_t)); // data() may be null
        n_ += k;
    }
    // ASCII text, a character each.
    void appendAscii(std::string_view s) {
        const size_t k = s.size() < kCapacity - n_ ? s.size() : kCapacity - n_;
        for (size_t i = 0; i < k; ++i)
            c_[n_ + i] = static_cast<char32_t>(static_cast<unsigned char>(s[i]));
        n_ += k;
    }
    // pad blanks, then the ASCII text s; each at most kShort places (the
    // blanks are written as one block of kShort).
    void assignPaddedAscii(size_t pad, std::string_view s) {
        std::memcpy(c_, kBlanks.data(), kShort * sizeof(char32_t));
        // Unrolled place by place: the few characters of a keyed number cost
        // less so than the set-up of a vector loop.
        for (size_t i = 0; i < kShort; ++i) {
            if (i == s.size()) break;
            c_[pad + i] = static_cast<char32_t>(static_cast<unsigned char>(s[i]));
        }
        n_ = pad + s.size();
    }
    static constexpr size_t kShort = 16;
    void assign(TextView t) {
        n_ = 0;
        append(t);
    }
    // Puts count copies of c before the text.
    void prepend(size_t count, char32_t c) {
        if (c == U' ' && count <= kShort && n_ <= kShort) {
            // The padding of every main field: a short text moved as one
            // block of kShort places (the places past the text carry nothing
            // that is read) behind a block of blanks, without the calls.
            char32_t moved[kShort];
            std::memcpy(moved, c_, sizeof moved);
            std::memcpy(c_, kBlanks.data(), sizeof moved);
            std::memcpy(c_ + count, moved, sizeof moved);
            n_ += count;
            return;
        }
        if (count > kCapacity - n_) count = kCapacity - n_;
        std::memmove(c_ + count, c_, n_ * sizeof(char32_t));
        if (c == U' ') {
            // The padding of every main field: one copy from a row of blanks.
            std::memcpy(c_, kBlanks.data(), count * sizeof(char32_t));
        } else {
            for (size_t i = 0; i < count; ++i)
                c_[i] = c;
        }
        n_ += count;
    }

private:
    static_assert(2 * kShort <= kCapacity);
    static constexpr std::array<char32_t, kCapacity> kBlanks = [] {
        std::array<char32_t, kCapacity> b{};
        b.fill(U' ');
        return b;
    }();
    char32_t c_[kCapacity];
    size_t n_ = 0;
};

// Whether n characters at p and q are the same. A few dozen characters at
// most, most fields eight or fewer: compared four at a time (two words, one
// branch), then two, then one, cheaper than a call to memcmp.
inline bool sameChars(const char32_t* p, const char32_t* q, size_t n) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, p + i, sizeof a0);
        std::memcpy(&a1, p + i + 2, sizeof a1);
        std::memcpy(&b0, q + i, sizeof b0);
        std::memcpy(&b1, q + i + 2, sizeof b1);
        if (((a0 ^ b0) | (a1 ^ b1)) != 0) return false;
    }
    if (n - i >= 2) {
        std::uint64_t a, b;
        std::memcpy(&a, p + i, sizeof a);
        std::memcpy(&b, q + i, sizeof b);
        if (a != b) return false;
        i += 2;
    }
    return i == n || p[i] == q[i];
}

// The same compared from the end back, for texts that mostly differ near
// their end.
inline bool sameCharsBackward(const char32_t* p, const char32_t* q, size_t n) {
    for (; n >= 4; n -= 4) {
        std::uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, p + n - 4, sizeof a0);
        std::memcpy(&a1, p + n - 2, sizeof a1);
        std::memcpy(&b0, q + n - 4, sizeof b0);
        std::memcpy(&b1, q + n - 2, sizeof b1);
        if (((a0 ^ b0) | (a1 ^ b1)) != 0) return false;
    }
    for (; n > 0; --n)
        if (p[n - 1] != q[n - 1]) return false;
    return true;
}

// Copies text into t, in t's own storage where it fits (no general replace),
// and only when it differs; whether t changed. text is never part of t.
// Backward compares from the end.
enum class Compare { Forward, Backward };
template <Compare order = Compare::Forward>
[[gnu::always_inline]] inline bool copyChanged(Text& t, TextView text) {
    const size_t n = text.size();
    if (t.size() == n) {
        if (order == Compare::Backward ? sameCharsBackward(t.data(), text.data(), n)
                                       : sameChars(t.data(), text.data(), n))
            return false;
    } else if (n > t.capacity()) {
        t.assign(text.data(), n);
        return true;
    } else {
        // Resized within its storage and written over; the general assign
        // would first ask whether the new text lies inside the old one.
        t.resize(n);
    }
    // One call: the character loop costs more in its vector set-up than the
    // handful of characters it copies.
    if (n != 0) std::memcpy(t.data(), text.data(), n * sizeof(char32_t)); // data() may be null
    return true;
}

// Eight flags (bytes of 0 or 1) as the low eight bits, the first lowest: the
// multiplier moves byte i's bit to bit 56 + i, and no two of the other
// products meet there or carry into it.
inline std::uint32_t packFlags(const bool* flags) {
    std::uint64_t bytes;
    std::memcpy(&bytes, flags, sizeof bytes);
    return static_cast<std::uint32_t>((bytes * 0x0102040810204080ull) >> 56);
}

template <class Out> void appendAscii(Out& t, std::string_view s) {
    for (char c : s)
        t.push_back(static_cast<char32_t>(static_cast<unsigned char>(c)));
}
inline void appendAscii(FieldText& t, std::string_view s) {
    t.appendAscii(s);
}

template <class Out> void appendInt(Out& t, long long n) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, n);
    for (const char* p = buf; p < r.ptr; ++p)
        t.push_back(static_cast<char32_t>(*p));
}

template <class Out> void appendTwoDigits(Out& t, long long n) {
    if (n >= 0 && n < 10) t.push_back(U'0');
    appendInt(t, n);
}

inline bool hasNonZeroDigit(TextView t) {
    for (char32_t c : t)
        if (c >= U'1' && c <= U'9') return true;
    return false;
}

inline bool isBlank(TextView t) {
    for (char32_t c : t)
        if (c != U' ') return false;
    return true;
}

inline int countPoints(TextView t) {
    int n = 0;
    for (char32_t c : t)
        if (c == U'.' || c == U':') ++n;
    return n;
}

// The points ('.' and ':') of an ASCII text of at most eight characters (a
// keyed number), unrolled place by place: a vector loop's set-up costs more
// than these few characters.
constexpr size_t kShortPointText = 8;
inline size_t countPointsShort(std::string_view t) {
    size_t n = 0;
    for (size_t i = 0; i < kShortPointText; ++i) {
        if (i == t.size()) break;
        n += (t[i] == '.') + (t[i] == ':');
    }
    return n;
}

// Puts c into the fourth place of a label, padding a short label with blanks.
template <class Label> void setFourth(Label& label, char32_t c) {
    if (label.size() < 4) label.resize(4, U' ');
    label[3] = c;
}
inline void setFourth(FieldText& label, char32_t c) {
    if (label.size() < 4) label.resize(4);
    label[3] = c;
}

// The twelve significant digits of |v| and its decimal exponent:
// |v| = 0.D0 D1 ... D11 x 10^(exp + 1). Zero gives twelve zeros and exponent 0.
struct Digits12 {
    char d[12];
    int exp;
};

Digits12 digits12(double v);

} // namespace rafterline::display
