// The twelve significant digits of a shown value, correctly rounded, without
// the general printf machinery: every key shows a value. Values beyond the
// range of the exact arithmetic take the library's way.
#include "DisplayText.h"

#include "SignificantDigits.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace rafterline::display {

namespace {

Digits12 digits12ByLibrary(double v) {
    Digits12 r{};
    char buf[40];
    // "d.ddddddddddde+XX", correctly rounded like printf's "%.11e".
    auto res = std::to_chars(buf, buf + sizeof buf - 1, v, std::chars_format::scientific, 11);
    *res.ptr = '\0';
    int k = 0;
    const char* p = buf;
    for (; p < res.ptr && *p != 'e' && k < 12; ++p)
        if (*p >= '0' && *p <= '9') r.d[k++] = *p;
    while (k < 12)
        r.d[k++] = '0';
    const char* e = std::strchr(buf, 'e');
    r.exp = e ? std::atoi(e + 1) : 0;
    return r;
}

constexpr double kWholeLimit = 1e12;

// 10^0 to 10^12.
constexpr std::array<std::uint64_t, 13> kPow10 = [] {
    std::array<std::uint64_t, 13> t{};
    std::uint64_t p = 1;
    for (std::uint64_t& x : t) {
        x = p;
        p *= 10;
    }
    return t;
}();

// "00" to "99", two characters each.
constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> t{};
    for (int i = 0; i < 100; ++i) {
        t[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        t[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// The six digits of n < 10^6 into out, two at a time in 32-bit arithmetic.
void sixDigits(std::uint32_t n, char* out) {
    for (int i = 4; i >= 0; i -= 2) {
        const std::uint32_t pair = n % 100;
        n /= 100;
        std::memcpy(out + i, kDigitPairs.data() + 2 * pair, 2);
    }
}

} // namespace

Digits12 digits12(double v) {
    v = std::fabs(v);
    Digits12 r;
    std::uint64_t n = 0;
    if (v == 0) {
        std::memset(r.d, '0', sizeof r.d);
        r.exp = 0;
        return r;
    }
    if (v >= 1 && v < kWholeLimit && static_cast<double>(static_cast<std::uint64_t>(v)) == v) {
        // A whole number of at most twelve digits is its own digits: padded
        // with zeros to twelve, nothing to round.
        n = static_cast<std::uint64_t>(v);
        int count = 1;
        while (count < 12 && n >= kPow10[static_cast<size_t>(count)])
            ++count;
        r.exp = count - 1;
        n *= kPow10[static_cast<size_t>(12 - count)];
    } else if (!leadingDigits(v, 12, n, r.exp)) {
        return digits12ByLibrary(v);
    }
    // Twelve digits as two halves of six, each small enough for 32 bits.
    sixDigits(static_cast<std::uint32_t>(n / 1000000), r.d);
    sixDigits(static_cast<std::uint32_t>(n % 1000000), r.d + 6);
    return r;
}

} // namespace rafterline::display
