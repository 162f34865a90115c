// The significant digits of a value, correctly rounded, without the general
// printf machinery: every key shows a value and most keys round one.
//
// A double is m x 2^e exactly. For the values a display shows (about 1e-10
// to 1e11) the digits wanted are round(m x 10^k / 2^-e) for a k of at most
// 22, which unsigned 128-bit arithmetic holds exactly, so the rounding (halves
// to even, as to_chars and printf round an exact tie) is decided on the exact
// value. Anything outside that range takes the library's way.
#include "DisplayText.h"

#include "OPERATE.h"

#include <array>
#include <bit>
#include <cstdint>

namespace rafterline::display {

namespace {

using u128 = unsigned __int128;

constexpr int kMaxScale = 22; // 10^22 is the largest power of ten a double holds exactly

constexpr std::array<u128, kMaxScale + 1> kPow10 = [] {
    std::array<u128, kMaxScale + 1> t{};
    u128 p = 1;
    for (u128& x : t) {
        x = p;
        p *= 10;
    }
    return t;
}();

constexpr std::array<double, kMaxScale + 1> kPow10Double = [] {
    std::array<double, kMaxScale + 1> t{};
    double p = 1;
    for (double& x : t) {
        x = p;
        p *= 10;
    }
    return t;
}();

// The first `count` significant digits of v > 0 as a whole number of exactly
// `count` digits, and the decimal exponent of the first; false outside the
// exact range.
bool leadingDigits(double v, int count, std::uint64_t& digits, int& exp) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    if (biased == 0 || biased == 0x7FF) return false; // subnormal, infinite or NaN
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased; // v = m / 2^shift
    if (shift <= 0 || shift >= 127) return false;
    const u128 lowest = kPow10[static_cast<size_t>(count - 1)];
    const u128 past = kPow10[static_cast<size_t>(count)];
    // floor(log10(2^b)) for v in [2^b, 2^(b+1)): the exponent or one below it.
    int e10 = ((52 - shift) * 78913) >> 18;
    for (int tries = 0; tries < 3; ++tries) {
        const int k = count - 1 - e10;
        if (k < 0 || k > kMaxScale) return false;
        const u128 scaled = u128{m} * kPow10[static_cast<size_t>(k)];
        u128 q = scaled >> shift;
        const u128 rest = scaled - (q << shift);
        const u128 half = u128{1} << (shift - 1);
        if (rest > half || (rest == half && (q & 1) != 0)) ++q;
        if (q < lowest) {
            --e10;
            continue;
        }
        if (q > past) {
            ++e10;
            continue;
        }
        if (q == past) { // rounded up into the next decade
            q = lowest;
            ++e10;
        }
        digits = static_cast<std::uint64_t>(q);
        exp = e10;
        return true;
    }
    return false;
}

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
    if (!leadingDigits(v, 12, n, r.exp)) return digits12ByLibrary(v);
    for (int i = 11; i >= 0; --i) {
        r.d[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    return r;
}

double roundedTo12(double x) {
    if (x == 0 || !std::isfinite(x)) return round12(x);
    // Thirteen digits correctly rounded, the thirteenth then cut off, as
    // round12 does; the twelve digits times an exact power of ten is one
    // correctly rounded operation, the very value from_chars reads.
    std::uint64_t n = 0;
    int exp = 0;
    if (!leadingDigits(std::fabs(x), 13, n, exp)) return round12(x);
    const int k = exp - 11;
    if (k < -kMaxScale || k > kMaxScale) return round12(x);
    const double whole = static_cast<double>(n / 10);
    const double v = k >= 0 ? whole * kPow10Double[static_cast<size_t>(k)]
                            : whole / kPow10Double[static_cast<size_t>(-k)];
    return x < 0 ? -v : v;
}

} // namespace rafterline::display
